// Grouping the instalments of an editing session: the candidates offered
// for a merge, the grouped instalment a merge writes, and a merge that
// fails leaving the session as it was.
#include <QDate>
#include <algorithm>

#include "accounting/contab/TipiContab.h"
#include "accounting/instalments/tests/SessioneScadenze.h"
#include "platform/db/Database.h"

using namespace warf;
using prova_scadenze::SessioneScadenze;

namespace {

// The text must be in ISO form, as in 2025-06-30; other text parses to an invalid QDate without an
// error, so a slip here would show only as a row with a wrong date.
QVariant data(const char* iso) { return QDate::fromString(QLatin1String(iso), Qt::ISODate); }

// An open customer instalment of 1000, due 30/06/2025, our bank 1, no
// payer's bank; `cambi` replace or add columns.
ParametriSql aperta(const ParametriSql& cambi = {})
{
    // Key and session are left out because riga() takes them apart. A row built without arguments
    // carries no paid, posted, requested or grouped mark, so a test that wants one must add the
    // column itself.
    ParametriSql p{{QStringLiteral("CODICEPERSONA"), QStringLiteral("1000")},
                   {QStringLiteral("DATASCADENZA"), data("2025-06-30")},
                   {QStringLiteral("CODICENSBANCA"), 1},
                   {QStringLiteral("IMPORTORATA"), 10}};
    // Each change looks for its column in the list built so far. CODICENSBANCA = 2 overwrites the
    // default 1, while PAGATO, which is not there yet, is appended. No column ends up in the list
    // twice, and of two changes to the same one the last wins.
    for (const auto& [c, v] : cambi) {
        auto it = std::find_if(p.begin(), p.end(), [&](const auto& x) { return x.first == c; });
        if (it != p.end())
            it->second = v;
        else
            p.emplace_back(c, v);
    }
    return p;
}

} // namespace

// The mark lives in the last character of the document number: a plain number gains "+", a final
// "+" becomes "*", and a final "*" stays, so from the second group onwards the number no longer
// changes.
TEST(NumeroRaggruppamento, MarksTheFirstGroupAndThenTheSecond)
{
    // The last cases fix the edges. An empty number stays empty instead of becoming "+", a lone
    // "+" is treated as a mark, and a mark inside the number does not count: "1*2" and "12+3" both
    // end in a digit and so gain "+".
    const char* casi[][2] = {{"123", "123+"}, {"123+", "123*"}, {"123*", "123*"}, {"", ""},
                             {"+", "*"},      {"1*2", "1*2+"},  {"12+3", "12+3+"}};
    for (const auto& c : casi)
        EXPECT_EQ(MarcaNumeroRaggruppamento(QLatin1String(c[0])), QLatin1String(c[1])) << c[0];
}

