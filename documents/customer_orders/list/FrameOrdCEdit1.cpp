#include "documents/customer_orders/list/FrameOrdCEdit1.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/dialogs/ViewQRCode.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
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

void riparti(QTimer& t)
{
    t.stop();
    t.start();
}

// Columns of the orders list, in their order; each is read from the header
// table except those marked with the table they come from.
const char* const kColonne[] = {
    "ID", "LINEA", "DATADOCUMENTO", "NDOCUMENTO", "CODICECLIENTE", "#CLIENTI.RAGSOC", "RAGSOCDEST", "INDIRIZZODEST",
    "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST", "CAUSALETRASPORTO", "DATAINIZIOTRASP", "ORAINIZIOTRASP",
    "TRASPORTOACURA", "VETTORE", "PORTO", "PESO", "COLLI", "ASPETTOBENI", "SPESETRASPORTO", "SPESEIMBALLO", "NOTE",
    "LUOGODIPARTENZA", "FATTURATO", "STAMPATO", "SCARICATO", "TIPODOCUMENTO", "CODICEINTESTATARIOFATT",
    "STATOCONTOTERZI", "GENERARENOTEESENZIONE", "CODICEPAGAMENTO", "DECORRENZAPAGAMENTO", "CODICEBANCA", "BANCA",
    "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE", "AGENTE", "DIVISA", "CAMBIO", "MOSTRAINVALUTA",
    "TOTALEIMPONIBILE", "DATACONSEGNA", "SETTIMANACONSEGNA", "OPERATORE", "INFO1", "INFO2", "PERSONARIFERIMENTO",
    "TIPORICHIESTA", "RIFIDWEB", "RIFNUMWEB", "RIFDATAWEB", "NOECOMMERCE", "#LINEE.DISABILITAPULSANTESCAD",
    "PROTOCOLLOESAGENZIAENTRATE", "DATAPROTESAGENZIAENTRATE", "SERDOC", "DATAORDINECLI", "NUMEROORDINECLI",
    "ID_DOC_AGGREGAZIONE", "INFO3", "ACCETTAZIONEAVVENUTA",
};

} // namespace

// ---------------------------------------------------------------- construction

