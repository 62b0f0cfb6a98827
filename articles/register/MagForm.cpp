#include "articles/register/MagForm.h"

#include <QApplication>

#include <QAbstractButton>
#include "warehouse/windows/etichette/StEtAnamForm.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <functional>
#include <utility>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "articles/bom/FrameMagDistintaFashion.h"
#include "articles/bom/PaginaDistinta.h"
#include "articles/bom/NomenclForm.h"
#include "articles/bom/PaginaLavorazioni.h"
#include "articles/bom/SchedaArticolo.h"
#include "articles/commands/ComandiArticolo.h"
#include "articles/data/Articolo.h"
#include "articles/data/SchemaArticoli.h"
#include "articles/prices/FrameMagFornAlt.h"
#include "articles/prices/FrameMagStoProFo.h"
#include "articles/prices/GuadagnoForm.h"
#include "articles/register/RicercheMag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/search/ZynRicercheForm.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/util/Testo.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/storico/FrameMagStorico.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

const QStringList kSchede = {QStringLiteral("Pagina 1"),  QStringLiteral("Distinta"),  QStringLiteral("Lavorazioni"),
                             QStringLiteral("Storico"),   QStringLiteral("Sto ProFo"), QStringLiteral("Fornitori"),
                             QStringLiteral("Clienti"),   QStringLiteral("Ricerche")};

} // namespace

QString TestoManutenzioneUrgente()
{
    return QStringLiteral("MANUTENZIONE URGENTE!!!!!\nANDARE IN ELABORAZIONI - REGOLARIZZA MAGAZZINO\n"
                          "Premere il secondo pulsante: REGOLARIZZA A NULL LE ESTENSIONI VUOTE");
}

// ---------------------------------------------------------------- construction

TMagForm* TMagForm::Create(TTabXForm** slotContesto, QWidget* parent)
{
    auto** slot = new TDataModuleBase*(new TDataModuleWarf(slotContesto));
    return new TMagForm(slot, true, parent);
}

TMagForm* TMagForm::CreateConModulo(TDataModuleBase** slotModulo, QWidget* parent)
{
    return new TMagForm(slotModulo, false, parent);
}

TMagForm::TMagForm(TDataModuleBase** slotModulo, bool proprio, QWidget* parent)
    : TFinestraRegistro(slotModulo, parent), ModuloProprio(proprio), QueryMag(QueryLista), SourceMag(SourceLista)
{
    setObjectName(QStringLiteral("MagForm"));
    Tabella = QStringLiteral("ANAMAG");
    CampoChiave = QStringLiteral("ID");
    ChiaveNumerica = true;
    CodiceProgetto = 200;
    CodiceSituazione = 1;
    SituazioneGriglia = 2;
    TestoInUso = QStringLiteral("Attenzione: l'articolo corrente è in uso da un'altro utente");

    // The register's own layout (inner notebook above the grid) becomes
    // page 0 of the window's notebook.
    auto* radice = static_cast<QVBoxLayout*>(layout());
    radice->setContentsMargins(4, 4, 4, 4);
    radice->setSpacing(2);
    radice->removeWidget(NoteBook);
    radice->removeWidget(Griglia);
    TabSetMag = new QTabBar(this);
    TabSetMag->setObjectName(QStringLiteral("TabSetMag"));
    for (const QString& s : kSchede) TabSetMag->addTab(s);
    NoteBookMag = new QStackedWidget(this);
    NoteBookMag->setObjectName(QStringLiteral("NoteBookMag"));
    for (int i = 0; i < 9; ++i) {
        Pagina[i] = new QWidget(NoteBookMag);
        Pagina[i]->setObjectName(QStringLiteral("Pagina%1").arg(i));
        auto* pl = new QVBoxLayout(Pagina[i]);
        pl->setContentsMargins(0, 0, 0, 0);
        NoteBookMag->addWidget(Pagina[i]);
    }
    Pagina[0]->layout()->addWidget(NoteBook);
    contenitoreGriglia0_ = new QWidget(Pagina[0]);
    auto* cg = new QVBoxLayout(contenitoreGriglia0_);
    cg->setContentsMargins(0, 0, 0, 0);
    static_cast<QVBoxLayout*>(Pagina[0]->layout())->addWidget(contenitoreGriglia0_, 1);
    ButtonCreaLavCatene = new QPushButton(QStringLiteral("Crea lavorazioni da catena prec."), Pagina[2]);
    ButtonCreaLavCatene->setObjectName(QStringLiteral("ButtonCreaLavCatene"));
    ButtonCreaLavCatene->hide();
    FlussoLavorazioni = true;
    radice->addWidget(TabSetMag);
    radice->addWidget(NoteBookMag, 1);
    AggiungiPannelloSelezione(radice, false);
    mettiGriglia(0);

    // Made in the register's notebook, where it is shown: a frame of two
    // hundred widgets moved there afterwards would have its font and palette
    // resolved again, widget by widget.
    FrameMagEdit1_1 = new TFrameMagEdit1(NoteBook);
    FrameMagEdit1_1->setObjectName(QStringLiteral("FrameMagEdit1_1"));
    Frame1 = FrameMagEdit1_1;
    // The edit page is built at the first insertion or edit (or when code
    // asks for it): the register's wiring and the article's own steps
    // (Inizializzazione) run then.
    Frame2.setBuild([this] {
        auto* f = new TFrameMagEdit2(NoteBook);
        f->setObjectName(QStringLiteral("FrameMagEdit2_1"));
        FrameMagEdit2_1 = f;
        return f;
    });
    FrameMagEdit2_1.setBuild([this] { return static_cast<TFrameMagEdit2*>(Frame2.get()); });
    FrameMagEdit1_1->ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    FrameMagEdit1_1->ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    FrameMagEdit1_1->ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    FrameMagEdit1_1->CopiaArticolo1->setObjectName(QStringLiteral("CopiaArticolo1"));
    FrameMagEdit1_1->IncollaArticolo1->setObjectName(QStringLiteral("IncollaArticolo1"));

    // Page 0 is as tall as the frame shown (consultation or edit), not the
    // taller of the two; the list below takes the rest of the height.
    auto altezzaPagina = [this] {
        for (int i = 0; i < NoteBook->count(); ++i)
            NoteBook->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                               i == NoteBook->currentIndex() ? QSizePolicy::Maximum : QSizePolicy::Ignored);
        NoteBook->updateGeometry();
    };
    connect(NoteBook, &QStackedWidget::currentChanged, this, altezzaPagina);
    NoteBook->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(TabSetMag, &QTabBar::currentChanged, this, [this](int s) { TabSetMagChange(s); });
    connect(NoteBookMag, &QStackedWidget::currentChanged, this, [this] { NoteBookMagPageChanged(); });
    connect(FrameMagEdit1_1->ButtonRicerche, &QPushButton::clicked, this, [this] { MostraRicerche(); });
    connect(FrameMagEdit1_1->ButtonRitorna, &QPushButton::clicked, this, [this] { setModalResult(plat::mrOk); });
    FrameMagEdit1_1->IncollaFinestra = [this] { IncollaArticolo(); };
    connect(FrameMagEdit1_1->ButtonStampaEtic, &QPushButton::clicked, this, [this] { FrameMagEdit1_1ButtonStampaEticClick(); });
    connect(FrameMagEdit1_1->ButtonGuadagno, &QPushButton::clicked, this, [this] {
        ApriGuadagno(this, DM(), ListaVuota() ? QString() : QueryLista.fieldByName(QStringLiteral("ID")).asString());
    });
    // The selection bar cancels from any page: the search page's own button
    // is disabled away from that page, so a click forwarded to it did nothing.
    connect(ButtonAnnullaSelez, &QPushButton::clicked, this, [this] { AnnullaSelezioneClick(); });
    CreaPagine();
    CreaPaginaStorico();
    CreaPaginaStoProFo();
    CreaPaginaFornitori();
    Griglia->OnColoreCella = [this](const QModelIndex& i) { return ColoreCella(i); };
    // Rows as tall as a line of text: the list shows as many articles as
    // its height allows.
    Griglia->verticalHeader()->setMinimumSectionSize(Griglia->fontMetrics().height() + 4);
    Griglia->verticalHeader()->setDefaultSectionSize(Griglia->fontMetrics().height() + 6);

    resize(1000, 700);   // the stored position, when there is one, wins
    Inizializzazione();
    altezzaPagina();
}

