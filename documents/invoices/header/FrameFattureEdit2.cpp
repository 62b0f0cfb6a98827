/*
 * Builds and fills the header form of an invoice, in a purchase or a sales variant chosen by the
 * Acquisto flag. The constructor creates the widgets and then wires them; Inizializza must follow,
 * since it picks the tables, places the optional panel and loads the lookup lists. After that,
 * SettaPerInserimento prepares a blank document and SettaPerEditazione loads a stored one. Both
 * set the line first, because the line decides which document types are offered, and the chosen
 * type decides which panels show. The lookups share QueryAux1, so each of them closes it before
 * the next one starts.
 */
#include "documents/invoices/header/FrameFattureEdit2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Blanks around the value are ignored and just "1" counts as on: " 1 " gives true, while "0", "01"
// and an empty text give false.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

// First entry of ComboTipoRegImpostaADebito, so index 0, where SettaPerEditazione also lands when
// the stored value is empty or not in the list.
const QString kDaAssegnare = QStringLiteral("Da assegnare");

// The sales types whose electronic-invoice kind names a different seller
// or provider, and those of kind TD22.
void LeggiTipiCedentePrestDiverso(plat::Query& q, QStringList& tipi, QStringList& td22)
{
    // Both lists are appended to and not cleared here, so the caller empties them first. A TD22
    // type goes into both lists: tipi decides whether the different seller panel shows, td22
    // whether the tax regime panel shows as well.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT TIPODOCUMENTO, FATTURANOTACREDITO FROM TIPIDOC WHERE FATTURANOTACREDITO IN "
                                     "('TD16', 'TD17', 'TD18', 'TD19', 'TD20', 'TD22', 'TD23')"),
                      {});
    for (q.open(); !q.eof(); q.next()) {
        // The type is kept exactly as stored, without trimming, because it is later compared as a
        // whole with the type selected in the combo.
        const QString tipo = q.field(0)->asString();
        tipi << tipo;
        if (q.field(1)->asString().trimmed() == QLatin1String("TD22")) td22 << tipo;
    }
    q.close();
}

} // namespace

// ---------------------------------------------------------------- construction

TFrameFattureEdit2::TFrameFattureEdit2(QWidget* parent) : TFrameTestataDocumento(parent)
{
    // The widgets must exist before they are wired, since collega connects signals and installs
    // event filters on the pointers that costruisci fills in.
    setObjectName(QStringLiteral("FrameFattureEdit2"));
    costruisci();
    collega();
}

