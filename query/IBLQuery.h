#pragma once
// The query window: one definition row per field of a table, conditions
// typed by the user, joins of further tables, and the answer on a grid that
// reads rows as they are scrolled to. Opened modally by the entry functions
// (private connection) or by the constructors (the caller's connection).
#include <QString>
#include <memory>
#include <vector>

#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"
#include "query/IBFQuer.h"
#include "query/RispostaQuery.h"
#include "query/print/StampaLST.h"

class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;

class TSemaforiSituazioni;

namespace plat {
class Database;
class DatasetModel;
class Table;
class Transaction;
}

namespace warf {

class TTabXForm;
struct TRigaAspetto;

// The settings-file marker path of the callers.
QString PercorsoIniPredefinito();
// The settings-file path rule: the host program folder's "ini_log_err"
// sub-folder's file when that folder exists, else the marker path.
void PercorsoIniQuery(const QString& cartellaProgramma, QString& percorso);
// The file a settings path stands for on this system: the marker path is
// the program folder's "qorvine.ini".
QString FileImpostazioni(const QString& percorso);

class TIBLQueryForm : public plat::Form {
    Q_OBJECT
public:
    TIBLQueryForm(QWidget* owner, plat::Table& tabella, const QString& binDir, const QString& workDir,
                  const QString& ditta, plat::Database& database);
    TIBLQueryForm(QWidget* owner, plat::Table& tabella, const QString& binDir, const QString& workDir,
                  const QString& ditta, plat::Database& database, int utente);
    TIBLQueryForm(QWidget* owner, plat::Table& tabella, const QString& binDir, const QString& workDir,
                  const QString& ditta, plat::Database& dbLavoro, plat::Database& dbDati, int utente);
    ~TIBLQueryForm() override;

    // State.
    QString NomeTabella, BinDir, WorkDir, Company;
    QString DirectoryLavoro;
    int NumeroUtente = 0;
    bool EseguiSubito = false;
    bool ModalitaArchivioStorico = false;
    bool QueryBloccata = false;
    bool QueryAffiancata = false;
    int LivelloQuerySuccessiva = 0;
    bool VistaRecordSingolo = false;
    int LarghezzaDatoRecord = 100;
    bool AggiornamentoInterno = false;
    QString PercorsoIni, NomeFileExport;

    // History mode (off for every opener) and its codes; chained queries.
    int Codice1Storico = 0;
    double Codice2Storico = 0;
    double NumeroQueryCorrente = 0;
    bool QueryInCatena = false, HaQueryPrecedente = false, HaQuerySuccessiva = false;
    // The history tables of the working archive.
    QString TabStoInt, TabStoAsp;

    plat::MemTable TabIntTmp, TabAspRTmp, TabRecTmp;
    TRispostaQuery TabRispTmp;
    TIBFQuerForm* Motore() const { return motore_; }
    TTabXForm* TabXPropria() const { return tabX_.get(); }
    plat::Transaction* TransazioneRisposta() const { return lettura_.get(); }

    // Controls.
    QTableView* GridDefinizione = nullptr;
    QTableView* GridRisposta = nullptr;
    QWidget* PanelComandi = nullptr;
    QWidget* ToolbarRisposta = nullptr;
    QWidget* LegendaRisposta = nullptr;
    QPushButton *ButtonEsegui = nullptr, *ButtonSelTutto = nullptr, *ButtonDeselTutto = nullptr,
                *ButtonAggiungiTabella = nullptr, *ButtonEliminaTabella = nullptr, *ButtonElabAvanzate = nullptr,
                *ButtonChiudi = nullptr, *ButtonCount = nullptr, *ButtonSum = nullptr;
    QPushButton *ButtonNRec = nullptr, *ButtonFont = nullptr, *ButtonFlip = nullptr, *ButtonSomma = nullptr,
                *ButtonOrdTot = nullptr, *ButtonGrafico = nullptr, *ButtonStampa = nullptr, *ButtonEsporta = nullptr,
                *ButtonRitorna = nullptr, *ButtonChiudiRisposta = nullptr;
    QLabel *LabelF11 = nullptr, *LabelF12 = nullptr;
    QMenu* PopupDefinizione = nullptr;
    QMenu* PopupRisposta = nullptr;

