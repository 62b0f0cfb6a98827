#pragma once
// A company QR code scanned into the partner code of a transport note: the
// company is looked for among the partners of the note's kind, a blocked or
// ambiguous one is refused, otherwise the registration dialog registers it
// (or reports how a registered one differs from the code).
#include <QString>

class QWidget;

namespace warf {

class TDataModuleLert;

// The code of the partner the registration inserted, or empty (after the
// function's own messages) when the text is no QR code, carries neither a
// VAT number nor a tax code, matches several free or only blocked partners,
// or the registration did not insert one. `fornitore` chooses FORNITO over
// CLIENTI.
QString AcquisisciQRCode(QWidget* owner, TDataModuleLert& dm, bool fornitore, const QString& testo);

} // namespace warf
