// The serial links of supplier-order rows on the archive of order 810 and
// its customer orders: the candidates and their items, a link without and
// with a split on either side, a customer row linked meanwhile by another
// user, a customer order held by its editor, the removal of a link, the
// loader's texts and the deletion mark.
#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>

#include "documents/core/correlazioni/CorrelazOrdF.h"
#include "documents/core/correlazioni/CorrelazRemover.h"
#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "testing/documents/CorrelazioniOrdFProva.h"

using namespace warf;

// Lets a failed comparison show the string as quoted text. It stands outside the anonymous
// namespace because gtest finds PrintTo through the argument's type, and QString lives in the
// global namespace.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class CorrelazOrdFTest : public testing_support::CorrelazioniOrdFProva {
protected:
    void SetUp() override
    {
        CorrelazioniOrdFProva::SetUp();
        // The data module is given the slot that holds the context, while the tests use the
        // context it points to at this moment.
        TTabXForm** slot = contesto(utente);
        ctx = *slot;
        dm = std::make_unique<TDataModuleLert>(slot);
    }
    void TearDown() override
    {
        // Released before the base class tears down, since it was built on the context obtained
        // from there.
        dm.reset();
        CorrelazioniOrdFProva::TearDown();
    }
    // A controller of order 810 on the context's main transaction.
    std::unique_ptr<TCorrelazOrdFController> controller(bool transazioneChiamante = true)
    {
        auto c = std::make_unique<TCorrelazOrdFController>(810, dm.get());
        // Without this call the controller reads and writes the supplier-order rows in a
        // transaction of its own, the other way a link can be committed or undone.
        if (transazioneChiamante) c->ImpostaTransazioneRighe(&ctx->IBTransaction1);
        return c;
    }
    // The candidate of the customer order among those of row `nriga`.
    static TCorrelazOrdF* candidato(TCorrelazOrdFController& c, qint64 ordine)
    {
        // Returns the first match, still owned by the controller: the pointer must not be used
        // once the controller is gone or has loaded another row.
        for (int i = 0; i < c.NumeroCandidati(); ++i)
            if (c.Candidato(i)->IdDoc == ordine) return c.Candidato(i);
        return nullptr;
    }
    int serialiRegistrati() { return val(QStringLiteral("SELECT COUNT(*) FROM SERIALI")).toInt(); }

    TTabXForm* ctx = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
};

// ---------------------------------------------------------------- candidates

