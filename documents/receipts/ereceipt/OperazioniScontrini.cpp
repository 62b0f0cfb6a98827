/*
 * Carries one CORRISP row through its dealings with the receipt service: a send that builds the
 * request from the row and its lines, and a refresh that asks for the status again. Both work in
 * two steps that share members: DoVerifica reads the database and leaves a prepared request or a
 * ready flag, DoEsegui uses it up, calls the service through ClientScontrini and ends in
 * AggiornaCorrisp. Statements are built on first use and reused, bound to the database and
 * transaction in force at that moment.
 */
#include "documents/receipts/ereceipt/OperazioniScontrini.h"

#include <QList>
#include <cmath>

#include "framework/context/TabXForm.h"
#include "framework/util/Avviso.h"
#include "framework/util/File.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool zero(double v) { return std::fabs(v) <= 1E-12; }

// Closes the statement however the reading ends.
struct Chiudi {
    plat::Statement& s;
    ~Chiudi() { s.close(); }
};

QString nonTrovato(int id) { return QStringLiteral("Corrispettivo ID %1 non trovato in archivio").arg(id); }

} // namespace

// ---------------------------------------------------------------- TScElettrCustom

TScElettrCustom::TScElettrCustom() = default;

TScElettrCustom::~TScElettrCustom()
{
    lettura_.reset();
    aggiornamento_.reset();
}

// Without a context the environment falls back to none and the folder to empty, which
// CaricaImpostazioni refuses. impostazioni_ is not touched here, so CaricaImpostazioni has to run
// again for a new context.
void TScElettrCustom::SetTabX(TTabXForm* tabX)
{
    TOpenAPIClientWrapper::SetTabX(tabX);
    Ambiente = tabX ? AmbienteFromText(tabX->ValoreTabX(QStringLiteral("OpenAPI_Ambiente"), false).trimmed()) : amNessuno;
    DirJson = tabX ? tabX->ValoreTabX(QStringLiteral("OpenAPI_DirJson"), false).trimmed() : QString();
}

plat::Database& TScElettrCustom::Archivio() const
{
    if (!TabX()) throw EAvviso(QStringLiteral("Contesto di chiamata non impostato"));
    return TabX()->IBDatabase1;
}

// The statements keep the transaction they were built with: pointing Transazione at another one
// later does not move those already made.
plat::Transaction& TScElettrCustom::Tr() const
{
    if (!Transazione) throw EAvviso(QStringLiteral("Transazione non impostata"));
    return *Transazione;
}

void TScElettrCustom::CaricaImpostazioni()
{
    impostazioni_.reset();
    // client_ only points at the client the base class owns, so it is cleared before the next line
    // gives that client up; ClientScontrini then cannot hand out one made with the old token.
    client_ = nullptr;
    ImpostaClient(nullptr);
    if (Ambiente == amNessuno) throw EAvviso(QStringLiteral("Ambiente OpenAPI non impostato"));
    if (DirJson.isEmpty()) throw EAvviso(QStringLiteral("Directory scambi Json OpenAPI non impostata"));
    if (!TFile::EsisteDirectory(DirJson))
        throw EAvviso(QStringLiteral("Directory scambi Json OpenAPI \"%1\" non trovata").arg(DirJson));
    if (!accessoIni_) accessoIni_ = std::make_unique<TOpenAPIIniDataAccess>(Archivio(), Tr());
    auto dati = std::make_unique<TOpenAPIIniData>();
    if (!accessoIni_->LeggiAmbiente(Ambiente, *dati))
        throw EAvviso(QStringLiteral("Configurazione ambiente OpenAPI %1 non impostata").arg(AmbienteText(Ambiente)));
    if (dati->APITOKEN_VALORE.isEmpty()) throw EAvviso(QStringLiteral("APIToken OpenAPI non specificato"));
    if (dati->AZIENDA_FISCALID.isEmpty())
        throw EAvviso(QStringLiteral("PI / CF azienda non specificato (Impostazioni OpenAPI)"));
    if (dati->TokenScaduto()) throw EAvviso(QStringLiteral("APIToken scaduto"));
    // Has to come before the check of the program: ClientScontrini copies the token from
    // impostazioni_ and raises when that is null.
    impostazioni_ = std::move(dati);
    try {
        ClientScontrini().CheckExe();
    } catch (...) {
        // Unusable settings leave nothing loaded.
        impostazioni_.reset();
        throw;
    }
}

