/*
 * Builds four modal dialogs that propose an article code with its description: two from the chosen
 * classification rows, one from two existing codes, one from an article and a carton type. Each
 * constructor creates the widgets, lays them out and connects them; a compose button then collects
 * the inputs, calls a function that works out the proposal and writes it into edit fields the user
 * can still change. Names and descriptions beside typed codes are looked up by timers that restart
 * at each change of text. The outcome is the modal result together with what the fields hold when
 * the dialog closes. Handlers run inside plat::runGuarded.
 */
#include "articles/codes/DialoghiCodice.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QValidator>

#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/files/Files.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

// Without the icon file the dialog simply keeps its default icon.
void icona(plat::Dialog* d)
{
    const QString f = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(f)) d->setIconFile(f);
}

// A massimo of 0 leaves QLineEdit's own default limit in place. A positive one also cuts text set
// by the program, which is why some fields pass 0 and limit typing in another way.
QLineEdit* edit(QWidget* p, const char* nome, int massimo, bool solaLettura = false)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(nome));
    if (massimo > 0) e->setMaxLength(massimo);
    e->setReadOnly(solaLettura);
    return e;
}

QPushButton* pulsante(QWidget* p, const char* nome, const QString& testo)
{
    auto* b = new QPushButton(testo, p);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The frame and the minimum width keep the label visible and the columns steady while it has no
// text.
QLabel* statico(QWidget* p, const char* nome)
{
    auto* l = new QLabel(p);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(240);
    return l;
}

// A typed single quote becomes the acute accent.
void accentoAlPostoDellApice(QLineEdit* e)
{
    // textEdited is emitted for the user's changes only, so text set by the program keeps its
    // quotes, and the setText below does not call this handler again. It does emit textChanged, so
    // the look-up timers still start.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (!t.contains(QLatin1Char('\''))) return;
        // setText moves the cursor to the end, so its place is saved first. One character replaces
        // one character, so the position still fits: a quote typed after AB in ABC gives AB´C with
        // the cursor at 3.
        const int pos = e->cursorPosition();
        e->setText(QString(t).replace(QLatin1Char('\''), QStringLiteral("´")));
        e->setCursorPosition(pos);
    });
}

// Cancel closes the dialog on its own, while Ok only becomes the default button: each dialog
// decides what it does. The two buttons are handed back through the references, so connections to
// them must come after this call. The returned layout has no owner until the caller adds it to its
// own.
QHBoxLayout* okAnnulla(plat::Dialog* d, QPushButton*& ok, QPushButton*& annulla)
{
    auto* b = new QHBoxLayout;
    b->addStretch();
    ok = pulsante(d, "ButtonOk", QStringLiteral("Ok"));
    ok->setDefault(true);
    annulla = pulsante(d, "ButtonCancel", QStringLiteral("Cancel"));
    b->addWidget(ok);
    b->addWidget(annulla);
    d->setButtonModalResult(annulla, plat::mrCancel);
    return b;
}

// The caption comes from a setting named after the list, Classificazione3 for k = 3; when that is
// empty the caller's default text is used.
QString nomeClassificazione(TDataModuleWarf* dm, int k, const QString& predefinito)
{
    const QString nome = dm->ValoreTabX(QStringLiteral("Classificazione%1").arg(k), false);
    return nome.isEmpty() ? predefinito : nome;
}

// Tests the code alone, whatever the article's extension, and reads on a transaction of its own
// instead of the context's main one. The statement is declared after the transaction, so it is
// destroyed before the transaction it uses.
bool articoloEsiste(TDataModuleWarf* dm, const QString& codice)
{
    TransazionePropria t(&dm->Contesto()->IBDatabase1);
    plat::Statement st(&dm->Contesto()->IBDatabase1, &t.tr);
    st.setSql(QStringLiteral("SELECT FIRST 1 ID FROM ANAMAG WHERE CODICE=:CODICE"));
    st.setParam(QStringLiteral("CODICE"), codice);
    st.execQuery();
    return !st.eof();
}

// The result is whatever the search writes into risposta, empty if it writes nothing. The callers
// treat that differently: TInsCodCartForm keeps its field, TAssemblaCodForm empties it.
QString ricerca(TDataModuleWarf* dm, const QString& richiesta)
{
    QString risposta;
    EseguiRicerca(richiesta, dm->Contesto()->GetNumUser(), risposta);
    return risposta;
}

