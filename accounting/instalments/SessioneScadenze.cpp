/*
 * Lets the user work on a numbered copy of instalments, kept in EDITASCA under a session number,
 * and brings the result back to the live table. A composed query chooses the rows; Inizializza
 * copies them, the marking methods change the copy, and Salva merges it into SCADCLI or SCADFOR.
 * The methods ending in Vive write to the live table directly, and Storicizza archives live rows
 * under a new header. Changes to the copy go through the context's main transaction, while saving,
 * live marking and archiving each open their own, so they see session rows only once these are
 * committed.
 */
#include "accounting/instalments/SessioneScadenze.h"

#include "accounting/data/SchemaScadenze.h"
#include "accounting/instalments/DMScadPag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TabelleLavoro.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Index 0 is customers and index 1 suppliers; TabelleSessione and ColonneSessione rely on this
// order.
constexpr TTabelleSessione kTabelle[] = {
    {"SCADCLI", "STOSCACLIT", "STOSCACLIR", "INTSCAC", true},
    {"SCADFOR", "STOSCAFORT", "STOSCAFORR", "INTSCAF", false},
};

// What the merge writes on an instalment it finds; the customer-only
// columns follow for customers.
constexpr const char* kAggiornate[] = {
    "TOTALERATE",     "DATASCADENZA",       "CODICEPAGAMENTO",       "TIPOPAGAMENTO",
    "IMPORTORATA",    "IMPORTODOCUMENTO",   "CODICEBANCAAPPOGGIO",   "DESCRIZIONEBANCA",
    "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE",        "NOTE",
    "EMESSARICHIESTAPAGAMENTO", "PAGATO",   "CODICENSBANCA",         "CONTABILIZZATO",
    "CONTABILIZZATO_INS", "CONTABILIZZATO_PAGINS", "ID_CONTABILIZZATO", "ID_CONTABILIZZATO_INS",
    "ID_CONTABILIZZATO_PAGINS", "TIPODOC",  "RAGGRUPPATO",           "CODICEINTRAGGRUPP",
    "CIN",            "CODICEIBAN"};
// Kept apart because ID_GIRO_EFFETTO_A_BANCA exists on SCADCLI alone: a supplier merge that named
// it would refer to a missing column.
constexpr const char* kSoloClienti[] = {"CODICEPERSONAALTERNATIVO", "ID_GIRO_EFFETTO_A_BANCA"};
// What it writes besides on an instalment the session created.
constexpr const char* kSoloInserite[] = {"DATADOCUMENTO", "NUMERODOCUMENTO", "LINEADOCUMENTO", "NUMERORATA",
                                         "IDDOCUMENTO",   "CODICEPERSONA",   "CODICEINTERNO"};

// Keeps the order of the list, so two calls on the same columns give matching lists: A and B with
// prefix "S." become "S.A, S.B".
QString elenco(const QStringList& colonne, const QString& prefisso = QString())
{
    QStringList l;
    for (const QString& c : colonne) l << prefisso + c;
    return l.join(QStringLiteral(", "));
}

// The composition numbered in its order: NRIGA, then the instalment columns.
// The numbering runs over the keys alone (a window over whole rows costs
// more than the copy), which then take their rows from the table the
// composition reads: the live table, or the history rows by header and key.
QString numerata(int tipo, const QString& composizione, bool storico)
{
    const TTabelleSessione& t = TabelleSessione(tipo);
    // All five texts go in with one arg call, which replaces in a single pass; with chained calls
    // a "%1" inside the composition, as in a LIKE pattern, would be taken for a placeholder. The
    // composition must return CODICEINTERNO, and CODICETESTATA too for history, where the join
    // needs both. A key without a row in the joined table drops out and leaves a gap in NRIGA.
    return QStringLiteral("SELECT N$.NRIGA, %1 FROM (SELECT ROW_NUMBER() OVER () AS NRIGA, K$.* FROM (SELECT %2 FROM (%3) "
                          "C$) K$) N$ JOIN %4 V$ ON %5")
        .arg(elenco(ColonneSessione(tipo), QStringLiteral("V$.")),
             storico ? QStringLiteral("C$.CODICETESTATA, C$.CODICEINTERNO") : QStringLiteral("C$.CODICEINTERNO"),
             composizione, QLatin1String(storico ? t.RigheStorico : t.Vive),
             storico ? QStringLiteral("V$.CODICETESTATA = N$.CODICETESTATA AND V$.CODICEINTERNO = N$.CODICEINTERNO")
                     : QStringLiteral("V$.CODICEINTERNO = N$.CODICEINTERNO"));
}

