// The field buttons and look-ups of the invoice rows, on a real archive with
// the rows editor shown: the guards, the article register, the supplier
// price list, the VAT code search, the second unit in the notes, the
// article history and the alternative suppliers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include "articles/register/MagForm.h"
#include "warehouse/windows/storico/FrameMagStorico.h"
#include "documents/invoices/rows/tests/RigheFattureProva.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "testing/documents/RisposteInput.h"

using namespace warf;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

using Risposte = testing_support::RisposteInput;

// Fixture for the buttons that open other windows or searches. The tests replace those with
// functions of their own, then press the button and look at the current row.
class RicercheFatture : public testing_support::RigheFattureProva {
protected:
    // The two openings and the search are registered outside the fixture, and the functions set by
    // the tests refer to their local variables. They are emptied before the base class closes
    // down, so nothing calls them after the test.
    void TearDown() override
    {
        RegistraApertura(Finestre::RicercaArticolo, {});
        RegistraApertura(Finestre::Listino, {});
        RicercaAzinelSostituibile() = {};
        RigheFattureProva::TearDown();
    }
    // A new sales invoice with one stored row of ART1 and one descriptive
    // row; the rows shown.
    qint64 fatturaConRighe(bool acquisto = false)
    {
        // The tests rely on these positions: row 0 has ART1, quantity 2 at price 10, and row 1 has
        // no article.
        const qint64 id = testataFattura(acquisto);
        rigaFattura(acquisto, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 2, 10);
        rigaFattura(acquisto, id, 2, QString(), QStringLiteral("Solo testo"), 0, 0);
        apri(id, acquisto);
        return id;
    }
    // Passes the cursor's position to campo(), so the field read is that of the row the button has
    // just worked on.
    QString corrente(const char* c) { return campo(t().recNo(), c); }
};

} // namespace

TEST_F(RicercheFatture, GuardsRefuseBeforeAnyWindowOpens)
{
    // Counts registered openings and, through the driver below, modal forms too, so a window is
    // noticed whichever way it is opened.
    int aperture = 0;
    RegistraApertura(Finestre::RicercaArticolo, [&](TRichiestaApertura&) { ++aperture; });
    RegistraApertura(Finestre::Listino, [&](TRichiestaApertura&) { ++aperture; });
    struct Caso {
        const char* nome;
        int riga; // -1: no rows at all
        // A pointer to member lets the table name a button before any frame exists. It is applied
        // to the current frame only at the click.
        QPushButton* TFrameFattureTestoEdit::*pulsante;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"code, no rows", -1, &TFrameFattureTestoEdit::ButtonCodiceArticolo, "Inserire prima una riga"},
        {"list, no rows", -1, &TFrameFattureTestoEdit::ButtonListino, "Inserire prima una riga"},
        {"VAT, no rows", -1, &TFrameFattureTestoEdit::ButtonCodIVA, "Inserire prima una riga"},
        {"UDM 2, no rows", -1, &TFrameFattureTestoEdit::ButtonUDM2, "Inserire prima una riga"},
        {"code, stored row", 0, &TFrameFattureTestoEdit::ButtonCodiceArticolo,
         "Non è possibile modificare l'articolo di una riga già memorizzata"},
        {"history, no article", 1, &TFrameFattureTestoEdit::ButtonStoricoArt, "Nessun articolo agganciato in questa riga"},
        {"suppliers, no article", 1, &TFrameFattureTestoEdit::ButtonFornAlt, "Nessun articolo agganciato in questa riga"},
    };
    const qint64 vuota = testataFattura(false);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.riga < 0) {
            apri(vuota);
            // An invoice without rows may open with a new row already being inserted. It is
            // cancelled, otherwise the guard on missing rows would not be reached.
            if (t().recordCount() > 0) {
                t().cancel();
                ASSERT_EQ(t().recordCount(), 0);
            }
        } else {
            fatturaConRighe();
            t().moveTo(c.riga);
        }
        // Reset after the editor has opened, so only windows caused by the click are counted. The
        // messages are collected from here for the same reason.
        aperture = 0;
        plat::ScriptedMessages msg;
        plat::ModalDriver d([&](plat::Form&) { ++aperture; });
        (frame.get()->*c.pulsante)->click();
        EXPECT_EQ(msg.texts(), QStringList{q(c.messaggio)});
        EXPECT_EQ(aperture, 0);
    }
}

