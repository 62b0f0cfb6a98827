#pragma once
// The rows frame of the supplier-order window: the order's header above
// the fields of the current row, the order moves, the sort and the
// deleted-rows log buttons and the order's totals, over the order rows
// (TTestoOrdF). Rows are typed in the fields with the company's Enter
// sequence of "ORDF": the article is hooked and the row priced from the
// supplier's price list, the last purchase and the article master in the
// company's order, the look-ups write into the current row, F3 and F4 in
// the price field give an extra discount or swap price and discounts for
// the net price. Loads, saves and the running total are the rows'; this
// frame shows them and switches its controls as the window asks.
#include <memory>

#include "documents/core/rows/FrameTestoDocumento.h"
#include "documents/supplier_orders/rows/RigheOrdF.h"

class QComboBox;
class QLabel;

namespace plat {
class DBComboBox;
}

namespace warf {

class TArticoloRiga;
class TAssistenzaRigheOrdF;
class TDataModuleLert;
class TGestoreCampiRiga;
class TPrezziFornitore;
class TRitardoDecodifica;
class TSequenzaInvio;
struct TArticolo;

// The layout situation of the rows grid.
inline constexpr int SituazioneGrigliaRigheOrdF = 93;

class TFrameOrdFTestoEdit : public TFrameTestoDocumento, public TCampiArticoloRiga, public TInfoArticoloRiga {
    Q_OBJECT
public:
    explicit TFrameOrdFTestoEdit(QWidget* parent = nullptr);
    ~TFrameOrdFTestoEdit() override;

    // Set by the window before Inizializza (may stay null in tests: the
    // company settings then read empty and decimals are 2).
    TDataModuleLert* ModuloDocumenti = nullptr;

    // Set-up, once: the in-memory rows on the archive and main transaction,
    // with the correlated customer's column when `correlazioni`. Raises
    // plat::DbError.
    void Inizializza(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, bool correlazioni = false);
    TTestoOrdF* Testo() const { return testo_.get(); }

    // Loads in the order of a kind of the "Tipo ordinamento" choice and
    // numbers the rows 1..n.
    void CaricaTestoOrdinato(const QString& id, int tipoOrdinamento);
    void LiberaMemoria();

    // A standard phrase as description rows, appended (`inCoda`) or after
    // the current row, cut at the width of the archive's description.
    void RiportaFrase(const QString& codice, bool inCoda);

    // The count of the order's logged deletions ("Tot righe eliminate:"):
    // caption, count and viewer button shown only when there is one.
    void CheckRigheEliminate();
    void ButtonRigheEliminateClick();

    QLabel *StaticRagSoc = nullptr, *LabelValuta = nullptr;
    QLabel *StaticRigheEliminate = nullptr, *LabelRigheEliminate = nullptr;
    QPushButton *ButtonOrdinaRighe = nullptr, *ButtonRigheEliminate = nullptr;
    // The window's switch of the serial links, below "Ordina righe": hidden
    // until the window shows it (links enabled by the company).
    QPushButton* ButtonAbilitaCorrelaz = nullptr;
    // Its caption: "Disabilita corr." in correlation mode, else "Abilita correlaz.".
    void AttivaCorrelazOrdFor(bool attiva);
    // The supplier's code of the row's article, as the price list gives it.
    QLineEdit* EditCodArtForn = nullptr;
    QLabel *StaticAliquota = nullptr, *StaticDescrCodIVA = nullptr, *StaticProvvigione = nullptr;
    plat::DBComboBox* ComboAgente = nullptr;
    QComboBox* ComboCodiceAgente = nullptr;
    plat::DBEdit *EditAgente = nullptr, *EditPercProvvigione = nullptr;
    QPushButton *ButtonAgente = nullptr, *ButtonProvvigione = nullptr, *ButtonCodArtForn = nullptr;
    QPushButton *ButtonListino = nullptr, *ButtonAnaMag = nullptr, *ButtonFornAlt = nullptr, *ButtonStoricoArt = nullptr;
    QPushButton* PersButton[6] = {};
    QStringList CodiciFrasi;
    TRitardoDecodifica *TimerCodIVA = nullptr, *TimerCodArtForn = nullptr;

