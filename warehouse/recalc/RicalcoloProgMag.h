#pragma once
// The stock progressive recalculation engine: parameterised statements
// prepared once and reused for every article, run entirely inside one
// transaction (the caller's, or one of its own), so that it sees the
// movements the caller wrote and has not committed yet.
//
// Usual order: create, set the period once, then per article CaricaArticolo
// and CalcolaEMemorizza(false), and commit at the end. A reader that only
// wants the figures calls Calcola and reads Valori(). A batch hands its
// whole list to CalcolaEMemorizzaArticoli, which computes a large batch of
// one warehouse as a set: one aggregate for every article, one ordered scan
// of the period's movements, then the rows stored one by one, with the same
// figures as article by article. A Passaggio does the same for one or more
// periods of a warehouse at once, finding their articles on its own reads.
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/db/Statement.h"
#include "warehouse/recalc/NucleoRicalcolo.h"

namespace warf {

class TTabXForm;

// The rows of PROGMAG that repeat the key (warehouse, opening, code,
// extension) merged into the one of the lowest ID, its figures computed
// again from the movements as the recalculation computes them; on a
// transaction of its own, committed. The line for the maintenance log, or
// an empty text when no key repeats. Raises plat::DbError.
QString UnisciProgressiviDoppi(plat::Database& db);

class TRicalcoloProgMag : public QObject {
    Q_OBJECT
public:
    // On the caller's context and open transaction; reads the settings on
    // that transaction when it is under way (otherwise on the context's
    // main one).
    TRicalcoloProgMag(QObject* owner, TTabXForm* contesto, plat::Transaction* transazione);
    // On the transaction alone, with the settings given (no call context).
    TRicalcoloProgMag(QObject* owner, const ricalcolo::Impostazioni& impostazioni, plat::Transaction* transazione);
    // With a transaction of its own on the company archive (snapshot, no
    // wait), started at once; what is not committed is rolled back when the
    // engine is destroyed.
    static std::unique_ptr<TRicalcoloProgMag> CreateConTransazionePropria(QObject* owner, TTabXForm* contesto);
    // An engine kept from one batch to the next (its statements prepared
    // once): `tenuto` while its settings are `impostazioni` (read afresh by
    // the keeper for each batch), else a new one with them; set on `tr`.
    static std::shared_ptr<TRicalcoloProgMag> Tenuto(std::shared_ptr<TRicalcoloProgMag> tenuto,
                                                     const ricalcolo::Impostazioni& impostazioni, plat::Transaction& tr);
    ~TRicalcoloProgMag() override;

    // A null date leaves that bound unset.
    void ImpostaPeriodo(int magazzino, int idApertura, const QDateTime& dataInizio, const QDateTime& dataFine);
    // Start = DATAAPERTURA of the opening (unset when missing or undated).
    void ImpostaApertura(int magazzino, int idApertura, const QDateTime& dataFine);
    // The opening in force at the date: the newest dated strictly before it
    // (before 31/12/9999 for a null date); id and start 0 when none.
    void ImpostaAperturaAllaData(int magazzino, const QDateTime& data);
    // The set bounds, or 01/01/0001 and 31/12/9999 when unset.
    QDateTime DataInizio() const { return periodo_.inizioEffettivo(); }
    QDateTime DataFine() const { return periodo_.fineEffettiva(); }
    int Magazzino() const { return periodo_.magazzino; }
    // The period as set, its bounds null where unset.
    const ricalcolo::Periodo& PeriodoImpostato() const { return periodo_; }
    int IDApertura() const { return periodo_.idApertura; }

    // Loads the article's row of the period (extension compared with
    // COALESCE(ESTENSIONE, '')); without a row everything is reset.
    void CaricaArticolo(const QString& codice, const QString& estensione);
    void CaricaArticoloSenzaEstensione(const QString& codice) { CaricaArticolo(codice, QString()); }

