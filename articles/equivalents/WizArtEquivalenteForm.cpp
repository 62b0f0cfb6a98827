/*
 * Runs a window on the equivalents of one article, with a small options dialog beside it. The
 * loaded article sets the mode: one that heads a group or belongs to none can receive new
 * equivalents, a mere member is only consulted. RiconosciArtPrincipale fills the main-article
 * fields, ComponiEquivalentiDaComparazioni looks up catalogue codes from them, and opening the
 * queries builds their SQL from both, so the order matters. Creation goes through
 * ButtonCreaRitornaClick, which checks the input, and creaOCollega, which writes everything in one
 * transaction. IDRitorno carries the created or chosen article back to the caller.
 */
#include "articles/equivalents/WizArtEquivalenteForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "articles/commands/DuplicaArticolo.h"
#include "articles/data/ImmagineArticolo.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Orologio.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/data/ScritturaMovimenti.h"

namespace warf {

namespace {

// The members grid, the window position and the comparisons grid each have their own number, so
// that what is saved for one is not loaded for another. Changing a value cuts the link with what
// users have already stored under it.
constexpr int kSituazioneEquivalenti = 194;
constexpr int kSituazioneFinestra = 195;
constexpr int kSituazioneComparazioni = 200;

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
void informa(const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK); }

QString testoEccezione(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A whole number from a TABX text; 0 when missing or not a number.
int interoTabX(const QString& testo)
{
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    // The fallback decides the defaults of the wizard: with the settings missing, the group key is
    // the main article's code and equivalents are created with a transfer of quantity.
    return ok ? v : 0;
}

// Gives a null variant for empty text, so that a missing extension or key is bound as NULL. The
// statements here allow for it by comparing extensions through COALESCE or IS NOT DISTINCT FROM.
QVariant nulloSeVuoto(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// A width of 0 sets no fixed width and leaves the field to the layout, as the two description
// fields need in order to fill the stretching column.
QLineEdit* campoSolaLettura(QWidget* parent, int larghezza = 0)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    if (larghezza > 0) e->setFixedWidth(larghezza);
    return e;
}

} // namespace

// ================================================================ options

TWizArtEqivalenteOpzForm::TWizArtEqivalenteOpzForm(QWidget* owner, TDataModuleBase** slotModulo)
    : plat::Dialog(owner), slot_(slotModulo)
{
    setObjectName(QStringLiteral("WizArtEqivalenteOpzForm"));
    setCaption(QStringLiteral("Opzioni"));
    TTabXForm* ctx = (*slot_)->Contesto();
    CheckEsponiCod2 = new QCheckBox(QStringLiteral("Esponi in griglia equivalenze il CODICE2"), this);
    auto* nota = new QLabel(QStringLiteral("Attenzione: ogni cambio di settaggio check provoca un reset dell'aspetto griglia equivalenze"), this);
    nota->setWordWrap(true);
    RadioCodPrincipale = new TRadioGroup(QStringLiteral("Criterio riconoscimento articolo principale per decodifica descrizione"),
                                         {QStringLiteral("L'articolo principale ha come codice INFO2 "),
                                          QStringLiteral("L'articolo principale ha come codice2 INFO2")},
                                         1, this);
    RadioModoAssegnaz = new TRadioGroup(QStringLiteral("Modo assegnazione equivalenze"),
                                        {QString::fromUtf8("Con tasferimento quantità"), QString::fromUtf8("Senza trasferimento quantità")}, 1,
                                        this);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonOk->setDefault(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(CheckEsponiCod2);
    l->addWidget(nota);
    l->addWidget(RadioCodPrincipale);
    l->addWidget(RadioModoAssegnaz);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);
    // Cancel closes with its result and writes nothing; Ok has to go through ButtonOkClick, which
    // stores the values before it sets the result.
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonOkClick(); }); });

    // Missing or non-numeric values choose the first item.
    auto voce = [](const QString& t) {
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        // Only 0 and 1 are items of the radio groups: "1" selects the second item, while an empty
        // text, "abc" or "7" selects the first.
        return ok && (v == 0 || v == 1) ? v : 0;
    };
    // The last argument has to be the same wherever a setting is read or written: true for the
    // first two, false for the transfer mode. ButtonOkClick and the wizard's own readers follow
    // the same split, and a change in one place must be made in the others.
    CheckEsponiCod2->setChecked(ctx->ValoreTabX(QStringLiteral("Equivalenze_EsponiCod2"), true) == QStringLiteral("1"));
    RadioCodPrincipale->setItemIndex(voce(ctx->ValoreTabX(QStringLiteral("Equivalenze_CodPrincipale"), true)));
    RadioModoAssegnaz->setItemIndex(voce(ctx->ValoreTabX(QStringLiteral("Equivalenze_ModoAssegnaz"), false)));
}

void TWizArtEqivalenteOpzForm::ButtonOkClick()
{
    TTabXForm* ctx = (*slot_)->Contesto();
    ctx->SettaValoreTabX(QStringLiteral("Equivalenze_EsponiCod2"), CheckEsponiCod2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                         true);
    // A negative index is stored as 0, so the value written is always one that the constructor can
    // turn back into an item.
    ctx->SettaValoreTabX(QStringLiteral("Equivalenze_CodPrincipale"), QString::number(std::max(0, RadioCodPrincipale->itemIndex())), true);
    ctx->SettaValoreTabX(QStringLiteral("Equivalenze_ModoAssegnaz"), QString::number(std::max(0, RadioModoAssegnaz->itemIndex())), false);
    // Set last, after the three values are stored, because the wizard reads them again as soon as
    // it sees this result.
    setModalResult(plat::mrOk);
}

// ================================================================ wizard

