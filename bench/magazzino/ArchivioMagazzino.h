#pragma once
// What the warehouse benchmarks share: the company archive of a test
// installation opened with the warehouse schema, warehouse 1 with its stock
// causals and settings, the generated articles with ten stock movements each
// and their progressive row (or all of it in one call), the bench user's
// context over that archive, and the floor of one aggregate statement over
// warehouse 1's movements.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <vector>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace archivio_magazzino {

// A benchmark's start: the Qt application (offscreen unless the environment
// names a platform), the library's formats, and the number of articles from
// the first argument (100,000 without it), the runs from the second (5).
class Avvio {
public:
    Avvio(int& argc, char** argv) : app_((piattaforma(), argc), argv)
    {
        plat::setLibraryFormats();
        articoli = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
        volte = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 5;
    }
    int articoli = 0, volte = 5;

private:
    static void piattaforma()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app_;
};

// One statement in its own committed transaction.
inline void esegui(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    st.close();
    tr.commit();
}

// The first column of the first row of `sql`, in its own transaction.
inline QString valore(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    const QString v = st.eof() ? QString() : st.field(0).asString();
    st.close();
    tr.commit();
    return v;
}

// Connects `db` to the installation's company archive as SYSDBA and applies
// the parameter and warehouse schema, plus what `altreTabelle` declares.
inline void apri(plat::Database& db, const testing_support::TestInstallation& inst,
                 const std::function<void(warf::Schema&)>& altreTabelle = {})
{
    db.databaseName = inst.companyArchive();
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    db.connect();
    warf::Schema s;
    warf::DichiaraSchemaParametri(s);
    warf::DichiaraSchemaMagazzino(s);
    if (altreTabelle) altreTabelle(s);
    warf::applySchema(db, s);
}

// A setting of the parameter table.
inline void impostazione(plat::Database& db, const QString& nome, const QString& testo)
{
    esegui(db, QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2')")
                   .arg(nome, testo));
}

// Warehouse 1 "Sede" and the causals of the generated movements: loads
// "CAR", sales "VEN", openings "GI" and, with `conChiusura`, closings "CH".
inline void magazzinoConCausali(plat::Database& db, bool conChiusura)
{
    esegui(db, "INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')");
    esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA, AGGIORNAPREZZOMEDIO, "
               "AGGIORNAULTIMOPACQ, AGGIORNADATAULTIMOACQ) VALUES ('CAR', 1, 1, '1', '1', '1')");
    esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQVENDUTA, AGGIORNADATAULTIMAVEND) "
               "VALUES ('VEN', -1, 1, '1')");
    esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRICARICHI, AGGIORNAPREZZOMEDIO) "
               "VALUES ('GI', 1, 1, '1')");
    if (conChiusura)
        esegui(db, "INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRISCARICHI) VALUES ('CH', -1, 1)");
}

// Opening 1 of warehouse 1 at `data` (ISO, yyyy-mm-dd).
inline void apertura(plat::Database& db, const QString& data)
{
    esegui(db, QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 1, '%1')").arg(data));
}

struct Generazione {
    int articoli = 100000;
    QString inizio;            // ISO date of the opening movement, yyyy-mm-dd
    bool anagrafica = false;   // also each article's register row in ANAMAG
    bool inApertura = true;    // progressive row of opening 1 dated `inizio`; else of opening 0 (no opening)
    bool progressivi = true;   // each article's progressive row, bare; without, the bench has them written
};

// Per article ART000000...: with `anagrafica` its register row, an opening
// movement "GI" on `inizio`, then loads and sales every five weeks (ten
// movements in all), and (with `progressivi`) its progressive row, in one
// statement.
inline void generaMovimenti(plat::Database& db, const Generazione& g)
{
    const QString anagrafica = g.anagrafica ? QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, PREZZOACQUISTONETTO) VALUES "
                                                             "(GEN_ID(IDANAMAGCOUNTER, 1), 'ART' || LPAD(:a, 6, '0'), 'Articolo ' || :a, 1); ")
                                            : QString();
    const QString progressivo =
        !g.progressivi ? QString()
        : g.inApertura ? QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, DATAAPERTURA) VALUES "
                                      "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 1, 'ART' || LPAD(:a, 6, '0'), DATE '%1'); ")
                           .arg(g.inizio)
                     : QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE) VALUES "
                                      "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'ART' || LPAD(:a, 6, '0')); ");
    esegui(db, QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE a INTEGER = 0; DECLARE m INTEGER; BEGIN WHILE (a < %1) DO BEGIN "
                   "%2m = 0; WHILE (m < 10) DO BEGIN "
                   "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO, RIFDATADOC, "
                   "RIFNRIGADOC) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, IIF(:m = 0, 'GI', IIF(MOD(:m, 3) = 0, 'VEN', "
                   "'CAR')), DATEADD(:m * 35 DAY TO DATE '%3'), 'ART' || LPAD(:a, 6, '0'), MOD(:a + :m, 17) + 1, "
                   "MOD(:a * 7 + :m, 97) + 0.5, DATEADD(:m * 35 DAY TO DATE '%3'), :m); m = m + 1; END "
                   "%4a = a + 1; END END")
                   .arg(QString::number(g.articoli), anagrafica, g.inizio, progressivo));
}

