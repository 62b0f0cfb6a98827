// The stock movements window driven offscreen on a temporary archive: the
// new-movement dialog, store and delete with the progressive recalculation,
// the person kinds, the edit lock, cancelled and failed insertions, row
// colours and the profile rule.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QKeyEvent>

#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Database.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/recalc/RicalcoloProgMag.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "warehouse/windows/movimenti/InsMovForm.h"
#include "warehouse/windows/movimenti/MovMagForm.h"
#include "warehouse/windows/movimenti/tests/ProvaMovimenti.h"

namespace {

using prova::processaEventi;

// Every test runs on the archive the base fixture prepares, extended with four causals whose
// multiplier and person kind differ. The tests drive the window through its click handlers and
// then read the result back by SQL, so they check what was stored as well as what is shown.
class MovMagFormTest : public prova::ProvaMovimenti<warf::TMovMagForm> {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, which GoogleTest does not chain by itself. It has
        // to run first, because the inserts below need the archive it prepares.
        ProvaMovimenti::SetUp();
        // A load and purchase for customers, an unload for suppliers, a
        // causal without person kind, and one with an operation template.
        in.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA, PERSONA) "
                               "VALUES ('CAR', 'Carico', 1, 1, 'C')"));
        // The multiplier -1 makes a quantity of 5 count as -5 in the stock on hand. Kind F sends
        // the person code to CODICEFORNITORE, where CAR's kind C sends it to CODICECLIENTE.
        in.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE, PERSONA) "
                               "VALUES ('SCA', 'Scarico', -1, 'F')"));
        // PERSONA stays NULL, so the dialog cannot tell a customer from a supplier, and the
        // multiplier 0 leaves the stock on hand unchanged.
        in.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('NEU', 'Neutra', 0)"));
        // Each placeholder appears twice, so a composition that replaced only the first occurrence
        // would fail the dialog test.
        in.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE, PERSONA, NOMEOPERAZIONE) "
                               "VALUES ('TPL', 'Modello', 0, 'C', '<RifNumDoc>-<RifDataDoc>/<RifNumDoc>-<RifDataDoc>')"));
    }


    // A new movement stored with the article and quantity.
    void nuovo(warf::TMovMagForm* f, const QString& causale, const QString& persona, const QString& articolo,
               const QString& quantita)
    {
        // The dialog's answers are queued before the click, since the click opens the dialog and
        // comes back only when it has been closed.
        prova::Risposte r;
        r.con(intestazione(causale, persona));
        f->NuovaOperazioneClick();
        // Mode 1 is the edit page on a row just inserted, 2 the edit page on an existing row, 0
        // the list. A failed ASSERT here leaves only this helper, and the calling test goes on, so
        // the first failure reported is the one to look at.
        ASSERT_EQ(f->Modo, 1);
        f->FrameMovMagEdit2_1->EditCodiceArticolo->setText(articolo);
        f->FrameMovMagEdit2_1->EditQuantita->setText(quantita);
        f->FrameMovMagEdit2_1->EditPrezzo->setText(QStringLiteral("8"));
        // The store also recalculates the article, so callers can read its progressive row as soon
        // as this helper returns.
        f->MemorizzaClick();
        ASSERT_EQ(f->Modo, 0);
    }
};

TEST_F(MovMagFormTest, NewMovementCopiesTheCurrentHeaderAndNewOperationStartsEmpty)
{
    warf::TMovMagForm* f = apri();
    in.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICECLIENTE, RIFLINEADOC, "
                           "RIFDATADOC, RIFNUMDOC) VALUES (1, 1, 'CAR', '2026-03-01', 'ACQ', 'C1', 'DDT', '2026-02-27', '15')"));
    // The row was inserted behind the window's back. The list must be read again for it to become
    // the current row, the one whose header is copied.
    f->AggiornaClick();
    const QStringList visti = IntestazioniProposte(f);
    ASSERT_EQ(visti.size(), 2);
    // The new operation is proposed first and the new movement second. After the caption come
    // date, operation name, person code, document line, document date and document number, all
    // empty here. In the second string the stored 2026-02-27 comes back as 27/02/2026.
    EXPECT_EQ(visti[0], QStringLiteral("|Codice Cli/Fo||||||"));
    EXPECT_EQ(visti[1], QStringLiteral("|Codice Cli/Fo|01/03/2026|ACQ|C1|DDT|27/02/2026|15"));
    // Both dialogs were shown, yet only the row inserted by hand exists: proposing a header writes
    // nothing.
    EXPECT_EQ(in.sql(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), QStringLiteral("1"));
}

