#include "documents/transport_notes/list/FrameDDTEdit1.h"

#include <QDate>
#include <QStyle>
#include <algorithm>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/dialogs/ViewQRCode.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "framework/context/TabXForm.h"
#include "framework/copypaste/CopiaIncolla.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const QColor clBackground(212, 208, 200);   // the colour of the read-only fields

QString L(const char* s) { return QString::fromLatin1(s); }

void colora(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

bool acceso(const QString& valore) { return valore == QLatin1String("1"); }

// The address as the decoders show it: street, then ", " and the house
// number when there is one.
QString indirizzo(plat::Query& q)
{
    QString s = q.fieldByName(QStringLiteral("INDIRIZZO")).asString();
    const QString civico = q.fieldByName(QStringLiteral("NUMEROCIVICO")).asString();
    if (!civico.isEmpty()) s += QStringLiteral(", ") + civico;
    return s;
}

// Columns of the notes list, in their order; each is read from the header
// table except the two names of the joined party tables.
const char* const kColonneComuni[] = {
    "ID", "LINEA", "DATADOCUMENTO", "NDOCUMENTO", "CODICECLIENTE", "#CLIENTI.RAGSOC", "CODICEFORNITORE",
    "#FORNITO.RAGSOC AS RAGSOC1", "RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST",
    "CAUSALETRASPORTO", "DATAINIZIOTRASP", "ORAINIZIOTRASP", "TRASPORTOACURA", "VETTORE", "PORTO", "PESO",
    "COLLI", "ASPETTOBENI", "SPESETRASPORTO", "SPESEIMBALLO", "NOTE", "LUOGODIPARTENZA", "FATTURATO",
    "STAMPATO", "SCARICATO", "TIPODOCUMENTO", "CODICEINTESTATARIOFATT", "STATOCONTOTERZI",
    "GENERARENOTEESENZIONE", "CODICEPAGAMENTO", "DECORRENZAPAGAMENTO", "CODICEBANCA", "BANCA",
    "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE", "AGENTE", "DIVISA", "CAMBIO", "MOSTRAINVALUTA",
    "TOTALEIMPONIBILE", "OPERATORE", "INFO1", "INFO2", "DATACARICO", "COSTIDELCORRIERE", "TIPODOCFATTURA",
    "DATAFATTURA", "NUMEROFATTURA", "IDFATTURA", "ID_DOC_CREATO", "LINEA_DOC_CREATO", "ID_DOC_CREANTE",
    "LINEA_DOC_CREANTE",
};
const char* const kColonneUscita[] = {"STATUS_SPEDIZ",  "INFO3",         "CONTRASSEGNO",
                                      "IMPORTOCONTRASSEGNO", "TRASPORTO_MAIL", "TRASPORTO_TELEFONO"};

} // namespace

// ---------------------------------------------------------------- construction

