/*
 * Shows the work units of one order in a grid and runs every action from the row selected there.
 * The constructor builds the widgets, lets a writing profile create the units, then calls
 * ApriLista, which fills the grid and Unita together and ends in ColoraUnitaLav. Grid rows, Unita
 * and Lettere share one index, so whatever changes one of them has to refresh all three. Building
 * and resetting are done by the processing library, whose ErroreLavorazioni is turned into a
 * message here, while printing and the dialogs receive the unit or order number.
 */
#include "production/lavorazioni/LancioTuvoForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Statement.h"
#include "production/lavorazioni/DialoghiLavorazioni.h"
#include "production/lavorazioni/LavorazioniOrdine.h"
#include "production/lavorazioni/SchedaUnitaLav.h"
#include "warehouse/data/Codici.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Any letter other than V, A or G gives the plain background passed in, and so does the empty
// string that stands for a missing letter. The three colours have to stay equal to those of the
// legend in the constructor.
QColor coloreLettera(const QString& l, const QColor& finestra)
{
    if (l == QLatin1String("V")) return Qt::green;
    if (l == QLatin1String("A")) return kArancione;
    if (l == QLatin1String("G")) return Qt::yellow;
    return finestra;
}

} // namespace

// Building and listing run inside the constructor, so the message of a failed build appears before
// the window itself is shown.
TLancioTuvoForm::TLancioTuvoForm(QWidget* owner, TDataModuleLert& dm, const QString& idOrdine)
    : TFinestraDialogo(owner), dm_(dm), ctx_(dm.Contesto()), idOrdine_(idOrdine)
{
    setObjectName(QStringLiteral("LancioTuvoForm"));
    setCaption(QString::fromUtf8("Unità lavorazione - Utente: ") + ctx_->NomeUtente + QStringLiteral(" - Ditta: ") + ctx_->Ditta);
    resize(975, 502);
    auto* v = new QVBoxLayout(this);
    GridUnitaLav = new QTableWidget(this);
    // Fourteen is PresenteCatena + 1. Headers, enum Colonna and the SELECT in ApriLista keep the
    // same order, because one index serves as both grid column and query field.
    GridUnitaLav->setColumnCount(14);
    GridUnitaLav->setHorizontalHeaderLabels(
        {QStringLiteral("CODICEUNITALAV"), QStringLiteral("CODICEORDINE"), QStringLiteral("ORDINECLI"),
         QStringLiteral("RIGAORDINE"), QStringLiteral("ARTICOLO"), QStringLiteral("COMPONENTE"), QStringLiteral("DESCRIZIONE1"),
         QStringLiteral("DESCRIZIONE2"), QStringLiteral("STATUS"), QStringLiteral("CODICECOMPONENTECORRENTE"),
         QStringLiteral("DATACONSEGNA"), QStringLiteral("QUANTITARICHIESTA"), QStringLiteral("QUANTITACORRENTE"),
         QStringLiteral("PRESENTECATENA")});
    // The column is hidden rather than dropped, since removing it would shift every later column
    // away from its query field.
    GridUnitaLav->setColumnHidden(CodiceOrdine, true);
    GridUnitaLav->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridUnitaLav->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridUnitaLav->setSelectionMode(QAbstractItemView::SingleSelection);
    GridUnitaLav->verticalHeader()->setDefaultSectionSize(20);
    v->addWidget(GridUnitaLav, 1);

    // The last entry uses the same palette colour that ColoraUnitaLav passes as background, so the
    // legend matches the unpainted rows.
    const struct {
        QColor colore;
        const char* testo;
    } legenda[] = {{Qt::green, ": L'unità di lavorazione è completata"},
                   {Qt::yellow, ": Una parte dell'utlima lavorazione è completata"},
                   {kArancione, ": Alcune lavorazioni della catena sono iniziate, ma non l'ultima"},
                   {palette().color(QPalette::Base), ": Nessuna lavorazione è iniziata"}};
    auto* leg = new QHBoxLayout;
    for (const auto& l : legenda) {
        auto* q = new QLabel(this);
        q->setFixedSize(14, 14);
        q->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;").arg(l.colore.name()));
        leg->addWidget(q);
        leg->addWidget(new QLabel(QString::fromUtf8(l.testo), this));
    }
    leg->addStretch();
    v->addLayout(leg);

    auto* fondo = new QHBoxLayout;
    ButtoCheckUpTot = PulsanteDialogo(QStringLiteral("Check-up TOT"), this);
    ButtonCheckUp = PulsanteDialogo(QStringLiteral("Check-up"), this);
    ButtonAzzera = PulsanteDialogo(QStringLiteral("&Azzera"), this);
    ButtonStampa = PulsanteDialogo(QStringLiteral("&Stampa corrente"), this);
    ButtonStampaTutte = PulsanteDialogo(QStringLiteral("Stampa &tutte"), this);
    ButtonSintesiCompletamento = PulsanteDialogo(QStringLiteral("Sintesi completamento"), this);
    ButtonDettaglioCompletamento = PulsanteDialogo(QStringLiteral("Dett. completamento"), this);
    ButtonChiudi = PulsanteDialogo(QStringLiteral("&Chiudi"), this);
    fondo->addWidget(ButtoCheckUpTot);
    fondo->addWidget(ButtonCheckUp);
    fondo->addStretch();
    for (QPushButton* b : {ButtonAzzera, ButtonStampa, ButtonStampaTutte, ButtonSintesiCompletamento,
                           ButtonDettaglioCompletamento, ButtonChiudi})
        fondo->addWidget(b);
    v->addLayout(fondo);

    connect(ButtonAzzera, &QPushButton::clicked, this, &TLancioTuvoForm::ButtonAzzeraClick);
    connect(ButtonStampa, &QPushButton::clicked, this, &TLancioTuvoForm::ButtonStampaClick);
    connect(ButtonStampaTutte, &QPushButton::clicked, this, &TLancioTuvoForm::ButtonStampaTutteClick);
    connect(ButtonSintesiCompletamento, &QPushButton::clicked, this, &TLancioTuvoForm::ButtonSintesiCompletamentoClick);
    connect(ButtonDettaglioCompletamento, &QPushButton::clicked, this, &TLancioTuvoForm::ButtonDettaglioCompletamentoClick);
    connect(ButtonCheckUp, &QPushButton::clicked, this, &TLancioTuvoForm::ButtonCheckUpClick);
    connect(ButtoCheckUpTot, &QPushButton::clicked, this, &TLancioTuvoForm::ButtoCheckUpTotClick);
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });

    // A read-only profile sees the units; it builds and resets nothing.
    scrittura_ = ctx_->ProfiloSicurezzaUtente() <= 100;
    ButtonAzzera->setEnabled(scrittura_);
    // The result is not needed: ApriLista shows whatever units the database holds, whether they
    // were just built, already there or not built because of an error.
    if (scrittura_) PopolaUnitaLav();
    ApriLista();
}