const QString kSessione = QStringLiteral("SESSIONE");

} // namespace

// Every value other than 1 means customers, so the index cannot leave the table.
const TTabelleSessione& TabelleSessione(int tipo) { return kTabelle[tipo == 1 ? 1 : 0]; }

// The columns come from the declared schema, read once for both kinds. A column added there enters
// the session copy and the archive by itself, so EDITASCA and the history rows need it as well; it
// returns to the live table only if it is also listed in kAggiornate or its companions.
QStringList ColonneSessione(int tipo)
{
    static const auto colonne = [](int t) {
        Schema s;
        DichiaraSchemaScadenze(s);
        QStringList l;
        for (const ColumnDecl& c : s.findTable(QLatin1String(kTabelle[t].Vive))->columns) l << c.name;
        return l;
    };
    static const QStringList clienti = colonne(0), fornitori = colonne(1);
    return tipo == 1 ? fornitori : clienti;
}

QStringList ColonneAggiornateDaSessione(int tipo)
{
    QStringList l;
    for (const char* c : kAggiornate) l << QLatin1String(c);
    if (TabelleSessione(tipo).Clienti)
        for (const char* c : kSoloClienti) l << QLatin1String(c);
    return l;
}

// These identify the instalment and are written on insert alone: a NUMERORATA changed in the
// session does not reach a live row that already exists.
QStringList ColonneSoloInserite()
{
    QStringList l;
    for (const char* c : kSoloInserite) l << QLatin1String(c);
    return l;
}

// Holds the module by reference, so the module must outlive the session object. The kind is
// reduced to 0 or 1 here, and the later tests on tipo_ count on that.
TSessioneScadenze::TSessioneScadenze(TDataModuleScadPagF& modulo, int tipo)
    : modulo_(modulo), tipo_(tipo == 1 ? 1 : 0),
      tabella_(std::make_unique<TTabellaLavoro>(
          modulo.Contesto()->IBDatabase1, DichiarazioneEditaSca(), qint16(modulo.Contesto()->GetNumUser()),
          TChiaveSessione{QStringLiteral("CODICESESSIONE"), QStringLiteral("CODICESESSIONEEDITASCACOUNTER")}))
{
}

// Defined here because unique_ptr needs the complete TTabellaLavoro to delete it.
TSessioneScadenze::~TSessioneScadenze() = default;

TTabXForm& TSessioneScadenze::Contesto() const { return *modulo_.Contesto(); }

qint64 TSessioneScadenze::NuovaSessione() { return tabella_->NuovaSessione(); }

void TSessioneScadenze::Azzera(qint64 sessione) { tabella_->EliminaSessione(sessione); }

qint64 TSessioneScadenze::Inizializza(qint64 sessione, const QString& composizione, const ParametriSql& parametri,
                                      bool storico)
{
    // The target columns must stand in the order numerata selects them, NRIGA first and then
    // ColonneSessione; a change to one side has to be made on the other.
    return tabella_->CopiaInSessione(sessione, QStringList{QStringLiteral("NRIGA")} + ColonneSessione(tipo_),
                                     numerata(tipo_, composizione, storico), parametri);
}