// Limits what the user types without cutting what the program sets, which setMaxLength would do.
// The limit is the larger of massimo_ and the current length. With massimo_ 20 and a proposal of
// 26 characters, the user can delete down to 25, but typing a 26th is then refused, because prima_
// has become 25. From 20 characters down, the limit stays at 20.
class LimiteDigitazione : public QValidator {
public:
    LimiteDigitazione(QLineEdit* edit, int massimo) : QValidator(edit), massimo_(massimo), prima_(edit->text().size())
    {
        // The length before each change: what the program put there may be longer.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { prima_ = t.size(); });
    }
    State validate(QString& testo, int&) const override
    {
        // Runs before textChanged is emitted, so prima_ still holds the length before the edit.
        // Invalid makes the line edit drop the change.
        return testo.size() <= std::max<qsizetype>(massimo_, prima_) ? Acceptable : Invalid;
    }

private:
    int massimo_;
    qsizetype prima_;
};

} // namespace

void LimitaDigitazione(QLineEdit* edit, int massimo)
{
    // Raises the limit to QLineEdit's default maximum, so that setText can put in a longer text;
    // from here on the validator alone restrains typing.
    edit->setMaxLength(32767);
    // The validator has the edit as its parent and is deleted with it.
    edit->setValidator(new LimiteDigitazione(edit, massimo));
}

// Only builds the text of the request; ricerca runs it. The pairs are the columns to show and
// their headings. With an empty posizione the column to position on is left empty too, so the
// search has no starting point.
QString RichiestaRicercaArticoloCodici(TDataModuleWarf* dm, const QString& posizione)
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("ANAMAG"), dm->CodiceProgetto, 52, 53,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("ESTENSIONE"), QStringLiteral("Estensione")},
                    {QStringLiteral("DESCRIZIONE1"), QStringLiteral("Descrizione 1")}},
                   QStringLiteral("CODICE"), posizione.isEmpty() ? QString() : QStringLiteral("CODICE"), posizione);
    return GeneraTestoXML(r);
}

// Returns whether the article exists, so true can come with an empty description. The output is
// cleared first, and callers that ignore the result rely on it being empty for an unknown code.
// The read joins the context's main transaction, starting it only if needed. Without an ORDER BY,
// FIRST 1 takes whichever row comes first if several share the code.
bool DescrizioneArticoloCodice(TDataModuleWarf* dm, const QString& codice, QString& descrizione)
{
    descrizione.clear();
    TTabXForm* ctx = dm->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    st.setSql(QStringLiteral("SELECT FIRST 1 DESCRIZIONE1 FROM ANAMAG WHERE CODICE=:CODICE"));
    st.setParam(QStringLiteral("CODICE"), codice);
    st.execQuery();
    if (st.eof()) return false;
    descrizione = st.field(0).asString();
    return true;
}

// Only an empty extension can be refused, and only when the setting PrecodiceObbligatorio is 1.
// The notice is shown here, so a caller that gets false just has to stay open.
bool EstensioneAmmessa(QWidget* owner, TDataModuleWarf* dm, const QString& estensione)
{
    if (!estensione.isEmpty() || dm->Contesto()->ValoreTabX(QStringLiteral("PrecodiceObbligatorio"), false) != QStringLiteral("1"))
        return true;
    TSegnalazSirelo2Form s(owner);
    s.LabelAvviso->setText(QStringLiteral("Impossibile procedere, è obbligatorio inserire una estensione codice"));
    s.showModal();
    return false;
}

// ---------------------------------------------------------------- Composizione codice