TFrameOrdCEdit1::TFrameOrdCEdit1(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameOrdCEdit1"));
    SourceOrdC = new plat::DataSource(this);
    SourceOrdC->setAutoEdit(false);

    for (QTimer* t : {&TimerCodiceCliente, &TimerIntestFatt, &TimerScad, &TimerInfo1, &TimerInfo2}) t->setInterval(400);
    TimerAllegati.setInterval(1000);
    // Owned by the frame, so that their events are those of the window: a
    // failure in a decoder is shown, never let out of the event loop.
    for (QTimer* t : {&TimerCodiceCliente, &TimerIntestFatt, &TimerScad, &TimerInfo1, &TimerInfo2, &TimerAllegati}) {
        t->setSingleShot(true);
        t->setParent(this);
    }
    connect(&TimerCodiceCliente, &QTimer::timeout, this, [this] { TimerCodiceClienteTimer(); });
    connect(&TimerIntestFatt, &QTimer::timeout, this, [this] { TimerIntestFattTimer(); });
    connect(&TimerInfo1, &QTimer::timeout, this, [this] { TimerInfo1Timer(); });
    connect(&TimerInfo2, &QTimer::timeout, this, [this] { TimerInfo2Timer(); });
    connect(&TimerAllegati, &QTimer::timeout, this, [this] { TimerAllegatiTimer(); });

    auto* principale = new QHBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(1);
    principale->addLayout(g, 1);

    auto ed = [&](const char* nome, const char* campo, QWidget* padre = nullptr) {
        auto* e = new plat::DBEdit(padre ? padre : this);
        e->setObjectName(L(nome));
        e->setDataSource(SourceOrdC);
        if (*campo) e->setDataField(L(campo));
        e->setReadOnly(true);
        colora(e, clBackground);
        return e;
    };
    auto memo = [&](const char* nome, const char* campo, int altezza) {
        auto* m = new plat::DBMemo(this);
        m->setObjectName(L(nome));
        m->setDataSource(SourceOrdC);
        m->setDataField(L(campo));
        m->setReadOnly(true);
        m->setMaximumHeight(altezza);
        colora(m, clBackground);
        return m;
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
    auto check = [&](const char* nome, const QString& testo, const char* campo, QWidget* padre = nullptr) {
        auto* c = new plat::DBCheckBox(testo, padre ? padre : this);
        c->setObjectName(L(nome));
        c->setDataSource(SourceOrdC);
        c->setDataField(L(campo));
        c->setReadOnly(true);
        return c;
    };

    // Filters: line and type.
    int r = 0;
    ButtonLinea = pulsante("ButtonLinea", QStringLiteral("Linea"));
    ComboLinea = new QComboBox(this);
    ComboLinea->setObjectName(QStringLiteral("ComboLinea"));
    ButtonTipoDoc = pulsante("ButtonTipoDoc", QStringLiteral("&Tipo Doc."));
    ComboTipoDoc = new QComboBox(this);
    ComboTipoDoc->setObjectName(QStringLiteral("ComboTipoDoc"));
    LabelTipoDoc = lab("LabelTipoDoc");
    LabelTipoDoc->hide();
    ImmagineLinea = lab("ImmagineLinea");
    ImmagineLinea->setScaledContents(true);
    ImmagineLinea->setFixedSize(120, 40);
    g->addWidget(ButtonLinea, r, 0);
    g->addWidget(ComboLinea, r, 1);
    g->addWidget(ButtonTipoDoc, r, 2);
    g->addWidget(ComboTipoDoc, r, 3);
    g->addWidget(LabelTipoDoc, r, 4);
    g->addWidget(ImmagineLinea, r, 5, 1, 2);
    ++r;

    // Date, number, type, ID.
    ButtonDataDocumento = pulsante("ButtonDataDocumento", QStringLiteral("     &Data / Numero"));
    EditDataDocumento = ed("EditDataDocumento", "DATADOCUMENTO");
    EditNDocumento = ed("EditNDocumento", "NDOCUMENTO");
    EditTipoDocumento = ed("EditTipoDocumento", "TIPODOCUMENTO");
    EditID = ed("EditID", "ID");
    EditLinea = ed("EditLinea", "LINEA");
    EditLinea->hide();
    g->addWidget(ButtonDataDocumento, r, 0);
    g->addWidget(EditDataDocumento, r, 1);
    g->addWidget(EditNDocumento, r, 2);
    g->addWidget(new QLabel(QStringLiteral("Tipo Ordine"), this), r, 3);
    g->addWidget(EditTipoDocumento, r, 4);
    g->addWidget(new QLabel(QStringLiteral("ID"), this), r, 5);
    g->addWidget(EditID, r, 6);
    ++r;

    // Customer, decoded, with its block or notice.
    ButtonCodiceCliente = pulsante("ButtonCodiceCliente", QStringLiteral("Cliente "));
    EditCodiceCliente = ed("EditCodiceCliente", "CODICECLIENTE");
    StaticRagSoc = lab("StaticRagSoc");
    LabelSegnalazione = lab("LabelSegnalazione");
    LabelSegnalazione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    g->addWidget(ButtonCodiceCliente, r, 0);
    g->addWidget(EditCodiceCliente, r, 1);
    g->addWidget(StaticRagSoc, r, 2, 1, 3);
    g->addWidget(LabelSegnalazione, r, 5, 1, 2);
    ++r;
    StaticIndirizzo = lab("StaticIndirizzo");
    StaticCap = lab("StaticCap");
    StaticCitta = lab("StaticCitta");
    StaticProv = lab("StaticProv");
    g->addWidget(StaticIndirizzo, r, 1, 1, 2);
    g->addWidget(StaticCap, r, 3);
    g->addWidget(StaticCitta, r, 4);
    g->addWidget(StaticProv, r, 5);
    ++r;

    // Reference person and kind of request.
    EditPersonaRif = ed("EditPersonaRif", "PERSONARIFERIMENTO");
    EditTipoRichiesta = ed("EditTipoRichiesta", "TIPORICHIESTA");
    g->addWidget(new QLabel(QStringLiteral("Pers. Rif."), this), r, 0);
    g->addWidget(EditPersonaRif, r, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Tipo Rich."), this), r, 3);
    g->addWidget(EditTipoRichiesta, r, 4, 1, 2);
    ++r;

    // Destination.
    MemoRagSocDest = memo("MemoRagSocDest", "RAGSOCDEST", 36);
    EditIndirizzoDest = ed("EditIndirizzoDest", "INDIRIZZODEST");
    EditCapDest = ed("EditCapDest", "CAPDEST");
    EditCittaDest = ed("EditCittaDest", "CITTADEST");
    EditProvinciaDest = ed("EditProvinciaDest", "PROVINCIADEST");
    EditNazioneDest = ed("EditNazioneDest", "NAZIONEDEST");
    g->addWidget(new QLabel(QStringLiteral("Destinazione:"), this), r, 0);
    g->addWidget(MemoRagSocDest, r, 1, 1, 3);
    g->addWidget(EditIndirizzoDest, r, 4, 1, 3);
    ++r;
    g->addWidget(EditCapDest, r, 1);
    g->addWidget(EditCittaDest, r, 2, 1, 2);
    g->addWidget(EditProvinciaDest, r, 4);
    g->addWidget(EditNazioneDest, r, 5);
    ++r;

    // Notes.
    ButtonNote = pulsante("ButtonNote", QStringLiteral("Note"));
    MemoNote = memo("MemoNote", "NOTE", 60);
    g->addWidget(ButtonNote, r, 0);
    g->addWidget(MemoNote, r, 1, 1, 6);
    ++r;

    // Invoice holder, hidden while there is none.
    ButtonCodiceIntestatarioFattura = pulsante("ButtonCodiceIntestatarioFattura", QStringLiteral("&4.Int.Fatt./Trasp."));
    EditCodiceIntestatarioFattura = ed("EditCodiceIntestatarioFattura", "CODICEINTESTATARIOFATT");
    StaticRagSocInt = lab("StaticRagSocInt");
    StaticIndirizzoInt = lab("StaticIndirizzoInt");
    StaticCapInt = lab("StaticCapInt");
    StaticCittaInt = lab("StaticCittaInt");
    StaticProvInt = lab("StaticProvInt");
    g->addWidget(ButtonCodiceIntestatarioFattura, r, 0);
    g->addWidget(EditCodiceIntestatarioFattura, r, 1);
    g->addWidget(StaticRagSocInt, r, 2, 1, 2);
    g->addWidget(StaticIndirizzoInt, r, 4);
    g->addWidget(StaticCapInt, r, 5);
    g->addWidget(StaticCittaInt, r, 6);
    g->addWidget(StaticProvInt, r, 7);
    for (QLabel* l : {StaticRagSocInt, StaticIndirizzoInt, StaticCapInt, StaticCittaInt, StaticProvInt}) l->hide();
    ++r;

    // Delivery, total, departure, warehouse, instalments.
    EditDataConsegna = ed("EditDataConsegna", "DATACONSEGNA");
    ButtonTotale = pulsante("ButtonTotale", QStringLiteral("Tot. imp."));
    EditTotale = ed("EditTotale", "TOTALEIMPONIBILE");
    g->addWidget(new QLabel(QStringLiteral("Data Consegna"), this), r, 0);
    g->addWidget(EditDataConsegna, r, 1);
    g->addWidget(ButtonTotale, r, 2);
    g->addWidget(EditTotale, r, 3);
    LabelImportoScad = lab("LabelImportoScad");
    g->addWidget(LabelImportoScad, r, 4, 1, 2);
    ++r;
    EditLuogoDiPartenza = ed("EditLuogoDiPartenza", "LUOGODIPARTENZA");
    EditLuogoDiPartenza->hide();
    EditDisabilitaPulsanteScad = ed("EditDisabilitaPulsanteScad", "DISABILITAPULSANTESCAD");
    EditDisabilitaPulsanteScad->hide();
    StaticLuogoDiPartenza = lab("StaticLuogoDiPartenza");
    LabelMag = lab("LabelMag");
    LabelMag->setStyleSheet(QStringLiteral("color: teal; font-weight: bold;"));
    g->addWidget(new QLabel(QStringLiteral("Partenza"), this), r, 0);
    g->addWidget(StaticLuogoDiPartenza, r, 1, 1, 2);
    g->addWidget(LabelMag, r, 3, 1, 4);
    ++r;

    // Switches and the commitment state.
    CheckNoEcommerce = check("CheckNoEcommerce", QStringLiteral("No e-commerce"), "NOECOMMERCE");
    CheckFatturato = check("CheckFatturato", QStringLiteral("Evaso"), "FATTURATO");
    CheckStampato = check("CheckStampato", QStringLiteral("Stampato"), "STAMPATO");
    CheckGenerareNoteEsenzione = check("CheckGenerareNoteEsenzione", QStringLiteral("Note Esenz."), "GENERARENOTEESENZIONE");
    PanelCheckBox = new QWidget(this);
    PanelCheckBox->setObjectName(QStringLiteral("PanelCheckBox"));
    {
        auto* l = new QHBoxLayout(PanelCheckBox);
        l->setContentsMargins(0, 0, 0, 0);
        CheckScaricato = new QCheckBox(QStringLiteral("Impegn. Mag."), PanelCheckBox);
        CheckScaricato->setObjectName(QStringLiteral("CheckScaricato"));
        CheckScaricato->setAttribute(Qt::WA_TransparentForMouseEvents);
        CheckScaricato->setFocusPolicy(Qt::NoFocus);
        DBTextScaricato = ed("DBTextScaricato", "SCARICATO", PanelCheckBox);
        DBTextScaricato->setMaximumWidth(30);
        DBTextScaricato->hide();
        l->addWidget(CheckScaricato);
        l->addWidget(DBTextScaricato);
    }
    g->addWidget(PanelCheckBox, r, 0, 1, 2);
    g->addWidget(CheckNoEcommerce, r, 2);
    g->addWidget(CheckFatturato, r, 3);
    g->addWidget(CheckStampato, r, 4);
    g->addWidget(CheckGenerareNoteEsenzione, r, 5);
    ++r;

    // Acceptance.
    ButtonAccettazione = pulsante("ButtonAccettazione", QStringLiteral("Accettazione avvenuta"));
    EditAccettazione = ed("EditAccettazione", "ACCETTAZIONEAVVENUTA");
    g->addWidget(ButtonAccettazione, r, 0);
    g->addWidget(EditAccettazione, r, 1);
    ++r;

    // Information codes, shown and bound only when the setting asks for them.
    ButtonInfo1 = pulsante("ButtonInfo1", QStringLiteral("Info 1"));
    EditInfo1 = ed("EditInfo1", "");
    StaticInfo1Descr = lab("StaticInfo1Descr");
    ButtonInfo2 = pulsante("ButtonInfo2", QStringLiteral("Info 2"));
    EditInfo2 = ed("EditInfo2", "");
    StaticInfo2Descr = lab("StaticInfo2Descr");
    g->addWidget(ButtonInfo1, r, 0);
    g->addWidget(EditInfo1, r, 1);
    g->addWidget(StaticInfo1Descr, r, 2, 1, 2);
    g->addWidget(ButtonInfo2, r, 4);
    g->addWidget(EditInfo2, r, 5);
    g->addWidget(StaticInfo2Descr, r, 6, 1, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonInfo1, EditInfo1, StaticInfo1Descr, ButtonInfo2, EditInfo2,
                                                      StaticInfo2Descr})
        w->hide();
    ++r;

    // Attachments, QR code and photos.
    ButtonAllegati = pulsante("ButtonAllegati", QStringLiteral("&Allegati"));
    GridAllegati = new QTableView(this);
    GridAllegati->setObjectName(QStringLiteral("GridAllegati"));
    GridAllegati->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAllegati->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridAllegati->verticalHeader()->hide();
    GridAllegati->horizontalHeader()->setStretchLastSection(true);
    GridAllegati->setMaximumHeight(80);
    {
        QPalette p = GridAllegati->palette();
        p.setColor(QPalette::Base, clBackground);
        p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        GridAllegati->setPalette(p);
    }
    connect(GridAllegati, &QTableView::doubleClicked, this, [this] { GridAllegatiDblClick(); });
    PanelQRCode = new QWidget(this);
    PanelQRCode->setObjectName(QStringLiteral("PanelQRCode"));
    {
        auto* l = new QVBoxLayout(PanelQRCode);
        l->setContentsMargins(0, 0, 0, 0);
        ImageQRCode = lab("ImageQRCode", PanelQRCode);
        ImageQRCode->setText(QStringLiteral("QR"));
        ImageQRCode->setCursor(Qt::PointingHandCursor);
        ImageQRCode->installEventFilter(this);
        l->addWidget(ImageQRCode);
    }
    ButtonVykPhoto = pulsante("ButtonVykPhoto", QStringLiteral("VykPhoto"));
    g->addWidget(ButtonAllegati, r, 0);
    g->addWidget(GridAllegati, r, 1, 1, 5);
    g->addWidget(PanelQRCode, r, 6);
    g->addWidget(ButtonVykPhoto, r, 7);
    ++r;

    // The buttons beside the record.
    ButtonTesto = pulsante("ButtonTesto", QStringLiteral("&3.Testo "));
    ButtonScadenze = pulsante("ButtonScadenze", QStringLiteral("Scadenze"));
    ButtonScadenze->hide();
    ButtonConsultaCliente = pulsante("ButtonConsultaCliente", QStringLiteral("&2.Consulta cl."));
    {
        auto* l = new QHBoxLayout;
        l->addWidget(ButtonTesto);
        l->addWidget(ButtonScadenze);
        l->addWidget(ButtonConsultaCliente);
        l->addStretch(1);
        g->addLayout(l, r, 0, 1, 8);
    }
    ++r;
    g->setRowStretch(r, 1);

    // The command column.
    PanelPulsantiC = new QWidget(this);
    PanelPulsantiC->setObjectName(QStringLiteral("PanelPulsantiC"));
    auto* destra = new QVBoxLayout(PanelPulsantiC);
    destra->setContentsMargins(0, 0, 0, 0);
    destra->setSpacing(1);
    principale->addWidget(PanelPulsantiC);
    auto comando = [&](const char* nome, const QString& testo) {
        QPushButton* b = pulsante(nome, testo, PanelPulsantiC);
        destra->addWidget(b);
        return b;
    };
    ButtonNuovo = comando("ButtonNuovo", QStringLiteral("&Nuovo"));
    ButtonEdit = comando("ButtonEdit", QStringLiteral("Edit &X"));
    ButtonElimina = comando("ButtonElimina", QStringLiteral("&Elimina"));
    ButtonRicerche = comando("ButtonRicerche", QStringLiteral("&Ricerche"));
    ButtonImpegnaMagazzino = comando("ButtonImpegnaMagazzino", QStringLiteral("Imp. Ma&g."));
    ButtonVisualizza = comando("ButtonVisualizza", QStringLiteral("&Visualizza"));
    ButtonStampa = comando("ButtonStampa", QStringLiteral("&Stampa"));
    ButtonRiceviWeb = comando("ButtonRiceviWeb", QStringLiteral("Ricevi &web"));
    ButtonRicaricaWeb = comando("ButtonRicaricaWeb", QStringLiteral("Ricarica we&b"));
    ButtonStampaEticArt = comando("ButtonStampaEticArt", QStringLiteral("Stampa Etic. &Art."));
    ButtonAggrega = comando("ButtonAggrega", QStringLiteral("Aggrega"));
    ButtonProduzione = comando("ButtonProduzione", QStringLiteral("Produzione"));
    ButtonTracciatura = comando("ButtonTracciatura", QStringLiteral("Tracciatura"));
    ButtonProFatt = comando("ButtonProFatt", QStringLiteral("Pro-Fatt."));
    ButtonChiudi = comando("ButtonChiudi", QStringLiteral("Ch&iudi"));
    ButtonChiamateEsterneOrdC1 = comando("ButtonChiamateEsterneOrdC1", QStringLiteral("Esterno1"));
    ButtonChiamateEsterneOrdC2 = comando("ButtonChiamateEsterneOrdC2", QStringLiteral("Esterno2"));
    ButtonLancio = comando("ButtonLancio", QStringLiteral("Lancio"));
    ButtonAggiorna = comando("ButtonAggiorna", QString());
    ButtonAggiorna->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    ButtonAggiorna->setToolTip(QStringLiteral("Aggiorna"));
    destra->addStretch(1);
    // Shown by the line of the current order, by the settings or by the window.
    for (QPushButton* b : {ButtonAggrega, ButtonProduzione, ButtonTracciatura, ButtonProFatt})
        b->hide();

    // The frame's own buttons and the combos.
    connect(ButtonLinea, &QPushButton::clicked, this, [this] { ButtonLineaClick(); });
    connect(ButtonTipoDoc, &QPushButton::clicked, this, [this] { ButtonTipoDocClick(); });
    connect(ButtonConsultaCliente, &QPushButton::clicked, this, [this] { ButtonConsultaClienteClick(); });
    connect(ButtonNote, &QPushButton::clicked, this, [this] { ButtonNoteClick(); });
    connect(ButtonVykPhoto, &QPushButton::clicked, this, [this] { ButtonVykPhotoClick(); });
    connect(ComboLinea, &QComboBox::activated, this, [this] { ComboLineaSelect(); });
    connect(ComboTipoDoc, &QComboBox::activated, this, [this] { ComboTipoDocSelect(); });

    // The record's fields that drive decoders and buttons.
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] {
        svuotaCliente();
        riparti(TimerCodiceCliente);
    });
    connect(EditCodiceIntestatarioFattura, &QLineEdit::textChanged, this, [this](const QString& codice) {
        svuotaIntestFatt();
        TimerIntestFatt.stop();
        const bool visibile = !codice.isEmpty();
        for (QLabel* l : {StaticRagSocInt, StaticIndirizzoInt, StaticCapInt, StaticCittaInt, StaticProvInt})
            l->setVisible(visibile);
        if (visibile) TimerIntestFatt.start();
    });
    connect(EditLinea, &QLineEdit::textChanged, this, [this] { EditLineaChange(); });
    connect(EditLuogoDiPartenza, &QLineEdit::textChanged, this, [this] { EditLuogoDiPartenzaChange(); });
    connect(EditDisabilitaPulsanteScad, &QLineEdit::textChanged, this, [this] { EditDisabilitaPulsanteScadChange(); });
    connect(EditInfo1, &QLineEdit::textChanged, this, [this] {
        if (EditInfo1->isHidden()) return;
        StaticInfo1Descr->clear();
        riparti(TimerInfo1);
    });
    connect(EditInfo2, &QLineEdit::textChanged, this, [this] {
        if (EditInfo2->isHidden()) return;
        StaticInfo2Descr->clear();
        riparti(TimerInfo2);
    });

    // The popup: its commands are the window's.
    PopupMenuOrdC1 = new QMenu(this);
    PopupMenuOrdC1->setObjectName(QStringLiteral("PopupMenuOrdC1"));
    MostraTotaleDaPagareNelleNote = PopupMenuOrdC1->addAction(QStringLiteral("Mostra totale da pagare nelle note"));
    RiportaTotaleDaPagareNelleNote = PopupMenuOrdC1->addAction(QStringLiteral("Riporta totale da pagare nelle note"));
    ImpostaFraseNote = PopupMenuOrdC1->addAction(QStringLiteral("Imposta frase note"));
    PopupMenuOrdC1->addSeparator();
    VerificaStatoEvasione = PopupMenuOrdC1->addAction(QStringLiteral("Verifica stato evasione"));
    InserisciNelPlanner = PopupMenuOrdC1->addAction(QStringLiteral("Inserisci nel planner"));
    PopupMenuOrdC1->addSeparator();
    CopiaOrdineClienteInRitaglio = PopupMenuOrdC1->addAction(QStringLiteral("&Copia ordine cliente in ritaglio"));
    IncollaOrdineClienteDaRitaglio = PopupMenuOrdC1->addAction(QStringLiteral("&Incolla ordine cliente da ritaglio"));
    IncollaOrdineClienteDaFatturaInRitaglio =
        PopupMenuOrdC1->addAction(QStringLiteral("Incolla ordine cliente da fattura in ritaglio"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuOrdC1->popup(mapToGlobal(p)); });
}

