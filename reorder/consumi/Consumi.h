#pragma once
// The consumption reorder: the saved analyses (INTRIO2), their result rows
// (RIORDMAG) and a supplier's order-planning months (FORNITOMESIORD); the
// rule that turns an article's consumption of a period into the quantity
// to reorder, and the trend calculation that stores one result row per
// article of the current warehouse and opening.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "framework/db/Schema.h"

namespace warf {

class TDataModuleWarf;

// The three tables and the two generators, for demo and test archives (the
// company archive is delivered with them).
void DichiaraSchemaConsumi(Schema& schema);
// The two columns later versions added (INTRIO2.CLASSIF3, RIORDMAG.ORDINIFOR).
void DichiaraColonneAggiunteConsumi(Schema& schema);

// ------------------------------------------------------------------ rules

// The months of an analysis period: the days between the two dates
// (without sign) divided by 30.4375, rounded to the nearest.
int MesiPeriodoConsumo(const QDate& inizio, const QDate& fine);

// The consumption causals of a setting: split at commas, blanks around each
// code dropped, the first five kept.
QStringList CausaliConsumo(const QString& valore);

// What the rule makes of one article, unrounded.
struct TRiordinoConsumo {
    double CM = 0;    // monthly consumption
    double QR = 0;    // reorder quantity
    double QDR = 0;   // quantity to reorder (negative when the stock exceeds QR)
};

// The article's quantities from its consumption QV of `mesi` months (above
// 0), the months of delivery D, of cover after reorder A and between orders
// R, and its stock on hand QP.
TRiordinoConsumo CalcolaRiordinoConsumo(double qv, int mesi, int d, int a, int r, double qp);

// ------------------------------------------------------------------ the trend calculation

struct TAnalisiConsumi {
    qint64 Id = 0;
    QDate Inizio, Fine;           // the consumption period
    QString Classif3;             // ANAMAG.CLASSIFICAZIONE3 filter, empty: none
    QString Fornitore;            // ANAMAG.FORNITORE filter and FORNITOMESIORD key, empty: none
    QString Estensione;           // the extension filter, empty: none
    bool Reset = false;           // RIORDMAG emptied first (every analysis)
};

class TCalcoloConsumi {
public:
    explicit TCalcoloConsumi(TDataModuleWarf& dm);

    // The whole trend calculation with its refusals (Italian warnings) and
    // its end message; the result rows written on the main transaction and
    // committed once, or nothing kept (rolled back, the engine's text
    // shown) when a statement fails. The number of rows written, or -1.
    // Articles without extension are analysed: extensions compare with
    // NULL as empty everywhere.
    int CalcolaTrend(const TAnalisiConsumi& analisi);

    // "Calcola movimenti recenti": every article's CLASSIFICAZIONE3 cleared,
    // then "MOVREC" for the articles moved in the current warehouse from
    // `inizio` to `fine` ("dd/MM/yyyy", both included): by customer orders
    // ("OC") with `daOrdini`, else by the sales of "IntRio2CauMovRec" ("SV"
    // when empty). The dates are checked first; the marking is stored whole
    // or, when a statement fails, not at all (the error said). True when
    // stored ("Completato" shown).
    bool MarcaMovimentiRecenti(const QString& inizio, const QString& fine, bool daOrdini);

private:
    TDataModuleWarf& dm_;
};

} // namespace warf
