/*
 * Runs the register window of customers and suppliers, one class for both, told apart by Tipo.
 * QueryLista feeds the grid and the read-only pages, while the input pages collect assignments
 * that Memorizza joins into one UPDATE. Modo steers the pages: 0 browses, 1 edits a new row, 2
 * edits an existing one. A new row is first inserted as a bare placeholder, then updated. Other
 * windows come in through EseguiRichiestaAnagrafica, which applies the user's rights, sets the
 * mode, shows the window and copies out the chosen row; ModoRitorno marks such a use and makes the
 * closing commands set a modal result.
 */
#include "parties/register/AnagraficaForm.h"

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
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/File.h"
#include "framework/util/Testo.h"
#include "framework/db/StrutturaDB.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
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

// The positions serve as numbers all over the window: 0 to 3 are also the page indexes of
// NoteBookConsultazione and NoteBookEditazione, 4 is the search page. A tab moved or added here
// needs the same change in TabSetChange, SettaggioInterfaccia and keyPressed.
const QStringList kSchede = {QStringLiteral("Pagina 1"), QStringLiteral("Pagina 2"), QStringLiteral("Progressivi"),
                             QStringLiteral("Info"), QStringLiteral("Ricerche")};

// The linked documents that keep a party, in the order they are asked.
struct Collegamento {
    // Table and column names are read as Latin-1 and the warning as UTF-8, so accented letters
    // belong in the warning alone.
    const char* tabella;
    const char* colonna;
    const char* avviso;
};
// VerificaEliminazione stops at the first table with a linked row, so the order decides which
// warning the user sees when several apply.
const Collegamento kCollegamentiClienti[] = {
    {"CORRISP", "CODICECLIENTE", "Attenzione: presenti corrispettivi collegati al cliente corrente"},
    {"ORDC", "CODICECLIENTE", "Attenzione: presenti ordini collegati al cliente corrente"},
    {"DDT", "CODICECLIENTE", "Attenzione: presenti DDT collegati al cliente corrente"},
    {"DDTCAR", "CODICECLIENTE", "Attenzione: presenti DDT di carico collegati al cliente corrente"},
    {"FATTURE", "CODICECLIENTE", "Attenzione: presenti fatture collegate al cliente corrente"},
    {"MOVORD", "CODICECLIENTE", "Attenzione: presenti movimenti ordini collegati al cliente corrente"},
    {"MOVMAG", "CODICECLIENTE", "Attenzione: presenti movimenti magazzino collegati al cliente corrente"},
};
// Supplier orders keep the supplier in CODICECLIENTE.
const Collegamento kCollegamentiFornitori[] = {
    {"ORDF", "CODICECLIENTE", "Attenzione: presenti ordini collegati al fornitore corrente"},
    {"DDT", "CODICEFORNITORE", "Attenzione: presenti DDT collegati al fornitore corrente"},
    {"DDTCAR", "CODICEFORNITORE", "Attenzione: presenti DDT di carico collegati al fornitore corrente"},
    {"FATTURECAR", "CODICEFORNITORE", "Attenzione: presenti fatture di carico collegate al fornitore corrente"},
    {"MOVORD", "CODICEFORNITORE", "Attenzione: presenti movimenti ordini collegati al fornitore corrente"},
    {"MOVMAG", "CODICEFORNITORE", "Attenzione: presenti movimenti magazzino collegati al fornitore corrente"},
};

// Relies on the shape of the register frames: a box layout whose second item is the box layout of
// the buttons. The casts are not checked, so a frame with another structure must not be passed.
QBoxLayout* colonnaPulsanti(QWidget* frame)
{
    auto* l = static_cast<QBoxLayout*>(frame->layout());
    return static_cast<QBoxLayout*>(l->itemAt(1)->layout());
}
} // namespace

// ---------------------------------------------------------------- frames

TFrameClientiButtonEdit1::TFrameClientiButtonEdit1(QWidget* parent, TTipoAnagrafica tipo) : TFrameRegistroEdit1(parent, true)
{
    const bool fornitori = tipo == TTipoAnagrafica::Fornitori;
    setObjectName(fornitori ? QStringLiteral("FrameFornitoButtonEdit1_1") : QStringLiteral("FrameClientiButtonEdit1_1"));
    ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    QBoxLayout* b = colonnaPulsanti(this);
    // The new buttons go in just before ButtonChiudi, and the increment keeps their order. With
    // ButtonChiudi at 4, customers get Ricerche at 4, Qr Code at 5, File Cliente at 6 and Ritorna
    // at 7, which moves ButtonChiudi to 8; suppliers have no File Cliente, so Ritorna takes 6.
    int i = b->indexOf(ButtonChiudi);
    ButtonRicerche = new QPushButton(QStringLiteral("&Ricerche"), this);
    ButtonQRCode = new QPushButton(fornitori ? QStringLiteral("Qr code") : QStringLiteral("Qr Code"), this);
    ButtonQRCode->setObjectName(QStringLiteral("ButtonQRCode"));
    ButtonRitorna = new QPushButton(QStringLiteral("Ritorna &Z"), this);
    b->insertWidget(i++, ButtonRicerche);
    b->insertWidget(i++, ButtonQRCode);
    if (!fornitori) {
        ButtonFileCliente = new QPushButton(QStringLiteral("File Cliente"), this);
        b->insertWidget(i++, ButtonFileCliente);
    }
    b->insertWidget(i, ButtonRitorna);
    // ButtonFileCliente is created for customers alone, hence the null test here and in
    // AbilitaControlli.
    for (QPushButton* p : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonRicerche, ButtonQRCode, ButtonFileCliente,
                           ButtonRitorna, ButtonChiudi})
        if (p) p->setFixedWidth(100);
    // Both stay hidden until a caller asks for them through AbilitaRitorno and AbilitaRefresh of
    // the window.
    ButtonRitorna->hide();
    ButtonAggiorna->hide();
}

void TFrameClientiButtonEdit1::AbilitaControlli(bool on)
{
    // With editing disabled the three write buttons are left as they are. Otherwise the next page
    // change, which calls this with true, would turn them on again.
    if (!EditazioneDisabilitata)
        for (QPushButton* p : {ButtonNuovo, ButtonEdit, ButtonElimina}) p->setEnabled(on);
    for (QPushButton* p : {ButtonRicerche, ButtonRitorna, ButtonChiudi, ButtonFileCliente})
        if (p) p->setEnabled(on);
}

void TFrameClientiButtonEdit1::SettaPerConsultazione()
{
    // Must come after AbilitaControlli(true), which enables these same buttons;
    // NoteBookPageChanged and SettaggioInterfaccia both repeat the call for that reason.
    for (QPushButton* p : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonRicerche}) p->setEnabled(false);
}

TFrameClientiButtonEdit2::TFrameClientiButtonEdit2(QWidget* parent, TTipoAnagrafica tipo) : TFrameRegistroEdit2(parent)
{
    const bool fornitori = tipo == TTipoAnagrafica::Fornitori;
    setObjectName(fornitori ? QStringLiteral("FrameFornitoButtonEdit2_1") : QStringLiteral("FrameClientiButtonEdit2_1"));
    ButtonAcqDaForn = new QPushButton(fornitori ? QStringLiteral("&Acq. da &Cli.") : QStringLiteral("&Acq. da &Forn."), this);
    colonnaPulsanti(this)->insertWidget(2, ButtonAcqDaForn);
    for (QPushButton* p : {ButtonMemorizza, ButtonAnnulla, ButtonAcqDaForn}) p->setFixedWidth(100);
    // The copy from the other register makes sense for a new row alone, so its button starts
    // hidden and SettaggioInterfaccia shows it in mode 1.
    AbilitaControlliNuovo(false);
}

