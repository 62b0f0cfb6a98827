// The field handlers of the invoice header page: bank and payment look-ups,
// the payment discount, the net goods, the charges that mark the totals,
// the rounding buttons, the vehicle, the goods subject and the different
// seller or provider.
#include "documents/core/editor/RicercheTestata.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/invoices/dialogs/OpzioniPropDatiRegForm.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "framework/db/ErroreSql.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

#include <QKeyEvent>

#include <cmath>

namespace warf {

namespace {

// Stands in the total boxes in place of amounts that a changed charge has made out of date.
const QString kMemorizza = QStringLiteral("(Memorizza)");

// The number a box shows, 0 when it shows none.
double numero(const QLineEdit* e)
{
    // An empty box or a text that is no number, such as the marker above, counts as 0.
    double v = 0;
    return plat::strToFloat(e->text(), v) ? v : 0;
}

} // namespace

QPushButton* TFrameFattureEdit2::pulsanteFocus(const QString& testo, const char* nome, QWidget* destinazione)
{
    QPushButton* b = pulsante(testo, nome);
    // The destination is also the context of the connection, so Qt drops it when that widget is
    // destroyed and the captured pointer is not used afterwards.
    connect(b, &QPushButton::clicked, destinazione, [destinazione] { destinazione->setFocus(); });
    return b;
}

// ---------------------------------------------------------------- bank

void TFrameFattureEdit2::ButtonBancaClick()
{
    QString codice;
    const bool scelta =
        RicercaBancaTestata(ctx(), ModuloDocumenti ? ModuloDocumenti->CodiceProgetto : 202, EditCodiceBanca->text(), codice);
    // The focus returns to the code box even when the search is cancelled; only the data below
    // depend on a choice.
    EditCodiceBanca->setFocus();
    if (!scelta) return;
    // Emptied first because DecodificaBanca writes nothing when the bank cannot be read; the old
    // details would otherwise stay beside the new code.
    for (QLineEdit* e : {EditCodiceBancaABI, EditCodiceSportelloCAB, EditNContoCorrente, EditBanca}) e->clear();
    EditCodiceBanca->setText(codice);
    DecodificaBanca();
}

void TFrameFattureEdit2::DecodificaBanca()
{
    TBancaTestata b;
    if (!ctx() || !LeggiBancaTestata(QueryAux1, EditCodiceBanca->text(), b)) return;
    EditBanca->setText(b.Banca);
    // Shows a long bank name from its beginning and not from its end, where setText leaves the
    // cursor.
    EditBanca->setCursorPosition(0);
    EditCodiceBancaABI->setText(b.Abi);
    EditCodiceSportelloCAB->setText(b.Cab);
    EditNContoCorrente->setText(b.Conto);
}

// ---------------------------------------------------------------- payment

void TFrameFattureEdit2::ButtonPagamentoClick()
{
    EditPagamento->setFocus();
    QString codice;
    if (RicercaPagamentoTestata(ModuloDocumenti, ctx(), ContabilitaInterna, EditPagamento->text(), codice))
        EditPagamento->setText(codice);
    // Called whether or not a payment was chosen; if its discount already stands in the box,
    // nothing is asked.
    EditPagamentoExit();
}

void TFrameFattureEdit2::EditPagamentoChange()
{
    // The old description goes at once and the new one is read when typing pauses, so the label
    // does not describe a code already changed.
    StaticPagamento->clear();
    TimerPagamento.stop();
    TimerPagamento.start();
}

void TFrameFattureEdit2::DecodificaPagamento()
{
    TimerPagamento.stop();
    if (!ctx()) return;
    StaticPagamento->setText(descrizionePagamento(EditPagamento->text()));
}

void TFrameFattureEdit2::EditPagamentoExit()
{
    if (EditPagamento->text() != UltimoPagamento) UltimoPagamento = EditPagamento->text();
    // A payment without a discount of its own stops here and leaves the percentage in the box
    // untouched, even if the customer has one.
    if (!ModuloDocumenti || ModuloDocumenti->DecodificaScontoPagamento(EditPagamento->text()) <= 0) return;
    const double d = double(
        ModuloDocumenti->CalcolaScontoPagamentoCliente(EditPagamento->text(), EditCodiceCliente->text(), notaDiCredito()));
    const double corrente = numero(EditPercSconto);
    if (d == corrente) return;
    // A percentage below 0.01 counts as none and is filled without asking: with 0 in the box and a
    // result of 2 the box takes 2, while with 5 in the box the user must confirm first.
    if (corrente < 0.01 || Conferma(QStringLiteral("Riassegnare lo sconto?")))
        EditPercSconto->setText(plat::floatToStr(Arrotonda(4, d)));
}

// ---------------------------------------------------------------- discount, charges, rounding

void TFrameFattureEdit2::EditPercScontoExit()
{
    if (EditPercSconto->text().isEmpty()) {
        // With no discount the net is the goods total, copied as text and so without any rounding.
        EditNettoMerce->setText(EditTotaleMerce->text());
        return;
    }
    double sconto = 0, merce = 0;
    // If either box holds no plain number the net stays as it is, rather than being worked out
    // from a false 0.
    if (!plat::strToFloat(EditPercSconto->text(), sconto) || !plat::strToFloat(EditTotaleMerce->text(), merce)) return;
    // Goods of 200 with a discount of 5 give 200 - 200 / 100 * 5 = 190, rounded to two decimals.
    EditNettoMerce->setText(plat::floatToStr(Arrotonda(2, (long double)merce - (long double)merce / 100 * sconto)));
}

void TFrameFattureEdit2::importoUscito(QLineEdit* e, const QString& caricato)
{
    // The comparison is between texts, so writing 10.0 over a loaded 10 also counts as a change
    // and marks the four totals.
    if (e->text() == caricato) return;
    for (QLineEdit* t : {EditTotaleImponibile, EditTotaleIVA, EditTotaleDocumento, EditTotNettoDaPagare})
        t->setText(kMemorizza);
}

void TFrameFattureEdit2::passoArrotondamento(double passo)
{
    // A result below a cent is no rounding, before it is shown to the cent
    // (the tolerance only absorbs the binary remainder of the sum).
    const long double somma = (long double)numero(EditArrotondamento) + passo;
    // From 0.02 a step of -0.01 leaves about 0.01, which passes even if the binary sum falls a
    // hair short, and 0.01 is shown. From 0.01 the same step gives 0. A typed 0.015 less 0.01
    // leaves 0.005, which becomes 0 and is not rounded up to a cent.
    double v = std::fabs(double(somma)) < 0.01 - 1e-9 ? 0 : Arrotonda(2, somma);
    EditArrotondamento->setText(plat::floatToStr(v));
    EditArrotondamento->setFocus();
    // The focus has just entered the box, so no exit event follows by itself; the direct call
    // applies the new amount.
    EditArrotondamentoExit();
}

// ---------------------------------------------------------------- vehicle

void TFrameFattureEdit2::EditCodiceVeicoloChange()
{
    // The labels are emptied before the wait, so the data of the previous vehicle do not stand
    // beside a code still being typed.
    TimerVeicolo.stop();
    for (QLabel* l : {StaticMarca, StaticModello, StaticVersione, StaticTarga, StaticTelaio, StaticTipoMotore,
                      StaticInizioGaranzia})
        l->clear();
    TimerVeicolo.start();
}

void TFrameFattureEdit2::TimerVeicoloTimer()
{
    TimerVeicolo.stop();
    const TDatiVeicolo v = LeggiDatiVeicolo(ctx(), EditCodiceVeicolo->text());
    QLabel* const display[] = {StaticMarca, StaticModello, StaticVersione, StaticTarga,
                               StaticTelaio, StaticTipoMotore, StaticInizioGaranzia};
    // The labels go by position: their order must follow that of TDatiVeicolo, which may hold no
    // more than these seven values, or the index would run past the array.
    for (size_t i = 0; i < v.size(); ++i) display[i]->setText(v[i]);
}

void TFrameFattureEdit2::EditCodiceVeicoloKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) EditCodiceVeicoloExit();
}

