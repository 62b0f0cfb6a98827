// Document headers: the insert of a new header of each kind with its
// identifier, number, barcode, state flags and operator.
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Shared by inserisci, azzeraTrasporto and InserisciOrdC, which show it alone or followed by the
// text of the caught error.
const QString kErroreInserimento = QStringLiteral("Errore interno: impossibile inserire un nuovo record");

// A DbError hands over its own text. For other exceptions what() is a byte string and is decoded
// as UTF-8.
QString testoErrore(const std::exception& e)
{
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

void mostraErrore(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

// An empty text becomes an invalid QVariant, the form used here for NULL, so that a header without
// line, number or type does not store an empty string.
QVariant testoONullo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

} // namespace

// What one insert operation does besides the common steps.
struct TDataModuleLert::Inserimento {
    // Only selects the descriptor through TestataDi; the INSERT takes its table name from that
    // descriptor.
    const char* tabella;
    QString (TDataModuleLert::*numera)(const QString&, const QDate&);  // null: the number given
    bool salvaErrore;  // the failed statement goes to "Errore.sql"
    bool dettaglio;    // the message carries the error's own text
};

// Returns the message of the first check that fails, or an empty string when the data pass. It
// shows nothing itself, so datiValidi can turn the result into a dialog while InsertOrdC and
// InsertOrdF throw it.
QString TDataModuleLert::erroreDati(const QString& linea, const QDate& data, const QString& tipoDoc,
                                    const QString& numero)
{
    // The limit is inclusive: a line of 10 characters passes, one of 11 is refused. An empty line
    // passes too and is stored as NULL.
    if (linea.size() > 10) return QStringLiteral("Attenzione: il codice della linea \"%1\" supera i 10 caratteri").arg(linea);
    if (tipoDoc.size() > 10)
        return QStringLiteral("Attenzione: il tipo documento \"%1\" supera i 10 caratteri").arg(tipoDoc);
    // This sees the number the caller gives. Where a numbering method makes the number, the text
    // checked here is empty.
    if (numero.size() > 12)
        return QStringLiteral("Attenzione: il numero del documento \"%1\" supera i 12 caratteri").arg(numero);
    if (!data.isValid()) return QStringLiteral("Attenzione: data del documento non valida");
    return QString();
}

// The form of the check for interactive inserts: the user gets a warning and the caller only has
// to stop on false.
bool TDataModuleLert::datiValidi(const QString& linea, const QDate& data, const QString& tipoDoc, const QString& numero)
{
    const QString e = erroreDati(linea, data, tipoDoc, numero);
    if (e.isEmpty()) return true;
    plat::messageDlg(e, plat::MsgType::Warning, plat::mbOK);
    return false;
}

// Writes the header row in the caller's transaction and leaves the commit to the caller. The id
// must already be drawn, since both ID and SERDOC are made from it. Errors are thrown on.
void TDataModuleLert::scriviTestata(plat::Transaction& tr, const TestataDocumento& t, qint64 id, const QString& linea,
                                    const QDate& data, const QString& tipoDoc, const QString& numero, bool salvaErrore)
{
    QStringList colonne;
    ParametriSql p;
    // Adds a column and its parameter under the same name. The placeholders are later built from
    // the column names, so a column added without its parameter would leave a placeholder with no
    // value.
    auto valore = [&](const char* colonna, const QVariant& v) {
        colonne << QString::fromLatin1(colonna);
        p.push_back({QString::fromLatin1(colonna), v});
    };
    const QString zero = QStringLiteral("0");
    valore("ID", id);
    valore("LINEA", testoONullo(linea));
    valore("DATADOCUMENTO", data);
    valore("NDOCUMENTO", testoONullo(numero));
    // State flags: not invoiced, not printed, not moved; an invoice is
    // also not paid, not posted and not an accompanying one.
    if (t.fatturato) valore("FATTURATO", 0);
    // Some flags are bound as the text "0" and others as the integer 0; the choice goes by column.
    valore("STAMPATO", zero);
    valore("SCARICATO", 0);
    if (t.pagato) {
        valore("PAGATO", zero);
        valore("REGISTRATO", zero);
        valore("ACC", zero);
    }
    valore("TIPODOCUMENTO", testoONullo(tipoDoc));
    if (t.esenzione) valore("GENERARENOTEESENZIONE", zero);
    valore("OPERATORE", Contesto()->GetNumUser());
    // Built from the line and the generated id, not from the document number, so a header stored
    // without a number still gets its SERDOC.
    if (t.serdoc) valore("SERDOC", linea + FormattaConZeri(id, 5));
    // The column is named with a NULL on purpose to the statement: a column left out of an INSERT
    // would take its default, while an explicit NULL does not.
    if (t.partenza) valore("DATAPARTENZAMERCE", QVariant());
    if (t.arrivo) valore("DATAARRIVOMERCE", QVariant());

    QStringList segnaposto;
    // For the columns ID and LINEA this gives ":ID" and ":LINEA", in the same order as the column
    // list, as VALUES matches by position.
    for (const QString& c : colonne) segnaposto << QLatin1Char(':') + c;
    // A table name cannot be a bound parameter, so it is joined into the text after passing
    // through checkedIdentifier. The values all travel as parameters.
    const QString sql = QStringLiteral("INSERT INTO ") + checkedIdentifier(QString::fromLatin1(t.tabella)) +
                        QStringLiteral(" (") + colonne.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        segnaposto.join(QStringLiteral(", ")) + QLatin1Char(')');
    try {
        // Joins the transaction if it is already running, so the header can be part of larger work
        // of the caller.
        tr.startIfNeeded();
        plat::Statement st(tr.database(), &tr);
        ImpostaIstruzione(st, sql, p);
        st.execQuery();
        st.close();
    } catch (...) {
        // Records the statement with its parameters before the exception goes on, because the
        // callers' handlers no longer have either of them.
        if (salvaErrore) SalvaErroreSql(sql, p);
        throw;
    }
}

// The common path of the inserts with a dialog: check, number, draw the id, write, commit. On
// true, id holds the key of a committed header; on false it is empty and the user has seen a
// message.
bool TDataModuleLert::inserisci(const Inserimento& ins, QString& id, const QString& linea, const QDate& data,
                                const QString& tipoDoc, const QString& numero)
{
    id.clear();
    // Checked before the numbering, so that refused data use up neither a number nor an id.
    if (!datiValidi(linea, data, tipoDoc, numero)) return false;
    // The table must be one that TestataDi knows, as the descriptor is used below without a test.
    const TestataDocumento* t = TestataDi(QString::fromLatin1(ins.tabella));
    // The line stays held from the numbering to the commit of the header.
    TTenutaNumerazione fine(*this, TTenutaNumerazione::Fine::Sempre);
    // A numbering failure reaches the caller; nothing was taken or stored.
    const QString n = ins.numera ? (this->*ins.numera)(linea, data) : numero;

    TTabXForm* ctx = Contesto();
    qint64 nuovo = 0;
    // Tells a failed commit from a failure before it. Only a header that was really written calls
    // for a rollback, which would also take back other pending work of the main transaction.
    bool scritta = false;
    try {
        nuovo = ctx->ValoreGeneratore(QString::fromLatin1(t->generatore)).toLongLong();
        scriviTestata(ctx->IBTransaction1, *t, nuovo, linea, data, tipoDoc, n, ins.salvaErrore);
        scritta = true;
        // Commits whatever is pending in the main transaction, not just the header, and keeps the
        // transaction usable for the next statements.
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        // A header written but not committed does not stay pending in the
        // main transaction (a failed statement leaves nothing to undo).
        try {
            // An error of the rollback itself is dropped, so that the message below reports the
            // first failure.
            if (scritta && ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        mostraErrore(ins.dettaglio ? kErroreInserimento + QStringLiteral("\r\n") + testoErrore(e) : kErroreInserimento);
        return false;
    }
    // Set only after the commit, so a caller never receives the id of a header that was not
    // stored.
    id = QString::number(nuovo);
    return true;
}

// Works on a header that inserisci has already committed. It has a commit of its own, so the
// rollback below takes back this update and not the header.
bool TDataModuleLert::azzeraTrasporto(const QString& tabella, const QString& id, bool numeroListaPrel,
                                      const QString& linea, const QDate& data)
{
    // The line stays held from the numbering to the commit of the header.
    TTenutaNumerazione fine(*this, TTenutaNumerazione::Fine::Sempre);
    TTabXForm* ctx = Contesto();
    try {
        QString sql = QStringLiteral("UPDATE ") + checkedIdentifier(tabella) +
                      QStringLiteral(" SET CAUSALETRASPORTO = NULL, TRASPORTOACURA = NULL, PORTO = NULL, "
                                     "LUOGODIPARTENZA = NULL");
        ParametriSql p{{QStringLiteral("ID"), id.toLongLong()}};
        // Replaces the number the insert stored, or fills the one it left NULL. The SET list then
        // ends with "LUOGODIPARTENZA = NULL, NDOCUMENTO = :NDOCUMENTO".
        if (numeroListaPrel) {
            sql += QStringLiteral(", NDOCUMENTO = :NDOCUMENTO");
            // The numbering runs inside the try, so unlike in inserisci its failure ends in the
            // message and a false result instead of reaching the caller.
            p.push_back({QStringLiteral("NDOCUMENTO"), testoONullo(NumeroDocumentoLisPrel(linea, data))});
        }
        // Added last because the SET list may have grown above.
        sql += QStringLiteral(" WHERE ID = :ID");
        ImpostaIstruzione(QueryAux1, sql, p);
        QueryAux1.execSQL();
        ctx->IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception&) {
        // QueryAux1 is a member shared with other methods, such as ModificaOperatoreDDT, so it is
        // closed before the rollback and left free for them.
        QueryAux1.close();
        try {
            if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        mostraErrore(kErroreInserimento);
        return false;
    }
}

// ---------------------------------------------------------------- outgoing notes

bool TDataModuleLert::InserisciDDT(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc)
{
    // Each user decides whether his new notes get their number now or when
    // their rows are closed.
    const bool senzaNumero = Contesto()->ValoreTabX(QStringLiteral("NumDocDDT"), true) == QLatin1String("1");
    // With a null numbering method the empty number passed below is used, and NDOCUMENTO is stored
    // as NULL.
    const Inserimento ins{"DDT", senzaNumero ? nullptr : &TDataModuleLert::NumeroDocumentoDDT, true, false};
    return inserisci(ins, id, linea, data, tipoDoc, QString());
}

// The number and the date come before the line here, while inserisci takes line, date, type,
// number. All but the date are strings, so a swap would compile.
bool TDataModuleLert::InserisciDDTNum(QString& id, const QString& numero, const QDate& data, const QString& linea,
                                      const QString& tipoDoc)
{
    return inserisci({"DDT", nullptr, true, false}, id, linea, data, tipoDoc, numero);
}

bool TDataModuleLert::InserisciDDTDatiTrasporto(QString& id, const QString& linea, const QDate& data,
                                                const QString& tipoDoc)
{
    // The insert does not name the transport columns; the update then sets them to NULL whatever
    // the table gave them.
    if (!InserisciDDT(id, linea, data, tipoDoc)) return false;
    return azzeraTrasporto(QStringLiteral("DDT"), id, false, linea, data);
}

bool TDataModuleLert::InserisciDDTListaPrel(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc)
{
    if (!InserisciDDT(id, linea, data, tipoDoc)) return false;
    // The number from NumeroDocumentoLisPrel takes the place of the one InserisciDDT may have
    // given.
    return azzeraTrasporto(QStringLiteral("DDT"), id, true, linea, data);
}

// ---------------------------------------------------------------- incoming notes

bool TDataModuleLert::InserisciDDTCar(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc)
{
    return inserisci({"DDTCAR", &TDataModuleLert::NumeroDocumentoDDTCar, false, false}, id, linea, data, tipoDoc,
                     QString());
}

bool TDataModuleLert::InserisciDDTCarNum(QString& id, const QString& numero, const QDate& data, const QString& linea,
                                         const QString& tipoDoc)
{
    return inserisci({"DDTCAR", nullptr, false, false}, id, linea, data, tipoDoc, numero);
}

bool TDataModuleLert::InserisciDDTCarDatiTrasporto(QString& id, const QString& linea, const QDate& data,
                                                   const QString& tipoDoc)
{
    if (!InserisciDDTCar(id, linea, data, tipoDoc)) return false;
    return azzeraTrasporto(QStringLiteral("DDTCAR"), id, false, linea, data);
}

// ---------------------------------------------------------------- invoices, orders, receipts

bool TDataModuleLert::InserisciFattura(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc)
{
    // The one kind here that asks for the error's own text in the message.
    return inserisci({"FATTURE", &TDataModuleLert::NumeroDocumentoFatture, false, true}, id, linea, data, tipoDoc,
                     QString());
}

bool TDataModuleLert::InserisciFatturaCar(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc)
{
    return inserisci({"FATTURECAR", &TDataModuleLert::NumeroDocumentoFattureCar, false, false}, id, linea, data,
                     tipoDoc, QString());
}

bool TDataModuleLert::InserisciFatturaCarNum(QString& id, const QString& numero, const QDate& data, const QString& linea,
                                             const QString& tipoDoc)
{
    return inserisci({"FATTURECAR", nullptr, false, false}, id, linea, data, tipoDoc, numero);
}

bool TDataModuleLert::InserisciOrdF(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc)
{
    return inserisci({"ORDF", &TDataModuleLert::NumeroDocumentoOrdF, false, false}, id, linea, data, tipoDoc,
                     QString());
}

bool TDataModuleLert::InserisciCorrisp(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc)
{
    return inserisci({"CORRISP", &TDataModuleLert::NumeroDocumentoCorrisp, false, false}, id, linea, data, tipoDoc,
                     QString());
}

namespace {

// A plain, case-sensitive search in the parameters: "read_committed" next to "rec_version" gives
// true, "concurrency" alone gives false.
bool LetturaCommitted(const plat::Transaction& t)
{
    return t.params.join(QLatin1Char(' ')).contains(QLatin1String("read_committed"));
}

} // namespace

// Runs a numbering method with letturaNumerazione_ pointing to the caller's transaction for the
// length of the call. The calls must not be nested, since the end sets the pointer to null rather
// than to its former value.
QString TDataModuleLert::numeroNella(plat::Transaction& transazione,
                                     QString (TDataModuleLert::*numera)(const QString&, const QDate&),
                                     const QString& linea, const QDate& data)
{
    transazione.startIfNeeded();
    letturaNumerazione_ = &transazione;
    try {
        QString numero = (this->*numera)(linea, data);
        letturaNumerazione_ = nullptr;
        return numero;
    } catch (...) {
        // Reset on failure as well: the transaction belongs to the caller and the pointer must not
        // outlive it.
        letturaNumerazione_ = nullptr;
        throw;
    }
}

// For callers with their own transaction: errors are thrown, no dialog is shown and nothing is
// committed. It creates no TTenutaNumerazione; InserisciOrdC makes one before calling it.
void TDataModuleLert::InsertOrdC(plat::Transaction& transazione, const QString& linea, const QDate& data,
                                 const QString& tipoDoc, int& id)
{
    const QString e = erroreDati(linea, data, tipoDoc, QString());
    if (!e.isEmpty()) throw plat::DbError(e);
    const TestataDocumento* t = TestataDi(QStringLiteral("ORDC"));
    // A read committed transaction sees the numbers others have committed since it began, so it
    // can serve for the numbering. A snapshot would show an older state, so there the method runs
    // without being pointed to it.
    const QString numero = LetturaCommitted(transazione) ? numeroNella(transazione, &TDataModuleLert::NumeroDocumentoOrdC, linea, data)
                                                        : NumeroDocumentoOrdC(linea, data);
    const qint64 nuovo = Contesto()->ValoreGeneratore(QString::fromLatin1(t->generatore)).toLongLong();
    scriviTestata(transazione, *t, nuovo, linea, data, tipoDoc, numero, false);
    id = int(nuovo);
}

void TDataModuleLert::InsertOrdF(plat::Transaction& transazione, const QString& linea, const QDate& data,
                                 const QString& tipoDoc, qint64& id)
{
    const QString e = erroreDati(linea, data, tipoDoc, QString());
    if (!e.isEmpty()) throw plat::DbError(e);
    // Where InsertOrdC falls back to the plain numbering, this one refuses, before a number or an
    // id is drawn.
    if (!LetturaCommitted(transazione))
        throw plat::DbError(QStringLiteral("Errore interno: la numerazione degli ordini di una elaborazione richiede "
                                           "una transazione read committed"));
    const TestataDocumento* t = TestataDi(QStringLiteral("ORDF"));
    const QString numero = numeroNella(transazione, &TDataModuleLert::NumeroDocumentoOrdF, linea, data);
    const qint64 nuovo = Contesto()->ValoreGeneratore(QString::fromLatin1(t->generatore)).toLongLong();
    scriviTestata(transazione, *t, nuovo, linea, data, tipoDoc, numero, false);
    // Reached only when the row was written; after an exception the caller's variable is
    // unchanged.
    id = nuovo;
}

// Follows the steps of inserisci but goes through InsertOrdC, so the numbering is inside the try:
// its failure is shown here and gives false.
bool TDataModuleLert::InserisciOrdC(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc)
{
    id.clear();
    // InsertOrdC repeats these checks but throws; doing them first gives the user the warning
    // dialog instead of an internal error.
    if (!datiValidi(linea, data, tipoDoc, QString())) return false;
    // The line stays held from the numbering to the commit of the header.
    TTenutaNumerazione fine(*this, TTenutaNumerazione::Fine::Sempre);
    TTabXForm* ctx = Contesto();
    bool scritta = false;
    try {
        int nuovo = 0;
        ctx->IBTransaction1.startIfNeeded();
        InsertOrdC(ctx->IBTransaction1, linea, data, tipoDoc, nuovo);
        scritta = true;
        ctx->IBTransaction1.commitRetaining();
        id = QString::number(nuovo);
        return true;
    } catch (const std::exception& e) {
        try {
            // If InsertOrdC threw, scritta is still false and other pending work in the main
            // transaction is left alone.
            if (scritta && ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        mostraErrore(kErroreInserimento + QStringLiteral("\r\n\r\n") + testoErrore(e));
        return false;
    }
}

} // namespace warf
