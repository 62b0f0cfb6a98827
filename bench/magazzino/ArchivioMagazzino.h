#pragma once
// What the warehouse benchmarks share: the company archive of a test
// installation opened with the warehouse schema, warehouse 1 with its stock
// causals and settings, the generated articles with ten stock movements each
// and their progressive row (or all of it in one call), the bench user's
// context over that archive, and the floor of one aggregate statement over
// warehouse 1's movements.
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench/Impronta.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "platform/data/Decimal.h"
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
inline QString valore(plat::Database& db, const QString& sql) { return banco::PrimoValore(db, sql); }

// Warehouse 1's progressive rows with every column as stored (ids too),
// read by LeggiRigheIntere and written back by RiscriviRigheIntere: the
// warehouse's rows deleted and their versions collected, the rows inserted
// again by one prepared INSERT, committed and collected (banco::Riposo).
// Rows born whole, as a recalculation's stored rows are: rows generated
// bare and filled later outgrow their pages, split over two, and the
// versions of every later update land wherever a page has room, farther
// apart at every run, so that each run writes more pages than the one
// before for the same rows.
struct RigheIntere {
    QStringList colonne;
    std::vector<std::vector<QVariant>> righe;
};
inline RigheIntere LeggiRigheIntere(plat::Database& db)
{
    RigheIntere r;
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F JOIN RDB$FIELDS D ON "
                            "D.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE WHERE F.RDB$RELATION_NAME = 'PROGMAG' AND "
                            "D.RDB$COMPUTED_BLR IS NULL ORDER BY F.RDB$FIELD_POSITION"));
    for (s.execQuery(); !s.eof(); s.next()) r.colonne << s.field(0).asString();
    s.close();
    s.decodeRows = false;
    s.setSql(QStringLiteral("SELECT %1 FROM PROGMAG WHERE MAGAZZINO = 1 ORDER BY ID").arg(r.colonne.join(QStringLiteral(", "))));
    for (s.execQuery(); !s.eof(); s.next()) {
        std::vector<QVariant> riga;
        riga.reserve(size_t(r.colonne.size()));
        for (int k = 0; k < r.colonne.size(); ++k) riga.push_back(s.valueAt(k));
        r.righe.push_back(std::move(riga));
    }
    s.close();
    tr.commit();
    return r;
}
// True when the warehouse then holds as many rows as `r`.
inline bool RiscriviRigheIntere(plat::Database& db, const RigheIntere& r)
{
    esegui(db, "DELETE FROM PROGMAG WHERE MAGAZZINO = 1");
    banco::Riposo(db, {"PROGMAG"});
    QStringList segnaposti;
    for (int k = 0; k < r.colonne.size(); ++k) segnaposti << QStringLiteral(":P%1").arg(k);
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement ins(&db, &tr);
    ins.setSql(QStringLiteral("INSERT INTO PROGMAG (%1) VALUES (%2)")
                   .arg(r.colonne.join(QStringLiteral(", ")), segnaposti.join(QStringLiteral(", "))));
    ins.prepare();
    for (const std::vector<QVariant>& riga : r.righe) {
        for (int k = 0; k < int(riga.size()); ++k) ins.setParamAt(k, riga[size_t(k)]);
        ins.execute();
    }
    ins.close();
    tr.commit();
    banco::Riposo(db, {"PROGMAG"});
    return valore(db, QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = 1")).toLongLong() == qint64(r.righe.size());
}

// The rows of warehouse 1's opening `idApertura` recalculated from `inizio`
// (unset: from the first movement) to today by the recalculation's set
// path in a transaction of its own, then every row of the warehouse
// written again whole (RiscriviRigheIntere): what was written. False in
// `fatto` when the recalculation stopped or the rows were not all written
// again.
inline RigheIntere RicalcolaIntere(warf::TTabXForm* ctx, int idApertura, const QDate& inizio, bool& fatto)
{
    plat::Database& db = ctx->IBDatabase1;
    QStringList codici, estensioni;
    plat::Transaction tr(&db);
    tr.start();
    {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONE, '') FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = "
                                "%1 ORDER BY CODICE, ESTENSIONE").arg(idApertura));
        for (s.execQuery(); !s.eof(); s.next()) {
            codici << s.field(0).asString();
            estensioni << s.field(1).asString();
        }
        s.close();
    }
    {
        warf::TRicalcoloProgMag motore(nullptr, ctx, &tr);
        motore.ImpostaPeriodo(1, idApertura, inizio.isValid() ? QDateTime(inizio, QTime(0, 0)) : QDateTime(),
                              QDateTime(QDate::currentDate(), QTime(0, 0)));
        fatto = motore.CalcolaArticoli(codici, estensioni, warf::TRicalcoloProgMag::Lotto{});
    }
    tr.commit();
    RigheIntere r = LeggiRigheIntere(db);
    fatto = RiscriviRigheIntere(db, r) && fatto;
    return r;
}

