#pragma once
// The GLS label engine of notes and invoices: the shipment composed from the
// document, reconciled with the one stored for it (an unchanged document
// reuses its labels, a changed one is refused), stored and handed to the
// courier program, which creates (and confirms) it with the courier and
// writes the labels back.
#include <QObject>
#include <QStringList>
#include <memory>

#include "printing/couriers/GlsIta.h"

namespace warf {

// A print refused before anything is stored or sent (another user is
// printing the same document's labels).
class RifiutoGls : public ErroreGls {
public:
    using ErroreGls::ErroreGls;
};

// A call whose outcome is unknown: the courier program died, or ended
// without writing what the courier answered. The shipment may have been
// created with the courier.
class ErroreGlsSenzaEsito : public ErroreGls {
public:
    using ErroreGls::ErroreGls;
};

// The call of the courier program "Corrivo" in the program folder.
class TExeFacade {
public:
    int ChiamataId = 0;
    QString DatabaseName;
    // The folder of the program, the running executable's by default.
    QString CartellaProgramma;
    QString Programma() const;
    // The command line: the program in quotes, "-<operation>",
    // "ChiamataId=<id>" and "\"DatabaseName=<name>\"", separated by blanks.
    QString RigaComando(const QString& operazione) const;
    // Runs the program and waits for it without a time limit. Exit code 1
    // raises its whole standard output; a program that did not end by
    // itself raises ErroreGlsSenzaEsito; any other code leaves the outcome
    // to the call row and gives the program's output.
    QString Esegui(const QString& operazione) const;
};

class TGlsItaPrint {
public:
    TGlsItaPrint() = default;
    ~TGlsItaPrint();
    plat::Database* Database = nullptr;
    int NumeroUtente = 0;
    const TGlsItaParametri* Parametri = nullptr;
    // For tests and installations that keep the courier program elsewhere.
    QString CartellaProgramma;

    // One engine may prepare many documents in turn: each preparation
    // replaces the shipment of the one before.
    void PreparaDaDDT(int id);
    void PreparaDaFattura(int id);
    void Prepara(const TGlsItaSpedizione& corrente);
    // One label a parcel appended to `etichette`; only after a preparation
    // that did not fail. Store, call and outcome are one user's at a time
    // (the document's "in progress" mark), and the shipment is reconciled
    // again once the mark is held, with what another user stored meanwhile.
    // RifiutoGls while another user prints the document. After a call whose
    // outcome is unknown (its holder died, or the courier program gave
    // none) the user is asked before the courier is called again: false,
    // nothing stored or sent, when the answer is No.
    bool CreaEtichette(QStringList& etichette);
    void Memorizza();
    // ErroreGlsSenzaEsito when the outcome of the call is unknown.
    void ChiamaCorrivo(const QString& operazione);
    // The question asked before calling again after a call without outcome.
    static QString DomandaDopoChiamataSenzaEsito();

    const TGlsItaSpedizione& Spedizione() const { return *spedizione_; }
    bool DaMemorizzare = false, DaChiamare = false;

private:
    void prepara(TSpedizioneComposer& composer, int id);
    plat::Transaction& transazione();
    void caricaSpedizione(int id, TGlsItaSpedizione& s);
    // The writes run in the engine's own transaction; the reads (the
    // composition, the stored shipment, the outcome of a call) in the
    // attachment's read-committed reading transaction, which sees what the
    // courier program committed and costs no transaction of its own.
    TGlsItaTestateAccess& testate(bool lettura = false);
    TGlsItaRigheAccess& righe(bool lettura = false);
    TGlsItaChiamateAccess& chiamate(bool lettura = false);

    std::unique_ptr<TGlsItaSpedizione> spedizione_ = std::make_unique<TGlsItaSpedizione>();
    // The shipment composed by the last preparation, reconciled again
    // under the mark.
    std::unique_ptr<TGlsItaSpedizione> corrente_;
    std::unique_ptr<plat::Transaction> transazione_;
    std::unique_ptr<TGlsItaTestateAccess> testate_;
    std::unique_ptr<TGlsItaRigheAccess> righe_;
    std::unique_ptr<TGlsItaChiamateAccess> chiamate_;
    std::unique_ptr<TGlsItaTestateAccess> testateLettura_;
    std::unique_ptr<TGlsItaRigheAccess> righeLettura_;
    std::unique_ptr<TGlsItaChiamateAccess> chiamateLettura_;
    // The composers, kept with their prepared statements for the next
    // document of the same kind.
    std::unique_ptr<TSpedizioneComposerDDT> composerDDT_;
    std::unique_ptr<TSpedizioneComposerFt> composerFt_;
};

// The courier engine's entry in the registry of openers, for the label
// print of notes and invoices.
void RegistraGlsItaPrint();

} // namespace warf
