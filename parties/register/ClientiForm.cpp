#include "parties/register/ClientiForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/files/Files.h"
#include "framework/entry/ModuloContabile.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/File.h"
#include "framework/util/Testo.h"
#include "parties/dm/DMCliForF.h"
#include "parties/qrcode/QrCodeForm.h"
#include "platform/db/Statement.h"
#include "platform/process/Process.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

const QStringList kSchede = {QStringLiteral("Pagina 1"), QStringLiteral("Pagina 2"), QStringLiteral("Progressivi"),
                             QStringLiteral("Info"), QStringLiteral("Ricerche")};

// The linked documents that keep a customer, in the order they are asked.
struct Collegamento {
    const char* tabella;
    const char* avviso;
};
const Collegamento kCollegamenti[] = {
    {"CORRISP", "Attenzione: presenti corrispettivi collegati al cliente corrente"},
    {"ORDC", "Attenzione: presenti ordini collegati al cliente corrente"},
    {"DDT", "Attenzione: presenti DDT collegati al cliente corrente"},
    {"DDTCAR", "Attenzione: presenti DDT di carico collegati al cliente corrente"},
    {"FATTURE", "Attenzione: presenti fatture collegate al cliente corrente"},
    {"MOVORD", "Attenzione: presenti movimenti ordini collegati al cliente corrente"},
    {"MOVMAG", "Attenzione: presenti movimenti magazzino collegati al cliente corrente"},
};

QBoxLayout* colonnaPulsanti(QWidget* frame)
{
    auto* l = static_cast<QBoxLayout*>(frame->layout());
    return static_cast<QBoxLayout*>(l->itemAt(1)->layout());
}
} // namespace

// ---------------------------------------------------------------- frames

TFrameClientiButtonEdit1::TFrameClientiButtonEdit1(QWidget* parent) : TFrameRegistroEdit1(parent, true)
{
    setObjectName(QStringLiteral("FrameClientiButtonEdit1_1"));
    const QList<QPushButton*> comandi = AggiungiPulsanti({QStringLiteral("&Ricerche"), QStringLiteral("Qr Code"),
                                                          QStringLiteral("File Cliente"), QStringLiteral("Ritorna &Z")});
    ButtonRicerche = comandi[0];
    ButtonQRCode = comandi[1];
    ButtonFileCliente = comandi[2];
    ButtonRitorna = comandi[3];
    ButtonRitorna->hide();
    ButtonAggiorna->hide();
}

void TFrameClientiButtonEdit1::AbilitaControlli(bool on)
{
    if (!EditazioneDisabilitata)
        for (QPushButton* p : {ButtonNuovo, ButtonEdit, ButtonElimina}) p->setEnabled(on);
    for (QPushButton* p : {ButtonRicerche, ButtonRitorna, ButtonChiudi, ButtonFileCliente}) p->setEnabled(on);
}

void TFrameClientiButtonEdit1::SettaPerConsultazione()
{
    for (QPushButton* p : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonRicerche}) p->setEnabled(false);
}

TFrameClientiButtonEdit2::TFrameClientiButtonEdit2(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    setObjectName(QStringLiteral("FrameClientiButtonEdit2_1"));
    ButtonAcqDaForn = new QPushButton(QStringLiteral("&Acq. da &Forn."), this);
    colonnaPulsanti(this)->insertWidget(2, ButtonAcqDaForn);
    for (QPushButton* p : {ButtonMemorizza, ButtonAnnulla, ButtonAcqDaForn}) p->setFixedWidth(100);
    AbilitaControlliNuovo(false);
}

void TFrameClientiButtonEdit2::AbilitaControlliNuovo(bool on)
{
    ButtonAcqDaForn->setEnabled(on);
    ButtonAcqDaForn->setVisible(on);
}

TFrammentoSql CriteriRicercaClienti(const TCriteriClienti& c)
{
    TFrammentoSql r;
    QStringList righe;
    if (!c.Codice.isEmpty()) {
        righe << QStringLiteral("AND(CODICE = :CRITERIOCODICE)");
        r.Parametri.emplace_back(QStringLiteral("CRITERIOCODICE"), ApiceAcuto(c.Codice));
        r.Riepilogo += QStringLiteral("CODICE=") + c.Codice + QLatin1Char(';');
    }
    auto contiene = [&](const QString& t, const char* colonna) {
        if (t.isEmpty()) return;
        const QString alto = t.toUpper();
        const QString param = QStringLiteral("CRITERIO") + QLatin1String(colonna);
        righe << QStringLiteral("AND(UPPER(%1) LIKE :%2)").arg(QLatin1String(colonna), param);
        r.Parametri.emplace_back(param, QLatin1Char('%') + ApiceAcuto(alto) + QLatin1Char('%'));
        r.Riepilogo += QStringLiteral("UPPER(%1) LIKE %%2%;").arg(QLatin1String(colonna), alto);
    };
    contiene(c.Conto, "CONTO");
    contiene(c.RagSoc, "RAGSOC");
    contiene(c.PI, "PI");
    r.Testo = righe.join(QLatin1Char('\n'));
    return r;
}