TFrameOrdCEdit1::~TFrameOrdCEdit1()
{
    // The controls go first, while the timers their changes restart still
    // exist; then the source they were bound to.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    delete SourceOrdC;
    QueryAux1.close();
    QueryAux2.close();
}

// ---------------------------------------------------------------- helpers

QString TFrameOrdCEdit1::campo(const QString& nome) const
{
    if (!ordineCorrente()) return QString();
    plat::Field* f = QueryOrdC->findField(nome);
    return f ? f->asString() : QString();
}

bool TFrameOrdCEdit1::ordineCorrente() const { return QueryOrdC && QueryOrdC->active() && !QueryOrdC->isEmpty(); }

void TFrameOrdCEdit1::riapriLista()
{
    if (!QueryOrdC) return;
    QueryOrdC->close();
    QueryOrdC->open();
}

void TFrameOrdCEdit1::nuovaLettura()
{
    // The decoders' snapshot is taken anew for each look-up, so that a name
    // changed or a customer added after the window opened is found.
    QueryAux2.close();
    if (Transazione2.inTransaction()) Transazione2.commit();
    Transazione2.start();
}

void TFrameOrdCEdit1::svuotaCliente()
{
    for (QLabel* l : {StaticRagSoc, StaticIndirizzo, StaticCap, StaticCitta, StaticProv, LabelSegnalazione}) l->clear();
}

