#pragma once
// The price panel of the article's detail page: the sale price of the
// article for one customer (its price band, the price list that gave the
// price, the discount and the price), or, without a customer, the price in
// each evidence band of the company (TABX "FasciaEvidenza1".."5") with the
// discount against the supplier's list price. Prices come from the archive's
// TROVAPREZZICONSCONTI for quantity 1 today.
#include <QString>
#include <QStringList>

namespace warf {

class TDataModuleWarf;

// The lines for the customer `cliente`; none when no price applies.
QStringList RighePrezziCliente(TDataModuleWarf* dm, const QString& cliente, const QString& codice, const QString& estensione);
// The lines of the evidence bands; `prezzoListino` is the article's
// PREZZOLISTINOFORNITORE.
QStringList RighePrezziFasce(TDataModuleWarf* dm, const QString& codice, const QString& estensione, double prezzoListino);

} // namespace warf
