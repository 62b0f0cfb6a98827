#pragma once
// The party registers: the rows of CLIENTI (customers) or FORNITO
// (suppliers) on four pages (page 1, page 2, the progressives and the
// information page), each shown read-only while browsing and as inputs
// while inserting or editing, and the search page. Every other window picks,
// edits or consults a party through them (RicercaConRitorno):
// SettaPerRicerca, AbilitaRitorno with SettaPerEditazione,
// SettaPerConsultazione; the caller reads the chosen row from the list
// after the modal window returns.
//
// TAnagraficaForm is the one window; TClientiForm and TFornitoForm choose
// the register, and with it the differences: captions, size and layout
// codes, texts, the linked documents that keep a party, the account and QR
// kinds, the other register that "Acq." takes data from, the return check
// of customers (block and warning), the customers' consultation flag,
// refresh key, VAT-number look-up and document folder, and the suppliers'
// start-up columns and their new code without reopening the list.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>

#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "parties/pages/ClientiInfo.h"
#include "parties/pages/ClientiPagina1Edit1.h"
#include "parties/pages/ClientiPagina1Edit2.h"
#include "parties/pages/ClientiPagina2.h"

namespace warf {

class TDataModuleAzinel;
class TDataModuleCliForF;

// Browse commands ("File Cliente" for customers only).
class TFrameClientiButtonEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameClientiButtonEdit1(QWidget* parent = nullptr, TTipoAnagrafica tipo = TTipoAnagrafica::Clienti);
    QPushButton *ButtonRicerche, *ButtonQRCode, *ButtonFileCliente = nullptr, *ButtonRitorna;
    bool EditazioneDisabilitata = false;
    void AbilitaControlli(bool on) override;
    void SettaPerConsultazione();
};

// Store commands: "&Acq. da &Forn." (customers) or "&Acq. da &Cli."
// (suppliers) while inserting.
class TFrameClientiButtonEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameClientiButtonEdit2(QWidget* parent = nullptr, TTipoAnagrafica tipo = TTipoAnagrafica::Clienti);
    QPushButton* ButtonAcqDaForn;   // the suppliers' "&Acq. da &Cli."
    QPushButton*& ButtonAcqDaCli = ButtonAcqDaForn;
    void AbilitaControlliNuovo(bool on);
};

// The search criteria of a party list, with the current row beside each
// (no VAT number for suppliers).
struct TCriteriClienti {
    QString Codice, Conto, RagSoc, PI;
};
// The conditions (each "AND(...)" on its line, values bound) and their
// summary: the code as typed and equal, the others upper-cased and
// contained; a quote typed becomes "´" in the bound value, as stored.
TFrammentoSql CriteriRicercaClienti(const TCriteriClienti& c);

class TFrameClientiRicerche : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameClientiRicerche(QWidget* parent = nullptr, TTipoAnagrafica tipo = TTipoAnagrafica::Clienti);
    plat::DataSource SourceClienti;
    QLineEdit *EditCodice, *EditConto, *EditPI;
    QPlainTextEdit* MemoRagSoc;
    QPushButton *ButtonCodice, *ButtonConto, *ButtonRagSoc, *ButtonPI;
    QPushButton *ButtonAttivaSel, *ButtonAnnullaSel, *ButtonRitorna, *ButtonChiudi;
    QWidget* AreaGriglia;
    void Inizializza() {}
    void AbilitaControlli(bool on);
    void AnnullaCriteriDiRicerca();
    TCriteriClienti Criteri() const;
    TFrammentoSql AggiungiSQLCriteriDiRicerca() const { return CriteriRicercaClienti(Criteri()); }

private:
    const TTipoAnagrafica tipo_;
};

// The progressives page (read only), the same for both registers.
class TFrameClientiProgressivi : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameClientiProgressivi(QWidget* parent = nullptr);
    plat::DataSource SourceClienti;
};

class TAnagraficaForm : public TFinestraRegistro {
    Q_OBJECT
public:
    ~TAnagraficaForm() override;

