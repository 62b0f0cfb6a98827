/*
 * Builds the page that lists the receipts of a line, shows the current one with its customer,
 * payment and vehicle decoded, and offers the commands on it. The shared list code of the base
 * class drives it, taking the receipt-specific names from Politica and the SELECT from
 * SQLSelectColonne. Moving to another row changes the bound fields; their change signals clear the
 * labels and start short timers, whose handlers read the descriptions. GestioneVeicoli has to be
 * set before Inizializza, because it decides both the fields bound and the columns selected.
 */
#include "documents/receipts/list/FrameCorrispEdit1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "framework/context/TabXForm.h"
#include "framework/util/Testo.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Only "1" turns a setting on, with or without blanks around it: " 1 " is on, while an empty text,
// "0" or "true" is off.
bool acceso(const QString& valore) { return valore.trimmed() == QLatin1String("1"); }

// Columns of the receipts list after the header's shared ones, in their
// order. The vehicle's columns follow them only with vehicle management,
// then the last ones always.
const char* const kColonne[] = {
    "TOTALEIVATO", "OPERATORE", "INFO1", "INFO2", "DATACARICO", "COSTIDELCORRIERE", "DATAFATTURA", "NUMEROFATTURA",
    "RIFNUMWEB", "RIFDATAWEB", "DATAORA_ST_SCONTRINO", "NR_STAMPE_SCONTRINO", "OPERATORE_ST_SCONTRINO",
};
// Selected under the same flag with which Inizializza binds the two vehicle fields, so no field is
// tied to a column that the SELECT lacks.
const char* const kColonneVeicolo[] = {"CODICEVEICOLO", "KM"};
// OPENAPI_STATUS is always selected, though the field that shows it is bound only with the
// electronic channel.
const char* const kColonneFinali[] = {"CODICELOTTERIASCONTRINI", "DATAPARTENZAMERCE", "OPENAPI_ID", "OPENAPI_STATUS"};

} // namespace

// Gives the background for a receipt's electronic status, ignoring case and outer blanks: " Ready
// " is green. A status not listed, or an empty one, gives an invalid colour, which the caller has
// to test with isValid() and read as the normal background.
QColor ColoreStatoScontrino(const QString& stato)
{
    const QString s = stato.trimmed().toLower();
    if (s == QLatin1String("new") || s == QLatin1String("retry") || s == QLatin1String("submitted")) return QColor(Qt::yellow);
    if (s == QLatin1String("ready")) return QColor(0, 255, 0);
    if (s == QLatin1String("failed") || s == QLatin1String("voided")) return QColor(Qt::red);
    return QColor();
}

// ---------------------------------------------------------------- construction

