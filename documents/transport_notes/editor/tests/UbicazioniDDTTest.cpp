// Locations in the note editor: the proposal from the rows bar, the
// "Posizionamento" dialog of the rows bar's location button, and the split
// of the rows by their pick tags from the rows popup, stored in one save.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "documents/transport_notes/editor/DDTUbicazioneDialog.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/db/Schema.h"
#include "testing/documents/SchemaPickingProva.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

// The literals hold accented letters, as in the messages compared below, so they are decoded as
// UTF-8 and not as Latin-1.
QString q(const char* s) { return QString::fromUtf8(s); }

// Warehouse 1 is linked to both lines: R1 of the picking class PK (weight
// 2) holds 4 pieces of ART1, S1 of the bulk-stock class HV (weight 10) 5.
class UbicazioniDDTTest : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        // The base fixture comes first because it provides the instance that the schema and the
        // rows below go into.
        FinestraNoteProva::SetUp();
        Schema s;
        s.addColumns(q("UBICAZIONI"), {Colonna("MAGAZZINO", "INTEGER"), Colonna("CODICEUBICAZIONE", "VARCHAR(10)"),
                                       Colonna("CLASSIFICAZIONE1", "VARCHAR(10)")});
        s.addColumns(q("UBICAZIONICLASS1"), {Colonna("CODICE", "VARCHAR(10)", true), Colonna("DESCRIZIONE", "VARCHAR(50)"),
                                             Colonna("PESOPICKING", "INTEGER")});
        testing_support::DichiaraTabellePicking(s);
        // Up to here the columns and tables are only declared in s. The statements that follow use
        // them, so the schema must be applied before the first of them.
        inst.applyCompanySchema(s);
        plat::setLibraryFormats();
        sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME IN ('DDT1', 'DCAR1')");
        sql("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('PK', 'RIASS', 2)");
        sql("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('HV', 'STK_PES', 10)");
        sql("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (1, 'R1', 'PK')");
        sql("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (1, 'S1', 'HV')");
        sql("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
            "QUANTITAPRESENTE) VALUES (1, 'R1', 'ART1', '', 4)");
        sql("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
            "QUANTITAPRESENTE) VALUES (1, 'S1', 'ART1', '', 5)");
        impostazione("GestioneUbicazioni", "1");
        // The setting names the class by its code, which must match the HV inserted above; the
        // description STK_PES plays no part in that match.
        impostazione("ClassUbicazioniPesanti", "HV");
    }
    // "NRIGA;CODICEARTICOLO;QUANTITAINCIFRE;IMPORTO;UBICAZIONE;NUMERATA" of
    // the stored rows, in order.
    QString memorizzate(qint64 id)
    {
        // This reads the database and not the window's rows, so it shows what was really saved.
        // NULLs become an empty text or 0, and quantities are cut to whole numbers:
        // "1;ART1;2;6.00;P1;1" is row 1, two pieces, amount 6.00, location P1, marked 1.
        return val(q("SELECT LIST(R, '|') FROM (SELECT NRIGA || ';' || COALESCE(CODICEARTICOLO, '') || ';' || "
                     "CAST(COALESCE(QUANTITAINCIFRE, 0) AS INTEGER) || ';' || CAST(COALESCE(IMPORTO, 0) AS DECIMAL(9,2)) || ';' || "
                     "COALESCE(UBICAZIONE, '') || ';' || COALESCE(NUMERATA, 0) AS R FROM RIGHEDDT "
                     "WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)").arg(id));
    }
};

