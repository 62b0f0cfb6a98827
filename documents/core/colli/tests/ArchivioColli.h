#pragma once
// The documents archive of the carton and serial tests: the document
// tables with the articles, the operative sizes and the picking tables
// (serial registry, lots, carton contents and types).
#include "articles/data/SchemaArticoli.h"
#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "framework/context/TabXForm.h"
#include "testing/documents/SchemaPickingProva.h"

class ArchivioColli : public Documenti {
protected:
    void SetUp() override
    {
        Documenti::SetUp();
        warf::Schema s;
        warf::DichiaraSchemaArticoli(s);
        warf::DichiaraSchemaDocumenti(s);
        testing_support::DichiaraTabellePicking(s);
        inst.applyCompanySchema(s);
    }

    // A documents data module whose call has "BinDir" set to the program
    // folder.
    warf::TDataModuleLert& moduloConBinDir()
    {
        warf::TDataModuleLert& m = modulo();
        m.Contesto()->Inserisci(QString(), QStringLiteral("BinDir"), QString(), inst.programFolder(), QString(),
                                QString(), QString(), QString(), QString());
        return m;
    }

    void articolo(const QString& codice, const QString& estensione, const QString& descrizione,
                  const QStringList& classificazioni = {}, const QString& codice2 = QString(),
                  const QString& codice3 = QString(), const QString& note = QString())
    {
        QStringList c = classificazioni;
        while (c.size() < 6) c << QString();
        auto t = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + v + QLatin1Char('\''); };
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, CODICE2, CODICE3, NOTE, "
                           "CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4, CLASSIFICAZIONE5, "
                           "CLASSIFICAZIONE6) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), %1, %2, %3, %4, %5, %6, %7, %8, %9, "
                           "%10, %11, %12)")
                .arg(t(codice), t(estensione), t(descrizione), t(codice2), t(codice3), t(note), t(c[0]), t(c[1]),
                     t(c[2]))
                .arg(t(c[3]), t(c[4]), t(c[5])));
    }
};
