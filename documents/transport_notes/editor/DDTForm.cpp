#include "documents/transport_notes/editor/DDTForm.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "documents/core/editor/Aiutante.h"
#include "documents/core/dialogs/Allegati.h"
#include "documents/core/lert/DMLert.h"
#include "warehouse/data/DMWarf.h"
#include "documents/transport_notes/commands/ComandiSerialiDDT.h"
#include "documents/transport_notes/editor/VerificheDDT.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/list/FrameDDTRicerche.h"
#include "documents/transport_notes/rows/ComandiRigheAssistite.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "documents/transport_notes/rows/DicitureDDT.h"
#include "framework/ui/grid/DelegatoCelle.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

TDescrittoreDocumento descrittore(bool carico)
{
    TDescrittoreDocumento d;
    d.TipoLinea = carico ? QStringLiteral("DCAR") : QStringLiteral("DDT");
    d.TabellaTestata = carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    d.TabellaRighe = carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    d.ColonnaDocumento = QStringLiteral("CODICEDOCUMENTO");
    d.Carico = carico;
    d.Titolo = carico ? QStringLiteral("Gestione DDT carico") : QStringLiteral("Gestione DDT");
    d.SchedaTestata = carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    d.ParametroUltimaLinea = carico ? QStringLiteral("UltimaLineaDDTCar") : QStringLiteral("UltimaLineaDDT");
    d.MessaggioLineaNonValida =
        carico ? QStringLiteral("Linea DDT carico impostata non valida") : QStringLiteral("Linea DDT impostata non valida");
    d.MotivoMovimentato =
        carico ? QStringLiteral("CARICO MAGAZZINO GIA' EFFETTUATO") : QStringLiteral("SCARICO MAGAZZINO GIA' EFFETTUATO");
    d.MotivoFatturato = QStringLiteral("DOCUMENTO GIA' FATTURATO");
    d.EccezioneFatturato = QStringLiteral("ConsentiManAvanzDDTFatt");
    d.ChiusuraEliminaVuoto = true;
    d.SituazioneFinestra =
        carico ? TDataModuleLert::SituazioneFinestraDDTCar : TDataModuleLert::SituazioneFinestraDDT;
    d.SituazioneLista = carico ? TDataModuleLert::SituazioneListaDDTCar : TDataModuleLert::SituazioneListaDDT;
    return d;
}

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

const TDescrittoreDocumento& DescrittoreDDT(bool carico)
{
    static const TDescrittoreDocumento uscita = descrittore(false);
    static const TDescrittoreDocumento carico_ = descrittore(true);
    return carico ? carico_ : uscita;
}

// The rows frame as the skeleton sees it.
class TDDTForm::Righe_ : public TRigheEditor {
public:
    Righe_(TFrameDDTTestoEdit& f, const bool& conteggio) : f_(f), conteggio_(conteggio) {}
    plat::MemTable& Righe() override { return f_.TableTesto(); }
    void Carica(const QString& id) override
    {
        f_.CaricaTesto(id);
        // After the first logged deletion the count of logged rows follows
        // the note whose rows are open (hidden for a note without any).
        if (conteggio_) f_.CheckRigheEliminate();
        if (DopoCarica) DopoCarica(id);
    }
    // The editor's steps once the note's rows are loaded.
    std::function<void(const QString&)> DopoCarica;
    bool Memorizza(const QString& id) override { return f_.Memorizza(id); }
    void NuovaRiga() override { f_.NuovaRiga(); }
    void InserimentoRiga() override { f_.InserimentoRiga(); }
    void EliminaRigaCorrente() override { f_.EliminaRigaCorrente(); }
    void ImpostaSolaLettura(bool solaLettura, const QString& motivo) override
    {
        f_.TestoSolaLettura = solaLettura;
        f_.LabelSolaLettura->setText(motivo);
        f_.LabelSolaLettura->setVisible(!motivo.isEmpty());
        f_.ControlliSolaLettura(!solaLettura);
    }
    void AbilitaControlli(bool abilita) override { f_.AbilitaControlli(abilita); }
    void PersonalizzaGriglia(QTableView& griglia) override { f_.PersonalizzaGridTesto(griglia); }
    int SituazioneGriglia() const override { return f_.SituazioneGriglia(); }
    void SettaFocusIniziale() override { f_.SettaFocusIniziale(); }

private:
    TFrameDDTTestoEdit& f_;
    const bool& conteggio_;
};

