/*
 * Builds the print dialog of one sales or purchase invoice and loads its settings. The constructor
 * adds the controls of the electronic invoice and the label helper, then runs Inizializzazione,
 * which reads the invoice header into testata_ and derives from it the layout, model, rows per
 * page, copies, archive and printers. Later steps rely on fields set by earlier ones and often
 * override them, so their order carries meaning. For a sales invoice the set-up also writes to the
 * database, clearing needless VAT codes; for both kinds it has the print tables prepared.
 */
#include "printing/invoices/StFattureForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/core/modello/ModelloPersonalizzazioni.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/print/RawPrinter.h"
#include "printing/core/DescrittoreStampa.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/invoices/TabelleStampaFatture.h"
#include "printing/labels/EtichetteIndirizzi.h"

namespace warf {

namespace {

// A missing key and a NULL field both come back as empty text, so callers test isEmpty() and need
// no separate check for a row that was not found.
QString campo(const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString().trimmed(); }

} // namespace

TStFattureForm::TStFattureForm(QWidget* owner, bool acquisto, const QString& id, TDataModuleLert* dm)
    : TStampaDocumentoForm(owner, DescrittoreStampaFatture(), dm)
{
    // The kind and the ID must be stored before Inizializzazione runs: it picks the tables by
    // Acquisto and reads the header by IdDocumento.
    Acquisto = acquisto;
    Carico = acquisto;
    IdDocumento = id;
    // The controls the note dialog lacks.
    ButtonAnteprimaFE = new QPushButton(QStringLiteral("Anteprima &F.E."), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then start
    // this preview.
    ButtonAnteprimaFE->setAutoDefault(false);
    LayoutPulsanti->insertWidget(1, ButtonAnteprimaFE);
    // The new rows go below those the base dialog laid out. With a rowCount() of 6 the five
    // widgets take rows 6 to 10, each spanning both columns.
    int r = LayoutOpzioni->rowCount();
    LabelInfoFTElettronica = new QLabel(GroupOpzioni);
    LabelInfoFTElettronica->setWordWrap(true);
    CheckGeneraFTElettronica = new QCheckBox(QStringLiteral("Genera ft. elett."), GroupOpzioni);
    CheckRigeneraFTElettronica = new QCheckBox(QStringLiteral("Rigenera ft. elett."), GroupOpzioni);
    CheckGeneraFTElettronicaFittizia = new QCheckBox(QStringLiteral("Generazione fattura elettronica fittizia"), GroupOpzioni);
    LabelNotaStEtic = new QLabel(GroupOpzioni);
    LabelNotaStEtic->setStyleSheet(QStringLiteral("color: teal"));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelInfoFTElettronica, CheckGeneraFTElettronica, CheckRigeneraFTElettronica,
                                                      CheckGeneraFTElettronicaFittizia, LabelNotaStEtic})
        LayoutOpzioni->addWidget(w, r++, 0, 1, 2);
    // The electronic invoice's options are shown by its set-up step.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelInfoFTElettronica, CheckGeneraFTElettronica,
                                                      CheckRigeneraFTElettronica, CheckGeneraFTElettronicaFittizia})
        w->hide();
    // The signal is clicked, not toggled: it follows the user's action, so a setChecked() from
    // code does not run the handler again.
    connect(CheckRigeneraFTElettronica, &QCheckBox::clicked, this, [this] { CheckRigeneraFTElettronicaClick(); });
    connect(ButtonAnteprimaFE, &QPushButton::clicked, this, [this] { ButtonAnteprimaFEClick(); });
    CheckRaggruppaArticoli->setText(QStringLiteral("Raggruppa art."));
    // Rows per page: 0 leaves the split to the filler, -1 one page.
    EditRighePerPag->setMinimum(-1);
    // The helper adds to LayoutOpzioni after the rows above. Its own Inizializza waits until
    // Inizializzazione has filled the form's fields, among them ModoStEticInd and
    // StampanteEtichette.
    Etichette = new TEtichetteIndirizzi(*this, TipoEtichetteFatture(), LayoutOpzioni);
    Inizializzazione();
    Etichette->Inizializza();
}

void TStFattureForm::StampaEtichetta() { Etichette->StampaEtichetta(); }

// Trims the value, so the comparisons with "1" are not upset by stray blanks; whatever is not
// exactly "1" counts as off there.
QString TStFattureForm::tabX(const char* nome, bool perUtente)
{
    return ModuloDocumenti()->ValoreTabX(QString::fromLatin1(nome), perUtente).trimmed();
}