TFrameCorrispEdit1::TFrameCorrispEdit1(QWidget* parent) : TFrameListaDocumento(parent)
{
    setObjectName(QStringLiteral("FrameCorrispEdit1"));
    TimerVeicolo.setInterval(400);
    TimerPagamento.setInterval(200);
    for (QTimer* t : {&TimerVeicolo, &TimerPagamento}) {
        // One start gives one decoding at most; a handler does not run again until a field
        // changes.
        t->setSingleShot(true);
        // Being children of the frame does not delete the timers twice: a QObject destroyed first
        // takes itself off its parent's list.
        t->setParent(this);
    }
    collegaDecodifica(TimerVeicolo, [this] { plat::runGuarded([this] { TimerVeicoloTimer(); }, this); });
    collegaDecodifica(TimerPagamento, [this] { plat::runGuarded([this] { TimerPagamentoTimer(); }, this); });
    EtichetteCliente.ConCivico = true;

    // Filters, the current receipt and its customer, decoded with its block
    // or notice.
    QHBoxLayout* principale = nullptr;
    // The grid row in use, carried through the whole constructor. The blocks laid out here end
    // with ++r, while none follows creaDestinazione and creaNote; a block added or moved must keep
    // this in step, or two blocks share the same cells.
    int r = 0;
    QGridLayout* g = creaTestaPagina(principale, r, ButtonTipoDocumento, "ButtonTipoDocumento",
                                     QStringLiteral("Tipo Bolla"), ButtonDataDocumento, QStringLiteral("Cliente"));

    // Destination.
    MemoRagSocDest = nuovoMemo("MemoRagSocDest", "RAGSOCDEST", 22);
    creaDestinazione(g, r, QStringLiteral("Destinazione"), MemoRagSocDest);

    // Invoice holder, departure place, payment, lottery code.
    EditCodiceIntestatarioFattura = nuovoCampo("EditCodiceIntestatarioFattura", "CODICEINTESTATARIOFATT");
    EditLuogoDiPartenza = nuovoSeguito("EditLuogoDiPartenza", "LUOGODIPARTENZA");
    StaticLuogoDiPartenza = nuovaEtichetta("StaticLuogoDiPartenza");
    g->addWidget(new QLabel(QStringLiteral("Int. Fatt."), this), r, 0);
    g->addWidget(EditCodiceIntestatarioFattura, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Partenza"), this), r, 2);
    g->addWidget(StaticLuogoDiPartenza, r, 3, 1, 2);
    ++r;
    EditPagamento = nuovoCampo("EditPagamento", "CODICEPAGAMENTO");
    StaticPagamento = nuovaEtichetta("StaticPagamento");
    EditCodiceLotteria = nuovoCampo("EditCodiceLotteria", "CODICELOTTERIASCONTRINI");
    g->addWidget(new QLabel(QStringLiteral("Pagamento"), this), r, 0);
    g->addWidget(EditPagamento, r, 1);
    g->addWidget(StaticPagamento, r, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Lotteria"), this), r, 4);
    g->addWidget(EditCodiceLotteria, r, 5, 1, 2);
    ++r;

    // Notes.
    creaNote(g, r);

    // Totals, marks, warehouse, fiscal print.
    EditTotale = nuovoCampo("EditTotale", "TOTALEIMPONIBILE");
    EditTotaleIvato = nuovoCampo("EditTotaleIvato", "TOTALEIVATO");
    LabelMag = nuovaEtichetta("LabelMag");
    LabelMag->setStyleSheet(QStringLiteral("color: teal; font-weight: bold;"));
    g->addWidget(new QLabel(QStringLiteral("Tot. imp."), this), r, 0);
    g->addWidget(EditTotale, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Tot. ivato"), this), r, 2);
    g->addWidget(EditTotaleIvato, r, 3);
    g->addWidget(LabelMag, r, 4, 1, 4);
    ++r;
    CheckFatturato = nuovaSpunta("CheckFatturato", QStringLiteral("Fatturato"), "FATTURATO");
    CheckStampato = nuovaSpunta("CheckStampato", QStringLiteral("Stampato"), "STAMPATO");
    CheckGenerareNoteEsenzione =
        nuovaSpunta("CheckGenerareNoteEsenzione", QStringLiteral("Note esenzione"), "GENERARENOTEESENZIONE");
    {
        auto* pannello = new QWidget(this);
        pannello->setObjectName(QStringLiteral("PanelScaricato"));
        auto* l = new QHBoxLayout(pannello);
        l->setContentsMargins(0, 0, 0, 0);
        CheckScaricato = new QCheckBox(QStringLiteral("Scaricato"), pannello);
        CheckScaricato->setObjectName(QStringLiteral("CheckScaricato"));
        // The box only shows a state, set by EditIDChange. Ignoring the mouse and refusing the
        // focus keep the user from changing it without the greyed look of a disabled control.
        CheckScaricato->setAttribute(Qt::WA_TransparentForMouseEvents);
        CheckScaricato->setFocusPolicy(Qt::NoFocus);
        PanelDBTextScaricato = nuovoCampoDifferito(DBTextScaricato, "DBTextScaricato", "SCARICATO", pannello,
                                                   [](plat::DBEdit& e) { e.setMaximumWidth(30); });
        l->addWidget(CheckScaricato);
        l->addWidget(PanelDBTextScaricato);
        g->addWidget(pannello, r, 0, 1, 2);
    }
    g->addWidget(CheckFatturato, r, 2);
    g->addWidget(CheckStampato, r, 3);
    g->addWidget(CheckGenerareNoteEsenzione, r, 4);
    LabelStScontrino = nuovaEtichetta("LabelStScontrino");
    LabelNrStScontrino = nuovaEtichetta("LabelNrStScontrino");
    g->addWidget(LabelStScontrino, r, 5);
    g->addWidget(LabelNrStScontrino, r, 6);
    ++r;

    // Vehicle, shown with vehicle management.
    PanelVeicoli = new TPannelloDifferito<>(this, QStringLiteral("PanelVeicoli"), [this](QWidget& p) {
        // This body builds the panel's content later and not at this point: it reads ButtonTesto,
        // which the constructor creates further down. Nothing before that creation may cause the
        // content to be built.
        auto* l = new QHBoxLayout(&p);
        l->setContentsMargins(0, 0, 0, 0);
        ButtonConsultaVeicolo = nuovoPulsante("ButtonConsultaVeicolo", QStringLiteral("Consulta veicolo"), &p);
        // Created without a column, as is the mileage field; Inizializza names the columns when
        // vehicles are managed.
        EditCodiceVeicolo = nuovoCampo("EditCodiceVeicolo", "", &p);
        EditKm = nuovoCampo("EditKm", "", &p);
        creaRigaVeicolo(&p, l, ButtonConsultaVeicolo, EditCodiceVeicolo, EditKm,
                        {&StaticMarca, &StaticModello, &StaticVersione, &StaticTarga, &StaticTelaio, &StaticTipoMotore,
                         &StaticInizioGaranzia},
                        TimerVeicolo);
        l->addStretch(1);
        // Enabled as the other commands that are always there.
        ButtonConsultaVeicolo->setEnabled(ButtonTesto->isEnabled());
    });
    PanelVeicoli->Contiene(ButtonConsultaVeicolo, EditCodiceVeicolo, EditKm, StaticMarca, StaticModello, StaticVersione,
                           StaticTarga, StaticTelaio, StaticTipoMotore, StaticInizioGaranzia);
    // Stays hidden unless Inizializza finds vehicle management on.
    PanelVeicoli->hide();
    g->addWidget(PanelVeicoli, r, 0, 1, 8);
    ++r;

    // The electronic receipt's status, shown with the electronic channel.
    PanelOpenAPI = new QWidget(this);
    PanelOpenAPI->setObjectName(QStringLiteral("PanelOpenAPI"));
    {
        auto* l = new QHBoxLayout(PanelOpenAPI);
        l->setContentsMargins(0, 0, 0, 0);
        ButtonStatus = nuovoPulsante("ButtonStatus", QStringLiteral("Status"), PanelOpenAPI);
        // No column yet: Inizializza binds the field to OPENAPI_STATUS only when the channel is 1.
        EditStatus = nuovoCampo("EditStatus", "", PanelOpenAPI);
        ButtonAggStatusScontr = nuovoPulsante("ButtonAggStatusScontr", QStringLiteral("Agg. status scontr."), PanelOpenAPI);
        l->addWidget(ButtonStatus);
        l->addWidget(EditStatus);
        l->addWidget(ButtonAggStatusScontr);
        l->addStretch(1);
    }
    PanelOpenAPI->hide();
    g->addWidget(PanelOpenAPI, r, 0, 1, 8);
    ++r;

    // Attachments.
    creaAllegati(g, r, 7);
    ++r;

    // The buttons below the record.
    ButtonTesto = nuovoPulsante("ButtonTesto", QStringLiteral("&3.Testo"));
    ButtonConsultaCliente = nuovoPulsante("ButtonConsultaCliente", QStringLiteral("&2.Consulta cl."));
    ButtonDatiTrasporto = nuovoPulsante("ButtonDatiTrasporto", QStringLiteral("&4.Trasporto"));
    ButtonCodiceIntestatarioFattura = nuovoPulsante("ButtonCodiceIntestatarioFattura", QStringLiteral("&5.Int.Doc."));
    ButtonClientiConOrdini = nuovoPulsante("ButtonClientiConOrdini", QStringLiteral("Cli con &Ord"));
    {
        auto* l = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonTesto, ButtonConsultaCliente, ButtonDatiTrasporto,
                                                          ButtonCodiceIntestatarioFattura, ButtonClientiConOrdini})
            l->addWidget(w);
        l->addStretch(1);
        g->addLayout(l, r, 0, 1, 8);
    }
    ++r;
    g->setRowStretch(r, 1);

    // The command column.
    QBoxLayout* destra = nullptr;
    // Comes before the commands, since it supplies the layout in `destra` to which they are added;
    // the `comando` lambda holds that variable by reference.
    PanelPulsanti = creaColonnaComandi(principale, "PanelPulsanti", destra);
    auto comando = [&](const char* nome, const QString& testo) { return nuovoComando(destra, nome, testo, PanelPulsanti); };
    // The buttons are passed by address because the helper creates them. Their order is that of
    // the list, so each pointer must keep its place.
    creaComandiDocumento(destra, PanelPulsanti,
                         {&ButtonNuovo, &ButtonEdit, &ButtonElimina, &ButtonRicerche, &ButtonScaricaMagazzino,
                          &ButtonVisualizza, &ButtonStampa},
                         "ButtonScaricaMagazzino", QStringLiteral("Scar. Ma&g."));
    ButtonRipetizioni = comando("ButtonRipetizioni", QStringLiteral("Ri&petizioni"));
    ButtonScontrino = comando("ButtonScontrino", QStringLiteral("Scontrino"));
    ButtonProduzione = comando("ButtonProduzione", QStringLiteral("Produzione"));
    ButtonRiceviWeb = comando("ButtonRiceviWeb", QStringLiteral("Ricevi &web"));
    chiudiColonnaComandi(destra, PanelPulsanti, ButtonChiudi, ButtonAggiorna);
    // Shown again by Inizializza when its setting is on.
    ButtonProduzione->hide();

    // What does nothing, and the frame's own consultations.
    connect(ButtonDataDocumento, &QPushButton::clicked, this, [] {});
    connect(ButtonClientiConOrdini, &QPushButton::clicked, this, [] {});
    connect(ButtonConsultaCliente, &QPushButton::clicked, this, plat::guarded([this] { ButtonConsultaClienteClick(); }, this));
    connect(ButtonNote, &QPushButton::clicked, this, plat::guarded([this] { ButtonNoteClick(); }, this));

    // The record's fields that drive the decoders.
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] {
        EtichetteCliente.Svuota();
        riparti(TimerCodiceCliente);
    });
    connect(EditPagamento, &QLineEdit::textChanged, this, [this] {
        StaticPagamento->clear();
        riparti(TimerPagamento);
    });
    // Decoded on the spot, without a timer, unlike the customer and the payment.
    connect(EditLuogoDiPartenza, &plat::FieldWatch::textChanged, this,
            [this](const QString& codice) { StaticLuogoDiPartenza->setText(descrizionePartenza(codice)); });
    connect(EditStatus, &QLineEdit::textChanged, this, [this] { EditStatusChange(); });
}

