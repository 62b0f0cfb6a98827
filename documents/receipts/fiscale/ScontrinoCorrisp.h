#pragma once
// Issuing the receipt under the list's cursor: the confirmation with the
// payment choice, then, by the company's receipt channel, the fiscal
// printer's command file or the electronic-receipt service.
//
// The command file is written whole in the temporary folder, copied into
// the receipts folder under a temporary name and renamed there to its own,
// so that the printer's side never finds half a file; only then is the
// print recorded on the receipt.
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "documents/receipts/fiscale/FileScontrino.h"

namespace plat {
class Database;
}

namespace warf {

class TCorrispForm;

// The clock that names the command file (the current time unless a test
// sets another).
std::function<QDateTime()>& OrologioScontrino();

// The rows of the receipt in NRIGA order with their VAT codes' rate and
// printer department, in one statement. Raises plat::DbError.
std::vector<TRigaScontrino> LeggiRigheScontrino(plat::Database& db, qint64 idCorrisp);

// The confirmation dialog for the receipt IDCorrisp; a payment chosen in it
// is stored on the receipt (committed) and the list reopened on it. False
// on cancel or when the payment cannot be stored (after the error, whose
// text is `testoErrore` followed by the engine's).
bool ConfermaScontrino(TCorrispForm& f,
                       const QString& testoErrore = QStringLiteral("Errore interno durante il salvataggio delle modifiche:\r\n"));

// The command file of the list's receipt after its checks and the second
// confirmation, handed to the receipts folder and recorded on the receipt.
// True when the file was handed over.
bool ScontrinoRCH(TCorrispForm& f);

// "Scontrino": the confirmation, then the channel's dispatch.
void FrameCorrispEdit1_1ButtonScontrinoClick(TCorrispForm& f);

} // namespace warf
