// The carton check of a packing station ("VYK"): scans into the chosen
// carton within the note's quantity, a row's quantity changed by hand, the
// over-quantity check of "&Fine", the packing list saved from the check
// table (all or nothing) and loaded again, and the new carton's dialog.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "picking/verifiche/InsColloForm.h"
#include "picking/verifiche/tests/VerificaBarcodeDDTProva.h"
#include "testing/documents/RisposteInput.h"

using namespace warf;
using testing_support::q;

namespace {

class CartoniDDTTest : public testing_support::VerificaBarcodeDDTProva {
protected:
    void SetUp() override
    {
        VerificaBarcodeDDTProva::SetUp();
        impostazione("ModelloPersonalizzazioni", "VYK");
        sql(q("INSERT INTO TIPICARTONI (CODICE, BARCODE, MODELLO, PESO) VALUES (7, 'TC7', 'Scatola media', 0.5)"));
        articolo(q("A"), QString(), q("CODICE2"), q("'A-2'"));
        articolo(q("B"), q("LXL"), q("CODICE2"), q("'B-2'"));
        id = nota(false);
        rigaNota(id, 1, q("A"), 2);
        rigaNota(id, 2, q("B"), 1, q("LXL"));
        rigaNota(id, 3, q("A"), 1);
    }
    // A live carton of the note with its barcode; its ID.
    qint64 cartone(int progressivo, const QString& barcode, qint64 nota = 0)
    {
        const qint64 c = progressivo + 100 * (nota ? 2 : 1);
        sql(q("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, PROGINCOLLIDOC, SERIALE2CARTONE, TIPOCARTONE) "
              "VALUES (%1, '%1', 'DDT1', %2, %3, '%4', 7)")
                .arg(c)
                .arg(nota ? nota : id)
                .arg(progressivo)
                .arg(barcode));
        return c;
    }
    static void scegli(TFrameDDTBarcodeVer& v, const QString& barcode)
    {
        v.ComboColloPkList->setCurrentIndex(v.ComboColloPkList->findText(barcode));
        v.ComboColloPkListSelect();
    }
    // The archive's packing list of the note: "barcode article quantity"
    // joined by "|", in carton and article order.
    QString lista()
    {
        return val(q("SELECT LIST(X, '|') FROM (SELECT C.SERIALE2CARTONE || ' ' || A.ARTICOLO || ' ' || CAST(A.QUANTITA AS "
                     "INTEGER) AS X FROM PKLISTARTICOLI A JOIN PKLISTCOLLI C ON C.ID = A.IDCOLLO WHERE C.IDDOC = %1 "
                     "ORDER BY C.PROGINCOLLIDOC, A.ARTICOLO)")
                       .arg(id));
    }
    static QString righe(TFrameDDTBarcodeVer& v)
    {
        QStringList r;
        for (int i = 0; i < v.TabBarcodeVer.recordCount(); ++i)
            r << v.TabBarcodeVer.rowValue(i, 0).toString() + q(" ") + v.TabBarcodeVer.rowValue(i, 1).toString() + q(" ") +
                     v.TabBarcodeVer.rowValue(i, 3).toString() + q("/") + v.TabBarcodeVer.rowValue(i, 4).toString();
        return r.join(QLatin1Char('|'));
    }
    qint64 id = 0;
};

TEST_F(CartoniDDTTest, ScansFillTheChosenCartonWithinTheNotesQuantityAndAZeroTakesARowOut)
{
    cartone(1, q("C1"));
    cartone(2, q("C2"));
    rigaNota(id, 4, q("C"), 1);
    TFrameDDTBarcodeVer& v = verifica(id);
    ASSERT_EQ(v.Layout, TFrameDDTBarcodeVer::TLayout::Cartone);
    EXPECT_TRUE(v.ModoCartoni());
    // One row per article of the note, in no carton, with its quantity
    // ("carton article quantity/pieces").
    EXPECT_EQ(righe(v), q(" A 3/| B 1/| C 1/"));
    EXPECT_EQ(colonna(v, "Estensione"), q("|LXL|"));
    EXPECT_EQ(v.TotaleArticoli, 5);
    EXPECT_EQ(v.ComboColloPkList->itemText(1), q("C1"));
    EXPECT_EQ(v.ButtonStPkList->text(), q("Exp. Pk. List"));
    EXPECT_TRUE(v.ButtonSalvaSituazione->isHidden());
    EXPECT_FALSE(v.ButtonStCartoni->isHidden());
    EXPECT_FALSE(v.ButtonImpostaQta->isHidden());

    spara(v, q("A"));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Selezionare un cartone")});
    scegli(v, q("C1"));
    spara(v, q("A"), 2);
    scegli(v, q("C2"));
    spara(v, q("A"));
    spara(v, q("B"));
    EXPECT_EQ(righe(v), q(" C 1/|C1 A /2|C2 A /1|C2 B /1"));
    EXPECT_EQ(v.TotaleSparati, 4);
    EXPECT_EQ(v.LabelTotArticoliSparati->text(), q("4"));
    // The fourth A, in whatever carton, is beyond the note's three.
    messaggi.clear();
    scegli(v, q("C1"));
    spara(v, q("A"));
    spara(v, q("Z"));
    EXPECT_EQ(messaggi.texts(),
              (QStringList{q("Errore: con q=4 supero quantità prevista dal DDT - Ripetere conteggi per articolo corrente"),
                           q("Articolo non trovato nel testo di questo documento")}));
    EXPECT_EQ(righe(v), q(" C 1/|C1 A /2|C2 A /1|C2 B /1"));

    // By hand: beyond the note's quantity the question comes again with 0,
    // a count that fits is taken, 0 takes the row out.
    v.ImpostaRigaCorrente(1);
    messaggi.clear();
    {
        testing_support::RisposteInput r({q("3"), q("1")});
        v.ButtonImpostaQtaClick();
        EXPECT_EQ(r.viste, (QStringList{q("Articolo A nel cartone C1|Inserire quantità|2"),
                                        q("Articolo A nel cartone C1|Inserire quantità|0")}));
    }
    EXPECT_EQ(messaggi.texts(),
              QStringList{q("Errore: con q=3 supero quantità prevista dal DDT - Ripetere conteggi per articolo corrente")});
    EXPECT_EQ(righe(v), q(" C 1/|C1 A /1|C2 A /1|C2 B /1"));
    EXPECT_EQ(v.TotaleSparati, 3);
    v.ImpostaRigaCorrente(1);
    {
        testing_support::RisposteInput r({q("0")});
        v.ButtonImpostaQtaClick();
    }
    EXPECT_EQ(righe(v), q(" C 1/|C2 A /1|C2 B /1"));
    EXPECT_EQ(v.TotaleSparati, 2);
    v.ImpostaRigaCorrente(1);
    // The last carton row of an article taken out: the article is back in
    // no carton with the note's quantity.
    {
        testing_support::RisposteInput r({q("0")});
        v.ButtonImpostaQtaClick();
    }
    EXPECT_EQ(righe(v), q(" A 3/| C 1/|C2 B /1"));
    EXPECT_EQ(v.TotaleSparati, 1);
    v.ImpostaRigaCorrente(0);
    messaggi.clear();
    v.ButtonImpostaQtaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Articolo non ancora assegnato a cartone")});
}

TEST_F(CartoniDDTTest, TheSaveReplacesThePackingListWholeAndAnOverQuantityRowKeepsTheCheckOpen)
{
    const qint64 c1 = cartone(1, q("C1"));
    cartone(2, q("C2"));
    // A content of another note stays whatever happens here.
    const qint64 altra = nota(false, q("2"));
    const qint64 ca = cartone(1, q("CA"), altra);
    sql(q("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA) VALUES (901, %1, 'A', 9)").arg(ca));
    // The note's former list: C1 with one B.
    sql(q("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, ESTENSIONE, QUANTITA) VALUES (902, %1, 'B', 'LXL', 1)").arg(c1));
    TFrameDDTBarcodeVer& v = verifica(id);
    EXPECT_EQ(righe(v), q(" A 3/|C1 B /1"));
    EXPECT_EQ(v.TotaleSparati, 1);
    scegli(v, q("C2"));
    spara(v, q("A"), 3);

    // A failed insert: the message, the former list, the table as it was.
    sql(q("CREATE EXCEPTION PK_NO 'rifiutato'"));
    sql(q("CREATE TRIGGER PK_NO FOR PKLISTARTICOLI BEFORE INSERT AS BEGIN IF (NEW.ARTICOLO = 'A') THEN EXCEPTION PK_NO; END"));
    messaggi.clear();
    EXPECT_FALSE(v.SalvaDatiPackingListColliVyk());
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(q("Fallito salvataggio situazione (popolamento):\r"))) << messaggi.texts()[0].toStdString();
    EXPECT_EQ(lista(), q("C1 B 1"));
    EXPECT_EQ(righe(v), q("C1 B /1|C2 A /3"));
    sql(q("DROP TRIGGER PK_NO"));

