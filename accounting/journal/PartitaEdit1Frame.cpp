/*
 * Shows one journal registration read-only: header fields bound to the current row of a given data
 * source, movements in two grids, the balance check and the presence of instalments. Two bound
 * edits drive it: a new internal code empties the grids and reloads them after 200 ms, a new
 * causal resets the header and is decoded after the same pause. The causal decides which optional
 * rows show; these are made on demand, so code that only wants to look at one asks Costruito()
 * first. TabX must be set before Inizializza, and Inizializza called before a registration is
 * followed.
 */
#include "accounting/journal/PartitaEdit1Frame.h"

#include <QFontMetrics>
#include <functional>
#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/ScadPagForm.h"
#include "accounting/journal/DialoghiContab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Pixels that the locked-causal label takes and that ButtonCausaleUnLockClick takes off
// EditCausale, so the row keeps its total width.
constexpr int kPadlock = 38;

// A null value gives an empty text, so a missing amount does not look like zero.
QString formato(const char* f, const plat::Value& v)
{
    return v.isNull() ? QString() : FormattaNumeroFormato(QLatin1String(f), v.asFloat());
}

// One grid column. larghezza is a minimum in pixels, and formato must point to text that lives as
// long as the query's fields, because the pointer is kept for later drawing.
struct Colonna {
    const char* campo;
    const char* titolo;
    int larghezza;
    const char* formato;  // null: as stored
};

// Sets titles, formats and widths on an open query. Widths go by position: the first entry found
// sets grid column 0, the next column 1, so the list must follow the order of the SELECT, and an
// entry without a field uses up no position.
void impostaColonne(plat::Query& q, QTableView* g, std::initializer_list<Colonna> colonne)
{
    int i = 0;
    for (const Colonna& c : colonne) {
        plat::Field* f = q.findField(QLatin1String(c.campo));
        if (!f) continue;
        f->displayLabel = QString::fromUtf8(c.titolo);
        if (c.formato) {
            // The lambda outlives the list of columns, so it keeps the format pointer itself and
            // not a reference to c.
            const char* fm = c.formato;
            f->displayText = [fm](const plat::Value& v) { return formato(fm, v); };
        }
        // At least the title, and an account code whole.
        const QFontMetrics fm = g->fontMetrics();
        // A column asked at 25 pixels whose title measures 70 becomes 82 wide.
        int larghezza = std::max(c.larghezza, fm.horizontalAdvance(f->displayLabel) + 12);
        if (f->fieldName() == QLatin1String("CONTO")) larghezza = std::max(larghezza, fm.horizontalAdvance(QStringLiteral("00000000000")) + 12);
        g->setColumnWidth(i++, larghezza);
    }
}

} // namespace

// Translates a causal into the header rows it needs. AgganciaCausale applies the result to the
// frame, so a new optional row starts with a flag here.
TCampiTestata CampiTestataCausale(const TCausale& c)
{
    TCampiTestata t;
    // A register type of "0" counts as no register, just like an empty one.
    t.RegIva = !c.TipoRegistroIva.isEmpty() && c.TipoRegistroIva != QLatin1String("0");
    t.CompetenzaIva = t.RegIva;
    // The protocol needs both a VAT register and the causal's own flag: with type "0" the row
    // stays hidden even if NumeroProtocollo is set.
    t.NProtocollo = t.RegIva && c.NumeroProtocollo;
    t.DataDoc = c.DataDocumento;
    t.NumeroDoc = c.NumeroDocumento;
    t.Imponibile = c.Imponibile;
    t.Persona = c.CliFor != cfNessuno;
    t.Pagamento = c.CodicePagamento;
    t.DescrizioneSuppl = c.DescrizioneAggiuntiva;
    t.Divisa = c.Divisa;
    // A value other than "C" or "F" hides the instalments button, and with it CheckScadenze does
    // nothing.
    t.Scadenze = c.PulsanteScadenzario == QLatin1String("C") || c.PulsanteScadenzario == QLatin1String("F");
    return t;
}

// The four builders run in screen order, top to bottom. collega comes after them because it
// connects to their controls, and AgganciaCausale comes last because it sets the description edit
// and ButtonScadenze; with an empty code it does not touch the module, which need not be set yet.
TPartitaEdit1Frame::TPartitaEdit1Frame(QWidget* parent)
    : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FramePartitaEdit1_1"));
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);

    costruisciTestata(principale);
    costruisciComandi(principale);
    costruisciMovimenti(principale);
    costruisciFondo(principale);
    collega();
    AgganciaCausale(QString());
}

// Makes a read-only edit bound to a column. padre is given by the optional rows; a null campo
// leaves the edit without a column, as for the person, whose column depends on the causal. Edits
// made without padre get their source later from SettaSorgente.
plat::DBEdit* TPartitaEdit1Frame::campoDati(const char* nome, const char* campo, QWidget* padre)
{
    auto* e = new plat::DBEdit(padre ? padre : this);
    e->setObjectName(QString::fromLatin1(nome));
    if (campo) e->setDataField(QString::fromLatin1(campo));
    e->setReadOnly(true);
    // A field of a row made after the source was given follows it at once.
    if (padre && sorgente_) e->setDataSource(sorgente_);
    return e;
}

