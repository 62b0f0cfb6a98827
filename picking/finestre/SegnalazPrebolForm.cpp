/*
 * Lists the transport notes that still have 'INSERITO' notices in a grid and lets the user return
 * to one or mark its notices 'LAVORATO'. The constructor builds the widgets, starts the local
 * transaction and binds the model before apri() loads the list; a forced closure runs apri()
 * again. The form's query is the state shared by the grid, the cell colours and both actions,
 * which work on its current record. The window runs modally, and the registered opener copies the
 * chosen id into the request when the result is mrOk.
 */
#include "picking/finestre/SegnalazPrebolForm.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Connessione.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "documents/transport_notes/editor/VerificheDDT.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The grid's columns and the window's place, per user.
constexpr int kProgetto = 202, kSituazioneGriglia = 163, kSituazioneFinestra = 162;

// Overrides the two colour roles and leaves the rest to the base model. The background is asked of
// the form whenever the view needs it, so a reload has no cached colours to refresh.
class ModelloPrebolle : public plat::DatasetModel {
public:
    ModelloPrebolle(plat::Dataset* ds, const TSegnalazPrebolForm* f, QObject* parent)
        : plat::DatasetModel(ds, parent), f_(f)
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // An uncoloured cell answers with an empty variant, which leaves the view its own
        // background; a column without a field counts as uncoloured.
        if (role == Qt::BackgroundRole && index.isValid()) {
            const plat::Field* campo = fieldAt(index.column());
            const QColor c = campo ? f_->ColoreCella(index.row(), campo->fieldName()) : QColor();
            return c.isValid() ? QVariant(QBrush(c)) : QVariant();
        }
        if (role == Qt::ForegroundRole) return QBrush(Qt::black);
        return plat::DatasetModel::data(index, role);
    }

private:
    const TSegnalazPrebolForm* f_;
};

} // namespace

QString TestoListaPrebolle()
{
    // The fragment stops after "AND" with its bracket open, so each use must add a condition on
    // the notes and close it. Five article rows of which three carry the tag give N_RIGHE 3 and
    // N_RIGHE_DA_LAV 2; rows without an article enter neither count.
    const QString righe = QStringLiteral(
        "(SELECT COUNT(*) FROM RIGHEDDT R WHERE R.CODICEDOCUMENTO = D.ID AND R.CODICEARTICOLO IS NOT NULL AND ");
    // COALESCE keeps rows with NULL notes among those to pick, since a NULL comparison would drop
    // them from both counts. The cut at 19 characters ends a notice's time at the seconds.
    return QStringLiteral("SELECT S.LINEA, S.DATA, S.NUMERO, ") + righe +
           QStringLiteral("R.NOTE CONTAINING '<InfoPicking>') AS N_RIGHE, ") + righe +
           QStringLiteral("COALESCE(R.NOTE, '') NOT CONTAINING '<InfoPicking>') AS N_RIGHE_DA_LAV, "
                          "S.INTEGRAZIONI, C.RAGSOC AS CLIENTE, "
                          "CASE WHEN C.VETTOREABITUALE IS NOT NULL AND TRIM(C.VETTOREABITUALE) <> '' THEN 'VETTORE' END "
                          "AS VETTORE, D.ID, D.NOTE "
                          "FROM (SELECT LINEAPREBOLLA AS LINEA, DATAPREBOLLA AS DATA, NUMEROPREBOLLA AS NUMERO, "
                          "LIST(SUBSTRING(CAST(DATAORA AS VARCHAR(24)) FROM 1 FOR 19), ',') AS INTEGRAZIONI "
                          "FROM SEGNALAZPREBOL WHERE STATUS = 'INSERITO' GROUP BY 1, 2, 3) S "
                          "LEFT JOIN DDT D ON D.LINEA = S.LINEA AND D.DATADOCUMENTO = S.DATA AND D.NDOCUMENTO = S.NUMERO "
                          "LEFT JOIN CLIENTI C ON C.CODICE = D.CODICECLIENTE "
                          "ORDER BY S.LINEA, S.DATA, S.NUMERO");
}

