/*
 * Edits the header of a transport note, outgoing or incoming by ModoCarico, and writes it to DDT
 * or DDTCAR. Inizializza prepares lists and settings, then SettaPerInserimento or
 * SettaPerEditazione loads one note, and Memorizza checks and saves it. Changing a code starts a
 * timer that merely decodes it into labels, whereas leaving the field or choosing from a search
 * links the partner, filling destination, carrier, payment and other defaults. Values without a
 * control of their own are held in members between loading and saving. Look-ups share QueryAux2 on
 * Transazione2, and nuovaLettura starts a new read before them.
 */
#include "documents/transport_notes/header/FrameDDTEdit2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QPixmap>
#include <QVBoxLayout>

#include "documents/core/editor/RicercheTestata.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/tags/TagNoteTecniche.h"
#include "documents/transport_notes/header/NoteDDTForm.h"
#include "documents/core/soggetti/DefaultCliente.h"
#include "documents/core/soggetti/QrCodeSoggetto.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

const QColor clBackground(212, 208, 200);   // the colour of the read-only fields

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

// Flags are compared as text: "1" is on, while "0", an empty text or anything else is off. A
// missing setting therefore counts as off.
bool acceso(const QString& valore) { return valore == QLatin1String("1"); }

// The operator search's window and grid situations of the documents project.
constexpr int kSituazioneRicercaOperatore = 99;
constexpr int kSituazioneGrigliaOperatore = 100;

// One row as texts by column name.
using Riga = QHash<QString, QString>;

// The first row of the statement into `riga` (emptied first); false when
// there is none.
bool leggiRiga(plat::Query& q, const QString& sql, const ParametriSql& parametri, Riga& riga)
{
    // The row is emptied even when nothing is found, so a reused Riga never carries values of an
    // earlier read. The query is closed before and after, because the callers share one query
    // object for consecutive reads.
    riga.clear();
    q.close();
    ImpostaIstruzione(q, sql, parametri);
    q.open();
    const bool trovata = !q.eof();
    // Columns are stored under their result names. Two columns with the same name would overwrite
    // each other, which is why joined statements give the second table's columns an alias such as
    // BLOCCOB.
    if (trovata)
        for (int i = 0; i < q.fieldCount(); ++i) riga.insert(q.field(i)->fieldName(), q.field(i)->asString());
    q.close();
    return trovata;
}

// The street followed by ", " and the street number when there is one.
QString indirizzo(const Riga& r)
{
    // "Via Roma" with number "12" gives "Via Roma, 12"; without a number no comma is left hanging.
    const QString numero = r.value(QStringLiteral("NUMEROCIVICO"));
    return r.value(QStringLiteral("INDIRIZZO")) + (numero.isEmpty() ? QString() : QStringLiteral(", ") + numero);
}

// A plain text edit that holds at most `massimo` characters.
void limita(QPlainTextEdit* m, int massimo)
{
    // QPlainTextEdit has no maximum length of its own. Setting the shortened text fires
    // textChanged again, but the second pass finds the length within the limit and stops: 70
    // pasted characters with a limit of 64 are cut once.
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, massimo] {
        const QString t = m->toPlainText();
        if (t.length() > massimo) m->setPlainText(t.left(massimo));
    });
}

} // namespace

// ---------------------------------------------------------------- construction