void TMagForm::CreaPagine()
{
    // The search page: its criteria narrow the list once a selection is on.
    FrameMagRicerche1.setBuild(
        [this] { return nellaPagina(7, new TFrameMagRicerche(Pagina[7]), "FrameMagRicerche1"); },
        [this](TFrameMagRicerche& f) {
            connect(f.ButtonAttivaSel, &QPushButton::clicked, this, [this] { AttivaSelezioneClick(); });
            connect(f.ButtonAnnullaSel, &QPushButton::clicked, this, [this] { AnnullaSelezioneClick(); });
            connect(f.ButtonRitorna, &QPushButton::clicked, this, [this] { RicercheRitornaClick(); });
            connect(f.ButtonChiudi, &QPushButton::clicked, this, [this] { RicercheChiudiClick(); });
            connect(f.ButtonFornitore, &QPushButton::clicked, this, [this] { FrameMagRicerche1->ButtonFornitoreClick(); });
            f.Inizializza(DM(), &SourceMag);
        });
    FrameMagRicerche1.buildWhenShown(Pagina[7]);

    PaginaDistintaMag.setBuild(
        [this] { return nellaPagina(1, new TPaginaDistinta(this, Pagina[1])); },
        [this](TPaginaDistinta& p) {
            p.Inizializza();
            if (SoloConsultazione) p.DisabilitaEditazione();
        });
    PaginaDistintaMag.buildWhenShown(Pagina[1]);

    PaginaLavorazioniMag.setBuild(
        [this] { return nellaPagina(2, new TPaginaLavorazioni(this, Pagina[2], ButtonCreaLavCatene)); },
        [this](TPaginaLavorazioni& p) {
            p.Inizializza();
            if (SoloConsultazione) p.DisabilitaEditazione();
        });
    PaginaLavorazioniMag.buildWhenShown(Pagina[2]);

    // The clothing bill (page 8) is initialised only where it is the bill
    // page ("VersioneDistArt" 1).
    FrameMagDistintaFashion1.setBuild(
        [this] { return nellaPagina(8, new TFrameMagDistintaFashion(Pagina[8])); },
        [this](TFrameMagDistintaFashion& f) {
            if (PaginaDistinta != 8) return;
            f.Inizializza(DM());
            connect(f.ButtonChiudi, &QPushButton::clicked, this, [this] {
                QString messaggio;
                if (FrameMagDistintaFashion1->PuoChiudere(messaggio)) TabSetMag->setCurrentIndex(0);
                else avviso(messaggio);
            });
        });
    FrameMagDistintaFashion1.buildWhenShown(Pagina[8]);
}

TMagForm::~TMagForm()
{
    if (TPaginaLavorazioni* p = PaginaLavorazioniMag.ifBuilt()) p->ChiudiDati();
    liberaPagineIncorporate();
    liberaModuloAzinel();
    Griglia->OnColoreCella = nullptr;
    if (ModuloProprio && !ApertaDaHost && SlotDataModule) {
        Griglia->SetSorgenteDati(nullptr);
        QueryLista.beforeClose = nullptr;
        QueryLista.close();
        delete *SlotDataModule;
        delete SlotDataModule;
        SlotDataModule = nullptr;
    }
}

TDataModuleWarf* TMagForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// ---------------------------------------------------------------- opening

