// The timed reception of web orders on a temporary archive: the web
// library's stand-in creates the scripted orders and answers their IDs, the
// processing stand-in records the commitments, the print window's opener
// records the direct prints; the timer is driven by calling its tick.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "channels/data/SchemaPortale.h"
#include "channels/web/ordiniweb/RicezioneOrdiniWeb.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

// Puts the timed receiver of web orders through its start checks, its database lock, its reception
// loop and its check for unprinted orders. Each test scripts orders for the web library, calls the
// receiver directly or through its tick, then reads back the library's log, the recorded prints
// and commitments, the SEMAFORI row and the messages. Settings are written before a receiver is
// made, because the timer interval is already set on a receiver that was never started. All
// receivers of a test share one archive and one pair of loaded libraries, but each has its own
// data module, so two of them can act as two stations.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The receiver the web library's stand-in makes tick while it runs the
// other's call (another station in the same moment).
TRicezioneOrdiniWeb* altraStazione = nullptr;
// The library's hook takes a plain function without arguments, so the receiver to tick reaches it
// through the file-level pointer. With the pointer null the hook does nothing.
void tickAltraStazione()
{
    if (altraStazione) altraStazione->TimerWebIntervalloTimer();
}

// GoogleTest builds a new fixture object for each test, so the recorded messages and prints start
// empty, while files in the program folder have to be removed or replaced explicitly.
class RicezioneOrdiniWebTest : public testing_support::ArchivioNote {
protected:
    // The order matters: the base SetUp comes first because the installation is used right after
    // it, and both library files must be in the program folder before they are loaded.
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        inst.companyStep(QStringLiteral("OrdiniWeb"), [&] {
            Schema s;
            DichiaraSchemaPortale(s);
            inst.applyCompanySchema(s);
        });
        plat::setProgramFolder(inst.programFolder());
        const QString web = inst.programFolder() + QStringLiteral("VelmoWeb.so");
        // QFile::copy does not overwrite and returns false when the target exists, so a copy
        // already in place is kept instead of failing the assertion. The file is named .so
        // although it is loaded under its .dll name.
        if (!QFile::exists(web)) ASSERT_TRUE(QFile::copy(QStringLiteral(VELMOWEB_SO), web));
        elaborazioni(QStringLiteral("VelmoElabProva.so"));
        ASSERT_TRUE(libreriaWeb_.load(QStringLiteral("VelmoWeb.dll")));
        // A recorded print reads "Stampa|801". The suffix "|senza modulo" is added when the
        // request has no form slot or an empty one, so an expected text without the suffix also
        // proves that the slot was filled.
        RegistraApertura(FinestreOrdC::StOrdC(), [this](TRichiestaApertura& r) {
            stampe << r.Modo + QLatin1Char('|') + r.Codice + (r.SlotModulo && *r.SlotModulo ? "" : "|senza modulo");
        });
        // This line and type pass the destination checks, so only the tests about those checks
        // need to change them.
        impostazione(QStringLiteral("WEBLINEAORDINI"), QStringLiteral("ORD"), utente);
        impostazione(QStringLiteral("WEBTIPOORDINI"), QStringLiteral("ORDV"), utente);
    }
    // GoogleTest runs this even after a fatal failure in SetUp, so it must cope with libraries
    // that were never loaded. Everything that points into something else goes before what it
    // points to.
    void TearDown() override
    {
        altraStazione = nullptr;
        // The hook is cleared while the library is still loaded. The lookup is tested because it
        // gives null when the library or the function is not there.
        if (auto durante = libreriaWeb_.function<void (*)(void (*)())>("VelmoWebDurante")) durante(nullptr);
        // Each receiver was given a raw pointer to its data module, so the receivers must be
        // destroyed before the modules.
        ricevitori_.clear();
        moduli_.clear();
        libreriaElab_.unload();
        libreriaWeb_.unload();
        // The registered opener captures this fixture. It is replaced by an empty one so that no
        // later opening calls into a destroyed object.
        RegistraApertura(FinestreOrdC::StOrdC(), {});
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    // The processing library of the program folder: the stand-in built
    // whole or the one without the automatic commitment.
    void elaborazioni(const QString& variante)
    {
        // The library is unloaded before its file is replaced, so this can be called again in the
        // middle of a test to change the variant.
        libreriaElab_.unload();
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        // Without the removal the copy would fail on the second call, because QFile::copy refuses
        // an existing target.
        QFile::remove(dest);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/") + variante, dest));
        ASSERT_TRUE(libreriaElab_.load(QStringLiteral("VelmoElab.dll")));
        // Calls recorded earlier are dropped, so impegni() reports only what follows. A variant
        // that does not export the reset is accepted.
        if (auto azzera = libreriaElab_.function<void (*)()>("VelmoElabProvaAzzera")) azzera();
    }
    QString impegni()
    {
        // The calls come one to a line and are joined by spaces, so two commitments compare as one
        // string. When the function is not exported the result is a null string, which compares
        // equal to an empty one.
        auto f = libreriaElab_.function<const char* (*)()>("VelmoElabProvaChiamate");
        return f ? QString::fromUtf8(f()).trimmed().replace(QLatin1Char('\n'), QLatin1Char(' ')) : QString();
    }
    // The orders the stand-in creates at its next call, one
    // "line;type;number;date;web number;customer;article;quantity;price" each.
    void ordiniWeb(const QStringList& righe)
    {
        // Truncating replaces the previous script instead of adding to it. The first line written
        // names the archive and the orders follow. The single line "errore" makes the library
        // fail.
        QFile f(inst.programFolder() + QStringLiteral("VelmoWeb.ordini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((QStringLiteral("archivio=") + inst.companyArchive() + QLatin1Char('\n') + righe.join(QLatin1Char('\n')))
                    .toUtf8());
    }
    // The library's calls so far; the log emptied.
    QStringList chiamate()
    {
        // A log that does not exist means no call since the last reading and gives an empty list.
        // Since the file is removed after reading, two readings in a row never report the same
        // call twice.
        QFile log(inst.programFolder() + QStringLiteral("VelmoWeb.log"));
        if (!log.open(QIODevice::ReadOnly)) return {};
        const QStringList righe = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        log.close();
        log.remove();
        return righe;
    }
    // The log line of a full reception: function name, tab, user number. Comparing it with a whole
    // list also proves that there was exactly one call.
    QString ricevi() const { return QStringLiteral("ImportOrdiniWebE\t%1").arg(utente); }
    // A receiver of the user's window on a connection of its own.
    TRicezioneOrdiniWeb& ricevitore()
    {
        // Modules and receivers are held by unique_ptr, so a returned reference stays valid when a
        // second call makes the vectors grow. The two-station test relies on this.
        moduli_.push_back(std::make_unique<TDataModuleLert>(contesto(utente)));
        ricevitori_.push_back(std::make_unique<TRicezioneOrdiniWeb>(nullptr, moduli_.back().get()));
        return *ricevitori_.back();
    }
    // Null and empty differ here: a null text leaves the setting absent, an empty one writes a row
    // with no text. The start checks use the empty form, the interval test the null one.
    void impostaUtente(const QString& nome, const QString& testo)
    {
        // The deletion goes by name alone, so the setting disappears for every user before the new
        // value is written for this one.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1'").arg(nome));
        if (!testo.isNull()) impostazione(nome, testo, utente);
    }
    // The lock row written `minuti` minutes ago with STATO `stato`.
    void semaforo(const char* stato, int minuti)
    {
        // The minutes become a negative DATEADD: 5 gives "DATEADD(-5 MINUTE TO
        // CURRENT_TIMESTAMP)". The database clock is used, not the test's.
        sql(QStringLiteral("INSERT INTO SEMAFORI (DLL, OPERAZIONE, DATAORA, STATO) VALUES ('VelmoWeb.dll', 'Scarica ordini', "
                           "DATEADD(-%1 MINUTE TO CURRENT_TIMESTAMP), '%2')")
                .arg(minuti)
                .arg(QLatin1String(stato)));
    }
    // LIST joins the states of all rows with commas, so a result of "0" proves both that the lock
    // is free and that there is a single row. An empty result means there is no row.
    QString statoSemaforo() { return val(QStringLiteral("SELECT LIST(STATO) FROM SEMAFORI")); }
    QString testi() const { return messaggi.texts().join(QStringLiteral(" | ")); }

    plat::ScriptedMessages messaggi;
    QStringList stampe;
    plat::SiblingLibrary libreriaWeb_, libreriaElab_;
    // Members are destroyed in reverse order, so the receivers declared after the modules go first
    // here too.
    std::vector<std::unique_ptr<TDataModuleLert>> moduli_;
    std::vector<std::unique_ptr<TRicezioneOrdiniWeb>> ricevitori_;
};

// ------------------------------------------------------------------ start

TEST_F(RicezioneOrdiniWebTest, EachDestinationCheckStopsTheStartBeforeTheLibrary)
{
    const QString imposta = QStringLiteral(". Andare in Impostazioni - Internet");
    const QString verifica = QStringLiteral("). Verificare in Impostazioni - Internet");
    const struct {
        const char *linea, *tipo;
        QString atteso;
    } casi[] = {
        {"", "ORDV", QStringLiteral("Attenzione: non è stata impostata una linea di destinazione per gli ordini ricevuti") + imposta},
        {"WEBX", "ORDV",
         QStringLiteral("Attenzione: non è stata impostata una linea di destinazione per gli ordini ricevuti valida (WEBX") +
             verifica},
        {"ORD", "", QStringLiteral("Attenzione: non è stata impostato un tipo documento di destinazione per gli ordini ricevuti") + imposta},
        {"ORD", "ORD2V",
         QStringLiteral("Attenzione: non è stato impostato un tipo documento di destinazione per gli ordini ricevuti valido (ORD2V") +
             verifica},
    };
    // An order is waiting in the script, so the empty log at the end means the library was not
    // called, not that there was nothing to receive.
    ordiniWeb({QStringLiteral("ORD;ORDV;W1;2026-12-31;501;1000;ART3;1;10")});
    for (const auto& c : casi) {
        SCOPED_TRACE(c.atteso.toStdString());
        impostaUtente(QStringLiteral("WEBLINEAORDINI"), QString::fromLatin1(c.linea));
        impostaUtente(QStringLiteral("WEBTIPOORDINI"), QString::fromLatin1(c.tipo));
        messaggi.clear();
        // A new receiver is made for each case, after its settings are written.
        TRicezioneOrdiniWeb& r = ricevitore();
        EXPECT_FALSE(r.InizioRicezioneWeb());
        EXPECT_EQ(testi(), c.atteso);
        EXPECT_FALSE(r.RicezioneAttiva);
        EXPECT_FALSE(r.TimerWebIntervallo.isActive());
        // The single reception is refused for the same bad destination, although it is called
        // without starting the timer.
        EXPECT_FALSE(r.RicezioneWebSingolo(QStringLiteral("1"), QStringLiteral("501"), QDate(2026, 12, 31)));
    }
    // Read once after the loop, the log covers both calls of all four cases.
    EXPECT_EQ(chiamate(), QStringList{});
}

TEST_F(RicezioneOrdiniWebTest, TheIntervalIsTheSettingsMinutesOrSixSecondsUnderStress)
{
    // A missing or non-numeric setting gives 60 minutes, that is 3600000 ms. Both -2 and 0 are
    // raised to one minute, 15 gives 900000 ms, and the stress setting replaces those 15 minutes
    // with 6000 ms.
    const struct {
        const char *minuti, *stress;
        int ms;
    } casi[] = {
        {nullptr, nullptr, 60 * 60000}, {"abc", nullptr, 60 * 60000}, {"-2", nullptr, 60000},
        {"0", nullptr, 60000},          {"15", nullptr, 15 * 60000},  {"15", "1", 6000},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.minuti ? c.minuti : "(none)");
        impostaUtente(QStringLiteral("WEBINTERVALLOORDINI"), c.minuti ? QString::fromLatin1(c.minuti) : QString());
        impostaUtente(QStringLiteral("WEBSTRESSORDINI"), c.stress ? QString::fromLatin1(c.stress) : QString());
        EXPECT_EQ(ricevitore().TimerWebIntervallo.interval(), c.ms);
    }
}

