// A working day with a window left open: while one user leaves a window
// standing (a list at its first page, a note with its rows open, the query
// tool, an editor on its list, the price-list windows, the customer
// register), a second process works as another user of the same archives
// does all day: it unloads notes of 5 rows one by one through the
// processing module and, after each, stores a price of the price-list
// archive and one of its own settings in the user database, each in its own
// transaction.
//
// Every window has archives of its own, and so has its control: the company
// archive is a copy of one template (the fixture's archive with the
// articles, the warehouse's progressives, the movements and the notes to
// unload, made once per build), the price list and the user database are
// made the same way each time; so the window and its control start from
// the same archives, and the writes of one window never slow the next.
// The shared embedded engine: both processes open the files at once. With
// --server DIR (a server started by scripts/fbserver.sh, see
// WARF_FBSERVER_DIR) the company archive and the price list are reached
// through that server, the fixture's own attachment closed first; the user
// database stays local.
//
// Lines per window, printed as soon as the window's part ends:
//   GAP bench_giornata_controllo_<window> <n>, GAP bench_giornata_<window> <n>:
//     the engine's next transaction less its oldest snapshot at the end of
//     the writes, the window still open (the row versions kept for it), the
//     largest of the three archives (each on the error stream); goal under
//     100.
//   RATIO bench_giornata_<window> <x> goal 2: the first read once the window
//     closed of what the writes changed in the archive the window shows
//     (PROGMAG, every progressive row, as the next user's list reads it; the
//     price list's rows; the user's settings), against the same read after
//     the same writes with no window open (the control, the floor: nothing
//     kept, so the writes' own reads collected their versions as they
//     went), measured on its own archives just before the window. The
//     figure is the read's work as the engine counts it on the reading
//     attachment: the pages it fetched and those it changed in collecting
//     what it met (MON$IO_STATS). A window that kept nothing leaves the
//     same count to a few pages in 20,000, so the line reads 1.00; one
//     that kept versions makes the read visit and collect them.
//   INFO bench_giornata_<window>_cpu <x>: the same read's CPU time in the
//     engine's process (this one, or the server's, which only the bench
//     uses), without the waits for a processor of a loaded machine, beside
//     the control's: steeper than the pages for collected versions, but two
//     equal reads differ there by a tenth or more. The time on the clock is
//     on the error stream.
//
// Usage: bench_giornata [--server DIR] [notes per window] [window,...]
// (default 200 and every window: some four minutes in all on a loaded
// machine; 2,000 notes, the longer day a snapshot kept all day would
// show in full, take some four minutes a window and its control). Windows named in
// several processes run side by side, each with its archives and control.
// The second process is this program run as `bench_giornata --scarica`,
// with the archives, the program folder, the user and the notes in its
// environment.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "articles/register/MagForm.h"
#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/grid/ZynGrid.h"
#include "parties/register/ClientiForm.h"
#include "platform/ini/IniFile.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "pricelists/discounts/ManRapidaLis.h"
#include "pricelists/discounts/ManRapidaLisForm.h"
#include "pricelists/sync/SincLisDaAnaForm.h"
#include "pricelists/window/AggAnaMagDaLisForm.h"
#include "pricelists/window/ListinoForm.h"
#include "pricelists/window/ListinoImportForm.h"
#include "pricelists/window/RegoLisForm.h"
#include "query/IBLQuery.h"
#include "testing/core/AttaccoProva.h"
#include "testing/core/TestProcess.h"
#include "testing/elab/ArchivioMovimenti.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/movimenti/MovMagForm.h"

namespace {

using archivio_magazzino::valore;

// Before the first attachment of either process.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

constexpr int RigheNota = 5;
constexpr int VociListino = 2000;
// The second user's prices go to the first rows of the price list in turn,
// as the unload's progressives go to the same five articles.
constexpr int PrezziCambiati = 5;

struct Archivio : testing_support::ArchivioMovimenti {
    void TestBody() override {}
    using ArchivioMovimenti::SetUp;
    using ArchivioMovimenti::TearDown;
    using ArchivioNote::contesto;
    using ArchivioNote::inst;
    using ArchivioNote::sql;
    using ArchivioNote::utente;
    using ArchivioNote::val;
};

// The server of --server: its address and SYSDBA password (empty: the
// embedded engine).
struct Server {
    QString Indirizzo;
    QString Password;
    QString Pid;   // of the server process, whose CPU time its reads take
    bool Attivo() const { return !Indirizzo.isEmpty(); }
    // The name an attachment gives the archive at `percorso`.
    QString Nome(const QString& percorso) const { return Attivo() ? Indirizzo + QLatin1Char(':') + percorso : percorso; }
    QStringList Parametri() const
    {
        if (!Attivo()) return testing_support::ParametriArchivioProva();
        return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + Password};
    }
};

