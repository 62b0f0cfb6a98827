#pragma once
// The insert/edit page of the article register: every field of the article
// (codes, type, descriptions, classifications, status, VAT, supplier or
// customer, the price chain, weight and units, linked articles, notes,
// information fields, the warehouse values of the current warehouse) and
// the save that writes them back (Memorizza).
//
// The page has no mode of its own: the window's mode decides which loader
// ran (SettaPerInserimento on the row the insertion created, or
// SettaPerEditazione on the window's current row) and is handed to the save
// as the insertion flag.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <map>

#include "articles/codes/CatenaClassificazioni.h"
#include "articles/dialogs/Pag2AnaMagForm.h"
#include "articles/edit/CatenaPrezzi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"

namespace warf {

class TDataModuleWarf;
class TTabXForm;

class TFrameMagEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameMagEdit2(QWidget* parent = nullptr);

    // Bindings given by the window before Inizializza.
    TDataModuleBase** SlotModulo = nullptr;
    plat::DataSource* SourceMag = nullptr;
    TDataModuleWarf* DM() const;
    TTabXForm* Contesto() const;

    void Inizializza();
    void SettaPerInserimento(const QString& id);
    void SettaPerEditazione();
    // Validates and writes the page into the article `id`; `inserimento` 1
    // while the window inserts. False after its own messages; the page then
    // keeps its contents.
    bool Memorizza(const QString& id, int inserimento);
    void AbilitaControlli(bool on) override;

    // ---- price chain (exit handlers and their shared recalculation)
    TCatenaPrezzi Catena;
    QString CaricatoVendita2, CaricatoListino2;   // the save's copies
    void RicalcoloPrecentualiPrezzi();
    void UscitaPrezzo(TCatenaPrezzi::Campo campo);
    void EditPrezzoListinoFornitoreExit() { UscitaPrezzo(TCatenaPrezzi::Listino); }
    void EditPrezzoAcquistoNettoExit() { UscitaPrezzo(TCatenaPrezzi::Netto); }
    void EditPrezzoVenditaExit() { UscitaPrezzo(TCatenaPrezzi::Vendita); }
    void AttivaOnExitFocus();
    bool CambiatoPrezzoVendita(const QString& id);

    // ---- type
    void ButtonTipoArticoloClick();
    void EditTipoArticoloChange();

    // ---- VAT-inclusive price and base sale discounts
    void AggiornaInfoAgg2();
    void ButtonInsPrIvatoClick();
    void ButtonInsScVenditaClick();
    void CaricaScontiVendita();

    // ---- article information (delayed)
    void EditIDChange();
    void TimerIDTimer();
    void TimerQtaTuttiMagTimer();
    void ButtonQuantitaPresenteClick();
    QTimer TimerID, TimerQtaTuttiMag;

    // ---- state
    bool Pag2AnaMag = false;
    TAnaMag2 AnaMag2;
    bool QPresenteTuttiMag = false;
    bool ScontiBase = false;          // AbilitaScoBasePrVendita "1" and IDFasciaScoBase set
    QString IDFasciaScoBase;

    // ---- database objects
    plat::Transaction Transazione2;
    plat::Query QueryAux1, QueryAux2, QuerySconti;

    // ---- controls
    QLineEdit *EditID, *EditCodice1, *EditEstensione1, *EditCodice2, *EditCodice3;
    QLineEdit* EditTipoArticolo;      // hidden
    QLabel* StaticTipoArticolo;
    QLabel* LabelDistinta;
    QPushButton* ButtonTipoArticolo;
    QLineEdit *EditDescrizione1, *EditDescrizione2;
    // Classifications 1 .. 6 on PanelSetClass1 and, in their place for
    // services, 7 .. 12 on PanelSetClass2 (filled with the second page);
    // "CollegaClass1" .. "CollegaClass5" and "CollegaClass7" link list n+1
    // to list n. Made by Inizializza.
    TCatenaClassificazioni* Classificazioni = nullptr;
    QWidget* PanelSetClass1;
    QWidget* PanelSetClass2;
    TGruppoScelte* RadioStatus;
    QLineEdit* EditCodIva;
    QPushButton* ButtonPersona;
    QLineEdit* EditPersona;
    QLabel* StaticRagSoc;
    QPushButton* ButtonCodIva;
    QLabel *StaticAliquota, *StaticDescrizioneIva;
    QPushButton* ButtonUbicazione;
    QPushButton* ButtonHelpStatus;
    QTimer TimerPersona, TimerCodIVA;