    // ---- Typing the rows (with a documents module only).
    // The Enter-key lists of "ORDF".
    QStringList CampiOrigine, CampiDestinazione, CampiDecodifica, CampiNuovoRecord, CampiEccezioni;
    // The price sources' order (0 price list, 1 last purchase, 2 article
    // master), from "AggancioOrdFPriorita1".."3".
    int PrioritaPrezzoFornitore[3] = {0, 1, 2};
    QString TipoCliFor = QStringLiteral("F"), UltimoCodice;
    int PrimoCodIva = 0;
    // The supplier's code column is filled from the article's second code
    // ("PrioritaListino" not "1").
    bool SecondoCodiceAbilitato = true;
    bool CodiceLiberato = false;
    TArticoloRiga* ArticoloRiga() const { return articolo_.get(); }
    TPrezziFornitore* PrezziFornitore() const { return prezzi_.get(); }
    TSequenzaInvio* Sequenza() const;
    TGestoreCampiRiga* CampiRiga() const { return campi_riga_.get(); }

    // Hooks the article of the current row (code, or supplier's code when
    // the code is empty): false when it was refused.
    bool AgganciaArticolo();
    // The three sources of a supplier row; true when the source priced it.
    bool DaListino();
    bool DaMovMag();
    bool DaAnaMag(const TArticolo& articolo);
    // The supplier's article code into EditCodArtForn.
    void DecodificaCodArtForn();
    void VerificaAssegnaCodIva();
    // "Libera codice articolo": the stored row's article may be replaced,
    // its quantity, price, discounts and VAT code kept.
    void LiberaCodiceArticolo();
    void AbilitaEditazioneArticolo(bool abilita);
    // The band price of the order export; 0 when unavailable.
    long double PrezzoArticoloFascie(const QString& fascia, const QString& codice, const QString& estensione,
                                     const QString& quantita, const QString& agente);
    // F3 ("Extra sconto") and F4 (net price and discounts swapped) in the price field.
    void EditPrezzoKeyUp(int tasto);
    // Leaving the quantity: the supplier's band proposal, the sale unit, the amount.
    void EditQuantitaExit();
    void EditEstCodExit();
    void GridTestoColExit(const QString& colonna);
    void EditCodiceArticoloChange();
    void EditEstCodChange();
    // Another row became current: a freed code is forgotten, the article's lock decided again.
    void EditNRigaChange();
    // The look-ups.
    void ButtonCodiceArticoloClick();
    void ButtonCodiceArticolo2Click();
    void ButtonListinoClick();
    void ButtonAnaMagClick();
    void ButtonFornAltClick();
    void ButtonStoricoArtClick();
    void ButtonCodIVAClick();

    // ---- Around the hook and for the rows as a whole (AssistenzaRigheOrdF.h):
    // chains, linked articles, cartons and sizes, the panel, the tags, the
    // pallets, free text, free goods, the discount and the order's checks.
    TAssistenzaRigheOrdF* Assistenza() const { return assistenza_; }
    void RiportaTesto(const QString& testo, bool dopo, bool aCapo);
    void AggiungiOmaggio();
    bool ControlliTestoDoc(const QString& id, bool chiedi);

    // ---- TRigheEditor
    void Carica(const QString& id) override;
    void AbilitaControlli(bool abilita) override;
    void PersonalizzaGriglia(QTableView& griglia) override;
    int SituazioneGriglia() const override { return SituazioneGrigliaRigheOrdF; }
    void SettaFocusIniziale() override;

protected:
    void mostraTestata() override;

private:
    QString tabX(const QString& nome, bool perUtente = false) const;
    void preparaDigitazione();
    bool senzaRighe();
    bool codiceBloccato();
    void agganciaScelto(const QString& codice, const QString& estensione, const QVariant& codice2);
    void propostaFascia();

    std::unique_ptr<TTestoOrdF> testo_;
    std::unique_ptr<TArticoloRiga> articolo_;
    std::unique_ptr<TPrezziFornitore> prezzi_;
    std::unique_ptr<TGestoreCampiRiga> campi_riga_;
    TAssistenzaRigheOrdF* assistenza_ = nullptr;
    // Supplier-order rows carry no header agent.
    QString agenteTestata_;
    // The row last current: new (not posted yet), its bookmark, its place.
    bool rigaNuova_ = false;
    quint64 rigaCorrente_ = 0;
    int posizioneRiga_ = -1;
};

} // namespace warf
