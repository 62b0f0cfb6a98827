/*
 * Takes one supplier invoice and turns it into three journal registrations, one on the supplier,
 * one on the customer and a transfer between their accounts, plus the supplier's instalments. The
 * two parties behave alike, so their controls and texts sit in two TLato records served by one set
 * of private methods, to which the methods named after a side forward. Typing restarts a short
 * timer that decodes the code; leaving a field checks it and clears a code that names no row. The
 * confirmation runs pending decodings, then verifica, componi and scrivi in that order, handing on
 * one TDatiConferma. Nothing of the invoice is stored before scrivi.
 */
#include "accounting/journal/FtFornIntraForm.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "accounting/contab/Registrazioni.h"
#include "accounting/instalments/DMScadPag.h"
#include "accounting/journal/DialoghiContab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Avviso.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

// The controls, texts and state of one side of the invoice.
struct TFtFornIntraForm::TLato {
    // Selects what only one side has: the supplier shows the notice of existing instalments and
    // opens its own search and edit window.
    bool Fornitore = false;
    QString Nome;             // "fornitore" / "cliente", as the messages name the side
    // Joined into the SQL text, since a table name cannot be a bound parameter. It holds one of
    // two constants set by costruisci and must never take typed text.
    QString Tabella;          // FORNITO / CLIENTI
    // The name of the parameter, not the width itself: codiceInvio looks the value up at each
    // Enter.
    QString ParametroCifre;   // the company's code width
    // The widgets belong to the form as their Qt parent. The record only points at them, and the
    // form's own members point at the same widgets, so it deletes none.
    QLineEdit* EditCodice = nullptr;
    QLabel *StaticNome = nullptr, *StaticConto = nullptr;
    QPushButton *ButtonRicerca = nullptr, *ButtonEdita = nullptr;
    QLineEdit* EditCodIva = nullptr;
    QLabel *StaticAliquota = nullptr, *StaticDescrizioneCodIva = nullptr;
    QPushButton* ButtonCodIva = nullptr;
    QLineEdit* EditPagamento = nullptr;
    QLabel* StaticPagamento = nullptr;
    QPushButton* ButtonPagamento = nullptr;
    QLineEdit* EditCausale = nullptr;
    QLabel* StaticCausale = nullptr;
    QLineEdit *EditTipoRegIva = nullptr, *EditNRegIva = nullptr;
    QLabel* LabelAvviso = nullptr;
    // These point at timer members of the form. collegaLato makes them single-shot and gives each
    // its interval.
    QTimer *TimerCodice = nullptr, *TimerPagamento = nullptr, *TimerCodIva = nullptr;
    // The texts on entering the edits: leaving re-checks only a change.
    QString CodiceIniziale, PagamentoIniziale;
};

// What the confirmation checked and what it writes.
struct TFtFornIntraForm::TDatiConferma {
    // One party as confirmed. Both sides have the same fields, so componi builds the supplier's
    // and the customer's registration with the same steps.
    struct Parte {
        QString Codice, Conto, ControPartita, CodIva, Pagamento;
        TCausale Causale;
        // The side and the account of the VAT movement, drawn from the causal by
        // OttieniSegnoContoCParCausale. The account may stay empty when the invoice has no VAT.
        QString SegnoIva, ContoIva;
    };
    // Both are valid once verifica has passed, and the registration date is not earlier than the
    // document date.
    QDate DataDocumento, DataRegistrazione;
    QString NDocumento;
    // The first three are rounded to two decimals and keep Iva = Importo - Imponibile, on which
    // the balance of the transfer rests. Cambio stays 0 when no rate is typed.
    double Importo = 0, Imponibile = 0, Iva = 0, Cambio = 0;
    // Stays 0 when the blank row of the currency list, or no row, is selected.
    qint16 Divisa = 0;
    Parte Fornitore, Cliente;
    // The transfer takes only the code from it; its accounts and sides come from the two parties
    // and from the credit note flag.
    TCausale CausaleGiro;
    // The supplier's bank, as its instalments carry it.
    QString CodiceBanca, DescrizioneBanca, Abi, Cab, NContoCorrente, Cin, Iban, NsBanca;
    // Read together with the supplier's payment term. It stays 0 without a term or when the column
    // is null.
    qint32 TipoPagamentoFor = 0;
    // Filled by scrivi just before writing. It stays empty without a supplier payment term, or
    // when the document already has instalments, and then none is inserted.
    ArrayOfScadenze Scadenze;
    // Composed in memory by componi. Their internal codes are to be read only after
    // ScriviRegistrazione has run on them.
    TRegistrazione Acquisto, Vendita, Giro;
};

namespace {

// Milliseconds. Each change restarts the timer, so a code typed without longer pauses costs one
// query at the end and not one per key.
constexpr int kRitardoDecodifica = 200;

// A typed whole number (payment terms and VAT codes are numbers).
std::optional<qint32> intero(const QString& testo)
{
    // Blanks around the number are ignored: " 12 " gives 12. An empty text, "12a" or a number
    // beyond 32 bits gives no value, so callers can refuse it without a query.
    bool ok = false;
    const qint32 n = testo.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// The other side of a movement: "A" or "a" gives "D", "d" gives "A". A text that is neither gives
// an empty side and not a guess.
QString opposto(const QString& lato)
{
    if (lato.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0) return QStringLiteral("D");
    if (lato.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0) return QStringLiteral("A");
    return {};
}

// An empty text is bound as NULL, not as an empty string. Other texts go through ApiceAcuto, the
// form in which document numbers are stored and searched here as well.
QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(ApiceAcuto(t)); }

// For number columns whose source is text: an empty text or one that is no whole number is bound
// as NULL, while "0" remains a real 0.
QVariant interoONull(const QString& t)
{
    const std::optional<qint32> n = intero(t);
    return n && !t.trimmed().isEmpty() ? QVariant(*n) : QVariant();
}

} // namespace

// ---------------------------------------------------------------- creation

TFtFornIntraForm::TFtFornIntraForm(QWidget* owner, TDataModuleContabF** moduloContabile, const QDate& dataRegistrazione)
    : plat::Dialog(owner), ModuloContabile(moduloContabile), TabX((*moduloContabile)->TabX),
      fornitore_(std::make_unique<TLato>()), cliente_(std::make_unique<TLato>())
{
    // The owner's module must exist before the window is made: the context used here is taken from
    // it in the initialiser list.
    setObjectName(QStringLiteral("FtFornIntraForm"));
    TTabXForm& ctx = contesto();
    setCaption(QStringLiteral("Inserimento fattura fornitore INTRA - Utente: ") + ctx.GetNomeUser() +
               QStringLiteral(" - Ditta: ") + ctx.Ditta);
    // The icon is optional; without the file the window opens with the default one.
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/RENDIXO.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    setCentredOnScreen(true);
    // Has to come before the date and the lists are filled, because it creates the widgets that
    // receive them.
    costruisci();
    // An invalid date leaves the field empty. It is read-only, so the date must then come from the
    // date dialog, and verifica refuses the confirmation until it does.
    EditDataRegistrazione->setText(dataRegistrazione.isValid() ? plat::dateToStr(dataRegistrazione) : QString());
    // Empty means that no registration was written. scrivi fills it once the supplier's
    // registration is stored.
    CodiceRegistrazione.clear();
    caricaElenchi();
}

// The timer handlers hold raw pointers to the two TLato records, which die with the form. Stopping
// the timers first means no decoding can start while the members are being destroyed.
TFtFornIntraForm::~TFtFornIntraForm()
{
    for (QTimer* t : {&TimerFornitore, &TimerCliente, &TimerPagamentoFor, &TimerPagamentoCli, &TimerCodIVAFornitore,
                      &TimerCodIVACliente})
        t->stop();
}

