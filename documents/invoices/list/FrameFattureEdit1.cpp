/*
 * Builds and drives the invoice list page for sales and purchase invoices; Acquisto picks the
 * tables, columns, captions and panels. The constructor creates controls and signal wiring without
 * data, then Inizializza binds the fields of the mode, loads the agent and type lists and puts the
 * list on a line. Moving through the list then changes the watched fields: their handlers clear
 * labels that no longer hold and restart timers, and the timer handlers read the database and fill
 * the labels. Panels that few invoices need are built late, so their controls are wired inside the
 * builders. The column lists, the field bindings and the mode's branches must agree, or a control
 * is bound to a column the SELECT does not return.
 */
#include "documents/invoices/list/FrameFattureEdit1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/util/Testo.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Reads the bytes as Latin-1. The literals passed in here are plain ASCII and come out unchanged,
// but an accented letter in a UTF-8 source would turn into two wrong characters.
QString L(const char* s) { return QString::fromLatin1(s); }

// An exact comparison with no trimming: "1" is on, while an empty value, "0" or "1 " with a
// trailing blank is off.
bool acceso(const QString& valore) { return valore == QLatin1String("1"); }

// The list's columns of both modes before the mode's own, in their order;
// each is read from the header table except those marked with the table
// they come from. The party's two columns come after TIPODOCUMENTO.
const char* const kColonneIniziali[] = {"ID", "LINEA", "DATADOCUMENTO", "NDOCUMENTO", "TIPODOCUMENTO"};
// The last entry takes its column from LINEE, which SQLSelectColonne joins on the invoice's line.
// It arrives in the list under the plain name DISABILITAPULSANTESCAD, the name
// aggiornaInterruttori reads.
const char* const kColonneComuni[] = {
    "CODICEAGENTE", "CODICEBANCA", "BANCA", "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE", "TOTALEMERCE",
    "PERCSCONTO", "NETTOMERCE", "SPESEBANCARIE", "SPESETRASPORTO", "SPESEIMBALLO", "IMPONIBILE1", "IMPONIBILE2",
    "IMPONIBILE3", "IMPONIBILE4", "IMPONIBILE5", "CODIVA1", "CODIVA2", "CODIVA3", "CODIVA4", "CODIVA5", "PERCIVA1",
    "PERCIVA2", "PERCIVA3", "PERCIVA4", "PERCIVA5", "IMPOSTA1", "IMPOSTA2", "IMPOSTA3", "IMPOSTA4", "IMPOSTA5",
    "ESENZIONE1", "ESENZIONE2", "ESENZIONE3", "ESENZIONE4", "ESENZIONE5", "TOTALEIMPONIBILE", "TOTALEIVA",
    "ARTICOLO15A", "ARTICOLO15B", "BOLLO", "ARROTONDAMENTO", "TOTALEDOCUMENTO", "PAGAMENTO", "DECORRENZAPAGAMENTO",
    "NOTE", "PAGATO", "STAMPATO", "REGISTRATO", "CODICEINTREGISTRDOC", "PERCRITACC", "RITACC", "PERCENASARCO",
    "ENASARCO", "TOTNETTODAPAGARE", "INFO1", "INFO2", "DIVISA", "CAMBIO", "SCARICATO", "MOSTRAINVALUTA", "ACC",
    "RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST", "DATAINIZIOTRASP",
    "ORAINIZIOTRASP", "TRASPORTOACURA", "VETTORE", "PORTO", "PESO", "COLLI", "ASPETTOBENI", "OPERATORE",
    "#LINEE.DISABILITAPULSANTESCAD",
};
// Selected for sales invoices only. STATUSGENINVFTELETTRONICA is the column
// EditStatusFTElettronica watches, which is why Inizializza leaves that watch unbound in purchase
// mode.
const char* const kColonneFTElettronica[] = {
    "PROGRESSIVOFTELETTRONICA", "OPFATTURAELETTRONICA", "NOMEFILERICHDAPORTALEFTEL", "ZIPTRASMAPORTALEFTELETTRONICA",
    "OPTRASMFTELETTRONICA", "STATUSGENINVFTELETTRONICA", "LIVELLORIPETIZIONEEXPXML", "FATTURAGENERATADAPROCEST",
    "LIVELLOINVIOESTERNO",
};
// Selected for purchase invoices only, between PROTOCOLLOESAGENZIAENTRATE's pair and IDPNOTA.
const char* const kColonneCassaPrev[] = {
    "TIPOCASSAPREV", "ALCASSAPREV", "IMPORTOCONTRIBUTOCASSAPREV", "IMPONIBILECASSAPREV", "ALIQUOTAIVACASSAPREV",
    "NATURAIVACASSAPREV", "CODICEIVACASSAPREV", "RITENUTACASSAPREV", "RIFAMMINISTRAZIONECASSAPREV",
};
// Selected for sales invoices only. TIPOREGIMPOSTAADEBITOTD22 has to stay here, as Inizializza
// binds a watch to it and aggiornaTipoFTElettronica reads it for TD22 types.
const char* const kColonneVendita[] = {
    "SCONTOMAGGIORAZIONE", "TIPOREGIMPOSTAADEBITOTD22", "CONTRASSEGNO", "IMPORTOCONTRASSEGNO", "TRASPORTO_MAIL",
    "TRASPORTO_TELEFONO",
};
// The amounts shown with thousands and two decimals.
const char* const kImporti[] = {
    "TOTALEMERCE", "PERCSCONTO", "NETTOMERCE", "SPESEBANCARIE", "SPESETRASPORTO", "SPESEIMBALLO", "IMPONIBILE1",
    "IMPONIBILE2", "IMPONIBILE3", "IMPONIBILE4", "IMPONIBILE5", "PERCIVA1", "PERCIVA2", "PERCIVA3", "PERCIVA4",
    "PERCIVA5", "IMPOSTA1", "IMPOSTA2", "IMPOSTA3", "IMPOSTA4", "IMPOSTA5", "TOTALEIMPONIBILE", "TOTALEIVA",
    "ARTICOLO15A", "ARTICOLO15B", "TOTALEDOCUMENTO", "PERCRITACC", "RITACC", "PERCENASARCO", "ENASARCO",
    "TOTNETTODAPAGARE",
};

// Returns a named container and hands its layout back through l, so the caller can go on filling
// it. The layout belongs to the widget and goes with it.
QWidget* pannello(QWidget* padre, const char* nome, QBoxLayout*& l, bool verticale = false)
{
    auto* w = new QWidget(padre);
    w->setObjectName(L(nome));
    // The casts are needed because the two branches of the conditional would otherwise be
    // unrelated pointer types with no common one.
    l = verticale ? static_cast<QBoxLayout*>(new QVBoxLayout(w)) : static_cast<QBoxLayout*>(new QHBoxLayout(w));
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

} // namespace

// Turns the stored state code into a caption and its colour. Outer blanks are dropped and the
// match is case-sensitive: " FT_SCARTATA " gives the red "scartata" text, an empty code the blue
// "da generare" one, and an unlisted code a default result.
TStatoFTElettronica DecodificaStatoFTElettronica(const QString& stato)
{
    const QColor blu(Qt::blue), verde(0, 128, 0), rosso(Qt::red);
    // The colour is kept as a number so that the static table holds plain constants; the QColor
    // values are made on each call and picked below, where a number other than 0 or 1 ends up red.
    static const struct {
        const char* valore;
        const char* testo;
        int colore;   // 0 blue, 1 green, 2 red
    } stati[] = {
        {"", "Fattura elettronica da generare", 0},
        {"XML_GENERATO", "Fattura elettronica generata", 1},
        {"XML_ERRORE_GEN", "Fattura elettronica non generata a causa di un errore", 2},
        {"FT_INVIATA", "Fattura elettronica inviata", 1},
        {"FT_ERRORE_INVIO", "Fattura elettronica non inviata a causa di un errore", 2},
        {"FT_CONSEGNATA", "Fattura elettronica consegnata", 1},
        {"FT_SCARTATA", "Fattura elettronica scartata", 2},
        {"FT_MANCATA_CONSEGNA", "Fattura elettronica non consegnata", 2},
    };
    const QString s = stato.trimmed();
    // The codes are all different, so the order of the table does not affect the result.
    for (const auto& v : stati)
        if (s == QLatin1String(v.valore))
            return {L(v.testo), v.colore == 0 ? blu : v.colore == 1 ? verde : rosso};
    return {};
}

// ---------------------------------------------------------------- construction

