// The document-type register: new codes, the store with its defaults and
// checks, the edit lock between two attachments, deleting a type in use,
// the picker of one line, the line-kind panels and the stock-causal search.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include "accounting/contab/DMContabF.h"
#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/grid/ApriQueryTool.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using warf::TRigaContoTipoDoc;
using warf::TRZynGridForm;
using warf::TestoQueryToolNonDisponibile;
using warf::TTipiDocForm;
using warf::TZynGrid;

namespace {

// sendEvent() returns only after the key has been handled. If the key opens a modal dialog, its
// ModalDriver must therefore be in place before this call.
void premi(QWidget* w, int key, const QString& testo = QString())
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &e);
}

// The register starts with three types, T1 and T2 on L1 and TF on LF, and the counts in the tests
// rest on that. LD and LM have no types.
class TipiDoc : public Documenti {
protected:
    void SetUp() override
    {
        Documenti::SetUp();
        sql("INSERT INTO LINEE (NOME, TIPO) VALUES ('L1', 'DDT')");
        sql("INSERT INTO LINEE (NOME, TIPO) VALUES ('LF', 'FT')");
        sql("INSERT INTO LINEE (NOME, TIPO) VALUES ('LD', 'DCAR')");
        // LM is a DDT line like L1 but with MOVSUSTAMPA set, so it passes the check on the line's
        // kind and is stopped by the one on automatic stock movement.
        sql("INSERT INTO LINEE (NOME, TIPO, MOVSUSTAMPA) VALUES ('LM', 'DDT', '1')");
        // T1 has both a customer or supplier kind and a causal, so it can serve as a linked type;
        // T2 has neither and is refused as one.
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, COLLEGATOACLIOFOR, CAUMAG) VALUES ('T1', 'L1', 'C', 'V1')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA) VALUES ('T2', 'L1')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA) VALUES ('TF', 'LF')");
        dm = &modulo();
    }
    // The window receives the address of a module pointer, so a variable passed as cella must
    // outlive the window. Without one, the fixture's own module is used.
    std::unique_ptr<TTipiDocForm> finestra(warf::TDataModuleLert** cella = nullptr)
    {
        return std::make_unique<TTipiDocForm>(nullptr, cella ? cella : &dm);
    }
    // Nuovo with the code typed into the input box.
    static void nuovo(TTipiDocForm& w, const QString& codice)
    {
        // NuovoClick() opens the input box modally and returns after it closes, so the driver is
        // set up first. It finds the edit by object name and ends the box with mrOk.
        plat::ModalDriver d([&](plat::Form& f) {
            f.findChild<QLineEdit*>(QStringLiteral("EditValore"))->setText(codice);
            f.setModalResult(plat::mrOk);
        });
        w.NuovoClick();
    }
    // Changing the index also starts the timers that show the line's panels; tests that look at
    // the panels call lineaDecodificata() next. A name not in the list clears the selection.
    static void linea(TTipiDocForm& w, const QString& l)
    {
        auto* c = w.FrameTipiDocEdit2->ComboLinea;
        c->setCurrentIndex(c->findText(l));
    }
    // The line's panels are shown by two timers after the change.
    static bool lineaDecodificata(warf::TFrameTipiDocEdit2& f)
    {
        return testing_support::AttendiTimerFermi({&f.TimerLinea, &f.TimerConsentiModificaQ});
    }
    warf::TDataModuleLert* dm = nullptr;
};

