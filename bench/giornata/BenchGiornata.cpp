// A working day with a window left open: while one user leaves a window
// standing (a list at its first page, a note with its rows open, the query
// tool, an editor on its list), a second process unloads notes of 5 rows
// one by one through the processing module, as another user of the same
// archive does all day. Each window gets the same number of fresh notes,
// on one archive (the shared embedded engine: both processes open the
// file at once).
//
// Two lines per window, measured in the same run:
//   GAP bench_giornata_<window> <n>: the engine's next transaction less its
//     oldest snapshot at the end of the writes, the window still open (the
//     row versions kept for it); goal under 100.
//   RATIO bench_giornata_<window> <x> goal 2: the first read of PROGMAG
//     (every progressive row, as the next user's list does) once the
//     window closed, against the same read after the same writes with no
//     window open (the control, the floor: nothing kept, so the writes'
//     own reads collected their versions as they went).
//
// Usage: bench_giornata [notes per window] [window,...] (default 2000 and
// every window; on a loaded machine each window's 2,000 notes take a few
// minutes). The control runs whatever windows are named.
// The second process is this program run as `bench_giornata --scarica`,
// with the archive, the program folder, the user and the notes in its
// environment.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "articles/register/MagForm.h"
#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "pricelists/window/ListinoForm.h"
#include "query/IBLQuery.h"
#include "testing/core/AttaccoProva.h"
#include "testing/core/TestProcess.h"
#include "testing/elab/ArchivioMovimenti.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/movimenti/MovMagForm.h"

namespace {

// Before the first attachment of either process.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

constexpr int RigheNota = 5;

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

// The second user: unloads the notes from WARF_GIORNATA_PRIMA to
// WARF_GIORNATA_ULTIMA, each in its own transaction, the event loop let
// run between two notes as a window's does.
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
    int scaricate = 0;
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
        }
        elab.reset();
        documenti.reset();
    }
    delete ctx;
    for (const QString& t : messaggi.texts()) std::fprintf(stderr, "message: %s\n", qPrintable(t));
    std::printf("%d\n", scaricate);
    return 0;
}

// One window left open: made and brought to the state a user leaves it
// in, and closed.
struct Finestra {
    const char* Nome;
    std::function<void()> Apri;
    std::function<void()> Chiudi;
    // The writes run from inside the window (a modal one): it calls the
    // work given and closes itself.
    std::function<void(const std::function<void()>&)> Dentro;
};

