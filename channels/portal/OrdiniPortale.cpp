/*
 * Lists the portal sessions awaiting confirmation for one warehouse and turns the selected ones
 * into customer orders, or cancels them. Confirming first checks the selected sessions that are
 * still listed, then ConfermaOrdineFunc marks a session, writes header and rows and links the two
 * in one write scope. A single session commits alone on the main transaction; several without
 * automatic commitment share a Lotto, a second transaction committed in groups. chiudiLavoro then
 * ends the work, empties the selection and reopens the list.
 */
#include "channels/portal/OrdiniPortale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>
#include <optional>

#include "channels/portal/SessionePortale.h"
#include "channels/portal/VerRegoZur.h"
#include "framework/db/Connessione.h"
#include "framework/search/InterfacciaAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "parties/dm/DMCliForF.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Both the write scopes and the message of erroreStatement use this name, so the user is sent to
// the file where the failed statement was recorded.
const char* const kFileErrori = "OrdiniPortale.sql";

// An apostrophe becomes an acute accent, so "L'Aquila" is stored as "L´Aquila". The length does
// not change, so a text already cut to a column's size still fits.
QString apici(QString s) { return s.replace(QLatin1Char('\''), QStringLiteral("´")); }

// Null and blank fields both come out as an empty string, so callers need a single test for "no
// value".
QString testo(const plat::Statement& st, int i) { return st.field(i).isNull() ? QString() : st.field(i).asString().trimmed(); }

// Returning void lets the click handlers write "return avviso(...)" to tell the user and stop in
// one statement.
void avviso(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

// A database error carries its own text; what() of other exceptions is read as UTF-8.
QString testoErrore(const std::exception& e)
{
    const auto* db = dynamic_cast<const plat::DbError*>(&e);
    return db ? db->text() : QString::fromUtf8(e.what());
}

// How long a group of the batch holds its series before its commit.
constexpr qint64 kDurataGruppoMs = 1000;

} // namespace

// State of a confirmation of several sessions on its own transaction. Members are destroyed in
// reverse order, so the statements, which point to tr, go before it; tr must stay declared first.
struct TOrdiniPortaleForm::Lotto {
    std::unique_ptr<plat::Transaction> tr;
    // The batch's writes, each text prepared once for it.
    std::map<QString, std::unique_ptr<plat::Statement>> istruzioni;
    // The folder of the statement file, read once for the batch.
    QString cartella;
    // The series of the group's orders, held for numbering.
    QString linea;
    // Time since the current group began. It is looked at between orders, so a group ends after
    // the order that passes the limit, not in the middle of one.
    QElapsedTimer gruppo;
};

// Chooses who owns a write statement. During a batch it belongs to the batch and its transaction;
// outside it, if the caller supplied IstruzioniTenute, it comes from there on the main
// transaction; otherwise null tells the caller to use one of its own. The key is usually the SQL
// text, but a plain label such as "PRESA" works too.
plat::Statement* TOrdiniPortaleForm::istruzioneLotto(const QString& chiave)
{
    if (!lotto_ && IstruzioniTenute) {
        TTabXForm& ctx = **contesto_;
        return &IstruzionePerTesto(*IstruzioniTenute, ctx.IBDatabase1, ctx.IBTransaction1, chiave);
    }
    if (!lotto_) return nullptr;
    std::unique_ptr<plat::Statement>& st = lotto_->istruzioni[chiave];
    if (!st) st = std::make_unique<plat::Statement>(&(*contesto_)->IBDatabase1, lotto_->tr.get());
    return st.get();
}

// Writes go through here so that the same code serves a single confirmation and a batch. With no
// shared statement the scope runs the text by itself.
qint64 TOrdiniPortaleForm::scrivi(TAmbitoScrittura& ambito, const QString& sql, const ParametriSql& parametri)
{
    plat::Statement* st = istruzioneLotto(sql);
    return st ? ambito.Esegui(*st, sql, parametri) : ambito.Esegui(sql, parametri);
}

// The grid's columns and the window's place, per user.
constexpr int kSituazioneGriglia = 251, kSituazioneFinestra = 252, kSituazioneDettagliForm = 253,
              kSituazioneDettagliGriglia = 254;
// Their order in the combo matters: index 0 is the standard method and index 1 is line B, which is
// how the combo's handler sets Modo.
const QString kSerieStandard = QStringLiteral("LINEA METODO STD");
const QString kSerieB = QStringLiteral("LINEA B");
const QString kNessunaSelezione = QStringLiteral("Selezionare almeno un ordine con doppio click");

// The SQL text is the key, so the same text gives back the same statement object. A caller that
// reads through it must finish and close it before asking for that text again. These statements
// run on the main transaction and so do not see what an open batch has written but not committed.
plat::Statement& TOrdiniPortaleForm::istruzione(const QString& sql)
{
    TTabXForm& ctx = **contesto_;
    // Each selection is prepared once for the object's life: a confirmation
    // of many sessions asks the same few questions for each.
    std::unique_ptr<plat::Statement>& st = istruzioni_[sql];
    if (!st) st = std::make_unique<plat::Statement>(&ctx.IBDatabase1, &ctx.IBTransaction1);
    return *st;
}

// Gives the first row as texts, or an empty list when there is none. The transaction is started on
// demand, because a commit or a restart elsewhere may have left it closed.
QStringList TOrdiniPortaleForm::riga(const QString& sql, const ParametriSql& parametri)
{
    TTabXForm& ctx = **contesto_;
    ctx.IBTransaction1.startIfNeeded();
    return PrimaRigaTesti(istruzione(sql), sql, parametri);
}

// No row and a value that is not a number both count as 0.
qint64 TOrdiniPortaleForm::conta(const QString& sql, const ParametriSql& parametri)
{
    const QStringList r = riga(sql, parametri);
    return r.isEmpty() ? 0 : r.front().toLongLong();
}

// The context is kept as a slot and dereferenced at each use. The widgets are built before the
// settings are read, since inizializza fills and hides them and opens the list.
TOrdiniPortaleForm::TOrdiniPortaleForm(QWidget* owner, TTabXForm** contesto)
    : TFinestraModulo(nullptr, owner),
      contesto_(contesto),
      documenti_(std::make_unique<TDataModuleLert>(contesto)),
      clienti_(std::make_unique<TDataModuleCliForF>(contesto))
{
    ApriRicezione = RicezionePredefinita();
    costruisci();
    inizializza();
}

// One function shared by the windows of the process and copied into ApriRicezione when a window is
// built. Until something is assigned it is empty, and then the ZQF button does nothing.
std::function<void(TOrdiniPortaleForm&, bool, bool)>& TOrdiniPortaleForm::RicezionePredefinita()
{
    static std::function<void(TOrdiniPortaleForm&, bool, bool)> f;
    return f;
}

// The data module in the slot supplies the context; the window still creates its own documenti_
// and clienti_ from it. The slot is recorded afterwards because the other constructor passes null
// to the base class.
TOrdiniPortaleForm::TOrdiniPortaleForm(TDataModuleBase** slotDataModule)
    : TOrdiniPortaleForm(nullptr, (*slotDataModule)->SlotContesto)
{
    SlotDataModule = slotDataModule;
}

// The grid is a child widget and is deleted by the base class, after the members of this class are
// gone. Without detaching it first it would still point to QueryOrdini when that no longer exists.
TOrdiniPortaleForm::~TOrdiniPortaleForm()
{
    GridOrdini->SetSorgenteDati(nullptr);
    QueryOrdini.close();
}

