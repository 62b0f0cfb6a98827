// Two users pressing the same button at once: two processes on one archive
// through a Firebird server, started by one signal, commit the same orders
// and unload the same notes, round after round. Whatever the interleaving,
// every document ends with its rows' movements once or not at all, and its
// mark says which.
//
// The second process is this executable again, running only the case
// DueProcessi.LavoroDiUnProcesso with the folder of the signals in its
// environment; run on its own, that case skips. After the last round comes
// one more, in which only process "a" works (the unload that follows the
// two users' ones).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <memory>
#include <vector>

#include "accounting/data/SchemaContabilita.h"
#include "articles/data/SchemaArticoli.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/data/SchemaOrdC.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/transport_notes/data/SchemaDDT.h"
#include "framework/context/SchemaFramework.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Connessione.h"
#include "framework/db/Schema.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/db/Statement.h"
#include "platform/ini/IniFile.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/SegnaliProcessi.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestProcess.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"

namespace {

// The user database stays embedded: the engine must let both processes
// open it.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

constexpr int kGiri = 20;
constexpr int kDocumenti = 12;
constexpr int kRighe = 5;

using testing_support::attendiSegnale;
using testing_support::leggiSegnale;
using testing_support::scriviSegnale;
using testing_support::segnale;

// The IDs of a round's documents of `tabella`: NDOCUMENTO is the round.
std::vector<qint64> documenti(plat::Database& db, const QString& tabella, int giro)
{
    std::vector<qint64> ids;
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT ID FROM ") + tabella + QStringLiteral(" WHERE NDOCUMENTO = :N ORDER BY ID"));
    st.setParam(QStringLiteral("N"), QString::number(giro));
    st.execQuery();
    for (; !st.eof(); st.next()) ids.push_back(st.field(0).asInt64());
    st.close();
    tr.commit();
    return ids;
}

// What one process does: for each round, say it is ready, wait for the
// start, commit the round's orders and unload its notes, one after the
// other in ID order (the other process takes the same ones at the same
// moment). The messages the operations showed end up in a file.
TEST(DueProcessi, LavoroDiUnProcesso)
{
    const QString segnali = qEnvironmentVariable("WARF_DUEPROCESSI_SEGNALI");
    if (segnali.isEmpty()) GTEST_SKIP() << "the second process of DueProcessi, started by its other cases";
    const QString nome = qEnvironmentVariable("WARF_DUEPROCESSI_NOME");
    plat::setProgramFolder(qEnvironmentVariable("WARF_DUEPROCESSI_PROGRAMMI"));
    plat::ScriptedMessages messaggi;
    {
        auto ctx = std::make_unique<warf::TTabXForm>(nullptr, 0);
        warf::TTabXForm* slot = ctx.get();
        ctx->SetUserPerNum(qEnvironmentVariable("WARF_DUEPROCESSI_UTENTE").toInt());
        ASSERT_TRUE(ctx->ConnettiDatabase0(qEnvironmentVariable("WARF_DUEPROCESSI_ARCHIVIO")));
        auto lert = std::make_unique<warf::TDataModuleLert>(&slot);
        warf::TDataModuleLert* documentiModulo = lert.get();
        lert->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        auto elab = std::make_unique<warf::TDataModuleVelmoElab>(&slot);
        elab->ModuloDocumenti = &documentiModulo;
        elab->ModuloMagazzino = &documentiModulo->ModuloMagazzino;
        const int giri = qEnvironmentVariableIntValue("WARF_DUEPROCESSI_GIRI");
        for (int giro = 1; giro <= giri + 1; ++giro) {
            const bool lavora = giro <= giri || nome == QLatin1String("a");
            const std::vector<qint64> ordini = documenti(ctx->IBDatabase1, QStringLiteral("ORDC"), giro);
            std::vector<qint64> note = documenti(ctx->IBDatabase1, QStringLiteral("DDT"), giro);
            // Process "b" may take the notes from the last: the two then
            // work on different notes of the same articles at once.
            if (nome == QLatin1String("b") && qEnvironmentVariableIntValue("WARF_DUEPROCESSI_INVERSO"))
                std::reverse(note.begin(), note.end());
            scriviSegnale(segnale(segnali, QStringLiteral("pronto"), giro, nome));
            ASSERT_TRUE(attendiSegnale(segnale(segnali, QStringLiteral("via"), giro), 60000));
            if (!lavora) continue;
            for (qint64 id : ordini) elab->ImpegnoArticoliOrdC(QString::number(id));
            for (qint64 id : note) elab->ScaricaArticoliDDTC(QString::number(id));
        }
        elab.reset();
        lert.reset();
    }
    scriviSegnale(segnali + QStringLiteral("/messaggi-") + nome, messaggi.texts().join(QLatin1Char('\n')));
}

class DueProcessiSulServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString server = qEnvironmentVariable("WARF_FBSERVER_DIR");
        if (server.isEmpty()) GTEST_SKIP() << "no test server (WARF_FBSERVER_DIR not set)";
        ASSERT_TRUE(motoreCondiviso);
        const QString porta = leggiSegnale(server + QStringLiteral("/port"));
        ASSERT_FALSE(porta.isEmpty());
        vecchiaPassword = qgetenv("WARF_SYSDBA_PASSWORD");
        passwordImpostata = true;
        qputenv("WARF_SYSDBA_PASSWORD", leggiSegnale(server + QStringLiteral("/sysdba.password")).toUtf8());

