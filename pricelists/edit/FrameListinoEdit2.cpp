/*
 * Shows one LISTINO row as an edit form, keeps its dependent prices and looked-up descriptions up
 * to date while the user types, and writes the row back with a single UPDATE. The constructor
 * builds and connects the widgets, then Inizializza must supply the context, the data module and
 * the row's dataset before anything can be read or stored. SettaPerInserimento or
 * SettaPerEditazione fills the fields, and Memorizza checks and saves them. Price texts pass from
 * the fields to Catena, are recomputed there and come back to the fields. The flag caricando_ is
 * raised while the program itself writes fields, so that the handlers do not recompute prices from
 * a half-filled form.
 */
#include "pricelists/edit/FrameListinoEdit2.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "articles/data/ChiamateEsterne.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// A caption above its entry.
QWidget* cella(QWidget* parent, QWidget* didascalia, QWidget* campo)
{
    // Adding the two widgets to this layout makes them children of the new cell, whatever parent
    // they were created with. They stay below the frame's area, so a recursive search such as the
    // one in svuota still finds them.
    auto* w = new QWidget(parent);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(didascalia);
    l->addWidget(campo);
    return w;
}

// A length of 0 sets no limit of its own and leaves the default of QLineEdit. The object name is
// copied into a QString, so a temporary buffer may be passed as the name.
QLineEdit* campo(QWidget* parent, const char* nome, int lunghezza = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    if (lunghezza > 0) e->setMaxLength(lunghezza);
    return e;
}

} // namespace

TFrameListinoEdit2::TFrameListinoEdit2(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    setObjectName(QStringLiteral("FrameListinoEdit2"));
    // The widgets must exist before collega runs, since it connects signals on them and installs
    // event filters.
    costruisci();
    collega();
}

TFrameListinoEdit2::~TFrameListinoEdit2() = default;

// The slot is the address of the owner's pointer and is read again at every call, so a context
// that is replaced or set to null later is noticed here. The result is null before Inizializza and
// whenever the slot is empty, and callers have to allow for that.
TTabXForm* TFrameListinoEdit2::Contesto() const { return SlotContesto ? *SlotContesto : nullptr; }

TDataModuleWarf* TFrameListinoEdit2::DM() const
{
    // The cast is not checked at run time: the module slot given to Inizializza must hold a
    // TDataModuleWarf or null.
    return SlotModulo ? static_cast<TDataModuleWarf*>(*SlotModulo) : nullptr;
}