TEST_F(CorrelazOrdFTest, CandidatesAreTheOpenCommitmentsOfTheRowsArticleInTheLinesWarehouse)
{
    auto c = controller();
    EXPECT_EQ(c->Magazzino, 1);
    EXPECT_EQ(c->RagSocFornitore, QStringLiteral("Fornitore Uno"));
    // Row 5 asks for 6 pieces, so the three candidates cover each outcome of the comparison: 6
    // open gives 0, 3 gives -1 and 8 gives 1.
    ASSERT_TRUE(c->CaricaCandidati(5));
    QStringList trovati;
    for (int i = 0; i < c->NumeroCandidati(); ++i) {
        const TCorrelazOrdF& k = *c->Candidato(i);
        trovati << QStringLiteral("%1/%2 %3 %4").arg(k.IdDoc).arg(k.NRiga).arg(plat::floatToStr(k.QtaDaEvadere)).arg(k.Confronto);
    }
    // Never 703 (another warehouse), 704 (its row holds a serial) nor row 3
    // of 700 (extension "B").
    EXPECT_EQ(trovati, QStringList({"700/2 6 0", "701/1 3 -1", "702/4 8 1"}));

    QComboBox combo;
    c->RiempiCombo(combo);
    ASSERT_EQ(combo.count(), 3);
    // The numbers are padded to the longest, "702-AB" with 6 characters: "700" gets three blanks
    // in front besides the one that follows the date.
    EXPECT_EQ(combo.itemText(0), QStringLiteral("10/01/25    700 (6) Rossi Spa"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("11/01/25    701 (3) Bianchi Srl"));
    // The item keeps the line break of the customer name as stored; it is the loader's text that
    // turns it into a blank.
    EXPECT_EQ(combo.itemText(2), QStringLiteral("12/01/25 702-AB (8) Neri\r\nSrl"));
    EXPECT_EQ(combo.itemData(2).toInt(), 2);
    EXPECT_EQ(c->IndiceDiRagSoc(QStringLiteral("Bianchi Srl")), 1);
    // The name must match exactly, case included.
    EXPECT_EQ(c->IndiceDiRagSoc(QStringLiteral("bianchi srl")), -1);

    // An extension matches its own commitments only; a row without article
    // or missing has none.
    sql(QStringLiteral("UPDATE RIGHEORDF SET ESTENSIONECODICE = 'B' WHERE CODICEDOCUMENTO = 810 AND NRIGA = 6"));
    // The controller reads the supplier rows on this transaction, which must start afresh to see
    // the extension just changed.
    ctx->IBTransaction1.restart();
    ASSERT_TRUE(c->CaricaCandidati(6));
    ASSERT_EQ(c->NumeroCandidati(), 1);
    EXPECT_EQ(c->Candidato(0)->NRiga, 3);
    // The commitment of row 3 is open for 5 against the 2 of supplier row 6, hence 1.
    EXPECT_EQ(c->Candidato(0)->Confronto, 1);
    EXPECT_FALSE(c->CaricaCandidati(8));
    EXPECT_FALSE(c->CaricaCandidati(99));
    // A load that finds nothing also drops the candidates of the row loaded before, here the one
    // of row 6.
    EXPECT_EQ(c->NumeroCandidati(), 0);
}

// ---------------------------------------------------------------- links

TEST_F(CorrelazOrdFTest, EqualQuantitiesShareOneRegisteredSerialWithoutSplit)
{
    auto c = controller();
    ASSERT_TRUE(c->CaricaCandidati(5));
    TCorrelazOrdF* k = candidato(*c, 700);
    QString errore;
    ASSERT_TRUE(c->Correla(k, errore)) << errore.toStdString();
    // The new serial is also put in the candidate, so the caller can show it without reading the
    // row again.
    EXPECT_EQ(k->Seriale, QStringLiteral("000001"));
    // Each group is row, quantity and serial, with "-" for no serial. Row 8 has no quantity, which
    // leaves its middle part empty.
    EXPECT_EQ(righeFornitore(), QStringLiteral("5:6:000001 6:2:- 7:9:- 8::-"));
    EXPECT_EQ(righeCliente(700), QStringLiteral("2:6:000001 3:5:-"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SERIALI WHERE ID IS NOT NULL")), QStringLiteral("1"));
    // In SQL a null operand makes the whole concatenation null, so this comparison also proves
    // that the other columns were filled; only the extension is expected to be null and is
    // replaced by a word.
    EXPECT_EQ(val(QStringLiteral("SELECT SERIALE || '|' || DATACREAZIONE || '|' || LINEACREAZIONE || '|' || IDDOCCREAZIONE "
                                 "|| '|' || NRIGACREAZIONE || '|' || CODICEARTICOLO || '|' || COALESCE(ESTENSIONE, 'NULL') "
                                 "|| '|' || DATADOC || '|' || NUMERODOC || '|' || CODICEFORN || '|' || RAGSOC || '|' || "
                                 "DESCRIZIONEARTICOLO || '|' || CAST(QUANTITA AS INTEGER) FROM SERIALI")),
              QStringLiteral("000001|%1|OFB|810|5|Q|NULL|2025-01-20|810|FS1|Fornitore Uno|Quadro d´angolo|6")
                  .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    // Each group is row, article and ordered/fulfilled quantity. With equal quantities the link
    // leaves the commitments as they were.
    EXPECT_EQ(impegni(700), QStringLiteral("2:Q:6/0 3:Q:5/0"));
}

TEST_F(CorrelazOrdFTest, ALargerSupplierRowIsSplitAndItsRestFollowsIt)
{
    auto c = controller();
    ASSERT_TRUE(c->CaricaCandidati(7));
    TCorrelazOrdF* k = candidato(*c, 701);
    ASSERT_EQ(k->Confronto, -1);
    QString errore;
    ASSERT_TRUE(c->Correla(k, errore)) << errore.toStdString();
    // The 9 pieces of row 7 become 3, the linked part, and 6 on a new row 8 without serial; the
    // former row 8 moves to 9.
    EXPECT_EQ(righeFornitore(), QStringLiteral("5:6:- 6:2:- 7:3:000001 8:6:- 9::-"));
    // The rest copies the row; each part carries the amount of its own
    // pieces.
    EXPECT_EQ(val(QStringLiteral("SELECT CODICEARTICOLO || '|' || DESCRIZIONE || '|' || UDM || '|' || CAST(PREZZOUNITARIO AS "
                                 "INTEGER) || '|' || CAST(IMPORTO AS INTEGER) || '|' || CODIVA FROM RIGHEORDF WHERE "
                                 "CODICEDOCUMENTO = 810 AND NRIGA = 8")),
              QStringLiteral("Q|Quadro|PZ|10|60|22"));
    // At 10 a piece the 3 pieces kept are worth 30 and the 6 of the new row 60, together the 90 of
    // the whole row.
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(IMPORTO AS INTEGER) FROM RIGHEORDF WHERE CODICEDOCUMENTO = 810 AND NRIGA = 7")),
              QStringLiteral("30"));
    // The row without article is renumbered like the others and keeps its text.
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM RIGHEORDF WHERE CODICEDOCUMENTO = 810 AND NRIGA = 9")),
              QStringLiteral("Consegna in sede"));
    EXPECT_EQ(righeCliente(701), QStringLiteral("1:3:000001"));
    EXPECT_EQ(impegni(701), QStringLiteral("1:Q:3/0"));
    // The register holds the linked quantity, not the 9 the supplier row had before the split.
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(QUANTITA AS INTEGER) FROM SERIALI")), QStringLiteral("3"));
}

TEST_F(CorrelazOrdFTest, ALargerCustomerRowIsSplitWithItsCommitments)
{
    auto c = controller();
    ASSERT_TRUE(c->CaricaCandidati(6));
    TCorrelazOrdF* k = candidato(*c, 702);
    // Supplier row 6 has 2 pieces and the customer commitment 8 open, so this time the customer
    // side is divided, into 2 and 6.
    QString errore;
    ASSERT_TRUE(c->Correla(k, errore)) << errore.toStdString();
    EXPECT_EQ(righeFornitore(), QStringLiteral("5:6:- 6:2:000001 7:9:- 8::-"));
    // Row 4 holds 2 with its commitment open 2 (ordered 6, fulfilled 4); the
    // new row 5 holds the 6 still open, nothing fulfilled; later rows and
    // their commitments move one number up.
    EXPECT_EQ(righeCliente(702), QStringLiteral("3:1:- 4:2:000001 5:6:- 6:1:-"));
    // The split keeps the totals: 6 and 6 ordered make 12, less the 4 fulfilled gives the 8 that
    // were open. What was fulfilled stays wholly with row 4, whose 6 ordered are the 2 linked plus
    // those 4.
    EXPECT_EQ(impegni(702), QStringLiteral("4:Q:6/4 5:Q:6/0 6:ART1:1/0"));
    EXPECT_EQ(val(QStringLiteral("SELECT CODICEARTICOLO || '|' || DESCRIZIONE || '|' || CAST(PREZZOUNITARIO AS INTEGER) FROM "
                                 "RIGHEORDC WHERE CODICEDOCUMENTO = 702 AND NRIGA = 5")),
              QStringLiteral("Q|Riga 4|20"));
    // Each row's amount is that of its own pieces (20 a piece).
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CAST(IMPORTO AS INTEGER), ' ') FROM (SELECT IMPORTO FROM RIGHEORDC WHERE "
                                 "CODICEDOCUMENTO = 702 AND NRIGA IN (4, 5) ORDER BY NRIGA)")),
              QStringLiteral("40 120"));
    // Two distinct IDs show that the copied commitment received a key of its own and did not
    // repeat that of the original.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(DISTINCT ID) || '|' || MIN(CODICECLIENTE) || '|' || MIN(RIFNUMDOC) FROM MOVORD "
                                 "WHERE RIFIDDOC = 702 AND RIFNRIGADOC IN (4, 5)")),
              QStringLiteral("2|C70|702-AB"));
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(QUANTITA AS INTEGER) FROM SERIALI")), QStringLiteral("2"));
}

