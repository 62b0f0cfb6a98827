#pragma once
// What the matching reads of the archive: the invoice, its rows, the
// lines of a match profile, the rows already matched with the invoice and
// the candidate rows of the profile's lines; and one refresh of both grids'
// rows, which writes nothing.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "einvoicing/match/AbbinamentoMatch.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// The header of the invoice being matched.
struct TDatiFatturaMatch {
    qint64 ID = 0;
    QString Linea, CodiceFornitore;
    QDate DataDocumento;
    double TotaleImponibile = 0;
};

// The state of the window's session that the candidate queries read.
struct TSessioneLetta {
    QDateTime Sessione;
    bool EsclusiPresenti = false;
    bool InclusiPresenti = false;
};

// What a refresh gives besides the invoice rows.
struct TRisultatoMatch {
    int StatusFattura = 0;
    std::vector<TRigaColl> Coll;    // in insertion order
    qint64 Totale = 0;              // thousandths: the rows matched with the invoice
};

// The row table of a document kind (FCAR, DDT, DCAR, ORDF), the column
// that links a row to its document and the row's quantity column; false
// for another kind.
bool TabellaRigheMatch(const QString& tipo, QString& tabella, QString& chiave, QString& quantita);

// False when the invoice does not exist.
bool LeggiTestataFattura(plat::Database& db, plat::Transaction& tr, qint64 id, TDatiFatturaMatch& dati);
// The rows of the invoice with an amount, by row number.
std::vector<TRigaCorr> LeggiRigheFattura(plat::Database& db, plat::Transaction& tr, qint64 id);
// The document lines of the profile for an invoice line, by line name. A
// line that LINEE lacks or whose kind cannot be searched is left out and
// its name added to `scartate`.
std::vector<TLineeMatch> LeggiLineeProfilo(plat::Database& db, plat::Transaction& tr, qint32 profilo,
                                           const QString& lineaFattura, QStringList* scartate);

// The candidate statement of a profile line's kind with these filters
// (values bound: LINEA, DATAINIZIALE, DATAFINALE, FORNITORE, SESSIONE,
// IDFATTURA); empty for a kind that cannot be searched.
QString TestoCandidati(const QString& tipo, const TFiltriMatch& filtri, const TSessioneLetta& sessione);

// One refresh of the rows: the invoice's status, the settled marks of its
// rows (pairs cleared), the rows already matched with it, and, once a
// profile is elaborated, its lines' candidates and the pairing passes.
// Database failures reach the caller.
void AggiornaDatiMatch(plat::Database& db, plat::Transaction& tr, const TDatiFatturaMatch& fattura,
                       const TFiltriMatch& filtri, const TSessioneLetta& sessione, int decimali,
                       std::vector<TRigaCorr>& corr, TRisultatoMatch& risultato);

} // namespace warf