// Called in this body while the frame's own members still exist; by the time the base destructor
// runs they are already gone.
TFrameCorrispEdit1::~TFrameCorrispEdit1() { smonta(); }

// Tells the shared list code what makes this page a receipt list: the type of its lines, the
// header table, the texts used for attachments and the message for no current document.
TPoliticaLista TFrameCorrispEdit1::Politica() const
{
    TPoliticaLista p;
    p.TipoLinea = QStringLiteral("CORR");
    p.TabellaTestata = QStringLiteral("CORRISP");
    // A pointer to a member and not its value, so it is applied to the data module when needed.
    // Inizializza reads the same member to choose the line to open.
    p.UltimaLinea = &TDataModuleLert::UltimaLineaCorrisp;
    p.TipoDocumento = &TDataModuleLert::TipoDocDefaultCorrisp;
    p.TipoAllegati = QStringLiteral("Corr");
    p.DescrizioneAllegati = QStringLiteral("Corrispettivo del ");
    p.FornitoreAllegati.clear();
    p.SenzaDocumento = QStringLiteral("Selezionare un corrispettivo");
    return p;
}

// The commands that DisabilitaEditazione switches off for good. A button placed here follows that
// lock; one placed in comandiSempre does not.
QList<QPushButton*> TFrameCorrispEdit1::comandiModifica() const
{
    return {ButtonNuovo,         ButtonEdit,   ButtonElimina,          ButtonScaricaMagazzino,
            ButtonRiceviWeb,     ButtonDatiTrasporto, ButtonCodiceIntestatarioFattura, ButtonConsultaCliente,
            ButtonClientiConOrdini};
}