TFrameDDTEdit2::TFrameDDTEdit2(QWidget* parent) : TFrameTestataDocumento(parent)
{
    setObjectName(QStringLiteral("FrameDDTEdit2"));
    SourceDDT = new plat::DataSource(this);
    SourceDDT->setAutoEdit(false);

    // Creates a button, stores it in the member and names it. Without an explicit parent it
    // belongs to the frame; the panels pass themselves, so that hiding a panel hides its buttons
    // too.
    auto pulsante = [&](QPushButton*& b, const char* nome, const QString& testo, QWidget* padre = nullptr) {
        b = new QPushButton(testo, padre ? padre : this);
        b->setObjectName(L(nome));
    };
    // A limit of 0 leaves the length unrestricted. Read-only fields get the grey base colour, so
    // that they can be told apart from those the user may type in.
    auto edit = [&](QLineEdit*& e, const char* nome, int massimo = 0, bool solaLettura = false, QWidget* padre = nullptr) {
        e = new QLineEdit(padre ? padre : this);
        e->setObjectName(L(nome));
        if (massimo > 0) e->setMaxLength(massimo);
        if (solaLettura) {
            e->setReadOnly(true);
            QPalette p = e->palette();
            p.setColor(QPalette::Base, clBackground);
            e->setPalette(p);
        }
    };
    auto check = [&](QCheckBox*& c, const char* nome, const QString& testo) {
        c = new QCheckBox(testo, this);
        c->setObjectName(L(nome));
    };
    // The panels group controls that are shown or hidden together according to the settings. The
    // returned layout is the one the caller fills.
    auto pannello = [&](QWidget*& p, const char* nome) {
        p = new QWidget(this);
        p->setObjectName(L(nome));
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        return l;
    };

    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);

    // Save, cancel, help and quick rows.
    auto* barra = new QHBoxLayout;
    pulsante(ButtonMemorizza, "ButtonMemorizza", QStringLiteral("&Memorizza"));
    pulsante(ButtonAnnulla, "ButtonAnnulla", QStringLiteral("&Annulla"));
    pulsante(ButtonHelp, "ButtonHelp", QStringLiteral("?"));
    check(CheckTestoRapido, "CheckTestoRapido", QStringLiteral("Testo rapido"));
    barra->addWidget(ButtonMemorizza);
    barra->addWidget(ButtonAnnulla);
    barra->addWidget(ButtonHelp);
    barra->addWidget(CheckTestoRapido);
    barra->addStretch(1);
    principale->addLayout(barra);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(1);
    principale->addLayout(g);
    // The current grid row. Every block must advance it when it is done, otherwise the next block
    // would be laid over the same cells.
    int r = 0;

    // Date, number, ID and line.
    pulsante(ButtonDataDocumento, "ButtonDataDocumento", QStringLiteral("     &Data / Numero"));
    edit(EditDataDocumento, "EditDataDocumento", 10, true);
    edit(EditNDocumento, "EditNDocumento", 12, true);
    edit(EditID, "EditID", 0, true);
    pulsante(ButtonLinea, "ButtonLinea", QStringLiteral("Linea"));
    edit(EditLinea, "EditLinea", 10, true);
    g->addWidget(ButtonDataDocumento, r, 0);
    g->addWidget(EditDataDocumento, r, 1);
    g->addWidget(EditNDocumento, r, 2);
    g->addWidget(EditID, r, 3);
    g->addWidget(ButtonLinea, r, 4);
    g->addWidget(EditLinea, r, 5);
    ++r;

    // Document type.
    pulsante(ButtonTipoDoc, "ButtonTipoDoc", QStringLiteral("Tipo Doc."));
    ComboTipoDoc = new QComboBox(this);
    ComboTipoDoc->setObjectName(QStringLiteral("ComboTipoDoc"));
    LabelTipoDoc = new QLabel(this);
    LabelTipoDoc->setObjectName(QStringLiteral("LabelTipoDoc"));
    g->addWidget(ButtonTipoDoc, r, 0);
    g->addWidget(ComboTipoDoc, r, 1);
    g->addWidget(LabelTipoDoc, r, 2, 1, 4);
    ++r;

    // Customer or supplier, invoice holder.
    pulsante(ButtonCodiceCliente, "ButtonCodiceCliente", QStringLiteral("&1. Cliente"));
    // The length leaves room for a company QR text, which EditCodiceClienteExit turns into a code.
    // The codes that are looked up while typing have at most 10 characters.
    edit(EditCodiceCliente, "EditCodiceCliente", 512);
    pulsante(ButtonEditaCliente, "ButtonEditaCliente", QStringLiteral("&2.Edita cl."));
    auto etichetta = [&](QLabel*& l, const char* nome) {
        l = new QLabel(this);
        l->setObjectName(L(nome));
    };
    etichetta(StaticRagSoc, "StaticRagSoc");
    etichetta(StaticIndirizzo, "StaticIndirizzo");
    etichetta(StaticCap, "StaticCap");
    etichetta(StaticCitta, "StaticCitta");
    etichetta(StaticProv, "StaticProv");
    etichetta(StaticSiglaNazione, "StaticSiglaNazione");
    etichetta(LabelSegnalazione, "LabelSegnalazione");
    {
        QPalette p = LabelSegnalazione->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        LabelSegnalazione->setPalette(p);
        QFont f = LabelSegnalazione->font();
        f.setBold(true);
        LabelSegnalazione->setFont(f);
    }
    g->addWidget(ButtonCodiceCliente, r, 0);
    g->addWidget(EditCodiceCliente, r, 1);
    g->addWidget(ButtonEditaCliente, r, 2);
    g->addWidget(StaticRagSoc, r, 3, 1, 3);
    ++r;
    {
        // The parts of the address stand apart, as on the list page (the
        // grid's narrow spacing would run them together).
        auto* riga = new QHBoxLayout;
        riga->setSpacing(12);
        for (QLabel* l : {StaticIndirizzo, StaticCap, StaticCitta, StaticProv, StaticSiglaNazione, LabelSegnalazione})
            riga->addWidget(l);
        riga->addStretch(1);
        g->addLayout(riga, r, 1, 1, 5);
        ++r;
    }
    pulsante(ButtonCodiceIntestatarioFattura, "ButtonCodiceIntestatarioFattura", QStringLiteral("&5.Int.Fatt."));
    edit(EditCodiceIntestatarioFattura, "EditCodiceIntestatarioFattura", 10, true);
    check(CheckGenerareNoteEsenzione, "CheckGenerareNoteEsenzione", QStringLiteral("Note Esenz."));
    check(CheckFatturato, "CheckFatturato", QStringLiteral("Fatturato"));
    check(CheckStampato, "CheckStampato", QStringLiteral("Stampato"));
    g->addWidget(ButtonCodiceIntestatarioFattura, r, 0);
    g->addWidget(EditCodiceIntestatarioFattura, r, 1);
    g->addWidget(CheckGenerareNoteEsenzione, r, 2);
    g->addWidget(CheckFatturato, r, 3);
    g->addWidget(CheckStampato, r, 4);
    ++r;
    etichetta(StaticRagSocInt, "StaticRagSocInt");
    etichetta(StaticIndirizzoInt, "StaticIndirizzoInt");
    etichetta(StaticCapInt, "StaticCapInt");
    etichetta(StaticCittaInt, "StaticCittaInt");
    etichetta(StaticProvInt, "StaticProvInt");
    {
        auto* riga = new QHBoxLayout;
        riga->setSpacing(12);
        for (QLabel* l : {StaticRagSocInt, StaticIndirizzoInt, StaticCapInt, StaticCittaInt, StaticProvInt}) {
            riga->addWidget(l);
            // These labels appear when an invoice holder's code is entered, see
            // EditCodiceIntestatarioFatturaChange.
            l->hide();
        }
        riga->addStretch(1);
        g->addLayout(riga, r, 1, 1, 5);
        ++r;
    }

    // Commands of the note.
    pulsante(ButtonTesto, "ButtonTesto", QStringLiteral("&3.Testo"));
    pulsante(ButtonDatiTrasporto, "ButtonDatiTrasporto", QStringLiteral("&4.Trasporto"));
    pulsante(ButtonClientiConOrdini, "ButtonClientiConOrdini", QStringLiteral("Cli con &Ord"));
    pulsante(ButtonNote, "ButtonNote", QStringLiteral("Note"));
    pulsante(ButtonInsPercOneri, "ButtonInsPercOneri", QStringLiteral("Perc. Oneri"));
    // Hidden by default; Inizializza shows it for incoming notes.
    ButtonInsPercOneri->hide();
    g->addWidget(ButtonTesto, r, 0);
    g->addWidget(ButtonDatiTrasporto, r, 1);
    g->addWidget(ButtonClientiConOrdini, r, 2);
    g->addWidget(ButtonNote, r, 3);
    g->addWidget(ButtonInsPercOneri, r, 4);
    ++r;

    // Departure place and destination.
    pulsante(ButtonPartenza, "ButtonPartenza", QStringLiteral("Partenza"));
    ComboLuogoDiPartenza = new QComboBox(this);
    ComboLuogoDiPartenza->setObjectName(QStringLiteral("ComboLuogoDiPartenza"));
    pulsante(ButtonDestinazione, "ButtonDestinazione", QStringLiteral("&Destinazione"));
    g->addWidget(ButtonPartenza, r, 0);
    g->addWidget(ComboLuogoDiPartenza, r, 1, 1, 2);
    g->addWidget(ButtonDestinazione, r, 3);
    ++r;
    pulsante(ButtonRagSoc, "ButtonRagSoc", QStringLiteral("Rag.Soc."));
    MemoRagSocDest = new QPlainTextEdit(this);
    MemoRagSocDest->setObjectName(QStringLiteral("MemoRagSocDest"));
    MemoRagSocDest->setMaximumHeight(40);
    // The company name is a memo, so it gets through limita the 64 characters that setMaxLength
    // gives the other address fields.
    limita(MemoRagSocDest, 64);
    g->addWidget(ButtonRagSoc, r, 0);
    g->addWidget(MemoRagSocDest, r, 1, 1, 5);
    ++r;
    pulsante(ButtonIndirizzo, "ButtonIndirizzo", QStringLiteral("Indirizzo"));
    edit(EditIndirizzoDest, "EditIndirizzoDest", 64);
    pulsante(ButtonCap, "ButtonCap", QStringLiteral("Cap"));
    edit(EditCapDest, "EditCapDest", 5);
    g->addWidget(ButtonIndirizzo, r, 0);
    g->addWidget(EditIndirizzoDest, r, 1, 1, 3);
    g->addWidget(ButtonCap, r, 4);
    g->addWidget(EditCapDest, r, 5);
    ++r;
    pulsante(ButtonCitta, "ButtonCitta", QStringLiteral("Città"));
    edit(EditCittaDest, "EditCittaDest", 64);
    pulsante(ButtonProv, "ButtonProv", QStringLiteral("Prov"));
    edit(EditProvinciaDest, "EditProvinciaDest", 4);
    pulsante(ButtonNazione, "ButtonNazione", QStringLiteral("Nazione"));
    edit(EditNazioneDest, "EditNazioneDest", 32);
    g->addWidget(ButtonCitta, r, 0);
    g->addWidget(EditCittaDest, r, 1);
    g->addWidget(ButtonProv, r, 2);
    g->addWidget(EditProvinciaDest, r, 3);
    g->addWidget(ButtonNazione, r, 4);
    g->addWidget(EditNazioneDest, r, 5);
    ++r;

    // Operator, vehicle, sender or recipient, total.
    auto* lo = pannello(PanelOperatore, "PanelOperatore");
    pulsante(ButtonOperatore, "ButtonOperatore", QStringLiteral("&5.Operatore"), PanelOperatore);
    edit(EditOperatore, "EditOperatore", 0, false, PanelOperatore);
    edit(StaticOperatore, "StaticOperatore", 0, true, PanelOperatore);
    lo->addWidget(ButtonOperatore);
    lo->addWidget(EditOperatore);
    lo->addWidget(StaticOperatore);
    // Stays hidden until Inizializza has read whether the operator may be changed.
    PanelOperatore->hide();
    auto* lv = pannello(PanelVeicoli, "PanelVeicoli");
    pulsante(ButtonVeicolo, "ButtonVeicolo", QStringLiteral("Veicolo"), PanelVeicoli);
    edit(EditCodiceVeicolo, "EditCodiceVeicolo", 10, false, PanelVeicoli);
    pulsante(ButtonEditaVeicolo, "ButtonEditaVeicolo", QStringLiteral("Edita veicolo"), PanelVeicoli);
    pulsante(ButtonKm, "ButtonKm", QStringLiteral("Km"), PanelVeicoli);
    edit(EditKm, "EditKm", 0, false, PanelVeicoli);
    edit(StaticMarca, "StaticMarca", 0, true, PanelVeicoli);
    edit(StaticModello, "StaticModello", 0, true, PanelVeicoli);
    edit(StaticVersione, "StaticVersione", 0, true, PanelVeicoli);
    edit(StaticTarga, "StaticTarga", 0, true, PanelVeicoli);
    edit(StaticTelaio, "StaticTelaio", 0, true, PanelVeicoli);
    edit(StaticTipoMotore, "StaticTipoMotore", 0, true, PanelVeicoli);
    auto* labelGaranzia = new QLabel(QStringLiteral("Data inizio garanzia:"), PanelVeicoli);
    edit(StaticInizioGaranzia, "StaticInizioGaranzia", 0, true, PanelVeicoli);
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonVeicolo, EditCodiceVeicolo, ButtonEditaVeicolo, ButtonKm,
                                                      EditKm, StaticMarca, StaticModello, StaticVersione, StaticTarga,
                                                      StaticTelaio, StaticTipoMotore, labelGaranzia,
                                                      StaticInizioGaranzia})
        lv->addWidget(w);
    PanelVeicoli->hide();
    auto* le = pannello(PanelEmittDest, "PanelEmittDest");
    pulsante(ButtonEmittDest, "ButtonEmittDest", QStringLiteral("Emittente"), PanelEmittDest);
    edit(EditEmittDest, "EditEmittDest", 10, false, PanelEmittDest);
    MemoEmittDest = new QPlainTextEdit(PanelEmittDest);
    MemoEmittDest->setObjectName(QStringLiteral("MemoEmittDest"));
    MemoEmittDest->setReadOnly(true);
    MemoEmittDest->setMaximumHeight(40);
    ShapeEmittDest = new QFrame(PanelEmittDest);
    ShapeEmittDest->setObjectName(QStringLiteral("ShapeEmittDest"));
    ShapeEmittDest->setFrameShape(QFrame::Box);
    // The selector names the frame, so that the yellow border is not inherited by the controls
    // inside it.
    ShapeEmittDest->setStyleSheet(QStringLiteral("QFrame#ShapeEmittDest { border: 2px solid yellow; }"));
    {
        // Adding the controls to this layout moves them from the panel into the frame, so the
        // border encloses the button, the code and the name.
        auto* ls = new QHBoxLayout(ShapeEmittDest);
        ls->setContentsMargins(2, 2, 2, 2);
        ls->addWidget(ButtonEmittDest);
        ls->addWidget(EditEmittDest);
        ls->addWidget(MemoEmittDest);
    }
    le->addWidget(ShapeEmittDest);
    ImmagineLinea = new QLabel(this);
    ImmagineLinea->setObjectName(QStringLiteral("ImmagineLinea"));
    // The fixed size and the scaled contents keep the layout still, whatever the size of the
    // line's picture.
    ImmagineLinea->setFixedSize(140, 140);
    ImmagineLinea->setScaledContents(true);
    pulsante(ButtonTotale, "ButtonTotale", QStringLiteral("Totale"));
    edit(EditTotale, "EditTotale", 0, true);
    g->addWidget(PanelOperatore, r, 0, 1, 2);
    g->addWidget(PanelVeicoli, r, 2, 1, 4);
    ++r;
    g->addWidget(PanelEmittDest, r, 0, 1, 3);
    g->addWidget(ImmagineLinea, r, 3);
    g->addWidget(ButtonTotale, r, 4);
    g->addWidget(EditTotale, r, 5);
    ++r;

    // Notes.
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    principale->addWidget(MemoNote, 1);

    // The frame's own handlers; the editor connects the buttons it handles.
    connect(ComboTipoDoc, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboTipoDocSelect(); });
    connect(ButtonDataDocumento, &QPushButton::clicked, this, [this] { ButtonDataDocumentoClick(); });
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    connect(ButtonTipoDoc, &QPushButton::clicked, this, [this] { ButtonTipoDocClick(); });
    // These buttons act as captions: a click puts the focus on the field beside them.
    const std::pair<QPushButton*, QWidget*> didascalie[] = {
        {ButtonPartenza, ComboLuogoDiPartenza}, {ButtonRagSoc, MemoRagSocDest}, {ButtonIndirizzo, EditIndirizzoDest},
        {ButtonCap, EditCapDest},               {ButtonCitta, EditCittaDest},   {ButtonProv, EditProvinciaDest},
        {ButtonNazione, EditNazioneDest}};
    // The field is copied into a variable of the lambda, since a structured binding cannot be
    // captured directly in C++17. As the field is also the context object, the connection ends
    // with it.
    for (const auto& [b, campo] : didascalie) connect(b, &QPushButton::clicked, campo, [c = campo] { c->setFocus(); });

    // The partner link and the neighbouring look-ups.
    collegaTimer(TimerCodiceCliente, 400, [this] { TimerCodiceClienteTimer(); });
    collegaTimer(TimerIntestFatt, 400, [this] { TimerIntestFattTimer(); });
    collegaTimer(TimerOperatore, 400, [this] { TimerOperatoreTimer(); });
    collegaTimer(TimerEmittDest, 400, [this] { TimerEmittDestTimer(); });
    collegaTimer(TimerVeicolo, 400, [this] { TimerVeicoloTimer(); });
    // textChanged fires for setText as well as for typing. Loading a note therefore starts the
    // same decoding as a typed code, and the loading code need not fill the labels itself.
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] { EditCodiceClienteChange(); });
    connect(EditCodiceIntestatarioFattura, &QLineEdit::textChanged, this, [this] { EditCodiceIntestatarioFatturaChange(); });
    connect(EditOperatore, &QLineEdit::textChanged, this, [this] { EditOperatoreChange(); });
    connect(EditLinea, &QLineEdit::textChanged, this, [this] { EditLineaChange(); });
    connect(EditEmittDest, &QLineEdit::textChanged, this, [this] { EditEmittDestChange(); });
    connect(EditCodiceVeicolo, &QLineEdit::textChanged, this, [this] { EditCodiceVeicoloChange(); });
    connect(ButtonCodiceCliente, &QPushButton::clicked, this, [this] { ButtonCodiceClienteClick(); });
    connect(ButtonEditaCliente, &QPushButton::clicked, this, [this] { ButtonEditaClienteClick(); });
    connect(ButtonDestinazione, &QPushButton::clicked, this, [this] { ButtonDestinazioneClick(); });
    connect(ButtonOperatore, &QPushButton::clicked, this, [this] { ButtonOperatoreClick(); });
    connect(ButtonEmittDest, &QPushButton::clicked, this, [this] { ButtonEmittDestClick(); });
    connect(ButtonVeicolo, &QPushButton::clicked, this, [this] { ButtonCodiceVeicoloClick(); });
    connect(ButtonEditaVeicolo, &QPushButton::clicked, this, [this] { ButtonEditaVeicoloClick(); });
    connect(ButtonNote, &QPushButton::clicked, this, [this] { ButtonNoteClick(); });
    connect(ButtonInsPercOneri, &QPushButton::clicked, this, [this] { ButtonInsPercOneriClick(); });
    // Enter links the partner and moves on when there is one; the vehicle
    // is linked and the focus stays.
    casellaCodice(EditCodiceCliente, [this] { EditCodiceClienteExit(); }, TInvio::AvantiSePiena);
    casellaCodice(EditCodiceVeicolo, [this] { EditCodiceVeicoloExit(); }, TInvio::Resta);
}

TFrameDDTEdit2::~TFrameDDTEdit2()
{
    // The controls go first, while the timers their changes restart still exist.
    for (QTimer* t : {&TimerCodiceCliente, &TimerIntestFatt, &TimerOperatore, &TimerEmittDest, &TimerVeicolo}) t->stop();
    // A field losing the focus as it goes must not link anything.
    staccaCaselle();
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // The queries are closed before the transaction they read on is ended.
    QueryAux1.close();
    QueryAux2.close();
    // An exception leaving a destructor would end the program, so a failing commit must be caught
    // here.
    try {
        if (Transazione2.inTransaction()) Transazione2.commit();
    } catch (...) {
        // A read-only snapshot: nothing is lost when its end fails.
    }
}

// ---------------------------------------------------------------- helpers

QString TFrameDDTEdit2::tipoSelezionato() const
{
    // Item 0 is the empty choice and -1 means no item at all: both give an empty type, which
    // Memorizza refuses.
    return ComboTipoDoc->currentIndex() > 0 ? ComboTipoDoc->currentText() : QString();
}

// The default transport reason of the selected type, read from the list that runs parallel to the
// combo. The upper bound covers a combo that has more items than the list.
QString TFrameDDTEdit2::causaleDefaultSelezionata() const
{
    const int i = ComboTipoDoc->currentIndex();
    return i > 0 && i < ComboTipoDocCauTrasDef.size() ? ComboTipoDocCauTrasDef.at(i) : QString();
}

// Tells whether the current line shows a sender or recipient. Depends on Inizializza having filled
// the list of lines; before that no line qualifies.
bool TFrameDDTEdit2::lineaConEmittDest() const { return ComboLineeEsponiEmittDest.contains(EditLinea->text()); }

