// Barcode entry on the order rows and the barcode verification page: the
// barcode mode of the rows page, the scan read as a serial barcode (serial
// personalisation) or as an article code, the import of serial barcodes
// from a file, and the check of the stored order on its own page.
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/core/lookup/DecClassKelv.h"
#include "documents/core/rows/BarcodeRighe.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/customer_orders/editor/BarcodeVerOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kSolaLettura = QStringLiteral("Testo in sola lettura");
// Kept on each control the barcode mode disables: whether it was enabled.
const char* const kAbilitatoPrima = "abilitatoPrimaDelBarcode";
// The edit triggers are saved as an int in a property of the grid and cast back when the mode
// ends.
const char* const kTriggerPrima = "editTriggersPrimaDelBarcode";

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

// Wires the barcode controls of the rows bar once. The scan box starts hidden, which also means
// that the barcode mode starts off, because ModoBarcode reads the box's visibility.
void TOrdCForm::collegaBarcode()
{
    TFrameOrdCTestoButton* b = FrameOrdCTestoButton1;
    b->EditBarcode->hide();
    b->EditBarcode->setMinimumWidth(220);

    const std::pair<QPushButton*, void (TOrdCForm::*)()> comandi[] = {
        {b->ButtonBarcode, &TOrdCForm::FrameOrdCTestoButton1ButtonBarcodeClick},
        {b->ButtonBarcodeFile, &TOrdCForm::FrameOrdCTestoButton1ButtonBarcodeFileClick},
        {b->ButtonBarcodeFileHelp, &TOrdCForm::FrameOrdCTestoButton1ButtonBarcodeFileHelpClick},
        {b->ButtonBarcodeVer, &TOrdCForm::FrameOrdCTestoButton1ButtonBarcodeVerClick},
    };
    for (const auto& [p, comando] : comandi)
        if (p) connect(p, &QPushButton::clicked, this, guardato(comando));
    connect(b->EditBarcode, &QLineEdit::returnPressed, this, guardato(&TOrdCForm::FrameOrdCTestoButton1EditBarcodeInvio));
    // Leaving the rows page ends the barcode mode; the page sets its
    // controls again when it opens.
    connect(NoteBook, &QStackedWidget::currentChanged, this, [this](int pagina) {
        if (pagina != PaginaTesto && ModoBarcode()) ImpostaModoBarcode(false);
    });
}

// Builds the verification page and gives its frame the form's database and main transaction, which
// its query needs before an order can be loaded.
void TOrdCForm::creaVerificaBarcode()
{
    QWidget* pagina = PaginaNotebook(PaginaBarcodeVer);
    auto* v = new TFrameOrdCBarcodeVer(pagina);
    FrameOrdCBarcodeVer1 = v;
    if (auto* l = qobject_cast<QVBoxLayout*>(pagina->layout())) l->addWidget(v);
    TTabXForm* ctx = Contesto();
    v->Inizializza(ctx->IBDatabase1, ctx->IBTransaction1);
    connect(v->ButtonFine, &QPushButton::clicked, this, guardato(&TOrdCForm::FrameOrdCBarcodeVer1ButtonFineClick));
}

// The mode has no flag of its own: it is on while the scan box is not hidden. isHidden is used
// because it reports only an explicit hide, so the answer stays right when the whole page is out
// of sight, as it is when the page change handler asks. A bar not built yet counts as mode off.
bool TOrdCForm::ModoBarcode() const
{
    const TFrameOrdCTestoButton* b = FrameOrdCTestoButton1.Costruito();
    return b && !b->EditBarcode->isHidden();
}

void TOrdCForm::FrameOrdCTestoButton1ButtonBarcodeClick()
{
    if (TestoSolaLettura()) {
        Avviso(kSolaLettura);
        return;
    }
    ImpostaModoBarcode(!ModoBarcode());
}