TCompCodiceForm::TCompCodiceForm(QWidget* owner, TDataModuleWarf* dm) : plat::Dialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("CompCodiceForm"));
    setCaption(QStringLiteral("Composizione codice"));
    setCentredOnScreen(true);
    icona(this);
    // Read once, before the widgets, because the prefix text, the links between lists and the
    // visibility of the fields all depend on it.
    Parametri = TParametriCompCodice::Leggi(*dm->Contesto());
    auto* g = new QGridLayout;
    int riga = 0;
    ButtonPrefisso = pulsante(this, "ButtonPrefisso", QStringLiteral("Prefisso"));
    StaticPrefisso = statico(this, "StaticPrefisso");
    StaticPrefisso->setText(Parametri.Prefisso);
    g->addWidget(ButtonPrefisso, riga, 0);
    g->addWidget(StaticPrefisso, riga++, 1, 1, 2);
    ButtonCliente = pulsante(this, "ButtonCliente", QStringLiteral("&Cliente"));
    EditCliente = edit(this, "EditCliente", 20);
    accentoAlPostoDellApice(EditCliente);
    StaticRagSoc = statico(this, "StaticRagSoc");
    g->addWidget(ButtonCliente, riga, 0);
    g->addWidget(EditCliente, riga, 1);
    g->addWidget(StaticRagSoc, riga++, 2);
    // A reference to the member, but the link function below captures it by value and so works on
    // a copy of its own. Collega starts at list 2: its element 0 links 2 to 1, and element 4 links
    // 6 to 5.
    const TParametriCompCodice& p = Parametri;
    Liste = new TCatenaClassificazioni(
        this, dm, {1, 2, 3, 4, 5, 6, 7},
        [dm](int k) { return nomeClassificazione(dm, k, QStringLiteral("Classificazione %1").arg(k)); },
        // List 7 is never linked to list 6 here.
        [p](int k) { return k >= 2 && k <= 6 && p.Collega[size_t(k - 2)]; });
    // All seven lists are created, so lista(k) works for each number. A disabled one is hidden and
    // not filled at opening. If it is linked to a list that is used, the selection step may load
    // rows into it, but leaves it on the empty entry, so it still adds no choice to the proposal.
    for (int k = 1; k <= 7; ++k) {
        auto& l = Liste->lista(k);
        g->addWidget(l.Bottone, riga, 0);
        g->addWidget(l.Combo, riga++, 1, 1, 2);
        const bool abilitata = p.AbilitaClass[size_t(k - 1)];
        l.Bottone->setVisible(abilitata);
        l.Combo->setVisible(abilitata);
        if (abilitata) Liste->Riempi(k);
    }
    ButtonComponiCodice = pulsante(this, "ButtonComponiCodice", QStringLiteral("&Proponi codice"));
    EditCodice = edit(this, "EditCodice", 0);
    // The proposal may be longer than what the user can type.
    LimitaDigitazione(EditCodice, 20);
    accentoAlPostoDellApice(EditCodice);
    g->addWidget(ButtonComponiCodice, riga, 0);
    g->addWidget(EditCodice, riga++, 1, 1, 2);
    ButtonDescrizione = pulsante(this, "ButtonDescrizione", QStringLiteral("Descrizione"));
    EditDescrizione = edit(this, "EditDescrizione", 0);
    g->addWidget(ButtonDescrizione, riga, 0);
    g->addWidget(EditDescrizione, riga++, 1, 1, 2);

    // The two derivation panels start hidden and take no room in the layout until they are shown.
    // The codes inside are read-only, and the first option, Con catena, is preselected.
    PanelDerivato = new QWidget(this);
    PanelDerivato->setObjectName(QStringLiteral("PanelDerivato"));
    auto* ld = new QHBoxLayout(PanelDerivato);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(new QLabel(QStringLiteral("Derivazione da:"), PanelDerivato));
    EditDerivatoCodice = edit(PanelDerivato, "EditDerivatoCodice", 0, true);
    EditDerivatoDescrizione = edit(PanelDerivato, "EditDerivatoDescrizione", 0, true);
    ld->addWidget(EditDerivatoCodice);
    ld->addWidget(EditDerivatoDescrizione, 1);
    PanelTipoDerivazione = new QWidget(this);
    PanelTipoDerivazione->setObjectName(QStringLiteral("PanelTipoDerivazione"));
    auto* lt = new QHBoxLayout(PanelTipoDerivazione);
    lt->setContentsMargins(0, 0, 0, 0);
    RadioTipoDerivazione = new TGruppoScelte(QStringLiteral("Tipo derivazione"),
                                             {QStringLiteral("Con catena"), QStringLiteral("Senza catena")},
                                             {QStringLiteral("0"), QStringLiteral("1")}, PanelTipoDerivazione);
    RadioTipoDerivazione->setObjectName(QStringLiteral("RadioTipoDerivazione"));
    RadioTipoDerivazione->SetItemIndex(0);
    lt->addWidget(RadioTipoDerivazione);
    PanelDerivato->hide();
    PanelTipoDerivazione->hide();

    // The widgets already belong to the dialog, so this layout only arranges them and takes over
    // the nested ones. The okAnnulla call sets ButtonOk, which is connected further down.
    auto* l = new QVBoxLayout(this);
    l->addWidget(PanelDerivato);
    l->addWidget(PanelTipoDerivazione);
    l->addLayout(g);
    l->addLayout(okAnnulla(this, ButtonOk, ButtonCancel));

    // A hidden customer field stays empty unless it is set from code, and its empty text is what
    // the proposal then receives.
    ButtonPrefisso->setVisible(p.AbilitaPrefisso);
    StaticPrefisso->setVisible(p.AbilitaPrefisso);
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonCliente, EditCliente, StaticRagSoc}) w->setVisible(p.AbilitaCodCli);

    // Each change restarts the 400 ms wait, so a code typed without a pause causes one read and
    // not one for each character: C, C1 and C12 in quick succession look up C12 only.
    TimerCliente.setSingleShot(true);
    TimerCliente.setInterval(400);
    connect(&TimerCliente, &QTimer::timeout, this, [this] { plat::runGuarded([&] { TimerClienteTimer(); }); });
    connect(EditCliente, &QLineEdit::textChanged, this, [this] {
        // Clearing at once keeps the old customer's name from standing beside a new code during
        // the wait.
        StaticRagSoc->clear();
        TimerCliente.start();
    });
    connect(ButtonCliente, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonClienteClick(); }); });
    // Both buttons run the same handler, so asking for the description also replaces the code, and
    // the other way round.
    for (QPushButton* b : {ButtonComponiCodice, ButtonDescrizione})
        connect(b, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonComponiCodiceClick(); }); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonOkClick(); }); });
}

