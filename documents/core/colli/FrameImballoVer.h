#pragma once
// "Imballo Ver": the packing check of an outgoing document (a sales invoice
// or a transport note), reached from the barcode picking check. Article by
// article the operator records how many pieces were packed; a row turns
// lime when that matches the picked pieces, red when not, and "&Verifica"
// compares the packed pieces with the document's rows. The document kind's
// tables and columns come from a descriptor. The packed pieces can be kept in the rows' notes
// (InfoVerImb) and taken up again.
//
// With packing lists on ("AbilitaPackingList" "1") the page also keeps the
// document's cartons (added and deleted through the documents data module),
// the carton each article went into with its dimensions and weight
// (InfoPackingList, saved by the shared packing-list save) and prints the
// packing list. Leaving with "&Fine" saves the packing list first; a save
// that failed keeps the page.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "documents/core/rows/VerificaPicking.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace plat {
class Transaction;
}

namespace warf {

class TDataModuleLert;
class TStampaPackingList;

// The facts of a document kind the packing check reads.
struct TDescrittoreImballo {
    QString TabellaTestata;     // header table, for the packing-list prints
    QString TabellaRighe;       // rows table
    QString ColonnaDocumento;   // the rows' link to the header's ID
    QString ColonnaQuantita;    // the rows' quantity the check compares
    // "TipoAssPkList" "A" switches the article box to the automatic
    // carton association.
    bool AssociazioneAutomatica = false;
    // A double click on the grid proposes its row's article; under the
    // "VORNA" model Enter in the article box proposes the packed pieces
    // plus one sale unit and records them at once, an EAN-13 code found by
    // the article's third code (an unknown one offered to AbbinaEAN).
    bool PropostaArticolo = false;
};
const TDescrittoreImballo& DescrittoreImballoFatture();
const TDescrittoreImballo& DescrittoreImballoDDT();

// One row of the packing check.
struct TRigaImballo {
    qint64 Ordine = 0;            // scan sequence of the picking check
    QString Codice, Estensione;
    QString Codice2, Codice3;     // the article's codes (loader by rows)
    qint64 QuantitaIncremento = 0;  // one scan's pieces (loader by rows)
    bool ConQuantita = false;     // Quantita typed
    qint64 Quantita = 0;          // pieces packed
    qint64 QuantitaVerBarcode = 0;  // pieces picked
    qint64 QuantitaTesto = 0;     // pieces the invoice requires
    QString InfoPackingList;
};

class TFrameImballoVer : public QWidget {
    Q_OBJECT
public:
    explicit TFrameImballoVer(const TDescrittoreImballo& descrittore, QWidget* parent = nullptr);
    ~TFrameImballoVer() override;

    // Set by the window before Inizializza.
    TDataModuleLert* ModuloDocumenti = nullptr;
    std::function<bool()> RiprendiBlocco;
    std::function<void()> RilasciaBlocco;
    std::function<bool()> ScritturaConsentita;
    // The association of an EAN-13 code no article has with one of the
    // document's articles: true, with its code, once the code is stored.
    std::function<bool(const QString& ean, QString& codice)> AbbinaEAN;

    void Inizializza();
    // The check rows from the picking check (merged per article by location
    // class); the saved situation read back on request.
    void CaricaAnteprimaVerifica(const QString& id, const QString& linea, const QString& data, const QString& numero,
                                 const std::vector<TRigaPicking>& tabBarcodeVer, bool perClasse);
    // The check rows from the document's rows, one per article with its
    // second and third code and its sale unit as one scan's pieces; the
    // picked pieces are the document's.
    void CaricaAnteprimaVerificaRighe(const QString& id, const QString& linea, const QString& data,
                                      const QString& numero);
    void AbilitaControlli(bool abilita);
    // With packing lists on the packing list is saved: false when the save
    // failed (the page stays).
    bool ControlloUscita();
    // The packing list saved; `articoli` counts the articles with data.
    bool SalvaDatiPackingListColli(int& articoli);
    bool StampaPackingList();

