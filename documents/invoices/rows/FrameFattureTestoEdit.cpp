/*
 * Builds and runs the editing page of an invoice's rows, for sales and purchases alike, with
 * Acquisto choosing tables, labels and fields. The constructor only lays out the widgets;
 * Inizializza then binds them to a database, creating testo_ (the rows), articolo_ (the article
 * fill) and campi_riga_ (the field events) in that order, as each needs the one before.
 * CaricaTesto follows for each invoice and drops what was cached for the previous one. Many
 * methods do nothing or return a neutral value while those objects are missing. TestoSolaLettura
 * is the shared flag that stops changes.
 */
#include "documents/invoices/rows/FrameFattureTestoEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/invoices/editor/DescrittoriFatture.h"
#include "documents/invoices/rows/ControlliRigheFatture.h"
#include "documents/invoices/rows/RicercheRigheFatture.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Anything but a trimmed "1" is off, a missing setting included, so the code below must be right
// for a company that never set the switch.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

} // namespace

// The fields come first: costruisciPulsanti adds its part to the layout that costruisciCampi
// installs on the frame. No database is touched here; Transazione2 gets its own in Inizializza.
TFrameFattureTestoEdit::TFrameFattureTestoEdit(QWidget* parent) : TFrameTestoDocumento("FrameFattureTestoEdit", parent)
{
    Transazione2.setObjectName(QStringLiteral("Transazione2"));
    costruisciCampi();
    costruisciPulsanti();
}

