// The cartons of a document's packing list: adding, numbering, coding,
// counting, looking up and deleting them with their content.
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// The live cartons of a document, as a condition on the alias C.
const QString kColliVivi = QStringLiteral(
    "C.IDDOC = :IDDOC AND C.LINEADOC = :LINEADOC AND (C.ANNULLATO IS NULL OR C.ANNULLATO = 0)");

// Accepts spaces around the number (" 12 " is 12) but refuses empty text, "12a" and values beyond
// 64 bits. `valore` is overwritten in every case, with 0 on failure, so the result must be tested
// before using it.
bool intero(const QString& testo, qint64& valore)
{
    bool ok = false;
    valore = testo.trimmed().toLongLong(&ok);
    return ok;
}

// Gives the refusals of this file the same opening and a single OK button; callers pass only the
// rest of the sentence.
void avviso(const QString& testo)
{
    plat::messageDlg(QStringLiteral("Attenzione: ") + testo, plat::MsgType::Warning, plat::mbOK);
}

// The document's keys checked as the columns hold them; false after the
// message naming the field.
bool documentoValido(const QString& idDoc, const QString& lineaDoc, qint64& id, bool messaggio = true)
{
    // On success `id` holds the number to bind, so callers need not convert the text again. With
    // `messaggio` false the same checks run silently, for the methods that just report 0, false or
    // an empty text.
    if (!intero(idDoc, id)) {
        if (messaggio) avviso(QStringLiteral("l'ID del documento \"%1\" non è un numero intero").arg(idDoc));
        return false;
    }
    // Exactly 10 characters still pass, and so does an empty line, which is then matched as it
    // stands.
    if (lineaDoc.size() > 10) {
        if (messaggio) avviso(QStringLiteral("la linea del documento \"%1\" supera i 10 caratteri").arg(lineaDoc));
        return false;
    }
    return true;
}

// Runs a prepared and bound query and returns its first column. No row and a null both give 0,
// which covers MAX over no rows, where SQL returns one row holding null. The cursor is closed, so
// the caller can put another statement in the same object.
int letturaIntera(plat::Statement& s)
{
    s.execQuery();
    const int n = (s.eof() || s.field(0).isNull()) ? 0 : int(s.field(0).asInt64());
    s.close();
    return n;
}

} // namespace

// The short form for a carton with neither second serial nor type: the two empty texts end up as
// nulls in the row.
bool TDataModuleLert::AggiungiEtichettaPkList(const QString& idDoc, const QString& lineaDoc, const QString& dataDoc,
                                              const QString& numeroDoc, int totColliDoc, int copieEtichetta,
                                              QString& idCollo)
{
    return AggiungiEtichettaPkList2(idDoc, lineaDoc, dataDoc, numeroDoc, QString(), QString(), totColliDoc,
                                    copieEtichetta, idCollo);
}

