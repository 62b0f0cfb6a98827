/*
 * Checks the rules of payment causals at three points: which causals and party accounts the
 * archive lets through, which registration is built from them, and what the causal field shows.
 * The tests on the fixture insert rows into a test archive and reach it through a data module; the
 * composition tests use causals built in memory and no database. Messages to the user are caught
 * by ScriptedMessages and compared as whole lists, so an extra message fails a case just as a
 * wrong one does.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "accounting/contab/DMContabF.h"
#include "accounting/payments/CausalePagamento.h"
#include "accounting/payments/tests/CausaliPagamentoDati.h"
#include "framework/context/TabXForm.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/ui/Messages.h"

using namespace warf;
using payments_test::Causale;
using payments_test::CausalePag;
using testing_support::ArchivioContabilita;

namespace {

// The archive's chart of accounts has to hold these three: the causals below repeat the codes as
// text and rely on them to pass the check on unknown accounts.
const QString kBanca = QStringLiteral("01002000002");
const QString kCliente = QStringLiteral("01001000001");
const QString kSpese = QStringLiteral("04001000003");

// The archive has to be declared before the data module: members are built in order of
// declaration, and the module's constructor takes a context of the archive. At the end the module
// goes first, while the archive still exists.
class CausalePagamento : public ::testing::Test {
protected:
    CausalePagamento() : dm(a.contesto(a.utente)) {}
    ArchivioContabilita a;
    TDataModuleContabF dm;
};

} // namespace

// Every check in its order, each on a causal that passes the checks before
// it; the kind chooses the table.
TEST_F(CausalePagamento, CheckTellsTheFirstFaultOfTheCausal)
{
    // Causal 21 has no account, 22 an account without a side, 23 two accounts both on A, 24 an
    // unknown first account, and 25 a good first account with an unknown second one, so the check
    // has to go on past the first.
    Causale(a, 21, 1, {});
    Causale(a, 22, 1, {QStringLiteral("01002000002:"), QStringLiteral("01001000001:D")});
    Causale(a, 23, 1, {QStringLiteral("01002000002:A"), QStringLiteral("01001000001:A")});
    Causale(a, 24, 1, {QStringLiteral("09999999999:D")});
    Causale(a, 25, 1, {QStringLiteral("01002000002:D"), QStringLiteral("09999999998:A")});
    // Rows 2 and 6 hold the accounts; the third account of row 7 is ignored.
    Causale(a, 26, 1,
            {QString(), QStringLiteral("01002000002:D"), QString(), QString(), QString(), QStringLiteral("01001000001:A"),
             QStringLiteral("09999999997:D")});
    const QString N = QStringLiteral("NULL");
    // Id 1 is in both tables with opposite outcomes: in CAUPAGC it names no accounting causal and
    // is refused, in CAUPAGF it names causal 5 and passes. Reading the wrong table would fail both
    // cases.
    CausalePag(a, "CAUPAGC", 1, N);
    CausalePag(a, "CAUPAGC", 2, QStringLiteral("77"));
    CausalePag(a, "CAUPAGC", 3, QStringLiteral("21"));
    CausalePag(a, "CAUPAGC", 4, QStringLiteral("22"));
    CausalePag(a, "CAUPAGC", 5, QStringLiteral("23"));
    CausalePag(a, "CAUPAGC", 6, QStringLiteral("24"));
    CausalePag(a, "CAUPAGC", 7, QStringLiteral("25"));
    // Ids 8 to 11 share the good accounting causal 26, so that only the expenses can stop them.
    // Ids 8 and 9 have no expense account either, yet are refused for the amount 0 and the side X:
    // amount and side are judged before the account.
    CausalePag(a, "CAUPAGC", 8, QStringLiteral("26"), QStringLiteral("'D'"), N, QStringLiteral("0"));
    CausalePag(a, "CAUPAGC", 9, QStringLiteral("26"), QStringLiteral("'X'"), N, QStringLiteral("2"));
    CausalePag(a, "CAUPAGC", 10, QStringLiteral("26"), QStringLiteral("'A'"), N, QStringLiteral("2"));
    CausalePag(a, "CAUPAGC", 11, QStringLiteral("26"), QStringLiteral("'A'"), QStringLiteral("'09999999996'"),
               QStringLiteral("2"));
    // Side and account are good here, so the negative amount alone stops it: an amount has to be
    // above zero, not just different from it. The message writes -1234 with a thousands point, as
    // -1.234.
    CausalePag(a, "CAUPAGC", 12, QStringLiteral("26"), QStringLiteral("'D'"), QStringLiteral("'04001000003'"),
               QStringLiteral("-1234"));
    CausalePag(a, "CAUPAGC", 13, QStringLiteral("26"));
    CausalePag(a, "CAUPAGF", 1, QStringLiteral("5"));

    const QString p = QStringLiteral("Attenzione: la causale pagamento ");
    const struct {
        TSoggettoPagamento tipo;
        // The causal is passed as typed text: 1x gets the same message as the unknown id 99 and is
        // not read as 1.
        const char* testo;
        QString messaggio;  // empty: the causal passes
    } casi[] = {
        {TSoggettoPagamento::Cliente, "", QStringLiteral("Impostare una causale pagamento")},
        {TSoggettoPagamento::Cliente, "99", p + QStringLiteral("\"99\" non è codificata")},
        {TSoggettoPagamento::Cliente, "1x", p + QStringLiteral("\"1x\" non è codificata")},
        {TSoggettoPagamento::Cliente, "1", p + QStringLiteral("\"1\" non ha la causale contabile assegnata")},
        {TSoggettoPagamento::Fornitore, "1", QString()},
        {TSoggettoPagamento::Cliente, "2", p + QStringLiteral("\"2\" ha la causale contabile \"77\" che non è codificata")},
        {TSoggettoPagamento::Cliente, "3",
         p + QStringLiteral("\"3\" ha la causale contabile \"21\" che non ha nessun conto predefinito configurato")},
        {TSoggettoPagamento::Cliente, "4",
         p + QStringLiteral("\"4\" ha la causale contabile \"22\" con i segni incompleti per i conti predefiniti")},
        {TSoggettoPagamento::Cliente, "5",
         p + QStringLiteral("\"5\" ha la causale contabile \"23\" con i conti predefiniti aventi lo stesso segno")},
        {TSoggettoPagamento::Cliente, "6",
         p + QStringLiteral("\"6\" ha la causale contabile \"24\" con un conto predefinito \"09999999999\" che non è "
                            "codificato")},
        {TSoggettoPagamento::Cliente, "7",
         p + QStringLiteral("\"7\" ha la causale contabile \"25\" con un conto predefinito \"09999999998\" che non è "
                            "codificato")},
        {TSoggettoPagamento::Cliente, "8", p + QStringLiteral("\"8\" ha le spese aggiuntive con importo \"0\" non valido")},
        {TSoggettoPagamento::Cliente, "9", p + QStringLiteral("\"9\" ha le spese aggiuntive con segno \"X\" non valido")},
        {TSoggettoPagamento::Cliente, "10", p + QStringLiteral("\"10\" ha le spese aggiuntive senza conto di appoggio")},
        {TSoggettoPagamento::Cliente, "11",
         p + QStringLiteral("\"11\" ha le spese aggiuntive con il conto \"09999999996\" che non è codificato")},
        {TSoggettoPagamento::Cliente, "12",
         p + QStringLiteral("\"12\" ha le spese aggiuntive con importo \"-1.234\" non valido")},
        {TSoggettoPagamento::Cliente, "13", QString()},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        plat::ScriptedMessages msg;
        const auto r = VerificaCausalePagamento(c.tipo, QString::fromLatin1(c.testo), dm);
        // A value comes back exactly when nothing was shown, so an empty result means that the
        // user has already been told why.
        EXPECT_EQ(r.has_value(), c.messaggio.isEmpty());
        EXPECT_EQ(msg.texts(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        if (!msg.shown().empty()) EXPECT_EQ(msg.shown().front().type, plat::MsgType::Warning);
    }

    // Id 13 leads to accounting causal 26, with its accounts in rows 2 and 6: the empty rows are
    // skipped and the two become the first and second predefined account. Its expense side is
    // NULL, hence no expenses.
    const auto r = VerificaCausalePagamento(TSoggettoPagamento::Cliente, QStringLiteral("13"), dm);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ContoPredefinito1, kBanca);
    EXPECT_EQ(r->SegnoPredefinito1, QStringLiteral("D"));
    EXPECT_EQ(r->ContoPredefinito2, kCliente);
    EXPECT_EQ(r->SegnoPredefinito2, QStringLiteral("A"));
    EXPECT_FALSE(r->ConSpese());
    EXPECT_EQ(r->CausaleContabile.CliFor, cfCliente);
    // Accounting causal 5 has one predefined account. The second stays empty, which is what makes
    // the composition below turn to the party's own account.
    const auto f = VerificaCausalePagamento(TSoggettoPagamento::Fornitore, QStringLiteral("1"), dm);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ContoPredefinito1, QStringLiteral("01002000001"));
    EXPECT_TRUE(f->ContoPredefinito2.isEmpty());
}

// The party's own account, for a causal with one predefined account.
TEST_F(CausalePagamento, PartyAccountMustExistInTheChart)
{
    // Customer 1002 has an account that the chart does not hold, while 1001 has none at all: the
    // two are refused with different messages.
    a.sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CONTO) VALUES ('1002', 'Verdi', '09999999999')"));
    const struct {
        TSoggettoPagamento tipo;
        const char* codice;
        const char* conto;
        const char* messaggio;
    } casi[] = {
        {TSoggettoPagamento::Cliente, "1000", "01001000001", nullptr},
        {TSoggettoPagamento::Fornitore, "2000", "02001000001", nullptr},
        {TSoggettoPagamento::Cliente, "C99", "", "Attenzione: il cliente \"C99\" non è codificato"},
        {TSoggettoPagamento::Fornitore, "1000", "", "Attenzione: il fornitore \"1000\" non è codificato"},
        {TSoggettoPagamento::Cliente, "1001", "", "Attenzione: il cliente \"1001\" non ha il conto"},
        {TSoggettoPagamento::Cliente, "1002", "",
         "Attenzione: il cliente \"1002\" ha il conto \"09999999999\" che non è codificato"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        plat::ScriptedMessages msg;
        // A refusal returns an empty account. Code 1000 is a customer's and is not found when
        // asked for as a supplier, so the kind decides where the code is looked up.
        EXPECT_EQ(ContoSoggettoPagamento(c.tipo, QString::fromLatin1(c.codice), dm), QString::fromLatin1(c.conto));
        EXPECT_EQ(msg.texts(), c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList());
    }
}

namespace {

// The part of a movement that the expected tables name. The tolerance of 1e-9 keeps rounding in a
// sum from failing a case, while a difference of one cent still does.
struct Mov {
    QString conto, lato;
    double importo;
    bool operator==(const Mov& o) const
    {
        return conto == o.conto && lato == o.lato && std::abs(importo - o.importo) < 1e-9;
    }
};

void PrintTo(const Mov& m, std::ostream* os) { *os << m.conto.toStdString() << ' ' << m.lato.toStdString() << ' ' << m.importo; }

// Keeps the movements in their order, so the comparison checks the order too. On the way it
// demands that a payment carries no taxable amount and no VAT code.
std::vector<Mov> Movimenti(const TRegistrazione& r)
{
    std::vector<Mov> v;
    for (const TPNotaMov& m : r.Movimenti) {
        EXPECT_EQ(m.Imponibile, 0);
        EXPECT_TRUE(m.CodiceIva.isEmpty());
        v.push_back({m.Conto, m.DareAvere, m.ImportoTotale});
    }
    return v;
}

// Builds a causal without an archive; the argument types tell it from the Causale that inserts a
// row. The expense account is filled only for a positive amount, so the case with side A and
// amount 0 has a side but no account.
TCausalePagamento Causale(const QString& conto1, const QString& segno1, const QString& conto2, const QString& segno2,
                          const QString& segnoSpese = QString(), double spese = 0)
{
    TCausalePagamento c;
    c.CausaleContabile.Codice = QStringLiteral("20");
    c.CausaleContabile.CliFor = cfCliente;
    c.ContoPredefinito1 = conto1;
    c.SegnoPredefinito1 = segno1;
    c.ContoPredefinito2 = conto2;
    c.SegnoPredefinito2 = segno2;
    c.SegnoSpese = segnoSpese;
    c.ContoSpese = spese > 0 ? kSpese : QString();
    c.ImportoSpese = spese;
    return c;
}

} // namespace

// The movement on the side opposite to the expenses absorbs them; without a
// second predefined account the party's account takes the other side.
TEST(ComponiRegistrazionePagamento, MovementsBalanceWithTheExpenses)
{
    const QString D = QStringLiteral("D"), A = QStringLiteral("A");
    // In the first case the expenses of 1.50 lie on D, so the credit side takes them: 81.50 on A
    // against 80 + 1.50 on D. In the second they lie on A and the bank on D takes them, 100 + 5 =
    // 105. A first side X is kept as it is, and the party's account then goes on D, as it does for
    // A.
    const struct {
        TCausalePagamento causale;
        double importo;
        std::vector<Mov> attesi;
    } casi[] = {
        {Causale(kBanca, D, QString(), QString(), D, 1.50), 80, {{kBanca, D, 80}, {kCliente, A, 81.50}, {kSpese, D, 1.50}}},
        {Causale(kBanca, D, QString(), QString(), A, 5), 100, {{kBanca, D, 105}, {kCliente, A, 100}, {kSpese, A, 5}}},
        {Causale(kBanca, D, kCliente, A, A, 3), 250, {{kBanca, D, 253}, {kCliente, A, 250}, {kSpese, A, 3}}},
        {Causale(kBanca, A, QString(), QString()), 10, {{kBanca, A, 10}, {kCliente, D, 10}}},
        {Causale(kBanca, QStringLiteral("X"), QString(), QString()), 10,
         {{kBanca, QStringLiteral("X"), 10}, {kCliente, D, 10}}},
        // An expense side without a positive amount takes no part.
        {Causale(kBanca, D, kCliente, A, A, 0), 10, {{kBanca, D, 10}, {kCliente, A, 10}}},
    };
    for (const auto& c : casi) {
        TDatiPagamento d;
        d.Importo = c.importo;
        d.ContoSoggetto = kCliente;
        const TRegistrazione r = ComponiRegistrazionePagamento(c.causale, TSoggettoPagamento::Cliente, d);
        EXPECT_EQ(Movimenti(r), c.attesi);
        // The header keeps the bare instalment amount: 80 in the first case, though the movements
        // add up to 81.50 on each side.
        EXPECT_DOUBLE_EQ(r.PNota.Importo, c.importo);
    }
}

// The header takes the party only where kind and causal agree, the
// document only with RIPDATANUM, the description only with RIPDATANUMDESC,
// and the kind as FLAGCLIFOR only when the window asks.
TEST(ComponiRegistrazionePagamento, HeaderFieldsFollowTheSwitches)
{
    // Party, document and description are all filled in, so a field left empty in the result is
    // the work of a switch and not of absent data.
    TDatiPagamento d;
    d.DataRegistrazione = QDate(2025, 3, 10);
    d.Importo = 50;
    d.DataDocumento = QDate(2025, 3, 4);
    d.NDocumento = QStringLiteral("22");
    d.LineaDocumento = QStringLiteral("FT1");
    d.IdDocumento = 7;
    d.CodiceSoggetto = QStringLiteral("1000");
    d.Descrizione = QStringLiteral("EF.FT. n.22 sc.31/03/2025");

    TCausalePagamento c = Causale(kBanca, QStringLiteral("D"), kCliente, QStringLiteral("A"));
    TRegistrazione r = ComponiRegistrazionePagamento(c, TSoggettoPagamento::Cliente, d);
    EXPECT_EQ(r.PNota.DataRegistrazione, d.DataRegistrazione);
    EXPECT_EQ(r.PNota.Esercizio, QStringLiteral("C"));
    EXPECT_EQ(r.PNota.Causale, QStringLiteral("20"));
    EXPECT_EQ(r.PNota.CodiceCliente, QStringLiteral("1000"));
    EXPECT_TRUE(r.PNota.CodiceFornitore.isEmpty());
    EXPECT_TRUE(r.PNota.NDocumento.isEmpty());
    EXPECT_TRUE(r.PNota.DataDocumento.isNull());
    EXPECT_TRUE(r.PNota.DescrizioneSupplementare.isEmpty());
    EXPECT_EQ(r.PNota.FlagCliFor, cfNessuno);
    EXPECT_EQ(r.PNota.NRegistrazione, 0);
    EXPECT_EQ(r.PNota.CodiceInterno, 0);

    c.RiportaDataNumero = c.RiportaDescrizione = true;
    d.SegnaSoggetto = true;
    // The kind is now supplier but the causal is still a customer's, so neither party code is
    // filled. FlagCliFor follows the kind and not the causal.
    r = ComponiRegistrazionePagamento(c, TSoggettoPagamento::Fornitore, d);
    EXPECT_TRUE(r.PNota.CodiceCliente.isEmpty());
    EXPECT_TRUE(r.PNota.CodiceFornitore.isEmpty());
    EXPECT_EQ(r.PNota.NDocumento, QStringLiteral("22"));
    EXPECT_EQ(r.PNota.DataDocumento, QDate(2025, 3, 4));
    EXPECT_EQ(r.PNota.LineaDocumento, QStringLiteral("FT1"));
    EXPECT_EQ(r.PNota.IdDocumento, 7);
    EXPECT_EQ(r.PNota.DescrizioneSupplementare, d.Descrizione);
    EXPECT_EQ(r.PNota.FlagCliFor, cfFornitore);

    c.CausaleContabile.CliFor = cfFornitore;
    r = ComponiRegistrazionePagamento(c, TSoggettoPagamento::Fornitore, d);
    EXPECT_EQ(r.PNota.CodiceFornitore, QStringLiteral("1000"));
}

// The documents grouped under an instalment, from the session and the live
// table, each once, by number; an ungrouped one names itself.
TEST_F(CausalePagamento, GroupDescriptionListsTheGroupedDocuments)
{
    // Adds a row to session 5. A null due date and a group of 0 are written as NULL, so a row with
    // group 0 belongs to no other instalment. The document type goes into the statement unquoted.
    const auto sessione = [&](int codice, const char* numero, const char* tipoDoc, const char* scadenza, int gruppo) {
        a.sql(QStringLiteral("INSERT INTO EDITASCA (CODICESESSIONE, CODICEINTERNO, NUMERODOCUMENTO, TIPODOC, "
                             "DATASCADENZA, CODICEINTRAGGRUPP) VALUES (5, %1, '%2', %3, %4, %5)")
                  .arg(QString::number(codice), QLatin1String(numero), QLatin1String(tipoDoc),
                       scadenza ? QStringLiteral("'%1'").arg(QLatin1String(scadenza)) : QStringLiteral("NULL"),
                       gruppo ? QString::number(gruppo) : QStringLiteral("NULL")));
    };
    const auto viva = [&](const char* tabella, int codice, const char* numero, const char* tipoDoc, int gruppo) {
        a.sql(QStringLiteral("INSERT INTO %1 (CODICEINTERNO, NUMERODOCUMENTO, TIPODOC, CODICEINTRAGGRUPP) VALUES "
                             "(%2, '%3', %4, %5)")
                  .arg(QLatin1String(tabella), QString::number(codice), QLatin1String(numero), QLatin1String(tipoDoc),
                       QString::number(gruppo)));
    };
    // Group 100 gives 40-41+44: the instalment's own number 39 is left out, type 1 puts a minus
    // before 41, a NULL type counts as an ordinary document, and the 40 found again in SCADCLI
    // appears once.
    sessione(100, "39", "0", "2025-04-30", 0);
    sessione(101, "40", "0", nullptr, 100);
    sessione(102, "41", "1", nullptr, 100);
    viva("SCADCLI", 201, "44", "NULL", 100);
    viva("SCADCLI", 202, "40", "0", 100);
    sessione(110, "9", "1", "2025-05-31", 0);
    sessione(120, "8", "0", "2025-06-30", 0);
    // 10 goes in before 9 but comes out after it. As text 10 would sort first, so the numbers have
    // to be compared as numbers.
    sessione(121, "10", "0", nullptr, 120);
    sessione(122, "9", "0", nullptr, 120);
    sessione(130, "1", "0", "2025-07-31", 0);
    sessione(131, "5", "1", nullptr, 130);
    sessione(132, "6", "0", nullptr, 130);
    // Listed only for a supplier: instalment 130 gives -5+6 for a customer and -5+6+7 for a
    // supplier. The first number shows its minus, but would show no plus.
    viva("SCADFOR", 301, "7", "0", 130);

    plat::Database& db = dm.Contesto()->IBDatabase1;
    const auto C = TSoggettoPagamento::Cliente;
    const struct {
        TSoggettoPagamento tipo;
        int codice;
        const char* attesa;
    } casi[] = {
        {C, 100, "EF.FT. n.40-41+44 sc.30/04/2025"},
        {C, 110, "EF.FT. n.-9 sc.31/05/2025"},
        {C, 120, "EF.FT. n.9+10 sc.30/06/2025"},
        {C, 130, "EF.FT. n.-5+6 sc.31/07/2025"},
        {TSoggettoPagamento::Fornitore, 130, "EF.FT. n.-5+6+7 sc.31/07/2025"},
        {C, 999, ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ComponiDescrSupplStd2(db, c.tipo, 5, c.codice), QString::fromLatin1(c.attesa)) << c.codice;
    // Session 6 has no row 100. Live rows grouped under 100 exist all the same, but without the
    // instalment in the session the text is empty.
    EXPECT_EQ(ComponiDescrSupplStd2(db, C, 6, 100), QString());
}

// The field shows title and description of a whole-number id once the timer
// fires; the search writes the chosen id into the edit.
TEST_F(CausalePagamento, CausalFieldLooksUpTheTypedId)
{
    CausalePag(a, "CAUPAGC", 3, QStringLiteral("3"));
    CausalePag(a, "CAUPAGF", 3, QStringLiteral("5"));
    // CausalePag writes the same title, Titolo 3, into both tables; a different one for the
    // supplier shows which table the field has read.
    a.sql(QStringLiteral("UPDATE CAUPAGF SET TITOLO = 'Fornitori' WHERE ID = 3"));
    TDataModuleContabF* cella = &dm;
    QWidget w;
    for (const auto tipo : {TSoggettoPagamento::Cliente, TSoggettoPagamento::Fornitore}) {
        TCampoCausalePag campo(&w, &cella, tipo);
        EXPECT_EQ(campo.ButtonCausalePag->text(), QStringLiteral("C&ausale contabilizzazione"));
        EXPECT_FALSE(campo.TimerCausalePag.isActive());
        EXPECT_EQ(campo.TimerCausalePag.interval(), 200);
        campo.EditCausalePag->setText(QStringLiteral("3"));
        EXPECT_TRUE(campo.TimerCausalePag.isActive());
        // Calls the handler directly instead of waiting 200 ms in an event loop. The handler has
        // to stop the timer itself, as the next check demands.
        campo.TimerCausalePagTimer();
        EXPECT_FALSE(campo.TimerCausalePag.isActive());
        EXPECT_EQ(campo.StaticCausalePagTitolo->text(),
                  tipo == TSoggettoPagamento::Cliente ? QStringLiteral("Titolo 3") : QStringLiteral("Fornitori"));
        EXPECT_EQ(campo.StaticCausalePagDescrizione->text(), QStringLiteral("Descrizione 3"));
        for (const char* t : {"3x", "98", ""}) {
            // The old title goes at the change itself, before the lookup: on the first round a
            // title was still showing until this line. The user never sees the title of one id
            // beside the text of another.
            campo.EditCausalePag->setText(QString::fromLatin1(t));
            EXPECT_TRUE(campo.StaticCausalePagTitolo->text().isEmpty());
            campo.TimerCausalePagTimer();
            EXPECT_TRUE(campo.StaticCausalePagTitolo->text().isEmpty()) << t;
            EXPECT_TRUE(campo.StaticCausalePagDescrizione->text().isEmpty());
        }
    }

    QString richiesta;
    // The search function is shared, and the replacement refers to variables of this test, so the
    // previous one has to be put back before they go out of scope.
    const FunzioneRicercaAzinel prima = RicercaAzinelSostituibile();
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta = QStringLiteral("3");
        return true;
    };
    TCampoCausalePag campo(&w, &cella, TSoggettoPagamento::Fornitore);
    campo.EditCausalePag->setText(QStringLiteral("2"));
    campo.ButtonCausalePag->click();
    RicercaAzinelSostituibile() = prima;
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<NomeTabella>CAUPAGF</NomeTabella>")));
    EXPECT_EQ(campo.EditCausalePag->text(), QStringLiteral("3"));
}