TEST_F(MovMagFormTest, StoreDeleteAndArticleChangeKeepTheProgressivesRight)
{
    warf::TMovMagForm* f = apri();
    nuovo(f, QStringLiteral("CAR"), QStringLiteral("C1"), QStringLiteral("ART"), QStringLiteral("20"));
    EXPECT_EQ(progressivo(QStringLiteral("ART"), QStringLiteral("QUANTITAPRESENTE")), QStringLiteral("20"));
    EXPECT_EQ(progressivo(QStringLiteral("ART"), QStringLiteral("QACQUISTATA")), QStringLiteral("20"));
    // Only the customer column holds the person.
    EXPECT_EQ(in.sql(QStringLiteral("SELECT CODICECLIENTE || '|' || COALESCE(CODICEFORNITORE, 'null') FROM MOVMAG")),
              QStringLiteral("C1|null"));
    EXPECT_EQ(f->FrameMovMagEdit1_1->ButtonPersona->text(), QStringLiteral("Codice Cliente"));

    // The article changes: the old one loses the movement.
    f->EditClick();
    ASSERT_EQ(f->Modo, 2);
    f->FrameMovMagEdit2_1->EditCodiceArticolo->setText(QStringLiteral("ART2"));
    f->MemorizzaClick();
    ASSERT_EQ(f->Modo, 0);
    // The edit page remembers the article the row had when the edit began, and the store
    // recalculates both. ART goes from 20 to 0 and ART2 from nothing to 20; recalculating only the
    // new article would leave ART at 20.
    EXPECT_EQ(progressivo(QStringLiteral("ART"), QStringLiteral("QUANTITAPRESENTE")), QStringLiteral("0"));
    EXPECT_EQ(progressivo(QStringLiteral("ART2"), QStringLiteral("QUANTITAPRESENTE")), QStringLiteral("20"));

    // The article window opens on the row's article.
    QString aperto;
    warf::RegistraApertura(warf::Finestre::RicercaArticolo, [&](warf::TRichiestaApertura& r) {
        aperto = r.Modo + QLatin1Char('|') + r.Codice;
    });
    f->EditaArticoloClick();
    // An empty function takes the opener out of the registry. The lambda refers to a local of this
    // test, so leaving it registered would let a later opening write to a variable that no longer
    // exists.
    warf::RegistraApertura(warf::Finestre::RicercaArticolo, {});
    EXPECT_EQ(aperto, QStringLiteral("SettaPerEditazione|ART2"));

    // The delete asks for confirmation, so the answer has to be ready before the click.
    msgs.answer(plat::mrYes);
    f->EliminaClick();
    EXPECT_EQ(in.sql(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), QStringLiteral("0"));
    EXPECT_EQ(progressivo(QStringLiteral("ART2"), QStringLiteral("QUANTITAPRESENTE")), QStringLiteral("0"));
    EXPECT_EQ(progressivo(QStringLiteral("ART2"), QStringLiteral("QACQUISTATA")), QStringLiteral("0"));
}

