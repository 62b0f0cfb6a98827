#pragma once
// The row core of the document editors: the document's rows in an
// in-memory table while the user works, loaded in row order from the rows
// table, numbered contiguously as rows are added, inserted and deleted, and
// written back by deleting every stored row of the document and inserting
// them again in one transaction. Columns the column table does not list are
// not kept; a row without data (RigaSenzaDati) is not stored, and the
// totals count a kit once (RigheContate). The in-memory table keeps the
// editor's invariants: rows are added only while the editor is loading rows
// (CaricamentoRighe), deleted only while it deletes one
// (EliminazioneRigaInCorso), and any edit marks the rows changed
// (RigheModificate); a refused change is silent.
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "documents/core/editor/StatoEditor.h"
#include "documents/core/rows/ColonneRighe.h"
#include "documents/core/rows/ImportiRighe.h"
#include "platform/data/MemTable.h"
#include "warehouse/data/MemoLetture.h"
#include "warehouse/data/Prezzi.h"

namespace plat {
class Database;
class Statement;
class Transaction;
}

namespace warf {

class TDataModuleWarf;

class TAmbitoScrittura;
class TColonneTabella;
class TDataModuleLert;

// The amount of a row from price, quantity and the three cascade discounts,
// rounded to the row decimals.
using TFunzioneImportoRiga =
    std::function<long double(long double prezzo, long double quantita, long double s1, long double s2, long double s3)>;
// The row amount by one of the documents data module's rules (`regola`,
// such as &TDataModuleLert::ImportoRigaDDT); none without a module.
TFunzioneImportoRiga ImportoRigaDelModulo(TDataModuleLert* modulo,
                                          long double (TDataModuleLert::*regola)(long double, long double, long double,
                                                                                 long double, long double));

// The row amount of an order (customer or supplier): quantity times price
// less the cascade of the three discounts, unrounded (the caller rounds by
// the order's date). A product or a discount that is not a finite number
// counts as 0.
long double ImportoRigaOrdineNonArrotondato(long double prezzo, long double quantita, long double s1, long double s2,
                                            long double s3);

// The facts of one document kind the row core works with.
struct TImpostazioniRighe {
    QString TabellaTestata;   // "DDT"
    QString TabellaRighe;     // "RIGHEDDT"
    QString ColonnaLegame = QStringLiteral("CODICEDOCUMENTO");
    // The columns of the rows, already chosen for the kind and the settings.
    TColonneRighe Colonne;
    // Prices and amounts shown VAT-inclusive (stored without VAT). A row
    // whose shown VAT-inclusive values were not changed is written back
    // with the values it was loaded with.
    bool ImportiIvati = false;
    // Shown VAT-inclusive at the rate of each row's own VAT code, a code
    // without a rate (or none) counting as AliquotaSenzaValore; otherwise
    // at the fixed factor kFattoreImportiIvati.
    bool IvatiAllAliquotaRiga = false;
    double AliquotaSenzaValore = 10;
    // The incoming kind of the document.
    bool Carico = false;
    TFunzioneImportoRiga ImportoRiga;
    // Column roles.
    QString ColonnaNumero = QStringLiteral("NRIGA");
    QString ColonnaCodice = QStringLiteral("CODICEARTICOLO");
    QString ColonnaEstensione = QStringLiteral("ESTENSIONECODICE");
    QString ColonnaDescrizione = QStringLiteral("DESCRIZIONE");
    QString ColonnaNote = QStringLiteral("NOTE");
    QString ColonnaQuantita = QStringLiteral("QUANTITAINCIFRE");
    QString ColonnaPrezzo = QStringLiteral("PREZZOUNITARIO");
    QStringList ColonneSconto{QStringLiteral("SCONTO"), QStringLiteral("SCONTO2"), QStringLiteral("SCONTO3")};
    QString ColonnaImporto = QStringLiteral("IMPORTO");
    QString ColonnaCodIva = QStringLiteral("CODIVA");
    QString ColonnaSeriale = QStringLiteral("SERIALE");   // empty: no serial count
    // The header column the save writes the taxable total to; empty: none
    // (a store step writes the header's totals).
    QString ColonnaTotaleTestata = QStringLiteral("TOTALEIMPONIBILE");
    // The header column the document total of the totals is read from;
    // empty: computed from the rows and the charges.
    QString ColonnaTotaleDocumento;
    // The company switches (TABX) of which any one on carries an article's
    // notes into descriptive rows below its row.
    QStringList RiportoNoteArticolo;
    // A save starts from a fresh snapshot, the transaction's held work being
    // rolled back first. Off, the save runs in the transaction as it stands
    // (other datasets of the window share it and keep what they hold); a
    // failed save still rolls back everything.
    bool NuovaIstantaneaAlSalvataggio = true;
    // A load reads (the rows, their VAT codes' rates, the header's total)
    // on the attachment's read transaction (read only, read committed, kept
    // open) while the rows' own transaction is not active: the load starts
    // no transaction and reads what is committed now, as the rows' own
    // transaction started for it would. While that one is active (a store
    // not committed yet, the same work's reads) the load reads on it, as it
    // always does when this is off. See TRigheDocumento::TransazioneCaricamento.
    bool CaricaSenzaAvvio = false;
    // Off: the save is one part of the caller's work (a run storing several
    // documents and committing once): it runs in the transaction as it
    // stands, commits nothing, and a failed save undoes only what it wrote.
    bool ConfermaAlSalvataggio = true;
    // The statement file of a failed save, in the folder of "Errore.sql".
    QString FileErrore = QStringLiteral("errore.sql");
    // A failed deletion of the stored rows, and a failed insert of a row,
    // are written besides to files of their own (when named), in
    // CartellaFileErrore (empty: the folder of "Errore.sql"): the engine's
    // message on the first line, the statement on the second, its values
    // after it.
    QString FileErroreEliminazione, FileErroreInserimento;
    QString CartellaFileErrore;
    // Steps of the save run after the inserts, in order, in the save's own
    // write scope: what they write is committed with the rows or undone
    // with them. Each answers the text of its failure (empty: done) or
    // raises (ErroreScrittura, plat::DbError); either fails the save.
    std::vector<std::function<QString(TAmbitoScrittura& ambito, const QString& id)>> PassiDopoInserimenti;
    // Columns the rows show and never store (texts of `Larghezza`
    // characters, read-only, empty after a load): they follow the stored
    // columns and are neither read nor written.
    struct TCampoSoloVista {
        QString Nome;
        QString Titolo;
        int Larghezza = 0;
    };
    std::vector<TCampoSoloVista> CampiSoloVista;
    // Fills the shown-only columns of the rows just read (each row holds
    // the in-memory table's columns, `colonne`, in field order) before they
    // reach the in-memory table; none: they stay empty.
    std::function<void(plat::Database& db, const QString& id, const QStringList& colonne,
                       std::vector<std::vector<QVariant>>& righe)>
        ValoriSoloVista;
};

// What loading the rows gives.
struct TCaricamentoRighe {
    // Sum of the amounts the totals count (RigheContate), as stored
    // (without VAT when shown VAT-inclusive).
    double Imponibile = 0;
    double Quantita = 0;
    int PrimoCodIva = 0;     // first positive VAT code in row order, 0 when none
    int Righe = 0;
};

// The outcome of a save: a value refused before anything was written
// (`Avviso`, "Attenzione: ..."), or a failed statement (`Errore`, the
// engine's text); success when both are empty.
struct TEsitoMemorizza {
    QString Avviso;
    QString Errore;
    double Imponibile = 0;   // the header total written (the amounts the totals count)
    explicit operator bool() const { return Avviso.isEmpty() && Errore.isEmpty(); }
};

// The totals of the stored rows.
struct TTotaliRighe {
    TTotaliDocumento Totali;
    int Seriali = 0;   // distinct serials of the rows
};

// The kit question of RigheContate asked of the archive: whether the
// article of row n (its code and extension, `articolo(n)`) has a bill.
TArticoloKit ArticoloKitInArchivio(plat::Database& db, plat::Transaction& tr,
                                   std::function<std::pair<QString, QString>(size_t)> articolo);

// Whether a stored row holds no data: its code, description, quantity,
// price, amount and notes each empty or blank (TRigheDocumento::RigaSenzaDati).
bool ValoriSenzaDati(std::initializer_list<QVariant> valori);

// The in-memory rows: an in-memory table that also tells the identity of
// any of its rows.
class TTabellaTesto : public plat::MemTable {
public:
    // The bookmark of row `riga` (from 0, as rowValue counts rows); 0 for
    // the row being inserted or none.
    Bookmark SegnoRiga(int riga) const;
    // Stored row `riga` (from 0, among the recordCount() stored rows: the
    // edit buffer and a row being inserted aside) and its bookmark.
    const Row& RigaMemorizzata(int riga) const { return rows_[size_t(riga)]; }
    Bookmark SegnoMemorizzato(int riga) const { return ids_[size_t(riga)]; }

