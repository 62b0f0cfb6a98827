// The search page of the supplier-order window on the fixture's orders: the
// criteria restrict the list and are summarised in the selection panel, a
// date that is no date adds nothing, a name with a quote is compared in its
// stored form, and a header stored outside the selection clears it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "documents/core/ricerche/FrameRicercheDocumento.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "documents/supplier_orders/list/FrameOrdFRicerche.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

namespace {

class FrameOrdFRicercheTest : public testing_support::FinestraOrdFProva {
protected:
    // The numbers listed, in list order.
    static QStringList numeri(TOrdFForm& f)
    {
        QStringList n;
        // Walks the window's own list query, so the cursor is past the last row afterwards. The
        // numbers are then sorted as text: expected lists are written in ascending order, whatever
        // order the list shows.
        f.QueryLista.first();
        for (; !f.QueryLista.eof(); f.QueryLista.next()) n << f.QueryLista.fieldByName(QStringLiteral("NDOCUMENTO")).asString();
        n.sort();
        return n;
    }
};

TEST_F(FrameOrdFRicercheTest, CriteriaRestrictTheListAndSummariseIt)
{
    struct Caso {
        const char* nome;
        std::function<void(TFrameOrdFRicerche&)> scrivi;
        QStringList numeri;
        QString riepilogo;
    };
    // The criterion "7" is a contains match and finds 0007 and 0017. The range compares text,
    // which works because the numbers are padded to four digits: 0004 to 0017 leaves out 0003 and
    // 0018.
    const Caso casi[] = {
        {"a number alone", [](TFrameOrdFRicerche& r) { r.EditNumero->setText(QStringLiteral("7")); },
         {QStringLiteral("0007"), QStringLiteral("0017")}, QStringLiteral("UPPER(NDOCUMENTO) LIKE %7%;")},
        {"a number range", [](TFrameOrdFRicerche& r) {
             r.EditNumero->setText(QStringLiteral("0004"));
             r.EditNumeroFine->setText(QStringLiteral("0017"));
         },
         {QStringLiteral("0007"), QStringLiteral("0017")},
         QStringLiteral("UPPER(NDOCUMENTO) >= 0004;UPPER(NDOCUMENTO) <= 0017;")},
        {"a date that is no date", [](TFrameOrdFRicerche& r) { r.EditDataDoc->setText(QStringLiteral("30/02/2025")); },
         {QStringLiteral("0003"), QStringLiteral("0007"), QStringLiteral("0017"), QStringLiteral("0018")}, QString()},
        {"a date", [](TFrameOrdFRicerche& r) { r.EditDataDoc->setText(QStringLiteral("12/02/2025")); },
         {QStringLiteral("0018")}, QStringLiteral("DATADOCUMENTO=12/02/2025;")},
        {"the supplier's code", [](TFrameOrdFRicerche& r) { r.EditCodiceCliente->setText(QStringLiteral("21")); },
         {QStringLiteral("0017"), QStringLiteral("0018")}, QStringLiteral("UPPER(CODICECLIENTE) LIKE %21%;")},
        {"a name with a quote", [](TFrameOrdFRicerche& r) { r.MemoRagSoc->setPlainText(QStringLiteral("D'Amico")); },
         {QStringLiteral("0017"), QStringLiteral("0018")}, QStringLiteral("UPPER(RAGSOC) LIKE %D'AMICO%;")},
    };
    TOrdFForm& f = finestra();
    f.FrameOrdFEdit1_1->ComboLinea->setCurrentIndex(0);
    // Called by hand after the index is set, so the list is reopened on the chosen line. The cases
    // below count on it: 0007 is among their results, while the other test, which skips this step,
    // does not list it.
    f.FrameOrdFEdit1_1->ComboLineaSelect();
    f.MostraPagina(TEditorDocumento::PaginaRicerche);
    TFrameOrdFRicerche& r = *f.FrameOrdFRicerche1;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // All cases run in one window, so the criteria and the name are emptied first; one left
        // from the previous case would narrow the next.
        r.AnnullaCriteriDiRicerca();
        r.MemoRagSoc->clear();
        c.scrivi(r);
        r.ButtonAttivaSel->click();
        EXPECT_EQ(numeri(f), c.numeri);
        EXPECT_EQ(f.EditSelezione->text(), c.riepilogo);
    }
    // Checked after all the cases, so it also proves that the impossible date 30/02/2025 is passed
    // over without a message.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // The supplier side: its caption, no search of the rows' text.
    EXPECT_EQ(r.ButtonCliente->text(), QStringLiteral("&Fornitore"));
    EXPECT_TRUE(r.EditTestoContenuto->isHidden());
}

TEST_F(FrameOrdFRicercheTest, AHeaderStoredOutsideTheSelectionClearsIt)
{
    TOrdFForm& f = finestra();
    f.FrameOrdFRicerche1->EditNumero->setText(QStringLiteral("7"));
    f.AttivaSelezioneClick();
    // An assertion that stops the test: what follows makes sense only if the selection is really
    // in force before the new order is created.
    ASSERT_EQ(numeri(f), (QStringList{QStringLiteral("0017")}));
    f.FrameOrdFEdit1_1ButtonNuovoClick();
    ASSERT_EQ(f.StatoTestata(), 1);
    // The key is taken before storing, to check afterwards that the list stands on this very
    // order.
    const QString id = f.IDOrdine;
    f.FrameOrdFEdit2_1ButtonMemorizzaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{TestoAnnullamentoFiltro()});
    EXPECT_TRUE(f.FrameOrdFRicerche1->EditNumero->text().isEmpty());
    EXPECT_EQ(f.IdListaCorrente(), id);
    // Three numbers, where the selection gave one, show that the list itself was reopened and not
    // just the search field emptied.
    EXPECT_EQ(numeri(f), (QStringList{QStringLiteral("0003"), QStringLiteral("0017"), QStringLiteral("0018")}));
}

} // namespace
