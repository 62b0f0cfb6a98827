// Side-by-side blocks and chained queries of the query window, driven
// offscreen through the advanced menu; the chains in history mode, switched
// on by the tests with codes of their own.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "query/Storico.h"
#include "query/comandi/ComandiQuery.h"
#include "query/dialoghi/DialoghiDefinizione.h"
#include "query/tests/Finestra.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using prova_query::Finestra;
using prova_query::eventi;

namespace {

void avanzato(Finestra& w, QPushButton* TElabAvanForm::*bottone)
{
    plat::ModalDriver d([&](plat::Form& f) {
        if (auto* e = dynamic_cast<TElabAvanForm*>(&f)) (e->*bottone)->click();
    });
    w.f->ButtonElabAvanzate->click();
}

QStringList descrivi(const std::vector<TRigaQuery>& righe)
{
    QStringList r;
    for (const TRigaQuery& x : righe)
        r << QStringLiteral("%1 %2 %3 %4").arg(x.Numero).arg(x.Nome).arg(x.Mostra).arg(x.Condizione).trimmed();
    return r;
}

} // namespace

TEST(Blocchi, AddedBlocksCopyTheFirstAndRunAsOneUnion)
{
    prova_query::Archivio a;
    a.archivio.execAll({QStringLiteral("CREATE TABLE ANAMAG (CODICE VARCHAR(20), DESCR VARCHAR(40))")});
    a.archivio.execAll({QStringLiteral("INSERT INTO ANAMAG VALUES ('A1', 'viti')"),
                        QStringLiteral("INSERT INTO ANAMAG VALUES ('B2', 'dadi')")});
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ANAMAG"));
    w.imposta({{1, "CODICE", 1, ""}, {2, "DESCR", 0, ""}, {3, "QUERY BLOCCATA", 7, ""}});
    w.f->QueryBloccata = true;

    avanzato(w, &TElabAvanForm::ButtonAffianca);
    EXPECT_TRUE(w.f->QueryAffiancata);
    const QStringList uno{"1 CODICE 6", "2 DESCR 0", "3 QUERY BLOCCATA 7", "4 ANAMAG 9 UNION", "5 CODICE 1",
                          "6 DESCR 0", "7 QUERY BLOCCATA 7 UNION"};
    EXPECT_EQ(descrivi(w.righe()), uno);

    // A second block copies the first block (its kind-6 rows), not the added one.
    avanzato(w, &TElabAvanForm::ButtonAffianca);
    EXPECT_EQ(descrivi(w.righe()),
              (uno + QStringList{"8 ANAMAG 9 UNION", "9 CODICE 6", "10 DESCR 0", "11 QUERY BLOCCATA 7 UNION"}));

    // Removing the last of two keeps the side-by-side state.
    m.answer(plat::mrOk);
    avanzato(w, &TElabAvanForm::ButtonTogliAffiancata);
    EXPECT_TRUE(m.contains(QStringLiteral("Elimino l'ultima query affiancata?")));
    EXPECT_EQ(descrivi(w.righe()), uno);
    EXPECT_TRUE(w.f->QueryAffiancata);

    // The two blocks run as one UNION and show the rows of both.
    w.scrivi(QStringLiteral("DESCR"), QStringLiteral("viti"));
    std::vector<TRigaQuery> r = w.righe();
    r[5].Condizione = QStringLiteral("dadi");
    w.imposta(r);
    w.f->ButtonEsegui->click();
    ASSERT_TRUE(w.f->PaginaRisposta()) << m.texts().join(" | ").toStdString();
    EXPECT_EQ(w.f->TabRispTmp.RigheSql().count(QStringLiteral("UNION")), 1);
    w.f->TabRispTmp.fetchAll();
    EXPECT_EQ(w.f->TabRispTmp.recordCount(), 2);
    w.f->ButtonRitorna->click();

    // Removing the only block turns kind 6 back to 1.
    m.answer(plat::mrOk);
    avanzato(w, &TElabAvanForm::ButtonTogliAffiancata);
    EXPECT_FALSE(w.f->QueryAffiancata);
    EXPECT_EQ(descrivi(w.righe()), (QStringList{"1 CODICE 1", "2 DESCR 0 viti", "3 QUERY BLOCCATA 7"}));

    // A definition without a shown field gets no block.
    w.imposta({{1, "CODICE", 0, ""}, {2, "QUERY BLOCCATA", 7, ""}});
    m.clear();
    avanzato(w, &TElabAvanForm::ButtonAffianca);
    EXPECT_TRUE(m.contains(QStringLiteral("Selezionare almeno un campo da visualizzare!")));
    EXPECT_EQ(w.righe().size(), 2u);
    EXPECT_FALSE(w.f->QueryAffiancata);
}