void TSessioneScadenze::OrdinaGrigliaPerRiga(int situazione)
{
    plat::Database& db = Contesto().IBDatabase1;
    // No stored layout yet: the grid opens in its own order, which is the
    // session's.
    if (!EsisteTabella(QStringLiteral("STOASP1"), db)) return;
    TAmbitoScrittura ambito(db, Contesto().IBTransaction1);
    const ParametriSql chiave{{QStringLiteral("PROGETTO"), modulo_.CodiceProgetto ? modulo_.CodiceProgetto : 520},
                              {QStringLiteral("SITUAZIONE"), situazione},
                              {QStringLiteral("UTENTE"), Contesto().GetNumUser()}};
    const QString dove =
        QStringLiteral(" WHERE CODICEPROGETTO = :PROGETTO AND CODICESITUAZIONE = :SITUAZIONE AND CODICEUTENTE = :UTENTE");
    // Clearing comes first: in the reverse order it would also wipe the 10 just given to NRIGA,
    // and the grid would have no sort column left.
    ambito.Esegui(QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO = NULL") + dove, chiave);
    ambito.Esegui(QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO = 10") + dove + QStringLiteral(" AND NOMECAMPO = 'NRIGA'"),
                  chiave);
    ambito.Conferma();
}

// When saving, an open lock transaction is committed first, and a database error there does not
// stop the release. Otherwise the commit is skipped and the check call alone deals with the lock.
void TSessioneScadenze::RilasciaBlocco(qint64 sessione, bool perSalvare)
{
    plat::Transaction& tr = tipo_ == 1 ? modulo_.TransactionLockEditaScaFor : modulo_.TransactionLockEditaScaCli;
    if (perSalvare && tr.inTransaction()) {
        try {
            tr.commit();
        } catch (const plat::DbError&) {
            // Released by the restart below all the same.
        }
    }
    const QString codice = QString::number(sessione);
    tipo_ == 1 ? modulo_.CheckLockEditaScaFor(codice, false) : modulo_.CheckLockEditaScaCli(codice, false);
}

// Writes the session back with one MERGE keyed on CODICEINTERNO. Live rows that differ are
// updated, session rows with no live counterpart are inserted, and equal rows are left untouched.
// Nothing is deleted: a row taken out of the session stays in the live table.
void TSessioneScadenze::Salva(qint64 sessione)
{
    const QStringList aggiornate = ColonneAggiornateDaSessione(tipo_);
    QStringList assegnazioni, differenze;
    for (const QString& c : aggiornate) {
        assegnazioni << QStringLiteral("%1 = S.%1").arg(c);
        // IS DISTINCT FROM treats NULL as a value: NULL against NULL is equal, NULL against 0 is a
        // difference. With <> a change to or from NULL would compare as unknown and not be saved.
        differenze << QStringLiteral("T.%1 IS DISTINCT FROM S.%1").arg(c);
    }
    // Column list and value list of the insert are both built from this one list, which keeps them
    // aligned.
    const QStringList inserite = aggiornate + ColonneSoloInserite();
    const QString sql =
        QStringLiteral("MERGE INTO %1 T USING (SELECT * FROM EDITASCA WHERE CODICESESSIONE = :SESSIONE) S "
                       "ON T.CODICEINTERNO = S.CODICEINTERNO "
                       "WHEN MATCHED AND (%5) THEN UPDATE SET %2 "
                       "WHEN NOT MATCHED THEN INSERT (%3) VALUES (%4)")
            .arg(QLatin1String(TabelleSessione(tipo_).Vive), assegnazioni.join(QStringLiteral(", ")), elenco(inserite),
                 elenco(inserite, QStringLiteral("S.")), differenze.join(QStringLiteral(" OR ")));
    plat::Database& db = Contesto().IBDatabase1;
    plat::Transaction tr(&db);
    TAmbitoScrittura ambito(db, tr);
    ambito.Esegui(sql, {{kSessione, sessione}});
    tr.commit();
}

namespace {

// For changes to the session copy: runs on the context's main transaction, confirms it and returns
// the number of rows touched.
qint64 eseguiSuPrincipale(TTabXForm& ctx, const QString& sql, qint64 sessione)
{
    TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
    const qint64 n = ambito.Esegui(sql, {{kSessione, sessione}});
    ambito.Conferma();
    return n;
}

// In a transaction of its own, committed: the live rows as others left them.
qint64 eseguiInProprio(TTabXForm& ctx, const QString& sql, qint64 sessione)
{
    plat::Transaction tr(&ctx.IBDatabase1);
    TAmbitoScrittura ambito(ctx.IBDatabase1, tr);
    const qint64 n = ambito.Esegui(sql, {{kSessione, sessione}});
    tr.commit();
    return n;
}

} // namespace

// Marks the copy; the live rows keep their value until Salva.
qint64 TSessioneScadenze::SegnaTuttoRichiesta(qint64 sessione)
{
    return eseguiSuPrincipale(Contesto(),
                              QStringLiteral("UPDATE EDITASCA SET EMESSARICHIESTAPAGAMENTO = 1 WHERE CODICESESSIONE = :SESSIONE"),
                              sessione);
}

// Grouped instalments are left out, and a NULL in RAGGRUPPATO counts as not grouped. The other
// rows become 1 whatever they held, so an unpaid bill at 2 is marked paid too.
qint64 TSessioneScadenze::SegnaTuttoPagato(qint64 sessione)
{
    return eseguiSuPrincipale(Contesto(),
                              QStringLiteral("UPDATE EDITASCA SET PAGATO = 1 WHERE CODICESESSIONE = :SESSIONE AND "
                                             "COALESCE(RAGGRUPPATO, 0) = 0"),
                              sessione);
}

// Counts the session rows whose flags differ from the live ones. NULL reads as 0 on both sides,
// and so does a live row that is absent: PAGATO 1 in the session against no live row counts, 0
// against none does not. For payments RAGGRUPPATO is compared as well, because it decides which
// rows the payment marking touches.
int TSessioneScadenze::DifferenzeDalVivo(qint64 sessione, bool pagato)
{
    const QString differenza =
        pagato ? QStringLiteral("COALESCE(E.PAGATO, 0) <> COALESCE(V.PAGATO, 0) OR "
                                "COALESCE(E.RAGGRUPPATO, 0) <> COALESCE(V.RAGGRUPPATO, 0)")
               : QStringLiteral("COALESCE(E.EMESSARICHIESTAPAGAMENTO, 0) <> COALESCE(V.EMESSARICHIESTAPAGAMENTO, 0)");
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM EDITASCA E LEFT JOIN %1 V ON V.CODICEINTERNO = E.CODICEINTERNO "
                                       "WHERE E.CODICESESSIONE = :SESSIONE AND (%2)")
                            .arg(QLatin1String(TabelleSessione(tipo_).Vive), differenza);
    plat::Database& db = Contesto().IBDatabase1;
    TransazionePropria tr(&db);
    plat::Statement s(&db, &tr.tr);
    ImpostaIstruzione(s, sql, {{kSessione, sessione}});
    s.execQuery();
    // COUNT returns one row even for an empty session, so the field can be read without testing
    // for the end.
    const int n = s.field(0).asInteger();
    s.close();
    return n;
}