// True covers both a fresh build and units that already existed, because the library's own result
// is not passed on. Only an ErroreLavorazioni gives false.
bool TLancioTuvoForm::PopolaUnitaLav()
{
    TDataModuleWarf* mag = dm_.ModuloMagazzino;
    try {
        // The warf:: prefix is required, as the plain name would find this member function instead
        // of the library's. Without a warehouse module the chain stays as it was received, so the
        // component gets no steps from it.
        warf::PopolaUnitaLav(ctx_, idOrdine_.toLongLong(), [mag](const QString& codice, TCatenaTuvo& catena) {
            if (mag) mag->ComponiCatenaTuvo(codice, catena);
        });
        return true;
    } catch (const ErroreLavorazioni& e) {
        Errore(e.testo());
        return false;
    }
}

void TLancioTuvoForm::ApriLista()
{
    // Read before the rows are removed, because emptying the grid loses the current row.
    const int corrente = GridUnitaLav->currentRow();
    GridUnitaLav->setRowCount(0);
    Unita.clear();
    // Declared before the statement, so the statement is destroyed first, while its transaction
    // still exists.
    TransazioneLettura tl(&ctx_->IBDatabase1);
    plat::Statement st(&ctx_->IBDatabase1, tl.get());
    // The ESTENSIONE condition sits in the join and not in the WHERE, so a unit whose article has
    // no such ANAMAG row is still listed, with empty descriptions.
    st.setSql(QStringLiteral(
        "SELECT A.CODICEUNITALAV, A.CODICEORDINE, B.INFO1, A.RIGAORDINE, A.ARTICOLO, A.COMPONENTE, C.DESCRIZIONE1, "
        "C.DESCRIZIONE2, A.STATUS, A.CODICECOMPONENTECORRENTE, A.DATACONSEGNA, A.QUANTITARICHIESTA, A.QUANTITACORRENTE, "
        "A.PRESENTECATENA FROM UNITALAV A LEFT JOIN ORDC B ON A.CODICEORDINE = B.ID LEFT JOIN ANAMAG C ON "
        "A.ARTICOLO = C.CODICE AND C.ESTENSIONE IS NULL WHERE A.CODICEORDINE = :ID ORDER BY A.COMPONENTE, A.CODICEUNITALAV"));
    st.setParam(QStringLiteral("ID"), idOrdine_.toLongLong());
    const QLocale it(QLocale::Italian);
    for (st.execQuery(); !st.eof(); st.next()) {
        const int r = GridUnitaLav->rowCount();
        GridUnitaLav->insertRow(r);
        // A cell is created even for a null field, because ColoraUnitaLav uses item(r, k) without
        // testing it.
        for (int c = 0; c <= PresenteCatena; ++c) {
            QString t = st.field(c).isNull() ? QString() : st.field(c).asString().trimmed();
            // Quantities are shown without decimals and with Italian grouping: 12345.4 becomes
            // "12.345".
            if ((c == QuantitaRichiesta || c == QuantitaCorrente) && !st.field(c).isNull())
                t = it.toString(st.field(c).asFloat(), 'f', 0);
            if (c == DataConsegna && !st.field(c).isNull()) t = st.field(c).asDate().toString(QStringLiteral("dd/MM/yyyy"));
            GridUnitaLav->setItem(r, c, new QTableWidgetItem(t));
        }
        Unita << st.field(CodiceUnitaLav).asInt64();
    }
    GridUnitaLav->resizeColumnsToContents();
    // The selection returns by position, not by unit. With five rows left, an old index 7 becomes
    // 4, and -1, when nothing was selected, becomes 0. The guard is needed because clamp requires
    // a lower bound not above the upper one.
    if (GridUnitaLav->rowCount() > 0)
        GridUnitaLav->selectRow(std::clamp(corrente, 0, GridUnitaLav->rowCount() - 1));
    ColoraUnitaLav();
}

