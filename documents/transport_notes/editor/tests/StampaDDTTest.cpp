// Print, preview, second print and labels of the note list: the movement
// the line asks for before printing, the split rows it requires, the
// cartons, the row groups, the copies of a print and the windows asked of
// the print and label subsystems (recording stand-ins here).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <stdexcept>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/trasporto/DatiTras.h"
#include "documents/transport_notes/editor/StampaDDT.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

// Tests build notes in the database, open the list on one of them with su() and then compare
// chiamate(), the movement calls made so far, with aperture, the window requests made so far. Both
// lists grow during a test, so an expected value covers everything since the last reset.
class StampaDDTTest : public testing_support::FinestraNoteProva {
protected:
    // The registered openers capture this and often locals of the test by reference. They are
    // replaced by empty ones before the base class tears down, so that a later request cannot run
    // a lambda whose fixture is gone.
    void TearDown() override
    {
        RegistraApertura(Finestre::StampaDDT, {});
        RegistraApertura(Finestre::EtichetteDocumento, {});
        FinestraNoteProva::TearDown();
    }
    // Recording stand-ins of both windows: "window|mode|note|copies|incoming"
    // for each request; `dentro` runs inside the print window's call.
    void registra(std::function<void(TRichiestaApertura&)> dentro = {})
    {
        // nome and dentro are captured by copy because the opener is called long after this loop
        // has ended. Whatever dentro itself captures by reference must live until the opener is
        // replaced.
        for (const QString& nome : {Finestre::StampaDDT, Finestre::EtichetteDocumento})
            RegistraApertura(nome, [this, nome, dentro](TRichiestaApertura& r) {
                // A value that the request does not carry reads as empty text or as 0, so a
                // preview of note 7 is recorded as StampaDDT|Visualizza|7||0. The entry is added
                // before dentro runs and is kept even if dentro throws.
                aperture << QStringList{nome, r.Modo, r.Codice, r.Valori[QStringLiteral("NCopie")].toString(),
                                        r.Valori[QStringLiteral("Carico")].toBool() ? QStringLiteral("1") : QStringLiteral("0")}
                                .join(QLatin1Char('|'));
                if (dentro) dentro(r);
            });
    }
    // Builds the entry registra() is expected to record for an outgoing note. With copie at 0 the
    // fourth field stays empty: stampa("Stampa", 7, 4) gives StampaDDT|Stampa|7|4|0,
    // stampa("Visualizza", 7) gives StampaDDT|Visualizza|7||0.
    QString stampa(const char* modo, qint64 id, int copie = 0) const
    {
        return QStringLiteral("StampaDDT|%1|%2|%3|0").arg(QString::fromLatin1(modo)).arg(id).arg(copie ? QString::number(copie) : QString());
    }
    // A note of the outgoing line with one article row.
    qint64 notaConRiga()
    {
        // The false here and in riga() selects the outgoing side, and both calls must agree. The
        // row has quantity 2 and price 10, and it is neither split nor grouped.
        const qint64 id = nota(false);
        riga(false, id, 1, "ART1", "Articolo", 2, 10);
        return id;
    }
    // The print confirmation answered with `copie` (0: No); the copies it
    // proposed.
    int conferma(TDDTForm& f, int copie)
    {
        // Stays at -1 if the confirmation never opens, which no caller expects as a proposal.
        int proposte = -1;
        // The driver must exist before the click below, because the click returns only when the
        // modal window has been closed.
        plat::ModalDriver d([&](plat::Form& w) {
            auto* c = dynamic_cast<TConfStForm*>(&w);
            // The assertion leaves the lambda only, not the test. It also catches another dialog
            // turning up in place of the confirmation, such as the transport data.
            ASSERT_NE(c, nullptr) << w.caption().toStdString();
            // Read before setValue() below, since afterwards the field holds the answer instead of
            // the proposal.
            proposte = c->SpinNCopie->value();
            if (copie == 0) {
                c->ButtonNo->click();
                return;
            }
            c->SpinNCopie->setValue(copie);
            c->ButtonSi->click();
        });
        f.FrameDDTEdit1_1->ButtonStampa->click();
        return proposte;
    }
    // Requests in the order they were made. Nothing empties it during a test except the test
    // itself.
    QStringList aperture;
};

