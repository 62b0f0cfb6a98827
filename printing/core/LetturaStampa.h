#pragma once
// Reads of the print fillers, on the context's main transaction unless the
// caller names another (`tr`, e.g. the print session's own): one row as a
// map of its columns by name (empty when there is none), every value bound
// by name.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <map>
#include <utility>
#include <vector>

#include "framework/db/IstruzioneAlPrimoUso.h"

namespace plat {
class Statement;
class Transaction;
}

namespace warf {

class TDataModuleLert;
class TTabXForm;

using TParametriLettura = std::vector<std::pair<QString, QVariant>>;

// The first row of the statement; raises the engine's error. With
// `preparate` the statement is kept there, prepared once for every later
// read of the same text.
QVariantMap LeggiRiga(TTabXForm* ctx, const QString& sql, const TParametriLettura& parametri,
                      TIstruzioniPerTesto* preparate = nullptr, plat::Transaction* tr = nullptr);

// A document's rows counted in its rows table `tabellaRighe` (the caller's
// own name, never outside input), the pages they fill at `perPagina` a page
// and the blank rows that fill the last one. With `preparate` (as the
// reads below) the statement is kept there for the caller's later prints.
struct TPagineDocumento {
    int righe = 0;
    int pagine = 0;
    int riempimento = 0;
};
TPagineDocumento PagineDocumento(TTabXForm* ctx, const QString& tabellaRighe, qint64 id, int perPagina,
                                 TIstruzioniPerTesto* preparate = nullptr, plat::Transaction* tr = nullptr);

// The header `A` of a document with the descriptions of its codes, each a
// left join: D_PORTO, D_CAUSALE, D_VETTORE, D_PARTENZA, D_AGENTE, D_DIVISA,
// D_OPERATORE, D_PAGAMENTO; `altre` adds columns (", X AS Y ..."),
// `join` tables. The table name is the caller's own, never outside input.
QVariantMap LeggiTestataStampa(TTabXForm* ctx, const QString& tabella, qint64 id, const QString& altre = QString(),
                               const QString& join = QString(), TIstruzioniPerTesto* preparate = nullptr,
                               plat::Transaction* tr = nullptr);
// The header's code descriptions as a print's header table stores them:
// each pair its own column and the D_ column of LeggiTestataStampa it
// takes. The carrier's column is the print's own (`colonnaVettore`).
using TDescrizioneTestata = std::pair<const char*, const char*>;
std::vector<TDescrizioneTestata> DescrizioniTestataStampa(const char* colonnaVettore = "VETTORE");
// The customer's row, empty without a code or a row.
QVariantMap LeggiClienteStampa(TTabXForm* ctx, const QString& codice, TIstruzioniPerTesto* preparate = nullptr,
                               plat::Transaction* tr = nullptr);
// The payment as the header prints it: the external hook's description
// when the hook is on and the instalments are not the accounts' (NULL
// without a payment code), else the register's (D_PAGAMENTO).
QVariant DescrizionePagamentoStampa(TDataModuleLert* dm, const QVariantMap& testata);

// The columns of a statement's current row by name, each index looked up
// once; a column the statement lacks reads NULL. The names are the
// caller's literals, told apart by their address: a row that asks for its
// columns in the order of the row before finds each by one comparison.
class TCampiRiga {
public:
    explicit TCampiRiga(const plat::Statement& st) : st_(st) {}
    QVariant operator()(const char* nome);

private:
    const plat::Statement& st_;
    // Each name asked, in the order first asked, with its index.
    std::vector<std::pair<const char*, int>> nomi_;
    // Where each name stands in nomi_.
    std::map<const char*, size_t> posti_;
    size_t prossimo_ = 0;   // the name expected next
};

// The customer's description of a row's article, as a subquery of a rows'
// statement: DESCRIZIONE1 (as '' when NULL) of the first ANAMAGCLIENTI row
// whose code, extension and customer equal `codice` and `estensione` (the
// row's columns, e.g. "A.CODICEARTICOLO") and `cliente` (a parameter's
// mark or a column), a NULL counting as the empty text on either side;
// NULL without such a row. The index on the code serves it. The three are
// the caller's own texts, never outside input.
QString SottoqueryDescrizioneCliente(const QString& codice, const QString& estensione, const QString& cliente);

// The condition `COALESCE(chiave, '') = valore` (a key column of a joined or
// read table against an expression or a parameter's mark), preceded by the
// one it implies on the key itself, `chiave = valore OR chiave IS NULL`,
// which the key's index serves: the rows found are the same. Both are the
// caller's own texts, never outside input.
QString ChiaveComeCoalesce(const QString& chiave, const QString& valore);

// The description a row prints: the customer's for the article when there
// is one (even empty), else the row's own when not empty, else one blank.
QVariant DescrizioneRigaStampa(const QVariant& delCliente, const QVariant& propria);

} // namespace warf
