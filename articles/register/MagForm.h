#pragma once
// The article register: every article of the company archive with its stock
// row in the current warehouse, a read-only detail page, an insert/edit
// page, the pages of the article's bill of materials, processing steps,
// history, sales history, alternative suppliers, customers and the search
// page; the look-up and consultation modes through which the other windows
// of the module pick or show an article.
//
// The list page opens with the window; every other page's frame is built
// the first time the page is shown or the frame is asked for (plat::Lazy),
// wired into the opening, the page change, the read-only modes and the
// closing here.
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <optional>

#include "articles/detail/FrameMagEdit1.h"
#include "articles/edit/FrameMagEdit2.h"
#include "articles/register/ListaMag.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Lazy.h"
#include "platform/ui/DBControls.h"

namespace warf {

class TDataModuleAzinel;
class TDataModuleWarf;
class TFrameMagRicerche;
class TFrameMagStorico;
class TFrameMagFornAlt;
class TFrameMagStoProFo;
class TInsCodForm;
class TZynRicercheForm;
class TPaginaDistinta;
class TFrameMagDistintaFashion;
class TPaginaLavorazioni;

// One recently saved article ("Vai a").
struct TReferenzeStack {
    QString Codice, Estensione;
    qint64 ID = 0;
};

class TMagForm : public TFinestraRegistro {
    Q_OBJECT
public:
    // The window with a warehouse data module of its own on the caller's
    // context (freed when the window goes).
    static TMagForm* Create(TTabXForm** slotContesto, QWidget* parent = nullptr);
    // The window on the caller's warehouse data module (neither created nor
    // freed here).
    static TMagForm* CreateConModulo(TDataModuleBase** slotModulo, QWidget* parent = nullptr);
    ~TMagForm() override;

    TDataModuleWarf* DM() const;

    // ---- state
    bool ModuloProprio = false;
    int StatoEditazione() const { return Modo; }
    QString IDCorrente;
    bool SoloConsultazione = false;
    bool Modalita102 = false;
    bool NascondiNonAttivi = false;
    bool RicercaServizio = false;
    QString TipoPersonaServizio, CodicePersonaServizio;
    bool RicercaComponenteFashion = false;
    QString Classificazione7Fashion;
    bool Pag2AnaMag = false;
    QStringList CampiAnaMag, CampiProgMag;     // the column lists (ComponiListeCampi)
    QString CampoFiltro, ValoreFiltro;
    bool FiltroAttivo = false;
    int PaginaDistinta = 1;
    QString CodIvaDefault, UDMDefault;
    int DecimaliInDistinta = 2;
    QString FormatoEditDistinta, FormatoDistinta;
    TDataModuleAzinel* ModuloAzinel = nullptr;

    // ---- components
    QTabBar* TabSetMag;
    QStackedWidget* NoteBookMag;
    QWidget* Pagina[9] = {};
    plat::Query& QueryMag;
    plat::DataSource& SourceMag;
    TZynGrid* GridMag() const { return Griglia; }
    TFrameMagEdit1* FrameMagEdit1_1;
    plat::Lazy<TFrameMagEdit2> FrameMagEdit2_1;   // Frame2, built at the first insertion or edit
    plat::Lazy<TFrameMagRicerche> FrameMagRicerche1;
    // Page 6: the embedded customer search, built the first time the page
    // is shown; its return picks the customer of the price panel.
    TZynRicercheForm* RicercaClienti = nullptr;
    QString CodiceClientePrezzi, RagSocClientePrezzi;
    static QString RichiestaRicercaClienti();
    void AbilitaControlliCli(bool on);
    void ClientiRicercheButtonRitornaClick();
    void ClientiRicercheButtonChiudiClick();
    // Page 5 with "ModalitaFornMag" "1": the supplier price list of the
    // article, embedded through the openers' registry the first time the
    // tab is chosen (nullptr until then, or when no opener is registered).
    QWidget* ListinoIncorporato = nullptr;
    void ListinoButtonChiudiClick();
    // Page 2: "Crea lavorazioni da catena prec.", shown with
    // "TipoLavorazioni" "1"; it works once the processing-step page brings
    // its chain builder (FlussoLavorazioni), disabled until then and in the
    // read-only modes.
    QPushButton* ButtonCreaLavCatene;
    bool FlussoLavorazioni = false;

    // Page 3: the article's movement history (the warehouse frame over
    // QueryStorico and GridStorico); one grid layout per listing kind.
    plat::Lazy<TFrameMagStorico> FrameMagStorico1;
    plat::Query QueryStorico;
    plat::Lazy<QTableView> GridStorico;
    plat::Lazy<QLabel> LabelTipoQueryStorico;
    bool SaldiAnnualiAttivi = false;
    QTimer TimerDecodPersona;
    void FrameMagEdit1_1ButtonStoricoClick();
    // The article label dialog on the current article.
    void FrameMagEdit1_1ButtonStampaEticClick();
    void FrameMagStorico1ButtonChiudiClick();
    void FrameMagStorico1ButtonSaldiAnnualiClick();
    void TimerDecodPersonaTimer();
    void QueryStoricoAfterOpen();
    void QueryStoricoBeforeClose();
    void AggiornaLabelTipoQuery();