TFrameClientiRicerche::TFrameClientiRicerche(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameClientiRicerche1"));
    auto* v = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    auto* g = new QGridLayout;
    auto riga = [&](int r, const QString& didascalia, QWidget* input, const char* colonna, QPushButton*& b) {
        b = new QPushButton(didascalia, this);
        g->addWidget(b, r, 0);
        g->addWidget(input, r, 1);
        g->addWidget(CampoSolaLettura(this, &SourceClienti, QLatin1String(colonna)), r, 2);
        connect(b, &QPushButton::clicked, input, [input] { input->setFocus(); });
    };
    EditCodice = new QLineEdit(this);
    EditCodice->setObjectName(QStringLiteral("EditCodice"));
    EditConto = new QLineEdit(this);
    EditConto->setObjectName(QStringLiteral("EditConto"));
    MemoRagSoc = new QPlainTextEdit(this);
    MemoRagSoc->setObjectName(QStringLiteral("MemoRagSoc"));
    MemoRagSoc->setMaximumHeight(48);
    EditPI = new QLineEdit(this);
    EditPI->setObjectName(QStringLiteral("EditPI"));
    ButtonAttivaSel = new QPushButton(QStringLiteral("Attiva &Selez."), this);
    ButtonAnnullaSel = new QPushButton(QStringLiteral("&Annulla Selez."), this);
    ButtonRitorna = new QPushButton(QStringLiteral("&Ritorna"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    riga(0, QStringLiteral("&1. Codice"), EditCodice, "CODICE", ButtonCodice);
    riga(1, QStringLiteral("&2. Conto"), EditConto, "CONTO", ButtonConto);
    riga(2, QStringLiteral("&3. RagSoc"), MemoRagSoc, "RAGSOC", ButtonRagSoc);
    riga(3, QStringLiteral("&4. PI"), EditPI, "PI", ButtonPI);
    // The Enter key of every criterion activates the selection.
    InvioAttivaPulsante(ButtonAttivaSel, {EditCodice, EditConto, MemoRagSoc, EditPI});
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    alto->addLayout(g, 1);
    auto* comandi = new QVBoxLayout;
    for (QPushButton* b : {ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi}) {
        b->setFixedWidth(100);
        comandi->addWidget(b);
    }
    comandi->addStretch();
    alto->addLayout(comandi);
    v->addLayout(alto);
    AreaGriglia = new QWidget(this);
    auto* ag = new QVBoxLayout(AreaGriglia);
    ag->setContentsMargins(0, 0, 0, 0);
    v->addWidget(AreaGriglia, 1);
}

void TFrameClientiRicerche::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi, ButtonCodice, ButtonConto,
                           ButtonRagSoc, ButtonPI})
        b->setEnabled(on);
}

void TFrameClientiRicerche::AnnullaCriteriDiRicerca()
{
    EditCodice->clear();
    EditConto->clear();
    MemoRagSoc->clear();
    EditPI->clear();
}

TCriteriClienti TFrameClientiRicerche::Criteri() const
{
    return {EditCodice->text(), EditConto->text(), MemoRagSoc->toPlainText(), EditPI->text()};
}

TFrameClientiProgressivi::TFrameClientiProgressivi(QWidget* parent) : plat::Frame(parent)
{
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Numero Fatture:"), this), 0, 0);
    g->addWidget(CampoSolaLettura(this, &SourceClienti, QStringLiteral("NUMEROFATTURE")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Anno CORRENTE"), this), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Anno PRECEDENTE"), this), 1, 2);
    const std::tuple<const char*, const char*, const char*> righe[] = {
        {"Imponibile:", "IMPONIBILE", "IMPONIBILEANNOPREC"},
        {"Imponibile sogg.ad iva:", "IMPONIBILESOGGIVA", "IMPSOGGIVAANNOPREC"},
        {"Iva:", "IVA", "IVAANNOPREC"},
        {"Esente:", "ESENTE", "ESENTEANNOPREC"},
        {"Non imponibile:", "NONIMPONIBILE", "NONIMPONIBANNOPREC"},
        {"Non imponibile art.8/2:", "NONIMPONIBILE8E2", "NONIMPONIB8E2ANNOPREC"},
        {"Escluso:", "ESCLUSO", "ESCLUSOANNOPREC"}};
    int r = 2;
    for (const auto& [etichetta, corrente, precedente] : righe) {
        g->addWidget(new QLabel(QString::fromUtf8(etichetta), this), r, 0);
        g->addWidget(CampoSolaLettura(this, &SourceClienti, QLatin1String(corrente)), r, 1);
        g->addWidget(CampoSolaLettura(this, &SourceClienti, QLatin1String(precedente)), r, 2);
        ++r;
    }
    g->setRowStretch(r, 1);
    g->setColumnStretch(3, 1);
}

// ---------------------------------------------------------------- customer folder

TFileCliente_Directory::TFileCliente_Directory(const QString& base, const QString& codice, const QString& ragSoc)
    : Base(base)
{
    // The code comes from a user: what a file name cannot hold is replaced,
    // and a name of dots alone would climb out of the base folder.
    Prefisso = TFile::SostituisciCaratteriNonValidi(codice, QLatin1Char('_'));
    while (Prefisso.size() < 10) Prefisso += QLatin1Char('_');
    QString r = ragSoc;
    for (QChar& c : r)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            c = QLatin1Char(' ');
    RagSocNormalizzata = r.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" ")).trimmed();
    NomeDirectory = Prefisso + RagSocNormalizzata;
}