TEST_F(CorrelazOrdFTest, ACustomerRowLinkedMeanwhileFailsAndUndoesBothSides)
{
    struct Caso {
        const char* nome;
        int riga;
        qint64 ordine;
        int cliente;
    };
    // One case for each outcome of the comparison, because with unequal quantities a split comes
    // into play and must be undone as well.
    const Caso casi[] = {{"same quantity", 5, 700, 2}, {"customer split", 6, 702, 4}, {"supplier split", 7, 701, 1}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto c = controller();
        ASSERT_TRUE(c->CaricaCandidati(caso.riga));
        TCorrelazOrdF* k = candidato(*c, caso.ordine);
        // Another user links the customer row after the candidates were read.
        sql(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = 'ALTRO' WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2")
                .arg(caso.ordine)
                .arg(caso.cliente));
        // Taken after the other user's change, so the state to find again includes the serial
        // "ALTRO" on the customer row.
        const QString fornitore = righeFornitore(), cliente = righeCliente(int(caso.ordine)),
                      movimenti = impegni(int(caso.ordine));
        QString errore;
        EXPECT_FALSE(c->Correla(k, errore));
        EXPECT_EQ(errore, QStringLiteral("La riga dell'ordine cliente risulta già correlata a un altro seriale"));
        // A failed link must not leave a serial in the candidate, or the caller would take it for
        // linked.
        EXPECT_TRUE(k->Seriale.isEmpty());
        // Nothing of the link is left in the caller's transaction either.
        ctx->IBTransaction1.commitRetaining();
        EXPECT_EQ(righeFornitore(), fornitore);
        EXPECT_EQ(righeCliente(int(caso.ordine)), cliente);
        EXPECT_EQ(impegni(int(caso.ordine)), movimenti);
        EXPECT_EQ(serialiRegistrati(), 0);
        // Puts the customer row back as it was, so that the next case starts from the same
        // archive.
        sql(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = NULL WHERE SERIALE = 'ALTRO'"));
    }
}

TEST_F(CorrelazOrdFTest, ACustomerOrderHeldByItsEditorFailsAtOnce)
{
    // Holds customer order 701 as its editor does until the rollback at the end, so both passes of
    // the loop meet the same conflict.
    auto blocco = ordineClienteInUso(QStringLiteral("701"));

    // Both arrangements are tried, since the supplier rows must come back unchanged whether their
    // transaction belongs to the caller or to the controller.
    for (const bool chiamante : {true, false}) {
        SCOPED_TRACE(chiamante ? "row transaction of the caller" : "own row transaction");
        auto c = controller(chiamante);
        ASSERT_TRUE(c->CaricaCandidati(7));
        QString errore;
        EXPECT_FALSE(c->Correla(candidato(*c, 701), errore));
        EXPECT_FALSE(errore.isEmpty());
        // The text comes from the database engine, which may report a refused no-wait update as a
        // lock conflict or as a deadlock; either word will do.
        EXPECT_TRUE(errore.contains(QStringLiteral("conflict"), Qt::CaseInsensitive) ||
                    errore.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive))
            << errore.toStdString();
        EXPECT_EQ(righeFornitore(), QStringLiteral("5:6:- 6:2:- 7:9:- 8::-"));
        EXPECT_EQ(righeCliente(701), QStringLiteral("1:3:-"));
        EXPECT_EQ(serialiRegistrati(), 0);
    }
    blocco->rollback();
}

