// The barcode panel of the rows page: scanned codes and serials become
// rows, the serials of incoming notes checked against this note, the other
// incoming notes of its line and the purchase orders its notes name, and a
// file of scans (or of serials and cartons) read into the rows.
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <cmath>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lookup/DecClassKelv.h"
#include "documents/core/rows/BarcodeRighe.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/seriali/ImportSerialiBox.h"
#include "documents/core/tags/TagPO.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/data/NumberText.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Shared by the four entry points that can change rows: the mode button, a scan, the quantity
// command and the file import.
const QString kSolaLettura = QStringLiteral("Testo in sola lettura");
// Kept on the grid while the barcode mode makes it read-only.
const char* const kTriggerPrima = "editTriggersPrimaDelBarcode";

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Decides what a scanned text means on this page. When true it is a serial that the document
// module decodes into a row; when false it is an article code that adds a piece to its row or
// starts a new one.
bool kelv(TDataModuleLert* dm) { return dm->ModelloPers().Kelv(); }

// Without a warehouse module the value is 0, the one value with which decodificaSeriale may offer
// the classification dialog.
int composizioneSeriali(TDataModuleLert* dm)
{
    return dm->ModuloMagazzino ? dm->ModuloMagazzino->ValoreStdCompSeriali() : 0;
}

// A setting counts as on only if its trimmed text is exactly "1"; an empty value, "0" or "01" all
// read as off.
bool tabXUno(TDataModuleLert* dm, const char* nome)
{
    return dm->ValoreTabX(QString::fromLatin1(nome), false).trimmed() == QLatin1String("1");
}

// Handed to the code import as a function and called directly by the carton import. It asks for a
// reset before a new attempt because rows made before the failing code stay in the table.
QString testoErroreImport(const QString& barcode)
{
    return QStringLiteral("Errore nell'import del barcode \"") + barcode +
           QStringLiteral("\". Termino esecuzione import, prima di ripetere l'import premere Azzera tutto");
}

QString testoGiaInLinea(const QString& barcode)
{
    return QStringLiteral("Il barcode ") + barcode +
           QStringLiteral(" è già caricato in altri documenti della stessa linea di carico");
}

// One count on a read-committed transaction of its own.
qint64 conta(TTabXForm* ctx, const QString& sql, const ParametriSql& parametri)
{
    // A read-committed transaction sees notes and orders that others have committed up to now,
    // which the longer-lived snapshot of the main transaction could miss.
    std::unique_ptr<plat::Transaction> tr = AvviaTransazioneReadCommitted(ctx->IBDatabase1);
    qint64 n = 0;
    {
        // The inner block destroys the statement before the transaction it runs on is ended below.
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        ImpostaIstruzione(s, sql, parametri);
        s.execQuery();
        if (!s.eof()) n = s.field(0).asInt64();
    }
    tr->forceEnd();
    return n;
}

} // namespace

// Connects the panel's signals to the form's handlers. The buttons may be null and are then
// skipped, while the scan field and the panel are used unchecked and must exist.
void TDDTForm::collegaBarcode()
{
    TFrameDDTTestoButton* b = FrameDDTTestoButton1;
    const std::pair<QPushButton*, void (TDDTForm::*)()> comandi[] = {
        {b->ButtonBarcode, &TDDTForm::FrameDDTTestoButton1ButtonBarcodeClick},
        {b->ButtonImpostaQta, &TDDTForm::FrameDDTTestoButton1ButtonBarcodeQuantitaClick},
        {b->ButtonBarcodeFile, &TDDTForm::FrameDDTTestoButton1ButtonBarcodeFileClick},
    };
    // The init-capture copies the method pointer into the lambda: a structured binding can't be
    // captured by name before C++20, and the loop variable is gone by the time of a click.
    for (const auto& [p, comando] : comandi)
        if (p) connect(p, &QPushButton::clicked, this, plat::guarded([this, c = comando] { (this->*c)(); }, this));
    // A scanner that closes its code with Enter submits it the same way as a code typed by hand.
    connect(b->EditBarcodeCodiceFornArt, &QLineEdit::returnPressed, this,
            plat::guarded([this] { FrameDDTTestoButton1EditBarcodeCodiceFornArtInvio(); }, this));
    // F9 while the panel is shown: the quantity of the last row.
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), b->PanelBarcode, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f9, &QShortcut::activated, this, plat::guarded([this] {
                if (ModoBarcode()) FrameDDTTestoButton1ButtonBarcodeQuantitaClick();
            }, this));
    // Leaving the rows page ends the barcode mode.
    connect(NoteBook, &QStackedWidget::currentChanged, this, [this](int pagina) {
        // The index has already changed when this signal arrives, so ImpostaModoBarcode(false)
        // restores the grid and the close button but stops before it touches the page's other
        // controls or the focus.
        if (pagina != PaginaTesto && ModoBarcode()) ImpostaModoBarcode(false);
    });
}

