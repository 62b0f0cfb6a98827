#pragma once
// The portal order sessions turned into customer orders: the order series
// of a warehouse, the confirmation of one session into a customer order,
// its cancellation and the stock commitment of the order made. The class is
// also the portal order window; the receptions, the quick simulation and
// the document robot create it hidden on their call context and call these
// operations.
//
// A session (P_STOSESSION, its P_ORDINI row and its barcodes in
// P_STOINSCAR) waits "CONFERMA AGE" until it is confirmed ("AUTORIZZATO",
// RIFIDORDCONFERMA the order) or cancelled ("ANNULLATO").
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "platform/db/Database.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "framework/entry/Apertura.h"
#include "framework/db/IstruzioneAlPrimoUso.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace warf {

class TAmbitoScrittura;
class TDataModuleCliForF;
class TDataModuleLert;
class TLetturaVerifica;
class TTabXForm;
class TZynGrid;

// The order series and document type for portal orders of a warehouse, as
// TOrdiniPortaleForm::CalcolaLineeOrdini chooses them, read on the main
// transaction of `contesto` (started when needed) without the window: each
// question by the statement `istruzione` gives for its text (the caller's,
// kept prepared), or by one of its own.
void CalcolaLineeOrdiniPortale(TTabXForm& contesto, const QString& magazzino, const QString& natura,
                               const QString& idSimulazione, const QString& lineaOrigine, QString& tipoDoc, QString& linea,
                               const std::function<plat::Statement&(const QString&)>& istruzione = {});

class TOrdiniPortaleForm : public TFinestraModulo {
    Q_OBJECT
public:
    // The object with its documents and customer data modules on the call
    // context, and the window's set-up (settings, series, list), also when
    // it is used hidden.
    TOrdiniPortaleForm(QWidget* owner, TTabXForm** contesto);
    // The window as its export opens it, on the export's data module (whose
    // context it uses and, once closed, frees).
    explicit TOrdiniPortaleForm(TDataModuleBase** slotDataModule);
    ~TOrdiniPortaleForm() override;

    // The two series modes of the window's series choice.
    enum class ModoLinea { Standard, B };

    // The order series and document type for portal orders of a warehouse
    // (empty: "1"), from LINEEORDINI: with a nature, the row of the origin
    // series (given, else the series of the fulfilment simulation
    // `idSimulazione`), else the only row without origin; without a nature,
    // the row without origin, else the warehouse's only row. Both empty when
    // nothing fits. CalcolaLineeOrdiniPortale on the window's context, by
    // the window's kept statements.
    void CalcolaLineeOrdini(const QString& magazzino, const QString& natura, const QString& idSimulazione,
                            const QString& lineaOrigine, QString& tipoDoc, QString& linea);

    // One session into a customer order of the series the mode gives: the
    // header (customer, outside order number, the customer's document
    // number and date, the session's agent, web references, notes, payment
    // and INFO3), a row per active barcode with its article, the session
    // marked "AUTORIZZATO". All of it or nothing, committed retaining on the
    // context's main transaction (within the window's batch, a part of the
    // batch's transaction); IdOrdineGenerato the new order. False after the
    // message, with nothing written.
    bool ConfermaOrdineFunc(const QString& idSessione, const QString& magazzino, const QString& codiceCliente,
                            const QString& ordineEsterno, const QString& documentoCliente,
                            const QString& dataDocumentoCliente, const QString& natura, const QString& rifOrigine,
                            const QString& lineaOrigine);
    // The order's stock committed through the document-processing library.
    void ImpegnaOrd(const QString& idOrdine);
    // The session marked "ANNULLATO" on the main transaction, for the caller
    // to commit, while it is waiting; false after the message (another user
    // confirmed, cancelled or holds it), with nothing marked.
    bool AnnullaOrdine(const QString& idSessione);
    // "dd/MM/yyyy hh:mm:ss  " + the text, appended to "logOrdiniPortale.txt"
    // in the program folder.
    void AppendLog(const QString& testo);

    QString IdOrdineGenerato;
    QString LineaOrdini, TipoDocOrdini;
    ModoLinea Modo = ModoLinea::Standard;
    bool ModalitaStore = false;
    QString LineaB, TipoDocB, MagazzinoLineaB;
    // The warehouse of the window's list: that of the web series.
    QString MagazzinoFinestra = QStringLiteral("1");

    TDataModuleLert* Documenti() const { return documenti_.get(); }
    // The call context the window works on.
    TTabXForm** ContestoPortale() const { return contesto_; }

    // ---- The window
    // The serial check of the session for the series: true when every
    // barcode is regular (the check shown only with `mostraSempre`), else
    // true only when the check, shown modally, closes with OK.
    bool VerificaRegolarita(const QString& idSessione, const QString& linea, bool mostraSempre);
    // The current row's session confirmed with the window's customer code
    // and outside order number.
    bool ConfermaOrdine(const QString& idSessione);
    // "<order id> <serial>" of the first production-series order row that
    // holds a serial neither simulated nor exported; empty when none.
    QString SerialePendente();

