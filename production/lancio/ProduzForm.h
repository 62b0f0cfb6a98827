#pragma once
// "Produzione": the production launches, listed, made by hand or from a
// tagged document, their products edited while not launched, found by
// launch group, and their serials written back into the source document.
// "Verifica", "Produzione", "Lancia" and "Ok" check a launch and take it
// into stock; "Ann. Prod.", "Ann. Prod.0" and "Annulla Avanzato" cancel one
// (in serial mode with materials from the list after a summary of what uses
// its serials).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include "framework/search/RicercaAzinel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "production/lancio/LancioProduzione.h"

namespace plat {
class DatasetModel;
}

namespace warf {

class TDataModuleLert;
class TZynGrid;

class TProduzForm : public plat::Dialog {
    Q_OBJECT
public:
    TProduzForm(QWidget* owner, TDataModuleLert& dm);
    ~TProduzForm() override;

    static constexpr int CodiceProgetto = 202;
    static constexpr int SituazioneGriglia = 88;
    static constexpr int SituazioneFinestra = 87;

    TDataModuleLert& DM;
    // Main: the launch list, the product lists and the conversion; work:
    // the checks that must see other users' changes and the deletions.
    plat::Transaction TrPrincipale, TrLavoro;
    plat::Query QueryLista, QueryDettaglio, QueryProdotti;

    QTabWidget* Pagine;   // "Produzioni", "Dettaglio Prod.", "Verifica", "Produzione", "Antep. Prod."
    // Page "Produzioni".
    TZynGrid* GridLista;
    QLineEdit *EditCodice, *EditData, *EditTitolo;
    QCheckBox* CheckSincro;
    QTableView* GridDettaglio;
    QLabel* LabelStato;
    QComboBox* ComboLinea;
    QPushButton *ButtonData, *ButtonDettProd, *ButtonVerifica, *ButtonAnnProd, *ButtonAnnProd0, *ButtonAnnullaAvanzato,
        *ButtonAiutoAnn, *ButtonAiutoAnn0, *ButtonNuovo, *ButtonElimina, *ButtonLinea, *ButtonAcqComanda, *ButtonSincro,
        *ButtonCercaID, *ButtonChiudi;
    // Page "Dettaglio Prod.".
    QTableView* GridProdotti;
    QLineEdit *EditNRiga, *EditArticolo, *EditEstensione, *EditDescrizione1, *EditDescrizione2, *EditQuantita,
        *EditQtaPresente, *EditQtaProdotta;
    QPushButton *ButtonCodiceArticolo, *ButtonQuantita, *ButtonNuovoProdotto, *ButtonEliminaProdotto, *ButtonAzzera,
        *ButtonTorna;
    QTimer TimerDettaglio, TimerArticolo;
    // Pages "Verifica", "Produzione", "Antep. Prod.".
    QTableWidget *GridArticoli, *GridDaElim, *GridProduz, *GridMancanti, *GridAnteprima;
    QCheckBox* CheckNegativo;
    QPushButton *ButtonProduzione, *ButtonLancia, *ButtonOkLancio, *ButtonCancelLancio;
    // The verification of the launch it names (Codice 0: none); emptied
    // after every launch so that "Lancia" never runs on another launch's.
    VerificaLancio Verifica;
    // The negative box as it was when "Produzione" judged the products.
    bool NegativoVerificato = false;

    bool ConsumoDaLista = false;   // AbilitaConsumoMaterieStoProduz "1"
    bool ModoSeriali = false;      // AbilitaSerialiKit "2"
    bool ModoKit = false;          // AbilitaSerialiKit "1"

    // The launch code and product row the window stands on (empty: none).
    QString CodiceCorrente() const;
    QString RigaCorrente() const;
    // Reopens the launch list on the code (the first row when not found).
    void ApriLista(const QString& codice = QString());