// The header frame as the skeleton sees it.
class TDDTForm::Testata_ : public TTestataEditor {
public:
    explicit Testata_(TFrameDDTEdit2& f) : f_(f) {}
    void SettaPerInserimento(const QString& id) override { f_.SettaPerInserimento(id); }
    void SettaPerEditazione() override { f_.SettaPerEditazione(); }
    void AbilitaControlli(bool abilita) override { f_.AbilitaControlli(abilita); }
    void SettaFocusIniziale() override { f_.SettaFocusIniziale(); }
    bool Memorizza(const QString& id, TModoTestata modo) override { return f_.Memorizza(id, int(modo)); }

private:
    TFrameDDTEdit2& f_;
};

TDDTForm::TDDTForm(QWidget* owner, bool modoCarico, TTabXForm** slotContesto)
    : TEditorDocumento(DescrittoreDDT(modoCarico), slotContesto, owner), ModoCarico(modoCarico),
      IdDDTCorrente(Stato.IdCorrente)
{
    setObjectName(modoCarico ? QStringLiteral("DDTCarForm") : QStringLiteral("DDTForm"));
    QFont f(QStringLiteral("Tahoma"));
    setFont(f);
    creaFrame();
    Inizializzazione();
    passiChiusuraDDT();
}

TDDTForm::~TDDTForm()
{
    EliminaAiutanti(*this);
    if (QTableView* g = GridTesto.ifBuilt()) g->setModel(nullptr);
    righe_.reset();
    testata_.reset();
}

void TDDTForm::creaFrame()
{
    FrameDDTEdit1_1 = new TFrameDDTEdit1(this);
    FrameDDTEdit1_1->setObjectName(QStringLiteral("FrameDDTEdit1_1"));
    LayoutConsultazione->addWidget(FrameDDTEdit1_1);
    // The header and search pages are made when first needed.
    CostruzioneDifferita(PaginaTestata, [this] { creaTestata(); });
    FrameDDTEdit2_1.Differisci([this] { CostruisciPagina(PaginaTestata); });
    CostruzioneDifferita(PaginaRicerche, [this] { creaRicerche(); });
    FrameDDTRicerche1.Differisci([this] { CostruisciPagina(PaginaRicerche); });

    // The rows page is made when first needed.
    CostruzioneDifferita(PaginaTesto, [this] { creaTesto(); });
    FrameDDTTestoEdit1.Differisci([this] { CostruisciPagina(PaginaTesto); });
    FrameDDTTestoButton1.Differisci([this] { CostruisciPagina(PaginaTesto); });
    ButtonEscFT.Differisci([this] { CostruisciPagina(PaginaTesto); });

    // The vehicle panel comes with the rows page.
    for (TFrameDifferito<QPushButton>* b : {&ButtonOrdiniVeicoli, &ButtonAutoveicoli, &ButtonLavorazioni})
        b->Differisci([this] { CostruisciPagina(PaginaTesto); });
    PanelVeicoli.Differisci([this] { CostruisciPagina(PaginaTesto); });
    EditVeicolo.Differisci([this] { CostruisciPagina(PaginaTesto); });
    MemoDescrVeicolo.Differisci([this] { CostruisciPagina(PaginaTesto); });

    PopupTesto = new QMenu(PaginaNotebook(PaginaTesto));
    PopupTesto->setObjectName(QStringLiteral("PopupTesto"));
    // The row editor's items come with the rows page: a menu asked for
    // before it was ever shown makes it first.
    connect(PopupTesto, &QMenu::aboutToShow, this, [this] { plat::runGuarded([this] { CostruisciPagina(PaginaTesto); }, this); });
    SegnalaIntegrazioniPronte = PopupTesto->addAction(QStringLiteral("Segnala integrazioni pronte"));
    SegnalaIntegrazioniPronte->setVisible(false);
    GridTesto.addPrepare([this](QTableView& g) {
        g.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&g, &QWidget::customContextMenuRequested, this, [this, griglia = &g](const QPoint& p) {
            bool visibile = false;
            for (QAction* a : PopupTesto->actions()) visibile = visibile || a->isVisible();
            if (visibile) PopupTesto->popup(griglia->viewport()->mapToGlobal(p));
        });
    });
    connect(SegnalaIntegrazioniPronte, &QAction::triggered, this, [this] { SegnalaIntegrazioniProntaClick(); });
}

