#pragma once
// The kit explosion dialog of the document rows: the article's bill of
// materials with the main supplier of each component, the quantity and
// three discounts to confirm, the components to carry over and one of
// eight explosion modes. It writes nothing: the caller reads the mode
// text (Scelta), the edits and the selected records of MemTabDist, and
// builds the rows itself.
//
// The controls are public: a caller that shows a narrower form of the
// dialog (the order transfer) hides buttons, makes edits read-only and
// takes the grid's double-click away itself.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <array>

#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"

namespace plat {
class DatasetModel;
}

namespace warf {

class TTabXForm;

// The mode text a button returns ("SOLO IMPIANTO" ... ), empty outside 1-8;
// the explosion reads it back as distinta::TModoRigheKit (articles/bom).
QString TestoModoEsplosione(int modo);

// The customer's default mode named in technical notes by
// "<TIPO ESPLOSIONE DISTINTA=n>" (any case): n, or 0 when the notes have
// no such tag, no closing ">" or no whole number there.
int ModoEsplosioneDaNote(const QString& note);

class TRipDistForm : public plat::Dialog {
    Q_OBJECT
public:
    // Loads the bill of `codice` with extension `estensione` ("0" for none;
    // empty counts as "0") and the default mode of the customer (empty or
    // unknown: none). Reads through the context's main transaction; a
    // database error is raised to the caller.
    TRipDistForm(QWidget* owner, TTabXForm* contesto, const QString& codice, const QString& estensione,
                 const QString& cliente);
    ~TRipDistForm() override;

    // The input check every mode button runs: shows the first fault and
    // moves the focus to its edit.
    bool VerificaDati();

    // The customer's default mode (0: none) and the result text: empty
    // until a mode button or "&Annulla" closes the dialog.
    int ModoDefault = 0;
    QString Scelta;

    // One record per bill row: CodiceComponente (the full component code),
    // EstensioneCodiceComp, QuantitaComponente, DescrizioneComponente,
    // Prezzo, CodiceFornitore, RagSocFornitore, Sel ("1" selected, "0"
    // not), NoStampaFt; and the register record of the component, the
    // first of its code whose extension (a missing one taken as empty) is
    // the component's, where its supplier comes from: InAnagrafica (1 on
    // file, 0 not), CodIvaAnagrafica and UdmAnagrafica (null when the
    // record has none).
    plat::MemTable MemTabDist;

    // Puts the control first in the tab order, the others keeping theirs
    // (the order transfer puts the grid first).
    void PrimoNelTab(QWidget* controllo);

    // The mode button of number n (1-8).
    QPushButton* PulsanteModo(int n) const;

    QLabel* Label1;
    QLineEdit *EditCodiceArticolo, *EditEstensioneCodice, *EditQuantita, *EditSconto1, *EditSconto2, *EditSconto3,
        *EditProvvigione;
    QPushButton *ButtonQuantita, *ButtonSconto1, *ButtonSconto2, *ButtonSconto3, *ButtonProvvigione;
    QTableView* GridDistint;
    QPushButton *ButtonSelTutto, *ButtonDeselTutto, *ButtonFornitori, *ButtonSelForn;
    QComboBox *ComboFornitori, *ComboCodiceFornitori;
    QPushButton *ButtonSoloImpianto, *ButtonEsplodiSenzaPrezzi, *ButtonEspodiConPrezzi, *EsplodiSoloDistinta,
        *ButtonSoloImpiantoConPrezzoImpianto, *ButtonSenzaEsplosione, *ButtonEsplodinoPrScNoEspl,
        *ButtonEsplodiPrScNoEspl;
    QPushButton *ButtonChiudi, *ButtonRiportoDefault;

    // Selection commands (the buttons below the grid and the double-click).
    void SelezionaTutto(bool seleziona);
    void SelezionaFornitoreCorrente();
    void InvertiSelezioneCorrente();

private:
    void Inizializzazione();
    void CaricaDistinta();
    void LeggiModoDefault();
    void ModoClick(int n);
    void RiportoDefaultClick();

    TTabXForm* ctx_;
    QString codice_, estensione_, cliente_;
    plat::DatasetModel* modello_ = nullptr;
    std::array<QPushButton*, 8> modi_{};
};

} // namespace warf