    // Page 1: the bill of materials (articles/bom).
    // The "Fornitori" page (page 5) and the history look-ups of the
    // document editors.
    plat::MemTable MemTabFornAlt;
    plat::Lazy<TFrameMagFornAlt> FrameMagFornAlt1;
    QString FornitoreDocumento;
    plat::Lazy<TFrameMagStoProFo> FrameMagStoProFo1;
    void CreaPaginaStoProFo();
    void FrameMagEdit1_1ButtonStoProFoClick();
    void FrameMagStoProFo1ButtonChiudiClick();
    // The detail page's price panel: recomputed 500 ms after the last change
    // of article or customer.
    QTimer TimerCliente;
    void CalcolaPrezzo();
    void CreaPannelloPrezzi();
    void FrameMagEdit1_1ButtonClienteClick();
    void FrameMagEdit1_1ButtonEvidenzaPrezziClick();
    // "&Listino": articles created from the supplier price list.
    void FrameMagEdit1_1ButtonListinoClick();
    bool InserisciDaRigaListino(qint64 idRiga, const QString& codice, const QString& fornitore);
    bool InserisciDaListinoMultiplo();
    // The range checks before anything is written: a row without code, an
    // article already present. Answers the message, empty when the range
    // can be inserted.
    QString ControllaIntervalloListino(qint64 primo, qint64 ultimo);
    void SincronizzaPrezzoVendita(const QString& codice, const QString& estensione, const QString& prezzo);
    void CreaPaginaFornitori();
    void PaginaFornitoriMostrata();
    void FrameMagEdit1_1ButtonFornitoriClick();
    void FrameMagFornAlt1ButtonStoricoClick();
    void FrameMagFornAlt1ButtonRitornaClick();
    void FrameMagFornAlt1ButtonAggAnagraficaClick();
    void FrameMagFornAlt1ButtonChiudiClick();
    bool ConsultazioneFornAlt(const QString& codice, const QString& estensione, const QString& fornitore);
    bool ConsultazioneStoricoArtC(const QString& codice, const QString& estensione, const QString& cliente);
    bool ConsultazioneStoricoArtF(const QString& codice, const QString& estensione, const QString& fornitore);
    // The look-up modes' article: alone in the list (selection on its ID),
    // ModoRitorno on; false when it does not exist.
    bool SelezionaArticoloConsultato(const QString& codice, const QString& estensione);
    // The history page for one customer or supplier, with "&Ritorna prezzo".
    void StoricoConRitornoPrezzo(QRadioButton* tipo, const QString& persona);
    // Reopens the list on the article whose ID is given.
    void RiapriListaSu(qint64 id);

    plat::Lazy<TPaginaDistinta> PaginaDistintaMag;
    // Page 8 ("VersioneDistArt" 1): the clothing bill of materials.
    plat::Lazy<TFrameMagDistintaFashion> FrameMagDistintaFashion1;
    void FrameMagEdit1_1ButtonDistintaClick();
    // Page 2: the processing steps and their materials (articles/bom).
    plat::Lazy<TPaginaLavorazioni> PaginaLavorazioniMag;
    void FrameMagEdit1_1ButtonLavorazioniClick();

    // ---- the list
    void ComponiListeCampi();
    TStatoListaMag StatoLista() const;
    void SettaModalita102();
    bool CheckAspettoCampi102();
    void ForzaAspettoBase();
    // The CODICE cell's colour for a row of the grid.
    QColor ColoreCella(const QModelIndex& indice) const;

    // ---- look-up and consultation modes
    void SettaPerRicerca();
    void SettaPerRicercaComponenteDistintaFashion(const QString& classificazione7);
    void SettaPerRicercaServizio(const QString& codicePersona, const QString& tipoPersona);
    // Positions on the article and starts its edit; false when the article
    // does not exist or is not listed.
    bool SettaPerEditazione(const QString& codice, const QString& estensione);
    void ConsultazioneConRitorna(const QString& codice, const QString& estensione);
    void ConsultazioneSenzaRitorna(const QString& codice, const QString& estensione);
    // The ID of the article (first row), empty when there is none.
    QString CercaIDArticolo(const QString& codice, const QString& estensione);

    // ---- the record flow
    // The articles saved in this window, newest first, at most 10.
    std::vector<TReferenzeStack> ArticoliRecenti;
    void PushArticoloRecente(const QString& codice, const QString& estensione, qint64 id);
    void FrameMagEdit2_1ButtonMemorizzaClick();
    void FrameMagEdit2_1ButtonAnnullaClick();
    // Warns (TErroreSireloForm) when CODICE and ESTENSIONE of the article
    // read, joined, like those of another article.
    void ControlloConcatenazioneCodEst(qint64 id, const QString& codice, const QString& estensione);

