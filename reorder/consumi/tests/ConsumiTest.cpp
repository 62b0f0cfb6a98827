// The consumption reorder: the months of a period, the causal list and the
// rule as tables; the trend calculation on a warehouse archive, its
// refusals, the supplier's months and the articles without extension.
#include <gtest/gtest.h>

#include "articles/data/SchemaArticoli.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "reorder/consumi/Consumi.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"
#include "warehouse/data/DMWarf.h"

// The printer sits outside every namespace because QString is a global type: googletest looks for
// PrintTo by argument-dependent lookup, so inside the anonymous namespace below it would not be
// found. With it, a failed comparison shows the text in quotes instead of a dump of its
// characters.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using testing_support::ArchivioStoricoMagazzino;
using namespace warf;

namespace {

// The three rule functions are called directly, without an archive, so a failure here points at
// the arithmetic and not at the SQL.
TEST(RegolaConsumi, MonthsCausalsAndTheQuantityToReorder)
{
    // The day counts sit on both sides of the rounding step of 30.4375 days: 15 / 30.4375 = 0.49
    // gives 0 and 16 gives 0.53, so 1; 45 gives 1.48, so 1, and 46 gives 1.51, so 2. The -46 row
    // has its end before its start and still counts 2 months; 365 days give 11.99, so 12.
    const QDate inizio(2024, 1, 1);
    struct Mesi {
        int giorni, mesi;
    } mesi[] = {{15, 0}, {16, 1}, {45, 1}, {46, 2}, {-46, 2}, {365, 12}};
    for (const Mesi& m : mesi) EXPECT_EQ(MesiPeriodoConsumo(inizio, inizio.addDays(m.giorni)), m.mesi) << m.giorni;
    // A missing date counts as a period of 0 months, which the quantity rule further down turns
    // into zeros.
    EXPECT_EQ(MesiPeriodoConsumo(QDate(), inizio), 0);

    // The empty entry between the two commas does not use up one of the five places: V5 is still
    // kept, V6 and V7 are cut.
    EXPECT_EQ(CausaliConsumo(QStringLiteral(" V1 , V2,,V3,V4,V5,V6,V7")),
              (QStringList{"V1", "V2", "V3", "V4", "V5"}));
    // Separators alone leave an empty list; the trend calculation is expected to refuse such a
    // setting, as the "only commas" case shows.
    EXPECT_TRUE(CausaliConsumo(QStringLiteral(" , ")).isEmpty());

    // Each row gives the inputs, then the expected CM, QR and QDR. First row: 30 over 3 months is
    // 10 a month, times 1 + 2 + 1 months is 40, less 15 in stock is 25. The fourth row has no
    // consumption, so its stock of 3 comes out as -3.
    struct Caso {
        double qv;
        int mesi, d, a, r;
        double qp, cm, qr, qdr;
    } casi[] = {
        {30, 3, 1, 2, 1, 15, 10, 40, 25},
        {30, 3, 1, 2, 1, 50, 10, 40, -10},   // stock above QR: negative, kept
        {10, 4, 1, 0, 0, 0, 2.5, 2.5, 2.5},  // unrounded
        {0, 2, 1, 1, 1, 3, 0, 0, -3},
        // A period of no months (or a reversed one) gives 0 everywhere, not a division.
        {30, 0, 1, 2, 1, 15, 0, 0, 0},
        {30, -1, 1, 2, 1, 15, 0, 0, 0},
    };
    for (const Caso& c : casi) {
        const TRiordinoConsumo r = CalcolaRiordinoConsumo(c.qv, c.mesi, c.d, c.a, c.r, c.qp);
        EXPECT_DOUBLE_EQ(r.CM, c.cm);
        EXPECT_DOUBLE_EQ(r.QR, c.qr);
        EXPECT_DOUBLE_EQ(r.QDR, c.qdr);
    }
}

// Every test starts from an archive with the article and reorder tables, three articles in stock
// and a complete group of settings, so a test only writes what it wants to differ. The helpers
// write settings and movements, run the calculation and turn the stored rows into one comparable
// text.
class TrendConsumi : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        a.PassoModello(QStringLiteral("ArchivioConsumi"), [&] {
            Schema s;
            DichiaraSchemaArticoli(s);
            DichiaraSchemaConsumi(s);
            a.inst.applyCompanySchema(s);
        });
        // P1 and P2 of supplier F1 (P2 with extension "M"), P3 of F2; each
        // with 5 in stock.
        for (const char* c : {"P1|F1|", "P2|F1|M", "P3|F2|"}) {
            // The split keeps empty parts, so "P1|F1|" still yields three entries and v[2] can be
            // read without a check.
            const QStringList v = QString::fromLatin1(c).split(QLatin1Char('|'));
            // No extension is stored as NULL, not as an empty text: this is the case in which a
            // plain SQL equality would lose the article.
            const QVariant est = v[2].isEmpty() ? QVariant() : QVariant(v[2]);
            a.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, FORNITORE) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                                    ":C, :E, :F)"),
                     {{"C", v[0]}, {"E", est}, {"F", v[1]}});
            // Warehouse 1 and opening 0 are the pair that calcola makes current. The 5 in stock is
            // what the rule subtracts, and the 1 on order is expected back in RIORDMAG.ORDINIFOR.
            a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, "
                                    "ORDINIFOR) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, :C, :E, 5, 1)"),
                     {{"C", v[0]}, {"E", est}});
        }
        // Seven causals on purpose, two more than are kept, so that a movement with V6 can show
        // that the limit holds in the calculation too.
        impostazione(QStringLiteral("IntRio2CausaliDec"), QStringLiteral("V1,V2,V3,V4,V5,V6,V7"));
        // With the two settings that follow, the user's months are 1 + 2 + 1 = 4, the factor
        // behind the expected QR values.
        impostazione(QStringLiteral("IntRio2MesiConsegna"), QStringLiteral("1"));
        impostazione(QStringLiteral("IntRio2MesiAutonomiaDopoRio"), QStringLiteral("2"));
        impostazione(QStringLiteral("IntRio2MesiRipOrdine"), QStringLiteral("1"));
    }
    // Deletes before inserting, so a test can replace a value written by SetUp without leaving two
    // rows of the same name.
    void impostazione(const QString& nome, const QString& testo)
    {
        a.esegui(QStringLiteral("DELETE FROM TABX WHERE NOME = :N"), {{"N", nome}});
        a.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :N, :T, :U)"),
                 {{"N", nome}, {"T", testo}, {"U", a.utente}});
    }
    // Writes one movement of warehouse 1. A null pointer for the extension or the customer becomes
    // NULL in the row, not an empty text.
    void consumo(const char* codice, const char* estensione, const char* causale, const QDate& data, double q,
                 const char* cliente)
    {
        a.esegui(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, QUANTITA, "
                                "CODICECLIENTE) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, :CAU, :D, :C, :E, :Q, :CL)"),
                 {{"CAU", QString::fromLatin1(causale)},
                  {"D", data},
                  {"C", QString::fromLatin1(codice)},
                  {"E", estensione ? QVariant(QString::fromLatin1(estensione)) : QVariant()},
                  {"Q", q},
                  {"CL", cliente ? QVariant(QString::fromLatin1(cliente)) : QVariant()}});
    }
    // Makes the seeded warehouse and opening current and ends a transaction left open on the
    // module, so the calculation starts with none in progress. Returns what CalcolaTrend returns:
    // the rows written, or -1.
    int calcola(const TAnalisiConsumi& analisi)
    {
        auto* dm = static_cast<TDataModuleWarf*>(*a.Modulo());
        dm->MagazzinoCorrente = QStringLiteral("1");
        dm->IDAperturaCorrente = QStringLiteral("0");
        if (dm->Contesto()->IBTransaction1.inTransaction()) dm->Contesto()->IBTransaction1.commit();
        return TCalcoloConsumi(*dm).CalcolaTrend(analisi);
    }
    // The casts to three decimals give the computed columns a fixed scale before they are compared
    // as text, and COALESCE keeps a NULL extension distinguishable from an empty one. The expected
    // texts list the fields by column name in alphabetical order, not in the order of this SELECT;
    // the rows follow their ID.
    std::string righe()
    {
        return ArchivioStoricoMagazzino::Testo(a.Leggi(QStringLiteral(
            "SELECT IDINTRIO2, CODICEARTICOLO, COALESCE(ESTENSIONECODICE, '<null>') EST, CONSUMOPERIODOANALISI, "
            "CAST(CONSUMOMENSILE AS DECIMAL(15,3)) CM, CAST(QUANTITADIRIORDINO AS DECIMAL(15,3)) QR, "
            "CAST(QUANTITADARIORDINARE AS DECIMAL(15,3)) QDR, NUMEROCLIENTI, QUANTITAUTILE, ORDINIFOR FROM RIORDMAG "
            "ORDER BY ID")));
    }

    ArchivioStoricoMagazzino a{false};
    plat::ScriptedMessages messaggi;
};

