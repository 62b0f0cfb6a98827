#pragma once
// The alternative names of the components of exploded kits (the
// "<DescAltComp>" blocks of the kits' notes) written into a document's
// stored rows: the replacements the rows call for, and the command that
// asks before it writes them and says what it did. One rule for every
// editor's rows, the tables being the kind's.
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TDataModuleLert;

// One row description to replace: the row number and the wording.
struct TDicituraComponente {
    int NRiga = 0;
    QString Descrizione;
    bool operator==(const TDicituraComponente&) const = default;
};

// The replacements the note's stored rows call for: for every row whose
// description holds "<**", the blocks of its kit's notes naming a component
// of the kit's bill (with `distintaMultipla`, the bill of a single component
// that has one), aimed at the head's row number plus the component's when
// that row holds the component itself; those the rows already show are left
// out. The rows table and its document column are the kind's. Raises
// plat::DbError.
std::vector<TDicituraComponente> DicitureDaSostituire(plat::Database& db, plat::Transaction& tr,
                                                     const QString& tabellaRighe, const QString& colonnaDocumento,
                                                     const QString& idNota, bool distintaMultipla);

// What the renaming command needs of the editor.
struct TNotaDiciture {
    QWidget* Genitore = nullptr;
    TDataModuleLert* Modulo = nullptr;
    bool Carico = false;
    // The kind's rows table and its document column (empty: the transport
    // note's of the direction).
    QString TabellaRighe, ColonnaDocumento;
    QString IdNota;              // empty: no note selected
    QString Scaricato;           // the note's SCARICATO
    // The editor's lock on the note (asked only when it is the note open in
    // the editor, `InModifica`).
    bool InModifica = false;
    std::function<bool()> Blocca;
};

// "Assegna nomenclature alternative ai componenti": the refusals, the
// question, the update of every row in one transaction (all or nothing, a
// failed statement in "Errore.sql") and its outcome, each as a message.
void AssegnaNomenclatureAlternative(const TNotaDiciture& nota);

} // namespace warf