TOpenAPIITReceiptsClient& TScElettrCustom::ClientScontrini()
{
    if (!client_) {
        if (!impostazioni_) throw EAvviso(QStringLiteral("Impostazioni OpenAPI non caricate"));
        auto c = std::make_unique<TOpenAPIITReceiptsClient>();
        c->Environment = Ambiente;
        c->APIToken = impostazioni_->APITOKEN_VALORE;
        c->JsonFolder = DirJson;
        // Taken before the move, which leaves c empty. The base class becomes the owner and hooks
        // the call log onto the client, while client_ keeps the derived type for the calls made
        // here.
        client_ = c.get();
        ImpostaClient(std::move(c));
    }
    return *client_;
}

// Adds to the base class's row the link to the receipt, without which invioNonRegistrato could not
// find the send, and replaces the token of the call with the one of the loaded settings.
std::unique_ptr<TOpenAPILogData> TScElettrCustom::CreaLogData(const TZynOpenAPIParams& params)
{
    std::unique_ptr<TOpenAPILogData> riga = TOpenAPIClientWrapper::CreaLogData(params);
    riga->CORRISP_ID = IDCorrisp;
    if (impostazioni_) riga->SetAPIToken(impostazioni_->APITOKEN_VALORE);
    return riga;
}

plat::Statement& TScElettrCustom::LeggiCorrisp()
{
    if (!lettura_) {
        lettura_ = std::make_unique<plat::Statement>(&Archivio(), &Tr());
        lettura_->setSql(QStringLiteral("SELECT * FROM CORRISP WHERE ID=:ID"));
    }
    lettura_->close();
    lettura_->setParam(QStringLiteral("ID"), IDCorrisp);
    lettura_->execQuery();
    if (lettura_->eof()) {
        // The caller gets no statement to close when this raises, so it is closed here.
        lettura_->close();
        throw EAvviso(nonTrovato(IDCorrisp));
    }
    return *lettura_;
}

void TScElettrCustom::AggiornaCorrisp(int nrStampe, const QString& idServizio, const QString& status,
                                      const QDateTime& dataOra)
{
    // The missing-row error is raised inside this block too, so it reaches the caller under the
    // same heading line as an engine error.
    try {
        if (!aggiornamento_) {
            aggiornamento_ = std::make_unique<plat::Statement>(&Archivio(), &Tr());
            aggiornamento_->setSql(QStringLiteral(
                "UPDATE CORRISP SET DATAORA_ST_SCONTRINO=:DATAORA_ST_SCONTRINO, NR_STAMPE_SCONTRINO=:NR_STAMPE_SCONTRINO, "
                "OPERATORE_ST_SCONTRINO=:OPERATORE_ST_SCONTRINO, OPENAPI_ID=:OPENAPI_ID, OPENAPI_STATUS=:OPENAPI_STATUS "
                "WHERE ID=:ID"));
        }
        plat::Statement& s = *aggiornamento_;
        s.setParam(QStringLiteral("DATAORA_ST_SCONTRINO"), dataOra.isValid() ? QVariant(dataOra) : QVariant());
        s.setParam(QStringLiteral("NR_STAMPE_SCONTRINO"), nrStampe);
        s.setParam(QStringLiteral("OPERATORE_ST_SCONTRINO"), TabX()->GetNumUser());
        s.setParam(QStringLiteral("OPENAPI_ID"), idServizio.isEmpty() ? QVariant() : QVariant(idServizio));
        // An unknown status is written as an empty text, not as none.
        s.setParam(QStringLiteral("OPENAPI_STATUS"), status.isNull() ? QStringLiteral("") : status);
        s.setParam(QStringLiteral("ID"), IDCorrisp);
        s.execQuery();
        // A receipt deleted meanwhile would leave the service's answer
        // nowhere: it is a failure, not an update.
        if (s.rowsAffected() != 1) throw EAvviso(nonTrovato(IDCorrisp));
    } catch (const std::exception& e) {
        throw EAvviso(QStringLiteral("Errore durante l'aggiornamento del corrispettivo") + kCrLf + TestoEccezioneOpenAPI(e));
    }
}

// ---------------------------------------------------------------- TScElettrInvia

TScElettrInvia::TScElettrInvia() = default;

TScElettrInvia::~TScElettrInvia()
{
    righe_.reset();
    pagamento_.reset();
    registro_.reset();
}

