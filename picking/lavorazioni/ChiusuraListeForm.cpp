/*
 * Lists the closed work steps of one supplier and lets the user mark some, to bring them back or
 * to exclude them for good. Interroga loads lista_ and fills the grid in the same order, so grid
 * row r is lista_[r] everywhere else. Marks are kept as step ids in Selezione, apart from the
 * grid's own selection, and ridisegna turns them into colours after each change. Bringing back
 * writes nothing here: the window closes with mrOk and leaves the ids in Selezione. Excluding
 * writes at once, then reloads and stays open.
 */
#include "picking/lavorazioni/ChiusuraListeForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "production/lavorazioni/CodiciLavorazione.h"

namespace warf {

namespace {

// Fifteen significant digits hide the binary noise of a double: 0.1 + 0.2 shows as 0,3 and not as
// 0,30000000000000004.
QString numero(double v) { return QLocale(QLocale::Italian).toString(v, 'g', 15); }

} // namespace

// The context is kept as a plain pointer and used again at every reload, so it must outlive the
// window.
TChiusuraListeForm::TChiusuraListeForm(QWidget* owner, TTabXForm* ctx, const QString& fornitore)
    : TFinestraDialogo(owner), ctx_(ctx), fornitore_(fornitore)
{
    setCaption(QStringLiteral("Chiusura liste - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    resize(900, 480);
    auto* v = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    alto->addWidget(new QLabel(QStringLiteral("F3 o doppio click per selezionare / deselezionare"), this));
    CheckSospese = new QCheckBox(QStringLiteral("Mostra anche lavorazioni sospese"), this);
    alto->addWidget(CheckSospese);
    alto->addStretch();
    ButtonSeleziona = PulsanteDialogo(QStringLiteral("&Selez. Tutto"), this);
    ButtonDeseleziona = PulsanteDialogo(QStringLiteral("&Deselez. Tutto"), this);
    alto->addWidget(ButtonSeleziona);
    alto->addWidget(ButtonDeseleziona);
    v->addLayout(alto);
    GridAnteprima = new QTableWidget(this);
    // The count and order of these columns must agree with the valori array in Interroga and with
    // the Bollettato index that ridisegna tests.
    GridAnteprima->setColumnCount(9);
    GridAnteprima->setHorizontalHeaderLabels({QStringLiteral("DATA"), QStringLiteral("LAVORAZIONE"), QStringLiteral("NDOCUMENTO"),
                                              QStringLiteral("CODICEARTICOLO"), QStringLiteral("DESCRIZIONE1"),
                                              QStringLiteral("QUANTITALAVORATA"), QStringLiteral("BOLLETTATO"),
                                              QStringLiteral("STATUS"), QStringLiteral("QSOSPESARIENTRATA")});
    GridAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid's own selection is off because marks live in Selezione. The current cell still
    // moves, and F3 relies on it.
    GridAnteprima->setSelectionMode(QAbstractItemView::NoSelection);
    GridAnteprima->verticalHeader()->setDefaultSectionSize(20);
    v->addWidget(GridAnteprima, 1);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    ButtonRiporta = PulsanteDialogo(QStringLiteral("Riporta"), this);
    ButtonAnnulla = PulsanteDialogo(QStringLiteral("Annulla"), this);
    ButtonEscludiDefinitivamente = PulsanteDialogo(QStringLiteral("Escludi definitivamente"), this);
    for (QPushButton* b : {ButtonRiporta, ButtonAnnulla, ButtonEscludiDefinitivamente}) basso->addWidget(b);
    v->addLayout(basso);

    connect(CheckSospese, &QCheckBox::toggled, this, [this] { Interroga(); });
    connect(ButtonSeleziona, &QPushButton::clicked, this, &TChiusuraListeForm::ButtonSelezionaClick);
    connect(ButtonDeseleziona, &QPushButton::clicked, this, &TChiusuraListeForm::ButtonDeselezionaClick);
    connect(ButtonRiporta, &QPushButton::clicked, this, &TChiusuraListeForm::ButtonRiportaClick);
    connect(ButtonEscludiDefinitivamente, &QPushButton::clicked, this, &TChiusuraListeForm::ButtonEscludiDefinitivamenteClick);
    connect(ButtonAnnulla, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); close(); });
    connect(GridAnteprima, &QTableWidget::cellDoubleClicked, this, [this](int r) { Scambia(r); });
    // A read-only profile brings steps back but excludes none.
    ButtonEscludiDefinitivamente->setEnabled(ctx->ProfiloSicurezzaUtente() <= 100);
    // The first load comes last because it reads CheckSospese and fills the grid, which must both
    // exist.
    Interroga();
}

// Marks are dropped at every reload, including a toggle of the suspended filter, so Selezione
// cannot keep the id of a step that is no longer listed.
void TChiusuraListeForm::Interroga()
{
    Selezione.clear();
    TransazioneLettura tl(&ctx_->IBDatabase1);
    lista_ = LavorazioniChiuse(ctx_->IBDatabase1, *tl.get(), fornitore_, CheckSospese->isChecked());
    GridAnteprima->setRowCount(int(lista_.size()));
    for (int r = 0; r < int(lista_.size()); ++r) {
        const TLavorazioneChiusa& l = lista_[std::size_t(r)];
        const QString valori[] = {l.Data.isNull() ? QString() : l.Data.toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                  l.Lavorazione, l.NDocumento, l.Articolo, l.Descrizione, numero(l.QuantitaLavorata),
                                  l.Bollettato() ? QStringLiteral("SI") : QStringLiteral("NO"), l.Stato,
                                  numero(l.QSospesaRientrata)};
        // The grid owns the items, and setItem deletes the one it replaces, so repeated reloads do
        // not pile them up.
        for (int c = 0; c < 9; ++c) GridAnteprima->setItem(r, c, new QTableWidgetItem(valori[c]));
    }
    GridAnteprima->resizeColumnsToContents();
    ridisegna();
}

// Every cell must already have its item and lista_ must match the grid, so this runs after the
// fill and not before.
void TChiusuraListeForm::ridisegna()
{
    const QColor selezionata = palette().color(QPalette::Highlight).lighter(160);
    for (int r = 0; r < GridAnteprima->rowCount(); ++r) {
        const TLavorazioneChiusa& l = lista_[std::size_t(r)];
        const bool scelta = Selezione.contains(l.Id);
        for (int c = 0; c < GridAnteprima->columnCount(); ++c) {
            QColor fondo = scelta ? selezionata : palette().color(QPalette::Base);
            // In this column the state colour wins over the mark, so a marked row can still show
            // how its step stands. A step neither suspended nor on a note keeps the row's ordinary
            // colour.
            if (c == Bollettato) {
                if (l.Stato == lavorazioni::Sospesa)
                    fondo = l.Bollettato() ? QColor(0, 225, 225) : QColor(170, 255, 255);
                else if (l.Bollettato())
                    fondo = l.QSospesaRientrata > 0 && l.QSospesaRientrata < l.QuantitaLavorata ? QColor(255, 206, 157)
                                                                                                 : QColor(Qt::yellow);
            }
            GridAnteprima->item(r, c)->setBackground(fondo);
            GridAnteprima->item(r, c)->setForeground(Qt::black);
        }
    }
}

void TChiusuraListeForm::Scambia(int riga)
{
    // F3 passes the current row, which is -1 when no cell is current, for instance on an empty
    // list.
    if (riga < 0 || riga >= int(lista_.size())) return;
    const qint64 id = lista_[std::size_t(riga)].Id;
    // removeOne returns false when the id was not marked, and then it is added. One call is thus
    // both test and removal.
    if (!Selezione.removeOne(id)) Selezione << id;
    ridisegna();
}

void TChiusuraListeForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3) {
        Scambia(GridAnteprima->currentRow());
        return;
    }
    TFinestraDialogo::keyPressEvent(e);
}