// Creates each control and stores it in its member, then arranges them: a stretching left column
// with the header grid, the amounts grid and the optional panels, and a column of command buttons
// at the right. Panels whose use depends on the kind of invoice or on the document type are
// created in both variants and start hidden, so the rest of the class can write to their controls
// without testing for them.
void TFrameFattureEdit2::costruisci()
{
    ButtonMemorizza = pulsante(QStringLiteral("&Memorizza"), "ButtonMemorizza");
    ButtonAnnulla = pulsante(QStringLiteral("&Annulla"), "ButtonAnnulla");
    ButtonTesto = pulsante(QStringLiteral("&3.Testo      "), "ButtonTesto");
    ButtonNote = pulsante(QStringLiteral("&4.Pagina 2  "), "ButtonNote");
    ButtonScadenze = pulsante(QStringLiteral("&5.Scadenze"), "ButtonScadenze");
    ButtonDatiAcc = pulsante(QStringLiteral("&6.Dati Acc.  "), "ButtonDatiAcc");
    ButtonClientiConBolle = pulsante(QStringLiteral("Cli con B&ol."), "ButtonClientiConBolle");
    ButtonDataDocumento = pulsante(QStringLiteral("     &Data / Numero"), "ButtonDataDocumento");
    ButtonTipoDoc = pulsante(QStringLiteral("Tipo Doc."), "ButtonTipoDoc");
    ButtonCodiceCliente = pulsante(QStringLiteral("&1.Cliente "), "ButtonCodiceCliente");
    ButtonEditaCliente = pulsante(QStringLiteral("&2.Edita cl."), "ButtonEditaCliente");
    ButtonCodiceBanca = pulsante(QStringLiteral("&Banca"), "ButtonCodiceBanca");
    ButtonPagamento = pulsante(QStringLiteral("&Pagamento"), "ButtonPagamento");
    ButtonArrotondamentoPiu = pulsante(QStringLiteral("+"), "ButtonArrotondamentoPiu");
    ButtonArrotondamentoMeno = pulsante(QStringLiteral("-"), "ButtonArrotondamentoMeno");
    for (QPushButton* b : {ButtonArrotondamentoPiu, ButtonArrotondamentoMeno}) b->setFixedWidth(22);
    ButtonNProtocollo = pulsante(QStringLiteral("N. Pro&tocollo"), "ButtonNProtocollo");
    ButtonProponiNProtocollo = pulsante(QStringLiteral("Proponi Dati Registrazione"), "ButtonProponiNProtocollo");
    ButtonOpzioniPropDatiRegistrazione = pulsante(QStringLiteral("Opzioni"), "ButtonOpzioniPropDatiRegistrazione");
    ButtonCodiceVeicolo = pulsante(QStringLiteral("Veicolo"), "ButtonCodiceVeicolo");
    ButtonEditaVeicolo = pulsante(QStringLiteral("Edita"), "ButtonEditaVeicolo");
    ButtonSoggMerce = pulsante(QStringLiteral("Sogg.Part.Merce"), "ButtonSoggMerce");
    ButtonCedentePrestDiverso = pulsante(QStringLiteral("Ced./Prest. diff."), "ButtonCedentePrestDiverso");
    ButtonTipoRegImpostaADebito = pulsante(QStringLiteral("Tipo reg. imposta a debito"), "ButtonTipoRegImpostaADebito");

    EditID = casella("EditID", 0, true);
    EditDataDocumento = casella("EditDataDocumento", 0, true);
    EditNDocumento = casella("EditNDocumento", 0, true);
    EditLinea = casella("EditLinea", 0, true);
    EditCodiceCliente = casella("EditCodiceCliente", 512);
    EditCodiceBanca = casella("EditCodiceBanca", 10);
    EditBanca = casella("EditBanca", 55);
    EditCodiceBancaABI = casella("EditCodiceBancaABI", 8);
    EditCodiceSportelloCAB = casella("EditCodiceSportelloCAB", 6);
    EditNContoCorrente = casella("EditNContoCorrente", 12);
    EditPagamento = casella("EditPagamento", 10);
    EditDecorrenzaPagamento = casellaData("EditDecorrenzaPagamento");
    EditTotaleMerce = casella("EditTotaleMerce", 0, true);
    EditPercSconto = casella("EditPercSconto", 12);
    EditNettoMerce = casella("EditNettoMerce", 0, true);
    EditSpeseBancarie = casella("EditSpeseBancarie", 15);
    EditSpeseTrasporto = casella("EditSpeseTrasporto", 15);
    EditSpeseImballo = casella("EditSpeseImballo", 15);
    EditTotaleImponibile = casella("EditTotaleImponibile", 0, true);
    EditTotaleIVA = casella("EditTotaleIVA", 0, true);
    EditArticolo15A = casella("EditArticolo15A", 15);
    EditArticolo15B = casella("EditArticolo15B", 15);
    EditTotaleDocumento = casella("EditTotaleDocumento", 0, true);
    EditArrotondamento = casella("EditArrotondamento", 15);
    EditTotNettoDaPagare = casella("EditTotNettoDaPagare", 0, true);
    EditNProtocollo = casella("EditNProtocollo", 10);
    EditNRegistrazione = casella("EditNRegistrazione", 10);
    EditDataRegistrazione = casellaData("EditDataRegistrazione");
    EditCodiceVeicolo = casella("EditCodiceVeicolo", 20);
    EditKm = casella("EditKm", 10);
    EditSoggMerce = casella("EditSoggMerce", 10);
    EditCedentePrestDiverso = casella("EditCedentePrestDiverso", 10);

    ComboTipoDoc = scelta("ComboTipoDoc");
    ComboAgente = scelta("ComboAgente");
    // The blank first entry is the "not stated" choice; SettaPerEditazione falls back to it when
    // the stored text matches none of the entries.
    ComboBollo = scelta("ComboBollo", {QString(), QStringLiteral("Bollo"), QStringLiteral("No Bollo")});
    ComboTipoRegImpostaADebito =
        scelta("ComboTipoRegImpostaADebito", {kDaAssegnare, QStringLiteral("NellAnno"), QStringLiteral("AnniPreced")});
    CheckAcc = spunta("CheckAcc", QStringLiteral("Acc."));
    CheckPagato = spunta("CheckPagato", QStringLiteral("Pagato"));
    CheckRegistrato = spunta("CheckRegistrato", QStringLiteral("Registr."));
    CheckStampato = spunta("CheckStampato", QStringLiteral("Stampato"));

    LabelTipoDoc = etichetta("LabelTipoDoc");
    LabelSegnalazione = etichetta("LabelSegnalazione");
    LabelSegnalazione->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelTotNettoDaPagare = etichetta("LabelTotNettoDaPagare", QStringLiteral("Tot. Da pag."));
    StaticPagamento = etichetta("StaticPagamento");
    StaticRicezione = etichetta("StaticRicezione");
    StaticCedentePrestDiverso = etichetta("StaticCedentePrestDiverso");
    ImmagineLinea = etichetta("ImmagineLinea");
    ImmagineLinea->setFixedSize(96, 64);
    ImmagineLinea->setScaledContents(true);
    StaticRagSoc = etichetta("StaticRagSoc");
    StaticIndirizzo = etichetta("StaticIndirizzo");
    StaticCap = etichetta("StaticCap");
    StaticCitta = etichetta("StaticCitta");
    StaticProv = etichetta("StaticProv");
    StaticPI = etichetta("StaticPI");
    StaticCF = etichetta("StaticCF");
    StaticMarca = etichetta("StaticMarca");
    StaticModello = etichetta("StaticModello");
    StaticVersione = etichetta("StaticVersione");
    StaticTarga = etichetta("StaticTarga");
    StaticTelaio = etichetta("StaticTelaio");
    StaticTipoMotore = etichetta("StaticTipoMotore");
    StaticInizioGaranzia = etichetta("StaticInizioGaranzia");
    MemoSoggMerce = new QPlainTextEdit(this);
    MemoSoggMerce->setObjectName(QStringLiteral("MemoSoggMerce"));
    MemoSoggMerce->setReadOnly(true);
    MemoSoggMerce->setMaximumHeight(44);
    ShapeSoggMerce = new QFrame(this);
    ShapeSoggMerce->setObjectName(QStringLiteral("ShapeSoggMerce"));
    ShapeSoggMerce->setFrameShape(QFrame::Box);

    // ---- layout: identity, party, bank and payment, amounts, switches;
    // the optional panels below; the command buttons at the right.
    auto* principale = new QHBoxLayout(this);
    principale->setContentsMargins(4, 4, 4, 4);
    auto* sinistra = new QVBoxLayout;
    principale->addLayout(sinistra, 1);
    auto* g = new QGridLayout;
    sinistra->addLayout(g);
    int r = 0;
    // Puts several widgets side by side in one cell of the header grid, with a stretch at the end
    // that keeps them to the left. The row counter is captured by reference, so a call uses the
    // value r has at that moment, and the ++r lines between the groups are what moves the form
    // down.
    auto riga = [&](std::initializer_list<QWidget*> w, int colonna, int span = 1) {
        auto* h = new QHBoxLayout;
        for (QWidget* x : w) h->addWidget(x);
        h->addStretch(1);
        g->addLayout(h, r, colonna, 1, span);
    };
    g->addWidget(ButtonDataDocumento, r, 0);
    riga({EditDataDocumento, EditNDocumento, new QLabel(QStringLiteral("ID"), this), EditID}, 1, 2);
    g->addWidget(ButtonTipoDoc, r, 3);
    riga({ComboTipoDoc, LabelTipoDoc}, 4);
    // The picture covers three rows of column 5, so the cells placed in rows 0 to 2 have to end at
    // column 4. The next group, in row 3, may again span up to column 5.
    g->addWidget(ImmagineLinea, r, 5, 3, 1);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Linea"), this), r, 0);
    riga({EditLinea}, 1);
    riga({CheckAcc, CheckPagato, CheckRegistrato, CheckStampato}, 3, 2);
    ++r;
    g->addWidget(ButtonCodiceCliente, r, 0);
    riga({EditCodiceCliente, ButtonEditaCliente}, 1);
    riga({StaticRagSoc, LabelSegnalazione}, 2, 3);
    ++r;
    riga({StaticIndirizzo, StaticCap, StaticCitta, StaticProv, StaticPI, StaticCF}, 1, 5);
    ++r;
    g->addWidget(pulsanteFocus(QStringLiteral("Agente"), "ButtonCodiceAgente", ComboAgente), r, 0);
    riga({ComboAgente}, 1);
    g->addWidget(ButtonPagamento, r, 2);
    riga({EditPagamento, StaticPagamento}, 3);
    g->addWidget(pulsanteFocus(QStringLiteral("Decorr. Pag."), "ButtonDecorrenzaPagamento", EditDecorrenzaPagamento), r, 4);
    g->addWidget(EditDecorrenzaPagamento, r, 5);
    ++r;
    g->addWidget(ButtonCodiceBanca, r, 0);
    riga({EditCodiceBanca, EditBanca}, 1, 2);
    riga({pulsanteFocus(QStringLiteral("ABI"), "ButtonABI", EditCodiceBancaABI), EditCodiceBancaABI,
          pulsanteFocus(QStringLiteral("CAB"), "ButtonCAB", EditCodiceSportelloCAB), EditCodiceSportelloCAB,
          pulsanteFocus(QStringLiteral("c/c"), "ButtonNContoCorrente", EditNContoCorrente), EditNContoCorrente},
         3, 3);
    ++r;
    sinistra->addSpacing(6);

    auto* importi = new QGridLayout;
    sinistra->addLayout(importi);
    // Each amount takes two grid columns, caption and box, so logical column 3 becomes grid
    // columns 6 and 7. With a button name the caption is made by pulsanteFocus for that box;
    // without one it is a plain label. The riga parameter hides the outer lambda of the same name
    // inside this body.
    auto importo = [&](int riga, int colonna, const QString& t, QWidget* w, const char* pulsanteNome = nullptr) {
        QWidget* l = nullptr;
        if (pulsanteNome) {
            l = pulsanteFocus(t, pulsanteNome, w);
        } else {
            auto* etichetta = new QLabel(t, this);
            etichetta->setBuddy(w);
            l = etichetta;
        }
        importi->addWidget(l, riga, colonna * 2);
        importi->addWidget(w, riga, colonna * 2 + 1);
    };
    importo(0, 0, QStringLiteral("Tot. Merce"), EditTotaleMerce);
    importo(0, 1, QStringLiteral("% Sconto"), EditPercSconto, "ButtonPercSconto");
    importo(0, 2, QStringLiteral("Netto Merce"), EditNettoMerce);
    importo(0, 3, QStringLiteral("Spese Bancarie"), EditSpeseBancarie, "ButtonSpeseBancarie");
    importo(1, 0, QStringLiteral("Spese Trasp."), EditSpeseTrasporto, "ButtonSpeseTrasporto");
    importo(1, 1, QStringLiteral("Spese Imballo"), EditSpeseImballo, "ButtonSpeseImballo");
    importo(1, 2, QStringLiteral("Tot. Imponibile"), EditTotaleImponibile);
    importo(1, 3, QStringLiteral("Totale Imposta"), EditTotaleIVA);
    importo(2, 0, QStringLiteral("Articolo 15 (+)"), EditArticolo15A, "ButtonArticolo15A");
    importo(2, 1, QStringLiteral("Articolo 15 (-)"), EditArticolo15B, "ButtonArticolo15B");
    importo(2, 2, QStringLiteral("Bollo in fattura"), ComboBollo, "ButtonBollo");
    importo(2, 3, QStringLiteral("Tot. Documento"), EditTotaleDocumento);
    {
        auto* h = new QHBoxLayout;
        h->addWidget(EditArrotondamento);
        h->addWidget(ButtonArrotondamentoPiu);
        h->addWidget(ButtonArrotondamentoMeno);
        importi->addWidget(pulsanteFocus(QStringLiteral("Arr."), "ButtonArrotondamento", EditArrotondamento), 3, 0);
        importi->addLayout(h, 3, 1);
    }
    // Columns 6 and 7 are the fourth caption and box pair, which puts the net to pay right below
    // the document total. It is placed by hand because its label is a member that gets shown and
    // hidden together with the box.
    importi->addWidget(LabelTotNettoDaPagare, 3, 6);
    importi->addWidget(EditTotNettoDaPagare, 3, 7);

    // Optional panels: the registration data (purchase) or the vehicle
    // (sales) in PanelOpzionale, which the different seller replaces.
    PanelOpzionale = new QWidget(this);
    PanelOpzionale->setObjectName(QStringLiteral("PanelOpzionale"));
    auto* opzionale = new QVBoxLayout(PanelOpzionale);
    opzionale->setContentsMargins(0, 0, 0, 0);
    PanelDatiRegistrazione = new QWidget(this);
    PanelDatiRegistrazione->setObjectName(QStringLiteral("PanelDatiRegistrazione"));
    {
        auto* h = new QHBoxLayout(PanelDatiRegistrazione);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonNProtocollo, EditNProtocollo,
                                                          pulsanteFocus(QStringLiteral("N. Registraz."), "ButtonNRegistrazione", EditNRegistrazione),
                                                          EditNRegistrazione, pulsanteFocus(QStringLiteral("Data Reg."), "ButtonDataRegistrazione", EditDataRegistrazione),
                                                          EditDataRegistrazione, new QLabel(QStringLiteral("Ricezione"), this),
                                                          StaticRicezione, ButtonProponiNProtocollo,
                                                          ButtonOpzioniPropDatiRegistrazione})
            h->addWidget(w);
        h->addStretch(1);
    }
    // Not in any layout yet: it stays hidden until Inizializza adds it to PanelOpzionale for a
    // purchase invoice. Shown before that, it would float over the form at its default position.
    PanelDatiRegistrazione->hide();
    PanelVeicoli = new QWidget(this);
    PanelVeicoli->setObjectName(QStringLiteral("PanelVeicoli"));
    {
        auto* v = new QVBoxLayout(PanelVeicoli);
        v->setContentsMargins(0, 0, 0, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonCodiceVeicolo, EditCodiceVeicolo, ButtonEditaVeicolo,
                                                          new QLabel(QStringLiteral("Km"), this), EditKm})
            h->addWidget(w);
        h->addStretch(1);
        v->addLayout(h);
        auto* h2 = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{StaticMarca, StaticModello, StaticVersione, StaticTarga,
                                                          StaticTelaio, StaticTipoMotore,
                                                          new QLabel(QStringLiteral("Data inizio garanzia:"), this),
                                                          StaticInizioGaranzia})
            h2->addWidget(w);
        h2->addStretch(1);
        v->addLayout(h2);
    }
    PanelVeicoli->hide();
    PanelCedentePrestDiverso = new QWidget(this);
    PanelCedentePrestDiverso->setObjectName(QStringLiteral("PanelCedentePrestDiverso"));
    {
        auto* h = new QHBoxLayout(PanelCedentePrestDiverso);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonCedentePrestDiverso, EditCedentePrestDiverso,
                                                          StaticCedentePrestDiverso})
            h->addWidget(w);
        h->addStretch(1);
    }
    PanelCedentePrestDiverso->hide();
    PanelTipoRegImpostaADebito = new QWidget(this);
    PanelTipoRegImpostaADebito->setObjectName(QStringLiteral("PanelTipoRegImpostaADebito"));
    {
        auto* h = new QHBoxLayout(PanelTipoRegImpostaADebito);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(ButtonTipoRegImpostaADebito);
        h->addWidget(ComboTipoRegImpostaADebito);
        h->addStretch(1);
    }
    PanelTipoRegImpostaADebito->hide();
    PanelSoggMerce = new QWidget(this);
    PanelSoggMerce->setObjectName(QStringLiteral("PanelSoggMerce"));
    {
        auto* h = new QHBoxLayout(PanelSoggMerce);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonSoggMerce, EditSoggMerce, MemoSoggMerce, ShapeSoggMerce})
            h->addWidget(w);
        h->addStretch(1);
    }
    ShapeSoggMerce->setFixedSize(12, 12);
    // The panels are stacked in one column, and a hidden widget takes no room in a Qt layout, so
    // swapping PanelOpzionale for PanelCedentePrestDiverso makes one take the place of the other.
    sinistra->addWidget(PanelOpzionale);
    sinistra->addWidget(PanelCedentePrestDiverso);
    sinistra->addWidget(PanelTipoRegImpostaADebito);
    sinistra->addWidget(PanelSoggMerce);
    sinistra->addStretch(1);

    auto* pulsanti = new QVBoxLayout;
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla, ButtonTesto, ButtonNote, ButtonScadenze, ButtonDatiAcc,
                           ButtonClientiConBolle})
        pulsanti->addWidget(b);
    pulsanti->addStretch(1);
    principale->addLayout(pulsanti);

    marcaSolaLettura();
    // The net to pay starts hidden and appears when SettaPerEditazione finds a withholding amount
    // above zero.
    LabelTotNettoDaPagare->hide();
    EditTotNettoDaPagare->hide();
}

