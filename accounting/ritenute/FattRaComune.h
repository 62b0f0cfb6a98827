#pragma once
// What the withholding register's window, frames and dialog share: the
// columns with their captions, the supplier's name, the parsing of typed
// amounts and dates.
#include <QDate>
#include <QString>
#include <vector>

namespace plat {
class Database;
}

namespace warf {

struct TColonnaFattRa {
    const char* Nome;
    const char* Etichetta;
    enum Tipo { Testo, Intero, Importo, Data } Genere;
};

// The columns of FATTRA in the order of the detail pages.
const std::vector<TColonnaFattRa>& ColonneFattRa();

// FORNITO.RAGSOC of the code (a quote matched as stored), empty when none or
// when it cannot be read.
QString RagSocFornitore(plat::Database& db, const QString& codice);

// A typed date: null for an empty text or one that is no date.
QDate DataDaTesto(const QString& testo);
QString TestoDaData(const QDate& d);

// The text as stored: "'" becomes "´".
QString ComeMemorizzato(const QString& testo);

inline const QString kTestoInUsoFattRa = QStringLiteral(
    "Attenzione: il record selezionato è in uso da parte di un altro utente o è già stato eliminato");

} // namespace warf