TEST_F(UbicazioniDDTTest, TheProposalLocatesTheRowsAndCountsThoseLeftOver)
{
    const qint64 id = nota(false, q("0001"));
    // Six pieces are more than the 4 in R1, so the remaining 2 must come from S1; this gives QR=4
    // and QS=2 in the tag. ART9 lies nowhere and is the one row reported as left over.
    riga(false, id, 1, q("ART1"), q("Articolo uno"), 6, 1);
    riga(false, id, 2, q("ART9"), q("Senza giacenza"), 1, 1);
    TDDTForm& f = apri(id);
    // isHidden() tells whether the button itself was hidden, even if its window is not on screen;
    // isVisible() would be false in that case.
    ASSERT_FALSE(f.FrameDDTTestoButton1->ButtonProponiUbicazioni->isHidden());
    f.FrameDDTTestoButton1->ButtonProponiUbicazioni->click();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Sono rimaste 1 righe senza ubicazione")});
    EXPECT_EQ(f.FrameDDTTestoEdit1->LabelElaborazione->text(), q("Assegnazione Ubicazioni completata"));
    // The row's own location is the picking one, R1. The second row has an empty value, which
    // leaves the trailing bar.
    EXPECT_EQ(colonna("UBICAZIONE"), q("R1|"));
    EXPECT_EQ(colonna("NOTE"), q(" <TIPOUBICAZIONE=RIASS-STOCK;QR=4;QS=2;UR=R1;US=S1>|"));
    // The rows reach the archive with the rows' save; a second run leaves them alone.
    f.MemorizzaRigheClick();
    EXPECT_EQ(val(q("SELECT UBICAZIONE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id)), q("R1"));
    messaggi.clear();
    f.FrameDDTTestoButton1->ButtonProponiUbicazioni->click();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Sono rimaste 1 righe senza ubicazione")});
    // A second tag appended to the first row would show up here. ART9 is still without stock, so
    // it is counted again.
    EXPECT_EQ(colonna("NOTE"), q(" <TIPOUBICAZIONE=RIASS-STOCK;QR=4;QS=2;UR=R1;US=S1>|"));
}

TEST_F(UbicazioniDDTTest, PositioningTakesAnExistingOrEmptyLocationAndProposesWhereUnitsLie)
{
    // The values are barcode, article, warehouse and location. For ART1 in warehouse 1, R1 has two
    // units and S1 one. SER1 has no location, SER5 is in warehouse 2 and SER6 belongs to another
    // article, so none of these three counts.
    for (const char* u : {"'SER1', 'ART1', 1, NULL", "'SER2', 'ART1', 1, 'R1'", "'SER3', 'ART1', 1, 'R1'",
                          "'SER4', 'ART1', 1, 'S1'", "'SER5', 'ART1', 2, 'X1'", "'SER6', 'ART2', 1, 'R1'"})
        sql(q("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, MAGUBIC, UBICAZIONE) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), %1)").arg(q(u)));
    const qint64 id = nota(true, q("0001"));
    TDDTForm& f = apri(id, true);
    ASSERT_FALSE(f.FrameDDTTestoButton1->ButtonUbicazione->isHidden());

    auto griglia = [](TDDTUbicazioneDialogForm& d) {
        QStringList r;
        for (int i = 0; i < d.QueryUbicazioni.recordCount(); ++i)
            r << d.QueryUbicazioni.rowValue(i, 0).toString() + ':' + d.QueryUbicazioni.rowValue(i, 1).toString();
        return r.join('|');
    };
    {
        // The driver must exist before the button is clicked, because the click returns only after
        // the modal dialog has closed. All the work on the dialog is therefore done in this
        // callback.
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TDDTUbicazioneDialogForm&>(w);
            EXPECT_EQ(d.windowTitle(), q("Posizionamento"));
            // A serial's barcode: where the units of its article lie here.
            d.EditBarcodeSeriale->setText(q("SER1"));
            QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(d.EditBarcodeSeriale, &invio);
            EXPECT_EQ(griglia(d), q("R1:2|S1:1"));
            // The search empties the barcode field, ready for another reading, and Return does not
            // close the dialog.
            EXPECT_EQ(d.GetBarcodeSeriale(), QString());
            EXPECT_EQ(d.modalResult(), plat::mrNone);
            // Records count from 0, so this is the S1 line. The double click only copies its
            // location into the field; OK is still needed to accept it.
            d.QueryUbicazioni.moveTo(1);
            d.GridUbicazioniDblClick();
            EXPECT_EQ(d.GetUbicazione(), q("S1"));
            // An unknown code keeps the dialog open.
            d.SetUbicazione(q("X1"));
            d.ButtonOk->click();
            EXPECT_EQ(messaggi.texts(), QStringList{q("Ubicazione non trovata nel magazzino 1")});
            EXPECT_EQ(d.modalResult(), plat::mrNone);
            d.SetUbicazione(q("R1"));
            d.ButtonOk->click();
        });
        f.FrameDDTTestoButton1->ButtonUbicazione->click();
        // Had no dialog opened, the checks in the callback would not have run and nothing would
        // have failed; this count catches that.
        EXPECT_EQ(drv.driven(), 1);
    }
    EXPECT_EQ(f.UbicazioneCorrente, q("R1"));

    // Cancel keeps it; an empty location is accepted.
    {
        plat::ModalDriver drv([](plat::Form& w) { dynamic_cast<TDDTUbicazioneDialogForm&>(w).ButtonCancel->click(); });
        f.FrameDDTTestoButton1->ButtonUbicazione->click();
    }
    EXPECT_EQ(f.UbicazioneCorrente, q("R1"));
    {
        plat::ModalDriver drv([](plat::Form& w) {
            auto& d = dynamic_cast<TDDTUbicazioneDialogForm&>(w);
            // The dialog opens on the location chosen earlier, so the empty value accepted below
            // is a real change and not the starting state.
            EXPECT_EQ(d.GetUbicazione(), q("R1"));
            d.SetUbicazione(QString());
            d.ButtonOk->click();
        });
        f.FrameDDTTestoButton1->ButtonUbicazione->click();
    }
    EXPECT_EQ(f.UbicazioneCorrente, QString());
    // The one message is still that of the unknown X1; neither the cancel nor the empty location
    // added any.
    EXPECT_EQ(messaggi.texts().size(), 1);
}

TEST_F(UbicazioniDDTTest, TheSplitRewritesTheRowsByTheirPicksInOneSave)
{
    const qint64 id = nota(false, q("0001"));
    // Six pieces at 3 each. The picks of 2 and 4 cover the quantity exactly and split the amount
    // into 6.00 and 12.00.
    riga(false, id, 1, q("ART1"), q("Articolo uno"), 6, 3);
    // A description row without an article or picks. It has to survive the split, moved to number
    // 3 behind the two new rows, with its location X emptied and marked like the others.
    sql(q("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, UBICAZIONE) VALUES (%1, 2, 'Nota', 'X')").arg(id));
    sql(q("UPDATE RIGHEDDT SET NOTE = '<PICK=P1:2><PICK=P2:4>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    TDDTForm& f = apri(id);
    ASSERT_TRUE(f.Duplicasplittatuttodocdopobarcodever1);
    f.Duplicasplittatuttodocdopobarcodever1->trigger();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
    EXPECT_EQ(memorizzate(id).toStdString(), std::string("1;ART1;2;6.00;P1;1|2;ART1;4;12.00;P2;1|3;;0;0.00;;1"));
    EXPECT_EQ(colonna("NRIGA"), q("1|2|3"));
    // The split stores its result by itself, so the window must not consider the rows as changed
    // and waiting for a save.
    EXPECT_FALSE(f.Stato.RigheModificate);

    f.Duplicasplittatuttodocdopobarcodever1->trigger();
    // The second run is refused with a notice, and the stored rows compared next are the same as
    // after the first.
    EXPECT_EQ(messaggi.texts(), QStringList{q("Attenzione: è già stato eseguito Duplica/splitta tutto doc dopo barcode ver. ")});
    EXPECT_EQ(memorizzate(id).toStdString(), std::string("1;ART1;2;6.00;P1;1|2;ART1;4;12.00;P2;1|3;;0;0.00;;1"));
}

TEST_F(UbicazioniDDTTest, AStopInTheSecondGroupLeavesTheNoteUnsplit)
{
    // The totals agree (7 picked for 7), but ART2's picks run out.
    const qint64 id = nota(false, q("0001"));
    // ART1 needs 3 and has 4 picked, ART2 needs 4 and has 3. The first group can be split and the
    // second can't, so the stop comes when part of the work is already done.
    riga(false, id, 1, q("ART1"), q("Articolo uno"), 3, 1);
    riga(false, id, 2, q("ART2"), q("Articolo due"), 4, 1);
    sql(q("UPDATE RIGHEDDT SET NOTE = '<PICK=P1:4>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    sql(q("UPDATE RIGHEDDT SET NOTE = '<PICK=Q1:3>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    // Taken before the window opens, so the comparison covers opening the note as well as the
    // failed split.
    const QString prima = memorizzate(id);
    TDDTForm& f = apri(id);
    f.Duplicasplittatuttodocdopobarcodever1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Attenzione: i prelievi dell'articolo ART2 non coprono la quantità della riga 2")});
    EXPECT_EQ(memorizzate(id), prima);
    EXPECT_EQ(val(q("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NUMERATA = 1").arg(id)), q("0"));
    // The rows loaded in the window must be as before too, not just the stored ones.
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), q("3|4"));
}

TEST_F(UbicazioniDDTTest, ClosingOffersTheSplitOnceEveryRowIsLocatedAndPicked)
{
    const qint64 id = nota(false, q("0001"));
    riga(false, id, 1, q("ART1"), q("Articolo uno"), 6, 3);
    // The row needs both parts for the offer: a location, and picks that cover its six pieces.
    sql(q("UPDATE RIGHEDDT SET UBICAZIONE = 'R1', NOTE = ' <TIPOUBICAZIONE=RIASS><PICK=P1:2><PICK=P2:4>' "
          "WHERE CODICEDOCUMENTO = %1").arg(id));
    TDDTForm& f = apri(id);
    // The answer is queued beforehand because the question is asked inside ChiudiRighe().
    messaggi.answer(plat::mrYes);
    f.ChiudiRighe();
    ASSERT_FALSE(messaggi.texts().isEmpty());
    EXPECT_EQ(messaggi.texts()[0], q("Procedo con Duplica/Splitta ubicazioni?"));
    EXPECT_EQ(memorizzate(id).toStdString(), std::string("1;ART1;2;6.00;P1;1|2;ART1;4;12.00;P2;1"));

    // A split note is not offered again; a row without picks is not offered.
    messaggi.clear();
    // A new window reads the note as the split left it, with its rows marked 1. No answer is
    // queued this time, since the question is not expected.
    TDDTForm& g = apri(id);
    g.ChiudiRighe();
    EXPECT_FALSE(messaggi.texts().contains(q("Procedo con Duplica/Splitta ubicazioni?")));
}

} // namespace