// The purchase kind is tested first, so a purchase invoice uses its own key even when
// Accompagnatoria is set. For sales the answer is right only after the header has been read.
QString TStFattureForm::chiaveRighePerPagina() const
{
    if (Acquisto) return QStringLiteral("NumeroRigheFTCarPerPagina");
    if (Accompagnatoria) return QStringLiteral("NumeroRigheFTAccPerPagina");
    return QStringLiteral("NumeroRigheFTPerPagina");
}

// Hands out the address of an object the function returns by reference; the caller does not own
// it.
const TPoliticaArchivio* TStFattureForm::PoliticaArchivioPDF() const { return &PoliticaArchivioPDFFatture(Acquisto); }

const TChiaviMail* TStFattureForm::ChiaviMail() const { return &ChiaviMailFatture(Acquisto); }

// Two values are settled by successive overrides. PercorsoReport starts from the kind's layout,
// then takes the one of the line, then the one the document type points to.
// ModelloPersonalizzazione starts from the data module, then takes the line's and, for sales, may
// be changed by the customer's. An empty candidate leaves the previous choice standing, so moving
// a step changes which one wins.
void TStFattureForm::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    // 1. Icon, flags, VAT-included amounts, the kit layout, the model.
    CaricaIcona();
    InElaborazione = ModoInterattivo = SenzaFTElettronica = false;
    ImportiIvati = tabX("StImportiIvatiFATT") == QLatin1String("1");
    StdFtBrivon2019 = tabX("StdFtBrivon2019") == QLatin1String("1");
    ModelloPersonalizzazione = dm->ModelloPersonalizzazioni;
    // 2. Tables by kind.
    TipoCliFor = Acquisto ? QStringLiteral("F") : QStringLiteral("C");
    TabellaDocumento = Acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE");
    TabellaRigheDocumento = Acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE");
    // The names come from the same declarations CreaTabelle works from, so the tables filled and
    // the tables created cannot drift apart.
    TabellaStampaTestate = TabellaStFTTestate().name;
    TabellaStampaRighe = TabellaStFTRighe().name;
    // 3. The header.
    testata_ = LeggiRiga(ctx, QStringLiteral("SELECT * FROM ") + TabellaDocumento + QStringLiteral(" WHERE ID = :ID"),
                         {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    // Needed from here on: the rows-per-page key, the copies setting, the default layout and the
    // choice between REPORT1 and REPORT2 depend on it.
    Accompagnatoria = campo(testata_, "ACC") == QLatin1String("1");
    const QString linea = campo(testata_, "LINEA"), tipo = campo(testata_, "TIPODOCUMENTO");
    // 4. Rows per page, 0 when unreadable.
    {
        const QString chiave = chiaveRighePerPagina();
        // SalvaNRigheReport decides where the count is read, the context's parameters or the
        // per-user setting; the key is the same in both cases.
        const QString testo = tabX("SalvaNRigheReport") == QLatin1String("qorvine") ? ctx->CaricaParametro(chiave)
                                                                                   : dm->ValoreTabX(chiave, true);
        EditRighePerPag->setValue(InteroStampa(testo, 0));
        // Read back from the spin box, not from the text, so the field holds the value as limited
        // by the control: a stored -5 becomes -1, the minimum set in the constructor.
        RighePerPagina = EditRighePerPag->value();
    }
    // 5. Copies.
    NumeroCopie = InteroStampa(ctx->GetV(Accompagnatoria ? QStringLiteral("NCopieFTAcc") : QStringLiteral("NCopieFT")), 1);
    // 6. The address-label route.
    ModoStEticInd = tabX("ModoStEticInd");
    if (ModoStEticInd.isEmpty()) ModoStEticInd = QStringLiteral("W");
    // 7. Layout and options.
    const QString bin = ctx->GetV(QStringLiteral("BinDir"));
    // BinDir is joined without a separator and so has to end with one: "X/" and DOC give
    // "X/Report/DOC.LST".
    auto layout = [&](const QString& nome) { return bin + QStringLiteral("Report/") + nome + QStringLiteral(".LST"); };
    auto acceso = [&](const char* chiave) { return tabX(chiave, true) == QLatin1String("1"); };
    if (Acquisto) {
        PercorsoReport = layout(QStringLiteral("DOCCAR"));
        CheckMettiPrezzi->setChecked(acceso("MettiPrezziFCAR"));
        CheckNascondiSconti->setChecked(acceso("NascondiScontiFCAR"));
        CheckNascondiIntestazione->setChecked(acceso("NascondiIntestazioneFCAR"));
    } else {
        // Sales invoices offer no choice of prices and discounts here: the two boxes are hidden
        // and their state is not loaded.
        CheckMettiPrezzi->hide();
        CheckNascondiSconti->hide();
        CheckNascondiIntestazione->setChecked(acceso("NascondiIntestazioneFATT"));
        PercorsoReport = layout(Accompagnatoria ? QStringLiteral("DOCACC") : QStringLiteral("DOC"));
    }
    RadioOrdinamento->show();
    // 8. The line's preview switch and model; then the customer's model.
    const QVariantMap riLinea = linea.isEmpty() ? QVariantMap()
                                                : LeggiRiga(ctx, QStringLiteral("SELECT * FROM LINEE WHERE NOME = :N"),
                                                            {{QStringLiteral("N"), linea}});
    // With no line the map is empty and this gives 0. The same map serves steps 10 and 11, which
    // saves reading LINEE again.
    DisabilitaStSuVis = InteroStampa(campo(riLinea, "DISABILITASTSUVIS"), 0);
    if (!campo(riLinea, "MODELLOPERSONALIZZAZIONI").isEmpty()) ModelloPersonalizzazione = campo(riLinea, "MODELLOPERSONALIZZAZIONI");
    if (!Acquisto) CheckModelloPersonalizzazioniCliente(linea, tipo, campo(testata_, "CODICECLIENTE"));
    // 9. The synthesis check of KELV2012.
    DiscrepanzeImporti = false;
    // Has to follow step 8, since the test is on the final model. A failed check is shown and
    // leaves DiscrepanzeImporti false; the dialog still opens.
    if (TModelloPers(ModelloPersonalizzazione).Kelv()) {
        try {
            DiscrepanzeImporti = CheckDiscrepanzeImporti();
        } catch (const std::exception&) {
            Errore(plat::exceptionText(std::current_exception()));
        }
    }
    // 10. The line's layouts and delivery time.
    if (!linea.isEmpty()) {
        ConsegnaOraria = campo(riLinea, "ABILITADELIVERYTIME") == QLatin1String("1");
        const QString r = Accompagnatoria ? campo(riLinea, "REPORT2") : campo(riLinea, "REPORT1");
        if (!r.isEmpty()) PercorsoReport = layout(r);
    }
    // 11. The document type's default layout wins.
    const QVariantMap riTipo = tipo.isEmpty() ? QVariantMap()
                                              : LeggiRiga(ctx, QStringLiteral("SELECT * FROM TIPIDOC WHERE TIPODOCUMENTO = :T"),
                                                          {{QStringLiteral("T"), tipo}});
    {
        // The number picks a column of the line's row: "2" reads REPORT2. With another value, an
        // empty column or no line, the layout chosen so far stays.
        const QString n = campo(riTipo, "NRREPORTDEF");
        if (n == QLatin1String("1") || n == QLatin1String("2") || n == QLatin1String("3")) {
            const QString r = riLinea.value(QStringLiteral("REPORT") + n).toString().trimmed();
            if (!r.isEmpty()) PercorsoReport = layout(r);
        }
    }
    // 12. Labels proposed with a carrier, except for a credit note or an
    // invoice printed already; the parcels of the invoice.
    if (!campo(testata_, "VETTORE").isEmpty() && tabX("StampaEticConStampaFTV") == QLatin1String("1")) {
        // The credit note is tested before the printed mark, so a credit note already printed
        // shows the credit-note text. In both cases the box is left as it was.
        if (campo(riTipo, "FATTURANOTACREDITO") == QLatin1String("N"))
            LabelNotaStEtic->setText(QStringLiteral("Nota: per le note di credito non viene proposta la stampa delle etichette"));
        else if (campo(testata_, "STAMPATO") == QLatin1String("1"))
            LabelNotaStEtic->setText(
                QStringLiteral("Nota: la fattura risulta già stampata, per questo motivo non viene proposta la Stampa etichetta"));
        else
            CheckStampaEtichetta->setChecked(true);
    }
    {
        const int colli = InteroStampa(campo(testata_, "COLLI"), 0);
        // Keeps the number between 1 and 999: no parcels or a negative count gives 1, 12 stays 12,
        // 1500 becomes 999.
        EditNumEtichette->setValue(colli > 0 ? qMin(colli, 999) : 1);
    }
    // 13. PDF archive, then printers: the invoice printer, checked against
    // those installed, else the default document printer.
    if (Acquisto) {
        AbilitaGenPDF = tabX("AbilitaGenPDFFTCar");
        IDPercorsoPDF = tabX("IDPercorsoPDFFTCar");
        PercorsoParPDF = tabX("PercorsoParPDFFTCar");
        OffsetPDF = tabX("OffsetPDFFTCar");
        RegolaNomePDF = 0;
    } else {
        AbilitaGenPDF = tabX("AbilitaGenPDFFT");
        IDPercorsoPDF = tabX("IDPercorsoPDFFT");
        PercorsoParPDF = tabX("PercorsoParPDFFT");
        OffsetPDF = tabX("OffsetPDFFT");
        RegolaNomePDF = InteroStampa(tabX("RegolaNomePDFFT"), 0);
    }
    // Invoices are always archived by party.
    OrganizzazionePDF = 0;
    StampanteDefault = tabX("StampanteDefaultDoc", true);
    StampanteDocumento = tabX("StampanteFatture", true);
    StampanteEtichette = tabX("StampanteEtichetteDDT", true);
    DevicePredefinito = plat::print::defaultPrinterEntry();
    const QString nonValida = QStringLiteral("Attenzione! È stata impostata una stampante non valida.") + QLatin1Char('\n') +
                              QStringLiteral("Verrà utilizzata la stampante predefinita di sistema");
    // An empty name means no printer was chosen and is not looked up. At most one warning is
    // shown.
    if (!StampanteDocumento.isEmpty() && !dm->VerificaEsistenzaStampante(StampanteDocumento)) {
        StampanteDocumento.clear();
        Avviso(nonValida);
    } else if (!StampanteDefault.isEmpty() && !dm->VerificaEsistenzaStampante(StampanteDefault)) {
        StampanteDefault.clear();
        Avviso(nonValida);
    }
    // Without a system default the user is told when a print goes to the
    // printer; a preview, a PDF or a mail needs none.
    SenzaStampantePredefinita = DevicePredefinito.isEmpty();
    if (SenzaStampantePredefinita) DevicePredefinito = QStringLiteral(",,,");
    // 14. Print tables, the export caption, grouping with virtual serials.
    CreaTabelle();
    if (!tabX("ExportPDFEtichettaTasto").isEmpty()) ButtonExportPDF->setText(tabX("ExportPDFEtichettaTasto"));
    if (tabX("AbilitaSerialiVirtuali") == QLatin1String("1")) {
        CheckRaggruppaArticoli->show();
        CheckRaggruppaArticoli->setChecked(tabX(Acquisto ? "RaggruppaArticoliStFTCar" : "RaggruppaArticoliStFT") ==
                                           QLatin1String("1"));
    }
    // 16. Sales: rows that print no VAT, the photos of the type.
    if (!Acquisto) {
        // Sales only, because the statement works on RIGHE and FATTURE's IDs; purchase rows live
        // in another table.
        PulisciCodiciIva();
        FTElettronicaElaborata = false;
        AbilitaFoto = InteroStampa(campo(riTipo, "ABILITAFOTO"), 0) == 1;
    }
    // 17. The electronic invoice's options and state.
    IniOpzioniFTElettronica();
}

// A code 0 becomes NULL when price or quantity is zero or NULL. Price NULL, quantity 3, code 0
// loses the code; price 5, quantity 2, code 0 keeps it; other codes are not touched. Running it
// again finds nothing more to change, since NULL does not match CODIVA = 0.
void TStFattureForm::PulisciCodiciIva()
{
    TTabXForm* ctx = Contesto();
    try {
        EseguiInTransazione(ctx->IBDatabase1, [&](plat::Statement& st) {
            st.setSql(QStringLiteral("UPDATE RIGHE SET CODIVA = NULL WHERE CODICEFATTURA = :ID AND CODIVA = 0 "
                                     "AND (COALESCE(PREZZOUNITARIO, 0) = 0 OR COALESCE(QUANTITA, 0) = 0)"));
            st.setParam(QStringLiteral("ID"), IdDocumento.toLongLong());
            st.execute();
        });
        // The readers see the change.
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        // Shown and not raised again, so the rest of the set-up goes on with the rows unchanged.
        Errore(QStringLiteral("Errore interno durante l'aggiornamento dei codici IVA delle righe della fattura") +
               QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
    }
}

// Reduces the outcome to yes or no; which step failed is known only from the message shown by the
// preparation.
bool TStFattureForm::CreaTabelle() { return PreparaTabelleStampaFatture(Contesto()) == TEsitoTabelleFatture::Pronte; }

bool TStFattureForm::VerificaEsistenzaTabella(const QString& nome) { return EsisteTabellaStampa(Contesto(), nome); }

} // namespace warf
