// The match profiles: the new-row dialog's refusals and its document
// lines, the list's insert and delete, the read-only profile; and the
// matching window as the purchase-invoice editor opens it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ArchivioMatch.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "einvoicing/match/ProfiliMatchForm.h"
#include "einvoicing/match/RegistraMatch.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/siblings/SiblingLibrary.h"

using namespace warf;
using match_prova::ArchivioMatch;

namespace {

// Items come out in the order the box shows them, so each comparison below checks the sorting as
// well as the content. An empty box gives an empty list.
QStringList voci(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

} // namespace

class ProfiliMatch : public ArchivioMatch {};

TEST_F(ProfiliMatch, NuovaRigaRifiutiELineeProposte)
{
    // This stored row is what the last refusal runs into: profile 1 from FCAR1 to DCAR1 exists
    // before the dialog opens.
    profilo(1, QStringLiteral("FCAR1"), QStringLiteral("DCAR1"), QStringLiteral("ImportoDaRigaDoc"));
    TNProfiliMatchForm d(nullptr, &dm());
    EXPECT_EQ(d.caption(), QStringLiteral("Nuovo profilo match - Utente: mario - Ditta: ") + ctx()->Ditta);
    // The cases below choose lines by index, so these two lists also fix their meaning: invoice
    // index 1 is FCAR1, match index 0 is DCAR1 and match index 3 is ORDF1.
    EXPECT_EQ(voci(d.ComboLineaFatture), (QStringList{QStringLiteral("FA2"), QStringLiteral("FCAR1")}));
    EXPECT_EQ(voci(d.ComboLineaMatch),
              (QStringList{QStringLiteral("DCAR1"), QStringLiteral("FA2"), QStringLiteral("FCAR1"), QStringLiteral("ORDF1")}));
    EXPECT_EQ(d.ComboTipoImporto->currentIndex(), -1);
    // The box offers the customers' note lines, and the choice is made again.
    d.ComboLineaMatch->setCurrentIndex(0);
    // Index 0 was selected just before, so the -1 expected after the click shows that changing the
    // list drops a choice already made.
    d.CheckDDTCli->click();
    EXPECT_EQ(voci(d.ComboLineaMatch), (QStringList{QStringLiteral("DDT1"), QStringLiteral("DDT2"), QStringLiteral("DDT3")}));
    EXPECT_EQ(d.ComboLineaMatch->currentIndex(), -1);
    // The second click brings back the four-line list, which the match indexes 0 and 3 used from
    // here on depend on.
    d.CheckDDTCli->click();

    // Each case is valid up to the field it tests, which pins down the order of the checks: number
    // present, number numeric, invoice line, match line, duplicate. An index of -1 means nothing
    // is selected.
    struct Caso {
        const char* numero;
        int fatture, match;
        const char* tipo;
        const char* messaggio;
    } casi[] = {
        {"", 1, 0, "", "Specificare un n° profilo"},
        {"1a", 1, 0, "", "Specificare un n° profilo valido"},
        {"1", -1, 0, "", "Specificare una linea fatture"},
        {"1", 1, -1, "", "Specificare una linea doc. match"},
        // The same number and lines with another amount type.
        {"1", 1, 0, "ImportoDaLavSuNote", "Esiste già questo profilo"},
    };
    // One dialog serves all the cases, so a refusal has to leave it open to another attempt. Every
    // field is set again on each pass.
    for (const Caso& c : casi) {
        messaggi.clear();
        d.EditNProfilo->setText(QString::fromUtf8(c.numero));
        d.ComboLineaFatture->setCurrentIndex(c.fatture);
        d.ComboLineaMatch->setCurrentIndex(c.match);
        d.ComboTipoImporto->setCurrentText(QString::fromLatin1(c.tipo));
        d.ButtonOk->click();
        // Comparing the whole list also proves that a refusal stops at the first problem and shows
        // a single message.
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)}) << c.messaggio;
        EXPECT_FALSE(d.esito()) << c.messaggio;
    }
    // Another document line is a new row; the amount type is not required.
    messaggi.clear();
    d.ComboLineaMatch->setCurrentIndex(3);
    // The last refused case left ImportoDaLavSuNote selected, so the choice is cleared to test a
    // row without an amount type. Number 1 with FCAR1 and ORDF1 differs from the stored row only
    // in its match line.
    d.ComboTipoImporto->setCurrentIndex(-1);
    d.ButtonOk->click();
    EXPECT_TRUE(messaggi.texts().isEmpty());
    EXPECT_TRUE(d.esito());
    EXPECT_EQ(d.NumeroProfilo, 1);
    EXPECT_EQ(d.LineaFatture, QStringLiteral("FCAR1"));
    EXPECT_EQ(d.LineaDocPerMatch, QStringLiteral("ORDF1"));
    EXPECT_EQ(d.TipoImporto, QString());
}

