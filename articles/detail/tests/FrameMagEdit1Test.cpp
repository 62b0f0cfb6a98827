// The detail page of the article register driven offscreen on a real
// archive: the immediate and delayed refresh, the decoders, the picture,
// the profiles and settings that shape it, its own buttons.
#include <gtest/gtest.h>

#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QTemporaryDir>
#include <utility>

#include "articles/data/ImmagineArticolo.h"
#include "articles/detail/FrameMagEdit1.h"
#include "articles/dialogs/ArtImmagForm.h"
#include "articles/dialogs/CronoPrezziForm.h"
#include "articles/dialogs/Pag2AnaMagForm.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Each test builds its own Pagina, adds settings and rows, then calls apri(), because the list and
// the page's options are mostly taken up at the opening. The member order matters: f is declared
// last, so it is destroyed first, while the archive, the message recorder and the module slot it
// was opened on still exist.
struct Pagina {
    explicit Pagina(int profilo = 0) : a(true, profilo)
    {
        // The tests compare displayed text literally, such as "1.506,09", so the formats are set
        // before any page exists.
        plat::setLibraryFormats();
        a.dichiaraTabelleVicine();
        // Two VAT codes with different outcomes: code 22 has a rate of 22, code 10 has a rate of
        // 0. Code 99, used by some tests, has no row here, so it stands for a code that cannot be
        // decoded.
        a.exec("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (22, 22, 'Iva 22%')");
        a.exec("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (10, 0, 'Esente')");
    }
    // Adds one setting. With utente 0 the UTENTE column is NULL, which makes the row common to all
    // users; any other number ties it to that user. The values are spliced into the SQL text, so
    // they must not contain a single quote. They are replaced in one pass, so a percent sign
    // followed by a digit inside a value is left alone.
    void tabx(const QString& nome, const QString& valore, int utente = 0)
    {
        a.exec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER,1), '%1', '%2', %3)")
                   .arg(nome, valore, utente ? QString::number(utente) : QStringLiteral("NULL")));
    }
    // Takes a fresh module slot at each call and opens the register on it. The new form is created
    // before reset() destroys the old one, so a test that reopens the page calls f.reset() itself
    // first if two registers must not exist together.
    TMagForm& apri()
    {
        slot = a.modulo();
        f.reset(TMagForm::CreateConModulo(slot));
        return *f;
    }
    TFrameMagEdit1& fr() { return *f->FrameMagEdit1_1; }
    // Moves the list to an article, which sets off the immediate part of the page's refresh.
    // Without an extension the search is by code alone. The assertion leaves only this function
    // when the article is missing: the failure is recorded, but the calling test goes on with the
    // row it had.
    void vai(const QString& codice, const QString& est = QString())
    {
        ASSERT_TRUE(est.isEmpty() ? f->QueryMag.locate("CODICE", codice)
                                  : f->QueryMag.locate(QStringList{"CODICE", "ESTENSIONE"}, QVariantList{codice, est}))
            << codice.toStdString();
    }
    // Reads through slot, which is null until apri() has run, so it can be used only on an opened
    // page.
    TTabXForm* ctx() { return (*slot)->Contesto(); }
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot = nullptr;
    std::unique_ptr<TMagForm> f;
};

// Writes a picture of one solid colour, so a test can recognise it by a single pixel. The folder
// is made first because saving an image does not create missing folders.
void salvaJpg(const QString& percorso, int w, int h)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(30, 120, 200));
    ASSERT_TRUE(img.save(percorso, "JPG"));
}

// The field Tab moves to from `w`: the next shown widget of the focus chain
// that takes the focus by Tab.
QWidget* campoDopo(QWidget* w)
{
    // Visibility is judged relative to the window, so the walk also works on a page that was
    // opened but never shown. The focus chain is a ring: if no other widget qualifies the walk
    // comes back to the starting one, and it would not end if none qualified at all. The enabled
    // state is not looked at, so a disabled field counts as a stop.
    QWidget* finestra = w->window();
    do w = w->nextInFocusChain();
    while (!(w->isVisibleTo(finestra) && (w->focusPolicy() & Qt::TabFocus)));
    return w;
}

} // namespace

// Separates what a row change does at once from what waits for TimerID. The handler is called by
// hand, so no test time is spent waiting, and EsecuzioniRitardate counts how often it ran.
TEST(FrameMagEdit1, TenQuickChangesRunTheDelayedPartOnceForTheLast)
{
    Pagina p;
    // The two articles differ in the fallback price: 10 gives SEDIA something to show when it has
    // no purchase, while 0 checks that SCATOLA shows an empty text and not "0,00".
    p.a.exec("UPDATE ANAMAG SET NETTOPIUONERI = 10 WHERE CODICE = 'SEDIA'");
    p.a.exec("UPDATE ANAMAG SET NETTOPIUONERI = 0 WHERE CODICE = 'SCATOLA'");
    TMagForm& f = p.apri();
    TFrameMagEdit1& fr = p.fr();
    // Runs the delayed part left pending by the opening, so that prima is a clean starting count.
    fr.TimerIDTimer();
    const int prima = fr.EsecuzioniRitardate;
    // Eleven row changes follow one another with no event loop in between, so the timer cannot
    // fire. It must end up active with one run pending, not with one run for each change.
    for (int i = 0; i < 10; ++i) f.QueryMag.moveTo(i);
    p.vai("SEDIA");
    EXPECT_EQ(fr.EsecuzioniRitardate, prima);
    EXPECT_TRUE(fr.TimerID.isActive());
    EXPECT_EQ(fr.TimerID.interval(), 400);
    EXPECT_TRUE(fr.TimerID.isSingleShot());
    EXPECT_EQ(fr.LabelUltimoPrAcqPiuOneri->text(), "");   // emptied at once
    fr.EditUltimaPerc->setText("30");
    fr.TimerIDTimer();
    EXPECT_EQ(fr.EsecuzioniRitardate, prima + 1);
    // Calling the handler directly does not stop a running timer by itself, so this checks that
    // the delayed part also clears its own pending run.
    EXPECT_FALSE(fr.TimerID.isActive());
    // No purchase: the net price with charges stands in.
    EXPECT_EQ(fr.LabelUltimiOneri->text(), "");
    EXPECT_EQ(fr.LabelUltimoPrAcqPiuOneri->text(), "10,00");
    // The calculated price is the price with charges raised by the typed percentage: 10 plus 30%
    // is 13.
    EXPECT_EQ(fr.LabelPrezzoCalcolato->text(), "13,00");
    fr.EditUltimaPerc->setText("abc");
    fr.TimerIDTimer();
    // Text that is not a number counts as a percentage of zero, so the calculated price equals the
    // price with charges, 10.
    EXPECT_EQ(fr.LabelPrezzoCalcolato->text(), "10,00");
    // A purchase with 10% charges on 100: its price with charges.
    p.a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE, AGGIORNAULTIMOPACQ) VALUES ('ACQ', 'Acquisto', 1, '1')");
    p.a.exec("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO, PERCONERI) "
             "VALUES (1, 1, 'ACQ', '2026-02-01', 'SEDIA', 2, 100, 10)");
    fr.EditUltimaPerc->setText("30");
    fr.TimerIDTimer();
    // The purchase now takes precedence over the net price of the article: 100 plus 10% charges is
    // 110, and 110 plus 30% is 143.
    EXPECT_EQ(fr.LabelUltimiOneri->text(), "10,00");
    EXPECT_EQ(fr.LabelUltimoPrAcqPiuOneri->text(), "110,00");
    EXPECT_EQ(fr.LabelPrezzoCalcolato->text(), "143,00");
    EXPECT_EQ(fr.EditQUtile->text(), "0");
    // Zero shows empty.
    p.vai("SCATOLA");
    fr.TimerIDTimer();
    EXPECT_EQ(fr.LabelUltimoPrAcqPiuOneri->text(), "");
    EXPECT_EQ(fr.LabelPrezzoCalcolato->text(), "");
    // Typing the percentage stores it for all users and restarts the delay.
    fr.EditUltimaPerc->setText("15");
    fr.EditUltimaPercChange();
    EXPECT_EQ(p.a.sql("SELECT TESTO FROM TABX WHERE NOME = 'UltimaPerc' AND UTENTE IS NULL"), "15");
    EXPECT_TRUE(fr.TimerID.isActive());
}

