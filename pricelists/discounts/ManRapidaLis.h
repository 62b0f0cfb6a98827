#pragma once
// The discount lists of the company archive handled in bulk: the deletion
// of a set of lists with everything that hangs on them, and their grouping
// into one new discount list that takes over their price bands. Both are
// all or nothing: every statement runs in one write scope on the caller's
// transaction, and a failure leaves the four tables as they were.
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class Schema;

// The columns of LISTSC, LISTSCDTSCO and FASCESCDT that the quick
// maintenance reads and writes, beside those declared by the warehouse.
void DichiaraSchemaListiniSconto(Schema& schema);

// The list statement of the window: every column of LISTSC, the lists
// without a name for an empty filter, else those whose upper-cased name
// contains the upper-cased filter (a quote read as "´"); the filter is
// bound as :NOME.
QString TestoListaListini(const QString& filtro, ParametriSql& parametri);

// The summary shown before deleting: the names of the bands that use any of
// the lists, one a line, or the sentence that none does.
QString RiepilogoFasce(plat::Database& db, plat::Transaction& tr, const std::vector<int>& ids);

// Removes the band rows, conditions, net prices and the lists themselves,
// then commits (retaining). A failure rolls back every step and raises
// ErroreScrittura (the statement is in "Errore.sql").
void EliminaListini(plat::Database& db, plat::Transaction& tr, const std::vector<int>& ids);

// The warning of the grouping checks (empty when the lists can be grouped
// as they are): the lists differ in kind, validity or selection; one is not
// a discount list; their conditions differ.
QString VerificaRaggruppamento(plat::Database& db, plat::Transaction& tr, const std::vector<int>& ids);

// A failed step of the grouping: the step's message and the engine's text.
class ErroreRaggruppamento : public std::runtime_error {
public:
    ErroreRaggruppamento(const QString& messaggio, const QString& testo)
        : std::runtime_error(messaggio.toStdString()), Messaggio(messaggio), Testo(testo) {}
    QString Messaggio, Testo;
};

// Groups the lists (in the order given: the first lends its validity,
// selection and condition) into a new discount list of id highest + 1 with
// the name and one condition of the description (quotes as "´"); each band
// that used any of them keeps the rows of the lowest-numbered one, now on
// the new list; the old lists and their conditions go, their net prices
// stay. Commits (retaining) at the end; answers the new id. A failure rolls
// every step back and raises ErroreRaggruppamento.
int RaggruppaListini(plat::Database& db, plat::Transaction& tr, const std::vector<int>& ids, const QString& nome,
                     const QString& descrizione);

} // namespace warf
