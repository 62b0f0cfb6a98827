#pragma once
// GLS Italy courier shipments: the records of the three tables shared with
// the courier program (GLSITA_TESTATE, GLSITA_RIGHE, GLSITA_CHIAMATE), their
// data access, the courier settings, and the shipment composed from a
// transport note or a sales invoice.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/db/Schema.h"
#include "platform/db/Query.h"

namespace warf {

class TTabXForm;

// A failed check or a failed step of a shipment: the message users see.
class ErroreGls : public std::runtime_error {
public:
    explicit ErroreGls(const QString& testo) : std::runtime_error(testo.toStdString()) {}
    QString testo() const { return QString::fromStdString(what()); }
};

// GLSITA_TESTATE, GLSITA_RIGHE, GLSITA_CHIAMATE and their generators.
void DichiaraSchemaGlsIta(Schema& s);

// A double is zero when its absolute value is at most 1E-12.
bool ZeroGls(double v);

// The fixed lists, by position.
const QStringList& TipiEtichettaGls();  // "ZPL", "PDF"
const QStringList& StatiGls();          // "VALIDA", "ELIMINATA"

// One row of GLSITA_TESTATE, in the table's order. Texts are cut to their
// column's width when set; timestamps are invalid when not set.
class TGlsItaTestateData {
public:
    int ID = 0, DOCUMENTO_ID = 0;
    void setDOCUMENTO_LINEA(const QString& v);
    void setRAGIONESOCIALE(const QString& v);
    void setINDIRIZZO(const QString& v);
    void setLOCALITA(const QString& v);
    void setZIPCODE(const QString& v);
    void setPROVINCIA(const QString& v);
    int COLLI = 0;
    void setTIPOETICHETTA(const QString& v);
    int NUMEROSPEDIZIONE = 0;
    QDateTime CREAZIONE_DATAORA;
    int CREAZIONE_OPERATORE = 0;
    QDateTime STAMPA_DATAORA;
    int STAMPA_OPERATORE = 0;
    QDateTime CONFERMA_DATAORA;
    int CONFERMA_OPERATORE = 0;
    double PESOTOTALE = 0, CONTRASSEGNOTOTALE = 0;
    void setMODALITAINCASSO(const QString& v);
    int IDBORDERO = 0;
    QDateTime ELIMINAZIONE_DATAORA;
    int ELIMINAZIONE_OPERATORE = 0;
    void setEMAIL(const QString& v);
    void setCELLULARE1(const QString& v);
    void setSERVIZIACCESSORI(const QString& v);
    void setSTATUS(const QString& v);

    const QString& DOCUMENTO_LINEA() const { return documentoLinea_; }
    const QString& RAGIONESOCIALE() const { return ragioneSociale_; }
    const QString& INDIRIZZO() const { return indirizzo_; }
    const QString& LOCALITA() const { return localita_; }
    const QString& ZIPCODE() const { return zipcode_; }
    const QString& PROVINCIA() const { return provincia_; }
    const QString& TIPOETICHETTA() const { return tipoEtichetta_; }
    const QString& MODALITAINCASSO() const { return modalitaIncasso_; }
    const QString& EMAIL() const { return email_; }
    const QString& CELLULARE1() const { return cellulare1_; }
    const QString& SERVIZIACCESSORI() const { return serviziAccessori_; }
    const QString& STATUS() const { return status_; }

    void Assign(const TGlsItaTestateData& o) { *this = o; }
    bool Confermata() const { return CONFERMA_DATAORA.isValid(); }
    bool Stampata() const { return STAMPA_DATAORA.isValid(); }
    bool ConContrassegno() const { return !ZeroGls(CONTRASSEGNOTOTALE); }
    // The first failed check, as ErroreGls.
    void Verifica() const;

private:
    QString documentoLinea_, ragioneSociale_, indirizzo_, localita_, zipcode_, provincia_, tipoEtichetta_, modalitaIncasso_,
        email_, cellulare1_, serviziAccessori_, status_;
};

// One parcel of GLSITA_RIGHE; the label is never cut.
struct TGlsItaRigheData {
    int TESTATA = 0, NCOLLO = 0;
    double PESOREALE = 0;
    int CONTATOREPROGRESSIVO = 0;
    QString ETICHETTA;
    QDateTime INVIO_DATAORA;
    int INVIO_OPERATORE = 0;
    double IMPORTOCONTRASSEGNO = 0;

