/*
 * Checks how withholding tax and ENASARCO contributions on supplier invoices are calculated, dated
 * and stored. The first tests feed tables of cases to free functions that fill in a TFattRa in
 * memory, with ScriptedMessages supplying the answers and recording the texts shown. The fixture
 * tests then go through TRitenuteAcconto on a database, where the ceiling comes from the
 * supplier's causal and the amount already used up from the other FATTRA rows. Calculating and
 * writing are separate steps, so the record is completed first and ScriviFattRa stores it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "accounting/contab/RitenuteAcconto.h"
#include "accounting/contab/TipiContab.h"
#include "accounting/contab/tests/ArchivioContab.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

using namespace warf;
using prova_contab::ArchivioContab;

namespace {

// The tests compare whole lists of messages, so these texts must match the displayed ones
// character for character. The first two are yes/no questions; the two about the ceiling are
// notices that take no answer.
const QString kDomandaRitenuta = QStringLiteral(
    "Attenzione: l'importo della ritenuta calcolato è diverso dal valore memorizzato. Ricalcolo l'importo memorizzato?");
const QString kDomandaEnasarco = QStringLiteral(
    "Attenzione: l'importo ENASARCO calcolato è diverso dal valore memorizzato. Ricalcolo l'importo memorizzato?");
const QString kMassimaleSuperato = QStringLiteral(
    "Attenzione: massimale ENASARCO superato. Verrà impostato un importo ENASARCO pari alla parte restante");
const QString kMassimaleIgnoto = QStringLiteral(
    "Attenzione: impossibile determinare massimale ENASARCO. Verrà impostato importo ENASARCO a zero");

// Takes day, month, year, the reverse of QDate's own order, so that the tables read like Italian
// dates.
QDate g(int giorno, int mese, int anno) { return QDate(anno, mese, giorno); }

// Sets just the inputs of the withholding. Stored withholding, dates and ENASARCO fields keep the
// defaults of TFattRa, and a test that needs them sets them afterwards.
TFattRa fattura(double compensi, double altre, double percBase, double percRitenuta, double iva, double rimborsi)
{
    TFattRa f;
    f.Compensi = compensi;
    f.AltreSommeNonSogg = altre;
    f.PercDaAssARitenuta = percBase;
    f.PercRitenuta = percRitenuta;
    f.Iva = iva;
    f.Rimborsi = rimborsi;
    return f;
}

} // namespace

// ---------------------------------------------------------------- amounts

TEST(CalcoloRitenuta, AmountsFollowFeesShareAndRateWithHalvesToEven)
{
    // The base is (fees - other sums) x share, and the tax is base x rate. With 1000, 200, 50% and
    // 20% that gives 400 and 80. Net is fees minus tax, the total is fees + VAT + reimbursements,
    // and the amount to pay is that total minus tax: 800 + 176 + 2 = 978, less 160 is 818.
    const struct {
        const char* caso;
        double compensi, altre, percBase, percRitenuta, iva, rimborsi;
        double imponibile, ritenuta, netto, daPagare, totale;
    } casi[] = {
        {"professional fee", 800, 0, 100, 20, 176, 2, 800, 160, 640, 818, 978},
        {"no reimbursements", 1000, 0, 100, 20, 220, 0, 1000, 200, 800, 1020, 1220},
        {"other sums and half the fees", 1000, 200, 50, 20, 0, 0, 400, 80, 920, 920, 1000},
        {"no share subject", 1000, 0, 0, 20, 220, 0, 0, 0, 1000, 1220, 1220},
        // 100,625 and 0,225 are halves: the even neighbour wins.
        {"half on the base", 201.25, 0, 50, 20, 0, 0, 100.62, 20.12, 181.13, 181.13, 201.25},
        {"half on the withholding", 0.45, 0, 100, 50, 0, 0, 0.45, 0.22, 0.23, 0.23, 0.45},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        TFattRa f = fattura(c.compensi, c.altre, c.percBase, c.percRitenuta, c.iva, c.rimborsi);
        plat::ScriptedMessages msg;
        // Asking is switched on, yet no message may appear: with no withholding stored there is
        // nothing to disagree with.
        CompletaImportiRitenuta(f, true);
        EXPECT_TRUE(msg.texts().isEmpty());
        EXPECT_DOUBLE_EQ(f.ImponibileIrpef, c.imponibile);
        EXPECT_DOUBLE_EQ(f.ImportoRitenuta, c.ritenuta);
        // Net, amount to pay and total come from sums and differences that can leave binary
        // residue, such as 201.25 - 20.12, hence the tolerance far below a cent.
        EXPECT_NEAR(f.CompensoNetto, c.netto, 1e-9);
        EXPECT_NEAR(f.ImportoDaPagare, c.daPagare, 1e-9);
        EXPECT_NEAR(f.TotaleFattura, c.totale, 1e-9);
    }
}

TEST(CalcoloRitenuta, AStoredWithholdingThatDiffersIsReplacedOrAskedAbout)
{
    // The calculated tax is 160 when the whole fee is subject and 0 when no share is. A question
    // is due only if asking is on, an amount is stored and it really differs; answering no keeps
    // the stored amount, even 50 against a calculated 0.
    const struct {
        const char* caso;
        double percBase, memorizzata;
        bool chiedi;
        int risposta;  // 0: no question expected
        double ritenuta;
    } casi[] = {
        {"replaced without asking", 100, 150, false, 0, 160},
        {"asked, yes", 100, 150, true, plat::mrYes, 160},
        {"asked, no", 100, 150, true, plat::mrNo, 150},
        {"nothing stored", 100, 0, true, 0, 160},
        // The stored amount differs only in the last bit.
        {"equal but for rounding noise", 100, std::nextafter(160.0, 200.0), true, 0, std::nextafter(160.0, 200.0)},
        {"no share subject: stored one replaced", 0, 50, false, 0, 0},
        {"no share subject: asked", 0, 50, true, plat::mrNo, 50},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        TFattRa f = fattura(800, 0, c.percBase, 20, 176, 2);
        f.ImportoRitenuta = c.memorizzata;
        plat::ScriptedMessages msg;
        // The answer must be queued before the calculation, because the question is put during
        // that call.
        if (c.risposta) msg.answer(c.risposta);
        CompletaImportiRitenuta(f, c.chiedi);
        // For the case with rounding noise this is the deciding check: a difference in the last
        // bit must not bring up the question.
        EXPECT_EQ(msg.texts(), c.risposta ? QStringList{kDomandaRitenuta} : QStringList());
        if (c.risposta) EXPECT_EQ(msg.shown().front().buttons, plat::mbYesNo);
        EXPECT_DOUBLE_EQ(f.ImportoRitenuta, c.ritenuta);
        // Net and amount to pay follow the withholding kept.
        EXPECT_NEAR(f.CompensoNetto, 800 - c.ritenuta, 1e-9);
        // 978 is the invoice total, 800 + 176 + 2. A kept 150 therefore leaves 828 to pay, a
        // replaced one 818.
        EXPECT_NEAR(f.ImportoDaPagare, 978 - c.ritenuta, 1e-9);
    }
}

// ---------------------------------------------------------------- due dates

TEST(CalcoloRitenuta, DueDatesOfTheWithheldTaxAndOfEnasarco)
{
    // The tax falls due on the 16th of the month after payment. Paying on the 16th itself still
    // moves to the next month, December rolls over into the new year, and a null date gives a null
    // date.
    const std::pair<QDate, QDate> versamento[] = {
        {g(30, 12, 2025), g(16, 1, 2026)}, {g(31, 1, 2025), g(16, 2, 2025)},
        {g(15, 12, 2025), g(16, 1, 2026)}, {g(16, 5, 2025), g(16, 6, 2025)},
        {QDate(), QDate()},
    };
    for (const auto& [pagamento, scadenza] : versamento)
        EXPECT_EQ(TRitenuteAcconto::DataScadenzaVersamento(pagamento), scadenza) << pagamento.toString().toStdString();

    // Each quarter falls due on the 20th of the second month after it ends: 20 May, 20 August, 20
    // November, and 20 February of the following year. First and last days of quarters are
    // included to pin the boundaries.
    const std::pair<QDate, QDate> enasarco[] = {
        {g(1, 1, 2025), g(20, 5, 2025)},   {g(31, 3, 2025), g(20, 5, 2025)},  {g(12, 4, 2025), g(20, 8, 2025)},
        {g(30, 6, 2025), g(20, 8, 2025)},  {g(1, 7, 2025), g(20, 11, 2025)},  {g(30, 9, 2025), g(20, 11, 2025)},
        {g(1, 10, 2025), g(20, 2, 2026)},  {g(3, 11, 2025), g(20, 2, 2026)},  {QDate(), QDate()},
    };
    for (const auto& [data, scadenza] : enasarco)
        EXPECT_EQ(TRitenuteAcconto::ScadenzaEnasarco(data), scadenza) << data.toString().toStdString();

    // In the record: a payment sets the tax's due date, none clears it; the
    // ENASARCO due date is proposed only with a rate and kept when set.
    TFattRa f = fattura(800, 0, 100, 20, 176, 2);
    f.DataFattura = g(12, 4, 2025);
    f.DataPagamento = g(30, 12, 2025);
    f.PercEnasarco = 8.5;
    CompletaImportiRitenuta(f, false);
    EXPECT_EQ(f.DataScadenzaVers, g(16, 1, 2026));
    EXPECT_EQ(f.ScadenzaEnasarco, g(20, 8, 2025));
    f.DataPagamento = QDate();
    // 1 September is not a date the quarter rule can produce, so finding it again afterwards shows
    // that a date already set was kept and not recalculated.
    f.ScadenzaEnasarco = g(1, 9, 2025);
    CompletaImportiRitenuta(f, false);
    EXPECT_FALSE(f.DataScadenzaVers.isValid());
    EXPECT_EQ(f.ScadenzaEnasarco, g(1, 9, 2025));
    // Without a rate, even a due date set by hand is cleared.
    f.PercEnasarco = 0;
    CompletaImportiRitenuta(f, false);
    EXPECT_FALSE(f.ScadenzaEnasarco.isValid());
}

// ---------------------------------------------------------------- ENASARCO

TEST(CalcoloRitenuta, EnasarcoStaysWithinTheCeilingOfTheCausal)
{
    // The rate is 10% throughout, so fees of 5000 give 500. With 3000 already accrued under a
    // ceiling of 3200, only 200 is left; with 3300 accrued the rest would be -100, so the amount
    // stops at 0 and the rate is zeroed too. An unknown ceiling also gives 0 but leaves the rate
    // at 10.
    const struct {
        const char* caso;
        double compensi, memorizzato, maturato;
        // An empty value means the ceiling could not be determined, which is a different case from
        // a ceiling of zero.
        std::optional<double> massimale;
        bool chiedi;
        int risposta;
        // Expected texts in order of appearance. The ceiling notice comes before the question,
        // since the stored amount is compared with the already reduced one: 450 against 200, not
        // against 500. Notices appear even when asking is off.
        QStringList messaggi;
        double importo, perc;
    } casi[] = {
        {"within the ceiling", 5000, 0, 0, 10000, false, 0, {}, 500, 10},
        {"cut to the rest", 5000, 0, 3000, 3200, false, 0, {kMassimaleSuperato}, 200, 10},
        {"ceiling already passed", 5000, 0, 3300, 3200, false, 0, {kMassimaleSuperato}, 0, 0},
        // 3000,01 + 199,01 is 3199,0200000000004 in binary: not above.
        {"on the ceiling but for rounding noise", 1990.10, 0, 3000.01, 3199.02, false, 0, {}, 199.01, 10},
        {"stored differs, replaced", 5000, 450, 0, 10000, false, 0, {}, 500, 10},
        {"stored differs, asked, no", 5000, 450, 0, 10000, true, plat::mrNo, {kDomandaEnasarco}, 450, 10},
        {"cut, then asked, yes", 5000, 450, 3000, 3200, true, plat::mrYes, {kMassimaleSuperato, kDomandaEnasarco}, 200,
         10},
        {"no ceiling, stored amount", 5000, 450, 0, std::nullopt, true, 0, {kMassimaleIgnoto}, 0, 10},
        {"no ceiling, nothing stored", 5000, 0, 0, std::nullopt, true, 0, {}, 0, 10},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        TFattRa f;
        f.Compensi = c.compensi;
        f.PercEnasarco = 10;
        f.ImportoEnasarco = c.memorizzato;
        plat::ScriptedMessages msg;
        if (c.risposta) msg.answer(c.risposta);
        // Accrued amount and ceiling are passed in as arguments, which lets these cases run
        // without a database.
        ApplicaContributoEnasarco(f, c.chiedi, c.maturato, c.massimale);
        EXPECT_EQ(msg.texts(), c.messaggi);
        EXPECT_NEAR(f.ImportoEnasarco, c.importo, 1e-9);
        EXPECT_DOUBLE_EQ(f.PercEnasarco, c.perc);
    }
}

// ---------------------------------------------------------------- on the archive

namespace {

// Fixture that puts a TRitenuteAcconto on top of the test archive, with one supplier for each way
// the ceiling lookup can end: found, causal missing, no supplier data.
class RitenuteArchivio : public ArchivioContab {
protected:
    void SetUp() override
    {
        // The base has to be set up first, because the inserts and the data module below rely on
        // it.
        ArchivioContab::SetUp();
        // Causal 3 bears ENASARCO up to 3.200,00 a year; supplier F1 has it,
        // F3 names a causal that does not exist, F2 has no withholding data.
        inst.companyExec(QStringLiteral("INSERT INTO CAURITA (CODICE, DESCRIZIONE, ENASARCO, PERCENASARCO, "
                                        "MAXIMPENASARCO, CAUSALEGIRORITENUTA) VALUES (3, 'Agenti', 1, 10, 3200, 7)"));
        inst.companyExec(QStringLiteral("INSERT INTO FORNRA (CODICE, CAUSALERITENUTA) VALUES ('F1', 3)"));
        inst.companyExec(QStringLiteral("INSERT INTO FORNRA (CODICE, CAUSALERITENUTA) VALUES ('F3', 99)"));
        modulo = dm.get();
        // The object receives the address of the pointer member, not the module itself, so modulo
        // must be filled before this line and outlive ra.
        ra = std::make_unique<TRitenuteAcconto>(&modulo);
    }
    void TearDown() override
    {
        // Released before the base tears down, as it works through the data module that the
        // archive provides.
        ra.reset();
        ArchivioContab::TearDown();
    }
    // An ENASARCO row of another invoice, committed; NULL for a null date.
    void altraRiga(int id, const char* fornitore, const QDate& data, const QDate& scadenza, double importo)
    {
        // Adds the quotes itself, so that a missing date becomes a bare NULL and not the quoted
        // word.
        auto d = [](const QDate& x) {
            return x.isValid() ? QLatin1Char('\'') + x.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'')
                               : QStringLiteral("NULL");
        };
        // The id fills %1, the three strings fill %2 to %4 in one pass, and the amount fills %5
        // with two decimals and a point, as SQL expects.
        inst.companyExec(QStringLiteral("INSERT INTO FATTRA (ID, FORNITORE, DATAFATTURA, SCADENZAENASARCO, "
                                        "IMPORTOENASARCO) VALUES (%1, '%2', %3, %4, %5)")
                             .arg(id)
                             .arg(QLatin1String(fornitore), d(data), d(scadenza))
                             .arg(importo, 0, 'f', 2));
    }

    TDataModuleContabF* modulo = nullptr;
    std::unique_ptr<TRitenuteAcconto> ra;
};

} // namespace

TEST_F(RitenuteArchivio, TheContributionIsCutToWhatTheSupplierHasLeftOfTheYearsCeiling)
{
    // Counted for 2025: due in 2025 whatever the invoice date, and without a
    // due date the invoices whose quarter falls due in 2025.
    altraRiga(101, "F1", g(15, 1, 2025), g(20, 2, 2025), 1000);
    // An invoice of 3 November 2024 belongs to the fourth quarter, due on 20 February 2025, and so
    // counts for 2025 despite its date.
    altraRiga(102, "F1", g(3, 11, 2024), QDate(), 800);
    altraRiga(103, "F1", g(10, 3, 2025), QDate(), 700);
    altraRiga(104, "F1", g(1, 12, 2023), g(20, 5, 2025), 500);
    // Not counted: due in 2026, due by quarter in 2026 or 2024, another
    // supplier, the row being computed.
    altraRiga(105, "F1", g(2, 12, 2025), g(20, 2, 2026), 300);
    altraRiga(106, "F1", g(3, 11, 2025), QDate(), 400);
    // The last day of the third quarter of 2024 falls due on 20 November 2024, one quarter too
    // early to count.
    altraRiga(107, "F1", g(30, 9, 2024), QDate(), 600);
    altraRiga(108, "F2", g(10, 3, 2025), g(20, 5, 2025), 5000);
    altraRiga(109, "F1", g(12, 4, 2025), g(20, 8, 2025), 900);
    // 1000 + 800 + 700 + 500 = 3000. Row 109 is left out through its id; with its 900 the sum
    // would be 3900.
    EXPECT_DOUBLE_EQ(ra->EnasarcoMaturato(QStringLiteral("F1"), 109, 2025), 3000);

    TFattRa f = fattura(5000, 0, 100, 20, 1100, 0);
    // The id ties the record to its stored row, which keeps its own earlier contribution from
    // using up the ceiling. Otherwise 3900 would already exceed 3200 and nothing would be left.
    f.Id = 109;
    f.Fornitore = QStringLiteral("F1");
    f.DataFattura = g(12, 4, 2025);
    f.PercEnasarco = 10;
    plat::ScriptedMessages msg;
    ra->CalcolaFattRa(f, false);
    EXPECT_EQ(msg.texts(), QStringList{kMassimaleSuperato});
    // 10% of 5000 is 500, but 3200 - 3000 leaves 200.
    EXPECT_DOUBLE_EQ(f.ImportoEnasarco, 200);
    EXPECT_DOUBLE_EQ(f.PercEnasarco, 10);
    EXPECT_EQ(f.ScadenzaEnasarco, g(20, 8, 2025));
    EXPECT_DOUBLE_EQ(f.ImportoRitenuta, 1000);
    // 5000 + 1100 - 1000: the ENASARCO contribution is not deducted from the amount to pay.
    EXPECT_DOUBLE_EQ(f.ImportoDaPagare, 5100);
}

TEST_F(RitenuteArchivio, WithoutACeilingAStoredContributionBecomesZero)
{
    // F2 has no FORNRA row and F3 points to causal 99, which is not in CAURITA. Both must end as
    // an unknown ceiling, with a notice and no question although asking is on.
    for (const char* fornitore : {"F2", "F3"}) {
        SCOPED_TRACE(fornitore);
        TFattRa f = fattura(5000, 0, 100, 20, 0, 0);
        f.Fornitore = QLatin1String(fornitore);
        f.DataFattura = g(12, 4, 2025);
        f.PercEnasarco = 10;
        f.ImportoEnasarco = 500;
        plat::ScriptedMessages msg;
        ra->CalcolaFattRa(f, true);
        EXPECT_EQ(msg.texts(), QStringList{kMassimaleIgnoto});
        EXPECT_DOUBLE_EQ(f.ImportoEnasarco, 0);
        f.ImportoEnasarco = 0;
        // Drops the notice of the first call, so the next check sees just what the second call
        // shows. With nothing stored there is no amount to lose and therefore no notice.
        msg.clear();
        ra->CalcolaFattRa(f, true);
        EXPECT_TRUE(msg.texts().isEmpty());
    }
}

TEST_F(RitenuteArchivio, ScriviFattRaTakesAnIdFromItsGeneratorAndUpdatesTheSameRowAfterwards)
{
    TFattRa f = fattura(800, 0, 100, 20, 176, 2);
    // The apostrophe checks that the number survives both the write and the lookup in
    // EsisteFattura, where it would end an SQL literal if pasted in unescaped.
    f.NumeroFattura = QStringLiteral("A'1");
    f.Fornitore = QStringLiteral("F1");
    f.DataFattura = g(12, 4, 2025);
    f.Rata = 1;
    CompletaImportiRitenuta(f, false);
    plat::Transaction& tr = Ctx().IBTransaction1;
    ra->ScriviFattRa(f, tr);
    ASSERT_GT(f.Id, 0);
    // GEN_ID with a step of 0 reads the generator without advancing it, so equality means the
    // record got the latest id issued.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT GEN_ID(IDFATTRACOUNTER, 0) FROM RDB$DATABASE")),
              QString::number(f.Id));
    // The caller's transaction must still be active after the write, although the row is already
    // visible to other attachments.
    EXPECT_TRUE(tr.inTransaction());
    // Committed: another attachment reads it; the empty dates and giro are NULL.
    const QString riga = QStringLiteral(
        "SELECT NUMEROFATTURA || '|' || RATA || '|' || IMPONIBILEIRPEF || '|' || IMPORTORITENUTA || '|' || "
        "IMPORTODAPAGARE || '|' || TOTALEFATTURA || '|' || COALESCE(DATAPAGAMENTO, 'nulla') || '|' || "
        "COALESCE(DATASCADENZAVERS, 'nulla') || '|' || COALESCE(SCADENZAENASARCO, 'nulla') || '|' || "
        "COALESCE(GIRORITENUTA, -1) FROM FATTRA WHERE ID = %1")
                              .arg(f.Id);
    EXPECT_EQ(inst.companyScalar(riga), QStringLiteral("A'1|1|800.00|160.00|818.00|978.00|nulla|nulla|nulla|-1"));
    EXPECT_TRUE(ra->EsisteFattura(QStringLiteral("A'1"), QStringLiteral("F1"), g(12, 4, 2025)));
    // Number, supplier and date must all match: one day off, or another supplier, is a different
    // invoice.
    EXPECT_FALSE(ra->EsisteFattura(QStringLiteral("A'1"), QStringLiteral("F1"), g(13, 4, 2025)));
    EXPECT_FALSE(ra->EsisteFattura(QStringLiteral("A'1"), QStringLiteral("F2"), g(12, 4, 2025)));

    // Kept aside to prove that a record which already has an id is updated in place, without
    // drawing a new one.
    const qint32 id = f.Id;
    f.DataPagamento = g(30, 12, 2025);
    f.PercEnasarco = 10;
    f.ImportoEnasarco = 80;
    f.GiroRitenuta = 42;
    CompletaImportiRitenuta(f, false);
    ra->ScriviFattRa(f, tr);
    EXPECT_EQ(f.Id, id);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM FATTRA")), QStringLiteral("1"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT DATAPAGAMENTO || '|' || DATASCADENZAVERS || '|' || "
                                                "SCADENZAENASARCO || '|' || GIRORITENUTA || '|' || IMPORTOENASARCO "
                                                "FROM FATTRA WHERE ID = %1")
                                     .arg(id)),
              QStringLiteral("2025-12-30|2026-01-16|2025-08-20|42|80.00"));

    // The payment recorded later moves the tax's due date with it.
    ra->RegistraPagamento(QString::number(id), tr, g(31, 1, 2026));
    EXPECT_EQ(inst.companyScalar(
                  QStringLiteral("SELECT DATAPAGAMENTO || '|' || DATASCADENZAVERS FROM FATTRA WHERE ID = %1").arg(id)),
              QStringLiteral("2026-01-31|2026-02-16"));
}

TEST_F(RitenuteArchivio, AFailedWriteRaisesItsMessageWithTheEnginesText)
{
    TFattRa f = fattura(800, 0, 100, 20, 176, 2);
    f.NumeroFattura = QString(21, QLatin1Char('9'));  // one character too many
    f.Fornitore = QStringLiteral("F1");
    plat::Transaction& tr = Ctx().IBTransaction1;
    // A try block is used because the text of the exception is checked as well as its type. FAIL
    // returns from the test at once, so the checks further down run only if the exception was
    // thrown.
    try {
        ra->ScriviFattRa(f, tr);
        FAIL() << "written";
    } catch (const ErroreContabilita& e) {
        EXPECT_TRUE(e.testo().startsWith(QStringLiteral("Inserimento/Salvataggio ritenuta d'acconto fallito:\r")));
        // The text must be longer than the fixed prefix, meaning that something from the engine
        // follows it.
        EXPECT_GT(e.testo().size(), QStringLiteral("Inserimento/Salvataggio ritenuta d'acconto fallito:\r").size());
    }
    // The id is assigned before the insert is attempted and stays in the record when the insert
    // fails, while the table stays empty.
    EXPECT_GT(f.Id, 0);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM FATTRA")), QStringLiteral("0"));

    try {
        // The id is passed as text, so one that is not a plain number must end in the error, with
        // the given value repeated in the message.
        ra->RegistraPagamento(QStringLiteral("1 OR 1=1"), tr, g(31, 1, 2026));
        FAIL() << "updated";
    } catch (const ErroreContabilita& e) {
        EXPECT_TRUE(e.testo().startsWith(QStringLiteral("Aggiornamento record con ID 1 OR 1=1fallito\r")))
            << e.testo().toStdString();
    }
}
