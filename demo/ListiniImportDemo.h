#pragma once
// The demo's material for the supplier price-list tools: a supplier file
// to import into the price list ("ListinoFornitoreF0001.csv" beside the
// price-list archive, in the Windows code page), and doubled open rows of
// one article and supplier for the regularisation. The articles of the
// demo carry the suppliers of their price-list rows, so that the article
// prices can be brought in line with the list.
#include <QDate>
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// The name of the supplier file, in the price-list archive's folder.
QString FileListinoFornitoreDemo(const plat::Database& listino);

// Adds the doubled rows once (ID from CONTATOREIDLISTINO) and writes the
// supplier file when it is missing. One transaction, committed; a failing
// statement raises plat::DbError and keeps nothing.
void CaricaListiniImportDemo(plat::Database& listino, const QDate& data);

} // namespace warfdemo