bool TFileCliente_Directory::PreparaDirectory(QString& cartella, QString& errore)
{
    QDir base(Base);
    cartella.clear();
    const QStringList voci = base.entryList({Prefisso + QLatin1Char('*')}, QDir::AllEntries | QDir::NoDotAndDotDot,
                                            QDir::Name);
    for (const QString& v : voci)
        if (v.startsWith(Prefisso, Qt::CaseInsensitive)) {
            cartella = base.filePath(v);
            break;
        }
    if (cartella.isEmpty()) cartella = base.filePath(NomeDirectory);
    const QString radice = QFileInfo(Base).canonicalFilePath();
    auto dentro = [&](const QString& c) {
        const QString canonico = QFileInfo(c).canonicalFilePath();
        return !radice.isEmpty() && !canonico.isEmpty() && canonico.startsWith(radice + QLatin1Char('/'));
    };
    if (!QFileInfo(cartella).isDir() && !QDir().mkpath(cartella)) {
        errore = QStringLiteral("Fallita creazione directory \"") + cartella + QLatin1Char('"');
        return false;
    }
    if (!dentro(cartella)) {
        errore = QStringLiteral("Fallita creazione directory \"") + cartella + QLatin1Char('"');
        return false;
    }
    cartella = QFileInfo(cartella).canonicalFilePath();
    return true;
}

// ---------------------------------------------------------------- window

TClientiForm::FunzioneApriCartella& TClientiForm::ApriDirectoryInExplorer()
{
    static FunzioneApriCartella f = [](const QString& cartella) {
        return plat::startProgram(QStringLiteral("xdg-open"), {cartella});
    };
    return f;
}

TClientiForm::TClientiForm(QWidget* owner, TTabXForm** slotContesto)
    : TFinestraRegistro(new TDataModuleBase*(new TDataModuleCliForF(slotContesto)), owner), QueryClienti(QueryLista),
      SourceClienti(SourceLista)
{
    slotDm_ = SlotDataModule;
    dm_ = static_cast<TDataModuleCliForF*>(*slotDm_);
    setObjectName(QStringLiteral("ClientiForm"));
    Tabella = QStringLiteral("CLIENTI");
    CodiceProgetto = dm_->CodiceProgetto;
    CodiceSituazione = dm_->SitFormClienti;
    SituazioneGriglia = dm_->SitGrigliaClienti;
    TestoInUso = QStringLiteral("Attenzione: il cliente corrente è in uso da un'altro utente");
    TestoCodiceInUso = QStringLiteral("Attenzione: il codice inserito è già in uso");
    TestoNonInLista = QStringLiteral("Il cliente cod. \"%1\" non è stato trovato in griglia");
    SqlLista = QStringLiteral("SELECT * FROM CLIENTI WHERE (CODICE IS NOT NULL)");
    QFont f = font();
    f.setFamily(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);

    auto* radice = static_cast<QVBoxLayout*>(layout());
    radice->removeWidget(NoteBook);
    radice->removeWidget(Griglia);
    NoteBookClienti = new QStackedWidget(this);
    NoteBookClienti->setObjectName(QStringLiteral("NoteBookClienti"));
    auto* pagina0 = new QWidget(NoteBookClienti);
    auto* p0 = new QVBoxLayout(pagina0);
    p0->setContentsMargins(0, 0, 0, 0);
    p0->addWidget(NoteBook);
    auto* panelGriglia = new QWidget(pagina0);
    panelGriglia->setObjectName(QStringLiteral("PanelClientiGridPagina1"));
    auto* pg = new QVBoxLayout(panelGriglia);
    pg->setContentsMargins(0, 0, 0, 0);
    p0->addWidget(panelGriglia, 1);
    NoteBookClienti->addWidget(pagina0);
    FrameClientiRicerche1 = new TFrameClientiRicerche(NoteBookClienti);
    NoteBookClienti->addWidget(FrameClientiRicerche1);
    radice->addWidget(NoteBookClienti, 1);

    PanelSelezione = CreaPannelloSelezione(this, EditSelezione, ButtonAnnullaSelez);
    PanelSelezione->layout()->setContentsMargins(0, 0, 0, 0);
    radice->addWidget(PanelSelezione);
    PannelloSelezione = PanelSelezione;
    TabSetClienti = new QTabBar(this);
    TabSetClienti->setObjectName(QStringLiteral("TabSetClienti"));
    TabSetClienti->setShape(QTabBar::RoundedSouth);
    for (const QString& s : kSchede) TabSetClienti->addTab(s);
    radice->addWidget(TabSetClienti);

    // Browse page: the read-only pages beside the browse commands.
    FrameClientiButtonEdit1_1 = new TFrameClientiButtonEdit1(this);
    NoteBookConsultazione = new QStackedWidget(FrameClientiButtonEdit1_1->AreaCampi);
    NoteBookConsultazione->setObjectName(QStringLiteral("NoteBookConsultazione"));
    FrameClientiButtonEdit1_1->LayoutCampi->addWidget(NoteBookConsultazione, 0, 0);
    FrameClientiPagina1Edit1_1 = new TFrameClientiPagina1Edit1(NoteBookConsultazione);
    FrameClientiPagina2Edit1_1 = new TFrameClientiPagina2Edit1(NoteBookConsultazione);
    FrameClientiProgressivi_1 = new TFrameClientiProgressivi(NoteBookConsultazione);
    FrameClientiInfoEdit1_1 = new TFrameClientiInfoEdit1(NoteBookConsultazione);
    for (QWidget* w : {static_cast<QWidget*>(FrameClientiPagina1Edit1_1), static_cast<QWidget*>(FrameClientiPagina2Edit1_1),
                       static_cast<QWidget*>(FrameClientiProgressivi_1), static_cast<QWidget*>(FrameClientiInfoEdit1_1)})
        NoteBookConsultazione->addWidget(w);
    // Edit page: the inputs beside the store commands.
    FrameClientiButtonEdit2_1 = new TFrameClientiButtonEdit2(this);
    NoteBookEditazione = new QStackedWidget(FrameClientiButtonEdit2_1->AreaCampi);
    NoteBookEditazione->setObjectName(QStringLiteral("NoteBookEditazione"));
    FrameClientiButtonEdit2_1->LayoutCampi->addWidget(NoteBookEditazione, 0, 0);
    FrameClientiPagina1Edit2_1 = new TFrameClientiPagina1Edit2(NoteBookEditazione);
    FrameClientiPagina2Edit2_1 = new TFrameClientiPagina2Edit2(NoteBookEditazione);
    FrameClientiProgressivi_2 = new TFrameClientiProgressivi(NoteBookEditazione);
    FrameClientiInfoEdit2_1 = new TFrameClientiInfoEdit2(NoteBookEditazione);
    for (QWidget* w : {static_cast<QWidget*>(FrameClientiPagina1Edit2_1), static_cast<QWidget*>(FrameClientiPagina2Edit2_1),
                       static_cast<QWidget*>(FrameClientiProgressivi_2), static_cast<QWidget*>(FrameClientiInfoEdit2_1)})
        NoteBookEditazione->addWidget(w);
    Frame1 = FrameClientiButtonEdit1_1;
    Frame2 = FrameClientiButtonEdit2_1;

    connect(TabSetClienti, &QTabBar::currentChanged, this, [this](int s) { TabSetClientiChange(s); });
    connect(NoteBookClienti, &QStackedWidget::currentChanged, this, [this] { NoteBookClientiPageChanged(); });
    connect(FrameClientiButtonEdit1_1->ButtonRicerche, &QPushButton::clicked, this, [this] { RicercheClick(); });
    connect(FrameClientiButtonEdit1_1->ButtonRitorna, &QPushButton::clicked, this, [this] { setModalResult(plat::mrOk); });
    connect(FrameClientiButtonEdit1_1->ButtonQRCode, &QPushButton::clicked, this, [this] { QRCodeClick(); });
    connect(FrameClientiButtonEdit1_1->ButtonFileCliente, &QPushButton::clicked, this, [this] { FileClienteClick(); });
    connect(FrameClientiRicerche1->ButtonAttivaSel, &QPushButton::clicked, this, [this] { AttivaSelClick(); });
    connect(FrameClientiRicerche1->ButtonAnnullaSel, &QPushButton::clicked, this, [this] { AnnullaSelClick(); });
    connect(ButtonAnnullaSelez, &QPushButton::clicked, this, [this] { AnnullaSelClick(); });
    connect(FrameClientiRicerche1->ButtonRitorna, &QPushButton::clicked, this, [this] { RicercheRitornaClick(); });
    connect(FrameClientiRicerche1->ButtonChiudi, &QPushButton::clicked, this, [this] { RicercheChiudiClick(); });
    connect(FrameClientiPagina1Edit2_1->ButtonConto, &QPushButton::clicked, this, [this] { ContoClick(); });

    resize(984, 788);
    Inizializzazione();
}