void TDDTForm::Inizializzazione()
{
    TDataModuleLert* dm = ModuloDocumenti();
    // Icon, then the state the window starts from.
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFileInfo::exists(icona)) setIconFile(icona);
    Stato.SolaLettura = false;
    AcquisizioneOrdiniInCorso = false;
    SaltaSplitUbicazioni = false;
    SalvaUltimaLinea = true;
    // Frames, each on the context, the data module and the kind; the data
    // module with a hooks module.
    PreparaFrameLista(*FrameDDTEdit1_1);
    // The company settings of the opening, the list frame's among them, in
    // one reading: the frame takes its own from it until the opening ends.
    QStringList nomi = TFrameDDTEdit1::Impostazioni();
    for (const char* n :
         {"NCopieDDT", "NCopieDDTV", "AbilitaGestioneVeicoli", "AbilitaTagBrivon", "AbilitaVeicoli", "TitoloOrdVeicoli"})
        nomi << QString::fromLatin1(n);
    const TFrameListaDocumento::TImpostazioniApertura tabx(*FrameDDTEdit1_1, nomi);
    // The copies settings of the print, handed on in the call parameters.
    for (const QString& nome : {QStringLiteral("NCopieDDT"), QStringLiteral("NCopieDDTV")}) CopiaInParametriChiamata(nome);
    GestioneVeicoli = !ModoCarico && tabx("AbilitaGestioneVeicoli") == QLatin1String("1");
    TabellaTestataDDT = Descrittore.TabellaTestata;
    TabellaRigheDDT = Descrittore.TabellaRighe;
    ImpostaTitolo(Descrittore.Titolo);

    GridLista->CampiPersonalizzati = QStringList{QStringLiteral("RAGSOC1")};
    GridLista->CampiPersonalizzatiDecodifica = QStringList{QStringLiteral("FORNITO.RAGSOC")};

    // The list page's popup: the alternative names of exploded kits' components.
    if (tabx("AbilitaTagBrivon") == QLatin1String("1")) {
        auto* popup = new QMenu(GridLista);
        popup->setObjectName(QStringLiteral("PopupLista"));
        QAction* nomi = popup->addAction(QStringLiteral("Assegna nomenclature alternative ai componenti"));
        nomi->setObjectName(QStringLiteral("Assegnanomenclaturealternativeaicomponenti1"));
        GridLista->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(GridLista, &QWidget::customContextMenuRequested, this,
                [this, popup](const QPoint& p) { popup->popup(GridLista->viewport()->mapToGlobal(p)); });
        connect(nomi, &QAction::triggered, this, [this] {
            plat::runGuarded(
                [this] {
                    TNotaDiciture n;
                    n.Genitore = this;
                    n.Modulo = ModuloDocumenti();
                    n.Carico = ModoCarico;
                    if (QueryLista.active() && !QueryLista.isEmpty()) {
                        if (plat::Field* f = QueryLista.findField(QStringLiteral("ID"))) n.IdNota = f->asString();
                        if (plat::Field* f = QueryLista.findField(QStringLiteral("SCARICATO"))) n.Scaricato = f->asString();
                    }
                    n.InModifica = !n.IdNota.isEmpty() && IdDDTCorrente == n.IdNota;
                    // The lock taken is let go at once: the note is only
                    // checked to be free.
                    n.Blocca = [this] {
                        if (!LockDDT()) return false;
                        Transazione2.restart();
                        return true;
                    };
                    AssegnaNomenclatureAlternative(n);
                },
                this);
        });
    }

    FrameDDTEdit1_1->ModoCarico = ModoCarico;
    FrameDDTEdit1_1->GestioneVeicoli = GestioneVeicoli;
    cellaModulo_ = dm;
    // The verification pages, built by the picking subsystem when it is
    // there; empty pages otherwise.
    for (const auto& [pagina, nome] : {std::pair{PaginaBarcodeVer, Finestre::VerificaBarcodeDDT},
                                       std::pair{PaginaImballoVer, Finestre::VerificaImballoDDT},
                                       std::pair{PaginaCaricoBarcodeVer, Finestre::VerificaBarcodeDDTCar}}) {
        if (TApertura apri = Apertura(nome)) {
            TRichiestaApertura r;
            r.SlotContesto = dm->SlotContesto;
            r.Padre = PaginaNotebook(pagina);
            r.Codice = ModoCarico ? QStringLiteral("1") : QStringLiteral("0");
            apri(r);
            if (r.Finestra) PaginaNotebook(pagina)->layout()->addWidget(r.Finestra);
        }
    }
    collegaPulsanti();

    veicoliAbilitati_ = tabx("AbilitaVeicoli") == QLatin1String("1");
    if (veicoliAbilitati_) titoloOrdiniVeicoli_ = tabx("TitoloOrdVeicoli");

    // The list frame selects the user's last line of the kind and opens
    // the list on it; a line that is not valid falls back to the first
    // entry of the combo.
    FrameDDTEdit1_1->Inizializza();
    const QString linea = ModoCarico ? dm->UltimaLineaDDTCar : dm->UltimaLineaDDT;
    if (linea.isEmpty()) {
        Avviso(Descrittore.MessaggioLineaNonValida);
        if (FrameDDTEdit1_1->ComboLinea->count() > 0) {
            FrameDDTEdit1_1->ComboLinea->setCurrentIndex(0);
            FrameDDTEdit1_1->ComboLineaSelect();
        }
    }
    ApriLista();

    // The configured external call of the list page.
    const bool chiamata = dm->ProceduraEsternaPersonalizzata(QStringLiteral("DDT"), QStringLiteral("1"), DLLChiamataEsterna,
                                                            FunzioneChiamataEsterna, EtichettaChiamataEsterna);
    FrameDDTEdit1_1->ButtonChiamateEsterneDDT1->setVisible(chiamata);
    if (chiamata) FrameDDTEdit1_1->ButtonChiamateEsterneDDT1->setText(EtichettaChiamataEsterna);

    FrameDDTEdit1_1->EditRicercaSerDoc->setFocus();
    if (tabx("NotePiccoleTestoDoc", true) == QLatin1String("1")) NoteBook->setFixedWidth(1003);
}