TEST_F(StampaDDTTest, AnUnmovedNoteOfALineThatMovesOnPrintIsMovedFirstAMovedOneIsNot)
{
    elaborazione();
    // Both flags are on, so that in the second half neither print nor preview can skip the
    // movement merely because the line does not ask for it.
    sql("UPDATE LINEE SET MOVSUSTAMPA = '1', MOVSUVISUALIZZA = '1' WHERE NOME = 'DDT1'");
    const qint64 id = notaConRiga();
    TDDTForm& f = su(id);
    const QString scarico = QStringLiteral("AnteScaricaArticoliDDTC|%1|%2|0").arg(u()).arg(id);

    // With no print window the movement and the copies still come first.
    EXPECT_EQ(conferma(f, 1), 1);
    // The call is recorded although no print window is registered: the missing window is noticed
    // after the movement and after the copies were confirmed.
    EXPECT_EQ(chiamate(), QStringList{scarico});
    EXPECT_EQ(messaggi.texts(), QStringList{TestoFinestraNonDisponibile()});

    // Moved: printed and previewed without a new movement.
    registra();
    // The moved state is written straight to the database, so the list has to be refreshed on the
    // same note before the commands are tried again.
    sql(QStringLiteral("UPDATE DDT SET SCARICATO = 1 WHERE ID = %1").arg(id));
    ASSERT_TRUE(f.AggiornaLista(QString::number(id)));
    messaggi.clear();
    conferma(f, 1);
    f.FrameDDTEdit1_1->ButtonVisualizza->click();
    // The record of calls was not emptied, so the single entry is still the one from the first
    // print, and the two later commands added none.
    EXPECT_EQ(chiamate(), QStringList{scarico});
    EXPECT_EQ(aperture, (QStringList{stampa("Stampa", id, 1), stampa("Visualizza", id)}));
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(StampaDDTTest, AMovementThatFailsOrIsNotForThisCommandDecidesThePrint)
{
    elaborazione();
    sql("UPDATE LINEE SET MOVSUVISUALIZZA = '1' WHERE NOME = 'DDT1'");
    const qint64 id = notaConRiga();
    TDDTForm& f = su(id);
    registra();

    // The preview's movement fails: the note is not shown as if moved.
    guasto("AnteScaricaArticoliDDTC", "magazzino chiuso");
    f.FrameDDTEdit1_1->ButtonVisualizza->click();
    // The failing call is counted too, which shows that the movement was attempted and that its
    // error, not a skipped step, stopped the preview.
    EXPECT_EQ(chiamate().size(), 1);
    EXPECT_TRUE(aperture.isEmpty()) << aperture.join(" ").toStdString();
    // The message is a fixed sentence, two carriage returns and then the text of the failure
    // itself.
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Errore nell'accesso alla DLL esterna per lo scarico di magazzino\r\rmagazzino chiuso")))
        << messaggi.texts().join(" | ").toStdString();

    // The line moves on preview only: the print does not move the note.
    libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    messaggi.clear();
    conferma(f, 1);
    // Empty because the library's record was reset just above; otherwise the failed call of the
    // preview would still be in it.
    EXPECT_TRUE(chiamate().isEmpty()) << chiamate().join(" ").toStdString();
    EXPECT_EQ(aperture, QStringList{stampa("Stampa", id, 1)});
}

TEST_F(StampaDDTTest, LocatedRowsMustBeSplitBeforeTheNoteMovesOnPrint)
{
    elaborazione();
    impostazione("GestioneUbicazioni", "1");
    sql("UPDATE LINEE SET MOVSUSTAMPA = '1' WHERE NOME = 'DDT1'");
    // Without a report name the second print button is disabled, and click() on a disabled button
    // does nothing, so the refusal could not be seen.
    impostazione("ReportStampa2DDT", "DDT2");
    const qint64 id = notaConRiga();
    riga(false, id, 2, "", "Riga descrittiva", 0, 0);
    TDDTForm& f = su(id);
    registra();
    const QString testo = QStringLiteral("Si deve eseguire il duplica/splitta delle righe prima di poter scaricare il documento");

    // The refusal has to come before the copies are asked, so a dialog of whatever kind is a
    // failure here.
    plat::ModalDriver nessuna([](plat::Form&) { ADD_FAILURE() << "no dialog expected"; });
    f.FrameDDTEdit1_1->ButtonStampa->click();
    f.FrameDDTEdit1_1->ButtonStampa2->click();
    // One text for each button: the second print falls under the same movement flag as the first.
    EXPECT_EQ(messaggi.texts(), (QStringList{testo, testo}));
    EXPECT_TRUE(chiamate().isEmpty()) << chiamate().join(" ").toStdString();
    EXPECT_TRUE(aperture.isEmpty()) << aperture.join(" ").toStdString();
    // The preview does not move on this line: nothing to split for it.
    f.FrameDDTEdit1_1->ButtonVisualizza->click();
    EXPECT_EQ(aperture, QStringList{stampa("Visualizza", id)});
}

TEST_F(StampaDDTTest, SplitRowsLetTheNoteMoveAndPrint)
{
    elaborazione();
    impostazione("GestioneUbicazioni", "1");
    sql("UPDATE LINEE SET MOVSUSTAMPA = '1' WHERE NOME = 'DDT1'");
    const qint64 id = notaConRiga();
    // NUMERATA = 1 is what marks the rows as split. It is the one difference from the refused
    // case, where the same located line stops at the message.
    sql(QStringLiteral("UPDATE RIGHEDDT SET NUMERATA = 1 WHERE CODICEDOCUMENTO = %1").arg(id));
    TDDTForm& f = su(id);
    registra();
    conferma(f, 1);
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AnteScaricaArticoliDDTC|%1|%2|0").arg(u()).arg(id)});
    EXPECT_EQ(aperture, QStringList{stampa("Stampa", id, 1)});
}

TEST_F(StampaDDTTest, ANoteWithoutCartonsOpensTheTransportDataAndPrintsOnlyOnceItHasThem)
{
    // Turns on the check of the cartons; the tests that leave it off print notes without cartons
    // undisturbed.
    impostazione("ControlloColliStDDT", "1");
    const qint64 id = notaConRiga();
    TDDTForm& f = su(id);
    registra();
    QStringList forme;
    // Starts as false, so the later check also fails if the transport data window never opened.
    bool okStampaNascosto = false;
    // Left without cartons: nothing printed, no copies asked.
    {
        plat::ModalDriver d([&](plat::Form& w) {
            forme << w.objectName();
            if (auto* t = dynamic_cast<TDatiTrasForm*>(&w)) {
                // Opened from the print command, the window hides its own button for saving and
                // printing. isHidden() reads that explicit state and does not depend on the
                // parents being shown.
                okStampaNascosto = t->ButtonOkStampa->isHidden();
                t->ButtonCancel->click();
            }
        });
        f.FrameDDTEdit1_1->ButtonStampa->click();
    }
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: bisogna prima impostare il numero di colli")});
    EXPECT_TRUE(okStampaNascosto);
    // One window means that the command stopped after the transport data and did not reach the
    // confirmation of the copies.
    EXPECT_EQ(forme.size(), 1) << forme.join(" ").toStdString();
    EXPECT_TRUE(aperture.isEmpty()) << aperture.join(" ").toStdString();

    // Three cartons given: the print goes on.
    messaggi.clear();
    forme.clear();
    {
        // One driver answers both windows of the same click: first the transport data, where 3 is
        // typed and accepted, then the confirmation, accepted as proposed.
        plat::ModalDriver d([&](plat::Form& w) {
            forme << w.objectName();
            if (auto* t = dynamic_cast<TDatiTrasForm*>(&w)) {
                t->EditColli->setText(QStringLiteral("3"));
                t->ButtonOk->click();
            } else if (auto* c = dynamic_cast<TConfStForm*>(&w)) {
                c->ButtonSi->click();
            }
        });
        f.FrameDDTEdit1_1->ButtonStampa->click();
    }
    EXPECT_EQ(forme.size(), 2) << forme.join(" ").toStdString();
    // The cartons are saved on the note itself, which is why the next print finds them and goes
    // straight to the confirmation.
    EXPECT_EQ(val(QStringLiteral("SELECT COLLI FROM DDT WHERE ID = %1").arg(id)), "3");
    EXPECT_EQ(aperture, QStringList{stampa("Stampa", id, 1)});
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));

    // With cartons the transport data is not asked again.
    aperture.clear();
    messaggi.clear();
    // conferma() accepts the confirmation window only, so a second request for the transport data
    // would fail inside it.
    conferma(f, 1);
    EXPECT_EQ(aperture, QStringList{stampa("Stampa", id, 1)});
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(StampaDDTTest, TheTransportDataLeftWithOkStampaPrintsTheNote)
{
    const qint64 id = notaConRiga();
    TDDTForm& f = su(id);
    registra();
    QStringList forme;
    // The second window opens after the first has been left, so the driver must stay in scope for
    // both and tell them apart by type.
    plat::ModalDriver d([&](plat::Form& w) {
        forme << w.objectName();
        if (auto* t = dynamic_cast<TDatiTrasForm*>(&w)) t->ButtonOkStampa->click();
        else if (auto* c = dynamic_cast<TConfStForm*>(&w)) c->ButtonSi->click();
    });
    f.FrameDDTEdit1_1->ButtonTrasporto->click();
    EXPECT_EQ(forme.size(), 2) << forme.join(" ").toStdString();
    // The confirmation was accepted untouched, and with no setting for the copies it proposes 1.
    EXPECT_EQ(aperture, QStringList{stampa("Stampa", id, 1)});
}