void TMagForm::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    IntestazioneRegistroArticoli(*this, dm);
    ApertaDaHost = false;
    ModoRitorno = false;
    NascondiNonAttivi = false;
    RicercaServizio = false;
    // The company settings of the opening, the detail page's with them, and
    // the user's own values of the same names, read in one statement.
    std::map<QString, QString> tabxUtente;
    std::map<QString, QString> tabx = ctx->ValoriTabX(
        QStringList{QStringLiteral("CodIvaDefault"), QStringLiteral("UDMDefault"), QStringLiteral("AbilitaPag2AnaMag"),
                    QStringLiteral("DecimaliInDistinta"), QStringLiteral("FiltroAnaMagCampo"), QStringLiteral("FiltroAnaMagValore"),
                    QStringLiteral("FiltroAnaMagAbilita"), QStringLiteral("VersioneDistArt")}
            << TFrameMagEdit1::NomiTabX(),
        &tabxUtente);
    ModuloAzinel = new TDataModuleAzinel(dm->SlotContesto);
    dm->ModuloAzinel = ModuloAzinel;
    CodIvaDefault = tabx[QStringLiteral("CodIvaDefault")];
    UDMDefault = tabx[QStringLiteral("UDMDefault")];
    LeggiCatalogo();
    CheckUnitaDiVendita();
    Pag2AnaMag = tabx[QStringLiteral("AbilitaPag2AnaMag")] == QStringLiteral("1");
    Modalita102 = false;
    FrameMagEdit1_1->SlotModulo = SlotDataModule;
    FrameMagEdit1_1->Inizializza(&SourceMag, &tabx, &tabxUtente);
    // The detail page's display formats, after every opening of the list
    // (the grid, bound later, keeps this handler and runs it first).
    QueryMag.afterOpen = [this, prima = QueryMag.afterOpen](plat::Dataset& d) {
        if (prima) prima(d);
        FrameMagEdit1_1->FormattaVisualizzazioneCampi();
    };
    bool ok = false;
    DecimaliInDistinta = tabx[QStringLiteral("DecimaliInDistinta")].toInt(&ok);
    if (!ok) DecimaliInDistinta = 2;
    FormatoEditDistinta = QStringLiteral("0.") + QString(DecimaliInDistinta, QLatin1Char('#'));
    FormatoDistinta = QStringLiteral(",0.") + QString(DecimaliInDistinta, QLatin1Char('0'));
    CheckQuantitaComponente();
    if (catalogo_.Letto) {
        // The column lists as read for the checks above (and the column they
        // may have added).
        CampiAnaMag = catalogo_.AnaMag;
        CampiProgMag = catalogo_.ProgMag;
    } else {
        ComponiListeCampi();
    }
    CampoFiltro = tabx[QStringLiteral("FiltroAnaMagCampo")];
    ValoreFiltro = tabx[QStringLiteral("FiltroAnaMagValore")];
    FiltroAttivo = tabx[QStringLiteral("FiltroAnaMagAbilita")] == QStringLiteral("1");
    RicercaComponenteFashion = false;
    Classificazione7Fashion.clear();

    FrameMagEdit1_1->FlussoModifica = true;
    FrameMagEdit1_1->FlussoRecord = true;

    // The list is ordered on the article's key as the schema declares it
    // (no catalogue look-up on the window's new attachment).
    Griglia->ChiavePrimariaNota(QStringLiteral("ANAMAG"), ChiaveDichiarata(DichiaraSchemaArticoli, QStringLiteral("ANAMAG")));
    // The first consultation state takes the additional-information switch
    // read above; every later one reads it again.
    infoAggApertura_ = tabx[QStringLiteral("AbilitaInfoAggAnaMag")];
    // Profile 102 lists the articles without the six cost columns: known
    // before the list is first composed, so that it is composed and opened
    // once, on the base layout when the stored one shows those columns.
    if (Diritti().CostiNascosti()) {
        Modalita102 = true;
        if (CheckAspettoCampi102()) ForzaAspettoBase();
    }
    // Transazione2, the grid's settings, the list, page 0 in consultation.
    // The detail page's bound fields hear the list's opening once, as it
    // ends, with the row it shows (its reset, its state and its first row
    // would refresh every field three times).
    {
        plat::ControlsHeld tenuti(QueryMag);
        InizializzaRegistro();
    }
    InizializzaStorico();
    CollegaNomenclature(this);
    CollegaComandiArticolo(this);
    connect(FrameMagEdit1_1->ButtonLavorazioni, &QPushButton::clicked, this, [this] { FrameMagEdit1_1ButtonLavorazioniClick(); });
    for (QAction* a : FrameMagEdit1_1->PopupMenuMagEdit1->actions()) {
        const bool edita = a->text() == QStringLiteral("Edita report stampa scheda articolo");
        if (edita || a->text() == QStringLiteral("Stampa scheda articolo"))
            connect(a, &QAction::triggered, this, [this, edita] {
                StampaSchedaArticoloV2(DM(), ListaVuota() ? QString() : QueryMag.fieldByName(QStringLiteral("ID")).asString(), edita);
            });
    }
    connect(FrameMagEdit1_1->ButtonDistinta, &QPushButton::clicked, this, [this] { FrameMagEdit1_1ButtonDistintaClick(); });
    connect(FrameMagEdit1_1->ButtonStampaDistinta, &QPushButton::clicked, this,
            [this] { PaginaDistintaMag->FrameMagEdit1_1ButtonStampaDistintaClick(); });
    // The edit page's buttons run the article's own steps.
    disconnect(FrameMagEdit1_1->ButtonNuovo, nullptr, this, nullptr);
    disconnect(FrameMagEdit1_1->ButtonElimina, nullptr, this, nullptr);
    connect(FrameMagEdit1_1->ButtonNuovo, &QPushButton::clicked, this, [this] { FrameMagEdit1_1ButtonNuovoClick(); });
    connect(FrameMagEdit1_1->ButtonElimina, &QPushButton::clicked, this, [this] { FrameMagEdit1_1ButtonEliminaClick(); });
    connect(FrameMagEdit1_1->ButtonTag, &QPushButton::clicked, this, [this] { FrameMagEdit1_1ButtonTagClick(); });
    // The commands that change articles stay disabled for a user who reads
    // only, whatever the pages enable later.
    ComandiScrittura({FrameMagEdit1_1->ButtonNuovo, FrameMagEdit1_1->ButtonEdit, FrameMagEdit1_1->ButtonElimina,
                      FrameMagEdit1_1->ButtonListino, FrameMagEdit1_1->ButtonTag, FrameMagEdit1_1->ButtonElaboraArt,
                      ButtonCreaLavCatene});
    ComandiScrittura({FrameMagEdit1_1->IncollaArticolo1});
    Frame2.addPrepare([this](TFrameRegistroEdit2& f) {
        auto& e = static_cast<TFrameMagEdit2&>(f);
        e.SlotModulo = SlotDataModule;
        e.SourceMag = &SourceMag;
        e.Inizializza();
        disconnect(e.ButtonMemorizza, nullptr, this, nullptr);
        disconnect(e.ButtonAnnulla, nullptr, this, nullptr);
        connect(e.ButtonMemorizza, &QPushButton::clicked, this, [this] { FrameMagEdit2_1ButtonMemorizzaClick(); });
        connect(e.ButtonAnnulla, &QPushButton::clicked, this, [this] { FrameMagEdit2_1ButtonAnnullaClick(); });
        AggiungiNomenclatureModifica(this, e);
    });
    if (!Modalita102) Griglia->NomeTabella = QStringLiteral("ANAMAG");
    TabSetMag->setCurrentIndex(0);
    NoteBookMag->setCurrentIndex(0);
    NoteBookMagPageChanged();

    // The window's own read-only modes, applied while it is built: a
    // caller's look-up or edit meets them already set.
    const TDirittiUtente& diritti = Diritti();
    if (diritti.Stretta()) DisabilitaEditazione2();
    else if (diritti.SolaLettura()) DisabilitaEditazione();
    // With the costs shown, a stored layout made without them is reset for
    // the next opening (this one has applied it already): that check runs
    // after the first paint, with the empty-extension check.
    if (diritti.CostiNascosti()) FrameMagEdit1_1->SettaModalita102();
    else aspettoDaControllare_ = true;
    // "VersioneDistArt" 1 shows the bill on the clothing page (8).
    PaginaDistinta = tabx[QStringLiteral("VersioneDistArt")].trimmed() == QStringLiteral("1") ? 8 : 1;
    // The empty-extension check reads both tables whole (no index serves
    // ESTENSIONE=''): it runs once the first rows are painted, so that the
    // window opens at once on a large archive and the warning comes over it;
    // the layout check above runs just before it.
    Griglia->viewport()->installEventFilter(this);
    infoAggApertura_.reset();
}

bool TMagForm::ApplicaDiritti(const TDirittiUtente& d)
{
    // Applied in Inizializzazione.
    return d.SolaLettura();
}

bool TMagForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == Griglia->viewport() && e->type() == QEvent::Paint && !estensioniControllate_) {
        estensioniControllate_ = true;
        Griglia->viewport()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (aspettoDaControllare_) {
                aspettoDaControllare_ = false;
                if (!CheckAspettoCampi102()) ForzaAspettoBase();
            }
            CheckEstensioniVuote();
        });
    }
    return TFinestraRegistro::eventFilter(o, e);
}

