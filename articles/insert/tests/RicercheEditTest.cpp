// The edit page's look-ups, cascades and decoders, driven offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include "articles/dialogs/ArtImmagForm.h"
#include "articles/dialogs/RClassForm.h"
#include "framework/context/TabXForm.h"
#include "warehouse/data/DMWarf.h"
#include "framework/ui/register/ApriFinestre.h"
#include "RegistroProva.h"
#include "testing/articles/ClassificazioniProva.h"

using namespace warf;

namespace {

// The edit page of SEDIA ("Edit &X").
TFrameMagEdit2& modifica(Registro& r)
{
    // Called without an extension, vai() looks for SEDIA with a null QVariant in ESTENSIONE, not
    // with an empty string.
    r.vai("SEDIA");
    r.f->FrameMagEdit1_1->ButtonEdit->click();
    EXPECT_EQ(r.f->StatoEditazione(), 2);
    return *r.f->FrameMagEdit2_1;
}

} // namespace

// Two rules are traced here: a parent's choice filters the child list by link code, and a value in
// the child list locks the parent's combo until the child is emptied.
TEST(RicercheEdit, LinkedClassificationsCascadeOnTheEditPage)
{
    Registro r;
    r.classificazioniCollegate();
    // The row is written before apri(), so the page loads it as stored data. DONNA has CODICE 2,
    // and BORSA and CINTURA carry link code '2', so those two are the children expected below.
    r.a.exec("UPDATE ANAMAG SET CLASSIFICAZIONE1='DONNA', CLASSIFICAZIONE2='CINTURA', CLASSIFICAZIONE3='PELLE' WHERE CODICE='SEDIA'");
    r.apri();
    TFrameMagEdit2& e = modifica(r);
    TCatenaClassificazioni& c = *e.Classificazioni;
    // The stored child is shown among the children of the stored parent,
    // which it locks.
    EXPECT_EQ(testing_support::DescrizioniOfferte(c, 2), QStringList({"BORSA", "CINTURA"}));
    EXPECT_EQ(c.Scelta(2)->Descrizione, "CINTURA");
    EXPECT_FALSE(c.lista(1).Combo->isEnabled());
    // List 2 has to be emptied first: its value is what keeps classification 1 locked.
    c.MostraValore(2, "");
    EXPECT_TRUE(c.lista(1).Combo->isEnabled());
    // UOMO has CODICE 1 and only SCARPA carries link code '1', so list 2 shrinks to that entry.
    // With nothing chosen, Scelta(2) is null and the combo rests at index 0, its entry without a
    // value.
    c.MostraValore(1, "UOMO");
    EXPECT_EQ(testing_support::DescrizioniOfferte(c, 2), QStringList({"SCARPA"}));
    EXPECT_FALSE(c.Scelta(2));
    EXPECT_EQ(c.lista(2).Combo->currentIndex(), 0);
    EXPECT_EQ(c.lista(3).Combo->currentText().left(5), "PELLE");
    // A value in list 2 locks classification 1; a picked value not in the
    // filtered list leaves it without selection.
    {
        // The driver must exist before the click, since the picker is modal and the click returns
        // only once it is closed. The cast to a reference throws if any other form opens.
        plat::ModalDriver md([](plat::Form& w) {
            auto& p = dynamic_cast<TRClassForm&>(w);
            EXPECT_EQ(p.CodiceCollegamento, "1");
            p.ButtonRitorna->click();
        });
        c.lista(2).Bottone->click();
    }
    EXPECT_EQ(c.Scelta(2)->Descrizione, "SCARPA");
    EXPECT_FALSE(c.lista(1).Combo->isEnabled());
    EXPECT_FALSE(c.lista(1).Bottone->isEnabled());
    // Saving writes the descriptions, not the codes, into ANAMAG, which is why the query expects
    // UOMO and not 1.
    e.ButtonMemorizza->click();
    EXPECT_EQ(r.q("SELECT CLASSIFICAZIONE1||'|'||CLASSIFICAZIONE2||'|'||CLASSIFICAZIONE3 FROM ANAMAG WHERE CODICE='SEDIA'"),
              "UOMO|SCARPA|PELLE");
    // The picker of a linked list whose parent has no selection gets no link code.
    TFrameMagEdit2& e2 = modifica(r);
    TCatenaClassificazioni& c2 = *e2.Classificazioni;
    c2.MostraValore(2, "");
    c2.MostraValore(1, "");
    // Starts as "x" so that an empty result proves the callback ran and read the picker's link
    // code.
    QString codice = "x";
    {
        plat::ModalDriver md([&](plat::Form& w) {
            codice = dynamic_cast<TRClassForm&>(w).CodiceCollegamento;
            w.close();
        });
        c2.lista(2).Bottone->click();
    }
    EXPECT_EQ(codice, "");
    e2.ButtonAnnulla->click();
    EXPECT_TRUE(r.msg.texts().isEmpty()) << r.msg.texts().join("|").toStdString();
}