// The session copy is not changed here. Unless SegnaTuttoRichiesta marks it too, DifferenzeDalVivo
// reports these rows and a later Salva writes the old value back.
qint64 TSessioneScadenze::SegnaTuttoRichiestaVive(qint64 sessione)
{
    return eseguiInProprio(Contesto(),
                              QStringLiteral("UPDATE %1 SET EMESSARICHIESTAPAGAMENTO = 1 WHERE CODICEINTERNO IN "
                                             "(SELECT E.CODICEINTERNO FROM EDITASCA E WHERE E.CODICESESSIONE = :SESSIONE)")
                                  .arg(QLatin1String(TabelleSessione(tipo_).Vive)),
                              sessione);
}

// Whether a row is grouped is read from the session copy, not from the live row being updated.
qint64 TSessioneScadenze::SegnaTuttoPagatoVive(qint64 sessione)
{
    return eseguiInProprio(Contesto(),
                              QStringLiteral("UPDATE %1 SET PAGATO = 1 WHERE CODICEINTERNO IN "
                                             "(SELECT E.CODICEINTERNO FROM EDITASCA E WHERE E.CODICESESSIONE = :SESSIONE "
                                             "AND COALESCE(E.RAGGRUPPATO, 0) = 0)")
                                  .arg(QLatin1String(TabelleSessione(tipo_).Vive)),
                              sessione);
}