// A read-only edit with no column, for texts the frame works out itself, such as the description
// of a code.
QLineEdit* TPartitaEdit1Frame::campoTesto(const char* nome, QWidget* padre)
{
    auto* e = new QLineEdit(padre ? padre : this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

QPushButton* TPartitaEdit1Frame::pulsante(const char* testo, const char* nome)
{
    auto* b = new QPushButton(QString::fromUtf8(testo), this);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QToolButton* TPartitaEdit1Frame::strumento(const char* testo, const char* nome)
{
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf8(testo));
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// Fills a two-column grid, captions left and fields right. riga makes a row at once, while
// opzionale only reserves the place with a hidden panel whose content is made later. Both advance
// the same counter r, so the order of the calls below is the order on screen.
void TPartitaEdit1Frame::costruisciTestata(QVBoxLayout* principale)
{
    // ---- header
    PanelTestata = new QWidget(this);
    PanelTestata->setObjectName(QStringLiteral("PanelTestata"));
    auto* g = new QGridLayout(PanelTestata);
    g->setContentsMargins(0, 0, 0, 0);
    EditDataRegistrazione = campoDati("EditDataRegistrazione", "DATAREGISTRAZIONE");
    EditNRegistrazione = campoDati("EditNRegistrazione", "NREGISTRAZIONE");
    EditCausale = campoDati("EditCausale", "CAUSALE");
    EditDescrizioneCausale = campoTesto("EditDescrizioneCausale");
    EditSiglaEsercizio = campoDati("EditSiglaEsercizio", "ESERCIZIO");
    // Hidden but needed: its text changes with the current row and drives the readable
    // EditEsercizio, through the connection in collega.
    EditSiglaEsercizio->hide();
    EditEsercizio = campoTesto("EditEsercizio");
    EditImporto = campoDati("EditImporto", "IMPORTO");
    // The pair works as a switch with one button showing. ButtonCausaleUnLock shows while the
    // causal is free and locks it; ButtonCausaleLock shows while it is locked and frees it.
    ButtonCausaleUnLock = strumento("o", "ButtonCausaleUnLock");
    ButtonCausaleUnLock->setToolTip(QStringLiteral("Blocca la causale"));
    ButtonCausaleLock = strumento("X", "ButtonCausaleLock");
    ButtonCausaleLock->setToolTip(QStringLiteral("Sblocca la causale"));
    ButtonCausaleLock->hide();
    LabelCausaleLocked = new QLabel(this);
    LabelCausaleLocked->setObjectName(QStringLiteral("LabelCausaleLocked"));
    LabelCausaleLocked->setFixedWidth(kPadlock);
    LabelCausaleLocked->hide();

    int r = 0;
    // A caption in column 0 and the row's fields in column 1.
    auto disponi = [g](int riga, QWidget* didascalia, QWidget* w, QHBoxLayout* h) {
        h->addStretch(0);
        // The caption gets a holder of its own beside the row, not inside it, so hiding the row
        // does not hide it: opzionale and AgganciaCausale have to keep the two in step.
        auto* cap = new QWidget(w->parentWidget());
        auto* hc = new QHBoxLayout(cap);
        hc->setContentsMargins(0, 0, 0, 0);
        hc->addWidget(didascalia);
        g->addWidget(cap, riga, 0);
        return cap;
    };
    auto riga = [&](QWidget* didascalia, std::initializer_list<QWidget*> campi) {
        auto* w = new QWidget(PanelTestata);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* c : campi) h->addWidget(c);
        disponi(r, didascalia, w, h);
        g->addWidget(w, r, 1);
        ++r;
    };
    // An optional row: its builder makes the caption and the fields, as
    // children of the row, and puts them in it.
    using Costruttore = std::function<QWidget*(QWidget& riga, QHBoxLayout& h)>;
    // The inner lambda can run long after costruisciTestata has returned, so it copies what it
    // needs: disponi, campi and the row number as riga. A reference to r would dangle, and would
    // have moved on to a later row anyway.
    auto opzionale = [&](const char* nome, QWidget*& contenitore, Costruttore campi) {
        auto* p = new TPannelloDifferito<>(PanelTestata, QString::fromLatin1(nome), [this, disponi, riga = r, campi](QWidget& w) {
            auto* h = new QHBoxLayout(&w);
            h->setContentsMargins(0, 0, 0, 0);
            QWidget* didascalia = campi(w, *h);
            QWidget* cap = disponi(riga, didascalia, &w, h);
            // The caption goes with its row.
            cap->setVisible(!w.isHidden());
            // AgganciaCausale finds the caption through this property. A row not made yet lacks
            // it, the cast there gives null, and the caption is skipped.
            w.setProperty("didascalia", QVariant::fromValue<QObject*>(cap));
        });
        // No optional row shows until a decoded causal asks for it.
        p->hide();
        g->addWidget(p, r, 1);
        ++r;
        contenitore = p;
        return p;
    };
    auto etichetta = [](const char* t, QWidget& padre) { return new QLabel(QString::fromUtf8(t), &padre); };
    auto aggiungi = [](QHBoxLayout& h, std::initializer_list<QWidget*> campi) {
        for (QWidget* c : campi) h.addWidget(c);
    };
    auto testo = [](const char* t, QWidget* padre) { return new QLabel(QString::fromUtf8(t), padre); };
    riga(testo("Data e Numero Reg.", this), {EditDataRegistrazione, EditNRegistrazione});
    riga(testo("Causale", this), {ButtonCausaleUnLock, ButtonCausaleLock, LabelCausaleLocked, EditCausale, EditDescrizioneCausale});
    riga(testo("Esercizio", this), {EditSiglaEsercizio, EditEsercizio});
    // The pattern of the optional rows: the builder makes the controls inside w, adds them to h,
    // stores them in their holders and returns the caption. Contiene names the same holders, so a
    // control added to a row has to appear in both places.
    opzionale("RigaRegIva", RigaRegIva, [this, aggiungi, etichetta](QWidget& w, QHBoxLayout& h) {
        auto *tipo = campoDati("EditTipoRegIva", "TIPOREGISTROIVA", &w), *numero = campoDati("EditNRegIva", "NREGISTROIVA", &w);
        aggiungi(h, {tipo, numero});
        EditTipoRegIva = tipo;
        EditNRegIva = numero;
        return etichetta("Reg. Iva", w);
    })->Contiene(EditTipoRegIva, EditNRegIva);
    opzionale("RigaCompetenzaIva", RigaCompetenzaIva, [this, aggiungi, etichetta](QWidget& w, QHBoxLayout& h) {
        auto *anno = campoDati("EditAnnoCompLiqIva", "ANNOCOMPLIQIVA", &w),
             *mese = campoDati("EditMeseCompLiqIva", "MESECOMPLIQIVA", &w);
        aggiungi(h, {etichetta("Anno", w), anno, etichetta("Mese", w), mese});
        EditAnnoCompLiqIva = anno;
        EditMeseCompLiqIva = mese;
        return etichetta("Competenza liq. IVA", w);
    })->Contiene(EditAnnoCompLiqIva, EditMeseCompLiqIva);
    opzionale("RigaNProtocollo", RigaNProtocollo, [this, aggiungi, etichetta](QWidget& w, QHBoxLayout& h) {
        auto* e = campoDati("EditNProtocollo", "NPROTOCOLLO", &w);
        aggiungi(h, {e});
        EditNProtocollo = e;
        return etichetta("N. Prot.", w);
    })->Contiene(EditNProtocollo);
    opzionale("RigaDataDoc", RigaDataDoc, [this, aggiungi, etichetta](QWidget& w, QHBoxLayout& h) {
        auto* e = campoDati("EditDataDoc", "DATADOCUMENTO", &w);
        aggiungi(h, {e});
        EditDataDoc = e;
        return etichetta("Data doc.", w);
    })->Contiene(EditDataDoc);
    opzionale("RigaNumeroDoc", RigaNumeroDoc, [this, aggiungi, etichetta](QWidget& w, QHBoxLayout& h) {
        auto* e = campoDati("EditNDoc", "NDOCUMENTO", &w);
        aggiungi(h, {e});
        EditNDoc = e;
        return etichetta("Numero doc.", w);
    })->Contiene(EditNDoc);
    riga(testo("Importo", this), {EditImporto});
    opzionale("RigaImponibile", RigaImponibile, [this, aggiungi, etichetta](QWidget& w, QHBoxLayout& h) {
        auto* e = campoDati("EditImponibile", "IMPONIBILE", &w);
        aggiungi(h, {e});
        EditImponibile = e;
        return etichetta("Imponibile", w);
    })->Contiene(EditImponibile);
    opzionale("RigaPersona", RigaPersona, [this, aggiungi](QWidget& w, QHBoxLayout& h) {
        // Made without a column: bindPersona later gives it CODICECLIENTE or CODICEFORNITORE,
        // according to the causal.
        auto* codice = campoDati("EditPersona", nullptr, &w);
        auto* nome = campoTesto("EditRagSocPersona", &w);
        auto* consulta = new QPushButton(QStringLiteral("Cons."), &w);
        consulta->setObjectName(QStringLiteral("ButtonConsulta"));
        aggiungi(h, {codice, nome, consulta});
        // The caption is a button whose text AgganciaCausale changes between Cliente and
        // Fornitore.
        auto* persona = EtichettaPulsante(QStringLiteral("Cliente"), nullptr, &w);
        persona->setObjectName(QStringLiteral("ButtonPersona"));
        auto guard = [this](auto f) { return [this, f] { plat::runGuarded(f, this); }; };
        // The column arrives only after the row is made, so when personaCambiata first runs for a
        // code the holders assigned below are already set.
        connect(codice, &QLineEdit::textChanged, this, guard([this] { personaCambiata(); }));
        connect(consulta, &QPushButton::clicked, this, guard([this] { ButtonConsultaClick(); }));
        EditPersona = codice;
        EditRagSocPersona = nome;
        ButtonConsulta = consulta;
        ButtonPersona = persona;
        return persona;
    })->Contiene(EditPersona, EditRagSocPersona, ButtonConsulta, ButtonPersona);
    opzionale("RigaPagamento", RigaPagamento, [this, aggiungi, etichetta](QWidget& w, QHBoxLayout& h) {
        auto* codice = campoDati("EditPagamento", "PAGAMENTO", &w);
        auto* descrizione = campoTesto("EditDescrizionePagamento", &w);
        aggiungi(h, {codice, descrizione});
        // If the source was set earlier, campoDati has already loaded the first value, before this
        // connection exists, so that value starts no timer. This is why the builder decodes once
        // by itself below.
        connect(codice, &QLineEdit::textChanged, this, [this, descrizione] {
            descrizione->clear();
            TimerPagamento.start();
        });
        // Both holders must be set before decodificaPagamento runs, since it reaches the two edits
        // through them and not through the local pointers.
        EditPagamento = codice;
        EditDescrizionePagamento = descrizione;
        // Made when the causal's pause is over: its description now.
        decodificaPagamento();
        return etichetta("Pagamento", w);
    })->Contiene(EditPagamento, EditDescrizionePagamento);
    opzionale("RigaDescrSuppl", RigaDescrSuppl, [this, aggiungi](QWidget& w, QHBoxLayout& h) {
        auto* e = campoDati("EditDescrSuppl", "DESCRIZIONESUPPLEMENTARE", &w);
        aggiungi(h, {e});
        auto* b = EtichettaPulsante(QStringLiteral("Descrizione supplementare"), nullptr, &w);
        b->setObjectName(QStringLiteral("ButtonDescrSuppl"));
        connect(b, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonDescrSupplClick(); }, this); });
        EditDescrSuppl = e;
        ButtonDescrSuppl = b;
        return b;
    })->Contiene(EditDescrSuppl, ButtonDescrSuppl);
    opzionale("RigaDivisa", RigaDivisa, [this, aggiungi, etichetta](QWidget& w, QHBoxLayout& h) {
        // The currency code is hidden and serves only to find the description shown beside it.
        auto* codice = campoDati("EditCodiceDivisa", "DIVISA", &w);
        codice->hide();
        auto* descrizione = campoTesto("EditDivisa", &w);
        auto* cambio = campoDati("EditCambio", "CAMBIO", &w);
        // Hidden as well: the line of the document is not shown, but VerificaPresenzaScadenze
        // needs it to find the instalments.
        auto* linea = campoDati("EditLineaDocumento", "LINEADOCUMENTO", &w);
        linea->hide();
        aggiungi(h, {codice, descrizione, etichetta("Cambio", w), cambio, linea});
        connect(codice, &QLineEdit::textChanged, this, [this, descrizione] {
            descrizione->clear();
            TimerDivisa.start();
        });
        EditCodiceDivisa = codice;
        EditDivisa = descrizione;
        EditCambio = cambio;
        EditLineaDocumento = linea;
        // As for the payment, the first value came before the connection, so it is decoded here,
        // once the holders are set.
        decodificaDivisa();
        return etichetta("Divisa", w);
    })->Contiene(EditCodiceDivisa, EditDivisa, EditCambio, EditLineaDocumento);
    // Each row's controls, once made, go back where the header had them on
    // the Tab key (after the holders' own steps have put them after the row).
    for (auto* primo : {&EditTipoRegIva, &EditAnnoCompLiqIva, &EditNProtocollo, &EditDataDoc, &EditNDoc, &EditImponibile,
                        &EditPersona, &EditPagamento, &EditDescrSuppl, &EditCodiceDivisa})
        primo->addPrepare([this](plat::DBEdit&) { ordinaTabTestata(); });
    principale->addWidget(PanelTestata);
}

