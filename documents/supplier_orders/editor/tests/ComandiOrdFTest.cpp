// The list page's commands of the supplier-order window: the print window,
// the direct print with the copies confirmed and put back, the second
// layout; the total to pay shown and carried into the notes; the
// instalment check under the order; the QR code's SerDoc check; copy and
// paste without the search library.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "framework/context/TabXForm.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

namespace {

// Drives the commands through the buttons and menu actions of the list page. Prints are not
// produced but recorded in `stampe` as kind, order ID and copies, messages in `messaggi`, and
// requests for the automatic commitment in `impegni`.
class ComandiOrdFTest : public testing_support::FinestraOrdFProva {
protected:
    // A window standing on the order, the list on the line given (all
    // lines when empty), the automatic commitment recorded.
    TOrdFForm& su(qint64 id, const QString& linea = QString())
    {
        TOrdFForm& f = finestra();
        // The line must be chosen before Posiziona, which can only find an order the filtered list
        // contains.
        f.FrameOrdFEdit1_1->ComboLinea->setCurrentIndex(f.FrameOrdFEdit1_1->ComboLinea->findText(linea));
        f.FrameOrdFEdit1_1->ComboLineaSelect();
        EXPECT_TRUE(f.Posiziona(id));
        // Replaces the window's own commitment, so that a test sees just whether it was asked for
        // and whether for a view or a print.
        f.ImpegnoAutomatico = [this](bool visualizza) { impegni << (visualizza ? "visualizza" : "stampa"); };
        return f;
    }
    // Filled over a whole test and never emptied, so the counts below are totals.
    QStringList impegni;
};

TEST_F(ComandiOrdFTest, PrintsWithTheCopiesConfirmedAndPutsThemBack)
{
    // Set before the window opens, as are the other settings in these tests.
    impostazione("NCopieOrdF", "3");
    const qint64 id = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
    TOrdFForm& f = su(id, QStringLiteral("OFB"));
    int proposte = 0;
    {
        // The click on the print button does not return until the confirmation closes, so the
        // driver must exist before it. It notes the proposed copies, changes them to 5 and
        // confirms.
        plat::ModalDriver d([&](plat::Form& w) {
            auto& c = static_cast<TConfStForm&>(w);
            proposte = c.SpinNCopie->value();
            c.SpinNCopie->setValue(5);
            c.ButtonSi->click();
        });
        f.FrameOrdFEdit1_1->ButtonStampa->click();
        // Exactly one window was driven, so the callback did run and its values can be relied on.
        EXPECT_EQ(d.driven(), 1);
    }
    EXPECT_EQ(proposte, 3);
    // The print gets the 5 typed in the confirmation, while the setting below reads 3 again: the
    // change holds for this print alone.
    EXPECT_EQ(stampe, QStringList{QStringLiteral("Stampa|%1|5").arg(id)});
    EXPECT_EQ(f.Contesto()->GetV(QStringLiteral("NCopieOrdF")), QStringLiteral("3"));
    // Line OFB commits an uncommitted order before its print, not before a view.
    EXPECT_EQ(impegni, QStringList{QStringLiteral("stampa")});
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));

    // Cancelled: nothing printed.
    stampe.clear();
    {
        plat::ModalDriver d([&](plat::Form& w) { static_cast<TConfStForm&>(w).ButtonNo->click(); });
        f.FrameOrdFEdit1_1->ButtonStampa->click();
    }
    EXPECT_TRUE(stampe.isEmpty());

    f.FrameOrdFEdit1_1->ButtonVisualizza->click();
    // The last part is empty because a view has no number of copies to confirm.
    EXPECT_EQ(stampe, QStringList{QStringLiteral("Interattivo|%1|").arg(id)});
    // One request more than after the first print, over the cancelled print and the view together.
    EXPECT_EQ(impegni.size(), 2);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// The view and the second layout may mail the order's attachments: the
