#pragma once
// The article of a document row: filling the current row from its article
// (description, unit, quantity, price and discounts, VAT code, agent and
// commission, amount, the article's notes as descriptive rows), linking an
// article by code or by second code, freeing and locking the article
// fields, the VAT code proposal and the band price of an article. Every row
// editor uses it on its own in-memory rows; the editor's state is read and
// written through TStatoArticoloRiga and the steps that belong to other
// parts of the editor (supplier price sources, linked articles, chains)
// are hooks that answer "nothing done" until the editor fills them. The
// fill and the links raise plat::DbError when a company setting cannot be
// read; the editor's handlers keep it from Qt.
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "framework/db/IstruzioneAlPrimoUso.h"
#include "warehouse/data/Prezzi.h"

namespace plat {
class Database;
class MemTable;
class Transaction;
}

namespace warf {

class TDataModuleLert;
class TRigheDocumento;
struct TArticoliDecodificati;

// The editor's own state the article steps read and write.
struct TStatoArticoloRiga {
    QString& TipoCliFor;        // "C" customer side, "F" supplier side
    QString& Cliente;
    QString& CodIvaDefault;     // VAT code proposed for rows, empty when none
    QString& Agente;            // the header's agent
    int& PrimoCodIva;
    bool& Descrizione2;         // the counterparty wants the second description
    bool& SecondoCodiceAbilitato;
    bool& CodiceLiberato;       // the article of the current row was freed for a new code
    QString& UltimoCodiceDigitato;
    int* PrioritaPrezzoFornitore;   // three price sources of supplier rows
};

// The price sources of a supplier row, tried in the editor's priority order.
enum class TFontePrezzoFornitore { Listino = 0, MovMag = 1, AnaMag = 2 };

// How a kind's fill treats what the row already holds; the defaults keep
// every value the fill writes as the row had it only for a freed code.
struct TRegoleCompilazione {
    // A locked row (its extension cannot be typed: a stored article) keeps
    // its unit, its quantity other than 0, and its non-zero price,
    // discounts and VAT code; an unlocked row takes the article's unit.
    bool RigaBloccataConserva = false;
    // Customer rows take their discounts from a band only (the register's
    // are dropped) and, without a sale price, the supplier list price.
    bool PrezzoVenditaSoloDaFascia = false;
    // The fill writes no discount: the row keeps the three it holds,
    // whatever the register or a band gives.
    bool ScontiDellaRiga = false;
    // With the code field empty the supplier's code the row holds
    // (CODICEARTICOLOCLIFOR) names the article: it is decoded by second
    // code and the row takes the article's code and extension.
    bool CodiceDaSecondoCodice = false;
};

class TArticoloRiga {
public:
    TArticoloRiga(TRigheDocumento& righe, TDataModuleLert& modulo, TStatoArticoloRiga stato, bool carico);
    ~TArticoloRiga();
    TArticoloRiga(const TArticoloRiga&) = delete;
    TArticoloRiga& operator=(const TArticoloRiga&) = delete;

    // ---- What the editor gives.
    // The note's date as shown ("dd/MM/yyyy").
    std::function<QString()> DataDocumento;
    // The article fields are locked (read-only): the row is never refilled.
    std::function<bool()> CampiArticoloBloccati;
    // The extension field can be typed into.
    std::function<bool()> EstensioneModificabile;
    // The text the code field shows.
    std::function<QString()> TestoCodice;
    // The supplier's article code found for the row (shown by the editor).
    std::function<QString()> CodiceArticoloFornitore;
    // The rows page is in use and carries agents.
    std::function<bool()> AgentiInRighe;
    // The row amount and the shown totals.
    std::function<void()> CalcolaImporto;
    // A company setting as the editor reads it; absent: the module's.
    std::function<QString(const QString& nome)> TabX;
    // The fields' look when the article fields are locked or freed.
    std::function<void(bool abilitato)> MostraCampiArticolo;
    // The focus on the code or the quantity field.
    std::function<void()> FocusCodice, FocusQuantita;

    // The kind's rules of the fill.
    TRegoleCompilazione Regole;
    // Articles decoded ahead for the rows being written (a kit's
    // components): a fill by code and extension takes its article from here
    // when it is there, instead of decoding it again. Null: every fill decodes.
    const TArticoliDecodificati* ArticoliDecodificati = nullptr;

    // ---- Steps of other parts of the editor; empty: nothing done.
    // The supplier's code of the article for the row.
    std::function<void()> DecodificaCodArtForn;
    // One price source of a supplier row: true when it gave the price.
    std::function<bool(TFontePrezzoFornitore, const TArticolo&)> PrezzoFornitore;
    // The price of a supplier row in place of the priority sources, run
    // for a freed code too (the step keeps or not what it must); `bloccata`:
    // the row is locked (see TRegoleCompilazione).
    std::function<void(const TArticolo&, bool bloccata)> PrezzoCarico;
    // The linked quantity asked for an article with a second unit, decimals
    // kept (2,5 stays 2,5): -1 when cancelled; absent: 0.
    std::function<double(const TArticolo&)> QuantitaCollegata;
    // The notes text of an article with its second unit and linked quantity;
    // absent: the article's notes.
    std::function<QString(const TArticolo&, double quantitaCollegata)> TestoNoteArticolo;
    // The code-change chain of the article: true when it replaced the row.
    std::function<bool(const TArticolo&)> AgganciaCatena;
    // The linked articles of the article: true when rows were added.
    std::function<bool(const QString& codice, const QString& estensione, double quantita)> AgganciaArticoloColl;

