#pragma once
// The archive of the invoice editor's tests: the document archive with the
// invoice lines and types (ArchivioNote::lineeFatture), every user's last
// lines "FT1" and "FCAR1", and invoice windows of either mode on a user's
// context, kept until the test ends; scripted messages.
#include <QStackedWidget>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

namespace testing_support {

class FinestraFattureProva : public ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        lineeFatture();
        for (int u : {utente, secondoUtente, utenteRistretto}) {
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFT"), QStringLiteral("FT1"));
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFTCar"), QStringLiteral("FCAR1"));
        }
        plat::setProgramFolder(inst.programFolder());
    }
    void TearDown() override
    {
        finestre.clear();
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    // A window of the mode (purchase when `acquisto`) on the user's context
    // (the test user when 0), its list open on the user's last line.
    warf::TFattureForm& finestra(bool acquisto = false, int chi = 0)
    {
        finestre.push_back(std::make_unique<warf::TFattureForm>(nullptr, contesto(chi ? chi : utente), acquisto));
        return *finestre.back();
    }
    // A window on the rows page of invoice `id`; `mostra` shows it first
    // (for what needs the focus or a visible page).
    warf::TFattureForm& righe(qint64 id, bool acquisto = false, bool mostra = false, int chi = 0)
    {
        warf::TFattureForm& f = finestra(acquisto, chi);
        EXPECT_TRUE(f.Posiziona(id));
        if (mostra) f.show();
        f.VaiAlTesto();
        EXPECT_EQ(f.NoteBook->currentIndex(), warf::TEditorDocumento::PaginaTesto);
        return f;
    }

    // The header page of the window.
    warf::TFrameFattureEdit2& testata(warf::TFattureForm& f) { return *f.FrameFattureEdit2_1; }
    plat::MemTable& tabella(warf::TFattureForm& f) { return f.FrameFattureTestoEdit1->Righe(); }
    // The column of the window's rows in memory, "|"-joined.
    QString colonna(warf::TFattureForm& f, const char* nome)
    {
        plat::MemTable& t = tabella(f);
        QStringList v;
        for (int r = 0; r < t.recordCount(); ++r) v << t.rowValue(r, t.fieldIndex(QString::fromLatin1(nome))).toString();
        return v.join(QLatin1Char('|'));
    }
    // One column of the stored rows of the purchase invoice, by row number.
    QString memorizzate(qint64 id, const char* colonna)
    {
        return val(QStringLiteral("SELECT LIST(V, '|') FROM (SELECT COALESCE(CAST(%1 AS VARCHAR(200)), '') AS V FROM "
                                  "RIGHEFATTURECAR WHERE CODICEFATTURA = %2 ORDER BY NRIGA)")
                       .arg(QString::fromLatin1(colonna))
                       .arg(id));
    }
    // A customer of the register: the code, "Cliente " + code, and the
    // further columns `altro` with their SQL values `valori` (both
    // comma-separated).
    void cliente(const QString& codice, const QString& altro = QString(), const QString& valori = QString())
    {
        sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC%1) VALUES ('%2', 'Cliente %2'%3)")
                .arg(altro.isEmpty() ? QString() : QStringLiteral(", ") + altro, codice,
                     valori.isEmpty() ? QString() : QStringLiteral(", ") + valori));
    }
    // A payment term with its discount (none when 0).
    void pagamento(const QString& codice, double sconto = 0)
    {
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, PERCSCONTOSULPAGAMENTO) VALUES ('%1', 'Pagamento %1', %2)")
                .arg(codice, sconto > 0 ? QString::number(sconto, 'f', 2) : QStringLiteral("NULL")));
    }

    plat::ScriptedMessages messaggi;
    std::vector<std::unique_ptr<warf::TFattureForm>> finestre;
};

} // namespace testing_support