TClientiForm::~TClientiForm()
{
    liberaModuli();
    Griglia->SetSorgenteDati(nullptr);
    QueryLista.beforeClose = nullptr;
    QueryLista.close();
    for (plat::DataSource* s : {&FrameClientiPagina1Edit1_1->SourceClienti, &FrameClientiPagina2Edit1_1->SourceClienti,
                                &FrameClientiProgressivi_1->SourceClienti, &FrameClientiProgressivi_2->SourceClienti,
                                &FrameClientiInfoEdit1_1->SourceClienti, &FrameClientiRicerche1->SourceClienti})
        s->setDataSet(nullptr);
    if (slotDm_) {
        delete *slotDm_;
        delete slotDm_;
    }
    SlotDataModule = nullptr;
}

TDataModuleCliForF* TClientiForm::DM() const { return dm_; }

void TClientiForm::liberaModuli()
{
    if (!ModuloAzinel) return;
    if (dm_ && dm_->ModuloAzinel == ModuloAzinel) dm_->ModuloAzinel = nullptr;
    delete ModuloAzinel;
    ModuloAzinel = nullptr;
}

void TClientiForm::CaricaIcona()
{
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/CONTACFX.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
}

void TClientiForm::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    CaricaIcona();
    ImpostaTitolo(QStringLiteral("Anagrafica clienti"));
    ModoRitorno = ModoConsultazione = EditazioneDisabilitata = false;
    ModuloAzinel = new TDataModuleAzinel(dm_->SlotContesto);
    dm_->ModuloAzinel = ModuloAzinel;
    for (plat::DataSource* s : {&FrameClientiPagina1Edit1_1->SourceClienti, &FrameClientiPagina2Edit1_1->SourceClienti,
                                &FrameClientiProgressivi_1->SourceClienti, &FrameClientiProgressivi_2->SourceClienti,
                                &FrameClientiInfoEdit1_1->SourceClienti, &FrameClientiRicerche1->SourceClienti})
        s->setDataSet(&QueryLista);
    TTabXForm** slot = dm_->SlotContesto;
    FrameClientiPagina1Edit1_1->TabX = slot;
    FrameClientiPagina1Edit1_1->DataModule = dm_;
    FrameClientiPagina1Edit2_1->TabX = slot;
    FrameClientiPagina1Edit2_1->DataModule = dm_;
    FrameClientiPagina1Edit2_1->SourceClienti = &SourceLista;
    FrameClientiPagina1Edit2_1->PaginaVisibile = [this] { return NoteBookEditazione->currentIndex() == 0; };
    FrameClientiPagina2Edit1_1->TabX = slot;
    FrameClientiPagina2Edit1_1->DataModule = dm_;
    FrameClientiPagina2Edit2_1->TabX = slot;
    FrameClientiPagina2Edit2_1->DataModule = dm_;
    FrameClientiPagina2Edit2_1->SourceClienti = &SourceLista;
    FrameClientiPagina2Edit2_1->PaginaVisibile = [this] { return NoteBookEditazione->currentIndex() == 1; };
    FrameClientiInfoEdit1_1->TabX = slot;
    FrameClientiInfoEdit2_1->TabX = slot;
    FrameClientiInfoEdit2_1->SourceClienti = &SourceLista;
    FrameClientiPagina1Edit1_1->Inizializza();
    FrameClientiPagina1Edit2_1->Inizializza();
    FrameClientiPagina2Edit1_1->Inizializza();
    FrameClientiPagina2Edit2_1->Inizializza();
    FrameClientiInfoEdit1_1->Inizializza();
    FrameClientiInfoEdit2_1->Inizializza();
    FrameClientiRicerche1->Inizializza();

    InizializzaRegistro();
    mettiGriglia(0);
    NoteBookClienti->setCurrentIndex(0);
    NoteBookConsultazione->setCurrentIndex(0);
    NoteBookEditazione->setCurrentIndex(0);
    TabSetClienti->setCurrentIndex(0);
    NoteBookClientiPageChanged();
    (void)ctx;
}

