#pragma once
// The instalment query window: the saved query headers of customer or
// supplier instalments (live, or historicised with their frozen rows), and
// the page of an editing session on the instalments a header selects.
//
//     TIntScadForm f(owner, tabX, 0 /* customers */, false /* live */);
//     f.showModal();
//
// The window makes its own instalment data module on the caller's context
// and frees it; it never owns the context. Page 0 holds the header frames
// above the header grid; page 1 is the session page: the session
// component places its frames in PanelEditaScadFrame above EditaScad_Grid
// and fills the command hooks below (CollegaSessioniScadenze). A command
// whose hook is empty does nothing.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "accounting/instalments/ComposizioneScadenze.h"
#include "accounting/instalments/IntScadFrames.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class QStackedWidget;

namespace warf {

class TDataModuleScadPagF;
class TTabXForm;
class TZynGrid;

class TIntScadForm : public plat::Form {
    Q_OBJECT
public:
    // tipo 0 customers, 1 suppliers; both fixed for the window's life.
    TIntScadForm(QWidget* owner, TTabXForm** tabX, int tipo, bool storico);
    ~TIntScadForm() override;

    TTabXForm** TabX;
    TTabXForm* Contesto() const { return *TabX; }
    // The window's own module (created with it, freed with it); a cell, as
    // the frames and dialogs take it.
    TDataModuleScadPagF* ModuloScadenze = nullptr;

    // ---- state
    // The modes of the header page (ModoTestata) and of the session page
    // (ModoScadenza, browse or edit only).
    enum TModo : int { Consultazione = 0, Inserimento = 1, Editazione = 2 };
    const int TipoScadenze;   // 0 customers, 1 suppliers
    const bool ModoStorico;   // historicised headers
    QString TabellaInterrogazioni;  // INTSCAC, INTSCAF, STOSCACLIT or STOSCAFORT
    int SituazioneFinestra = 0, SituazioneTestate = 0, SituazioneSessione = 0;  // project 520
    QString IDInterrogazione;       // the current header (text)
    QString CodiceSessioneEdit;     // the open editing session (text; empty: none)
    QString CodiceScadenza;         // CODICEINTERNO of the session row being edited
    int ModoTestata = Consultazione;   // header page
    int ModoScadenza = Consultazione;  // session page
    bool SessioneModificata = false;  // the live session holds changes not merged back
    bool ModoInsoluti = false;
    QString IDInterrogazioneInsoluti;  // the only header listed in unpaid-bill mode
    bool ModoGiroEffetti = false;   // bills handed to the bank (customer sessions)
    QDate DataUltimaRegistrazione;  // the registration date last confirmed here

    // ---- pages and widgets
    QStackedWidget* NotebookScad;        // 0 "IntScad", 1 "EditaScad"
    QWidget* PaginaIntScad;
    QWidget* PaginaEditaScad;
    QStackedWidget* NotebookIntScad;     // 0 browse frame, 1 edit frame
    TIntScadEdit1Frame* FrameIntScadEdit1_1;
    TIntScadEdit2Frame* FrameIntScadEdit2_1;
    TZynGrid* IntScad_Grid;
    plat::Query IntScad_Query;
    plat::DataSource SourceIntScad;
    // The session page: an empty container (vertical layout) for the
    // session frames, above the session grid on EditaScad_Query (grid set
    // up with table EDITASCA and SituazioneSessione; the query bound to the
    // context's main transaction, its text the session component's).
    QWidget* PanelEditaScadFrame;
    TZynGrid* EditaScad_Grid;
    plat::Query EditaScad_Query;
    plat::DataSource SourceEditaScad;