// The invoice on the first line; under it one column per field of the
// current row, its caption button above it; agent, commission, delivery
// date and account on the line below.
void TFrameFattureTestoEdit::costruisciCampi()
{
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);
    // The width of a "0" in the current font is the unit of the field widths, so they grow with
    // the font.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('0'));

    auto* testata = new QHBoxLayout;
    EditDataDoc = CasellaLettura(this, "EditDataDoc");
    EditNDoc = CasellaLettura(this, "EditNDoc");
    EditCliente = CasellaLettura(this, "EditCliente");
    for (QLineEdit* e : {EditDataDoc, EditNDoc, EditCliente}) e->setMaximumWidth(carattere * 12);
    LabelCliente = EtichettaRiga(this, "LabelCliente", QStringLiteral("Cliente:"));
    MemoRagSoc = new QPlainTextEdit(this);
    MemoRagSoc->setObjectName(QStringLiteral("MemoRagSoc"));
    MemoRagSoc->setReadOnly(true);
    MemoRagSoc->setFocusPolicy(Qt::NoFocus);
    MemoRagSoc->setMaximumHeight(fontMetrics().height() * 2 + 8);
    LabelSolaLettura = EtichettaSolaLettura(this);
    LabelValuta = EtichettaRiga(this, "LabelValuta");
    testata->addWidget(EditDataDoc);
    testata->addWidget(EditNDoc);
    testata->addWidget(LabelCliente);
    testata->addWidget(EditCliente);
    testata->addWidget(MemoRagSoc, 1);
    testata->addWidget(LabelSolaLettura);
    testata->addWidget(LabelValuta);
    LabelElaborazione = EtichettaRiga(this, "LabelElaborazione");
    testata->addWidget(LabelElaborazione);
    creaSpostamenti(testata);
    principale->addLayout(testata);

    auto* griglia = new QGridLayout;
    griglia->setHorizontalSpacing(3);
    TColonneRiga colonne(griglia, carattere);
    auto metti = [&](QPushButton* titolo, QWidget* campo, int caratteri) {
        colonne.Aggiungi(titolo, campo, caratteri, titolo->fontMetrics().horizontalAdvance(titolo->text()));
    };
    auto dato = [&](const char* nome, const char* campo, bool numero) { return campoRiga(nome, campo, numero); };
    // The captions never take the focus. A click on one therefore does not by itself make the
    // field being typed lose it, and no exit event runs before the button's own action.
    auto titolo = [&](const char* nome, const QString& testo) {
        QPushButton* b = PulsanteRiga(this, nome, testo);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    ButtonNRiga = titolo("ButtonNRiga", QStringLiteral("N° Riga"));
    EditNRiga = dato("EditNRiga", "NRIGA", false);
    EditNRiga->setReadOnly(true);
    EditNRiga->setFocusPolicy(Qt::NoFocus);
    // The row number is only shown, so it leaves the list of typed fields that campoRiga put it
    // in. EditAgente is taken out below in the same way, being hidden behind the combo.
    campi_.removeOne(EditNRiga);
    metti(ButtonNRiga, EditNRiga, 4);
    ButtonCodiceArticolo = titolo("ButtonCodiceArticolo", QStringLiteral("&Codice Articolo"));
    EditCodiceArticolo = dato("EditCodiceArticolo", "CODICEARTICOLO", false);
    metti(ButtonCodiceArticolo, EditCodiceArticolo, 12);
    ButtonEstCod = titolo("ButtonEstCod", QStringLiteral("Est."));
    EditEstCod = dato("EditEstCod", "ESTENSIONECODICE", false);
    metti(ButtonEstCod, EditEstCod, 3);
    ButtonCodiceArticoloCliFor = titolo("ButtonCodiceArticoloCliFor", QStringLiteral("C&odice Articolo 2"));
    EditCodiceArticoloCliFor = dato("EditCodiceArticoloCliFor", "CODICEARTICOLOCLIFOR", false);
    metti(ButtonCodiceArticoloCliFor, EditCodiceArticoloCliFor, 10);
    ButtonDescrizione = titolo("ButtonDescrizione", QStringLiteral("Descrizione"));
    EditDescrizione = dato("EditDescrizione", "DESCRIZIONE", false);
    // Read before the description is added, so that it is the index of the description's own
    // column, the one stretched at the end.
    const int colonnaDescrizione = colonne.Colonna();
    metti(ButtonDescrizione, EditDescrizione, 20);
    ButtonUDM = titolo("ButtonUDM", QStringLiteral("UDM"));
    EditUDM = dato("EditUDM", "UDM", false);
    metti(ButtonUDM, EditUDM, 4);
    ButtonQuantita = titolo("ButtonQuantita", QStringLiteral("Quantità"));
    EditQuantita = dato("EditQuantita", "QUANTITA", true);
    metti(ButtonQuantita, EditQuantita, 7);
    ButtonPrezzo = titolo("ButtonPrezzo", QStringLiteral("Prezzo"));
    EditPrezzo = dato("EditPrezzo", "PREZZOUNITARIO", true);
    metti(ButtonPrezzo, EditPrezzo, 9);
    ButtonSconto1 = titolo("ButtonSconto1", QStringLiteral(" % Sc.1"));
    EditSconto1 = dato("EditSconto1", "SCONTO", true);
    metti(ButtonSconto1, EditSconto1, 5);
    ButtonSconto2 = titolo("ButtonSconto2", QStringLiteral("% Sc.2"));
    EditSconto2 = dato("EditSconto2", "SCONTO2", true);
    metti(ButtonSconto2, EditSconto2, 5);
    ButtonSconto3 = titolo("ButtonSconto3", QStringLiteral("% Sc.3"));
    EditSconto3 = dato("EditSconto3", "SCONTO3", true);
    metti(ButtonSconto3, EditSconto3, 5);
    ButtonImporto = titolo("ButtonImporto", QStringLiteral("Importo"));
    EditImporto = dato("EditImporto", "IMPORTO", true);
    metti(ButtonImporto, EditImporto, 10);
    ButtonCodIVA = titolo("ButtonCodIVA", QStringLiteral("Cod.I&VA"));
    EditCodIVA = dato("EditCodIVA", "CODIVA", false);
    metti(ButtonCodIVA, EditCodIVA, 4);
    ButtonAliquota = titolo("ButtonAliquota", QStringLiteral("Aliquota"));
    StaticAliquota = CasellaLettura(this, "StaticAliquota");
    metti(ButtonAliquota, StaticAliquota, 5);
    ButtonDescrCodIVA = titolo("ButtonDescrCodIVA", QStringLiteral("Descrizione Codice IVA"));
    StaticDescrCodIVA = CasellaLettura(this, "StaticDescrCodIVA");
    metti(ButtonDescrCodIVA, StaticDescrCodIVA, 12);
    griglia->setColumnStretch(colonnaDescrizione, 1);
    // The box takes 50 characters; a longer stored description stays as
    // loaded until it is typed over.
    EditDescrizione->setValidator(new TLunghezzaDigitata(EditDescrizione, 50));
    EditCodiceArticoloCliFor->setValidator(new TLunghezzaDigitata(EditCodiceArticoloCliFor, 20));
    principale->addLayout(griglia);

    auto* seconda = new QHBoxLayout;
    ButtonAgente = titolo("ButtonAgente", QStringLiteral("Agente"));
    ComboAgente = CreaAgenteRiga(this, SourceTesto, ComboCodiceAgente);
    ComboAgente->setMinimumWidth(carattere * 20);
    campi_ << ComboAgente;
    EditAgente = dato("EditAgente", "AGENTE", false);
    EditAgente->hide();
    campi_.removeOne(EditAgente);
    ButtonProvvigione = titolo("ButtonProvvigione", QStringLiteral("Provvigione"));
    EditPercProvvigione = dato("EditPercProvvigione", "PERCPROVVIGIONE", true);
    EditPercProvvigione->setMaximumWidth(carattere * 8);
    StaticProvvigione = CasellaLettura(this, "StaticProvvigione");
    StaticProvvigione->setMaximumWidth(carattere * 10);
    ButtonDataConsegna = titolo("ButtonDataConsegna", QStringLiteral("Data consegna"));
    EditDataConsegna = dato("EditDataConsegna", "DATACONSEGNA", false);
    EditDataConsegna->setMaximumWidth(carattere * 12);
    ButtonUDM2 = titolo("ButtonUDM2", QStringLiteral("UDM 2"));
    ButtonConto = titolo("ButtonConto", QStringLiteral("Conto"));
    EditConto = dato("EditConto", "CONTO", false);
    EditConto->setMaximumWidth(carattere * 13);
    StaticConto = CasellaLettura(this, "StaticConto");
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonAgente, ComboAgente, ButtonProvvigione, EditPercProvvigione,
                                                      StaticProvvigione, ButtonDataConsegna, EditDataConsegna, ButtonUDM2,
                                                      ButtonConto, EditConto})
        seconda->addWidget(w);
    seconda->addWidget(StaticConto, 1);
    principale->addLayout(seconda);

    // Caption buttons that take the focus to their field.
    fuocoDaDidascalie({
        {ButtonEstCod, EditEstCod},       {ButtonDescrizione, EditDescrizione}, {ButtonUDM, EditUDM},
        {ButtonQuantita, EditQuantita},   {ButtonPrezzo, EditPrezzo},           {ButtonSconto1, EditSconto1},
        {ButtonSconto2, EditSconto2},     {ButtonSconto3, EditSconto3},
        {ButtonAgente, ComboAgente},      {ButtonProvvigione, EditPercProvvigione},
        {ButtonDataConsegna, EditDataConsegna},
    });
    // The five fields the row's amount is worked out from. EditImporto is left out, being the
    // result.
    ricalcolaDopo({EditQuantita, EditPrezzo, EditSconto1, EditSconto2, EditSconto3});
}

