// The packing check of an outgoing note (page 4): entered from the barcode
// check or, with the "VORNA" model, from the rows page; recording, the
// verification against the note's rows, the saved situation in the rows'
// notes, the cartons and the packing-list save on the note's cartons.
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/colli/StampaPackingList.h"
#include "picking/finestre/Codice3Form.h"
#include "picking/verifiche/FrameDDTImballoVer.h"
#include "picking/verifiche/tests/VerificaBarcodeDDTProva.h"
#include "testing/documents/RisposteInput.h"

using namespace warf;
using testing_support::q;

namespace {

class ImballoDDTTest : public testing_support::VerificaBarcodeDDTProva {
protected:
    void SetUp() override
    {
        VerificaBarcodeDDTProva::SetUp();
        RegistraVerificaImballoDDT();
        impostazione("GestioneUbicazioni", "0");
        articolo(q("A"), QString(), q("CODICE2"), q("'A-2'"));
        articolo(q("B"), q("LXL"));
        id = nota(false);
        rigaNota(id, 1, q("A"), 2);
        rigaNota(id, 2, q("B"), 1, q("LXL"), q("fragile"));
        rigaNota(id, 3, q("A"), 1);
    }
    void TearDown() override
    {
        VerificaBarcodeDDTProva::TearDown();
        RegistraApertura(Finestre::VerificaImballoDDT, {});
    }
    static TFrameImballoVer& imballo(TDDTForm& f) { return *dynamic_cast<TFrameDDTImballoVer&>(*f.FrameDDTImballoVer1).Imballo; }
    // The barcode check with `a` pieces of A and `b` of B scanned, then the
    // packing check entered from it.
    TDDTForm& daVerifica(int a, int b)
    {
        TFrameDDTBarcodeVer& v = verifica(id);
        spara(v, q("A"), a);
        spara(v, q("B"), b);
        v.ButtonVerificaImballo->click();
        TDDTForm& f = *finestra_;
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaImballoVer) << messaggi.texts().join('|').toStdString();
        return f;
    }
    static void registra(TFrameImballoVer& p, const char* articolo, const char* quantita)
    {
        p.EditArticolo->setText(q(articolo));
        p.EditQuantita->setText(q(quantita));
        p.ButtonAcquisisci->click();
    }
    // "code/second/third:packed:reference:required:step:info" per row.
    static QString tabella(TFrameImballoVer& p)
    {
        QStringList r;
        for (const TRigaImballo& v : p.TabImballoVer)
            r << q("%1/%2/%3:%4:%5:%6:%7:%8")
                     .arg(v.Codice, v.Codice2, v.Codice3, v.ConQuantita ? QString::number(v.Quantita) : QString())
                     .arg(v.QuantitaVerBarcode)
                     .arg(v.QuantitaTesto)
                     .arg(v.QuantitaIncremento)
                     .arg(v.InfoPackingList);
        return r.join(QLatin1Char('|'));
    }
    // The note's packing list: "article@progressive=quantity dimensions weight".
    QString lista()
    {
        return val(q("SELECT LIST(R, '|') FROM (SELECT A.ARTICOLO || '@' || COALESCE(C.PROGINCOLLIDOC, '-') || '=' || "
                     "CAST(A.QUANTITA AS INTEGER) || ' ' || COALESCE(A.DIMENSIONI, '') || ' ' || COALESCE(A.PESO, '') AS R "
                     "FROM PKLISTARTICOLI A LEFT JOIN PKLISTCOLLI C ON C.ID = A.IDCOLLO ORDER BY A.ARTICOLO, A.ID)"));
    }
    qint64 id = 0;
};