TFrameDDTEdit1::TFrameDDTEdit1(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameDDTEdit1"));
    SourceDDT = new plat::DataSource(this);
    SourceDDT->setAutoEdit(false);

    for (QTimer* t : {&TimerCodiceCliente, &TimerIntestFatt, &TimerOperatore, &TimerVeicolo, &TimerEmittDest}) {
        t->setSingleShot(true);
        t->setInterval(400);
    }
    TimerAllegati.setSingleShot(true);
    TimerAllegati.setInterval(1000);
    // Owned by the frame, so that their events are those of the window:
    // a failure in a decoder is shown, never let out of the event loop.
    for (QTimer* t : {&TimerCodiceCliente, &TimerIntestFatt, &TimerOperatore, &TimerVeicolo, &TimerEmittDest, &TimerAllegati})
        t->setParent(this);
    connect(&TimerCodiceCliente, &QTimer::timeout, this, [this] { TimerCodiceClienteTimer(); });
    connect(&TimerIntestFatt, &QTimer::timeout, this, [this] { TimerIntestFattTimer(); });
    connect(&TimerOperatore, &QTimer::timeout, this, [this] { TimerOperatoreTimer(); });
    connect(&TimerVeicolo, &QTimer::timeout, this, [this] { TimerVeicoloTimer(); });
    connect(&TimerEmittDest, &QTimer::timeout, this, [this] { TimerEmittDestTimer(); });
    connect(&TimerAllegati, &QTimer::timeout, this, [this] { TimerAllegatiTimer(); });

    auto* principale = new QHBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);
    auto* sinistra = new QVBoxLayout;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(1);
    sinistra->addLayout(g);
    principale->addLayout(sinistra, 1);

    auto ed = [&](const char* nome, const char* campo, QWidget* padre = nullptr) {
        auto* e = new plat::DBEdit(padre ? padre : this);
        e->setObjectName(L(nome));
        e->setDataSource(SourceDDT);
        e->setDataField(L(campo));
        e->setReadOnly(true);
        colora(e, clBackground);
        return e;
    };
    auto lab = [&](const char* nome, QWidget* padre = nullptr) {
        auto* l = new QLabel(padre ? padre : this);
        l->setObjectName(L(nome));
        return l;
    };
    auto pulsante = [&](const char* nome, const QString& testo, QWidget* padre = nullptr) {
        auto* b = new QPushButton(testo, padre ? padre : this);
        b->setObjectName(L(nome));
        return b;
    };
    auto check = [&](const char* nome, const QString& testo, const char* campo) {
        auto* c = new plat::DBCheckBox(testo, this);
        c->setObjectName(L(nome));
        c->setDataSource(SourceDDT);
        c->setDataField(L(campo));
        c->setReadOnly(true);
        return c;
    };

    // Filters: line and type.
    int r = 0;
    ButtonLinea = pulsante("ButtonLinea", QStringLiteral("Linea"));
    ComboLinea = new QComboBox(this);
    ComboLinea->setObjectName(QStringLiteral("ComboLinea"));
    ButtonTipoDocumento = pulsante("ButtonTipoDocumento", QStringLiteral("Tipo"));
    ComboTipoDoc = new QComboBox(this);
    ComboTipoDoc->setObjectName(QStringLiteral("ComboTipoDoc"));
    LabelTipoDoc = lab("LabelTipoDoc");
    ImmagineLinea = lab("ImmagineLinea");
    g->addWidget(ButtonLinea, r, 0);
    g->addWidget(ComboLinea, r, 1);
    g->addWidget(ButtonTipoDocumento, r, 2);
    g->addWidget(ComboTipoDoc, r, 3);
    g->addWidget(LabelTipoDoc, r, 4, 1, 2);
    g->addWidget(ImmagineLinea, r, 6);
    ++r;

    // Document barcode and quick rows.
    EditRicercaSerDoc = new QLineEdit(this);
    EditRicercaSerDoc->setObjectName(QStringLiteral("EditRicercaSerDoc"));
    CheckTestoRapido = new QCheckBox(QStringLiteral("Testo rapido"), this);
    CheckTestoRapido->setObjectName(QStringLiteral("CheckTestoRapido"));
    ButtonSerDoc = pulsante("ButtonSerDoc", QStringLiteral("Ser. Doc."));
    EditSerDoc = ed("EditSerDoc", "SERDOC");
    ImageQRCode = lab("ImageQRCode");
    ImageQRCode->setText(QStringLiteral("QR"));
    ImageQRCode->setCursor(Qt::PointingHandCursor);
    ImageQRCode->installEventFilter(this);
    g->addWidget(ButtonSerDoc, r, 0);
    g->addWidget(EditSerDoc, r, 1);
    g->addWidget(ImageQRCode, r, 2);
    g->addWidget(EditRicercaSerDoc, r, 3);
    g->addWidget(CheckTestoRapido, r, 4);
    ++r;

    // Date, number, type, ID.
    ButtonDataNumero = pulsante("ButtonDataNumero", QStringLiteral("     &Data / Numero"));
    EditDataDocumento = ed("EditDataDocumento", "DATADOCUMENTO");
    EditNDocumento = ed("EditNDocumento", "NDOCUMENTO");
    ButtonTipoDoc = pulsante("ButtonTipoDoc", QStringLiteral("Tipo Doc."));
    EditTipoDocumento = ed("EditTipoDocumento", "TIPODOCUMENTO");
    EditID = ed("EditID", "ID");
    EditLinea = ed("EditLinea", "LINEA");
    EditLinea->hide();
    g->addWidget(ButtonDataNumero, r, 0);
    g->addWidget(EditDataDocumento, r, 1);
    g->addWidget(EditNDocumento, r, 2);
    g->addWidget(ButtonTipoDoc, r, 3);
    g->addWidget(EditTipoDocumento, r, 4);
    g->addWidget(EditID, r, 5);
    ++r;

    // Customer or supplier, decoded.
    ButtonCodiceCliente = pulsante("ButtonCodiceCliente", QStringLiteral("Cliente"));
    EditCodiceCliente = ed("EditCodiceCliente", "CODICECLIENTE");
    LabelRagSoc = lab("LabelRagSoc");
    LabelSegnalazione = lab("LabelSegnalazione");
    LabelSegnalazione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    g->addWidget(ButtonCodiceCliente, r, 0);
    g->addWidget(EditCodiceCliente, r, 1);
    g->addWidget(LabelRagSoc, r, 2, 1, 3);
    g->addWidget(LabelSegnalazione, r, 5, 1, 2);
    ++r;
    LabelIndirizzo = lab("LabelIndirizzo");
    LabelCap = lab("LabelCap");
    LabelCitta = lab("LabelCitta");
    LabelProvincia = lab("LabelProvincia");
    LabelPaese = lab("LabelPaese");
    g->addWidget(LabelIndirizzo, r, 1, 1, 2);
    g->addWidget(LabelCap, r, 3);
    g->addWidget(LabelCitta, r, 4);
    g->addWidget(LabelProvincia, r, 5);
    g->addWidget(LabelPaese, r, 6);
    ++r;

    // Invoice holder.
    ButtonIntestFatt = pulsante("ButtonIntestFatt", QStringLiteral("&5.Int.Fatt.  "));
    EditCodiceIntestFatt = ed("EditCodiceIntestFatt", "CODICEINTESTATARIOFATT");
    LabelRagSocIntestFatt = lab("LabelRagSocIntestFatt");
    LabelIndirizzoIntestFatt = lab("LabelIndirizzoIntestFatt");
    LabelCapIntestFatt = lab("LabelCapIntestFatt");
    LabelCittaIntestFatt = lab("LabelCittaIntestFatt");
    LabelProvinciaIntestFatt = lab("LabelProvinciaIntestFatt");
    g->addWidget(ButtonIntestFatt, r, 0);
    g->addWidget(EditCodiceIntestFatt, r, 1);
    g->addWidget(LabelRagSocIntestFatt, r, 2, 1, 2);
    g->addWidget(LabelIndirizzoIntestFatt, r, 4);
    g->addWidget(LabelCapIntestFatt, r, 5);
    g->addWidget(LabelCittaIntestFatt, r, 6);
    g->addWidget(LabelProvinciaIntestFatt, r, 7);
    ++r;

    // Destination.
    EditRagSocDest = ed("EditRagSocDest", "RAGSOCDEST");
    EditIndirizzoDest = ed("EditIndirizzoDest", "INDIRIZZODEST");
    EditCapDest = ed("EditCapDest", "CAPDEST");
    EditCittaDest = ed("EditCittaDest", "CITTADEST");
    EditProvinciaDest = ed("EditProvinciaDest", "PROVINCIADEST");
    EditNazioneDest = ed("EditNazioneDest", "NAZIONEDEST");
    g->addWidget(new QLabel(QStringLiteral("Destinazione"), this), r, 0);
    g->addWidget(EditRagSocDest, r, 1, 1, 3);
    g->addWidget(EditIndirizzoDest, r, 4, 1, 3);
    ++r;
    g->addWidget(EditCapDest, r, 1);
    g->addWidget(EditCittaDest, r, 2, 1, 2);
    g->addWidget(EditProvinciaDest, r, 4);
    g->addWidget(EditNazioneDest, r, 5);
    ++r;

    // Notes, taxable total, departure place, warehouse, switches.
    ButtonNote = pulsante("ButtonNote", QStringLiteral("Note"));
    MemoNote = new plat::DBMemo(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setDataSource(SourceDDT);
    MemoNote->setDataField(QStringLiteral("NOTE"));
    MemoNote->setReadOnly(true);
    MemoNote->setMaximumHeight(60);
    colora(MemoNote, clBackground);
    g->addWidget(ButtonNote, r, 0);
    g->addWidget(MemoNote, r, 1, 1, 6);
    ++r;
    ButtonTotImp = pulsante("ButtonTotImp", QStringLiteral("Tot. imp."));
    EditTotaleImponibile = ed("EditTotaleImponibile", "TOTALEIMPONIBILE");
    EditLuogoDiPartenza = ed("EditLuogoDiPartenza", "LUOGODIPARTENZA");
    EditLuogoDiPartenza->hide();
    LabelPartenza = lab("LabelPartenza");
    LabelMag = lab("LabelMag");
    g->addWidget(ButtonTotImp, r, 0);
    g->addWidget(EditTotaleImponibile, r, 1);
    g->addWidget(LabelPartenza, r, 2, 1, 2);
    g->addWidget(LabelMag, r, 4, 1, 3);
    ++r;
    CheckScaricato = new QCheckBox(QStringLiteral("Scar. Mag."), this);
    CheckScaricato->setObjectName(QStringLiteral("CheckScaricato"));
    CheckScaricato->setAttribute(Qt::WA_TransparentForMouseEvents);
    CheckScaricato->setFocusPolicy(Qt::NoFocus);
    EditScaricato = ed("EditScaricato", "SCARICATO");
    CheckFatturato = check("CheckFatturato", QStringLiteral("Fatturato"), "FATTURATO");
    CheckStampato = check("CheckStampato", QStringLiteral("Stampato"), "STAMPATO");
    CheckNoteEsenz = check("CheckNoteEsenz", QStringLiteral("Note Esenz."), "GENERARENOTEESENZIONE");
    g->addWidget(CheckScaricato, r, 0);
    g->addWidget(EditScaricato, r, 1);
    g->addWidget(CheckFatturato, r, 2);
    g->addWidget(CheckStampato, r, 3);
    g->addWidget(CheckNoteEsenz, r, 4);
    LabelPrebolle = lab("LabelPrebolle");
    LabelPrebolle->setText(QStringLiteral("Pre-bolle da lavorare"));
    LabelPrebolle->hide();
    g->addWidget(LabelPrebolle, r, 5, 1, 2);
    ++r;

    // Operator.
    PanelOperatore = new QWidget(this);
    PanelOperatore->setObjectName(QStringLiteral("PanelOperatore"));
    {
        auto* l = new QHBoxLayout(PanelOperatore);
        l->setContentsMargins(0, 0, 0, 0);
        ButtonOperatore = pulsante("ButtonOperatore", QStringLiteral("Operatore"), PanelOperatore);
        EditOperatore = ed("EditOperatore", "OPERATORE", PanelOperatore);
        LabelOperatore = lab("LabelOperatore", PanelOperatore);
        l->addWidget(ButtonOperatore);
        l->addWidget(EditOperatore);
        l->addWidget(LabelOperatore, 1);
    }
    PanelOperatore->hide();
    g->addWidget(PanelOperatore, r, 0, 1, 4);

    // Vehicle.
    PanelVeicolo = new QWidget(this);
    PanelVeicolo->setObjectName(QStringLiteral("PanelVeicolo"));
    {
        auto* l = new QHBoxLayout(PanelVeicolo);
        l->setContentsMargins(0, 0, 0, 0);
        ButtonConsultaVeicolo = pulsante("ButtonConsultaVeicolo", QStringLiteral("Consulta veicolo"), PanelVeicolo);
        EditCodiceVeicolo = ed("EditCodiceVeicolo", "", PanelVeicolo);
        EditKM = ed("EditKM", "", PanelVeicolo);
        LabelVeicolo = lab("LabelVeicolo", PanelVeicolo);
        l->addWidget(ButtonConsultaVeicolo);
        l->addWidget(EditCodiceVeicolo);
        l->addWidget(EditKM);
        l->addWidget(LabelVeicolo, 1);
    }
    PanelVeicolo->hide();
    g->addWidget(PanelVeicolo, r, 4, 1, 4);
    ++r;

    // Sender or recipient.
    PanelEmittDest = new QWidget(this);
    PanelEmittDest->setObjectName(QStringLiteral("PanelEmittDest"));
    {
        auto* l = new QHBoxLayout(PanelEmittDest);
        l->setContentsMargins(0, 0, 0, 0);
        ShapeEmittDest = lab("ShapeEmittDest", PanelEmittDest);
        ShapeEmittDest->setFrameShape(QFrame::Box);
        ShapeEmittDest->setStyleSheet(QStringLiteral("border: 1px solid yellow;"));
        ShapeEmittDest->setFixedWidth(4);
        ButtonEmittDest = pulsante("ButtonEmittDest", QStringLiteral("Emittente"), PanelEmittDest);
        EditEmittDest = ed("EditEmittDest", "", PanelEmittDest);
        MemoEmittDest = new QPlainTextEdit(PanelEmittDest);
        MemoEmittDest->setObjectName(QStringLiteral("MemoEmittDest"));
        MemoEmittDest->setReadOnly(true);
        MemoEmittDest->setMaximumHeight(40);
        colora(MemoEmittDest, clBackground);
        l->addWidget(ShapeEmittDest);
        l->addWidget(ButtonEmittDest);
        l->addWidget(EditEmittDest);
        l->addWidget(MemoEmittDest, 1);
    }
    g->addWidget(PanelEmittDest, r, 0, 1, 8);
    ++r;

    // Attachments.
    ButtonAllegati = pulsante("ButtonAllegati", QStringLiteral("&Allegati"));
    GridAllegati = new QTableView(this);
    GridAllegati->setObjectName(QStringLiteral("GridAllegati"));
    GridAllegati->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAllegati->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridAllegati->verticalHeader()->hide();
    GridAllegati->horizontalHeader()->setStretchLastSection(true);
    GridAllegati->setMaximumHeight(80);
    colora(GridAllegati, clBackground);
    connect(GridAllegati, &QTableView::doubleClicked, this, [this] { GridAllegatiDblClick(); });
    g->addWidget(ButtonAllegati, r, 0);
    g->addWidget(GridAllegati, r, 1, 1, 7);
    ++r;
    g->setRowStretch(r, 1);

    // The button column.
    auto* destra = new QVBoxLayout;
    destra->setSpacing(1);
    principale->addLayout(destra);
    ButtonNuovo = pulsante("ButtonNuovo", QStringLiteral("Nuovo"));
    ButtonEdit = pulsante("ButtonEdit", QStringLiteral("Edit"));
    ButtonElimina = pulsante("ButtonElimina", QStringLiteral("Elimina"));
    ButtonRicerche = pulsante("ButtonRicerche", QStringLiteral("Ricerche"));
    ButtonTesto = pulsante("ButtonTesto", QStringLiteral("&3.Testo      "));
    ButtonScaricaMagazzino = pulsante("ButtonScaricaMagazzino", QStringLiteral("Scar. Ma&g."));
    ButtonVisualizza = pulsante("ButtonVisualizza", QStringLiteral("Visualizza"));
    ButtonStampa = pulsante("ButtonStampa", QStringLiteral("Stampa"));
    ButtonStampa2 = pulsante("ButtonStampa2", QStringLiteral("Stampa 2"));
    ButtonStampaEticArt = pulsante("ButtonStampaEticArt", QStringLiteral("Stampa Etic. &Art."));
    ButtonClientiConOrdini = pulsante("ButtonClientiConOrdini", QStringLiteral("Cli con &Ord"));
    ButtonCliConBackOrd = pulsante("ButtonCliConBackOrd", QStringLiteral("Cli con Bac&kOrd"));
    ButtonTrasporto = pulsante("ButtonTrasporto", QStringLiteral("&4.Trasporto"));
    ButtonConsultaCli = pulsante("ButtonConsultaCli", QStringLiteral("&2.Consulta cl."));
    ButtonProduzione = pulsante("ButtonProduzione", QStringLiteral("Produzione"));
    ButtonChiamateEsterneDDT1 = pulsante("ButtonChiamateEsterneDDT1", QString());
    ButtonChiamateEsterneDDT1->hide();
    ButtonChiudi = pulsante("ButtonChiudi", QStringLiteral("Chiudi"));
    ButtonAggiorna = pulsante("ButtonAggiorna", QString());
    ButtonAggiorna->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    ButtonAggiorna->setToolTip(QStringLiteral("Aggiorna"));
    for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonRicerche, ButtonTesto, ButtonScaricaMagazzino,
                           ButtonVisualizza, ButtonStampa, ButtonStampa2, ButtonStampaEticArt, ButtonClientiConOrdini,
                           ButtonCliConBackOrd, ButtonTrasporto, ButtonConsultaCli, ButtonProduzione,
                           ButtonChiamateEsterneDDT1, ButtonChiudi, ButtonAggiorna})
        destra->addWidget(b);
    destra->addStretch(1);

    // The frame's own buttons.
    connect(ButtonLinea, &QPushButton::clicked, this, [this] { ButtonLineaClick(); });
    connect(ButtonConsultaCli, &QPushButton::clicked, this, [this] { ButtonConsultaCliClick(); });
    connect(ButtonConsultaVeicolo, &QPushButton::clicked, this, [this] { ButtonConsultaVeicoloClick(); });
    connect(ButtonNote, &QPushButton::clicked, this, [this] { ButtonNoteClick(); });
    connect(ComboLinea, &QComboBox::activated, this, [this] { ComboLineaSelect(); });
    connect(ComboTipoDoc, &QComboBox::activated, this, [this] { ComboTipoDocSelect(); });

    // Decoders: every change of a code starts its timer again.
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] {
        svuotaCliente();
        riparti(TimerCodiceCliente);
    });
    connect(EditCodiceIntestFatt, &QLineEdit::textChanged, this, [this] {
        svuotaIntestFatt();
        riparti(TimerIntestFatt);
    });
    connect(EditOperatore, &QLineEdit::textChanged, this, [this] {
        LabelOperatore->clear();
        TimerOperatore.stop();
        if (consentiCambioOp_) TimerOperatore.start();
    });
    connect(EditCodiceVeicolo, &QLineEdit::textChanged, this, [this] {
        LabelVeicolo->clear();
        riparti(TimerVeicolo);
    });
    connect(EditEmittDest, &QLineEdit::textChanged, this, [this] {
        MemoEmittDest->clear();
        riparti(TimerEmittDest);
    });
    connect(EditLuogoDiPartenza, &QLineEdit::textChanged, this, [this] { EditLuogoDiPartenzaChange(); });

    // The popup.
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    MostraTotaleDaPagare = PopupMenu->addAction(QStringLiteral("Mostra totale da pagare"));
    ImpostaFraseNote = PopupMenu->addAction(QStringLiteral("Imposta frase note"));
    RiportaTotaleNote = PopupMenu->addAction(QStringLiteral("Riporta totale da pagare nelle note"));
    PopupMenu->addSeparator();
    StampaPackingList = PopupMenu->addAction(QStringLiteral("Stampa packing list"));
    StampaMultiOpzPackingList = PopupMenu->addAction(QStringLiteral("Stampa multi opz. packing list"));
    PopupMenu->addSeparator();
    CopiaDDT = PopupMenu->addAction(QStringLiteral("&Copia DDT in ritaglio"));
    IncollaDDT = PopupMenu->addAction(QStringLiteral("&Incolla DDT da ritaglio"));
    connect(MostraTotaleDaPagare, &QAction::triggered, this, [this] { MostraTotaleDaPagareClick(); });
    connect(ImpostaFraseNote, &QAction::triggered, this, [this] { ImpostaFraseNoteClick(); });
    connect(RiportaTotaleNote, &QAction::triggered, this, [this] { RiportaTotaleNoteClick(); });
    connect(CopiaDDT, &QAction::triggered, this, [this] { CopiaDDTClick(); });
    connect(IncollaDDT, &QAction::triggered, this, [this] { IncollaDDTClick(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->popup(mapToGlobal(p)); });
}

