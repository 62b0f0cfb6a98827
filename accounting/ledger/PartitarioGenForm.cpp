/*
 * Lets the user pick one account from the chart of accounts, with the dates for its ledger. The
 * filter fields, the timer and the query form a chain: a change closes the query and restarts the
 * timer, and the timeout reopens the query with the statement preparaIstruzione builds from the
 * fields. Enter in the code field, or leaving it, completes the code or confirms a complete one.
 * Confirming refreshes an out-of-date list, copies the current row's code into CodiceConto and
 * ends with mrOk.
 */
#include "accounting/ledger/PartitarioGenForm.h"

#include "accounting/contab/RSottoContoForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "accounting/contab/DMContabF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

constexpr int kSituazioneForm = 21, kSituazioneGriglia = 22;

} // namespace

TPartitarioGenForm::TPartitarioGenForm(QWidget* owner, TDataModuleContabF* moduloContabile)
    : plat::Form(owner), ModuloContabile(moduloContabile)
{
    TTabXForm* ctx = ModuloContabile->Contesto();
    setCaption(QStringLiteral("Partitario - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/RENDIXO.ICO"));
    resize(640, 480);

    auto* l = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    EditCodice = new QLineEdit(this);
    EditCodice->setMaxLength(11);
    EditDescrizione = new QLineEdit(this);
    EditDescrizione->setMaxLength(30);
    filtri->addWidget(new QLabel(QStringLiteral("Codice"), this), 0, 0);
    filtri->addWidget(EditCodice, 0, 1);
    filtri->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 1, 0);
    filtri->addWidget(EditDescrizione, 1, 1);
    l->addLayout(filtri);
    GridPConti = new TZynGrid(this);
    l->addWidget(GridPConti, 1);
    auto* date = new QHBoxLayout;
    EditDataInizio = new TEditData(this);
    EditDataFine = new TEditData(this);
    CheckTotInizioAnno = new QCheckBox(QStringLiteral("Riporta tot. da inizio anno"), this);
    date->addWidget(new QLabel(QStringLiteral("Data inizio"), this));
    date->addWidget(EditDataInizio);
    date->addWidget(new QLabel(QStringLiteral("Data fine"), this));
    date->addWidget(EditDataFine);
    date->addWidget(CheckTotInizioAnno);
    date->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    date->addWidget(ButtonOk);
    date->addWidget(ButtonAnnulla);
    l->addLayout(date);

    // Single shot, so a burst of typing costs one opening: changes at 0, 100 and 180 ms each
    // restart the timer, and the query opens once, about 380 ms after the first.
    TimerPConti = new QTimer(this);
    TimerPConti->setInterval(200);
    TimerPConti->setSingleShot(true);
    connect(TimerPConti, &QTimer::timeout, this, [this] {
        plat::runGuarded([this] {
            QueryPConti.close();
            QueryPConti.open();
        });
    });
    connect(EditCodice, &QLineEdit::textChanged, this, [this] { plat::runGuarded([this] { filtroCambiato(); }); });
    connect(EditDescrizione, &QLineEdit::textChanged, this, [this] { plat::runGuarded([this] { filtroCambiato(); }); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonOkClick(); }); });
    setButtonModalResult(ButtonAnnulla, plat::mrCancel);
    EditCodice->installEventFilter(this);
    GridPConti->installEventFilter(this);

    SourcePConti.setDataSet(&QueryPConti);
    SourcePConti.setAutoEdit(false);
    // The lambda is the only route by which the filters reach the query: the refreshes elsewhere
    // in this form just close and open it, and count on preparaIstruzione being run for the new
    // opening.
    PreparaGrigliaPConti(GridPConti, QueryPConti, ModuloContabile, ctx, kSituazioneGriglia, ricercaGriglia_,
                         [this] { preparaIstruzione(); });
    EditDataInizio->setText(ctx->ValoreTabX(QStringLiteral("DataInizioPartitarioDefault"), false));
    if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
    QueryPConti.open();
    CaricaPosizioneForm(this, ctx->GetNumUser(), kSituazioneForm, ModuloContabile->CodiceProgetto, ctx->IBDatabase1);
}

TPartitarioGenForm::~TPartitarioGenForm()
{
    // The order matters: the stopped timer cannot reopen the query, and the grid is detached
    // because the query is a member and dies before the child widgets do. The beforeClose handler
    // is cleared so that it does not run on a form being destroyed.
    TimerPConti->stop();
    GridPConti->SetSorgenteDati(nullptr);
    QueryPConti.beforeClose = nullptr;
    QueryPConti.close();
}