// Connects the signals to their handlers, passing most of them through runGuarded. Since
// textChanged also fires when code calls setText, loading a document sets off the same handlers as
// typing, and the loading methods are ordered with that in mind.
void TFrameFattureEdit2::collega()
{
    // Wraps a handler so that it runs inside runGuarded with this frame as owner. The handler is
    // captured by value, because the connection outlives this method and a reference to it would
    // dangle.
    auto guard = [this](auto f) { return [this, f] { plat::runGuarded(f, this); }; };
    for (QTimer* t : {&TimerCodiceCliente, &TimerPagamento, &TimerVeicolo, &TimerSoggMerce, &TimerCedentePrestDiverso}) {
        // Single shot timers fire once per start, and starting one that is already running begins
        // its wait again. A burst of starts less than 400 ms apart therefore ends in a single
        // timeout.
        t->setSingleShot(true);
        t->setInterval(400);
    }
    // Has to come after the loop, which would otherwise set this timer back to 400 ms.
    TimerCedentePrestDiverso.setInterval(200);
    connect(&TimerCodiceCliente, &QTimer::timeout, this, guard([this] { TimerCodiceClienteTimer(); }));
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] { EditCodiceClienteChange(); });
    // The protocol and registration boxes of a purchase invoice hook the
    // supplier again, as the code box does.
    for (QLineEdit* e : {EditNProtocollo, EditNRegistrazione})
        connect(e, &QLineEdit::textChanged, this, [this] { EditCodiceClienteChange(); });
    connect(EditLinea, &QLineEdit::textChanged, this, guard([this] { EditLineaChange(); }));
    // The activated signal comes from a choice made by the user and not from setCurrentIndex. Code
    // that changes the type itself must therefore call ComboTipoDocSelect afterwards, as
    // CaricaTipiDocumento and SettaPerEditazione do, or the panels and the description would still
    // belong to the previous type.
    connect(ComboTipoDoc, &QComboBox::activated, this, guard([this] { ComboTipoDocSelect(); }));
    connect(ButtonCodiceCliente, &QPushButton::clicked, this, guard([this] { ButtonCodiceClienteClick(); }));
    connect(ButtonEditaCliente, &QPushButton::clicked, this, guard([this] { ButtonEditaClienteClick(); }));
    connect(ButtonDataDocumento, &QPushButton::clicked, this, guard([this] { ButtonDataDocumentoClick(); }));
    connect(ButtonTipoRegImpostaADebito, &QPushButton::clicked, this, guard([this] { ButtonDataDocumentoClick(); }));
    // These three boxes need the filter because leaving the box and pressing Enter in it are
    // handled in eventFilter; QLineEdit offers no signal for a plain loss of focus.
    for (QLineEdit* e : {EditCodiceCliente, EditNProtocollo, EditNRegistrazione}) e->installEventFilter(this);
    collegaCampi();
}