void TOrdiniPortaleForm::costruisci()
{
    setObjectName(QStringLiteral("OrdiniPortaleForm"));
    resize(1000, 560);
    auto* l = new QVBoxLayout(this);
    auto* testa = new QGridLayout;
    auto bottone = [this](const QString& t, const char* nome) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        // In a dialog an auto-default button reacts to Enter. With it off, Enter in the customer
        // or order field does not set off an action.
        b->setAutoDefault(false);
        return b;
    };
    ButtonCliente = bottone(QStringLiteral("Codice Cliente"), "ButtonCliente");
    EditCodiceCli = new QLineEdit(this);
    EditCodiceCli->setObjectName(QStringLiteral("EditCodiceCli"));
    ButtonOrdSAP = bottone(QStringLiteral("Ordine SAP"), "ButtonOrdSAP");
    EditOrdSap = new QLineEdit(this);
    EditOrdSap->setObjectName(QStringLiteral("EditOrdSap"));
    ButtonLineaRicZQF = bottone(QStringLiteral("Linea Ric. ZQF"), "ButtonLineaRicZQF");
    ComboLineaRicZQF = new QComboBox(this);
    ComboLineaRicZQF->setObjectName(QStringLiteral("ComboLineaRicZQF"));
    ComboLineaRicZQF->addItems({kSerieStandard, kSerieB});
    ButtonLineaRicZQFHelp = bottone(QStringLiteral("?"), "ButtonLineaRicZQFHelp");
    CheckBoxImpegnoAutomatico = new QCheckBox(QStringLiteral("Impegno automatico"), this);
    CheckBoxImpegnoAutomatico->setObjectName(QStringLiteral("CheckBoxImpegnoAutomatico"));
    CheckBoxEscludiSegnIncagli = new QCheckBox(QStringLiteral("Escludi segn. incagli"), this);
    CheckBoxEscludiSegnIncagli->setObjectName(QStringLiteral("CheckBoxEscludiSegnIncagli"));
    testa->addWidget(ButtonCliente, 0, 0);
    testa->addWidget(EditCodiceCli, 0, 1);
    testa->addWidget(ButtonOrdSAP, 0, 2);
    testa->addWidget(EditOrdSap, 0, 3);
    testa->addWidget(ButtonLineaRicZQF, 1, 0);
    testa->addWidget(ComboLineaRicZQF, 1, 1);
    testa->addWidget(ButtonLineaRicZQFHelp, 1, 2, Qt::AlignLeft);
    testa->addWidget(CheckBoxImpegnoAutomatico, 0, 4);
    testa->addWidget(CheckBoxEscludiSegnIncagli, 1, 4);
    testa->setColumnStretch(5, 1);
    l->addLayout(testa);

    GridOrdini = new TZynGrid(this);
    GridOrdini->setObjectName(QStringLiteral("GridOrdini"));
    l->addWidget(GridOrdini, 1);

    auto* piede = new QHBoxLayout;
    ButtonSeleziona = bottone(QStringLiteral("&Sel. tutto"), "ButtonSeleziona");
    ButtonDeseleziona = bottone(QStringLiteral("&Desel. tutto"), "ButtonDeseleziona");
    ButtonAggiorna = bottone(QStringLiteral("Aggiorna"), "ButtonAggiorna");
    ButtonDettagli = bottone(QStringLiteral("Vedi Dettagli"), "ButtonDettagli");
    ButtonVerificaRegolarita = bottone(QStringLiteral("Verifica regolarità"), "ButtonVerificaRegolarita");
    ButtonOrdiniZQF = bottone(QStringLiteral("Ordini ZQF"), "ButtonOrdiniZQF");
    ButtonAnnulla = bottone(QStringLiteral("Annulla ordine"), "ButtonAnnulla");
    ButtonConferma = bottone(QStringLiteral("Conferma ordine"), "ButtonConferma");
    ButtonChiudi = bottone(QStringLiteral("Chiudi"), "ButtonChiudi");
    for (QPushButton* b : {ButtonSeleziona, ButtonDeseleziona, ButtonAggiorna, ButtonDettagli}) piede->addWidget(b);
    piede->addStretch();
    for (QPushButton* b : {ButtonVerificaRegolarita, ButtonOrdiniZQF, ButtonAnnulla, ButtonConferma, ButtonChiudi})
        piede->addWidget(b);
    l->addLayout(piede);

    auto lega = [this](QPushButton* b, void (TOrdiniPortaleForm::*f)()) {
        connect(b, &QPushButton::clicked, this, plat::guarded([this, f] { (this->*f)(); }, this));
    };
    lega(ButtonConferma, &TOrdiniPortaleForm::ButtonConfermaClick);
    lega(ButtonAnnulla, &TOrdiniPortaleForm::ButtonAnnullaClick);
    lega(ButtonVerificaRegolarita, &TOrdiniPortaleForm::ButtonVerificaRegolaritaClick);
    lega(ButtonDettagli, &TOrdiniPortaleForm::ButtonDettagliClick);
    lega(ButtonCliente, &TOrdiniPortaleForm::ButtonClienteClick);
    lega(ButtonOrdiniZQF, &TOrdiniPortaleForm::ButtonOrdiniZQFClick);
    lega(ButtonLineaRicZQFHelp, &TOrdiniPortaleForm::ButtonLineaRicZQFHelpClick);
    lega(ButtonSeleziona, &TOrdiniPortaleForm::ButtonSelezionaClick);
    lega(ButtonDeseleziona, &TOrdiniPortaleForm::ButtonDeselezionaClick);
    lega(ButtonAggiorna, &TOrdiniPortaleForm::ButtonAggiornaClick);
    connect(ButtonOrdSAP, &QPushButton::clicked, this, [this] { EditOrdSap->setFocus(); });
    connect(ButtonLineaRicZQF, &QPushButton::clicked, this, [this] { ComboLineaRicZQF->setFocus(); });
    // Line B needs index 1; other values, -1 for no choice included, mean the standard method. The
    // items were added before this connection, so filling the combo does not run it.
    connect(ComboLineaRicZQF, &QComboBox::currentIndexChanged, this,
            [this](int i) { Modo = i == 1 ? ModoLinea::B : ModoLinea::Standard; });
    // The signal is clicked and not toggled: setChecked in inizializza does not emit it, so
    // restoring the stored setting does not write it back.
    connect(CheckBoxImpegnoAutomatico, &QCheckBox::clicked, this, plat::guarded([this] {
                (*contesto_)->SettaValoreTabX(QStringLiteral("RICEVIWEBPORTALEIMPAUTO"),
                                              CheckBoxImpegnoAutomatico->isChecked() ? QStringLiteral("1")
                                                                                     : QStringLiteral("0"),
                                              true);
            }, this));
    connect(GridOrdini, &QAbstractItemView::doubleClicked, this, plat::guarded([this] { GridOrdiniDblClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    // Selected rows on the desktop colour, the others on the window's.
    GridOrdini->OnColoreCella = [this](const QModelIndex& i) -> QColor {
        // The colour is decided by session number and not by row position, so the selection
        // follows its orders when the list is reopened or sorted. A change of Selezione alters no
        // data, hence the explicit viewport updates where it is modified.
        plat::Dataset* ds = GridOrdini->SorgenteDati();
        if (!ds || !ds->active() || !i.isValid()) return QColor();
        const QVariant v = ds->rowValue(i.row(), ds->fieldIndex(QStringLiteral("IDSESSIONE")));
        return ColoreDaValore(Selezione.contains(v.toString().trimmed()) ? clSfondoSistema : clFinestra);
    };
}

// Reads the settings, prepares the grid and opens the list. The order counts: the warehouse and
// tabClienti_ must be known before testoLista is called, and beforeOpen must be in place before
// riapri.
void TOrdiniPortaleForm::inizializza()
{
    TTabXForm& ctx = **contesto_;
    setWindowTitle(QStringLiteral("Gestione Ordini Portale - Utente: ") + ctx.GetNomeUser() + QStringLiteral(" - Ditta: ") +
                   ctx.Ditta);
    // RiceviWebLinea comes before the general setting. onClose empties it, so a line given there
    // serves one opening of the window.
    QString linea = ctx.ValoreTabX(QStringLiteral("RiceviWebLinea"), true);
    if (linea.isEmpty()) linea = ctx.ValoreTabX(QStringLiteral("WEBLINEAORDINI"), true);
    const QStringList m =
        riga(QStringLiteral("SELECT FIRST 1 MAGAZZINO FROM LINEEORDINI WHERE LINEA = :L"), {{QStringLiteral("L"), linea}});
    // A line with no row or no warehouse in LINEEORDINI falls back to warehouse 1.
    MagazzinoFinestra = m.isEmpty() || m.front().isEmpty() ? QStringLiteral("1") : m.front();
    ModalitaStore = ctx.ValoreTabX(QStringLiteral("WEBMODALITASTOREORDINI"), true) == QLatin1String("1");
    LineaB = ctx.ValoreTabX(QStringLiteral("WEBLINEABORDINI"), true);
    TipoDocB = ctx.ValoreTabX(QStringLiteral("WEBTIPOBORDINI"), true);
    if (!LineaB.isEmpty()) {
        const QStringList b = riga(QStringLiteral("SELECT MAGAZZINOCOLLEGATO FROM LINEE WHERE NOME = :L"),
                                   {{QStringLiteral("L"), LineaB}});
        MagazzinoLineaB = b.isEmpty() ? QString() : b.front();
        // An empty or zero warehouse on line B means the company's current one. The result is
        // compared as text with the session's warehouse in lineaRiga and ConfermaOrdineFunc.
        if (MagazzinoLineaB.isEmpty() || MagazzinoLineaB == QLatin1String("0"))
            MagazzinoLineaB = ctx.CaricaParametro(QStringLiteral("MagazzinoCorrente")).trimmed();
    }
    setIconFile(ctx.CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    // A read-only profile sees and checks the sessions, never confirms,
    // cancels or repairs them.
    solaLettura_ = DirittiUtente(&ctx).SolaLettura();
    // Disabling the buttons is the visible half of the rule; both click handlers also ask
    // VerificaModifica before they do anything.
    ButtonConferma->setEnabled(!solaLettura_);
    ButtonAnnulla->setEnabled(!solaLettura_);
    // In store mode the outside order number is neither asked for nor written to the order, so its
    // button and field are hidden.
    ButtonOrdSAP->setVisible(!ModalitaStore);
    EditOrdSap->setVisible(!ModalitaStore);
    const bool ftp = ctx.ValoreTabX(QStringLiteral("UsaFTPECommerce"), true) == QLatin1String("1");
    // Either setting shows the button. FTP also changes its caption, and the click handler reads
    // the setting again to tell the reception which way to go.
    ButtonOrdiniZQF->setVisible(ftp || ctx.ValoreTabX(QStringLiteral("ZQFABILITA"), true) == QLatin1String("1"));
    if (ftp) ButtonOrdiniZQF->setText(QStringLiteral("Ordini FTP"));
    CheckBoxImpegnoAutomatico->setChecked(ctx.ValoreTabX(QStringLiteral("RICEVIWEBPORTALEIMPAUTO"), true) ==
                                          QLatin1String("1"));
    CheckBoxEscludiSegnIncagli->setChecked(ctx.ValoreTabX(QStringLiteral("RICEVIWEBESCLSEGNINCAGLI"), true) ==
                                           QLatin1String("1"));
    tabClienti_ = ctx.ValoreTabX(QStringLiteral("WEBPORTQOLTABCLIENTI"), true).compare(QLatin1String("true"),
                                                                                      Qt::CaseInsensitive) == 0;

    GridOrdini->NomeTabella = QStringLiteral("P_ORDINI");
    GridOrdini->CodiceProgetto = documenti_->CodiceProgetto;
    GridOrdini->SetSituazione(kSituazioneGriglia);
    GridOrdini->Utente = ctx.GetNumUser();
    GridOrdini->TabellaPiccola = true;
    GridOrdini->DirectoryBin = ctx.CaricaParametro(QStringLiteral("Directory bin")).trimmed();
    GridOrdini->Ditta = ctx.Ditta;
    GridOrdini->SQLIniziale = QStringList{testoLista()};
    QueryOrdini.setDatabase(&ctx.IBDatabase1);
    QueryOrdini.setTransaction(&ctx.IBTransaction1);
    // Before each open the base SELECT is put back, unless a search of the grid is running: then
    // the text belongs to the search and must not be overwritten.
    QueryOrdini.beforeOpen = [this](plat::Dataset&) {
        if (!GridOrdini->RicercaInCorso()) ImpostaIstruzione(QueryOrdini, testoLista(), {});
    };
    GridOrdini->SetSorgenteDati(&QueryOrdini);
    riapri();
    try {
        CaricaPosizioneForm(this, ctx.GetNumUser(), kSituazioneFinestra, documenti_->CodiceProgetto, ctx.IBDatabase1);
    } catch (const std::exception&) {
        // No stored place: the window where it opens.
    }
}

// Builds the list of sessions in state CONFERMA AGE for the window's warehouse. The customer's
// data come from CLIENTI or from P_DEST, in the same column order. P_DEST is matched on the portal
// user too, cast to text. Both joins are outer ones, so a session whose customer is not found is
// still listed and can be given a code by hand.
QString TOrdiniPortaleForm::testoLista() const
{
    // The warehouse of the window is a number of our own, read above.
    const QString mag = QString::number(MagazzinoFinestra.toInt());
    const QString colonne = QStringLiteral(
        "P.IDSESSIONE, P.IDUTENTE, P.CODDEST, P.DATAORAORDINE, P.EMAILUTENTE, P.TESTOMAIL, P.NOTEORDINE, "
        "P.NUMEROORDINE, P.RIFIDORDCONFERMA, P.STATUS, P.ERRORE, P.SESSIONERIPR, P.IDAGENTE, P.MAGAZZINO, "
        "P.ORDINE_SAP, P.CODCLIENTE_SAP, P.DOCUMENTO_SAP, P.DATADOCUMENTO_SAP, P.NATURA, P.ID_RIF_ORIG, ");
    const QString cliente =
        tabClienti_ ? QStringLiteral("C.RAGSOC, C.INDIRIZZO, C.CITTA, C.CAP, C.PROVINCIA, C.NAZIONE, C.PI, C.TELEFONO1, "
                                     "C.FAX, C.EMAIL FROM P_ORDINI P LEFT JOIN CLIENTI C ON P.CODDEST = C.CODICE")
                    : QStringLiteral("D.RAGSOC, D.INDIRIZZO, D.CITTA, D.CAP, D.PROVINCIA, D.NAZIONE, D.PI, D.TELEFONO, "
                                     "D.FAX, D.MAIL FROM P_ORDINI P LEFT JOIN P_DEST D ON P.CODDEST = D.CODICE AND "
                                     "D.CODICEAGE = CAST(P.IDUTENTE AS VARCHAR(32))");
    return QStringLiteral("SELECT ") + colonne + cliente +
           QStringLiteral(" WHERE P.STATUS = 'CONFERMA AGE' AND P.MAGAZZINO = ") + mag;
}

// Reopens the list and, when a session is given, tries to return to it. The repaint is needed
// because the row colours also depend on Selezione, which the query knows nothing about.
void TOrdiniPortaleForm::riapri(const QString& sessione)
{
    QueryOrdini.close();
    (*contesto_)->IBTransaction1.startIfNeeded();
    QueryOrdini.open();
    if (!sessione.isEmpty()) QueryOrdini.locate(QStringLiteral("IDSESSIONE"), sessione.toLongLong());
    GridOrdini->viewport()->update();
}

// Reads the current row of the list, so callers must be on the right session first. A closed or
// empty list, an unknown column and a null all give an empty string.
QString TOrdiniPortaleForm::campo(const char* nome)
{
    if (!QueryOrdini.active() || QueryOrdini.isEmpty()) return QString();
    const plat::Field* f = QueryOrdini.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

QString TOrdiniPortaleForm::sessioneCorrente() { return campo("IDSESSIONE"); }

// The check for pending serials runs at the first showing only, guarded by mostrata_. The close is
// queued so that it takes place after the show event has returned, not while the window is still
// being shown.
void TOrdiniPortaleForm::showEvent(QShowEvent* e)
{
    TFinestraModulo::showEvent(e);
    if (mostrata_) return;
    mostrata_ = true;
    const QString pendente = SerialePendente();
    if (pendente.isEmpty()) return;
    plat::messageDlg(QStringLiteral("Non si possono fare ricevi web se ci sono seriali assegnati con simula rapidi o "
                                    "assegnati manualmente in pending. Ordine cliente ") +
                         pendente,
                     plat::MsgType::Error, plat::mbOK);
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

// Looks for one row of a sales order (TIPOORDINE = 1) that has a serial, no ID_SESS_ORD_EXP and no
// matching barcode in SIMULAEVASIONIAR. The result joins document and serial, for example "152
// S1"; an empty string means none was found and the window may stay open.
QString TOrdiniPortaleForm::SerialePendente()
{
    return riga(
                QStringLiteral("SELECT FIRST 1 R.CODICEDOCUMENTO || ' ' || R.SERIALE FROM RIGHEORDC R JOIN ORDC O ON O.ID = "
                               "R.CODICEDOCUMENTO WHERE O.LINEA IN (SELECT NOME FROM LINEE WHERE TIPOORDINE = 1) AND "
                               "COALESCE(R.SERIALE, '') <> '' AND R.ID_SESS_ORD_EXP IS NULL AND NOT EXISTS (SELECT 1 FROM "
                               "SIMULAEVASIONIAR S WHERE S.BARCODECONSERIALE = R.SERIALE) ORDER BY R.CODICEDOCUMENTO, "
                               "R.NRIGA"),
                {})
        .value(0);
}

void TOrdiniPortaleForm::onClose(plat::CloseAction& action)
{
    TTabXForm& ctx = **contesto_;
    try {
        // The saves run in sequence inside one try: if one fails, those after it are skipped and
        // the window closes all the same.
        GridOrdini->SalvaAspettoGriglia();
        SalvaPosizioneForm(this, ctx.GetNumUser(), kSituazioneFinestra, documenti_->CodiceProgetto, ctx.IBDatabase1);
        ctx.SettaValoreTabX(QStringLiteral("RiceviWebLinea"), QString(), true);
        ctx.SettaValoreTabX(QStringLiteral("RICEVIWEBESCLSEGNINCAGLI"),
                            CheckBoxEscludiSegnIncagli->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), true);
    } catch (const std::exception&) {
        // What cannot be kept of the window never keeps it open.
    }
    // A result already set by someone else is kept; a plain close counts as Ok.
    if (modalResult() == plat::mrNone) setModalResult(plat::mrOk);
    TFinestraModulo::onClose(action);
}

// Toggles the current session. Selecting also copies its customer and outside order number into
// the two fields, which a single confirmation reads. Deselecting leaves the fields as they are, so
// they show the last session selected, or what the user typed since.
void TOrdiniPortaleForm::GridOrdiniDblClick()
{
    const QString s = sessioneCorrente();
    if (s.isEmpty()) return;
    if (Selezione.contains(s)) {
        Selezione.removeAll(s);
    } else {
        Selezione << s;
        EditCodiceCli->setText(campo("CODDEST"));
        EditOrdSap->setText(campo("ORDINE_SAP"));
    }
    GridOrdini->viewport()->update();
}

void TOrdiniPortaleForm::ButtonSelezionaClick()
{
    // The selection is rebuilt from the list, so a session chosen earlier and no longer listed
    // drops out of it.
    Selezione.clear();
    if (!QueryOrdini.active()) return;
    QueryOrdini.last();
    const int c = QueryOrdini.fieldIndex(QStringLiteral("IDSESSIONE"));
    for (int r = 0; r < QueryOrdini.recordCount(); ++r) Selezione << QueryOrdini.rowValue(r, c).toString().trimmed();
    GridOrdini->viewport()->update();
}

void TOrdiniPortaleForm::ButtonDeselezionaClick()
{
    Selezione.clear();
    GridOrdini->viewport()->update();
}

void TOrdiniPortaleForm::ButtonAggiornaClick()
{
    // The session is read before the query closes, since campo gives nothing afterwards.
    // Restarting the transaction lets the list show what other users have committed in the
    // meantime. Selezione is not touched.
    const QString s = sessioneCorrente();
    QueryOrdini.close();
    (*contesto_)->IBTransaction1.restart();
    riapri(s);
}

// Finds the document line for the current row, or tells the user why there is none and returns an
// empty string, so callers just stop. The argument verifica changes the wording and also requires
// a document type.
QString TOrdiniPortaleForm::lineaRiga(bool verifica)
{
    const QString mag = campo("MAGAZZINO").isEmpty() ? QStringLiteral("1") : campo("MAGAZZINO");
    if (Modo == ModoLinea::Standard) {
        QString tipo, linea;
        CalcolaLineeOrdini(mag, campo("NATURA"), campo("ID_RIF_ORIG"), QString(), tipo, linea);
        if (linea.isEmpty() || (verifica && tipo.isEmpty())) {
            avviso((verifica ? QStringLiteral("Linea documento non trovata per il magazzino ")
                             : QStringLiteral("Errore: Linea documento non trovato per il magazzino ")) +
                   mag);
            return QString();
        }
        return linea;
    }
    if (LineaB.isEmpty()) {
        avviso(QStringLiteral("Linea B non configurata nelle impostazioni"));
        return QString();
    }
    // Line B is tied to one warehouse. If it belongs to warehouse 2 and the session to warehouse
    // 1, the session is refused instead of being booked on the wrong stock.
    if (MagazzinoLineaB != mag) {
        avviso(QStringLiteral("La linea ") + LineaB + QStringLiteral(" fa riferimento al magazzino ") + MagazzinoLineaB +
               QStringLiteral(", mentre l'ordine selezionato fa riferimento al magazzino ") + mag);
        return QString();
    }
    return LineaB;
}

// True means the session may go on. A session in order passes without showing the form unless
// mostraSempre is set; otherwise the user's Ok in the form decides. letturaControlli_ is set
// during the checks of a confirmation and null for the button that checks a single row.
bool TOrdiniPortaleForm::VerificaRegolarita(const QString& idSessione, const QString& linea, bool mostraSempre)
{
    TVerRegoZurForm f(this, documenti_.get(), clienti_.get(), idSessione, linea, letturaControlli_);
    if (f.TuttoRegolare()) {
        if (mostraSempre) f.showModal();
        return true;
    }
    const bool ok = f.showModal() == plat::mrOk;
    // What the user repaired is seen by the next session's check.
    if (letturaControlli_) letturaControlli_->Riparti();
    return ok;
}

// Confirms one session with the customer and outside order number from the window's fields, where
// the user may have corrected them. The rest comes from the list, reopened and placed on the
// session just before.
bool TOrdiniPortaleForm::ConfermaOrdine(const QString& idSessione)
{
    riapri(idSessione);
    return ConfermaOrdineFunc(idSessione, campo("MAGAZZINO"), EditCodiceCli->text().trimmed(),
                              EditOrdSap->text().trimmed(), campo("DOCUMENTO_SAP"), campo("DATADOCUMENTO_SAP"),
                              campo("NATURA"), campo("ID_RIF_ORIG"), QString());
}

// Works in three stages: the data required from outside, the checks of the selected sessions, then
// the confirmations. The first two write no order, so a return from them leaves the selection and
// the list in place for another try.
void TOrdiniPortaleForm::ButtonConfermaClick()
{
    TTabXForm& ctx = **contesto_;
    if (!VerificaModifica(DirittiUtente(&ctx))) return;
    if (Selezione.isEmpty()) return avviso(kNessunaSelezione);
    if (Selezione.size() == 1) {
        QueryOrdini.locate(QStringLiteral("IDSESSIONE"), Selezione.front().toLongLong());
        // In store mode the session's own customer fills an empty field. The code is still looked
        // up in CLIENTI below, whether it was typed or proposed.
        if (ModalitaStore && EditCodiceCli->text().trimmed().isEmpty()) EditCodiceCli->setText(campo("CODDEST"));
        const QString cliente = EditCodiceCli->text().trimmed();
        if (cliente.isEmpty())
            return avviso(QStringLiteral("Inserire un Codice Cliente da associare all'ordine, se il cliente non esiste "
                                         "uscire e codificarlo in gestione clienti!"));
        if (conta(QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = :C"), {{QStringLiteral("C"), cliente}}) == 0)
            return avviso(QStringLiteral("Il Codice Cliente inserito non è valido, se il cliente non esiste uscire e "
                                         "codificarlo in gestione clienti!"));
        if (!ModalitaStore) {
            const QString sap = EditOrdSap->text().trimmed();
            if (sap.isEmpty()) return avviso(QStringLiteral("Inserire un Codice ORDINE SAP da associare all'ordine!"));
            bool ok = false;
            sap.toLongLong(&ok);
            if (!ok) return avviso(QStringLiteral("Inserire un Codice ORDINE SAP numerico da associare all'ordine!"));
        }
    }
    // Several sessions: every one must carry its outside data before any
    // is confirmed.
    if (Selezione.size() >= 2)
        for (const QString& s : Selezione) {
            const QStringList d = riga(
                                       QStringLiteral("SELECT COALESCE(CODCLIENTE_SAP, ''), COALESCE(ORDINE_SAP, ''), "
                                                      "COALESCE(DOCUMENTO_SAP, ''), COALESCE(CAST(DATADOCUMENTO_SAP AS "
                                                      "VARCHAR(10)), '') FROM P_ORDINI WHERE IDSESSIONE = :ID"),
                                       {{QStringLiteral("ID"), s.toLongLong()}});
            // COALESCE turns nulls into empty strings, and QString() compares equal to those, so
            // one empty value among the four stops the whole selection. Fewer than four values
            // means the session was not found.
            if (d.size() < 4 || d.contains(QString()))
                return avviso(QStringLiteral("Errore: ordine ") + s +
                              QStringLiteral(" dati SAP mancanti. Si invita a procedere con selezione singola e assegnare "
                                             "di volta in volta i dati mancanti."));
        }
    // The series and the serials of every selected session are checked
    // before any of them is confirmed, on one read.
    std::unique_ptr<TLetturaVerifica> lettura;
    try {
        lettura = std::make_unique<TLetturaVerifica>(ctx.IBDatabase1);
    } catch (const std::exception& e) {
        return avviso(QStringLiteral("Errore interno durante la verifica dei barcode:\r") + testoErrore(e));
    }
    // letturaControlli_ points to an object owned by this function. The guard clears it on each
    // return or exception of the checks, and being declared after lettura it runs before the
    // object is destroyed.
    struct FineControlli {
        TLetturaVerifica*& p;
        ~FineControlli() { p = nullptr; }
    } fineControlli{letturaControlli_};
    letturaControlli_ = lettura.get();
    for (const QString& s : Selezione) {
        QueryOrdini.locate(QStringLiteral("IDSESSIONE"), s.toLongLong());
        // A selected session that is no longer in the list cannot be checked from its row and is
        // passed over. Its confirmation still has to get past prendiSessione, which refuses a
        // session that is not waiting.
        if (sessioneCorrente() != s) continue;
        const QString linea = lineaRiga(false);
        if (linea.isEmpty() || !VerificaRegolarita(s, linea, false)) return;
    }
    letturaControlli_ = nullptr;
    lettura.reset();
    bool tutto = true;
    if (Selezione.size() < 2) {
        tutto = ConfermaOrdine(Selezione.front());
        // The commitment follows the confirmation because ConfermaOrdineFunc has then committed
        // the order and set IdOrdineGenerato.
        if (tutto && CheckBoxImpegnoAutomatico->isChecked()) ImpegnaOrd(IdOrdineGenerato);
    } else {
        // Without the automatic commitment the library needs no order
        // committed on its own: the selection is one batch.
        if (!CheckBoxImpegnoAutomatico->isChecked() && !apriLotto()) return;
        // Whatever way this block is left, an open batch is rolled back and its numbering
        // released. After a successful chiudiGruppo(false) lotto_ is already null and this does
        // nothing.
        struct FineLotto {
            TOrdiniPortaleForm& f;
            ~FineLotto() { f.scartaLotto(); }
        } fineLotto{*this};
        for (const QString& s : Selezione) {
            // With several sessions the values come from P_ORDINI and not from the window's
            // fields, which can describe just one order.
            const QStringList d = riga(
                                       QStringLiteral("SELECT MAGAZZINO, CODCLIENTE_SAP, ORDINE_SAP, DOCUMENTO_SAP, "
                                                      "DATADOCUMENTO_SAP, NATURA, ID_RIF_ORIG FROM P_ORDINI WHERE "
                                                      "IDSESSIONE = :ID"),
                                       {{QStringLiteral("ID"), s.toLongLong()}});
            QString data = d.value(4);
            // A date that starts in ISO form is rewritten, so "2024-09-03 00:00:00" becomes
            // "03/09/2024", the form ConfermaOrdineFunc tries first. Other texts pass unchanged
            // and are judged there.
            const QDate g = QDate::fromString(data.left(10), Qt::ISODate);
            if (g.isValid()) data = g.toString(QStringLiteral("dd/MM/yyyy"));
            if (!ConfermaOrdineFunc(s, d.value(0), d.value(1), d.value(2), d.value(3), data, d.value(5), d.value(6),
                                    QString())) {
                tutto = false;
                break;
            }
            if (lotto_) {
                // The group is closed after the first order that ends past the limit of 1000 ms.
                // With orders done at 400, 800 and 1200 ms, the three are committed together after
                // the third and a new group begins. This bounds how long other users wait for the
                // series. A failed close has already told the user and dropped the batch.
                if (lotto_->gruppo.elapsed() >= kDurataGruppoMs && !chiudiGruppo(true)) {
                    tutto = false;
                    break;
                }
            } else if (CheckBoxImpegnoAutomatico->isChecked()) {
                // Outside a batch each order was committed on its own, so it can be committed to
                // stock at once.
                ImpegnaOrd(IdOrdineGenerato);
            }
        }
        // The orders confirmed before a failure are kept, as each would
        // have been committed alone.
        if (lotto_ && !chiudiGruppo(false)) tutto = false;
    }
    EditCodiceCli->clear();
    EditOrdSap->clear();
    chiudiLavoro(tutto);
}

// The batch is built in a local and moved into lotto_ when complete, so a failure leaves lotto_
// null and no half-open batch.
bool TOrdiniPortaleForm::apriLotto()
{
    try {
        auto l = std::make_unique<Lotto>();
        // No wait: a session another user holds is refused at once, as on
        // the main transaction.
        l->tr = AvviaTransazione((*contesto_)->IBDatabase1, {tpReadCommitted, tpRecVersion, tpNowait});
        // lotto_ is still null here, so cartellaErrori reads the parameter from the archive; from
        // now on it answers from this copy.
        l->cartella = cartellaErrori();
        l->gruppo.start();
        lotto_ = std::move(l);
        return true;
    } catch (const std::exception& e) {
        avviso(QStringLiteral("Errore interno durante l'inserimento degli ordini del portale:\r") + testoErrore(e));
        return false;
    }
}

// Commits the orders of the group and, with continua, opens the next one on the same transaction
// object, so the prepared statements can be reused. On false the user has been told and lotto_ is
// null, which is what callers test afterwards.
bool TOrdiniPortaleForm::chiudiGruppo(bool continua)
{
    try {
        // Statements are closed, not destroyed: the commit finds no open cursor and their
        // preparation is kept for the next group.
        for (auto& [testo, st] : lotto_->istruzioni) st->close();
        lotto_->tr->commit();
    } catch (const std::exception& e) {
        // The rollback and the release of the numbering come before the message, so nothing stays
        // held while the user reads it.
        scartaLotto();
        avviso(QStringLiteral("Errore interno durante il salvataggio degli ordini del portale:\r") + testoErrore(e));
        return false;
    }
    // The series is released only after the commit. Released earlier, another user could number an
    // order while those of this group are not yet visible.
    documenti_->LiberaNumerazione();
    lotto_->linea.clear();
    if (!continua) {
        lotto_.reset();
        return true;
    }
    try {
        lotto_->tr->start();
    } catch (const std::exception& e) {
        // A plain reset is enough: the group is already committed, its numbering released and no
        // new transaction has begun.
        lotto_.reset();
        avviso(QStringLiteral("Errore interno durante l'inserimento degli ordini del portale:\r") + testoErrore(e));
        return false;
    }
    lotto_->gruppo.restart();
    return true;
}

// Runs from a destructor, so no exception may leave it. The steps are tried separately: the
// statements go before the transaction they use, a failed rollback falls back to forceEnd, and the
// numbering is released even when the database part failed.
void TOrdiniPortaleForm::scartaLotto() noexcept
{
    if (!lotto_) return;
    try {
        lotto_->istruzioni.clear();
        if (lotto_->tr->inTransaction()) lotto_->tr->rollback();
    } catch (...) {
        try {
            lotto_->tr->forceEnd();
        } catch (...) {
        }
    }
    try {
        documenti_->LiberaNumerazione();
    } catch (...) {
    }
    lotto_.reset();
}

void TOrdiniPortaleForm::ButtonAnnullaClick()
{
    TTabXForm& ctx = **contesto_;
    if (!VerificaModifica(DirittiUtente(&ctx))) return;
    if (Selezione.isEmpty()) return avviso(kNessunaSelezione);
    if (plat::messageDlg(QStringLiteral("Attenzione: con questa operazione stai rendendo gli ordini selezionati "
                                        "annullati.\rProcedo?"),
                         plat::MsgType::Warning, plat::mbYes | plat::mbNo) != plat::mrYes)
        return;
    // The current session is read into a temporary before riapri closes the query, so the list
    // reopens on the same row.
    riapri(sessioneCorrente());
    bool tutto = true;
    // Cancelling is all or nothing. The marks are parts of the main transaction, and the first
    // refusal stops the loop and makes chiudiLavoro roll back those already set. With three
    // sessions and a refusal on the second, the first is waiting again.
    for (const QString& s : Selezione)
        if (!AnnullaOrdine(s)) {
            tutto = false;
            break;
        }
    chiudiLavoro(tutto);
}

// Ends the work on the main transaction. The orders of a batch are on a transaction of their own
// and are not touched by a rollback here. The selection is emptied on failure too, so the user
// chooses again from a fresh list.
void TOrdiniPortaleForm::chiudiLavoro(bool tutto)
{
    TTabXForm& ctx = **contesto_;
    try {
        if (tutto) ctx.IBTransaction1.commitRetaining();
        else ctx.IBTransaction1.rollbackRetaining();
    } catch (const std::exception& e) {
        // What was not committed is lost with the transaction: said, never
        // passed over as done.
        const auto* db = dynamic_cast<const plat::DbError*>(&e);
        avviso(QStringLiteral("Errore interno durante il salvataggio degli ordini del portale:\r") +
               (db ? db->text() : QString::fromUtf8(e.what())));
    }
    // The retaining commit or rollback keeps the transaction open, so the query is closed and the
    // transaction restarted before reading; the list then shows the current state of the archive.
    QueryOrdini.close();
    ctx.IBTransaction1.restart();
    Selezione.clear();
    riapri();
}

void TOrdiniPortaleForm::ButtonVerificaRegolaritaClick()
{
    // This check works on the current row and not on the selection, and shows its form even when
    // nothing is wrong.
    if (!QueryOrdini.active() || QueryOrdini.recordCount() == 0) return avviso(QStringLiteral("Nessun ordine selezionato"));
    const QString linea = lineaRiga(true);
    if (!linea.isEmpty()) VerificaRegolarita(sessioneCorrente(), linea, true);
}

// Shows the rows of the current session in the grid window of the search library. The request is
// XML: %1 fills both project fields, and the session passes through toLongLong, so just a number
// reaches the filter query. Its quotes are written as acute accents, the same character apici
// uses.
void TOrdiniPortaleForm::ButtonDettagliClick()
{
    const QString s = sessioneCorrente();
    if (s.isEmpty()) return;
    const int progetto = documenti_->CodiceProgetto;
    const QString richiesta =
        QStringLiteral("<ZynForm><NomeTabella>P_STOINSCAR</NomeTabella><CodiceProgetto>%1</CodiceProgetto>"
                       "<SituazioneZynGrid>%2</SituazioneZynGrid><CodiceProgettoForm>%1</CodiceProgettoForm>"
                       "<SituazioneForm>%3</SituazioneForm><CampiVisibili>"
                       "<Campo><Nome>IDINSERIMENTO</Nome><Etichetta>RIGA</Etichetta></Campo>"
                       "<Campo><Nome>CODICEBARCODE</Nome><Etichetta>CODICE BARCODE</Etichetta></Campo>"
                       "<Campo><Nome>QUANTITA</Nome><Etichetta>QUANTITA</Etichetta></Campo>"
                       "<Campo><Nome>STATUS</Nome><Etichetta>STATUS</Etichetta></Campo></CampiVisibili>"
                       "<Filtro><Query>SELECT IDSESSIONE FROM P_ORDINI WHERE IDSESSIONE = ´%4´</Query>"
                       "<CampoFiltro>IDSESSIONE</CampoFiltro></Filtro></ZynForm>")
            .arg(progetto)
            .arg(kSituazioneDettagliGriglia)
            .arg(kSituazioneDettagliForm)
            .arg(s.toLongLong());
    plat::SiblingLibrary lib;
    try {
        if (!lib.load(QString::fromLatin1(NomeLibreriaAzinel))) return avviso(QStringLiteral("Errore nell'accesso alla DLL Azinel"));
        auto mostra = lib.function<ShowZynFormYFn>(NomeFunzioneTabella);
        if (!mostra) {
            lib.unload();
            return avviso(QStringLiteral("Errore nell'accesso alla DLL Azinel"));
        }
        // The bytes are kept in a named variable because the library receives a bare pointer,
        // which must stay valid until the call returns.
        const QByteArray r = richiesta.toUtf8();
        mostra(int32_t((*contesto_)->GetNumUser()), 0, r.constData());
        lib.unload();
    } catch (const std::exception&) {
        avviso(QStringLiteral("Errore nell'accesso alla DLL Azinel"));
    }
}

void TOrdiniPortaleForm::ButtonClienteClick()
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CLIENTI"), 30, 1, 2,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice ID")},
                    {QStringLiteral("RAGSOC"), QStringLiteral("Ragione sociale")},
                    {QStringLiteral("CITTA"), QStringLiteral("Citta")}},
                   QStringLiteral("CODICE"), QString(), QString());
    // What is already typed in the field narrows the search to codes containing it.
    auto filtro = std::make_unique<TZynFiltroContaining>();
    filtro->CampoFiltro = QStringLiteral("CODICE");
    filtro->ValoreContenuto = EditCodiceCli->text().trimmed();
    r.Filtro = std::move(filtro);
    QString risposta;
    EseguiRicerca(r, (*contesto_)->GetNumUser(), risposta,
                  TRegoleRicercaAzinel{true, QStringLiteral("Errore nell'accesso alla DLL Azinel")});
    EditCodiceCli->setText(risposta);
    EditCodiceCli->setFocus();
}

void TOrdiniPortaleForm::ButtonOrdiniZQFClick()
{
    const bool ftp = (*contesto_)->ValoreTabX(QStringLiteral("UsaFTPECommerce"), true) == QLatin1String("1");
    // The window does not receive orders itself: it hands over to the function installed in
    // ApriRicezione, with the FTP choice and the state of the check box as it is now, saved or
    // not.
    if (ApriRicezione) ApriRicezione(*this, ftp, CheckBoxEscludiSegnIncagli->isChecked());
}

void TOrdiniPortaleForm::ButtonLineaRicZQFHelpClick()
{
    plat::messageDlg(QStringLiteral("LINEA METODO STD: linea ottenuta con il metodo classico per il riceviweb (lettura "
                                    "numero magazzino a cui l'ordine è associato, ricavo linea da tabella LINEE "
                                    "ORDINI)\r\rLINEA B:  linea impostata sulla combo LINEA B in impostazioni internet"),
                     plat::MsgType::Information, plat::mbOK);
}

// Passes the window's kept statements to the free function, so repeated questions for many
// sessions are not prepared again.
void TOrdiniPortaleForm::CalcolaLineeOrdini(const QString& magazzino, const QString& natura, const QString& idSimulazione,
                                            const QString& lineaOrigine, QString& tipoDoc, QString& linea)
{
    CalcolaLineeOrdiniPortale(**contesto_, magazzino, natura, idSimulazione, lineaOrigine, tipoDoc, linea,
                              [this](const QString& sql) -> plat::Statement& { return istruzione(sql); });
}

// Finds document type and line for a warehouse in LINEEORDINI. Both results are emptied first and
// stay empty when nothing fits or the choice is ambiguous, so callers test them instead of a
// return value. With natura the line of origin decides; without it the row that has no origin is
// preferred. An empty istruzione makes each question use a statement of its own.
void CalcolaLineeOrdiniPortale(TTabXForm& contesto, const QString& magazzino, const QString& natura,
                               const QString& idSimulazione, const QString& lineaOrigine, QString& tipoDoc, QString& linea,
                               const std::function<plat::Statement&(const QString&)>& istruzione)
{
    // Each question on the context's main transaction, by the caller's
    // prepared statement when it keeps them.
    auto riga = [&](const QString& sql, const ParametriSql& parametri) {
        contesto.IBTransaction1.startIfNeeded();
        // Filled only when the caller keeps no statements. It is declared outside the call so that
        // the statement lives until the row has been read.
        std::optional<plat::Statement> propria;
        return PrimaRigaTesti(istruzione ? istruzione(sql) : propria.emplace(&contesto.IBDatabase1, &contesto.IBTransaction1),
                              sql, parametri);
    };
    auto conta = [&](const QString& sql, const ParametriSql& parametri) {
        const QStringList r = riga(sql, parametri);
        return r.isEmpty() ? qint64(0) : r.front().toLongLong();
    };
    tipoDoc.clear();
    linea.clear();
    bool ok = false;
    // A blank warehouse means 1. A text that is not a number ends the search with both results
    // empty.
    const int mag = (magazzino.trimmed().isEmpty() ? QStringLiteral("1") : magazzino.trimmed()).toInt(&ok);
    if (!ok) return;
    const ParametriSql pm{{QStringLiteral("MAG"), mag}};
    const QString senzaOrigine = QStringLiteral(" AND COALESCE(LINEAORIGINE, '') = ''");
    // Takes a row only when the condition leaves exactly one. With two candidates it chooses
    // neither, since nothing tells which is right.
    auto unica = [&](const QString& condizione) {
        if (conta(QStringLiteral("SELECT COUNT(*) FROM LINEEORDINI WHERE MAGAZZINO = :MAG") + condizione, pm) != 1)
            return;
        const QStringList r =
            riga(QStringLiteral("SELECT TIPODOC, LINEA FROM LINEEORDINI WHERE MAGAZZINO = :MAG") + condizione, pm);
        tipoDoc = r.value(0);
        linea = r.value(1);
    };
    // The origin is the one given or, failing that, the line of the simulation that idSimulazione
    // names. A row for that origin wins; otherwise the warehouse's row without origin is used if
    // it is the only one. An origin that cannot be found ends the search, with no fall back to a
    // general line.
    if (!natura.trimmed().isEmpty()) {
        QString origine = lineaOrigine.trimmed();
        if (origine.isEmpty()) {
            const qint64 simulazione = idSimulazione.trimmed().toLongLong(&ok);
            if (!ok) return;
            origine = riga(QStringLiteral("SELECT LINEASIMULAZIONE FROM SIMULAEVASIONIAT WHERE ID = :ID"),
                           {{QStringLiteral("ID"), simulazione}})
                          .value(0);
            if (origine.isEmpty()) return;
        }
        const QStringList r = riga(QStringLiteral("SELECT FIRST 1 TIPODOC, LINEA FROM LINEEORDINI WHERE MAGAZZINO = "
                                                       ":MAG AND LINEAORIGINE = :ORIG"),
                                   {{QStringLiteral("MAG"), mag}, {QStringLiteral("ORIG"), origine}});
        if (!r.isEmpty()) {
            tipoDoc = r.value(0);
            linea = r.value(1);
            return;
        }
        unica(senzaOrigine);
        return;
    }
    const QStringList r = riga(QStringLiteral("SELECT FIRST 1 TIPODOC, LINEA FROM LINEEORDINI WHERE MAGAZZINO = :MAG") +
                                        senzaOrigine,
                               pm);
    if (!r.isEmpty()) {
        tipoDoc = r.value(0);
        linea = r.value(1);
        return;
    }
    // No row without origin exists. If warehouse 3 has a single row, tied to some origin, that row
    // is taken; with two such rows the results stay empty.
    unica(QString());
}

QString TOrdiniPortaleForm::cartellaErrori() const
{
    // A null folder means it has not been read, so a batch asks the archive once instead of once
    // per order.
    if (lotto_ && !lotto_->cartella.isNull()) return lotto_->cartella;
    const QString c = (*contesto_)->CaricaParametro(QStringLiteral("Directory bin")).trimmed();
    // cleanPath removes a trailing slash, so exactly one is added: "/opt/bin//" gives "/opt/bin/".
    // An empty parameter stays empty and does not become the root folder.
    return c.isEmpty() ? c : QDir::cleanPath(c) + QLatin1Char('/');
}

void TOrdiniPortaleForm::erroreStatement(const char* cosa, const QString& idSessione) const
{
    avviso(QStringLiteral("Errore interno durante ") + QString::fromUtf8(cosa) + QStringLiteral(" ID ") + idSessione +
           QStringLiteral(" proveninente dal portale. Controllare il file ") + cartellaErrori() +
           QString::fromLatin1(kFileErrori));
}

// Turns one waiting session into an order. False means that the user has already been told and
// that the writes of this session are not kept. On true the order is committed when it stands
// alone, while in a batch it waits for the commit of its group. IdOrdineGenerato is filled on
// success only.
bool TOrdiniPortaleForm::ConfermaOrdineFunc(const QString& idSessione, const QString& magazzino,
                                            const QString& codiceCliente, const QString& ordineEsterno,
                                            const QString& documentoCliente, const QString& dataDocumentoCliente,
                                            const QString& natura, const QString& rifOrigine,
                                            const QString& lineaOrigine)
{
    TTabXForm& ctx = **contesto_;
    IdOrdineGenerato.clear();
    AppendLog(QStringLiteral("ConfermaOrdineFunc ") + idSessione + QLatin1Char(' ') + magazzino + QLatin1Char(' ') +
              codiceCliente + QLatin1Char(' ') + ordineEsterno);
    const QString mag = magazzino.trimmed().isEmpty() ? QStringLiteral("1") : magazzino.trimmed();
    QString linea, tipo;
    if (Modo == ModoLinea::Standard) {
        CalcolaLineeOrdini(mag, natura, rifOrigine, lineaOrigine, tipo, linea);
        // Here the type is required as well as the line, because InsertOrdC needs both to create
        // the header.
        if (linea.isEmpty() || tipo.isEmpty()) {
            avviso(QStringLiteral("Errore: Linea documento e/o Tipo documento non trovati per il magazzino ") + mag);
            return false;
        }
    } else {
        if (LineaB.isEmpty() || TipoDocB.isEmpty()) {
            avviso(QStringLiteral("Errore: Linea documento e/o Tipo documento non configurati nella sezione \"Parametri "
                                  "Ordini Web\" delle impostazioni"));
            return false;
        }
        if (MagazzinoLineaB != mag) {
            avviso(QStringLiteral("La linea ") + LineaB + QStringLiteral(" fa riferimento al magazzino ") + MagazzinoLineaB +
                   QStringLiteral(", mentre l'ordine selezionato fa riferimento al magazzino ") + mag);
            return false;
        }
        linea = LineaB;
        tipo = TipoDocB;
    }
    AppendLog(QStringLiteral("ConfermaOrdineFunc 2 ") + linea + QLatin1Char(' ') + tipo);

    // What comes from outside is checked before anything is written.
    bool ok = false;
    const qint64 sessione = idSessione.trimmed().toLongLong(&ok);
    if (!ok) {
        avviso(QStringLiteral("Errore: sessione del portale non valida: ") + idSessione);
        return false;
    }
    // Stays null in store mode or when nothing was given, and INFO1 is then not written. As text
    // the number is cut to 30 characters; otherwise it must be a whole number.
    QVariant numeroEsterno;
    if (!ModalitaStore && !ordineEsterno.trimmed().isEmpty() && NumeroEsternoTesto) {
        numeroEsterno = apici(ordineEsterno.trimmed().left(30));
    } else if (!ModalitaStore && !ordineEsterno.trimmed().isEmpty()) {
        numeroEsterno = ordineEsterno.trimmed().toLongLong(&ok);
        if (!ok) {
            avviso(QStringLiteral("Inserire un Codice ORDINE SAP numerico da associare all'ordine!"));
            return false;
        }
    }
    QDate dataCliente;
    if (!dataDocumentoCliente.trimmed().isEmpty()) {
        // Ten characters are enough for either form and drop a time that follows. "03/09/2024"
        // matches the first and "2024-09-03T10:00" the second. An empty date is allowed, but one
        // that fits neither stops the confirmation.
        dataCliente = QDate::fromString(dataDocumentoCliente.trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
        if (!dataCliente.isValid()) dataCliente = QDate::fromString(dataDocumentoCliente.trimmed().left(10), Qt::ISODate);
        if (!dataCliente.isValid()) {
            avviso(QStringLiteral("Attenzione: data non valida\r") + dataDocumentoCliente);
            return false;
        }
    }

    try {
        QString codIva;
        // In store mode the order rows take the customer's usual VAT code, so a customer without
        // one is refused before anything is written.
        if (ModalitaStore) {
            codIva = riga(QStringLiteral("SELECT CODIVAABITUALE FROM CLIENTI WHERE CODICE = :C"),
                          {{QStringLiteral("C"), codiceCliente}})
                         .value(0);
            if (codIva.isEmpty()) {
                avviso(QStringLiteral("Errore: Cliente ") + codiceCliente + QStringLiteral(" senza un codice iva abituale impostato"));
                return false;
            }
        }
        AppendLog(QStringLiteral("ConfermaOrdineFunc 3 ") + codIva);

        struct Sessione {
            QVariant agente, dataOra, numero, note, pagamento, info3;
        } s;
        {
            ctx.IBTransaction1.startIfNeeded();
            const QString sql = QStringLiteral("SELECT IDAGENTE, DATAORAORDINE, NUMEROORDINE, NOTEORDINE, CODICEPAGAMENTO, "
                                               "INFO3 FROM P_ORDINI WHERE IDSESSIONE = :ID");
            plat::Statement& st = istruzione(sql);
            ImpostaIstruzione(st, sql, {{QStringLiteral("ID"), sessione}});
            st.execQuery();
            if (!st.eof()) {
                int i = 0;
                // The pointers follow the column order of the SELECT; a column added to one must
                // be added at the same place in the other. The raw variants keep their type, so
                // the portal's date goes into the order as a date. If no row is found they stay
                // null and their columns are left out.
                for (QVariant* v : {&s.agente, &s.dataOra, &s.numero, &s.note, &s.pagamento, &s.info3}) *v = st.field(i++).v;
            }
            st.close();
        }
        AppendLog(QStringLiteral("ConfermaOrdineFunc 4"));

        // Within the batch a group holds one series: an order of another
        // series begins a new group.
        if (lotto_ && !lotto_->linea.isEmpty() && lotto_->linea != linea && !chiudiGruppo(true)) return false;
        // Reads stay on the main transaction, while the writes of a batch go to its own.
        plat::Transaction& scrittura = lotto_ ? *lotto_->tr : ctx.IBTransaction1;
        // The header, its rows and the session's status go together: a
        // failure anywhere leaves no order behind and the session waiting.
        // Alone the series is let go after the commit; in the batch after
        // its group's.
        std::optional<TTenutaNumerazione> tenuta;
        // Declared before ambito on purpose: locals are destroyed in reverse order, so after a
        // failure the scope is undone first and the series released second.
        if (!lotto_) tenuta.emplace(*documenti_, TTenutaNumerazione::Fine::Sempre);
        // Alone, Conferma commits. In a batch the scope is a part of the larger transaction, so a
        // failed order is undone without losing those confirmed before it in the group.
        TAmbitoScrittura ambito(ctx.IBDatabase1, scrittura, QString::fromLatin1(kFileErrori), cartellaErrori(),
                                lotto_ ? TAmbitoScrittura::Chiusura::Parte : TAmbitoScrittura::Chiusura::Commit);
        // The session's mark is taken first: another user confirming or
        // cancelling it at the same time is refused here, before any order
        // exists.
        if (!prendiSessione(ambito, sessione, idSessione, QStringLiteral("AUTORIZZATO"))) return false;
        int nuovo = 0;
        try {
            // The line is recorded before the insert, so a group whose insert fails is still known
            // to hold that series.
            if (lotto_) lotto_->linea = linea;
            documenti_->InsertOrdC(scrittura, linea, QDate::currentDate(), tipo, nuovo);
        } catch (const std::exception& e) {
            const auto* db = dynamic_cast<const plat::DbError*>(&e);
            avviso(QStringLiteral("Errore interno: impossibile inserire un nuovo record\r\n\r\n") +
                   (db ? db->text() : QString::fromUtf8(e.what())));
            return false;
        }

        // The UPDATE is put together from the columns that have a value, and the rest keep what
        // InsertOrdC gave them. Field list and parameters grow together in imposta, which uses the
        // column name as the parameter name too. The text changes with the columns filled, so a
        // batch may keep a prepared statement for each combination.
        QStringList campi{QStringLiteral("CODICECLIENTE = :CLI")};
        ParametriSql par{{QStringLiteral("CLI"), codiceCliente}, {QStringLiteral("ID"), nuovo}};
        auto imposta = [&](const char* colonna, const QVariant& v) {
            const QString c = QString::fromLatin1(colonna);
            campi << c + QStringLiteral(" = :") + c;
            par.push_back({c, v});
        };
        // Blank text counts as no value, so a portal field made of spaces does not overwrite the
        // header.
        auto pieno = [](const QVariant& v) { return !v.isNull() && !v.toString().trimmed().isEmpty(); };
        if (!numeroEsterno.isNull()) imposta("INFO1", numeroEsterno);
        if (!documentoCliente.trimmed().isEmpty()) imposta("NUMEROORDINECLI", apici(documentoCliente.trimmed()));
        if (dataCliente.isValid()) imposta("DATAORDINECLI", dataCliente);
        if (pieno(s.agente)) imposta("AGENTE", s.agente.toString().trimmed());
        if (pieno(s.dataOra)) imposta("RIFDATAWEB", s.dataOra);
        imposta("RIFIDWEB", QString::number(sessione));
        if (pieno(s.numero)) {
            // A portal number that is not numeric is left out without stopping the order; RIFIDWEB
            // still ties the order to its session.
            const qint64 n = s.numero.toString().trimmed().toLongLong(&ok);
            if (ok) imposta("RIFNUMWEB", n);
        }
        if (pieno(s.note)) imposta("NOTE", apici(s.note.toString()));
        if (pieno(s.pagamento)) imposta("CODICEPAGAMENTO", s.pagamento.toString().trimmed());
        if (pieno(s.info3)) imposta("INFO3", apici(s.info3.toString().trimmed()));
        try {
            scrivi(ambito, QStringLiteral("UPDATE ORDC SET ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ID = :ID"),
                   par);
        } catch (const ErroreScrittura&) {
            erroreStatement("l'inserimento dell'ordine", idSessione);
            return false;
        }
        AppendLog(QStringLiteral("ConfermaOrdineFunc 5 ") + QString::number(nuovo));

        // The rows are read completely and the cursor closed before the first insert, so reading
        // and writing do not overlap.
        struct Riga {
            QString codice, estensione, descrizione, udm, barcode, cartone, serialeCartone, cartoneAssegnato;
            QVariant quantita, prezzo;
        };
        std::vector<Riga> righe;
        {
            // Takes the session's rows with STATUS 1 in the order they were entered. The barcode
            // leads to the article through ANASERMAG, and COALESCE makes a null extension match an
            // empty one. The joins are inner: a barcode with no article behind it gives no order
            // row.
            const QString sql = QStringLiteral("SELECT A.CODICE, A.ESTENSIONE, A.DESCRIZIONE1, A.UDM, S.CODICEBARCODE, "
                                             "S.CODICECARTONE, S.SERIALECARTONE, S.SERIALECARTONEASSEGNATO, S.QUANTITA, "
                                             "S.PREZZOUNITARIO FROM P_STOINSCAR S JOIN ANASERMAG M ON M.CODICEBARCODE = "
                                             "S.CODICEBARCODE JOIN ANAMAG A ON A.CODICE = M.CODICEARTICOLO AND "
                                             "COALESCE(A.ESTENSIONE, '') = COALESCE(M.ESTENSIONECODICE, '') WHERE "
                                             "S.IDSESSIONE = :ID AND S.STATUS = 1 ORDER BY S.IDINSERIMENTO");
            plat::Statement& st = istruzione(sql);
            ImpostaIstruzione(st, sql, {{QStringLiteral("ID"), sessione}});
            st.execQuery();
            while (!st.eof()) {
                // The values fill Riga by position, in the order its fields are declared and the
                // SELECT lists its columns. The three must change together.
                Riga r{testo(st, 0), testo(st, 1), testo(st, 2), testo(st, 3), testo(st, 4),
                       testo(st, 5), testo(st, 6), testo(st, 7), st.field(8).v, st.field(9).v};
                righe.push_back(std::move(r));
                st.next();
            }
            st.close();
        }
        const QString sqlRiga = QStringLiteral(
            "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, UDM, "
            "QUANTITAINCIFRE, SERIALE, PREZZOUNITARIO, IMPORTO, CODIVA, CODICECARTONE, SERIALECARTONE, "
            "SERIALECARTONEASSEGNATO) VALUES (:ID, :NR, :COD, :EST, :DESCR, :UDM, :Q, :SER, :PREZZO, :IMPORTO, :IVA, "
            ":CART, :SERCART, :CARTASS)");
        // Prepared for this confirmation only (a write keeps no statement,
        // and so no trigger, of an earlier one), or for the batch or the
        // caller's run.
        std::unique_ptr<plat::Statement> propria;
        // With a shared statement the INSERT is prepared once and run for the rows of many orders;
        // otherwise propria lives until this confirmation returns.
        plat::Statement* comune = istruzioneLotto(sqlRiga);
        if (!comune) propria = std::make_unique<plat::Statement>(&ctx.IBDatabase1, &ctx.IBTransaction1);
        plat::Statement& stRiga = comune ? *comune : *propria;
        // Optional texts that are empty are stored as NULL instead of an empty string.
        auto nulla = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(apici(t)); };
        int nriga = 0;
        for (const Riga& r : righe) {
            // A null quantity counts as 0. A null or zero price leaves both PREZZOUNITARIO and
            // IMPORTO null, so an order row without a price does not look like one priced at zero.
            const double q = r.quantita.isNull() ? 0.0 : r.quantita.toDouble();
            const double prezzo = r.prezzo.isNull() ? 0.0 : r.prezzo.toDouble();
            const bool conPrezzo = !r.prezzo.isNull() && prezzo != 0;
            try {
                // Row numbers start at 1 and rise by one in reading order. A failed row ends the
                // confirmation, and the scope, left without Conferma, takes back the session's
                // mark, the header and the rows already inserted.
                ambito.Esegui(stRiga, sqlRiga,
                              {{QStringLiteral("ID"), nuovo},
                               {QStringLiteral("NR"), ++nriga},
                               {QStringLiteral("COD"), r.codice},
                               {QStringLiteral("EST"), r.estensione.isEmpty() ? QVariant() : QVariant(r.estensione)},
                               {QStringLiteral("DESCR"), apici(r.descrizione)},
                               {QStringLiteral("UDM"), nulla(r.udm)},
                               {QStringLiteral("Q"), q},
                               {QStringLiteral("SER"), apici(r.barcode)},
                               {QStringLiteral("PREZZO"), conPrezzo ? QVariant(prezzo) : QVariant()},
                               {QStringLiteral("IMPORTO"),
                                conPrezzo ? QVariant(double(documenti_->ImportoRigaOrdC(prezzo, q, 0, 0, 0))) : QVariant()},
                               {QStringLiteral("IVA"), ModalitaStore ? QVariant(codIva) : QVariant()},
                               {QStringLiteral("CART"), nulla(r.cartone)},
                               {QStringLiteral("SERCART"), nulla(r.serialeCartone)},
                               {QStringLiteral("CARTASS"), nulla(r.cartoneAssegnato)}});
            } catch (const ErroreScrittura&) {
                erroreStatement("l'inserimento righe dell'ordine", idSessione);
                return false;
            }
        }
        try {
            // Links the session to its order. It is in the same scope as the rows, so a session
            // never refers to an order that was undone.
            scrivi(ambito, QStringLiteral("UPDATE P_ORDINI SET RIFIDORDCONFERMA = :ORD WHERE IDSESSIONE = :ID"),
                   {{QStringLiteral("ORD"), nuovo}, {QStringLiteral("ID"), sessione}});
        } catch (const ErroreScrittura&) {
            erroreStatement("l'inserimento dell'ordine", idSessione);
            return false;
        }
        // Without this call the scope undoes its work when it is destroyed. The public results are
        // set after it, so ImpegnaOrd is not given the number of an order that was not kept.
        ambito.Conferma();
        IdOrdineGenerato = QString::number(nuovo);
        LineaOrdini = linea;
        TipoDocOrdini = tipo;
        return true;
    } catch (const std::exception& e) {
        // A failed read: nothing was written.
        const auto* db = dynamic_cast<const plat::DbError*>(&e);
        avviso(QStringLiteral("Errore interno durante l'inserimento dell'ordine ID ") + idSessione + QStringLiteral("\r") +
               (db ? db->text() : QString::fromUtf8(e.what())));
        return false;
    }
}

// Asks the processing library to commit stock to the order. The callers reach this when the order
// is already committed, since the library works outside this window's transaction. The pointer's
// type is fixed by the cast and must match the exported function: three 32-bit integers, returning
// one.
void TOrdiniPortaleForm::ImpegnaOrd(const QString& idOrdine)
{
    const int utente = (*contesto_)->GetNumUser();
    const int ordine = int(idOrdine.toLongLong());
    ChiamaVelmoElab("AnteImpegnoArticoliOrdC", QStringLiteral("l'impegno di magazzino"), [&](void* f) {
        reinterpret_cast<int32_t (*)(int32_t, int32_t, int32_t)>(f)(utente, ordine, 1);
    });
}

// Marks one session ANNULLATO through the same step that confirmation uses, so a session being
// confirmed elsewhere cannot be cancelled here as well. Conferma closes this part; the commit or
// rollback comes from chiudiLavoro.
bool TOrdiniPortaleForm::AnnullaOrdine(const QString& idSessione)
{
    TTabXForm& ctx = **contesto_;
    bool ok = false;
    const qint64 sessione = idSessione.trimmed().toLongLong(&ok);
    if (!ok) {
        avviso(QStringLiteral("Errore: sessione del portale non valida: ") + idSessione);
        return false;
    }
    // A part of the caller's work: what it marked stays for the caller to
    // commit with the other sessions of the selection.
    TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1, QString::fromLatin1(kFileErrori), cartellaErrori(),
                            TAmbitoScrittura::Chiusura::Parte);
    if (!prendiSessione(ambito, sessione, idSessione, QStringLiteral("ANNULLATO"))) return false;
    ambito.Conferma();
    return true;
}

