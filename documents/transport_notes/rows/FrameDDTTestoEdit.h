#pragma once
// The row editor of the transport-note editor: the fields of the current
// row above the rows grid, the note's totals, and the steps on the note's
// rows: loading them with the note's header data, adding and inserting
// rows, the row amount and the running taxable total, the totals of the
// stored rows, and writing all rows back in one transaction. The rows live
// in the row core's in-memory table; the window's grid shows ModelloGriglia().
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "documents/core/editor/StatoEditor.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/rows/PrezziFornitore.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/transport_notes/rows/ColonneRigheDDT.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace warf {

class TComandiRigheAssistite;
class TDataModuleLert;
class TTabXForm;

class TFrameDDTTestoEdit : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameDDTTestoEdit(QWidget* parent = nullptr);
    ~TFrameDDTTestoEdit() override;

    // Set by the window before Inizializza.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleLert* ModuloDocumenti = nullptr;
    bool ModoCarico = false;
    TStatoEditor* Stato = nullptr;

    // Builds the in-memory rows from the rows table of the kind, reads the
    // phrases, the agents and the settings. Once, after the members above.
    void Inizializza();
    // Loads the note's header data and rows.
    void CaricaTesto(const QString& id);
    // Writes every row back with the header's taxable total; on failure
    // shows the one message of a failed save (or the warning of a value its
    // column cannot take) and answers false, the rows left as they were.
    // After a save the shown taxable total is the stored one.
    bool Memorizza(const QString& id);
    // Shows the VAT-inclusive, document, quantity and serial totals of the
    // stored rows, and answers them.
    TTotaliRighe RicalcolaTotaleIvato(const QString& id);
    // The current row's amount, and the shown taxable total with it, summed
    // again from the in-memory rows by the totals' rule (a kit counts once).
    void CalcolaImportoRiga();
    // Counts a deletion in the shown taxable total: all rows (azzera) or the current one.
    void ConteggiaEliminazione(bool azzera);
    // The count of the note's logged rows, with the viewer button, shown
    // exactly when there are any.
    void CheckRigheEliminate();
    // The viewer of the note's deleted-rows log.
    void ButtonRigheEliminateClick();
    void NuovaRiga();
    void InserimentoRiga();
    // Deletes the current row renumbering the following ones; its amount.
    double EliminaRigaCorrente();
    void PersonalizzaGridTesto(QTableView& grid);
    void FormattaVisualizzazioneCampi();
    void AbilitaControlli(bool abilita);
    void ControlliSolaLettura(bool abilita);
    void SettaggioCliFor();
    void SettaFocusIniziale();
    void LiberaMemoria();
    // Users who may not see prices: the price, discount and amount columns
    // and fields are hidden.
    void DisabilitaPrezzi();

    // The article of the current row (the row core's article steps on this
    // frame's fields and state; see ArticoloRiga.h).
    bool CompilaRigaDaArticolo(const QString& codice, const QString& estensione, const QString& testo = QString());
    bool DecodificaRigaArticolo(const QString& codice, const QString& estensione);
    void InserisciTestoComeRighe(const QString& testo);
    void AbilitaEditazioneArticolo(bool abilita);
    void LiberaCodiceArticolo();
    void VerificaAssegnaCodIva();
    bool AgganciaArticoloByCodice(const QString& codice, const QString& estensione);
    bool AgganciaArticoloByCodice2(const QString& codice2);
    // The band's net price of an article, 0 when not available; on the
    // frame's own transaction, never the window's lock.
    long double PrezzoArticoloFascie(const QString& fascia, const QString& codice, const QString& estensione,
                                     const QString& quantita, const QString& agente);
    // Rate and short description of the row's VAT code in the labels beside
    // its field; an unknown code leaves them as they were.
    void DecodificaCodIva();
    // Asks a commission percentage and stores it in the current row.
    void ForzaProvvigione();
    TArticoloRiga* ArticoloRiga() { return articolo_.get(); }
    // The commands that write rows for the user (gifts, chains, start-up
    // costs, look-ups, discounts, phrases, linked articles, cartons, tags).
    TComandiRigheAssistite* Comandi() { return comandi_.get(); }
    void AggiungiOmaggio();
    void VerificaAggiuntaAvviamento();
    void RiportaFrase(const QString& codice, bool inCoda);
    void RiportaTesto(const QString& testo, bool sotto, bool aCapo);

    // Reloads the note's header data and its rows sorted by the kind of
    // ordering (1: the counterparty's code; other: code and extension),
    // numbered from 1; nothing is written until the rows are saved.
    void CaricaTestoOrdinato(const QString& id, int tipoOrdinamento);

    // ---- Row entry: the Enter sequence of the fields and their handlers.
    TSequenzaInvio* Sequenza() { return campi_riga_ ? &campi_riga_->Sequenza() : nullptr; }
    TPrezziFornitore* PrezziFornitore() { return prezzi_.get(); }
    // The supplier's code of the row's article into EditCodArtForn.
    void DecodificaCodArtForn();
    // Leaving a field, with the text it had when entered.
    void EditEstCodExit();
    void EditQuantitaExit();
    void EditPrezzoScontoExit(const QString& colonna, const QString& ingresso);
    void EditCodIVAExit(const QString& ingresso);
    void EditCodiceArticoloChange();
    void EditEstCodChange();
    void EditCodIVAChange();
    void EditAgenteChange();
    void EditPercProvvigioneChange();
    // The current row changed: a freed code is forgotten.
    void EditNRigaChange();
    // The window's rows grid left a column.
    void GridTestoColExit(const QString& colonna);
    TRitardoDecodifica *TimerCodIVA = nullptr, *TimerInfo = nullptr, *TimerCodArtForn = nullptr;

    plat::MemTable& TableTesto();
    TModelloRighe* ModelloGriglia() { return modello_; }
    TRigheDocumento* Righe() { return righe_.get(); }
    plat::DataSource* SourceTesto = nullptr;
    // The layout situation of the rows grid: incoming, outgoing, or outgoing
    // of a supplier-kind type.
    int SituazioneGriglia() const;
    // How the second code is handled for the loaded note.
    TSecondoCodice SecondoCodice() const;

    // Frame state.
    QString TabellaTestataDDT, TabellaRigheDDT, IdDDTCorrente;
    QString TipoCliForDoc, CodiceClienteDoc, CodiceFornitoreDoc, CodIvaDefaultDoc, AgenteDoc;
    int PrimoCodIvaRighe = 0;
    bool Descrizione2NeiDoc = false;
    double SpeseTrasportoTestata = 0, SpeseImballoTestata = 0;
    int PrioritaPrezzoFornitore[3] = {0, 1, 2};
    QStringList CodiciFrasi;
    QString UltimoCodiceDigitato;
    bool SecondoCodiceAbilitato = false, TestoSolaLettura = false;
    bool CodiceLiberato = false, CatenaInCorso = false, EccezioniDisabilitate = false;
    bool ImportiIvati = false, IncludiColli = false;
    // The Enter-key sequence lists of the kind.
    QStringList ListaOrigini, ListaDestinazioni, ListaDecodifica, ListaNuovoRecord, ListaEccezioni;
    // The note's date as shown, by which amounts are rounded.
    QDate DataDocumento;
    // The taxable total shown, unrounded.
    double TotaleImponibile = 0;

    QLabel *StaticAliquota, *StaticDescrCodIVA;
    QLabel* LabelElaborazione;
    QLabel *LabelSolaLettura, *LabelTotImp, *LabelTotIvato, *LabelTotDoc, *LabelQtaTot, *LabelSerTot, *LabelValuta,
        *StaticRagSoc;
    QLabel *LabelTotImpTitolo, *LabelTotIvatoTitolo, *LabelTotDocTitolo, *LabelQtaTotTitolo, *LabelSerTotTitolo;
    QLineEdit *EditDataDoc, *EditNDoc;
    QPushButton *ButtonChiudi, *ButtonPrimo, *ButtonPrecedente, *ButtonSuccessivo, *ButtonUltimo, *ButtonOrdini,
        *ButtonListino, *ButtonAnaMag, *ButtonFornAlt, *ButtonStoricoArt, *ButtonImportDaFile, *ButtonExportFile,
        *ButtonApplicaSconto, *ButtonCodiceArticolo, *ButtonCodIVA, *ButtonCodice2Articolo, *ButtonOrdinaRighe,
        *ButtonChiudiLavorazioni, *ButtonCodArtForn, *ButtonSerialeNote, *ButtonCodiceArticolo2,
        *ButtonCodiceArticolo3, *ButtonCodiceArticolo4, *ButtonImportHelp, *ButtonImporto, *ButtonUDM2,
        *ButtonVykPhoto;
    QPushButton* PersButton[6];
    QLabel *LabelRigheEliminateTitolo, *LabelRigheEliminate;
    QPushButton* ButtonRigheEliminate;
    plat::DBEdit *EditCodiceArticolo, *EditEstensione, *EditCodice2Articolo, *EditDescrizione, *EditUDM, *EditQuantita,
        *EditPrezzo, *EditSconto1, *EditSconto2, *EditSconto3, *EditImporto, *EditCodIva, *EditSerialeUscito,
        *EditSerialeCartoneUscito;
    plat::DBEdit* EditPercProvvigione;
    QLabel* StaticProvvigione;
    QLineEdit* EditCodArtForn;
    plat::DBComboBox* ComboAgente;
    QComboBox* ComboCodiceAgente;
    plat::DBMemo* MemoNote;
    QWidget* PanelInfo;
    QLabel *LabelInfoOrdinatoCli, *LabelInfoUltimoPrezzo, *LabelInfoUltimaData, *LabelInfoOrdinatoCorrente;