// Checks the two figures of the second additional panel. Setting value 2 selects PanelInfoAgg2 and
// leaves PanelInfoAgg hidden; value 1, used in other tests, selects the first panel.
TEST(FrameMagEdit1, SalePriceWithVatAndDiscountAgainstTheListPrice)
{
    Pagina p;
    p.tabx("AbilitaInfoAggAnaMag", "2");
    p.a.exec("UPDATE ANAMAG SET PREZZOVENDITA = 1234.5, PREZZOLISTINOFORNITORE = 1500, CODIVA = 22 WHERE CODICE = 'SEDIA'");
    p.a.exec("UPDATE ANAMAG SET PREZZOVENDITA = 1234.5, PREZZOLISTINOFORNITORE = 0, CODIVA = 10 WHERE CODICE = 'TAVOLO'");
    p.a.exec("UPDATE ANAMAG SET PREZZOVENDITA = 2000, PREZZOLISTINOFORNITORE = 1500, CODIVA = 99 WHERE CODICE = 'KIT1'");
    p.apri();
    TFrameMagEdit1& fr = p.fr();
    EXPECT_FALSE(fr.PanelInfoAgg2->isHidden());
    EXPECT_TRUE(fr.PanelInfoAgg->isHidden());
    // The panel, built when shown, takes its place in the Tab order.
    EXPECT_EQ(campoDopo(fr.EditPrezzoMedioIniziale), fr.EditPrVendIvato.get());
    EXPECT_EQ(campoDopo(fr.EditPrVendIvato), fr.EditScontoVendita.get());
    EXPECT_EQ(campoDopo(fr.EditScontoVendita), fr.EditInfo[1]);
    struct Caso { const char* codice; const char* ivato; const char* sconto; };
    // SEDIA: 1234.5 with 22% VAT is 1506.09, and against a list price of 1500 the discount is
    // (1500 - 1234.5) / 1500, that is 17.70%. TAVOLO has a VAT rate of 0 and a list price of 0, so
    // both stay empty. KIT1 has a VAT code without a row, so no price with VAT, and a sale price
    // above the list gives a negative discount: (1500 - 2000) / 1500 is -33.33%.
    const Caso casi[] = {{"SEDIA", "1.506,09", "17,70"}, {"TAVOLO", "", ""}, {"KIT1", "", "-33,33"}};
    for (const Caso& c : casi) {
        p.vai(c.codice);
        // The row change empties the field at once, so the figure of the previous article is not
        // seen while the delayed part is pending.
        EXPECT_EQ(fr.EditPrVendIvato->text(), "");
        fr.TimerIDTimer();
        EXPECT_EQ(fr.EditPrVendIvato->text(), c.ivato) << c.codice;
        EXPECT_EQ(fr.EditScontoVendita->text(), c.sconto) << c.codice;
    }
    // The display formats of the list's fields.
    p.vai("SEDIA");
    EXPECT_EQ(fr.EditPrezzoVendita->text(), "1.234,50");
    testing_support::saveScreenshot(p.f.get(), "FrameMagEdit1_InfoAgg2");
}

// Decodes the same data twice, first with classification 2 independent of classification 1, then
// with the two linked by a setting. The description ROSSO exists under both parents, so the text
// shown tells which of the two ways was taken.
TEST(FrameMagEdit1, ClassificationDecodersLinkedAndFromMemory)
{
    Pagina p;
    p.a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'A', 'Famiglia A')");
    p.a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'B', 'Famiglia B')");
    p.a.exec("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES (1, 'ROSSO', 'Rosso di A', '1')");
    p.a.exec("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES (2, 'ROSSO', 'Rosso di B', '2')");
    // The lower case 'b' serves the unlinked half, where it must still match 'B'. The linked half
    // puts the exact 'B' back before reopening.
    p.a.exec("UPDATE ANAMAG SET CLASSIFICAZIONE1 = 'b', CLASSIFICAZIONE2 = 'ROSSO' WHERE CODICE = 'SEDIA'");
    p.a.exec("UPDATE ANAMAG SET CLASSIFICAZIONE1 = NULL, CLASSIFICAZIONE2 = 'ROSSO' WHERE CODICE = 'TAVOLO'");
    {
        // Not linked: both levels from memory, letter case ignored, the
        // first of two equal descriptions.
        p.apri();
        TFrameMagEdit1& fr = p.fr();
        // The lists are read at the first decoding, not at the opening, and
        // on the opening's snapshot: a row added after the opening is not in
        // memory.
        EXPECT_TRUE(fr.ComboDescrCl[1].isEmpty());
        p.a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (3, 'C', 'Famiglia C')");
        p.vai("SEDIA");
        EXPECT_EQ(fr.StaticClassificazione[1]->text(), "Famiglia B");
        EXPECT_EQ(fr.StaticClassificazione[2]->text(), "Rosso di A");
        EXPECT_FALSE(fr.TimerClassificazione[2].isActive());
        EXPECT_EQ(fr.DecodificaDaMemoria(1, "C"), "");
        // The form is closed before the setting and the article change, so the second opening
        // starts from a new snapshot and with the link in force.
        p.f.reset();
    }
    p.tabx("CollegaClass1", "1");
    p.a.exec("UPDATE ANAMAG SET CLASSIFICAZIONE1 = 'B' WHERE CODICE = 'SEDIA'");
    p.apri();
    TFrameMagEdit1& fr = p.fr();
    p.vai("SEDIA");
    // A linked level is not decoded from memory on the row change. It is emptied at once and left
    // to a timer of its own, one for each level.
    EXPECT_EQ(fr.StaticClassificazione[2]->text(), "");
    EXPECT_TRUE(fr.TimerClassificazione[2].isActive());
    EXPECT_EQ(fr.TimerClassificazione[8].interval(), 200);
    // The argument is the classification level. Description B has code 2, and of the two ROSSO
    // rows the one with CODICECOLLEGAMENTO '2' is "Rosso di B"; without the link the first one,
    // "Rosso di A", was shown above.
    fr.TimerClassificazioneTimer(2);
    EXPECT_EQ(fr.StaticClassificazione[2]->text(), "Rosso di B");
    // With classification 1 empty, classification 2 shows nothing.
    p.vai("TAVOLO");
    // With no parent there is nothing to look up, so no timer is started that could fill the field
    // later.
    EXPECT_FALSE(fr.TimerClassificazione[2].isActive());
    EXPECT_EQ(fr.StaticClassificazione[2]->text(), "");
}