TEST_F(RicezioneOrdiniWebTest, StartingReceivesAtOnceAndRunsTheTimerUntilStopped)
{
    TRicezioneOrdiniWeb& r = ricevitore();
    ASSERT_TRUE(r.InizioRicezioneWeb());
    EXPECT_TRUE(r.RicezioneAttiva);
    EXPECT_TRUE(r.TimerWebIntervallo.isActive());
    // The call is already in the log although no tick was made, so the start itself does the first
    // reception.
    EXPECT_EQ(chiamate(), QStringList{ricevi()});
    // The lock row was taken for the call and given back after it.
    EXPECT_EQ(statoSemaforo(), QStringLiteral("0"));
    // A row left taken (a station that died) is set free by the stop.
    sql("UPDATE SEMAFORI SET STATO = '1'");
    r.FineRicezioneWeb();
    EXPECT_FALSE(r.RicezioneAttiva);
    EXPECT_FALSE(r.TimerWebIntervallo.isActive());
    // Stopping leaves the row in place with state 0 instead of deleting it, otherwise the list
    // would be empty.
    EXPECT_EQ(statoSemaforo(), QStringLiteral("0"));
    EXPECT_EQ(testi(), QString());
}

// ------------------------------------------------------------------ lock

TEST_F(RicezioneOrdiniWebTest, ALockOlderThanFifteenMinutesIsTakenOverAYoungerOneBlocksTheTick)
{
    // Five minutes is below the limit of fifteen, so the tick must neither call the library nor
    // change the other station's row.
    semaforo("1", 5);
    TRicezioneOrdiniWeb& r = ricevitore();
    r.TimerWebIntervalloTimer();
    EXPECT_EQ(chiamate(), QStringList{});
    EXPECT_EQ(statoSemaforo(), QStringLiteral("1"));

    // Only the time changes and the state stays '1', so the age alone decides the takeover: 20
    // minutes is past the limit.
    sql("UPDATE SEMAFORI SET DATAORA = DATEADD(-20 MINUTE TO CURRENT_TIMESTAMP)");
    r.TimerWebIntervalloTimer();
    EXPECT_EQ(chiamate(), QStringList{ricevi()});
    EXPECT_EQ(statoSemaforo(), QStringLiteral("0"));
    // A tick stopped by the lock shows no message. It simply leaves the work to a later tick.
    EXPECT_EQ(testi(), QString());
}

