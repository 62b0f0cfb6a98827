#pragma once
// The query history on the working archive: saved definition rows (STOINT)
// and saved answer layouts (STOASP), each under a pair of codes (an integer
// and a floating-point number) that identify the query. Every save replaces
// the rows of its codes as a whole or leaves them as they were; the codes
// and the values are statement parameters.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/data/Dataset.h"
#include "query/IBFQuer.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class Schema;

extern const char* const kTabStoInt;   // "STOINT"
extern const char* const kTabStoAsp;   // "STOASP"

// STOINT and STOASP with their keys, for the schema applier.
void DichiaraSchemaQuery(Schema& schema);

// One saved layout row of an answer column.
struct TRigaAspetto {
    int NCampo = 0;
    QString NomeCampo;
    int Dim = 0, Vis = 1, Pos = 0, Raggruppa = 0;
};

// The statement texts' WHERE lines of a pair of codes (parameters C1, C2).
QString WhereCodiciStorico();

// A chain number or second code as plain decimal text that reads back.
QString TestoNumeroCatena(double numero);
double LeggiNumeroCatena(const QString& testo);

// The saved rows of the codes, by Numero.
std::vector<TRigaQuery> LeggiRigheStorico(plat::Database& db, plat::Transaction& tr, int c1, double c2);
std::vector<TRigaAspetto> LeggiAspettoStorico(plat::Database& db, plat::Transaction& tr, int c1, double c2);

// Replace the saved rows of the codes in one unit of work, committed
// keeping the transaction open; on failure everything is rolled back, the
// saved rows stay as they were and `errore` holds what went wrong (a name
// or condition longer than the column is refused before any statement).
bool SalvaRigheStorico(plat::Database& db, plat::Transaction& tr, const std::vector<TRigaQuery>& righe, int c1,
                       double c2, QString& errore);
bool SalvaAspettoStorico(plat::Database& db, plat::Transaction& tr, const std::vector<TRigaAspetto>& righe, int c1,
                         double c2, QString& errore);
// Deletes the saved rows of the codes from one of the two tables.
bool EliminaStorico(plat::Database& db, plat::Transaction& tr, const QString& tabella, int c1, double c2,
                    QString& errore);

// Stores an answer in a table of the archive: drops a table of that name
// (an error there is ignored), creates it with the answer's columns (names
// as delimited identifiers, types and sizes kept) and fills it with
// "INSERT INTO" + the answer's statement lines, committing (retaining) each
// step. A failure to create or fill rolls back and raises plat::DbError.
void CopiaRispostaInTabella(plat::Database& db, plat::Transaction& tr, const QString& tabella,
                            const std::vector<plat::FieldDef>& colonne, const QStringList& righeSql);

// Whether the definition differs from the saved rows: no saved rows, a
// different count, or any of the four columns different in the same place.
bool RigheStoricoDiverse(const std::vector<TRigaQuery>& definizione, const std::vector<TRigaQuery>& salvate);

} // namespace warf