    void ButtonAcquisisciClick();
    // Enter in the article box outside the automatic mode.
    void EditArticoloInvio();
    // The "VORNA" scan: the pieces proposed, then recorded.
    void ScansioneVorna(const QString& letto);
    void GridImballoVerDblClick();
    void ButtonProponiClick();
    void ButtonVerificaClick();
    void ButtonInvertiOrdineClick();
    void ButtonSalvaClick();
    void ButtonAggiungiColloClick();
    void ButtonEliminaColloClick();
    void ButtonSalvaPkListClick();
    void ButtonAzzeraPkListClick();
    void ButtonF4Click();
    void ButtonF5Click();
    void ButtonStPackingListClick();
    void CaricaComboColloPkList();

    // ---- The automatic carton association ("MODALITA' AUTOMATICA")
    enum class TTipoBarcode { Cartone = 0, Articolo = 1, Dimensione = 2, Peso = 3, NonRiconosciuto = 4 };
    bool ModalitaAutomatica() const;
    TTipoBarcode RiconosciTipoBarcode(const QString& letto);
    // One scan of the automatic mode, by its kind.
    void ScansioneAutomatica(const QString& letto);
    void SelezionaCartone(const QString& codice);
    void AssociaArticolo(const QString& letto);
    // A special barcode's value ("D" dimensions, "P" weight) given to the
    // chosen carton in every row that holds it.
    void AssociaSpeciale(const QString& letto, QChar chiave);
    void ModificaArgomento(const QString& valore, QChar chiave);
    QLabel* LabelModalitaAutomatica;

    const TDescrittoreImballo Descrittore;
    bool PackingList = false;
    bool Vorna = false;             // the "VORNA" model's article box
    bool ConCodici = false;         // the second and third codes shown
    QString IDDocumento, LineaDocumento, DataDocumento, NumeroDocumento;
    std::vector<TRigaImballo> TabImballoVer;
    bool OrdineAscendente = true;
    // The picker's cartons at the same positions (empty at 0).
    QStringList IdColli, ProgColli;
    int RigaCorrente() const;
    void ImpostaRigaCorrente(int riga);

    QWidget* PanelPackingList;
    QPushButton *ButtonColloPkList, *ButtonEliminaCollo, *ButtonAggiungiCollo, *ButtonSalvaPkList, *ButtonAzzeraPkList,
        *ButtonF4, *ButtonF5;
    QComboBox* ComboColloPkList;
    QTableWidget* GridImballoVer;
    QPushButton *ButtonArticolo, *ButtonEst, *ButtonQuantita, *ButtonDimensioni, *ButtonPeso;
    QLineEdit *EditArticolo, *EditEstensione, *EditQuantita, *EditDimensioni, *EditPeso;
    QPushButton *ButtonAcquisisci, *ButtonProponi, *ButtonVerifica, *ButtonInvertiOrdine, *ButtonSalva, *ButtonFine,
        *ButtonStPackingList;
    QCheckBox* CheckEditaReport;
    QPushButton *ButtonPrimo, *ButtonPrecedente, *ButtonSuccessivo, *ButtonUltimo;

    // The print, for a caller that wants its own report step.
    TStampaPackingList& Stampa();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The saved situation's notes per article, after asking whether to
    // reload them; empty when not.
    std::vector<std::tuple<QString, QString, QString>> noteRicarica(const QString& id);
    void preparaCarico(const QString& id, const QString& linea, const QString& data, const QString& numero);
    void completaCarico();
    // The row appended with its stored packing info and reloaded quantity.
    void aggiungiRiga(TRigaImballo& n, const std::vector<std::tuple<QString, QString, QString>>& note);
    void mostra();
    void riempiRiga(int r);
    void ordina();
    // The row's text set, refused past 64 characters; true when set.
    bool impostaInfo(int riga, const QString& testo);
    // The row of an article: under "VORNA" an EAN-13 code by its third
    // code, anything else by code, second code, third code; otherwise by
    // code. A typed extension narrows the code. -1 when none.
    int rigaArticolo(const QString& articolo, const QString& estensione) const;
    // The packed pieces plus one sale unit, as text.
    QString propostaQuantita(int riga) const;
    bool scrivibile();
    bool barcodeSpeciale(const QString& letto);
    QString serialeVirtuale(const QString& letto) const;
    bool serialiBag_ = false;
    std::unique_ptr<plat::Transaction> tr_;
    std::unique_ptr<TStampaPackingList> stampa_;
};

} // namespace warf