TFrameDDTEdit1::~TFrameDDTEdit1()
{
    // The controls go first, while the timers their changes restart still
    // exist; then the source they were bound to.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    delete SourceDDT;
    QueryAux1.close();
    QueryAux2.close();
}

// ---------------------------------------------------------------- helpers

QString TFrameDDTEdit1::campo(const QString& nome) const
{
    if (!notaCorrente()) return QString();
    plat::Field* f = QueryDDT->findField(nome);
    return f ? f->asString() : QString();
}

bool TFrameDDTEdit1::notaCorrente() const { return QueryDDT && QueryDDT->active() && !QueryDDT->isEmpty(); }

QString TFrameDDTEdit1::lineaSelezionata() const { return ComboLinea->currentText(); }

QString TFrameDDTEdit1::tipoSelezionato() const { return ComboTipoDoc->currentText(); }

void TFrameDDTEdit1::riapriNote()
{
    if (!QueryDDT) return;
    QueryDDT->close();
    QueryDDT->open();
}

void TFrameDDTEdit1::nuovaLettura()
{
    // The decoders' snapshot is taken anew for each look-up, so that a
    // name changed or a party added after the window opened is found.
    QueryAux2.close();
    if (Transazione2.inTransaction()) Transazione2.commit();
    Transazione2.start();
}