// Two months of consumption of supplier F1's articles: the first five
// causals count, the article without extension is analysed, customers are
// those named; the supplier's planning months replace the user's.
TEST_F(TrendConsumi, EachArticleGetsItsConsumptionAndItsQuantityToReorder)
{
    const QDate inizio(2024, 1, 1), fine(2024, 3, 1);   // 60 days: 2 months
    // This and the next movement are the only ones that count for P1: 6 + 2 = 8 over 2 months is 4
    // a month, from two different customers.
    consumo("P1", nullptr, "V1", QDate(2024, 1, 10), 6, "C1");
    consumo("P1", nullptr, "V5", QDate(2024, 2, 10), 2, "C2");
    consumo("P1", nullptr, "V6", QDate(2024, 2, 11), 100, "C3");   // sixth causal: not counted
    consumo("P1", nullptr, "V1", QDate(2024, 3, 2), 100, "C3");    // after the period
    consumo("P2", "M", "V2", QDate(2024, 1, 5), 4, nullptr);       // no customer
    consumo("P3", nullptr, "V1", QDate(2024, 1, 5), 9, "C1");      // another supplier
    TAnalisiConsumi analisi;
    analisi.Id = 7;
    analisi.Inizio = inizio;
    analisi.Fine = fine;
    analisi.Fornitore = QStringLiteral("F1");
    // Two rows, for P1 and P2; P3 belongs to F2 and is filtered out. If the count is wrong, the
    // messages shown are printed with the failure.
    EXPECT_EQ(calcola(analisi), 2) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(messaggi.texts(), QStringList{"Completato"});
    // D 1 + A 2 + R 1 = 4 months: P1 CM 4, QR 16, QDR 11; P2 CM 2, QR 8, QDR 3.
    EXPECT_EQ(righe(),
              "CM=4;CODICEARTICOLO=P1;CONSUMOPERIODOANALISI=8;EST=<null>;IDINTRIO2=7;NUMEROCLIENTI=2;ORDINIFOR=1;QDR=11;QR=16;"
              "QUANTITAUTILE=5;\n"
              "CM=2;CODICEARTICOLO=P2;CONSUMOPERIODOANALISI=4;EST=M;IDINTRIO2=7;NUMEROCLIENTI=0;ORDINIFOR=1;QDR=3;QR=8;"
              "QUANTITAUTILE=5;\n");
    // F1 plans 2 + 0 + 1 months: its months for this run; with the reset only these rows.
    a.esegui(QStringLiteral("INSERT INTO FORNITOMESIORD (CODICEFORNITORE, MESICONSEGNA, MESIAUTONOMIADOPORIORDINO, "
                            "MESIRIPETIZIONEORDINE) VALUES ('F1', 2, NULL, 1)"));
    // Without the reset the two rows of the first run would still be in the table and in the
    // compared text.
    analisi.Reset = true;
    // The extension filter now leaves only P2. Its consumption is still 2 a month, but over the
    // supplier's 2 + 0 + 1 = 3 months QR is 6, and less 5 in stock QDR is 1; the NULL months count
    // as 0.
    analisi.Estensione = QStringLiteral("M");
    messaggi.clear();
    EXPECT_EQ(calcola(analisi), 1);
    EXPECT_EQ(righe(), "CM=2;CODICEARTICOLO=P2;CONSUMOPERIODOANALISI=4;EST=M;IDINTRIO2=7;NUMEROCLIENTI=0;ORDINIFOR=1;QDR=1;"
                       "QR=6;QUANTITAUTILE=5;\n");
}