    // The posts and deletions of stored rows, in order, for a cache of the
    // rows kept change by change: its reader empties it and clears
    // Rileggere. Rileggere says the cache must read every row again: more
    // than kMassimoCambi changes, or rows replaced at once (the table
    // opened, closed, emptied or filled whole, or its controls enabled
    // again after a bulk change).
    struct TCambio {
        enum Genere { Modificata, Inserita, Rimossa } Tipo;
        int Riga;
    };
    static constexpr size_t kMassimoCambi = 64;
    std::vector<TCambio> Cambi;
    bool Rileggere = true;
    // Grows at every change of the stored rows (a post, a deletion, rows
    // replaced at once): the same value, the same stored rows.
    quint64 Versione = 0;

    TTabellaTesto();

    // As emptyTableUntold, the rows it held freed from the event loop once
    // what waits there has run (the paint of the rows that replace them),
    // or by the next such emptying, or with the table (plat::freeRowsLater):
    // a reload does not wait for the rows it replaces to be freed.
    void SvuotaSenzaAttesa();

protected:
    void persistRow(Row& values, const Row* old) override;
    void removeRow(const Row& values) override;

private:
    void annota(TCambio::Genere tipo);
};

class TRigheDocumento {
public:
    TRigheDocumento(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, TImpostazioniRighe impostazioni);
    ~TRigheDocumento();
    TRigheDocumento(const TRigheDocumento&) = delete;
    TRigheDocumento& operator=(const TRigheDocumento&) = delete;

