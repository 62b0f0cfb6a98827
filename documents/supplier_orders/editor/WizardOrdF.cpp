/*
 * Fills an in-memory preview with the articles of an order's supplier and turns the quantities
 * typed there into order rows. The constructor builds the widgets and does both reads, the order's
 * header first because it gives the supplier code the article query needs. ButtonOkClick posts the
 * row being edited and accepts the dialog when RigheScelte finds something. WizardFornitoreOrdF
 * calls RigheScelte again after OK and hands the result to TStrumentiRigheOrdF. TabAnteprima is
 * the state these steps share, so the choices must be copied out before the dialog is destroyed.
 */
#include "documents/supplier_orders/editor/WizardOrdF.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "documents/supplier_orders/rows/StrumentiRigheOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ModelloGriglia.h"
#include "platform/db/Statement.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The index is the position in the SELECT list, from 0, so a change in a query's column order has
// to be followed in its calls. NULL gives an empty text.
QString testoCampo(const plat::Statement& st, int i) { return st.field(i).isNull() ? QString() : st.field(i).asString(); }

QLineEdit* casella(QWidget* padre, const char* nome, int larghezza)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFixedWidth(larghezza);
    return e;
}

} // namespace

TWOrdFForm::TWOrdFForm(QWidget* owner, const QString& idOrdine, TDataModuleLert& dm) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("WOrdFForm"));
    setCaption(QStringLiteral("Wizard fornitore"));
    // These names are looked up again by the grid columns and by RigheScelte, and their order is
    // the order of the values in the rows appended below.
    TabAnteprima.addField(QStringLiteral("Articolo"), plat::FieldType::Text, 20);
    TabAnteprima.addField(QStringLiteral("Est"), plat::FieldType::Text, 3);
    TabAnteprima.addField(QStringLiteral("Descrizione"), plat::FieldType::Text, 50);
    TabAnteprima.addField(QStringLiteral("Quantita"), plat::FieldType::Integer);
    TabAnteprima.open();

    auto* v = new QVBoxLayout(this);
    auto* testata = new QHBoxLayout;
    testata->addWidget(new QLabel(QStringLiteral("Ordine:"), this));
    EditData = casella(this, "EditData", 90);
    EditNumero = casella(this, "EditNumero", 80);
    EditFornitore = casella(this, "EditFornitore", 300);
    testata->addWidget(EditData);
    testata->addWidget(EditNumero);
    testata->addWidget(EditFornitore);
    testata->addStretch(1);
    v->addLayout(testata);

    GridAnteprima = new QTableView(this);
    GridAnteprima->setObjectName(QStringLiteral("GridAnteprima"));
    GridAnteprima->verticalHeader()->hide();
    GridAnteprima->setSelectionMode(QAbstractItemView::SingleSelection);
    GridAnteprima->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Articolo and Descrizione carry the extra flag, Est and Quantita do not: the latter two are
    // the ones the user types in. Quantita alone has a title of its own, for the accent its field
    // name lacks.
    ModelloAnteprima = new TModelloGriglia(&TabAnteprima,
                                           {{QStringLiteral("Articolo"), QString(), 140, true},
                                            {QStringLiteral("Est"), QString(), 50},
                                            {QStringLiteral("Descrizione"), QString(), 300, true},
                                            {QStringLiteral("Quantita"), QStringLiteral("Quantità"), 80}},
                                           this);
    plat::bindTableView(GridAnteprima, ModelloAnteprima);
    v->addWidget(GridAnteprima, 1);
    // Both button pointers are filled by this call, so the names, the default flags and the click
    // handler can be set only after it.
    v->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Enter in a cell ends the typing; the check runs on the button only.
    ButtonOk->setAutoDefault(false);
    ButtonOk->setDefault(false);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));

    // The slot itself or the context in it may be null. The dialog then opens with blank boxes and
    // an empty preview, and OK answers with the warning about no articles.
    TTabXForm* ctx = dm.SlotContesto ? *dm.SlotContesto : nullptr;
    if (ctx) {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // CODICECLIENTE of ORDF holds the supplier's code here. The LEFT JOIN keeps the order when
        // FORNITO has no such code: the name stays blank, while date, number and articles still
        // show.
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT O.DATADOCUMENTO, O.NDOCUMENTO, F.RAGSOC, O.CODICECLIENTE FROM ORDF O "
                                         "LEFT JOIN FORNITO F ON F.CODICE = O.CODICECLIENTE WHERE O.ID = :ID"),
                          {{QStringLiteral("ID"), idOrdine.toLongLong()}});
        st.execQuery();
        QString fornitore;
        // An unknown ID leaves `fornitore` empty, which also skips the article query.
        if (!st.eof()) {
            EditData->setText(st.field(0).isNull() ? QString() : st.field(0).asDate().toString(QStringLiteral("dd/MM/yyyy")));
            EditNumero->setText(testoCampo(st, 1).trimmed());
            EditFornitore->setText(testoCampo(st, 2).trimmed());
            fornitore = testoCampo(st, 3).trimmed();
        }
        // The same statement runs the article query next, so the first result is closed before its
        // text is replaced.
        st.close();
        std::vector<plat::Dataset::Row> righe;
        if (!fornitore.isEmpty()) {
            ImpostaIstruzione(st,
                              QStringLiteral("SELECT CODICE, ESTENSIONE, DESCRIZIONE1 FROM ANAMAG WHERE FORNITORE = :F "
                                             "ORDER BY CODICE"),
                              {{QStringLiteral("F"), fornitore}});
            // The four values follow the field order of TabAnteprima; the final 0 is the starting
            // quantity, so an untouched article is never chosen.
            for (st.execQuery(); !st.eof(); st.next())
                righe.push_back({testoCampo(st, 0), testoCampo(st, 1), testoCampo(st, 2), 0});
            st.close();
        }
        // The controls are off while the rows go in, so the grid does not have to follow the load
        // row by row.
        TabAnteprima.disableControls();
        TabAnteprima.appendRows(std::move(righe));
        TabAnteprima.enableControls();
    }
    ModelloAnteprima->ApplicaColonne();
    ModelloAnteprima->ApplicaLarghezze(GridAnteprima);
    if (!TabAnteprima.isEmpty()) TabAnteprima.first();
    ImpostaIconaDocumenti(*this);
    resize(720, 480);
}