// The partner's kind as the page uses it: "F" for a supplier and "C" in every other case,
// including no type, or a type without a kind. Captions, searches, look-ups and the link all
// branch on this answer.
QString TFrameDDTEdit2::TipoCliForCorrente() const
{
    const int i = ComboTipoDoc->currentIndex();
    return i > 0 && i < ComboTipiDocCliFor.size() && ComboTipiDocCliFor.at(i) == QLatin1String("F") ? QStringLiteral("F")
                                                                                                    : QStringLiteral("C");
}

// Call this before a group of reads on QueryAux2, so that they see what other users have committed
// meanwhile. Reads made after one call belong together, as with the customer and its invoice
// holder.
void TFrameDDTEdit2::nuovaLettura() { NuovaLettura(Transazione2, QueryAux2); }

// Empties the values that live in members. No control shows them, so a value left over from the
// previous note would be saved unnoticed into the next one.
void TFrameDDTEdit2::svuotaValoriTenuti()
{
    for (QString* s : {&CodiceClienteAgganciato, &Vettore, &Porto, &StatoContoTerzi, &CodicePagamento, &CodiceBanca,
                       &Banca, &CodiceBancaAbi, &CodiceSportelloCab, &Agente, &TrasportoACura, &AspettoBeni,
                       &CausaleTrasportoCliente, &MostraInValuta, &Divisa, &Cambio, &CodiceVeicoloAgganciato,
                       &ProtocolloEsAgenziaEntrate})
        s->clear();
    DataProtEsAgenziaEntrate = QDate();
    SpeseTrasporto = 0;
    // E-mail and telephone are filled and saved for outgoing notes alone, so an incoming note
    // leaves them untouched.
    if (!ModoCarico) {
        TrasportoMail.clear();
        TrasportoTelefono.clear();
    }
}

// ---------------------------------------------------------------- set-up

void TFrameDDTEdit2::Inizializza()
{
    // Runs once ModoCarico, GestioneVeicoli and QueryDDT have been set, and before a note is
    // loaded: the tables, the departure places and the list of lines prepared here are used by
    // both loading methods.
    TTabXForm* c = ctx();
    TabellaTestataDDT = ModoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    TabellaRigheDDT = ModoCarico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    if (ModoCarico) GestioneVeicoli = false;   // vehicles belong to outgoing notes only
    if (ModoCarico) {
        ButtonClientiConOrdini->setText(QStringLiteral("For. con &Ord."));
        ButtonInsPercOneri->show();
        ButtonEmittDest->setText(QStringLiteral("Destinatario"));
    } else {
        PanelVeicoli->setVisible(GestioneVeicoli);
    }
    // Binds the page to the note's dataset, whose fields SettaPerEditazione reads.
    SourceDDT->setDataSet(QueryDDT);

    // The checks' own snapshot transaction.
    CollegaAusiliari(c, Transazione2, QueryAux1, QueryAux2);

    // Departure places, after one empty item.
    ComboLuogoDiPartenza->clear();
    // The codes run parallel to the combo's items. The empty first entry goes into both lists, so
    // that one index serves both and 0 means no departure place.
    ComboCodLuogoDiPartenza.clear();
    QStringList partenze{QString()};
    ComboCodLuogoDiPartenza << QString();
    LeggiPartenze(QueryAux1, ComboCodLuogoDiPartenza, partenze);
    ComboLuogoDiPartenza->addItems(partenze);

    consentiManAvanz_ = acceso(c->ValoreTabX(QStringLiteral("ConsentiManAvanzDDTFatt"), true));
    // The two boxes are shown on the same setting that lets scrivi write their columns, so a value
    // the user cannot see is never saved.
    CheckFatturato->setVisible(consentiManAvanz_);
    CheckStampato->setVisible(consentiManAvanz_);

    // Lines whose notes show a sender (outgoing) or a recipient (incoming).
    ComboLineeEsponiEmittDest.clear();
    // The lines are collected once, so that each later change of line is a search in memory and
    // not a read of the database.
    ImpostaIstruzione(QueryAux1,
                      ModoCarico ? QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO = 'DCAR' AND ESPONIDESTINATARIO = 1")
                                 : QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO = 'DDT' AND ESPONIEMITTENTE = 1"),
                      {});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) ComboLineeEsponiEmittDest << QueryAux1.field(0)->asString();
    QueryAux1.close();

    consentiCambioOp_ = acceso(c->ValoreTabX(QStringLiteral("ConsentiCambioOp"), false));
    PanelOperatore->setVisible(consentiCambioOp_);
    notePiccole_ = acceso(c->ValoreTabX(QStringLiteral("NotePiccoleTestoDoc"), true));
    // Hides the whole panel. EditLineaChange may still switch the controls inside it to visible,
    // but they stay out of sight as long as their panel is hidden.
    if (notePiccole_) PanelEmittDest->hide();
}

// ---------------------------------------------------------------- insertion and editing

void TFrameDDTEdit2::SettaPerInserimento(const QString& id)
{
    // Prepares the page for a new note whose row is already in the table: date, number, line and
    // operator are read back from it by ID. The controls are emptied first, so that fields the row
    // does not fill keep nothing of the previous note.
    svuotaControlli();

    // Outgoing notes also read the line's default sender. The left join keeps the note's row even
    // when its line is not found in LINEE.
    const QString sql = ModoCarico ? QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.LINEA, A.OPERATORE "
                                                    "FROM DDTCAR A WHERE A.ID = :ID")
                                   : QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.LINEA, A.OPERATORE, "
                                                    "B.EMITTENTEDEFAULT FROM DDT A LEFT JOIN LINEE B ON (B.NOME = A.LINEA) "
                                                    "WHERE A.ID = :ID");
    ImpostaIstruzione(QueryAux1, sql, {{QStringLiteral("ID"), id.toLongLong()}});
    QueryAux1.open();
    if (!QueryAux1.eof()) {
        EditDataDocumento->setText(QueryAux1.fieldByName(QStringLiteral("DATADOCUMENTO")).asString());
        EditNDocumento->setText(QueryAux1.fieldByName(QStringLiteral("NDOCUMENTO")).asString());
        EditLinea->setText(QueryAux1.fieldByName(QStringLiteral("LINEA")).asString());
        EditOperatore->setText(QueryAux1.fieldByName(QStringLiteral("OPERATORE")).asString());
        if (!ModoCarico) EditEmittDest->setText(QueryAux1.fieldByName(QStringLiteral("EMITTENTEDEFAULT")).asString());
    }
    QueryAux1.close();
    EditID->setText(id);

    // Must follow the setting of the line, because the types offered are those of EditLinea. The
    // selection handler is then called by hand, as it reacts to a choice of the user and not to
    // one made by the program.
    CaricaTipiDocumento();
    propostaTipoLinea();
    ComboTipoDocSelect();
    // A new note starts with no held values; they come from linking a partner.
    svuotaValoriTenuti();
}

// Loads the current row of the note's dataset into the page. The order matters: the line selects
// the document types, the type decides whether the partner is a customer or a supplier, and the
// kind decides which column holds its code.
void TFrameDDTEdit2::SettaPerEditazione()
{
    EditDataDocumento->setText(campo(QStringLiteral("DATADOCUMENTO")));
    EditNDocumento->setText(campo(QStringLiteral("NDOCUMENTO")));
    EditID->setText(campo(QStringLiteral("ID")));
    EditLinea->setText(campo(QStringLiteral("LINEA")));
    CaricaTipiDocumento();
    // A stored type that the line no longer offers gives -1. The page then shows no type, the
    // partner counts as a customer, and saving is refused until a type is chosen.
    ComboTipoDoc->setCurrentIndex(ComboTipoDoc->findText(campo(QStringLiteral("TIPODOCUMENTO")), Qt::MatchExactly));
    DecodificaTipoDocumento();

    if (TipoCliForCorrente() != QLatin1String("F")) {
        EditCodiceCliente->setText(campo(QStringLiteral("CODICECLIENTE")));
        // The loaded code counts as already linked. Loading does not run AgganciaCliente, so the
        // defaults of the customer do not touch the stored values.
        CodiceClienteAgganciato = EditCodiceCliente->text();
    } else {
        EditCodiceCliente->setText(campo(QStringLiteral("CODICEFORNITORE")));
    }
    SettaggioCliFor();

    EditCodiceIntestatarioFattura->setText(campo(QStringLiteral("CODICEINTESTATARIOFATT")));
    CheckGenerareNoteEsenzione->setChecked(acceso(campo(QStringLiteral("GENERARENOTEESENZIONE"))));
    const int p = ComboCodLuogoDiPartenza.indexOf(campo(QStringLiteral("LUOGODIPARTENZA")));
    // An unknown place (-1) and the empty one (0) both end on the empty item.
    ComboLuogoDiPartenza->setCurrentIndex(p > 0 ? p : 0);
    MemoRagSocDest->setPlainText(campo(QStringLiteral("RAGSOCDEST")));
    EditIndirizzoDest->setText(campo(QStringLiteral("INDIRIZZODEST")));
    EditCapDest->setText(campo(QStringLiteral("CAPDEST")));
    EditCittaDest->setText(campo(QStringLiteral("CITTADEST")));
    EditProvinciaDest->setText(campo(QStringLiteral("PROVINCIADEST")));
    EditNazioneDest->setText(campo(QStringLiteral("NAZIONEDEST")));

    const std::pair<QString*, const char*> tenuti[] = {
        {&Vettore, "VETTORE"},          {&TrasportoACura, "TRASPORTOACURA"},   {&Porto, "PORTO"},
        {&StatoContoTerzi, "STATOCONTOTERZI"}, {&CodicePagamento, "CODICEPAGAMENTO"}, {&CodiceBanca, "CODICEBANCA"},
        {&Banca, "BANCA"},              {&CodiceBancaAbi, "CODICEBANCAABI"},   {&CodiceSportelloCab, "CODICESPORTELLOCAB"},
        {&Agente, "AGENTE"},            {&AspettoBeni, "ASPETTOBENI"},         {&MostraInValuta, "MOSTRAINVALUTA"},
        {&Divisa, "DIVISA"},            {&Cambio, "CAMBIO"},                   {&ProtocolloEsAgenziaEntrate, "PROTOCOLLOESAGENZIAENTRATE"}};
    // Stored values are taken as they are, with no check against the customer. A later link
    // decides by the company rule whether they are replaced.
    for (const auto& [v, colonna] : tenuti) *v = campo(L(colonna));
    // The reason held here comes from a customer's tags during a link and is not a stored value.
    // Kept from an earlier note, it would make decidiCausale write it into this one.
    CausaleTrasportoCliente.clear();
    MemoNote->setPlainText(campo(QStringLiteral("NOTE")));
    EditOperatore->setText(campo(QStringLiteral("OPERATORE")));
    CheckFatturato->setChecked(acceso(campo(QStringLiteral("FATTURATO"))));
    CheckStampato->setChecked(acceso(campo(QStringLiteral("STAMPATO"))));

    if (GestioneVeicoli) {
        EditCodiceVeicolo->setText(campo(QStringLiteral("CODICEVEICOLO")));
        // Remembering the loaded code keeps EditCodiceVeicoloExit from linking the vehicle again
        // when the user merely passes through the field.
        CodiceVeicoloAgganciato = EditCodiceVeicolo->text();
        EditKm->setText(campo(QStringLiteral("KM")));
    }
    DataProtEsAgenziaEntrate = DataDigitata(campo(QStringLiteral("DATAPROTESAGENZIAENTRATE")));
    // Needs the line set above. On a line without sender or recipient the field is not loaded, and
    // scrivi then stores null for it.
    if (lineaConEmittDest())
        EditEmittDest->setText(campo(ModoCarico ? QStringLiteral("CODICEDESTINATARIO") : QStringLiteral("CODICEEMITTENTE")));
    // With its two decimals, as the list shows it; no thousands separator,
    // so that the charges dialog reads it back as a number.
    const QString totale = campo(QStringLiteral("TOTALEIMPONIBILE"));
    double valoreTotale = 0;
    EditTotale->setText(plat::strToFloat(totale, valoreTotale) ? FormattaNumeroFormato(QStringLiteral("0.00"), valoreTotale)
                                                              : totale);
    plat::Field* spese = QueryDDT && QueryDDT->active() && !QueryDDT->isEmpty()
                             ? QueryDDT->findField(QStringLiteral("SPESETRASPORTO"))
                             : nullptr;
    // The cost is read as a number and rounded to two decimals. A null column, a missing field or
    // a closed dataset all give 0, which scrivi turns back into null.
    SpeseTrasporto = spese && !spese->isNull() ? Arrotonda(2, spese->asFloat()) : 0;
    if (!ModoCarico) {
        TrasportoMail = campo(QStringLiteral("TRASPORTO_MAIL"));
        TrasportoTelefono = campo(QStringLiteral("TRASPORTO_TELEFONO"));
    }
}

