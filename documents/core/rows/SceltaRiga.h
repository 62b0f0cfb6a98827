#pragma once
// The row commands of the document editors that open a window to choose
// what goes into the current row: a phrase, the row's storage location and
// the row's photo. Each works on the editor's grid table (plat::MemTable)
// and leaves the read-only checks to the editor. Messages go through
// plat::messageDlg.
#include <QString>

class QWidget;

namespace plat {
class MemTable;
}

namespace warf {

class TDataModuleLert;
class TTabXForm;

// A field of the current row as text: empty for a null field, a missing
// column, or an empty table not being edited.
QString CampoRigaCorrente(plat::MemTable& righe, const char* colonna);

// True, after the warning `messaggio`, when the table has no rows and none
// is being inserted.
bool SenzaRighe(plat::MemTable& righe, QWidget* genitore,
                const QString& messaggio = QStringLiteral("Inserire prima una riga"));

// True when a phrase goes at the end of the rows: no rows, or the last one
// current.
bool InCodaAlleRighe(plat::MemTable& righe);

// The code of the phrase picked in the phrase register; empty when the
// register is closed without a choice.
QString ScegliFrase(QWidget* genitore, TDataModuleLert** slotModulo);

// The storage location of the current row: the stocks of the row's article
// by location in the warehouse of the document's line (the document is
// `id` of header table `tabella`); the location picked is written into
// UBICAZIONE and the row posted. Nothing on an empty table (after its
// warning).
void ScegliUbicazioneRiga(plat::MemTable& righe, TDataModuleLert& modulo, const QString& tabella, const QString& id,
                          QWidget* genitore);

// The photo of the current row's article, chosen through the photo
// selection of `contesto`, written as the photo tag of the row's notes and
// the row posted. Nothing on an empty table or a row without an article
// (after their warnings); a failing selection is shown as an error.
void ScegliFotoRiga(plat::MemTable& righe, TTabXForm* contesto, QWidget* genitore);

} // namespace warf