TWizArtEquivalenteForm::TWizArtEquivalenteForm(QWidget* owner, TDataModuleBase** slotModulo, const QString& idArticolo)
    : plat::Dialog(owner), IDArticolo(idArticolo), slot_(slotModulo)
{
    setObjectName(QStringLiteral("WizArtEquivalenteForm"));
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);

    // Main-article strip.
    auto* principale = new QGridLayout;
    principale->addWidget(new QLabel(QStringLiteral("Articolo principale:"), this), 0, 0);
    EditCodPrincipale = campoSolaLettura(this, 160);
    EditEstPrincipale = campoSolaLettura(this, 40);
    EditDescrPrincipale = campoSolaLettura(this);
    EditDescr2Principale = campoSolaLettura(this);
    EditCod2Principale = campoSolaLettura(this, 160);
    LabelCod2Principale = new QLabel(QStringLiteral("Codice2"), this);
    ButtonOpzioni = new QPushButton(QStringLiteral("Opzioni"), this);
    EditCodPrincipale->setObjectName(QStringLiteral("EditCodPrincipale"));
    principale->addWidget(EditCodPrincipale, 0, 1);
    principale->addWidget(EditEstPrincipale, 0, 2);
    principale->addWidget(EditDescrPrincipale, 0, 3);
    principale->addWidget(ButtonOpzioni, 0, 4);
    principale->addWidget(LabelCod2Principale, 1, 0);
    principale->addWidget(EditCod2Principale, 1, 1);
    principale->addWidget(EditDescr2Principale, 1, 3);
    principale->setColumnStretch(3, 1);

    // Wizard strip. The caption buttons beside the fields do nothing.
    PanelWizard = new QWidget(this);
    auto* wiz = new QGridLayout(PanelWizard);
    wiz->setContentsMargins(0, 0, 0, 0);
    wiz->addWidget(new QLabel(QStringLiteral("Nuovo articolo equivalente:"), PanelWizard), 0, 0, 1, 4);
    EditCodNuovoArt = new QLineEdit(PanelWizard);
    EditCodNuovoArt->setMaxLength(20);
    EditCodNuovoArt->setObjectName(QStringLiteral("EditCodNuovoArt"));
    EditEstNuovoArt = new QLineEdit(PanelWizard);
    EditEstNuovoArt->setMaxLength(3);
    EditEstNuovoArt->setFixedWidth(40);
    EditPrVenditaNuovoArt = new QLineEdit(PanelWizard);
    // The price field starts with the main article's sale price, put there by
    // RiconosciArtPrincipale, and is read back as text when the article is created.
    PuntoInVirgola(EditPrVenditaNuovoArt);
    EditQtaTrasfNuovoArt = new QLineEdit(PanelWizard);
    LabelQtaTrasf = new QLabel(QString::fromUtf8("Q.tà da trasf."), PanelWizard);
    wiz->addWidget(new QLabel(QStringLiteral("Codice/est."), PanelWizard), 1, 0);
    wiz->addWidget(EditCodNuovoArt, 1, 1);
    wiz->addWidget(EditEstNuovoArt, 1, 2);
    wiz->addWidget(new QLabel(QStringLiteral("Prezzo vendita"), PanelWizard), 1, 3);
    wiz->addWidget(EditPrVenditaNuovoArt, 1, 4);
    wiz->addWidget(LabelQtaTrasf, 1, 5);
    wiz->addWidget(EditQtaTrasfNuovoArt, 1, 6);
    wiz->setColumnStretch(1, 1);

    // Picture, search and the two grids.
    ImmagineArticolo = new QLabel(this);
    ImmagineArticolo->setFixedSize(180, 150);
    ImmagineArticolo->setFrameShape(QFrame::StyledPanel);
    ButtonAcqFoto = new QPushButton(QStringLiteral("Acq. foto su equivalenze"), this);
    ButtonRicerca = new QPushButton(QStringLiteral("Cerca"), this);
    EditRicerca = new QLineEdit(this);
    EditRicerca->setObjectName(QStringLiteral("EditRicerca"));
    EditRicerca->setMaxLength(30);   // codes and comparable codes
    LabelUltimaRicerca = new QLabel(this);
    GridEquivalenti = new TZynGrid(this);
    GridEquivalenti->setObjectName(QStringLiteral("GridEquivalenti"));
    GridComparazioni = new TZynGrid(this);
    GridComparazioni->setObjectName(QStringLiteral("GridComparazioni"));
    // Both grids only display: without edit triggers no key or double click opens a cell editor.
    for (TZynGrid* g : {GridEquivalenti, GridComparazioni}) g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This hidden field is bound to the ID of the current row. Moving through the grid changes its
    // text, and that change is the signal that loads the picture.
    EditID = new plat::DBEdit(this);
    EditID->hide();

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(ImmagineArticolo);
    sinistra->addWidget(ButtonAcqFoto);
    sinistra->addSpacing(8);
    auto* cerca = new QHBoxLayout;
    cerca->addWidget(ButtonRicerca);
    cerca->addWidget(EditRicerca, 1);
    sinistra->addLayout(cerca);
    sinistra->addWidget(LabelUltimaRicerca);
    sinistra->addStretch();
    auto* pannelloEq = new QWidget(this);
    auto* le = new QVBoxLayout(pannelloEq);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(new QLabel(QStringLiteral("Articoli equivalenti da anagrafica:"), pannelloEq));
    le->addWidget(GridEquivalenti, 1);
    auto* pannelloCmp = new QWidget(this);
    auto* lc = new QVBoxLayout(pannelloCmp);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(new QLabel(QStringLiteral("Articoli equivalenti da catalogo:"), pannelloCmp));
    lc->addWidget(GridComparazioni, 1);
    auto* divisore = new QSplitter(Qt::Vertical, this);
    divisore->addWidget(pannelloEq);
    divisore->addWidget(pannelloCmp);
    divisore->setStretchFactor(0, 3);
    divisore->setStretchFactor(1, 1);
    auto* centro = new QHBoxLayout;
    centro->addLayout(sinistra);
    centro->addWidget(divisore, 1);

    // The two button rows.
    PanelBottoni1 = new QWidget(this);
    auto* b1 = new QHBoxLayout(PanelBottoni1);
    b1->setContentsMargins(0, 0, 0, 0);
    ButtonCreaRitorna = new QPushButton(QStringLiteral("Crea e Ritorna"), PanelBottoni1);
    ButtonChiudi1 = new QPushButton(QStringLiteral("Chiudi"), PanelBottoni1);
    ButtonRitorna1 = new QPushButton(QStringLiteral("Ritorna"), PanelBottoni1);
    b1->addStretch();
    for (QPushButton* b : {ButtonCreaRitorna, ButtonChiudi1, ButtonRitorna1}) b1->addWidget(b);
    PanelBottoni2 = new QWidget(this);
    auto* b2 = new QHBoxLayout(PanelBottoni2);
    b2->setContentsMargins(0, 0, 0, 0);
    ButtonRitorna2 = new QPushButton(QStringLiteral("Ritorna"), PanelBottoni2);
    ButtonChiudi2 = new QPushButton(QStringLiteral("Chiudi"), PanelBottoni2);
    b2->addStretch();
    b2->addWidget(ButtonRitorna2);
    b2->addWidget(ButtonChiudi2);

    auto* l = new QVBoxLayout(this);
    l->addLayout(principale);
    l->addWidget(PanelWizard);
    l->addLayout(centro, 1);
    l->addWidget(PanelBottoni1);
    l->addWidget(PanelBottoni2);
    resize(900, 560);

    // Takes a pointer to a member function, so that each of these buttons runs its handler inside
    // plat::runGuarded. A new button with a handler should be connected through it as well.
    auto guardato = [this](QPushButton* b, void (TWizArtEquivalenteForm::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] { plat::runGuarded([&] { (this->*m)(); }); });
    };
    guardato(ButtonCreaRitorna, &TWizArtEquivalenteForm::ButtonCreaRitornaClick);
    guardato(ButtonRitorna1, &TWizArtEquivalenteForm::ButtonRitornaClick);
    guardato(ButtonRitorna2, &TWizArtEquivalenteForm::ButtonRitornaClick);
    guardato(ButtonAcqFoto, &TWizArtEquivalenteForm::ButtonAcqFotoClick);
    guardato(ButtonOpzioni, &TWizArtEquivalenteForm::ButtonOpzioniClick);
    setButtonModalResult(ButtonChiudi1, plat::mrCancel);
    setButtonModalResult(ButtonChiudi2, plat::mrCancel);
    // The button only moves the cursor to the field; the search itself starts with Return there.
    connect(ButtonRicerca, &QPushButton::clicked, EditRicerca, [this] { EditRicerca->setFocus(); });
    connect(EditRicerca, &QLineEdit::returnPressed, this, [this] { plat::runGuarded([this] { EseguiRicerca(); }); });
    // The picture is loaded 200 ms after the last change of row. As the timer is single shot and
    // restarted by each change, running quickly down the grid reads one picture instead of one for
    // each row passed.
    TimerID.setSingleShot(true);
    TimerID.setInterval(200);
    connect(&TimerID, &QTimer::timeout, this, [this] { plat::runGuarded([this] { TimerIDTimer(); }); });
    connect(EditID, &QLineEdit::textChanged, this, [this] { plat::runGuarded([this] { EditIDChange(); }); });

    // A user who reads only consults.
    SolaLettura = DirittiUtente(ctx).SolaLettura();
    // The two writing buttons are switched off here, and their handlers test SolaLettura again on
    // their own. Search, options and return remain available to such a user.
    ButtonCreaRitorna->setEnabled(!SolaLettura);
    ButtonAcqFoto->setEnabled(!SolaLettura);

    // This order is needed: the second call fills the main code that the third looks up in the
    // catalogue, and the first open further down builds its statement from both results.
    CheckTrasferimento();
    RiconosciArtPrincipale();
    ComponiEquivalentiDaComparazioni();

    // Both queries on the company archive and its default transaction.
    for (plat::Query* q : {&QueryEquivalenti, &QueryComparazioni}) {
        q->setDatabase(&ctx->IBDatabase1);
        q->setTransaction(&ctx->IBTransaction1);
    }
    // The statement is composed again at each open, so closing and reopening is enough to pick up
    // a new article or changed options. While a grid search is under way the flag is set, and the
    // current statement and layout are left alone.
    QueryEquivalenti.beforeOpen = [this](plat::Dataset&) {
        if (!ricercaGriglia_) preparaEquivalenti();
    };
    // The layout is saved while the query is still active, before the reopening of another
    // article's list loads it again. Closings that belong to a grid search do not count as the
    // user leaving the list.
    QueryEquivalenti.beforeClose = [this](plat::Dataset&) {
        if (!ricercaGriglia_ && QueryEquivalenti.active()) GridEquivalenti->SalvaAspettoGriglia();
    };
    // The comparisons follow the members: opened after them here and closed after them below, so
    // callers handle only the first query. A failure on the catalogue is caught at this point and
    // leaves the members list usable.
    QueryEquivalenti.afterOpen = [this](plat::Dataset&) {
        try {
            QueryComparazioni.open();
        } catch (const std::exception&) {
            // An archive without the catalogue table lists no comparisons.
        }
    };
    QueryEquivalenti.afterClose = [this](plat::Dataset&) { QueryComparazioni.close(); };
    QueryComparazioni.beforeOpen = [this](plat::Dataset&) {
        if (!ricercaGriglia_) preparaComparazioni();
    };
    QueryComparazioni.beforeClose = [this](plat::Dataset&) {
        if (QueryEquivalenti.active() && !ricercaGriglia_ && QueryComparazioni.active()) GridComparazioni->SalvaAspettoGriglia();
    };
    // The outer lambda may capture locals by reference because it is called only within this
    // constructor. The callbacks it stores in the grids capture just this, since they run later,
    // when those locals no longer exist.
    auto grigliaLista = [&](TZynGrid* g, int situazione, const QString& tabella, plat::Query* q) {
        g->CodiceProgetto = dm->CodiceProgetto;
        g->Utente = ctx->NumUtente;
        g->SetSituazione(situazione);
        g->NomeTabella = tabella;
        g->TabellaPiccola = true;
        g->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
        g->Ditta = ctx->Ditta;
        // Brackets a search started in the grid. Between the two callbacks the handlers above
        // neither rebuild the statements nor save the layouts.
        g->OnInizioRicerca = [this](TZynGrid&) { ricercaGriglia_ = true; };
        g->OnFineRicerca = [this](TZynGrid&) { ricercaGriglia_ = false; };
        // Given last, when the grid already knows its project, user, situation and table.
        g->SetSorgenteDati(q);
    };
    grigliaLista(GridEquivalenti, kSituazioneEquivalenti, QStringLiteral("ANAMAG"), &QueryEquivalenti);
    grigliaLista(GridComparazioni, kSituazioneComparazioni, QStringLiteral("CAT_COMPARAZIONI"), &QueryComparazioni);
    // The comparable codes on yellow, every other row on the window colour.
    GridEquivalenti->OnColoreCella = [this](const QModelIndex& i) {
        // The column is found by name at each call, because the set of columns changes with the
        // options. Members of the group stay uncoloured; rows present because of a catalogue code
        // turn yellow.
        const int c = GridEquivalenti->ColonnaDiCampo(QStringLiteral("CODICE"));
        if (c < 0 || Comparazioni.isEmpty()) return QColor();
        const QString codice = i.model()->index(i.row(), c).data().toString();
        return Comparazioni.contains(codice) ? QColor(Qt::yellow) : QColor();
    };
    SourceEquivalenti.setDataSet(&QueryEquivalenti);
    EditID->setDataSource(&SourceEquivalenti);
    EditID->setDataField(QStringLiteral("ID"));

    // Comes after the query handlers, the grid sources and the binding of the hidden field: the
    // open relies on beforeOpen for its SQL, and the first row must reach EditID to start the
    // picture timer.
    RiapriEquivalenti(IDArticolo);
    CaricaPosizioneForm(this, ctx->NumUtente, kSituazioneFinestra, dm->CodiceProgetto, ctx->IBDatabase1);
}

