// The module library. The exported window openers live beside the windows
// they open, in the subsystem libraries linked whole into this one.
#include "accounting/contab/DMContabF.h"
#include "automation/robot/RegistraAzimo.h"
#include "channels/orders/AggregaOrdCli.h"
#include "channels/orders/AnalisiOrdC.h"
#include "channels/orders/EsportaWebLunaro.h"
#include "channels/orders/ExportAtom.h"
#include "channels/orders/ImportOrdCQUDO.h"
#include "channels/orders/TracciaturaOrd.h"
#include "channels/orders/WizardOrdC.h"
#include "channels/web/RicezioneOrdini.h"
#include "channels/web/ordiniweb/RicezioneOrdiniWeb.h"
#include "channels/web/ordiniweb/SimulaOrdineRapido.h"
// The names the openers are registered under are initialized at load like
// the registration below: included here, they come first.
#include "accounting/journal/FinestreStrumenti.h"
#include "documents/core/editor/Robot.h"
#include "documents/transport_notes/editor/StampaDDT.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/FileRigheOrdC.h"
#include "documents/customer_orders/editor/OrdiniWeb.h"
#include "documents/transport_notes/editor/LottiDDT.h"
#include "documents/transport_notes/editor/StrumentiRigheDDT.h"
#include "documents/transport_notes/editor/VerificheDDT.h"
#include "framework/ui/register/ApriFinestre.h"
#include "articles/equivalents/RegistraEquivalenze.h"
#include "articles/register/EsportazioniArticoli.h"
#include "documents/core/RegistraDocumenti.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "einvoicing/genfatt/RegistraGenFatt.h"
#include "einvoicing/match/RegistraMatch.h"
#include "einvoicing/ricevute/ImportFtXMLForm.h"
#include "einvoicing/ricevute/RLogFEFornForm.h"
#include "inventory/windows/ChiusureStoricoForm.h"
#include "parties/register/ClientiForm.h"
#include "parties/register/FornitoForm.h"
#include "parties/veicoli/VeicoliMForm.h"
#include "picking/finestre/Codice3Form.h"
#include "picking/finestre/RimozioneDatiBox.h"
#include "picking/finestre/SegnalazPrebolForm.h"
#include "picking/seriali/CercaSerialiForm.h"
#include "picking/seriali/RegistraSeriali.h"
#include "picking/lavorazioni/WizArtDDTForm.h"
#include "picking/verifiche/FrameDDTBarcodeVer.h"
#include "picking/verifiche/FrameDDTCarBarcodeVer.h"
#include "picking/verifiche/FrameDDTImballoVer.h"
#include "pricelists/window/ListinoForm.h"
#include "production/lancio/ProduzForm.h"
#include "production/lavorazioni/FinestreLavorazioni.h"
#include "printing/labels/StEticArtForm.h"
#include "printing/labels/StEticDocForm.h"
#include "printing/couriers/GlsItaPrint.h"
#include "printing/invoices/StFattureForm.h"
#include "printing/notes/StDDTForm.h"
#include "printing/orders/StOrdCForm.h"
#include "printing/orders/StOrdFForm.h"
#include "printing/receipts/StCorrispForm.h"
#include "query/IBLQuery.h"

namespace warf {

namespace {
// When the library loads, the query tool becomes the grids' F8 opener, the
// accounting data module the document core's accounting opener, the
// article, customer, supplier and vehicle registers and the supplier price list the look-ups of the lower windows, the
// equivalent-article wizard and notice the article register's, the
// transport-note, customer-order, invoice, supplier-order and receipt
// editors the article history's notes, orders, invoices and receipts, the
// document core's photo chooser the photo buttons of the lower windows, and the raw
// label printer the article label dialog, and the production window the
// editors' production commands, and the document robot the editors' robot
// entries.
struct Registrazione {
    Registrazione()
    {
        RegistraQueryTool();
        RegistraModuloContabile();
        RegistraAperturaArticoli();
        RegistraAperturaEquivalenze();
        RegistraAperturaClienti();
        RegistraGlsItaPrint();
        RegistraAperturaFornitori();
        RegistraAperturaVeicoli();
        RegistraAperturaListino();
        RegistraModuloDocumenti();
        RegistraEditorDDT();
        RegistraEditorOrdC();
        // The customer-order window's aggregation and tracing, in place of their stand-ins.
        RegistraAggregaOrdCli();
        RegistraTracciaturaOrd();
        // The order rows' export to the cutting system.
        RegistraExportAtom();
        // The order's copy to a customer's e-commerce database.
        RegistraEsportaWebLunaro();
        // The order's fulfilability and producibility windows and its wizard
        // of the customer's own articles.
        RegistraAnalisiOrdC();
        RegistraWizardOrdC();
        // The timed reception of web-shop orders of every order window.
        RegistraRicezioneOrdiniWeb();
        // The quick simulation of the agents' virtual orders, in place of its stand-in.
        RegistraSimulaOrdineRapido();
        // The preview of a customer's order file for the order rows' import.
        RegistraImportOrdCQUDO();
        RegistraEditorFatture();
        // The purchase-invoice matching of the invoice editor's "Match".
        RegistraMatchFatture();
        // The received-invoice log of the invoice editor's import from the list.
        RegistraLogFEForn();
        RegistraImportFtXML();
        // The deferred invoicing of the invoice editor's "Bolle da Fatt.".
        RegistraGenFatt();
        RegistraEditorOrdF();
        RegistraEditorCorrisp();
        RegistraCercaSeriali();
        RegistraFinestreSeriali();
        RegistraVerificaBarcodeDDT();
        RegistraVerificaBarcodeDDTCar();
        RegistraSegnalazPrebol();
        RegistraRegoCod3ZUR();
        RegistraRimozioneDatiBox();
        RegistraVerificaImballoDDT();
        RegistraAperturaProduzione();
        // The order editor's kit launch and work units.
        RegistraLavorazioniOrdine();
        // The note editor's component wizard.
        RegistraWizArtDDT();
        RegistraStampanteEtichetteArticolo();
        // The transport-note print window of the note editor.
        RegistraStampaDDT();
        // The invoice print window of the invoice editor.
        RegistraStampaFatture();
        // The customer-order print window of the order editor.
        RegistraStampaOrdC();
        // The article labels of a note's or an order's rows.
        RegistraStEticDoc();
        // The retail-receipt print window of the receipt editor.
        RegistraStampaCorrisp();
        // The supplier-order print window of the order editor.
        RegistraStampaOrdF();
        RegistraStoricoAperture();
        // The portal window's FTP and web-service receptions.
        RegistraRicezioniPortale();
        // The document robot behind the note editor's unload and the quick
        // simulation's commit.
        RegistraAzimo();
    }
} registrazione;
} // namespace

}
