// Order rows carried into outgoing notes, invoices and incoming documents:
// the row written, its VAT code, the order movement, the production
// barcodes, the staging rows' fitting, and the failures with what survives
// them.
#include <gtest/gtest.h>

#include <QFile>

#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/RigheAppoggio.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioRiporto.h"

using namespace warf;

namespace
{

// Fixture with one empty outgoing note. Its id is kept both as a number for the queries and as
// text for the transfer calls.
class OrderRowTransfer : public testing_support::ArchivioRiporto
{
protected:
    QString idNota;
    qint64 nota_ = 0;
    void SetUp() override
    {
        ArchivioRiporto::SetUp();
        nota_ = nota(false);
        idNota = QString::number(nota_);
    }
    // The failed statements the module saved, for a failure's message.
    std::string fileIstruzioni()
    {
        QFile f(cartellaBin() + "/DMVelmoElab.sql");
        // Returns an empty text if the file cannot be opened, so it can be added to a failure
        // message without a check.
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    QString righeNota() { return righe("RIGHEDDT", "CODICEDOCUMENTO", nota_, "QUANTITAINCIFRE").join('\n'); }
};

// Works on staging rows in memory only, so it needs no archive fixture.
TEST(StagingRows, ValuesAreFittedToTheirColumns)
{
    // The two kinds have different columns and precisions, which is why the same price is tried on
    // both.
    TRigheAppoggio nota = TRigheAppoggio::PerNota(), fattura = TRigheAppoggio::PerFattura();
    const int n = nota.Aggiungi(), f = fattura.Aggiungi();
    EXPECT_TRUE(nota.Vuota(n));
    // Sixty characters are cut to the column's 50 without an error.
    nota.Imposta(n, "DESCRIZIONE", QString(60, 'x'));
    EXPECT_EQ(nota.Valore(n, "DESCRIZIONE").toString().size(), 50);
    // Rounded to two decimals: 2.345678 becomes 2.35.
    nota.Imposta(n, "QUANTITAINCIFRE", 2.345678);
    EXPECT_DOUBLE_EQ(nota.Valore(n, "QUANTITAINCIFRE").toDouble(), 2.35);
    nota.Imposta(n, "PREZZOUNITARIO", 1.23456);
    EXPECT_DOUBLE_EQ(nota.Valore(n, "PREZZOUNITARIO").toDouble(), 1.23456) << "the note's price is a float";
    // Text with a decimal comma is accepted as a number and then rounded to 1.235.
    fattura.Imposta(f, "PREZZOUNITARIO", "1,23456");
    EXPECT_DOUBLE_EQ(fattura.Valore(f, "PREZZOUNITARIO").toDouble(), 1.235) << "the invoice's price has 3 decimals";
    // Empty text is stored as null, not as an empty string.
    nota.Imposta(n, "UDM", "");
    EXPECT_TRUE(nota.Valore(n, "UDM").isNull());
    // Callers have to ask before setting these two fields, as an invoice row has neither.
    EXPECT_FALSE(fattura.HaCampo("NUMERATA"));
    EXPECT_FALSE(fattura.HaCampo("CODICECARTONE"));
}

TEST_F(OrderRowTransfer, ModeTAppendsTheRowAndClosesTheMovement)
{
    // Seven rows already in the note, so the carried one must be appended as number 8.
    for (int i = 1; i <= 7; ++i) riga(false, nota_, i, "ART2", "Prima", 1, 1);
    const qint64 ordine = ordineCliente("1", QDate(2024, 7, 1));
    // Five pieces ordered, none delivered, one cancelled.
    const qint64 mov = movimentoCliente(ordine, "ART1", 5, 0, 1);
    auto campi = rigaT("ART1", 3, 2.5, mov);
    // Sixty characters in all; the digits lie beyond the column's 50 and must be missing from the
    // written row.
    imposta(campi, "DESCRIZIONE", QString(50, 'a') + "0123456789");
    nuovaVista();
    plat::ScriptedMessages msg;
    ASSERT_TRUE(elab().RiportaRigaDDTC(idNota, sorgente(campi), "T"));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();
    EXPECT_EQ(righe("RIGHEDDT", "CODICEDOCUMENTO", nota_, "QUANTITAINCIFRE").last(),
              "8|ART1|" + QString(50, 'a') + "|3.00|2.50|7.50|22|");
    EXPECT_EQ(val(QString("SELECT RIFMOVORD FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 8").arg(nota_)),
              QString::number(mov));
    // Mode "T" closes the movement whatever quantity the row carries: delivered becomes 5 ordered
    // less 1 cancelled, so 4, and not the 3 on the row.
    EXPECT_EQ(numero(QString("SELECT QUANTITAEVASA FROM MOVORD WHERE ID = %1").arg(mov)), 4);
}

TEST_F(OrderRowTransfer, VatCodeOfThePlainRow)
{
    plat::ScriptedMessages msg;
    const qint64 fatt = fattura();
    // The customer's usual code is the fallback that the cases below either receive or do without.
    sql("UPDATE CLIENTI SET CODIVAABITUALE = '4' WHERE CODICE = '1000'");
    // Both "0" and an empty code count as not given and fall back to the customer's 4, while a
    // given 22 stays. The exception is a note row with price 0, which is left without a code; an
    // invoice row with price 0 still gets 4.
    const struct {
        bool suFattura;
        const char* codIva;
        double prezzo;
        const char* atteso;
    } casi[] = {
        {false, "0", 12.5, "4"}, {false, "0", 0, ""}, {false, "", 12.5, "4"},
        {false, "22", 0, "22"},  {true, "0", 0, "4"}, {true, "22", 1, "22"},
    };
    // Counts the note rows written so far. The cases add to the same note, so the n-th note case
    // is read back from row n.
    int n = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.suFattura).arg(c.codIva).arg(c.prezzo).toStdString());
        auto campi = rigaT("ART1", 1, c.prezzo, 0);
        imposta(campi, "CODIVA", QString(c.codIva));
        nuovaVista();
        if (c.suFattura) {
            ASSERT_TRUE(elab().RiportaRigaFTC(QString::number(fatt), sorgente(campi), "T"));
            // The invoice row is found as the one with the highest number, so no counter is needed
            // on this side.
            EXPECT_EQ(val(QString("SELECT COALESCE(CODIVA, '') FROM RIGHE WHERE CODICEFATTURA = %1 ORDER BY NRIGA DESC "
                                  "ROWS 1")
                              .arg(fatt)),
                      c.atteso);
        } else {
            ASSERT_TRUE(elab().RiportaRigaDDTC(idNota, sorgente(campi), "T"));
            EXPECT_EQ(val(QString("SELECT COALESCE(CODIVA, '') FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2")
                              .arg(nota_)
                              .arg(++n)),
                      c.atteso);
        }
    }
}

