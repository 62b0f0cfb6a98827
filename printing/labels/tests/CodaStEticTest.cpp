// The article label queue of a user on a real archive: counts raised once
// and rounded halves to even, first document data kept, prices with VAT,
// a failed write leaving both views as they were, reload, emptying of one
// user's queue only, band prices and all-or-nothing re-pricing.
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "printing/labels/CodaStEtic.h"
#include "printing/labels/tests/CodaStEticProva.h"
#include "testing/core/TempDir.h"

using testing_support::ArticoliProva;
using warf::TCodaStEtic;

namespace {

TEST(CodaStEtic, LabelCountsRoundHalvesToEven)
{
    const std::pair<double, int> casi[] = {{1.5, 2}, {2.5, 2}, {3.5, 4}, {4.5, 4}, {2.4, 2}, {2.6, 3}, {7, 7}};
    for (const auto& [q, n] : casi) EXPECT_EQ(warf::QuantitaEtichette(q), n) << q;
}

class CodaStEticArchivio : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = testing_support::ArchivioCodaStEtic(true);
        a->exec(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA) VALUES (10, 10)"));
        a->exec(QStringLiteral("UPDATE ANAMAG SET PREZZOVENDITA = 8.125, CODIVA = 10 WHERE ID = 1"));
        a->exec(QStringLiteral("UPDATE ANAMAG SET PREZZOVENDITA = 3.333, CODIVA = NULL WHERE ID = 3"));
        altro = a->inst.addUser(QStringLiteral("luigi"));
        ctx = *a->inst.openContext(a->utente);
        coda = nuovaCoda(ctx, a->utente);
    }
    std::unique_ptr<TCodaStEtic> nuovaCoda(warf::TTabXForm* c, int utente)
    {
        auto q = std::make_unique<TCodaStEtic>(&c->IBDatabase1, utente);
        q->Carica();
        return q;
    }
    QString memoria(int id, const char* colonna)
    {
        if (!coda->TabMemArt.locate(QStringLiteral("ID"), id)) return QStringLiteral("<nessuna>");
        plat::Field& f = coda->TabMemArt.fieldByName(QString::fromLatin1(colonna));
        return f.isNumeric() ? QString::number(f.asFloat()) : f.asString();
    }
    // A change of the archive made on the queue's own connection (which
    // reads on a snapshot kept across its commits).
    void scrivi(const QString& sql)
    {
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        st.setSql(sql);
        st.execute();
        ctx->IBTransaction1.commitRetaining();
    }
    QString archivio(int id, const char* colonna, int utente = 0)
    {
        return a->sql(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(60)), '<null>') FROM CODASTETIC WHERE UTENTE = '%2' AND ID = %3")
                          .arg(QString::fromLatin1(colonna))
                          .arg(utente ? utente : a->utente)
                          .arg(id));
    }
    int righe(int utente) { return a->sql(QStringLiteral("SELECT COUNT(*) FROM CODASTETIC WHERE UTENTE = '%1'").arg(utente)).toInt(); }

    std::unique_ptr<ArticoliProva> a;
    warf::TTabXForm* ctx = nullptr;
    std::unique_ptr<TCodaStEtic> coda;
    int altro = 0;
};