// The description chosen in list k, or an empty string for a number outside 1 to 7, a disabled
// list or no choice. The range test comes first because it protects the index into AbilitaClass.
QString TCompCodiceForm::Classificazione(int k) const
{
    if (k < 1 || k > 7 || !Parametri.AbilitaClass[size_t(k - 1)]) return QString();
    const auto s = Liste->Scelta(k);
    return s ? s->Descrizione : QString();
}

// Puts the choice of list k in slot k - 1, empty where nothing is chosen, and lets
// PropostaCompCodice work out both texts. Whatever the user had typed in the two fields is
// overwritten.
void TCompCodiceForm::ButtonComponiCodiceClick()
{
    TScelteClassificazioni scelte;
    for (int k = 1; k <= 7; ++k) scelte[size_t(k - 1)] = Liste->Scelta(k);
    const TPropostaCodice r = PropostaCompCodice(Parametri, EditCliente->text(), scelte, IDNuovoArticolo);
    EditCodice->setText(r.Codice);
    EditDescrizione->setText(r.Descrizione);
}

void TCompCodiceForm::ButtonClienteClick()
{
    TRichiestaApertura r;
    r.SlotContesto = dm_->SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    // Leaves the field alone both when the window gives no result and when it closes without a
    // choice.
    if (!ApriFinestra(Finestre::RicercaCliente, r) || !r.Scelto) return;
    // Setting the text goes through textChanged, so the customer's name is looked up by the timer
    // as for a typed code.
    EditCliente->setText(r.Valori[QStringLiteral("CODICE")].toString());
}

void TCompCodiceForm::TimerClienteTimer()
{
    TimerCliente.stop();
    const QString codice = EditCliente->text();
    // Nothing to look up, and the name was already cleared when the text changed.
    if (codice.isEmpty()) return;
    QString ragSoc;
    // An unknown code leaves the name blank, since the label is written only when a row is found.
    if (LeggiRiga(dm_->Contesto()->IBDatabase1, QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE=:CODICE"),
                  {{QStringLiteral("CODICE"), codice}},
                  [&](const plat::Statement& s) { ragSoc = s.field(0).asString(); }))
        StaticRagSoc->setText(ragSoc);
}