// The commands that stay available when editing is locked. They still follow AbilitaControlli and
// the web reception, which act on both lists.
QList<QPushButton*> TFrameCorrispEdit1::comandiSempre() const
{
    QList<QPushButton*> c{ButtonStampa,        ButtonVisualizza,    ButtonRicerche,  ButtonRipetizioni, ButtonChiudi,
                          ButtonTesto,         ButtonDataDocumento, ButtonTipoDocumento};
    // The vehicle button exists only once its panel has been built. Costruito is asked first, so
    // that enabling the commands does not have to deal with a button not there yet; the panel's
    // builder copies the state from ButtonTesto instead.
    if (QPushButton* b = ButtonConsultaVeicolo.Costruito()) c << b;
    return c << ButtonScontrino << ButtonProduzione;
}

// ---------------------------------------------------------------- set-up

QStringList TFrameCorrispEdit1::Impostazioni()
{
    // The names Inizializza looks up through tabx; a setting added there belongs in this list too.
    return {QStringLiteral("DisabilitaAllegatiDoc"), QStringLiteral("AbilitaProduzSerDoc"), QStringLiteral("TipoScontrini")};
}

// Runs in a fixed order: the fields are bound and the panels chosen first, the lines loaded next,
// and the line selected at the end, when all that shows its receipts is ready.
void TFrameCorrispEdit1::Inizializza()
{
    // Lifts a lock left by DisabilitaEditazione, so a page set up again starts with editing
    // allowed.
    EditazioneDisabilitata = false;
    InizializzaLista();
    if (GestioneVeicoli) {
        PanelVeicoli->show();
        EditCodiceVeicolo->setDataField(QStringLiteral("CODICEVEICOLO"));
        EditKm->setDataField(QStringLiteral("KM"));
    }
    CaricaLinee();
    // The window's reading of the opening, else one of the frame's own.
    const TImpostazioniApertura tabx(*this, Impostazioni());
    SenzaAllegati(acceso(tabx("DisabilitaAllegatiDoc")));
    ButtonProduzione->setVisible(acceso(tabx("AbilitaProduzSerDoc")));
    // Tells a number from any other text. "1" and " 1 " show the status panel; "2", an empty
    // setting or "abc" leave it hidden and its field unbound.
    bool numero = false;
    const int canale = tabx("TipoScontrini").trimmed().toInt(&numero);
    if (numero && canale == 1) {
        EditStatus->setDataField(QStringLiteral("OPENAPI_STATUS"));
        PanelOpenAPI->show();
    }
    // The data module's current receipt line, and the list on it.
    SelezionaLinea(ModuloDocumenti ? ModuloDocumenti->UltimaLineaCorrisp : QString());
}