namespace {

// An archive with the history tables and an installation whose user 7
// exists; windows in history mode under codes 5 and 3.
struct Storico {
    testing_support::TestInstallation inst{false};
    prova_query::Archivio a;
    Storico()
    {
        for (int i = 0; i < 7; ++i) inst.addUser(QStringLiteral("U%1").arg(i + 1));
        Schema s;
        DichiaraSchemaQuery(s);
        applySchema(a.archivio.db(), s);
        a.archivio.exec(QStringLiteral("CREATE TABLE TMP_RSUCC0007_0030 (X INTEGER)"));
    }
    std::unique_ptr<Finestra> finestra()
    {
        return std::make_unique<Finestra>(a, QStringLiteral("ORDINI"), 7, [](TIBLQueryForm& f) {
            f.ModalitaArchivioStorico = true;
            f.Codice1Storico = 5;
            f.Codice2Storico = 3;
        });
    }
    std::vector<TRigaQuery> salvate(int c1, double c2)
    {
        plat::Transaction tr(&a.archivio.db());
        auto r = LeggiRigheStorico(a.archivio.db(), tr, c1, c2);
        tr.rollback();
        return r;
    }
    QString conta(const QString& t)
    {
        plat::Transaction tr(&a.archivio.db());
        tr.start();
        plat::Statement st(&a.archivio.db(), &tr);
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + t);
        st.execQuery();
        const QString n = st.field(0).asString();
        st.close();
        tr.rollback();
        return n;
    }
    bool esiste(const QString& t)
    {
        plat::Transaction tr(&a.archivio.db());
        const bool e = EsisteTabella(t, a.archivio.db(), &tr);
        if (tr.inTransaction()) tr.rollback();
        return e;
    }
};

} // namespace

TEST(Catene, PassForwardSecondWindowDeletionAndFailedRun)
{
    Storico s;
    plat::ScriptedMessages m;
    auto w = s.finestra();
    ASSERT_EQ(w->f->NumeroUtente, 7);

    // An ordered answer whose layout is saved: the pass forward runs it again
    // (the saved sort comes back) and stores it without its ORDER BY.
    w->f->ButtonEsegui->click();
    ASSERT_TRUE(w->f->PaginaRisposta());
    w->f->Motore()->CodiciRaggruppa[0] = 10100;
    w->f->ButtonRitorna->click();
    EXPECT_TRUE(m.contains(QStringLiteral("Aggiornare lo storico aspetto?")));

    avanzato(*w, &TElabAvanForm::ButtonSuccessiva);
    EXPECT_EQ(w->f->TabRispTmp.RigheSql().count(QStringLiteral("ORDER BY")), 1) << "the saved sort was applied";
    ASSERT_EQ(w->f->LivelloQuerySuccessiva, 1) << m.texts().join(" | ").toStdString();
    EXPECT_FALSE(s.esiste(QStringLiteral("TMP_RSUCC0007_0030")));
    ASSERT_TRUE(s.esiste(QStringLiteral("TMP_RSUCC0007_0000")));
    EXPECT_EQ(s.conta(QStringLiteral("TMP_RSUCC0007_0000")), QStringLiteral("4"));
    const std::vector<TRigaQuery> succ = w->righe();
    ASSERT_EQ(succ.size(), 8u);
    EXPECT_EQ(descrivi({succ[0]}), QStringList{"1 QUERY PRECEDENTE 4 3"});
    for (size_t i = 1; i < succ.size(); ++i) EXPECT_EQ(succ[i].Mostra, mqMostrato);
    EXPECT_EQ(succ[1].Nome, QStringLiteral("CODICE"));
    EXPECT_EQ(s.salvate(5, 3).back().Nome, QStringLiteral("QUERY SUCCESSIVA"));
    EXPECT_EQ(s.salvate(5, 3).back().Condizione, QStringLiteral("1"));
    EXPECT_EQ(s.salvate(2000, 1).size(), 8u);
    EXPECT_TRUE(w->f->LabelF11->isVisibleTo(w->f.get()));
    EXPECT_FALSE(w->f->LabelF12->isVisibleTo(w->f.get()));

    // The successor reads the work table.
    w->f->ButtonEsegui->click();
    ASSERT_TRUE(w->f->PaginaRisposta());
    EXPECT_TRUE(w->f->TabRispTmp.RigheSql().contains(QStringLiteral("\"TMP_RSUCC0007_0000\" XX ")));
    w->f->ButtonRitorna->click();

    // A second window of user 7 is refused the pass forward.
    {
        auto w2 = s.finestra();
        ASSERT_TRUE(w2->f->HaQuerySuccessiva);
        m.clear();
        w2->f->TastoDefinizione(Qt::Key_F12);
        EXPECT_GE(m.find(QStringLiteral("ATTENZIONE: SI STA PROVANDO AD OPERARE CON LE QUERY SUCCESSIVE")), 0);
        EXPECT_EQ(w2->f->LivelloQuerySuccessiva, 0);
        EXPECT_EQ(m.texts().value(0).count(QStringLiteral("\r\n")), 2);
    }

    // Deleting the successor at level 1.
    m.answer(plat::mrOk);
    avanzato(*w, &TElabAvanForm::ButtonEliminaSuccessiva);
    EXPECT_TRUE(m.contains(QStringLiteral("Elimino la query successiva?")));
    EXPECT_EQ(w->f->LivelloQuerySuccessiva, 0);
    for (const TRigaQuery& r : w->righe()) EXPECT_NE(r.Mostra, mqCatena);
    EXPECT_FALSE(w->f->LabelF11->isVisibleTo(w->f.get()));
    EXPECT_FALSE(w->f->LabelF12->isVisibleTo(w->f.get()));
    EXPECT_TRUE(s.salvate(2000, 1).empty());
    EXPECT_EQ(s.salvate(5, 3).size(), 7u);

    // A failed run stores nothing.
    w->scrivi(QStringLiteral("QTA"), QStringLiteral("(QTA>>1)"));
    const std::vector<TRigaQuery> prima = w->righe();
    m.clear();
    avanzato(*w, &TElabAvanForm::ButtonSuccessiva);
    EXPECT_TRUE(m.contains(QStringLiteral("Si prega di verificare la sintassi delle condizioni o dei collegamenti")));
    EXPECT_EQ(w->f->LivelloQuerySuccessiva, 0);
    EXPECT_EQ(descrivi(w->righe()), descrivi(prima));
    EXPECT_EQ(s.salvate(5, 3).size(), 7u);
    EXPECT_TRUE(s.salvate(2000, 1).empty());
    EXPECT_FALSE(s.esiste(QStringLiteral("TMP_RSUCC0007_0000")));
}

