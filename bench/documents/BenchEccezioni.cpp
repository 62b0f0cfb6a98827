// Price exceptions of a document: the count of the exceptions of each of a
// document's 500 articles over 50,000 exceptions (the window's
// ContaEccezioni, as the editors call it before showing the window, on a
// window made for each run), beside one aggregate statement over the same
// articles' exceptions and beside the engine's least work of the count
// (`_applicate`: the exceptions that apply but for their exclusions, less
// those the exclusions take away, read from the exclusion tables), measured
// in the same run. Each is run five times; the medians and their ratio are
// printed (goal: within 3 times the floor).
//
// Usage: bench_eccezioni [exceptions] (default 50000); with BENCH_PIANO set
// it prints the engine's plan of a count statement first.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/Banco.h"
#include "accounting/data/SchemaContabilita.h"
#include "articles/data/SchemaArticoli.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/eccezioni/IntEccezDocForm.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/SchemaMagazzino.h"

namespace {

void esegui(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    st.close();
    tr.commit();
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

constexpr int kArticoliDocumento = 500;
constexpr int kArticoli = 5000;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_eccezioni");
    const int eccezioni = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 50000;

    testing_support::TestInstallation inst;
    plat::Database db;
    db.databaseName = inst.companyArchive();
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    db.connect();
    warf::Schema s;
    warf::DichiaraSchemaParametri(s);
    warf::DichiaraSchemaMagazzino(s);
    warf::DichiaraSchemaArticoli(s);
    warf::DichiaraSchemaCliFor(s);
    warf::DichiaraSchemaContabilita(s);
    warf::DichiaraSchemaDocumenti(s);
    warf::TableDecl& fasce = s.table(QStringLiteral("FASCESC"));
    fasce.columns = {warf::Colonna("ID", "INTEGER", true), warf::Colonna("NOME", "VARCHAR(60)")};
    warf::applySchema(db, s);

    QElapsedTimer t;
    t.start();
    // Articles: the document's are the first 500; classification 1 of 20
    // values (none for every seventh), classification 2 of 10 (none for
    // every fifth).
    esegui(db, QStringLiteral("EXECUTE BLOCK AS DECLARE a INTEGER = 0; BEGIN WHILE (a < %1) DO BEGIN "
                              "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, CLASSIFICAZIONE1, CLASSIFICAZIONE2) VALUES "
                              "(GEN_ID(IDANAMAGCOUNTER, 1), 'A' || LPAD(:a, 5, '0'), 'Articolo ' || :a, "
                              "IIF(MOD(:a, 7) = 0, NULL, 'C' || MOD(:a, 20)), IIF(MOD(:a, 5) = 0, NULL, 'G' || MOD(:a, 10))); "
                              "a = a + 1; END END")
                   .arg(kArticoli));
    // Exceptions: nine in ten on an article (a third for everybody, the
    // others for one of 200 customers, every eleventh on price model 3,
    // every thirteenth inactive, a quarter ended before the date), the rest
    // on classifications.
    esegui(db, QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                   "IF (i < %1 * 9 / 10) THEN "
                   "INSERT INTO ECCEZIONI (ID, CODICE, CODICEARTICOLO, CODICECLIENTE, MODELLOPREZZO, ATTIVA, "
                   "DATAINIZIOVALIDITA, DATAFINEVALIDITA, PREZZONETTO) VALUES (:i + 1, 'E' || :i, "
                   "'A' || LPAD(MOD(:i, %2), 5, '0'), IIF(MOD(:i, 3) = 0, NULL, 'CLI' || MOD(:i, 200)), "
                   "IIF(MOD(:i, 11) = 0, '3', NULL), IIF(MOD(:i, 13) = 0, '0', '1'), DATE '2024-01-01', "
                   "IIF(MOD(:i, 4) = 0, DATE '2024-06-30', NULL), 10); "
                   "ELSE "
                   "INSERT INTO ECCEZIONI (ID, CODICE, CLASSIFICAZIONE1, CLASSIFICAZIONE2, CODICECLIENTE, ATTIVA, "
                   "DATAINIZIOVALIDITA) VALUES (:i + 1, 'E' || :i, IIF(MOD(:i, 3) = 2, NULL, 'C' || MOD(:i, 20)), "
                   "IIF(MOD(:i, 3) = 1, NULL, 'G' || MOD(:i, 10)), IIF(MOD(:i, 2) = 0, NULL, 'CLI' || MOD(:i, 200)), "
                   "'1', DATE '2024-01-01'); "
                   "i = i + 1; END END")
                   .arg(eccezioni)
                   .arg(kArticoli));
    esegui(db, QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                              "INSERT INTO ECCESCL (CODICEECCEZIONE, CODICECLIENTE) VALUES ('E' || (:i * 10), 'CLI' || MOD(:i, 200)); "
                              "IF (MOD(i, 2) = 0) THEN INSERT INTO ECCFASCEESCL (CODICEECCEZIONE, IDFASCIA) VALUES "
                              "('E' || (:i * 10 + 1), 3); i = i + 1; END END")
                   .arg(eccezioni / 10));
    esegui(db, QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO) VALUES ('CLI7', 'Cliente sette', '3')"));
    esegui(db, QStringLiteral("INSERT INTO FASCESC (ID, NOME) VALUES (3, 'Rivenditori')"));
    esegui(db, QStringLiteral("SET STATISTICS INDEX ECCEZIONI_ARTICOLO"));
    esegui(db, QStringLiteral("SET STATISTICS INDEX ECCEZIONI_CLASSI"));
    std::fprintf(stderr, "archive: %d articles, %d exceptions generated in %.1f s\n", kArticoli, eccezioni,
                double(t.elapsed()) / 1000.0);
    db.disconnect();

    const int utente = inst.addUser(QStringLiteral("bench"));
    warf::TTabXForm** slot = inst.openContext(utente);
    warf::TTabXForm* ctx = *slot;
    warf::TDataModuleLert dm(slot);
    warf::TIntEccezDocForm f(nullptr, dm, QStringLiteral("CLI7"), QStringLiteral("10/07/2024"), QStringLiteral("C"));

    auto pavimento = [&](qint64& n) {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        // Every exception row the rule looks at for these articles: their
        // own, and the classification exceptions of the four forms.
        const QString articoli = QStringLiteral(" FROM ANAMAG A JOIN ECCEZIONI E ON ");
        const QString doc = QStringLiteral(" WHERE A.CODICE < :LIMITE");
        st.setSql(QStringLiteral("SELECT COUNT(*), SUM(IIF(ATTIVA = '1', 1, 0)) FROM (") +
                  QStringLiteral("SELECT E.ATTIVA") + articoli + QStringLiteral("E.CODICEARTICOLO = A.CODICE") + doc +
                  QStringLiteral(" UNION ALL SELECT E.ATTIVA") + articoli +
                  QStringLiteral("E.CLASSIFICAZIONE1 = A.CLASSIFICAZIONE1 AND E.CLASSIFICAZIONE2 = A.CLASSIFICAZIONE2 "
                                 "AND E.CODICEARTICOLO IS NULL") + doc +
                  QStringLiteral(" UNION ALL SELECT E.ATTIVA") + articoli +
                  QStringLiteral("E.CLASSIFICAZIONE1 = A.CLASSIFICAZIONE1 AND E.CLASSIFICAZIONE2 IS NULL "
                                 "AND E.CODICEARTICOLO IS NULL") + doc +
                  QStringLiteral(" UNION ALL SELECT E.ATTIVA") + articoli +
                  QStringLiteral("E.CLASSIFICAZIONE1 IS NULL AND E.CLASSIFICAZIONE2 = A.CLASSIFICAZIONE2 "
                                 "AND E.CODICEARTICOLO IS NULL") + doc +
                  QStringLiteral(" UNION ALL SELECT E.ATTIVA") + articoli +
                  QStringLiteral("E.CLASSIFICAZIONE1 IS NULL AND E.CLASSIFICAZIONE2 IS NULL AND E.CODICEARTICOLO IS NULL") +
                  doc + QStringLiteral(" AND A.CLASSIFICAZIONE1 IS NULL AND A.CLASSIFICAZIONE2 IS NULL)"));
        st.setParam(QStringLiteral("LIMITE"), QStringLiteral("A%1").arg(kArticoliDocumento, 5, 10, QLatin1Char('0')));
        t.restart();
        st.execQuery();
        n = st.eof() ? 0 : st.field(0).asInt64();
        const double sec = double(t.nsecsElapsed()) / 1e9;
        st.close();
        tr.commit();
        return sec;
    };
    // Each run on a window of its own, as a caller makes one for each use
    // (outside the time): what it learns while counting serves that use
    // only.
    auto conteggi = [&](qint64& n, bool conPersona = true) {
        warf::TIntEccezDocForm g(nullptr, dm, QStringLiteral("CLI7"), QStringLiteral("10/07/2024"), QStringLiteral("C"));
        if (!conPersona) {
            g.EditPersonaQ->clear();
            g.EditModelloPrezzoQ->clear();
        }
        QElapsedTimer c;
        c.start();
        n = 0;
        for (int a = 0; a < kArticoliDocumento; ++a)
            n += g.ContaEccezioni(QStringLiteral("A%1").arg(a, 5, 10, QLatin1Char('0')), QString());
        return double(c.nsecsElapsed()) / 1e9;
    };

    if (qEnvironmentVariableIsSet("BENCH_PIANO")) {
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ctx->IBTransaction1.startIfNeeded();
        warf::TArticoloEccezioni a{QStringLiteral("A00001"), QStringLiteral("C1"), QStringLiteral("G1")};
        st.setSql(warf::TestoEccezioniApplicabili(f.Tipo, QStringLiteral("COUNT(*)"), a));
        std::fprintf(stderr, "%s\n", st.plan(true).toLocal8Bit().constData());
    }
    qint64 righe = 0, trovate = 0;

    // The engine's least reads of the same count: one aggregate over the
    // rows of the same index ranges that are active, valid on the date and
    // aimed at everybody, the person or the price model, and the exceptions
    // among those whose exclusions name the person or the model, read once
    // from the exclusion tables (each excluded code once); taking them away
    // article by article is arithmetic. The exclusions are read once, not
    // looked up for every exception.
    const QString persona = f.EditPersonaQ->text().trimmed(), modello = f.EditModelloPrezzoQ->text().trimmed();
    qint64 applicabili = 0;
    const QString condizioni = QStringLiteral(
        " AND E.ATTIVA = '1' AND (E.DATAINIZIOVALIDITA IS NULL OR E.DATAINIZIOVALIDITA <= :DATA) "
        "AND (E.DATAFINEVALIDITA IS NULL OR E.DATAFINEVALIDITA >= :DATA) "
        "AND ((E.CODICECLIENTE IS NULL AND E.MODELLOPREZZO IS NULL) OR E.CODICECLIENTE = :PERSONA OR E.MODELLOPREZZO = :MODELLO)");
    const char* const forme[] = {
        "E.CODICEARTICOLO = A.CODICE",
        "E.CLASSIFICAZIONE1 = A.CLASSIFICAZIONE1 AND E.CLASSIFICAZIONE2 = A.CLASSIFICAZIONE2 AND E.CODICEARTICOLO IS NULL",
        "E.CLASSIFICAZIONE1 = A.CLASSIFICAZIONE1 AND E.CLASSIFICAZIONE2 IS NULL AND E.CODICEARTICOLO IS NULL",
        "E.CLASSIFICAZIONE1 IS NULL AND E.CLASSIFICAZIONE2 = A.CLASSIFICAZIONE2 AND E.CODICEARTICOLO IS NULL",
        "E.CLASSIFICAZIONE1 IS NULL AND E.CLASSIFICAZIONE2 IS NULL AND E.CODICEARTICOLO IS NULL AND "
        "A.CLASSIFICAZIONE1 IS NULL AND A.CLASSIFICAZIONE2 IS NULL"};
    auto rami = [&](const QString& da, int quante) {
        QStringList r;
        for (int i = 0; i < quante; ++i)
            r << QStringLiteral("SELECT 1 AS N") + da + QLatin1String(forme[i]) + QStringLiteral(" WHERE A.CODICE < :LIMITE") +
                     condizioni;
        return QStringLiteral("SELECT COUNT(*) FROM (") + r.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(")");
    };
    const QString tutte = rami(QStringLiteral(" FROM ANAMAG A JOIN ECCEZIONI E ON "), int(std::size(forme)));
    // From the exclusions each exception is reached by its code; the
    // exceptions without article and classifications reach every article
    // without classifications, so those are counted once and multiplied.
    const QString esclusi = QStringLiteral(
        " FROM (SELECT X.CODICEECCEZIONE AS CODICE FROM ECCESCL X WHERE X.CODICECLIENTE = :PERSONA UNION "
        "SELECT F.CODICEECCEZIONE FROM ECCFASCEESCL F WHERE F.IDFASCIA = :FASCIA) S "
        "JOIN ECCEZIONI E ON E.CODICE = S.CODICE");
    const QString escluse =
        QStringLiteral("SELECT (") + rami(esclusi + QStringLiteral(" JOIN ANAMAG A ON "), int(std::size(forme)) - 1) +
        QStringLiteral(") + (SELECT COUNT(*)") + esclusi +
        QStringLiteral(" WHERE E.CLASSIFICAZIONE1 IS NULL AND E.CLASSIFICAZIONE2 IS NULL AND E.CODICEARTICOLO IS NULL") +
        condizioni +
        QStringLiteral(") * (SELECT COUNT(*) FROM ANAMAG A WHERE A.CODICE < :LIMITE AND A.CLASSIFICAZIONE1 IS NULL AND "
                       "A.CLASSIFICAZIONE2 IS NULL) FROM RDB$DATABASE");
    // The exceptions the exclusions take away, read once.
    const QString lettura = QStringLiteral("SELECT E.CODICEARTICOLO, E.CLASSIFICAZIONE1, E.CLASSIFICAZIONE2") + esclusi +
                            QStringLiteral(" WHERE 1 = 1") + condizioni;
    if (qEnvironmentVariableIsSet("BENCH_PIANO")) {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        for (const QString* q : {&tutte, &escluse}) {
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql(*q);
            std::fprintf(stderr, "%s\n", st.plan(true).toLocal8Bit().constData());
        }
        tr.commit();
    }
    std::vector<double> parti[2];
    auto conta = [&](plat::Transaction& tr, const QString& q) {
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql(q);
            st.setParam(QStringLiteral("LIMITE"), QStringLiteral("A%1").arg(kArticoliDocumento, 5, 10, QLatin1Char('0')));
            st.setParam(QStringLiteral("DATA"), QDate(2024, 7, 10));
            st.setParam(QStringLiteral("PERSONA"), persona);
            st.setParam(QStringLiteral("MODELLO"), modello);
            if (q.contains(QLatin1String(":FASCIA"))) st.setParam(QStringLiteral("FASCIA"), modello.toInt());
            st.execQuery();
            const qint64 n = st.eof() ? 0 : st.field(0).asInt64();
            st.close();
            return n;
    };
    auto applicate = [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        const double ms = banco::Cronometra([&] { conta(tr, tutte); });
        const double ms2 = banco::Cronometra([&] {
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql(lettura);
            st.setParam(QStringLiteral("DATA"), QDate(2024, 7, 10));
            st.setParam(QStringLiteral("PERSONA"), persona);
            st.setParam(QStringLiteral("MODELLO"), modello);
            st.setParam(QStringLiteral("FASCIA"), modello.toInt());
            for (st.execQuery(); !st.eof(); st.next()) {
            }
            st.close();
        });
        parti[0].push_back(ms);
        parti[1].push_back(ms2);
        tr.commit();
        return ms + ms2;
    };
    // The count the work must find, known before its first run: the same
    // aggregate less one of the exceptions the exclusions take away,
    // counted against the articles they reach.
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        applicabili = conta(tr, tutte) - conta(tr, escluse);
        tr.commit();
    }
    // Every run counts them all.
    const auto tutteContate = [&]() -> QString {
        return trovate == applicabili && trovate > 0
                   ? QString()
                   : QStringLiteral("%1 exceptions counted, the aggregate finds %2").arg(trovate).arg(applicabili);
    };
    const banco::Banco::Esito esito = b.Figura(
        "bench_eccezioni", 3, "one aggregate over the same articles' exceptions", 5, [&] { return 1000 * pavimento(righe); },
        [&] { return 1000 * conteggi(trovate); }, tutteContate);
    banco::Banco::Dettaglio("ContaEccezioni for %d articles: %.3f ms per article, %lld exceptions apply", kArticoliDocumento,
                            esito.Lavoro / kArticoliDocumento, static_cast<long long>(trovate));
    b.Figura("bench_eccezioni_applicate", 3,
             "one aggregate counting the same articles' exceptions that apply but for their exclusions, and the exceptions the "
             "exclusions of the person and the model take away read once from the exclusion tables",
             5, applicate, [&] { return 1000 * conteggi(trovate); }, tutteContate);
    banco::Banco::Dettaglio("its floor's medians: the exceptions that apply but for their exclusions %.2f ms, those the "
                            "exclusions take away read %.2f ms",
                            banco::Mediana(parti[0]), banco::Mediana(parti[1]));
    // The same counts on behalf of everybody (no person, no price model):
    // the exclusion look-ups then go.
    std::vector<double> tutti;
    for (int giro = 0; giro < 5; ++giro) tutti.push_back(conteggi(trovate, false));
    banco::Banco::Dettaglio("ContaEccezioni for %d articles without person and model: %.3f s (%lld exceptions apply), %.2f "
                            "times the floor",
                            kArticoliDocumento, mediana(tutti), static_cast<long long>(trovate),
                            esito.Pavimento > 0 ? 1000 * mediana(tutti) / esito.Pavimento : 0.0);
    return 0;
}