void TFrameListinoEdit2::costruisci()
{
    // The grid is six columns wide. Most rows hold one nested layout spanning all six, so each row
    // divides its own width freely, while the classifications use the same columns as two halves
    // of three.
    QWidget* a = AreaCampi;
    QGridLayout* g = LayoutCampi;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    // Codes.
    EditCodice = campo(a, "EditCodice", 20);
    EditEstensione = campo(a, "EditEstensione", 20);
    EditCodiceArt2 = campo(a, "EditCodiceArt2", 20);
    EditCodiceArt3 = campo(a, "EditCodiceArt3", 20);
    ButtonCodici = EtichettaPulsante(QStringLiteral("Codici"), nullptr, a);
    {
        auto* r = new QHBoxLayout;
        r->addWidget(ButtonCodici);
        r->addWidget(cella(a, new QLabel(QStringLiteral("Codice 1"), a), EditCodice), 3);
        r->addWidget(cella(a, new QLabel(QStringLiteral("Est."), a), EditEstensione), 1);
        r->addWidget(cella(a, new QLabel(QStringLiteral("Codice 2"), a), EditCodiceArt2), 3);
        r->addWidget(cella(a, new QLabel(QStringLiteral("Codice 3"), a), EditCodiceArt3), 3);
        g->addLayout(r, 0, 0, 1, 6);
    }

    // Supplier and descriptions.
    EditCodiceFornitore = campo(a, "EditCodiceFornitore", 10);
    ButtonFornitore = new QPushButton(QStringLiteral("Cod.&Fornitore"), a);
    ButtonFornitore->setObjectName(QStringLiteral("ButtonFornitore"));
    StaticRagSoc = new QPlainTextEdit(a);
    StaticRagSoc->setObjectName(QStringLiteral("StaticRagSoc"));
    StaticRagSoc->setReadOnly(true);
    // The box is filled only from the supplier lookup, so it takes no focus and is skipped when
    // the user moves through the entries.
    StaticRagSoc->setFocusPolicy(Qt::NoFocus);
    StaticRagSoc->setFixedHeight(40);
    EditPrimaDescrizione = campo(a, "EditPrimaDescrizione", 50);
    EditDescrizione1 = campo(a, "EditDescrizione1", 50);
    ButtonDescrizione = EtichettaPulsante(QStringLiteral("Descrizione"), EditPrimaDescrizione, a);
    ButtonDescrizione1 = EtichettaPulsante(QStringLiteral("Descrizione1"), EditDescrizione1, a);
    {
        auto* r = new QHBoxLayout;
        r->addWidget(cella(a, ButtonFornitore, EditCodiceFornitore), 1);
        r->addWidget(StaticRagSoc, 3);
        g->addLayout(r, 1, 0, 1, 6);
        auto* d = new QHBoxLayout;
        d->addWidget(cella(a, ButtonDescrizione, EditPrimaDescrizione), 1);
        d->addWidget(cella(a, ButtonDescrizione1, EditDescrizione1), 1);
        g->addLayout(d, 2, 0, 1, 6);
    }

    // Currency.
    EditPrInValuta = campo(a, "EditPrInValuta");
    EditCodValuta = campo(a, "EditCodValuta");
    EditCambio = campo(a, "EditCambio");
    StaticValuta = new QLabel(a);
    StaticValuta->setObjectName(QStringLiteral("StaticValuta"));
    ButtonPrInValuta = EtichettaPulsante(QStringLiteral("Pr. in valuta"), EditPrInValuta, a);
    ButtonValuta = new QPushButton(QStringLiteral("Valuta"), a);
    ButtonValuta->setObjectName(QStringLiteral("ButtonValuta"));
    ButtonCambio = EtichettaPulsante(QStringLiteral("Cambio"), EditCambio, a);
    {
        auto* r = new QHBoxLayout;
        r->addWidget(cella(a, ButtonPrInValuta, EditPrInValuta), 1);
        r->addWidget(cella(a, ButtonValuta, EditCodValuta), 1);
        r->addWidget(StaticValuta, 2);
        r->addWidget(cella(a, ButtonCambio, EditCambio), 1);
        g->addLayout(r, 3, 0, 1, 6);
    }

    // The price chain and the validity.
    static const char* const nomi[TCatenaPrezzi::NumCampi] = {
        "EditPrezzoListinoInLire", "EditPercSconto1", "EditPercSconto2",         "EditPercSconto3",  "EditPrezzoAcquistoNetto",
        "EditPercOneri",           "EditNettoPiuOneri", "EditPercRicaricoVendita", "EditPrezzoVendita"};
    // Names and captions are both indexed by the fields of TCatenaPrezzi, and the same index
    // addresses EditPrezzo, ButtonPrezzo and Catena.Campi. A change of order in that enumeration
    // needs the same change in both tables, or a price would stand under the wrong caption.
    static const char* const didascalie[TCatenaPrezzi::NumCampi] = {
        "Pr.Listino", "%Sc1", "%Sc2", "%Sc3", "Pr.Acq.Netto", "% Oneri", "Netto + Oneri", "% Ric.V", "Pr.Vendita"};
    for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i) {
        EditPrezzo[size_t(i)] = campo(a, nomi[i]);
        EditPrezzo[size_t(i)]->setAlignment(Qt::AlignRight);
        // Only "%Sc3" moves the focus to its field; the other captions of
        // the chain do nothing.
        ButtonPrezzo[size_t(i)] = EtichettaPulsante(QString::fromUtf8(didascalie[i]),
                                                    i == TCatenaPrezzi::Sconto3 ? EditPrezzo[size_t(i)] : nullptr, a);
    }
    EditDataInizioValidita = new TEditData(a);
    EditDataInizioValidita->setObjectName(QStringLiteral("EditDataInizioValidita"));
    EditDataFineValidita = new TEditData(a);
    EditDataFineValidita->setObjectName(QStringLiteral("EditDataFineValidita"));
    ButtonInizioValidita = EtichettaPulsante(QStringLiteral("Inizio validità"), EditDataInizioValidita, a);
    ButtonFineValidita = EtichettaPulsante(QStringLiteral("Fine validità"), EditDataFineValidita, a);
    {
        auto* r = new QHBoxLayout;
        // The chain is split over two rows by ranges of the enumeration: list price to net price
        // here, charges to sale price below. Both loops rely on the values in between being
        // consecutive.
        for (int i = TCatenaPrezzi::Listino; i <= TCatenaPrezzi::Netto; ++i)
            r->addWidget(cella(a, ButtonPrezzo[size_t(i)], EditPrezzo[size_t(i)]), 1);
        r->addWidget(cella(a, ButtonInizioValidita, EditDataInizioValidita), 1);
        g->addLayout(r, 4, 0, 1, 6);
        auto* s = new QHBoxLayout;
        for (int i = TCatenaPrezzi::PercOneri; i <= TCatenaPrezzi::Vendita; ++i)
            s->addWidget(cella(a, ButtonPrezzo[size_t(i)], EditPrezzo[size_t(i)]), 1);
        s->addStretch(1);
        s->addWidget(cella(a, ButtonFineValidita, EditDataFineValidita), 1);
        g->addLayout(s, 5, 0, 1, 6);
    }

    // VAT, unit, weight.
    EditCodIva = campo(a, "EditCodIva");
    ButtonIva = new QPushButton(QStringLiteral("Iva"), a);
    ButtonIva->setObjectName(QStringLiteral("ButtonIva"));
    StaticAliquota = new QLabel(a);
    StaticAliquota->setObjectName(QStringLiteral("StaticAliquota"));
    StaticDescrizioneIva = new QLabel(a);
    StaticDescrizioneIva->setObjectName(QStringLiteral("StaticDescrizioneIva"));
    // The read-only boxes stand on the line of the entries beside them.
    for (QLabel* l : {StaticAliquota, StaticDescrizioneIva, StaticValuta}) l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    EditUDM = campo(a, "EditUDM");
    EditPeso = campo(a, "EditPeso");
    EditPeso->setAlignment(Qt::AlignRight);
    ButtonUDM = EtichettaPulsante(QStringLiteral("UDM"), nullptr, a);
    ButtonPeso = EtichettaPulsante(QStringLiteral("Peso"), nullptr, a);
    {
        auto* r = new QHBoxLayout;
        r->addWidget(cella(a, ButtonIva, EditCodIva), 1);
        r->addWidget(StaticAliquota, 1);
        r->addWidget(StaticDescrizioneIva, 2);
        r->addWidget(cella(a, ButtonUDM, EditUDM), 1);
        r->addWidget(cella(a, ButtonPeso, EditPeso), 1);
        g->addLayout(r, 6, 0, 1, 6);
    }

    // Informations.
    {
        auto* r = new QHBoxLayout;
        for (int n = 1; n <= 6; ++n) {
            // Informations 1 to 3 are texts of at most 15 characters; 4 to 6 are numbers, checked
            // by ControllaCampi, and get no length limit. The arrays are used from index 1 so that
            // the index equals the number in the column name INFOn.
            EditInfo[size_t(n)] = campo(a, QStringLiteral("EditInfo%1").arg(n).toLatin1().constData(), n <= 3 ? 15 : 0);
            ButtonInfo[size_t(n)] =
                EtichettaPulsante(QStringLiteral("Info %1").arg(n), n == 2 ? EditInfo[size_t(n)] : nullptr, a);
            ButtonInfo[size_t(n)]->setObjectName(QStringLiteral("ButtonInfo%1").arg(n));
            r->addWidget(cella(a, ButtonInfo[size_t(n)], EditInfo[size_t(n)]), 1);
        }
        g->addLayout(r, 7, 0, 1, 6);
    }

    // Classifications, in two columns of three; their lists come with Inizializza.
    for (int n = 1; n <= 6; ++n) {
        // Only the empty row layouts are placed now. List 3 goes to row 8 + 2 = 10, column 0, and
        // list 4 to row 8 + 0 = 8, column 2 less than 5, that is 3 / 3 * 3 = 3, so the first three
        // stand on the left and the last three on the right.
        righeClassificazione_[size_t(n)] = new QHBoxLayout;
        g->addLayout(righeClassificazione_[size_t(n)], 8 + (n - 1) % 3, (n - 1) / 3 * 3, 1, 3);
    }

    // Notes.
    MemoNote = new QPlainTextEdit(a);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setFixedHeight(60);
    ButtonNote = EtichettaPulsante(QStringLiteral("Note"), MemoNote, a);
    g->addWidget(cella(a, ButtonNote, MemoNote), 11, 0, 1, 6);
    // Row 12 holds nothing and takes the spare height, which keeps the rows above packed together
    // when the window grows.
    g->setRowStretch(12, 1);

    // Starting a running timer begins its 400 ms again, so a lookup runs once after a pause in
    // typing and not for each character.
    for (QTimer* t : {&TimerFornitore, &TimerCodIVA, &TimerValuta}) {
        t->setSingleShot(true);
        t->setInterval(400);
    }
}

// ---------------------------------------------------------------- helpers

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

void segnala(const std::exception& e)
{
    errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
}

// A stored number as the fields show it: rounded, empty for NULL.
QString numeroArrotondato(const plat::Field& f, int decimali, bool vuotoSeNull = true)
{
    // The weight passes false for vuotoSeNull and so shows 0 for a NULL, while the prices and
    // percentages show an empty field.
    if (f.isNull()) return vuotoSeNull ? QString() : QStringLiteral("0");
    return plat::floatToStr(Arrotonda(decimali, f.asFloat()));
}

QString testoData(const plat::Field& f) { return f.isNull() ? QString() : plat::dateToStr(f.asDate()); }

QString testoNumerico(const QString& didascalia)
{
    return QStringLiteral("Specificare un valore numerico valido per \"") + didascalia + QLatin1Char('"');
}

QString testoDataNonValida(const QString& didascalia)
{
    return QStringLiteral("Specificare una data valida per \"") + didascalia + QLatin1Char('"');
}

bool numeroValido(const QString& t)
{
    // An empty text is not treated specially here; ControllaCampi skips empty fields before it
    // asks.
    double v = 0;
    return plat::strToFloat(t.trimmed(), v);
}

