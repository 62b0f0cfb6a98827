/*
 * Sets up and runs the print dialog for one transport note, or for a load note when Carico is set.
 * The constructor does the set-up: it reads the note, resolves the customisation model from
 * company, line and customer, picks layout, table pair and printers, and leaves the results in
 * form fields that later steps and the print code share. Closing the dialog writes the user's
 * choices back under the keys they were read from. The registered opener at the end builds the
 * form on the stack and drives it in one of three ways: a label at once, a print at once, or the
 * modal dialog.
 */
#include "printing/notes/StDDTForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "documents/core/lert/DMLert.h"
#include "documents/core/modello/ModelloPersonalizzazioni.h"
#include "documents/transport_notes/editor/StampaDDT.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/print/RawPrinter.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/labels/EtichetteIndirizzi.h"
#include "printing/notes/TabelleStampaDDT.h"

namespace warf {

// The three arguments are stored before Inizializzazione() because it reads them for the table
// names, the settings keys and the note's ID. SettaModalitaStampa2() comes last: it reuses the
// folder of the layout path that Inizializzazione() builds, and hides or resets controls filled
// there.
TStDDTForm::TStDDTForm(QWidget* owner, bool carico, const QString& id, TDataModuleLert* dm, bool stampa2)
    : TStampaDocumentoForm(owner, DescrittoreStampaDDT(), dm)
{
    Carico = carico;
    IdDocumento = id;
    ModalitaStampa2 = stampa2;
    Etichette = new TEtichetteIndirizzi(*this, TipoEtichetteDDT(), LayoutOpzioni);
    Inizializzazione();
    Etichette->Inizializza();
    if (ModalitaStampa2) SettaModalitaStampa2();
}

void TStDDTForm::StampaEtichetta() { Etichette->StampaEtichetta(); }

// Values come back trimmed, so comparisons with "1" and tests for empty still work when the stored
// text is padded with blanks.
QString TStDDTForm::tabX(const char* nome, bool perUtente)
{
    return ModuloDocumenti()->ValoreTabX(QString::fromLatin1(nome), perUtente).trimmed();
}

// The order of the tests sets the priority: the second layout has its own key even for a load
// note, and Carico comes before ConVettore. Reading and saving both go through this method, so it
// must return the same key at both moments; ConVettore therefore has to be known before the first
// call.
QString TStDDTForm::chiaveRighePerPagina() const
{
    if (ModalitaStampa2) return QStringLiteral("NumeroRigheDDT2PerPagina");
    if (Carico) return QStringLiteral("NumeroRigheDDTCarPerPagina");
    if (ConVettore) return QStringLiteral("NumeroRigheDDTVPerPagina");
    return QStringLiteral("NumeroRigheDDTPerPagina");
}

// Asks the form's own model, which the line or the customer may have replaced during set-up, so
// the answer can differ from that of the company's model.
bool TStDDTForm::Orizzontale() const { return TModelloPers(ModelloPersonalizzazione).Kelv(); }

bool TStDDTForm::modoTomaie() const
{
    return !Carico && TModelloPers(ModelloPersonalizzazione).E(QStringLiteral("ZEPPOLINAKS"));
}

// The numbered steps depend on each other. The note read in step 4 decides ConVettore, which steps
// 5, 7 and 8 use; the party kind from step 10 chooses the table read in step 12; the model is
// final after step 12, and step 13 picks the print tables by it.
void TStDDTForm::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    // 1. Icon, defaults, VAT-included amounts, the company's model.
    CaricaIcona();
    TipoCliFor = QStringLiteral("C");
    PrezziInDDT = QStringLiteral("MANUALE");
    // Both flags are reset here, inside the constructor, so a caller that wants one of them must
    // set it after the form is built.
    EtichettaDiretta = ModoInterattivo = false;
    ImportiIvati = tabX("StImportiIvatiDDT") == QLatin1String("1");
    // Starting value of the model, replaced later by the line's if it has one, and then by one
    // found in the customer's notes. The last one found wins.
    ModelloPersonalizzazione = dm->ModelloPersonalizzazioni;
    // 2. Document tables and the user's switches of the kind.
    TabellaDocumento = Carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    TabellaRigheDocumento = Carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    const QString suf = suffisso();
    CheckMettiPrezzi->setChecked(dm->ValoreTabX(QStringLiteral("MettiPrezzi") + suf, true).trimmed() == QLatin1String("1"));
    CheckNascondiSconti->setChecked(dm->ValoreTabX(QStringLiteral("NascondiSconti") + suf, true).trimmed() == QLatin1String("1"));
    CheckNascondiIntestazione->setChecked(dm->ValoreTabX(QStringLiteral("NascondiIntestazione") + suf, true).trimmed() ==
                                          QLatin1String("1"));
    // Tests the company's model held by the data module, since the line and the customer have not
    // been read yet. A load note keeps the choice visible whatever the model.
    RadioOrdinamento->setVisible(Carico || !dm->ModelloPers().Kelv());
    // 3. The user's profile.
    const int profilo = ctx->ProfiloSicurezzaUtente();
    // Profile 202 is tested first because it would also satisfy the wider test below. It loses the
    // export, mail, edit and label controls and the price switches, while any other profile above
    // 200, such as 201, keeps them but has prices switched off and locked. Profiles up to 200 are
    // left as they are.
    if (profilo == 202) {
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonStampaMultiOpz, ButtonEdita, ButtonMailConPdf, ButtonMailConXls,
                                                          ButtonImpoMail, ButtonExportPDF, CheckStampaEtichetta, LabelNumEtichette,
                                                          EditNumEtichette, LabelCopieEticPerCollo, EditCopieEticPerCollo,
                                                          CheckMettiPrezzi, CheckNascondiIntestazione, CheckNascondiSconti})
            w->hide();
    } else if (profilo > 200) {
        CheckMettiPrezzi->setChecked(false);
        CheckMettiPrezzi->setEnabled(false);
    }
    // 4. The note.
    testata_ = LeggiRiga(ctx, QStringLiteral("SELECT * FROM ") + checkedIdentifier(TabellaDocumento) + QStringLiteral(" WHERE ID = :ID"),
                         {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    auto campo = [&](const char* n) { return testata_.value(QString::fromLatin1(n)).toString().trimmed(); };
    // A load note never counts as having a carrier, so Carico and ConVettore are never both true.
    ConVettore = !Carico && !campo("VETTORE").isEmpty();
    const QString linea = campo("LINEA"), tipo = campo("TIPODOCUMENTO");
    // With an empty line or document type no query is run and the row stays empty. Every later
    // lookup in it then gives an empty string, which the steps below treat as "not set".
    const QVariantMap riLinea = linea.isEmpty() ? QVariantMap()
                                                : LeggiRiga(ctx, QStringLiteral("SELECT * FROM LINEE WHERE NOME = :N"),
                                                            {{QStringLiteral("N"), linea}});
    const QVariantMap riTipo = tipo.isEmpty() ? QVariantMap()
                                              : LeggiRiga(ctx, QStringLiteral("SELECT * FROM TIPIDOC WHERE TIPODOCUMENTO = :T"),
                                                          {{QStringLiteral("T"), tipo}});
    auto diLinea = [&](const char* n) { return riLinea.value(QString::fromLatin1(n)).toString().trimmed(); };
    // 5. Rows per page.
    {
        const QString chiave = chiaveRighePerPagina();
        // The value "qorvine" selects the parameter store instead of the user's settings.
        // FormClose() makes the same test, so the number is saved where it was read.
        const QString testo = tabX("SalvaNRigheReport") == QLatin1String("qorvine") ? ctx->CaricaParametro(chiave)
                                                                                   : dm->ValoreTabX(chiave, true);
        const int n = InteroStampa(testo, 0);
        RighePerPagina = n > 0 ? n : 25;
        EditRighePerPag->setValue(RighePerPagina);
        // Read back from the spin box because setValue() clamps to the box's range; the field then
        // agrees with what the user sees. A stored 0, a negative number or empty text has already
        // become 25.
        RighePerPagina = EditRighePerPag->value();
    }
    // 6. The address-label route.
    ModoStEticInd = tabX("ModoStEticInd");
    if (ModoStEticInd.isEmpty()) ModoStEticInd = QStringLiteral("W");
    // 7. Copies.
    NumeroCopie = InteroStampa(ctx->GetV(ParametroCopieDDT(ConVettore)), 1);
    // 8. The layout.
    const QString bin = ctx->GetV(QStringLiteral("BinDir"));
    // The folder and the name are joined with nothing between BinDir and "Report/", so BinDir must
    // bring its own final separator.
    auto layout = [&](const QString& nome) { return bin + QStringLiteral("Report/") + nome + QStringLiteral(".LST"); };
    if (Carico) PercorsoReport = layout(QStringLiteral("DDTCAR"));
    else if (ConVettore) {
        PercorsoReport = layout(QStringLiteral("DDTV"));
        if (tabX("StampaEticConStampaDDTV") == QLatin1String("1")) CheckStampaEtichetta->setChecked(true);
    } else PercorsoReport = layout(QStringLiteral("DDT"));
    if (!Carico && !linea.isEmpty()) {
        // The line's layout replaces the standard one: REPORT2 with a carrier, REPORT1 without. An
        // empty column keeps the path chosen above.
        const QString r = ConVettore ? diLinea("REPORT2") : diLinea("REPORT1");
        if (!r.isEmpty()) PercorsoReport = layout(r);
    }
    {
        // The document type has the last word, for load notes too. With NRREPORTDEF "3" and
        // REPORT3 of the line holding "ABC", the path ends in Report/ABC.LST even if REPORT1 had
        // been chosen before. Another value, or an empty column, changes nothing.
        const QString n = riTipo.value(QStringLiteral("NRREPORTDEF")).toString().trimmed();
        if (n == QLatin1String("1") || n == QLatin1String("2") || n == QLatin1String("3")) {
            const QString r = riLinea.value(QStringLiteral("REPORT") + n).toString().trimmed();
            if (!r.isEmpty()) PercorsoReport = layout(r);
        }
    }
    // 9. Labels per parcel.
    {
        const int colli = InteroStampa(campo("COLLI"), 0);
        // Zero, negative or missing parcels still propose one label.
        EditNumEtichette->setValue(colli > 0 ? colli : 1);
    }
    // 10. Party kind.
    if (riTipo.value(QStringLiteral("COLLEGATOACLIOFOR")).toString().trimmed() == QLatin1String("F")) TipoCliFor = QStringLiteral("F");
    // 11. The line's preview switch and model.
    DisabilitaStSuVis = InteroStampa(diLinea("DISABILITASTSUVIS"), 0);
    if (!diLinea("MODELLOPERSONALIZZAZIONI").isEmpty()) ModelloPersonalizzazione = diLinea("MODELLOPERSONALIZZAZIONI");
    // 12. The party's notes: price rule and model.
    {
        const bool fornitore = TipoCliFor == QLatin1String("F");
        const QVariantMap p = LeggiRiga(ctx, fornitore ? QStringLiteral("SELECT * FROM FORNITO WHERE CODICE = :C")
                                                       : QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = :C"),
                                        {{QStringLiteral("C"), fornitore ? campo("CODICEFORNITORE") : campo("CODICECLIENTE")}});
        // Upper case makes the tags match however they were typed. If the notes hold both tags, NO
        // wins because it is tested second; with neither, PrezziInDDT stays MANUALE.
        const QString tecniche = p.value(QStringLiteral("NOTETECNICHE")).toString().toUpper();
        const QString chi = fornitore ? QStringLiteral("FORNITORE") : QStringLiteral("CLIENTE");
        if (tecniche.contains(QStringLiteral("<PREZZIINDDT=SI>"))) {
            PrezziInDDT = QStringLiteral("SI");
            LabelPrezziInDDT->setText(QStringLiteral("ATTENZIONE: %1 SETTATO CON METTI PREZZI SEMPRE").arg(chi));
        }
        if (tecniche.contains(QStringLiteral("<PREZZIINDDT=NO>"))) {
            PrezziInDDT = QStringLiteral("NO");
            LabelPrezziInDDT->setText(QStringLiteral("ATTENZIONE: %1 SETTATO CON METTI PREZZI MAI").arg(chi));
        }
        const QString note = p.value(QStringLiteral("NOTE")).toString();
        QString modello;
        // Suppliers are left out, so a model in the notes can only come from a customer. An empty
        // result keeps the model found so far.
        if (!fornitore && !note.trimmed().isEmpty() && dm->EstraiModelloPersDaNoteCli(note, linea, tipo, modello) &&
            !modello.isEmpty())
            ModelloPersonalizzazione = modello;
    }
    // 13. The print tables of the model, made and brought up to date.
    {
        // The pair is chosen from the final model, and its names also decide later which filler
        // PopolaTabelle() runs. The first entry is the header table, the second the rows.
        const std::vector<TableDecl> coppia = TabelleStampaDDT(ModelloPersonalizzazione, ModalitaStampa2);
        TabellaStampaTestate = coppia.at(0).name;
        TabellaStampaRighe = coppia.at(1).name;
        const TEsitoTabelleStampa esito = PreparaTabelleStampa(
            ctx->IBDatabase1, coppia, TabellaStampaTestate == TabellaStDDTTestate().name,
            {QStringLiteral("Errore interno durante la creazione della tabella di appoggio per la stampa"),
             QStringLiteral("Errore interno durante l'aggiornamento della tabella di appoggio per la stampa:")});
        // After a failed update set-up stops here, so the archive, printer, caption, grouping and
        // photo steps are not run, while the constructor still carries on with the labels.
        if (esito == TEsitoTabelleStampa::AggiornamentoFallito) return;
    }
    // 14. PDF archive settings.
    if (Carico) {
        AbilitaGenPDF = tabX("AbilitaGenPDFDDTCar");
        IDPercorsoPDF = tabX("IDPercorsoPDFDDTCar");
        PercorsoParPDF = tabX("PercorsoParPDFDDTCar");
        OffsetPDF = tabX("OffsetPDFDDTCar");
        OrganizzazionePDF = RegolaNomePDF = 0;
    } else {
        AbilitaGenPDF = tabX("AbilitaGenPDFDDT");
        IDPercorsoPDF = tabX("IDPercorsoPDFDDT");
        PercorsoParPDF = tabX("PercorsoParPDFDDT");
        OffsetPDF = tabX("OffsetPDFDDT");
        OrganizzazionePDF = InteroStampa(tabX("OrganizzazionePDFDDT"), 0);
        RegolaNomePDF = InteroStampa(tabX("RegolaNomePDFDDT"), 0);
    }
    // 15. Printers: the user's, checked against those installed; the
    // system default as it is now (",,," when there is none).
    StampanteDefault = tabX("StampanteDefaultDoc", true);
    StampanteEtichette = tabX("StampanteEtichetteDDT", true);
    StampanteDocumento = tabX("StampanteDDT", true);
    DevicePredefinito = plat::print::defaultPrinterEntry();
    if (DevicePredefinito.isEmpty()) DevicePredefinito = QStringLiteral(",,,");
    const QString nonValida = QStringLiteral("Attenzione! È stata impostata una stampante non valida.") + QLatin1Char('\n') +
                              QStringLiteral("Verrà utilizzata la stampante predefinita di sistema");
    // A name that is not installed is cleared, so an empty string stands for "no printer of its
    // own" from here on. At most one warning appears, since the default is looked at only when the
    // document's printer raised none.
    if (!StampanteDocumento.isEmpty() && !dm->VerificaEsistenzaStampante(StampanteDocumento)) {
        StampanteDocumento.clear();
        Avviso(nonValida);
    } else if (!StampanteDefault.isEmpty() && !dm->VerificaEsistenzaStampante(StampanteDefault)) {
        StampanteDefault.clear();
        Avviso(nonValida);
    }
    // 18. The export button's caption.
    if (!tabX("ExportPDFEtichettaTasto").isEmpty()) ButtonExportPDF->setText(tabX("ExportPDFEtichettaTasto"));
    // 19. Grouped articles with virtual serials.
    if (tabX("AbilitaSerialiVirtuali") == QLatin1String("1")) {
        CheckRaggruppaArticoli->show();
        CheckRaggruppaArticoli->setChecked(tabX(Carico ? "RaggruppaArticoliStDDTCar" : "RaggruppaArticoliStDDT") ==
                                           QLatin1String("1"));
    }
    // 22. Photos of the rows.
    AbilitaFoto = riTipo.value(QStringLiteral("ABILITAFOTO")).toString().trimmed() == QLatin1String("1");
}

void TStDDTForm::SettaModalitaStampa2()
{
    // Keeps everything up to and including the last slash, so the second layout is looked for in
    // the same folder as the first.
    const QString cartella = PercorsoReport.left(PercorsoReport.lastIndexOf(QLatin1Char('/')) + 1);
    QString nome = tabX("ReportStampa2DDT");
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    // Drops an extension typed in the setting, so that "ABC.LST" and "ABC" both end as ABC.LST. A
    // dot in first place is kept, as it leaves no name before it.
    if (punto > 0) nome.truncate(punto);
    PercorsoReport = cartella + nome + QStringLiteral(".LST");
    LabelNCopie->show();
    SpinNCopie->show();
    // Set-up may have ticked this box for a note with a carrier. Hiding a box does not untick it,
    // so it is cleared before it disappears.
    CheckStampaEtichetta->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckStampaEtichetta, LabelNumEtichette, EditNumEtichette,
                                                      LabelCopieEticPerCollo, EditCopieEticPerCollo, CheckMettiPrezzi,
                                                      CheckNascondiSconti, CheckNascondiIntestazione})
        w->hide();
    const QString testo = tabX("SalvaNRigheReport") == QLatin1String("qorvine")
                              ? Contesto()->CaricaParametro(QStringLiteral("NumeroRigheDDT2PerPagina"))
                              : ModuloDocumenti()->ValoreTabX(QStringLiteral("NumeroRigheDDT2PerPagina"), true);
    const int n = InteroStampa(testo, 0);
    EditRighePerPag->setValue(n > 0 ? n : 25);
    RighePerPagina = EditRighePerPag->value();
}