void TFrameOrdCEdit1::svuotaIntestFatt()
{
    for (QLabel* l : {StaticRagSocInt, StaticIndirizzoInt, StaticCapInt, StaticCittaInt, StaticProvInt}) l->clear();
}

bool TFrameOrdCEdit1::eventFilter(QObject* o, QEvent* e)
{
    if (o == ImageQRCode && e->type() == QEvent::MouseButtonRelease) {
        plat::runGuarded([&] { ImageQRCodeClick(); }, this);
        return true;
    }
    return plat::Frame::eventFilter(o, e);
}

// ---------------------------------------------------------------- set-up

void TFrameOrdCEdit1::Inizializza()
{
    TTabXForm* c = ctx();
    EditazioneDisabilitata = false;

    SourceOrdC->setDataSet(QueryOrdC);
    if (QueryOrdC) {
        connect(QueryOrdC, &plat::Dataset::afterScroll, this, [this] { plat::runGuarded([this] { EditIDChange(); }, this); });
        connect(QueryOrdC, &plat::Dataset::dataReset, this, [this] {
            if (!QueryOrdC->active()) plat::runGuarded([this] { EditIDChange(); }, this);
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

    // Departure places, codes and descriptions at the same positions.
    ComboCodPartenza.clear();
    ComboPartenza.clear();
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT CODICE,DESCRIZIONE FROM PARTENZ ORDER BY DESCRIZIONE"), {});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) {
        ComboCodPartenza << QueryAux1.fieldByName(QStringLiteral("CODICE")).asString();
        ComboPartenza << QueryAux1.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
    }
    QueryAux1.close();

    // The order lines the user may use; traced and pro-forma lines apart.
    LineeTracciatura.clear();
    LineeProFatt.clear();
    ComboLinea->clear();
    ComboLinea->addItems(LineeUtente(QueryAux1, ModuloDocumenti, c->GetNumUser(), QStringLiteral("ORDC"),
                                     {QStringLiteral("TIPOORDINE"), QStringLiteral("CONV_ORDC_TO_FT")},
                                     [this](plat::Query& q) {
                                         const QString nome = q.fieldByName(QStringLiteral("NOME")).asString();
                                         if (q.fieldByName(QStringLiteral("TIPOORDINE")).asString() == QLatin1String("1"))
                                             LineeTracciatura << nome;
                                         if (q.fieldByName(QStringLiteral("CONV_ORDC_TO_FT")).asString() == QLatin1String("1"))
                                             LineeProFatt << nome;
                                     }));

    // Settings, read before the list opens (the buttons of the record follow
    // them).
    auto tabx = [c](const char* nome) { return c->ValoreTabX(L(nome), false); };
    scadenzeAbilitate_ = acceso(tabx("AbilitaScadOrdC"));
    if (c->ValoreTabX(QStringLiteral("WEBMODOORDINI"), true) == QLatin1String("8")) {
        ButtonRicaricaWeb->hide();
        ButtonRiceviWeb->setText(QStringLiteral("Esporta web"));
    }
    if (acceso(tabx("InfoSuTestataOrdC"))) {
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonInfo1, EditInfo1, StaticInfo1Descr, ButtonInfo2, EditInfo2,
                                                          StaticInfo2Descr})
            w->show();
        EditInfo1->setDataField(QStringLiteral("INFO1"));
        EditInfo2->setDataField(QStringLiteral("INFO2"));
    }
    if (acceso(tabx("DisabilitaAllegatiDoc")))
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonAllegati, GridAllegati, PanelQRCode, ButtonVykPhoto}) w->hide();
    ButtonProduzione->setVisible(acceso(tabx("AbilitaProduzSerDoc")));
    ButtonAggrega->setVisible(acceso(tabx("AggregaOrdCli")));

    // The data module's current order line, and the list on it.
    SettaLinea(ModuloDocumenti ? ModuloDocumenti->UltimaLineaORDC : QString());
    EditDisabilitaPulsanteScadChange();
}

