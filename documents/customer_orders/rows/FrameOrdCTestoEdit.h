#pragma once
// The row editor of the customer-order window: the order's header shown
// above the fields of the current row, the caption, phrase and side
// buttons, the agent lists and the order's totals, over the order rows
// (TTestoOrdC). Loads, saves and the running total are the rows'; this
// frame shows them and switches its controls as the window asks.
#include <memory>

#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/FrameTestoDocumento.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/customer_orders/rows/RigheOrdC.h"

namespace warf {

class TArticoloRiga;
class TComandiRigheOrdC;
class TRicercheRigheOrdC;
class TDataModuleLert;
class TRitardoDecodifica;
class TSequenzaInvio;

// The layout situation of the rows grid.
inline constexpr int SituazioneGrigliaRigheOrdC = 92;

class TFrameOrdCTestoEdit : public TFrameTestoDocumento, public TCampiArticoloRiga, public TInfoArticoloRiga {
    Q_OBJECT
public:
    explicit TFrameOrdCTestoEdit(QWidget* parent = nullptr);
    ~TFrameOrdCTestoEdit() override;

    // Set by the window before Inizializza (may stay null in tests: the
    // company settings then read empty and decimals are 2).
    TDataModuleLert* ModuloDocumenti = nullptr;

    // Set-up, once: the in-memory rows on the archive and main transaction,
    // the Enter sequence of the order rows, the phrase buttons, the agent
    // lists and the company switches. Raises plat::DbError.
    void Inizializza(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato);
    TTestoOrdC* Testo() const { return testo_.get(); }

    // Loads in the order of a kind of the "Tipo ordinamento" choice.
    void CaricaTestoOrdinato(const QString& id, int tipoOrdinamento);
    void LiberaMemoria();
    // The price, discount and amount columns stay hidden from now on.
    void DisabilitaPrezzi();

    // The article steps and the Enter sequence of the rows (with a
    // documents module only).
    TArticoloRiga* ArticoloRiga() const { return articolo_.get(); }
    TSequenzaInvio* Sequenza() const { return campi_riga_ ? &campi_riga_->Sequenza() : nullptr; }
    // The field handlers the order rows share with every row editor.
    TGestoreCampiRiga* CampiRiga() const { return campi_riga_.get(); }
    // Links the article of the code and extension fields to the current row.
    bool AgganciaArticolo();
    // Leaving the extension links the article unless the Enter sequence does.
    void EditEstCodExit();
    // Leaving the quantity: the band price proposal, the sale-unit warning,
    // the gift row, the article chain and the row amount.
    void EditQuantitaExit();
    // The window's rows grid left a column.
    void GridTestoColExit(const QString& colonna);
    // The free goods of a band proposal (threshold above 0) in the row after
    // the current one: added or updated at 0,01 a piece; when no longer due
    // the user is told to delete it. Always true.
    bool AgganciaOmaggio(const TArticolo& listino);
    // Asks the commission of the current row ("Variazione prezzo articolo").
    void ForzaProvvigione();
    // "Applica sconto": one discount typed on every row with an article.
    void ButtonApplicaScontoClick();
    // "Storico art.": the customer's history of the row's article; the
    // price returned from it replaces the row's price, its discounts "0,00".
    void ButtonStoricoArtClick();
    // The band price of the row's article for its quantity; a row without
    // a price takes it with its discounts. The row amount is recomputed.
    // Answers the band's price (0 when none), also when not written.
    double OttieniPrezzoRiga();
    TRitardoDecodifica* TimerCodIVA = nullptr;
    // Another row became current: a freed code is forgotten and the lock of
    // the row's article decided again.
    void EditNRigaChange();

