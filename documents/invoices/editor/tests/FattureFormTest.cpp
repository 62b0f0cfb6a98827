// The invoice editor on a temporary archive: opened from the article
// history's entry in either mode, the line that is not valid, the caller's
// data module, the invoice lock between two users, the closing rule and
// the user's last line, tabs and the lock's bound values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>
#include <functional>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/BarraRigheFatture.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "documents/invoices/picking/PickingFatture.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "documents/invoices/search/FrameFattureRicerche.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "testing/core/TransazioniAttive.h"
#include "testing/documents/FinestraFattureProva.h"

using namespace warf;

namespace {

class FattureFormTest : public testing_support::FinestraFattureProva {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        FinestraFattureProva::SetUp();
    }
    void TearDown() override
    {
        RegistraEditorDocumento(QStringLiteral("FT"), {});
        RegistraEditorDocumento(QStringLiteral("FCAR"), {});
        FinestraFattureProva::TearDown();
    }
    QString ultimaLinea(const char* parametro, int chi)
    {
        return inst.userScalar(QStringLiteral("SELECT VALORE FROM TABQORVINE WHERE PARAMETRO = '%1' AND UTENTE = %2")
                                   .arg(QString::fromLatin1(parametro))
                                   .arg(chi));
    }
};

TEST_F(FattureFormTest, OpensFromTheHistoryOnTheInvoiceOfItsLine)
{
    struct Caso {
        bool acquisto;
        const char *tipo, *linea, *storico, *titolo, *schede, *parametro;
    };
    const Caso casi[] = {
        {false, "FT", "FT1", "FT2", "Gestione Fatture - Utente: mario - Ditta: DITTA", "FT|Testo|Ricerche|",
         "UltimaLineaFT"},
        {true, "FCAR", "FCAR1", "FCAR2", "Gestione Fatture di carico - Utente: mario - Ditta: DITTA",
         "FTCAR|Testo|Ricerche|", "UltimaLineaFTCar"},
    };
    RegistraEditorFatture();
    // The history's line is not the user's last one, which stays.
    sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF) VALUES ('FT2', 'FT', 'FTV')");
    sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF) VALUES ('FCAR2', 'FCAR', 'FTA')");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        const qint64 id = testataFattura(c.acquisto);
        sql(QStringLiteral("UPDATE %1 SET LINEA = '%2' WHERE ID = %3")
                .arg(c.acquisto ? "FATTURECAR" : "FATTURE", QString::fromLatin1(c.storico))
                .arg(id));
        TRichiestaDocumento r;
        r.SlotContesto = contesto(utente);
        r.Tipo = QString::fromLatin1(c.tipo);
        r.Linea = QString::fromLatin1(c.storico);
        r.ID = id;
        r.SalvaUltimaLinea = false;
        QString titolo, schede, corrente, tabella;
        {
            plat::ModalDriver d([&](plat::Form& f) {
                auto& w = static_cast<TFattureForm&>(f);
                titolo = w.caption();
                for (int i = 0; i < w.TabSet->count(); ++i) schede += w.TabSet->tabText(i) + QLatin1Char('|');
                corrente = w.IdListaCorrente();
                tabella = w.TabellaTestata;
                w.close();
            });
            EditorDocumento(r.Tipo)(r);
            EXPECT_EQ(d.driven(), 1);
        }
        EXPECT_TRUE(r.Trovato) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(titolo, QString::fromUtf8(c.titolo));
        EXPECT_EQ(schede, QString::fromLatin1(c.schede));
        EXPECT_EQ(corrente, QString::number(id));
        EXPECT_EQ(tabella, c.acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE"));
        EXPECT_EQ(ultimaLinea(c.parametro, utente), QString::fromLatin1(c.linea));
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}