    // A cancelled carton of the note loses its contents with the others;
    // the carton of the same number on another line keeps its.
    sql(q("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, PROGINCOLLIDOC, SERIALE2CARTONE, TIPOCARTONE, ANNULLATO) "
          "VALUES (150, '150', 'DDT1', %1, 9, 'CX', 7, 1)").arg(id));
    sql(q("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, PROGINCOLLIDOC, SERIALE2CARTONE, TIPOCARTONE) "
          "VALUES (160, '160', 'DDT2', %1, 1, 'C1', 7)").arg(id));
    sql(q("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA) VALUES (903, 150, 'A', 1)"));
    sql(q("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA) VALUES (904, 160, 'A', 1)"));

    // "&Fine" saves; loaded again the same rows, none without carton.
    v.ButtonFine->click();
    EXPECT_NE(finestra_->NoteBook->currentIndex(), TEditorDocumento::PaginaBarcodeVer);
    EXPECT_EQ(val(q("SELECT LIST(ID) FROM PKLISTARTICOLI WHERE ID IN (901, 902, 903, 904)")), q("901,904"));
    sql(q("DELETE FROM PKLISTCOLLI WHERE ID IN (150, 160)"));
    sql(q("DELETE FROM PKLISTARTICOLI WHERE ID = 904"));
    EXPECT_EQ(lista(), q("C1 B 1|C2 A 3"));
    EXPECT_EQ(val(q("SELECT QUANTITA FROM PKLISTARTICOLI WHERE IDCOLLO = %1").arg(ca)), q("9"));
    finestra_.reset();
    TFrameDDTBarcodeVer& w = verifica(id);
    EXPECT_EQ(righe(w), q("C1 B /1|C2 A /3"));
    EXPECT_EQ(w.TotaleSparati, 4);