        // The tables are the same in every case: the company archive is a
        // copy of their template, which the server then opens.
        inst = std::make_unique<testing_support::TestInstallation>();
        utente = inst->addUser(QStringLiteral("mario"));
        warf::Schema s;
        warf::DichiaraSchemaParametri(s);
        warf::DichiaraSchemaMagazzino(s);
        warf::DichiaraSchemaArticoli(s);
        warf::DichiaraSchemaCliFor(s);
        warf::DichiaraSchemaContabilita(s);
        warf::DichiaraSchemaDocumenti(s);
        warf::DichiaraSchemaDDT(s);
        warf::DichiaraSchemaOrdC(s);
        inst->applyCompanySchema(s);
        inst->releaseCompany();
        // The company folder names the archive on the server, which the
        // server's own user may have to reach.
        const QString ditta = inst->companyFolder();
        QFile::setPermissions(ditta, QFile::permissions(ditta) | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                         QFileDevice::ReadOther);
        plat::IniFile dati(ditta + QStringLiteral("dati.ini"));
        dati.writeString(QStringLiteral("CONFIG"), QStringLiteral("Nome Server"), QStringLiteral("127.0.0.1/") + porta);
        dati.writeString(QStringLiteral("CONFIG"), QStringLiteral("Alias"), inst->companyArchive());
        ASSERT_TRUE(warf::ApriDatabaseDaIni(db, ditta, QStringLiteral("archivio.fdb")))
            << warf::UltimiTentativiConnessione().join(QLatin1Char('|')).toStdString();
        semina();
        // A first context makes the tables a context adds to an archive, so
        // that the two processes do not race to create them.
        inst->openContext(utente);
    }

    // The fixed rows both cases start from.
    void anagrafiche()
    {
        for (const char* q :
             {"INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')",
              "INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Deposito')",
              "INSERT INTO CAUORD (CODICE, DESCRIZIONE, INCORDCLICONQORD) VALUES ('OCL', 'Ordine cliente', 1)",
              "INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE, MOVIMENTAQVENDUTA) VALUES ('VEN', 'Vendita', -1, 1)",
              "INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('OCE', 'ORDC', 'OCE', 4, 2)",
              "INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('DDT1', 'DDT', 'DDTV', 4, 1)",
              "INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, CAUMAG) "
              "VALUES ('OCE', 'OCE', 'Ordine cliente', 'C', '1', 'OCL')",
              "INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, CAUMAG) "
              "VALUES ('DDTV', 'DDT1', 'DDT di vendita', 'C', '1', 'VEN')",
              "INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (22, 22, 'Iva 22%')",
              "INSERT INTO CLIENTI (CODICE, RAGSOC, CODIVAABITUALE) VALUES ('1000', 'Rossi Spa', '22')"})
            esegui(QString::fromUtf8(q));
    }

    // The case's documents: by default, every round its own orders and
    // notes, numbered with the round, each row on article A1..A5.
    virtual void semina()
    {
        anagrafiche();
        esegui(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                              "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES "
                              "(GEN_ID(IDANAMAGCOUNTER, 1), 'A' || :I, 'Articolo ' || :I, 'PZ', 22); I = I + 1; END END")
                   .arg(kRighe));
        // Every round its own orders and notes, numbered with the round,
        // each row on article A1..A5.
        esegui(QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE G INTEGER = 1; DECLARE D INTEGER; DECLARE R INTEGER; DECLARE ID BIGINT; "
                   "BEGIN WHILE (G <= %1) DO BEGIN D = 1; WHILE (D <= %2) DO BEGIN "
                   "ID = GEN_ID(IDORDCCOUNTER, 1); "
                   "INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, FATTURATO, "
                   "STAMPATO, SCARICATO) VALUES (:ID, 'OCE', '2024-07-01', :G, 'OCE', '1000', 0, '0', 0); "
                   "R = 1; WHILE (R <= %3) DO BEGIN INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, "
                   "DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (:ID, :R, 'A' || :R, 'Riga', "
                   ":R, 10, 10 * :R, 22); R = R + 1; END "
                   "ID = GEN_ID(IDDDTCOUNTER, 1); "
                   "INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, SCARICATO, "
                   "FATTURATO) VALUES (:ID, 'DDT1', '2024-07-01', :G, 'DDTV', '1000', 0, 0); "
                   "R = 1; WHILE (R <= %3) DO BEGIN INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, "
                   "DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (:ID, :R, 'A' || :R, 'Riga', "
                   ":R, 10, 10 * :R, 22); R = R + 1; END "
                   "D = D + 1; END G = G + 1; END END")
                   .arg(kGiri)
                   .arg(kDocumenti)
                   .arg(kRighe));
    }

    void TearDown() override
    {
        testing_support::terminaProcessi(processi);
        try {
            if (db.connected()) db.disconnect();
        } catch (...) {
        }
        inst.reset();
        if (!passwordImpostata) return;
        if (vecchiaPassword.isEmpty()) qunsetenv("WARF_SYSDBA_PASSWORD");
        else qputenv("WARF_SYSDBA_PASSWORD", vecchiaPassword);
    }

    // Runs the statement and commits; with `leggi`, the first column of its
    // first row as text.
    QString esegui(const QString& sql, bool leggi = false)
    {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        st.execQuery();
        const QString v = leggi && !st.eof() ? st.field(0).asString().trimmed() : QString();
        st.close();
        tr.commit();
        return v;
    }

    // One row per document of `tabella`: ID, SCARICATO, the count of its
    // movements in `movimenti`.
    std::vector<std::tuple<qint64, QString, int>> esiti(const QString& tabella, const QString& movimenti,
                                                        const QString& linea)
    {
        std::vector<std::tuple<qint64, QString, int>> r;
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT D.ID, D.SCARICATO, (SELECT COUNT(*) FROM ") + movimenti +
                  QStringLiteral(" M WHERE M.RIFIDDOC = D.ID AND M.RIFLINEADOC = :LINEA) FROM ") + tabella +
                  QStringLiteral(" D ORDER BY D.ID"));
        st.setParam(QStringLiteral("LINEA"), linea);
        st.execQuery();
        for (; !st.eof(); st.next())
            r.emplace_back(st.field(0).asInt64(), st.field(1).asString().trimmed(), int(st.field(2).asInt64()));
        st.close();
        tr.commit();
        return r;
    }

    // The two processes through `giri` rounds and the last one, each round
    // started once both said they are ready; both end cleanly.
    void duePro(int giri, testing_support::TempFolder& segnali, bool inverso = false)
    {
        for (const char* nome : {"a", "b"})
            ASSERT_NO_FATAL_FAILURE(avvia(segnali.path(), QString::fromLatin1(nome), giri, inverso));
        for (int giro = 1; giro <= giri + 1; ++giro) {
            for (const char* nome : {"a", "b"})
                ASSERT_TRUE(attendiSegnale(segnale(segnali.path(), QStringLiteral("pronto"), giro, QString::fromLatin1(nome)), 60000))
                    << "round " << giro << ", process " << nome << ":\n"
                    << processi[0]->readAll().toStdString() << processi[1]->readAll().toStdString();
            scriviSegnale(segnale(segnali.path(), QStringLiteral("via"), giro));
        }
        for (auto& p : processi) {
            ASSERT_TRUE(p->waitForFinished(120000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        }
    }

    void avvia(const QString& segnali, const QString& nome, int giri, bool inverso)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WARF_DUEPROCESSI_SEGNALI"), segnali);
        env.insert(QStringLiteral("WARF_DUEPROCESSI_NOME"), nome);
        env.insert(QStringLiteral("WARF_DUEPROCESSI_PROGRAMMI"), inst->programFolder());
        env.insert(QStringLiteral("WARF_DUEPROCESSI_UTENTE"), QString::number(utente));
        env.insert(QStringLiteral("WARF_DUEPROCESSI_ARCHIVIO"), inst->companyArchive());
        env.insert(QStringLiteral("WARF_DUEPROCESSI_GIRI"), QString::number(giri));
        env.insert(QStringLiteral("WARF_DUEPROCESSI_INVERSO"), inverso ? QStringLiteral("1") : QStringLiteral("0"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=DueProcessi.LavoroDiUnProcesso")});
        ASSERT_TRUE(p->waitForStarted(10000));
        processi.push_back(std::move(p));
    }

    std::unique_ptr<testing_support::TestInstallation> inst;
    plat::Database db;
    int utente = 0;
    QByteArray vecchiaPassword;
    bool passwordImpostata = false;
    std::vector<std::unique_ptr<QProcess>> processi;
};

TEST_F(DueProcessiSulServer, EveryOrderIsCommittedAndEveryNoteUnloadedOnceOrNotAtAll)
{
    testing_support::TempFolder segnali;
    ASSERT_NO_FATAL_FAILURE(duePro(kGiri, segnali));
    const QString messaggi = leggiSegnale(segnali.file(QStringLiteral("messaggi-a"))) + QLatin1Char('\n') +
                             leggiSegnale(segnali.file(QStringLiteral("messaggi-b")));

    struct Caso {
        const char* documenti;
        const char* tabella;
        const char* movimenti;
        const char* linea;
        const char* magazzino;
    };
    for (const Caso& c : {Caso{"orders", "ORDC", "MOVORD", "OCE", "2"}, Caso{"notes", "DDT", "MOVMAG", "DDT1", "1"}}) {
        SCOPED_TRACE(c.documenti);
        int fatti = 0;
        const auto righe = esiti(QString::fromLatin1(c.tabella), QString::fromLatin1(c.movimenti), QString::fromLatin1(c.linea));
        ASSERT_EQ(righe.size(), std::size_t(kGiri * kDocumenti));
        for (const auto& [id, scaricato, movimenti] : righe) {
            if (movimenti == kRighe) {
                ++fatti;
                EXPECT_EQ(scaricato, QString::fromLatin1(c.magazzino)) << "document " << id;
            } else {
                EXPECT_EQ(movimenti, 0) << "document " << id << ": " << movimenti << " movements\n"
                                        << messaggi.toStdString();
                EXPECT_EQ(scaricato, QStringLiteral("0")) << "document " << id;
            }
        }
        // The one that came second found the work done, not a failure.
        EXPECT_GT(fatti, kGiri * kDocumenti / 2) << messaggi.toStdString();
    }
}

// Notes of 30 rows over five articles of their round's own, never moved
// before: the two users' first recalculations of an article meet in every
// round. The last round holds one more note per round over the same
// articles, unloaded by one user once the others are.
class ScarichiSulServer : public DueProcessiSulServer {
protected:
    static constexpr int kGiriScarico = 20;
    static constexpr int kRigheNota = 30;
    static constexpr int kArticoliGiro = 5;

    void semina() override
    {
        anagrafiche();
        esegui(QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE G INTEGER = 1; DECLARE D INTEGER; DECLARE R INTEGER; DECLARE ID BIGINT; "
                   "BEGIN WHILE (G <= %1) DO BEGIN R = 1; WHILE (R <= %4) DO BEGIN "
                   "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                   "'G' || :G || '-' || :R, 'Articolo', 'PZ', 22); R = R + 1; END "
                   "D = 1; WHILE (D <= %2 + 1) DO BEGIN ID = GEN_ID(IDDDTCOUNTER, 1); "
                   "INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, SCARICATO, "
                   "FATTURATO) VALUES (:ID, 'DDT1', '2024-07-01', IIF(:D > %2, %1 + 1, :G), 'DDTV', '1000', 0, 0); "
                   "R = 1; WHILE (R <= %3) DO BEGIN INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, "
                   "DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (:ID, :R, 'G' || :G || '-' || "
                   "(MOD(:R - 1, %4) + 1), 'Riga', 1, 10, 10, 22); R = R + 1; END "
                   "D = D + 1; END G = G + 1; END END")
                   .arg(kGiriScarico)
                   .arg(kDocumenti)
                   .arg(kRigheNota)
                   .arg(kArticoliGiro));
    }

    QString valore(const QString& sql) { return esegui(sql, true); }

    // Each note moved whole once (`tutte`) or not at all, the later notes
    // once each; one progressive row per article, holding the sum of its
    // movements.
    void verifica(testing_support::TempFolder& segnali, bool tutte)
    {
        const std::string messaggi = (leggiSegnale(segnali.file(QStringLiteral("messaggi-a"))) + QLatin1Char('\n') +
                                      leggiSegnale(segnali.file(QStringLiteral("messaggi-b"))))
                                         .toStdString();
        const auto righe = esiti(QStringLiteral("DDT"), QStringLiteral("MOVMAG"), QStringLiteral("DDT1"));
        ASSERT_EQ(righe.size(), std::size_t(kGiriScarico * (kDocumenti + 1)));
        const QString successive = QString::number(kGiriScarico + 1);
        int fatte = 0;
        for (const auto& [id, scaricato, movimenti] : righe) {
            const bool successiva =
                valore(QStringLiteral("SELECT NDOCUMENTO FROM DDT WHERE ID = %1").arg(id)) == successive;
            if (movimenti == kRigheNota) {
                ++fatte;
                EXPECT_EQ(scaricato, QStringLiteral("1")) << "note " << id;
                continue;
            }
            EXPECT_TRUE(!tutte && !successiva && movimenti == 0) << "note " << id << ": " << movimenti << " movements\n"
                                                                 << messaggi;
            EXPECT_EQ(scaricato, QStringLiteral("0")) << "note " << id;
        }
        EXPECT_GT(fatte, kGiriScarico * kDocumenti / 2) << messaggi;
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 AS DOPPIA FROM PROGMAG GROUP BY MAGAZZINO, "
                                        "IDAPERTURA, CODICE, ESTENSIONE HAVING COUNT(*) > 1)")),
                  QStringLiteral("0"));
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PROGMAG")), QString::number(kGiriScarico * kArticoliGiro));
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PROGMAG P WHERE P.QUANTITAPRESENTE <> -(SELECT SUM(M.QUANTITA) "
                                        "FROM MOVMAG M WHERE M.CODICEARTICOLO = P.CODICE AND M.MAGAZZINO = P.MAGAZZINO)")),
                  QStringLiteral("0"));
    }
};

TEST_F(ScarichiSulServer, TwoUsersUnloadingTheSameNotesLeaveOneProgressiveRowPerArticleAndEachRowMovedOnce)
{
    testing_support::TempFolder segnali;
    ASSERT_NO_FATAL_FAILURE(duePro(kGiriScarico, segnali));
    verifica(segnali, true);
}

// The two users take the notes from opposite ends, so that they move the
// same articles at the same moment: a note may be refused to both (it stays
// to be unloaded), but none is moved twice and no article gets two rows.
TEST_F(ScarichiSulServer, UsersTakingTheNotesFromOppositeEndsNeverGiveAnArticleTwoRows)
{
    testing_support::TempFolder segnali;
    ASSERT_NO_FATAL_FAILURE(duePro(kGiriScarico, segnali, true));
    verifica(segnali, false);
}

} // namespace