void TFrameFattureEdit2::EditCodiceVeicoloExit()
{
    // AgganciaVeicolo also remembers a code that names no vehicle, so leaving the box again with
    // the same text does not repeat the check.
    if (EditCodiceVeicolo->text() != CodiceVeicoloAgganciato) AgganciaVeicolo();
}

void TFrameFattureEdit2::AgganciaVeicolo()
{
    // A code that names no vehicle keeps the customer already there: a
    // typing mistake must not empty it.
    const QString codice = EditCodiceVeicolo->text();
    // An empty code skips this check and goes on to AgganciaVeicoloTestata, so emptying the box is
    // not treated as a typing mistake.
    if (!codice.isEmpty() && ModuloDocumenti && !VeicoloEsistente(ModuloDocumenti->Contesto(), codice)) {
        CodiceVeicoloAgganciato = codice;
        return;
    }
    // On true the customer hook runs directly, without the test in EditCodiceClienteExit that
    // skips a code already hooked.
    if (AgganciaVeicoloTestata(ModuloDocumenti, EditCodiceVeicolo, CodiceVeicoloAgganciato, EditCodiceCliente))
        AgganciaCliente();
}

void TFrameFattureEdit2::ButtonCodiceVeicoloClick()
{
    TRichiestaApertura r = richiesta(QStringLiteral("SettaPerRicerca"));
    if (RicercaVeicoloTestata(r, EditCodiceVeicolo)) AgganciaVeicolo();
}