// Covers the fields filled by their own timers: the person's name, the VAT description and the
// totals over all warehouses. Each handler is called by hand after the row change, in place of
// waiting for its delay.
TEST(FrameMagEdit1, PersonVatBandDiscountsAndAllWarehouseTotals)
{
    Pagina p;
    p.tabx("AbilitaCliProdFinito", "1");
    p.tabx("AbilitaScoBasePrVendita", "1");
    p.tabx("IDFasciaScoBase", "5");
    p.tabx("QPresenteTuttiMag", "1");
    p.a.exec("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Cliente Uno')");
    p.a.exec("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F1', 'Fornitore Uno')");
    // KIT1 has both a customer and a supplier, so the caption and the bound field show which one
    // the page prefers. With AbilitaCliProdFinito on, the kit shows its customer, while the
    // component VITE M6 further down shows its supplier.
    p.a.exec("UPDATE ANAMAG SET CLIENTE = 'C1', FORNITORE = 'F1', CODIVA = 99 WHERE CODICE = 'KIT1'");
    p.a.exec("UPDATE ANAMAG SET FORNITORE = 'F1', CODIVA = 22 WHERE CODICE = 'VITE M6'");
    p.a.caricoInDueMagazzini("VITE M6", 100, 33);
    p.apri();
    TFrameMagEdit1& fr = p.fr();
    p.vai("KIT1");
    EXPECT_EQ(fr.ButtonPersona->text(), "Cliente");
    EXPECT_EQ(fr.EditPersona->dataField(), "CLIENTE");
    fr.TimerPersonaTimer();
    EXPECT_EQ(fr.StaticRagSoc->toPlainText(), "Cliente Uno");
    fr.TimerCodIVATimer();
    // Code 99 has no row in CODIVA: both texts stay empty and no message is raised, as the last
    // check of the test confirms.
    EXPECT_EQ(fr.StaticAliquota->text(), "");
    EXPECT_EQ(fr.StaticDescrizioneIva->text(), "");
    // The band has no price: zero with two decimals in the three fields.
    for (QLineEdit* e : fr.EditScontoV) EXPECT_EQ(e->text(), "0,00");
    p.vai("VITE M6");
    EXPECT_EQ(fr.ButtonPersona->text(), "Fornitore");
    EXPECT_EQ(fr.StaticRagSoc->toPlainText(), "");   // emptied at once
    EXPECT_TRUE(fr.TimerPersona.isActive());
    fr.TimerPersonaTimer();
    EXPECT_EQ(fr.StaticRagSoc->toPlainText(), "Fornitore Uno");
    fr.TimerCodIVATimer();
    EXPECT_EQ(fr.StaticAliquota->text(), "22");
    EXPECT_EQ(fr.StaticDescrizioneIva->text(), "Iva 22%");
    // Warehouse 2 has no opening: it counts all the same.
    EXPECT_TRUE(fr.TimerQtaTuttiMag.isActive());
    EXPECT_EQ(fr.TimerQtaTuttiMag.interval(), 1000);
    fr.TimerQtaTuttiMagTimer();
    // 100 pieces in one warehouse and 33 in the other make 133.
    EXPECT_EQ(fr.EditQtaPresenteTuttiMag->text(), "133");
    EXPECT_TRUE(p.msg.texts().isEmpty()) << p.msg.texts().join("|").toStdString();
}

// Goes through the article types and checks the label, its colour, the bill-of-materials mark and
// the negative stock mark on each. The type alone does not decide the colour: TAVOLO and SEDIA are
// both "Prod. Finito", but only TAVOLO has a bill, and it is green where SEDIA is cyan.
TEST(FrameMagEdit1, TypeLabelsAndComponentButtons)
{
    Pagina p;
    p.a.aggiungiArticolo("MULTI1", "", "M", "Multi");
    // Type X is not one the page knows, so the article must fall back to "Da definire" with the
    // neutral colour.
    p.a.aggiungiArticolo("ALTRO", "", "X", "Altro");
    p.a.exec("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
             "VALUES ('TAVOLO', '0', 3, 'VITE M6', 1)");
    p.a.exec("UPDATE PROGMAG SET STATUSNEGATIVITA = '1' WHERE CODICE = 'TAVOLO'");
    TMagForm& f = p.apri();
    TFrameMagEdit1& fr = p.fr();
    // The marked labels are bold, the bill's green and the negative stock's
    // red in every state, through their palette: no widget of the window
    // carries a style sheet.
    for (const auto& [etichetta, colore] : {std::pair{fr.LabelDistinta, QColor(0, 128, 0)}, std::pair{fr.StaticNegativita, QColor(Qt::red)}}) {
        EXPECT_TRUE(etichetta->font().bold()) << etichetta->objectName().toStdString();
        // The palette keeps a separate colour for each state, so setting just the active one would
        // let the label change colour when the window loses focus or the label is disabled.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(etichetta->palette().color(g, QPalette::WindowText), colore) << etichetta->objectName().toStdString();
    }
    EXPECT_TRUE(fr.LabelPrezzoCalcolato->font().bold());
    for (QWidget* w : f.findChildren<QWidget*>()) EXPECT_TRUE(w->styleSheet().isEmpty()) << w->objectName().toStdString();
    struct Caso { const char* codice; const char* etichetta; QColor colore; bool distinta; };
    const Caso casi[] = {
        {"VITE M6", "Componente", QColor(255, 255, 0), false},  {"TAVOLO", "Prod. Finito", QColor(0, 255, 0), true},
        {"SEDIA", "Prod. Finito", QColor(0, 255, 255), false},  {"KIT1", "Kit", QColor(0, 255, 255), false},
        {"SEMI1", "Semilavorato", QColor(255, 181, 106), false}, {"MONTAGGIO", "Servizio", QColor(255, 213, 234), false},
        {"SCATOLA", "Cartone", QColor(212, 208, 200), false},   {"MULTI1", "Multi", QColor(212, 208, 200), false},
        {"ALTRO", "Da definire", QColor(212, 208, 200), false},
    };
    for (const Caso& c : casi) {
        p.vai(c.codice);
        EXPECT_EQ(fr.StaticTipoArticolo->text(), c.etichetta) << c.codice;
        EXPECT_EQ(fr.StaticTipoArticolo->palette().color(QPalette::Window), c.colore) << c.codice;
        EXPECT_EQ(!fr.LabelDistinta->isHidden(), c.distinta) << c.codice;
        // The distinta flag serves two checks here, because TAVOLO is the one article that has
        // both a bill and a negative stock status.
        EXPECT_EQ(fr.StaticNegativita->text(), c.distinta ? "NEGATIV" : "") << c.codice;
    }
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM DISTINT WHERE CODICEARTICOLO = 'TAVOLO'"), "3");
    p.vai("VITE M6");
    // Enabling the controls does not enable them all: for a component the bill and the processing
    // buttons stay off, while the history stays available. For TAVOLO the same call enables the
    // bill button.
    fr.AbilitaControlli(true);
    EXPECT_FALSE(fr.ButtonDistinta->isEnabled());
    EXPECT_FALSE(fr.ButtonLavorazioni->isEnabled());
    EXPECT_TRUE(fr.ButtonStorico->isEnabled());
    p.vai("TAVOLO");
    fr.AbilitaControlli(true);
    EXPECT_TRUE(fr.ButtonDistinta->isEnabled());
    (void)f;
}