    QLineEdit* EditCodiceCli;
    QLineEdit* EditOrdSap;
    QComboBox* ComboLineaRicZQF;
    QCheckBox* CheckBoxImpegnoAutomatico;
    QCheckBox* CheckBoxEscludiSegnIncagli;
    QPushButton *ButtonConferma, *ButtonAnnulla, *ButtonVerificaRegolarita, *ButtonDettagli, *ButtonCliente,
        *ButtonOrdSAP, *ButtonOrdiniZQF, *ButtonLineaRicZQF, *ButtonLineaRicZQFHelp, *ButtonSeleziona,
        *ButtonDeseleziona, *ButtonAggiorna, *ButtonChiudi;
    TZynGrid* GridOrdini;
    plat::Query QueryOrdini;
    QStringList Selezione;
    // The order receptions the window opens ("Ordini ZQF"/"Ordini FTP"):
    // given by the receptions, which the window owns; `ftp` tells which.
    std::function<void(TOrdiniPortaleForm&, bool ftp, bool escludiIncagli)> ApriRicezione;
    // What every new window's ApriRicezione starts as: set once by the
    // library of the receptions when the module loads.
    static std::function<void(TOrdiniPortaleForm&, bool ftp, bool escludiIncagli)>& RicezionePredefinita();
    // The outside order number is a partner's order id, kept as its text
    // (the receptions); otherwise it must be a number.
    bool NumeroEsternoTesto = false;
    // While a caller that confirms one session after another lends them (a
    // reception, for its run), the statements of a confirmation outside the
    // window's batch, held there by their text: each is prepared once for
    // the run instead of once for each confirmation.
    TIstruzioniPerTesto* IstruzioniTenute = nullptr;

    void ButtonConfermaClick();
    void ButtonAnnullaClick();
    void ButtonVerificaRegolaritaClick();
    void ButtonDettagliClick();
    void ButtonClienteClick();
    void ButtonOrdiniZQFClick();
    void ButtonLineaRicZQFHelpClick();
    void ButtonSelezionaClick();
    void ButtonDeselezionaClick();
    void ButtonAggiornaClick();
    void GridOrdiniDblClick();

protected:
    void showEvent(QShowEvent* e) override;
    void onClose(plat::CloseAction& action) override;

private:
    void inizializza();
    void costruisci();
    QString testoLista() const;
    void riapri(const QString& sessione = QString());
    // The end of a confirmation or cancellation of the selection: its work
    // committed (`tutto`) or undone, the selection emptied, the list read
    // again on a new transaction.
    void chiudiLavoro(bool tutto);
    QString campo(const char* nome);
    QString sessioneCorrente();
    // The series of the current row for the window's mode; empty after the
    // message.
    QString lineaRiga(bool verifica);
    // The file of failed statements and the message naming it.
    QString cartellaErrori() const;
    void erroreStatement(const char* cosa, const QString& idSessione) const;
    // The selection of the text on the main transaction, prepared once.
    plat::Statement& istruzione(const QString& sql);
    // The first row of a bound selection as texts (empty when none), and
    // its first column as a count.
    QStringList riga(const QString& sql, const ParametriSql& parametri);
    qint64 conta(const QString& sql, const ParametriSql& parametri);
    // The session's status set to `stato` in the scope, only while it is
    // waiting "CONFERMA AGE": false after the message when another user
    // confirmed, cancelled or holds it.
    bool prendiSessione(TAmbitoScrittura& ambito, qint64 sessione, const QString& idSessione, const QString& stato);

    // A confirmation of several sessions without the automatic commitment
    // writes its orders in one read committed transaction, each order a part
    // of it, committed in groups of one series and about a second: the
    // series stays held for numbering until its group's commit, so another
    // user numbering on it waits at most that long.
    struct Lotto;
    std::unique_ptr<Lotto> lotto_;
    // While the selection's sessions are checked: the read they share.
    TLetturaVerifica* letturaControlli_ = nullptr;
    bool apriLotto();
    // The group committed and the series let go; with `continua` the next
    // group begins. False after the message when the commit failed: the
    // group's orders are undone and the batch is over.
    bool chiudiGruppo(bool continua);
    // The batch ended without committing what it holds (never throws).
    void scartaLotto() noexcept;
    // Within the batch: its statement for `chiave`, prepared once; else the
    // one held in IstruzioniTenute, on the main transaction; else null.
    plat::Statement* istruzioneLotto(const QString& chiave);
    // One write of the confirmation in the scope, on the batch's statement
    // of the text when there is a batch.
    qint64 scrivi(TAmbitoScrittura& ambito, const QString& sql, const ParametriSql& parametri);

    TTabXForm** contesto_;
    bool tabClienti_ = false, mostrata_ = false, solaLettura_ = false;
    std::unique_ptr<TDataModuleLert> documenti_;
    std::unique_ptr<TDataModuleCliForF> clienti_;
    std::map<QString, std::unique_ptr<plat::Statement>> istruzioni_;
};

// What the launcher's export runs: the window on a context of its own,
// modeless; it frees everything when closed.
int ApriOrdiniPortaleFormX(int utente, int idFinestra);

} // namespace warf
