#pragma once
// The rows editor of the invoice window: the invoice's header shown above
// the fields of the current row, the caption, phrase and side buttons, the
// agent lists and the invoice's totals, over the invoice rows
// (TTestoFatture), for sales or purchase invoices as the window runs. Loads,
// saves and the running total are the rows'; this frame shows them, runs
// the row checks and the VAT code services, and switches its controls as
// the window asks.
#include <QStringList>
#include <memory>

#include "documents/core/rows/FrameTestoDocumento.h"
#include "documents/invoices/rows/RigheFatture.h"
#include "platform/db/Database.h"

class QPlainTextEdit;

namespace warf {

class TArticoloRiga;
class TDataModuleLert;

class TFrameFattureTestoEdit : public TFrameTestoDocumento {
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

    // The validity checks of the stored rows (ControlliRigheFatture.h).
    // Raises plat::DbError.
    bool ControlliTestoDoc(const QString& id, bool chiedi);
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
    // The rows' read-only state (SolaLettura) as the invoice window reads it.
    bool& TestoSolaLettura{SolaLettura};
    bool PaginaTestoAttiva = true, MantieniValoriRiga = false, LineaProforma = false, CatenaInCorso = false;
    int PrioritaPrezzoFornitore[3] = {0, 1, 2};
    QString QuantitaIngresso, CodiceIngresso, EstensioneIngresso;
    // The frame's own transaction (concurrency, no wait) of QueryAux2's reads.
    plat::Transaction Transazione2;

    // Controls.
    QLineEdit* EditCliente;
    QPlainTextEdit* MemoRagSoc;
    QLabel *LabelCliente, *LabelValuta;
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
    QWidget* PanelInfo;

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

    std::unique_ptr<TTestoFatture> testo_;
    std::unique_ptr<TArticoloRiga> articolo_;
};

} // namespace warf