// Follows the search for an article's picture through its sources: the first folder, the second
// folder, the name taken from CODICE2 and the free name in the notes. For most of them it also
// checks what a double click on the picture opens.
TEST(FrameMagEdit1, PictureFoundWithoutRegardToCaseAndItsPreview)
{
    // Declared before the page, so the folder with the pictures is removed only after the page is
    // gone.
    QTemporaryDir dir;
    const QString cartella = dir.path() + "/img/";
    Pagina p;
    salvaJpg(cartella + "vite m6.jpg", 400, 300);     // the display asks for "VITE M6.JPG"
    // A slash cannot be part of a file name, so the picture of article A/B is looked up with two
    // dashes in its place.
    salvaJpg(cartella + "A--B.JPG", 100, 80);
    salvaJpg(cartella + "Foto/Art1.JPG", 50, 50);
    salvaJpg(dir.path() + "/img2/SEDIA.JPG", 60, 60);
    p.a.aggiungiArticolo("A/B", "", "C", "Barra");
    p.apri();
    TFrameMagEdit1& fr = p.fr();
    // The folders are stored through the context after the opening, and for the current user; the
    // picture loader called below must pick them up without a reopening. Both paths end with a
    // slash.
    p.ctx()->Inserisci("QRV", "PercorsoImmagini", "", cartella, "", "", "", "", QString::number(p.ctx()->GetNumUser()));
    p.ctx()->Inserisci("QRV", "PercorsoImmagini2", "", dir.path() + "/img2/", "", "", "", "", QString::number(p.ctx()->GetNumUser()));
    // A picture counts as drawn when the centre pixel of the label differs from the background
    // colour. This relies on the pictures being one solid colour unlike the background and
    // covering the centre of the area.
    auto disegnata = [&] {
        const QImage img = fr.ImmagineArticolo->pixmap().toImage();
        return !img.isNull() && img.pixelColor(img.width() / 2, img.height() / 2) != fr.ImmagineArticolo->palette().color(QPalette::Base);
    };
    p.vai("VITE M6");
    fr.CaricaImmagine();
    EXPECT_TRUE(disegnata());
    p.vai("A/B");
    fr.CaricaImmagine();
    EXPECT_TRUE(disegnata());
    // Only under the second folder: displayed, not previewed.
    p.vai("SEDIA");
    fr.CaricaImmagine();
    EXPECT_TRUE(disegnata());
    {
        plat::ModalDriver d([](plat::Form&) {});
        fr.ImmagineArticoloDblClick();
        // driven() counts the modal windows that opened; zero means the double click opened no
        // preview.
        EXPECT_EQ(d.driven(), 0);
    }
    // Preview of the code's picture.
    p.vai("VITE M6");
    {
        QString file;
        plat::ModalDriver d([&](plat::Form& w) {
            auto& a = static_cast<TArtImmagForm&>(w);
            // The form is examined inside the driver because it exists only while it is open; the
            // text needed later is copied out.
            file = a.LabelFile->text();
            EXPECT_TRUE(a.ButtonSelezImmagine->isHidden());
            testing_support::saveScreenshot(&w, "ArtImmagForm");
        });
        fr.ImmagineArticoloDblClick();
        EXPECT_EQ(d.captions(), QStringList{"Anteprima immagini"});
        // The name shown is built from the article code, "VITE M6.jpg", and not from the spelling
        // on disk, "vite m6.jpg".
        EXPECT_EQ(file, cartella + "VITE M6.jpg");
    }
    // Mode 1 with an empty CODICE2: nothing drawn, the preview warns.
    p.a.dm(p.slot)->ImmaginiCollegateA = 1;
    fr.CaricaImmagine();
    EXPECT_FALSE(disegnata());
    fr.ImmagineArticoloDblClick();
    EXPECT_EQ(p.msg.texts().value(0), "Il campo CODICE2 non è valorizzato");
    // Mode 9: a free name with a backslash as folder separator.
    p.a.dm(p.slot)->ImmaginiCollegateA = 9;
    p.a.exec("UPDATE ANAMAG SET NOTE = 'x<Immagine=foto\\art1.jpg>y' WHERE CODICE = 'KIT1'");
    // The list works on rows already read, so the changed note becomes visible only after the list
    // is reopened. The name foto\art1.jpg then has to match Foto/Art1.JPG, in both the separator
    // and the letter case.
    p.f->RiapriLista(p.f->ChiaveCorrente());
    p.vai("KIT1");
    // CaricaImmagine is not called by hand this time: refreshing the row has drawn the picture on
    // its own.
    EXPECT_TRUE(disegnata());
    {
        plat::ModalDriver d([](plat::Form&) {});
        fr.ImmagineArticoloDblClick();
        EXPECT_EQ(d.driven(), 1);
    }
    // While the exceptions notice is shown, no preview.
    fr.ButtonEccezioni->show();
    {
        plat::ModalDriver d([](plat::Form&) {});
        fr.ImmagineArticoloDblClick();
        EXPECT_EQ(d.driven(), 0);
    }
    // A zero-size area returns at once.
    fr.ImmagineArticolo->resize(0, 0);
    fr.CaricaImmagine();
    EXPECT_TRUE(fr.ImmagineArticolo->size().isEmpty());
}