TWizArtEquivalenteForm::~TWizArtEquivalenteForm()
{
    // Stopped first, so that no timeout can ask for a picture while the form is being taken apart.
    TimerID.stop();
    // The grids let go of the queries before these close, and the handlers are removed because
    // they would save layouts of detached grids. With afterClose gone the comparisons no longer
    // close by themselves, hence the two explicit calls. The layout of the members was already
    // saved in onClose.
    for (TZynGrid* g : {GridEquivalenti, GridComparazioni}) g->SetSorgenteDati(nullptr);
    QueryEquivalenti.beforeClose = nullptr;
    QueryEquivalenti.afterClose = nullptr;
    QueryComparazioni.beforeClose = nullptr;
    QueryComparazioni.close();
    QueryEquivalenti.close();
}

// The slot must hold a warehouse module, as the cast does not check it. The slot is read at each
// call instead of keeping the module's pointer, so the form follows whatever the slot holds at
// that moment.
TDataModuleWarf* TWizArtEquivalenteForm::DM() const { return static_cast<TDataModuleWarf*>(*slot_); }
TTabXForm* TWizArtEquivalenteForm::Contesto() const { return (*slot_)->Contesto(); }

int TWizArtEquivalenteForm::OpzioneCodPrincipale() const
{
    // Read from the settings at each call, so a change made in the options dialog takes effect
    // without any copy to refresh.
    return interoTabX(Contesto()->ValoreTabX(QStringLiteral("Equivalenze_CodPrincipale"), true));
}

QString TWizArtEquivalenteForm::Chiave() const
{
    // With main code A100 and second code X7, the key is X7 under option 1 and A100 otherwise. It
    // comes from the fields on screen, so RiconosciArtPrincipale must have run for the current
    // article first.
    return OpzioneCodPrincipale() == 1 ? EditCod2Principale->text() : EditCodPrincipale->text();
}

void TWizArtEquivalenteForm::CheckTrasferimento()
{
    // Only 0 means with transfer. When the field is hidden its text is ignored too, because
    // ButtonCreaRitornaClick tests this flag before reading it.
    Trasferimento = interoTabX(Contesto()->ValoreTabX(QStringLiteral("Equivalenze_ModoAssegnaz"), false)) == 0;
    LabelQtaTrasf->setVisible(Trasferimento);
    EditQtaTrasfNuovoArt->setVisible(Trasferimento);
}