void TFrameDDTEdit2::AbilitaControlli(bool abilita)
{
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla, ButtonDataDocumento, ButtonCodiceCliente, ButtonTesto,
                           ButtonDatiTrasporto, ButtonCodiceIntestatarioFattura, ButtonEditaCliente,
                           ButtonClientiConOrdini, ButtonTipoDoc, ButtonDestinazione, ButtonOperatore})
        b->setEnabled(abilita);
    // The vehicle buttons need both conditions: enabling the page must not wake them where
    // vehicles are not managed.
    ButtonVeicolo->setEnabled(abilita && GestioneVeicoli);
    ButtonEditaVeicolo->setEnabled(abilita && GestioneVeicoli);
}

void TFrameDDTEdit2::DisabilitaPrezzi()
{
    ButtonTotale->hide();
    EditTotale->hide();
}

// Hides controls for the archive view and never shows them again: a call with false does nothing,
// so the choice lasts as long as the frame.
void TFrameDDTEdit2::SettaPerArchiLog(bool attiva)
{
    if (!attiva) return;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonTesto, ButtonLinea, EditLinea, ButtonTotale, EditTotale,
                                                      ButtonCodiceIntestatarioFattura, EditCodiceIntestatarioFattura,
                                                      CheckFatturato, CheckGenerareNoteEsenzione})
        w->hide();
}

// ---------------------------------------------------------------- document types

void TFrameDDTEdit2::CaricaTipiDocumento()
{
    // Fills the combo and its two parallel lists, default reason and partner kind. All three start
    // with an empty entry and are filled from the same rows, so one index reads all of them;
    // adding to one without the others would shift the answers.
    ComboTipoDoc->clear();
    ComboTipoDocCauTrasDef.clear();
    ComboTipiDocCliFor.clear();
    QStringList tipi{QString()};
    ComboTipoDocCauTrasDef << QString();
    ComboTipiDocCliFor << QString();
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT TIPODOCUMENTO,CAUTRASDEF,COLLEGATOACLIOFOR FROM TIPIDOC WHERE LINEA = :LINEA "
                                     "ORDER BY TIPODOCUMENTO"),
                      {{QStringLiteral("LINEA"), EditLinea->text()}});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) {
        tipi << QueryAux1.field(0)->asString();
        ComboTipoDocCauTrasDef << QueryAux1.field(1)->asString();
        ComboTipiDocCliFor << QueryAux1.field(2)->asString();
    }
    QueryAux1.close();
    ComboTipoDoc->addItems(tipi);
    const QString corrente = ModuloDocumenti ? ModuloDocumenti->TipoDocCorrente : QString();
    // Proposes the type held by the document module. An empty one, or one the line does not offer,
    // falls back to the empty item.
    const int i = corrente.isEmpty() ? -1 : ComboTipoDoc->findText(corrente, Qt::MatchExactly);
    // Setting the index in code does not emit activated, so the description and the captions are
    // left to the caller.
    ComboTipoDoc->setCurrentIndex(i > 0 ? i : 0);
}

void TFrameDDTEdit2::DecodificaTipoDocumento()
{
    LabelTipoDoc->clear();
    const QString tipo = tipoSelezionato();
    // With no type selected, or without a context, the label stays empty instead of keeping the
    // previous description.
    if (TTabXForm* c = ctx(); c && !tipo.isEmpty()) LabelTipoDoc->setText(TDecodificheTipiDoc(c, ModuloDocumenti).TipoDocumento(tipo));
}

// Matches captions to the partner's kind. It changes no code: the code in the field is simply read
// against the other table from now on.
void TFrameDDTEdit2::SettaggioCliFor()
{
    if (TipoCliForCorrente() != QLatin1String("F")) {
        ButtonCodiceCliente->setText(QStringLiteral("&1. Cliente"));
        ButtonEditaCliente->setText(QStringLiteral("&2.Edita cl."));
    } else {
        ButtonCodiceCliente->setText(QStringLiteral("&1. Fornitore"));
        ButtonEditaCliente->setText(QStringLiteral("&2.Edita for."));
        if (!ModoCarico) ButtonClientiConOrdini->hide();
    }
}

void TFrameDDTEdit2::ComboTipoDocSelect()
{
    DecodificaTipoDocumento();
    SettaggioCliFor();
    // The kind of the note's partner has just been settled, so the sender or recipient is decoded
    // afresh, although its code has not changed.
    RiavviaDecodificaEmittDest();
}

// ---------------------------------------------------------------- customer or supplier link

QString TFrameDDTEdit2::impostazioneDitta(const QString& nome) const
{
    TTabXForm* c = ctx();
    return c ? c->ValoreTabX(nome, false) : QString();
}

// Reads the company rule that governs linking. True means that the partner's values overwrite
// those on the page, false that they fill empty ones. It is read at each link, so a changed
// setting applies from the next one.
bool TFrameDDTEdit2::sovrastante() const
{
    return AssociazioneSovrastante(impostazioneDitta(QStringLiteral("TipoAssCliForDoc")));
}

QString TFrameDDTEdit2::destinazione(int i) const
{
    // The six destination values share one index, in the order name, address, postal code, city,
    // province, country. Index 0 is the memo, which is not a line edit and so has to be handled
    // apart.
    return i == 0 ? MemoRagSocDest->toPlainText() : campiDestinazione()[i]->text();
}

void TFrameDDTEdit2::impostaDestinazione(int i, const QString& valore)
{
    if (i == 0) MemoRagSocDest->setPlainText(valore);
    else campiDestinazione()[i]->setText(valore);
}

std::array<QLineEdit*, 6> TFrameDDTEdit2::campiDestinazione() const
{
    // Entry 0 is null on purpose, so that the index stays the same as in destinazione; both
    // callers deal with 0 before they come here.
    return {nullptr, EditIndirizzoDest, EditCapDest, EditCittaDest, EditProvinciaDest, EditNazioneDest};
}

void TFrameDDTEdit2::svuotaPartner()
{
    for (QLabel* l : {StaticRagSoc, StaticIndirizzo, StaticCap, StaticCitta, StaticProv, StaticSiglaNazione,
                      LabelSegnalazione})
        l->clear();
}

// Clears the labels at once, so that a new code is never shown beside the old name, and restarts
// the timer. A burst of keystrokes thus ends in a single read.
void TFrameDDTEdit2::EditCodiceClienteChange()
{
    TimerCodiceCliente.stop();
    svuotaPartner();
    // A company QR text is never looked up as a code.
    const QString t = EditCodiceCliente->text();
    // A code of 10 characters is looked up, a text of 11 is not. The brace catches a QR text from
    // its first characters, while it is still short.
    if (!t.contains(QLatin1Char('{')) && t.length() < 11) TimerCodiceCliente.start();
}

void TFrameDDTEdit2::TimerCodiceClienteTimer()
{
    // The timer stops itself, so each change gives one look-up and not a repeated one.
    TimerCodiceCliente.stop();
    svuotaPartner();
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty() || !ctx()) return;
    const bool fornitore = TipoCliForCorrente() == QLatin1String("F");
    // For a customer the table is joined to itself, to bring block and notice of the invoice
    // holder in the same read. A supplier has no such columns here and is done once its address is
    // shown.
    nuovaLettura();
    Riga r;
    const bool trovato = leggiRiga(
        QueryAux2,
        fornitore ? QStringLiteral("SELECT RAGSOC, INDIRIZZO, NUMEROCIVICO, CAP, CITTA, PROVINCIA, CODICEPAESE "
                                   "FROM FORNITO WHERE CODICE = :CODICE")
                  : QStringLiteral("SELECT A.RAGSOC, A.INDIRIZZO, A.NUMEROCIVICO, A.CAP, A.CITTA, A.PROVINCIA, "
                                   "A.CODICEPAESE, A.BLOCCO, A.SEGNALAZIONE, A.TESTOSEGNALAZIONE, "
                                   "B.BLOCCO AS BLOCCOB, B.SEGNALAZIONE AS SEGNALAZIONEB, "
                                   "B.TESTOSEGNALAZIONE AS TESTOSEGNALAZIONEB "
                                   "FROM CLIENTI A LEFT JOIN CLIENTI B ON (B.CODICE = A.INTESTATARIOFATTURA) "
                                   "WHERE A.CODICE = :CODICE"),
        {{QStringLiteral("CODICE"), codice}}, r);
    // An unknown code just leaves the labels empty. The warning comes when the code is linked, so
    // that half-typed codes raise no message.
    if (!trovato) return;
    StaticRagSoc->setText(r.value(QStringLiteral("RAGSOC")));
    StaticIndirizzo->setText(indirizzo(r));
    StaticCap->setText(r.value(QStringLiteral("CAP")));
    StaticCitta->setText(r.value(QStringLiteral("CITTA")));
    StaticProv->setText(r.value(QStringLiteral("PROVINCIA")));
    StaticSiglaNazione->setText(r.value(QStringLiteral("CODICEPAESE")));
    if (fornitore) return;
    // The customer's own block and notice, else its invoice holder's.
    const bool bloccato = acceso(r.value(QStringLiteral("BLOCCO"))) || acceso(r.value(QStringLiteral("BLOCCOB")));
    // With the customer's flag at "0" and the holder's at "1", flag and text are both taken from
    // the holder, so the text shown always belongs to the flag that raised it.
    const bool propria = acceso(r.value(QStringLiteral("SEGNALAZIONE")));
    const QString segnalazione = propria ? r.value(QStringLiteral("SEGNALAZIONE")) : r.value(QStringLiteral("SEGNALAZIONEB"));
    const QString testo = propria ? r.value(QStringLiteral("TESTOSEGNALAZIONE")) : r.value(QStringLiteral("TESTOSEGNALAZIONEB"));
    // A block, of either of the two, takes precedence and hides the notice.
    if (bloccato) LabelSegnalazione->setText(QStringLiteral("Cliente bloccato"));
    else if (acceso(segnalazione)) LabelSegnalazione->setText(QStringLiteral("Segnalazione: ") + testo);
}

void TFrameDDTEdit2::EditCodiceClienteExit()
{
    uscitaParte([this] {
        const QString testo = EditCodiceCliente->text();
        const bool fornitore = TipoCliForCorrente() == QLatin1String("F");
        // A QR text is first turned into a code, and the field is read again afterwards. If the
        // conversion gives nothing, the next test ends the exit without a link.
        if (testo.contains(QLatin1Char('{')) && testo.length() > 10) {
            if (!ModuloDocumenti) return;
            EditCodiceCliente->setText(AcquisisciQRCode(this, *ModuloDocumenti, fornitore, testo));
        }
        if (EditCodiceCliente->text().isEmpty()) return;
        if (fornitore) AgganciaFornitore();
        else AgganciaCliente();
    });
}

void TFrameDDTEdit2::ButtonCodiceClienteClick()
{
    const bool fornitore = TipoCliForCorrente() == QLatin1String("F");
    TRichiestaApertura r = richiesta(QStringLiteral("SettaPerRicerca"));
    QString codice;
    // Giving up the search leaves the field and everything already linked as they were.
    if (!ScegliCodice(fornitore ? Finestre::RicercaFornitore : Finestre::RicercaCliente, r, codice)) return;
    EditCodiceCliente->setFocus();
    EditCodiceCliente->setText(codice);
    // The chosen code is linked straight away, without waiting for the field to lose the focus.
    if (fornitore) AgganciaFornitore();
    else AgganciaCliente();
}