// Needs the grid and Unita as ApriLista leaves them, since it reads one letter for each listed
// unit and paints by row index.
void TLancioTuvoForm::ColoraUnitaLav()
{
    Lettere = LettereUnitaLav(ctx_->IBDatabase1, idOrdine_.toLongLong(), Unita);
    const QColor finestra = palette().color(QPalette::Base);
    for (int r = 0; r < GridUnitaLav->rowCount(); ++r) {
        // value() returns an empty string when the index has no letter, which leaves the row in
        // the background colour.
        const QColor c = coloreLettera(Lettere.value(r), finestra);
        for (int k = 0; k < GridUnitaLav->columnCount(); ++k) {
            GridUnitaLav->item(r, k)->setBackground(c);
            GridUnitaLav->item(r, k)->setForeground(Qt::black);
        }
    }
}

// Gives -1 when no row is current or the row has no entry in Unita; the callers test for a
// negative number before using it.
qint64 TLancioTuvoForm::unitaCorrente() const
{
    const int r = GridUnitaLav->currentRow();
    return r >= 0 && r < Unita.size() ? Unita.at(r) : -1;
}

// Resetting doesn't build the units again: that happens when the window is next opened by a
// writing profile. After an error the list stays as it was.
void TLancioTuvoForm::ButtonAzzeraClick()
{
    if (!scrittura_) return;
    if (Unita.isEmpty()) {
        Informazione(QString::fromUtf8("Nessuna unità lavorazione presente"));
        return;
    }
    if (!Conferma(QString::fromUtf8("Azzerare le unità lavorazione presenti?"), TPredefinito::No)) return;
    try {
        AzzeraUnitaLav(ctx_, idOrdine_.toLongLong());
    } catch (const ErroreLavorazioni& e) {
        Errore(e.testo());
        return;
    }
    ApriLista();
}

