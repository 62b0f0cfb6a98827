// The size-grid prints of both orders for the model KELV2012, read from the
// print session while the request is with the report library: the header
// with its party, notes and totals, the lines with their size slots, carton
// types and locations, the warnings and stops, and the numbered supplier
// print with its tables brought up to date.
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/db/Statement.h"
#include "printing/orders/StOrdCForm.h"
#include "printing/orders/StOrdFForm.h"
#include "printing/orders/TabelleStampaOrdF.h"
#include "printing/orders/tests/StampaOrdCProva.h"
#include "testing/core/TempDir.h"

using namespace warf;

namespace {

// Runs both order dialogs under the model KELV2012 and copies the print session's rows while the
// request is out, because they are deleted after the print. The `durante` hook takes the table
// names and the session from the request and fills `righe`, `testata` and `testate`; a test
// chooses what is read by setting `colonne` and `colonneTestata` before the click. The helpers
// build sizes, operative sets and order rows, and rinfresca() follows them. Tests that call
// PopolaTabelle() directly get no request, so they query the tables themselves and end the session
// with EliminaSessioneStampa().
class Kelv2012Ordini : public testing_support::StampaOrdCProva {
protected:
    void SetUp() override
    {
        StampaOrdCProva::SetUp();
        ordiniFornitori();
        impostazione(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("KELV2012"));
        // The model is set in the stored setting and in the module's own field, so code reading
        // either one finds the same value.
        modulo()->ModelloPersonalizzazioni = QStringLiteral("KELV2012");
        durante = [this](const QString& testo) {
            const QString s = tag(testo, "CodiceSessione");
            // A request without a session leaves the values of the last print in place.
            if (s.isEmpty()) return;
            // The table names come from the request, so the same hook serves the customer,
            // numbered and standard supplier tables.
            const QString dove = QStringLiteral("FROM %1 WHERE CODICESESSIONE = %2").arg(tag(testo, "TabellaRighe"), s);
            righe.clear();
            const int n = val(QStringLiteral("SELECT COUNT(*) ") + dove).toInt();
            // val() gives one value, so the lines are fetched one at a time with ROWS i TO i. The
            // sort on page and line number keeps the queries in step, so that none is read twice
            // or missed.
            for (int i = 1; i <= n; ++i)
                righe << val(QStringLiteral("SELECT %1 %2 ORDER BY NPAGINA, NRIGA ROWS %3 TO %3").arg(colonne, dove).arg(i));
            const QString t = QStringLiteral("FROM %1 WHERE CODICESESSIONE = %2").arg(tag(testo, "TabellaTestate"), s);
            testate = val(QStringLiteral("SELECT COUNT(*) ") + t).toInt();
            // With no header the text is emptied, so one from an earlier print cannot be taken for
            // this one.
            testata = testate ? val(QStringLiteral("SELECT %1 %2").arg(colonneTestata, t)) : QString();
        };
        colonne = QStringLiteral("NRIGA || '|' || CODICEARTICOLO || '|' || TOTALEPEZZI");
    }
    void TearDown() override
    {
        // The supplier dialogs hold a pointer to the module, so they are destroyed before the base
        // fixture is taken down.
        dialoghiF.clear();
        StampaOrdCProva::TearDown();
    }
    // A row of an order (supplier when `fornitore`) with its size, carton
    // code and amount.
    void rigaTaglia(bool fornitore, qint64 id, int nriga, const QString& articolo, const QString& taglia, double quantita,
                    double importo = 0, const QString& cartone = QString())
    {
        // The base helpers insert the row for the right kind of order; the update below then finds
        // it by document and row number, which must be unique within the order.
        if (fornitore) rigaOrdineFornitore(id, nriga, articolo, QStringLiteral("Scarpa ") + articolo, quantita, 1);
        else rigaOrdine(id, nriga, articolo, QStringLiteral("Scarpa ") + articolo, quantita, 1);
        // An empty size or carton code is stored as NULL, not as an empty text. The amount is
        // written with a decimal point whatever the locale, as SQL needs.
        sql(QStringLiteral("UPDATE %1 SET ESTENSIONECODICE = %2, IMPORTO = %3, CODICECARTONE = %4 WHERE CODICEDOCUMENTO = %5 AND NRIGA = %6")
                .arg(fornitore ? QStringLiteral("RIGHEORDF") : QStringLiteral("RIGHEORDC"),
                     taglia.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + taglia + QLatin1Char('\''),
                     QString::number(importo, 'f', 4),
                     cartone.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + cartone + QLatin1Char('\''))
                .arg(id)
                .arg(nriga));
    }
    // An article in its sizes, of the operative set given (empty: none).
    void taglie(const QString& codice, const QStringList& estensioni, const QString& set = QString())
    {
        // The sizes of one call share the operative set in CLASSIFICAZIONE5 and the season code
        // PE25 in CLASSIFICAZIONE2. An article with differing sets has to be built with articolo()
        // directly.
        for (const QString& e : estensioni)
            articolo(codice, e, QStringLiteral("CLASSIFICAZIONE5, CLASSIFICAZIONE2"),
                     (set.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + set + QLatin1Char('\'')) + QStringLiteral(", 'PE25'"));
    }
    void setOperativo(const QString& codice, const QStringList& estensioni)
    {
        // The place in the list becomes the row number, from 1, and so the order of the size
        // slots. Size 360 gets "T360" as its printed label and "360" as the extension that order
        // rows are matched with.
        int n = 0;
        for (const QString& e : estensioni)
            sql(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) VALUES "
                               "(GEN_ID(IDTAGLIEOPERATIVECOUNTER, 1), '%1', %2, 'T%3', '%3')")
                    .arg(codice)
                    .arg(++n)
                    .arg(e));
    }
    // Slots a to b of a line as "label=pieces", "|" between, NULL as "-".
    static QString slot(int a, int b)
    {
        QStringList l;
        // Slot numbers have two digits in the column names: slot 1 is TAGLIA01 with T01, slot 24
        // is TAGLIA24 with T24.
        for (int k = a; k <= b; ++k)
            l << QStringLiteral("COALESCE(TAGLIA%1, '-') || '=' || COALESCE(T%1, '-')").arg(k, 2, 10, QLatin1Char('0'));
        return l.join(QStringLiteral(" || '|' || "));
    }
    // The dialogs are held by pointer, so a reference returned earlier stays valid when the vector
    // grows. They live until TearDown.
    TStOrdFForm& dialogoF(qint64 id)
    {
        dialoghiF.push_back(std::make_unique<TStOrdFForm>(nullptr, QString::number(id), modulo()));
        return *dialoghiF.back();
    }
    // Replaces the setting instead of adding a second row. It does not refresh, so the caller must
    // call rinfresca() before the dialog reads it.
    void imposta(const QString& nome, const QString& testo)
    {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1'").arg(nome));
        impostazione(nome, testo);
    }

    // Names the SQL expressions read by the hook. They must exist in the tables of the next
    // request; the header default "1" is a constant, so it suits any table.
    QString colonne, colonneTestata = QStringLiteral("1");
    QStringList righe;
    QString testata;
    // Number of header rows in the last request, kept because `testata` holds the text of one
    // value.
    int testate = 0;
    std::vector<std::unique_ptr<TStOrdFForm>> dialoghiF;
};

