#pragma once
// Moving a quantity of one article from one storage location to another:
// the settings of the moves, the checks of each step (article, quantity,
// origin availability, destination) and the store of a move. Stock outside
// every location is addressed by a location text beginning with the
// warehouse's non-located tag.
//
// A move is stored as one unit on the context's company-archive
// transaction: the log row, the withdrawal and the deposit, the stock of
// both locations and the article's progressive are committed together, or
// nothing of them is (a failed move is neither logged nor half made, so a
// retry logs it once).
#include <QString>
#include <stdexcept>

#include "inventory/windows/ErroreFase.h"

namespace warf {

class TDataModuleWarf;

// The company settings of the moves and the warehouse's non-located tag,
// read once when the window opens.
struct TImpostazioniRiposiz {
    QString NomeRiposiz;
    QString NomeRettRiposiz;
    QString CauRettDecRiposiz;
    QString CauRettIncRiposiz;
    QString CliRettDecRiposiz;
    QString ForRettIncRiposiz;
    QString TagNonUbicato;

    static TImpostazioniRiposiz Leggi(TDataModuleWarf& dm);
    // The warning that forbids every move; empty when the settings allow
    // moves.
    QString Controllo() const;
};

// The TABX keys of the settings, in the order the settings window saves
// them.
inline const char* const ChiaviRiposiz[] = {"NomeRiposiz",       "NomeRettRiposiz",   "CauRettDecRiposiz",
                                            "CauRettIncRiposiz", "CliRettDecRiposiz", "ForRettIncRiposiz"};

// A location text as typed: true when it begins with the tag (the
// non-located stock), with `codice` the text without it.
bool SeparaTagNonUbicato(const QString& tag, const QString& testo, QString& codice);

// The quantity typed on the terminal: empty, not a whole number, or not
// above 0 gives the step's warning; empty text when accepted.
QString ControlloQuantita(const QString& testo, int& quantita);

struct TSpostamento {
    QString Articolo;
    int Quantita = 0;
    QString Origine;                 // without the tag
    bool OrigineNonUbicata = false;
    QString Destinazione;            // without the tag
    bool DestinazioneNonUbicata = false;
    int Operatore = 0;
};

// A move that was not stored; everything of it has been rolled back.
enum class FaseRiposizionamento { Log, Prelievo, Deposito, Ubicazioni, Ricalcolo };
class ErroreRiposizionamento : public ErroreFase<FaseRiposizionamento> {
public:
    using ErroreFase::ErroreFase;
    // The message the user sees; empty for the location stock, whose
    // operation has already shown its own.
    QString Messaggio() const;
};

// The reads and writes of the moves, on the data module's context and its
// current warehouse and opening.
class TRiposizionamento {
public:
    explicit TRiposizionamento(TDataModuleWarf& dm);

    // The article's description when ANAMAG has the code (own
    // transaction).
    bool LeggiArticolo(const QString& codice, QString& descrizione);
    // What the origin holds of the article, as a whole number: the
    // location's stock row (false when it has none), or for the
    // non-located stock the progressive less the positive stock of every
    // location of the warehouse.
    bool Disponibile(const QString& articolo, const QString& origine, bool nonUbicata, int& quantita);
    // A location of the current warehouse (own transaction).
    bool UbicazioneEsiste(const QString& codice);
    // Inserts the location with its class and commits (own transaction);
    // raises ErroreScrittura.
    void CreaUbicazione(const QString& codice, const QString& classe);
    // Stores the move as one unit under the hold of the current warehouse;
    // raises ErroreRiposizionamento, or TPresaRifiutata (nothing written)
    // while a closing holds the warehouse.
    void Registra(const TSpostamento& s, const TImpostazioniRiposiz& imp);

private:
    TDataModuleWarf& dm_;
};

} // namespace warf
