// The size slots of a size-grid print and the names of archived and mailed
// files, as tables of cases: no archive, no window.
#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>

#include "printing/core/ArchivioDocumenti.h"
#include "printing/core/GrigliaTaglie.h"
#include "printing/core/MailDocumento.h"

using namespace warf;

namespace {

// The slots as "code=label" joined by "|", empty slots as "-".
QString slot(const TGrigliaTaglie& g)
{
    // One text for the whole grid lets a single comparison check codes, labels, order and the
    // number of empty slots, and a failure prints the full grid.
    QStringList l;
    for (const TSlotTaglia& s : g.Slot) l << (s.Vuoto() ? QStringLiteral("-") : s.Codice + QLatin1Char('=') + s.Etichetta);
    return l.join(QLatin1Char('|'));
}

// Gives the tail of an expected grid in the form slot() writes: vuoti(3) is "-|-|-". The caller
// adds the "|" that joins it to the filled part.
QString vuoti(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i) l << QStringLiteral("-");
    return l.join(QLatin1Char('|'));
}

} // namespace

// Checks the ladder built without an operative set. Codes rise by 5; one ending in 0 is labelled
// with its first two digits, one ending in 5 with "1/2". The range is widened to whole pairs, so
// 365 to 380 runs from 360 to 385: 6 filled slots, and 18 empty ones to reach 24.
TEST(GrigliaTaglie, TheLadderRunsByHalfSizesFromTheLowestToTheHighest)
{
    struct Caso {
        const char *minima, *massima, *attesi;
        int vuotiDopo;
        bool ampiezza;
    } casi[] = {
        // A low size ending in 5 starts half a size lower, a high one ending in 0 ends half a size higher.
        {"365", "380", "360=36|365=1/2|370=37|375=1/2|380=38|385=1/2", 18, false},
        {"355", "400", "350=35|355=1/2|360=36|365=1/2|370=37|375=1/2|380=38|385=1/2|390=39|395=1/2|400=40|405=1/2", 12, false},
        {"360", "365", "360=36|365=1/2", 22, false},
        // More than 115 apart: cut at the low size + 115, with the warning.
        {"340", "470", nullptr, 0, true},
    };
    // The minimum alone tells the cases apart in the trace, so a new case needs a minimum of its
    // own.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.minima);
        const TGrigliaTaglie g = ComponiGrigliaTaglie(QStringLiteral("A07"), QString::fromLatin1(c.minima),
                                                      QString::fromLatin1(c.massima), QString(), {});
        ASSERT_TRUE(g.Riuscita);
        // A fatal check: the front and back slots read below need a grid that is not empty. It
        // ends the whole test, so the remaining cases don't run after a failure.
        ASSERT_EQ(g.Slot.size(), 24u);
        if (c.attesi) EXPECT_EQ(slot(g), QString::fromLatin1(c.attesi) + QLatin1Char('|') + vuoti(c.vuotiDopo));
        EXPECT_EQ(g.Avvisi.size(), c.ampiezza ? 1 : 0);
        if (c.ampiezza) {
            // 24 slots in steps of 5 span 23 * 5 = 115, so 340 can reach 455 at most. Going up to
            // 475 would take 28 slots. The grid still counts as successful and the warning tells
            // the user it is cut.
            EXPECT_EQ(g.Slot.front().Codice, QStringLiteral("340"));
            EXPECT_EQ(g.Slot.back().Codice, QStringLiteral("455"));
            EXPECT_EQ(g.Avvisi.front(), QStringLiteral("Attenzione: l'articolo A07 ha troppa differenza tra la taglia minima e massima "
                                                       "quindi non comparirà interamente nel report!"));
        }
    }
}