    void Assign(const TGlsItaRigheData& o) { *this = o; }
    bool Inviata() const { return INVIO_DATAORA.isValid(); }
    void Verifica() const;
};

// The parcels of a shipment, owned.
class TGlsItaRigheDataList {
public:
    int Count() const { return int(righe_.size()); }
    TGlsItaRigheData& Items(int i) { return *righe_.at(size_t(i)); }
    const TGlsItaRigheData& Items(int i) const { return *righe_.at(size_t(i)); }
    TGlsItaRigheData& Add(const TGlsItaRigheData& r = {});
    void Clear() { righe_.clear(); }
    // "Riga <n> - <message>" of the first failed row.
    void Verifica() const;
    void CopiaIn(TGlsItaRigheDataList& altra) const;
    void ImpostaTestata(int id);

private:
    std::vector<std::unique_ptr<TGlsItaRigheData>> righe_;
};

// One call of the courier program.
struct TGlsItaChiamateData {
    int ID = 0, TESTATA = 0;
    QDateTime DATAORA;
    int OPERATORE = 0;
    int ESITO_CODICE = 0;
    QString ESITO_MESSAGGIO;
    bool Fallita() const { return ESITO_CODICE == -1; }
};

// The courier settings (TABX "GLSITA_..."). The password is held only for
// the presence check: never shown, logged or passed on.
struct TGlsItaParametri {
    QString SedeGls;
    int CodiceClienteGls = 0;
    QString PasswordClienteGls;
    int CodiceContrattoGls = 0;
    QString RequestResponseDir, TipoEtichetta, Stampante, ModoStampa;
    short TipoConferma = 0;
    // The first failed check, as ErroreGls.
    void Verifica() const;
};
std::unique_ptr<TGlsItaParametri> CaricaParametriGls(TTabXForm* ctx);

// The base of the access classes: the archive and the caller's transaction
// (never started, committed or rolled back here); statements are prepared
// at their first use and kept.
class TDataAccess {
public:
    TDataAccess(plat::Database* db, plat::Transaction* tr) : Database(db), Transaction(tr) {}
    virtual ~TDataAccess() = default;
    plat::Database* Database;
    plat::Transaction* Transaction;
    int GeneraId(const QString& generatore);

protected:
    // The statement of `sql`, made once.
    plat::Query& statement(const QString& sql);

private:
    std::vector<std::unique_ptr<plat::Query>> statements_;
};

class TGlsItaTestateAccess : public TDataAccess {
public:
    using TDataAccess::TDataAccess;
    bool Leggi(int id, TGlsItaTestateData& r);
    bool CercaPerDocumento(int documentoId, const QString& linea, int& id);
    // The valid header CercaPerDocumento finds, read whole by the same
    // condition: the look-up and the read in one statement.
    bool LeggiPerDocumento(int documentoId, const QString& linea, TGlsItaTestateData& r);
    void Scrivi(TGlsItaTestateData& r);

private:
    // The valid header of a document's line, its `colonne` read, opened.
    plat::Query& validaPerDocumento(const QString& colonne, int documentoId, const QString& linea);
};

class TGlsItaRigheAccess : public TDataAccess {
public:
    using TDataAccess::TDataAccess;
    bool Leggi(int testata, TGlsItaRigheDataList& l);
    void Scrivi(const TGlsItaRigheDataList& l);
    void Elimina(int testata);
};

class TGlsItaChiamateAccess : public TDataAccess {
public:
    using TDataAccess::TDataAccess;
    bool Leggi(int id, TGlsItaChiamateData& r);
    void Scrivi(TGlsItaChiamateData& r);
};

// A shipment: its header and its parcels.
class TGlsItaSpedizione {
public:
    TGlsItaTestateData Testata;
    TGlsItaRigheDataList Righe;

    // One row per parcel of the header, the weight and the cash on delivery
    // split over them.
    void CreaRighe();
    // Every row but the last the plain share, the last the rest.
    void DividiPeso(double totale);
    // Every row but the last the share in cents (a half to the even cent),
    // the last the rest: the rows add up to the total.
    void DividiContrassegno(double totale);
    void Verifica() const;
    int RigheInviate() const;
    bool Completa() const;
    bool Confermata() const { return Testata.Confermata(); }
    void Azzera();
    void CopiaIn(TGlsItaSpedizione& altra) const;
};

// The differences between the stored and the current shipment, one line
// each, in a fixed order.
QStringList Confronta(const TGlsItaSpedizione& salvata, const TGlsItaSpedizione& corrente);

// The composition of a shipment from a document, reading in the caller's
// transaction.
class TSpedizioneComposer {
public:
    virtual ~TSpedizioneComposer() = default;
    plat::Database* Database = nullptr;
    plat::Transaction* Transaction = nullptr;
    TGlsItaSpedizione* Spedizione = nullptr;
    int Operatore = 0;
    // Fills the shipment and checks it; the first failure as ErroreGls.
    virtual void Componi(int documentoId) = 0;
    // The courier's collection code of a payment code: "CONT" for 0, for a
    // code that is no whole number and for a code without a row.
    QString ModalitaIncassoGls(const QString& codicePagamento);

protected:
    plat::Query& query(std::unique_ptr<plat::Query>& q, const QString& sql);
    // Fills the shipment from the open document row and the party's row.
    void componiDa(plat::Query& doc, plat::Query& parte, int documentoId, const QString& importoAlternativo,
                   const QString& colonnaPagamento);
    // The party of `codice`, positioned; "Cliente <code> non trovato" or
    // "Fornitore <code> non trovato" when absent.
    plat::Query& parte(bool fornitore, const QString& codice);

private:
    std::unique_ptr<plat::Query> clienti_, fornitori_, incasso_;
};

class TSpedizioneComposerDDT : public TSpedizioneComposer {
public:
    void Componi(int documentoId) override;
    bool DocumentoDiFornitore(const QString& tipoDocumento);

private:
    std::unique_ptr<plat::Query> documento_, tipo_;
};

class TSpedizioneComposerFt : public TSpedizioneComposer {
public:
    void Componi(int documentoId) override;

private:
    std::unique_ptr<plat::Query> documento_;
};

} // namespace warf
