#pragma once
// The rows editor of the invoice window: the invoice's header shown above
// the fields of the current row, the caption, phrase and side buttons, the
// agent lists and the invoice's totals, over the invoice rows
// (TTestoFatture), for sales or purchase invoices as the window runs. Loads,
// saves and the running total are the rows'; this frame shows them, runs
// the row checks and the VAT code services, and switches its controls as
// the window asks.
#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>

#include "documents/core/rows/FrameTestoDocumento.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/invoices/rows/RigheFatture.h"
#include "platform/db/Database.h"

class QPlainTextEdit;

namespace warf {

class TArticoloRiga;
class TDataModuleLert;
class TGestoreCampiRiga;
class TRicercheRigheFatture;
struct TNegativitaPreparata;
struct TSecondaUnita;
class TRitardoDecodifica;
class TSequenzaInvio;
struct TArticolo;

class TFrameFattureTestoEdit : public TFrameTestoDocumento, public TInfoArticoloRiga {
    Q_OBJECT
public:
    explicit TFrameFattureTestoEdit(QWidget* parent = nullptr);
    ~TFrameFattureTestoEdit() override;

    // Set by the window before Inizializza: the documents data module (its
    // context gives the program folder, its warehouse module the decimals)
    // and the purchase mode.
    TDataModuleLert* ModuloDoc = nullptr;
    bool Acquisto = false;

    // Set-up, once: the tables of the mode, the frame's own no-wait
    // transaction, the in-memory rows from the rows table's columns on the
    // archive and main transaction given, the Enter sequence lists of the
    // row kind, the phrase buttons, the agent lists and the company
    // switches. Raises plat::DbError.
    void Inizializza(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato);
    TTestoFatture* Testo() const { return testo_.get(); }
    TArticoloRiga* ArticoloRiga() const { return articolo_.get(); }

    // Loads the invoice's header facts and rows, with their totals; an
    // exempt invoice without the exemption code shows no rows and keeps
    // them read-only. Raises plat::DbError.
    void CaricaTesto(const QString& id);
    // The grid's titles, hidden columns and read-only state.
    void PersonalizzaGridTesto(QTableView& grid);
    // Locks (false) or frees the article fields of the current row.
    void AbilitaEditazioneArticolo(bool abilita);

    // The validity checks of the stored rows (ControlliRigheFatture.h),
    // finding with the same read the rows `udm2` and the stock
    // `negativita` ask for. Raises plat::DbError.
    bool ControlliTestoDoc(const QString& id, bool chiedi, TSecondaUnita* udm2 = nullptr,
                           TNegativitaPreparata* negativita = nullptr);
    // The rate of a VAT code, -1 when it has none (TTestoFatture).
    double OttieniAliquotaIva(const QString& codice);
    // Gives the current row a VAT code: the invoice's, else its article's,
    // else the first of the rows.
    void VerificaAssegnaCodIva();
    // Frees the current row's article for another code, keeping its
    // quantity, price, discounts and VAT code for the next article.
    void LiberaCodiceArticolo();
    void LiberaMemoria();

