#pragma once
// The tools of the customer-order rows that act on the rows as a whole or
// add rows for the user: the hook that runs before the row cursor moves,
// the price check, the split into rows of quantity 1, the copy of the
// current row, the next size of the current article and the rows picked in
// the windows of other subsystems (usual and suggested products, the
// customer's wizard). The window binds its pop-up items and buttons to them
// (OrdCForm); the messages are the refusals and questions of each tool.
#include <QList>
#include <QString>
#include <functional>

#include "documents/core/editor/FinestreDocumenti.h"

namespace warf {

class TFrameOrdCTestoEdit;
struct TStatoEditor;

// The windows of other subsystems the order's row tools open, through the
// registry of openers (framework/ui/register/ApriFinestre.h), named by
// their class. Each request carries the order window's context and
// documents data module and the window as Padre (whose icon the window
// takes); each is shown modally by its opener. Lists of rows in Valori are
// QVariantLists of QVariantMaps.
namespace FinestreStrumentiOrdC {
// The usual products of the customer (FinestreDocumenti::ProdAbituali):
// Persona the customer, TipoPersona "C".
inline QString ProdAbituali() { return FinestreDocumenti::ProdAbituali(); }
// The products the customer Persona ordered most lately. Scelto on OK with
// the chosen product in Valori["PRODOTTO"] and Valori["EST"].
inline QString ProdSuggeriti() { return QStringLiteral("TProdSuggForm"); }
// The quantity wizard of the customer's own articles for the order Codice
// (its ID). Scelto on OK, with Valori["Righe"] one map per article:
// "Articolo", "Est" and the "Quantita" typed.
inline QString WizardOrdC() { return QStringLiteral("TWOrdCForm"); }
// The producibility check: Valori["Titolo"] the title, Valori["Articoli"]
// one map per article ("Codice", "Est", "Quantita"). The opener adds them,
// runs the check and shows the window.
inline QString VerificaProd() { return QStringLiteral("TVerificaProdForm"); }
} // namespace FinestreStrumentiOrdC

// A row picked in another window.
struct TRigaScelta {
    QString Codice, Estensione;
    double Quantita = 0;
};

// Whether the row's price differs from the price its article would get
// now: rows with an empty or non-positive price are never irregular, nor a
// difference of 0.0000001 or less, nor a row whose article gets no price
// now (0): the check never empties a price.
bool PrezzoIrregolare(const QString& prezzo, double prezzoAttuale);

class TStrumentiRigheOrdC {
public:
    // The frame must be initialised (its rows exist); `stato` is the
    // window's state (changed rows, the loading and deleting flags).
    TStrumentiRigheOrdC(TFrameOrdCTestoEdit& frame, TStatoEditor& stato);
    ~TStrumentiRigheOrdC();
    TStrumentiRigheOrdC(const TStrumentiRigheOrdC&) = delete;
    TStrumentiRigheOrdC& operator=(const TStrumentiRigheOrdC&) = delete;

    // The price the current row's article would get now, read through the
    // row's fields; the row editor's band price when empty.
    std::function<double()> PrezzoAttuale;

    // Hooks PrimaDiScorrere to the rows' before-scroll; once.
    void Installa();
    // Before the cursor leaves a row, on the rows page with changed rows:
    // the row's amount, a VAT code for a priced row without one, the row
    // posted and its VAT code kept as the rows' first when there is none.
    void PrimaDiScorrere();

    // "Verifica regolarità prezzi": counts the rows whose price is
    // irregular and, confirmed, gives them the current price.
    void VerificaPrezzi();
    // "Dividi articoli in righe con quantità 1": every article row becomes
    // as many rows of quantity 1 as its whole quantity (none for 0 or
    // less), text rows stay; the rows are numbered anew from 1. `memorizza`
    // is the rows' store, run when the user wants it at once. True when the
    // rows were split.
    bool DividiInRigheUnitarie(const std::function<void()>& memorizza);
    // "Duplica": a new row at the end with every value of the current row
    // but its number and quantity.
    void DuplicaRiga();
    // "Nuovo codice con numerata successiva": a new row with the next size
    // of the current row's article.
    void NumerataSuccessiva();
    // The picked rows appended, each linked to its article; the quantity
    // box gets the focus after the last when `focusQuantita`.
    void AggiungiRighe(const QList<TRigaScelta>& righe, bool focusQuantita = false);
    // The article rows with a whole quantity above 0, for the producibility
    // check; the rows stand where they stood.
    QList<TRigaScelta> RigheConArticolo();

private:
    QString campo(const char* colonna) const;
    bool senzaRighe() const;
    void posta();
    double prezzoAttuale();
    // A new row nothing was typed in is dropped, any other row posted.
    void chiudiRigaInCorso();

    TFrameOrdCTestoEdit& f_;
    TStatoEditor& stato_;
    bool scrivendo_ = false;
};

} // namespace warf