void TFrameDDTEdit2::ButtonEditaClienteClick()
{
    const bool fornitore = TipoCliForCorrente() == QLatin1String("F");
    const QString codice = EditCodiceCliente->text();
    if (!codice.isEmpty()) {
        nuovaLettura();
        Riga r;
        // An unknown code raises a warning and no more: the window opens all the same.
        if (!leggiRiga(QueryAux2,
                       QStringLiteral("SELECT CODICE FROM %1 WHERE CODICE = :CODICE")
                           .arg(fornitore ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI")),
                       {{QStringLiteral("CODICE"), codice}}, r))
            avviso(fornitore ? QStringLiteral("Attenzione: codice fornitore inesistente")
                             : QStringLiteral("Attenzione: codice cliente inesistente"));
    }
    TRichiestaApertura r = richiesta(QStringLiteral("SettaPerEditazione"), codice);
    if (ApriFinestra(fornitore ? Finestre::RicercaFornitore : Finestre::RicercaCliente, r) && r.Scelto) {
        EditCodiceCliente->setText(r.Valori[QStringLiteral("CODICE")].toString());
        if (fornitore) AgganciaFornitore();
        else AgganciaCliente();
    }
    // Called by hand because the user may have changed the partner's data but not its code.
    // Setting the same text emits no textChanged, and the labels would keep the old address.
    EditCodiceClienteChange();
}

// Links the customer whose code is in the field. Its defaults go in first, then those of the
// invoice holder, then the letter of intent and the tags of the technical notes, and last come the
// advance note warning and the transport cost. Later steps read what earlier ones wrote, so their
// order cannot be changed freely. An unknown customer ends the link after a warning, with the
// page's values untouched.
void TFrameDDTEdit2::AgganciaCliente()
{
    const QString codice = EditCodiceCliente->text();
    CodiceClienteAgganciato = codice;
    const bool sopra = sovrastante();
    // Contacts are for outgoing notes and only if the company asks for them. The same two flags
    // add the columns to the statement and later allow them to be used.
    const bool conMail = !ModoCarico && acceso(impostazioneDitta(QStringLiteral("ValorizzaTraspMail")));
    const bool conTelefono = !ModoCarico && acceso(impostazioneDitta(QStringLiteral("ValorizzaTraspTel")));
    QString colonneContatti;
    if (conMail) colonneContatti += QStringLiteral(", EMAIL, MAILORDINI, MAILFATTURAZIONE");
    if (conTelefono) colonneContatti += QStringLiteral(", TELEFONO1, TELEFONO2");
    // Customer and invoice holder are read with the same columns, so the helpers below work on
    // either row.
    const QString colonneComuni =
        QStringLiteral("VETTOREABITUALE, PORTO, CODICEPAGAMENTO, CODICEBANCA, DESCRIZIONEBANCA, CODICEBANCAABI, "
                       "CODICESPORTELLOCAB, AGENTE, NUMPROTLETTESIVA, DATAFINEESENZIONE, NOTETECNICHE, "
                       "PROTOCOLLOESAGENZIAENTRATE, DATAPROTESAGENZIAENTRATE") +
        colonneContatti;

    nuovaLettura();
    Riga cli;
    if (!leggiRiga(QueryAux2,
                   QStringLiteral("SELECT DRAGSOC1, DINDIRIZZO1, DCAP1, DCITTA1, DPROVINCIA1, DNAZIONE1, "
                                  "INTESTATARIOFATTURA, ") +
                       colonneComuni + QStringLiteral(" FROM CLIENTI WHERE CODICE = :CODICE"),
                   {{QStringLiteral("CODICE"), codice}}, cli)) {
        avviso(kClienteImpostatoInesistente);
        return;
    }
    // A column that was not selected gives an empty text and no error.
    auto v = [](const Riga& r, const char* c) { return r.value(L(c)); };
    const QDate dataNota = DataDigitata(EditDataDocumento->text());
    // The letter ended before the note's date.
    auto scaduta = [&](const Riga& r) {
        // A note dated on the last day is still covered. If either date is missing or unreadable,
        // the letter counts as not expired.
        const QDate fine = DataDigitata(v(r, "DATAFINEESENZIONE"));
        return fine.isValid() && dataNota.isValid() && dataNota > fine;
    };
    // The header values the customer and its holder fill, by the company
    // rule (DefaultCliente.h), read from the page and written back.
    auto valori = [&] {
        TValoriDefaultCliente x;
        for (int i = 0; i < 6; ++i) x.Destinazione[size_t(i)] = destinazione(i);
        x.Vettore = Vettore;
        x.TrasportoACura = TrasportoACura;
        x.Porto = Porto;
        x.StatoContoTerzi = StatoContoTerzi;
        x.CodicePagamento = CodicePagamento;
        x.CodiceBanca = CodiceBanca;
        x.Banca = Banca;
        x.CodiceBancaAbi = CodiceBancaAbi;
        x.CodiceSportelloCab = CodiceSportelloCab;
        x.Agente = Agente;
        return x;
    };
    // Writes the values back to the page. A destination field is touched only if its value
    // differs: setting the same text in the memo would still lose its cursor and undo history.
    auto applica = [&](const TValoriDefaultCliente& x) {
        for (int i = 0; i < 6; ++i)
            if (destinazione(i) != x.Destinazione[size_t(i)]) impostaDestinazione(i, x.Destinazione[size_t(i)]);
        Vettore = x.Vettore;
        TrasportoACura = x.TrasportoACura;
        Porto = x.Porto;
        StatoContoTerzi = x.StatoContoTerzi;
        CodicePagamento = x.CodicePagamento;
        CodiceBanca = x.CodiceBanca;
        Banca = x.Banca;
        CodiceBancaAbi = x.CodiceBancaAbi;
        CodiceSportelloCab = x.CodiceSportelloCab;
        Agente = x.Agente;
    };
    // Builds the defaults from one row. The invoice holder is read without the destination
    // columns, so conDestinazione is false for it and its destination stays empty.
    auto dati = [&](const Riga& r, bool conDestinazione) {
        TDatiDefaultCliente d;
        const char* colonneDest[6] = {"DRAGSOC1", "DINDIRIZZO1", "DCAP1", "DCITTA1", "DPROVINCIA1", "DNAZIONE1"};
        if (conDestinazione)
            for (size_t i = 0; i < 6; ++i) d.Destinazione[i] = v(r, colonneDest[i]);
        d.VettoreAbituale = v(r, "VETTOREABITUALE");
        d.Porto = v(r, "PORTO");
        d.CodicePagamento = v(r, "CODICEPAGAMENTO");
        d.CodiceBanca = v(r, "CODICEBANCA");
        d.DescrizioneBanca = v(r, "DESCRIZIONEBANCA");
        d.Abi = v(r, "CODICEBANCAABI");
        d.Cab = v(r, "CODICESPORTELLOCAB");
        d.Agente = v(r, "AGENTE");
        return d;
    };
    // Runs on the customer and then on the holder. Without the overwrite rule, the holder supplies
    // a contact only if the customer left it empty. Of the addresses the first one filled wins:
    // general, then invoicing, then orders.
    auto prendiContatti = [&](const Riga& r) {
        if (conMail && (TrasportoMail.isEmpty() || sopra)) {
            QString m = v(r, "EMAIL");
            if (m.isEmpty()) m = v(r, "MAILFATTURAZIONE");
            if (m.isEmpty()) m = v(r, "MAILORDINI");
            TrasportoMail = m;
        }
        if (conTelefono && (TrasportoTelefono.isEmpty() || sopra)) {
            QString t = v(r, "TELEFONO1");
            if (t.isEmpty()) t = v(r, "TELEFONO2");
            TrasportoTelefono = t;
        }
    };

    // Destination, carrier, freight terms, and what the customer always brings.
    {
        TValoriDefaultCliente x = valori();
        ApplicaDefaultCliente(x, dati(cli, true), sopra);
        applica(x);
    }

    // The customer's letter of intent.
    QString numeroLettera = v(cli, "NUMPROTLETTESIVA");
    const QString protocolloCliente = v(cli, "PROTOCOLLOESAGENZIAENTRATE");
    const QDate dataProtCliente = DataDigitata(v(cli, "DATAPROTESAGENZIAENTRATE"));
    // An expired letter is treated as if it had no number.
    if (scaduta(cli)) numeroLettera.clear();
    QString fonteTag = v(cli, "NOTETECNICHE");
    prendiContatti(cli);

    // Invoice holder.
    const TPropostaIntestatario proposta =
        ProponiIntestatario(EditCodiceIntestatarioFattura->text(), codice, v(cli, "INTESTATARIOFATTURA"), sopra);
    // If the proposal needs no confirmation, the first test is enough and no question is asked.
    // Answering no keeps the holder that was in the field.
    if (!proposta.Domanda ||
        plat::messageDlg(QStringLiteral("Confermare sostituzione intestatario fattura?"), plat::MsgType::Confirmation,
                         plat::mbYesNo) == plat::mrYes)
        EditCodiceIntestatarioFattura->setText(proposta.Codice);
    // Read back from the field and not from the proposal, because the user may have kept another
    // code.
    const QString codiceIntestatario = EditCodiceIntestatarioFattura->text();
    if (!codiceIntestatario.isEmpty()) {
        Riga intest;
        if (!leggiRiga(QueryAux2, QStringLiteral("SELECT ") + colonneComuni + QStringLiteral(" FROM CLIENTI WHERE CODICE = :CODICE"),
                       {{QStringLiteral("CODICE"), codiceIntestatario}}, intest)) {
            // A missing holder skips its defaults only; the customer's values stay and the link
            // goes on.
            avviso(QStringLiteral("Intestatario fattura inesistente"));
        } else {
            // Starts from the page as the customer's pass left it, so the second pass builds on
            // the first.
            TValoriDefaultCliente x = valori();
            ApplicaDefaultIntestatario(x, dati(intest, false), sopra);
            applica(x);
            if (numeroLettera.isEmpty() || protocolloCliente.isEmpty() || sopra) {
                numeroLettera = v(intest, "NUMPROTLETTESIVA");
                ProtocolloEsAgenziaEntrate = v(intest, "PROTOCOLLOESAGENZIAENTRATE");
                DataProtEsAgenziaEntrate = DataDigitata(v(intest, "DATAPROTESAGENZIAENTRATE"));
                // The holder's letter has its own end date, checked against the note's date just
                // as the customer's was.
                if (scaduta(intest)) {
                    numeroLettera.clear();
                    ProtocolloEsAgenziaEntrate.clear();
                    DataProtEsAgenziaEntrate = QDate();
                }
            }
            // The technical notes are taken from one source and not merged: the customer's, or the
            // holder's if the customer has none or the overwrite rule applies.
            if (fonteTag.isEmpty() || sopra) fonteTag = v(intest, "NOTETECNICHE");
            prendiContatti(intest);
        }
    }

    // Letter of intent: the exemption notes of the invoice.
    const QString codiceRiepilogo = codiceIntestatario.isEmpty() ? codice : codiceIntestatario;
    QString riepilogo;
    if (ModuloDocumenti) ModuloDocumenti->ComponiRiepilogoDatiEs(codiceRiepilogo, dataNota, riepilogo);
    auto svuotaProtocollo = [this] {
        ProtocolloEsAgenziaEntrate.clear();
        DataProtEsAgenziaEntrate = QDate();
    };
    // With a letter, an unticked box leads to the question, while a ticked one is taken as a yes
    // already given. Without a letter, a ticked box is unticked and the user is told.
    if (!numeroLettera.isEmpty() || !protocolloCliente.isEmpty()) {
        if (!CheckGenerareNoteEsenzione->isChecked()) {
            if (sopra) svuotaProtocollo();
            if (plat::messageDlg(QStringLiteral("Attenzione: cliente con lettera di esenzione.\r\r") + riepilogo +
                                     QStringLiteral("\rGenerare le note di esenzione in fattura?"),
                                 plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes) {
                CheckGenerareNoteEsenzione->setChecked(true);
                ProtocolloEsAgenziaEntrate = protocolloCliente;
                DataProtEsAgenziaEntrate = dataProtCliente;
            }
        } else if (ProtocolloEsAgenziaEntrate.isEmpty() || sopra) {
            ProtocolloEsAgenziaEntrate = protocolloCliente;
            DataProtEsAgenziaEntrate = dataProtCliente;
        }
    } else if (CheckGenerareNoteEsenzione->isChecked()) {
        plat::messageDlg(QStringLiteral("Attenzione: cliente senza lettera di esenzione.\r\r") + riepilogo +
                             QStringLiteral("\rNon verranno generate le note di esenzione in fattura"),
                         plat::MsgType::Information, plat::mbOK);
        CheckGenerareNoteEsenzione->setChecked(false);
        svuotaProtocollo();
    } else if (sopra) {
        svuotaProtocollo();
    }

    // Comes after the defaults, so that a tag prevails over them, and before the transport cost
    // check, which uses the TrasportoACura a tag may have set.
    applicaTagNoteTecniche(fonteTag);
    segnalaPrebolla();
    // An invoiced note is left out, and so are incoming notes, which get no such check.
    if (!ModoCarico && !CheckFatturato->isChecked() && ModuloDocumenti)
        ModuloDocumenti->CheckSpeseTrasporto(codiceRiepilogo, Vettore, Porto, TrasportoACura, SpeseTrasporto);
}

void TFrameDDTEdit2::applicaTagNoteTecniche(const QString& fonte)
{
    // Each tag is optional. An absent one leaves the page's value alone, while one that is present
    // but empty still counts: an empty departure place, for instance, selects the empty item.
    const tagnote::TagNoteTecniche t = tagnote::TagNoteTecniche::Leggi(fonte);
    if (t.Partenza) {
        const int i = t.Partenza->isEmpty() ? -1 : ComboCodLuogoDiPartenza.indexOf(*t.Partenza);
        ComboLuogoDiPartenza->setCurrentIndex(i > 0 ? i : 0);
    }
    if (t.AspettoBeni) {
        Riga r;
        // The tag holds a code but the note stores the description. A code not found in ASPETTO
        // empties the value. The read uses the transaction opened by AgganciaCliente.
        AspettoBeni = leggiRiga(QueryAux2, QStringLiteral("SELECT DESCRIZIONE FROM ASPETTO WHERE CODICE = :CODICE"),
                                {{QStringLiteral("CODICE"), *t.AspettoBeni}}, r)
                          ? r.value(QStringLiteral("DESCRIZIONE"))
                          : QString();
    }
    if (t.TipoDocumento) {
        // Only the selection: the description and the captions stay as they are.
        const int i = ComboTipoDoc->findText(*t.TipoDocumento, Qt::MatchExactly);
        if (i > 0) ComboTipoDoc->setCurrentIndex(i);
    }
    // Kept apart from the note's stored reason: decidiCausale gives it precedence over the default
    // of the type.
    if (t.CausaleTrasporto) CausaleTrasportoCliente = *t.CausaleTrasporto;
    if (t.TrasportoACura) TrasportoACura = *t.TrasportoACura;
    if (t.NoteConsegna) {
        QString note = MemoNote->toPlainText();
        tagnote::AccodaNoteConsegna(note, *t.NoteConsegna);
        // The delivery notes are appended to what the memo already holds, so text typed by the
        // user is kept.
        MemoNote->setPlainText(note);
    }
}

void TFrameDDTEdit2::segnalaPrebolla()
{
    // Warns that the customer already has an advance note. It applies to outgoing notes, if the
    // company has enabled it and the note is on the line set for it.
    if (ModoCarico || !acceso(impostazioneDitta(QStringLiteral("AbilitaStessoCliPrebol")))) return;
    const QString linea = impostazioneDitta(QStringLiteral("LineaSegnalazPrebol"));
    if (EditLinea->text() != linea) return;
    // Any note of the line for the customer counts, the one being edited too.
    Riga r;
    if (!leggiRiga(QueryAux2,
                   QStringLiteral("SELECT NDOCUMENTO, DATADOCUMENTO FROM DDT WHERE LINEA = :LINEA "
                                  "AND CODICECLIENTE = :CODICE ORDER BY ID"),
                   {{QStringLiteral("LINEA"), linea}, {QStringLiteral("CODICE"), EditCodiceCliente->text()}}, r))
        return;
    TSegnalazSvegliaForm f(this);
    f.NotebookSegnalazSveglia->setCurrentIndex(0);
    f.LabelAvviso->setText(QStringLiteral("Attenzione: È già presente una pre-bolla per questo cliente (n° ") +
                           r.value(QStringLiteral("NDOCUMENTO")) + QStringLiteral(" del ") +
                           r.value(QStringLiteral("DATADOCUMENTO")) + QStringLiteral(")"));
    f.showModal();
}

// Links the supplier whose code is in the field. There is no invoice holder and no letter of
// intent here: a supplier brings destination, contacts and, if the user agrees, the currency. An
// unknown code ends with a warning and changes nothing.
void TFrameDDTEdit2::AgganciaFornitore()
{
    const QString codice = EditCodiceCliente->text();
    const bool sopra = sovrastante();
    const bool conMail = !ModoCarico && acceso(impostazioneDitta(QStringLiteral("ValorizzaTraspMail")));
    const bool conTelefono = !ModoCarico && acceso(impostazioneDitta(QStringLiteral("ValorizzaTraspTel")));
    QString colonne = QStringLiteral("A.DRAGSOC1, A.DINDIRIZZO1, A.DCAP1, A.DCITTA1, A.DPROVINCIA1, A.DNAZIONE1, A.INFO7, "
                                     "D.DESCRIZIONE AS DESCRIZIONEDIVISA, D.CAMBIO");
    if (conMail) colonne += QStringLiteral(", A.EMAIL, A.MAILORDINI, A.MAILFATTURAZIONE");
    if (conTelefono) colonne += QStringLiteral(", A.TELEFONO1, A.TELEFONO2");
    nuovaLettura();
    Riga f;
    // The currency code is a text on the supplier: compared as text, so that
    // a code that is not a number finds no currency instead of failing.
    if (!leggiRiga(QueryAux2,
                   QStringLiteral("SELECT ") + colonne +
                       QStringLiteral(" FROM FORNITO A LEFT JOIN DIVISE D ON (CAST(D.CODICE AS VARCHAR(20)) = A.INFO7) "
                                      "WHERE A.CODICE = :CODICE"),
                   {{QStringLiteral("CODICE"), codice}}, f)) {
        avviso(QStringLiteral("Attenzione: impostato codice fornitore inesistente"));
        return;
    }
    auto v = [&](const char* c) { return f.value(L(c)); };
    const char* colonneDest[6] = {"DRAGSOC1", "DINDIRIZZO1", "DCAP1", "DCITTA1", "DPROVINCIA1", "DNAZIONE1"};
    // Without the overwrite rule only empty fields are filled, so a destination typed by hand
    // survives. With it, the supplier's values replace all six, empty ones included.
    for (int i = 0; i < 6; ++i)
        if (destinazione(i).isEmpty() || sopra) impostaDestinazione(i, v(colonneDest[i]));
    if (conMail && (TrasportoMail.isEmpty() || sopra)) {
        QString m = v("EMAIL");
        if (m.isEmpty()) m = v("MAILFATTURAZIONE");
        if (m.isEmpty()) m = v("MAILORDINI");
        TrasportoMail = m;
    }
    if (conTelefono && (TrasportoTelefono.isEmpty() || sopra)) {
        QString t = v("TELEFONO1");
        if (t.isEmpty()) t = v("TELEFONO2");
        TrasportoTelefono = t;
    }

    // Currency: asked only when the note is not in a currency yet, or in
    // overwrite mode, which drops the note's currency first.
    if (sopra) {
        MostraInValuta.clear();
        Divisa.clear();
        Cambio.clear();
    }
    // Both an empty flag and "0" mean that the note is not in a foreign currency. After the reset
    // above this holds in overwrite mode too, so the question comes up again.
    if (MostraInValuta.isEmpty() || MostraInValuta == QLatin1String("0")) {
        const QString valuta = v("INFO7");
        // The conditions run in this order so that the user is asked only if the supplier has a
        // currency and the company has not switched the question off.
        if (!valuta.isEmpty() && !acceso(impostazioneDitta(QStringLiteral("ForDisabilitaAssValutaDoc"))) &&
            plat::messageDlg(QStringLiteral("Converto il documento nella valuta ") + v("DESCRIZIONEDIVISA") +
                                 QStringLiteral(" (al momento del memorizza)?") + QLatin1Char('\r') +
                                 QStringLiteral("- Vedi anche DISABILITA ASS VALUTA NEI DOC nelle ") +
                                 QStringLiteral("inizializzazioni clienti fornitori."),
                             plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes) {
            // Flag, currency and rate are set together, so a refusal leaves none of them half
            // filled.
            MostraInValuta = QStringLiteral("1");
            Divisa = valuta;
            Cambio = v("CAMBIO");
        }
    }
}

// The holder's labels are shown only while there is a code, emptied at once and filled when the
// timer runs. Clearing the code stops the timer as well, so a late look-up cannot bring the old
// name back.
void TFrameDDTEdit2::EditCodiceIntestatarioFatturaChange()
{
    TimerIntestFatt.stop();
    const bool visibile = !EditCodiceIntestatarioFattura->text().isEmpty();
    for (QLabel* l : {StaticRagSocInt, StaticIndirizzoInt, StaticCapInt, StaticCittaInt, StaticProvInt}) {
        l->clear();
        l->setVisible(visibile);
    }
    if (visibile) TimerIntestFatt.start();
}

void TFrameDDTEdit2::TimerIntestFattTimer()
{
    TimerIntestFatt.stop();
    const QString codice = EditCodiceIntestatarioFattura->text();
    if (codice.isEmpty() || !ctx()) return;
    nuovaLettura();
    Riga r;
    if (!leggiRiga(QueryAux2,
                   QStringLiteral("SELECT RAGSOC, INDIRIZZO, NUMEROCIVICO, CAP, CITTA, PROVINCIA FROM %1 WHERE CODICE = :CODICE")
                       .arg(TipoCliForCorrente() == QLatin1String("F") ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI")),
                   {{QStringLiteral("CODICE"), codice}}, r))
        return;
    StaticRagSocInt->setText(r.value(QStringLiteral("RAGSOC")));
    StaticIndirizzoInt->setText(indirizzo(r));
    StaticCapInt->setText(r.value(QStringLiteral("CAP")));
    StaticCittaInt->setText(r.value(QStringLiteral("CITTA")));
    StaticProvInt->setText(r.value(QStringLiteral("PROVINCIA")));
}

// ---------------------------------------------------------------- destination and operator

void TFrameDDTEdit2::ButtonDestinazioneClick()
{
    // A cancelled dialog changes nothing. A confirmed one replaces all six values whatever the
    // overwrite rule says, since the user chose them; value(i) gives an empty text if the list is
    // shorter.
    TDestAltForm f(this, EditCodiceCliente->text(), &ModuloDocumenti);
    if (f.showModal() != plat::mrOk) return;
    const QStringList valori = f.ValoriScelti();
    for (int i = 0; i < 6; ++i) impostaDestinazione(i, valori.value(i));
}

void TFrameDDTEdit2::ButtonOperatoreClick()
{
    EditOperatore->setFocus();
    TTabXForm* c = ctx();
    if (!c) return;
    // The request is built as an object and written by the XML writer, so
    // that whatever the user typed reaches the library as text.
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("OPERATOR"), ModuloDocumenti ? ModuloDocumenti->CodiceProgetto : 202,
                   kSituazioneRicercaOperatore, kSituazioneGrigliaOperatore,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), EditOperatore->text());
    r.ParametroArchivio.clear();
    r.IBDatabase = 1;
    QString risposta;
    // An empty answer counts as no choice and leaves the operator in place.
    if (EseguiRicerca(r, c->GetNumUser(), risposta, TRegoleRicercaAzinel::Articoli()) && !risposta.isEmpty())
        EditOperatore->setText(risposta);
}

void TFrameDDTEdit2::EditOperatoreChange()
{
    StaticOperatore->clear();
    TimerOperatore.stop();
    // If the operator cannot be changed its panel is hidden, so there is no point in decoding the
    // code.
    if (consentiCambioOp_) TimerOperatore.start();
}

void TFrameDDTEdit2::TimerOperatoreTimer()
{
    TimerOperatore.stop();
    StaticOperatore->clear();
    bool intero = false;
    const int codice = EditOperatore->text().toInt(&intero);
    if (!intero || !ctx()) return;   // a code that is not a number names no operator
    nuovaLettura();
    Riga r;
    if (leggiRiga(QueryAux2, QStringLiteral("SELECT DESCRIZIONE FROM OPERATOR WHERE CODICE = :CODICE"),
                  {{QStringLiteral("CODICE"), codice}}, r))
        StaticOperatore->setText(r.value(QStringLiteral("DESCRIZIONE")));
}

// ---------------------------------------------------------------- sender or recipient

void TFrameDDTEdit2::EditLineaChange()
{
    // Adjusts the page to the line: shows or hides the sender or recipient and loads the line's
    // picture. It runs on any change of EditLinea, including the two loading methods.
    const bool mostra = lineaConEmittDest();
    ButtonEmittDest->setText(ModoCarico ? QStringLiteral("Destinatario") : QStringLiteral("Emittente"));
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonEmittDest, EditEmittDest, MemoEmittDest, ShapeEmittDest})
        w->setVisible(mostra);

    // The line's picture; whatever fails leaves the picture shown before.
    TTabXForm* c = ctx();
    if (!c) return;
    try {
        // The picture uses a query of its own on the main transaction, so it does not disturb a
        // read under way on QueryAux2.
        plat::Query q(&c->IBDatabase1, &c->IBTransaction1);
        c->IBTransaction1.startIfNeeded();
        Riga r;
        if (!leggiRiga(q, QStringLiteral("SELECT IMMAGINE FROM LINEE WHERE NOME = :NOME"),
                       {{QStringLiteral("NOME"), EditLinea->text()}}, r))
            return;
        const QString file = r.value(QStringLiteral("IMMAGINE"));
        QPixmap immagine;
        // The picture is replaced only if the new file could be loaded. A line without a file
        // keeps the one shown.
        if (!file.isEmpty() && immagine.load(file)) ImmagineLinea->setPixmap(immagine);
    } catch (...) {
        // A picture that cannot be read is not worth a message.
    }
}

