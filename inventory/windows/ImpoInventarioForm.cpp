/*
 * Shows, checks and stores the inventory settings, in a frame that holds the controls and a window
 * that adds Ok and Cancel. The window hands the frame its context and data module slots, then
 * Inizializza loads the stored values; Ok runs CheckDati and, if it passes, SalvaParametri before
 * closing. Settings are split between the data module and the context, and each key is written
 * back to the one it was read from. Code fields look up their descriptions through short timers,
 * and the chosen inventory mode decides which controls are enabled.
 */
#include "inventory/windows/ImpoInventarioForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

// The stored form of a check box; on loading, only "1" is read back as ticked.
QString interruttore(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

// Empty, non-numeric or out-of-range text gives 0: " 2 " becomes 2, while "abc" becomes 0.
int intero(const QString& t)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// A flat button standing in for a label. It stays out of the Tab order, yet can still be clicked
// to move the focus.
QPushButton* didascalia(QWidget* owner, const QString& testo, const char* nome)
{
    auto* b = new QPushButton(testo, owner);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Read-only fields also refuse the focus, so Tab goes from one editable field to the next and
// skips the descriptions.
QLineEdit* campo(QWidget* owner, const char* nome, bool solaLettura = false)
{
    auto* e = new QLineEdit(owner);
    e->setObjectName(QString::fromLatin1(nome));
    if (solaLettura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

QCheckBox* casella(QWidget* owner, const QString& testo, const char* nome)
{
    auto* c = new QCheckBox(testo, owner);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

// Sends a search on CAUMAG1 as XML text to the registered universal search and puts the chosen
// code in `edit`. Only the code is written: where the field is wired to a lookup, as in the frame
// below, the change of text brings the description.
void CercaCausaleRettifica(TDataModuleWarf* dm, TTabXForm* ctx, QLineEdit* edit)
{
    TZynRicerca r;
    r.ParametroArchivio = QStringLiteral("Archivio");
    r.NomeTabella = QStringLiteral("CAUMAG1");
    r.CodiceProgetto = dm->CodiceProgetto;
    r.CodiceProgettoForm = dm->CodiceProgetto;
    r.SituazioneForm = dm->SitRicCausaliRettificaForm;
    r.SituazioneZynGrid = dm->SitRicCausaliRettificaGrid;
    r.CampiRic.Aggiungi(QStringLiteral("CODICE"), QStringLiteral("Codice"));
    r.CampiRic.Aggiungi(QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"));
    r.CampiRitorno << QStringLiteral("CODICE");
    // The search is given the code already in the field as its starting position, so the user
    // begins from the current choice.
    r.PosizionaCampo = std::make_unique<TZynCampoPosList>();
    TZynCampoPos& p = r.PosizionaCampo->Aggiungi();
    p.NomeCampo = QStringLiteral("CODICE");
    p.ValoreCampo = edit->text();
    QString risposta;
    // A false answer leaves both the field and the focus as they were. Any exception is stopped
    // here, whatever its type, and replaced by one message.
    try {
        if (!TFinestraRegistro::RicercaUniversale()(GeneraTestoXML(r), ctx->NumUtente, risposta)) return;
    } catch (...) {
        plat::messageDlg(QStringLiteral("Errore nell'accesso alla DLL Azinel"), plat::MsgType::Error, plat::mbOK);
        return;
    }
    // CODICE is the only return field requested, so the first part of the semicolon-separated
    // answer is the code: "12;" gives "12".
    const QString codice = risposta.section(QLatin1Char(';'), 0, 0).trimmed();
    // An empty answer does not erase the code already typed.
    if (!codice.isEmpty()) edit->setText(codice);
    edit->setFocus();
}

// Builds and connects the controls but reads no settings: the slots are assigned only after
// construction, and Inizializza does the loading. The defaults chosen here hold until then.
TFrameImpoInventarioPar::TFrameImpoInventarioPar(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameImpoInventarioPar1"));
    auto* g = new QGridLayout(this);
    int r = 0;
    ButtonNomeInv = didascalia(this, QStringLiteral("Nome inventario"), "ButtonNomeInv");
    EditNomeInv = campo(this, "EditNomeInv");
    g->addWidget(ButtonNomeInv, r, 0);
    g->addWidget(EditNomeInv, r++, 1, 1, 2);
    ButtonNomeRettInv = didascalia(this, QStringLiteral("Nome rettifiche inventario"), "ButtonNomeRettInv");
    EditNomeRettInv = campo(this, "EditNomeRettInv");
    // The limit applies to setText as well as to typing, so a longer stored name is shown, and
    // later saved, cut to its first 30 characters.
    EditNomeRettInv->setMaxLength(30);
    g->addWidget(ButtonNomeRettInv, r, 0);
    g->addWidget(EditNomeRettInv, r++, 1, 1, 2);

    // Lays out one row of search button, code and read-only description. The pointers are taken by
    // reference because the lambda fills the frame's members, and the row advances only with the
    // last widget, which keeps the three side by side.
    auto coppia = [&](QPushButton*& b, const QString& t, const char* nb, QLineEdit*& e, const char* ne, QLineEdit*& d,
                      const char* nd) {
        b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nb));
        e = campo(this, ne);
        e->setFixedWidth(90);
        d = campo(this, nd, true);
        d->setMinimumWidth(260);
        g->addWidget(b, r, 0);
        g->addWidget(e, r, 1);
        g->addWidget(d, r++, 2);
    };
    coppia(ButtonCauRettDec, QStringLiteral("Causale rettifiche decremento"), "ButtonCauRettDec", EditCauRettDec,
           "EditCauRettDec", EditDescrCauRettDec, "EditDescrCauRettDec");
    coppia(ButtonCauRettInc, QStringLiteral("Causale rettifiche incremento"), "ButtonCauRettInc", EditCauRettInc,
           "EditCauRettInc", EditDescrCauRettInc, "EditDescrCauRettInc");
    coppia(ButtonCliRettDec, QStringLiteral("&Cliente rettifiche decremento"), "ButtonCliRettDec", EditCliRettDec,
           "EditCliRettDec", MemoCliRettDec, "MemoCliRettDec");
    coppia(ButtonForRettInc, QStringLiteral("&Fornitore rettifiche incremento"), "ButtonForRettInc", EditForRettInc,
           "EditForRettInc", MemoForRettInc, "MemoForRettInc");

    CheckPrezzoMedioInMovInventario = casella(this, QStringLiteral("Crea movimenti con prezzo medio corrente riportato su prezzo"),
                                              "CheckPrezzoMedioInMovInventario");
    g->addWidget(CheckPrezzoMedioInMovInventario, r++, 0, 1, 3);
    CheckCercaInventarioCodice2 = casella(this, QStringLiteral("Abilita riconoscimento Codice 2"), "CheckCercaInventarioCodice2");
    CheckCercaInventarioCodice3 = casella(this, QStringLiteral("Abilita riconoscimento Codice 3"), "CheckCercaInventarioCodice3");
    g->addWidget(CheckCercaInventarioCodice2, r, 0);
    g->addWidget(CheckCercaInventarioCodice3, r++, 1, 1, 2);
    CheckInventarioElStringaFinale = casella(this, QStringLiteral("Abilita eliminazione stringa finale dopo spazio nel codice"),
                                             "CheckInventarioElStringaFinale");
    g->addWidget(CheckInventarioElStringaFinale, r++, 0, 1, 3);
    CheckInventarioElStringaIniziale = casella(this, QStringLiteral("Abilita eliminazione stringa iniziale fissa:"),
                                               "CheckInventarioElStringaIniziale");
    EditInventarioStringaIniziale = campo(this, "EditInventarioStringaIniziale");
    g->addWidget(CheckInventarioElStringaIniziale, r, 0);
    g->addWidget(EditInventarioStringaIniziale, r++, 1, 1, 2);

    // The controls inside are children of the group box, so disabling the box disables them all.
    // It also makes the two radio buttons exclusive, since Qt groups them by parent.
    GroupUltimoInventario = new QGroupBox(QStringLiteral(" Ultimo inventario "), this);
    GroupUltimoInventario->setObjectName(QStringLiteral("GroupUltimoInventario"));
    auto* gu = new QGridLayout(GroupUltimoInventario);
    CheckUltimoInvAnaMag_Abilita = casella(GroupUltimoInventario, QStringLiteral("Abilita casella \"Ultimo inventario\""),
                                           "CheckUltimoInvAnaMag_Abilita");
    RadioUltimoInvAnaMag_Tipo0 = new QRadioButton(QStringLiteral("Considera tutti gli inventari"), GroupUltimoInventario);
    RadioUltimoInvAnaMag_Tipo0->setObjectName(QStringLiteral("RadioUltimoInvAnaMag_Tipo0"));
    RadioUltimoInvAnaMag_Tipo1 =
        new QRadioButton(QStringLiteral("Considera dati solo a partire da data specificata"), GroupUltimoInventario);
    RadioUltimoInvAnaMag_Tipo1->setObjectName(QStringLiteral("RadioUltimoInvAnaMag_Tipo1"));
    RadioUltimoInvAnaMag_Tipo0->setChecked(true);
    EditUltimoInvAnaMag_DataIni = new TEditData(GroupUltimoInventario);
    EditUltimoInvAnaMag_DataIni->setObjectName(QStringLiteral("EditUltimoInvAnaMag_DataIni"));
    EditUltimoInvAnaMag_DataIni->setMaximumWidth(110);
    CheckUltimoInvAnaMag_IncludiDocRettSca = casella(GroupUltimoInventario, QStringLiteral("Considera documenti rettifica scarico"),
                                                     "CheckUltimoInvAnaMag_IncludiDocRettSca");
    CheckUltimoInvAnaMag_IncludiDocRettCar = casella(GroupUltimoInventario, QStringLiteral("Considera documenti rettifica carico"),
                                                     "CheckUltimoInvAnaMag_IncludiDocRettCar");
    gu->addWidget(CheckUltimoInvAnaMag_Abilita, 0, 0, 1, 2);
    gu->addWidget(RadioUltimoInvAnaMag_Tipo0, 1, 0, 1, 2);
    gu->addWidget(RadioUltimoInvAnaMag_Tipo1, 2, 0);
    gu->addWidget(EditUltimoInvAnaMag_DataIni, 2, 1);
    gu->addWidget(CheckUltimoInvAnaMag_IncludiDocRettSca, 3, 0, 1, 2);
    gu->addWidget(CheckUltimoInvAnaMag_IncludiDocRettCar, 4, 0, 1, 2);
    g->addWidget(GroupUltimoInventario, r++, 0, 1, 3);

    ButtonNrMagazzino = didascalia(this, QStringLiteral("Nr. Magazzino"), "ButtonNrMagazzino");
    ComboNrMagazzino = new QComboBox(this);
    ComboNrMagazzino->setObjectName(QStringLiteral("ComboNrMagazzino"));
    g->addWidget(ButtonNrMagazzino, r, 0);
    g->addWidget(ComboNrMagazzino, r++, 1);

    RadioModalitaInventario = new QGroupBox(QStringLiteral("Modalità inventario"), this);
    RadioModalitaInventario->setObjectName(QStringLiteral("RadioModalitaInventario"));
    // The ids given below are the numbers stored in the "ModalitaInventario" setting. Changing the
    // order of the list would make saved settings select a different mode.
    GruppoModalita = new QButtonGroup(this);
    auto* vm = new QVBoxLayout(RadioModalitaInventario);
    const QStringList modi{QStringLiteral("Standard (product code)"), QStringLiteral("Fashion (serial number)"),
                           QStringLiteral("Inventario Fashion con posizionamento")};
    for (int i = 0; i < modi.size(); ++i) {
        auto* rb = new QRadioButton(modi[i], RadioModalitaInventario);
        rb->setObjectName(QStringLiteral("RadioModalitaInventario%1").arg(i));
        GruppoModalita->addButton(rb, i);
        vm->addWidget(rb);
    }
    // One mode is checked from the start, so the group has a valid id even before the settings are
    // loaded.
    GruppoModalita->button(0)->setChecked(true);
    g->addWidget(RadioModalitaInventario, r++, 0, 1, 3);

    GroupUltimaVendita = new QGroupBox(QStringLiteral(" Ultima vendita "), this);
    GroupUltimaVendita->setObjectName(QStringLiteral("GroupUltimaVendita"));
    auto* gv = new QGridLayout(GroupUltimaVendita);
    CheckUltimaVendita_AbilitaAnaMag = casella(GroupUltimaVendita, QStringLiteral("Abilita casella ultima vendita in anagrafica"),
                                               "CheckUltimaVendita_AbilitaAnaMag");
    CheckUltimaVendita_AbilitaTerm = casella(GroupUltimaVendita, QStringLiteral("Abilita casella ultima vendita in terminalino"),
                                             "CheckUltimaVendita_AbilitaTerm");
    EditUltimaVendita_Causali = campo(GroupUltimaVendita, "EditUltimaVendita_Causali");
    EditUltimaVendita_MesiSoglia = campo(GroupUltimaVendita, "EditUltimaVendita_MesiSoglia");
    EditUltimaVendita_MesiSoglia->setMaximumWidth(60);
    gv->addWidget(CheckUltimaVendita_AbilitaAnaMag, 0, 0, 1, 2);
    gv->addWidget(CheckUltimaVendita_AbilitaTerm, 1, 0, 1, 2);
    gv->addWidget(new QLabel(QStringLiteral("Causali mov da considerare\nper riconoscere ultima vendita"), GroupUltimaVendita), 2, 0);
    gv->addWidget(EditUltimaVendita_Causali, 2, 1);
    gv->addWidget(new QLabel(QStringLiteral("Mesi per data soglia colorazione evidenze"), GroupUltimaVendita), 3, 0);
    gv->addWidget(EditUltimaVendita_MesiSoglia, 3, 1);
    g->addWidget(GroupUltimaVendita, r++, 0, 1, 3);
    g->setColumnStretch(2, 1);

    connect(ButtonNomeInv, &QPushButton::clicked, this, [this] { EditNomeInv->setFocus(); });
    connect(ButtonNrMagazzino, &QPushButton::clicked, this, [this] { EditNomeInv->setFocus(); });
    connect(ButtonNomeRettInv, &QPushButton::clicked, this, [this] { EditNomeRettInv->setFocus(); });
    // These handlers query the archive or open other windows, so they run under plat::guarded to
    // keep an exception from travelling through Qt's signal dispatch.
    connect(ButtonCauRettDec, &QPushButton::clicked, this, plat::guarded([this] { ButtonCauRettDecClick(); }, this));
    connect(ButtonCauRettInc, &QPushButton::clicked, this, plat::guarded([this] { ButtonCauRettIncClick(); }, this));
    connect(ButtonCliRettDec, &QPushButton::clicked, this, plat::guarded([this] { ButtonCliRettDecClick(); }, this));
    connect(ButtonForRettInc, &QPushButton::clicked, this, plat::guarded([this] { ButtonForRettIncClick(); }, this));
    // idClicked reports user clicks only. A mode set from code does not arrive here, which is why
    // ImpostaModalita applies it itself.
    connect(GruppoModalita, &QButtonGroup::idClicked, this, [this](int) { ApplicaModalita(); });
    // Listening to one radio button is enough: the pair is exclusive, so choosing either of them
    // toggles this one.
    connect(RadioUltimoInvAnaMag_Tipo0, &QRadioButton::toggled, this, [this] { ApplicaTipoUltimoInventario(); });

    struct Decodifica {
        QLineEdit* campo;
        QLineEdit* descrizione;
        QTimer* timer;
        std::function<void()> esegui;
    };
    // Each row ties a code field to its description, its timer and its lookup. A new decoded field
    // needs a row here and a timer that lives as long as the frame, because only the timer's
    // address is kept.
    const Decodifica decodifiche[] = {
        {EditCauRettDec, EditDescrCauRettDec, &TimerCauRettDec, [this] { DecodificaCausale(EditCauRettDec, EditDescrCauRettDec); }},
        {EditCauRettInc, EditDescrCauRettInc, &TimerCauRettInc, [this] { DecodificaCausale(EditCauRettInc, EditDescrCauRettInc); }},
        {EditCliRettDec, MemoCliRettDec, &TimerCliRettDec, [this] { DecodificaCliente(); }},
        {EditForRettInc, MemoForRettInc, &TimerForRettInc, [this] { DecodificaFornitore(); }},
    };
    for (const Decodifica& d : decodifiche) {
        // Each change restarts the wait, so a code is looked up once the typing pauses: entering
        // "123" quickly runs one query, 400 ms after the "3", instead of three.
        d.timer->setSingleShot(true);
        d.timer->setInterval(400);
        // Plain pointers are copied for the lambda because the table is local to the constructor
        // and is gone when the signal fires.
        QLineEdit* descr = d.descrizione;
        QTimer* t = d.timer;
        // The description is cleared at once, not when the timer ends, so that an old description
        // never stands beside a new code.
        connect(d.campo, &QLineEdit::textChanged, this, [descr, t] {
            descr->clear();
            t->start();
        });
        connect(d.timer, &QTimer::timeout, this, plat::guarded(d.esegui, this));
    }
    // Nothing has been toggled since the connection was made, so the date field's first visibility
    // has to be set by hand.
    ApplicaTipoUltimoInventario();
}

// Reads through the slot at each call, so a replaced module is picked up. The result is null when
// the slot is missing or empty, and Inizializza and SalvaParametri use it untested: the slot must
// be filled before they run. The cast relies on the slot holding a TDataModuleWarf.
TDataModuleWarf* TFrameImpoInventarioPar::DM() const
{
    return SlotModulo && *SlotModulo ? static_cast<TDataModuleWarf*>(*SlotModulo) : nullptr;
}

// With no button checked, checkedId is -1, which is turned into mode 0.
int TFrameImpoInventarioPar::IndiceModalita() const { return std::max(0, GruppoModalita->checkedId()); }

// An index without a button leaves the current choice in place; the enabled states are refreshed
// either way.
void TFrameImpoInventarioPar::ImpostaModalita(int indice)
{
    if (QAbstractButton* b = GruppoModalita->button(indice)) b->setChecked(true);
    ApplicaModalita();
}

// The controls that apply to the Standard mode alone. The inventory name, the last-sale group and
// the mode choice are left out because they stay usable in every mode. A control added here is
// also one whose checks CheckDati skips in the other modes.
QList<QWidget*> TFrameImpoInventarioPar::soloStandard() const
{
    return {ButtonNrMagazzino,
            ComboNrMagazzino,
            ButtonNomeRettInv,
            EditNomeRettInv,
            ButtonCauRettDec,
            EditCauRettDec,
            EditDescrCauRettDec,
            ButtonCauRettInc,
            EditCauRettInc,
            EditDescrCauRettInc,
            ButtonCliRettDec,
            EditCliRettDec,
            MemoCliRettDec,
            ButtonForRettInc,
            EditForRettInc,
            MemoForRettInc,
            CheckPrezzoMedioInMovInventario,
            CheckCercaInventarioCodice2,
            CheckCercaInventarioCodice3,
            CheckInventarioElStringaFinale,
            CheckInventarioElStringaIniziale,
            EditInventarioStringaIniziale,
            GroupUltimoInventario};
}

// Controls are disabled, not cleared: their values survive a change of mode, and SalvaParametri
// still stores them.
void TFrameImpoInventarioPar::ApplicaModalita()
{
    const bool standard = IndiceModalita() == int(ModalitaInventario::Standard);
    for (QWidget* w : soloStandard()) w->setEnabled(standard);
}

// The date matters only for the second choice. Hiding the field keeps its text, so going back to
// that choice shows the same date.
void TFrameImpoInventarioPar::ApplicaTipoUltimoInventario()
{
    EditUltimoInvAnaMag_DataIni->setVisible(RadioUltimoInvAnaMag_Tipo1->isChecked());
}

// Loads every control from the stored settings; both slots must be set beforehand. Filling a code
// field counts as a change of text, so the descriptions are not ready on return but appear when
// the timers expire.
void TFrameImpoInventarioPar::Inizializza()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    auto dmv = [dm](const char* k) { return dm->ValoreTabX(QString::fromLatin1(k), false); };
    auto ctxv = [ctx](const char* k) { return ctx->ValoreTabX(QString::fromLatin1(k), false); };
    // Any value other than exactly "1", an absent or empty one included, leaves the box unticked.
    auto spunta = [](QCheckBox* c, const QString& v) { c->setChecked(v == QLatin1String("1")); };

    EditNomeInv->setText(dmv("NomeInventario"));
    EditNomeRettInv->setText(dmv("NomeRettificheInventario"));
    EditCauRettDec->setText(dmv("CausaleRettificheDecremento"));
    EditCauRettInc->setText(dmv("CausaleRettificheIncremento"));
    EditCliRettDec->setText(dmv("ClienteRettificheDecremento"));
    EditForRettInc->setText(dmv("FornitoreRettificheIncremento"));
    spunta(CheckPrezzoMedioInMovInventario, dmv("PrezzoMedioInMovInventario"));
    spunta(CheckCercaInventarioCodice2, dmv("CercaInventarioCodice2"));
    spunta(CheckCercaInventarioCodice3, dmv("CercaInventarioCodice3"));
    spunta(CheckInventarioElStringaFinale, ctxv("InventarioElStringaFinale"));
    spunta(CheckInventarioElStringaIniziale, ctxv("InventarioElStringaIniziale"));
    EditInventarioStringaIniziale->setText(ctxv("InventarioStringaIniziale"));
    spunta(CheckUltimoInvAnaMag_Abilita, ctxv("UltimoInvAnaMag_Abilita"));
    // 0 selects the first choice, 1 the second; any other value leaves the
    // first, the form's own.
    const int tipo = intero(ctxv("UltimoInvAnaMag_Tipo"));
    (tipo == 1 ? RadioUltimoInvAnaMag_Tipo1 : RadioUltimoInvAnaMag_Tipo0)->setChecked(true);
    EditUltimoInvAnaMag_DataIni->setText(ctxv("UltimoInvAnaMag_DataIni"));
    spunta(CheckUltimoInvAnaMag_IncludiDocRettSca, ctxv("UltimoInvAnaMag_IncludiDocRettSca"));
    spunta(CheckUltimoInvAnaMag_IncludiDocRettCar, ctxv("UltimoInvAnaMag_IncludiDocRettCar"));
    // Checking a radio button that is already checked emits no signal, so the date's visibility is
    // refreshed explicitly.
    ApplicaTipoUltimoInventario();

    // Emptied first so that a second call does not list the warehouses twice.
    ComboNrMagazzino->clear();
    {
        plat::Transaction& tr = ctx->IBDatabase1.readTransaction();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        s.setSql(QStringLiteral("SELECT CODICE FROM MAGAZZINI ORDER BY CODICE"));
        for (s.execQuery(); !s.eof(); s.next()) ComboNrMagazzino->addItem(s.field(0).asString().trimmed());
        s.close();
    }
    // Both sides are trimmed so that padding cannot prevent the match. An unknown code gives -1,
    // which also removes the selection Qt makes when the first item is added; the user must then
    // choose, because CheckDati refuses -1 in Standard mode.
    ComboNrMagazzino->setCurrentIndex(ComboNrMagazzino->findText(ctxv("TermInventario_NrMagazzino").trimmed()));

    spunta(CheckUltimaVendita_AbilitaAnaMag, ctxv("UltimaVendita_AbilitaAnaMag"));
    spunta(CheckUltimaVendita_AbilitaTerm, ctxv("UltimaVendita_AbilitaTerm"));
    EditUltimaVendita_Causali->setText(ctxv("UltimaVendita_Causali"));
    EditUltimaVendita_MesiSoglia->setText(ctxv("UltimaVendita_MesiSoglia"));

    // A stored 2 selects the third mode; a number without a button, such as 7, falls back to 0.
    // The enabled states are applied here, once all the values are loaded.
    const int modo = intero(ctxv("ModalitaInventario"));
    ImpostaModalita(GruppoModalita->button(modo) ? modo : 0);
}

// Warns about the first problem found and returns false, moving the focus where one field is to
// blame. Nothing is changed, so the user can correct the value and try again.
bool TFrameImpoInventarioPar::CheckDati()
{
    // In the other modes the controls checked below are disabled and could not be corrected, so
    // none of them can block the saving.
    if (IndiceModalita() != int(ModalitaInventario::Standard)) return true;
    if (RadioUltimoInvAnaMag_Tipo1->isChecked()) {
        const QString data = EditUltimoInvAnaMag_DataIni->text().trimmed();
        QDate d;
        if (data.isEmpty()) {
            avviso(QStringLiteral("Specificare la data partenza per il calcolo \"Ultimo inventario\""));
            EditUltimoInvAnaMag_DataIni->setFocus();
            return false;
        }
        // The length test asks for the full dd/mm/yyyy form: "01/02/2024" has 10 characters, while
        // "1/2/24" has 6 and is refused even if it can be parsed.
        if (!plat::strToDate(data, d) || data.size() != 10) {
            avviso(QStringLiteral("Specificare una data partenza valida per il calcolo \"Ultimo inventario\""));
            EditUltimoInvAnaMag_DataIni->setFocus();
            return false;
        }
    }
    // Adjustment documents are considered together with their causal, so ticking the box makes the
    // code mandatory. Only its presence is tested, not whether it exists in CAUMAG1.
    if (CheckUltimoInvAnaMag_IncludiDocRettSca->isChecked() && EditCauRettDec->text().trimmed().isEmpty()) {
        avviso(QStringLiteral("Per considerare i documenti rettifica scarico nel calcolo \"Ultimo inventario\", è "
                              "necessario specificare la Causale rettifiche decremento"));
        return false;
    }
    if (CheckUltimoInvAnaMag_IncludiDocRettCar->isChecked() && EditCauRettInc->text().trimmed().isEmpty()) {
        avviso(QStringLiteral("Per considerare i documenti rettifica carico nel calcolo \"Ultimo inventario\", è "
                              "necessario specificare la Causale rettifiche incremento"));
        return false;
    }
    // No selection means that the stored warehouse was not in the list, or that the list is empty.
    if (ComboNrMagazzino->currentIndex() < 0) {
        avviso(QStringLiteral("È obbligatorio specificare un magazzino di riferimento"));
        ComboNrMagazzino->setFocus();
        return false;
    }
    return true;
}

// Stores every control, disabled and hidden ones included, without checking anything: CheckDati
// has to pass first.
void TFrameImpoInventarioPar::SalvaParametri()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    // These two writers mirror the two readers in Inizializza. A key moved from one to the other
    // has to move in both methods, or the saved value will not be found at the next opening.
    auto dms = [dm](const char* k, const QString& v) { dm->SettaValoreTabX(QString::fromLatin1(k), v, false); };
    auto ctxs = [ctx](const char* k, const QString& v) { ctx->SettaValoreTabX(QString::fromLatin1(k), v, false); };
    dms("NomeInventario", EditNomeInv->text());
    dms("NomeRettificheInventario", EditNomeRettInv->text());
    dms("CausaleRettificheDecremento", EditCauRettDec->text());
    dms("CausaleRettificheIncremento", EditCauRettInc->text());
    dms("ClienteRettificheDecremento", EditCliRettDec->text());
    dms("FornitoreRettificheIncremento", EditForRettInc->text());
    dms("PrezzoMedioInMovInventario", interruttore(CheckPrezzoMedioInMovInventario));
    dms("CercaInventarioCodice2", interruttore(CheckCercaInventarioCodice2));
    dms("CercaInventarioCodice3", interruttore(CheckCercaInventarioCodice3));
    ctxs("InventarioElStringaFinale", interruttore(CheckInventarioElStringaFinale));
    ctxs("InventarioElStringaIniziale", interruttore(CheckInventarioElStringaIniziale));
    ctxs("InventarioStringaIniziale", EditInventarioStringaIniziale->text());
    ctxs("UltimoInvAnaMag_Abilita", interruttore(CheckUltimoInvAnaMag_Abilita));
    ctxs("UltimoInvAnaMag_Tipo", RadioUltimoInvAnaMag_Tipo1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ctxs("UltimoInvAnaMag_DataIni", EditUltimoInvAnaMag_DataIni->text());
    ctxs("UltimoInvAnaMag_IncludiDocRettSca", interruttore(CheckUltimoInvAnaMag_IncludiDocRettSca));
    ctxs("UltimoInvAnaMag_IncludiDocRettCar", interruttore(CheckUltimoInvAnaMag_IncludiDocRettCar));
    // With nothing selected the text is empty, and an empty warehouse is stored; this can happen
    // outside the Standard mode, where CheckDati does not ask for one.
    ctxs("TermInventario_NrMagazzino", ComboNrMagazzino->currentText());
    // Stored as the button's id, the same number that Inizializza looks up.
    ctxs("ModalitaInventario", QString::number(IndiceModalita()));
    ctxs("UltimaVendita_AbilitaAnaMag", interruttore(CheckUltimaVendita_AbilitaAnaMag));
    ctxs("UltimaVendita_AbilitaTerm", interruttore(CheckUltimaVendita_AbilitaTerm));
    ctxs("UltimaVendita_Causali", EditUltimaVendita_Causali->text());
    ctxs("UltimaVendita_MesiSoglia", EditUltimaVendita_MesiSoglia->text());
}

// Returns the first column of the first row for a code. An empty code, an unknown one and a null
// column all give an empty text, so the caller cannot tell them apart and just shows a blank
// description.
QString TFrameImpoInventarioPar::decodifica(const QString& sql, const QString& codice)
{
    if (codice.isEmpty()) return QString();
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    // The context's transaction is started only if idle and is not ended here, so a lookup does
    // not close one that other code already has running.
    tr.startIfNeeded();
    plat::Statement s(&ctx->IBDatabase1, &tr);
    // The code is bound as a parameter, so quotes in what the user typed cannot break the
    // statement.
    ImpostaIstruzione(s, sql, {{QStringLiteral("C"), codice}});
    s.execQuery();
    QString r;
    if (!s.eof() && !s.field(0).isNull()) r = s.field(0).asString();
    s.close();
    return r;
}

// Serves both causal fields, which differ only in the widgets passed. It runs when the timer
// expires and reads the field at that moment, so it sees the latest text.
void TFrameImpoInventarioPar::DecodificaCausale(QLineEdit* codice, QLineEdit* descrizione)
{
    descrizione->setText(decodifica(QStringLiteral("SELECT DESCRIZIONE FROM CAUMAG1 WHERE CODICE = :C"), codice->text()));
    // setText leaves the cursor at the end, and a long description would show its tail; moving it
    // to 0 brings the beginning into view.
    descrizione->setCursorPosition(0);
}

// Looks up RAGSOC in CLIENTI for the code used by the decrement adjustments; an unknown code
// leaves the description blank.
void TFrameImpoInventarioPar::DecodificaCliente()
{
    MemoCliRettDec->setText(decodifica(QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :C"), EditCliRettDec->text()));
    MemoCliRettDec->setCursorPosition(0);
}

// The supplier counterpart, reading FORNITO for the increment adjustments.
void TFrameImpoInventarioPar::DecodificaFornitore()
{
    MemoForRettInc->setText(decodifica(QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :C"), EditForRettInc->text()));
    MemoForRettInc->setCursorPosition(0);
}

void TFrameImpoInventarioPar::cercaCausale(QLineEdit* edit) { CercaCausaleRettifica(DM(), Contesto(), edit); }

void TFrameImpoInventarioPar::ButtonCauRettDecClick() { cercaCausale(EditCauRettDec); }

void TFrameImpoInventarioPar::ButtonCauRettIncClick() { cercaCausale(EditCauRettInc); }

void TFrameImpoInventarioPar::ButtonCliRettDecClick()
{
    // The request carries the frame's own context slot and takes the whole window as parent, since
    // the frame is only a part of it.
    TRichiestaApertura r;
    r.SlotContesto = SlotContesto;
    r.Padre = window();
    QString codice;
    // A cancelled search leaves the field untouched. A chosen code that differs from the current
    // one starts the timer, which then fills in the name.
    if (ScegliCodice(Finestre::RicercaCliente, r, codice)) EditCliRettDec->setText(codice);
}

void TFrameImpoInventarioPar::ButtonForRettIncClick()
{
    TRichiestaApertura r;
    r.SlotContesto = SlotContesto;
    r.Padre = window();
    QString codice;
    // As for the customer, only the code is set here and the name follows from the timer.
    if (ScegliCodice(Finestre::RicercaFornitore, r, codice)) EditForRettInc->setText(codice);
}

// ------------------------------------------------------------------ window

TImpoInventarioForm::TImpoInventarioForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TImpoInventarioForm"));
    auto* v = new QVBoxLayout(this);
    FrameImpoInventarioPar1 = new TFrameImpoInventarioPar(this);
    v->addWidget(FrameImpoInventarioPar1, 1);
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    barra->addWidget(ButtonOk);
    barra->addWidget(ButtonCancel);
    v->addLayout(barra);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
    connect(ButtonCancel, &QPushButton::clicked, this, plat::guarded([this] { ButtonCancelClick(); }, this));
    ComandiScrittura({ButtonOk});
    setKeyPreview(true);
    // Called last because it fills the frame and so needs the controls to exist.
    Inizializzazione();
}

// Disabling the whole frame outweighs the states set by ApplicaModalita: a Qt child stays disabled
// while its parent is. Cancel lies outside the frame and keeps working.
void TImpoInventarioForm::DisabilitaEditazione() { FrameImpoInventarioPar1->setEnabled(false); }

void TImpoInventarioForm::Inizializzazione()
{
    TDataModuleWarf* dm = static_cast<TDataModuleWarf*>(DataModule());
    ImpostaTitolo(QStringLiteral("Impostazioni inventario"));
    // Both slots must be assigned before Inizializza, which reads the settings and the warehouse
    // list through them.
    FrameImpoInventarioPar1->SlotContesto = DataModule()->SlotContesto;
    FrameImpoInventarioPar1->SlotModulo = SlotDataModule;
    FrameImpoInventarioPar1->Inizializza();
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitImpoInventarioForm;
}

// Also reached from the Enter key, without a click on the button, so the permission is checked
// here too. A failed permission or data check returns before anything is stored and leaves the
// window open.
void TImpoInventarioForm::ButtonOkClick()
{
    if (!ModificaConsentita()) return;
    if (!FrameImpoInventarioPar1->CheckDati()) return;
    FrameImpoInventarioPar1->SalvaParametri();
    close();
}

// Closes without storing: the edits live only in the controls until SalvaParametri runs.
void TImpoInventarioForm::ButtonCancelClick() { close(); }

// Returns true for a key it has dealt with and false to let the key go on to its usual handling.
bool TImpoInventarioForm::keyPressed(QKeyEvent* e)
{
    // The keypad flag is ignored because Enter on the numeric keypad carries it. Combinations with
    // Ctrl, Alt or Shift are left alone.
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    if (e->key() == Qt::Key_Escape) {
        // The handlers are called directly here, not through the buttons' guarded connections, so
        // each call needs its own guard.
        plat::runGuarded([this] { ButtonCancelClick(); }, this);
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter on a button presses that button; elsewhere "Ok".
        if (qobject_cast<QPushButton*>(focusWidget())) return false;
        plat::runGuarded([this] { ButtonOkClick(); }, this);
        return true;
    }
    return false;
}

} // namespace warf
