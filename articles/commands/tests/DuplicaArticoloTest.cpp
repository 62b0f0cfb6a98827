// "Duplica" of the article page: what is copied for each shape of source,
// the checks on the typed pair and a failure that leaves nothing.
#include <gtest/gtest.h>

#include "articles/commands/DuplicaArticolo.h"
#include "articles/detail/FrameMagEdit1.h"
#include "articles/insert/DialoghiInserimento.h"
#include "articles/register/MagForm.h"
#include "framework/util/Orologio.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "articles/commands/tests/PaginaArticolo.h"
#include "testing/articles/ArticoliProva.h"

using namespace warf;

namespace {

using Pagina = warf::test::PaginaArticolo;

using Coppie = std::vector<std::pair<QString, QString>>;

// Answers each code dialog with the next pair; Cancel when none is left.
struct Risposte {
    // One object serves one run of the command: the pairs are used up in order through n, and
    // proposte keeps what each code dialog showed when it opened.
    explicit Risposte(std::vector<std::pair<QString, QString>> c)
        : coppie(std::move(c)), driver([this](plat::Form& w) {
              // A modal window of another type gives a null pointer here; it is cancelled and uses
              // up no pair.
              auto* d = dynamic_cast<TInsCodForm*>(&w);
              // Read before the texts are overwritten, and also for a dialog that is about to be
              // cancelled, so a dialog reopened after a refused pair still leaves its entry.
              if (d) proposte.push_back(d->EditCodice->text() + "/" + d->EditEstensione->text());
              if (!d || n >= coppie.size()) {
                  w.setModalResult(plat::mrCancel);
                  return;
              }
              d->EditCodice->setText(coppie[n].first);
              d->EditEstensione->setText(coppie[n].second);
              ++n;
              w.setModalResult(plat::mrOk);
          })
    {
    }
    std::vector<std::pair<QString, QString>> coppie;
    size_t n = 0;
    QStringList proposte;
    // Declared last because the lambda works on coppie, n and proposte, which must be built before
    // the driver and destroyed after it. The captured this also ties the object to its place: a
    // copied or moved Risposte would leave the lambda pointing at the old one.
    plat::ModalDriver driver;
};

} // namespace