void TFrameDDTEdit1::riparti(QTimer& t)
{
    t.stop();
    t.start();
}

void TFrameDDTEdit1::svuotaCliente()
{
    for (QLabel* l : {LabelRagSoc, LabelIndirizzo, LabelCap, LabelCitta, LabelProvincia, LabelPaese, LabelSegnalazione})
        l->clear();
}

void TFrameDDTEdit1::svuotaIntestFatt()
{
    for (QLabel* l : {LabelRagSocIntestFatt, LabelIndirizzoIntestFatt, LabelCapIntestFatt, LabelCittaIntestFatt,
                      LabelProvinciaIntestFatt})
        l->clear();
}

bool TFrameDDTEdit1::eventFilter(QObject* o, QEvent* e)
{
    if (o == ImageQRCode && e->type() == QEvent::MouseButtonRelease) {
        plat::runGuarded([&] { ImageQRCodeClick(); }, this);
        return true;
    }
    return plat::Frame::eventFilter(o, e);
}

QString TFrameDDTEdit1::TestoTotale(long double totale) { return plat::floatToStr(double(totale)); }

QString TFrameDDTEdit1::SerDocAtteso(const QString& linea, qint64 id) { return warf::SerDocAtteso(linea, id); }

QString TFrameDDTEdit1::TipoCliForCorrente() const
{
    const int i = ComboTipoDoc->findText(campo(QStringLiteral("TIPODOCUMENTO")), Qt::MatchExactly);
    return i >= 0 && i < ComboTipiDocCliFor.size() && ComboTipiDocCliFor.at(i) == QLatin1String("F") ? QStringLiteral("F")
                                                                                                     : QStringLiteral("C");
}

// ---------------------------------------------------------------- set-up

