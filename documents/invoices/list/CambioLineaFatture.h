#pragma once
// The list page's "Cambio linea fattura": the current invoice moved to
// another line of its kind with a new type, date and number chosen in the
// line change dialog. Header, cartons (their line only) and stock
// movements are written in one transaction, under a hold of the
// movements' warehouses: a failure on any of them, or a closing under way,
// leaves all three as they were.
//
// Refused before the dialog: an invoice moved to stock ("SCARICATO" not 0;
// NULL counts as 0), a posted one, one in use by another user, and, with
// locations managed, a sales invoice whose article rows were not split by
// their picked locations.
#include <QObject>

#include "documents/core/editor/Aiutante.h"

namespace warf {

class TDataModuleLert;
class TFattureForm;

class TCambioLineaFatture : public TAiutante {
    Q_OBJECT
public:
    // Takes over the list pop-up's item.
    explicit TCambioLineaFatture(TFattureForm& finestra);
    void FrameFattureEdit1_1Cambiolineafattura1Click();

private:
    TFattureForm& f_;
    TDataModuleLert* cella_ = nullptr;
};

} // namespace warf
