/*
 * Launches an order into work steps, lists the resulting launches and offers to print or cancel
 * them. Merely opening the window with a writing profile runs the launch, because the constructor
 * ends in Inizializzazione, which calls LanciaOrdine before the grid is read. The grid then serves
 * as the working data: its hidden columns supply the launch ids for printing and the component
 * counts for the check before it. The print options are restored at opening and stored again at
 * closing.
 */
#include "production/lavorazioni/LancioQ9Form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdint>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "production/lavorazioni/LavorazioniOrdine.h"
#include "production/lavorazioni/StampaLanci.h"

namespace warf {

namespace {

// Marks launches whose work step has no components, the same rows that PrimaRigaSenzaComponenti
// looks for.
const QColor kGiallo(Qt::yellow);

} // namespace

TLancioQ9Form::TLancioQ9Form(QWidget* owner, TTabXForm* ctx, const QString& idOrdine)
    : TFinestraDialogo(owner), ctx_(ctx), idOrdine_(idOrdine)
{
    setObjectName(QStringLiteral("LancioQ9Form"));
    resize(715, 448);
    auto* v = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setColumnCount(11);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("CodiceArticolo"), QStringLiteral("Est."), QString::fromUtf8("Quantità"),
                                        QStringLiteral("Descr.Articolo"), QStringLiteral("Lav."), QStringLiteral("Descr.Lavoro"),
                                        QStringLiteral("Note"), QStringLiteral("CdC"), QStringLiteral("Descr.CdCosto"),
                                        QStringLiteral("ID"), QStringLiteral("DIST")});
    // Hidden but needed: ButtonStampaClick reads the launch ids from Id, and
    // PrimaRigaSenzaComponenti reads the component count from Dist.
    DBGrid1->setColumnHidden(Id, true);
    DBGrid1->setColumnHidden(Dist, true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    v->addWidget(DBGrid1, 1);

    auto* manutenzione = new QGroupBox(QStringLiteral("FUNZIONI DI SOLA MANUTENZIONE:"), this);
    manutenzione->setStyleSheet(QStringLiteral("QGroupBox { background: aqua; }"));
    auto* m = new QHBoxLayout(manutenzione);
    ButtonHelp = PulsanteDialogo(QStringLiteral("?"), manutenzione);
    ButtonImpegnaMagazzino = PulsanteDialogo(QStringLiteral("Impegna.C&ompon."), manutenzione);
    ButtonImpegnaProdottiFiniti = PulsanteDialogo(QStringLiteral("Impegna.Prod."), manutenzione);
    m->addWidget(ButtonHelp);
    m->addWidget(ButtonImpegnaMagazzino);
    m->addWidget(ButtonImpegnaProdottiFiniti);

    auto* opzioni = new QGroupBox(QStringLiteral(" Opz. st. lavorazioni "), this);
    auto* o = new QHBoxLayout(opzioni);
    RadioLaser = new QRadioButton(QStringLiteral("Laser"), opzioni);
    RadioTermica = new QRadioButton(QStringLiteral("Termica"), opzioni);
    o->addWidget(RadioLaser);
    o->addWidget(RadioTermica);
    CheckAggiungiFoto = new QCheckBox(QStringLiteral("Aggiungi foto"), this);

    auto* riga = new QHBoxLayout;
    riga->addWidget(manutenzione);
    riga->addWidget(opzioni);
    riga->addWidget(CheckAggiungiFoto);
    riga->addStretch();
    ButtonStampa = PulsanteDialogo(QStringLiteral("&Stampa"), this);
    ButtonStampaFabbisognoTotale = PulsanteDialogo(QStringLiteral("&St. Fabb.Tot."), this);
    ButtonAnnullaLancio = PulsanteDialogo(QStringLiteral("&Annulla Lancio"), this);
    ButtonChiudi = PulsanteDialogo(QStringLiteral("Ch&iudi"), this);
    for (QPushButton* b : {ButtonStampa, ButtonStampaFabbisognoTotale, ButtonAnnullaLancio, ButtonChiudi}) riga->addWidget(b);
    v->addLayout(riga);

    PanelStampante = new QWidget(this);
    auto* p = new QHBoxLayout(PanelStampante);
    p->setContentsMargins(0, 0, 0, 0);
    LabelStampante = new QLabel(QStringLiteral("Stampante"), PanelStampante);
    ComboStampante = new QComboBox(PanelStampante);
    ComboStampante->setMinimumWidth(400);
    p->addWidget(LabelStampante);
    p->addWidget(ComboStampante, 1);
    v->addWidget(PanelStampante);

    connect(ButtonHelp, &QPushButton::clicked, this, &TLancioQ9Form::ButtonHelpClick);
    connect(ButtonImpegnaMagazzino, &QPushButton::clicked, this, &TLancioQ9Form::ButtonImpegnaMagazzinoClick);
    connect(ButtonImpegnaProdottiFiniti, &QPushButton::clicked, this, &TLancioQ9Form::ButtonImpegnaProdottiFinitiClick);
    connect(ButtonStampa, &QPushButton::clicked, this, &TLancioQ9Form::ButtonStampaClick);
    connect(ButtonStampaFabbisognoTotale, &QPushButton::clicked, this, &TLancioQ9Form::ButtonStampaFabbisognoTotaleClick);
    connect(ButtonAnnullaLancio, &QPushButton::clicked, this, &TLancioQ9Form::ButtonAnnullaLancioClick);
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    // One connection is enough, because the two radio buttons share a parent and exclude each
    // other: once one of them is checked, switching either way toggles Laser.
    connect(RadioLaser, &QRadioButton::toggled, this, &TLancioQ9Form::RadioOpzStLavorazioniClick);

    // Must stay last: it fills the widgets created above and may show messages and a progress
    // window before this form is visible.
    Inizializzazione();
}

