// The session commands that bring paid instalments into the ledger: the
// posting of paid instalments, the paid mark of one instalment, the bank
// list and the hand-over of bills to the bank.
#include "accounting/instalments/PagamentiScadenze.h"

#include <QVariant>
#include <functional>
#include <vector>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/Registrazioni.h"
#include "accounting/instalments/ContPagForm.h"
#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/EditaScadFrames.h"
#include "accounting/instalments/InsDataGiroEffettiBancaForm.h"
#include "accounting/instalments/IntScadForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

const QString kDifferenze = QStringLiteral(
    "Operazione non consentita: rilevate differenze nelle scadenze tra la situazione storicizzata e la situazione attuale");
const QString kInEditazione =
    QStringLiteral("Attenzione: una o più scadenze tra quelle selezionate è già in editazione da parte di un altro utente");
// Ends in a carriage return because the exception text is appended right after it, on a new line
// of the message.
const QString kErroreScadenze = QStringLiteral("Errore interno durante l'aggiornamento delle scadenze:\r");
// Shown once the live and history rows have been written and the session update or one of the
// commits fails; a failure in those earlier writes uses kErroreScadenze instead.
const QString kErroreSessione =
    QStringLiteral("Errore interno durante l'aggiornamento della sessione di editazione scadenze:\r");
// The bills of a session: heads and ungrouped rows.
const QString kEffetti = QStringLiteral("COALESCE(E.CODICEINTRAGGRUPP, 0) <= 0");

// Type 1 selects the supplier tables; any other value, not just 0, falls to the customer ones. The
// names go straight into SQL text, so they must stay fixed literals.
QString vive(int tipo) { return tipo == 1 ? QStringLiteral("SCADFOR") : QStringLiteral("SCADCLI"); }
QString righeStorico(int tipo) { return tipo == 1 ? QStringLiteral("STOSCAFORR") : QStringLiteral("STOSCACLIR"); }
// A session text that is empty or not a number becomes 0 here without an error, so callers test
// for an open session or a non-empty code first.
qint64 numeroSessione(const TIntScadForm& f) { return f.CodiceSessioneEdit.toLongLong(); }

// The two known exception types carry their message as a QString and are tried first; anything
// else goes through what(), read as UTF-8.
QString testoErrore(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (const auto* c = dynamic_cast<const ErroreContabilita*>(&e)) return c->testo();
    return QString::fromUtf8(e.what());
}

qint64 conta(plat::Database& db, const QString& sql, const ParametriSql& p)
{
    // Stays 0 when the callback is not run for a row. A database error is not caught here and
    // reaches the caller.
    qint64 n = 0;
    LeggiRiga(db, sql, p, [&](const plat::Statement& s) { n = s.field(0).asInt64(); });
    return n;
}

// A statement on a transaction; the rows it touched.
qint64 esegui(plat::Database& db, plat::Transaction& tr, const QString& sql, const ParametriSql& p)
{
    // Joins the transaction if it is already open, so several calls in a row form one unit.
    // Nothing is committed or rolled back here: each caller must do that itself, on success and on
    // failure.
    tr.startIfNeeded();
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, p);
    s.execQuery();
    const qint64 n = s.rowsAffected();
    s.close();
    return n;
}

// The active test comes first so that a closed query is never asked whether it is empty.
bool haRighe(TIntScadForm& f) { return f.EditaScad_Query.active() && !f.EditaScad_Query.isEmpty(); }

// An invalid QVariant stands for "no current row"; riapri then has just the row number to go by.
QVariant chiaveCorrente(TIntScadForm& f)
{
    return haRighe(f) ? f.EditaScad_Query.fieldByName(QStringLiteral("CODICEINTERNO")).value() : QVariant();
}

// The session list reopened on that instalment (or on the same row), its
// count and row shown again.
void riapri(TIntScadForm& f, const QVariant& chiave)
{
    plat::Query& q = f.EditaScad_Query;
    // Read before the reopening, which would lose it; 0 when the list was closed.
    const int riga = q.active() ? q.recNo() : 0;
    RiapriListaAggiornata(q, QStringLiteral("CODICEINTERNO"), chiave, riga);
    // The edit frame may not exist in the window, in which case the list is reopened and no count
    // or row is refreshed.
    if (auto* v = f.findChild<TEditaScadEdit1Frame*>()) {
        v->SettaTotScadenze();
        v->MostraRiga();
    }
}

// Carries a failed marking of the bills out of the registration writer. It does not derive from
// std::exception, so a handler for that type does not catch it; giroEffetti catches it by its own
// type.
struct ErroreMarche {
    QString testo;
};

} // namespace