    // A caller's "&Ritorna" in the answer's toolbar: the answer's "back to
    // the query" becomes "S&trutt." (67 wide) and the new button (67 x 25)
    // stands right of it, running `azione`.
    QPushButton* AggiungiRitorna(const QString& nomeOggetto, const std::function<void()>& azione);

    // The query tool of a window that takes an answer back: on `tabella`
    // of the context's company archive, with the "BinDir" folder and the
    // "Archivio" folder as work folder, Tahoma 10 and the window's icon,
    // shown modally; its "&Ritorna" (object `nomeRitorna`) runs `riporta`
    // and closes the tool when that answers true. `inCorso` holds the tool
    // while it shows. Raises when the table cannot be opened.
    static void ApriConRitorno(QWidget* finestra, TTabXForm& ctx, const QString& tabella, const QString& nomeRitorna,
                               const std::function<bool(TIBLQueryForm&)>& riporta, TIBLQueryForm** inCorso = nullptr);

    // Commands.
    void EseguiQueryClick();
    void CopiaSqlClick();
    // "Inserisci somma con raggruppamento corrente": the sum of a numeric
    // field of the main table into that field's row.
    void InserisciSommaClick();
    void AggiungiTabellaClick();
    void SelezionaTuttoClick();
    void DeselezionaTuttoClick();
    void RitornaAQueryClick();
    void ChiudiClick();
    void SommaClick();
    void NumeroRecordClick();
    void MostraCampo(const QString& campo);

    // Chart of the answer (query/chart).
    void ButtonGraficoClick();

    // Export of the answer (query/export).
    void ButtonEsportaClick();
    void EsportaNuovo();
    void EsportaVecchio();
    bool CreaCopiaTabellaExportFDB(const QString& nomeTabella);
    bool EsportaLibreOffice(int formato, const QString& percorsoFile, const QString& programmaExcel, bool unione);

    // Print of the answer ("&Stampa"): the print dialog, then one of the
    // three print kinds; the state kept between prints.
    void ButtonStampaClick();
    void ButtonEditReportClick();
    TStatoStampa Stampa;
    // The answer's columns as the print needs them, in column order.
    std::vector<TColonnaStampa> ColonneStampa();
    // The program folder of the prints (the current folder when BinDir is
    // empty or the Windows folder), with a trailing "/".
    QString CartellaProgrammaStampa();

    void SettaFormRisposta();
    bool PaginaRisposta() const;

    // Commands of the definition and answer pages (query/comandi).
    bool TastoDefinizione(int tasto);
    bool TastoRisposta(int tasto);
    void DoppioClickDefinizione();
    void ContaClick(bool somma);
    void OrdinaETotaliClick();
    void EliminaTabellaClick();
    void ElabAvanzateClick();
    void MostraUnRecord();
    void SalvaAspetto();
    void RipristinaAspetto();
    void PrecedenteClick();
    void SuccessivaClick();
    QString UltimoComandoAvanzato;

    // Side-by-side blocks and chained queries (query/comandi/Catena.cpp).
    bool AggiungiUnioneQuery();
    void EliminaUltimaQueryAffiancata();
    bool PassaAQuerySuccessiva();
    void PassaAQueryPrecedente(bool chiedi);
    void EliminaUltimaQuerySuccessiva();
    double NumeroQuerySuccessiva();
    bool OccupaSemaforoQuerySuccessive();
    void LiberaSemaforoQuerySuccessive();
    void MostraF11F12();