// A field's number, NULL when empty; rounded to `decimali` unless negative.
QVariant numeroONull(const QString& t, int decimali)
{
    // A text that is not a number becomes NULL just like an empty one, without any message.
    // Memorizza therefore has to run ControllaCampi first, or a mistyped price would erase the
    // stored one. With decimali 2 a typed value of 12.344 is stored as 12.34, with -1 it is stored
    // as 12.344.
    double v = 0;
    if (t.trimmed().isEmpty() || !plat::strToFloat(t.trimmed(), v)) return QVariant();
    return decimali < 0 ? v : Arrotonda(decimali, v);
}

QVariant dataONull(const QString& t)
{
    // As with the numbers, a text that cannot be read as a date gives NULL, so the dates must have
    // been checked beforehand.
    QDate d;
    if (t.trimmed().isEmpty() || !plat::strToDate(t.trimmed(), d)) return QVariant();
    return d;
}

// Nothing is trimmed here: only a text of length zero becomes NULL, and a single blank is stored
// as a blank.
QVariant testoComeDigitato(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

} // namespace

QString TFrameListinoEdit2::tabx(const QString& nome) const
{
    // A parameter that was not loaded reads as an empty text, so the tests against "1" treat it as
    // switched off. The same holds for all of them when reading the parameters failed.
    auto it = parametri_.find(nome);
    return it == parametri_.end() ? QString() : it->second;
}

// ---------------------------------------------------------------- events

void TFrameListinoEdit2::collega()
{
    connect(ButtonFornitore, &QPushButton::clicked, this, [this] { ButtonFornitoreClick(); });
    // The supplier and VAT handlers do not look at caricando_: filling the form from a row also
    // starts their timers, and that is how the name and the VAT description of a loaded row
    // appear.
    connect(EditCodiceFornitore, &QLineEdit::textChanged, this, [this] { EditCodiceFornitoreChange(); });
    // Qt does not support exceptions leaving a slot, so the timer work runs inside runGuarded. The
    // button handlers catch their own.
    connect(&TimerFornitore, &QTimer::timeout, this, [this] { plat::runGuarded([this] { TimerFornitoreTimer(); }); });
    connect(ButtonIva, &QPushButton::clicked, this, [this] { ButtonIvaClick(); });
    connect(EditCodIva, &QLineEdit::textChanged, this, [this] { EditCodIvaChange(); });
    connect(&TimerCodIVA, &QTimer::timeout, this, [this] { plat::runGuarded([this] { TimerCodIVATimer(); }); });
    connect(ButtonValuta, &QPushButton::clicked, this, [this] { ButtonValutaClick(); });
    connect(EditCodValuta, &QLineEdit::textChanged, this, [this] { EditCodValutaChange(); });
    connect(&TimerValuta, &QTimer::timeout, this, [this] { plat::runGuarded([this] { TimerValutaTimer(); }); });
    // A new exchange rate converts the price at every change of the text, but not when the program
    // writes the rate, as when a row is loaded or a currency has just been looked up.
    connect(EditCambio, &QLineEdit::textChanged, this, [this] {
        if (!caricando_) plat::runGuarded([this] { RicalcoloPrezzoListino(); });
    });
    // "%Sc1" recomputes at every change of its text, the other fields of
    // the chain when they are left.
    connect(EditPercSconto1, &QLineEdit::textChanged, this, [this] {
        if (!caricando_) plat::runGuarded([this] { UscitaPrezzo(TCatenaPrezzi::Sconto1); });
    });
    for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i) {
        // "%Sc1" already recomputes on each change through the connection above, so it gets no
        // event filter; with one, leaving the field would run its step a second time.
        if (i != TCatenaPrezzi::Sconto1) EditPrezzo[size_t(i)]->installEventFilter(this);
        PuntoInVirgola(EditPrezzo[size_t(i)]);
    }
    PuntoInVirgola(EditPeso);
    PuntoInVirgola(EditPrInValuta);
    EditPrInValuta->installEventFilter(this);
}

bool TFrameListinoEdit2::eventFilter(QObject* o, QEvent* e)
{
    // A field losing the focus ends its entry, and only then is the chain recomputed. Doing it
    // during typing would rewrite the other prices from unfinished numbers.
    if (e->type() == QEvent::FocusOut && !caricando_) {
        if (o == EditPrInValuta) {
            plat::runGuarded([this] { RicalcoloPrezzoListino(); });
        } else {
            for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i)
                if (o == EditPrezzo[size_t(i)] && i != TCatenaPrezzi::Sconto1) {
                    // The index is captured by value and names the chain step to run, because
                    // EditPrezzo and TCatenaPrezzi::Campo share their numbering.
                    plat::runGuarded([this, i] { UscitaPrezzo(TCatenaPrezzi::Campo(i)); });
                    break;
                }
        }
    }
    // The event is not consumed here but handed to the base class, so the entry can still do its
    // own work on losing the focus.
    return TFrameRegistroEdit2::eventFilter(o, e);
}

// ---------------------------------------------------------------- start