// Stops the timers while the frame is still whole, so no pending timeout can call a handler on a
// partly destroyed object.
TFrameFattureEdit2::~TFrameFattureEdit2()
{
    for (QTimer* t : {&TimerCodiceCliente, &TimerPagamento, &TimerVeicolo, &TimerSoggMerce, &TimerCedentePrestDiverso})
        t->stop();
}

// Handles the code, protocol and registration boxes first, then offers the event to campoEvento
// and at last to the base frame. Returning true consumes the event, so the box itself does not get
// to see it.
bool TFrameFattureEdit2::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditCodiceCliente || o == EditNProtocollo || o == EditNRegistrazione) {
        // The focus event is not consumed: the exit handler runs and the event goes on, so that
        // the line edit can still do its own work on losing focus, such as hiding the cursor.
        if (e->type() == QEvent::FocusOut) plat::runGuarded([this] { EditCodiceClienteExit(); }, this);
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // Qt reports the main Enter key and the keypad one as different codes, so both are
            // tested. The key is consumed here, which keeps it from reaching the box and from
            // there a default button of the window. In the protocol and registration boxes Enter
            // is left to the normal handling.
            if (o == EditCodiceCliente && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
                plat::runGuarded([this, k] { EditCodiceClienteKeyDown(k); }, this);
                return true;
            }
        }
    }
    if (campoEvento(o, e)) return true;
    return plat::Frame::eventFilter(o, e);
}

