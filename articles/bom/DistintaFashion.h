#pragma once
// The rules of the clothing bill of materials: the rows of one article by
// macro-family, stored one at a time by a single update-or-insert, deleted
// with the rows after them moved down so that the numbers keep no gap, and
// the checks of a component against the chosen macro-family. Each write
// runs in the transaction it is given, started here and committed or rolled
// back before returning.
#include <QString>
#include <QVariant>

namespace plat {
class Database;
class Transaction;
}

namespace warf::fashion {

// One bill row as the edit buffer holds it.
struct TRigaFashion {
    QString Macrofamiglia;
    int NRiga = 0;
    QString Componente, EstensioneComponente;
    double Quantita = 0;
    QString Descrizione, Composizione, Posizione;
    double Prezzo = 0;
    QString Udm;
    int NoStampaFT = 0;
};

// A macro-family item of the page: the code filled with blanks to 10,
// " - ", the description; and the code back from an item.
QString VoceMacrofamiglia(const QString& codice, const QString& descrizione);
QString CodiceMacrofamiglia(const QString& voce);

// The extension a bill is stored under: "0" for an article without one.
QString EstensioneBill(const QString& estensione);
// The value stored for a quantity (NULL below 0.00001) and for a price
// (NULL below 0.01, negatives included).
QVariant QuantitaMemorizzata(double q);
QVariant PrezzoMemorizzato(double p);

// The number of a new row: the highest of the article's bill plus 1, 1 on
// an empty bill; read in `lettura` (started when needed).
int ProssimaRiga(plat::Database& db, plat::Transaction& lettura, const QString& articolo, const QString& estensione);

// Stores the row (matched on article, extension and number) under
// `macrofamiglia`. False with "Errore durante il salvataggio della riga",
// a line break and the engine's text in `errore`.
bool MemorizzaRiga(plat::Database& db, plat::Transaction& scrittura, const QString& articolo, const QString& estensione,
                   const TRigaFashion& riga, const QString& macrofamiglia, QString& errore);

// Deletes row `nriga` and moves every later row down by one, in ascending
// order; all undone on failure, with "Fallita eliminazione riga" or
// "Fallita riassegnazione numerazione", a line break and the engine's text.
bool EliminaRiga(plat::Database& db, plat::Transaction& scrittura, const QString& articolo, const QString& estensione,
                 int nriga, QString& errore);

// Deletes every row of the article's bill; "Fallito azzeramento righe" on
// failure.
bool AzzeraRighe(plat::Database& db, plat::Transaction& scrittura, const QString& articolo, const QString& estensione,
                 QString& errore);

// The value of the bill: the sum of price times quantity, 0 without rows.
double ValoreDistinta(plat::Database& db, plat::Transaction& lettura, const QString& articolo, const QString& estensione);

// The check of a component before a save: empty when it may be stored,
// otherwise the warning ("Componente non trovato in Ana.Mag." when it was
// not found, the macro-family message when it belongs to another one).
// `selezionata` empty: "È obbligatorio indicare la macrofamiglia".
QString ControlloComponente(const QString& selezionata, bool conComponente, bool trovato,
                            const QString& macrofamigliaComponente);

} // namespace warf::fashion