void TFrameFattureEdit2::ButtonEditaVeicoloClick()
{
    QString codice = EditCodiceVeicolo->text();
    if (!codice.isEmpty() && !VeicoloEsistente(ctx(), codice)) {
        Avviso(QStringLiteral("Attenzione: codice veicolo inesistente"));
        codice.clear();   // the register opens all the same, on no vehicle
    }
    TRichiestaApertura r = richiesta(QStringLiteral("SettaPerEditazione"), codice);
    // Leaving the register without a choice changes nothing on the page.
    if (!ApriFinestra(Finestre::RicercaVeicolo, r) || !r.Scelto) return;
    EditCodiceVeicolo->setText(r.Valori[QStringLiteral("CODICEVEICOLO")].toString());
    // Needed when the register returns the same code: setText then sends no textChanged, and
    // edited vehicle data would not be read again.
    EditCodiceVeicoloChange();
    AgganciaVeicolo();
}

// ---------------------------------------------------------------- goods subject, different seller

void TFrameFattureEdit2::EditSoggMerceChange()
{
    // The name is cleared at once and read again after the pause; an empty code or an unknown
    // subject type therefore leaves the memo empty.
    MemoSoggMerce->clear();
    TimerSoggMerce.stop();
    TimerSoggMerce.start();
}

void TFrameFattureEdit2::TimerSoggMerceTimer()
{
    TimerSoggMerce.stop();
    const QString codice = EditSoggMerce->text();
    const bool cliente = tipoSoggettoMerce_ == QLatin1String("CLI");
    // The subject type picks the table: CLI reads CLIENTI and FOR reads FORNITO. Any other type
    // has no table, so there is nothing to look up.
    if (codice.isEmpty() || !ctx() || (!cliente && tipoSoggettoMerce_ != QLatin1String("FOR"))) return;
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT RAGSOC FROM ") + (cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITO")) +
                          QStringLiteral(" WHERE CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    QueryAux1.open();
    if (!QueryAux1.eof()) MemoSoggMerce->setPlainText(QueryAux1.field(0)->asString());
    QueryAux1.close();
}

