#pragma once
// How the article record is written and compared everywhere in the
// articles: a user's text keeps the system's quote rule ("'" stored as
// "´") and is NULL when empty; a decimal is typed with a comma and is NULL
// when empty; the extension of an article without one is NULL in ANAMAG,
// ANAMAG2, DISTLAV (and the component extensions), "0" in DISTINT and
// LISTSCDTNET, the empty text in UBICAZIONIGIACENZE; joins between tables
// compare COALESCE(extension,'') on both sides.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "warehouse/data/SupportoQuantita.h"

namespace warf::articolo {

using quantita::ModoEstensione;
using quantita::Parametri;

// The tables whose extension columns follow different rules.
enum class TabellaEstensione {
    Anamag,               // ANAMAG, ANAMAG2, DISTLAV, component extensions: NULL
    Distint,              // DISTINT.ESTENSIONECODICE: "0"
    ListScdtNet,          // LISTSCDTNET: "0"
    UbicazioniGiacenze,   // UBICAZIONIGIACENZE: ''
};
ModoEstensione ModoDi(TabellaEstensione tabella);

// The value to write into the extension column of the table.
QVariant Estensione(TabellaEstensione tabella, const QString& estensione);
// The condition of a look-up by extension in that table; the value, when
// given, is bound as `param`.
QString CondizioneEstensione(TabellaEstensione tabella, const QString& colonna, const QString& estensione,
                             Parametri& parametri, const QString& param = QStringLiteral("EST"));
// "COALESCE(a,'')=COALESCE(b,'')": the extensions of two tables matched
// with no extension equal to no extension.
QString UguaglianzaEstensioni(const QString& colonnaA, const QString& colonnaB);

// A user's text as stored: "'" becomes "´", empty is NULL.
QVariant Testo(const QString& testo);
// A typed decimal ("1.234,5" or "1234.5"): NULL when empty; `valido`
// false when it is not a number.
QVariant Decimale(const QString& testo, bool& valido);

// The items of an article's status, for the values 0 to 3 of STATUS: every
// page that shows the status shows these.
QStringList VociStatus();

// The explanation of the blocked status ("?" of the article pages).
QString TestoArticoloBloccato();

} // namespace warf::articolo