void TMagForm::LeggiCatalogo()
{
    // The columns of ANAMAG and PROGMAG and the scale of the bill quantity,
    // read once for the opening's checks and the list's column lists.
    TTabXForm* ctx = Contesto();
    catalogo_ = {};
    // The tables' own description: a statement naming every column of both
    // tables and the bill quantity, prepared and never run. Its columns come
    // in the catalogue's order, and the engine learns the three tables the
    // list reads next. An archive without the bill quantity (or without the
    // bill table) is read from the catalogue below.
    try {
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
        st.setSql(QStringLiteral("SELECT FIRST 0 ANAMAG.*, PROGMAG.*, DISTINT.QUANTITACOMPONENTE FROM ANAMAG, PROGMAG, DISTINT"));
        st.prepare();
        const std::vector<plat::FieldDef>& d = st.fieldDefs();
        for (size_t i = 0; i + 1 < d.size(); ++i) {
            if (d[i].relation == QLatin1String("ANAMAG")) catalogo_.AnaMag << d[i].originField;
            else if (d[i].relation == QLatin1String("PROGMAG")) catalogo_.ProgMag << d[i].originField;
        }
        if (!d.empty() && d.back().originField == QLatin1String("QUANTITACOMPONENTE")) catalogo_.ScalaQuantita = -d.back().scale;
        catalogo_.Letto = !catalogo_.AnaMag.isEmpty();
    } catch (const std::exception&) {
        catalogo_ = {};
    }
    if (catalogo_.Letto) return;
    try {
        // One statement, in the attachment's shared read transaction: the
        // two tables' columns in catalogue order, and the bill quantity's
        // column with its scale.
        plat::Query q(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
        q.setSql(QStringLiteral("SELECT TRIM(R.RDB$RELATION_NAME) AS TABELLA, TRIM(R.RDB$FIELD_NAME) AS CAMPO, "
                                "F.RDB$FIELD_SCALE AS SCALA FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                                "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME IN ('ANAMAG', 'PROGMAG') "
                                "OR (R.RDB$RELATION_NAME = 'DISTINT' AND R.RDB$FIELD_NAME = 'QUANTITACOMPONENTE') "
                                "ORDER BY R.RDB$RELATION_NAME, R.RDB$FIELD_POSITION"));
        for (q.open(); !q.eof(); q.next()) {
            const QString tabella = q.fieldByName(QStringLiteral("TABELLA")).asString().trimmed();
            const QString campo = q.fieldByName(QStringLiteral("CAMPO")).asString().trimmed();
            if (tabella == QLatin1String("ANAMAG")) catalogo_.AnaMag << campo;
            else if (tabella == QLatin1String("PROGMAG")) catalogo_.ProgMag << campo;
            else catalogo_.ScalaQuantita = q.fieldByName(QStringLiteral("SCALA")).asInteger();
        }
        q.close();
        catalogo_.Letto = true;
    } catch (const std::exception& e) {
        catalogo_ = {};
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

void TMagForm::CheckUnitaDiVendita()
{
    const QStringList& campi = catalogo_.AnaMag;
    if (!catalogo_.Letto || campi.isEmpty() || campi.contains(QStringLiteral("UNITADIVENDITA"))) return;
    TTabXForm* ctx = Contesto();
    plat::messageDlg(QStringLiteral("Tabella ANAMAG da aggiornare: manca il campo UNITADIVENDITA.\rLa tabella verrà aggiornata ora"),
                     plat::MsgType::Information, plat::mbOK);
    try {
        Schema s;
        s.addColumns(QStringLiteral("ANAMAG"), {ColumnDecl{QStringLiteral("UNITADIVENDITA"), QStringLiteral("INTEGER")}});
        if (!applySchema(ctx->IBDatabase1, s).empty()) {
            nuovaIstantanea();
            catalogo_.AnaMag << QStringLiteral("UNITADIVENDITA");
        }
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore interno durante l'aggiunta del campo UNITADIVENDITA:\r") + testo(e));
    }
}

void TMagForm::CheckQuantitaComponente()
{
    // Only an existing bill table with fewer than 5 decimals is altered.
    if (!catalogo_.ScalaQuantita || *catalogo_.ScalaQuantita <= -5) return;
    TTabXForm* ctx = Contesto();
    try {
        Schema s;
        s.addColumns(QStringLiteral("DISTINT"), {ColumnDecl{QStringLiteral("QUANTITACOMPONENTE"), QStringLiteral("DECIMAL(18,5)"),
                                                            false, QString(), true}});
        if (!applySchema(ctx->IBDatabase1, s).empty()) nuovaIstantanea();
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore interno durante l'aggiornamento del campo QUANTITACOMPONENTE della tabella DISTINT\n\n") +
               testo(e));
    }
}

void TMagForm::nuovaIstantanea()
{
    // The main transaction's snapshot predates the new column: the list is
    // prepared on a new one (what the transaction held is committed, as the
    // change of the table commits it).
    plat::Transaction& tr = Contesto()->IBTransaction1;
    if (tr.inTransaction()) tr.commit();
    tr.start();
}

void TMagForm::CheckEstensioniVuote()
{
    TTabXForm* ctx = Contesto();
    bool trovata = false;
    for (const char* tabella : {"ANAMAG", "PROGMAG"}) {
        try {
            plat::Transaction tr(&ctx->IBDatabase1);
            tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version")};
            tr.start();
            plat::Query q(&ctx->IBDatabase1, &tr);
            q.setSql(QStringLiteral("SELECT FIRST 1 1 AS C FROM ") + QString::fromLatin1(tabella) +
                     QStringLiteral(" WHERE ESTENSIONE=''"));
            q.open();
            trovata = trovata || !q.eof();
            q.close();
            tr.commit();
        } catch (const std::exception&) {
            // A table without the column has no empty extensions to report.
        }
        if (trovata) break;
    }
    if (trovata) avviso(TestoManutenzioneUrgente());
}

void TMagForm::liberaModuloAzinel()
{
    if (!ModuloAzinel) return;
    if (TDataModuleWarf* dm = DM())
        if (dm->ModuloAzinel == ModuloAzinel) dm->ModuloAzinel = nullptr;
    delete ModuloAzinel;
    ModuloAzinel = nullptr;
}

// ---------------------------------------------------------------- the list

void TMagForm::ComponiListeCampi()
{
    TTabXForm* ctx = Contesto();
    try {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        CampiAnaMag = CampiTabella(ctx->IBDatabase1, tr, QStringLiteral("ANAMAG"));
        CampiProgMag = CampiTabella(ctx->IBDatabase1, tr, QStringLiteral("PROGMAG"));
        tr.commit();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

TStatoListaMag TMagForm::StatoLista() const
{
    TStatoListaMag s;
    s.CampiAnaMag = CampiAnaMag;
    s.CampiProgMag = CampiProgMag;
    s.Modalita102 = Modalita102;
    s.Pag2AnaMag = Pag2AnaMag;
    s.Magazzino = DM()->MagazzinoCorrente;
    s.IDApertura = DM()->IDAperturaCorrente;
    s.FiltroAttivo = FiltroAttivo;
    s.CampoFiltro = CampoFiltro;
    s.ValoreFiltro = ValoreFiltro;
    s.NascondiNonAttivi = NascondiNonAttivi;
    s.RicercaServizio = RicercaServizio;
    s.TipoPersonaServizio = TipoPersonaServizio;
    s.CodicePersonaServizio = CodicePersonaServizio;
    s.RicercaComponenteFashion = RicercaComponenteFashion;
    s.Classificazione7Fashion = Classificazione7Fashion;
    if (SelezioneAttiva()) s.Criteri = FrameMagRicerche1->AggiungiSQLCriteriDiRicerca();
    return s;
}

void TMagForm::PreparaIstruzioneLista()
{
    // Profile 102's list is not the table's (its layout keeps no cost
    // column, its grid offers no customisation of the table).
    if (Modalita102) Griglia->NomeTabella.clear();
    EditSelezione->clear();
    const TFrammentoSql f = ComponiSqlMag(StatoLista());
    ImpostaIstruzione(QueryLista, f.Testo, f.Parametri);
    if (SelezioneAttiva()) EditSelezione->setText(f.Riepilogo);
    Griglia->SQLIniziale = f.Testo.split(QLatin1Char('\n'));
    Griglia->CaricaAspettoGriglia();
}

QColor TMagForm::ColoreCella(const QModelIndex& i) const
{
    if (!QueryLista.active() || QueryLista.isEmpty()) return QColor();
    if (i.column() != Griglia->ColonnaDiCampo(QStringLiteral("CODICE"))) return QColor();
    const int ct = Griglia->ColonnaDiCampo(QStringLiteral("TIPOARTICOLO"));
    const int cd = Griglia->ColonnaDiCampo(QStringLiteral("DISTINTA"));
    const QString tipo = ct >= 0 ? i.sibling(i.row(), ct).data(Qt::EditRole).toString() : QString();
    const qint64 distinta = cd >= 0 ? i.sibling(i.row(), cd).data(Qt::EditRole).toLongLong() : 0;
    const std::optional<QColor> c = ColoreCodiceMag(tipo, distinta);
    return c ? *c : QColor();
}

// Profile 102's mode on a window already open (the opening sets it before
// the list is first composed, Inizializzazione).
void TMagForm::SettaModalita102()
{
    FrameMagEdit1_1->SettaModalita102();
    Modalita102 = true;
    Griglia->NomeTabella.clear();
    ComponiListeCampi();
    if (CheckAspettoCampi102()) ForzaAspettoBase();
    ApriLista();
}

bool TMagForm::CheckAspettoCampi102()
{
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM STOASP1 WHERE CODICEPROGETTO = 200 AND CODICESITUAZIONE = 2 "
                                "AND CODICEUTENTE = :UTENTE AND NOMECAMPO IN ('PREZZOACQUISTONETTO','PERCONERI',"
                                "'NETTOPIUONERI','PERCRICARICOVENDITA','PREZZOMEDIO','PREZZOMEDIOPONDERATO')"));
        q.setParam(QStringLiteral("UTENTE"), ctx->NumUtente);
        q.open();
        const bool presenti = q.fieldByName(QStringLiteral("N")).asInteger() > 0;
        q.close();
        return presenti;
    } catch (const std::exception&) {
        return false;
    }
}

void TMagForm::ForzaAspettoBase()
{
    TTabXForm* ctx = Contesto();
    bool fallito = false;
    for (const char* tabella : {"STOASP1", "STOPOS1"}) {
        try {
            ctx->IBTransaction1.startIfNeeded();
            plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            q.setSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabella) +
                     QStringLiteral(" WHERE CODICEPROGETTO = 200 AND CODICESITUAZIONE = 2 AND CODICEUTENTE = :UTENTE"));
            q.setParam(QStringLiteral("UTENTE"), ctx->NumUtente);
            q.execSQL();
            ctx->IBTransaction1.commitRetaining();
        } catch (const std::exception&) {
            try {
                ctx->IBTransaction1.rollbackRetaining();
            } catch (...) {
            }
            fallito = true;
        }
    }
    if (fallito)
        avviso(QStringLiteral("È stato rilevato uno sfasamento tra i campi fisici della tabella e le colonne mostrate nella "
                              "griglia personalizzata.\nPer un utilizzo corretto e ottimale della finestra, si prega di "
                              "effettuare manualmente un \"Recupero aspetto base\"(click destro sulla griglia, Personalizza Griglia)"));
}