void TFrameFattureEdit2::ButtonSoggMerceClick()
{
    // The same two types decide which register opens; with any other the button does nothing.
    if (tipoSoggettoMerce_ == QLatin1String("CLI"))
        scegliParte(EditSoggMerce, Finestre::RicercaCliente, [] {});
    else if (tipoSoggettoMerce_ == QLatin1String("FOR"))
        scegliParte(EditSoggMerce, Finestre::RicercaFornitore, [] {});
}

void TFrameFattureEdit2::ButtonCedentePrestDiversoClick()
{
    // The different seller or provider is always searched among the suppliers, the same table its
    // name is read from below.
    scegliParte(EditCedentePrestDiverso, Finestre::RicercaFornitore, [] {});
}

void TFrameFattureEdit2::EditCedentePrestDiversoChange()
{
    StaticCedentePrestDiverso->clear();
    TimerCedentePrestDiverso.stop();
    TimerCedentePrestDiverso.start();
}

void TFrameFattureEdit2::TimerCedentePrestDiversoTimer()
{
    TimerCedentePrestDiverso.stop();
    const QString codice = EditCedentePrestDiverso->text();
    // The change handler has already cleared the name, so an empty code or one that is not
    // registered leaves the label blank.
    if (codice.isEmpty() || !ctx()) return;
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    QueryAux1.open();
    if (!QueryAux1.eof()) StaticCedentePrestDiverso->setText(QueryAux1.field(0)->asString());
    QueryAux1.close();
}

// ---------------------------------------------------------------- registration data

void TFrameFattureEdit2::ButtonProponiNProtocolloClick()
{
    if (!ModuloDocumenti) return;
    QString protocollo, data, registrazione;
    ModuloDocumenti->ProponiDatiRegistrazioneFtCarico(EditID->text(), protocollo, data, registrazione);
    const std::pair<QLineEdit*, const QString*> campi[] = {
        {EditNProtocollo, &protocollo}, {EditNRegistrazione, &registrazione}, {EditDataRegistrazione, &data}};
    // Only empty boxes take a proposal: if the protocol number is already typed, it stays and just
    // the registration number and date are filled.
    for (const auto& [e, valore] : campi)
        if (e->text().isEmpty()) e->setText(*valore);
}

void TFrameFattureEdit2::ButtonOpzioniPropDatiRegistrazioneClick() { ModificaOpzioniPropDatiReg(ctx(), this); }

// ---------------------------------------------------------------- wiring