void TFrameOrdCEdit1::AbilitaControlli(bool abilita)
{
    if (!EditazioneDisabilitata) {
        for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonVisualizza, ButtonRiceviWeb, ButtonRicaricaWeb,
                               ButtonCodiceIntestatarioFattura, ButtonConsultaCliente})
            b->setEnabled(abilita);
        // With the special kit tags the commitment is left alone unless the
        // kits of the orders are switched off.
        bool impegno = true;
        if (ModuloDocumenti &&
            acceso(ModuloDocumenti->ValoreTabX(QStringLiteral("AbilitaTagSpecialiDistinte"), false))) {
            bool numero = false;
            const int v = ModuloDocumenti->ValoreTabX(QStringLiteral("DisabilitaDistinteOrdini"), false).trimmed().toInt(&numero);
            impegno = numero && v > 0;
        }
        if (impegno) ButtonImpegnaMagazzino->setEnabled(abilita);
    }
    for (QPushButton* b : {ButtonStampa, ButtonRicerche, ButtonChiudi, ButtonTesto, ButtonDataDocumento, ButtonTipoDoc,
                           ButtonProduzione, ButtonAggrega, ButtonTracciatura})
        b->setEnabled(abilita);
}

void TFrameOrdCEdit1::DisabilitaEditazione()
{
    EditazioneDisabilitata = true;
    for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonImpegnaMagazzino, ButtonVisualizza,
                           ButtonRiceviWeb, ButtonRicaricaWeb, ButtonCodiceIntestatarioFattura, ButtonConsultaCliente})
        b->setEnabled(false);
    IncollaOrdineClienteDaRitaglio->setEnabled(false);
}

