// The picking check by location class: the rows of a class tag, the filter
// the scan and the location list follow, the picks written back into the
// notes on leaving and taken up again by the next load.
#include <QButtonGroup>
#include <QGroupBox>
#include <QTableView>

#include "articles/commands/UbicazioniArticolo.h"
#include "picking/verifiche/FrameDDTImballoVer.h"
#include "picking/verifiche/tests/VerificaBarcodeDDTProva.h"
#include "platform/ui/Form.h"

using namespace warf;
using testing_support::q;

namespace {

// Works on warehouse 1 with two restock locations (RA, RB) and two stock ones (BK1, BK2). A test
// writes class tags into the note rows, lets verifica() load them, then scans and takes quantities
// through preleva().
class ClassiUbicazioneDDTTest : public testing_support::VerificaBarcodeDDTProva {
protected:
    void SetUp() override
    {
        VerificaBarcodeDDTProva::SetUp();
        inst.companyStep(QStringLiteral("ClassiUbicazioneDDT"), [&] {
            Schema s;
            s.addColumns(q("UBICAZIONI"), {Colonna("MAGAZZINO", "INTEGER"), Colonna("CODICEUBICAZIONE", "VARCHAR(10)"),
                                           Colonna("CLASSIFICAZIONE1", "VARCHAR(10)")});
            s.addColumns(q("UBICAZIONICLASS1"), {Colonna("CODICE", "VARCHAR(10)", true), Colonna("DESCRIZIONE", "VARCHAR(50)"),
                                                 Colonna("PESOPICKING", "INTEGER")});
            inst.applyCompanySchema(s);
            // The note's line has to point at the warehouse number the locations below are stored
            // under.
            sql(q("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'DDT1'"));
            sql(q("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('RST', 'RIASS', 3)"));
            sql(q("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('BLK', 'STK_PES', 15)"));
            for (const char* u : {"RA", "RB"})
                sql(q("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (1, '%1', 'RST')").arg(q(u)));
            for (const char* u : {"BK1", "BK2"})
                sql(q("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (1, '%1', 'BLK')").arg(q(u)));
            // P1 and P2 have 6 pieces at each of the four locations, more than any row here asks
            // for. P3 is left out on purpose and has no stock anywhere.
            for (const char* a : {"P1", "P2"})
                for (const char* u : {"RA", "RB", "BK1", "BK2"})
                    sql(q("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
                          "QUANTITAPRESENTE) VALUES (1, '%1', '%2', '', 6)")
                            .arg(q(u), q(a)));
        });
        impostazione("GestioneUbicazioni", "1");
        impostazione("AbilitaNonUbicatoVirtuale", "1");
        // Makes BLK the stock class: rows tagged STOCK are expected at BK1, rows tagged RIASS at
        // RA.
        impostazione("ClassUbicazioniPesanti", "BLK");
    }
    // The location list as the user fills it: `quantita` taken at each
    // location named; its current location when it opened.
    QString preleva(TFrameDDTBarcodeVer& v, const std::function<void()>& azione, const std::map<QString, QString>& quantita)
    {
        QString posizione;
        // The driver has to exist before azione() runs, because the scan opens the list modally
        // and returns only once this callback has closed it.
        plat::ModalDriver d([&](plat::Form& w) {
            auto& l = dynamic_cast<TListaUbicazioniForm&>(w);
            const int c = l.TabUbicazioni.fieldIndex(q("CODICEUBICAZIONE"));
            // Read before any quantity is set, so it is the record the list itself opened on.
            posizione = l.TabUbicazioni.fieldByName(q("CODICEUBICAZIONE")).asString().trimmed();
            for (int r = 0; r < l.TabUbicazioni.recordCount(); ++r) {
                auto it = quantita.find(l.TabUbicazioni.rowValue(r, c).toString().trimmed());
                // Locations missing from the map are not touched; a "0" in the map is an explicit
                // entry and takes an earlier pick away.
                if (it != quantita.end()) l.ImpostaQuantitaPrelevata(r, it->second);
            }
            l.ButtonOKClick();
        });
        azione();
        // A scan that opened no list would otherwise only hand back an empty location.
        EXPECT_EQ(d.driven(), 1);
        return posizione;
    }
};

TEST_F(ClassiUbicazioneDDTTest, AMixedTagGivesARestockAndAStockRowThatFillTogether)
{
    const qint64 id = nota(false);
    // The tag splits the row's 5 pieces: QR=3 at UR=RA for restock and QS=2 at US=BK1 for stock.
    // The check makes two rows of it.
    rigaNota(id, 1, q("P1"), 5, QString(), q("<TIPOUBICAZIONE=RIASS-STOCK;QR=3;QS=2;UR=RA;US=BK1>"), q("RA"));
    rigaNota(id, 2, q("P2"), 1, QString(), q("<TIPOUBICAZIONE=STOCK>"), q("BK1"));
    // PK is neither of the two classes, so P3 gives a message and no row.
    rigaNota(id, 3, q("P3"), 1, QString(), q("<TIPOUBICAZIONE=PK>"), q("RA"));
    TFrameDDTBarcodeVer& v = verifica(id);
    ASSERT_EQ(v.ModoVerifica, TFrameDDTBarcodeVer::ModoClasse);
    EXPECT_EQ(messaggi.texts(), QStringList{q("Articolo P3: impossibile determinare la classificazione dell'ubicazione")});
    EXPECT_EQ(colonna(v, "ClassUbicazione"), q("R|S|S"));
    EXPECT_EQ(colonna(v, "Quantita"), q("3|2|1"));
    // Quantita is the share of one class, QTot the article's total repeated on each of its rows.
    // P1 shows 3 and 2, but 5 on both.
    EXPECT_EQ(colonna(v, "QTot"), q("5|5|1"));
    EXPECT_EQ(colonna(v, "Ubicazione"), q("RA|BK1|BK1"));
    // Sums the class shares, 3 + 2 + 1; adding up QTot would count P1 twice.
    EXPECT_EQ(v.TotaleArticoli, 6);
    EXPECT_TRUE(v.GroupTipoUbicazione->isEnabled());
    EXPECT_FALSE(v.ButtonSalvaSituazione->isEnabled());
    EXPECT_TRUE(v.SalvaSituazione()) << "this check writes when it is left";

    // On "Riass." a scan finds only restock rows: P2 is stock.
    v.RadioTipoUbicazione->button(0)->click();
    // The warning about P3 from the load is still in the list.
    messaggi.clear();
    spara(v, q("P2"));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Articolo non trovato nel testo di questo documento")});
    // "Stock": the list opens on the first stock location nothing was taken from.
    v.RadioTipoUbicazione->button(1)->click();
    // The list offers RA too while the filter is on stock, so one scan of P1 can take 3 from
    // restock and 2 from stock.
    EXPECT_EQ(preleva(v, [&] { spara(v, q("P1")); }, {{q("RA"), q("3")}, {q("BK2"), q("2")}}), q("BK1"));
    // The picked total, like QTot, is the article's and stands on both P1 rows, while
    // TotaleSparati counts those 5 pieces once.
    EXPECT_EQ(colonna(v, "QuantitaEvasa"), q("5|5|0"));
    EXPECT_EQ(v.TotaleSparati, 5);
    v.AnnullaFiltro();
    auto colore = [&](int r) { return v.GridBarcodeVer->model()->index(r, 0).data(Qt::BackgroundRole).value<QBrush>().color(); };
    // Both rows are green because the article reached its total of 5, even though BK1, the stock
    // row's own location, gave nothing.
    EXPECT_EQ(colore(0), QColor(0, 255, 0));
    EXPECT_EQ(colore(1), QColor(0, 255, 0));
}

TEST_F(ClassiUbicazioneDDTTest, ThePackingCheckTakesAnArticlesClassRowsAsOneWithItsPickedTotal)
{
    // Needed before ButtonVerificaImballo is clicked, as the click is expected to bring up the
    // packing page.
    RegistraVerificaImballoDDT();
    const qint64 id = nota(false);
    rigaNota(id, 1, q("P1"), 5, QString(), q("<TIPOUBICAZIONE=RIASS-STOCK;QR=3;QS=2;UR=RA;US=BK1>"), q("RA"));
    rigaNota(id, 2, q("P2"), 1, QString(), q("<TIPOUBICAZIONE=STOCK>"), q("BK1"));
    TFrameDDTBarcodeVer& v = verifica(id);
    ASSERT_EQ(v.ModoVerifica, TFrameDDTBarcodeVer::ModoClasse);
    v.RadioTipoUbicazione->button(1)->click();
    // One piece short on purpose: 3 + 1 = 4 of 5, so that asked and picked quantities can be told
    // apart on the packing page.
    preleva(v, [&] { spara(v, q("P1")); }, {{q("RA"), q("3")}, {q("BK2"), q("1")}});
    ASSERT_EQ(colonna(v, "QuantitaEvasa"), q("4|4|0"));
    v.ButtonVerificaImballo->click();
    ASSERT_EQ(finestra_->NoteBook->currentIndex(), TEditorDocumento::PaginaImballoVer) << messaggi.texts().join('|').toStdString();
    // A cast to a reference throws on a frame of another type, so nothing is read through a null
    // pointer.
    TFrameImballoVer& p = *dynamic_cast<TFrameDDTImballoVer&>(*finestra_->FrameDDTImballoVer1).Imballo;
    QStringList righe;
    // Adding up the picked column of the class rows would give 4 + 4 = 8; the packing row must
    // show 4.
    for (const TRigaImballo& r : p.TabImballoVer)
        righe << q("%1:%2:%3:%4").arg(r.Codice).arg(r.Ordine).arg(r.QuantitaTesto).arg(r.QuantitaVerBarcode);
    // P1 asks for its two classes' 3 + 2 and was picked 4, once.
    EXPECT_EQ(righe, (QStringList{q("P1:0:5:4"), q("P2:0:1:0")}));
    RegistraApertura(Finestre::VerificaImballoDDT, {});
}

TEST_F(ClassiUbicazioneDDTTest, ThePicksGoBackIntoTheNotesAndComeBackOnTheNextLoad)
{
    const qint64 id = nota(false);
    rigaNota(id, 1, q("P1"), 3, QString(),
             q("<TIPOUBICAZIONE=STOCK><PICK=RA:1><PICK=RB:1>") + info(2, 4, 99) + q("\r<InfoVerImb>Quantita=2;</InfoVerImb>"),
             q("BK1"));
    // The info block says 1 piece, but the row has no PICK tag and loads with 0 picked: the total
    // comes from the tags. Its sequence number 2 still counts.
    rigaNota(id, 2, q("P2"), 2, QString(), info(1, 2, 99) + q("\r<TIPOUBICAZIONE=RIASS>"), q("RA"));
    TFrameDDTBarcodeVer& v = verifica(id);
    // The old picks are taken up, the sequence continues after the highest.
    EXPECT_EQ(colonna(v, "QuantitaEvasa"), q("2|0"));
    EXPECT_EQ(colonna(v, "STO_UBICAZ"), q("<PICK=RA:1><PICK=RB:1>|"));
    // The highest number stored in the rows is 4.
    EXPECT_EQ(v.ProssimoOrdine, 5);
    // The zeros withdraw the old picks at RA and RB, leaving BK1's 3 as the row's whole quantity.
    // A location at 0 gets no PICK tag in the saved text.
    preleva(v, [&] { spara(v, q("P1")); }, {{q("RA"), q("0")}, {q("RB"), q("0")}, {q("BK1"), q("3")}});
    preleva(v, [&] { spara(v, q("P2")); }, {{q("RA"), q("2")}});
    EXPECT_EQ(v.TotaleSparati, 5);
    v.ButtonFine->click();
    EXPECT_EQ(finestra_->NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join('|').toStdString();
    // The new picks replace the old ones and the info now says 3, but the row keeps its sequence
    // number 4. The packing block behind it comes through unchanged.
    EXPECT_EQ(notaRiga(id, 1), q("<TIPOUBICAZIONE=STOCK><PICK=BK1:3>") + info(3, 4) + q("\r<InfoVerImb>Quantita=2;</InfoVerImb>"));
    // The text before the first pick stays in front of the new picks.
    EXPECT_EQ(notaRiga(id, 2), q("\r<TIPOUBICAZIONE=RIASS><PICK=RA:2>") + info(2, 2));

    // Reloaded: the same picks and totals.
    TFrameDDTBarcodeVer& w = verifica(id);
    EXPECT_EQ(colonna(w, "QuantitaEvasa"), q("3|2"));
    EXPECT_EQ(colonna(w, "STO_UBICAZ"), q("<PICK=BK1:3>|<PICK=RA:2>"));
    EXPECT_EQ(w.TotaleSparati, 5);
    // Still 5, since picking again reused the numbers 4 and 2 instead of drawing new ones.
    EXPECT_EQ(w.ProssimoOrdine, 5);
}

} // namespace