    // Recomputes every written value; stores nothing.
    void Calcola();
    // Calcola, then stores the row: the loaded one by its ID; a new one,
    // with a new ID, unless another user stored the article's row of the
    // period meanwhile, which is then updated (one row per warehouse,
    // opening, code and extension). With `commit` the transaction is
    // committed retaining.
    void CalcolaEMemorizza(bool commit);

    // How CalcolaEMemorizzaArticoli computes: by itself, article by
    // article, as a set over the whole warehouse, or as a set over the
    // listed codes only (read in chunks of codes through the article index:
    // a list too short for the whole warehouse, too long for one by one).
    enum class Percorso { Automatico, PerArticolo, Insieme, Elenco };
    // Recomputes and stores the rows of the listed articles (parallel lists
    // of codes and extensions) in order, as CaricaArticolo and
    // CalcolaEMemorizza(false) for each would: the same figures, the same
    // locations, new ids drawn in the same order. Commits nothing; a failure
    // raises with the rows already stored left in the transaction.
    void CalcolaEMemorizzaArticoli(const QStringList& codici, const QStringList& estensioni,
                                   Percorso percorso = Percorso::Automatico);
    // Whether the set path is the faster for `articoli` articles of a
    // period holding `righe` progressive rows.
    static bool InsiemeConviene(qsizetype articoli, qint64 righe);
    // The statement that stores one progressive row (the benchmarks time
    // the same rows stored alone by it).
    static QString IstruzioneMemorizza();
    // The statement that stores the row of an article that had none when
    // it was loaded: inserted, or updated by its key when it is there.
    static QString IstruzioneMemorizzaNuova();
    // The plain insert of a new row (the same marks in the same order),
    // for a snapshot whose read found no row of the article.
    static QString IstruzioneInserisci();
    // A stock movement for each row with stock of (MAG, IDAP), in order of
    // code and extension, ids from the generator: causal CAU, date DATA,
    // operation name NOME, the row's article, its stock as the quantity and
    // its average price as the price, nothing else
    // (Passaggio::ScriviApertura counts on it).
    static QString IstruzioneMovimentiDaRighe();
    // Whether `tr` is a snapshot (not read committed; the server's default
    // when no parameter is given).
    static bool Istantanea(const plat::Transaction& tr);

    // A long list of articles worked in chunks, for a window with a bar and
    // a cancel button: the figures stored, or only handed back.
    struct Lotto {
        // Stored as CalcolaEMemorizza(false) would; otherwise nothing is
        // written, no id drawn and no location recovered.
        bool memorizza = true;
        // After each article with its figures in Valori(), Codice() and
        // Estensione() (with ID() and UBICAZIONE() when stored); the index
        // is the article's place in the list. False stops the run.
        std::function<bool(qsizetype indice)> consegna;
        // Between chunks, with the articles done so far and the total (on
        // the set path also every few thousand rows read, with the articles
        // done still 0). False stops the run.
        std::function<bool(qsizetype fatti, qsizetype totale)> avanza;
        qsizetype passo = 1000;
    };
    // The listed articles in order, by the path chosen as for
    // CalcolaEMemorizzaArticoli (the set path reads the warehouse once,
    // however many chunks); false when a callback stopped it. Commits
    // nothing; a database failure raises.
    bool CalcolaArticoli(const QStringList& codici, const QStringList& estensioni, const Lotto& lotto,
                         Percorso percorso = Percorso::Automatico);

    // Which articles a period holds when the set path finds them on its
    // own reads instead of taking a list: those with a progressive row in
    // the period, those with a stock movement dated in it (of any causal),
    // and those with any order movement in the warehouse.
    struct Articoli {
        bool righe = true;
        bool movimentati = true;
        bool ordini = true;
    };