TEST(DuplicaArticolo, WhatIsCopiedForEachShapeOfSource)
{
    struct Caso {
        const char* nome;
        bool distinta, secondoRecord;
        int fasi;                   // steps of the source
        bool faseSenzaComponenti;   // the first step has none
        // Extension typed for the copy. An empty one is expected as NULL in ANAMAG, ANAMAG2 and
        // DISTLAV, but as '0' in DISTINT.
        const char* estCopia;
    };
    const std::vector<Caso> casi = {
        {"no bill, no steps, no side row", false, false, 0, false, "A"},
        {"a step without components", true, true, 2, true, ""},
        {"steps in sequence order", true, true, 3, false, "B"},
    };
    for (const Caso& c : casi) {
        Pagina p;
        // Price and note must reach the copy unchanged, while the two old dates must not: the copy
        // is expected with today as creation date and no date of last change.
        p.a.exec("UPDATE ANAMAG SET DATAULTIMAMODIFICA = '2025-01-01', DATACREAZIONE = '2024-01-01', PREZZOVENDITA = 12, "
                 "NOTE = 'nota' WHERE CODICE = 'SEDIA'");
        if (c.distinta)
            p.a.exec("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                     "VALUES ('SEDIA', '0', 1, 'VITE M6', 8)");
        // The side row shares the ID of its ANAMAG row, so the copy's side row is later looked up
        // by the new article's ID.
        if (c.secondoRecord)
            p.a.exec("INSERT INTO ANAMAG2 (ID, CODICE, CLASSIFICAZIONE7, INFO9) SELECT ID, CODICE, 'C7', 'I9' FROM ANAMAG WHERE CODICE = 'SEDIA'");
        // Steps inserted in reverse sequence order, so that ids and
        // sequences disagree in the source.
        for (int s = c.fasi; s >= 1; --s) {
            // With three steps the loop writes id 100 for sequence 30, 101 for 20 and 102 for 10.
            // Only the step of sequence 10 has a NULL note, which checks that a missing note stays
            // NULL in the copy.
            p.a.exec(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, SEQUENZA, CODICELAVORAZIONE, NOTE) "
                                    "VALUES (%1, 'SEDIA', %2, 'L%2', %3)")
                         .arg(100 + (c.fasi - s)).arg(s * 10).arg(s == 1 ? "NULL" : "'n'"));
            // Components hang on the step's id and not on the article code, so the copy has to
            // point them at the new step ids.
            if (!(c.faseSenzaComponenti && s == 1))
                p.a.exec(QStringLiteral("INSERT INTO DISTART (IDDISTLAV, SEQUENZA, CODICECOMPONENTE, QUANTITA) VALUES (%1, 1, 'DADO M6', %2)")
                             .arg(100 + (c.fasi - s)).arg(s));
        }
        TMagForm& f = p.apri();
        p.vai("SEDIA");
        // Created after the window is open and the list stands on the source, so the first
        // recorded proposal belongs to the duplication.
        Risposte r(Coppie{{"SEDIA2", QString::fromLatin1(c.estCopia)}});
        FrameMagEdit1_1Duplica1Click(f);
        EXPECT_EQ(r.proposte.value(0), "SEDIA/") << c.nome;
        const QString est = QString::fromLatin1(c.estCopia);
        const QString id = p.a.sql("SELECT ID FROM ANAMAG WHERE CODICE = 'SEDIA2'");
        // Stops here when no copy exists, because the queries below are built by appending this
        // id.
        ASSERT_FALSE(id.isEmpty()) << c.nome;
        EXPECT_EQ(f.QueryMag.fieldByName("ID").asString(), id) << c.nome;
        EXPECT_EQ(p.a.sql("SELECT COALESCE(ESTENSIONE,'<null>') || '|' || DESCRIZIONE1 || '|' || CAST(PREZZOVENDITA AS INTEGER) || '|' || "
                          "CAST(NOTE AS VARCHAR(20)) || '|' || IIF(DATACREAZIONE = CURRENT_DATE, 'si', 'no') || '|' || "
                          "COALESCE(CAST(DATAULTIMAMODIFICA AS VARCHAR(20)),'<null>') FROM ANAMAG WHERE ID = " + id).toStdString(),
                  ((est.isEmpty() ? "<null>" : est) + "|Sedia|12|nota|si|<null>").toStdString())
            << c.nome;
        EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM PROGMAG WHERE CODICE = 'SEDIA2'"), "0") << c.nome;
        // LIST over no rows gives NULL, which compares equal to the empty QString expected without
        // a bill. With extension "B" the text is "B:VITE M6", with an empty one "0:VITE M6".
        EXPECT_EQ(p.a.sql("SELECT LIST(ESTENSIONECODICE || ':' || CODICECOMPONENTE) FROM DISTINT WHERE CODICEARTICOLO = 'SEDIA2'"),
                  c.distinta ? (est.isEmpty() ? "0" : est) + ":VITE M6" : QString())
            << c.nome;
        EXPECT_EQ(p.a.sql("SELECT COALESCE(ESTENSIONE,'<null>') || '|' || CLASSIFICAZIONE7 || '|' || INFO9 FROM ANAMAG2 WHERE ID = " + id),
                  c.secondoRecord ? (est.isEmpty() ? "<null>" : est) + "|C7|I9" : QString())
            << c.nome;
        // Steps: ids grow with the sequence; each keeps its components.
        const QString fasi = p.a.sql(
            "SELECT LIST(X, ',') FROM (SELECT L.SEQUENZA || ':' || COALESCE(L.ESTENSIONECODICE,'<null>') || ':' || "
            "COALESCE(CAST(L.NOTE AS VARCHAR(5)),'<null>') || ':' || "
            "(SELECT COUNT(*) FROM DISTART A WHERE A.IDDISTLAV = L.ID) AS X FROM DISTLAV L WHERE L.CODICEARTICOLO = 'SEDIA2' ORDER BY L.ID)");
        // For two steps, the first without components, and an empty extension the text is
        // "10:<null>:<null>:0,20:<null>:n:1". The query orders by the new ids, so a copy made in
        // the order of the source ids would start with 20 and fail.
        QStringList atteso;
        for (int s = 1; s <= c.fasi; ++s)
            atteso << QStringLiteral("%1:%2:%3:%4")
                          .arg(s * 10)
                          .arg(est.isEmpty() ? "<null>" : est)
                          .arg(s == 1 ? "<null>" : "n")
                          .arg(c.faseSenzaComponenti && s == 1 ? 0 : 1);
        EXPECT_EQ(fasi, atteso.join(",")) << c.nome;
    }
}

