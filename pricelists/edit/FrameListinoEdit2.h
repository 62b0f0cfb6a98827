#pragma once
// The insert/edit page of the supplier price list (page "Inserimento" of
// the price-list window): one entry per column of a LISTINO row, the
// look-ups of the supplier, the VAT code, the six classifications and the
// currency, the price chain kept consistent while the user types, the
// checks and the store of the row with one bound update.
//
// The window owns the insertion, the lock, the cancel and the states: it
// inserts the new row's key (with the default VAT code and unit) before
// SettaPerInserimento, or locks the current row before SettaPerEditazione,
// and calls Memorizza with the row id and its state. Every statement on
// LISTINO runs on the context's price-list archive (IBDatabase2); the
// supplier, VAT code, classifications and currencies are read on the
// company archive (IBDatabase1).
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <map>
#include <vector>

#include "articles/codes/CatenaClassificazioni.h"
#include "articles/edit/CatenaPrezzi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleAzinel;
class TDataModuleBase;
class TDataModuleWarf;
class TEditData;
class TTabXForm;

class TFrameListinoEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameListinoEdit2(QWidget* parent = nullptr);
    ~TFrameListinoEdit2() override;

    // ---- bindings (given by Inizializza)
    TTabXForm** SlotContesto = nullptr;
    TDataModuleBase** SlotModulo = nullptr;       // the window's TDataModuleWarf
    TDataModuleAzinel* ModuloAzinel = nullptr;    // the window's, for the company hooks; may be null
    plat::Dataset* QueryListino = nullptr;        // the window's list: SettaPerEditazione reads its current row
    TTabXForm* Contesto() const;
    TDataModuleWarf* DM() const;

    // Transactions and queries, classification lists, captions and the
    // visibility of the currency fields. Run once, after the window has
    // connected the company and the price-list archives.
    void Inizializza(TTabXForm** slotContesto, TDataModuleBase** slotModulo, TDataModuleAzinel* moduloAzinel,
                     plat::Dataset* queryListino);
    // Empties every field and shows the VAT code and unit the window gave
    // the new row `id`.
    void SettaPerInserimento(const QString& id);
    // Fills the fields from the current row of the list.
    void SettaPerEditazione();
    // Checks the fields and stores them into the row `id` (state 1 insert, 2
    // edit); false after its own message, the fields keep what was typed. A
    // failed statement in state 1 also deletes the new row.
    bool Memorizza(const QString& id, int stato);
    // "&Memorizza", "&Annulla" and "Cod.&Fornitore".
    void AbilitaControlli(bool on) override;
    // Captions of the classification and information buttons from the
    // company parameters "Classificazione1".."6" and "Info1".."6".
    void PersonalizzaClassInfo();

    // ---- look-ups and decoders
    void ButtonFornitoreClick();
    void EditCodiceFornitoreChange();
    void TimerFornitoreTimer();
    void ButtonIvaClick();
    void EditCodIvaChange();
    void TimerCodIVATimer();
    void ButtonValutaClick();
    void EditCodValutaChange();
    // The currency decoding: its description, its current rate into
    // "Cambio" and the currency conversion of the prices.
    void TimerValutaTimer();

    // ---- price chain
    TCatenaPrezzi Catena;
    // The chain over the fields (N, NC and V recomputed).
    void RicalcoloPrecentualiPrezzi();
    // The leaving step of a field of the chain.
    void UscitaPrezzo(TCatenaPrezzi::Campo campo);
    // The price in currency and the rate into the list price (and on).
    void RicalcoloPrezzoListino();

    // ---- controls
    QLineEdit *EditCodice, *EditEstensione, *EditCodiceArt2, *EditCodiceArt3;
    QPushButton* ButtonCodici;
    QPushButton* ButtonFornitore;                // "Cod.&Fornitore"
    QLineEdit* EditCodiceFornitore;
    QPlainTextEdit* StaticRagSoc;
    QPushButton *ButtonDescrizione, *ButtonDescrizione1;
    QLineEdit *EditPrimaDescrizione, *EditDescrizione1;
    QPushButton *ButtonPrInValuta, *ButtonValuta, *ButtonCambio;
    QLineEdit *EditPrInValuta, *EditCodValuta, *EditCambio;
    QLabel* StaticValuta;
    // The nine fields of the chain, in the order of TCatenaPrezzi::Campo.
    std::array<QLineEdit*, TCatenaPrezzi::NumCampi> EditPrezzo{};
    QLineEdit *&EditPrezzoListinoInLire = EditPrezzo[0], *&EditPercSconto1 = EditPrezzo[1],
              *&EditPercSconto2 = EditPrezzo[2], *&EditPercSconto3 = EditPrezzo[3],
              *&EditPrezzoAcquistoNetto = EditPrezzo[4], *&EditPercOneri = EditPrezzo[5],
              *&EditNettoPiuOneri = EditPrezzo[6], *&EditPercRicaricoVendita = EditPrezzo[7],
              *&EditPrezzoVendita = EditPrezzo[8];
    std::array<QPushButton*, TCatenaPrezzi::NumCampi> ButtonPrezzo{};
    QPushButton *ButtonInizioValidita, *ButtonFineValidita;
    TEditData *EditDataInizioValidita, *EditDataFineValidita;
    QPushButton* ButtonIva;
    QLineEdit* EditCodIva;
    QLabel *StaticAliquota, *StaticDescrizioneIva;
    QPushButton* ButtonNote;
    QPlainTextEdit* MemoNote;
    QPushButton *ButtonUDM, *ButtonPeso;
    QLineEdit *EditUDM, *EditPeso;
    std::array<QPushButton*, 7> ButtonInfo{};   // [1]..[6]
    std::array<QLineEdit*, 7> EditInfo{};       // [1]..[6]
    QLineEdit *&EditInfo1 = EditInfo[1], *&EditInfo2 = EditInfo[2], *&EditInfo3 = EditInfo[3],
              *&EditInfo4 = EditInfo[4], *&EditInfo5 = EditInfo[5], *&EditInfo6 = EditInfo[6];
    // Classifications 1 .. 6 ("CollegaClass" + n: list n+1 is filled from
    // the choice of list n), read on TransazioneMag. Made by Inizializza.
    TCatenaClassificazioni* Classificazioni = nullptr;

    // One-shot, 400 ms, started by a change of their field.
    QTimer TimerFornitore, TimerCodIVA, TimerValuta;

    // ---- database objects
    plat::Transaction Transazione2;     // price-list archive: duplicate check
    plat::Transaction Transazione3;     // company archive: supplier name
    plat::Transaction TransazioneMag;   // company archive: classifications, currencies
    plat::Query QueryAux1, QueryAux2, QueryAux3, QueryMag;

    // The company parameters the frame reads at Inizializza.
    bool ValutaAbilitata = false;       // "AbilitaValutaListino"

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void costruisci();
    void collega();
    void svuota();
    void catenaDaCampi();
    void catenaInCampi();
    QString tabx(const QString& nome) const;
    bool ControllaCampi();
    bool ConfermaDuplicato(qint64 id, const std::vector<std::pair<QString, QVariant>>& valori);
    std::map<QString, QString> parametri_;
    TColonneTabella colonne_;
    bool caricando_ = false;
    // Where Inizializza places each classification's button and list.
    std::array<QHBoxLayout*, 7> righeClassificazione_{};
};

} // namespace warf