void TWizArtEquivalenteForm::RiconosciArtPrincipale()
{
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    // Read once, so that the join and the comparison of codes further down cannot work with two
    // different options.
    const int opzione = OpzioneCodPrincipale();
    bool okId = false;
    // An ID that is not a number is bound as NULL. ID=NULL matches no row, so the window opens for
    // consultation with its main-article fields empty.
    const qint64 id = IDArticolo.toLongLong(&okId);
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // A is the loaded article and C the head of its group, reached through the key and the main
    // extension. The limits on warehouse and opening stand in the join and not in the WHERE: there
    // they would drop an article that has no stock row, while here it comes through with quantity
    // 0.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT A.CODICE, A.CODICE2, A.ESTENSIONE, A.DESCRIZIONE1, A.DESCRIZIONE2, A.INFO2, A.INFO3, "
                                     "A.PREZZOVENDITA, COALESCE(B.QUANTITAPRESENTE,0) AS QUANTITAPRESENTE, B.PREZZOMEDIO, "
                                     "C.CODICE AS CODICEPRINCIPALE, C.ESTENSIONE AS ESTENSIONEPRINCIPALE, "
                                     "C.CODICE2 AS CODICE2PRINCIPALE, C.DESCRIZIONE1 AS DESCRIZIONEPRINCIPALE, "
                                     "C.DESCRIZIONE2 AS DESCRIZIONEPRINCIPALE2 FROM ANAMAG A "
                                     "LEFT JOIN PROGMAG B ON (A.CODICE=B.CODICE) AND (A.ESTENSIONE IS NOT DISTINCT FROM B.ESTENSIONE) "
                                     "AND (B.MAGAZZINO=:MAGAZZINO) AND (B.IDAPERTURA=:IDAPERTURA) "
                                     "LEFT JOIN ANAMAG C ON ") +
                          (opzione == 1 ? QStringLiteral("(A.INFO2=C.CODICE2)") : QStringLiteral("(A.INFO2=C.CODICE)")) +
                          QStringLiteral(" AND (A.INFO3 IS NOT DISTINCT FROM C.ESTENSIONE) WHERE A.ID=:ID"),
                      {{QStringLiteral("MAGAZZINO"), dm->MagazzinoCorrente.toLongLong()},
                       {QStringLiteral("IDAPERTURA"), dm->IDAperturaCorrente.toLongLong()},
                       {QStringLiteral("ID"), okId ? QVariant(id) : QVariant()}});
    q.open();
    // Yields empty text when no row was found, so the code below needs no separate branch for a
    // missing article.
    auto s = [&q](const char* c) { return q.eof() ? QString() : q.fieldByName(QString::fromLatin1(c)).asString(); };
    const QString info2 = s("INFO2"), info3 = s("INFO3");
    const QString propria = opzione == 1 ? s("CODICE2") : s("CODICE");
    // The wizard is offered for an article without a group or at the head of its own. With option
    // 0, article A100 extension 01 is a head if its INFO2 is A100 and its INFO3 is 01; with INFO2
    // equal to A200 it is a member of another group and is only consulted.
    ModoWizard = !q.eof() && (info2.isEmpty() || (s("ESTENSIONE") == info3 && propria == info2));
    // The method runs again after a search and after the options, so the values of the previous
    // article are cleared before a consultation can leave them standing.
    QtaPresente = 0;
    PrezzoMedio = 0;
    info2Principale_.clear();
    if (ModoWizard) {
        setCaption(QStringLiteral("Wizard creazione nuovo equivalente"));
        EditCodPrincipale->setText(s("CODICE"));
        EditCod2Principale->setText(s("CODICE2"));
        EditEstPrincipale->setText(s("ESTENSIONE"));
        EditDescrPrincipale->setText(s("DESCRIZIONE1"));
        EditDescr2Principale->setText(s("DESCRIZIONE2"));
        // Kept as stored, separately from the fields on screen: under option 1 a copied article
        // receives this value as its group key.
        info2Principale_ = info2;
        const double prezzo = q.fieldByName(QStringLiteral("PREZZOVENDITA")).isNull() ? 0 : q.fieldByName(QStringLiteral("PREZZOVENDITA")).asFloat();
        // A NULL price leaves the field empty instead of showing 0. If the user leaves it empty,
        // the new article gets a NULL price as well.
        EditPrVenditaNuovoArt->setText(q.fieldByName(QStringLiteral("PREZZOVENDITA")).isNull() ? QString() : plat::floatToStr(prezzo));
        // The present quantity counts in whole units.
        QtaPresente = int(q.fieldByName(QStringLiteral("QUANTITAPRESENTE")).asFloat());
        // All the stock is proposed for the transfer and the user may lower it. The cast cuts the
        // fraction off: 7.9 present becomes 7.
        EditQtaTrasfNuovoArt->setText(QString::number(QtaPresente));
        // Both transfer movements are written at this price; with no stock row or no average it is
        // 0.
        PrezzoMedio = q.fieldByName(QStringLiteral("PREZZOMEDIO")).isNull() ? 0 : q.fieldByName(QStringLiteral("PREZZOMEDIO")).asFloat();
    } else {
        // The fields show the head of the group, not the loaded article. If the join found none
        // they stay empty, and the key taken from them is empty too.
        setCaption(QStringLiteral("Consultazione equivalenti"));
        EditCodPrincipale->setText(s("CODICEPRINCIPALE"));
        EditCod2Principale->setText(s("CODICE2PRINCIPALE"));
        EditEstPrincipale->setText(s("ESTENSIONEPRINCIPALE"));
        EditDescrPrincipale->setText(s("DESCRIZIONEPRINCIPALE"));
        EditDescr2Principale->setText(s("DESCRIZIONEPRINCIPALE2"));
    }
    q.close();
    PanelWizard->setVisible(ModoWizard);
    if (ModoWizard) EditCodNuovoArt->setFocus();
    PanelBottoni1->setVisible(ModoWizard);
    PanelBottoni2->setVisible(!ModoWizard);
    // In consultation the Return key chooses the current row; in the wizard that button gives up
    // the role.
    ButtonRitorna2->setDefault(!ModoWizard);
    EditCod2Principale->setVisible(opzione == 1);
    LabelCod2Principale->setVisible(opzione == 1);
}

void TWizArtEquivalenteForm::ComponiEquivalentiDaComparazioni()
{
    // Emptied before the early return, so that an article without a main code does not inherit the
    // codes of the one shown before.
    Comparazioni.clear();
    const QString codice = EditCodPrincipale->text();
    if (codice.isEmpty()) return;
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // Takes the catalogue codes that exist as articles, except those whose INFO2 is their own
        // code, which already head a group. IS DISTINCT FROM also holds for a NULL INFO2, so
        // articles outside any group are kept; a plain <> would lose them.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT A.CODICEORIGINALE FROM CAT_COMPARAZIONI A WHERE A.CODICE=:CODICE AND "
                                         "EXISTS(SELECT * FROM ANAMAG C WHERE C.CODICE=A.CODICEORIGINALE AND "
                                         "C.INFO2 IS DISTINCT FROM A.CODICEORIGINALE)"),
                          {{QStringLiteral("CODICE"), codice}});
        for (q.open(); !q.eof(); q.next()) Comparazioni << q.fieldByName(QStringLiteral("CODICEORIGINALE")).asString();
    } catch (const std::exception&) {
        // An archive without the catalogue table has no comparisons.
        Comparazioni.clear();
    }
}

void TWizArtEquivalenteForm::preparaEquivalenti()
{
    // Every value is bound; the key takes the width of the codes, so that a
    // main code longer than the INFO2 column matches no member instead of
    // refusing the statement.
    const bool cod2 = OpzioneCodPrincipale() == 1;
    // The statement is kept as a list of lines because it serves twice: joined as the text of the
    // query, and as it is for the grid's SQLIniziale.
    QStringList righe{QStringLiteral("SELECT"), QStringLiteral("  ANAMAG.CODICE,")};
    if (cod2) righe << QStringLiteral("  ANAMAG.CODICE2,");
    righe << QStringLiteral("  ANAMAG.ESTENSIONE,") << QStringLiteral("  COALESCE(PROGMAG.QUANTITAPRESENTE,0) AS QUANTITAPRESENTE,")
          << QStringLiteral("  ANAMAG.PREZZOACQUISTONETTO,") << QStringLiteral("  ANAMAG.PREZZOVENDITA,")
          << QStringLiteral("  ANAMAG.FORNITORE,") << QStringLiteral("  FORNITO.RAGSOC,") << QStringLiteral("  ANAMAG.ID,")
          << QStringLiteral("  PROGMAG.ORDINICLI,") << QStringLiteral("  PROGMAG.ORDINIFOR,") << QStringLiteral("  PROGMAG.QACQUISTATA,")
          << QStringLiteral("  PROGMAG.QVENDUTA") << QStringLiteral("FROM") << QStringLiteral("  ANAMAG")
          << QStringLiteral("  LEFT JOIN PROGMAG ON") << QStringLiteral("  ANAMAG.CODICE=PROGMAG.CODICE") << QStringLiteral("  AND")
          << QStringLiteral("  ANAMAG.ESTENSIONE IS NOT DISTINCT FROM PROGMAG.ESTENSIONE") << QStringLiteral("  AND")
          << QStringLiteral("  PROGMAG.MAGAZZINO=:MAGAZZINO") << QStringLiteral("  AND") << QStringLiteral("  PROGMAG.IDAPERTURA=:IDAPERTURA")
          << QStringLiteral("  LEFT JOIN FORNITO ON") << QStringLiteral("  ANAMAG.FORNITORE=FORNITO.CODICE") << QStringLiteral("WHERE")
          << QStringLiteral("   ANAMAG.INFO2=CAST(:CHIAVE AS VARCHAR(30))") << QStringLiteral("   AND")
          << QStringLiteral("   COALESCE(ANAMAG.INFO3,'')=:ESTPRINCIPALE");
    // Each name here must match a placeholder in the text above. The main code and extension come
    // from the fields on screen, the warehouse and opening from the data module.
    ParametriSql par{{QStringLiteral("MAGAZZINO"), DM()->MagazzinoCorrente.toLongLong()},
                     {QStringLiteral("IDAPERTURA"), DM()->IDAperturaCorrente.toLongLong()},
                     {QStringLiteral("CHIAVE"), Chiave()},
                     {QStringLiteral("ESTPRINCIPALE"), EstensionePrincipale()}};
    // AND binds tighter than OR, so the condition reads as key and extension together, or else a
    // code in the list. A comparable article therefore appears whatever its group. A condition
    // added later to the WHERE would need brackets around this pair.
    if (!Comparazioni.isEmpty()) {
        righe << QStringLiteral("   OR") << QStringLiteral("   ANAMAG.CODICE IN(");
        for (int i = 0; i < Comparazioni.size(); ++i) {
            if (i > 0) righe << QStringLiteral(",");
            // Each code gets its own parameter: two codes give :CMP1 and :CMP2, separated by a
            // comma. With an empty list the whole part is left out, as IN with nothing between the
            // brackets is not valid SQL.
            const QString nome = QStringLiteral("CMP%1").arg(i + 1);
            righe << QStringLiteral("   :") + nome;
            par.emplace_back(nome, Comparazioni[i]);
        }
        righe << QStringLiteral("   )");
    }
    ImpostaIstruzione(QueryEquivalenti, righe.join(QLatin1Char('\n')), par);
    // The grid receives the lines before it loads its layout, so both steps refer to the statement
    // just composed.
    GridEquivalenti->SQLIniziale = righe;
    GridEquivalenti->CaricaAspettoGriglia();
}

