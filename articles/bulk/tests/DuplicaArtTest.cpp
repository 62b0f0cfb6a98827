// The automatic duplication: the code composed from the abbreviations, the
// copy of an article with its second record, bill of materials and steps,
// the exclusions and the summary, and an article whose step copy fails.
#include <gtest/gtest.h>

#include <memory>

#include "articles/bulk/DuplicaArtForm.h"
#include "articles/bulk/tests/ArchivioMassivi.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using testing_support::ArchivioMassivi;
using warf::ComponiCodiceDuplicato;
using warf::TDuplicaArtForm;

namespace {

// Checks the composed code on plain strings, then runs the duplication form on a test archive and
// reads the result from the summary text and the tables. INFO1 steers the run: '+' requests a
// copy, '++' marks an article as done, and the copy itself starts with NULL. The fixture supplies
// the classifications, whose DESCRIZIONE2 is the abbreviation, and distinta() adds the bill and
// the steps of an article. Articles and answers must be in place before the click, which performs
// the whole run.
TEST(CodiceDuplicato, TakesTheAbbreviationsInTheirOrderAndWidths)
{
    struct Caso {
        std::array<QString, 6> sigle;   // classifications 1 to 6
        QString codice;
        // An `esclusa` of 0 means that a code was composed; otherwise it is the number of the
        // classification at fault and `larghezza` the letters it needs.
        int esclusa, larghezza;
    };
    // A missing abbreviation fills its place with X, so six missing ones give 2 + 1 + 2 + 1 + 2 +
    // 2 = 10 of them. In the second case ABCD is cut to AB and CCC to CC, giving AB, K, CC, Q, EE,
    // BB.
    const std::vector<Caso> casi = {
        {{}, QStringLiteral("XXXXXXXXXX"), 0, 0},
        // 4 (2), 1 (1), 3 (2), 6 (1), 5 (2), 2 (2); longer ones are cut.
        {{QStringLiteral("K"), QStringLiteral("BB"), QStringLiteral("CCC"), QStringLiteral("ABCD"), QStringLiteral("EE"),
          QStringLiteral("Q")},
         QStringLiteral("ABKCCQEEBB"), 0, 0},
        // A one-letter abbreviation is enough for 1 and 6 only.
        {{QString(), QStringLiteral("Z")}, QString(), 2, 2},
        {{QString(), QString(), QString(), QStringLiteral("A")}, QString(), 4, 2},
        // The first short one (in code order) is the one reported.
        {{QString(), QStringLiteral("Z"), QString(), QStringLiteral("A")}, QString(), 4, 2},
    };
    for (const Caso& c : casi) {
        const auto r = ComponiCodiceDuplicato(c.sigle);
        EXPECT_EQ(r.Esclusa, c.esclusa) << c.codice.toStdString();
        EXPECT_EQ(r.Larghezza, c.larghezza);
        // The code is compared only when one was composed; for an excluded case nothing is
        // required of it.
        if (c.esclusa == 0) EXPECT_EQ(r.Codice, c.codice);
    }
}

class Duplicazione : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        a.classe(1, 1, QStringLiteral("LEGNO"), QStringLiteral("L"));
        // One letter where two are needed, so an article with this entry is excluded; ROSSO in the
        // same list has a fitting one.
        a.classe(2, 1, QStringLiteral("CORTO"), QStringLiteral("Z"));
        a.classe(2, 2, QStringLiteral("ROSSO"), QStringLiteral("RO"));
        // Longer than its two places on purpose: it enters the code as PI.
        a.classe(4, 1, QStringLiteral("PINO"), QStringLiteral("PINO"));
        a.classe(6, 1, QStringLiteral("GRANDE"), QStringLiteral("G"));
    }
    // The bill of materials and two steps of three components each.
    void distinta(const QString& codice, const QString& estensione)
    {
        // The two tables mark a missing extension differently, '0' in the bill and NULL in the
        // steps, and the copy has to respect both.
        const QString estDist = estensione.isEmpty() ? QStringLiteral("'0'") : QLatin1Char('\'') + estensione + QLatin1Char('\'');
        const QString estLav = estensione.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + estensione + QLatin1Char('\'');
        for (int r = 1; r <= 2; ++r)
            a.exec(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                                  "QUANTITACOMPONENTE) VALUES ('%1', %2, %3, 'VITE', %3)")
                       .arg(codice, estDist)
                       .arg(r));
        for (int f = 1; f <= 2; ++f) {
            // Stepping the generator by 1 gives the new step its ID. The components below read the
            // same value back with a step of 0, so nothing else may draw from the generator in
            // between.
            a.exec(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, ESTENSIONECODICE, SEQUENZA, CODICELAVORAZIONE) "
                                  "VALUES (GEN_ID(IDDISTLAVCOUNTER, 1), '%1', %2, %3, 'TAGLIO')")
                       .arg(codice, estLav)
                       .arg(f));
            // The component code carries the number of its step, COMP1 or COMP2, so a component
            // copied under the wrong step shows up.
            for (int c = 1; c <= 3; ++c)
                a.exec(QStringLiteral("INSERT INTO DISTART (IDDISTLAV, SEQUENZA, CODICECOMPONENTE, QUANTITA) VALUES "
                                      "(GEN_ID(IDDISTLAVCOUNTER, 0), %1, 'COMP%2', %1)")
                           .arg(c)
                           .arg(f));
        }
    }
    // Empty lines are kept as empty entries, so the blank line before the totals can be compared
    // too.
    QStringList riepilogo(TDuplicaArtForm& f) { return f.MemoRiepilogo->toPlainText().split(QLatin1Char('\n')); }
    ArchivioMassivi a;
    plat::ScriptedMessages messaggi;
};

