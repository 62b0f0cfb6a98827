#pragma once
// The rows of a fast transport note: a quantity of an article added to the
// note from the movements of the committed order it fulfils, or taken off
// it again. Each call is one no-wait transaction that keeps the note's rows,
// the movements' fulfilled quantities, the note's taxable total and the
// articles' progressives in step: all of it committed, or nothing.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/db/IstruzioneAlPrimoUso.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TTabXForm;
class TAmbitoScrittura;
class TRicalcoloProgMag;
class TDataModuleVelmoElab;

// The note being filled and the order it fulfils.
struct TNotaFastDDT {
    QString IdOrdine;       // ORDC.ID
    QString IdDDT;          // DDT.ID
    QString CausaleOrdine;  // the causal of the order's commitment movements
    QString MagazzinoDDT;   // the note's warehouse (a whole number)
};

// A failed step: the text the user is shown, database text included.
class ErroreFastDDT : public std::runtime_error {
public:
    explicit ErroreFastDDT(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    const QString& testo() const { return testo_; }

private:
    QString testo_;
};

namespace fastddt {

// The amount of `quantita` units at the price less the three cascade
// discounts (a missing discount is 0), unrounded.
double Importo(double prezzo, double sconto1, double sconto2, double sconto3, double quantita);
// The lines of an article's additional description (the text between
// "<DESCRAGG>" and "</DESCRAGG>" of its notes), 50 characters at most each;
// none when the notes hold no such part.
QStringList RigheDescrizioneAggiuntiva(const QString& noteArticolo);
// The statement of a scan's first read (parameters DDT, ORDINE, CAUSALE,
// ARTICOLO): the note's rows of the article whose order movement is still
// open, the least open first, each with its movement.
QString IstruzioneRigheAperte();
// The article's sums of the order (parameters ORDINE, CAUSALE, ARTICOLO):
// its movements, the quantity asked (less the cancelled), the quantity
// fulfilled, and whether the article is coded; read through the order's
// movements of the article, never the article's movements of every order.
QString IstruzioneSommeArticolo();
// The note's rows added up (parameter DDT): the exact sum of their amounts
// in ten-thousandths (NULL when no row has one) and how many have one.
QString IstruzioneTotaleNota();
// The statement that stores the note's taxable total (parameters UNITA, the
// sum in ten-thousandths or NULL, and DDT), rounded by the column as the sum
// of the rows itself would be; it answers the transaction that wrote it.
// With `seInvariata` only while the header is still the version written by
// the transaction of parameter VERSIONE.
QString IstruzioneMemorizzaTotale(bool seInvariata);

} // namespace fastddt

class TRigheFastDDT {
public:
    // On the context's company archive; the order references come from the
    // processing module, which the caller keeps alive.
    TRigheFastDDT(TTabXForm* contesto, TDataModuleVelmoElab* elaborazioni);
    ~TRigheFastDDT();

    // Adds up to `quantita` units of the article: first to the note's rows
    // whose movement is still open, then as new rows on the order's untouched
    // movements of the article (the order references in front of the
    // order's first row, the additional description under each row). What
    // the open movements cannot hold is not added. Raises ErroreFastDDT,
    // with nothing written, when a step fails.
    void AggiungiQuantita(const TNotaFastDDT& nota, const QString& articolo, int quantita);
    // Takes up to `quantita` units of the article off the note's rows of the
    // order, smallest row first: an emptied row is deleted and the note
    // renumbered 1, 2, 3... True when rows of the order are left in the note.
    // Raises ErroreFastDDT, with nothing written, when a step fails.
    bool TogliQuantita(const TNotaFastDDT& nota, const QString& articolo, int quantita);

    // The company settings read at construction.
    bool RiportoNoteArticolo = false;  // "AbilitaTagRiportoNoteArt"

private:
    struct Lavoro;
    void chiudi(Lavoro& l, const QString& articolo);
    int inserisciRigheRiferimento(Lavoro& l, int posizione);
    // The article row and its description lines from `posizione` on; the
    // rows written.
    int inserisciRigaArticolo(Lavoro& l, qint64 movimento, int posizione, int quantita, double importo,
                              const QStringList& descrizione);
    void inserisciRigaDescrittiva(Lavoro& l, const QString& testo, int posizione, bool descrizioneAggiuntiva);
    void spostaRighe(Lavoro& l, int dopo, int righe);
    void rinumera(Lavoro& l);
    QStringList descrizioneAggiuntiva(Lavoro& l, const QString& articolo);

    // The note's total as the last call of this object committed it: the
    // exact sum of the rows' amounts and how many rows have one, with the
    // transaction that wrote the header. A call that finds the header still
    // as that transaction left it (no other call, window or user wrote it
    // since: whatever adds, deletes or prices a note's rows writes its
    // header too) moves the sum by what it changed itself, read back from
    // each write; otherwise it adds up the note's rows again.
    struct TotaleNota {
        qint64 idDDT = 0, versione = 0, unita = 0, importi = 0;
    };
    std::optional<TotaleNota> totale_;

    TTabXForm* ctx_;
    TDataModuleVelmoElab* elab_;
    // Statements prepared once, run on each call's transaction; the
    // progressive engine likewise.
    TIstruzioniPerTesto istruzioni_;
    std::unique_ptr<TRicalcoloProgMag> motore_;
};

} // namespace warf