// Tells which kind of partner the line expects as sender or recipient. The answer is empty without
// a line, without a context or if the line does not say; the callers choose their own fallback.
QString TFrameDDTEdit2::tipoPersonaLinea()
{
    if (EditLinea->text().isEmpty() || !ctx()) return QString();
    nuovaLettura();
    Riga r;
    leggiRiga(QueryAux2,
              ModoCarico ? QStringLiteral("SELECT TIPOPERSONADESTINATARIO AS TIPO FROM LINEE WHERE NOME = :NOME")
                         : QStringLiteral("SELECT TIPOPERSONAEMITTENTE AS TIPO FROM LINEE WHERE NOME = :NOME"),
              {{QStringLiteral("NOME"), EditLinea->text()}}, r);
    return r.value(QStringLiteral("TIPO"));
}

void TFrameDDTEdit2::EditEmittDestChange()
{
    TimerEmittDest.stop();
    MemoEmittDest->clear();
    // Started for an empty code too: the timer's handler then returns after clearing the name.
    TimerEmittDest.start();
}

void TFrameDDTEdit2::RiavviaDecodificaEmittDest() { EditEmittDestChange(); }

void TFrameDDTEdit2::TimerEmittDestTimer()
{
    TimerEmittDest.stop();
    MemoEmittDest->clear();
    const QString codice = EditEmittDest->text();
    if (codice.isEmpty() || !ctx()) return;
    // tipoPersonaLinea opens the new read, and the name below is read within it. Anything but "F"
    // is looked up among the customers.
    const QString tabella = tipoPersonaLinea() == QLatin1String("F") ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
    Riga r;
    if (leggiRiga(QueryAux2, QStringLiteral("SELECT RAGSOC FROM %1 WHERE CODICE = :CODICE").arg(tabella),
                  {{QStringLiteral("CODICE"), codice}}, r))
        MemoEmittDest->setPlainText(r.value(QStringLiteral("RAGSOC")));
}

