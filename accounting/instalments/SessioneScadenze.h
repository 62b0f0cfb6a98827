#pragma once
// Editing sessions of instalments and their history.
//
// The instalments a saved query selects are never edited in place: they are
// copied into the work table EDITASCA under a session code of their own,
// edited, marked and grouped there, and merged back into the live table
// (SCADCLI or SCADFOR) in one statement when the session ends. A query can
// also be historicised: its header and the rows it selects now are copied
// into the history tables, from which later sessions are opened read-only
// (never merged; their bulk marks write the live rows directly, after a
// check that the live rows still match the history).
//
// TSessioneScadenze holds the statements; CollegaSessioniScadenze gives the
// instalment window its session commands (messages, locks, pages) and
// places the session frames on its session page.
#include <QString>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include "framework/db/ErroreSql.h"

namespace warf {

class TDataModuleScadPagF;
class TIntScadForm;
class TTabellaLavoro;
class TTabXForm;

// Which instalments: customers or suppliers, and the tables of each.
struct TTabelleSessione {
    const char* Vive;           // SCADCLI, SCADFOR
    const char* TestateStorico; // STOSCACLIT, STOSCAFORT
    const char* RigheStorico;   // STOSCACLIR, STOSCAFORR
    const char* Testate;        // INTSCAC, INTSCAF
    bool Clienti;               // CODICEPERSONAALTERNATIVO, ID_GIRO_EFFETTO_A_BANCA
};
// 0 customers, 1 suppliers (anything else: customers).
const TTabelleSessione& TabelleSessione(int tipo);

// The columns of an instalment copied into a session or a history, in the
// order of the live table (CODICEINTERNO first).
QStringList ColonneSessione(int tipo);
// The columns the merge writes on an instalment of the session, and those
// it writes only on an instalment that the session created (a group).
QStringList ColonneAggiornateDaSessione(int tipo);
QStringList ColonneSoloInserite();

class TSessioneScadenze {
public:
    TSessioneScadenze(TDataModuleScadPagF& modulo, int tipo);
    ~TSessioneScadenze();
    TSessioneScadenze(const TSessioneScadenze&) = delete;
    TSessioneScadenze& operator=(const TSessioneScadenze&) = delete;

    int Tipo() const { return tipo_; }
    TTabXForm& Contesto() const;

    // A new code from the sessions' generator.
    qint64 NuovaSessione();
    // Deletes the session's rows, in a transaction of its own, committed.
    // Raises on failure.
    void Azzera(qint64 sessione);
    // Copies into the session the rows of the composition (a select of rows
    // of the live table in their order, with its bound values; `storico`: of
    // the history rows, CODICETESTATA among its columns), numbered 1, 2, 3
    // ... in that order, in one statement in a transaction of its own,
    // committed; the number of rows. Raises ErroreScrittura.
    qint64 Inizializza(qint64 sessione, const QString& composizione, const ParametriSql& parametri,
                       bool storico = false);
    // The stored sort of the session grid of this user (project 520,
    // situation `situazione`) becomes NRIGA alone, ascending; on the
    // context's main transaction, committed retaining.
    void OrdinaGrigliaPerRiga(int situazione);

    // Releases the session lock (CheckLockEditaScaCli / ...For without
    // locking). `perSalvare`: the merge follows at once, so the lock's
    // updates of the rows onto themselves are committed rather than undone
    // one by one (the merge writes the same rows just after).
    void RilasciaBlocco(qint64 sessione, bool perSalvare);
    // Merges the session back into the live table in one MERGE, in a
    // transaction of its own, committed: the session's instalments update
    // their live rows where they differ (never their document, instalment
    // number, person or reissue), a group made in the session is inserted.
    // Raises ErroreScrittura; the live table is then unchanged.
    void Salva(qint64 sessione);

    // Bulk marks of a live session: every row of the session requested, or
    // every row not absorbed by a group paid; on the context's main
    // transaction, committed retaining. The rows touched. Raise
    // ErroreScrittura.
    qint64 SegnaTuttoRichiesta(qint64 sessione);
    qint64 SegnaTuttoPagato(qint64 sessione);
    // Of a historicised session: the session rows that differ from their
    // live instalment (a missing one reads as 0) in the request mark, or in
    // the paid state or grouping; read in a transaction of its own.
    int DifferenzeDalVivo(qint64 sessione, bool pagato);
    // The same marks written on the live instalments of the session (for
    // the paid mark only those not absorbed in the session), in a
    // transaction of its own, committed (so that the rows are written as
    // the difference check saw them, not as an older snapshot did).
    qint64 SegnaTuttoRichiestaVive(qint64 sessione);
    qint64 SegnaTuttoPagatoVive(qint64 sessione);

    // Historicises the live header `testata` under `titolo` with the rows
    // of its composition, numbered in order, in one transaction of its own
    // (both inserts or neither); the new history header's ID. Raises
    // ErroreScrittura.
    qint32 Storicizza(qint32 testata, const QString& titolo, const QString& composizione, const ParametriSql& parametri);

private:
    TDataModuleScadPagF& modulo_;
    int tipo_;
    std::unique_ptr<TTabellaLavoro> tabella_;
};

// The session's dialogs (banks of the session, grouping one instalment,
// grouping all) belong to a component of their own, which fills these once;
// until it does, their commands make their checks and tell that the dialog
// is not available.
struct TDialoghiSessione {
    // The bank dialog of the session: true when session rows changed.
    std::function<bool(TIntScadForm&, qint64 sessione)> EditaBanche;
    // The grouping dialog on the candidates of `chiave`: true on OK, with
    // the new group instalment's key in `nuova`.
    std::function<bool(TIntScadForm&, qint64 sessione, qint32 chiave, const QList<qint32>& candidati, qint32& nuova)>
        Raggruppa;
    // The group-all dialog: false when it finds nothing to group; `confermato`
    // tells whether the rows were grouped.
    std::function<bool(TIntScadForm&, qint64 sessione, bool& confermato)> RaggruppaTutto;
};
TDialoghiSessione& DialoghiSessione();

// Fills the window's session hooks (opening, history, the session page's
// commands) and places the session frames in its session page; once, from
// the window's constructor.
void CollegaSessioniScadenze(TIntScadForm& form);

} // namespace warf