// Copies the query header and its instalments into the history tables under a new number, which it
// returns. Both inserts share one transaction, so no header is committed without its rows. The
// rows come from the live table: session edits enter the archive only after Salva.
qint32 TSessioneScadenze::Storicizza(qint32 testata, const QString& titolo, const QString& composizione,
                                     const ParametriSql& parametri)
{
    const TTabelleSessione& t = TabelleSessione(tipo_);
    plat::Database& db = Contesto().IBDatabase1;
    const qint32 id = Contesto().ValoreGeneratore(QStringLiteral("IDSTOSCACLITCOUNTER")).toInt();
    // Each name is both inserted and selected, so it must exist in the live header table and in
    // the history one.
    static const QStringList copiate = {
        QStringLiteral("DATASTAMPA"),          QStringLiteral("DATASCADENZAINIZIALE"), QStringLiteral("DATASCADENZAFINALE"),
        QStringLiteral("CODICEBANCA"),         QStringLiteral("CODICECLIFOR"),         QStringLiteral("CODICEPAGAMENTO"),
        QStringLiteral("CODICETIPOPAGAMENTO"), QStringLiteral("TIPOREPORT"),           QStringLiteral("CODICENSBANCA"),
        QStringLiteral("SELEZIONE"),           QStringLiteral("SELEZIONE1"),           QStringLiteral("DATADOCUMENTOINIZIALE"),
        QStringLiteral("DATADOCUMENTOFINALE"), QStringLiteral("ORDINAMENTO"),          QStringLiteral("NOTECREDITODETR")};
    plat::Transaction tr(&db);
    TAmbitoScrittura ambito(db, tr);
    // A parameter in a select list has no column to take its type from, hence the casts. The title
    // has to fit in 100 characters.
    const QString testataSql = QStringLiteral("INSERT INTO %1 (ID, TITOLO, %2) SELECT CAST(:NUOVO AS INTEGER), CAST(:TITOLO AS "
                                 "VARCHAR(100)), %2 FROM %3 WHERE ID = :TESTATA")
                                   .arg(QLatin1String(t.TestateStorico), elenco(copiate), QLatin1String(t.Testate));
    const ParametriSql testataPar{
        {QStringLiteral("NUOVO"), id}, {QStringLiteral("TITOLO"), titolo}, {QStringLiteral("TESTATA"), testata}};
    // Any count but 1 means there is no header with that ID; the exception leaves before the rows
    // are copied and before the commit.
    if (ambito.Esegui(testataSql, testataPar) != 1) {
        ambito.Registra(testataSql, testataPar);
        throw ErroreScrittura(plat::DbError(QStringLiteral("l'interrogazione %1 non esiste").arg(testata)), testataSql);
    }
    const QStringList colonne = QStringList{QStringLiteral("NRIGA")} + ColonneSessione(tipo_);
    ParametriSql p = parametri;
    // Added to a copy of the caller's parameters, so the composition must not use the name
    // NUOVATESTATA itself.
    p.emplace_back(QStringLiteral("NUOVATESTATA"), id);
    ambito.Esegui(QStringLiteral("INSERT INTO %1 (CODICETESTATA, %2) SELECT CAST(:NUOVATESTATA AS INTEGER), O$.* FROM (%3) O$")
                      .arg(QLatin1String(t.RigheStorico), elenco(colonne), numerata(tipo_, composizione, false)),
                  p);
    tr.commit();
    return id;
}

} // namespace warf