// The test looks at the list on screen, not at the unit passed in, so nothing is printed while the
// grid is empty.
void TLancioTuvoForm::StampaSchedaUnitaLav(qint64 unita, bool interattiva)
{
    if (Unita.isEmpty()) {
        Avviso(QStringLiteral("Nessun record da stampare"));
        return;
    }
    TDataModuleWarf* mag = dm_.ModuloMagazzino;
    // The prefix again selects the library function over this member. Zero is passed for the
    // linked images when there is no warehouse module.
    warf::StampaSchedaUnitaLav(ctx_, unita, interattiva, mag ? mag->ImmaginiCollegateA : 0);
}

void TLancioTuvoForm::ButtonStampaClick()
{
    if (Unita.isEmpty() || unitaCorrente() < 0) {
        Avviso(QString::fromUtf8("Selezionare una unità di lavorazione"));
        return;
    }
    StampaSchedaUnitaLav(unitaCorrente(), true);
}

// Reads the units again instead of using Unita, because sheets come out by article while the grid
// is sorted by component. Units added since the last reload are therefore printed too.
void TLancioTuvoForm::ButtonStampaTutteClick()
{
    QList<qint64> tutte;
    {
        // The inner block ends the read transaction before the question and the printing, which
        // can last long.
        TransazioneLettura tl(&ctx_->IBDatabase1);
        plat::Statement st(&ctx_->IBDatabase1, tl.get());
        st.setSql(QStringLiteral("SELECT CODICEUNITALAV, ARTICOLO FROM UNITALAV WHERE CODICEORDINE = :ID "
                                 "ORDER BY ARTICOLO, CODICEUNITALAV"));
        st.setParam(QStringLiteral("ID"), idOrdine_.toLongLong());
        for (st.execQuery(); !st.eof(); st.next()) tutte << st.field(0).asInt64();
    }
    if (tutte.isEmpty()) {
        Avviso(QString::fromUtf8("Nessuna unità di lavorazione da stampare"));
        return;
    }
    if (!Conferma(QString::fromUtf8("Avviare la stampa di tutte le unità di lavorazione visualizzate in griglia?"))) return;
    for (qint64 u : tutte) StampaSchedaUnitaLav(u, false);
}

// Covers the whole order, so no selected unit is required.
void TLancioTuvoForm::ButtonSintesiCompletamentoClick()
{
    TLancioTuvoStatComplForm f(this, ctx_, idOrdine_.toLongLong());
    f.showModal();
}

void TLancioTuvoForm::ButtonDettaglioCompletamentoClick()
{
    if (unitaCorrente() < 0) {
        Avviso(QStringLiteral("Selezionare una lavorazione"));
        return;
    }
    // The dialog lives on the stack and refers to this window as owner; showModal returns only
    // once it is closed.
    TLancioTuvoDettComplForm f(this, ctx_, idOrdine_.toLongLong(), unitaCorrente());
    f.showModal();
}

void TLancioTuvoForm::ButtonCheckUpClick()
{
    // No current unit, no dialog.
    if (unitaCorrente() < 0) {
        Avviso(QString::fromUtf8("Selezionare una unità di lavorazione"));
        return;
    }
    TDataModuleWarf* mag = dm_.ModuloMagazzino;
    // Without a warehouse module the dialog receives empty strings for warehouse and opening.
    TCheckUpTuvoForm f(this, ctx_, unitaCorrente(), mag ? mag->MagazzinoCorrente : QString(),
                       mag ? mag->IDAperturaCorrente : QString());
    f.showModal();
}

// Works on the order instead of the current unit, hence no selection test as in
// ButtonCheckUpClick.
void TLancioTuvoForm::ButtoCheckUpTotClick()
{
    TDataModuleWarf* mag = dm_.ModuloMagazzino;
    TCheckUpTotTuvoForm f(this, ctx_, idOrdine_.toLongLong(), mag ? mag->MagazzinoCorrente : QString(),
                          mag ? mag->IDAperturaCorrente : QString());
    f.showModal();
}

} // namespace warf