TEST_F(StampaDDTTest, TheCopiesChosenHoldForOnePrintAndTheCarrierChoosesTheSetting)
{
    // Different numbers for the two settings show which one was read: 3 for a note without
    // carrier, 2 for a note with one.
    impostazione("NCopieDDT", "3");
    impostazione("NCopieDDTV", "2");
    const qint64 conVettore = notaConRiga();
    sql(QStringLiteral("UPDATE DDT SET VETTORE = 'V1' WHERE ID = %1").arg(conVettore));
    const qint64 senzaVettore = notaConRiga();
    TDDTForm& f = su(conVettore);
    TTabXForm* ctx = f.Contesto();
    // Filled from inside the print window's call, the only moment when the chosen number can be
    // seen in the setting. For the first print it reads 4, while before and after the setting is
    // 2.
    QString durante;
    registra([&](TRichiestaApertura&) { durante = ctx->GetV(QStringLiteral("NCopieDDTV")); });

    EXPECT_EQ(conferma(f, 4), 2);
    EXPECT_EQ(aperture, QStringList{stampa("Stampa", conVettore, 4)});
    EXPECT_EQ(durante, QStringLiteral("4"));
    EXPECT_EQ(ctx->GetV(QStringLiteral("NCopieDDTV")), QStringLiteral("2"));
    // The proposal is 2 again and not the 4 just used. Answering No also leaves aperture at its
    // single entry.
    EXPECT_EQ(conferma(f, 0), 2);
    EXPECT_EQ(aperture.size(), 1) << "No prints nothing";

    ASSERT_TRUE(f.Posiziona(senzaVettore));
    EXPECT_EQ(conferma(f, 1), 3);
    // Only the last entry is compared because the print of the note with carrier is still in the
    // list.
    EXPECT_EQ(aperture.last(), stampa("Stampa", senzaVettore, 1));

    // A print window that fails: its text shown, the setting back all the same.
    RegistraApertura(Finestre::StampaDDT, [](TRichiestaApertura&) { throw std::runtime_error("stampante spenta"); });
    ASSERT_TRUE(f.Posiziona(conVettore));
    messaggi.clear();
    conferma(f, 5);
    // The 5 copies were written for this print, and the exception must not leave them behind, or
    // the next note with a carrier would propose 5.
    EXPECT_EQ(ctx->GetV(QStringLiteral("NCopieDDTV")), QStringLiteral("2"));
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().first().contains(QStringLiteral("stampante spenta"))) << messaggi.texts().first().toStdString();
    EXPECT_EQ(conferma(f, 0), 2);
}