void Eventi(int ms)
{
    QElapsedTimer t;
    t.start();
    do QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (t.elapsed() < ms);
}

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
    const int note = argc > 1 ? std::max(10, QByteArray(argv[1]).toInt()) : 2000;
    const QStringList scelte = argc > 2 ? QString::fromLocal8Bit(argv[2]).split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();

    Archivio a;
    a.SetUp();
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFT"), QStringLiteral("FT1"));
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
    a.sql(misure_documenti::ArticoliNumerati(2000));
    a.sql(QStringLiteral("UPDATE ANAMAG SET ESTENSIONE = NULL WHERE ESTENSIONE = ''"));
    // The warehouse holds the progressives of 20,000 other articles: the
    // read after the writes is the size of a real one.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
                         "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                         "(GEN_ID(IDPROGMAGCOUNTER, 1), 12, 0, 'Z' || :I, 1); I = I + 1; END END"));
    // A movement list longer than a page, a note with its rows, a price list.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
                         "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, CODICEARTICOLO, QUANTITA, DATA) VALUES "
                         "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'ACQ', 'B' || :I, 1, DATE '2024-06-01'); I = I + 1; END END"));
    const qint64 notaAperta = a.val(QStringLiteral("SELECT GEN_ID(IDDDTCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
    a.sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, SCARICATO, "
                         "FATTURATO) VALUES (%1, 'DDT1', '07/01/2024', '0', 'DDTV', '1000', 0, 0)")
              .arg(notaAperta));
    a.sql(misure_documenti::RigheNumerate(QStringLiteral("RIGHEDDT"), notaAperta, RigheNota));
    const QString listino = a.inst.companyFolder() + QStringLiteral("listino.fdb");
    testing_support::CreaListinoProva(listino);

    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm& ctx = **slot;
    ctx.CartellaProgramma = a.inst.programFolder();
    ctx.IBDatabase2.databaseName = listino;
    ctx.IBDatabase2.params = testing_support::ParametriArchivioProva();
    ctx.IBDatabase2.connect();
    auto* warf = new warf::TDataModuleWarf(slot);
    warf->MagazzinoCorrente = QStringLiteral("12");
    warf::TDataModuleBase* modulo = warf;
    warf::RegistraQueryTool();

    // The notes of one window, made before it opens: their first and last ID.
    auto preparaNote = [&]() -> std::pair<qint64, qint64> {
        const qint64 prima = a.val(QStringLiteral("SELECT GEN_ID(IDDDTCOUNTER, 0) + 1 FROM RDB$DATABASE")).toLongLong();
        a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE R INTEGER; DECLARE ID BIGINT; BEGIN "
                             "WHILE (I <= %1) DO BEGIN ID = GEN_ID(IDDDTCOUNTER, 1); "
                             "INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, SCARICATO, "
                             "FATTURATO) VALUES (:ID, 'DDT1', '07/01/2024', :I, 'DDTV', '1000', 0, 0); R = 1; "
                             "WHILE (R <= %2) DO BEGIN INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, "
                             "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA) VALUES (:ID, :R, 'B' || :R, 'Riga ' || :R, "
                             "2, 10.5, 10, 18.9, 22); R = R + 1; END I = I + 1; END END")
                  .arg(note)
                  .arg(RigheNota));
        const qint64 ultima = a.val(QStringLiteral("SELECT GEN_ID(IDDDTCOUNTER, 0) FROM RDB$DATABASE")).toLongLong();
        return {prima, ultima};
    };
    const auto leggi = [&a](const QString& s) { return a.val(s); };
    const auto progmag = [&] {
        return banco::Cronometra([&] { a.val(QStringLiteral("SELECT SUM(QUANTITAPRESENTE) FROM PROGMAG")); });
    };

    // The writes of the second user, the window open meanwhile: the gap at
    // their end.
    auto scrivi = [&](const char* nome, std::pair<qint64, qint64> ids) -> qint64 {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WARF_GIORNATA_ARCHIVIO"), a.inst.companyArchive());
        env.insert(QStringLiteral("WARF_GIORNATA_PROGRAMMI"), a.inst.programFolder());
        env.insert(QStringLiteral("WARF_GIORNATA_UTENTE"), QString::number(a.utente));
        env.insert(QStringLiteral("WARF_GIORNATA_PRIMA"), QString::number(ids.first));
        env.insert(QStringLiteral("WARF_GIORNATA_ULTIMA"), QString::number(ids.second));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--scarica")});
        if (!p.waitForStarted(30000)) b.Fallito(nome, QStringLiteral("the second process did not start"));
        // The user's window lives meanwhile: its event loop runs.
        while (p.state() != QProcess::NotRunning) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            p.waitForFinished(20);
        }
        const int fatte = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
        if (p.exitCode() != 0 || fatte != int(ids.second - ids.first + 1))
            b.Fallito(nome, QStringLiteral("%1 notes of %2 unloaded (exit %3)").arg(fatte).arg(ids.second - ids.first + 1).arg(p.exitCode()));
        Eventi(300);
        banco::Banco::Dettaglio("%s: %d notes unloaded by the second process in %.1f s", nome, fatte, double(t.elapsed()) / 1000.0);
        return leggi(QStringLiteral("SELECT MON$NEXT_TRANSACTION - MON$OLDEST_SNAPSHOT FROM MON$DATABASE")).toLongLong();
    };

    std::unique_ptr<warf::TMagForm> mag;
    std::unique_ptr<warf::TMovMagForm> movimenti;
    std::unique_ptr<warf::TEditorDocumento> editore;
    std::unique_ptr<warf::TListinoForm> listinoForm;
    auto mostra = [](QWidget* w) {
        w->resize(1200, 800);
        w->show();
        Eventi(300);
    };
    auto apriMag = [&] {
        mag.reset(warf::TMagForm::CreateConModulo(&modulo));
        mostra(mag.get());
    };
    auto chiudiMag = [&] {
        mag->close();
        mag.reset();
    };
    auto editoreSu = [&](std::function<warf::TEditorDocumento*()> crea) {
        return [&, crea] {
            editore.reset(crea());
            mostra(editore.get());
        };
    };
    auto chiudiEditore = [&] {
        editore->close();
        editore.reset();
    };

    const std::vector<Finestra> finestre{
        {"anagrafica_articoli", apriMag, chiudiMag, {}},
        {"movimenti",
         [&] {
             movimenti = std::make_unique<warf::TMovMagForm>(&modulo);
             mostra(movimenti.get());
         },
         [&] {
             movimenti->close();
             movimenti.reset();
         },
         {}},
        {"righe_nota",
         [&] {
             editore.reset(new warf::TDDTForm(nullptr, false, slot));
             mostra(editore.get());
             editore->AggiornaLista(QString::number(notaAperta));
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
        {"query_f8", apriMag, chiudiMag,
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
        {"ddt", editoreSu([&] { return new warf::TDDTForm(nullptr, false, slot); }), chiudiEditore, {}},
        {"ordini_clienti", editoreSu([&] { return new warf::TOrdCForm(nullptr, slot); }), chiudiEditore, {}},
        {"fatture", editoreSu([&] { return new warf::TFattureForm(nullptr, slot, false); }), chiudiEditore, {}},
        {"listino",
         [&] {
             listinoForm = std::make_unique<warf::TListinoForm>(&modulo, nullptr);
             mostra(listinoForm.get());
         },
         [&] {
             listinoForm->close();
             listinoForm.reset();
         },
         {}},
    };

    // The control: the same writes with no window open, before and after
    // the windows; the lesser read is the floor.
    auto controlla = [&] {
        banco::Banco::Raccogli(leggi, {"PROGMAG", "MOVMAG", "DDT", "RIGHEDDT"});
        const qint64 gap = scrivi("bench_giornata_controllo", preparaNote());
        Eventi(300);
        const double ms = progmag();
        std::printf("GAP bench_giornata_controllo %lld\n", gap);
        banco::Banco::Dettaglio("control: first read of PROGMAG %.2f ms", ms);
        return ms;
    };
    b.Pavimento("bench_giornata", "the first read of PROGMAG after the same writes with no window open");
    const double primoControllo = controlla();
    struct Misura {
        QByteArray Nome;
        double Lettura;
    };
    std::vector<Misura> misure;

    for (const Finestra& f : finestre) {
        if (!scelte.isEmpty() && !scelte.contains(QString::fromLatin1(f.Nome))) continue;
        const QByteArray nome = QByteArrayLiteral("bench_giornata_") + f.Nome;
        banco::Banco::Raccogli(leggi, {"PROGMAG", "MOVMAG", "DDT", "RIGHEDDT"});
        const auto ids = preparaNote();
        const size_t primo = b.Messaggi().shown().size();
        f.Apri();
        qint64 gap = -1;
        if (f.Dentro) f.Dentro([&] { gap = scrivi(nome.constData(), ids); });
        else gap = scrivi(nome.constData(), ids);
        if (gap < 0) b.Fallito(nome.constData(), QStringLiteral("the writes did not run"));
        f.Chiudi();
        Eventi(300);
        const double lettura = progmag();
        b.Controlla(nome.constData(), primo);
        std::printf("GAP %s %lld\n", nome.constData(), gap);
        std::fflush(stdout);
        misure.push_back({nome, lettura});
    }
    const double controllo = std::min(primoControllo, controlla());
    for (const Misura& m : misure) b.Rapporto(m.Nome.constData(), m.Lettura, controllo, 2);
    delete warf;
    a.TearDown();
    return 0;
}