    // A list beyond the note (written elsewhere): "&Fine" names the article
    // and the check stays.
    sql(q("UPDATE PKLISTARTICOLI SET QUANTITA = 2 WHERE IDCOLLO = %1").arg(c1));
    finestra_.reset();
    TFrameDDTBarcodeVer& x = verifica(id);
    messaggi.clear();
    x.ButtonFine->click();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Errore: Supero quantità prevista dal DDT per l'articolo B - Ripetere conteggi")});
    EXPECT_EQ(finestra_->NoteBook->currentIndex(), TEditorDocumento::PaginaBarcodeVer);
}

TEST_F(CartoniDDTTest, TheDocumentBarcodeOpensANewCartonWithItsBarcodeAndAKnownType)
{
    sql(q("UPDATE DDT SET SERDOC = 'DDT1' || LPAD(CAST(ID AS VARCHAR(10)), 5, '0')"));
    TFrameDDTBarcodeVer& v = verifica(id);
    const QString serdoc = q("DDT1%1").arg(id, 5, 10, QLatin1Char('0'));
    EXPECT_EQ(v.ComboColloPkList->count(), 1);
    // Each OK refused keeps the dialog open; the last one is accepted.
    QStringList avvisi;
    struct Passo {
        const char *cartone, *tipo;
    };
    const std::vector<Passo> passi{{"", ""}, {"BX1", ""}, {"BX1", "X9"}, {"BX1", "TC7"}};
    size_t passo = 0;
    plat::ModalDriver d([&](plat::Form& f) {
        auto* w = dynamic_cast<TDDTBarcodeVerInsColloForm*>(&f);
        ASSERT_NE(w, nullptr) << f.windowTitle().toStdString();
        // The Enter ending the carton's scan, the type still empty, is no OK.
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w->EditCartone, &invio);
        EXPECT_EQ(w->modalResult(), plat::mrNone);
        EXPECT_TRUE(messaggi.texts().isEmpty());
        for (; passo < passi.size() && w->modalResult() != plat::mrOk; ++passo) {
            w->EditCartone->setText(q(passi[passo].cartone));
            w->EditTipoCartone->setText(q(passi[passo].tipo));
            w->ButtonOk->click();
        }
    });
    spara(v, serdoc);
    EXPECT_EQ(d.captions(), QStringList{q("Inserisci barcode")});
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Specificare il barcode del cartone"), q("Specificare il barcode del tipo cartone"),
                                             q("Tipo cartone \"X9\" non codificato")}));
    EXPECT_EQ(val(q("SELECT SERIALE2CARTONE || ' ' || TIPOCARTONE || ' ' || PROGINCOLLIDOC FROM PKLISTCOLLI WHERE IDDOC = %1")
                      .arg(id)),
              q("BX1 7 1"));
    EXPECT_EQ(v.ComboColloPkList->currentText(), q("BX1"));
    EXPECT_EQ(v.LabelTipoCartone->text(), q("Scatola media"));
    spara(v, q("A"));
    EXPECT_EQ(righe(v), q(" B 1/|BX1 A /1"));
}

} // namespace