// Tests the picture helpers without a page: the drawing size, the name inside the notes' tag and
// the search for a file.
TEST(ImmagineArticolo, SizesTagsAndPaths)
{
    using immagine::DimensioniDisegno;
    EXPECT_EQ(DimensioniDisegno({400, 400}, {184, 140}), QSize(140, 140));
    // The result is not the largest that fits, which would be 184 by 138: the size is reached by
    // repeated shrinking in whole pixels. Replacing the loop with a single scaling would change
    // these values.
    EXPECT_EQ(DimensioniDisegno({400, 300}, {184, 140}), QSize(173, 129));
    // A picture smaller than the area keeps its size; it is not enlarged.
    EXPECT_EQ(DimensioniDisegno({100, 80}, {184, 140}), QSize(100, 80));
    // An area of zero gives a default QSize, which is invalid, so a caller can tell it from a real
    // size.
    EXPECT_EQ(DimensioniDisegno({400, 300}, {0, 0}), QSize());
    // An area of a pixel: the loop stops once nothing shrinks.
    EXPECT_EQ(DimensioniDisegno({5, 3}, {1, 1}), QSize(4, 3));
    EXPECT_EQ(DimensioniDisegno({800, 2}, {1, 1}), QSize(4, 2));
    bool trovato = false;
    // The acute accent in the tag is turned into an apostrophe in the name returned.
    EXPECT_EQ(immagine::NomeLibero("a<Immagine=x´y.jpg>b", &trovato), "x'y.jpg");
    EXPECT_TRUE(trovato);
    EXPECT_EQ(immagine::NomeLibero("a<Immagine=foto.jpgZ"), "foto.jpg");   // unclosed: the last character is lost
    EXPECT_EQ(immagine::NomeLibero("nessun tag", &trovato), "");
    // The flag was true from the earlier call, so this proves that a text without the tag sets it
    // back to false.
    EXPECT_FALSE(trovato);
    QTemporaryDir dir;
    salvaJpg(dir.path() + "/Sub/Pic.JPG", 10, 10);
    // Both the folder and the file name differ in case from those on disk, and the separators are
    // backslashes; the file is found all the same.
    EXPECT_TRUE(immagine::EsisteFile(dir.path() + "\\sub\\pic.jpg"));
    EXPECT_FALSE(immagine::EsisteFile(dir.path() + "/sub/other.jpg"));
}

// Checks which parts of the page each profile loses. Profile 0 keeps everything, 150 loses the
// commands and the costs, 250 loses the sale prices as well. A new Pagina is built each time,
// because the profile is given when the archive is made.
TEST(FrameMagEdit1, ProfilesHideCostsAndPrices)
{
    struct Caso { int profilo; bool comandi, costi, prezzi; };
    const Caso casi[] = {{0, true, true, true}, {150, false, false, true}, {250, false, false, false}};
    for (const Caso& c : casi) {
        Pagina p(c.profilo);
        // The additional panel is switched on for all three profiles, so when it is hidden for 250
        // the cause is the profile and not the missing option.
        p.tabx("AbilitaInfoAggAnaMag", "1");
        p.apri();
        TFrameMagEdit1& fr = p.fr();
        EXPECT_EQ(fr.ButtonListino->isEnabled(), c.comandi) << c.profilo;
        EXPECT_EQ(fr.CopiaArticolo1->isEnabled(), c.comandi) << c.profilo;
        // The record commands, and "Tag" that writes the notes at once.
        EXPECT_EQ(fr.ButtonNuovo->isEnabled(), c.comandi) << c.profilo;
        EXPECT_EQ(fr.ButtonElimina->isEnabled(), c.comandi) << c.profilo;
        EXPECT_EQ(fr.ButtonTag->isEnabled(), c.comandi) << c.profilo;
        EXPECT_EQ(!fr.EditPrezzoAcquistoNetto->isHidden(), c.costi) << c.profilo;
        EXPECT_EQ(!fr.EditPrezzoMedioPonderato->isHidden(), c.costi) << c.profilo;
        EXPECT_EQ(!fr.EditPrezzoVendita->isHidden(), c.prezzi) << c.profilo;
        EXPECT_EQ(!fr.EditSconto[0]->isHidden(), c.prezzi) << c.profilo;
        EXPECT_EQ(!fr.PanelInfoAgg->isHidden(), c.prezzi) << c.profilo;
        if (c.costi) {
            EXPECT_EQ(campoDopo(fr.EditPrezzoMedioIniziale), fr.EditUltimaPerc.get()) << c.profilo;
            EXPECT_EQ(campoDopo(fr.EditUltimaPerc), fr.EditInfo[1]) << c.profilo;
        }
        EXPECT_TRUE(fr.ButtonStorico->isEnabled());
    }
    // Profile 102 goes further than hiding: the cost field is not in the list's query at all and
    // the editors are bound to no field. The price of 5 is stored first, so the empty text cannot
    // come from an empty column.
    Pagina p(102);
    p.a.exec("UPDATE ANAMAG SET PREZZOACQUISTONETTO = 5 WHERE CODICE = 'VITE M6'");
    p.apri();
    TFrameMagEdit1& fr = p.fr();
    p.vai("VITE M6");
    EXPECT_TRUE(fr.Modalita102);
    EXPECT_EQ(fr.EditPrezzoAcquistoNetto->dataField(), "");
    EXPECT_EQ(fr.EditPrezzoAcquistoNetto->text(), "");
    EXPECT_EQ(fr.EditPrezzoMedio->dataField(), "");
    EXPECT_EQ(p.f->QueryMag.findField("PREZZOACQUISTONETTO"), nullptr);
}

// Opens the page three times, for two users of the same company, to show how common and personal
// settings shape it. Layout 1 hides both the picture and the customer button, layout 2 hides just
// the button, and the base layout shows both.
TEST(FrameMagEdit1, SettingsThatShapeThePageAndItsThreeLayouts)
{
    Pagina p;
    const int luigi = p.a.inst.addUser(QStringLiteral("luigi"), QString(), 0);
    p.a.inst.setUserParameter(luigi, "DITTA", "MagazzinoCorrente", "1");
    // "abc" is not a number, so this user gets the default delay of 1000, while the valid 250 is
    // used for luigi.
    p.tabx("RitardoSegnalazioneEquivalenze", "abc", p.a.utente);
    p.tabx("RitardoSegnalazioneEquivalenze", "250", luigi);
    // Value 3 selects neither of the two additional panels, unlike 1 and 2.
    p.tabx("AbilitaInfoAggAnaMag", "3");
    p.tabx("AspettoAnagrafica", "1", p.a.utente);
    p.tabx("TipoQtaVendita", "Quantita");
    p.tabx("AbilitaPag2AnaMag", "1");
    p.tabx("Classificazione9", "Stagione");
    p.a.exec("INSERT INTO CLASSIFICAZIONE7 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'UOMO', 'Uomo')");
    p.a.exec("INSERT INTO ANAMAG2 (ID, CODICE, CLASSIFICAZIONE7) VALUES (6, 'MONTAGGIO', 'UOMO')");
    {
        p.apri();
        TFrameMagEdit1& fr = p.fr();
        EXPECT_EQ(fr.TimerSegnalazEquivalenze.interval(), 1000);
        EXPECT_TRUE(fr.PanelInfoAgg->isHidden());
        EXPECT_TRUE(fr.PanelInfoAgg2->isHidden());
        EXPECT_TRUE(fr.PanelImmagine->isHidden());
        EXPECT_TRUE(fr.ButtonCliente->isHidden());
        EXPECT_EQ(fr.ButtonUnitaDiVendita->text(), "Q.tà vend.");
        EXPECT_EQ(fr.EditUnitaDiVendita->dataField(), "QUANTITADIVENDITA");
        EXPECT_FALSE(fr.ButtonPagina2->isHidden());
        // Classifications 7-12 shown for services only.
        p.vai("MONTAGGIO");
        EXPECT_FALSE(fr.PanelSetClass2->isHidden());
        EXPECT_EQ(fr.EditClassificazione[7]->text(), "UOMO");
        EXPECT_EQ(fr.StaticClassificazione[7]->text(), "Uomo");
        EXPECT_EQ(fr.ButtonClassificazione[9]->text(), "Stagione");
        testing_support::saveScreenshot(p.f.get(), "FrameMagEdit1_Aspetto1");
        p.vai("VITE M6");
        EXPECT_TRUE(fr.PanelSetClass2->isHidden());
        p.f.reset();
    }
    // No user is named in the condition, but the only row with this name belongs to the first
    // user, so luigi still has no layout setting.
    p.a.exec("UPDATE TABX SET TESTO = '2' WHERE NOME = 'AspettoAnagrafica'");
    {
        p.apri();
        EXPECT_FALSE(p.fr().PanelImmagine->isHidden());
        EXPECT_TRUE(p.fr().ButtonCliente->isHidden());
        testing_support::saveScreenshot(p.f.get(), "FrameMagEdit1_Aspetto2");
        p.f.reset();
    }
    // Another user of the same company: the base layout, his own delay.
    p.a.utente = luigi;
    p.apri();
    TFrameMagEdit1& fr = p.fr();
    EXPECT_EQ(fr.TimerSegnalazEquivalenze.interval(), 250);
    EXPECT_FALSE(fr.PanelImmagine->isHidden());
    EXPECT_FALSE(fr.ButtonCliente->isHidden());
    testing_support::saveScreenshot(p.f.get(), "FrameMagEdit1_Base");
}