// ------------------------------------------------------------------ customer order

TEST_F(Kelv2012Ordini, ACustomerOrderPrintsItsHeaderTotalsAndOneLinePerArticleAcross)
{
    // The set has six sizes while K6 exists in three of them: the printed slots must come from the
    // set and not from the article's variants.
    setOperativo(QStringLiteral("SEI"), {QStringLiteral("360"), QStringLiteral("370"), QStringLiteral("380"), QStringLiteral("390"),
                                         QStringLiteral("400"), QStringLiteral("410")});
    taglie(QStringLiteral("K6"), {QStringLiteral("370"), QStringLiteral("380"), QStringLiteral("390")}, QStringLiteral("SEI"));
    // Without a set, K1 gets the standard ladder, which starts at its smallest size, 370, and goes
    // up in steps of 5.
    taglie(QStringLiteral("K1"), {QStringLiteral("370"), QStringLiteral("410")});
    sql(QStringLiteral("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'PE25', 'Primavera 2025')"));
    // The customer 1000 orders for the holder 1600; the order's own destination is not printed.
    const qint64 id = ordine(QStringLiteral("ORD2"), QStringLiteral("0042"), QDate(2025, 3, 4));
    // With an invoice holder the header shows the holder as the party and the customer as the
    // destination, so "Altrove" must not appear. The tag in the notes is removed with its
    // brackets, and the spaces on both sides of it remain: "a  b".
    sql(QStringLiteral("UPDATE ORDC SET CODICEINTESTATARIOFATT = '1600', NOTE = 'a <DESCR=x> b', RAGSOCDEST = 'Altrove' WHERE ID = %1").arg(id));
    sql(QStringLiteral("UPDATE CLIENTI SET INDIRIZZO = 'Via Po', NUMEROCIVICO = '3', CITTA = 'Torino' WHERE CODICE = '1000'"));
    // The six rows add up to 15.6 pieces and an amount of 200 (36 + 40 + 0 + 20 + 60 + 44), the
    // figures expected in the header. The printed lines add up to less, as the last two rows are
    // on none of them.
    rigaTaglia(false, id, 1, QStringLiteral("K6"), QStringLiteral("380"), 3.6, 36);
    rigaTaglia(false, id, 2, QStringLiteral("K1"), QStringLiteral("410"), 2, 40);
    rigaTaglia(false, id, 3, QStringLiteral("K6"), QStringLiteral("370"), 0, 0);
    rigaTaglia(false, id, 4, QStringLiteral("K1"), QStringLiteral("370"), 1, 20);
    // No extension, and no article of that size: on no line, in the totals.
    rigaTaglia(false, id, 5, QStringLiteral("K1"), QString(), 4, 60);
    rigaTaglia(false, id, 6, QStringLiteral("K1"), QStringLiteral("999"), 5, 44);
    rinfresca();
    // Slot 7 lies beyond the six sizes of the set and slot 24 is the last one looked at, to show
    // that unused slots stay NULL.
    colonne = QStringLiteral("NRIGA || '|' || CODICEARTICOLO || '|' || TOTALEPEZZI || '|' || COALESCE(PREZZOUNITARIO, 0) || '|' || "
                             "COALESCE(TIPOCARTONE, '-') || '|' || ") +
              slot(1, 7) + QStringLiteral(" || '|' || ") + slot(24, 24);
    // The season prints as "Primavera 2025": the code PE25 of the article is looked up in the
    // description of CLASSIFICAZIONE2, and the longer text beside it is taken.
    colonneTestata = QStringLiteral(
        "NPAGINA || '|' || NDOCUMENTO || '|' || TOTALEARTICOLI || '|' || TOTALEIMPONIBILE || '|' || TIPOIVA || '|' || TOTALEIVA || '|' || "
        "TOTALEDOCUMENTO || '|' || RAGSOC || '|' || RAGSOCDEST || '|' || INDIRIZZODEST || '|' || CAST(NOTE1 AS VARCHAR(40)) || '|' || "
        "STAGIONE || '|' || MAGAZZINO || '|' || SERDOC || '|' || COLLI");
    TStOrdCForm& d = dialogoOrdC(id);
    d.ButtonAnteprima->click();
    ASSERT_EQ(richieste.size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tag(richieste[0], "TabellaTestate"), QStringLiteral("ST_ORDC_2_T"));
    EXPECT_EQ(tag(richieste[0], "TabellaRighe"), QStringLiteral("ST_ORDC_2_R"));
    EXPECT_EQ(tag(richieste[0], "OrientamentoStampa"), QStringLiteral("ORIZZONTALE"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // One header row; 200 at the usual 22 % of the customer.
    EXPECT_EQ(testate, 1);
    EXPECT_EQ(testata, QStringLiteral("1|0042|15.60|200.00|Iva 22%|44.00|244.00|Verdi Snc|Rossi Spa|Via Po, 3|a  b|Primavera 2025|1|ORD2") +
                           QString::number(id).rightJustified(5, QLatin1Char('0')) + QStringLiteral("|0"));
    // In the order of their first rows, K6 first. The set of six sizes of
    // K6: 3.6 pieces print 3, the size of 0 pieces prints nothing, the
    // total rounds to 4; 36 over 4 pieces. K1's ladder 370 to 415.
    ASSERT_EQ(righe.size(), 2);
    // The two bars after the price enclose an empty carton type, which is not NULL, or "-" would
    // stand there. The sizes without pieces keep their labels.
    EXPECT_EQ(righe[0], QStringLiteral("1|K6|4|9.000||T360=-|T370=-|T380=3|T390=-|T400=-|T410=-|-=-|-=-"));
    // The two pieces of size 410 fall in slot 9, which is not among the columns read, but they
    // count: 2 + 1 = 3 pieces, and 40 + 20 over 3 gives 20.
    EXPECT_EQ(righe[1], QStringLiteral("2|K1|3|20.000||37=1|1/2=-|38=-|1/2=-|39=-|1/2=-|40=-|-=-"));
    // The session is gone after the print, and the order is marked printed.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_2_R")), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_2_T")), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT STAMPATO FROM ORDC WHERE ID = %1").arg(id)), QStringLiteral("1"));

    // Without invoice holder the destination block is empty.
    sql(QStringLiteral("UPDATE ORDC SET CODICEINTESTATARIOFATT = NULL WHERE ID = %1").arg(id));
    rinfresca();
    colonneTestata = QStringLiteral("RAGSOC || '|' || COALESCE(RAGSOCDEST, '-')");
    // The same dialog prints again, so the header must follow the order as it is now.
    d.ButtonAnteprima->click();
    // The customer is the party again. The order still has "Altrove" as its destination, and this
    // too is left out.
    EXPECT_EQ(testata, QStringLiteral("Rossi Spa|-"));
}

TEST_F(Kelv2012Ordini, SizeWarningsFallBackToTheLadderAndSizesThatAreNoNumbersStopThePrint)
{
    // The set covers 380 and 390; KC, with 370 and 400, passes it on both sides and so gets two
    // warnings.
    setOperativo(QStringLiteral("STRETTO"), {QStringLiteral("380"), QStringLiteral("390")});
    // Two sets among the variants; a set without sizes; a set narrower on both sides.
    articolo(QStringLiteral("KA"), QStringLiteral("370"), QStringLiteral("CLASSIFICAZIONE5"), QStringLiteral("'STRETTO'"));
    // The second variant of KA names another set, so no single set can be chosen for the article.
    articolo(QStringLiteral("KA"), QStringLiteral("380"), QStringLiteral("CLASSIFICAZIONE5"), QStringLiteral("'ALTRO'"));
    // No rows are stored for this set: the article names a set that cannot be found.
    taglie(QStringLiteral("KB"), {QStringLiteral("380")}, QStringLiteral("NESSUNO"));
    taglie(QStringLiteral("KC"), {QStringLiteral("370"), QStringLiteral("400")}, QStringLiteral("STRETTO"));
    // 360 to 485: the ladder stops at 475, the total counts 480 and 485.
    taglie(QStringLiteral("KD"), {QStringLiteral("360"), QStringLiteral("480"), QStringLiteral("485")});
    const qint64 id = ordine();
    int n = 0;
    // The first pair is spelled out because the compiler takes the type of the whole list from it.
    // Every row has one piece, so the totals below simply count rows.
    for (const auto& [a, t] : {std::pair{"KA", "370"}, {"KA", "380"}, {"KB", "380"}, {"KC", "370"}, {"KC", "400"}, {"KD", "360"},
                                {"KD", "480"}, {"KD", "485"}})
        rigaTaglia(false, id, ++n, QLatin1String(a), QLatin1String(t), 1, 1);
    rinfresca();
    colonne = QStringLiteral("CODICEARTICOLO || '|' || TOTALEPEZZI || '|' || ") + slot(1, 1) + QStringLiteral(" || '|' || ") + slot(24, 24);
    dialogoOrdC(id).ButtonAnteprima->click();
    // The warnings do not stop the print; one request still goes out.
    ASSERT_EQ(richieste.size(), 1);
    const QString art = QStringLiteral("Attenzione: l'articolo ");
    // The warnings follow the articles in the order of their rows, and for KC the upper limit
    // comes before the lower.
    EXPECT_EQ(messaggi.texts(),
              QStringList({art + QStringLiteral("KA ha una taglia operativa non omogenea per tutte le taglie: verrà dunque calcolato un "
                                                "elenco standard di taglie"),
                           art + QStringLiteral("KB ha la taglia operativa NESSUNO che non è stata trovata"),
                           art + QStringLiteral("KC nel testo del documento eccede il limite superiore previsto per la sua taglia operativa"),
                           art + QStringLiteral("KC nel testo del documento eccede il limite inferiore previsto per la sua taglia operativa"),
                           art + QStringLiteral("KD ha troppa differenza tra la taglia minima e massima quindi non comparirà interamente "
                                                "nel report!")}));
    // The labels "37" and "38" show the ladder in place of the sets, whose labels begin with T.
    // For KD, slot 24 stands for 360 + 23 × 5 = 475, a half size; 480 and 485 have no slot, but
    // the total is still 3.
    EXPECT_EQ(righe, QStringList({QStringLiteral("KA|2|37=1|-=-"), QStringLiteral("KB|1|38=1|-=-"), QStringLiteral("KC|2|37=1|-=-"),
                                  QStringLiteral("KD|3|36=1|1/2=-")}));

    // A size that is a letter: the warning, no request, nothing committed.
    messaggi.clear();
    richieste.clear();
    // The extension is not a number, so no ladder can be worked out and the print has to stop.
    taglie(QStringLiteral("KX"), {QStringLiteral("3A")});
    const qint64 alfa = ordine();
    rigaTaglia(false, alfa, 1, QStringLiteral("KX"), QStringLiteral("3A"), 1, 1);
    rinfresca();
    dialogoOrdC(alfa).ButtonAnteprima->click();
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: per l'articolo KX non è possibile calcolare un elenco standard di "
                                                           "taglie (rilevati valori non numerici)")});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_2_T")), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_2_R")), QStringLiteral("0"));
    // The run's header is taken back at once, not left to the session's end.
    TStOrdCForm& d = dialogoOrdC(alfa);
    // Called directly, without the button, so that the session is still open and its tables can be
    // examined before it ends.
    EXPECT_FALSE(d.PopolaTabelle());
    // The count runs on the dialog's own connection and transaction, which would also see a header
    // written there and not yet committed.
    plat::Statement st(&d.Sessione()->Database(), &d.Sessione()->Transazione());
    st.setSql(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_2_T WHERE CODICESESSIONE = :S"));
    st.setParam(QStringLiteral("S"), d.Sessione()->Codice());
    st.execQuery();
    EXPECT_EQ(st.field(0).asInteger(), 0);
    st.close();
    // The direct call leaves the session open, so the test has to end it.
    d.EliminaSessioneStampa();
}