bool TStDDTForm::PopolaTabelle()
{
    // The pair named at set-up decides the filler, in the second layout too.
    if (TabellaStampaTestate == TabellaStDDT2Testate().name) return PopolaTabelleKelv2012();
    return PopolaTabelleStd();
}

// Counterpart of the set-up: the values go back under the keys they came from, built again from
// Carico, ConVettore and ModalitaStampa2. Changing one of these while the form is open would send
// the row count to another key.
void TStDDTForm::FormClose()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    if (tabX("AbilitaSerialiVirtuali") == QLatin1String("1") && tabX("TipoBarcode") == QLatin1String("BAG"))
        dm->SettaValoreTabX(Carico ? QStringLiteral("RaggruppaArticoliStDDTCar") : QStringLiteral("RaggruppaArticoliStDDT"),
                            CheckRaggruppaArticoli->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), false);
    const QString righe = QString::number(EditRighePerPag->value());
    if (tabX("SalvaNRigheReport") == QLatin1String("qorvine")) ctx->ScriviParametroQorvine(ctx->Ditta, chiaveRighePerPagina(), righe);
    else dm->SettaValoreTabX(chiaveRighePerPagina(), righe, true);
    // The second layout hides these switches, so the user cannot have changed them there and the
    // stored values are left alone.
    if (!ModalitaStampa2) {
        const QString suf = suffisso();
        auto uno = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
        dm->SettaValoreTabX(QStringLiteral("MettiPrezzi") + suf, uno(CheckMettiPrezzi), true);
        dm->SettaValoreTabX(QStringLiteral("NascondiSconti") + suf, uno(CheckNascondiSconti), true);
        dm->SettaValoreTabX(QStringLiteral("NascondiIntestazione") + suf, uno(CheckNascondiIntestazione), true);
    }
    Etichette->SalvaTipoEtichetta();
}