// Row 10 is the instalment the user starts from. The rows turned down differ from it in one column
// that matters, so a wrong offer points straight at the condition that failed.
TEST_F(SessioneScadenze, OnlyOpenInstalmentsOfTheSamePersonDateAndBanksAreOffered)
{
    const QVariant nullo;
    riga(10, aperta({{QStringLiteral("CODICEBANCAAPPOGGIO"), nullo}}));
    // Row 16 against row 22 is the least obvious pair: a negative CODICEINTRAGGRUPP, which a merge
    // writes on the grouped row, rules a row out, while a positive one without RAGGRUPPATO does
    // not. Row 21 shows that explicit zeros count as open, like columns that were not given.
    const struct {
        qint32 chiave;
        ParametriSql colonne;
        bool offerta;
    } casi[] = {
        {11, aperta({{QStringLiteral("CODICEBANCAAPPOGGIO"), 0}}), true},
        {12, aperta({{QStringLiteral("PAGATO"), 1}}), false},
        {13, aperta({{QStringLiteral("CONTABILIZZATO"), 1}}), false},
        {14, aperta({{QStringLiteral("EMESSARICHIESTAPAGAMENTO"), 1}}), false},
        {15, aperta({{QStringLiteral("RAGGRUPPATO"), 1}}), false},
        {16, aperta({{QStringLiteral("CODICEINTRAGGRUPP"), -5}}), false},
        {17, aperta({{QStringLiteral("CODICEPERSONA"), QStringLiteral("1001")}}), false},
        {18, aperta({{QStringLiteral("DATASCADENZA"), data("2025-07-31")}}), false},
        {19, aperta({{QStringLiteral("CODICENSBANCA"), 2}}), false},
        {20, aperta({{QStringLiteral("CODICEBANCAAPPOGGIO"), 5}}), false},
        {21, aperta({{QStringLiteral("CODICEINTRAGGRUPP"), 0}, {QStringLiteral("PAGATO"), 0}}), true},
        {22, aperta({{QStringLiteral("CODICEINTRAGGRUPP"), 7}}), true},
    };
    // Filled in the order of the table, it ends as 11, 21, 22. The lists are compared element by
    // element, so the order of the keys offered is checked too.
    ArrayOfInteger attese;
    for (const auto& c : casi) {
        riga(c.chiave, c.colonne);
        if (c.offerta) attese << c.chiave;
    }
    // This row would qualify in every column; only its session differs, so it tests the session
    // filter alone.
    riga(30, aperta(), sessione + 1);

    // The leftover 99 shows that the search replaces the content of the list instead of adding to
    // it.
    ArrayOfInteger chiavi{99};
    dm->TrovaScadenzeRaggruppabili(sessione, 10, chiavi);
    EXPECT_EQ(chiavi, attese);
    // Asked from the other side, row 10 with its null bank must match row 11 with its 0, and the
    // row asked about must not be offered to itself.
    dm->TrovaScadenzeRaggruppabili(sessione, 11, chiavi);
    EXPECT_EQ(chiavi, (ArrayOfInteger{10, 21, 22})) << "no payer's bank reads the same as 0";

    // No person and no due date: the others without them; a key of no
    // session row: nothing.
    riga(40, aperta({{QStringLiteral("CODICEPERSONA"), nullo}, {QStringLiteral("DATASCADENZA"), nullo}}));
    riga(41, aperta({{QStringLiteral("CODICEPERSONA"), nullo}, {QStringLiteral("DATASCADENZA"), nullo}}));
    // In SQL a plain = between two nulls is not true, so row 41 is found only if missing persons
    // and missing dates are compared as equal values.
    dm->TrovaScadenzeRaggruppabili(sessione, 40, chiavi);
    EXPECT_EQ(chiavi, ArrayOfInteger{41});
    // The list still holds 41 from the call before, so an early exit for an unknown key has to
    // empty it as well.
    dm->TrovaScadenzeRaggruppabili(sessione, 77, chiavi);
    EXPECT_TRUE(chiavi.isEmpty());
}

namespace {

// The columns of a session row that a merge writes, as one text.
const char* const kRigaRaggruppata =
    "SELECT NUMERODOCUMENTO || '|' || LINEADOCUMENTO || '|' || NUMERORATA || '|' || IMPORTORATA || '|' || TIPODOC "
    "|| '|' || NOTE || '|' || RAGGRUPPATO || '|' || CODICEINTRAGGRUPP || '|' || IMPORTODOCUMENTO || '|' || "
    "PAGATO || '|' || CONTABILIZZATO || '|' || EMESSARICHIESTAPAGAMENTO FROM EDITASCA WHERE CODICESESSIONE = %1 "
    "AND CODICEINTERNO = %2";

} // namespace