// Notes, the phrase and side buttons, the information panel and the totals.
void TFrameFattureTestoEdit::costruisciPulsanti()
{
    auto* sotto = new QHBoxLayout;
    // creaNote has to run before the next line, which uses the ButtonNote and MemoNote it creates.
    sotto->addLayout(creaNote(), 2);
    fuocoDaDidascalie({{ButtonNote, MemoNote}});

    PanelPulsantiC = new QWidget(this);
    PanelPulsantiC->setObjectName(QStringLiteral("PanelPulsantiC"));
    auto* pulsanti = new QGridLayout(PanelPulsantiC);
    pulsanti->setContentsMargins(0, 0, 0, 0);
    ButtonBolle = PulsanteRiga(PanelPulsantiC, "ButtonBolle", QStringLiteral("Bolle da Fatt."));
    ButtonOrdini = PulsanteRiga(PanelPulsantiC, "ButtonOrdini", QStringLiteral("&Ordini da Fatt."));
    ButtonListino = PulsanteRiga(PanelPulsantiC, "ButtonListino", QStringLiteral("&Listino"));
    ButtonAnaMag = PulsanteRiga(PanelPulsantiC, "ButtonAnaMag", QStringLiteral("Ana. Ma&g."));
    ButtonFornAlt = PulsanteRiga(PanelPulsantiC, "ButtonFornAlt", QStringLiteral("&Fornitori alt."));
    ButtonStoricoArt = PulsanteRiga(PanelPulsantiC, "ButtonStoricoArt", QStringLiteral("Storico art."));
    ButtonImportDaFile = PulsanteRiga(PanelPulsantiC, "ButtonImportDaFile", QStringLiteral("Im&port file"));
    ButtonExportFile = PulsanteRiga(PanelPulsantiC, "ButtonExportFile", QStringLiteral("E&xport file"), 1);
    ButtonImportDaFileHelp = PulsanteRiga(PanelPulsantiC, "ButtonImportDaFileHelp", QStringLiteral("?"), 1);
    ButtonApplicaSconto = PulsanteRiga(PanelPulsantiC, "ButtonApplicaSconto", QStringLiteral("Applica sconto"));
    ButtonVykPhoto = PulsanteRiga(PanelPulsantiC, "ButtonVykPhoto", QStringLiteral("VykPhoto"));
    // Shown again by Inizializza, on sales invoices only and if the company's switch is on.
    ButtonVykPhoto->hide();
    ButtonChiudi = PulsanteRiga(PanelPulsantiC, "ButtonChiudi", QStringLiteral("Ch&iudi"));
    const QList<QPushButton*> laterali{ButtonBolle,         ButtonOrdini,         ButtonListino,    ButtonAnaMag,
                                       ButtonFornAlt,       ButtonStoricoArt,     ButtonImportDaFile, ButtonExportFile,
                                       ButtonImportDaFileHelp, ButtonApplicaSconto, ButtonVykPhoto,   ButtonChiudi};
    for (int i = 0; i < laterali.size(); ++i) pulsanti->addWidget(laterali[i], i / 4, i % 4);
    CreaPulsantiFrasi(PanelPulsantiC, PersButton, [&](QPushButton* b, int i) { pulsanti->addWidget(b, 3 + i / 4, i % 4); });
    sotto->addWidget(PanelPulsantiC, 3);

    // The stock, orders and last sale of the current row's article.
    creaPannelloInfo(*this,
                     {
                         {"ValInfoOrdinato", "Ordinato tot", &ValInfoOrdinato},
                         {"ValInfoOrdinatoCorrente", "Ordinato cli", &ValInfoOrdinatoCorrente},
                         {"ValInfoOrdinatoFor", "Q ord a for", &ValInfoOrdinatoFor},
                         {"ValInfoUltimoPrezzo", "Ultimo prz ven cli", &ValInfoUltimoPrezzo},
                         {"ValInfoUltimaData", "Ultima data ven cli", &ValInfoUltimaData},
                         {"ValInfoDisponibili", "Q presente", &ValInfoDisponibili},
                         {"ValInfoDifettosi", "Q difettosa", &ValInfoDifettosi},
                         {"ValInfoUtile", "Q utile", &ValInfoUtile},
                     },
                     true);
    sotto->addWidget(PanelInfo);

    sotto->addLayout(creaTotali(), 1);
    // LabelTotImp comes from creaTotali on the line above, so the text cannot be set earlier.
    LabelTotImp->setText(QStringLiteral("0"));
    // The cast is not checked at run time: it relies on costruisciCampi having given the frame a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(sotto);
}