// The dialog closes only when setModalResult is reached; after each notice it stays open with its
// fields as they were. The code must be filled in and not yet used by an article, a test made at
// this moment and not while typing.
void TCompCodiceForm::ButtonOkClick()
{
    if (EditCodice->text().isEmpty()) {
        avviso(QStringLiteral("Specificare un codice"));
        EditCodice->setFocus();
        return;
    }
    if (articoloEsiste(dm_, EditCodice->text())) {
        avviso(QStringLiteral("Attenzione: l'articolo specificato è già esistente"));
        return;
    }
    setModalResult(plat::mrOk);
}

// ---------------------------------------------------------------- Composizione codice servizio

TCompCodiceSerForm::TCompCodiceSerForm(QWidget* owner, TDataModuleWarf* dm) : plat::Dialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("CompCodiceSerForm"));
    setCaption(QStringLiteral("Composizione codice"));
    setCentredOnScreen(true);
    icona(this);
    // The only link possible in this dialog is list 8 to list 7, switched on by the setting. The
    // value is captured by copy because the chain calls the function long after this constructor
    // has ended.
    const bool collega7 = dm->Contesto()->ValoreTabX(QStringLiteral("CollegaClass7"), false) == QStringLiteral("1");
    Liste = new TCatenaClassificazioni(
        this, dm, {7, 8, 9, 10, 11},
        [dm](int k) { return nomeClassificazione(dm, k, QStringLiteral("Classificaz. %1").arg(k)); },
        [collega7](int k) { return k == 8 && collega7; });
    auto* g = new QGridLayout;
    int riga = 0;
    // All five lists are shown, without the enabling flags TCompCodiceForm has. When list 8 is
    // linked, Riempi leaves it empty until a row is chosen in 7.
    for (int k = 7; k <= 11; ++k) {
        g->addWidget(Liste->lista(k).Bottone, riga, 0);
        g->addWidget(Liste->lista(k).Combo, riga++, 1);
        Liste->Riempi(k);
    }
    ButtonComponiCodice = pulsante(this, "ButtonComponiCodice", QStringLiteral("&Proponi codice"));
    // The limits are set on the fields themselves, so they also cut a proposal: at 20 characters
    // for the code and 50 for the description.
    EditCodice = edit(this, "EditCodice", 20);
    accentoAlPostoDellApice(EditCodice);
    g->addWidget(ButtonComponiCodice, riga, 0);
    g->addWidget(EditCodice, riga++, 1);
    ButtonDescrizione = pulsante(this, "ButtonDescrizione", QStringLiteral("Descrizione"));
    EditDescrizione = edit(this, "EditDescrizione", 50);
    g->addWidget(ButtonDescrizione, riga, 0);
    g->addWidget(EditDescrizione, riga++, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(okAnnulla(this, ButtonOk, ButtonCancel));
    for (QPushButton* b : {ButtonComponiCodice, ButtonDescrizione})
        connect(b, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonComponiCodiceClick(); }); });
    // Ok closes directly, with no handler and no test of the code, so whoever opens the dialog
    // must be ready for an empty one.
    setButtonModalResult(ButtonOk, plat::mrOk);
}

QString TCompCodiceSerForm::Classificazione(int k) const
{
    const auto s = k >= 7 && k <= 11 ? Liste->Scelta(k) : std::nullopt;
    return s ? s->Descrizione : QString();
}

void TCompCodiceSerForm::ButtonComponiCodiceClick()
{
    // Slots count from list 7: its choice goes to slot 0 and that of list 11 to slot 4.
    std::array<std::optional<TVoceClassificazione>, 5> scelte;
    for (int k = 7; k <= 11; ++k) scelte[size_t(k - 7)] = Liste->Scelta(k);
    const TPropostaCodice r = PropostaCompCodiceSer(scelte);
    EditCodice->setText(r.Codice);
    EditDescrizione->setText(r.Descrizione);
}

// ---------------------------------------------------------------- Assembla codice

