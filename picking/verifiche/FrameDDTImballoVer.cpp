/*
 * Hosts the shared packing check widget inside the note editor's page and passes the editor's
 * calls on to it. Inizializza gives the widget its document module and the callbacks through which
 * it releases and retakes the note's lock, asks leave to write and pairs an unknown EAN, and then
 * starts it. The rows come from the barcode check's frame or are read by the widget itself,
 * depending on which load method the editor calls.
 */
#include "picking/verifiche/FrameDDTImballoVer.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/finestre/Codice3Form.h"
#include "picking/verifiche/FrameDDTBarcodeVer.h"

namespace warf {

namespace {

QString dataNota(const TNotaVerifica& n) { return n.Data.isValid() ? n.Data.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

TFrameDDTImballoVer::TFrameDDTImballoVer(QWidget* parent) : TFrameVerificaDDT(parent)
{
    setObjectName(QStringLiteral("FrameDDTImballoVer1"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Imballo = new TFrameImballoVer(DescrittoreImballoDDT(), this);
    Imballo->setObjectName(QStringLiteral("FrameImballoVer"));
    l->addWidget(Imballo);
    // The inner button is exposed as this page's own, so that code holding the page reaches it
    // without knowing the widget.
    ButtonFine = Imballo->ButtonFine;
}

void TFrameDDTImballoVer::Inizializza()
{
    Imballo->ModuloDocumenti = ModuloDocumenti;
    // RilasciaDDT and LockDDT are looked up when the widget calls, not here. With LockDDT unset
    // the lock counts as retaken.
    Imballo->RilasciaBlocco = [this] {
        if (RilasciaDDT) RilasciaDDT();
    };
    Imballo->RiprendiBlocco = [this] { return !LockDDT || LockDDT(); };
    // A profile above 100 reads only: the page counts but writes nothing.
    Imballo->ScritturaConsentita = [this] {
        if (ModuloDocumenti->Contesto()->ProfiloSicurezzaUtente() <= 100) return true;
        Avviso(QStringLiteral("Testo in sola lettura"));
        return false;
    };
    // An unknown EAN-13 code given to one of the note's articles; a reader
    // stores nothing, so is not asked.
    Imballo->AbbinaEAN = [this](const QString& ean, QString& codice) {
        if (ModuloDocumenti->Contesto()->ProfiloSicurezzaUtente() > 100) return false;
        TAggEANForm f(this, *ModuloDocumenti, Imballo->IDDocumento, ean, QStringLiteral("RIGHEDDT"));
        if (!f.exec()) return false;
        codice = f.CodiceScelto();
        return true;
    };
    Imballo->Inizializza();
}

void TFrameDDTImballoVer::CaricaAnteprimaVerifica(const TNotaVerifica& nota)
{
    std::vector<TRigaPicking> righe;
    bool perClasse = false;
    // The cast gives null when the note carries no such barcode check; the widget then receives an
    // empty row list and perClasse false.
    if (auto* v = dynamic_cast<TFrameDDTBarcodeVer*>(nota.VerificaBarcode)) {
        righe = v->RighePicking();
        perClasse = v->ModoUbicazioni() == TFrameDDTBarcodeVer::ModoClasse;
    }
    Imballo->CaricaAnteprimaVerifica(QString::number(nota.Id), nota.Linea, dataNota(nota), nota.Numero, righe, perClasse);
}

void TFrameDDTImballoVer::CaricaAnteprimaVerificaVorna(const TNotaVerifica& nota)
{
    Imballo->CaricaAnteprimaVerificaRighe(QString::number(nota.Id), nota.Linea, dataNota(nota), nota.Numero);
}

bool TFrameDDTImballoVer::SalvaDatiPackingListColli()
{
    // Having nothing to save counts as success; the article count filled in below is not used
    // here.
    if (!Imballo->PackingList || Imballo->TabImballoVer.empty()) return true;
    int articoli = 0;
    return Imballo->SalvaDatiPackingListColli(articoli);
}

void RegistraVerificaImballoDDT()
{
    RegistraApertura(Finestre::VerificaImballoDDT, [](TRichiestaApertura& r) { r.Finestra = new TFrameDDTImballoVer(r.Padre); });
}

} // namespace warf
