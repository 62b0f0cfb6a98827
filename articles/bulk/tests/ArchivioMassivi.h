#pragma once
// The article archive of the bulk tools' tests: the article test archive
// without its sample articles, the chain table, and short helpers to add
// articles and read values back.
#include <QString>

#include "framework/db/Schema.h"
#include "testing/articles/ArticoliProva.h"

namespace testing_support {

class ArchivioMassivi : public ArticoliProva {
public:
    ArchivioMassivi() : ArticoliProva(false)
    {
        warf::Schema s;
        s.addColumns(QStringLiteral("CATENECAMBICOD"),
                     {warf::Colonna("IDCATENA", "INTEGER"), warf::Colonna("DITTA", "VARCHAR(64)"),
                      warf::Colonna("CODICEARTICOLO", "VARCHAR(30)"), warf::Colonna("ESTENSIONE", "VARCHAR(3)"),
                      warf::Colonna("LIVELLO", "INTEGER")});
        inst.applyCompanySchema(s);
    }

    // An article with the given column values ("COL = value" pairs of SQL
    // text, e.g. "OPMASSIVA = 1, INFO3 = '3'"); its ID.
    int articolo(const QString& codice, const QString& estensione = QString(), const QString& colonne = QString())
    {
        const int id = aggiungiArticolo(codice, estensione, QStringLiteral("C"), codice, 0);
        if (!colonne.isEmpty()) exec(QStringLiteral("UPDATE ANAMAG SET %1 WHERE ID = %2").arg(colonne).arg(id));
        return id;
    }
    // A stock row of the article in warehouse `magazzino`, opening `apertura`.
    void giacenza(const QString& codice, int magazzino, int apertura, double quantita)
    {
        exec(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                            "(GEN_ID(IDPROGMAGCOUNTER, 1), %1, %2, '%3', %4)")
                 .arg(magazzino)
                 .arg(apertura)
                 .arg(codice)
                 .arg(quantita));
    }
    // A classification entry: its list, code, DESCRIZIONE, abbreviation
    // (DESCRIZIONE2) and parent code.
    void classe(int lista, int codice, const QString& descrizione, const QString& sigla = QString(),
                const QString& padre = QString())
    {
        exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2, "
                            "CODICECOLLEGAMENTO) VALUES (%2, '%3', 'Voce %3', %4, %5)")
                 .arg(lista)
                 .arg(codice)
                 .arg(descrizione, sigla.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + sigla + QLatin1Char('\''),
                      padre.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + padre + QLatin1Char('\'')));
    }
};

} // namespace testing_support