// Without a set, both bounds must be usable numbers. Either one being text is enough to fail, and
// a minimum of "0" is refused in the same way.
TEST(GrigliaTaglie, SizesThatAreNoNumbersGiveNoGrid)
{
    for (const auto& [minima, massima] : {std::pair{"A1", "380"}, std::pair{"365", "A1"}, std::pair{"0", "380"}, std::pair{"", ""}}) {
        SCOPED_TRACE(minima);
        const TGrigliaTaglie g = ComponiGrigliaTaglie(QStringLiteral("A07"), QString::fromLatin1(minima), QString::fromLatin1(massima),
                                                      QString(), {});
        EXPECT_FALSE(g.Riuscita);
        // Exactly one warning, also for the last case, where both bounds are empty.
        ASSERT_EQ(g.Avvisi.size(), 1);
        EXPECT_EQ(g.Avvisi.front(), QStringLiteral("Attenzione: per l'articolo A07 non è possibile calcolare un elenco standard di "
                                                   "taglie (rilevati valori non numerici)"));
    }
}

// Checks that the set's own sizes fill the slots when it covers the article, and that an unusable
// set leaves a warning as the first message. The set is handed in by the test, so its name in the
// list serves the choice of the case and the wording.
TEST(GrigliaTaglie, AnOperativeSetGivesItsSizesInOrderOrFallsBackToTheLadder)
{
    const std::vector<TTagliaOperativa> set{{QStringLiteral("S"), QStringLiteral("Small")},
                                            {QStringLiteral("M"), QStringLiteral("Medium")},
                                            {QStringLiteral("4600"), QStringLiteral("Quarantasei e mezzo")}};
    // Codes cut to three characters, labels to ten; non-numbers count as 0.
    TGrigliaTaglie g = ComponiGrigliaTaglie(QStringLiteral("B1"), QStringLiteral("0"), QStringLiteral("460"), QStringLiteral("TG1"), set);
    EXPECT_TRUE(g.Riuscita);
    EXPECT_TRUE(g.Avvisi.isEmpty());
    // The sizes keep the order of the set and are not sorted; the three of them leave 21 empty
    // slots.
    EXPECT_EQ(slot(g), QStringLiteral("S=Small|M=Medium|460=Quarantase|") + vuoti(21));

    struct Caso {
        const char *elenco, *minima, *massima;
        bool conTaglie;
        const char* avviso;
    } casi[] = {
        {"TG1,TG2", "365", "370", true,
         "Attenzione: l'articolo B1 ha una taglia operativa non omogenea per tutte le taglie: verrà dunque calcolato un elenco standard di taglie"},
        {"TG9", "365", "370", false, "Attenzione: l'articolo B1 ha la taglia operativa TG9 che non è stata trovata"},
        {"TG1", "365", "5000", true,
         "Attenzione: l'articolo B1 nel testo del documento eccede il limite superiore previsto per la sua taglia operativa"},
        {"TG1", "-5", "370", true,
         "Attenzione: l'articolo B1 nel testo del documento eccede il limite inferiore previsto per la sua taglia operativa"},
    };
    // In the order of the table: two names in the list mean the sizes don't share one set; a name
    // with no sizes counts as not found; 5000 lies above the set's highest size; -5 lies below its
    // lowest, which is 0 because of S and M.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.elenco);
        g = ComponiGrigliaTaglie(QStringLiteral("B1"), QString::fromLatin1(c.minima), QString::fromLatin1(c.massima),
                                 QString::fromLatin1(c.elenco), c.conTaglie ? set : std::vector<TTagliaOperativa>{});
        ASSERT_FALSE(g.Avvisi.isEmpty());
        // Only the first warning is compared, so a case may give further ones without failing.
        EXPECT_EQ(g.Avvisi.front(), QString::fromUtf8(c.avviso));
    }
    // After the warning the ladder stands in.
    g = ComponiGrigliaTaglie(QStringLiteral("B1"), QStringLiteral("365"), QStringLiteral("370"), QStringLiteral("TG1,TG2"), set);
    EXPECT_TRUE(g.Riuscita);
    // 365 is lowered to 360, so the slots begin 360, 365, 370 and the third is labelled "37".
    EXPECT_EQ(g.Slot[0].Codice, QStringLiteral("360"));
    EXPECT_EQ(g.Slot[2].Etichetta, QStringLiteral("37"));
}