// Switches the barcode mode on or off and does nothing if it is already in the requested state.
// Switching on saves the enabled state of the extra buttons and the grid's edit triggers in
// properties; switching off restores them and clears the properties. The argument of
// ControlliSolaLettura says whether the controls may be used, so false locks them.
void TOrdCForm::ImpostaModoBarcode(bool attivo)
{
    TFrameOrdCTestoButton* b = FrameOrdCTestoButton1;
    TFrameOrdCTestoEdit* r = FrameOrdCTestoEdit1;
    // The bar's own commands that its read-only switch leaves alone.
    const QList<QWidget*> altri = {b->ButtonBarcodeFile, b->ButtonBarcodeFileHelp, b->ButtonBarcodeVer,
                                   b->ButtonAssociaBarcode, b->ButtonDuplica};
    if (attivo) {
        // A second activation would save the already disabled buttons as their earlier state, and
        // they would stay disabled after the mode ends.
        if (ModoBarcode()) return;
        // The row being edited is closed while its controls still work, before the lock below.
        chiudiRigaInCorso();
        b->ControlliSolaLettura(false);
        for (QWidget* w : altri) {
            w->setProperty(kAbilitatoPrima, w->isEnabled());
            w->setEnabled(false);
        }
        r->ControlliSolaLettura(false);
        // These two lines must follow the lock above, so that the mode button and the scan box
        // stay usable: the button is also the way out of the mode.
        b->ButtonBarcode->setEnabled(true);
        b->EditBarcode->setEnabled(true);
        b->EditBarcode->clear();
        b->EditBarcode->show();
        GridTesto->setProperty(kTriggerPrima, int(GridTesto->editTriggers()));
        GridTesto->setEditTriggers(QAbstractItemView::NoEditTriggers);
        if (TModelloRighe* m = r->ModelloGriglia()) m->SetSolaLettura(true);
        b->EditBarcode->setFocus();
        return;
    }
    if (!ModoBarcode()) return;
    b->EditBarcode->clear();
    b->EditBarcode->hide();
    for (QWidget* w : altri) {
        const QVariant prima = w->property(kAbilitatoPrima);
        // Only a saved state is restored. Setting an invalid QVariant afterwards removes the
        // property, so an old value can't be applied later.
        if (prima.isValid()) w->setEnabled(prima.toBool());
        w->setProperty(kAbilitatoPrima, QVariant());
    }
    const QVariant trigger = GridTesto->property(kTriggerPrima);
    if (trigger.isValid()) GridTesto->setEditTriggers(QAbstractItemView::EditTriggers(trigger.toInt()));
    GridTesto->setProperty(kTriggerPrima, QVariant());
    // The model returns to the read-only state of the rows, not simply to editable, and this
    // happens even when the page has already changed.
    if (TModelloRighe* m = r->ModelloGriglia()) m->SetSolaLettura(r->SolaLettura);
    // Off the rows page the page's own opening sets the controls.
    if (NoteBook->currentIndex() != PaginaTesto) return;
    b->ControlliSolaLettura(!TestoSolaLettura());
    r->ControlliSolaLettura(!r->SolaLettura);
    r->SettaFocusIniziale();
}

// Handles Enter in the scan box. The Kelv personalisation reads the scan as a serial barcode, any
// other as an article code. Errors end here with a message that quotes the scan.
void TOrdCForm::FrameOrdCTestoButton1EditBarcodeInvio()
{
    QLineEdit* box = FrameOrdCTestoButton1->EditBarcode;
    const QString scan = box->text();
    if (scan.isEmpty()) return;
    // Whatever happens, the box is ready for the next scan.
    const TCasellaBarcodePronta pronta(box);
    try {
        if (TestoSolaLettura()) {
            Avviso(kSolaLettura);
            return;
        }
        if (ModuloDocumenti()->ModelloPers().Kelv())
            LetturaBarcodeSeriale(scan);
        else
            LetturaBarcodeArticolo(scan);
    } catch (const std::exception& e) {
        plat::MemTable& t = FrameOrdCTestoEdit1->Righe();
        // A new row that was still being inserted when the error came is dropped, so no
        // half-filled row stays in the order.
        if (t.state() == plat::Dataset::Insert) t.cancel();
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del barcode ") + scan, testo(e)));
    }
}