void TLancioQ9Form::Inizializzazione()
{
    setCaption(QStringLiteral("Lancio ordine - Utente: ") + ctx_->NomeUtente + QStringLiteral(" - Ditta: ") + ctx_->Ditta);
    // A read-only profile sees the launch and prints it; it writes nothing.
    scrittura_ = ctx_->ProfiloSicurezzaUtente() <= 100;
    // The handlers of these two buttons test scrittura_ again, so the rule does not rest on the
    // enabled state alone.
    ButtonAnnullaLancio->setEnabled(scrittura_);
    ButtonImpegnaProdottiFiniti->setEnabled(scrittura_);
    // Runs for every profile, and before the launch and the grid query use the LANCI table. An
    // error is shown and the opening goes on.
    for (const QString& errore : CreaTabellaLanci(ctx_->IBDatabase1)) Errore(errore);

    if (scrittura_) {
        TInfoElabForm info(this);
        info.MostraSoloTesto(QStringLiteral("Inizializzazione"));
        try {
            // The callback runs during the launch and moves the progress window; the bar appears
            // with the first report.
            const TEsitoLancio esito = LanciaOrdine(ctx_, idOrdine_.toLongLong(), [&](int percento, const QString& fase) {
                info.Label2->setText(fase);
                info.BarraProgresso->setVisible(true);
                info.Avanza(percento);
            });
            info.hide();
            // Only these two outcomes bring up a message; any other passes silently and the user
            // just sees the grid.
            if (esito == TEsitoLancio::Congruente) Informazione(TestoEsitoLancio(esito));
            if (esito == TEsitoLancio::NonCongruente) Avviso(TestoEsitoLancio(esito));
        } catch (const ErroreLavorazioni& e) {
            // The progress window is hidden first so that it does not cover the message. After
            // such an error the form still opens with the launches the order has; other exception
            // types are not caught here and leave the constructor.
            info.hide();
            Errore(e.testo());
        }
    }

    // Only the stored text "1" selects Termica; a missing or different value falls back to Laser.
    RadioTermica->setChecked(ctx_->ValoreTabX(QStringLiteral("OpzStLavorazioni"), false) == QLatin1String("1"));
    RadioLaser->setChecked(!RadioTermica->isChecked());
    CaricaStampanti();
    if (ComboStampante->count() > 0) {
        // A stored printer that is no longer in the list gives -1, which leaves the box without a
        // selection and the printer name empty.
        const int i = ComboStampante->findText(ctx_->ValoreTabX(QStringLiteral("StampanteEtichetteLanci"), true));
        ComboStampante->setCurrentIndex(i);
    }
    // Called directly because the signal may not come: when Termica is restored, Laser was
    // unchecked and stays so, nothing toggles, and the printer panel would keep its earlier
    // visibility.
    RadioOpzStLavorazioniClick();
    CheckAggiungiFoto->setChecked(ctx_->ValoreTabX(QStringLiteral("OpzAggiungiFotoStLanci"), false) == QLatin1String("1"));
    CaricaLancio();
}