TFrameFattureTestoEdit::~TFrameFattureTestoEdit()
{
    // campi_riga_ was linked to *articolo_ and to the rows, so it goes first, then the article,
    // and only then does smonta run. The frame's own transaction is ended last, when the objects
    // that read through it are gone.
    campi_riga_.reset();
    articolo_.reset();
    smonta();
    Transazione2.forceEnd();
}

QString TFrameFattureTestoEdit::tabX(const QString& nome, bool perUtente) const
{
    // Settings are read once and kept until CaricaTesto clears them, empty values included.
    // Without a module nothing is kept, so a later call can still find the value.
    if (!ModuloDoc) return QString();
    // The prefix keeps the user's value and the company's apart: the same name gives "U:" plus the
    // name or "D:" plus the name, two separate entries.
    const QString chiave = (perUtente ? QStringLiteral("U:") : QStringLiteral("D:")) + nome;
    const auto it = impostazioni_.constFind(chiave);
    if (it != impostazioni_.constEnd()) return *it;
    const QString v = ModuloDoc->ValoreTabX(nome, perUtente);
    impostazioni_.insert(chiave, v);
    return v;
}

void TFrameFattureTestoEdit::Inizializza(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato)
{
    // Checked before anything is changed, so a frame without its module raises and stays as it
    // was. The steps below depend on their order: testo_, then preparaArticolo, then the focus
    // lists, then preparaSequenza.
    if (!ModuloDoc) throw plat::DbError(QStringLiteral("Modulo documenti non impostato"));
    stato_ = &stato;
    // The tables of the mode.
    LabelCliente->setText(Acquisto ? QStringLiteral("Forn.:") : QStringLiteral("Cliente:"));
    TipoCliFor = Acquisto ? QStringLiteral("F") : QStringLiteral("C");
    TestoSolaLettura = CatenaInCorso = MantieniValoriRiga = LineaProforma = false;
    PaginaTestoAttiva = true;

    // The frame's own reads never wait on a lock.
    Transazione2.forceEnd();
    Transazione2.setDatabase(&db);
    // A snapshot that raises an error at once on a lock conflict instead of waiting. Since the
    // transaction is also ended when idle, code that reads through it calls startIfNeeded first.
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);
    Transazione2.start();

    const TTabXForm* ctx = ModuloDoc->Contesto();
    testo_ = std::make_unique<TTestoFatture>(db, tr, stato, Acquisto, *ModuloDoc, ctx ? ctx->CartellaProgramma : QString());
    preparaTesto(*testo_);
    // Sales rows have no second code: the edit is unbound from its column as well as hidden, and
    // leaves the list of typed fields.
    if (!Acquisto) {
        EditCodiceArticoloCliFor->setDataField(QString());
        EditCodiceArticoloCliFor->hide();
        ButtonCodiceArticoloCliFor->hide();
        campi_.removeOne(EditCodiceArticoloCliFor);
    }

    // The article of the current row: its fill, lock, freeing and VAT code.
    preparaArticolo();

    // The Enter sequence of the row kind, the phrases and the agents.
    ListaCampiOrigine.clear();
    ListaCampiDestinazione.clear();
    ListaCampiDecodifica.clear();
    ListaCampiNuovoRecord.clear();
    ModuloDoc->CaricaListeFocus(Acquisto ? QStringLiteral("FCAR") : QStringLiteral("FT"), ListaCampiOrigine,
                                ListaCampiDestinazione, ListaCampiDecodifica, ListaCampiNuovoRecord);
    preparaSequenza();
    CaricaFrasiEAgenti(db, tr, PersButton, ListaFrasi, *ComboAgente, *ComboCodiceAgente);

    // Company switches.
    const bool codiceLungo =
        acceso(tabX(QStringLiteral("TipoLavorazioni"))) && tabX(QStringLiteral("TipoArtDistLav")).trimmed() == QLatin1String("A");
    const bool maiuscolo = acceso(tabX(QStringLiteral("ArticoloMaiuscoloTestoDoc")));
    EditCodiceArticolo->setValidator(new TLunghezzaDigitata(EditCodiceArticolo, codiceLungo ? 30 : 20, maiuscolo));
    if (maiuscolo) EditEstCod->setValidator(new TMaiuscolo(EditEstCod));
    // These invoices do without extension, agent, commission, delivery date and notes.
    // EditCodiceArticoloExit counts on the hidden extension and fills the article with an empty
    // one.
    if (testo_->ImportiIvati())
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonEstCod, EditEstCod, ButtonDataConsegna, EditDataConsegna,
                                                          ButtonAgente, ComboAgente, ButtonProvvigione,
                                                          EditPercProvvigione, StaticProvvigione, ButtonNote, ButtonUDM2,
                                                          MemoNote})
            w->hide();
    if (acceso(tabX(QStringLiteral("NotePiccoleTestoDoc"), true))) MemoNote->setFixedSize(240, 47);
    ButtonVykPhoto->setVisible(!Acquisto && acceso(tabX(QStringLiteral("AbilitaVykScanPhoto"))));
    // The field buttons and look-ups, once.
    if (!ricerche_) ricerche_ = new TRicercheRigheFatture(*this);
    // The panel and the account's description follow their fields, once.
    if (!TimerInfo) {
        // Created at the end, so EditCodiceArticoloChange, already connected by preparaSequenza,
        // tests TimerInfo for null. The test on the timer also keeps the three connections below
        // from being made twice.
        TimerInfo = new TRitardoDecodifica(plat::guarded([this] { DecodificaInfo(); }, this), this);
        TimerConto = new TRitardoDecodifica(plat::guarded([this] { TimerContoTimer(); }, this), this, 200);
        connect(EditConto, &QLineEdit::textChanged, this, plat::guarded([this] { EditContoChange(); }, this));
        connect(ButtonConto, &QPushButton::clicked, this, plat::guarded([this] { ButtonContoClick(); }, this));
        connect(ButtonVykPhoto, &QPushButton::clicked, this, plat::guarded([this] { ButtonVykPhotoClick(); }, this));
    }
}

