// The ledger of an account: the descriptions and the counterpart of a row
// as pure steps, then the computation on an archive (opening totals, running
// balance, VAT movements, counterparts, causals) and its PARTITARI session.
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/ledger/Partitario.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;

namespace {

// Checks how a ledger is put together, first through free functions fed with tables of literal
// cases, then through a small archive written by SQL. The archive tests insert registrations and
// movements and then have a calculator fill a ledger in place, so the inserts must come before the
// calculation that should see them. Some tests adjust a causal or a setting before calculating.
// The last ones go a step further and read back what the ledger component leaves in its session
// table and in the stored grid layout.
TEST(Partitario, SupplementaryDescriptionByOrdineDescSupp)
{
    // Order 0 puts the registration's text before the movement's, 1 puts it after, 2 uses it just
    // when the movement has none, and 5 yields nothing. The rounding text counts as an empty
    // movement. A CR LF pair becomes one space, not two. The last case shows the limit of 30
    // characters: 25 from the registration, a space and the first 4 of the movement.
    struct Caso {
        int ordine;
        const char *movimento, *registrazione, *atteso;
    } casi[] = {
        {0, "mov", "reg", "reg mov"},
        {0, "mov", "", "mov"},
        {0, "", "reg", "reg"},
        {1, "mov", "reg", "mov reg"},
        {1, "", "reg", "reg"},
        {1, "mov", "", "mov"},
        {2, "mov", "reg", "mov"},
        {2, "", "reg", "reg"},
        {5, "mov", "reg", ""},
        {0, "Arrotondata imposta", "reg", "reg"},
        {1, "Arrotondata imposta", "", ""},
        {2, "Arrotondata imposta", "reg", "reg"},
        {1, "a\r\nb\rc\nd", "", "a b c d"},
        {0, "0123456789", "0123456789012345678901234", "0123456789012345678901234 0123"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ComponiDescrizioneSupplementare(c.ordine, QString::fromUtf8(c.movimento),
                                                  QString::fromUtf8(c.registrazione)),
                  QString::fromUtf8(c.atteso))
            << c.ordine << " " << c.movimento << " / " << c.registrazione;
}

TEST(Partitario, OperationDescriptionFromTheCausal)
{
    // The initializer is positional and mixes flags with texts, so swapping two flags in the
    // struct would still compile and quietly change what these cases mean.
    TAutoCompCausale tutto{true, true, QStringLiteral("Ft. vendita"), true, QStringLiteral(" del "), true};
    const QDate d(2025, 3, 5);
    // The pieces are the causal's short text, "n." with the number, the separator " del ", the
    // date and the supplementary text. "Fattura" is absent because the composed pieces replace the
    // causal's own description.
    EXPECT_EQ(ComponiDescrizioneOperazione(tutto, QStringLiteral("12"), d, QStringLiteral("Fattura"), QStringLiteral("saldo")),
              QStringLiteral("Ft. vendita n.12 del 05/03/2025 saldo"));
    TAutoCompCausale soloData{true, false, {}, false, {}, true};
    EXPECT_EQ(ComponiDescrizioneOperazione(soloData, QStringLiteral("12"), d, QStringLiteral("Fattura"), {}),
              QStringLiteral("05/03/2025")) << "no separator before the first piece";
    // With no flag set the causal's description is used as it is: number and date are left out
    // although given, and the line break in the supplementary text becomes a space.
    EXPECT_EQ(ComponiDescrizioneOperazione(TAutoCompCausale{}, QStringLiteral("12"), d,
                                           QStringLiteral("Causale sconosciuta"), QStringLiteral("a\nb")),
              QStringLiteral("Causale sconosciuta a b"));
    // The operation description is cut at 60 characters, twice the limit of the supplementary one.
    EXPECT_EQ(ComponiDescrizioneOperazione(TAutoCompCausale{}, {}, {}, QString(70, QLatin1Char('x')), {}).size(), 60);
}

TEST(Partitario, CounterpartOfAMovement)
{
    // Movement rows: NRIGA, account, side, VAT code; the account "X" is not
    // in the chart.
    const auto m = [](int n, const char* conto, const char* da, int iva = 0) {
        TAltroMovimento r;
        r.NRiga = n;
        r.Conto = QLatin1String(conto);
        r.DareAvere = QLatin1String(da);
        r.CodiceIva = iva;
        r.ContoNelPiano = r.Conto != QLatin1String("X");
        // The description stays null for the missing account, so the "Conto sconosciuto" expected
        // below can come just from the function under test.
        r.Descrizione = r.ContoNelPiano ? QStringLiteral("Descr. ") + r.Conto : QString();
        return r;
    };
    // The list holds the other rows of the registration, without the row nRiga itself. The first
    // row on the opposite side gives the counterpart; the answer turns to DIVERSI when the row
    // right after it is also opposite, has another account and carries no VAT code. With credits
    // on rows 2 and 3 the answer is DIVERSI, but with a debit on row 3 between credits on 2 and 4
    // it is the account of row 2.
    struct Caso {
        const char* nome;
        int nRiga;
        const char* segno;
        std::vector<TAltroMovimento> altri;
        const char* atteso;
    } casi[] = {
        {"debit, two adjacent credits on two accounts", 1, "D", {m(2, "R1", "A"), m(3, "R2", "A")}, "DIVERSI"},
        {"debit, one credit", 1, "D", {m(2, "R1", "A")}, "Descr. R1"},
        {"debit, two credits on one account", 1, "D", {m(2, "R1", "A"), m(3, "R1", "A")}, "Descr. R1"},
        {"the second with VAT", 1, "D", {m(2, "R1", "A"), m(3, "IVA", "A", 22)}, "Descr. R1"},
        {"the second not adjacent", 1, "D", {m(2, "R1", "A"), m(3, "C", "D"), m(4, "R2", "A")}, "Descr. R1"},
        {"same side skipped", 1, "D", {m(2, "C", "D"), m(3, "R1", "A"), m(4, "R2", "A")}, "DIVERSI"},
        {"an account missing from the chart", 1, "D", {m(2, "X", "A")}, "Conto sconosciuto"},
        {"a credit searches the preceding rows first", 2, "A", {m(1, "C1", "D"), m(3, "C2", "D")}, "Descr. C1"},
        {"a debit searches the following rows first", 2, "D", {m(1, "C1", "A"), m(3, "C2", "A")}, "Descr. C2"},
        {"a debit with only preceding rows", 3, "D", {m(1, "R1", "A"), m(2, "R2", "A")}, "DIVERSI"},
        {"a null side counts as the other", 1, "D", {m(2, "R1", "")}, "Descr. R1"},
        {"nothing on the other side", 1, "D", {m(2, "C", "D")}, ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ContropartitaMovimento(c.altri, c.nRiga, QLatin1String(c.segno)), QString::fromUtf8(c.atteso)) << c.nome;
}

// ---------------------------------------------------------------- on an archive

struct Movimento {
    // Account, side and description are pasted between single quotes into the INSERT, so they must
    // not contain an apostrophe.
    const char* conto;
    const char* segno;
    double importo;
    // Zero is written as a NULL VAT code, which makes the row a main movement; another value makes
    // the ledger count imposta instead of importo.
    int iva = 0;
    double imposta = 0;
    const char* descrizione = nullptr;
};

// Holds the archive, a user's context and the data module shared by the tests below, with helpers
// to add a registration and to calculate a ledger.
class PartitarioArchivio : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx = a.contesto(a.utente);
        modulo = std::make_unique<TDataModuleContabF>(ctx);
    }

    // A registration with its movements (NRIGA from 1).
    qint64 registra(const QDate& data, int numero, const QString& causale, const std::vector<Movimento>& movimenti,
                    const QString& descrizione = {}, const QString& nDocumento = {}, int protocollo = 0)
    {
        const qint64 codice = ++ultimo;
        // The texts go in through a single arg call, which substitutes them in one pass, so a
        // percent sign inside one is not taken for a later placeholder. The document date is the
        // registration date and is written just when there is a document number.
        a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, CAUSALE, "
                             "DESCRIZIONESUPPLEMENTARE, NDOCUMENTO, DATADOCUMENTO, NPROTOCOLLO) VALUES (%1, '%2', %3, 'C', "
                             "%4, %5, %6, %7, %8)")
                  .arg(codice)
                  .arg(data.toString(QStringLiteral("yyyy-MM-dd")))
                  .arg(numero)
                  .arg(causale.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + causale + QLatin1Char('\''),
                       descrizione.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + descrizione + QLatin1Char('\''),
                       nDocumento.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + nDocumento + QLatin1Char('\''),
                       nDocumento.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + data.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''),
                       protocollo ? QString::number(protocollo) : QStringLiteral("NULL")));
        int riga = 0;
        // Row numbers follow the order of the vector. That order matters, because the search for
        // the counterpart depends on which rows precede, follow or touch each other.
        for (const Movimento& m : movimenti)
            a.sql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE, "
                                 "CODICEIVA, IMPOSTA, DESCRIZIONESUPPLEMENTARE) VALUES (%1, %2, '%3', '%4', %5, %6, %7, %8)")
                      .arg(codice)
                      .arg(++riga)
                      .arg(QLatin1String(m.conto), QLatin1String(m.segno))
                      .arg(m.importo, 0, 'f', 2)
                      .arg(m.iva ? QString::number(m.iva) : QStringLiteral("NULL"))
                      .arg(m.imposta, 0, 'f', 2)
                      .arg(m.descrizione ? QLatin1Char('\'') + QString::fromUtf8(m.descrizione) + QLatin1Char('\'')
                                         : QStringLiteral("NULL")));
        return codice;
    }

    // A null date leaves that end of the period open. The ledger goes in with its account set and
    // comes back filled by Calcola.
    TPartitario calcola(const QString& conto, const QDate& inizio = {}, const QDate& fine = {}, bool riporta = false)
    {
        TCalcolaPartitario c(modulo.get());
        c.DataInizio = inizio;
        c.DataFine = fine;
        c.RiportaTotali = riporta;
        TPartitario p;
        // The reset comes before the account is assigned, so it cannot undo the assignment.
        TDataModuleContabF::ResetPartitario(p);
        p.Conto = conto;
        c.Calcola(p);
        return p;
    }

    // Declared before the module so that it is destroyed after it: the module must not outlive the
    // archive it works on.
    testing_support::ArchivioContabilita a;
    TTabXForm** ctx = nullptr;
    std::unique_ptr<TDataModuleContabF> modulo;
    // The counter is raised before use, so the first registration of a test gets code 101 and the
    // second 102, a value the session test relies on.
    qint64 ultimo = 100;
};