TEST_F(MovMagFormTest, WhileAClosingHoldsTheWarehouseNoWriteGoesThroughAndWhatWasTypedStays)
{
    warf::TMovMagForm* f = apri();
    nuovo(f, QStringLiteral("CAR"), QStringLiteral("C1"), QStringLiteral("ART"), QStringLiteral("20"));
    // Another user's closing of warehouse 1.
    plat::Database altro;
    altro.databaseName = in.inst.companyArchive();
    altro.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    altro.connect();
    // The hold is taken on a second connection, as another user's would be. The pointer lets the
    // test drop it with reset() and take it again later, to try the same commands with and without
    // a closing.
    auto chiusura = std::make_unique<warf::TPresaChiusura>(altro, 1);
    const QString rifiuto = warf::TestoChiusuraInCorso();
    // Count and total quantity in one string: "1|20" is one movement of 20 pieces, so both an
    // extra row and a changed quantity would show.
    const QString conta = QStringLiteral("SELECT COUNT(*) || '|' || CAST(SUM(QUANTITA) AS INTEGER) FROM MOVMAG");

    // A new movement: refused, the dialog comes back as it was typed.
    QString ripresentato;
    {
        prova::Risposte r;
        r.con(intestazione(QStringLiteral("CAR"), QStringLiteral("C2"), QStringLiteral("OP2"))).con([&](plat::Form& form) {
            auto& d = dynamic_cast<warf::TInsMovimentoForm&>(form);
            ripresentato = d.CodiceCausale() + QLatin1Char('|') + d.EditNomeOperazione->text() + QLatin1Char('|') +
                           d.EditCodicePersona->text();
            // Cancelling the dialog that came back ends the attempt; accepting it would try the
            // insertion again under the same closing.
            form.setModalResult(plat::mrCancel);
        });
        f->NuovaOperazioneClick();
    }
    EXPECT_TRUE(msgs.contains(rifiuto));
    EXPECT_EQ(ripresentato, QStringLiteral("CAR|OP2|C2"));
    EXPECT_EQ(f->Modo, 0);

    // A store: refused, the page keeps the typed quantity and the row its own.
    f->EditClick();
    ASSERT_EQ(f->Modo, 2);
    f->FrameMovMagEdit2_1->EditQuantita->setText(QStringLiteral("30"));
    // The refusal of the new movement is already recorded. Without clearing it, the exact
    // comparison below could not show that the store gave one message and no other.
    msgs.clear();
    f->MemorizzaClick();
    EXPECT_EQ(msgs.texts(), QStringList{rifiuto});
    EXPECT_EQ(f->Modo, 2);
    EXPECT_EQ(f->FrameMovMagEdit2_1->EditQuantita->text(), QStringLiteral("30"));
    EXPECT_EQ(in.sql(conta), QStringLiteral("1|20"));

    // The closing over, the same store goes through.
    chiusura.reset();
    // Nothing is typed again: the 30 stored now is the one the refused store left in the field.
    f->MemorizzaClick();
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(in.sql(conta), QStringLiteral("1|30"));
    EXPECT_EQ(progressivo(QStringLiteral("ART"), QStringLiteral("QUANTITAPRESENTE")), QStringLiteral("30"));

    // A delete: refused before it is even asked.
    chiusura = std::make_unique<warf::TPresaChiusura>(altro, 1);
    msgs.clear();
    f->EliminaClick();
    // No answer is queued for this click, and the list must hold the refusal alone, so a
    // confirmation question shown before the check would fail here.
    EXPECT_EQ(msgs.texts(), QStringList{rifiuto});
    EXPECT_EQ(in.sql(conta), QStringLiteral("1|30"));
    chiusura.reset();
    msgs.answer(plat::mrYes);
    f->EliminaClick();
    EXPECT_EQ(in.sql(QStringLiteral("SELECT COUNT(*) FROM MOVMAG")), QStringLiteral("0"));
    // The delete's hold ends with the command: a closing may start.
    processaEventi();
    // The temporary takes the closing's hold and gives it back at the end of the statement. It
    // would throw if the delete still held the warehouse, which it does until the event loop has
    // run.
    EXPECT_NO_THROW(warf::TPresaChiusura(altro, 1));
}

