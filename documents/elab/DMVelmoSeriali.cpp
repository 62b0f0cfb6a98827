// The serial register through a unit's life: load, commitment, unload and
// their cancellations, each with the check its caller runs first. All on
// the main transaction.
#include <QLocale>
#include <QVariant>
#include <vector>

#include "documents/core/seriali/SerialeSostituto.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/DMVelmoMovimentiTipi.h"
#include "documents/elab/StiliElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

using movimenti::Testo;

void avviso(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK); }

QString testoErrore(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e)) return db->text();
    return QString::fromUtf8(e.what());
}

// Groups thousands the Italian way for the dialogs: 12345 becomes "12.345".
QString numero(qint64 n) { return QLocale(QLocale::Italian).toString(n); }

// The line of a document header; `tabella` is one of our own table names.
QVariant lineaDocumento(TTabXForm& ctx, const QString& tabella, qint64 id)
{
    // The table name is joined into the text because SQL cannot bind an identifier; the callers in
    // this unit pass a name through tabellaAmmessa first. Database errors are left to the caller,
    // which words its own message.
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    ImpostaIstruzione(st, QStringLiteral("SELECT LINEA FROM ") + tabella + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id}});
    st.execQuery();
    // A missing document gives a null QVariant, the same result as a header whose LINEA is NULL.
    const QVariant l = st.eof() ? QVariant() : st.field(0).v;
    st.close();
    return l;
}

// One statement, committed retaining; rolled back retaining after an error
// message when it fails.
bool scrivi(TTabXForm& ctx, const QString& sql, const ParametriSql& par)
{
    // Commit and rollback act on the shared main transaction, so they also settle any work a
    // caller left pending on it. An UPDATE that matches no row is not an error and still gives
    // true.
    try {
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        ImpostaIstruzione(st, sql, par);
        st.execQuery();
        st.close();
        ctx.IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        // A rollback that fails in turn is swallowed, so that the user sees the first error, the
        // one that explains the failure.
        try {
            ctx.IBTransaction1.rollbackRetaining();
        } catch (...) {
        }
        plat::messageDlg(QStringLiteral("Errore interno durante l'aggiornamento di ANASERMAG\r") + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// The rows of a document's row table and their key column.
struct RigheDoc {
    // Both names are joined into SQL text, so they must come from the fixed pairs of righeDi and
    // not from input.
    QString righe, chiave;
};

// Only the header tables of the step reach a statement.
bool tabellaAmmessa(const QString& tabella, std::initializer_list<const char*> ammesse)
{
    // The match is exact, including case. The name then becomes part of a statement, which is why
    // each step lists its header tables and refuses the others with a message before any SQL runs.
    for (const char* a : ammesse)
        if (tabella == QLatin1String(a)) return true;
    plat::messageDlg(QStringLiteral("Errore interno: tabella ") + tabella + QStringLiteral(" non ammessa"),
                     plat::MsgType::Error, plat::mbOK);
    return false;
}

// Pairs a header table with its row table and the column that points back to the header. Any name
// not listed falls through to the RIGHEDDT pair, which is how "DDT" gets its answer, so a new
// table must be added here as well as in the lists of tabellaAmmessa.
RigheDoc righeDi(const QString& tabella)
{
    if (tabella == QLatin1String("FATTURE")) return {QStringLiteral("RIGHE"), QStringLiteral("CODICEFATTURA")};
    if (tabella == QLatin1String("FATTURECAR")) return {QStringLiteral("RIGHEFATTURECAR"), QStringLiteral("CODICEFATTURA")};
    if (tabella == QLatin1String("DDTCAR")) return {QStringLiteral("RIGHEDDTCAR"), QStringLiteral("CODICEDOCUMENTO")};
    return {QStringLiteral("RIGHEDDT"), QStringLiteral("CODICEDOCUMENTO")};
}

// What each check requires of a register row's references.
enum class Regola { Richiesto, Vuoto };
// The field web governs the reference to the web order; impegno governs both the id and the row
// number of the committing order.
struct RegoleVerifica {
    Regola web, impegno;
};

} // namespace

// `passo` 0 commitment, 1 its cancellation, 2 unload.
bool TDataModuleVelmoElab::verificaSeriali(const QString& righe, const QString& chiave, const QString& idDocumento,
                                           int passo)
{
    // Indexed directly by passo, so the value must be 0, 1 or 2. A unit already holding a
    // RIFIDORDIMPEGNO but no web reference fails step 0 with "ha già il rif. ID ord. impegno", and
    // fails steps 1 and 2 earlier, for the missing web reference.
    static const RegoleVerifica regole[] = {{Regola::Vuoto, Regola::Vuoto},
                                            {Regola::Richiesto, Regola::Richiesto},
                                            {Regola::Richiesto, Regola::Richiesto}};
    const RegoleVerifica& r = regole[passo];
    TTabXForm& ctx = *Contesto();
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    // The LEFT JOIN keeps document rows whose serial is not in the register; they arrive with a
    // NULL CODICEBARCODE, which becomes the first refusal below. Rows without a serial are left
    // out, so a document with no serials passes. The column order matters, because the tests
    // address the fields by position.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT R.SERIALE, A.CODICEBARCODE, A.RIFLINEADOCINGRESSO, A.RIFIDDOCINGRESSO, "
                                     "A.RIFNRIGADOCINGRESSO, A.RIFIDORDWEB, A.RIFIDORDIMPEGNO, A.RIFNRIGAORDIMPEGNO, "
                                     "A.RIFLINEADOCUSCITA, A.RIFIDDOCUSCITA, A.RIFNRIGADOCUSCITA FROM ") +
                          righe + QStringLiteral(" R LEFT JOIN ANASERMAG A ON A.CODICEBARCODE = R.SERIALE WHERE R.") + chiave +
                          QStringLiteral(" = :ID AND R.SERIALE IS NOT NULL"),
                      {{QStringLiteral("ID"), movimenti::IdDocumento(idDocumento)}});
    st.execQuery();
    QString problema;
    // The loop stops at the first problem, so the user gets one message about one serial. There is
    // no ORDER BY, so which faulty serial is named first is not fixed.
    for (; !st.eof() && problema.isEmpty(); st.next()) {
        const QString s = QStringLiteral("\"") + Testo(st.field(0).v) + QStringLiteral("\"");
        // The index is the column position in the select: 1 is the register's barcode, 2 to 4 the
        // entry references, 5 the web order, 6 and 7 the commitment, 8 to 10 the exit. Inserting a
        // column means renumbering the chain below.
        const auto vuoto = [&](int i) { return Testo(st.field(i).v).isEmpty(); };
        const QString manca = QStringLiteral("Il seriale ") + s + QStringLiteral(" non ");
        const QString gia = QStringLiteral("Il seriale ") + s + QStringLiteral(" ");
        // The order of the tests decides which message appears when several apply. Entry
        // references are required and exit references must be empty in all three steps; just the
        // middle tests depend on the rules in r.
        if (vuoto(1)) {
            problema = QStringLiteral("Seriale ") + s +
                       QStringLiteral(" non codificato in anagrafica seriali magazzino: impossibile procedere");
        } else if (vuoto(2)) {
            problema = manca + QStringLiteral("ha il rif. linea doc. ingresso");
        } else if (vuoto(3)) {
            problema = manca + QStringLiteral("ha il rif. ID doc. ingresso");
        } else if (vuoto(4)) {
            problema = manca + QStringLiteral("ha il rif. n° riga doc. ingresso");
        } else if (r.web == Regola::Richiesto && vuoto(5)) {
            problema = manca + QStringLiteral("ha il rif. ID ord. web");
        } else if (r.web == Regola::Vuoto && !vuoto(5)) {
            problema = gia + QStringLiteral("ha già il rif. ID ord. web");
        } else if (r.impegno == Regola::Richiesto && vuoto(6)) {
            problema = manca + QStringLiteral("ha il rif. ID ord. impegno");
        } else if (r.impegno == Regola::Richiesto && vuoto(7)) {
            problema = manca + QStringLiteral("ha il rif. n° riga ord. impegno");
        } else if (r.impegno == Regola::Vuoto && !vuoto(6)) {
            problema = gia + QStringLiteral("ha già il rif. ID ord. impegno");
        } else if (r.impegno == Regola::Vuoto && !vuoto(7)) {
            problema = gia + QStringLiteral("ha già il rif. n° riga ord. impegno");
        } else if (!vuoto(8)) {
            problema = gia + QStringLiteral("ha già il rif. linea doc. uscita");
        } else if (!vuoto(9)) {
            problema = gia + QStringLiteral("ha già il rif. ID doc. uscita");
        } else if (!vuoto(10)) {
            problema = gia + QStringLiteral("ha già il rif. n° riga doc. uscita");
        }
    }
    st.close();
    if (problema.isEmpty()) return true;
    avviso(problema);
    return false;
}

