// The serial check of the "KELV2012" model: the serial scan and its
// refusals, the shipped serial stored or, failing, not marked; the cartons
// of the packing list, the ten pairs a carton, and the check log on leaving.
#include <QComboBox>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>

#include "picking/verifiche/tests/VerificaBarcodeDDTProva.h"
#include "framework/ui/register/ApriFinestre.h"
#include "testing/documents/RisposteInput.h"

using namespace warf;
using testing_support::q;

namespace {

// Drives the barcode check in its serial layout: scans are fed to the frame, then its grid
// columns, its messages and the database rows are compared. Each test first plans note rows with
// rigaSeriale, which also enters the serial in the register, and only then opens the check with
// verifica. Two serials matter on a row, the planned one in SERIALE and the shipped one in
// SERIALEUSCITO, and they may differ. The later tests add cartons, failing triggers, a transit
// location and the check made on leaving.
class SerialiDDTTest : public testing_support::VerificaBarcodeDDTProva {
protected:
    void SetUp() override
    {
        VerificaBarcodeDDTProva::SetUp();
        impostazione("ModelloPersonalizzazioni", "KELV2012");
        impostazione("AbilitaPackingList", "1");
        // The warehouse of a note and that of a serial both come from their lines: DDT1 and DCAR1
        // belong to warehouse 1, DCAR2 below to warehouse 2. A serial entered through DCAR2 is
        // therefore foreign to these notes.
        sql(q("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME IN ('DDT1', 'DCAR1')"));
        sql(q("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Filiale')"));
        sql(q("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO) VALUES ('DCAR2', 'DCAR', 2)"));
        id = nota(false);
    }
    // A note row planned for a serial, and the serial in the register,
    // entered through `linea`, with its order references (0: none).
    void rigaSeriale(int nriga, const QString& articolo, const QString& taglia, const QString& seriale)
    {
        // The row must exist before the UPDATE can give it the planned serial. SERIALEUSCITO is
        // left alone, so the row starts unshipped.
        rigaNota(id, nriga, articolo, 1, taglia);
        sql(q("UPDATE RIGHEDDT SET SERIALE = '%1' WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3").arg(seriale).arg(id).arg(nriga));
        registro(seriale, articolo, taglia);
    }
    void registro(const QString& seriale, const QString& articolo, const QString& taglia, const QString& linea = q("DCAR1"),
                  int web = 1, int impegno = 7)
    {
        // The serial that gets scanned is in CODICEBARCODE; CODICESERIALE is just a number from
        // the generator. The two references are unquoted so that 0 can be written as NULL.
        sql(q("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, RIFLINEADOCINGRESSO, "
              "RIFIDORDWEB, RIFIDORDIMPEGNO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', '%2', '%3', '%4', %5, %6)")
                .arg(seriale, articolo, taglia, linea, web ? QString::number(web) : q("NULL"),
                     impegno ? QString::number(impegno) : q("NULL")));
    }
    QString uscito(int nriga)
    {
        // Reads the stored row rather than the grid, so a test can compare the two. A row not yet
        // shipped gives an empty string.
        return val(q("SELECT SERIALEUSCITO FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2").arg(id).arg(nriga));
    }
    qint64 id = 0;
};

TEST_F(SerialiDDTTest, AServedSerialIsThePlannedOneOrAnotherOfTheSameArticleAndSizeInTheNotesWarehouse)
{
    rigaSeriale(1, q("SC"), q("40"), q("S40-1"));
    rigaSeriale(2, q("SC"), q("40"), q("S40-2"));
    rigaSeriale(3, q("SC"), q("41"), q("S41-1"));
    registro(q("S40-9"), q("SC"), q("40"));
    registro(q("S40-F"), q("SC"), q("40"), q("DCAR2"));
    TFrameDDTBarcodeVer& v = verifica(id);
    ASSERT_EQ(v.Layout, TFrameDDTBarcodeVer::TLayout::Seriale);
    EXPECT_EQ(v.TotaleArticoli, 3);
    EXPECT_TRUE(v.ButtonSalvaSituazione->isHidden());
    EXPECT_EQ(v.ComboColloPkList->count(), 1);
    EXPECT_EQ(v.ComboColloPkList->itemText(0), q("Nessuna assegnazione"));

    // The planned serial; then another of the same article and size: the
    // first unshipped row, whose planned serial stays.
    spara(v, q("S40-1"));
    // S40-9 is planned on no row. Row 1 is already shipped and row 3 has size 41, so it goes to
    // row 2, whose Barcode column keeps S40-2.
    spara(v, q("S40-9"));
    EXPECT_EQ(colonna(v, "BarcodeUscito"), q("S40-1|S40-9|"));
    EXPECT_EQ(colonna(v, "Barcode"), q("S40-1|S40-2|S41-1"));
    EXPECT_EQ(colonna(v, "Evaso"), q("1|1|0"));
    EXPECT_EQ(uscito(1), q("S40-1"));
    EXPECT_EQ(uscito(2), q("S40-9"));
    EXPECT_EQ(v.TotaleSparati, 2);
    messaggi.clear();
    spara(v, q("S40-1"));
    // S40-2 is still the planned serial of row 2, but S40-9 has used that row up and no other row
    // of size 40 is open, so it is refused as not found.
    spara(v, q("S40-2"));
    // No row of size 40 is open here either, yet the message is about the warehouse: that check
    // comes before the search for a row.
    spara(v, q("S40-F"));
    spara(v, q("IGNOTO"));
    EXPECT_EQ(messaggi.texts(),
              (QStringList{q("Attenzione: il seriale prelevato è già stato evaso per questo documento"),
                           q("Articolo non trovato nel testo di questo documento oppure è già stato completamente evaso"),
                           q("Il seriale prelevato risulta essere entrato nel magazzino 2, mentre il documento corrente è "
                             "riferito al magazzino 1"),
                           q("Il barcode \"IGNOTO\" non è codificato")}));
    EXPECT_EQ(colonna(v, "InfoPackingList"), q("||")) << "no carton chosen, none assigned";

    // A serial shipped by another note of the same warehouse is refused.
    const qint64 altra = nota(false, q("2"));
    // Row 3 is still open and S41-1 is its planned serial, so only the shipment in the other note
    // can cause the refusal. The row is inserted with the check already open, which shows that the
    // scan looks in the database at that moment.
    sql(q("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, SERIALEUSCITO) VALUES (%1, 1, 'SC', 'S41-1')").arg(altra));
    messaggi.clear();
    spara(v, q("S41-1"));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Il seriale prelevato è già stato evaso in un altro documento dello stesso magazzino")});
}

TEST_F(SerialiDDTTest, AFailedStoreOfTheShippedSerialLeavesTheRowUnshipped)
{
    rigaSeriale(1, q("SC"), q("40"), q("S40-1"));
    TFrameDDTBarcodeVer& v = verifica(id);
    fuori(v, [&] {
        sql(q("CREATE EXCEPTION NO_USCITO 'uscita rifiutata'"));
        // Fires only when an update leaves a shipped serial on the row, so other updates of the
        // note's rows still pass.
        sql(q("CREATE TRIGGER NO_USCITO FOR RIGHEDDT BEFORE UPDATE AS BEGIN IF (NEW.SERIALEUSCITO IS NOT NULL) THEN "
              "EXCEPTION NO_USCITO; END"));
    });
    spara(v, q("S40-1"));
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(q("Fallito salvataggio modifiche:")));
    // The grid, the counter and the stored row must agree that nothing was shipped; a row marked
    // before the failed store would show here.
    EXPECT_EQ(colonna(v, "Evaso"), q("0"));
    EXPECT_EQ(colonna(v, "BarcodeUscito"), QString());
    EXPECT_EQ(v.TotaleSparati, 0);
    EXPECT_EQ(uscito(1), QString());
}

