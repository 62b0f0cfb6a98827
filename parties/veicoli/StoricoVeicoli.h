#pragma once
// The history page of the vehicle register: the invoices and retail
// receipts made out for the current vehicle, each with its rows, and the
// print of that history as a paged report.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <functional>

#include "framework/print/Kwel.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleAutoM;
class TGruppoScelte;
class TTabXForm;

// One document of the history print: its heading values and its rows.
struct TDocumentoStorico {
    QString Data, Numero, Km, RagSoc, Operatore;
    struct Riga {
        QString Codice, CodiceForn, UDM, Descrizione;
        double Quantita = 0;
    };
    std::vector<Riga> Righe;
};

// How the history is paged.
struct TOpzioniStorico {
    int RighePerPagina = 53;
    bool Raggruppa = false;
    bool OperatoreInTestata = false;   // OpObbligatorioCommesse "1"
    bool RigheVuote = false;           // StRigheVuoteStoVeicoli "1"
    QString Targa;
};

// The two print tables of the history: the rows (Codice, CodiceForn,
// Quantita, UDM, Descrizione, DescrizioneTestata, NumeroPagina, NumeroRiga,
// Tipo) and the pages (NumeroPagina).
void CreaTabelleStorico(plat::MemTable& righe, plat::MemTable& pagine);
// Appends the documents of one kind ("Fattura" or "Ricevuta") to the
// tables; `pagina` runs on across the kinds.
void RiempiStoricoTipo(plat::MemTable& righe, plat::MemTable& pagine, int& pagina, const QString& nomeTipo,
                       const std::vector<TDocumentoStorico>& documenti, const TOpzioniStorico& opzioni);

class TFrameVeicoliMStorico : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameVeicoliMStorico(QWidget* parent = nullptr);
    ~TFrameVeicoliMStorico() override;

    // Set by the window before Inizializza.
    plat::Query* Veicoli = nullptr;
    TDataModuleAutoM* Modulo = nullptr;

    plat::DataSource SourceVeicoli;
    QPushButton *ButtonChiudi, *ButtonStampa;
    QCheckBox* CheckRaggruppa;
    TGruppoScelte* GruppoOrdinamento;
    QSplitter* Splitter;
    QWidget *PanelRicevute, *PanelFatture;
    QLabel *LabelClienteRicevuta, *LabelClienteFattura;
    QLabel* LabelPercorsoTemporaneo;
    plat::Query QueryRicevuteT, QueryRicevuteR, QueryFattureT, QueryFattureR;
    TZynGrid *Ricevute_GridT, *Ricevute_GridR, *Fatture_GridT, *Fatture_GridR;
    QTimer TimerRicevuteR, TimerFattureR, TimerClienteRicevuta, TimerClienteFattura;
    QString PercorsoTemporaneo;

    void Inizializza();
    void AggiornaStorico();
    void Stampa();
    // The per-user settings of the page (stored when the window closes).
    void SalvaImpostazioni();
    // Closes the four lists (their layouts stored) before the window lets
    // its context go.
    void ChiudiStorico();
    void AbilitaControlli(bool on);

    // The report library's memory print (tests put a stand-in of their
    // own): the rows, the pages, the call context.
    using FunzioneStampaMemoria = std::function<TEsitoKwel(plat::Dataset&, plat::MemTable*&, TTabXForm*&)>;
    static FunzioneStampaMemoria& StampaMemoria();

private:
    void apriRighe(plat::Query& testate, plat::Query& righe, const char* colonnaDocumento);
    void mostraCliente(plat::Query& testate, QLabel* etichetta);
    std::vector<TDocumentoStorico> leggiDocumenti(const QString& tabella, const QString& tabellaRighe,
                                                  const QString& colonnaRighe, const QString& colonnaQuantita,
                                                  bool decrescente);
};

} // namespace warf