int TFrameFattureTestoEdit::SituazioneGriglia() const
{
    return Acquisto ? SituazioneTestoFattureCar : SituazioneTestoFatture;
}

void TFrameFattureTestoEdit::CaricaTesto(const QString& id)
{
    if (!testo_) return;
    // What was read for the previous invoice is dropped before anything is asked for the new one:
    // supplier band, stock panel, settings and chain memory. The validators and hidden fields that
    // Inizializza derived from the settings are not decided again here.
    fasciaLetta_ = false;
    magazzinoInfoLetto_ = false;
    impostazioni_.clear();
    senzaCatena_.clear();
    // The line decides the freezing of the codes the load shows.
    testo_->IDFattura = id;
    VerificaLineaProforma();
    // A load that fails leaves the rows read-only, so nothing can be typed or imported over an
    // incomplete set.
    if (mostraCaricamento(testo_->CaricaTesto(id)))
        LabelTotImp->repaint();
    else
        TestoSolaLettura = true;
}

void TFrameFattureTestoEdit::DopoCaricamento(const QString&, bool& solaLettura, QString&)
{
    // Only ever turns read-only on. If the caller had already decided for it, rows that are not
    // held back do not undo that.
    if (testo_ && testo_->RigheTrattenute) solaLettura = true;
}