TEST_F(Kelv2012Ordini, CartonTypesSplitAnArticleAndLocationsComeNewestFirst)
{
    taglie(QStringLiteral("K1"), {QStringLiteral("370"), QStringLiteral("380")});
    const qint64 id = ordine(QStringLiteral("ORD2"));
    // Carton codes of composition 0: the type from the 16th character.
    rigaTaglia(false, id, 1, QStringLiteral("K1"), QStringLiteral("370"), 2, 20, QStringLiteral("000000000000001B10"));
    rigaTaglia(false, id, 2, QStringLiteral("K1"), QStringLiteral("380"), 1, 10);
    // This code differs from the first one before the 16th character, but has the same type B10,
    // so the two rows share a line: 2 + 3 = 5 pieces.
    rigaTaglia(false, id, 3, QStringLiteral("K1"), QStringLiteral("380"), 3, 30, QStringLiteral("000000000000002B10"));
    // Serials in stock of K1: four locations, three of warehouse 1's lines.
    sql(QStringLiteral("CREATE TABLE ANASERMAG (CODICEARTICOLO VARCHAR(30), PRESENTE SMALLINT, UBICAZIONE VARCHAR(20), "
                       "RIFLINEADOCINGRESSO VARCHAR(10), RIFIDDOCINGRESSO INTEGER)"));
    // Two lines are tied to different warehouses: CAR9 to 9 and DCAR1 to 1. The order prints for
    // warehouse 1, so location Z-09, which came in through CAR9, must not appear.
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO) VALUES ('CAR9', 'DCAR', 9)"));
    sql(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'DCAR1'"));
    // Two incoming documents, of March and of September 2024, give the serials the dates by which
    // their locations are sorted.
    const qint64 vecchia = nota(true, QStringLiteral("1"), QDate(2024, 3, 1));
    const qint64 nuova = nota(true, QStringLiteral("2"), QDate(2024, 9, 1));
    // A-01 occurs with the old and the new document: it is listed once and placed by the newer
    // date, level with B-02. C-03 has no document and comes last.
    for (const QString& v : {QStringLiteral("'A-01', 'DCAR1', %1").arg(vecchia), QStringLiteral("'B-02', 'DCAR1', %1").arg(nuova),
                             QStringLiteral("'C-03', 'DCAR1', NULL"), QStringLiteral("'Z-09', 'CAR9', %1").arg(nuova),
                             QStringLiteral("'A-01', 'DCAR1', %1").arg(nuova)})
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICEARTICOLO, PRESENTE, UBICAZIONE, RIFLINEADOCINGRESSO, RIFIDDOCINGRESSO) "
                           "VALUES ('K1', 1, %1)").arg(v));
    // A serial no longer present; its location X-00 must not be printed.
    sql(QStringLiteral("INSERT INTO ANASERMAG (CODICEARTICOLO, PRESENTE, UBICAZIONE, RIFLINEADOCINGRESSO) VALUES ('K1', 0, 'X-00', 'DCAR1')"));
    imposta(QStringLiteral("StOrdCEsponiPos"), QStringLiteral("1"));
    // With a limit of two, the third location, C-03, is left out.
    imposta(QStringLiteral("StOrdCEsponiPos_N"), QStringLiteral("2"));
    rinfresca();
    colonne = QStringLiteral("COALESCE(TIPOCARTONE, '-') || '|' || TOTALEPEZZI || '|' || COALESCE(UBICAZIONI, '-') || '|' || ") + slot(1, 2);
    TStOrdCForm& d = dialogoOrdC(id);
    d.ButtonAnteprima->click();
    ASSERT_EQ(richieste.size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // In the order of their first rows; the row without carton code is the empty type's.
    EXPECT_EQ(righe, QStringList({QStringLiteral("B10|5|A-01, B-02|37=2|1/2=-"), QStringLiteral("|1|A-01, B-02|38=1|1/2=-")}));
    ASSERT_EQ(righe.size(), 2);

    // Five by default (a count that is no number); mode 5 has no carton types.
    imposta(QStringLiteral("StOrdCEsponiPos_N"), QStringLiteral("tanti"));
    imposta(QStringLiteral("CompSeriali"), QStringLiteral("Standard6"));
    rinfresca();
    richieste.clear();
    d.ButtonAnteprima->click();
    ASSERT_EQ(richieste.size(), 1);
    // The three rows become one line of 2 + 1 + 3 = 6 pieces, and its carton type is NULL rather
    // than empty. The four pieces of size 380 are in slot 3, which is not read here.
    EXPECT_EQ(righe, QStringList{QStringLiteral("-|6|A-01, B-02, C-03|37=2|1/2=-")});

    // A header that cannot be written: the engine's text told, the line still committed.
    sql(QStringLiteral("ALTER TABLE ST_ORDC_2_T ADD OBBLIGATORIA INTEGER NOT NULL"));
    rinfresca();
    messaggi.clear();
    // The added column is NOT NULL and has no default, so the insert of the header fails and the
    // method returns false.
    EXPECT_FALSE(d.PopolaTabelle());
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(
        QStringLiteral("Errore interno durante il popolamento della tabella testate di appoggio per la stampa:\n")));
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("OBBLIGATORIA"))) << messaggi.texts()[0].toStdString();
    // The two tables are independent here: the line of the article is found although its header
    // failed.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_2_R WHERE CODICESESSIONE = ") + d.CodiceSessione), QStringLiteral("1"));
    d.EliminaSessioneStampa();
    // The column is removed once the session is ended, so that headers can be written again.
    sql(QStringLiteral("ALTER TABLE ST_ORDC_2_T DROP OBBLIGATORIA"));
}