void TFrameClientiButtonEdit2::AbilitaControlliNuovo(bool on)
{
    ButtonAcqDaForn->setEnabled(on);
    ButtonAcqDaForn->setVisible(on);
}

TFrammentoSql CriteriRicercaClienti(const TCriteriClienti& c)
{
    // Each filled criterion adds a condition, its parameter and a readable summary; empty ones add
    // nothing. Code 0007 with name rossi gives two lines, AND(CODICE = :CRITERIOCODICE) and
    // AND(UPPER(RAGSOC) LIKE :CRITERIORAGSOC), the second with the value %ROSSI%, and the summary
    // CODICE=0007;UPPER(RAGSOC) LIKE %ROSSI%; in the end. The code must match exactly, the other
    // criteria match a part of the text.
    TFrammentoSql r;
    QStringList righe;
    if (!c.Codice.isEmpty()) {
        righe << QStringLiteral("AND(CODICE = :CRITERIOCODICE)");
        r.Parametri.emplace_back(QStringLiteral("CRITERIOCODICE"), ApiceAcuto(c.Codice));
        r.Riepilogo += QStringLiteral("CODICE=") + c.Codice + QLatin1Char(';');
    }
    auto contiene = [&](const QString& t, const char* colonna) {
        if (t.isEmpty()) return;
        // Text and column are both put in upper case, so the search ignores case. The parameter
        // takes its name from the column, so a column can be used for one criterion only.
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

TFrameClientiRicerche::TFrameClientiRicerche(QWidget* parent, TTipoAnagrafica tipo) : plat::Frame(parent), tipo_(tipo)
{
    setObjectName(tipo == TTipoAnagrafica::Fornitori ? QStringLiteral("FrameFornitoRicerche1")
                                                     : QStringLiteral("FrameClientiRicerche1"));
    auto* v = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    auto* g = new QGridLayout;
    // One row of the search grid: a button that moves the focus to its input, the input, and the
    // value of the same column in the current list row. The button is handed back through the
    // reference to the member pointer. The click handler copies the input pointer, since the
    // arguments of this call are gone when it runs.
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
    // Suppliers are sought by code, account and name.
    if (tipo == TTipoAnagrafica::Fornitori) {
        // The VAT row is hidden but still built, so AbilitaControlli, AnnullaCriteriDiRicerca and
        // the Enter key handling need no null tests for suppliers.
        for (int c = 0; c < 3; ++c)
            if (QLayoutItem* x = g->itemAtPosition(3, c))
                if (x->widget()) x->widget()->hide();
    }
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
    // Left empty here: mettiGriglia moves the window's single grid into it when the search page is
    // shown.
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
    // The values follow the order code, account, name, VAT number. For suppliers the last is left
    // out, so that a text in the hidden input could not narrow the list unseen.
    return {EditCodice->text(), EditConto->text(), MemoRagSoc->toPlainText(),
            tipo_ == TTipoAnagrafica::Fornitori ? QString() : EditPI->text()};
}

TFrameClientiProgressivi::TFrameClientiProgressivi(QWidget* parent) : plat::Frame(parent)
{
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Numero Fatture:"), this), 0, 0);
    g->addWidget(CampoSolaLettura(this, &SourceClienti, QStringLiteral("NUMEROFATTURE")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Anno CORRENTE"), this), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Anno PRECEDENTE"), this), 1, 2);
    // The columns of the previous year shorten their names in different ways, for example
    // IMPSOGGIVAANNOPREC and NONIMPONIB8E2ANNOPREC, so they are written out and cannot be built
    // from the current year's name plus a suffix.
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
    // After the seven rows from 2 to 8, r stands at 9: the empty row below the values takes the
    // spare height.
    g->setRowStretch(r, 1);
    g->setColumnStretch(3, 1);
}

// ---------------------------------------------------------------- window

TAnagraficaForm::TAnagraficaForm(TDataModuleBase** slotDataModule, QWidget* owner, bool possiedeModulo,
                                 TTipoAnagrafica tipo)
    : TFinestraRegistro(slotDataModule, owner), Tipo(tipo), possiedeModulo_(possiedeModulo)
{
    // The slot must already hold a TDataModuleCliForF: the cast is not checked, and the project
    // and situation codes are read from the module a few lines below.
    slotDm_ = SlotDataModule;
    dm_ = static_cast<TDataModuleCliForF*>(*slotDm_);
    const bool fornitori = Fornitori();
    setObjectName(fornitori ? QStringLiteral("FornitoForm") : QStringLiteral("ClientiForm"));
    Tabella = fornitori ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
    CodiceProgetto = dm_->CodiceProgetto;
    CodiceSituazione = fornitori ? dm_->SitFormFornitori : dm_->SitFormClienti;
    SituazioneGriglia = fornitori ? dm_->SitGrigliaFornitori : dm_->SitGrigliaClienti;
    TestoInUso = fornitori ? QStringLiteral("Attenzione: il fornitore corrente è in uso da un'altro utente")
                           : QStringLiteral("Attenzione: il cliente corrente è in uso da un'altro utente");
    TestoCodiceInUso = QStringLiteral("Attenzione: il codice inserito è già in uso");
    if (!fornitori) TestoNonInLista = QStringLiteral("Il cliente cod. \"%1\" non è stato trovato in griglia");
    // A new supplier enters the edit page at once; the list shows it after
    // its first store.
    RiapriListaDopoNuovo = !fornitori;
    // The condition on CODICE gives the statement a WHERE, so the search criteria can be added
    // behind it, each with its leading AND.
    SqlLista = QStringLiteral("SELECT * FROM ") + Tabella + QStringLiteral(" WHERE (CODICE IS NOT NULL)");
    QFont f = font();
    f.setFamily(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);

    auto* radice = static_cast<QVBoxLayout*>(layout());
    // The base window's pages and grid leave their places in its layout. The pages go into the
    // first page of NoteBookAnagrafica just below; the grid gets its new parent later, from
    // mettiGriglia.
    radice->removeWidget(NoteBook);
    radice->removeWidget(Griglia);
    NoteBookAnagrafica = new QStackedWidget(this);
    NoteBookAnagrafica->setObjectName(fornitori ? QStringLiteral("NoteBookFornito") : QStringLiteral("NoteBookClienti"));
    auto* pagina0 = new QWidget(NoteBookAnagrafica);
    auto* p0 = new QVBoxLayout(pagina0);
    p0->setContentsMargins(0, 0, 0, 0);
    p0->addWidget(NoteBook);
    auto* panelGriglia = new QWidget(pagina0);
    // This name is more than a label: mettiGriglia finds the panel by it, so a change must be made
    // in both places.
    panelGriglia->setObjectName(fornitori ? QStringLiteral("PanelFornitoGridPagina1") : QStringLiteral("PanelClientiGridPagina1"));
    auto* pg = new QVBoxLayout(panelGriglia);
    pg->setContentsMargins(0, 0, 0, 0);
    // The list keeps room for a few rows under the tallest page.
    panelGriglia->setMinimumHeight(150);
    p0->addWidget(panelGriglia, 1);
    NoteBookAnagrafica->addWidget(pagina0);
    FrameRicercheAnagrafica = new TFrameClientiRicerche(NoteBookAnagrafica, tipo);
    NoteBookAnagrafica->addWidget(FrameRicercheAnagrafica);
    radice->addWidget(NoteBookAnagrafica, 1);

    AggiungiPannelloSelezione(radice, true);
    TabSetAnagrafica = new QTabBar(this);
    TabSetAnagrafica->setObjectName(fornitori ? QStringLiteral("TabSetFornito") : QStringLiteral("TabSetClienti"));
    TabSetAnagrafica->setShape(QTabBar::RoundedSouth);
    for (const QString& s : kSchede) TabSetAnagrafica->addTab(s);
    radice->addWidget(TabSetAnagrafica);

    // Browse page: the read-only pages beside the browse commands.
    FrameButtonEdit1 = new TFrameClientiButtonEdit1(this, tipo);
    NoteBookConsultazione = new QStackedWidget(FrameButtonEdit1->AreaCampi);
    NoteBookConsultazione->setObjectName(QStringLiteral("NoteBookConsultazione"));
    FrameButtonEdit1->LayoutCampi->addWidget(NoteBookConsultazione, 0, 0);
    FramePagina1Edit1 = new TFrameClientiPagina1Edit1(NoteBookConsultazione, tipo);
    FramePagina2Edit1 = new TFrameClientiPagina2Edit1(NoteBookConsultazione, tipo);
    FrameProgressivi1 = new TFrameClientiProgressivi(NoteBookConsultazione);
    FrameInfoEdit1 = new TFrameClientiInfoEdit1(NoteBookConsultazione, tipo);
    // The order is that of the tabs, and the edit notebook below repeats it. A tab index selects
    // the page in either notebook without a translation.
    for (QWidget* w : {static_cast<QWidget*>(FramePagina1Edit1), static_cast<QWidget*>(FramePagina2Edit1),
                       static_cast<QWidget*>(FrameProgressivi1), static_cast<QWidget*>(FrameInfoEdit1)})
        NoteBookConsultazione->addWidget(w);
    // Edit page: the inputs beside the store commands.
    FrameButtonEdit2 = new TFrameClientiButtonEdit2(this, tipo);
    NoteBookEditazione = new QStackedWidget(FrameButtonEdit2->AreaCampi);
    NoteBookEditazione->setObjectName(QStringLiteral("NoteBookEditazione"));
    FrameButtonEdit2->LayoutCampi->addWidget(NoteBookEditazione, 0, 0);
    FramePagina1Edit2 = new TFrameClientiPagina1Edit2(NoteBookEditazione, tipo);
    FramePagina2Edit2 = new TFrameClientiPagina2Edit2(NoteBookEditazione, tipo);
    FrameProgressivi2 = new TFrameClientiProgressivi(NoteBookEditazione);
    FrameInfoEdit2 = new TFrameClientiInfoEdit2(NoteBookEditazione, tipo);
    for (QWidget* w : {static_cast<QWidget*>(FramePagina1Edit2), static_cast<QWidget*>(FramePagina2Edit2),
                       static_cast<QWidget*>(FrameProgressivi2), static_cast<QWidget*>(FrameInfoEdit2)})
        NoteBookEditazione->addWidget(w);
    Frame1 = FrameButtonEdit1;
    Frame2 = FrameButtonEdit2;

    // Connected after the tabs and pages exist, because the first addTab and the first addWidget
    // already change the current index. TabSetChange and NoteBookPageChanged would otherwise run
    // while the button frames and the two inner notebooks were still to be created.
    connect(TabSetAnagrafica, &QTabBar::currentChanged, this, [this](int s) { TabSetChange(s); });
    connect(NoteBookAnagrafica, &QStackedWidget::currentChanged, this, [this] { NoteBookPageChanged(); });
    connect(FrameButtonEdit1->ButtonRicerche, &QPushButton::clicked, this, [this] { RicercheClick(); });
    connect(FrameButtonEdit1->ButtonRitorna, &QPushButton::clicked, this, [this] { setModalResult(plat::mrOk); });
    connect(FrameButtonEdit1->ButtonQRCode, &QPushButton::clicked, this, [this] { QRCodeClick(); });
    connect(FrameRicercheAnagrafica->ButtonAttivaSel, &QPushButton::clicked, this, [this] { AttivaSelClick(); });
    connect(FrameRicercheAnagrafica->ButtonAnnullaSel, &QPushButton::clicked, this, [this] { AnnullaSelClick(); });
    connect(ButtonAnnullaSelez, &QPushButton::clicked, this, [this] { AnnullaSelClick(); });
    connect(FrameRicercheAnagrafica->ButtonRitorna, &QPushButton::clicked, this, [this] { RicercheRitornaClick(); });
    connect(FrameRicercheAnagrafica->ButtonChiudi, &QPushButton::clicked, this, [this] { RicercheChiudiClick(); });
    connect(FramePagina1Edit2->ButtonConto, &QPushButton::clicked, this, [this] { ContoClick(); });
    connect(FrameButtonEdit2->ButtonAcqDaForn, &QPushButton::clicked, this, [this] { AcquisizioneClick(); });
    connect(FramePagina2Edit2->ButtonDuplica, &QPushButton::clicked, this, [this] { DuplicaClick(); });
    // The commands that write beside the register's own: the registration
    // from a QR code and the paste of a party (new rows), the withholding
    // data of a supplier, and the edit page's steps that store first.
    ComandiScrittura({FrameButtonEdit1->ButtonQRCode, FramePagina1Edit1->ButtonDatiRitenuteAcconto,
                      FramePagina1Edit2->ButtonConto, FramePagina2Edit2->ButtonDuplica});
    ComandiScrittura({FramePagina1Edit1->Incollaclientedaritaglio1});

    if (fornitori) resize(922, 724);
    else resize(984, 788);
    Inizializzazione();
}

TAnagraficaForm::~TAnagraficaForm()
{
    // Everything that points at the list or the data module is undone before they go. The frames
    // are child widgets, deleted by the QWidget destructor after the window's own members, so
    // their sources are detached from QueryLista here. The beforeClose handler is removed first,
    // so closing the list no longer calls into a window under destruction.
    liberaModuli();
    Griglia->SetSorgenteDati(nullptr);
    QueryLista.beforeClose = nullptr;
    QueryLista.close();
    for (plat::DataSource* s : {&FramePagina1Edit1->SourceClienti, &FramePagina2Edit1->SourceClienti,
                                &FrameProgressivi1->SourceClienti, &FrameProgressivi2->SourceClienti,
                                &FrameInfoEdit1->SourceClienti, &FrameRicercheAnagrafica->SourceClienti})
        s->setDataSet(nullptr);
    // A window that owns its module also owns the slot holding it, and both must come from new.
    // They go last, since the list closed above works on the module's context. SlotDataModule is
    // cleared because the slot it named no longer exists.
    if (possiedeModulo_ && slotDm_) {
        delete *slotDm_;
        delete slotDm_;
        SlotDataModule = nullptr;
    }
}

TDataModuleCliForF* TAnagraficaForm::DM() const { return dm_; }

void TAnagraficaForm::liberaModuli()
{
    // Called from onClose and again from the destructor; the null test makes the second call do
    // nothing.
    if (!ModuloAzinel) return;
    // The data module can outlive this window, so its pointer is cleared, but only while it still
    // names this window's object: another one set in the meantime stays.
    if (dm_ && dm_->ModuloAzinel == ModuloAzinel) dm_->ModuloAzinel = nullptr;
    delete ModuloAzinel;
    ModuloAzinel = nullptr;
}

void TAnagraficaForm::CaricaIcona()
{
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/CONTACFX.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
}

void TAnagraficaForm::Inizializzazione()
{
    CaricaIcona();
    ImpostaTitolo(Fornitori() ? QStringLiteral("Anagrafica fornitori") : QStringLiteral("Anagrafica clienti"));
    ModoRitorno = ModoConsultazione = EditazioneDisabilitata = false;
    // Created before the frames are initialised and published in the data module, so code that
    // knows just dm_ finds the same object. The window remains its owner and frees it in
    // liberaModuli.
    ModuloAzinel = new TDataModuleAzinel(dm_->SlotContesto);
    dm_->ModuloAzinel = ModuloAzinel;
    for (plat::DataSource* s : {&FramePagina1Edit1->SourceClienti, &FramePagina2Edit1->SourceClienti,
                                &FrameProgressivi1->SourceClienti, &FrameProgressivi2->SourceClienti,
                                &FrameInfoEdit1->SourceClienti, &FrameRicercheAnagrafica->SourceClienti})
        s->setDataSet(&QueryLista);
    // The frames get the context slot, the data module and their sources before Inizializza is
    // called on any of them further down. A new frame has to follow the same order.
    TTabXForm** slot = dm_->SlotContesto;
    FramePagina1Edit1->TabX = slot;
    FramePagina1Edit1->DataModule = dm_;
    FramePagina1Edit2->TabX = slot;
    FramePagina1Edit2->DataModule = dm_;
    FramePagina1Edit2->SourceClienti = &SourceLista;
    // Tells the frame whether its page is the one on show. The 0 here and the 1 for the second
    // page are positions in NoteBookEditazione and must follow any change in the order of its
    // pages.
    FramePagina1Edit2->PaginaVisibile = [this] { return NoteBookEditazione->currentIndex() == 0; };
    FramePagina2Edit1->TabX = slot;
    FramePagina2Edit1->DataModule = dm_;
    FramePagina2Edit2->TabX = slot;
    FramePagina2Edit2->DataModule = dm_;
    FramePagina2Edit2->SourceClienti = &SourceLista;
    FramePagina2Edit2->PaginaVisibile = [this] { return NoteBookEditazione->currentIndex() == 1; };
    FrameInfoEdit1->TabX = slot;
    FrameInfoEdit2->TabX = slot;
    FrameInfoEdit2->SourceClienti = &SourceLista;
    // Before the frames and the register are initialised, so that the supplier table has been
    // given NSBANCA and BLOCCO when they start to work on it.
    if (Fornitori()) AggiungiColonneFornitori();
    FramePagina1Edit1->Inizializza();
    FramePagina1Edit2->Inizializza();
    FramePagina2Edit1->Inizializza();
    FramePagina2Edit2->Inizializza();
    FrameInfoEdit1->Inizializza();
    FrameInfoEdit2->Inizializza();
    FrameRicercheAnagrafica->Inizializza();

    InizializzaRegistro();
    mettiGriglia(0);
    NoteBookAnagrafica->setCurrentIndex(0);
    NoteBookConsultazione->setCurrentIndex(0);
    NoteBookEditazione->setCurrentIndex(0);
    TabSetAnagrafica->setCurrentIndex(0);
    // Called directly because setCurrentIndex emits nothing when the index is already 0, and the
    // buttons must match the page from the start.
    NoteBookPageChanged();
}

void TAnagraficaForm::AggiungiColonneFornitori()
{
    TTabXForm* ctx = Contesto();
    // A failure is reported and the window opens all the same, without the column.
    if (!AggiungiCampoMancante(ctx->IBDatabase1, ctx->IBTransaction1, QStringLiteral("FORNITO"), QStringLiteral("NSBANCA"),
                               QStringLiteral("INTEGER")))
        plat::messageDlg(QStringLiteral("Impossibile aggiungere il nuovo campo NSBANCA"), plat::MsgType::Information,
                         plat::mbOK);
    // Looked up in the catalogue as well: an ALTER that fails at every
    // start would only disturb the shared transaction. Silent either way.
    AggiungiCampoMancante(ctx->IBDatabase1, ctx->IBTransaction1, QStringLiteral("FORNITO"), QStringLiteral("BLOCCO"),
                          QStringLiteral("SMALLINT"));
}

void TAnagraficaForm::PreparaIstruzioneLista()
{
    EditSelezione->clear();
    TFrammentoSql f;
    // Without an active selection the fragment stays empty and the list shows the whole table,
    // even if the search inputs hold text. The criteria go in as parameters, so the statement and
    // f.Parametri have to be set together.
    if (SelezioneAttiva()) f = FrameRicercheAnagrafica->AggiungiSQLCriteriDiRicerca();
    const QString sql = f.Testo.isEmpty() ? SqlLista : SqlLista + QLatin1Char('\n') + f.Testo;
    ImpostaIstruzione(QueryLista, sql, f.Parametri);
    EditSelezione->setText(f.Riepilogo);
    Griglia->SQLIniziale = sql.split(QLatin1Char('\n'));
    Griglia->CaricaAspettoGriglia();
}

// ---------------------------------------------------------------- look-up protocol

void TAnagraficaForm::SettaPerRicerca()
{
    // ModoRitorno changes the search page's commands: Ritorna closes the window with mrOk and
    // Chiudi with mrCancel, where they would otherwise lead back to the browse page. Hiding the
    // tabs afterwards keeps the user on the search page.
    ModoRitorno = true;
    RicercheClick();
    TabSetAnagrafica->hide();
}

bool TAnagraficaForm::SettaPerEditazione(const QString& codice)
{
    // Old criteria are removed first, or they would narrow the search and a party that exists
    // might not be found. The row is reached by a real selection on its code, which also stays
    // active when the result is false.
    FrameRicercheAnagrafica->AnnullaCriteriDiRicerca();
    FrameRicercheAnagrafica->EditCodice->setText(codice);
    AttivaSelClick();
    if (ListaVuota()) return false;
    ModoRitorno = true;
    // The search page's return step: the notices of a blocked or flagged
    // customer are not shown before the window is, the edit opens anyway
    // (suppliers have none).
    Codice = QueryLista.fieldByName(QStringLiteral("CODICE")).asString();
    // Back to the first tab before the edit starts, because SettaggioInterfaccia chooses the edit
    // page from the current tab. The result says that the row was found; whether the edit began is
    // seen from Modo.
    TabSetAnagrafica->setCurrentIndex(0);
    NoteBookAnagrafica->setCurrentIndex(0);
    EditClick();
    return true;
}

bool TAnagraficaForm::SettaPerInserimento(QString& codice)
{
    NuovoClick();
    // Mode 1 is the sign that the insertion began. If it did not, codice keeps the caller's value
    // and ModoRitorno is not set here, so a refused insertion leaves the window in its former use.
    if (Modo != 1) return false;
    codice = Codice;
    ModoRitorno = true;
    return true;
}

bool TAnagraficaForm::SettaPerConsultazione(const QString& codice)
{
    ModoRitorno = true;
    // Suppliers keep the search tab in consultation.
    ModoConsultazione = !Fornitori();
    FrameButtonEdit1->SettaPerConsultazione();
    FramePagina1Edit1->Copiaclienteinritaglio1->setEnabled(false);
    // EseguiRichiestaAnagrafica does not show the window when this is false, so a caller asking
    // for an unknown code gets no window on some other row.
    return PosizionaSuChiave(codice);
}

void TAnagraficaForm::AbilitaRitorno(bool on)
{
    ModoRitorno = true;
    FrameButtonEdit1->ButtonRitorna->setVisible(on);
}

void TAnagraficaForm::AbilitaRefresh(bool on) { FrameButtonEdit1->ButtonAggiorna->setVisible(on); }

void TAnagraficaForm::DisabilitaEditazione()
{
    // The flag is kept twice because two places enable the buttons: the frame tests its own copy
    // in AbilitaControlli, the window tests this one in SettaggioInterfaccia.
    EditazioneDisabilitata = true;
    FrameButtonEdit1->EditazioneDisabilitata = true;
    for (QPushButton* p : {FrameButtonEdit1->ButtonNuovo, FrameButtonEdit1->ButtonEdit,
                           FrameButtonEdit1->ButtonElimina})
        p->setEnabled(false);
    FramePagina1Edit1->DisabilitaEditazione();
    TFinestraRegistro::DisabilitaEditazione();
}

// ---------------------------------------------------------------- pages

void TAnagraficaForm::mettiGriglia(int pagina)
{
    QWidget* dove = pagina == 1 ? FrameRicercheAnagrafica->AreaGriglia
                                : NoteBookAnagrafica->widget(0)->findChild<QWidget*>(
                                      Fornitori() ? QStringLiteral("PanelFornitoGridPagina1")
                                                  : QStringLiteral("PanelClientiGridPagina1"));
    // The browse page and the search page share one grid, so position and look stay the same when
    // the user goes from one to the other. Nothing is moved when it is already in place.
    if (Griglia->parentWidget() == dove) return;
    Griglia->setParent(dove);
    dove->layout()->addWidget(Griglia);
    // Qt hides a widget that gets a new parent, so without this call the grid would vanish after
    // the first change of page.
    Griglia->show();
}

void TAnagraficaForm::SettaggioInterfaccia(int modo)
{
    // Brings the tab to a page of the inner notebooks, which have no search page: tab 4 becomes 3,
    // and -1, the value when no tab is current, is raised to 0 below.
    const int scheda = std::min(TabSetAnagrafica->currentIndex(), 3);
    if (modo == 1 || modo == 2) {
        NoteBookEditazione->setCurrentIndex(std::max(scheda, 0));
        FrameButtonEdit2->AbilitaControlliNuovo(modo == 1);
    } else if (modo == 0) {
        NoteBookConsultazione->setCurrentIndex(std::max(scheda, 0));
        FrameButtonEdit2->AbilitaControlliNuovo(false);
    }
    TFinestraRegistro::SettaggioInterfaccia(modo);
    // The look-up buttons of the input pages work only while editing, the
    // detail page's commands only while browsing.
    if (modo >= 0 && modo <= 2) {
        FramePagina1Edit2->AbilitaControlli(modo != 0);
        FramePagina2Edit2->AbilitaControlli(modo != 0);
        FramePagina1Edit1->AbilitaControlli(modo == 0);
    }
    // The two restrictions come last, after the base call and the frames, so that nothing done
    // above leaves the write buttons enabled in a window without editing or in consultation.
    if (modo == 0 && EditazioneDisabilitata)
        for (QPushButton* p : {FrameButtonEdit1->ButtonNuovo, FrameButtonEdit1->ButtonEdit,
                               FrameButtonEdit1->ButtonElimina})
            p->setEnabled(false);
    if (modo == 0 && ModoConsultazione) FrameButtonEdit1->SettaPerConsultazione();
}

void TAnagraficaForm::SettaPerInserimento(const QString& codice)
{
    // Prepares the input pages for the given new code. The look-up method of the same name takes a
    // QString that it can change, so a call with a variable that is not const picks that one and
    // not this.
    FramePagina1Edit2->SettaPerInserimento(codice);
    FramePagina2Edit2->SettaPerInserimento();
    FrameInfoEdit2->SettaPerInserimento();
}

void TAnagraficaForm::SettaPerEditazione()
{
    FramePagina1Edit2->SettaPerEditazione();
    FramePagina2Edit2->SettaPerEditazione();
    FrameInfoEdit2->SettaPerEditazione();
}

void TAnagraficaForm::TabSetChange(int scheda)
{
    // Putting the tab back emits currentChanged and would enter this method again; the flag ends
    // the nested call at once. It is shared by the windows of the thread and is set only while the
    // tab is being put back.
    static thread_local bool dentro = false;
    if (dentro) return;
    if (scheda == 4) {
        // The search page is refused while a row is edited, with a warning, and in consultation,
        // without one. The tab then returns to the page still on show: with the second edit page
        // open, index 1, a click on Ricerche warns and the tab goes back to 1.
        if (ModoConsultazione || Modo != 0) {
            if (Modo != 0) avviso(QStringLiteral("Attenzione: è possibile accedere alle ricerche solo in modalità di consultazione"));
            dentro = true;
            const int pagina = NoteBookAnagrafica->currentIndex() == 1 ? 4 : NoteBookConsultazione->currentIndex();
            TabSetAnagrafica->setCurrentIndex(pagina);
            if (Modo != 0) TabSetAnagrafica->setCurrentIndex(NoteBookEditazione->currentIndex());
            dentro = false;
            return;
        }
        NoteBookAnagrafica->setCurrentIndex(1);
        return;
    }
    NoteBookAnagrafica->setCurrentIndex(0);
    // The same tab index drives the notebook that belongs to the mode; the other one is brought
    // into line by SettaggioInterfaccia when the mode changes.
    if (Modo == 0) NoteBookConsultazione->setCurrentIndex(scheda);
    else NoteBookEditazione->setCurrentIndex(scheda);
}

void TAnagraficaForm::NoteBookPageChanged()
{
    // All three groups of commands go off, then the group of the visible page comes back on. The
    // consultation limits are applied after the browse buttons were enabled, as that step would
    // undo them.
    FrameButtonEdit1->AbilitaControlli(false);
    FrameButtonEdit2->AbilitaControlli(false);
    FrameRicercheAnagrafica->AbilitaControlli(false);
    if (NoteBookAnagrafica->currentIndex() == 0) {
        if (Modo == 0) FrameButtonEdit1->AbilitaControlli(true);
        else FrameButtonEdit2->AbilitaControlli(true);
        if (ModoConsultazione) FrameButtonEdit1->SettaPerConsultazione();
        mettiGriglia(0);
    } else {
        FrameRicercheAnagrafica->AbilitaControlli(true);
        mettiGriglia(1);
    }
}

// ---------------------------------------------------------------- search page

void TAnagraficaForm::RicercheClick()
{
    if (ModoConsultazione) return;
    TabSetAnagrafica->setCurrentIndex(4);
    NoteBookAnagrafica->setCurrentIndex(1);
}

void TAnagraficaForm::AttivaSelClick() { AttivaSelezione(); }

void TAnagraficaForm::AnnullaSelClick()
{
    AnnullaSelezione([this] { FrameRicercheAnagrafica->AnnullaCriteriDiRicerca(); });
}

void TAnagraficaForm::RicercheRitornaClick()
{
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun record trovato"));
        return;
    }
    // Codice takes the code of the current row before any of the ways out, so it is set also when
    // the window just goes back to its browse page.
    Codice = QueryLista.fieldByName(QStringLiteral("CODICE")).asString();
    if (!ModoRitorno) {
        TabSetAnagrafica->setCurrentIndex(0);
        NoteBookAnagrafica->setCurrentIndex(0);
        return;
    }
    // The return rule of customers; suppliers return at once.
    if (Fornitori()) {
        setModalResult(plat::mrOk);
        return;
    }
    // A blocked customer cannot be returned to the caller; the window stays open for another
    // choice.
    if (QueryLista.fieldByName(QStringLiteral("BLOCCO")).asString() == QStringLiteral("1")) {
        avviso(QStringLiteral("Cliente bloccato"));
        return;
    }
    // The question comes only if the customer is flagged, has a text, and the setting
    // AttenuaSegnalazCliRCli is not 1. Just the answer No keeps the window open; any other way of
    // closing the question goes on and returns the customer.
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

void TAnagraficaForm::RicercheChiudiClick()
{
    // For a caller this is a cancelled choice. In normal use the selection is dropped first, so
    // the browse page shows the whole list again.
    if (ModoRitorno) {
        setModalResult(plat::mrCancel);
        return;
    }
    AnnullaSelClick();
    TabSetAnagrafica->setCurrentIndex(0);
    NoteBookAnagrafica->setCurrentIndex(0);
}

// ---------------------------------------------------------------- new, edit, store, cancel

bool TAnagraficaForm::ChiediNuovoCodice(QString& codice)
{
    if (Fornitori()) {
        // The prompt comes also after a cancelled code dialog, empty then.
        dm_->NuovoFornitore(codice);
        if (!InputQuery(QStringLiteral("Nuovo fornitore"), QStringLiteral("Codice"), codice, this)) return false;
        if (codice.isEmpty()) return false;
        // Tested after the prompt because the user may have replaced the proposed code. A false
        // result from this method means that no new row is started.
        if (dm_->CodiceFornitoreGiaInUso(codice)) {
            avviso(TestoCodiceInUso);
            return false;
        }
        return true;
    }
    bool viaPI = false;
    dm_->NuovoClienteConPI(true, viaPI, codice);
    if (codice.isEmpty()) return false;
    // On this path the code is taken as it comes, with neither the prompt nor the test for a code
    // in use. SegnapostoInserito records that the placeholder row needs no insertion any more.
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

bool TAnagraficaForm::InserisciSegnaposto(const QString& codice)
{
    // Stores a row with nothing but code, creation date and user, and commits at once. The code is
    // then taken for other users while the pages are being filled, and the later store can be an
    // UPDATE of an existing row.
    plat::Transaction& tr = Contesto()->IBTransaction1;
    try {
        tr.startIfNeeded();
        plat::Statement st(&Contesto()->IBDatabase1, &tr);
        st.setSql(QStringLiteral("INSERT INTO ") + Tabella +
                  QStringLiteral(" (CODICE, DATACREAZIONE, OP1) VALUES (:CODICE, CURRENT_DATE, :OP1)"));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.setParam(QStringLiteral("OP1"), Contesto()->GetNumUser());
        st.execute();
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // A rollback that fails too is ignored, so the user sees the error that stopped the
        // insertion.
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        errore(Fornitori() ? QStringLiteral("Errore interno: impossibile inserire un nuovo record")
                           : QStringLiteral("Errore interno: impossibile inserire un nuovo record\r") + testo(e));
        return false;
    }
    // A new supplier is edited without reopening the list.
    if (Fornitori()) return true;
    // "Nuovo" restarts the main transaction before the list is reopened.
    try {
        // The list is closed before its transaction ends. The rollback loses nothing, as the
        // placeholder was committed above; the new transaction sees the current rows. A failure
        // here is passed over for the same reason: the row exists, and the result stays true.
        QueryLista.close();
        tr.rollback();
        tr.start();
    } catch (const std::exception&) {
    }
    return true;
}

bool TAnagraficaForm::AttivaEditazione()
{
    EditClick();
    return Modo == 2;
}

bool TAnagraficaForm::Memorizza(const QString& codice, int modo)
{
    TAssegnazioni a1, a2, a3;
    // A page that refuses its input ends the store with false before any SQL is run, so the row is
    // never written with the values of some pages only.
    if (!FramePagina1Edit2->Memorizza(a1)) return false;
    if (!FramePagina2Edit2->Memorizza(a2)) return false;
    if (!FrameInfoEdit2->Memorizza(a3)) return false;
    TAssegnazioni tutte;
    for (const TAssegnazioni* a : {&a1, &a2, &a3}) tutte.insert(tutte.end(), a->begin(), a->end());
    tutte.emplace_back(QStringLiteral("DATAULTIMOAGGIORNAMENTO"), QDate::currentDate());
    tutte.emplace_back(QStringLiteral("OP2"), Contesto()->GetNumUser());
    QStringList set;
    // Each column becomes its own parameter, for example RAGSOC = :RAGSOC, OP2 = :OP2. A column
    // must therefore come from one page only, or it would stand twice in the SET list.
    for (const auto& [c, v] : tutte) set << c + QStringLiteral(" = :") + c;
    const QString sql = QStringLiteral("UPDATE ") + Tabella + QStringLiteral(" SET ") + set.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE CODICE = :CODICE");
    return MemorizzaRiga(Contesto()->IBDatabase1, Contesto()->IBTransaction1, Tabella, sql, tutte, codice, modo,
                         &Colonne, &Transazione2);
}

bool TAnagraficaForm::Memorizzazione()
{
    // Success is read from the mode: after a store the window is back at 0, while a refused one
    // leaves it in 1 or 2.
    MemorizzaClick();
    return Modo == 0;
}

void TAnagraficaForm::MemorizzaClick()
{
    TFinestraRegistro::MemorizzaClick();
    // The window closes for a caller once the store has brought the mode back to 0.
    // MemorizzaEProsegui sets memorizzaSenzaChiudere_ to prevent this, since it goes on editing.
    if (Modo == 0 && ModoRitorno && !memorizzaSenzaChiudere_) setModalResult(plat::mrOk);
}

void TAnagraficaForm::AnnullaClick()
{
    // Read before the base call, which may change Modo. A cancel pressed while nothing is being
    // edited therefore does not close the window.
    const bool inCorso = Modo != 0;
    TFinestraRegistro::AnnullaClick();
    if (inCorso && ModoRitorno) setModalResult(plat::mrCancel);
}

bool TAnagraficaForm::MemorizzaEProsegui()
{
    if (Modo == 0) return false;
    // The pending changes are stored first and the edit goes on, also in a
    // window opened by a caller for editing.
    memorizzaSenzaChiudere_ = true;
    const bool memorizzato = Memorizzazione();
    memorizzaSenzaChiudere_ = false;
    // If the store is refused, no new edit is started and the caller stops. On success the row is
    // opened again in mode 2, so a new party goes on as an edit of an existing one.
    return memorizzato && AttivaEditazione();
}

void TAnagraficaForm::ContoClick()
{
    if (!ModificaConsentita()) return;
    if (!MemorizzaEProsegui()) return;
    QLineEdit* conto = FramePagina1Edit2->EditConto;
    conto->setFocus();
    const QString codice = FramePagina1Edit2->EditCodice->text();
    // With the accounting hook in use, the outside module chooses the account and its answer
    // replaces the input. The built-in accounting module is the second way, and without it the
    // user gets a warning. Either way just the input changes; the row keeps its old account until
    // the next store.
    if (UsaHookContabile(Contesto(), ModuloAzinel, 9)) {
        conto->setText(Fornitori() ? ModuloAzinel->ImpostaPContiForEst(conto->text(), codice)
                                   : ModuloAzinel->ImpostaPContiCliEst(conto->text(), codice));
        return;
    }
    if (!ApriModuloContabile()) {
        avviso(TestoContabilitaNonDisponibile());
        return;
    }
    try {
        // The first call gives the function that creates the module, the second runs it on the
        // context slot. The input changes only if ContoPersona confirms a choice, and the module
        // is freed at the end of the block.
        std::unique_ptr<TModuloContabile> m = ApriModuloContabile()(dm_->SlotContesto);
        QString scelto;
        if (m->ContoPersona(this, codice, conto->text(), Fornitori() ? 1 : 0, scelto)) conto->setText(scelto);
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

void TAnagraficaForm::DuplicaClick()
{
    if (!ModificaConsentita()) return;
    // The pending input is stored first because the copy below reads the list row and not the
    // inputs; a value just typed would otherwise be missed.
    if (!MemorizzaEProsegui()) return;
    if (plat::messageDlg(QStringLiteral("Duplico i dati intestatario fattura in destinatario1?"), plat::MsgType::Confirmation,
                         plat::mbYesNo) != plat::mrYes)
        return;
    // From the stored row the edit has just re-read.
    const std::pair<const char*, const char*> copie[] = {
        {"RAGSOC", "DRAGSOC1"},         {"INDIRIZZO", "DINDIRIZZO1"},     {"CAP", "DCAP1"},
        {"CITTA", "DCITTA1"},           {"PROVINCIA", "DPROVINCIA1"},     {"NAZIONE", "DNAZIONE1"},
        {"CODICEPAESE", "DCODICEPAESE1"}, {"TIPOPAESE", "DTIPOPAESE1"}};
    // A null or missing source column gives an empty text, so the destination is cleared and does
    // not keep an older value. The copy stays in the inputs until the row is stored.
    for (const auto& [da, a] : copie) {
        plat::Field* f = QueryLista.findField(QLatin1String(da));
        ImpostaInput(FramePagina2Edit2->InputColonna(QLatin1String(a)),
                     f && !f->isNull() ? f->asString() : QString());
    }
}

void TAnagraficaForm::AcquisizioneClick()
{
    if (Modo != 1) return;
    // From the other register: a supplier into a new customer, a customer
    // into a new supplier.
    const QString tabella = Fornitori() ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITO");
    const int sitForm = Fornitori() ? dm_->SitFormFornitoreDaCliente : dm_->SitFormClienteDaFornitore;
    const int sitGriglia = Fornitori() ? dm_->SitGrigliaFornitoreDaCliente : dm_->SitGrigliaClienteDaFornitore;
    TZynRicerca r;
    PreparaRicerca(r, tabella, dm_->CodiceProgetto, sitForm, sitGriglia,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice ID")},
                    {QStringLiteral("RAGSOC"), QStringLiteral("Ragione sociale")},
                    {QStringLiteral("CITTA"), QStringLiteral("Citta")}},
                   QStringLiteral("CODICE"), QString(), QString());
    QString codice;
    // A cancelled search leaves the inputs as they were.
    if (!EseguiRicerca(r, Contesto()->GetNumUser(), codice) || codice.isEmpty()) return;
    // The columns of the other register that the two pages take.
    static const char* const pagina1[] = {
        "RAGSOC", "DESCRIZIONESINTETICA", "NATURAGIURIDICA", "INDIRIZZO", "CAP", "CITTA", "PROVINCIA", "NAZIONE",
        "CODICEPAESE", "TIPOPAESE", "TELEFONO1", "TELEFONO2", "FAX", "PI", "CF", "PIESTERA", "CODICEPAGAMENTO",
        "CODICEBANCA", "DESCRIZIONEBANCA", "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE", "CIN", "EMAIL",
        "CODICEIBAN"};
    // Code and account are in neither list, so the new party keeps its own. The names are used
    // twice, as columns of the other register and as inputs of these pages, in both directions; a
    // column added here has to exist in CLIENTI and in FORNITO.
    static const char* const pagina2[] = {"DRAGSOC1", "DINDIRIZZO1", "DCAP1", "DCITTA1", "DPROVINCIA1", "DNAZIONE1",
                                          "DCODICEPAESE1", "DTIPOPAESE1", "DRAGSOC2", "DINDIRIZZO2", "DCAP2", "DCITTA2",
                                          "DPROVINCIA2", "DNAZIONE2", "DCODICEPAESE2", "DTIPOPAESE2"};
    QStringList colonne;
    for (const char* c : pagina1) colonne << QLatin1String(c);
    for (const char* c : pagina2) colonne << QLatin1String(c);
    try {
        plat::Transaction& tr = Contesto()->IBTransaction1;
        tr.startIfNeeded();
        plat::Statement s(&Contesto()->IBDatabase1, &tr);
        s.setSql(QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabella +
                 QStringLiteral(" WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), codice);
        s.execQuery();
        // The row may have been deleted since the search; the inputs are then left alone.
        if (s.eof()) return;
        auto valore = [&](const char* c) {
            const plat::Value v = s.fieldByName(QLatin1String(c));
            return v.isNull() ? QString() : v.asString();
        };
        // Empty and null columns overwrite the inputs as well, so the pages show the chosen party
        // and no mixture with what was typed before.
        for (const char* c : pagina1) ImpostaInput(FramePagina1Edit2->InputColonna(QLatin1String(c)), valore(c));
        for (const char* c : pagina2) ImpostaInput(FramePagina2Edit2->InputColonna(QLatin1String(c)), valore(c));
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

// ---------------------------------------------------------------- delete

bool TAnagraficaForm::VerificaEliminazione(const QVariantList& chiave)
{
    // An earlier deletion may have been confirmed for its account and then not carried out.
    // Without this reset EliminaCollegati would remove that older account together with the
    // present party.
    contoDaEliminare_.clear();
    const QVariant codice = chiave.value(0);
    // The documents first: a customer they keep is refused before anything
    // is asked about its account.
    try {
        const auto& collegamenti = Fornitori() ? std::vector<Collegamento>(std::begin(kCollegamentiFornitori),
                                                                             std::end(kCollegamentiFornitori))
                                               : std::vector<Collegamento>(std::begin(kCollegamentiClienti),
                                                                           std::end(kCollegamentiClienti));
        for (const Collegamento& c : collegamenti) {
            QString dettaglio;
            if (ContaUtilizzi(Contesto()->IBDatabase1, Transazione2,
                              {{QLatin1String(c.tabella), QLatin1String(c.colonna)}}, codice, dettaglio) > 0) {
                avviso(QString::fromUtf8(c.avviso));
                return false;
            }
        }
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return false;
    }
    // The account comes from the current list row and the code from the key, so the list must
    // stand on the party being deleted.
    const QString conto = QueryLista.fieldByName(QStringLiteral("CONTO")).asString();
    if (conto.isEmpty()) return true;
    // With this hook in use the outside module alone decides. contoDaEliminare_ stays empty, so
    // EliminaCollegati leaves PCONTI untouched.
    if (UsaHookContabile(Contesto(), ModuloAzinel, 27))
        return Fornitori() ? ModuloAzinel->VerificaDelPContiForEst(codice.toString())
                           : ModuloAzinel->VerificaDelPContiCliEst(codice.toString());
    try {
        plat::Statement s(&Contesto()->IBDatabase1, &Transazione2);
        s.setSql(QStringLiteral("SELECT CODICE FROM PCONTI WHERE CODICE = :CONTO"));
        s.setParam(QStringLiteral("CONTO"), conto);
        s.execQuery();
        // An account code with no row in PCONTI holds nothing back and leaves nothing to delete.
        if (s.eof()) return true;
        plat::Statement m(&Contesto()->IBDatabase1, &Transazione2);
        m.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM PNOTAMOV WHERE CONTO = :CONTO"));
        m.setParam(QStringLiteral("CONTO"), conto);
        m.execQuery();
        // One movement is enough to refuse the deletion, because the movements name the account
        // that belongs to the party.
        if (m.fieldByName(QStringLiteral("N")).asInteger() > 0) {
            avviso(Fornitori()
                       ? QStringLiteral("Attenzione: Il fornitore non si può eliminare perchè associato ad un conto con movimenti")
                       : QStringLiteral("Attenzione: Il cliente non si può eliminare perchè associato ad un conto con movimenti"));
            return false;
        }
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return false;
    }
    // The question concerns the account only: with No, the default, the party is still deleted and
    // its account remains. Nothing is deleted here; the answer is kept for EliminaCollegati.
    if (Conferma(Fornitori() ? QStringLiteral("Attenzione: Il fornitore è associato ad un conto senza movimenti. "
                                              "Elimino tale conto?")
                             : QStringLiteral("Attenzione: Il cliente è associato ad un conto senza movimenti. "
                                              "Elimino tale conto?"),
                 TPredefinito::No))
        contoDaEliminare_ = conto;
    return true;
}

void TAnagraficaForm::EliminaCollegati(plat::Database& db, plat::Transaction& tr, const QVariantList&)
{
    // Depends on VerificaEliminazione having run before for the same party, as that is where the
    // account is chosen. The DELETE uses the database and transaction it is given and commits
    // nothing itself, so the account shares the fate of the caller's other changes.
    if (contoDaEliminare_.isEmpty()) return;
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("DELETE FROM PCONTI WHERE CODICE = :CONTO"));
    s.setParam(QStringLiteral("CONTO"), contoDaEliminare_);
    s.execute();
    contoDaEliminare_.clear();
}

// ---------------------------------------------------------------- commands

void TAnagraficaForm::QRCodeClick()
{
    if (!ModificaConsentita()) return;
    std::unique_ptr<TQrCodeForm> f(
        TQrCodeForm::CreateDaAnagrafica(this, Fornitori() ? QStringLiteral("fornitori") : QStringLiteral("clienti"), dm_));
    // Only mrOk counts: CodiceInserito may hold a proposed code also after a cancelled
    // registration. The list is then reopened on the new party.
    if (f->showModal() != plat::mrOk) return;
    const QString codice = f->CodiceInserito;
    RiapriLista(QVariant(codice));
}

// ---------------------------------------------------------------- keys and closing

bool TAnagraficaForm::keyPressed(QKeyEvent* e)
{
    // The result tells whether the key is used up. F3 goes back a page and F4 forward among tabs 0
    // to 3, F4 only with a row in the list. At either end the key does nothing but still counts as
    // used, so F4 on tab 3 returns true; on the search tab both are passed on.
    const int scheda = TabSetAnagrafica->currentIndex();
    switch (e->key()) {
    case Qt::Key_F3:
        if (scheda >= 1 && scheda <= 3) TabSetAnagrafica->setCurrentIndex(scheda - 1);
        return scheda != 4;
    case Qt::Key_F4:
        if (scheda <= 2 && !ListaVuota()) TabSetAnagrafica->setCurrentIndex(scheda + 1);
        return scheda != 4;
    // The keypad flag is taken out before the comparison, so Alt must be the one modifier left:
    // Alt with the keypad plus refreshes, Ctrl+Alt with the same key does not.
    case Qt::Key_Plus:
        // The refresh key of customers.
        if (!Fornitori() && (e->modifiers() & Qt::KeypadModifier) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
            AggiornaClick();
            return true;
        }
        return false;
    default: return false;
    }
}

void TAnagraficaForm::onClose(plat::CloseAction& action)
{
    liberaModuli();
    TFinestraRegistro::onClose(action);
}

// ---------------------------------------------------------------- registry

void EseguiRichiestaAnagrafica(TAnagraficaForm* f, TRichiestaApertura& r)
{
    // Takes over the window, which is deleted on return; the caller must not use f afterwards.
    std::unique_ptr<TAnagraficaForm> finestra(f);
    // The caller's mode may start an insertion or an edit before the window
    // is shown: a user who reads only is refused it, and picks.
    f->ApplicaDirittiUtente();
    if (r.Modo == QStringLiteral("SettaPerRicerca")) {
        f->SettaPerRicerca();
    } else if (r.Modo == QStringLiteral("SettaPerEditazione")) {
        f->AbilitaRitorno(true);
        // Without a code the window opens for browsing with its Ritorna button. With a code that
        // is not found Esito becomes false, yet the window is still shown, unlike in consultation.
        if (!r.Codice.isEmpty()) r.Esito = f->SettaPerEditazione(r.Codice);
    } else if (r.Modo == QStringLiteral("SettaPerConsultazione")) {
        r.Esito = f->SettaPerConsultazione(r.Codice);
    }
    if (r.Modo != QStringLiteral("SettaPerConsultazione") || r.Esito) {
        // The values come from the current row, so a choice needs both mrOk and a list that is not
        // empty.
        r.Scelto = f->showModal() == plat::mrOk && !f->ListaVuota();
        if (r.Scelto)
            for (int i = 0; i < f->QueryLista.fieldCount(); ++i) {
                // Copied field by field under the column names, because the list goes away with
                // the window when this function ends.
                plat::Field* c = f->QueryLista.field(i);
                r.Valori[c->fieldName()] = c->value();
            }
    }
}

} // namespace warf
