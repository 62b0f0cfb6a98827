#pragma once
// The two operations on one receipt of the archive at the electronic-receipt
// service: the send (TScElettrInvia) and the refresh of the status the
// service gave it (TScElettrAggiorna), on their common base. Every read and
// the receipt's update run in the caller's transaction, which the caller
// starts and commits; each call of the service leaves its row in the log,
// committed on its own. Outcomes come through Esito and Messaggio.
//
// The caller: SetTabX, Transazione (started), IDCorrisp,
// CaricaImpostazioni (raises the first unusable setting), Verifica, and
// Esegui only after a Verifica that answered 0 (or 1, when the operation
// lets the user go on), then its commit.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

#include "documents/receipts/ereceipt/ScontriniElettronici.h"

namespace warf {

class TScElettrCustom : public TOpenAPIClientWrapper {
public:
    TScElettrCustom();
    ~TScElettrCustom() override;

    int IDCorrisp = 0;
    plat::Transaction* Transazione = nullptr;   // not owned
    // From the company settings "OpenAPI_Ambiente" (its text, any case) and
    // "OpenAPI_DirJson", read by SetTabX.
    int Ambiente = amNessuno;
    QString DirJson;

    void SetTabX(TTabXForm* tabX) override;
    // Checks, in order, the environment, the exchange folder, the
    // environment's settings row, its token, the company's fiscal id, the
    // token's expiry and the helper program; raises (EAvviso) the first
    // that fails. The settings read before are dropped first.
    void CaricaImpostazioni();
    // Loaded by CaricaImpostazioni; null before.
    const TOpenAPIIniData* Impostazioni() const { return impostazioni_.get(); }
    // The service client, made on first use from the loaded settings.
    TOpenAPIITReceiptsClient& ClientScontrini();
    // Writes the receipt's print data and its state at the service; the
    // operator is the context's user. Raises "Errore durante l'aggiornamento
    // del corrispettivo" and the engine's text.
    void AggiornaCorrisp(int nrStampe, const QString& idServizio, const QString& status, const QDateTime& dataOra);

protected:
    std::unique_ptr<TOpenAPILogData> CreaLogData(const TZynOpenAPIParams& params) override;
    // The receipt IDCorrisp on its row, or the error "Corrispettivo ID %d non
    // trovato in archivio"; the caller closes the statement.
    plat::Statement& LeggiCorrisp();
    plat::Database& Archivio() const;
    plat::Transaction& Tr() const;

private:
    std::unique_ptr<TOpenAPIIniData> impostazioni_;
    std::unique_ptr<TOpenAPIIniDataAccess> accessoIni_;
    std::unique_ptr<plat::Statement> lettura_, aggiornamento_;
    TOpenAPIITReceiptsClient* client_ = nullptr;
};

class TScElettrInvia : public TScElettrCustom {
public:
    TScElettrInvia();
    ~TScElettrInvia() override;

    enum TTipoPagamento : int { tpNessuno = 0, tpContanti = 1, tpElettronico = 2 };
    // The payment term's kind: its MODALITAPAGAMENTO "MP01" cash, "MP08"
    // electronic, anything else (or the code 0, or no row) none.
    int TipoPagamento(int codicePagamento);
    // The price with its VAT, not rounded.
    static double PrezzoIvato(double aliquota, double prezzo);
    // The index in the service's VAT rate code table: at rate 0 the nature
    // "N1".."N6", otherwise the rate; 0 when there is none.
    static int VatRateCodeDaAliquota(const QString& natura, double aliquota);

    // The request the preparation built (null before or after a failure).
    const TPOSTReceiptRequestDTO* Richiesta() const { return richiesta_.get(); }

protected:
    // Reads the receipt, refuses one already sent (or sent without the
    // receipt being marked), builds the request.
    void DoVerifica() override;
    // Sends the request and marks the receipt.
    void DoEsegui() override;

private:
    // The send logged as taken by the service after the receipt's own
    // record of it: the logged response file; empty when none.
    QString invioNonRegistrato(const QVariant& ultimoInvio);

    int nrStampe_ = 0;
    std::unique_ptr<TPOSTReceiptRequestDTO> richiesta_;
    std::unique_ptr<plat::Statement> righe_, pagamento_, registro_;
};

class TScElettrAggiorna : public TScElettrCustom {
public:
    TScElettrAggiorna();
    ~TScElettrAggiorna() override;

protected:
    // Reads the receipt's state: not sent is an error, a final status a
    // warning.
    void DoVerifica() override;
    // Asks the service and writes a changed status.
    void DoEsegui() override;

private:
    QVariant dataOra_;
    int nrStampe_ = 0;
    QString idServizio_;
    int status_ = 0;
    bool pronto_ = false;
};

} // namespace warf