// Rebuilds the header's whole Tab chain, and runs again each time an optional row is made.
// Costruito() gives null for a row not made, so putting the controls in order does not create any.
void TPartitaEdit1Frame::ordinaTabTestata()
{
    // The order in which the header made its controls when it made them all.
    QWidget* prima = EditDataRegistrazione;
    for (QWidget* w : std::initializer_list<QWidget*>{
             EditNRegistrazione, EditCausale, EditDescrizioneCausale, EditSiglaEsercizio, EditEsercizio,
             EditTipoRegIva.Costruito(), EditNRegIva.Costruito(), EditAnnoCompLiqIva.Costruito(),
             EditMeseCompLiqIva.Costruito(), EditNProtocollo.Costruito(), EditDataDoc.Costruito(), EditNDoc.Costruito(),
             EditImporto, EditImponibile.Costruito(), EditPersona.Costruito(), EditRagSocPersona.Costruito(),
             EditPagamento.Costruito(), EditDescrizionePagamento.Costruito(), EditDescrSuppl.Costruito(),
             EditCodiceDivisa.Costruito(), EditDivisa.Costruito(), EditCambio.Costruito(), EditLineaDocumento.Costruito(),
             ButtonPersona.Costruito(), ButtonConsulta.Costruito(), ButtonDescrSuppl.Costruito(), ButtonCausaleUnLock,
             ButtonCausaleLock}) {
        // Qt orders only the widgets that take the focus.
        if (!w || w->focusPolicy() == Qt::NoFocus) continue;
        // Links to the last widget accepted, not to the previous one in the list, so skipped rows
        // leave no gap: with no optional row made, EditImporto comes right after EditEsercizio.
        QWidget::setTabOrder(prima, w);
        prima = w;
    }
}

// Reads a header value without making its row: from the edit if it exists, otherwise from the
// column of the current record. Both ways give trimmed text, so callers need not know which one
// was used.
QString TPartitaEdit1Frame::testoTestata(const TFrameDifferito<plat::DBEdit>& campo, const char* colonna) const
{
    if (plat::DBEdit* e = campo.Costruito()) return e->text().trimmed();
    return valore(QLatin1String(colonna));
}

// Lays the buttons out on two lines: record commands and Chiudi on the first, grid, document,
// refresh and navigation on the second.
void TPartitaEdit1Frame::costruisciComandi(QVBoxLayout* principale)
{
    // ---- commands
    auto* comandi = new QHBoxLayout;
    auto* comandi2 = new QHBoxLayout;
    ButtonNuovo = pulsante("&Nuovo", "ButtonNuovo");
    ButtonEdit = pulsante("Edit &X", "ButtonEdit");
    ButtonElimina = pulsante("&Elimina", "ButtonElimina");
    ButtonRicerche = pulsante("&Ricerche", "ButtonRicerche");
    ButtonGridOnOff = pulsante("Grid &OFF", "ButtonGridOnOff");
    ButtonVisualizzaDoc = pulsante("Visualizza doc.", "ButtonVisualizzaDoc");
    ButtonChiudi = pulsante("&Chiudi", "ButtonChiudi");
    ButtonAggiorna = strumento("\u21bb", "ButtonAggiorna");
    ButtonPrimo = strumento("|<", "ButtonPrimo");
    ButtonPrecedente = strumento("<", "ButtonPrecedente");
    ButtonSuccessivo = strumento(">", "ButtonSuccessivo");
    ButtonUltimo = strumento(">|", "ButtonUltimo");
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonNuovo, ButtonEdit, ButtonElimina, ButtonRicerche})
        comandi->addWidget(w);
    comandi->addStretch(1);
    comandi->addWidget(ButtonChiudi);
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonGridOnOff, ButtonVisualizzaDoc, ButtonAggiorna, ButtonPrimo,
                                                      ButtonPrecedente, ButtonSuccessivo, ButtonUltimo})
        comandi2->addWidget(w);
    comandi2->addStretch(1);
    principale->addLayout(comandi);
    principale->addLayout(comandi2);
}