void TFrameOrdCEdit1::DisabilitaPrezzi()
{
    ButtonTotale->hide();
    EditTotale->hide();
    MostraTotaleDaPagareNelleNote->setVisible(false);
    RiportaTotaleDaPagareNelleNote->setVisible(false);
}

void TFrameOrdCEdit1::InizioRicezioneWeb()
{
    ButtonRiceviWeb->setText(QStringLiteral("Fine ricevi &web"));
    AbilitaControlli(false);
    ButtonRiceviWeb->setEnabled(true);
    ComboLinea->setEnabled(false);
    ComboTipoDoc->setEnabled(false);
}

void TFrameOrdCEdit1::FineRicezioneWeb()
{
    ButtonRiceviWeb->setText(QStringLiteral("Ricevi &web"));
    AbilitaControlli(true);
    ComboLinea->setEnabled(true);
    ComboTipoDoc->setEnabled(true);
}

void TFrameOrdCEdit1::FormattaVisualizzazioneCampi()
{
    if (!QueryOrdC || !QueryOrdC->active()) return;
    auto formato = [this](const char* campo, const QString& f) {
        if (plat::Field* c = QueryOrdC->findField(L(campo)))
            c->displayText = [f](const plat::Value& v) {
                return v.isNull() ? QString() : FormattaNumeroFormato(f, v.asFloat());
            };
    };
    for (const char* c : {"SPESETRASPORTO", "SPESEIMBALLO", "TOTALEIMPONIBILE"}) formato(c, QStringLiteral(",0.00"));
    formato("CAMBIO", QStringLiteral(",0.0000"));
}

// ---------------------------------------------------------------- list SELECT