TEST_F(TipiDoc, NewCodesAreCheckedAndCancelLeavesNoRow)
{
    auto w = finestra();
    EXPECT_EQ(w->caption(), QStringLiteral("Gestione tipi documento - Utente: mario - Ditta: DITTA"));
    plat::ScriptedMessages msg;
    // Eleven characters, one over the limit; the ten-character code further down is accepted.
    nuovo(*w, QStringLiteral("ABCDEFGHIJK"));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Specificare un tipo documento di al massimo 10 caratteri")});
    nuovo(*w, QStringLiteral("T1"));
    EXPECT_EQ(msg.texts().last(), QStringLiteral("Attenzione: il tipo documento inserito è già in uso"));
    // Modo is 0 while browsing, 1 while a new type is being filled in and 2 while an existing one
    // is edited. Both refused codes leave it at 0.
    EXPECT_EQ(w->Modo, 0);
    nuovo(*w, QStringLiteral("ABCDEFGHIJ"));
    ASSERT_EQ(w->Modo, 1);
    // Nuovo writes the row at once, before anything is stored with Memorizza. That is why Annulla
    // has to delete it again, as the second count shows.
    EXPECT_EQ(val("SELECT COUNT(*) FROM TIPIDOC WHERE TIPODOCUMENTO = 'ABCDEFGHIJ'"), QStringLiteral("1"));
    EXPECT_EQ(w->FrameTipiDocEdit2->EditTipoDoc->text(), QStringLiteral("ABCDEFGHIJ"));
    testing_support::saveScreenshot(w.get(), QStringLiteral("TTipiDocForm_Inserimento"));
    w->FrameTipiDocEdit2->ButtonAnnulla->click();
    EXPECT_EQ(w->Modo, 0);
    EXPECT_EQ(val("SELECT COUNT(*) FROM TIPIDOC WHERE TIPODOCUMENTO = 'ABCDEFGHIJ'"), QStringLiteral("0"));
    EXPECT_EQ(msg.texts().size(), 2) << msg.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TipiDoc, StoringANewTypeWritesTheDefaultsAndTheNumber)
{
    auto w = finestra();
    plat::ScriptedMessages msg;
    nuovo(*w, QStringLiteral("NEW"));
    ASSERT_EQ(w->Modo, 1);
    auto* f = w->FrameTipiDocEdit2;
    linea(*w, QStringLiteral("L1"));
    f->EditDescrizione->setText(QStringLiteral("L'ordine"));
    f->EditInfo1->setText(QStringLiteral("abc"));
    f->ButtonMemorizza->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Specificare un valore numerico valido per Info 1")});
    EXPECT_EQ(w->Modo, 1) << "a refused store keeps the new row for correction";
    // The comma is the decimal separator here, so "1,5" reaches the database as 1.5.
    f->EditInfo1->setText(QStringLiteral("1,5"));
    f->ButtonMemorizza->click();
    EXPECT_EQ(w->Modo, 0);
    // The columns are joined into one string: F, C, D, 0, 1 and then NULL for the report number.
    // COALESCE is needed because joining a NULL would turn the whole result into NULL.
    EXPECT_EQ(val("SELECT FATTURANOTACREDITO || COLLEGATOACLIOFOR || FATTACCDIFF || OPZDESTEMITT || TIPOCONTABILIZZAINCASSO "
                  "|| COALESCE(NRREPORTDEF, 'NULL') FROM TIPIDOC WHERE TIPODOCUMENTO = 'NEW'"),
              QStringLiteral("FCD01NULL"));
    EXPECT_DOUBLE_EQ(numero("SELECT INFO1 FROM TIPIDOC WHERE TIPODOCUMENTO = 'NEW'"), 1.5);
    // The apostrophe typed in the description is stored as an acute accent.
    EXPECT_EQ(val("SELECT DESCRIZIONE FROM TIPIDOC WHERE TIPODOCUMENTO = 'NEW'"), QStringLiteral("L´ordine"));
    EXPECT_EQ(w->ChiaveCorrente().toString(), QStringLiteral("NEW"));
    testing_support::saveScreenshot(w.get(), QStringLiteral("TTipiDocForm_Consultazione"));
}