TEST_F(SerialiDDTTest, ANewCartonPrintsEveryLiveCartonsLabelAndTheChosenCartonTakesTheScans)
{
    rigaSeriale(1, q("SC"), q("40"), q("S40-1"));
    rigaSeriale(2, q("SC"), q("40"), q("S40-2"));
    rigaSeriale(3, q("SC"), q("41"), q("S41-1"));
    // Gives the note the code scanned further on to ask for a new carton: DDT1 and the ID padded
    // to five digits, as DDT100012 for ID 12. The two paddings must stay alike.
    sql(q("UPDATE DDT SET SERDOC = 'DDT1' || LPAD(CAST(ID AS VARCHAR(10)), 5, '0')"));
    sql(q("INSERT INTO TIPICARTONI (CODICE, BARCODE, MODELLO) VALUES (4, 'TC4', 'Scatola 40x30')"));
    // A carton made before, cancelled later, and one live.
    for (const char* annullato : {"1", "0"})
        sql(q("INSERT INTO PKLISTCOLLI (ID, CODICE, IDDOC, LINEADOC, PROGINCOLLIDOC, ANNULLATO) VALUES "
              "(GEN_ID(IDPKLISTCOLLICOUNTER, 1), 'C', %1, 'DDT1', 1, %2)")
                .arg(id)
                .arg(q(annullato)));
    QList<TRichiestaApertura> etichette;
    // Takes the place of the print window: it keeps each request for the checks below and answers
    // as if the user had confirmed.
    RegistraApertura(Finestre::StampaDDT, [&](TRichiestaApertura& r) {
        etichette << r;
        r.Scelto = true;
    });
    TFrameDDTBarcodeVer& v = verifica(id);
    v.ButtonStPkList->click();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Nessuna informazione packing list da stampare")});
    messaggi.clear();
    // The entry for no assignment and the live carton; the cancelled one is not offered.
    ASSERT_EQ(v.ComboColloPkList->count(), 2);
    // The type of a carton needs a carton to go to, and none is chosen yet.
    spara(v, q("TC4"));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Nessun cartone selezionato")});

    spara(v, q("DDT1%1").arg(id, 5, 10, QLatin1Char('0')));
    ASSERT_EQ(etichette.size(), 1);
    EXPECT_EQ(etichette[0].Modo, q("EtichettaDiretta"));
    EXPECT_EQ(etichette[0].Codice, QString::number(id));
    // The live carton made before and the new one; the cancelled carton is not counted.
    EXPECT_EQ(etichette[0].Valori[q("Colli")].toInt(), 2) << "every live carton, numbered from 1";
    ASSERT_EQ(v.ComboColloPkList->count(), 3);
    // The new carton is chosen by itself, so the next scans go into it without a further step.
    EXPECT_EQ(v.ComboColloPkList->currentIndex(), 2);
    EXPECT_EQ(v.ProgColloScelto(), q("2"));
    spara(v, q("TC4"));
    EXPECT_EQ(v.LabelTipoCartone->text(), q("Scatola 40x30"));
    spara(v, q("S40-1"));
    // Reads as carton 2 with one piece; the rows not scanned have no assignment.
    EXPECT_EQ(colonna(v, "InfoPackingList"), q("2=1;||"));

    // F4 types an assignment with blanks around; the row without one gets
    // no packing-list row.
    v.ImpostaRigaCorrente(1);
    {
        testing_support::RisposteInput r({q(" 1=1; ")});
        v.GridBarcodeVerKeyUp(Qt::Key_F4);
    }
    // The cancelled carton's contents are not the list's: they stay.
    sql(q("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA) SELECT 990, ID, 'SC', 1 FROM PKLISTCOLLI WHERE "
          "IDDOC = %1 AND ANNULLATO = 1").arg(id));
    // "St. Packing list" saves the list, then prints it by carton and
    // serial (here the report library is missing) and leaves no print row.
    messaggi.clear();
    v.ButtonStPkList->click();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Non trovato il file Kwel.dll")});
    // The rows prepared for the print must be gone even though the print failed. RDB$DATABASE has
    // a single row, so the sum comes back once.
    EXPECT_EQ(val(q("SELECT (SELECT COUNT(*) FROM ST_DDT_PKLIST_T) + (SELECT COUNT(*) FROM ST_DDT_PKLIST_R) FROM RDB$DATABASE")),
              q("0"));
    // Rows come in the order of their IDs. Row 990 is in a carton of this note too, but it has no
    // serial: the concatenation gives NULL and LIST skips it, hence the separate count for it
    // below.
    auto pkList = [&] {
        return val(q("SELECT LIST(R, '|') FROM (SELECT C.PROGINCOLLIDOC || ':' || A.ARTICOLO || ':' || A.ESTENSIONE || ':' || "
                     "CAST(A.QUANTITA AS INTEGER) || ':' || A.SERIALE || ':' || COALESCE(A.SERIALEUSCITO, '-') AS R "
                     "FROM PKLISTARTICOLI A JOIN PKLISTCOLLI C ON C.ID = A.IDCOLLO WHERE C.IDDOC = %1 ORDER BY A.ID)")
                       .arg(id));
    };
    // S40-1 was scanned and has both serials. S40-2 was assigned by hand without a scan, so it is
    // in carton 1 with its planned serial and no shipped one.
    EXPECT_EQ(pkList(), q("2:SC:40:1:S40-1:S40-1|1:SC:40:1:S40-2:-"));
    EXPECT_EQ(val(q("SELECT COUNT(*) FROM PKLISTARTICOLI WHERE ID = 990")), q("1"));

    // Saved again with a failing insert: the packing list before stays.
    fuori(v, [&] {
        sql(q("CREATE EXCEPTION NO_PKLIST 'packing list rifiutata'"));
        // S40-2 is the second row of the list, so the save fails after S40-1 has been accepted.
        // Only a save undone as a whole leaves the former list as it was.
        sql(q("CREATE TRIGGER NO_PKLIST FOR PKLISTARTICOLI BEFORE INSERT AS BEGIN IF (NEW.SERIALE = 'S40-2') THEN "
              "EXCEPTION NO_PKLIST; END"));
    });
    messaggi.clear();
    EXPECT_FALSE(v.SalvaDatiPackingListColli());
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(q("Errore interno durante il salvataggio dei dati di packing list")));
    EXPECT_EQ(pkList(), q("2:SC:40:1:S40-1:S40-1|1:SC:40:1:S40-2:-"));
}