TEST_F(ImballoDDTTest, FromTheBarcodeCheckItVerifiesTheNotesRowsAndSavesTheSituationInTheirNotes)
{
    TDDTForm& f = daVerifica(3, 0);
    TFrameImballoVer& p = imballo(f);
    EXPECT_TRUE(p.PanelPackingList->isHidden());
    // B never picked: sequence 0, first.
    EXPECT_EQ(tabella(p), q("B//::0:1:0:|A//::3:3:0:"));

    messaggi.clear();
    registra(p, "A", "3");
    p.ButtonVerificaClick();
    registra(p, "B", "1");
    p.ButtonVerificaClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Verifica imballo non superata"), q("Verifica imballo superata")}));

    // No touches nothing; Yes writes one tag per row of each article.
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    p.ButtonSalvaClick();
    EXPECT_EQ(notaRiga(id, 1), QString());
    p.ButtonSalvaClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Salvare la situazione attuale?"), q("Salvare la situazione attuale?"),
                                             q("Situazione salvata")}));
    EXPECT_EQ(notaRiga(id, 1), q("<InfoVerImb>Quantita=3;</InfoVerImb>"));
    EXPECT_EQ(notaRiga(id, 3), q("<InfoVerImb>Quantita=3;</InfoVerImb>"));
    EXPECT_EQ(notaRiga(id, 2), q("fragile\r<InfoVerImb>Quantita=1;</InfoVerImb>"));
    // A second save replaces the tag in place, in the text another program
    // gave the note meanwhile.
    f.FrameDDTImballoVer1->RilasciaDDT();
    sql(q("UPDATE RIGHEDDT SET NOTE = 'molto ' || NOTE WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    f.FrameDDTImballoVer1->LockDDT();
    registra(p, "B", "4");
    p.ButtonSalvaClick();
    EXPECT_EQ(notaRiga(id, 2), q("molto fragile\r<InfoVerImb>Quantita=4;</InfoVerImb>"));

    p.ButtonFine->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
}

TEST_F(ImballoDDTTest, TheVornaModelLoadsTheNotesArticlesWithTheirCodesAndSaleUnit)
{
    impostazione("ModelloPersonalizzazioni", "VORNA");
    sql(q("UPDATE ANAMAG SET CODICE3 = '4006381333931', UNITADIVENDITA = 6 WHERE CODICE = 'A'"));
    sql(q("UPDATE RIGHEDDT SET NOTE = '<InfoVerImb>Quantita=x;</InfoVerImb>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    sql(q("UPDATE RIGHEDDT SET NOTE = 'fragile\r<InfoVerImb>Quantita=2;</InfoVerImb>' WHERE CODICEDOCUMENTO = %1 AND "
          "NRIGA = 2").arg(id));
    TDDTForm& f = apri(id);
    messaggi.clear();
    f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaImballoVer) << messaggi.texts().join('|').toStdString();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Caricare la situazione precedentemente salvata?")});
    // A's two rows summed, its saved quantity not a number: left empty.
    EXPECT_EQ(tabella(imballo(f)), q("A/A-2/4006381333931::3:3:6:|B//:2:1:1:1:"));
}

TEST_F(ImballoDDTTest, TheVornaScanRecordsOneSaleUnitMoreAndGivesAnUnknownEanToAnArticleOfTheNote)
{
    impostazione("ModelloPersonalizzazioni", "VORNA");
    sql(q("UPDATE ANAMAG SET CODICE3 = '4006381333931', UNITADIVENDITA = 6 WHERE CODICE = 'A'"));
    articolo(q("C"), QString(), q("CODICE3"), q("'8001234567897'"));
    TDDTForm& f = apri(id);
    f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
    TFrameImballoVer& p = imballo(f);
    ASSERT_EQ(p.TabImballoVer.size(), 2u);
    EXPECT_FALSE(p.GridImballoVer->isColumnHidden(2));
    EXPECT_EQ(p.GridImballoVer->horizontalHeaderItem(3)->text(), q("Codice3"));

    // The dialog offered an unknown EAN: B chosen (OK) or nothing (Cancel).
    QStringList dialoghi;
    bool scegli = true;
    plat::ModalDriver driver([&](plat::Form& d) {
        auto& e = dynamic_cast<TAggEANForm&>(d);
        dialoghi << e.EditCodiceEAN->text();
        if (!scegli) return e.ButtonCancel->click();
        e.ComboCodiceDaAbbinare->setCurrentIndex(e.ComboCodiceDaAbbinare->findText(q("B")));
        e.ButtonOk->click();
    });
    auto leggi = [&](const char* letto) {
        p.EditArticolo->setText(q(letto));
        emit p.EditArticolo->returnPressed();
        EXPECT_TRUE(p.EditArticolo->text().isEmpty()) << letto;
    };
    const struct {
        const char* letto;
        const char* tabella;   // "A quantity, B quantity"
        const char* avviso;    // empty: none
    } casi[] = {
        {"4006381333931", "6,", ""},               // A's EAN: one sale unit
        {"4006381333931", "12,", ""},
        {"A-2", "18,", ""},                        // the second code
        {"4006381333932", "18,", "Artiolo non richiesto"},   // wrong digit: a plain code
        {"8001234567897", "18,", "Rilevato codice EAN 13\rArticolo non richiesto"},   // C's
        {"4012345678901", "18,1", ""},             // unknown: given to B
        {"4012345678901", "18,2", ""},
    };
    for (const auto& c : casi) {
        messaggi.clear();
        leggi(c.letto);
        auto pezzi = [](const TRigaImballo& v) { return v.ConQuantita ? QString::number(v.Quantita) : QString(); };
        EXPECT_EQ(pezzi(p.TabImballoVer[0]) + q(",") + pezzi(p.TabImballoVer[1]), q(c.tabella)) << c.letto;
        EXPECT_EQ(messaggi.texts().join(q("|")), q(c.avviso)) << c.letto;
    }
    EXPECT_EQ(dialoghi, QStringList{q("4012345678901")});
    EXPECT_EQ(p.TabImballoVer[1].Codice3, q("4012345678901"));
    EXPECT_EQ(val(q("SELECT CODICE3 FROM ANAMAG WHERE CODICE = 'B'")), q("4012345678901"));

    // Cancelled: nothing recorded, the code told as not required.
    scegli = false;
    messaggi.clear();
    leggi("4000000000006");
    EXPECT_EQ(dialoghi.size(), 2);
    EXPECT_EQ(messaggi.texts(), QStringList{q("Rilevato codice EAN 13\rArticolo non richiesto")});

    // A double click adds one sale unit to the box, from none for another
    // article; the row's size comes with it.
    auto doppio = [&](int riga) {
        p.ImpostaRigaCorrente(riga);
        emit p.GridImballoVer->cellDoubleClicked(riga, 0);
        return p.EditArticolo->text() + q("/") + p.EditEstensione->text() + q(":") + p.EditQuantita->text();
    };
    EXPECT_EQ(doppio(0), q("A/:6"));
    EXPECT_EQ(doppio(0), q("A/:12"));
    EXPECT_EQ(doppio(1), q("B/LXL:1"));
}

