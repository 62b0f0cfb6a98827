#pragma once
// The vehicle work items of the document rows, shared by the order and
// the transport note: the vehicles' search request, the description and
// the price of a work row, and the reading of the chosen items. No widget.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

// Runs a select on its own statement, row by row; the statement and its
// values are written to "Errore.sql" when it fails.
template <typename Riga>
void LeggiRigheLavorazioni(plat::Database& db, plat::Transaction& tr, const QString& sql, const ParametriSql& p, Riga riga)
{
    if (!tr.inTransaction()) tr.start();
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, p);
    try {
        s.execQuery();
        for (; !s.eof(); s.next()) riga(s);
        s.close();
    } catch (...) {
        SalvaErroreSql(sql, p);
        throw;
    }
}

// The search of the vehicles register positioned on the current vehicle:
// code and description searched and returned (the answer "code;description").
class TZynRicerca;
void PreparaRicercaVeicoli(TZynRicerca& r, const QString& veicolo);
// The search of the customer orders whose rows a vehicle's note takes: ID,
// line, date and number searched, the ID returned.
void PreparaRicercaOrdiniVeicoli(TZynRicerca& r);

// The description of a work row: with a grouping, the description padded
// or cut to 50 characters ends with a blank and the grouping's
// description, so that the grouping stands at the right of the 50
// characters (never longer than 50); without one, as it is.
QString DescrizioneLavorazione(const QString& descrizione, const QString& raggruppamento);
inline constexpr int LarghezzaDescrizioneLavorazione = 50;

// The price of a work row from the list price, discount and discounted
// price of the item: none when neither price is above 0; with a discount,
// the list price discounted to the discounted price; else the discounted
// price, else the list price, as price and amount. Quantity 1.
struct TPrezzoLavorazione {
    bool ConPrezzo = false;
    double Prezzo = 0, Sconto = 0, Importo = 0;
    bool ConSconto = false;
};
TPrezzoLavorazione PrezzoLavorazione(double listino, double percSconto, double scontato);

// One work item read for the rows.
struct TLavorazione {
    QString Codice, Descrizione, Raggruppamento;   // grouping's description, empty when none
    double Listino = 0, PercSconto = 0, Scontato = 0;
    QVariant Macchina, Macchina2, MacchinaAlt;
};

// The work items of the vehicle with those codes, ordered by code; every
// value bound. Raises plat::DbError.
std::vector<TLavorazione> LeggiLavorazioni(plat::Database& db, plat::Transaction& tr, int veicolo,
                                           const QStringList& codici);

} // namespace warf