void TFrameListinoEdit2::Inizializza(TTabXForm** slotContesto, TDataModuleBase** slotModulo,
                                     TDataModuleAzinel* moduloAzinel, plat::Dataset* queryListino)
{
    // The slots are stored before the context is tested, since Contesto reads through
    // SlotContesto. With no context the method ends here and no classification chain is created,
    // which is why svuota and PersonalizzaClassInfo test Classificazioni.
    SlotContesto = slotContesto;
    SlotModulo = slotModulo;
    ModuloAzinel = moduloAzinel;
    QueryListino = queryListino;
    TTabXForm* ctx = Contesto();
    if (!ctx) return;
    // In Firebird a concurrency transaction sees the database as it was when the transaction
    // started, and nowait reports a lock conflict at once instead of waiting. Reads that need rows
    // committed later must therefore restart their transaction first, as TimerValutaTimer and
    // ConfermaDuplicato do.
    const QStringList tpb{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    // Transazione2 works on the archive that holds LISTINO and serves the duplicate check. The
    // other two work on IBDatabase1: Transazione3 for supplier names, TransazioneMag for
    // currencies and classification lists. Being separate from the context's IBTransaction2, they
    // can be restarted without touching the update in progress there.
    Transazione2.setDatabase(&ctx->IBDatabase2);
    Transazione2.params = tpb;
    Transazione3.setDatabase(&ctx->IBDatabase1);
    Transazione3.params = tpb;
    TransazioneMag.setDatabase(&ctx->IBDatabase1);
    TransazioneMag.params = tpb;
    // Each ends by itself once a use that only read is done.
    for (plat::Transaction* t : {&Transazione2, &Transazione3, &TransazioneMag}) plat::setEndWhenIdle(*t);
    // Unlike the other queries, this one shares the context's IBTransaction2, the transaction in
    // which Memorizza writes, so it also sees changes made there that are not committed yet.
    QueryAux1.setDatabase(&ctx->IBDatabase2);
    QueryAux1.setTransaction(&ctx->IBTransaction2);
    QueryAux2.setDatabase(&ctx->IBDatabase2);
    QueryAux2.setTransaction(&Transazione2);
    QueryAux3.setDatabase(&ctx->IBDatabase1);
    QueryAux3.setTransaction(&Transazione3);
    QueryMag.setDatabase(&ctx->IBDatabase1);
    QueryMag.setTransaction(&TransazioneMag);
    try {
        Transazione2.startIfNeeded();
        Transazione3.startIfNeeded();
        TransazioneMag.startIfNeeded();
    } catch (const std::exception&) {
        // An archive that is not connected: the statements report it later.
    }

    QStringList nomi{QStringLiteral("AbilitaValutaListino"), QStringLiteral("RicalcoloPrValutaListino"),
                     QStringLiteral("RicalcoloDaPrInVal")};
    for (int n = 1; n <= 6; ++n) nomi << QStringLiteral("Classificazione%1").arg(n) << QStringLiteral("Info%1").arg(n);
    for (int n = 1; n <= 5; ++n) nomi << QStringLiteral("CollegaClass%1").arg(n);
    try {
        // All parameters are asked for in one call and kept in a map. If that fails the map is
        // emptied, and captions and options fall back to their defaults.
        parametri_ = ctx->ValoriTabX(nomi);
    } catch (const std::exception&) {
        parametri_.clear();
    }
    std::array<bool, 7> collegata{};
    // The parameter number is one lower than the list it governs: CollegaClass1 set to "1" links
    // list 2, and CollegaClass5 links list 6. List 1 has no such parameter and stays free.
    for (int n = 2; n <= 6; ++n) collegata[size_t(n)] = tabx(QStringLiteral("CollegaClass%1").arg(n - 1)) == QStringLiteral("1");
    // A refill reads on TransazioneMag, restarted first: it shows the rows saved since.
    TCatenaClassificazioni::Opzioni opzioni;
    opzioni.Transazione = &TransazioneMag;
    // The array of links is captured by value because the function is handed to the chain object,
    // which goes on being used after this method has ended and its local variables are gone.
    Classificazioni = new TCatenaClassificazioni(
        AreaCampi, DM(), {1, 2, 3, 4, 5, 6}, [](int n) { return QStringLiteral("Classificazione %1").arg(n); },
        [collegata](int n) { return n >= 2 && n <= 6 && collegata[size_t(n)]; }, opzioni);
    // The buttons and combos are created by the chain object, so only now can they go into the
    // rows that costruisci reserved for them.
    for (int n = 1; n <= 6; ++n) {
        auto& l = Classificazioni->lista(n);
        l.Bottone->setMinimumWidth(120);
        l.Combo->setMinimumContentsLength(0);
        righeClassificazione_[size_t(n)]->addWidget(l.Bottone);
        righeClassificazione_[size_t(n)]->addWidget(l.Combo, 1);
    }
    ValutaAbilitata = tabx(QStringLiteral("AbilitaValutaListino")) == QStringLiteral("1");
    // Prices are rounded to the number of decimals of the data module, or to 2 without one. The
    // same value is used for filling the fields and for storing them.
    Catena.Decimali = DM() ? DM()->Decimali : 2;
    Catena.PercentualiArrotondate = false;

    // The lists in one statement; a linked one fills when its parent is chosen.
    try {
        Classificazioni->Riempi(std::vector<int>{1, 2, 3, 4, 5, 6});
    } catch (const std::exception&) {
        // An archive that is not connected: the lists stay empty.
    }
    // This must come before the labels are registered further down, because they are read from the
    // button texts. Otherwise a message would name a field by its default caption and not by the
    // one on the screen.
    PersonalizzaClassInfo();

    for (QWidget* w : {static_cast<QWidget*>(ButtonPrInValuta), static_cast<QWidget*>(ButtonValuta),
                       static_cast<QWidget*>(ButtonCambio), static_cast<QWidget*>(EditPrInValuta),
                       static_cast<QWidget*>(EditCodValuta), static_cast<QWidget*>(EditCambio),
                       static_cast<QWidget*>(StaticValuta)})
        w->setVisible(ValutaAbilitata);

    // The columns of LISTINO as the price-list archive declares them: a
    // text longer than its column is refused, naming the field, before the
    // update.
    try {
        ctx->IBTransaction2.startIfNeeded();
        colonne_.Carica(ctx->IBDatabase2, ctx->IBTransaction2, QStringLiteral("LISTINO"));
    } catch (const std::exception&) {
    }
    const std::pair<const char*, const char*> etichette[] = {
        {"CODICE", "Codice 1"}, {"ESTENSIONE", "Est."}, {"CODICEART2", "Codice 2"}, {"CODICEART3", "Codice 3"},
        {"CODICEFORN", "Cod.Fornitore"}, {"DESCRIZIONE", "Descrizione"}, {"DESCRIZIONE1", "Descrizione1"},
        {"PRLISTINO", "Pr.Listino"}, {"SCONTO1", "%Sc1"}, {"SCONTO2", "%Sc2"}, {"SCONTO3", "%Sc3"},
        {"PRACQNETTO", "Pr.Acq.Netto"}, {"PERCONERI", "% Oneri"}, {"NETPIUONER", "Netto + Oneri"},
        {"PERCRICVEN", "% Ric.V"}, {"PREZZOVEN", "Pr.Vendita"}, {"NOTE", "Note"}, {"CODIVA", "Iva"},
        {"PESO", "Peso"}, {"UDM", "UDM"}, {"PREZZOINVALUTA", "Pr. in valuta"}, {"CODICEVALUTA", "Valuta"},
        {"CAMBIO", "Cambio"}, {"DATAINIZIOVALIDITA", "Inizio validità"}, {"DATAFINEVALIDITA", "Fine validità"}};
    // The labels tie each column to the caption the user sees, so that a refused value is reported
    // by that caption and not by the column name.
    for (const auto& [c, e] : etichette) colonne_.SettaEtichetta(QString::fromLatin1(c), QString::fromUtf8(e));
    for (int n = 1; n <= 6; ++n) {
        colonne_.SettaEtichetta(QStringLiteral("INFO%1").arg(n), ButtonInfo[size_t(n)]->text());
        colonne_.SettaEtichetta(QStringLiteral("CLASSIFICAZIONE%1").arg(n), Classificazioni->lista(n).Bottone->text());
    }
}

void TFrameListinoEdit2::PersonalizzaClassInfo()
{
    for (int n = 1; n <= 6; ++n) {
        // An empty parameter leaves the default caption in place, for example "Info 3", so no
        // button ends up without a text.
        const QString c = tabx(QStringLiteral("Classificazione%1").arg(n));
        if (!c.isEmpty() && Classificazioni) Classificazioni->lista(n).Bottone->setText(c);
        const QString i = tabx(QStringLiteral("Info%1").arg(n));
        if (!i.isEmpty()) ButtonInfo[size_t(n)]->setText(i);
    }
}

void TFrameListinoEdit2::AbilitaControlli(bool on)
{
    TFrameRegistroEdit2::AbilitaControlli(on);
    ButtonFornitore->setEnabled(on);
}

// ---------------------------------------------------------------- filling

void TFrameListinoEdit2::svuota()
{
    // The search is recursive and so reaches the entries inside their cells, the two dates
    // included. An entry whose parent is a combo box is that combo's own editor and is left out;
    // the classification lists are reset through MostraValore at the end.
    for (QLineEdit* e : AreaCampi->findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(e->parentWidget())) continue;
        e->clear();
    }
    MemoNote->clear();
    StaticRagSoc->clear();
    StaticValuta->clear();
    StaticAliquota->clear();
    StaticDescrizioneIva->clear();
    // No choice anywhere: a linked list holds only its empty entry, every
    // parent is free.
    if (Classificazioni)
        for (int n = 1; n <= 6; ++n) Classificazioni->MostraValore(n, QString());
}