    const TTipoAnagrafica Tipo;
    bool Fornitori() const { return Tipo == TTipoAnagrafica::Fornitori; }
    TDataModuleCliForF* DM() const;
    TDataModuleAzinel* ModuloAzinel = nullptr;
    // Customers only: a read-only consultation blocks the search page.
    bool ModoConsultazione = false;
    bool EditazioneDisabilitata = false;

    // The tabs: the four pages and "Ricerche" (not the pattern's two-tab
    // search page: they stay usable while inserting or editing).
    QTabBar* TabSetAnagrafica;
    QStackedWidget* NoteBookAnagrafica;
    QStackedWidget* NoteBookEdit() const { return NoteBook; }
    QStackedWidget *NoteBookConsultazione, *NoteBookEditazione;
    TZynGrid* Grid() const { return Griglia; }
    TFrameClientiButtonEdit1* FrameButtonEdit1;
    TFrameClientiButtonEdit2* FrameButtonEdit2;
    TFrameClientiPagina1Edit1* FramePagina1Edit1;
    TFrameClientiPagina1Edit2* FramePagina1Edit2;
    TFrameClientiPagina2Edit1* FramePagina2Edit1;
    TFrameClientiPagina2Edit2* FramePagina2Edit2;
    TFrameClientiProgressivi *FrameProgressivi1, *FrameProgressivi2;
    TFrameClientiInfoEdit1* FrameInfoEdit1;
    TFrameClientiInfoEdit2* FrameInfoEdit2;
    TFrameClientiRicerche* FrameRicercheAnagrafica;

    // ---- look-up protocol
    void SettaPerRicerca();
    bool SettaPerEditazione(const QString& codice);
    bool SettaPerInserimento(QString& codice);
    bool SettaPerConsultazione(const QString& codice);
    void AbilitaRitorno(bool on);
    void AbilitaRefresh(bool on);
    void DisabilitaEditazione() override;

    bool AttivaEditazione();
    bool Memorizzazione();
    void SettaggioInterfaccia(int modo) override;
    void CaricaIcona();

    // ---- handlers
    void TabSetChange(int scheda);
    void NoteBookPageChanged();
    void RicercheClick();
    void AttivaSelClick();
    void AnnullaSelClick();
    void RicercheRitornaClick();
    void RicercheChiudiClick();
    void QRCodeClick();
    void ContoClick();
    void DuplicaClick();
    // "&Acq. da &Forn." of customers, "&Acq. da &Cli." of suppliers.
    void AcquisizioneClick();
    void MemorizzaClick() override;
    void AnnullaClick() override;

protected:
    // On a data module slot; the window frees the module when `possiedeModulo`.
    TAnagraficaForm(TDataModuleBase** slotDataModule, QWidget* owner, bool possiedeModulo, TTipoAnagrafica tipo);
    bool keyPressed(QKeyEvent* e) override;
    void onClose(plat::CloseAction& action) override;
    void PreparaIstruzioneLista() override;
    bool ChiediNuovoCodice(QString& codice) override;
    bool InserisciSegnaposto(const QString& codice) override;
    void SettaPerInserimento(const QString& codice) override;
    void SettaPerEditazione() override;
    bool Memorizza(const QString& codice, int modo) override;
    bool VerificaEliminazione(const QVariantList& chiave) override;
    void EliminaCollegati(plat::Database& db, plat::Transaction& tr, const QVariantList& chiave) override;

private:
    void Inizializzazione();
    // Suppliers: NSBANCA and BLOCCO added to an archive that lacks them.
    void AggiungiColonneFornitori();
    void mettiGriglia(int pagina);
    void liberaModuli();
    // Stores the pending changes and edits on ("D&uplica", "C&onto").
    bool MemorizzaEProsegui();
    QString contoDaEliminare_;
    bool memorizzaSenzaChiudere_ = false;
    TDataModuleCliForF* dm_ = nullptr;
    TDataModuleBase** slotDm_ = nullptr;
    bool possiedeModulo_ = true;
};

// A look-up request of a lower window run on the register window, which it
// frees: Modo "SettaPerRicerca", "SettaPerEditazione" (Codice; Esito false
// when it is not listed) and "SettaPerConsultazione" (Codice); on OK the
// chosen row's columns go into Valori.
void EseguiRichiestaAnagrafica(TAnagraficaForm* f, TRichiestaApertura& r);

} // namespace warf