TEST_F(RicezioneOrdiniWebTest, OfTwoStationsTickingTogetherOneCallsTheLibrary)
{
    TRicezioneOrdiniWeb& prima = ricevitore();
    TRicezioneOrdiniWeb& seconda = ricevitore();
    // The second ticks while the first is in the library; then the
    // first's lock is free again and the second's next tick calls.
    altraStazione = &seconda;
    // The hook runs inside the first receiver's library call, at the moment when its lock is held.
    // That makes the overlap repeatable without threads.
    libreriaWeb_.function<void (*)(void (*)())>("VelmoWebDurante")(&tickAltraStazione);
    prima.TimerWebIntervalloTimer();
    // The hook must go before the second receiver ticks by itself, or that receiver would be
    // ticked again from within its own call.
    libreriaWeb_.function<void (*)(void (*)())>("VelmoWebDurante")(nullptr);
    EXPECT_EQ(chiamate(), QStringList{ricevi()});
    seconda.TimerWebIntervalloTimer();
    EXPECT_EQ(chiamate(), QStringList{ricevi()});
    EXPECT_EQ(testi(), QString());
}

TEST_F(RicezioneOrdiniWebTest, ALockRowAnotherStationIsWritingIsNotTakenAndTheNextTickTriesAgain)
{
    TRicezioneOrdiniWeb& r = ricevitore();
    // Another station found no row and is inserting it, not yet committed:
    // this one's insert fails and counts as not taken.
    TTabXForm* altro = *contesto(secondoUtente);
    plat::Transaction tr(&altro->IBDatabase1);
    // These are Firebird's snapshot isolation and its option to report a conflict at once instead
    // of waiting. The transaction stays open across the receiver's attempts, so the inserted row
    // is pending all that time.
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    plat::Statement st(&altro->IBDatabase1, &tr);
    st.setSql(QStringLiteral("INSERT INTO SEMAFORI (DLL, OPERAZIONE, DATAORA, STATO) VALUES ('VelmoWeb.dll', "
                             "'Scarica ordini', CURRENT_TIMESTAMP, '1')"));
    st.execute();
    // Asked directly, the lock answers false. The tick that follows meets the same conflict and
    // turns it into a silent skip.
    EXPECT_FALSE(r.AccediDll());
    r.TimerWebIntervalloTimer();
    EXPECT_EQ(chiamate(), QStringList{});
    // The rollback takes the pending row away, so the next tick finds nothing in its way and can
    // insert its own.
    tr.rollback();
    r.TimerWebIntervalloTimer();
    EXPECT_EQ(chiamate(), QStringList{ricevi()});
    EXPECT_EQ(testi(), QString());
}