// No separate flag exists: the mode is on exactly while the panel isn't hidden. isHidden() is used
// because it stays false when only the surrounding page is out of view, so the page-change handler
// can still see that the mode was on; isVisible() would already say no. A frame pointer that is
// null counts as mode off.
bool TDDTForm::ModoBarcode() const
{
    const TFrameDDTTestoButton* b = FrameDDTTestoButton1.Costruito();
    return b && !b->PanelBarcode->isHidden();
}

void TDDTForm::FrameDDTTestoButton1ButtonBarcodeClick()
{
    // Read-only rows block only the way in; a mode that is already on can still be left.
    if (!ModoBarcode() && TestoSolaLettura()) {
        Avviso(kSolaLettura);
        return;
    }
    ImpostaModoBarcode(!ModoBarcode());
}

// Switches between hand editing and scanning. Both directions return at once if the mode is
// already as asked, and on entering this matters: a second pass would save NoEditTriggers as the
// grid's earlier triggers, and leaving would then restore a grid that can't be edited.
void TDDTForm::ImpostaModoBarcode(bool attivo)
{
    TFrameDDTTestoButton* b = FrameDDTTestoButton1;
    TFrameDDTTestoEdit* r = FrameDDTTestoEdit1;
    if (attivo) {
        if (ModoBarcode()) return;
        // The row in progress is closed while the grid is still in its normal state, before
        // editing is taken away from it.
        chiudiRigaInCorso(r->TableTesto());
        b->ControlliSolaLettura(false, TestoSolaLettura() && b->OccupatoDaAltroUtente());
        r->ControlliSolaLettura(false);
        // Set after the call that puts the frame's controls in read-only state, so that the button
        // that ends the mode and the panel that takes the scans are enabled whatever that call did
        // to them.
        b->ButtonBarcode->setEnabled(true);
        b->PanelBarcode->setEnabled(true);
        b->ButtonChiudi->setEnabled(false);
        // The triggers are stored as an int in a dynamic property and cast back to the flag type
        // on leaving.
        GridTesto->setProperty(kTriggerPrima, int(GridTesto->editTriggers()));
        GridTesto->setEditTriggers(QAbstractItemView::NoEditTriggers);
        if (TModelloRighe* m = r->ModelloGriglia()) m->SetSolaLettura(true);
        // The frame is marked writable although its grid model has just been made read-only:
        // typing into the grid is closed, but scans go on writing rows through the frame.
        r->TestoSolaLettura = false;
        b->EditBarcodeCodiceFornArt->clear();
        b->PanelBarcode->show();
        b->EditBarcodeCodiceFornArt->setFocus();
        return;
    }
    if (!ModoBarcode()) return;
    b->EditBarcodeCodiceFornArt->clear();
    b->PanelBarcode->hide();
    const QVariant trigger = GridTesto->property(kTriggerPrima);
    if (trigger.isValid()) GridTesto->setEditTriggers(QAbstractItemView::EditTriggers(trigger.toInt()));
    // Setting an invalid QVariant removes the dynamic property, so the next entry starts with
    // nothing saved.
    GridTesto->setProperty(kTriggerPrima, QVariant());
    // A relock that failed meanwhile leaves the rows read-only.
    r->TestoSolaLettura = TestoSolaLettura();
    if (TModelloRighe* m = r->ModelloGriglia()) m->SetSolaLettura(r->TestoSolaLettura);
    b->ButtonChiudi->setEnabled(true);
    // When the mode ends because another page was chosen, the panel, the grid and the close button
    // are already restored; the remaining controls and the focus are only set with the rows page
    // in front.
    if (NoteBook->currentIndex() != PaginaTesto) return;
    b->ControlliSolaLettura(!TestoSolaLettura());
    r->ControlliSolaLettura(!TestoSolaLettura());
    b->ButtonBarcode->setEnabled(!TestoSolaLettura());
    r->SettaFocusIniziale();
}

// The sound file comes from a setting; with an empty value errors are silent and only the message
// is shown.
void TDDTForm::SuonoErroreBarcode()
{
    TDataModuleLert* dm = ModuloDocumenti();
    const QString file = dm->ValoreTabX(QStringLiteral("SUONOERROREDDTCAR"), false).trimmed();
    if (!file.isEmpty()) dm->StockAudioPlayer.play(file);
}