TEST_F(OrderRowTransfer, ModeSDeliversCancelsAndSetsBackOrder)
{
    const qint64 ordine = ordineCliente("1", QDate(2024, 7, 1));
    // Each movement starts with 10 ordered and 4 delivered. Delivering 6 leaves 0 open and clears
    // the back order. Delivering 5 leaves 1 open, so BACKORD keeps the source's 9. Cancelling 2
    // leaves 4 open and the delivered quantity unchanged.
    const struct {
        const char *evadere, *annullare;
        double backordAtteso, annullataAttesa, evasaAttesa;
        int righeAttese;
    } casi[] = {
        {"6", "0", 0, 0, 10, 1}, // nothing left open
        {"5", "0", 9, 0, 9, 1},  // one left: the source's BACKORD
        {"0", "2", 9, 2, 4, 0},  // only a cancellation: no row
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.evadere);
        // Emptied for each case, so the row count below belongs to the current case alone.
        sql(QString("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_));
        const qint64 mov = movimentoCliente(ordine, "ART1", 10, 4, 0, 9);
        // Mode "S" reads other field names than mode "T": the quantities to deliver and to cancel
        // arrive as text, next to what the movement already holds.
        const Campi campi{{"CODICE", "ART1"},          {"EST", ""},
                          {"DESCRIZIONE", "Articolo"}, {"PREZZOUNITARIO", 2.0},
                          {"Q.EVADERE", c.evadere},    {"Q.ANNULLARE", c.annullare},
                          {"Q.ORDINATA", "10"},        {"Q.EVASA", "4"},
                          {"Q.ANNULLATA", "0"},        {"BACKORD", 9.0},
                          {"ID", QString::number(mov)}};
        nuovaVista();
        plat::ScriptedMessages msg;
        ASSERT_TRUE(elab().RiportaRigaDDTC(idNota, sorgente(campi), "S"));
        EXPECT_EQ(numero(QString("SELECT BACKORD FROM MOVORD WHERE ID = %1").arg(mov)), c.backordAtteso);
        EXPECT_EQ(numero(QString("SELECT QUANTITAANNULLATA FROM MOVORD WHERE ID = %1").arg(mov)), c.annullataAttesa);
        EXPECT_EQ(numero(QString("SELECT QUANTITAEVASA FROM MOVORD WHERE ID = %1").arg(mov)), c.evasaAttesa);
        EXPECT_EQ(val(QString("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_)).toInt(),
                  c.righeAttese);
        // With only a cancellation there is no row whose amount could be read. Otherwise it is the
        // price 2 times the delivered pieces, for example 12 for 6.
        if (c.righeAttese)
            EXPECT_EQ(numero(QString("SELECT IMPORTO FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_)),
                      2 * QString(c.evadere).toDouble());
    }
    // The cancellation recalculated the article: its progressive row exists.
    EXPECT_GE(val("SELECT COUNT(*) FROM PROGMAG WHERE CODICE = 'ART1'").toInt(), 1);
}

TEST_F(OrderRowTransfer, DeliveredPiecesReachTheWorkUnitsOnNotesOnly)
{
    plat::ScriptedMessages msg;
    impostazione("AbilitaRilevazioneTempi", "1");
    const qint64 ordine = ordineCliente("1", QDate(2024, 7, 1));
    // B1 matches both the order and the article, and its CONSEGNATO starts as null, which must
    // count as zero.
    sql(QString("INSERT INTO BARCODEUNICILAV (BARCODE, IDLAVORAZIONE, ORDINE, CODICEARTICOLO, CONSEGNATO) "
                "VALUES ('B1', 71, %1, 'ART1', NULL)")
            .arg(ordine));
    sql("INSERT INTO BARCODEUNICILAV (BARCODE, IDLAVORAZIONE, ORDINE, CODICEARTICOLO, CONSEGNATO) "
        "VALUES ('B2', 71, 999, 'ART9', 1)"); // same work unit, reached through it
    sql("INSERT INTO BARCODEUNICILAV (BARCODE, IDLAVORAZIONE, ORDINE, CODICEARTICOLO, CONSEGNATO) "
        "VALUES ('B3', 72, 999, 'ART1', 0)"); // another order
    const qint64 mov = movimentoCliente(ordine, "ART1", 4);
    nuovaVista();
    ASSERT_TRUE(elab().RiportaRigaDDTC(idNota, sorgente(rigaT("ART1", 4, 1, mov)), "T"));
    // COALESCE shows a null as an empty value after the equals sign; without it the whole entry
    // would be null and LIST would drop the barcode.
    const QString consegnati =
        "SELECT LIST(BARCODE || '=' || COALESCE(CAST(CAST(CONSEGNATO AS INTEGER) AS VARCHAR(9)), ''), ' ') "
        "FROM (SELECT * FROM BARCODEUNICILAV ORDER BY BARCODE)";
    // The 4 pieces are added to the whole work unit 71: B1 goes from null to 4, and B2 from 1 to 5
    // although its order and article differ. B3 has the right article but another order and unit,
    // so it stays at 0.
    EXPECT_EQ(val(consegnati), "B1=4 B2=5 B3=0");
    nuovaVista();
    ASSERT_TRUE(elab().RiportaRigaFTC(QString::number(fattura()), sorgente(rigaT("ART1", 4, 1, mov)), "T"));
    // The same row carried into an invoice leaves the barcodes alone, so pieces are not counted
    // twice when both documents are made.
    EXPECT_EQ(val(consegnati), "B1=4 B2=5 B3=0");
    // A row without movement: its row only.
    nuovaVista();
    ASSERT_TRUE(elab().RiportaRigaDDTC(idNota, sorgente(rigaT("ART1", 4, 1, 0)), "T"));
    EXPECT_EQ(val(consegnati), "B1=4 B2=5 B3=0");
    EXPECT_EQ(val(QString("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND RIFMOVORD IS NULL").arg(nota_)),
              "1");
}

TEST_F(OrderRowTransfer, SupplierRowsFollowTheLastRow)
{
    plat::ScriptedMessages msg;
    const qint64 carico = nota(true);
    const qint64 ordine = ordineFornitore();
    const qint64 mov = movimentoOrdine(ordine, 1);
    for (int i = 1; i <= 4; ++i) riga(true, carico, i, "ART2", "Prima", 1, 1);
    // One source serves both documents below. Fields that the purchase invoice has no column for
    // must be passed over without an error.
    const Campi campi{{"CODICEARTICOLO", "ART1"},
                      {"ESTENSIONECODICEART", ""},
                      {"DESCRIZIONE", "Viti"},
                      {"NUMERATA", "1"},
                      {"UDM", "PZ"},
                      {"QUANTITAINCIFRE", 5.0},
                      {"PREZZOUNITARIO", 2.5},
                      {"IMPORTO", 12.5},
                      {"CODIVA", ""},
                      {"CODICECARTONE", "CART"},
                      {"SERIALECARTONE", "S1"},
                      {"DATASCADENZAMERCE", QDate(1899, 12, 30)},
                      {"ID", QString::number(mov)}};
    nuovaVista();
    // On failure the saved statements are printed, which tells which SQL was refused.
    ASSERT_TRUE(elab().RiportaRigaDDTF(QString::number(carico), sorgente(campi), "T")) << fileIstruzioni();
    EXPECT_EQ(righe("RIGHEDDTCAR", "CODICEDOCUMENTO", carico, "QUANTITAINCIFRE").last(),
              "5|ART1|Viti|5.00|2.50|12.50||");
    // The source date 30 December 1899 is the zero of Delphi dates and means no date, so it must
    // be written as null. COALESCE turns that null into a word, or the joined text would be null
    // as a whole.
    EXPECT_EQ(
        val(QString("SELECT COALESCE(CAST(DATASCADENZA AS VARCHAR(20)), 'NULL') || ' ' || CODICECARTONE || ' ' || "
                    "RIFMOVORD FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = %1 AND NRIGA = 5")
                .arg(carico)),
        "NULL CART " + QString::number(mov));
    // The movement is closed at 1, independent of the 5 pieces on the row.
    EXPECT_EQ(numero(QString("SELECT QUANTITAEVASA FROM MOVORD WHERE ID = %1").arg(mov)), 1);

    // A purchase invoice: no size grid, no carton.
    const qint64 fc = val("SELECT GEN_ID(IDFATTURECARCOUNTER, 1) FROM RDB$DATABASE").toLongLong();
    sql(QString("INSERT INTO FATTURECAR (ID, LINEA, DATADOCUMENTO, CODICEFORNITORE, SCARICATO) "
                "VALUES (%1, 'DCAR1', '2024-07-01', '2000', 0)")
            .arg(fc));
    nuovaVista();
    ASSERT_TRUE(elab().RiportaRigaFTF(QString::number(fc), sorgente(campi), "T")) << fileIstruzioni();
    // The first row of an empty invoice gets number 1. The quantity column is called QUANTITA
    // here, so its name is passed to the query helper.
    EXPECT_EQ(righe("RIGHEFATTURECAR", "CODICEFATTURA", fc, "QUANTITA"), QStringList{"1|ART1|Viti|5.00|2.50|12.50||"});
    // Only the modes "T" and "S".
    EXPECT_FALSE(elab().RiportaRigaFTF(QString::number(fc), sorgente(campi), "X"));
}

TEST_F(OrderRowTransfer, FailedInsertCommitsNothing)
{
    sql("CREATE EXCEPTION E_RIGA 'riga rifiutata'");
    // Only this description is rejected, so the failure comes from the insert itself and not from
    // the steps before it.
    sql("CREATE TRIGGER T_RIGA FOR RIGHEDDT BEFORE INSERT AS BEGIN IF (NEW.DESCRIZIONE = 'Rifiutata') THEN "
        "EXCEPTION E_RIGA; END");
    const qint64 ordine = ordineCliente("1", QDate(2024, 7, 1));
    const qint64 mov = movimentoCliente(ordine, "ART1", 5);
    auto campi = rigaT("ART1", 3, 1, mov);
    imposta(campi, "DESCRIZIONE", "Rifiutata");
    nuovaVista();
    plat::ScriptedMessages msg;
    EXPECT_FALSE(elab().RiportaRigaDDTC(idNota, sorgente(campi), "T"));
    const QString file = cartellaBin() + "/DMVelmoElab.sql";
    // The message names article and description and gives the path of the file with the failed
    // statements, which must then exist.
    EXPECT_EQ(
        msg.texts(),
        QStringList{"Errore interno durante il riporto del prodotto ART1 - Rifiutata. Controllare il file " + file});
    EXPECT_TRUE(QFile::exists(file));
    (*elab().SlotContesto)->IBTransaction1.commit();
    // Read after the module's transaction has been committed. Had the failed call left anything
    // pending there, that commit would have made it permanent and it would show up here.
    EXPECT_EQ(val(QString("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_)), "0");
    EXPECT_EQ(numero(QString("SELECT COALESCE(QUANTITAEVASA, 0) FROM MOVORD WHERE ID = %1").arg(mov)), 0);
}

TEST_F(OrderRowTransfer, FailedRecalculationIsReportedAndTheRowStays)
{
    sql("CREATE EXCEPTION E_PROG 'progressivi bloccati'");
    // Blocks both ways of writing the progressives, so the recalculation fails whether the article
    // already has a record or not.
    sql("CREATE TRIGGER T_PROG FOR PROGMAG BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION E_PROG; END");
    nuovaVista();
    plat::ScriptedMessages msg;
    // The movement id is 0, so no order movement is involved and the recalculation is the step
    // that fails.
    EXPECT_FALSE(elab().RiportaRigaDDTC(idNota, sorgente(rigaT("ART1", 3, 1, 0)), "T"));
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts()[0].startsWith("Fallito il ricalcolo progressivi durante il riporto del prodotto ART1:\r"))
        << msg.texts()[0].toStdString();
    EXPECT_TRUE(msg.texts()[0].contains("progressivi bloccati"));
    // Unlike after a failed insert, the row is kept. A result of false therefore does not mean
    // that the note is unchanged.
    EXPECT_EQ(val(QString("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_)), "1");
}

TEST_F(OrderRowTransfer, BandPriceLookUp)
{
    plat::ScriptedMessages msg;
    // The procedure builds its answer from its arguments: hundreds from the quantity, units from
    // the band, thousandths from the agent. The returned price shows what was passed.
    sql("ALTER PROCEDURE TROVAPREZZICONSCONTIAGE (FASCIA INTEGER, ARTICOLO VARCHAR(30), ESTENSIONE VARCHAR(3), "
        "QUANTITA DECIMAL(15,3), DATA DATE, AGENTE VARCHAR(10)) RETURNS (PREZZONETTO DECIMAL(15,4)) AS BEGIN "
        "PREZZONETTO = QUANTITA * 100 + IIF(AGENTE = '-1', 0.001, 0.002) + FASCIA; SUSPEND; END");
    nuovaVista();
    // With the setting missing the look-up gives 0, although the procedure would have answered.
    EXPECT_EQ(elab().PrezzoArticoloFascie("3", "ART1", "", "2", ""), 0) << "bands off";
    impostazione("DocAbilitaFasce", "1");
    nuovaVista();
    // An empty quantity counts as 1: 1 * 100 + 3 gives 103. The thousandths do not appear in the
    // result, which is rounded.
    EXPECT_DOUBLE_EQ(elab().PrezzoArticoloFascie("3", "ART1", "", "", ""), 103) << "quantity 1, no agent";
    EXPECT_DOUBLE_EQ(elab().PrezzoArticoloFascie("3", "ART1", "", "2", "4"), 203);
    EXPECT_EQ(elab().PrezzoArticoloFascie("", "ART1", "", "2", ""), 0) << "no band";
    // A band that is no number makes the query fail. The caller gets 0, the same answer as for no
    // band, and no exception.
    EXPECT_EQ(elab().PrezzoArticoloFascie("x", "ART1", "", "2", ""), 0) << "a failing look-up";
    // Without the agent variant the plain procedure answers.
    sql("DROP PROCEDURE TROVAPREZZICONSCONTIAGEPV");
    sql("DROP PROCEDURE TROVAPREZZICONSCONTIAGE");
    // This variant has no agent parameter. Its fixed 7 cannot come from the formula above, so it
    // proves which procedure answered.
    sql("ALTER PROCEDURE TROVAPREZZICONSCONTI (FASCIA INTEGER, ARTICOLO VARCHAR(30), ESTENSIONE VARCHAR(3), "
        "QUANTITA DECIMAL(15,3), DATA DATE) RETURNS (PREZZONETTO DECIMAL(15,4)) AS BEGIN "
        "PREZZONETTO = 7; SUSPEND; END");
    nuovaVista();
    // An agent is still passed in and is ignored by the fallback.
    EXPECT_DOUBLE_EQ(elab().PrezzoArticoloFascie("3", "ART1", "", "2", "4"), 7);
}

} // namespace