// The check for ImpegnoArticoliAnaSerMag: the units must have entered and must carry no web order,
// no commitment and no exit reference.
bool TDataModuleVelmoElab::VerificaImpegnoAnaSerMag(const QString& id)
{
    return verificaSeriali(QStringLiteral("RIGHEORDC"), QStringLiteral("CODICEDOCUMENTO"), id, 0);
}

// The check for AnnullaImpegnoArticoliAnaSerMag: the commitment must be filled in and the unit
// must not have gone out, otherwise clearing the order references would touch a unit already
// unloaded.
bool TDataModuleVelmoElab::VerificaAnnullaImpegnoAnaSerMag(const QString& id)
{
    return verificaSeriali(QStringLiteral("RIGHEORDC"), QStringLiteral("CODICEDOCUMENTO"), id, 1);
}

// The check for ScaricaSerialeAnaSerMag, with the same table list. It reads the rows of the
// outgoing document but asks for the references of an earlier commitment.
bool TDataModuleVelmoElab::VerificaScaricaAnaSerMag(const QString& id, const QString& tabella)
{
    if (!tabellaAmmessa(tabella, {"DDT", "FATTURE"})) return false;
    const RigheDoc r = righeDi(tabella);
    return verificaSeriali(r.righe, r.chiave, id, 2);
}