// ---------------------------------------------------------------- removal

TEST_F(CorrelazOrdFTest, RemovingALinkClearsBothSerialsAndKeepsRegisterAndSplits)
{
    auto c = controller();
    QString errore;
    ASSERT_TRUE(c->CaricaCandidati(7));
    ASSERT_TRUE(c->Correla(candidato(*c, 701), errore)) << errore.toStdString();
    ASSERT_TRUE(c->RimuoviCorrelazione(7, errore)) << errore.toStdString();
    // The two parts of the old row 7 stay apart, 3 and 6: the removal takes off the serial but
    // does not join the rows again.
    EXPECT_EQ(righeFornitore(), QStringLiteral("5:6:- 6:2:- 7:3:- 8:6:- 9::-"));
    EXPECT_EQ(righeCliente(701), QStringLiteral("1:3:-"));
    EXPECT_EQ(serialiRegistrati(), 1);

    // A serial on two customer rows: nothing changes.
    ASSERT_TRUE(c->CaricaCandidati(5));
    ASSERT_TRUE(c->Correla(candidato(*c, 700), errore)) << errore.toStdString();
    // Uses the customer row unlinked above to give serial "000002" two holders, 700/2 and 701/1.
    sql(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = '000002' WHERE CODICEDOCUMENTO = 701 AND NRIGA = 1"));
    // With two holders the controller cannot tell which row is meant and refuses, leaving the
    // serial on the supplier row too.
    EXPECT_FALSE(c->RimuoviCorrelazione(5, errore));
    EXPECT_EQ(errore, QString::fromUtf8("Il seriale \"000002\" è correlato a più righe ordini clienti"));
    EXPECT_EQ(righeFornitore(), QStringLiteral("5:6:000002 6:2:- 7:3:- 8:6:- 9::-"));
    EXPECT_EQ(righeCliente(700), QStringLiteral("2:6:000002 3:5:-"));

    EXPECT_FALSE(c->RimuoviCorrelazione(99, errore));
    EXPECT_EQ(errore, QStringLiteral("Impossibile trovare la riga 99 dell'ordine fornitore"));
}

// ---------------------------------------------------------------- loader and deletion mark

TEST_F(CorrelazOrdFTest, TheLoaderNamesTheCustomerOrderOfASerial)
{
    struct Caso {
        const char* ragSoc;
        const char* numero;
        const char* atteso;
    };
    // The cases cover a "\r\n" that becomes one blank, a final break dropped, a run of blanks
    // reduced to one, a number trimmed at both ends, and an empty name that still leaves the "-".
    const Caso casi[] = {
        {"Neri\r\nSrl", "702-AB", "702-AB-Neri Srl"},
        {"Rossi   Spa\n", "7", "7-Rossi Spa"},
        {"Uno\rDue\nTre", " 12 ", "12-Uno Due Tre"},
        {"", "5", "5-"},
    };
    for (const Caso& k : casi)
        EXPECT_EQ(TCorrelazOrdFLoader::TestoRifOrdineCorrelato(QString::fromLatin1(k.ragSoc), QString::fromLatin1(k.numero)),
                  QString::fromLatin1(k.atteso));

    TCorrelazOrdFLoader l;
    l.Database = &ctx->IBDatabase1;
    // This serial sits on the row of order 704 that the candidate search leaves out for being
    // already linked.
    EXPECT_EQ(l.CaricaRifOrdineCorrelato(QStringLiteral("S-704")), QStringLiteral("704-Rossi Spa"));
    EXPECT_EQ(l.CaricaRifOrdineCorrelato(QStringLiteral("NESSUNO")), QString());
    // An empty serial names no order, although many customer rows have none.
    EXPECT_EQ(l.CaricaRifOrdineCorrelato(QString()), QString());

    auto c = controller();
    QString errore;
    ASSERT_TRUE(c->CaricaCandidati(6));
    ASSERT_TRUE(c->Correla(candidato(*c, 702), errore)) << errore.toStdString();
    // A second loader is made after the link is committed, so its reading does not depend on what
    // the first one had begun.
    TCorrelazOrdFLoader nuovo;
    nuovo.Database = &ctx->IBDatabase1;
    const QHash<QString, QString> rif = nuovo.CaricaRifOrdiniCorrelati(810);
    // Only row 6 of order 810 is linked; the rows without serial add no entry.
    EXPECT_EQ(rif.size(), 1);
    EXPECT_EQ(rif.value(QStringLiteral("000001")), QStringLiteral("702-AB-Neri Srl"));
}

TEST_F(CorrelazOrdFTest, TheDeletionMarkNamesKindOrderRowDayAndUser)
{
    // The day and the user are passed in, so the expected text does not change with the date of
    // the run; day and month keep their leading zeros.
    EXPECT_EQ(AnomaliaRimozioneCorrelazione(QStringLiteral("ORDF"), QStringLiteral("810"), 6, QDate(2025, 2, 7), 4),
              QStringLiteral("CANC OF ID810 R6 DEL 07022025-OP4"));
    EXPECT_EQ(AnomaliaRimozioneCorrelazione(QStringLiteral("ORDC"), QStringLiteral("345"), 12, QDate(2025, 2, 7), 7),
              QStringLiteral("CANC OC ID345 R12 DEL 07022025-OP7"));
}

} // namespace
