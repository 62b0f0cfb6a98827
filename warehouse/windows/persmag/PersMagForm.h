#pragma once
// The warehouse settings window: eleven pages of company settings (the
// keys of ChiaviPersMag), their look-ups and decodes, and the maintenance
// runs on the price histories and the base-discount price recalculation.
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <memory>

#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"
#include "warehouse/windows/persmag/ChiaviPersMag.h"

namespace warf {

class TDataModuleWarf;
class TDataModuleAzinel;
class TGruppoScelte;

class TPersMagForm : public TFinestraModulo {
    Q_OBJECT
public:
    TPersMagForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TPersMagForm() override;

    TDataModuleWarf* DM() const;

    // Tabs below, pages above, in the same order.
    QTabBar* TabSetPersMag;
    QStackedWidget* NoteBookPersMag;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    plat::Query QueryAux1;
    plat::Query QueryAux2;
    // The company hooks of this window (owned).
    std::unique_ptr<TDataModuleAzinel> DataModuleAzinel;
    TDataModuleBase* SlotAzinel = nullptr;

    // The control of every setting, by key name.
    QWidget* Controllo(const QString& chiave) const { return controlli_.value(chiave); }
    QPushButton* PulsanteDi(const QString& chiave) const { return pulsanti_.value(chiave); }

    // Controls the behaviour reaches by name.
    QLineEdit *EditIDListStoPrVen, *EditIDListStoPrPubl, *EditIDFasciaScoBase, *EditFasciaDefault, *EditListinoStock;
    QLineEdit* EditFasciaEvidenza[5];
    QLineEdit *EditStaticListStoPrVen, *EditStaticListStoPrPubl, *EditStaticFasciaScoBase, *EditStaticFasciaDefault,
        *EditStaticListinoDefault;
    QLineEdit* EditStaticFasciaEvidenza[5];
    QLineEdit* EditCodIvaDefault;
    QLabel *StaticAliquota, *StaticDescrizioneIva;
    QLineEdit* EditArchivioDittaAlternativa;
    QLineEdit* EditRitardoSegnalazioneEquivalenze;
    QPlainTextEdit* MemoFiltro;
    QComboBox *ComboCausaleChiusura, *ComboCausaleApertura, *ComboCodiceCausale;
    QComboBox *ComboRiordLineaOrdF, *ComboRiordTipoDocOrdF, *ComboRiordPortoOrdF, *ComboRiordCodPortoOrdF;
    QComboBox *ComboLineaStoProFo, *ComboFiltroAnaMagCampo;
    QCheckBox *CheckBoxSoloAggStorico, *CheckBoxSoloAggStoricoPubblico, *CheckAggStoPubblicoPrezzoPres;
    QCheckBox *CheckBoxDisponibile, *CheckCompCodAbilitaInfo1, *CheckAbilitaScoBasePrVendita;
    TGruppoScelte* RadioModalitaCorrenteCompCod;
    QPushButton *ButtonSincListStoPrVen, *ButtonElaboraStPrezziPubbl, *ButtonRicalcolo;
    QPushButton *ButtonIDListStoPrVen, *ButtonIDListStoPrPubl, *ButtonIDFasciaScoBase, *ButtonFasciaDefault,
        *ButtonCodIvaDefault, *ButtonArchivio;
    QPushButton* ButtonFasciaEvidenza[5];
    // Decode timers: 500 ms for lists and tiers, 400 ms for the VAT code.
    QTimer TimerListStoPrVen, TimerListStoPrPubl, TimerFasciaScoBase, TimerFasciaDefault, TimerListinoStock;
    QTimer TimerFasciaEvidenza[5];
    QTimer TimerCodIVADefault;

    void Inizializzazione();
    void CaricaParametri();
    bool SalvaParametri();
    void ButtonOkClick();
    void ButtonCancelClick();

    // Look-ups and decodes.
    void RicercaFascia(QLineEdit* edit);
    void RicercaListino(QLineEdit* edit);
    void DecodificaListino(QLineEdit* id, QLineEdit* nome);
    void DecodificaFascia(QLineEdit* id, QLineEdit* nome);
    void DecodificaCodIva();
    void ComboRiordLineaOrdFSelect();
    void ButtonCodIvaDefaultClick();
    void ButtonArchivioClick();
    // The file chooser of "&Archivio"; tests replace it.
    std::function<QString(const QString& inizio)> ScegliFile;

    // The runs on the price histories and the recalculation.
    void ButtonSincListStoPrVenClick();
    void ButtonElaboraStPrezziPubblClick();
    void ButtonRicalcoloClick();
    void ElaboraStoricoPrezziVendita();
    void ElaboraSoloStoricoPrezziVendita();
    void ElaboraStoricoPrezziPubblico();

    // The read-only mode of article-code composition.
    void AggiornaModalitaCompCod();

private:
    void costruisci();
    void riempiCombo();
    QWidget* creaControllo(const TChiavePersMag& c, QWidget* pagina);
    QString valoreControllo(const TChiavePersMag& c) const;
    void mostraValore(const TChiavePersMag& c, const QString& valore);
    bool controllaListino(QLineEdit* edit, const QString& nome, const QString& erroreInserimento, bool controllaTipo,
                          bool& fallito);
    bool controllaFascia();
    // The whole-register runs: 0 sales sync, 1 sales forced, 2 public.
    void elaboraStorico(int tipo);
    void helpButton(QWidget* pagina, QLayout* l, const QStringList& righe, const QString& nome);
    QString rispostaRicerca(const QString& tabella, int sitForm, int sitGriglia, const QString& posiziona, bool& ok);

    QHash<QString, QWidget*> controlli_;
    QHash<QString, QPushButton*> pulsanti_;
};

// Body of the export ShowPersMagFormX.
int ApriPersMagFormX(int utente, int idFinestra);

} // namespace warf