TFrameFattureEdit1::TFrameFattureEdit1(QWidget* parent) : TFrameListaDocumento(parent)
{
    setObjectName(QStringLiteral("FrameFattureEdit1"));
    // Single-shot timers gather quick changes: when the user scrolls through ten invoices in less
    // than the interval between stops, one decode runs for the last of them instead of ten reads.
    for (auto [t, ms] : {std::pair{&TimerPagamento, 400}, std::pair{&TimerVeicolo, 400}, std::pair{&TimerSoggMerce, 400},
                         std::pair{&TimerCedentePrestDiverso, 200}}) {
        t->setInterval(ms);
        t->setSingleShot(true);
        // The timers are members of the frame and also its QObject children. This is sound because
        // members are destroyed before the QObject base, and each timer takes itself off its
        // parent's list on the way out, so the parent does not delete it again.
        t->setParent(this);
    }
    // The timer bodies query the database and can throw, and Qt does not support an exception
    // passing through its event loop, so each body goes through runGuarded.
    collegaDecodifica(TimerPagamento, [this] { plat::runGuarded([this] { TimerPagamentoTimer(); }, this); });
    collegaDecodifica(TimerVeicolo, [this] { plat::runGuarded([this] { TimerVeicoloTimer(); }, this); });
    collegaDecodifica(TimerSoggMerce, [this] { plat::runGuarded([this] { TimerSoggMerceTimer(); }, this); });
    collegaDecodifica(TimerCedentePrestDiverso,
                      [this] { plat::runGuarded([this] { TimerCedentePrestDiversoTimer(); }, this); });

    QHBoxLayout* principale = creaPagina();
    QGridLayout* g = nuovaGriglia();
    principale->addLayout(g, 1);
    // The running grid row. It is passed by reference, so each builder starts on the first free
    // row and leaves r on the next one; calling the builders in another order changes the layout
    // of the page.
    int r = 0;
    costruisciDati(g, r);
    costruisciPannelli(g, r);
    // The first row after the content takes the spare height, which keeps the rows above it packed
    // at the top.
    g->setRowStretch(r, 1);
    costruisciPulsanti(principale);
    // Last, because it connects signals of controls that the builders above have just created;
    // before them the pointers would not be set.
    collega();
}

// smonta is called in this body, while the frame's own members still exist. Left to a base
// destructor it would run after they were gone.
TFrameFattureEdit1::~TFrameFattureEdit1() { smonta(); }

// Fills the upper part of the page on a grid eight columns wide. Controls whose column differs by
// mode, or exists in one mode only, are created with an empty field name and bound later by
// Inizializza.
void TFrameFattureEdit1::costruisciDati(QGridLayout* g, int& r)
{
    // Filters: line and type.
    ButtonTipoDoc = creaFiltri(g, r, "ButtonTipoDoc", QStringLiteral("&Tipo Doc."));
    ImmagineLinea->setScaledContents(true);
    ImmagineLinea->setFixedSize(120, 40);
    g->addWidget(LabelTipoDoc, r, 4, 1, 2);
    // Two rows high: the picture also covers columns 6 and 7 of the document row below, which must
    // leave them free.
    g->addWidget(ImmagineLinea, r, 6, 2, 2);
    ++r;

    // Date, number, type, ID.
    ButtonDataDocumento = nuovoPulsante("ButtonDataDocumento", QStringLiteral("     &Data / Numero"));
    creaDocumento(g, r, ButtonDataDocumento, new QLabel(QStringLiteral("Tipo Doc."), this),
                  new QLabel(QStringLiteral("ID"), this));

    // Customer (or supplier), decoded, with its block or notice, VAT number
    // and tax code.
    EtichetteCliente.ConCivico = true;
    creaCliente(g, r, QStringLiteral("Cliente "), {"StaticRagSoc", "StaticIndirizzo", "StaticCap", "StaticCitta", "StaticProv"});
    StaticPI = nuovaEtichetta("StaticPI");
    StaticCF = nuovaEtichetta("StaticCF");
    ButtonConsultaCliente = nuovoPulsante("ButtonConsultaCliente", QStringLiteral("&2.Consulta cl."));
    g->addWidget(new QLabel(QStringLiteral("P.IVA"), this), r, 0);
    g->addWidget(StaticPI, r, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("C.F."), this), r, 3);
    g->addWidget(StaticCF, r, 4, 1, 2);
    g->addWidget(ButtonConsultaCliente, r, 6);
    ++r;

    // Agent, payment and bank.
    EditCodiceAgente = nuovoSeguito("EditCodiceAgente", "CODICEAGENTE");
    // Only this description is placed on the grid. The agent's code is held by a FieldWatch with
    // no place in the layout, whose change makes EditCodiceAgenteChange write the name here.
    StaticAgente = nuovaEtichetta("StaticAgente");
    EditPagamento = nuovoCampo("EditPagamento", "PAGAMENTO");
    StaticPagamento = nuovaEtichetta("StaticPagamento");
    EditDecorrenzaPagamento = nuovoCampo("EditDecorrenzaPagamento", "DECORRENZAPAGAMENTO");
    g->addWidget(new QLabel(QStringLiteral("Agente"), this), r, 0);
    g->addWidget(StaticAgente, r, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Pagamento"), this), r, 3);
    g->addWidget(EditPagamento, r, 4);
    g->addWidget(StaticPagamento, r, 5, 1, 2);
    g->addWidget(EditDecorrenzaPagamento, r, 7);
    ++r;
    EditCodiceBanca = nuovoCampo("EditCodiceBanca", "CODICEBANCA");
    EditBanca = nuovoCampo("EditBanca", "BANCA");
    EditCodiceBancaABI = nuovoCampo("EditCodiceBancaABI", "CODICEBANCAABI");
    EditCodiceSportelloCAB = nuovoCampo("EditCodiceSportelloCAB", "CODICESPORTELLOCAB");
    EditNContoCorrente = nuovoCampo("EditNContoCorrente", "NCONTOCORRENTE");
    g->addWidget(new QLabel(QStringLiteral("Banca"), this), r, 0);
    g->addWidget(EditCodiceBanca, r, 1);
    g->addWidget(EditBanca, r, 2, 1, 2);
    g->addWidget(EditCodiceBancaABI, r, 4);
    g->addWidget(EditCodiceSportelloCAB, r, 5);
    g->addWidget(EditNContoCorrente, r, 6);
    ++r;

    // Totals, two rows.
    struct Totale {
        // The address of the member pointer, so that the loop below can both create the edit and
        // store it in the frame.
        plat::DBEdit** edit;
        const char *nome, *campo, *titolo;
    };
    const Totale totali[] = {
        {&EditTotaleMerce, "EditTotaleMerce", "TOTALEMERCE", "Tot. Merce"},
        {&EditPercSconto, "EditPercSconto", "PERCSCONTO", "% Sconto"},
        {&EditNettoMerce, "EditNettoMerce", "NETTOMERCE", "Netto Merce"},
        {&EditSpeseBancarie, "EditSpeseBancarie", "SPESEBANCARIE", "Sp. Banc."},
        {&EditSpeseTrasporto, "EditSpeseTrasporto", "SPESETRASPORTO", "Sp. Trasp."},
        {&EditSpeseImballo, "EditSpeseImballo", "SPESEIMBALLO", "Sp. Imb."},
        {&EditTotaleImponibile, "EditTotaleImponibile", "TOTALEIMPONIBILE", "Tot. Imp."},
        {&EditTotaleIVA, "EditTotaleIVA", "TOTALEIVA", "Tot. IVA"},
        {&EditArticolo15A, "EditArticolo15A", "ARTICOLO15A", "Art. 15 A"},
        {&EditArticolo15B, "EditArticolo15B", "ARTICOLO15B", "Art. 15 B"},
        {&EditBollo, "EditBollo", "BOLLO", "Bollo"},
        {&EditArrotondamento, "EditArrotondamento", "ARROTONDAMENTO", "Arrotond."},
        {&EditTotaleDocumento, "EditTotaleDocumento", "TOTALEDOCUMENTO", "Tot. Doc."},
    };
    int c = 0;
    for (const Totale& t : totali) {
        *t.edit = nuovoCampo(t.nome, t.campo);
        (*t.edit)->setAlignment(Qt::AlignRight);
        auto* cella = new QVBoxLayout;
        cella->setSpacing(0);
        cella->addWidget(new QLabel(L(t.titolo), this));
        cella->addWidget(*t.edit);
        // Seven cells to a row. The thirteen totals take indexes 0 to 12: index 6 (Tot. Imp.) goes
        // to the first row, column 6, and index 12 (Tot. Doc.) to the second row, column 5. That
        // leaves the second row's column 6 for the net to pay's panel, so a fourteenth total would
        // land on top of it.
        g->addLayout(cella, r + c / 7, c % 7);
        ++c;
    }
    // The net to pay's cell: a panel laid out as the cell's own column.
    PanelTotNettoDaPagare =
        new TPannelloDifferito<>(this, QStringLiteral("PanelTotNettoDaPagare"), [this](QWidget& p) {
            auto* cella = new QVBoxLayout(&p);
            cella->setContentsMargins(0, 0, 0, 0);
            cella->setSpacing(0);
            // Ties the panel's minimum and maximum size to its content, so the panel is not
            // stretched beyond what its button and edit need.
            cella->setSizeConstraint(QLayout::SetMinAndMaxSize);
            ButtonTotNettoDaPagare = nuovoPulsante("ButtonTotNettoDaPagare", QStringLiteral("Netto a pagare"), &p);
            EditTotNettoDaPagare = nuovoCampo("EditTotNettoDaPagare", "TOTNETTODAPAGARE", &p);
            EditTotNettoDaPagare->setAlignment(Qt::AlignRight);
            cella->addWidget(ButtonTotNettoDaPagare);
            cella->addWidget(EditTotNettoDaPagare);
        });
    // Names the controls that the builder above fills. A control added to the builder and held in
    // a deferred pointer has to be listed here as well; the same holds for the other deferred
    // panels.
    PanelTotNettoDaPagare->Contiene(ButtonTotNettoDaPagare, EditTotNettoDaPagare);
    // Hidden until aggiornaInterruttori finds an invoice with a withholding (RITACC) above zero.
    PanelTotNettoDaPagare->hide();
    g->addWidget(PanelTotNettoDaPagare, r + 1, 6);
    r += 2;

    // Flags, the stock state and the warehouse.
    CheckPagato = nuovaSpunta("CheckPagato", QStringLiteral("Pagato"), "PAGATO");
    CheckStampato = nuovaSpunta("CheckStampato", QStringLiteral("Stampato"), "STAMPATO");
    CheckRegistrator = nuovaSpunta("CheckRegistrator", QStringLiteral("Registrato"), "REGISTRATO");
    CheckAcc = nuovaSpunta("CheckAcc", QStringLiteral("Acc."), "ACC");
    // The flag columns hold "1" and "0", so the boxes are given these two values to compare with
    // and to write.
    for (plat::DBCheckBox* k : {CheckPagato, CheckStampato, CheckRegistrator, CheckAcc}) {
        k->setValueChecked(QStringLiteral("1"));
        k->setValueUnchecked(QStringLiteral("0"));
    }
    // A plain check box, not a bound one: EditIDChange sets it from documentoScaricato, so the
    // mark follows the same test as the rest of the page and not the raw column value.
    CheckScaricato = new QCheckBox(QStringLiteral("Scar. Mag."), this);
    CheckScaricato->setObjectName(QStringLiteral("CheckScaricato"));
    // Together with the missing focus policy this makes the box display only: neither mouse nor
    // keyboard can flip it, yet it is not greyed as a disabled one would be.
    CheckScaricato->setAttribute(Qt::WA_TransparentForMouseEvents);
    CheckScaricato->setFocusPolicy(Qt::NoFocus);
    PanelDBTextScaricato = nuovoCampoDifferito(DBTextScaricato, "DBTextScaricato", "SCARICATO", nullptr,
                                               [](plat::DBEdit& e) { e.setMaximumWidth(30); });
    LabelMag = nuovaEtichetta("LabelMag");
    LabelMag->setStyleSheet(QStringLiteral("color: teal; font-weight: bold;"));
    g->addWidget(CheckScaricato, r, 0);
    g->addWidget(PanelDBTextScaricato, r, 1);
    g->addWidget(CheckPagato, r, 2);
    g->addWidget(CheckStampato, r, 3);
    g->addWidget(CheckRegistrator, r, 4);
    g->addWidget(CheckAcc, r, 5);
    g->addWidget(LabelMag, r, 6, 1, 2);
    ++r;

    // The electronic invoice and the simplified-invoice warning.
    LabelInfoFTElettronica = nuovaEtichetta("LabelInfoFTElettronica");
    PanelFTElSemplificata =
        new TPannelloDifferito<>(this, QStringLiteral("PanelFTElSemplificata"), [this](QWidget& p) {
            QLabel* e = nuovaEtichetta("LabelFTElSemplificata", &p);
            e->setText(QStringLiteral("Attenzione: documento di tipo semplificato"));
            e->setStyleSheet(QStringLiteral("color: red;"));
            LabelFTElSemplificata = TPannelloDifferito<>::Occupa(p, e);
        });
    PanelFTElSemplificata->Contiene(LabelFTElSemplificata);
    PanelFTElSemplificata->hide();
    g->addWidget(LabelInfoFTElettronica, r, 0, 1, 4);
    g->addWidget(PanelFTElSemplificata, r, 4, 1, 4);
    ++r;

    // The fields of the per-record switches.
    EditDisabilitaPulsanteScad = nuovoSeguito("EditDisabilitaPulsanteScad", "DISABILITAPULSANTESCAD");
    EditRitAcc = nuovoSeguito("EditRitAcc", "RITACC");
    EditIDPNota = nuovoSeguito("EditIDPNota", "IDPNOTA");
    // Left unbound on purpose. An empty dataField is how EditIDChange and
    // EditStatusFTElettronicaChange know that the electronic invoice part does not apply, or that
    // its set-up has not got that far yet. Inizializza binds it for sales invoices, after reading
    // the start date.
    EditStatusFTElettronica = nuovoSeguito("EditStatusFTElettronica", "");
    EditTipoRegImpostaADebito = nuovoSeguito("EditTipoRegImpostaADebito", "");
}

