// The code-substitution chains: the walk of one article in memory, and the
// run that rebuilds the chain table (company and alternative company),
// keeping the previous chains when an insert fails.
#include <gtest/gtest.h>

#include <memory>

#include "articles/bulk/ElabCateneForm.h"
#include "articles/bulk/ValorizzazioneCatene.h"
#include "articles/bulk/tests/ArchivioMassivi.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using testing_support::ArchivioMassivi;
using warf::TArchivioCatene;
using warf::TArticoloCatena;
using warf::TElabCateneForm;

namespace {

// "A>B" gives A the substitute B, "B<A" gives B the previous A; "A" alone
// is an article without links; ":" separates the extension ("A:1").
TArchivioCatene archivio(const QStringList& articoli)
{
    TArchivioCatene t;
    // Without a ":" the extension stays a null string, the same as a NULL column read from the
    // archive.
    auto parte = [](const QString& s, QString& c, QString& e) {
        const QStringList p = s.split(QLatin1Char(':'));
        c = p[0];
        e = p.size() > 1 ? p[1] : QString();
    };
    for (const QString& riga : articoli) {
        TArticoloCatena a;
        QString resto = riga;
        // The substitute has to be cut off before the previous code is sought. "B<A>C" first
        // yields C and leaves "B<A", which then yields A and B; the other way round, the previous
        // code would come out as "A>C".
        const qsizetype s = resto.indexOf(QLatin1Char('>'));
        if (s >= 0) {
            parte(resto.mid(s + 1), a.CodiceSostituente, a.EstSostituente);
            resto = resto.left(s);
        }
        const qsizetype p = resto.indexOf(QLatin1Char('<'));
        if (p >= 0) {
            parte(resto.mid(p + 1), a.CodicePrecedente, a.EstPrecedente);
            resto = resto.left(p);
        }
        parte(resto, a.Codice, a.Estensione);
        t.Aggiungi(a);
    }
    return t;
}

QString catena(const TArchivioCatene& t, const QString& codice, QStringList& log)
{
    QStringList m;
    // Extensions are left out of the result and the warnings get no suffix. An invalid chain comes
    // back as an empty text.
    for (const auto& x : warf::RicavaCatenaArticolo(t, codice, QString(), QString(), log)) m << x.Codice;
    return m.join(QLatin1Char(','));
}

TEST(CatenaArticolo, WalksBackToTheFirstMemberThenForward)
{
    struct Caso {
        QStringList articoli;
        QString da, catena, log;
    };
    // The first case starts at C, goes back through B to A and then lists forward from A. A wrong
    // link backwards voids the chain, while one forwards merely ends it: "A<A" gives nothing,
    // "A>A" still gives A. The two spaces in the warnings surround the empty extension.
    const std::vector<Caso> casi = {
        {{"A>B", "B<A>C", "C<B"}, "C", "A,B,C", ""},
        {{"A<A"}, "A", "", "Attenzione: l'articolo A  fa riferimento a se stesso come codice precedente"},
        {{"A<B", "B<A"}, "A", "", "Attenzione: l'articolo B  ricorre più volte nella stessa catena"},
        {{"A<B", "B<A"}, "B", "", "Attenzione: l'articolo A  ricorre più volte nella stessa catena"},
        // A missing substitute ends the chain with it; a missing previous gives none.
        {{"A>Z"}, "A", "A,Z", ""},
        {{"A<Z"}, "A", "", ""},
        {{"A>A"}, "A", "A", "Attenzione: l'articolo A  fa riferimento a se stesso come codice sostituente"},
        // X's previous H names Y as substitute: the chain is H, Y without X.
        {{"H>Y", "X<H", "Y"}, "X", "H,Y", ""},
    };
    for (const Caso& c : casi) {
        // A fresh log for each case, so that warnings do not carry over into the next comparison.
        QStringList log;
        EXPECT_EQ(catena(archivio(c.articoli), c.da, log), c.catena) << c.articoli.join(' ').toStdString();
        EXPECT_EQ(log.join('\n'), c.log) << c.articoli.join(' ').toStdString();
    }
}

class Catene : public ::testing::Test {
protected:
    void SetUp() override { plat::setLibraryFormats(); }
    // An article with its links ("B" / "" for none).
    void articolo(ArchivioMassivi& x, const QString& codice, const QString& est, const QString& prec, const QString& sost)
    {
        // Turns an empty link into SQL NULL and quotes the others. Only the codes of the links are
        // written, not their extensions.
        auto t = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + v + QLatin1Char('\''); };
        x.articolo(codice, est,
                   QStringLiteral("CODICEPRECEDENTE = %1, CODICESOSTITUENTE = %2").arg(t(prec), t(sost)));
    }
    QString righe(ArchivioMassivi& x)
    {
        // One "chain:company:code:extension:level" group per row; an article without extension is
        // stored with '0'. The inner ordering keeps the text comparable from run to run.
        return x.sql(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT IDCATENA || ':' || DITTA || ':' || CODICEARTICOLO || "
                                    "':' || ESTENSIONE || ':' || LIVELLO AS R FROM CATENECAMBICOD ORDER BY IDCATENA, DITTA, "
                                    "LIVELLO)"));
    }
    ArchivioMassivi a;
    plat::ScriptedMessages messaggi;
};