TEST_F(Duplicazione, CopiesTheFlaggedArticlesAndReportsTheOthers)
{
    // With no classifications, this article and the next both compose to XXXXXXXXXX: the first
    // takes the code and the second finds it in use.
    a.articolo(QStringLiteral("NUDO1"), QString(), QStringLiteral("INFO1 = '+'"));
    a.articolo(QStringLiteral("NUDO2"), QString(), QStringLiteral("INFO1 = '+'"));
    a.articolo(QStringLiteral("CORTO"), QStringLiteral("S"), QStringLiteral("INFO1 = '+', CLASSIFICAZIONE2 = 'CORTO'"));
    // The code becomes PI (4), L (1), XX (3), G (6), XX (5), RO (2), that is PILXXGXXRO, and the
    // extension M is carried over. The ID is kept to check the source's flag afterwards.
    const int tavolo = a.articolo(QStringLiteral("TAVOLO"), QStringLiteral("M"),
                                  QStringLiteral("INFO1 = '+', CLASSIFICAZIONE1 = 'LEGNO', CLASSIFICAZIONE2 = 'ROSSO', "
                                                 "CLASSIFICAZIONE4 = 'PINO', CLASSIFICAZIONE6 = 'GRANDE', PREZZOVENDITA = 12, "
                                                 "DESCRIZIONE2 = 'seconda'"));
    // Neither '++' nor 'x' requests a copy, so the question counts 4 articles out of the 6.
    a.articolo(QStringLiteral("FATTO"), QString(), QStringLiteral("INFO1 = '++'"));
    a.articolo(QStringLiteral("ALTRO"), QString(), QStringLiteral("INFO1 = 'x'"));
    distinta(QStringLiteral("TAVOLO"), QStringLiteral("M"));
    distinta(QStringLiteral("NUDO1"), QString());

    TDuplicaArtForm f(a.modulo());
    messaggi.answer(plat::mrYes);
    f.ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Sono stati rilevati 4 articoli da duplicare: procedere?"),
                                             QStringLiteral("Elaborazione terminata")}));
    // The lines follow the order in which the articles were added, not that of their codes. An
    // exclusion for a short abbreviation takes two lines but counts as one article.
    EXPECT_EQ(riepilogo(f),
              (QStringList{
                  QStringLiteral("Articolo NUDO1 duplicato in XXXXXXXXXX"),
                  QStringLiteral("Articolo NUDO2 escluso dalla duplicazione perché già presente nella versione XXXXXXXXXX"),
                  QStringLiteral("Articolo CORTO S ecluso dalla duplicazione: controllare la DESCRIZIONE2 della "
                                 "CLASSIFICAZIONE2 \"CORTO\""),
                  QStringLiteral("(Sigla di 2 caratteri)"),
                  QStringLiteral("Articolo TAVOLO M duplicato in PILXXGXXRO M"),
                  QString(),
                  QStringLiteral("Duplicazione terminata"),
                  QStringLiteral("- Articoli elaborati: 4"),
                  QStringLiteral("- Articoli duplicati: 2"),
                  QStringLiteral("- Articoli scartati: 2"),
              }));

    // The copy: its columns, its second record, the flags.
    const QString nuovo = a.sql(QStringLiteral("SELECT ID FROM ANAMAG WHERE CODICE = 'PILXXGXXRO'"));
    // COALESCE is needed because a NULL INFO1 would turn the whole concatenated text into NULL.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT ESTENSIONE || '|' || DESCRIZIONE2 || '|' || PREZZOVENDITA || '|' || "
                                   "COALESCE(INFO1, '-') FROM ANAMAG WHERE ID = %1").arg(nuovo)),
              QStringLiteral("M|seconda|12.0000|-"));
    // The second record shares the ID of the article, so the copy's own new ID must lead to it.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT CODICE || '|' || ESTENSIONE FROM ANAMAG2 WHERE ID = %1").arg(nuovo)),
              QStringLiteral("PILXXGXXRO|M"));
    EXPECT_EQ(a.sql(QStringLiteral("SELECT INFO1 FROM ANAMAG WHERE ID = %1").arg(tavolo)), QStringLiteral("++"));
    // Excluded articles keep their '+' and remain candidates for a later run.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT LIST(CODICE || '=' || INFO1, ',') FROM (SELECT CODICE, INFO1 FROM ANAMAG WHERE "
                                   "CODICE IN ('NUDO2', 'CORTO', 'FATTO', 'ALTRO') ORDER BY CODICE)")),
              QStringLiteral("ALTRO=x,CORTO=+,FATTO=++,NUDO2=+"));
    // Without extension: the copy has none, the bill keeps '0', the steps NULL.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG A JOIN ANAMAG2 B ON B.ID = A.ID WHERE A.CODICE = "
                                   "'XXXXXXXXXX' AND A.ESTENSIONE IS NULL AND B.ESTENSIONE IS NULL")),
              QStringLiteral("1"));
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM DISTINT WHERE CODICEARTICOLO = 'XXXXXXXXXX' AND ESTENSIONECODICE = '0'")),
              QStringLiteral("2"));
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM DISTLAV WHERE CODICEARTICOLO = 'XXXXXXXXXX' AND ESTENSIONECODICE IS NULL")),
              QStringLiteral("2"));
    // Two new steps of the copy, three components each, pointing to them.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM DISTINT WHERE CODICEARTICOLO = 'PILXXGXXRO' AND ESTENSIONECODICE = 'M'")),
              QStringLiteral("2"));
    // Components are looked up through the IDs of the copied steps. Had the copies kept pointing
    // to the source's steps, these lists would be empty.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT LIST(L.SEQUENZA || ':' || (SELECT LIST(D.CODICECOMPONENTE, '+') FROM DISTART D "
                                   "WHERE D.IDDISTLAV = L.ID), ',') FROM (SELECT * FROM DISTLAV WHERE CODICEARTICOLO = "
                                   "'PILXXGXXRO' AND ESTENSIONECODICE = 'M' ORDER BY SEQUENZA) L")),
              QStringLiteral("1:COMP1+COMP1+COMP1,2:COMP2+COMP2+COMP2"));
    // The source still has its 2 x 3 components: none were moved away from it or added to it.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM DISTART WHERE IDDISTLAV IN (SELECT ID FROM DISTLAV WHERE "
                                   "CODICEARTICOLO = 'TAVOLO')")),
              QStringLiteral("6"));

    // A second run finds nothing.
    messaggi.clear();
    // Clears the flags left on NUDO2 and CORTO, which would otherwise be offered again.
    a.exec(QStringLiteral("UPDATE ANAMAG SET INFO1 = NULL WHERE INFO1 = '+'"));
    f.ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun articolo da duplicare")});
}