void TFrameDDTEdit2::ButtonEmittDestClick()
{
    QString tipo = tipoPersonaLinea();
    // A line that does not tell: the other side of the note's partner.
    if (tipo.isEmpty()) tipo = TipoCliForCorrente() == QLatin1String("F") ? QStringLiteral("C") : QStringLiteral("F");
    TRichiestaApertura r = richiesta(QStringLiteral("SettaPerRicerca"));
    QString codice;
    if (!ScegliCodice(tipo == QLatin1String("C") ? Finestre::RicercaCliente : Finestre::RicercaFornitore, r, codice)) return;
    EditEmittDest->setFocus();
    EditEmittDest->setText(codice);
}

// ---------------------------------------------------------------- vehicle

void TFrameDDTEdit2::EditCodiceVeicoloChange()
{
    // As with the partner, the old vehicle's data go at once and the new ones come when the typing
    // pauses.
    TimerVeicolo.stop();
    for (QLineEdit* e : {StaticMarca, StaticModello, StaticVersione, StaticTarga, StaticTelaio, StaticTipoMotore,
                         StaticInizioGaranzia})
        e->clear();
    TimerVeicolo.start();
}

void TFrameDDTEdit2::TimerVeicoloTimer()
{
    TimerVeicolo.stop();
    const TDatiVeicolo v = LeggiDatiVeicolo(ctx(), EditCodiceVeicolo->text());
    // The order has to match the values that LeggiDatiVeicolo returns, since they are paired by
    // position.
    QLineEdit* const campi[] = {StaticMarca,  StaticModello,    StaticVersione,      StaticTarga,
                                StaticTelaio, StaticTipoMotore, StaticInizioGaranzia};
    for (size_t i = 0; i < v.size(); ++i) campi[i]->setText(v[i]);
}

// Links only a code that differs from the one already linked. Otherwise passing through the field
// would link the vehicle, and possibly the customer, again.
void TFrameDDTEdit2::EditCodiceVeicoloExit()
{
    if (EditCodiceVeicolo->text() != CodiceVeicoloAgganciato) AgganciaVeicolo();
}

void TFrameDDTEdit2::AgganciaVeicolo()
{
    // AgganciaVeicoloTestata receives the customer field as well. If it answers true, that
    // customer is linked in turn, with all its defaults.
    if (AgganciaVeicoloTestata(ModuloDocumenti, EditCodiceVeicolo, CodiceVeicoloAgganciato, EditCodiceCliente))
        AgganciaCliente();
}

void TFrameDDTEdit2::ButtonCodiceVeicoloClick()
{
    TRichiestaApertura r = richiesta(QStringLiteral("SettaPerRicerca"));
    if (RicercaVeicoloTestata(r, EditCodiceVeicolo)) AgganciaVeicolo();
}

void TFrameDDTEdit2::ButtonEditaVeicoloClick()
{
    editaVeicolo(EditCodiceVeicolo, ModuloDocumenti != nullptr, [this] { EditCodiceVeicoloChange(); },
                 [this] { AgganciaVeicolo(); });
}

// ---------------------------------------------------------------- notes

void TFrameDDTEdit2::ButtonNoteClick()
{
    QString note = MemoNote->toPlainText();
    // The memo is rewritten only if the dialog answers true, so cancelling leaves the text and its
    // undo history alone.
    if (ModificaNoteTestataDDT(this, note)) MemoNote->setPlainText(note);
}

void TFrameDDTEdit2::ButtonInsPercOneriClick()
{
    // The percentage dialog needs the document module, so without it the button does nothing.
    if (!ModuloDocumenti) return;
    QString note = MemoNote->toPlainText();
    if (InserisciPercOneri(this, note, EditTotale->text(), *ModuloDocumenti, EditID->text())) MemoNote->setPlainText(note);
}

// ---------------------------------------------------------------- save

bool TFrameDDTEdit2::decidiCausale(int modo, bool& scriviCausale)
{
    // Decides whether saving writes the transport reason; the answer is in scriviCausale, while
    // the returned value is true on every path. A reason from the customer's tags comes first,
    // then the type's default. On an existing note an empty reason is filled in, and a different
    // one is replaced only if the type was changed and the user agrees.
    scriviCausale = false;
    if (!CausaleTrasportoCliente.isEmpty()) {
        scriviCausale = true;
        return true;
    }
    const QString predefinita = causaleDefaultSelezionata();
    if (predefinita.isEmpty()) return true;
    if (modo == Inserimento) {
        scriviCausale = true;
        return true;
    }
    const QString attuale = campo(QStringLiteral("CAUSALETRASPORTO"));
    if (attuale.isEmpty()) {
        // For example, a stored "VENDITA" with a default "RESO" leads to the question after a
        // change of type; with the type unchanged it stays "VENDITA".
        scriviCausale = true;
    } else if (attuale != predefinita && campo(QStringLiteral("TIPODOCUMENTO")) != tipoSelezionato()) {
        scriviCausale = plat::messageDlg(QStringLiteral("Attenzione: il tipo documento selezionato propone una causale "
                                                        "trasporto differente da quella attualmente associata al "
                                                        "documento. Cambiare la causale?"),
                                         plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes;
    }
    return true;
}

// Checks the vehicle against the customer and the kilometres as a whole number. An empty field
// passes, "12,5" is refused.
bool TFrameDDTEdit2::verificaVeicolo()
{
    const QString errore = ErroreVeicoloTestata(ModuloDocumenti, EditCodiceVeicolo->text(), EditCodiceCliente->text());
    if (!errore.isEmpty()) {
        avviso(errore);
        return false;
    }
    if (!EditKm->text().isEmpty()) {
        bool ok = false;
        EditKm->text().toInt(&ok);
        if (!ok) {
            avviso(QStringLiteral("Inserire un valore numerico valido per i Km"));
            EditKm->setFocus();
            return false;
        }
    }
    return true;
}

// Runs the checks, then saves through scrivi. A failed check does not return at once but clears
// the result, which the later steps consult before they run.
bool TFrameDDTEdit2::Memorizza(const QString& id, int modo)
{
    bool risultato = true;
    if (tipoSelezionato().isEmpty()) {
        avviso(QStringLiteral("Attenzione: è necessario specificare un tipo documento"));
        risultato = false;
    }
    const QString operatore = EditOperatore->text();
    // The operator is checked only if it can be changed. The code must be a number and exist in
    // OPERATOR; an empty one is allowed.
    if (risultato && !operatore.isEmpty() && consentiCambioOp_) {
        bool intero = false;
        const int codice = operatore.toInt(&intero);
        bool esiste = false;
        if (intero) {
            nuovaLettura();
            ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT CODICE FROM OPERATOR WHERE CODICE = :CODICE"),
                              {{QStringLiteral("CODICE"), codice}});
            QueryAux2.open();
            esiste = !QueryAux2.eof();
            QueryAux2.close();
        }
        if (!esiste) {
            avviso(QStringLiteral("Attenzione: specificare un operatore valido"));
            risultato = false;
        }
    }
    bool scriviCausale = false;
    if (risultato) {
        // A keyboard shortcut saves without moving the focus, so the field's exit has not run yet.
        // The link must come before decidiCausale, because the customer's tags may bring a
        // transport reason.
        if (EditCodiceCliente->hasFocus()) EditCodiceClienteExit();
        risultato = decidiCausale(modo, scriviCausale);
    }
    if (risultato && GestioneVeicoli) risultato = verificaVeicolo();
    // The duplicate and transport-cost checks run whatever came before.
    if (!EditNDocumento->text().isEmpty() &&
        VerificaDuplicazioneDoc(EditDataDocumento->text(), EditNDocumento->text(), EditLinea->text(), id))
        risultato = false;
    if (!ModoCarico && !CheckFatturato->isChecked() && ModuloDocumenti)
        ModuloDocumenti->CheckSpeseTrasporto(EditCodiceCliente->text(), Vettore, Porto, TrasportoACura, SpeseTrasporto);
    if (!risultato) return false;

    if (ModoCarico && ModuloDocumenti) {
        // The saved type becomes the module's current one, which CaricaTipiDocumento proposes for
        // the next note. It replaces a type already held and does not create one.
        if (!ModuloDocumenti->TipoDocCorrenteCar.isEmpty()) ModuloDocumenti->TipoDocCorrenteCar = tipoSelezionato();
        else if (!ModuloDocumenti->TipoDocCorrente.isEmpty()) ModuloDocumenti->TipoDocCorrente = tipoSelezionato();
    }
    return scrivi(id, modo, scriviCausale);
}

