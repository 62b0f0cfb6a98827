/*
 * Edits the rows of a customer order through data-bound fields over the current row of an
 * in-memory table, with side buttons, an article information panel and totals. The constructor
 * builds the widgets; Inizializza then creates the order data, the article steps, the Enter
 * sequence and the helpers, and Carica fills the rows. A typed code passes through the field
 * manager to the article object, while timers delay the database look-ups of the panel and the
 * pallet count. Many methods can be called before Inizializza and test their pointers for null.
 * The destructor takes the parts down in a fixed order.
 */
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/core/editor/Aiutante.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/customer_orders/rows/ComandiRigheOrdC.h"
#include "documents/customer_orders/rows/RicercheRigheOrdC.h"
#include "documents/customer_orders/rows/ControlliRigheOrdC.h"
#include "documents/customer_orders/rows/DistintaOrdC.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QValidator>
#include <QVBoxLayout>

#include "articles/register/MagForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/logrighe/LogEliminazioneRighe.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/rows/ModelloRighe.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

namespace warf {

namespace {

const QString kMemorizza = QStringLiteral("(Memorizza)");

// Switches are stored as text: exactly "1" is on, while an empty value, "0" or "1 " counts as off.
bool acceso(const QString& v) { return v == QLatin1String("1"); }

// A key typed on the rows grid goes to the row's field of the current
// column (the code field for a column without one): the grid never edits
// its cells.
class TastiGriglia : public TAiutante {
public:
    TastiGriglia(QObject& frame, QTableView* g, std::function<QWidget*(int colonna)> campo)
        : TAiutante(frame), g_(g), campo_(std::move(campo))
    {
        Filtra(g);
    }

protected:
    // Returning true swallows the key so the grid does not act on it as well. False leaves it to
    // the grid, as for arrows, whose text is empty, Enter, whose text is not printable, and
    // shortcuts with Ctrl, Alt or Meta. Shift is not refused, so capitals are passed on.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text().isEmpty() || !k->text().at(0).isPrint() ||
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        QWidget* w = campo_(g_->currentIndex().column());
        if (!w) return false;
        w->setFocus();
        // Selecting the old text makes the forwarded key replace it: on a field showing 10, typing
        // 5 leaves 5 and not 105.
        if (auto* l = qobject_cast<QLineEdit*>(w)) l->selectAll();
        // The field gets an event of its own, as the original is still being delivered to the
        // grid. sendEvent delivers at once, so the copy can live on the stack.
        QKeyEvent copia(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
        QCoreApplication::sendEvent(w, &copia);
        return true;
    }

private:
    QTableView* g_;
    // Gives the field for a grid column, or null when the key should stay with the grid.
    std::function<QWidget*(int)> campo_;
};

} // namespace

TFrameOrdCTestoEdit::TFrameOrdCTestoEdit(QWidget* parent) : TFrameTestoDocumento("FrameOrdCTestoEdit", parent)
{
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);

    // The order, its customer, the read-only reason and the order moves.
    LabelElaborazione = EtichettaRiga(this, "LabelElaborazione");
    creaTestataRighe(principale, StaticRagSoc, {}, {LabelElaborazione});

    // The fields of the current row under their caption buttons: each
    // column as wide as the wider of its caption and the characters its
    // field shows, the description taking the room left.
    auto* campi = new QGridLayout;
    campi->setHorizontalSpacing(3);
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    TColonneRiga colonne(campi, carattere);
    // The VAT code keeps a typed "." as it is.
    creaCampiArticolo(*this, colonne, QStringLiteral("Cod.I&VA"));
    EditDescrizione->setMaxLength(50);
    EditEstCod->setMaxLength(3);
    EditUDM->setMaxLength(4);
    EditCodiceArticolo->setMaxLength(20);
    // Column 4 is the description's as creaCampiArticolo lays the fields out; a field added before
    // it would move the stretch to the wrong column.
    campi->setColumnStretch(4, 1);
    // Rate and short description of the VAT code under its field.
    StaticAliquota = EtichettaRiga(this, "StaticAliquota");
    StaticDescrCodIVA = EtichettaRiga(this, "StaticDescrCodIVA");
    auto* iva = new QHBoxLayout;
    iva->setSpacing(fontMetrics().horizontalAdvance(QStringLiteral("00")));
    iva->addWidget(StaticAliquota);
    iva->addWidget(StaticDescrCodIVA, 1);
    // The position counts back from the columns used so far, so this has to run after
    // creaCampiArticolo: if Colonna() gives 14, the line covers columns 11 to 13.
    campi->addLayout(iva, 2, colonne.Colonna() - 3, 1, 3);