// Adds the article of a serial barcode to the rows. The barcode is first checked against the rows
// present, then decoded into them. If decoding fails, the user may complete the classifications in
// a dialog, and the same scan is decoded once more.
void TOrdCForm::LetturaBarcodeSeriale(const QString& barcode)
{
    TDataModuleLert* dm = ModuloDocumenti();
    TFrameOrdCTestoEdit* r = FrameOrdCTestoEdit1;
    plat::MemTable& righe = r->Righe();
    // Without the warehouse module the composition is 0, which is also the value that allows the
    // second attempt below.
    const int composizione = dm->ModuloMagazzino ? dm->ModuloMagazzino->ValoreStdCompSeriali() : 0;
    chiudiRigaInCorso();
    const QString rifiuto = RifiutoBarcodeSeriale(barcode, composizione, righe, QStringLiteral("SERIALE"));
    if (!rifiuto.isEmpty()) {
        Avviso(rifiuto);
        return;
    }
    const QString cliente = r->Testo() ? r->Testo()->CodiceCliente : QString();
    const QString data = r->EditDataDoc->text();
    // The decoder counts a barcode equal to the last one as a repeated scan;
    // a second attempt at the same scan is not a repeat of it.
    const QString ultimoPrima = UltimoBarcode;
    auto decodifica = [&] {
        return dm->BarcodeCodiceArtSeriale(barcode, QStringLiteral("C"), cliente, data, UltimoBarcode, false, righe,
                                           CaricamentoTesto, TestoModificato, r->EditEstCod);
    };
    bool decodificato = decodifica();
    // The dialog is offered only with composition 0 and when the setting does not hold "1";
    // otherwise a failed decoding goes straight to the final message.
    if (!decodificato && composizione == 0 &&
        dm->ValoreTabX(QStringLiteral("DisCreazioneCodAnamagDaBarcode"), false).trimmed() != QLatin1String("1")) {
        // The classifications the barcode names are completed, then read anew.
        {
            TFormDecClassKELV dialogo(this, dm->SlotContesto);
            dialogo.SettaCaselle(barcode);
            dialogo.showModal();
        }
        // A fresh snapshot of the main transaction sees what the dialog
        // created; the order list is opened on it again.
        QueryAux1.close();
        plat::Transaction& tr = Contesto()->IBTransaction1;
        if (tr.inTransaction()) tr.commit();
        AggiornaLista(IdOrdC);
        // The first attempt may have changed UltimoBarcode, so its value from before the scan is
        // put back; otherwise the retry could be taken for a repeated scan.
        UltimoBarcode = ultimoPrima;
        decodificato = decodifica();
    }
    r->CalcolaImportoRiga();
    // Posts only if a row is still open, since the decoder may have left none in editing.
    if (righe.isEditing()) righe.post();
    if (!decodificato) Avviso(TestoBarcodeNonDecodificato(barcode));
}