TEST_F(FattureFormTest, ALineThatIsNotValidWarnsAndFallsBackToTheFirstEntry)
{
    sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF) VALUES ('FT2', 'FT', 'FTV')");
    struct Caso {
        bool acquisto, esclusa;
        const char *avviso, *prima;
    };
    // Without excluded lines the first entry is the empty one (every line);
    // a user barred from some "FT" line has none.
    const Caso casi[] = {
        {false, false, "Linea FATTURE impostata non valida", ""},
        {false, true, "Linea FATTURE impostata non valida", "FT1"},
        {true, false, "Linea FATTURE di carico impostata non valida", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.avviso);
        sql("DELETE FROM LINEEUTENTIESCLUSI");
        if (c.esclusa)
            sql(QStringLiteral("INSERT INTO LINEEUTENTIESCLUSI (LINEA, CODICEUTENTE) VALUES ('FT2', '%1')").arg(utente));
        inst.setUserParameter(utente, "DITTA", c.acquisto ? "UltimaLineaFTCar" : "UltimaLineaFT", "");
        messaggi.clear();
        TFattureForm& f = finestra(c.acquisto);
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromLatin1(c.avviso)});
        EXPECT_EQ(f.FrameFattureEdit1_1->ComboLinea->currentIndex(), 0);
        EXPECT_EQ(f.FrameFattureEdit1_1->ComboLinea->currentText(), QString::fromLatin1(c.prima));
        EXPECT_TRUE(f.QueryLista.active());
    }
}

TEST_F(FattureFormTest, TheCallersDataModuleOutlivesTheWindow)
{
    const qint64 id = testataFattura(false);
    auto dm = std::make_unique<TDataModuleLert>(contesto(utente));
    {
        TFattureForm f(nullptr, dm.get(), false);
        EXPECT_FALSE(f.PossiedeModulo());
        EXPECT_EQ(f.ModuloDocumenti(), dm.get());
        EXPECT_EQ(f.Contesto(), dm->Contesto());
        ASSERT_TRUE(f.Posiziona(id));
        f.show();
        f.close();
    }
    // The module still works, and keeps the hooks module it had (none).
    EXPECT_EQ(dm->ModuloAzinel, nullptr);
    EXPECT_EQ(dm->TipoDocDefaultLinea(QStringLiteral("FT1")), QStringLiteral("FTV"));
    TFattureForm proprio(nullptr, contesto(utente), true);
    EXPECT_TRUE(proprio.PossiedeModulo());
}

TEST_F(FattureFormTest, TheSecondUserIsRefusedTheLockTheFirstHolds)
{
    const qint64 id = testataFattura(true);
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 2, 5);
    const qint64 altra = testataFattura(true, "0002");
    TFattureForm& primo = finestra(true);
    TFattureForm& secondo = finestra(true, secondoUtente);
    primo.IDDocumento = QString::number(id);
    secondo.IDDocumento = QString::number(id);
    ASSERT_TRUE(primo.LockFatture());
    EXPECT_FALSE(secondo.LockFatture());
    EXPECT_EQ(secondo.UltimoBlocco().Esito, TEsitoBlocco::Conflitto);
    // The rows of the held invoice open read-only for the second user.
    ASSERT_TRUE(secondo.Posiziona(id));
    secondo.VaiAlTesto();
    EXPECT_TRUE(secondo.TestoSolaLettura());
    EXPECT_EQ(secondo.MotivoSolaLettura(), QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"));
    secondo.ChiudiRighe();

    // A quote in the ID is no statement: nothing is locked, not even the
    // other invoice.
    primo.IDDocumento = QString::number(altra) + QStringLiteral("' OR '1'='1");
    EXPECT_FALSE(primo.LockFatture());
    EXPECT_EQ(primo.UltimoBlocco().Esito, TEsitoBlocco::Errore);
    secondo.IDDocumento = QString::number(altra);
    EXPECT_TRUE(secondo.LockFatture());
    // The failed lock released the first one too.
    secondo.IDDocumento = QString::number(id);
    EXPECT_TRUE(secondo.LockFatture());
}