// Checks all the texts before opening a transaction, so a refused value costs no carton ID and
// writes nothing. The carton's number and its row are then produced in one transaction.
bool TDataModuleLert::AggiungiEtichettaPkList2(const QString& idDoc, const QString& lineaDoc, const QString& dataDoc,
                                               const QString& numeroDoc, const QString& seriale2Cartone,
                                               const QString& tipoCartone, int totColliDoc, int copieEtichetta,
                                               QString& idCollo)
{
    // Emptied first, so that after a refused value the caller does not hold the ID of an earlier
    // carton.
    idCollo.clear();
    qint64 id = 0;
    if (!documentoValido(idDoc, lineaDoc, id)) return false;
    QDate data;
    if (!plat::strToDate(dataDoc, data)) {
        avviso(QStringLiteral("la data del documento \"%1\" non è una data valida (gg/mm/aaaa)").arg(dataDoc));
        return false;
    }
    if (numeroDoc.size() > 12) {
        avviso(QStringLiteral("il numero del documento \"%1\" supera i 12 caratteri").arg(numeroDoc));
        return false;
    }
    if (seriale2Cartone.size() > 40) {
        avviso(QStringLiteral("il secondo seriale del collo supera i 40 caratteri"));
        return false;
    }
    qint64 tipo = 0;
    // An empty type is allowed and skips the check; `tipo` then stays 0 but is not what gets
    // stored, since null is bound below.
    if (!tipoCartone.isEmpty() && !intero(tipoCartone, tipo)) {
        avviso(QStringLiteral("il tipo cartone \"%1\" non è un numero intero").arg(tipoCartone));
        return false;
    }

    TTabXForm* ctx = Contesto();
    try {
        auto tr = AvviaTransazioneNoWait(ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT MAX(C.PROGINCOLLIDOC) FROM PKLISTCOLLI C WHERE ") + kColliVivi);
        s.setParam(QStringLiteral("IDDOC"), id);
        s.setParam(QStringLiteral("LINEADOC"), lineaDoc);
        // Numbers start at 1 and continue from the highest live one: live cartons 1, 2 and 4 give
        // 5, so gaps inside are not filled. Cancelled cartons do not count: if 5 was cancelled,
        // the next carton is 5 again. Lookups by number must therefore also exclude the cancelled
        // ones.
        const int numero = letturaIntera(s) + 1;

        // The ID is drawn before the insert because the carton's code is built from it; the same
        // value goes into ID, CODICE and back to the caller.
        idCollo = ctx->ValoreGeneratore(QStringLiteral("IDPKLISTCOLLICOUNTER"));
        s.setSql(QStringLiteral(
            "INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, DATADOC, NUMERODOC, TOTCOLLIDOC, PROGINCOLLIDOC, "
            "COPIEETICHETTA, SERIALE2CARTONE, TIPOCARTONE) VALUES (:ID, :CODICE, :LINEADOC, :IDDOC, :DATADOC, "
            ":NUMERODOC, :TOTCOLLIDOC, :PROGINCOLLIDOC, :COPIEETICHETTA, :SERIALE2CARTONE, :TIPOCARTONE)"));
        s.setParam(QStringLiteral("ID"), idCollo.toLongLong());
        s.setParam(QStringLiteral("CODICE"), FormattaCodiceCollo(idCollo));
        s.setParam(QStringLiteral("LINEADOC"), lineaDoc);
        s.setParam(QStringLiteral("IDDOC"), id);
        s.setParam(QStringLiteral("DATADOC"), data);
        s.setParam(QStringLiteral("NUMERODOC"), numeroDoc);
        s.setParam(QStringLiteral("TOTCOLLIDOC"), totColliDoc);
        s.setParam(QStringLiteral("PROGINCOLLIDOC"), numero);
        // No copies, no second serial and no type are stored as null rather than as 0 or empty
        // text.
        s.setParam(QStringLiteral("COPIEETICHETTA"), copieEtichetta == 0 ? QVariant() : QVariant(copieEtichetta));
        s.setParam(QStringLiteral("SERIALE2CARTONE"), seriale2Cartone.isEmpty() ? QVariant() : QVariant(seriale2Cartone));
        s.setParam(QStringLiteral("TIPOCARTONE"), tipoCartone.isEmpty() ? QVariant() : QVariant(tipo));
        s.execute();
        tr->commit();
        return true;
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante l'aggiunta di un nuovo collo") + QLatin1Char('\r')
                             + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Builds the code as prefix plus the ID filled with zeros on the left. With prefix "C" and width
// 6, ID 123 becomes "C000123" and ID 1234567 becomes "C1234567". The width covers the digits only,
// not the prefix.
QString TDataModuleLert::FormattaCodiceCollo(const QString& idCollo)
{
    QString prefisso, larghezza;
    // A setting that cannot be read does not stop the carton from being created: the prefix stays
    // empty, or the width falls back to 6. The prefix is read first, so it is kept if only the
    // width fails.
    try {
        prefisso = ValoreTabX(QStringLiteral("PrefissoCollo"), false);
        larghezza = ValoreTabX(QStringLiteral("NCarRiempCollo"), false);
    } catch (const std::exception&) {
    }
    bool ok = false;
    int n = larghezza.trimmed().toInt(&ok);
    // An empty or non-numeric width means 6. A negative one is a valid number and becomes 0 below,
    // that is, no filling.
    if (!ok) n = 6;
    // Filled, never cut: a longer ID keeps every digit (a cut one would give
    // the code of another carton).
    return prefisso + idCollo.trimmed().rightJustified(qMax(0, n), QLatin1Char('0'));
}

// Removes a carton and its content by the carton's ID alone. An ID that matches nothing deletes no
// rows and still returns true, so true means that the carton is no longer there, not that it
// existed.
bool TDataModuleLert::EliminaEtichettaPkList(const QString& idDoc, const QString& lineaDoc, const QString& idCollo)
{
    const QString titolo = QStringLiteral("Errore interno durante l'eliminazione del collo ") + idCollo;
    qint64 id = 0;
    if (!intero(idCollo, id)) {
        plat::messageDlg(titolo + QLatin1Char('\r') + QStringLiteral("L'ID del collo non è un numero intero"),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    TTabXForm* ctx = Contesto();
    // Declared outside the try so that the handler can record the statement being run when the
    // error came, whichever of the two it was.
    QString sql;
    try {
        auto tr = AvviaTransazioneNoWait(ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        // Content first, then the carton, committed together: a carton is
        // never gone while its content stays.
        for (const QString& t : {QStringLiteral("DELETE FROM PKLISTARTICOLI WHERE IDCOLLO = :ID"),
                                 QStringLiteral("DELETE FROM PKLISTCOLLI WHERE ID = :ID")}) {
            sql = t;
            s.setSql(sql);
            s.setParam(QStringLiteral("ID"), id);
            s.execute();
        }
        tr->commit();
        return true;
    } catch (const std::exception&) {
        SalvaErroreSql(sql, {{QStringLiteral("ID"), id}});
        plat::messageDlg(titolo, plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Writes -1 as the total on the document's live cartons; cancelled ones keep theirs. It shows no
// message: invalid keys and database errors both come back as false, and only the errors are
// recorded. A document without cartons gives true.
bool TDataModuleLert::AnnullaTotColliDocPkListColli(const QString& idDoc, const QString& lineaDoc)
{
    qint64 id = 0;
    if (!documentoValido(idDoc, lineaDoc, id, false)) return false;
    // The table needs the alias C even in an UPDATE, because the shared condition names its
    // columns through it.
    const QString sql = QStringLiteral("UPDATE PKLISTCOLLI C SET C.TOTCOLLIDOC = -1 WHERE ") + kColliVivi;
    TTabXForm* ctx = Contesto();
    try {
        auto tr = AvviaTransazioneNoWait(ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        s.setSql(sql);
        s.setParam(QStringLiteral("IDDOC"), id);
        s.setParam(QStringLiteral("LINEADOC"), lineaDoc);
        s.execute();
        tr->commit();
        return true;
    } catch (const std::exception&) {
        SalvaErroreSql(sql, {{QStringLiteral("IDDOC"), id}, {QStringLiteral("LINEADOC"), lineaDoc}});
        return false;
    }
}

// Counts the live cartons, with or without content. Invalid keys give 0 without a message, so 0
// alone does not prove that the document has no cartons. Database errors are not caught here and
// reach the caller.
int TDataModuleLert::TotPkListColli(const QString& idDoc, const QString& lineaDoc)
{
    qint64 id = 0;
    if (!documentoValido(idDoc, lineaDoc, id, false)) return 0;
    TTabXForm* ctx = Contesto();
    auto tr = AvviaTransazione(ctx->IBDatabase1, {});
    plat::Statement s(&ctx->IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM PKLISTCOLLI C WHERE ") + kColliVivi);
    s.setParam(QStringLiteral("IDDOC"), id);
    s.setParam(QStringLiteral("LINEADOC"), lineaDoc);
    const int n = letturaIntera(s);
    tr->commit();
    return n;
}

// Counts only the live cartons that hold something. The content rows carry no document of their
// own in this query, so the join to the carton supplies it.
int TDataModuleLert::TotColliPkListArticoli(const QString& idDoc, const QString& lineaDoc)
{
    qint64 id = 0;
    if (!documentoValido(idDoc, lineaDoc, id, false)) return 0;
    TTabXForm* ctx = Contesto();
    auto tr = AvviaTransazione(ctx->IBDatabase1, {});
    plat::Statement s(&ctx->IBDatabase1, tr.get());
    // DISTINCT is needed because a carton has one row per content entry: three entries in one
    // carton must count as 1, not 3.
    s.setSql(QStringLiteral("SELECT COUNT(DISTINCT A.IDCOLLO) FROM PKLISTARTICOLI A "
                            "JOIN PKLISTCOLLI C ON C.ID = A.IDCOLLO WHERE ") + kColliVivi);
    s.setParam(QStringLiteral("IDDOC"), id);
    s.setParam(QStringLiteral("LINEADOC"), lineaDoc);
    const int n = letturaIntera(s);
    tr->commit();
    return n;
}

// Deletes up to `n` live cartons without content, the highest IDs first: with 5, 9 and 12 free and
// `n` 2, it removes 12 and 9. Having fewer than `n` free is not an error, and with `n` 0 or
// negative nothing is deleted; both return true.
bool TDataModuleLert::EliminaEtichetteLiberePkList(const QString& idDoc, const QString& lineaDoc, int n)
{
    qint64 id = 0;
    if (!documentoValido(idDoc, lineaDoc, id)) return false;
    // The IDs are gathered and the reading transaction ended before any deletion, since each
    // deletion opens and commits a transaction of its own.
    std::vector<qint64> liberi;
    TTabXForm* ctx = Contesto();
    {
        auto tr = AvviaTransazione(ctx->IBDatabase1, {});
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT C.ID FROM PKLISTCOLLI C WHERE ") + kColliVivi
                 + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM PKLISTARTICOLI A WHERE A.IDCOLLO = C.ID) "
                                  "ORDER BY C.ID DESC"));
        s.setParam(QStringLiteral("IDDOC"), id);
        s.setParam(QStringLiteral("LINEADOC"), lineaDoc);
        s.execQuery();
        // The size is converted to int so that a negative `n` compares as negative; compared
        // unsigned it would become a huge limit and select every free carton.
        for (; !s.eof() && int(liberi.size()) < n; s.next()) liberi.push_back(s.field(0).asInt64());
        s.close();
        tr->commit();
    }
    // Stops at the first failure. Cartons already removed stay removed, each having been committed
    // separately, so false can also mean that part of the work was done.
    for (qint64 collo : liberi)
        if (!EliminaEtichettaPkList(idDoc, lineaDoc, QString::number(collo))) return false;
    return true;
}

// Finds a carton's code from its number within the document. False with an empty `codice` covers
// both invalid keys and a number that no live carton has.
bool TDataModuleLert::OttieniCodicePkListColli(const QString& idDoc, const QString& lineaDoc, int numero,
                                               QString& codice)
{
    codice.clear();
    qint64 id = 0;
    if (!documentoValido(idDoc, lineaDoc, id, false)) return false;
    TTabXForm* ctx = Contesto();
    auto tr = AvviaTransazione(ctx->IBDatabase1, {});
    plat::Statement s(&ctx->IBDatabase1, tr.get());
    // Should two live cartons share a number, ordering by ID makes the answer repeatable: the
    // lower ID wins.
    s.setSql(QStringLiteral("SELECT FIRST 1 C.CODICE FROM PKLISTCOLLI C WHERE ") + kColliVivi
             + QStringLiteral(" AND C.PROGINCOLLIDOC = :NUMERO ORDER BY C.ID"));
    s.setParam(QStringLiteral("IDDOC"), id);
    s.setParam(QStringLiteral("LINEADOC"), lineaDoc);
    s.setParam(QStringLiteral("NUMERO"), numero);
    s.execQuery();
    const bool trovato = !s.eof();
    if (trovato) codice = s.field(0).asString();
    s.close();
    tr->commit();
    return trovato;
}

// Returns the total quantity in a carton, not the number of its rows. An empty carton and an ID
// that is not a number both give 0.
int TDataModuleLert::VerificaColloPkListArticoli(const QString& idCollo)
{
    qint64 id = 0;
    if (!intero(idCollo, id)) return 0;
    TTabXForm* ctx = Contesto();
    auto tr = AvviaTransazione(ctx->IBDatabase1, {});
    plat::Statement s(&ctx->IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT SUM(QUANTITA) FROM PKLISTARTICOLI WHERE IDCOLLO = :ID"));
    s.setParam(QStringLiteral("ID"), id);
    s.execQuery();
    // The sum is rounded to the nearest whole number, halves away from zero: 2.5 gives 3 and 2.4
    // gives 2. A carton holding less than half a unit therefore reads as 0 although it has
    // content.
    const int n = (s.eof() || s.field(0).isNull()) ? 0 : int(std::lround(s.field(0).asFloat()));
    s.close();
    tr->commit();
    return n;
}

// Writes where an article is packed as one line of text, in carton number order. Quantity 4 in
// carton 1, measuring 30x20 and weighing 2, then 6 in carton 2 with neither, gives
// "1=4;D=30x20;P=2;2=6;". The D and P parts belong to the carton entry just before them, so the
// order of the pieces matters to a reader of the text.
void TDataModuleLert::CaricaInfoPackingList(const QString& idDoc, const QString& lineaDoc, const QString& articolo,
                                            const QString& estensione, QString& info)
{
    info.clear();
    qint64 id = 0;
    if (!documentoValido(idDoc, lineaDoc, id, false)) return;
    TTabXForm* ctx = Contesto();
    auto tr = AvviaTransazione(ctx->IBDatabase1, {});
    plat::Statement s(&ctx->IBDatabase1, tr.get());
    // An empty extension has to be searched with IS NULL, as comparing with "=" never matches a
    // null. That form has no :ESTENSIONE parameter, which is why the binding below depends on the
    // same test.
    s.setSql(QStringLiteral("SELECT C.PROGINCOLLIDOC, A.QUANTITA, A.DIMENSIONI, A.PESO FROM PKLISTCOLLI C "
                            "JOIN PKLISTARTICOLI A ON A.IDCOLLO = C.ID WHERE ")
             + kColliVivi
             + QStringLiteral(" AND A.ARTICOLO = :ARTICOLO AND ")
             + (estensione.isEmpty() ? QStringLiteral("A.ESTENSIONE IS NULL") : QStringLiteral("A.ESTENSIONE = :ESTENSIONE"))
             + QStringLiteral(" ORDER BY C.PROGINCOLLIDOC, C.ID"));
    s.setParam(QStringLiteral("IDDOC"), id);
    s.setParam(QStringLiteral("LINEADOC"), lineaDoc);
    s.setParam(QStringLiteral("ARTICOLO"), articolo);
    if (!estensione.isEmpty()) s.setParam(QStringLiteral("ESTENSIONE"), estensione);
    for (s.execQuery(); !s.eof(); s.next()) {
        info += s.field(0).asString() + QLatin1Char('=') + plat::floatToStr(s.field(1).asFloat()) + QLatin1Char(';');
        const QString dimensioni = s.field(2).asString();
        if (!dimensioni.isEmpty()) info += QStringLiteral("D=") + dimensioni + QLatin1Char(';');
        // A weight of 0 is written as a value; only a null weight is left out.
        if (!s.field(3).isNull()) info += QStringLiteral("P=") + plat::floatToStr(s.field(3).asFloat()) + QLatin1Char(';');
    }
    s.close();
    tr->commit();
}

} // namespace warf