TEST_F(Duplicazione, AFailedStepCopyKeepsTheArticleFlaggedAndNothingOfIt)
{
    a.articolo(QStringLiteral("TAVOLO"), QStringLiteral("M"), QStringLiteral("INFO1 = '+'"));
    // Its only abbreviation gives XX, X, XX, G, XX, XX, a different code from TAVOLO's, so the
    // trigger does not concern it.
    a.articolo(QStringLiteral("SEDIA"), QString(), QStringLiteral("INFO1 = '+', CLASSIFICAZIONE6 = 'GRANDE'"));
    distinta(QStringLiteral("TAVOLO"), QStringLiteral("M"));
    a.exec(QStringLiteral("CREATE EXCEPTION FASE_RIFIUTATA 'fase rifiutata'"));
    // Only steps with the new code are refused, so the failure comes in the middle of the copy and
    // not while the test data is written.
    a.exec(QStringLiteral("CREATE TRIGGER DISTLAV_RIFIUTA FOR DISTLAV BEFORE INSERT AS BEGIN IF (NEW.CODICEARTICOLO = "
                          "'XXXXXXXXXX') THEN EXCEPTION FASE_RIFIUTATA; END"));
    TDuplicaArtForm f(a.modulo());
    messaggi.answer(plat::mrYes);
    f.ButtonElaboraClick();
    const QStringList r = riepilogo(f);
    // Stops here on a shorter summary, because the first two lines are read by index below.
    ASSERT_GE(r.size(), 2);
    EXPECT_EQ(r[0], QStringLiteral("Duplicazione fallita della distinta lavorazione articolo TAVOLO M in XXXXXXXXXX M:"));
    // The line after the failure message holds the statement that failed.
    EXPECT_TRUE(r[1].startsWith(QLatin1String("INSERT INTO DISTLAV"))) << r[1].toStdString();
    // One failed article does not end the run: the next is still copied and is the one counted.
    EXPECT_TRUE(r.contains(QStringLiteral("Articolo SEDIA duplicato in XXXXXGXXXX")));
    EXPECT_TRUE(r.contains(QStringLiteral("- Articoli duplicati: 1")));
    // The flag stays '+', so the article can be tried again once the cause is gone.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT INFO1 FROM ANAMAG WHERE CODICE = 'TAVOLO'")), QStringLiteral("+"));
    // RDB$DATABASE has a single row, so the three counts come back as one text. The article, its
    // second record and its bill must all be undone along with the refused step.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT (SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'XXXXXXXXXX') || '|' || (SELECT "
                                   "COUNT(*) FROM ANAMAG2 WHERE CODICE = 'XXXXXXXXXX') || '|' || (SELECT COUNT(*) FROM "
                                   "DISTINT WHERE CODICEARTICOLO = 'XXXXXXXXXX') FROM RDB$DATABASE")),
              QStringLiteral("0|0|0"));
}

TEST_F(Duplicazione, NoToTheQuestionCopiesNothing)
{
    a.articolo(QStringLiteral("TAVOLO"), QString(), QStringLiteral("INFO1 = '+'"));
    TDuplicaArtForm f(a.modulo());
    messaggi.answer(plat::mrNo);
    f.ButtonElaboraClick();
    // The question is the only message; after a No there is no closing one.
    EXPECT_EQ(messaggi.texts().size(), 1);
    EXPECT_EQ(a.sql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG")), QStringLiteral("1"));
}

} // namespace