TEST_F(FattureFormTest, ClosingIsRefusedWhileAHeaderOrChangedRowsAreOpen)
{
    const qint64 id = testataFattura(false);
    struct Caso {
        const char* nome;
        TModoTestata modo;
        bool righeModificate;
    };
    const Caso casi[] = {{"nuovo", TModoTestata::Nuovo, false},
                         {"modifica", TModoTestata::Modifica, false},
                         {"righe", TModoTestata::Consultazione, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TFattureForm& f = finestra();
        ASSERT_TRUE(f.Posiziona(id));
        f.show();
        f.IDDocumento = QString::number(id);
        f.SettaggioInterfaccia(c.modo);
        f.TestoModificato = c.righeModificate;
        messaggi.clear();
        EXPECT_FALSE(f.close());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(messaggi.texts(),
                  QStringList{QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")});
        EXPECT_EQ(f.ModoInterfaccia(), int(c.modo));
        f.SettaggioInterfaccia(TModoTestata::Consultazione);
        f.TestoModificato = false;
        EXPECT_TRUE(f.close());
    }
}

TEST_F(FattureFormTest, ClosingOnTheRowsLeavesThemAndKeepsTheLineWhenAsked)
{
    sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF) VALUES ('FCAR2', 'FCAR', 'FTA')");
    const qint64 id = testataFattura(true);
    sql(QStringLiteral("UPDATE FATTURECAR SET LINEA = 'FCAR2' WHERE ID = %1").arg(id));
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 2, 5);
    for (bool salva : {false, true}) {
        SCOPED_TRACE(salva);
        inst.setUserParameter(utente, "DITTA", "UltimaLineaFTCar", "FCAR1");
        TFattureForm& f = finestra(true);
        f.SalvaUltimaLinea = salva;
        QComboBox* linea = f.FrameFattureEdit1_1->ComboLinea;
        linea->setCurrentIndex(linea->findText("FCAR2"));
        f.FrameFattureEdit1_1->ComboLineaSelect();
        ASSERT_TRUE(f.Posiziona(id));
        f.show();
        f.VaiAlTesto();
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        ASSERT_FALSE(f.TestoModificato);
        EXPECT_TRUE(f.close());
        // The rows were not closed (the page stays), yet the lock is gone.
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        TFattureForm& altro = finestra(true, secondoUtente);
        altro.IDDocumento = QString::number(id);
        EXPECT_TRUE(altro.LockFatture());
        altro.close();
        EXPECT_EQ(ultimaLinea("UltimaLineaFTCar", utente), salva ? QStringLiteral("FCAR2") : QStringLiteral("FCAR1"));
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(FattureFormTest, TheModeAndTheSettingsShapeTheWindow)
{
    impostazione("NCopieFT", "2");
    impostazione("NCopieFTAcc", "3");
    impostazione("AbilitaGestioneVeicoli", "1");
    impostazione("CodiceArticoloOmaggio", "ART1");
    impostazione("CodiceIVAOmaggio", "22");
    sql("UPDATE LINEE SET MOVSUSTAMPA = '1', MOVSUUSCITATESTO = '1' WHERE NOME IN ('FT1', 'FCAR1')");
    impostazione("ChiamateEsterneAbilitaFatture1", "1");
    impostazione("ChiamateEsterneDLLFatture1", "Esterna.dll");
    impostazione("ChiamateEsterneFunzioneFatture1", "Avvia");
    impostazione("ChiamateEsterneEtichettaFatture1", "Esporta");
    for (bool acquisto : {false, true}) {
        SCOPED_TRACE(acquisto);
        TFattureForm& f = finestra(acquisto);
        TTabXForm* ctx = f.Contesto();
        EXPECT_EQ(ctx->GetV(QStringLiteral("NCopieFT")), QStringLiteral("2"));
        EXPECT_EQ(ctx->GetV(QStringLiteral("NCopieFTAcc")), QStringLiteral("3"));
        // Vehicles are a sales matter; their columns join the list.
        EXPECT_EQ(f.GestioneVeicoli, !acquisto);
        ASSERT_TRUE(f.QueryLista.active());
        EXPECT_EQ(f.QueryLista.findField(QStringLiteral("CODICEVEICOLO")) != nullptr, !acquisto);
        EXPECT_EQ(f.FrameFattureEdit1_1->PanelVeicoli->isHidden(), acquisto);
        EXPECT_TRUE(f.MovSuStampa());
        EXPECT_FALSE(f.MovSuVisualizza());
        EXPECT_TRUE(f.MovSuUscitaTesto());
        EXPECT_TRUE(f.Aggiungiomaggio1->isEnabled());
        EXPECT_EQ(f.Modificaprezzoconaggiornamentomag1->isVisible(), acquisto);
        EXPECT_EQ(f.Excelscostamenti1->isVisible(), acquisto);
        EXPECT_EQ(f.Creaseriale1->isEnabled(), acquisto);
        EXPECT_EQ(f.FrameFattureEdit1_1->ButtonChiamateEsterneFatture1->text(), QStringLiteral("Esporta"));
        EXPECT_FALSE(f.FrameFattureEdit1_1->ButtonChiamateEsterneFatture1->isHidden());
        EXPECT_EQ(f.DllEsterna1, QStringLiteral("Esterna.dll"));
        EXPECT_TRUE(f.FrameFattureTestoButton1->ButtonEliminaLock->isHidden());
        EXPECT_TRUE(f.FrameFattureTestoButton1->ButtonEliminaUnLock->isHidden());
        EXPECT_EQ(f.NoteBook->count(), 5);
        EXPECT_EQ(f.PaginaNotebook(TEditorDocumento::PaginaBarcodeVer)->objectName(), QStringLiteral("Barcode Ver"));
        EXPECT_EQ(f.PaginaNotebook(TEditorDocumento::PaginaImballoVer)->objectName(), QStringLiteral("Imballo Ver"));
    }
    // A line without the settings moves nothing by itself; no gift row
    // without its VAT code.
    sql("UPDATE LINEE SET MOVSUSTAMPA = NULL, MOVSUUSCITATESTO = '0' WHERE NOME = 'FT1'");
    sql("DELETE FROM TABX WHERE NOME = 'CodiceIVAOmaggio'");
    TFattureForm& f = finestra();
    EXPECT_FALSE(f.MovSuStampa() || f.MovSuVisualizza() || f.MovSuUscitaTesto());
    EXPECT_FALSE(f.Aggiungiomaggio1->isEnabled());
}

// The line's stock switches are not read by the list's opening: the first
// command that asks for them reads them, and every later opening of the
// list (another line chosen) has them read again, for the new line.
TEST_F(FattureFormTest, TheLinesStockSwitchesAreReadWhenAskedAfterEachOpeningOfTheList)
{
    sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF) VALUES ('FT2', 'FT', 'FTV')");
    sql("UPDATE LINEE SET MOVSUSTAMPA = '1', MOVSUVISUALIZZA = '1' WHERE NOME = 'FT1'");
    sql("UPDATE LINEE SET MOVSUUSCITATESTO = '1' WHERE NOME = 'FT2'");
    TFattureForm& f = finestra();
    QComboBox* linee = f.FrameFattureEdit1_1->ComboLinea;
    ASSERT_EQ(linee->currentText(), QStringLiteral("FT1"));
    EXPECT_TRUE(f.MovSuStampa());
    EXPECT_TRUE(f.MovSuVisualizza());
    EXPECT_FALSE(f.MovSuUscitaTesto());
    const int ft2 = linee->findText(QStringLiteral("FT2"));
    ASSERT_GE(ft2, 0);
    linee->setCurrentIndex(ft2);
    emit linee->activated(ft2);
    ASSERT_EQ(f.ModuloDocumenti()->UltimaLineaFT, QStringLiteral("FT2"));
    EXPECT_FALSE(f.MovSuStampa());
    EXPECT_FALSE(f.MovSuVisualizza());
    EXPECT_TRUE(f.MovSuUscitaTesto());
}

// The opening reads the list frame's settings with the window's at once:
// each still shapes the list page (a user's own value only for that user),
// the frame holds none of them after the opening, and a setting changed
// from another connection shapes the next opening.
TEST_F(FattureFormTest, TheListsSettingsReadWithTheOpeningsShapeThePageAndAreReadAgainAtTheNext)
{
    {
        TFattureForm& f = finestra(true);
        TFrameFattureEdit1& l = *f.FrameFattureEdit1_1;
        EXPECT_TRUE(l.ButtonProduzione->isHidden());
        EXPECT_FALSE(l.ButtonAllegati->isHidden());
        EXPECT_FALSE(l.DataInizioFTE.isValid());
        EXPECT_EQ(l.ImpostazioniApertura(), nullptr);
        TFattureForm& v = finestra();
        EXPECT_TRUE(v.FrameFattureEdit1_1->PanelInfo1Rapido->isHidden());
    }
    for (const char* n : {"AbilitaProduzSerDoc", "DisabilitaAllegatiDoc"}) impostazione(n, "1");
    impostazione("FTE_DataInizio", "01/02/2019");
    // The quick info is the user's own: a general row or another user's
    // leaves this user's page as it was.
    impostazione("Info1RapidoFT", "1");
    impostazione("Info1RapidoFT", "1", secondoUtente);
    {
        TFattureForm& f = finestra(true);
        TFrameFattureEdit1& l = *f.FrameFattureEdit1_1;
        EXPECT_FALSE(l.ButtonProduzione->isHidden());
        EXPECT_TRUE(l.ButtonAllegati->isHidden());
        EXPECT_EQ(l.DataInizioFTE, QDate(2019, 2, 1));
        EXPECT_EQ(l.ImpostazioniApertura(), nullptr);
        EXPECT_TRUE(finestra().FrameFattureEdit1_1->PanelInfo1Rapido->isHidden());
    }
    impostazione("Info1RapidoFT", "1", utente);
    EXPECT_FALSE(finestra().FrameFattureEdit1_1->PanelInfo1Rapido->isHidden());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(FattureFormTest, TheHiddenPagesAreMadeWhenFirstShownOrReachedWiredOnceAsTheirPageLeftThem)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, "ART1", "Articolo uno", 2, 5);
    TFattureForm& f = finestra();
    EXPECT_FALSE(f.FrameFattureEdit2_1.Costruito());
    EXPECT_FALSE(f.FrameFattureRicerche1.Costruito());
    EXPECT_FALSE(f.FrameFattureTestoEdit1.Costruito());
    EXPECT_FALSE(f.FrameFattureTestoButton1.Costruito());
    EXPECT_FALSE(f.Picking->FrameFattureBarcodeVer1.Costruito());
    EXPECT_FALSE(f.Picking->FrameFattureImballoVer1.Costruito());
    EXPECT_FALSE(f.GridTesto->model());

    // Reached by code on the list page: the rows page is made whole, on its
    // page, its bar disabled as the list page leaves it.
    QPushButton* nuova = f.FrameFattureTestoButton1->ButtonNuovo;
    ASSERT_TRUE(f.FrameFattureTestoEdit1.Costruito());
    EXPECT_TRUE(f.PaginaNotebook(TEditorDocumento::PaginaTesto)->isAncestorOf(f.FrameFattureTestoEdit1.Costruito()));
    EXPECT_TRUE(f.PaginaNotebook(TEditorDocumento::PaginaTesto)->isAncestorOf(nuova));
    EXPECT_TRUE(f.GridTesto->model());
    EXPECT_FALSE(nuova->isEnabled());
    EXPECT_FALSE(f.FrameFattureTestoButton1->ButtonBarcodeVer->isEnabled());
    EXPECT_FALSE(f.FrameFattureTestoButton1->ButtonDuplica->isEnabled());
    EXPECT_FALSE(f.FrameFattureTestoEdit1->PaginaTestoAttiva);
    EXPECT_FALSE(f.FrameFattureRicerche1.Costruito());
    EXPECT_FALSE(f.FrameFattureEdit2_1.Costruito());

    // Shown on a window on screen: the search frame appears at once and
    // answers its buttons; shown again it is the same frame.
    f.show();
    ASSERT_TRUE(f.Posiziona(id));
    f.FrameFattureEdit1_1->ButtonRicerche->click();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaRicerche);
    TFrameFattureRicerche* ricerche = f.FrameFattureRicerche1.Costruito();
    ASSERT_TRUE(ricerche);
    EXPECT_TRUE(ricerche->isVisible());
    ricerche->ButtonRitorna->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    EXPECT_FALSE(ricerche->ButtonRitorna->isEnabled());
    f.MostraPagina(TEditorDocumento::PaginaRicerche);
    EXPECT_EQ(f.findChildren<TFrameFattureRicerche*>().size(), 1);
    f.MostraPagina(TEditorDocumento::PaginaLista);

    // The header page appears with a new invoice, and its cancel answers.
    const QString prima = val(QStringLiteral("SELECT COUNT(*) FROM FATTURE"));
    f.FrameFattureEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Nuovo) << messaggi.texts().join(" | ").toStdString();
    ASSERT_TRUE(f.FrameFattureEdit2_1.Costruito());
    EXPECT_TRUE(f.FrameFattureEdit2_1.Costruito()->isVisible());
    f.FrameFattureEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURE")), prima);

    // The rows page opened on a window whose bar was made before: the rows
    // load and the bar writes.
    ASSERT_TRUE(f.Posiziona(id));
    f.FrameFattureEdit1_1->ButtonTesto->click();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_EQ(f.FrameFattureTestoEdit1->Righe().recordCount(), 1);
    EXPECT_TRUE(nuova->isEnabled());
    EXPECT_TRUE(f.FrameFattureTestoEdit1->PaginaTestoAttiva);
    EXPECT_TRUE(f.ChiudiRighe());
    f.close();

    // A page a script selects on a window on screen is made after it is
    // shown: its frame shows at once all the same. A closing of the rows
    // asked before the rows page was ever made runs the invoice's steps.
    TFattureForm& g = finestra();
    g.show();
    g.NoteBook->setCurrentIndex(TEditorDocumento::PaginaRicerche);
    ASSERT_TRUE(g.FrameFattureRicerche1.Costruito());
    EXPECT_TRUE(g.FrameFattureRicerche1.Costruito()->isVisible());
    g.MostraPagina(TEditorDocumento::PaginaLista);
    bool passo = false;
    for (TPassoChiusura& p : g.PassiChiusura)
        if (p.Nome == QLatin1String("Fine")) p.Esegui = [&] { return passo = true; };
    EXPECT_TRUE(g.ChiudiRighe());
    EXPECT_TRUE(passo);
    EXPECT_TRUE(g.FrameFattureTestoEdit1.Costruito());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// The list page's fields that only some invoices show (the moved mark's
