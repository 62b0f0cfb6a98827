#pragma once
// The rows editor of the receipt window: the receipt's header above the
// fields of the current row, the phrase and side buttons, the agents and
// the receipt's totals, over the receipt rows (TTestoCorrisp). Loads, saves
// and the running total are the rows'; the article hook, the Enter
// sequence and the code freeze are the row core's (TArticoloRiga,
// TGestoreCampiRiga) on the receipt's policy; this frame adds the
// VAT-inclusive price entry and the discount on every row, and switches
// its controls as the window asks.
#include <QStringList>
#include <memory>

#include "documents/core/rows/FrameTestoDocumento.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/receipts/rows/RigheCorrisp.h"
#include "platform/db/Database.h"

class QComboBox;

namespace warf {

class TArticoloRiga;
class TDataModuleLert;
class TGestoreCampiRiga;
class TRicercheRigheCorrisp;
class TRitardoDecodifica;
class TSequenzaInvio;

class TFrameCorrispTestoEdit : public TFrameTestoDocumento, public TCampiArticoloRiga, public TInfoArticoloRiga {
    Q_OBJECT
public:
    explicit TFrameCorrispTestoEdit(QWidget* parent = nullptr);
    ~TFrameCorrispTestoEdit() override;

    // Set by the window before Inizializza.
    TDataModuleLert* ModuloDocumenti = nullptr;

    // Set-up, once: the frame's own no-wait transaction, the in-memory rows
    // on the archive and main transaction given, the Enter sequence of the
    // receipt rows, the phrase buttons and the agents, the company
    // switches. Raises plat::DbError.
    void Inizializza(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato);
    TTestoCorrisp* Testo() const { return testo_.get(); }
    TArticoloRiga* ArticoloRiga() const { return articolo_.get(); }
    TSequenzaInvio* Sequenza() const;
    // The look-up, phrase, gift and kit buttons (RicercheRigheCorrisp.h).
    TRicercheRigheCorrisp* Ricerche() const { return ricerche_; }
    // The rows as the shared row commands write them (phrases, free text).
    TScritturaRighe ScritturaRighe();

    // Loads the receipt's header facts and rows with their totals; the
    // code freeze is decided for the first row. Raises plat::DbError.
    void CaricaTesto(const QString& id);

    // Links the article of the code and extension fields to the current
    // row (decoding, blocked articles, price, notes carried as rows, the
    // linked article); false when refused.
    bool AgganciaArticolo();
    // The linked article of the current row's article on a new last row,
    // its whole quantity asked; true when the row was added.
    bool AgganciaArticoloColl();
    // "Prezzo &Z": the VAT-inclusive price asked and stored without VAT at
    // the rate of the row's (or the customer's habitual) VAT code.
    void ButtonPrezzoClick();
    // "Applica sconto": one discount more on every row with an article.
    void ButtonApplicaScontoClick();
    // Frees the current row's article for another code, keeping its
    // quantity, price and VAT code for the next article.
    void LiberaCodiceArticolo();
    // Unlocks (true) or freezes the article code and extension.
    void AbilitaEditazioneArticolo(bool abilita);
    void EditCodiceArticoloChange();
    void EditNRigaChange();
    void EditQuantitaExit();
    void GridTestoColExit(const QString& colonna);
    void LiberaMemoria();
    // The VAT code proposed for the current row (the receipt's, the
    // article's, the first of the rows); nothing when there is none.
    void VerificaAssegnaCodIva();

    // ---- Checks of the stored rows of the receipt `id` (ControlliRigheCorrisp.h)
    // The company's validity checks, the user asked whether to go on when
    // one fails (`chiedi`). Raises plat::DbError.
    bool ControlliTestoDoc(const QString& id, bool chiedi);
    bool ControlloCodIVA(const QString& id);
    bool ControlloQtaPrezzoImporto(const QString& id);

    // Frame state beside the rows'.
    QStringList CampiOrigine, CampiDestinazione, CampiDecodifica, CampiNuovaRiga, CampiEccezioni, CodiciFrasi;
    QString TipoCliFor = QStringLiteral("C"), UltimoCodice;
    bool CodiceLiberato = false, SecondoCodiceAbilitato = false;
    int PrimoCodIva = 0;
    int PrioritaPrezzoFornitore[3] = {0, 1, 2};
    // The VAT code look-up 400 ms after the code's last change, and the
    // information panel 400 ms after the article code's first change (their
    // steps come with the look-ups).
    TRitardoDecodifica *TimerCodIVA = nullptr, *TimerInfo = nullptr;
    // The frame's own transaction (concurrency, no wait).
    plat::Transaction Transazione2;

    // Controls beside the article fields.
    QLabel* StaticRagSoc = nullptr;
    QLineEdit *StaticAliquota = nullptr, *StaticDescrCodIVA = nullptr, *StaticProvvigione = nullptr;
    plat::DBEdit *EditPercProvvigione = nullptr, *EditAgente = nullptr;
    plat::DBComboBox* ComboAgente = nullptr;
    QComboBox* ComboCodiceAgente = nullptr;
    QPushButton *ButtonAgente = nullptr, *ButtonProvvigione = nullptr;
    QPushButton* PersButton[6] = {};
    QPushButton *ButtonOrdini = nullptr, *ButtonListino = nullptr, *ButtonAnaMag = nullptr, *ButtonFornAlt = nullptr,
                *ButtonStoricoArt = nullptr, *ButtonApplicaSconto = nullptr, *ButtonImportDaFile = nullptr,
                *ButtonExportFile = nullptr, *ButtonImportDaFileHelp = nullptr;

    // ---- TRigheEditor
    void Carica(const QString& id) override { CaricaTesto(id); }
    void AbilitaControlli(bool abilita) override;
    void PersonalizzaGriglia(QTableView& griglia) override;
    int SituazioneGriglia() const override { return SituazioneGrigliaRigheCorrisp; }
    void SettaFocusIniziale() override;

protected:
    void mostraTestata() override;

private:
    QString tabX(const QString& nome, bool perUtente = false) const;
    void preparaArticolo();
    void preparaSequenza();

    std::unique_ptr<TTestoCorrisp> testo_;
    std::unique_ptr<TArticoloRiga> articolo_;
    std::unique_ptr<TGestoreCampiRiga> campi_riga_;
    TStatoEditor* stato_ = nullptr;
    TRicercheRigheCorrisp* ricerche_ = nullptr;
};

} // namespace warf