// ---------------------------------------------------------------- modes

QString TMagForm::CercaIDArticolo(const QString& codice, const QString& estensione)
{
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        articolo::Parametri p{{QStringLiteral("CODICE"), codice}};
        const QString sql = QStringLiteral("SELECT FIRST 1 ID FROM ANAMAG WHERE (CODICE=:CODICE) AND ") +
                            articolo::CondizioneEstensione(articolo::TabellaEstensione::Anamag, QStringLiteral("ESTENSIONE"),
                                                           estensione, p);
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, sql, p);
        q.open();
        const QString id = q.eof() ? QString() : q.fieldByName(QStringLiteral("ID")).asString();
        q.close();
        return id;
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return QString();
    }
}

void TMagForm::SettaPerRicerca()
{
    ModoRitorno = true;
    NascondiNonAttivi = true;
    ApriLista();
    MostraRicerche();
    TabSetMag->hide();
}

void TMagForm::SettaPerRicercaComponenteDistintaFashion(const QString& classificazione7)
{
    RicercaComponenteFashion = true;
    Classificazione7Fashion = classificazione7;
    SettaPerRicerca();
}

void TMagForm::SettaPerRicercaServizio(const QString& codicePersona, const QString& tipoPersona)
{
    RicercaServizio = true;
    CodicePersonaServizio = codicePersona;
    TipoPersonaServizio = tipoPersona;
    SettaPerRicerca();
}

bool TMagForm::SettaPerEditazione(const QString& codice, const QString& estensione)
{
    IDCorrente = CercaIDArticolo(codice, estensione);
    if (IDCorrente.isEmpty()) return false;
    if (!PosizionaSuChiave(IDCorrente.toLongLong())) return false;
    ModoRitorno = true;
    // "Edit &X" as the user presses it: the article is locked and the edit
    // page shown; "Memorizza" then closes with OK, "Annulla" with Cancel. A
    // read-only profile keeps the button disabled and the window browsing.
    FrameMagEdit1_1->ButtonEdit->click();
    return true;
}

void TMagForm::ConsultazioneConRitorna(const QString& codice, const QString& estensione)
{
    FrameMagEdit1_1->ButtonRitorna->show();
    if (codice.isEmpty()) return;
    const QString id = CercaIDArticolo(codice, estensione);
    if (id.isEmpty()) return;
    IDCorrente = id;
    FrameMagRicerche1->AnnullaCriteriDiRicerca();
    FrameMagRicerche1->EditID->setText(id);
    AttivaSelezioneClick();
}

void TMagForm::ConsultazioneSenzaRitorna(const QString& codice, const QString& estensione)
{
    ConsultazioneConRitorna(codice, estensione);
    FrameMagEdit1_1->ButtonRitorna->hide();
}

// ---------------------------------------------------------------- search page

void TMagForm::AttivaSelezioneClick()
{
    AttivaSelezione();
}

void TMagForm::AnnullaSelezioneClick()
{
    IDCorrente = ListaVuota() ? QString() : QueryLista.fieldByName(QStringLiteral("ID")).asString();
    FrameMagRicerche1->AnnullaCriteriDiRicerca();
    SettaSelezioneAttiva(false);
    ApriLista();
    if (!IDCorrente.isEmpty() && Contesto()->ValoreTabX(QStringLiteral("ForzaOrdIDDescAnaMag"), false) != QStringLiteral("1"))
        PosizionaSuChiave(IDCorrente.toLongLong());
}