// The blank first entry lets the user choose no printer, and it is all that remains when the
// printers cannot be listed.
void TLancioQ9Form::CaricaStampanti()
{
    ComboStampante->clear();
    ComboStampante->addItem(QString());
    QStringList descrittori;
    if (DescrittoriStampanti(descrittori)) ComboStampante->addItems(descrittori);
}

// Rebuilds the grid from the database, at opening and again after a cancellation. The order of the
// selected fields must match the grid's columns, since one index serves both. A launch whose work
// step is missing also counts 0 components and is painted yellow.
void TLancioQ9Form::CaricaLancio()
{
    DBGrid1->setRowCount(0);
    TransazioneLettura tl(&ctx_->IBDatabase1);
    plat::Statement st(&ctx_->IBDatabase1, tl.get());
    st.setSql(QStringLiteral(
        "SELECT L.CODICEARTICOLO, L.ESTENSIONECODICE, L.QUANTITA, A.DESCRIZIONE1, L.LAVORAZIONE, B.DESCRIZIONE, D.NOTE, "
        "L.CENTRODICOSTO, C.DESCRIZIONE, L.ID, (SELECT COUNT(*) FROM DISTART X WHERE X.IDDISTLAV = L.CODICELAVORAZIONE) "
        "FROM LANCI L LEFT JOIN ANAMAG A ON A.CODICE = L.CODICEARTICOLO AND COALESCE(A.ESTENSIONE, '') = "
        "COALESCE(L.ESTENSIONECODICE, '') LEFT JOIN LAVORAZ B ON B.CODICE = L.LAVORAZIONE "
        "LEFT JOIN DISTLAV D ON D.ID = L.CODICELAVORAZIONE LEFT JOIN CDCOSTO C ON C.CODICE = L.CENTRODICOSTO "
        "WHERE L.ORDINE = :ID ORDER BY L.ID"));
    st.setParam(QStringLiteral("ID"), idOrdine_.toLongLong());
    for (st.execQuery(); !st.eof(); st.next()) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        const bool senzaComponenti = st.field(Dist).asInt64() == 0;
        for (int c = 0; c <= Dist; ++c) {
            QString t = st.field(c).isNull() ? QString() : st.field(c).asString().trimmed();
            // Up to 15 significant digits without padding zeros, with a decimal comma: 2.5 is
            // shown as "2,5" and 3 as "3". Null stays an empty cell.
            if (c == Quantita && !st.field(c).isNull()) t = QLocale(QLocale::Italian).toString(st.field(c).asFloat(), 'g', 15);
            auto* item = new QTableWidgetItem(t);
            // Only the cost centre may be typed over; nothing writes it back.
            if (c != CdC) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setBackground(senzaComponenti ? kGiallo : palette().color(QPalette::Window));
            }
            DBGrid1->setItem(r, c, item);
        }
    }
    DBGrid1->resizeColumnsToContents();
}

// Returns the first row with a count of 0, or -1 when every row has components or the grid is
// empty. It relies on CaricaLancio having put an item in every cell, as item() is used without a
// null test.
int TLancioQ9Form::PrimaRigaSenzaComponenti() const
{
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        if (DBGrid1->item(r, Dist)->text().toInt() == 0) return r;
    return -1;
}

// The printer choice matters only for thermal labels, so its panel follows the Termica button.
void TLancioQ9Form::RadioOpzStLavorazioniClick() { PanelStampante->setVisible(RadioTermica->isChecked()); }

void TLancioQ9Form::ButtonAnnullaLancioClick()
{
    if (!scrittura_) return;
    if (DBGrid1->rowCount() == 0) {
        Avviso(QStringLiteral("Nessun lancio da annullare"));
        return;
    }
    const int utente = ctx_->GetNumUser();
    // The external function takes 32-bit integers, so the order id must fit in 32 bits.
    const int ordine = int(idOrdine_.toLongLong());
    // The entry point arrives as an untyped pointer, and the cast must match its real signature
    // exactly; the compiler cannot check it. The result is not used: the grid is read again
    // afterwards whatever happened, so it shows what is left.
    ChiamaVelmoElab("ShowTipoAnnLancio", QStringLiteral("gli annullamenti lanci"), [&](void* f) {
        reinterpret_cast<int32_t (*)(int32_t, int32_t)>(f)(utente, ordine);
    });
    CaricaLancio();
}

