/*
 * Sets up the print dialog of one receipt, chooses its layout file, makes sure the print tables
 * exist and stores the user's choices on closing. The constructor identifies the receipt and then
 * runs Inizializzazione, which fills the controls and the inherited print fields and calls
 * UpdateReport and CreaTabelle on the way. The setting keys read there are the ones FormClose
 * writes back, so the two must stay in step. RegistraStampaCorrisp makes the dialog reachable by
 * its window identifier.
 */
#include "printing/receipts/StCorrispForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "documents/core/lert/DMLert.h"
#include "documents/receipts/editor/FinestreCorrisp.h"
#include "framework/context/TabXForm.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/receipts/TabelleStampaCorr.h"

namespace warf {

namespace {

// Writes the same "1" that Inizializzazione tests for when it ticks the box again.
QString unoZero(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

// Shared by the read at set-up and the write at close, so both use one setting.
const QString kRighePerPagina = QStringLiteral("NumeroRigheCorrPerPagina");

} // namespace

// The receipt's ID must be stored before Inizializzazione runs, because UpdateReport looks up the
// line and the document type by it.
TStCorrispForm::TStCorrispForm(QWidget* owner, const QString& id, TDataModuleLert* dm)
    : TStampaDocumentoForm(owner, DescrittoreStampaCorr(), dm)
{
    IdDocumento = id;
    TabellaDocumento = QStringLiteral("CORRISP");
    TabellaRigheDocumento = QStringLiteral("RCORRISP");
    resize(663, 273);
    // The receipt's options: rows per page, prices, header; no export.
    ButtonExportPDF->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{CheckStampaEtichetta, LabelNumEtichette, EditNumEtichette,
                                                      LabelCopieEticPerCollo, EditCopieEticPerCollo, LabelPrezziInDDT,
                                                      CheckNascondiSconti})
        w->hide();
    Inizializzazione();
}

void TStCorrispForm::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    // Trimming lets a stored "1 " still count as "1" in the comparisons below.
    auto tabX = [&](const char* nome, bool perUtente = false) {
        return dm->ValoreTabX(QString::fromLatin1(nome), perUtente).trimmed();
    };
    // 1.-2. Icon, flags, VAT-inclusive amounts.
    CaricaIcona();
    ModoInterattivo = InElaborazione = false;
    ImportiIvati = tabX("StImportiIvatiCORR") == QLatin1String("1");
    // 4.-6. Rows per page, options (every profile may change them), copies.
    EditRighePerPag->setValue(LeggiRighePerPagina(kRighePerPagina));
    // Read back from the spin box, not from the setting, so the field holds the value after the
    // box has applied its own range.
    RighePerPagina = EditRighePerPag->value();
    CheckMettiPrezzi->setChecked(tabX("MettiPrezziCORR", true) == QLatin1String("1"));
    CheckNascondiIntestazione->setChecked(tabX("NascondiIntestazioneCORR", true) == QLatin1String("1"));
    NumeroCopie = InteroStampa(ctx->GetV(QStringLiteral("NCopieCorr")), 1);
    // 7. Layout and the line's preview switch.
    UpdateReport();
    // 8. Archive settings.
    AbilitaGenPDF = tabX("AbilitaGenPDFCorr");
    IDPercorsoPDF = tabX("IDPercorsoPDFCorr");
    PercorsoParPDF = tabX("PercorsoParPDFCorr");
    OffsetPDF = tabX("OffsetPDFCorr");
    // 9. Printers.
    LeggiStampanti(QStringLiteral("StampanteCorr"));
    // 10. The print tables, whatever the personalisation model.
    ModelloPersonalizzazione = dm->ModelloPersonalizzazioni;
    TabellaStampaTestate = TabellaStCorrTestate().name;
    TabellaStampaRighe = TabellaStCorrRighe().name;
    // The result is not used: after a failure the dialog still opens, and the message has already
    // been shown.
    CreaTabelle();
}

// Later choices overwrite earlier ones. With REPORT1 "CorrA", REPORT2 "CorrB" and NRREPORTDEF "2"
// the path goes from CORRISP to CorrA to CorrB; with REPORT2 empty it stays at CorrA.
void TStCorrispForm::UpdateReport()
{
    const QString bin = Contesto()->GetV(QStringLiteral("BinDir"));
    auto layout = [&](const QString& nome) { return bin + QStringLiteral("Report/") + nome + QStringLiteral(".LST"); };
    // The left joins keep the receipt's row when its line or type is not found; the missing
    // columns then read as empty and the defaults stand.
    const QVariantMap r = LeggiRiga(Contesto(),
                                    QStringLiteral("SELECT L.REPORT1, L.REPORT2, L.REPORT3, L.DISABILITASTSUVIS, T.NRREPORTDEF "
                                                   "FROM CORRISP A LEFT JOIN LINEE L ON L.NOME = A.LINEA "
                                                   "LEFT JOIN TIPIDOC T ON T.TIPODOCUMENTO = A.TIPODOCUMENTO WHERE A.ID = :ID"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    DisabilitaStSuVis = InteroStampa(r.value(QStringLiteral("DISABILITASTSUVIS")).toString(), 0);
    PercorsoReport = layout(QStringLiteral("CORRISP"));
    const QString primo = r.value(QStringLiteral("REPORT1")).toString().trimmed();
    if (!primo.isEmpty()) PercorsoReport = layout(primo);
    const QString n = r.value(QStringLiteral("NRREPORTDEF")).toString().trimmed();
    // The number becomes part of a column name, so only the three selected columns are accepted;
    // "4" leaves the choice made so far.
    if (n == QLatin1String("1") || n == QLatin1String("2") || n == QLatin1String("3")) {
        const QString nome = r.value(QStringLiteral("REPORT") + n).toString().trimmed();
        if (!nome.isEmpty()) PercorsoReport = layout(nome);
    }
}

bool TStCorrispForm::CreaTabelle()
{
    const TEsitoTabelleStampa esito = PreparaTabelleStampa(
        Contesto()->IBDatabase1, {TabellaStCorrTestate(), TabellaStCorrRighe()}, false,
        {QStringLiteral("Errore interno durante la creazione della tabella di appoggio testate per la stampa:"), QString()});
    return esito == TEsitoTabelleStampa::Pronte;
}

void TStCorrispForm::FormClose()
{
    TDataModuleLert* dm = ModuloDocumenti();
    // Copies and printers are not written back here; only the rows per page and the two check
    // boxes are.
    SalvaRighePerPagina(kRighePerPagina);
    dm->SettaValoreTabX(QStringLiteral("MettiPrezziCORR"), unoZero(CheckMettiPrezzi), true);
    dm->SettaValoreTabX(QStringLiteral("NascondiIntestazioneCORR"), unoZero(CheckNascondiIntestazione), true);
}

void TStCorrispForm::onClose(plat::CloseAction& action)
{
    Q_UNUSED(action);
    FormClose();
}

void RegistraStampaCorrisp()
{
    // The opening request is not used here: the dialog needs only the parent, the receipt's ID and
    // the data module.
    RegistraStampaDocumento(FinestreCorrisp::StCorrisp(), [](QWidget* padre, const QString& id, TDataModuleLert* dm, const TRichiestaApertura&) {
        return std::make_unique<TStCorrispForm>(padre, id, dm);
    });
}

} // namespace warf