// Presses the page's own buttons in turn and follows the messages by position: the help text is 0,
// the two price searches are 1 and 2. The final count of three shows that nothing else spoke up.
TEST(FrameMagEdit1, OwnButtonsHelpPriceFindersHistoriesAndSecondPage)
{
    Pagina p;
    // Band 3 holds list 7 in row 1 and list 8 in row 2. The first list has the higher price, 12.5
    // against 9.25, so the search for the first price and the search for the lowest one must give
    // different answers.
    p.a.exec("INSERT INTO FASCESC (ID, NOME) VALUES (3, 'Base')");
    p.a.exec("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (3, 7, 1)");
    p.a.exec("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (3, 8, 2)");
    p.a.exec("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (7, 'VITE M6', '0', 12.5)");
    p.a.exec("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (8, 'VITE M6', '0', 9.25)");
    // List 20 holds two prices for successive periods, and IDListStoPrPubl makes it the list read
    // by the price history.
    p.a.exec("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, DATAINIZIOVALIDITA, DATAFINEVALIDITA) "
             "VALUES (20, 'VITE M6', '0', 1.5, '2025-01-01', '2025-12-31')");
    p.a.exec("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, DATAINIZIOVALIDITA) "
             "VALUES (20, 'VITE M6', '0', 1.75, '2026-01-01')");
    p.tabx("CollegaClass7", "1");
    p.tabx("AbilitaPag2AnaMag", "1");
    p.tabx("IDListStoPrPubl", "20");
    p.a.exec("INSERT INTO ANAMAG2 (ID, CODICE, CLASSIFICAZIONE7, INFO7) VALUES (1, 'VITE M6', 'IGNOTA', 'nota 7')");
    p.apri();
    TFrameMagEdit1& fr = p.fr();
    p.vai("VITE M6");
    // "?"
    fr.ButtonHelpStatusClick();
    ASSERT_EQ(p.msg.texts().size(), 1);
    EXPECT_EQ(p.msg.texts()[0].split('\n').size(), 4);
    EXPECT_TRUE(p.msg.texts()[0].startsWith("Quando un articolo è bloccato:\n- Non è possibile inserirlo in ordini fornitori"));
    // "Trova Prezzo 1": cancelled at the third prompt, nothing runs.
    {
        int n = 0;
        // The search asks three questions one after another: the article code, its extension and
        // the band. The counter n tells which one is open.
        plat::ModalDriver d([&](plat::Form& w) {
            auto& q = static_cast<TInputQueryForm&>(w);
            EXPECT_EQ(q.caption(), "Inserire un parametro");
            ++n;
            if (n == 1) q.EditValore->setText("VITE M6");
            if (n == 2) q.EditValore->setText("");
            q.setModalResult(n == 3 ? plat::mrCancel : plat::mrOk);
        });
        fr.ButtonTrovaPrezzo1Click();
        EXPECT_EQ(n, 3);
        EXPECT_EQ(p.msg.texts().size(), 1);
    }
    // Both searches get the same answers, the third being band 3. The first stops at list 7 and
    // reports 12,5; the second compares both lists and reports 9,25.
    for (bool minimo : {false, true}) {
        int n = 0;
        plat::ModalDriver d([&](plat::Form& w) {
            auto& q = static_cast<TInputQueryForm&>(w);
            ++n;
            q.EditValore->setText(n == 1 ? "VITE M6" : n == 2 ? "" : "3");
            q.setModalResult(plat::mrOk);
        });
        minimo ? fr.ButtonTrovaPrezzo2Click() : fr.ButtonTrovaPrezzo1Click();
    }
    EXPECT_EQ(p.msg.texts().value(1), "Il primo prezzo trovato è: 12,5");
    EXPECT_EQ(p.msg.texts().value(2), "Il prezzo più conveniente è: 9,25");
    // "&Prezzo Ven." with no history list: nothing; "Pr. List. Forn": always.
    {
        QStringList prezzi;
        plat::ModalDriver d([&](plat::Form& w) {
            auto& c = static_cast<TCronoPrezziForm&>(w);
            // The rows are read through the window's own query while the window is open; they come
            // with the older period first.
            for (c.QueryListscDtNet.first(); !c.QueryListscDtNet.eof(); c.QueryListscDtNet.next())
                prezzi << c.QueryListscDtNet.fieldByName("PREZZO").asString();
            testing_support::saveScreenshot(&w, "CronoPPubblForm");
        });
        fr.ButtonPrezzoVenditaClick();
        EXPECT_EQ(d.driven(), 0);
        fr.ButtonPrezzoListinoFornitoreClick();
        EXPECT_EQ(d.captions(), QStringList{"Cronologia prezzi pubblico"});
        EXPECT_EQ(prezzi, (QStringList{"1,5", "1,75"}));
    }
    // "Pagina 2": an unknown classification 7 leaves item 24 empty; read only.
    {
        plat::ModalDriver d([&](plat::Form& w) {
            auto& g = static_cast<TPag2AnaMagForm&>(w);
            EXPECT_EQ(g.NoteBook->currentIndex(), 0);
            EXPECT_EQ(g.EditClassificazione[0]->text(), "IGNOTA");
            EXPECT_EQ(g.C_EditInfo[0]->text(), "nota 7");
            EXPECT_TRUE(g.EditClassificazione[0]->isReadOnly());
            testing_support::saveScreenshot(&w, "Pag2AnaMagForm");
        });
        fr.ButtonPagina2Click();
        EXPECT_EQ(d.captions(), QStringList{"Pagina 2"});
    }
    // The exceptions: with no opener registered nothing is counted.
    p.ctx()->SettaValoreTabX("AbilitaSegnEcc", "1", false);
    fr.TimerIDTimer();
    EXPECT_TRUE(fr.ButtonEccezioni->isHidden());
    // The page asks for the number of exceptions through the registered opener, which answers in
    // Valori. Two exceptions for VITE M6 make the notice appear; zero for the other articles keeps
    // it hidden.
    RegistraApertura(Finestre::EccezioniPrezzi, [](TRichiestaApertura& r) {
        r.Valori["Eccezioni"] = r.Codice == "VITE M6" ? 2 : 0;
    });
    fr.TimerIDTimer();
    EXPECT_FALSE(fr.ButtonEccezioni->isHidden());
    p.vai("TAVOLO");
    // The notice disappears on the row change itself, before the new article has been counted.
    EXPECT_TRUE(fr.ButtonEccezioni->isHidden());
    fr.TimerIDTimer();
    EXPECT_TRUE(fr.ButtonEccezioni->isHidden());
    // The registration outlives this page, so it is replaced with an empty opener to keep later
    // tests from finding this one.
    RegistraApertura(Finestre::EccezioniPrezzi, {});
    EXPECT_EQ(p.msg.texts().size(), 3) << p.msg.texts().join("|").toStdString();
}