void TClientiForm::PreparaIstruzioneLista()
{
    EditSelezione->clear();
    TFrammentoSql f;
    if (PanelSelezione->isVisible() || SelezioneAttiva) f = FrameClientiRicerche1->AggiungiSQLCriteriDiRicerca();
    const QString sql = f.Testo.isEmpty() ? SqlLista : SqlLista + QLatin1Char('\n') + f.Testo;
    ImpostaIstruzione(QueryLista, sql, f.Parametri);
    EditSelezione->setText(f.Riepilogo);
    Griglia->SQLIniziale = sql.split(QLatin1Char('\n'));
    Griglia->CaricaAspettoGriglia();
}

// ---------------------------------------------------------------- look-up protocol

void TClientiForm::SettaPerRicerca()
{
    ModoRitorno = true;
    RicercheClick();
    TabSetClienti->hide();
}

void TClientiForm::SettaPerRicercaPI(const QString& pi)
{
    SettaPerRicerca();
    if (pi.isEmpty()) return;
    FrameClientiRicerche1->EditPI->setText(pi);
    AttivaSelClick();
}

bool TClientiForm::SettaPerEditazione(const QString& codice)
{
    FrameClientiRicerche1->AnnullaCriteriDiRicerca();
    FrameClientiRicerche1->EditCodice->setText(codice);
    AttivaSelClick();
    if (ListaVuota()) return false;
    ModoRitorno = true;
    // The search page's return step: the notices of a blocked or flagged
    // customer are not shown before the window is, the edit opens anyway.
    Codice = QueryLista.fieldByName(QStringLiteral("CODICE")).asString();
    TabSetClienti->setCurrentIndex(0);
    NoteBookClienti->setCurrentIndex(0);
    EditClick();
    return true;
}

bool TClientiForm::SettaPerInserimento(QString& codice)
{
    NuovoClick();
    if (Modo != 1) return false;
    codice = Codice;
    ModoRitorno = true;
    return true;
}

bool TClientiForm::SettaPerConsultazione(const QString& codice)
{
    ModoRitorno = true;
    ModoConsultazione = true;
    FrameClientiButtonEdit1_1->SettaPerConsultazione();
    FrameClientiPagina1Edit1_1->Copiaclienteinritaglio1->setEnabled(false);
    return PosizionaSuChiave(codice);
}

void TClientiForm::AbilitaRitorno(bool on)
{
    ModoRitorno = true;
    FrameClientiButtonEdit1_1->ButtonRitorna->setVisible(on);
}

void TClientiForm::AbilitaRefresh(bool on) { FrameClientiButtonEdit1_1->ButtonAggiorna->setVisible(on); }

void TClientiForm::DisabilitaEditazione()
{
    EditazioneDisabilitata = true;
    FrameClientiButtonEdit1_1->EditazioneDisabilitata = true;
    for (QPushButton* p : {FrameClientiButtonEdit1_1->ButtonNuovo, FrameClientiButtonEdit1_1->ButtonEdit,
                           FrameClientiButtonEdit1_1->ButtonElimina})
        p->setEnabled(false);
    FrameClientiPagina1Edit1_1->DisabilitaEditazione();
    TFinestraRegistro::DisabilitaEditazione();
}

// ---------------------------------------------------------------- pages

void TClientiForm::mettiGriglia(int pagina)
{
    SpostaGriglia(pagina == 1 ? FrameClientiRicerche1->AreaGriglia
                              : NoteBookClienti->widget(0)->findChild<QWidget*>(QStringLiteral("PanelClientiGridPagina1")));
}

void TClientiForm::SettaggioInterfaccia(int modo)
{
    const int scheda = std::min(TabSetClienti->currentIndex(), 3);
    if (modo == 1 || modo == 2) {
        NoteBookEditazione->setCurrentIndex(std::max(scheda, 0));
        FrameClientiButtonEdit2_1->AbilitaControlliNuovo(modo == 1);
    } else if (modo == 0) {
        NoteBookConsultazione->setCurrentIndex(std::max(scheda, 0));
        FrameClientiButtonEdit2_1->AbilitaControlliNuovo(false);
    }
    TFinestraRegistro::SettaggioInterfaccia(modo);
    if (modo == 0 && EditazioneDisabilitata)
        for (QPushButton* p : {FrameClientiButtonEdit1_1->ButtonNuovo, FrameClientiButtonEdit1_1->ButtonEdit,
                               FrameClientiButtonEdit1_1->ButtonElimina})
            p->setEnabled(false);
    if (modo == 0 && ModoConsultazione) FrameClientiButtonEdit1_1->SettaPerConsultazione();
}