// Under the editing lock the modifying commands are left as they are, whatever `abilita` says:
// after DisabilitaEditazione, a call with true enables Stampa but not Nuovo.
void TFrameCorrispEdit1::AbilitaControlli(bool abilita)
{
    if (!EditazioneDisabilitata)
        for (QPushButton* b : comandiModifica()) b->setEnabled(abilita);
    for (QPushButton* b : comandiSempre()) b->setEnabled(abilita);
}

void TFrameCorrispEdit1::DisabilitaEditazione()
{
    // The flag is what makes the lock last. Disabling the buttons alone would hold only until the
    // next AbilitaControlli(true).
    EditazioneDisabilitata = true;
    for (QPushButton* b : comandiModifica()) b->setEnabled(false);
}

// Turns the web button into the one that ends the reception and blocks everything else, so the
// user cannot change receipt or start another command while it lasts.
void TFrameCorrispEdit1::InizioRicezioneWeb()
{
    ButtonRiceviWeb->setText(QStringLiteral("Fine ricevi &web"));
    for (QPushButton* b : comandiModifica() + comandiSempre()) b->setEnabled(false);
    // Must follow the loop, which has just disabled this button with the others, as it is one of
    // comandiModifica; otherwise the reception could not be ended from here.
    ButtonRiceviWeb->setEnabled(true);
    // The two filters are held as well, since a change of line or type would change the list
    // during the reception.
    ComboLinea->setEnabled(false);
    ComboTipoDoc->setEnabled(false);
}