// value, the net to pay of a withholding, the simplified-invoice warning)
// are made the first time an invoice shows them, or code reaches them, not
// with the window; shown, they hold the invoice's values and answer as
// before, and the next invoice hides them again.
TEST_F(FattureFormTest, TheListFieldsSomeInvoicesShowAreMadeWhenFirstShown)
{
    const qint64 semplice = testataFattura(false);
    const qint64 spostata = testataFattura(false, "0002");
    sql(QStringLiteral("UPDATE FATTURE SET SCARICATO = 1, RITACC = 10, TOTNETTODAPAGARE = 90 WHERE ID = %1").arg(spostata));
    TFattureForm& f = finestra();
    f.show();
    ASSERT_TRUE(f.Posiziona(semplice));
    QApplication::processEvents();
    TFrameFattureEdit1& l = *f.FrameFattureEdit1_1;
    EXPECT_FALSE(l.DBTextScaricato.Costruito());
    EXPECT_FALSE(l.ButtonTotNettoDaPagare.Costruito());
    EXPECT_FALSE(l.EditTotNettoDaPagare.Costruito());
    EXPECT_FALSE(l.LabelFTElSemplificata.Costruito());

    ASSERT_TRUE(f.Posiziona(spostata));
    QApplication::processEvents();
    ASSERT_TRUE(l.DBTextScaricato.Costruito());
    EXPECT_TRUE(l.DBTextScaricato->isVisible());
    EXPECT_EQ(l.DBTextScaricato->text(), QStringLiteral("1"));
    ASSERT_TRUE(l.EditTotNettoDaPagare.Costruito());
    EXPECT_TRUE(l.EditTotNettoDaPagare->isVisible());
    EXPECT_EQ(l.EditTotNettoDaPagare->text(), QStringLiteral("90,00"));
    EXPECT_TRUE(l.ButtonTotNettoDaPagare->isVisible());
    EXPECT_FALSE(l.LabelFTElSemplificata.Costruito());
    messaggi.clear();
    l.ButtonTotNettoDaPagare->click();
    EXPECT_EQ(messaggi.texts(), QStringList{TestoFinestraNonDisponibile()});

    ASSERT_TRUE(f.Posiziona(semplice));
    EXPECT_FALSE(l.DBTextScaricato->isVisibleTo(&l));
    EXPECT_FALSE(l.ButtonTotNettoDaPagare->isVisibleTo(&l));
    // Reached by code on a window that never showed it: made, hidden.
    TFattureForm& g = finestra();
    ASSERT_TRUE(g.Posiziona(semplice));
    EXPECT_EQ(g.FrameFattureEdit1_1->LabelFTElSemplificata->text(), QStringLiteral("Attenzione: documento di tipo semplificato"));
    EXPECT_FALSE(g.FrameFattureEdit1_1->LabelFTElSemplificata->isVisibleTo(g.FrameFattureEdit1_1));
}

