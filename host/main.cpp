// warfhost: the stand-in for the suite's host program. It keeps the users
// and the window registry in user/user.fdb beside itself, loads libWarf.so
// from its own folder at run time and opens the module's windows through
// the library's exported functions.
//
//   warfhost                         login, then the launcher
//   warfhost --user N                the launcher for user N, no login
//   warfhost --open ShowXxxFormX [--user N]
//                                    opens that window (login first when no
//                                    user is given); quits when the last
//                                    window closes
//   warfhost --list                  prints the module's windows and exits
#include <locale.h>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <ibase.h>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "host/CartellaLock.h"
#include "host/DatabaseUtenti.h"
#include "host/Finestre.h"
#include "host/ModuloWarf.h"
#include "host/SegnaliArresto.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtTranslations.h"

namespace {

struct Opzioni {
    bool elenco = false;
    QString apri;
    bool conUtente = false;
    int utente = 0;
};

void stampaErrore(const QString& testo) { std::fprintf(stderr, "%s\n", testo.toLocal8Bit().constData()); }

const char* const kUso =
    "Uso: warfhost [--user N] [--open FUNZIONE] | --list\n"
    "  --user N          utente N senza richiesta di accesso\n"
    "  --open FUNZIONE   apre la finestra della funzione esportata (es. ShowMagazziniFormX)\n"
    "  --list            elenca le finestre del modulo ed esce\n";

// Answers -1 to go on, otherwise the exit code.
int leggiOpzioni(int argc, char** argv, Opzioni& o)
{
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        auto valore = [&](QString& out) {
            if (i + 1 >= argc) return false;
            out = QString::fromLocal8Bit(argv[++i]);
            return true;
        };
        if (a == QLatin1String("--list")) {
            o.elenco = true;
        } else if (a == QLatin1String("--open")) {
            if (!valore(o.apri) || o.apri.isEmpty()) {
                stampaErrore(QStringLiteral("Manca il nome della funzione dopo --open"));
                return 2;
            }
        } else if (a == QLatin1String("--user")) {
            QString testo;
            bool ok = false;
            if (valore(testo)) o.utente = testo.toInt(&ok);
            if (!ok) {
                stampaErrore(QStringLiteral("Codice utente non valido: %1").arg(testo));
                return 2;
            }
            o.conUtente = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(kUso, stdout);
            return 0;
        } else if (a.startsWith(QLatin1Char('-')) && !a.startsWith(QLatin1String("--"))) {
            // Qt's own options (-platform, -style, ...) and their values are
            // left to the application object.
            if (i + 1 < argc && argv[i + 1][0] != '-') ++i;
        } else {
            stampaErrore(QStringLiteral("Opzione sconosciuta: %1").arg(a));
            std::fputs(kUso, stderr);
            return 2;
        }
    }
    return -1;
}

void errore(const QString& testo)
{
    stampaErrore(testo);
    if (warfhost::ConUtenteDavanti()) plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK);
}

// The embedded engine holds the archives of an installation for one
// process: another program that has them open makes the attachment fail
// with the engine's lock text.
bool archivioInUso(const plat::DbError& e)
{
    return e.gdsCode() == isc_io_error && e.text().contains(QLatin1String("\"lock\""));
}

bool finestreAperte()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    Opzioni opz;
    if (const int esito = leggiOpzioni(argc, argv, opz); esito >= 0) return esito;

    const QString cartella = plat::programFolder();
    warfhost::ModuloWarf modulo(cartella);

    if (opz.elenco) {
        QStringList nomi;
        QString testo;
        if (!modulo.finestre(nomi, testo)) {
            stampaErrore(testo);
            return 1;
        }
        for (const QString& n : nomi) std::printf("%s\n", n.toLocal8Bit().constData());
        return 0;
    }

    // Before the first attachment: the module's connections in this process
    // use the same lock folder.
    warfhost::ImpostaCartellaLock(cartella + QStringLiteral("lock"));

    // The host stands for the suite's program on an Italian installation:
    // Qt's file dialog writes its dates in the system's time format, Italian
    // unless the environment chose one. Only the time category: numbers and
    // everything else keep the environment's own.
    // A locale the system lacks is not asked for (it would void the
    // environment's whole choice).
    if (qEnvironmentVariableIsEmpty("LC_ALL") &&
        !qEnvironmentVariable("LC_TIME", qEnvironmentVariable("LANG")).startsWith(QLatin1String("it")))
        if (locale_t italiano = newlocale(LC_TIME_MASK, "it_IT.UTF-8", locale_t(nullptr))) {
            freelocale(italiano);
            qputenv("LC_TIME", "it_IT.UTF-8");
        }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Warf"));
    // The host's own choice of language for Qt's dialogs: Italian.
    plat::loadItalianQtTranslations();
    // And Italian names of months and days in Qt's own dialogs (the file
    // dialog's dates, the calendars).
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));

    warfhost::DatabaseUtenti utenti;
    try {
        utenti.apri(cartella + QStringLiteral("user/user.fdb"));
    } catch (const plat::DbError& e) {
        if (archivioInUso(e))
            errore(QStringLiteral("L'installazione %1 è già aperta da un altro programma (un'altra finestra di Warf o un "
                                  "altro processo sugli stessi archivi): chiudere l'altro programma e riprovare.")
                       .arg(QDir::toNativeSeparators(cartella)));
        else
            errore(QStringLiteral("Errore apertura database utenti %1user/user.fdb: %2").arg(cartella, e.text()));
        return 1;
    }
    // After the first attachment, when the client library has put its own
    // handlers in place: SIGTERM and SIGINT stop the host through its loop.
    warfhost::InstallaArrestoSuSegnale();

    warfhost::UtenteHost utente;
    try {
        if (opz.conUtente) {
            if (!utenti.utente(opz.utente, utente)) {
                errore(QStringLiteral("Utente %1 inesistente").arg(opz.utente));
                return 1;
            }
        } else {
            warfhost::TAccessoForm accesso(utenti);
            if (!accesso.exec()) return 0;
            utente = accesso.Utente;
        }
    } catch (const plat::DbError& e) {
        errore(QStringLiteral("Errore di lettura degli utenti: %1").arg(e.text()));
        return 1;
    }

    if (!opz.apri.isEmpty()) {
        if (!warfhost::ApriFinestraModulo(utenti, modulo, opz.apri, utente.codice)) return 1;
        // A modal window has already closed, and a window that could not
        // open leaves nothing to wait for.
        if (!finestreAperte()) return 0;
        return app.exec();
    }

    warfhost::TLanciaForm lancia(utenti, modulo, utente);
    lancia.show();
    return app.exec();
}