    // ---- Typing the rows (DigitazioneRigheFatture.cpp).
    // Fills the current row from the article of the code and extension
    // with the invoice's price rules: a sales row from the customer's band,
    // else the sale price, else the supplier list price, discounts from
    // the band only; a purchase row from the net purchase price or, with
    // supplier bands, the supplier's band; a locked row keeps its non-zero
    // values, a freed code its price, discounts, VAT code and quantity
    // (MantieniValoriRiga). Then the notes as descriptive rows, the chain
    // and the linked article. False when not found or blocked.
    bool AgganciaArticolo(const QString& codice, const QString& estensione);
    // The same for a row written by a command: the fields show the code
    // first and the code's lock follows the row written.
    bool AgganciaArticoloScritto(const QString& codice, const QString& estensione);
    // "Importo": the first discount that gives the typed amount.
    void ButtonImportoClick();
    // "Applica sconto": one more discount on every row with an article.
    void ButtonApplicaScontoClick();
    // Leaving the quantity: the band proposal and free goods (sales), the
    // sales-unit warning, the chain when the quantity changed, the amount.
    void EditQuantitaExit();
    // Leaving the extension, or the code on rows shown VAT-inclusive: the
    // article is linked unless the Enter sequence links it there.
    void EditEstCodExit();
    void EditCodiceArticoloExit();
    // The code changed: a stored row's article is frozen, unless the user's
    // "DisFreezeCodTestoDoc" or a pro-forma line lifts it.
    void EditCodiceArticoloChange();
    // The window's rows grid left a column; the text a key typed in a
    // column stands for ("." is "," in the numeric columns).
    void GridTestoColExit(const QString& colonna);
    QString GridTestoKeyPress(const QString& colonna, const QString& testo) const;
    // The band's free goods in the row after the current one; always true.
    bool AgganciaOmaggio(const TArticolo& listino);
    // A free-goods row by hand for the current row's article, at the end.
    void AggiungiOmaggio();
    // The code-change chain of the row's article (sales): true when the
    // rows were changed through the chain dialog.
    bool AgganciaCatena();
    // The linked article of the row's article on a new row right after
    // it, with one whole quantity asked for both.
    bool AgganciaArticoloColl();
    // Whether the invoice's line is a pro-forma line (LineaProforma).
    // Raises plat::DbError.
    void VerificaLineaProforma();
    // The kit typed on the current row exploded, when it is one and the
    // user chooses a mode (DistintaFatture.cpp); false when nothing changed.
    bool CercaDistinta();
    // The net price of an article in a price band; 0 when bands are off,
    // the band is empty or the price cannot be read.
    long double PrezzoArticoloFascie(const QString& fascia, const QString& codice, const QString& estensione,
                                     const QString& quantita, const QString& agente);
    // ---- Rows in and out of files (FileRigheFatture.cpp).
    // "Im&port file": the ";" rows file appended as new rows, each hooked.
    void ButtonImportDaFileClick();
    // "E&xport file": the rows in the format chosen in the export dialog.
    void ButtonExportFileClick();
    // "?": the layout of the rows file.
    void ButtonImportDaFileHelpClick();
    // Export kind "DHL-Shipment": the rows' DHL lines into the file name
    // with extension ".txt"; always true. Raises std::runtime_error when the
    // file cannot be written.
    bool EsportaDHLShipment(const QString& nomeFile);
    // ---- Article information, account, photo and DHL line
    // (InfoRigheFatture.cpp).
    // The panel for the code and extension of the current row: stock of the
    // invoice's warehouse, the open orders of this customer or supplier and,
    // on sales invoices, this customer's last sale. One read per refresh.
    // Raises plat::DbError.
    void DecodificaInfo();
    // "Conto": the accounts search, positioned on the row's account.
    void ButtonContoClick();
    // The account typed: its description 200 ms after the last change.
    void EditContoChange();
    void TimerContoTimer();
    // "VykPhoto": the photo of the row's article into its notes.
    void ButtonVykPhotoClick();
    // The rows command "Integrazioni DHL" on the current row (sales rows
    // open for editing).
    void IntegrazioniDHL();
    // Answer in place of the file dialogs when set (tests).
    std::function<QString(const QString& titolo, const QString& cartella)> ScegliFileImportRighe, ScegliFileExportRighe;
    // What the row-writing commands of the row core are given.
    TScritturaRighe ScritturaRighe();
    TSequenzaInvio* Sequenza() const;
    TGestoreCampiRiga* CampiRiga() const { return campi_riga_.get(); }
    TRitardoDecodifica* TimerCodIVA = nullptr;
    // The panel 400 ms after the code's first change; the account's
    // description 200 ms after its last.
    TRitardoDecodifica *TimerInfo = nullptr, *TimerConto = nullptr;
    // How many panel refreshes read the archive (benchmark and tests).
    int LettureInfo = 0;

    // Frame state beside the rows'.
    QStringList ListaCampiOrigine, ListaCampiDestinazione, ListaCampiDecodifica, ListaCampiNuovoRecord, ListaFrasi;
    QString TipoCliFor = QStringLiteral("C"), UltimoCodiceArticolo;
    // The rows' read-only state (SolaLettura) as the invoice window reads it.
    bool& TestoSolaLettura{SolaLettura};
    bool PaginaTestoAttiva = true, MantieniValoriRiga = false, LineaProforma = false, CatenaInCorso = false;
    int PrioritaPrezzoFornitore[3] = {0, 1, 2};
    // The texts the quantity, code and extension fields had when entered
    // are the Enter sequence's (TSequenzaInvio::ValoreInIngresso).
    // The frame's own transaction (concurrency, no wait) of QueryAux2's reads.
    plat::Transaction Transazione2;

