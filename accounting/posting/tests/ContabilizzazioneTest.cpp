/*
 * Checks the posting engine against a test accounting archive: invoices are prepared into
 * in-memory registrations, compared movement by movement, then written and read back with SQL. The
 * usual path is to build an engine for sales or purchases, prepare an invoice by its id, look at
 * the errors, warnings and summary, and pass the registrations to the two write calls. Failing
 * writes, and two engines working on the same data, show that marks and registrations are
 * committed together or not at all. The last part covers the customer's balance page, the
 * confirmation dialog with its stored defaults, and the amount and squaring rules of the document
 * registration.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <functional>
#include <memory>

#include "accounting/posting/ContFtConfForm.h"
#include "accounting/posting/ContabilizzazioneDoc.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/RZynGrid.h"
#include "parties/pages/ClientiInfo.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "platform/ui/Form.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// One movement as the tests compare it.
struct Mov {
    // The field order is what the brace lists of expected movements rely on. Fields left out at
    // the end of such a list are zero or an empty string, so {"01001000001", "A", 1220} also
    // demands no taxable amount, no tax, no VAT code and no description.
    QString conto, lato;
    double importo, imponibile, imposta;
    QString iva, descrizione;
};

// Copies the compared fields by position, in the order of Mov, and keeps the sequence of the
// registration; swapping two fields of the same type here would still compile.
std::vector<Mov> Movimenti(const TRegistrazione& r)
{
    std::vector<Mov> out;
    for (const TPNotaMov& m : r.Movimenti)
        out.push_back({m.Conto, m.DareAvere, m.ImportoTotale, m.Imponibile, m.Imposta, m.CodiceIva,
                       m.DescrizioneSupplementare});
    return out;
}

// Compares in order, so a registration with the right movements in another sequence does not pass.
void Uguale(const std::vector<Mov>& attesi, const TRegistrazione& r)
{
    const std::vector<Mov> letti = Movimenti(r);
    // Guards the indexing below, which would run past the shorter list. A failed ASSERT leaves
    // this helper alone: the calling test goes on with its next line.
    ASSERT_EQ(attesi.size(), letti.size());
    for (size_t i = 0; i < attesi.size(); ++i) {
        SCOPED_TRACE(i);
        // The comparisons inside the loop are EXPECTs, so one run reports the differences of a
        // whole movement, with its index from the trace.
        EXPECT_EQ(attesi[i].conto, letti[i].conto);
        EXPECT_EQ(attesi[i].lato, letti[i].lato);
        EXPECT_NEAR(attesi[i].importo, letti[i].importo, 1e-9);
        EXPECT_NEAR(attesi[i].imponibile, letti[i].imponibile, 1e-9);
        EXPECT_NEAR(attesi[i].imposta, letti[i].imposta, 1e-9);
        EXPECT_EQ(attesi[i].iva, letti[i].iva);
        EXPECT_EQ(attesi[i].descrizione, letti[i].descrizione);
    }
}

// GoogleTest builds a new fixture for each test, so a test starts from its own archive. Engines
// are locals of the test body and are therefore destroyed before the archive they run on.
class Contabilizzazione : public ::testing::Test {
protected:
    // An engine on the user's context for sales (0) or purchase (1) invoices.
    std::unique_ptr<TContabilizzazioneDoc> motore(quint8 tipo = 0, int utente = 0)
    {
        // User 0 stands for the archive's default user. The engine has no owner object, which
        // leaves the unique_ptr as the one that deletes it.
        auto m = std::make_unique<TContabilizzazioneDoc>(nullptr, a.contesto(utente ? utente : a.utente));
        // The statements are composed here for the invoice kind, so an engine handed out by this
        // helper can prepare at once.
        m->ImpostaTipoDocumento(tipo);
        return m;
    }
    void prepara(TContabilizzazioneDoc& m, int id)
    {
        // The three results are shared by the whole test: a second call, even on another engine,
        // replaces what the first one reported. Whatever is needed later has to be checked or
        // copied before that.
        m.PreparaRegistrazioni(QString::number(id), errori, avvisi, info);
    }
    int registrazioni() { return a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTA")).toInt(); }

    ArchivioContabilita a;
    QStringList errori, avvisi;
    TInfoAnteprima info;
};

} // namespace

TEST_F(Contabilizzazione, ImmediateCollectionPostsTheInvoiceAndPaysItsInstalment)
{
    auto m = motore();
    prepara(*m, ArchivioContabilita::kFatturaIncasso);
    // Preparing again gives the same registrations.
    prepara(*m, ArchivioContabilita::kFatturaIncasso);
    ASSERT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(QLatin1Char('|')).toStdString();
    // Kind 2 is the immediate collection, and it is what later makes the effects call mark the
    // instalment as paid.
    EXPECT_EQ(2, info.TipoEffetti);
    EXPECT_EQ(3, info.CausaleEffetti);
    EXPECT_EQ(QStringLiteral("Rossi Spa"), info.RagioneSociale);
    EXPECT_NEAR(512.40, info.TotaleDaPagare, 1e-9);
    EXPECT_TRUE(info.RigheConConto);

    const TPNota& d = m->RegistrazioneDocumento.PNota;
    EXPECT_EQ(QDate(2025, 1, 14), d.DataRegistrazione);
    EXPECT_EQ(31, d.NProtocollo);
    EXPECT_EQ(QStringLiteral("V"), d.TipoRegistroIva);
    EXPECT_EQ(QStringLiteral("1000"), d.CodiceCliente);
    EXPECT_NEAR(512.40, d.Importo, 1e-9);
    // The customer is debited 512.40 against 400 and 20 on the row accounts. The VAT movement has
    // a total of 0 and carries its money in taxable and tax: 420 at 22% gives 92.40, and 400 + 20
    // + 92.40 = 512.40.
    Uguale({{"01001000001", "D", 512.40},
            {"04001000001", "A", 400},
            {"04001000002", "A", 20},
            {"02002000001", "A", 0, 420, 92.40, "22"}},
           m->RegistrazioneDocumento);
    // The collection credits the customer account that the document debited and debits the
    // collecting account. The due date of the instalment ends up in the supplementary description
    // of the effect's movement.
    Uguale({{"01001000001", "A", 512.40}, {"01002000001", "D", 512.40, 0, 0, "", " al 14/01/2025"}},
           m->RegistrazioneEffetti);
    ASSERT_EQ(1, m->ScadenzeEffetti.size());

    // The document goes first. Each write call is a commit of its own, so the two registrations
    // can succeed or fail separately.
    ASSERT_TRUE(m->ScriviRegistrazioneDocumento(m->RegistrazioneDocumento, QStringLiteral("1")));
    ASSERT_TRUE(m->ScriviRegistrazioneEffetti(m->RegistrazioneEffetti, m->ScadenzeEffetti, info.TipoEffetti == 2));
    // Writing fills in the internal code of the registration passed by reference, which is why the
    // codes can be read from the engine's own members here.
    const int doc = m->RegistrazioneDocumento.PNota.CodiceInterno, eff = m->RegistrazioneEffetti.PNota.CodiceInterno;
    ASSERT_GT(doc, 0);
    ASSERT_GT(eff, doc);
    // The invoice must carry both the posted flag and the code of the registration just written,
    // which proves that the link and the registration belong together.
    EXPECT_EQ(QStringLiteral("1|%1").arg(doc), a.val(QStringLiteral("SELECT REGISTRATO || '|' || IDPNOTA FROM FATTURE WHERE ID = 1")));
    EXPECT_EQ(QStringLiteral("1|%1|1").arg(eff),
              a.val(QStringLiteral("SELECT CONTABILIZZATO || '|' || ID_CONTABILIZZATO || '|' || PAGATO FROM SCADCLI "
                                   "WHERE CODICEINTERNO = 1")));
    EXPECT_EQ(QStringLiteral("31"), a.val(QStringLiteral("SELECT NPROTOCOLLO FROM PNOTA WHERE CODICEINTERNO = %1").arg(doc)));
    EXPECT_EQ(QStringLiteral("4"),
              a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = %1").arg(doc)));
    // The customer's account is settled: debit and credit of 512,40.
    EXPECT_EQ(QStringLiteral("0"), a.val(QStringLiteral("SELECT CAST(SUM(CASE WHEN DAREAVERE = 'D' THEN IMPORTOTOTALE ELSE "
                                                        "-IMPORTOTOTALE END) AS INTEGER) FROM PNOTAMOV WHERE CONTO = "
                                                        "'01001000001'")));
}

TEST_F(Contabilizzazione, BankReceiptsBecomeOneEffectEachAndStayUnpaid)
{
    auto m = motore();
    // An invoice of 1,220 with two bank receipts of 610, due at the end of February and of March.
    prepara(*m, ArchivioContabilita::kFatturaRiba);
    ASSERT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(1, info.TipoEffetti);
    EXPECT_EQ(32, m->RegistrazioneDocumento.PNota.NProtocollo);
    // One credit closes the customer's 1,220, while the debit side is split by due date, 610 +
    // 610, so that every receipt can be followed separately.
    Uguale({{"01001000001", "A", 1220},
            {"01003000001", "D", 610, 0, 0, "", " al 28/02/2025"},
            {"01003000001", "D", 610, 0, 0, "", " al 31/03/2025"}},
           m->RegistrazioneEffetti);
    m->ScriviRegistrazioneDocumento(m->RegistrazioneDocumento, QStringLiteral("2"));
    // The kind is 1 here, so the last argument is false and the instalments are marked as posted
    // without being marked as paid.
    m->ScriviRegistrazioneEffetti(m->RegistrazioneEffetti, m->ScadenzeEffetti, info.TipoEffetti == 2);
    // The sums run over instalments 2 and 3: both flagged as posted gives 2, none flagged as paid
    // gives 0.
    EXPECT_EQ(QStringLiteral("2|0"), a.val(QStringLiteral("SELECT SUM(CONTABILIZZATO) || '|' || SUM(PAGATO) FROM SCADCLI "
                                                         "WHERE CODICEINTERNO IN (2, 3)")));
    // Posted instalments stay out of a later preparation's effects.
    prepara(*m, ArchivioContabilita::kFatturaRiba);
    EXPECT_TRUE(m->RegistrazioneEffetti.Movimenti.empty());
    // The invalid date, together with the empty movement list, is how a caller sees that there is
    // no effects registration to write.
    EXPECT_FALSE(m->RegistrazioneEffetti.PNota.DataRegistrazione.isValid());
}

TEST_F(Contabilizzazione, PurchaseInvoiceNamesItsRegistrationAndDayNumber)
{
    auto m = motore(1);
    prepara(*m, ArchivioContabilita::kFatturaAcquisto);
    ASSERT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('|')).toStdString();
    const TPNota& d = m->RegistrazioneDocumento.PNota;
    // For purchases the ledger date is the registration date of the invoice, not its document
    // date, and the protocol number is the one already stored on the invoice.
    EXPECT_EQ(QDate(2025, 1, 15), d.DataRegistrazione);
    EXPECT_EQ(15, d.NProtocollo);
    EXPECT_EQ(QStringLiteral("2000"), d.CodiceFornitore);
    // The sides are the mirror of a sale: the supplier is credited 244 and the cost account
    // debited 200, with the VAT movement adding 44 of tax on the debit side.
    Uguale({{"02001000001", "A", 244}, {"03001000001", "D", 200}, {"02002000002", "D", 0, 200, 44, "22"}},
           m->RegistrazioneDocumento);
    ASSERT_TRUE(m->ScriviRegistrazioneDocumento(m->RegistrazioneDocumento, QStringLiteral("1")));
    // A purchase invoice also stores the registration number. That number is given during the
    // write, so the mark and the registration have to agree on it; both are expected to say 1.
    EXPECT_EQ(QStringLiteral("1|%1|1").arg(m->RegistrazioneDocumento.PNota.CodiceInterno),
              a.val(QStringLiteral("SELECT REGISTRATO || '|' || IDPNOTA || '|' || NREGISTRAZIONE FROM FATTURECAR")));
    EXPECT_EQ(QStringLiteral("1"), a.val(QStringLiteral("SELECT NREGISTRAZIONE FROM PNOTA")));
}

// The invoice window builds an engine for every posting and keeps their
// statements: each engine runs them on its own transactions, so it reads
// what the ones before it committed.
TEST_F(Contabilizzazione, EnginesOfOneWindowPostOneAfterAnother)
{
    // The keeper of the statements must outlive the engines that use them. It is declared before
    // the first of them, and each engine lives in an inner block that ends before the next one is
    // built.
    QObject finestra;
    auto dallaFinestra = [&](quint8 tipo) {
        auto m = std::make_unique<TContabilizzazioneDoc>(nullptr, a.contesto(a.utente), &finestra);
        m->ImpostaTipoDocumento(tipo);
        return m;
    };
    {
        auto m = dallaFinestra(0);
        prepara(*m, ArchivioContabilita::kFatturaRiba);
        ASSERT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(m->ScriviRegistrazioneDocumento(m->RegistrazioneDocumento, QStringLiteral("2")));
        ASSERT_TRUE(m->ScriviRegistrazioneEffetti(m->RegistrazioneEffetti, m->ScadenzeEffetti, false));
    }
    {
        auto m = dallaFinestra(0);
        // The instalments the engine before posted stay out; the invoice it
        // marked refuses a second mark.
        prepara(*m, ArchivioContabilita::kFatturaRiba);
        EXPECT_TRUE(m->RegistrazioneEffetti.Movimenti.empty());
        // The empty effects come from the instalments' own marks, while this refusal comes from
        // the mark on the invoice, which is applied only to an invoice not yet posted.
        EXPECT_THROW(m->ScriviRegistrazioneDocumento(m->RegistrazioneDocumento, QStringLiteral("2")), ErroreContabilita);
        // The same engine goes on with another invoice after the refusal, so a failed write must
        // leave its transactions and the kept statements usable.
        prepara(*m, ArchivioContabilita::kFatturaIncasso);
        ASSERT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(31, m->RegistrazioneDocumento.PNota.NProtocollo);
        ASSERT_TRUE(m->ScriviRegistrazioneDocumento(m->RegistrazioneDocumento, QStringLiteral("1")));
        ASSERT_TRUE(m->ScriviRegistrazioneEffetti(m->RegistrazioneEffetti, m->ScadenzeEffetti, true));
    }
    {
        // Purchases from the same window: their own texts.
        auto m = dallaFinestra(1);
        prepara(*m, ArchivioContabilita::kFatturaAcquisto);
        ASSERT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(m->ScriviRegistrazioneDocumento(m->RegistrazioneDocumento, QStringLiteral("1")));
    }
    // Two registrations for the bank receipts invoice, two for the immediate collection and one
    // for the purchase. The refused second posting adds none.
    EXPECT_EQ(5, registrazioni());
    // Posted are the two receipts and the collected instalment, 3 in all; paid is just the last of
    // them, because it alone was written with the flag set.
    EXPECT_EQ(QStringLiteral("3|1"), a.val(QStringLiteral("SELECT SUM(CONTABILIZZATO) || '|' || SUM(PAGATO) FROM SCADCLI")));
    EXPECT_EQ(QStringLiteral("1|1"), a.val(QStringLiteral("SELECT REGISTRATO || '|' || NREGISTRAZIONE FROM FATTURECAR")));
}

// One engine preparing again reads what others committed meanwhile: the
// document type and the header, changed by another user since.
TEST_F(Contabilizzazione, APreparationReadsWhatOthersCommittedSinceTheLast)
{
    auto m = motore();
    prepara(*m, ArchivioContabilita::kFatturaIncasso);
    ASSERT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('|')).toStdString();
    a.sql(QStringLiteral("UPDATE TIPIDOC SET CAUSALECONTABILE = '99' WHERE TIPODOCUMENTO = 'FTI'"));
    // This is the engine that has already run its statements once, so stale rows from the first
    // preparation would show up here as a missing error.
    prepara(*m, ArchivioContabilita::kFatturaIncasso);
    EXPECT_TRUE(errori.contains(QStringLiteral("Causale contabilizzazione non riconosciuta")))
        << errori.join(QLatin1Char('|')).toStdString();
    // The causal is put back first, so that the next refusal can only come from the changed
    // document type of the invoice.
    a.sql(QStringLiteral("UPDATE TIPIDOC SET CAUSALECONTABILE = '1' WHERE TIPODOCUMENTO = 'FTI'"));
    a.sql(QStringLiteral("UPDATE FATTURE SET TIPODOCUMENTO = 'XX' WHERE ID = 1"));
    prepara(*m, ArchivioContabilita::kFatturaIncasso);
    EXPECT_TRUE(errori.contains(QStringLiteral("Tipo documento non riconosciuto")))
        << errori.join(QLatin1Char('|')).toStdString();
}

TEST_F(Contabilizzazione, RefusalsStopTheRegistration)
{
    // Every case breaks one precondition of an invoice that otherwise posts. In "rate" the
    // instalment is a single cent short, 512.39 against 512.40. In "impegnato" a registration
    // dated at the end of December already holds number 31 of sales register 1, which is enough to
    // refuse the January invoice with the same number.
    struct Caso {
        const char* nome;
        quint8 tipo;
        const char* modifica;
        // QStringList::contains compares complete entries, so this has to be the full text of a
        // message, not a part of it.
        const char* errore;
    } casi[] = {
        {"tipo", 0, "UPDATE FATTURE SET TIPODOCUMENTO = 'XX' WHERE ID = 1", "Tipo documento non riconosciuto"},
        {"rate", 0, "UPDATE SCADCLI SET IMPORTORATA = 512.39 WHERE CODICEINTERNO = 1", "Totale rate"},
        {"conto", 0, "UPDATE FATTURE SET CODICECLIENTE = '1001' WHERE ID = 1", "Soggetto senza conto"},
        {"protocollo", 1, "UPDATE FATTURECAR SET NPROTOCOLLO = NULL", "N° protocollo non settato"},
        {"impegnato", 0,
         "INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, TIPOREGISTROIVA, NREGISTROIVA, NPROTOCOLLO) "
         "VALUES (GEN_ID(PNOTACODICEINTERNO, 1), '2025-12-31', 1, 'V', 1, 31)",
         "N° protocollo 31 già impegnato"},
        {"causale", 0, "UPDATE TIPIDOC SET CAUSALECONTABILE = '99' WHERE TIPODOCUMENTO = 'FTI'",
         "Causale contabilizzazione non riconosciuta"},
        // The document's causal found, the collection's after it not.
        {"causale incasso", 0, "UPDATE PAGAMENT SET CAUSALEINCASSO = 98 WHERE CODICE = 1",
         "Causale incasso non riconosciuta"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new archive for each case keeps the changes from adding up; the fixture's own archive
        // plays no part here.
        ArchivioContabilita b;
        b.sql(QString::fromUtf8(c.modifica));
        TContabilizzazioneDoc m(nullptr, b.contesto(b.utente));
        m.ImpostaTipoDocumento(c.tipo);
        m.PreparaRegistrazioni(QStringLiteral("1"), errori, avvisi, info);
        EXPECT_TRUE(errori.contains(QString::fromUtf8(c.errore))) << errori.join(QLatin1Char('|')).toStdString();
        // A refusal leaves both registrations without movements, even when the fault lies in just
        // one of them: with "causale incasso" the document's causal is found and its registration
        // is still not offered.
        EXPECT_TRUE(m.RegistrazioneDocumento.Movimenti.empty());
        EXPECT_TRUE(m.RegistrazioneEffetti.Movimenti.empty());
    }
}

TEST_F(Contabilizzazione, EffectsCausalFromTheExceptionsOfTheTypeAndBank)
{
    // The exception values are document type, payment type, our bank and effects causal. A bank
    // matches its own number, and NULL matches an instalment without a bank. In "due causali" the
    // CASE has no ELSE, so instalment 2 gets bank 1 and causal 4 while instalment 3 gets NULL and
    // causal 3; two causals cannot share one registration, so the posting is refused.
    struct Caso {
        const char* nome;
        const char* eccezione;
        // Inserted into the UPDATE as an SQL expression, not as a quoted value, which is what lets
        // NULL and the CASE work.
        const char* banca;   // our bank of the two bank receipts
        const char* errore;  // empty: the effects take causal 4
    } casi[] = {
        {"banca", "('FTV', 2, 1, '4')", "1", ""},
        {"senza banca", "('FTV', 2, NULL, '4')", "NULL", ""},
        {"altra banca", "('FTV', 2, 7, '4')", "1",
         "possibilità di agganciare eccezioni causale giro effetti se si specifica il codice ns. banca"},
        {"due causali", "('FTV', 2, 1, '4');('FTV', 2, NULL, '3')", "CASE WHEN CODICEINTERNO = 2 THEN 1 END",
         "Le eccezioni relative alle scadenze richiamano più di una causale per gli effetti"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioContabilita b;
        // With a causal on the document type the exceptions would not decide, so it is removed
        // before each case.
        b.sql(QStringLiteral("UPDATE TIPIDOC SET CAUSALEGIROCASSAEFFETTI = NULL WHERE TIPODOCUMENTO = 'FTV'"));
        b.sql(QStringLiteral("UPDATE SCADCLI SET CODICENSBANCA = %1").arg(QLatin1String(c.banca)));
        // Each tuple becomes an INSERT of its own; the semicolon is just the separator used in the
        // case table.
        for (const QString& e : QString::fromLatin1(c.eccezione).split(QLatin1Char(';')))
            b.sql(QStringLiteral("INSERT INTO ECCCAUEFFETTI (TIPODOCUMENTO, TIPOPAGAMENTO, CODICENSBANCA, "
                                 "CAUSALEGIROEFFETTI) VALUES ") + e);
        TContabilizzazioneDoc m(nullptr, b.contesto(b.utente));
        m.ImpostaTipoDocumento(0);
        m.PreparaRegistrazioni(QString::number(ArchivioContabilita::kFatturaRiba), errori, avvisi, info);
        if (*c.errore) {
            // Compares the whole list: this must be the one error, with nothing left over from the
            // case before.
            EXPECT_EQ(QStringList{QString::fromUtf8(c.errore)}, errori);
            EXPECT_TRUE(m.RegistrazioneEffetti.Movimenti.empty());
            continue;
        }
        ASSERT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('|')).toStdString();
        // The kind stays 0 even though a causal was found, because it tells what the document type
        // gives, and here the causal comes from an exception. Callers must look at the causal to
        // know whether there are effects.
        EXPECT_EQ(0, info.TipoEffetti);
        EXPECT_EQ(4, info.CausaleEffetti);
        EXPECT_EQ(QStringLiteral("4"), m.RegistrazioneEffetti.PNota.Causale);
        // One movement for the customer and one for each of the two receipts.
        EXPECT_EQ(3u, m.RegistrazioneEffetti.Movimenti.size());
    }
}

TEST_F(Contabilizzazione, AGroupWithACreditNoteGivesOneEffectOnItsCarrier)
{
    // Instalments 2 (800,00) and 3 (a credit note of 190,00) merged into
    // the grouped instalment 10, carried by 2.
    a.sql(QStringLiteral("UPDATE SCADCLI SET IMPORTORATA = 800, RAGGRUPPATO = 1, CODICEINTRAGGRUPP = 10 WHERE CODICEINTERNO = 2"));
    a.sql(QStringLiteral("UPDATE SCADCLI SET IMPORTORATA = 190, TIPODOC = 1, RAGGRUPPATO = 1, CODICEINTRAGGRUPP = 10 "
                         "WHERE CODICEINTERNO = 3"));
    // The grouped instalment holds the net amount, 800 - 190 = 610. Its own group field is -2, the
    // negated code of the instalment that carries it, whereas the members hold the positive code
    // 10.
    a.sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA, "
                         "CODICEPERSONA, DATASCADENZA, IMPORTORATA, TIPOPAGAMENTO, CODICENSBANCA, TIPODOC, RAGGRUPPATO, "
                         "CODICEINTRAGGRUPP) VALUES (10, '2025-02-28', 'G1', 'FT1', 1, '1000', '2025-02-28', 610, 2, 1, 0, 0, -2)"));
    auto m = motore();
    // The changed instalments no longer add up to the invoice's 1,220. With the check on, the
    // preparation would be refused before any effect is built.
    m->ControlloTotaleRate = false;
    prepara(*m, ArchivioContabilita::kFatturaRiba);
    ASSERT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('|')).toStdString();
    // More instalments than effects: the list names what has to be marked, while the group yields
    // a single dated movement.
    EXPECT_EQ(2, m->ScadenzeEffetti.size());
    Uguale({{"01001000001", "A", 610},
            {"01003000001", "D", 610, 0, 0, "", " al 28/02/2025"},
            {"01003000001", "D", 610}},
           m->RegistrazioneEffetti);
    EXPECT_EQ(QStringList{QStringLiteral("Rilevata differenza tra totale da pagare e totale effetti")}, avvisi);
}

TEST_F(Contabilizzazione, UncheckedInstalmentTotalIsEvenedOutInTheEffects)
{
    a.sql(QStringLiteral("UPDATE SCADCLI SET IMPORTORATA = 512.39 WHERE CODICEINTERNO = 1"));
    auto m = motore();
    // The same one-cent change is refused under "Totale rate" while this switch is on. Off, the
    // difference becomes a warning that the user may accept.
    m->ControlloTotaleRate = false;
    prepara(*m, ArchivioContabilita::kFatturaIncasso);
    ASSERT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QStringList{QStringLiteral("Rilevata differenza tra totale da pagare e totale effetti")}, avvisi);
    Uguale({{"01001000001", "A", 512.39},
            {"01002000001", "D", 512.39, 0, 0, "", " al 14/01/2025"},
            {"01002000001", "D", 0.01}},
           m->RegistrazioneEffetti);
}

TEST_F(Contabilizzazione, AFailingMarkOrWriteLeavesNothing)
{
    // The registration fails after the invoice was marked: the mark goes too.
    {
        auto m = motore();
        prepara(*m, ArchivioContabilita::kFatturaIncasso);
        ASSERT_TRUE(errori.isEmpty());
        // A copy is spoiled, so the engine keeps the registration it prepared. Movement 1 is the
        // first row account, and the VAT code given to it does not exist.
        TRegistrazione r = m->RegistrazioneDocumento;
        r.Movimenti[1].CodiceIva = QStringLiteral("nessuno");
        EXPECT_ANY_THROW(m->ScriviRegistrazioneDocumento(r, QStringLiteral("1")));
        EXPECT_EQ(0, registrazioni());
        // COALESCE is needed because joining a NULL link would turn the whole text into NULL. The
        // expected "0|" means not posted and no link.
        EXPECT_EQ(QStringLiteral("0|"), a.val(QStringLiteral("SELECT REGISTRATO || '|' || COALESCE(IDPNOTA, '') FROM FATTURE "
                                                            "WHERE ID = 1")));
    }
    // An instalment mark fails: no effects registration, no mark.
    a.sql(QStringLiteral("CREATE EXCEPTION E_RATA 'rata bloccata'"));
    // Fires just when an instalment becomes paid, so the failure strikes at the paid mark and
    // nowhere earlier.
    a.sql(QStringLiteral("CREATE TRIGGER T_RATA FOR SCADCLI BEFORE UPDATE AS BEGIN "
                         "IF (NEW.PAGATO = 1) THEN EXCEPTION E_RATA; END"));
    auto m = motore();
    prepara(*m, ArchivioContabilita::kFatturaIncasso);
    ASSERT_TRUE(errori.isEmpty());
    try {
        // The last argument must be true here: without the paid mark the trigger stays quiet and
        // the write would go through.
        m->ScriviRegistrazioneEffetti(m->RegistrazioneEffetti, m->ScadenzeEffetti, true);
        ADD_FAILURE() << "no failure";
    } catch (const ErroreContabilita& e) {
        // Only the heading is compared; what follows the carriage return is the detail of the
        // failure.
        EXPECT_TRUE(e.testo().startsWith(
            QStringLiteral("Errore durante l'aggiornamento della scadenza da contabilizzare\r")))
            << e.testo().toStdString();
    }
    EXPECT_EQ(0, registrazioni());
    // The posted flag must be back at 0 as well, although the trigger objects to the paid flag
    // alone.
    EXPECT_EQ(QStringLiteral("0"), a.val(QStringLiteral("SELECT CONTABILIZZATO FROM SCADCLI WHERE CODICEINTERNO = 1")));
}

TEST_F(Contabilizzazione, TwoUsersPostingOneInvoicePostItOnce)
{
    auto primo = motore(0, a.utente);
    auto secondo = motore(0, a.secondoUtente);
    TRegistrazione r1, r2;
    prepara(*primo, ArchivioContabilita::kFatturaIncasso);
    ASSERT_TRUE(errori.isEmpty());
    // Both registrations are copied out before anything is written, so both users start from an
    // invoice that still looks unposted.
    r1 = primo->RegistrazioneDocumento;
    prepara(*secondo, ArchivioContabilita::kFatturaIncasso);
    ASSERT_TRUE(errori.isEmpty());
    r2 = secondo->RegistrazioneDocumento;
    // The second posts while the first holds its mark, not yet committed.
    QString rifiuto;
    primo->Scrittore().PrimaDellaConferma = [&](const TRegistrazione&, plat::Transaction&) {
        try {
            // This runs inside the first engine's write, on the same thread. The second must be
            // refused at once: if it waited for the first one's lock, the commit that frees it
            // could never be reached.
            secondo->ScriviRegistrazioneDocumento(r2, QStringLiteral("1"));
        } catch (const ErroreContabilita& e) {
            rifiuto = e.testo();
        }
    };
    ASSERT_TRUE(primo->ScriviRegistrazioneDocumento(r1, QStringLiteral("1")));
    EXPECT_EQ(rifiuto, QStringLiteral("Errore durante l'aggiornamento del documento da contabilizzare\r"
                                      "Il documento risulta già contabilizzato o non esiste più"));
    // And once the first committed, a later attempt is refused as well.
    TRegistrazione r3 = r2;
    // Starts from a registration with no code, as one that was never written, whatever the refused
    // attempt left in r2.
    r3.PNota.CodiceInterno = 0;
    try {
        secondo->ScriviRegistrazioneDocumento(r3, QStringLiteral("1"));
        ADD_FAILURE() << "posted twice";
    } catch (const ErroreContabilita& e) {
        EXPECT_TRUE(e.testo().startsWith(QStringLiteral("Errore durante l'aggiornamento del documento da contabilizzare\r")));
    }
    EXPECT_EQ(1, registrazioni());
    // The link must still be the first user's code; neither refused attempt may have overwritten
    // it.
    EXPECT_EQ(QString::number(r1.PNota.CodiceInterno), a.val(QStringLiteral("SELECT IDPNOTA FROM FATTURE WHERE ID = 1")));
}

TEST_F(Contabilizzazione, TwoPurchaseInvoicesOfOneDayPostedAtOnceTakeTheDayNumbersOneAndTwo)
{
    // A second invoice registered the same day as the first.
    a.sql(QStringLiteral(
        "INSERT INTO FATTURECAR (ID, LINEA, TIPODOCUMENTO, DATADOCUMENTO, NDOCUMENTO, CODICEFORNITORE, PAGAMENTO, "
        "TOTALEMERCE, SPESETRASPORTO, TOTALEIMPONIBILE, IMPONIBILE1, CODIVA1, IMPOSTA1, TOTALEIVA, TOTALEDOCUMENTO, "
        "TOTNETTODAPAGARE, REGISTRATO, DATAREGISTRAZIONE, NPROTOCOLLO) VALUES (2, 'FCAR1', 'FTA', '2025-01-11', 'A/16', "
        "'2000', '1', 100, 0, 100, 100, 22, 22, 22, 122, 122, '0', '2025-01-15', 16)"));
    a.sql(QStringLiteral("INSERT INTO RIGHEFATTURECAR (CODICEFATTURA, NRIGA, CONTO, IMPORTO) VALUES (2, 1, '03001000001', 100)"));
    a.sql(QStringLiteral("INSERT INTO SCADFOR (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA, "
                         "IDDOCUMENTO, CODICEPERSONA, TOTALERATE, DATASCADENZA, IMPORTORATA, IMPORTODOCUMENTO, "
                         "CODICEPAGAMENTO, TIPOPAGAMENTO, CODICENSBANCA, PAGATO, CONTABILIZZATO) VALUES (2, '2025-01-11', "
                         "'A/16', 'FCAR1', 1, 2, '2000', 1, '2025-01-11', 122, 122, 1, 1, 0, 0, 0)"));
    auto primo = motore(1, a.utente);
    auto secondo = motore(1, a.secondoUtente);
    prepara(*primo, 1);
    ASSERT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('|')).toStdString();
    TRegistrazione r1 = primo->RegistrazioneDocumento;
    prepara(*secondo, 2);
    ASSERT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('|')).toStdString();
    // Both are prepared before either is written, so the number cannot be settled at preparation:
    // each write has to draw its own.
    TRegistrazione r2 = secondo->RegistrazioneDocumento;
    // The second posts while the first's registration is written and not
    // yet committed.
    QString errore;
    primo->Scrittore().PrimaDellaConferma = [&](const TRegistrazione&, plat::Transaction&) {
        try {
            // Here the nested write must succeed, because the invoices differ. It commits before
            // the first one does, yet has to take number 2, so the first one's uncommitted number
            // must already count.
            secondo->ScriviRegistrazioneDocumento(r2, QStringLiteral("2"));
        } catch (const ErroreContabilita& e) {
            errore = e.testo();
        }
    };
    ASSERT_TRUE(primo->ScriviRegistrazioneDocumento(r1, QStringLiteral("1")));
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    // Each invoice names its own registration and that registration's number.
    EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT F.ID || ':' || F.NREGISTRAZIONE || ':' || "
                                   "P.NREGISTRAZIONE AS R FROM FATTURECAR F JOIN PNOTA P ON P.CODICEINTERNO = F.IDPNOTA "
                                   "ORDER BY F.ID)")),
              QStringLiteral("1:1:1 2:2:2"));
}

TEST_F(Contabilizzazione, TwoUsersPostingTheSameEffectsPostThemOnce)
{
    auto primo = motore(0, a.utente);
    auto secondo = motore(0, a.secondoUtente);
    // Mode 2 posts the effects alone, so the invoice itself stays unposted and its mark cannot be
    // what stops the second user.
    primo->ImpostaTipoContabilizzazione(2);
    secondo->ImpostaTipoContabilizzazione(2);
    prepara(*primo, ArchivioContabilita::kFatturaRiba);
    ASSERT_TRUE(errori.isEmpty());
    TRegistrazione r1 = primo->RegistrazioneEffetti;
    const ArrayOfScadenze s1 = primo->ScadenzeEffetti;
    prepara(*secondo, ArchivioContabilita::kFatturaRiba);
    ASSERT_TRUE(errori.isEmpty());
    TRegistrazione r2 = secondo->RegistrazioneEffetti;
    const ArrayOfScadenze s2 = secondo->ScadenzeEffetti;
    ASSERT_EQ(2, s2.size());
    ASSERT_TRUE(primo->ScriviRegistrazioneEffetti(r1, s1, false));
    try {
        // The second user's list was read before the first one committed. The refusal must
        // therefore come from the mark on the instalments, not from the preparation.
        secondo->ScriviRegistrazioneEffetti(r2, s2, false);
        ADD_FAILURE() << "effects posted twice";
    } catch (const ErroreContabilita& e) {
        EXPECT_TRUE(e.testo().contains(QStringLiteral("già contabilizzata"))) << e.testo().toStdString();
    }
    EXPECT_EQ(1, registrazioni());
    // The count of 2 shows that both instalments still name the first registration, none having
    // been taken over by the refused write.
    EXPECT_EQ(QString::number(r1.PNota.CodiceInterno) + QStringLiteral("|2"),
              a.val(QStringLiteral("SELECT MIN(ID_CONTABILIZZATO) || '|' || COUNT(*) FROM SCADCLI WHERE CODICEINTERNO IN (2, 3) "
                                   "AND ID_CONTABILIZZATO = ") + QString::number(r1.PNota.CodiceInterno)));
}

TEST_F(Contabilizzazione, TheCustomersAccountingBalanceShowsThePostedInvoice)
{
    auto m = motore();
    // Without the effects nothing credits the customer, so the whole 1,220 of the invoice stays
    // open for the balance read below.
    m->ImpostaTipoContabilizzazione(TContabilizzazioneDoc::tcSoloDocumenti);
    prepara(*m, ArchivioContabilita::kFatturaRiba);
    ASSERT_TRUE(errori.isEmpty());
    EXPECT_FALSE(m->RegistrazioneEffetti.PNota.DataRegistrazione.isValid());
    m->ScriviRegistrazioneDocumento(m->RegistrazioneDocumento, QString::number(ArchivioContabilita::kFatturaRiba));
    RegistraModuloContabile();
    TTabXForm** slot = a.contesto(a.utente);
    plat::Query lista;
    lista.setDatabase(&(*slot)->IBDatabase1);
    lista.setTransaction(&(*slot)->IBTransaction1);
    lista.setSql(QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = '1000'"));
    (*slot)->IBTransaction1.startIfNeeded();
    lista.open();
    {
        TFrameClientiInfoEdit1 f;
        f.TabX = slot;
        f.SourceClienti.setDataSet(&lista);
        f.Inizializza();
        // Message boxes are captured instead of shown, so none can block the click; the list is
        // checked to be empty afterwards.
        plat::ScriptedMessages msg;
        f.show();
        f.ButtonSaldoContabile->click();
        testing_support::ProcessaEventi();
        testing_support::saveScreenshot(&f, QStringLiteral("SaldoContabileDopoContabilizzazione"));
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
        // A debit balance, on the side the balance is told by default.
        EXPECT_EQ(QStringLiteral("1.220,00 in A"), f.LabelSaldoContabile->text());
        // The page's source is detached while both objects still exist; the query lives on after
        // the page and is closed outside its block.
        f.SourceClienti.setDataSet(nullptr);
    }
    lista.close();
}

// ---------------------------------------------------------------- the dialog

TEST_F(Contabilizzazione, ConfirmationDialogReadsTheUsersDefaults)
{
    // Purchases and sales keep separate defaults, told apart by the prefix ContFtCar or ContFt,
    // and the dialog's last argument picks the set. Setting them differently shows that neither
    // leaks into the other.
    a.impostazione(QStringLiteral("ContFtCarEscludiControlloTotaleRate"), QStringLiteral("1"), a.utente);
    a.impostazione(QStringLiteral("ContFtCarTipoContabilizzazione"), QStringLiteral("2"), a.utente);
    a.impostazione(QStringLiteral("ContFtTipoContabilizzazione"), QStringLiteral("x"), a.utente);
    TTabXForm** ctx = a.contesto(a.utente);
    {
        TContFtConfForm f(nullptr, ctx, true);
        EXPECT_EQ(QStringLiteral("Conferma utente - Utente: mario - Ditta: ") + (*ctx)->Ditta, f.caption());
        EXPECT_EQ(QStringLiteral("Effettuare la contabilizzazione?"), f.Label1->text());
        EXPECT_EQ((QStringList{QStringLiteral("Documenti ed Effetti"), QStringLiteral("Solo Documenti"),
                               QStringLiteral("Solo Effetti")}),
                  f.RadioTipoContabilizzazione->items());
        EXPECT_EQ(2, f.TipoContabilizzazione());
        EXPECT_TRUE(f.EscludiControlloTotaleRate());
        f.show();
        testing_support::ProcessaEventi();
        testing_support::saveScreenshot(&f, QStringLiteral("TContFtConfForm"));
    }
    TContFtConfForm f(nullptr, ctx, false);
    EXPECT_EQ(0, f.TipoContabilizzazione());  // not a number
    // The switch was stored for purchases alone, so the sales dialog must not show it.
    EXPECT_FALSE(f.EscludiControlloTotaleRate());
    // showModal does not return until the dialog is answered, so the answer is prepared
    // beforehand. Button 1 is the second choice, "Solo Documenti", which is why the mode read
    // afterwards is 1.
    plat::ModalDriver d([](plat::Form& form) {
        auto& c = static_cast<TContFtConfForm&>(form);
        c.findChildren<QRadioButton*>().at(1)->click();
        c.ButtonSi->click();
    });
    EXPECT_EQ(plat::mrYes, f.showModal());
    EXPECT_EQ(1, f.TipoContabilizzazione());
    plat::ModalDriver no([](plat::Form& form) { static_cast<TContFtConfForm&>(form).ButtonNo->click(); });
    EXPECT_EQ(plat::mrNo, f.showModal());
}

// Rules of the document registration, each on the sales invoice 2 (1.000,00
// + 220,00 on 04001000001) changed as the case says.
TEST_F(Contabilizzazione, AmountToPayReverseChargeRowAccountsAndSquaring)
{
    // Each case has its SQL changes and its own check, which receives the engine, the summary and
    // the errors; a case that is about amounts does not look at the errors.
    const struct Caso {
        const char* nome;
        QStringList prima;
        std::function<void(const TContabilizzazioneDoc&, const TInfoAnteprima&, const QStringList&)> verifica;
    } casi[] = {
        {"a header discount takes the amount to pay from 1.220,00 to 1.210,00",
         {"UPDATE FATTURE SET SCONTOMAGGIORAZIONE = -10 WHERE ID = 2"},
         [](const TContabilizzazioneDoc&, const TInfoAnteprima& i, const QStringList&) {
             // The header field is signed: -10 lowers 1,220 to 1,210.
             EXPECT_NEAR(i.TotaleDaPagare, 1210, 1e-9);
         }},
        {"a slot linked to a reverse-charge code posts its tax to the cent: 22 % of 10,33 is 2,27",
         {"INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, CODICECOLLEGATOREVERSE) VALUES (74, 0, 'Rev.', 22)",
          "UPDATE FATTURE SET IMPONIBILE2 = 10.33, CODIVA2 = 74, IMPOSTA2 = 0 WHERE ID = 2"},
         [](const TContabilizzazioneDoc& m, const TInfoAnteprima&, const QStringList&) {
             // Without this flag the loop would pass when no movement has the taxable amount of
             // 10.33.
             bool trovata = false;
             for (const TPNotaMov& r : m.RegistrazioneDocumento.Movimenti)
                 if (std::fabs(r.Imponibile - 10.33) < 1e-9) {
                     trovata = true;
                     EXPECT_EQ(r.CodiceIva, QStringLiteral("22"));
                     // Exact comparison on purpose: 10.33 x 0.22 = 2.2726 must already be rounded
                     // to 2.27 in the movement. The code is the linked 22, not the 74 written on
                     // the invoice.
                     EXPECT_EQ(r.Imposta, 2.27);
                 }
             EXPECT_TRUE(trovata);
         }},
        {"goods only partly on the rows' accounts: the rest on the counterpart, the entry squares",
         {"UPDATE RIGHE SET IMPORTO = 600 WHERE CODICEFATTURA = 2",
          "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CONTO, IMPORTO) VALUES (2, 2, NULL, 400)",
          "UPDATE CAUSALI SET MOVIMENTACPARTITA = 1 WHERE CODICE = 1",
          "UPDATE CLIENTI SET CONTROPARTITAABITUALE = '04001000002' WHERE CODICE = '1000'"},
         [](const TContabilizzazioneDoc& m, const TInfoAnteprima&, const QStringList& e) {
             EXPECT_TRUE(e.isEmpty()) << e.join('|').toStdString();
             double avere = 0, dare = 0;
             int resto = 0;
             // Total and tax are added because the VAT movement has its money in the tax field.
             // The credit side is 600 + 400 + 220 = 1,220, equal to the customer's debit.
             for (const TPNotaMov& r : m.RegistrazioneDocumento.Movimenti) {
                 (r.DareAvere == QLatin1String("D") ? dare : avere) += r.ImportoTotale + r.Imposta;
                 if (r.Conto == QLatin1String("04001000002") && r.DareAvere == QLatin1String("A") &&
                     std::fabs(r.ImportoTotale - 400) < 1e-9)
                     ++resto;
             }
             // The 400 of the row without an account must reach the customer's usual counterpart
             // once, as a single movement.
             EXPECT_EQ(resto, 1);
             EXPECT_NEAR(dare, avere, 1e-9);
         }},
        {"an entry off by one cent is refused",
         {"UPDATE RIGHE SET IMPORTO = 1000.01 WHERE CODICEFATTURA = 2"},
         [](const TContabilizzazioneDoc&, const TInfoAnteprima&, const QStringList& e) {
             // 1,000.01 + 220 = 1,220.01 against the customer's 1,220: one cent is enough, and
             // with the engine's default settings it is an error, not a warning.
             EXPECT_TRUE(e.contains(QStringLiteral("La registrazione composta presenta una squadratura")))
                 << e.join('|').toStdString();
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioContabilita archivio;
        // The order of the statements matters: in the case with two rows, the UPDATE to 600 has to
        // run before the INSERT, or it would change the new row of 400 as well.
        for (const QString& s : c.prima) archivio.sql(s);
        auto m = std::make_unique<TContabilizzazioneDoc>(nullptr, archivio.contesto(archivio.utente));
        m->ImpostaTipoDocumento(0);
        QStringList e, w;
        TInfoAnteprima i;
        m->PreparaRegistrazioni(QString::number(ArchivioContabilita::kFatturaRiba), e, w, i);
        c.verifica(*m, i, e);
    }
}