void TWizArtEquivalenteForm::preparaComparazioni()
{
    const QString codice = EditCodPrincipale->text();
    QStringList righe{QStringLiteral("SELECT"), QStringLiteral("  CAT_COMPARAZIONI.CODICEORIGINALE,"),
                      QStringLiteral("  CAT_COMPARAZIONI.MARCA"), QStringLiteral("FROM"), QStringLiteral("  CAT_COMPARAZIONI"),
                      QStringLiteral("WHERE")};
    ParametriSql par;
    // Without a main article the filter looks for rows with no code, and the statement then has no
    // parameter to bind.
    if (codice.isEmpty()) {
        righe << QStringLiteral("  CAT_COMPARAZIONI.CODICE IS NULL");
    } else {
        righe << QStringLiteral("  CAT_COMPARAZIONI.CODICE=:CODICE");
        par.emplace_back(QStringLiteral("CODICE"), codice);
    }
    ImpostaIstruzione(QueryComparazioni, righe.join(QLatin1Char('\n')), par);
    GridComparazioni->SQLIniziale = righe;
    GridComparazioni->CaricaAspettoGriglia();
}

void TWizArtEquivalenteForm::RiapriEquivalenti(const QString& id)
{
    // The close fires beforeClose, which saves the layout, and the open fires beforeOpen, which
    // composes the statement for the fields as they are now. An open query would keep showing the
    // previous article.
    QueryEquivalenti.close();
    try {
        Contesto()->IBTransaction1.startIfNeeded();
        QueryEquivalenti.open();
    } catch (const std::exception& e) {
        // After a failed open the query stays closed. The handlers that use the current row test
        // active() first, so the window can remain on screen.
        errore(QStringLiteral("Errore interno\n\n") + testoEccezione(e));
        return;
    }
    bool ok = false;
    const qint64 n = id.toLongLong(&ok);
    // Puts the cursor on the requested article, which in turn brings up its picture through the
    // hidden ID field.
    if (ok) QueryEquivalenti.locate(QStringLiteral("ID"), n);
}

// ---------------------------------------------------------------- "Crea e Ritorna"

void TWizArtEquivalenteForm::ButtonCreaRitornaClick()
{
    if (SolaLettura) {
        Avviso(kUtenteNonAbilitato);
        return;
    }
    // Creation starts from the article loaded in the window, which must be able to head a group;
    // in consultation the fields show another article.
    if (!ModoWizard) return;
    TTabXForm* ctx = Contesto();
    // 1-2. The new code and extension, stored with "´" for a typed quote.
    if (EditCodNuovoArt->text().trimmed().isEmpty()) {
        avviso(QStringLiteral("Inserire il codice del nuovo articolo equivalente da creare"));
        EditCodNuovoArt->setFocus();
        return;
    }
    const QString codice = ApiceAcuto(EditCodNuovoArt->text());
    const QString est = ApiceAcuto(EditEstNuovoArt->text());
    const QString codPrinc = EditCodPrincipale->text(), estPrinc = EditEstPrincipale->text();
    // When the main article has an extension, only the full pair is refused: from A100 extension
    // 01 one may create A100 extension 02. When it has none, the next check refuses the bare code,
    // so from A100 even A100 extension 01 is turned down.
    if (!estPrinc.isEmpty() && codice == codPrinc && est == estPrinc) {
        avviso(QStringLiteral("Codice ed estensione del nuovo articolo equivalente non possono coincidere con quelle dell'articolo principale"));
        EditCodNuovoArt->setFocus();
        return;
    }
    if (estPrinc.isEmpty() && codice == codPrinc) {
        avviso(QString::fromUtf8("Il codice del nuovo articolo equivalente non può essere coincidente con il codice dell'articolo principale"));
        EditCodNuovoArt->setFocus();
        return;
    }
    // 3. An existing article is linked, unless it is in a group already.
    // Read committed: an article another user has just created is seen.
    QString idEsistente;
    {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
        ImpostaIstruzione(q, QStringLiteral("SELECT ID, INFO2, INFO3 FROM ANAMAG WHERE (CODICE=:CODICE) AND (COALESCE(ESTENSIONE,'')=:ESTENSIONE)"),
                          {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), est}});
        q.open();
        if (!q.eof()) {
            // Any key counts, whether the article is a member or the head of a group. Linking it
            // would overwrite that key and detach it from its present equivalents.
            if (!q.fieldByName(QStringLiteral("INFO2")).asString().isEmpty()) {
                avviso(QString::fromUtf8("Questo articolo è già coinvolto in una equivalenza"));
                return;
            }
            idEsistente = q.fieldByName(QStringLiteral("ID")).asString();
        }
    }
    // From here on a found ID means link and an empty one means copy. The notice only informs; the
    // checks below can still stop the operation, and nothing has been written yet.
    const bool collega = !idEsistente.isEmpty();
    if (collega) informa(QString::fromUtf8("Articolo già esistente: verrà collegato"));
    // 4. The sale price.
    QVariant prezzo;
    // An empty field is allowed and leaves the variant null. When linking, the price is still
    // checked here but not written.
    const QString testoPrezzo = EditPrVenditaNuovoArt->text().trimmed();
    if (!testoPrezzo.isEmpty()) {
        // The bound is tested as a negated less-than, so that a value which is not a number is
        // refused as well: 99999999999 passes, 100000000000 does not.
        double v = 0;
        // DECIMAL(15,4): eleven whole digits at most.
        if (!plat::strToFloat(testoPrezzo, v) || !(std::abs(v) < 1e11)) {
            avviso(QStringLiteral("Inserire un prezzo vendita valido"));
            EditPrVenditaNuovoArt->setFocus();
            return;
        }
        prezzo = v;
    }
    // 5. The quantity to transfer, in whole units.
    int quantita = 0;
    const QString testoQta = EditQtaTrasfNuovoArt->text().trimmed();
    // With the transfer switched off or the field empty the quantity stays 0, and 0 skips the hold
    // on the warehouse, the two movements and the recalculation.
    if (Trasferimento && !testoQta.isEmpty()) {
        bool ok = false;
        quantita = testoQta.toInt(&ok);
        if (!ok) {
            avviso(QString::fromUtf8("Inserire una quantità da trasferire valida"));
            EditQtaTrasfNuovoArt->setFocus();
            return;
        }
        // The ceiling applies when the present quantity is zero or more: with 5 present, 5 is
        // accepted and 6 refused; with 0 present, only 0 gets through.
        if (QtaPresente >= 0 && quantita > QtaPresente) {
            avviso(QString::fromUtf8("La quantità da trasferire non può essere maggiore della quantità presente (") +
                   FormattaNumeroFormato(QStringLiteral("###,##0"), QtaPresente) + QStringLiteral(")"));
            EditQtaTrasfNuovoArt->setFocus();
            return;
        }
        if (quantita < 0) {
            avviso(QString::fromUtf8("La quantità da trasferire non può essere minore di 0"));
            EditQtaTrasfNuovoArt->setFocus();
            return;
        }
        // The two causals matter only when something moves, so a creation with quantity 0 works
        // without them. Testing them here keeps a movement without a causal from being started.
        if (quantita > 0 && (ctx->ValoreTabX(QStringLiteral("CAMBIOCODCAUCAR"), false).isEmpty() ||
                             ctx->ValoreTabX(QStringLiteral("CAMBIOCODCAUSCAR"), false).isEmpty())) {
            avviso(QString::fromUtf8("Manca l'impostazione delle causali di cambio codice, oppure disabilitare trasferimento "
                                     "quantità su opzioni equivalenze"));
            return;
        }
    }
    // On false the user has already been told why and the form stays open with the typed values,
    // ready for another attempt.
    if (!creaOCollega(codice, est, collega, idEsistente, quantita, prezzo)) return;
    // 10. The progressives of both articles, after the commit.
    if (quantita > 0) {
        TDataModuleWarf* dm = DM();
        const QString oggi = plat::dateToStr(DataOdierna());
        // The movements are already committed here, so a failure is only a warning and the window
        // still closes with success. Each call catches its own exception, so trouble with the main
        // article does not keep the equivalent one from being recalculated.
        auto ricalcola = [&](const QString& c, const QString& e, const QString& testo) {
            QString messaggio;
            bool ok = false;
            try {
                ok = dm->RicalcoloProgMag(dm->MagazzinoCorrente, dm->IDAperturaCorrente, QString(), oggi, c, e, messaggio);
            } catch (const std::exception& ex) {
                messaggio = testoEccezione(ex);
            }
            if (!ok) avviso(testo + QLatin1Char('\n') + messaggio);
        };
        ricalcola(codPrinc, estPrinc, QStringLiteral("Errore durante il ricalcolo dei progressivi dell'articolo principale:"));
        ricalcola(codice, est, QStringLiteral("Errore durante il ricalcolo dei progressivi dell'articolo equivalente:"));
    }
    setModalResult(plat::mrOk);
}