    // The set path in steps over one or more periods of one warehouse, each
    // with the articles it finds: one read of the warehouse's stock
    // movements feeds every period (the year closing computes the closed
    // period and the one it opens from it). Periods are added before Leggi;
    // each is computed once. Commits nothing; a database failure raises.
    class Passaggio {
    public:
        explicit Passaggio(TRicalcoloProgMag& motore);
        ~Passaggio();
        Passaggio(const Passaggio&) = delete;
        Passaggio& operator=(const Passaggio&) = delete;

        // A period of the warehouse of the first one added; its number.
        // With `soloCambiate` its rows are read with what they hold, and a
        // row that would be written as it is stays untouched.
        int AggiungiPeriodo(const ricalcolo::Periodo& periodo, const Articoli& quali, bool soloCambiate = false);
        // The causals, each period's rows and open orders, and every stock
        // movement of the warehouse once; `avanza` every few thousand rows
        // read, false stops it (and answers false).
        bool Leggi(const std::function<bool()>& avanza = {});
        // After the caller wrote them in the transaction: the period's rows
        // read again, and the stock movements of the warehouse with an id
        // above `dopo` (those written since Leggi) added to this period
        // alone.
        void Aggiorna(int periodo, qint64 dopo);
        // The stock movements a caller wrote from the rows with stock of a
        // period by IstruzioneMovimentiDaRighe: their causal and date, and
        // how many rows the statement wrote.
        struct MovimentiDaRighe {
            QString causale;
            QDate data;
            qint64 righe = 0;
        };
        // A new opening's first rows, each written once where the caller
        // would insert them as copies of the rows with stock of period `da`
        // (those whose stored stock is not zero, in order of code and
        // extension, new ids drawn in that order: the stock, average price,
        // reorder figures, location and defective stock of each as its
        // opening values, `data` as its opening date) and then call
        // Aggiorna(periodo, dopo) and Calcola store their figures. The
        // stock movements the caller wrote since `dopo` are the sets of
        // `movimenti`, in that order, each one movement per row with stock
        // (IstruzioneMovimentiDaRighe): they are added to `periodo` alone as
        // those rows give them, with no read, and each new row is computed
        // and inserted holding its opening values and its figures, as it
        // would end; Calcola(periodo) then leaves it as it is. The rows of
        // `da` are taken as its storing Calcola left them (the ones
        // RigheFuoriCalcolo names zeroed by the caller), with no read.
        // False, with nothing read or written, when `periodo` held rows,
        // `da` was not read with what its rows hold or its figures do not
        // go to its columns exactly, or a set of `movimenti` wrote another
        // number of movements than the rows with stock the pass counts (the
        // caller then inserts and updates as above). Before Calcola of
        // `periodo` and after that of `da`.
        bool ScriviApertura(int periodo, int da, const std::vector<MovimentiDaRighe>& movimenti, qint64 dopo,
                            const QDate& data);
        // The period's articles, in order of code and extension as the
        // database orders texts, each once (extensions '' when none).
        void Elenco(int periodo, QStringList& codici, QStringList& estensioni);
        // The ids of the period's rows, as last read, that Calcola computes
        // for no article: those without a code, those of an article other
        // than its lowest id, and those of articles the period does not
        // list. Every other row ends, after a storing Calcola, holding its
        // article's figures (written whole, or left as it is when it holds
        // them already).
        std::vector<int> RigheFuoriCalcolo(int periodo) const;
        // The period's articles whose stock, each movement's quantity
        // rounded to two decimals as a DECIMAL(15,2) cast does, is below
        // zero; in the order of Elenco. The causals are those the totals
        // count: present, not ignored, not the closing causal.
        struct Negativo {
            QString codice, estensione;
            double quantita = 0;
        };
        std::vector<Negativo> Negativi(int periodo);
        // The period's articles in the order of Elenco, computed (the engine
        // set to the period) and stored or handed back as CalcolaArticoli
        // does for that list, with the lotto's callbacks (the rows
        // ScriviApertura wrote handed back as it wrote them); false when
        // one stopped it.
        bool Calcola(int periodo, const Lotto& lotto);