    // Agent, commission and delivery date on the second line.
    auto* seconda = new QHBoxLayout;
    ButtonAgente = PulsanteRiga(this, "ButtonAgente", QStringLiteral("Agente"));
    ComboAgente = CreaAgenteRiga(this, SourceTesto, ComboCodiceAgente);
    ComboAgente->setMinimumWidth(carattere * 20);
    campi_ << ComboAgente;
    EditAgente = new plat::DBEdit(this);
    EditAgente->setObjectName(QStringLiteral("EditAgente"));
    EditAgente->setDataSource(SourceTesto);
    EditAgente->setDataField(QStringLiteral("AGENTE"));
    EditAgente->hide();
    ButtonProvvigione = PulsanteRiga(this, "ButtonProvvigione", QStringLiteral("% Provv."));
    EditPercProvvigione = new plat::DBEdit(this);
    EditPercProvvigione->setObjectName(QStringLiteral("EditPercProvvigione"));
    EditPercProvvigione->setDataSource(SourceTesto);
    EditPercProvvigione->setDataField(QStringLiteral("PERCPROVVIGIONE"));
    EditPercProvvigione->setMaximumWidth(carattere * 8);
    PuntoInVirgola(EditPercProvvigione);
    StaticProvvigione = EtichettaRiga(this, "StaticProvvigione");
    ButtonDataConsegna = PulsanteRiga(this, "ButtonDataConsegna", QStringLiteral("Data consegna"));
    EditDataConsegna = new plat::DBEdit(this);
    EditDataConsegna->setObjectName(QStringLiteral("EditDataConsegna"));
    EditDataConsegna->setDataSource(SourceTesto);
    EditDataConsegna->setDataField(QStringLiteral("DATACONSEGNA"));
    EditDataConsegna->setMaximumWidth(carattere * 12);
    ButtonUDM2 = PulsanteRiga(this, "ButtonUDM2", QStringLiteral("UDM 2"));
    // Being in campi_ lets a key typed on the grid's PERCPROVVIGIONE or DATACONSEGNA column reach
    // these fields; see tieniGriglia.
    campi_ << EditPercProvvigione << EditDataConsegna;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonAgente, ComboAgente, ButtonProvvigione, EditPercProvvigione,
                                                      StaticProvvigione, ButtonDataConsegna, EditDataConsegna, ButtonUDM2})
        seconda->addWidget(w);
    seconda->addStretch();
    LabelNumeroPallet = EtichettaRiga(this, "LabelNumeroPallet");
    seconda->addWidget(LabelNumeroPallet);
    // With NoFocus neither a click nor Tab puts the focus on the caption itself; the agent and
    // commission captions send it to their fields instead.
    for (QPushButton* b : {ButtonAgente, ButtonProvvigione, ButtonDataConsegna}) b->setFocusPolicy(Qt::NoFocus);
    principale->addLayout(campi);
    principale->addLayout(seconda);

    // Notes, side buttons, information panel and totals.
    auto* sotto = new QHBoxLayout;
    sotto->addLayout(creaNote(), 2);

    auto* pulsanti = new QGridLayout;
    ButtonListino = PulsanteRiga(this, "ButtonListino", QStringLiteral("&Listino"));
    ButtonAnaMag = PulsanteRiga(this, "ButtonAnaMag", QStringLiteral("Ana. Ma&g."), 1);
    ButtonFornAlt = PulsanteRiga(this, "ButtonFornAlt", QStringLiteral("&Fornitori art."));
    ButtonStoricoArt = PulsanteRiga(this, "ButtonStoricoArt", QStringLiteral("Storico art."));
    ButtonImportDaFile = PulsanteRiga(this, "ButtonImportDaFile", QStringLiteral("Im&port file"));
    ButtonImportDaFileHelp = PulsanteRiga(this, "ButtonImportDaFileHelp", QStringLiteral("?"), 1);
    ButtonExportFile = PulsanteRiga(this, "ButtonExportFile", QStringLiteral("E&xport file"), 1);
    ButtonApplicaSconto = PulsanteRiga(this, "ButtonApplicaSconto", QStringLiteral("Applica sconto"));
    ButtonOrdinaRighe = PulsanteRiga(this, "ButtonOrdinaRighe", QStringLiteral("Ordina righe"));
    ButtonRigheEliminate = PulsanteRiga(this, "ButtonRigheEliminate", QStringLiteral("Righe eliminate"), 1);
    ButtonUbicazioni = PulsanteRiga(this, "ButtonUbicazioni", QStringLiteral("Ubicazioni"));
    ButtonVykPhoto = PulsanteRiga(this, "ButtonVykPhoto", QStringLiteral("Foto"));
    // Hidden until Inizializza reads the switch AbilitaVykScanPhoto.
    ButtonVykPhoto->hide();
    ButtonChiudi = PulsanteRiga(this, "ButtonChiudi", QStringLiteral("Ch&iudi"));
    const QList<QPushButton*> laterali{ButtonListino,     ButtonAnaMag,         ButtonFornAlt,       ButtonStoricoArt,
                                       ButtonImportDaFile, ButtonImportDaFileHelp, ButtonExportFile, ButtonApplicaSconto,
                                       ButtonOrdinaRighe, ButtonRigheEliminate, ButtonUbicazioni,    ButtonVykPhoto,
                                       ButtonChiudi};
    for (int i = 0; i < laterali.size(); ++i) pulsanti->addWidget(laterali[i], i / 5, i % 5);
    CreaPulsantiFrasi(this, PersButton, [&](QPushButton* b, int i) { pulsanti->addWidget(b, 3, i % 5); });
    sotto->addLayout(pulsanti, 3);

    // The stock and sales figures of the current row's article.
    auto* info = creaPannelloInfo(*this,
                                  {
                                      {"ValInfoOrdinato", "Ordinato tot", &ValInfoOrdinato},
                                      {"ValInfoOrdinatoCorrente", "Ordinato cli", &ValInfoOrdinatoCorrente},
                                      {"ValInfoOrdinatoFor", "Q ord a for", &ValInfoOrdinatoFor},
                                      {"ValInfoDisponibili", "Q presente", &ValInfoDisponibili},
                                      {"ValInfoDifettosi", "Q difettosa", &ValInfoDifettosi},
                                      {"ValInfoUtile", "Q utile", &ValInfoUtile},
                                      {"ValInfoUltimoPrezzo", "Ultimo prz ven cli", &ValInfoUltimoPrezzo},
                                      {"ValInfoUltimaData", "Ultima data ven cli", &ValInfoUltimaData},
                                  },
                                  false);
    // Read before anything is added, because the first addWidget raises rowCount and the two
    // labels would otherwise end up on different lines.
    const int rigaInfo = info->rowCount();
    // The count of the order's logged deletions, shown once there is one.
    StaticRigheEliminate = new QLabel(QStringLiteral("Tot righe eliminate:"), PanelInfo);
    StaticRigheEliminate->setObjectName(QStringLiteral("StaticRigheEliminate"));
    LabelRigheEliminate = EtichettaRiga(PanelInfo, "LabelRigheEliminate");
    LabelRigheEliminate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    info->addWidget(StaticRigheEliminate, rigaInfo, 0);
    info->addWidget(LabelRigheEliminate, rigaInfo, 1);
    // Hidden until the first logged deletion, keeping their place: the
    // buttons and the panel do not move when they show.
    for (QWidget* w : std::initializer_list<QWidget*>{StaticRigheEliminate, LabelRigheEliminate, ButtonRigheEliminate}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
        w->hide();
    }
    connect(ButtonRigheEliminate, &QPushButton::clicked, this, plat::guarded([this] { ButtonRigheEliminateClick(); }, this));
    sotto->addWidget(PanelInfo);

    sotto->addLayout(creaTotali(), 1);
    // The totals keep their width when they read "(Memorizza)".
    for (QLabel* l : {LabelTotImp, LabelTotIvato, LabelTotDoc, LabelQtaTot, LabelSerTot})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(kMemorizza) + 8);
    principale->addLayout(sotto);

    // Caption buttons that only move the focus to their field.
    fuocoDaDidascalie({
        {ButtonEstCod, EditEstCod},     {ButtonDescrizione, EditDescrizione}, {ButtonUDM, EditUDM},
        {ButtonQuantita, EditQuantita}, {ButtonPrezzo, EditPrezzo},           {ButtonSconto1, EditSconto1},
        {ButtonSconto2, EditSconto2},   {ButtonSconto3, EditSconto3},         {ButtonAgente, ComboAgente},
        {ButtonProvvigione, EditPercProvvigione}, {ButtonNote, MemoNote},
    });
    connect(ButtonApplicaSconto, &QPushButton::clicked, this, plat::guarded([this] { ButtonApplicaScontoClick(); }, this));
    connect(ButtonStoricoArt, &QPushButton::clicked, this, plat::guarded([this] { ButtonStoricoArtClick(); }, this));
    ricalcolaDopo({EditQuantita, EditPrezzo, EditSconto1, EditSconto2, EditSconto3});
}

