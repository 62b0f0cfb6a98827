#pragma once
// The detail page of the article register: the current article of the
// window's list, read only, with its codes decoded into words, the
// picture, stock and purchase figures and the computed prices, beside the
// register's button column and the article's tool buttons.
//
// On every change of article the page updates at once what is bound to the
// row and cheap to show (type label, supplier or customer mode, picture,
// emptied computed fields) and computes the rest in one delayed step,
// 400 ms after the last change (TimerID), so that scrolling stays fluid.
// The decoders of typed codes run on one-shot timers of their own; every
// timer is one-shot and its slot can be called directly.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "framework/ui/differiti/PannelloDifferito.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"

namespace warf {

class TDataModuleWarf;
class TTabXForm;
class TUltimaVendita;

class TFrameMagEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameMagEdit1(QWidget* parent = nullptr);
    ~TFrameMagEdit1() override;

    // Bindings given by the window before the set-up: its warehouse data
    // module (and through it the call context) and its article list.
    TDataModuleBase** SlotModulo = nullptr;
    plat::DataSource* SourceMag = nullptr;
    TDataModuleWarf* DM() const;
    TTabXForm* Contesto() const;

    // ---- state
    bool EditazioneDisabilitata = false;
    bool Modalita102 = false;
    bool Pagina2Abilitata = false;
    bool QtaTuttiMagAbilitata = false;
    bool UltimoInventarioAbilitato = false;
    bool UltimaVenditaAbilitata = false;
    // The record flow (new, edit, delete) of the window: until it is wired
    // "&Nuovo", "Edit &X" and "&Elimina" stay disabled.
    bool FlussoRecord = false;
    // "Edit &X" alone, wired by the window's edit page.
    bool FlussoModifica = false;
    // Times the delayed part ran (read by the tests).
    int EsecuzioniRitardate = 0;

    // ---- operations called by the window
    // The company settings the set-up reads (Inizializza, PersonalizzaClassInfo),
    // two of them (the compact layouts, the notice's delay) the user's own:
    // a window reads them with its own in one statement and hands the values
    // to Inizializza; without them the page reads them itself.
    static QStringList NomiTabX();
    // `dellUtente`: the user's own values of the names, read with them.
    void Inizializza(plat::DataSource* sorgente, const std::map<QString, QString>* letti = nullptr,
                     const std::map<QString, QString>* dellUtente = nullptr);
    void AbilitaControlli(bool on) override;
    void DisabilitaEditazione();
    void DisabilitaEditazione2();
    void SettaModalita102();
    void FormattaVisualizzazioneCampi();
    // The immediate part of a change of article. `ancheUltimi`: the last
    // inventory and last sale are emptied too (a change of article; the
    // percentage, on which neither depends, keeps them).
    void EditIDChange(bool ancheUltimi = true);
    void CaricaImmagine();
    // Places the QR panel under the last inventory, or in its place when
    // that is hidden; below any panel shown over the same columns.
    void PosizionaPanelQR();

    // ---- decoders
    // The captions of classifications and information fields; the lists the
    // classifications are decoded from are read at the first decoding.
    void PersonalizzaClassInfo(const std::map<QString, QString>* letti = nullptr);
    void DecodificaFornitore();
    void DecodificaCliente();
    void DecodificaCodIva();
    void CaricaScontiVendita();
    void EditPersonaChange();
    void EditCodIvaChange();
    void EditNegativitaChange();
    void EditClassificazioneChange(int n);   // 1..12
    // Classifications 7-12, in PanelSetClass2: made with the second page
    // ("AbilitaPag2AnaMag"), null until then.
    void CreaClassificazioni2();
    void TimerPersonaTimer();
    void TimerCodIVATimer();
    void TimerClassificazioneTimer(int n);   // 2..6 and 8
    void TimerQtaTuttiMagTimer();
    void ButtonQuantitaPresenteClick();
    // The decoded classification description from the lists held in memory
    // (letters compared without regard to case); empty when not found. The
    // lists are read once, at the first decoding after the set-up.
    QString DecodificaDaMemoria(int n, const QString& valore);

    // ---- delayed part and the frame's own buttons
    void TimerIDTimer();
    void EditUltimaPercChange();
    void ButtonUltimaPercClick();
    void ButtonTrovaPrezzo1Click();
    void ButtonTrovaPrezzo2Click();
    void ButtonPrezzoVenditaClick();
    void ButtonPrezzoListinoFornitoreClick();
    void ButtonHelpStatusClick();
    void ButtonEccezioniClick();
    void ButtonPagina2Click();
    // The article through the clipboard: the current one copied with its
    // bill, steps and second record; a new one made of the copy, asking its
    // code and extension. IncollaFinestra (the window's), when set, is the
    // paste command: it runs the frame's paste among its own steps.
    void Copiaarticoloinritaglio1Click();
    void Incollaarticoloinritaglio1Click();
    std::function<void()> IncollaFinestra;
    void ImmagineArticoloDblClick();
    // The equivalent-article notice for the current article of the list,
    // when the company switch "SegnalazioneEquivalenze" is on: switches the
    // timer off first; the document editors call it at once. Never runs
    // again while its notice is open.
    void SegnalazioneEquivalenze();
    void TimerSegnalazEquivalenzeTimer();

