#pragma once
// The instalments of a saved query header: one SELECT that every use of a
// header starts from. The reminder preview runs it as it is; the session,
// the history, the print, the export and the counts wrap it whole, as a
// derived table or as the source of an INSERT, and carry its parameters
// with it (every date and code of the header is a bound value).
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
class Dataset;
class Transaction;
} // namespace plat

namespace warf {

// The criteria of one header (INTSCAC, INTSCAF, STOSCACLIT, STOSCAFORT).
// A null date, an empty code or an empty optional is a criterion not set.
struct TFiltriInterrogazione {
    qint32 ID = 0;
    QDate DataScadenzaIniziale, DataScadenzaFinale;
    QDate DataDocumentoIniziale, DataDocumentoFinale;
    QString CodiceCliFor;
    std::optional<qint32> CodiceBanca, CodicePagamento, CodiceTipoPagamento, CodiceNsBanca;
    int Selezione = 4;    // 1 not requested, 2 not paid, 3 not posted, other: all
    int Selezione1 = 2;   // 0 invoices, 1 credit notes, other: both
    int Ordinamento = 0;  // 0 due date, 2 company name, 3 document number (other: due date)

    // The current row of a header list; a column missing or NULL reads as
    // not set (SELEZIONE and SELEZIONE1 as "all").
    static TFiltriInterrogazione DaRiga(plat::Dataset& testata);
    // The header with that ID of `tabella`, read in a short transaction of
    // its own; false when there is no such row.
    static bool Leggi(plat::Database& db, const QString& tabella, qint32 id, TFiltriInterrogazione& filtri);
};

// A composed SELECT and the values its parameters take. The parameter
// names all begin "CSI_", so that a statement wrapping the composition can
// add its own without a clash.
struct TComposizione {
    QStringList Righe;
    ParametriSql Parametri;

    QString Sql() const { return Righe.join(QLatin1Char('\n')); }
    // SELECT <colonne> FROM (<composition>) <alias> [<resto>]; the same parameters.
    TComposizione ComeTabellaDerivata(const QString& colonne, const QString& alias = QStringLiteral("X"),
                                      const QString& resto = QString()) const;
    // INSERT INTO <tabella> (<colonne>) SELECT <espressioni> FROM (<composition>) X.
    TComposizione ComeOrigineInserimento(const QString& tabella, const QString& colonne,
                                         const QString& espressioni) const;
};

// The composition of a header: tipo 0 customers (SCADCLI, CLIENTI), 1
// suppliers (SCADFOR, FORNITO). Historicised, the frozen rows of the
// history header (STOSCACLIR / STOSCAFORR by CODICETESTATA) in NRIGA order;
// live, every column of the instalments (alias AA) left-joined with their
// party (alias BB), one condition per criterion set, in the header's order.
TComposizione ComponiSQLInterrogazione(int tipo, bool storico, const TFiltriInterrogazione& filtri);

// The number of rows of the composition; with `esclusione` the instalments
// absorbed into a group (CODICEINTRAGGRUPP above 0) are left out. Runs on
// the transaction given (started when needed). Raises plat::DbError.
qint64 EditaSca_ConteggioInterrogazione(plat::Database& db, plat::Transaction& tr, const TComposizione& composizione,
                                        bool esclusione);

} // namespace warf