// ---------------------------------------------------------------- differences

int DifferenzeContabilizzazionePagati(TTabXForm& ctx, int tipo, const QString& sessione)
{
    // The two flags are compared through COALESCE, so NULL and 0 count as equal; the other columns
    // use IS DISTINCT FROM, where NULL against 0 is a difference but NULL against NULL is not.
    // With the LEFT JOIN, a session row whose live row is gone meets NULLs and is counted as soon
    // as one compared column holds a value. PAGATO is not compared, so a changed paid mark alone
    // does not show up here.
    const QString sql =
        QStringLiteral(
            "SELECT COUNT(*) FROM EDITASCA E LEFT JOIN %1 V ON V.CODICEINTERNO = E.CODICEINTERNO WHERE "
            "E.CODICESESSIONE = :SESSIONE AND (COALESCE(E.CONTABILIZZATO, 0) <> COALESCE(V.CONTABILIZZATO, 0) OR "
            "COALESCE(E.CODICEINTRAGGRUPP, 0) <> COALESCE(V.CODICEINTRAGGRUPP, 0) OR E.DATADOCUMENTO IS DISTINCT FROM "
            "V.DATADOCUMENTO OR E.NUMERODOCUMENTO IS DISTINCT FROM V.NUMERODOCUMENTO OR E.LINEADOCUMENTO IS DISTINCT "
            "FROM V.LINEADOCUMENTO OR E.IMPORTORATA IS DISTINCT FROM V.IMPORTORATA OR E.DATASCADENZA IS DISTINCT FROM "
            "V.DATASCADENZA OR E.CODICEPAGAMENTO IS DISTINCT FROM V.CODICEPAGAMENTO OR E.NUMERORATA IS DISTINCT FROM "
            "V.NUMERORATA OR E.CODICEPERSONA IS DISTINCT FROM V.CODICEPERSONA OR E.TIPODOC IS DISTINCT FROM V.TIPODOC)")
            .arg(vive(tipo));
    return int(conta(ctx.IBDatabase1, sql, {{QStringLiteral("SESSIONE"), sessione.toLongLong()}}));
}

int DifferenzeGiroEffetti(TTabXForm& ctx, int tipo, const QString& sessione)
{
    // Each column adds a clause with a leading OR, which works because the statement below already
    // opens the bracket with the test for a missing live row. Unlike the posting check,
    // CONTABILIZZATO is compared without COALESCE, so NULL against 0 counts as a difference here.
    QString confronti;
    for (const char* c : {"IMPORTORATA", "CODICENSBANCA", "TIPOPAGAMENTO", "DATASCADENZA", "PAGATO", "CONTABILIZZATO",
                          "ID_GIRO_EFFETTO_A_BANCA"})
        confronti += QStringLiteral(" OR E.%1 IS DISTINCT FROM V.%1").arg(QLatin1String(c));
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM EDITASCA E LEFT JOIN %1 V ON V.CODICEINTERNO = E.CODICEINTERNO "
                                       "WHERE E.CODICESESSIONE = :SESSIONE AND (V.CODICEINTERNO IS NULL%2)")
                            .arg(vive(tipo), confronti);
    return int(conta(ctx.IBDatabase1, sql, {{QStringLiteral("SESSIONE"), sessione.toLongLong()}}));
}

// ---------------------------------------------------------------- bills to the bank: the portfolio check

