#pragma once
// Copy and paste of a record through the clipboard, for every editor: the
// copy request and the paste requests the editors send to the search
// library ("Azinel.dll"), which reads and writes the rows, and the calls of
// its functions CopiaE, IncollaE and IncollaFtE with their messages.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

#include "framework/copypaste/IncollaXML.h"

namespace warf {

class TTabXForm;

// The records an editor copies and pastes.
enum class TRecordCopia { Articolo, DDT, DDTCar, Fattura, FatturaCar, OrdF, OrdC };

// The copy request of the record whose ID is `id` (empty without a current
// row); `pagina2`: the article's second record goes along ("AbilitaPag2AnaMag"
// is "1"). `adesso` gives the request's date and time.
TXMLCopiaType RichiestaCopia(TRecordCopia record, const QString& id, bool pagina2 = false,
                             const QDateTime& adesso = QDateTime::currentDateTime());

// The text a request travels as: the document element alone, no
// declaration, no line break.
QString TestoRichiesta(const TXMLNode& richiesta);

// The article paste request: code and extension asked again, the pair unique.
TXMLIncollaType RichiestaIncollaArticolo();

// "TipoDuplicazioneDoc" as a number: a missing setting or a text that is
// not a whole number counts as 0.
int TipoDuplicazioneDoc(const QString& impostazione);

// The paste request of a document. With `tipoDuplicazione` 1 the pasted
// document takes today's date, the number `numero` gives for the chosen
// line, and the chosen line and type; then a missing line or type sets
// `avviso` to the warning to show and gives a null request (nothing is
// sent). Otherwise number, date (and the line and type of orders) are asked
// again proposing the copied ones.
TXMLIncollaType RichiestaIncollaDocumento(TRecordCopia record, int tipoDuplicazione, const QString& linea,
                                          const QString& tipoDocumento, const std::function<QString()>& numero,
                                          QString& avviso, const QDate& oggi = QDate::currentDate());

// The request of a customer order made from a copied invoice. The type is
// the chosen one, else the type of the order row the editor stands on
// (empty on an empty list).
TXMLIncollaType RichiestaOrdineDaFattura(const QString& numero, const QString& linea, const QString& tipoScelto,
                                         const QString& tipoRigaCorrente);

// How a call of the library went.
enum class TEsitoAzinel {
    Saltato,   // the library or the function is missing: nothing done, nothing said
    Eseguito,  // called
    Errore,    // the call failed: "Errore nell'accesso alla DLL Azinel" was shown
};

// The copy command of an editor: the request sent to CopiaE; the article's
// copy then dates the clipboard's copy today (creation and last change).
TEsitoAzinel EseguiCopia(int utente, TRecordCopia record, const QString& id, bool pagina2 = false);

// Sends a paste request to IncollaE.
TEsitoAzinel EseguiIncolla(int utente, const TXMLIncollaType& richiesta);

// The document paste of an editor, whole: the setting read, the request
// built (`numero` is asked only with setting 1), the warnings of a missing
// line or type (then nothing else happens), the call, and `ricarica`, the
// editor's list reload, run whatever the call did.
void IncollaDocumento(TTabXForm* ctx, TRecordCopia record, const QString& linea, const QString& tipoDocumento,
                      const std::function<QString()>& numero, const std::function<void()>& ricarica);

// "Incolla ordine cliente da fattura in ritaglio": the library and
// IncollaFtE must be there (else a warning), the request sent, the list
// reloaded after a successful call; each failure has its own message.
void IncollaOrdineDaFattura(int utente, const QString& numero, const QString& linea, const QString& tipoScelto,
                            const QString& tipoRigaCorrente, const std::function<void()>& ricarica);

// Sets both dates of the article copy on the clipboard to `oggi`
// ("dd/MM/yyyy"); false, and the clipboard unchanged, when it holds no copy
// document. A date column missing from the copy is left alone.
bool DataCopiaArticoloOggi(const QDate& oggi = QDate::currentDate());

} // namespace warf
