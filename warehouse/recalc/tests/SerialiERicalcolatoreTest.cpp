#include "warehouse/recalc/RicalcolatoreProgressivi.h"
#include "warehouse/recalc/RicalcoloSer.h"
#include "warehouse/recalc/tests/ArchivioRicalcolo.h"

using namespace ricalcolo_test;

namespace {

class Seriali : public ArchivioRicalcolo {
protected:
    void causali()
    {
        causale("CAR", "MOVIMENTAQPRESENTE=1;MOVIMENTAQACQUISTATA=1");
        causale("VEN", "MOVIMENTAQPRESENTE=-1;MOVIMENTAQVENDUTA=1");
        causale("NUL", "MOVIMENTAQPRESENTE=0");
    }
    // A load or unload of the serial: "+q" or "-q", "c" after it for a
    // closing movement, dated day `giorno` of February.
    void mov(const QString& seriale, const QString& q, int giorno, bool chiude = false)
    {
        Mov m{QStringLiteral("ARTS"), q.startsWith('-') ? QStringLiteral("VEN") : QStringLiteral("CAR"),
              QStringLiteral("2024-02-%1").arg(giorno, 2, 10, QLatin1Char('0')), q.mid(1)};
        m.seriale = seriale;
        m.chiusuraSer = chiude ? 1 : 0;
        movimento(m);
    }
    std::map<QString, plat::Value> figure(const QString& s)
    {
        return leggi(QStringLiteral("SELECT * FROM SERIALI WHERE SERIALE = '%1'").arg(s));
    }
};

struct Mv {
    const char* q;
    int giorno;
    bool chiude = false;
};

struct CasoSeriale {
    const char* seriale;
    const char* memorizzato;   // stored columns
    std::vector<Mv> movimenti;
    // QCAR_TMP, QSCAR_TMP, QCAR, QSCAR, CAR_CHIUSO, SCAR_CHIUSO, anomaly
    const char* qCarTmp;
    const char* qScarTmp;
    const char* qCar;
    const char* qScar;
    int carChiuso, scarChiuso;
    const char* anomalia;
};

const std::vector<CasoSeriale> kCasi = {
    {"S00", "CAR_CHIUSO=0;SCAR_CHIUSO=0", {}, "0", "0", "0", "0", 0, 0, ""},
    {"S01", "CAR_CHIUSO=0;SCAR_CHIUSO=0", {{"+2", 1}, {"-3", 2}}, "2", "3", "2", "3", 0, 0, "01 SCAR SUPERO CAR"},
    {"S02", "CAR_CHIUSO=1;QCAR=5", {{"+5", 1, true}, {"+1", 2}}, "6", "0", "5", "0", 1, 0, "02 VARIAZ QCAR BLOCCATO"},
    {"S03", "SCAR_CHIUSO=1;QSCAR=1", {{"+10", 1}, {"-1", 2, true}, {"-2", 3}}, "10", "3", "10", "1", 0, 1,
     "03 VARIAZ QSCAR BLOCCATO"},
    {"S04", "CAR_CHIUSO=1;QCAR=4", {{"+4", 1}}, "4", "0", "4", "0", 1, 0, "04 CAR CHIUSO non giustificato"},
    {"S05", "SCAR_CHIUSO=1;QSCAR=2", {{"+5", 1}, {"-2", 2}}, "5", "2", "5", "2", 0, 1,
     "05 SCAR CHIUSO non giustificato"},
    {"S06", "CAR_CHIUSO=1;QCAR=3", {{"+3", 1, true}, {"+0", 2}}, "3", "0", "3", "0", 1, 0,
     "06 carichi dopo chiusura carichi"},
    {"S07", "CAR_CHIUSO=0;SCAR_CHIUSO=0", {{"+5", 1}, {"-1", 2, true}, {"-1", 3}}, "5", "2", "5", "2", 0, 0,
     "07 scarichi dopo chiusura scarichi"},
    // The newest unload closes the unloads and leaves the loads open.
    {"S08", "", {{"+5", 1}, {"-2", 2, true}}, "5", "2", "5", "2", 0, 1, ""},
    // Exact decimals: 0.1 + 0.2 loaded, 0.3 unloaded is no excess; 0.301 is.
    {"S09", "", {{"+0.1", 1}, {"+0.2", 2}, {"-0.3", 3}}, "0.3", "0.3", "0.3", "0.3", 0, 0, ""},
    {"S10", "", {{"+0.1", 1}, {"+0.2", 2}, {"-0.301", 3}}, "0.3", "0.301", "0.3", "0.301", 0, 0,
     "01 SCAR SUPERO CAR"},
};

void verifica(const std::map<QString, plat::Value>& r, const CasoSeriale& c, const std::string& dove)
{
    ASSERT_FALSE(r.empty()) << dove;
    // Compared as the decimal texts the columns hold.
    auto dec = [&](const char* col) { return QString::number(r.at(col).asFloat(), 'f', 3); };
    auto att = [](const char* t) { return QString::number(QString::fromLatin1(t).toDouble(), 'f', 3); };
    EXPECT_EQ(dec("QCAR_TMP"), att(c.qCarTmp)) << dove;
    EXPECT_EQ(dec("QSCAR_TMP"), att(c.qScarTmp)) << dove;
    EXPECT_EQ(dec("QCAR"), att(c.qCar)) << dove;
    EXPECT_EQ(dec("QSCAR"), att(c.qScar)) << dove;
    EXPECT_EQ(r.at("CAR_CHIUSO").asInteger(), c.carChiuso) << dove;
    EXPECT_EQ(r.at("SCAR_CHIUSO").asInteger(), c.scarChiuso) << dove;
    if (*c.anomalia)
        EXPECT_EQ(r.at("ULTIMA_ANOMALIA").asString(), QString::fromLatin1(c.anomalia)) << dove;
    else
        EXPECT_TRUE(r.at("ULTIMA_ANOMALIA").isNull()) << dove;
}

} // namespace