TEST(DuplicaArticolo, ATakenPairAsksAgainAndCancelWritesNothing)
{
    Pagina p;
    TMagForm& f = p.apri();
    p.vai("SEDIA");
    const QString prima = p.a.sql("SELECT COUNT(*) FROM ANAMAG");
    // Only one answer, and it is a pair already in use: the second dialog finds no pair left and
    // is cancelled.
    Risposte r(Coppie{{"MAGLIA", "S"}});
    FrameMagEdit1_1Duplica1Click(f);
    EXPECT_TRUE(p.msg.contains(QString::fromUtf8("Attenzione: Codice/Estensione già usati")));
    // The second dialog opens with the refused pair, not with the source's code again.
    EXPECT_EQ(r.proposte, QStringList({"SEDIA/", "MAGLIA/S"}));
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM ANAMAG"), prima);
    // Cancelled: the list stands on the newest article.
    EXPECT_EQ(f.QueryMag.fieldByName("ID").asString(), p.a.sql("SELECT MAX(ID) FROM ANAMAG"));

    // The same code with a free extension is accepted.
    p.vai("SEDIA");
    // The earlier r is still in scope with its pairs used up and would cancel, so the copy is made
    // only if r2 answers the dialog.
    Risposte r2(Coppie{{"SEDIA", "X"}});
    FrameMagEdit1_1Duplica1Click(f);
    // The source plus the copy "SEDIA/X": it is the pair that must be free, not the code alone.
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'SEDIA'"), "2");
}

TEST(DuplicaArticolo, AFailureAtTheStepsLeavesNothingOfTheCopy)
{
    Pagina p;
    // The source needs a bill, or the count of zero bill rows at the end would hold without
    // proving anything.
    p.a.exec("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
             "VALUES ('SEDIA', '0', 1, 'VITE M6', 8)");
    p.a.exec("INSERT INTO DISTLAV (ID, CODICEARTICOLO, SEQUENZA, CODICELAVORAZIONE) VALUES (100, 'SEDIA', 10, 'L1')");
    // The step insert is refused by the archive.
    p.a.exec("CREATE EXCEPTION NO_STEPS 'no steps'");
    // The trigger looks at the code, so it stops the steps of SEDIA2 alone and the source's step
    // stays as it is.
    p.a.exec("CREATE TRIGGER DISTLAV_NO FOR DISTLAV BEFORE INSERT AS BEGIN IF (NEW.CODICEARTICOLO = 'SEDIA2') THEN EXCEPTION NO_STEPS; END");
    TMagForm& f = p.apri();
    p.vai("SEDIA");
    Risposte r(Coppie{{"SEDIA2", ""}});
    FrameMagEdit1_1Duplica1Click(f);
    // Only the start of the message is compared, since the text of the database error follows it.
    EXPECT_NE(p.msg.find("Errore interno durante la duplicazione dell'articolo:"), -1);
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'SEDIA2'"), "0");
    EXPECT_EQ(p.a.sql("SELECT COUNT(*) FROM DISTINT WHERE CODICEARTICOLO = 'SEDIA2'"), "0");
}