TEST_F(CodaStEticArchivio, QueueingAgainRaisesTheCountAndKeepsTheFirstDocumentData)
{
    coda->Accoda(1, 1.5, {QDate(2026, 3, 15), QStringLiteral("ORD l'uno"), QStringLiteral("12"), QStringLiteral("L1")});
    coda->Accoda(1, 2, {QDate(2026, 4, 20), QStringLiteral("ORD2"), QStringLiteral("6"), QStringLiteral("L2")});
    coda->Accoda(3, 4.5);
    for (const auto& [id, n] : {std::pair{1, "4"}, std::pair{3, "4"}}) {
        EXPECT_EQ(memoria(id, "QUANTITA"), n);
        EXPECT_EQ(archivio(id, "QUANTITA"), n);
    }
    EXPECT_EQ(archivio(1, "RIF_ORD_CLI"), QStringLiteral("ORD l´uno"));
    EXPECT_EQ(archivio(1, "QFC") + archivio(1, "LOTTO") + archivio(1, "DATACONSEGNA"), QStringLiteral("12L12026-03-15"));
    EXPECT_EQ(memoria(1, "RIF_ORD_CLI") + memoria(1, "LOTTO"), QStringLiteral("ORD l´unoL1"));
    EXPECT_EQ(archivio(3, "RIF_ORD_CLI") + archivio(3, "DATACONSEGNA"), QStringLiteral("<null><null>"));

    // 8,125 at 10 %: the label shows 8,13 and 8,94; the table keeps the
    // price as read. Without VAT code: rate 0 and the rounded price.
    EXPECT_EQ(memoria(1, "PREZZOVENDITA") + " " + memoria(1, "PREZZOVENDITAIVATO") + " " + memoria(1, "ALIQUOTA"),
              QStringLiteral("8.13 8.94 10"));
    EXPECT_EQ(archivio(1, "PREZZOVENDITA") + " " + archivio(1, "PREZZOVENDITAIVATO"), QStringLiteral("8.1250 8.9400"));
    EXPECT_EQ(memoria(3, "PREZZOVENDITA") + " " + memoria(3, "PREZZOVENDITAIVATO") + " " + memoria(3, "ALIQUOTA"),
              QStringLiteral("3.33 3.33 0"));
    EXPECT_EQ(archivio(3, "ALIQUOTA"), QStringLiteral("0.0000"));

    // Reopening shows the stored queue; another user sees none of it.
    auto riaperta = nuovaCoda(ctx, a->utente);
    EXPECT_EQ(riaperta->TabMemArt.recordCount(), 2);
    ASSERT_TRUE(riaperta->TabMemArt.locate(QStringLiteral("ID"), 1));
    EXPECT_EQ(riaperta->TabMemArt.fieldByName(QStringLiteral("QUANTITA")).asInteger(), 4);
    EXPECT_EQ(riaperta->TabMemArt.fieldByName(QStringLiteral("QFC")).asString(), QStringLiteral("12"));
    EXPECT_EQ(nuovaCoda(*a->inst.openContext(altro), altro)->TabMemArt.recordCount(), 0);
}

TEST_F(CodaStEticArchivio, AFailedWriteLeavesBothViewsAsTheyWere)
{
    // A code longer than the queue's column: the insert fails (the article
    // itself is read, on a connection opened after it was added).
    const int lungo = a->aggiungiArticolo(QStringLiteral("CODICE-PIU-LUNGO-DI-VENTI"), QString(), QStringLiteral("C"),
                                          QStringLiteral("Troppo lungo"));
    coda = nuovaCoda(*a->inst.openContext(a->utente), a->utente);
    coda->Accoda(1, 2);
    testing_support::TempStateHome stato;
    try {
        coda->Accoda(lungo, 1);
        ADD_FAILURE() << "queued";
    } catch (const std::exception& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("non trovato"))) << e.what();
    }
    EXPECT_EQ(coda->TabMemArt.recordCount(), 1);
    EXPECT_EQ(memoria(lungo, "QUANTITA"), QStringLiteral("<nessuna>"));
    EXPECT_EQ(righe(a->utente), 1);
    // The failed statement is kept for support with its values.
    QFile errore(stato.file(QStringLiteral("Errore.sql")));
    ASSERT_TRUE(errore.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(errore.readAll());
    EXPECT_TRUE(testo.contains(QStringLiteral("INTO CODASTETIC")) && testo.contains(QStringLiteral("CODICE-PIU-LUNGO")))
        << testo.toStdString();
    // The queue goes on working.
    coda->Accoda(1, 1);
    EXPECT_EQ(archivio(1, "QUANTITA") + memoria(1, "QUANTITA"), QStringLiteral("33"));
}