void CheckGiroCassaEffetti(TIntScadForm& f)
{
    // Cleared first, so every early return below leaves the session an ordinary one; the flag
    // becomes true only through the last read.
    f.ModoGiroEffetti = false;
    // Customer sessions only: type 0 with a session code.
    if (f.TipoScadenze != 0 || f.CodiceSessioneEdit.isEmpty()) return;
    TTabXForm& c = *f.Contesto();
    const ParametriSql p{{QStringLiteral("SESSIONE"), numeroSessione(f)}};
    bool portafoglio = false;
    try {
        LeggiRiga(c.IBDatabase1,
                  QStringLiteral("SELECT COUNT(*), COUNT(NULLIF(E.CODICENSBANCA, 0)), COUNT(DISTINCT NULLIF(E.CODICENSBANCA, "
                                 "0)), COUNT(NULLIF(E.TIPOPAGAMENTO, 0)), SUM(CASE WHEN POSITION('TipoPagamentoRiba=SI' IN "
                                 "T.REGOLE) > 0 THEN 1 ELSE 0 END) FROM EDITASCA E LEFT JOIN TIPIPAG T ON T.CODICE = "
                                 "E.TIPOPAGAMENTO WHERE E.CODICESESSIONE = :SESSIONE AND ") +
                      kEffetti,
                  p, [&](const plat::Statement& s) {
                      const qint64 t = s.field(0).asInt64();
                      // Every bill needs a bank and a collection-order payment type, and the bank
                      // must be the same. Five bills on one bank give 5, 5, 1, 5, 5 and pass; if
                      // one has no bank the second count is 4 and the session fails. An empty
                      // session fails too, since its count of distinct banks is 0, not 1.
                      portafoglio = s.field(1).asInt64() == t && s.field(2).asInt64() == 1 &&
                                    s.field(3).asInt64() == t && s.field(4).asInt64() == t;
                  });
        if (!portafoglio) return;
        // The check above proved that the bills share one bank, so the first row can answer for
        // the whole session.
        LeggiRiga(c.IBDatabase1,
                  QStringLiteral("SELECT FIRST 1 B.CRITERI_CONTAB_SCAD_RIBA FROM EDITASCA E LEFT JOIN BANCHE B ON B.CODICE = "
                                 "E.CODICENSBANCA WHERE E.CODICESESSIONE = :SESSIONE AND ") +
                      kEffetti + QStringLiteral(" ORDER BY E.NRIGA"),
                  p, [&](const plat::Statement& s) { f.ModoGiroEffetti = s.field(0).asInt64() == 1; });
    } catch (const std::exception&) {
        // Not readable: an ordinary session.
        f.ModoGiroEffetti = false;
    }
}

// ---------------------------------------------------------------- posting of paid instalments

void ContabilizzaPagati(TIntScadForm& f)
{
    if (!f.SessioneAperta()) return;
    TTabXForm& c = *f.Contesto();
    // Only a historicised session is compared with the live rows before posting; an ordinary
    // session goes straight on.
    if (f.ModoStorico && DifferenzeContabilizzazionePagati(c, f.TipoScadenze, f.CodiceSessioneEdit) > 0) {
        Avviso(kDifferenze);
        return;
    }
    // Taken before the posting window opens, so the list can return to the same instalment after
    // its rows have been read again.
    const QVariant chiave = chiaveCorrente(f);
    {
        TContPagForm w(&f, f.ModuloScadenze, f.CodiceSessioneEdit, f.TipoScadenze);
        w.ModoStorico = f.ModoStorico;
        // Set before CaricaAnteprima, and for customer sessions only. The flag is the one
        // CheckGiroCassaEffetti worked out for the session.
        if (f.TipoScadenze == 0) w.ImpostaEmissionePagamenti(f.ModoGiroEffetti);
        if (!w.CaricaAnteprima()) {
            Avviso(QStringLiteral(
                "Non è stata individuata nessuna scadenza contabilizzabile nella sessione di editazione corrente"));
            return;
        }
        w.showModal();
        // Read while the window still exists. A posting from a historicised session does not mark
        // the session as modified.
        if (!f.ModoStorico && w.EseguitaContabilizzazione()) f.SessioneModificata = true;
    }
    // Reached whether or not something was posted, since the window was shown; the refusals above
    // leave the list untouched.
    riapri(f, chiave);
}

// ---------------------------------------------------------------- paid mark

