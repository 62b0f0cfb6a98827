#pragma once
// The article label window: the user's label queue (TCodaStEtic) in a grid,
// the source of the sale price of newly queued articles (the register or a
// custom price band), re-pricing of the whole queue, F5 to change a row's
// count, and emptying of the queue.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "framework/entry/Apertura.h"
#include "framework/ui/grid/ZynGrid.h"
#include "printing/labels/CodaStEtic.h"

namespace warf {

class TDataModuleWarf;
class TGruppoScelte;
class TInfoElabForm;
class TStEticArtForm;
class TIBLQueryForm;

class TStEtAnam2Form : public TFinestraModulo {
    Q_OBJECT
public:
    // `Nuova`: the window starts on an empty view of the queue, which the
    // opener fills with a batch replacing the stored one (the document
    // labels); `Salvata` shows the user's stored queue.
    enum class CodaIniziale { Salvata, Nuova };
    explicit TStEtAnam2Form(TDataModuleBase** slotDataModule, QWidget* parent = nullptr,
                            CodaIniziale coda = CodaIniziale::Salvata);
    ~TStEtAnam2Form() override;
    TDataModuleWarf* DM() const;

    QRadioButton* RadioSorgentePrVen1;   // "Da Ana. Mag."
    QRadioButton* RadioSorgentePrVen2;   // "Da fascia personalizzata"
    QWidget* PanelFascia;
    QLineEdit* EditFascia1;              // band number
    QLineEdit* EditFascia2;              // band name, read-only
    QTimer* TimerFascia;                 // 200 ms before the typed band is looked up
    QComboBox* ComboStampante;           // the label printers, "name,driver,port"
    TGruppoScelte* RadioModello;         // label kind 0-4 of raw labels
    QCheckBox* CheckRiportaData;         // "Riporta data di stampa"
    // The print mode: 0 raw thermal, 1 article label, 2 shelf label (both
    // CODICE3 EAN 13), 3 article label code 128.
    QRadioButton* RadioTipoStampaCheck1;
    QRadioButton* RadioTipoStampaCheck2;
    QRadioButton* RadioTipoStampaCheck3;
    QRadioButton* RadioTipoStampaCheck4;
    QCheckBox* CheckStampaSenzaCodice3;  // "Stampa anche articoli senza CODICE3"
    QPushButton* ButtonHelp;             // "?": the label variables
    QLineEdit* EditSoglia;               // code-length threshold, "13"
    QPushButton* ButtonStampa;
    QPushButton* ButtonAggiornaCodaSt;
    QPushButton* ButtonAzzeraCoda;
    QPushButton* ButtonChiudi;
    QPushButton* ButtonNuovoDaOrdF;      // "Nuovo da &Ord.F."
    QPushButton* ButtonFascia;           // "Fascia": the band search
    QToolButton* ButtonRiversa;          // the query tool on the articles
    TZynGrid* GridMemArt;

    // The raw label printer, owned.
    std::unique_ptr<TStEticArtForm> Stampante;
    // Labels with a document reference (set by the document label dialog).
    bool ConRifDoc = false;
    QString NDoc, DataDoc, CodFor;

    // The queue and its memory view (TabMemArt).
    std::unique_ptr<TCodaStEtic> Coda;
    plat::MemTable& TabMemArt() { return Coda->TabMemArt; }

    // 0 the register's price, 1 the band's.
    int GetSorgentePrVen() const;
    // The band price of an article (0 when none).
    double GetPrVenFascia(const QString& codice, const QString& estensione);
    // The band's name; false when there is no such band.
    bool LoadFascia(int id, QString& nome);

    // The price of the articles queued next: the register's or the band's,
    // as the window's source says.
    void ImpostaSorgentePrezzo();
    // The queue operations with their messages; false when the article was
    // not queued.
    bool AccodaArticolo(const QString& id, double quantita);
    bool AccodaArticolo_2(const QString& id, double quantita, const QString& dataConsegna, const QString& rifOrdCli,
                          const QString& qfc, const QString& lotto);
    void AzzeraCodaDiStampa();
    // Shows the document columns of the queue (delivery date, customer
    // order reference, carton quantity, batch).
    void SetDicitureSpecialiTestoOrdC();
    // Hides the query tool and its label (document labels bring their rows).
    void NascondiQuery();
    void ButtonAzzeraCodaClick();
    void ButtonAggiornaCodaStClick();
    // F5 on the grid: asks the count of the current row.
    void ModificaQuantita();
    // The typed count of the current row checked and stored.
    void ImpostaQuantitaDigitata(const QString& testo);

    // "Nuovo da &Ord.F.": the supplier order search, then its articles.
    void ButtonNuovoDaOrdFClick();
    // The search request on the supplier orders (their ID returned).
    static QString RichiestaOrdineFornitore(const QString& ultimaLinea);
    // Queues each row of the order that names a register article, in row
    // order, with its quantity. False when nothing was queued.
    bool RiportaOrdine(const QString& idOrdine);
    // "Fascia": the band search; the chosen band's ID in the band field.
    void ButtonFasciaClick();

    // The query tool on ANAMAG with "&Ritorna" on its answer.
    void ButtonRiversaClick();
    // What "&Ritorna" does with the answer: each article's ID queued once
    // with 1 label. True when the query window is to close.
    bool RiportaRisposta(plat::Dataset& risposta);

    // "&Stampa": checks, asks, prints every queued label raw (mode 0) or
    // through the report library.
    void ButtonStampaClick();
    void StampaTermica();
    // Fills the work table with one row per label and hands it to the
    // report library; false when the table could not be made or filled.
    bool StampaCombit();
    int TipoStampa() const;
    // Checks the mode's button and enables the controls of that mode.
    void ImpostaTipoStampa(int tipo);
    // The report-library work table: "ST_" + project + "_11_" + user.
    QString NomeTabellaStampa() const;
    // The IMMAGINE of a label: the image folder and the name the company's
    // "ImmaginiCollegateA" gives; empty without an image folder or a name.
    QString ImmagineEtichetta(int id, const QString& codice, const QString& codice2, const QString& codice3);
    // "?": the variables a label template may hold.
    void ButtonHelpClick();
    // The threshold typed, 13 when it is not a whole number.
    int Soglia() const;
    // The template of a row's code (the call parameter "BinDir" + Report).
    QString PercorsoModello(const QString& codice) const;
    // Called after each label printed with the count so far; tests use it
    // to cancel the run as the user's "Annulla" would.
    std::function<void(TInfoElabForm&, int)> DopoEtichetta;

    // The print settings (label kind, print mode, articles without CODICE3)
    // stored for the user where they differ from the stored ones; false
    // when one could not be written.
    bool SalvaImpostazioni();

protected:
    void onClose(plat::CloseAction& action) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aggiornaFascia();
    TIBLQueryForm* query_ = nullptr;
    bool f5Premuto_ = false;
};

} // namespace warf