// With tpNessuno DoVerifica stops the send, so a further kind of payment needs a case here and a
// branch where the amount is set.
int TScElettrInvia::TipoPagamento(int codicePagamento)
{
    if (codicePagamento == 0) return tpNessuno;
    if (!pagamento_) {
        pagamento_ = std::make_unique<plat::Statement>(&Archivio(), &Tr());
        pagamento_->setSql(QStringLiteral("SELECT MODALITAPAGAMENTO FROM PAGAMENT WHERE CODICE=:CODICE"));
    }
    Chiudi chiudi{*pagamento_};
    pagamento_->setParam(QStringLiteral("CODICE"), codicePagamento);
    pagamento_->execQuery();
    if (pagamento_->eof()) return tpNessuno;
    const QString modalita = pagamento_->field(0).asString().trimmed();
    if (modalita == QLatin1String("MP01")) return tpContanti;
    if (modalita == QLatin1String("MP08")) return tpElettronico;
    return tpNessuno;
}

// At 22 percent a price of 10.00 becomes 10.00 * (22 / 100 + 1) = 12.20; at rate 0 it comes back
// untouched.
double TScElettrInvia::PrezzoIvato(double aliquota, double prezzo)
{
    return zero(aliquota) ? prezzo : prezzo * (aliquota / 100 + 1);
}

// Codes 1 to 16 stand for the rates and 17 to 22 for the natures, both derived from the position
// in the arrays, whose order must therefore stay. Rate 0 with "N3" gives index 2 and code 19; rate
// 22 gives 2200, index 3 and code 4. The nature is ignored when the rate is not zero.
int TScElettrInvia::VatRateCodeDaAliquota(const QString& natura, double aliquota)
{
    if (zero(aliquota)) {
        static const char* const nature[] = {"N1", "N2", "N3", "N4", "N5", "N6"};
        for (int i = 0; i < 6; ++i)
            if (natura == QLatin1String(nature[i])) return 17 + i;
        return 0;
    }
    // The rates in hundredths, in the order of the service's table.
    static const int aliquote[] = {400, 500, 1000, 2200, 200, 640, 700, 730, 750, 765, 795, 830, 850, 880, 950, 1230};
    // Rounded, since a rate times 100 may land just beside the whole number: 7.65 has no exact
    // binary form, yet must match 765.
    const long centesimi = std::lround(aliquota * 100);
    for (int i = 0; i < 16; ++i)
        if (centesimi == aliquote[i]) return i + 1;
    return 0;
}

QString TScElettrInvia::invioNonRegistrato(const QVariant& ultimoInvio)
{
    if (!registro_) {
        registro_ = std::make_unique<plat::Statement>(&Archivio(), &Tr());
        // The descending ID makes the newest matching row the answer. A null ULTIMO switches the
        // date test off; the CAST gives the parameter a type there, which a bare IS NULL test does
        // not.
        registro_->setSql(QStringLiteral(
            "SELECT FIRST 1 FILEJSON_RESPONSE FROM OPENAPI_LOG WHERE CORRISP_ID=:CORRISP_ID AND OPERAZIONE=:OPERAZIONE "
            "AND ESITO_CODICE=1 AND (CAST(:ULTIMO AS TIMESTAMP) IS NULL OR DATAORA>:ULTIMO) ORDER BY ID DESC"));
    }
    Chiudi chiudi{*registro_};
    registro_->setParam(QStringLiteral("CORRISP_ID"), IDCorrisp);
    registro_->setParam(QStringLiteral("OPERAZIONE"), OperazioneText(opPostReceipts));
    registro_->setParam(QStringLiteral("ULTIMO"), ultimoInvio);
    registro_->execQuery();
    if (registro_->eof()) return QString();
    const QString file = registro_->field(0).asString();
    // An empty result means no such send, so a logged one without a response file must answer
    // something else, or a second send would not be refused.
    return file.isEmpty() ? QStringLiteral("?") : file;
}