// Builds the page from top to bottom, then links the parties' records to the controls, and
// connects the signals last, because collegaLato reads every pointer of a record.
void TFtFornIntraForm::costruisci()
{
    auto* radice = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    radice->addLayout(g);
    auto pulsante = [this](const char* testo) { return new QPushButton(QString::fromUtf8(testo), this); };
    // A read-only field also refuses the focus, so Tab passes over the values that follow from the
    // invoice type and stops only where something can be typed.
    auto campo = [this](const char* nome, bool solaLettura = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(solaLettura);
        if (solaLettura) e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    auto etichetta = [this](const char* nome, const QString& testo = QString()) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    // The running grid row. Each block places its widgets on it and then raises it, so the order
    // of the blocks is the order on the page and a new block needs no renumbering.
    int riga = 0;

    // The invoice type and its causals.
    ButtonTipoFattura = pulsante("Tipo fatt.");
    ComboTipoFattura = new QComboBox(this);
    ComboTipoFattura->setObjectName(QStringLiteral("ComboTipoFattura"));
    EditFt_Nc = campo("EditFt_Nc", true);
    g->addWidget(ButtonTipoFattura, riga, 0);
    g->addWidget(ComboTipoFattura, riga, 1);
    g->addWidget(EditFt_Nc, riga, 2);
    ++riga;
    // Takes the member pointers by reference and sets them. It must run before those pointers are
    // copied into the parties' records further down.
    auto causale = [&](const char* titolo, const char* nome, const char* statico, QLineEdit*& e, QLabel*& s) {
        g->addWidget(new QLabel(QString::fromUtf8(titolo), this), riga, 0);
        e = campo(nome, true);
        s = etichetta(statico);
        g->addWidget(e, riga, 1);
        g->addWidget(s, riga, 2, 1, 2);
        ++riga;
    };
    causale("Cau. Ft For.", "EditCausaleFtForn", "StaticCausaleFtForn", EditCausaleFtForn, StaticCausaleFtForn);
    causale("Cau. Ft Cli.", "EditCausaleFtCli", "StaticCausaleFtCli", EditCausaleFtCli, StaticCausaleFtCli);
    causale("Cau. Giro", "EditCausaleGiro", "StaticCausaleGiro", EditCausaleGiro, StaticCausaleGiro);
    // One text serves both sides; each notice stands on the row of its own register.
    const QString avviso = QStringLiteral("N° protocollo reg. IVA diverso rispetto a quello calcolato dalle registraz.");
    auto registro = [&](const char* tipo, const char* numero, const char* label, QLineEdit*& t, QLineEdit*& n, QLabel*& l) {
        g->addWidget(new QLabel(QStringLiteral("Reg.IVA"), this), riga, 0);
        auto* h = new QHBoxLayout;
        t = campo(tipo, true);
        n = campo(numero, true);
        h->addWidget(t);
        h->addWidget(n);
        g->addLayout(h, riga, 1);
        l = etichetta(label, avviso);
        l->setStyleSheet(QStringLiteral("color: red"));
        // Hidden until checkProtocollo finds a difference. The text itself never changes, only its
        // visibility.
        l->hide();
        g->addWidget(l, riga, 2, 1, 2);
        ++riga;
    };
    registro("EditTipoRegIVAForn", "EditNRegIVAForn", "LabelAvvisoForn", EditTipoRegIVAForn, EditNRegIVAForn, LabelAvvisoForn);
    registro("EditTipoRegIVACli", "EditNRegIVACli", "LabelAvvisoCli", EditTipoRegIVACli, EditNRegIVACli, LabelAvvisoCli);

    // The document.
    ButtonDataRegistro = pulsante("&Data Reg.");
    EditDataRegistrazione = new TEditData(this);
    EditDataRegistrazione->setObjectName(QStringLiteral("EditDataRegistrazione"));
    // Not typed here: the date changes through the date dialog, which lets the protocols be
    // checked again for the new date.
    EditDataRegistrazione->setReadOnly(true);
    ButtonDataDocumento = pulsante("Data Doc.");
    EditDataDocumento = new TEditData(this);
    EditDataDocumento->setObjectName(QStringLiteral("EditDataDocumento"));
    g->addWidget(ButtonDataRegistro, riga, 0);
    g->addWidget(EditDataRegistrazione, riga, 1);
    g->addWidget(ButtonDataDocumento, riga, 2);
    g->addWidget(EditDataDocumento, riga, 3);
    ++riga;
    ButtonNDocumento = pulsante("N.Doc.");
    EditNDocumento = campo("EditNDocumento");
    EditNDocumento->setMaxLength(20);
    g->addWidget(ButtonNDocumento, riga, 0);
    g->addWidget(EditNDocumento, riga, 1);
    ++riga;
    ButtonImporto = pulsante("Importo");
    EditImporto = campo("EditImporto");
    ButtonImponibile = pulsante("Imponibile");
    EditImponibile = campo("EditImponibile");
    g->addWidget(ButtonImporto, riga, 0);
    g->addWidget(EditImporto, riga, 1);
    g->addWidget(ButtonImponibile, riga, 2);
    g->addWidget(EditImponibile, riga, 3);
    ++riga;
    ButtonDivisa = pulsante("Divisa");
    ComboDivisa = new QComboBox(this);
    ComboDivisa->setObjectName(QStringLiteral("ComboDivisa"));
    // Two hidden lists run parallel to the visible one. The row chosen in ComboDivisa has its code
    // and its rate at the same index here, so the three must be filled together and never sorted
    // separately.
    ComboDivisaCodice = new QComboBox(this);
    ComboDivisaCodice->hide();
    ComboDivisaCambio = new QComboBox(this);
    ComboDivisaCambio->hide();
    ButtonCambio = pulsante("Cambio");
    EditCambio = campo("EditCambio");
    LabelValutaBase = etichetta("LabelValutaBase", QStringLiteral("VB: EURO"));
    g->addWidget(ButtonDivisa, riga, 0);
    g->addWidget(ComboDivisa, riga, 1);
    g->addWidget(ButtonCambio, riga, 2);
    auto* hc = new QHBoxLayout;
    hc->addWidget(EditCambio);
    hc->addWidget(LabelValutaBase);
    g->addLayout(hc, riga, 3);
    ++riga;

    // The two parties: code, VAT code and payment term each.
    auto parte = [&](TLato& l, bool fornitore) {
        // What differs between the sides is chosen from this flag: names, table, width parameter,
        // captions. The rest of the code then works on the record alone.
        l.Fornitore = fornitore;
        l.Nome = fornitore ? QStringLiteral("fornitore") : QStringLiteral("cliente");
        l.Tabella = fornitore ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
        l.ParametroCifre = fornitore ? QStringLiteral("CaratteriRiempimentoFornitori")
                                     : QStringLiteral("CaratteriRiempimentoClienti");
        l.ButtonRicerca = pulsante(fornitore ? "&Forn." : "&Cli.");
        // The digits after "&" are Alt shortcuts. The supplier uses 1, 3 and 4, the customer 2, 5
        // and 6; a repeated one would only move the focus between the buttons that share it.
        l.ButtonEdita = pulsante(fornitore ? "&3.Edit" : "&5.Edit");
        l.EditCodice = campo(fornitore ? "EditCodiceFornitore" : "EditCodiceCliente");
        l.EditCodice->setMaxLength(10);
        l.StaticNome = etichetta(fornitore ? "StaticFornitore" : "StaticCliente");
        l.StaticConto = etichetta(fornitore ? "StaticContoFornitore" : "StaticContoCliente");
        auto* hb = new QHBoxLayout;
        hb->addWidget(l.ButtonRicerca);
        hb->addWidget(l.ButtonEdita);
        g->addLayout(hb, riga, 0);
        g->addWidget(l.EditCodice, riga, 1);
        g->addWidget(l.StaticNome, riga, 2);
        auto* hconto = new QHBoxLayout;
        hconto->addWidget(new QLabel(QStringLiteral("Conto"), this));
        hconto->addWidget(l.StaticConto, 1);
        g->addLayout(hconto, riga, 3);
        ++riga;
        l.ButtonCodIva = pulsante(fornitore ? "&1.Cod.IVA" : "&2.Cod.IVA");
        l.EditCodIva = campo(fornitore ? "EditCodIVAFornitore" : "EditCodIVACliente");
        l.StaticAliquota = etichetta(fornitore ? "StaticAliquotaFornitore" : "StaticAliquotaCliente");
        l.StaticDescrizioneCodIva =
            etichetta(fornitore ? "StaticDescrizioneCodIVAFornitore" : "StaticDescrizioneCodIVACliente");
        g->addWidget(l.ButtonCodIva, riga, 0);
        g->addWidget(l.EditCodIva, riga, 1);
        g->addWidget(l.StaticAliquota, riga, 2);
        g->addWidget(l.StaticDescrizioneCodIva, riga, 3);
        ++riga;
        l.ButtonPagamento = pulsante(fornitore ? "&4.Pagamento" : "&6.Pagamento");
        l.EditPagamento = campo(fornitore ? "EditPagamentoFor" : "EditPagamentoCli");
        l.StaticPagamento = etichetta(fornitore ? "StaticPagamentoFor" : "StaticPagamentoCli");
        g->addWidget(l.ButtonPagamento, riga, 0);
        g->addWidget(l.EditPagamento, riga, 1);
        g->addWidget(l.StaticPagamento, riga, 2, 1, 2);
        ++riga;
    };
    TLato& f = *fornitore_;
    TLato& c = *cliente_;
    parte(f, true);
    parte(c, false);
    // The form's members become second names for the widgets just made, so a change through either
    // name shows in the other. They must be set again if a record's widget is ever replaced.
    ButtonFornitore = f.ButtonRicerca;
    ButtonEditaFor = f.ButtonEdita;
    EditCodiceFornitore = f.EditCodice;
    StaticFornitore = f.StaticNome;
    StaticContoFornitore = f.StaticConto;
    ButtonCodIVAFornitore = f.ButtonCodIva;
    EditCodIVAFornitore = f.EditCodIva;
    StaticAliquotaFornitore = f.StaticAliquota;
    StaticDescrizioneCodIVAFornitore = f.StaticDescrizioneCodIva;
    ButtonPagamentoFor = f.ButtonPagamento;
    EditPagamentoFor = f.EditPagamento;
    StaticPagamentoFor = f.StaticPagamento;
    ButtonCliente = c.ButtonRicerca;
    ButtonEditaCli = c.ButtonEdita;
    EditCodiceCliente = c.EditCodice;
    StaticCliente = c.StaticNome;
    StaticContoCliente = c.StaticConto;
    ButtonCodIVACliente = c.ButtonCodIva;
    EditCodIVACliente = c.EditCodIva;
    StaticAliquotaCliente = c.StaticAliquota;
    StaticDescrizioneCodIVACliente = c.StaticDescrizioneCodIva;
    ButtonPagamentoCli = c.ButtonPagamento;
    EditPagamentoCli = c.EditPagamento;
    StaticPagamentoCli = c.StaticPagamento;
    // Here the link runs the other way: the causal and register fields were created before the
    // parties, so the records take them from the form's members.
    f.EditCausale = EditCausaleFtForn;
    f.StaticCausale = StaticCausaleFtForn;
    f.EditTipoRegIva = EditTipoRegIVAForn;
    f.EditNRegIva = EditNRegIVAForn;
    f.LabelAvviso = LabelAvvisoForn;
    // The timers are told apart by what they decode, one per field and side, so typing in one
    // field does not delay the decoding of another.
    f.TimerCodice = &TimerFornitore;
    f.TimerPagamento = &TimerPagamentoFor;
    f.TimerCodIva = &TimerCodIVAFornitore;
    c.EditCausale = EditCausaleFtCli;
    c.StaticCausale = StaticCausaleFtCli;
    c.EditTipoRegIva = EditTipoRegIVACli;
    c.EditNRegIva = EditNRegIVACli;
    c.LabelAvviso = LabelAvvisoCli;
    c.TimerCodice = &TimerCliente;
    c.TimerPagamento = &TimerPagamentoCli;
    c.TimerCodIva = &TimerCodIVACliente;

    // Tells that this supplier already has instalments for this document number and date. It does
    // not block the confirmation; scrivi then adds no instalments.
    LabelScadenzePresenti = etichetta("LabelScadenzePresenti", QStringLiteral("Rilevate scadenze già presenti"));
    LabelScadenzePresenti->setStyleSheet(QStringLiteral("color: red"));
    LabelScadenzePresenti->hide();
    radice->addWidget(LabelScadenzePresenti);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Enter in a field does not confirm: the code edits give it a meaning.
    for (QPushButton* p : {ButtonOk, ButtonCancel}) {
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    radice->addLayout(b);
    resize(760, 560);

    // ---- events
    auto gestore = [this](auto&& f) { return plat::guarded(std::forward<decltype(f)>(f), this); };
    // activated fires for a choice by the user only. Filling the lists and setting the index from
    // code therefore runs neither of these two handlers.
    connect(ComboTipoFattura, &QComboBox::activated, this, gestore([this] { ComboTipoFatturaSelect(); }));
    connect(ComboDivisa, &QComboBox::activated, this, gestore([this] { ComboDivisaSelect(); }));
    connect(ButtonDataRegistro, &QPushButton::clicked, this, gestore([this] { ButtonDataRegistroClick(); }));
    connect(ButtonOk, &QPushButton::clicked, this, gestore([this] { ButtonOkClick(); }));
    // Closes without a handler, so nothing is checked. eventFilter also looks for this button, to
    // let the user leave an invalid field through it.
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    // The focus buttons.
    const std::pair<QPushButton*, QWidget*> fuochi[] = {
        {ButtonTipoFattura, ComboTipoFattura}, {ButtonDataDocumento, EditDataDocumento},
        {ButtonNDocumento, EditNDocumento},    {ButtonImporto, EditImporto},
        {ButtonImponibile, EditImponibile},    {ButtonDivisa, ComboDivisa},
        {ButtonCambio, EditCambio}};
    // The widget is copied into the capture by name because a structured binding cannot be
    // captured directly in C++17. It is also the connection's context, so the link ends with the
    // widget.
    for (const auto& [p, w] : fuochi) connect(p, &QPushButton::clicked, w, [w = w] { w->setFocus(); });
    for (QLineEdit* e : {EditImporto, EditImponibile, EditCambio}) PuntoInVirgola(e);
    // The notice depends on number, date and supplier together. A change of any of them makes it
    // out of date, so it goes at once and is looked up again when the field is left.
    connect(EditNDocumento, &QLineEdit::textChanged, this, [this] { LabelScadenzePresenti->hide(); });
    connect(EditDataDocumento, &QLineEdit::textChanged, this, [this] { LabelScadenzePresenti->hide(); });
    // These two are watched only for the loss of focus, when the search for existing instalments
    // is repeated.
    for (QWidget* w : {static_cast<QWidget*>(EditNDocumento), static_cast<QWidget*>(EditDataDocumento)})
        w->installEventFilter(this);
    // Only now are all the pointers of both records set, timers and register fields included.
    collegaLato(f);
    collegaLato(c);
}

// Wires one party. The handlers that query go through plat::guarded; those that only clear labels
// and start timers are connected directly.
void TFtFornIntraForm::collegaLato(TLato& l)
{
    auto gestore = [this](auto&& f) { return plat::guarded(std::forward<decltype(f)>(f), this); };
    // Single-shot, so a pause in typing gives one decoding. start() on a running timer begins its
    // interval again, which is what puts the query off until typing stops.
    for (QTimer* t : {l.TimerCodice, l.TimerPagamento, l.TimerCodIva}) {
        t->setSingleShot(true);
        t->setInterval(kRitardoDecodifica);
    }
    // A plain pointer is enough for the captures: the records live as long as the form, which is
    // the context of the connections.
    TLato* p = &l;
    // The decoded texts go at the first change, so the name and account of the former code never
    // stand beside a new one. Setting the text from code comes through here too, and the methods
    // that do so mostly decode at once, which stops the timer.
    connect(l.EditCodice, &QLineEdit::textChanged, this, [this, p] {
        p->StaticNome->clear();
        p->StaticConto->clear();
        // The instalments searched for are the supplier's, so a new customer code leaves the
        // notice as it is.
        if (p->Fornitore) LabelScadenzePresenti->hide();
        p->TimerCodice->start();
    });
    connect(l.EditPagamento, &QLineEdit::textChanged, this, [p] {
        p->StaticPagamento->clear();
        p->TimerPagamento->start();
    });
    connect(l.EditCodIva, &QLineEdit::textChanged, this, [p] {
        p->StaticAliquota->clear();
        p->StaticDescrizioneCodIva->clear();
        p->TimerCodIva->start();
    });
    // The result of a timed decoding is ignored: while the user is still typing, an unknown code
    // just shows no name. The refusal waits until the field is left.
    connect(l.TimerCodice, &QTimer::timeout, this, gestore([this, p] { decodificaParte(*p); }));
    connect(l.TimerPagamento, &QTimer::timeout, this, gestore([this, p] { decodificaPagamento(*p); }));
    connect(l.TimerCodIva, &QTimer::timeout, this, gestore([this, p] { decodificaCodIva(*p); }));
    connect(l.ButtonRicerca, &QPushButton::clicked, this, gestore([this, p] { ricercaParte(*p); }));
    connect(l.ButtonEdita, &QPushButton::clicked, this, gestore([this, p] { editaParte(*p); }));
    connect(l.ButtonPagamento, &QPushButton::clicked, this, gestore([this, p] { ricercaPagamento(*p); }));
    connect(l.ButtonCodIva, &QPushButton::clicked, this, gestore([this, p] { ricercaCodIva(*p); }));
    // Qt's edits have no signal for gaining the focus, which is needed to remember the text on
    // entry, so entering and leaving are followed through eventFilter.
    for (QLineEdit* e : {l.EditCodice, l.EditPagamento, l.EditCodIva}) e->installEventFilter(this);
}

// Fills the lists once, when the window is created, within one read transaction. A type or
// currency added later appears only in a new window.
void TFtFornIntraForm::caricaElenchi()
{
    TTabXForm& ctx = contesto();
    TransazioneLettura tr(&ctx.IBDatabase1);
    plat::Statement s(&ctx.IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT TIPO FROM INIFTINT ORDER BY TIPO"));
    s.execQuery();
    for (; !s.eof(); s.next()) ComboTipoFattura->addItem(TestoCampo(s, "TIPO"));
    s.close();
    // The first item added to an empty combo box is selected by Qt. Taking the selection away
    // makes the user choose a type, and verifica refuses an index below 0.
    ComboTipoFattura->setCurrentIndex(-1);
    // A blank first row in all three lists: index 0 means no currency, and the lists stay aligned.
    // ComboDivisaSelect and verifica therefore use only indexes above 0.
    for (QComboBox* c : {ComboDivisa, ComboDivisaCodice, ComboDivisaCambio}) c->addItem(QString());
    s.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE, CAMBIO FROM DIVISE ORDER BY DESCRIZIONE"));
    s.execQuery();
    for (; !s.eof(); s.next()) {
        ComboDivisa->addItem(TestoCampo(s, "DESCRIZIONE"));
        ComboDivisaCodice->addItem(TestoCampo(s, "CODICE"));
        // A null rate becomes an empty text and not "0", so choosing that currency proposes
        // nothing. The others are written with floatToStr, to be read back by strToFloat on
        // confirmation.
        const plat::Value cambio = s.fieldByName(QStringLiteral("CAMBIO"));
        ComboDivisaCambio->addItem(cambio.isNull() ? QString() : plat::floatToStr(cambio.asFloat()));
    }
    s.close();
}

// ---------------------------------------------------------------- invoice type and protocols

void TFtFornIntraForm::ComboTipoFatturaSelect()
{
    // The former type's causals, registers and credit note flag go first. If the new type is not
    // found, the empty causal fields remain and verifica stops the confirmation there.
    EditFt_Nc->clear();
    notaCredito_ = false;
    for (QLineEdit* e : {EditCausaleFtForn, EditCausaleFtCli, EditCausaleGiro, EditTipoRegIVAForn, EditNRegIVAForn,
                         EditTipoRegIVACli, EditNRegIVACli})
        e->clear();
    for (QLabel* l : {StaticCausaleFtForn, StaticCausaleFtCli, StaticCausaleGiro}) l->clear();
    const QString tipo = ComboTipoFattura->currentText();
    if (ComboTipoFattura->currentIndex() < 0 || tipo.isEmpty()) return;
    QString ftNc, causaleForn, causaleCli, causaleGiro;
    // The texts are copied out inside the callback, while the statement stands on the row. The
    // lookups of the causals start only after this query has ended.
    const bool trovato =
        LeggiRiga(contesto().IBDatabase1,
                  QStringLiteral("SELECT FT_NC, CAUSALEFTFORN, CAUSALEFTCLI, CAUSALEGIRO FROM INIFTINT WHERE TIPO = :TIPO"),
                  {{QStringLiteral("TIPO"), tipo}}, [&](const plat::Statement& s) {
                      ftNc = TestoCampo(s, "FT_NC");
                      causaleForn = TestoCampo(s, "CAUSALEFTFORN");
                      causaleCli = TestoCampo(s, "CAUSALEFTCLI");
                      causaleGiro = TestoCampo(s, "CAUSALEGIRO");
                  });
    if (!trovato) return;
    // Only "N" marks a credit note; another value, or none, counts as an invoice. The flag swaps
    // the sides of the transfer and sets TIPODOC on the instalments.
    notaCredito_ = ftNc == QLatin1String("N");
    EditFt_Nc->setText(notaCredito_ ? QStringLiteral("NOTA CRED.") : QStringLiteral("FATTURA"));
    // The same steps for each side with its own causal. The supplier's and the customer's causal
    // may name different VAT codes and registers.
    for (const auto& [l, codice] : {std::pair<TLato*, QString>{fornitore_.get(), causaleForn}, {cliente_.get(), causaleCli}}) {
        l->EditCausale->setText(codice);
        TCausale c;
        // A code without a row stays visible but without description, and the other side is still
        // filled. The refusal comes from verifica, which decodes it again.
        if (!modulo().DecodificaCausale(codice, c)) continue;
        l->StaticCausale->setText(c.Descrizione);
        // The causal's VAT code replaces the one in the field, even when the causal has none. The
        // change starts the timer; the decoding right after it stops the timer and shows the rate
        // at once.
        l->EditCodIva->setText(c.IvaAutomazioni);
        decodificaCodIva(*l);
        l->EditTipoRegIva->setText(c.TipoRegistroIva);
        // With neither type nor number the field stays empty. A register type with number 0 shows
        // "0", since the number then belongs to a register.
        l->EditNRegIva->setText(c.TipoRegistroIva.isEmpty() && c.NRegistroIva == 0 ? QString()
                                                                                    : QString::number(c.NRegistroIva));
        // Only a causal with both a VAT register and a protocol setting is compared; for the
        // others there is no protocol to check.
        if (!c.TipoRegistroIva.isEmpty() && c.NumeroProtocollo) checkProtocollo(*l);
    }
    EditCausaleGiro->setText(causaleGiro);
    TCausale giro;
    if (modulo().DecodificaCausale(causaleGiro, giro)) StaticCausaleGiro->setText(giro.Descrizione);
}

// Compares the protocol number from the register with the one worked out from the registrations up
// to the date field, and shows the notice when they differ. It only informs: verifica does not
// look at the result.
void TFtFornIntraForm::checkProtocollo(TLato& l)
{
    // Hidden first, so that a side without register type, which returns below, keeps no notice
    // from an earlier check.
    l.LabelAvviso->hide();
    const QString tipo = l.EditTipoRegIva->text().trimmed();
    if (tipo.isEmpty()) return;
    const QString numero = l.EditNRegIva->text().trimmed();
    const int registro = modulo().CalcolaNumProtocolloDaRegistro(tipo, numero);
    const int registrazioni = modulo().CalcolaNProtocolloDaPNota(tipo, numero, EditDataRegistrazione->text().trimmed());
    l.LabelAvviso->setVisible(registro != registrazioni);
}

void TFtFornIntraForm::CheckNumProtocolloForn() { checkProtocollo(*fornitore_); }
void TFtFornIntraForm::CheckNumProtocolloCli() { checkProtocollo(*cliente_); }

void TFtFornIntraForm::ButtonDataRegistroClick()
{
    // Starts from the date shown and hands it back only on OK; a cancelled dialog changes nothing.
    TDataRegForm dialogo(this, ModuloContabile);
    dialogo.EditDataRegistrazione->setText(EditDataRegistrazione->text());
    if (dialogo.showModal() != plat::mrOk) return;
    EditDataRegistrazione->setText(dialogo.EditDataRegistrazione->text().trimmed());
    // The number taken from the registrations depends on the registration date, so a new date can
    // make either side's notice appear or go.
    CheckNumProtocolloForn();
    CheckNumProtocolloCli();
}

// ---------------------------------------------------------------- decodings

bool TFtFornIntraForm::decodificaParte(TLato& l)
{
    // Stops the pending timer first, so a direct call is not followed by a second query for the
    // same code. The labels are emptied before the lookup and stay empty when no row is found.
    l.TimerCodice->stop();
    l.StaticNome->clear();
    l.StaticConto->clear();
    const QString codice = l.EditCodice->text().trimmed();
    // An empty code counts as valid here, since nothing is wrong while the page is being filled.
    // That a code is required is tested only by verifica.
    if (codice.isEmpty()) return true;
    // The answer is whether the code has a row. The code goes in as a bound value; only the table
    // name is joined to the text.
    return LeggiRiga(contesto().IBDatabase1, QStringLiteral("SELECT RAGSOC, CONTO FROM ") + l.Tabella + QStringLiteral(" WHERE CODICE = :CODICE"),
                     {{QStringLiteral("CODICE"), codice}}, [&](const plat::Statement& s) {
                         l.StaticNome->setText(TestoCampo(s, "RAGSOC"));
                         l.StaticConto->setText(TestoCampo(s, "CONTO"));
                     });
}

// Works like the decoding of a party, but the code column is a number: "abc" is refused without
// reaching the database, and an empty term is accepted because terms are optional.
bool TFtFornIntraForm::decodificaPagamento(TLato& l)
{
    l.TimerPagamento->stop();
    l.StaticPagamento->clear();
    const QString testo = l.EditPagamento->text().trimmed();
    if (testo.isEmpty()) return true;
    const std::optional<qint32> codice = intero(testo);
    if (!codice) return false;
    return LeggiRiga(contesto().IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM PAGAMENT WHERE CODICE = :CODICE"),
                     {{QStringLiteral("CODICE"), *codice}},
                     [&](const plat::Statement& s) { l.StaticPagamento->setText(TestoCampo(s, "DESCRIZIONE")); });
}

// Same pattern for the VAT code, with two labels. An empty code returns true, so a caller that
// needs one has to test for it.
bool TFtFornIntraForm::decodificaCodIva(TLato& l)
{
    l.TimerCodIva->stop();
    l.StaticAliquota->clear();
    l.StaticDescrizioneCodIva->clear();
    const QString testo = l.EditCodIva->text().trimmed();
    if (testo.isEmpty()) return true;
    const std::optional<qint32> codice = intero(testo);
    if (!codice) return false;
    return LeggiRiga(contesto().IBDatabase1, QStringLiteral("SELECT ALIQUOTA, DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :CODICE"),
                     {{QStringLiteral("CODICE"), *codice}}, [&](const plat::Statement& s) {
                         const plat::Value a = s.fieldByName(QStringLiteral("ALIQUOTA"));
                         // A VAT code whose rate is null is shown with rate 0, so an empty label
                         // means that no code was decoded.
                         l.StaticAliquota->setText(FormattaNumeroFormato(QStringLiteral("##0.00"), a.isNull() ? 0 : a.asFloat()));
                         l.StaticDescrizioneCodIva->setText(TestoCampo(s, "DESCRIZIONERIDOTTA"));
                     });
}

bool TFtFornIntraForm::DecodificaFornitore() { return decodificaParte(*fornitore_); }
bool TFtFornIntraForm::DecodificaCliente() { return decodificaParte(*cliente_); }
bool TFtFornIntraForm::DecodificaPagamentoFornitore() { return decodificaPagamento(*fornitore_); }
bool TFtFornIntraForm::DecodificaPagamentoCliente() { return decodificaPagamento(*cliente_); }
bool TFtFornIntraForm::DecodificaCodIVAFornitore() { return decodificaCodIva(*fornitore_); }
bool TFtFornIntraForm::DecodificaCodIVACliente() { return decodificaCodIva(*cliente_); }

// Proposes the payment term held on the party's own row. A term already in the field stands,
// whether typed or proposed for a party chosen before.
void TFtFornIntraForm::agganciaPagamento(TLato& l)
{
    if (!l.EditPagamento->text().trimmed().isEmpty()) return;
    QString pagamento;
    LeggiRiga(contesto().IBDatabase1, QStringLiteral("SELECT CODICEPAGAMENTO FROM ") + l.Tabella + QStringLiteral(" WHERE CODICE = :CODICE"),
              {{QStringLiteral("CODICE"), l.EditCodice->text().trimmed()}},
              [&](const plat::Statement& s) { pagamento = TestoCampo(s, "CODICEPAGAMENTO"); });
    // Both an unknown party and a party without a term end here, with the field left empty.
    if (pagamento.isEmpty()) return;
    l.EditPagamento->setText(pagamento);
    // Kept as the initial text as well, so leaving the field without touching the proposal does
    // not count as a change.
    l.PagamentoIniziale = pagamento;
    decodificaPagamento(l);
}

void TFtFornIntraForm::AgganciaPagamentoFornitore() { agganciaPagamento(*fornitore_); }
void TFtFornIntraForm::AgganciaPagamentoCliente() { agganciaPagamento(*cliente_); }

// Tells whether this supplier already has instalments for this document. It serves twice: for the
// notice on the page, and in scrivi to avoid a second set for the same document.
bool TFtFornIntraForm::VerificaEsistenzaScadFor(const QString& dataDocumento, const QString& nDocumento,
                                                const QString& codiceFornitore)
{
    const QString numero = nDocumento.trimmed(), fornitore = codiceFornitore.trimmed();
    // All three keys are needed. While one is missing, or the date cannot be read, the answer is
    // false without a query, so a half-filled page shows no notice.
    if (dataDocumento.trimmed().isEmpty() || numero.isEmpty() || fornitore.isEmpty()) return false;
    QDate data;
    if (!plat::strToDate(dataDocumento.trimmed(), data)) return false;
    // The number is converted as scrivi converts it before storing; without that, a number
    // containing a quote would never match its own row. One row is enough for the answer, hence
    // FIRST 1.
    return LeggiRiga(contesto().IBDatabase1,
                     QStringLiteral("SELECT FIRST 1 CODICEINTERNO FROM SCADFOR WHERE DATADOCUMENTO = :DATA AND "
                                    "NUMERODOCUMENTO = :NUMERO AND CODICEPERSONA = :FORNITORE"),
                     {{QStringLiteral("DATA"), data},
                      {QStringLiteral("NUMERO"), ApiceAcuto(numero)},
                      {QStringLiteral("FORNITORE"), fornitore}});
}

// Only ever shows the notice. Hiding it is left to the change handlers of the three fields, so a
// search that finds nothing does not touch the label.
void TFtFornIntraForm::mostraScadenzePresenti()
{
    if (VerificaEsistenzaScadFor(EditDataDocumento->text(), EditNDocumento->text(), EditCodiceFornitore->text()))
        LabelScadenzePresenti->show();
}

// Brings forward the decodings still waiting on their delay, so that a confirmation within 200 ms
// of the last key starts with up-to-date labels. The results are not used: verifica reads the
// codes itself.
void TFtFornIntraForm::EseguiTimerInSospeso()
{
    for (TLato* l : {fornitore_.get(), cliente_.get()}) {
        if (l->TimerCodice->isActive()) decodificaParte(*l);
        if (l->TimerPagamento->isActive()) decodificaPagamento(*l);
        if (l->TimerCodIva->isActive()) decodificaCodIva(*l);
    }
}

// ---------------------------------------------------------------- leaving the edits

bool TFtFornIntraForm::rifiuta(const QString& testo, QWidget* campo)
{
    // Always returns false, so a check can be written as "return rifiuta(...)" and message, focus
    // and refusal stay together.
    Avviso(testo);
    // The focus is set from the event queue. Called while a field is losing the focus, a direct
    // setFocus would be undone when the running change of focus is completed. A null widget means
    // there is no field to go back to.
    if (campo) QMetaObject::invokeMethod(campo, [campo] { campo->setFocus(); }, Qt::QueuedConnection);
    return false;
}

// The text on entry is the measure for codiceUscito: only a different text on leaving causes a
// check and a new proposal.
void TFtFornIntraForm::codiceEntrato(TLato& l) { l.CodiceIniziale = l.EditCodice->text(); }

// Runs on leaving the code and, through codiceInvio, on Enter. A changed code is decoded, then
// either refused and cleared, or accepted with what follows from the choice of a party.
void TFtFornIntraForm::codiceUscito(TLato& l)
{
    const QString testo = l.EditCodice->text();
    if (testo == l.CodiceIniziale) {
        // Typed over and back: the change hid the instalments' notice.
        if (l.Fornitore && !testo.trimmed().isEmpty()) mostraScadenzePresenti();
        return;
    }
    // Set before the check, so the same text is not checked a second time when Enter is followed
    // by leaving the field.
    l.CodiceIniziale = testo;
    // Emptying the code is allowed and needs no message. The payment term proposed for the former
    // party stays in its field.
    if (testo.trimmed().isEmpty()) return;
    // On an unknown code the field and the initial text are both emptied. They match again, so the
    // user can leave the empty field without a second message.
    if (!decodificaParte(l)) {
        l.EditCodice->clear();
        l.CodiceIniziale.clear();
        rifiuta(QStringLiteral("Attenzione: impostato codice ") + l.Nome + QStringLiteral(" non valido"), l.EditCodice);
        return;
    }
    parteScelta(l);
}

// A party that names a row: the supplier's instalments of this document
// are told, and the party's payment term proposed.
void TFtFornIntraForm::parteScelta(TLato& l)
{
    // Expects a code already decoded, because both steps read it from the edit. The term is
    // proposed for either side, the notice only for the supplier.
    if (l.Fornitore) mostraScadenzePresenti();
    agganciaPagamento(l);
}

// Enter completes the code to the company's width and then treats the field as left, so the user
// sees the party without moving on.
void TFtFornIntraForm::codiceInvio(TLato& l)
{
    bool ok = false;
    // A missing or unreadable width falls back to 4 digits.
    int cifre = contesto().ValoreTabX(l.ParametroCifre, false).trimmed().toInt(&ok);
    if (!ok) cifre = 4;
    QString codice = l.EditCodice->text().trimmed();
    // A shorter code is completed to the company's width; a longer one is
    // a code of its own and stays as typed.
    if (!codice.isEmpty() && codice.size() < cifre) codice = RiempiSinistra(codice, cifre);
    // Turns blanks into zeros, also those within the code: with width 4, "1 23" is not padded and
    // becomes "1023", while "12345" is longer and stays as typed.
    codice.replace(QLatin1Char(' '), QLatin1Char('0'));
    // Written back only when different. This spares a needless change signal, although one that
    // merely restated the text would not be emitted by Qt anyway.
    if (codice != l.EditCodice->text()) l.EditCodice->setText(codice);
    // Also records the completed code as the initial text, so the later loss of focus finds no
    // change and asks nothing more.
    codiceUscito(l);
}

// Checks a changed term. An empty one passes, because decodificaPagamento accepts it; an unknown
// one is cleared together with the initial text, so the emptied field can be left.
void TFtFornIntraForm::pagamentoUscito(TLato& l)
{
    const QString testo = l.EditPagamento->text();
    if (testo == l.PagamentoIniziale) return;
    l.PagamentoIniziale = testo;
    if (decodificaPagamento(l)) return;
    l.EditPagamento->clear();
    l.PagamentoIniziale.clear();
    rifiuta(QStringLiteral("Attenzione: impostato codice pagamento ") + l.Nome + QStringLiteral(" non valido"),
            l.EditPagamento);
}

// No initial text is kept for the VAT code, so each time a filled field is left it is decoded
// again. This also completes a decoding still waiting on its timer.
void TFtFornIntraForm::codIvaUscito(TLato& l)
{
    if (l.EditCodIva->text().trimmed().isEmpty() || decodificaCodIva(l)) return;
    l.EditCodIva->clear();
    rifiuta(QStringLiteral("Attenzione: impostato codice IVA ") + l.Nome + QStringLiteral(" non valido"), l.EditCodIva);
}

void TFtFornIntraForm::EditCodiceFornitoreEnter() { codiceEntrato(*fornitore_); }
void TFtFornIntraForm::EditCodiceFornitoreExit() { codiceUscito(*fornitore_); }
void TFtFornIntraForm::EditCodiceFornitoreInvio() { codiceInvio(*fornitore_); }
void TFtFornIntraForm::EditCodiceClienteEnter() { codiceEntrato(*cliente_); }
void TFtFornIntraForm::EditCodiceClienteExit() { codiceUscito(*cliente_); }
void TFtFornIntraForm::EditCodiceClienteInvio() { codiceInvio(*cliente_); }
void TFtFornIntraForm::EditPagamentoForEnter() { fornitore_->PagamentoIniziale = EditPagamentoFor->text(); }
void TFtFornIntraForm::EditPagamentoForExit() { pagamentoUscito(*fornitore_); }
void TFtFornIntraForm::EditPagamentoCliEnter() { cliente_->PagamentoIniziale = EditPagamentoCli->text(); }
void TFtFornIntraForm::EditPagamentoCliExit() { pagamentoUscito(*cliente_); }
void TFtFornIntraForm::EditCodIVAFornitoreExit() { codIvaUscito(*fornitore_); }
void TFtFornIntraForm::EditCodIVAClienteExit() { codIvaUscito(*cliente_); }
void TFtFornIntraForm::EditNDocumentoExit() { mostraScadenzePresenti(); }
void TFtFornIntraForm::EditDataDocumentoExit() { mostraScadenzePresenti(); }

// Receives the events of the watched edits before they do. Focus events run the checks and still
// reach the edit; only Enter in a party code is swallowed.
bool TFtFornIntraForm::eventFilter(QObject* watched, QEvent* e)
{
    // The other kinds of event, such as painting and mouse moves, leave at once, before the sides
    // are searched.
    const QEvent::Type tipo = e->type();
    if (tipo != QEvent::FocusIn && tipo != QEvent::FocusOut && tipo != QEvent::KeyPress)
        return plat::Dialog::eventFilter(watched, e);
    if (tipo == QEvent::FocusOut) {
        // A box, a pop-up or another window took the focus, or the user
        // gives the window up: no leaving of the field.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        // When the loss of focus is delivered, Qt already reports the widget that takes over. That
        // is how Cancel is recognised here before its click, so an invalid code raises no message
        // on the way out.
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason ||
            QApplication::focusWidget() == ButtonCancel)
            return plat::Dialog::eventFilter(watched, e);
    }
    // Set only after codiceInvio has returned, and tells the end of the method to stop the key
    // there.
    bool consumato = false;
    // The checks query the database and may throw, and an exception must not pass through Qt's
    // event delivery. The guard stands around the whole dispatch for that reason.
    plat::runGuarded([&] {
        for (TLato* l : {fornitore_.get(), cliente_.get()}) {
            if (watched == l->EditCodice) {
                if (tipo == QEvent::FocusIn) codiceEntrato(*l);
                else if (tipo == QEvent::FocusOut) codiceUscito(*l);
                else {
                    const int k = static_cast<QKeyEvent*>(e)->key();
                    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                        codiceInvio(*l);
                        consumato = true;
                    }
                }
            } else if (watched == l->EditPagamento) {
                if (tipo == QEvent::FocusIn) l->PagamentoIniziale = l->EditPagamento->text();
                else if (tipo == QEvent::FocusOut) pagamentoUscito(*l);
            } else if (watched == l->EditCodIva && tipo == QEvent::FocusOut) {
                codIvaUscito(*l);
            }
        }
        // Number and date have no validity check on leaving; what counts is whether the supplier,
        // if already entered, has instalments for them.
        if (tipo == QEvent::FocusOut && (watched == EditNDocumento || watched == EditDataDocumento))
            mostraScadenzePresenti();
    }, this);
    // Swallowed so that Enter does not travel on to the dialog. Other events continue, since the
    // edit needs its focus events for cursor and selection.
    if (consumato) return true;
    return plat::Dialog::eventFilter(watched, e);
}

// ---------------------------------------------------------------- searches and the party windows

void TFtFornIntraForm::ricercaParte(TLato& l)
{
    // Remains empty when the search ends without a choice, and then the field keeps its code.
    QString codice;
    if (l.Fornitore)
        modulo().RicercaFornitore(l.EditCodice->text().trimmed(), codice);
    else
        modulo().RicercaCliente(l.EditCodice->text().trimmed(), codice);
    if (codice.isEmpty()) return;
    l.EditCodice->setText(codice);
    // The chosen code counts as the entered one, so leaving the field does not check it again.
    // What leaving would have done is therefore called directly below.
    l.CodiceIniziale = codice;
    l.EditCodice->setFocus();
    // Decodes at once and stops the timer that setText started. Its answer is not needed, as the
    // code was picked from the search.
    decodificaParte(l);
    parteScelta(l);
}

// Opens the search from the typed term. An empty result means no choice and leaves the field
// alone.
void TFtFornIntraForm::ricercaPagamento(TLato& l)
{
    QString codice;
    modulo().RicercaPagamento(l.EditPagamento->text().trimmed(), codice);
    if (codice.isEmpty()) return;
    // No direct decoding here: the change starts the payment timer, and that fills in the
    // description shortly afterwards.
    l.EditPagamento->setText(codice);
    l.EditPagamento->setFocus();
}

void TFtFornIntraForm::ricercaCodIva(TLato& l)
{
    QString codice;
    modulo().RicercaCodiceIva(l.EditCodIva->text().trimmed(), codice);
    if (codice.isEmpty()) return;
    l.EditCodIva->setText(codice);
    l.EditCodIva->setFocus();
    // Shows rate and description without waiting for the timer.
    decodificaCodIva(l);
}

void TFtFornIntraForm::ButtonFornitoreClick() { ricercaParte(*fornitore_); }
void TFtFornIntraForm::ButtonClienteClick() { ricercaParte(*cliente_); }
void TFtFornIntraForm::ButtonCodIVAFornitoreClick() { ricercaCodIva(*fornitore_); }
void TFtFornIntraForm::ButtonCodIVAClienteClick() { ricercaCodIva(*cliente_); }
void TFtFornIntraForm::ButtonPagamentoForClick() { ricercaPagamento(*fornitore_); }
void TFtFornIntraForm::ButtonPagamentoCliClick() { ricercaPagamento(*cliente_); }

// Opens the party's window on the code in the field and takes back what was chosen there. The
// returned values are used directly, so the code and the term come from the same reply.
void TFtFornIntraForm::editaParte(TLato& l)
{
    TRichiestaApertura r;
    r.SlotContesto = TabX;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerEditazione");
    r.Codice = l.EditCodice->text().trimmed();
    // Three outcomes end without a change: the window did not open, the code has no row (the only
    // one with a message), or the user closed it without choosing.
    if (!ApriFinestra(l.Fornitore ? Finestre::RicercaFornitore : Finestre::RicercaCliente, r)) return;
    if (!r.Esito) {
        Avviso(QStringLiteral("Attenzione: codice ") + l.Nome + QStringLiteral(" inesistente"));
        return;
    }
    if (!r.Scelto) return;
    const auto codice = r.Valori.find(QStringLiteral("CODICE"));
    if (codice == r.Valori.end()) return;
    // The code is set before the initial text is read back from the edit, so the two agree even if
    // the edit shortens the text to its maximum length.
    l.EditCodice->setText(codice->second.toString().trimmed());
    l.CodiceIniziale = l.EditCodice->text();
    l.EditCodice->setFocus();
    const auto pagamento = r.Valori.find(QStringLiteral("CODICEPAGAMENTO"));
    // The party's term is only proposed: one already in the field is kept. Without the value in
    // the reply the field stays empty.
    if (l.EditPagamento->text().trimmed().isEmpty() && pagamento != r.Valori.end()) {
        l.EditPagamento->setText(pagamento->second.toString().trimmed());
        l.PagamentoIniziale = l.EditPagamento->text();
        decodificaPagamento(l);
    }
    // Needed here because setText emptied the name and account and started the timer.
    decodificaParte(l);
    if (l.Fornitore) mostraScadenzePresenti();
}

void TFtFornIntraForm::ButtonEditaForClick() { editaParte(*fornitore_); }
void TFtFornIntraForm::ButtonEditaCliClick() { editaParte(*cliente_); }

// Proposes the rate of the chosen currency from the parallel list. The blank row and no selection
// propose nothing, and a rate already in the field is kept: once it is emptied, the next choice
// can propose its own.
void TFtFornIntraForm::ComboDivisaSelect()
{
    const int i = ComboDivisa->currentIndex();
    if (i <= 0 || !EditCambio->text().trimmed().isEmpty()) return;
    EditCambio->setText(ComboDivisaCambio->itemText(i));
}

// ---------------------------------------------------------------- confirmation

void TFtFornIntraForm::ButtonOkClick()
{
    // The order matters: decodings first, then the checks that fill the data, then the composition
    // that relies on those checks, and the writing last. The data is new at each press, so nothing
    // remains from a refused attempt.
    EseguiTimerInSospeso();
    TDatiConferma d;
    if (!verifica(d)) return;
    componi(d);
    // The window closes with OK only when each step of the writing succeeded. After a refusal or
    // an error it stays open with the fields as they were.
    if (!scrivi(d)) return;
    setModalResult(plat::mrOk);
}

// Checks the page from top to bottom and stops at the first failure, so the user gets one message
// at a time. It fills the data as it goes, and later checks use values read by earlier ones. It
// reads the edits and the database, not the decoded labels.
bool TFtFornIntraForm::verifica(TDatiConferma& d)
{
    TTabXForm& ctx = contesto();
    const auto q = [](const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); };

    // 1-4: the type, the dates and the amounts.
    if (ComboTipoFattura->currentIndex() < 0 || ComboTipoFattura->currentText().isEmpty())
        return rifiuta(QStringLiteral("Attenzione: impostare il tipo fattura"), ComboTipoFattura);
    // Empty and unreadable are told apart, each with its own message, here and for the other date
    // and the amounts.
    const QString dataDoc = EditDataDocumento->text().trimmed();
    if (dataDoc.isEmpty()) return rifiuta(QStringLiteral("Attenzione: è necessario impostare la data documento"), EditDataDocumento);
    if (!plat::strToDate(dataDoc, d.DataDocumento))
        return rifiuta(QStringLiteral("Attenzione: è necessario impostare una data documento valida"), EditDataDocumento);
    const QString dataReg = EditDataRegistrazione->text().trimmed();
    if (dataReg.isEmpty())
        return rifiuta(QStringLiteral("Attenzione: è necessario impostare la data registrazione"), EditDataRegistrazione);
    if (!plat::strToDate(dataReg, d.DataRegistrazione))
        return rifiuta(QStringLiteral("Attenzione: è necessario impostare una data registrazione valida"),
                       EditDataRegistrazione);
    // The same day is accepted. The focus goes to the document date because that is the one that
    // can be typed on this page.
    if (d.DataRegistrazione < d.DataDocumento)
        return rifiuta(QStringLiteral("Attenzione: la data registrazione non può essere antecedente alla data documento"),
                       EditDataDocumento);
    const QString importo = EditImporto->text().trimmed(), imponibile = EditImponibile->text().trimmed(),
                  cambio = EditCambio->text().trimmed();
    if (importo.isEmpty()) return rifiuta(QStringLiteral("Attenzione: è necessario impostare un importo"), EditImporto);
    if (!plat::strToFloat(importo, d.Importo))
        return rifiuta(QStringLiteral("Attenzione: impostare un importo valido"), EditImporto);
    if (imponibile.isEmpty())
        return rifiuta(QStringLiteral("Attenzione: è necessario impostare un imponibile"), EditImponibile);
    if (!plat::strToFloat(imponibile, d.Imponibile))
        return rifiuta(QStringLiteral("Attenzione: è impostare un imponibile valido"), EditImponibile);
    // The rate is optional: an empty field passes and leaves 0 in the data, but a filled one must
    // be a number.
    if (!cambio.isEmpty() && !plat::strToFloat(cambio, d.Cambio))
        return rifiuta(QStringLiteral("Attenzione: impostare un cambio valido"), EditCambio);
    // Both amounts are rounded before the subtraction, and the result once more, to remove the
    // binary remainder. 122.004 and 100 become 122.00 and 100.00 and give a VAT of 22.00. The VAT
    // is not typed, so it cannot disagree with the other two.
    d.Importo = Arrotonda(2, d.Importo);
    d.Imponibile = Arrotonda(2, d.Imponibile);
    d.Iva = Arrotonda(2, d.Importo - d.Imponibile);

    // 5-7: the causals of the type.
    auto causale = [&](TDatiConferma::Parte& p, QLineEdit* e, const QString& nome) {
        // Decodes the causal into the party and derives the VAT side and account that componi will
        // use. The refusals give no focus, because the causal fields are read-only and follow from
        // the invoice type.
        const QString codice = e->text().trimmed();
        if (codice.isEmpty()) return rifiuta(QStringLiteral("Attenzione: manca la causale ") + nome, nullptr);
        if (!modulo().DecodificaCausale(codice, p.Causale))
            return rifiuta(QStringLiteral("Attenzione: la causale ") + nome + QLatin1Char(' ') + q(codice) +
                               QStringLiteral(" non è codificata"),
                           nullptr);
        // For a causal without register number the test below needs the side in each case, but the
        // account only with VAT above 0: an invoice of 100 with taxable amount 100 passes without
        // a VAT account.
        TDataModuleContabF::OttieniSegnoContoCParCausale(p.Causale, p.SegnoIva, p.ContoIva);
        // A causal with a VAT register number is not tested.
        if (p.Causale.NRegistroIva == 0 && (p.SegnoIva.isEmpty() || (d.Iva > 0 && p.ContoIva.isEmpty())))
            return rifiuta(QStringLiteral("Attenzione: la causale ") + nome + QLatin1Char(' ') + q(codice) +
                               QStringLiteral(" ha la sezione IVA incompleta"),
                           nullptr);
        return true;
    };
    // Must come after the amounts, since the test of the VAT section reads the VAT just
    // calculated.
    if (!causale(d.Fornitore, EditCausaleFtForn, QStringLiteral("fornitore"))) return false;
    if (!causale(d.Cliente, EditCausaleFtCli, QStringLiteral("cliente"))) return false;
    // Asked of the customer's causal only, because this account becomes one of the three lines of
    // the transfer.
    if (d.Cliente.Causale.Righe[1].Conto.isEmpty())
        return rifiuta(QStringLiteral("Attenzione: la causale cliente ") + q(d.Cliente.Causale.Codice) +
                           QStringLiteral(" non ha il conto 1 (contro partite) configurato"),
                       nullptr);
    // Only its existence is tested: the transfer takes neither accounts nor sides from this
    // causal.
    const QString giro = EditCausaleGiro->text().trimmed();
    if (giro.isEmpty())
        return rifiuta(QStringLiteral("Attenzione: manca la causale giro per la registrazione di giro conto"), nullptr);
    if (!modulo().DecodificaCausale(giro, d.CausaleGiro))
        return rifiuta(QStringLiteral("Attenzione: la causale giro ") + q(giro) +
                           QStringLiteral(" per la registrazione di giro conto non è codificata"),
                       nullptr);

    // 8: the codes.
    d.Fornitore.Codice = EditCodiceFornitore->text().trimmed();
    d.Cliente.Codice = EditCodiceCliente->text().trimmed();
    d.Fornitore.CodIva = EditCodIVAFornitore->text().trimmed();
    d.Cliente.CodIva = EditCodIVACliente->text().trimmed();
    // The terms may stay empty, unlike the party and VAT codes tested below. Without a supplier
    // term no instalments are calculated.
    d.Fornitore.Pagamento = EditPagamentoFor->text().trimmed();
    d.Cliente.Pagamento = EditPagamentoCli->text().trimmed();
    if (d.Fornitore.Codice.isEmpty()) return rifiuta(QStringLiteral("È necessario impostare il fornitore"), EditCodiceFornitore);
    if (d.Cliente.Codice.isEmpty())
        return rifiuta(QStringLiteral("Attenzione: è necessario impostare il codice cliente"), EditCodiceCliente);
    if (d.Fornitore.CodIva.isEmpty())
        return rifiuta(QStringLiteral("Attenzione: è necessario impostare il codice IVA (fornitore)"), EditCodIVAFornitore);
    if (d.Cliente.CodIva.isEmpty())
        return rifiuta(QStringLiteral("Attenzione: è necessario impostare il codice IVA cliente"), EditCodIVACliente);

    // 9: the parties' accounts (and the supplier's bank).
    if (!LeggiRiga(ctx.IBDatabase1,
                   QStringLiteral("SELECT CONTO, CONTROPARTITAABITUALE, CODICEBANCA, DESCRIZIONEBANCA, CODICEBANCAABI, "
                                  "CODICESPORTELLOCAB, NCONTOCORRENTE, NSBANCA, CODICEIBAN, CIN FROM FORNITO WHERE CODICE = :CODICE"),
                   {{QStringLiteral("CODICE"), d.Fornitore.Codice}}, [&](const plat::Statement& s) {
                       // One query both proves that the supplier exists and loads its row. The
                       // bank data is taken now, so the instalments written later need no second
                       // reading.
                       d.Fornitore.Conto = TestoCampo(s, "CONTO");
                       d.Fornitore.ControPartita = TestoCampo(s, "CONTROPARTITAABITUALE");
                       d.CodiceBanca = TestoCampo(s, "CODICEBANCA");
                       d.DescrizioneBanca = TestoCampo(s, "DESCRIZIONEBANCA");
                       d.Abi = TestoCampo(s, "CODICEBANCAABI");
                       d.Cab = TestoCampo(s, "CODICESPORTELLOCAB");
                       d.NContoCorrente = TestoCampo(s, "NCONTOCORRENTE");
                       d.NsBanca = TestoCampo(s, "NSBANCA");
                       d.Iban = TestoCampo(s, "CODICEIBAN");
                       d.Cin = TestoCampo(s, "CIN");
                   }))
        return rifiuta(QStringLiteral("Attenzione: il fornitore ") + q(d.Fornitore.Codice) + QStringLiteral(" non è codificato"),
                       nullptr);
    // The customer needs only the accounts: no instalments and no bank data are written for this
    // side.
    if (!LeggiRiga(ctx.IBDatabase1, QStringLiteral("SELECT CONTO, CONTROPARTITAABITUALE FROM CLIENTI WHERE CODICE = :CODICE"),
                   {{QStringLiteral("CODICE"), d.Cliente.Codice}}, [&](const plat::Statement& s) {
                       d.Cliente.Conto = TestoCampo(s, "CONTO");
                       d.Cliente.ControPartita = TestoCampo(s, "CONTROPARTITAABITUALE");
                   }))
        return rifiuta(QStringLiteral("Attenzione: il cliente ") + q(d.Cliente.Codice) + QStringLiteral(" non è codificato"),
                       nullptr);

    // 10: a causal that moves the counter-entry (with the taxable amount
    // or the total) needs the party's.
    for (const auto& [p, nome] : {std::pair<TDatiConferma::Parte*, QString>{&d.Fornitore, QStringLiteral("fornitore")},
                            {&d.Cliente, QStringLiteral("cliente")}})
        if (p->Causale.MovimentaCPartita != 0 && p->ControPartita.isEmpty())
            return rifiuta(QStringLiteral("Attenzione: la causale ") + nome + QLatin1Char(' ') + q(p->Causale.Codice) +
                               QStringLiteral(" prevede la movimentazione della contropartita ma il ") + nome +
                               QLatin1Char(' ') + q(p->Codice) + QStringLiteral(" non ce l'ha"),
                           nullptr);

    // 11: the accounts in the chart.
    auto esiste = [&](const QString& sql, const QVariant& v) { return LeggiRiga(ctx.IBDatabase1, sql, {{QStringLiteral("CODICE"), v}}); };
    // Shared by the five account lookups below; only the bound code changes.
    const QString inPConti = QStringLiteral("SELECT CODICE FROM PCONTI WHERE CODICE = :CODICE");
    // The rows are in the order in which the messages appear, with %1 standing for the quoted
    // account. A further account to test needs only a row.
    const struct {
        QString conto;
        bool facoltativo;
        const char* testo;
    } conti[] = {
        {d.Fornitore.Conto, false, "Attenzione: il conto %1 del fornitore non è codificato nel piano dei conti"},
        {d.Fornitore.ControPartita, true, "Attenzione: la contropartita %1 del fornitore non è codificata nel piano dei conti"},
        {d.Cliente.Conto, false, "Attenzione: il conto %1 del cliente non è codificato nel piano dei conti"},
        {d.Cliente.ControPartita, true, "Attenzione: la contropartita %1 del cliente non è codificata nel piano dei conti"},
        {d.Cliente.Causale.Righe[1].Conto, false,
         "Attenzione: il conto %1 della causale cliente non è codificato nel piano dei conti"},
    };
    for (const auto& c : conti) {
        // Only an optional account is skipped when empty. A counter-account that is present is
        // looked up even when the causal does not move it; a required account goes to the lookup
        // even when empty.
        if (c.facoltativo && c.conto.isEmpty()) continue;
        if (!esiste(inPConti, c.conto)) return rifiuta(QString::fromUtf8(c.testo).arg(q(c.conto)), nullptr);
    }

    // 12-13: VAT codes and payment terms.
    auto numeroIn = [&](const QString& tabella, const QString& codice, const std::function<void(const plat::Statement&)>& f = {}) {
        // A text that is no whole number fails without a query. The optional callback receives the
        // row found, so a caller can read a column in the same pass.
        const std::optional<qint32> n = intero(codice);
        return n && LeggiRiga(ctx.IBDatabase1, QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE CODICE = :CODICE"),
                              {{QStringLiteral("CODICE"), *n}}, f);
    };
    if (!numeroIn(QStringLiteral("CODIVA"), d.Fornitore.CodIva))
        return rifiuta(QStringLiteral("Attenzione: il codice IVA fornitore ") + q(d.Fornitore.CodIva) +
                           QStringLiteral(" impostato non è codificato"),
                       EditCodIVAFornitore);
    if (!numeroIn(QStringLiteral("CODIVA"), d.Cliente.CodIva))
        return rifiuta(QStringLiteral("Attenzione: il codice IVA cliente ") + q(d.Cliente.CodIva) +
                           QStringLiteral(" impostato non è codificato"),
                       EditCodIVACliente);
    // Tested only when given. The payment type is taken from the same row, because each instalment
    // carries it.
    if (!d.Fornitore.Pagamento.isEmpty() &&
        !numeroIn(QStringLiteral("PAGAMENT"), d.Fornitore.Pagamento, [&](const plat::Statement& s) {
            const plat::Value t = s.fieldByName(QStringLiteral("TIPOPAGAMENTO"));
            d.TipoPagamentoFor = t.isNull() ? 0 : t.asInteger();
        }))
        return rifiuta(QStringLiteral("Attenzione: il pagamento fornitore ") + q(d.Fornitore.Pagamento) +
                           QStringLiteral(" impostato non è codificato"),
                       EditPagamentoFor);
    if (!d.Cliente.Pagamento.isEmpty() && !numeroIn(QStringLiteral("PAGAMENT"), d.Cliente.Pagamento))
        return rifiuta(QStringLiteral("Attenzione: il pagamento cliente ") + q(d.Cliente.Pagamento) +
                           QStringLiteral(" impostato non è codificato"),
                       EditPagamentoCli);

    // An empty number is accepted. VerificaEsistenzaScadFor then has an incomplete key and answers
    // that no instalments exist.
    d.NDocumento = EditNDocumento->text().trimmed();
    const int divisa = ComboDivisa->currentIndex();
    // The code is read from the hidden list at the index of the visible one. The blank row at 0
    // leaves the currency at 0, as does a code that is no number.
    if (divisa > 0) d.Divisa = qint16(intero(ComboDivisaCodice->itemText(divisa)).value_or(0));
    return true;
}