// Runs the same function with the orders' policy. The ladder follows the same half-size steps,
// while the bounds of a set are reported differently: both breaches are told instead of the first
// one.
TEST(GrigliaTaglie, TheOrdersLadderAndBothBoundsOfTheirSets)
{
    const TPoliticaTaglie& ordini = PoliticaTaglieOrdini();
    struct Caso {
        const char *minima, *massima, *primo, *ultimo;
        int pieni;
        bool ampiezza;
    } casi[] = {
        {"370", "410", "370=37", "415=1/2", 10, false},
        {"395", "410", "390=39", "415=1/2", 6, false},
        // 485 ends half a size up already; 360 + 115 is the last slot.
        {"360", "485", "360=36", "475=1/2", 24, true},
    };
    // 370 to 410 ends at 415 and fills (415 - 370) / 5 + 1 = 10 slots. 395 is lowered to 390,
    // which gives 6.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.minima);
        const TGrigliaTaglie g =
            ComponiGrigliaTaglie(QStringLiteral("K1"), QString::fromLatin1(c.minima), QString::fromLatin1(c.massima), QString(), {}, ordini);
        ASSERT_TRUE(g.Riuscita);
        const int pieni = int(std::count_if(g.Slot.begin(), g.Slot.end(), [](const TSlotTaglia& s) { return !s.Vuoto(); }));
        EXPECT_EQ(pieni, c.pieni);
        EXPECT_EQ(g.Slot.front().Codice + QLatin1Char('=') + g.Slot.front().Etichetta, QLatin1String(c.primo));
        // The last filled slot is found from the count, which holds because the filled slots stand
        // together at the front.
        EXPECT_EQ(g.Slot[size_t(pieni - 1)].Codice + QLatin1Char('=') + g.Slot[size_t(pieni - 1)].Etichetta, QLatin1String(c.ultimo));
        EXPECT_EQ(g.Avvisi.size(), c.ampiezza ? 1 : 0);
    }
    // A set narrower than the article on both sides: both warnings, then the ladder.
    const std::vector<TTagliaOperativa> set{{QStringLiteral("380"), QStringLiteral("38")}, {QStringLiteral("390"), QStringLiteral("39")}};
    // The article's 400 is above the set's 390 and its 370 is below the set's 380. The upper bound
    // is reported first, so the order of the two checks below matters.
    TGrigliaTaglie g = ComponiGrigliaTaglie(QStringLiteral("K1"), QStringLiteral("370"), QStringLiteral("400"), QStringLiteral("TG1"), set, ordini);
    ASSERT_EQ(g.Avvisi.size(), 2);
    EXPECT_TRUE(g.Avvisi[0].contains(QStringLiteral("limite superiore")));
    EXPECT_TRUE(g.Avvisi[1].contains(QStringLiteral("limite inferiore")));
    EXPECT_EQ(g.Slot[0].Codice, QStringLiteral("370"));
    // The note's grid tells the first bound only.
    g = ComponiGrigliaTaglie(QStringLiteral("K1"), QStringLiteral("370"), QStringLiteral("400"), QStringLiteral("TG1"), set);
    EXPECT_EQ(g.Avvisi.size(), 1);
}