void TFrameDDTEdit1::Inizializza()
{
    TTabXForm* c = ctx();
    SolaLettura = false;
    TabellaTestataDDT = ModoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    TabellaRigheDDT = ModoCarico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    if (ModoCarico) {
        ButtonScaricaMagazzino->setText(QStringLiteral("Car. Mag."));
        CheckScaricato->setText(QStringLiteral("Car. Mag."));
        ButtonClientiConOrdini->setText(QStringLiteral("For. con &Ord."));
        ButtonCliConBackOrd->setText(QStringLiteral("For con Bac&kOrd"));
    }
    ButtonEmittDest->setText(ModoCarico ? QStringLiteral("Destinatario") : QStringLiteral("Emittente"));
    EditEmittDest->setDataField(ModoCarico ? QStringLiteral("CODICEDESTINATARIO") : QStringLiteral("CODICEEMITTENTE"));

    SourceDDT->setDataSet(QueryDDT);
    if (QueryDDT) {
        connect(QueryDDT, &plat::Dataset::afterScroll, this, [this] { plat::runGuarded([this] { EditIDChange(); }, this); });
        connect(QueryDDT, &plat::Dataset::dataReset, this, [this] {
            if (!QueryDDT->active()) plat::runGuarded([this] { EditIDChange(); }, this);
        });
    }

    // The decoders' own snapshot transaction.
    if (Transazione2.inTransaction()) Transazione2.commit();
    Transazione2.setDatabase(&c->IBDatabase1);
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    Transazione2.start();
    QueryAux1.setDatabase(&c->IBDatabase1);
    QueryAux1.setTransaction(&c->IBTransaction1);
    QueryAux2.setDatabase(&c->IBDatabase1);
    QueryAux2.setTransaction(&Transazione2);
    c->IBTransaction1.startIfNeeded();

    if (GestioneVeicoli) {
        PanelVeicolo->show();
        EditCodiceVeicolo->setDataField(QStringLiteral("CODICEVEICOLO"));
        EditKM->setDataField(QStringLiteral("KM"));
    }

    // Departure places.
    ComboCodPartenza.clear();
    ComboPartenza.clear();
    QueryAux1.close();
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT CODICE,DESCRIZIONE FROM PARTENZ ORDER BY DESCRIZIONE"), {});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) {
        ComboCodPartenza << QueryAux1.fieldByName(QStringLiteral("CODICE")).asString();
        ComboPartenza << QueryAux1.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
    }
    QueryAux1.close();

    // Lines of the kind the user may use; the empty entry (all lines) only
    // for a user barred from none of them.
    const QString tipoLinea = ModoCarico ? QStringLiteral("DCAR") : QStringLiteral("DDT");
    ComboLinea->clear();
    const QStringList linee = LineeUtente(QueryAux1, ModuloDocumenti, c->GetNumUser(), tipoLinea);
    ComboLinea->addItems(linee);

    // Lines that show a sender (outgoing) or a recipient (incoming).
    ComboLineeEsponiEmittDest.clear();
    ImpostaIstruzione(QueryAux1,
                      ModoCarico ? QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO = :TIPO AND ESPONIDESTINATARIO = 1")
                                 : QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO = :TIPO AND ESPONIEMITTENTE = 1"),
                      {{QStringLiteral("TIPO"), tipoLinea}});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) ComboLineeEsponiEmittDest << QueryAux1.field(0)->asString();
    QueryAux1.close();

    // Settings, read before the list opens (the decoders and the panels
    // follow them).
    consentiCambioOp_ = acceso(c->ValoreTabX(QStringLiteral("ConsentiCambioOp"), false));
    PanelOperatore->setVisible(consentiCambioOp_);
    const QString report2 = c->ValoreTabX(QStringLiteral("ReportStampa2DDT"), false);
    stampa2_ = !report2.isEmpty();
    ButtonStampa2->setEnabled(stampa2_);
    if (stampa2_) {
        const QString titolo = c->ValoreTabX(QStringLiteral("TitoloStampa2DDT"), false);
        if (!titolo.isEmpty()) ButtonStampa2->setText(titolo);
    }
    LabelPrebolle->setVisible(acceso(c->ValoreTabX(QStringLiteral("AbilitaSegnalazPrebol"), false)));
    const bool senzaAllegati = acceso(c->ValoreTabX(QStringLiteral("DisabilitaAllegatiDoc"), false));
    ButtonAllegati->setVisible(!senzaAllegati);
    GridAllegati->setVisible(!senzaAllegati);
    ButtonProduzione->setVisible(acceso(c->ValoreTabX(QStringLiteral("AbilitaProduzSerDoc"), false)));
    notePiccole_ = acceso(c->ValoreTabX(QStringLiteral("NotePiccoleTestoDoc"), true));
    if (notePiccole_) {
        LabelTipoDoc->hide();
        PanelEmittDest->hide();
    }
    const bool packingList = !ModoCarico && ModuloDocumenti && ModuloDocumenti->ModelloPers().Kelv();
    StampaPackingList->setVisible(packingList);
    StampaMultiOpzPackingList->setVisible(packingList);

    // The data module's current line of the kind, and the list on it.
    const QString corrente = ModuloDocumenti ? (ModoCarico ? ModuloDocumenti->UltimaLineaDDTCar : ModuloDocumenti->UltimaLineaDDT)
                                             : QString();
    ComboLinea->setCurrentIndex(ComboLinea->findText(corrente, Qt::MatchExactly));
    ComboLineaSelect();
}

void TFrameDDTEdit1::AbilitaControlli(bool abilita)
{
    if (!SolaLettura) {
        for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonScaricaMagazzino, ButtonVisualizza,
                               ButtonStampaEticArt, ButtonClientiConOrdini, ButtonCliConBackOrd, ButtonTrasporto,
                               ButtonIntestFatt, ButtonConsultaCli, ButtonOperatore})
            b->setEnabled(abilita);
        if (stampa2_) ButtonStampa2->setEnabled(abilita);
    }
    for (QPushButton* b : {ButtonStampa, ButtonRicerche, ButtonChiudi, ButtonTesto, ButtonDataNumero, ButtonTipoDoc,
                           ButtonProduzione})
        b->setEnabled(abilita);
    ButtonConsultaVeicolo->setEnabled(GestioneVeicoli && abilita);
}

void TFrameDDTEdit1::DisabilitaEditazione()
{
    SolaLettura = true;
    for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonScaricaMagazzino, ButtonStampa,
                           ButtonStampaEticArt, ButtonClientiConOrdini, ButtonCliConBackOrd, ButtonTrasporto,
                           ButtonIntestFatt, ButtonConsultaCli})
        b->setEnabled(false);
    IncollaDDT->setEnabled(false);
}

void TFrameDDTEdit1::SettaPerArchiLog(bool on)
{
    if (!on) return;
    for (QWidget* w : std::initializer_list<QWidget*>{
             ButtonTesto, ButtonNuovo, ButtonElimina, ButtonStampaEticArt, ButtonScaricaMagazzino, ButtonLinea, ComboLinea,
             ButtonTipoDocumento, ComboTipoDoc, ButtonTotImp, EditTotaleImponibile, ButtonIntestFatt, EditCodiceIntestFatt,
             CheckFatturato, CheckScaricato, EditScaricato, CheckNoteEsenz})
        w->hide();
}

void TFrameDDTEdit1::DisabilitaPrezzi()
{
    ButtonTotImp->hide();
    EditTotaleImponibile->hide();
    MostraTotaleDaPagare->setVisible(false);
    RiportaTotaleNote->setVisible(false);
}

void TFrameDDTEdit1::FormattaVisualizzazioneCampi()
{
    if (!QueryDDT || !QueryDDT->active()) return;
    if (plat::Field* f = QueryDDT->findField(QStringLiteral("TOTALEIMPONIBILE")))
        f->displayText = [](const plat::Value& v) {
            return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral(",0.00"), v.asFloat());
        };
}

// ---------------------------------------------------------------- list SELECT