// Makes the two movement sections, each with its own query, source and model. The queries stay
// closed here; AggiornaGriglieMovimenti gives them their SQL and opens them.
void TPartitaEdit1Frame::costruisciMovimenti(QVBoxLayout* principale)
{
    // ---- movements
    auto* intestazione1 = new QHBoxLayout;
    intestazione1->addWidget(new QLabel(QStringLiteral("Movimenti: sezione principale"), this));
    intestazione1->addStretch(1);
    ButtonCalcolaSaldo = pulsante("F7 Calc. saldo", "ButtonCalcolaSaldo");
    ButtonMovimenti1_Partitario = pulsante("F8 Partitario corr.", "ButtonMovimenti1_Partitario");
    ButtonMovimenti1_PartitarioGen = pulsante("F10 Partitario gen.", "ButtonMovimenti1_PartitarioGen");
    intestazione1->addWidget(ButtonCalcolaSaldo);
    intestazione1->addWidget(ButtonMovimenti1_Partitario);
    intestazione1->addWidget(ButtonMovimenti1_PartitarioGen);
    // A hidden edit that follows the current row of the first grid. Its only use is to notice that
    // the account has changed, so that collega can take an old balance off the F7 button.
    EditConto = campoDati("EditConto", "CONTO");
    EditConto->hide();
    intestazione1->addWidget(EditConto);
    principale->addLayout(intestazione1);
    SourceMovimenti1.setDataSet(&QueryMovimenti1);
    SourceMovimenti2.setDataSet(&QueryMovimenti2);
    // Bound to the movements and not to the registration, which is why EditConto is missing from
    // the list in SettaSorgente.
    EditConto->setDataSource(&SourceMovimenti1);
    // m is a reference to the member, so modello1_ and modello2_ are set here although the grids
    // do not use them yet.
    auto griglia = [this](const char* nome, plat::Query& q, plat::DatasetModel*& m) {
        auto* v = new QTableView(this);
        v->setObjectName(QString::fromLatin1(nome));
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 4);
        v->verticalHeader()->hide();
        // The model goes on the grid when the movements are first read
        // (legaGriglieMovimenti): until then the grid shows no column, as
        // on the model of its closed query.
        m = new plat::DatasetModel(&q, this);
        // Lets eventFilter see the keys of both grids, for moving between them with Ctrl+Tab.
        v->installEventFilter(this);
        return v;
    };
    GridMovimenti1 = griglia("GridMovimenti1", QueryMovimenti1, modello1_);
    principale->addWidget(GridMovimenti1, 3);
    principale->addWidget(new QLabel(QStringLiteral("Movimenti: sezione IVA"), this));
    GridMovimenti2 = griglia("GridMovimenti2", QueryMovimenti2, modello2_);
    principale->addWidget(GridMovimenti2, 2);
}

// Makes the bottom line: internal code, balance check and the instalment controls, the last ones
// hidden until the causal, the supplier or the document calls for them.
void TPartitaEdit1Frame::costruisciFondo(QVBoxLayout* principale)
{
    // ---- bottom row
    auto* fondo = new QHBoxLayout;
    fondo->addWidget(new QLabel(QStringLiteral("Cod. int."), this));
    EditCodiceInterno = campoDati("EditCodiceInterno", "CODICEINTERNO");
    fondo->addWidget(EditCodiceInterno);
    ButtonCodiceInternoLock = strumento("o", "ButtonCodiceInternoLock");
    ButtonCodiceInternoLock->setToolTip(QStringLiteral("Aggancia la registrazione al lucchetto"));
    fondo->addWidget(ButtonCodiceInternoLock);
    // Starts with a plain caption; ButtonCodiceInternoLockClick replaces it with the code of the
    // registration picked.
    ButtonTempCodiceInterno = pulsante("Temp Cod.", "ButtonTempCodiceInterno");
    fondo->addWidget(ButtonTempCodiceInterno);
    fondo->addWidget(new QLabel(QStringLiteral("Quadratura"), this));
    EditQuadratura = campoTesto("EditQuadratura");
    EditQuadratura->setAlignment(Qt::AlignRight);
    EditSegnoQuadratura = campoTesto("EditSegnoQuadratura");
    EditSegnoQuadratura->setMaximumWidth(30);
    fondo->addWidget(EditQuadratura);
    fondo->addWidget(EditSegnoQuadratura);
    // A green square, lit when the document already has instalments. Its visibility is also state:
    // CheckScadenze takes a hidden panel to mean that there are none.
    PanelScadenze = new QLabel(this);
    PanelScadenze->setObjectName(QStringLiteral("PanelScadenze"));
    // Without it the label would not paint its background and the green set below would not show.
    PanelScadenze->setAutoFillBackground(true);
    PanelScadenze->setFixedSize(20, 20);
    {
        QPalette p = PanelScadenze->palette();
        p.setColor(QPalette::Window, QColor(0, 255, 0));
        PanelScadenze->setPalette(p);
    }
    PanelScadenze->hide();
    ButtonRitenuta = pulsante("R", "ButtonRitenuta");
    // Shown by timerPersona, only for a supplier whose ESISTERITENUTAACC is 1.
    ButtonRitenuta->hide();
    ButtonScadenze = pulsante("&Scadenze", "ButtonScadenze");
    ButtonScadenze->hide();
    fondo->addStretch(1);
    fondo->addWidget(PanelScadenze);
    fondo->addWidget(ButtonRitenuta);
    fondo->addWidget(ButtonScadenze);
    principale->addLayout(fondo);
}

// Connects the controls to their handlers. It expects the four builders to have run, and leaves
// out the edits of the optional rows, which do not exist yet.
void TPartitaEdit1Frame::collega()
{
    // ---- look-ups on timers
    for (QTimer* t : {&TimerCodiceInterno, &TimerCausale, &TimerPersona, &TimerPagamento, &TimerDivisa}) {
        // A change restarts its timer, so running quickly through the journal costs one read: with
        // rows passed at 0, 100 and 200 ms, only the last is loaded, at 400 ms.
        t->setInterval(200);
        t->setSingleShot(true);
    }
    // Wraps a handler in runGuarded, so an exception it throws is dealt with there and does not
    // escape into Qt's event loop.
    auto guard = [this](auto f) { return [this, f] { plat::runGuarded(f, this); }; };
    connect(EditCodiceInterno, &QLineEdit::textChanged, this, guard([this] { codiceInternoCambiato(); }));
    connect(&TimerCodiceInterno, &QTimer::timeout, this, guard([this] { timerCodiceInterno(); }));
    connect(EditCausale, &QLineEdit::textChanged, this, guard([this] { causaleCambiata(); }));
    connect(&TimerCausale, &QTimer::timeout, this, guard([this] { timerCausale(); }));
    // The person's, the payment's and the currency's fields are wired with
    // their rows (costruisciTestata).
    connect(&TimerPersona, &QTimer::timeout, this, guard([this] { timerPersona(); }));
    connect(&TimerPagamento, &QTimer::timeout, this, guard([this] { decodificaPagamento(); }));
    connect(&TimerDivisa, &QTimer::timeout, this, guard([this] { decodificaDivisa(); }));
    // P and C become words; another value, or none, leaves the text empty.
    connect(EditSiglaEsercizio, &QLineEdit::textChanged, this, [this](const QString& s) {
        EditEsercizio->setText(s == QLatin1String("P")   ? QStringLiteral("PRECEDENTE")
                               : s == QLatin1String("C") ? QStringLiteral("CORRENTE")
                                                         : QString());
    });
    // The balance on the button belongs to the account it was computed for, so a change of account
    // takes it off.
    connect(EditConto, &QLineEdit::textChanged, this, [this] { ButtonCalcolaSaldo->setText(QStringLiteral("F7 Calc. saldo")); });

    connect(ButtonCalcolaSaldo, &QPushButton::clicked, this, guard([this] { ButtonCalcolaSaldoClick(); }));
    connect(ButtonCodiceInternoLock, &QToolButton::clicked, this, guard([this] { ButtonCodiceInternoLockClick(); }));
    connect(ButtonCausaleUnLock, &QToolButton::clicked, this, guard([this] { ButtonCausaleUnLockClick(); }));
    connect(ButtonCausaleLock, &QToolButton::clicked, this, guard([this] { ButtonCausaleLockClick(); }));
}

// The grids and models are child objects and go after the member queries, so the queries are
// closed while both sides still exist.
TPartitaEdit1Frame::~TPartitaEdit1Frame()
{
    QueryMovimenti1.close();
    QueryMovimenti2.close();
}

// Binds the edits that exist now and remembers the source for the rest. sorgente_ is also where
// valore reads the current record, so it has to be set even if no optional row is ever made.
void TPartitaEdit1Frame::SettaSorgente(plat::DataSource* sorgente)
{
    sorgente_ = sorgente;
    // The optional rows made later take the source as they are made.
    for (plat::DBEdit* e :
         {EditDataRegistrazione, EditNRegistrazione, EditCausale, EditSiglaEsercizio, EditTipoRegIva.Costruito(),
          EditNRegIva.Costruito(), EditAnnoCompLiqIva.Costruito(), EditMeseCompLiqIva.Costruito(),
          EditNProtocollo.Costruito(), EditDataDoc.Costruito(), EditNDoc.Costruito(), EditImporto,
          EditImponibile.Costruito(), EditPersona.Costruito(), EditPagamento.Costruito(), EditDescrSuppl.Costruito(),
          EditCodiceDivisa.Costruito(), EditCambio.Costruito(), EditLineaDocumento.Costruito(), EditCodiceInterno})
        if (e) e->setDataSource(sorgente);
}

