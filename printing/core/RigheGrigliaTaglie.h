#pragma once
// The lines of a size-grid print (a note's or an order's): the document's
// rows joined to their articles and grouped by carton type, article,
// description and what the line prints of the article, one line per group
// with its 24 size slots (printing/core/GrigliaTaglie.h), the pieces of
// each slot, the group's total and, for the prints that have them, its
// price, amount and storage locations. Every line on page 1, none added.
// What differs between the prints is a policy.
#include <QHash>
#include <optional>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "printing/core/GrigliaTaglie.h"

namespace warf {

struct TableDecl;
class TSessioneStampa;
class TTabXForm;

// Where the carton type starts in a row's carton code, by the serial
// composition mode (TDataModuleWarf::ValoreStdCompSeriali): 16, 10, 13, 13,
// 17 for modes 0 to 4; 0 for mode 5, which has no carton types.
int InizioTipoCartone(int modoCompSeriali);

enum class TOrdineRigheGriglia {
    PrimaRiga,        // in the order of each group's first row
    CodiceECartone,   // by article code, then carton type, the empty one last
};

enum class TPezziSlotGriglia {
    ConDecimali,   // the pieces as they are ("2,5"), none when 0
    ParteIntera,   // their whole part, none when it is 0
};

enum class TPrezzoRigheGriglia {
    Nessuno,
    // The amount over the pieces, rounded to 3 decimals half to even.
    SuiPezzi,
    // The amount over the pieces rounded to a whole number, rounded to 3
    // decimals half away from zero.
    SuiPezziArrotondati,
};

struct TPoliticaRigheGriglia {
    const TPoliticaTaglie* Taglie = &PoliticaTaglieDDT();
    // A row without extension matches an article without one; otherwise
    // such a row prints on no line (it still counts in the header).
    bool EstensioneNullaAbbinata = true;
    TOrdineRigheGriglia Ordine = TOrdineRigheGriglia::PrimaRiga;
    TPezziSlotGriglia Pezzi = TPezziSlotGriglia::ConDecimali;
    TPrezzoRigheGriglia Prezzo = TPrezzoRigheGriglia::SuiPezzi;
    // The line of the rows without carton code prints its empty carton
    // type as NULL (else as an empty text).
    bool CartoneVuotoNullo = true;
    // The storage locations of an article as UBICAZIONI prints them (NULL
    // for none); not set: the print has no such column.
    std::function<QVariant(const QString& articolo)> Ubicazioni;
};

// One line of the print: the rows of a group, the first row's values.
struct TGruppoGriglia {
    QString Cartone, Articolo;
    QVariant Descrizione, Descrizione2, CodicePrecedente, Classe1, Classe2;
    double Pezzi = 0;
    QString Minima, Massima;   // the extensions compared as texts
    QStringList Set;           // the distinct operative sets, "" for none
    QVariant Importo;          // NULL when no row has one
    int Prima = 0;             // the first row's number
};

// What the lines are made of, read once from the document's rows.
struct TLetturaGriglia {
    std::vector<TGruppoGriglia> Gruppi;   // in print order
    // The pieces by article, carton type and extension (ChiavePezziGriglia),
    // every row counted.
    QHash<QString, double> PerTaglia;
    // The CLASSIFICAZIONE2 of each row's article in row order, and whether
    // the row has an extension (empty for a row without article).
    std::vector<std::pair<QString, bool>> Classi;
    // The sums of every row's quantity and amount as the engine's
    // COALESCE(SUM(...), 0) gives them; none when a value read is not an
    // exact decimal of the column's scale or the sum leaves its range.
    std::optional<QVariant> TotalePezzi, TotaleImporto;
};

QString ChiavePezziGriglia(const QString& articolo, const QString& cartone, const QString& estensione);

// Reads the rows of document `id` (in `righeDocumento`, a name of the
// caller's own) on the context's main transaction, the carton type from
// `inizioCartone` (0: none); raises the engine's error.
TLetturaGriglia LeggiRigheGrigliaTaglie(TTabXForm* ctx, const QString& righeDocumento, qint64 id, int inizioCartone,
                                        const TPoliticaRigheGriglia& politica);

// Writes the lines read into the print table `righe` of the session. Each
// group's warnings are shown; the session is committed at the end. False
// after a stop (sizes that are no numbers, or a failed statement: its
// message): the session's writes are rolled back.
bool ScriviRigheGrigliaTaglie(TTabXForm* ctx, TSessioneStampa& sessione, const TLetturaGriglia& lettura, const TableDecl& righe,
                              int inizioCartone, const TPoliticaRigheGriglia& politica);
// Both: a failed read is told as a failed write.
bool ScriviRigheGrigliaTaglie(TTabXForm* ctx, TSessioneStampa& sessione, const QString& righeDocumento, qint64 id,
                              const TableDecl& righe, int inizioCartone, const TPoliticaRigheGriglia& politica);

} // namespace warf