TEST_F(ImballoDDTTest, CartonsAndThePackingListSaveOnTheNotesCartons)
{
    impostazione("AbilitaPackingList", "1");
    impostazione("PrefissoCollo", "PK");
    impostazione("NCarRiempCollo", "5");
    TDDTForm& f = daVerifica(3, 1);
    TFrameImballoVer& p = imballo(f);
    EXPECT_FALSE(p.PanelPackingList->isHidden());
    sql(q("SET GENERATOR IDPKLISTCOLLICOUNTER TO 10"));
    for (int i = 0; i < 3; ++i) p.ButtonAggiungiColloClick();
    ASSERT_EQ(p.ComboColloPkList->count(), 4);
    EXPECT_EQ(p.ComboColloPkList->currentIndex(), 3);

    // Deleting the last of three selects the new last.
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    p.ButtonEliminaColloClick();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Eliminare il collo?")});
    ASSERT_EQ(p.ComboColloPkList->count(), 3);
    EXPECT_EQ(p.ComboColloPkList->currentIndex(), 2);

    // One article in two cartons with measures, typed after F4 on the
    // grid (the rows page keeps its own F4 to itself); a progressive of no
    // live carton is warned about.
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    p.ImpostaRigaCorrente(0);
    p.GridImballoVer->setFocus();
    {
        testing_support::RisposteInput r({q("1=3;D=40x30;P=1,5;2=2;")});
        QTest::keyClick(p.GridImballoVer, Qt::Key_F4);
    }
    p.ImpostaRigaCorrente(1);
    {
        testing_support::RisposteInput r({q("D=20x20;1=1;D=PALLET;")});
        p.ButtonF4Click();
    }
    messaggi.clear();
    p.ButtonSalvaPkListClick();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Salvataggio effettuato: salvate 2 righe")});
    EXPECT_EQ(lista(), q("A@1=3 40x30 1.500|A@2=2  |B@1=1 PALLET "));

    // A progressive that is not a number: refused before anything is
    // deleted, the former list whole.
    p.ImpostaRigaCorrente(1);
    {
        testing_support::RisposteInput r({q("x=1;")});
        p.ButtonF4Click();
    }
    messaggi.clear();
    p.ButtonSalvaPkListClick();
    EXPECT_EQ(messaggi.texts().size(), 1u);
    EXPECT_EQ(lista(), q("A@1=3 40x30 1.500|A@2=2  |B@1=1 PALLET "));
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaImballoVer);

    // No packing info at all: the list deleted, the count 0.
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    p.ButtonAzzeraPkListClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Azzerare le informazioni packing list?"), q("Azzeramento effettuato")}));
    EXPECT_EQ(lista(), QString());
    p.ButtonSalvaPkListClick();
    EXPECT_TRUE(messaggi.contains(q("Salvataggio effettuato: salvate 0 righe")));
}