// The archive of the closing, opening and recalculation benchmarks, timed
// and reported: warehouse 1 with its causals, opening 1 on `g.inizio` when
// the progressive rows belong to it, the opening causal setting (and with
// `conChiusura` the closing causal and its setting), then the generated
// articles of `g`.
inline void GeneraArchivio(testing_support::TestInstallation& inst, const Generazione& g, bool conChiusura,
                           const std::function<void(warf::Schema&)>& altreTabelle = {})
{
    plat::Database db;
    apri(db, inst, altreTabelle);
    QElapsedTimer t;
    t.start();
    magazzinoConCausali(db, conChiusura);
    if (g.inApertura) apertura(db, g.inizio);
    impostazione(db, QStringLiteral("CausaleApertura"), QStringLiteral("GI"));
    if (conChiusura) impostazione(db, QStringLiteral("CausaleChiusura"), QStringLiteral("CH"));
    generaMovimenti(db, g);
    std::fprintf(stderr, "archive: %d articles, %d stock movements generated in %.1f s\n", g.articoli, g.articoli * 10,
                double(t.elapsed()) / 1000.0);
    db.disconnect();
}

// The benchmark user, working in warehouse 1, with its context and the
// warehouse data module over the generated archive.
struct Contesto {
    warf::TTabXForm** contesto = nullptr;
    warf::TDataModuleBase** modulo = nullptr;
    warf::TTabXForm* ctx = nullptr;

    explicit Contesto(testing_support::TestInstallation& inst)
    {
        const int utente = inst.addUser(QStringLiteral("bench"));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
        contesto = inst.openContext(utente);
        modulo = new warf::TDataModuleBase*(new warf::TDataModuleWarf(contesto));
        ctx = *contesto;
    }
    ~Contesto()
    {
        delete *modulo;
        delete modulo;
    }
    Contesto(const Contesto&) = delete;
    Contesto& operator=(const Contesto&) = delete;
};

// The floor: one aggregate statement over warehouse 1's movements grouped by
// article, fetched to the end; seconds of `t` from the execution on.
inline double pavimento(warf::TTabXForm* ctx, QElapsedTimer& t)
{
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement st(&ctx->IBDatabase1, &tr);
    st.setSql("SELECT M.CODICEARTICOLO, SUM(M.QUANTITA * C.MOVIMENTAQPRESENTE), SUM(M.QUANTITA * "
              "C.MOVIMENTAQACQUISTATA), MAX(M.DATA) FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE "
              "WHERE M.MAGAZZINO = 1 GROUP BY M.CODICEARTICOLO");
    t.restart();
    int righe = 0;
    for (st.execQuery(); !st.eof(); st.next()) ++righe;
    const double sec = double(t.elapsed()) / 1000.0;
    st.close();
    tr.commit();
    return sec;
}

// The rows of (warehouse 1, opening) stored again by one prepared statement
// as the engine stores them, the quantities stepping by `passo` from row to
// row; seconds and, in `righe`, how many.
inline double memorizzaRighe(plat::Transaction& tr, int idApertura, double passo, qsizetype* quante = nullptr)
{
    plat::Database& db = *tr.database();
    std::vector<std::pair<int, QString>> righe;
    {
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT ID, CODICE FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = %1 ORDER BY CODICE")
                      .arg(idApertura));
        for (st.execQuery(); !st.eof(); st.next()) righe.emplace_back(st.field(0).asInteger(), st.field(1).asString());
        st.close();
    }
    plat::Statement s(&db, &tr);
    s.setSql(warf::TRicalcoloProgMag::IstruzioneMemorizza());
    s.prepare();
    // Bound by position (each mark of the statement names its value once),
    // the marks found once: no name looked up per row.
    const QStringList marche = s.paramNames();
    const auto at = [&](const char* nome) {
        int k = -1;
        for (int i = 0; i < marche.size() && k < 0; ++i)
            if (marche[i].compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) k = i;
        if (k < 0) throw plat::DbError(QStringLiteral("the store statement has no mark %1").arg(QLatin1String(nome)));
        return k;
    };
    const int pId = at("ID"), pMag = at("MAG"), pIdap = at("IDAP"), pCod = at("COD"), pEst = at("EST"), pUda = at("UDA"),
              pUdv = at("UDV"), pNeg = at("NEG"), pUbi = at("UBI");
    std::vector<int> quantita;
    for (const char* q : {"QP", "QA", "QV", "QAC", "QAS", "QPC", "QPS", "QD", "UPA", "OCLI", "OFOR", "PM", "PMP", "NECLI", "NEFOR"})
        quantita.push_back(at(q));
    QElapsedTimer t;
    t.start();
    int a = 0;
    for (const auto& [id, codice] : righe) {
        s.setParamAt(pId, id);
        s.setParamAt(pMag, 1);
        s.setParamAt(pIdap, idApertura);
        s.setParamAt(pCod, codice);
        s.setParamAt(pEst, QVariant());
        for (int q = 0; q < int(quantita.size()); ++q) s.setParamAt(quantita[q], a * passo + q + 1);
        s.setParamAt(pUda, QDate(2024, 1, 1).addDays(a % 300));
        s.setParamAt(pUdv, QDate(2024, 2, 1).addDays(a % 200));
        s.setParamAt(pNeg, a % 2);
        s.setParamAt(pUbi, QVariant());
        s.execute();
        ++a;
    }
    if (quante) *quante = qsizetype(righe.size());
    return double(t.elapsed()) / 1000.0;
}

} // namespace archivio_magazzino
