#pragma once
// Wording the customer reads, written into a transport note's rows: the
// alternative names of the components of exploded kits (from the
// "<DescAltComp>" blocks of the kits' notes), and the gift phrase after
// every gift row. Both ask before they write and say what they did.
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
class TFrameDDTTestoEdit;

// One row description to replace: the row number and the wording.
struct TDicituraComponente {
    int NRiga = 0;
    QString Descrizione;
    bool operator==(const TDicituraComponente&) const = default;
};

// The replacements the note's stored rows call for: for every row whose
// description holds "<**", the blocks of its kit's notes naming a component
// of the kit's bill (with `distintaMultipla`, the bill of a single component
// that has one), aimed at the head's row number plus the component's; those
// the rows already show are left out. Raises plat::DbError.
std::vector<TDicituraComponente> DicitureDaSostituire(plat::Database& db, plat::Transaction& tr,
                                                     const QString& tabellaRighe, const QString& idNota,
                                                     bool distintaMultipla);

// What the renaming command needs of the editor.
struct TNotaDiciture {
    QWidget* Genitore = nullptr;
    TDataModuleLert* Modulo = nullptr;
    bool Carico = false;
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

// The gift phrases of the note's rows (`cliente` chooses the English ones),
// asked once and put in before the row that follows each gift row lacking
// them. Nothing unless the gift phrases are on. Raises plat::DbError.
void RiportaFrasiOmaggi(TFrameDDTTestoEdit& frame, const QString& cliente);

} // namespace warf