// ------------------------------------------------------------------ reception

TEST_F(RicezioneOrdiniWebTest, TheReceivedOrdersOfTheDestinationArePrintedAndCommittedEachInTurn)
{
    // The next order gets ID 801, which lets the expected prints and commitments be written out in
    // full.
    sql("SET GENERATOR IDORDCCOUNTER TO 800");
    // Four orders answered 801;804: the third is of another series.
    ordiniWeb({QStringLiteral("ORD;ORDV;W1;2026-12-31;501;1000;ART3;1;10"),
               QStringLiteral("ORD;ORDV;W2;2026-12-31;502;1000;ART4;2;5"),
               QStringLiteral("ORD2;ORD2V;W3;2026-12-31;503;1000;ART3;1;10"),
               QStringLiteral("ORD;ORDV;W4;2026-12-31;504;1500;ART3;3;10")});
    TRicezioneOrdiniWeb& r = ricevitore();
    EXPECT_TRUE(r.ImportOrdiniWeb());
    // Order 803 lies inside the answered range 801 to 804 but belongs to ORD2, so the range alone
    // is not enough and each order's series has to be checked.
    EXPECT_EQ(stampe, (QStringList{QStringLiteral("Stampa|801"), QStringLiteral("Stampa|802"), QStringLiteral("Stampa|804")}));
    EXPECT_EQ(impegni(), QStringLiteral("AnteImpegnoArticoliOrdCAuto|%1|801 AnteImpegnoArticoliOrdCAuto|%1|802 "
                                        "AnteImpegnoArticoliOrdCAuto|%1|804")
                             .arg(utente));
    // The list keeps the handled orders only, without 803.
    EXPECT_EQ(r.UltimiOrdini, (QStringList{QStringLiteral("801"), QStringLiteral("802"), QStringLiteral("804")}));
    EXPECT_EQ(statoSemaforo(), QStringLiteral("0"));
    EXPECT_EQ(testi(), QString());
}