TEST_F(FattureFormTest, LeavingTheRowsTabLeavesThemEvenWhenTheirClosingStops)
{
    // Without invoices the tabs do not move.
    TFattureForm& vuota = finestra(true);
    vuota.TabSet->setCurrentIndex(1);
    EXPECT_EQ(vuota.TabSet->currentIndex(), 0);
    EXPECT_EQ(vuota.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);

    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, "ART1", "Articolo uno", 1, 5);
    TFattureForm& f = finestra();
    f.show();
    ASSERT_TRUE(f.Posiziona(id));
    // Tab 1 enters the rows.
    f.TabSet->setCurrentIndex(1);
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_TRUE(f.FrameFattureTestoButton1->ButtonNuovo->isEnabled());
    EXPECT_TRUE(f.FrameFattureTestoButton1->ButtonBarcodeVer->isEnabled());
    // A closing step that stops (a check the user did not pass): the tab
    // asked for is shown all the same.
    bool fermato = false;
    f.PassiChiusura.insert(f.PassiChiusura.begin(), TPassoChiusura{QStringLiteral("Controllo"), [&] {
                                                                        fermato = true;
                                                                        return false;
                                                                    }});
    f.TabSet->setCurrentIndex(2);
    EXPECT_TRUE(fermato);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaRicerche);
    EXPECT_EQ(f.TabSet->currentIndex(), 2);
    f.TabSet->setCurrentIndex(0);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
}