// Another user closes the warehouse while the window is open: the window's
// next stores go into the opening that closing made, and every progressive
// row of the warehouse is what a full recalculation of its opening gives.
TEST_F(MovMagFormTest, AWindowOpenedBeforeAClosingWritesIntoTheNewOpening)
{
    warf::TMovMagForm* f = apri();
    // Fixes the starting point: the window knows opening 0, so the 1 expected later can only come
    // from a fresh reading.
    ASSERT_EQ(f->DM()->IDAperturaCorrente, QStringLiteral("0"));
    {
        plat::Database altro;
        altro.databaseName = in.inst.companyArchive();
        altro.params = QStringList{QStringLiteral("user_name=SYSDBA")};
        altro.connect();
        // Declared before the transaction, so it is destroyed after it: the new opening is
        // committed while the warehouse is still held. The enclosing block must end before the
        // next movement, which would otherwise be refused.
        warf::TPresaChiusura chiusura(altro, 1);
        plat::Transaction tr(&altro);
        tr.start();
        plat::Statement st(&altro, &tr);
        st.setSql(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 1, '2026-03-01')"));
        st.execQuery();
        st.close();
        tr.commit();
    }
    nuovo(f, QStringLiteral("CAR"), QStringLiteral("C1"), QStringLiteral("ART"), QStringLiteral("20"));
    EXPECT_EQ(f->DM()->IDAperturaCorrente, QStringLiteral("1"));
    f->EditClick();
    ASSERT_EQ(f->Modo, 2);
    f->FrameMovMagEdit2_1->EditQuantita->setText(QStringLiteral("30"));
    f->MemorizzaClick();
    ASSERT_EQ(f->Modo, 0);
    // LIST joins all the article's rows, so a row left in the old opening would appear beside
    // "1:30" and fail the comparison.
    EXPECT_EQ(in.sql(QStringLiteral("SELECT LIST(IDAPERTURA || ':' || CAST(QUANTITAPRESENTE AS INTEGER)) FROM PROGMAG "
                                    "WHERE CODICE = 'ART'")),
              QStringLiteral("1:30"));
    // Each row against the engine's recalculation of its opening.
    warf::TTabXForm* ctx = f->Contesto();
    auto motore = warf::TRicalcoloProgMag::CreateConTransazionePropria(nullptr, ctx);
    plat::Statement righe(&ctx->IBDatabase1, motore->Transazione());
    righe.setSql(QStringLiteral("SELECT IDAPERTURA, CODICE, COALESCE(ESTENSIONE, ''), QUANTITAPRESENTE FROM PROGMAG "
                                "WHERE MAGAZZINO = 1"));
    for (righe.execQuery(); !righe.eof(); righe.next()) {
        // The opening is set again for each row, since rows may belong to different ones, and it
        // comes before loading the article and calculating. The loop would pass on an empty table,
        // but the check above has already proved that a row exists.
        motore->ImpostaApertura(1, righe.field(0).asInteger(), QDateTime(QDate::currentDate(), QTime(0, 0)));
        motore->CaricaArticolo(righe.field(1).asString(), righe.field(2).asString());
        motore->Calcola();
        EXPECT_DOUBLE_EQ(motore->Valori().QUANTITAPRESENTE, righe.field(3).asFloat()) << righe.field(1).asString().toStdString();
    }
}