// Every anomaly code through both serial paths: the data module's (a
// transaction per serial) first, then, from the same stored figures, the
// engine in a transaction of the caller's.
TEST_F(Seriali, EveryAnomalyThroughBothPaths)
{
    causali();
    for (const CasoSeriale& c : kCasi) {
        seriale(c.seriale, c.memorizzato);
        for (const Mv& m : c.movimenti) mov(c.seriale, m.q, m.giorno, m.chiude);
    }
    warf::TDataModuleWarf& dm = modulo();
    for (const CasoSeriale& c : kCasi) EXPECT_TRUE(dm.RicalcolaSeriale(c.seriale));
    for (const CasoSeriale& c : kCasi) verifica(figure(c.seriale), c, std::string(c.seriale) + " text path");

    // Back to the stored figures of each case, then the engine.
    esegui("UPDATE SERIALI SET QCAR = NULL, QSCAR = NULL, CAR_CHIUSO = NULL, SCAR_CHIUSO = NULL, QCAR_TMP = NULL, "
           "QSCAR_TMP = NULL, ULTIMA_ANOMALIA = NULL");
    for (const CasoSeriale& c : kCasi)
        if (*c.memorizzato)
            esegui(QStringLiteral("UPDATE SERIALI SET %1 WHERE SERIALE = '%2'")
                       .arg(QString::fromLatin1(c.memorizzato).replace(';', ','), c.seriale));
    plat::Transaction tr(&dm.Contesto()->IBDatabase1);
    tr.start();
    warf::TRicalcoloSer motore(nullptr, dm.Contesto(), &tr);
    motore.RicalcolaSerialiArticolo("ARTS", "", false);
    tr.commit();
    for (const CasoSeriale& c : kCasi) verifica(figure(c.seriale), c, std::string(c.seriale) + " engine");
}