TEST_F(CodaStEticArchivio, ABatchCommitsOnceAndLeavesOutAFailedRowAlone)
{
    const int lungo = a->aggiungiArticolo(QStringLiteral("CODICE-PIU-LUNGO-DI-VENTI"), QString(), QStringLiteral("C"),
                                          QStringLiteral("Troppo lungo"));
    coda = nuovaCoda(*a->inst.openContext(a->utente), a->utente);
    coda->Accoda(3, 5);
    testing_support::TempStateHome stato;
    coda->ApriLotto();
    coda->Accoda(1, 2);
    coda->Accoda(lungo, 1);
    coda->Accoda(999, 1);
    coda->Accoda(3, 1);
    coda->Accoda(1, 1.5, {QDate(), QStringLiteral("ORD2")});
    // Nothing is written until the batch ends.
    EXPECT_EQ(righe(a->utente), 1);
    const std::vector<TCodaStEtic::RigaNonAccodata> rifiutate = coda->ChiudiLotto();
    ASSERT_EQ(rifiutate.size(), 2u);
    EXPECT_EQ(rifiutate[0].id, 999);
    EXPECT_EQ(rifiutate[0].testo, QStringLiteral("Articolo 999 non trovato in anagrafica"));
    EXPECT_EQ(rifiutate[1].codice, QStringLiteral("CODICE-PIU-LUNGO-DI-VENTI"));
    // An article noted twice is one row with both counts and the first
    // note's data; one already queued has its count raised.
    EXPECT_EQ(righe(a->utente), 2);
    EXPECT_EQ(archivio(1, "QUANTITA") + archivio(1, "RIF_ORD_CLI") + archivio(3, "QUANTITA"), QStringLiteral("4<null>6"));
    EXPECT_EQ(memoria(1, "QUANTITA") + memoria(3, "QUANTITA") + memoria(lungo, "QUANTITA"), QStringLiteral("46<nessuna>"));
    EXPECT_EQ(memoria(1, "PREZZOVENDITA"), QStringLiteral("8.13"));
    // After it each row commits on its own again.
    coda->Accoda(1, 1);
    EXPECT_EQ(archivio(1, "QUANTITA"), QStringLiteral("5"));

    // A batch replacing the queue: the stored rows go with the same commit.
    coda->ApriLotto(TCodaStEtic::Lotto::Sostituisce);
    coda->Accoda(7, 2);
    EXPECT_EQ(righe(a->utente), 2);
    EXPECT_TRUE(coda->ChiudiLotto().empty());
    EXPECT_EQ(righe(a->utente), 1);
    EXPECT_EQ(archivio(7, "QUANTITA"), QStringLiteral("2"));
    EXPECT_EQ(coda->TabMemArt.recordCount(), 1);
    EXPECT_EQ(memoria(7, "QUANTITA"), QStringLiteral("2"));
}

// A batch of more articles than one read takes, the last read partly
// filled: every article is queued once, with its own code; so it is when
// the articles lie close together in the register (read by the range of
// their IDs), with articles not queued between them, and when a few lie
// apart or are missing.
TEST_F(CodaStEticArchivio, ABatchLongerThanOneReadQueuesEveryArticle)
{
    std::vector<int> id;
    for (int i = 0; i < 300; ++i)
        id.push_back(a->aggiungiArticolo(QStringLiteral("LOTTO%1").arg(i, 3, 10, QLatin1Char('0')), QString(), QStringLiteral("C"),
                                         QStringLiteral("Articolo %1").arg(i)));
    const auto scritti = [&] {
        return a->sql(QStringLiteral("SELECT COUNT(*) || ' ' || COUNT(DISTINCT CODICE) FROM CODASTETIC WHERE UTENTE = '%1' AND "
                                     "CODICE = 'LOTTO' || LPAD(CAST(ID - %2 AS VARCHAR(3)), 3, '0')")
                          .arg(a->utente)
                          .arg(id.front()));
    };
    coda = nuovaCoda(*a->inst.openContext(a->utente), a->utente);
    coda->ApriLotto(TCodaStEtic::Lotto::Sostituisce);
    for (int i = 0; i < 70; ++i) coda->Accoda(id[size_t(i)], 1);
    EXPECT_TRUE(coda->ChiudiLotto().empty());
    EXPECT_EQ(scritti(), QStringLiteral("70 70"));
    EXPECT_EQ(coda->TabMemArt.recordCount(), 70);

    // One article of two of the first hundred, every one of a run of
    // sixty, one of ten of the rest, a missing one, in no order.
    std::vector<int> accodati;
    for (int i = 0; i < 100; i += 2) accodati.push_back(id[size_t(i)]);
    for (int i = 120; i < 180; ++i) accodati.push_back(id[size_t(i)]);
    for (int i = 185; i < 300; i += 10) accodati.push_back(id[size_t(i)]);
    std::reverse(accodati.begin(), accodati.end());
    std::swap(accodati[3], accodati[70]);
    coda->ApriLotto(TCodaStEtic::Lotto::Sostituisce);
    for (int i : accodati) coda->Accoda(i, 1);
    coda->Accoda(id.back() + 1000, 1);
    const std::vector<TCodaStEtic::RigaNonAccodata> rifiutate = coda->ChiudiLotto();
    ASSERT_EQ(rifiutate.size(), 1u);
    EXPECT_EQ(rifiutate[0].id, id.back() + 1000);
    EXPECT_EQ(scritti(), QStringLiteral("%1 %1").arg(accodati.size()));
    std::sort(accodati.begin(), accodati.end());
    QStringList attesi;
    for (int i : accodati) attesi << QString::number(i);
    EXPECT_EQ(a->sql(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM CODASTETIC WHERE UTENTE = '%1' ORDER BY ID)")
                         .arg(a->utente)),
              attesi.join(QLatin1Char(',')));
    EXPECT_EQ(coda->TabMemArt.recordCount(), int(accodati.size()));
}