void TFrameDDTEdit1::SQLSelectColonne(QStringList& sql, ParametriSql& parametri)
{
    const QString& t = TabellaTestataDDT;
    QStringList colonne;
    auto aggiungi = [&](const char* c) {
        const QString nome = L(c);
        colonne << (nome.startsWith(QLatin1Char('#')) ? nome.mid(1) : t + QLatin1Char('.') + nome);
    };
    for (const char* c : kColonneComuni) aggiungi(c);
    if (GestioneVeicoli) {
        aggiungi("CODICEVEICOLO");
        aggiungi("KM");
    }
    aggiungi("PROTOCOLLOESAGENZIAENTRATE");
    aggiungi("DATAPROTESAGENZIAENTRATE");
    aggiungi(ModoCarico ? "CODICEDESTINATARIO" : "CODICEEMITTENTE");
    aggiungi("SERDOC");
    aggiungi(ModoCarico ? "DATAARRIVOMERCE" : "DATAPARTENZAMERCE");
    if (!ModoCarico)
        for (const char* c : kColonneUscita) aggiungi(c);

    sql << QStringLiteral("SELECT");
    for (int i = 0; i < colonne.size(); ++i) sql << colonne.at(i) + (i + 1 < colonne.size() ? QStringLiteral(",") : QString());
    sql << QStringLiteral("FROM ") + t;
    sql << QStringLiteral("LEFT JOIN FORNITO ON (") + t + QStringLiteral(".CODICEFORNITORE = FORNITO.CODICE)");
    sql << QStringLiteral("LEFT JOIN CLIENTI ON (") + t + QStringLiteral(".CODICECLIENTE = CLIENTI.CODICE)");
    sql << QStringLiteral("WHERE (") + t + QStringLiteral(".ID IS NOT NULL)");
    const QString linea = lineaSelezionata();
    if (!linea.isEmpty()) {
        sql << QStringLiteral("AND (") + t + QStringLiteral(".LINEA = :LINEA)");
        parametri.emplace_back(QStringLiteral("LINEA"), linea);
    }
    const QString tipo = tipoSelezionato();
    if (!tipo.isEmpty()) {
        sql << QStringLiteral("AND (") + t + QStringLiteral(".TIPODOCUMENTO = :TIPODOCUMENTO)");
        parametri.emplace_back(QStringLiteral("TIPODOCUMENTO"), tipo);
    }
}

// ---------------------------------------------------------------- line and type

void TFrameDDTEdit1::ComboLineaSelect()
{
    const QString linea = lineaSelezionata();
    if (ModuloDocumenti) (ModoCarico ? ModuloDocumenti->UltimaLineaDDTCar : ModuloDocumenti->UltimaLineaDDT) = linea;
    CaricaTipiDocumento();
    CaricaImmagineLinea(QueryAux1, linea, ImmagineLinea);
    riapriNote();
}

void TFrameDDTEdit1::CaricaTipiDocumento()
{
    ComboTipoDoc->clear();
    ComboTipiDocCliFor.clear();
    const QString linea = lineaSelezionata();
    if (linea.isEmpty()) return;
    QStringList tipi{QString()};
    ComboTipiDocCliFor << QString();
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT TIPODOCUMENTO,COLLEGATOACLIOFOR FROM TIPIDOC WHERE LINEA = :LINEA "
                                     "ORDER BY TIPODOCUMENTO"),
                      {{QStringLiteral("LINEA"), linea}});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) {
        tipi << QueryAux1.field(0)->asString();
        ComboTipiDocCliFor << QueryAux1.field(1)->asString();
    }
    QueryAux1.close();
    ComboTipoDoc->addItems(tipi);
    ComboTipoDoc->setCurrentIndex(0);
}

void TFrameDDTEdit1::ComboTipoDocSelect()
{
    if (ModuloDocumenti) ModuloDocumenti->TipoDocCorrente = tipoSelezionato();
    DecodificaTipoDocumento();
    SettaggioCliFor();
    riapriNote();
}

void TFrameDDTEdit1::DecodificaTipoDocumento()
{
    LabelTipoDoc->clear();
    const QString tipo = tipoSelezionato();
    if (TTabXForm* c = ctx(); c && !tipo.isEmpty()) LabelTipoDoc->setText(TDecodificheTipiDoc(c, ModuloDocumenti).TipoDocumento(tipo));
}

void TFrameDDTEdit1::SettaggioCliFor()
{
    const bool fornitore = TipoCliForCorrente() == QLatin1String("F");
    ButtonCodiceCliente->setText(fornitore ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
    ButtonConsultaCli->setText(fornitore ? QStringLiteral("&2.Consulta for.") : QStringLiteral("&2.Consulta cl."));
    const QString colonna = fornitore ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE");
    if (EditCodiceCliente->dataField() != colonna) EditCodiceCliente->setDataField(colonna);
    // The kind decides the tables the names come from: decode again.
    svuotaCliente();
    riparti(TimerCodiceCliente);
    svuotaIntestFatt();
    riparti(TimerIntestFatt);
}

// ---------------------------------------------------------------- current note

void TFrameDDTEdit1::EditIDChange()
{
    const bool nota = notaCorrente();
    // Moved or not.
    bool scaricato = false;
    if (nota) {
        double v = 0;
        scaricato = plat::strToFloat(campo(QStringLiteral("SCARICATO")), v) && v >= 1;
    }
    CheckScaricato->setChecked(scaricato);
    EditScaricato->setVisible(scaricato && !CheckScaricato->isHidden());

    const QString linea = campo(QStringLiteral("LINEA"));
    QString etichetta;
    if (ModuloDocumenti && !linea.isEmpty())
        ModuloDocumenti->MagazzinoLineaLabel(linea, TabellaTestataDDT, campo(QStringLiteral("ID")), etichetta);
    LabelMag->setText(etichetta);

    if (FormAllegati) {
        FormAllegati->TableAllegati.close();
        riparti(TimerAllegati);
    }

    const bool emittDest = nota && ComboLineeEsponiEmittDest.contains(linea);
    ButtonEmittDest->setText(ModoCarico ? QStringLiteral("Destinatario") : QStringLiteral("Emittente"));
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonEmittDest, EditEmittDest, MemoEmittDest, ShapeEmittDest})
        w->setVisible(emittDest);
    PanelEmittDest->setVisible(emittDest && !notePiccole_);

    const QString tipo = campo(QStringLiteral("TIPODOCUMENTO"));
    if (tipo != tipoUltimo_) {
        tipoUltimo_ = tipo;
        SettaggioCliFor();
    }
}

// ---------------------------------------------------------------- decoders

