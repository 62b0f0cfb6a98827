#pragma once
// The writer of a supplier order made without its window: the header that
// TDataModuleLert::InserisciOrdF created is completed with its supplier's
// data and the rows are written by the rows page's own store (TTestoOrdF),
// in one write scope, a part of the run's transaction.
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "documents/core/rows/RigheDocumento.h"
#include "framework/db/ErroreSql.h"

namespace plat {
class Transaction;
}

namespace warf {

class TDataModuleLert;
class TStatoEditor;
class TTestoOrdF;

// What the header of an order takes from its supplier (FORNITO).
struct TFornitoreOrdF {
    QString Codice;
    // The main address, and the first destination (D...1).
    QString RagSoc, Indirizzo, Cap, Citta, Provincia, Nazione;
    QString DRagSoc1, DIndirizzo1, DCap1, DCitta1, DProvincia1, DNazione1;
    QString Pagamento;
};

// The destination of an order to the supplier: the first destination when
// its name is not blank, otherwise the main address; RAGSOCDEST,
// INDIRIZZODEST, CAPDEST, CITTADEST, PROVINCIADEST, NAZIONEDEST, in that order.
std::vector<std::pair<QString, QString>> DestinazioneOrdF(const TFornitoreOrdF& f);

struct TRigaScritturaOrdF {
    QString Codice, Estensione, CodiceCliFor, Descrizione, Udm;
    QVariant CodIva;   // NULL: none
    double Quantita = 0, Prezzo = 0, Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;
};

struct TOrdineScritturaOrdF {
    TFornitoreOrdF Fornitore;
    QString TrasportoACura = QStringLiteral("MITTENTE");
    QString Porto;   // empty: not written
    std::vector<TRigaScritturaOrdF> Righe;
};

// The outcome of storing one order: a failed statement (or a value
// refused) and whether it was the header's completion.
struct TEsitoScritturaOrdF {
    TEsitoMemorizza Esito;
    bool TestataFallita = false;
    explicit operator bool() const { return bool(Esito); }
};

// The writer of a run of supplier orders in one transaction `tr`; its rows
// store and checks are made once and serve every order of the run.
class TScritturaOrdiniFornitore {
public:
    TScritturaOrdiniFornitore(TDataModuleLert& dm, plat::Transaction& tr);
    ~TScritturaOrdiniFornitore();
    TScritturaOrdiniFornitore(const TScritturaOrdiniFornitore&) = delete;
    TScritturaOrdiniFornitore& operator=(const TScritturaOrdiniFornitore&) = delete;

    // Completes the header `id` (CODICECLIENTE, the destination columns that
    // are not empty, CODICEPAGAMENTO when set, TRASPORTOACURA, PORTO when
    // set) and writes its rows numbered from 1, each amount by
    // dm.ImportoRigaOrdF, and the header's total (their sum, unrounded), as
    // one part of the transaction's work: nothing is committed (the caller
    // commits its run once), and after a failure nothing of it is left in
    // the transaction. A failed statement goes to the statement file; the
    // outcome tells it. No message is shown.
    TEsitoScritturaOrdF Scrivi(const QString& id, const TOrdineScritturaOrdF& ordine);

private:
    TDataModuleLert& dm_;
    std::unique_ptr<TStatoEditor> stato_;
    std::unique_ptr<TTestoOrdF> testo_;
    // The header completion of the order being written.
    QString aggiornamento_;
    ParametriSql valori_;
    bool testataFallita_ = false;
};

} // namespace warf