TEST_F(MovMagFormTest, ListPageShowsTheArticlesStockAndTheEditPageOpensTheArticle)
{
    // The two articles share the code ART and differ only in the extension, NULL against X, so a
    // look-up by code alone could pick the wrong one.
    in.exec(QStringLiteral("CREATE TABLE ANAMAG (CODICE VARCHAR(30), ESTENSIONE VARCHAR(3), DESCRIZIONE1 VARCHAR(60), "
                           "PREZZOACQUISTONETTO DECIMAL(15,3))"));
    in.exec(QStringLiteral("INSERT INTO ANAMAG VALUES ('ART', NULL, 'Vite', 2.5)"));
    in.exec(QStringLiteral("INSERT INTO ANAMAG VALUES ('ART', 'X', 'Vite X', 3)"));
    warf::TMovMagForm* f = apri();
    nuovo(f, QStringLiteral("CAR"), QStringLiteral("C1"), QStringLiteral("ART"), QStringLiteral("20"));
    warf::TFrameMovMagEdit1* l = f->FrameMovMagEdit1_1;
    // Decodes at once instead of waiting for the 400 ms timer that follows a change of row.
    l->DecodificaOra();
    // The article without extension: its own stock row, not the one of X.
    EXPECT_EQ(l->EditDescrizioneArticolo->text(), QStringLiteral("Vite"));
    EXPECT_EQ(l->Giacenze.at(QStringLiteral("QUANTITAPRESENTE"))->text(), QStringLiteral("20"));
    EXPECT_EQ(l->Giacenze.at(QStringLiteral("QACQUISTATA"))->text(), QStringLiteral("20"));
    EXPECT_EQ(l->Giacenze.at(QStringLiteral("QVENDUTA"))->text(), QStringLiteral("0"));
    EXPECT_EQ(l->Giacenze.at(QStringLiteral("PREZZOACQUISTONETTO"))->text(), QStringLiteral("2,5"));

    QStringList aperti;
    warf::RegistraApertura(warf::Finestre::RicercaArticolo, [&](warf::TRichiestaApertura& r) {
        aperti << r.Modo + QLatin1Char('|') + r.Codice + QLatin1Char('|') + r.Estensione;
    });
    f->EditClick();
    ASSERT_EQ(f->Modo, 2);
    warf::TFrameMovMagEdit2* e = f->FrameMovMagEdit2_1;
    // With no code typed the click must stop at the message. The opener adds an entry at each
    // call, so the single entry expected below also proves it was not called here.
    e->EditCodiceArticolo->clear();
    e->ButtonEditaArticolo->click();
    EXPECT_TRUE(msgs.contains(QStringLiteral("Nessun articolo specificato")));
    e->EditCodiceArticolo->setText(QStringLiteral("ART"));
    e->EditEstensione->setText(QStringLiteral("X"));
    e->ButtonEditaArticolo->click();
    warf::RegistraApertura(warf::Finestre::RicercaArticolo, {});
    EXPECT_EQ(aperti, QStringList{QStringLiteral("SettaPerEditazione|ART|X")});
    // The description follows the article typed on the page, though the row in the archive still
    // holds ART without extension.
    EXPECT_EQ(e->EditDescrizioneArticolo->text(), QStringLiteral("Vite X"));
    f->AnnullaClick();
}

TEST_F(MovMagFormTest, CausalWithoutKindWantsACodeAndStoresItNowhere)
{
    CausaleSenzaTipo(apri(), QStringLiteral("NEU"));
}

TEST_F(MovMagFormTest, CancelledOrFailedInsertionLeavesNoRow)
{
    InserimentoAnnullatoOFallito(apri(), QStringLiteral("CAR"));
}

TEST_F(MovMagFormTest, SecondUserMeetsTheEditLockAtOnce)
{
    warf::TMovMagForm* primo = apri();
    nuovo(primo, QStringLiteral("SCA"), QStringLiteral("F1"), QStringLiteral("ART"), QStringLiteral("5"));
    EXPECT_EQ(in.sql(QStringLiteral("SELECT CODICEFORNITORE FROM MOVMAG")), QStringLiteral("F1"));
    warf::TMovMagForm* secondo = apri();
    primo->EditClick();
    ASSERT_EQ(primo->Modo, 2);
    // Drops the messages of the first window's work, so the one found below comes from the second
    // user's attempt.
    msgs.clear();
    secondo->EditClick();
    EXPECT_TRUE(msgs.contains(QStringLiteral("Attenzione: il record corrente è in uso da un'altro utente")));
    EXPECT_EQ(secondo->Modo, 0);
    // Cancelling gives up the lock as well as the changes, which is why the second window's next
    // attempt succeeds.
    primo->AnnullaClick();
    secondo->EditClick();
    EXPECT_EQ(secondo->Modo, 2);
    secondo->AnnullaClick();
}