// Fills the lower part of the page. Most panels here concern some invoices or one mode only, so
// they start hidden and have their content made by a builder function when it is needed.
void TFrameFattureEdit1::costruisciPannelli(QGridLayout* g, int& r)
{
    QBoxLayout* l = nullptr;
    // The optional panel: the registration data or the vehicle go in it.
    PanelOpzionale = pannello(this, "PanelOpzionale", l, true);
    auto* opzionale = l;

    // A change of the registration data decodes the party again.
    PanelDatiRegistrazione =
        new TPannelloDifferito<>(PanelOpzionale, QStringLiteral("PanelDatiRegistrazione"), [this](QWidget& p) {
            auto* l = new QHBoxLayout(&p);
            l->setContentsMargins(0, 0, 0, 0);
            // The three registration columns exist in the purchase SELECT only, hence the empty
            // names, which Inizializza fills in that mode. RECEPTION_TIME is selected in both
            // modes and is bound straight away.
            EditDataRegistrazione = nuovoCampo("EditDataRegistrazione", "", &p);
            EditNRegistrazione = nuovoCampo("EditNRegistrazione", "", &p);
            EditNProtocollo = nuovoCampo("EditNProtocollo", "", &p);
            StaticRicezione = nuovoCampo("StaticRicezione", "RECEPTION_TIME", &p);
            l->addWidget(new QLabel(QStringLiteral("Data Reg."), &p));
            l->addWidget(EditDataRegistrazione);
            l->addWidget(new QLabel(QStringLiteral("N. Reg."), &p));
            l->addWidget(EditNRegistrazione);
            l->addWidget(new QLabel(QStringLiteral("N. Prot."), &p));
            l->addWidget(EditNProtocollo);
            l->addWidget(new QLabel(QStringLiteral("Ricezione"), &p));
            l->addWidget(StaticRicezione);
            // Connected here and not in collega, because these edits come into being with the
            // panel's content, which may be later than the constructor.
            for (plat::DBEdit* e : {EditNRegistrazione.get(), EditNProtocollo.get()})
                connect(e, &QLineEdit::textChanged, this, [this] { clienteCambiato(); });
        });
    PanelDatiRegistrazione->Contiene(EditDataRegistrazione, EditNRegistrazione, EditNProtocollo, StaticRicezione);
    PanelDatiRegistrazione->hide();
    opzionale->addWidget(PanelDatiRegistrazione);

    PanelVeicoli = new TPannelloDifferito<>(PanelOpzionale, QStringLiteral("PanelVeicoli"),
                                            [this](QWidget& p) { costruisciVeicolo(p); });
    // The list has to match what costruisciVeicolo creates: the two edits, the button and the
    // seven labels.
    PanelVeicoli->Contiene(EditCodiceVeicolo, EditKm, ButtonConsultaVeicolo, StaticMarca, StaticModello, StaticVersione,
                           StaticTarga, StaticTelaio, StaticTipoMotore, StaticInizioGaranzia);
    PanelVeicoli->hide();
    opzionale->addWidget(PanelVeicoli);
    g->addWidget(PanelOpzionale, r, 0, 1, 8);

    // The different seller, shown in place of the optional panel.
    PanelCedentePrestDiverso =
        new TPannelloDifferito<>(this, QStringLiteral("PanelCedentePrestDiverso"), [this](QWidget& p) {
            auto* l = new QHBoxLayout(&p);
            l->setContentsMargins(0, 0, 0, 0);
            EditCedentePrestDiverso = nuovoCampo("EditCedentePrestDiverso", "", &p);
            StaticCedentePrestDiverso = nuovaEtichetta("StaticCedentePrestDiverso", &p);
            l->addWidget(new QLabel(QStringLiteral("Cedente/prestatore diverso"), &p));
            l->addWidget(EditCedentePrestDiverso);
            l->addWidget(StaticCedentePrestDiverso, 1);
            // The old name is cleared at once, so it does not stand beside the new code during the
            // timer's 200 ms.
            connect(EditCedentePrestDiverso.get(), &QLineEdit::textChanged, this, [this] {
                StaticCedentePrestDiverso->clear();
                riparti(TimerCedentePrestDiverso);
            });
            // Covers the panel being built after Inizializza, which binds the field only if the
            // edit already exists. Between the two, the edit gets its column whichever runs first.
            // In purchase mode it stays unbound, since that SELECT has no such column.
            if (!Acquisto) EditCedentePrestDiverso->setDataField(QStringLiteral("CEDENTE_PREST_DIVERSO"));
        });
    PanelCedentePrestDiverso->Contiene(EditCedentePrestDiverso, StaticCedentePrestDiverso);
    PanelCedentePrestDiverso->hide();
    // The same cells as PanelOpzionale. The two must not be visible together:
    // aggiornaTipoFTElettronica shows one and hides the other. For purchase invoices that method
    // does not run, so this panel keeps its initial hidden state.
    g->addWidget(PanelCedentePrestDiverso, r, 0, 1, 8);
    ++r;

    PanelTipoRegImpostaADebito =
        new TPannelloDifferito<>(this, QStringLiteral("PanelTipoRegImpostaADebito"), [this](QWidget& p) {
            auto* l = new QHBoxLayout(&p);
            l->setContentsMargins(0, 0, 0, 0);
            StaticTipoRegImpostaADebito = nuovaEtichetta("StaticTipoRegImpostaADebito", &p);
            l->addWidget(new QLabel(QStringLiteral("Tipo reg. imposta a debito"), &p));
            l->addWidget(StaticTipoRegImpostaADebito, 1);
        });
    PanelTipoRegImpostaADebito->Contiene(StaticTipoRegImpostaADebito);
    PanelTipoRegImpostaADebito->hide();
    g->addWidget(PanelTipoRegImpostaADebito, r, 0, 1, 4);

    // The subject of goods.
    ShapeSoggMerce = new TPannelloDifferito<QFrame>(this, QStringLiteral("ShapeSoggMerce"),
                                                    [this](QFrame& p) { costruisciSoggMerce(p); });
    ShapeSoggMerce->setFrameShape(QFrame::Box);
    ShapeSoggMerce->Contiene(ButtonSoggMerce, EditSoggMerce, MemoSoggMerce);
    ShapeSoggMerce->hide();
    // Shares the row with PanelTipoRegImpostaADebito, which holds columns 0 to 3; this frame holds
    // 4 to 7, so both can be visible for the same invoice.
    g->addWidget(ShapeSoggMerce, r, 4, 1, 4);
    ++r;

    // Notes, attachments, the quick INFO1 flag.
    creaNote(g, r);
    creaAllegati(g, r, 5);
    PanelInfo1Rapido = new TPannelloDifferito<>(this, QStringLiteral("PanelInfo1Rapido"), [this](QWidget& p) {
        auto* l = new QHBoxLayout(&p);
        l->setContentsMargins(0, 0, 0, 0);
        CheckInfo1Rapido = nuovaSpunta("CheckInfo1Rapido", QStringLiteral("Info 1"), "INFO1", &p);
        CheckInfo1Rapido->setValueChecked(QStringLiteral("1"));
        CheckInfo1Rapido->setValueUnchecked(QStringLiteral("0"));
        ButtonResetInfo1 = nuovoPulsante("ButtonResetInfo1", QStringLiteral("Reset"), &p);
        l->addWidget(CheckInfo1Rapido);
        l->addWidget(ButtonResetInfo1);
    });
    PanelInfo1Rapido->Contiene(CheckInfo1Rapido, ButtonResetInfo1);
    PanelInfo1Rapido->hide();
    g->addWidget(PanelInfo1Rapido, r, 6, 1, 2);
    ++r;

    // The buttons beside the record.
    ButtonTesto = nuovoPulsante("ButtonTesto", QStringLiteral("&3.Testo "));
    ButtonScadenze = nuovoPulsante("ButtonScadenze", QStringLiteral("Scadenze"));
    ButtonDatiAcc = nuovoPulsante("ButtonDatiAcc", QStringLiteral("Dati Acc."));
    ButtonPagina2 = nuovoPulsante("ButtonPagina2", QStringLiteral("Pagina 2"));
    auto* riga = new QHBoxLayout;
    for (QPushButton* b : {ButtonTesto, ButtonScadenze, ButtonDatiAcc, ButtonPagina2}) riga->addWidget(b);
    riga->addStretch(1);
    g->addLayout(riga, r, 0, 1, 8);
    ++r;
}