// Checks how a document's date, number and party become a file name, its folders and its link
// text. All cases start from one document, with characters in its number and name that must be
// replaced.
TEST(ArchivioDocumenti, NamesSubFoldersAndOffsetOfAnArchivedFile)
{
    TDocumentoArchivio d;
    d.Data = QDate(2025, 1, 14);
    d.Numero = QStringLiteral("7/C");
    d.CodiceSoggetto = QStringLiteral("1000");
    d.RagSoc = QStringLiteral("Rossi & Figli s.r.l.");
    struct Caso {
        const TPoliticaArchivio* p;
        bool regola;
        const char* nome;
    } casi[] = {
        {&PoliticaArchivioPDFDDT(false), false, "DDT2025_7_C.pdf"},
        {&PoliticaArchivioPDFDDT(true), false, "DDTcar2025_7_C.pdf"},
        {&PoliticaArchivioPDFDDT(false), true, "DDT2025_7_C_Rossi___Figli_s_r_l_.pdf"},
        {&PoliticaArchivioPDFFatture(false), false, "fattura2025_7_C.pdf"},
        {&PoliticaArchivioCSVDDT(), false, "DDT2025_7_C.csv"},
    };
    // Every replaced character gives its own underscore, so " & " becomes three. The flag adds the
    // party's name to the file name; the policy gives the prefix and the extension.
    for (const Caso& c : casi) EXPECT_EQ(NomeFileArchivio(*c.p, d, c.regola), QString::fromLatin1(c.nome));
    // Numbers that differ keep names that differ.
    for (const auto& [numero, nome] : {std::pair{"A/15", "fattura2025_A_15.pdf"}, {"A_15", "fattura2025_A%5F15.pdf"},
                                       {"A%5F15", "fattura2025_A%255F15.pdf"}, {"15", "fattura2025_15.pdf"}}) {
        // A slash becomes "_", so an underscore already in the number is written as %5F, or A/15
        // and A_15 would share one file. A percent sign becomes %25 for the same reason: A%5F15
        // would otherwise get the name of A_15.
        TDocumentoArchivio n = d;
        n.Numero = QLatin1String(numero);
        EXPECT_EQ(NomeFileArchivio(PoliticaArchivioPDFFatture(false), n, false), QLatin1String(nome));
    }
    // True gives year, month and day folders, padded with zeros; false gives one folder named by
    // the party's code.
    EXPECT_EQ(SottoCartelleArchivio(true, d), QStringList({QStringLiteral("2025"), QStringLiteral("01"), QStringLiteral("14")}));
    EXPECT_EQ(SottoCartelleArchivio(false, d), QStringList{QStringLiteral("1000")});
    // The slash is replaced here too, so the code stays a single folder name and can't lead to the
    // parent folder.
    d.CodiceSoggetto = QStringLiteral("../x");
    EXPECT_EQ(SottoCartelleArchivio(false, d), QStringList{QStringLiteral(".._x")});
    d.CodiceSoggetto.clear();
    // An empty code gives no folder level at all, not a level with an empty name.
    EXPECT_TRUE(SottoCartelleArchivio(false, d).isEmpty());
    EXPECT_EQ(DescrizioneCollegamentoArchivio(d), QStringLiteral("Data doc.: 14/01/2025 Num. doc.: 7_C"));

    const QDate oggi(2025, 1, 15);
    struct Offset {
        QDate data;
        const char* offset;
        bool riscrive;
    } offset[] = {{oggi, "0", true}, {oggi.addDays(-1), "0", false}, {oggi.addDays(-1), "1", true},
                  {oggi.addDays(-1), "abc", false}, {oggi.addDays(-3), "2", false}};
    // A file may be rewritten while its age in days is within the offset: yesterday's needs at
    // least 1, and one of three days ago is too old for 2. An offset that is no number acts like
    // 0.
    for (const Offset& o : offset) EXPECT_EQ(RiscriviFileArchivio(o.data, oggi, QString::fromLatin1(o.offset)), o.riscrive) << o.offset;
}