// ---------------------------------------------------------------- helpers

void TFrameFattureEdit2::svuotaSoggetto()
{
    for (QLabel* l : {StaticRagSoc, StaticIndirizzo, StaticCap, StaticCitta, StaticProv, StaticPI, StaticCF}) l->clear();
}

// ---------------------------------------------------------------- operations of the window

void TFrameFattureEdit2::Inizializza()
{
    TTabXForm* c = ctx();
    if (Acquisto) {
        TabellaTestata = QStringLiteral("FATTURECAR");
        TabellaRighe = QStringLiteral("RIGHEFATTURECAR");
        ButtonCodiceCliente->setText(QStringLiteral("&1.Fornitore"));
        ButtonEditaCliente->setText(QStringLiteral("&2.Edita for."));
        ButtonClientiConBolle->setText(QStringLiteral("For. con B&ol."));
        // Adding the panel to this layout also makes it a child of PanelOpzionale, so from here on
        // it is shown and hidden with its container. The vehicle panel of a sales invoice is
        // handled the same way.
        PanelOpzionale->layout()->addWidget(PanelDatiRegistrazione);
        PanelDatiRegistrazione->show();
    } else {
        TabellaTestata = QStringLiteral("FATTURE");
        TabellaRighe = QStringLiteral("RIGHE");
        if (GestioneVeicoli) {
            PanelOpzionale->layout()->addWidget(PanelVeicoli);
            PanelVeicoli->show();
        }
    }
    // Must come before the first query below: QueryAux1 is used at once to read the document types
    // and the agents.
    CollegaAusiliari(c, Transazione2, QueryAux1, QueryAux2);
    // Emptied for both variants, so that a second call does not double the entries and a purchase
    // invoice ends up with empty lists.
    ComboTipoDocCedPrestDiff.clear();
    ComboTD22.clear();
    if (!Acquisto) LeggiTipiCedentePrestDiverso(QueryAux1, ComboTipoDocCedPrestDiff, ComboTD22);
    registratoModificabile_ = acceso(impostazione(QStringLiteral("ConsentiManAvanzDDTFatt"), true));
    CheckRegistrato->setVisible(registratoModificabile_);
    CheckStampato->setVisible(registratoModificabile_);
    ComboAgente->clear();
    // Codes and descriptions are kept in two parallel lists with a blank entry at the head of
    // both. The position in one is the position in the other: with codes {"", "07", "03"}, a
    // stored "03" gives index 2, which selects the third description. Anything that sorts or
    // filters one list has to do the same to the other.
    ComboCodAgente = {QString()};
    QStringList agenti{QString()};
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT CODICE, DESCRIZIONE FROM AGENTI ORDER BY DESCRIZIONE"), {});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) {
        ComboCodAgente << QueryAux1.field(0)->asString();
        agenti << QueryAux1.field(1)->asString();
    }
    QueryAux1.close();
    ComboAgente->addItems(agenti);
    ContabilitaInterna = acceso(impostazione(QStringLiteral("ModoContabScad")));
}