void TScElettrInvia::DoVerifica()
{
    richiesta_.reset();
    // Tells the catch below that the receipt's statement is still open; null again once it has
    // been closed normally.
    plat::Statement* aperta = nullptr;
    try {
        plat::Statement& c = LeggiCorrisp();
        aperta = &c;
        nrStampe_ = c.fieldByName(QStringLiteral("NR_STAMPE_SCONTRINO")).asInteger();
        const QString idServizio = c.fieldByName(QStringLiteral("OPENAPI_ID")).asString().trimmed();
        const plat::Value stampa = c.fieldByName(QStringLiteral("DATAORA_ST_SCONTRINO"));
        // Decides which logged sends count. Without a service id it stays null and no date limits
        // them. With an id and a print date only later ones count: if 10:00 is recorded, a send
        // logged at 10:05 blocks and one at 09:55 does not. With an id but no date the log is not
        // consulted.
        QVariant ultimoInvio;
        if (!idServizio.isEmpty()) {
            // Only a failed or voided receipt may be sent again: the outcome becomes a warning and
            // the preparation goes on. An error further down replaces that warning.
            const int status = ReceiptStatusFromText(c.fieldByName(QStringLiteral("OPENAPI_STATUS")).asString().trimmed());
            if (status == rsFailed)
                SetAvviso(QStringLiteral("Lo scontrino è già stato inviato ma la ricevuta riporta un feedback di fallimento"));
            else if (status == rsVoided)
                SetAvviso(QStringLiteral(
                    "Lo scontrino è già stato inviato ma la ricevuta riporta un feedback di annullamento/rifiuto"));
            else
                throw EAvviso(QStringLiteral("Scontrino già inviato"));
            // A send again counts from the recorded one.
            if (!stampa.isNull()) ultimoInvio = stampa.asDateTime();
        }
        // A send the service took whose receipt could not be marked lives in
        // the log only: sending it again would declare the sale twice.
        if (idServizio.isEmpty() || ultimoInvio.isValid()) {
            const QString risposta = invioNonRegistrato(ultimoInvio);
            if (!risposta.isEmpty())
                throw EAvviso(QStringLiteral("Scontrino già inviato (risposta in ") + risposta + QStringLiteral(")"));
        }
        const plat::Value codice = c.fieldByName(QStringLiteral("CODICEPAGAMENTO"));
        const QDate data = c.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
        const QString numero = c.fieldByName(QStringLiteral("NDOCUMENTO")).asString().trimmed();
        const QString lotteria = c.fieldByName(QStringLiteral("CODICELOTTERIASCONTRINI")).asString().trimmed();
        c.close();
        aperta = nullptr;

        // A null code is passed as 0, which answers tpNessuno without a query.
        const int tipo = TipoPagamento(codice.isNull() ? 0 : codice.asInteger());
        if (tipo == tpNessuno) throw EAvviso(QStringLiteral("Modalità pagamento non specificata o non valida"));

        auto r = std::make_unique<TPOSTReceiptRequestDTO>();
        r->FiscalId = Impostazioni() ? Impostazioni()->AZIENDA_FISCALID : QString();
        r->LotteryCode = lotteria;
        r->Tags = QStringList{data.toString(QStringLiteral("dd/MM/yyyy")), numero, QString::number(IDCorrisp)};

        if (!righe_) {
            righe_ = std::make_unique<plat::Statement>(&Archivio(), &Tr());
            // The loop reads these columns by position, from 0 for NRIGA to 9 for CLASSSP2017, so
            // list and indexes must change together. The LEFT JOIN keeps a line whose VAT code has
            // no row in CODIVA, instead of silently leaving its amount out of the total; lines
            // priced zero or below are not sent.
            righe_->setSql(QStringLiteral(
                "SELECT A.NRIGA, A.CODICEARTICOLO, A.DESCRIZIONE, A.QUANTITAINCIFRE, A.PREZZOUNITARIO, A.SCONTO, "
                "A.SCONTO2, A.SCONTO3, B.ALIQUOTA, B.CLASSSP2017 FROM RCORRISP A LEFT JOIN CODIVA B ON A.CODIVA=B.CODICE "
                "WHERE A.CODICEDOCUMENTO=:CODICEDOCUMENTO AND A.PREZZOUNITARIO>0 ORDER BY A.NRIGA"));
        }
        plat::Statement& s = *righe_;
        Chiudi chiudi{s};
        s.setParam(QStringLiteral("CODICEDOCUMENTO"), IDCorrisp);
        double totale = 0;
        for (s.execQuery(); !s.eof(); s.next()) {
            const double aliquota = s.field(8).asFloat();
            const int codiceIva = VatRateCodeDaAliquota(s.field(9).asString().trimmed(), aliquota);
            if (codiceIva == 0)
                throw EAvviso(QStringLiteral("Riga %1 - impossibile determinare VatRateCode").arg(s.field(0).asInteger()));
            auto item = std::make_unique<TReceiptItemDTO>();
            item->Sku = s.field(1).asString().trimmed();
            item->Description = s.field(2).asString();
            item->SetQuantity(s.field(3).asFloat());
            item->UnitPrice = PrezzoIvato(aliquota, s.field(4).asFloat());
            item->SetVatRateCode(codiceIva);
            item->ApplyDiscountPercents(QList<double>{s.field(5).asFloat(), s.field(6).asFloat(), s.field(7).asFloat()});
            // Uses the item's own quantity and discount, so the payment agrees with the lines: 2
            // pieces at 12.20 with a discount of 2.44 add 21.96.
            totale += item->UnitPrice * item->Quantity() - item->Discount();
            r->Items.Add(std::move(item));
        }
        if (tipo == tpContanti) r->SetCashPaymentAmount(totale);
        else r->SetElectronicPaymentAmount(totale);
        // Checked before the request is handed over, so an exception here leaves richiesta_ null
        // and DoEsegui with nothing to send.
        r->ValidateLotteryCode();
        richiesta_ = std::move(r);
    } catch (const std::exception& e) {
        if (aperta) aperta->close();
        richiesta_.reset();
        SetErrore(TestoEccezioneOpenAPI(e));
    }
}

