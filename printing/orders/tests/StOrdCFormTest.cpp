/*
 * Drives the customer order's print dialog end to end against a test database: a test writes
 * orders, articles and settings with plain SQL, opens the dialog on an order's id and clicks its
 * buttons. The dialog fills two tables, headers and rows, under a session code, then sends the
 * print library a request naming that code, and the session's rows go when the action ends. What
 * was printed must therefore be read while the request is being handled, through the `durante`
 * callback, which gets the request's text. Requests gather in `richieste` and dialog messages in
 * `messaggi`, so a test that checks several actions clears them in between.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "framework/context/TabXForm.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/process/Process.h"
#include "platform/db/Statement.h"
#include "printing/core/LetturaStampa.h"
#include "printing/orders/StOrdCForm.h"
#include "printing/orders/tests/StampaOrdCProva.h"
#include "printing/orders/TabelleStampaOrdC.h"
#include "testing/core/TempDir.h"

using namespace warf;
using testing_support::TempFolder;

namespace {

// Fixture shared by the dialog's tests, adding to the common order-print fixture what these need:
// a quick order of equal rows, readers for a session's tables, a preview that reads while the
// library is asked, and a setting that replaces instead of piling up. The readers take the session
// code as text, as it stands in the request.
class StOrdCForm : public testing_support::StampaOrdCProva {
protected:
    // An order of the customer "1000" with `n` rows "ART3" of quantity 1.
    qint64 ordineDi(int n, const QString& cliente = QStringLiteral("1000"))
    {
        // Series, number and date are the same for every order made here, so the returned id is
        // what tells two of them apart.
        const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0001"), QDate(2024, 7, 1), cliente);
        // With `n` of 0 the loop adds nothing, which gives an order with a header alone. Each row
        // is worth 1 * 10 and carries a description of its own, so that a printed row can be
        // traced back to its line.
        for (int i = 1; i <= n; ++i) rigaOrdine(id, i, QStringLiteral("ART3"), QStringLiteral("Riga %1").arg(i), 1, 10);
        return id;
    }
    // The values of an expression over a session's rows (or headers), in
    // page and line order, joined by "|"; NULL shows as "-".
    QString sessione(const QString& s, const QString& espressione, bool testate = false, const QString& dove = QString())
    {
        // The inner query sorts and LIST joins in that order. LIST skips NULLs, so the COALESCE to
        // "-" keeps a NULL's position in the result, and the cast lets numbers share a column with
        // that "-". `dove` is pasted after the session's condition and must begin with AND.
        // Headers have no line number, so they sort by page alone.
        return val(QStringLiteral("SELECT LIST(X, '|') FROM (SELECT COALESCE(CAST(%1 AS VARCHAR(200)), '-') AS X FROM %2 "
                                  "WHERE CODICESESSIONE = %3 %4 ORDER BY NPAGINA%5)")
                       .arg(espressione, testate ? QStringLiteral("ST_ORDC_T") : QStringLiteral("ST_ORDC_R"), s, dove,
                            testate ? QString() : QStringLiteral(", NRIGA")));
    }
    int righeOrdC(const QString& s)
    {
        // Two counts that can't be negative are added, so a sum of 0 proves that neither table
        // holds anything of the session.
        return val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_T WHERE CODICESESSIONE = ") + s).toInt() +
               val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_R WHERE CODICESESSIONE = ") + s).toInt();
    }
    int lunghezza(const char* tabella, const char* colonna)
    {
        // Firebird's system tables give the length in characters, not bytes, so the result
        // compares directly with the declared VARCHAR size. Names are stored in capitals and must
        // be passed that way.
        return val(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                  "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = '%1' AND R.RDB$FIELD_NAME = '%2'")
                       .arg(QLatin1String(tabella), QLatin1String(colonna)))
            .toInt();
    }
    // Runs a preview and keeps what its session held when the library was
    // asked: `leggi` reads it.
    void anteprima(TStOrdCForm& d, const std::function<void(const QString&)>& leggi)
    {
        // The reader runs inside the click, when the request goes out. If no request is sent it
        // never runs and the caller's variables keep their starting values, so tests compare them
        // with something a print must have written.
        durante = [&](const QString& testo) { leggi(tag(testo, "CodiceSessione")); };
        d.ButtonAnteprima->click();
        // The callback holds `leggi` by reference, which ends with this call. Left in place, the
        // next request would run a reader that no longer exists.
        durante = nullptr;
    }
    // A setting that replaces the one of the same name and user.
    void imposta(const QString& nome, const QString& testo, int u = 0)
    {
        // No user means UTENTE is NULL, and in SQL "= NULL" matches nothing, so that case needs IS
        // NULL. Without the delete, a loop that sets one name several times would leave several
        // rows for it.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1' AND UTENTE %2").arg(nome, u ? QStringLiteral("= %1").arg(u) : QStringLiteral("IS NULL")));
        impostazione(nome, testo, u);
    }
};

// ------------------------------------------------------------------ tables

TEST_F(StOrdCForm, TablesAreCreatedWholeAndAnOlderHeaderIsCompletedInPlace)
{
    const qint64 id = ordineDi(1);
    dialogoOrdC(id);
    // The expected count comes from the table's own definition, so a column added there is covered
    // without a change here.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ST_ORDC_T'")).toInt(),
              int(TabellaStOrdCTestate().columns.size()));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ST_ORDC_R'")).toInt(),
              int(TabellaStOrdCRighe().columns.size()));
    EXPECT_EQ(lunghezza("ST_ORDC_T", "CITTADEST"), 64);
    EXPECT_EQ(lunghezza("ST_ORDC_T", "CITTADESTMERCE"), 64);

    // An archive of an older print: a short number, short towns, no QR.
    ordini.clear();
    rinfresca();
    sql(QStringLiteral("DROP TABLE ST_ORDC_T"));
    // Every old column is narrower than what is expected after the dialog opens: the number grows
    // from 8 to 12, the towns from 32 to 64, the e-mail from 50 to 200. FILEQRCODE is left out
    // altogether and must be added.
    sql(QStringLiteral("CREATE TABLE ST_ORDC_T (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, NDOCUMENTO VARCHAR(8), "
                       "CITTADEST VARCHAR(32), CITTADESTMERCE VARCHAR(32), EMAIL VARCHAR(50), "
                       "CONSTRAINT ST_ORDC_T_PK PRIMARY KEY (CODICESESSIONE, NPAGINA))"));
    // The number fills its 8 characters. Reading this row back at the end shows that the table was
    // widened with its content, not dropped and created anew.
    sql(QStringLiteral("INSERT INTO ST_ORDC_T (CODICESESSIONE, NPAGINA, NDOCUMENTO, CITTADEST) VALUES (7, 1, '12345678', 'Roma')"));
    // The rows' table lacks a single column here, so completing a table is checked apart from
    // widening one.
    sql(QStringLiteral("ALTER TABLE ST_ORDC_R DROP FILEIMMAGINE"));
    rinfresca();
    dialogoOrdC(id);
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lunghezza("ST_ORDC_T", "NDOCUMENTO"), 12);
    EXPECT_EQ(lunghezza("ST_ORDC_T", "FILEQRCODE"), 256);
    EXPECT_EQ(lunghezza("ST_ORDC_T", "EMAIL"), 200);
    EXPECT_EQ(lunghezza("ST_ORDC_T", "CITTADESTMERCE"), 64);
    EXPECT_EQ(lunghezza("ST_ORDC_R", "FILEIMMAGINE"), 256);
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO || '/' || CITTADEST FROM ST_ORDC_T WHERE CODICESESSIONE = 7")),
              QStringLiteral("12345678/Roma"));
}

// ------------------------------------------------------------------ settings

TEST_F(StOrdCForm, SettingsRowsPerPageProfileSortAndPrinter)
{
    const qint64 id = ordineDi(1);
    // Zero, an empty text and a text that is no number must each give the default of 25 rows. A
    // page size of 0 could hold no row at all.
    for (const char* righe : {"0", "", "x"}) {
        SCOPED_TRACE(righe);
        imposta(QStringLiteral("NumeroRigheOrdCPerPagina"), QString::fromLatin1(righe), utente);
        rinfresca();
        EXPECT_EQ(dialogoOrdC(id).RighePerPagina, 25);
        ordini.clear();
    }
    // With "qorvine" the user parameter, read and stored.
    imposta(QStringLiteral("SalvaNRigheReport"), QStringLiteral("qorvine"));
    (*slot())->ScriviParametroQorvine((*slot())->Ditta, QStringLiteral("NumeroRigheOrdCPerPagina"), QStringLiteral("12"));
    imposta(QStringLiteral("StampaOrdinamentoRigheOrdC"), QStringLiteral("C"), utente);
    rinfresca();
    {
        TStOrdCForm& d = dialogoOrdC(id);
        // The user's ordinary setting still holds "x" from the loop above, which alone would give
        // 25, so 12 shows that the other parameter was read.
        EXPECT_EQ(d.RighePerPagina, 12);
        EXPECT_EQ(d.RadioOrdinamento->itemIndex(), 1);   // "Per codice"
        d.EditRighePerPag->setValue(30);
        d.close();
        // Closing the dialog is what stores the edited count, so the value is read back after
        // `close`.
        EXPECT_EQ((*slot())->CaricaParametro(QStringLiteral("NumeroRigheOrdCPerPagina")), QStringLiteral("30"));
    }

    // Profile 205: no prices, whatever was stored, and "0" kept.
    const int banco = inst.addUser(QStringLiteral("banco"), QString(), 205);
    // The stored "1" asks for prices and the profile overrules it: the box opens unchecked and
    // disabled, and closing writes "0" over the stored value.
    imposta(QStringLiteral("MettiPrezziORDC"), QStringLiteral("1"), banco);
    imposta(QStringLiteral("StampanteOrdC"), QStringLiteral("nessuna,Driver,usb://x"), banco);
    comeUtente(banco);
    ordini.clear();
    TStOrdCForm& b = dialogoOrdC(id);
    EXPECT_FALSE(b.CheckMettiPrezzi->isChecked());
    EXPECT_FALSE(b.CheckMettiPrezzi->isEnabled());
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Attenzione! È stata impostata una stampante non valida.\n"
                                                 "Verrà utilizzata la stampante predefinita di sistema")));
    // After the warning the printer's name is left empty, which stands for the system's default
    // one.
    EXPECT_TRUE(b.StampanteDocumento.isEmpty());
    b.close();
    EXPECT_EQ(val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'MettiPrezziORDC' AND UTENTE = %1").arg(banco)),
              QStringLiteral("0"));
}

TEST_F(StOrdCForm, LayoutFollowsLocationsAndTheTypesReportNumber)
{
    const qint64 id = ordineDi(1);
    parametro(QStringLiteral("BinDir"), QStringLiteral("/p/"));
    // A case gives the locations setting, the document type's report number, the line's three
    // report names and the path they must lead to.
    struct Caso {
        bool ubicazioni;
        const char* nrReport;
        const char* report1;
        const char* report2;
        const char* report3;
        const char* atteso;
    } casi[] = {
        {true, "3", "ORD1", "", "ORDGROS", "/p/Report/ORDU.LST"},
        {false, "3", "ORD1", "", "ORDGROS", "/p/Report/ORDGROS.LST"},
        {false, "2", "ORD1", "", "ORDGROS", "/p/Report/OrdC.LST"},
        {false, "9", "ORD1", "X", "", "/p/Report/ORD1.LST"},
        {false, "1", "", "X", "Y", "/p/Report/OrdC.LST"},
    };
    // Locations win over everything and give ORDU. Otherwise the number picks the report name of
    // that position: 3 gives ORDGROS, while 2 finds an empty name and falls to OrdC, not to the
    // first report. A number outside 1 to 3, here 9, counts as the first, so ORD1 is taken. An
    // empty first name gives OrdC even when the other two are filled.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.atteso);
        sql(QStringLiteral("UPDATE LINEE SET REPORT1 = '%1', REPORT2 = '%2', REPORT3 = '%3' WHERE NOME = 'ORD'")
                .arg(QLatin1String(c.report1), QLatin1String(c.report2), QLatin1String(c.report3)));
        sql(QStringLiteral("UPDATE TIPIDOC SET NRREPORTDEF = '%1' WHERE TIPODOCUMENTO = 'ORDV'").arg(QLatin1String(c.nrReport)));
        imposta(QStringLiteral("MettiUbicazioniORDC"), c.ubicazioni ? QStringLiteral("1") : QStringLiteral("0"), utente);
        rinfresca();
        TStOrdCForm& d = dialogoOrdC(id);
        // Read before the box is touched, so this is the layout chosen on opening. The toggle
        // below shows that the path follows the box afterwards too.
        EXPECT_EQ(d.PercorsoReport, QString::fromLatin1(c.atteso));
        // The box chooses again.
        d.CheckMettiUbicazioni->setChecked(!c.ubicazioni);
        if (!c.ubicazioni) EXPECT_EQ(d.PercorsoReport, QStringLiteral("/p/Report/ORDU.LST"));
        ordini.clear();
    }
}

// ------------------------------------------------------------------ paging and values

TEST_F(StOrdCForm, PagesHoldEightRowsAndTheLastIsFilledWithBlanks)
{
    imposta(QStringLiteral("NumeroRigheOrdCPerPagina"), QStringLiteral("8"), utente);
    // `posizioni` are the page and line of the order's rows, `riempimento` those of the blank rows
    // that fill the last page.
    struct Caso {
        int righe;
        const char* pagine;
        const char* posizioni;
        const char* riempimento;
    } casi[] = {
        {19, "1|2|3", "1.1|1.2|1.3|1.4|1.5|1.6|1.7|1.8|2.1|2.2|2.3|2.4|2.5|2.6|2.7|2.8|3.1|3.2|3.3", "3.4|3.5|3.6|3.7|3.8"},
        {16, "1|2", "1.1|1.2|1.3|1.4|1.5|1.6|1.7|1.8|2.1|2.2|2.3|2.4|2.5|2.6|2.7|2.8", ""},
        {0, "1", "", "1.1|1.2|1.3|1.4|1.5|1.6|1.7|1.8"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.righe);
        const qint64 id = ordineDi(c.righe);
        rinfresca();
        TStOrdCForm& d = dialogoOrdC(id);
        QString pagine, posizioni, riempimento, intestazioni;
        anteprima(d, [&](const QString& s) {
            pagine = sessione(s, QStringLiteral("NPAGINA"), true);
            // One distinct value means that the pages' headers agree. A NULL in any of the three
            // columns would make the joined text NULL, which COUNT leaves out, so 1 also shows
            // that the three are filled.
            intestazioni = val(QStringLiteral("SELECT COUNT(DISTINCT NDOCUMENTO || CODICECLIENTE || DATADOCUMENTO) FROM ST_ORDC_T "
                                              "WHERE CODICESESSIONE = ") + s);
            posizioni = sessione(s, QStringLiteral("NPAGINA || '.' || NRIGA"), false, QStringLiteral("AND CODICEARTICOLO IS NOT NULL"));
            // A filler has no article and a description of one blank. Testing both keeps it apart
            // from an order's row of text alone.
            riempimento = sessione(s, QStringLiteral("NPAGINA || '.' || NRIGA"), false,
                                   QStringLiteral("AND CODICEARTICOLO IS NULL AND DESCRIZIONE = ' '"));
        });
        EXPECT_EQ(pagine, QString::fromLatin1(c.pagine));
        EXPECT_EQ(intestazioni, QStringLiteral("1"));
        EXPECT_EQ(posizioni, QString::fromLatin1(c.posizioni).isEmpty() ? QString() : QString::fromLatin1(c.posizioni));
        EXPECT_EQ(riempimento, QString::fromLatin1(c.riempimento));
        ordini.clear();
    }
}

// One order gathers the conversions between the stored order and the printed one: who is
// addressed, quotes, looked-up and shortened texts, decimal commas, pallets, second-unit
// quantities and the sort by location. The values are chosen so that a skipped conversion shows in
// the result.
TEST_F(StOrdCForm, ValuesOfTheHeaderAndRows)
{
    // "IDEM" with an invoice holder: the customer delivers, the holder is addressed.
    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0'1"), QDate(2024, 7, 1), QStringLiteral("1500"));
    // A causal longer than its print column, a currency of a numeric code.
    sql(QStringLiteral("INSERT INTO CAUTRAS (CODICE, DESCRIZIONE) VALUES ('CT', 'Conto visione presso il cliente finale')"));
    sql(QStringLiteral("INSERT INTO DIVISE (CODICE, DESCRIZIONE) VALUES (1, 'Euro')"));
    sql(QStringLiteral("UPDATE ORDC SET RAGSOCDEST = 'IDEM', CODICEINTESTATARIOFATT = '1600', NOTE = 'Consegna all''alba', "
                       "CAUSALETRASPORTO = 'CT', DIVISA = '1' WHERE ID = %1").arg(id));
    // The order rows' table lacks this column until it is added here, so the statement must run
    // before the row is given a value in it and before the print.
    sql(QStringLiteral("ALTER TABLE RIGHEORDC ADD QUANTITAINLETTERE VARCHAR(8)"));
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Tre"), 60, 1);
    rigaOrdine(id, 2, QStringLiteral("ART4"), QStringLiteral("Quattro"), 0, 1);
    rigaOrdine(id, 3, QString(), QStringLiteral("Nota"), 0, 0);
    sql(QStringLiteral("UPDATE RIGHEORDC SET QUANTITAINLETTERE = '2,5', NOTE = '<Q UDM2=1,75>', UBICAZIONE = 'Z9' "
                       "WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    sql(QStringLiteral("UPDATE RIGHEORDC SET NOTE = 'x <Q UDM2=1.75> y' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    sql(QStringLiteral("UPDATE PROGMAG SET UBICAZIONE = 'A1' WHERE CODICE = 'ART4'"));
    // Both articles hold 5 cartons a pallet and 8 pieces a carton, so 40 pieces make a pallet.
    sql(QStringLiteral("UPDATE ANAMAG SET NOTE = '<CtPerPallet=5><PzPerImballo=8>' WHERE CODICE IN ('ART3', 'ART4')"));
    imposta(QStringLiteral("AbilitaTagBrivon"), QStringLiteral("1"));
    imposta(QStringLiteral("StampaOrdinamentoRigheOrdC"), QStringLiteral("U"), utente);
    rinfresca();
    TStOrdCForm& d = dialogoOrdC(id);
    QString testata, dest, ordine, pallet, udm2, lettere, causale;
    anteprima(d, [&](const QString& s) {
        causale = val(QStringLiteral("SELECT CAUSALETRASPORTO || '/' || DIVISA FROM ST_ORDC_T WHERE CODICESESSIONE = ") + s);
        testata = val(QStringLiteral("SELECT RAGSOCDEST || '/' || RAGSOC || '/' || RAGSOCDESTMERCE || '/' || NOTE1 || '/' || "
                                     "NDOCUMENTO || '/' || TOTALEQUDM2 FROM ST_ORDC_T WHERE CODICESESSIONE = ") + s);
        // The customers' names are read from their records instead of being written out here. They
        // are split at "/" further down, so neither name may contain one.
        dest = val(QStringLiteral("SELECT R.RAGSOC FROM CLIENTI R WHERE R.CODICE = '1500'")) + QLatin1Char('/') +
               val(QStringLiteral("SELECT R.RAGSOC FROM CLIENTI R WHERE R.CODICE = '1600'"));
        // The condition on the description leaves out the fillers, whose description is a single
        // blank. Without it, they would add entries to each of these lists.
        ordine = sessione(s, QStringLiteral("COALESCE(CODICEARTICOLO, '') || ':' || COALESCE(UBICAZIONE, '')"), false,
                          QStringLiteral("AND DESCRIZIONE <> ' '"));
        pallet = sessione(s, QStringLiteral("NUMEROPALLET"), false, QStringLiteral("AND DESCRIZIONE <> ' '"));
        udm2 = sessione(s, QStringLiteral("QUDM2VALORE"), false, QStringLiteral("AND DESCRIZIONE <> ' '"));
        lettere = sessione(s, QStringLiteral("QUANTITAINLETTERE"), false, QStringLiteral("AND CODICEARTICOLO = 'ART3'"));
    });
    const QStringList nomi = dest.split(QLatin1Char('/'));
    // The customer 1500 is the one delivered to and 1600, the invoice holder, takes the other
    // name. The note's apostrophe comes out as an acute accent while the number keeps its own. The
    // second-unit total is 1.75 + 1.75 = 3.5, one written with a comma and the other with a point.
    EXPECT_EQ(testata, nomi.at(0) + QLatin1Char('/') + nomi.at(1) + QStringLiteral("/IDEM/Consegna all´alba/0'1/3.500000"));
    // By location: the row's own, else the stock one, then the line.
    EXPECT_EQ(ordine, QStringLiteral(":|ART4:A1|ART3:Z9"));
    // 60 pieces / 40 a pallet = 1.50. The row of quantity 0 and the row without an article have no
    // pallet figure, not a zero.
    EXPECT_EQ(pallet, QStringLiteral("-|-|1.50"));
    EXPECT_EQ(udm2, QStringLiteral("-|1.750000|1.750000"));
    // The stored text "2,5" is printed with a decimal point.
    EXPECT_EQ(lettere, QStringLiteral("2.5"));
    // The causal is cut at 20 characters, which here falls at the end of "presso". The currency's
    // code 1 is replaced by its description.
    EXPECT_EQ(causale, QStringLiteral("Conto visione presso/Euro"));
}

// The print's reads and writes stay prepared from one print to the next: a
// print made again from the same dialog after the order, its customer and
// the sort changed writes what a fresh dialog writes then.
TEST_F(StOrdCForm, APrintMadeAgainReadsTheOrderAsItIsThen)
{
    const qint64 id = ordineDi(3);
    // Row 1 is first by line but last by article code, so changing the sort visibly moves it.
    sql(QStringLiteral("UPDATE RIGHEORDC SET CODICEARTICOLO = 'ART4' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    rinfresca();
    // What a session holds: the header's, then the rows' values.
    auto contenuto = [&](const QString& s) {
        // In SQL a NULL joined to a text makes the whole text NULL, so each column that may be
        // NULL is coalesced. Otherwise one empty note would hide the rest of the header behind a
        // "-".
        return sessione(s, QStringLiteral("NDOCUMENTO || '/' || CODICECLIENTE || '/' || RAGSOC || '/' || COALESCE(NOTE1, '') || '/' "
                                          "|| TOTALEDAPAGARE"),
                        true) +
               QLatin1Char('#') +
               sessione(s, QStringLiteral("COALESCE(CODICEARTICOLO, '') || ':' || DESCRIZIONE || ':' || COALESCE(QUANTITAINCIFRE, 0) "
                                          "|| ':' || COALESCE(QUDM2VALORE, 0)"));
    };
    TStOrdCForm& d = dialogoOrdC(id);
    QString prima, dopo, nuovo;
    anteprima(d, [&](const QString& s) { prima = contenuto(s); });
    EXPECT_TRUE(prima.startsWith(QStringLiteral("0001/1000/"))) << prima.toStdString();
    EXPECT_TRUE(prima.contains(QStringLiteral("ART4:Riga 1:"))) << prima.toStdString();
    // Another customer, a note, a row more, a row changed, and by code.
    sql(QStringLiteral("UPDATE ORDC SET CODICECLIENTE = '1500', NOTE = 'Dopo' WHERE ID = %1").arg(id));
    rigaOrdine(id, 4, QStringLiteral("ART3"), QStringLiteral("Riga 4"), 2, 10);
    sql(QStringLiteral("UPDATE RIGHEORDC SET DESCRIZIONE = 'Cambiata', QUANTITAINCIFRE = 5, NOTE = '<Q UDM2=2>' "
                       "WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    rinfresca();
    // The sort changes on the dialog that has already printed. Statements kept from its first
    // print must not keep the old order of the rows.
    d.RadioOrdinamento->setItemIndex(1);
    anteprima(d, [&](const QString& s) { dopo = contenuto(s); });
    TStOrdCForm& fresco = dialogoOrdC(id);
    // A new dialog starts from the stored sort, so it is set by hand as well. Otherwise the two
    // prints would differ for that reason alone.
    fresco.RadioOrdinamento->setItemIndex(1);
    anteprima(fresco, [&](const QString& s) { nuovo = contenuto(s); });
    // Equal prints would prove little if neither had changed, so the second is first checked to
    // differ from the first.
    EXPECT_NE(dopo, prima);
    EXPECT_EQ(dopo, nuovo);
    EXPECT_TRUE(dopo.contains(QStringLiteral("/1500/"))) << dopo.toStdString();
    EXPECT_TRUE(dopo.contains(QStringLiteral("/Dopo/"))) << dopo.toStdString();
    EXPECT_TRUE(dopo.contains(QStringLiteral("ART3:Cambiata:5"))) << dopo.toStdString();
    EXPECT_TRUE(dopo.contains(QStringLiteral("ART3:Riga 4:"))) << dopo.toStdString();
    // By code: ART3's rows before ART4's.
    EXPECT_LT(dopo.indexOf(QStringLiteral("Riga 4")), dopo.indexOf(QStringLiteral("ART4:")));
}

// The two calculations are tested without a database, on the texts of the notes alone. Both answer
// with an empty optional when there is no usable figure, which keeps "not given" apart from zero.
TEST(ValoriOrdC, SecondUnitAndPallets)
{
    // Comma and point are both taken as the decimal sign, and text around the tag is ignored. A
    // value that is no number, a tag without its closing sign and an empty note give no quantity.
    const std::pair<const char*, std::optional<double>> udm2[] = {
        {"<Q UDM2=1,75>", 1.75}, {"a <Q UDM2=2.5> b", 2.5}, {"<Q UDM2=x>", std::nullopt}, {"<Q UDM2=3", std::nullopt}, {"", std::nullopt}};
    for (const auto& [note, atteso] : udm2) EXPECT_EQ(QuantitaUdm2(QString::fromLatin1(note)), atteso) << note;
    struct Caso {
        bool abilitato;
        const char* note;
        double quantita;
        std::optional<double> atteso;
    } pallet[] = {
        {true, "<CtPerPallet=4><PzPerImballo=6>", 48, 2.0}, {true, "<CtPerPallet=4><PzPerImballo=6>", 12.9, 0.5},
        {true, "<CtPerPallet=4><PzPerImballo=6>", 0.5, std::nullopt}, {true, "<CtPerPallet=4>", 48, std::nullopt},
        {true, "<CtPerPallet=x><PzPerImballo=6>", 48, std::nullopt}, {false, "<CtPerPallet=4><PzPerImballo=6>", 48, std::nullopt},
    };
    // A pallet holds 4 * 6 = 24 pieces, so 48 give 2.0. 12.9 gives 0.5, the figure of 12 whole
    // pieces and not 0.5375, and half a piece gives nothing. Either tag absent or unreadable gives
    // no figure, and so does the calculation when it isn't enabled.
    for (const Caso& c : pallet) EXPECT_EQ(NumeroPallet(c.abilitato, QString::fromLatin1(c.note), c.quantita), c.atteso) << c.note;
}

// ------------------------------------------------------------------ requests

TEST_F(StOrdCForm, RequestsCopiesAndThePrintedMark)
{
    const qint64 id = ordineDi(2);
    TempFolder temp;
    parametro(QStringLiteral("BinDir"), QStringLiteral("/p/"));
    parametro(QStringLiteral("TempDir"), temp.path());
    rinfresca();
    {
        TStOrdCForm& d = dialogoOrdC(id);
        d.ButtonAnteprima->click();
        ASSERT_EQ(richieste.size(), 1);
        // The whole request is compared, so the order of its tags counts too. The session's code
        // comes from the dialog, as it differs from one print to another.
        EXPECT_EQ(richieste.at(0),
                  QStringLiteral("<ZynForm><NomeReport>/p/Report/OrdC.LST</NomeReport><TitoloStampa>Stampa ordine cliente</TitoloStampa>"
                                 "<PercorsoTemporaneo>%1</PercorsoTemporaneo><NascondiOpzioniPrint>1</NascondiOpzioniPrint>"
                                 "<TabellaTestate>ST_ORDC_T</TabellaTestate><TabellaRighe>ST_ORDC_R</TabellaRighe>"
                                 "<AnteprimaDiretta>1</AnteprimaDiretta><CodiceSessione>%2</CodiceSessione></ZynForm>")
                      .arg(temp.path(), d.CodiceSessione));
        // A preview marks the order as printed too, unless its line says otherwise, as a later
        // case shows.
        EXPECT_EQ(val(QStringLiteral("SELECT STAMPATO FROM ORDC WHERE ID = %1").arg(id)), QStringLiteral("1"));
        EXPECT_EQ(righeOrdC(d.CodiceSessione), 0);
    }
    // Without the temporary folder, no Temp tag.
    parametro(QStringLiteral("TempDir"), temp.path() + QStringLiteral("/manca"));
    parametro(QStringLiteral("NCopieOrdC"), QStringLiteral("3"));
    richieste.clear();
    ordini.clear();
    {
        TStOrdCForm& d = dialogoOrdC(id);
        d.ButtonStampa->click();
        // Three copies are three equal requests, not one request with a number of copies. They
        // share a session code, so its rows must last until the third is done.
        ASSERT_EQ(richieste.size(), 3);
        EXPECT_FALSE(richieste.at(0).contains(QStringLiteral("PercorsoTemporaneo")));
        EXPECT_TRUE(richieste.at(0).contains(QStringLiteral("<StampaDiretta>1</StampaDiretta>")));
        EXPECT_EQ(richieste.at(1), richieste.at(0));
        EXPECT_EQ(richieste.at(2), richieste.at(0));
        richieste.clear();
        // In interactive mode the configured 3 copies no longer count and one request goes out.
        d.ModoInterattivo = true;
        d.ButtonStampa->click();
        EXPECT_EQ(richieste.size(), 1);
    }
    // No copy: nothing sent, the order marked all the same.
    sql(QStringLiteral("UPDATE ORDC SET STAMPATO = '0' WHERE ID = %1").arg(id));
    parametro(QStringLiteral("NCopieOrdC"), QStringLiteral("0"));
    rinfresca();
    richieste.clear();
    ordini.clear();
    {
        TStOrdCForm& d = dialogoOrdC(id);
        d.ButtonStampa->click();
        EXPECT_TRUE(richieste.isEmpty());
        EXPECT_EQ(val(QStringLiteral("SELECT STAMPATO FROM ORDC WHERE ID = %1").arg(id)), QStringLiteral("1"));
        EXPECT_EQ(righeOrdC(d.CodiceSessione), 0);
    }
    // A line whose preview does not mark; the library missing: silence, marked.
    sql(QStringLiteral("UPDATE ORDC SET STAMPATO = '0' WHERE ID = %1").arg(id));
    // With this value on the order's line the preview leaves the mark at 0, while the print button
    // below still sets it.
    sql(QStringLiteral("UPDATE LINEE SET DISABILITASTSUVIS = 2 WHERE NOME = 'ORD'"));
    parametro(QStringLiteral("TempDir"), temp.path());
    rinfresca();
    ordini.clear();
    {
        TStOrdCForm& d = dialogoOrdC(id);
        d.ButtonAnteprima->click();
        EXPECT_EQ(val(QStringLiteral("SELECT STAMPATO FROM ORDC WHERE ID = %1").arg(id)), QStringLiteral("0"));
        // The outcome is changed on an open dialog, after its preview, so that the mark found
        // afterwards belongs to this second action.
        esitoLibreria = TEsitoKwel::LibreriaMancante;
        messaggi.clear();
        d.ButtonStampaMultiOpz->click();
        EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(val(QStringLiteral("SELECT STAMPATO FROM ORDC WHERE ID = %1").arg(id)), QStringLiteral("1"));
        // An error raised by the library.
        esitoLibreria = TEsitoKwel::ErroreChiamata;
        d.ButtonEdita->click();
        EXPECT_TRUE(messaggi.contains(QStringLiteral("Errore nell'accesso alla DLL Kwel")));
        // A click while an action runs does nothing.
        esitoLibreria = TEsitoKwel::Eseguito;
        richieste.clear();
        // The callback clicks the print button while the preview's request is still running. Were
        // that click served, its request would be a second entry in `richieste`.
        durante = [&](const QString&) { d.ButtonStampa->click(); };
        d.ButtonAnteprima->click();
        durante = nullptr;
        EXPECT_EQ(richieste.size(), 1);
    }
    // The model KELV2012 prints on its own tables (Kelv2012OrdiniTest),
    // and marks the order as any other print.
    parametro(QStringLiteral("NCopieOrdC"), QStringLiteral("1"));
    // The mark goes back to 0 first, otherwise the 1 left by the earlier cases would satisfy the
    // last check.
    sql(QStringLiteral("UPDATE ORDC SET STAMPATO = '0' WHERE ID = %1").arg(id));
    rinfresca();
    ordini.clear();
    richieste.clear();
    messaggi.clear();
    // The model is set before the dialog is opened, because the name of the headers' table is
    // checked as soon as it exists.
    modulo()->ModelloPersonalizzazioni = QStringLiteral("KELV2012");
    {
        TStOrdCForm& d = dialogoOrdC(id);
        EXPECT_EQ(d.TabellaStampaTestate, QStringLiteral("ST_ORDC_2_T"));
        d.ButtonStampa->click();
        EXPECT_EQ(richieste.size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(val(QStringLiteral("SELECT STAMPATO FROM ORDC WHERE ID = %1").arg(id)), QStringLiteral("1"));
    }
}

TEST_F(StOrdCForm, SessionRowsAndTheQrImageGoAfterEachAction)
{
    const qint64 id = ordineDi(3);
    sql(QStringLiteral("UPDATE ORDC SET SERDOC = 'OC00031' WHERE ID = %1").arg(id));
    TempFolder temp;
    parametro(QStringLiteral("TempDir"), temp.path());
    rinfresca();
    TStOrdCForm& d = dialogoOrdC(id);
    QString qr, colonna, letto;
    // The image is decoded here because its file is deleted once the action ends. The path is
    // copied out for the checks that follow.
    anteprima(d, [&](const QString& s) {
        qr = d.FileQRCode;
        colonna = val(QStringLiteral("SELECT FIRST 1 FILEQRCODE FROM ST_ORDC_T WHERE CODICESESSIONE = ") + s);
        // The external program zbarimg must be installed for this test. With `--raw` it prints the
        // code's content without the type in front, so the text compares directly with the order's
        // SERDOC.
        const plat::ProcessResult r = plat::runProgram(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), qr});
        letto = QString::fromUtf8(r.output).trimmed();
    });
    EXPECT_EQ(QFileInfo(qr).path(), QDir(temp.path()).absolutePath());
    EXPECT_TRUE(qr.endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(QFileInfo(qr).completeBaseName().size(), 17);
    EXPECT_EQ(colonna, qr);
    EXPECT_EQ(letto, QStringLiteral("OC00031"));
    EXPECT_FALSE(QFile::exists(qr));
    EXPECT_EQ(righeOrdC(d.CodiceSessione), 0);

    // A delete that fails: both tables keep the session, the image stays.
    rinfresca();
    sql(QStringLiteral("CREATE EXCEPTION E_ST_NO 'cancellazione rifiutata'"));
    // The trigger refuses deletes on the rows' table alone, while the headers could still be
    // deleted. This shows whether the two deletes stand or fall together.
    sql(QStringLiteral("CREATE TRIGGER T_ST_NO FOR ST_ORDC_R BEFORE DELETE AS BEGIN EXCEPTION E_ST_NO; END"));
    rinfresca();
    messaggi.clear();
    anteprima(d, [&](const QString&) { qr = d.FileQRCode; });
    EXPECT_TRUE(messaggi.shown().size() == 1 &&
                messaggi.texts().at(0).startsWith(QStringLiteral(
                    "Errore interno durante l'azzeramento della tabella di appoggio testate per la stampa:\n")))
        << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messaggi.texts().at(0).contains(QStringLiteral("cancellazione rifiutata")));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_T WHERE CODICESESSIONE = ") + d.CodiceSessione), QStringLiteral("1"));
    // The session has the order's 3 rows and the blanks that fill the page, hence more than 3.
    // With the header still counted above, nothing of the session was half removed.
    EXPECT_GT(val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_R WHERE CODICESESSIONE = ") + d.CodiceSessione).toInt(), 3);
    // The image stays along with the rows, whose header still names its file.
    EXPECT_TRUE(QFile::exists(qr));
}

TEST_F(StOrdCForm, AFailingRowInsertSendsNothing)
{
    // Gives the test a state folder of its own, where the failed statement's file is looked for
    // below.
    testing_support::TempStateHome stato;
    TempFolder temp;
    parametro(QStringLiteral("TempDir"), temp.path());
    const qint64 id = ordineDi(4);
    // The dialog is opened once so that the print's tables are in place before the constraint is
    // added to one of them.
    dialogoOrdC(id);
    rinfresca();
    sql(QStringLiteral("ALTER TABLE ST_ORDC_R ADD CONSTRAINT ST_ORDC_R_PROVA CHECK (NRIGA < 3 OR DESCRIZIONE = ' ')"));
    rinfresca();
    ordini.clear();
    TStOrdCForm& d = dialogoOrdC(id);
    d.ButtonStampa->click();
    EXPECT_TRUE(richieste.isEmpty());
    // The two blanks before "tabella" belong to the message and are compared as they are.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore interno durante il riversamento dei dati nella  tabella temporanea di stampa")});
    EXPECT_TRUE(QFile::exists(stato.file(QStringLiteral("Errore.sql"))));
    // The rows that were accepted before the failure are gone as well, so a failed print leaves
    // nothing under its session.
    EXPECT_EQ(righeOrdC(d.CodiceSessione), 0);
    EXPECT_EQ(val(QStringLiteral("SELECT STAMPATO FROM ORDC WHERE ID = %1").arg(id)), QStringLiteral("1"));
}

TEST_F(StOrdCForm, TwoUsersPrintingOneOrderKeepToTheirOwnSessions)
{
    const qint64 id = ordineDi(3);
    TempFolder temp;
    parametro(QStringLiteral("TempDir"), temp.path());
    rinfresca();
    TStOrdCForm& primo = dialogoOrdC(id);
    // The second user, on a context of his own, prints while the first
    // user's request is with the library.
    TTabXForm** slot2 = contesto(secondoUtente);
    (*slot2)->Inserisci(QStringLiteral("QRV"), QStringLiteral("TempDir"), QString(), temp.path(), QString(), QString(), QString(),
                        QString(), QString());
    // Declared before the second dialog, which is given its address: locals are destroyed in
    // reverse order, so the module outlives the dialog.
    TDataModuleLert dm2(slot2);
    dm2.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm2.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    TStOrdCForm secondo(nullptr, QString::number(id), &dm2);
    QStringList sessioni, righe;
    bool dentro = false;
    // Both dialogs' requests come to this one callback. The first entry notes the first user's
    // session and then clicks for the second user, whose request enters again, is noted and
    // returns at `dentro`. So `sessioni` holds the first user's code, then the second's.
    durante = [&](const QString& testo) {
        const QString s = tag(testo, "CodiceSessione");
        sessioni << s;
        righe << sessione(s, QStringLiteral("CODICEARTICOLO"), false, QStringLiteral("AND CODICEARTICOLO IS NOT NULL"));
        if (dentro) return;
        dentro = true;
        secondo.ButtonStampa->click();
    };
    primo.ButtonAnteprima->click();
    durante = nullptr;
    ASSERT_EQ(sessioni.size(), 2);
    EXPECT_NE(sessioni.at(0), sessioni.at(1));
    EXPECT_EQ(righe, (QStringList{QStringLiteral("ART3|ART3|ART3"), QStringLiteral("ART3|ART3|ART3")}));
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // The second user's session ended while the first one's was still open. Each action removes
    // its own session, so by now both must be empty.
    for (const QString& s : sessioni) EXPECT_EQ(righeOrdC(s), 0) << s.toStdString();
}

// The customer's description of a row is found through the index on the
// article code, and finds what the comparison of COALESCEs alone found:
// NULL and empty codes, extensions and customers alike, a code stored with
// a trailing blank, a description left NULL, two rows for one article (the
// first stored wins).
TEST_F(StOrdCForm, TheCustomersDescriptionIsWhatTheComparedCoalescesFindThroughTheCodesIndex)
{
    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0001"), QDate(2024, 7, 1), QStringLiteral("1000"));
    for (const char* r : {"'ART3', NULL, '1000', 'Tre'", "'ART3', 'X', '1000', 'Tre X'", "'ART4', '', '1000', NULL",
                          "NULL, NULL, '1000', 'Senza codice'", "'', 'E', NULL, 'Vuoto E'", "'ART5', NULL, '1000', 'Primo'",
                          "'ART5', NULL, '1000', 'Secondo'", "'ART3', NULL, '2000', 'Altro'", "'ART6 ', NULL, '1000', 'Sei'"})
        sql(QStringLiteral("INSERT INTO ANAMAGCLIENTI (CODICE, ESTENSIONE, CLIENTE, DESCRIZIONE1) VALUES (%1)").arg(QLatin1String(r)));
    // The code and extension of the order's rows, in the order of the expected lists. They are SQL
    // texts, so NULL, an empty text and a single blank can each be given.
    const char* const righe[][2] = {{"'ART3'", "NULL"}, {"'ART3'", "''"}, {"'ART3'", "'X'"}, {"'ART4'", "NULL"},
                                    {"NULL", "NULL"},   {"''", "NULL"},   {"' '", "''"},     {"''", "'E'"},
                                    {"'ART5'", "NULL"}, {"'ART6'", "NULL"}, {"'ART7'", "NULL"}, {"'ART3 '", "NULL"}};
    int n = 0;
    for (const auto& r : righe)
        sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE) "
                           "VALUES (%1, %2, %3, %4, 'Propria')")
                .arg(id)
                .arg(++n)
                .arg(QLatin1String(r[0]), QLatin1String(r[1])));
    // The statement as it was: every key compared through COALESCE.
    auto vecchia = [](const QString& cliente) {
        // Serves as the reference for the results: it is slow but compares every key with NULL and
        // empty made equal.
        return QStringLiteral("(SELECT FIRST 1 COALESCE(K.DESCRIZIONE1, '') FROM ANAMAGCLIENTI K WHERE COALESCE(K.CODICE,'') = "
                              "COALESCE(A.CODICEARTICOLO,'') AND COALESCE(K.ESTENSIONE,'') = COALESCE(A.ESTENSIONECODICE,'') "
                              "AND COALESCE(K.CLIENTE,'') = %1)")
            .arg(cliente);
    };
    auto descrizioni = [&](const QString& sottoquery) {
        // Two outcomes are kept apart here: "-" means that no record matched, an empty entry that
        // one matched with a NULL description. ART4 shows the second, ART7 the first.
        return val(QStringLiteral("SELECT LIST(X, '|') FROM (SELECT COALESCE(%1, '-') AS X FROM RIGHEORDC A "
                                  "WHERE A.CODICEDOCUMENTO = %2 ORDER BY A.NRIGA)")
                       .arg(sottoquery)
                       .arg(id));
    };
    const struct {
        const char* cliente;
        const char* attese;
    } casi[] = {
        {"'1000'", "Tre|Tre|Tre X||Senza codice|Senza codice|Senza codice|-|Primo|Sei|-|Tre"},
        {"''", "-|-|-|-|-|-|-|Vuoto E|-|-|-|-"},
        {"'2000'", "Altro|Altro|-|-|-|-|-|-|-|-|-|Altro"},
    };
    // For customer 1000 the row with an empty code and extension E finds nothing, because that
    // record has no customer. It appears with the empty customer instead, as "Vuoto E". The
    // reference is checked against the written list first, so that two queries wrong in the same
    // way can't pass.
    for (const auto& c : casi) {
        const QString cliente = QLatin1String(c.cliente);
        const QString prima = descrizioni(vecchia(cliente));
        EXPECT_EQ(prima, QLatin1String(c.attese)) << c.cliente;
        EXPECT_EQ(descrizioni(SottoqueryDescrizioneCliente(QStringLiteral("A.CODICEARTICOLO"), QStringLiteral("A.ESTENSIONECODICE"),
                                                           cliente)),
                  prima)
            << c.cliente;
    }
    // The index serves the look-up of every row.
    TTabXForm* ctx = modulo()->Contesto();
    // Declared before the statement that uses it, so it is destroyed after it. The plan is only
    // looked at, hence the rollback.
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement st(&ctx->IBDatabase1, &tr);
    st.setSql(QStringLiteral("SELECT %1 FROM RIGHEORDC A WHERE A.CODICEDOCUMENTO = 1")
                  .arg(SottoqueryDescrizioneCliente(QStringLiteral("A.CODICEARTICOLO"), QStringLiteral("A.ESTENSIONECODICE"),
                                                    QStringLiteral(":CLIENTE"))));
    const QString piano = st.plan();
    // Equal results don't show how they were found, so the plan is checked too: the index must be
    // named, and NATURAL, Firebird's word for reading a whole table, must not appear for the
    // look-up.
    EXPECT_TRUE(piano.contains(QStringLiteral("ANAMAGCLIENTI_CODICE"))) << piano.toStdString();
    EXPECT_FALSE(piano.contains(QStringLiteral("KDC NATURAL"))) << piano.toStdString();
    tr.rollback();

    // The print writes the customer's descriptions, else the row's own.
    rinfresca();
    TStOrdCForm& d = dialogoOrdC(id);
    QString stampate;
    anteprima(d, [&](const QString& s) { stampate = sessione(s, QStringLiteral("DESCRIZIONE"), false, QStringLiteral("AND NPAGINA = 1 AND NRIGA <= 12")); });
    // A record found with an empty description still counts as found: ART4 prints no description.
    // The row's own "Propria" is used where no record matches, as for ART7 and for the empty code
    // with extension E.
    EXPECT_EQ(stampate, QStringLiteral("Tre|Tre|Tre X|-|Senza codice|Senza codice|Senza codice|Propria|Primo|Sei|Propria|Tre"));
}

// A preview begins one transaction, the session's, and commits once before
// the request: the reads, the session code and the total to pay run on it,
// and the context's main transaction, not running before, stays so.
TEST_F(StOrdCForm, APreviewBeginsTheSessionsTransactionAloneAndCommitsOnce)
{
    const qint64 id = ordineDi(30);
    sql(QStringLiteral("UPDATE ORDC SET SERDOC = 'OC00031' WHERE ID = %1").arg(id));
    TempFolder temp;
    parametro(QStringLiteral("TempDir"), temp.path());
    rinfresca();
    TStOrdCForm& d = dialogoOrdC(id);
    TTabXForm* ctx = modulo()->Contesto();
    // Each reading of the counter begins a transaction of its own.
    auto prossima = [&] { return val(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE")).toLongLong(); };
    // The second round prints from the same dialog, with its statements already prepared, and must
    // cost no more transactions than the first.
    for (int volta = 0; volta < 2; ++volta) {
        // A transaction left running by the setup would make the later check on the main one
        // meaningless, so it is ended first.
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
        const qint64 prima = prossima();
        // This local hides the fixture's callback of the same name inside the loop. `anteprima` is
        // a method and still sets the fixture's own.
        qint64 durante = 0;
        QString totale;
        anteprima(d, [&](const QString& s) {
            // The counter is read before the total, since reading the total begins a transaction
            // too and would raise the difference to 3.
            durante = prossima();
            totale = val(QStringLiteral("SELECT FIRST 1 TOTALEDAPAGARE FROM ST_ORDC_T WHERE CODICESESSIONE = ") + s);
        });
        // The session's (ended by its commit) and the reading's.
        EXPECT_EQ(durante - prima, 2) << volta;
        EXPECT_FALSE(ctx->IBTransaction1.inTransaction()) << volta;
        // 30 rows of 1 * 10 are 300, and with VAT at 22% the total is 366. It is read while the
        // request runs, so the total is already committed by then.
        EXPECT_EQ(totale, QStringLiteral("366")) << volta;
    }
}

// The total to pay on every header row is the one of the stored order
// (CalcolaTotaleDaPagareOrdC), to the cent, from rows that round, rows
// with discounts, VAT-inclusive prices, zero and negative rows, a row with
// a note alone (its rate taxes the charges), a row without data (its rate
// does not), a kit read by article code rather than in row order, and no
// rows at all.
TEST_F(StOrdCForm, TheTotalToPayIsTheStoredOrdersOwnToTheCent)
{
    // NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO,
    // SCONTO, IMPORTO, CODIVA, NOTE.
    struct Caso {
        // `spese` holds two SQL values parted by a comma and a blank, and the loop splits it at
        // exactly that text. NULL is allowed for either. `atteso` is the total rounded to the
        // cent.
        const char* nome;
        std::vector<const char*> righe;
        const char* spese;   // SPESETRASPORTO, SPESEIMBALLO
        int ordinamento;
        double atteso;
    };
    const Caso casi[] = {
        {"arrotondamenti e sconti",
         {"1, 'ART3', 'Uno', 3, 3.3333, 10, 8.9999, 22, NULL", "2, 'ART4', 'Due', 7, 1.4285, NULL, 9.9995, 4, NULL",
          "3, 'ART3', 'Tre', 1, 0.0049, NULL, 0.0049, 22, NULL"},
         "1.25, 0.33", 0, 23.31},   // 8.9999 * 1.22 + 9.9995 * 1.04 + 0.0049 * 1.22 + 1.58 * 1.22 = 23.31293
        {"prezzi ivati",
         {"1, 'ART3', 'Ivato', 3, 8.1967, NULL, 24.5902, 22, NULL", "2, 'ART4', 'Ivato al 4', 1, 5.7692, NULL, 5.7692, 4, NULL"},
         "NULL, NULL", 0, 36},      // 30.000044 + 5.999968
        {"righe a zero e negative, una riga senza dati",
         {"1, 'ART3', 'Zero', 2, 0, NULL, 0, 4, NULL", "2, 'ART4', 'Reso', -1, 15.5, NULL, -15.5, 4, NULL",
          "3, 'ART3', 'Tre', 1, 40, NULL, 40, 4, NULL", "4, NULL, NULL, NULL, NULL, NULL, NULL, 22, NULL"},
         "10, NULL", 0, 35.88},     // 24.5 * 1.04 + 10 * 1.04
        {"una nota sola",
         {"1, 'ART3', 'Zero', 2, 0, NULL, 0, 4, NULL", "2, 'ART4', 'Reso', -1, 15.5, NULL, -15.5, 4, NULL",
          "3, 'ART3', 'Tre', 1, 40, NULL, 40, 4, NULL", "4, NULL, NULL, NULL, NULL, NULL, NULL, 22, 'Solo una nota'"},
         "10, NULL", 0, 37.68},     // 24.5 * 1.04 + 10 * 1.22
        {"distinta per codice",
         {"1, 'ZZZ', 'Pianta', 1, 100, NULL, 100, 4, NULL", "2, 'KIT05', '***KIT05          *0  ###1', 1, 20, NULL, 20, 22, NULL",
          "3, 'ART4', 'Componente', 1, 12, NULL, 12, 22, NULL", "4, 'ART3', 'Componente', 1, 8, NULL, 8, 22, NULL",
          "5, NULL, '***', NULL, NULL, NULL, NULL, NULL, NULL"},
         "10, NULL", 1, 140.6},     // 100 * 1.04 + 20 * 1.22 (the head alone) + 10 * 1.22
        {"senza righe", {}, "10, 5", 0, 15},
    };
    TempFolder temp;
    parametro(QStringLiteral("TempDir"), temp.path());
    int numero = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("%1").arg(++numero, 4, 10, QLatin1Char('0')));
        // A row's text ends with its note, and the order's id follows as the last value, so the
        // column list must keep CODICEDOCUMENTO at its end.
        for (const char* r : c.righe)
            sql(QStringLiteral("INSERT INTO RIGHEORDC (NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, "
                               "IMPORTO, CODIVA, NOTE, CODICEDOCUMENTO) VALUES (%1, %2)")
                    .arg(QLatin1String(r))
                    .arg(id));
        const QStringList spese = QString::fromLatin1(c.spese).split(QStringLiteral(", "));
        sql(QStringLiteral("UPDATE ORDC SET SPESETRASPORTO = %1, SPESEIMBALLO = %2 WHERE ID = %3").arg(spese.at(0), spese.at(1)).arg(id));
        rinfresca();
        TStOrdCForm& d = dialogoOrdC(id);
        // Sorting changes the order of reading but must not change the total. In the kit's case
        // ZZZ, at 4%, sorts last by code, yet the charges of 10 stay taxed at 22, the rate of the
        // last row that has one by line.
        d.RadioOrdinamento->setItemIndex(c.ordinamento);
        QString stampati;
        anteprima(d, [&](const QString& s) { stampati = sessione(s, QStringLiteral("TOTALEDAPAGARE"), true); });
        const double proprio = double(modulo()->CalcolaTotaleDaPagareOrdC(QString::number(id)));
        // The module's total is checked against the figure worked out by hand, then the printed
        // ones against the module's, so a failure tells which of the two is off. The last case
        // shows charges without any row: 10 + 5 stay 15, as no rate applies.
        EXPECT_NEAR(proprio, c.atteso, 1e-9);
        ASSERT_FALSE(stampati.isEmpty());
        // The total is repeated on the header of each page, so each value is compared.
        for (const QString& t : stampati.split(QLatin1Char('|'))) EXPECT_NEAR(t.toDouble(), proprio, 1e-9) << t.toStdString();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