const QStringList& TDDTForm::ListaTipiDoc()
{
    caricaTipiLinee();
    return tipiDoc_;
}

const QStringList& TDDTForm::ListaTipiCliFor()
{
    caricaTipiLinee();
    return tipiCliFor_;
}

void TDDTForm::caricaTipiLinee()
{
    // Once for the window, as its opening read them before.
    if (tipiLineeLetti_) return;
    tipiLineeLetti_ = true;
    try {
        // A catalogue read at each opening: kept prepared on the archive's
        // shared read-only transaction.
        plat::Statement& st = Contesto()->IBDatabase1.readStatement(
            QStringLiteral("SELECT A.TIPODOCUMENTO, A.COLLEGATOACLIOFOR FROM TIPIDOC A LEFT JOIN LINEE B ON "
                           "(A.LINEA = B.NOME) WHERE (B.TIPO = :TIPO)"));
        st.setParam(QStringLiteral("TIPO"), Descrittore.TipoLinea);
        for (st.execQuery(); !st.eof(); st.next()) {
            tipiDoc_ << st.field(0).asString();
            tipiCliFor_ << st.field(1).asString().trimmed();
        }
        st.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

void TDDTForm::collegaPulsanti()
{
    TFrameDDTEdit1* l = FrameDDTEdit1_1;
    // What writes stays disabled for a read-only user, whatever the list's
    // state enables.
    ComandiScrittura({l->ButtonNuovo, l->ButtonEdit, l->ButtonElimina, l->ButtonScaricaMagazzino, l->ButtonClientiConOrdini,
                      l->ButtonCliConBackOrd, l->ButtonTrasporto, l->ButtonIntestFatt, l->ButtonProduzione});
    connect(l->ButtonTesto, &QPushButton::clicked, this, [this] { FrameDDTEdit1_1ButtonTestoClick(); });
    connect(l->ButtonAggiorna, &QPushButton::clicked, this,
            plat::guarded([this] { FrameDDTEdit1_1ButtonAggiornaClick(); }, this));
    connect(l->ButtonChiamateEsterneDDT1, &QPushButton::clicked, this,
            plat::guarded([this] { FrameDDTEdit1_1ButtonChiamateEsterneDDT1Click(); }, this));
    connect(l->ButtonRicerche, &QPushButton::clicked, this, [this] { MostraPagina(PaginaRicerche); });
    connect(l->ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    collegaComandi();
    // The serial commands: their popup items (their two buttons come with
    // the rows page).
    comandiSeriali_ = CollegaComandiSerialiDDT(*this);
    collegaStampa();
    collegaVerifiche();
    collegaUbicazioni();
    collegaCambioLinea();
    collegaTestoRapido();
    // The commands of later steps (movement, orders, production).
    connect(l->ButtonScaricaMagazzino, &QPushButton::clicked, this, [this] { FrameDDTEdit1_1ButtonScaricaMagazzinoClick(); });
    for (QPushButton* b : {l->ButtonClientiConOrdini, l->ButtonCliConBackOrd, l->ButtonDataNumero, l->ButtonTipoDoc,
                           l->ButtonProduzione})
        if (b) connect(b, &QPushButton::clicked, this, [] { Informazione(TestoFinestraNonDisponibile()); });
    l->ButtonOperatore.addPrepare([this](QPushButton& b) {
        connect(&b, &QPushButton::clicked, this, [] { Informazione(TestoFinestraNonDisponibile()); });
    });

    // F4 on the rows page frees the current row's article for a new code;
    // the key stays the other pages' own (the packing check edits its row's
    // packing text with it).
    QWidget* paginaTesto = PaginaNotebook(PaginaTesto);
    auto* libera = new QShortcut(QKeySequence(Qt::Key_F4), paginaTesto ? paginaTesto : this);
    libera->setContext(Qt::WidgetWithChildrenShortcut);
    connect(libera, &QShortcut::activated, this, [this] {
        QWidget* pagina = PaginaNotebook(PaginaTesto);
        if (!pagina || !pagina->isVisible()) return;
        Liberacodicearticolo1Click();
    });
    collegaFileRighe();
    collegaStrumentiRighe();
    collegaVeicoli();
    collegaOrdiniSospesi();
    collegaSerDoc();
    collegaLotti();
}

void TDDTForm::creaTesto()
{
    TDataModuleLert* dm = ModuloDocumenti();
    creaPannelloVeicoli();
    // The frames on the context, the data module and the kind, read first:
    // a build that fails leaves nothing behind, and is tried again.
    auto nuovaRighe = std::make_unique<TFrameDDTTestoEdit>(this);
    TFrameDDTTestoEdit* e = nuovaRighe.get();
    e->setObjectName(QStringLiteral("FrameDDTTestoEdit1"));
    e->SlotContesto = dm->SlotContesto;
    e->ModuloDocumenti = dm;
    e->ModoCarico = ModoCarico;
    e->Stato = &Stato;
    e->Inizializza();
    auto nuovaBarra = std::make_unique<TFrameDDTTestoButton>(this);
    TFrameDDTTestoButton* b = nuovaBarra.get();
    b->setObjectName(QStringLiteral("FrameDDTTestoButton1"));
    b->SlotContesto = dm->SlotContesto;
    b->ModuloDocumenti = dm;
    b->ModoCarico = ModoCarico;
    b->Inizializza();
    const QString ubicazioni = dm->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false);
    b->ButtonProponiUbicazioni->setVisible(!ubicazioni.isEmpty() && ubicazioni != QLatin1String("0"));

    // Both frames are assigned before anything reaches either.
    FrameDDTTestoEdit1 = nuovaRighe.release();
    FrameDDTTestoButton1 = nuovaBarra.release();
    LayoutTestoSopra->insertWidget(0, e);
    LayoutTestoSotto->insertWidget(0, b);
    ComandiScrittura({b->ButtonBarcodeVer, b->ButtonSerialiVirt, b->ButtonAcqLavorazioni, b->ButtonDuplica,
                      b->ButtonProponiUbicazioni, b->ButtonCod2Seriale, b->ButtonUbicazione, e->ButtonImportDaFile,
                      e->ButtonApplicaSconto, e->ButtonImporto});
    righe_ = std::make_unique<Righe_>(*e, conteggioRigheEliminate_);
    // The pending processings of the note and the padlock of its rows
    // follow each opening.
    righe_->DopoCarica = [this](const QString& id) {
        CheckTastoChiudiLavorazioni(id);
        PreimpostaLucchettoEliminaRighe();
    };
    GridTesto->setModel(e->ModelloGriglia());
    plat::bindTableView(GridTesto, e->ModelloGriglia());
    // Painted as the other editors' rows grids are.
    UsaDelegatoCelle(*GridTesto);
    // Leaving a column of the current row runs the row editor's column exit.
    connect(GridTesto->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [e](const QModelIndex& ora, const QModelIndex& prima) {
                if (!prima.isValid() || !ora.isValid() || ora.row() != prima.row() || ora.column() == prima.column())
                    return;
                const plat::Field* f = e->ModelloGriglia()->fieldAt(prima.column());
                if (f) e->GridTestoColExit(f->fieldName());
            });
    // The checks by scanner work on these rows.
    for (TFrameVerificaDDT* v : {FrameDDTBarcodeVer1, FrameDDTImballoVer1, FrameDDTCarBarcodeVer1})
        if (v) v->SourceTesto = e->SourceTesto;
    collegaTesto();
    // The profile's hidden prices, the popup's items, and the bar as the
    // page change would have left it.
    if (prezziNascosti_) e->DisabilitaPrezzi();
    PopupTestoPopup();
    b->AbilitaControlli(NoteBook->currentIndex() == PaginaTesto);
}

void TDDTForm::collegaTesto()
{
    TFrameDDTTestoButton* b = FrameDDTTestoButton1;
    TFrameDDTTestoEdit* e = FrameDDTTestoEdit1;
    // The row commands of their own dialogs come with them; the row files'
    // buttons are answered below.
    auto nonDisponibile = [this](QPushButton* p) {
        if (p) connect(p, &QPushButton::clicked, this, [] { Informazione(TestoFinestraNonDisponibile()); });
    };
    for (QPushButton* p : e->findChildren<QPushButton*>())
        if (p != e->ButtonChiudi && p != e->ButtonOrdinaRighe && p != e->ButtonRigheEliminate && p != e->ButtonPrimo &&
            p != e->ButtonPrecedente && p != e->ButtonSuccessivo && p != e->ButtonUltimo && p != e->ButtonOrdini &&
            p != e->ButtonChiudiLavorazioni && p != e->ButtonImportDaFile && p != e->ButtonImportHelp &&
            p != e->ButtonExportFile && !TComandiRigheAssistite::ComandoAssistito(p))
            nonDisponibile(p);
    // The rows bar's location chooses the location of the rows to come
    // ("Posizionamento"); the row editor's commands come with the popup.
    connect(b->ButtonUbicazione, &QPushButton::clicked, this,
            plat::guarded([this] { FrameDDTTestoButton1ButtonUbicazioneClick(); }, this));
    e->Comandi()->AggiungiAlMenu(*PopupTesto, inizioStrumentiRighe_);
    connect(e->ButtonPrimo, &QPushButton::clicked, this, [this] { NavigaNota(0); });
    connect(e->ButtonPrecedente, &QPushButton::clicked, this, [this] { NavigaNota(1); });
    connect(e->ButtonSuccessivo, &QPushButton::clicked, this, [this] { NavigaNota(2); });
    connect(e->ButtonUltimo, &QPushButton::clicked, this, [this] { NavigaNota(3); });
    connect(b->ButtonAzzera, &QPushButton::clicked, this, [this] { AzzeraRigheClick(); });
    // The pending processings of a pre-note and the exclusion from invoicing.
    e->ButtonChiudiLavorazioni->setText(QStringLiteral("Chiudi lavoraz."));
    connect(e->ButtonChiudiLavorazioni, &QPushButton::clicked, this, [this] { ButtonChiudiLavorazioniClick(); });
    auto* escFT = new QPushButton(QStringLiteral("ESC FT"), e);
    ButtonEscFT = escFT;
    escFT->setObjectName(QStringLiteral("ButtonEscFT"));
    escFT->setFocusPolicy(Qt::NoFocus);
    for (QGridLayout* g : e->findChildren<QGridLayout*>())
        if (g->indexOf(e->ButtonChiudiLavorazioni) >= 0) {
            g->addWidget(escFT, g->rowCount() - 1, g->columnCount() - 1);
            break;
        }
    connect(escFT, &QPushButton::clicked, this, [this] { ButtonEscFTClick(); });
    connect(b->ButtonDuplica, &QPushButton::clicked, this, [this] { DuplicaRigaClick(); });
    connect(e->ButtonOrdinaRighe, &QPushButton::clicked, this, [this] { OrdinaRigheClick(); });
    connect(e->ButtonOrdini, &QPushButton::clicked, this, [this] { OrdiniClick(); });
    connect(b->ButtonFrasi, &QPushButton::clicked, this, [this] { FrasiClick(); });
    connect(b->ButtonTrasporto, &QPushButton::clicked, this, [this] { TrasportoRigheClick(); });
    connect(b->ButtonNuovo, &QPushButton::clicked, this, [this] { NuovaRigaClick(); });
    connect(b->ButtonInserisci, &QPushButton::clicked, this, [this] { InserisciRigaClick(); });
    connect(b->ButtonMemorizza, &QPushButton::clicked, this, [this] { MemorizzaRigheClick(); });
    connect(b->ButtonAnnulla, &QPushButton::clicked, this, [this] { AnnullaRigheClick(); });
    connect(b->ButtonElimina, &QPushButton::clicked, this, [this, b] {
        // With the padlock closed a deletion keeps its history.
        if (b->LucchettoChiuso())
            EliminaRigaConStorico();
        else
            EliminaRigaClick();
    });
    connect(b->ButtonChiudi, &QPushButton::clicked, this, [this] { ChiudiRighe(); });
    connect(e->ButtonRigheEliminate, &QPushButton::clicked, this,
            [e] { e->ButtonRigheEliminateClick(); });
    connect(e->ButtonChiudi, &QPushButton::clicked, this, [this] { ChiudiRighe(); });
    // The commands of the row files, the locations, the checks by scanner,
    // the serials and the work steps.
    const std::pair<QPushButton*, void (TDDTForm::*)()> comandi[] = {
        {e->ButtonImportDaFile, &TDDTForm::FrameDDTTestoEdit1ButtonImportDaFileClick},
        {e->ButtonImportHelp, &TDDTForm::FrameDDTTestoEdit1ButtonImportDaFileHelpClick},
        {e->ButtonExportFile, &TDDTForm::FrameDDTTestoEdit1ButtonExportFileClick},
        {b->ButtonProponiUbicazioni, &TDDTForm::FrameDDTTestoButton1ButtonProponiUbicazioniClick},
        {b->ButtonBarcodeVer, &TDDTForm::FrameDDTTestoButton1ButtonBarcodeVerClick},
        {b->ButtonAcqLavorazioni, &TDDTForm::FrameDDTTestoButton1ButtonAcqLavorazioniClick},
    };
    for (const auto& [p, comando] : comandi)
        if (p) connect(p, &QPushButton::clicked, this, plat::guarded([this, c = comando] { (this->*c)(); }, this));
    if (comandiSeriali_) comandiSeriali_->CollegaPulsanti(*b);
    collegaBarcode();
}

// ---------------------------------------------------------------- skeleton steps

void TDDTForm::ComponiSqlLista(QStringList& sql, ParametriSql& parametri)
{
    FrameDDTEdit1_1->SQLSelectColonne(sql, parametri);
}

void TDDTForm::DopoAperturaLista() { FrameDDTEdit1_1->FormattaVisualizzazioneCampi(); }

TRigheEditor* TDDTForm::Righe()
{
    FrameDDTTestoEdit1.get();
    return righe_.get();
}

TTestataEditor* TDDTForm::Testata()
{
    FrameDDTEdit2_1.get();
    return testata_.get();
}

void TDDTForm::creaTestata()
{
    TDataModuleLert* dm = ModuloDocumenti();
    auto* t = new TFrameDDTEdit2(this);
    FrameDDTEdit2_1 = t;
    t->setObjectName(QStringLiteral("FrameDDTEdit2_1"));
    LayoutInserimento->addWidget(t);
    t->SlotContesto = dm->SlotContesto;
    t->ModuloDocumenti = dm;
    t->ModoCarico = ModoCarico;
    t->GestioneVeicoli = GestioneVeicoli;
    t->QueryDDT = &QueryLista;
    t->Inizializza();
    testata_ = std::make_unique<Testata_>(*t);
    collegaComandiTestata(*t);
    if (prezziNascosti_) t->DisabilitaPrezzi();
}

void TDDTForm::creaRicerche()
{
    TDataModuleLert* dm = ModuloDocumenti();
    auto* r = new TFrameDDTRicerche(this);
    FrameDDTRicerche1 = r;
    r->setObjectName(QStringLiteral("FrameDDTRicerche1"));
    r->SlotContesto = dm->SlotContesto;
    r->ModoCarico = ModoCarico;
    r->QueryDDT = &QueryLista;
    r->Inizializza();
    CollegaFrameRicerche(*r);
}

void TDDTForm::ScriviAccesso(const QString& id)
{
    // The same holder again needs no write (and no commit).
    const QString colonna = QStringLiteral("ULTIMOUSERTESTO");
    if (ModuloDocumenti()->GetCampoAccessiDDT(id, colonna) != Contesto()->NumUtente)
        ModuloDocumenti()->SetCampoAccessiDDT(id, colonna, Contesto()->NumUtente);
}

QString TDDTForm::NomeDetentore(const QString& id)
{
    const int utente = ModuloDocumenti()->GetCampoAccessiDDT(id, QStringLiteral("ULTIMOUSERTESTO"));
    if (utente < 0) return {};
    try {
        return Contesto()->DecodificaNomeUser(utente);
    } catch (const std::exception&) {
        return {};
    }
}

void TDDTForm::AvvisiDocumento(const QString& id)
{
    // The customer's block or notice as the rows open, unless softened.
    if (ModuloDocumenti()->ValoreTabX(QStringLiteral("AttenuaSegnalazCliDDT"), false).trimmed() == QLatin1String("1")) return;
    const QString cliente = campoNota(QStringLiteral("CODICECLIENTE"));
    if (!cliente.isEmpty()) SegnalazioneCliente(cliente);
}

void TDDTForm::TestoOccupato(bool occupato)
{
    SegnalaIntegrazioniPronte->setVisible(occupato);
    // A bar not made yet starts free of the mark.
    if (occupato || FrameDDTTestoButton1.Costruito()) FrameDDTTestoButton1->SegnalaOccupatoDaAltroUtente(occupato);
}

void TDDTForm::PaginaCambiata(int pagina)
{
    FrameDDTEdit1_1->AbilitaControlli(pagina == PaginaLista);
    if (pagina == PaginaRicerche) FrameDDTRicerche1->TipoCliFor = ListaVuota() ? QStringLiteral("C") : FrameDDTEdit1_1->TipoCliForCorrente();
    if (TFrameDDTRicerche* r = FrameDDTRicerche1.Costruito()) r->AbilitaControlli(pagina == PaginaRicerche);
    if (TFrameDDTTestoButton* b = FrameDDTTestoButton1.Costruito()) b->AbilitaControlli(pagina == PaginaTesto);
    if (pagina == PaginaTesto) {
        PersonalizzaGrigliaTesto();
        FrameDDTTestoEdit1->SettaggioCliFor();
        FrameDDTTestoButton1->ControlliSolaLettura(!TestoSolaLettura(), false);
        // Rows taken from supplier orders are read-only, yet they can still
        // be cleared and taken again.
        if (TestoSolaLettura() && RibaltatoDaOrdini()) {
            FrameDDTTestoButton1->ButtonAzzera->setEnabled(true);
            FrameDDTTestoEdit1->ButtonOrdini->setEnabled(true);
        }
    }
}

void TDDTForm::DopoMemorizzazione(const QString& id)
{
    // A save records the negatives the user authorises, without stopping.
    VerificaNegativita(TModoNegativita::Autorizzazione);
    Precarichi(id);
    ModuloDocumenti()->VerificaSegnalazioniDDT(id);
}

QString TDDTForm::LineaCorrente() const
{
    const TDataModuleLert* dm = ModuloDocumenti();
    return ModoCarico ? dm->UltimaLineaDDTCar : dm->UltimaLineaDDT;
}

void TDDTForm::onClose(plat::CloseAction& action)
{
    TEditorDocumento::onClose(action);
    if (TFrameDDTTestoEdit* e = FrameDDTTestoEdit1.Costruito()) e->LiberaMemoria();
}

// ---------------------------------------------------------------- read-only modes

void TDDTForm::DisabilitaEditazione()
{
    Stato.SolaLettura = true;
    FrameDDTEdit1_1->DisabilitaEditazione();
}

void TDDTForm::DisabilitaEditazione2()
{
    if (!Diritti().FinisceIn9()) DisabilitaEditazione();
    // Frames made later hide theirs as they are made.
    prezziNascosti_ = true;
    if (TFrameDDTTestoEdit* e = FrameDDTTestoEdit1.Costruito()) e->DisabilitaPrezzi();
    FrameDDTEdit1_1->DisabilitaPrezzi();
    if (TFrameDDTEdit2* t = FrameDDTEdit2_1.Costruito()) t->DisabilitaPrezzi();
}

// ---------------------------------------------------------------- list page commands

void TDDTForm::FrameDDTEdit1_1ButtonAggiornaClick() { AggiornaLista(); }

void TDDTForm::FrameDDTEdit1_1ButtonChiamateEsterneDDT1Click()
{
    plat::SiblingLibrary libreria;
    if (!libreria.load(DLLChiamataEsterna)) {
        Errore(QStringLiteral("Non trovato il file ") + DLLChiamataEsterna);
        return;
    }
    using Funzione = int (*)(int);
    auto funzione = reinterpret_cast<Funzione>(libreria.resolve(FunzioneChiamataEsterna));
    if (!funzione) {
        Errore(QStringLiteral("Non trovata funzione ") + FunzioneChiamataEsterna + QStringLiteral(" nel file ") +
               DLLChiamataEsterna);
        return;
    }
    // A function that fails leaves the list as it is; the library is freed
    // all the same.
    int esito = -1;
    try {
        esito = funzione(Contesto()->NumUtente);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno nella DLL esterna 1"), testo(e)));
    } catch (...) {
        Errore(QStringLiteral("Errore interno nella DLL esterna 1"));
    }
    if (esito == 0) AggiornaLista(IdDDTCorrente);
    if (!libreria.unload()) Errore(QStringLiteral("Errore interno nella DLL esterna 1"));
}

void TDDTForm::SegnalaIntegrazioniProntaClick()
{
    if (!ScritturaConsentita()) return;
    if (!Conferma(QStringLiteral("Attivare la segnalazione di integrazioni pronte per il documento corrente?"))) return;
    ModuloDocumenti()->SetCampoAccessiDDT(IdDDTCorrente, QStringLiteral("NUOVEINTEGRAZIONIPRONTE"), 1);
}

// ---------------------------------------------------------------- the article history's entry

void RegistraEditorDDT()
{
    for (const QString& tipo : {QStringLiteral("DDT"), QStringLiteral("DCAR")}) {
        RegistraEditorDocumento(tipo, [tipo](TRichiestaDocumento& r) {
            r.Trovato = false;
            std::unique_ptr<TDDTForm> f;
            try {
                f = std::make_unique<TDDTForm>(r.Proprietario, tipo == QLatin1String("DCAR"), r.SlotContesto);
            } catch (const std::exception& e) {
                Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
                return;
            }
            f->SalvaUltimaLinea = r.SalvaUltimaLinea;
            QComboBox* combo = f->FrameDDTEdit1_1->ComboLinea;
            const int indice = combo->findText(r.Linea);
            if (indice >= 0) combo->setCurrentIndex(indice);
            f->FrameDDTEdit1_1->ComboLineaSelect();
            if (!f->Posiziona(r.ID)) return;
            r.Trovato = true;
            f->setWindowModality(Qt::ApplicationModal);
            f->showModal();
        });
    }
}

} // namespace warf