void TScElettrInvia::DoEsegui()
{
    if (!richiesta_) return SetErrore(QStringLiteral("Scontrino non preparato per l'invio"));
    try {
        std::unique_ptr<TPOSTReceiptResponseDTO> risposta = ClientScontrini().PostReceipt(*richiesta_);
        // The request is spent: whatever follows, it is not sent again.
        richiesta_.reset();
        if (!risposta->Success) return SetErrore(risposta->Message);
        const TReceiptReturnDTO* dati = risposta->Data();
        // Taken without an id, the receipt could never be followed: the log
        // keeps the send, which refuses a second one.
        if (!dati || dati->Id.trimmed().isEmpty())
            return SetErrore(QStringLiteral("Il servizio non ha restituito l'identificativo dello scontrino"));
        // The print count goes up by one, from 0 to 1 on a first send. The time is taken after the
        // call was logged, so this send's log row is not later than the date recorded here and
        // invioNonRegistrato does not mistake it for a lost one. If the update fails, that log row
        // is what stops a second send.
        AggiornaCorrisp(nrStampe_ + 1, dati->Id.trimmed(), dati->Status, QDateTime::currentDateTime());
    } catch (const std::exception& e) {
        // A call that raised may still have reached the service, so another attempt has to pass
        // through DoVerifica and its look at the log.
        richiesta_.reset();
        SetErrore(TestoEccezioneOpenAPI(e));
    }
}

// ---------------------------------------------------------------- TScElettrAggiorna

TScElettrAggiorna::TScElettrAggiorna() = default;

TScElettrAggiorna::~TScElettrAggiorna() = default;

void TScElettrAggiorna::DoVerifica()
{
    // Set to true only at the end of a full check: a receipt not sent, a final status or an
    // exception leaves it false, and DoEsegui then refuses.
    pronto_ = false;
    try {
        plat::Statement& c = LeggiCorrisp();
        Chiudi chiudi{c};
        idServizio_ = c.fieldByName(QStringLiteral("OPENAPI_ID")).asString().trimmed();
        if (idServizio_.isEmpty()) throw EAvviso(QStringLiteral("Scontrino non ancora inviato"));
        status_ = ReceiptStatusFromText(c.fieldByName(QStringLiteral("OPENAPI_STATUS")).asString().trimmed());
        if (!ReceiptStatusSospeso(status_))
            return SetAvviso(QStringLiteral("Lo status dello scontrino non è di tipo sospeso"));
        const plat::Value data = c.fieldByName(QStringLiteral("DATAORA_ST_SCONTRINO"));
        dataOra_ = data.isNull() ? QVariant() : QVariant(data.asDateTime());
        nrStampe_ = c.fieldByName(QStringLiteral("NR_STAMPE_SCONTRINO")).asInteger();
        pronto_ = true;
    } catch (const std::exception& e) {
        SetErrore(TestoEccezioneOpenAPI(e));
    }
}

void TScElettrAggiorna::DoEsegui()
{
    if (!pronto_) return SetErrore(QStringLiteral("Scontrino non verificato per l'aggiornamento"));
    pronto_ = false;
    try {
        std::unique_ptr<TGETReceiptResponseDTO> risposta = ClientScontrini().GetReceipt(idServizio_);
        if (!risposta->Success) return SetErrore(risposta->Message);
        const int nuovo = risposta->Data() ? risposta->Data()->StatusCode() : 0;
        if (nuovo == status_) return SetAvviso(QStringLiteral("Status invariato"));
        // A refresh is not a new send, so count, id and date go back as they were read. Moving the
        // date forward would also hide from invioNonRegistrato a send logged between the two
        // moments.
        AggiornaCorrisp(nrStampe_, idServizio_, ReceiptStatusText(nuovo),
                        dataOra_.isValid() ? dataOra_.toDateTime() : QDateTime());
    } catch (const std::exception& e) {
        SetErrore(TestoEccezioneOpenAPI(e));
    }
}

} // namespace warf