// However the rows are left (the code, the rows' "Chiudi", F11, F12, the
// list's tab), the lock goes with its transaction and none is started in
// its place: from the lock's release on, the closing's reads (the list,
// the checks, the plafond) hold no snapshot and start no write transaction
// of the window; the list stands on the invoice, as committed, another
// user's change seen; another user can lock it, and the next opening of
// its rows locks it again.
TEST_F(FattureFormTest, EveryWayOutOfTheRowsLetsTheLockGoWithoutStartingAnother)
{
    using testing_support::TransazioniAttive;
    using testing_support::TransazioniContate;
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, "ART1", "Articolo uno", 1, 5);
    struct Via {
        const char* nome;
        std::function<void(TFattureForm&)> esci;
        int pagina;
    };
    auto tasto = [](TFattureForm& f, Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(f.GridTesto.get(), &e);
    };
    const Via vie[] = {
        {"codice", [](TFattureForm& f) { EXPECT_TRUE(f.ChiudiRighe()); }, TEditorDocumento::PaginaLista},
        {"Chiudi", [](TFattureForm& f) { f.FrameFattureTestoButton1->ButtonChiudi->click(); }, TEditorDocumento::PaginaLista},
        {"F11", [&](TFattureForm& f) { tasto(f, Qt::Key_F11); }, TEditorDocumento::PaginaLista},
        {"F12", [&](TFattureForm& f) { tasto(f, Qt::Key_F12); }, TEditorDocumento::PaginaRicerche},
        {"scheda", [](TFattureForm& f) { f.TabSet->setCurrentIndex(0); }, TEditorDocumento::PaginaLista},
    };
    int numero = 0;
    for (const Via& v : vie) {
        SCOPED_TRACE(v.nome);
        TFattureForm& f = finestra();
        f.show();
        ASSERT_TRUE(f.Posiziona(id));
        plat::Database& db = f.Contesto()->IBDatabase1;
        f.VaiAlTesto();
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        // Another user renames the invoice's customer while its rows are open.
        const QString nome = QStringLiteral("Cliente %1").arg(++numero);
        // What the window holds as the closing starts (its main
        // transaction, ended when idle), the lock's aside.
        const int prima = TransazioniAttive(db, TransazioniContate::NonSoloLettura) - (f.Transazione2.inTransaction() ? 1 : 0);
        sql(QStringLiteral("UPDATE CLIENTI SET RAGSOC = '%1' WHERE CODICE = (SELECT CODICECLIENTE FROM FATTURE WHERE ID = %2)")
                .arg(nome)
                .arg(id));
        int durante = -1;
        bool bloccoDurante = true, bloccoAllaFine = true;
        auto dopo = std::find_if(f.PassiChiusura.begin(), f.PassiChiusura.end(),
                                 [](const TPassoChiusura& p) { return p.Nome == QLatin1String("Controlli documento"); });
        ASSERT_NE(dopo, f.PassiChiusura.end());
        f.PassiChiusura.insert(dopo, TPassoChiusura{QStringLiteral("Osservazione"), [&] {
                                                     bloccoDurante = f.Transazione2.inTransaction();
                                                     durante = TransazioniAttive(db, TransazioniContate::NonSoloLettura);
                                                     return true;
                                                 }});
        auto fine = std::find_if(f.PassiChiusura.begin(), f.PassiChiusura.end(),
                                 [](const TPassoChiusura& p) { return p.Nome == QLatin1String("Fine"); });
        ASSERT_NE(fine, f.PassiChiusura.end());
        int allaFine = -1;
        f.PassiChiusura.insert(fine, TPassoChiusura{QStringLiteral("Osservazione finale"), [&] {
                                                     bloccoAllaFine = f.Transazione2.inTransaction();
                                                     allaFine = TransazioniAttive(db, TransazioniContate::NonSoloLettura);
                                                     return true;
                                                 }});
        v.esci(f);
        EXPECT_EQ(f.NoteBook->currentIndex(), v.pagina);
        EXPECT_FALSE(bloccoDurante) << "the lock's transaction was started again";
        EXPECT_FALSE(bloccoAllaFine);
        EXPECT_LE(durante, prima) << "the closing's reads started a write transaction";
        EXPECT_LE(allaFine, prima);
        EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
        EXPECT_EQ(f.CampoLista(QStringLiteral("RAGSOC")), nome);
        TFattureForm& altro = finestra(false, secondoUtente);
        altro.IDDocumento = QString::number(id);
        EXPECT_TRUE(altro.LockFatture());
        altro.close();
        // The next opening of the rows locks the invoice again.
        if (f.NoteBook->currentIndex() != TEditorDocumento::PaginaLista) f.TabSet->setCurrentIndex(0);
        f.VaiAlTesto();
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        EXPECT_FALSE(f.TestoSolaLettura());
        TFattureForm& terzo = finestra(false, secondoUtente);
        terzo.IDDocumento = QString::number(id);
        EXPECT_FALSE(terzo.LockFatture());
        terzo.close();
        EXPECT_TRUE(f.ChiudiRighe());
        f.close();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

} // namespace