QString LeggiFile(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// The second user: unloads the notes from WARF_GIORNATA_PRIMA to
// WARF_GIORNATA_ULTIMA, each in its own transaction, and after each stores
// a price of one of the price list's first rows (WARF_GIORNATA_LISTINO) and
// a setting of its own, the event loop let run between two notes as a window's does.
int Scarica()
{
    const auto valore = [](const char* n) { return qEnvironmentVariable(n); };
    plat::setProgramFolder(valore("WARF_GIORNATA_PROGRAMMI"));
    plat::ScriptedMessages messaggi;
    auto* ctx = new warf::TTabXForm(nullptr, 0);
    warf::TTabXForm* cella = ctx;
    ctx->SetUserPerNum(valore("WARF_GIORNATA_UTENTE").toInt());
    if (!ctx->ConnettiDatabase0(valore("WARF_GIORNATA_ARCHIVIO"))) {
        std::fprintf(stderr, "the archive did not open\n");
        return 2;
    }
    Server server{valore("WARF_GIORNATA_SERVER"), valore("WARF_SYSDBA_PASSWORD")};
    plat::Database listino;
    listino.databaseName = valore("WARF_GIORNATA_LISTINO");
    listino.params = server.Parametri();
    listino.connect();
    int scaricate = 0, prezzi = 0;
    {
        auto documenti = std::make_unique<warf::TDataModuleLert>(&cella);
        documenti->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        warf::TDataModuleLert* d = documenti.get();
        auto elab = std::make_unique<warf::TDataModuleVelmoElab>(&cella);
        elab->ModuloDocumenti = &d;
        elab->ModuloMagazzino = &d->ModuloMagazzino;
        const qint64 prima = valore("WARF_GIORNATA_PRIMA").toLongLong(), ultima = valore("WARF_GIORNATA_ULTIMA").toLongLong();
        for (qint64 id = prima; id <= ultima; ++id) {
            if (elab->ScaricaArticoliDDTC(QString::number(id))) ++scaricate;
            QCoreApplication::processEvents();
            try {
                plat::Transaction tr(&listino);
                tr.start();
                plat::Statement st(&listino, &tr);
                st.setSql(QStringLiteral("UPDATE LISTINO SET PREZZOVEN = PREZZOVEN + 1 WHERE ID = :ID"));
                st.setParam(QStringLiteral("ID"), (id - prima) % PrezziCambiati + 1);
                st.execQuery();
                st.close();
                tr.commit();
                ++prezzi;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "price of note %lld: %s\n", id, e.what());
            }
            ctx->ScriviParametroQorvine(QStringLiteral("DITTA"), QStringLiteral("GiornataUltimaNota"), QString::number(id));
            QCoreApplication::processEvents();
        }
        elab.reset();
        documenti.reset();
    }
    listino.disconnect();
    delete ctx;
    for (const QString& t : messaggi.texts()) std::fprintf(stderr, "message: %s\n", qPrintable(t));
    std::printf("%d %d\n", scaricate, prezzi);
    return 0;
}

