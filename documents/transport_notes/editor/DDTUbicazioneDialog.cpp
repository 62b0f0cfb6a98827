/*
 * Asks for a location in one warehouse and closes with OK once the text is empty or found in
 * UBICAZIONI. The constructor builds the fields and the grid, binds QueryUbicazioni to the
 * module's shared connection and transaction, and loads a first list of proposals. Enter in the
 * barcode field reruns that query, and a double click copies the current record's location into
 * EditUbicazione, which the OK button checks and callers read through GetUbicazione. The proposals
 * only help with typing: a location taken from the grid passes the same check as a typed one.
 */
#include "documents/transport_notes/editor/DDTUbicazioneDialog.h"

#include <QFile>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The Enter key of the barcode field, kept from the dialog's default button.
class CampoBarcode : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Called on Enter in place of the normal line edit handling. While it is unset, Enter goes to
    // QLineEdit like the other keys.
    std::function<void()> Invio;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Invio) {
            // Accepting the event and returning keeps it from travelling up to the parent dialog,
            // where Enter would press the default button.
            e->accept();
            Invio();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

} // namespace

TDDTUbicazioneDialogForm::TDDTUbicazioneDialogForm(QWidget* owner, const QString& magazzino, TDataModuleLert* modulo)
    : plat::Dialog(owner), Magazzino(magazzino.trimmed()), modulo_(modulo)
{
    setObjectName(QStringLiteral("DDTUbicazioneDialogForm"));
    setCaption(QStringLiteral("Posizionamento"));
    // CustomizeWindowHint with only the title hint leaves out the title bar's close button, so the
    // two buttons at the bottom are the visible ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCentredOnScreen(true);
    TTabXForm* ctx = modulo_ ? modulo_->Contesto() : nullptr;
    if (ctx) {
        const QString icona = ctx->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO");
        if (QFile::exists(icona)) setIconFile(icona);
        QueryUbicazioni.setDatabase(&ctx->IBDatabase1);
        QueryUbicazioni.setTransaction(&ctx->IBTransaction1);
    }

    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Inserire un'ubicazione:"), this));
    EditUbicazione = new QLineEdit(this);
    EditUbicazione->setObjectName(QStringLiteral("EditUbicazione"));
    EditUbicazione->setMaxLength(20);
    l->addWidget(EditUbicazione);
    l->addWidget(new QLabel(QStringLiteral("Inserire un barcode per ottenere proposte ubicazioni:"), this));
    auto* barcode = new CampoBarcode(this);
    barcode->Invio = [this] { plat::runGuarded([this] { EditBarcodeSerialeInvio(); }, this); };
    EditBarcodeSeriale = barcode;
    EditBarcodeSeriale->setObjectName(QStringLiteral("EditBarcodeSeriale"));
    EditBarcodeSeriale->setMaxLength(40);
    l->addWidget(EditBarcodeSeriale);
    GridUbicazioni = new QTableView(this);
    GridUbicazioni->setObjectName(QStringLiteral("GridUbicazioni"));
    GridUbicazioni->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridUbicazioni->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridUbicazioni->setSelectionMode(QAbstractItemView::SingleSelection);
    GridUbicazioni->verticalHeader()->hide();
    GridUbicazioni->horizontalHeader()->setStretchLastSection(true);
    GridUbicazioni->setMinimumSize(360, 180);
    modello_ = new plat::DatasetModel(&QueryUbicazioni, GridUbicazioni);
    GridUbicazioni->setModel(modello_);
    new plat::TableViewLink(GridUbicazioni, modello_);
    l->addWidget(GridUbicazioni);
    // This call fills ButtonOk and ButtonCancel, which are null until then, so the connect on
    // ButtonOk has to come after it.
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel, QStringLiteral("Chiudi con acq. ubicaz."),
                                           QStringLiteral("Chiudi senza acq. ubicaz.")));
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
    connect(GridUbicazioni, &QTableView::doubleClicked, this, plat::guarded([this] { GridUbicazioniDblClick(); }, this));
    EditUbicazione->setFocus();
    // Runs last because it reads EditBarcodeSeriale and refreshes modello_, both created above.
    CaricaProposte();
}