TEST_F(ImballoDDTTest, ThePackingListPrintSavesFirstAndHeadsTheListWithTheNotesCustomer)
{
    impostazione("AbilitaPackingList", "1");
    impostazione("PrefissoCollo", "PK");
    impostazione("NCarRiempCollo", "3");
    sql(q("INSERT INTO CLIENTI (CODICE, RAGSOC, CODIVAABITUALE) VALUES ('2100', 'Export Ltd', '22')"));
    {
        Schema t;
        for (const TableDecl& x : TabellePackingListSintetica()) t.table(x.name) = x;
        inst.applyCompanySchema(t);
    }
    TDDTForm& f = daVerifica(3, 1);
    TFrameImballoVer& p = imballo(f);
    messaggi.answer(plat::mrYes);
    p.ButtonAggiungiColloClick();
    ASSERT_EQ(p.ComboColloPkList->currentIndex(), 1);
    registra(p, "A", "3");
    registra(p, "B", "1");
    QString richiesta, righe, testata;
    p.Stampa().Lancia = [&](const QString& r) {
        richiesta = r;
        const int s = p.Stampa().UltimaSessione;
        righe = val(q("SELECT LIST(R, '|') FROM (SELECT COLLO || ':' || CODICEARTICOLO || ':' || QUANTITA || ':' || "
                      "COALESCE(DESCRIZIONE, '') AS R FROM ST_PKLIST_SINT_R WHERE CODICESESSIONE = %1 ORDER BY NRIGA)")
                        .arg(s));
        testata = val(q("SELECT RAGSOC FROM ST_PKLIST_SINT_T WHERE CODICESESSIONE = %1").arg(s));
        return true;
    };
    messaggi.clear();
    p.ButtonStPackingListClick();
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join('|').toStdString();
    // The page's assignment saved, then printed from the archive.
    EXPECT_EQ(lista(), q("A@1=3  |B@1=1  "));
    EXPECT_EQ(righe, q("PK001:A:3:Descr A|PK001:B:1:Descr B"));
    EXPECT_EQ(testata, q("Rossi Spa"));
    EXPECT_TRUE(richiesta.contains(q("/Report/STPACKINGLIST.LST</NomeReport>"))) << richiesta.toStdString();
    EXPECT_EQ(val(q("SELECT COUNT(*) FROM ST_PKLIST_SINT_R")), q("0"));

    // A customer whose code begins with 2 reads the English layout.
    sql(q("UPDATE DDT SET CODICECLIENTE = '2100' WHERE ID = %1").arg(id));
    p.ButtonStPackingListClick();
    EXPECT_EQ(testata, q("Export Ltd"));
    EXPECT_TRUE(richiesta.contains(q("/Report/STPACKINGLISTINGLESE.LST</NomeReport>"))) << richiesta.toStdString();
}

TEST_F(ImballoDDTTest, TheAutomaticModeFillsTheChosenCartonFromScans)
{
    impostazione("AbilitaPackingList", "1");
    impostazione("TipoAssPkList", "A");
    sql(q("INSERT INTO BARCODESPECIALI (BARCODE) VALUES ('ZynD40x30x25')"));
    for (int c : {1, 2})
        sql(q("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, PROGINCOLLIDOC) VALUES (%1, '0000%1', 'DDT1', %2, %3)")
                .arg(10 + c)
                .arg(id)
                .arg(c));
    TDDTForm& f = daVerifica(3, 1);
    TFrameImballoVer& p = imballo(f);
    EXPECT_FALSE(p.LabelModalitaAutomatica->isHidden());
    auto leggi = [&](const char* letto) {
        p.EditArticolo->setText(q(letto));
        emit p.EditArticolo->returnPressed();
        EXPECT_TRUE(p.EditArticolo->text().isEmpty());
    };
    messaggi.clear();
    leggi("A");              // no carton yet
    leggi("000099");         // six digits, no carton of the note
    leggi("ZynDxx");         // not listed, no carton, no article
    leggi("000011");
    EXPECT_EQ(p.ComboColloPkList->currentIndex(), 1);
    leggi("A");
    leggi("ZynD40x30x25");
    leggi("A");
    leggi("A");
    leggi("A");              // 3 of 3 already in cartons
    leggi("000012");
    leggi("B");
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Selezionare un collo"), q("Codice cartone non riconosciuto"),
                                             q("Barcode non riconosciuto"),
                                             q("Attenzione: l'articolo A è già stato completamente associato")}));
    // The packed quantities are not touched.
    EXPECT_EQ(tabella(p), q("A//::3:3:0:1=3;D=40x30x25;|B//::1:1:0:2=1;"));
}

} // namespace