void TFrameFattureEdit1::costruisciVeicolo(QWidget& p)
{
    auto* l = new QHBoxLayout(&p);
    l->setContentsMargins(0, 0, 0, 0);
    EditCodiceVeicolo = nuovoCampo("EditCodiceVeicolo", "", &p);
    EditKm = nuovoCampo("EditKm", "", &p);
    ButtonConsultaVeicolo = nuovoPulsante("ButtonConsultaVeicolo", QStringLiteral("Veicolo"), &p);
    // The labels are passed in the order brand, model, version, plate, chassis, engine type,
    // warranty start. TimerVeicoloTimer writes its values in the same order.
    creaRigaVeicolo(&p, l, ButtonConsultaVeicolo, EditCodiceVeicolo, EditKm,
                    {&StaticMarca, &StaticModello, &StaticVersione, &StaticTarga, &StaticTelaio, &StaticTipoMotore,
                     &StaticInizioGaranzia},
                    TimerVeicolo);
}

// Builds the frame's content as read-only, because the code and name are filled in by
// TimerSoggMerceTimer and not bound to the list.
void TFrameFattureEdit1::costruisciSoggMerce(QFrame& p)
{
    ButtonSoggMerce = nuovoPulsante("ButtonSoggMerce", QStringLiteral("Sogg.Part.Merce"), &p);
    EditSoggMerce = new QLineEdit(&p);
    EditSoggMerce->setObjectName(QStringLiteral("EditSoggMerce"));
    EditSoggMerce->setReadOnly(true);
    coloraSolaLettura(EditSoggMerce);
    MemoSoggMerce = new QPlainTextEdit(&p);
    MemoSoggMerce->setObjectName(QStringLiteral("MemoSoggMerce"));
    MemoSoggMerce->setReadOnly(true);
    MemoSoggMerce->setMaximumHeight(24);
    auto* s = new QHBoxLayout(&p);
    s->setContentsMargins(1, 1, 1, 1);
    s->addWidget(ButtonSoggMerce);
    s->addWidget(EditSoggMerce);
    s->addWidget(MemoSoggMerce, 1);
    // Shown with their frame by the decoder, for the documents that have one.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonSoggMerce, EditSoggMerce, MemoSoggMerce}) w->hide();
}