void TFrameDDTEdit1::TimerCodiceClienteTimer()
{
    TimerCodiceCliente.stop();
    svuotaCliente();
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty()) return;
    const bool fornitore = TipoCliForCorrente() == QLatin1String("F");
    nuovaLettura();
    if (!fornitore) {
        const TClienteLista cliente = LeggiClienteLista(QueryAux2, codice);
        if (!cliente.Trovato) return;
        LabelRagSoc->setText(cliente.RagSoc);
        LabelIndirizzo->setText(cliente.NumeroCivico.isEmpty() ? cliente.Indirizzo
                                                                : cliente.Indirizzo + QStringLiteral(", ") + cliente.NumeroCivico);
        LabelCap->setText(cliente.Cap);
        LabelCitta->setText(cliente.Citta);
        LabelProvincia->setText(cliente.Provincia);
        LabelPaese->setText(cliente.Paese);
        LabelSegnalazione->setText(cliente.Segnalazione);
        return;
    }
    ImpostaIstruzione(QueryAux2,
                      QStringLiteral("SELECT RAGSOC, INDIRIZZO, NUMEROCIVICO, CAP, CITTA, PROVINCIA, CODICEPAESE "
                                     "FROM FORNITO WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), codice}});
    QueryAux2.open();
    if (!QueryAux2.eof()) {
        auto v = [&](const char* c) { return QueryAux2.fieldByName(L(c)).asString(); };
        LabelRagSoc->setText(v("RAGSOC"));
        LabelIndirizzo->setText(indirizzo(QueryAux2));
        LabelCap->setText(v("CAP"));
        LabelCitta->setText(v("CITTA"));
        LabelProvincia->setText(v("PROVINCIA"));
        LabelPaese->setText(v("CODICEPAESE"));
    }
    QueryAux2.close();
}

void TFrameDDTEdit1::TimerIntestFattTimer()
{
    TimerIntestFatt.stop();
    svuotaIntestFatt();
    const QString codice = EditCodiceIntestFatt->text();
    const bool visibile = !codice.isEmpty();
    for (QLabel* l : {LabelRagSocIntestFatt, LabelIndirizzoIntestFatt, LabelCapIntestFatt, LabelCittaIntestFatt,
                      LabelProvinciaIntestFatt})
        l->setVisible(visibile);
    if (!visibile) return;
    const QString tabella = TipoCliForCorrente() == QLatin1String("F") ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
    nuovaLettura();
    ImpostaIstruzione(QueryAux2,
                      QStringLiteral("SELECT RAGSOC, INDIRIZZO, NUMEROCIVICO, CAP, CITTA, PROVINCIA FROM %1 "
                                     "WHERE CODICE = :CODICE")
                          .arg(tabella),
                      {{QStringLiteral("CODICE"), codice}});
    QueryAux2.open();
    if (!QueryAux2.eof()) {
        LabelRagSocIntestFatt->setText(QueryAux2.fieldByName(QStringLiteral("RAGSOC")).asString());
        LabelIndirizzoIntestFatt->setText(indirizzo(QueryAux2));
        LabelCapIntestFatt->setText(QueryAux2.fieldByName(QStringLiteral("CAP")).asString());
        LabelCittaIntestFatt->setText(QueryAux2.fieldByName(QStringLiteral("CITTA")).asString());
        LabelProvinciaIntestFatt->setText(QueryAux2.fieldByName(QStringLiteral("PROVINCIA")).asString());
    }
    QueryAux2.close();
}

void TFrameDDTEdit1::TimerOperatoreTimer()
{
    TimerOperatore.stop();
    LabelOperatore->clear();
    const QString codice = EditOperatore->text();
    if (codice.isEmpty()) return;
    nuovaLettura();
    ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT DESCRIZIONE FROM OPERATOR WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), codice}});
    QueryAux2.open();
    if (!QueryAux2.eof()) LabelOperatore->setText(QueryAux2.field(0)->asString());
    QueryAux2.close();
}

void TFrameDDTEdit1::TimerVeicoloTimer()
{
    TimerVeicolo.stop();
    LabelVeicolo->clear();
    const QString codice = EditCodiceVeicolo->text();
    TTabXForm* c = ctx();
    if (codice.isEmpty() || !c) return;
    // A look-up of its own, ended with it.
    plat::Transaction tr;
    tr.setDatabase(&c->IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                            QStringLiteral("isc_tpb_nowait")};
    tr.start();
    plat::Query q(&c->IBDatabase1, &tr);
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT MARCA, MODELLO, VERSIONE, TARGA, TELAIO, TIPOMOTORE, DATAINIZIOGARANZIA "
                                     "FROM VEICOLI WHERE CODICEVEICOLO = :CODICE"),
                      {{QStringLiteral("CODICE"), codice}});
    q.open();
    if (!q.eof()) {
        QStringList parti;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QString s = q.field(i)->asString();
            if (!s.isEmpty()) parti << s;
        }
        LabelVeicolo->setText(parti.join(QLatin1Char(' ')));
    }
    q.close();
    tr.commit();
}

void TFrameDDTEdit1::TimerEmittDestTimer()
{
    TimerEmittDest.stop();
    MemoEmittDest->clear();
    const QString codice = EditEmittDest->text();
    if (codice.isEmpty()) return;
    QString tipoPersona;
    nuovaLettura();
    ImpostaIstruzione(QueryAux2,
                      ModoCarico ? QStringLiteral("SELECT TIPOPERSONADESTINATARIO FROM LINEE WHERE NOME = :NOME")
                                 : QStringLiteral("SELECT TIPOPERSONAEMITTENTE FROM LINEE WHERE NOME = :NOME"),
                      {{QStringLiteral("NOME"), campo(QStringLiteral("LINEA"))}});
    QueryAux2.open();
    if (!QueryAux2.eof()) tipoPersona = QueryAux2.field(0)->asString();
    QueryAux2.close();
    const QString tabella = tipoPersona == QLatin1String("F") ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
    ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT RAGSOC FROM %1 WHERE CODICE = :CODICE").arg(tabella),
                      {{QStringLiteral("CODICE"), codice}});
    QueryAux2.open();
    if (!QueryAux2.eof()) MemoEmittDest->setPlainText(QueryAux2.field(0)->asString());
    QueryAux2.close();
}

void TFrameDDTEdit1::EditLuogoDiPartenzaChange()
{
    const int i = ComboCodPartenza.indexOf(EditLuogoDiPartenza->text());
    LabelPartenza->setText(i >= 0 && i < ComboPartenza.size() ? ComboPartenza.at(i) : QString());
}

// ---------------------------------------------------------------- attachments

void TFrameDDTEdit1::TimerAllegatiTimer()
{
    TimerAllegati.stop();
    if (!FormAllegati) return;
    const QString tipo = ModoCarico ? QStringLiteral("DDTCar") : QStringLiteral("DDT");
    if (notaCorrente()) {
        const QString descrizione = (ModoCarico ? QStringLiteral("DDT Car. del ") : QStringLiteral("DDT del ")) +
                                    campo(QStringLiteral("DATADOCUMENTO")) + QStringLiteral(" n. ") +
                                    campo(QStringLiteral("NDOCUMENTO"));
        FormAllegati->SettaDocumento(campo(QStringLiteral("ID")).toInt(), tipo, campo(QStringLiteral("CODICECLIENTE")),
                                     campo(QStringLiteral("CODICEFORNITORE")), descrizione);
    } else {
        FormAllegati->SettaDocumento(-1, tipo, QString(), QString(), QString());
    }
    MostraFileAllegati(*FormAllegati, GridAllegati, ModelloAllegati);
}

void TFrameDDTEdit1::GridAllegatiDblClick()
{
    if (FormAllegati) FormAllegati->ButtonApri->click();
}

// ---------------------------------------------------------------- buttons

void TFrameDDTEdit1::ButtonLineaClick() { ComboLinea->setFocus(); }