TEST_F(Catene, RebuildsTheTableAndLogsTheBrokenLinks)
{
    articolo(a, QStringLiteral("A"), QString(), QString(), QStringLiteral("B"));
    articolo(a, QStringLiteral("B"), QString(), QStringLiteral("A"), QStringLiteral("C"));
    articolo(a, QStringLiteral("C"), QString(), QStringLiteral("B"), QString());
    // Names its own code as the previous one, so it gets a warning and no chain.
    articolo(a, QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("D"), QString());
    // An old chain of another company is gone after the run.
    a.exec(QStringLiteral("INSERT INTO CATENECAMBICOD VALUES (7, 'ALTRA', 'Q', '0', 1)"));
    TElabCateneForm f(a.modulo());
    messaggi.answer(plat::mrYes);
    f.ButtonValorizzaCateneClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare la valorizzazione delle catene?"),
                                             QStringLiteral("Elaborazione completata")}));
    // A, B and C form one chain with levels 1 to 3. B and C have links of their own but, being
    // members already, do not start further chains.
    EXPECT_EQ(righe(a), QStringLiteral("1:DITTA:A:0:1 1:DITTA:B:0:2 1:DITTA:C:0:3"));
    EXPECT_EQ(f.MemoRiepilogo->toPlainText().split('\n'),
              (QStringList{QStringLiteral("Inizio riversamento catene"),
                           QStringLiteral("Attenzione: l'articolo D 1 fa riferimento a se stesso come codice precedente"),
                           QStringLiteral("Riversamento completato: riversate 1 catene")}));
    EXPECT_EQ(f.caption(), QStringLiteral("Valorizzazione catene  - Utente: mario - Ditta: DITTA"));
}

TEST_F(Catene, NeutralMembersAndLinksOutsideTheChainAreLogged)
{
    // H > Y, X < H: the chain H, Y is written at H; X, in no chain, walks
    // back to H and writes H, Y again without itself; Y (no links of its
    // own) is NEUTRO. K > L but L < M: L is in K's chain, M is not.
    articolo(a, QStringLiteral("H"), QString(), QString(), QStringLiteral("Y"));
    articolo(a, QStringLiteral("K"), QString(), QString(), QStringLiteral("L"));
    // By the time L is reached it already belongs to K's chain, so it starts none; its previous
    // code M, absent from that chain, is reported instead.
    articolo(a, QStringLiteral("L"), QString(), QStringLiteral("M"), QString());
    articolo(a, QStringLiteral("M"), QString(), QString(), QString());
    articolo(a, QStringLiteral("X"), QString(), QStringLiteral("H"), QString());
    articolo(a, QStringLiteral("Y"), QString(), QString(), QString());
    TElabCateneForm f(a.modulo());
    messaggi.answer(plat::mrYes);
    f.ButtonValorizzaCateneClick();
    // The numbers follow the order of the codes: H opens chain 1, K chain 2 and X chain 3. L and Y
    // are members by then, and M has no links, so it appears nowhere in the table.
    EXPECT_EQ(righe(a), QStringLiteral("1:DITTA:H:0:1 1:DITTA:Y:0:2 2:DITTA:K:0:1 2:DITTA:L:0:2 3:DITTA:H:0:1 3:DITTA:Y:0:2"));
    const QStringList log = f.MemoRiepilogo->toPlainText().split('\n');
    // On a string list, contains() wants an entry equal to the whole line, so the wording is
    // checked in full.
    EXPECT_TRUE(log.contains(QStringLiteral("L'articolo Y  NEUTRO è stato valorizzato come catena"))) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Riversamento completato: riversate 3 catene")));
    EXPECT_TRUE(log.contains(QStringLiteral("Articolo L : il codice precedente M  non è stato trovato nella catena")));
}