    // Controls.
    QLineEdit* EditCliente;
    QPlainTextEdit* MemoRagSoc;
    QLabel *LabelCliente, *LabelValuta;
    // The progress of the location proposal.
    QLabel* LabelElaborazione;
    plat::DBEdit *EditNRiga, *EditCodiceArticolo, *EditEstCod, *EditCodiceArticoloCliFor, *EditDescrizione, *EditUDM,
        *EditQuantita, *EditPrezzo, *EditSconto1, *EditSconto2, *EditSconto3, *EditImporto, *EditCodIVA,
        *EditPercProvvigione, *EditAgente, *EditDataConsegna, *EditConto;
    QLineEdit *StaticAliquota, *StaticDescrCodIVA, *StaticProvvigione, *StaticConto;
    plat::DBComboBox* ComboAgente;
    QComboBox* ComboCodiceAgente;
    QPushButton *ButtonNRiga, *ButtonCodiceArticolo, *ButtonEstCod, *ButtonCodiceArticoloCliFor, *ButtonDescrizione,
        *ButtonUDM, *ButtonQuantita, *ButtonPrezzo, *ButtonSconto1, *ButtonSconto2, *ButtonSconto3, *ButtonImporto,
        *ButtonCodIVA, *ButtonAliquota, *ButtonDescrCodIVA, *ButtonAgente, *ButtonProvvigione, *ButtonUDM2,
        *ButtonDataConsegna, *ButtonConto;
    QPushButton* PersButton[6];
    QWidget* PanelPulsantiC;
    QPushButton *ButtonBolle, *ButtonOrdini, *ButtonListino, *ButtonAnaMag, *ButtonFornAlt, *ButtonStoricoArt,
        *ButtonImportDaFile, *ButtonExportFile, *ButtonImportDaFileHelp, *ButtonApplicaSconto, *ButtonVykPhoto;

    // ---- TRigheEditor
    void Carica(const QString& id) override { CaricaTesto(id); }
    void AbilitaControlli(bool abilita) override;
    void PersonalizzaGriglia(QTableView& griglia) override { PersonalizzaGridTesto(griglia); }
    int SituazioneGriglia() const override;
    void SettaFocusIniziale() override;
    void DopoCaricamento(const QString& id, bool& solaLettura, QString& motivo) override;

protected:
    void mostraTestata() override;

private:
    QString tabX(const QString& nome, bool perUtente = false) const;
    void mostraCampiArticolo(bool abilitato);
    void costruisciCampi();
    void costruisciPulsanti();
    void preparaArticolo();
    void preparaSequenza();
    void legaTastiGriglia(QTableView& grid);
    // The price of a purchase row (TArticoloRiga::PrezzoCarico).
    void prezzoAcquisto(const TArticolo& a, bool bloccata);
    QString tabellaTestata() const;

    std::unique_ptr<TTestoFatture> testo_;
    std::unique_ptr<TArticoloRiga> articolo_;
    std::unique_ptr<TGestoreCampiRiga> campi_riga_;
    // The look-ups of the row fields (a child of the frame).
    TRicercheRigheFatture* ricerche_ = nullptr;
    TStatoEditor* stato_ = nullptr;
    // The company settings read while the loaded invoice is typed, and the
    // codes known to belong to no chain; both emptied at each load.
    mutable QHash<QString, QString> impostazioni_;
    QSet<QString> senzaCatena_;
    // No price exceptions on invoice rows.
    QStringList eccezioni_;
    // The supplier's band of the loaded purchase invoice, read once per load.
    QString fasciaFornitore_;
    bool fasciaLetta_ = false;
    // The warehouse and opening of the loaded invoice's line, read once per
    // load for the panel.
    QString magazzinoInfo_, aperturaInfo_;
    bool magazzinoInfoLetto_ = false;
};

} // namespace warf
