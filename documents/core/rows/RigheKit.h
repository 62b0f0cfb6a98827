#pragma once
// Writes the rows of a kit explosion (articles/bom/EsplosioneRigheKit.h)
// into an editor's in-memory rows through the editor's own row steps
// (TScritturaRighe): the typed row rewritten or deleted, the rows appended,
// each linked to its article as the explosion asks, its amount recomputed
// and posted. The code field's change handler stays detached while rows are
// written, so that no deferred decoding of a typed code fires. A failing
// link shows the editor's own message and the row is completed and posted
// all the same; the explosion goes on with the next row.
#include <QString>
#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

#include "articles/bom/EsplosioneRigheKit.h"
#include "documents/core/rows/StrumentiRiga.h"

namespace warf {

class TArticoloRiga;
class TDataModuleLert;
class TRipDistForm;

// The editor's link of an article by code and extension to the current row
// (false: not found or blocked).
using TAgganciaPerCodice = std::function<bool(const QString& codice, const QString& estensione)>;

// Writes the rows in order; the rows are left on the last one written (the
// empty row for the next entry when the explosion appends one). Raises
// plat::DatasetError or plat::DbError from the editor's steps.
void ScriviRigheKit(const TScritturaRighe& s, const std::vector<distinta::TRigaEsplosa>& righe,
                    const TAgganciaPerCodice& agganciaPerCodice);

// The band price of an article for a band (0 or -1: none).
using TPrezzoFasciaKit = std::function<long double(const QString& fascia, const QString& codice,
                                                   const QString& estensione, const QString& quantita,
                                                   const QString& agente)>;

// What a row editor gives the explosion of the kit typed on its current row.
struct TKitDaEditore {
    TDataModuleLert* Modulo = nullptr;
    QWidget* Genitore = nullptr;
    // The company setting that keeps kits off for this kind of document.
    QString ImpostazioneDisabilita;
    // The texts of the code, extension and quantity fields.
    QString Codice, Estensione, Quantita;
    // The document's customer, its date as shown, the header agent and the
    // VAT code proposed for rows (empty: none).
    QString Cliente, DataDocumento, Agente, CodIvaDocumento;
    // Called on the dialog before it is shown, once its code, extension and
    // quantity are preset and its discounts emptied (`estensione` is the
    // kit's, "0" for none); may be empty.
    std::function<void(TRipDistForm&, const QString& estensione, double quantita)> PreparaDialogo;
    TPrezzoFasciaKit PrezzoFascia;
    // How the components of modes 7 and 8 share the kit price.
    distinta::TRipartizioneKit Ripartizione = distinta::TRipartizioneKit::Proporzionale;
    // The heads of modes 7 and 8 write "0" for a kit without extension.
    bool EstensioneZeroNoScarico = false;
    // Mode 4 writes the whole bill, priced as modes 7 and 8 (see
    // distinta::TKitInRiga::SoloDistintaRipartita).
    bool SoloDistintaRipartita = false;
    TAgganciaPerCodice AgganciaPerCodice;
    TScritturaRighe Scrittura;
    // The editor's article fill, when the component rows' links go through
    // it: while the rows are written it takes the components' articles,
    // decoded ahead by one statement, instead of decoding each again.
    TArticoloRiga* Articolo = nullptr;
};

// The request of the rows frame `genitore`, on the module, kept off by the
// company setting `impostazione`: the texts of its code, extension and
// quantity fields and of its document date, and the document's customer,
// header agent and row VAT code. The kind sets the rest.
TKitDaEditore KitDaCampi(TDataModuleLert* modulo, QWidget& genitore, const QString& impostazione,
                         const QLineEdit& codice, const QLineEdit& estensione, const QLineEdit& quantita,
                         const QLineEdit& dataDocumento, const QString& cliente, const QString& agente,
                         const QString& codIva);

// The kit typed on the editor's current row: when it is one, the explosion
// dialog asks how it stands on the document and its rows are written in
// the editor's rows. False, nothing changed and nothing shown, when kits
// are off for the document (the company switch or the editor's own
// setting), only type "K" articles count and this is another, the article
// has no bill, or the dialog is closed without a mode. Reads only; raises
// plat::DbError, plat::DatasetError (the caller's handler keeps them from Qt).
bool EsplodiKitRigaCorrente(const TKitDaEditore& e);

} // namespace warf