void TFrameCorrispEdit1::FineRicezioneWeb()
{
    ButtonRiceviWeb->setText(QStringLiteral("Ricevi &web"));
    // Goes through AbilitaControlli and not through the buttons directly, so commands that the
    // editing lock keeps off are not switched on by the end of a reception.
    AbilitaControlli(true);
    ComboLinea->setEnabled(true);
    ComboTipoDoc->setEnabled(true);
}

void TFrameCorrispEdit1::SettaTipoDocumento(const QString& tipo)
{
    // The match is exact, case included. A type not in the list gives index -1, which leaves the
    // combo without a selection.
    ComboTipoDoc->setCurrentIndex(ComboTipoDoc->findText(tipo, Qt::MatchExactly));
    // setCurrentIndex() does not emit the combo's activated signal, so the selection handler is
    // called here.
    ComboTipoDocSelect();
}

// Sets how the two totals are shown. It needs the list query open, and does nothing otherwise.
void TFrameCorrispEdit1::FormattaVisualizzazioneCampi()
{
    if (!QueryLista || !QueryLista->active()) return;
    for (const char* c : {"TOTALEIMPONIBILE", "TOTALEIVATO"})
        if (plat::Field* f = QueryLista->findField(L(c))) {
            // Changes the text shown and not the value. A null total stays blank, while a zero is
            // formatted as a number, so a total never set can be told from one of 0; 1234.5 is
            // shown with two decimals.
            f->displayText = [](const plat::Value& v) {
                return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral(",0.00"), v.asFloat());
            };
        }
}

// ---------------------------------------------------------------- list SELECT

void TFrameCorrispEdit1::SQLSelectColonne(QStringList& sql, ParametriSql& parametri)
{
    QStringList colonne;
    AggiungiColonneTestata(colonne, QStringLiteral("CLIENTI"));
    AggiungiColonne(colonne, kColonne);
    if (GestioneVeicoli) AggiungiColonne(colonne, kColonneVeicolo);
    AggiungiColonne(colonne, kColonneFinali);
    ComponiSelect(sql, colonne);
    // The LEFT JOIN keeps a receipt whose customer code is empty or names no customer; an inner
    // join would drop it from the list. The condition on ID gives the statement its WHERE before
    // FiltriLineaTipo adds the filters.
    sql << QStringLiteral("FROM CORRISP LEFT JOIN CLIENTI ON") << QStringLiteral("(CORRISP.CODICECLIENTE=CLIENTI.CODICE)")
        << QStringLiteral("WHERE (CORRISP.ID IS NOT NULL)");
    FiltriLineaTipo(sql, parametri);
}