TEST_F(RicezioneOrdiniWebTest, WithPrintAndCommitOffTheOrdersAreReceivedAndLeftAlone)
{
    impostazione(QStringLiteral("WEBSTAMPAORDINI"), QStringLiteral("0"), utente);
    impostazione(QStringLiteral("WEBIMPEGNAORDINI"), QStringLiteral("0"), utente);
    ordiniWeb({QStringLiteral("ORD;ORDV;W1;2026-12-31;501;1000;ART3;1;10")});
    TRicezioneOrdiniWeb& r = ricevitore();
    EXPECT_TRUE(r.ImportOrdiniWeb());
    // The order exists because the library creates it. The two settings govern only what the
    // receiver does with it afterwards.
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC WHERE RIFNUMWEB = 501"), QStringLiteral("1"));
    EXPECT_EQ(stampe, QStringList{});
    EXPECT_EQ(impegni(), QString());
    EXPECT_EQ(r.UltimiOrdini, QStringList{});
}

TEST_F(RicezioneOrdiniWebTest, AFailingLibraryOrAMissingCommitmentIsShownAndTheLockGivenBack)
{
    ordiniWeb({QStringLiteral("errore")});
    TRicezioneOrdiniWeb& r = ricevitore();
    EXPECT_FALSE(r.ImportOrdiniWeb());
    EXPECT_EQ(testi(), QStringLiteral("Errore nell'accesso a VelmoWeb.dll\r\rFunzione: OrdiniWeb.ImportOrdiniWeb\r"
                                      "Eccezione: ricezione ordini non riuscita"));
    // The lock is given back after a failure too. Otherwise the other stations would be blocked
    // until the row was fifteen minutes old.
    EXPECT_EQ(statoSemaforo(), QStringLiteral("0"));

    // Without the commitment function the loop stops at the first order.
    messaggi.clear();
    elaborazioni(QStringLiteral("VelmoElabRidotta.so"));
    ordiniWeb({QStringLiteral("ORD;ORDV;W1;2026-12-31;501;1000;ART3;1;10"),
               QStringLiteral("ORD;ORDV;W2;2026-12-31;502;1000;ART3;1;10")});
    EXPECT_FALSE(r.ImportOrdiniWeb());
    EXPECT_EQ(testi(), QStringLiteral("Non trovata funzione AnteImpegnoArticoliOrdCAuto nel file VelmoElab.dll"));
    // Each order is printed before it is committed, so the first one is already printed when the
    // missing function ends the loop, and the second is never reached.
    EXPECT_EQ(stampe.size(), 1);
    EXPECT_EQ(statoSemaforo(), QStringLiteral("0"));
}