TEST_F(TrendConsumi, TheRefusalsComeBeforeAnythingIsWritten)
{
    // This row is the witness: the analysis asks for a reset, so a refusal that came after the
    // emptying would bring the count from 1 to 0.
    a.esegui(QStringLiteral("INSERT INTO RIORDMAG (ID, IDINTRIO2) VALUES (1, 1)"));
    TAnalisiConsumi analisi;
    analisi.Reset = true;
    analisi.Inizio = QDate(2024, 1, 1);
    // 15 days round to 0 months, so the period itself is refused; the later cases use 16 days,
    // which round to 1.
    analisi.Fine = analisi.Inizio.addDays(15);
    analisi.Fornitore = QStringLiteral("F1");
    // Each case spoils one thing and names the message expected for it. The texts for an empty
    // setting and for one made only of commas differ just in "Dec" and "dec", so the comparison
    // also tells which of the two checks refused.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString messaggio;
    } casi[] = {
        {"15 days", [] {}, QStringLiteral("Controllare data inizio e data fine analisi")},
        {"no causals", [&] { impostazione(QStringLiteral("IntRio2CausaliDec"), QString()); },
         QStringLiteral("Impostare prima causali Dec")},
        {"only commas", [&] { impostazione(QStringLiteral("IntRio2CausaliDec"), QStringLiteral(" , ,")); },
         QStringLiteral("Impostare prima causali dec")},
        {"no filter", [&] { analisi.Fornitore.clear(); }, QStringLiteral("Impostare valori fornitore o estensione codice")},
        {"months not a number", [&] { impostazione(QStringLiteral("IntRio2MesiConsegna"), QStringLiteral("due")); },
         QStringLiteral("Attenzione: il parametro IntRio2MesiConsegna deve essere un numero intero di mesi")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.clear();
        // From the second case on, period, supplier and causals are made valid again before the
        // case spoils its own. The months setting is not restored here, so the case that spoils it
        // has to stay last.
        if (std::string(c.nome) != "15 days") {
            analisi.Fine = analisi.Inizio.addDays(16);
            analisi.Fornitore = QStringLiteral("F1");
            impostazione(QStringLiteral("IntRio2CausaliDec"), QStringLiteral("V1"));
        }
        c.prepara();
        EXPECT_EQ(calcola(analisi), -1);
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio});
        EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM RIORDMAG")), QStringLiteral("1"));
    }
}

