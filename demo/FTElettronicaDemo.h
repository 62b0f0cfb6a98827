#pragma once
// The demo's electronic invoices: the company's folder of the issued files
// ("fte/emesse" of the installation, created), its tax code (its VAT
// number) and tax regime, the articles its expenses go into the file as,
// the payment terms' codes, the address of the customers the demo
// invoices, and the sender program as its channel; admin may generate, send
// and look at them, with the box of the print window ticked, and signs in
// to the channel with a password of this installation drawn at random (the
// local exchange service of testing/ takes any). Each only where missing.
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction, committed; plat::DbError when a statement fails.
void PreparaFTElettronicaDemo(plat::Database& ditta, const QString& cartellaInstallazione);

} // namespace warfdemo