// Runs on the timer and directly from the row's builder. The code is empty when the row does not
// exist, so past the test both holders are set. An unknown code gives an empty description.
void TPartitaEdit1Frame::decodificaPagamento()
{
    // A direct call makes a pending timeout pointless; stopping it saves a second read.
    TimerPagamento.stop();
    plat::DBEdit* e = EditPagamento.Costruito();
    const QString c = e ? e->text().trimmed() : QString();
    if (!c.isEmpty())
        EditDescrizionePagamento.Costruito()->setText(decodifica(
            QStringLiteral("SELECT DESCRIZIONE FROM PAGAMENT WHERE CODICE = :CODICE"), c, QStringLiteral("DESCRIZIONE")));
}

// Same path as decodificaPagamento, on the DIVISE table: the empty code covers a row not made, and
// an unknown currency shows an empty description.
void TPartitaEdit1Frame::decodificaDivisa()
{
    TimerDivisa.stop();
    plat::DBEdit* e = EditCodiceDivisa.Costruito();
    const QString c = e ? e->text().trimmed() : QString();
    if (!c.isEmpty())
        EditDivisa.Costruito()->setText(decodifica(QStringLiteral("SELECT DESCRIZIONE FROM DIVISE WHERE CODICE = :CODICE"),
                                                   c, QStringLiteral("DESCRIZIONE")));
}

// Ties the movement queries to the context's database and shared transaction. It dereferences
// TabX, so that must be set first, and it must run before an internal code reaches
// AggiornaGriglieMovimenti.
void TPartitaEdit1Frame::Inizializza()
{
    // 0 stands for a customer and 1 for a supplier.
    TipoPersona = 0;
    TTabXForm& ctx = **TabX;
    for (plat::Query* q : {&QueryMovimenti1, &QueryMovimenti2}) {
        q->setDatabase(&ctx.IBDatabase1);
        q->setTransaction(&ctx.IBTransaction1);
    }
}

// Switches the command buttons together. Refresh and the four navigation buttons are not in the
// list and keep their state. The read-only pass comes second so that it wins when on is true.
void TPartitaEdit1Frame::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonNuovo, ButtonElimina, ButtonEdit, ButtonRicerche, ButtonGridOnOff, ButtonVisualizzaDoc,
                           ButtonChiudi, ButtonScadenze})
        b->setEnabled(on);
    // A read-only profile never gets the write commands.
    if (SolaLettura)
        for (QPushButton* b : {ButtonNuovo, ButtonElimina, ButtonEdit}) b->setEnabled(false);
}

// The trimmed text of a column of the current record. No source, a closed or empty dataset and an
// unknown column all give an empty string, so callers test for emptiness alone and cannot tell
// these cases apart.
QString TPartitaEdit1Frame::valore(const QString& campo) const
{
    plat::Dataset* ds = sorgente_ ? sorgente_->dataSet() : nullptr;
    if (!ds || !ds->active() || ds->isEmpty()) return {};
    plat::Field* f = ds->findField(campo);
    return f ? f->asString().trimmed() : QString();
}

// ---------------------------------------------------------------- following the registration

void TPartitaEdit1Frame::codiceInternoCambiato()
{
    // The header already shows the new registration, so the old movements, balance check and green
    // panel are cleared now and do not stay beside it during the pause.
    TimerCodiceInterno.stop();
    AggiornaGriglieMovimenti(QString());
    VerificaPresenzaScadenze(QString());
    TimerCodiceInterno.start();
}

// Loads the movements of the code now shown, then brings the causal and the instalment check up to
// date.
void TPartitaEdit1Frame::timerCodiceInterno()
{
    TimerCodiceInterno.stop();
    const QString codice = EditCodiceInterno->text().trimmed();
    AggiornaGriglieMovimenti(codice);
    // Moving to another registration usually leaves the causal's timer pending too. It is run now
    // because the instalment check depends on the decoded Causale and on ButtonScadenze, which the
    // decoding shows or hides.
    if (TimerCausale.isActive()) timerCausale();
    // Needed when two registrations in a row have the same causal: its text does not change, its
    // timer does not start, and nothing else would check the new document.
    if (!ButtonScadenze->isHidden()) VerificaPresenzaScadenze(codice);
}

void TPartitaEdit1Frame::causaleCambiata()
{
    TimerCausale.stop();
    // An empty code resets Causale and hides the optional rows, so the header does not mix the new
    // record with the layout of the old causal.
    AgganciaCausale(QString());
    TimerCausale.start();
}

void TPartitaEdit1Frame::timerCausale()
{
    TimerCausale.stop();
    AgganciaCausale(EditCausale->text().trimmed());
    // Comes after the decoding, because the check chooses between customer and supplier
    // instalments by Causale.CliFor.
    VerificaPresenzaScadenze(EditCodiceInterno->text().trimmed());
}

// For callers that need the state of the current record at once, such as CheckScadenze. The code
// goes first: its handler also runs a pending causal, so the second test matters when only the
// causal was waiting. The person, payment and currency timers are left to run by themselves.
void TPartitaEdit1Frame::EseguiTimerInSospeso()
{
    if (TimerCodiceInterno.isActive()) timerCodiceInterno();
    if (TimerCausale.isActive()) timerCausale();
}

void TPartitaEdit1Frame::personaCambiata()
{
    TimerPersona.stop();
    EditRagSocPersona->clear();
    // The withholding button belongs to the supplier just left; timerPersona shows it again if the
    // new one calls for it.
    ButtonRitenuta->hide();
    TimerPersona.start();
}