void TFrameFattureEdit1::costruisciPulsanti(QBoxLayout* principale)
{
    QBoxLayout* destra = nullptr;
    PanelPulsanti = creaColonnaComandi(principale, "PanelPulsanti", destra);
    // Captures destra by reference. It is null until creaColonnaComandi has set it, so the column
    // must be created before the first command.
    auto comando = [&](const char* nome, const QString& testo) { return nuovoComando(destra, nome, testo, PanelPulsanti); };
    ButtonNuovo = comando("ButtonNuovo", QStringLiteral("&Nuovo"));
    ButtonEdit = comando("ButtonEdit", QStringLiteral("Edit &X"));
    ButtonElimina = comando("ButtonElimina", QStringLiteral("&Elimina"));
    ButtonRicerche = comando("ButtonRicerche", QStringLiteral("&Ricerche"));
    ButtonScaricaMagazzino = comando("ButtonScaricaMagazzino", QStringLiteral("Scar. Ma&g."));
    ButtonVisualizza = comando("ButtonVisualizza", QStringLiteral("&Visualizza"));
    ButtonStampa = comando("ButtonStampa", QStringLiteral("&Stampa"));
    ButtonContabilizza = comando("ButtonContabilizza", QStringLiteral("Contab."));
    ButtonPrimaNota = comando("ButtonPrimaNota", QStringLiteral("Prima Nota"));
    ButtonClientiConBolle = comando("ButtonClientiConBolle", QStringLiteral("Cli con &Bol."));
    ButtonClientiConOrdini = comando("ButtonClientiConOrdini", QStringLiteral("Cli con &Ord"));
    ButtonCliConBackOrd = comando("ButtonCliConBackOrd", QStringLiteral("Cli con Bac&kOrd"));
    ButtonImportFtXML = comando("ButtonImportFtXML", QStringLiteral("Import XML"));
    ButtonImportXMLLista = comando("ButtonImportXMLLista", QStringLiteral("Import lista XML"));
    ButtonProduzione = comando("ButtonProduzione", QStringLiteral("Produzione"));
    ButtonMatch = comando("ButtonMatch", QStringLiteral("Match"));
    ButtonChiamateEsterneFatture1 = comando("ButtonChiamateEsterneFatture1", QStringLiteral("Esterno1"));
    chiudiColonnaComandi(destra, PanelPulsanti, ButtonChiudi, ButtonAggiorna);
    // Shown by the mode, the settings or the window.
    for (QPushButton* b : {ButtonProduzione, ButtonMatch, ButtonChiamateEsterneFatture1}) b->hide();

    // The paste action is the one entry of this menu that DisabilitaEditazione turns off; copying
    // does not change the archive and stays available.
    PopupMenuFatture = creaPopup("PopupMenuFatture");
    Copiafatturainritaglio1 = PopupMenuFatture->addAction(QStringLiteral("&Copia fattura in ritaglio"));
    Incollafatturainritaglio1 = PopupMenuFatture->addAction(QStringLiteral("&Incolla fattura da ritaglio"));
    PopupMenuFatture->addSeparator();
    Cambiolineafattura1 = PopupMenuFatture->addAction(QStringLiteral("Cambio linea fattura"));
}

// Wires the controls that exist as soon as the constructor has built the page; those in deferred
// panels are wired by their builders. The button handlers go through plat::guarded, while the text
// handlers below issue no query of their own: they clear labels, search lists in memory or restart
// a timer.
void TFrameFattureEdit1::collega()
{
    connect(ButtonTipoDoc, &QPushButton::clicked, this, plat::guarded([this] { ButtonTipoDocClick(); }, this));
    connect(ButtonConsultaCliente, &QPushButton::clicked, this,
            plat::guarded([this] { ButtonConsultaClienteClick(); }, this));

    // A change of the party (or of the registration data, in their panel)
    // decodes the party again.
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] { clienteCambiato(); });
    connect(EditPagamento, &QLineEdit::textChanged, this, [this] {
        StaticPagamento->clear();
        riparti(TimerPagamento);
    });
    connect(EditCodiceAgente, &plat::FieldWatch::textChanged, this, [this] { EditCodiceAgenteChange(); });
    connect(EditStatusFTElettronica, &plat::FieldWatch::textChanged, this, [this] { EditStatusFTElettronicaChange(); });
    // This watch and the next two each decide a switch of the page. EditIDChange also refreshes
    // the switches, but a reload can change these values while the list stays on the same ID, and
    // then these signals are what updates the buttons.
    connect(EditDisabilitaPulsanteScad, &plat::FieldWatch::textChanged, this, [this] { aggiornaInterruttori(); });
    connect(EditRitAcc, &plat::FieldWatch::textChanged, this, [this] { aggiornaInterruttori(); });
    connect(EditIDPNota, &plat::FieldWatch::textChanged, this, [this] { aggiornaInterruttori(); });
}

// Clears the party's labels immediately and leaves the reading to the timer, so the previous
// party's name and VAT number are not seen beside a new code.
void TFrameFattureEdit1::clienteCambiato()
{
    EtichetteCliente.Svuota();
    StaticPI->clear();
    StaticCF->clear();
    riparti(TimerCodiceCliente);
}

// ---------------------------------------------------------------- helpers

TPoliticaLista TFrameFattureEdit1::Politica() const
{
    // Gathers what tells the two modes apart for the shared list code. With Acquisto set, for
    // instance, the line type is FCAR, the header table FATTURECAR and the last line
    // UltimaLineaFTCar. The result depends on Acquisto at the moment of the call, so nothing may
    // ask for it before the mode is set.
    TPoliticaLista p;
    p.TipoLinea = Acquisto ? QStringLiteral("FCAR") : QStringLiteral("FT");
    p.TabellaTestata = Acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE");
    // Pointers to members of TDataModuleLert, not values: the caller applies them to its own
    // module, as Inizializza does with ModuloDocumenti, and so reads the current content.
    p.UltimaLinea = Acquisto ? &TDataModuleLert::UltimaLineaFTCar : &TDataModuleLert::UltimaLineaFT;
    p.TipoDocumento = Acquisto ? &TDataModuleLert::TipoDocFTCar : &TDataModuleLert::TipoDocFT;
    p.TipoAllegati = Acquisto ? QStringLiteral("FattureCar") : QStringLiteral("Fatture");
    p.DescrizioneAllegati = Acquisto ? QStringLiteral("Fattura Car. del ") : QStringLiteral("Fattura del ");
    p.SenzaDocumento = QStringLiteral("Selezionare una fattura");
    return p;
}

QString TFrameFattureEdit1::tabX(const char* nome, bool perUtente) const { return impostazioneApertura(nome, perUtente); }

QStringList TFrameFattureEdit1::Impostazioni()
{
    QStringList n;
    // These are the names Inizializza asks tabX for, so a setting added there belongs here too.
    // ModoContabScad is not among them because the payment decoder asks for it later, each time it
    // runs.
    for (const char* c : {"AbilitaProduzSerDoc", "ConsentiManAvanzDDTFatt", "FTE_DataInizio", "DisabilitaAllegatiDoc",
                          "Info1RapidoFT"})
        n << QString::fromLatin1(c);
    return n;
}

// ---------------------------------------------------------------- set-up