TAssemblaCodForm::TAssemblaCodForm(QWidget* owner, TDataModuleWarf* dm) : plat::Dialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("AssemblaCodForm"));
    setCaption(QStringLiteral("Assembla codice"));
    setCentredOnScreen(true);
    icona(this);
    auto* g = new QGridLayout;
    ButtonCodice1 = pulsante(this, "ButtonCodice1", QStringLiteral("Codice &1"));
    EditCodice1 = edit(this, "EditCodice1", 30);
    StaticDescrizione1 = statico(this, "StaticDescrizione1");
    ButtonCodice2 = pulsante(this, "ButtonCodice2", QStringLiteral("Codice &2"));
    EditCodice2 = edit(this, "EditCodice2", 30);
    StaticDescrizione2 = statico(this, "StaticDescrizione2");
    ButtonProponi = pulsante(this, "ButtonProponi", QStringLiteral("&Proponi"));
    EditCodice = edit(this, "EditCodice", 30);
    // The caption button takes the edit as an argument, so the edit has to be created first.
    ButtonCodice = EtichettaPulsante(QStringLiteral("Codice"), EditCodice, this);
    EditDescrizione = edit(this, "EditDescrizione", 50);
    ButtonDescrizione = EtichettaPulsante(QStringLiteral("Descrizione"), EditDescrizione, this);
    g->addWidget(ButtonCodice1, 0, 0);
    g->addWidget(EditCodice1, 0, 1);
    g->addWidget(StaticDescrizione1, 0, 2);
    g->addWidget(ButtonCodice2, 1, 0);
    g->addWidget(EditCodice2, 1, 1);
    g->addWidget(StaticDescrizione2, 1, 2);
    g->addWidget(ButtonProponi, 2, 0);
    g->addWidget(ButtonCodice, 3, 0);
    g->addWidget(EditCodice, 3, 1, 1, 2);
    g->addWidget(ButtonDescrizione, 4, 0);
    g->addWidget(EditDescrizione, 4, 1, 1, 2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(okAnnulla(this, ButtonOk, ButtonCancel));
    // Wires the two code rows alike. The handlers capture n by value, 1 for the first row and 2
    // for the second, and use it to pick their widgets; the timers are members, so the captured
    // pointers last as long as the dialog.
    int n = 1;
    for (auto [e, d, t, b] : {std::tuple{EditCodice1, StaticDescrizione1, &TimerCodice1, ButtonCodice1},
                              std::tuple{EditCodice2, StaticDescrizione2, &TimerCodice2, ButtonCodice2}}) {
        t->setSingleShot(true);
        t->setInterval(400);
        connect(e, &QLineEdit::textChanged, this, [d, t] {
            // The description is blank from the change until the look-up, so a text shown there
            // belongs to the current code.
            d->clear();
            t->start();
        });
        connect(t, &QTimer::timeout, this, [this, n] { plat::runGuarded([&] { TimerCodiceTimer(n); }); });
        connect(b, &QPushButton::clicked, this, [this, n] { plat::runGuarded([&] { ButtonCodiceClick(n); }); });
        ++n;
    }
    connect(ButtonProponi, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonProponiClick(); }); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonOkClick(); }); });
}

void TAssemblaCodForm::ButtonCodiceClick(int n)
{
    // An empty answer (nothing chosen, or no search) empties the code.
    (n == 1 ? EditCodice1 : EditCodice2)->setText(ricerca(dm_, RichiestaRicercaArticoloCodici(dm_, QString())));
}

// Also called directly by ButtonProponiClick while the timer is still running; the stop keeps the
// same look-up from being done a second time. The result is ignored because an unknown code gives
// an empty description, which is what the label should show.
void TAssemblaCodForm::TimerCodiceTimer(int n)
{
    (n == 1 ? TimerCodice1 : TimerCodice2).stop();
    QString descrizione;
    DescrizioneArticoloCodice(dm_, (n == 1 ? EditCodice1 : EditCodice2)->text(), descrizione);
    (n == 1 ? StaticDescrizione1 : StaticDescrizione2)->setText(descrizione);
}