// With the second page, list 8 hangs under list 7 as "CollegaClass7" says;
// lists 9 to 12 stand alone.
TEST(RicercheEdit, SecondPageListsLinkEightToSeven)
{
    Registro r;
    r.a.tabx("AbilitaPag2AnaMag", "1");
    r.a.tabx("CollegaClass7", "1");
    // List, code, value, parent's code.
    for (const char* riga : {"7, 1, 'MANOD', NULL", "7, 2, 'TRASP', NULL", "8, 1, 'SPEC', '1'", "8, 2, 'AUTISTA', '2'",
                             "9, 1, 'DIURNO', NULL"}) {
        // The quotes stay in the pieces and go into the SQL as they are. "8, 1, 'SPEC', '1'"
        // becomes an insert into CLASSIFICAZIONE8 of (1, 'SPEC', '1'), while NULL stays a bare
        // keyword. A value must not contain a comma followed by a space, or it would be split too.
        const QStringList v = QString::fromLatin1(riga).split(", ");
        r.a.exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, CODICECOLLEGAMENTO) VALUES (%2, %3, %4)")
                     .arg(v[0], v[1], v[2], v[3]));
    }
    r.apri();
    TFrameMagEdit2& e = modifica(r);
    TCatenaClassificazioni& c = *e.Classificazioni;
    EXPECT_EQ(testing_support::DescrizioniOfferte(c, 7), QStringList({"MANOD", "TRASP"}));
    EXPECT_EQ(testing_support::DescrizioniOfferte(c, 9), QStringList({"DIURNO"}));
    // TRASP has code 2, and in list 8 only AUTISTA has parent code '2'.
    c.MostraValore(7, "TRASP");
    EXPECT_EQ(testing_support::DescrizioniOfferte(c, 8), QStringList({"AUTISTA"}));
    c.MostraValore(8, "AUTISTA");
    EXPECT_FALSE(c.lista(7).Combo->isEnabled());
    // A value in list 9 leaves list 8 enabled, because no link joins them; the value in list 8 did
    // lock list 7.
    c.MostraValore(9, "DIURNO");
    EXPECT_TRUE(c.lista(8).Combo->isEnabled());
    e.ButtonAnnulla->click();
    EXPECT_TRUE(r.msg.texts().isEmpty()) << r.msg.texts().join("|").toStdString();
}