// Before a run that must find warehouse 1's rows of `condizione` wrong,
// outside its time: the context's transaction ended and what the runs
// before left collected to the end (banco::Riposo), then each such row's
// stock moved by one, committed, and the versions the move left collected
// to the end too. Every run so meets the same rows, wrong by the same
// amount, with nothing left to collect and no page left to write, whatever
// the run before it left (one reading of the rows and a wait of two
// seconds at most for the writes left a varying share of the collection to
// the move itself, 4 to 23 s, and to the run after it).
inline void SpostaGiacenze(warf::TTabXForm* ctx, const QString& condizione)
{
    plat::Database& db = ctx->IBDatabase1;
    if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
    banco::Riposo(db, {"PROGMAG"});
    esegui(db, QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = QUANTITAPRESENTE + 1 WHERE ") + condizione);
    banco::Riposo(db, {"PROGMAG"});
}

// What a read of every progressive row (its last column) meets beside
// the rows' own records: the fragments of rows stored over two pages (on
// `db`'s attachment), and the versions still stored, stepped over by the
// read or collected meanwhile by it or the engine's collector (the whole
// database's). Two archives of the same rows with other counts hold them
// on other pages.
struct Disposizione {
    qint64 Frammenti = 0, Versioni = 0;
    bool operator==(const Disposizione&) const = default;
};
inline Disposizione LeggiDisposizione(plat::Database& db)
{
    using V = banco::Versioni;
    const V prima = V::Leggi(db);
    valore(db, QStringLiteral("SELECT COUNT(*), MAX(QNOECOMMERCEFOR) FROM PROGMAG"));
    const V dopo = V::Leggi(db);
    Disposizione d;
    d.Frammenti = dopo.Attacco[V::Frammenti] - prima.Attacco[V::Frammenti];
    d.Versioni = dopo.Attacco[V::Indietro] - prima.Attacco[V::Indietro];
    for (int k : {V::Backout, V::Purge, V::Expunge}) d.Versioni += dopo.Database[k] - prima.Database[k];
    return d;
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

// The figures of warehouse 1's progressive rows, opening by opening: how
// many rows and their quantities and average price, each row's weighed by
// its code, so that a row left with other figures changes the text. Two
// runs that leave the same figures give the same text.
inline QString ImprontaProgressivi(plat::Database& db)
{
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral(
        "SELECT IDAPERTURA, COUNT(*), SUM(CAST(QUANTITAPRESENTE AS DOUBLE PRECISION) * P), SUM(CAST(QACQUISTATA AS DOUBLE "
        "PRECISION) * P), SUM(CAST(QVENDUTA AS DOUBLE PRECISION) * P), SUM(CAST(PREZZOMEDIOPONDERATO AS DOUBLE PRECISION) "
        "* P) FROM (SELECT IDAPERTURA, QUANTITAPRESENTE, QACQUISTATA, QVENDUTA, PREZZOMEDIOPONDERATO, MOD(ABS(HASH(CODICE "
        "|| '|' || COALESCE(ESTENSIONE, ''))), 1009) + 1 AS P FROM PROGMAG WHERE MAGAZZINO = 1) GROUP BY IDAPERTURA ORDER "
        "BY IDAPERTURA"));
    QStringList aperture;
    for (st.execQuery(); !st.eof(); st.next())
        aperture << QStringLiteral("%1: %2 rows, %3 %4 %5 %6")
                        .arg(st.field(0).asString(), st.field(1).asString())
                        .arg(st.field(2).asFloat(), 0, 'f', 2)
                        .arg(st.field(3).asFloat(), 0, 'f', 2)
                        .arg(st.field(4).asFloat(), 0, 'f', 2)
                        .arg(st.field(5).asFloat(), 0, 'f', 2);
    st.close();
    tr.commit();
    return aperture.join(QStringLiteral("; "));
}

// An article's figures in the floor's read: its stock and purchased
// quantities (the movements' quantities by their causals' multipliers) and
// its newest movement's date.
struct RigaPavimento {
    QByteArray Codice;
    double Presente = 0, Acquistata = 0;
    QDate Data;
};

// The same figures by one aggregate joining every movement to its causal:
// what the floor's read gives, read so only to check it.
inline std::vector<RigaPavimento> righeConGiunzione(plat::Database& db)
{
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql("SELECT M.CODICEARTICOLO, SUM(M.QUANTITA * C.MOVIMENTAQPRESENTE), SUM(M.QUANTITA * "
              "C.MOVIMENTAQACQUISTATA), MAX(M.DATA) FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE "
              "WHERE M.MAGAZZINO = 1 GROUP BY M.CODICEARTICOLO ORDER BY M.CODICEARTICOLO");
    std::vector<RigaPavimento> righe;
    for (st.execQuery(); !st.eof(); st.next())
        righe.push_back({st.field(0).asString().toUtf8(), st.field(1).asFloat(), st.field(2).asFloat(), st.field(3).asDate()});
    st.close();
    tr.commit();
    return righe;
}

// A code without the blanks a fixed-length column pads it with: the
// engine's join compares the two columns so.
inline QByteArrayView senzaSpazi(QByteArrayView v)
{
    while (!v.isEmpty() && v.back() == ' ') v.chop(1);
    return v;
}

// The floor's read, in `tr`: the causals' multipliers read once, warehouse
// 1's movements summed by article and causal by one aggregate on a natural
// scan with no join (the warehouse's index would read every movement as
// well, through its million keys), and an article's sums added up by its
// causals' multipliers in thousandths, exact as the engine's (a movement
// of a causal the table does not know counts nowhere, as with the join).
// `plan`, when given, receives the aggregate's plan.
inline std::vector<RigaPavimento> leggiPavimento(plat::Transaction& tr, QString* plan = nullptr)
{
    plat::Database& db = *tr.database();
    plat::Statement cau(&db, &tr), mov(&db, &tr);
    cau.setSql("SELECT CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA FROM CAUMAG1");
    mov.setSql("SELECT M.CODICEARTICOLO, M.CAUSALE, CAST(SUM(M.QUANTITA) * 1000 AS BIGINT), MAX(M.DATA) FROM MOVMAG M "
               "WHERE M.MAGAZZINO + 0 = 1 GROUP BY 1, 2");
    for (plat::Statement* s : {&cau, &mov}) {
        s->decodeRows = false;
        s->prepare();
    }
    if (plan) *plan = mov.plan().simplified();
    struct Causale {
        QByteArray codice;
        qint64 m[2] = {0, 0};
        bool nullo[2] = {true, true};
    };
    std::vector<Causale> causali;
    for (cau.execQuery(); !cau.eof(); cau.next()) {
        Causale c{senzaSpazi(cau.textAt(0)).toByteArray()};
        for (int i = 0; i < 2; ++i)
            if (!cau.isNullAt(1 + i)) {
                c.m[i] = cau.integerAt(1 + i);
                c.nullo[i] = false;
            }
        causali.push_back(std::move(c));
    }
    cau.close();
    std::vector<RigaPavimento> righe;
    QByteArray corrente;
    qint64 somma[2] = {0, 0};
    QDate data;
    bool aperta = false;
    const auto chiudi = [&] {
        if (aperta)
            righe.push_back({corrente, plat::numericDouble(somma[0], 3), plat::numericDouble(somma[1], 3), data});
        aperta = false;
    };
    for (mov.execQuery(); !mov.eof(); mov.next()) {
        const Causale* c = nullptr;
        for (const Causale& k : causali)
            if (k.codice == senzaSpazi(mov.textAt(1))) c = &k;
        if (!c) continue;
        if (!aperta || mov.textAt(0) != corrente) {
            chiudi();
            corrente = mov.textAt(0).toByteArray();
            aperta = true;
            somma[0] = somma[1] = 0;
            data = QDate();
        }
        // A null multiplier or quantity adds nothing, as the engine's SUM
        // skips a null product.
        if (!mov.isNullAt(2))
            for (int i = 0; i < 2; ++i)
                if (!c->nullo[i]) somma[i] += mov.integerAt(2) * c->m[i];
        const QDate d = mov.dateAt(3);
        if (d.isValid() && (!data.isValid() || d > data)) data = d;
    }
    chiudi();
    mov.close();
    return righe;
}

// The same figures by article as one engine-side aggregate with no join,
// for a floor that writes them by INSERT ... SELECT: the causals, read once
// in `tr`, give each movement's multipliers by a CASE on its causal (a
// movement of a causal the table does not know counts nowhere, a null
// multiplier adds nothing, as with the join); grouped by an expression of
// the code, so that the engine sorts a natural scan rather than walking
// the article index. Columns COD, Q (stock), A (purchased), D (newest date).
inline QString SommeSenzaGiunzione(plat::Transaction& tr)
{
    plat::Statement cau(tr.database(), &tr);
    cau.setSql("SELECT TRIM(TRAILING FROM CODICE), MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA FROM CAUMAG1");
    QStringList codici, presente, acquistata;
    for (cau.execQuery(); !cau.eof(); cau.next()) {
        const QString codice = QLatin1Char('\'') + cau.field(0).asString().replace(QLatin1Char('\''), QLatin1String("''")) +
                               QLatin1Char('\'');
        codici << codice;
        const auto caso = [&](int i) {
            return QStringLiteral(" WHEN %1 THEN %2").arg(codice, cau.field(i).isNull() ? QStringLiteral("NULL") : cau.field(i).asString());
        };
        presente << caso(1);
        acquistata << caso(2);
    }
    cau.close();
    if (codici.isEmpty()) codici << QStringLiteral("NULL");
    return QStringLiteral("SELECT M.CODICEARTICOLO || '' AS COD, SUM(M.QUANTITA * CASE M.CAUSALE%1 END) AS Q, "
                          "SUM(M.QUANTITA * CASE M.CAUSALE%2 END) AS A, MAX(M.DATA) AS D FROM MOVMAG M WHERE "
                          "M.MAGAZZINO + 0 = 1 AND M.CAUSALE IN (%3) GROUP BY 1")
        .arg(presente.join(QString()), acquistata.join(QString()), codici.join(QStringLiteral(", ")));
}

// At the floor's first call: its plan and what it read beside the one
// aggregate joining each movement to its causal, said on the error stream,
// and the check that both give the same figures (the bench fails if not).
inline void controllaPavimento(plat::Database& db)
{
    static bool controllato = false;
    if (!std::exchange(controllato, true)) {
        const auto letture = [&](const char* cosa, const std::function<std::vector<RigaPavimento>()>& leggi) {
            const banco::Versioni prima = banco::Versioni::Leggi(db);
            std::vector<RigaPavimento> righe = leggi();
            const banco::Versioni dopo = banco::Versioni::Leggi(db);
            const auto d = [&](int k) {
                return static_cast<long long>(dopo.Attacco[k] - prima.Attacco[k]);
            };
            std::fprintf(stderr, "floor's read, %s: %lld natural reads, %lld index reads, %lld page fetches\n", cosa,
                         d(banco::Versioni::Sequenziali), d(banco::Versioni::Indice), d(banco::Versioni::Accessi));
            return righe;
        };
        const std::vector<RigaPavimento> giunte = letture("one aggregate joining each movement to its causal", [&] {
            return righeConGiunzione(db);
        });
        QString piano;
        std::vector<RigaPavimento> righe = letture("by article and causal with no join", [&] {
            plat::Transaction tr(&db);
            tr.start();
            auto r = leggiPavimento(tr, &piano);
            tr.commit();
            return r;
        });
        std::fprintf(stderr, "floor's plan: %s\n", qPrintable(piano));
        std::sort(righe.begin(), righe.end(), [](const RigaPavimento& a, const RigaPavimento& b) { return a.Codice < b.Codice; });
        bool uguali = righe.size() == giunte.size();
        for (size_t i = 0; uguali && i < righe.size(); ++i)
            uguali = righe[i].Codice == giunte[i].Codice && righe[i].Presente == giunte[i].Presente &&
                     righe[i].Acquistata == giunte[i].Acquistata && righe[i].Data == giunte[i].Data;
        if (!uguali) {
            for (size_t i = 0; i < std::min(righe.size(), giunte.size()); ++i)
                if (righe[i].Codice != giunte[i].Codice || righe[i].Presente != giunte[i].Presente ||
                    righe[i].Acquistata != giunte[i].Acquistata || righe[i].Data != giunte[i].Data) {
                    std::fprintf(stderr, "floor's row %zu: %s %.3f %.3f %s, with the join %s %.3f %.3f %s\n", i,
                                 righe[i].Codice.constData(), righe[i].Presente, righe[i].Acquistata,
                                 qPrintable(righe[i].Data.toString(Qt::ISODate)), giunte[i].Codice.constData(),
                                 giunte[i].Presente, giunte[i].Acquistata, qPrintable(giunte[i].Data.toString(Qt::ISODate)));
                    break;
                }
            std::fprintf(stderr, "FAILED: the floor's read gives other figures (%zu rows) than the aggregate joined to the "
                                 "causals (%zu rows)\n", righe.size(), giunte.size());
            std::exit(1);
        }
    }
}

// The floor: the least read of warehouse 1's figures by article
// (leggiPavimento) in `tr`, the caller's transaction, fetched to the end
// and added up; seconds of `t` from the first statement on.
inline double pavimento(plat::Transaction& tr, QElapsedTimer& t)
{
    controllaPavimento(*tr.database());
    t.restart();
    const std::vector<RigaPavimento> righe = leggiPavimento(tr);
    const double sec = double(t.elapsed()) / 1000.0;
    if (righe.empty()) std::fprintf(stderr, "the floor read no movement\n");
    return sec;
}

// A floor on `tr` run in a transaction of its own, started and committed
// outside the time.
inline double inTransazionePropria(warf::TTabXForm* ctx, QElapsedTimer& t,
                                   double (*floor)(plat::Transaction&, QElapsedTimer&))
{
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    const double sec = floor(tr, t);
    tr.commit();
    return sec;
}

// The same read in a transaction of its own.
inline double pavimento(warf::TTabXForm* ctx, QElapsedTimer& t)
{
    return inTransazionePropria(ctx, t, [](plat::Transaction& tr, QElapsedTimer& u) { return pavimento(tr, u); });
}

// An article's figures that need its movements one by one in date order,
// beside the sums: its stock and purchased quantities, its moving average
// price over the loads of the causals that update it, its newest movement's
// date and the price of its last purchase (of the newest reference date,
// then row number, then id). Read for a period (PeriodoProgressivo), what
// the recalculation stores of it besides: its eight totals in the period,
// the dates of its last sale and last purchase, the period's average price
// of the loads, as Medio and Negativo those of its weighted moving average,
// and UltimoPrezzo only when of its last purchase date (else 0).
struct RigaOrdinata {
    QByteArray Codice, Estensione;
    double Presente = 0, Acquistata = 0, Medio = 0, UltimoPrezzo = 0;
    QDate Data;
    bool Negativo = false;
    std::array<double, 8> Totali{};   // QUANTITAPRESENTE ... QUANTITADIFETT, by the causals' multipliers
    double PrezzoMedio = 0;
    QDate UltimaVendita, UltimoAcquisto;
};

// A period of warehouse 1 as the recalculation computes its rows, for
// leggiOrdinati: its first and last day and its opening causal (none when
// empty), whose movements of the first day give the averages their start
// (their stock, and their price weighed by quantity, to three decimals) and
// step no average. The settings are those the bench archives keep: the
// average price by period (the loads of the causals that update it, from
// the opening's), the weighted moving average over every causal that moves
// the stock, no closing causal.
struct PeriodoProgressivo {
    QDate Inizio, Fine;
    QByteArray CausaleApertura;
};

// Who puts the movements in date order: the engine, sorting its natural
// scan by article, date and id, or the reader, collecting each article's
// movements of the averages from an unordered natural scan and sorting
// them by date and id (as the recalculation's set path does).
enum class OrdineMovimenti { Motore, Lettore };

// The floor's read of the figures an aggregate cannot give, in `tr`: the
// causals read once, then warehouse 1's movements fetched once by one
// statement, each added to its article's sums in thousandths, and stepped
// through its article's moving average in date and id order (a movement of
// a causal the table does not know counts nowhere, as with the join).
// `plan`, when given, receives the statement's plan. Rows in article order
// with OrdineMovimenti::Motore, in no order with Lettore. With `periodo`
// the figures its rows store (RigaOrdinata), each article's movements of
// the averages stepped once the whole article is read.
inline std::vector<RigaOrdinata> leggiOrdinati(plat::Transaction& tr, OrdineMovimenti ordine, QString* plan = nullptr,
                                               const PeriodoProgressivo* periodo = nullptr)
{
    plat::Database& db = *tr.database();
    plat::Statement cau(&db, &tr), mov(&db, &tr);
    cau.setSql(QStringLiteral("SELECT CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA, AGGIORNAPREZZOMEDIO, AGGIORNAULTIMOPACQ") +
               (periodo ? QStringLiteral(", MOVIMENTAQVENDUTA, MOVIMENTAQALTRICARICHI, MOVIMENTAQALTRISCARICHI, "
                                         "MOVIMENTAQPRECARICATA, MOVIMENTAQPRESCARICATA, MOVIMENTAQDIFETTOSA, "
                                         "AGGIORNADATAULTIMAVEND, AGGIORNADATAULTIMOACQ, NESSUNAOPERAZIONE")
                        : QString()) +
               QStringLiteral(" FROM CAUMAG1"));
    // The warehouse's index would walk every movement's key as well: "+ 0"
    // keeps the engine on a natural scan (sorted once by the engine).
    mov.setSql(QStringLiteral("SELECT M.CODICEARTICOLO, M.ESTENSIONECODICEART, M.CAUSALE, M.DATA, M.ID, "
                              "CAST(M.QUANTITA * 1000 AS BIGINT), M.PREZZO, M.RIFDATADOC, M.RIFNRIGADOC FROM MOVMAG M "
                              "WHERE M.MAGAZZINO + 0 = 1") +
               (ordine == OrdineMovimenti::Motore
                    ? QStringLiteral(" ORDER BY M.CODICEARTICOLO, M.ESTENSIONECODICEART, M.DATA, M.ID")
                    : QString()));
    for (plat::Statement* s : {&cau, &mov}) {
        s->decodeRows = false;
        s->prepare();
    }
    if (plan) *plan = mov.plan().simplified();
    const auto segnato = [&](const plat::Statement& s, int i) { return !s.isNullAt(i) && senzaSpazi(s.textAt(i)) == "1"; };
    // A causal: its multipliers (the stock's and the purchased quantity's,
    // with a period all eight), which of them are null, whether it updates
    // the average and the last purchase price; with a period whether it
    // updates the last sale's and purchase's dates, counts (no "no
    // operation" mark) and is the opening causal.
    struct Causale {
        QByteArray codice;
        qint64 m[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        bool nullo[8] = {true, true, true, true, true, true, true, true};
        bool medio = false, ultimoPrezzo = false;
        bool vendita = false, acquisto = false, operativa = true, apertura = false;
    };
    const int moltiplicatori = periodo ? 8 : 2;
    std::vector<Causale> causali;
    for (cau.execQuery(); !cau.eof(); cau.next()) {
        Causale c{senzaSpazi(cau.textAt(0)).toByteArray()};
        for (int i = 0; i < moltiplicatori; ++i) {
            const int colonna = i < 2 ? 1 + i : 3 + i;
            if (!cau.isNullAt(colonna)) {
                c.m[i] = cau.integerAt(colonna);
                c.nullo[i] = false;
            }
        }
        c.medio = segnato(cau, 3);
        c.ultimoPrezzo = segnato(cau, 4);
        if (periodo) {
            c.vendita = segnato(cau, 11);
            c.acquisto = segnato(cau, 12);
            const QByteArrayView nessuna = senzaSpazi(cau.textAt(13));
            c.operativa = nessuna.isEmpty() || nessuna == "0";
            c.apertura = !periodo->CausaleApertura.isEmpty() && c.codice == senzaSpazi(periodo->CausaleApertura);
        }
        causali.push_back(std::move(c));
    }
    cau.close();
    // An article while it is read: its row, sums, the stock of its average,
    // the key of its last purchase, and (read in no order) its movements of
    // the average kept to be sorted; with a period also its opening's sums
    // and the loads of the period's average.
    struct Passo {
        qint64 giorno, id, quantita;
        double prezzo;
        qint64 caricato = 0;   // with a period, the quantity of a load of the period's average
    };
    struct Articolo {
        RigaOrdinata r;
        qint64 somma[8] = {0, 0, 0, 0, 0, 0, 0, 0}, giacenza = 0;
        std::int64_t ultimo[3] = {0, 0, 0};
        bool conUltimo = false;
        std::vector<Passo> passi;
        qint64 q0 = 0, carichi = 0;
        double p0n = 0, p0d = 0, valoreCarichi = 0;
        bool conApertura = false, conP0N = false;
        // A movement of the average, in date order.
        void Media(qint64 passo, double prezzo)
        {
            if (giacenza + passo < 0) {
                r.Negativo = true;
            } else if (giacenza < 0) {
                r.Medio = prezzo;
                r.Negativo = true;
            } else if (passo > 10) {
                r.Medio = (double(passo) * prezzo + r.Medio * double(giacenza)) / double(passo + giacenza);
            }
            giacenza += passo;
        }
        RigaOrdinata Chiudi(bool conPeriodo)
        {
            // Sorted unless read in date order already, as an article's
            // movements mostly are.
            const auto prima = [](const Passo& x, const Passo& y) {
                return x.giorno != y.giorno ? x.giorno < y.giorno : x.id < y.id;
            };
            if (!std::is_sorted(passi.begin(), passi.end(), prima)) std::sort(passi.begin(), passi.end(), prima);
            if (conPeriodo) {
                // From the opening's stock and price (three decimals, as the
                // engine casts it), both averages.
                const qint64 q = conApertura ? q0 : 0;
                const double p0 =
                    conApertura && conP0N && p0d != 0 ? plat::numericDouble(std::llround(p0n / p0d * 1000.0), 3) : 0.0;
                r.Medio = p0;
                giacenza = q;
                r.Negativo = q < 0;
                carichi = q;
                valoreCarichi = p0 * double(q) / 1000.0;
            }
            for (const Passo& p : passi) {
                Media(p.quantita, p.prezzo);
                if (!conPeriodo) continue;
                carichi += p.caricato;
                valoreCarichi += double(p.caricato) / 1000.0 * p.prezzo;
            }
            for (int i = 0; i < 8; ++i) r.Totali[size_t(i)] = plat::numericDouble(somma[i], 3);
            r.Presente = r.Totali[0];
            r.Acquistata = r.Totali[1];
            if (conPeriodo) {
                r.PrezzoMedio = carichi > 0 ? valoreCarichi / (double(carichi) / 1000.0) : 0.0;
                const bool delGiorno = conUltimo && r.UltimoAcquisto.isValid() && ultimo[0] == r.UltimoAcquisto.toJulianDay();
                if (!delGiorno) r.UltimoPrezzo = 0;
            }
            return std::move(r);
        }
    };
    const bool inOrdine = ordine == OrdineMovimenti::Motore;
    std::vector<RigaOrdinata> righe;
    std::vector<Articolo> articoli;
    std::unordered_map<std::string, size_t> indice;
    std::string chiave;
    Articolo corrente;
    bool aperto = false;
    for (mov.execQuery(); !mov.eof(); mov.next()) {
        const Causale* c = nullptr;
        for (const Causale& k : causali)
            if (k.codice == senzaSpazi(mov.textAt(2))) c = &k;
        if (!c) continue;
        Articolo* a = nullptr;
        if (inOrdine) {
            if (!aperto || mov.textAt(0) != corrente.r.Codice || mov.textAt(1) != corrente.r.Estensione) {
                if (aperto) righe.push_back(corrente.Chiudi(periodo != nullptr));
                corrente = Articolo{};
                corrente.r.Codice = mov.textAt(0).toByteArray();
                corrente.r.Estensione = mov.textAt(1).toByteArray();
                aperto = true;
            }
            a = &corrente;
        } else {
            const QByteArrayView codice = mov.textAt(0), estensione = mov.textAt(1);
            chiave.assign(codice.data(), size_t(codice.size()));
            chiave.push_back('\0');
            chiave.append(estensione.data(), size_t(estensione.size()));
            const auto [it, nuovo] = indice.try_emplace(chiave, articoli.size());
            if (nuovo) {
                articoli.emplace_back();
                articoli.back().r.Codice = codice.toByteArray();
                articoli.back().r.Estensione = estensione.toByteArray();
            }
            a = &articoli[it->second];
        }
        const bool conQuantita = !mov.isNullAt(5);
        const qint64 q = conQuantita ? mov.integerAt(5) : 0;
        const QDate d = mov.dateAt(3);
        const bool conta = !periodo || (c->operativa && d.isValid() && d >= periodo->Inizio && d <= periodo->Fine);
        for (int i = 0; i < moltiplicatori; ++i)
            if (conQuantita && conta && !c->nullo[i]) a->somma[i] += q * c->m[i];
        if (d.isValid() && (!a->r.Data.isValid() || d > a->r.Data)) a->r.Data = d;
        const double prezzo = mov.isNullAt(6) ? 0.0 : mov.numberAt(6);
        const QDate rif = periodo || c->ultimoPrezzo ? mov.dateAt(7) : QDate();
        if (periodo) {
            if (c->vendita && d.isValid() && (!a->r.UltimaVendita.isValid() || d > a->r.UltimaVendita))
                a->r.UltimaVendita = d;
            if (c->acquisto && rif.isValid() && (!a->r.UltimoAcquisto.isValid() || rif > a->r.UltimoAcquisto))
                a->r.UltimoAcquisto = rif;
            if (c->apertura && d == periodo->Inizio) {
                a->conApertura = true;
                a->q0 += q;
                const double peso = !conQuantita || q == 0 ? 1.0 : plat::numericDouble(q, 3);
                a->p0d += peso;
                if (!mov.isNullAt(6)) {
                    a->p0n += mov.numberAt(6) * peso;
                    a->conP0N = true;
                }
            }
            // Every causal that moves the stock steps the weighted average,
            // the loads of those that update the price the period's.
            if (c->m[0] != 0 && !c->apertura && conta)
                a->passi.push_back(
                    {d.toJulianDay(), mov.integerAt(4), q * c->m[0], prezzo, c->medio && c->m[0] > 0 ? q : 0});
        } else if (c->medio) {
            if (inOrdine)
                a->Media(q * c->m[0], prezzo);
            else
                a->passi.push_back({d.toJulianDay(), mov.integerAt(4), q * c->m[0], prezzo});
        }
        if (c->ultimoPrezzo && rif.isValid()) {
            const std::int64_t k[3] = {rif.toJulianDay(), mov.isNullAt(8) ? -1 : mov.integerAt(8),
                                       mov.integerAt(4)};
            if (!a->conUltimo || std::lexicographical_compare(a->ultimo, a->ultimo + 3, k, k + 3)) {
                std::copy(k, k + 3, a->ultimo);
                a->r.UltimoPrezzo = prezzo;
                a->conUltimo = true;
            }
        }
    }
    if (aperto) righe.push_back(corrente.Chiudi(periodo != nullptr));
    for (Articolo& a : articoli) righe.push_back(a.Chiudi(periodo != nullptr));
    mov.close();
    return righe;
}

// The order of the floor's read: the reader's, which costs less than the
// engine's sort (both are timed once at the first call).
inline constexpr OrdineMovimenti kOrdinePavimento = OrdineMovimenti::Lettore;

// At the first call: the ordered read's plans and what they read, each way
// of ordering timed once, said on the error stream, and the check that
// their sums and dates are the aggregate's joined to the causals and that
// the two give the same averages (the bench fails if not).
inline void controllaOrdinati(plat::Database& db)
{
    static bool controllato = false;
    if (std::exchange(controllato, true)) return;
    const std::vector<RigaPavimento> giunte = righeConGiunzione(db);
    const auto leggi = [&](OrdineMovimenti ordine, const char* cosa) {
        QString piano;
        const banco::Versioni prima = banco::Versioni::Leggi(db);
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        std::vector<RigaOrdinata> righe = leggiOrdinati(tr, ordine, &piano);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        tr.commit();
        const banco::Versioni dopo = banco::Versioni::Leggi(db);
        const auto d = [&](int k) { return static_cast<long long>(dopo.Attacco[k] - prima.Attacco[k]); };
        std::fprintf(stderr, "ordered floor's read, %s: %.1f ms, %lld natural reads, %lld index reads, %lld page fetches; %s\n",
                     cosa, ms, d(banco::Versioni::Sequenziali), d(banco::Versioni::Indice), d(banco::Versioni::Accessi),
                     qPrintable(piano));
        std::sort(righe.begin(), righe.end(), [](const RigaOrdinata& x, const RigaOrdinata& y) {
            return x.Codice != y.Codice ? x.Codice < y.Codice : x.Estensione < y.Estensione;
        });
        bool uguali = righe.size() == giunte.size();
        for (size_t i = 0; uguali && i < righe.size(); ++i)
            uguali = righe[i].Codice == giunte[i].Codice && righe[i].Presente == giunte[i].Presente &&
                     righe[i].Acquistata == giunte[i].Acquistata && righe[i].Data == giunte[i].Data;
        if (!uguali) {
            std::fprintf(stderr, "FAILED: the ordered floor's read (%s) gives other figures (%zu rows) than the aggregate "
                                 "joined to the causals (%zu rows)\n", cosa, righe.size(), giunte.size());
            std::exit(1);
        }
        return righe;
    };
    const std::vector<RigaOrdinata> motore = leggi(OrdineMovimenti::Motore, "sorted by the engine");
    const std::vector<RigaOrdinata> lettore = leggi(OrdineMovimenti::Lettore, "sorted by the reader");
    for (size_t i = 0; i < motore.size(); ++i)
        if (motore[i].Medio != lettore[i].Medio || motore[i].Negativo != lettore[i].Negativo ||
            motore[i].UltimoPrezzo != lettore[i].UltimoPrezzo) {
            std::fprintf(stderr, "FAILED: the ordered floor's two orders give other averages for %s\n",
                         motore[i].Codice.constData());
            std::exit(1);
        }
}

// The floor of a result that needs the movements in order: leggiOrdinati in
// `tr`, the caller's transaction; seconds of `t` from the first statement on.
inline double pavimentoOrdinato(plat::Transaction& tr, QElapsedTimer& t)
{
    controllaOrdinati(*tr.database());
    t.restart();
    const std::vector<RigaOrdinata> righe = leggiOrdinati(tr, kOrdinePavimento);
    const double sec = double(t.elapsed()) / 1000.0;
    if (righe.empty()) std::fprintf(stderr, "the ordered floor read no movement\n");
    return sec;
}

// The same in a transaction of its own.
inline double pavimentoOrdinato(warf::TTabXForm* ctx, QElapsedTimer& t)
{
    return inTransazionePropria(ctx, t,
                                [](plat::Transaction& tr, QElapsedTimer& u) { return pavimentoOrdinato(tr, u); });
}

// A progressive row as it is stored: what the recalculation's store
// statement writes of it (bench/magazzino: LeggiProgressivi).
struct RigaProgressivo {
    int Id = 0, Negativita = 0;
    QString Codice;
    QVariant Estensione, Ubicazione, UltimoAcquisto, UltimaVendita;
    std::array<double, 15> Quantita{};
};
// The store statement's marks of the quantities, with their columns.
inline constexpr const char* kQuantitaProgressivo[15][2] = {
    {"QP", "QUANTITAPRESENTE"},  {"QA", "QACQUISTATA"},      {"QV", "QVENDUTA"},
    {"QAC", "QALTRICARICHI"},    {"QAS", "QALTRISCARICHI"},  {"QPC", "QPRECARICATA"},
    {"QPS", "QPRESCARICATA"},    {"QD", "QUANTITADIFETT"},   {"UPA", "ULTIMOPREZZOACQUISTO"},
    {"OCLI", "ORDINICLI"},       {"OFOR", "ORDINIFOR"},      {"PM", "PREZZOMEDIO"},
    {"PMP", "PREZZOMEDIOPONDERATO"}, {"NECLI", "QNOECOMMERCECLI"}, {"NEFOR", "QNOECOMMERCEFOR"}};

// The rows of (warehouse 1, opening) as `tr` sees them stored, in code
// order.
inline std::vector<RigaProgressivo> LeggiProgressivi(plat::Transaction& tr, int idApertura)
{
    QStringList colonne;
    for (const auto& q : kQuantitaProgressivo) colonne << QLatin1String(q[1]);
    plat::Statement st(tr.database(), &tr);
    st.setSql(QStringLiteral("SELECT ID, CODICE, ESTENSIONE, UBICAZIONE, ULTIMADATAACQUISTO, ULTIMADATAVENDITA, "
                             "STATUSNEGATIVITA, ") +
              colonne.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = %1 ORDER BY CODICE").arg(idApertura));
    std::vector<RigaProgressivo> righe;
    for (st.execQuery(); !st.eof(); st.next()) {
        RigaProgressivo r;
        r.Id = st.field(0).asInteger();
        r.Codice = st.field(1).asString();
        auto variante = [&](int i) { return st.field(i).isNull() ? QVariant() : st.field(i).v; };
        r.Estensione = variante(2);
        r.Ubicazione = variante(3);
        r.UltimoAcquisto = variante(4);
        r.UltimaVendita = variante(5);
        r.Negativita = st.field(6).asInteger();
        for (int q = 0; q < 15; ++q) r.Quantita[size_t(q)] = st.field(7 + q).asFloat();
        righe.push_back(std::move(r));
    }
    st.close();
    return righe;
}

// The same in a transaction of its own.
inline std::vector<RigaProgressivo> LeggiProgressivi(plat::Database& db, int idApertura)
{
    plat::Transaction tr(&db);
    tr.start();
    std::vector<RigaProgressivo> righe = LeggiProgressivi(tr, idApertura);
    tr.commit();
    return righe;
}

// `righe` of (warehouse 1, opening) stored again by one prepared statement
// as the engine stores them, every value as it is in `righe` (the very rows
// a recalculation leaves); seconds. `istruzione`: the engine's statement of
// the rows (IstruzioneInserisci for rows new to the archive, as the engine
// stores them on a snapshot), with the same marks.
inline double memorizzaRighe(plat::Transaction& tr, int idApertura, const std::vector<RigaProgressivo>& righe,
                             const QString& istruzione = warf::TRicalcoloProgMag::IstruzioneMemorizza())
{
    plat::Database& db = *tr.database();
    plat::Statement s(&db, &tr);
    s.setSql(istruzione);
    s.prepare();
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
    std::array<int, 15> quantita{};
    for (int q = 0; q < 15; ++q) quantita[size_t(q)] = at(kQuantitaProgressivo[q][0]);
    QElapsedTimer t;
    t.start();
    for (const RigaProgressivo& r : righe) {
        s.setParamAt(pId, r.Id);
        s.setParamAt(pMag, 1);
        s.setParamAt(pIdap, idApertura);
        s.setParamAt(pCod, r.Codice);
        s.setParamAt(pEst, r.Estensione);
        for (int q = 0; q < 15; ++q) s.setParamAt(quantita[size_t(q)], r.Quantita[size_t(q)]);
        s.setParamAt(pUda, r.UltimoAcquisto);
        s.setParamAt(pUdv, r.UltimaVendita);
        s.setParamAt(pNeg, r.Negativita);
        s.setParamAt(pUbi, r.Ubicazione);
        s.execute();
    }
    return double(t.elapsed()) / 1000.0;
}

// The rows of (warehouse 1, opening) stored again by one prepared statement
// as the engine stores them, the quantities stepping by `passo` from row to
// row; seconds and, in `righe`, how many.
inline double memorizzaRighe(plat::Transaction& tr, int idApertura, double passo, qsizetype* quante = nullptr)
{
    std::vector<RigaProgressivo> righe;
    {
        plat::Statement st(tr.database(), &tr);
        st.setSql(QStringLiteral("SELECT ID, CODICE FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = %1 ORDER BY CODICE")
                      .arg(idApertura));
        for (st.execQuery(); !st.eof(); st.next()) {
            const int a = int(righe.size());
            RigaProgressivo r;
            r.Id = st.field(0).asInteger();
            r.Codice = st.field(1).asString();
            for (int q = 0; q < 15; ++q) r.Quantita[size_t(q)] = a * passo + q + 1;
            r.UltimoAcquisto = QDate(2024, 1, 1).addDays(a % 300);
            r.UltimaVendita = QDate(2024, 2, 1).addDays(a % 200);
            r.Negativita = a % 2;
            righe.push_back(std::move(r));
        }
        st.close();
    }
    if (quante) *quante = qsizetype(righe.size());
    return memorizzaRighe(tr, idApertura, righe);
}

} // namespace archivio_magazzino