// The button is hidden when the field holds "1"; an empty field or another value leaves it
// visible.
void TFrameFattureEdit2::mostraScadenze() { ButtonScadenze->setVisible(!acceso(campo("DISABILITAPULSANTESCAD"))); }

// Refreshes the caption, the kind of goods party and the visibility of its panel. The kind is
// worked out from the selected type and the line box, so both have to be set before this is
// called.
void TFrameFattureEdit2::mostraSoggettoMerce()
{
    ButtonSoggMerce->setText(Acquisto ? QStringLiteral("Sogg.Arr.Merce") : QStringLiteral("Sogg.Part.Merce"));
    tipoSoggettoMerce_ = ValutaEsposizioneSoggettoMerce();
    PanelSoggMerce->setVisible(SoggettoMerceEsposto(tipoSoggettoMerce_));
}

// Prepares the form for a new document whose header row can already be read under the given ID:
// date, number and line come from there. If no row is found, those three boxes stay as
// svuotaControlli left them.
void TFrameFattureEdit2::SettaPerInserimento(const QString& id)
{
    svuotaControlli();
    svuotaSoggetto();
    LabelSegnalazione->clear();
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT DATADOCUMENTO, NDOCUMENTO, LINEA FROM ") + TabellaTestata +
                          QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
    QueryAux1.open();
    if (!QueryAux1.eof()) {
        EditDataDocumento->setText(QueryAux1.field(0)->asString());
        EditNDocumento->setText(QueryAux1.field(1)->asString());
        // Setting the line fires EditLineaChange, which refreshes the picture, and it must be done
        // before CaricaTipiDocumento, which reads the types belonging to the text in this box.
        EditLinea->setText(QueryAux1.field(2)->asString());
    }
    QueryAux1.close();
    EditID->setText(id);
    // The values kept outside the boxes are reset together with them. Left alone, the payment and
    // the hooked party of the previous document would be taken as those of the new one.
    Valori = {};
    UltimoPagamento.clear();
    CodiceClienteAgganciato.clear();
    CaricaTipiDocumento();
    // A type proposed from code does not fire activated, so the panels are brought up to date by
    // hand.
    if (propostaTipoLinea()) ComboTipoDocSelect();
    DecodificaTipoDocumento();
    ImportiCaricati = {};
    mostraScadenze();
    CodiceVeicoloAgganciato.clear();
    mostraSoggettoMerce();
    FTElettronicaGenerata = false;
    LabelTotNettoDaPagare->hide();
    EditTotNettoDaPagare->hide();
}