const QString kCassa = QStringLiteral("01002000001");
const QString kBanca = QStringLiteral("01002000002");

TEST_F(PartitarioArchivio, OpeningTotalsRunningBalanceAndVatMovements)
{
    registra({2025, 3, 15}, 1, QStringLiteral("3"), {{"01002000001", "D", 100}, {"01001000001", "A", 100}});
    registra({2025, 3, 20}, 1, QStringLiteral("5"), {{"01002000001", "A", 30}, {"02001000001", "D", 30}});
    registra({2025, 4, 2}, 1, QStringLiteral("3"), {{"01002000001", "D", 50}, {"01001000001", "A", 50}});
    registra({2025, 4, 30}, 1, {}, {{"01002000001", "A", 5}, {"03001000001", "D", 5}});
    registra({2025, 5, 2}, 1, {}, {{"01002000001", "D", 7}, {"03001000001", "A", 7}});

    // The two March rows fall before the start and become the opening row: 100 debit, 30 credit,
    // balance 70. Then 70 + 50 = 120 and 120 - 5 = 115; the row of 2 May is left out.
    const TPartitario p = calcola(kCassa, {2025, 4, 1}, {2025, 4, 30}, true);
    ASSERT_EQ(p.Righe.size(), 3u);
    // The opening row is not counted as a movement, though its amounts do enter the totals below:
    // 100 + 50 = 150 and 30 + 5 = 35.
    EXPECT_EQ(p.NumeroMovimenti, 2);
    EXPECT_EQ(p.Righe[0].DescrizioneOperazione, QStringLiteral("Totali iniziali"));
    EXPECT_EQ(p.Righe[0].Dare, 100);
    EXPECT_EQ(p.Righe[0].Avere, 30);
    EXPECT_EQ(p.Righe[0].Saldo, 70);
    EXPECT_EQ(p.Righe[0].CodiceInterno, 0);
    EXPECT_EQ(p.Righe[1].Saldo, 120);
    // The row carries the description of causal 3, not its code; a NULL causal gives the fixed
    // text checked two rows below.
    EXPECT_EQ(p.Righe[1].Causale, QStringLiteral("Incasso immediato"));
    EXPECT_EQ(p.Righe[2].Saldo, 115) << "the end date is included";
    EXPECT_EQ(p.Righe[2].Causale, QStringLiteral("Causale sconosciuta"));
    EXPECT_EQ(p.Righe[2].DescrizioneOperazione, QStringLiteral("Causale sconosciuta"));
    EXPECT_EQ(p.TotaleDare, 150);
    EXPECT_EQ(p.TotaleAvere, 35);

    const TPartitario senzaInizio = calcola(kCassa, {}, {2025, 4, 30}, true);
    ASSERT_EQ(senzaInizio.Righe.size(), 4u) << "no opening row without a start date";
    EXPECT_EQ(senzaInizio.Righe[0].Dare, 100);

    // The account has earlier movements, so opening totals would not be zero here; they are
    // dropped because the period itself is empty.
    const TPartitario vuoto = calcola(kCassa, {2026, 1, 1}, {}, true);
    EXPECT_TRUE(vuoto.Righe.empty()) << "no movement: no opening row either";
    EXPECT_EQ(vuoto.TotaleDare, 0);
    EXPECT_EQ(vuoto.CliFor, cfNessuno);

    // A VAT movement counts its tax, a main movement its total; the
    // balance is rounded at each row, the totals are not.
    registra({2025, 6, 1}, 1, {}, {{"01002000002", "D", 0.10}, {"01001000001", "A", 0.10}});
    registra({2025, 6, 2}, 1, {}, {{"01002000002", "D", 0.20}, {"01001000001", "A", 0.20}});
    registra({2025, 6, 3}, 1, {}, {{"01002000002", "A", 122, 22, 0.30}, {"01001000001", "D", 0.30}});
    registra({2025, 6, 4}, 1, {}, {{"01002000002", "X", 9}, {"01001000001", "D", 9}});
    const TPartitario b = calcola(kBanca);
    ASSERT_EQ(b.Righe.size(), 4u);
    // In binary 0.1 + 0.2 is slightly more than 0.3, so this exact comparison holds just because
    // the balance is rounded at the row.
    EXPECT_EQ(b.Righe[1].Saldo, 0.3);
    EXPECT_EQ(b.Righe[2].Avere, 0.3) << "the tax of the VAT movement, not its 122,00";
    EXPECT_EQ(b.Righe[2].Saldo, 0.0);
    // The row with side X is still listed, but adds to neither column.
    EXPECT_EQ(b.Righe[3].Dare + b.Righe[3].Avere, 0) << "a side other than D and A counts nowhere";
    EXPECT_EQ(b.TotaleDare, 0.1 + 0.2);
    // The unrounded debit total differs from the credit of 0.3 by a tiny remainder, even though
    // the rounded balance after the third row is exactly zero.
    EXPECT_NE(b.TotaleDare - b.TotaleAvere, 0.0);
}