void TFrameOrdCEdit1::SQLSelectColonne(QStringList& sql, ParametriSql& parametri)
{
    sql << QStringLiteral("SELECT");
    const int n = int(std::size(kColonne));
    for (int i = 0; i < n; ++i) {
        const QString nome = L(kColonne[i]);
        sql << (nome.startsWith(QLatin1Char('#')) ? nome.mid(1) : QStringLiteral("ORDC.") + nome) +
                   (i + 1 < n ? QStringLiteral(",") : QString());
    }
    sql << QStringLiteral("FROM ORDC LEFT JOIN CLIENTI ON") << QStringLiteral("(ORDC.CODICECLIENTE=CLIENTI.CODICE)")
        << QStringLiteral("LEFT JOIN LINEE ON") << QStringLiteral("(ORDC.LINEA=LINEE.NOME)")
        << QStringLiteral("WHERE (ORDC.ID IS NOT NULL)");
    const QString linea = ComboLinea->currentText();
    if (!linea.isEmpty()) {
        sql << QStringLiteral("AND(ORDC.LINEA = :LINEA)");
        parametri.emplace_back(QStringLiteral("LINEA"), linea);
    } else if (TTabXForm* c = ctx(); c && ComboLinea->count() > 0 && ComboLinea->findText(QString()) < 0) {
        // No line chosen by a user barred from some: the list still keeps
        // to the lines the user may see.
        sql << QStringLiteral("AND(ORDC.LINEA NOT IN (SELECT LINEA FROM LINEEUTENTIESCLUSI "
                              "WHERE CODICEUTENTE = :UTENTE AND LINEA IS NOT NULL))");
        parametri.emplace_back(QStringLiteral("UTENTE"), QString::number(c->GetNumUser()));
    }
    const QString tipo = ComboTipoDoc->currentText();
    if (!tipo.isEmpty()) {
        sql << QStringLiteral("AND(ORDC.TIPODOCUMENTO = :TIPODOCUMENTO)");
        parametri.emplace_back(QStringLiteral("TIPODOCUMENTO"), tipo);
    }
}

// ---------------------------------------------------------------- line and type

void TFrameOrdCEdit1::ComboLineaSelect()
{
    const QString linea = ComboLinea->currentText();
    if (ModuloDocumenti) ModuloDocumenti->UltimaLineaORDC = linea;
    CaricaTipiDocumento();
    CaricaImmagineLinea(QueryAux1, linea, ImmagineLinea);
    riapriLista();
}

void TFrameOrdCEdit1::CaricaTipiDocumento()
{
    ComboTipoDoc->clear();
    const QString linea = ComboLinea->currentText();
    if (linea.isEmpty()) return;
    QStringList tipi{QString()};
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT TIPODOCUMENTO FROM TIPIDOC WHERE LINEA = :LINEA ORDER BY TIPODOCUMENTO"),
                      {{QStringLiteral("LINEA"), linea}});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) tipi << QueryAux1.field(0)->asString();
    QueryAux1.close();
    ComboTipoDoc->addItems(tipi);
    ComboTipoDoc->setCurrentIndex(0);
}

void TFrameOrdCEdit1::ComboTipoDocSelect()
{
    if (ModuloDocumenti) ModuloDocumenti->TipoDocCorrente = ComboTipoDoc->currentText();
    DecodificaTipoDocumento();
    riapriLista();
}

void TFrameOrdCEdit1::DecodificaTipoDocumento()
{
    LabelTipoDoc->clear();
    const QString tipo = ComboTipoDoc->currentText();
    if (TTabXForm* c = ctx(); c && !tipo.isEmpty()) LabelTipoDoc->setText(TDecodificheTipiDoc(c, ModuloDocumenti).TipoDocumento(tipo));
}

void TFrameOrdCEdit1::SettaLinea(const QString& linea)
{
    ComboLinea->setCurrentIndex(ComboLinea->findText(linea, Qt::MatchExactly));
    ComboLineaSelect();
}

void TFrameOrdCEdit1::SettaTipoDocumento(const QString& tipo)
{
    ComboTipoDoc->setCurrentIndex(ComboTipoDoc->findText(tipo, Qt::MatchExactly));
    ComboTipoDocSelect();
}

void TFrameOrdCEdit1::ButtonTipoDocClick()
{
    TTipiDocForm f(this, &ModuloDocumenti);
    f.SettaPerSelezione(ComboLinea->currentText());
    if (f.showModal() != plat::mrOk) return;
    SettaTipoDocumento(f.QueryLista.fieldByName(QStringLiteral("TIPODOCUMENTO")).asString());
    ComboTipoDoc->setFocus();
}

void TFrameOrdCEdit1::ButtonLineaClick()
{
    if (ComboLinea->isEnabled()) ComboLinea->setFocus();
}

// ---------------------------------------------------------------- current order

void TFrameOrdCEdit1::EditIDChange()
{
    bool numero = false;
    const bool impegnato = campo(QStringLiteral("SCARICATO")).trimmed().toInt(&numero) >= 1 && numero;
    DBTextScaricato->setVisible(impegnato);
    CheckScaricato->setChecked(impegnato);

    if (ModuloDocumenti) {
        QString etichetta;
        const QString linea = campo(QStringLiteral("LINEA"));
        if (!linea.isEmpty()) ModuloDocumenti->MagazzinoLineaLabel(linea, QStringLiteral("ORDC"), campo(QStringLiteral("ID")), etichetta);
        LabelMag->setText(etichetta);
    }

    if (AllegatiForm) AllegatiForm->TableAllegati.close();
    riparti(TimerAllegati);
    LabelImportoScad->clear();
    riparti(TimerScad);
}

void TFrameOrdCEdit1::EditLineaChange()
{
    const QString linea = EditLinea->text();
    ButtonTracciatura->setVisible(!linea.isEmpty() && LineeTracciatura.contains(linea));
    ButtonProFatt->setVisible(!linea.isEmpty() && LineeProFatt.contains(linea));
}

void TFrameOrdCEdit1::EditLuogoDiPartenzaChange()
{
    const int i = ComboCodPartenza.indexOf(EditLuogoDiPartenza->text());
    StaticLuogoDiPartenza->setText(i >= 0 && i < ComboPartenza.size() ? ComboPartenza.at(i) : QString());
}

void TFrameOrdCEdit1::EditDisabilitaPulsanteScadChange()
{
    ButtonScadenze->setVisible(scadenzeAbilitate_ && EditDisabilitaPulsanteScad->text() != QLatin1String("1"));
}

// ---------------------------------------------------------------- decoders