TSegnalazPrebolForm::TSegnalazPrebolForm(QWidget* owner, TTabXForm* contesto) : plat::Form(owner), ctx_(contesto)
{
    setObjectName(QStringLiteral("SegnalazPrebolForm"));
    setCaption(QStringLiteral("Segnalazione pre-bolle"));
    setIconFile(ctx_->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    resize(900, 480);
    setCentredOnScreen(true);
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Lavorazioni in sospeso:"), this);
    l->addWidget(Label1);
    GridSegnalazPrebol = new QTableView(this);
    GridSegnalazPrebol->setObjectName(QStringLiteral("GridSegnalazPrebol"));
    GridSegnalazPrebol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridSegnalazPrebol->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridSegnalazPrebol->setSelectionMode(QAbstractItemView::SingleSelection);
    GridSegnalazPrebol->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(GridSegnalazPrebol, 1);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    ButtonRitorna = new QPushButton(QStringLiteral("&Ritorna"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    bottoni->addWidget(ButtonRitorna);
    bottoni->addWidget(ButtonChiudi);
    l->addLayout(bottoni);

    PopupMenuSegnalazPreBol = new QMenu(this);
    ForzastatusLAVORATO1 = PopupMenuSegnalazPreBol->addAction(QStringLiteral("Forza chiusura"));
    // A read-only profile consults the notices.
    ForzastatusLAVORATO1->setEnabled(!DirittiUtente(ctx_).SolaLettura());
    // The signal gives viewport coordinates, so the point is mapped through the viewport and not
    // through the table, whose header would shift the menu.
    connect(GridSegnalazPrebol, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopupMenuSegnalazPreBol->popup(GridSegnalazPrebol->viewport()->mapToGlobal(p));
    });
    connect(ForzastatusLAVORATO1, &QAction::triggered, this, plat::guarded([this] { ForzastatusLAVORATO1Click(); }, this));
    connect(ButtonRitorna, &QPushButton::clicked, this, plat::guarded([this] { ButtonRitornaClick(); }, this));
    setButtonModalResult(ButtonChiudi, plat::mrCancel);

    TransactionLocal.setDatabase(&ctx_->IBDatabase1);
    // A snapshot transaction that does not wait: a lock held by another user gives an error at
    // once instead of freezing the window.
    TransactionLocal.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    TransactionLocal.start();
    QuerySegnalazPrebol.setDatabase(&ctx_->IBDatabase1);
    QuerySegnalazPrebol.setTransaction(&TransactionLocal);
    QuerySegnalazPrebol.setSql(TestoListaPrebolle());
    modello_ = new ModelloPrebolle(&QuerySegnalazPrebol, this, this);
    plat::bindTableView(GridSegnalazPrebol, modello_);
    // Needs the query's text and the bound model, both set just above; the stored layout comes
    // after it because it applies to columns that must already exist.
    apri();
    try {
        CaricaColonneGriglia(ctx_->IBDatabase1, ctx_->GetNumUser(), kProgetto, kSituazioneGriglia, GridSegnalazPrebol);
        CaricaPosizioneForm(this, ctx_->GetNumUser(), kSituazioneFinestra, kProgetto, ctx_->IBDatabase1);
    } catch (const std::exception&) {
        // No stored layout: the columns as the list gives them.
    }
}

TSegnalazPrebolForm::~TSegnalazPrebolForm()
{
    // The query is closed while its transaction is still there to be ended.
    QuerySegnalazPrebol.close();
    if (TransactionLocal.inTransaction()) TransactionLocal.forceEnd();
}

void TSegnalazPrebolForm::apri()
{
    QuerySegnalazPrebol.close();
    QuerySegnalazPrebol.open();
    // Hidden, yet still read by ButtonRitornaClick; the flag is set before refreshColumns() so
    // that the rebuilt columns take it into account.
    if (plat::Field* id = QuerySegnalazPrebol.findField(QStringLiteral("ID"))) id->visible = false;
    modello_->refreshColumns();
    const int note = modello_->columnOfField(QStringLiteral("NOTE"));
    if (note >= 0) GridSegnalazPrebol->setColumnWidth(note, 1600);
}

// Answers with an invalid colour for a closed query, a row out of range or an unknown field, as
// the view may ask during a reload. With counts 3 and 0, N_RIGHE turns green and N_RIGHE_DA_LAV
// stays plain.
QColor TSegnalazPrebolForm::ColoreCella(int riga, const QString& campo) const
{
    if (!QuerySegnalazPrebol.active() || riga < 0 || riga >= QuerySegnalazPrebol.recordCount()) return {};
    const int c = QuerySegnalazPrebol.fieldIndex(campo);
    if (c < 0) return {};
    const qint64 n = QuerySegnalazPrebol.rowValue(riga, c).toLongLong();
    if (campo == QLatin1String("N_RIGHE_DA_LAV") && n >= 1) return QColor(Qt::yellow);
    if (campo == QLatin1String("N_RIGHE") && n > 0) return QColor(0, 255, 0);
    return {};
}

void TSegnalazPrebolForm::ButtonRitornaClick()
{
    if (!QuerySegnalazPrebol.active() || QuerySegnalazPrebol.isEmpty()) {
        Avviso(QStringLiteral("Nessuna pre-bolla selezionata"));
        return;
    }
    const plat::Field& id = QuerySegnalazPrebol.fieldByName(QStringLiteral("ID"));
    // A notice that matches no note has a NULL id: the window still closes with mrOk, and the
    // caller receives an empty text.
    IdScelto = id.isNull() ? QString() : QString::number(id.asInt64());
    setModalResult(plat::mrOk);
}

void TSegnalazPrebolForm::ForzastatusLAVORATO1Click()
{
    // The enabled state is tested here too, so a direct call by a read-only profile does nothing.
    if (!QuerySegnalazPrebol.active() || QuerySegnalazPrebol.isEmpty() || !ForzastatusLAVORATO1->isEnabled()) return;
    if (!Conferma(QStringLiteral("Forzare la chiusura per la segnalazione corrente?"))) return;
    const int posizione = QuerySegnalazPrebol.recNo();
    const auto valore = [&](const char* n) -> QVariant {
        const plat::Field& f = QuerySegnalazPrebol.fieldByName(QLatin1String(n));
        return f.isNull() ? QVariant() : f.value();
    };
    // Taken from the current record before the write and the reload move the query.
    const ParametriSql p{{QStringLiteral("LINEA"), valore("LINEA")},
                         {QStringLiteral("DATA"), valore("DATA")},
                         {QStringLiteral("NUMERO"), valore("NUMERO")}};
    try {
        TAmbitoScrittura scope(ctx_->IBDatabase1, TransactionLocal);
        // IS NOT DISTINCT FROM lets a NULL key match a NULL column, where "=" would find nothing.
        // The notices grouped in the selected line share this key and are closed together.
        scope.Esegui(QStringLiteral("UPDATE SEGNALAZPREBOL SET STATUS = 'LAVORATO' WHERE LINEAPREBOLLA IS NOT DISTINCT FROM "
                                    ":LINEA AND DATAPREBOLLA IS NOT DISTINCT FROM :DATA AND NUMEROPREBOLLA IS NOT "
                                    "DISTINCT FROM :NUMERO"),
                     p);
        scope.Conferma();
    } catch (const ErroreScrittura& e) {
        Errore(e.testo());
    }
    apri();
    // The closed line leaves the list, so the old position may lie past the end: position 4 with
    // four lines left becomes 3.
    if (!QuerySegnalazPrebol.isEmpty())
        QuerySegnalazPrebol.moveTo(std::min(posizione, QuerySegnalazPrebol.recordCount() - 1));
}

void TSegnalazPrebolForm::onClose(plat::CloseAction& action)
{
    (void)action;
    try {
        SalvaColonneGriglia(ctx_->IBDatabase1, ctx_->GetNumUser(), kProgetto, kSituazioneGriglia, GridSegnalazPrebol);
        SalvaPosizioneForm(this, ctx_->GetNumUser(), kSituazioneFinestra, kProgetto, ctx_->IBDatabase1);
    } catch (const std::exception&) {
        // The layout is a convenience: a failure to keep it loses nothing else.
    }
}

void RegistraSegnalazPrebol()
{
    RegistraApertura(Finestre::SegnalazPrebol, [](TRichiestaApertura& r) {
        TSegnalazPrebolForm f(r.Padre, *r.SlotContesto);
        // Any other way of closing leaves the request as it came.
        if (f.showModal() != plat::mrOk) return;
        r.Scelto = true;
        r.Valori[QStringLiteral("ID")] = f.IdScelto;
    });
}

} // namespace warf
