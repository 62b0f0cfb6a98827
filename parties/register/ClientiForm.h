#pragma once
// The customer register: the rows of CLIENTI on four pages (page 1, page 2,
// the progressives and the information page), each shown read-only while
// browsing and as inputs while inserting or editing, and the search page.
// Every other window picks, edits or consults a customer through it
// (RicercaConRitorno): SettaPerRicerca, AbilitaRitorno with
// SettaPerEditazione, SettaPerConsultazione; the caller reads the chosen
// row from QueryClienti after the modal window returns.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>

#include "framework/ui/register/Registro.h"
#include "parties/pages/ClientiInfo.h"
#include "parties/pages/ClientiPagina1Edit1.h"
#include "parties/pages/ClientiPagina1Edit2.h"
#include "parties/pages/ClientiPagina2.h"

namespace warf {

class TDataModuleAzinel;
class TDataModuleCliForF;

// Browse commands.
class TFrameClientiButtonEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameClientiButtonEdit1(QWidget* parent = nullptr);
    QPushButton *ButtonRicerche, *ButtonQRCode, *ButtonFileCliente, *ButtonRitorna;
    bool EditazioneDisabilitata = false;
    void AbilitaControlli(bool on) override;
    void SettaPerConsultazione();
};

// Store commands.
class TFrameClientiButtonEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameClientiButtonEdit2(QWidget* parent = nullptr);
    QPushButton* ButtonAcqDaForn;
    void AbilitaControlliNuovo(bool on);
};

// The search criteria of the customer list, with the current row beside each.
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
    explicit TFrameClientiRicerche(QWidget* parent = nullptr);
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
};

// The progressives page (read only).
class TFrameClientiProgressivi : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameClientiProgressivi(QWidget* parent = nullptr);
    plat::DataSource SourceClienti;
};

// The folder of a customer's files under a base folder: the code padded
// with "_" to 10 (cleaned of what a file name cannot hold), then the company
// name reduced to letters, digits and single blanks.
class TFileCliente_Directory {
public:
    TFileCliente_Directory(const QString& base, const QString& codice, const QString& ragSoc);
    QString Base, Prefisso, RagSocNormalizzata, NomeDirectory;
    // The entry of the base folder that begins with the prefix (without
    // regard to case) or base/NomeDirectory, created when missing; false
    // with `errore` set when it cannot be made or would lie outside the
    // base folder.
    bool PreparaDirectory(QString& cartella, QString& errore);
};

class TClientiForm : public TFinestraRegistro {
    Q_OBJECT
public:
    // On the caller's context: a customer data module of its own, freed
    // when the window closes.
    TClientiForm(QWidget* owner, TTabXForm** slotContesto);
    ~TClientiForm() override;

    TDataModuleCliForF* DM() const;
    TDataModuleAzinel* ModuloAzinel = nullptr;
    bool ModoConsultazione = false;
    bool EditazioneDisabilitata = false;

    QTabBar* TabSetClienti;
    QStackedWidget* NoteBookClienti;
    QStackedWidget* NoteBookClientiEdit() const { return NoteBook; }
    QStackedWidget *NoteBookConsultazione, *NoteBookEditazione;
    plat::Query& QueryClienti;
    plat::DataSource& SourceClienti;
    TZynGrid* GridClienti() const { return Griglia; }
    TFrameClientiButtonEdit1* FrameClientiButtonEdit1_1;
    TFrameClientiButtonEdit2* FrameClientiButtonEdit2_1;
    TFrameClientiPagina1Edit1* FrameClientiPagina1Edit1_1;
    TFrameClientiPagina1Edit2* FrameClientiPagina1Edit2_1;
    TFrameClientiPagina2Edit1* FrameClientiPagina2Edit1_1;
    TFrameClientiPagina2Edit2* FrameClientiPagina2Edit2_1;
    TFrameClientiProgressivi *FrameClientiProgressivi_1, *FrameClientiProgressivi_2;
    TFrameClientiInfoEdit1* FrameClientiInfoEdit1_1;
    TFrameClientiInfoEdit2* FrameClientiInfoEdit2_1;
    TFrameClientiRicerche* FrameClientiRicerche1;
    QWidget* PanelSelezione;
    QLineEdit* EditSelezione;
    QPushButton* ButtonAnnullaSelez;

    // ---- look-up protocol
    void SettaPerRicerca();
    void SettaPerRicercaPI(const QString& pi);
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
    bool FileCliente_CheckPercorsoBase(QString& cartella);

    // ---- handlers
    void TabSetClientiChange(int scheda);
    void NoteBookClientiPageChanged();
    void RicercheClick();
    void AttivaSelClick();
    void AnnullaSelClick();
    void RicercheRitornaClick();
    void RicercheChiudiClick();
    void QRCodeClick();
    void FileClienteClick();
    void ContoClick();
    void MemorizzaClick() override;
    void AnnullaClick() override;
    // The command line of the file browser on a folder (tests replace it):
    // started without waiting; false when it cannot be started.
    using FunzioneApriCartella = std::function<bool(const QString& cartella)>;
    static FunzioneApriCartella& ApriDirectoryInExplorer();

protected:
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
    void mettiGriglia(int pagina);
    void liberaModuli();
    QString contoDaEliminare_;
    bool memorizzaSenzaChiudere_ = false;
    TDataModuleCliForF* dm_ = nullptr;
    TDataModuleBase** slotDm_ = nullptr;
};

// The customer look-up in its three forms for the lower windows: Modo
// "SettaPerRicerca", "SettaPerEditazione" (Codice; Esito false when it is
// not listed) and "SettaPerConsultazione" (Codice).
void RegistraAperturaClienti();

} // namespace warf