    // ---- timers (one-shot)
    QTimer TimerID, TimerSegnalazEquivalenze, TimerPersona, TimerCodIVA, TimerQtaTuttiMag;
    std::array<QTimer, 13> TimerClassificazione;   // [2]..[6] and [8] are used

    // ---- own database objects
    plat::Transaction Transazione2;   // concurrency, no wait: the name decoders
    plat::Query QueryAux1, QueryAux2, QuerySconti;
    plat::Statement StoProcTrovaPrezzo1;

    // ---- hidden description lists (item i of one is the long description
    // of item i of the other), filled at the first decoding
    std::array<QStringList, 13> ComboDescrCl, ComboDescr1Cl;

    // ---- controls
    QWidget* PanelCampi;               // the fields of the page (absolute layout)
    plat::DBEdit* EditID;              // hidden: its change is the change of article
    plat::DBEdit* EditCodice1;
    plat::DBEdit* EditEstensione1;
    plat::DBEdit*& EditCodice = EditCodice1;        // names the window used before
    plat::DBEdit*& EditEstensione = EditEstensione1;
    plat::DBEdit* EditCodice2;
    plat::DBEdit* EditCodice3;
    plat::DBEdit* EditDescrizione1;
    plat::DBEdit* EditDescrizione2;
    plat::DBEdit* EditTipoArticolo;    // hidden
    QLabel* StaticTipoArticolo;
    QLabel* LabelDistinta;
    std::array<QPushButton*, 13> ButtonClassificazione{};
    std::array<plat::DBEdit*, 13> EditClassificazione{};
    std::array<QLabel*, 13> StaticClassificazione{};
    QWidget* PanelSetClass2;
    QPushButton* ButtonPersona;
    plat::DBEdit* EditPersona;
    QPlainTextEdit* StaticRagSoc;
    QPushButton* ButtonPrezzoListinoFornitore;
    plat::DBEdit* EditPrezzoListinoFornitore;
    std::array<plat::DBEdit*, 3> EditSconto{};
    QPushButton* ButtonPrezzoAcquistoNetto;
    plat::DBEdit* EditPrezzoAcquistoNetto;
    plat::DBEdit* EditPercOneri;
    plat::DBEdit* EditNettoPiuOneri;
    plat::DBEdit* EditPercRicaricoVendita;
    QPushButton* ButtonPrezzoVendita;
    plat::DBEdit* EditPrezzoVendita;
    // The base band's discounts ("AbilitaScoBasePrVendita"), made when
    // their row is first shown or reached.
    TPannelloDifferito<>* PanelScontiBase;
    std::array<TFrameDifferito<QPushButton>, 3> ButtonScontoV;
    std::array<TFrameDifferito<QLineEdit>, 3> EditScontoV;
    QPushButton* ButtonPeso;
    plat::DBEdit* EditPeso;
    plat::DBEdit* EditUDM;
    plat::DBEdit* EditUDM2;
    plat::DBEdit* EditCoeffUDM2;
    QPushButton* ButtonUnitaDiVendita;
    plat::DBEdit* EditUnitaDiVendita;
    plat::DBEdit* EditCodIva;
    QLabel* StaticAliquota;
    QLabel* StaticDescrizioneIva;
    plat::DBEdit *EditCodicePrecedente, *EditEstCodicePrecedente, *EditCodiceSostituente, *EditEstCodiceSostituente;
    plat::DBEdit *EditCodiceArtColl, *EditEstCodiceArtColl;
    plat::DBEdit *EditDataCreazione, *EditDataUltimaModifica;
    plat::DBEdit* EditStatus;          // hidden
    TGruppoScelte* RadioStatus;
    QPushButton* ButtonHelpStatus;     // "?"
    QWidget* PanelInfo;
    std::array<QPushButton*, 7> ButtonInfo{};
    std::array<plat::DBEdit*, 7> EditInfo{};
    plat::DBMemo* MemoNote;
    QPushButton* ButtonQuantitaPresente;   // "Presente"
    plat::DBEdit* EditQuantitaPresente;
    // The totals over every warehouse ("QPresenteTuttiMag"), each in its
    // place beside the warehouse's figure, made when first shown or reached.
    TPannelloDifferito<>* PanelQtaPresenteTuttiMag;
    TFrameDifferito<QLineEdit> EditQtaPresenteTuttiMag;
    plat::DBEdit *EditOrdiniCli, *EditOrdiniFor, *EditQAcquistata, *EditQVenduta, *EditQAltriCarichi,
        *EditQAltriScarichi, *EditQDifettosa, *EditQPreCar, *EditQPreScar;
    plat::DBEdit *EditPrezzoMedio, *EditPrezzoMedioPonderato;
    plat::DBEdit *EditScortaMinima, *EditQuantitaDiRipristino, *EditUbicazione;
    QLineEdit* EditGiacenzaIniziale;
    plat::DBEdit* EditGiancenzaInizialeDif;
    QLineEdit* EditPrezzoMedioIniziale;
    QLineEdit* EditQUtile;
    TPannelloDifferito<>* PanelQtaUtileTuttiMag;
    TFrameDifferito<QLineEdit> EditQtaUtileTuttiMag;
    plat::DBEdit* EditNegativita;      // hidden
    QLabel* StaticNegativita;
    // The additional-information panels (one of them shown with
    // "AbilitaInfoAggAnaMag" 1 or 2), each with its fields made the first
    // time the panel is shown or one of its fields is reached.
    TPannelloDifferito<>* PanelInfoAgg;
    TFrameDifferito<QLabel> LabelUltimiOneri, LabelUltimoPrAcqPiuOneri, LabelPrezzoCalcolato, LabelValuta;
    TFrameDifferito<QPushButton> ButtonUltimaPerc;   // "Ult. Perc."
    TFrameDifferito<QLineEdit> EditUltimaPerc;
    TPannelloDifferito<>* PanelInfoAgg2;
    TFrameDifferito<QLineEdit> EditPrVendIvato, EditScontoVendita;
    // The last inventory and last sale, shown by their commands: each
    // control in its cell of the page's grid, made when its cell is first
    // shown or the control reached.
    TPannelloDifferito<>* PanelButtonUltimoInventario;
    TFrameDifferito<QPushButton> ButtonUltimoInventario;
    TPannelloDifferito<>* PanelUltimoInventario;
    TFrameDifferito<QLabel> StaticUltimoInventario;
    TPannelloDifferito<>* PanelButtonUltimaVendita;
    TFrameDifferito<QPushButton> ButtonUltimaVendita;
    TPannelloDifferito<>* PanelUltimaVendita;
    TFrameDifferito<QLineEdit> EditUltimaVendita;
    QPushButton* ButtonCliente;
    QLabel *StaticCodCli, *StaticDecCli;
    QPlainTextEdit* MemoLisFas;
    QPushButton* ButtonEvidenzaPrezzi;
    QWidget* PanelImmagine;
    QWidget* AreaImmagineInfo;         // the picture and the information fields, beside classifications 1-6
    QLabel* ImmagineArticolo;
    QPushButton* ButtonEccezioni;
    QImage ImageEccezioni;
    QWidget* PanelQR;
    QLabel* ImageQRCode;
    // The text (code and extension) whose QR code ImageQRCode shows; empty
    // while it shows none.
    QString TestoQRCode;
    // Tool buttons (most are handled by the window).
    QPushButton *ButtonCodArt1, *ButtonRicerche, *ButtonRitorna, *ButtonTrovaPrezzo1, *ButtonTrovaPrezzo2,
        *ButtonStampaEtic, *ButtonStorico, *ButtonFornitori, *ButtonListino, *ButtonDistinta, *ButtonStampaDistinta,
        *ButtonLavorazioni, *ButtonGuadagno, *ButtonPagina2, *ButtonStoricoProFo, *ButtonElaboraArt, *ButtonTag,
        *ButtonNomenclature, *ButtonDescrizione, *ButtonUbicazione, *ButtonNote, *ButtonVykPhoto, *ButtonCopyQR,
        *ButtonVaiPrecedente, *ButtonVaiSostituente;
    QMenu* PopupMenuMagEdit1;
    QAction* CopiaArticolo1;           // "&Copia articolo in ritaglio"
    QAction* IncollaArticolo1;         // "&Incolla articolo da ritaglio"
    QMenu* Vaia1;                      // "Vai a"
    std::array<QAction*, 10> Vaia1_{};

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void creaPanelInfoAgg(QWidget& pannello);
    void creaPanelInfoAgg2(QWidget& pannello);
    // The widest sample of each kind in the page's font (the fields' least widths).
    int larghezzaCampione(const QString& campione) const;
    QString campo(const QString& nome) const;
    bool collega(int n) const { return n >= 1 && n <= 7 ? collega_[size_t(n)] : false; }
    void leggiListeClassificazioni();
    std::vector<int> livelliDaMemoria_;   // the levels decoded from the lists in memory
    bool listeLette_ = false;
    void ripartiTimer(QTimer& t);
    void trovaPrezzo(bool minimo);
    void leggiRagSoc(const QString& tabella, const QString& codice);
    bool prezzoAnnullato_ = false;
    std::array<bool, 8> collega_{};    // [k]: "CollegaClass" + k
    bool cliProdFinito_ = false;
    bool modoContabScad_ = false;
    QString fasciaScoBase_;            // "IDFasciaScoBase"
    bool scontiBase_ = false;          // "AbilitaScoBasePrVendita" with a band
    bool segnalazioneEquivalenze_ = false;
    bool segnalazioneAperta_ = false;
    int hookFornitore_ = -1;           // supplier-name hook: -1 not asked yet
    QString tipoCorrente() const { return campo(QStringLiteral("TIPOARTICOLO")); }
    bool tipoCliente() const;
};

} // namespace warf