    // ---- The operations.
    // Fills the current row from the article its code and extension columns
    // name; `testo`, when given, is carried as descriptive rows in place of
    // the article's notes. False when the article was refused (not found,
    // or blocked: on an incoming note always, on an outgoing one without
    // stock). An empty or locked code field: true, nothing changed.
    bool CompilaRigaDaArticolo(const QString& codice, const QString& estensione, const QString& testo = QString());
    bool DecodificaRigaArticolo(const QString& codice, const QString& estensione)
    {
        return CompilaRigaDaArticolo(codice, estensione);
    }
    // Inserts the text after the current row as descriptive rows of at most
    // 50 characters, marked in their notes; the current row stays current.
    void InserisciTestoComeRighe(const QString& testo);
    // Links the article of code and extension to the current row; false when
    // not found or blocked without stock.
    bool AgganciaArticoloByCodice(const QString& codice, const QString& estensione);
    // The same by the article's second code; a blocked article always fails.
    bool AgganciaArticoloByCodice2(const QString& codice2);
    // Unlocks (true) or locks the article columns and fields. While the
    // rows' controls are held (a row posted and a new one appended) the
    // columns follow at once and the fields' look once, as the hold ends,
    // when it ends unlike it began.
    void AbilitaEditazioneArticolo(bool abilita);
    bool ArticoloModificabile() const { return articoloModificabile_; }
    // Frees the current row's article for a new code: quantity, price,
    // discounts and VAT code stay for the next fill.
    void LiberaCodiceArticolo();
    // Proposes the VAT code of the current row (the document's, the
    // article's, the first of the rows); nothing when there is none.
    void VerificaAssegnaCodIva();
    // The net price of the article for the band from the band procedure,
    // rounded to the price decimals; 0 when bands are off, the band is
    // empty, or anything fails. Runs on this object's own transaction.
    long double PrezzoArticoloFascie(const QString& fascia, const QString& codice, const QString& estensione,
                                     const QString& quantita, const QString& agente);

    // The notes carried into rows: line feeds removed and, with `soloTag`,
    // only the text between "<DESCRAGG>" and "</DESCRAGG>" (any case);
    // empty when a tag is missing or the closing one comes first.
    static QString NoteDaRiportare(const QString& note, bool soloTag);
    // A blocked article is refused when `sempre` (incoming notes) or when
    // less than 0.01 of it is in stock.
    static bool ArticoloBloccatoRifiutato(bool bloccato, double quantitaPresente, bool sempre);
    // The quantity a band is asked for: the text as a number, 1 when empty,
    // zero or not a number.
    static double QuantitaFascia(const QString& testo);

private:
    plat::MemTable& tabella();
    const QString& colonnaQuantita() const;
    void inModifica();
    QString tabX(const char* nome);
    QString tabX(const QString& nome);
    bool riportoNote();
    QString agenteZona(const QString& codice, const QString& estensione);
    QString agentePrezzo(const QString& zona);
    void prezzoFornitore(const TArticolo& a);
    void completaCollegamento(const TArticolo& a, const QString& zona);

    TRigheDocumento& righe_;
    TDataModuleLert& dm_;
    TStatoArticoloRiga s_;
    bool carico_;
    bool articoloModificabile_ = true;
    // The fields' look waiting for the controls' release, and the lock it
    // showed before.
    bool lookInAttesa_ = false, lookPrima_ = true;
    QMetaObject::Connection rilascio_;
    // The decoded article of the current row's last fill.
    TArticolo ultimo_;
    struct Transazione;
    Transazione* tr_ = nullptr;
};

// The net price of the article for the band from the band procedure
// (TROVAPREZZICONSCONTIAGE when `conAgente` and the archive has it, with
// the agent or -1, else TROVAPREZZICONSCONTI), for the quantity text (1
// when empty, zero or not a number) and today, rounded to `decimali`; 0
// for an empty band and when anything fails. Runs on the given
// transaction, started if needed. Whether bands are in use at all is the
// caller's check. With `preparate` its statements are kept there, each
// prepared once for every later price.
double PrezzoFasciaDaProcedura(plat::Database& db, plat::Transaction& tr, int decimali, const QString& fascia,
                               const QString& codice, const QString& estensione, const QString& quantita,
                               const QString& agente, bool conAgente = true, TIstruzioniPerTesto* preparate = nullptr);

} // namespace warf