TFrameOrdCTestoEdit::~TFrameOrdCTestoEdit()
{
    // The look-ups unhook themselves from the article and row steps: they go
    // while those still live.
    delete ricerche_;
    ricerche_ = nullptr;
    // The field manager is linked to the article object, and its callbacks use testo_ and
    // articolo_, so it goes before the base class takes the rest down.
    campi_riga_.reset();
    smonta();
}

// Without a document module the value is empty, which acceso reads as off.
QString TFrameOrdCTestoEdit::tabX(const QString& nome, bool perUtente) const
{
    return ModuloDocumenti ? ModuloDocumenti->ValoreTabX(nome, perUtente) : QString();
}

// Collects what the shared row writers need from the frame. The callbacks capture this, so the
// result must not outlive the frame. Righe is null before Inizializza; AgganciaOmaggio and the row
// commands check that there is an order before they write.
TScritturaRighe TFrameOrdCTestoEdit::ScritturaRighe()
{
    TScritturaRighe s;
    s.Righe = testo_ ? &testo_->Righe() : nullptr;
    s.Modulo = ModuloDocumenti;
    s.Genitore = this;
    s.Codice = EditCodiceArticolo;
    s.CalcolaImporto = [this] { CalcolaImportoRiga(); };
    s.NuovaRiga = [this] { NuovaRiga(); };
    s.InserimentoRiga = [this] { InserimentoRiga(); };
    s.TabX = [this](const QString& n) { return tabX(n); };
    return s;
}