// Loads the stored invoice in a fixed order: line, type, party, then the invoice's own payment,
// bank, amounts and the rest. What the earlier steps derive is overwritten by what the document
// holds. There is no svuotaControlli call here, so a control added to the form needs its own line
// in this method, or it may keep the content of the previous document.
void TFrameFattureEdit2::SettaPerEditazione()
{
    svuotaSoggetto();
    LabelSegnalazione->clear();
    EditDataDocumento->setText(campo("DATADOCUMENTO"));
    EditNDocumento->setText(campo("NDOCUMENTO"));
    EditID->setText(campo("ID"));
    EditLinea->setText(campo("LINEA"));
    CaricaTipiDocumento();
    // CaricaTipiDocumento has just selected the module's current type; this replaces it with the
    // document's own. A type that the line does not offer gives -1, which leaves the combo without
    // a selection.
    ComboTipoDoc->setCurrentIndex(ComboTipoDoc->findText(campo("TIPODOCUMENTO"), Qt::MatchExactly));
    ComboTipoDocSelect();
    DecodificaTipoDocumento();
    mostraSoggettoMerce();
    EditSoggMerce->setText(campo(Acquisto ? "CODICESOGGETTOARRIVOMERCE" : "CODICESOGGETTOPARTENZAMERCE"));
    // The stored party counts as hooked: leaving its unchanged box never
    // replaces the invoice's payment, bank and agent.
    EditCodiceCliente->setText(campo(Acquisto ? "CODICEFORNITORE" : "CODICECLIENTE"));
    EditCodiceClienteChange();   // decoded again also when the box already held the code
    // For a sales invoice the box text is remembered, for a purchase the hooked code starts empty.
    // It is set after EditCodiceClienteChange has run, so the final value is the one given here.
    CodiceClienteAgganciato = Acquisto ? QString() : EditCodiceCliente->text();
    // The agent is found by code in the list parallel to the combo. An empty code selects the
    // blank first entry, an unknown one gives -1 and so no selection.
    ComboAgente->setCurrentIndex(ComboCodAgente.indexOf(campo("CODICEAGENTE")));
    EditCodiceBanca->setText(campo("CODICEBANCA"));
    EditBanca->setText(campo("BANCA"));
    EditCodiceBancaABI->setText(campo("CODICEBANCAABI"));
    EditCodiceSportelloCAB->setText(campo("CODICESPORTELLOCAB"));
    EditNContoCorrente->setText(campo("NCONTOCORRENTE"));
    EditPagamento->setText(campo("PAGAMENTO"));
    UltimoPagamento = EditPagamento->text();
    // Must stay after the type has been decoded, because DecodificaTipoDocumento can tick or
    // untick this box. The flag stored with the invoice has the last word over the default of its
    // type.
    CheckAcc->setChecked(campo("ACC") == QLatin1String("1"));
    CheckPagato->setChecked(acceso(campo("PAGATO")));
    EditDecorrenzaPagamento->setText(campo("DECORRENZAPAGAMENTO"));
    const std::pair<QLineEdit*, const char*> importi[] = {
        {EditTotaleMerce, "TOTALEMERCE"},       {EditPercSconto, "PERCSCONTO"},
        {EditNettoMerce, "NETTOMERCE"},         {EditSpeseBancarie, "SPESEBANCARIE"},
        {EditSpeseTrasporto, "SPESETRASPORTO"}, {EditSpeseImballo, "SPESEIMBALLO"},
        {EditTotaleImponibile, "TOTALEIMPONIBILE"}, {EditTotaleIVA, "TOTALEIVA"},
        {EditArrotondamento, "ARROTONDAMENTO"}, {EditArticolo15A, "ARTICOLO15A"},
        {EditArticolo15B, "ARTICOLO15B"},       {EditTotaleDocumento, "TOTALEDOCUMENTO"},
    };
    for (const auto& [e, colonna] : importi) e->setText(campo(colonna));
    ComboBollo->setCurrentIndex(std::max(0, ComboBollo->findText(campo("BOLLO"), Qt::MatchExactly)));
    // Snapshot of the editable amounts as they were loaded, taken from the boxes after they were
    // filled. The members are set by position, so this order must follow the declaration of the
    // type.
    ImportiCaricati = {EditPercSconto->text(),  EditSpeseBancarie->text(), EditSpeseTrasporto->text(),
                       EditSpeseImballo->text(), EditArticolo15A->text(),  EditArticolo15B->text(),
                       EditArrotondamento->text()};
    double ritenuta = 0;
    // The conversion runs first and fills ritenuta; if it fails, the comparison is skipped. An
    // unreadable or zero RITACC hides the net to pay, while a value such as 200 shows both the
    // label and the box.
    const bool conRitenuta = plat::strToFloat(campo("RITACC"), ritenuta) && ritenuta > 0;
    LabelTotNettoDaPagare->setVisible(conRitenuta);
    EditTotNettoDaPagare->setVisible(conRitenuta);
    EditTotNettoDaPagare->setText(campo("TOTNETTODAPAGARE"));
    // Starts from an empty set, so that members not filled below, such as the transport mail and
    // telephone of a purchase invoice, do not carry over from the document loaded before.
    Valori = {};
    Valori.Vettore = campo("VETTORE");
    Valori.Porto = campo("PORTO");
    Valori.TrasportoACura = campo("TRASPORTOACURA");
    for (size_t i = 0; i < 6; ++i) Valori.Destinazione[i] = campo(ColonneDestinazione()[i]);
    Valori.Note = campo("NOTE");
    Valori.Protocollo = campo("PROTOCOLLOESAGENZIAENTRATE");
    Valori.DataProtocollo = TestoInData(campo("DATAPROTESAGENZIAENTRATE"));
    // A date that DataImpostata does not accept as set is turned into a null QDate, so there is a
    // single form for "no date".
    if (!DataImpostata(Valori.DataProtocollo)) Valori.DataProtocollo = QDate();
    if (Acquisto) {
        // Typing in these two boxes hooks the supplier again through EditCodiceClienteChange.
        // Signals are blocked while the stored values go in, so loading does not count as typing;
        // they must be released right after, or the boxes would stay deaf to the user.
        for (QLineEdit* e : {EditNProtocollo, EditNRegistrazione}) e->blockSignals(true);
        EditNProtocollo->setText(campo("NPROTOCOLLO"));
        EditNRegistrazione->setText(campo("NREGISTRAZIONE"));
        for (QLineEdit* e : {EditNProtocollo, EditNRegistrazione}) e->blockSignals(false);
        EditDataRegistrazione->setText(campo("DATAREGISTRAZIONE"));
        StaticRicezione->setText(campo("RECEPTION_TIME"));
    }
    CheckRegistrato->setChecked(campo("REGISTRATO") == QLatin1String("1"));
    CheckStampato->setChecked(campo("STAMPATO") == QLatin1String("1"));
    Valori.MostraInValuta = campo("MOSTRAINVALUTA");
    Valori.Divisa = campo("DIVISA");
    Valori.Cambio = campo("CAMBIO");
    mostraScadenze();
    CodiceVeicoloAgganciato.clear();
    if (GestioneVeicoli) {
        EditCodiceVeicolo->setText(campo("CODICEVEICOLO"));
        CodiceVeicoloAgganciato = EditCodiceVeicolo->text();
        EditKm->setText(campo("KM"));
    }
    // Reset first, because the field is read for sales invoices alone. An empty or non numeric
    // progressive converts to 0 and leaves the flag false; "12" makes it true.
    FTElettronicaGenerata = false;
    if (!Acquisto) {
        EditCedentePrestDiverso->setText(campo("CEDENTE_PREST_DIVERSO"));
        FTElettronicaGenerata = campo("PROGRESSIVOFTELETTRONICA").toLongLong() > 0;
        const QString regime = campo("TIPOREGIMPOSTAADEBITOTD22");
        // "AnniPreced" gives index 2. An empty regime gives 0 and an unknown one gives -1, which
        // the max raises to 0, so both show the first entry, the one still to be assigned.
        ComboTipoRegImpostaADebito->setCurrentIndex(
            std::max(0, regime.isEmpty() ? 0 : ComboTipoRegImpostaADebito->findText(regime, Qt::MatchExactly)));
        Valori.TrasportoMail = campo("TRASPORTO_MAIL");
        Valori.TrasportoTelefono = campo("TRASPORTO_TELEFONO");
    }
}

void TFrameFattureEdit2::AbilitaControlli(bool abilita)
{
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla, ButtonDataDocumento, ButtonCodiceCliente, ButtonTesto,
                           ButtonNote, ButtonScadenze, ButtonDatiAcc, ButtonEditaCliente, ButtonClientiConBolle,
                           ButtonCodiceBanca, ButtonPagamento, ButtonTipoDoc, ButtonNProtocollo,
                           ButtonProponiNProtocollo, ButtonOpzioniPropDatiRegistrazione})
        b->setEnabled(abilita);
    // The vehicle buttons follow the request just when vehicles are managed; otherwise they stay
    // disabled even with abilita true.
    for (QPushButton* b : {ButtonCodiceVeicolo, ButtonEditaVeicolo}) b->setEnabled(GestioneVeicoli && abilita);
}