TEST_F(Catene, TheAlternativeCompanyGetsItsChainUnderTheSameNumber)
{
    // A second, separate archive playing the other company. It is declared before the form and
    // therefore outlives it.
    ArchivioMassivi alt;
    articolo(alt, QStringLiteral("A"), QString(), QString(), QStringLiteral("B"));
    articolo(alt, QStringLiteral("B"), QString(), QStringLiteral("A"), QString());
    articolo(a, QStringLiteral("A"), QString(), QString(), QStringLiteral("B"));
    articolo(a, QStringLiteral("B"), QString(), QStringLiteral("A"), QString());
    // Both settings must be present before the form is built, since the connection is already
    // expected right after construction.
    a.tabx(QStringLiteral("ArchivioDittaAlternativa"), alt.inst.companyArchive());
    a.tabx(QStringLiteral("NomeDittaAlternativa"), QStringLiteral("FILIALE"));
    TElabCateneForm f(a.modulo());
    // Without the connection the comparison of the rows below would say nothing, so the test ends
    // here.
    ASSERT_TRUE(f.AlternativaConnessa);
    messaggi.answer(plat::mrYes);
    f.ButtonValorizzaCateneClick();
    // Both companies use chain number 1, and the levels start again from 1 for each; the DITTA
    // column tells the rows apart.
    EXPECT_EQ(righe(a), QStringLiteral("1:DITTA:A:0:1 1:DITTA:B:0:2 1:FILIALE:A:0:1 1:FILIALE:B:0:2"));
}

TEST_F(Catene, AFailedInsertKeepsThePreviousChains)
{
    articolo(a, QStringLiteral("A"), QString(), QString(), QStringLiteral("B"));
    articolo(a, QStringLiteral("B"), QString(), QStringLiteral("A"), QString());
    // Stands for the result of an earlier run, which the emptying removes and the rollback has to
    // bring back.
    a.exec(QStringLiteral("INSERT INTO CATENECAMBICOD VALUES (1, 'DITTA', 'VECCHIO', '0', 1)"));
    a.exec(QStringLiteral("CREATE EXCEPTION CATENA_RIFIUTATA 'catena rifiutata'"));
    // Refusing B, the second member, lets the emptying and the insert of A go through first, so
    // there is real work to undo.
    a.exec(QStringLiteral("CREATE TRIGGER CATENE_RIFIUTA FOR CATENECAMBICOD BEFORE INSERT AS BEGIN IF (NEW.CODICEARTICOLO = "
                          "'B') THEN EXCEPTION CATENA_RIFIUTATA; END"));
    TElabCateneForm f(a.modulo());
    messaggi.answer(plat::mrYes);
    f.ButtonValorizzaCateneClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione interrotta"));
    // A search within the text this time, because what follows the colon is not compared.
    EXPECT_TRUE(f.MemoRiepilogo->toPlainText().contains(QStringLiteral("Errore durante il riversamento dell'articolo B :")));
    // Neither A's new row nor an empty table is left: the old row is back as it was.
    EXPECT_EQ(righe(a), QStringLiteral("1:DITTA:VECCHIO:0:1"));

    // No to the question leaves everything as it was.
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    f.ButtonValorizzaCateneClick();
    // The messages were cleared above, so the single one counted is the question itself.
    EXPECT_EQ(messaggi.texts().size(), 1);
    EXPECT_EQ(righe(a), QStringLiteral("1:DITTA:VECCHIO:0:1"));
}

} // namespace
