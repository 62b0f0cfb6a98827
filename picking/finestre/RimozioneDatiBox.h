#pragma once
// The carton data of a transport note or a customer order whose units have
// received serial assignments without a box: every carton of the document
// listed, checked, and turned back into loose goods in one run: its rows in
// the document, in every document of the other kind, the order movements,
// the web-order insertions and the definitive simulations lose the carton,
// and a history of what was removed goes into the four removal logs.
#include <QDateTime>
#include <QString>
#include <vector>

#include "framework/db/IstruzioneAlPrimoUso.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableView;

namespace warf {

class TDataModuleLert;

// The two kinds of document whose rows carry cartons.
enum class TDocumentoBox { DDT = 1, OrdC = 2 };

// The eligible cartons of document `:ID` of the kind: the distinct carton
// serials of its rows with a unit serial, a carton code and no box serial.
QString TestoCartoniElaborabili(TDocumentoBox tipo);

// ---------------------------------------------------------------- history

struct TLogRimozBoxT {
    qint64 IdRimoz = 0, IdRimozBox = 0;
    QDateTime DataOra;
    int Operatore = 0;
    QString LineaDocRimoz;
    qint64 IdDocRimoz = 0;
    QString CodiceCartone, SerialeCartoneOriginale;
};
struct TLogRimozBoxDoc {
    qint64 IdDoc = 0;
    QString LineaDoc;
    int NRiga = 0;
    QString SerialeArticolo;
};
struct TLogRimozBoxSimula {
    qint64 IdSimulaT = 0, IdSimulaR = 0;
};
struct TLogRimozBoxInsCar {
    qint64 IdSessione = 0, IdInserimento = 0;
};

// The history of one carton: its header and the rows it cleared, written
// to the logs (texts cut to the logs' widths) in the transaction given.
class TLogStorico {
public:
    explicit TLogStorico(TDataModuleLert& modulo) : modulo_(modulo) {}

    void ImpostaTransazione(plat::Transaction* tr) { tr_ = tr; }
    TLogRimozBoxT& Testata() { return testata_; }
    std::vector<TLogRimozBoxDoc>& ListaDoc() { return doc_; }
    std::vector<TLogRimozBoxSimula>& ListaSimula() { return simula_; }
    std::vector<TLogRimozBoxInsCar>& ListaInsCar() { return insCar_; }
    void Svuota();
    // The header, then the document, simulation and insertion entries; the
    // first failure stops it with the database's text in `errore`.
    bool Storicizza(QString& errore);

private:
    TDataModuleLert& modulo_;
    plat::Transaction* tr_ = nullptr;
    TLogRimozBoxT testata_;
    std::vector<TLogRimozBoxDoc> doc_;
    std::vector<TLogRimozBoxSimula> simula_;
    std::vector<TLogRimozBoxInsCar> insCar_;
    TIstruzioniPerTesto istruzioni_;
};

// ---------------------------------------------------------------- one carton

class TRendiSfusoCartone {
public:
    explicit TRendiSfusoCartone(TDataModuleLert& modulo);

    // The transaction of every statement (its own and its history's).
    void ImpostaTransazione(plat::Transaction* tr);
    // The run's id (from ID_RIMOZ_COUNTER), time and operator.
    void IniziaRimozione();
    // False, with the reason, when a row of the carton in the document has
    // a box serial.
    bool VerificaCartone(TDocumentoBox tipo, qint64 idDocumento, const QString& seriale, QString& errore);
    bool VerificaCartoneDDT(qint64 id, const QString& s, QString& e) { return VerificaCartone(TDocumentoBox::DDT, id, s, e); }
    bool VerificaCartoneOrdC(qint64 id, const QString& s, QString& e) { return VerificaCartone(TDocumentoBox::OrdC, id, s, e); }
    // Clears the carton from the document's rows, from every document of
    // the other kind, the order movements, the web-order insertions and the
    // definitive simulations, and writes its history; false with the reason
    // at the first failed statement (the caller rolls the run back).
    bool RendiSfuso(TDocumentoBox tipo, qint64 idDocumento, const QString& seriale, QString& errore);
    bool RendiSfusoDDT(qint64 id, const QString& s, QString& e) { return RendiSfuso(TDocumentoBox::DDT, id, s, e); }
    bool RendiSfusoOrdC(qint64 id, const QString& s, QString& e) { return RendiSfuso(TDocumentoBox::OrdC, id, s, e); }

    TLogStorico& Log() { return log_; }

private:
    plat::Statement& istruzione(const QString& sql);
    bool righe(TDocumentoBox tipo, bool soloDocumento, qint64 idDocumento, const QString& seriale, QString& errore);
    TDataModuleLert& modulo_;
    plat::Transaction* tr_ = nullptr;
    TLogStorico log_;
    TIstruzioniPerTesto istruzioni_;
};

// Checks every eligible carton of the document on committed data; false
// with the blocking carton's reason.
bool VerificaRimozione(TDataModuleLert& modulo, TDocumentoBox tipo, qint64 idDocumento, QString& errore);
// Removes every eligible carton of the document in one no-wait transaction:
// all of them and their history committed, or none (false with the
// reason).
bool EseguiRimozione(TDataModuleLert& modulo, TDocumentoBox tipo, qint64 idDocumento, QString& errore);

// ---------------------------------------------------------------- the window

class TRimozioneDatiBoxForm : public plat::Form {
    Q_OBJECT
public:
    TRimozioneDatiBoxForm(QWidget* owner, TDataModuleLert& modulo, TDocumentoBox tipo, qint64 idDocumento);
    ~TRimozioneDatiBoxForm() override;

    plat::Transaction TransactionLettura;
    plat::Query QueryDati;
    QLabel* Label1;
    QTableView* GridDati;
    QFrame* PanelPulsanti;
    QPushButton *ButtonRendiSfusi, *ButtonChiudi;

    bool VerificaRimozione(QString& errore);
    bool EseguiRimozione(QString& errore);
    // The list must not be empty and the check must pass; then the user
    // confirms and the window closes with OK.
    void ButtonRendiSfusiClick();

private:
    TDataModuleLert& modulo_;
    TDocumentoBox tipo_;
    qint64 id_;
};

// Fills the registry's entries of the removal for notes and orders.
void RegistraRimozioneDatiBox();

} // namespace warf
