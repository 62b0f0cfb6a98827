#pragma once
// The look-ups of the row editors that write one field of the current row:
// the VAT code, the discount from a typed amount, the lock of a stored
// row's article and the presence of an article in the register. Each
// works on the editor's grid table (plat::MemTable); the read-only checks
// stay with the editor. Messages go through plat::messageDlg.
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace plat {
class MemTable;
}

namespace warf {

class TDataModuleLert;
class TRigheDocumento;
class TTabXForm;

// True, after its warning, when the article of the current row may not
// change (`bloccato`: the code field is locked on a stored row).
bool ArticoloBloccato(bool bloccato, QWidget* genitore);

// The VAT code of the current row: the company's own search when its hook
// is on (and the accounts do not keep the due dates), else the VAT-code
// list positioned on the code `campoIva` shows, searched for the user of
// `contesto`. The code chosen (null when empty) goes into CODIVA; the
// focus goes to `campoIva` after the list, and after the company's search
// too when `fuocoDopoEsterna`. Nothing when the list is closed.
void ScegliCodIvaRiga(plat::MemTable& righe, TDataModuleLert& modulo, QLineEdit* campoIva, TTabXForm* contesto,
                      bool fuocoDopoEsterna);

// "Importo con calcolo sconto": the discount that turns the row's price
// times quantity into the amount typed, written into SCONTO and the row
// amount recomputed; a wrong amount is warned about. Asked only when price
// and quantity are at least 0,000001 (`conSegno`: in absolute value). The
// row is posted afterwards when `registra`. `colonnaQuantita`: the kind's
// quantity column.
void ScontoDaImportoRiga(plat::MemTable& righe, QWidget* genitore, const std::function<void()>& calcolaImporto,
                         bool conSegno, bool registra, const QString& colonnaQuantita = QStringLiteral("QUANTITAINCIFRE"));

// True when the register holds the article (code, extension). Raises
// plat::DbError.
bool ArticoloInAnagrafica(TRigheDocumento& righe, const QString& codice, const QString& estensione);

} // namespace warf