// ------------------------------------------------------------------ supplier order

TEST_F(Kelv2012Ordini, TheNumberedSupplierPrintUpgradesItsTablesAndSortsByArticleAndCarton)
{
    // Tables of an older version: no delivery date, pieces or carton type, a short number.
    sql(QStringLiteral("CREATE TABLE ST_ORDF_3_T (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, NDOCUMENTO VARCHAR(8), "
                       "CONSTRAINT ST_ORDF_3_T_PK PRIMARY KEY (CODICESESSIONE, NPAGINA))"));
    // This table lacks pieces, carton type and size slots; the dialog has to add them without
    // creating the table anew.
    sql(QStringLiteral("CREATE TABLE ST_ORDF_3_R (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, NRIGA INTEGER NOT NULL, "
                       "CODICEARTICOLO VARCHAR(30), CONSTRAINT ST_ORDF_3_R_PK PRIMARY KEY (CODICESESSIONE, NPAGINA, NRIGA))"));
    imposta(QStringLiteral("StOrdfNumerata"), QStringLiteral("1"));
    // KB has the first row of the order but must print after KA: the numbered print sorts by
    // article, unlike the customer print, which keeps the order of the rows.
    taglie(QStringLiteral("KB"), {QStringLiteral("370")});
    taglie(QStringLiteral("KA"), {QStringLiteral("380")});
    const qint64 id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0044"), QDate(2025, 5, 6), QStringLiteral("2100"));
    // Unlike the customer print, this one keeps the tag in the notes and shows the order's own
    // destination.
    sql(QStringLiteral("UPDATE ORDF SET NOTE = 'a <DESCR=x> b', RAGSOCDEST = 'Deposito Nord' WHERE ID = %1").arg(id));
    rigaTaglia(true, id, 1, QStringLiteral("KB"), QStringLiteral("370"), 1);
    rigaTaglia(true, id, 2, QStringLiteral("KA"), QStringLiteral("380"), 2);
    // The carton type is again what follows the 15th character: Z here and C in the next row. The
    // first two rows have no carton code.
    rigaTaglia(true, id, 3, QStringLiteral("KA"), QStringLiteral("380"), 3, 0, QStringLiteral("000000000000001Z"));
    rigaTaglia(true, id, 4, QStringLiteral("KA"), QStringLiteral("380"), 4, 0, QStringLiteral("000000000000001C"));
    rinfresca();
    // Opening the dialog is enough to bring the tables up to date: the checks below run before any
    // print.
    TStOrdFForm& d = dialogoF(id);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    for (const char* c : {"DATACONSEGNA", "TOTALEARTICOLI", "STAGIONE"})
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ST_ORDF_3_T' AND "
                                     "RDB$FIELD_NAME = '%1'").arg(QLatin1String(c))),
                  QStringLiteral("1")) << c;
    // The length is read from the engine's own catalogue; the column was created with 8 characters
    // and must now have 12.
    EXPECT_EQ(val(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                 "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'ST_ORDF_3_T' AND R.RDB$FIELD_NAME = 'NDOCUMENTO'")),
              QStringLiteral("12"));
    // Compared with the definition the program itself uses, so a column added there later needs no
    // change here.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ST_ORDF_3_R'")).toInt(),
              int(TabellaStOrdF3Righe().columns.size()));

    colonne = QStringLiteral("NRIGA || '|' || CODICEARTICOLO || '|' || COALESCE(TIPOCARTONE, '-') || '|' || TOTALEPEZZI");
    colonneTestata = QStringLiteral("RAGSOC || '|' || RAGSOCDEST || '|' || CAST(NOTE1 AS VARCHAR(40)) || '|' || TOTALEARTICOLI || '|' || "
                                    "COALESCE(RIFNUMWEB, 0)");
    d.ButtonAnteprima->click();
    ASSERT_EQ(richieste.size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tag(richieste[0], "TabellaTestate"), QStringLiteral("ST_ORDF_3_T"));
    EXPECT_EQ(tag(richieste[0], "OrientamentoStampa"), QStringLiteral("ORIZZONTALE"));
    // The total is 1 + 2 + 3 + 4 = 10 pieces, and a missing web reference reads as 0.
    EXPECT_EQ(testata, QStringLiteral("D´Amico Spa|Deposito Nord|a <DESCR=x> b|10.00|0"));
    // Within KA the types come in order, C before Z, and the row without a type is last. The line
    // numbers follow this sort, not the rows of the order.
    EXPECT_EQ(righe, QStringList({QStringLiteral("1|KA|C|4"), QStringLiteral("2|KA|Z|3"), QStringLiteral("3|KA||2"),
                                  QStringLiteral("4|KB||1")}));

    // A header that cannot be written: its statement in "errore.sql", the
    // message without the engine's text, and the lines still printed.
    QFile::remove(fileErrore(QStringLiteral("errore.sql")));
    // The same way of making the header fail as for the customer order: a required column that the
    // insert does not fill.
    sql(QStringLiteral("ALTER TABLE ST_ORDF_3_T ADD OBBLIGATORIA INTEGER NOT NULL"));
    rinfresca();
    EXPECT_FALSE(d.PopolaTabelle());
    // The two spaces in the middle belong to the message and must stay, as the texts are compared
    // exactly.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore interno durante il popolamento della  tabella testate di appoggio "
                                                           "per la stampa")});
    // The four lines are there although the header is not. In the customer print too, a failed
    // header leaves the lines in place.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDF_3_R WHERE CODICESESSIONE = ") + d.CodiceSessione), QStringLiteral("4"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDF_3_T")), QStringLiteral("0"));
    d.EliminaSessioneStampa();
    sql(QStringLiteral("ALTER TABLE ST_ORDF_3_T DROP OBBLIGATORIA"));
    QFile f(fileErrore(QStringLiteral("errore.sql")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old file was removed before the failure, so this statement can only come from it.
    EXPECT_TRUE(f.readAll().startsWith("INSERT INTO ST_ORDF_3_T"));

    // Without the switch the standard tables (made now), upright.
    testing_support::TempFolder temp;
    parametro(QStringLiteral("TempDir"), temp.path());
    // An empty value counts as switched off.
    imposta(QStringLiteral("StOrdfNumerata"), QString());
    // The next request names other tables, so the columns read are reduced to ones that these have
    // as well.
    colonne = QStringLiteral("NRIGA");
    colonneTestata = QStringLiteral("NPAGINA");
    rinfresca();
    messaggi.clear();
    richieste.clear();
    // The dialog was opened with the switch on; this click shows that the tables are chosen when
    // printing.
    d.ButtonAnteprima->click();
    ASSERT_EQ(richieste.size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tag(richieste[0], "TabellaTestate"), QStringLiteral("ST_ORDF_T"));
    // For an upright page the orientation is left empty rather than named.
    EXPECT_TRUE(tag(richieste[0], "OrientamentoStampa").isEmpty());
}

} // namespace