// print window is given the attachments window on the order the list
// stands on, also right after a move (before the attachments' timer) and
// with the attachments off, when no timer points it at each order.
TEST_F(ComandiOrdFTest, TheViewIsGivenTheAttachmentsOfTheCurrentOrder)
{
    impostazione("ReportStampa2ORDF", "ordf2.fr3");
    const qint64 tre = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
    const qint64 diciassette = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0017"));
    // The order the attachments window points at when each print window is requested, or 0 if no
    // such window was passed.
    QList<int> puntati;
    RegistraApertura(FinestreOrdF::StOrdF(), [&](TRichiestaApertura& r) {
        auto* a = qobject_cast<TAllegatiForm*>(r.Valori[QStringLiteral("Allegati")].value<QObject*>());
        puntati << (a ? a->RifCollegamento : 0);
    });
    // The order of the passes matters: the setting that turns the attachments off is not removed,
    // so the pass with them on has to come first.
    for (const bool spenti : {false, true}) {
        SCOPED_TRACE(spenti);
        if (spenti) impostazione("DisabilitaAllegatiDoc", "1");
        puntati.clear();
        TOrdFForm& f = su(tre, QStringLiteral("OFB"));
        EXPECT_EQ(f.FrameOrdFEdit1_1->ButtonAllegati->isHidden(), spenti);
        // With the attachments on, the timer is still running at this point, so the view cannot
        // count on its having fired.
        EXPECT_EQ(f.FrameOrdFEdit1_1->TimerAllegati.isActive(), !spenti);
        f.FrameOrdFEdit1_1->ButtonVisualizza->click();
        // The next click follows at once, with no event processing in between that could let the
        // timer run.
        ASSERT_TRUE(f.Posiziona(diciassette));
        f.FrameOrdFEdit1_1->ButtonVisualizza->click();
        f.FrameOrdFEdit1_1->ButtonStampa2->click();
        // Three requests per pass: the view on 0003, then the view and the second layout on 0017.
        EXPECT_EQ(puntati, (QList<int>{int(tre), int(diciassette), int(diciassette)}));
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
        finestre.clear();
    }
}

TEST_F(ComandiOrdFTest, SecondLayoutAndEmptyList)
{
    const qint64 id = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
    // Called directly because click() does nothing on a disabled button, and here no second report
    // is configured.
    su(id).FrameOrdFEdit1_1ButtonStampa2Click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun report indicato per la stampa 2")});
    EXPECT_TRUE(stampe.isEmpty());
    // The window is opened anew so that it starts with the report set below.
    finestre.clear();
    impostazione("ReportStampa2ORDF", "ordf2.fr3");
    messaggi.clear();
    TOrdFForm& f = su(id);
    EXPECT_TRUE(f.FrameOrdFEdit1_1->ButtonStampa2->isEnabled());
    f.FrameOrdFEdit1_1ButtonStampa2Click();
    EXPECT_EQ(stampe, QStringList{QStringLiteral("Stampa2|%1|").arg(id)});

    sql(QStringLiteral("DELETE FROM ORDF"));
    // The rows were deleted behind the window's back; the list is empty only after this reread.
    f.AggiornaLista();
    ASSERT_TRUE(f.ListaVuota());
    stampe.clear();
    // The second layout has its report by now, so its message here is about the empty list and not
    // about the missing report.
    for (QPushButton* b : {f.FrameOrdFEdit1_1->ButtonStampa, f.FrameOrdFEdit1_1->ButtonVisualizza, f.FrameOrdFEdit1_1->ButtonStampa2}) {
        messaggi.clear();
        b->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun record selezionato")});
    }
    EXPECT_TRUE(stampe.isEmpty());
    // Covers the whole test: neither the second layout nor the refused commands asked for the
    // commitment.
    EXPECT_TRUE(impegni.isEmpty());
}

TEST_F(ComandiOrdFTest, TotalToPayIntoTheNotes)
{
    sql("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (10, 10, 'Iva 10%')");
    struct Caso {
        const char* nome;
        const char* note;    // stored notes (nullptr: NULL)
        const char* frase;   // FraseNoteOrdF (nullptr: unset)
        QString attese;
    };
    // Existing notes are kept and the phrase follows after a carriage return; with no notes there
    // is no separator. The phrase that already ends with a blank gets no second one before the
    // amount.
    const Caso casi[] = {
        {"notes and the default phrase", "xyz", nullptr, QStringLiteral("xyz\rTotale da pagare: 55")},
        {"no notes", nullptr, nullptr, QStringLiteral("Totale da pagare: 55")},
        {"a phrase ending with a blank", "", "Da saldare: ", QStringLiteral("Da saldare: 55")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0030"), QDate(2025, 3, 1));
        // 5 pieces at 10 make 50, and VAT code 10 at 10% adds 5: the 55 to pay in the expected
        // texts.
        rigaOrdineFornitore(id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 5, 10, 10);
        // A null `note` leaves the column as the order was created, which is the NULL case.
        if (c.note) sql(QStringLiteral("UPDATE ORDF SET NOTE = '%1' WHERE ID = %2").arg(QString::fromLatin1(c.note)).arg(id));
        if (c.frase) impostazione("FraseNoteOrdF", QString::fromLatin1(c.frase));
        TOrdFForm& f = su(id);
        messaggi.clear();
        f.FrameOrdFEdit1_1->MostraTotaleDaPagare->trigger();
        f.FrameOrdFEdit1_1->RiportaTotaleDaPagareNelleNote->trigger();
        // Showing the total gives the one message; carrying it into the notes is silent.
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Totale da pagare: 55")});
        EXPECT_EQ(val(QStringLiteral("SELECT NOTE FROM ORDF WHERE ID = %1").arg(id)), c.attese);
        EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
        // Order 0030 is created again in the next pass, so the window, the rows, the order and the
        // phrase all go.
        finestre.clear();
        sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id));
        sql(QStringLiteral("DELETE FROM ORDF WHERE ID = %1").arg(id));
        sql("DELETE FROM TABX WHERE NOME = 'FraseNoteOrdF'");
    }
}