    // ---- new articles and their deletion (articles/insert/MagFormInserimento.cpp)
    void FrameMagEdit1_1ButtonNuovoClick();
    void FrameMagEdit1_1ButtonEliminaClick();
    // One article from the new-article code dialog; true when it was
    // written (the window then edits it).
    bool InserimentoBase();
    // One article per size of a model; true when every size was written.
    bool InserimentoAvanzato();
    // The closing checks of the new-article code dialog: base insertion,
    // and insertion from a supplier price list (the supplier's default
    // extension counts for an empty one).
    void InsCodFormClose(TInsCodForm& dialogo, plat::CloseAction& azione);
    void InsCodFormClose2(TInsCodForm& dialogo, plat::CloseAction& azione);
    bool ArticoloGiaPresente(const QString& codice, const QString& estensione);
    QString EstensioneDefaultFornitore(const QString& fornitore);
    // "ForzaOrdIDDescAnaMag": the user's list newest first.
    void ForzaOrdinamentoID();

    // "Tag" of the detail page (MagFormTag.cpp).
    void FrameMagEdit1_1ButtonTagClick();

    // ---- states, pages, read-only modes
    void SettaggioInterfaccia(int modo) override;
    void DisabilitaEditazione() override;
    void DisabilitaEditazione2();
    void TabSetMagChange(int scheda);
    void NoteBookMagPageChanged();
    // The history page's parts (MagFormStorico.cpp).
    void CreaPaginaStorico();
    void InizializzaStorico();
    // Shows the search page (tab and page 7).
    void MostraRicerche();
    // The search page's commands.
    void AttivaSelezioneClick() override;
    void AnnullaSelezioneClick() override;
    // "&Incolla articolo da ritaglio": the detail frame's paste, then, when
    // it wrote an article, DopoIncollaArticolo; a paste cancelled or refused
    // leaves the list as it was, on its article.
    void IncollaArticolo();
    // After the detail frame pasted an article: the list without its search,
    // refreshed, cleared of a selection and standing on the newest article.
    void DopoIncollaArticolo();
    void RicercheRitornaClick();
    void RicercheChiudiClick();

signals:
    // The customer chosen on page 6 for the price panel.
    void clienteScelto(const QString& codice, const QString& ragSoc);

protected:
    // The read-only modes are the window's own (above 200 the stricter one,
    // 102 with the costs hidden), set while it is built: nothing is left
    // to do at the first show.
    bool ApplicaDiritti(const TDirittiUtente& d) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool keyPressed(QKeyEvent* e) override;
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;
    void PreparaIstruzioneLista() override;
    bool ChiediNuovoCodice(QString& codice) override;
    void SettaPerInserimento(const QString& codice) override;
    void SettaPerEditazione() override;
    bool Memorizza(const QString& codice, int modo) override;

private:
    explicit TMagForm(TDataModuleBase** slotModulo, bool proprio, QWidget* parent);
    // The hidden pages' frames, each built when first shown or asked for.
    void CreaPagine();
    // `w` placed in page `pagina`'s layout, named `nome` when given.
    template <class T>
    T* nellaPagina(int pagina, T* w, const char* nome = nullptr)
    {
        if (nome) w->setObjectName(QString::fromLatin1(nome));
        Pagina[pagina]->layout()->addWidget(w);
        return w;
    }
    void Inizializzazione();
    void LeggiCatalogo();
    struct Catalogo {
        bool Letto = false;
        QStringList AnaMag, ProgMag;
        std::optional<int> ScalaQuantita;   // DISTINT.QUANTITACOMPONENTE, when the column exists
    } catalogo_;
    void CheckUnitaDiVendita();
    void CheckQuantitaComponente();
    void CheckEstensioniVuote();
    bool estensioniControllate_ = false;
    std::optional<QString> infoAggApertura_;   // "AbilitaInfoAggAnaMag" as the opening read it, until its end
    bool aspettoDaControllare_ = false;   // the stored layout's cost columns, checked after the first paint
    void nuovaIstantanea();
    bool forzaScheda_ = false;
    void liberaModuloAzinel();
    void liberaPagineIncorporate();
    void mostraListino();
    void abilitaCreaLavCatene();
    bool listinoChiesto_ = false;
    QVariant chiaveClienti_;
    bool tipoLavorazioniLetto_ = false;
    void mettiGriglia(int pagina);
    int schedaPrecedente_ = 0;
    QWidget* contenitoreGriglia0_ = nullptr;
};

// "Anagrafica magazzino" texts of the opening checks.
QString TestoManutenzioneUrgente();

} // namespace warf