void TFrameFattureEdit1::Inizializza()
{
    // The settings of the set-up: the window's reading of the opening, else
    // one of the frame's own.
    const TImpostazioniApertura lette(*this, Impostazioni());
    // While this flag is set, AbilitaControlli leaves the editing buttons as they are, so a new
    // set-up has to clear it first.
    EditazioneDisabilitata = false;
    InizializzaLista();
    // Set before a line is selected, since EditIDChange passes this name on when it shows the
    // line's warehouse. Acquisto must have its final value by now: the branches below bind fields
    // by it and do not look at it again.
    TabellaTestata = Politica().TabellaTestata;
    TabellaRighe = Acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE");
    if (Acquisto) {
        ButtonCodiceCliente->setText(QStringLiteral("Fornitore"));
        ButtonConsultaCliente->setText(QStringLiteral("&2.Consulta for."));
        ButtonScaricaMagazzino->setText(QStringLiteral("Car. Mag."));
        CheckScaricato->setText(QStringLiteral("Car. Mag."));
        ButtonClientiConBolle->setText(QStringLiteral("For. con &Bol."));
        ButtonClientiConOrdini->setText(QStringLiteral("For. con &Ord."));
        ButtonCliConBackOrd->setText(QStringLiteral("For con Bac&kOrd"));
        // The same edit serves customer and supplier. Only its column changes here, so the
        // connections made in collega and the decode timer work for both.
        EditCodiceCliente->setDataField(QStringLiteral("CODICEFORNITORE"));
        EditDataRegistrazione->setDataField(QStringLiteral("DATAREGISTRAZIONE"));
        EditNRegistrazione->setDataField(QStringLiteral("NREGISTRAZIONE"));
        EditNProtocollo->setDataField(QStringLiteral("NPROTOCOLLO"));
        PanelDatiRegistrazione->show();
        ButtonImportFtXML->setEnabled(true);
        ButtonImportXMLLista->setEnabled(true);
        // Shown for purchase invoices with the setting at "1"; the sales branch leaves this button
        // and ButtonMatch hidden as they were built.
        ButtonProduzione->setVisible(acceso(tabX("AbilitaProduzSerDoc")));
        ButtonMatch->show();
    } else {
        ButtonImportFtXML->setEnabled(false);
        ButtonImportXMLLista->setEnabled(false);
        // The same condition under which SQLSelectColonne adds CODICEVEICOLO and KM. Change one
        // without the other and the edits are bound to columns the list does not have.
        if (GestioneVeicoli) {
            PanelVeicoli->show();
            EditCodiceVeicolo->setDataField(QStringLiteral("CODICEVEICOLO"));
            EditKm->setDataField(QStringLiteral("KM"));
        }
        // Made later, the different seller's panel binds its code itself.
        if (plat::DBEdit* e = EditCedentePrestDiverso.Costruito())
            e->setDataField(QStringLiteral("CEDENTE_PREST_DIVERSO"));
        EditTipoRegImpostaADebito->setDataField(QStringLiteral("TIPOREGIMPOSTAADEBITOTD22"));
        caricaTipiSpeciali();
    }
    // The agents, like the special types above, are loaded before the list is put on a line. The
    // change handlers search these lists in memory without reading again, so an invoice shown
    // earlier would keep a blank agent until the next change.
    caricaAgenti();

    // The lines of the mode the user may use, and the list on the current one.
    CaricaLinee();
    // CaricaLinee comes first so that there are lines to choose from. Without a document module an
    // empty name is passed instead of the last line used.
    SelezionaLinea(ModuloDocumenti ? ModuloDocumenti->*Politica().UltimaLinea : QString());

    if (acceso(tabX("ConsentiManAvanzDDTFatt", true))) CheckRegistrator->setReadOnly(false);
    // The start date first: the state of the invoice the list stands on is
    // shown only from it on.
    DataInizioFTE = QDate::fromString(tabX("FTE_DataInizio").trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!Acquisto) {
        EditStatusFTElettronica->setDataField(QStringLiteral("STATUSGENINVFTELETTRONICA"));
        // Run by hand because the changes that came with the selection of the line found the state
        // field unbound and skipped the electronic invoice part. Now that the field and the start
        // date are set, the current invoice gets its state and panels.
        EditIDChange();
    }
    SenzaAllegati(acceso(tabX("DisabilitaAllegatiDoc")));
    // A sales-only shortcut that also needs the user's own setting at "1".
    PanelInfo1Rapido->setVisible(!Acquisto && acceso(tabX("Info1RapidoFT", true)));
}

void TFrameFattureEdit1::caricaTipiSpeciali()
{
    // The lists are emptied before the context is checked. Without an archive they stay empty, and
    // aggiornaTipoFTElettronica then finds no type that calls for a special panel.
    ComboTipoDocCedPrestDiff.clear();
    ComboTD22.clear();
    ComboFTElSemplificata.clear();
    TTabXForm* c = ctx();
    if (!c) return;
    // Catalogue reads at each opening: kept prepared on the archive's
    // shared read-only transaction.
    plat::Statement& st = c->IBDatabase1.readStatement(
        QStringLiteral("SELECT TIPODOCUMENTO, FATTURANOTACREDITO FROM TIPIDOC WHERE FATTURANOTACREDITO IN "
                       "('TD16', 'TD18', 'TD17', 'TD19', 'TD23', 'TD20', 'TD22', 'TD07', 'TD08', 'TD09')"));
    for (st.execQuery(); !st.eof(); st.next()) {
        const QString tipo = st.field(0).asString();
        const QString natura = st.field(1).asString().trimmed();
        // The three simplified kinds go to their own list and no further. The other kinds call for
        // the different seller's panel, and TD22 goes into a second list besides: a type with TD22
        // ends up in both ComboTipoDocCedPrestDiff and ComboTD22, one with TD08 in
        // ComboFTElSemplificata alone.
        if (natura == QLatin1String("TD07") || natura == QLatin1String("TD08") || natura == QLatin1String("TD09")) {
            ComboFTElSemplificata << tipo;
            continue;
        }
        ComboTipoDocCedPrestDiff << tipo;
        if (natura == QLatin1String("TD22")) ComboTD22 << tipo;
    }
    st.close();
}

// Loads the agents into two parallel lists, where the code at an index belongs to the description
// at the same index. Both start with an empty entry, so the first agent read is at index 1. Adding
// to or sorting just one of them would pair codes with the wrong names.
void TFrameFattureEdit1::caricaAgenti()
{
    ComboAgente = QStringList{QString()};
    ComboCodAgente = QStringList{QString()};
    TTabXForm* c = ctx();
    if (!c) return;
    plat::Statement& st = c->IBDatabase1.readStatement(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM AGENTI ORDER BY DESCRIZIONE"));
    for (st.execQuery(); !st.eof(); st.next()) {
        ComboCodAgente << st.field(0).asString();
        ComboAgente << st.field(1).asString();
    }
    st.close();
}

void TFrameFattureEdit1::AbilitaControlli(bool abilita)
{
    // Once editing is disabled these buttons are skipped, so that enabling the page again after an
    // operation does not bring them back. The group below follows abilita in both cases.
    if (!EditazioneDisabilitata)
        for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonScaricaMagazzino, ButtonVisualizza,
                               ButtonContabilizza, ButtonClientiConBolle, ButtonClientiConOrdini, ButtonCliConBackOrd,
                               ButtonPagina2, ButtonScadenze, ButtonDatiAcc, ButtonConsultaCliente})
            b->setEnabled(abilita);
    for (QPushButton* b : {ButtonStampa, ButtonRicerche, ButtonChiudi, ButtonTesto, ButtonDataDocumento, ButtonTipoDoc,
                           ButtonProduzione})
        b->setEnabled(abilita);
    // Must come after the loop above: ButtonPrimaNota is enabled only if ButtonChiudi is, and
    // ButtonChiudi has just received its new state there.
    aggiornaInterruttori();
    if (GestioneVeicoli) ButtonConsultaVeicolo->setEnabled(abilita);
}

// Leaves the page for consultation. The flag makes the effect last, because without it the next
// AbilitaControlli(true) would enable the buttons again.
void TFrameFattureEdit1::DisabilitaEditazione()
{
    EditazioneDisabilitata = true;
    for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonScaricaMagazzino, ButtonContabilizza,
                           ButtonClientiConBolle, ButtonClientiConOrdini, ButtonCliConBackOrd, ButtonPagina2,
                           ButtonScadenze, ButtonDatiAcc, ButtonConsultaCliente})
        b->setEnabled(false);
    Incollafatturainritaglio1->setEnabled(false);
}

// Gives the amount columns their display format. It needs an open list, since it works on the
// fields of the dataset, and it does nothing on a closed one; a column missing from the mode's
// SELECT is skipped.
void TFrameFattureEdit1::FormattaVisualizzazioneCampi()
{
    if (!QueryFatture || !QueryFatture->active()) return;
    for (const char* nome : kImporti)
        if (plat::Field* c = QueryFatture->findField(L(nome)))
            c->displayText = [](const plat::Value& v) {
                // A NULL amount stays blank, so it can be told from a real zero.
                return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral(",0.00"), v.asFloat());
            };
}

// ---------------------------------------------------------------- list SELECT