void TFrameListinoEdit2::SettaPerInserimento(const QString& id)
{
    // Clearing fires textChanged. Without the flag, emptying "%Sc1" or the rate would start a
    // price computation while other fields still hold the previous row's values.
    caricando_ = true;
    svuota();
    caricando_ = false;
    // Every price typed for the new row is a change.
    Catena.AzzeraCaricati();
    bool numero = false;
    // An id that is not a number leaves the form empty, with no message.
    const qint64 chiave = id.toLongLong(&numero);
    if (!numero) return;
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction2.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase2, &ctx->IBTransaction2);
        // The row is looked up by its own ID, and whatever VAT code and unit it already holds are
        // shown as starting values. If no row is found both fields stay empty.
        st.setSql(QStringLiteral("SELECT CODIVA,UDM FROM LISTINO WHERE ID=:ID"));
        st.setParam(QStringLiteral("ID"), chiave);
        st.execQuery();
        if (!st.eof()) {
            EditCodIva->setText(st.field(0).asString());
            EditUDM->setText(st.field(1).asString());
        }
    } catch (const std::exception& e) {
        segnala(e);
    }
}

void TFrameListinoEdit2::SettaPerEditazione()
{
    // Without an open dataset that has a row, the fields keep what they show; they are not
    // cleared.
    if (!QueryListino || !QueryListino->active() || QueryListino->isEmpty()) return;
    plat::Dataset& q = *QueryListino;
    // A column absent from the dataset is treated like a NULL and gives an empty field, so the
    // query behind the form may have fewer columns. The lambda for numbers does the same.
    auto testo = [&q](const char* c) -> QString {
        plat::Field* f = q.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asString() : QString();
    };
    auto numero = [&q](const char* c, int decimali) -> QString {
        plat::Field* f = q.findField(QString::fromLatin1(c));
        return f ? numeroArrotondato(*f, decimali) : QString();
    };
    const int dec = Catena.Decimali;
    // The fields are set one after the other, and "%Sc1" or the rate would recompute prices in the
    // middle, from a mixture of the old row and the new one. The flag holds this back until every
    // field is filled.
    caricando_ = true;
    try {
        EditCodice->setText(testo("CODICE"));
        EditCodiceArt2->setText(testo("CODICEART2"));
        EditCodiceArt3->setText(testo("CODICEART3"));
        EditCodiceFornitore->setText(testo("CODICEFORN"));
        EditPrimaDescrizione->setText(testo("DESCRIZIONE"));
        EditDescrizione1->setText(testo("DESCRIZIONE1"));
        EditEstensione->setText(testo("ESTENSIONE"));
        EditCodIva->setText(testo("CODIVA"));
        EditUDM->setText(testo("UDM"));
        MemoNote->setPlainText(testo("NOTE"));
        for (int n = 1; n <= 3; ++n) EditInfo[size_t(n)]->setText(testo(QStringLiteral("INFO%1").arg(n).toLatin1().constData()));
        for (int n = 4; n <= 6; ++n) {
            // These numbers are shown without rounding, matching Memorizza, which stores them with
            // -1 decimals. Opening and saving a row does not shorten them.
            plat::Field* f = q.findField(QStringLiteral("INFO%1").arg(n));
            EditInfo[size_t(n)]->setText(f && !f->isNull() ? plat::floatToStr(f->asFloat()) : QString());
        }
        for (auto [c, e] : {std::pair{"DATAINIZIOVALIDITA", EditDataInizioValidita},
                            std::pair{"DATAFINEVALIDITA", EditDataFineValidita}}) {
            plat::Field* f = q.findField(QString::fromLatin1(c));
            e->setText(f ? testoData(*f) : QString());
        }
        EditPrezzoListinoInLire->setText(numero("PRLISTINO", dec));
        EditPercSconto1->setText(numero("SCONTO1", 2));
        // Percentages are held to 2 decimals whatever the price decimals are, both here and when
        // they are stored.
        EditPercSconto2->setText(numero("SCONTO2", 2));
        EditPercSconto3->setText(numero("SCONTO3", 2));
        EditPrezzoAcquistoNetto->setText(numero("PRACQNETTO", dec));
        EditPercOneri->setText(numero("PERCONERI", 2));
        EditNettoPiuOneri->setText(numero("NETPIUONER", dec));
        EditPercRicaricoVendita->setText(numero("PERCRICVEN", 2));
        EditPrezzoVendita->setText(numero("PREZZOVEN", dec));
        {
            plat::Field* f = q.findField(QStringLiteral("PESO"));
            // A weight that is NULL or missing from the dataset shows as 0, so saving the row
            // unchanged stores 0 for it.
            EditPeso->setText(f ? numeroArrotondato(*f, 2, false) : QStringLiteral("0"));
        }
        for (int n = 1; n <= 6; ++n)
            Classificazioni->MostraValore(n, testo(QStringLiteral("CLASSIFICAZIONE%1").arg(n).toLatin1().constData()));
        if (ValutaAbilitata) {
            EditPrInValuta->setText(numero("PREZZOINVALUTA", 2));
            EditCodValuta->setText(testo("CODICEVALUTA"));
            EditCambio->setText(numero("CAMBIO", 3));
        }
    } catch (const std::exception& e) {
        // The flag is lowered on this path too; left raised, it would stop every later
        // recomputation in the form.
        caricando_ = false;
        segnala(e);
        return;
    }
    caricando_ = false;
    // The chain's memories start from the row as stored: leaving a field
    // that was not changed leaves the stored prices as they are.
    catenaDaCampi();
    Catena.Carica();
    if (ValutaAbilitata) {
        // The lookup runs at once instead of after the pause, and stopping the timer drops one
        // still pending from earlier typing. When the currency is found, its rate in DIVISE
        // replaces the one just shown from the row; with an empty or unknown code the row's rate
        // stays.
        TimerValuta.stop();
        TimerValutaTimer();
    }
}

// ---------------------------------------------------------------- supplier

void TFrameListinoEdit2::ButtonFornitoreClick()
{
    try {
        TRichiestaApertura richiesta;
        richiesta.SlotContesto = SlotContesto;
        richiesta.SlotModulo = SlotModulo;
        richiesta.Padre = window();
        QString codice = EditCodiceFornitore->text();
        // The code is passed in as the starting text and used again only if the search reports a
        // choice. Writing it into the field fires the change handler, which then fetches the name,
        // so no lookup is needed here.
        if (CercaFornitore(richiesta, ModuloAzinel, codice)) EditCodiceFornitore->setText(codice);
    } catch (const std::exception& e) {
        segnala(e);
    }
}

void TFrameListinoEdit2::EditCodiceFornitoreChange()
{
    // The name is cleared at once, before the pause, so that the name of the previous supplier
    // does not stand beside a code it does not belong to.
    StaticRagSoc->clear();
    TimerFornitore.start();
}

void TFrameListinoEdit2::TimerFornitoreTimer()
{
    TimerFornitore.stop();
    const QString codice = EditCodiceFornitore->text();
    if (codice.isEmpty()) return;
    // A help only: a supplier that cannot be read leaves the name empty.
    QString nome;
    try {
        nome = RagSocFornitore(Contesto(), ModuloAzinel, Transazione3, codice);
    } catch (const std::exception&) {
    }
    StaticRagSoc->setPlainText(nome);
}

// ---------------------------------------------------------------- VAT code