TEST_F(RicercheFatture, ArticleSearchOpensFilteredAndHooksTheChosenArticle)
{
    // The article has an extension, so the choice must bring back both parts of its key.
    articolo(QStringLiteral("B3"), QStringLiteral("L"));
    const qint64 id = testataFattura(false);
    apri(id);
    QList<TRichiestaApertura> richieste;
    // Stands in for the article register: it keeps the request and answers as if the user had
    // chosen B3 with extension L.
    RegistraApertura(Finestre::RicercaArticolo, [&](TRichiestaApertura& r) {
        richieste << r;
        r.Scelto = true;
        r.Valori = {{QStringLiteral("CODICE"), QStringLiteral("B3")}, {QStringLiteral("ESTENSIONE"), QStringLiteral("L")}};
    });
    frame->NuovaRiga();
    // Only the beginning of a code, on a row not yet stored. On a stored row the button would
    // refuse to change the article.
    t().fieldByName(QStringLiteral("CODICEARTICOLO")).setAsString(QStringLiteral("B"));
    plat::ScriptedMessages msg;
    frame->ButtonCodiceArticolo->click();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_EQ(richieste[0].Modo, q("SettaPerRicerca"));
    EXPECT_EQ(richieste[0].Codice, q("B"));
    EXPECT_TRUE(richieste[0].RicercaPreimpostata) << "filtered on the row's code and run at once";
    EXPECT_EQ(corrente("CODICEARTICOLO"), q("B3"));
    EXPECT_EQ(corrente("ESTENSIONECODICE"), q("L"));
    // The answer holds only code and extension, so the description can only come from the
    // register, read when the article is hooked to the row.
    EXPECT_EQ(corrente("DESCRIZIONE"), q("Descr B3")) << "hooked";

    // The register consulted from the row comes back on the row's article.
    frame->NuovaRiga();
    // The new row has no article yet, so the B3 found afterwards comes from the register's answer.
    // The different mode shows that this button consults the register and then returns.
    frame->ButtonAnaMag->click();
    ASSERT_EQ(richieste.size(), 2);
    EXPECT_EQ(richieste[1].Modo, q("ConsultazioneConRitorna"));
    EXPECT_EQ(corrente("CODICEARTICOLO"), q("B3"));
}

TEST_F(RicercheFatture, PriceListPickCreatesAsksOrKeepsTheListsValues)
{
    articolo(QStringLiteral("ART9"), QString());
    const qint64 id = testataFattura(false);
    apri(id);
    QStringList cercati;
    std::map<QString, QVariant> riga;
    // The price list answers with whatever `riga` holds at the click, so the test changes the map
    // between one pick and the next.
    RegistraApertura(Finestre::Listino, [&](TRichiestaApertura& r) {
        cercati << r.Codice;
        r.Scelto = true;
        r.Valori = riga;
        r.Valori[QStringLiteral("Ritorno")] = QString();
    });

    // Not in the register: asked, and No leaves the row as it was.
    frame->UltimoCodiceArticolo = QStringLiteral("ULTIMO");
    frame->NuovaRiga();
    // NUOVO1 was never added to the articles, which is what brings up the question. The answer No
    // is queued before the click, because the question appears during it.
    riga = {{QStringLiteral("ID"), 7}, {QStringLiteral("CODICE"), QStringLiteral("NUOVO1")}};
    {
        plat::ScriptedMessages msg;
        msg.answer(plat::mrNo);
        frame->ButtonListino->click();
        EXPECT_EQ(msg.texts(), QStringList{q("Attenzione: articolo non presente in anagrafica. Caricarlo in magazzino?")});
    }
    EXPECT_EQ(cercati, QStringList{q("ULTIMO")}) << "a row without code searches the code last hooked";
    EXPECT_TRUE(corrente("CODICEARTICOLO").isEmpty());

    // In the register, the list having priority: the list's description
    // and price stay, the hook does not run.
    impostazione(QStringLiteral("PrioritaListino"), QStringLiteral("1"));
    // The setting has just been written to the archive and has to be read again before the editor
    // can follow it.
    rileggiImpostazioni();
    riga = {{QStringLiteral("ID"), 8},           {QStringLiteral("CODICE"), QStringLiteral("ART9")},
            {QStringLiteral("DESCRIZIONE"), q("Dal listino")}, {QStringLiteral("UDM"), QStringLiteral("MT")},
            {QStringLiteral("CODIVA"), 4},         {QStringLiteral("PREZZOVEN"), 7.25}};
    // Set before the pick, so that the amount can be worked out from the list's price: 2 x 7,25 =
    // 14,5.
    t().fieldByName(QStringLiteral("QUANTITA")).setValue(2);
    plat::ScriptedMessages msg;
    frame->ButtonListino->click();
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(corrente("CODICEARTICOLO"), q("ART9"));
    EXPECT_EQ(corrente("DESCRIZIONE"), q("Dal listino")) << "not the register's \"Descr ART9\"";
    EXPECT_EQ(corrente("UDM"), q("MT"));
    EXPECT_EQ(corrente("PREZZOUNITARIO"), q("7,25"));
    EXPECT_EQ(corrente("IMPORTO"), q("14,5"));
}

