#pragma once
// The demo's material for the article register regularisation: pictures of
// some articles in the image folder (one with the upper-case ".JPG" the
// conversion renames, one ".JPEG" it reports), a band whose list holds the
// base sales discounts of two sweaters with the settings that enable them,
// and a net list with three open rows of one belt.
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails). An archive that already holds the band is left as it
// is; pictures already in the folder are kept.
void CaricaRegolarizzazioneDemo(plat::Database& ditta, const QString& cartellaImmagini);

} // namespace warfdemo