// Writes the link or the copy, the movements and the main article as one unit. True means
// committed, with IDRitorno set; false means that a message was shown and IDRitorno is unchanged.
// The caller must have checked the quantity and replaced the quotes in code and extension, since
// neither is repeated here.
bool TWizArtEquivalenteForm::creaOCollega(const QString& codice, const QString& est, bool collega, const QString& idEsistente,
                                          int quantita, const QVariant& prezzo)
{
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    plat::Transaction& tr = ctx->IBTransaction1;
    const int opzione = OpzioneCodPrincipale();
    const QString codPrinc = EditCodPrincipale->text(), estPrinc = EditEstPrincipale->text();
    const qint64 idPrincipale = IDArticolo.toLongLong();
    QString passo;   // the message of the step running
    // A link returns the ID found by the caller; a copy replaces it below with the one from the
    // generator.
    QString nuovoId = idEsistente;
    // With option 1 the group key of a copy is the main article's stored
    // INFO2, copied as it is.
    const QString info2 = collega ? (opzione == 1 ? EditCod2Principale->text() : codPrinc) : (opzione == 1 ? info2Principale_ : codPrinc);
    const QString causaleScarico = ctx->ValoreTabX(QStringLiteral("CAMBIOCODCAUSCAR"), false);
    const QString causaleCarico = ctx->ValoreTabX(QStringLiteral("CAMBIOCODCAUCAR"), false);
    // Values that do not fit their columns (a main code longer than the
    // group key's column, a causal code too long) are told as such before
    // anything is written.
    {
        tr.startIfNeeded();
        TColonneTabella anamag, movmag;
        anamag.Carica(ctx->IBDatabase1, tr, QStringLiteral("ANAMAG"));
        // Both columns carry the same label because the user sees one pair of fields under that
        // caption; the labels for the other columns name what the user would recognise in the
        // message.
        anamag.SettaEtichetta(QStringLiteral("CODICE"), QStringLiteral("Codice/est."));
        anamag.SettaEtichetta(QStringLiteral("ESTENSIONE"), QStringLiteral("Codice/est."));
        anamag.SettaEtichetta(QStringLiteral("CODICE3"), QStringLiteral("Codice 3 (codice dell'articolo principale)"));
        anamag.SettaEtichetta(QStringLiteral("INFO2"), QStringLiteral("Info 2 (chiave del gruppo di equivalenza)"));
        anamag.SettaEtichetta(QStringLiteral("INFO3"), QStringLiteral("Info 3 (estensione dell'articolo principale)"));
        QString fuori = anamag.Controlla({{QStringLiteral("CODICE"), codice},
                                          {QStringLiteral("ESTENSIONE"), est},
                                          {QStringLiteral("CODICE3"), codPrinc},
                                          {QStringLiteral("INFO2"), nulloSeVuoto(info2)},
                                          {QStringLiteral("INFO3"), nulloSeVuoto(estPrinc)}});
        // The movement columns are checked only if there will be movements and the article's own
        // values have passed, so the user reads one message at a time.
        if (fuori.isEmpty() && quantita > 0) {
            movmag.Carica(ctx->IBDatabase1, tr, QStringLiteral("MOVMAG"));
            movmag.SettaEtichetta(QStringLiteral("CAUSALE"), QStringLiteral("CAMBIOCODCAUSCAR"));
            fuori = movmag.Controlla(QStringLiteral("CAUSALE"), causaleScarico);
            // The same column is labelled anew between the two checks, so that the message names
            // the setting whose value does not fit.
            movmag.SettaEtichetta(QStringLiteral("CAUSALE"), QStringLiteral("CAMBIOCODCAUCAR"));
            if (fuori.isEmpty()) fuori = movmag.Controlla(QStringLiteral("CAUSALE"), causaleCarico);
        }
        if (!fuori.isEmpty()) {
            avviso(fuori);
            return false;
        }
    }
    // The transfer moves the current warehouse: held until the commit or
    // the rollback, refused while a closing of it runs.
    std::unique_ptr<TPresaMagazzino> presa;
    // Without a transfer the pointer stays null and the warehouse is not held. Being a local, it
    // is released on every way out of the method.
    if (quantita > 0) {
        try {
            presa = dm->PresaMovimenti(dm->MagazzinoCorrente.toInt());
        } catch (const TPresaRifiutata& e) {
            // A refusal is an ordinary answer and gives a warning; a database failure gives an
            // error. Both return before the first write, so there is nothing to roll back.
            avviso(e.testo());
            return false;
        } catch (const plat::DbError& e) {
            errore(QStringLiteral("Errore interno durante la crezione del movimento di trasferimento:\n") + e.text());
            return false;
        }
    }
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        // One statement object serves all the writes in turn, so rowsAffected must be read
        // straight after the call it refers to.
        auto esegui = [&](const QString& sql, const ParametriSql& par) {
            ImpostaIstruzione(st, sql, par);
            st.execute();
        };
        // The step's message is set before each write; if the write throws, the handler at the end
        // puts it in front of the error text.
        if (collega) {
            // 6. The existing article joins the group; its price stays.
            passo = QStringLiteral("Errore interno durante l'aggiornamento dell'articolo equivalente:");
            QString sql = QStringLiteral("UPDATE ANAMAG SET CODICE3=:CODICE3, INFO2=:INFO2");
            ParametriSql par{{QStringLiteral("CODICE3"), codPrinc}, {QStringLiteral("INFO2"), info2}};
            if (!estPrinc.isEmpty()) {
                sql += QStringLiteral(", INFO3=:INFO3");
                par.emplace_back(QStringLiteral("INFO3"), estPrinc);
            }
            sql += QStringLiteral(" WHERE (CODICE=:CODICE) AND (COALESCE(ESTENSIONE,'')=:ESTENSIONE)");
            par.emplace_back(QStringLiteral("CODICE"), codice);
            par.emplace_back(QStringLiteral("ESTENSIONE"), est);
            esegui(sql, par);
            // An article committed by another user after this session's
            // snapshot is seen by the check but not by the update.
            if (st.rowsAffected() == 0)
                throw std::runtime_error("Articolo da collegare non visibile in questa sessione: riaprire la finestra e riprovare");
        } else {
            // 7. A copy of the main article under the new code.
            passo = QStringLiteral("Errore interno durante la crezione del nuovo articolo:");
            bool ok = false;
            // Taken before the insert because the value is needed twice: as a number for the new
            // row and as text for IDRitorno. Without a usable number the exception undoes the
            // whole operation.
            nuovoId = ctx->ValoreGeneratore(QStringLiteral("IDANAMAGCOUNTER"));
            const qint64 id = nuovoId.toLongLong(&ok);
            if (!ok) throw std::runtime_error("IDANAMAGCOUNTER non disponibile");
            // Names the columns in which the copy differs from the main article; the left side is
            // the column and the right side the SQL expression for it. A new exception needs an
            // entry here and, if it is a parameter, a value in the list below. An empty price
            // field gives the copy a NULL price, not the main article's.
            esegui(TestoCopiaAnaMag(QStringLiteral("ID=:SORGENTE"),
                                    {{QStringLiteral("ID"), QStringLiteral(":NUOVOID")},
                                     {QStringLiteral("CODICE"), QStringLiteral(":CODICE")},
                                     {QStringLiteral("ESTENSIONE"), QStringLiteral(":ESTENSIONE")},
                                     {QStringLiteral("CODICE3"), QStringLiteral(":CODICE3")},
                                     {QStringLiteral("INFO2"), QStringLiteral(":INFO2")},
                                     {QStringLiteral("INFO3"), QStringLiteral(":INFO3")},
                                     {QStringLiteral("PREZZOVENDITA"), QStringLiteral(":PREZZOVENDITA")},
                                     {QStringLiteral("DATACREAZIONE"), QStringLiteral("CURRENT_DATE")},
                                     {QStringLiteral("DATAULTIMAMODIFICA"), QStringLiteral("CURRENT_DATE")}}),
                   {{QStringLiteral("NUOVOID"), id},
                    {QStringLiteral("CODICE"), codice},
                    {QStringLiteral("ESTENSIONE"), nulloSeVuoto(est)},
                    {QStringLiteral("CODICE3"), codPrinc},
                    {QStringLiteral("INFO2"), nulloSeVuoto(info2)},
                    {QStringLiteral("INFO3"), nulloSeVuoto(estPrinc)},
                    {QStringLiteral("PREZZOVENDITA"), prezzo},
                    {QStringLiteral("SORGENTE"), idPrincipale}});
        }
        // 8. The unload from the main article, the load into the new one,
        // both at the main article's average price.
        if (quantita > 0) {
            // Both rows carry the same positive quantity and the same price; only the causal and
            // the article tell the unload from the load. The list of values is used for the text
            // and for the binding, so columns and parameters cannot drift apart.
            auto movimento = [&](const QString& causale, const QString& c, const QString& e) {
                bool ok = false;
                const qint64 idMov = ctx->ValoreGeneratore(QStringLiteral("IDMOVMAGCOUNTER")).toLongLong(&ok);
                if (!ok) throw std::runtime_error("IDMOVMAGCOUNTER non disponibile");
                const ParametriSql valori{{QStringLiteral("ID"), idMov},
                                          {QStringLiteral("MAGAZZINO"), dm->MagazzinoCorrente.toLongLong()},
                                          {QStringLiteral("CAUSALE"), causale},
                                          {QStringLiteral("DATA"), DataOdierna()},
                                          {QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("Trasf. Art. Equivalente")},
                                          {QStringLiteral("CODICEARTICOLO"), c},
                                          {QStringLiteral("ESTENSIONECODICEART"), nulloSeVuoto(e)},
                                          {QStringLiteral("QUANTITA"), quantita},
                                          {QStringLiteral("PREZZO"), PrezzoMedio}};
                esegui(TestoInserimentoMovimento(QStringLiteral("MOVMAG"), valori), valori);
            };
            passo = QStringLiteral("Errore interno durante la crezione del movimento di scarico per trasferimento dell'articolo principale :");
            // The unload takes the main article's code and extension, the load those of the new
            // one: moving 3 pieces writes 3 under each article.
            movimento(causaleScarico, codPrinc, estPrinc);
            passo = QStringLiteral("Errore interno durante la crezione del movimento di carico per trasferimento dell'articolo equivalente :");
            movimento(causaleCarico, codice, est);
        }
        // 9. The main article heads its group.
        passo = QStringLiteral("Errore interno durante l'aggiornamento dell'articolo principale:");
        // With option 0 the main article's own code becomes its INFO2 and its extension its INFO3.
        // That is the pair just given to the new member, and the one by which
        // RiconosciArtPrincipale will recognise the head next time.
        esegui(QStringLiteral("UPDATE ANAMAG SET CODICE3=CODICE, ") +
                   (opzione == 1 ? QStringLiteral("INFO2=INFO2, ") : QStringLiteral("INFO2=CODICE, ")) +
                   QStringLiteral("INFO3=ESTENSIONE WHERE ID=:ID"),
               {{QStringLiteral("ID"), idPrincipale}});
        // 10. One commit for the whole creation.
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // 11. Nothing of the creation remains.
        try {
            // The retaining form keeps the shared transaction going for the lists open on it. An
            // error in the rollback itself is swallowed, so that the message below reports the
            // failure that caused it.
            if (tr.inTransaction()) tr.rollbackRetaining();
        } catch (const std::exception&) {
        }
        errore(passo + QLatin1Char('\n') + testoEccezione(e));
        return false;
    }
    // Assigned only after the commit, so a failed attempt cannot hand the caller the ID of an
    // article that was rolled back.
    IDRitorno = nuovoId;
    return true;
}