// Builds the three registrations in memory and stores nothing. It relies on verifica for existing
// codes, decoded causals and rounded amounts, and reports no errors itself.
void TFtFornIntraForm::componi(TDatiConferma& d)
{
    TDataModuleContabF& m = modulo();
    // The accounts the window puts into a movement, in the chart's form.
    auto conto = [&m](const QString& codice) {
        // DecodificaConto gets a copy that it may rewrite. If the account does not decode, the
        // code is used as it came, and an empty one stays empty without a lookup.
        if (codice.isEmpty()) return codice;
        QString c = codice, descrizione;
        return m.DecodificaConto(c, descrizione) ? c : codice;
    };
    auto documento = [&](TRegistrazione& r, TDatiConferma::Parte& p) {
        // Reset first, so that fields not assigned here, such as the other party's code, hold
        // their initial values.
        TDataModuleContabF::ResetPNota(r.PNota);
        r.Movimenti.clear();
        TPNota& t = r.PNota;
        t.DataRegistrazione = d.DataRegistrazione;
        t.Esercizio = QStringLiteral("C");
        t.Causale = p.Causale.Codice;
        // Converted in the same way as on the instalments, so registration and instalments carry
        // the same document number.
        t.NDocumento = ApiceAcuto(d.NDocumento);
        t.DataDocumento = d.DataDocumento;
        t.TipoRegistroIva = p.Causale.TipoRegistroIva;
        t.NRegistroIva = p.Causale.NRegistroIva;
        (&p == &d.Fornitore ? t.CodiceFornitore : t.CodiceCliente) = p.Codice;
        t.Importo = d.Importo;
        t.Imponibile = d.Imponibile;
        t.FlagCliFor = p.Causale.CliFor;
        t.Cambio = d.Cambio;
        // Without a term the field keeps the value from the reset. The number was already proved
        // valid by verifica, so the fallback to 0 is only a formality.
        if (!p.Pagamento.isEmpty()) t.Pagamento = qint16(intero(p.Pagamento).value_or(0));
        t.Divisa = d.Divisa;
        TMovimenti& mov = r.Movimenti;
        // AggiungiMovimento appends a line and back() is then that line. The first one is the
        // party's, with the total on the side the causal gives.
        TDataModuleContabF::AggiungiMovimento(mov);
        mov.back().Conto = conto(p.Conto);
        mov.back().DareAvere = p.Causale.DaCliFor;
        mov.back().ImportoTotale = d.Importo;
        // The counter-entry comes either from the party or from the causal's lines. With a total
        // of 122, a taxable amount of 100 and side "A", the first way gives the party "A" 122 and
        // its counter-account "D" 100; the VAT line below adds the remaining 22.
        if (p.Causale.MovimentaCPartita != 0) {
            TDataModuleContabF::AggiungiMovimento(mov);
            mov.back().Conto = conto(p.ControPartita);
            mov.back().DareAvere = opposto(p.Causale.DaCliFor);
            mov.back().ImportoTotale = d.Imponibile;
        } else {
            TDataModuleContabF::AggiungiMovimentiCausale(mov, p.Causale, d.Importo, d.Imponibile, d.Imponibile);
        }
        // Appended also with no VAT, since the line carries the taxable amount and the VAT code,
        // not just the tax.
        TDataModuleContabF::AggiungiMovimento(mov);
        // The reference stays valid because nothing is appended to the list while it is in use.
        TPNotaMov& iva = mov.back();
        iva.DareAvere = p.SegnoIva;
        iva.Imponibile = d.Imponibile;
        iva.Imposta = d.Iva;
        iva.CodiceIva = p.CodIva;
        // The VAT is rounded to cents, so the smallest positive amount is 0.01. Testing against
        // 0.009 separates it from 0 without an exact comparison of doubles. Without VAT the line
        // has no account.
        if (d.Iva > 0.009) iva.Conto = conto(p.ContoIva);
    };
    // Both registrations start from the same amounts and differ by party, causal and VAT code.
    documento(d.Acquisto, d.Fornitore);
    documento(d.Vendita, d.Cliente);

    TRegistrazione& g = d.Giro;
    TDataModuleContabF::ResetPNota(g.PNota);
    g.Movimenti.clear();
    // The transfer names no party, document or VAT register. Because its register type stays
    // empty, it takes no protocol number.
    g.PNota.DataRegistrazione = d.DataRegistrazione;
    g.PNota.Esercizio = QStringLiteral("C");
    g.PNota.Causale = d.CausaleGiro.Codice;
    g.PNota.DescrizioneSupplementare = QStringLiteral("GIRO CONTO");
    g.PNota.Importo = d.Importo;
    g.PNota.Cambio = d.Cambio;
    g.PNota.Divisa = d.Divisa;
    // On a credit note the three lines change sides and keep their amounts, so the transfer runs
    // the opposite way without negative figures.
    const QString dare = notaCredito_ ? QStringLiteral("A") : QStringLiteral("D");
    const QString avere = notaCredito_ ? QStringLiteral("D") : QStringLiteral("A");
    // The first two lines balance the third because the VAT is total minus taxable amount. For an
    // invoice of 122 with 100 taxable: supplier "D" 22, account of the customer causal "D" 100,
    // customer "A" 122.
    const std::tuple<QString, QString, double> giro[] = {
        {conto(d.Fornitore.Conto), dare, d.Iva},
        {conto(d.Cliente.Causale.Righe[1].Conto), dare, d.Imponibile},
        {conto(d.Cliente.Conto), avere, d.Importo},
    };
    for (const auto& [c, lato, importo] : giro) {
        TDataModuleContabF::AggiungiMovimento(g.Movimenti);
        g.Movimenti.back().Conto = c;
        g.Movimenti.back().DareAvere = lato;
        g.Movimenti.back().ImportoTotale = importo;
    }
}