void SegnaScadPagata(TIntScadForm& f)
{
    if (f.ModoStorico || !f.SessioneAperta()) return;
    if (!haRighe(f)) {
        Avviso(QStringLiteral("Nessuna scadenza selezionata"));
        return;
    }
    plat::Query& q = f.EditaScad_Query;
    // Reads the row the query stands on at the moment of the call. After the move to a group head
    // below, the same calls therefore return the head's values.
    const auto intero = [&](const char* n) { return q.fieldByName(QLatin1String(n)).asInt64(); };
    if (intero("RAGGRUPPATO") == 1) {
        if (plat::messageDlg(QStringLiteral("Scadenza raggruppata: impossibile assegnare pagato alla singola scadenza. "
                                            "Mi posiziono sulla scadenza capogruppo?"),
                             plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes)
            return;
        // A grouped row holds its head's CODICEINTERNO in CODICEINTRAGGRUPP: a member with 57
        // there moves the list to instalment 57. The command then goes on with the head, through
        // the same checks as for a row picked directly.
        const qint64 capo = intero("CODICEINTRAGGRUPP");
        if (f.EditaScad_Grid->RicercaInCorso()) f.EditaScad_Grid->AnnullaRicerca();
        if (!q.locate(QStringLiteral("CODICEINTERNO"), capo)) {
            Avviso(QStringLiteral("Attenzione: la scadenza raggruppata \"") + QString::number(capo) +
                   QStringLiteral("\" di riferimento non è stata trovata in questa interrogazione"));
            return;
        }
    }
    // States 1, 2 and 3 each refuse with their own message; 0 and any other value go on.
    switch (intero("PAGATO")) {
    case 1:
        Avviso(QStringLiteral("La scadenza selezionata risulta già pagata"));
        return;
    case 2:
        Avviso(QStringLiteral("La scadenza selezionata risulta insoluta"));
        return;
    case 3:
        Avviso(QStringLiteral("Per la scadenza selezionata risulta già pagato l'insoluto"));
        return;
    default:
        break;
    }
    if (intero("CONTABILIZZATO") == 1) {
        Avviso(QStringLiteral("La scadenza selezionata è già contabilizzata"));
        return;
    }
    // The sign tells the roles apart: a head has a negative CODICEINTRAGGRUPP, a member the
    // positive code of its head, an ungrouped row 0 or NULL. The bill filter "<= 0" rests on the
    // same rule.
    const bool capogruppo = intero("CODICEINTRAGGRUPP") < 0;
    if (!Conferma(capogruppo ? QStringLiteral("Scadenza capogruppo: assegnare lo stato di pagato alla scadenza corrente "
                                              "ed anche alle singole scadenze raggruppate?")
                             : QStringLiteral("Settare pagata la scadenza selezionata?")))
        return;
    const qint64 codice = intero("CODICEINTERNO");
    f.CodiceScadenza = QString::number(codice);
    TTabXForm& c = *f.Contesto();
    try {
        // For a head, the first condition marks the head itself and the second its members: with
        // code 57, row 57 and the rows with CODICEINTRAGGRUPP 57 and RAGGRUPPATO 1. For an
        // ungrouped instalment only the first is expected to match. The live table is not written
        // here, just the session's copy.
        esegui(c.IBDatabase1, c.IBTransaction1,
               QStringLiteral("UPDATE EDITASCA SET PAGATO = 1 WHERE CODICESESSIONE = :SESSIONE AND (CODICEINTERNO = :CODICE "
                              "OR (CODICEINTRAGGRUPP = :CODICE AND RAGGRUPPATO = 1))"),
               {{QStringLiteral("SESSIONE"), numeroSessione(f)}, {QStringLiteral("CODICE"), codice}});
        // Makes the mark permanent but keeps the transaction usable, as the context shares it with
        // other commands.
        c.IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        c.IBTransaction1.rollbackRetaining();
        Errore(QStringLiteral("Errore interno durante l'assegnazione pagato:\r") + testoErrore(e));
        return;
    }
    // Set after the commit, so a failed update does not leave the session flagged as modified.
    f.SessioneModificata = true;
    riapri(f, codice);
}

// ---------------------------------------------------------------- bank list

void ContabilizzaDistinta(TIntScadForm& f)
{
    // A bank list is a historicised query.
    if (!f.ModoStorico || !f.SessioneAperta()) return;
    TTabXForm& c = *f.Contesto();
    TDataModuleScadPagF& dm = *f.ModuloScadenze;
    // The setting decides which mark a row needs before it can be posted: "1" asks for the payment
    // request to be issued, anything else for the row to be paid. The column name chosen next is
    // used in the count and in the three updates, so they cannot drift apart.
    const bool emissione = c.ValoreTabX(QStringLiteral("TipoControlloContabScad"), false).trimmed() == QLatin1String("1");
    const QString stato = emissione ? QStringLiteral("EMESSARICHIESTAPAGAMENTO") : QStringLiteral("PAGATO");
    const bool fornitori = f.TipoScadenze == 1;
    const QString sessione = f.CodiceSessioneEdit;
    const auto bloccaTestata = [&](bool b) {
        return fornitori ? dm.CheckLockStoScaF(f.IDInterrogazione, b) : dm.CheckLockStoScaC(f.IDInterrogazione, b);
    };
    const auto bloccaSessione = [&](bool b) {
        return fornitori ? dm.CheckLockEditaScaFor(sessione, b) : dm.CheckLockEditaScaCli(sessione, b);
    };
    // The live rows must be written through this transaction, the one CheckLockEditaSca works with
    // for the same type; from another one the update would run into the session's own locks.
    plat::Transaction& trBlocco = fornitori ? dm.TransactionLockEditaScaFor : dm.TransactionLockEditaScaCli;
    // Releases the locks on every way out, early returns and exceptions included, session first
    // and header last. It is declared after the lambdas it calls, so it is destroyed before them.
    // Being armed before the first lock, it also runs when a lock is refused.
    struct Rilascio {
        std::function<void()> f;
        ~Rilascio() { f(); }
    } rilascio{[&] {
        bloccaSessione(false);
        bloccaTestata(false);
    }};

    if (!bloccaTestata(true)) {
        Avviso(QStringLiteral("Attenzione: l'interrogazione selezionata è in uso da parte di un altro utente o è stata "
                              "eliminata"));
        return;
    }
    if (!bloccaSessione(true)) {
        Avviso(kInEditazione);
        return;
    }
    const ParametriSql ps{{QStringLiteral("SESSIONE"), sessione.toLongLong()}};
    // The postable rows of the list still to be paid (or issued).
    const QString daSegnare = QStringLiteral("SELECT E.CODICEINTERNO FROM EDITASCA E WHERE E.CODICESESSIONE = :SESSIONE AND ") +
                              kEffetti + QStringLiteral(" AND COALESCE(E.CONTABILIZZATO, 0) = 0 AND COALESCE(E.%1, 0) = 0").arg(stato);
    const qint64 nonSegnate = conta(c.IBDatabase1, QStringLiteral("SELECT COUNT(*) FROM (") + daSegnare + QLatin1Char(')'), ps);
    if (nonSegnate > 0) {
        const QString domanda =
            emissione ? QStringLiteral("Nella distinta sono state trovate 1 o più scadenze non emesse.\rProcedo a settare "
                                       "emesse tali scadenze?\r(Operazione necessaria per procedere alla contabilizzazione)")
                      : QStringLiteral("Nella distinta sono state trovate 1 o più scadenze non pagate.\rProcedo a settare "
                                       "pagate tali scadenze?\r(Operazione necessaria per procedere alla contabilizzazione)");
        // Without the marks the list cannot be posted, so a refusal ends the command here and the
        // guard releases the locks.
        if (plat::messageDlg(domanda, plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes) return;
        // The live rows are written on the transaction that holds them:
        // nobody can take them in between.
        plat::Transaction& main = c.IBTransaction1;
        main.startIfNeeded();
        const QString inDistinta = QStringLiteral(" SET %1 = 1 WHERE CODICEINTERNO IN (").arg(stato) + daSegnare + QLatin1Char(')');
        bool vivoScritto = false;
        try {
            // Live and history rows come before the session rows: their subselect looks for
            // session rows still unmarked, and the session update below removes exactly that
            // condition.
            esegui(c.IBDatabase1, trBlocco, QStringLiteral("UPDATE ") + vive(f.TipoScadenze) + inDistinta, ps);
            vivoScritto = true;
            ParametriSql pt = ps;
            // The header code is needed by the history update alone, so it goes into a copy; ps
            // stays fit for the statements that have just :SESSIONE.
            pt.emplace_back(QStringLiteral("TESTATA"), f.IDInterrogazione.toLongLong());
            esegui(c.IBDatabase1, main,
                   QStringLiteral("UPDATE ") + righeStorico(f.TipoScadenze) + inDistinta +
                       QStringLiteral(" AND CODICETESTATA = :TESTATA"),
                   pt);
        } catch (const std::exception& e) {
            // Two transactions may hold writes at this point, so both are rolled back.
            trBlocco.rollbackRetaining();
            main.rollbackRetaining();
            Errore(kErroreScadenze + testoErrore(e));
            return;
        }
        try {
            // Repeats the conditions of daSegnare directly on the session rows, so the same rows
            // get the mark in all three tables.
            esegui(c.IBDatabase1, main,
                   QStringLiteral("UPDATE EDITASCA E SET E.%1 = 1 WHERE E.CODICESESSIONE = :SESSIONE AND ").arg(stato) + kEffetti +
                       QStringLiteral(" AND COALESCE(E.CONTABILIZZATO, 0) = 0 AND COALESCE(E.%1, 0) = 0").arg(stato),
                   ps);
            trBlocco.commitRetaining();
            main.commitRetaining();
        } catch (const std::exception& e) {
            trBlocco.rollbackRetaining();
            main.rollbackRetaining();
            Errore((vivoScritto ? kErroreSessione : kErroreScadenze) + testoErrore(e));
            return;
        }
        // The rows committed, the same transaction holds them again at once.
        try {
            // Setting the key to itself changes no value but makes the transaction the writer of
            // each row, which keeps others from updating it until the next commit or rollback. It
            // covers every row of the session, grouped members included, not just those marked
            // above.
            esegui(c.IBDatabase1, trBlocco,
                   QStringLiteral("UPDATE %1 SET CODICEINTERNO = CODICEINTERNO WHERE CODICEINTERNO IN (SELECT "
                                  "E.CODICEINTERNO FROM EDITASCA E WHERE E.CODICESESSIONE = :SESSIONE)")
                       .arg(vive(f.TipoScadenze)),
                   ps);
        } catch (const plat::DbError&) {
            // Taken by another user meanwhile: the posting below still
            // writes the session, the live marks are tried at the end.
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore intero il lock delle scadenze:\r") + testoErrore(e));
            return;
        }
    }

    const QVariant chiave = chiaveCorrente(f);
    bool contabilizzato = false;
    {
        TContPagForm w(&f, f.ModuloScadenze, sessione, f.TipoScadenze);
        // The marks committed above stay in place when nothing can be posted; only the posting is
        // given up.
        if (!w.CaricaAnteprima()) {
            Avviso(QStringLiteral("Non è stata individuata nessuna scadenza contabilizzabile nella distinta corrente"));
            return;
        }
        w.showModal();
        // Copied out because the window is gone by the time the marks are written.
        contabilizzato = w.EseguitaContabilizzazione();
    }
    if (contabilizzato) {
        // The posted marks of the session, as the posting committed them
        // (the lock's snapshot is older), go to the held live rows one by one.
        std::vector<std::pair<qint64, qint64>> marche;
        {
            TransazioneLettura lettura(&c.IBDatabase1);
            plat::Statement s(&c.IBDatabase1, lettura.get());
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT CODICEINTERNO, ID_CONTABILIZZATO FROM EDITASCA WHERE CODICESESSIONE = "
                                             ":SESSIONE AND CONTABILIZZATO = 1"),
                              ps);
            s.execQuery();
            // The pairs are gathered first and the reading transaction ends with this block,
            // before any of the writes begin.
            for (; !s.eof(); s.next()) marche.emplace_back(s.field(0).asInt64(), s.field(1).asInt64());
            s.close();
        }
        const QString marca = QStringLiteral(" SET CONTABILIZZATO = 1, ID_CONTABILIZZATO = :REGISTRAZIONE WHERE CODICEINTERNO = :CODICE");
        // Writes the same marks to whichever table and transaction it is given, one update per
        // instalment. The statement is closed after each run so that it can be set up again for
        // the next pair; the commit is left to the caller.
        const auto scriviMarche = [&](plat::Transaction& t, const QString& tabella) {
            plat::Statement s(&c.IBDatabase1, &t);
            for (const auto& [codice, registrazione] : marche) {
                ImpostaIstruzione(s, QStringLiteral("UPDATE ") + tabella + marca,
                                  {{QStringLiteral("REGISTRAZIONE"), registrazione}, {QStringLiteral("CODICE"), codice}});
                s.execQuery();
                s.close();
            }
        };
        // Live and history marks are written and committed apart. A failure here is reported and
        // the history is still attempted, and a failure there does not undo live marks already
        // committed.
        try {
            trBlocco.startIfNeeded();
            scriviMarche(trBlocco, vive(f.TipoScadenze));
            trBlocco.commitRetaining();
        } catch (const std::exception& e) {
            trBlocco.rollbackRetaining();
            Errore(kErroreScadenze + testoErrore(e));
        }
        try {
            TransazionePropria propria(&c.IBDatabase1);
            scriviMarche(propria.tr, righeStorico(f.TipoScadenze));
            propria.tr.commit();
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore interno durante l'aggiornamento dello storico:\r") + testoErrore(e));
        }
    }
    // Runs before the guard releases the locks, which happens when the function returns.
    riapri(f, chiave);
}