private:
    TTabXForm* Contesto() const;
    QString tabX(const QString& nome, bool perUtente = false) const;
    int decimaliImporti() const;
    int decimaliRighe() const;
    QString testoImporto(double valore) const;
    void mostraImponibile();
    // Shows the totals given (the VAT-inclusive figures of the page) and returns them.
    TTotaliRighe mostraTotali(const TTotaliRighe& t);
    void segnaDaMemorizzare();
    void caricaRighe(const QString& id, const QStringList& ordine);
    void applicaSecondoCodice();
    void preparaArticolo();
    void preparaSequenza();
    void caricaTesto(const QString& id, const QStringList& ordine);
    void ricordaCodiceMemorizzato();
    QString codiceMemorizzato_;
    // The row last shown as current (its bookmark): posting it is no move.
    quint64 rigaMostrata_ = 0;
    // The steps other parts of the row editor fill in.
    void VerificaChiusuraLavorazioni(const QString& id) {}   // processings still open on the note
    void ArticoloCambiato() {}                                // deferred article decoding
    void ProvvigioneCambiata() {}                             // the commission typed or forced
    bool DecodificaSospesa = false;

    std::unique_ptr<TRigheDocumento> righe_;
    std::unique_ptr<TArticoloRiga> articolo_;
    std::unique_ptr<TPrezziFornitore> prezzi_;
    std::unique_ptr<TGestoreCampiRiga> campi_riga_;
    std::unique_ptr<TComandiRigheAssistite> comandi_;
    TModelloRighe* modello_ = nullptr;
    QList<QWidget*> campi_;
    TTotaliRiga totali_;
};

} // namespace warf
