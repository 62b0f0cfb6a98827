#pragma once
// The article look-ups that the row editors share: the article register
// opened to pick or consult an article, the supplier price list with the
// article created from it, and the second-unit quantity kept in the row's
// notes. They write into the current row of the editor's in-memory rows;
// the hook-up of the chosen article stays the editor's own step.
#include <QString>
#include <QVariant>
#include <functional>
#include <map>

class QLineEdit;
class QWidget;

namespace plat {
class Database;
class MemTable;
class Transaction;
}

namespace warf {

class TDataModuleLert;
class TRigheDocumento;

// The article register opened in `modo` ("SettaPerRicerca",
// "ConsultazioneConRitorna", ...) on `codice` / `estensione`; with
// `preimpostata` the search runs at once when either is not empty. True
// with the chosen article's columns in `valori` when an article was chosen.
bool ScegliArticoloRegistro(TDataModuleLert& modulo, QWidget* padre, const QString& modo, const QString& codice,
                            const QString& estensione, bool preimpostata, std::map<QString, QVariant>& valori);

// The article chosen in a look-up (CODICE and ESTENSIONE of `scelta`)
// written into the current row, put into edit, with the code field
// `campoCodice` detached and focused meanwhile, and hooked by `aggancia`
// (code, extension); then the kit explosion `cercaDistinta`, when given.
void ArticoloSceltoInRiga(plat::MemTable& righe, QLineEdit* campoCodice, const std::map<QString, QVariant>& scelta,
                          const std::function<bool(const QString&, const QString&)>& aggancia,
                          const std::function<void()>& cercaDistinta);

// What the price-list pick is given by its editor.
struct TListinoRiga {
    TRigheDocumento* Righe = nullptr;
    TDataModuleLert* Modulo = nullptr;
    QWidget* Genitore = nullptr;
    // The code field: its change handler is detached while the row is
    // written, and it takes the focus.
    QLineEdit* Codice = nullptr;
    QString ColonnaQuantita = QStringLiteral("QUANTITAINCIFRE");
    // Purchase rows take the list price and discounts, or the net cost.
    bool Acquisto = false;
    // Searched for when the row has no code.
    QString UltimoCodice;
    // The locked-article guard, asked once a list row was chosen (it warns).
    std::function<bool()> Bloccato;
    // The editor's hook-up of the article (code, extension) on the current row.
    std::function<bool(const QString&, const QString&)> Aggancia;
    std::function<void()> CalcolaImporto;
    // Run once the row was written, with the list row's columns (CODICE,
    // ESTENSIONE, CODICEFORN, PRLISTINO, PRACQNETTO, SCONTO1..3, ...).
    std::function<void(const std::map<QString, QVariant>& riga)> Scelta;
};

// "Listino": a supplier price-list row picked and written into the current
// row. An article the register lacks is created from the list row after
// the user agrees, then hooked; an article present is hooked, or, when the
// list has priority ("PrioritaListino" "1"), takes the list's description,
// unit, VAT code and price without the hook-up. True when the row was
// written. Raises plat::DbError.
bool ArticoloDaListinoRiga(const TListinoRiga& s);

// "Storico art.": the history of the current row's article for the
// counterparty (a supplier's when `fornitore`); the price chosen from it
// replaces the row's, its discounts "0,00", the amount recomputed. A row
// without article: "Nessun articolo agganciato in questa riga". With
// `solaLettura` the history is only shown. True when the row was written.
bool PrezzoStoricoInRiga(plat::MemTable& righe, TDataModuleLert& modulo, QWidget* genitore, const QString& controparte,
                         bool fornitore, bool solaLettura, const std::function<void()>& calcolaImporto);

// The second-unit quantity of the printed document as the notes hold it
// (empty without the tag; a tag left open runs to the last character but
// one of the text).
QString Udm2DaNote(const QString& note);
// A typed second-unit quantity as it is written: its first "." read as ",".
QString Udm2Digitata(const QString& valore);

// "UDM 2": the quantity asked with the current one proposed, its first "."
// read as ",", written into the row's NOTE in place of the old tag or on a
// new line; the row is posted. An empty value or one holding "<" or ">"
// is refused (it would break the tag). True when written.
bool ChiediUdm2Riga(plat::MemTable& righe, QWidget* genitore);

// ---- Production tags and the second unit written into a row's notes.

// The tag appended to the current row's NOTE (the row put into edit), the
// notes field `memo` focused.
void AggiungiTagNoteRiga(plat::MemTable& righe, QWidget* memo, const QString& tag);
// The production tag of an article chosen in the register: "<FIN:" code ">"
// when `finito`, else "<LAV:" for a service article (type "L", read from the
// register when the choice does not carry it) and "<ART:" for any other.
// Raises plat::DbError.
QString TagArticoloScelto(plat::Database& db, plat::Transaction& tr, const std::map<QString, QVariant>& scelta,
                          bool finito);
// "UDM 2" with its mode (TInsQUdm2Form): the user's last unit and mode
// proposed and kept again whether or not confirmed; on OK the quantity tags
// of the mode written into the current row's NOTE (in edit, `memo`
// focused). True when written.
bool ChiediUdm2OperativaRiga(plat::MemTable& righe, TDataModuleLert& modulo, QWidget* genitore, QWidget* memo);

} // namespace warf