// The order of the steps matters. testo_ comes first, because preparing the article and the
// sequence dereferences it. The focus lists are filled next, since preparaSequenza passes them to
// the field manager. Without a document module there is no article object and no field manager,
// and the methods that use them do nothing or return a neutral value.
void TFrameOrdCTestoEdit::Inizializza(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato)
{
    SolaLettura = CatenaInCorso = CodiceLiberato = false;
    testo_ = std::make_unique<TTestoOrdC>(db, tr, stato, [this](const QString& n) { return tabX(n); });
    // DecodificaInfo rounds the last sale price with these decimals.
    if (ModuloDocumenti) testo_->Decimali = DecimaliDaMagazzino(ModuloDocumenti->ModuloMagazzino);
    preparaTesto(*testo_);

    // The Enter sequence of the order rows and the article steps.
    CampiOrigine.clear();
    CampiDestinazione.clear();
    CampiDecodifica.clear();
    CampiNuovoRecord.clear();
    CampiEccezioni.clear();
    if (ModuloDocumenti) {
        ModuloDocumenti->CaricaListeFocus(QStringLiteral("ORDC"), CampiOrigine, CampiDestinazione, CampiDecodifica,
                                          CampiNuovoRecord, &CampiEccezioni);
        // The article object has to exist first: preparaSequenza dereferences articolo_ to link
        // the fields to it.
        preparaArticolo();
        preparaSequenza();
        // A kit typed on a row is exploded as the user chooses.
        Sequenza()->CercaDistinta = [this] { plat::runGuarded([this] { warf::CercaDistinta(*this); }, this); };
    }

    // The first six phrases on the phrase buttons; the agents with an empty first item.
    CaricaFrasiEAgenti(db, tr, PersButton, CodiciFrasi, *ComboAgente, *ComboCodiceAgente);
    // Created once, because its constructor connects the buttons and a second object would run
    // each click twice. It reaches the order through the frame at the time of the click, so it
    // follows a replaced testo_.
    if (!comandi_) comandi_ = new TComandiRigheOrdC(*this);
    // Without a module this stays null, and CercaDistinta, which tests for it, ends with false.
    if (!ricerche_ && ModuloDocumenti) ricerche_ = new TRicercheRigheOrdC(*this);

    // Company switches.
    TagBrivonAbilitato = acceso(tabX(QStringLiteral("AbilitaTagBrivon")));
    ImpostaCodiceArticolo(*EditCodiceArticolo, *EditEstCod, [this](const QString& n, bool u) { return tabX(n, u); });
    if (acceso(tabX(QStringLiteral("NotePiccoleTestoDoc"), true))) MemoNote->setFixedSize(293, 47);
    ButtonVykPhoto->setVisible(acceso(tabX(QStringLiteral("AbilitaVykScanPhoto"))));

    // The panel follows the code 400 ms after its first change.
    TimerInfo = new TRitardoDecodifica(plat::guarded([this] { DecodificaInfo(); }, this), this);
    connect(EditCodiceArticolo, &QLineEdit::textChanged, this, plat::guarded([this] { EditCodiceArticoloChange(); }, this));

    // The pallet count follows the quantity 400 ms after its last change.
    TimerNumeroPallet = new TRitardoDecodifica(plat::guarded([this] { AggiornaNumeroPallet(); }, this), this);
    // Each change starts the wait again: with the tag switch on, keys at 0, 200 and 400 ms give
    // one count at 800 ms. The old text is cleared at once, so a count for the former quantity is
    // not shown meanwhile.
    connect(EditQuantita, &QLineEdit::textChanged, this, [this] {
        TimerNumeroPallet->Ferma();
        if (!TagBrivonAbilitato) return;
        LabelNumeroPallet->clear();
        TimerNumeroPallet->Riavvia();
    });
}

void TFrameOrdCTestoEdit::EditNRigaChange()
{
    // A freed code counts for one row: when another becomes current the permission ends, and the
    // lock is decided below with false.
    CodiceLiberato = false;
    // The row that became current may show the same code as the one before:
    // its article's lock is decided again all the same.
    if (campi_riga_ && articolo_) campi_riga_->CambioCodiceArticolo(*articolo_, false);
}

void TFrameOrdCTestoEdit::EditCodiceArticoloChange()
{
    // A count still waiting was started for the former code, so it is dropped whether or not a new
    // one is started below.
    if (TimerNumeroPallet) TimerNumeroPallet->Ferma();
    // The article of a stored row is locked as it becomes current; a new
    // row, or one whose code was freed, takes a code.
    if (campi_riga_ && articolo_) campi_riga_->CambioCodiceArticolo(*articolo_, CodiceLiberato);
    // Started just when idle, so further changes do not push the look-up back: changes at 0, 150
    // and 300 ms give one decoding at 400 ms, which reads the code as it stands then. The pallet
    // timer below restarts instead.
    if (TimerInfo && !TimerInfo->Attivo()) TimerInfo->Riavvia();
    if (TagBrivonAbilitato && TimerNumeroPallet) {
        LabelNumeroPallet->clear();
        TimerNumeroPallet->Riavvia();
    }
}