    private:
        struct Dati;
        TRicalcoloProgMag& motore_;
        std::unique_ptr<Dati> d_;
    };

    // The location-recovery switch, read from the settings at creation.
    void ImpostaRecuperoUbicazioni(bool attivo) { istruzioni_.ImpostaRecuperoUbicazioni(attivo); }

    // The loaded and computed row.
    const ricalcolo::TValoriProgMag& Valori() const { return valori_; }
    int ID() const { return id_; }
    const QString& Codice() const { return codice_; }
    const QString& Estensione() const { return estensione_; }
    const QString& UBICAZIONE() const { return ubicazione_; }
    double GIACENZAINIZIALEDIF() const { return giacenzaInizialeDif_; }
    const ricalcolo::Impostazioni& Impostazioni() const { return istruzioni_.impostazioni(); }
    plat::Transaction* Transazione() const { return tr_; }
    // Works on another transaction of the same archive from now on: an
    // engine kept for many short transactions keeps its statements prepared.
    void ImpostaTransazione(plat::Transaction* transazione) { tr_ = transazione; }

private:
    // The statement `s`, created and prepared on first use, on the engine's
    // transaction.
    plat::Statement& istruzione(std::unique_ptr<plat::Statement>& s, const QString& sql);
    // The same with the text that `testo()` gives, built only when the
    // statement is prepared: an engine kept for many calls composes each
    // text once.
    template <class Testo>
    plat::Statement& istruzione(std::unique_ptr<plat::Statement>& s, const Testo& testo)
    {
        if (!s) return istruzione(s, QString(testo()));
        if (s->transaction() != tr_) s->setTransaction(tr_);
        return *s;
    }
    void recuperaUbicazione();
    // A new row by the MERGE of IstruzioneMemorizzaNuova, or with
    // `inserisci` by IstruzioneInserisci.
    void memorizza(bool inserisci = false);
    // The values the store statements bind, in the order of their marks.
    std::vector<std::pair<QString, QVariant>> valoriMemorizzati() const;
    // The insert of a new opening's row (Passaggio::ScriviApertura): the
    // marks of IstruzioneInserisci, then its opening values: GI (stock),
    // PMI (average price), DATA (the opening date), SM and QR (reorder
    // figures), GID (defective stock).
    static QString IstruzioneInserisciApertura();
    Percorso scegliPercorso(qsizetype articoli, Percorso percorso);
    bool calcolaInsieme(const QStringList& codici, const QStringList& estensioni, const Lotto* lotto, bool elenco);

    plat::Transaction* tr_;
    std::unique_ptr<plat::Transaction> propria_;
    ricalcolo::Istruzioni istruzioni_;
    ricalcolo::Periodo periodo_;

    QString codice_, estensione_;
    int id_ = 0;
    // The row had no ID when loaded: stored by its key.
    bool nuova_ = false;
    QString ubicazione_;
    double giacenzaInizialeDif_ = 0;
    ricalcolo::TValoriProgMag valori_;

    // Created and prepared on first use, reused for every article.
    std::unique_ptr<plat::Statement> stApertura_, stAperturaAllaData_, stRiga_, stAggregato_, stMovimenti_,
        stUbicazione_, stGeneratore_, stMemorizza_, stMemorizzaNuova_;
    // The set path's, and a pass's.
    std::unique_ptr<plat::Statement> stRighePassaggio_, stRigheConValori_, stOrdiniPassaggio_, stScansioneDopo_,
        stInserisciApertura_;
    std::unique_ptr<plat::Statement> stContaRighe_, stContaRigheMagazzino_, stRigheInsieme_, stScansioneInsieme_,
        stOrdiniInsieme_, stCausaliInsieme_, stGeneratoreBlocco_, stRigheElenco_, stScansioneElenco_, stOrdiniElenco_,
        stCausaliOrdini_, stInserisci_;
};

} // namespace warf