// Calculates the instalments, then stores in a fixed order: supplier registration and protocol,
// instalments, customer registration and protocol, transfer. It returns true only when all of them
// are stored.
bool TFtFornIntraForm::scrivi(TDatiConferma& d)
{
    TTabXForm& ctx = contesto();

    // The supplier's instalments, unless the document already has some.
    if (!d.Fornitore.Pagamento.isEmpty() &&
        !VerificaEsistenzaScadFor(plat::dateToStr(d.DataDocumento), d.NDocumento, d.Fornitore.Codice)) {
        // Done before the first write, so when the calculation raises a notice the user sees it
        // and nothing has been stored.
        try {
            TDataModuleScadPagF scadenze(TabX);
            scadenze.CalcolaScadenzeLight(intero(d.Fornitore.Pagamento).value_or(0), d.Scadenze, d.DataDocumento,
                                          d.Importo, d.Iva);
        } catch (const EAvviso& e) {
            Avviso(e.text());
            return false;
        }
    }

    // Each step is committed before the next; a failure stops there.
    auto passo = [](const char* intestazione, const std::function<void()>& lavoro) {
        // Runs one piece of the writing and turns an exception into an error box headed by the
        // name of the step. The false it returns ends scrivi, so later steps are not tried.
        try {
            lavoro();
            return true;
        } catch (const std::exception& e) {
            Errore(QString::fromUtf8(intestazione) + QLatin1Char('\r') + TestoErroreContabilita(e));
            return false;
        }
    };
    auto protocollo = [&](const TRegistrazione& r, const TCausale& c) {
        // A causal without VAT register gives its registration no protocol.
        if (r.PNota.TipoRegistroIva.isEmpty()) return;
        // Uses the internal code of the registration, so it may be called only after
        // ScriviRegistrazione has stored that registration.
        modulo().AssegnaNProtocolloPNota(QString::number(r.PNota.CodiceInterno), c.NumeroProtocollo, ctx.IBTransaction1);
    };
    // One writer on the same transaction serves the three registrations.
    TScriviDBRegistrazione scrittore(ModuloContabile, ctx.IBTransaction1);
    if (!passo("Errore interno durante il salvataggio della registrazione fornitore:",
               [&] { scrittore.ScriviRegistrazione(d.Acquisto); }))
        return false;
    // Set as soon as the supplier's registration is stored and before the protocol, so the code is
    // known even when a later step fails.
    CodiceRegistrazione = QString::number(d.Acquisto.PNota.CodiceInterno);
    if (!passo("Anomalia durante la gestione del n° protocollo della registrazione fornitore:",
               [&] { protocollo(d.Acquisto, d.Fornitore.Causale); }))
        return false;
    // Skipped when there is nothing to insert: no payment term, or instalments already present for
    // the document.
    if (!d.Scadenze.isEmpty() && !passo("Errore interno durante il salvataggio delle scadenze fornitore:", [&] {
            // All the instalments of the document, or none.
            TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
            // The text is built once and executed for each instalment. The names bound below must
            // match this column list, so a new column has to be added in both places.
            const QString sql = TestoInserimento(
                QStringLiteral("SCADFOR"),
                {QStringLiteral("CODICEINTERNO"), QStringLiteral("DATADOCUMENTO"), QStringLiteral("NUMERODOCUMENTO"),
                 QStringLiteral("LINEADOCUMENTO"), QStringLiteral("NUMERORATA"), QStringLiteral("DATASCADENZA"),
                 QStringLiteral("IMPORTORATA"), QStringLiteral("CODICEPERSONA"), QStringLiteral("TOTALERATE"),
                 QStringLiteral("CODICEPAGAMENTO"), QStringLiteral("TIPOPAGAMENTO"), QStringLiteral("IMPORTODOCUMENTO"),
                 QStringLiteral("CODICEBANCAAPPOGGIO"), QStringLiteral("DESCRIZIONEBANCA"), QStringLiteral("CODICEBANCAABI"),
                 QStringLiteral("CODICESPORTELLOCAB"), QStringLiteral("NCONTOCORRENTE"), QStringLiteral("CIN"),
                 QStringLiteral("CODICEIBAN"), QStringLiteral("CODICENSBANCA"), QStringLiteral("EMESSARICHIESTAPAGAMENTO"),
                 QStringLiteral("PAGATO"), QStringLiteral("CONTABILIZZATO"), QStringLiteral("TIPODOC")});
            for (const TScadenza& s : d.Scadenze) {
                // A new key from the generator for each row, as every instalment is a record of
                // its own.
                const qint64 chiave = ctx.ValoreGeneratore(QStringLiteral("CODICEINTERNOSCADFORCOUNTER")).toLongLong();
                // The rows share document, supplier and bank and differ in key, instalment number,
                // due date and amount. With three instalments each row carries 3 in TOTALERATE. A
                // missing due date is bound as NULL, the three progress flags start at 0, and
                // TIPODOC is 1 for a credit note.
                ambito.Esegui(sql, {{QStringLiteral("CODICEINTERNO"), chiave},
                                    {QStringLiteral("DATADOCUMENTO"), d.DataDocumento},
                                    {QStringLiteral("NUMERODOCUMENTO"), ApiceAcuto(d.NDocumento)},
                                    {QStringLiteral("LINEADOCUMENTO"), QStringLiteral("NO LINEA")},
                                    {QStringLiteral("NUMERORATA"), s.NUMERORATA},
                                    {QStringLiteral("DATASCADENZA"), s.DATASCADENZA.isValid() ? QVariant(s.DATASCADENZA) : QVariant()},
                                    {QStringLiteral("IMPORTORATA"), s.IMPORTORATA},
                                    {QStringLiteral("CODICEPERSONA"), d.Fornitore.Codice},
                                    {QStringLiteral("TOTALERATE"), int(d.Scadenze.size())},
                                    {QStringLiteral("CODICEPAGAMENTO"), interoONull(d.Fornitore.Pagamento)},
                                    {QStringLiteral("TIPOPAGAMENTO"), d.TipoPagamentoFor},
                                    {QStringLiteral("IMPORTODOCUMENTO"), d.Imponibile},
                                    {QStringLiteral("CODICEBANCAAPPOGGIO"), interoONull(d.CodiceBanca)},
                                    {QStringLiteral("DESCRIZIONEBANCA"), testoONull(d.DescrizioneBanca)},
                                    {QStringLiteral("CODICEBANCAABI"), testoONull(d.Abi)},
                                    {QStringLiteral("CODICESPORTELLOCAB"), testoONull(d.Cab)},
                                    {QStringLiteral("NCONTOCORRENTE"), testoONull(d.NContoCorrente)},
                                    {QStringLiteral("CIN"), testoONull(d.Cin)},
                                    {QStringLiteral("CODICEIBAN"), testoONull(d.Iban)},
                                    {QStringLiteral("CODICENSBANCA"), interoONull(d.NsBanca)},
                                    {QStringLiteral("EMESSARICHIESTAPAGAMENTO"), 0},
                                    {QStringLiteral("PAGATO"), 0},
                                    {QStringLiteral("CONTABILIZZATO"), 0},
                                    {QStringLiteral("TIPODOC"), notaCredito_ ? 1 : 0}});
            }
            // Reached only when every row went in; an exception in the loop leaves the block
            // before this call.
            ambito.Conferma();
        }))
        return false;
    // Comes after the supplier's part is complete, so an error here leaves the supplier's
    // registration and instalments stored.
    if (!passo("Errore interno durante il salvataggio della registrazione cliente:",
               [&] { scrittore.ScriviRegistrazione(d.Vendita); }))
        return false;
    if (!passo("Anomalia durante la gestione del n° protocollo della registrazione cliente:",
               [&] { protocollo(d.Vendita, d.Cliente.Causale); }))
        return false;
    // Last, because it moves amounts between accounts that the two registrations before it have
    // used. Its outcome is the outcome of the whole writing.
    return passo("Errore interno durante il salvataggio della registrazione giro conto:",
                 [&] { scrittore.ScriviRegistrazione(d.Giro); });
}

} // namespace warf