// Handles one scan. A serial is checked and then passed to InvioBarcode; an article code either
// raises the quantity of the row that holds it or creates a row with quantity 1. The early returns
// leave the text in the field, so that a refused code can be read and corrected.
void TDDTForm::FrameDDTTestoButton1EditBarcodeCodiceFornArtInvio()
{
    QLineEdit* box = FrameDDTTestoButton1->EditBarcodeCodiceFornArt;
    // A copy, because InvioBarcode empties the field before the messages below need the text.
    const QString scan = box->text();
    if (scan.isEmpty()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    plat::MemTable& righe = FrameDDTTestoEdit1->TableTesto();
    // The field is emptied once the scan was taken; a refusal keeps it.
    bool svuota = true;
    try {
        if (TestoSolaLettura()) {
            Avviso(kSolaLettura);
            return;
        }
        // Done before the duplicate search, so that no half-edited row is open when the table is
        // searched and moved.
        chiudiRigaInCorso(righe);
        if (kelv(dm)) {
            const auto rifiuto = [&](const QString& messaggio) {
                SuonoErroreBarcode();
                Errore(messaggio);
                svuota = false;
            };
            // The checks run from cheap to costly: length, then the rows in memory, then the
            // queries, which only an incoming note needs. Each Verifica function that returns bool
            // gives true when the serial is absent, so a false is the refusal.
            if (!LunghezzaBarcodeSerialeValida(scan, composizioneSeriali(dm))) return rifiuto(TestoLunghezzaBarcodeNonValida(scan));
            if (!VerificaBarCodePresenteDocCorr(scan)) return rifiuto(TestoBarcodeGiaInserito(scan));
            if (ModoCarico) {
                if (!VerificaBarCodePresenteDocLinea(scan)) return rifiuto(testoGiaInLinea(scan));
                // The check has already played the sound and told the user, or the user has
                // answered No, so nothing more is shown here.
                if (VerificaBarCodePresenteDocPO(scan) == -1) {
                    svuota = false;
                    return;
                }
            }
            // A serial that can't be decoded is reported but does not stay in the field, since
            // InvioBarcode clears it on every outcome.
            if (!InvioBarcode()) {
                SuonoErroreBarcode();
                Errore(TestoBarcodeNonDecodificato(scan));
            }
        } else {
            const TCodiceScansionato c = LeggiCodiceScansionato(scan, tabXUno(dm, "DeduciEstensioneBarcode"));
            // Code and extension are compared together; a negative result means that no row holds
            // the pair.
            const int riga = RigaDelCodice(righe, c, QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE"));
            if (riga >= 0) {
                // Answering No changes no row, and the scan is dropped from the field all the
                // same.
                if (Conferma(QString::fromUtf8(
                        "L'articolo scansionato è già presente nel documento corrente: aumentare la quantità di 1?"))) {
                    righe.moveTo(riga);
                    righe.edit();
                    plat::Field& q = righe.fieldByName(QStringLiteral("QUANTITAINCIFRE"));
                    // The old quantity is rounded to a whole number before the piece is added: 2
                    // becomes 3, 2.4 becomes 3, and 2.5 becomes 4 because std::round takes halves
                    // away from zero.
                    q.setValue(std::round(q.asFloat()) + 1);
                    FrameDDTTestoEdit1->CalcolaImportoRiga();
                    // The state is asked again because the amount calculation runs on the open
                    // row; the post is made only if the row is still being edited.
                    if (righe.isEditing()) righe.post();
                    Stato.RigheModificate = true;
                }
            } else {
                // A code longer than the column is in no register entry.
                plat::Field& codice = righe.fieldByName(QStringLiteral("CODICEARTICOLO"));
                TTabXForm* ctx = Contesto();
                // A field with size 0 has no length limit to test. If the size is 30, a code of 31
                // characters is refused by the first test and the database isn't asked.
                if ((codice.size() > 0 && c.Codice.size() > codice.size()) ||
                    !CodiceInAnagrafica(ctx->IBDatabase1, ctx->IBTransaction1, c)) {
                    SuonoErroreBarcode();
                    Avviso(TestoCodiceNonInAnagrafica(c));
                    svuota = false;
                    return;
                }
                FrameDDTTestoEdit1->NuovaRiga();
                // If NuovaRiga did not bring the table into Insert, nothing is written, so the
                // values below can't land on an existing row.
                if (righe.state() == plat::Dataset::Insert) {
                    if (!c.Estensione.isEmpty()) righe.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(c.Estensione);
                    codice.setValue(c.Codice);
                    righe.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
                    righe.fieldByName(QStringLiteral("UBICAZIONE")).setValue(UbicazioneCorrente);
                    // An article the row editor refuses (blocked) adds no
                    // row; the refusal has been told.
                    if (FrameDDTTestoEdit1->DecodificaRigaArticolo(c.Codice, c.Estensione)) {
                        if (righe.state() == plat::Dataset::Insert || righe.isEditing()) {
                            FrameDDTTestoEdit1->CalcolaImportoRiga();
                            if (righe.isEditing()) righe.post();
                        }
                        Stato.RigheModificate = true;
                    } else if (righe.isEditing()) {
                        righe.cancel();
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        // A row still in Insert is dropped so that the failed scan doesn't leave it half filled.
        // On the serial path InvioBarcode has run its own closing step before it passes the
        // exception on, so there the field is already empty.
        if (righe.state() == plat::Dataset::Insert) righe.cancel();
        svuota = false;
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del barcode ") + scan, testo(e)));
    }
    if (svuota) box->clear();
    box->setFocus();
}

// Returns true when the serial is NOT in the note. It searches the rows in memory, so rows that
// have not been saved yet count too.
bool TDDTForm::VerificaBarCodePresenteDocCorr(const QString& barcode)
{
    return !BarcodeInRighe(FrameDDTTestoEdit1->TableTesto(), barcode, QStringLiteral("SERIALE"));
}

// Returns true when no other incoming note of the same line holds the serial. The current note is
// left out by its ID because its rows are checked in memory by VerificaBarCodePresenteDocCorr. The
// condition on R.SERIALE also drops notes without rows, despite the LEFT JOIN.
bool TDDTForm::VerificaBarCodePresenteDocLinea(const QString& barcode)
{
    const qint64 n = conta(Contesto(),
                           QStringLiteral("SELECT COUNT(*) FROM DDTCAR D LEFT JOIN RIGHEDDTCAR R ON D.ID = R.CODICEDOCUMENTO "
                                          "WHERE D.LINEA = :LINEA AND D.ID <> :ID AND R.SERIALE = :SERIALE"),
                           {{QStringLiteral("LINEA"), campoNota(QStringLiteral("LINEA"))},
                            {QStringLiteral("ID"), IdDDTCorrente.toLongLong()},
                            {QStringLiteral("SERIALE"), barcode}});
    return n <= 0;
}

// Returns 0 to go on and -1 to stop, unlike the two checks above, which return bool. With the
// setting off it gives 0 without reading the notes text.
int TDDTForm::VerificaBarCodePresenteDocPO(const QString& barcode)
{
    TDataModuleLert* dm = ModuloDocumenti();
    if (!tabXUno(dm, "ControlloPoDdtCar")) return 0;
    const std::optional<tagnote::RiferimentiPO> po = tagnote::LeggiRiferimentiPO(campoNota(QStringLiteral("NOTE")));
    // Without a reference there is nothing to compare, so the user decides: Yes gives 0, any other
    // answer -1. This return also guarantees that the IN list built below has at least one entry;
    // an empty one would not be valid SQL.
    if (!po || po->Riferimenti.isEmpty()) {
        SuonoErroreBarcode();
        const int r = plat::messageDlg(QStringLiteral("Attenzione mancano indicazioni per controllo PO nelle note proseguire lo stesso?"),
                                       plat::MsgType::Information, plat::mbYesNo);
        return r == plat::mrYes ? 0 : -1;
    }
    // One bound parameter per reference; the names are ours.
    QStringList nomi;
    ParametriSql parametri{{QStringLiteral("SERIALE"), barcode}};
    // Two references give the names PO0 and PO1 and the text "D.INFO1 IN (:PO0, :PO1)", with the
    // values bound separately.
    for (int i = 0; i < po->Riferimenti.size(); ++i) {
        const QString nome = QStringLiteral("PO%1").arg(i);
        nomi << QLatin1Char(':') + nome;
        parametri.emplace_back(nome, po->Riferimenti.at(i));
    }
    const qint64 n = conta(Contesto(),
                           QStringLiteral("SELECT COUNT(*) FROM ORDF D LEFT JOIN RIGHEORDF R ON D.ID = R.CODICEDOCUMENTO "
                                          "WHERE D.INFO1 IN (") +
                               nomi.join(QStringLiteral(", ")) + QStringLiteral(") AND R.SERIALE = :SERIALE"),
                           parametri);
    // One match is enough: the serial may belong to any of the orders named, not to all of them.
    if (n > 0) return 0;
    SuonoErroreBarcode();
    Informazione(QStringLiteral("Attenzione il BARCODE ") + barcode + QStringLiteral(" non ricade fra i barcode degli ordini con PO ") +
                 po->Testo + QStringLiteral(" IMPOSSIBILE PROSEGUIRE. Correggere o disabilitare il controllo PO."));
    return -1;
}

namespace {

// The serial of the barcode field decoded into a new row; when it is not
// decoded, and the company lets the classification dialog create the
// article, the dialog is shown and the decoding tried once more on a fresh
// snapshot. What the decoding wrote stays as it left it.
bool decodificaSeriale(TDDTForm& f, const QString& barcode)
{
    TDataModuleLert* dm = f.ModuloDocumenti();
    TFrameDDTTestoEdit* r = f.FrameDDTTestoEdit1;
    plat::MemTable& righe = r->TableTesto();
    // The extension box is passed to the decoding, so article editing is switched on first if the
    // box is read-only.
    if (r->EditEstensione->isReadOnly()) r->AbilitaEditazioneArticolo(true);
    // The partner type set on the frame wins. If it is empty, an incoming note uses F and an
    // outgoing one C, and the next line takes the supplier or the customer code to match.
    const QString tipo = r->TipoCliForDoc.isEmpty() ? (f.ModoCarico ? QStringLiteral("F") : QStringLiteral("C")) : r->TipoCliForDoc;
    const QString partner = tipo == QLatin1String("F") ? r->CodiceFornitoreDoc : r->CodiceClienteDoc;
    const QString data = r->EditDataDoc->text();
    // The decoding receives UltimoBarcode itself and may change it; the value is kept so that a
    // second attempt starts from the same state as the first.
    const QString ultimoPrima = f.UltimoBarcode;
    auto decodifica = [&] {
        return dm->BarcodeCodiceArtSeriale(barcode, tipo, partner, data, f.UltimoBarcode, f.ModoCarico, righe,
                                           f.Stato.CaricamentoRighe, f.Stato.RigheModificate, r->EditEstensione);
    };
    bool ok = decodifica();
    // All four conditions are needed for the dialog: a failed decoding, the serial mode, a
    // composition value of 0 and the setting that disables creation not being "1". Otherwise the
    // first failure is final.
    if (!ok && kelv(dm) && composizioneSeriali(dm) == 0 && !tabXUno(dm, "DisCreazioneCodAnamagDaBarcode")) {
        // A new row that is still empty is removed before the dialog opens; one in which the
        // decoding has written something is kept.
        if (righe.state() == plat::Dataset::Insert && TDDTForm::RigaVuota(righe)) righe.cancel();
        {
            TFormDecClassKELV dialogo(&f, dm->SlotContesto);
            dialogo.SettaCaselle(barcode);
            dialogo.showModal();
        }
        // A fresh snapshot of the main transaction sees what the dialog
        // created; the note's lock lives in the other transaction.
        f.QueryAux1.close();
        plat::Transaction& tr = f.Contesto()->IBTransaction1;
        // The commit ends the old snapshot, and it comes after the block that destroys the dialog
        // and after QueryAux1 is closed. Without it the second attempt could not see an article
        // created meanwhile.
        if (tr.inTransaction()) tr.commit();
        f.AggiornaLista(f.IdDDTCorrente);
        f.UltimoBarcode = ultimoPrima;
        // The dialog's result isn't read: confirmed or cancelled, the decoding is repeated once
        // and that result is the one returned.
        ok = decodifica();
    }
    return ok;
}

// The decoded row takes the location and, from a carton file, its carton.
void completaRiga(TDDTForm& f, const QString* codiceCartone, const QString* serialeCartone)
{
    // Works on the current row, so it must follow a successful decoding directly, before anything
    // moves the table. A null pointer leaves its carton column untouched, which is how a plain
    // scan differs from the carton file.
    plat::MemTable& righe = f.FrameDDTTestoEdit1->TableTesto();
    if (righe.isEmpty()) return;
    // The decoding may have posted the row already; it is then reopened to take the remaining
    // values.
    if (!righe.isEditing()) righe.edit();
    righe.fieldByName(QStringLiteral("UBICAZIONE")).setValue(f.UbicazioneCorrente);
    if (codiceCartone) righe.fieldByName(QStringLiteral("CODICECARTONE")).setValue(*codiceCartone);
    if (serialeCartone) righe.fieldByName(QStringLiteral("SERIALECARTONE")).setValue(*serialeCartone);
    righe.post();
    f.Stato.RigheModificate = true;
}

// The end of every decoding: the field emptied, the current row's amount
// recomputed and any row left pending closed.
void chiudiDecodifica(TDDTForm& f)
{
    plat::MemTable& righe = f.FrameDDTTestoEdit1->TableTesto();
    f.FrameDDTTestoButton1->EditBarcodeCodiceFornArt->clear();
    // An empty table has no current row whose amount could be computed.
    if (!righe.isEmpty()) f.FrameDDTTestoEdit1->CalcolaImportoRiga();
    // Only a new row without content is cancelled. Any other pending row is posted, also after a
    // decoding that failed.
    if (righe.state() == plat::Dataset::Insert && TDDTForm::RigaVuota(righe))
        righe.cancel();
    else if (righe.isEditing())
        righe.post();
}

} // namespace

// Takes the serial from the field and not from a parameter, so a caller such as the file import
// must write it there first. The closing step runs on success, on failure and on an exception,
// which is then passed on to the caller.
bool TDDTForm::InvioBarcode()
{
    const QString barcode = FrameDDTTestoButton1->EditBarcodeCodiceFornArt->text();
    bool ok = false;
    try {
        ok = decodificaSeriale(*this, barcode);
        if (ok) completaRiga(*this, nullptr, nullptr);
    } catch (...) {
        chiudiDecodifica(*this);
        throw;
    }
    chiudiDecodifica(*this);
    return ok;
}

void TDDTForm::FrameDDTTestoButton1ButtonBarcodeQuantitaClick()
{
    plat::MemTable& righe = FrameDDTTestoEdit1->TableTesto();
    if (TestoSolaLettura()) {
        Avviso(kSolaLettura);
        return;
    }
    chiudiRigaInCorso(righe);
    if (righe.isEmpty()) return;
    // The quantity always goes to the last row of the table, whichever row is selected.
    righe.last();
    plat::Field& q = righe.fieldByName(QStringLiteral("QUANTITAINCIFRE"));
    const plat::FieldDef& def = righe.fieldDef(righe.fieldIndex(QStringLiteral("QUANTITAINCIFRE")));
    // The present quantity is offered with up to 15 significant digits and a decimal comma: 2.5
    // appears as "2,5", and a null as an empty box.
    QString valore = q.isNull() ? QString() : QString::number(q.asFloat(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    // Repeats until the number is valid or the user cancels. The refused text stays in valore, so
    // the next prompt shows it for correction.
    for (;;) {
        if (!InputQuery(QStringLiteral("Imposta quantità"), QStringLiteral("Inserire quantità"), valore, this)) return;
        QString numero;
        if (plat::checkNumberText(valore, def.type, def.scale, numero) == plat::NumberTextCheck::Ok) {
            // The row is opened only once the number is valid, so cancelling the prompt leaves no
            // edit pending. The value replaces the old quantity and isn't added to it.
            righe.edit();
            q.setValue(numero.toDouble());
            FrameDDTTestoEdit1->CalcolaImportoRiga();
            if (righe.isEditing()) righe.post();
            Stato.RigheModificate = true;
            break;
        }
        Avviso(QStringLiteral("Quantità \"") + valore +
               QStringLiteral("\" non valida: inserire un numero, con la virgola per i decimali (es. 2,5)"));
    }
    FrameDDTTestoButton1->EditBarcodeCodiceFornArt->setFocus();
}

// Imports a file in one of two forms: type 0 is a list of codes handled one by one, type 1 a file
// of serials with their cartons that is checked as a whole first. Only incoming notes read the
// type from the settings; outgoing ones use 0.
void TDDTForm::FrameDDTTestoButton1ButtonBarcodeFileClick()
{
    if (TestoSolaLettura()) {
        Avviso(kSolaLettura);
        return;
    }
    const QString percorso = ChiediFileBarcode(this, ScegliFileBarcode);
    if (percorso.isEmpty()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    int tipo = 0;
    if (ModoCarico) {
        const QString v = dm->ValoreTabX(QStringLiteral("TipoAcqFileSerDDTCar"), false).trimmed();
        bool numero = true;
        // An empty setting means 0. Text that is not a number ends the command here, and a number
        // other than 0 or 1 ends it just below, in both cases without a message.
        tipo = v.isEmpty() ? 0 : v.toInt(&numero);
        if (!numero) return;
    }
    if (tipo != 0 && tipo != 1) return;
    plat::MemTable& righe = FrameDDTTestoEdit1->TableTesto();
    chiudiRigaInCorso(righe);
    QLineEdit* box = FrameDDTTestoButton1->EditBarcodeCodiceFornArt;

    if (tipo == 0) {
        const bool seriali = kelv(dm);
        // The callback handles one code and returns true if it was taken; false stops the import.
        // Rows written for earlier codes are not undone.
        warf::ImportaBarcodeDaFile(
            percorso,
            [&](const QString& barcode) {
                if (seriali) {
                    // These checks concern serials being loaded, so on an outgoing note the serial
                    // goes straight to the decoding.
                    if (ModoCarico) {
                        if (!VerificaBarCodePresenteDocCorr(barcode)) {
                            SuonoErroreBarcode();
                            Errore(TestoBarcodeGiaInserito(barcode));
                            return false;
                        }
                        if (!VerificaBarCodePresenteDocLinea(barcode)) {
                            SuonoErroreBarcode();
                            Errore(testoGiaInLinea(barcode));
                            return false;
                        }
                        if (VerificaBarCodePresenteDocPO(barcode) == -1) return false;
                    }
                    // InvioBarcode reads the serial from the field and empties it again when done.
                    box->setText(barcode);
                    return InvioBarcode();
                }
                // Article codes: a code the note holds gains a piece, an
                // unknown one stops the import.
                const TCodiceScansionato c = LeggiCodiceScansionato(barcode, tabXUno(dm, "DeduciEstensioneBarcode"));
                const int riga = RigaDelCodice(righe, c, QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE"));
                // Unlike a single scan, a repeated code asks no question. A file with the same new
                // code three times creates a row with quantity 1 and raises it to 2 and then 3.
                if (riga >= 0) {
                    righe.moveTo(riga);
                    righe.edit();
                    plat::Field& q = righe.fieldByName(QStringLiteral("QUANTITAINCIFRE"));
                    q.setValue(std::round(q.asFloat()) + 1);
                } else {
                    plat::Field& codice = righe.fieldByName(QStringLiteral("CODICEARTICOLO"));
                    TTabXForm* ctx = Contesto();
                    if ((codice.size() > 0 && c.Codice.size() > codice.size()) ||
                        !CodiceInAnagrafica(ctx->IBDatabase1, ctx->IBTransaction1, c)) {
                        SuonoErroreBarcode();
                        Avviso(TestoCodiceNonInAnagrafica(c));
                        return false;
                    }
                    FrameDDTTestoEdit1->NuovaRiga();
                    if (righe.state() != plat::Dataset::Insert) return false;
                    if (!c.Estensione.isEmpty()) righe.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(c.Estensione);
                    codice.setValue(c.Codice);
                    righe.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
                    righe.fieldByName(QStringLiteral("UBICAZIONE")).setValue(UbicazioneCorrente);
                    // A refused article cancels its row and also stops the import, while in a
                    // single scan it only drops that scan.
                    if (!FrameDDTTestoEdit1->DecodificaRigaArticolo(c.Codice, c.Estensione)) {
                        if (righe.isEditing()) righe.cancel();
                        return false;
                    }
                }
                // Reached by both branches, so the amount follows the quantity whether the row is
                // new or already existed.
                FrameDDTTestoEdit1->CalcolaImportoRiga();
                if (righe.isEditing()) righe.post();
                Stato.RigheModificate = true;
                return true;
            },
            testoErroreImport);
        box->setFocus();
        return;
    }

    // Serial and carton file: checked as a whole before any row is made.
    TInfoElabForm avanzamento(this);
    avanzamento.BarraProgresso->hide();
    avanzamento.ButtonAnnulla->hide();
    avanzamento.Label2->setText(QStringLiteral("Acquisizione"));
    avanzamento.Label2->setAlignment(Qt::AlignCenter);
    avanzamento.show();
    TInfoElabForm::ElaboraEventi();
    std::vector<TUnitaFileSeriali> unita;
    // On false no row has been touched, and the user has already seen the reason or declined to go
    // on.
    if (!LeggiFileSerialiBox(percorso, avanzamento, unita)) return;
    // Shown again because LeggiFileSerialiBox hides the window before it opens its own dialogs.
    avanzamento.show();
    TInfoElabForm::ElaboraEventi();
    for (const TUnitaFileSeriali& u : unita) {
        const QString& seriale = u.Seriale;
        const QString& codiceCartone = u.CodiceCartone;
        const QString& serialeCartone = u.SerialeCartone;
        box->setText(seriale);
        bool ok = false;
        try {
            // Called directly and not through InvioBarcode, which has no way to pass the carton to
            // completaRiga.
            ok = decodificaSeriale(*this, seriale);
            if (ok) completaRiga(*this, &codiceCartone, &serialeCartone);
        } catch (...) {
            // Closes the pending row and hides the progress window before the exception leaves,
            // since the caller has no access to either step.
            chiudiDecodifica(*this);
            avanzamento.hide();
            throw;
        }
        chiudiDecodifica(*this);
        // The first serial that fails ends the import: if the third of five fails, the first two
        // rows stay and the last two are never tried.
        if (!ok) {
            avanzamento.hide();
            Errore(testoErroreImport(seriale));
            return;
        }
    }
    avanzamento.hide();
    box->setFocus();
}

// Reads and checks the whole file, then asks for confirmation. It returns true only if there are
// rows, no reports and an OK; unita is filled just in that case and is otherwise left as it was
// passed in.
bool TDDTForm::LeggiFileSerialiBox(const QString& percorso, TInfoElabForm& avanzamento,
                                   std::vector<TUnitaFileSeriali>& unita)
{
    TDataModuleLert* dm = ModuloDocumenti();
    QString magazzino;
    {
        const QString linea = campoNota(QStringLiteral("LINEA"));
        TTabXForm* ctx = Contesto();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ctx->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(q, QStringLiteral("SELECT MAGAZZINOCOLLEGATO FROM LINEE WHERE NOME = :NOME"),
                          {{QStringLiteral("NOME"), linea}});
        q.open();
        // The warehouse linked to the note's line comes first. If the line isn't found or its
        // value is null or blank, the current warehouse of the module is used, and without a
        // module the name stays empty.
        if (!q.isEmpty() && !q.field(0)->isNull()) magazzino = q.field(0)->asString().trimmed();
        if (magazzino.isEmpty() && dm->ModuloMagazzino) magazzino = dm->ModuloMagazzino->MagazzinoCorrente;
    }
    TDDT_ImportSerialiBox lettore(this, dm, magazzino);
    try {
        lettore.ImportaFile(percorso);
    } catch (const std::exception& e) {
        avanzamento.hide();
        Errore(QStringLiteral("Acquisizione fallita:\r") + testo(e));
        return false;
    }
    avanzamento.hide();
    const int n = lettore.Righe.recordCount();
    // Only a file with neither rows nor reports is called empty; if there are no rows but some
    // reports, the reports are shown below instead.
    if (n == 0 && lettore.Segnalazioni.isEmpty()) {
        Avviso(QStringLiteral("Nessuna riga da importare"));
        return false;
    }
    // A single report refuses the whole file, even if other rows were read correctly.
    if (!lettore.Segnalazioni.isEmpty()) {
        TNoteForm note(this, (QStringList(lettore.Segnalazioni) << QString() << QStringLiteral("Acquisizione non consentita")).join(QLatin1Char('\n')),
                       QStringLiteral("Analisi file"), QStringLiteral("Segnalazioni:"), true);
        note.showModal();
        return false;
    }
    {
        TNoteForm note(this,
                       QStringList{QLocale(QLocale::Italian).toString(n) + QStringLiteral(" righe rilevate"),
                                   QStringLiteral("Nessuna anomalia riscontrata."), QString(),
                                   QStringLiteral("Procedere con l'acquisizione?")}
                           .join(QLatin1Char('\n')),
                       QStringLiteral("Analisi file"), QStringLiteral("Segnalazioni:"), false);
        // Closing the window in any way other than OK counts as a refusal. The count in the text
        // uses Italian grouping, so 1234 rows read as 1.234.
        if (note.showModal() != plat::mrOk) return false;
    }
    // The column positions are looked up once, before the loop reads the rows by index.
    const int cSeriale = lettore.Righe.fieldIndex(QStringLiteral("SerialeArticolo"));
    const int cCodice = lettore.Righe.fieldIndex(QStringLiteral("CodiceCartone"));
    const int cSerCart = lettore.Righe.fieldIndex(QStringLiteral("SerialeCartone"));
    unita.clear();
    for (int i = 0; i < n; ++i)
        unita.push_back({lettore.Righe.rowValue(i, cSeriale).toString(), lettore.Righe.rowValue(i, cCodice).toString(),
                         lettore.Righe.rowValue(i, cSerCart).toString()});
    return true;
}

} // namespace warf
