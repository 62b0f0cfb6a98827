#pragma once
// The counting window of the hand-held terminals: the operator scans a
// barcode, the window finds the article (exactly, or by part of its code),
// shows its stock, location and last sale and takes the counted quantity;
// each count goes through the count writer (log row with the server's date
// and time and the warehouse, the adjustment, the progressive). From the
// same window article labels are printed and the article's open orders
// read. Seven pages replace one another in the terminal style.
#include <QDate>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <memory>
#include <vector>

#include "framework/entry/Apertura.h"
#include "framework/ui/terminale/StileTerminale.h"
#include "platform/db/Database.h"

namespace warf {

class TDataModuleWarf;
class TUltimaVendita;

// The article the terminal works on.
struct TArticoloTerminale {
    int ID = -1;
    QString Codice, Estensione, Descrizione, Note, Ubicazione;
    double Presente = 0;           // the stock as stored: the adjustment is computed on it
    int QtaPresente = 0, QtaUtile = 0, OrdiniCli = 0, OrdiniFor = 0;
    bool Inventariato = false;
};

namespace terminale_inventario {

// "STAR-" and the first four characters of a five-digit barcode ending in
// "0"; empty for any other barcode.
QString ConvertiCodiceStar(const QString& barcode);
// A whole number as typed on the terminal ("2,5" and "" are not).
bool Intero(const QString& testo, int& valore);
// A quantity of the archive as the terminal shows it.
int InteroDa(double valore);
// The pack quantity of the notes' "*QCF: " tag when it is a whole number,
// else `attuale`; "0" or empty becomes "1".
QString QtaConfDaNote(const QString& note, const QString& attuale);
// The template of the label kind for a code of that length; empty for a
// kind that prints nothing.
QString ModelloEtichetta(int tipo, int lunghezzaCodice);
// One line of the open-order summary.
QString RigaRiepilogo(const QDate& data, const QString& numero, double quantita, const QString& ragioneSociale);

} // namespace terminale_inventario

class TTermInventarioForm : public TFinestraModulo {
    Q_OBJECT
public:
    enum Stato { Articolo = 0, Quantita = 1, Errore = 2, Conferma = 3, SceltaArt = 4, StampaEtic = 5, Riepilogo = 6 };
    enum class Lista { Tutti, ConGiacenza };

    explicit TTermInventarioForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TTermInventarioForm() override;

    TDataModuleWarf* DM() const;

    terminale::TPagineTerminale* Pagine;
    // 0 "Articolo"
    QLineEdit* Articolo_EditBarcode;
    QPushButton* Articolo_ButtonChiudi;
    // 1 "Quantita"
    QLabel *Quantita_LabelArticolo, *Quantita_LabelDescrizione, *Quantita_LabelUbicazione, *Quantita_CaptionUV,
        *Quantita_LabelUV, *Quantita_LabelQtaPres, *Quantita_LabelQtaUtile, *Quantita_LabelQtaCli, *Quantita_LabelQtaFor;
    QTableWidget* Quantita_GridLog;
    QLineEdit* Quantita_EditQta;
    QPushButton *Quantita_ButtonConferma, *Quantita_ButtonAnnulla, *Quantita_ButtonChiudi, *Quantita_ButtonDettagli;
    // 2 "Errore"
    terminale::TPaginaErrore* PaginaErrore;
    // 3 "Conferma"
    QLabel* Conferma_LabelMessaggio;
    QPushButton *Conferma_ButtonSi, *Conferma_ButtonNo;
    // 4 "SceltaArt"
    QTableWidget* SceltaArt_Grid;
    QLabel* SceltaArt_LabelPromemoria;
    QPushButton *SceltaArt_ButtonConferma, *SceltaArt_ButtonAnnulla, *SceltaArt_ButtonStEtic;
    // 5 "StampaEtic"
    QLineEdit *StampaEtic_EditCodice, *StampaEtic_EditEstensione, *StampaEtic_EditQtaConf, *StampaEtic_EditNumEtic;
    QPlainTextEdit* StampaEtic_MemoDescrizione;
    QPushButton *StampaEtic_ButtonStampa, *StampaEtic_ButtonAnnulla;
    // 6 "Riepilogo"
    QPlainTextEdit* Riepilogo_Memo;
    QPushButton* Riepilogo_ButtonChiudi;

    TArticoloTerminale Selezionato;
    std::unique_ptr<TUltimaVendita> UltimaVendita;
    // The last sale's colouring: 0 teal, 1 lime (older than the threshold),
    // 2 red.
    int ColoreUltimaVendita = 0;

    void Inizializzazione();
    // The settings the counts need and the reference warehouse; the first
    // failure is shown on the error page, whose "Ok" then closes.
    bool CheckConfigurazione();
    void SettaSituazione(int stato);
    int Stato() const { return Pagine->Corrente(); }
    QString MessaggioErrore() const;
    bool ErroreConEtichetta() const;
    bool ErroreChiude() const { return erroreChiude_; }

    // Enter in the barcode field with `barcode`.
    void CercaBarcode(const QString& barcode);
    // 0 none, 1 every article containing it, 2 those with stock, 3 none of
    // those with stock.
    int CercaPerSottostringa(const QString& testo);
    bool ArticoloGiaInventariato(const QString& codice, const QString& estensione);
    void Quantita_ButtonConfermaClick();
    void SceltaArt_ButtonConfermaClick();
    void SceltaArt_ButtonStEticClick();
    void StampaEtic_ButtonStampaClick();
    void AggiornaUltimaVendita();
    void CaricaRiepilogo();
    // The label template's path for the selected article.
    QString PercorsoModello(int tipo) const;

    // The list's text, filter and reminder.
    QString TestoLista;
    Lista FiltroLista = Lista::Tutti;
    bool Promemoria = false;
    std::vector<TArticoloTerminale> RigheLista;

protected:
    void onClose(plat::CloseAction& action) override;
    // Escape goes back as the page's own back button does; Enter in the
    // label page's description prints, as in its other fields.
    bool keyPressed(QKeyEvent* e) override;

private:
    QWidget* paginaArticolo();
    QWidget* paginaQuantita();
    QWidget* paginaConferma();
    QWidget* paginaSceltaArt();
    QWidget* paginaStampaEtic();
    QWidget* paginaRiepilogo();
    void mostraErrore(const QString& messaggio, bool conEtichetta, bool chiude = false);
    void chiediConferma(int si, int no);
    // The article found by the look-up's condition; false when none.
    bool leggiArticoli(const QString& condizione, const std::vector<std::pair<QString, QVariant>>& parametri,
                       std::vector<TArticoloTerminale>& righe, bool soloPrimo);
    void seleziona(const TArticoloTerminale& a, int dopoNo);
    void aggiornaLog();
    void aggiornaLista();
    void ErroreOkClick();
    void ErroreStEticClick();
    plat::Database& db() const;
    int magazzino() const;
    int apertura() const;

    bool erroreChiude_ = false;
    int confermaSi_ = Quantita, confermaNo_ = Articolo;
    int ritornoErrore_ = Articolo;
    plat::Transaction trLog_;
    plat::Transaction trLista_;
};

} // namespace warf
