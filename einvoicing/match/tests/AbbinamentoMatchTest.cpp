// The values of the matching without an archive: status codes, the memo
// references, the processing amount of the notes, the tolerance on decimal
// values and the four pairing passes.
#include <gtest/gtest.h>

#include "einvoicing/match/AbbinamentoMatch.h"

using namespace warf;

namespace {

TRigaCorr corr(int nriga, const char* codice, double qta, double importo, const char* seriale = "",
               const char* codiceCliFor = "")
{
    TRigaCorr r;
    r.NRiga = nriga;
    r.CodiceArticolo = QString::fromLatin1(codice);
    r.CodiceArticoloCliFor = QString::fromLatin1(codiceCliFor);
    r.Quantita = InCentesimi(qta);
    r.Importo = InMillesimi(importo);
    r.Seriale = QString::fromLatin1(seriale);
    return r;
}

TRigaColl coll(qint64 id, int nriga, const char* codice, double qta, double importo, const char* seriale = "",
               const char* codiceCliFor = "")
{
    TRigaColl r;
    r.Linea = QStringLiteral("DCAR1");
    r.ID = id;
    r.NRiga = nriga;
    r.CodiceArticolo = QString::fromLatin1(codice);
    r.CodiceArticoloCliFor = QString::fromLatin1(codiceCliFor);
    r.Quantita = InCentesimi(qta);
    r.Importo = InMillesimi(importo);
    r.Seriale = QString::fromLatin1(seriale);
    r.TipoLinea = QStringLiteral("DCAR");
    return r;
}

const TFatturaMatch kFattura{QStringLiteral("FCAR1"), 77};

// "upper row -> document id/row" for each upper row, and "document row ->
// upper row" for each lower one ("-" when none).
QString esito(const std::vector<TRigaCorr>& c, const std::vector<TRigaColl>& d)
{
    QStringList parti;
    for (const TRigaCorr& r : c)
        parti << QString::number(r.NRiga) + QStringLiteral(">") +
                     (r.IDDocMatch ? QString::number(r.IDDocMatch) + QLatin1Char('/') + QString::number(r.RigaDocMatch)
                                   : QStringLiteral("-"));
    parti << QStringLiteral("|");
    for (const TRigaColl& r : d)
        parti << QString::number(r.ID) + QLatin1Char('/') + QString::number(r.NRiga) + QStringLiteral("<") +
                     (r.IDFattMatch == kFattura.ID && r.MatchRigDoc == 0 ? QString::number(r.RigaFattMatch)
                                                                          : QStringLiteral("-"));
    return parti.join(QLatin1Char(' '));
}

} // namespace

TEST(StatoMatch, CodiciETesti)
{
    const char* testi[] = {"", "NULL", "FULL", "PART", "ERR", ""};
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(MatchStatusToStr(i), QString::fromLatin1(testi[i])) << i;
    EXPECT_EQ(MatchStatusToStr(-1), QString());
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(StrToMatchStatus(MatchStatusToStr(i)), i);
    for (const QVariant& v : {QVariant(), QVariant(QStringLiteral("full")), QVariant(QStringLiteral("")),
                              QVariant(QStringLiteral("FULL "))})
        EXPECT_EQ(StrToMatchStatus(v), 0) << v.toString().toStdString();
}

TEST(StatoMatch, RiferimentiDeiMemo)
{
    struct Caso {
        const char* testo;
        const char* attesi;   // "linea;id" joined by " "
    } casi[] = {
        {"x<DCAR;8>y<;4><ORDF;9", "DCAR;8"},
        {"a<DDT;12>b<;5><DCAR;7", "DDT;12"},
        {"<DDT;1><DDT;2>", "DDT;1 DDT;2"},
        {"<A<B;3>", "A<B;3"},          // a '<' inside a reference is collected
        {"<DDT;>;<DDT>", ""},           // without id or line nothing is stored
        {"DDT;4>", ""},
        {"<DCAR1;abc>", "DCAR1;abc"},  // the id is checked when it is stored
    };
    for (const Caso& c : casi) {
        QStringList letti;
        for (const TRiferimentoDoc& r : EstraiRiferimenti(QString::fromLatin1(c.testo))) letti << r.Linea + ';' + r.ID;
        EXPECT_EQ(letti.join(QLatin1Char(' ')), QString::fromLatin1(c.attesi)) << c.testo;
    }
    EXPECT_EQ(TestoRiferimento(QStringLiteral("DCAR1"), QStringLiteral("8")), QStringLiteral("<DCAR1;8>"));
}

TEST(StatoMatch, ImportoDellaLavorazioneNelleNote)
{
    struct Caso {
        const char* note;
        double qta;
        int decimali;
        qint64 millesimi;
    } casi[] = {
        {"<LAV:TAGLIO;0,125>", 1, 2, 120},          // halves to the even neighbour
        {"<LAV:TAGLIO;0,135>", 1, 2, 140},
        {"<LAV:TAGLIO;1,5>", 4, 2, 6000},
        {"<LAV:TAGLIO;abc>", 3, 2, 0},
        {"<LAV:TAGLIO;1,5", 4, 2, 0},               // no closing '>'
        {"nessuna lavorazione", 4, 2, 0},
        {"rif. <LAV:A;2;x> <LAV:B;3>", 2.5, 2, 5000},  // the first tag counts
        {"<LAV:A;0,3333>", 3, 3, 1000},
        {"<LAV:A>", 3, 2, 0},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ImportoDaLavorazione(QString::fromLatin1(c.note), InCentesimi(c.qta), c.decimali), c.millesimi) << c.note;
}