    // The in-memory rows.
    TTabellaTesto TableTesto;
    const TImpostazioniRighe& Impostazioni() const { return imp_; }
    // The archive and transaction the rows are read and written on.
    plat::Database* Database() const { return &db_; }
    plat::Transaction* Transazione() const { return &tr_; }
    // The transaction a load and the totals after it read on: the rows'
    // own, or the attachment's read transaction while the rows' own is not
    // active where the kind asks so (TImpostazioniRighe::CaricaSenzaAvvio).
    plat::Transaction& TransazioneCaricamento() const;
    // Called before a row leaves the in-memory table (the row is still current).
    std::function<void()> PrimaDiEliminare;
    // Columns stored as NULL by the next saves whatever the rows hold.
    QSet<QString> ColonneNulleInScrittura;

    // Makes the in-memory table's fields from the rows table's columns as
    // the database describes them (no row is read), for the listed columns
    // the table has, and opens it empty. Raises plat::DbError.
    void Prepara();
    // Whether the in-memory table has the column.
    bool HaColonna(const QString& nome) const { return const_cast<TTabellaTesto&>(TableTesto).fieldIndex(nome) >= 0; }
    // Whether in-memory row `riga` (from 0) holds no data: no article code,
    // description, quantity, price, amount or notes, each empty or blank.
    // Such a row is neither stored nor counted.
    bool RigaSenzaDati(int riga) const;

    // Replaces the in-memory rows with the stored rows of the document, in
    // row order, with one statement; amounts shown VAT-inclusive when so
    // configured. With `ordine` (columns of the rows table) the rows come in
    // that order and are numbered anew from 1. Raises plat::DbError (the
    // table is then left empty).
    // The grid sees the old rows replaced by the new ones in one reset,
    // never the table empty in between.
    TCaricamentoRighe Carica(const QString& id, const QStringList& ordine = {});
    // Empties the in-memory rows.
    void Svuota();
    // Empties the in-memory rows for a load of the document's rows that
    // follows (a frame empties them before it reads the document's header):
    // the grid is not told of the empty table, the load telling it once of
    // the rows it brings. Where no load follows (rows withheld, the
    // document gone, a failed read) FineSvuotamento tells it, and at the
    // latest control back in the event loop does.
    void SvuotaPerCaricamento();
    void FineSvuotamento();