// Collects the columns and hands them to memorizzaTestata. A column that is not added here is not
// part of the write, which is how the reason, the invoiced and printed flags and the vehicle are
// left alone when they do not apply.
bool TFrameDDTEdit2::scrivi(const QString& id, int modo, bool scriviCausale)
{
    TColonneTestata colonne;
    auto metti = [&colonne](const char* colonna, const QVariant& valore) { colonne.Metti(colonna, valore); };

    const QString codice = EditCodiceCliente->text();
    // Unlike TipoCliForCorrente this keeps an empty kind apart, because it decides two columns.
    // "C" or an empty kind fills the customer and nulls the supplier, "F" does the reverse, and
    // any other value fills both.
    const QString tipoCliFor = ComboTipoDoc->currentIndex() > 0 && ComboTipoDoc->currentIndex() < ComboTipiDocCliFor.size()
                                   ? ComboTipiDocCliFor.at(ComboTipoDoc->currentIndex())
                                   : QString();
    const bool cliente = tipoCliFor != QLatin1String("F");
    const bool fornitore = !tipoCliFor.isEmpty() && tipoCliFor != QLatin1String("C");
    const int partenza = ComboLuogoDiPartenza->currentIndex();

    metti("DATADOCUMENTO", DataDigitata(EditDataDocumento->text()));
    metti("NDOCUMENTO", TestoTalQuale(EditNDocumento->text()));
    metti("TIPODOCUMENTO", TestoTalQuale(tipoSelezionato()));
    metti("CODICECLIENTE", cliente ? TestoTalQuale(codice) : QVariant());
    metti("CODICEFORNITORE", fornitore ? TestoTalQuale(codice) : QVariant());
    // The customer's reason prevails over the type's default, in the same order as in
    // decidiCausale.
    if (scriviCausale)
        metti("CAUSALETRASPORTO",
              TestoTalQuale(CausaleTrasportoCliente.isEmpty() ? causaleDefaultSelezionata() : CausaleTrasportoCliente));
    metti("CODICEINTESTATARIOFATT", TestoTalQuale(EditCodiceIntestatarioFattura->text()));
    metti("GENERARENOTEESENZIONE", CheckGenerareNoteEsenzione->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    metti("LUOGODIPARTENZA", partenza > 0 && partenza < ComboCodLuogoDiPartenza.size()
                                 ? TestoTalQuale(ComboCodLuogoDiPartenza.at(partenza))
                                 : QVariant());
    metti("RAGSOCDEST", TestoONull(MemoRagSocDest->toPlainText()));
    metti("INDIRIZZODEST", TestoONull(EditIndirizzoDest->text()));
    metti("CAPDEST", TestoONull(EditCapDest->text()));
    metti("CITTADEST", TestoONull(EditCittaDest->text()));
    metti("PROVINCIADEST", TestoONull(EditProvinciaDest->text()));
    metti("NAZIONEDEST", TestoONull(EditNazioneDest->text()));
    const std::pair<const char*, const QString*> tenuti[] = {
        {"VETTORE", &Vettore},         {"TRASPORTOACURA", &TrasportoACura},   {"PORTO", &Porto},
        {"STATOCONTOTERZI", &StatoContoTerzi}, {"CODICEPAGAMENTO", &CodicePagamento}, {"CODICEBANCA", &CodiceBanca},
        {"BANCA", &Banca},             {"CODICEBANCAABI", &CodiceBancaAbi},   {"CODICESPORTELLOCAB", &CodiceSportelloCab},
        {"AGENTE", &Agente}};
    for (const auto& [colonna, v] : tenuti) metti(colonna, TestoTalQuale(*v));
    metti("NOTE", TestoONull(MemoNote->toPlainText()));
    // An empty operator is stored as null, since as a number it would become 0.
    metti("OPERATORE", EditOperatore->text().isEmpty() ? QVariant() : QVariant(EditOperatore->text().toInt()));
    if (consentiManAvanz_) {
        metti("FATTURATO", CheckFatturato->isChecked() ? 1 : 0);
        metti("STAMPATO", CheckStampato->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    metti("ASPETTOBENI", TestoTalQuale(AspettoBeni));
    metti("MOSTRAINVALUTA", TestoTalQuale(MostraInValuta));
    metti("DIVISA", TestoTalQuale(Divisa));
    QString cambio = Cambio;
    // The rate is a text with a decimal comma: "1.234,56" becomes "1234,56" and then "1234.56",
    // read as 1234.56. The dots must go first, or the new decimal point would be removed too.
    cambio.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    metti("CAMBIO", cambio.isEmpty() ? QVariant() : QVariant(cambio.toDouble()));
    if (GestioneVeicoli) {
        metti("CODICEVEICOLO", TestoONull(EditCodiceVeicolo->text()));
        metti("KM", EditKm->text().isEmpty() ? QVariant() : QVariant(EditKm->text().toInt()));
    }
    metti("PROTOCOLLOESAGENZIAENTRATE", TestoONull(ProtocolloEsAgenziaEntrate));
    metti("DATAPROTESAGENZIAENTRATE", DataProtEsAgenziaEntrate);
    // If the line does not show a sender or recipient, the column is set to null, even if the
    // hidden field still holds a code.
    metti(ModoCarico ? "CODICEDESTINATARIO" : "CODICEEMITTENTE",
          lineaConEmittDest() ? TestoTalQuale(EditEmittDest->text()) : QVariant());
    // Costs under a cent count as none: 0.005 is stored as null, 12.50 as it is.
    metti("SPESETRASPORTO", SpeseTrasporto > 0.009L ? QVariant(double(SpeseTrasporto)) : QVariant());
    if (!ModoCarico) {
        metti("TRASPORTO_MAIL", TestoONull(TrasportoMail));
        metti("TRASPORTO_TELEFONO", TestoONull(TrasportoTelefono));
    }

    // A new note whose header cannot be saved is not left half made.
    return memorizzaTestata(colonne, TabellaTestataDDT, id,
                            modo == Inserimento ? TModoTestata::Nuovo : TModoTestata::Modifica, true);
}

// ---------------------------------------------------------------- number checks

bool TFrameDDTEdit2::VerificaDuplicazioneDoc(const QString& data, const QString& numero, const QString& linea,
                                            const QString& id)
{
    // Every read of the check sees what other users have committed.
    nuovaLettura();
    // Looks for another note with the same number and answers true if that must stop the caller.
    // How far the search goes depends on the note: same partner for incoming ones, same line and
    // year for outgoing notes to customers, same line and date for outgoing notes to suppliers.
    ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT NOVALIDAZDUPLICAZNUM FROM LINEE WHERE NOME = :NOME"),
                      {{QStringLiteral("NOME"), linea}});
    QueryAux2.open();
    // On a line with this flag at 1 the user still gets the warning, but the answer is false and
    // the note can be saved.
    const bool soft = !QueryAux2.eof() && !QueryAux2.field(0)->isNull() && QueryAux2.field(0)->asInteger() == 1;
    QueryAux2.close();

    const QDate giorno = DataDigitata(data);
    // The line, partner and kind of the note checked: the caller's line,
    // the frame's partner unless the closing set the note's own.
    const QString lineaFrame = linea;
    const QString codice = partnerControllo_ ? codiceControllo_ : EditCodiceCliente->text();
    const bool diFornitore = (partnerControllo_ ? tipoCliForControllo_ : TipoCliForCorrente()) == QLatin1String("F");
    // A table name cannot be a parameter and goes into the text of the statement, so it passes
    // through checkedIdentifier first.
    const QString tabella = checkedIdentifier(TabellaTestataDDT);

    // The date of the first other note of the frame's line with the number
    // and the further condition; empty when there is none.
    auto primaNota = [&](const QString& condizione, ParametriSql parametri, bool& trovata) {
        // The parameters arrive by value, so what is added here does not pile up in the caller's
        // list when there is a second search. Excluding the note's own ID keeps a saved note from
        // being its own duplicate.
        parametri.emplace_back(QStringLiteral("NUMERO"), numero);
        parametri.emplace_back(QStringLiteral("LINEA"), lineaFrame);
        parametri.emplace_back(QStringLiteral("ID"), id.toLongLong());
        ImpostaIstruzione(QueryAux2,
                          QStringLiteral("SELECT DATADOCUMENTO FROM %1 WHERE NDOCUMENTO = :NUMERO AND LINEA = :LINEA "
                                         "AND ID <> :ID AND %2 ORDER BY ID")
                              .arg(tabella, condizione),
                          parametri);
        QueryAux2.open();
        trovata = !QueryAux2.eof();
        const QString d = trovata ? QueryAux2.field(0)->asString() : QString();
        QueryAux2.close();
        return d;
    };
    const QString inData = QStringLiteral("DATADOCUMENTO = :DATA");
    const QString inAnno = QStringLiteral("EXTRACT(YEAR FROM DATADOCUMENTO) = :ANNO");
    const ParametriSql perData{{QStringLiteral("DATA"), giorno}};
    // An unreadable date gives a null year. In SQL a comparison with null is never true, so the
    // search by year then finds nothing.
    const ParametriSql perAnno{{QStringLiteral("ANNO"), giorno.isValid() ? QVariant(giorno.year()) : QVariant()}};
    const QString messaggioData = QStringLiteral("Attenzione: esiste già un documento n° ") + numero +
                                  QStringLiteral(" in data ") + data;
    auto messaggioLinea = [&](const QString& dataTrovata) {
        return QStringLiteral("Attenzione: esiste già un documento n° ") + numero + QStringLiteral(" per la linea ") +
               lineaFrame + QStringLiteral(" in data ") + dataTrovata;
    };

    bool trovata = false;
    if (ModoCarico) {
        // The same partner: customer or supplier by the type's kind.
        QString partner = diFornitore ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE");
        ParametriSql perPartner;
        if (codice.isEmpty()) {
            // A note without a partner is compared with others without one. This needs IS NULL,
            // because an equality with null would match no row.
            partner += QStringLiteral(" IS NULL");
        } else {
            partner += QStringLiteral(" = :CODICE");
            perPartner.emplace_back(QStringLiteral("CODICE"), codice);
        }
        ParametriSql a = perData, b = perAnno;
        a.insert(a.end(), perPartner.begin(), perPartner.end());
        b.insert(b.end(), perPartner.begin(), perPartner.end());
        // The same date is searched first, as it gives the more precise message, and the whole
        // year only if that finds nothing. Number 15 from one supplier in March is thus reported
        // again in June of the same year.
        primaNota(inData + QStringLiteral(" AND ") + partner, a, trovata);
        if (trovata) {
            avviso(messaggioData);
        } else {
            const QString d = primaNota(inAnno + QStringLiteral(" AND ") + partner, b, trovata);
            if (trovata) avviso(messaggioLinea(d));
        }
    } else if (!diFornitore) {
        // For customers the number must be unique within line and year, whoever the customer is.
        const QString d = primaNota(inAnno, perAnno, trovata);
        if (trovata) avviso(messaggioLinea(d));
    } else {
        // For suppliers on outgoing notes only the same date counts; the same number on another
        // day is accepted without a message.
        primaNota(inData, perData, trovata);
        if (trovata) avviso(messaggioData);
    }
    return trovata && !soft;
}

// Sets the partner that the duplicate check uses from now on in place of the page's. It serves a
// caller that checks a note whose partner is not the one in the fields.
void TFrameDDTEdit2::ImpostaPartnerControllo(const QString& codice, const QString& tipoCliFor)
{
    partnerControllo_ = true;
    codiceControllo_ = codice;
    tipoCliForControllo_ = tipoCliFor;
}

bool TFrameDDTEdit2::VerificaRegolaritaDataNumeroDoc(const QString& data, const QString& numero, const QString& linea,
                                                    const QString& id)
{
    const int attese = cifreNumeroLinea(linea);
    // The count of digits is a matter for the user: with 5 expected and 3 found the question
    // appears, and a yes goes on to the next check. An expected count of 0 means that the line
    // sets no rule.
    if (attese > 0 && attese != CifreIniziali(numero)) {
        const QString domanda = QStringLiteral("Attenzione: la linea corrente prevede ") + QString::number(attese) +
                                QStringLiteral(" cifre per il numero documento.") + QLatin1Char('\n') +
                                QStringLiteral("Continuare lo stesso?");
        if (plat::messageDlg(domanda, plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes) return false;
    }
    // Note the reversed sense: this method answers true if the number is acceptable, the duplicate
    // check answers true if it is not.
    return !VerificaDuplicazioneDoc(data, numero, linea, id);
}

// ---------------------------------------------------------------- date and number, help

void TFrameDDTEdit2::ButtonDataDocumentoClick()
{
    // The common dialog receives the check as a function, so date and number are tested on what
    // the dialog holds, before they reach the page.
    cambiaDataNumero(false, [this](TCambioDataNumDocForm& dialogo) { return CambioDataNumDocFormClose(dialogo); });
}

bool TFrameDDTEdit2::CambioDataNumDocFormClose(TCambioDataNumDocForm& dialogo)
{
    // The date and number come from the dialog, the line and ID from the page, as those two are
    // not being changed.
    return VerificaRegolaritaDataNumeroDoc(dialogo.EditDataDoc->text(), dialogo.EditNumeroDoc->text(), EditLinea->text(),
                                           EditID->text());
}

void TFrameDDTEdit2::ButtonHelpClick()
{
    avviso(QStringLiteral("E´ obbligatorio completare il documento con un cliente e un testo per poterlo memorizzare.") +
           QLatin1Char('\n') + QStringLiteral("In alternativa su piò solo premere annulla"));
}

} // namespace warf