TEST(StatoMatch, TolleranzaSuiValoriDecimali)
{
    // As doubles 20,05 - 20,00 is 0,0500000000000007: more than the tolerance.
    ASSERT_GT(20.05 - 20.00, 0.05);
    struct Caso {
        double a, b;
        int scala;
        double tolleranza;
        bool concordi;
    } casi[] = {
        {20.00, 20.05, 3, 0.05, true},  {20.00, 20.06, 3, 0.05, false}, {10.00, 10.01, 3, 0.01, true},
        {10.00, 10.02, 3, 0.01, false}, {10.00, 10.00, 3, 0, true},     {10.00, 10.001, 3, 0, false},
        {1.00, 1.05, 2, 0.05, true},    {1.00, 1.06, 2, 0.05, false},   {-5.00, -4.95, 3, 0.05, true},
    };
    for (const Caso& c : casi) {
        const qint64 a = c.scala == 3 ? InMillesimi(c.a) : InCentesimi(c.a);
        const qint64 b = c.scala == 3 ? InMillesimi(c.b) : InCentesimi(c.b);
        EXPECT_EQ(ValoriConcordi(a, b, c.scala, c.tolleranza), c.concordi) << c.a << " " << c.b << " " << c.tolleranza;
    }
}

TEST(StatoMatch, PassateDiAbbinamento)
{
    struct Caso {
        const char* nome;
        std::vector<TRigaCorr> c;
        std::vector<TRigaColl> d;
        double tolleranza;
        const char* atteso;
    };
    std::vector<Caso> casi;
    // Pass 1 needs the serial: the row with the same serial wins over the
    // first row of the same code; without a serial the first row is taken.
    casi.push_back({"seriale", {corr(1, "A", 1, 10, "S1")}, {coll(5, 1, "A", 1, 10), coll(5, 2, "A", 1, 10, "S1")}, 0,
                    "1>5/2 | 5/1<- 5/2<1"});
    casi.push_back({"senza seriale", {corr(1, "A", 1, 10)}, {coll(5, 1, "A", 1, 10), coll(5, 2, "A", 1, 10, "S1")}, 0,
                    "1>5/1 | 5/1<1 5/2<-"});
    // Codes agree on either code of either side, case included.
    casi.push_back({"maiuscole", {corr(1, "abc", 1, 10)}, {coll(5, 1, "ABC", 1, 10), coll(5, 2, "abc", 1, 10)}, 0,
                    "1>5/2 | 5/1<- 5/2<1"});
    casi.push_back({"codice fornitore", {corr(1, "", 1, 10, "", "F1")},
                    {coll(5, 1, "X", 1, 10, "", "F9"), coll(5, 2, "F1", 1, 10)}, 0, "1>5/2 | 5/1<- 5/2<1"});
    // Pass 3: quantity and amount, whatever the code.
    casi.push_back({"quantita", {corr(1, "A", 3, 10)}, {coll(5, 1, "B", 2, 10), coll(5, 2, "B", 3, 10)}, 0,
                    "1>5/2 | 5/1<- 5/2<1"});
    // A row of quantity 0 pairs only in pass 4, after row 2 took the same
    // document row in pass 2: the document row ends pointing at row 1.
    casi.push_back({"quantita zero", {corr(1, "A", 0, 50), corr(2, "A", 2, 50)}, {coll(5, 1, "A", 2, 50)}, 0,
                    "1>5/1 2>5/1 | 5/1<1"});
    // Two invoice rows of 80,00 and one document row: both point at it, it
    // points at the second.
    casi.push_back({"stesso importo", {corr(1, "", 1, 80), corr(2, "", 1, 80)}, {coll(5, 1, "", 1, 80)}, 0,
                    "1>5/1 2>5/1 | 5/1<2"});
    casi.push_back({"tolleranza", {corr(1, "", 0, 20.00), corr(2, "", 0, 20.00)}, {coll(5, 1, "", 0, 20.06), coll(5, 2, "", 0, 20.05)},
                    0.05, "1>5/2 2>5/2 | 5/1<- 5/2<2"});
    casi.push_back({"tolleranza zero", {corr(1, "", 0, 20.00)}, {coll(5, 1, "", 0, 20.001), coll(5, 2, "", 0, 20.00)}, 0,
                    "1>5/2 | 5/1<- 5/2<1"});
    casi.push_back({"importo zero", {corr(1, "A", 1, 0)}, {coll(5, 1, "A", 1, 0)}, 0, "1>- | 5/1<-"});
    {
        // A document row matched with another invoice is never proposed; an
        // invoice row already settled is not paired again.
        TRigaColl altra = coll(5, 1, "A", 1, 10);
        altra.MatchRigDoc = 1;
        altra.IDFattMatch = 99;
        TRigaCorr saldata = corr(2, "A", 1, 10);
        saldata.MatchRigDoc = 1;
        casi.push_back({"gia abbinate", {corr(1, "A", 1, 10), saldata}, {altra, coll(6, 1, "A", 1, 10)}, 0,
                        "1>6/1 2>- | 5/1<- 6/1<1"});
    }
    for (Caso& c : casi) {
        AbbinaRighe(c.c, c.d, kFattura, c.tolleranza);
        EXPECT_EQ(esito(c.c, c.d), QString::fromLatin1(c.atteso)) << c.nome;
        for (const TRigaColl& r : c.d)
            if (r.MatchRigDoc == 0 && r.IDFattMatch != 0) EXPECT_EQ(r.LineaFattMatch, kFattura.Linea) << c.nome;
    }
}