// Follows the mail data from the attached file's name and path, through the choice of recipients,
// to the sender's account.
TEST(MailDocumento, AttachedFileRecipientsAndAccount)
{
    const QString nome = NomeFileConNumeroData(QStringLiteral("Bolla.pdf"), QStringLiteral("3/D"), QDate(2025, 2, 20));
    EXPECT_EQ(nome, QStringLiteral("Bolla_3_D_20_02_2025.pdf"));
    // Number and date go before the extension when there is one; a name without an extension gets
    // none.
    EXPECT_EQ(NomeFileConNumeroData(QStringLiteral("Bolla"), QStringLiteral("3"), QDate(2025, 2, 20)), QStringLiteral("Bolla_3_20_02_2025"));
    struct Caso {
        const char *cartella, *temp;
        bool foglio;
        const char* atteso;
    } casi[] = {
        {"Pdf", "/tmp/warf", false, "/tmp/warf/Pdf/Bolla_3_D_20_02_2025.pdf"},
        {"Pdf", "/tmp/warf/", true, "/tmp/warf/Pdf/Bolla_3_D_20_02_2025"},
        {"/srv/out", "/tmp/warf", false, "/srv/out/Bolla_3_D_20_02_2025.pdf"},
        {"", "/tmp/warf", false, "/tmp/warf/Bolla_3_D_20_02_2025.pdf"},
        {"Pdf", "", false, ""},
    };
    // A relative folder is placed under the temporary one, an absolute folder is used as it is,
    // and an empty folder means the temporary one itself. A relative folder without a temporary
    // one gives no path. The flag drops the extension.
    for (const Caso& c : casi)
        EXPECT_EQ(ComponiPercorsoFileMail(QString::fromLatin1(c.cartella), QString::fromLatin1(c.temp), nome, c.foglio),
                  QString::fromLatin1(c.atteso))
            << c.cartella;
    EXPECT_TRUE(ComponiPercorsoFileMail(QStringLiteral("/srv/out"), QString(), QString(), false).isEmpty());
    // The extension is dropped whatever its case.
    EXPECT_EQ(ComponiPercorsoFileMail(QStringLiteral("Pdf"), QStringLiteral("/t"), QStringLiteral("B.PDF"), true), QStringLiteral("/t/Pdf/B"));

    struct Regola {
        const char *regola, *email, *fatture, *ordini, *atteso;
    } regole[] = {{"", "a@x.it", "f@x.it", "o@x.it", "a@x.it"},          {"Mail principale", "a@x.it", "f@x.it", "", "a@x.it"},
                  {"Mail fatture", "a@x.it", "", "o@x.it", "a@x.it"},    {"Mail fatture", "a@x.it", "f@x.it", "", "f@x.it"},
                  {"Mail ordini", "a@x.it", "f@x.it", "", "a@x.it"},     {"Mail ordini", "a@x.it", "", "o@x.it", "o@x.it"},
                  {"Mail magazzino", "a@x.it", "f@x.it", "o@x.it", ""}};
    // A rule whose own address is empty falls back to the main address, as does an empty rule. An
    // unknown rule gives no address, even with all three filled in.
    for (const Regola& r : regole)
        EXPECT_EQ(IndirizzoPerRegola(QString::fromLatin1(r.regola), QString::fromLatin1(r.email), QString::fromLatin1(r.fatture),
                                     QString::fromLatin1(r.ordini)),
                  QString::fromLatin1(r.atteso))
            << r.regola;
    // The semicolon is written only between two addresses, so an empty side leaves no stray
    // separator.
    EXPECT_EQ(AccodaIndirizzo(QString(), QStringLiteral("ag@x.it")), QStringLiteral("ag@x.it"));
    EXPECT_EQ(AccodaIndirizzo(QStringLiteral("a@x.it"), QStringLiteral("ag@x.it")), QStringLiteral("a@x.it;ag@x.it"));
    EXPECT_EQ(AccodaIndirizzo(QStringLiteral("a@x.it"), QString()), QStringLiteral("a@x.it"));

    TParametriInvioMail p;
    EXPECT_FALSE(p.Completi());
    p.MittenteIndirizzo = QStringLiteral("m@x.it");
    p.Utente = QStringLiteral("u");
    p.Password = QStringLiteral("p");
    EXPECT_FALSE(p.Completi());   // no server
    p.Smtp = QStringLiteral("127.0.0.1");
    EXPECT_TRUE(p.Completi());
    TParametriInvioMail altro;
    // A value of 2 makes the account complete with no address, user, password or server.
    altro.AppInvioMail = 2;
    EXPECT_TRUE(altro.Completi());
    TDatiMail m;
    // The choice reaches the mail data as the text "2", and the account fields stay empty.
    ImpostaMittenteMail(altro, m);
    EXPECT_EQ(m.UsaDefault, QStringLiteral("2"));
    EXPECT_TRUE(m.Password.isEmpty() && m.Smtp.isEmpty() && m.MittenteIndirizzo.isEmpty());
}