void TMagForm::IncollaArticolo()
{
    // The paste takes the next value of the articles' generator only to
    // write the new article: the same value after it says nothing was
    // written (the dialog cancelled, the copy refused). A value that cannot
    // be read counts as changed.
    auto generatore = [this]() -> std::optional<qint64> {
        try {
            TTabXForm* ctx = Contesto();
            plat::Query q(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
            q.setSql(QStringLiteral("SELECT GEN_ID(IDANAMAGCOUNTER, 0) FROM RDB$DATABASE"));
            q.open();
            if (q.eof() || q.field(0)->isNull()) return std::nullopt;
            return q.field(0)->asInt64();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    const std::optional<qint64> prima = generatore();
    FrameMagEdit1_1->Incollaarticoloinritaglio1Click();
    if (prima && generatore() == prima) return;
    DopoIncollaArticolo();
}

void TMagForm::DopoIncollaArticolo()
{
    Griglia->AnnullaRicerca();
    AggiornaClick();
    QVariant nuovo;
    {
        plat::Query q(QueryLista.database(), QueryLista.transaction());
        q.setSql(QStringLiteral("SELECT MAX(ID) AS MAX_ID FROM ANAMAG"));
        q.open();
        if (!q.eof() && !q.field(0)->isNull()) nuovo = q.field(0)->asInt64();
    }
    if (SelezioneAttiva()) {
        FrameMagRicerche1->AnnullaCriteriDiRicerca();
        SettaSelezioneAttiva(false);
    }
    RiapriLista(nuovo);
}

void TMagForm::RicercheRitornaClick()
{
    if (ModoRitorno) {
        RitornaClick();
        return;
    }
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun record trovato"));
        return;
    }
    IDCorrente = QueryLista.fieldByName(QStringLiteral("ID")).asString();
    TabSetMag->setCurrentIndex(0);
}

void TMagForm::RicercheChiudiClick()
{
    if (ModoRitorno) {
        setModalResult(plat::mrCancel);
        return;
    }
    AnnullaSelezioneClick();
    TabSetMag->setCurrentIndex(0);
}

// ---------------------------------------------------------------- states and pages

void TMagForm::SettaggioInterfaccia(int modo)
{
    TFinestraRegistro::SettaggioInterfaccia(modo);
    // With the sale price from the base discounts the edit page stores the
    // article while it is edited (leaving the list price): no lock is held.
    if (modo == 2 && FrameMagEdit2_1->ScontiBase) {
        try { Transazione2.restart(); } catch (const std::exception&) {}
    }
    TabSetMag->setEnabled(modo == 0);
    if (modo == 0) {
        const QString infoAgg = infoAggApertura_ ? *std::exchange(infoAggApertura_, std::nullopt)
                                                 : Contesto()->ValoreTabX(QStringLiteral("AbilitaInfoAggAnaMag"), false);
        if (infoAgg == QStringLiteral("1"))
            FrameMagEdit1_1->EditUltimaPerc->setText(Contesto()->ValoreTabX(QStringLiteral("UltimaPerc"), false));
    }
}

void TMagForm::MostraRicerche()
{
    // The search page opens on an empty list too: it is where the list is
    // narrowed and widened again.
    forzaScheda_ = true;
    TabSetMag->setCurrentIndex(7);
    forzaScheda_ = false;
}

void TMagForm::TabSetMagChange(int scheda)
{
    if (scheda == schedaPrecedente_) return;
    if ((ListaVuota() && !forzaScheda_) || Modo != 0) {
        // Nothing to show on the other pages: the tab stays.
        QSignalBlocker b(TabSetMag);
        TabSetMag->setCurrentIndex(schedaPrecedente_);
        return;
    }
    QString messaggio;
    if (NoteBookMag->currentIndex() == 8 && !FrameMagDistintaFashion1->PuoChiudere(messaggio)) {
        // A bill row being edited keeps the page.
        QSignalBlocker b(TabSetMag);
        TabSetMag->setCurrentIndex(schedaPrecedente_);
        avviso(messaggio);
        return;
    }
    const int lasciata = schedaPrecedente_;
    schedaPrecedente_ = scheda;
    NoteBookMag->setCurrentIndex(scheda == 1 ? PaginaDistinta : scheda);
    if (lasciata == 1 && scheda == 0) RiapriLista(ChiaveCorrente());
    if (scheda == 5) {
        mostraListino();
        FrameMagFornAlt1->setVisible(!ListinoIncorporato);
    }
}

void TMagForm::mettiGriglia(int pagina)
{
    QWidget* dove = pagina == 7 ? FrameMagRicerche1->AreaGriglia : contenitoreGriglia0_;
    if (Griglia->parentWidget() == dove) return;
    Griglia->setParent(dove);
    dove->layout()->addWidget(Griglia);
    Griglia->show();
}

void TMagForm::NoteBookMagPageChanged()
{
    FrameMagEdit1_1->AbilitaControlli(false);
    // The frames not built yet have nothing to disable.
    if (auto* f = FrameMagRicerche1.ifBuilt()) f->AbilitaControlli(false);
    if (auto* f = FrameMagDistintaFashion1.ifBuilt()) f->AbilitaControlli(false);
    AbilitaControlliCli(false);
    if (auto* f = FrameMagFornAlt1.ifBuilt()) f->AbilitaControlli(false);
    if (auto* f = FrameMagStoProFo1.ifBuilt()) f->AbilitaControlli(false);
    if (auto* f = FrameMagStorico1.ifBuilt(); f && f->Inizializzato()) f->AbilitaControlli(false);
    switch (NoteBookMag->currentIndex()) {
    case 0:
        FrameMagEdit1_1->AbilitaControlli(NoteBook->currentIndex() == 0);
        mettiGriglia(0);
        break;
    case 1:
        PaginaDistintaMag->PaginaMostrata();
        break;
    case 8:
        FrameMagDistintaFashion1->AbilitaControlli(true);
        if (!ListaVuota())
            FrameMagDistintaFashion1->CaricaArticolo(QueryMag.fieldByName(QStringLiteral("CODICE")).asString(),
                                                     QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).asString());
        break;
    case 2:
        abilitaCreaLavCatene();
        PaginaLavorazioniMag->PaginaMostrata();
        break;
    case 3:
        FrameMagStorico1->AbilitaControlli(true);
        break;
    case 4:
        FrameMagStoProFo1->AbilitaControlli(true);
        FrameMagStoProFo1->Clear();
        break;
    case 5:
        PaginaFornitoriMostrata();
        break;
    case 6:
        if (!RicercaClienti) {
            TTabXForm* ctx = Contesto();
            RicercaClienti = CreaRicercheInPannello(ctx->NumUtente, 0, DM()->SlotContesto, RichiestaRicercaClienti(), Pagina[6]);
            if (RicercaClienti) {
                IncorporaRicercheInPannello(RicercaClienti, Pagina[6]);
                RicercaClienti->ButtonChiudi->show();
                RicercaClienti->setGestoreRitorna([this] { ClientiRicercheButtonRitornaClick(); });
                disconnect(RicercaClienti->ButtonChiudi, nullptr, RicercaClienti, nullptr);
                connect(RicercaClienti->ButtonChiudi, &QPushButton::clicked, this, [this] { ClientiRicercheButtonChiudiClick(); });
                // The search's refresh ends the context's main transaction,
                // which the article list reads on: the list is reopened on
                // the article it stood on.
                connect(RicercaClienti->ButtonRefresh, &QPushButton::clicked, this, [this] {
                    if (!QueryLista.active()) RiapriLista(chiaveClienti_);
                });
            }
        }
        if (RicercaClienti) {
            AbilitaControlliCli(true);
            chiaveClienti_ = ChiaveCorrente();
            try {
                RicercaClienti->QueryMain.close();
                RicercaClienti->QueryMain.open();
            } catch (const std::exception& e) {
                errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), testo(e)));
            }
        }
        break;
    case 7:
        FrameMagRicerche1->AbilitaControlli(true);
        mettiGriglia(7);
        FrameMagRicerche1->FrameEnter();
        break;
    default: break;
    }
}