    // Appends an empty row numbered after the last one (left being inserted).
    void NuovaRiga();
    // Inserts an empty row before the current one with its number (1 on an
    // empty table); the following rows move one number up.
    void InserimentoRiga();
    // Deletes the current row, the following rows moving one number down;
    // answers the removed row's amount (0 on an empty table).
    double EliminaRigaCorrente();
    // The current row's amount from its price, quantity and discounts into
    // its amount column, rounded to `decimali`; answers {old, new}, old
    // being the amount the shown total counts for the row: the stored
    // amount (0 for a row being inserted), or the one this call last wrote
    // in the same edit. An amount typed straight into the column is not
    // counted, so the total follows by adding new - old.
    std::pair<double, double> CalcolaImportoRiga(int decimali);
    // The current row's amount is not in the shown total (a row copied
    // record by record, outside the row writers): its amount column is
    // emptied and the next CalcolaImportoRiga counts the whole new amount.
    void ImportoNonContato();
    // The sum of the amounts the totals count (RigheContate) over the
    // in-memory rows, the row being edited or inserted as it stands, leaving
    // out row `senzaRiga` (a row about to be deleted), without VAT: the
    // shown taxable total while rows are typed. Kept from one call to the
    // next: a change that touches one row (typed, inserted, deleted) costs
    // that row alone, and the rows are counted together again only when a
    // head or a closing changes, or a row a closing looks back over; the
    // archive is asked only about the head of a kit that lost its mark.
    double ImponibileInMemoria(int senzaRiga = -1);

    // Rows added many at a time (a file import, see TAggiuntaRighe): from
    // the first IniziaAggiunta to the matching last FineAggiunta the
    // running total is not summed again after each row.
    void IniziaAggiunta() { ++aggiunte_; }
    // True when the outermost addition ended (the reads kept by
    // LetturaDelDocumento are then forgotten).
    bool FineAggiunta();
    bool AggiuntaInCorso() const { return aggiunte_ > 0; }
    // What every typed or added row would read again and is the same for
    // the whole document (a company setting, the customer's price band):
    // `chiave` as `leggi` answers it, read once from the rows' loading or
    // emptying to the next, and again after an addition ended. A setting
    // changed meanwhile takes effect with the next document.
    QString LetturaDelDocumento(const QString& chiave, const std::function<QString()>& leggi);
    // The same, in the shape the band price takes it.
    TMemoLetture MemoDelDocumento()
    {
        return [this](const QString& chiave, const std::function<QString()>& leggi) {
            return LetturaDelDocumento(chiave, leggi);
        };
    }
    // The band price of the row being edited, by `magazzino`'s band
    // procedure (TDataModuleWarf::PrezzoArticolo with the document's memo):
    // asked again, while the same row is edited, for the same article,
    // extension, quantity (as the procedure takes it), customer, date and
    // agent (the hook at quantity 1, then the exit of a quantity left at
    // 1), the procedure's answer is given again without running it. A row
    // begun or taken into edit starts afresh, so that a price changed
    // meanwhile applies from the next row; outside an edit, or after a
    // failed call, the procedure runs every time.
    bool PrezzoDellaRiga(TDataModuleWarf& magazzino, const QString& cliente, const QString& data,
                         const QString& quantita, const QString& agente, TArticolo& articolo);
    // The article a row's hook has just decoded (its linked article read
    // with it, TArticolo::CollegatoLetto), while the hook runs its
    // linked-article step: the step takes the link from it instead of
    // reading the article again. Null outside such a step.
    const TArticolo* ArticoloDelLegame() const { return articoloDelLegame_; }
    // Sets ArticoloDelLegame for its own life, then gives back the one
    // before (a linked row's hook runs inside its parent's step).
    class TLegameDaArticolo {
    public:
        TLegameDaArticolo(TRigheDocumento& righe, const TArticolo& articolo)
            : righe_(righe), prima_(righe.articoloDelLegame_)
        {
            righe_.articoloDelLegame_ = &articolo;
        }
        ~TLegameDaArticolo() { righe_.articoloDelLegame_ = prima_; }
        TLegameDaArticolo(const TLegameDaArticolo&) = delete;
        TLegameDaArticolo& operator=(const TLegameDaArticolo&) = delete;