// Every column of a queued row as the register holds it, written whole by
// a batch and by a single row alike: the classifications' descriptions
// as the lists show them (the description, else the value; none for a
// value the list lacks, an empty value matched as any other), levels 1 to 6,
// values shared by several articles.
TEST_F(CodaStEticArchivio, EveryColumnOfARowAsTheRegisterHoldsIt)
{
    for (int n = 1; n <= 6; ++n) {
        a->exec(QStringLiteral("DELETE FROM CLASSIFICAZIONE%1").arg(n));
        a->exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'K%1', 'Livello %1')").arg(n));
        a->exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'S%1', NULL)").arg(n));
        a->exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (3, '', 'Vuota %1')").arg(n));
    }
    const struct {
        int id;
        const char* classi;  // the six values, "-" for none
    } articoli[] = {
        {1, "K1 K2 K3 K4 K5 K6"}, {3, "S1 S2 S3 S4 S5 S6"}, {7, "K1 S2 X3 - K5 X6"}, {8, "- - - - - -"},
        {9, "K1 K2 K3 K4 K5 K6"}, {10, "_ _ - S4 _ K6"},
    };
    for (const auto& r : articoli) {
        QStringList v;
        for (const QString& c : QString::fromLatin1(r.classi).split(QLatin1Char(' ')))
            v << (c == QLatin1String("-") ? QStringLiteral("NULL") : c == QLatin1String("_") ? QStringLiteral("''") : QLatin1Char('\'') + c + QLatin1Char('\''));
        if (a->sql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE ID = %1").arg(r.id)) == QLatin1String("0"))
            a->exec(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, TIPOARTICOLO, DESCRIZIONE1) VALUES (%1, 'CL%1', 'C', 'Classi %1')").arg(r.id));
        a->exec(QStringLiteral("UPDATE ANAMAG SET CLASSIFICAZIONE1 = %2, CLASSIFICAZIONE2 = %3, CLASSIFICAZIONE3 = %4, "
                               "CLASSIFICAZIONE4 = %5, CLASSIFICAZIONE5 = %6, CLASSIFICAZIONE6 = %7, CODICE2 = 'C2-%1', "
                               "DESCRIZIONE2 = 'D2-%1', CODICEPRECEDENTE = 'P%1' WHERE ID = %1")
                    .arg(r.id)
                    .arg(v[0], v[1], v[2], v[3], v[4], v[5]));
    }
    coda = nuovaCoda(*a->inst.openContext(a->utente), a->utente);
    // The queue's rows as the register, its lists and the rates give them.
    const QString attese = QStringLiteral(
        "SELECT LIST(T, ' # ') FROM (SELECT A.ID || '|' || A.CODICE || '|' || COALESCE(A.CODICE2, '') || '|' || "
        "COALESCE(A.DESCRIZIONE1, '') || '|' || COALESCE(A.DESCRIZIONE2, '') || '|' || COALESCE(A.CLASSIFICAZIONE1, '') || '|' || "
        "COALESCE(A.CODICEPRECEDENTE, '') || '|' || CAST(COALESCE(A.PREZZOVENDITA, 0) AS DECIMAL(15,4)) || '|' || "
        "CAST(COALESCE(I.ALIQUOTA, 0) AS DECIMAL(15,4)) || '|' || "
        "COALESCE(COALESCE(C1.DESCRIZIONE1, C1.DESCRIZIONE), '') || '|' || COALESCE(COALESCE(C2.DESCRIZIONE1, C2.DESCRIZIONE), '') || '|' || "
        "COALESCE(COALESCE(C3.DESCRIZIONE1, C3.DESCRIZIONE), '') || '|' || COALESCE(COALESCE(C4.DESCRIZIONE1, C4.DESCRIZIONE), '') || '|' || "
        "COALESCE(COALESCE(C5.DESCRIZIONE1, C5.DESCRIZIONE), '') || '|' || COALESCE(COALESCE(C6.DESCRIZIONE1, C6.DESCRIZIONE), '') AS T "
        "FROM ANAMAG A LEFT JOIN CODIVA I ON A.CODIVA = I.CODICE "
        "LEFT JOIN CLASSIFICAZIONE1 C1 ON C1.DESCRIZIONE = A.CLASSIFICAZIONE1 LEFT JOIN CLASSIFICAZIONE2 C2 ON C2.DESCRIZIONE = A.CLASSIFICAZIONE2 "
        "LEFT JOIN CLASSIFICAZIONE3 C3 ON C3.DESCRIZIONE = A.CLASSIFICAZIONE3 LEFT JOIN CLASSIFICAZIONE4 C4 ON C4.DESCRIZIONE = A.CLASSIFICAZIONE4 "
        "LEFT JOIN CLASSIFICAZIONE5 C5 ON C5.DESCRIZIONE = A.CLASSIFICAZIONE5 LEFT JOIN CLASSIFICAZIONE6 C6 ON C6.DESCRIZIONE = A.CLASSIFICAZIONE6 "
        "WHERE A.ID IN (1, 3, 7, 8, 9, 10) ORDER BY A.ID)");
    const QString scritte = QStringLiteral(
        "SELECT LIST(T, ' # ') FROM (SELECT ID || '|' || CODICE || '|' || COALESCE(CODICE2, '') || '|' || "
        "COALESCE(DESCRIZIONE1, '') || '|' || COALESCE(DESCRIZIONE2, '') || '|' || COALESCE(CLASSIFICAZIONE1, '') || '|' || "
        "COALESCE(CODICEPRECEDENTE, '') || '|' || PREZZOVENDITA || '|' || ALIQUOTA || '|' || COALESCE(DESCRCLASS1, '') || '|' || "
        "COALESCE(DESCRCLASS2, '') || '|' || COALESCE(DESCRCLASS3, '') || '|' || COALESCE(DESCRCLASS4, '') || '|' || "
        "COALESCE(DESCRCLASS5, '') || '|' || COALESCE(DESCRCLASS6, '') AS T FROM CODASTETIC WHERE UTENTE = '%1' ORDER BY ID)")
                                 .arg(a->utente);
    const QString atteso = a->sql(attese);
    // What the lists give, for the record: the description, else the value.
    EXPECT_TRUE(atteso.contains(QStringLiteral("|Livello 1|S2|||Livello 5| #")) && atteso.contains(QStringLiteral("|Vuota 1|Vuota 2||S4|Vuota 5|Livello 6")))
        << atteso.toStdString();

    coda->ApriLotto(TCodaStEtic::Lotto::Sostituisce);
    for (const auto& r : articoli) coda->Accoda(r.id, 1);
    EXPECT_TRUE(coda->ChiudiLotto().empty());
    EXPECT_EQ(a->sql(scritte), atteso);
    // The memory view holds the same descriptions.
    for (const auto& [id, classe] : {std::pair{7, "Livello 1|S2|||Livello 5|"}, std::pair{10, "Vuota 1|Vuota 2||S4|Vuota 5|Livello 6"}}) {
        QStringList d;
        for (const char* c : {"DESCRCLASS1", "DESCRCLASS2", "DESCRCLASS3", "DESCRCLASS4", "DESCRCLASS5", "DESCRCLASS6"})
            d << memoria(id, c);
        EXPECT_EQ(d.join(QLatin1Char('|')), QString::fromUtf8(classe)) << id;
    }

    // One row at a time, on a queue of its own (nothing read before).
    coda->Azzera();
    coda = nuovaCoda(*a->inst.openContext(a->utente), a->utente);
    for (const auto& r : articoli) coda->Accoda(r.id, 1);
    EXPECT_EQ(a->sql(scritte), atteso);
}