TEST_F(TipiDoc, LinkedTypesAreRefusedOnTheWrongLines)
{
    struct Caso {
        const char* linea;
        QStringList messaggi;
    };
    const QString auto1 = QStringLiteral("Attenzione: l'automazione per i documenti collegati è configurabile solo per tipi "
                                         "documento collegati a linee DDT o DDT carico");
    // The first case expects two messages, so a missing line does not end the checks. LF fails on
    // its kind, LM on its automatic movement, and L1 passes both, which leaves the fault in the
    // linked type T2.
    const std::vector<Caso> casi = {
        {"", {QStringLiteral("Specificare una linea"), auto1}},
        {"LF", {auto1}},
        {"LM", {QStringLiteral("Attenzione: l'automazione per i documenti collegati è configurabile solo per tipi "
                               "documento collegati a linee che non hanno la movimentazione automatica")}},
        {"L1", {QStringLiteral("Attenzione: il tipo documento impostato per l'automazione dei documenti collegati non "
                               "ha la configurazione del tipo anagrafica (cli. o for.)")}},
    };
    auto w = finestra();
    nuovo(*w, QStringLiteral("NEW"));
    ASSERT_EQ(w->Modo, 1);
    auto* f = w->FrameTipiDocEdit2;
    // T2 stays in the field for all four refusals, so only the line changes between them. Modo
    // remains 1 after each, which lets the same new row be stored again.
    f->EditTipoDocColl->setText(QStringLiteral("T2"));
    for (const Caso& c : casi) {
        plat::ScriptedMessages msg;
        // An empty name stands for no line at all, so the selection is cleared by index.
        if (*c.linea) linea(*w, QLatin1String(c.linea));
        else f->ComboLinea->setCurrentIndex(-1);
        f->ButtonMemorizza->click();
        EXPECT_EQ(msg.texts(), c.messaggi) << c.linea;
        EXPECT_EQ(w->Modo, 1);
    }
    // A linked type with its causal, kind and line is accepted.
    plat::ScriptedMessages msg;
    f->EditTipoDocColl->setText(QStringLiteral("T1"));
    linea(*w, QStringLiteral("L1"));
    f->ButtonMemorizza->click();
    EXPECT_EQ(msg.texts(), QStringList());
    EXPECT_EQ(val("SELECT TIPODOC_COLL FROM TIPIDOC WHERE TIPODOCUMENTO = 'NEW'"), QStringLiteral("T1"));
}

