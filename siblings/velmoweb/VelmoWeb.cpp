// VelmoWeb.so: stand-in for the suite's web library ("VelmoWeb.dll" to its
// callers). AcquisisciOrderE(user, line) and RiacquisisciOrderE(user,
// acquisition, line) record the call, show it, and answer the order ID
// written in "VelmoWeb.risposta" beside the library: its first line read as
// a whole number, 0 when the file is missing or holds no number. A first
// line "errore" makes the call raise, as a failing acquisition would.
#include <dlfcn.h>

#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <stdexcept>

#include "siblings/standin/ChiamataSimulata.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace {

QString testo(const char* s) { return QString::fromUtf8(s ? s : ""); }

// The scripted answer beside the library of `indirizzo`.
int32_t risposta(const void* indirizzo)
{
    Dl_info info{};
    if (!dladdr(indirizzo, &info) || !info.dli_fname) return 0;
    QFile f(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/VelmoWeb.risposta"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
    const QString riga = QString::fromUtf8(f.readLine()).trimmed();
    if (riga.compare(QStringLiteral("errore"), Qt::CaseInsensitive) == 0)
        throw std::runtime_error("acquisizione non riuscita");
    bool ok = false;
    const int32_t n = riga.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The exception of a failing acquisition reaches the caller, as the real
// library's does; nothing else leaves it.
ESPORTA int32_t AcquisisciOrderE(int32_t utente, const char* linea)
{
    try {
        siblings::ChiamataSimulata(reinterpret_cast<const void*>(&AcquisisciOrderE), QStringLiteral("VelmoWeb"),
                                   QStringLiteral("AcquisisciOrderE"), {QString::number(utente), testo(linea)});
    } catch (...) {
        return 0;
    }
    return risposta(reinterpret_cast<const void*>(&AcquisisciOrderE));
}

ESPORTA int32_t RiacquisisciOrderE(int32_t utente, int32_t acquisizione, const char* linea)
{
    try {
        siblings::ChiamataSimulata(reinterpret_cast<const void*>(&RiacquisisciOrderE), QStringLiteral("VelmoWeb"),
                                   QStringLiteral("RiacquisisciOrderE"),
                                   {QString::number(utente), QString::number(acquisizione), testo(linea)});
    } catch (...) {
        return 0;
    }
    return risposta(reinterpret_cast<const void*>(&RiacquisisciOrderE));
}