TEST_F(PartitarioArchivio, CounterpartsDescriptionsAndThePersonOfTheAccount)
{
    a.sql(QStringLiteral("UPDATE CAUSALI SET AUTOCOMPDESCRSINT = 1, DESCRIZIONESINTETICA = 'FT', AUTOCOMPNUMDOC = 1, "
                         "AUTOCOMPSEPNUMDATA = ' del ', AUTOCOMPDATADOC = 1 WHERE CODICE = 1"));
    // Order 1 puts the movement's text before the registration's, which decides what survives the
    // cut at 30 characters.
    a.impostazione(QStringLiteral("OrdineDescSupp"), QStringLiteral("1"));
    // The customer's debit on row 1 is followed by credits on two accounts in rows 2 and 3, hence
    // DIVERSI. Row 4 is a VAT movement whose amount is its tax: 80 + 20 + 22 = 122.
    registra({2025, 2, 1}, 1, QStringLiteral("1"),
             {{"01001000001", "D", 122, 0, 0, "Riga cliente\r\ncon a capo e un testo lungo"},
              {"04001000001", "A", 80},
              {"04001000002", "A", 20},
              {"02002000001", "A", 122, 22, 22, "Arrotondata imposta"}},
             QStringLiteral("Reg"), QStringLiteral("0031"), 15);
    registra({2025, 2, 2}, 1, {}, {{"01001000001", "A", 10}, {"09999000001", "D", 10}});

    const TPartitario c = calcola(QStringLiteral("01001000001"));
    ASSERT_EQ(c.Righe.size(), 2u);
    EXPECT_EQ(c.CliFor, cfCliente);
    const TPartitario_Riga& r = c.Righe[0];
    EXPECT_EQ(r.ContoContropartita, QStringLiteral("DIVERSI"));
    // The movement's text alone fills the 30 characters, so "Reg" from the registration is lost.
    EXPECT_EQ(r.DescrizioneSupplementare, QStringLiteral("Riga cliente con a capo e un t"));
    EXPECT_EQ(r.DescrizioneOperazione, QStringLiteral("FT n.0031 del 01/02/2025 Riga cliente con a capo e un t"));
    EXPECT_EQ(r.NProtocollo, 15);
    EXPECT_EQ(r.NDocumento, QStringLiteral("0031"));
    EXPECT_EQ(r.DataDocumento, QDate(2025, 2, 1));
    EXPECT_EQ(c.Righe[1].ContoContropartita, QStringLiteral("Conto sconosciuto"));

    const TPartitario iva = calcola(QStringLiteral("02002000001"));
    ASSERT_EQ(iva.Righe.size(), 1u);
    EXPECT_EQ(iva.Righe[0].Avere, 22);
    EXPECT_EQ(iva.Righe[0].DescrizioneSupplementare, QStringLiteral("Reg")) << "the rounding text never shows";
    // A credit looks backwards first: rows 2 and 3 are credits too and are skipped, leaving the
    // customer's debit on row 1.
    EXPECT_EQ(iva.Righe[0].ContoContropartita, QStringLiteral("Rossi Spa"));
    EXPECT_EQ(iva.CliFor, cfNessuno);

    registra({2025, 2, 3}, 1, {}, {{"02001000001", "A", 10}, {"01002000001", "D", 10}});
    EXPECT_EQ(calcola(QStringLiteral("02001000001")).CliFor, cfFornitore);

    // The account twice in one registration: its other movements count once.
    registra({2025, 2, 4}, 1, {},
             {{"01002000002", "D", 5}, {"04001000001", "A", 6}, {"04001000002", "A", 1}, {"01002000002", "A", 2}});
    // Rows 1 and 4 are on this account. The debit finds the credits of rows 2 and 3; the credit of
    // row 4 finds one debit, on its own account, and that does not count as a counterpart.
    const TPartitario due = calcola(QStringLiteral("01002000002"));
    ASSERT_EQ(due.Righe.size(), 2u);
    EXPECT_EQ(due.Righe[0].ContoContropartita, QStringLiteral("DIVERSI"));
    EXPECT_TRUE(due.Righe[1].ContoContropartita.isEmpty()) << "no debit on another account";
}