void TClientiForm::SettaPerInserimento(const QString& codice)
{
    FrameClientiPagina1Edit2_1->SettaPerInserimento(codice);
    FrameClientiPagina2Edit2_1->SettaPerInserimento();
    FrameClientiInfoEdit2_1->SettaPerInserimento();
}

void TClientiForm::SettaPerEditazione()
{
    FrameClientiPagina1Edit2_1->SettaPerEditazione();
    FrameClientiPagina2Edit2_1->SettaPerEditazione();
    FrameClientiInfoEdit2_1->SettaPerEditazione();
}

void TClientiForm::TabSetClientiChange(int scheda)
{
    static thread_local bool dentro = false;
    if (dentro) return;
    if (scheda == 4) {
        if (ModoConsultazione || Modo != 0) {
            if (Modo != 0) avviso(QStringLiteral("Attenzione: è possibile accedere alle ricerche solo in modalità di consultazione"));
            dentro = true;
            TabSetClienti->setCurrentIndex(NoteBookClienti->currentIndex() == 1 ? 4 : NoteBookConsultazione->currentIndex());
            if (Modo != 0) TabSetClienti->setCurrentIndex(NoteBookEditazione->currentIndex());
            dentro = false;
            return;
        }
        NoteBookClienti->setCurrentIndex(1);
        return;
    }
    NoteBookClienti->setCurrentIndex(0);
    if (Modo == 0) NoteBookConsultazione->setCurrentIndex(scheda);
    else NoteBookEditazione->setCurrentIndex(scheda);
}

void TClientiForm::NoteBookClientiPageChanged()
{
    FrameClientiButtonEdit1_1->AbilitaControlli(false);
    FrameClientiButtonEdit2_1->AbilitaControlli(false);
    FrameClientiRicerche1->AbilitaControlli(false);
    if (NoteBookClienti->currentIndex() == 0) {
        if (Modo == 0) FrameClientiButtonEdit1_1->AbilitaControlli(true);
        else FrameClientiButtonEdit2_1->AbilitaControlli(true);
        if (ModoConsultazione) FrameClientiButtonEdit1_1->SettaPerConsultazione();
        mettiGriglia(0);
    } else {
        FrameClientiRicerche1->AbilitaControlli(true);
        mettiGriglia(1);
    }
}

// ---------------------------------------------------------------- search page

void TClientiForm::RicercheClick()
{
    if (ModoConsultazione) return;
    TabSetClienti->setCurrentIndex(4);
    NoteBookClienti->setCurrentIndex(1);
}

void TClientiForm::AttivaSelClick() { AttivaSelezione(); }

void TClientiForm::AnnullaSelClick()
{
    AnnullaSelezione([this] { FrameClientiRicerche1->AnnullaCriteriDiRicerca(); });
}

void TClientiForm::RicercheRitornaClick()
{
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun record trovato"));
        return;
    }
    Codice = QueryLista.fieldByName(QStringLiteral("CODICE")).asString();
    if (!ModoRitorno) {
        TabSetClienti->setCurrentIndex(0);
        NoteBookClienti->setCurrentIndex(0);
        return;
    }
    // The return rule of customers.
    if (QueryLista.fieldByName(QStringLiteral("BLOCCO")).asString() == QStringLiteral("1")) {
        avviso(QStringLiteral("Cliente bloccato"));
        return;
    }
    const QString testoSegnalazione = QueryLista.fieldByName(QStringLiteral("TESTOSEGNALAZIONE")).asString();
    if (QueryLista.fieldByName(QStringLiteral("SEGNALAZIONE")).asString() == QStringLiteral("1") &&
        !testoSegnalazione.isEmpty() &&
        Contesto()->ValoreTabX(QStringLiteral("AttenuaSegnalazCliRCli"), false) != QStringLiteral("1")) {
        TSegnalazSvegliaForm f(this);
        f.NotebookSegnalazSveglia->setCurrentIndex(1);
        f.LabelAvviso->setText(QStringLiteral("Segnalazione:\r") + testoSegnalazione + QStringLiteral("\rProseguire?"));
        if (f.showModal() == plat::mrNo) return;
    }
    setModalResult(plat::mrOk);
}

void TClientiForm::RicercheChiudiClick()
{
    if (ModoRitorno) {
        setModalResult(plat::mrCancel);
        return;
    }
    AnnullaSelClick();
    TabSetClienti->setCurrentIndex(0);
    NoteBookClienti->setCurrentIndex(0);
}

// ---------------------------------------------------------------- new, edit, store, cancel

bool TClientiForm::ChiediNuovoCodice(QString& codice)
{
    bool viaPI = false;
    dm_->NuovoClienteConPI(true, viaPI, codice);
    if (codice.isEmpty()) return false;
    if (viaPI) {
        SegnapostoInserito = true;
        return true;
    }
    if (!InputQuery(QStringLiteral("Nuovo cliente"), QStringLiteral("Codice"), codice, this)) return false;
    if (dm_->CodiceClienteGiaInUso(codice)) {
        avviso(TestoCodiceInUso);
        return false;
    }
    return !codice.isEmpty();
}