void TLancioQ9Form::ButtonImpegnaProdottiFinitiClick()
{
    if (!scrittura_) return;
    // No is the preset answer, so pressing Enter by habit does not start the operation.
    if (!Conferma(QStringLiteral("Attenzione: operazione di sola manutenzione straordinaria.\rProcedere con l'impegno dei "
                                 "prodotti finiti?"),
                  TPredefinito::No))
        return;
    const int utente = ctx_->GetNumUser();
    const int ordine = int(idOrdine_.toLongLong());
    // Starts at 0 so that completion is reported only if the call really returned 1; any other
    // result ends without a message.
    int esito = 0;
    ChiamaVelmoElab("RipristinaImpegnoArticoliOrdCLancio", QStringLiteral("l'impegno di magazzino"), [&](void* f) {
        esito = reinterpret_cast<int32_t (*)(int32_t, int32_t)>(f)(utente, ordine);
    });
    if (esito == 1) Informazione(QStringLiteral("Operazione completata"));
}

void TLancioQ9Form::ButtonImpegnaMagazzinoClick() { Informazione(QStringLiteral("Futura implementazione all'occorrenza")); }

QString TLancioQ9Form::TestoAiuto()
{
    return QStringLiteral(
        "IMPEGNA COMPON\rIMPEGNA PROD\rSono funzioni per sola manutenzioni per casi di incidenti.\rAttualmente risulta "
        "implementato IMPEGNA PROD per manutenzioni incidente di marzo 2020\rLa funzione Serve per reimpegnare solo i "
        "prodotti finiti di un ordine nell'ambito di un lancio che in realtà come fa il doppio impegno compon e finiti e poi "
        "mette a disposizione i dati per le procedure di rilevazione tempi.");
}

void TLancioQ9Form::ButtonHelpClick() { Informazione(TestoAiuto()); }

// Gate shared by both print buttons. With no launches it refuses; with a launch that lacks
// components it asks, presetting No; otherwise it agrees without a question.
bool TLancioQ9Form::ConfermaStampa()
{
    if (DBGrid1->rowCount() == 0) {
        Avviso(QStringLiteral("Nessun lancio presente"));
        return false;
    }
    const int anomalia = PrimaRigaSenzaComponenti();
    // Selects the faulty row before the question, whose text refers to the highlighted one. With
    // no fault, -1 becomes 0 and the first row is selected.
    DBGrid1->selectRow(std::max(anomalia, 0));
    return anomalia < 0 ||
           Conferma(QStringLiteral("Attenzione: è stata rilevata un'anomalia. Si consiglia di controllare la distinta "
                                   "componenti della lavorazione evidenziata. Continuare lo stesso con la stampa?"),
                    TPredefinito::No);
}

void TLancioQ9Form::ButtonStampaClick()
{
    if (!ConfermaStampa()) return;
    TOpzioniStampaLanci o;
    o.AggiungiFoto = CheckAggiungiFoto->isChecked();
    o.Termica = RadioTermica->isChecked();
    o.Stampante = ComboStampante->currentText();
    // Every launch in the grid is printed, not just the selected row; the ids come from the hidden
    // column.
    for (int r = 0; r < DBGrid1->rowCount(); ++r) o.Lanci << DBGrid1->item(r, Id)->text().toLongLong();
    StampaLanci(ctx_, idOrdine_.toLongLong(), o);
}

// Passes only the order, as the total covers all of it and needs neither the launch ids nor the
// label options.
void TLancioQ9Form::ButtonStampaFabbisognoTotaleClick()
{
    if (!ConfermaStampa()) return;
    StampaFabbisognoTotale(ctx_, idOrdine_.toLongLong());
}

// Stores the options as "1" or "0", the form Inizializzazione compares with, and then lets the
// base class finish the close. A read-only profile stores nothing.
void TLancioQ9Form::onClose(plat::CloseAction& action)
{
    plat::runGuarded([&] {
        if (scrittura_) {
            ctx_->SettaValoreTabX(QStringLiteral("OpzStLavorazioni"), RadioTermica->isChecked() ? QStringLiteral("1")
                                                                                                : QStringLiteral("0"),
                                  false);
            ctx_->SettaValoreTabX(QStringLiteral("OpzAggiungiFotoStLanci"),
                                  CheckAggiungiFoto->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), false);
            // The printer is stored only with Termica chosen, so closing in Laser mode keeps the
            // label printer remembered from before.
            if (RadioTermica->isChecked())
                ctx_->SettaValoreTabX(QStringLiteral("StampanteEtichetteLanci"), ComboStampante->currentText(), true);
        }
    });
    plat::Form::onClose(action);
}

} // namespace warf