    private:
        TRigheDocumento& righe_;
        const TArticolo* prima_;
    };
    // A statement on the rows' archive and transaction, the same one for
    // `chiave` as long as the rows live: its text is prepared once for every
    // row typed or added. Its user closes it before anything that may run
    // the same look-up again.
    std::shared_ptr<plat::Statement> IstruzionePreparata(const QString& chiave);

    // Writes every in-memory row that holds data back (see the class
    // comment), numbered anew from 1 when a row without data was left out,
    // with the header's total (when the kind writes one) and the kind's
    // steps after the inserts, in the transaction given at construction,
    // committed retaining; after it the rows left out leave the in-memory
    // table too (no deletion step runs for them, and the changed mark stays
    // as it was). Any failure rolls the whole save back and leaves the
    // in-memory rows as they were. A failed statement is written to the
    // statement file.
    TEsitoMemorizza Memorizza(const QString& id);

    // The totals of the stored rows of the document, by RigheContate and
    // TotaliDaGruppi; the document total from the header when the kind
    // names its column.
    TTotaliRighe RicalcolaTotaleIvato(const QString& id, double speseTrasporto, double speseImballo);
    // The same totals right after Carica, from the in-memory rows (which
    // are then the stored rows) and the VAT rates, read in one small
    // statement: the rows are not read again (rows shown VAT-inclusive
    // count their stored amounts). A table without the amount, quantity or
    // VAT code column reads the stored rows (RicalcolaTotaleIvato).
    TTotaliRighe TotaliDopoCaricamento(const QString& id, double speseTrasporto, double speseImballo);
    // The VAT codes' rates (by code as text, trimmed; none: a code without
    // a rate) the last TotaliDopoCaricamento counted the in-memory rows by;
    // null when it read none (no rows, or the stored rows read again).
    const QHash<QString, std::optional<double>>* AliquoteDeiTotali() const
    {
        return aliquoteDeiTotaliLette_ ? &aliquoteDeiTotali_ : nullptr;
    }

private:
    // One row as the totals read it.
    struct TRigaTotali {
        TRigaConteggio Conteggio;
        QString Codice, Estensione;
        std::optional<double> Aliquota;   // none: no VAT code, or one without a rate
        double Quantita = 0;
        QVariant Seriale;
    };
    QStringList colonneTabella() const;
    // Carica's reading, on a table emptied with its controls disabled.
    TCaricamentoRighe caricaRighe(const QString& id, const QStringList& ordine);
    QSet<QString> colonneRighe();
    TTotaliRighe totali(const std::vector<TRigaTotali>& righe, double speseTrasporto, double speseImballo);
    // The document total from the header when the kind reads it there.
    TTotaliRighe totaleDaTestata(const QString& id, TTotaliRighe t);
    TArticoloKit articoloKit(const std::function<std::pair<QString, QString>(size_t)>& codice);
    // Rows shown VAT-inclusive: the rates of the VAT codes (read once per
    // load and save), the rate a row is shown at, and the loaded values.
    void leggiAliquote();
    void leggiAliquoteIn(QHash<QString, std::optional<double>>& aliquote);
    double aliquotaIvato(const QVariant& codIva) const;
    double aliquotaRiga(int riga) const;
    // The shown values of the VAT-inclusive columns of row `riga` are the
    // ones it was loaded with: their stored values then, else none.
    const std::vector<QVariant>* memorizzatiIntatti(int riga) const;
    // The amount of row `riga` without VAT.
    double importoNetto(int riga) const;
    // The same of the row whose column values `valore(i)` gives and whose
    // bookmark is `segno`.
    template <typename Valore>
    double importoNettoDi(const Valore& valore, plat::Dataset::Bookmark segno) const;
    template <typename Valore>
    const std::vector<QVariant>* memorizzatiIntattiDi(const Valore& valore, plat::Dataset::Bookmark segno) const;
    void ricordaCaricati(const std::vector<std::vector<QVariant>>& memorizzati);
    // Which of the in-memory rows `indici` (in row order) the totals count.
    std::vector<bool> righeContate(const std::vector<int>& indici);
    void togliRighe(const std::vector<int>& righe);