void TFrameOrdCTestoEdit::DecodificaInfo()
{
    // Stopped so that the next change of code finds the timer idle and can start a new wait.
    if (TimerInfo) TimerInfo->Ferma();
    // Cleared before the tests below, so an empty code or an article without a stock row leaves no
    // figures of the former article on the panel.
    AzzeraInfo();
    if (!testo_ || !ModuloDocumenti || !ModuloDocumenti->ModuloMagazzino) return;
    const TDataModuleWarf& m = *ModuloDocumenti->ModuloMagazzino;
    // The apostrophe is replaced in a copy used for the search, while the field keeps what was
    // typed: L'A is looked up as L´A.
    const QString codice = EditCodiceArticolo->text().replace(QLatin1Char('\''), QStringLiteral("´"));
    const QString estensione = EditEstCod->text().replace(QLatin1Char('\''), QStringLiteral("´"));
    if (codice.isEmpty()) return;
    // The usable quantity adds and takes the columns the warehouse's switches name.
    QString utile = QStringLiteral("COALESCE(P.QUANTITAPRESENTE, 0)");
    if (m.SommaPrecarichi) utile += QStringLiteral(" + COALESCE(P.QPRECARICATA, 0)");
    if (m.SottraiPrescarichi) utile += QStringLiteral(" - COALESCE(P.QPRESCARICATA, 0)");
    if (m.SommaOrdF) utile += QStringLiteral(" + COALESCE(P.ORDINIFOR, 0)");
    if (m.SottraiOrdC) utile += QStringLiteral(" - COALESCE(P.ORDINICLI, 0)");
    if (m.SottraiDifettosi) utile += QStringLiteral(" - COALESCE(P.QUANTITADIFETT, 0)");
    // One statement: the stock row, the customer's open quantity, and the
    // date and price of the customer's last sale of the article.
    const QString articolo = QStringLiteral(
        "X.CODICECLIENTE = :CLIENTE AND X.CODICEARTICOLO = :CODICE AND COALESCE(X.ESTENSIONECODICEART, '') = :EST "
        "AND X.MAGAZZINO = :MAG");
    // Newest first by date, then by document id, so of two sales on the same day the higher id
    // wins. Movements whose cause does not carry the flag '1' are left out.
    const QString ultimaVendita =
        QStringLiteral("FROM MOVMAG X JOIN CAUMAG1 C ON C.CODICE = X.CAUSALE WHERE ") + articolo +
        QStringLiteral(" AND C.AGGIORNADATAULTIMAVEND = '1' ORDER BY X.RIFDATADOC DESC, X.RIFIDDOC DESC");
    // The fields are read below by position, 0 to 7 in the order of this select list, so a column
    // added or moved here changes those numbers too. The open quantity is ordered less delivered
    // less cancelled: 10, 3 and 2 give 5. The last price comes from a row of the document that the
    // innermost select finds.
    const QString sql =
        QStringLiteral("SELECT P.QUANTITAPRESENTE, P.ORDINIFOR, P.QUANTITADIFETT, P.ORDINICLI, ") + utile +
        QStringLiteral(" AS UTILE, (SELECT SUM(COALESCE(X.QUANTITAORDINATA, 0) - COALESCE(X.QUANTITAEVASA, 0) - "
                       "COALESCE(X.QUANTITAANNULLATA, 0)) FROM MOVORD X WHERE ") +
        articolo + QStringLiteral(") AS APERTO, (SELECT FIRST 1 X.RIFDATADOC ") + ultimaVendita +
        QStringLiteral(") AS ULTIMADATA, (SELECT FIRST 1 X.PREZZO FROM MOVMAG X WHERE ") + articolo +
        QStringLiteral(" AND X.RIFIDDOC = (SELECT FIRST 1 X.RIFIDDOC ") + ultimaVendita +
        QStringLiteral(")) AS ULTIMOPREZZO FROM PROGMAG P WHERE P.CODICE = :CODICE AND COALESCE(P.ESTENSIONE, '') = :EST "
                       "AND P.MAGAZZINO = :MAG AND P.IDAPERTURA = :IDAP");
    plat::Transaction& tr = *testo_->Righe().Transazione();
    tr.startIfNeeded();
    // Kept prepared by the frame: the decoding repeated at every row shown
    // prepares it once.
    plat::Statement& st = IstruzioneTenuta(*this, *testo_->Righe().Database(), tr, sql);
    // Values are bound by name, as the same names occur several times in the text. A warehouse or
    // opening id that is empty or not a number becomes 0 through toLongLong.
    ImpostaIstruzione(st, sql,
                      {{QStringLiteral("CODICE"), codice},
                       {QStringLiteral("EST"), estensione},
                       {QStringLiteral("CLIENTE"), testo_->CodiceCliente},
                       {QStringLiteral("MAG"), m.MagazzinoCorrente.trimmed().toLongLong()},
                       {QStringLiteral("IDAP"), m.IDAperturaCorrente.trimmed().toLongLong()}});
    st.execQuery();
    // No stock row for this article, warehouse and opening: the panel stays as AzzeraInfo left it.
    // The statement is kept for the next decoding, so it is closed on this path too.
    if (st.eof()) {
        st.close();
        return;
    }
    // A null counts as 0, for example the sum of open quantities when the customer has no order
    // rows for the article.
    auto numero = [&st](int i) { return st.field(i).isNull() ? 0.0 : st.field(i).asFloat(); };
    ValInfoDisponibili->setText(plat::floatToStr(numero(0)));
    ValInfoOrdinatoFor->setText(plat::floatToStr(numero(1)));
    ValInfoDifettosi->setText(plat::floatToStr(numero(2)));
    ValInfoOrdinato->setText(plat::floatToStr(numero(3)));
    ValInfoUtile->setText(plat::floatToStr(numero(4)));
    if (numero(3) >= 0) {
        ValInfoOrdinatoCorrente->setText(plat::floatToStr(numero(5)));
        // With no sale found the sub-select gives null and the label stays blank, unlike the
        // quantities, which fall back to 0.
        if (!st.field(6).isNull()) ValInfoUltimaData->setText(plat::dateToStr(st.field(6).asDate()));
        if (!st.field(7).isNull())
            ValInfoUltimoPrezzo->setText(plat::floatToStr(Arrotonda(testo_->Decimali.Decimali, st.field(7).asFloat())));
    }
    st.close();
}

// The article comes from the current row of the table, but the quantity from the edit field, so
// the count follows what is being typed before it reaches the row. TestoNumeroPallet works out the
// text from the article's note and that quantity.
void TFrameOrdCTestoEdit::AggiornaNumeroPallet()
{
    LabelNumeroPallet->clear();
    if (!TagBrivonAbilitato || !testo_) return;
    plat::MemTable& t = testo_->Righe().TableTesto;
    const plat::Field* codice = t.findField(QStringLiteral("CODICEARTICOLO"));
    // A table without rows may still have its first row being inserted, so it is skipped just when
    // no edit is open.
    if (t.isEmpty() && !t.isEditing()) return;
    if (!codice || codice->isNull() || codice->asString().isEmpty()) return;
    const plat::Field* est = t.findField(QStringLiteral("ESTENSIONECODICE"));
    const QString estensione = est && !est->isNull() ? est->asString() : QString();
    plat::Database& db = *testo_->Righe().Database();
    plat::Transaction& tr = *testo_->Righe().Transazione();
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT NOTE FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :EST"),
                      {{QStringLiteral("CODICE"), codice->asString()}, {QStringLiteral("EST"), estensione}});
    st.execQuery();
    // An article that is not found gives an empty note and is treated like one without a note.
    const QString note = st.eof() ? QString() : st.field(0).asString();
    st.close();
    LabelNumeroPallet->setText(TestoNumeroPallet(note, EditQuantita->text()));
}