void TFrameFattureTestoEdit::mostraTestata()
{
    // The base shows its part first; the customer or supplier code, the name and the currency,
    // which are the invoice's, are added after.
    TFrameTestoDocumento::mostraTestata();
    const TTestataTesto& t = testo_->Testata;
    EditCliente->setText(t.CodiceCliFor);
    if (MemoRagSoc->toPlainText() != t.RagSoc) {
        MemoRagSoc->setPlainText(t.RagSoc);
    } else {
        // The same name again (the same customer's document): not laid out
        // anew, only shown from its start as a new text shows.
        QTextCursor c = MemoRagSoc->textCursor();
        if (c.hasSelection() || c.position() != 0) {
            c.setPosition(0);
            MemoRagSoc->setTextCursor(c);
        }
        MemoRagSoc->verticalScrollBar()->setValue(0);
    }
    LabelValuta->setText(t.Valuta);
}

double TFrameFattureTestoEdit::OttieniAliquotaIva(const QString& codice)
{
    // -1 means that there is no document to ask, and stays distinct from a true rate of 0.
    return testo_ ? testo_->OttieniAliquotaIva(codice) : -1;
}

void TFrameFattureTestoEdit::VerificaAssegnaCodIva()
{
    // Like the two methods below, this has no effect until Inizializza has built articolo_, so it
    // can be called at any time.
    if (articolo_) articolo_->VerificaAssegnaCodIva();
}

void TFrameFattureTestoEdit::LiberaCodiceArticolo()
{
    if (articolo_) articolo_->LiberaCodiceArticolo();
}

void TFrameFattureTestoEdit::AbilitaEditazioneArticolo(bool abilita)
{
    if (articolo_) articolo_->AbilitaEditazioneArticolo(abilita);
}