// Runs the whole cycle: merge three documents, check the new row and the marks on its members,
// then ask for candidates of the group itself and merge it again. The second half relies on the
// rows written by the first.
TEST_F(SessioneScadenze, MergingInvoicesAndACreditNoteWritesOneGroupedInstalment)
{
    // Invoice 301 (the main one) on line FT1 with its own bank data.
    riga(41, {{QStringLiteral("DATADOCUMENTO"), data("2025-05-02")},
              {QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("301")},
              {QStringLiteral("LINEADOCUMENTO"), QStringLiteral("FT1")},
              {QStringLiteral("NUMERORATA"), 1},
              {QStringLiteral("IDDOCUMENTO"), 301},
              {QStringLiteral("CODICEPERSONA"), QStringLiteral("1000")},
              {QStringLiteral("TOTALERATE"), 2},
              {QStringLiteral("DATASCADENZA"), data("2025-06-30")},
              {QStringLiteral("CODICEPAGAMENTO"), 2},
              {QStringLiteral("TIPOPAGAMENTO"), 2},
              {QStringLiteral("IMPORTORATA"), 80},
              {QStringLiteral("IMPORTODOCUMENTO"), 160},
              {QStringLiteral("CODICEBANCAAPPOGGIO"), 12},
              {QStringLiteral("DESCRIZIONEBANCA"), QStringLiteral("Banca d´Alba")},
              {QStringLiteral("CODICEBANCAABI"), QStringLiteral("08530")},
              {QStringLiteral("CODICESPORTELLOCAB"), QStringLiteral("22500")},
              {QStringLiteral("CODICENSBANCA"), 1},
              {QStringLiteral("RIEMISSIONE"), 1},
              {QStringLiteral("TIPODOC"), 0}});
    // TIPODOC 1 makes this a credit note. Its amount is stored positive, and it is the merge that
    // subtracts it.
    riga(42, {{QStringLiteral("DATADOCUMENTO"), data("2025-05-10")},
              {QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("7")},
              {QStringLiteral("CODICEPERSONA"), QStringLiteral("1000")},
              {QStringLiteral("IMPORTORATA"), 30},
              {QStringLiteral("TIPODOC"), 1}});
    // No TIPODOC is given here, and the row must still count as an invoice: its 15 is added and
    // the note calls it FT. It is dated before row 42 although its key is higher, which is what
    // tells date order from key order.
    riga(43, {{QStringLiteral("DATADOCUMENTO"), data("2025-05-03")},
              {QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("305")},
              {QStringLiteral("CODICEPERSONA"), QStringLiteral("1000")},
              {QStringLiteral("IMPORTORATA"), 15}});
    // Stays out of the first merge on purpose. It shares person, due date and both banks with row
    // 41, so it must still be on offer once the group exists.
    riga(44, aperta({{QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("310")},
                     {QStringLiteral("DATADOCUMENTO"), data("2025-05-04")},
                     {QStringLiteral("CODICEBANCAAPPOGGIO"), 12},
                     {QStringLiteral("IMPORTORATA"), 20}}));

    // GEN_ID with a step of 0 reads the counter without moving it, so the next key is the value
    // plus 1. It has to be read before the merge, which takes that key.
    const qint32 attesa = a.val(QStringLiteral("SELECT GEN_ID(CODICEINTERNOSCADCLICOUNTER, 0) + 1 FROM RDB$DATABASE")).toInt();
    // The note follows the documents' dates, not the keys.
    const qint32 gruppo = dm->RaggruppaScadenze(0, sessione, 41, {42, 43});
    EXPECT_EQ(gruppo, attesa);
    // Joining with || gives null as soon as one column is null, so a match with the full text also
    // proves that the merge filled all twelve columns.
    const auto rigaDi = [&](qint32 chiave) {
        return a.val(QString::fromLatin1(kRigaRaggruppata).arg(sessione).arg(chiave)).toStdString();
    };
    // The amount is 80 + 15 - 30 = 65.00. The group is instalment 1 of number 301+, its own line
    // text replaces FT1, and the document amount is 0.00 rather than the 160 of invoice 301. The
    // -41 is the key of the main instalment with its sign turned.
    EXPECT_EQ(rigaDi(gruppo), "301+|NO LINEA|1|65.00|0|Altri doc: +FT 305 -NC 7|0|-41|0.00|0|0|0");
    // The rest comes from invoice 301; what the group has not of its own stays empty.
    EXPECT_EQ(a.val(QStringLiteral("SELECT DATADOCUMENTO || '|' || CODICEPERSONA || '|' || TOTALERATE || '|' || "
                                   "DATASCADENZA || '|' || CODICEPAGAMENTO || '|' || TIPOPAGAMENTO || '|' || "
                                   "CODICEBANCAAPPOGGIO || '|' || DESCRIZIONEBANCA || '|' || CODICEBANCAABI || '|' || "
                                   "CODICESPORTELLOCAB || '|' || CODICENSBANCA || '|' || RIEMISSIONE || '|' || "
                                   "COALESCE(IDDOCUMENTO, 'nessuno') FROM EDITASCA WHERE CODICEINTERNO = %1")
                        .arg(gruppo))
                  .toStdString(),
              "2025-05-02|1000|2|2025-06-30|2|2|12|Banca d´Alba|08530|22500|1|1|nessuno");
    // The link runs both ways with opposite signs: the members, the main one included, hold the
    // positive key of the group, while the group holds the negative key of its main instalment.
    for (qint32 membro : {41, 42, 43})
        EXPECT_EQ(a.val(QStringLiteral("SELECT RAGGRUPPATO || '|' || CODICEINTRAGGRUPP FROM EDITASCA WHERE "
                                       "CODICESESSIONE = %1 AND CODICEINTERNO = %2")
                            .arg(sessione)
                            .arg(membro)),
                  QStringLiteral("1|%1").arg(gruppo))
            << membro;
    // Row 44 could have been merged but was not named in the call, so it must stay unmarked.
    // COALESCE is there because the row was written without that column.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COALESCE(RAGGRUPPATO, 0) FROM EDITASCA WHERE CODICEINTERNO = 44")),
              QStringLiteral("0"));

    // The group merged again: its number is marked a second time.
    ArrayOfInteger offerte;
    // Rows 41 to 43 now carry RAGGRUPPATO 1 and drop out. The group can be the starting point of a
    // merge even though its negative link would keep it from being offered as a candidate.
    dm->TrovaScadenzeRaggruppabili(sessione, gruppo, offerte);
    EXPECT_EQ(offerte, ArrayOfInteger{44});
    const qint32 secondo = dm->RaggruppaScadenze(0, sessione, gruppo, offerte);
    // 65 + 20 = 85.00, and 301+ turns into 301*. The note names only the document added now; the
    // texts of the first merge are not carried over.
    EXPECT_EQ(rigaDi(secondo),
              QStringLiteral("301*|NO LINEA|1|85.00|0|Altri doc: +FT 310|0|%1|0.00|0|0|0").arg(-gruppo).toStdString());
    // Sections count from 0, so 6 and 7 are RAGGRUPPATO and CODICEINTRAGGRUPP. As a member of the
    // second group the first one loses its -41 and takes the positive key of the new row.
    EXPECT_EQ(QString::fromStdString(rigaDi(gruppo)).section(QLatin1Char('|'), 6, 7).toStdString(),
              QStringLiteral("1|%1").arg(secondo).toStdString());
}

