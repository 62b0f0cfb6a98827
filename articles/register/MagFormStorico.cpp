// The article window's history page: the warehouse history frame over the
// window's history query and grid, the yearly-balances toggle, the grid
// layout kept per listing kind and the person of the current row.
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/storico/FrameMagStorico.h"

namespace warf {

// Sets up the lazily built history page and keeps its query, grid and labels in step. Query and
// window events are wired at once; the frame, label and grid are built together when the page is
// first shown or one of them is asked for. Opening the query resets the columns, loads the layout
// of the current listing kind and starts the person look-up; closing it stores that layout again.
// The frame's TagStorico links the two: it picks the layout slot both times, so it has to keep the
// open listing's value until the close.
void TMagForm::CreaPaginaStorico()
{
    // Single shot with a restart at every scroll: running quickly through the rows looks up one
    // person, 400 ms after the last move, instead of one per row.
    TimerDecodPersona.setSingleShot(true);
    TimerDecodPersona.setInterval(400);
    connect(&TimerDecodPersona, &QTimer::timeout, this, [this] { TimerDecodPersonaTimer(); });
    QueryStorico.afterOpen = [this](plat::Dataset&) { QueryStoricoAfterOpen(); };
    QueryStorico.beforeClose = [this](plat::Dataset&) { QueryStoricoBeforeClose(); };
    connect(&QueryStorico, &plat::Dataset::afterScroll, this, [this] {
        // Grid and query follow each other, and the row comparison on both sides ends the loop. A
        // click on row 7 with the query on record 4 moves the query to 7; this handler then finds
        // the grid already on 7 and does nothing.
        TimerDecodPersona.start();
        // The grid stands on the row the history moved to (read again, it
        // keeps the user's row).
        if (QTableView* g = GridStorico.ifBuilt(); g && QueryStorico.active() && QueryStorico.recNo() >= 0 &&
                                                  g->currentIndex().row() != QueryStorico.recNo())
            g->setCurrentIndex(g->model()->index(QueryStorico.recNo(), std::max(g->currentIndex().column(), 0)));
    });
    connect(FrameMagEdit1_1->ButtonStorico, &QPushButton::clicked, this, [this] { FrameMagEdit1_1ButtonStoricoClick(); });

    // The page's frame, its label and its grid come together.
    FrameMagStorico1.setBuild(
        [this] {
            auto* l = static_cast<QVBoxLayout*>(Pagina[3]->layout());
            auto* f = new TFrameMagStorico(Pagina[3]);
            f->setObjectName(QStringLiteral("FrameMagStorico1"));
            l->addWidget(f);
            auto* etichetta = new QLabel(Pagina[3]);
            etichetta->setObjectName(QStringLiteral("LabelTipoQueryStorico"));
            l->addWidget(etichetta);
            // Filling the lazy holder here is what lets its own builder, set below, find the label
            // once the frame is built; GridStorico works the same way.
            LabelTipoQueryStorico = etichetta;
            auto* g = new QTableView(Pagina[3]);
            g->setObjectName(QStringLiteral("GridStorico"));
            g->setModel(new plat::DatasetModel(&QueryStorico, g));
            g->setSelectionBehavior(QAbstractItemView::SelectRows);
            g->setEditTriggers(QAbstractItemView::NoEditTriggers);
            g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
            l->addWidget(g, 1);
            GridStorico = g;
            return f;
        },
        [this](TFrameMagStorico& f) {
            connect(f.ButtonChiudi, &QPushButton::clicked, this, [this] { FrameMagStorico1ButtonChiudiClick(); });
            connect(f.ButtonRitornaPrezzo, &QPushButton::clicked, this, [this] { setModalResult(plat::mrOk); });
            connect(f.ButtonSaldiAnnuali, &QPushButton::clicked, this, [this] { FrameMagStorico1ButtonSaldiAnnualiClick(); });
            connect(GridStorico, &QTableView::doubleClicked, this, [this] { FrameMagStorico1->GridStoricoDblClick(); });
            // The selection model comes with setModel, so this connection needs the model already
            // set by the build step above.
            connect(GridStorico->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    [this](const QModelIndex& i) {
                        if (i.isValid() && QueryStorico.active() && i.row() != QueryStorico.recNo()) QueryStorico.moveTo(i.row());
                    });
            f.SlotModulo = SlotDataModule;
            f.CollegaStorico(&QueryStorico);
            f.CollegaArticoli(&QueryLista);
            f.Inizializza();
        });
    FrameMagStorico1.buildWhenShown(Pagina[3]);
    // Asking for the grid alone builds the whole page, whose builder stores the grid; the second
    // line then returns it.
    GridStorico.setBuild([this] {
        FrameMagStorico1.get();
        return GridStorico.ifBuilt();
    });
    LabelTipoQueryStorico.setBuild([this] {
        FrameMagStorico1.get();
        return LabelTipoQueryStorico.ifBuilt();
    });
}

void TMagForm::InizializzaStorico()
{
    // Read only, and kept open behind a document opened from it that commits
    // the main transaction.
    QueryStorico.setDatabase(&Contesto()->IBDatabase1);
    QueryStorico.setTransaction(&Contesto()->IBDatabase1.readTransaction());
}

void TMagForm::FrameMagEdit1_1ButtonStoricoClick()
{
    if (ListaVuota()) {
        plat::messageDlg(QStringLiteral("Nessun articolo selezionato"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    // Changes the tab and nothing more: showing page 3 is what builds the frame the first time.
    TabSetMag->setCurrentIndex(3);
}

void TMagForm::FrameMagStorico1ButtonChiudiClick()
{
    // In a look-up, leaving the history ends the window with mrCancel, so the caller can tell it
    // from the mrOk of ButtonRitornaPrezzo.
    if (ModoRitorno) {
        setModalResult(plat::mrCancel);
        return;
    }
    TabSetMag->setCurrentIndex(0);
}

void TMagForm::FrameMagStorico1ButtonSaldiAnnualiClick()
{
    TFrameMagStorico* f = FrameMagStorico1;
    SaldiAnnualiAttivi = !SaldiAnnualiAttivi;
    for (QPushButton* b : {f->ButtonQuery, f->ButtonStampa, f->ButtonChiudi, f->ButtonRitornaPrezzo})
        b->setEnabled(!SaldiAnnualiAttivi);
    if (SaldiAnnualiAttivi) {
        f->ButtonSaldiAnnuali->setText(QStringLiteral("Torna ai mov."));
        try {
            f->InterrogaSaldiAnnuali();
        } catch (const std::exception& e) {
            // A failed query leaves the toggle on, with the other buttons disabled; the next click
            // goes back to the movements.
            plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK);
        }
    } else {
        f->ButtonSaldiAnnuali->setText(QStringLiteral("Saldi a&nnuali"));
        // Closing also runs QueryStoricoBeforeClose, which stores the column layout.
        QueryStorico.close();
    }
}

void TMagForm::QueryStoricoAfterOpen()
{
    const int tipo = FrameMagStorico1->TagStorico;
    // A kind without a stored layout starts from the plain one, not from
    // the previous kind's.
    // The plain width of a column holds its title whole.
    QHeaderView* h = GridStorico->horizontalHeader();
    for (int c = 0; c < h->count(); ++c) {
        // Shows again the columns hidden by the previous listing's layout.
        GridStorico->setColumnHidden(c, false);
        // With a default of 100, a title needing 140 gives 140 and one needing 60 stays at 100.
        h->resizeSection(c, std::max(h->defaultSectionSize(), h->sectionSizeHint(c)));
    }
    try {
        // Each kind has its own slot per user: kind 3 is stored at SitGridStoricoBase + 3. A
        // failed load is ignored, and the history stays open.
        CaricaAspettoDBGrid(GridStorico, Contesto()->IBDatabase1, DM()->SitGridStoricoBase + tipo, Contesto()->NumUtente,
                            DM()->CodiceProgetto);
    } catch (const std::exception&) {
    }
    AggiornaLabelTipoQuery();
    // Comes after the layout load, since a layout stored with the prices visible would otherwise
    // show them again.
    if (SoloConsultazione) {
        for (int c = 0; c < QueryStorico.fieldCount(); ++c) {
            const QString n = QueryStorico.fieldDef(c).name;
            if (n == QLatin1String("PREZZO") || n == QLatin1String("PREZZOPIUONERI")) GridStorico->setColumnHidden(c, true);
        }
    }
    TimerDecodPersona.start();
}

void TMagForm::QueryStoricoBeforeClose()
{
    // A layout that cannot be saved is not worth a message.
    try {
        // Kind 0 has no layout of its own and stores nothing.
        if (FrameMagStorico1->TagStorico > 0)
            SalvaAspettoDBGrid(GridStorico, Contesto()->IBDatabase1, DM()->SitGridStoricoBase + FrameMagStorico1->TagStorico,
                               Contesto()->NumUtente, DM()->CodiceProgetto);
    } catch (const std::exception&) {
    }
}

void TMagForm::AggiornaLabelTipoQuery()
{
    LabelTipoQueryStorico->setText(QStringLiteral("Tipo query: ") + QString::number(FrameMagStorico1->TagStorico));
}

void TMagForm::TimerDecodPersonaTimer()
{
    TimerDecodPersona.stop();
    TFrameMagStorico* f = FrameMagStorico1;
    QString codice, tabella, etichetta;
    if (QueryStorico.active() && !QueryStorico.isEmpty()) {
        // findField gives null for a listing without this column, which then counts as no
        // customer.
        if (plat::Field* c = QueryStorico.findField(QStringLiteral("CODICECLIENTE")); c && !c->asString().trimmed().isEmpty()) {
            codice = c->asString().trimmed();
            tabella = QStringLiteral("CLIENTI");
            etichetta = QStringLiteral("CLIENTE:");
        }
        // The supplier wins when both are set.
        if (plat::Field* c = QueryStorico.findField(QStringLiteral("CODICEFORNITORE")); c && !c->asString().trimmed().isEmpty()) {
            // A row with customer C1 and supplier F2 has C1 and CLIENTI replaced here, and F2 is
            // looked up in FORNITO.
            codice = c->asString().trimmed();
            tabella = QStringLiteral("FORNITO");
            etichetta = QStringLiteral("FORNITORE:");
        }
    }
    if (codice.isEmpty()) {
        f->LabelTipoPersonaRiga->clear();
        f->LabelNomePersonaRiga->clear();
        return;
    }
    try {
        // The name comes first because the look-up can throw: the handler then clears both labels,
        // so the previous row's person does not stay beside the new row.
        f->LabelNomePersonaRiga->setText(f->DecodificaPersona(codice, tabella));
        f->LabelTipoPersonaRiga->setText(etichetta);
    } catch (const std::exception&) {
        f->LabelTipoPersonaRiga->clear();
        f->LabelNomePersonaRiga->clear();
    }
}

} // namespace warf
