/*
 * Drives the tools menu of the journal window and checks what its commands leave behind. A test
 * writes its rows and settings through the fixture, builds a window with finestra(), triggers a
 * menu item or sends its key, then compares the messages shown, the window openings recorded and
 * the rows in the database. ScriptedMessages and ModalDriver stand in for the user, so they must
 * be alive when the command runs. Rows and settings have to be written before finestra(), since
 * the window works on the context it receives there.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <functional>
#include <memory>
#include <vector>

#include "accounting/contab/DMContabF.h"
#include "accounting/journal/FinestreStrumenti.h"
#include "accounting/journal/FtFornIntraForm.h"
#include "accounting/journal/InsolutForm.h"
#include "accounting/journal/PartitaEdit1Frame.h"
#include "accounting/journal/PartitaForm.h"
#include "accounting/payments/IncCliPagForForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// Shared ground of the tests: one archive, row builders that write straight to PNOTA, PNOTAMOV and
// TABX, and a list of the windows the commands asked to open. The windows under test are locals of
// the test bodies, so they are gone before the archive is.
class StrumentiPartitaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Gives the fixture a valid context from the start; finestra() replaces it with a newer
        // one for each window.
        slot = a.contesto(a.utente);
        // The windows of later work, recorded.
        for (const QString* nome : {&Finestre::IntScadForm, &Finestre::RevCharForm})
            RegistraApertura(*nome, [this, nome](TRichiestaApertura& r) {
                // The opener only notes the request and leaves Esito as it came, so no real window
                // is built and a test can compare the arguments alone.
                aperture.push_back({*nome, r.Modo, r.Codice, r.TipoPersona});
            });
    }
    void TearDown() override
    {
        // The openers registered in SetUp capture this fixture. Replacing them with empty ones
        // keeps the registry from calling into a fixture that has been destroyed.
        RegistraApertura(Finestre::IntScadForm, {});
        RegistraApertura(Finestre::RevCharForm, {});
    }

    // Inserts one journal registration. The pairs in altre are a column name and a piece of SQL,
    // so texts bring their own quotes and numbers do not: {"NDOCUMENTO", "'BD/5'"} next to
    // {"IMPORTO", "300"}. ESERCIZIO is fixed to 'C', which the customs giro test expects to find
    // again on the registration it creates.
    void registrazione(int codice, const char* data, int numero,
                       std::initializer_list<std::pair<const char*, const char*>> altre = {})
    {
        QString colonne = QStringLiteral("CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO");
        QString valori = QStringLiteral("%1, '%2', %3, 'C'").arg(codice).arg(QLatin1String(data)).arg(numero);
        for (const auto& [c, v] : altre) {
            colonne += QStringLiteral(", ") + QLatin1String(c);
            valori += QStringLiteral(", ") + QString::fromUtf8(v);
        }
        // Both texts go in with a single arg() call, so a percent sign inside a value is not taken
        // for a placeholder.
        a.sql(QStringLiteral("INSERT INTO PNOTA (%1) VALUES (%2)").arg(colonne, valori));
    }
    // An account movement, or with `iva` a VAT movement of that taxable
    // amount and tax.
    void movimento(int codice, int riga, const char* conto, const char* da, double importo, int iva = 0,
                   double imposta = 0)
    {
        // The four CODICE..DAREAVERE values are the same for both kinds of movement; the amount
        // changes column. movimento(1001, 1, "02002000002", "D", 1000, 22, 220) stores
        // IMPORTOTOTALE 0, CODICEIVA 22, IMPONIBILE 1000 and IMPOSTA 220, while a call without iva
        // stores the amount in IMPORTOTOTALE and a NULL CODICEIVA.
        a.sql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE, "
                             "CODICEIVA, IMPONIBILE, IMPOSTA) VALUES (%1, %2, '%3', '%4', %5, %6, %7, %8)")
                  .arg(codice)
                  .arg(riga)
                  .arg(QLatin1String(conto), QLatin1String(da))
                  .arg(iva ? 0 : importo)
                  .arg(iva ? QString::number(iva) : QStringLiteral("NULL"))
                  .arg(iva ? importo : 0)
                  .arg(imposta));
    }
    // The company setting, replacing any earlier value.
    void imposta(const char* nome, const char* testo)
    {
        // Deleting first lets a loop change and restore the same setting many times without piling
        // up rows of one name.
        a.sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1'").arg(QLatin1String(nome)));
        a.impostazione(QLatin1String(nome), QString::fromUtf8(testo));
    }
    // A window on a fresh context of the user, so that it reads what the
    // test committed.
    std::unique_ptr<TPartitaForm> finestra()
    {
        slot = a.contesto(a.utente);
        auto f = std::make_unique<TPartitaForm>(nullptr, slot);
        // Work the frame has left to a timer is carried out here, so the tests can assert at once
        // instead of waiting for the event loop.
        f->FramePartitaEdit1_1->EseguiTimerInSospeso();
        return f;
    }
    QString val(const QString& sql) { return a.val(sql); }
    // toInt() also gives 0 for a text that is not a number, an empty one included.
    int conta(const QString& sql) { return a.val(sql).toInt(); }
    // Codes of the registrations the window currently lists, in list order. The walk leaves the
    // cursor past the last row, so a test that depends on the current registration must locate it
    // again afterwards.
    static QStringList elenco(TPartitaForm& f)
    {
        QStringList codici;
        f.QueryPNota.fetchAll();
        for (f.QueryPNota.first(); !f.QueryPNota.eof(); f.QueryPNota.next())
            codici << f.QueryPNota.fieldByName(QStringLiteral("CODICEINTERNO")).asString();
        return codici;
    }

    // One recorded opening. The defaulted comparison checks the four texts together, so a single
    // EXPECT_EQ covers the whole request.
    struct Apertura {
        QString nome, modo, codice, tipoPersona;
        bool operator==(const Apertura&) const = default;
    };
    ArchivioContabilita a;
    // Windows take the address of the context pointer rather than the context, and reach it by
    // dereferencing.
    TTabXForm** slot = nullptr;
    // Kept in order of arrival. A test that opens windows in several rounds either counts on the
    // growing size or clears the list between rounds.
    std::vector<Apertura> aperture;
};

} // namespace

// ---------------------------------------------------------------- menu

TEST_F(StrumentiPartitaTest, TheMenuHoldsItsTwelveItemsAndThoseWithoutCommandDoNothing)
{
    registrazione(1001, "2025-03-10", 1, {{"CODICECLIENTE", "'1000'"}});
    auto f = finestra();
    QStringList voci;
    // Text and shortcut are joined with a bar, so an item without a key ends in a bare bar, as in
    // "Ricerche|", and a shortcut added by mistake would show up in the comparison.
    for (QAction* v : f->PopupMenuPartita->actions()) voci << v->text() + QLatin1Char('|') + v->shortcut().toString();
    EXPECT_EQ(voci, (QStringList{"Registrazione insoluti|", "Gestione acconti clienti|", "Gestione acconti fornitori|",
                                 "Partitario generico|F10", "Ricerche|", "Ripartizione Pro Rata|",
                                 "Pagamento fornitore|F11", "Incasso cliente|F12", "Reverse charge|", "Info spesometro|",
                                 "Fatture fornitore INTRA|", "Giro bolla doganale|"}));
    plat::ScriptedMessages msg;
    // Any dialog that did appear would be cancelled and counted, so the test would fail on the
    // count instead of waiting for a user.
    plat::ModalDriver modali([](plat::Form& m) { m.setModalResult(plat::mrCancel); });
    // The six items that have no command behind them yet still exist in the menu and can be
    // triggered.
    for (QAction* v : std::initializer_list<QAction*>{f->Gestioneacconticlienti1, f->Gestioneaccontifornitori1,
                                                      f->Mostrapartitari1, f->Ricerche1, f->RipartizioneProRata1,
                                                      f->Infospesometro1})
        v->trigger();
    // From here on the ways a command could show itself are checked one by one: a message, a
    // dialog, an opening, a change of mode or page, a narrowed list, a new row.
    EXPECT_TRUE(msg.shown().empty());
    EXPECT_EQ(modali.driven(), 0);
    EXPECT_TRUE(aperture.empty());
    EXPECT_EQ(f->ModoInterfaccia, TPartitaForm::miConsultazione);
    EXPECT_EQ(f->ModoPagina1, TPartitaForm::mpRegistrazioni);
    EXPECT_EQ(elenco(*f), QStringList{QStringLiteral("1001")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), 1);
}

// The menu and its items wait until one of them is first reached: the
// header's context menu, the key of an item, code through the menu or an
// item. Reached any way, the menu holds all twelve, the holders answer with
// its items, and the window's Tab chain is the one it had.
TEST_F(StrumentiPartitaTest, TheMenuIsMadeWhenFirstReachedAnyWayWithAllItsItems)
{
    registrazione(1001, "2025-03-10", 1);
    // One way of reaching the menu. Each is tried on a window of its own, because the menu is
    // built once per window and a second way would find it ready.
    struct Via {
        const char* nome;
        std::function<void(TPartitaForm&)> raggiungi;
    };
    const Via vie[] = {
        {"context menu",
         [](TPartitaForm& f) {
             QWidget* testata = f.FramePartitaEdit1_1->PanelTestata;
             emit testata->customContextMenuRequested(QPoint(4, 4));
             // A fatal assertion inside a lambda leaves the lambda alone; the loop below therefore
             // asserts built() again before it uses the menu.
             ASSERT_TRUE(f.PopupMenuPartita.built());
             EXPECT_TRUE(f.PopupMenuPartita->isVisible());
             // The popup is put away so that it does not stay open while the rest of the loop
             // looks at the window.
             f.PopupMenuPartita->hide();
         }},
        {"F12",
         [](TPartitaForm& f) {
             plat::ScriptedMessages msg;
             plat::ModalDriver modali([](plat::Form& m) { m.setModalResult(plat::mrCancel); });
             // The window reacts to the release of the key, so a press would not reach the
             // command. sendEvent() delivers it synchronously and the effect can be checked on the
             // next line.
             QKeyEvent rilascio(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier);
             QApplication::sendEvent(f.GridPNota, &rilascio);
             // The command may answer with its dialog or with a message; the sum of the two must
             // be exactly one, which shows it ran once and not twice.
             EXPECT_EQ(modali.driven() + int(msg.shown().size()), 1) << "the collection ran";
         }},
        {"an item", [](TPartitaForm& f) { EXPECT_EQ(f.Reversecharge1->text(), QStringLiteral("Reverse charge")); }},
        {"the menu", [](TPartitaForm& f) { EXPECT_EQ(f.PopupMenuPartita->actions().size(), 12); }},
    };
    // Lists the Tab order as name:class pairs. Qt keeps the chain as a ring, so starting from the
    // window and following it leads back to the window, where the walk ends.
    const auto catena = [](TPartitaForm& f) {
        QStringList nomi;
        QWidget* w = &f;
        do {
            nomi << w->objectName() + QLatin1Char(':') + QLatin1String(w->metaObject()->className());
            w = w->nextInFocusChain();
        } while (w && w != &f);
        return nomi;
    };
    for (const Via& via : vie) {
        SCOPED_TRACE(via.nome);
        auto f = finestra();
        f->show();
        // built() and ifBuilt() look at a holder without building it, whereas the arrow operator
        // builds. These checks must therefore come before anything that uses the arrow on the menu
        // or an item.
        EXPECT_FALSE(f->PopupMenuPartita.built());
        // Looks for the menu among the window's children as well, independently of what the holder
        // says about itself.
        EXPECT_EQ(f->findChild<QMenu*>(QStringLiteral("PopupMenuPartita")), nullptr);
        EXPECT_FALSE(f->Incassocliente1.built());
        // Taken while the menu does not exist yet, to be compared with the chain after it has been
        // made.
        const QStringList prima = catena(*f);
        via.raggiungi(*f);
        ASSERT_TRUE(f->PopupMenuPartita.built());
        const QList<QAction*> voci = f->PopupMenuPartita->actions();
        ASSERT_EQ(voci.size(), 12);
        // In the order of the menu, since the loop below pairs holder i with action i.
        const plat::Lazy<QAction>* holders[] = {
            &f->Nuovaregistrazioneinsoluto1, &f->Gestioneacconticlienti1, &f->Gestioneaccontifornitori1,
            &f->Mostrapartitari1,            &f->Ricerche1,               &f->RipartizioneProRata1,
            &f->Pagamentofornitore1,         &f->Incassocliente1,         &f->Reversecharge1,
            &f->Infospesometro1,             &f->FatturefornitoreINTRA1,  &f->Girobolladoganale1};
        // Compares pointers, so a holder that had made a second action with the same text would
        // fail. ifBuilt() is used because the arrow would build a missing item and hide the fault.
        for (int i = 0; i < 12; ++i) EXPECT_EQ(holders[i]->ifBuilt(), voci[i]) << i;
        EXPECT_EQ(f->Incassocliente1->shortcut(), QKeySequence(Qt::Key_F12));
        EXPECT_EQ(catena(*f), prima);
    }
}

TEST_F(StrumentiPartitaTest, F11AndF12OpenThePostingOnTheRegistrationsPartyAndShowWhatItWrote)
{
    // Both parties are set on the same registration, so the test can tell whether F11 picks the
    // supplier and F12 the customer.
    registrazione(1001, "2025-03-10", 1, {{"CODICECLIENTE", "'1000'"}, {"CODICEFORNITORE", "'2000'"}});
    registrazione(1002, "2025-03-10", 2);
    auto f = finestra();
    ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1001));
    // What the dialog looked like when it opened, noted before the driver changes anything in it.
    struct Visto {
        TSoggettoPagamento modo;
        QString soggetto;
    };
    std::vector<Visto> visti;
    plat::ScriptedMessages msg;
    {
        // The block around this driver ends it before the next one, for the intra-EU dialog, is
        // installed.
        plat::ModalDriver modali([&](plat::Form& m) {
            auto* w = dynamic_cast<TIncCliPagForForm*>(&m);
            ASSERT_NE(w, nullptr);
            visti.push_back({w->Modo, w->EditSoggetto->text()});
            // As if it had posted registration 1002.
            w->CodiceRegistrazione = QStringLiteral("1002");
            w->setModalResult(plat::mrOk);
        });
        for (int tasto : {Qt::Key_F11, Qt::Key_F12}) {
            // Repeated at each pass because the previous one moved the list to 1002 and then back
            // to all registrations.
            ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1001));
            QKeyEvent rilascio(QEvent::KeyRelease, tasto, Qt::NoModifier);
            QApplication::sendEvent(f->GridPNota, &rilascio);
            // 1002 was not the current registration, so seeing it alone proves the window followed
            // the code the dialog returned.
            EXPECT_EQ(elenco(*f), QStringList{QStringLiteral("1002")});
            // Drops the narrowing, otherwise 1001 would not be in the list for the next key or for
            // the invoice command below.
            f->ButtonAnnullaSelez->click();
        }
    }
    // Fatal, because the lines below index the vector.
    ASSERT_EQ(visti.size(), 2u);
    EXPECT_EQ(visti[0].modo, TSoggettoPagamento::Fornitore);
    EXPECT_EQ(visti[0].soggetto, QStringLiteral("2000"));
    EXPECT_EQ(visti[1].modo, TSoggettoPagamento::Cliente);
    EXPECT_EQ(visti[1].soggetto, QStringLiteral("1000"));

    // The intra-EU invoice likewise leaves the journal on its purchase.
    plat::ModalDriver modali([](plat::Form& m) {
        auto* w = dynamic_cast<TFtFornIntraForm*>(&m);
        ASSERT_NE(w, nullptr);
        w->CodiceRegistrazione = QStringLiteral("1001");
        w->setModalResult(plat::mrOk);
    });
    // The same path with another dialog: the code it returns, 1001, decides what the list shows.
    f->FatturefornitoreINTRA1->trigger();
    EXPECT_EQ(elenco(*f), QStringList{QStringLiteral("1001")});
}

// ---------------------------------------------------------------- unpaid bills

TEST_F(StrumentiPartitaTest, TheUnpaidBillHeaderOfTheUserIsMadeOnceThenOnlyItsCustomerAndDatesChange)
{
    // A bank-receipt type whose description comes before the archive's.
    a.sql(QStringLiteral("INSERT INTO TIPIPAG (CODICE, DESCRIZIONE, REGOLE) VALUES (3, 'Effetti RiBa', "
                         "'Stampa=SI;TipoPagamentoRiba=SI')"));
    registrazione(1001, "2025-03-10", 1, {{"CODICECLIENTE", "'1000'"}});
    // The header of a user is stored under the negated user number, so user 7 would own the row
    // with ID -7.
    const QString id = QString::number(-a.utente);
    auto f = finestra();
    QString proposto;
    // Makes a driver that fills in the unpaid-bill dialog and confirms it. The inner lambda copies
    // cliente and data, because the parameters of the outer one are gone by the time the dialog
    // opens; proposto outlives both and is held by reference.
    auto dialogo = [&](const char* cliente, const char* data) {
        return [&proposto, cliente, data](plat::Form& m) {
            auto* d = dynamic_cast<TInsolutForm*>(&m);
            ASSERT_NE(d, nullptr);
            // Read before the field is overwritten, so it holds what the dialog proposed by
            // itself.
            proposto = d->EditCliente->text();
            d->EditCliente->setText(QLatin1String(cliente));
            d->EditDataScadInizio->setText(QLatin1String(data));
            // The button is clicked, instead of setting the result, so that the dialog's own
            // handling of OK takes part.
            d->ButtonOk->click();
        };
    };
    {
        plat::ModalDriver modali(dialogo("1000", "01/04/2025"));
        f->Nuovaregistrazioneinsoluto1->trigger();
    }
    // The customer comes from the current registration, 1001.
    EXPECT_EQ(proposto, QStringLiteral("1000"));
    // Folds the header into one text. NULL would make the whole concatenation NULL, hence the
    // COALESCE on the columns that may be empty. The last five columns have no separator between
    // them: "12000" reads as TIPOREPORT 1, SELEZIONE 2, then three zeros.
    const QString testata = QStringLiteral(
        "SELECT TITOLO || '|' || COALESCE(DATASCADENZAINIZIALE, '-') || '|' || COALESCE(DATASCADENZAFINALE, '-') || '|' || "
        "CODICECLIFOR || '|' || COALESCE(CODICETIPOPAGAMENTO, -1) || '|' || TIPOREPORT || SELEZIONE || SELEZIONE1 || "
        "ORDINAMENTO || NOTECREDITODETR FROM INTSCAC WHERE ID = ") + id;
    // Payment type 3 is the one inserted above, taken for its description. 01/04/2025 arrives as
    // 2025-04-01, and the end date left blank in the dialog stays NULL.
    EXPECT_EQ(val(testata), QStringLiteral("Insoluti (utente mario)|2025-04-01|-|1000|3|12000"));
    ASSERT_EQ(aperture.size(), 1u);
    // The scheduler window is asked for with the ID of the header, so it finds the query prepared
    // for this user.
    EXPECT_EQ(aperture[0], (Apertura{Finestre::IntScadForm, QStringLiteral("InterrogaPerInsoluti"), id, QStringLiteral("0")}));

    // The user set the header up meanwhile; the next time keeps that.
    a.sql(QStringLiteral("UPDATE INTSCAC SET TITOLO = 'I miei insoluti', DATASCADENZAFINALE = '2025-12-31', "
                         "CODICETIPOPAGAMENTO = 2, TIPOREPORT = 3 WHERE ID = ") + id);
    // A new window, because the update above was made outside the first one.
    f = finestra();
    {
        plat::ModalDriver modali(dialogo("1001", ""));
        f->Nuovaregistrazioneinsoluto1->trigger();
    }
    // Title, payment type 2 and report type 3 are kept from the user's changes. The customer
    // becomes 1001 and both dates go, including the 2025-12-31 the user had set, because the
    // dialog now gives none.
    EXPECT_EQ(val(testata), QStringLiteral("I miei insoluti|-|-|1001|2|32000"));
    // Still one row: the second run updated the header instead of adding another.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM INTSCAC")), 1);
    EXPECT_EQ(aperture.size(), 2u);

    // Cancelled, nothing is written nor opened.
    {
        plat::ModalDriver modali([](plat::Form& m) { m.setModalResult(plat::mrCancel); });
        f->Nuovaregistrazioneinsoluto1->trigger();
    }
    EXPECT_EQ(aperture.size(), 2u);
}

TEST_F(StrumentiPartitaTest, AFailingHeaderWriteIsToldAndOpensNothing)
{
    // The refusal comes from the database itself, through a trigger that raises on insert, so the
    // error travels the same road as a real one.
    a.sql(QStringLiteral("CREATE EXCEPTION TESTATA_RIFIUTATA 'testata rifiutata'"));
    a.sql(QStringLiteral("CREATE TRIGGER INTSCAC_PROVA FOR INTSCAC BEFORE INSERT AS BEGIN EXCEPTION TESTATA_RIFIUTATA; END"));
    auto f = finestra();
    plat::ScriptedMessages msg;
    plat::ModalDriver modali([](plat::Form& m) {
        auto* d = dynamic_cast<TInsolutForm*>(&m);
        ASSERT_NE(d, nullptr);
        // There is no registration in this test to propose a customer, so one is typed in.
        d->EditCliente->setText(QStringLiteral("1000"));
        d->ButtonOk->click();
    });
    f->Nuovaregistrazioneinsoluto1->trigger();
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Error);
    // The fixed heading and its line break are compared exactly; the database text after it is
    // searched for the exception message, as the engine may put its own words around it.
    EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Errore interno durante il settaggio dell'interrogazione scadenze\n")));
    EXPECT_TRUE(msg.texts()[0].contains(QStringLiteral("testata rifiutata")));
    EXPECT_TRUE(aperture.empty());
    // The failed write leaves no half-made header that the next attempt would mistake for the
    // user's own.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM INTSCAC")), 0);
}

// ---------------------------------------------------------------- customs-note giro

TEST_F(StrumentiPartitaTest, TheCustomsGiroTurnsTheFirstTwoAccountMovementsRoundOnce)
{
    // 20 marks the customs-note registrations and 21 is given to the giro made from them.
    imposta("CausaleBolleDoga", "20");
    imposta("CausaleGiroBolleDoga", "21");
    // A VAT movement first, then three account movements.
    registrazione(1001, "2025-03-10", 1,
                  {{"CAUSALE", "'20'"}, {"NDOCUMENTO", "'BD/5'"}, {"DATADOCUMENTO", "'2025-03-08'"}, {"IMPORTO", "300"}});
    // Row 1 carries a VAT code and must be passed over, so the first two account movements are
    // rows 2 and 3. Row 4 is there to show that a third one is left alone.
    movimento(1001, 1, "02002000002", "D", 1000, 22, 220);
    movimento(1001, 2, "03001000001", "D", 80);
    movimento(1001, 3, "02001000001", "A", 300);
    movimento(1001, 4, "01002000001", "D", 5);
    auto f = finestra();
    {
        plat::ScriptedMessages msg;
        // Refuses the confirmation, after which the count below must still be one registration.
        msg.answer(plat::mrNo);
        f->Girobolladoganale1->trigger();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral(
                                   "Confermare il giro bolla doganale?\n(Verranno girati solo i primi 2 movimenti della "
                                   "registrazione)")});
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), 1);
    }
    plat::ScriptedMessages msg;
    // No answer is scripted this time and the giro goes ahead.
    f->Girobolladoganale1->trigger();
    // Message 0 is the confirmation, message 1 the outcome. value() gives an empty text when the
    // second is absent, so the test fails cleanly instead of indexing out of range.
    EXPECT_EQ(msg.texts().value(1), QStringLiteral("Giro effettuato"));
    const QString nuova = val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA WHERE CAUSALE = '21'"));
    // The window has moved to the new registration, both in its list and in its current code.
    EXPECT_EQ(elenco(*f), QStringList{nuova});
    EXPECT_EQ(f->CodiceInterno, nuova);
    // The description is built from the document number and date, the latter with a two-digit
    // year. Registration date, amount and ESERCIZIO match the original, the number is the next
    // one, 2, and -1 stands for a NULL FLAGCLIFOR.
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONESUPPLEMENTARE || '|' || DATAREGISTRAZIONE || '|' || NREGISTRAZIONE || "
                                 "'|' || IMPORTO || '|' || ESERCIZIO || '|' || COALESCE(FLAGCLIFOR, -1) FROM PNOTA WHERE "
                                 "CAUSALE = '21'")),
              QStringLiteral("GCTO DDT.DOG. BD/5 08/03/25|2025-03-10|2|300.00|C|-1"));
    // Sides are swapped and amounts kept: 80 D becomes 80 A and 300 A becomes 300 D. The inner
    // select sorts by NRIGA because LIST joins rows in the order it receives them.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CONTO || ' ' || DAREAVERE || ' ' || IMPORTOTOTALE || ' ' || "
                                 "COALESCE(CODICEIVA, '-'), '; ') FROM (SELECT * FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = ") +
                  nuova + QStringLiteral(" ORDER BY NRIGA)")),
              QStringLiteral("03001000001 A 80.00 -; 02001000001 D 300.00 -"));

    // Once only.
    msg.clear();
    // The window stands on the giro it just made, so it has to be taken back to the customs
    // registration first.
    f->ImpostaRicercaRegistrazioneSingola(QStringLiteral("1001"));
    f->Girobolladoganale1->trigger();
    // The exact list also shows the order of the steps: an existing giro is found before any
    // confirmation is asked.
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: è già presente il giro conto\n(NRegistrazione: 2)")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), 2);
}

TEST_F(StrumentiPartitaTest, TheCustomsGiroNeedsItsSettingsAndACustomsRegistration)
{
    // Its CAUSALE is 2, so it does not match the customs setting 20 that the last case provides.
    registrazione(1001, "2025-03-10", 1, {{"CAUSALE", "'2'"}});
    movimento(1001, 1, "03001000001", "D", 80);
    struct Caso {
        const char *doganale, *giro, *atteso;
    };
    const Caso casi[] = {
        {"", "21", "Mancano le impostazioni di parametrizzazione"},
        {"20", "", "Mancano le impostazioni di parametrizzazione"},
        {"20", "21", "La registrazione corrente non è compatibile con la causale parametrizzata per le bolle doganali"},
    };
    for (const Caso& c : casi) {
        // Both settings are written for each case, so no value is carried over from the one
        // before.
        imposta("CausaleBolleDoga", c.doganale);
        imposta("CausaleGiroBolleDoga", c.giro);
        auto f = finestra();
        plat::ScriptedMessages msg;
        f->Girobolladoganale1->trigger();
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.atteso)});
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), 1);
        // The registration is not left locked.
        TDataModuleContabF altro(a.contesto(a.secondoUtente));
        // A second user can take the lock only if the first window has let it go, and that window
        // is still open here.
        EXPECT_TRUE(altro.CheckLockPNota(QStringLiteral("1001"), true));
        // Gives the lock back before the next case works on the same registration.
        altro.CheckLockPNota(QString(), false);
    }
}

// ---------------------------------------------------------------- reverse charge

TEST_F(StrumentiPartitaTest, TheReverseChargeChecksStopAtTheFirstFaultThenOpenTheWindow)
{
    // The purchase 1001 of invoice RC/1 of 01/03/2025 from supplier 2000,
    // whose reference customer (in DESCRIZIONESINTETICA) is 1000.
    imposta("CausaleAcqRevChar", "2");
    // With the other settings here this is the complete configuration; each case below spoils one
    // part of it.
    imposta("CausaleVenCompRevChar", "1");
    imposta("CausaleGiroRevChar", "4");
    imposta("CampoRifCliRevChar", "DescrizioneSintetica");
    imposta("ContoRicaviRevChar", "04001000001");
    // The reference customer has no column of its own: the setting above names the supplier column
    // to read, here DESCRIZIONESINTETICA.
    a.sql(QStringLiteral("UPDATE FORNITO SET DESCRIZIONESINTETICA = '1000' WHERE CODICE = '2000'"));
    // CAUSALE 30 is valid in itself but points to an account that does not exist, which the case
    // for the compensating sale needs.
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, CLIENTE, DACLIFOR, CONTO1, DA1, TIPOIMPORTO1) VALUES "
                         "(30, 'Conto ignoto', 1, 'D', '09009000001', 'A', 5)"));
    registrazione(1001, "2025-03-05", 1,
                  {{"CAUSALE", "'2'"}, {"NDOCUMENTO", "'RC/1'"}, {"DATADOCUMENTO", "'2025-03-01'"},
                   {"CODICEFORNITORE", "'2000'"}});
    // A case changes either a setting or the data, never both. The unused pair is null, and the
    // loop tests for that before acting.
    struct Caso {
        const char* impostazione;  // a setting changed for the case, or none
        const char* valore;
        const char* sql;           // or a statement, undone by `ripristino`
        const char* ripristino;
        const char* atteso;
    };
    // Each row breaks one thing in a configuration that otherwise works, so one message is
    // expected and it identifies the check that stopped the command. The updates of PNOTA have no
    // WHERE because 1001 is the only registration while they run.
    const Caso casi[] = {
        {"CausaleAcqRevChar", "", nullptr, nullptr,
         "Attenzione: manca la configurazione della causale di acquisto Reverse Charge"},
        {"CausaleAcqRevChar", "99", nullptr, nullptr,
         "Attenzione: la causale \"99\" (acquisto Reverse Charge) non è codificata"},
        {"CausaleAcqRevChar", "5", nullptr, nullptr,
         "Attenzione: la registrazione corrente non ha la causale di acquisto Reverse Charge"},
        {"CausaleVenCompRevChar", "", nullptr, nullptr,
         "Attenzione: manca la configurazione della causale di vendita compensativa Reverse Charge"},
        {"CausaleVenCompRevChar", "99", nullptr, nullptr,
         "Attenzione: la causale \"99\" (vendita compensativa Reverse Charge) non è codificata"},
        {"CausaleVenCompRevChar", "3", nullptr, nullptr,
         "Attenzione: la causale \"3\" (vendita compensativa Reverse Charge) non ha nessun conto configurato di tipo "
         "\"IVA IMPONIBILE\""},
        {"CausaleVenCompRevChar", "30", nullptr, nullptr,
         "Attenzione: il conto \"09009000001\" (ricavi Reverse Charge) non è codificato"},
        {"CausaleGiroRevChar", "", nullptr, nullptr,
         "Attenzione: manca la configurazione della causale di giro compensativo Reverse Charge"},
        {"CausaleGiroRevChar", "99", nullptr, nullptr,
         "Attenzione: la causale \"99\" (giro compensativo Reverse Charge) non è codificata"},
        // Only a column of the suppliers names the reference customer.
        {"CampoRifCliRevChar", "", nullptr, nullptr,
         "Attenzione: non è stato impostato il nome del campo nei fornitori che indica il cliente di riferimento per il "
         "giro compensativo Reverse Charge"},
        {"CampoRifCliRevChar", "RIFCLIENTE", nullptr, nullptr,
         "Attenzione: non è stato impostato il nome del campo nei fornitori che indica il cliente di riferimento per il "
         "giro compensativo Reverse Charge"},
        {"CampoRifCliRevChar", "CONTO FROM CLIENTI --", nullptr, nullptr,
         "Attenzione: non è stato impostato il nome del campo nei fornitori che indica il cliente di riferimento per il "
         "giro compensativo Reverse Charge"},
        {"ContoRicaviRevChar", "", nullptr, nullptr, "Attenzione: manca la configurazione del conto ricavi Reverse Charge"},
        {"ContoRicaviRevChar", "09009000001", nullptr, nullptr,
         "Attenzione: il conto \"09009000001\" (ricavi Reverse Charge) non è codificato"},
        {nullptr, nullptr, "UPDATE PNOTA SET NDOCUMENTO = NULL", "UPDATE PNOTA SET NDOCUMENTO = 'RC/1'",
         "Attenzione: la registrazione corrente non ha i riferimenti ad un documento"},
        {nullptr, nullptr, "UPDATE PNOTA SET CODICEFORNITORE = NULL", "UPDATE PNOTA SET CODICEFORNITORE = '2000'",
         "Attenzione: la registrazione corrente non ha i riferimenti ad un fornitore"},
        {nullptr, nullptr,
         "INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, CAUSALE, DESCRIZIONESUPPLEMENTARE) VALUES "
         "(1002, '2025-03-06', 1, '4', 'Rif.Ft.Rev.Ch.RC/1-01/03/2025')",
         "DELETE FROM PNOTA WHERE CODICEINTERNO = 1002",
         "Attenzione: per la fattura n° RC/1 del 01/03/2025 risulta già presente una registrazione Reverse Charge"},
        {nullptr, nullptr, "UPDATE PNOTA SET CODICEFORNITORE = '2999'", "UPDATE PNOTA SET CODICEFORNITORE = '2000'",
         "Attenzione: la registrazione fa riferimento al fornitore \"2999\" che non è codificato"},
        {nullptr, nullptr, "UPDATE FORNITO SET CONTO = NULL WHERE CODICE = '2000'",
         "UPDATE FORNITO SET CONTO = '02001000001' WHERE CODICE = '2000'",
         "Attenzione: la registrazione fa riferimento al fornitore \"2000\" che non ha un conto impostato"},
        {nullptr, nullptr, "UPDATE FORNITO SET CONTO = '02001000009' WHERE CODICE = '2000'",
         "UPDATE FORNITO SET CONTO = '02001000001' WHERE CODICE = '2000'",
         "Attenzione: la registrazione fa riferimento al fornitore \"2000\" che ha il conto \"02001000009\" non "
         "codificato"},
        {nullptr, nullptr, "UPDATE FORNITO SET DESCRIZIONESINTETICA = '1999' WHERE CODICE = '2000'",
         "UPDATE FORNITO SET DESCRIZIONESINTETICA = '1000' WHERE CODICE = '2000'",
         "Attenzione: il cliente compensativo di riferimento \"1999\" non è codificato"},
        {nullptr, nullptr, "UPDATE FORNITO SET DESCRIZIONESINTETICA = '1001' WHERE CODICE = '2000'",
         "UPDATE FORNITO SET DESCRIZIONESINTETICA = '1000' WHERE CODICE = '2000'",
         "Attenzione: il cliente compensativo di riferimento \"1001\" ha il conto \"\" che non è codificato"},
    };
    // The values that work, repeated from the top of the test. Both places must be changed
    // together, otherwise the cases after the first restored setting would run on a different
    // configuration.
    const char* impostazioni[][2] = {{"CausaleAcqRevChar", "2"},
                                     {"CausaleVenCompRevChar", "1"},
                                     {"CausaleGiroRevChar", "4"},
                                     {"CampoRifCliRevChar", "DescrizioneSintetica"},
                                     {"ContoRicaviRevChar", "04001000001"}};
    for (const Caso& c : casi) {
        if (c.impostazione) imposta(c.impostazione, c.valore);
        if (c.sql) a.sql(QString::fromUtf8(c.sql));
        // Built after the change, so that the window sees it.
        auto f = finestra();
        // One case adds registration 1002, so the current row has to be chosen explicitly.
        ASSERT_TRUE(f->QueryPNota.locate(QStringLiteral("CODICEINTERNO"), 1001));
        plat::ScriptedMessages msg;
        f->Reversecharge1->trigger();
        // Comparing the whole list, not just its first entry, proves that the checks stop at the
        // first fault.
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.atteso)});
        EXPECT_TRUE(aperture.empty()) << c.atteso;
        if (c.ripristino) a.sql(QString::fromUtf8(c.ripristino));
        // Puts back just the setting this case touched; for a data case impostazione is null and
        // nothing is written.
        for (const auto& [n, v] : impostazioni)
            if (c.impostazione && QLatin1String(c.impostazione) == QLatin1String(n)) imposta(n, v);
    }

    // Passing them opens the reverse-charge window on the registration;
    // a supplier without reference customer skips the customer's step.
    for (const char* riferimento : {"'1000'", "NULL"}) {
        // The value is a piece of SQL, which is why the code carries its quotes and NULL does not.
        a.sql(QStringLiteral("UPDATE FORNITO SET DESCRIZIONESINTETICA = %1 WHERE CODICE = '2000'").arg(QLatin1String(riferimento)));
        // The first pass leaves an opening behind, and the size check below counts from zero.
        aperture.clear();
        auto f = finestra();
        plat::ScriptedMessages msg;
        f->Reversecharge1->trigger();
        // Silence here means that all checks were passed, including the one on a supplier without
        // reference customer.
        EXPECT_EQ(msg.texts(), QStringList()) << riferimento;
        ASSERT_EQ(aperture.size(), 1u);
        EXPECT_EQ(aperture[0].nome, Finestre::RevCharForm);
        EXPECT_EQ(aperture[0].codice, QStringLiteral("1001"));
    }
}
