/*
 * Shows the sizes of one size set with a quantity to type beside each, and returns the quantities
 * to whoever asked for the window. The constructor builds an in-memory table and its grid, then
 * loads the sizes from the database. Keys pressed in the grid go through the event filter, which
 * leads from one quantity to the next and at the end to Ok. Ok checks the quantities before it
 * sets the modal result, and the registered opener then copies the table into the request while
 * the form is still alive.
 */
#include "documents/core/abituali/InsRapidoArtTaglieForm.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/ModelloGriglia.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const QString kQta = QStringLiteral("Qta");

// The number and the size in the window's colour, the size centred.
class ModelloTaglie : public TModelloGriglia {
public:
    using TModelloGriglia::TModelloGriglia;
    // Only the background of the fixed columns and the alignment of the size are answered here;
    // all other roles go to the base model.
    QVariant data(const QModelIndex& i, int role) const override
    {
        const plat::Field* f = fieldAt(i.column());
        const bool fissa = f && f->fieldName() != kQta;
        if (role == Qt::BackgroundRole && fissa) return QPalette().color(QPalette::Window);
        if (role == Qt::TextAlignmentRole && f && f->fieldName() == QLatin1String("Taglia"))
            return int(Qt::AlignCenter);
        return TModelloGriglia::data(i, role);
    }
};

} // namespace

TInsRapidoArtTaglieForm::TInsRapidoArtTaglieForm(QWidget* owner, const QString& taglia, const QString& articolo,
                                                 plat::Database& db, plat::Transaction& tr)
    : plat::Dialog(owner), db_(db), tr_(tr)
{
    setObjectName(QStringLiteral("InsRapidoArtTaglieForm"));
    setCaption(QStringLiteral("Inserimento rapido taglie"));
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    TabDistinta.addField(QStringLiteral("NRiga"), plat::FieldType::Integer);
    TabDistinta.addField(QStringLiteral("Taglia"), plat::FieldType::Text, 3);
    TabDistinta.addField(kQta, plat::FieldType::Integer);
    TabDistinta.addField(QStringLiteral("Estensione"), plat::FieldType::Text, 3);
    TabDistinta.open();

    auto* v = new QVBoxLayout(this);
    auto* art = new QHBoxLayout;
    art->addWidget(new QLabel(QStringLiteral("Art.:"), this));
    LabelArticolo = new QLabel(articolo, this);
    LabelArticolo->setObjectName(QStringLiteral("LabelArticolo"));
    LabelArticolo->setStyleSheet(QStringLiteral("font-weight: bold"));
    art->addWidget(LabelArticolo, 1);
    v->addLayout(art);
    GridDistinta = new QTableView(this);
    GridDistinta->setObjectName(QStringLiteral("GridDistinta"));
    GridDistinta->verticalHeader()->hide();
    GridDistinta->setSelectionMode(QAbstractItemView::SingleSelection);
    GridDistinta->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Estensione has width 0: it is carried along for the opener, which returns it next to the
    // quantity.
    ModelloDistinta = new ModelloTaglie(&TabDistinta,
                                          {{QStringLiteral("NRiga"), QStringLiteral("N°"), 30, true},
                                           {QStringLiteral("Taglia"), QString(), 50, true},
                                           {kQta, QString(), 60},
                                           {QStringLiteral("Estensione"), QString(), 0, true, {}, QString(), true}},
                                          this);
    plat::bindTableView(GridDistinta, ModelloDistinta);
    // The filter sees the keys delivered to the grid itself. An open cell editor is a widget of
    // its own and gets its keys first.
    GridDistinta->installEventFilter(this);
    v->addWidget(GridDistinta, 1);
    v->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Ok checks first; Enter in the grid moves on instead.
    ButtonOk->setAutoDefault(false);
    ButtonOk->setDefault(false);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    resize(260, 360);
    // Loading comes last because it applies the column widths and sets the current cell through
    // the model and grid built above.
    CaricaTaglie(taglia);
}

// Empties the table and refills it in NRIGA order. Qta is not set here, so a size the user skips
// stays null, which Ok and the opener count as 0.
void TInsRapidoArtTaglieForm::CaricaTaglie(const QString& taglia)
{
    TabDistinta.emptyTable();
    // The read joins the caller's transaction, starting it only when needed; it is neither
    // committed nor rolled back here.
    tr_.startIfNeeded();
    plat::Statement st(&db_, &tr_);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT NRIGA, DESCRIZIONE1, DESCRIZIONE2 FROM TAGLIEOPERATIVE WHERE CODICE = :CODICE "
                                     "ORDER BY NRIGA"),
                      {{QStringLiteral("CODICE"), taglia.trimmed()}});
    for (st.execQuery(); !st.eof(); st.next()) {
        TabDistinta.append();
        TabDistinta.fieldByName(QStringLiteral("NRiga")).setValue(st.field(0).isNull() ? QVariant() : QVariant(st.field(0).asInt64()));
        TabDistinta.fieldByName(QStringLiteral("Taglia")).setValue(st.field(1).isNull() ? QString() : st.field(1).asString());
        TabDistinta.fieldByName(QStringLiteral("Estensione")).setValue(st.field(2).isNull() ? QString() : st.field(2).asString());
        TabDistinta.post();
    }
    st.close();
    ModelloDistinta->ApplicaColonne();
    ModelloDistinta->ApplicaLarghezze(GridDistinta);
    if (!TabDistinta.isEmpty()) TabDistinta.first();
    // With a set that has no sizes this call does nothing, as the target method returns on an
    // empty table.
    VaiAQuantita(0);
}

