// The rules of the deferred invoicing as values in and values out: the
// date rule, the invoice document type of a note, the regularity of its
// rows, the homogeneity of a selection, the header values the notes change
// and the option a customer imposes.
#include <gtest/gtest.h>

#include "einvoicing/genfatt/RegoleGenFatt.h"

using namespace warf;

// The two invoice dates stand on either side of the 15th, where the setting changes the answer. In
// these rows a note of the invoice's own month passes when it is not later than the invoice. One
// of the previous month passes only with the setting on and an invoice dated before the 15th.
TEST(RegoleGenFatt, DateRuleAgainstTwoInvoiceDates)
{
    const QDate il14(2025, 4, 14), il15(2025, 4, 15);
    // Each row holds a note date, the exclusion expected from each invoice and the setting. With
    // the setting, 28 March is kept by the invoice of 14 April and refused by that of 15 April;
    // without it both refuse.
    const struct {
        QDate nota;
        bool escluso14, escluso15, limite;
    } casi[] = {
        {QDate(2025, 4, 2), false, false, true},   {QDate(2025, 4, 2), false, false, false},
        {QDate(2025, 3, 28), false, true, true},   {QDate(2025, 3, 28), true, true, false},
        {QDate(2025, 4, 14), false, false, true},  {QDate(2025, 4, 14), false, false, false},
        // After the invoice's date: goods delivered later never enter it.
        {QDate(2025, 4, 15), true, false, true},   {QDate(2025, 4, 15), true, false, false},
        {QDate(2025, 5, 20), true, true, true},    {QDate(2025, 5, 20), true, true, false},
        // Two months before, with the setting: past the 15th of the next month.
        {QDate(2025, 2, 27), true, true, true},
        // December into January of the next year.
        {QDate(2024, 12, 30), true, true, false},
    };
    for (const auto& c : casi) {
        // The streamed date and setting identify the failing row, since one loop body serves the
        // whole table.
        EXPECT_EQ(DataDDTEsclusa(c.nota, il14, c.limite), c.escluso14) << c.nota.toString().toStdString() << " " << c.limite;
        EXPECT_EQ(DataDDTEsclusa(c.nota, il15, c.limite), c.escluso15) << c.nota.toString().toStdString() << " " << c.limite;
    }
    // The year changes between note and invoice, so the next month of 12/2024 has to come out as
    // 1/2025. The last accepted day is again the 14th.
    EXPECT_FALSE(DataDDTEsclusa(QDate(2024, 12, 30), QDate(2025, 1, 14), true));
    EXPECT_TRUE(DataDDTEsclusa(QDate(2024, 12, 30), QDate(2025, 1, 15), true));
}