void TFrameFattureEdit1::SQLSelectColonne(QStringList& sql, ParametriSql& parametri)
{
    // Composes the list's SELECT: columns, FROM with its joins, then the line and type filters.
    // The mode decides which columns go in, and each field bound in Inizializza has to be among
    // them.
    const QString t = Politica().TabellaTestata;
    QStringList c;
    AggiungiColonne(c, kColonneIniziali);
    if (Acquisto)
        c << t + QStringLiteral(".CODICEFORNITORE") << QStringLiteral("FORNITO.RAGSOC");
    else
        c << t + QStringLiteral(".CODICECLIENTE") << QStringLiteral("CLIENTI.RAGSOC");
    AggiungiColonne(c, kColonneComuni);
    if (!Acquisto) AggiungiColonne(c, kColonneFTElettronica);
    AggiungiColonne(c, {"RECEPTION_TIME", "EXPORTCOMM"});
    // Vehicle columns are requested just when the vehicle panel is in use, for sales invoices with
    // vehicle management on.
    if (!Acquisto && GestioneVeicoli) AggiungiColonne(c, {"CODICEVEICOLO", "KM"});
    AggiungiColonne(c, {"PROTOCOLLOESAGENZIAENTRATE", "DATAPROTESAGENZIAENTRATE"});
    if (Acquisto) AggiungiColonne(c, kColonneCassaPrev);
    AggiungiColonne(c, {"IDPNOTA"});
    if (Acquisto) {
        AggiungiColonne(c, {"CODICESOGGETTOARRIVOMERCE", "DATAARRIVOMERCE", "NPROTOCOLLO", "DATAREGISTRAZIONE",
                            "NREGISTRAZIONE"});
    } else {
        AggiungiColonne(c, {"CODICESOGGETTOPARTENZAMERCE", "CEDENTE_PREST_DIVERSO", "DATAPARTENZAMERCE"});
        AggiungiColonne(c, kColonneVendita);
    }
    ComponiSelect(sql, c);
    // Left joins, here and on LINEE below, keep an invoice in the list even if its party or line
    // has no row; RAGSOC or DISABILITAPULSANTESCAD is then NULL.
    if (Acquisto)
        sql << QStringLiteral("FROM ") + t + QStringLiteral(" LEFT JOIN FORNITO ON")
            << QStringLiteral("(") + t + QStringLiteral(".CODICEFORNITORE=FORNITO.CODICE)");
    else
        sql << QStringLiteral("FROM ") + t + QStringLiteral(" LEFT JOIN CLIENTI ON")
            << QStringLiteral("(") + t + QStringLiteral(".CODICECLIENTE=CLIENTI.CODICE)");
    // The WHERE clause is opened here with a first condition, before FiltriLineaTipo receives the
    // text and the parameters to add the filters of the page.
    sql << QStringLiteral("LEFT JOIN LINEE ON") << QStringLiteral("(") + t + QStringLiteral(".LINEA=LINEE.NOME)")
        << QStringLiteral("WHERE (") + t + QStringLiteral(".ID IS NOT NULL)");
    FiltriLineaTipo(sql, parametri);
}

// ---------------------------------------------------------------- type

// ---------------------------------------------------------------- current invoice

void TFrameFattureEdit1::EditIDChange()
{
    if (documentoCorrente()) {
        // One reading of the stock state serves both the check box and the raw SCARICATO text,
        // which is shown only for an invoice moved to stock.
        const bool scaricato = documentoScaricato();
        PanelDBTextScaricato->setVisible(scaricato);
        CheckScaricato->setChecked(scaricato);
        mostraMagazzinoLinea(LabelMag, TabellaTestata);
    }
    AllegatiDocumentoCambiato();
    // Hidden at once for the new invoice; TimerSoggMerceTimer shows the frame again if this
    // invoice has a subject. Otherwise the previous one's subject would remain in view during the
    // delay.
    ShapeSoggMerce->hide();
    // Until the content has been built there is nothing to hide or clear, and asking first avoids
    // dealing with controls that do not exist yet.
    if (ShapeSoggMerce->Costruito()) {
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonSoggMerce, EditSoggMerce, MemoSoggMerce}) w->hide();
        EditSoggMerce->clear();
        MemoSoggMerce->clear();
    }
    riparti(TimerSoggMerce);
    // False for purchase invoices, and for sales ones until Inizializza has bound the field,
    // because the start date is not known before that.
    if (!EditStatusFTElettronica->dataField().isEmpty()) aggiornaTipoFTElettronica();
    aggiornaInterruttori();
}

// Handles a state that changes while the list stays on the same invoice, for example after a
// reload, when the ID does not change.
void TFrameFattureEdit1::EditStatusFTElettronicaChange()
{
    if (!EditStatusFTElettronica->dataField().isEmpty()) aggiornaTipoFTElettronica();
}

void TFrameFattureEdit1::aggiornaTipoFTElettronica()
{
    // An invalid date stands for no current invoice or no such column in the list; the test below
    // treats it as not reached by a valid start date.
    const QDate data = documentoCorrente() && QueryLista->findField(QStringLiteral("DATADOCUMENTO"))
                           ? QueryLista->fieldByName(QStringLiteral("DATADOCUMENTO")).asDate()
                           : QDate();
    LabelInfoFTElettronica->clear();
    // With a start date of 01/01/2019, an invoice of 31/12/2018 shows no state and one of
    // 01/01/2019 does. If the setting is empty or not in dd/MM/yyyy form, DataInizioFTE is invalid
    // and the state is shown whatever the invoice's date.
    if (documentoCorrente() && (!DataInizioFTE.isValid() || (data.isValid() && data >= DataInizioFTE))) {
        const TStatoFTElettronica s = DecodificaStatoFTElettronica(campo(QStringLiteral("STATUSGENINVFTELETTRONICA")));
        LabelInfoFTElettronica->setText(s.Testo);
        QPalette p = LabelInfoFTElettronica->palette();
        p.setColor(QPalette::WindowText, s.Colore);
        LabelInfoFTElettronica->setPalette(p);
    }
    const QString tipo = campo(QStringLiteral("TIPODOCUMENTO"));
    // Without a current invoice or a type, the tests below all give false, so the special panels
    // are hidden and the optional one is shown.
    const bool conTipo = documentoCorrente() && !tipo.isEmpty();
    PanelFTElSemplificata->setVisible(conTipo && ComboFTElSemplificata.contains(tipo));
    const bool cedente = conTipo && ComboTipoDocCedPrestDiff.contains(tipo);
    PanelCedentePrestDiverso->setVisible(cedente);
    // The opposite of the line above, because the two panels lie in the same grid cells.
    PanelOpzionale->setVisible(!cedente);
    const bool td22 = conTipo && ComboTD22.contains(tipo);
    PanelTipoRegImpostaADebito->setVisible(td22);
    // A TD22 type is also among the different seller's types, so both panels appear for it. An
    // empty regime is spelled out as still to be assigned.
    if (td22) {
        const QString regime = campo(QStringLiteral("TIPOREGIMPOSTAADEBITOTD22"));
        StaticTipoRegImpostaADebito->setText(regime.isEmpty() ? QStringLiteral("Da assegnare") : regime);
    }
}

// Recomputes the switches that depend on the current invoice. It is called on a change of record,
// on a change of one of the watched fields and by AbilitaControlli, so it has to reach the same
// result from any of them and keeps no state.
void TFrameFattureEdit1::aggiornaInterruttori()
{
    // Only "1" hides the button; an invoice whose line is not found in LINEE has no value there
    // and keeps it.
    ButtonScadenze->setVisible(campo(QStringLiteral("DISABILITAPULSANTESCAD")).trimmed() != QLatin1String("1"));
    bool numero = false;
    const double ritenuta = campo(QStringLiteral("RITACC")).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
    const bool netto = numero && ritenuta > 0;
    PanelTotNettoDaPagare->setVisible(netto);
    // ButtonChiudi's state stands for what the last AbilitaControlli asked. A record change
    // arrives here without knowing it, and testing IDPNOTA alone would enable the button in the
    // middle of a blocked operation.
    ButtonPrimaNota->setEnabled(ButtonChiudi->isEnabled() && !campo(QStringLiteral("IDPNOTA")).isEmpty());
}

// ---------------------------------------------------------------- decoders

