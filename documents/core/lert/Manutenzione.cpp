// The deletion log of document headers, the check and repair of the row
// groups of outgoing transport notes, the linked copy of a transport note
// and the registration proposal of a purchase invoice.
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/entry/ModuloContabile.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "platform/db/Statement.h"
#include "framework/db/ErroreSql.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// The row-deletion log of a header table; empty for kinds without one.
QString logRighe(const QString& tabella)
{
    // The match is exact and case-sensitive. FATTURE, for instance, has no row log, so the empty
    // name makes AggiornaLogCancDoc skip the look-up of the reason.
    if (tabella == QLatin1String("DDT")) return QStringLiteral("LOGELIMINAZRIGDDT");
    if (tabella == QLatin1String("DDTCAR")) return QStringLiteral("LOGELIMINAZRIGDDTCAR");
    if (tabella == QLatin1String("ORDC")) return QStringLiteral("LOGELIMINAZRIGORDCLI");
    if (tabella == QLatin1String("ORDF")) return QStringLiteral("LOGELIMINAZRIGORDFOR");
    return QString();
}

// Turns a column of the current row into a statement parameter. A column the table lacks, a NULL
// and an empty text all become a null value, so header tables with different columns can feed the
// same insert.
QVariant valore(plat::Dataset& q, const char* campo)
{
    plat::Field* f = q.findField(QString::fromLatin1(campo));
    if (!f || f->isNull()) return QVariant();
    // Only text can count as empty: a numeric 0 is kept as a value, and so is a text made of
    // blanks, since nothing is trimmed here.
    if (f->isText() && f->asString().isEmpty()) return QVariant();
    return f->value();
}

void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

} // namespace

// Copies the header into LOGCANCDOC, so it has to run while the header row still exists. False
// means an unknown table, an id that is not a number, a header not found or a failed statement,
// and no message is shown for any of them.
bool TDataModuleLert::AggiornaLogCancDoc(const QString& id, const QString& tabella)
{
    // The table name is joined into the SQL text and cannot be a parameter, so only a name found
    // in TestateDocumenti() gets through.
    bool tabellaTestata = false;
    for (const TestataDocumento& t : TestateDocumenti())
        if (tabella == QLatin1String(t.tabella)) tabellaTestata = true;
    bool ok = false;
    const qint64 idNum = id.trimmed().toLongLong(&ok);
    if (!tabellaTestata || !ok) return false;
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), idNum}});
        QueryAux1.open();
        if (QueryAux1.eof()) {
            QueryAux1.close();
            return false;
        }
        // The list is filled while the cursor is still on the header, because valore reads the
        // current row. OPERATORE is the user doing the deletion, whereas OPCREAZ keeps the
        // operator stored on the header.
        ParametriSql par = {
            {QStringLiteral("OPERATORE"), ctx->GetNumUser()},
            {QStringLiteral("TABELLA"), tabella},
            {QStringLiteral("IDREC"), idNum},
            {QStringLiteral("LINEA"), valore(QueryAux1, "LINEA")},
            {QStringLiteral("TIPODOC"), valore(QueryAux1, "TIPODOCUMENTO")},
            {QStringLiteral("NUMDOC"), valore(QueryAux1, "NDOCUMENTO")},
            {QStringLiteral("DATADOC"), valore(QueryAux1, "DATADOCUMENTO")},
            {QStringLiteral("CLIENTE"), valore(QueryAux1, "CODICECLIENTE")},
            {QStringLiteral("FORNITORE"), valore(QueryAux1, "CODICEFORNITORE")},
            {QStringLiteral("OPCREAZ"), valore(QueryAux1, "OPERATORE")},
        };
        QueryAux1.close();
        // Stays null when the table has no row log or the log holds nothing for this document; the
        // entry is then written without a reason.
        QVariant causa;
        const QString log = logRighe(tabella);
        if (!log.isEmpty()) {
            // The newest row deletion decides: with entries 7 and 9 for the document, the reason
            // of 9 is taken, even when it is null and 7 has one.
            ImpostaIstruzione(QueryAux1,
                              QStringLiteral("SELECT FIRST 1 CAUANN FROM ") + log +
                                  QStringLiteral(" WHERE IDDOCUMENTO = :ID ORDER BY IDELIMINAZIONE DESC"),
                              {{QStringLiteral("ID"), idNum}});
            QueryAux1.open();
            if (!QueryAux1.eof()) causa = valore(QueryAux1, "CAUANN");
            QueryAux1.close();
        }
        par.push_back({QStringLiteral("CAUANN"), causa});
        ImpostaIstruzione(QueryAux1,
                          QStringLiteral("INSERT INTO LOGCANCDOC (ID, DATAORA, OPERATORE, TABELLA, IDRECORDELIMINATO, "
                                         "LINEA, TIPODOC, NUMDOC, DATADOC, CODICECLIENTE, CODICEFORNITORE, "
                                         "OPERATORECREAZIONE, CAUANN) VALUES (GEN_ID(IDLOGCANCDOC, 1), "
                                         "CURRENT_TIMESTAMP, :OPERATORE, :TABELLA, :IDREC, :LINEA, :TIPODOC, :NUMDOC, "
                                         "CAST(:DATADOC AS DATE), :CLIENTE, :FORNITORE, :OPCREAZ, :CAUANN)"),
                          par);
        QueryAux1.execSQL();
        // Nothing is committed here. The entry stays pending in IBTransaction1, so it is kept or
        // undone together with the other work of that transaction.
        return true;
    } catch (const std::exception&) {
        QueryAux1.close();
        return false;
    }
}

