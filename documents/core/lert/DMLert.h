#pragma once
// The documents data module: the non-visual companion of every document
// editor and of every tool that creates, numbers or prices documents. It
// owns its queries, a private snapshot transaction (no wait), a warehouse
// data module of its own and the values read once at creation (the user's
// last line of each document kind with its default type, the layout codes
// of the document windows, company settings); it inserts document headers
// and gives them their number on their line.
#include <QDate>
#include <QString>
#include <memory>
#include <vector>

#include "documents/core/modello/ModelloPersonalizzazioni.h"
#include "framework/entry/Apertura.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/db/Query.h"

class TSemaforiSituazioni;

namespace warf {

class TDataModuleWarf;
struct TestataDocumento;

// The decimal text of the number left-padded with "0" to at least `cifre`
// digits; a longer number keeps all its digits.
QString FormattaConZeri(qint64 numero, int cifre);

class TDataModuleLert : public TDataModuleBase {
    Q_OBJECT
public:
    // Raises plat::DbError when the company archive is not connected or a
    // statement of the construction fails.
    explicit TDataModuleLert(TTabXForm** slotContesto, QObject* owner = nullptr);
    ~TDataModuleLert() override;

    // Components. Transazione2 (inherited): "isc_tpb_concurrency" and
    // "isc_tpb_nowait", active from creation.
    plat::Query QueryAux1;  // company archive, the context's main transaction
    plat::Query QueryAux2;  // company archive, the context's main transaction
    plat::Query QueryAux3;  // company archive, Transazione2
    plat::AudioPlayer StockAudioPlayer;

    // The module's own warehouse data module, owned.
    TDataModuleWarf* ModuloMagazzino = nullptr;

    // Layout project of every document window, and the situation codes of
    // the document windows, frames and grids (each editor names its own).
    const int CodiceProgetto = 202;
    static const std::vector<int>& CodiciSituazione();

    // The user's last used line of each kind and that line's default type.
    QString UltimaLineaDDT, TipoDocDefaultDDT;
    QString UltimaLineaDDTCar, TipoDocDefaultDDTCar;
    QString UltimaLineaFT, TipoDocDefaultFT;
    QString UltimaLineaFTCar, TipoDocDefaultFTCar;
    QString UltimaLineaORDF, TipoDocDefaultORDF;
    QString UltimaLineaORDC, TipoDocDefaultORDC;
    QString UltimaLineaCorrisp, TipoDocDefaultCorrisp;

    // Company settings read at creation (general rows).
    QString ModelloPersonalizzazioni;
    QString DescrStdArticoliComposti, CodCompNulloInDistinta, EstCompNulloInDistinta;
    bool AbilitaSegnEcc = false;
    bool AbilitaTagSpecialiDistinte = false;
    // The company's model as the lookup object every model-dependent
    // behaviour asks.
    TModelloPers ModelloPers() const { return TModelloPers(ModelloPersonalizzazioni); }

    // Company settings (TABX) in the main transaction. With `perUtente`
    // only the current user's row counts (a general row does not stand in
    // for it); without, the general row when there is one, else any row of
    // that name. The writers replace "'" with "´", store NULL for a new row
    // with an empty text and the empty text for an existing one, update
    // every row the condition matches, commit retaining, and report failure
    // only by their result. Readers raise plat::DbError when the statement
    // fails.
    QString ValoreTabX(const QString& nome, bool perUtente);
    bool SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente);
    QString ValoreMTabX(const QString& nome, bool perUtente);
    bool SettaValoreMTabX(const QString& nome, const QString& testo, bool perUtente);

    // The default document type of a line; empty for an empty or unknown
    // line.
    QString TipoDocDefaultLinea(const QString& linea);

    // ---- Document headers (bodies in Testate.cpp)
    // Each insert hands back the new identifier and answers true. A failed
    // insert shows "Errore interno: impossibile inserire un nuovo record"
    // and answers false with nothing stored. A numbering failure (a highest
    // number that is not a number, a missing line generator, another user
    // numbering the same line) raises plat::DbError with its text to the
    // caller, and nothing is stored. A line or type over 10 characters, a
    // number over 12 or an invalid date are refused with a message before
    // any statement.
    bool InserisciDDT(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciDDTNum(QString& id, const QString& numero, const QDate& data, const QString& linea,
                         const QString& tipoDoc);
    bool InserisciDDTDatiTrasporto(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciDDTListaPrel(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciDDTCar(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciDDTCarNum(QString& id, const QString& numero, const QDate& data, const QString& linea,
                            const QString& tipoDoc);
    bool InserisciDDTCarDatiTrasporto(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciFattura(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciFatturaCar(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciFatturaCarNum(QString& id, const QString& numero, const QDate& data, const QString& linea,
                                const QString& tipoDoc);
    bool InserisciOrdF(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciOrdC(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciCorrisp(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    // The customer-order insert in the caller's transaction, not committed;
    // raises plat::DbError on any failure. The line stays held for
    // numbering until LiberaNumerazione, after the caller's commit.
    void InsertOrdC(plat::Transaction& transazione, const QString& linea, const QDate& data, const QString& tipoDoc,
                    int& id);
    // Commitments go through the document-processing library: nothing here.
    void ImpegnoArticoliOrdC(const QString& id) {}

    // ---- Numbering (bodies in Numerazione.cpp)
    // The number of a new document of the line dated `data`, at most 12
    // characters. While one user numbers a line, the line is held (named
    // semaphore) until the header is committed: the inserts release it
    // after their commit; a caller that numbers alone (a note created
    // without a number) calls LiberaNumerazione after storing the number.
    // Another user's hold is waited for up to AttesaNumerazioneMs, then the
    // numbering is refused. Failures raise plat::DbError.
    QString NumeroDocumentoDDT(const QString& linea, const QDate& data);
    QString NumeroDocumentoDDTCar(const QString& linea, const QDate& data);
    QString NumeroDocumentoFatture(const QString& linea, const QDate& data);
    QString NumeroDocumentoFattureCar(const QString& linea, const QDate& data);
    QString NumeroDocumentoOrdF(const QString& linea, const QDate& data);
    QString NumeroDocumentoOrdC(const QString& linea, const QDate& data);
    QString NumeroDocumentoCorrisp(const QString& linea, const QDate& data);
    QString NumeroDocumentoLisPrel(const QString& linea, const QDate& data);
    void LiberaNumerazione();
    int AttesaNumerazioneMs = 3000;

private:
    struct Variante;
    QString numera(const Variante& v, const QString& linea, const QDate& data);
    void prenotaLinea(const QString& tabella, const QString& linea);

    // The insert of one header kind with the number given (empty: NULL).
    // `numera` computes the number when set. Messages as the callers say.
    struct Inserimento;
    bool inserisci(const Inserimento& ins, QString& id, const QString& linea, const QDate& data,
                   const QString& tipoDoc, const QString& numero);
    void scriviTestata(plat::Transaction& tr, const TestataDocumento& t, qint64 id, const QString& linea,
                       const QDate& data, const QString& tipoDoc, const QString& numero, bool salvaErrore);
    // The reason why the values cannot be stored; empty when they can.
    static QString erroreDati(const QString& linea, const QDate& data, const QString& tipoDoc, const QString& numero);
    bool datiValidi(const QString& linea, const QDate& data, const QString& tipoDoc, const QString& numero);
    bool azzeraTrasporto(const QString& tabella, const QString& id, bool numeroListaPrel, const QString& linea,
                         const QDate& data);

    std::unique_ptr<TSemaforiSituazioni> semaforo_;
    QString lineaTenuta_;
    bool tabelleSemafori_ = false;
};

} // namespace warf