void TFrameOrdCTestoEdit::preparaArticolo()
{
    TTestoOrdC& t = *testo_;
    // Built on the rows of the current testo_, so it has to be made again whenever testo_ is
    // replaced, as Inizializza does.
    articolo_ = std::make_unique<TArticoloRiga>(
        t.Righe(), *ModuloDocumenti,
        TStatoArticoloRiga{TipoCliFor, t.CodiceCliente, t.CodIvaForzato, t.AgenteTestata, PrimoCodIva,
                           t.Descrizione2NeiDoc, SecondoCodiceAbilitato, CodiceLiberato, UltimoCodice,
                           PrioritaPrezzoFornitore},
        false);
    TArticoloRiga& a = *articolo_;
    a.CodiceArticoloFornitore = [] { return QString(); };
    // Order rows always carry agents.
    a.AgentiInRighe = [] { return true; };
    // The notes carried into rows: with the tag switch only the tagged text.
    a.TestoNoteArticolo = [this](const TArticolo& art, int) {
        return TArticoloRiga::NoteDaRiportare(art.Note, acceso(tabX(QStringLiteral("AbilitaTagRiportoNoteArt"))));
    };
    // The date, the code lock, the code, the amount and the focus moves are
    // the fields' (see CampiRiga.h), hooked when the sequence is prepared.
}

void TFrameOrdCTestoEdit::preparaSequenza()
{
    // campiRigaOrdine gives the fields and a starting policy; the assignments below add what this
    // frame decides. They have to be finished before pol is moved into the field manager.
    auto [campi, pol] = campiRigaOrdine([this](const QString& n, bool u) { return tabX(n, u); }, TipoCliFor,
                                        [this] { return testo_->CodiceCliente; }, [this] { return AgganciaArticolo(); });
    pol.ForzaProvvigione = [this] { ForzaProvvigione(); };
    // Order rows carry agents while the rows page edits them.
    pol.AgentiInRighe = [this] { return testo_->Righe().TableTesto.property(kTagPulsanteRiga).toInt() == 1; };
    pol.Omaggio = [this](const TArticolo& a) { AgganciaOmaggio(a); };
    // AgganciaCatena may be unset. It is tested when the step runs and not here, so a callback
    // hooked in later still works.
    pol.Catena = [this](const TArticolo& a) {
        if (articolo_->AgganciaCatena) articolo_->AgganciaCatena(a);
    };
    campi_riga_ = std::make_unique<TGestoreCampiRiga>(
        *this, testo_->Righe(), *ModuloDocumenti, campi,
        TListeInvio{CampiOrigine, CampiDestinazione, CampiDecodifica, CampiNuovoRecord, CampiEccezioni}, std::move(pol));
    campi_riga_->CollegaArticolo(*articolo_);
    campi_riga_->SeguiCodiceMemorizzato();
    TimerCodIVA = campi_riga_->TimerCodIVA();
    // afterScroll comes when another row becomes current. The connection is made to the table of
    // the present order, and Qt drops it when that table is destroyed.
    connect(&testo_->Righe().TableTesto, &plat::Dataset::afterScroll, this, [this] { EditNRigaChange(); });
}

// The code is recorded before it is decoded, so UltimoCodice holds the last code tried even when
// the decoding fails. False also when there is no article object.
bool TFrameOrdCTestoEdit::AgganciaArticolo()
{
    if (!articolo_) return false;
    UltimoCodice = EditCodiceArticolo->text();
    return articolo_->DecodificaRigaArticolo(EditCodiceArticolo->text(), EditEstCod->text());
}

void TFrameOrdCTestoEdit::EditEstCodExit()
{
    if (campi_riga_) campi_riga_->UscitaEstensione();
}

void TFrameOrdCTestoEdit::EditQuantitaExit()
{
    if (campi_riga_) campi_riga_->UscitaQuantita();
}

void TFrameOrdCTestoEdit::GridTestoColExit(const QString& colonna)
{
    if (campi_riga_) campi_riga_->UscitaColonnaGriglia(colonna);
}

// Returns true in every case, also without an order; the Omaggio step set in preparaSequenza
// ignores the result.
bool TFrameOrdCTestoEdit::AgganciaOmaggio(const TArticolo& listino)
{
    if (!testo_) return true;
    TScritturaRighe s = ScritturaRighe();
    // The focus lists decide first where to go from EditQuantita. The price field is the fallback
    // when ImpostaFocus returns false, and just while it is visible, since DisabilitaPrezzi hides
    // it.
    s.FocusDopoQuantita = [this] {
        if (!ModuloDocumenti->ImpostaFocus(*this, QStringLiteral("EditQuantita"), false, CampiOrigine, CampiDestinazione) &&
            EditPrezzo->isVisible())
            EditPrezzo->setFocus();
    };
    warf::AgganciaOmaggio(s, listino, EditQuantita->text());
    return true;
}

void TFrameOrdCTestoEdit::ForzaProvvigione()
{
    if (!testo_) return;
    TAvProvForm f(this);
    if (f.showModal() != plat::mrOk) return;
    plat::MemTable& t = testo_->Righe().TableTesto;
    if (t.isEmpty()) return;
    // The row has to be in edit before a field is set; an edit or insert already open is used as
    // it is.
    if (!t.isEditing()) t.edit();
    t.fieldByName(QStringLiteral("PERCPROVVIGIONE")).setAsString(f.EditProvvigione->text());
}