TEST_F(RicercheFatture, CancelledVatSearchEmptiesTheCode)
{
    fatturaConRighe();
    // The search reports success with an empty answer. Here that empties the field, unlike the
    // account search of these rows, where an empty answer leaves the row alone.
    RicercaAzinelSostituibile() = [&](const QString&, int, QString& risposta) {
        risposta.clear();
        return true;
    };
    // Without a code on the row beforehand, finding it empty after the click would prove nothing.
    ASSERT_EQ(corrente("CODIVA"), q("22"));
    frame->ButtonCodIVA->click();
    EXPECT_TRUE(corrente("CODIVA").isEmpty());
}

TEST_F(RicercheFatture, SecondUnitProposesTheTagsValueAndWritesItInTheNotes)
{
    struct Caso {
        const char* note;
        const char* proposto;
        const char* risposta;
        const char* scritto;
    };
    // An existing tag has its value replaced, a note without one gets the tag on a new line, and
    // an empty note gets the tag alone with no line break before it. A point in the answer becomes
    // a comma: 4.25 is written as 4,25.
    const Caso casi[] = {
        {"<Q UDM2=1,5>", "1,5", "4.25", "<Q UDM2=4,25>"},
        {"Vetro", "", "2", "Vetro\r\n<Q UDM2=2>"},
        {"", "", "3,5", "<Q UDM2=3,5>"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.note);
        fatturaConRighe();
        t().edit();
        t().fieldByName(QStringLiteral("NOTE")).setAsString(q(c.note));
        // The note is posted before the click, so the state checked at the end depends on the
        // button alone.
        t().post();
        Risposte r({q(c.risposta)});
        frame->ButtonUDM2->click();
        // The recorded prompt is title, request and proposed value joined by "|". The last part is
        // empty when the note has no tag.
        EXPECT_EQ(r.viste, QStringList{q("UDM 2|Inserire un valore|") + q(c.proposto)});
        EXPECT_EQ(corrente("NOTE"), q(c.scritto));
        EXPECT_FALSE(t().isEditing()) << "posted";
    }
}

TEST_F(RicercheFatture, HistoryPriceClearsTheDiscountsAndSalesSuppliersOnlyLook)
{
    sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA, MOVIMENTAQPRESENTE) "
                       "VALUES ('VZ', 'Vendita', 'C', -1)"));
    // One sale of ART1 to customer 1000 at 12.5, a price different from the row's 10, so that
    // taking it over can be seen.
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEARTICOLO, QUANTITA, "
                       "PREZZO, PERCONERI) VALUES (90, 1, 'VZ', '2024-05-02', '1000', 'ART1', 3, 12.5, 0)"));
    fatturaConRighe();
    t().moveTo(0);
    t().edit();
    // A discount is needed on the row for its removal to show. With 10 per cent left in place the
    // amount would be 22,5 and not 25.
    t().fieldByName(QStringLiteral("SCONTO")).setValue(10);
    t().post();
    plat::ScriptedMessages msg;
    {
        // The history opens as a modal TMagForm. The price is returned by pressing the button
        // inside it, while the click on the row's button is still waiting.
        plat::ModalDriver d([&](plat::Form& w) {
            auto* m = qobject_cast<TMagForm*>(&w);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->QueryStorico.recordCount(), 1) << "the customer's sales of the article";
            m->FrameMagStorico1->ButtonRitornaPrezzo->click();
        });
        frame->ButtonStoricoArt->click();
    }
    EXPECT_EQ(corrente("PREZZOUNITARIO"), q("12,5"));
    for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3"}) EXPECT_EQ(corrente(c), q("0")) << c;
    // Computed again from the new price without discounts: 2 x 12,5 = 25.
    EXPECT_EQ(corrente("IMPORTO"), q("25"));

    // Sales: the alternative suppliers are shown, the row keeps its price
    // even when the window closes with OK.
    if (t().isEditing()) t().post();
    int viste = 0;
    {
        plat::ModalDriver d([&](plat::Form& w) {
            ++viste;
            // Closing with OK is the case that could write a price. On a sales invoice the row
            // must keep its 12,5 all the same.
            w.setModalResult(plat::mrOk);
        });
        frame->ButtonFornAlt->click();
    }
    EXPECT_EQ(viste, 1);
    EXPECT_EQ(corrente("PREZZOUNITARIO"), q("12,5"));
    // `msg` has been collecting since before the history was opened, so this covers both windows.
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}