// Moves the table's cursor and the grid's current cell together, after posting a row still being
// edited. The row is clamped: with 5 sizes, Enter on row 4 asks for row 5 and stays on row 4. The
// test for an empty table must come before the clamp, whose upper bound would otherwise be -1,
// below its lower bound.
void TInsRapidoArtTaglieForm::VaiAQuantita(int riga)
{
    const int colonna = ModelloDistinta->columnOfField(kQta);
    if (colonna < 0 || TabDistinta.isEmpty()) return;
    riga = std::clamp(riga, 0, TabDistinta.recordCount() - 1);
    if (TabDistinta.isEditing()) TabDistinta.post();
    TabDistinta.moveTo(riga);
    GridDistinta->setCurrentIndex(ModelloDistinta->index(riga, colonna));
    GridDistinta->setFocus();
}

void TInsRapidoArtTaglieForm::ButtonOkClick()
{
    // The row being typed is posted first, so that the loop below checks its new value and not the
    // stored one.
    if (TabDistinta.isEditing()) TabDistinta.post();
    bool qualcuna = false;
    const int qta = TabDistinta.fieldIndex(kQta);
    for (int r = 0; r < TabDistinta.recordCount(); ++r) {
        const QVariant v = TabDistinta.rowValue(r, qta);
        const qint64 n = v.isNull() ? 0 : v.toLongLong();
        // The first negative row ends the check and becomes current. Quantities 0, 3, -1 stop at
        // row 2 with the warning, although row 1 alone would have been enough to confirm.
        if (n < 0) {
            plat::messageDlg(QStringLiteral("Non sono ammesse quantità negative"), plat::MsgType::Warning, plat::mbOK, 0,
                             this);
            VaiAQuantita(r);
            return;
        }
        qualcuna = qualcuna || n > 0;
    }
    if (!qualcuna) {
        plat::messageDlg(QStringLiteral("Nessuna quantità inserita"), plat::MsgType::Warning, plat::mbOK, 0, this);
        VaiAQuantita(0);
        return;
    }
    if (!TabDistinta.isEmpty()) TabDistinta.first();
    setModalResult(plat::mrOk);
}

// Handles the keys that move through the quantities; returning true keeps a key from the grid's
// own handling, and whatever is not caught here goes on to the base class.
bool TInsRapidoArtTaglieForm::eventFilter(QObject* o, QEvent* e)
{
    if (o != GridDistinta || e->type() != QEvent::KeyPress) return plat::Dialog::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const QModelIndex i = GridDistinta->currentIndex();
    // On an empty grid the current row is -1 and the count less one is also -1, so this holds and
    // Tab or Down still reaches Ok.
    const bool ultima = i.row() >= TabDistinta.recordCount() - 1;
    const bool inQta = i.column() == ModelloDistinta->columnOfField(kQta);
    // On the rows above the last one, Tab and Down keep the grid's usual behaviour.
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Down) && ultima) {
        if (TabDistinta.isEditing()) TabDistinta.post();
        ButtonOk->setFocus();
        return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && inQta) {
        // On the last row the clamp keeps the cursor where it is; Enter does not go on to Ok.
        VaiAQuantita(i.row() + 1);
        return true;
    }
    // Left is swallowed so that the cursor does not leave the quantities for the size column.
    if (k->key() == Qt::Key_Left && inQta) return true;
    // Rows cannot be deleted.
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
    return plat::Dialog::eventFilter(o, e);
}

void RegistraInsRapidoArtTaglie()
{
    RegistraApertura(Finestre::InsRapidoArtTaglie, [](TRichiestaApertura& r) {
        // The request's slot must already hold a context, because the form keeps references to its
        // database and transaction.
        TTabXForm* ctx = *r.SlotContesto;
        TInsRapidoArtTaglieForm f(r.Padre, r.Estensione, r.Codice, ctx->IBDatabase1, ctx->IBTransaction1);
        r.Scelto = f.showModal() == plat::mrOk;
        if (!r.Scelto) return;
        QStringList estensioni;
        QVariantList quantita;
        plat::MemTable& t = f.TabDistinta;
        const int e = t.fieldIndex(QStringLiteral("Estensione")), q = t.fieldIndex(QStringLiteral("Qta"));
        // Both lists get one entry for each size, those without a quantity included, so entry i of
        // either belongs to table row i. Quantities typed as empty, 3, empty come back as 0, 3, 0,
        // and the reader has to skip the zeros.
        for (int i = 0; i < t.recordCount(); ++i) {
            estensioni << t.rowValue(i, e).toString();
            const QVariant v = t.rowValue(i, q);
            quantita << (v.isNull() ? 0 : v.toLongLong());
        }
        r.Valori[QStringLiteral("Estensione")] = estensioni;
        r.Valori[QStringLiteral("Qta")] = quantita;
    });
}

} // namespace warf