// A batch replacing the queue, as another connection reads it: the previous
// queue whole until the commit, the new one whole after it; a failing
// commit keeps the previous one in both views. The window's own
// transaction takes no part in it: what it holds uncommitted is neither
// committed with the queue nor left without it, and nothing of the queue's
// stays open.
TEST_F(CodaStEticArchivio, AReplacingBatchIsSeenWholeOrNotAtAllAndLeavesTheWindowsTransactionAlone)
{
    coda->Accoda(1, 2);
    coda->Accoda(3, 1);
    const QString prima = QStringLiteral("1:2 3:1");
    const auto letta = [&] {
        return a->sql(QStringLiteral("SELECT LIST(ID || ':' || QUANTITA, ' ') FROM (SELECT ID, QUANTITA FROM CODASTETIC "
                                     "WHERE UTENTE = '%1' ORDER BY ID)")
                          .arg(a->utente));
    };
    ASSERT_EQ(letta(), prima);
    const auto sostituisci = [&] {
        coda->ApriLotto(TCodaStEtic::Lotto::Sostituisce);
        for (int id : {7, 8, 9}) coda->Accoda(id, 4);
        return coda->ChiudiLotto();
    };

    // The window's transaction holds a change of its own.
    plat::Transaction& finestra = ctx->IBTransaction1;
    {
        finestra.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &finestra);
        st.setSql(QStringLiteral("UPDATE ANAMAG SET DESCRIZIONE2 = 'in corso' WHERE ID = 1"));
        st.execute();
    }
    QString durante;
    coda->PrimaDellaConferma = [&] { durante = letta(); };
    EXPECT_TRUE(sostituisci().empty());
    EXPECT_EQ(durante, prima);
    EXPECT_EQ(letta(), QStringLiteral("7:4 8:4 9:4"));
    EXPECT_EQ(coda->TabMemArt.recordCount(), 3);
    ASSERT_TRUE(finestra.inTransaction());
    // A window opened meanwhile shows the queue as committed, not as the
    // running transaction's snapshot has it.
    EXPECT_EQ(nuovaCoda(ctx, a->utente)->TabMemArt.recordCount(), 3);
    finestra.rollback();
    EXPECT_EQ(a->sql(QStringLiteral("SELECT COALESCE(DESCRIZIONE2, '-') FROM ANAMAG WHERE ID = 1")), QStringLiteral("-"));
    EXPECT_EQ(letta(), QStringLiteral("7:4 8:4 9:4"));

    // A commit that fails: the queue as it was, here and for the others.
    coda->PrimaDellaConferma = [] { throw std::runtime_error("commit non riuscito"); };
    EXPECT_ANY_THROW(sostituisci());
    EXPECT_EQ(letta(), QStringLiteral("7:4 8:4 9:4"));
    EXPECT_EQ(coda->TabMemArt.recordCount(), 3);
    EXPECT_EQ(memoria(9, "QUANTITA"), QStringLiteral("4"));
    // So does every other change of the queue.
    EXPECT_ANY_THROW(coda->ImpostaQuantita(9, 6));
    EXPECT_ANY_THROW(coda->Azzera());
    EXPECT_ANY_THROW(coda->Riprezza());
    EXPECT_EQ(letta(), QStringLiteral("7:4 8:4 9:4"));
    EXPECT_EQ(memoria(9, "QUANTITA"), QStringLiteral("4"));
    // Nothing was left open by any of them: the next change starts afresh.
    coda->PrimaDellaConferma = {};
    coda->ImpostaQuantita(9, 6);
    EXPECT_EQ(archivio(9, "QUANTITA") + memoria(9, "QUANTITA"), QStringLiteral("66"));
    EXPECT_FALSE(finestra.inTransaction());
}