// ---------------------------------------------------------------- return, close

void TWizArtEquivalenteForm::ButtonRitornaClick()
{
    // Serves the return button of both rows. The answer is the row under the cursor, which need
    // not be the article the window was opened for; an empty or closed list counts as a cancel.
    if (QueryEquivalenti.active() && !QueryEquivalenti.isEmpty()) {
        IDRitorno = QueryEquivalenti.fieldByName(QStringLiteral("ID")).asString();
        setModalResult(plat::mrOk);
        return;
    }
    setModalResult(plat::mrCancel);
}

void TWizArtEquivalenteForm::onClose(plat::CloseAction& action)
{
    plat::runGuarded([this] {
        TTabXForm* ctx = Contesto();
        // Must happen here, while the grid still has its source: the destructor detaches the grids
        // and removes the handlers that would save the layout.
        if (QueryEquivalenti.active()) GridEquivalenti->SalvaAspettoGriglia();
        SalvaPosizioneForm(this, ctx->NumUtente, kSituazioneFinestra, DM()->CodiceProgetto, ctx->IBDatabase1);
    });
    plat::Dialog::onClose(action);
}

// ---------------------------------------------------------------- search field

void TWizArtEquivalenteForm::EseguiRicerca()
{
    // Looks for an article with the typed code first, and only then for a catalogue row that has
    // it as comparable code. In the second case the window moves to the article on the other side
    // of the comparison.
    const QString testo = EditRicerca->text();
    if (testo.isEmpty()) return;
    // Codes are stored with the replaced quote, so the search uses that form, while the label
    // below repeats the text as typed.
    const QString valore = ApiceAcuto(testo);
    TTabXForm* ctx = Contesto();
    QString id;
    ctx->IBTransaction1.startIfNeeded();
    {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("SELECT ID FROM ANAMAG WHERE CODICE=:CODICE"), {{QStringLiteral("CODICE"), valore}});
        q.open();
        if (!q.eof()) id = q.fieldByName(QStringLiteral("ID")).asString();
    }
    if (id.isEmpty()) {
        try {
            plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            // The join is a left one, so a catalogue row whose article is not in the register
            // gives a NULL ID. Read as text that is empty, and it ends as not found like a missing
            // row.
            ImpostaIstruzione(q,
                              QStringLiteral("SELECT C.ID FROM CAT_COMPARAZIONI A LEFT JOIN ANAMAG C ON A.CODICE=C.CODICE "
                                             "WHERE A.CODICEORIGINALE=:CODICEORIGINALE"),
                              {{QStringLiteral("CODICEORIGINALE"), valore}});
            q.open();
            if (!q.eof()) id = q.fieldByName(QStringLiteral("ID")).asString();
        } catch (const std::exception&) {
            // No catalogue table: nothing found there.
        }
    }
    if (id.isEmpty()) {
        // Returns before IDArticolo changes: the window keeps its article, and the typed text
        // stays in the field to be corrected.
        avviso(QStringLiteral("Articolo non trovato"));
        return;
    }
    LabelUltimaRicerca->setText(QStringLiteral("Ultima ric.: ") + testo);
    EditRicerca->clear();
    // From here the steps and their order are those of the constructor. The window may pass from
    // wizard to consultation or back, depending on the article found.
    IDArticolo = id;
    RiconosciArtPrincipale();
    ComponiEquivalentiDaComparazioni();
    RiapriEquivalenti(IDArticolo);
}

// ---------------------------------------------------------------- picture

void TWizArtEquivalenteForm::EditIDChange()
{
    // Cleared at once, so that the previous article's picture does not stand beside the new row
    // while the timer runs.
    ImmagineArticolo->clear();
    TimerID.stop();
    TimerID.start();
}

void TWizArtEquivalenteForm::TimerIDTimer()
{
    TimerID.stop();
    ImmagineArticolo->clear();
    const QString id = EditID->text();
    // An empty ID means a list without a current row. In that case, or with no picture folder set,
    // the frame stays empty and no query is run.
    if (id.isEmpty() || Contesto()->GetV(QStringLiteral("PercorsoImmagini")).isEmpty()) return;
    const QString nome = OttieniNomeFileArt(id);
    // The name is only derived from the article's data, so the file still has to be looked for
    // before drawing.
    if (nome.isEmpty() || !immagine::EsisteFile(nome)) return;
    immagine::DisegnaImmagine(ImmagineArticolo, immagine::PercorsoLocale(nome));
}

