#pragma once
// The fourth page ("Info") of the customer window: the company-named switches
// and texts, the mail addresses and the birth data of a natural person. The
// consultation frame shows them from the list and offers the customer's
// accounting balance, account ledger and contact history; the input frame
// edits them and yields their column assignments.
#include <QString>
#include <functional>

#include "parties/pages/ClientiPagina1Edit2.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace warf {

class TTabXForm;

// The captions of the page (company parameters "Cli_Info3" ... "Cli_Info13";
// Info 4 names the administrative-charge exclusion when both its settings
// are given), read once.
struct TDidascalieInfoClienti {
    QString Info[14];   // index 3 to 13
    // Suppliers ("For_Info*"): INFO7 is shown here only while
    // "ForDisabilitaAssValutaDoc" is "1".
    bool Info7Visibile = true;
    void Leggi(TTabXForm* ctx, bool fornitori = false);
};

// The balance of an account in the legacy accounting files: the debit and
// credit totals of the current year's journal rows in the Paradox tables
// under the work folder. False with the reason when the files cannot be read;
// `trovato` false when the chart has no such account.
struct TSaldoLegacy {
    double Saldo = 0;
    QString Segno;   // "Dare", "Avere" or empty
};
bool SaldoContabileLegacy(const QString& cartellaLavoro, const QString& conto, bool& trovato, TSaldoLegacy& saldo,
                          QString& errore);
// Whether the legacy chart of accounts holds the account (false with the
// reason in `errore` when it cannot be read).
bool ContoLegacyEsiste(const QString& cartellaLavoro, const QString& conto, bool& trovato, QString& errore);

// Calls a function (user, text) or (user, number, text) of a sibling
// library with the customer windows' messages: "Non trovato il file ...",
// "Non trovata funzione ... nel file ...", "Errore nell'accesso alla DLL
// esterna:" and "Errore interno in chiusura:". True when it was called.
bool ChiamaLibreriaCliente(const QString& libreria, const char* funzione, int utente, const QString& testo,
                           bool conZero);

class TFrameClientiInfoEdit1 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameClientiInfoEdit1(QWidget* parent = nullptr, TTipoAnagrafica tipo = TTipoAnagrafica::Clienti);
    // Suppliers (TFrameFornitoInfoEdit1): Info 3 to 5 switches, Info 6 to 11,
    // the mail addresses and the electronic-invoice addresses; no birth
    // data and no accounting commands.
    const TTipoAnagrafica Tipo;
    bool Fornitori() const { return Tipo == TTipoAnagrafica::Fornitori; }
    plat::DBCheckBox* CheckInfo5 = nullptr;
    plat::DBEdit *EditPEC = nullptr, *EditSDI = nullptr;

    TTabXForm** TabX = nullptr;
    plat::DataSource SourceClienti;   // pointed by the window at its list
    TDidascalieInfoClienti Didascalie;

    plat::DBCheckBox *CheckInfo3, *CheckInfo4, *CheckRegistratoSuInternet;
    plat::DBEdit *EditInfo[14] = {}, *EditMailFatturazione, *EditMailOrdini, *EditDataNascita, *EditLuogoNascita,
        *EditCodice;
    QPushButton *ButtonInfo[14] = {};
    QPushButton *ButtonSaldoContabile, *ButtonPartitario, *ButtonStoricoContatti, *ButtonHelpPecSdi;
    QLabel* LabelSaldoContabile;

    void Inizializza();
    void AbilitaControlli(bool) {}
    void ButtonSaldoContabileClick();
    void ButtonPartitarioClick();
    void ButtonStoricoContattiClick();
    void EditCodiceChange();

private:
    TTabXForm* ctx() const { return *TabX; }
    // The current row's account; empty with the warning shown.
    bool contoCorrente(QString& conto);
};

class TFrameClientiInfoEdit2 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameClientiInfoEdit2(QWidget* parent = nullptr, TTipoAnagrafica tipo = TTipoAnagrafica::Clienti);
    const TTipoAnagrafica Tipo;
    bool Fornitori() const { return Tipo == TTipoAnagrafica::Fornitori; }
    QCheckBox* CheckInfo5 = nullptr;
    QLineEdit *EditPEC = nullptr, *EditSDI = nullptr;
    QPushButton *ButtonPEC = nullptr, *ButtonSDI = nullptr;

    TTabXForm** TabX = nullptr;
    plat::DataSource* SourceClienti = nullptr;
    TDidascalieInfoClienti Didascalie;

    QCheckBox *CheckInfo3, *CheckInfo4, *CheckRegistratoSuInternet;
    QLineEdit *EditInfo[14] = {}, *EditMailFatturazione, *EditMailOrdini, *EditDataNascita, *EditLuogoNascita;
    QPushButton *ButtonInfo[14] = {}, *ButtonMailFt, *ButtonMailOrd, *ButtonDataNascita, *ButtonLuogoNascita,
        *ButtonHelpPecSdi;

    void Inizializza();
    void SettaPerInserimento();
    void SettaPerEditazione();
    void AbilitaControlli(bool) {}
    bool Memorizza(TAssegnazioni& assegnazioni);
};

class TFrameFornitoInfoEdit1 : public TFrameClientiInfoEdit1 {
    Q_OBJECT
public:
    explicit TFrameFornitoInfoEdit1(QWidget* parent = nullptr) : TFrameClientiInfoEdit1(parent, TTipoAnagrafica::Fornitori) {}
};

class TFrameFornitoInfoEdit2 : public TFrameClientiInfoEdit2 {
    Q_OBJECT
public:
    explicit TFrameFornitoInfoEdit2(QWidget* parent = nullptr) : TFrameClientiInfoEdit2(parent, TTipoAnagrafica::Fornitori) {}
};

// "L'inserimento di pec ed sdi dal 2021 è stato trasferito ..."
void MostraAiutoPecSdi();

} // namespace warf