void TFrameListinoEdit2::ButtonIvaClick()
{
    try {
        // Where the accounting hook is in use its own search supplies the code and the method ends
        // there. In the other cases, an error included, the button just moves the focus to the
        // field.
        if (ModuloAzinel && UsaHookContabile(Contesto(), ModuloAzinel, ModuloAzinel->NumRicercaCodiciIva)) {
            EditCodIva->setText(ModuloAzinel->RicercaCodIvaEst(EditCodIva->text()));
            return;
        }
    } catch (const std::exception& e) {
        segnala(e);
    }
    EditCodIva->setFocus();
}

void TFrameListinoEdit2::EditCodIvaChange()
{
    StaticAliquota->clear();
    StaticDescrizioneIva->clear();
    TimerCodIVA.start();
}

void TFrameListinoEdit2::TimerCodIVATimer()
{
    TimerCodIVA.stop();
    QString aliquota, descrizione;
    // Unlike the supplier lookup, this one is called for an empty code as well. The two texts
    // start empty, so boxes for which nothing is found are blank.
    AiutoCodIva(Contesto(), EditCodIva->text(), aliquota, descrizione);
    StaticAliquota->setText(aliquota);
    StaticDescrizioneIva->setText(descrizione);
}

// ---------------------------------------------------------------- currency

void TFrameListinoEdit2::ButtonValutaClick()
{
    EditCodValuta->setFocus();
    try {
        TZynRicerca r;
        PreparaRicerca(r, QStringLiteral("DIVISE"), 200, 40, 41,
                       {{QStringLiteral("CODICE"), QStringLiteral("CODICE")},
                        {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                       QStringLiteral("CODICE"), QString(), QString());
        QString risposta;
        // Setting the code starts the currency timer, and the description, the rate and the
        // converted price follow from there after the pause.
        if (EseguiRicerca(r, Contesto()->GetNumUser(), risposta)) EditCodValuta->setText(risposta);
    } catch (const std::exception& e) {
        segnala(e);
    }
}

void TFrameListinoEdit2::EditCodValutaChange()
{
    StaticValuta->clear();
    // While a row is being loaded no lookup is scheduled, because SettaPerEditazione runs it
    // directly once all fields are in place.
    if (!caricando_) TimerValuta.start();
}

void TFrameListinoEdit2::TimerValutaTimer()
{
    TimerValuta.stop();
    const QString codice = EditCodValuta->text();
    if (codice.isEmpty()) return;
    QString descrizione, cambio;
    // A currency that is not there (or a code the table's key cannot take)
    // leaves the description empty, without a message.
    try {
        // The restart gives the transaction a fresh view, so a rate changed by another user since
        // the last lookup is seen.
        TransazioneMag.restart();
        plat::Statement st(&Contesto()->IBDatabase1, &TransazioneMag);
        st.setSql(QStringLiteral("SELECT DESCRIZIONE,CAMBIO FROM DIVISE WHERE CODICE=:CODICE"));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.execQuery();
        // For a code that is not in DIVISE the method ends before the rate is touched: a rate
        // typed by hand stays, and no price is converted.
        if (st.eof()) return;
        descrizione = st.field(0).asString();
        // Only the rate can be emptied by a currency that exists: a NULL in CAMBIO clears the
        // field, where a missing currency would have left it alone.
        cambio = st.field(1).isNull() ? QString() : plat::floatToStr(Arrotonda(3, st.field(1).asFloat()));
    } catch (const std::exception&) {
        return;
    }
    StaticValuta->setText(descrizione);
    {
        // The earlier value is restored instead of a plain false, so that a call made during a
        // load would not end the protection of the load.
        const bool prima = caricando_;
        caricando_ = true;   // the conversion runs once, below
        EditCambio->setText(cambio);
        caricando_ = prima;
    }
    RicalcoloPrezzoListino();
}

// ---------------------------------------------------------------- price chain

void TFrameListinoEdit2::catenaDaCampi()
{
    // Texts are copied, not numbers, so the chain works on exactly what the user sees, empty
    // fields included.
    for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i) Catena.Campi[size_t(i)] = EditPrezzo[size_t(i)]->text();
}

void TFrameListinoEdit2::catenaInCampi()
{
    const bool prima = caricando_;
    caricando_ = true;
    // The comparison has to come before the loop, because afterwards field and chain hold the same
    // text and a derived discount could no longer be told from an unchanged one.
    const bool sconto1 = EditPercSconto1->text() != Catena.Campi[TCatenaPrezzi::Sconto1];
    // Only texts that differ are written. QLineEdit::setText moves the cursor to the end, and
    // since "%Sc1" recomputes while it is being typed, rewriting it unchanged would disturb an
    // edit in the middle of the number.
    for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i)
        if (EditPrezzo[size_t(i)]->text() != Catena.Campi[size_t(i)]) EditPrezzo[size_t(i)]->setText(Catena.Campi[size_t(i)]);
    caricando_ = prima;
    // A first discount the chain derived is a change of "%Sc1": its step
    // remembers it (running the chain again would give the same prices).
    if (sconto1) Catena.Caricati[TCatenaPrezzi::Sconto1] = Catena.Campi[TCatenaPrezzi::Sconto1];
}

void TFrameListinoEdit2::RicalcoloPrecentualiPrezzi()
{
    // The result is written back without a condition, whereas UscitaPrezzo lets the chain decide
    // whether the step changed anything.
    catenaDaCampi();
    Catena.Ricalcolo();
    catenaInCampi();
}

void TFrameListinoEdit2::UscitaPrezzo(TCatenaPrezzi::Campo campo)
{
    catenaDaCampi();
    // When the step reports no change the fields are left exactly as they are, so merely passing
    // through a field does not alter prices.
    if (Catena.Uscita(campo)) catenaInCampi();
}

