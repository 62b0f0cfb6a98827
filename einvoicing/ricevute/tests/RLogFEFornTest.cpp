// The log of the received invoices: its filters, remembered per user, and
// the row handed back.
#include "ArchivioRicevute.h"

#include "einvoicing/ricevute/RLogFEFornForm.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

namespace {

using ricevute_prova::ArchivioRicevute;

// Five log rows set around the edges of the filters: reception times with T or a space, one second
// either side of the end of February, one that isn't a date and one NULL. Three document numbers
// contain 45, at different positions.
class RLogFEForn : public ArchivioRicevute {
protected:
    void SetUp() override
    {
        ArchivioRicevute::SetUp();
        // The last column carries its own SQL quotes because it is spliced in bare, which lets one
        // row be NULL. The fourth serves as VAT number, tax code and part of the file name: row 1
        // gets IT01234567890_1.xml.
        const char* righe[][6] = {
            {"1", "2025-02-03", "FT45", "01234567890", "Rossi Spa", "'2025-02-03T10:15:00'"},
            {"2", "2025-02-27", "145/B", "09876540015", "Bianchi Srl", "'2025-02-28 23:59:59'"},
            {"3", "2025-02-27", "12", "01234567890", "Rossi Spa", "'2025-03-01T00:00:01'"},
            {"4", "2025-01-31", "450", "11111111111", "Verdi D´Amico", "'ieri'"},
            {"5", "2025-01-31", "7", "11111111111", "Verdi D´Amico", "NULL"},
        };
        for (const auto& r : righe)
            sql(QString::fromUtf8("INSERT INTO LOGFEFORN (ID, DATADOCUMENTO, NUMERODOCUMENTO, PIVAFORN, CFFORN, "
                                  "DENOMINAZIONEFORN, RECEPTION_TIME, NOMEFILEXML) VALUES (%1, '%2', '%3', '%4', '%4', "
                                  "'%5', %6, 'IT%4_%1.xml')")
                    .arg(QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3]),
                         QString::fromUtf8(r[4]), QLatin1String(r[5])));
    }
    // Walks the form's own query and rewinds it, so a call moves the current row to the first. A
    // test that checks the selection must read it without calling this in between.
    static QStringList ids(warf::TRLogFEFornForm& f)
    {
        QStringList r;
        auto& q = f.QueryLogFEForn;
        for (q.first(); !q.eof(); q.next()) r << q.fieldByName(QStringLiteral("ID")).asString();
        q.first();
        return r;
    }
};

TEST_F(RLogFEForn, FiltriRicezioneNumeroEAnnulla)
{
    warf::TRLogFEFornForm f(nullptr, &dm());
    EXPECT_EQ(f.caption(), QStringLiteral("Ricerche documenti ricevuti - Utente: mario - Ditta: DITTA"));
    EXPECT_EQ(ids(f), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                   QStringLiteral("5")}));
    // A null `campo` stands for the reception range. Name matching ignores case and takes ' for ´;
    // 31/02/2025 isn't a date, so that filter drops out and the five rows come back.
    const struct {
        const char* caso;
        QLineEdit* campo;
        const char* testo;
        QStringList attesi;
    } casi[] = {
        {"ricezione nel mese", nullptr, "", {QStringLiteral("1"), QStringLiteral("2")}},
        {"numero ovunque", f.EditNDocumento, "45", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}},
        {"ragione sociale con apostrofo", f.EditRagSoc, "d'amico", {QStringLiteral("4"), QStringLiteral("5")}},
        {"data documento", f.EditDataDocumento, "27/02/2025", {QStringLiteral("2"), QStringLiteral("3")}},
        {"data sbagliata ignorata", f.EditDataDocumento, "31/02/2025",
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}},
        {"partita IVA", f.EditPartitaIVA, "0123", {QStringLiteral("1"), QStringLiteral("3")}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The form is shared by the cases, so a field left from the previous one would narrow the
        // next.
        for (QLineEdit* e : {f.EditDataDocumento, f.EditNDocumento, f.EditPartitaIVA, f.EditCodiceFiscale, f.EditRagSoc,
                             f.EditReceptionTimeInizio, f.EditReceptionTimeFine})
            e->clear();
        if (c.campo) c.campo->setText(QString::fromUtf8(c.testo));
        else {
            f.EditReceptionTimeInizio->setText(QStringLiteral("01/02/2025"));
            // The closing day counts in full: row 2, received on 28/02 at 23:59:59, stays, while
            // row 3, two seconds later, is out, as are the rows with 'ieri' and NULL.
            f.EditReceptionTimeFine->setText(QStringLiteral("28/02/2025"));
        }
        f.ButtonAttivaSelezClick();
        EXPECT_EQ(ids(f), c.attesi);
    }

    // The highlighted row stays current when the filters are cleared.
    f.EditDataDocumento->clear();
    // Row 3 is the single match for 12. After the reset the first row would be ID 1, so finding ID
    // 3 current shows that the position was restored.
    f.EditNDocumento->setText(QStringLiteral("12"));
    f.ButtonAttivaSelezClick();
    ASSERT_EQ(f.IDLogSelezionato(), QStringLiteral("3"));
    EXPECT_EQ(f.DBEditDenominazione->text(), QStringLiteral("Rossi Spa"));
    f.ButtonAnnullaSelezClick();
    EXPECT_EQ(f.EditNDocumento->text(), QString());
    EXPECT_EQ(f.QueryLogFEForn.recordCount() >= 3, true);
    EXPECT_EQ(f.IDLogSelezionato(), QStringLiteral("3"));
}

TEST_F(RLogFEForn, FiltriRicordatiERitornaSuListaVuota)
{
    {
        // The first form is closed and destroyed before the second is built, so what the second
        // shows has to come from stored settings.
        warf::TRLogFEFornForm f(nullptr, &dm());
        f.EditRagSoc->setText(QStringLiteral("nessuno"));
        f.EditReceptionTimeInizio->setText(QStringLiteral("01/02/2025"));
        f.ButtonAttivaSelezClick();
        EXPECT_EQ(f.IDLogSelezionato(), QString());
        plat::ScriptedMessages msg;
        // With an empty list there is no ID to hand back: the form warns and does not set mrOk.
        f.ButtonRitornaClick();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessun documento selezionato")});
        EXPECT_NE(f.modalResult(), plat::mrOk);
        f.ButtonChiudi->click();
        f.close();
    }
    warf::TRLogFEFornForm g(nullptr, &dm());
    EXPECT_EQ(g.EditRagSoc->text(), QStringLiteral("nessuno"));
    EXPECT_EQ(g.EditReceptionTimeInizio->text(), QStringLiteral("01/02/2025"));
    EXPECT_EQ(g.EditNDocumento->text(), QString());
    // The restored filters are applied on opening, not just shown: `nessuno` matches no row.
    EXPECT_TRUE(ids(g).isEmpty());
}

} // namespace