// ---------------------------------------------------------------- bills to the bank

namespace {

// The checks of a hand-over and what it needs: false after the combined
// refusal.
struct TGiroEffetti {
    // Filled by ControlliGiro and meaningful only when it returns true: on a refusal some members
    // may already hold values from the first read.
    qint64 Effetti = 0;
    double Valore = 0;
    QDate Scadenza;
    QString Causale;
};

bool ControlliGiro(TIntScadForm& f, TGiroEffetti& g)
{
    TTabXForm& c = *f.Contesto();
    const ParametriSql p{{QStringLiteral("SESSIONE"), numeroSessione(f)}};
    bool ok = false;
    try {
        LeggiRiga(c.IBDatabase1,
                  QStringLiteral("SELECT COUNT(*), SUM(E.IMPORTORATA), COUNT(NULLIF(E.CODICENSBANCA, 0)), COUNT(DISTINCT "
                                 "NULLIF(E.CODICENSBANCA, 0)), COUNT(NULLIF(E.TIPOPAGAMENTO, 0)), SUM(CASE WHEN "
                                 "POSITION('TipoPagamentoRiba=SI' IN T.REGOLE) > 0 THEN 1 ELSE 0 END), COUNT(DISTINCT "
                                 "E.DATASCADENZA), SUM(CASE WHEN COALESCE(E.PAGATO, 0) = 0 THEN 1 ELSE 0 END), "
                                 "SUM(COALESCE(E.CONTABILIZZATO, 0)) FROM EDITASCA E LEFT JOIN TIPIPAG T ON T.CODICE = "
                                 "E.TIPOPAGAMENTO WHERE E.CODICESESSIONE = :SESSIONE AND ") +
                      kEffetti,
                  p, [&](const plat::Statement& s) {
                      const qint64 t = s.field(0).asInt64();
                      g.Effetti = t;
                      g.Valore = s.field(1).asFloat();
                      // Each bill must have a bank and a collection-order payment type, be unpaid
                      // and be posted, with one bank and one due date for the whole set. For three
                      // bills the counts after the total are 3, 1, 3, 3, 1, 3, 3. An empty session
                      // is refused because its count of distinct banks is 0.
                      ok = s.field(2).asInt64() == t && s.field(3).asInt64() == 1 && s.field(4).asInt64() == t &&
                           s.field(5).asInt64() == t && s.field(6).asInt64() == 1 && s.field(7).asInt64() == t &&
                           s.field(8).asInt64() == t;
                  });
        if (ok) {
            // Reset so that the second read has to grant the permission itself; if it delivers no
            // row, the refusal stands.
            ok = false;
            LeggiRiga(c.IBDatabase1,
                      QStringLiteral("SELECT FIRST 1 E.DATASCADENZA, B.CRITERI_CONTAB_SCAD_RIBA, "
                                     "B.CAUSALE_GIRO_EFFETTI_A_BANCA, C.CODICE FROM EDITASCA E LEFT JOIN BANCHE B ON "
                                     "B.CODICE = E.CODICENSBANCA LEFT JOIN CAUSALI C ON C.CODICE = "
                                     "B.CAUSALE_GIRO_EFFETTI_A_BANCA WHERE E.CODICESESSIONE = :SESSIONE AND ") +
                          kEffetti + QStringLiteral(" ORDER BY E.NRIGA"),
                      p, [&](const plat::Statement& s) {
                          // The first bill's date and bank stand for the whole set, since the
                          // first read allowed just one of each.
                          g.Scadenza = s.field(0).asDate();
                          g.Causale = s.field(2).asString().trimmed();
                          // The bank must use the bills-account criterion and name a ledger
                          // reason, and the join on CAUSALI must find that reason: a code with no
                          // matching row there gives a NULL fourth field and a refusal.
                          ok = s.field(1).asInt64() == 1 && !g.Causale.isEmpty() && !s.field(3).isNull();
                      });
        }
    } catch (const std::exception&) {
        // A database error ends in the same combined message as a failed check.
        ok = false;
    }
    if (!ok)
        Avviso(QStringList{QStringLiteral("Operazione non consentita"), QString(),
                           QStringLiteral("Le scadenze presenti nella schermata \"edita scadenze\" devono risultare tutte "
                                          "abbinate alla stessa banca"),
                           QString(), QStringLiteral("- La banca unica presente non prevede giro in cassa effetti"),
                           QStringLiteral("- Selezionate scadenze con date diverse, giro possibile solo con tutte scadenze "
                                          "nella stessa data."),
                           QStringLiteral("- Selezionate scadenze che non sono contabilizzate con giro in cassa effetti"),
                           QStringLiteral("- Selezionate scadenze che risultano già segnate pagate.")}
                   .join(QStringLiteral("\r\n")));
    return ok;
}

void giroEffetti(TIntScadForm& f, bool storico)
{
    if (!f.SessioneAperta()) return;
    TTabXForm& c = *f.Contesto();
    if (storico && DifferenzeGiroEffetti(c, f.TipoScadenze, f.CodiceSessioneEdit) > 0) {
        Avviso(kDifferenze);
        return;
    }
    TGiroEffetti g;
    if (!ControlliGiro(f, g)) return;
    TInsDataGiroEffettiBancaForm d(&f);
    // Count, value and proposed date are handed over before the dialog is shown; the user can then
    // confirm a registration date other than the due date.
    d.NumeroEffetti = int(g.Effetti);
    d.ValoreEffetti = g.Valore;
    d.SetDataRegistrazione(g.Scadenza);
    if (d.ShowModal() != plat::mrOk) return;
    const QDate data = d.DataRegistrazione();

    TDataModuleContabF* contabile = new TDataModuleContabF(f.TabX, &f);
    // Deletes the module on every exit. The raw pointer remains a variable of its own because the
    // writer below takes its address, and both are declared before the writer so that they outlive
    // it.
    const std::unique_ptr<TDataModuleContabF> libera(contabile);
    TCausale causale;
    if (!contabile->DecodificaCausale(g.Causale, causale)) {
        Errore(QStringLiteral("Errore interno durante la lettura della causale \"") + g.Causale + QLatin1Char('"'));
        return;
    }
    TRegistrazione r;
    // The entry is reset before its fields are filled, as a later reset would wipe them.
    TDataModuleContabF::ResetPNota(r.PNota);
    r.PNota.DataRegistrazione = data;
    r.PNota.Esercizio = QStringLiteral("C");
    r.PNota.Causale = causale.Codice;
    r.PNota.Importo = g.Valore;
    TDataModuleContabF::AggiungiMovimentiCausale(r.Movimenti, causale, g.Valore, g.Valore, 0);

    plat::Transaction& tr = c.IBTransaction1;
    tr.startIfNeeded();
    TScriviDBRegistrazione scrittore(&contabile, tr);
    const ParametriSql ps{{QStringLiteral("SESSIONE"), numeroSessione(f)}};
    // The bills marked in the registration's own commit.
    scrittore.PrimaDellaConferma = [&](const TRegistrazione& reg, plat::Transaction& t) {
        // A fresh copy at each call, so the registration code is not appended twice to the shared
        // list.
        ParametriSql p = ps;
        p.emplace_back(QStringLiteral("REGISTRAZIONE"), reg.PNota.CodiceInterno);
        try {
            // For a historicised session the live rows are marked directly and the session copy is
            // not; for an ordinary one it is the other way round, and the live table is left alone
            // here.
            if (storico)
                esegui(c.IBDatabase1, t,
                       QStringLiteral("UPDATE %1 SET PAGATO = 1, ID_GIRO_EFFETTO_A_BANCA = :REGISTRAZIONE WHERE "
                                      "CODICEINTERNO IN (SELECT E.CODICEINTERNO FROM EDITASCA E WHERE E.CODICESESSIONE = "
                                      ":SESSIONE AND %2)")
                           .arg(vive(f.TipoScadenze), kEffetti),
                       p);
            else
                esegui(c.IBDatabase1, t,
                       QStringLiteral("UPDATE EDITASCA E SET E.PAGATO = 1, E.ID_GIRO_EFFETTO_A_BANCA = :REGISTRAZIONE "
                                      "WHERE E.CODICESESSIONE = :SESSIONE AND ") +
                           kEffetti,
                       p);
        } catch (const plat::DbError& e) {
            // Changing the type lets the handlers below tell a failure in marking the bills from
            // one in the registration itself.
            throw ErroreMarche{e.text()};
        }
    };
    try {
        scrittore.ScriviRegistrazione(r);
    } catch (const ErroreMarche& e) {
        Errore(QStringLiteral("Operazione fallita:\r") +
               (storico ? QStringLiteral("Errore durante l'aggiornamento delle scadenze\r")
                        : QStringLiteral("Errore durante l'aggiornamento delle scadenze in editazione\r")) +
               e.testo);
        return;
    } catch (const ErroreContabilita& e) {
        Errore(e.testo());
        return;
    }
    // The historicised case wrote the live rows, so the session has no pending change to flag.
    if (!storico) f.SessioneModificata = true;
    // The current key is read as the argument, before riapri reopens the list.
    riapri(f, chiaveCorrente(f));
    plat::messageDlg(QStringLiteral("Giro effetti a banca effettuato"), plat::MsgType::Confirmation, plat::mbOK);
}

} // namespace

void EditaSta_GiroEffettiBanca(TIntScadForm& f) { giroEffetti(f, false); }
void EditaSta_GiroEffettiBanca_Sto(TIntScadForm& f) { giroEffetti(f, true); }

// ---------------------------------------------------------------- hooks

void CollegaPagamentiScadenze(TIntScadForm& form)
{
    // The hooks capture nothing and work on the form passed at each call, so they hold no
    // reference to the form they are set on.
    form.ContabilizzaPagati = [](TIntScadForm& f) { ContabilizzaPagati(f); };
    form.CausaliPagamento = [](TIntScadForm& f) { SegnaScadPagata(f); };
    form.ContabilizzaDistinta = [](TIntScadForm& f) { ContabilizzaDistinta(f); };
    // The choice follows ModoStorico at the time of the command, not at the time the hooks are
    // attached, so a window that changes mode needs no new hook.
    form.GiroEffettiBanca = [](TIntScadForm& f) {
        if (f.ModoStorico)
            EditaSta_GiroEffettiBanca_Sto(f);
        else
            EditaSta_GiroEffettiBanca(f);
    };
    form.ControlloGiroEffetti = [](TIntScadForm& f) { CheckGiroCassaEffetti(f); };
}

} // namespace warf