void TFrameListinoEdit2::RicalcoloPrezzoListino()
{
    // The conversion runs only where this parameter is "1"; otherwise price in currency and rate
    // are plain data and leave the price chain alone.
    if (tabx(QStringLiteral("RicalcoloPrValutaListino")) != QStringLiteral("1")) return;
    const double pv = TCatenaPrezzi::Numero(EditPrInValuta->text());
    const double k = TCatenaPrezzi::Numero(EditCambio->text());
    // The rate counts units of foreign currency for one unit of the list's own, so the price is
    // divided by it: 110 at a rate of 1.1 gives a list price of 100. Both branches divide only by
    // a rate above 0. A second parameter that is missing or has any value but "FissoSconto"
    // selects the branch that keeps the net price.
    if (tabx(QStringLiteral("RicalcoloDaPrInVal")) != QStringLiteral("FissoSconto")) {
        // The net price is kept: the list price follows the currency and
        // the first discount follows the list price.
        if (EditPrInValuta->text().isEmpty() || EditCambio->text().isEmpty() || k <= 0) return;
        catenaDaCampi();
        Catena.Campi[TCatenaPrezzi::Listino] = Catena.Testo(pv / k);
        // The field still shows the old list price at this point, as only the chain's copy was
        // changed. The second test makes sure the converted price reaches the screen even when the
        // step itself reports nothing to do.
        if (Catena.Uscita(TCatenaPrezzi::Listino) ||
            EditPrezzoListinoInLire->text() != Catena.Campi[TCatenaPrezzi::Listino])
            catenaInCampi();
        return;
    }
    // The discounts are kept: the prices follow the new list price. Unlike
    // the chain, no positive list price gives a net price of 0, and no
    // positive net plus charges a sale price of 0.
    catenaDaCampi();
    auto& c = Catena.Campi;
    // A rate of 0 or below does not end this branch: the list price in the field is kept, and the
    // other prices are recomputed from it.
    if (k > 0) c[TCatenaPrezzi::Listino] = Catena.Testo(pv / k);
    auto v = [&c](TCatenaPrezzi::Campo f) { return TCatenaPrezzi::Numero(c[f]); };
    const double l = v(TCatenaPrezzi::Listino), s1 = v(TCatenaPrezzi::Sconto1), s2 = v(TCatenaPrezzi::Sconto2),
                 s3 = v(TCatenaPrezzi::Sconto3), oneri = v(TCatenaPrezzi::PercOneri), m = v(TCatenaPrezzi::Ricarico);
    double n = 0;
    // The discounts apply one after the other and are not added up. A list price of 200 with 10, 5
    // and 0 gives 90 * 2 = 180, then 95 * 1.8 = 171, and the third is skipped. The tests on n keep
    // a price of 0 at 0, and a discount of 0 or less changes nothing.
    if (l > 0) n = s1 > 0 ? (100 - s1) * (l / 100) : l;
    if (n > 0 && s2 > 0) n = (100 - s2) * (n / 100);
    if (n > 0 && s3 > 0) n = (100 - s3) * (n / 100);
    // The starting value is the text already in the field, so with no net price a typed net plus
    // charges is kept and still gives a sale price. Otherwise it is replaced: a net of 171 with
    // charges of 10 gives 110 * 1.71 = 188.1.
    double nc = v(TCatenaPrezzi::NettoPiuOneri);
    if (n > 0) nc = oneri > 0 ? (100 + oneri) * (n / 100) : n;
    double vendita = 0;
    // The markup is taken on the net plus charges: 188.1 with 50 gives 150 * 1.881 = 282.15.
    // Without a markup the sale price equals the net plus charges.
    if (nc > 0) vendita = m > 0 ? (100 + m) * (nc / 100) : nc;
    c[TCatenaPrezzi::Ricarico] = Catena.Testo(m);
    c[TCatenaPrezzi::Netto] = Catena.Testo(n);
    c[TCatenaPrezzi::NettoPiuOneri] = Catena.Testo(nc);
    c[TCatenaPrezzi::Vendita] = Catena.Testo(vendita);
    // The memories stay as they were.
    const auto memorie = Catena.Caricati;
    catenaInCampi();
    Catena.Caricati = memorie;
}

// ---------------------------------------------------------------- store

bool TFrameListinoEdit2::ControllaCampi()
{
    struct Controllo {
        QLineEdit* campo;
        const char* didascalia;
        bool data;
    };
    // In the order the user is told about them; an empty field passes.
    const Controllo controlli[] = {
        {EditPrezzoListinoInLire, "Pr.Listino", false},
        {EditPercSconto1, "%Sc1", false},
        {EditPercSconto2, "%Sc2", false},
        {EditPercSconto3, "%Sc3", false},
        {EditPrezzoAcquistoNetto, "Pr.Acq.Netto", false},
        {EditPercOneri, "% Oneri", false},
        {EditNettoPiuOneri, "Netto + Oneri", false},
        {EditPercRicaricoVendita, "% Ric.V", false},
        {EditDataInizioValidita, "Data inizio validità", true},
        {EditDataFineValidita, "Data fine validità", true},
        {EditPrezzoVendita, "Pr.Vendita", false},
        {EditInfo4, "Info4", false},
        {EditInfo5, "Info5", false},
        {EditInfo6, "Info6", false},
        // Weight, price in currency and rate are numbers too: a text there
        // is refused like the others, before anything is written.
        {EditPeso, "Peso", false},
        {EditPrInValuta, "Pr. in valuta", false},
        {EditCambio, "Cambio", false},
    };
    // The check stops at the first field that fails, names it in one message and puts the focus
    // there, so the user corrects one entry at a time.
    for (const Controllo& c : controlli) {
        const QString t = c.campo->text().trimmed();
        if (t.isEmpty()) continue;
        // With the currency switched off these two fields are hidden and not part of the update. A
        // message about them would send the user to an entry that cannot be seen.
        if (c.campo == EditPrInValuta || c.campo == EditCambio) {
            if (!ValutaAbilitata) continue;
        }
        if (c.data) {
            QDate d;
            if (!plat::strToDate(t, d) || !d.isValid()) {
                avviso(testoDataNonValida(QString::fromUtf8(c.didascalia)));
                c.campo->setFocus();
                return false;
            }
        } else if (!numeroValido(t)) {
            avviso(testoNumerico(QString::fromUtf8(c.didascalia)));
            c.campo->setFocus();
            return false;
        }
    }
    return true;
}