// ---------------------------------------------------------------- current receipt

void TFrameCorrispEdit1::EditIDChange()
{
    const bool scaricato = documentoScaricato();
    // The unloading field is shown only for a receipt already unloaded, while the check box stays
    // in view and is cleared for the others.
    PanelDBTextScaricato->setVisible(scaricato);
    CheckScaricato->setChecked(scaricato);
    mostraMagazzinoLinea(LabelMag, QStringLiteral("CORRISP"));
    const QString stampa = campo(QStringLiteral("DATAORA_ST_SCONTRINO"));
    LabelStScontrino->setText(stampa);
    LabelNrStScontrino->setText(campo(QStringLiteral("NR_STAMPE_SCONTRINO")));
    AllegatiDocumentoCambiato();
}

// ---------------------------------------------------------------- decoders

void TFrameCorrispEdit1::TimerCodiceClienteTimer()
{
    // Stops the timer, so that a direct call does not leave a second run pending.
    TimerCodiceCliente.stop();
    EtichetteCliente.Svuota();
    const QString codice = EditCodiceCliente->text();
    // An empty code, or a page without a context, leaves the labels blank and reads nothing.
    if (codice.isEmpty() || !ctx()) return;
    nuovaLettura();
    const TClienteLista c = LeggiClienteLista(QueryAux2, codice);
    // A code that names no customer shows nothing: the labels were cleared above and are filled
    // only by a customer found.
    if (c.Trovato) EtichetteCliente.Mostra(c);
}

void TFrameCorrispEdit1::TimerVeicoloTimer()
{
    TimerVeicolo.stop();
    const QString codice = EditCodiceVeicolo->text();
    if (codice.isEmpty()) return;
    const QStringList v = leggiVeicolo(codice);
    // Must keep the order of the values that leggiVeicolo returns, since they are matched by
    // position.
    QLabel* statici[] = {StaticMarca, StaticModello, StaticVersione, StaticTarga, StaticTelaio, StaticTipoMotore,
                         StaticInizioGaranzia};
    // Stops at the shorter of the two lists. Three values fill the first three labels, and an
    // empty list, as from an unknown vehicle, touches none.
    for (int i = 0; i < v.size() && i < int(std::size(statici)); ++i) statici[i]->setText(v.at(i));
}

void TFrameCorrispEdit1::TimerPagamentoTimer()
{
    TimerPagamento.stop();
    StaticPagamento->clear();
    // The description is optional: when there is none, the label stays empty from the line above.
    if (const auto d = descrizionePagamento(EditPagamento->text())) StaticPagamento->setText(*d);
}

void TFrameCorrispEdit1::EditStatusChange()
{
    const QColor colore = ColoreStatoScontrino(EditStatus->text());
    QPalette p = EditStatus->palette();
    // An invalid colour puts back the application's default background. Without this, moving from
    // a failed receipt to one with no status would leave the field red.
    p.setColor(QPalette::Base, colore.isValid() ? colore : QPalette().color(QPalette::Base));
    EditStatus->setPalette(p);
}

// ---------------------------------------------------------------- buttons

void TFrameCorrispEdit1::ButtonConsultaClienteClick() { ConsultaCliFor(EditCodiceCliente->text(), false); }

void TFrameCorrispEdit1::ButtonConsultaVeicoloClick() { ConsultaVeicolo(EditCodiceVeicolo->text()); }

void TFrameCorrispEdit1::ButtonNoteClick() { mostraNote(); }

} // namespace warf