// Checks that each group of rows has a head with a description, and assigns one where it can. The
// whole note is first checked for wrong head values, then the groups are corrected one at a time,
// with messages to the user along the way. It commits or rolls back IBTransaction1 itself, so the
// caller's pending work in that transaction shares its fate.
bool TDataModuleLert::VerificaGruppiDDT(const QString& idDDT, const std::function<void()>& primaDiScrivere)
{
    TTabXForm* ctx = Contesto();
    bool okId = false;
    const qint64 id = idDDT.trimmed().toLongLong(&okId);
    if (!okId) return false;
    const ParametriSql pid = {{QStringLiteral("ID"), id}};
    // Every write of this method goes through here, so the caller's function runs before each
    // update and never for a note that needs no correction. An exception it raises is handled like
    // a failed update.
    auto esegui = [&](const QString& sql, const ParametriSql& par) {
        if (primaDiScrivere) primaDiScrivere();
        ImpostaIstruzione(QueryAux1, sql, par);
        QueryAux1.execSQL();
    };
    // The first row of the group with a description, by row number.
    auto candidato = [&](qint64 gruppo) -> std::optional<qint64> {
        ImpostaIstruzione(QueryAux1,
                          QStringLiteral("SELECT FIRST 1 NRIGA FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID AND GRUPPO = :G "
                                         "AND DESCRIZIONE IS NOT NULL AND TRIM(DESCRIZIONE) <> '' ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), id}, {QStringLiteral("G"), gruppo}});
        QueryAux1.open();
        std::optional<qint64> n;
        if (!QueryAux1.eof()) n = QueryAux1.field(0)->asInt64();
        QueryAux1.close();
        return n;
    };
    bool risultato = true;
    try {
        ctx->IBTransaction1.startIfNeeded();
        // One reading of the rows for the wrong values, the heads outside
        // groups and whether any row is in a group; the groups then, when
        // there are some.
        ImpostaIstruzione(QueryAux1,
                          QStringLiteral("SELECT SUM(CASE WHEN ABS(CAPOGRUPPO) > 1 THEN 1 ELSE 0 END), "
                                         "SUM(CASE WHEN CAPOGRUPPO = 1 AND GRUPPO IS NULL THEN 1 ELSE 0 END), "
                                         "COUNT(GRUPPO) FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID"),
                          pid);
        QueryAux1.open();
        // SUM over no rows gives NULL, read here as 0. A note without rows therefore passes both
        // checks, has no groups to look at and is reported as correct.
        auto numero = [&](int i) { return QueryAux1.field(i)->isNull() ? 0 : QueryAux1.field(i)->asInt64(); };
        const qint64 valoriErrati = numero(0), capiFuoriGruppo = numero(1), righeInGruppi = numero(2);
        QueryAux1.close();
        if (valoriErrati > 0) {
            errore(QStringLiteral("Attenzione: la colonna Capogruppo, se valorizzata, ammette solo il valore \"1\""));
            // The transaction may have been open before this call, since startIfNeeded joins one
            // already running; the rollback then discards the earlier pending work as well.
            ctx->IBTransaction1.rollbackRetaining();
            return false;
        }
        if (capiFuoriGruppo > 0) {
            errore(QStringLiteral("Attenzione: la colonna Capogruppo va valorizzata solo nei gruppi"));
            ctx->IBTransaction1.rollbackRetaining();
            return false;
        }
        struct Gruppo {
            qint64 gruppo, capi;
            bool capoSenzaDescrizione;
        };
        // The groups are read to the end before anything is corrected, because the corrections
        // reuse QueryAux1 and may commit halfway through the loop.
        std::vector<Gruppo> gruppi;
        if (righeInGruppi > 0) {
            ImpostaIstruzione(QueryAux1,
                              QStringLiteral("SELECT GRUPPO, SUM(COALESCE(CAPOGRUPPO, 0)), SUM(CASE WHEN CAPOGRUPPO = 1 AND "
                                             "(DESCRIZIONE IS NULL OR TRIM(DESCRIZIONE) = '') THEN 1 ELSE 0 END) "
                                             "FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID AND GRUPPO IS NOT NULL "
                                             "GROUP BY GRUPPO ORDER BY GRUPPO"),
                              pid);
            QueryAux1.open();
            for (; !QueryAux1.eof(); QueryAux1.next())
                gruppi.push_back(
                    {QueryAux1.field(0)->asInt64(), QueryAux1.field(1)->asInt64(), QueryAux1.field(2)->asInt64() > 0});
            QueryAux1.close();
        }
        for (const Gruppo& g : gruppi) {
            const QString n = QString::number(g.gruppo);
            const ParametriSql pg = {{QStringLiteral("ID"), id}, {QStringLiteral("G"), g.gruppo}};
            // One head with a description needs nothing. A sum of 0 goes straight to the choice of
            // a head, while a single head without a description, or a sum of 2 from two heads, is
            // cleared first.
            if (g.capi < 0 || (g.capi == 1 && !g.capoSenzaDescrizione)) continue;
            bool dopoAnnullamento = false;
            if (g.capi >= 1) {
                if (g.capi == 1)
                    avviso(QStringLiteral("Attenzione: il gruppo ") + n +
                           QStringLiteral(" ha la riga capo che è senza descrizione.\rVerrà annullato e ne verrà "
                                          "assegnato uno automaticamente"));
                else
                    avviso(QStringLiteral("Attenzione: nel gruppo ") + n +
                           QStringLiteral(" sono presenti più capi.\rVerranno annullati e ne verrà assegnato uno "
                                          "automaticamente"));
                try {
                    // Clears all the heads of the group, not just the surplus ones, so the choice
                    // below starts from a group without a head and cannot leave two.
                    esegui(QStringLiteral("UPDATE RIGHEDDT SET CAPOGRUPPO = NULL WHERE CODICEDOCUMENTO = :ID AND GRUPPO = :G"),
                           pg);
                    // The cleared heads stay cleared whatever happens to
                    // the groups after this one.
                    ctx->IBTransaction1.commitRetaining();
                } catch (const std::exception& e) {
                    errore(QStringLiteral("Errore interno durante l'annullamento %1 nel gruppo ")
                               .arg(g.capi == 1 ? QStringLiteral("del capo") : QStringLiteral("dei capi")) +
                           n + QStringLiteral(":") + QString::fromStdString(e.what()));
                    ctx->IBTransaction1.rollbackRetaining();
                    continue;
                }
                dopoAnnullamento = true;
            }
            // Read after the clearing, and in row order: if row 3 has a blank description and rows
            // 5 and 8 have one, row 5 becomes the head, whichever rows were heads before.
            const std::optional<qint64> riga = candidato(g.gruppo);
            if (!riga) {
                errore(QStringLiteral("Attenzione: il gruppo ") + n +
                       (dopoAnnullamento ? QStringLiteral(" non ha righe con descrizione")
                                         : QStringLiteral(" non ha un capo e non ha righe con descrizione")));
                // The loop goes on after a group that cannot be corrected, so the user is told
                // about all such groups in one pass; the false result is settled at the end.
                risultato = false;
                continue;
            }
            try {
                esegui(QStringLiteral("UPDATE RIGHEDDT SET CAPOGRUPPO = 1 WHERE CODICEDOCUMENTO = :ID AND GRUPPO = :G "
                                      "AND NRIGA = :NRIGA"),
                       {{QStringLiteral("ID"), id}, {QStringLiteral("G"), g.gruppo}, {QStringLiteral("NRIGA"), *riga}});
            } catch (const std::exception& e) {
                errore((dopoAnnullamento ? QStringLiteral("Errore interno durante l'assegnazione del capo al gruppo ")
                                         : QStringLiteral("Errore interno durante l'assegnazione del capo nel gruppo ")) +
                       n + QStringLiteral(":") + QString::fromStdString(e.what()));
                risultato = false;
            }
        }
        // A failed group takes back the heads assigned since the last commit. With group 1 given a
        // head, group 2 cleared and given one, and group 3 without descriptions, the commit after
        // clearing group 2 keeps the head of group 1, while the new head of group 2 is undone.
        if (risultato) ctx->IBTransaction1.commitRetaining();
        else ctx->IBTransaction1.rollbackRetaining();
        return risultato;
    } catch (const std::exception& e) {
        QueryAux1.close();
        // The check is needed because the exception may come from starting the transaction, when
        // there is nothing to roll back.
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.rollbackRetaining();
        errore(QStringLiteral("Errore interno durante la verifica dei gruppi\n\n") + QString::fromStdString(e.what()));
        return false;
    }
}

} // namespace warf

// ---------------------------------------------------------------- linked notes and purchase registrations

namespace warf {

// Creates a note of type `tipoDoc` from an existing one: it reads the type and the source, inserts
// a header on the line of the type, then fills in the holder, the total and the link back, and
// copies the rows. `carico` tells only which table the source is in.
bool TDataModuleLert::CreaDocFittizioDaDDT(const QString& tipoDoc, const QString& intestatario, const QString& idDDT,
                                           QString& idNuovo, bool carico)
{
    idNuovo.clear();
    TTabXForm* ctx = Contesto();
    bool okId = false;
    const qint64 idSorgente = idDDT.trimmed().toLongLong(&okId);
    const QString testo = QStringLiteral("Errore interno durante la creazione del documento collegato");
    if (!okId) {
        errore(testo);
        return false;
    }
    const QString tabellaSorgente = carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    try {
        ctx->IBTransaction1.startIfNeeded();
        // The outer join keeps a type whose line is not in LINEE: its TIPO is then NULL and the
        // new note goes to DDT.
        ImpostaIstruzione(QueryAux1,
                          QStringLiteral("SELECT T.LINEA, T.COLLEGATOACLIOFOR, L.TIPO FROM TIPIDOC T LEFT JOIN LINEE L "
                                         "ON L.NOME = T.LINEA WHERE T.TIPODOCUMENTO = :TIPO"),
                          {{QStringLiteral("TIPO"), tipoDoc}});
        QueryAux1.open();
        // Exceptions serve as the common way out: the handler below closes the query, rolls back
        // and shows the text after the general message.
        if (QueryAux1.eof()) throw std::runtime_error("tipo documento inesistente");
        const QString linea = QueryAux1.fieldByName(QStringLiteral("LINEA")).asString();
        const bool fornitore = QueryAux1.fieldByName(QStringLiteral("COLLEGATOACLIOFOR")).asString().trimmed() == QLatin1String("F");
        // The table of the new note follows the type of its line, independently of the source, so
        // a DDT can give rise to a DDTCAR and the other way round.
        const bool nuovaCarico = QueryAux1.fieldByName(QStringLiteral("TIPO")).asString().trimmed() == QLatin1String("DCAR");
        QueryAux1.close();
        ImpostaIstruzione(QueryAux1,
                          QStringLiteral("SELECT DATADOCUMENTO, LINEA, TOTALEIMPONIBILE FROM ") + tabellaSorgente +
                              QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), idSorgente}});
        QueryAux1.open();
        if (QueryAux1.eof()) throw std::runtime_error("documento di origine inesistente");
        // The new header takes the date of the source note, not today's.
        const QDate data = QueryAux1.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
        const QVariant lineaSorgente = valore(QueryAux1, "LINEA");
        const QVariant totale = valore(QueryAux1, "TOTALEIMPONIBILE");
        QueryAux1.close();

        const bool inserito = nuovaCarico ? InserisciDDTCar(idNuovo, linea, data, tipoDoc)
                                          : InserisciDDT(idNuovo, linea, data, tipoDoc);
        if (!inserito || idNuovo.isEmpty()) {
            idNuovo.clear();
            return false;
        }
        // The insert may have ended the transaction or left it open; the update and the row copy
        // need one in either case.
        ctx->IBTransaction1.startIfNeeded();
        const QString tabellaNuova = nuovaCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
        const QString righeNuove = QStringLiteral("RIGHE") + tabellaNuova;
        // SORGENTE and LINEASORGENTE record the note this one was made from. A source without a
        // total or a line passes null on.
        const ParametriSql par = {{QStringLiteral("INTESTATARIO"), intestatario},
                                  {QStringLiteral("TOTALE"), totale},
                                  {QStringLiteral("SORGENTE"), idSorgente},
                                  {QStringLiteral("LINEASORGENTE"), lineaSorgente},
                                  {QStringLiteral("ID"), idNuovo.toLongLong()}};
        ImpostaIstruzione(QueryAux1,
                          QStringLiteral("UPDATE ") + tabellaNuova + QStringLiteral(" SET ") +
                              (fornitore ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE")) +
                              QStringLiteral(" = :INTESTATARIO, TOTALEIMPONIBILE = :TOTALE, ID_DOC_CREANTE = :SORGENTE, "
                                             "LINEA_DOC_CREANTE = :LINEASORGENTE WHERE ID = :ID"),
                          par);
        QueryAux1.execSQL();
        // The same list serves the INSERT and the SELECT, so the columns pair up by position. A
        // column added here must exist in both RIGHEDDT and RIGHEDDTCAR, as either can be source
        // or target. GRUPPO and CAPOGRUPPO are not listed, so the copy does not take over the
        // groups.
        static const char* const colonne =
            "NRIGA, CODICEARTICOLO, ESTENSIONECODICE, CODICEARTICOLOCLIFOR, DESCRIZIONE, NUMERATA, UDM, "
            "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3, IMPORTO, CODIVA, PERCPROVVIGIONE, "
            "PREZZOFORZATO, AGENTE, CONTO, PREZZOLISTINO, PREZZOACQUISTO, SCONTOAPPLICATO, NOTE, SERIALE, UBICAZIONE, "
            "DATASCADENZA";
        // One statement copies every row of the source note.
        ImpostaIstruzione(QueryAux1,
                          QStringLiteral("INSERT INTO ") + righeNuove + QStringLiteral(" (CODICEDOCUMENTO, ") +
                              QLatin1String(colonne) + QStringLiteral(") SELECT CAST(:ID AS INTEGER), ") +
                              QLatin1String(colonne) + QStringLiteral(" FROM RIGHE") + tabellaSorgente +
                              QStringLiteral(" WHERE CODICEDOCUMENTO = :SORGENTE ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), idNuovo.toLongLong()}, {QStringLiteral("SORGENTE"), idSorgente}});
        QueryAux1.execSQL();
        // The header data and the copied rows are committed together, so a failed row copy does
        // not leave the link saved without its rows.
        ctx->IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        QueryAux1.close();
        // A failure of the rollback is swallowed so that the message below still reports the error
        // that started it.
        try {
            if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.rollbackRetaining();
        } catch (...) {
        }
        errore(testo + QStringLiteral(":\r") + QString::fromUtf8(e.what()));
        return false;
    }
}

// Proposes a protocol number, a registration date and a registration number for a purchase
// invoice. The first two come from FATTURECAR and the settings, the last from the accounting
// module or from TDataModuleAzinel. Nothing is reserved: two calls before a save can propose the
// same protocol.
bool TDataModuleLert::ProponiDatiRegistrazioneFtCarico(const QString& idFatturaCar, QString& protocollo,
                                                        QString& dataRegistrazione, QString& nRegistrazione)
{
    // The outputs are set before anything can fail, so on an early false the caller finds empty
    // texts and protocol 1 rather than its old values.
    dataRegistrazione.clear();
    nRegistrazione.clear();
    protocollo = QStringLiteral("1");
    bool okId = false;
    const qint64 id = idFatturaCar.trimmed().toLongLong(&okId);
    if (!okId) return false;
    TTabXForm* ctx = Contesto();
    QDate proposta;
    try {
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT LINEA, DATADOCUMENTO, RECEPTION_TIME FROM FATTURECAR WHERE ID = :ID"));
        s.setParam(QStringLiteral("ID"), id);
        s.execQuery();
        if (s.eof()) return false;
        // Kept with its null state, because the search below tells an invoice without a line from
        // one whose line is an empty text.
        const plat::Value linea = s.fieldByName(QStringLiteral("LINEA"));
        const QDate data = s.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
        const plat::Value ricezione = s.fieldByName(QStringLiteral("RECEPTION_TIME"));
        s.close();
        if (data.isValid()) {
            // IS NOT DISTINCT FROM also matches NULL with NULL, where a plain equals would find
            // nothing for an invoice without a line. For a document dated in 2024 whose line has
            // 41 as its highest protocol that year, the proposal is 42; with no protocol yet it
            // stays 1.
            s.setSql(QStringLiteral("SELECT MAX(NPROTOCOLLO) FROM FATTURECAR WHERE LINEA IS NOT DISTINCT FROM :LINEA "
                                    "AND DATADOCUMENTO BETWEEN :DAL AND :AL"));
            s.setParam(QStringLiteral("LINEA"), linea.isNull() ? QVariant() : QVariant(linea.asString()));
            s.setParam(QStringLiteral("DAL"), QDate(data.year(), 1, 1));
            s.setParam(QStringLiteral("AL"), QDate(data.year(), 12, 31));
            s.execQuery();
            if (!s.eof() && !s.field(0).isNull()) protocollo = QString::number(s.field(0).asInt64() + 1);
            s.close();
        }
        const QString modo = ctx->ValoreTabX(QStringLiteral("PropostaDataRegistrazCarico"), true);
        if (modo == QLatin1String("1")) {
            // An invoice without a reception time leaves the proposal invalid, and the date is
            // returned empty.
            if (!ricezione.isNull()) proposta = ricezione.asDateTime().date();
        } else if (modo == QLatin1String("2")) {
            // Takes the registration date of the most recently received invoice that has one,
            // whatever its line or year.
            s.setSql(QStringLiteral("SELECT FIRST 1 DATAREGISTRAZIONE FROM FATTURECAR WHERE RECEPTION_TIME IS NOT NULL "
                                    "AND DATAREGISTRAZIONE IS NOT NULL ORDER BY RECEPTION_TIME DESC"));
            s.execQuery();
            if (!s.eof()) proposta = s.field(0).asDate();
            s.close();
        } else {
            // Any value of the setting other than 1 or 2, an empty one included, proposes today.
            proposta = QDate::currentDate();
        }
        if (proposta.isValid()) dataRegistrazione = proposta.toString(QStringLiteral("dd/MM/yyyy"));
    } catch (const std::exception& e) {
        errore(QStringLiteral("Impossibile calcolare i dati di registrazione:\r") + QString::fromUtf8(e.what()));
        return false;
    }

    if (ctx->ValoreTabX(QStringLiteral("ModoContabScad"), false) == QLatin1String("1")) {
        const TApriModuloContabile& apri = ApriModuloContabile();
        // The function that opens the module can be empty, and calling it then would raise an
        // exception, so it is tested first and the user gets an explanation.
        if (!apri) {
            errore(QStringLiteral("Impossibile calcolare il n° registrazione: ") + TestoContabilitaNonDisponibile());
            return false;
        }
        try {
            std::unique_ptr<TModuloContabile> contab = apri(SlotContesto);
            // A registration number needs a date, so today stands in for a missing proposal; the
            // date returned to the caller stays empty all the same.
            contab->CalcolaNRegistrazione(nRegistrazione, proposta.isValid() ? proposta : QDate::currentDate());
        } catch (const std::exception& e) {
            errore(QStringLiteral("Impossibile calcolare il n° registrazione:\r") + QString::fromUtf8(e.what()));
            // Drops whatever the module may have written before failing, so a false result does
            // not carry half a number.
            nRegistrazione.clear();
            return false;
        }
        return true;
    }
    // Without that setting the number comes from here, and the result of the search is the result
    // of the whole proposal. The date goes in as the text built above, which may be empty.
    TDataModuleAzinel azinel(SlotContesto);
    return azinel.CercaUltimaOperEst(dataRegistrazione, nRegistrazione);
}

} // namespace warf