    // The conversion of a document into a launch (RibaltaComanda) on the
    // main transaction, then the list reopened on the new launch.
    bool RibaltaComanda(const QString& tipoLinea, const QString& magazzino, const QString& idDoc, QString& codiceProduz);
    // The document of a series picked in the universal search; false (with
    // its warning) when the type is not handled or the library is missing.
    bool RicercaDocumento(const QString& nomeLinea, const QString& tipoLinea, QString& idDoc);
    // The request text of that search.
    static QString RichiestaRicercaDocumento(const QString& nomeLinea, const QString& tipoLinea);
    // How the search runs: the library's window, a missing library or
    // function told with its warning.
    FunzioneRicercaAzinel Ricerca = [](const QString& richiesta, int utente, QString& risposta) {
        return ApriRicercaAzinel(richiesta, utente, risposta);
    };

    // Commands.
    void NuovoClick();
    void DataClick();
    void EliminaClick();
    void DettProdClick();
    // "Ann. Prod.": the latest launched launch cancelled; "Ann. Prod.0": the
    // current launch not launched cleaned of what a failed launch left.
    void VerificaClick();
    void ProduzioneClick();
    void LanciaClick();
    void OkLancioClick();
    void AnnProdClick();
    void AnnProd0Click();
    // "Annulla Avanzato": any launched launch of serial mode with materials
    // from the list, after the advanced summary.
    void AnnullaAvanzatoClick();
    void AcqComandaClick();
    void SincroSerialiClick();
    void CercaIDLancioClick();
    void CodiceArticoloClick();
    void QuantitaClick();
    void NuovoProdottoClick();
    void EliminaProdottoClick();
    void AzzeraClick();
    void TornaClick();

protected:
    void onClose(plat::CloseAction& action) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // A read-only profile (above 100): every command that writes stays off.
    bool SolaLettura = false;
    void comandiScrittura();
    void costruisci();
    void lanciaCambiato();
    void apriDettaglio();
    void apriProdotti(const QString& nriga = QString());
    void mostraArticolo();
    bool lanciato() const;
    // Whether the statement finds a row on the work transaction restarted
    // (what other users committed counts).
    bool esisteOra(const QString& sql, const std::vector<std::pair<QString, QVariant>>& parametri);
    // The launch read again so: false (told) when another user deleted it.
    bool ancoraPresente(const QString& codice);
    // The editing commands' refusal of a launch whose groups have materials.
    bool dettaglioModificabile();
    // The article chosen in the look-up with a bill of materials: false
    // when none was chosen or it has no bill.
    bool scegliArticolo(QString& codice, QString& estensione, const QString& daCodice = QString(),
                        const QString& daEstensione = QString());
    bool chiediQuantita(const QString& prompt, QString& quantita);
    // A write on the main transaction, committed; a failure is rolled back,
    // saves the statement to "Errore.sql" (unless told not to) and shows
    // `messaggio`, `aCapo` and the engine's text.
    bool scrivi(const QString& sql, const std::vector<std::pair<QString, QVariant>>& parametri, const QString& messaggio,
                const QString& aCapo = QStringLiteral("\n\n"), bool salvaIstruzione = true);
    void salvaLinea();
    bool confermaRiepilogo(const QString& codice, bool avanzato);
    void svuotaVerifica();
    // The launch has product rows and is still there once the list is read
    // again (each refusal told).
    bool conDettagliRiletto(const QString& codice);
    void mostraProduzione();
    void annulla(const QString& codice, bool soloLanciato);

    plat::DatasetModel* modelloDettaglio_ = nullptr;
    plat::DatasetModel* modelloProdotti_ = nullptr;
};

// Fills the production window's entry of the openers' registry
// (FinestreDocumenti::Produz): Modo "RibaltaComanda" turns the document
// Codice of Valori "Tipo" and "Magazzino" into a launch on the request's
// documents data module (Esito false when the conversion says so;
// Valori "CodiceLancio" the new launch) and shows the window modally on it.
void RegistraAperturaProduzione();

} // namespace warf