TEST_F(PartitarioArchivio, EachSessionReplacesThePreviousAndPurgesOldOnes)
{
    registra({2025, 3, 15}, 1, QStringLiteral("3"), {{"01002000001", "D", 100}, {"01001000001", "A", 100}});
    registra({2025, 4, 2}, 1, QStringLiteral("3"), {{"01002000001", "A", 40}, {"01001000001", "D", 40}}, {}, {}, 7);
    const auto righe = [&](qint64 s) {
        return a.val(QStringLiteral("SELECT COUNT(*) FROM PARTITARI WHERE CODICESESSIONE = %1").arg(s)).toInt();
    };
    // Kept outside the block so the session code is still known after the component has been
    // destroyed.
    qint64 primo = 0;
    {
        TMostraPartitario m(modulo.get());
        m.DataInizio = QDate(2025, 4, 1);
        m.RiportaTotali = true;
        ASSERT_TRUE(m.ComponiPartitario(kCassa));
        primo = m.CodiceSessione().toLongLong();
        // NULL is shown as "n": the opening row has no date, number, code or protocol, and a zero
        // amount is stored as NULL on both rows. The derived table sorts by NRIGA so that LIST
        // joins the rows in ledger order.
        EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(COALESCE(DATAREGISTRAZIONE, 'n') || '|' || COALESCE(NREGISTRAZIONE, 'n') "
                                       "|| '|' || COALESCE(CODICEINTERNOREG, 'n') || '|' || COALESCE(NPROTOCOLLO, 'n') || '|' "
                                       "|| COALESCE(DARE, 'n') || '|' || COALESCE(AVERE, 'n') || '|' || SALDOPROG, ' ') "
                                       "FROM (SELECT * FROM PARTITARI WHERE CODICESESSIONE = %1 ORDER BY NRIGA)")
                            .arg(primo)),
                  QStringLiteral("n|n|n|n|100.00|n|100.00 2025-04-02|1|102|7|n|40.00|60.00"));

        // Sessions left behind by other windows: the one 500 codes older
        // goes with the next session, the one 499 older stays.
        for (qint64 vecchia : {primo - 500, primo - 499})
            a.sql(QStringLiteral("INSERT INTO PARTITARI (CODICESESSIONE, NRIGA, SALDOPROG) VALUES (%1, 1, 0)").arg(vecchia));
        ASSERT_TRUE(m.ComponiPartitario(kCassa));
        const qint64 secondo = m.CodiceSessione().toLongLong();
        EXPECT_GT(secondo, primo);
        EXPECT_EQ(righe(primo), 0);
        EXPECT_EQ(righe(primo - 500), 0);
        // Both distances are counted from the first session, not from the second one that triggers
        // the purge.
        EXPECT_EQ(righe(primo - 499), 1);
        EXPECT_EQ(righe(secondo), 2);
        // Moves on to the live session; the first is already gone, so checking it after the block
        // would prove nothing about the destructor.
        primo = secondo;
    }
    EXPECT_EQ(righe(primo), 0) << "the component deletes its session";
}