TEST(Catene, ChainCommandsOutsideHistoryMode)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    avanzato(w, &TElabAvanForm::ButtonSuccessiva);
    EXPECT_TRUE(m.contains(QStringLiteral("Operazione possibile solo in modalità Archivio Storico")));
    EXPECT_EQ(w.f->LivelloQuerySuccessiva, 0);
}

namespace {

const QString kNonPossibile = QStringLiteral(
    "Attenzione: non è possibile eseguire le modifiche apportate;Ripristino la query iniziale cancellando tali cambiamenti?");

// A first query under codes 5 and 3 with a successor (2000, 1) that shows
// every column of its answer; the window back on the first query.
std::unique_ptr<Finestra> conSuccessiva(Storico& s, plat::ScriptedMessages& m)
{
    auto w = s.finestra();
    avanzato(*w, &TElabAvanForm::ButtonSuccessiva);
    EXPECT_EQ(w->f->LivelloQuerySuccessiva, 1) << m.texts().join(" | ").toStdString();
    // Closing above the first query goes back to it, asking nothing when unchanged.
    m.clear();
    w->f->ButtonChiudi->click();
    EXPECT_EQ(w->f->LivelloQuerySuccessiva, 0);
    EXPECT_TRUE(w->f->isVisible());
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(" | ").toStdString();
    EXPECT_TRUE(w->f->HaQuerySuccessiva);
    return w;
}

} // namespace