void TFrameOrdCEdit1::TimerCodiceClienteTimer()
{
    TimerCodiceCliente.stop();
    svuotaCliente();
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty() || !ctx()) return;
    nuovaLettura();
    const TClienteLista cliente = LeggiClienteLista(QueryAux2, codice);
    if (!cliente.Trovato) return;
    StaticRagSoc->setText(cliente.RagSoc);
    StaticIndirizzo->setText(cliente.Indirizzo);
    StaticCap->setText(cliente.Cap);
    StaticCitta->setText(cliente.Citta);
    StaticProv->setText(cliente.Provincia);
    LabelSegnalazione->setText(cliente.Segnalazione);
}

void TFrameOrdCEdit1::TimerIntestFattTimer()
{
    TimerIntestFatt.stop();
    svuotaIntestFatt();
    const QString codice = EditCodiceIntestatarioFattura->text();
    if (codice.isEmpty() || !ctx()) return;
    nuovaLettura();
    ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT RAGSOC,INDIRIZZO,CAP,CITTA,PROVINCIA FROM CLIENTI WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), codice}});
    QueryAux2.open();
    if (!QueryAux2.eof()) {
        auto v = [this](const char* c) { return QueryAux2.fieldByName(L(c)).asString(); };
        StaticRagSocInt->setText(v("RAGSOC"));
        StaticIndirizzoInt->setText(v("INDIRIZZO"));
        StaticCapInt->setText(v("CAP"));
        StaticCittaInt->setText(v("CITTA"));
        StaticProvInt->setText(v("PROVINCIA"));
    }
    QueryAux2.close();
}

void TFrameOrdCEdit1::decodificaInfo(plat::DBEdit* edit, QLabel* descrizione, const QString& tabella)
{
    descrizione->clear();
    if (edit->isHidden() || !ctx()) return;
    // The codes are numbers: a value that is none finds no row.
    bool numero = false;
    const qint64 codice = edit->text().trimmed().toLongLong(&numero);
    if (!numero) return;
    nuovaLettura();
    ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT DESCRIZIONE FROM %1 WHERE CODICE = :CODICE").arg(tabella),
                      {{QStringLiteral("CODICE"), codice}});
    QueryAux2.open();
    if (!QueryAux2.eof()) descrizione->setText(QueryAux2.field(0)->asString());
    QueryAux2.close();
}

void TFrameOrdCEdit1::TimerInfo1Timer()
{
    TimerInfo1.stop();
    decodificaInfo(EditInfo1, StaticInfo1Descr, QStringLiteral("INFO1ORDC"));
}

void TFrameOrdCEdit1::TimerInfo2Timer()
{
    TimerInfo2.stop();
    decodificaInfo(EditInfo2, StaticInfo2Descr, QStringLiteral("INFO2ORDC"));
}

// ---------------------------------------------------------------- attachments

void TFrameOrdCEdit1::TimerAllegatiTimer()
{
    TimerAllegati.stop();
    if (!AllegatiForm) return;
    const QString id = campo(QStringLiteral("ID"));
    if (!id.isEmpty())
        AllegatiForm->SettaDocumento(id.toInt(), QStringLiteral("OrdC"), campo(QStringLiteral("CODICECLIENTE")), QString(),
                                     QStringLiteral("Ord. C del ") + campo(QStringLiteral("DATADOCUMENTO")) +
                                         QStringLiteral(" n. ") + campo(QStringLiteral("NDOCUMENTO")));
    else
        AllegatiForm->SettaDocumento(-1, QStringLiteral("OrdC"), QString(), QString(), QString());
    MostraFileAllegati(*AllegatiForm, GridAllegati, ModelloAllegati);
}

void TFrameOrdCEdit1::GridAllegatiDblClick()
{
    if (AllegatiForm) AllegatiForm->ButtonApri->click();
}

// ---------------------------------------------------------------- buttons

void TFrameOrdCEdit1::ButtonConsultaClienteClick()
{
    if (!ordineCorrente()) {
        avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty()) {
        avviso(QStringLiteral("Nessun cliente specificato. Per inserire un cliente premere Edit"));
        return;
    }
    TRichiestaApertura r;
    r.SlotContesto = SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerConsultazione");
    r.Codice = codice;
    if (!ApriFinestra(Finestre::RicercaCliente, r)) return;
    if (!r.Esito) avviso(QStringLiteral("Attenzione: codice cliente inesistente"));
}

void TFrameOrdCEdit1::ButtonNoteClick()
{
    TNoteForm f(this, MemoNote->toPlainText(), QStringLiteral("Note"), QStringLiteral("Note:"), true);
    f.showModal();
}

bool TFrameOrdCEdit1::serDocValido()
{
    return VerificaSerDoc(ordineCorrente(), campo(QStringLiteral("SERDOC")), campo(QStringLiteral("LINEA")),
                          campo(QStringLiteral("ID")).toLongLong(), QStringLiteral("Selezionare un ordine cliente"));
}

void TFrameOrdCEdit1::ImageQRCodeClick()
{
    if (!serDocValido()) return;
    TViewQRCodeForm f(this);
    f.Contesto = ctx();
    f.NomeFileExp = QStringLiteral("qr_ordcli.bmp");
    f.ChiaveIniExp = QStringLiteral("ViewQRCodeIniExp_OrdC");
    f.SettaTesto(campo(QStringLiteral("SERDOC")));
    f.showModal();
}

void TFrameOrdCEdit1::ButtonVykPhotoClick()
{
    if (!serDocValido()) return;
    TRichiestaApertura r;
    r.SlotContesto = SlotContesto;
    r.Padre = this;
    r.Codice = campo(QStringLiteral("SERDOC"));
    // The chosen photo is not used here.
    try {
        ApriFinestra(Finestre::SceltaFoto, r);
    } catch (...) {
        plat::messageDlg(plat::exceptionText(std::current_exception()), plat::MsgType::Error, plat::mbOK);
    }
}

} // namespace warf