TEST_F(PartitarioArchivio, NrigaBecomesTheSortOfTheUsersLedgerLayout)
{
    const int u = (*ctx)->GetNumUser();
    // Two rows belong to the current user and one to another. The call must move the sort from
    // DARE to NRIGA for the first user and leave the second user's DARE at 10.
    for (const auto& [utente, campo, ordine] : std::vector<std::tuple<int, const char*, const char*>>{
             {u, "NRIGA", "NULL"}, {u, "DARE", "10"}, {u + 1, "DARE", "10"}})
        a.sql(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, ORDINAMENTO) "
                             "VALUES (519, 20, %1, '%2', %3)")
                  .arg(utente)
                  .arg(QLatin1String(campo), QLatin1String(ordine)));
    TMostraPartitario m(modulo.get());
    plat::Transaction tr(&(*ctx)->IBDatabase1);
    m.ImpostaOrdinamentoGriglia(20, tr);
    EXPECT_TRUE(tr.inTransaction()) << "committed retaining";
    tr.commit();
    // A dash stands for a NULL sort. The derived table fixes the order by user and field, which
    // the joined text depends on.
    EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(CODICEUTENTE || NOMECAMPO || COALESCE(ORDINAMENTO, '-'), ' ') FROM "
                                   "(SELECT * FROM STOASP1 WHERE CODICESITUAZIONE = 20 ORDER BY CODICEUTENTE, NOMECAMPO)")),
              QStringLiteral("%1DARE- %1NRIGA10 %2DARE10").arg(u).arg(u + 1));
}

} // namespace