    // History of the window (query/comandi/Storico.cpp).
    bool CheckArchiviStorico();
    bool SalvaInterrogazioneSuStorico(int c1, double c2);
    bool SalvaAspettoSuStorico(int c1, double c2);
    void RecuperaInterrogazionedaStorico(int c1, double c2);
    bool ControllaInterrogazioneSalvata(int c1, double c2);
    bool ControllaAspettoSalvato(int c1, double c2);
    bool EliminaInterrogazioneDaStorico(int c1, double c2);
    bool EliminaAspettoDaStorico(int c1, double c2);
    void CreaTabStoInt();
    void CreaTabStoAsp();
    // The codes of the shown query: the window's at level 0, 2000 and the
    // current number above it.
    int Codice1Corrente() const;
    double Codice2Corrente() const;
    plat::Transaction* TransazioneStorico() const { return storico_.get(); }

    // Settings.
    void SalvaParametro(const QString& chiave, const QString& valore);
    void CaricaParametro(const QString& chiave, QString& valore);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool keyPressed(QKeyEvent* e) override;

private:
    void costruisci(plat::Table& tabella, plat::Database& dbLavoro, plat::Database& dbDati, int utente);
    void costruisciControlli();
    void attivazione();
    void abilitaComandi();
    void scriviMostra(int da, int a, bool soloPrima);
    bool esegui();
    void collegaComandi();
    bool bloccata();
    void rigaCorrente(TRigaQuery& riga);
    void scriviCondizione(const QString& condizione, bool apriCella = false);
    // Hands what is typed in an open cell of the definition to its row.
    void confermaCella();
    bool memorizzaRisposta();
    void pulisciCatena();
    void apriStorico();
    // Runs a command; no exception leaves it. What is typed in an open
    // cell of the definition reaches its row first.
    template <class F> void protetto(F&& f)
    {
        confermaCella();
        EseguiProtetto(this, f);
    }

    plat::Table* tabella_ = nullptr;
    plat::Database* dbLavoro_ = nullptr;
    plat::Database* dbDati_ = nullptr;
    TIBFQuerForm* motore_ = nullptr;
    std::unique_ptr<TTabXForm> tabX_;
    std::unique_ptr<plat::Transaction> lettura_;
    // History rows and chain work tables are written in transactions of
    // their own, each save a unit of its own.
    std::unique_ptr<plat::Transaction> storico_, catena_;
    std::unique_ptr<::TSemaforiSituazioni> semaforo_;
    bool storicoCaricato_ = false;
    plat::DatasetModel* modelloDef_ = nullptr;
    plat::DatasetModel* modelloRisp_ = nullptr;
    // The answer's columns as the answer grid last laid them out (names,
    // shown, titles, display widths, rows read): the answer page lays them
    // out again only when something changed them since.
    // Shared with the grid's reset handler, which may run while the window
    // is being destroyed.
    QString aspettoRisposta() const;
    std::shared_ptr<QString> aspettoRispostaMostrato_ = std::make_shared<QString>();
    bool inAttivazione_ = false;
    bool dialogoAperto_ = false;
    // The dialog's report name and orientation while the designer is opened from it.
    QString nomeReportDesigner_;
    bool orizzontaleDesigner_ = false;
};

// Entry functions: each opens the window modally on a private connection
// to the caller's database and closes everything afterwards.
void LanciaQuery(plat::Table& tabella, plat::Database& database, const QString& binDir, const QString& workDir,
                 const QString& ditta, bool eseguiSubito);
void LanciaQueryIni(plat::Table& tabella, plat::Database& database, const QString& binDir, const QString& workDir,
                    const QString& ditta, bool eseguiSubito, const QString& percorsoIni);
void LanciaQueryUtente(plat::Table& tabella, plat::Database& database, const QString& binDir,
                       const QString& workDir, const QString& ditta, bool eseguiSubito, const QString& percorsoIni,
                       int utente);
void LanciaQueryNomeExport(plat::Table& tabella, plat::Database& database, const QString& binDir,
                           const QString& workDir, const QString& ditta, bool eseguiSubito,
                           const QString& percorsoIni, int utente, const QString& nomeFileExport);

// Makes this tool the grids' query opener (F8).
void RegistraQueryTool();

} // namespace warf