// ---------------------------------------------------------------- document type and line

void TFrameFattureEdit2::CaricaTipiDocumento()
{
    ComboTipoDoc->clear();
    QStringList tipi{QString()};
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT TIPODOCUMENTO FROM TIPIDOC WHERE LINEA = :LINEA ORDER BY TIPODOCUMENTO"),
                      {{QStringLiteral("LINEA"), EditLinea->text()}});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) tipi << QueryAux1.field(0)->asString();
    QueryAux1.close();
    ComboTipoDoc->addItems(tipi);
    const QString corrente = ModuloDocumenti ? (Acquisto ? ModuloDocumenti->TipoDocFTCar : ModuloDocumenti->TipoDocFT)
                                             : QString();
    const int i = corrente.isEmpty() ? -1 : ComboTipoDoc->findText(corrente, Qt::MatchExactly);
    // findText gives -1 for a type the line does not have, and setting -1 would leave the combo
    // without a selection; the blank entry at 0 is used instead. A match at 3 is kept as 3. With
    // no module or no current type the result is again the blank entry.
    ComboTipoDoc->setCurrentIndex(i > 0 ? i : 0);
    ComboTipoDocSelect();
}

// Brings the form in line with the selected type: the goods party panel, the sales panels, then
// the description. For a purchase invoice the seller and regime panels are not touched and keep
// the hidden state they were built with.
void TFrameFattureEdit2::ComboTipoDocSelect()
{
    tipoSoggettoMerce_ = ValutaEsposizioneSoggettoMerce();
    PanelSoggMerce->setVisible(SoggettoMerceEsposto(tipoSoggettoMerce_));
    if (!Acquisto) {
        const QString tipo = TipoSelezionato();
        // For a sales type of kind TD17 the seller panel replaces PanelOpzionale; for TD22 the
        // regime panel appears as well, since those types are in both lists. A type outside the
        // lists, or no type, shows PanelOpzionale alone.
        const bool cedente = !tipo.isEmpty() && ComboTipoDocCedPrestDiff.contains(tipo);
        PanelOpzionale->setVisible(!cedente);
        PanelCedentePrestDiverso->setVisible(cedente);
        PanelTipoRegImpostaADebito->setVisible(!tipo.isEmpty() && ComboTD22.contains(tipo));
    }
    DecodificaTipoDocumento();
}

void TFrameFattureEdit2::DecodificaTipoDocumento()
{
    // Cleared before the early return, so that an empty selection does not leave the description
    // of the previous type on screen.
    LabelTipoDoc->clear();
    const QString tipo = TipoSelezionato();
    if (tipo.isEmpty() || !ctx()) return;
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT DESCRIZIONE, FATTACCDIFF FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO"),
                      {{QStringLiteral("TIPO"), tipo}});
    QueryAux1.open();
    if (!QueryAux1.eof()) {
        LabelTipoDoc->setText(QueryAux1.field(0)->asString());
        const QString acc = QueryAux1.field(1)->asString().trimmed();
        // "A" ticks the box and "D" unticks it; with another value, or none, the box keeps its
        // present state.
        if (acc == QLatin1String("A")) CheckAcc->setChecked(true);
        if (acc == QLatin1String("D")) CheckAcc->setChecked(false);
    }
    QueryAux1.close();
}

// Works out which goods party, if any, the selected type and line call for; an empty result means
// there is nothing to evaluate or the query failed. It changes no control itself: the callers
// store the result and set the panel's visibility from it.
QString TFrameFattureEdit2::ValutaEsposizioneSoggettoMerce()
{
    const QString tipo = TipoSelezionato();
    if (tipo.isEmpty() || EditLinea->text().isEmpty() || !ctx()) return {};
    try {
        // Reads the line's exposure flag, the SUBMAGTIPO of its linked warehouse and the CAUMAG of
        // the type within that line. The left join keeps the row when the line has no warehouse,
        // and FIRST 1 holds the inner select to one value, as a scalar subquery requires.
        // TipoSoggettoMerce takes field 2 before field 1, so changing the select list means
        // changing that call too.
        ImpostaIstruzione(QueryAux1,
                          QStringLiteral("SELECT A.") +
                              (Acquisto ? QStringLiteral("ESPONISOGGETTOARRIVOMERCE") : QStringLiteral("ESPONISOGGETTOPARTENZAMERCE")) +
                              QStringLiteral(", B.SUBMAGTIPO, (SELECT FIRST 1 T.CAUMAG FROM TIPIDOC T WHERE "
                                             "T.TIPODOCUMENTO = :TIPO AND T.LINEA = A.NOME) FROM LINEE A LEFT JOIN MAGAZZINI B ON "
                                             "B.CODICE = A.MAGAZZINOCOLLEGATO WHERE A.NOME = :LINEA"),
                          {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("LINEA"), EditLinea->text()}});
        QueryAux1.open();
        QString tipoSoggetto;
        if (!QueryAux1.eof())
            tipoSoggetto = TipoSoggettoMerce(QueryAux1.field(0)->asInteger() != 0, QueryAux1.field(2)->asString(),
                                             QueryAux1.field(1)->asString());
        QueryAux1.close();
        return tipoSoggetto;
    } catch (const std::exception&) {
        // A failed read is treated as no goods party, so the form still opens. The query is closed
        // on this path too, because the next lookup uses the same QueryAux1.
        QueryAux1.close();
        return {};
    }
}

void TFrameFattureEdit2::EditLineaChange() { mostraImmagineLinea(); }

} // namespace warf