void TFrameOrdCTestoEdit::ButtonApplicaScontoClick()
{
    if (!testo_ || SolaLettura || testo_->RigheTrattenute) return;
    QString risposta;
    if (!InputQuery(QStringLiteral("Applica sconto"), QStringLiteral("Inserire % di sconto"), risposta, this)) return;
    double sconto = 0;
    if (!plat::strToFloat(risposta.trimmed(), sconto)) {
        plat::messageDlg(QStringLiteral("Lo sconto inserito non è un valore numerico valido"), plat::MsgType::Warning,
                         plat::mbOK, 0, this);
        return;
    }
    // The discount goes on the rows first, so that the total shown next already includes it; the
    // order is then marked as still to be stored.
    testo_->ApplicaScontoARighe(sconto);
    mostraImponibile();
    segnaDaMemorizzare();
}

void TFrameOrdCTestoEdit::ButtonStoricoArtClick()
{
    if (!testo_ || !ModuloDocumenti || !ModuloDocumenti->ModuloMagazzino) return;
    plat::MemTable& t = testo_->Righe().TableTesto;
    // An empty table with an insert open still has a current row to read. Otherwise codice is
    // null, and the user gets the same message as for a row without a code.
    const plat::Field* codice = t.isEmpty() && !t.isEditing() ? nullptr : t.findField(QStringLiteral("CODICEARTICOLO"));
    if (!codice || codice->isNull() || codice->asString().isEmpty()) {
        plat::messageDlg(QStringLiteral("Nessun articolo agganciato in questa riga"), plat::MsgType::Warning,
                         plat::mbOK, 0, this);
        return;
    }
    const plat::Field* est = t.findField(QStringLiteral("ESTENSIONECODICE"));
    const QString estensione = est && !est->isNull() ? est->asString() : QString();
    double prezzo = 0;
    bool righe = false;
    if (!SceltaPrezzoStorico(this, *ModuloDocumenti, codice->asString(), estensione, testo_->CodiceCliente, false, prezzo,
                             righe))
        return;
    // Read-only rows only look.
    if (SolaLettura || testo_->RigheTrattenute) return;
    if (!t.isEditing()) t.edit();
    if (!righe) return;
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
    // The discounts are cleared with the price, or the amount computed next would apply the old
    // ones to it: a price of 100 with 10 left in SCONTO would count as 90.
    for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3"}) t.fieldByName(QString::fromLatin1(c)).setAsString(QStringLiteral("0,00"));
    CalcolaImportoRiga();
}

// Gives 0 until preparaSequenza has made the field manager, and so also without a document module.
double TFrameOrdCTestoEdit::OttieniPrezzoRiga() { return campi_riga_ ? campi_riga_->OttieniPrezzoRiga() : 0; }