// This process's CPU time, all its threads.
double MillisecondiCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The CPU time of the process `pid`, all its threads (the scheduler's own
// count, in nanoseconds).
double MillisecondiCpu(const QString& pid)
{
    double ns = 0;
    const QString cartella = QStringLiteral("/proc/") + pid + QStringLiteral("/task");
    for (const QString& t : QDir(cartella).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ns += LeggiFile(cartella + QLatin1Char('/') + t + QStringLiteral("/schedstat")).section(QLatin1Char(' '), 0, 0).toDouble();
    return ns / 1e6;
}

void Eventi(int ms)
{
    QElapsedTimer t;
    t.start();
    do QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (t.elapsed() < ms);
}

// The three archives, in the order of the figures.
enum { Ditta, Listino, Utenti, Archivi };
const char* const NomiArchivi[Archivi] = {"company", "price list", "users"};

// What the windows of one part stand on: the installation, a context of
// its user, the warehouse module, the open note.
struct Giorno {
    Archivio a;
    warf::TTabXForm** slot = nullptr;
    warf::TDataModuleWarf* warf = nullptr;
    warf::TDataModuleBase* modulo = nullptr;
    qint64 notaAperta = 0;
};

// One window left open: made and brought to the state a user leaves it
// in, and closed.
struct Finestra {
    const char* Nome;
    // The archive whose first read after the writes the RATIO line gives.
    int Archivio;
    std::function<void(Giorno&)> Apri;
    std::function<void()> Chiudi;
    // The writes run from inside the window (a modal one): it calls the
    // work given and closes itself.
    std::function<void(const std::function<void()>&)> Dentro;
};

// What one part measured.
struct Misura {
    std::array<qint64, Archivi> Gap{};
    std::array<qint64, Archivi> Picco{};   // the largest gap read during the writes
    std::array<double, Archivi> Lettura{};   // the first reads, on the clock
    std::array<double, Archivi> Cpu{};       // the same, this process's CPU time
    // The same reads as the engine counts them: the pages fetched and
    // changed (what it collected), and the record versions it read behind
    // the current ones.
    std::array<qint64, Archivi> Pagine{};
    std::array<qint64, Archivi> Versioni{};
    qint64 Massimo() const { return *std::max_element(Gap.begin(), Gap.end()); }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    if (argc > 1 && QByteArray(argv[1]) == "--scarica") return Scarica();
    banco::Banco b("bench_giornata");
    // The progressive rows the unload writes have an empty extension: the
    // article register says so on opening.
    b.Atteso(QStringLiteral("MANUTENZIONE URGENTE"));
    if (!motoreCondiviso) b.Fallito(QStringLiteral("the shared embedded engine could not be set up"));
    QStringList argomenti;
    for (int i = 1; i < argc; ++i) argomenti << QString::fromLocal8Bit(argv[i]);
    Server server;
    if (argomenti.size() >= 2 && argomenti[0] == QLatin1String("--server")) {
        const QString cartella = argomenti[1];
        argomenti.remove(0, 2);
        const QString porta = LeggiFile(cartella + QStringLiteral("/port"));
        server.Password = LeggiFile(cartella + QStringLiteral("/sysdba.password"));
        server.Pid = LeggiFile(cartella + QStringLiteral("/server.pid"));
        if (!QFile::exists(QStringLiteral("/proc/%1/task").arg(server.Pid)))
            b.Fallito(QStringLiteral("the server's process (%1/server.pid) is not on this machine").arg(cartella));
        if (porta.isEmpty() || server.Password.isEmpty())
            b.Fallito(QStringLiteral("no server in %1 (scripts/fbserver.sh start)").arg(cartella));
        server.Indirizzo = QStringLiteral("127.0.0.1/") + porta;
        qputenv("WARF_SYSDBA_PASSWORD", server.Password.toUtf8());
    }
    const int note = !argomenti.isEmpty() ? std::max(10, argomenti[0].toInt()) : 200;
    const QStringList scelte =
        argomenti.size() > 1 ? argomenti[1].split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
    warf::RegistraQueryTool();

    std::unique_ptr<warf::TMagForm> mag;
    std::unique_ptr<warf::TMovMagForm> movimenti;
    std::unique_ptr<warf::TEditorDocumento> editore;
    std::unique_ptr<warf::TListinoForm> listinoForm;
    std::unique_ptr<warf::TManRapidaLisForm> sconti;
    std::unique_ptr<warf::TClientiForm> clienti;
    // A window of the module's on the price list, as it opens.
    std::unique_ptr<QWidget> suListino;
    auto mostra = [](QWidget* w) {
        w->resize(1200, 800);
        w->show();
        Eventi(300);
    };
    auto suModulo = [&](std::function<QWidget*(warf::TDataModuleBase**)> crea) {
        return [&, crea](Giorno& g) {
            suListino.reset(crea(&g.modulo));
            mostra(suListino.get());
        };
    };
    auto apriMag = [&](Giorno& g) {
        mag.reset(warf::TMagForm::CreateConModulo(&g.modulo));
        mostra(mag.get());
    };
    auto chiudiMag = [&] {
        mag->close();
        mag.reset();
    };
    auto editoreSu = [&](std::function<warf::TEditorDocumento*(Giorno&)> crea) {
        return [&, crea](Giorno& g) {
            editore.reset(crea(g));
            mostra(editore.get());
        };
    };
    auto chiudiEditore = [&] {
        editore->close();
        editore.reset();
    };
    auto chiudi = [](auto& finestra) {
        return [&finestra] {
            finestra->close();
            finestra.reset();
        };
    };

    const std::vector<Finestra> finestre{
        {"anagrafica_articoli", Ditta, apriMag, chiudiMag, {}},
        {"movimenti", Ditta,
         [&](Giorno& g) {
             movimenti = std::make_unique<warf::TMovMagForm>(&g.modulo);
             mostra(movimenti.get());
         },
         chiudi(movimenti), {}},
        {"righe_nota", Ditta,
         [&](Giorno& g) {
             editore.reset(new warf::TDDTForm(nullptr, false, g.slot));
             mostra(editore.get());
             editore->AggiornaLista(QString::number(g.notaAperta));
             QKeyEvent e(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
             QCoreApplication::sendEvent(editore->GridLista, &e);
             Eventi(300);
             if (editore->NoteBook->currentIndex() != warf::TEditorDocumento::PaginaTesto)
                 b.Fallito("bench_giornata_righe_nota", QStringLiteral("the note's rows did not open"));
         },
         [&] {
             editore->ChiudiRighe();
             chiudiEditore();
         },
         {}},
        {"query_f8", Ditta, apriMag, chiudiMag,
         [&](const std::function<void()>& lavoro) {
             // The tool is modal: the writes run inside its loop, then it is
             // closed.
             QTimer::singleShot(300, [&, lavoro] {
                 lavoro();
                 for (QWidget* w : QApplication::topLevelWidgets())
                     if (w->objectName() == QLatin1String("TIBLQueryForm") && w->isVisible()) w->close();
             });
             mag->Griglia->ApriQuery();
         }},
        {"ddt", Ditta, editoreSu([](Giorno& g) { return new warf::TDDTForm(nullptr, false, g.slot); }), chiudiEditore, {}},
        {"ordini_clienti", Ditta, editoreSu([](Giorno& g) { return new warf::TOrdCForm(nullptr, g.slot); }),
         chiudiEditore, {}},
        {"fatture", Ditta, editoreSu([](Giorno& g) { return new warf::TFattureForm(nullptr, g.slot, false); }),
         chiudiEditore, {}},
        {"listino", Listino,
         [&](Giorno& g) {
             listinoForm = std::make_unique<warf::TListinoForm>(&g.modulo, nullptr);
             mostra(listinoForm.get());
         },
         chiudi(listinoForm), {}},
        {"regole_listino", Listino, suModulo([](warf::TDataModuleBase** m) { return new warf::TRegoLisForm(m); }),
         chiudi(suListino), {}},
        {"importa_listino", Listino,
         suModulo([](warf::TDataModuleBase** m) { return new warf::TListinoImportForm(m); }), chiudi(suListino), {}},
        {"aggiorna_da_listino", Listino,
         suModulo([](warf::TDataModuleBase** m) { return new warf::TFormAggAnaMagDaLis(m); }), chiudi(suListino), {}},
        {"sincronizza_listino", Listino,
         suModulo([](warf::TDataModuleBase** m) { return new warf::TFormSincLisDaAna(m); }), chiudi(suListino), {}},
        {"manutenzione_listini", Ditta,
         [&](Giorno& g) {
             sconti = std::make_unique<warf::TManRapidaLisForm>(&g.modulo, nullptr);
             mostra(sconti.get());
         },
         chiudi(sconti), {}},
        {"clienti", Utenti,
         [&](Giorno& g) {
             clienti = std::make_unique<warf::TClientiForm>(nullptr, g.slot);
             mostra(clienti.get());
         },
         chiudi(clienti), {}},
    };
    for (const QString& s : scelte)
        if (std::none_of(finestre.begin(), finestre.end(), [&](const Finestra& f) { return s == QLatin1String(f.Nome); }))
            b.Fallito(QStringLiteral("no window %1").arg(s));

    // One part: fresh archives, the window (none for the control) opened,
    // the second user's writes, the window closed, the first reads.
    auto giornata = [&](const Finestra* f, const QByteArray& nome) -> Misura {
        Giorno g;
        Archivio& a = g.a;
        a.SetUp();
        a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFT"), QStringLiteral("FT1"));
        a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
        a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
        a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("GiornataUltimaNota"), QStringLiteral("0"));
        // The company archive of every part: one template per build and
        // number of notes.
        a.inst.companyStep(QStringLiteral("bench_giornata %1").arg(note), [&] {
            warf::Schema s;
            warf::DichiaraSchemaListiniSconto(s);
            a.inst.applyCompanySchema(s);
            a.sql(misure_documenti::ArticoliNumerati(2000));
            a.sql(QStringLiteral("UPDATE ANAMAG SET ESTENSIONE = NULL WHERE ESTENSIONE = ''"));
            // The warehouse holds the progressives of 20,000 other articles:
            // the read after the writes is the size of a real one.
            a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
                                 "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                                 "(GEN_ID(IDPROGMAGCOUNTER, 1), 12, 0, 'Z' || :I, 1); I = I + 1; END END"));
            // A movement list longer than a page, a list of discount price
            // lists longer than a page, a note with its rows (number '0').
            a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
                                 "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, CODICEARTICOLO, QUANTITA, DATA) VALUES "
                                 "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'ACQ', 'B' || :I, 1, DATE '2024-06-01'); I = I + 1; END END"));
            a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 500) DO BEGIN "
                                 "INSERT INTO LISTSC (ID, NOME, TIPO, DATAINIZIOVALIDITA) VALUES "
                                 "(:I, 'Listino ' || :I, 'S', DATE '2024-01-01'); I = I + 1; END END"));
            const qint64 aperta = a.val(QStringLiteral("SELECT GEN_ID(IDDDTCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
            a.sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                                 "SCARICATO, FATTURATO) VALUES (%1, 'DDT1', '07/01/2024', '0', 'DDTV', '1000', 0, 0)")
                      .arg(aperta));
            a.sql(misure_documenti::RigheNumerate(QStringLiteral("RIGHEDDT"), aperta, RigheNota));
            // The notes the second user unloads, numbered from 1.
            a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE R INTEGER; DECLARE ID BIGINT; BEGIN "
                                 "WHILE (I <= %1) DO BEGIN ID = GEN_ID(IDDDTCOUNTER, 1); "
                                 "INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                                 "SCARICATO, FATTURATO) VALUES (:ID, 'DDT1', '07/01/2024', :I, 'DDTV', '1000', 0, 0); R = 1; "
                                 "WHILE (R <= %2) DO BEGIN INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, "
                                 "DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA) VALUES (:ID, :R, "
                                 "'B' || :R, 'Riga ' || :R, 2, 10.5, 10, 18.9, 22); R = R + 1; END I = I + 1; END END")
                      .arg(note)
                      .arg(RigheNota));
        });
        const QString ditta = a.inst.companyArchive();
        const QString listino = a.inst.companyFolder() + QStringLiteral("listino.fdb");
        testing_support::CreaListinoProva(
            listino, {QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                     "INSERT INTO LISTINO (ID, CODICE, DESCRIZIONE, PRLISTINO, PREZZOVEN, CODIVA) VALUES "
                                     "(:I, 'B' || :I, 'Voce ' || :I, 10, 12, 22); I = I + 1; END END")
                          .arg(VociListino)});
        g.notaAperta = a.val(QStringLiteral("SELECT ID FROM DDT WHERE NDOCUMENTO = '0'")).toLongLong();
        const std::pair<qint64, qint64> ids{
            a.val(QStringLiteral("SELECT MIN(ID) FROM DDT WHERE NDOCUMENTO <> '0'")).toLongLong(),
            a.val(QStringLiteral("SELECT MAX(ID) FROM DDT WHERE NDOCUMENTO <> '0'")).toLongLong()};
        if (server.Attivo()) {
            // The engine of this process lets go of the files the server
            // opens; the contexts reach the company archive through it.
            a.inst.releaseCompany();
            const QString cartella = a.inst.companyFolder();
            for (const QString& c : {cartella, a.inst.programFolder()})
                QFile::setPermissions(c, QFile::permissions(c) | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                             QFileDevice::ReadOther);
            plat::IniFile dati(cartella + QStringLiteral("dati.ini"));
            dati.writeString(QStringLiteral("CONFIG"), QStringLiteral("Nome Server"), server.Indirizzo);
            dati.writeString(QStringLiteral("CONFIG"), QStringLiteral("Alias"), ditta);
        }
        // The bench's own attachments, for its reads.
        std::array<plat::Database, Archivi> lettori;
        const std::array<QString, Archivi> nomi{server.Nome(ditta), server.Nome(listino),
                                                a.inst.programFolder() + QStringLiteral("user/user.fdb")};
        for (int i = 0; i < Archivi; ++i) {
            lettori[i].databaseName = nomi[i];
            lettori[i].params = i == Utenti ? testing_support::ParametriArchivioProva() : server.Parametri();
            lettori[i].connect();
        }
        const auto leggi = [&](const QString& s) { return valore(lettori[Ditta], s); };

        g.slot = a.contesto(a.utente);
        warf::TTabXForm& ctx = **g.slot;
        ctx.CartellaProgramma = a.inst.programFolder();
        ctx.IBDatabase2.databaseName = nomi[Listino];
        ctx.IBDatabase2.params = server.Parametri();
        ctx.IBDatabase2.connect();
        g.warf = new warf::TDataModuleWarf(g.slot);
        g.warf->MagazzinoCorrente = QStringLiteral("12");
        g.modulo = g.warf;

        // Whatever the set-up left is collected first, as for every part.
        banco::Banco::Raccogli(leggi, {"PROGMAG", "MOVMAG", "DDT", "RIGHEDDT"});
        valore(lettori[Listino], QStringLiteral("SELECT COUNT(*) FROM LISTINO"));
        valore(lettori[Utenti], QStringLiteral("SELECT COUNT(*) FROM TABQORVINE"));

        // The writes of the second user, the window open meanwhile: the gaps
        // at their end.
        Misura m;
        auto scrivi = [&] {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("WARF_GIORNATA_ARCHIVIO"), ditta);
            env.insert(QStringLiteral("WARF_GIORNATA_LISTINO"), nomi[Listino]);
            env.insert(QStringLiteral("WARF_GIORNATA_SERVER"), server.Indirizzo);
            env.insert(QStringLiteral("WARF_GIORNATA_PROGRAMMI"), a.inst.programFolder());
            env.insert(QStringLiteral("WARF_GIORNATA_UTENTE"), QString::number(a.utente));
            env.insert(QStringLiteral("WARF_GIORNATA_PRIMA"), QString::number(ids.first));
            env.insert(QStringLiteral("WARF_GIORNATA_ULTIMA"), QString::number(ids.second));
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QElapsedTimer t;
            t.start();
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--scarica")});
            if (!p.waitForStarted(30000)) b.Fallito(nome.constData(), QStringLiteral("the second process did not start"));
            // The user's window lives meanwhile: its event loop runs. Every
            // second the gaps are read, so that a snapshot held for a while
            // and let go before the end shows too.
            const QString gap = QStringLiteral("SELECT MON$NEXT_TRANSACTION - MON$OLDEST_SNAPSHOT FROM MON$DATABASE");
            QElapsedTimer giro;
            giro.start();
            while (p.state() != QProcess::NotRunning) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                p.waitForFinished(20);
                if (giro.elapsed() < 1000) continue;
                giro.restart();
                for (int i = 0; i < Archivi; ++i)
                    m.Picco[i] = std::max(m.Picco[i], valore(lettori[i], gap).toLongLong());
            }
            const QStringList fatte = QString::fromUtf8(p.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
            const int attese = int(ids.second - ids.first + 1);
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || fatte.size() != 2 ||
                fatte[0].toInt() != attese || fatte[1].toInt() != attese)
                b.Fallito(nome.constData(), QStringLiteral("of %1 notes, unloaded and priced: %2 (exit %3)")
                                                .arg(attese)
                                                .arg(fatte.join(QLatin1Char(' ')))
                                                .arg(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1));
            Eventi(300);
            for (int i = 0; i < Archivi; ++i) m.Gap[i] = valore(lettori[i], gap).toLongLong();
            banco::Banco::Dettaglio("%s: %d notes unloaded by the second process in %.1f s; gap: company %lld, price "
                                    "list %lld, users %lld (the largest during the writes: %lld, %lld, %lld)",
                                    nome.constData(), attese, double(t.elapsed()) / 1000.0, m.Gap[Ditta],
                                    m.Gap[Listino], m.Gap[Utenti], m.Picco[Ditta], m.Picco[Listino], m.Picco[Utenti]);
            // Through a server, every attachment of the company archive is
            // the server's: none of an engine of its own.
            if (server.Attivo()) {
                const QStringList n = valore(lettori[Ditta], QStringLiteral(
                    "SELECT COUNT(*) || ' ' || COUNT(MON$REMOTE_PROTOCOL) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"))
                                          .split(QLatin1Char(' '));
                if (n.size() != 2 || n[0] != n[1])
                    b.Fallito(nome.constData(), QStringLiteral("of the company archive's attachments %1 are remote")
                                                    .arg(n.join(QStringLiteral(" / "))));
                banco::Banco::Dettaglio("%s: %s attachments of the company archive, all through the server",
                                        nome.constData(), qPrintable(n[0]));
            }
            // Who holds the oldest snapshot: its transaction and the
            // statements it last ran.
            for (int i = 0; i < Archivi; ++i) {
                if (m.Gap[i] <= 10) continue;
                banco::Banco::Dettaglio(
                    "%s: %s archive, oldest transaction %s", nome.constData(), NomiArchivi[i],
                    qPrintable(valore(lettori[i], QStringLiteral(
                        "SELECT FIRST 1 T.MON$TRANSACTION_ID || ' isolation ' || T.MON$ISOLATION_MODE || ' read-only ' || "
                        "T.MON$READ_ONLY || ' started ' || T.MON$TIMESTAMP || ': ' || COALESCE((SELECT LIST(TRIM(LEFT("
                        "S.MON$SQL_TEXT, 200)), ' | ') FROM MON$STATEMENTS S WHERE S.MON$TRANSACTION_ID = "
                        "T.MON$TRANSACTION_ID), '(no statement)') FROM MON$TRANSACTIONS T WHERE T.MON$ATTACHMENT_ID <> "
                        "CURRENT_CONNECTION ORDER BY T.MON$TRANSACTION_ID"))));
            }
        };
        const size_t primo = b.Messaggi().shown().size();
        bool scritto = false;
        if (f) f->Apri(g);
        if (f && f->Dentro) {
            f->Dentro([&] {
                scrivi();
                scritto = true;
            });
        } else {
            scrivi();
            scritto = true;
        }
        if (!scritto) b.Fallito(nome.constData(), QStringLiteral("the writes did not run"));
        if (f) f->Chiudi();
        Eventi(300);
        // The first reads after the window closed (the company archive's
        // first: it is the one every window shows).
        const std::array<QString, Archivi> letture{QStringLiteral("SELECT SUM(QUANTITAPRESENTE) FROM PROGMAG"),
                                                   QStringLiteral("SELECT SUM(PREZZOVEN) FROM LISTINO"),
                                                   QStringLiteral("SELECT COUNT(*) FROM TABQORVINE WHERE VALORE <> ''")};
        // The reading attachment's own counts, before and after.
        const QString conti = QStringLiteral(
            "SELECT (I.MON$PAGE_FETCHES + I.MON$PAGE_MARKS) || ' ' || R.MON$BACKVERSION_READS FROM MON$ATTACHMENTS A "
            "JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = "
            "A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        for (int i = 0; i < Archivi; ++i) {
            // The engine that reads: the server's, or this process's.
            const bool remoto = server.Attivo() && i != Utenti;
            const auto cpu = [&] { return remoto ? MillisecondiCpu(server.Pid) : MillisecondiCpu(); };
            const QStringList da = valore(lettori[i], conti).split(QLatin1Char(' '));
            const double prima = cpu();
            m.Lettura[i] = banco::Cronometra([&] { valore(lettori[i], letture[i]); });
            m.Cpu[i] = cpu() - prima;
            const QStringList a = valore(lettori[i], conti).split(QLatin1Char(' '));
            if (da.size() == 2 && a.size() == 2) {
                m.Pagine[i] = a[0].toLongLong() - da[0].toLongLong();
                m.Versioni[i] = a[1].toLongLong() - da[1].toLongLong();
            }
        }
        // Every note unloaded and every price stored.
        const QString esito = leggi(QStringLiteral("SELECT COUNT(*) FROM DDT WHERE NDOCUMENTO <> '0' AND SCARICATO = 0"));
        if (esito != QStringLiteral("0")) b.Fallito(nome.constData(), esito + QStringLiteral(" notes left unloaded"));
        const QString prezzi = valore(lettori[Listino], QStringLiteral("SELECT SUM(PREZZOVEN) FROM LISTINO"));
        if (prezzi.toDouble() != 12.0 * VociListino + double(ids.second - ids.first + 1))
            b.Fallito(nome.constData(), QStringLiteral("the price list sums %1").arg(prezzi));
        b.Controlla(nome.constData(), primo);
        banco::Banco::Dettaglio("%s: first reads: company %.2f ms (CPU %.2f ms), price list %.2f ms (%.2f), users %.2f "
                                "ms (%.2f)",
                                nome.constData(), m.Lettura[Ditta], m.Cpu[Ditta], m.Lettura[Listino], m.Cpu[Listino],
                                m.Lettura[Utenti], m.Cpu[Utenti]);
        banco::Banco::Dettaglio("%s: first reads' pages fetched and changed (back versions read): company %lld (%lld), price list "
                                "%lld (%lld), users %lld (%lld)",
                                nome.constData(), m.Pagine[Ditta], m.Versioni[Ditta], m.Pagine[Listino],
                                m.Versioni[Listino], m.Pagine[Utenti], m.Versioni[Utenti]);
        delete g.warf;
        for (plat::Database& l : lettori) l.disconnect();
        a.TearDown();
        return m;
    };

    b.Pavimento("bench_giornata", "the first read after the same writes on the same archives with no window open");
    for (const Finestra& f : finestre) {
        if (!scelte.isEmpty() && !scelte.contains(QString::fromLatin1(f.Nome))) continue;
        const QByteArray nome = QByteArrayLiteral("bench_giornata_") + f.Nome;
        const QByteArray nomeControllo = QByteArrayLiteral("bench_giornata_controllo_") + f.Nome;
        // A statement that fails ends the bench as a failure of its part.
        const auto parte = [&](const Finestra* finestra, const QByteArray& n) {
            try {
                return giornata(finestra, n);
            } catch (const std::exception& e) {
                b.Fallito(n.constData(), QStringLiteral("raised: ") + QString::fromUtf8(e.what()));
            }
        };
        const Misura controllo = parte(nullptr, nomeControllo);
        std::printf("GAP %s %lld\n", nomeControllo.constData(), controllo.Massimo());
        std::fflush(stdout);
        const Misura finestra = parte(&f, nome);
        std::printf("GAP %s %lld\n", nome.constData(), finestra.Massimo());
        std::fflush(stdout);
        // The read's work as the engine counts it, the pages it fetched and
        // those it changed in collecting the versions it met: the same
        // count, to a few pages in 20,000, when the window kept nothing
        // (its time, on the clock and in CPU, moves by a tenth from one
        // equal read to the next, and is on the error stream).
        if (controllo.Pagine[f.Archivio] <= 0) b.Fallito(nome.constData(), QStringLiteral("the control's read counted no page"));
        b.Rapporto(nome.constData(), double(finestra.Pagine[f.Archivio]) / double(controllo.Pagine[f.Archivio]), 2);
        banco::Banco::Dettaglio("%s: the first read's pages %lld, the control's %lld", nome.constData(),
                                finestra.Pagine[f.Archivio], controllo.Pagine[f.Archivio]);
        // The same read's CPU time in the engine's process, for information:
        // it weighs a collected version more than a page read in order (a
        // snapshot kept through 200 notes: pages 1.10, CPU 1.69), but moves
        // by a tenth, more on a loaded machine, between two equal reads.
        const QByteArray nomeCpu = nome + QByteArrayLiteral("_cpu");
        b.Informazione(nomeCpu.constData(), finestra.Cpu[f.Archivio], controllo.Cpu[f.Archivio]);
    }
    return 0;
}