// Shows the name of the person's code, from CLIENTI or FORNITO according to TipoPersona, which
// AgganciaCausale sets together with the edit's column.
void TPartitaEdit1Frame::timerPersona()
{
    TimerPersona.stop();
    // A person's row not made yet is bound to no column.
    plat::DBEdit* campo = EditPersona.Costruito();
    if (!campo) return;
    const QString codice = campo->text().trimmed();
    if (codice.isEmpty() || campo->dataField().isEmpty()) return;
    QString nome;
    if (TipoPersona == 0) {
        nome = decodifica(QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE"), codice, QStringLiteral("RAGSOC"));
    } else {
        // Stays empty when the supplier is not found, so the button below stays hidden.
        QString ritenuta;
        nome = decodifica(QStringLiteral("SELECT RAGSOC, ESISTERITENUTAACC FROM FORNITO WHERE CODICE = :CODICE"), codice,
                          QStringLiteral("RAGSOC"), &ritenuta, QStringLiteral("ESISTERITENUTAACC"));
        ButtonRitenuta->setVisible(ritenuta.trimmed() == QLatin1String("1"));
    }
    // The pair goes first, so "A\r\nB" becomes "A B" with one space; replacing the single
    // characters first would leave two.
    nome.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    nome.replace(QLatin1Char('\r'), QLatin1Char(' '));
    nome.replace(QLatin1Char('\n'), QLatin1Char(' '));
    EditRagSocPersona->setText(nome);
    EditRagSocPersona->setCursorPosition(0);  // a long name shows its beginning
}

// Reads one row by code in a short read transaction and returns one column, or two with secondo.
// The SQL must name its parameter CODICE. Without a row it returns an empty string and leaves
// *secondo as the caller had it.
QString TPartitaEdit1Frame::decodifica(const QString& sql, const QVariant& codice, const QString& campo, QString* secondo,
                                       const QString& campo2)
{
    TTabXForm& ctx = **TabX;
    TransazioneLettura tr(&ctx.IBDatabase1);
    plat::Statement s(&ctx.IBDatabase1, tr.get());
    s.setSql(sql);
    s.setParam(QStringLiteral("CODICE"), codice);
    s.execQuery();
    if (s.eof()) return {};
    if (secondo) *secondo = s.fieldByName(campo2).asString();
    return s.fieldByName(campo).asString();
}

// ---------------------------------------------------------------- causal

void TPartitaEdit1Frame::bindPersona(const QString& campo)
{
    // A row not made yet is unbound already.
    if (campo.isEmpty() && !EditPersona.Costruito()) return;
    // Unbound first: the name follows the new column's value.
    EditPersona->setDataField(QString());
    // Passing through an empty text makes the next value count as a change even if it is the same:
    // going from customer 12 to supplier 12 still fires textChanged, and the name is read again
    // from the other table.
    EditPersona->clear();
    if (!campo.isEmpty()) EditPersona->setDataField(campo);
}

// Decodes the causal into Causale and fits the header to it: rows, captions, person and
// instalments button. It returns whether the causal was found; an empty code is the way to reset
// the header, and counts as not found.
bool TPartitaEdit1Frame::AgganciaCausale(const QString& codice)
{
    TDataModuleContabF::ResetCausale(Causale);
    bool trovata = false;
    bool numero = false;
    // Only the success flag is used: a text such as "12A" is not a whole number and is not looked
    // up at all.
    codice.toLongLong(&numero);
    if (!codice.isEmpty() && numero && ModuloContabile && *ModuloContabile)
        trovata = (*ModuloContabile)->DecodificaCausale(codice, Causale);
    // Clears whatever a failed decoding may have written, so the rows below are not chosen from
    // half a causal.
    if (!trovata) TDataModuleContabF::ResetCausale(Causale);

    const TCampiTestata t = CampiTestataCausale(Causale);
    RigaRegIva->setVisible(t.RegIva);
    RigaCompetenzaIva->setVisible(t.CompetenzaIva);
    RigaNProtocollo->setVisible(t.NProtocollo);
    RigaDataDoc->setVisible(t.DataDoc);
    RigaNumeroDoc->setVisible(t.NumeroDoc);
    RigaImponibile->setVisible(t.Imponibile);
    RigaPersona->setVisible(t.Persona);
    RigaPagamento->setVisible(t.Pagamento);
    RigaDescrSuppl->setVisible(t.DescrizioneSuppl);
    RigaDivisa->setVisible(t.Divisa);
    // Captions live outside their rows and must follow them by hand. The test is isHidden and not
    // isVisible, because isVisible is also false for a shown row while the frame itself is not on
    // screen yet.
    for (QWidget* w : {RigaRegIva, RigaCompetenzaIva, RigaNProtocollo, RigaDataDoc, RigaNumeroDoc, RigaImponibile, RigaPersona,
                       RigaPagamento, RigaDescrSuppl, RigaDivisa})
        if (auto* cap = qobject_cast<QWidget*>(w->property("didascalia").value<QObject*>())) cap->setVisible(!w->isHidden());
    EditDescrizioneCausale->setText(Causale.Descrizione);

    // The column and TipoPersona change together: a customer code looked up in FORNITO would show
    // another party's name. Without a person the edit is unbound, so no code from the previous
    // causal stays in it.
    if (Causale.CliFor == cfCliente) {
        ButtonPersona->setText(QStringLiteral("Cliente"));
        TipoPersona = 0;
        bindPersona(QStringLiteral("CODICECLIENTE"));
    } else if (Causale.CliFor == cfFornitore) {
        ButtonPersona->setText(QStringLiteral("Fornitore"));
        TipoPersona = 1;
        bindPersona(QStringLiteral("CODICEFORNITORE"));
    } else {
        bindPersona(QString());
    }
    ButtonScadenze->setVisible(t.Scadenze);
    return trovata;
}

// ---------------------------------------------------------------- movements

void TPartitaEdit1Frame::AggiornaGriglieMovimenti(const QString& codice)
{
    // Both queries are closed first, so each early return below leaves the grids empty and not on
    // the previous registration.
    QueryMovimenti1.close();
    QueryMovimenti2.close();
    // Done before the tests, so an empty code also resets the balance check, worked out on no
    // movements.
    CalcolaQuadratura(codice);
    if (codice.isEmpty()) return;
    bool ok = false;
    // The key is bound as a number; a text that is not one leaves both grids closed.
    const qint64 chiave = codice.toLongLong(&ok);
    if (!ok) return;
    legaGriglieMovimenti();
    // The two queries share out the movements by VAT code: null or 0 goes to this one, a code
    // above 0, say 22, to the second. The LEFT JOIN keeps a movement whose account is missing from
    // PCONTI, shown as CONTO NON RICONOSCIUTO.
    ImpostaIstruzione(QueryMovimenti1,
                      QStringLiteral("SELECT\n"
                                     "  A.CONTO,\n"
                                     "  A.DAREAVERE,\n"
                                     "  (\n"
                                     "    CASE\n"
                                     "      WHEN B.CODICE IS NULL THEN\n"
                                     "        'CONTO NON RICONOSCIUTO'\n"
                                     "      ELSE\n"
                                     "        B.DESCRIZIONE\n"
                                     "    END\n"
                                     "  ) AS DESCRIZIONE_CONTO,\n"
                                     "  A.IMPORTOTOTALE,\n"
                                     "  A.DESCRIZIONESUPPLEMENTARE\n"
                                     "FROM\n"
                                     "  PNOTAMOV A\n"
                                     "LEFT JOIN PCONTI B ON\n"
                                     "  A.CONTO=B.CODICE\n"
                                     "WHERE\n"
                                     "  A.CODICEREGISTRAZIONE=:CODICE\n"
                                     "  AND\n"
                                     "  COALESCE(A.CODICEIVA,0)=0\n"
                                     "ORDER BY\n"
                                     "  A.NRIGA"),
                      {{QStringLiteral("CODICE"), chiave}});
    QueryMovimenti1.open();
    // After open, since the fields that receive titles and formats are looked up on the open
    // query.
    impostaColonne(QueryMovimenti1, GridMovimenti1,
                   {{"CONTO", "Conto", 90, nullptr},
                    {"DAREAVERE", "D/A", 25, nullptr},
                    {"DESCRIZIONE_CONTO", "Descrizione Conto", 200, nullptr},
                    {"IMPORTOTOTALE", "Importo/Impon.", 95, ",0.00"},
                    {"DESCRIZIONESUPPLEMENTARE", "Descrizione Suppl.", 180, nullptr}});
    // Makes the model take up the titles and formats just put on the fields.
    modello1_->refreshColumns();
    // The VAT section, with taxable amount and tax in place of the total. A movement whose code is
    // missing from CODIVA still appears, with description and rate blank.
    ImpostaIstruzione(QueryMovimenti2,
                      QStringLiteral("SELECT\n"
                                     "  A.CODICEIVA,\n"
                                     "  B.DESCRIZIONERIDOTTA,\n"
                                     "  B.ALIQUOTA,\n"
                                     "  A.CONTO,\n"
                                     "  A.DAREAVERE,\n"
                                     "  A.IMPONIBILE,\n"
                                     "  A.IMPOSTA\n"
                                     "FROM\n"
                                     "  PNOTAMOV A\n"
                                     "LEFT JOIN CODIVA B ON\n"
                                     "  A.CODICEIVA=B.CODICE\n"
                                     "WHERE\n"
                                     "  A.CODICEREGISTRAZIONE=:CODICE\n"
                                     "  AND\n"
                                     "  COALESCE(A.CODICEIVA,0)>0\n"
                                     "ORDER BY\n"
                                     "  A.NRIGA"),
                      {{QStringLiteral("CODICE"), chiave}});
    QueryMovimenti2.open();
    impostaColonne(QueryMovimenti2, GridMovimenti2,
                   {{"CODICEIVA", "Cod.Iva", 50, nullptr},
                    {"DESCRIZIONERIDOTTA", "Descrizione C.Iva", 200, nullptr},
                    {"ALIQUOTA", "%Iva", 35, ",0"},
                    {"CONTO", "Conto", 90, nullptr},
                    {"DAREAVERE", "D/A", 25, nullptr},
                    {"IMPONIBILE", "Imponibile", 95, ",0.00"},
                    {"IMPOSTA", "Imposta", 95, ",0.00"}});
    modello2_->refreshColumns();
}

// Puts the models on the grids the first time movements are read. The two are bound together, so
// the first grid answers for both and later calls do nothing.
void TPartitaEdit1Frame::legaGriglieMovimenti()
{
    if (GridMovimenti1->model() == modello1_) return;
    plat::bindTableView(GridMovimenti1, modello1_);
    plat::bindTableView(GridMovimenti2, modello2_);
}

// Shows the difference between the two sides of the registration and its sign. The movements are
// read again through the accounting module and not taken from the grids, which are closed when
// this runs.
void TPartitaEdit1Frame::CalcolaQuadratura(const QString& codice)
{
    TMovimenti movimenti;
    if (!codice.isEmpty() && ModuloContabile && *ModuloContabile) (*ModuloContabile)->OttieniMovimentiPNota(codice, movimenti);
    TQuadratura q;
    // The qualified name calls the module's own calculation, not this method again. An empty list
    // is passed on as well, so the edits are rewritten in each case.
    TDataModuleContabF::CalcolaQuadratura(movimenti, q);
    EditQuadratura->setText(FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), q.Differenza));
    EditSegnoQuadratura->setText(q.Segno);
}