// Reads the order's web reference, then marks in one UPDATE the register units found on the
// order's rows. It does not check their state itself; VerificaImpegnoAnaSerMag must have passed
// first, or existing references are overwritten.
bool TDataModuleVelmoElab::ImpegnoArticoliAnaSerMag(const QString& idTesto)
{
    TTabXForm& ctx = *Contesto();
    const qint64 id = movimenti::IdDocumento(idTesto);
    QVariant web;
    try {
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("SELECT RIFIDWEB FROM ORDC WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        st.execQuery();
        if (!st.eof()) web = st.field(0).v;
        st.close();
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante l'impegno dei seriali\r") + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    // EXISTS limits the update to serials on the order; without it the other register rows would
    // be changed too, with a NULL row number. If a serial stands on rows 3 and 7, the subselect
    // stores 3. An empty web reference is stored as NULL, and the order id is bound under three
    // names, one for each place it is used.
    return scrivi(ctx,
                  QStringLiteral("UPDATE ANASERMAG A SET RIFIDORDWEB = :WEB, RIFIDORDIMPEGNO = :ID, RIFNRIGAORDIMPEGNO = "
                                 "(SELECT FIRST 1 R.NRIGA FROM RIGHEORDC R WHERE R.CODICEDOCUMENTO = :ID1 AND R.SERIALE = "
                                 "A.CODICEBARCODE ORDER BY R.NRIGA) WHERE EXISTS (SELECT 1 FROM RIGHEORDC R WHERE "
                                 "R.CODICEDOCUMENTO = :ID2 AND R.SERIALE = A.CODICEBARCODE)"),
                  {{QStringLiteral("WEB"), Testo(web).isEmpty() ? QVariant() : web},
                   {QStringLiteral("ID"), id},
                   {QStringLiteral("ID1"), id},
                   {QStringLiteral("ID2"), id}});
}

// The units are found through the serials on the order's rows, so this must run while those rows
// still exist and still carry the same serials.
bool TDataModuleVelmoElab::AnnullaImpegnoArticoliAnaSerMag(const QString& idTesto)
{
    return scrivi(*Contesto(),
                  QStringLiteral("UPDATE ANASERMAG SET RIFIDORDWEB = NULL, RIFIDORDIMPEGNO = NULL, RIFNRIGAORDIMPEGNO = NULL "
                                 "WHERE CODICEBARCODE IN (SELECT SERIALE FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND "
                                 "SERIALE IS NOT NULL)"),
                  {{QStringLiteral("ID"), movimenti::IdDocumento(idTesto)}});
}

// Marks the units on the document's rows as gone out: exit references filled and PRESENTE set to 0
// in the same statement, so the two cannot disagree. The document line is read first because it is
// part of the exit reference.
bool TDataModuleVelmoElab::ScaricaSerialeAnaSerMag(const QString& idTesto, const QString& tabella)
{
    if (!tabellaAmmessa(tabella, {"DDT", "FATTURE"})) return false;
    TTabXForm& ctx = *Contesto();
    const qint64 id = movimenti::IdDocumento(idTesto);
    const RigheDoc r = righeDi(tabella);
    QVariant linea;
    try {
        linea = lineaDocumento(ctx, tabella, id);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante lo scarico dei seriali\r") + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    // Here too EXISTS selects the units and the subselect takes the lowest row number holding the
    // serial. The table and key names come from righeDi; the values are bound.
    return scrivi(ctx,
                  QStringLiteral("UPDATE ANASERMAG A SET RIFLINEADOCUSCITA = :LINEA, RIFIDDOCUSCITA = :ID, PRESENTE = 0, "
                                 "RIFNRIGADOCUSCITA = (SELECT FIRST 1 R.NRIGA FROM ") +
                      r.righe + QStringLiteral(" R WHERE R.") + r.chiave +
                      QStringLiteral(" = :ID1 AND R.SERIALE = A.CODICEBARCODE ORDER BY R.NRIGA) WHERE EXISTS (SELECT 1 FROM ") +
                      r.righe + QStringLiteral(" R WHERE R.") + r.chiave + QStringLiteral(" = :ID2 AND R.SERIALE = A.CODICEBARCODE)"),
                  {{QStringLiteral("LINEA"), linea},
                   {QStringLiteral("ID"), id},
                   {QStringLiteral("ID1"), id},
                   {QStringLiteral("ID2"), id}});
}

// Unlike the cancellation of a commitment, this finds the units by the exit reference stored on
// them and not by the document's rows. The header must still exist, because LINEA is read from it.
bool TDataModuleVelmoElab::AnnullaScaricaSerialeAnaSerMag(const QString& idTesto, const QString& tabella)
{
    if (!tabellaAmmessa(tabella, {"DDT", "FATTURE"})) return false;
    TTabXForm& ctx = *Contesto();
    const qint64 id = movimenti::IdDocumento(idTesto);
    QVariant linea;
    try {
        linea = lineaDocumento(ctx, tabella, id);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante l'annullamento dello scarico dei seriali\r") + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    // Both halves of the reference must match. With a null LINEA the comparison is never true, so
    // nothing is changed and the result is still true. PRESENTE returns to 1 together with the
    // clearing of the references.
    return scrivi(ctx,
                  QStringLiteral("UPDATE ANASERMAG SET RIFLINEADOCUSCITA = NULL, RIFIDDOCUSCITA = NULL, RIFNRIGADOCUSCITA = "
                                 "NULL, PRESENTE = 1 WHERE RIFLINEADOCUSCITA = :LINEA AND RIFIDDOCUSCITA = :ID"),
                  {{QStringLiteral("LINEA"), linea}, {QStringLiteral("ID"), id}});
}

// Undoes a load by deleting the register rows that the document brought in. It carries its own
// check and needs no separate verification call.
bool TDataModuleVelmoElab::AnnullaCaricaSerialeAnaSerMag(const QString& idTesto, const QString& tabella)
{
    if (!tabellaAmmessa(tabella, {"DDTCAR", "FATTURECAR"})) return false;
    TTabXForm& ctx = *Contesto();
    const qint64 id = movimenti::IdDocumento(idTesto);
    try {
        const QVariant linea = lineaDocumento(ctx, tabella, id);
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        // Counts units of this load that have moved on to an order or an exit. RIFLINEADOCUSCITA
        // is compared as text, so an empty string counts as unset just like NULL; the other
        // references count as soon as they are not NULL.
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE RIFLINEADOCINGRESSO = :LINEA AND "
                                         "RIFIDDOCINGRESSO = :ID AND (RIFIDORDWEB IS NOT NULL OR RIFNRIGAORDWEB IS NOT NULL "
                                         "OR RIFIDORDIMPEGNO IS NOT NULL OR RIFNRIGAORDIMPEGNO IS NOT NULL OR "
                                         "COALESCE(RIFLINEADOCUSCITA, '') <> '' OR RIFIDDOCUSCITA IS NOT NULL OR "
                                         "RIFNRIGADOCUSCITA IS NOT NULL)"),
                          {{QStringLiteral("LINEA"), linea}, {QStringLiteral("ID"), id}});
        st.execQuery();
        const qint64 mossi = st.eof() ? 0 : st.field(0).asInt64();
        st.close();
        // All or nothing: one unit that has moved on keeps the whole load in place. The rollback
        // comes before the dialog, so the transaction holds no pending work while the message
        // waits for the user, but it also drops work a caller left uncommitted.
        if (mossi > 0) {
            ctx.IBTransaction1.rollbackRetaining();
            avviso(QStringLiteral("Impossibile rimuovere il seriale da AnaSerMag in quanto è già stato movimentato!"));
            return false;
        }
        // scrivi reports its own failures and returns false without throwing, so the catch below
        // does not show a second message for the same error.
        return scrivi(ctx,
                      QStringLiteral("DELETE FROM ANASERMAG WHERE RIFLINEADOCINGRESSO = :LINEA AND RIFIDDOCINGRESSO = :ID"),
                      {{QStringLiteral("LINEA"), linea}, {QStringLiteral("ID"), id}});
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante l'annullamento del carico dei seriali\r") + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// The result is the modo for CaricaSerialeAnaSerMag: 0 stops the load, 1 replaces known units
// after copying them to the history, 2 updates them in place. New serials are inserted under both
// 1 and 2, so a document whose serials are all unknown gives 1 without a question.
int TDataModuleVelmoElab::VerificaCaricaAnaSerMag(const QString& idTesto, bool daDDTCar)
{
    TTabXForm& ctx = *Contesto();
    const qint64 id = movimenti::IdDocumento(idTesto);
    const RigheDoc r = righeDi(daDDTCar ? QStringLiteral("DDTCAR") : QStringLiteral("FATTURECAR"));
    // The rows a refusal is about, one line each after its text: "Riga N:
    // code" (and the extension, and the serial when asked); `resto` follows
    // "FROM <rows> R" and binds :ID.
    const auto righeIndicate = [&](const QString& resto, bool conSeriale) {
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT R.NRIGA, R.CODICEARTICOLO, R.ESTENSIONECODICE, R.SERIALE FROM ") + r.righe +
                              QStringLiteral(" R") + resto + QStringLiteral(" ORDER BY R.NRIGA"),
                          {{QStringLiteral("ID"), id}});
        QString testo;
        for (st.execQuery(); !st.eof(); st.next()) {
            // Each row starts with a carriage return, which both breaks the line in the dialog and
            // lets the caller count the rows. Two rows give a text like "\rRiga 3: ABC\rRiga 5:
            // DEF X".
            testo += QStringLiteral("\rRiga ") + QString::number(st.field(0).asInt64()) + QStringLiteral(": ") +
                     Testo(st.field(1).v);
            if (const QString e = Testo(st.field(2).v); !e.isEmpty()) testo += QLatin1Char(' ') + e;
            if (conSeriale) testo += QStringLiteral(" (seriale ") + Testo(st.field(3).v) + QLatin1Char(')');
        }
        st.close();
        return testo;
    };
    try {
        // c[0] is the number of document rows whose serial is already in the register; c[1] to
        // c[6] count how many of those have a status, a presence, an entry, a web order, a
        // commitment and an exit, in the order of the select.
        qint64 c[7] = {0, 0, 0, 0, 0, 0, 0};
        {
            plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
            ImpostaIstruzione(st,
                              QStringLiteral("SELECT COUNT(*), "
                                             "SUM(IIF(COALESCE(A.STATUS, 0) <> 0, 1, 0)), "
                                             "SUM(IIF(COALESCE(A.PRESENTE, 0) <> 0, 1, 0)), "
                                             "SUM(IIF(COALESCE(A.RIFIDDOCINGRESSO, 0) <> 0, 1, 0)), "
                                             "SUM(IIF(COALESCE(A.RIFIDORDWEB, 0) <> 0, 1, 0)), "
                                             "SUM(IIF(COALESCE(A.RIFIDORDIMPEGNO, 0) <> 0, 1, 0)), "
                                             "SUM(IIF(COALESCE(A.RIFIDDOCUSCITA, 0) <> 0, 1, 0)) FROM ") +
                                  r.righe + QStringLiteral(" R JOIN ANASERMAG A ON A.CODICEBARCODE = R.SERIALE WHERE R.") +
                                  r.chiave + QStringLiteral(" = :ID AND R.SERIALE IS NOT NULL"),
                              {{QStringLiteral("ID"), id}});
            st.execQuery();
            // SUM over no rows gives NULL, which is read as 0, so a document without known serials
            // leaves every counter at zero.
            if (!st.eof())
                for (int i = 0; i < 7; ++i) c[i] = st.field(i).isNull() ? 0 : st.field(i).asInt64();
            st.close();
        }
        int esito = 1;
        if (c[0] > 0) {
            bool soloCodificati = true;
            // True when the known serials carry no state at all. They can then be taken in by
            // updating the existing register rows, which is what the answer 2 asks for.
            for (int i = 1; i < 7; ++i) soloCodificati = soloCodificati && c[i] == 0;
            if (soloCodificati) {
                esito = plat::messageDlg(QStringLiteral("Nel documento sono presenti ") + numero(c[0]) +
                                             QStringLiteral(" seriali già codificati. Proseguire facendoli entrare?\r\r"
                                                            "(Eventuali altri seriali non codificati verranno creati)"),
                                         plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes
                            ? 2
                            : 0;
            } else if (c[6] > 0) {
                // Units with an exit are coming back, so the answer is 1: their old record goes to
                // the history and a fresh one is created.
                esito = plat::messageDlg(QStringLiteral("Nel documento sono presenti ") + numero(c[0]) +
                                             QStringLiteral(" seriali già caricati. Proseguire facendoli entrare nuovamente?"),
                                         plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes
                            ? 1
                            : 0;
            } else {
                // The rows whose serial is in use and has not gone out.
                avviso(QStringLiteral("Attenzione: nel documento sono presenti dei seriali già codificati ma che non "
                                      "risultano usciti") +
                       righeIndicate(QStringLiteral(" JOIN ANASERMAG A ON A.CODICEBARCODE = R.SERIALE WHERE R.") + r.chiave +
                                     QStringLiteral(" = :ID AND R.SERIALE IS NOT NULL AND (COALESCE(A.STATUS, 0) <> 0 OR "
                                                    "COALESCE(A.PRESENTE, 0) <> 0 OR COALESCE(A.RIFIDDOCINGRESSO, 0) <> 0 OR "
                                                    "COALESCE(A.RIFIDORDWEB, 0) <> 0 OR COALESCE(A.RIFIDORDIMPEGNO, 0) <> 0)"),
                                     true));
                // Example: 3 known serials, 2 of them present and none gone out, give c[0] = 3,
                // c[2] = 2 and c[6] = 0. The load is refused without a question, and the message
                // lists the rows concerned.
                esito = 0;
            }
        }
        // Runs just when the load would otherwise go ahead, so a refusal is not followed by a
        // second message.
        if (esito != 0 && ValoreTabX(QStringLiteral("AbilitaSerialiVirtuali"), false) == QLatin1String("1")) {
            // Both extensions are compared through COALESCE, so an article without one matches
            // whether it is stored as NULL or as an empty string. A serial that is NULL or empty
            // counts as not given.
            const QString senza = righeIndicate(
                QStringLiteral(" JOIN ANAMAG M ON M.CODICE = R.CODICEARTICOLO AND COALESCE(M.ESTENSIONE, '') = "
                               "COALESCE(R.ESTENSIONECODICE, '') WHERE R.") +
                    r.chiave + QStringLiteral(" = :ID AND COALESCE(R.SERIALE, '') = '' AND M.TIPOARTICOLO = 'F'"),
                false);
            if (!senza.isEmpty()) {
                // The number of carriage returns is the number of rows, since righeIndicate writes
                // one before each. The same text is then appended as the list.
                avviso(QStringLiteral("Sono presenti ") + numero(senza.count(QLatin1Char('\r'))) +
                       QStringLiteral(" articoli senza seriale specificato. Impossibile proseguire.") + senza);
                esito = 0;
            }
        }
        return esito;
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante la verifica dei seriali\r") + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return 0;
    }
}

bool TDataModuleVelmoElab::CaricaSerialeAnaSerMag(const QString& idTesto, bool daDDTCar, int modo)
{
    // The 0 of VerificaCaricaAnaSerMag, or any other value, ends here before anything is read or
    // written.
    if (modo != 1 && modo != 2) return false;
    TTabXForm& ctx = *Contesto();
    const qint64 id = movimenti::IdDocumento(idTesto);
    const QString tabella = daDDTCar ? QStringLiteral("DDTCAR") : QStringLiteral("FATTURECAR");
    const RigheDoc r = righeDi(tabella);
    // A copy of a document row held in memory, so that the reading cursor is closed before the
    // register is written.
    struct Riga {
        int nriga;
        QString codice, estensione, seriale, ubicazione, cartone;
    };
    try {
        QVariant linea;
        QString magazzino;
        {
            plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
            ImpostaIstruzione(st,
                              QStringLiteral("SELECT A.LINEA, L.MAGAZZINOCOLLEGATO FROM ") + tabella +
                                  QStringLiteral(" A LEFT JOIN LINEE L ON L.NOME = A.LINEA WHERE A.ID = :ID"),
                              {{QStringLiteral("ID"), id}});
            st.execQuery();
            if (!st.eof()) {
                linea = st.field(0).v;
                magazzino = Testo(st.field(1).v);
            }
            st.close();
        }
        // Just the DDTCAR load stores a location, so just there does a missing or "0" linked
        // warehouse fall back to the current one.
        if (daDDTCar && (magazzino.isEmpty() || magazzino == QLatin1String("0")))
            magazzino = ctx.CaricaParametro(QStringLiteral("MagazzinoCorrente"));
        std::vector<Riga> righe;
        {
            plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
            // FATTURECAR rows are read with two NULL placeholders, which keep fields 4 and 5 valid
            // for both kinds of document. Rows without a serial are skipped, as the register is
            // keyed by the barcode.
            ImpostaIstruzione(st,
                              QStringLiteral("SELECT NRIGA, CODICEARTICOLO, ESTENSIONECODICE, SERIALE, ") +
                                  (daDDTCar ? QStringLiteral("UBICAZIONE, SERIALECARTONE") : QStringLiteral("NULL, NULL")) +
                                  QStringLiteral(" FROM ") + r.righe + QStringLiteral(" WHERE ") + r.chiave +
                                  QStringLiteral(" = :ID AND SERIALE IS NOT NULL ORDER BY NRIGA"),
                              {{QStringLiteral("ID"), id}});
            st.execQuery();
            for (; !st.eof(); st.next())
                righe.push_back(Riga{int(st.field(0).asInt64()), Testo(st.field(1).v), Testo(st.field(2).v),
                                     Testo(st.field(3).v), Testo(st.field(4).v), Testo(st.field(5).v)});
            st.close();
        }

        // Register and history writes go through this scope, and the file it names is quoted in
        // the message of each failed write.
        TAmbitoElab ambito(*this, StileTransazione::Principale, FileIstruzioni::ErroreAnaSerMag);
        const QString suggerimento = QStringLiteral("\rControllare il file ") + ambito.PercorsoFile();
        // Runs a statement directly, outside ambito; used for the savepoint commands, which are
        // not data writes.
        const auto esegui = [&](const QString& sql) {
            plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
            st.setSql(sql);
            st.execQuery();
            st.close();
        };
        bool ok = true;
        // The presence of each barcode, prepared once for the note.
        plat::Statement presenza(&ctx.IBDatabase1, &ctx.IBTransaction1);
        presenza.setSql(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE CODICEBARCODE = :BC"));
        presenza.prepare();
        // One list serves both the target columns and the select of the history copy, so the
        // positions cannot drift apart. A column added to the history belongs here.
        const QString colonneStorico = QStringLiteral(
            "CODICESERIALE, CODICEARTICOLO, ESTENSIONECODICE, CODICEBARCODE, DATACREAZIONE, STATUS, PRESENTE, "
            "RIFLINEADOCINGRESSO, RIFIDDOCINGRESSO, RIFNRIGADOCINGRESSO, RIFIDORDWEB, RIFNRIGAORDWEB, RIFIDORDIMPEGNO, "
            "RIFNRIGAORDIMPEGNO, RIFLINEADOCUSCITA, RIFIDDOCUSCITA, RIFNRIGADOCUSCITA");
        for (const Riga& g : righe) {
            // Warehouse and location are stored as a pair: if either is missing both become NULL,
            // so a location never stands without its warehouse.
            const bool conUbicazione = daDDTCar && !magazzino.isEmpty() && !g.ubicazione.isEmpty();
            const QVariant magUbic = conUbicazione ? QVariant(magazzino.toInt()) : QVariant();
            const QVariant ubic = conUbicazione ? QVariant(g.ubicazione) : QVariant();
            const QVariant box = daDDTCar && !g.cartone.isEmpty() ? QVariant(g.cartone) : QVariant();
            // Counted anew for each row, because an earlier row of the same document may just have
            // inserted the same barcode.
            presenza.setParam(QStringLiteral("BC"), g.seriale);
            presenza.execQuery();
            const qint64 presenti = presenza.eof() ? 0 : presenza.field(0).asInt64();
            presenza.close();
            // The values shared by the update and the insert. The FATTURECAR update names no
            // location or box, so it is given a shorter list that matches its own parameters.
            const ParametriSql ingresso{{QStringLiteral("LINEA"), linea},    {QStringLiteral("ID"), id},
                                        {QStringLiteral("NRIGA"), g.nriga},  {QStringLiteral("BC"), g.seriale},
                                        {QStringLiteral("MAGUBIC"), magUbic}, {QStringLiteral("UBIC"), ubic},
                                        {QStringLiteral("BOX"), box}};
            // In mode 2 the existing record keeps its serial code, and its order references are
            // not touched: VerificaCaricaAnaSerMag gives 2 just when they were all zero or NULL. A
            // failure is reported and the loop goes on with the next row.
            if (presenti > 0 && modo == 2) {
                try {
                    ambito.Esegui(QStringLiteral("UPDATE ANASERMAG SET PRESENTE = 1, RIFLINEADOCINGRESSO = :LINEA, "
                                                 "RIFIDDOCINGRESSO = :ID, RIFNRIGADOCINGRESSO = :NRIGA") +
                                      (daDDTCar ? QStringLiteral(", MAGUBIC = :MAGUBIC, UBICAZIONE = :UBIC, "
                                                                 "SERIALEBOXINGRESSO = :BOX")
                                                : QString()) +
                                      QStringLiteral(" WHERE CODICEBARCODE = :BC"),
                                  daDDTCar ? ingresso
                                           : ParametriSql{{QStringLiteral("LINEA"), linea},
                                                          {QStringLiteral("ID"), id},
                                                          {QStringLiteral("NRIGA"), g.nriga},
                                                          {QStringLiteral("BC"), g.seriale}});
                } catch (const std::exception& e) {
                    plat::messageDlg(QStringLiteral("Errore nell'aggiornamento di ANASERMAG:\r") + testoErrore(e) + suggerimento,
                                     plat::MsgType::Error, plat::mbOK);
                    ok = false;
                }
                continue;
            }
            // The history copy, the delete and the insert of a row stand or
            // fall together; a new barcode's insert alone is one statement,
            // undone by itself when it fails.
            if (presenti > 0) esegui(QStringLiteral("SAVEPOINT RIGA_ANASERMAG"));
            // Belongs to this row alone. It skips the remaining steps after a failure and decides
            // at the end whether the savepoint is released or rolled back.
            bool rigaOk = true;
            if (presenti > 0) {
                try {
                    // Must come before the delete, since it copies the old record out of
                    // ANASERMAG. The document id stored with it tells which load pushed the record
                    // into the history.
                    ambito.Esegui(QStringLiteral("INSERT INTO ANASERMAGSTORESET (") + colonneStorico +
                                      QStringLiteral(", DATAORA, IDDOCINGRESSO) SELECT ") + colonneStorico +
                                      QStringLiteral(", CURRENT_TIMESTAMP, :ID FROM ANASERMAG WHERE CODICEBARCODE = :BC"),
                                  {{QStringLiteral("ID"), id}, {QStringLiteral("BC"), g.seriale}});
                } catch (const std::exception& e) {
                    plat::messageDlg(QStringLiteral("Errore nel popolamento di ANASERMAGSTORESET:\r") + testoErrore(e) +
                                         suggerimento,
                                     plat::MsgType::Error, plat::mbOK);
                    rigaOk = false;
                }
                if (rigaOk) try {
                        ambito.Esegui(QStringLiteral("DELETE FROM ANASERMAG WHERE CODICEBARCODE = :BC"),
                                      {{QStringLiteral("BC"), g.seriale}});
                    } catch (const std::exception& e) {
                        plat::messageDlg(QStringLiteral("Errore eliminazione vecchio seriale in ANASERMAG:\r") + testoErrore(e) +
                                             suggerimento,
                                         plat::MsgType::Error, plat::mbOK);
                        rigaOk = false;
                    }
            }
            // Reached by a new barcode, or by a known one whose copy and delete both succeeded.
            // The insert names no order or exit reference, so a returning unit does not take over
            // those of its previous cycle.
            if (rigaOk) try {
                    ParametriSql par = ingresso;
                    par.push_back({QStringLiteral("COD"), g.codice});
                    // An empty extension is stored as NULL rather than as an empty string.
                    par.push_back({QStringLiteral("EST"), g.estensione.isEmpty() ? QVariant() : QVariant(g.estensione)});
                    // GEN_ID draws a new serial code, also for a returning barcode. A generator is
                    // not undone by a rollback, so a failed insert leaves a gap in the numbering.
                    ambito.Esegui(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, ESTENSIONECODICE, "
                                                 "DATACREAZIONE, PRESENTE, CODICEBARCODE, RIFLINEADOCINGRESSO, "
                                                 "RIFIDDOCINGRESSO, RIFNRIGADOCINGRESSO, MAGUBIC, UBICAZIONE, "
                                                 "SERIALEBOXINGRESSO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), :COD, "
                                                 ":EST, CURRENT_DATE, 1, :BC, :LINEA, :ID, :NRIGA, :MAGUBIC, :UBIC, :BOX)"),
                                  par);
                } catch (const std::exception& e) {
                    plat::messageDlg(QStringLiteral("Errore nel popolamento di ANASERMAG:\r") + testoErrore(e) + suggerimento,
                                     plat::MsgType::Error, plat::mbOK);
                    rigaOk = false;
                }
            // Closes the savepoint on both paths, so the next row can open one under the same
            // name. On failure the old register record comes back, including after a successful
            // delete.
            if (presenti > 0)
                esegui(rigaOk ? QStringLiteral("RELEASE SAVEPOINT RIGA_ANASERMAG")
                              : QStringLiteral("ROLLBACK TO SAVEPOINT RIGA_ANASERMAG"));
            ok = ok && rigaOk;
        }
        // Confirmed even when some rows failed: the good rows stay loaded and the failed ones have
        // each shown a message. A false result therefore does not mean that nothing was written.
        ambito.Conferma();
        return ok;
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante il carico dei seriali\r") + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Replaces the serial on an order row by the one SerialeSostituto finds, in three separately
// committed writes: the log, the order row and the P_STOINSCAR row. Reading everything first means
// the log holds the old and the new value before either table changes.
bool TDataModuleVelmoElab::RiparaZur(const QString& idTesto, const QString& seriale)
{
    TTabXForm& ctx = *Contesto();
    const qint64 id = movimenti::IdDocumento(idTesto);
    // Gives the first column of the first row as text, and an empty text when there is no row, so
    // the caller can keep its default.
    const auto leggi = [&](const QString& sql, const ParametriSql& par) {
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        ImpostaIstruzione(st, sql, par);
        st.execQuery();
        const QString v = st.eof() ? QString() : Testo(st.field(0).v);
        st.close();
        return v;
    };
    // Each call commits or rolls back by itself and shows a fixed message on failure without
    // returning a result, so one failed write neither undoes nor prevents the others.
    const auto scriviOAvvisa = [&](const QString& sql, const ParametriSql& par, const QString& errore) {
        try {
            plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
            ImpostaIstruzione(st, sql, par);
            st.execQuery();
            st.close();
            ctx.IBTransaction1.commitRetaining();
        } catch (const std::exception&) {
            try {
                ctx.IBTransaction1.rollbackRetaining();
            } catch (...) {
            }
            plat::messageDlg(errore, plat::MsgType::Error, plat::mbOK);
        }
    };
    // The zeros mean not found. They are logged as they are, and they remain when no replacement
    // exists, because the lookups are then skipped.
    QString nuovo, nriga = QStringLiteral("0"), idPortale = QStringLiteral("0");
    try {
        nuovo = SerialeSostituto(ctx.IBDatabase1, ctx.IBTransaction1, seriale);
        if (!nuovo.isEmpty()) {
            const QString n = leggi(QStringLiteral("SELECT FIRST 1 COALESCE(NRIGA, 0) FROM RIGHEORDC WHERE CODICEDOCUMENTO = "
                                                   ":ID AND SERIALE = :S"),
                                    {{QStringLiteral("ID"), id}, {QStringLiteral("S"), seriale}});
            if (!n.isEmpty()) nriga = n;
            // The session id is cast to text because RIFIDWEB is compared as text. The old serial
            // is part of the search, so this must run before P_STOINSCAR is updated.
            const QString p = leggi(QStringLiteral("SELECT FIRST 1 P.IDINSERIMENTO FROM P_STOINSCAR P JOIN ORDC O ON "
                                                   "O.RIFIDWEB = CAST(P.IDSESSIONE AS VARCHAR(40)) WHERE O.ID = :ID AND "
                                                   "P.CODICEBARCODE = :S"),
                                    {{QStringLiteral("ID"), id}, {QStringLiteral("S"), seriale}});
            if (!p.isEmpty()) idPortale = p;
        }
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante RiparaZur\r") + testoErrore(e), plat::MsgType::Error,
                         plat::mbOK);
        return false;
    }
    // Written whether or not a replacement was found, so unsuccessful attempts are recorded too,
    // with an empty final serial.
    scriviOAvvisa(QStringLiteral("INSERT INTO LOGRIPARAQOL (ID, DATAORA, IDORDINE, NRIGA, SERIALEINIZIALE, SERIALEFINALE, "
                                 "IDPSTOINSCAR) VALUES (GEN_ID(IDLOGRIPARAQOLCOUNTER, 1), CURRENT_TIMESTAMP, :ID, :NRIGA, "
                                 ":INIZIALE, :FINALE, :PORTALE)"),
                  {{QStringLiteral("ID"), id},
                   {QStringLiteral("NRIGA"), nriga.toInt()},
                   {QStringLiteral("INIZIALE"), seriale},
                   {QStringLiteral("FINALE"), nuovo},
                   {QStringLiteral("PORTALE"), idPortale.toLongLong()}},
                  QStringLiteral("Impossibile salvare storico RiparaZur"));
    // False means that no replacement exists and just the log was written. From here on the result
    // is true: it tells that a replacement was found, while a failed write is reported by its
    // message alone.
    if (nuovo.isEmpty()) return false;
    // Uses the row number read before the change, so of several rows with the old serial a single
    // one is updated.
    scriviOAvvisa(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = :NUOVO WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                  {{QStringLiteral("NUOVO"), nuovo}, {QStringLiteral("ID"), id}, {QStringLiteral("NRIGA"), nriga.toInt()}},
                  QStringLiteral("RiparaZur: Impossibile aggiornare riga ordine corrente"));
    scriviOAvvisa(QStringLiteral("UPDATE P_STOINSCAR SET CODICEBARCODE = :NUOVO WHERE IDINSERIMENTO = :P"),
                  {{QStringLiteral("NUOVO"), nuovo}, {QStringLiteral("P"), idPortale.toLongLong()}},
                  QStringLiteral("RiparaZur: Impossibile aggiornare riga carrello ordine corrente"));
    return true;
}

} // namespace warf
