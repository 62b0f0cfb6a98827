/*
 * Checks that the library file exports a function, loads the library when needed and calls the
 * function through a pointer of the matching type. Each call passes through haFunzione or
 * haChiamataArticolo, then trovaEsportata, which loads through carica before dlsym is used. The
 * state shared by these steps is the path and the handle, which is set by the first successful
 * load and never cleared. Failures along the way return false with an Italian message, and the
 * exported function is then not called.
 */
#include "host/ModuloWarf.h"

#include <cstring>

#include "framework/util/TestoFTE.h"

#include <QFileInfo>
#include <dlfcn.h>

#include "host/EsportazioniElf.h"

namespace warfhost {

namespace {
// The one opener whose second argument is a text, not a registry id.
const QString kSelezioneMagazzino = QStringLiteral("ShowSelMagFormD");
using AperturaFinestra = int (*)(int, int);
using AperturaConTesto = int (*)(int, const char*);
using RicercaArticolo = const char* (*)(int, const char*, const char*);
using EditArticolo = int (*)(int, char*, char*);
} // namespace

// The folder and the file name are simply joined, and nothing is checked yet: a wrong folder shows
// up only when a later method calls esiste().
ModuloWarf::ModuloWarf(const QString& cartella) : file_(cartella + QStringLiteral("libWarf.so")) {}

ModuloWarf::~ModuloWarf() = default;

// Looks at the disk on every call; a directory of that name doesn't count.
bool ModuloWarf::esiste() const { return QFileInfo(file_).isFile(); }

bool ModuloWarf::finestre(QStringList& nomi, QString& errore) const
{
    if (!esiste()) {
        errore = QStringLiteral("Libreria del modulo non trovata: %1").arg(file_);
        return false;
    }
    QString dettaglio;
    // Listing the openers doesn't go through carica, so a launcher can show them before the
    // library is loaded.
    if (!LeggiEsportazioniElf(file_, QStringLiteral("Show"), nomi, dettaglio)) {
        errore = QStringLiteral("Impossibile leggere le funzioni esportate: %1").arg(dettaglio);
        return false;
    }
    return true;
}

bool ModuloWarf::carica(QString& errore)
{
    // A failed load leaves the handle null, so the next call tries again.
    if (handle_) return true;
    if (!esiste()) {
        errore = QStringLiteral("Libreria del modulo non trovata: %1").arg(file_);
        return false;
    }
    // The absolute path matters: given a bare file name, dlopen would search the system's library
    // directories instead. RTLD_NOW makes unresolved functions fail here, with a message, rather
    // than at their first use; RTLD_LOCAL keeps the module's symbols from resolving those of
    // libraries loaded later.
    handle_ = dlopen(QFileInfo(file_).absoluteFilePath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        errore = QStringLiteral("Impossibile caricare la libreria %1: %2").arg(file_, QString::fromLocal8Bit(dlerror()));
        return false;
    }
    return true;
}

bool ModuloWarf::haFunzione(const QString& funzione, QString& errore)
{
    // Only the window openers the library itself defines are ever opened as
    // windows: dlsym would also find any function of the libraries it
    // depends on.
    QStringList nomi;
    if (!finestre(nomi, errore)) return false;
    return trovaEsportata(funzione, nomi, errore);
}

bool ModuloWarf::haChiamataArticolo(const QString& funzione, QString& errore)
{
    if (!esiste()) {
        errore = QStringLiteral("Libreria del modulo non trovata: %1").arg(file_);
        return false;
    }
    QStringList nomi;
    QString dettaglio;
    // The full name is passed where finestre passes the prefix "Show", so longer names may be
    // listed too; the exact match in trovaEsportata settles it.
    if (!LeggiEsportazioniElf(file_, funzione, nomi, dettaglio)) {
        errore = QStringLiteral("Impossibile leggere le funzioni esportate: %1").arg(dettaglio);
        return false;
    }
    return trovaEsportata(funzione, nomi, errore);
}

bool ModuloWarf::trovaEsportata(const QString& funzione, const QStringList& nomi, QString& errore)
{
    // Checked before loading, so an unknown name never causes the library to be loaded.
    if (!nomi.contains(funzione)) {
        errore = QStringLiteral("Funzione %1 non trovata nella libreria %2").arg(funzione, file_);
        return false;
    }
    if (!carica(errore)) return false;
    dlerror();
    if (!dlsym(handle_, funzione.toLatin1().constData())) {
        errore = QStringLiteral("Funzione %1 non trovata nella libreria %2").arg(funzione, file_);
        return false;
    }
    return true;
}

bool ModuloWarf::chiama(const QString& funzione, int utente, int idFinestra, QString& errore, int* risultato)
{
    // After this succeeds the handle is set and the same dlsym lookup has just found the function,
    // so the address below isn't tested again.
    if (!haFunzione(funzione, errore)) return false;
    void* indirizzo = dlsym(handle_, funzione.toLatin1().constData());
    int r = 0;
    // The cast must match the export's real signature, since the compiler can't check it. For
    // ShowSelMagFormD idFinestra goes unused.
    if (funzione == kSelezioneMagazzino)
        r = reinterpret_cast<AperturaConTesto>(indirizzo)(utente, "");
    else
        r = reinterpret_cast<AperturaFinestra>(indirizzo)(utente, idFinestra);
    // The opener's own answer is only passed on; true means that the call was made, whatever it
    // returned.
    if (risultato) *risultato = r;
    return true;
}

bool ModuloWarf::ricercaArticolo(int utente, const QString& codice, const QString& estensione, QString& risposta,
                                 QString& errore)
{
    const QString f = QStringLiteral("RicercaArticoloE");
    if (!haChiamataArticolo(f, errore)) return false;
    auto chiamata = reinterpret_cast<RicercaArticolo>(dlsym(handle_, f.toLatin1().constData()));
    // Cutting to 30 and 3 characters keeps the texts within the module's limits, as Windows-1252
    // takes one byte per character. The arrays are named so that their pointers stay valid during
    // the call.
    const QByteArray c = CodificaWindows1252(codice.left(30)), e = CodificaWindows1252(estensione.left(3));
    // A null answer is turned into an empty text below and still counts as success.
    const char* r = chiamata(utente, c.constData(), e.constData());
    // The answer stays valid only until the next call: copied at once.
    risposta = TestoDaWindows1252(QByteArray(r ? r : ""));
    return true;
}

bool ModuloWarf::editArticolo(int utente, QString& codice, QString& estensione, int& id, QString& errore)
{
    const QString f = QStringLiteral("EditArticoloE");
    if (!haChiamataArticolo(f, errore)) return false;
    auto chiamata = reinterpret_cast<EditArticolo>(dlsym(handle_, f.toLatin1().constData()));
    // Zero filling supplies the terminator, since the copies below bring only the text: at most 30
    // of 31 bytes and 3 of 4.
    char bufCodice[31] = {};
    char bufEstensione[4] = {};
    const QByteArray c = CodificaWindows1252(codice.left(30)), e = CodificaWindows1252(estensione.left(3));
    std::memcpy(bufCodice, c.constData(), size_t(c.size()));
    std::memcpy(bufEstensione, e.constData(), size_t(e.size()));
    id = chiamata(utente, bufCodice, bufEstensione);
    // The length is capped, so reading back stays inside the buffer even if the module filled its
    // last byte. Both texts are rewritten from the buffers even when id is 0.
    codice = TestoDaWindows1252(QByteArray(bufCodice, int(qstrnlen(bufCodice, 30))));
    estensione = TestoDaWindows1252(QByteArray(bufEstensione, int(qstrnlen(bufEstensione, 3))));
    return true;
}

} // namespace warfhost