TEST_F(StampaDDTTest, TheSecondPrintNeedsItsReport)
{
    const qint64 id = notaConRiga();
    TDDTForm& f = su(id);
    registra();
    // The button is off without a report; the command refuses all the same.
    EXPECT_FALSE(f.FrameDDTEdit1_1->ButtonStampa2->isEnabled());
    // The handler is called directly because a click on the disabled button would not reach it.
    f.FrameDDTEdit1_1ButtonStampa2Click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun report indicato per la stampa 2")});
    EXPECT_TRUE(aperture.isEmpty()) << aperture.join(" ").toStdString();

    impostazione("ReportStampa2DDT", "DDTSECONDO");
    messaggi.clear();
    QString report;
    // Registering again replaces the earlier openers, and this one also notes the report name that
    // the request carries.
    registra([&](TRichiestaApertura& r) { report = r.Valori[QStringLiteral("Report")].toString(); });
    // The list is asked for again after the setting is written, and the second print is pressed on
    // the form returned here.
    TDDTForm& g = su(id);
    g.FrameDDTEdit1_1->ButtonStampa2->click();
    // The second print carries its report name but no number of copies, hence the empty fourth
    // field.
    EXPECT_EQ(aperture, QStringList{stampa("Stampa2", id)});
    EXPECT_EQ(report, QStringLiteral("DDTSECONDO"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(StampaDDTTest, BrokenRowGroupsStopPrintPreviewAndSecondPrint)
{
    impostazione("ReportStampa2DDT", "DDTSECONDO");
    const qint64 id = notaConRiga();
    // A group head may be empty or 1; the 2 written here breaks that rule on the note's only row.
    sql(QStringLiteral("UPDATE RIGHEDDT SET GRUPPO = 1, CAPOGRUPPO = 2 WHERE CODICEDOCUMENTO = %1").arg(id));
    TDDTForm& f = su(id);
    registra();
    plat::ModalDriver nessuna([](plat::Form& w) { ADD_FAILURE() << "unexpected dialog " << w.caption().toStdString(); });
    for (QPushButton* b : {f.FrameDDTEdit1_1->ButtonVisualizza, f.FrameDDTEdit1_1->ButtonStampa, f.FrameDDTEdit1_1->ButtonStampa2}) {
        // Cleared for each button, so that every command has to give the message by itself.
        messaggi.clear();
        b->click();
        EXPECT_EQ(messaggi.texts(),
                  QStringList{QStringLiteral("Attenzione: la colonna Capogruppo, se valorizzata, ammette solo il valore \"1\"")})
            << b->objectName().toStdString();
    }
    EXPECT_TRUE(aperture.isEmpty()) << aperture.join(" ").toStdString();
}

TEST_F(StampaDDTTest, AnEmptyListRefusesEveryPrintCommand)
{
    // Keeps the second print button enabled, so that its click reaches the check for an empty list
    // and not a disabled button.
    impostazione("ReportStampa2DDT", "DDTSECONDO");
    TDDTForm& f = finestra();
    // If the list held a note the refusals below would prove nothing, so the test stops here.
    ASSERT_TRUE(f.ListaVuota());
    registra();
    plat::ModalDriver nessuna([](plat::Form& w) { ADD_FAILURE() << "unexpected dialog " << w.caption().toStdString(); });
    for (QPushButton* b : {f.FrameDDTEdit1_1->ButtonVisualizza, f.FrameDDTEdit1_1->ButtonStampa, f.FrameDDTEdit1_1->ButtonStampa2,
                           f.FrameDDTEdit1_1->ButtonStampaEticArt}) {
        messaggi.clear();
        b->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun record selezionato")}) << b->objectName().toStdString();
    }
    EXPECT_TRUE(aperture.isEmpty()) << aperture.join(" ").toStdString();
}

TEST_F(StampaDDTTest, LabelsOfTheRowsAndTheLeatherLabelsOfTheLinesThatAskForThem)
{
    const qint64 uscita = notaConRiga();
    const qint64 entrata = nota(true);
    riga(true, entrata, 1, "ART1", "Articolo", 2, 10);
    registra();

    TDDTForm& f = su(uscita);
    f.FrameDDTEdit1_1->ButtonStampaEticArt->click();
    TDDTForm& g = su(entrata, true);
    g.FrameDDTEdit1_1->ButtonStampaEticArt->click();
    // Labels carry neither a mode nor copies, so those fields are empty. The last field tells the
    // sides apart: 0 for the outgoing note and 1 for the incoming one.
    EXPECT_EQ(aperture, (QStringList{QStringLiteral("EtichetteDocumento||%1||0").arg(uscita),
                                     QStringLiteral("EtichetteDocumento||%1||1").arg(entrata)}));

    // The incoming line of that customer: its own window, not the labels.
    sql("UPDATE LINEE SET MODELLOPERSONALIZZAZIONI = 'ZEPPOLINAKS' WHERE NOME = 'DCAR1'");
    aperture.clear();
    // Closes the leather label window with Cancel and keeps its caption, since that window does
    // not go through the openers recorded in aperture.
    plat::ModalDriver d([](plat::Form& w) { w.setModalResult(plat::mrCancel); });
    g.FrameDDTEdit1_1->ButtonStampaEticArt->click();
    EXPECT_EQ(d.captions(), QStringList{QStringLiteral("Stampa etichette pelli")});
    EXPECT_TRUE(aperture.isEmpty()) << aperture.join(" ").toStdString();
    // The outgoing notes of a line so marked keep the document labels.
    sql("UPDATE LINEE SET MODELLOPERSONALIZZAZIONI = 'ZEPPOLINAKS' WHERE NOME = 'DDT1'");
    // Both lists stayed open while the lines were changed in the database, so the mark is looked
    // up when the button is pressed. On the outgoing side it changes nothing.
    f.FrameDDTEdit1_1->ButtonStampaEticArt->click();
    EXPECT_EQ(aperture, QStringList{QStringLiteral("EtichetteDocumento||%1||0").arg(uscita)});
    EXPECT_EQ(g.IdListaCorrente(), QString::number(entrata));
}

} // namespace