// When the credit notes outweigh the invoices the total would be negative. The group is then
// written as a credit note with a positive amount, even though its main instalment is an invoice.
TEST_F(SessioneScadenze, CreditNotesAboveTheInvoicesGiveACreditNoteOfTheSupplier)
{
    // The amount is passed positive for both kinds; tipo alone, 0 for an invoice and 1 for a
    // credit note, decides the sign it has in the total.
    const auto documento = [](const char* numero, const char* fornitore, double importo, int tipo) {
        return ParametriSql{{QStringLiteral("DATADOCUMENTO"), data("2025-05-02")},
                            {QStringLiteral("NUMERODOCUMENTO"), QLatin1String(numero)},
                            {QStringLiteral("LINEADOCUMENTO"), QStringLiteral("NO LINEA")},
                            {QStringLiteral("NUMERORATA"), 1},
                            {QStringLiteral("CODICEPERSONA"), QLatin1String(fornitore)},
                            {QStringLiteral("IMPORTORATA"), importo},
                            {QStringLiteral("TIPODOC"), tipo}};
    };
    riga(51, documento("320", "2000", 40.10, 0));
    riga(52, documento("9", "2000", 100.30, 1));
    // Groups made earlier of the same document: the one of this supplier
    // counts, the other supplier's does not.
    riga(53, documento("320+", "2000", 1, 0));
    // If the supplier were not compared, this row would count as well and the new group could not
    // be told from a third one: the test below expects instalment 2, that is the one earlier group
    // of supplier 2000 plus 1.
    riga(54, documento("320+", "2001", 1, 0));

    // Suppliers' instalments take their keys from a counter of their own; the 1 passed first to
    // the merge selects it, where the customers' test passes 0.
    const qint32 attesa = a.val(QStringLiteral("SELECT GEN_ID(CODICEINTERNOSCADFORCOUNTER, 0) + 1 FROM RDB$DATABASE")).toInt();
    const qint32 gruppo = dm->RaggruppaScadenze(1, sessione, 51, {52});
    EXPECT_EQ(gruppo, attesa);
    // 40.10 - 100.30 = -60.20, written as 60.20 with TIPODOC 1. The number is 320+ again, the same
    // as row 53, and the instalment number 2 keeps the two apart.
    EXPECT_EQ(a.val(QString::fromLatin1(kRigaRaggruppata).arg(sessione).arg(gruppo)).toStdString(),
              "320+|NO LINEA|2|60.20|1|Altri doc: -NC 9|0|-51|0.00|0|0|0");
}