// Opens the second page directly on a record, without the register. Position 0 of the arrays
// stands for classification 7 and note 7, so position 1 is classification 8 and Info[3] is note
// 10.
TEST(Pag2AnaMagForm, EditingWithLinkedClassifications)
{
    Pagina p;
    p.tabx("CollegaClass7", "1");
    p.a.exec("INSERT INTO CLASSIFICAZIONE7 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'UOMO', 'Uomo')");
    p.a.exec("INSERT INTO CLASSIFICAZIONE7 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'DONNA', 'Donna')");
    p.a.exec("INSERT INTO CLASSIFICAZIONE8 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES (1, 'GIACCONE', 'Giacca', '1')");
    p.a.exec("INSERT INTO CLASSIFICAZIONE8 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES (2, 'GONNA', 'Gonna', '2')");
    auto** slot = p.a.modulo();
    TAnaMag2 r;
    r.Classificazione[0] = "UOMO";
    r.Classificazione[1] = "GIACCONE";
    r.Info[3] = "dieci";
    // The last argument chooses between editing, which shows notebook page 1, and the read-only
    // view. The form writes its result into r, so r must outlive it.
    TPag2AnaMagForm g(slot, r, true);
    EXPECT_EQ(g.NoteBook->currentIndex(), 1);
    EXPECT_EQ(g.ComboClassificazione[1]->count(), 2);   // the empty entry and the child of UOMO
    EXPECT_EQ(g.ComboClassificazione[1]->currentText(), "GIACCONE   - Giacca");
    EXPECT_FALSE(g.ComboClassificazione[0]->isEnabled());
    // The parent combo is locked while a child is chosen, since changing it would leave a child of
    // another parent. The child has to be cleared first, and the handler then unlocks the parent.
    g.ComboClassificazione[1]->setCurrentIndex(0);
    g.ComboClassificazione8Change();
    EXPECT_TRUE(g.ComboClassificazione[0]->isEnabled());
    g.ComboClassificazione[0]->setCurrentIndex(1);   // DONNA (ordered by description)
    g.ComboClassificazione7Change();
    // Choosing DONNA refills the child combo: the empty entry and GONNA, the one row linked to
    // code 2.
    ASSERT_EQ(g.ComboClassificazione[1]->count(), 2);
    g.ComboClassificazione[1]->setCurrentIndex(1);
    g.I_EditInfo[3]->setText("undici");
    g.I_ButtonOkClick();
    EXPECT_EQ(r.Classificazione[0], "DONNA");
    EXPECT_EQ(r.Classificazione[1], "GONNA");
    EXPECT_EQ(r.Info[3], "undici");
    // Read only, with the classification 7 code known.
    r.CodiceClassificazione7 = "2";
    TPag2AnaMagForm c(slot, r, false);
    EXPECT_EQ(c.StaticClassificazione[1]->text(), "Gonna");
    EXPECT_EQ(c.StaticClassificazione[0]->text(), "Donna");
}

// Checks the position of the QR panel in three arrangements of the rows above it. The article has
// an extension, so it is located by code and extension together.
TEST(FrameMagEdit1, QRPanelStandsWhereTheLastInventoryIsWhenThatIsHidden)
{
    struct Caso {
        bool inventario;   // "UltimoInvAnaMag_Abilita"
        bool infoAgg;      // "AbilitaInfoAggAnaMag" = 1: a panel across the rows below
    };
    for (const Caso c : {Caso{false, false}, Caso{true, false}, Caso{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.inventario << c.infoAgg);
        Pagina p;
        if (c.inventario) p.tabx("UltimoInvAnaMag_Abilita", "1");
        if (c.infoAgg) p.tabx("AbilitaInfoAggAnaMag", "1");
        p.a.aggiungiArticolo("ABC", "01", "C", "Articolo ABC");
        TMagForm& f = p.apri();
        p.vai("ABC", "01");
        f.resize(1024, 820);
        f.show();
        // Positions are meaningful only once the layout has run, which needs the form shown and
        // its events processed.
        testing_support::ProcessaEventi();
        TFrameMagEdit1& fr = p.fr();
        ASSERT_TRUE(fr.PanelQR->isVisible());
        EXPECT_FALSE(fr.ImageQRCode->pixmap().isNull());
        EXPECT_EQ(fr.StaticUltimoInventario->isVisible(), c.inventario);
        const QRect qr = fr.PanelQR->geometry();
        // Right under the last row of fields, or under the last inventory.
        const int sopra = c.inventario ? fr.PanelUltimoInventario->geometry().bottom()
                          : c.infoAgg  ? fr.PanelInfoAgg->geometry().bottom()
                                       : fr.EditScortaMinima->geometry().bottom();
        EXPECT_GT(qr.top(), sopra);
        // The gap may be at most two row spacings plus two pixels, so an empty row left by a
        // hidden panel would make this fail.
        EXPECT_LE(qr.top(), sopra + 2 * fr.LayoutCampi->verticalSpacing() + 2);
        // Over no other field of the page.
        for (QWidget* w : fr.PanelQR->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w != fr.PanelQR && w->isVisible())
                EXPECT_FALSE(w->geometry().intersects(qr)) << w->objectName().toStdString();
        }
        if (c.inventario) testing_support::saveScreenshot(&f, "FrameMagEdit1_PanelQR");
    }
}