TEST(RicercheEdit, SearchAnswersFillTheirFieldsAndTheHookAnswersForTheSupplier)
{
    Registro r;
    ASSERT_TRUE(r.a.inst.copyTestLibrary("HookProva.so"));
    r.a.exec("INSERT INTO CHIAMATEESTERNE (ID, STATUS, NOMEDLL, NOMEFUNZIONE) VALUES (1, '1', 'HookProva.dll', 'Vuota')");
    r.a.dichiaraTabelleVicine();
    r.a.exec("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (22, 22, 'Iva 22%')");
    r.apri();
    TFrameMagEdit2& e = modifica(r);
    {
        // Each search takes the next answer: "ABC;" and "" go to the two article searches, "22"
        // and "" to the two VAT searches. Adding or moving a click shifts every later answer. The
        // block's end puts the former search function back.
        RisposteRicerca s({"ABC;", "", "22", ""});
        e.EditCodicePrecedente->clear();
        e.EditEstensionePrecedente->setText("X");
        // The answer is code and extension separated by a semicolon, so "ABC;" also replaces the X
        // with an empty extension.
        e.ButtonPrecedente->click();
        EXPECT_EQ(e.EditCodicePrecedente->text(), "ABC");
        EXPECT_EQ(e.EditEstensionePrecedente->text(), "");
        EXPECT_FALSE(s.richieste.value(0).contains("PosizionaCampo")) << s.richieste.value(0).toStdString();
        // A cancelled article search leaves the fields as they were.
        e.ButtonPrecedente->click();
        EXPECT_EQ(e.EditCodicePrecedente->text(), "ABC");
        // The field now holds ABC, and the request carries PosizionaCampo; with an empty code, as
        // in the first search, it does not.
        EXPECT_TRUE(s.richieste.value(1).contains("PosizionaCampo"));
        e.ButtonCodIva->click();
        EXPECT_EQ(e.EditCodIva->text(), "22");
        e.DecodificaCodIva();
        EXPECT_EQ(e.StaticDescrizioneIva->text(), "Iva 22%");
        // A cancelled VAT search empties its field.
        e.ButtonCodIva->click();
        EXPECT_EQ(e.EditCodIva->text(), "");
        EXPECT_EQ(e.StaticAliquota->text(), "");
    }
    // Hook 1 on: the supplier button takes the hook's answer (empty here).
    e.EditPersona->setText("F77");
    // F77 is put in beforehand so that the empty answer is visible as a change.
    e.ButtonPersona->click();
    EXPECT_EQ(e.EditPersona->text(), "");
    e.ButtonHelpStatus->click();
    // Reading entry 0 also shows that no message came up earlier in the test.
    EXPECT_TRUE(r.msg.texts().value(0).startsWith("Quando un articolo è bloccato:\n- Non è possibile inserirlo"))
        << r.msg.texts().join("|").toStdString();
    e.ButtonAnnulla->click();
}

TEST(RicercheEdit, SecondUnitCoefficientTakesTheDecimalCommaAndPriceHistoryOpens)
{
    Registro r;
    r.a.tabx("AbilitaPag2AnaMag", "1");
    r.apri();
    TFrameMagEdit2& e = modifica(r);
    // isVisibleTo() asks whether the button would show if the page did, so it holds even when the
    // window is not on screen.
    EXPECT_TRUE(e.ButtonPagina2->isVisibleTo(&e));
    e.EditCoeffUDM2->clear();
    e.EditCoeffUDM2->setFocus();
    for (const QString& t : {QString("1"), QString("."), QString("5")}) {
        // The digit's key is counted from Key_1: "5" gives Key_1 + 4, which is Key_5.
        QKeyEvent k(QEvent::KeyPress, t == "." ? Qt::Key_Period : Qt::Key_1 + (t.toInt() - 1), Qt::NoModifier, t);
        QApplication::sendEvent(e.EditCoeffUDM2, &k);
    }
    EXPECT_EQ(e.EditCoeffUDM2->text(), "1,5");
    {
        plat::ModalDriver md([](plat::Form& w) { w.close(); });
        e.ButtonPrezzoVendita->click();
        EXPECT_EQ(md.driven(), 1);
    }
    // "Note" through the notes opener (the document core's dialog).
    QVariantList visti;
    // The handler stands in for the notes dialog: it records what the page sends, then accepts
    // with a new text through Scelto and Testo.
    RegistraApertura(Finestre::Note, [&](TRichiestaApertura& q) {
        visti << q.Modo << q.Valori["Testo"] << q.Valori["Etichetta"];
        q.Scelto = true;
        q.Valori["Testo"] = "riscritte";
    });
    e.MemoNote->setPlainText("vecchie");
    e.ButtonNote->click();
    // The handler refers to the local list visti, so it is removed before the test ends.
    RegistraApertura(Finestre::Note, {});
    EXPECT_EQ(visti, QVariantList({"Modifica", "vecchie", "Note:"}));
    EXPECT_EQ(e.MemoNote->toPlainText(), "riscritte");
    e.ButtonAnnulla->click();
}