QString TDDTUbicazioneDialogForm::GetUbicazione() const { return EditUbicazione->text(); }
void TDDTUbicazioneDialogForm::SetUbicazione(const QString& testo) { EditUbicazione->setText(testo); }
QString TDDTUbicazioneDialogForm::GetBarcodeSeriale() const { return EditBarcodeSeriale->text(); }

// The query joins ANASERMAG to itself: A finds the unit with the barcode, B the units of the same
// article. With three of them at A1 and one at B2, the list shows A1 with 3, then B2 with 1; equal
// counts go by location.
void TDDTUbicazioneDialogForm::CaricaProposte()
{
    QueryUbicazioni.close();
    if (!modulo_) return;
    try {
        QueryUbicazioni.transaction()->startIfNeeded();
        // Every unit of the barcode's article standing in this warehouse at
        // a location, counted per location.
        ImpostaIstruzione(QueryUbicazioni,
                          QStringLiteral("SELECT B.UBICAZIONE, COUNT(*) AS TOT FROM ANASERMAG A JOIN ANASERMAG B ON "
                                         "B.CODICEARTICOLO = A.CODICEARTICOLO WHERE COALESCE(A.CODICEBARCODE, '') = :BARCODE "
                                         "AND B.MAGUBIC = :MAGAZZINO AND B.UBICAZIONE IS NOT NULL "
                                         "GROUP BY B.UBICAZIONE ORDER BY 2 DESC, 1"),
                          {{QStringLiteral("BARCODE"), EditBarcodeSeriale->text().trimmed()},
                           {QStringLiteral("MAGAZZINO"), Magazzino.toLongLong()}});
        QueryUbicazioni.open();
    } catch (const std::exception& e) {
        // Closing after a failure leaves no half-opened result behind, and the refresh below then
        // shows the grid without proposals.
        QueryUbicazioni.close();
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura delle proposte ubicazioni"),
                           QString::fromUtf8(e.what())));
    }
    modello_->refreshColumns();
}

void TDDTUbicazioneDialogForm::EditBarcodeSerialeInvio()
{
    // The read must come before the clear, since CaricaProposte takes the barcode from the field
    // itself.
    CaricaProposte();
    EditBarcodeSeriale->clear();
}

void TDDTUbicazioneDialogForm::GridUbicazioniDblClick()
{
    if (!QueryUbicazioni.active() || QueryUbicazioni.isEmpty()) return;
    // The value comes from the query's current record, not from the clicked index, hence the check
    // above for a closed or empty query.
    EditUbicazione->setText(QueryUbicazioni.fieldByName(QStringLiteral("UBICAZIONE")).asString().trimmed());
    EditUbicazione->setFocus();
}

void TDDTUbicazioneDialogForm::ButtonOkClick()
{
    const QString ubicazione = EditUbicazione->text().trimmed();
    if (ubicazione.isEmpty()) {
        setModalResult(plat::mrOk);
        return;
    }
    bool esiste = false;
    // Without a module nothing can be looked up, so esiste stays false and a typed location is
    // refused.
    if (modulo_) {
        TTabXForm* ctx = modulo_->Contesto();
        // The check reads in a transaction of its own, apart from the one the proposals use. q is
        // declared after tr and so is destroyed before it.
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, tr.get());
        ImpostaIstruzione(q, QStringLiteral("SELECT COUNT(*) FROM UBICAZIONI WHERE MAGAZZINO = :MAGAZZINO AND CODICEUBICAZIONE = :UBI"),
                          {{QStringLiteral("MAGAZZINO"), Magazzino.toLongLong()}, {QStringLiteral("UBI"), ubicazione}});
        q.open();
        esiste = !q.eof() && q.field(0)->asInt64() > 0;
        q.close();
    }
    if (esiste) {
        // Writes back the trimmed text, so that GetUbicazione returns exactly what was checked: "
        // A1 " becomes "A1".
        EditUbicazione->setText(ubicazione);
        setModalResult(plat::mrOk);
        return;
    }
    Avviso(QStringLiteral("Ubicazione non trovata nel magazzino ") + Magazzino);
    EditUbicazione->setFocus();
    EditUbicazione->selectAll();
}

} // namespace warf