TEST_F(TipiDoc, ASecondAttachmentCannotEditALockedType)
{
    auto w = finestra();
    ASSERT_TRUE(w->PosizionaSuChiave(QStringLiteral("T2")));
    w->EditClick();
    ASSERT_EQ(w->Modo, 2);
    // A second module stands for another user's connection. The window keeps the address of altro,
    // which is declared before w2 and so is destroyed after it.
    warf::TDataModuleLert* altro = &modulo();
    auto w2 = finestra(&altro);
    ASSERT_TRUE(w2->PosizionaSuChiave(QStringLiteral("T2")));
    plat::ScriptedMessages msg;
    w2->EditClick();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: il tipo documento corrente è in uso da un'altro utente")});
    EXPECT_EQ(w2->Modo, 0);
    // Closing while editing is refused.
    w->close();
    EXPECT_TRUE(msg.contains(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")));
    // Annulla ends the edit and releases the lock; the same EditClick() that was refused above now
    // brings the second window to Modo 2.
    w->FrameTipiDocEdit2->ButtonAnnulla->click();
    msg.clear();
    w2->EditClick();
    EXPECT_EQ(w2->Modo, 2);
    EXPECT_EQ(msg.texts(), QStringList());
    w2->FrameTipiDocEdit2->ButtonAnnulla->click();
}

TEST_F(TipiDoc, AFailedFirstStoreDeletesTheTypeAndAnUsedTypeStays)
{
    auto w = finestra();
    nuovo(*w, QStringLiteral("NEW"));
    ASSERT_EQ(w->Modo, 1);
    linea(*w, QStringLiteral("L1"));
    // The row written by Nuovo vanishes behind the window's back, so the store finds nothing to
    // update.
    sql("DELETE FROM TIPIDOC WHERE TIPODOCUMENTO = 'NEW'");   // another user removes it meanwhile
    plat::ScriptedMessages msg;
    w->FrameTipiDocEdit2->ButtonMemorizza->click();
    ASSERT_FALSE(msg.texts().isEmpty());
    EXPECT_TRUE(msg.texts().first().startsWith(QStringLiteral("Errore interno: impossibile memorizzare le modifiche")));
    // A refused check keeps Modo at 1 because the row can still be corrected. Here the row is
    // gone, so the window returns to browsing.
    EXPECT_EQ(w->Modo, 0) << "nothing left to complete";
    EXPECT_EQ(w->PaginaCorrente(), QStringLiteral("Consultazione"));

    sql("INSERT INTO DDT (ID, LINEA, TIPODOCUMENTO) VALUES (1, 'L1', 'T1')");
    sql("INSERT INTO ORDC (ID, LINEA, TIPODOCUMENTO) VALUES (1, 'L1', 'T1')");
    sql("INSERT INTO ORDC (ID, LINEA, TIPODOCUMENTO) VALUES (2, 'L1', 'T1')");
    // The list is read again after the rows were changed through plain SQL, before the window is
    // placed on T1.
    w->AggiornaClick();
    ASSERT_TRUE(w->PosizionaSuChiave(QStringLiteral("T1")));
    msg.clear();
    w->EliminaClick();
    ASSERT_EQ(msg.texts().size(), 1);
    // The count adds up the tables that use the type: one row in DDT and two in ORDC make three.
    // The single message shows that no confirmation is asked for a type in use.
    EXPECT_TRUE(msg.texts()[0].contains(QStringLiteral("è usato da 3 righe"))) << msg.texts()[0].toStdString();
    EXPECT_EQ(val("SELECT COUNT(*) FROM TIPIDOC WHERE TIPODOCUMENTO = 'T1'"), QStringLiteral("1"));
    ASSERT_TRUE(w->PosizionaSuChiave(QStringLiteral("T2")));
    msg.clear();
    // T2 is used by no document, so this time the deletion asks first, and the queued Yes lets it
    // go on.
    msg.answer(plat::mrYes);
    w->EliminaClick();
    EXPECT_EQ(val("SELECT COUNT(*) FROM TIPIDOC WHERE TIPODOCUMENTO = 'T2'"), QStringLiteral("0"));
}

TEST_F(TipiDoc, ThePickerListsTheTypesOfItsLine)
{
    auto w = finestra();
    w->SettaPerSelezione(QStringLiteral("L1"));
    EXPECT_EQ(w->PaginaEsterna(), QStringLiteral("Selezione"));
    EXPECT_EQ(w->QueryLista.recordCount(), 2);
    testing_support::saveScreenshot(w.get(), QStringLiteral("TTipiDocForm_Selezione"));
    plat::ModalDriver ok([](plat::Form& f) { static_cast<TTipiDocForm&>(f).ButtonOk->click(); });
    EXPECT_EQ(w->showModal(), plat::mrOk);

    auto tutti = finestra();
    tutti->SettaPerSelezione(QString());
    // An empty line name means no filter, so the types of both lines are listed.
    EXPECT_EQ(tutti->QueryLista.recordCount(), 3);

    auto vuota = finestra();
    vuota->SettaPerSelezione(QStringLiteral("LD"));
    EXPECT_EQ(vuota->QueryLista.recordCount(), 0);
    plat::ScriptedMessages msg;
    // The handler is called directly, without a modal loop, so the unchanged modal result can be
    // read: with an empty list Ok must not close the picker.
    vuota->ButtonOkClick();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: nessun tipo documento selezionato")});
    EXPECT_EQ(vuota->modalResult(), plat::mrNone);
}

TEST_F(TipiDoc, LineKindsShowTheirPanelsAndTheCausalSearchStandsOnItsCode)
{
    auto w = finestra();
    w->show();
    nuovo(*w, QStringLiteral("NEW"));
    auto* f = w->FrameTipiDocEdit2;
    // LF is an invoice line and shows only the first panel. LD, a DCAR line, shows all three
    // controls, in keeping with the linked documents being allowed on DDT and DCAR lines only. The
    // window must be shown, since isVisible() is false for children of a hidden one.
    linea(*w, QStringLiteral("LF"));
    ASSERT_TRUE(lineaDecodificata(*f));
    EXPECT_TRUE(f->PanelConsentiModificaQ->isVisible());
    EXPECT_FALSE(f->PanelCollegato->isVisible());
    EXPECT_FALSE(f->RadioOpzDestEmitt->isVisible());
    linea(*w, QStringLiteral("LD"));
    ASSERT_TRUE(lineaDecodificata(*f));
    EXPECT_TRUE(f->PanelConsentiModificaQ->isVisible());
    EXPECT_TRUE(f->PanelCollegato->isVisible());
    EXPECT_TRUE(f->RadioOpzDestEmitt->isVisible());

    QString richiesta;
    // The search function is shared by the whole program, so it is copied here and put back
    // straight after each click, before the checks.
    auto prima = warf::RicercaAzinelSostituibile();
    warf::RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta = QStringLiteral("PM2");
        return true;
    };
    f->EditCauPreMag->setText(QStringLiteral("PM1"));
    f->ButtonCauPreMag->click();
    warf::RicercaAzinelSostituibile() = prima;
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<NomeTabella>CAUMAG1</NomeTabella>")));
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<SituazioneForm>125</SituazioneForm>")));
    // The code already in the field travels with the request, so the search can open on it.
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<ValoreCampo>PM1</ValoreCampo>"))) << richiesta.toStdString();
    EXPECT_EQ(f->EditCauPreMag->text(), QStringLiteral("PM2"));
    // A failure inside the search library is told, the field kept.
    warf::RicercaAzinelSostituibile() = [](const QString&, int, QString&) -> bool { throw std::runtime_error("x"); };
    plat::ScriptedMessages msg;
    f->ButtonCauMag->click();
    warf::RicercaAzinelSostituibile() = prima;
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Errore nell'accesso alla DLL Azinel")});
    f->ButtonAnnulla->click();
}

TEST_F(TipiDoc, FunctionKeysOnTheListRunTheGridCommands)
{
    auto w = finestra();
    w->show();
    testing_support::ProcessaEventi();
    TZynGrid* g = w->Griglia;
    g->setFocus();
    // The column is looked up by field name, which keeps the test independent of the column order.
    // F5 and F9 then act on the column selected here.
    const int c = g->ColonnaDiCampo(QStringLiteral("TIPODOCUMENTO"));
    ASSERT_GE(c, 0);
    g->SelezionaColonna(c);
    w->QueryLista.fetchAll();
    EXPECT_EQ(w->QueryLista.recordCount(), 3);

    // F5: the search on the current field; the list keeps the codes from T2 on.
    QString titolo;
    {
        // F5 opens the search inside the key event, so the driver comes first. The title is copied
        // out and checked later, which also fails if the dialog never appeared.
        plat::ModalDriver d([&](plat::Form& f) {
            auto* r = dynamic_cast<TRZynGridForm*>(&f);
            ASSERT_NE(r, nullptr);
            titolo = r->caption();
            r->EditStringa->setText(QStringLiteral("T2"));
            premi(r->EditStringa, Qt::Key_Return, QStringLiteral("\r"));
        });
        premi(g, Qt::Key_F5);
    }
    EXPECT_EQ(titolo, QStringLiteral("Ricerca su TIPODOCUMENTO"));
    w->QueryLista.fetchAll();
    // Of T1, T2 and TF, the codes from T2 on are T2 and TF. fetchAll() comes first so that the
    // count covers the whole list.
    EXPECT_EQ(w->QueryLista.recordCount(), 2);
    w->QueryLista.first();
    EXPECT_EQ(w->QueryLista.fieldByName(QStringLiteral("TIPODOCUMENTO")).asString(), QStringLiteral("T2"));
    // F6: the search is dropped, every type is back.
    premi(g, Qt::Key_F6);
    w->QueryLista.fetchAll();
    EXPECT_EQ(w->QueryLista.recordCount(), 3);
    // F8: the query tool (none installed here: told so).
    {
        plat::ScriptedMessages msg;
        premi(g, Qt::Key_F8);
        EXPECT_EQ(msg.texts(), QStringList{TestoQueryToolNonDisponibile()});
    }
    // F9: the current column's width halved.
    g->ImpostaLarghezzaColonna(c, 80);
    premi(g, Qt::Key_F9);
    EXPECT_EQ(g->LarghezzaColonna(c), 40);
    // The keys belong to the list: on the edit page's fields they do nothing.
    nuovo(*w, QStringLiteral("NEW"));
    ASSERT_EQ(w->Modo, 1);
    // The width is put back to 80, so a key wrongly reaching the grid would show up as 40.
    g->ImpostaLarghezzaColonna(c, 80);
    w->FrameTipiDocEdit2->EditDescrizione->setFocus();
    premi(w->FrameTipiDocEdit2->EditDescrizione, Qt::Key_F9);
    EXPECT_EQ(g->LarghezzaColonna(c), 80);
    w->FrameTipiDocEdit2->ButtonAnnulla->click();
}

TEST_F(TipiDoc, LeavingAnAccountFieldNormalisesAnExistingAccount)
{
    // The chart has three levels with codes of 2, 5 and 11 digits, each starting with its parent's
    // code. The short form 1.1.1 is padded level by level to 01, 001 and 000001, which gives
    // 01001000001.
    sql("INSERT INTO PCONTI (CODICE, DESCRIZIONE, TIPO) VALUES ('01', 'ATTIVITA', 1)");
    sql("INSERT INTO PCONTI (CODICE, DESCRIZIONE, TIPO) VALUES ('01001', 'CREDITI', 2)");
    sql("INSERT INTO PCONTI (CODICE, DESCRIZIONE, TIPO) VALUES ('01001000001', 'Banca', 3)");
    // The accounting module is registered before the window is created, and the empty registration
    // at the end removes it so that later tests do not find it.
    warf::RegistraModuloContabile();
    auto w = finestra();
    w->show();
    nuovo(*w, QStringLiteral("NEW"));
    ASSERT_EQ(w->Modo, 1);
    auto* f = w->FrameTipiDocEdit2;
    // Without this check the loop below would pass without testing anything if there were no
    // account rows.
    ASSERT_FALSE(f->Conti.empty());
    struct Caso {
        const char* scritto;
        const char* atteso;
    } casi[] = {
        {"1.1.1", "01001000001"},   // short form of an existing account
        {"01001000001", "01001000001"},
        {"9.9.9", "9.9.9"},         // no such account: left as typed
        {"", ""},
    };
    for (TRigaContoTipoDoc& rc : f->Conti)
        for (const Caso& k : casi) {
            rc.EditConto->setFocus();
            rc.EditConto->setText(QString::fromLatin1(k.scritto));
            // setText() does not emit editingFinished, so the signal is sent by hand to run what
            // happens on leaving the field.
            emit rc.EditConto->editingFinished();
            EXPECT_EQ(rc.EditConto->text(), QString::fromLatin1(k.atteso)) << k.scritto;
        }
    f->ButtonAnnulla->click();
    warf::RegistraApriModuloContabile({});
}

} // namespace