bool TFrameListinoEdit2::Memorizza(const QString& id, int stato)
{
    TTabXForm* ctx = Contesto();
    // Without a context there is no database to write to, and the method returns false without a
    // message.
    if (!ctx) return false;
    try {
        // This has to come first: the conversions further down turn any text they cannot read into
        // NULL without saying so.
        if (!ControllaCampi()) return false;
        bool numero = false;
        // The id must be a whole number, since it becomes the key in the WHERE clause of the
        // update and in the duplicate check.
        const qint64 chiave = id.toLongLong(&numero);
        if (!numero) {
            avviso(QStringLiteral("Attenzione: nessun record del listino da memorizzare"));
            return false;
        }
        const int dec = Catena.Decimali;
        QString errIva;
        // The code is converted to the type of its column, and a text that does not fit comes back
        // as a message in errIva. An empty or blank field skips the conversion and stores NULL.
        const QVariant codIva = EditCodIva->text().trimmed().isEmpty()
                                    ? QVariant()
                                    : colonne_.Valore(QStringLiteral("CODIVA"), EditCodIva->text().trimmed(), errIva);
        if (!errIva.isEmpty()) {
            avviso(errIva);
            EditCodIva->setFocus();
            return false;
        }
        // The row stores the description of the chosen classification, not a code. With nothing
        // chosen the column becomes NULL.
        auto classificazione = [this](int n) -> QVariant {
            const auto v = Classificazioni->Scelta(n);
            return v ? TestoONull(v->Descrizione) : QVariant();
        };
        // Column, value: in the order of the update.
        std::vector<std::pair<QString, QVariant>> valori = {
            {QStringLiteral("CODICE"), TestoONull(EditCodice->text())},
            {QStringLiteral("CODICEART2"), TestoONull(EditCodiceArt2->text())},
            {QStringLiteral("CODICEART3"), TestoONull(EditCodiceArt3->text())},
            {QStringLiteral("CODICEFORN"), TestoONull(EditCodiceFornitore->text())},
            {QStringLiteral("DESCRIZIONE"), TestoONull(EditPrimaDescrizione->text())},
            {QStringLiteral("DESCRIZIONE1"), TestoONull(EditDescrizione1->text())},
            {QStringLiteral("PRLISTINO"), numeroONull(EditPrezzoListinoInLire->text(), dec)},
            {QStringLiteral("SCONTO1"), numeroONull(EditPercSconto1->text(), 2)},
            {QStringLiteral("SCONTO2"), numeroONull(EditPercSconto2->text(), 2)},
            {QStringLiteral("SCONTO3"), numeroONull(EditPercSconto3->text(), 2)},
            {QStringLiteral("PRACQNETTO"), numeroONull(EditPrezzoAcquistoNetto->text(), dec)},
            {QStringLiteral("DATAINIZIOVALIDITA"), dataONull(EditDataInizioValidita->text())},
            {QStringLiteral("DATAFINEVALIDITA"), dataONull(EditDataFineValidita->text())},
            {QStringLiteral("PERCONERI"), numeroONull(EditPercOneri->text(), 2)},
            {QStringLiteral("NETPIUONER"), numeroONull(EditNettoPiuOneri->text(), dec)},
            {QStringLiteral("PERCRICVEN"), numeroONull(EditPercRicaricoVendita->text(), 2)},
            {QStringLiteral("PREZZOVEN"), numeroONull(EditPrezzoVendita->text(), dec)},
            {QStringLiteral("NOTE"), TestoONull(MemoNote->toPlainText())},
            {QStringLiteral("INFO1"), TestoONull(EditInfo1->text())},
            {QStringLiteral("INFO2"), TestoONull(EditInfo2->text())},
            {QStringLiteral("INFO3"), TestoONull(EditInfo3->text())},
            {QStringLiteral("INFO4"), numeroONull(EditInfo4->text(), -1)},
            {QStringLiteral("INFO5"), numeroONull(EditInfo5->text(), -1)},
            {QStringLiteral("INFO6"), numeroONull(EditInfo6->text(), -1)},
        };
        for (int n = 1; n <= 6; ++n) valori.emplace_back(QStringLiteral("CLASSIFICAZIONE%1").arg(n), classificazione(n));
        valori.emplace_back(QStringLiteral("CODIVA"), codIva);
        valori.emplace_back(QStringLiteral("PESO"), numeroONull(EditPeso->text(), 2));
        valori.emplace_back(QStringLiteral("UDM"), testoComeDigitato(EditUDM->text()));
        // With the currency switched off these three columns are left out of the statement
        // altogether, so whatever the row holds in them survives the save.
        if (ValutaAbilitata) {
            valori.emplace_back(QStringLiteral("PREZZOINVALUTA"), numeroONull(EditPrInValuta->text(), 2));
            valori.emplace_back(QStringLiteral("CODICEVALUTA"), testoComeDigitato(EditCodValuta->text()));
            valori.emplace_back(QStringLiteral("CAMBIO"), numeroONull(EditCambio->text(), 3));
        }
        valori.emplace_back(QStringLiteral("ESTENSIONE"), TestoONull(EditEstensione->text()));

        // Every value fits its column (checked before the duplicate
        // question, so the user is not asked about a row that cannot be
        // stored).
        if (const QString a = colonne_.Controlla(valori); !a.isEmpty()) {
            avviso(a);
            return false;
        }

        // The question is asked only when stato is 1 and an article code was entered. If the user
        // declines, the method returns false before anything has been written.
        if (stato == 1 && !EditCodice->text().isEmpty() && !ConfermaDuplicato(chiave, valori)) return false;

        // The key is bound as :CODICE (the register's row update); the
        // article code column is bound under its own name.
        QString sql = QStringLiteral("UPDATE LISTINO SET ");
        std::vector<std::pair<QString, QVariant>> parametri;
        for (size_t i = 0; i < valori.size(); ++i) {
            // The statement begins "UPDATE LISTINO SET CODICE=:CODICEART1,CODICEART2=:CODICEART2"
            // and ends "WHERE ID=:CODICE". Without the renaming, the article code and the row key
            // would share one parameter name.
            const QString parametro = valori[i].first == QStringLiteral("CODICE") ? QStringLiteral("CODICEART1")
                                                                                   : valori[i].first;
            if (i) sql += QLatin1Char(',');
            sql += valori[i].first + QStringLiteral("=:") + parametro;
            parametri.emplace_back(parametro, valori[i].second);
        }
        sql += QStringLiteral(" WHERE ID=:CODICE");
        return MemorizzaRiga(ctx->IBDatabase2, ctx->IBTransaction2, QStringLiteral("LISTINO"), sql, parametri,
                             QVariant(chiave), stato, nullptr, nullptr, QStringLiteral("ID"));
    } catch (const std::exception& e) {
        segnala(e);
        return false;
    }
}

bool TFrameListinoEdit2::ConfermaDuplicato(qint64 id, const std::vector<std::pair<QString, QVariant>>& valori)
{
    // The search uses the converted values of the pending update and not the field texts, so the
    // comparison is made with what would really be stored. A column not in the list counts as
    // NULL.
    auto valore = [&valori](const char* c) {
        for (const auto& v : valori)
            if (v.first == QLatin1String(c)) return v.second;
        return QVariant();
    };
    const QVariant codice = valore("CODICE"), fornitore = valore("CODICEFORN"), inizio = valore("DATAINIZIOVALIDITA"),
                   fine = valore("DATAFINEVALIDITA");
    // The row being saved is excluded by its own ID, since it can already be in the table and
    // would otherwise be reported as its own duplicate. One hit is enough to ask the question.
    QString sql = QStringLiteral("SELECT FIRST 1 ID FROM LISTINO WHERE CODICE=:CODICE AND ID<>:ID");
    // In SQL a comparison with NULL by "=" is not true, so an empty value has to be tested with IS
    // NULL. For a supplier F1 without dates the conditions are CODICEFORN=:CODICEFORN,
    // DATAINIZIOVALIDITA IS NULL and DATAFINEVALIDITA IS NULL. Two rows thus count as duplicates
    // when the same fields are empty in both.
    auto condizione = [&sql](const char* colonna, const QVariant& v) {
        sql += QStringLiteral(" AND ") + QString::fromLatin1(colonna) +
               (v.isNull() ? QStringLiteral(" IS NULL") : QStringLiteral("=:") + QString::fromLatin1(colonna));
    };
    condizione("CODICEFORN", fornitore);
    condizione("DATAINIZIOVALIDITA", inizio);
    condizione("DATAFINEVALIDITA", fine);
    bool trovato = false;
    {
        // The fresh transaction also sees rows that others have committed since the last check.
        // The statement lives only in this block, so it is gone before the message box waits for
        // the user.
        Transazione2.restart();
        plat::Statement st(&Contesto()->IBDatabase2, &Transazione2);
        st.setSql(sql);
        st.setParam(QStringLiteral("CODICE"), codice);
        st.setParam(QStringLiteral("ID"), id);
        // A parameter is bound only if its placeholder was put into the statement; for a NULL
        // value the text contains IS NULL and no such name.
        if (!fornitore.isNull()) st.setParam(QStringLiteral("CODICEFORN"), fornitore);
        if (!inizio.isNull()) st.setParam(QStringLiteral("DATAINIZIOVALIDITA"), inizio);
        if (!fine.isNull()) st.setParam(QStringLiteral("DATAFINEVALIDITA"), fine);
        st.execQuery();
        trovato = !st.eof();
    }
    if (!trovato) return true;
    const QString testo = QStringLiteral("Attenzione\n\nCodice: ") + EditCodice->text() +
                          QStringLiteral("\nCodice fornitore: ") + EditCodiceFornitore->text() +
                          QStringLiteral("\nData inizio validità: ") + EditDataInizioValidita->text() +
                          QStringLiteral("\nData fine validità: ") + EditDataFineValidita->text() +
                          QStringLiteral("\n\nRecord già presente. Memorizzare lo stesso?");
    // Only an explicit Yes lets the save go on; any other answer makes Memorizza return false with
    // the row unchanged.
    return plat::messageDlg(testo, plat::MsgType::Warning, plat::mbYesNo) == plat::mrYes;
}

} // namespace warf
