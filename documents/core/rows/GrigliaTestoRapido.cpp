// The grid part of a quick-rows page.
#include "documents/core/rows/GrigliaTestoRapido.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"

namespace warf {

TGrigliaTestoRapido::TGrigliaTestoRapido(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    PanelTop = new QWidget(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    PanelTop->setMinimumHeight(50);
    layoutTop_ = new QHBoxLayout(PanelTop);
    layoutTop_->setContentsMargins(4, 4, 4, 4);
    LabelSolaLettura = new QLabel(PanelTop);
    LabelSolaLettura->setObjectName(QStringLiteral("LabelSolaLettura"));
    LabelSolaLettura->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    layoutTop_->addWidget(LabelSolaLettura, 1);
    l->addWidget(PanelTop);
    GridTesto = new TZynGrid(this);
    GridTesto->setObjectName(QStringLiteral("GridTesto"));
    GridTesto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTesto->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTesto->setSelectionMode(QAbstractItemView::SingleSelection);
    l->addWidget(GridTesto, 1);
    GridTesto->installEventFilter(this);
    // While the grid searches, this flag keeps the two query hooks from replacing the SQL and from
    // loading or saving the layout.
    GridTesto->OnInizioRicerca = [this](TZynGrid&) { ricerca_ = true; };
    GridTesto->OnFineRicerca = [this](TZynGrid&) { ricerca_ = false; };
    QueryTesto.beforeOpen = [this](plat::Dataset&) { primaDiAprire(); };
    QueryTesto.beforeClose = [this](plat::Dataset&) { primaDiChiudere(); };
}

TGrigliaTestoRapido::~TGrigliaTestoRapido()
{
    // QueryTesto is a member and dies before the child widgets, which the QWidget destructor
    // deletes, so the grid must let go of it here. The close hook is removed first so that no
    // closing during destruction calls back into this object.
    QueryTesto.beforeClose = nullptr;
    if (GridTesto) GridTesto->SetSorgenteDati(nullptr);
}

QPushButton* TGrigliaTestoRapido::AggiungiPulsante(const QString& testo, const QString& nome, bool scrive,
                                                   QWidget* pannello)
{
    auto* b = new QPushButton(testo, pannello ? pannello : PanelTop);
    b->setObjectName(nome);
    // Without a panel that has a layout, the button goes in at the banner's own index, which
    // pushes the banner right and keeps the buttons in the order they were added.
    if (pannello && pannello->layout())
        pannello->layout()->addWidget(b);
    else
        layoutTop_->insertWidget(layoutTop_->indexOf(LabelSolaLettura), b);
    pulsanti_.append({b, scrive});
    // The state is applied at once, so a writing button added while the document is read-only
    // starts disabled.
    aggiornaPulsanti();
    return b;
}

void TGrigliaTestoRapido::InizializzaGriglia(const QString& tabella, int situazione)
{
    // primaDiAprire puts this name into its SELECT, so the grid must be set up before CaricaRighe.
    // SlotContesto and ModuloDocumenti are dereferenced below and must already be set.
    tabella_ = tabella;
    TTabXForm* ctx = *SlotContesto;
    QueryTesto.setDatabase(&ctx->IBDatabase1);
    QueryTesto.setTransaction(&ctx->IBTransaction1);
    GridTesto->CodiceProgetto = ModuloDocumenti->CodiceProgetto;
    GridTesto->SetSituazione(situazione);
    GridTesto->NomeTabella = tabella;
    GridTesto->Utente = ctx->NumUtente;
    GridTesto->TabellaPiccola = true;
    GridTesto->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridTesto->Ditta = ctx->Ditta;
    GridTesto->SetSorgenteDati(&QueryTesto);
}

void TGrigliaTestoRapido::primaDiAprire()
{
    // During a search the query keeps the statement it has; rebuilding it here would drop the
    // search.
    if (ricerca_) return;
    // No ORDER BY: the grid's own sort applies.
    const QStringList sql = {QStringLiteral("SELECT"), QStringLiteral("  *"), QStringLiteral("FROM"),
                             QStringLiteral("  ") + tabella_, QStringLiteral("WHERE"),
                             QStringLiteral("  CODICEDOCUMENTO = :CODICEDOCUMENTO")};
    QueryTesto.setSql(sql.join(QLatin1Char('\n')));
    // The ID travels as a number; a text that is not one becomes 0.
    QueryTesto.setParam(QStringLiteral("CODICEDOCUMENTO"), id_.toLongLong());
    GridTesto->SQLIniziale = sql;
    try {
        GridTesto->CaricaAspettoGriglia();
    } catch (const std::exception&) {
        // The grid keeps its default columns.
    }
}

void TGrigliaTestoRapido::primaDiChiudere()
{
    // CaricaRighe closes the query whatever its state, so a query that is not open is passed over.
    if (ricerca_ || !QueryTesto.active()) return;
    // A layout that cannot be stored never keeps the rows from closing.
    try {
        GridTesto->SalvaAspettoGriglia();
    } catch (const std::exception&) {
    }
}

void TGrigliaTestoRapido::CaricaRighe(const QString& id, const QString& nriga)
{
    // Set before the query opens, because primaDiAprire takes the parameter from it. The close
    // that follows stores the layout through primaDiChiudere, and an empty ID then leaves the
    // query closed, with no rows shown.
    id_ = id;
    QueryTesto.close();
    if (id.isEmpty()) return;
    (*SlotContesto)->IBTransaction1.startIfNeeded();
    QueryTesto.open();
    // The query just opened on the document's rows alone; a search the grid
    // still remembers is cancelled too (it reopens the rows once more).
    if (!GridTesto->UltimaCondizione().isEmpty()) GridTesto->AnnullaRicerca();
    // Covers a cancelled search that leaves the query closed; the open hook builds the statement
    // for id_ again.
    if (!QueryTesto.active()) QueryTesto.open();
    // The move to the row comes last, since reopening the rows would lose the position.
    if (!nriga.isEmpty()) QueryTesto.locate(QStringLiteral("NRIGA"), nriga.toInt());
}

int TGrigliaTestoRapido::RigheMostrate() { return QueryTesto.active() ? QueryTesto.recordCount() : 0; }

void TGrigliaTestoRapido::aggiornaPulsanti()
{
    // A writing button needs both flags: showing the page of a read-only document enables the
    // other buttons and leaves the writing ones off. Keeping the flags apart lets the window
    // change either one in any order.
    for (const Pulsante& p : pulsanti_) p.b->setEnabled(abilitati_ && (!p.scrive || scritturaAbilitata_));
}

void TGrigliaTestoRapido::AbilitaControlli(bool abilita)
{
    abilitati_ = abilita;
    aggiornaPulsanti();
}

void TGrigliaTestoRapido::ControlliSolaLettura(bool abilita, const QString& motivo)
{
    scritturaAbilitata_ = abilita;
    aggiornaPulsanti();
    LabelSolaLettura->setText(abilita ? QString() : motivo);
}

bool TGrigliaTestoRapido::eventFilter(QObject* o, QEvent* e)
{
    // Answering true consumes the key, so F7 does nothing here; other keys go on to the base
    // class. After an exception the event also reaches the base class.
    if (o == GridTesto && e->type() == QEvent::KeyRelease) {
        // The grid's own search and layout commands by function key; F7
        // is not one of them on these pages.
        try {
            switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_F5: GridTesto->RicercaSuCampoCorrente(); return true;
            case Qt::Key_F6: GridTesto->AnnullaRicerca(); return true;
            case Qt::Key_F8: GridTesto->ApriQuery(); return true;
            case Qt::Key_F9: GridTesto->DimezzaLarghezzaColonna(); return true;
            case Qt::Key_F7: return true;
            default: break;
            }
        } catch (const std::exception&) {
            // The grid reports its own failures; nothing leaves the handler.
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace warf