void TAssemblaCodForm::ButtonProponiClick()
{
    if (EditCodice1->text().isEmpty() || EditCodice2->text().isEmpty()) {
        avviso(QStringLiteral("È necessario impostare i 2 codici"));
        return;
    }
    // Only receives the description, which is not used: these two calls serve to test that each
    // code exists. The first one that fails gets the focus and ends the handler, leaving an
    // earlier proposal in place.
    QString d;
    if (!DescrizioneArticoloCodice(dm_, EditCodice1->text(), d)) {
        avviso(QStringLiteral("Il codice 1 inserito non è presente in anagrafica"));
        EditCodice1->setFocus();
        return;
    }
    if (!DescrizioneArticoloCodice(dm_, EditCodice2->text(), d)) {
        avviso(QStringLiteral("Il codice 2 inserito non è presente in anagrafica"));
        EditCodice2->setFocus();
        return;
    }
    // A look-up still waiting on its timer is done now, so that both
    // descriptions match their codes.
    if (TimerCodice1.isActive()) TimerCodiceTimer(1);
    if (TimerCodice2.isActive()) TimerCodiceTimer(2);
    // The descriptions are taken from the labels. Each change of code clears its label and starts
    // its timer, so with both timers idle the labels are up to date.
    const TPropostaCodice r = PropostaAssemblaCod(EditCodice1->text(), StaticDescrizione1->text(), EditCodice2->text(),
                                                  StaticDescrizione2->text());
    EditCodice->setText(r.Codice);
    EditDescrizione->setText(r.Descrizione);
}

// The fields already stop at 30 and 50 characters, so the two length tests come into play only if
// those limits are changed. Whether the new code is already in use is not tested here, unlike in
// TCompCodiceForm.
void TAssemblaCodForm::ButtonOkClick()
{
    if (EditCodice->text().isEmpty()) {
        avviso(QStringLiteral("È necessario indicare il codice"));
        return;
    }
    if (EditCodice->text().size() > 30) {
        avviso(QStringLiteral("Il codice supera il numero massimo di caratteri (30)"));
        EditCodice->setFocus();
        return;
    }
    if (EditDescrizione->text().size() > 50) {
        avviso(QStringLiteral("La descrizione supera il numero massimo di caratteri (50)"));
        EditDescrizione->setFocus();
        return;
    }
    setModalResult(plat::mrOk);
}

// ---------------------------------------------------------------- Inserimento articolo cartone

TInsCodCartForm::TInsCodCartForm(QWidget* owner, TDataModuleWarf* dm) : plat::Dialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("InsCodCartForm"));
    TTabXForm* ctx = dm->Contesto();
    setCaption(QStringLiteral("Inserimento articolo cartone  - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx->Ditta);
    setCentredOnScreen(true);
    icona(this);
    auto* g = new QGridLayout;
    ButtonArticolo = pulsante(this, "ButtonArticolo", QStringLiteral("Articolo"));
    EditArticolo = edit(this, "EditArticolo", 20);
    ButtonTipoCartone = pulsante(this, "ButtonTipoCartone", QStringLiteral("Tipo cartone"));
    EditTipoCartone = edit(this, "EditTipoCartone", 10);
    ButtonComponi = pulsante(this, "ButtonComponi", QStringLiteral("Componi"));
    EditCodice = edit(this, "EditCodice", 20);
    ButtonCodice = EtichettaPulsante(QStringLiteral("Codice"), EditCodice, this);
    EditEstensione = edit(this, "EditEstensione", 3);
    ButtonEstensione = EtichettaPulsante(QStringLiteral("Estensione"), EditEstensione, this);
    EditDescrizione = edit(this, "EditDescrizione", 50);
    ButtonDescrizione = EtichettaPulsante(QStringLiteral("Descrizione"), EditDescrizione, this);
    // Wide enough for a whole code and a readable description (the dialog
    // takes the size of its fields).
    LarghezzaPerCaratteri(EditArticolo, 20);
    LarghezzaPerCaratteri(EditCodice, 30);
    LarghezzaPerCaratteri(EditDescrizione, 40, 40);
    int riga = 0;
    // One row for each button, in this order. The compose button has no field, hence the null
    // pointer and the test before adding the edit. The first pair spells out its type so that the
    // plain braces after it can convert to it.
    for (auto [b, e] : {std::pair<QPushButton*, QLineEdit*>{ButtonArticolo, EditArticolo}, {ButtonTipoCartone, EditTipoCartone},
                        {ButtonComponi, nullptr}, {ButtonCodice, EditCodice}, {ButtonEstensione, EditEstensione},
                        {ButtonDescrizione, EditDescrizione}}) {
        g->addWidget(b, riga, 0);
        if (e) g->addWidget(e, riga, 1);
        ++riga;
    }
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(okAnnulla(this, ButtonOk, ButtonCancel));
    // Ties the dialog to the size its layout asks for, so the user cannot resize it and it follows
    // the field widths set above.
    l->setSizeConstraint(QLayout::SetFixedSize);
    connect(ButtonArticolo, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonArticoloClick(); }); });
    connect(ButtonTipoCartone, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonTipoCartoneClick(); }); });
    connect(ButtonComponi, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonComponiClick(); }); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonOkClick(); }); });
}