// The look-ups go from the most specific to the least: type, VAT and payment; type and VAT; VAT
// and payment; type alone; payment alone; VAT alone. The first that finds a rule decides, and the
// default answers when none does.
TEST(RegoleGenFatt, DocumentTypeLookUpsInTheirOrder)
{
    // An empty string or a nullopt in a rule means that it sets no condition on that value. This
    // set leaves out rules for steps 1 and 2, so the table below exercises steps 3 to 6 alone.
    const std::vector<TRegolaTipoDoc> regole{
        {QStringLiteral("DV"), std::nullopt, QString(), QStringLiteral("FD")},
        {QString(), 22, QStringLiteral("RB"), QStringLiteral("FR")},
        {QString(), std::nullopt, QStringLiteral("BO"), QStringLiteral("FB")},
        {QString(), 4, QString(), QStringLiteral("F4")},
        // Never used: no look-up asks for a rule without conditions.
        {QString(), std::nullopt, QString(), QStringLiteral("XX")},
    };
    const QString def = QStringLiteral("FTV");
    // DV with 22 and RB fits both the FD rule and the FR rule. FR is expected although FD comes
    // first in the vector, so the order of the steps counts and not that of the rules.
    const struct {
        const char* tipo;
        std::optional<int> iva;
        const char* pag;
        const char* atteso;
    } casi[] = {
        {"DV", 22, "RB", "FR"},            // step 3 before step 4
        {"DV", std::nullopt, "RB", "FD"},  // a note without rows: step 4
        {"", std::nullopt, "BO", "FB"},    // step 5
        {"ZZ", 4, "", "F4"},               // step 6
        {"DV", 4, "", "FD"},               // step 4 before step 6
        {"ZZ", 10, "CC", "FTV"},           // no rule: the line's default
        {"", std::nullopt, "", "FTV"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TipoDocFattura(regole, QString::fromLatin1(c.tipo), c.iva, QString::fromLatin1(c.pag), def),
                  QString::fromLatin1(c.atteso))
            << c.tipo << "/" << c.pag;
    // Steps 1 and 2 win over the partial rules.
    std::vector<TRegolaTipoDoc> piene = regole;
    // Appended last, the rule still beats FR: type and VAT together are step 2, payment and VAT
    // step 3.
    piene.push_back({QStringLiteral("DV"), 22, QString(), QStringLiteral("F2")});
    EXPECT_EQ(TipoDocFattura(piene, QStringLiteral("DV"), 22, QStringLiteral("RB"), def), QStringLiteral("F2"));
    // All three conditions now match, so step 1 answers before the F2 rule is looked up.
    piene.push_back({QStringLiteral("DV"), 22, QStringLiteral("RB"), QStringLiteral("F1")});
    EXPECT_EQ(TipoDocFattura(piene, QStringLiteral("DV"), 22, QStringLiteral("RB"), def), QStringLiteral("F1"));
    // Without rules the default comes back as it was passed, even when it is empty.
    EXPECT_EQ(TipoDocFattura({}, QStringLiteral("DV"), 22, QStringLiteral("RB"), QString()), QString());
}

// The checks run in stages: missing text, faults of the single rows, no processable row, missing
// transport charges. A stage that reports something hides the later ones, but within the row stage
// one row can give several messages.
TEST(RegoleGenFatt, RegularityReportsTheFirstFailingCheckOnly)
{
    const TVarianteGenFatt& v = VarianteGenFatt(false);
    const QString d = QStringLiteral("02/04/2025"), n = QStringLiteral("7");
    const QString riga = QStringLiteral("Anomalia riga %1 DDT del 02/04/2025 n° 7: ");
    const QString nota = QStringLiteral("Anomalia DDT del 02/04/2025 n° 7: ");
    // The defaults describe an ordinary row, so a case spells out the description or the notes
    // only where a marker in them matters. A nullopt price is a missing one, which the checks
    // treat differently from 0.
    auto r = [](int nr, bool iva, std::optional<double> prezzo, bool qta, const char* descr = "Riga", const char* note = "") {
        return TRigaVerifica{nr, iva, prezzo, qta, QString::fromUtf8(descr), QString::fromUtf8(note)};
    };
    // The first case also requires charges and has none, yet expects just the missing text. The
    // two charge cases fix the threshold: 0.0009 counts as missing, 0.001 as present.
    const struct {
        const char* caso;
        std::vector<TRigaVerifica> righe;
        bool obbligo;
        double spese;
        QStringList attesi;
    } casi[] = {
        {"no rows", {}, true, 0, {QStringLiteral("Anomalia nel DDT del 02/04/2025 n° 7: manca il testo")}},
        {"price without code and quantity",
         {r(1, true, 10, true), r(2, false, 12, false)},
         false,
         0,
         {riga.arg(2) + QStringLiteral("è presente il prezzo ma manca il codice IVA"),
          riga.arg(2) + QStringLiteral("è presente il prezzo ma manca la quantità")}},
        {"quantity without price", {r(3, true, 0, true)}, false, 0,
         {riga.arg(3) + QStringLiteral("è presente la quantità ma manca il prezzo")}},
        {"kit rows and memo lines pass",
         {r(1, false, 5, false, "Comp <** kit"), r(2, true, 0, true, "<--Nota>"), r(3, true, 4, true)},
         false,
         0,
         {}},
        {"a memo line that does not end with >", {r(2, true, 0, true, "<--Nota"), r(3, true, 4, true)}, false, 0,
         {riga.arg(2) + QStringLiteral("è presente la quantità ma manca il prezzo")}},
        {"<OMA> rows are never reported", {r(1, false, 9, false, "Omaggio", "x<OMA>y"), r(2, true, 4, true)}, false, 0, {}},
        {"only null prices", {r(1, true, std::nullopt, false), r(2, true, std::nullopt, false)}, false, 0,
         {nota + QStringLiteral("Non è stata trovata nessuna riga processabile")}},
        {"a zero price is processable", {r(1, true, 0, false)}, false, 0, {}},
        {"charges required and missing", {r(1, true, 4, true)}, true, 0.0009,
         {nota + QStringLiteral("mancano le spese di trasporto")}},
        {"charges required and present", {r(1, true, 4, true)}, true, 0.001, {}},
        {"charges not required", {r(1, true, 4, true)}, false, 0, {}},
    };
    for (const auto& c : casi) EXPECT_EQ(VerificaRegolarita(v, d, n, c.righe, c.obbligo, c.spese), c.attesi) << c.caso;
    // The other variant changes the name of the document in the message; the check that fires is
    // the same.
    EXPECT_EQ(VerificaRegolarita(VarianteGenFatt(true), d, n, {}, false, 0),
              QStringList{QStringLiteral("Anomalia nel DDT carico del 02/04/2025 n° 7: manca il testo")});
}

// CampoDisomogeneo compares two notes and names the first field that differs, while
// DifferenzeTestata compares a header with the reference and lists them all. The protocol date
// matters to the second function only.
TEST(RegoleGenFatt, HomogeneityAndHeaderDifferencesNameTheField)
{
    TDatiGruppo rif;
    rif.TipoDoc = QStringLiteral("FTV");
    rif.CodicePagamento = QStringLiteral("1");
    rif.CodiceBanca = QStringLiteral("3");
    rif.NContoCorrente = QStringLiteral("0");
    rif.CodiceAgente = QStringLiteral("A1");
    TDatiGruppo altra = rif;
    EXPECT_EQ(CampoDisomogeneo(rif, altra), QString());
    altra.DataProtEsAgenziaEntrate = QStringLiteral("01/01/2025");
    EXPECT_EQ(CampoDisomogeneo(rif, altra), QString()) << "the protocol date is not compared";
    // Two fields differ now, and the bank was changed first. The payment code is still the one
    // named, because the function's own field order decides.
    altra.CodiceBanca = QStringLiteral("4");
    altra.CodicePagamento = QStringLiteral("2");
    EXPECT_EQ(CampoDisomogeneo(rif, altra), QStringLiteral("CodicePagamento"));

    TDatiGruppo testata = rif;
    // The header has an account and the reference holds 0, which stands for no account to impose,
    // so no difference is reported.
    testata.NContoCorrente = QStringLiteral("12345");
    EXPECT_EQ(DifferenzeTestata(testata, rif), QStringList()) << "a reference account of 0 is not compared";
    testata.CodiceAgente = QStringLiteral("A2");
    testata.Banca = QStringLiteral("Banca d'Italia");
    testata.DataProtEsAgenziaEntrate = QStringLiteral("01/01/2025");
    EXPECT_EQ(DifferenzeTestata(testata, rif),
              (QStringList{QStringLiteral("CodiceAgente"), QStringLiteral("Banca"), QStringLiteral("DataProtEsAgenziaEntrate")}));
    // With a real account in the reference the skipped comparison comes back. It lands at index 2,
    // between Banca and the protocol date that held this place before.
    rif.NContoCorrente = QStringLiteral("999");
    EXPECT_EQ(DifferenzeTestata(testata, rif).at(2), QStringLiteral("NContoCorrente"));
}

// The text after the equals sign must be one of the known options in full and in the same case.
// Anything else leaves the option passed by the caller.
TEST(RegoleGenFatt, TheCustomerTagImposesOneOfFourOptions)
{
    // The text of option 1 is also the beginning of that of option 2, so a prefix comparison would
    // turn the third row into 1.
    const struct {
        const char* note;
        int attesa;
    } casi[] = {
        {"<RIBALT. DDT FATTURE=Tutto>", 0},
        {"x <RIBALT. DDT FATTURE=Righe con articoli> y", 1},
        {"<RIBALT. DDT FATTURE=Righe con articoli e desc. agg.>", 2},
        {"<RIBALT. DDT FATTURE=Righe con quantità>", 3},
        {"<RIBALT. DDT FATTURE=Solo righe con articoli>", 1},
        {"<RIBALT. DDT FATTURE=tutto>", 1},
        {"", 1},
    };
    // The notes are read as UTF-8 because one option contains an accented letter. The fallback
    // passed is 1, which is what the unknown, lower-case and empty texts return.
    for (const auto& c : casi) EXPECT_EQ(OpzioneRibaltamento(QString::fromUtf8(c.note), 1), c.attesa) << c.note;
}