void TFrameFattureEdit1::TimerCodiceClienteTimer()
{
    // Stopping the timer first also cancels a pending shot if the method is called directly, so
    // the same party is not read twice.
    TimerCodiceCliente.stop();
    EtichetteCliente.Svuota();
    StaticPI->clear();
    StaticCF->clear();
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty() || !ctx()) return;
    nuovaLettura();
    const QString soggetto = Acquisto ? QStringLiteral("FORNITO A") : QStringLiteral("CLIENTI A");
    // Only the table's name is joined into the text, and it is one of two fixed words; the code
    // typed or read goes in as a parameter.
    ImpostaIstruzione(QueryAux2,
                      QStringLiteral("SELECT A.PI, A.CF, A.PIESTERA FROM ") + soggetto + QStringLiteral(" WHERE A.CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), codice}});
    QueryAux2.open();
    const bool trovato = !QueryAux2.eof();
    // Copied out of the query because QueryAux2 is closed and used again below for the party's
    // name and address, after which its fields no longer hold these values.
    QString pi, cf;
    if (trovato) {
        pi = QueryAux2.fieldByName(QStringLiteral("PI")).asString();
        // A party without a VAT number shows its foreign one, PIESTERA, in the same label.
        if (pi.isEmpty()) pi = QueryAux2.fieldByName(QStringLiteral("PIESTERA")).asString();
        cf = QueryAux2.fieldByName(QStringLiteral("CF")).asString();
    }
    QueryAux2.close();
    // An unknown code leaves the labels blank, as cleared at the start.
    if (!trovato) return;
    if (Acquisto) {
        DecodificaSoggetto(QueryAux2, QStringLiteral("FORNITO"), codice, EtichetteCliente);
    } else {
        // The customer's block and notice, or those of its invoice holder.
        const TClienteLista c = LeggiClienteLista(QueryAux2, codice);
        if (c.Trovato) EtichetteCliente.Mostra(c);
    }
    // These are the numbers read for the code itself, even when the block or notice shown comes
    // from the invoice holder.
    StaticPI->setText(pi);
    StaticCF->setText(cf);
}

void TFrameFattureEdit1::TimerPagamentoTimer()
{
    TimerPagamento.stop();
    StaticPagamento->clear();
    const QString codice = EditPagamento->text();
    if (codice.isEmpty() || !ctx()) return;
    TDataModuleAzinel* azinel = ModuloDocumenti ? ModuloDocumenti->ModuloAzinel : nullptr;
    // With ModoContabScad not at "1" and the external function enabled, the description comes from
    // azinel and PAGAMENT is not consulted, not even after an empty answer. With the setting at
    // "1", the function disabled or no module, the archive's own table is read.
    if (!acceso(tabX("ModoContabScad")) && azinel && azinel->FunzioneEsternaAbilitata(6)) {
        StaticPagamento->setText(azinel->DecodificaDescrizionePagamentEst(codice));
        return;
    }
    nuovaLettura();
    // A code with no row gives no value and leaves the label cleared.
    if (const auto d = primoValore(QStringLiteral("SELECT DESCRIZIONE FROM PAGAMENT WHERE CODICE = :CODICE"),
                                   {{QStringLiteral("CODICE"), codice}}))
        StaticPagamento->setText(*d);
}

// Runs directly on the change, without a timer, because it searches the lists of caricaAgenti in
// memory. A code found at index 3 takes the description at index 3; an empty or unknown one leaves
// the label blank.
void TFrameFattureEdit1::EditCodiceAgenteChange()
{
    StaticAgente->clear();
    const QString codice = EditCodiceAgente->text();
    const int i = codice.isEmpty() ? -1 : ComboCodAgente.indexOf(codice);
    if (i >= 0 && i < ComboAgente.size()) StaticAgente->setText(ComboAgente.at(i));
}

void TFrameFattureEdit1::TimerVeicoloTimer()
{
    TimerVeicolo.stop();
    const QString codice = EditCodiceVeicolo->text();
    if (!GestioneVeicoli || codice.isEmpty() || !ctx()) return;
    const QStringList veicolo = leggiVeicolo(codice);
    // The order is that of the values returned by leggiVeicolo, so a label moved here would show
    // another column's value.
    QLabel* statici[] = {StaticMarca, StaticModello, StaticVersione, StaticTarga, StaticTelaio, StaticTipoMotore,
                         StaticInizioGaranzia};
    // Stops at the shorter of the two, so an empty result writes nothing and does not read past
    // its end.
    for (int i = 0; i < int(std::size(statici)) && i < veicolo.size(); ++i) statici[i]->setText(veicolo.at(i));
}

// The different seller is looked up among the suppliers (FORNITO), even though the document is a
// sales invoice.
void TFrameFattureEdit1::TimerCedentePrestDiversoTimer()
{
    TimerCedentePrestDiverso.stop();
    StaticCedentePrestDiverso->clear();
    const QString codice = EditCedentePrestDiverso->text();
    if (codice.isEmpty() || !ctx()) return;
    nuovaLettura();
    if (const auto r = primoValore(QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :CODICE"),
                                   {{QStringLiteral("CODICE"), codice}}))
        StaticCedentePrestDiverso->setText(*r);
}

// Decides whether the current invoice has a subject of goods and shows it. Three things must
// agree: the line asks for it, the document type has a CAUMAG, and the warehouse linked to the
// line has SUBMAGTIPO CLI or FOR.
void TFrameFattureEdit1::TimerSoggMerceTimer()
{
    TimerSoggMerce.stop();
    const QString tipo = campo(QStringLiteral("TIPODOCUMENTO"));
    const QString linea = campo(QStringLiteral("LINEA"));
    // The values are read when the timer fires, so they belong to the invoice current at that
    // moment, even if the list moved after the timer was started.
    if (!documentoCorrente() || tipo.isEmpty() || linea.isEmpty() || !ctx()) return;
    QString codice, tabella;
    // Any failure leaves the subject hidden.
    try {
        nuovaLettura();
        // The %1 is a column name, which cannot be a parameter, and is filled with one of two
        // fixed names by mode. The left join still returns the line if it has no linked warehouse;
        // SUBMAGTIPO is then NULL and the test below fails.
        ImpostaIstruzione(QueryAux2,
                          QStringLiteral("SELECT A.%1 AS ESPONISOGGETTO, B.SUBMAGTIPO, "
                                         "(SELECT CAUMAG FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO) AS CAUMAG "
                                         "FROM LINEE A LEFT JOIN MAGAZZINI B ON (A.MAGAZZINOCOLLEGATO = B.CODICE) "
                                         "WHERE A.NOME = :LINEA")
                              .arg(Acquisto ? QStringLiteral("ESPONISOGGETTOARRIVOMERCE")
                                            : QStringLiteral("ESPONISOGGETTOPARTENZAMERCE")),
                          {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("LINEA"), linea}});
        QueryAux2.open();
        bool esponi = false;
        QString sub;
        if (!QueryAux2.eof()) {
            const plat::Field& e = QueryAux2.fieldByName(QStringLiteral("ESPONISOGGETTO"));
            // Looser than acceso: a value other than NULL, blank or "0" turns the subject on, so
            // "2" counts as on here.
            esponi = !e.isNull() && e.asString().trimmed() != QLatin1String("0") && !e.asString().trimmed().isEmpty();
            sub = QueryAux2.fieldByName(QStringLiteral("SUBMAGTIPO")).asString().trimmed();
            esponi = esponi && !QueryAux2.fieldByName(QStringLiteral("CAUMAG")).asString().trimmed().isEmpty() &&
                     (sub == QLatin1String("CLI") || sub == QLatin1String("FOR"));
        }
        QueryAux2.close();
        if (!esponi) return;
        // The warehouse and not the invoice's mode chooses the table: a sales invoice on a line
        // linked to a FOR warehouse looks its subject up among the suppliers.
        tabella = sub == QLatin1String("CLI") ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITO");
    } catch (const std::exception&) {
        // The exception may have come with the query still open. The other decoders share
        // QueryAux2, so it is closed before leaving.
        QueryAux2.close();
        return;
    }
    codice = campo(Acquisto ? QStringLiteral("CODICESOGGETTOARRIVOMERCE") : QStringLiteral("CODICESOGGETTOPARTENZAMERCE"));
    ButtonSoggMerce->setText(Acquisto ? QStringLiteral("Sogg.Arr.Merce") : QStringLiteral("Sogg.Part.Merce"));
    EditSoggMerce->setText(codice);
    // The frame and its three controls were hidden separately, and in Qt a child hidden explicitly
    // stays hidden when its parent is shown, so each of them is shown here.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonSoggMerce, EditSoggMerce, MemoSoggMerce, ShapeSoggMerce})
        w->show();
    // The frame stays visible with an empty code, which tells the user that a subject is expected
    // but not yet entered.
    if (codice.isEmpty()) return;
    if (const auto r = primoValore(QStringLiteral("SELECT RAGSOC FROM %1 WHERE CODICE = :CODICE").arg(tabella),
                                   {{QStringLiteral("CODICE"), codice}}))
        MemoSoggMerce->setPlainText(*r);
}

// ---------------------------------------------------------------- buttons

void TFrameFattureEdit1::ButtonConsultaClienteClick()
{
    // Uses the code now in the field, so it need not wait for the decode timer; Acquisto tells the
    // consultation whether that code is a supplier's or a customer's.
    ConsultaCliFor(EditCodiceCliente->text(), Acquisto);
}

void TFrameFattureEdit1::ButtonConsultaVeicoloClick() { ConsultaVeicolo(EditCodiceVeicolo->text()); }

} // namespace warf
