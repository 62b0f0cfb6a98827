#pragma once
// The packing list of a document: which pieces of each article went into
// which of its cartons, with the carton's dimensions and weight.
//
// An article's assignment travels as a text of ";"-closed items
// (InfoPackingList): "<carton progressive>=<pieces>;" opens a carton entry,
// "D=<dimensions>;" and "P=<weight>;" (decimal comma) complete the latest
// entry; a "D" or "P" item before any entry is ignored. The text is at most
// 64 characters when typed: a longer one is refused, never cut inside an
// item; a stored assignment read back longer is kept whole.
//
// Saving writes the contents (PKLISTARTICOLI) of the document's live
// cartons again from the articles' texts, all in one transaction: the old
// contents go and the new rows come in together, or nothing changes.
#include <QString>
#include <QStringList>
#include <vector>

#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TTabXForm;

inline constexpr int kLunghezzaInfoPackingList = 64;
inline constexpr int kLunghezzaDimensioniPkList = 25;

// One carton entry of an article.
struct TVocePkList {
    QString Progressivo;   // as typed, trimmed
    double Quantita = 0;
    QString Dimensioni;    // empty: none
    bool ConPeso = false;
    double Peso = 0;
};

// The entries of the text; false at the first item that cannot be read (a
// carton item without "=", a progressive or pieces that are not a whole
// number, a weight that is not a number), whose text goes to `errata`.
bool LeggiInfoPackingList(const QString& testo, std::vector<TVocePkList>& voci, QString* errata = nullptr);
// "<progressivo>=<quantita>;" then "D=<dimensioni>;" and "P=<peso>;" when
// not empty.
QString ComponiInfoPackingList(const QString& progressivo, const QString& quantita, const QString& dimensioni,
                               const QString& peso);
// One more piece of the article into the carton `progressivo` (automatic
// association): false, the text unchanged, when its carton items already
// hold `richiesti` pieces or more (a quantity that is not a whole number
// counts 0). The carton's item grows by one (left as it is when its
// quantity is not a whole number), or "<progressivo>=1;" is appended.
// Items are read up to the first empty one; the others keep their text.
bool AggiungiPezzoInfoPackingList(QString& testo, const QString& progressivo, qint64 richiesti);
// The carton `progressivo`'s "D" or "P" item (`chiave`) set to `valore`:
// replaced within the carton's group (its item and the "D"/"P" items after
// it) or inserted right after the carton's item. A text without the carton
// is returned unchanged.
QString ImpostaArgomentoInfoPackingList(const QString& testo, const QString& progressivo, QChar chiave,
                                        const QString& valore);
// The text fits the check table's 64 characters.
inline bool InfoPackingListAmmessa(const QString& testo) { return testo.size() <= kLunghezzaInfoPackingList; }
// "Attenzione: informazioni packing list oltre 64 caratteri"
QString TestoInfoPackingListTroppoLunga();

// Deletes in `tr` the contents (PKLISTARTICOLI) of document `idDoc`'s
// cartons of line `lineaDoc`: every carton, or with `soloVivi` the live
// ones (ANNULLATO null or 0). The cartons are read by their document, then
// each one's contents deleted by its carton, both through their indexes: the
// cost follows the document's contents, not the table's (the engine runs a
// condition "IDCOLLO IN (SELECT ...)" as a reading of the whole table).
// `sql` and `par` take each statement's text and values before it runs, for
// the record of a failure; an engine error is raised as it comes, and the
// caller's rollback undoes what was deleted. Answers the rows deleted.
qint64 CancellaContenutiCartoni(plat::Database& db, plat::Transaction& tr, qint64 idDoc, const QString& lineaDoc,
                                bool soloVivi, QString& sql, ParametriSql& par);

// An article's assignment to save.
struct TArticoloPkList {
    QString Codice, Estensione, Info;
};

// Saves the contents of the document's live cartons (IDDOC, LINEADOC,
// ANNULLATO null or 0) from `articoli`, in `tr` (restarted first): the old
// contents deleted and every entry inserted, then one commit; any failure
// rolls the whole save back and the former contents stay. An article on
// several entries of `articoli` is stored once, from the first of them
// with a text. An entry whose progressive is no live carton of the
// document is warned about and not stored (without a carton it would
// belong to no document); a text that cannot be read is
// refused before anything is written. `articoliSalvati` counts the
// articles with a text. An empty `articoli` answers false and writes
// nothing. Every value is bound.
bool SalvaContenutoPackingList(TTabXForm* ctx, plat::Transaction& tr, const QString& idDoc, const QString& lineaDoc,
                               const std::vector<TArticoloPkList>& articoli, int& articoliSalvati);

} // namespace warf