TEST(RicercheEdit, PictureFollowsTheFieldItIsNamedAfter)
{
    Registro r;
    r.a.tabx("ImmaginiCollegateA", "IMMAGINELIBERA");
    testing_support::TempFolder dir;
    const QString cartella = dir.path() + "/img/";
    QDir().mkpath(cartella);
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(QColor(30, 120, 200));
    ASSERT_TRUE(img.save(cartella + "foto.jpg", "JPG"));
    ASSERT_TRUE(img.save(cartella + "UOMO.JPG", "JPG"));
    r.a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'UOMO', 'Uomo')");
    r.apri();
    TTabXForm* ctx = r.f->DM()->Contesto();
    // The picture folder is stored for the current user, whose number only the opened form's
    // context can give; hence it comes after apri() and before the edit page opens.
    ctx->Inserisci("QRV", "PercorsoImmagini", "", cartella, "", "", "", "", QString::number(ctx->GetNumUser()));
    TFrameMagEdit2& e = modifica(r);
    e.MemoNote->setPlainText("x <Immagine=foto.jpg>");
    EXPECT_FALSE(e.ImmagineArticolo->pixmap().isNull());
    // A double-click previews the picture the page shows.
    auto doppioClic = [&] {
        QMouseEvent m(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.ImmagineArticolo, &m);
    };
    {
        QString file;
        plat::ModalDriver md([&](plat::Form& w) {
            if (auto* a = dynamic_cast<TArtImmagForm*>(&w)) file = a->LabelFile->text();
            w.close();
        });
        doppioClic();
        EXPECT_EQ(md.driven(), 1);
        EXPECT_EQ(file, cartella + "foto.jpg");
    }
    e.MemoNote->setPlainText("x <Immagine=manca.jpg>");
    EXPECT_TRUE(e.ImmagineArticolo->pixmap().isNull());
    {
        // If a preview did open, the driver would close and count it, and the test would not hang
        // on a modal dialog.
        plat::ModalDriver md([](plat::Form& w) { w.close(); });
        doppioClic();
        EXPECT_EQ(md.driven(), 0);  // no file, no preview
    }
    // Named after classification 1, the picture follows the user's choice in its list.
    e.DM()->ImmaginiCollegateA = 3;
    QComboBox* lista = e.Classificazioni->lista(1).Combo;
    // In Qt setCurrentIndex() does not emit activated(), which stands for a choice by the user, so
    // the signal is sent by hand. Index 1 is UOMO, matching UOMO.JPG.
    lista->setCurrentIndex(1);
    emit lista->activated(1);
    EXPECT_FALSE(e.ImmagineArticolo->pixmap().isNull());
    // Back at the entry without a value there is no name to build a file from, and the picture is
    // cleared.
    lista->setCurrentIndex(0);
    emit lista->activated(0);
    EXPECT_TRUE(e.ImmagineArticolo->pixmap().isNull());
    e.ButtonAnnulla->click();
}

TEST(RicercheEdit, MarkupButtonUnlocksTheMarkupOnlyWithBaseSaleDiscounts)
{
    // Each pass builds its own archive and form, because the setting is written before the form
    // opens.
    for (bool scontiBase : {false, true}) {
        SCOPED_TRACE(scontiBase);
        Registro r;
        if (scontiBase) r.a.tabx("AbilitaScoBasePrVendita", "1");
        r.apri();
        TFrameMagEdit2& e = modifica(r);
        QLineEdit* ricarico = e.EditPercRicaricoVendita;
        EXPECT_EQ(ricarico->isReadOnly(), scontiBase);
        // The planted "30" shows whether the click resets the loaded value: it is emptied with the
        // setting on and kept with it off, where the field was editable already.
        e.Catena.Caricati[TCatenaPrezzi::Ricarico] = "30";
        e.ButtonPercRicaricoVendita->click();
        EXPECT_FALSE(ricarico->isReadOnly());
        // Made editable, the markup forgets its loaded value: leaving it recomputes.
        EXPECT_EQ(e.Catena.Caricati[TCatenaPrezzi::Ricarico], scontiBase ? QString() : QString("30"));
        // A second click locks the markup again when the setting is on; without it the field stays
        // editable throughout.
        e.ButtonPercRicaricoVendita->click();
        EXPECT_EQ(ricarico->isReadOnly(), scontiBase);
        e.ButtonAnnulla->click();
    }
}