// Opens the search at the code already typed. An empty answer keeps that code, so leaving the
// search without a choice loses nothing.
void TInsCodCartForm::ButtonArticoloClick()
{
    EditArticolo->setFocus();
    const QString r = ricerca(dm_, RichiestaRicercaArticoloCodici(dm_, EditArticolo->text()));
    if (!r.isEmpty()) EditArticolo->setText(r);
}

void TInsCodCartForm::ButtonTipoCartoneClick()
{
    EditTipoCartone->setFocus();
    TZynRicerca z;
    const QString pos = EditTipoCartone->text();
    // The search is positioned on BARCODE and not on CODICE, because this field holds a barcode:
    // ButtonComponiClick looks the carton type up by that column.
    PreparaRicerca(z, QStringLiteral("TIPICARTONI"), dm_->CodiceProgetto, 192, 193,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("BARCODE"), QStringLiteral("Barcode")},
                    {QStringLiteral("TAGLIAOPERATIVA"), QStringLiteral("Taglia op.")}},
                   QStringLiteral("BARCODE"), pos.isEmpty() ? QString() : QStringLiteral("BARCODE"), pos);
    const QString r = ricerca(dm_, GeneraTestoXML(z));
    if (!r.isEmpty()) EditTipoCartone->setText(r);
}

// Runs every test before writing to a field, so a refusal at any step leaves the previous code,
// extension and description as they were.
void TInsCodCartForm::ButtonComponiClick()
{
    const QString articolo = EditArticolo->text(), tipo = EditTipoCartone->text();
    if (articolo.isEmpty()) {
        avviso(QStringLiteral("Articolo non trovato"));
        return;
    }
    if (tipo.isEmpty()) {
        avviso(QStringLiteral("Tipo cartone non trovato"));
        return;
    }
    QString descrizione;
    if (!DescrizioneArticoloCodice(dm_, articolo, descrizione)) {
        avviso(QStringLiteral("Articolo \"%1\" non trovato in anagrafica").arg(articolo));
        return;
    }
    TTabXForm* ctx = dm_->Contesto();
    // Called without a row handler: only whether the barcode exists matters here.
    if (!LeggiRiga(ctx->IBDatabase1, QStringLiteral("SELECT FIRST 1 CODICE FROM TIPICARTONI WHERE BARCODE=:BARCODE"),
                   {{QStringLiteral("BARCODE"), tipo}})) {
        avviso(QStringLiteral("Tipo cartone \"") + tipo + QStringLiteral("\" non codificato"));
        return;
    }
    QString messaggio;
    // CodiceCartone may refuse the pair, and then the text it left in messaggio is what the user
    // sees.
    const auto codice = CodiceCartone(articolo, tipo, messaggio);
    if (!codice) {
        avviso(messaggio);
        return;
    }
    EditCodice->setText(*codice);
    // The description is the article's own, unchanged; the carton type affects only the code.
    EditDescrizione->setText(descrizione);
    // The extension is preset, so a composed article passes the test made on Ok unless the user
    // empties this field.
    EditEstensione->setText(QStringLiteral("A"));
}

// The extension is the only thing tested here, and EstensioneAmmessa has already told the user why
// when it refuses. Code and description are taken as they stand, whether composed or typed by
// hand.
void TInsCodCartForm::ButtonOkClick()
{
    if (!EstensioneAmmessa(this, dm_, EditEstensione->text())) return;
    setModalResult(plat::mrOk);
}

} // namespace warf