// Each level's description is read by the list's index on DESCRIZIONE, the
// sixth's too, also on an archive made before that index: the schema's
// upkeep gives it.
TEST_F(CodaStEticArchivio, EachLevelsDescriptionIsReadByItsIndex)
{
    const auto piano = [&](int livello) {
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
        st.setSql(warf::TestoDescrizioneClasse(livello));
        return st.plan();
    };
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(piano(n).contains(QStringLiteral("INDEX (CLASSIFICAZIONE%1_DESCR)").arg(n))) << n << " " << piano(n).toStdString();
}

TEST_F(CodaStEticArchivio, EmptyingAndSettingACountTouchOnlyTheUsersRows)
{
    warf::TTabXForm* c2 = *a->inst.openContext(altro);
    auto suo = nuovaCoda(c2, altro);
    suo->Accoda(1, 5);
    // The queue's connection opened after the other user's row was stored.
    coda = nuovaCoda(*a->inst.openContext(a->utente), a->utente);
    coda->Accoda(1, 2);
    coda->Accoda(7, 1);
    coda->ImpostaQuantita(7, 7);
    EXPECT_EQ(archivio(7, "QUANTITA") + memoria(7, "QUANTITA"), QStringLiteral("77"));
    EXPECT_EQ(archivio(1, "QUANTITA", altro), QStringLiteral("5"));
    coda->Azzera();
    EXPECT_EQ(coda->TabMemArt.recordCount(), 0);
    EXPECT_EQ(righe(a->utente), 0);
    EXPECT_EQ(righe(altro), 1);
    EXPECT_EQ(suo->TabMemArt.recordCount(), 1);
}

