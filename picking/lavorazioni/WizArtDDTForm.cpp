/*
 * Lets the user pick one source of components, shows the resulting proposal in a grid and hands it
 * to whoever opened the window. Typing, Enter or leaving a field goes through the event filter to
 * one of the Interroga methods, which read in a short transaction and pass the rows to mostra. The
 * mode, the rows and the chosen steps form one shared state that must change together, since the
 * registered opener reads them after the window closes with mrOk. The article and order fields
 * exclude each other, and bringing in closed steps locks both.
 */
#include "picking/lavorazioni/WizArtDDTForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "documents/transport_notes/editor/StrumentiRigheDDT.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/lavorazioni/ChiusuraListeForm.h"
#include "production/lavorazioni/CodiciLavorazione.h"

namespace warf {

TWizArtDDTForm::TWizArtDDTForm(QWidget* owner, TTabXForm* ctx, const QString& fornitore)
    : TFinestraDialogo(owner), ctx_(ctx), fornitore_(fornitore.trimmed())
{
    setCaption(QStringLiteral("Proposta wizard articoli - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    resize(760, 460);
    auto* v = new QVBoxLayout(this);
    auto* a = new QHBoxLayout;
    ButtonCodiceArt = PulsanteDialogo(QStringLiteral("&Articolo"), this);
    EditCodiceArt = new QLineEdit(this);
    StaticDescrArt = new QLabel(this);
    a->addWidget(ButtonCodiceArt);
    a->addWidget(EditCodiceArt);
    a->addWidget(StaticDescrArt, 1);
    v->addLayout(a);
    auto* o = new QHBoxLayout;
    ButtonNOrd = PulsanteDialogo(QString::fromUtf8("N° Ordine"), this);
    EditNOrd = new QLineEdit(this);
    o->addWidget(ButtonNOrd);
    o->addWidget(EditNOrd);
    o->addWidget(new QLabel(QStringLiteral("(si possono inserire più valori separati da \";\")"), this), 1);
    ButtonChiusuraListe = PulsanteDialogo(QStringLiteral("Chiusura liste"), this);
    o->addWidget(ButtonChiusuraListe);
    v->addLayout(o);
    GridAnteprima = new QTableWidget(this);
    GridAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAnteprima->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridAnteprima->verticalHeader()->setDefaultSectionSize(20);
    v->addWidget(GridAnteprima, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    ButtonConferma = PulsanteDialogo(QStringLiteral("Chiudi riportando dati nel DDT"), this);
    ButtonAnnulla = PulsanteDialogo(QStringLiteral("Chiudi senza riportare dati nel DDT"), this);
    b->addWidget(ButtonConferma);
    b->addWidget(ButtonAnnulla);
    v->addLayout(b);

    // Each edit restarts the 200 ms single shot, so the description is looked up once typing
    // pauses and not at every key.
    TimerCodiceArt.setSingleShot(true);
    TimerCodiceArt.setInterval(200);
    connect(&TimerCodiceArt, &QTimer::timeout, this, [this] {
        const QString c = EditCodiceArt->text().trimmed();
        if (c.isEmpty()) return;
        // The same code can have several extensions, hence FIRST 1; the apostrophe is replaced as
        // in PropostaArticolo so that both find the same article.
        LeggiRiga(ctx_->IBDatabase1, QStringLiteral("SELECT FIRST 1 DESCRIZIONE1 FROM ANAMAG WHERE CODICE = :C"),
                  {{QStringLiteral("C"), QString(c).replace(QLatin1Char('\''), QChar(0x00B4))}},
                  [this](const plat::Statement& s) { StaticDescrArt->setText(TestoCampo(s, "DESCRIZIONE1")); });
    });
    // textEdited reports typing by the user but not setText, so code that fills a field must call
    // abilita itself. The old description is cleared at once because it no longer belongs to the
    // text.
    connect(EditCodiceArt, &QLineEdit::textEdited, this, [this] {
        StaticDescrArt->clear();
        abilita();
        TimerCodiceArt.start();
    });
    connect(EditNOrd, &QLineEdit::textEdited, this, [this] { abilita(); });
    connect(ButtonCodiceArt, &QPushButton::clicked, this, &TWizArtDDTForm::ButtonCodiceArtClick);
    connect(ButtonNOrd, &QPushButton::clicked, this, [this] { EditNOrd->setFocus(); });
    connect(ButtonChiusuraListe, &QPushButton::clicked, this, &TWizArtDDTForm::ButtonChiusuraListeClick);
    connect(ButtonConferma, &QPushButton::clicked, this, &TWizArtDDTForm::ButtonConfermaClick);
    connect(ButtonAnnulla, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); close(); });
    // Enter and loss of focus on the two fields are handled in eventFilter, not through signals.
    EditCodiceArt->installEventFilter(this);
    EditNOrd->installEventFilter(this);
    ResetInterrogazione();
    abilita();
}

void TWizArtDDTForm::abilita()
{
    // Once steps have been brought in the fields stay locked for the life of the window, since
    // dopoChiusura_ is not set back. Returning here leaves the "Chiusura liste" button as it was,
    // so other steps can still be chosen.
    if (dopoChiusura_) {
        for (QWidget* w : {static_cast<QWidget*>(ButtonCodiceArt), static_cast<QWidget*>(EditCodiceArt),
                           static_cast<QWidget*>(ButtonNOrd), static_cast<QWidget*>(EditNOrd)})
            w->setEnabled(false);
        return;
    }
    // Text in one field disables the other. The raw text counts, so even a blank is enough. Closed
    // steps also need a supplier and an empty article field.
    const bool senzaArticolo = EditCodiceArt->text().isEmpty();
    const bool senzaOrdini = EditNOrd->text().isEmpty();
    ButtonNOrd->setEnabled(senzaArticolo);
    EditNOrd->setEnabled(senzaArticolo);
    ButtonCodiceArt->setEnabled(senzaOrdini);
    EditCodiceArt->setEnabled(senzaOrdini);
    ButtonChiusuraListe->setEnabled(!fornitore_.isEmpty() && senzaArticolo);
}

bool TWizArtDDTForm::eventFilter(QObject* o, QEvent* e)
{
    const bool articolo = o == EditCodiceArt;
    // Enter or leaving the field runs the query; other keys, arrows included, drop the proposal so
    // that it cannot outlive the text it came from. Tab and Backtab are exempt because they just
    // move the focus. The event still goes on to the base class.
    if ((articolo || o == EditNOrd) && (e->type() == QEvent::FocusOut || e->type() == QEvent::KeyRelease)) {
        auto* edit = static_cast<QLineEdit*>(o);
        bool esegui = e->type() == QEvent::FocusOut;
        if (e->type() == QEvent::KeyRelease) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            esegui = k == Qt::Key_Return || k == Qt::Key_Enter;
            if (!esegui && k != Qt::Key_Tab && k != Qt::Key_Backtab) ResetInterrogazione();
        }
        if (esegui) {
            const QString testo = edit->text().trimmed();
            if (testo.isEmpty())
                ResetInterrogazione();
            else if (articolo)
                InterrogaArticolo(testo);
            else
                InterrogaOrdini(testo);
        }
    }
    return TFinestraDialogo::eventFilter(o, e);
}

// Brings mode, rows, steps and grid back to empty together. The counts are set to 0 explicitly
// because QTableWidget::clear() keeps the table's dimensions.
void TWizArtDDTForm::ResetInterrogazione()
{
    modo_ = TModo::Nessuna;
    proposta_.clear();
    passi_.clear();
    GridAnteprima->clear();
    GridAnteprima->setRowCount(0);
    GridAnteprima->setColumnCount(0);
}

// Stores the mode and rows and redraws the grid from them. It leaves passi_ alone: each caller
// sets or clears it first.
void TWizArtDDTForm::mostra(TModo modo, std::vector<TRigaProposta> righe)
{
    modo_ = modo;
    proposta_ = std::move(righe);
    const bool quantita = modo != TModo::Articolo;
    GridAnteprima->clear();
    // The column count comes before the labels, which are applied to existing columns.
    GridAnteprima->setColumnCount(quantita ? 3 : 2);
    QStringList titoli{QStringLiteral("CODICECOMPONENTE"), QStringLiteral("DESCRIZIONECOMPONENTE")};
    if (quantita) titoli << QStringLiteral("QUANTITA");
    GridAnteprima->setHorizontalHeaderLabels(titoli);
    GridAnteprima->setRowCount(int(proposta_.size()));
    for (int r = 0; r < int(proposta_.size()); ++r) {
        const TRigaProposta& p = proposta_[std::size_t(r)];
        GridAnteprima->setItem(r, 0, new QTableWidgetItem(p.Componente));
        GridAnteprima->setItem(r, 1, new QTableWidgetItem(p.Descrizione));
        // Up to 15 significant digits with the Italian decimal comma: 13 shows as "13" and 2.5 as
        // "2,5". A null quantity leaves the cell blank.
        if (quantita)
            GridAnteprima->setItem(r, 2, new QTableWidgetItem(p.Quantita.isNull() ? QString()
                                                                                  : QLocale(QLocale::Italian).toString(
                                                                                        p.Quantita.toDouble(), 'g', 15)));
    }
    GridAnteprima->resizeColumnsToContents();
}

void TWizArtDDTForm::InterrogaArticolo(const QString& codice)
{
    TransazioneLettura tl(&ctx_->IBDatabase1);
    // Steps of an earlier proposal must go, or Lavorazioni() would hand them over together with
    // rows that do not come from them.
    passi_.clear();
    mostra(TModo::Articolo, PropostaArticolo(ctx_->IBDatabase1, *tl.get(), codice));
}

void TWizArtDDTForm::InterrogaOrdini(const QString& numeri)
{
    TransazioneLettura tl(&ctx_->IBDatabase1);
    passi_.clear();
    // If the text yields no numbers, the mode still becomes Ordini but with no rows, and
    // ButtonConfermaClick refuses it.
    mostra(TModo::Ordini, PropostaOrdini(ctx_->IBDatabase1, *tl.get(), lavorazioni::ElementiElenco(numeri)));
}

void TWizArtDDTForm::InterrogaLavorazioni(const QList<qint64>& passi)
{
    TransazioneLettura tl(&ctx_->IBDatabase1);
    passi_ = passi;
    mostra(TModo::Lavorazioni, PropostaLavorazioni(ctx_->IBDatabase1, *tl.get(), passi));
}

void TWizArtDDTForm::ButtonCodiceArtClick()
{
    EditCodiceArt->setFocus();
    TRichiestaApertura r;
    r.SlotContesto = &ctx_;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    r.Codice = EditCodiceArt->text().trimmed();
    if (!ApriFinestra(Finestre::RicercaArticolo, r) || !r.Scelto) return;
    const QString codice = r.Valori[QStringLiteral("CODICE")].toString().trimmed();
    if (codice.isEmpty()) return;
    EditCodiceArt->setText(codice);
    // setText does not emit textEdited, so the fields are enabled and the query is run from here.
    abilita();
    InterrogaArticolo(codice);
}

void TWizArtDDTForm::ButtonChiusuraListeClick()
{
    TChiusuraListeForm f(this, ctx_, fornitore_);
    if (f.showModal() != plat::mrOk) return;
    // The focus moves before the steps are read: an edit that loses it runs its own query or reset
    // in eventFilter, which would overwrite the steps' proposal if it came later, for instance
    // when abilita disables the field.
    GridAnteprima->setFocus();
    InterrogaLavorazioni(f.Selezione);
    dopoChiusura_ = true;
    abilita();
}

void TWizArtDDTForm::ButtonConfermaClick()
{
    // The window stays open without rows, so a confirmed result carries at least one.
    if (modo_ == TModo::Nessuna || proposta_.empty()) {
        Avviso(QStringLiteral("Nessun componente da riportare"));
        return;
    }
    setModalResult(plat::mrOk);
    close();
}

void RegistraWizArtDDT()
{
    RegistraApertura(Finestre::WizArtDDT, [](TRichiestaApertura& r) {
        if (!r.SlotContesto || !*r.SlotContesto) throw std::runtime_error("Proposta wizard articoli: contesto mancante");
        // Only a person of type "F" is passed on as supplier; otherwise the supplier is empty and
        // the closed steps cannot be opened.
        TWizArtDDTForm f(r.Padre, *r.SlotContesto, r.TipoPersona == QLatin1String("F") ? r.Persona : QString());
        r.Scelto = f.showModal() == plat::mrOk;
        if (!r.Scelto) return;
        QVariantList righe, passi;
        for (const TRigaProposta& p : f.Proposta())
            righe << QVariantMap{{QStringLiteral("CODICECOMPONENTE"), p.Componente},
                                 {QStringLiteral("DESCRIZIONECOMPONENTE"), p.Descrizione},
                                 {QStringLiteral("QUANTITA"), p.Quantita}};
        for (qint64 id : f.Lavorazioni()) passi << id;
        // The mode travels as its number, so the values of TModo are part of what the opener
        // relies on: 2 means orders. Valori is filled only after a confirmation.
        r.Valori[QStringLiteral("TipoProposta")] = int(f.Modo());
        r.Valori[QStringLiteral("Righe")] = righe;
        r.Valori[QStringLiteral("Lavorazioni")] = passi;
    });
}

} // namespace warf