void TFrameFattureTestoEdit::mostraCampiArticolo(bool abilitato)
{
    // Called by articolo_ through MostraCampiArticolo whenever it locks or frees the code. The
    // second code joins the list on purchases only, since on sales its field is hidden and
    // unbound.
    QList<std::pair<plat::DBEdit*, QPushButton*>> campi{{EditCodiceArticolo, ButtonCodiceArticolo}, {EditEstCod, nullptr}};
    if (Acquisto) campi.append({EditCodiceArticoloCliFor, ButtonCodiceArticoloCliFor});
    for (const auto& [e, b] : campi) {
        e->setReadOnly(!abilitato);
        // A locked field also leaves the tab order and takes no click, so the user is not brought
        // to a field where nothing can be typed.
        e->setFocusPolicy(abilitato ? Qt::StrongFocus : Qt::NoFocus);
        QPalette p = e->palette();
        // The colours are taken from the frame's palette, not from the edit's own, which a
        // previous lock may already have turned grey. Unlocking therefore restores the normal
        // background.
        p.setColor(QPalette::Base, abilitato ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
        e->setPalette(p);
    }
    // Without the "&" the caption has no shortcut, so the Alt key does not press the button while
    // the code is locked.
    ButtonCodiceArticolo->setText(abilitato ? QStringLiteral("&Codice Articolo") : QStringLiteral("Codice Articolo"));
    ButtonCodiceArticoloCliFor->setText(abilitato ? QStringLiteral("C&odice Articolo 2")
                                                  : QStringLiteral("Codice Articolo 2"));
}

void TFrameFattureTestoEdit::AbilitaControlli(bool abilita)
{
    PaginaTestoAttiva = abilita;
    segnaPaginaRighe(abilita);
    // The import and export buttons are not in this list and keep their state; the import tests
    // for read-only rows itself.
    QList<QPushButton*> pulsanti{ButtonBolle,      ButtonOrdini,        ButtonListino, ButtonAnaMag,
                                 ButtonFornAlt,    ButtonStoricoArt,    ButtonApplicaSconto, ButtonChiudi,
                                 ButtonCodiceArticolo, ButtonCodIVA, ButtonConto, ButtonVykPhoto};
    if (Acquisto) pulsanti << ButtonCodiceArticoloCliFor;
    // On read-only rows only the close of the rows page comes back.
    for (QPushButton* b : pulsanti) b->setEnabled(abilita && (!TestoSolaLettura || b == ButtonChiudi));
}

void TFrameFattureTestoEdit::PersonalizzaGridTesto(QTableView& grid)
{
    if (!modello_) return;
    modello_->ApplicaColonne();
    // Must come before griglia_ is set: legaTastiGriglia returns at once for a grid already stored
    // there, and a new grid would be left without its delegates and column exits.
    legaTastiGriglia(grid);
    griglia_ = &grid;
    legaGriglia(grid);
}

void TFrameFattureTestoEdit::SettaFocusIniziale()
{
    // Does nothing while the code is hidden or disabled, so callers need not know whether the page
    // is shown.
    if (EditCodiceArticolo->isVisible() && EditCodiceArticolo->isEnabled()) EditCodiceArticolo->setFocus();
}

bool TFrameFattureTestoEdit::ControlliTestoDoc(const QString& id, bool chiedi, TSecondaUnita* udm2,
                                               TNegativitaPreparata* negativita)
{
    // With nothing loaded there is nothing to check, and the answer is that the document may go
    // on. A plat::DbError from the checks is not caught here.
    if (!testo_ || !ModuloDoc) return true;
    return ControlliTestoDocFatture(*testo_->Righe().Database(), *ModuloDoc, Acquisto, id, chiedi, udm2, negativita);
}

void TFrameFattureTestoEdit::LiberaMemoria()
{
    // EditCodiceArticoloExit and the focus step after the quantity read these lists, so this
    // belongs to the end of the work on the rows. Inizializza loads them again.
    ListaCampiOrigine.clear();
    ListaCampiDestinazione.clear();
    ListaCampiDecodifica.clear();
    ListaCampiNuovoRecord.clear();
    ListaFrasi.clear();
}

} // namespace warf