TEST_F(CodaStEticArchivio, BandPriceComesFromTheProcedureOrIsZero)
{
    scrivi(QStringLiteral("INSERT INTO FASCESC (ID, NOME) VALUES (4, 'Rivenditori')"));
    scrivi(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (4, 40, 1)"));
    scrivi(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (40, 'VITE M6', '0', 5.5)"));
    scrivi(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (40, 'TAVOLO', '0', 0)"));
    struct Caso {
        const char *fascia, *codice;
        double prezzo;
    };
    const Caso casi[] = {{"4", "VITE M6", 5.5}, {"4", "TAVOLO", 0}, {"4", "SEDIA", 0}, {"", "VITE M6", 0}, {"x", "VITE M6", 0},
                         {"9", "VITE M6", 0}};
    for (const Caso& c : casi)
        EXPECT_DOUBLE_EQ(warf::PrezzoDaFascia(&ctx->IBDatabase1, &ctx->IBTransaction1, QString::fromLatin1(c.fascia),
                                              QString::fromLatin1(c.codice), QString()),
                         c.prezzo)
            << c.fascia << " " << c.codice;
}

TEST_F(CodaStEticArchivio, RepricingIsAllOrNothingAndLeavesADeletedArticleAlone)
{
    coda->Accoda(1, 1);
    coda->Accoda(3, 1);
    coda->Accoda(7, 1);
    scrivi(QStringLiteral("DELETE FROM ANAMAG WHERE ID = 3"));
    scrivi(QStringLiteral("UPDATE ANAMAG SET PREZZOVENDITA = 20, CODIVA = 10 WHERE ID IN (1, 7)"));

    // A failure on the last row: nothing changes anywhere.
    int chiamate = 0;
    coda->PrezzoFascia = [&](const QString&, const QString&) {
        if (++chiamate == 2) throw std::runtime_error("fascia non leggibile");
        return 20.0;
    };
    EXPECT_ANY_THROW(coda->Riprezza());
    EXPECT_EQ(archivio(1, "PREZZOVENDITA") + " " + memoria(1, "PREZZOVENDITA"), QStringLiteral("8.1250 8.13"));

    // Stopped by the user before the second row: nothing changes either.
    int passi = 0;
    EXPECT_ANY_THROW(coda->Riprezza([&] { return ++passi < 2; }));
    EXPECT_EQ(archivio(1, "PREZZOVENDITA"), QStringLiteral("8.1250"));

    coda->PrezzoFascia = {};
    coda->Riprezza();
    for (int id : {1, 7}) {
        EXPECT_EQ(archivio(id, "PREZZOVENDITA") + " " + archivio(id, "PREZZOVENDITAIVATO") + " " + archivio(id, "ALIQUOTA"),
                  QStringLiteral("20.0000 22.0000 10.0000"));
        EXPECT_EQ(memoria(id, "PREZZOVENDITAIVATO"), QStringLiteral("22"));
    }
    EXPECT_EQ(archivio(3, "PREZZOVENDITA") + " " + memoria(3, "PREZZOVENDITA"), QStringLiteral("3.3330 3.33"));
}

} // namespace
