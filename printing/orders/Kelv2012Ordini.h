#pragma once
// The size-grid print of an order for the model KELV2012, customer or
// supplier: one header row and one line per article and carton type with
// its 24 size slots (printing/core/RigheGrigliaTaglie.h), every line on
// page 1. The two orders differ in a handful of facts, held by a policy.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "printing/core/RigheGrigliaTaglie.h"

namespace warf {

struct TableDecl;
class TDataModuleLert;
class TSessioneStampa;
class TTabXForm;

struct TPoliticaKelvOrdine {
    QString Documento, Righe;                  // ORDC / RIGHEORDC
    const TableDecl& (*Testate)() = nullptr;   // the print tables
    const TableDecl& (*RigheStampa)() = nullptr;
    // The session is drawn before the order is read (else after its totals).
    bool SessionePrima = false;
    // The party is the invoice holder when the order has one, the customer
    // then its destination; otherwise the supplier (FORNITO) and the
    // order's own destination columns.
    bool Intestatario = true;
    // The notes print without their tags.
    bool NoteSenzaTag = true;
    // The header has the web number, barcode, line, payment, amount, VAT
    // of the customer's usual code, total and agent.
    bool TotaliIva = true;
    // The season's article matched with a NULL extension matching NULL.
    bool StagioneEstensioneNulla = true;
    // The lines have locations, prices and amounts.
    bool UbicazioniEPrezzi = true;
    TOrdineRigheGriglia Ordine = TOrdineRigheGriglia::PrimaRiga;
    // A failed header insert: its statement saved in this file and the
    // message without the engine's text; empty: the message with the
    // engine's text. The lines are written either way.
    QString FileErroreTestata;
};

const TPoliticaKelvOrdine& PoliticaKelvOrdC();
const TPoliticaKelvOrdine& PoliticaKelvOrdF();

// The locations UBICAZIONI prints for an article: at most `quante`
// distinct ones of its serials in stock that have one and came in on a
// line of `magazzino` (or of no warehouse), newest receipt first, then by
// location, joined by ", "; NULL for none. Read on a transaction of its
// own, the statement prepared once.
class TUbicazioniArticolo {
public:
    TUbicazioniArticolo(TTabXForm* ctx, const QString& magazzino, int quante);
    ~TUbicazioniArticolo();
    QVariant operator()(const QString& articolo);

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
};

// Fills a session of order `id` under the policy; `nuovaSessione` draws
// it. True when the header row and every line were written and committed;
// false after a stop or a failed header (its message shown).
bool PopolaTabelleKelvOrdine(TDataModuleLert* dm, qint64 id, const std::function<TSessioneStampa&()>& nuovaSessione,
                             const TPoliticaKelvOrdine& politica);

} // namespace warf