    // ---- look-ups, cascades and decoders (RicercheEdit.cpp)
    void ButtonPersonaClick();
    void EditPersonaChange();
    void DecodificaFornitore();
    void DecodificaCliente();
    void ButtonCodIvaClick();
    void EditCodIvaChange();
    void DecodificaCodIva();
    void ButtonUbicazioneClick();
    // Previous (0), substitute (1) and linked (2) article.
    void ButtonArticoloClick(int quale);
    void ButtonHelpStatusClick();
    // "&Prezzo Ven.": the sale-price history of the article.
    void ButtonPrezzoVenditaClick();
    // "Pagina 2" (with "AbilitaPag2AnaMag"): classifications and info 7 to 16.
    void ButtonPagina2Click();
    QPushButton* ButtonPrezzoVendita = nullptr;
    // "%R.Ven." (with "AbilitaScoBasePrVendita"): the markup field between
    // read-only and editable; made editable it forgets its loaded value, so
    // that leaving it recomputes the prices. The field gets the focus.
    void ButtonPercRicaricoVenditaClick();
    QPushButton* ButtonPercRicaricoVendita = nullptr;
    bool RicaricoBloccabile = false;
    QPushButton* ButtonPagina2 = nullptr;
    // "Note": the notes dialog on the memo (through the openers' registry).
    void ButtonNoteClick();
    QPushButton* ButtonNote = nullptr;
    // The article's picture, named after the page's own fields (the image
    // naming mode of the company); reloaded when its source changes.
    QLabel* ImmagineArticolo = nullptr;
    void CaricaImmagine();
    // Double-click on the picture: its preview, whenever the file exists.
    void ImmagineArticoloDblClick();
    QString FileImmagine;
    void CollegaRicerche();
    // The nine price fields, in the order of TCatenaPrezzi::Campo.
    std::array<QLineEdit*, TCatenaPrezzi::NumCampi> EditPrezzo{};
    QLineEdit *&EditPrezzoListinoFornitore = EditPrezzo[0], *&EditPrezzoAcquistoNetto = EditPrezzo[4],
              *&EditPercRicaricoVendita = EditPrezzo[7], *&EditPrezzoVendita = EditPrezzo[8];
    std::array<QPushButton*, 3> ButtonScontoV{};
    std::array<QLineEdit*, 3> EditScontoV{};
    QLineEdit *EditPeso, *EditUDM, *EditUDM2, *EditCoeffUDM2;
    QPushButton* ButtonUnitaDiVendita;
    QLineEdit* EditUnitaDiVendita;
    QLineEdit *EditCodicePrecedente, *EditEstensionePrecedente, *EditCodiceSostituente, *EditEstensioneSostituente,
        *EditCodiceArtColl, *EditEstCodiceArtColl;
    QPushButton *ButtonPrecedente, *ButtonSostituente, *ButtonCodiceArtColl;
    QPlainTextEdit* MemoNote;
    // "Tag" edits the tags of the notes; "< >" (with "AbilitaTagRiportoNoteArt")
    // marks the additional description at the caret (TagNoteEdit.cpp).
    QPushButton* ButtonTag;
    QPushButton* ButtonTagDescrAggNote;
    void ButtonTagClick();
    void ButtonTagDescrAggNoteClick();
    std::array<QLineEdit*, 7> EditInfo{};   // [1]..[6]
    QLineEdit *EditDataCreazione, *EditDataUltimaModifica;
    QLineEdit *EditScortaMinima, *EditQuantitaDiRipristino, *EditUbicazione;
    // Read-only progressives of the current warehouse, by column.
    std::map<QString, QLineEdit*> Progressivi;
    QLabel* StaticNegativita;
    QLineEdit *EditGiacenzaIniziale, *EditPrezzoMedioIniziale, *EditQUtile;
    QPushButton* ButtonQuantitaPresente;   // "Presente"
    // Present and usable quantity over all warehouses ("QPresenteTuttiMag").
    QLineEdit *EditQtaPresenteTuttiMag, *EditQtaUtileTuttiMag;
    QWidget* PanelInfoAgg;
    QLabel *LabelUltimiOneri, *LabelUltimoPrAcqPiuOneri, *LabelValuta, *LabelPrezzoCalcolato;
    QLineEdit* EditUltimaPerc;
    QWidget* PanelInfoAgg2;
    QLineEdit *EditPrVendIvato, *EditScontoVendita;
    QPushButton *ButtonInsPrIvato, *ButtonInsScVendita;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString campo(const QString& nome) const;
    QString numero(const QString& nome) const;
    // The stored value (DESCRIZIONE) of the chosen row of list n, empty for none.
    QString valoreClassificazione(int n) const;
    void catenaDaCampi();
    void catenaInCampi();
    // Whether a typed VAT code is a number the VAT register holds.
    bool codiceIvaEsistente(const QString& codice);
    double aliquotaIva();
    bool tipoCliente() const;
    QString tabx(const QString& nome) const;
    void svuota();
    int infoAgg_ = 0;
    bool cliProdFinito_ = false;
    QString ultimaPercLetta_;
};

} // namespace warf