TEST_F(MovMagFormTest, RowsArePaintedByTheCausalsDirection)
{
    in.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE) VALUES (1, 1, 'CAR')"));
    in.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE) VALUES (2, 1, 'SCA')"));
    in.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE) VALUES (3, 1, 'NEU')"));
    in.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE) VALUES (4, 2, 'CAR')"));
    in.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO) VALUES (5, 1)"));
    warf::TMovMagForm* f = apri();
    auto* m = f->GridMovMag()->model();
    // Five rows are inserted and three listed: row 4 is in warehouse 2 and row 5 has no causal.
    // The check is an ASSERT because the lines below index rows 0 to 2.
    ASSERT_EQ(m->rowCount(), 3) << msgs.texts().join(QLatin1Char('\n')).toStdString();   // other warehouses and rows without causal are not listed
    EXPECT_EQ(f->ColoreCella(m->index(0, 0)), QColor(128, 255, 255));
    // Column 3 instead of 0 shows that the colour belongs to the whole row. The multiplier decides
    // it: 1 and -1 have a colour each, while 0 gives an invalid one, meaning no paint.
    EXPECT_EQ(f->ColoreCella(m->index(1, 3)), QColor(255, 168, 168));
    EXPECT_FALSE(f->ColoreCella(m->index(2, 0)).isValid());
    prova::SalvaSchermata(f, QStringLiteral("TMovMagForm"));
}

TEST_F(MovMagFormTest, ProfilesAbove100EditOnlyWhenEndingIn9)
{
    // Up to 100 every profile tried may edit. Above that the last digit decides: 109 and 199 pass,
    // 101 and 150 do not.
    for (auto [profilo, modifica] : std::vector<std::pair<int, bool>>{{0, true}, {100, true}, {109, true},
                                                                      {199, true}, {101, false}, {150, false}})
        EXPECT_EQ(warf::ProfiloModificaMovimenti(profilo), modifica) << profilo;
    warf::TMovMagForm* f = apri();
    f->DisabilitaEditazione();
    for (QPushButton* b : {f->FrameMovMagEdit1_1->ButtonNuovo, f->FrameMovMagEdit1_1->ButtonNuovoMovim,
                           f->FrameMovMagEdit1_1->ButtonEdit, f->FrameMovMagEdit1_1->ButtonElimina})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // Calls the handler directly, past the disabled button, to show that the command itself
    // refuses too.
    f->NuovaOperazioneClick();
    EXPECT_EQ(f->Modo, 0);
}

TEST_F(MovMagFormTest, DialogChecksComposesTheNameAndFillsToday)
{
    warf::TDataModuleBase** slot = in.modulo();
    warf::TInsMovForm d(nullptr, slot);
    // The empty entry comes first and the codes follow in alphabetical order, not in the order of
    // insertion (CAR, SCA, NEU, TPL).
    EXPECT_EQ(d.CodiciCausali, (QStringList{QString(), "CAR", "NEU", "SCA", "TPL"}));
    d.SelezionaCausale(QString());
    d.ButtonOkClick();
    EXPECT_TRUE(msgs.contains(QStringLiteral("È necessario specificare una causale")));
    EXPECT_NE(d.modalResult(), plat::mrOk);

    d.SelezionaCausale(QStringLiteral("NEU"));
    d.ButtonDataClick();
    EXPECT_EQ(d.EditData->text(), plat::dateToStr(QDate::currentDate()));
    d.EditNomeOperazione->setText(QStringLiteral("OP"));
    // Empties the record so that the check below can prove this refusal is silent, unlike those
    // for a missing causal or a missing supplier.
    msgs.clear();
    d.ButtonOkClick();   // no kind, no code: refused without a word
    EXPECT_TRUE(msgs.shown().empty());
    EXPECT_NE(d.modalResult(), plat::mrOk);

    d.SelezionaCausale(QStringLiteral("SCA"));
    EXPECT_EQ(d.ButtonPersona->text(), QStringLiteral("Codice &Fornitore"));
    d.ButtonOkClick();
    EXPECT_TRUE(msgs.contains(QStringLiteral("È necessario specificare un fornitore")));

    d.SelezionaCausale(QStringLiteral("TPL"));
    EXPECT_EQ(d.TipoPersona, QStringLiteral("C"));
    d.EditRifNumDoc->setText(QStringLiteral("42"));
    d.EditRifDataDoc->setText(QStringLiteral("05/03/2026"));
    // This text is there to be lost: composing the name replaces what was typed with the causal's
    // template, filled from the two document fields.
    d.EditNomeOperazione->setText(QStringLiteral("typed"));
    d.ButtonNomeOperazioneClick();
    EXPECT_EQ(d.EditNomeOperazione->text(), QStringLiteral("42-05/03/2026/42-05/03/2026"));
    d.SelezionaCausale(QString());
    d.ButtonNomeOperazioneClick();
    // Without a causal there is no template, so composing leaves the name empty instead of keeping
    // the previous one.
    EXPECT_EQ(d.EditNomeOperazione->text(), QString());
    prova::SalvaSchermata(&d, QStringLiteral("TInsMovForm"));
}

} // namespace