void TMagForm::DisabilitaEditazione()
{
    SoloConsultazione = true;
    // The register's own commands refuse as well.
    SolaLettura = true;
    if (TFrameMagFornAlt* f = FrameMagFornAlt1.ifBuilt()) f->EditazioneDisabilitata = true;
    FrameMagEdit1_1->DisabilitaEditazione();
    DisabilitaComandiArticolo(this);
    if (TPaginaDistinta* p = PaginaDistintaMag.ifBuilt()) p->DisabilitaEditazione();
    FrameMagEdit1_1->ButtonNomenclature->setEnabled(false);
    if (TPaginaLavorazioni* p = PaginaLavorazioniMag.ifBuilt()) p->DisabilitaEditazione();
    // The list shows the same rows read only: it is opened when it is not
    // (at the window's opening it has just been).
    if (!QueryLista.active()) ApriLista();
    abilitaCreaLavCatene();
}

void TMagForm::DisabilitaEditazione2()
{
    SoloConsultazione = true;
    // The register's own commands refuse as well.
    SolaLettura = true;
    if (TFrameMagFornAlt* f = FrameMagFornAlt1.ifBuilt()) f->EditazioneDisabilitata = true;
    FrameMagEdit1_1->DisabilitaEditazione2();
    DisabilitaComandiArticolo(this);
    if (TPaginaDistinta* p = PaginaDistintaMag.ifBuilt()) p->DisabilitaEditazione();
    FrameMagEdit1_1->ButtonNomenclature->setEnabled(false);
    if (TPaginaLavorazioni* p = PaginaLavorazioniMag.ifBuilt()) p->DisabilitaEditazione();
    // The list shows the same rows read only: it is opened when it is not
    // (at the window's opening it has just been).
    if (!QueryLista.active()) ApriLista();
    abilitaCreaLavCatene();
}

void TMagForm::abilitaCreaLavCatene()
{
    if (NoteBookMag->currentIndex() == 2 && !tipoLavorazioniLetto_) {
        // Read when the page is first shown: a page not shown costs the
        // opening nothing.
        tipoLavorazioniLetto_ = true;
        ButtonCreaLavCatene->setVisible(Contesto()->ValoreTabX(QStringLiteral("TipoLavorazioni"), false) == QStringLiteral("1"));
    }
    ButtonCreaLavCatene->setEnabled(FlussoLavorazioni && !SoloConsultazione);
}

// ---------------------------------------------------------------- customers and price list pages

QString TMagForm::RichiestaRicercaClienti()
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CLIENTI"), 504, 1, 1,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("RAGSOC"), QStringLiteral("Rag. Soc.")},
                    {QStringLiteral("PI"), QStringLiteral("PI")},
                    {QStringLiteral("CITTA"), QStringLiteral("Citta")}},
                   QStringLiteral("CODICE"), QString(), QString());
    return GeneraTestoXML(r);
}

void TMagForm::AbilitaControlliCli(bool on)
{
    if (!RicercaClienti) return;
    for (QPushButton* b : {RicercaClienti->ButtonChiudi, RicercaClienti->ButtonRefresh, RicercaClienti->ButtonAttivaSel,
                           RicercaClienti->ButtonAnnSel, RicercaClienti->ButtonRitorna})
        b->setEnabled(on);
}

