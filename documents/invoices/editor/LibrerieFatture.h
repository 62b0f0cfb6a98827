#pragma once
// The calls of the invoice editor into the suite's outside libraries (the
// legacy accounting, its journal, the configured external call): the
// library loaded by name for the call and freed after it, each failure
// told in the caller's own words.
#include <QString>
#include <exception>
#include <functional>

#include "framework/util/Avviso.h"
#include "platform/db/Database.h"

namespace warf {

struct TTestiLibreria {
    QString FileMancante;      // the library is not there
    QString FunzioneMancante;  // the function is not in it
    QString Accesso;           // the call raised: followed by the error's text
    QString Rilascio;          // freeing failed: followed by the system's text; empty: nothing said
};

// Loads `libreria`, looks up `funzione` and runs `chiamata` with its
// address; true when the call returned. Every failure is an error box.
bool ChiamaLibreriaFattura(const QString& libreria, const char* funzione, const TTestiLibreria& testi,
                           const std::function<void(void*)>& chiamata);

// The text an error of the commands shows: the engine's own for a
// database error, a warning's, else the exception's message.
inline QString TestoEccezioneFattura(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (const auto* a = dynamic_cast<const EAvviso*>(&e)) return a->text();
    return QString::fromUtf8(e.what());
}

// A switch of the settings is on.
inline bool AccesoFattura(const QString& valore) { return valore.trimmed() == QLatin1String("1"); }

} // namespace warf
