#pragma once
// The rows editor of the invoice window: the invoice's header shown above
// the fields of the current row, the caption, phrase and side buttons, the
// agent lists and the invoice's totals, over the invoice rows
// (TTestoFatture), for sales or purchase invoices as the window runs. Loads,
// saves and the running total are the rows'; this frame shows them, runs
// the row checks and the VAT code services, and switches its controls as
// the window asks.
#include <QFrame>
#include <QStringList>
#include <memory>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/invoices/rows/RigheFatture.h"
#include "platform/db/Database.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plat {
class DBComboBox;
class DBEdit;
class DBMemo;
class DataSource;
}

namespace warf {

class TArticoloRiga;
class TDataModuleLert;
class TModelloRighe;

class TFrameFattureTestoEdit : public QFrame, public TRigheEditor {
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
    TModelloRighe* ModelloGriglia() const { return modello_; }
    TArticoloRiga* ArticoloRiga() const { return articolo_.get(); }
    plat::DataSource* SourceTesto = nullptr;

    // Loads the invoice's header facts and rows, with their totals; an
    // exempt invoice without the exemption code shows no rows and keeps
    // them read-only. Raises plat::DbError.
    void CaricaTesto(const QString& id);
    // The grid's titles, hidden columns and read-only state.
    void PersonalizzaGridTesto(QTableView& grid);
    // Enables the data fields and the buttons not tagged to stay enabled.
    void ControlliSolaLettura(bool abilita);
    // Number formats of the price, discount, amount and commission fields.
    void FormattaVisualizzazioneCampi();
    // Locks (false) or frees the article fields of the current row.
    void AbilitaEditazioneArticolo(bool abilita);

    // The validity checks of the stored rows (ControlliRigheFatture.h).
    // Raises plat::DbError.
    bool ControlliTestoDoc(const QString& id, bool chiedi);
    // The totals of the stored rows into the labels.
    void RicalcolaTotaleIvato(const QString& id);
    // The taxable total when every row is cleared (`azzera`) or before the
    // current row is deleted; the other totals show "(Memorizza)".
    void ConteggiaEliminazione(bool azzera);
    // The current row's amount and the running total shown.
    void CalcolaImportoRiga();
    // The rate of a VAT code, -1 when it has none (TTestoFatture).
    double OttieniAliquotaIva(const QString& codice);
    // Gives the current row a VAT code: the invoice's, else its article's,
    // else the first of the rows.
    void VerificaAssegnaCodIva();
    // Frees the current row's article for another code, keeping its
    // quantity, price, discounts and VAT code for the next article.
    void LiberaCodiceArticolo();
    void LiberaMemoria();

    // Frame state beside the rows'.
    QStringList ListaCampiOrigine, ListaCampiDestinazione, ListaCampiDecodifica, ListaCampiNuovoRecord, ListaFrasi;
    QString TipoCliFor = QStringLiteral("C"), UltimoCodiceArticolo;
    bool TestoSolaLettura = false, PaginaTestoAttiva = true, MantieniValoriRiga = false, LineaProforma = false,
         CatenaInCorso = false;
    int PrioritaPrezzoFornitore[3] = {0, 1, 2};
    QString QuantitaIngresso, CodiceIngresso, EstensioneIngresso;
    // The frame's own transaction (concurrency, no wait) of QueryAux2's reads.
    plat::Transaction Transazione2;

    // Controls.
    QLineEdit *EditDataDoc, *EditNDoc, *EditCliente;
    QPlainTextEdit* MemoRagSoc;
    QLabel *LabelCliente, *LabelSolaLettura, *LabelValuta;
    plat::DBEdit *EditNRiga, *EditCodiceArticolo, *EditEstCod, *EditCodiceArticoloCliFor, *EditDescrizione, *EditUDM,
        *EditQuantita, *EditPrezzo, *EditSconto1, *EditSconto2, *EditSconto3, *EditImporto, *EditCodIVA,
        *EditPercProvvigione, *EditAgente, *EditDataConsegna, *EditConto;
    QLineEdit *StaticAliquota, *StaticDescrCodIVA, *StaticProvvigione, *StaticConto;
    plat::DBComboBox* ComboAgente;
    QComboBox* ComboCodiceAgente;
    plat::DBMemo* MemoNote;
    QPushButton *ButtonNRiga, *ButtonCodiceArticolo, *ButtonEstCod, *ButtonCodiceArticoloCliFor, *ButtonDescrizione,
        *ButtonUDM, *ButtonQuantita, *ButtonPrezzo, *ButtonSconto1, *ButtonSconto2, *ButtonSconto3, *ButtonImporto,
        *ButtonCodIVA, *ButtonAliquota, *ButtonDescrCodIVA, *ButtonAgente, *ButtonProvvigione, *ButtonNote, *ButtonUDM2,
        *ButtonDataConsegna, *ButtonConto;
    QPushButton* PersButton[6];
    QWidget* PanelPulsantiC;
    QPushButton *ButtonBolle, *ButtonOrdini, *ButtonListino, *ButtonAnaMag, *ButtonFornAlt, *ButtonStoricoArt,
        *ButtonImportDaFile, *ButtonExportFile, *ButtonImportDaFileHelp, *ButtonApplicaSconto, *ButtonChiudi,
        *ButtonPrimo, *ButtonPrecedente, *ButtonSuccessivo, *ButtonUltimo, *ButtonVykPhoto;
    QLabel *StaticTotImp, *StaticTotIvato, *StaticTotDoc, *StaticQtaTot, *StaticSerTot;
    QLabel *LabelTotImp, *LabelTotIvato, *LabelTotDoc, *LabelQtaTot, *LabelSerTot;
    QWidget* PanelInfo;

    // ---- TRigheEditor
    plat::MemTable& Righe() override;
    void Carica(const QString& id) override { CaricaTesto(id); }
    bool Memorizza(const QString& id) override;
    void NuovaRiga() override;
    void InserimentoRiga() override;
    void EliminaRigaCorrente() override;
    void ImpostaSolaLettura(bool solaLettura, const QString& motivo) override;
    void AbilitaControlli(bool abilita) override;
    void PersonalizzaGriglia(QTableView& griglia) override { PersonalizzaGridTesto(griglia); }
    int SituazioneGriglia() const override;
    void SettaFocusIniziale() override;
    void DopoCaricamento(const QString& id, bool& solaLettura, QString& motivo) override;

private:
    QString tabX(const QString& nome, bool perUtente = false) const;
    void mostraTestata();
    void mostraImponibile();
    void segnaDaMemorizzare();
    void mostraTotali();
    void mostraCampiArticolo(bool abilitato);
    void costruisciCampi();
    void costruisciPulsanti();

    std::unique_ptr<TTestoFatture> testo_;
    std::unique_ptr<TArticoloRiga> articolo_;
    plat::MemTable vuota_;
    TModelloRighe* modello_ = nullptr;
    // The data fields, memo and combo, enabled together.
    QList<QWidget*> campi_;
    // The rows table as the rows page shows it (after the grid's layout).
    QTableView* griglia_ = nullptr;
};

} // namespace warf