// Builds the full name an article's picture has or would have, without checking that the file
// exists; callers do that. Empty text means that no name can be formed. ButtonAcqFotoClick relies
// on this difference, since it needs the name of files still to be created.
QString TWizArtEquivalenteForm::OttieniNomeFileArt(const QString& id)
{
    bool ok = false;
    const qint64 n = id.toLongLong(&ok);
    if (!ok) return QString();
    TTabXForm* ctx = Contesto();
    const QString cartella = ctx->GetV(QStringLiteral("PercorsoImmagini"));
    const int modo = DM()->ImmaginiCollegateA;
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT CODICE, CODICE2, CODICE3, CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3, "
                                     "CLASSIFICAZIONE4, CLASSIFICAZIONE5, CLASSIFICAZIONE6, NOTE FROM ANAMAG WHERE ID=:ID"),
                      {{QStringLiteral("ID"), n}});
    q.open();
    if (q.eof()) return QString();
    // In this mode the name is written freely in the notes; in the others it comes from one column
    // of the article, chosen by the mode.
    if (modo == 9) {
        bool trovato = false;
        QString libero = immagine::NomeLibero(q.fieldByName(QStringLiteral("NOTE")).asString(), &trovato);
        if (!trovato || libero.isEmpty()) return QString();
        // Turns the stored substitute back into a quote, as the file on disk has it: dell´olio.jpg
        // becomes dell'olio.jpg.
        libero.replace(QChar(0x00B4), QLatin1Char('\''));
        return cartella + libero;
    }
    // The column it names must be among those selected above, so a new mode with another column
    // also needs that column in the query.
    const QString campo = immagine::CampoDelModo(modo);
    if (campo.isEmpty()) return QString();
    const QString valore = q.fieldByName(campo).asString();
    // An empty naming value names no picture (not a file called ".jpg").
    if (valore.isEmpty()) return QString();
    // Folder and name are joined without a separator, so the setting must end with one. For a
    // value A100 the result is the folder followed by A100.jpg, if the escaping leaves the value
    // as it is.
    return cartella + TDataModuleWarf::EscapeNomeFile(valore) + QStringLiteral(".jpg");
}

void TWizArtEquivalenteForm::ButtonAcqFotoClick()
{
    // The button is disabled for such a user; the test is repeated here because the action writes
    // to the register or to the picture folder.
    if (SolaLettura) {
        Avviso(kUtenteNonAbilitato);
        return;
    }
    TTabXForm* ctx = Contesto();
    // 1. Refusals.
    if (!QueryEquivalenti.active() || QueryEquivalenti.isEmpty()) {
        avviso(QStringLiteral("Nessun articolo selezionato"));
        return;
    }
    const QString cartella = ctx->GetV(QStringLiteral("PercorsoImmagini"));
    if (cartella.isEmpty()) {
        avviso(QStringLiteral("Attenzione: non risulta impostato il parametro \"PercorsoImmagini\" nella sezione ini dell'utente."));
        return;
    }
    // The test uses the path as converted for this machine, while the message quotes the setting
    // as written, which is what the user has to correct.
    if (!QDir(immagine::PercorsoLocale(cartella)).exists()) {
        avviso(QStringLiteral("Attenzione: il parametro \"PercorsoImmagini\" nella sezione ini dell'utente risulta impostato sul percorso \"") +
               cartella + QStringLiteral("\" che non esiste."));
        return;
    }
    // The picture handed on is that of the row under the cursor, which need not be the main
    // article.
    const QString corrente = OttieniNomeFileArt(QueryEquivalenti.fieldByName(QStringLiteral("ID")).asString());
    if (corrente.isEmpty() || !immagine::EsisteFile(corrente)) {
        avviso(QStringLiteral("Articolo senza immagine"));
        return;
    }
    const QString fileCorrente = immagine::PercorsoLocale(corrente);
    const int modo = DM()->ImmaginiCollegateA;
    // 2. The members without a picture, on a transaction of their own.
    plat::Transaction tr(&ctx->IBDatabase1);
    std::vector<std::pair<qint64, QString>> senza;   // ID and the picture name it would have
    try {
        tr.start();
        plat::Query q(&ctx->IBDatabase1, &tr);
        // The same key and extension as in preparaEquivalenti, but without the comparable codes:
        // articles listed only because of the catalogue receive no picture.
        ImpostaIstruzione(q, QStringLiteral("SELECT ID FROM ANAMAG WHERE INFO2=CAST(:CHIAVE AS VARCHAR(30)) AND COALESCE(INFO3,'')=:ESTPRINCIPALE"),
                          {{QStringLiteral("CHIAVE"), Chiave()}, {QStringLiteral("ESTPRINCIPALE"), EstensionePrincipale()}});
        // The IDs are collected and the query closed before the names are worked out, since that
        // runs another query for each article.
        std::vector<qint64> ids;
        for (q.open(); !q.eof(); q.next()) ids.push_back(q.fieldByName(QStringLiteral("ID")).asInt64());
        q.close();
        for (qint64 id : ids) {
            const QString nome = OttieniNomeFileArt(QString::number(id));
            // An article lands here when no name can be formed for it or when the named file is
            // missing. The name is kept because the copy below uses it as its destination.
            if (nome.isEmpty() || !immagine::EsisteFile(nome)) senza.emplace_back(id, nome);
        }
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore interno\n\n") + testoEccezione(e));
        return;
    }
    // 3.
    if (senza.empty()) {
        avviso(QString::fromUtf8("Tutte le equivalenze hanno già un'immagine assegnata"));
        return;
    }
    if (plat::messageDlg(QStringLiteral("Assegnare l'immagine corrente alle equivalenze che ne sono sprovviste (") +
                             QString::number(senza.size()) + QStringLiteral(")?"),
                         plat::MsgType::Confirmation, plat::mbYesNo) != plat::mrYes)
        return;
    // 4. Free names: the tag appended to the notes; otherwise a copy of the
    // file under each article's own name.
    if (modo == 9) {
        // Only the file name goes into the tag, because OttieniNomeFileArt puts the folder in
        // front when reading. For foto1.jpg the notes gain <Immagine=foto1.jpg>, and all members
        // share the one file.
        const QString tag = QStringLiteral("<Immagine=") + QFileInfo(fileCorrente).fileName() + QStringLiteral(">");
        try {
            plat::Statement st(&ctx->IBDatabase1, &tr);
            for (const auto& [id, nome] : senza) {
                // Without COALESCE, empty notes would stay NULL, because NULL joined to a text
                // gives NULL. Text already in the notes is kept in front of the tag.
                ImpostaIstruzione(st, QStringLiteral("UPDATE ANAMAG SET NOTE=COALESCE(NOTE,'')||:TAG WHERE ID=:ID"),
                                  {{QStringLiteral("TAG"), tag}, {QStringLiteral("ID"), id}});
                st.execute();
            }
            // One commit for all the tags: if any update fails, the rollback leaves the notes of
            // every member as they were.
            tr.commit();
        } catch (const std::exception& e) {
            try {
                if (tr.inTransaction()) tr.rollback();
            } catch (const std::exception&) {
            }
            errore(QStringLiteral("Impossibile effettuare l'assegnazione:\n") + testoEccezione(e));
            return;
        }
    } else {
        // Copying files needs nothing more from the database, so the transaction that read the
        // members ends before the copies begin.
        if (tr.inTransaction()) tr.commit();
        for (const auto& [id, nome] : senza) {
            // The column that names the picture is empty for this article, so there is no file
            // name to copy to.
            if (nome.isEmpty()) continue;
            const QString destinazione = immagine::PercorsoLocale(nome);
            // An existing file is left as it is. Two members can share a naming value, for
            // instance the same classification; the first one creates the file and the second
            // finds it there.
            if (!QFile::exists(destinazione)) QFile::copy(fileCorrente, destinazione);
        }
    }
    // 5.
    informa(QStringLiteral("Assegnazione effettuata"));
}

// ---------------------------------------------------------------- options

void TWizArtEquivalenteForm::ButtonOpzioniClick()
{
    TWizArtEqivalenteOpzForm d(this, slot_);
    // Cancel has stored nothing, so there is nothing to reload.
    if (d.showModal() != plat::mrOk) return;
    CheckTrasferimento();
    // The options decide which article counts as the main one, so mode and fields are worked out
    // again before the list is reopened with the new key. In the wizard this also replaces a typed
    // price and quantity with the main article's values.
    RiconosciArtPrincipale();
    RiapriEquivalenti(IDArticolo);
}

} // namespace warf