// ------------------------------------------------------------------ single order

TEST_F(RicezioneOrdiniWebTest, AnOrderReceivedAgainTakesTheOldIdWithItsRows)
{
    // The old order has two rows and the new copy has one, so a row left behind or added to the
    // old ones would show in the counts below.
    const qint64 vecchio = ordine(QStringLiteral("ORD"), QStringLiteral("0007"));
    rigaOrdine(vecchio, 1, QStringLiteral("ART3"), QStringLiteral("vecchia"), 1, 10);
    rigaOrdine(vecchio, 2, QStringLiteral("ART4"), QStringLiteral("vecchia"), 1, 10);
    ordiniWeb({QStringLiteral("ORD;ORDV;W9;2026-12-31;555;1500;ART4;2;7")});
    TRicezioneOrdiniWeb& r = ricevitore();
    EXPECT_TRUE(r.RicezioneWebSingolo(QString::number(vecchio), QStringLiteral("555"), QDate(2026, 12, 31)));
    EXPECT_FALSE(r.RicezioneAttiva);
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("ImportOrdiniWebESingolo\t%1\t%2\t555\t31/12/2026").arg(utente).arg(vecchio)});
    // The list runs over the whole table, so it proves that one order is left, with the old ID and
    // the new number, customer and web reference.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(ID || ':' || NDOCUMENTO || ':' || CODICECLIENTE || ':' || RIFNUMWEB) FROM ORDC")),
              QStringLiteral("%1:W9:1500:555").arg(vecchio));
    EXPECT_EQ(righeMemorizzate("RIGHEORDC", vecchio), QStringLiteral("1:ART4"));
    // With a single row in the table, both old rows are gone and none remains under the ID the
    // copy first had.
    EXPECT_EQ(val("SELECT COUNT(*) FROM RIGHEORDC"), QStringLiteral("1"));
    EXPECT_EQ(statoSemaforo(), QStringLiteral("0"));
    EXPECT_EQ(testi(), QString());
}