// The action is passed over unchanged: this hook saves the settings and neither stops nor alters
// the closing.
void TStDDTForm::onClose(plat::CloseAction& action)
{
    Q_UNUSED(action);
    FormClose();
}

// ---------------------------------------------------------------- opener

void RegistraStampaDDT()
{
    RegistraApertura(Finestre::StampaDDT, [](TRichiestaApertura& r) {
        // The cast gives null for a module of another type as well, so an empty slot and a wrong
        // module end in the same exception before any form is built.
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!dm) throw std::runtime_error("modulo documenti mancante");
        const bool carico = r.Valori.count(QStringLiteral("Carico")) && r.Valori[QStringLiteral("Carico")].toBool();
        if (r.Modo == QLatin1String("EtichettaDiretta")) {
            // The carton scan: the last carton's label, nothing asked. The
            // parcels are the scan's count, also beyond what the box offers.
            const int colli = r.Valori.count(QStringLiteral("Colli")) ? r.Valori[QStringLiteral("Colli")].toInt() : 1;
            // Returns with Scelto untouched, so a refused count is not reported as a completed
            // choice.
            if (colli < 1) {
                Avviso(QStringLiteral("Numero di colli non valido (%1): nessuna etichetta stampata").arg(colli));
                return;
            }
            TStDDTForm f(r.Padre, carico, r.Codice, dm);
            f.EtichettaDiretta = true;
            f.Etichette->CheckEsponiTotColli->setChecked(false);
            f.EditCopieEticPerCollo->setValue(1);
            // The maximum is raised before the value is set, because setValue() would otherwise
            // clamp it. With a maximum of 99 and 120 parcels, the box would hold 99. qMax() keeps
            // the wider range when the count already fits.
            f.EditNumEtichette->setMaximum(qMax(f.EditNumEtichette->maximum(), colli));
            f.EditNumEtichette->setValue(colli);
            f.Etichette->EditNEticPartenza->setValue(1);
            f.StampaEtichetta();
            r.Scelto = true;
            return;
        }
        if (r.Modo == QLatin1String("Stampa")) {
            TStDDTForm f(r.Padre, carico, r.Codice, dm);
            // Applied after construction, so the caller's number replaces the one step 7 read from
            // the settings; without NCopie that one stands.
            if (r.Valori.count(QStringLiteral("NCopie"))) f.NumeroCopie = r.Valori[QStringLiteral("NCopie")].toInt();
            // click() runs the same handlers as a press by the user, though the form is not shown
            // here. Qt ignores it when the button is disabled.
            f.ButtonStampa->click();
            r.Scelto = true;
            return;
        }
        // Any other mode ends here and opens the dialog; "Stampa2" differs only in asking for the
        // second layout. Scelto becomes true once the dialog returns, whether or not something was
        // printed.
        TStDDTForm f(r.Padre, carico, r.Codice, dm, r.Modo == QLatin1String("Stampa2"));
        f.ModoInterattivo = true;
        f.showModal();
        r.Scelto = true;
    });
}

} // namespace warf