// Two failures are tried, one in the middle of the writing and one for a missing main row, and
// then a merge that must succeed on the same module.
TEST_F(SessioneScadenze, AFailedMergeLeavesTheSessionAsItWas)
{
    riga(61, aperta({{QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("61")}}));
    riga(62, aperta({{QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("62")}}));
    // Rows and marks in one text: "2|0" is two instalments, none grouped. The inner COALESCE is
    // needed because a SUM over nulls alone is null and would blank the whole text.
    const QString stato = QStringLiteral("SELECT COUNT(*) || '|' || SUM(COALESCE(RAGGRUPPATO, 0)) FROM EDITASCA");

    // Another user holds a row: the marks fail after the insert, which goes too.
    {
        // The lock must come from a second connection with its own transaction; the module's own
        // transaction would not conflict with itself.
        plat::Database& altra = (*a.contesto(a.secondoUtente))->IBDatabase1;
        plat::Transaction presa(&altra);
        presa.start();
        plat::Statement s(&altra, &presa);
        s.setSql(QStringLiteral("UPDATE EDITASCA SET NOTE = 'in uso' WHERE CODICEINTERNO = 62"));
        // The update is left uncommitted, which is what holds row 62 against the merge.
        s.execQuery();
        s.close();
        try {
            dm->RaggruppaScadenze(0, sessione, 61, {62});
            ADD_FAILURE() << "merged a row held by another user";
        } catch (const ErroreContabilita& e) {
            // The prefix is 16 characters long, so the size check below asks for some detail after
            // it, not just the bare heading.
            EXPECT_TRUE(e.testo().startsWith(QStringLiteral("Errore interno: "))) << e.testo().toStdString();
            EXPECT_GT(e.testo().size(), 16);
        }
        // Gives row 62 back; the last merge of this test needs to mark it.
        presa.rollback();
    }
    EXPECT_EQ(a.val(stato), QStringLiteral("2|0"));

    // A main instalment that is not in the session.
    EXPECT_THROW(dm->RaggruppaScadenze(0, sessione, 99, {61, 62}), ErroreContabilita);
    // Rows 61 and 62 do exist, so this shows that a missing main instalment stops the merge before
    // its members are left marked.
    EXPECT_EQ(a.val(stato), QStringLiteral("2|0"));
    // The module goes on working on its transaction.
    EXPECT_NE(dm->RaggruppaScadenze(0, sessione, 61, {62}), 0);
    // Three rows, the two members and their group, and two marks: the grouped row itself has
    // RAGGRUPPATO 0.
    EXPECT_EQ(a.val(stato), QStringLiteral("3|2"));
}