// A recalculation that closes the loads reports with the flags as they
// were; the next one tests the closed state.
TEST_F(Seriali, ClosingThenRecalculatingAgain)
{
    causali();
    seriale("SC", "CAR_CHIUSO=0;SCAR_CHIUSO=0");
    mov("SC", "-3", 1);
    mov("SC", "+2", 2, true);
    plat::Transaction tr(&contesto()->IBDatabase1);
    tr.start();
    warf::TRicalcoloSer motore(nullptr, celle.back()[0], &tr);
    motore.RicalcolaSeriale("SC", true);
    EXPECT_EQ(motore.Figure().anomalia, QStringLiteral("01 SCAR SUPERO CAR"));
    EXPECT_TRUE(motore.Figure().carChiuso);
    EXPECT_FALSE(motore.Figure().scarChiuso);
    motore.RicalcolaSeriale("SC", true);
    EXPECT_TRUE(motore.Figure().anomalia.isEmpty());
    EXPECT_EQ(figure("SC").at("CAR_CHIUSO").asInteger(), 1);
    tr.commit();
}

// The data module's serial recalculation never waits on a row another user
// holds: the failure comes at once and reaches the progressive
// recalculation's answer, the row itself stays stored.
TEST_F(Seriali, LockedSerialFailsAtOnce)
{
    causali();
    tabx("AbilitaSerialiKit", "2");
    seriale("SL");
    mov("SL", "+1", 1);
    warf::TDataModuleWarf& dm = modulo();
    plat::Database altro;
    altro.databaseName = inst.companyArchive();
    altro.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    altro.connect();
    plat::Transaction blocco(&altro);
    blocco.start();
    {
        plat::Statement s(&altro, &blocco);
        s.setSql("UPDATE SERIALI SET ULTIMA_ANOMALIA = 'x' WHERE SERIALE = 'SL'");
        s.execute();
    }
    QString msg;
    EXPECT_FALSE(dm.RicalcoloProgMag("1", "0", "", "31/03/2024", "ARTS", "", msg));
    EXPECT_TRUE(msg.startsWith(QLatin1String("Fallito il ricalcolo dei progressivi seriale \"SL\":Errore interno "
                                             "durante l'aggiornamento della tabella SERIALI:\r")))
        << msg.toStdString();
    EXPECT_EQ(rigaProgMag("ARTS", 0).at("QUANTITAPRESENTE").asFloat(), 1);
    blocco.rollback();
    altro.disconnect();
    msg.clear();
    EXPECT_TRUE(dm.RicalcoloProgMag("1", "0", "", "31/03/2024", "ARTS", "", msg)) << msg.toStdString();
    EXPECT_EQ(figure("SL").at("QCAR").asFloat(), 1);
}

// ---------------------------------------------------------------- batch recalculator

using warf::TRicalcolatoreProgressivi;

// Articles are queued once per exact code and extension, serials once
// regardless of letter case; the serials of a first-added article join the
// queue without a duplicate check.
TEST_F(Seriali, BatchQueuesAndDeduplication)
{
    causali();
    tabx("AbilitaSerialiKit", "2");
    seriale("SA");
    seriale("SB");
    warf::TTabXForm* ctx = contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    tr.startIfNeeded();
    TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
    EXPECT_TRUE(r.SerialiAttivi());
    EXPECT_FALSE(r.MinimizzaRicalcoloSeriali());
    r.AggiungiSeriale("sa");
    r.AggiungiArticolo("ARTS", "");
    r.AggiungiArticolo("ARTS", "");
    r.AggiungiArticolo("ARTS", "X");
    r.AggiungiArticolo("arts", "");
    r.AggiungiSeriale("SA");
    r.AggiungiSeriale("Sb");
    EXPECT_EQ(r.Articoli(), QStringList({"ARTS", "ARTS", "arts"}));
    EXPECT_EQ(r.Estensioni(), QStringList({"", "X", ""}));
    EXPECT_EQ(r.Seriali(), QStringList({"sa", "SA", "SB"}));

    tabx("MinimizzaRicalcSer", "1");
    warf::TTabXForm* ctx2 = contesto();
    ctx2->IBTransaction1.startIfNeeded();
    TRicalcolatoreProgressivi m(nullptr, ctx2, &ctx2->IBTransaction1);
    EXPECT_TRUE(m.MinimizzaRicalcoloSeriali());
    m.AggiungiArticolo("ARTS", "");
    EXPECT_TRUE(m.Seriali().isEmpty());
}

