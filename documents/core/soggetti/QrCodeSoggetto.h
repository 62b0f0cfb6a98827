#pragma once
// A company QR code scanned into the party code of a document header: the
// company is looked for among the parties of the header's kind by the VAT
// number and tax code the code holds, a blocked or ambiguous one is
// refused, otherwise the registration dialog registers it (or reports how a
// registered one differs from the code).
#include <QString>

class QWidget;

namespace warf {

class TDataModuleLert;

// What a code matching exactly one free party gives: the registration's
// answer (which names no code for a party already registered), or that
// party's own code.
enum class TUnicoSoggettoQr { Registrazione, Codice };

// The party's code, or empty (after the function's own messages) when the
// text is no QR code, carries neither a VAT number nor a tax code, matches
// several free or only blocked parties, or the registration did not insert
// one. `fornitore` chooses FORNITO over CLIENTI.
QString AcquisisciQRCode(QWidget* owner, TDataModuleLert& dm, bool fornitore, const QString& testo,
                         TUnicoSoggettoQr unico = TUnicoSoggettoQr::Registrazione);

} // namespace warf