TEST(Catene, ValidationRefusesAChangeThatBreaksTheSuccessor)
{
    Storico s;
    plat::ScriptedMessages m;
    auto w = conSuccessiva(s, m);
    const QStringList salvata = descrivi(s.salvate(5, 3));
    const QStringList successiva = descrivi(s.salvate(2000, 1));

    // DESCR hidden while the successor shows it: the pass forward is refused
    // and, on OK, the saved query comes back.
    w->scrivi(QStringLiteral("DESCR"), QString(), mqNascosto);
    m.clear();
    m.answer(plat::mrOk);
    w->f->TastoDefinizione(Qt::Key_F12);
    EXPECT_TRUE(m.contains(kNonPossibile)) << m.texts().join(" | ").toStdString();
    EXPECT_EQ(w->f->LivelloQuerySuccessiva, 0);
    EXPECT_EQ(descrivi(w->righe()), salvata);
    EXPECT_EQ(descrivi(s.salvate(5, 3)), salvata);
    EXPECT_EQ(descrivi(s.salvate(2000, 1)), successiva);

    // On Cancel the change stays on screen, still not saved.
    w->scrivi(QStringLiteral("DESCR"), QString(), mqNascosto);
    m.clear();
    m.answer(plat::mrCancel);
    w->f->TastoDefinizione(Qt::Key_F12);
    EXPECT_EQ(m.texts(), QStringList{kNonPossibile});
    EXPECT_EQ(w->f->LivelloQuerySuccessiva, 0);
    w->vai(QStringLiteral("DESCR"));
    EXPECT_EQ(w->mostra(), mqNascosto);
    EXPECT_EQ(descrivi(s.salvate(5, 3)), salvata);

    // A hidden field of the successor that one of its conditions names is
    // lost as well.
    std::vector<TRigaQuery> succ = s.salvate(2000, 1);
    for (TRigaQuery& r : succ) {
        if (r.Nome == QStringLiteral("DESCR")) r.Mostra = mqNascosto;
        if (r.Nome == QStringLiteral("CODICE")) r.Condizione = QStringLiteral("(DESCR LIKE 'v%')");
    }
    {
        plat::Transaction tr(&s.a.archivio.db());
        QString errore;
        ASSERT_TRUE(SalvaRigheStorico(s.a.archivio.db(), tr, succ, 2000, 1, errore)) << errore.toStdString();
    }
    m.clear();
    m.answer(plat::mrOk);
    w->f->TastoDefinizione(Qt::Key_F12);
    EXPECT_TRUE(m.contains(kNonPossibile)) << m.texts().join(" | ").toStdString();
    EXPECT_EQ(w->f->LivelloQuerySuccessiva, 0);
    EXPECT_EQ(descrivi(w->righe()), salvata);
}

TEST(Catene, ClosingAChangedQueryWithASuccessorValidatesItFirst)
{
    Storico s;
    plat::ScriptedMessages m;
    auto w = conSuccessiva(s, m);
    const QStringList salvata = descrivi(s.salvate(5, 3));
    const QString controllo =
        QStringLiteral("La query è stata modificata; Effettuo il controllo di validazione delle query successive ?");

    // A change the successor cannot take: the window stays open and nothing
    // is saved, whatever the user answers before the check.
    w->scrivi(QStringLiteral("DESCR"), QString(), mqNascosto);
    m.clear();
    m.answer(plat::mrOk);  // the check
    m.answer(plat::mrOk);  // the saved query back
    w->f->ButtonChiudi->click();
    EXPECT_EQ(m.texts().value(0), controllo);
    EXPECT_TRUE(m.contains(kNonPossibile)) << m.texts().join(" | ").toStdString();
    EXPECT_TRUE(w->f->isVisible());
    EXPECT_EQ(descrivi(s.salvate(5, 3)), salvata);
    EXPECT_EQ(descrivi(w->righe()), salvata);

    // A change it can take: one offer to save, then the window closes.
    w->scrivi(QStringLiteral("QTA"), QStringLiteral("(QTA>0)"));
    m.clear();
    w->f->ButtonChiudi->click();
    EXPECT_EQ(m.texts(), (QStringList{controllo, QStringLiteral("Aggiornare lo storico interrogazioni?")}));
    EXPECT_FALSE(w->f->isVisible());
    bool trovata = false;
    for (const TRigaQuery& r : s.salvate(5, 3))
        trovata = trovata || (r.Nome == QStringLiteral("QTA") && r.Condizione == QStringLiteral("(QTA>0)"));
    EXPECT_TRUE(trovata);
    EXPECT_EQ(s.salvate(5, 3).back().Nome, QStringLiteral("QUERY SUCCESSIVA"));

    // Without the check: a second question, then it saves and closes.
    w->f->show();
    eventi();
    w->scrivi(QStringLiteral("QTA"), QStringLiteral("(QTA>1)"));
    m.clear();
    m.answer(plat::mrCancel);
    w->f->ButtonChiudi->click();
    EXPECT_EQ(m.texts(), (QStringList{controllo, QStringLiteral("La query è stata modificata; Effettuo il salvataggio "
                                                                "senza il controllo validazione delle query successive ?")}));
    EXPECT_FALSE(w->f->isVisible());
    trovata = false;
    for (const TRigaQuery& r : s.salvate(5, 3))
        trovata = trovata || (r.Nome == QStringLiteral("QTA") && r.Condizione == QStringLiteral("(QTA>1)"));
    EXPECT_TRUE(trovata);
}