void TChiusuraListeForm::ButtonSelezionaClick()
{
    // Without clearing first, ids already marked would enter twice, and a later toggle would
    // remove one copy and leave the row marked.
    Selezione.clear();
    for (const TLavorazioneChiusa& l : lista_) Selezione << l.Id;
    ridisegna();
}

void TChiusuraListeForm::ButtonDeselezionaClick()
{
    Selezione.clear();
    ridisegna();
}

// The ids keep the order in which they were marked: 12 and then 7 gives "12,7". No mark gives an
// empty string.
QString TChiusuraListeForm::SelezioneTesto() const
{
    QStringList t;
    for (qint64 id : Selezione) t << QString::number(id);
    return t.join(QLatin1Char(','));
}

void TChiusuraListeForm::ButtonRiportaClick()
{
    if (Selezione.isEmpty()) {
        Avviso(QStringLiteral("Nessuna lavorazione selezionata"));
        return;
    }
    const QString gia = GiaRiversate(lista_, Selezione);
    // An empty text means no marked step was poured back before, and the question is skipped.
    // Otherwise No is the default answer, and refusing keeps the window open with its marks.
    if (!gia.isEmpty() &&
        !Conferma(QString::fromUtf8("Attenzione. Si sta provando a riversare una quantità sospesa già riversata per:") + gia +
                      QStringLiteral("\rContinuare?"),
                  TPredefinito::No))
        return;
    setModalResult(plat::mrOk);
    close();
}

void TChiusuraListeForm::ButtonEscludiDefinitivamenteClick()
{
    if (Selezione.isEmpty()) {
        Avviso(QStringLiteral("Nessuna lavorazione selezionata"));
        return;
    }
    if (!Conferma(QStringLiteral("Escludere definitivamente dalla lista chiusure le ") +
                      QLocale(QLocale::Italian).toString(Selezione.size()) + QStringLiteral(" lavorazioni selezionate?"),
                  TPredefinito::No))
        return;
    // The outcome is remembered so that the list reloads after a failure as well, while the
    // success message appears only when no exception was caught. The reload also clears the marks,
    // so a retry needs a new selection.
    bool riuscita = true;
    try {
        EscludiLavorazioni(ctx_->IBDatabase1, Selezione);
    } catch (const std::exception& e) {
        Errore(QString::fromStdString(e.what()));
        riuscita = false;
    }
    Interroga();
    if (riuscita) Informazione(QStringLiteral("Esclusione effettuata"));
}

} // namespace warf