// Adds one piece of the scanned article. If the code and extension are already in the rows, the
// user is asked whether to raise that row's quantity; otherwise the article must exist in the
// register before a new row with quantity 1 is made.
void TOrdCForm::LetturaBarcodeArticolo(const QString& barcode)
{
    TDataModuleLert* dm = ModuloDocumenti();
    TFrameOrdCTestoEdit* r = FrameOrdCTestoEdit1;
    plat::MemTable& righe = r->Righe();
    const bool deduci = dm->ValoreTabX(QStringLiteral("DeduciEstensioneBarcode"), false).trimmed() == QLatin1String("1");
    const TCodiceScansionato c = LeggiCodiceScansionato(barcode, deduci);
    chiudiRigaInCorso();
    const int riga = RigaDelCodice(righe, c, QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE"));
    if (riga >= 0) {
        // A refusal leaves the order as it is: no second row is added for the same article.
        if (!Conferma(QString::fromUtf8(
                "L'articolo scansionato è già presente nel documento corrente: aumentare la quantità di 1?")))
            return;
        righe.moveTo(riga);
        righe.edit();
        plat::Field& q = righe.fieldByName(QStringLiteral("QUANTITAINCIFRE"));
        // The fraction is dropped before adding the piece, so 2.5 becomes 3 and 4 becomes 5.
        q.setValue(std::trunc(q.asFloat()) + 1);
        r->CalcolaImportoRiga();
        if (righe.isEditing()) righe.post();
        return;
    }
    // A code longer than the column is in no register entry.
    plat::Field& codice = righe.fieldByName(QStringLiteral("CODICEARTICOLO"));
    TTabXForm* ctx = Contesto();
    // The length test comes first, so a code that is too long never reaches the register query. A
    // column size of 0 means that no length is checked.
    if ((codice.size() > 0 && c.Codice.size() > codice.size()) ||
        !CodiceInAnagrafica(ctx->IBDatabase1, ctx->IBTransaction1, c)) {
        Avviso(TestoCodiceNonInAnagrafica(c));
        return;
    }
    r->NuovaRiga();
    // NuovaRiga may not open a row. Without this check the values below would be written outside
    // an insert.
    if (righe.state() != plat::Dataset::Insert) return;
    if (!c.Estensione.isEmpty()) righe.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(c.Estensione);
    codice.setValue(c.Codice);
    righe.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
    // An article the row editor refuses (blocked) adds no row; the refusal
    // has been told.
    if (!r->AgganciaArticolo()) {
        righe.cancel();
        return;
    }
    r->CalcolaImportoRiga();
    if (righe.isEditing()) righe.post();
}

// Imports a list of serial barcodes into the rows. ImportaBarcodeDaFile hands them over one by
// one, and the function passed to it decodes each and returns whether that worked.
void TOrdCForm::FrameOrdCTestoButton1ButtonBarcodeFileClick()
{
    if (TestoSolaLettura()) {
        Avviso(kSolaLettura);
        return;
    }
    const QString percorso = ChiediFileBarcode(this, ScegliFileBarcode);
    // No path means that no file was chosen, and nothing is changed.
    if (percorso.isEmpty()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    TFrameOrdCTestoEdit* r = FrameOrdCTestoEdit1;
    plat::MemTable& righe = r->Righe();
    chiudiRigaInCorso();
    const QString cliente = r->Testo() ? r->Testo()->CodiceCliente : QString();
    const QString data = r->EditDataDoc->text();
    // The last barcode is kept in a local variable, so the import detects repeats within the file
    // only and leaves the UltimoBarcode of the manual scans untouched.
    QString ultimo;
    ImportaBarcodeDaFile(percorso, [&](const QString& barcode) {
        const bool ok = dm->BarcodeCodiceArtSerialeKELV(barcode, QStringLiteral("C"), cliente, data, ultimo, false, righe,
                                                        CaricamentoTesto, TestoModificato, r->EditEstCod);
        r->CalcolaImportoRiga();
        // Each row is stored before the next barcode is decoded, so the decoder finds the earlier
        // ones already in the rows.
        if (righe.isEditing()) righe.post();
        return ok;
    });
}

void TOrdCForm::FrameOrdCTestoButton1ButtonBarcodeFileHelpClick()
{
    Informazione(QStringLiteral("Il pulsante FILE consente di creare un ordine a partire da una lista di barcode colli\r"));
}

void TOrdCForm::FrameOrdCTestoButton1ButtonBarcodeVerClick()
{
    // The order's id is read before the rows are closed, from the open text if it has one and
    // otherwise from the form.
    const QString id = FrameOrdCTestoEdit1->Testo() && !FrameOrdCTestoEdit1->Testo()->IdOrdine.isEmpty()
                           ? FrameOrdCTestoEdit1->Testo()->IdOrdine
                           : IdOrdC;
    // The check reads the stored rows: the rows are closed (and stored) first.
    if (!ChiudiRighe() || NoteBook->currentIndex() == PaginaTesto) return;
    MostraPagina(PaginaBarcodeVer);
    try {
        FrameOrdCBarcodeVer1->CaricaAnteprimaVerifica(id);
    } catch (const std::exception& e) {
        // The rows are already closed at this point, so after a failed load the user is taken to
        // the list and not back to the rows.
        MostraPagina(PaginaLista);
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura degli articoli dell'ordine"), testo(e)));
        return;
    }
    FrameOrdCBarcodeVer1->AbilitaControlli(true);
    FrameOrdCBarcodeVer1->EditBarcode->setFocus();
}

// Ends the verification and goes back to the rows. If the user chooses to stay because pieces are
// missing, the scan box gets the focus again.
void TOrdCForm::FrameOrdCBarcodeVer1ButtonFineClick()
{
    if (!FrameOrdCBarcodeVer1->ControlloUscita()) {
        FrameOrdCBarcodeVer1->EditBarcode->setFocus();
        return;
    }
    VaiAlTesto();
    // An order another user deleted meanwhile leaves the list page.
    if (NoteBook->currentIndex() != PaginaTesto) {
        if (NoteBook->currentIndex() == PaginaBarcodeVer) MostraPagina(PaginaLista);
        return;
    }
    // The rows were closed for the check, so an editable order is locked again on return; a
    // read-only one needs no lock.
    if (!TestoSolaLettura()) LockOrdC();
}

} // namespace warf