namespace {

// The object name of the focus after one Tab from `da`.
QString dopoTab(QWidget* da)
{
    da->setFocus(Qt::TabFocusReason);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent delivers the key before returning, so the focus can be read on the next line. No
    // window system is needed, which suits an offscreen run.
    QCoreApplication::sendEvent(da, &tab);
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

} // namespace

TEST_F(MovMagFormTest, TabFollowsTheFieldsAsAClerkTypesThem)
{
    warf::TMovMagForm* f = apri();
    nuovo(f, QStringLiteral("CAR"), QStringLiteral("C1"), QStringLiteral("ART"), QStringLiteral("5"));
    f->activateWindow();
    // Qt reports a focus widget only inside the active window; without this dopoTab would return
    // an empty name at every step.
    QApplication::setActiveWindow(f);
    f->EditClick();
    ASSERT_EQ(f->Modo, 2);
    warf::TFrameMovMagEdit2* e = f->FrameMovMagEdit2_1;
    // Read-only decodes and the look-up captions are passed by.
    const std::vector<std::pair<QWidget*, QString>> passi = {
        {e->EditData, QStringLiteral("EditNomeOperazione")},
        {e->EditNomeOperazione, QStringLiteral("EditCodicePersona")},
        {e->EditCodicePersona, QStringLiteral("EditCodiceArticolo")},
        {e->EditCodiceArticolo, QStringLiteral("EditEstensione")},
        {e->EditEstensione, QStringLiteral("EditQUANTITA")},
        {e->EditQuantita, QStringLiteral("EditPREZZO")},
        {e->EditPrezzo, QStringLiteral("EditCODICEVALUTA")},
    };
    // Each step sets the focus on its own starting field, so one wrong jump fails alone and does
    // not shift the steps after it.
    for (const auto& [da, atteso] : passi) EXPECT_EQ(dopoTab(da), atteso) << da->objectName().toStdString();
    f->AnnullaClick();
}

TEST_F(MovMagFormTest, ReopensAtTheUsersSizeNotTheOneTheSelectionBarGrewItTo)
{
    warf::TMovMagForm* f = apri();
    // The user makes the window as small as it goes, then a selection shows
    // its bar: the window has to grow to hold it.
    const QSize propria = f->minimumSize();
    f->resize(propria);
    processaEventi();
    f->SettaSelezioneAttiva(true);
    processaEventi();
    // Proves that the bar really forced the window to grow. If it had fitted, the size compared at
    // the end would be right even with nothing to restore.
    ASSERT_GT(f->height(), propria.height());
    f->SettaSelezioneAttiva(false);
    processaEventi();
    // The window is closed after the bar has gone but without resizing it back by hand, so the
    // size found on reopening is what the window itself kept.
    ASSERT_TRUE(f->close());
    processaEventi();

    warf::TMovMagForm* g = apri();
    EXPECT_EQ(g->size(), propria);
}