// Takes the session by changing its state and is true only if this call obtained it. A session no
// longer waiting and a failed write get different messages, and both make the caller stop. "PRESA"
// is just the key of the shared statement; with no batch and no kept statements the pointer passed
// is null.
bool TOrdiniPortaleForm::prendiSessione(TAmbitoScrittura& ambito, qint64 sessione, const QString& idSessione,
                                        const QString& stato)
{
    switch (PrendiSessionePortale(ambito, sessione, stato, istruzioneLotto(QStringLiteral("PRESA")))) {
    case TPresaSessione::Presa: return true;
    case TPresaSessione::NonInAttesa: avviso(TestoSessioneNonInAttesa(idSessione)); break;
    case TPresaSessione::Errore:
        // The state asked for tells which operation failed, so the message names the cancellation
        // or the insertion.
        erroreStatement(stato == QLatin1String("ANNULLATO") ? "l'annullamento dell'ordine" : "l'inserimento dell'ordine",
                        idSessione);
        break;
    }
    return false;
}

// The log is an aid and not a condition: if it cannot be opened the work goes on without it. The
// file is opened and closed at each call, so the last line written shows how far a confirmation
// got. The stream is declared after the file and so flushes before the file closes.
void TOrdiniPortaleForm::AppendLog(const QString& testo)
{
    QFile f(QDir((*contesto_)->CartellaProgramma).filePath(QStringLiteral("logOrdiniPortale.txt")));
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream out(&f);
    const QDateTime ora = QDateTime::currentDateTime();
    out << ora.toString(QStringLiteral("dd/MM/yyyy")) << ' ' << ora.toString(QStringLiteral("hh:mm:ss")) << "  " << testo
        << '\n';
}

} // namespace warf
