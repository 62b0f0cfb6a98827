#pragma once
// What the barcode picking check of the demo works on: three outgoing
// notes of line DDT1, their rows located by the proposal, one checked by
// article with a situation saved halfway, one by class with a pick taken
// (the check runs by class once the company setting
// AbilitaNonUbicatoVirtuale is "1"), and one of
// serial rows with their register entries, a carton with its content and a
// carton type (the serial check runs under the model "KELV2012" with
// AbilitaPackingList "1").
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails); once: a demo that has the notes is left as it is.
void CaricaVerificaBarcodeDemo(plat::Database& ditta);

} // namespace warfdemo