void TMagForm::ClientiRicercheButtonRitornaClick()
{
    if (!RicercaClienti) return;
    plat::Query& q = RicercaClienti->QueryMain;
    try {
        if (!q.active() || q.isEmpty()) {
            avviso(QStringLiteral("Nessun record trovato"));
            return;
        }
        CodiceClientePrezzi = q.fieldByName(QStringLiteral("CODICE")).asString();
        plat::Field* rs = q.findField(QStringLiteral("RAGSOC"));
        RagSocClientePrezzi = rs ? rs->asString() : QString();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    emit clienteScelto(CodiceClientePrezzi, RagSocClientePrezzi);
    TabSetMag->setCurrentIndex(0);
}

void TMagForm::ClientiRicercheButtonChiudiClick() { TabSetMag->setCurrentIndex(0); }

void TMagForm::mostraListino()
{
    if (listinoChiesto_ && !ListinoIncorporato) return;   // no price list to serve
    if (!listinoChiesto_) {
        listinoChiesto_ = true;
        if (Contesto()->ValoreTabX(QStringLiteral("ModalitaFornMag"), false) != QStringLiteral("1")) return;
    }
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = Pagina[5];
    r.Modo = ModoRitorno ? QStringLiteral("ConRitorno") : QString();
    r.Codice = FrameMagEdit1_1->EditCodice->text();
    r.Finestra = ListinoIncorporato;
    r.Torna = [this] { ListinoButtonChiudiClick(); };
    try {
        if (ApriFinestra(Finestre::ListinoIncorporato, r)) ListinoIncorporato = r.Finestra;
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

void TMagForm::ListinoButtonChiudiClick() { TabSetMag->setCurrentIndex(0); }

void TMagForm::liberaPagineIncorporate()
{
    delete RicercaClienti;
    RicercaClienti = nullptr;
    delete ListinoIncorporato;
    ListinoIncorporato = nullptr;
}

bool TMagForm::keyPressed(QKeyEvent* e)
{
    const int pagina = NoteBookMag->currentIndex();
    switch (e->key()) {
    case Qt::Key_F5:
        if (pagina == 0 || pagina == 7) {
            Griglia->RicercaSuCampoCorrente();
            return true;
        }
        return false;
    case Qt::Key_F11:
        if (TabSetMag->currentIndex() > 0 && Modo == 0) {
            SpostaScheda(TabSetMag, -1, 7);
            if (TabSetMag->currentIndex() == 0) Griglia->setFocus();
            return true;
        }
        return false;
    case Qt::Key_F12:
        if (TabSetMag->currentIndex() < 7) {
            SpostaScheda(TabSetMag, 1, 7);
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the history page runs its query, from a field as from a
        // choice of the page; a focused push button keeps its own Enter.
        if (pagina == 3 && FrameMagStorico1 && FrameMagStorico1->isEnabled() &&
            !qobject_cast<QPushButton*>(QApplication::focusWidget())) {
            FrameMagStorico1->EseguiInterrogazione();
            return true;
        }
        return false;
    default: return false;
    }
}

void TMagForm::FrameMagEdit1_1ButtonDistintaClick()
{
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun articolo selezionato"));
        return;
    }
    TabSetMag->setCurrentIndex(1);
}

void TMagForm::FrameMagEdit1_1ButtonLavorazioniClick()
{
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun articolo selezionato"));
        return;
    }
    TabSetMag->setCurrentIndex(2);
}

bool TMagForm::canClose()
{
    TPaginaLavorazioni* lavorazioni = PaginaLavorazioniMag.ifBuilt();
    if (lavorazioni && (lavorazioni->StatoDistLav != 0 || lavorazioni->StatoDistArt != 0)) {
        if (plat::Form::shuttingDown()) {
            lavorazioni->ButtonAnnullaDistLavClick();
            lavorazioni->ButtonAnnullaDistArtClick();
            return true;
        }
        avviso(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"));
        return false;
    }
    QString messaggio;
    TFrameMagDistintaFashion* fashion = FrameMagDistintaFashion1.ifBuilt();
    if (fashion && !fashion->PuoChiudere(messaggio)) {
        if (plat::Form::shuttingDown()) {
            fashion->AnnullaClick();
            return true;
        }
        avviso(messaggio);
        return false;
    }
    // An edit of the bill page is ended by its own Memorizza or Annulla.
    if (PaginaDistintaMag.built() && PaginaDistintaMag->StatoDistinta != 0) {
        if (plat::Form::shuttingDown()) {
            PaginaDistintaMag->FrameMagDistintaPulsanti1ButtonAnnullaClick();
            return true;
        }
        avviso(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"));
        return false;
    }
    return TFinestraRegistro::canClose();
}

void TMagForm::onClose(plat::CloseAction& action)
{
    if (FrameMagStorico1.built() && FrameMagStorico1->Inizializzato()) {
        try {
            Contesto()->SettaValoreTabX(QStringLiteral("OrdinamentoStoMag"),
                                        FrameMagStorico1->RadioOrdCausale->isChecked() ? QStringLiteral("1")
                                                                                       : QStringLiteral("0"),
                                        true);
        } catch (const std::exception&) {
        }
        QueryStorico.close();
        FrameMagStorico1->LiberaMemoria();
    }
    liberaPagineIncorporate();
    liberaModuloAzinel();
    TFinestraRegistro::onClose(action);
}

// ---------------------------------------------------------------- record flow

// "&Nuovo" has its own steps (InserimentoBase): the window enters
// insertion on the row they wrote (IDCorrente).
bool TMagForm::ChiediNuovoCodice(QString&) { return false; }
void TMagForm::SettaPerInserimento(const QString&) { FrameMagEdit2_1->SettaPerInserimento(IDCorrente); }

void TMagForm::SettaPerEditazione()
{
    IDCorrente = QueryMag.fieldByName(QStringLiteral("ID")).asString();
    FrameMagEdit2_1->SettaPerEditazione();
}

bool TMagForm::Memorizza(const QString&, int modo) { return FrameMagEdit2_1->Memorizza(IDCorrente, modo); }

void TMagForm::FrameMagEdit2_1ButtonMemorizzaClick()
{
    if (Modo == 0) return;
    // The page ends the edit lock just before it writes; a save refused or
    // failed while editing takes the lock again, so that the user's input
    // can be corrected and stored.
    if (!MemorizzaSegnalando([this] { return FrameMagEdit2_1->Memorizza(IDCorrente, Modo); })) {
        if (Modo == 2 && !FrameMagEdit2_1->ScontiBase) riprendiBlocco();
        return;
    }
    try { Transazione2.restart(); } catch (const std::exception&) {}
    const qint64 id = IDCorrente.toLongLong();
    if (SelezioneAttiva() && !FrameMagRicerche1->PresenzaInGriglia(id)) SettaSelezioneAttiva(false);
    if (Contesto()->ValoreTabX(QStringLiteral("ForzaOrdIDDescAnaMag"), false) != QStringLiteral("1")) {
        RiapriLista(QVariant(id));
    } else {
        FrameMagRicerche1->EditID->setText(IDCorrente);
        try { Contesto()->IBTransaction1.restart(); } catch (const std::exception&) {}
        AttivaSelezioneClick();
    }
    try {
        if (!ListaVuota()) {
            PushArticoloRecente(QueryMag.fieldByName(QStringLiteral("CODICE")).asString(),
                                QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).asString(),
                                QueryMag.fieldByName(QStringLiteral("ID")).asInteger());
            ControlloConcatenazioneCodEst(QueryMag.fieldByName(QStringLiteral("ID")).asInteger(),
                                          QueryMag.fieldByName(QStringLiteral("CODICE")).asString(),
                                          QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).asString());
        }
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
    SettaggioInterfaccia(0);
    if (ModoRitorno) setModalResult(plat::mrOk);
}

void TMagForm::FrameMagEdit2_1ButtonAnnullaClick()
{
    if (Modo == 0) return;
    const int riga = QueryMag.recNo();
    try { Transazione2.restart(); } catch (const std::exception&) {}
    if (Modo == 1) {
        // The rows the insertion created go again.
        TTabXForm* ctx = Contesto();
        try {
            ctx->IBTransaction1.startIfNeeded();
            QStringList tabelle = {QStringLiteral("ANAMAG")};
            if (Pag2AnaMag) tabelle << QStringLiteral("ANAMAG2");
            for (const QString& t : tabelle) {
                plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
                st.setSql(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE ID=:ID"));
                st.setParam(QStringLiteral("ID"), IDCorrente.toLongLong());
                st.execute();
            }
            ctx->IBTransaction1.commitRetaining();
        } catch (const std::exception&) {
            try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
            errore(QStringLiteral("Errore interno: cancellare manualmente il record con ID ") + IDCorrente);
        }
    }
    RiapriLista(Modo == 2 ? QVariant(IDCorrente.toLongLong()) : QVariant(), riga);
    SettaggioInterfaccia(0);
    if (ModoRitorno) setModalResult(plat::mrCancel);
}

void TMagForm::PushArticoloRecente(const QString& codice, const QString& estensione, qint64 id)
{
    if (!ArticoliRecenti.empty() && ArticoliRecenti.front().ID == id) return;
    ArticoliRecenti.insert(ArticoliRecenti.begin(), TReferenzeStack{codice, estensione, id});
    if (ArticoliRecenti.size() > 10) ArticoliRecenti.resize(10);
}

void TMagForm::ControlloConcatenazioneCodEst(qint64 id, const QString& codice, const QString& estensione)
{
    TTabXForm* ctx = Contesto();
    const QString concatenazione = ApiceAcuto(codice + estensione);
    qint64 quanti = 0;
    try {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE ID<>:ID AND CODICE||COALESCE(ESTENSIONE,'')=:CONCAT"));
        st.setParam(QStringLiteral("ID"), id);
        st.setParam(QStringLiteral("CONCAT"), concatenazione);
        st.execQuery();
        quanti = st.eof() ? 0 : st.field(0).asInteger();
        st.close();
        tr.rollback();
    } catch (const std::exception&) {
        return;
    }
    if (quanti <= 0) return;
    TErroreSireloForm f(this);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) f.setIconFile(icona);
    f.LabelAvviso->setText(QStringLiteral("Attenzione: la concatenazione di CODICE + ESTENSIONE produce l'identificatore \"") +
                           concatenazione +
                           QStringLiteral("\" che coincide con 1 o più articoli già presenti in anagrafica"));
    f.showModal();
}

void TMagForm::FrameMagEdit1_1ButtonStampaEticClick()
{
    if (ListaVuota()) {
        plat::messageDlg(QStringLiteral("Nessun articolo selezionato"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    TStEtAnamForm f(this, SlotDataModule, QueryMag.fieldByName(QStringLiteral("ID")).asString());
    f.setWindowIcon(windowIcon());
    f.showModal();
}

} // namespace warf