    // ---- hooks filled by the components of the session, print, export,
    // reminders and postings; each gets the window. The page-0 commands
    // run their hook only in browse mode with no session open, and only
    // after the window has told "no header" when none is listed.
    using Comando = std::function<void(TIntScadForm&)>;
    // "E&dita scadenze" (historicised: "&Dettagli scad."): opens a session
    // on the current header (the window has checked that a header is
    // listed and no header is being edited).
    Comando EditaScadenze;
    // "Storici&zza": historicises the current header (live only).
    Comando Storicizza;
    // "&Stampa" and "Espor&ta" on the current header (CollegaEsportaRiba
    // fills the export).
    Comando Stampa, Esporta;
    // "Segnalaz. &mail": after the window's checks (customers, a header
    // listed, instalments found) with the composition of the header.
    std::function<void(TIntScadForm&, const TComposizione&)> SegnalazioniMail;
    // Run by SettaPagina(1): reopen the session list, show its count and
    // (customers) the posting caption from ModoGiroEffetti.
    Comando SessioneMostrata;
    // Run when a session opens, after its rows are copied: sets ModoGiroEffetti.
    Comando ControlloGiroEffetti;
    // Run by EditaScad_SettaggioInterfaccia after the grid state is set:
    // prepares (mode 2) or leaves (mode 0) the session edit frame.
    std::function<void(TIntScadForm&, int modo)> SettaggioSessione;
    // The posting commands of the session page (their buttons are on the
    // session frame, wired to these by the session component): paid
    // instalments, payments of unpaid bills, payment causals, unpaid bills,
    // bank lists, our-bank proposal, bills to the bank.
    Comando ContabilizzaPagati, ContabilizzaPagInsoluti, CausaliPagamento, ContabilizzaInsoluti, ContabilizzaDistinta,
        ProponiNsBanca, GiroEffettiBanca;
    // The marks of the session page's current row: unpaid bill, payment of
    // the unpaid bill (customers, live sessions).
    Comando SegnaInsoluto, SegnaPagInsoluto;

    // ---- operations
    // Builds the composition of the current header (no header: an empty
    // composition). `righe` gets its lines appended, `parametri` its values.
    void ComponiSQLInterrogazione(QStringList& righe, ParametriSql& parametri);
    TComposizione ComposizioneCorrente();
    // The count of the current header's instalments (see the free function);
    // raises plat::DbError.
    qint64 EditaSca_ConteggioInterrogazione(bool esclusione);
    // The header list reopened on the current header. It restarts the
    // context's main transaction (rolled back, closing every query on it):
    // whatever was written on it must be committed first. SettaPagina and
    // IntScad_RiapriSu do the same.
    void IntScad_Aggiorna();
    // The list reopened and standing on that ID (when listed).
    void IntScad_RiapriSu(const QString& id);
    void SettaPagina(int pagina);
    void IntScad_SettaggioInterfaccia(int modo);
    void EditaScad_SettaggioInterfaccia(int modo);
    // The unpaid-bill mode on that header: the list shows it alone, and
    // closing its session closes the window (FineSessione).
    void IntScad_InterrogaPerInsoluti(const QString& id);
    // The session component calls it once a session is closed: back to the
    // header page, the session state cleared; in unpaid-bill mode the
    // window closes.
    void FineSessione();
    // Whether a header is listed (the list open and not empty).
    bool TestataSelezionata();
    bool SessioneAperta() const;

    // ---- header commands (also the buttons' handlers)
    void ButtonNuovoClick();
    void ButtonEditClick();
    void ButtonEliminaClick();
    void ButtonAggiornaClick() { IntScad_Aggiorna(); }
    void IntScad_Memorizzazione();
    void ButtonAnnullaClick();
    void ButtonSegnalazioniMailClick();
    void ButtonEditaScadenzeClick();
    void ButtonStoricizzaClick();
    void ButtonStampaClick();
    void ButtonEsportaClick();

    // The header lock (no lock in a historicised window).
    bool BloccaTestata(const QString& id, bool blocca);

protected:
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;

private:
    void inizializzazione();
    void preparaIstruzioneTestate();
    // Runs a command; a failure is shown as "Errore interno durante <operazione>".
    template <class F>
    void comando(const QString& operazione, F&& f);
    bool ricercaTestate_ = false;
    bool ricercaSessione_ = false;
    bool chiuso_ = false;
};

// Fills the registry entry "TIntScadForm" (the journal's unpaid bills).
void RegistraAperturaIntScad();

} // namespace warf
