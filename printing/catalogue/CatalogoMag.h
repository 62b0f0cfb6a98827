#pragma once
// The warehouse catalogue: the saved inquiries (STOINTCATMAG), the report
// types they print with (TIPIRPTCATMAG, kept outside the module), and the
// work table of one print run, filled from an inquiry either as the plain
// article catalogue (one row per article with its stock) or as the size
// grid (one row per model: an article code with its extensions as up to 24
// size columns, a total and a closing row).
//
// Every value of the inquiry is bound; only the work table's name, composed
// by NomeTabellaStampaUtente, enters a statement text.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include <QVariant>

#include "documents/core/seriali/SessioniPortale.h"
#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
class Dataset;
class Transaction;
}

namespace warf {

class Schema;

// STOINTCATMAG with its generator CODICESTOINTCATMAGCOUNTER (the later
// columns QUANTITAESPOSTA, CODCLIENTE, NASCONDIQUANTITA, QUANTITAINDICATA
// included), and TIPIRPTCATMAG, which the module only reads.
void DichiaraSchemaCatalogoMag(Schema& s);

// Stock conditions, stock bases and orderings of an inquiry, as stored.
enum class TCondizioneQta { Tutto = 0, Positiva = 1, Negativa = 2, OltreIndicata = 3 };
enum class TBaseQta { Presente = 0, MenoOrdiniClienti = 1, Seriali = 2 };
enum class TOrdinamentoCat { Taglia = 0, TagliaOperativa = 1, Codice = 2, Inserimento = 3 };

// One inquiry, as read from its row.
struct TInterrogazioneCatMag {
    QString CodiceInizio, EstensioneInizio, CodiceFine, EstensioneFine, Descrizione;
    std::array<QString, 6> Classificazione;   // empty: any
    TCondizioneQta Quantita = TCondizioneQta::Tutto;
    int QuantitaIndicata = 0;
    TBaseQta Base = TBaseQta::Presente;
    int Magazzino = 1;                         // 1 when the row holds none
    TOrdinamentoCat Ordinamento = TOrdinamentoCat::Taglia;
    QString CodiceCliente;                     // empty: no prices printed
    bool NascondiQuantita = false;
    QVariant TipoReport;                       // NULL when none
};
TInterrogazioneCatMag LeggiInterrogazioneCatMag(plat::Dataset& riga);

// Where a print run works: the archive and the window's transaction (each
// step commits retaining), the opening period of the stock, the picture
// folder and the day of the prices and of the portal sessions.
struct TAmbienteCatalogo {
    plat::Database* Db = nullptr;
    plat::Transaction* Tr = nullptr;
    QVariant IdApertura;
    QString PercorsoImmagini;
    QDate Oggi = QDate::currentDate();
};

// The conditions of the code, extension, description and classification
// fields that are set, each " AND ..." on ANAMAG A, with their values;
// `soloCodici`: those of the code range alone, on the table `alias`.
TCondizioneSql CondizioniArticoloCatalogo(const TInterrogazioneCatMag& q, bool soloCodici = false,
                                          const QString& alias = QStringLiteral("A"));

// ---- the plain catalogue

// Creates the work table and fills it with one INSERT ... SELECT. False when
// the table could not be created (its message shown: nothing is to be
// printed); a failed fill is shown and answers true (the table is there,
// holding what it holds).
bool CreaPopolaTabella(const TAmbienteCatalogo& a, const QString& nome, const TInterrogazioneCatMag& q);

// ---- the size grid

constexpr int kColonneTaglia = 24;

// One row of a set of operative sizes (TAGLIEOPERATIVE, in NRIGA order).
struct TTagliaOperativa {
    QString Etichetta;    // DESCRIZIONE1
    QString Estensione;   // DESCRIZIONE2
};

// The 24 size columns of a model: each a label and the extension whose
// stock it shows; a column without extension shows no stock (NULL).
struct TColonnaTaglia {
    QString Etichetta;
    std::optional<QString> Estensione;
};
struct TGrigliaModello {
    std::array<TColonnaTaglia, kColonneTaglia> Colonne;
    QString EstensionePrezzo;
    QStringList Avvisi;
};

// The columns of a model from its smallest and largest extension, the
// fifth classifications of its article rows (in row order) and the set of
// operative sizes the first of them names (empty when none or no rows):
// the explicit set when it has rows, else the numeric set (from the
// smallest extension, 360 when it is none, lowered by 5 to a whole size)
// when the largest extension is a whole number, else the fixed grid from
// 360 with no price extension. The warnings name the model.
TGrigliaModello ColonneTaglieModello(const QString& codice, const QString& minima, const QString& massima,
                                     const QStringList& classificazioni5, const std::vector<TTagliaOperativa>& taglie);

// Creates the size-grid work table and fills it: the model rows in the
// order of characters 7-10 then 11-14 of the code, the closing row, and the
// final filters of the stock conditions. False when the table could not be
// created; the failures of single rows and the size warnings are shown and
// the fill goes on.
bool CreaPopolaTabellaTaglieOperative(const TAmbienteCatalogo& a, const QString& nome, const TInterrogazioneCatMag& q);

// ---- the print run

// Drops the table when the archive holds it (the name bound in the
// look-up), committed retaining; true when it existed. Raises the engine's
// error.
bool EliminaTabella(plat::Database& db, plat::Transaction& tr, const QString& nome);

// The print request for the report library: "SELECT * FROM " + the table,
// "Stampa Catalogo Magazzino", the layout and the empty tags.
QString RichiestaStampaCatalogo(const QString& tabella, const QString& layout);

} // namespace warf
