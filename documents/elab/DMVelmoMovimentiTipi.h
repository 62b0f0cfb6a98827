#pragma once
// The document kinds that move stock, one descriptor each: what the unloads,
// their cancellations, the pre-movements and the pre-test read of a kind.
// The operations are one rule; the kinds differ only in these facts.
#include <QString>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "documents/elab/DMVelmoElab.h"
#include "platform/db/Statement.h"

namespace warf {

class TDataModuleLert;

// The net unit price of a row of the kind (the documents module's row
// amount for quantity 1).
using ImportoRigaDoc = long double (TDataModuleLert::*)(long double, long double, long double, long double,
                                                        long double);

struct TDataModuleVelmoElab::TTipoMovimentoDoc {
    const char* tabella;        // header table, also the pre-movement's table name
    const char* righe;          // rows table
    const char* chiave;         // the rows' document key column
    const char* quantita;       // the rows' quantity column
    const char* criterioData;   // the setting that dates movements by the goods date
    const char* colonnaData;    // the header's goods date
    const char* prefisso;       // operation name before the number ("DDT ")
    const char* tipoTesto;      // "ID DDT ": the kind in messages
    const char* soggetto;       // the header's sub-warehouse subject, nullptr for none
    ImportoRigaDoc importo;
    bool carico;                // incoming: load, charges, order movement, no purchase price
    bool fornitore;             // the header has a supplier
    bool fattura;               // rows copied from notes (DADDT) count
    bool esclusioni;            // "<singDaEscl>" and kit heads ("<**")
    bool ubicazioneDefault;     // "AbilitaStoMovMagUbicaz" applies
    bool prezziRiga;            // rows have PREZZOACQUISTO and SCONTOAPPLICATO
    bool movOrdine;             // rows have RIFMOVORD

    QString Tabella() const { return QString::fromLatin1(tabella); }
    QString Righe() const { return QString::fromLatin1(righe); }
    QString Chiave() const { return QString::fromLatin1(chiave); }
    // "scarico" or "carico", with its article.
    QString Processo() const { return QString::fromLatin1(carico ? "carico" : "scarico"); }
    QString ConArticolo() const { return QString::fromLatin1(carico ? "il carico " : "lo scarico "); }
};

namespace movimenti {

const TDataModuleVelmoElab::TTipoMovimentoDoc& TipoDDT();
const TDataModuleVelmoElab::TTipoMovimentoDoc& TipoCorrisp();
const TDataModuleVelmoElab::TTipoMovimentoDoc& TipoDDTCar();
const TDataModuleVelmoElab::TTipoMovimentoDoc& TipoFatture();
const TDataModuleVelmoElab::TTipoMovimentoDoc& TipoFattureCar();
// The kind of a pre-movement table name; nullptr for any other name.
const TDataModuleVelmoElab::TTipoMovimentoDoc* TipoDaTabella(const QString& tabella);

// An id given as text: its number, 0 when it is not a positive number.
qint64 IdDocumento(const QString& id);
// The text of a value read (NULL: empty), trimmed of trailing blanks.
QString Testo(const QVariant& v);

// The article fields of a document row that unloads and commitments move.
struct RigaArticoloDoc {
    int nriga = 0;
    QString codice, estensione;
    double quantita = 0;
    double prezzo = 0, sconto1 = 0, sconto2 = 0, sconto3 = 0;
    QVariant seriale, ubicazione, scadenza;
};

// Reads them from the first eleven columns of the statement's current row,
// in this order: row number, code, extension, quantity, price, the three
// discounts, serial, location, expiry date.
inline void LeggiRigaArticolo(const plat::Statement& st, RigaArticoloDoc& r)
{
    r.nriga = int(st.field(0).asInt64());
    r.codice = Testo(st.field(1).v);
    r.estensione = Testo(st.field(2).v);
    r.quantita = st.field(3).asFloat();
    r.prezzo = st.field(4).asFloat();
    r.sconto1 = st.field(5).asFloat();
    r.sconto2 = st.field(6).asFloat();
    r.sconto3 = st.field(7).asFloat();
    r.seriale = st.field(8).v;
    r.ubicazione = st.field(9).v;
    r.scadenza = st.field(10).v;
}

// Puts a row (a kit head read apart) among rows kept in row-number order.
template <class Riga>
void InserisciInOrdine(std::vector<Riga>& righe, Riga riga)
{
    auto pos = std::lower_bound(righe.begin(), righe.end(), riga.nriga,
                                [](const Riga& a, int n) { return a.nriga < n; });
    righe.insert(pos, std::move(riga));
}

} // namespace movimenti

} // namespace warf