TEST_F(ComandiOrdFTest, InstalmentCheckAgainstTheAmountToPay)
{
    impostazione("ModoContabScad", "1");
    const qint64 id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0031"), QDate(2025, 3, 1));
    // 20 pieces at 10 without VAT: 200 to pay, the amount the instalments are held against.
    rigaOrdineFornitore(id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 20, 10, 0);
    struct Caso {
        double importo;
        QString testo;
        bool errore;
    };
    // Instalments below the amount are no error, and one cent above is still accepted: 200.01
    // passes, 200.02 does not. 0.004 is nothing once rounded to cents, so the label stays empty.
    const Caso casi[] = {
        {80, QStringLiteral("Scad.: 80,00"), false},
        {200.01, QStringLiteral("Scad.: 200,01"), false},
        {200.02, QStringLiteral("Scad.: 200,02 ERRORE"), true},
        {0.004, QString(), false},
    };
    TOrdFForm& f = su(id);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.importo);
        importiScadenze = {c.importo};
        // The timer's handler is called by hand, so no case has to wait for it; the same window
        // serves them all.
        f.TimerScadTimer();
        QLabel* l = f.FrameOrdFEdit1_1->LabelImportoScad;
        EXPECT_EQ(l->text(), c.testo);
        // The colour is checked only when there is a text to colour.
        if (!c.testo.isEmpty())
            EXPECT_EQ(l->styleSheet(), c.errore ? QStringLiteral("color: red") : QStringLiteral("color: green"));
    }
}

TEST_F(ComandiOrdFTest, SerDocOfAnotherLineAndCopyPasteWithoutTheLibrary)
{
    // The paste below is of setting 1.
    impostazione("TipoDuplicazioneDoc", "1");
    const qint64 id = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0017"));
    // The ID is padded with zeros to five digits, so an ID of 17 would give OFA00017. The order is
    // of line OFB, hence the prefix is the part that is wrong.
    sql(QStringLiteral("UPDATE ORDF SET SERDOC = 'OFA%1' WHERE ID = %2").arg(id, 5, 10, QLatin1Char('0')).arg(id));
    TOrdFForm& f = su(id);
    f.FrameOrdFEdit1_1->ImageQRCodeClick();
    const QString attesa = QStringLiteral("OFB%1").arg(id, 5, 10, QLatin1Char('0'));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Il SerDoc OFA%1 assegnato al documento non è corretto. Dovrebbe essere %2")
                                                .arg(id, 5, 10, QLatin1Char('0'))
                                                .arg(attesa)});

    // No search library: copy and paste (of a line and type chosen) do
    // nothing and say nothing; a paste without a type is refused first.
    const QString ordini = val(QStringLiteral("SELECT COUNT(*) FROM ORDF"));
    f.FrameOrdFEdit1_1->ComboLinea->setCurrentIndex(f.FrameOrdFEdit1_1->ComboLinea->findText(QStringLiteral("OFB")));
    f.FrameOrdFEdit1_1->ComboLineaSelect();
    messaggi.clear();
    // A line alone is not enough for a paste: the document type is still unset here.
    f.FrameOrdFEdit1_1->IncollaOrdineFornitoreDaRitaglio->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("È necessario indicare il tipo documento")});
    f.FrameOrdFEdit1_1->ComboTipoDoc->setCurrentIndex(f.FrameOrdFEdit1_1->ComboTipoDoc->findText(QStringLiteral("OFBV")));
    messaggi.clear();
    f.FrameOrdFEdit1_1->CopiaOrdineFornitoreInRitaglio->trigger();
    f.FrameOrdFEdit1_1->IncollaOrdineFornitoreDaRitaglio->trigger();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // Neither the refused paste nor the silent one created an order.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ORDF")), ordini);
}

} // namespace
