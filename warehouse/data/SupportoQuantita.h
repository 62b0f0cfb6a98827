#pragma once
// Helpers shared by the quantity, average-cost and location operations of
// the warehouse data module: how argument texts become bound values (dates,
// warehouse and opening codes, extensions), statement set-up with exactly
// the given parameters, and the reading of a single row.
#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

namespace warf::quantita {

using Parametri = ParametriSql;

// A date text "dd/MM/yyyy" that must be a date; anything else (an empty
// text too) raises plat::DatasetError with the conversion message.
QDate DataObbligatoria(const QString& testo);
// An optional date text: a null value for an empty text, else as above.
QVariant DataFacoltativa(const QString& testo);

// A warehouse or opening code as a bound value: a whole number, or a null
// value (which matches no row) for anything else.
QVariant Codice(const QString& testo);
// "0", an empty text or anything that is not a whole number other than 0:
// no opening.
bool NessunaApertura(const QString& idApertura);

// How an empty extension matches the extension column of a movement.
enum class ModoEstensione {
    SoloNulla,     // only rows without an extension (NULL)
    NullaOVuota,   // rows whose extension is NULL or an empty text
    Zero,          // tables that write "0" for no extension (DISTINT, LISTSCDTNET)
    Vuota,         // tables that write an empty text for it (UBICAZIONIGIACENZE)
};
// The value written into the extension column of a table of that mode:
// the extension when given; for none NULL (SoloNulla, NullaOVuota), "0"
// (Zero) or the empty text (Vuota).
QVariant ValoreEstensione(const QString& estensione, ModoEstensione modo);
// The condition on `colonna` for the extension: with a non-empty extension
// "colonna = :<param>" (the value is added to `parametri`), else the
// condition of the mode.
QString CondizioneEstensione(const QString& colonna, const QString& estensione, ModoEstensione modo,
                             Parametri& parametri, const QString& param = QStringLiteral("EST"));

// Sets the text and exactly these parameters.
inline void Prepara(plat::Query& q, const QString& sql, const Parametri& parametri) { ImpostaIstruzione(q, sql, parametri); }
inline void Prepara(plat::Statement& s, const QString& sql, const Parametri& parametri) { ImpostaIstruzione(s, sql, parametri); }

// Writes the statement and its parameter values (as comments) to
// "Errore.sql" in its folder (CartellaErroreSql).
using warf::SalvaErroreSql;

// The start of a period: the start date when given; when it is empty and
// there is an opening, the opening's DATAAPERTURA (read on `q`); else a
// null value (no lower bound).
QVariant InizioPeriodo(plat::Query& q, const QString& magazzino, const QString& idApertura, const QString& inizio);

// A number column that may be NULL: 0 for NULL.
inline double Numero(const plat::Value& v) { return v.isNull() ? 0.0 : v.asFloat(); }

} // namespace warf::quantita
