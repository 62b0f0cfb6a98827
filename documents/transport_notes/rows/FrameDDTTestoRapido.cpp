// The quick rows page of a note.
#include "documents/transport_notes/rows/FrameDDTTestoRapido.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"

namespace warf {

TFrameDDTTestoRapido::TFrameDDTTestoRapido(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameDDTTestoRapido1"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    PanelTop = new QWidget(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    auto* top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(4, 4, 4, 4);
    LabelSolaLettura = new QLabel(PanelTop);
    LabelSolaLettura->setObjectName(QStringLiteral("LabelSolaLettura"));
    LabelSolaLettura->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    ButtonImport = new QPushButton(QStringLiteral("Import"), PanelTop);
    ButtonImport->setObjectName(QStringLiteral("ButtonImport"));
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), PanelTop);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    top->addWidget(ButtonImport);
    top->addWidget(ButtonChiudi);
    top->addWidget(LabelSolaLettura, 1);
    l->addWidget(PanelTop);
    GridTesto = new TZynGrid(this);
    GridTesto->setObjectName(QStringLiteral("GridTesto"));
    GridTesto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTesto->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTesto->setSelectionMode(QAbstractItemView::SingleSelection);
    l->addWidget(GridTesto, 1);
    GridTesto->installEventFilter(this);
    GridTesto->OnInizioRicerca = [this](TZynGrid&) { ricerca_ = true; };
    GridTesto->OnFineRicerca = [this](TZynGrid&) { ricerca_ = false; };
    QueryTesto.beforeOpen = [this](plat::Dataset&) { primaDiAprire(); };
    QueryTesto.beforeClose = [this](plat::Dataset&) { primaDiChiudere(); };
}

TFrameDDTTestoRapido::~TFrameDDTTestoRapido()
{
    QueryTesto.beforeClose = nullptr;
    if (GridTesto) GridTesto->SetSorgenteDati(nullptr);
}

QString TFrameDDTTestoRapido::tabella() const
{
    return ModoCarico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
}

void TFrameDDTTestoRapido::Inizializza()
{
    TTabXForm* ctx = *SlotContesto;
    QueryTesto.setDatabase(&ctx->IBDatabase1);
    QueryTesto.setTransaction(&ctx->IBTransaction1);
    GridTesto->CodiceProgetto = ModuloDocumenti->CodiceProgetto;
    GridTesto->SetSituazione(ModoCarico ? SituazioneGrigliaTestoRapidoDDTCar : SituazioneGrigliaTestoRapidoDDT);
    GridTesto->NomeTabella = tabella();
    GridTesto->Utente = ctx->NumUtente;
    GridTesto->TabellaPiccola = true;
    GridTesto->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridTesto->Ditta = ctx->Ditta;
    GridTesto->SetSorgenteDati(&QueryTesto);
}

void TFrameDDTTestoRapido::primaDiAprire()
{
    if (ricerca_) return;
    const QStringList sql = {QStringLiteral("SELECT * FROM ") + tabella(),
                             QStringLiteral("WHERE CODICEDOCUMENTO = :CODICEDOCUMENTO")};
    QueryTesto.setSql(sql.join(QLatin1Char('\n')));
    QueryTesto.setParam(QStringLiteral("CODICEDOCUMENTO"), id_.toLongLong());
    GridTesto->SQLIniziale = sql;
    try {
        GridTesto->CaricaAspettoGriglia();
    } catch (const std::exception&) {
        // The grid keeps its default columns.
    }
}

void TFrameDDTTestoRapido::primaDiChiudere()
{
    if (ricerca_ || !QueryTesto.active()) return;
    // A layout that cannot be stored never keeps the rows from closing.
    try {
        GridTesto->SalvaAspettoGriglia();
    } catch (const std::exception&) {
    }
}

void TFrameDDTTestoRapido::CaricaTestoRapidoSuRiga(const QString& id, const QString& nriga)
{
    id_ = id;
    QueryTesto.close();
    if (id.isEmpty()) return;
    (*SlotContesto)->IBTransaction1.startIfNeeded();
    QueryTesto.open();
    // The query just opened on the note's rows alone; a search the grid
    // still remembers is cancelled too (it reopens the rows once more).
    if (!GridTesto->UltimaCondizione().isEmpty()) GridTesto->AnnullaRicerca();
    if (!QueryTesto.active()) QueryTesto.open();
    if (!nriga.isEmpty()) QueryTesto.locate(QStringLiteral("NRIGA"), nriga.toInt());
}

void TFrameDDTTestoRapido::AbilitaControlli(bool abilita)
{
    abilitati_ = abilita;
    ButtonImport->setEnabled(abilita && importAbilitato_);
    ButtonChiudi->setEnabled(abilita);
}

void TFrameDDTTestoRapido::ControlliSolaLettura(bool abilita, const QString& motivo)
{
    importAbilitato_ = abilita;
    ButtonImport->setEnabled(abilita && abilitati_);
    LabelSolaLettura->setText(abilita ? QString() : motivo);
}

bool TFrameDDTTestoRapido::eventFilter(QObject* o, QEvent* e)
{
    if (o == GridTesto && e->type() == QEvent::KeyRelease) {
        // The grid's own search and layout commands by function key; F7
        // is not one of them on this page.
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