// The batch sees the caller's uncommitted movements, stores the rows and
// the serials and commits them together with the caller's changes.
TEST_F(Seriali, BatchRunsInTheCallersTransaction)
{
    causali();
    tabx("AbilitaSerialiKit", "2");
    apertura(1, 1, "2024-01-01");
    seriale("SX");
    warf::TTabXForm* ctx = contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    tr.startIfNeeded();
    {
        plat::Statement s(&ctx->IBDatabase1, &tr);
        Mov m{"ARTS", "CAR", "2024-02-01", "4", "2"};
        m.seriale = "SX";
        s.setSql(movimentoSql(m));
        s.execute();
    }
    TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
    r.ImpostaAperturaAllaData(1, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    r.AggiungiArticolo("ARTS", "");
    r.EseguiRicalcolo(true);
    EXPECT_EQ(rigaProgMag("ARTS", 1).at("QUANTITAPRESENTE").asFloat(), 4);
    EXPECT_EQ(figure("SX").at("QCAR").asFloat(), 4);
    EXPECT_EQ(scalare("SELECT COUNT(*) FROM MOVMAG"), "1");
}

// A failure of the progressive step with commit rolls back (the caller's
// changes too), recomputes no serial and raises again; with serials off the
// queued serials are ignored; an empty collector commits nothing.
TEST_F(Seriali, BatchFailureRollsBackAndRaises)
{
    causali();
    tabx("AbilitaSerialiKit", "2");
    seriale("SF");
    mov("SF", "+1", 1);
    esegui("CREATE EXCEPTION PROGMAG_BLOCCATO 'bloccato'");
    esegui("CREATE TRIGGER PROGMAG_NO FOR PROGMAG BEFORE INSERT AS BEGIN IF (NEW.CODICE = 'ARTS') THEN EXCEPTION "
           "PROGMAG_BLOCCATO; END");
    warf::TTabXForm* ctx = contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    tr.startIfNeeded();
    auto scriviMovimento = [&] {
        plat::Statement s(&ctx->IBDatabase1, &tr);
        s.setSql(movimentoSql({"ALTRO", "CAR", "2024-02-01", "1", "1"}));
        s.execute();
    };
    scriviMovimento();
    {
        TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
        r.AggiungiArticolo("ARTS", "");
        EXPECT_THROW(r.EseguiRicalcolo(true), plat::DbError);
    }
    EXPECT_EQ(scalare("SELECT COUNT(*) FROM MOVMAG WHERE CODICEARTICOLO = 'ALTRO'"), "0");
    EXPECT_TRUE(figure("SF").at("QCAR").isNull());

    // Empty collector: nothing committed.
    scriviMovimento();
    {
        TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
        r.EseguiRicalcolo(true);
    }
    tr.rollbackRetaining();
    EXPECT_EQ(scalare("SELECT COUNT(*) FROM MOVMAG WHERE CODICEARTICOLO = 'ALTRO'"), "0");
}

TEST_F(Seriali, BatchIgnoresSerialsWhenTrackingIsOff)
{
    causali();
    seriale("SO");
    mov("SO", "+1", 1);
    warf::TTabXForm* ctx = contesto();
    ctx->IBTransaction1.startIfNeeded();
    TRicalcolatoreProgressivi r(nullptr, ctx, &ctx->IBTransaction1);
    EXPECT_FALSE(r.SerialiAttivi());
    r.ImpostaApertura(1, 0, QDateTime());
    r.AggiungiSeriale("SO");
    r.AggiungiArticolo("ARTS", "");
    r.EseguiRicalcolo(true);
    EXPECT_TRUE(figure("SO").at("QCAR").isNull());
    EXPECT_EQ(rigaProgMag("ARTS", 0).at("QUANTITAPRESENTE").asFloat(), 1);
}