// The list's stored layout as each opening shows it: a width, a title and a
// place the window stored as it closed, then each changed by another user
// (another attachment) between two openings, then a sort and the rows
// taken away; every opening shows what is stored when it opens.
TEST_F(FattureFormTest, EachOpeningShowsTheListLayoutStoredLastByThisWindowOrAnotherUser)
{
    testataFattura(false);
    testataFattura(false, "0002");
    struct Mostrato {
        int larghezza, posizione;
        QString titolo, istruzione;
    };
    auto apri = [&](const std::function<void(TZynGrid&)>& cambia = {}) {
        TFattureForm& f = finestra();
        f.resize(1000, 700);
        f.show();
        QCoreApplication::processEvents();
        TZynGrid& g = *f.GridLista;
        const int c = g.ColonnaDiCampo(QStringLiteral("NDOCUMENTO"));
        EXPECT_GE(c, 0);
        const Mostrato m{g.LarghezzaColonna(c), g.PosizioneColonna(c), g.TitoloColonna(c), f.QueryLista.sql()};
        if (cambia) cambia(g);
        EXPECT_TRUE(f.close());
        return m;
    };
    const Mostrato prima = apri([](TZynGrid& g) {
        const int c = g.ColonnaDiCampo(QStringLiteral("NDOCUMENTO"));
        g.ImpostaLarghezzaColonna(c, 173);
        g.horizontalHeader()->moveSection(g.PosizioneColonna(c), 0);
    });
    EXPECT_NE(prima.larghezza, 173);
    // Stored by this window as it closed.
    Mostrato m = apri();
    EXPECT_EQ(m.larghezza, 173);
    EXPECT_EQ(m.posizione, 0);

    TFattureForm& sonda = finestra();
    const QString dove = QStringLiteral(" WHERE CODICEPROGETTO = %1 AND CODICESITUAZIONE = %2 AND CODICEUTENTE = %3")
                             .arg(sonda.GridLista->CodiceProgetto)
                             .arg(sonda.GridLista->Situazione())
                             .arg(sonda.GridLista->Utente);
    sonda.close();
    ASSERT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOASP1") + dove + " AND NOMECAMPO = 'NDOCUMENTO'"),
              QStringLiteral("1"));
    // Then by another user, between two openings.
    sql(QStringLiteral("UPDATE STOASP1 SET LARGHEZZA = 201, NOMECOLONNA = 'Numero fattura'") + dove +
        " AND NOMECAMPO = 'NDOCUMENTO'");
    m = apri();
    EXPECT_EQ(m.larghezza, 201);
    EXPECT_EQ(m.titolo, QStringLiteral("Numero fattura"));
    EXPECT_EQ(m.posizione, 0);
    sql(QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO = 2") + dove + " AND NOMECAMPO = 'NDOCUMENTO'");
    m = apri();
    EXPECT_TRUE(m.istruzione.contains(QStringLiteral("NDOCUMENTO DESC"))) << m.istruzione.toStdString();
    sql(QStringLiteral("DELETE FROM STOASP1") + dove);
    m = apri();
    EXPECT_EQ(m.titolo, prima.titolo);
    EXPECT_EQ(m.posizione, prima.posizione);
    EXPECT_FALSE(m.istruzione.contains(QStringLiteral("NDOCUMENTO DESC")));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}
