#pragma once
// The archive of the deferred invoicing tests: the document archive with
// the invoice lines, the note lines DDT1 and DCAR1 flowing into FT1 and
// FCAR1 (default types "FTV" and "FTA"), note types to be invoiced, an
// invoice of the 14th of April 2025 for the customer 1000; helpers for
// invoiceable notes and the window on the test user's documents data
// module, with the processing library itself in the program folder.
#include <QFile>

#include "platform/siblings/SiblingLibrary.h"
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "einvoicing/genfatt/GenFattForm.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace genfatt_prova {

class ArchivioGenFatt : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        lineeFatture();
        inst.companyStep(QStringLiteral("ArchivioGenFatt"), [&] {
            sql(QStringLiteral("UPDATE LINEE SET TIPODOCDEFELAB = 'FTV' WHERE NOME = 'FT1'"));
            sql(QStringLiteral("UPDATE LINEE SET TIPODOCDEFELAB = 'FTA' WHERE NOME = 'FCAR1'"));
            sql(QStringLiteral("UPDATE LINEE SET LINEADESTINAZIONE = 'FT1' WHERE NOME = 'DDT1'"));
            sql(QStringLiteral("UPDATE LINEE SET LINEADESTINAZIONE = 'FCAR1' WHERE NOME = 'DCAR1'"));
            sql(QStringLiteral("UPDATE TIPIDOC SET DAFATTURARE = '1' WHERE TIPODOCUMENTO IN ('DDTV', 'DDTA')"));
        });
        plat::setProgramFolder(inst.programFolder());
        QFile::remove(inst.programFolder() + QStringLiteral("VelmoElab.so"));
    }
    void TearDown() override
    {
        finestra_.reset();
        dm_.reset();
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    // The processing library itself in the program folder.
    void libreria()
    {
        QFile::remove(inst.programFolder() + QStringLiteral("VelmoElab.so"));
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), inst.programFolder() + QStringLiteral("VelmoElab.so")));
    }
    warf::TDataModuleLert& dm()
    {
        if (!dm_) dm_ = std::make_unique<warf::TDataModuleLert>(contesto(utente));
        return *dm_;
    }
    // An invoice of the kind dated `data`.
    qint64 fattura(bool acquisto = false, const QDate& data = QDate(2025, 4, 14))
    {
        return testataFattura(acquisto, QStringLiteral("0001"), data);
    }
    // A note of the kind with one regular row (2 of ART1 at 10, VAT 22).
    qint64 notaRegolare(const QString& numero, const QDate& data, bool carico = false)
    {
        const qint64 id = nota(carico, numero, data);
        riga(carico, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 2, 10);
        return id;
    }
    // The window on the invoice (a new one each time).
    warf::TGenFattForm& finestra(qint64 id, bool acquisto = false)
    {
        finestra_.reset();
        warf::TTabXForm* ctx = dm().Contesto();
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
        ctx->IBTransaction1.start();
        finestra_ = std::make_unique<warf::TGenFattForm>(nullptr, &dm(), acquisto, QString::number(id));
        return *finestra_;
    }
    // "ID|Escl|Status" of each candidate in the list's order.
    static QStringList candidati(warf::TGenFattForm& f)
    {
        QStringList r;
        plat::MemTable& t = f.TabAntepGen2;
        for (int i = 0; i < t.recordCount(); ++i)
            r << t.rowValue(i, t.fieldIndex(QStringLiteral("ID"))).toString() + QLatin1Char('|') +
                     t.rowValue(i, t.fieldIndex(QStringLiteral("Escl"))).toString() + QLatin1Char('|') +
                     t.rowValue(i, t.fieldIndex(QStringLiteral("Status"))).toString();
        return r;
    }
    QString campo(const QString& tabella, qint64 id, const QString& colonna)
    {
        return val(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(colonna, tabella).arg(id));
    }

    plat::ScriptedMessages messaggi;

private:
    std::unique_ptr<warf::TDataModuleLert> dm_;
    std::unique_ptr<warf::TGenFattForm> finestra_;
};

} // namespace genfatt_prova