    // The commands that write rows for the user (phrases, free text, gift,
    // second unit, location, photo); made by Inizializza.
    TComandiRigheOrdC* Comandi() const { return comandi_; }
    // The look-ups of the rows and the rows they write (cartons, sizes,
    // linked articles, exceptions); made by Inizializza with a documents
    // module.
    TRicercheRigheOrdC* Ricerche() const { return ricerche_; }
    // What the row-writing commands of the row core are given: the order
    // rows, the module, the code field, the frame's row amount, append and
    // insert steps and the company settings.
    TScritturaRighe ScritturaRighe();
    // The phrase as description rows, appended (`inCoda`) or after the
    // current row; free text below or above the current row; the gift row
    // of the current article (see ComandiRigheOrdC.h).
    void RiportaFrase(const QString& codice, bool inCoda);
    void RiportaTesto(const QString& testo, bool sotto, bool aCapo);
    void AggiungiOmaggio();

    // The validity checks of the stored rows of the order (see
    // ControlliRigheOrdC.h). Raises plat::DbError.
    bool ControlliTestoDoc(const QString& id, bool chiedi);
    // The count of the order's logged deletions: caption, count and viewer
    // button shown only when there is one at least.
    void CheckRigheEliminate();
    // The log viewer of the order's deleted rows.
    void ButtonRigheEliminateClick();
    QLabel *StaticRigheEliminate = nullptr, *LabelRigheEliminate = nullptr;

    // The pallet count of the current row's quantity into LabelNumeroPallet
    // (with "AbilitaTagBrivon" on); run 400 ms after the last quantity change.
    void AggiornaNumeroPallet();
    TRitardoDecodifica* TimerNumeroPallet = nullptr;

    // The information panel: stock figures of the current warehouse and
    // period, the customer's open quantity and last sale, for the article
    // of the code and extension fields; zeros and "N/A" without a stock row.
    // One statement. Run 400 ms after the first change of the code.
    void DecodificaInfo();
    void EditCodiceArticoloChange();
    TRitardoDecodifica* TimerInfo = nullptr;

    // Frame state beside the rows'.
    QStringList CampiOrigine, CampiDestinazione, CampiDecodifica, CampiNuovoRecord, CampiEccezioni;
    QStringList CodiciFrasi;
    QString TipoCliFor = QStringLiteral("C"), UltimoCodice;
    int PrimoCodIva = 0;
    bool SecondoCodiceAbilitato = true;
    int PrioritaPrezzoFornitore[3] = {0, 1, 2};
    bool CatenaInCorso = false, CodiceLiberato = false, TagBrivonAbilitato = false;

    // Controls.
    QLabel *StaticRagSoc, *LabelElaborazione, *LabelNumeroPallet;
    plat::DBEdit *EditPercProvvigione, *EditAgente;
    QLabel *StaticAliquota, *StaticDescrCodIVA, *StaticProvvigione;
    plat::DBComboBox* ComboAgente;
    QComboBox* ComboCodiceAgente;
    QPushButton *ButtonAgente, *ButtonProvvigione, *ButtonUDM2;
    QPushButton* PersButton[6];
    QPushButton *ButtonListino, *ButtonAnaMag, *ButtonFornAlt, *ButtonStoricoArt, *ButtonImportDaFile,
        *ButtonImportDaFileHelp, *ButtonExportFile, *ButtonApplicaSconto, *ButtonOrdinaRighe, *ButtonRigheEliminate,
        *ButtonUbicazioni, *ButtonVykPhoto;

    // ---- TRigheEditor
    void Carica(const QString& id) override;
    void AbilitaControlli(bool abilita) override;
    void PersonalizzaGriglia(QTableView& griglia) override;
    int SituazioneGriglia() const override { return SituazioneGrigliaRigheOrdC; }
    void SettaFocusIniziale() override;

protected:
    void mostraTestata() override;

private:
    QString tabX(const QString& nome, bool perUtente = false) const;
    void dopoCaricamento(bool caricate);
    void preparaArticolo();
    void preparaSequenza();
    void tieniGriglia(QTableView& griglia);

    std::unique_ptr<TTestoOrdC> testo_;
    std::unique_ptr<TArticoloRiga> articolo_;
    std::unique_ptr<TGestoreCampiRiga> campi_riga_;
    TComandiRigheOrdC* comandi_ = nullptr;
    TRicercheRigheOrdC* ricerche_ = nullptr;
    bool prezziNascosti_ = false;
    // Typing on the rows grid the frame was personalised for (griglia_)
    // never edits a cell, the row's fields do.
};

} // namespace warf