// The marking of the articles moved: by sales ("SV" when no causal is
// set) or by customer orders, one day included; a failed marking leaves
// every mark as it was.
TEST_F(TrendConsumi, TheRecentMarkingIsStoredWholeOrNotAtAll)
{
    // Every article starts with an old mark, so the test sees the clearing as well as the marking:
    // P2, which is never marked, must go from VECCHIA to no mark.
    a.esegui(QStringLiteral("UPDATE ANAMAG SET CLASSIFICAZIONE3 = 'VECCHIA'"));
    // SetUp does not write "IntRio2CauMovRec", so sales fall back to "SV": this movement marks P1,
    // while the V1 movement of P2 on the same day must not.
    consumo("P1", nullptr, "SV", QDate(2024, 5, 10), 1, "C1");
    consumo("P2", "M", "V1", QDate(2024, 5, 10), 1, "C1");
    a.ordine(testing_support::OrdineStorico{QStringLiteral("P3"), QStringLiteral("OC"), QDate(2024, 5, 10), 3, 0, QString()});
    auto* dm = static_cast<TDataModuleWarf*>(*a.Modulo());
    dm->MagazzinoCorrente = QStringLiteral("1");
    // The inner SELECT puts the articles in order before LIST joins them, so the text can be
    // compared whole; "-" stands for a NULL mark.
    auto marche = [&] {
        return a.scalare(QStringLiteral("SELECT LIST(CODICE || ':' || COALESCE(CLASSIFICAZIONE3, '-'), ' ') FROM "
                                        "(SELECT CODICE, CLASSIFICAZIONE3 FROM ANAMAG ORDER BY CODICE)"));
    };
    TCalcoloConsumi c(*dm);
    // One row for each refusal, in the order start, then end, then the pair: no start, a day that
    // April does not have, no end, and an end one day before the start.
    struct Caso {
        const char *inizio, *fine;
        QString messaggio;
    } rifiuti[] = {{"", "10/05/2024", QStringLiteral("È necessario impostare una data inizio")},
                   {"31/04/2024", "10/05/2024", QStringLiteral("È necessario impostare una data inizio valida")},
                   {"10/05/2024", "", QStringLiteral("È necessario impostare una data fine")},
                   {"10/05/2024", "09/05/2024", QString::fromUtf8("Il periodo impostato non è valido")}};
    for (const Caso& k : rifiuti) {
        messaggi.clear();
        EXPECT_FALSE(c.MarcaMovimentiRecenti(QString::fromLatin1(k.inizio), QString::fromLatin1(k.fine), false));
        EXPECT_EQ(messaggi.texts(), QStringList{k.messaggio});
    }
    // None of the refusals may have touched a mark, not even by the clearing that comes before the
    // marking.
    EXPECT_EQ(marche(), QStringLiteral("P1:VECCHIA P2:VECCHIA P3:VECCHIA"));
    messaggi.clear();
    // Start and end are the day of the movement itself, so P1 is found only if both limits are
    // included.
    ASSERT_TRUE(c.MarcaMovimentiRecenti(QStringLiteral("10/05/2024"), QStringLiteral("10/05/2024"), false))
        << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(marche(), QStringLiteral("P1:MOVREC P2:- P3:-"));
    // With customer orders only P3 counts, and the mark that P1 got from the run before must be
    // gone: every run replaces the marks, it does not add to them.
    ASSERT_TRUE(c.MarcaMovimentiRecenti(QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"), true));
    EXPECT_EQ(marche(), QStringLiteral("P1:- P2:- P3:MOVREC"));
    // The marking refused by the archive half way: nothing of it is kept.
    a.esegui(QStringLiteral("CREATE EXCEPTION MARCA_RIFIUTATA 'marca rifiutata'"));
    // The trigger lets the clearing through, since NULL is not 'MOVREC', and fails only when P1 is
    // marked. The failure thus falls after part of the work is done, the case in which a rollback
    // matters.
    a.esegui(QStringLiteral("CREATE TRIGGER MARCA_RIFIUTA FOR ANAMAG BEFORE UPDATE AS BEGIN "
                            "IF (NEW.CLASSIFICAZIONE3 = 'MOVREC' AND NEW.CODICE = 'P1') THEN EXCEPTION MARCA_RIFIUTATA; END"));
    messaggi.clear();
    EXPECT_FALSE(c.MarcaMovimentiRecenti(QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"), false));
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Errore interno durante l'aggiornamento degli articoli")));
    // P3 still has the mark of the previous run, so the clearing was undone together with the
    // failed marking.
    EXPECT_EQ(marche(), QStringLiteral("P1:- P2:- P3:MOVREC"));
}

} // namespace