TEST_F(SerialiDDTTest, TheEleventhPairOfACartonAsksOnceUntilTheCartonChanges)
{
    impostazione("VerBarcodeDDT10Paia", "1");
    for (int i = 1; i <= 12; ++i) rigaSeriale(i, q("SC"), q("40"), q("S%1").arg(i, 2, 10, QLatin1Char('0')));
    // The carton must be there before the check is opened, as it is chosen from the list by its
    // index.
    sql(q("INSERT INTO PKLISTCOLLI (ID, CODICE, IDDOC, LINEADOC, PROGINCOLLIDOC) VALUES "
          "(GEN_ID(IDPKLISTCOLLICOUNTER, 1), 'C1', %1, 'DDT1', 1)").arg(id));
    TFrameDDTBarcodeVer& v = verifica(id);
    // Index 0 is the entry for no assignment, so 1 is the carton. The selection method is then
    // called directly, as a choice by the user would do.
    v.ComboColloPkList->setCurrentIndex(1);
    v.ComboColloPkListSelect();
    for (int i = 1; i <= 10; ++i) spara(v, q("S%1").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_TRUE(messaggi.texts().isEmpty());
    // The tenth pair passed without a question; the eleventh raises it. A No leaves S11 unshipped,
    // so the same serial can be scanned again.
    messaggi.answer(plat::mrNo);
    spara(v, q("S11"));
    EXPECT_EQ(v.TotaleSparati, 10) << "No: the scan stops";
    messaggi.answer(plat::mrYes);
    spara(v, q("S11"));
    spara(v, q("S12"));
    // Two questions in all, both for S11: one answered No, one Yes. S12 passes without a third,
    // since the Yes still holds for this carton.
    EXPECT_EQ(messaggi.texts(), (QStringList(2, q("Sono già state assegnate 10 paia allo stesso cartone. Continuare con "
                                                 "l'assegnazione?"))));
    EXPECT_EQ(v.TotaleSparati, 12);
}

TEST_F(SerialiDDTTest, ALocationScannedBecomesTheTransitLocationOfTheNextSerials)
{
    {
        Schema s;
        // The columns must be in the company's schema before the two locations below can be
        // inserted.
        s.addColumns(q("UBICAZIONI"), {Colonna("MAGAZZINO", "INTEGER"), Colonna("CODICEUBICAZIONE", "VARCHAR(10)")});
        inst.applyCompanySchema(s);
    }
    sql(q("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE) VALUES (1, 'T-01')"));
    sql(q("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE) VALUES (2, 'T-02')"));
    // Set for this user, as the tick box is read and saved per user.
    impostazione("AbilitaUbicazTrans", "1", utente);
    rigaSeriale(1, q("SC"), q("40"), q("S40-1"));
    rigaSeriale(2, q("SC"), q("40"), q("S40-2"));
    TFrameDDTBarcodeVer& v = verifica(id);
    ASSERT_TRUE(v.CheckAbilitaUbicazTrans->isChecked());
    // Another warehouse's location is no transit location of this note.
    spara(v, q("T-02"));
    // The location exists, but in warehouse 2, so it is answered like a barcode nobody knows.
    EXPECT_EQ(messaggi.texts(), QStringList{q("Il barcode \"T-02\" non è codificato")});
    spara(v, q("T-01"));
    EXPECT_EQ(v.EditUbicazTransCorr->text(), q("T-01"));
    spara(v, q("S40-1"));
    EXPECT_EQ(colonna(v, "Ubicazione_Trans"), q("T-01|"));
    EXPECT_EQ(val(q("SELECT UBICAZIONE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id)), q("T-01"));
    // Unticked, the choice is kept for the user and the serial keeps its row's location.
    v.CheckAbilitaUbicazTrans->click();
    // The click stores the choice at once, without leaving the check.
    EXPECT_EQ(val(q("SELECT TESTO FROM TABX WHERE NOME = 'AbilitaUbicazTrans' AND UTENTE = %1").arg(utente)), q("0"));
    spara(v, q("S40-2"));
    // T-01 had been scanned before the box was unticked, yet it is not written to row 2. The "-"
    // shows that the row was found with its location NULL.
    EXPECT_EQ(val(q("SELECT COALESCE(UBICAZIONE, '-') FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id)), q("-"));
}

TEST_F(SerialiDDTTest, LeavingLogsTheCheckAndRepairsTheSerialsWithoutOrderReferences)
{
    rigaSeriale(1, q("SC"), q("40"), q("S40-1"));
    rigaSeriale(2, q("SC"), q("41"), q("S41-1"));
    TFrameDDTBarcodeVer& v = verifica(id);
    spara(v, q("S40-1"));
    spara(v, q("S41-1"));
    EXPECT_TRUE(v.ControlloUscita());
    // Both rows are shipped and both serials have their order, so the log has a single OK without
    // a note.
    EXPECT_EQ(val(q("SELECT LIST(ESITO || ':' || COALESCE(NOTE, '-')) FROM STOVERBARCODE WHERE IDORDINE = %1").arg(id)), q("OK:-"));

    // A serial of the register without its order: logged, then given the
    // one reference the other serial has.
    fuori(v, [&] { sql(q("UPDATE ANASERMAG SET RIFIDORDIMPEGNO = NULL WHERE CODICEBARCODE = 'S41-1'")); });
    // The order row names S41-1, which lets the repair find the row number as well as the order.
    rigaOrdine(ordine(), 3, q("SC"), q("Scarpa"), 1, 10, 22, q("S41-1"));
    messaggi.clear();
    // The anomaly is told and logged but does not keep the user from leaving.
    EXPECT_TRUE(v.ControlloUscita()) << messaggi.texts().join(q("|")).toStdString();
    EXPECT_EQ(messaggi.texts().size(), 2) << messaggi.texts().join(q("|")).toStdString();
    // The OK of the first exit is still in the log, so it is filtered out.
    EXPECT_EQ(val(q("SELECT LIST(ESITO || ':' || COALESCE(NOTE, '-')) FROM STOVERBARCODE WHERE IDORDINE = %1 AND ESITO <> 'OK'")
                      .arg(id)),
              q("ANOMALIE:S41-1 ANASERMAG non valorizzato"));
    // 7 is the order registro gives by default, which S40-1 still has; 3 is the number of the
    // order row that names S41-1.
    EXPECT_EQ(val(q("SELECT RIFIDORDIMPEGNO || ':' || RIFNRIGAORDIMPEGNO FROM ANASERMAG WHERE CODICEBARCODE = 'S41-1'")), q("7:3"));
}

} // namespace