void TFrameFattureEdit2::collegaCampi()
{
    // Wraps a handler in runGuarded. The button and timer handlers that read the database or open
    // windows go through it; the textChanged ones are connected plainly, as they just clear a
    // display and restart a timer.
    auto guard = [this](auto f) { return [this, f] { plat::runGuarded(f, this); }; };
    connect(ButtonNProtocollo, &QPushButton::clicked, EditNProtocollo, [this] { EditNProtocollo->setFocus(); });
    connect(ButtonProponiNProtocollo, &QPushButton::clicked, this, guard([this] { ButtonProponiNProtocolloClick(); }));
    connect(ButtonOpzioniPropDatiRegistrazione, &QPushButton::clicked, this,
            guard([this] { ButtonOpzioniPropDatiRegistrazioneClick(); }));
    connect(ButtonCodiceBanca, &QPushButton::clicked, this, guard([this] { ButtonBancaClick(); }));
    connect(ButtonPagamento, &QPushButton::clicked, this, guard([this] { ButtonPagamentoClick(); }));
    connect(EditPagamento, &QLineEdit::textChanged, this, [this] { EditPagamentoChange(); });
    connect(&TimerPagamento, &QTimer::timeout, this, guard([this] { TimerPagamentoTimer(); }));
    connect(ButtonArrotondamentoPiu, &QPushButton::clicked, this, guard([this] { ButtonArrotondamentoPiuClick(); }));
    connect(ButtonArrotondamentoMeno, &QPushButton::clicked, this, guard([this] { ButtonArrotondamentoMenoClick(); }));
    connect(EditCodiceVeicolo, &QLineEdit::textChanged, this, [this] { EditCodiceVeicoloChange(); });
    connect(&TimerVeicolo, &QTimer::timeout, this, guard([this] { TimerVeicoloTimer(); }));
    connect(ButtonCodiceVeicolo, &QPushButton::clicked, this, guard([this] { ButtonCodiceVeicoloClick(); }));
    connect(ButtonEditaVeicolo, &QPushButton::clicked, this, guard([this] { ButtonEditaVeicoloClick(); }));
    connect(EditSoggMerce, &QLineEdit::textChanged, this, [this] { EditSoggMerceChange(); });
    connect(&TimerSoggMerce, &QTimer::timeout, this, guard([this] { TimerSoggMerceTimer(); }));
    connect(ButtonSoggMerce, &QPushButton::clicked, this, guard([this] { ButtonSoggMerceClick(); }));
    connect(ButtonCedentePrestDiverso, &QPushButton::clicked, this, guard([this] { ButtonCedentePrestDiversoClick(); }));
    connect(EditCedentePrestDiverso, &QLineEdit::textChanged, this, [this] { EditCedentePrestDiversoChange(); });
    connect(&TimerCedentePrestDiverso, &QTimer::timeout, this, guard([this] { TimerCedentePrestDiversoTimer(); }));
    // These nine fields must match the table of exits in campoEvento: a field missing here sends
    // it no events, and one missing there has its exit ignored.
    for (QLineEdit* e : {EditPagamento, EditPercSconto, EditSpeseBancarie, EditSpeseTrasporto, EditSpeseImballo,
                         EditArticolo15A, EditArticolo15B, EditArrotondamento, EditCodiceVeicolo})
        e->installEventFilter(this);
}

// Leaving a field of the page, or Enter in the vehicle code.
bool TFrameFattureEdit2::campoEvento(QObject* o, QEvent* e)
{
    if (o == EditCodiceVeicolo && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            plat::runGuarded([this, k] { EditCodiceVeicoloKeyDown(k); }, this);
            // Enter is consumed here and goes no further, for instance to a default button; the
            // other keys return false and reach the box as usual.
            return true;
        }
        return false;
    }
    if (e->type() != QEvent::FocusOut) return false;
    // Pairs each field with the method to run when it loses the focus; a new field with an exit
    // needs a row here and the event filter in collegaCampi.
    const std::pair<QObject*, void (TFrameFattureEdit2::*)()> uscite[] = {
        {EditPagamento, &TFrameFattureEdit2::EditPagamentoExit},
        {EditPercSconto, &TFrameFattureEdit2::EditPercScontoExit},
        {EditSpeseBancarie, &TFrameFattureEdit2::EditSpeseBancarieExit},
        {EditSpeseTrasporto, &TFrameFattureEdit2::EditSpeseTrasportoExit},
        {EditSpeseImballo, &TFrameFattureEdit2::EditSpeseImballoExit},
        {EditArticolo15A, &TFrameFattureEdit2::EditArticolo15AExit},
        {EditArticolo15B, &TFrameFattureEdit2::EditArticolo15BExit},
        {EditArrotondamento, &TFrameFattureEdit2::EditArrotondamentoExit},
        {EditCodiceVeicolo, &TFrameFattureEdit2::EditCodiceVeicoloExit},
    };
    // The method is copied into u because C++17 does not let a lambda capture a structured binding
    // directly.
    for (const auto& [campo, uscita] : uscite)
        if (o == campo) plat::runGuarded([this, u = uscita] { (this->*u)(); }, this);
    // False even after an exit has run, so the line edit still handles its own loss of focus.
    return false;
}

} // namespace warf