    // The running total kept row by row over the stored rows of the
    // in-memory table (ImponibileInMemoria): each row as the totals see it,
    // its place among the kit groups and whether it counts, and the sum of
    // the counted amounts; brought up to date from the table's changes, each
    // touching one row, or read whole again when a change moves a group.
    struct TColonneTotale;
    struct TTotaleTenuto {
        std::vector<TRigaConteggio> Righe;   // Importo: the amount without VAT
        std::vector<std::pair<QString, QString>> Articoli;
        std::vector<TPostoKit> Posti;
        std::vector<char> Contate;
        TSommaImporti Somma;
        bool Valido = false;
    };
    TColonneTotale colonneTotale() const;
    template <typename Valore>
    void leggiVoce(const TColonneTotale& c, const Valore& valore, plat::Dataset::Bookmark segno, TRigaConteggio& riga,
                   std::pair<QString, QString>& articolo) const;
    // The kept total up to date with the stored rows.
    void aggiornaTotale(const TColonneTotale& c);
    bool applicaCambi(const TColonneTotale& c);
    void rileggiTotale(const TColonneTotale& c);
    // The sum of the counted amounts of `righe` by RigheContate.
    TSommaImporti sommaContate(const std::vector<TRigaConteggio>& righe,
                               const std::vector<std::pair<QString, QString>>& articoli, std::vector<char>* contate);
    void installaInvarianti();
    void rinumeraDa(int riga, int delta);

    plat::Database& db_;
    plat::Transaction& tr_;
    TStatoEditor& stato_;
    TImpostazioniRighe imp_;
    // The amount the total counts for the row being edited or inserted.
    std::optional<double> importoContato_;
    // The columns of the rows table, read once.
    QSet<QString> colonneRighe_;
    // The rows table's column checks, read at the first save on each
    // connection and kept for the object's saves there.
    std::shared_ptr<TColonneTabella> controlli_;
    quint64 controlliConnessione_ = 0;
    // The in-memory columns shown VAT-inclusive, by index.
    std::vector<int> colonneIvate_;
    // The stored columns, in front of the shown-only ones.
    int colonneArchivio_ = 0;
    // Found by Prepara: the columns RigaSenzaDati reads, the amount and the
    // VAT code (-1: none).
    std::vector<int> colonneDati_;
    int iImporto_ = -1, iCodIva_ = -1;
    // Rate of each VAT code (none: a code without a rate).
    QHash<QString, std::optional<double>> aliquote_;
    // aliquote_ was read by the last load (and no save came since).
    bool aliquoteDelCaricamento_ = false;
    // The rates the last totals after a load or save counted by.
    QHash<QString, std::optional<double>> aliquoteDeiTotali_;
    bool aliquoteDeiTotaliLette_ = false;
    // Per row (by bookmark) the values its VAT-inclusive columns were
    // shown with when loaded or saved, and their stored values.
    struct TCaricati {
        std::vector<QVariant> Mostrati, Memorizzati;
    };
    QHash<plat::Dataset::Bookmark, TCaricati> caricati_;
    // Additions of many rows under way, and the reads kept for the document.
    int aggiunte_ = 0;
    // The highest row number while rows are added, and the rows it was
    // found over (the row NuovaRiga appended counted): good as long as the
    // rows count that many, no renumbering came between and the addition
    // goes on; otherwise the rows are read again.
    struct TUltimoNumero {
        int righe = -1;
        qint64 numero = 0;
    } ultimoNumero_;
    QHash<QString, QString> letture_;   // see LetturaDelDocumento
    // The rows were emptied for a load and the grid not told yet: the
    // table's controls are disabled until FineSvuotamento.
    bool svuotateInSilenzio_ = false;
    // The last band price of the row being edited (PrezzoDellaRiga).
    struct TPrezzoRiga {
        QString Chiave;
        TArticolo Uscite;
    };
    std::optional<TPrezzoRiga> prezzoRiga_;
    const TArticolo* articoloDelLegame_ = nullptr;   // see ArticoloDelLegame
    QHash<QString, std::shared_ptr<plat::Statement>> istruzioni_;
    void dimenticaMemorizza();
    TTotaleTenuto tenuto_;
    // The load's count of its rows (which count, the amounts of those that
    // do, as stored) for the totals right after it, at the table's Versione
    // once the load was told; Valido while it holds rows as many as the
    // table's.
    struct TConteggioCaricato {
        std::vector<char> Contate;
        std::vector<double> Importi;
        quint64 Versione = 0;
        bool Valido = false;
    };
    TConteggioCaricato conteggioCaricato_;
};

} // namespace warf