// What the page shows only by a company option or a command (the base
// band's discounts, the totals over every warehouse, the last inventory and
// last sale, the additional information) is not made at an ordinary
// opening; shown, it comes in its place on the Tab key, wired, and for a
// read-only profile with its commands disabled.
TEST(FrameMagEdit1, FieldsShownOnlyByAnOptionAreMadeWhenShownInTheirPlaceOnTheTabKey)
{
    for (const int profilo : {0, 150}) {
        SCOPED_TRACE(profilo);
        {
            // The first page has no option set and gives the reference: no panel built, and a Tab
            // order that runs straight over the places where they would stand. The block closes it
            // before the second page is made.
            Pagina p(profilo);
            TMagForm& f = p.apri();
            f.show();
            testing_support::ProcessaEventi();
            TFrameMagEdit1& fr = p.fr();
            for (TPannelloDifferito<>* pannello :
                 {fr.PanelScontiBase, fr.PanelQtaPresenteTuttiMag, fr.PanelQtaUtileTuttiMag, fr.PanelButtonUltimoInventario,
                  fr.PanelUltimoInventario, fr.PanelButtonUltimaVendita, fr.PanelUltimaVendita, fr.PanelInfoAgg,
                  fr.PanelInfoAgg2}) {
                EXPECT_TRUE(pannello->isHidden()) << pannello->objectName().toStdString();
                EXPECT_FALSE(pannello->Costruito()) << pannello->objectName().toStdString();
            }
            // Costruito() tells whether the widget exists without causing it to be made; for a
            // single field it returns the pointer, null until then.
            EXPECT_EQ(fr.EditScontoV[0].Costruito(), nullptr);
            EXPECT_EQ(fr.ButtonUltimoInventario.Costruito(), nullptr);
            EXPECT_EQ(campoDopo(fr.EditPrezzoVendita), fr.EditPeso);
            EXPECT_EQ(campoDopo(fr.EditQuantitaPresente), fr.EditQUtile);
            EXPECT_EQ(campoDopo(fr.EditPrezzoMedioIniziale), fr.EditInfo[1]);
        }
        Pagina p(profilo);
        p.tabx("AbilitaScoBasePrVendita", "1");
        p.tabx("IDFasciaScoBase", "5");
        p.tabx("QPresenteTuttiMag", "1");
        p.tabx("UltimoInvAnaMag_Abilita", "1");
        p.tabx("UltimaVendita_AbilitaAnaMag", "1");
        p.a.caricoInDueMagazzini("VITE M6", 100, 33);
        TMagForm& f = p.apri();
        f.show();
        testing_support::ProcessaEventi();
        TFrameMagEdit1& fr = p.fr();
        // Made by their show, not by code reaching them: their commands
        // are disabled for a read-only profile and wired otherwise.
        p.vai("VITE M6");
        // The pointers are taken with Costruito(), so a button that showing its panel did not make
        // is caught as null and not made by the test itself.
        for (QPushButton* b : {fr.ButtonUltimoInventario.Costruito(), fr.ButtonUltimaVendita.Costruito()}) {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->isEnabled(), profilo <= 100);
            p.msg.clear();
            // click() does nothing on a disabled button. The message therefore proves for profile
            // 0 that the button is enabled and connected, and its absence for 150 that the command
            // cannot run.
            b->click();
            EXPECT_EQ(p.msg.contains("Nessun inventario corrente impostato"), profilo <= 100);
        }
        for (QWidget* w : {static_cast<QWidget*>(fr.EditScontoV[0]), static_cast<QWidget*>(fr.ButtonScontoV[2]),
                           static_cast<QWidget*>(fr.EditQtaPresenteTuttiMag), static_cast<QWidget*>(fr.EditQtaUtileTuttiMag),
                           static_cast<QWidget*>(fr.ButtonUltimoInventario), static_cast<QWidget*>(fr.StaticUltimoInventario),
                           static_cast<QWidget*>(fr.ButtonUltimaVendita), static_cast<QWidget*>(fr.EditUltimaVendita)})
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        // In the place of the fields they stand for, as tall as the others.
        EXPECT_EQ(fr.EditQtaPresenteTuttiMag->mapTo(&fr, QPoint()).y(), fr.EditQuantitaPresente->mapTo(&fr, QPoint()).y());
        for (QWidget* w : {static_cast<QWidget*>(fr.ButtonUltimoInventario), static_cast<QWidget*>(fr.StaticUltimoInventario),
                           static_cast<QWidget*>(fr.EditUltimaVendita), static_cast<QWidget*>(fr.ButtonScontoV[0])})
            EXPECT_EQ(w->height(), fr.EditCodice1->height()) << w->objectName().toStdString();
        EXPECT_EQ(campoDopo(fr.EditPrezzoVendita), fr.EditScontoV[0].get());
        EXPECT_EQ(campoDopo(fr.EditScontoV[2]), fr.EditPeso);
        EXPECT_EQ(campoDopo(fr.EditQuantitaPresente), fr.EditQtaPresenteTuttiMag.get());
        EXPECT_EQ(campoDopo(fr.EditQtaPresenteTuttiMag), fr.EditQUtile);
        EXPECT_EQ(campoDopo(fr.EditQUtile), fr.EditQtaUtileTuttiMag.get());
        EXPECT_EQ(campoDopo(fr.EditPrezzoMedioIniziale), fr.EditUltimaVendita.get());
        EXPECT_EQ(campoDopo(fr.EditUltimaVendita), fr.EditInfo[1]);
        // Filled as before.
        fr.TimerQtaTuttiMagTimer();
        EXPECT_EQ(fr.EditQtaPresenteTuttiMag->text(), "133");
        // The article has no inventory to show, and the field says so with a fixed text.
        EXPECT_EQ(fr.StaticUltimoInventario->text(), "NO DATI");
        for (QLineEdit* e : fr.EditScontoV) EXPECT_EQ(e->text(), "0,00");
    }
}

// The second additional-information panel takes the first one's place,
// below the last inventory and last sale: shown together, nothing overlaps.
TEST(FrameMagEdit1, TheSecondAdditionalPanelStandsBelowTheLastInventoryAndSale)
{
    Pagina p;
    p.tabx("AbilitaInfoAggAnaMag", "2");
    p.tabx("UltimoInvAnaMag_Abilita", "1");
    p.tabx("UltimaVendita_AbilitaAnaMag", "1");
    TMagForm& f = p.apri();
    f.resize(1024, 820);
    f.show();
    testing_support::ProcessaEventi();
    TFrameMagEdit1& fr = p.fr();
    // The panels must be visible before their positions are compared, because a hidden widget is
    // not placed by the layout and its geometry would prove nothing.
    ASSERT_TRUE(fr.PanelInfoAgg2->isVisible());
    ASSERT_TRUE(fr.PanelUltimoInventario->isVisible());
    const QRect pannello = fr.PanelInfoAgg2->geometry();
    for (QWidget* w : {static_cast<QWidget*>(fr.PanelButtonUltimoInventario), static_cast<QWidget*>(fr.PanelUltimoInventario),
                       static_cast<QWidget*>(fr.PanelButtonUltimaVendita), static_cast<QWidget*>(fr.PanelUltimaVendita)}) {
        EXPECT_FALSE(w->geometry().intersects(pannello)) << w->objectName().toStdString();
        // The bottom of a QRect is its last row of pixels, so a strict comparison with the top of
        // the other means that they share none.
        EXPECT_LT(w->geometry().bottom(), pannello.top()) << w->objectName().toStdString();
    }
    // The QR panel comes after the additional one, so the vertical order is last inventory and
    // sale, additional information, QR code.
    EXPECT_GT(fr.PanelQR->geometry().top(), pannello.bottom());
}