void TWOrdFForm::ButtonOkClick()
{
    // RigheScelte reads stored rows by index, so a quantity still in the edited row is posted
    // first to be counted.
    if (TabAnteprima.isEditing()) TabAnteprima.post();
    if (TabAnteprima.isEmpty()) {
        Avviso(QStringLiteral("Nessun articolo in anteprima"));
        return;
    }
    if (RigheScelte().empty()) {
        Avviso(QString::fromUtf8("Indicare almeno una quantità o annullare l'operazione"));
        return;
    }
    setModalResult(plat::mrOk);
}

// Goes by row index and leaves the current row where it is. A quantity that is empty or not a
// number converts to 0 and is skipped like a negative one: quantities 0, 3, -1, 2 give the second
// and fourth articles.
std::vector<TWOrdFForm::TRigaWizard> TWOrdFForm::RigheScelte() const
{
    std::vector<TRigaWizard> r;
    const int a = TabAnteprima.fieldIndex(QStringLiteral("Articolo")), e = TabAnteprima.fieldIndex(QStringLiteral("Est")),
              q = TabAnteprima.fieldIndex(QStringLiteral("Quantita"));
    for (int i = 0; i < TabAnteprima.recordCount(); ++i) {
        const int quantita = TabAnteprima.rowValue(i, q).toInt();
        if (quantita > 0)
            r.push_back({TabAnteprima.rowValue(i, a).toString().trimmed(), TabAnteprima.rowValue(i, e).toString().trimmed(),
                         quantita});
    }
    return r;
}

void WizardFornitoreOrdF(TOrdFForm& editor)
{
    if (editor.TestoSolaLettura() || editor.EditazioneDisabilitata || !editor.ScritturaConsentita()) return;
    std::vector<TWOrdFForm::TRigaWizard> scelte;
    {
        // The dialog lives in this inner block, so it is gone before the rows are added; `scelte`
        // holds copies. Cancel returns from here with the order's rows untouched.
        TWOrdFForm w(&editor, editor.IDOrdine, *editor.ModuloDocumenti());
        w.setWindowIcon(editor.windowIcon());
        if (!w.exec()) return;
        scelte = w.RigheScelte();
    }
    TStrumentiRigheOrdF s(editor, *editor.FrameOrdFTestoEdit1);
    // Est is passed as it stands in the preview, with the user's change if there was one.
    for (const TWOrdFForm::TRigaWizard& r : scelte) s.AggiungiRiga(r.Articolo, r.Est, r.Quantita);
}

} // namespace warf