void TPartitarioGenForm::preparaIstruzione()
{
    // The fixed condition lets each filter be appended with AND; with both fields empty no filter
    // applies. The code must match exactly, the description only in part.
    QString sql = QStringLiteral("SELECT * FROM PCONTI WHERE CODICE IS NOT NULL");
    QueryPConti.clearParams();
    std::vector<std::pair<QString, QString>> valori;
    if (!EditCodice->text().isEmpty()) {
        sql += QStringLiteral(" AND CODICE = :FCODICE");
        valori.emplace_back(QStringLiteral("FCODICE"), EditCodice->text());
    }
    const QString d = EditDescrizione->text();
    if (!d.isEmpty()) {
        // Descriptions stored with the quote or with its accent are both found.
        QString accento = d;
        // For "dell'acqua" the two parameters are "dell'acqua" and "dell´acqua"; without a quote
        // both hold the same text.
        accento.replace(QLatin1Char('\''), QStringLiteral("´"));
        sql += QStringLiteral(" AND (DESCRIZIONE CONTAINING :FDESCR OR DESCRIZIONE CONTAINING :FDESCR2)");
        valori.emplace_back(QStringLiteral("FDESCR"), d);
        valori.emplace_back(QStringLiteral("FDESCR2"), accento);
    }
    QueryPConti.setSql(sql);
    for (const auto& [n, v] : valori) QueryPConti.setParam(n, v);
    GridPConti->SQLIniziale = QStringList{sql};
    GridPConti->CaricaAspettoGriglia();
}

void TPartitarioGenForm::filtroCambiato()
{
    // Closing at once keeps rows of the old filter from being confirmed while the timer runs.
    QueryPConti.close();
    TimerPConti->stop();
    TimerPConti->start();
}

void TPartitarioGenForm::InvioCodice()
{
    // completando_ stops re-entry: the warning in ButtonOkClick can take the focus from the code
    // field, and that FocusOut would call this method again.
    if (EditCodice->text().isEmpty() || completando_) return;
    completando_ = true;
    QString codice = EditCodice->text(), descrizione;
    ModuloContabile->DecodificaConto(codice, descrizione);
    // A code changed by DecodificaConto is shown with its description but not yet confirmed; one
    // that comes back unchanged counts as complete and goes on to ButtonOkClick.
    if (codice != EditCodice->text()) {
        EditCodice->setText(codice);
        EditDescrizione->setText(descrizione);
        filtroCambiato();
    } else {
        TimerPConti->stop();
        QueryPConti.close();
        QueryPConti.open();
        ButtonOkClick();
    }
    completando_ = false;
}

void TPartitarioGenForm::ButtonOkClick()
{
    // A running timer or a closed query means the rows do not yet match the filters, so OK pressed
    // within the 200 ms reloads them before choosing.
    if (TimerPConti->isActive() || !QueryPConti.active()) {
        TimerPConti->stop();
        QueryPConti.close();
        QueryPConti.open();
    }
    if (QueryPConti.isEmpty()) {
        plat::messageDlg(QStringLiteral("Nessun conto selezioanto"), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    CodiceConto = QueryPConti.fieldByName(QStringLiteral("CODICE")).asString();
    setModalResult(plat::mrOk);
}

void TPartitarioGenForm::onClose(plat::CloseAction&)
{
    TTabXForm* ctx = ModuloContabile->Contesto();
    try {
        SalvaPosizioneForm(this, ctx->GetNumUser(), kSituazioneForm, ModuloContabile->CodiceProgetto, ctx->IBDatabase1);
    } catch (...) {
        // The position is a convenience: a failure to keep it loses nothing.
    }
}

bool TPartitarioGenForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == EditCodice) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                plat::runGuarded([this] { InvioCodice(); });
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            plat::runGuarded([this] { InvioCodice(); });
        }
    } else if (watched == GridPConti && e->type() == QEvent::KeyRelease) {
        // Stays true for the function keys listed, which are then consumed; other keys clear it
        // and go on to the base class.
        bool fatto = true;
        plat::runGuarded([&] {
            switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_F5: GridPConti->RicercaSuCampoCorrente(); break;
            case Qt::Key_F6: GridPConti->AnnullaRicerca(); break;
            case Qt::Key_F8: GridPConti->ApriQuery(); break;
            case Qt::Key_F9: GridPConti->DimezzaLarghezzaColonna(); break;
            default: fatto = false;
            }
        });
        if (fatto) return true;
    }
    return plat::Form::eventFilter(watched, e);
}

} // namespace warf