bool TClientiForm::InserisciSegnaposto(const QString& codice)
{
    plat::Transaction& tr = Contesto()->IBTransaction1;
    try {
        tr.startIfNeeded();
        plat::Statement st(&Contesto()->IBDatabase1, &tr);
        st.setSql(QStringLiteral("INSERT INTO CLIENTI (CODICE, DATACREAZIONE, OP1) VALUES (:CODICE, CURRENT_DATE, :OP1)"));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.setParam(QStringLiteral("OP1"), Contesto()->GetNumUser());
        st.execute();
        tr.commitRetaining();
    } catch (const std::exception& e) {
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        errore(QStringLiteral("Errore interno: impossibile inserire un nuovo record\r") + testo(e));
        return false;
    }
    // "Nuovo" restarts the main transaction before the list is reopened.
    try {
        QueryLista.close();
        tr.rollback();
        tr.start();
    } catch (const std::exception&) {
    }
    return true;
}

bool TClientiForm::AttivaEditazione()
{
    EditClick();
    return Modo == 2;
}

bool TClientiForm::Memorizza(const QString& codice, int modo)
{
    TAssegnazioni a1, a2, a3;
    if (!FrameClientiPagina1Edit2_1->Memorizza(a1)) return false;
    if (!FrameClientiPagina2Edit2_1->Memorizza(a2)) return false;
    if (!FrameClientiInfoEdit2_1->Memorizza(a3)) return false;
    TAssegnazioni tutte;
    for (const TAssegnazioni* a : {&a1, &a2, &a3}) tutte.insert(tutte.end(), a->begin(), a->end());
    tutte.emplace_back(QStringLiteral("DATAULTIMOAGGIORNAMENTO"), QDate::currentDate());
    tutte.emplace_back(QStringLiteral("OP2"), Contesto()->GetNumUser());
    QStringList set;
    for (const auto& [c, v] : tutte) set << c + QStringLiteral(" = :") + c;
    const QString sql = QStringLiteral("UPDATE CLIENTI SET ") + set.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE CODICE = :CODICE");
    return MemorizzaRiga(Contesto()->IBDatabase1, Contesto()->IBTransaction1, Tabella, sql, tutte, codice, modo,
                         &Colonne, &Transazione2);
}

bool TClientiForm::Memorizzazione()
{
    MemorizzaClick();
    return Modo == 0;
}

void TClientiForm::MemorizzaClick()
{
    TFinestraRegistro::MemorizzaClick();
    if (Modo == 0 && ModoRitorno && !memorizzaSenzaChiudere_) setModalResult(plat::mrOk);
}

void TClientiForm::AnnullaClick()
{
    const bool inCorso = Modo != 0;
    TFinestraRegistro::AnnullaClick();
    if (inCorso && ModoRitorno) setModalResult(plat::mrCancel);
}