void TFrameDDTEdit1::ButtonConsultaCliClick()
{
    if (!notaCorrente()) {
        avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty()) {
        avviso(QStringLiteral("Nessun cliente specificato. Per inserire un cliente premere Edit"));
        return;
    }
    const bool fornitore = TipoCliForCorrente() == QLatin1String("F");
    TRichiestaApertura r;
    r.SlotContesto = SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerConsultazione");
    r.Codice = codice;
    if (!ApriFinestra(fornitore ? Finestre::RicercaFornitore : Finestre::RicercaCliente, r)) return;
    if (!r.Esito)
        avviso(fornitore ? QStringLiteral("Attenzione: codice fornitore inesistente")
                         : QStringLiteral("Attenzione: codice cliente inesistente"));
}

void TFrameDDTEdit1::ButtonConsultaVeicoloClick()
{
    if (!notaCorrente()) {
        avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    const QString codice = EditCodiceVeicolo->text();
    if (codice.isEmpty()) {
        avviso(QStringLiteral("Nessun veicolo specificato. Per inserire un veicolo premere Edit"));
        return;
    }
    TRichiestaApertura r;
    r.SlotContesto = SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerConsultazione");
    r.Codice = codice;
    if (!ApriFinestra(Finestre::RicercaVeicolo, r)) return;
    if (!r.Esito) avviso(QStringLiteral("Attenzione: codice veicolo inesistente"));
}

void TFrameDDTEdit1::ButtonNoteClick()
{
    TNoteForm f(this, campo(QStringLiteral("NOTE")), QStringLiteral("Note"), QStringLiteral("Note:"), true);
    f.showModal();
}

// ---------------------------------------------------------------- total to pay

long double TFrameDDTEdit1::CalcolaTotaleDaPagare()
{
    if (!notaCorrente() || !ModuloDocumenti) return 0;
    const QString id = campo(QStringLiteral("ID"));
    return ModoCarico ? ModuloDocumenti->CalcolaTotaleDaPagareDDTCar(id) : ModuloDocumenti->CalcolaTotaleDaPagareDDT(id);
}

void TFrameDDTEdit1::MostraTotaleDaPagareClick()
{
    if (!notaCorrente()) {
        avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    plat::messageDlg(QStringLiteral("Totale da pagare: ") + TestoTotale(CalcolaTotaleDaPagare()),
                     plat::MsgType::Information, plat::mbOK);
}

void TFrameDDTEdit1::ImpostaFraseNoteClick()
{
    TTabXForm* c = ctx();
    QString frase = c ? c->ValoreTabX(QStringLiteral("FraseNoteBolle"), false) : QString();
    if (!InputQuery(QStringLiteral("Frase da riportare nelle note"), QStringLiteral("Impostare la frase"), frase, this))
        return;
    if (frase.isEmpty()) {
        avviso(QStringLiteral("Impostare una frase"));
        return;
    }
    if (ModuloDocumenti)
        ModuloDocumenti->SettaValoreTabX(QStringLiteral("FraseNoteBolle"), frase, false);
    else if (c)
        c->SettaValoreTabX(QStringLiteral("FraseNoteBolle"), ApiceAcuto(frase), false);
}

void TFrameDDTEdit1::RiportaTotaleNoteClick()
{
    TTabXForm* c = ctx();
    if (!notaCorrente() || !c) {
        avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    QString frase = c->ValoreTabX(QStringLiteral("FraseNoteBolle"), false);
    if (frase.isEmpty()) frase = QStringLiteral("Totale da pagare:");
    if (!frase.endsWith(QLatin1Char(' '))) frase += QLatin1Char(' ');
    frase += TestoTotale(CalcolaTotaleDaPagare());
    const QString idTesto = campo(QStringLiteral("ID"));
    const qint64 id = idTesto.toLongLong();

    // The notes as stored now: the phrase alone, or after one carriage
    // return.
    const QString sql = QStringLiteral("UPDATE %1 SET NOTE = :NOTE WHERE ID = :ID").arg(TabellaTestataDDT);
    ParametriSql parametri;
    try {
        c->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT NOTE FROM %1 WHERE ID = :ID").arg(TabellaTestataDDT),
                          {{QStringLiteral("ID"), id}});
        QueryAux1.open();
        const QString note = QueryAux1.eof() ? QString() : QueryAux1.field(0)->asString();
        QueryAux1.close();
        parametri = {{QStringLiteral("NOTE"), note.isEmpty() ? frase : note + QLatin1Char('\r') + frase},
                     {QStringLiteral("ID"), id}};
        ImpostaIstruzione(QueryAux1, sql, parametri);
        QueryAux1.execSQL();
        c->IBTransaction1.commitRetaining();
    } catch (...) {
        const QString testo = plat::exceptionText(std::current_exception());
        QueryAux1.close();
        try {
            if (c->IBTransaction1.inTransaction()) c->IBTransaction1.rollbackRetaining();
        } catch (...) {
        }
        SalvaErroreSql(sql, parametri);
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante il salvataggio delle note"), testo),
                         plat::MsgType::Error, plat::mbOK);
        return;
    }
    riapriNote();
    QueryDDT->locate(QStringLiteral("ID"), id);
}

// ---------------------------------------------------------------- QR code

void TFrameDDTEdit1::ImageQRCodeClick()
{
    const QString serDoc = campo(QStringLiteral("SERDOC"));
    if (!VerificaSerDoc(notaCorrente(), serDoc, campo(QStringLiteral("LINEA")), campo(QStringLiteral("ID")).toLongLong(),
                        QStringLiteral("Selezionare un documento")))
        return;
    TViewQRCodeForm f(this);
    f.Contesto = ctx();
    f.NomeFileExp = QStringLiteral("qr_ddt.bmp");
    f.ChiaveIniExp = QStringLiteral("ViewQRCodeIniExp_DDT");
    f.SettaTesto(serDoc);
    f.showModal();
}

// ---------------------------------------------------------------- copy and paste

void TFrameDDTEdit1::CopiaDDTClick()
{
    TTabXForm* c = ctx();
    EseguiCopia(c ? c->GetNumUser() : 0, ModoCarico ? TRecordCopia::DDTCar : TRecordCopia::DDT, campo(QStringLiteral("ID")));
}

void TFrameDDTEdit1::IncollaDDTClick()
{
    TTabXForm* c = ctx();
    const QString linea = lineaSelezionata();
    bool numerato = false;
    auto numero = [this, linea, &numerato]() -> QString {
        if (!ModuloDocumenti) return QString();
        numerato = true;
        const QDate oggi = QDate::currentDate();
        return ModoCarico ? ModuloDocumenti->NumeroDocumentoDDTCar(linea, oggi)
                          : ModuloDocumenti->NumeroDocumentoDDT(linea, oggi);
    };
    auto ricarica = [this, &numerato] {
        // The number asked for the pasted note holds the line until now.
        if (numerato && ModuloDocumenti) ModuloDocumenti->LiberaNumerazione();
        if (!QueryDDT) return;
        plat::Transaction* tr = QueryDDT->transaction();
        if (tr) {
            if (tr->inTransaction()) tr->commit();
            tr->start();
        }
        riapriNote();
    };
    IncollaDocumento(c, ModoCarico ? TRecordCopia::DDTCar : TRecordCopia::DDT, linea, tipoSelezionato(), numero, ricarica);
    if (numerato && ModuloDocumenti) ModuloDocumenti->LiberaNumerazione();
}

} // namespace warf