TEST_F(ProfiliMatch, ListaInserisceEdEliminaRighe)
{
    const qint64 f = fattura();
    rigaFattura(true, f, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
    TProfiliMatchForm lista(nullptr, &dm());
    EXPECT_EQ(lista.caption(), QStringLiteral("Profili match - Utente: mario - Ditta: ") + ctx()->Ditta);
    // On an empty list the command stays clickable and answers with a message instead of asking
    // for a confirmation.
    lista.ButtonElimina->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun record selezionato")});

    // The driver has to exist before ButtonNuovo is clicked, because the dialog is filled in and
    // closed while that click is still running.
    plat::ModalDriver driver([](plat::Form& form) {
        auto* d = dynamic_cast<TNProfiliMatchForm*>(&form);
        // A failure here leaves only this callback; the checks after the click still run.
        ASSERT_TRUE(d);
        d->EditNProfilo->setText(QStringLiteral("2"));
        d->ComboLineaFatture->setCurrentText(QStringLiteral("FCAR1"));
        d->ComboLineaMatch->setCurrentText(QStringLiteral("DCAR1"));
        d->ComboTipoImporto->setCurrentText(QStringLiteral("ImportoDaLavSuNote"));
        d->CheckDDTCli->setChecked(false);
        d->ButtonOk->click();
    });
    lista.ButtonNuovo->click();
    EXPECT_EQ(driver.driven(), 1);
    // All five values are in the condition, so a count of 1 proves that each field reached its
    // column, the unticked box as 0.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM PROFILIMATCH WHERE NUMEROPROFILO = 2 AND LINEAFATTURE = 'FCAR1' AND "
                                 "LINEADOCPERMATCH = 'DCAR1' AND TIPOIMPORTO = 'ImportoDaLavSuNote' AND DDTCLI = 0")),
              QStringLiteral("1"));
    // The list shows the new row without being reopened. The assertion guards the next check,
    // which reads the current record.
    ASSERT_EQ(lista.QueryProfili.recordCount(), 1);
    EXPECT_EQ(lista.EditNProfilo->text(), QStringLiteral("2"));

    // The window elaborates the profile, then not once its last row is gone.
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("2"));
    EXPECT_EQ(w.Filtri.NumeroProfilo, 2);
    messaggi.clear();
    // The answer is queued first because the confirmation is asked inside the click.
    messaggi.answer(plat::mrYes);
    lista.ButtonElimina->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Confermare l'eliminazione del profilo?")});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM PROFILIMATCH")), QStringLiteral("0"));
    EXPECT_TRUE(lista.QueryProfili.isEmpty());
    messaggi.clear();
    // The same window is used again, so the refusal shows that the profile's rows are read at each
    // elaboration and not kept from the first one.
    elabora(w, QStringLiteral("2"));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non sono state trovate linee di match nel profilo 2 in relazione "
                                                           "alla linea del doc. corrente \"FCAR1\"")});
}

TEST_F(ProfiliMatch, ProfiloInSolaLetturaNonScrive)
{
    TDataModuleLert ristretto(contesto(utenteRistretto));
    TProfiliMatchForm lista(nullptr, &ristretto);
    EXPECT_FALSE(lista.ButtonNuovo->isEnabled());
    // The previous test clicks this button on an empty list and gets an answer, so here it is the
    // user's rights that disable it and not the lack of rows.
    EXPECT_FALSE(lista.ButtonElimina->isEnabled());
}

TEST_F(ProfiliMatch, ApertaDallEditorDelleFattureDAcquisto)
{
    // Connects the window's opener to the identifier that ApriFinestra is given below. The last
    // line of the test replaces it with an empty one.
    RegistraMatchFatture();
    const qint64 f = fattura();
    rigaFattura(true, f, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 10);
    QStringList aperte;
    // Each window that opens leaves its caption in the list and is closed at once, so the list
    // tells both which windows opened and how many.
    plat::ModalDriver driver([&](plat::Form& form) {
        aperte << form.caption();
        form.close();
    });
    // The request takes the address of this pointer, so the variable has to live as long as the
    // calls that use it.
    TDataModuleBase* modulo = &dm();
    auto apri = [&](const QString& codice) {
        TRichiestaApertura r;
        r.SlotContesto = dm().SlotContesto;
        r.SlotModulo = &modulo;
        r.Codice = codice;
        ApriFinestra(FinestreFatture::MatchFatture(), r);
    };
    apri(QString());
    // A code that matches no invoice is reported as a record deleted meanwhile, while an empty
    // code is reported as an empty table. Neither opens a window.
    apri(QStringLiteral("987654"));
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("La tabella è vuota"),
                                             QStringLiteral("Il record selezionato è già stato cancellato da un altro utente")}));
    EXPECT_TRUE(aperte.isEmpty());
    apri(QString::number(f));
    EXPECT_EQ(aperte, QStringList{QStringLiteral("Match fatture - Utente: mario - Ditta: ") + ctx()->Ditta});

    // The editor's "Match" button on its current invoice.
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFTCar"), QStringLiteral("FCAR1"));
    plat::setProgramFolder(inst.programFolder());
    aperte.clear();
    {
        // The inner block destroys the editor before the program folder is reset.
        TFattureForm editor(nullptr, contesto(utente), true);
        // The button works on the editor's current invoice, so the test stops here if the editor
        // cannot be placed on it.
        ASSERT_TRUE(editor.Posiziona(f));
        editor.FrameFattureEdit1_1->ButtonMatch->click();
    }
    plat::setProgramFolder(QString());
    EXPECT_EQ(aperte, QStringList{QStringLiteral("Match fatture - Utente: mario - Ditta: ") + ctx()->Ditta});
    RegistraApertura(FinestreFatture::MatchFatture(), {});
}