TEST_F(RicezioneOrdiniWebTest, AReReceptionThatCannotMoveTheRowsOrIsOfAnotherSeriesChangesNothing)
{
    const qint64 vecchio = ordine(QStringLiteral("ORD"), QStringLiteral("0007"));
    rigaOrdine(vecchio, 1, QStringLiteral("ART3"), QStringLiteral("vecchia"), 1, 10);
    // The old order as "ID:number" is kept to compare with its state after the failed replacement.
    const QString prima = val("SELECT LIST(ID || ':' || NDOCUMENTO) FROM ORDC");
    TRicezioneOrdiniWeb& r = ricevitore();

    // The copy is of another series: false, the old order untouched.
    ordiniWeb({QStringLiteral("ORD2;ORD2V;W9;2026-12-31;555;1500;ART4;2;7")});
    EXPECT_FALSE(r.RicezioneWebSingolo(QString::number(vecchio), QStringLiteral("555"), QDate(2026, 12, 31)));
    EXPECT_EQ(righeMemorizzate("RIGHEORDC", vecchio), QStringLiteral("1:ART3"));
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO FROM ORDC WHERE ID = %1").arg(vecchio)), QStringLiteral("0007"));
    EXPECT_EQ(testi(), QString());

    // The last of the four statements fails: the first three are undone.
    sql("DELETE FROM ORDC WHERE LINEA = 'ORD2'");
    sql("CREATE EXCEPTION RIGHE_BLOCCATE 'righe bloccate'");
    // The trigger refuses only updates that put a row under the old ID, which is the move of the
    // new rows. The statements before it go through, so there is something to undo.
    sql(QStringLiteral("CREATE TRIGGER RIGHE_BLOCCATE FOR RIGHEORDC BEFORE UPDATE AS BEGIN "
                       "IF (NEW.CODICEDOCUMENTO = %1) THEN EXCEPTION RIGHE_BLOCCATE; END")
            .arg(vecchio));
    ordiniWeb({QStringLiteral("ORD;ORDV;W9;2026-12-31;555;1500;ART4;2;7")});
    EXPECT_FALSE(r.RicezioneWebSingolo(QString::number(vecchio), QStringLiteral("555"), QDate(2026, 12, 31)));
    // The copy made by the library survives the undo, so it can be found by its number W9 and its
    // ID appears in the message.
    const QString nuovo = val("SELECT ID FROM ORDC WHERE NDOCUMENTO = 'W9'");
    EXPECT_EQ(testi(), QStringLiteral("Errore interno: Impossibile aggiornare le righe del documento : ") + nuovo);
    EXPECT_EQ(righeMemorizzate("RIGHEORDC", vecchio), QStringLiteral("1:ART3"));
    // The new row is still under the copy's own ID, so neither order has lost rows.
    EXPECT_EQ(righeMemorizzate("RIGHEORDC", nuovo.toLongLong()), QStringLiteral("1:ART4"));
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(ID || ':' || NDOCUMENTO) FROM ORDC WHERE ID = %1").arg(vecchio)), prima);
    EXPECT_TRUE(QFile::exists(fileErrore(QStringLiteral("errore.sql"))));
}

// ------------------------------------------------------------------ unprinted check

TEST_F(RicezioneOrdiniWebTest, UnprintedOrdersOfTodayPlayTheSoundOnceATick)
{
    testing_support::TempFolder cartella;
    const QString suono = cartella.file(QStringLiteral("ordini.wav"));
    {
        QFile f(suono);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The test checks which path is handed to the player, so the content of the file plays no
        // part in the result.
        f.write("RIFF");
    }
    impostazione(QStringLiteral("WEBSTAMPAORDINI"), QStringLiteral("1"), utente);
    impostazione(QStringLiteral("WEBCONTROLLOORDSTAMP"), QStringLiteral("True"), utente);
    impostazione(QStringLiteral("WEBSUONOORDINI"), suono, utente);
    const qint64 stampato = ordine(QStringLiteral("ORD"), QStringLiteral("0001"), QDate::currentDate());
    sql(QStringLiteral("UPDATE ORDC SET STAMPATO = '1' WHERE ID = %1").arg(stampato));
    // Two orders that must stay silent: one of today already printed, and this one, unprinted but
    // dated yesterday.
    ordine(QStringLiteral("ORD"), QStringLiteral("0002"), QDate::currentDate().addDays(-1));
    plat::RecordedSounds suoni;
    TRicezioneOrdiniWeb& r = ricevitore();
    r.TimerWebIntervalloTimer();
    EXPECT_EQ(suoni.played(), QStringList{});

    ordine(QStringLiteral("ORD"), QStringLiteral("0003"), QDate::currentDate());
    r.TimerWebIntervalloTimer();
    // A single entry after two ticks shows that the first tick was silent and the second played
    // the configured file once.
    EXPECT_EQ(suoni.played(), QStringList{suono});
    EXPECT_EQ(testi(), QString());
}

} // namespace