// ---------------------------------------------------------------- instalments

void TPartitaEdit1Frame::VerificaPresenzaScadenze(const QString& codice)
{
    // Hidden first, so each early return below means that no instalments were found.
    PanelScadenze->hide();
    // The rows the causal hides are not made for it.
    const QString data = testoTestata(EditDataDoc, "DATADOCUMENTO"), numero = testoTestata(EditNDoc, "NDOCUMENTO"),
                  linea = testoTestata(EditLineaDocumento, "LINEADOCUMENTO"),
                  persona = EditPersona.Costruito() ? EditPersona->text().trimmed() : QString();
    // Instalments are sought only for a saved registration with a document date, a document number
    // and a complete VAT register; if one of them is missing there is nothing to look for.
    if (codice.isEmpty() || data.isEmpty() || numero.isEmpty() || testoTestata(EditTipoRegIva, "TIPOREGISTROIVA").isEmpty() ||
        testoTestata(EditNRegIva, "NREGISTROIVA").isEmpty())
        return;
    // A document number alone does not identify a purchase, since two suppliers can both issue a
    // number 15: the supplier's code is part of the search.
    if (Causale.CliFor == cfFornitore && persona.isEmpty()) return;
    TDataModuleScadPagF scad(TabX);
    ArrayOfScadenze rate;
    // Customer instalments are found by date, number and line; in the other branch the person is
    // added.
    if (Causale.CliFor == cfCliente)
        scad.CaricaScadCliDocumento(data, numero, linea, rate);
    else
        scad.CaricaScadForDocumento(data, numero, linea, persona, rate);
    PanelScadenze->setVisible(!rate.isEmpty());
}

// The account of the current movement, with the reason in messaggio when there is none. An empty
// messaggio on return means the account is usable.
QString TPartitaEdit1Frame::ContoMovimentoCorrente(QString& messaggio)
{
    messaggio.clear();
    // The VAT grid counts only while it has the focus; otherwise, even when a button has it, the
    // main section is used.
    plat::Query& q = GridMovimenti2->hasFocus() ? QueryMovimenti2 : QueryMovimenti1;
    if (!q.active() || q.isEmpty()) {
        messaggio = QStringLiteral("Nessun movimento selezionato");
        return {};
    }
    const QString conto = q.fieldByName(QStringLiteral("CONTO")).asString().trimmed();
    if (conto.isEmpty()) messaggio = QStringLiteral("Il movimento selezionato non ha il conto");
    return conto;
}

// Collects what the instalment window needs about the current document. It dereferences the source
// and its dataset without a test, so the caller must have an open record; CheckScadenze makes its
// checks first.
TScadPagInfo TPartitaEdit1Frame::InfoScadenze(bool cliente)
{
    plat::Dataset& ds = *sorgente_->dataSet();
    const QString codice = valore(QStringLiteral("CODICEINTERNO")), numero = valore(QStringLiteral("NDOCUMENTO")),
                  persona = valore(cliente ? QStringLiteral("CODICECLIENTE") : QStringLiteral("CODICEFORNITORE"));
    const QDate data = ds.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
    TDataModuleScadPagF scad(TabX);
    TPagamento termine;
    bool ok = false;
    const qint32 codicePagamento = valore(QStringLiteral("PAGAMENTO")).toInt(&ok);
    // A payment that is not a number or not in the table falls back to an empty term, and the
    // information is still built.
    if (!ok || !scad.DecodificaPagamento(codicePagamento, termine)) termine = TPagamento();
    TScadPagInfo info;
    info.TotaleDocumento = ds.fieldByName(QStringLiteral("IMPORTO")).asFloat();
    // VAT is what is left of the total after the taxable amount: 1220 less 1000 gives 220.
    info.TotaleIVA = info.TotaleDocumento - ds.fieldByName(QStringLiteral("IMPONIBILE")).asFloat();
    TMovimenti movimenti;
    (*ModuloContabile)->OttieniMovimentiPNota(codice, movimenti);
    const QString reverse = (*TabX)->ValoreTabX(QStringLiteral("CodIVAAcqReverse"), false);
    if (!reverse.isEmpty())
        for (const TPNotaMov& m : movimenti)
            if (!m.CodiceIva.isEmpty() && reverse.contains(m.CodiceIva)) {
                // This tax comes off both figures, so the difference between them, the taxable
                // amount, does not change: 1220 and 220 with a tax of 220 become 1000 and 0.
                info.TotaleDocumento -= m.Imposta;
                info.TotaleIVA -= m.Imposta;
            }
    QString lato;
    for (const TPNotaMov& m : movimenti)
        if (!m.CodiceIva.isEmpty() && m.CodiceIva != QLatin1String("0")) {
            // The first movement with a real VAT code settles the side; empty and "0" codes are
            // accounts without VAT and say nothing about it.
            lato = m.DareAvere;
            break;
        }
    // The VAT of a sale normally stands in credit and that of a purchase in debit, so the opposite
    // side marks a credit note: D for a customer, A for a supplier. With no VAT movement lato is
    // empty and the document counts as an invoice.
    const bool notaCredito = cliente ? lato == QLatin1String("D") : lato == QLatin1String("A");
    info.Tipo = cliente ? tspFatturaCliente : tspFatturaFornitore;
    info.DataDocumento = data;
    info.NDocumento = numero;
    info.Linea = valore(QStringLiteral("LINEADOCUMENTO"));
    info.ID = 0;
    info.TipoDocumento = notaCredito ? QStringLiteral("NC") : QStringLiteral("FT");
    info.CodicePersona = persona;
    info.TipoPersona = cliente ? QStringLiteral("C") : QStringLiteral("F");
    info.CodicePagamento = termine.CODICE;
    info.TipoPagamento = termine.TIPOPAGAMENTO;
    // One body for TCliente and TFornitore, which use the same member names here. It runs only if
    // the person is found; otherwise the bank members keep their initial values.
    auto banca = [&](const auto& p) {
        info.CodiceBanca = p.CODICEBANCA;
        info.DescrizioneBanca = p.DESCRIZIONEBANCA;
        info.ABI = p.CODICEBANCAABI;
        info.CAB = p.CODICESPORTELLOCAB;
        // The account number is passed on only for payment terms that ask for one.
        if (termine.RICHIEDENCONTOCORRENTE) info.NContoCorrente = p.NCONTOCORRENTE;
        info.NostraBanca = p.NSBANCA;
    };
    if (cliente) {
        TCliente c;
        if (scad.DecodificaCliente(persona, c)) banca(c);
    } else {
        TFornitore f;
        if (scad.DecodificaFornitore(persona, f)) banca(f);
    }
    return info;
}