void TFrameOrdCTestoEdit::mostraTestata()
{
    TFrameTestoDocumento::mostraTestata();
    // A copy, so the name in Testata keeps its line breaks. CR LF is replaced before the single LF
    // and becomes one space; the other way round the CR would stay in the text.
    QString r = testo_->Testata.RagSoc;
    StaticRagSoc->setText(r.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void TFrameOrdCTestoEdit::dopoCaricamento(bool caricate)
{
    // A failed load leaves the former value. A VAT code that is not a number becomes 0 through
    // toInt.
    if (caricate) PrimoCodIva = testo_->CodIvaDocumento.toInt();
    mostraCaricamento(caricate);
}

void TFrameOrdCTestoEdit::Carica(const QString& id)
{
    if (!testo_) return;
    FormattaVisualizzazioneCampi();
    const bool caricate = testo_->CaricaTesto(id);
    // A full load drops the text left from the former order; CaricaTestoOrdinato leaves the label
    // as it is.
    LabelElaborazione->clear();
    dopoCaricamento(caricate);
}

void TFrameOrdCTestoEdit::CaricaTestoOrdinato(const QString& id, int tipoOrdinamento)
{
    if (!testo_) return;
    FormattaVisualizzazioneCampi();
    dopoCaricamento(testo_->CaricaTestoOrdinato(id, tipoOrdinamento));
}

void TFrameOrdCTestoEdit::RiportaFrase(const QString& codice, bool inCoda)
{
    // comandi_ is null until Inizializza has run; before that the request is ignored, as in the
    // two methods below.
    if (comandi_) comandi_->RiportaFrase(codice, inCoda);
}

void TFrameOrdCTestoEdit::RiportaTesto(const QString& testo, bool sotto, bool aCapo)
{
    if (comandi_) comandi_->RiportaTesto(testo, sotto, aCapo);
}

void TFrameOrdCTestoEdit::AggiungiOmaggio()
{
    if (comandi_) comandi_->AggiungiOmaggio();
}

// SolaLettura is read here, so it has to be set before the call. With abilita true on read-only
// rows, ButtonChiudi and the listed buttons whose tag is 1 are enabled and the rest of the list
// goes off. With abilita false the whole list goes off, tagged or not.
void TFrameOrdCTestoEdit::AbilitaControlli(bool abilita)
{
    // Only while the rows page is shown do agents give rows their commission.
    segnaPaginaRighe(abilita);
    // On read-only rows only the buttons tagged to stay enabled come back,
    // and the close of the rows page.
    for (QPushButton* b : {ButtonListino, ButtonAnaMag, ButtonFornAlt, ButtonStoricoArt, ButtonImportDaFile,
                           ButtonExportFile, ButtonChiudi, ButtonCodiceArticolo, ButtonCodiceArticoloCliFor, ButtonCodIVA})
        b->setEnabled(abilita && (!SolaLettura || b == ButtonChiudi || b->property(kTagPulsanteRiga).toInt() == 1));
}

void TFrameOrdCTestoEdit::PersonalizzaGriglia(QTableView& griglia)
{
    if (!modello_) return;
    modello_->ApplicaColonne();
    if (acceso(tabX(QStringLiteral("DicitureSpecialiTestoOrdC")))) {
        plat::MemTable& t = testo_->Righe().TableTesto;
        // Just the headings change: the fields keep their names, so look-ups by UBICAZIONE or
        // CODICECARTONE work as before.
        if (plat::Field* f = t.findField(QStringLiteral("UBICAZIONE"))) f->displayLabel = QStringLiteral("RIF_ORD_CLI");
        if (plat::Field* f = t.findField(QStringLiteral("CODICECARTONE"))) f->displayLabel = QStringLiteral("QUANTITAxCARTONE");
    }
    tieniGriglia(griglia);
    legaGriglia(griglia);
    // The price columns are hidden last, after the grid has been bound, because a view cannot hide
    // a column it does not have yet.
    if (!prezziNascosti_) return;
    for (const QString& c : ColonnePrezzi()) {
        const int col = modello_->columnOfField(c);
        // A price column the model does not show gives a negative index and is skipped.
        if (col >= 0) griglia.setColumnHidden(col, true);
    }
}

void TFrameOrdCTestoEdit::DisabilitaPrezzi()
{
    // The widgets hide at once, but the grid's price columns are hidden by PersonalizzaGriglia,
    // which reads this flag. The flag therefore has to be set before that method runs.
    prezziNascosti_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{EditPrezzo, EditSconto1, EditSconto2, EditSconto3, EditImporto,
                                                      ButtonPrezzo, ButtonSconto1, ButtonSconto2, ButtonSconto3,
                                                      ButtonImporto, ButtonListino, ButtonApplicaSconto})
        w->hide();
}

void TFrameOrdCTestoEdit::SettaFocusIniziale()
{
    if (griglia_) griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (EditCodiceArticolo->isVisible() && EditCodiceArticolo->isEnabled()) EditCodiceArticolo->setFocus();
}

void TFrameOrdCTestoEdit::LiberaMemoria()
{
    CampiOrigine.clear();
    CampiDestinazione.clear();
    CampiDecodifica.clear();
    CampiNuovoRecord.clear();
    CampiEccezioni.clear();
    // With no codes left PersButtonClick finds its number above the list's size and does nothing,
    // until Inizializza loads the phrases again.
    CodiciFrasi.clear();
    // The rows are emptied but testo_ itself stays, so the article object and the field manager
    // built on it remain usable.
    if (testo_) testo_->Righe().Svuota();
}

void TFrameOrdCTestoEdit::tieniGriglia(QTableView& griglia)
{
    // The same grid may come back each time PersonalizzaGriglia runs; a second TastiGriglia on it
    // would be one more event filter for the same keys.
    if (griglia_ == &griglia) return;
    griglia_ = &griglia;
    griglia.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Picks the field for a key typed on the grid: the first DBEdit of campi_ bound to the
    // column's field, compared without regard to case, that is visible, enabled and not read-only.
    // When none fits, the code field takes the key. Null, as on read-only rows or with the code
    // field hidden or disabled, leaves the key with the grid.
    new TastiGriglia(*this, &griglia, [this](int colonna) -> QWidget* {
        if (SolaLettura || !testo_ || !modello_) return nullptr;
        const plat::Field* f = colonna >= 0 ? modello_->fieldAt(colonna) : nullptr;
        for (QWidget* w : campi_) {
            // An entry that is not a DBEdit, such as the agent combo, gives null here and is
            // passed over.
            auto* e = qobject_cast<plat::DBEdit*>(w);
            if (e && f && e->dataField().compare(f->fieldName(), Qt::CaseInsensitive) == 0 && e->isVisible() &&
                e->isEnabled() && !e->isReadOnly())
                return e;
        }
        return EditCodiceArticolo->isVisible() && EditCodiceArticolo->isEnabled() ? EditCodiceArticolo : nullptr;
    });
}

bool TFrameOrdCTestoEdit::ControlliTestoDoc(const QString& id, bool chiedi)
{
    // Without an order or a module there is nothing to check, so closing the rows is not held up.
    // The checks work on the stored rows found by id, so changes not yet saved are not seen.
    if (!testo_ || !ModuloDocumenti) return true;
    return ControlliTestoDocOrdC(*testo_->Righe().Database(), *ModuloDocumenti, id, chiedi);
}

void TFrameOrdCTestoEdit::CheckRigheEliminate()
{
    const QString id = testo_ ? testo_->IdOrdine : QString();
    // Without an order, or with one that has no id yet, the count is 0 and the log is not read.
    const int n = testo_ && !id.isEmpty()
                      ? ContaRigheEliminate(*testo_->Righe().Database(), LogRigheOrdC(), id.toLongLong(), this)
                      : 0;
    // A negative result is shown as 0, and the three widgets below are then hidden just as for no
    // deletions.
    LabelRigheEliminate->setText(QString::number(std::max(n, 0)));
    for (QWidget* w : std::initializer_list<QWidget*>{StaticRigheEliminate, LabelRigheEliminate, ButtonRigheEliminate})
        w->setVisible(n > 0);
}

void TFrameOrdCTestoEdit::ButtonRigheEliminateClick()
{
    if (!ModuloDocumenti || !testo_) return;
    // Uses the same log definition as the count in CheckRigheEliminate, so the viewer and the
    // number shown refer to the same log.
    TLogEliminazRigForm visore(this, ModuloDocumenti, LogRigheOrdC().TipoVisore, testo_->IdOrdine);
    visore.showModal();
}

} // namespace warf