void TClientiForm::ContoClick()
{
    if (Modo == 0) return;
    // The pending changes are stored first and the edit goes on.
    memorizzaSenzaChiudere_ = true;
    const bool memorizzato = Memorizzazione();
    memorizzaSenzaChiudere_ = false;
    if (!memorizzato || !AttivaEditazione()) return;
    QLineEdit* conto = FrameClientiPagina1Edit2_1->EditConto;
    conto->setFocus();
    const QString codice = FrameClientiPagina1Edit2_1->EditCodice->text();
    if (UsaHookContabile(Contesto(), ModuloAzinel, 9)) {
        conto->setText(ModuloAzinel->ImpostaPContiCliEst(conto->text(), codice));
        return;
    }
    if (!ApriModuloContabile()) {
        avviso(TestoContabilitaNonDisponibile());
        return;
    }
    try {
        std::unique_ptr<TModuloContabile> m = ApriModuloContabile()(dm_->SlotContesto);
        QString scelto;
        if (m->ContoPersona(this, codice, conto->text(), 0, scelto)) conto->setText(scelto);
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

// ---------------------------------------------------------------- delete

bool TClientiForm::VerificaEliminazione(const QVariantList& chiave)
{
    contoDaEliminare_.clear();
    const QVariant codice = chiave.value(0);
    // The documents first: a customer they keep is refused before anything
    // is asked about its account.
    try {
        for (const Collegamento& c : kCollegamenti) {
            QString dettaglio;
            if (ContaUtilizzi(Contesto()->IBDatabase1, Transazione2,
                              {{QLatin1String(c.tabella), QStringLiteral("CODICECLIENTE")}}, codice, dettaglio) > 0) {
                avviso(QString::fromUtf8(c.avviso));
                return false;
            }
        }
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return false;
    }
    const QString conto = QueryLista.fieldByName(QStringLiteral("CONTO")).asString();
    if (conto.isEmpty()) return true;
    if (UsaHookContabile(Contesto(), ModuloAzinel, 27)) return ModuloAzinel->VerificaDelPContiCliEst(codice.toString());
    try {
        plat::Statement s(&Contesto()->IBDatabase1, &Transazione2);
        s.setSql(QStringLiteral("SELECT CODICE FROM PCONTI WHERE CODICE = :CONTO"));
        s.setParam(QStringLiteral("CONTO"), conto);
        s.execQuery();
        if (s.eof()) return true;
        plat::Statement m(&Contesto()->IBDatabase1, &Transazione2);
        m.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM PNOTAMOV WHERE CONTO = :CONTO"));
        m.setParam(QStringLiteral("CONTO"), conto);
        m.execQuery();
        if (m.fieldByName(QStringLiteral("N")).asInteger() > 0) {
            avviso(QStringLiteral("Attenzione: Il cliente non si può eliminare perchè associato ad un conto con movimenti"));
            return false;
        }
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return false;
    }
    if (plat::messageDlg(QStringLiteral("Attenzione: Il cliente è associato ad un conto senza movimenti. Elimino tale conto?"),
                         plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes)
        contoDaEliminare_ = conto;
    return true;
}

void TClientiForm::EliminaCollegati(plat::Database& db, plat::Transaction& tr, const QVariantList&)
{
    if (contoDaEliminare_.isEmpty()) return;
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("DELETE FROM PCONTI WHERE CODICE = :CONTO"));
    s.setParam(QStringLiteral("CONTO"), contoDaEliminare_);
    s.execute();
    contoDaEliminare_.clear();
}

// ---------------------------------------------------------------- commands

void TClientiForm::QRCodeClick()
{
    std::unique_ptr<TQrCodeForm> f(TQrCodeForm::CreateDaAnagrafica(this, QStringLiteral("clienti"), dm_));
    if (f->showModal() != plat::mrOk) return;
    const QString codice = f->CodiceInserito;
    RiapriLista(QVariant(codice));
}

bool TClientiForm::FileCliente_CheckPercorsoBase(QString& cartella)
{
    cartella.clear();
    TTabXForm* ctx = Contesto();
    int id = 0;
    QString base, utente;
    try {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                                QStringLiteral("isc_tpb_read")};
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        s.setSql(QStringLiteral("SELECT FIRST 1 B.ID, B.PERCORSO, U.PERCORSO AS PERCORSOUTENTE FROM PERCORSIBASE B "
                                "JOIN PERCORSIBASESITUAZIONI S ON S.IDPERCORSO = B.ID AND S.NOMESITUAZIONE = 'FileCli' "
                                "LEFT JOIN PERCORSIUTENTI U ON U.IDPERCORSO = B.ID AND U.IDUTENTE = :UTENTE ORDER BY B.ID"));
        s.setParam(QStringLiteral("UTENTE"), ctx->GetNumUser());
        s.execQuery();
        if (s.eof()) {
            avviso(QStringLiteral("Nessun percorso base configurato con la situazione \"FileCli\""));
            return false;
        }
        id = s.fieldByName(QStringLiteral("ID")).asInteger();
        base = s.fieldByName(QStringLiteral("PERCORSO")).asString();
        utente = s.fieldByName(QStringLiteral("PERCORSOUTENTE")).asString();
        tr.commit();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return false;
    }
    if (base.isEmpty()) {
        avviso(QStringLiteral("Nessuna directory configurata per il percorso base ID %1").arg(id));
        return false;
    }
    cartella = base;
    if (!utente.isEmpty()) cartella = plat::joinPath(base, utente);
    if (!QFileInfo(cartella).isDir()) {
        avviso((utente.isEmpty() ? QStringLiteral("Percorso base ") : QStringLiteral("Percorso personalizzato utente ")) +
               QLatin1Char('"') + cartella + QStringLiteral("\" (ID %1) non trovato").arg(id));
        return false;
    }
    return true;
}

void TClientiForm::FileClienteClick()
{
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun cliente selezionato"));
        return;
    }
    QString base;
    if (!FileCliente_CheckPercorsoBase(base)) return;
    TFileCliente_Directory d(base, QueryLista.fieldByName(QStringLiteral("CODICE")).asString(),
                             QueryLista.fieldByName(QStringLiteral("RAGSOC")).asString());
    QString cartella, motivo;
    if (!d.PreparaDirectory(cartella, motivo)) {
        errore(motivo);
        return;
    }
    // The file browser is started on its own: the window does not wait.
    if (!ApriDirectoryInExplorer()(cartella))
        errore(QStringLiteral("Operazione fallita (error code di sistema: %1)").arg(errno));
}

// ---------------------------------------------------------------- keys and closing

bool TClientiForm::keyPressed(QKeyEvent* e)
{
    const int scheda = TabSetClienti->currentIndex();
    switch (e->key()) {
    case Qt::Key_F3:
        if (scheda >= 1 && scheda <= 3) TabSetClienti->setCurrentIndex(scheda - 1);
        return scheda != 4;
    case Qt::Key_F4:
        if (scheda <= 2 && !ListaVuota()) TabSetClienti->setCurrentIndex(scheda + 1);
        return scheda != 4;
    case Qt::Key_Plus:
        if ((e->modifiers() & Qt::KeypadModifier) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
            AggiornaClick();
            return true;
        }
        return false;
    default: return false;
    }
}

void TClientiForm::onClose(plat::CloseAction& action)
{
    liberaModuli();
    TFinestraRegistro::onClose(action);
}

// ---------------------------------------------------------------- registry

void RegistraAperturaClienti()
{
    RegistraApertura(Finestre::RicercaCliente, [](TRichiestaApertura& r) {
        auto* f = new TClientiForm(r.Padre, r.SlotContesto);
        if (r.Modo == QStringLiteral("SettaPerRicerca")) {
            f->SettaPerRicerca();
        } else if (r.Modo == QStringLiteral("SettaPerEditazione")) {
            f->AbilitaRitorno(true);
            if (!r.Codice.isEmpty()) r.Esito = f->SettaPerEditazione(r.Codice);
        } else if (r.Modo == QStringLiteral("SettaPerConsultazione")) {
            r.Esito = f->SettaPerConsultazione(r.Codice);
        }
        if (r.Modo != QStringLiteral("SettaPerConsultazione") || r.Esito) {
            r.Scelto = f->showModal() == plat::mrOk && !f->ListaVuota();
            if (r.Scelto)
                for (int i = 0; i < f->QueryClienti.fieldCount(); ++i) {
                    plat::Field* c = f->QueryClienti.field(i);
                    r.Valori[c->fieldName()] = c->value();
                }
        }
        delete f;
    });
}

} // namespace warf