// Offers to create the instalments of the current document if it should have some and has none
// yet. Each test that fails ends it silently, so it can be called for a registration of whatever
// kind.
void TPartitaEdit1Frame::CheckScadenze()
{
    // Causale, ButtonScadenze and PanelScadenze are read below and may still be waiting for their
    // timers after a change of record.
    EseguiTimerInSospeso();
    const bool cliente = Causale.CliFor == cfCliente, fornitore = Causale.CliFor == cfFornitore;
    const QString codice = valore(QStringLiteral("CODICEINTERNO")), numero = valore(QStringLiteral("NDOCUMENTO")),
                  pagamento = valore(QStringLiteral("PAGAMENTO")), tipoReg = valore(QStringLiteral("TIPOREGISTROIVA")),
                  persona = valore(cliente ? QStringLiteral("CODICECLIENTE") : QStringLiteral("CODICEFORNITORE"));
    // A hidden button means the causal has no instalments; a lit panel means they already exist,
    // and going on would generate them a second time.
    if (Causale.Codice.isEmpty() || ButtonScadenze->isHidden() || !PanelScadenze->isHidden()) return;
    if (!cliente && !fornitore) return;
    plat::Dataset& ds = *sorgente_->dataSet();
    const QDate data = ds.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
    // The document must be complete before instalments are drawn up: date, number, payment,
    // register type and number, and person.
    if (!data.isValid() || numero.isEmpty() || pagamento.isEmpty() || tipoReg.isEmpty() ||
        valore(QStringLiteral("NREGISTROIVA")).isEmpty() || persona.isEmpty())
        return;
    // Only a purchase register.
    if (decodifica(QStringLiteral("SELECT TIPOIVA FROM TIPOREG WHERE CODICE = :CODICE"), tipoReg, QStringLiteral("TIPOIVA"))
            .trimmed() != QLatin1String("C"))
        return;
    TDataModuleScadPagF scad(TabX);
    TPagamento termine;
    bool ok = false;
    const qint32 codicePagamento = pagamento.toInt(&ok);
    // A term with no instalments has nothing to generate, and an unknown one gives no dates to
    // work from.
    if (!ok || !scad.DecodificaPagamento(codicePagamento, termine) || termine.NUMERORATE == 0) return;

    const TScadPagInfo info = InfoScadenze(cliente);
    {
        TScadPagForm finestra(this, TabX, info);
        // Generated before the window is shown, so the user finds the proposed instalments already
        // in it.
        finestra.GeneraScadenze();
        finestra.showModal();
    }
    // The window may have been closed with or without saving, so the panel is set from a new read
    // and not from the window's result.
    VerificaPresenzaScadenze(codice);
}

// ---------------------------------------------------------------- commands

void TPartitaEdit1Frame::ButtonCalcolaSaldoClick()
{
    // Works on the current row of the main section, whichever grid has the focus.
    if (!QueryMovimenti1.active() || QueryMovimenti1.isEmpty()) return;
    const QString conto = QueryMovimenti1.fieldByName(QStringLiteral("CONTO")).asString().trimmed();
    if (conto.isEmpty()) return;
    double saldo = 0;
    QString segno;
    (*ModuloContabile)->CalcolaSaldo(conto, saldo, segno);
    // The result is written on the button itself, with " in " and the sign only when there is a
    // sign. It stays until EditConto sees another account.
    ButtonCalcolaSaldo->setText(QStringLiteral("F7 Calc. saldo (") +
                                FormattaNumeroFormato(QStringLiteral("###,###,###,##0.00"), saldo) +
                                (segno.isEmpty() ? QString() : QStringLiteral(" in ") + segno) + QLatin1Char(')'));
}

void TPartitaEdit1Frame::ButtonDescrSupplClick()
{
    // The longer NOTE is preferred, and the supplementary description stands in when it is empty.
    // Both come from the record and not from the edit.
    QString testo = valore(QStringLiteral("NOTE"));
    if (testo.isEmpty()) testo = valore(QStringLiteral("DESCRIZIONESUPPLEMENTARE"));
    TNoteContabFForm f(this, QStringLiteral("Descrizione"), QStringLiteral("Descrizione supplementare:"), testo, true);
    f.showModal();
}

// Opens the search window of the customer or supplier on the code shown. Both an absent record and
// an empty code stop it first, each with its own message.
void TPartitaEdit1Frame::ButtonConsultaClick()
{
    plat::Dataset* ds = sorgente_ ? sorgente_->dataSet() : nullptr;
    if (!ds || !ds->active() || ds->isEmpty()) {
        Avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    const QString codice = EditPersona->text().trimmed();
    const bool fornitore = TipoPersona == 1;
    if (codice.isEmpty()) {
        Avviso(fornitore ? QStringLiteral("Nessun fornitore specificato. Per inserire un fornitore premere Edit")
                         : QStringLiteral("Nessun cliente specificato. Per inserire un cliente premere Edit"));
        return;
    }
    TRichiestaApertura r;
    r.SlotContesto = TabX;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerConsultazione");
    r.Codice = codice;
    // Two different failures: a false return means the window was not opened, and the method ends
    // without a word; a false Esito means it was opened but did not find the code.
    if (!ApriFinestra(fornitore ? Finestre::RicercaFornitore : Finestre::RicercaCliente, r)) return;
    if (!r.Esito)
        Avviso(fornitore ? QStringLiteral("Attenzione: codice fornitore inesistente")
                         : QStringLiteral("Attenzione: codice cliente inesistente"));
}

void TPartitaEdit1Frame::ButtonCodiceInternoLockClick()
{
    const QString c = EditCodiceInterno->text().trimmed();
    // An empty code does not overwrite the one already kept in the button's caption.
    if (!c.isEmpty()) ButtonTempCodiceInterno->setText(c);
}

// Locks the causal now shown: CausaleBloccata keeps the code, and the label repeats it in the
// space taken from the edit.
void TPartitaEdit1Frame::ButtonCausaleUnLockClick()
{
    CausaleBloccata = EditCausale->text().trimmed();
    LabelCausaleLocked->setText(CausaleBloccata);
    LabelCausaleLocked->show();
    // Saved before the edit shrinks, so that unlocking can give it back: 100 pixels become 62
    // while locked. qMax keeps a very narrow edit from getting a negative width.
    larghezzaCausale_ = EditCausale->width();
    EditCausale->setFixedWidth(qMax(0, larghezzaCausale_ - kPadlock));
    ButtonCausaleUnLock->hide();
    ButtonCausaleLock->show();
}

// Undoes the lock step by step. An empty CausaleBloccata means that no causal is locked.
void TPartitaEdit1Frame::ButtonCausaleLockClick()
{
    CausaleBloccata.clear();
    LabelCausaleLocked->clear();
    LabelCausaleLocked->hide();
    // setFixedWidth had set both the minimum and the maximum, so both must be released or the edit
    // would stay at its locked width.
    EditCausale->setMinimumWidth(0);
    EditCausale->setMaximumWidth(QWIDGETSIZE_MAX);
    // Restores the saved width at once; the test skips it when no width was ever saved.
    if (larghezzaCausale_ > 0) EditCausale->resize(larghezzaCausale_, EditCausale->height());
    ButtonCausaleLock->hide();
    ButtonCausaleUnLock->show();
}

bool TPartitaEdit1Frame::eventFilter(QObject* watched, QEvent* e)
{
    // Ctrl+Tab moves between the two movement grids when the key is released. Returning true
    // consumes the event, so the grid does not handle it as well; other events go on to the base
    // class.
    if (e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ControlModifier)) {
            if (watched == GridMovimenti1) {
                GridMovimenti2->setFocus();
                return true;
            }
            if (watched == GridMovimenti2) {
                GridMovimenti1->setFocus();
                return true;
            }
        }
    }
    return plat::Frame::eventFilter(watched, e);
}

} // namespace warf
