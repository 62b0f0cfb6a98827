/*
 * Moves supplier order rows between the order editor and files, and exports a whole order picked
 * in the list. The rows page's import asks for a file and sends it either to a preview dialog,
 * which keeps the articles recognised for the supplier, or to a dialog that asks for a brand; both
 * ways end in nuovaRiga, which adds rows to the page's in-memory table and marks the text as
 * modified. The row export reads that same table with the page's controls disabled and writes the
 * layout chosen. The order export instead reads the order from the database and writes what its
 * window shows.
 */
#include "documents/supplier_orders/fileio/DialoghiFileOrdF.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/fileio/ImportRapidoOrdF.h"
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/ErroreIO.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace C = ColonneFileRighe;

// Shared by all instances of the dialog. When set, it is called for each line reported by the
// preview, before the cancel flag is tested, so it can set Annullato and stop the reading at that
// very line.
std::function<void(TInfoElabForm&, int)> TImportFileOrdFForm::DuranteAnteprima;

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Firebird transaction parameters: concurrency gives a stable snapshot for the whole transaction,
// and nowait makes a lock conflict fail at once instead of blocking the window.
QStringList nowait() { return {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")}; }

// Firebird tells an empty string from NULL, so an absent extension has to become NULL both in the
// row's field and in the look-up that compares it. "42" passes unchanged, "" becomes a null
// variant.
QVariant nulloSeVuoto(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// The progress window of the imports and exports: a centred text, no bar,
// the cancel button only where the work can stop.
std::unique_ptr<TInfoElabForm> avanzamento(QWidget* owner, const QString& testo, bool barra, bool annulla)
{
    auto w = std::make_unique<TInfoElabForm>(owner);
    w->Label2->setText(testo);
    w->Label2->setAlignment(Qt::AlignCenter);
    w->BarraProgresso->setVisible(barra);
    w->ButtonAnnulla->setVisible(annulla);
    w->show();
    // The work that follows runs on this same thread, so without processing events here the window
    // would not be painted before it starts. The caller owns the window and closes it by dropping
    // the pointer.
    TInfoElabForm::ElaboraEventi();
    return w;
}

} // namespace

// ---------------------------------------------------------------- preview dialog

TImportFileOrdFForm::TImportFileOrdFForm(QWidget* owner, const QString& file, const QString& fornitore,
                                         TDataModuleLert* dm)
    : plat::Dialog(owner), file_(file), fornitore_(fornitore), dm_(dm)
{
    setObjectName(QStringLiteral("ImportFileOrdFForm"));
    setCaption(QStringLiteral("Opzioni import file"));
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    TTabXForm* ctx = dm->Contesto();
    // The recognition works in two transactions of the dialog's own, apart from the context's
    // IBTransaction1 and IBTransaction2, which the import uses later for its look-ups.
    trAzienda_.setDatabase(&ctx->IBDatabase1);
    trAzienda_.params = nowait();
    trListini_.setDatabase(&ctx->IBDatabase2);
    trListini_.params = nowait();

    auto* v = new QVBoxLayout(this);
    RadioOpzioni = new TGruppoScelte(QString(),
                                     {QString::fromUtf8("Il codice nel file è il codice 1"),
                                      QString::fromUtf8("Il codice nel file è il codice 2, ottieni codice 1 da listino"),
                                      QString::fromUtf8("Il codice nel file è il codice 2, ottieni codice 1 da ana. mag.")},
                                     {}, this);
    RadioOpzioni->setObjectName(QStringLiteral("RadioOpzioni"));
    RadioOpzioni->SetItemIndex(0);
    v->addWidget(RadioOpzioni);
    CheckBoxImportPrezziSconti = new QCheckBox(QStringLiteral("Importa anche colonne Prezzi+sconti"), this);
    CheckBoxImportPrezziSconti->setObjectName(QStringLiteral("CheckBoxImportPrezziSconti"));
    CheckBoxAssegnaPrezzo = new QCheckBox(QStringLiteral("Assegna automaticamente il prezzo quando manca nel file"), this);
    CheckBoxAssegnaPrezzo->setObjectName(QStringLiteral("CheckBoxAssegnaPrezzo"));
    v->addWidget(CheckBoxImportPrezziSconti);
    v->addWidget(CheckBoxAssegnaPrezzo);
    ButtonAnteprima = new QPushButton(QStringLiteral("&Anteprima"), this);
    ButtonAnteprima->setObjectName(QStringLiteral("ButtonAnteprima"));
    v->addWidget(ButtonAnteprima, 0, Qt::AlignLeft);
    MemoAnteprima = new QPlainTextEdit(this);
    MemoAnteprima->setObjectName(QStringLiteral("MemoAnteprima"));
    MemoAnteprima->setReadOnly(true);
    MemoAnteprima->setMinimumSize(460, 200);
    v->addWidget(MemoAnteprima);
    Label1 = new QLabel(QStringLiteral("NOTA: verranno importati solo gli articoli riconosciuti per il\n"
                                       "fornitore relativo all'ordine"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    v->addWidget(Label1);
    PulsantiConfermaAnnulla(this, v, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    ButtonOk->setDefault(true);
    // Cancel closes the dialog directly through its modal result. Ok is given none, because its
    // handler may have to refuse and keep the dialog open.
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    connect(ButtonAnteprima, &QPushButton::clicked, this, plat::guarded([this] { ButtonAnteprimaClick(); }, this));
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
}

TImportFileOrdFForm::~TImportFileOrdFForm()
{
    // Ends what the recognition may have left open. A dialog closed without a preview may have
    // started neither transaction, hence the test.
    for (plat::Transaction* t : {&trAzienda_, &trListini_})
        if (t->inTransaction()) t->rollback();
}

// Reads the file and fills Anteprima and the memo. It returns true only when the whole file was
// worked through; ButtonAnteprimaClick keeps that answer, and ButtonOkClick depends on it.
bool TImportFileOrdFForm::CalcolaAnteprima()
{
    MemoAnteprima->clear();
    Anteprima = {};
    TTabXForm* ctx = dm_->Contesto();
    // Only the price list option needs the second archive, so the other two go on without it. The
    // test comes before the progress window is made, leaving nothing to take down.
    if (Opzione() == TOpzioneImportOrdF::Codice2Listino && !ctx->IBDatabase2.connected()) {
        Avviso(QStringLiteral("Archivio dei listini non collegato: impossibile cercare il codice 2 nel listino. "
                              "Scegliere un'altra opzione."));
        return false;
    }
    // Built anew for each calculation, so it works with the option selected at that moment.
    TRiconoscimentoOrdF riconosci(ctx->IBDatabase1, trAzienda_, ctx->IBDatabase2, trListini_, Opzione(), fornitore_);
    auto finestra = avanzamento(this, QStringLiteral("Riga 0"), false, true);
    QString messaggio;
    TEsitoAnteprimaOrdF esito = TEsitoAnteprimaOrdF::Calcolata;
    try {
        // The reading is driven by two callbacks: the first decides whether a code and extension
        // are recognised, the second reports the line reached and answers whether to go on.
        esito = CalcolaAnteprimaOrdF(
            file_, CheckBoxImportPrezziSconti->isChecked(),
            [&](const QString& c, const QString& e) { return riconosci.Riconosciuto(c, e); },
            [&](int n) {
                if (DuranteAnteprima) DuranteAnteprima(*finestra, n);
                // The line reached is shown, and a cancel heard, a few times
                // a second: painting each line would take longer than its
                // look-up.
                if (finestra->DaMostrare(100)) {
                    finestra->Label2->setText(QStringLiteral("Riga %1").arg(n));
                    TInfoElabForm::ElaboraEventi();
                }
                // False asks the reader to stop. The cancel button can set the flag only while
                // events are processed, so a click takes effect at one of the periodic refreshes
                // above.
                return !finestra->Annullato;
            },
            Anteprima, messaggio);
    } catch (const ErroreIO& e) {
        // The progress window goes before the message is shown, so that the two do not stand on
        // the screen together.
        finestra.reset();
        Errore(QStringLiteral("Impossibile leggere il file ") + QDir::toNativeSeparators(file_) + QStringLiteral(": ") +
               e.text());
        return false;
    }
    finestra.reset();
    switch (esito) {
    case TEsitoAnteprimaOrdF::Interrotta:
        // The rows gathered before the interruption are dropped: half a file must not be imported
        // as if it were the whole. The same holds for a value that is not a number.
        Anteprima = {};
        MemoAnteprima->setPlainText(QStringLiteral("Calcolo dell'anteprima interrotto"));
        return false;
    case TEsitoAnteprimaOrdF::NonNumerico:
        Anteprima = {};
        Errore(messaggio + QStringLiteral(": correggere il file (numeri con la virgola decimale, senza punti) e "
                                          "ricalcolare l'anteprima."));
        return false;
    case TEsitoAnteprimaOrdF::Calcolata: break;
    }
    // Shows the finished preview, one entry to a line; the import itself takes its rows from
    // Anteprima, not from this text.
    MemoAnteprima->setPlainText(TestoAnteprimaOrdF(Anteprima).join(QLatin1Char('\n')));
    return true;
}

void TImportFileOrdFForm::ButtonAnteprimaClick()
{
    // Cleared first so that a calculation that ends in an exception does not leave the permission
    // of an earlier preview standing.
    AnteprimaCalcolata = false;
    AnteprimaCalcolata = CalcolaAnteprima();
}

void TImportFileOrdFForm::ButtonOkClick()
{
    // This test has to precede the next one: without a preview the recognised list is empty too,
    // and the user would be told that no article was recognised.
    if (!AnteprimaCalcolata) {
        Avviso(QStringLiteral("È necessario prima calcolare l'anteprima del file"));
        return;
    }
    if (Anteprima.Riconosciute.empty()) {
        Avviso(QStringLiteral("Nessun articolo riconosciuto da importare"));
        return;
    }
    setModalResult(plat::mrOk);
}

// ---------------------------------------------------------------- brand dialog

TImportOrdFMarchioForm::TImportOrdFMarchioForm(QWidget* owner, TDataModuleLert* dm) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("ImportOrdFMarchioForm"));
    const QString etichetta = dm->ValoreTabX(QStringLiteral("Classificazione1"), false).trimmed();
    // The firm can name this classification itself through the setting; when the setting is blank,
    // the fixed name is used for both the caption and the label.
    const QString titolo = etichetta.isEmpty() ? QStringLiteral("Classificazione 1") : etichetta;
    setCaption(titolo);
    setCentredOnScreen(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(titolo, this));
    ComboClassificazione1 = new QComboBox(this);
    ComboClassificazione1->setObjectName(QStringLiteral("ComboClassificazione1"));
    ComboClassificazione1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ComboClassificazione1->setMinimumWidth(280);
    TTabXForm* ctx = dm->Contesto();
    // The context's transaction may already be running, and it is then used as it stands.
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    st.setSql(QStringLiteral("SELECT DESCRIZIONE1 FROM CLASSIFICAZIONE1 ORDER BY DESCRIZIONE1"));
    for (st.execQuery(); !st.eof(); st.next()) ComboClassificazione1->addItem(st.field(0).asString());
    st.close();
    // Qt selects the first item as soon as it is added to an empty combo. Clearing the selection
    // forces a deliberate choice, which ButtonOkClick checks with the index below 0.
    ComboClassificazione1->setCurrentIndex(-1);
    v->addWidget(ComboClassificazione1);
    PulsantiConfermaAnnulla(this, v, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
}

// The first three characters of the chosen description are what the file reader receives: "ABCDE"
// gives "ABC", a shorter description is taken whole, and no selection gives an empty text.
QString TImportOrdFMarchioForm::Marchio() const { return ComboClassificazione1->currentText().left(3); }

void TImportOrdFMarchioForm::ButtonOkClick()
{
    if (ComboClassificazione1->currentIndex() < 0) {
        Avviso(QStringLiteral("È necessario impostare un valore"));
        return;
    }
    setModalResult(plat::mrOk);
}

// ---------------------------------------------------------------- order export dialog

TExportOrdFForm::TExportOrdFForm(QWidget* owner, const QString& idOrdine, TDataModuleLert* dm)
    : plat::Dialog(owner), id_(idOrdine), dm_(dm)
{
    setObjectName(QStringLiteral("ExportOrdFForm"));
    setCaption(QStringLiteral("Esportazione ordine"));
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    auto* v = new QVBoxLayout(this);
    auto* sopra = new QHBoxLayout;
    RadioTipoEsportazione = new TGruppoScelte(QString(), {QStringLiteral("Esportazione Excel"), QStringLiteral("Esportazione Drevak")},
                                              {}, this);
    RadioTipoEsportazione->setObjectName(QStringLiteral("RadioTipoEsportazione"));
    RadioTipoEsportazione->SetItemIndex(0);
    RadioCodiceEsportazione =
        new TGruppoScelte(QStringLiteral(" Codice Esportazione "), {QStringLiteral("Codice 2"), QStringLiteral("Codice")}, {}, this);
    RadioCodiceEsportazione->setObjectName(QStringLiteral("RadioCodiceEsportazione"));
    RadioCodiceEsportazione->SetItemIndex(0);
    if (auto* l = RadioCodiceEsportazione->layout()) {
        // The two items side by side.
        auto* h = new QHBoxLayout;
        // Moves the widgets, in their order, into a horizontal layout. takeAt hands over the
        // layout item, which is deleted here; deleting it does not delete the widget. Spacers have
        // no widget and are dropped.
        while (l->count() > 0) {
            QLayoutItem* it = l->takeAt(0);
            if (it->widget()) h->addWidget(it->widget());
            delete it;
        }
        // The old layout must be deleted first, as Qt refuses to set a layout on a widget that
        // still has one.
        delete l;
        RadioCodiceEsportazione->setLayout(h);
    }
    sopra->addWidget(RadioTipoEsportazione);
    sopra->addWidget(RadioCodiceEsportazione);
    auto* opzioni = new QVBoxLayout;
    CheckT = new QCheckBox(QStringLiteral("Aggiungi 'T' alla testata"), this);
    CheckT->setObjectName(QStringLiteral("CheckT"));
    CheckR = new QCheckBox(QStringLiteral("Aggiungi 'R' alle righe"), this);
    CheckR->setObjectName(QStringLiteral("CheckR"));
    auto* consegna = new QHBoxLayout;
    ButtonDataConsegna = new QPushButton(QStringLiteral("Data consegna"), this);
    ButtonDataConsegna->setObjectName(QStringLiteral("ButtonDataConsegna"));
    EditDataConsegna = new QLineEdit(this);
    EditDataConsegna->setObjectName(QStringLiteral("EditDataConsegna"));
    // With this mask an untouched field does not read as empty: its text is "//", the blanks being
    // removed and the separators kept. GeneraExcel tests for that value.
    EditDataConsegna->setInputMask(QStringLiteral("99/99/9999;_"));
    EditDataConsegna->setMaximumWidth(110);
    EditDataConsegna->installEventFilter(this);
    consegna->addWidget(ButtonDataConsegna);
    consegna->addWidget(EditDataConsegna);
    opzioni->addWidget(CheckT);
    opzioni->addWidget(CheckR);
    opzioni->addLayout(consegna);
    sopra->addLayout(opzioni);
    v->addLayout(sopra);
    Label1 = new QLabel(QStringLiteral("NOTA: Codice Esportazione nel caso di Esportazione Excel indica quale codice "
                                       "riportare nella seconda colonna (Vostro cod. Articolo)"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    v->addWidget(Label1);
    MemoRiepilogo = new QPlainTextEdit(this);
    MemoRiepilogo->setObjectName(QStringLiteral("MemoRiepilogo"));
    MemoRiepilogo->setReadOnly(true);
    MemoRiepilogo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    GridRiepilogo = new QTableWidget(this);
    GridRiepilogo->setObjectName(QStringLiteral("GridRiepilogo"));
    GridRiepilogo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRiepilogo->setMinimumSize(760, 260);
    v->addWidget(MemoRiepilogo);
    v->addWidget(GridRiepilogo);
    auto* pulsanti = new QHBoxLayout;
    ButtonEsporta = new QPushButton(QStringLiteral("&Esporta"), this);
    ButtonEsporta->setObjectName(QStringLiteral("ButtonEsporta"));
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    pulsanti->addStretch();
    pulsanti->addWidget(ButtonEsporta);
    pulsanti->addWidget(ButtonChiudi);
    v->addLayout(pulsanti);

    // The save dialog starts in the folder of the archive.
    const QString archivio = dm->Contesto()->GetV(QStringLiteral("Archivio")).trimmed();
    // With a blank setting cartella_ stays empty, and the save dialog is offered the bare file
    // name.
    if (!archivio.isEmpty()) cartella_ = QFileInfo(QDir::fromNativeSeparators(archivio)).path();
    // The date goes through a replaceable function. It must be assigned before the call that ends
    // this constructor, because that call reaches GeneraExcel, which invokes it.
    Oggi = [] { return QDate::currentDate(); };

    for (int i = 0; i < RadioTipoEsportazione->Count(); ++i)
        connect(RadioTipoEsportazione->Voce(i), &QRadioButton::toggled, this, [this](bool on) {
            // Changing the choice emits toggled twice, for the button switched off and for the one
            // switched on. Reacting to the second alone rebuilds the content once.
            if (on) plat::guarded([this] { RadioTipoEsportazioneClick(); }, this)();
        });
    for (int i = 0; i < RadioCodiceEsportazione->Count(); ++i)
        connect(RadioCodiceEsportazione->Voce(i), &QRadioButton::toggled, this, [this](bool on) {
            // The exported code changes the content of both formats, so this group goes through
            // the same handler as the type.
            if (on) plat::guarded([this] { RadioTipoEsportazioneClick(); }, this)();
        });
    for (QCheckBox* c : {CheckT, CheckR})
        connect(c, &QCheckBox::clicked, this, plat::guarded([this] { ComponiOrdineTXT(); }, this));
    // The button merely leads to the date field. The date typed there is read when the sheet is
    // generated, on Enter or on a change of the choices.
    connect(ButtonDataConsegna, &QPushButton::clicked, EditDataConsegna, [this] { EditDataConsegna->setFocus(); });
    connect(ButtonEsporta, &QPushButton::clicked, this, plat::guarded([this] { ButtonEsportaClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    // The choices were set before their signals were connected, so nothing has been built yet.
    // This call fills the first view and hides the controls of the other format.
    RadioTipoEsportazioneClick();
}

bool TExportOrdFForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditDataConsegna && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter in the date field rebuilds the sheet with the new date. Returning true keeps
            // the key from travelling on, where a dialog would take it as a press of its default
            // button.
            plat::guarded([this] { GeneraExcel(); }, this)();
            return true;
        }
    }
    return plat::Dialog::eventFilter(o, e);
}

void TExportOrdFForm::RadioTipoEsportazioneClick()
{
    // Each format has its own controls: the grid and the delivery date for Excel, the memo and the
    // two check boxes for text. The content is rebuilt on every switch because the export writes
    // what was last generated.
    const bool excel = Excel();
    ButtonDataConsegna->setVisible(excel);
    EditDataConsegna->setVisible(excel);
    GridRiepilogo->setVisible(excel);
    CheckT->setVisible(!excel);
    CheckR->setVisible(!excel);
    MemoRiepilogo->setVisible(!excel);
    if (excel)
        GeneraExcel();
    else
        ComponiOrdineTXT();
}

TOrdineExportOrdF TExportOrdFForm::leggi()
{
    TTabXForm* ctx = dm_->Contesto();
    // The order is read from the database again for each rebuild, so the view follows what is
    // stored at that moment. The id comes as text from the list and is converted here.
    return LeggiOrdineExportOrdF(ctx->IBDatabase1, ctx->IBTransaction1, id_.toLongLong());
}

void TExportOrdFForm::GeneraExcel()
{
    QDate consegna;
    const QString d = EditDataConsegna->text().trimmed();
    // An empty field, or digits that make no date such as 31/02/2026, leaves an invalid QDate,
    // which is how the generator is told that there is no delivery date. "02/03/2026" is 2 March.
    if (d != QStringLiteral("//") && !d.isEmpty()) consegna = QDate::fromString(d, QStringLiteral("dd/MM/yyyy"));
    // The sheet is kept in foglio_ with its typed values; the grid below is just its picture, and
    // the export writes foglio_, not the texts of the cells.
    foglio_ = GeneraExcelOrdF(leggi(), RadioCodiceEsportazione->ItemIndex() == 0, consegna, Oggi());
    // Clearing removes the headings along with the cells, which is why the labels are set again
    // below.
    GridRiepilogo->clear();
    GridRiepilogo->setColumnCount(int(foglio_.Titoli.size()));
    GridRiepilogo->setHorizontalHeaderLabels(ColonneExcelOrdF());
    GridRiepilogo->setRowCount(int(foglio_.Record.size()));
    for (int r = 0; r < int(foglio_.Record.size()); ++r)
        for (int c = 0; c < int(foglio_.Record[size_t(r)].size()); ++c) {
            const QVariant& v = foglio_.Record[size_t(r)][size_t(c)];
            QString t;
            // Dates and numbers are turned into text by their type. A double in columns 4 to 7,
            // counted from 0, gets two decimals and a comma, so 12.5 shows as "12,50"; in other
            // columns it takes the general format of plat::Value.
            if (v.typeId() == QMetaType::QDate)
                t = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            else if (v.typeId() == QMetaType::Double)
                t = c >= 4 && c <= 7 ? QString::number(v.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                                     : plat::Value{v, plat::FieldType::Double}.asString();
            else
                t = v.toString();
            GridRiepilogo->setItem(r, c, new QTableWidgetItem(t));
        }
    GridRiepilogo->resizeColumnsToContents();
}

void TExportOrdFForm::ComponiOrdineTXT()
{
    MemoRiepilogo->clear();
    // The qualified name is needed: inside this method the plain one would find the method itself,
    // which hides the namespace function that composes the lines.
    MemoRiepilogo->setPlainText(
        ::warf::ComponiOrdineTXT(leggi(), RadioCodiceEsportazione->ItemIndex() == 0, CheckT->isChecked(), CheckR->isChecked())
            .join(QLatin1Char('\n')));
}

void TExportOrdFForm::ButtonEsportaClick()
{
    const bool excel = Excel();
    const QString filtro = excel ? QStringLiteral("File Excel (*.xls)") : QStringLiteral("File TXT (*.txt)");
    const QString nome = excel ? QStringLiteral("OrdF.xls") : QStringLiteral("OrdF.txt");
    QString scelto;
    // When DialogSalva is set it stands in for Qt's dialog and receives the same filter, name and
    // folder. An empty answer from either means that the user gave up.
    if (DialogSalva) {
        scelto = DialogSalva(filtro, nome, cartella_);
    } else {
        scelto = QFileDialog::getSaveFileName(this, QString(), cartella_.isEmpty() ? nome : cartella_ + QLatin1Char('/') + nome,
                                              filtro);
    }
    if (scelto.isEmpty()) return;
    // The extension is added only when the name has none: "ordine" becomes "ordine.xls" or
    // "ordine.txt" by format, while "ordine.csv" is left as typed.
    if (QFileInfo(scelto).suffix().isEmpty()) scelto += excel ? QStringLiteral(".xls") : QStringLiteral(".txt");
    try {
        // Writes what is on display without reading the order again. For text, the memo is split
        // at the same newline that ComponiOrdineTXT used to join the lines.
        if (excel)
            ScriviFoglioRighe(scelto, foglio_);
        else
            ScriviRigheTesto(scelto, MemoRiepilogo->toPlainText().split(QLatin1Char('\n')), true);
    } catch (const std::exception&) {
        Avviso(QStringLiteral("Attenzione: Errore durante il salvataggio"));
        return;
    }
    Informazione(QStringLiteral("Salvataggio eseguito"));
}

// ---------------------------------------------------------------- help and conversion

QString TestoAiutoFileRigheOrdF()
{
    return QStringList{
        QStringLiteral("Di base il file da importare deve essere un csv con il seguente tracciato (senza riga di "
                       "intestazione):"),
        QString(),
        QStringLiteral("1. Codice Articolo;"),
        QStringLiteral("2. Estensione Codice Articolo;"),
        QString::fromUtf8("3. Quantità;"),
        QString(),
        QStringLiteral("Il file prodotto dall'export ha lo stesso tracciato."),
        QString::fromUtf8("L'esportazione può produrre sia un file Excel che csv mentre l'import riconosce solo file csv."),
        QStringLiteral("Check Metti colonne prezzo+sconti in fase di import, campi: PREZZOUNITARIO,SCONTO,SCONTODUE,SCONTOTRE."),
        QString(),
        QStringLiteral("Se attivo il modo KELV2012 e il file ha 5 colonne queste vengono intepretate come segue:"),
        QStringLiteral("le prime tre vanno concatenate per formare un codice assieme ad un marchio che viene richiesto."),
        QStringLiteral("La quarta viene intepretata come estensione"),
        QString::fromUtf8("La quinta viene interpretata come quantità."),
        QStringLiteral("In modo KELV2012 il file in acquisizione può essere anche un Excel")}
        .join(QLatin1Char('\r'));
}

bool ConvertiFoglioImportOrdF(QString& percorso)
{
    // True means that the path can be read as it stands, which holds at once for a file that is
    // not a workbook. The parameter is replaced only after a successful conversion; on a failure
    // the message has been shown and the path is unchanged.
    if (!percorso.toUpper().contains(QStringLiteral(".XLS"))) return true;
    const QFileInfo fi(percorso);
    // The CSV goes beside the workbook, with the last extension alone replaced:
    // "dati/ordine.v2.xls" gives "dati/ordine.v2.csv".
    const QString csv = percorso.left(percorso.size() - fi.fileName().size()) + fi.completeBaseName() + QStringLiteral(".csv");
    plat::SiblingLibrary lib;
    if (!lib.load(QStringLiteral("Foglix.dll"))) {
        Avviso(QStringLiteral("Attenzione: file \"Foglix.dll\" mancante"));
        return false;
    }
    using XlsCsv = int (*)(const char*, const char*, const char*);
    auto fn = lib.function<XlsCsv>("XLSToCSV");
    if (!fn) {
        Avviso(QStringLiteral("Attenzione: funzione \"XLSToCSV\" non trovata nel file \"Foglix.dll\""));
        return false;
    }
    // The two byte arrays are named so that the pointers passed to the library stay valid during
    // the call; lib too stays in scope until the call is over. A result of 1 means success.
    const QByteArray da = percorso.toUtf8(), a = csv.toUtf8();
    if (fn(da.constData(), a.constData(), ";") != 1) {
        Errore(QStringLiteral("Errore interno durante la conversione del file Excel in CSV"));
        return false;
    }
    percorso = csv;
    return true;
}

// ---------------------------------------------------------------- rows page commands

TFileRigheOrdF::TFileRigheOrdF(TOrdFForm& f) : TAiutante(f), f_(f)
{
    // CollegaFileRigheOrdF and CollegaImportRapidoOrdF look the object up by this exact name, so
    // the three must change together.
    setObjectName(QStringLiteral("FileRigheOrdF"));
    TFrameOrdFTestoEdit* r = f.FrameOrdFTestoEdit1;
    ButtonImportDaFile = PulsanteRiga(r, "ButtonImportDaFile", QStringLiteral("Im&port file"));
    ButtonImportDaFileHelp = PulsanteRiga(r, "ButtonImportDaFileHelp", QStringLiteral("?"), 1);
    ButtonExportFile = PulsanteRiga(r, "ButtonExportFile", QStringLiteral("E&xport file"), 1);
    // Beside the row tools: the free places of the row under "Ordina righe"'s.
    for (QGridLayout* g : r->findChildren<QGridLayout*>()) {
        int riga = 0, colonna = 0, rs = 0, cs = 0;
        const int i = g->indexOf(r->ButtonAbilitaCorrelaz);
        // The search covers the page's grids at any depth; a negative index means that this grid
        // does not hold the reference button.
        if (i < 0) continue;
        g->getItemPosition(i, &riga, &colonna, &rs, &cs);
        // The three buttons take the next columns of the reference button's row: if that one is in
        // column 2, they go to 3, 4 and 5.
        g->addWidget(ButtonImportDaFile, riga, colonna + 1);
        g->addWidget(ButtonImportDaFileHelp, riga, colonna + 2);
        g->addWidget(ButtonExportFile, riga, colonna + 3);
        break;
    }
    // The clock is replaceable, and the export stamps its files with it.
    Adesso = [] { return QDateTime::currentDateTime(); };
    connect(ButtonImportDaFile, &QPushButton::clicked, this, plat::guarded([this] { ButtonImportDaFileClick(); }, &f));
    connect(ButtonImportDaFileHelp, &QPushButton::clicked, this,
            plat::guarded([] { Informazione(TestoAiutoFileRigheOrdF()); }, &f));
    connect(ButtonExportFile, &QPushButton::clicked, this, plat::guarded([this] { ButtonExportFileClick(); }, &f));
}

TFileRigheOrdF& CollegaFileRigheOrdF(TOrdFForm& f)
{
    // A second call for the same form returns the commands already made instead of adding the
    // buttons twice. The object belongs to the form, among whose direct children it is looked for.
    if (auto* c = f.findChild<TFileRigheOrdF*>(QStringLiteral("FileRigheOrdF"), Qt::FindDirectChildrenOnly)) return *c;
    return *new TFileRigheOrdF(f);
}

void CollegaImportRapidoOrdF(TOrdFForm& f, TFrameOrdFTestoRapido& rapido)
{
    // The file is chosen as the rows page's import chooses it, once those
    // commands are made; by the open dialog otherwise.
    rapido.Importa = [&f, &rapido] {
        // The look-up happens when the import is run, not when it is connected, so the two
        // connecting functions can be called in either order. The lambda keeps references to the
        // form and the frame, which must both outlive it.
        auto* c = f.findChild<TFileRigheOrdF*>(QStringLiteral("FileRigheOrdF"), Qt::FindDirectChildrenOnly);
        ImportaTestoRapidoOrdF(f, rapido, c ? c->ScegliFileImport : TSceltaFileRighe{});
    };
}

void TFileRigheOrdF::ButtonImportDaFileClick()
{
    TFrameOrdFTestoEdit* r = f_.FrameOrdFTestoEdit1;
    if (r->SolaLettura) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    plat::MemTable& t = r->Righe();
    // Closes the row being typed before the import adds rows of its own to the same table.
    ChiudiRigaInCorso(t);
    TDataModuleLert* dm = f_.ModuloDocumenti();
    QString percorso = ChiediFileRighe(&f_, dm, QStringLiteral("Import ordini da file"), false, ScegliFileImport);
    if (percorso.isEmpty()) return;
    bool marchio = false;
    // Only this model accepts workbooks and the brand layout; otherwise the file goes straight to
    // the preview. The conversion comes first because it may replace the path, and the layout test
    // must read the resulting CSV.
    if (dm->ModelloPers().Kelv()) {
        if (!ConvertiFoglioImportOrdF(percorso)) return;
        try {
            marchio = FileMarchioOrdF(percorso);
        } catch (const ErroreIO& e) {
            Errore(QStringLiteral("Impossibile leggere il file ") + QDir::toNativeSeparators(percorso) +
                   QStringLiteral(": ") + e.text());
            return;
        }
    }
    if (marchio)
        importaMarchio(percorso);
    else
        importaAnteprima(percorso);
}

namespace {

// A new row of the rows page with code, extension and quantity, hooked as
// typed; false when no row could be added.
bool nuovaRiga(TOrdFForm& f, const QString& codice, const QString& estensione, double quantita,
               const std::function<void(plat::MemTable&)>& dopoAggancio = {})
{
    TFrameOrdFTestoEdit* r = f.FrameOrdFTestoEdit1;
    plat::MemTable& t = r->Righe();
    // NuovaRiga may decline, and the table's state is what tells. The callers stop at the first
    // false instead of trying the remaining lines.
    r->NuovaRiga();
    if (t.state() != plat::Dataset::Insert) return false;
    // Code, extension and quantity go in before the hook, which then works on the row as if the
    // user had typed them.
    t.fieldByName(C::Codice).setValue(codice);
    t.fieldByName(C::Estensione).setValue(nulloSeVuoto(estensione));
    t.fieldByName(C::Quantita).setValue(quantita);
    r->AgganciaArticolo();
    // The hook can leave the row already closed. Its fields can no longer be written then, so the
    // prices and the amount are skipped, yet the line counts as added.
    if (t.state() != plat::Dataset::Insert && t.state() != plat::Dataset::Edit) return true;
    // The order matters: after the hook, so that the file's prices replace those it set, and
    // before the amount is computed, so that the amount is made from them.
    if (dopoAggancio) dopoAggancio(t);
    r->CalcolaImportoRiga();
    f.TestoModificato = true;
    if (t.isEditing()) t.post();
    return true;
}

} // namespace

void TFileRigheOrdF::importaMarchio(const QString& percorso)
{
    TDataModuleLert* dm = f_.ModuloDocumenti();
    QString marchio;
    {
        // The inner block destroys the dialog as soon as the brand is known, before the file is
        // read.
        TImportOrdFMarchioForm d(&f_, dm);
        if (d.showModal() != plat::mrOk) return;
        marchio = d.Marchio();
    }
    std::vector<TRigaMarchioOrdF> righe;
    try {
        righe = LeggiFileMarchioOrdF(percorso, marchio);
    } catch (const ErroreIO& e) {
        Errore(QStringLiteral("Impossibile leggere il file ") + QDir::toNativeSeparators(percorso) + QStringLiteral(": ") +
               e.text());
        return;
    }
    // The file has been read in full by now, so a reading error adds no rows. The named object
    // lives until the function returns and so spans the whole loop.
    const TAggiuntaRighe aggiunta(*f_.FrameOrdFTestoEdit1);
    for (const TRigaMarchioOrdF& x : righe)
        if (!nuovaRiga(f_, x.Codice, x.Estensione, x.Quantita)) break;
}

void TFileRigheOrdF::importaAnteprima(const QString& percorso)
{
    TDataModuleLert* dm = f_.ModuloDocumenti();
    TTabXForm* ctx = dm->Contesto();
    // The supplier comes from the current row of the order list. With the list closed it is empty,
    // and the recognition gets no supplier to go by.
    const QString fornitore = f_.QueryLista.active() ? f_.QueryLista.fieldByName(QStringLiteral("CODICECLIENTE")).asString()
                                                     : QString();
    // The dialog stays alive to the end of the function because the loop below walks the preview
    // it holds.
    TImportFileOrdFForm d(&f_, percorso, fornitore, dm);
    if (d.showModal() != plat::mrOk) return;
    const TOpzioneImportOrdF opzione = d.Opzione();
    const bool prezzi = d.CheckBoxImportPrezziSconti->isChecked();
    const bool assegna = d.CheckBoxAssegnaPrezzo->isChecked();
    // Just the exact value P gives "P"; anything else, an unset value included, counts as "C". It
    // matters only when an article is copied from the price list to the warehouse.
    const QString tipoArticolo =
        dm->ValoreTabX(QStringLiteral("TipoArtDefListAna"), false).trimmed() == QLatin1String("P") ? QStringLiteral("P")
                                                                                                  : QStringLiteral("C");
    // Each line's look-ups, prepared once for the whole file.
    plat::Statement listino(&ctx->IBDatabase2, &ctx->IBTransaction2), anagrafica(&ctx->IBDatabase1, &ctx->IBTransaction1);
    if (opzione == TOpzioneImportOrdF::Codice2Listino) {
        // The file's code is the second code here. The supplier is part of the condition because
        // different suppliers may use the same one.
        listino.setSql(QStringLiteral("SELECT ID, CODICE, ESTENSIONE FROM LISTINO WHERE CODICEART2 = :CODICE AND "
                                      "CODICEFORN = :FORNITORE"));
        // IS NOT DISTINCT FROM treats two NULLs as equal. A plain equals sign would not find an
        // article without an extension.
        anagrafica.setSql(QStringLiteral("SELECT FIRST 1 1 FROM ANAMAG WHERE CODICE = :CODICE AND "
                                         "ESTENSIONE IS NOT DISTINCT FROM :ESTENSIONE"));
    } else if (opzione == TOpzioneImportOrdF::Codice2AnaMag) {
        anagrafica.setSql(QStringLiteral("SELECT FIRST 1 CODICE, ESTENSIONE FROM ANAMAG WHERE CODICE2 = :CODICE"));
    }
    const TAggiuntaRighe aggiunta(*f_.FrameOrdFTestoEdit1);
    for (const TRigaAnteprimaOrdF& x : d.Anteprima.Riconosciute) {
        // The file's own values are the starting point and remain in force when the option needs
        // no look-up, or when a look-up finds nothing.
        QString codice = x.Articolo, estensione = x.Estensione;
        if (opzione == TOpzioneImportOrdF::Codice2Listino) {
            plat::Statement& l = listino;
            l.setParam(QStringLiteral("CODICE"), x.Articolo);
            l.setParam(QStringLiteral("FORNITORE"), fornitore);
            l.execQuery();
            qint64 idListino = 0;
            if (!l.eof()) {
                // The row's id is kept because the transfer to the warehouse needs it later. For
                // example, a file code 77 may lead to W2/40, and from here on W2/40 is what gets
                // checked and added.
                idListino = l.field(0).asInteger();
                codice = l.field(1).asString();
                estensione = l.field(2).asString();
            }
            l.close();
            if (!codice.isEmpty()) {
                plat::Statement& a = anagrafica;
                a.setParam(QStringLiteral("CODICE"), codice);
                a.setParam(QStringLiteral("ESTENSIONE"), nulloSeVuoto(estensione));
                a.execQuery();
                const bool esiste = !a.eof();
                // Closed as soon as the answer is known, as the statement is executed again for
                // the next line.
                a.close();
                if (!esiste) {
                    // A refusal skips this one line and the import goes on with the next; the same
                    // happens when the transfer fails.
                    if (!Conferma(QStringLiteral("Attenzione: articolo ") + codice + QLatin1Char(' ') + estensione +
                                  QStringLiteral(" non presente in anagrafica.") + QStringLiteral("Caricarlo in magazzino?")))
                        continue;
                    QString est = estensione, messaggio;
                    qint64 nuovo = 0;
                    if (!dm->ModuloMagazzino ||
                        !dm->ModuloMagazzino->RiversaArtListinoInAnaMag(idListino, codice, tipoArticolo, est, nuovo,
                                                                         messaggio)) {
                        Errore(messaggio);
                        continue;
                    }
                    // The transfer may change the extension it was given, so the order row takes
                    // the one that came back.
                    estensione = est;
                }
            }
        } else if (opzione == TOpzioneImportOrdF::Codice2AnaMag) {
            plat::Statement& a = anagrafica;
            a.setParam(QStringLiteral("CODICE"), x.Articolo);
            a.execQuery();
            if (!a.eof()) {
                codice = a.field(0).asString();
                estensione = a.field(1).asString();
            }
            a.close();
        }
        if (codice.isEmpty()) continue;
        // The file's prices replace the hook's unless the price is missing
        // and is to be assigned (only an empty field counts as missing).
        const bool daFile = prezzi && !(assegna && x.TestoPrezzo.isEmpty());
        if (!nuovaRiga(f_, codice, estensione, x.Quantita, [&](plat::MemTable& t) {
                if (!daFile) return;
                // Price and discounts are replaced together, so a row does not mix the file's
                // price with the discounts found by the hook.
                t.fieldByName(C::Prezzo).setValue(x.Prezzo);
                t.fieldByName(C::Sconto).setValue(x.Sconto);
                t.fieldByName(C::Sconto2).setValue(x.Sconto2);
                t.fieldByName(C::Sconto3).setValue(x.Sconto3);
            }))
            break;
    }
}

// ---------------------------------------------------------------- row export

void TFileRigheOrdF::ButtonExportFileClick()
{
    TDataModuleLert* dm = f_.ModuloDocumenti();
    TTabXForm* ctx = dm->Contesto();
    TFrameOrdFTestoEdit* r = f_.FrameOrdFTestoEdit1;
    plat::MemTable& t = r->Righe();
    // Done before counting, so that a row still being typed is settled when the table is tested
    // for being empty and then read.
    ChiudiRigaInCorso(t);
    if (t.recordCount() == 0) {
        Avviso(QStringLiteral("Nessuna riga da esportare"));
        return;
    }
    // The dialog preset from the user's last choices, kept after Ok.
    const auto intero = [&](const char* nome) {
        // A choice not yet saved, or one that is not a number, falls back to 0.
        bool ok = false;
        const int n = dm->ValoreTabX(QString::fromLatin1(nome), true).trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    TSceltaExportRighe scelta;
    scelta.Tipo = intero("ExportRigheOrdF_Tipo");
    scelta.CodiceEsportazione = intero("ExportRigheOrdF_Codice");
    scelta.PrezziSconti = dm->ValoreTabX(QStringLiteral("ExportRigheOrdF_PrezzoSconti"), true).trimmed() == QLatin1String("1");
    TDataModuleLert* cella = dm;
    if (!ScegliExportRighe(&f_, &cella, {}, scelta, true)) return;
    // Saved right after Ok, before the file is chosen: giving up on the file keeps the choices,
    // while cancelling the dialog leaves the earlier ones.
    dm->SettaValoreTabX(QStringLiteral("ExportRigheOrdF_Tipo"), QString::number(scelta.Tipo), true);
    dm->SettaValoreTabX(QStringLiteral("ExportRigheOrdF_Codice"), QString::number(scelta.CodiceEsportazione), true);
    dm->SettaValoreTabX(QStringLiteral("ExportRigheOrdF_PrezzoSconti"),
                        scelta.PrezziSconti ? QStringLiteral("1") : QStringLiteral("0"), true);
    const TTipoExportRighe tipo = TTipoExportRighe(scelta.Tipo);
    if (tipo == TTipoExportRighe::XmlAtom || tipo == TTipoExportRighe::DhlShipment) return;   // no file for an order

    // Taken once, so that the proposed file name and the rows of the second logistics layout carry
    // the same stamp even if the minute changes meanwhile. 2 March 2026 at 14:05 gives
    // 202603021405.
    const QString marca = Adesso().toString(QStringLiteral("yyyyMMddhhmm"));
    const QString scelto = ChiediFileRighe(&f_, dm, QStringLiteral("Export ordine su file"), true, ScegliFileExport,
                                           tipo == TTipoExportRighe::CsvLogistica2 ? marca + QStringLiteral(".csv") : QString());
    if (scelto.isEmpty()) return;
    const QString percorso = NomeFileExportRighe(scelto, tipo);
    // The controls are released while the rows are read and written; the object declared next
    // takes care of restoring them.
    r->AbilitaControlli(false);
    // Restores the page from its destructor, so each way out is covered: a cancelled price
    // question, a write error, another exception. The cursor goes back to the first row before the
    // controls come on again.
    struct Ripristino {
        TFrameOrdFTestoEdit* r;
        plat::MemTable& t;
        ~Ripristino()
        {
            if (t.recordCount() > 0) t.first();
            r->AbilitaControlli(true);
        }
    };
    // The controls come back before the closing message.
    std::optional<Ripristino> ripristino(std::in_place, r, t);
    // Looks up the article of a table row by its code and extension, for the two logistics layouts
    // that need data the row does not hold.
    const auto articolo = [&](int riga) {
        return ArticoloLogisticaOrdF(ctx->IBDatabase1, ctx->IBTransaction1, TestoValoreRiga(t, riga, C::Codice),
                                     TestoValoreRiga(t, riga, C::Estensione));
    };
    try {
    switch (tipo) {
    case TTipoExportRighe::Csv: ScriviCsvRighe(percorso, RecordCsvRighe(t, scelta.PrezziSconti), true); break;
    // Both Excel types share one sheet builder; the flag asks for the serials, and the headings
    // come from the page's own grid.
    case TTipoExportRighe::Excel:
    case TTipoExportRighe::ExcelSeriali:
        ScriviFoglioRighe(percorso, FoglioBaseRighe(t, scelta.PrezziSconti, tipo == TTipoExportRighe::ExcelSeriali,
                                                    TitoliGrigliaRighe(t, r->ModelloGriglia())));
        break;
    case TTipoExportRighe::ExcelEsteso:
        ScriviFoglioRighe(percorso, FoglioEstesoOrdF(t, r->EditNDoc->text(), r->EditDataDoc->text(), scelta.CodiceEsportazione));
        break;
    case TTipoExportRighe::CsvLogistica1: {
        // The price band is read only in the BAG case; otherwise no price is looked up and the
        // rows are built with 0.
        const bool bag = dm->ValoreTabX(QStringLiteral("TipoBarcode"), false).trimmed() == QLatin1String("BAG");
        const QString fascia = bag ? dm->ValoreTabX(QStringLiteral("FasciaExpLog1"), false).trimmed() : QString();
        auto finestra = avanzamento(&f_, QStringLiteral("Preparazione del file in corso . . ."), true, false);
        QStringList righe;
        bool interrotto = false;
        const int n = t.recordCount();
        for (int i = 0; i < n && !interrotto; ++i) {
            // The share of rows reached, this one included: with 4 rows it goes 25, 50, 75, 100.
            // The 100.0 keeps the division from being cut to an integer.
            finestra->Avanza(int((i + 1) * 100.0 / n));
            const QString codice = TestoValoreRiga(t, i, C::Codice);
            if (codice.isEmpty()) continue;
            double prezzo = 0;
            if (bag) {
                prezzo = double(r->PrezzoArticoloFascie(fascia, codice, TestoValoreRiga(t, i, C::Estensione),
                                                        QStringLiteral("1"), QString()));
                // A price this close to zero counts as undefined. Answering yes stops the export
                // before this row; answering no writes the row with the price as it is, and the
                // question returns at the next such row.
                if (prezzo < 0.0000001 &&
                    Conferma(QStringLiteral("Attenzione: prezzo fascia non definito per \"") + codice +
                             QStringLiteral("\" (riga ") + TestoValoreRiga(t, i, QStringLiteral("NRIGA")) +
                             QStringLiteral(").") + QLatin1Char('\r') + QStringLiteral("Interrompere l'export?"))) {
                    interrotto = true;
                    break;
                }
            }
            righe << RigaLogistica1OrdF(t, i, articolo(i), bag, prezzo);
        }
        finestra.reset();
        // The lines written so far stay in the file.
        ScriviRigheTesto(percorso, righe, true);
        // Leaves without the closing message, as the file is partial; the destructor of ripristino
        // gives the controls back.
        if (interrotto) return;
        break;
    }
    case TTipoExportRighe::CsvLogistica2: {
        const QString depositante = dm->ValoreTabX(QStringLiteral("SPEDIZ_NOME_DEPOSITANTE"), false);
        auto finestra = avanzamento(&f_, QStringLiteral("Esportazione files"), true, false);
        // The first list starts with its heading line, the list of serials has none.
        QStringList righe{TitoloLogistica2OrdF()}, seriali;
        const int n = t.recordCount();
        for (int i = 0; i < n; ++i) {
            finestra->Avanza(int((i + 1) * 100.0 / n));
            const QString seriale = TestoValoreRiga(t, i, C::Seriale);
            // Rows without a serial, or whose article is not found, are left out of both lists.
            // The two are filled together, so the first serial belongs to the first line after the
            // heading, and so on.
            if (seriale.isEmpty()) continue;
            const TArticoloLogisticaOrdF a = articolo(i);
            if (!a.Trovato) continue;
            righe << RigaLogistica2OrdF(t, i, a, marca, depositante);
            seriali << seriale;
        }
        finestra.reset();
        ScriviRigheTesto(percorso, righe, true);
        // The serials go to a second file whose name is derived from the first one's.
        ScriviRigheTesto(NomeFileSerialiOrdF(percorso), seriali, true);
        break;
    }
    // Types with no case above write nothing and end without a message.
    default: return;
    }
    } catch (const ErroreIO& e) {
        Errore(e.text() + QStringLiteral(". Controllare il nome e la cartella del file e riprovare."));
        return;
    }
    // Dropping the object by hand runs the restoring now; on the early returns it happens as the
    // scope is left.
    ripristino.reset();
    Informazione(QStringLiteral("Export su file effettuato"));
}

// ---------------------------------------------------------------- list export

void EsportaOrdineOrdF(TOrdFForm& f)
{
    // An empty id means that the list has no current order, so there is nothing to open the dialog
    // for.
    const QString id = f.IdListaCorrente();
    if (id.isEmpty()) {
        Avviso(QString::fromUtf8("La tabella è vuota"));
        return;
    }
    TExportOrdFForm d(&f, id, f.ModuloDocumenti());
    d.showModal();
}

} // namespace warf
