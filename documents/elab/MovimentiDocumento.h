#pragma once
// The steps the movement writers of documents share on the batch frame:
// the commitments of orders (order movements) and the unloads of notes,
// receipts and invoices (stock movements) read their rows and kit heads,
// write a movement per row and end alike, and their cancellations are one
// rule; each passes what differs as a parameter.
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/elab/DMVelmoMovimentiTipi.h"
#include "documents/elab/ElaborazioneBatch.h"

namespace plat {
class Database;
}

namespace warf {

class TDataModuleWarf;

namespace movimenti {

// The user's text of a failure after `prefisso`: the engine's text, or
// what the writer tells of another user's work on the same rows.
using TestoFallimento = std::function<QString(const QString& prefisso, const std::exception& e)>;
// The engine's text after the prefix.
QString TestoErrore(const QString& prefisso, const std::exception& e);

// The rows of `selezione` (its first eleven columns as LeggiRigaArticolo
// reads them, `altre` reading the rest), in the selection's order.
template <class Riga, class Altre>
std::vector<Riga> LeggiRighe(TElaborazioneBatch& batch, const QString& selezione, const ParametriSql& parametri, Altre altre)
{
    std::vector<Riga> righe;
    plat::Statement& st = batch.IstruzioneTenuta(selezione);
    for (const auto& [n, v] : parametri) st.setParam(n, v);
    st.execQuery();
    while (!st.eof()) {
        Riga m;
        LeggiRigaArticolo(st, m);
        altre(st, m);
        righe.push_back(std::move(m));
        st.next();
    }
    st.close();
    return righe;
}

// The kit heads among the rows the prepared statement selects (the row
// number first, the description second): a row for each description that
// names a kit, with the kit's code and quantity; `altre` reads the rest.
template <class Riga, class Altre>
std::vector<Riga> LeggiTesteKit(plat::Statement& st, Altre altre)
{
    std::vector<Riga> teste;
    st.execQuery();
    while (!st.eof()) {
        const distinta::TTestataKit kit = distinta::LeggiTestataKit(Testo(st.field(1).v));
        if (kit.Testata && !kit.Codice.isEmpty()) {
            Riga m;
            m.nriga = int(st.field(0).asInt64());
            m.codice = kit.Codice;
            m.quantita = kit.Quantita;
            altre(st, kit, m);
            teste.push_back(std::move(m));
        }
        st.next();
    }
    st.close();
    return teste;
}

// Runs the prepared read of a kit head's article (:MAG, :APE, :COD, :EST).
void LeggiArticoloTesta(plat::Statement& st, int magazzino, int apertura, const RigaArticoloDoc& m);

// The values of a row's movement: its row number, article, quantity (in
// `colonnaQuantita`), net price and serial.
void ImpostaRigaMovimento(plat::Statement& st, const RigaArticoloDoc& m, const QString& colonnaQuantita, double prezzo);

// A statement on the document once its movements are written or gone, with
// what its failure is told after.
struct AggiornamentoDocumento {
    QString sql;
    ParametriSql parametri;
    QString fallimento;
};

// The end of a writer: the recalculation, the document's updates and the
// commit; a failure is told on the batch after its prefix (and ":"), the
// commit's after `erroreConferma`. False when one failed.
bool ConcludiDocumento(TElaborazioneBatch& batch, const QString& erroreRicalcolo,
                       const std::vector<AggiornamentoDocumento>& aggiornamenti, const QString& erroreConferma,
                       const TestoFallimento& testo = TestoErrore);

struct Annullamento {
    const char* tabella;            // MOVORD or MOVMAG
    const char* colonnaUbicazione;  // the movements' location column
    // The warehouse a movement stored without one counts in.
    int magazzinoSenzaProprio = 0;
    // The warehouses of the movements are held once they are read (else
    // the caller holds the document's warehouse before).
    bool presaSuiMovimenti = false;
    // Each movement's location stock is computed again.
    bool ubicazioni = false;
    // A failed delete is told after this, with the engine's text on a line
    // of its own; a failed recalculation after `erroreRicalcolo` and ":".
    QString erroreInterno = {}, erroreRicalcolo = {};
    // The document's updates once its movements are gone (the last one's
    // failure text also tells a failed commit).
    std::vector<AggiornamentoDocumento> aggiornamenti = {};
};

// The movements of document `id` of line `linea` deleted in the order of
// their articles, each article queued on the recalculator of the
// movement's warehouse; then ConcludiDocumento. False when the document has
// no movements (nothing told) or a step failed (told on the batch, nothing
// committed); a failed read is raised.
bool AnnullaMovimenti(TElaborazioneBatch& batch, plat::Database& db, TDataModuleWarf& magazzino, const Annullamento& a,
                      qint64 id, const QVariant& linea);

} // namespace movimenti

} // namespace warf
