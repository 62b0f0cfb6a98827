// Letters of intent: the exemption wording, the plafond used, the checks of
// an invoice against exemption and plafond, the stamp duty of exempt
// invoices, and the reference of a linked foreign invoice.
#include <QStringList>
#include <QVariant>
#include <optional>

#include "documents/core/lert/DMLert.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

// NULL reads as 0, so a customer without a PLAFOND looks the same as one whose plafond is 0; the
// checks below treat both as "no plafond" and skip the comparison.
long double numero(plat::Dataset& q, const QString& campo)
{
    const plat::Field& f = q.fieldByName(campo);
    return f.isNull() ? 0.0L : static_cast<long double>(f.asFloat());
}

// NULL gives an invalid QDate, not some default day, so callers can tell an absent date from a
// real one before they compare it or print it.
QDate data(plat::Dataset& q, const QString& campo)
{
    const plat::Field& f = q.fieldByName(campo);
    return f.isNull() ? QDate() : f.asDate();
}

// The same rule as above for the statements kept prepared: checkSuperoPlafond reads PLAFOND
// through this overload, while the methods that open a query use the Dataset one.
long double numero(const plat::Statement& q, const QString& campo)
{
    const plat::Value v = q.fieldByName(campo);
    return v.isNull() ? 0.0L : static_cast<long double>(v.asFloat());
}

QDate data(const plat::Statement& q, const QString& campo)
{
    const plat::Value v = q.fieldByName(campo);
    return v.isNull() ? QDate() : v.asDate();
}

// An unset date becomes an empty text, so the wording and the summary show a blank in its place.
QString testoData(const QDate& d) { return DataImpostata(d) ? plat::dateToStr(d) : QString(); }

QString importo(long double x) { return FormattaImporto(static_cast<double>(x)); }

} // namespace

// The exemption VAT code of the company; false (every check off) when the
// setting is empty or is not a code (codes are whole numbers).
static bool codiceEsenzione(TDataModuleLert& dm, qint64& codice)
{
    const QString testo = dm.ValoreTabX(QStringLiteral("CodiceIVAEsenzione"), false).trimmed();
    bool ok = false;
    // On a failed conversion `codice` is left at 0, which must not be used as a code: callers have
    // to test the returned flag first.
    codice = testo.toLongLong(&ok);
    return ok;
}

// Fills the marks of the "TestoEsenzione" text with the customer's letter data and the protocol
// given by the caller. False, with `dicitura` empty, only when the customer does not exist. NULL
// dates or numbers are replaced by nothing and still give true.
bool TDataModuleLert::ComponiDicituraLettEs(const QString& cliente, const QString& protocollo,
                                            const QString& dataProtocollo, QString& dicitura)
{
    dicitura.clear();
    Contesto()->IBTransaction1.startIfNeeded();
    ImpostaIstruzione(QueryAux2,
                      QStringLiteral("SELECT DATALETTESIVA, DATAREGLETTESIVA, NUMPROTLETTESIVA, NUMPROTINTLETTESIVA "
                                     "FROM CLIENTI WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), cliente}});
    QueryAux2.open();
    if (QueryAux2.eof()) {
        // QueryAux2 belongs to the module and is used by ComponiRiepilogoDatiEs too, so it is
        // closed on each way out before another method loads its own statement into it.
        QueryAux2.close();
        return false;
    }
    const QString vsData = testoData(data(QueryAux2, QStringLiteral("DATALETTESIVA")));
    const QString nsData = testoData(data(QueryAux2, QStringLiteral("DATAREGLETTESIVA")));
    const QString vsNr = QueryAux2.fieldByName(QStringLiteral("NUMPROTLETTESIVA")).asString();
    const QString nsNr = QueryAux2.fieldByName(QStringLiteral("NUMPROTINTLETTESIVA")).asString();
    QueryAux2.close();
    dicitura = ValoreMTabX(QStringLiteral("TestoEsenzione"), false);
    // Each replace changes every occurrence and respects case. None of the six marks is contained
    // in another, so replacing one does not cut a piece out of a mark still to come.
    dicitura.replace(QStringLiteral("VSDATA"), vsData);
    dicitura.replace(QStringLiteral("NSDATA"), nsData);
    dicitura.replace(QStringLiteral("VSNR"), vsNr);
    dicitura.replace(QStringLiteral("NSNR"), nsNr);
    dicitura.replace(QStringLiteral("NRPROTAGEN"), protocollo);
    dicitura.replace(QStringLiteral("DATAPROTAGEN"), dataProtocollo);
    return true;
}

// Sums the customer's rows under the exemption code, credit notes subtracted, from 1 January of
// the year of `dataRif` up to that day included. Invoices of 100 and 50 and a credit note of 30
// give 120. Only lines flagged CONCORREPLAFONDLETTESIVA count. Without an exemption code or a
// valid date the result is 0.
long double TDataModuleLert::TotalePlafondCumulato(const QString& cliente, const QDate& dataRif)
{
    qint64 codice = 0;
    if (!codiceEsenzione(*this, codice) || !dataRif.isValid()) return 0;
    // The sum runs in a transaction of its own, so it counts what is committed and not the changes
    // still pending in IBTransaction1.
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Query q(&Contesto()->IBDatabase1, tr.get());
    // An invoice whose type row is missing counts as an invoice.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT SUM(CASE WHEN T.FATTURANOTACREDITO = 'N' THEN -R.IMPORTO ELSE R.IMPORTO END) "
                                     "FROM FATTURE F JOIN RIGHE R ON R.CODICEFATTURA = F.ID "
                                     "JOIN LINEE L ON L.NOME = F.LINEA "
                                     "LEFT JOIN TIPIDOC T ON T.LINEA = F.LINEA AND T.TIPODOCUMENTO = F.TIPODOCUMENTO "
                                     "WHERE F.CODICECLIENTE = :CLIENTE AND R.CODIVA = :CODIVA "
                                     "AND F.DATADOCUMENTO >= :INIZIO AND F.DATADOCUMENTO <= :DATA "
                                     "AND L.CONCORREPLAFONDLETTESIVA = 1"),
                      {{QStringLiteral("CLIENTE"), cliente},
                       {QStringLiteral("CODIVA"), codice},
                       {QStringLiteral("INIZIO"), QDate(dataRif.year(), 1, 1)},
                       {QStringLiteral("DATA"), dataRif}});
    q.open();
    // SUM without a GROUP BY returns one row even when nothing matches, and its value is then
    // NULL: that case becomes 0 here.
    const long double r = q.eof() || q.field(0)->isNull() ? 0.0L : static_cast<long double>(q.field(0)->asFloat());
    q.close();
    return r;
}

// Returns 0 with `messaggio` empty when there is nothing to report, including a missing invoice or
// a key that is not a number. It returns 1 when the exemption is applied but no longer allowed, or
// allowed but not applied, and 2 when the letter's protocol date does not precede the invoice and
// the exemption is ignored. `messaggio` holds the text to show for 1 and 2.
int TDataModuleLert::CheckEsenzioneIVA(const QString& id, QString& messaggio)
{
    messaggio.clear();
    qint64 codice = 0, chiaveDoc = 0;
    bool ok = false;
    chiaveDoc = id.trimmed().toLongLong(&ok);
    if (!codiceEsenzione(*this, codice) || !ok) return 0;
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT F.DATADOCUMENTO, F.CODICECLIENTE, C.PLAFOND, C.DATAFINEESENZIONE, "
                                     "C.DATAPROTESAGENZIAENTRATE, L.CONCORREPLAFONDLETTESIVA, T.FATTURANOTACREDITO, "
                                     "(SELECT COUNT(*) FROM RIGHE R WHERE R.CODICEFATTURA = F.ID AND R.CODIVA = :CODIVA) "
                                     "AS ESENTI "
                                     "FROM FATTURE F LEFT JOIN CLIENTI C ON C.CODICE = F.CODICECLIENTE "
                                     "LEFT JOIN LINEE L ON L.NOME = F.LINEA "
                                     "LEFT JOIN TIPIDOC T ON T.TIPODOCUMENTO = F.TIPODOCUMENTO "
                                     "WHERE F.ID = :ID"),
                      {{QStringLiteral("CODIVA"), codice}, {QStringLiteral("ID"), chiaveDoc}});
    q.open();
    if (q.eof()) return 0;
    const QDate dataFattura = data(q, QStringLiteral("DATADOCUMENTO"));
    const QString cliente = q.fieldByName(QStringLiteral("CODICECLIENTE")).asString();
    const long double plafond = numero(q, QStringLiteral("PLAFOND"));
    const QDate fine = data(q, QStringLiteral("DATAFINEESENZIONE"));
    const QDate protocollo = data(q, QStringLiteral("DATAPROTESAGENZIAENTRATE"));
    // LINEE is joined with a LEFT JOIN, so an invoice whose line has no row reads NULL here and is
    // taken as not counting towards the plafond.
    const bool concorre = !q.fieldByName(QStringLiteral("CONCORREPLAFONDLETTESIVA")).isNull() &&
                          q.fieldByName(QStringLiteral("CONCORREPLAFONDLETTESIVA")).asInteger() == 1;
    const bool notaCredito = q.fieldByName(QStringLiteral("FATTURANOTACREDITO")).asString() == QLatin1String("N");
    // One row with the exemption code is enough to treat the whole invoice as exempt; the amounts
    // of its rows play no part in this choice.
    const bool applicata = q.fieldByName(QStringLiteral("ESENTI")).asInteger() > 0;
    q.close();
    if (!concorre || notaCredito) return 0;

    // The total runs up to the invoice's own date, so the committed exempt rows of this invoice,
    // and of others of the same day, are already in it.
    const long double usato = TotalePlafondCumulato(cliente, dataFattura);
    // The end date itself is still covered: with an end on 30/06 an invoice of 30/06 passes and
    // one of 01/07 is over. With no end date set the exemption does not expire.
    const bool oltreFine = DataImpostata(fine) && dataFattura > fine;
    if (applicata) {
        if (oltreFine) {
            messaggio = QStringLiteral("L'esenzione IVA non è più applicabile dopo il ") + plat::dateToStr(fine) +
                        QStringLiteral(" (data fine esenzione)");
            return 1;
        }
        // A plafond of 0 sets no limit here. With a plafond of 1000 and 1200 used the warning is
        // given; with 800 used the exemption stands.
        if (plafond > 0 && usato > plafond) {
            messaggio = QStringLiteral("Il plafond disponibile non consente l'applicazione dell'esenzione IVA");
            return 1;
        }
        return 0;
    }
    // The remaining plafond compared on its value to the millionth, so that
    // binary fractions of the amounts do not move it across the threshold.
    if (!oltreFine && plafond > 0 && Arrotonda(6, plafond - usato) > 0.009) {
        // An invoice of the same day as the protocol falls here too: with a protocol of 10/03, an
        // invoice of 10/03 gives 2 and one of 11/03 gives 1.
        if (DataImpostata(protocollo) && dataFattura <= protocollo) {
            messaggio = QStringLiteral("Rilevata presenza lettera di esenzione con data successiva alla fattura corrente.") +
                        QStringLiteral("\r\nLa procedura proseguirà normalmente ignorando tale esenzione");
            return 2;
        }
        messaggio = QStringLiteral("Al cliente andrebbe applicata l'esenzione IVA");
        return 1;
    }
    return 0;
}

// True means there is nothing to object to, which includes a missing setting, an unreadable key
// and an unknown invoice. False comes only when the exempt rows add up to more than
// "MinimoPerBollo" and BOLLO is not "Bollo": with a minimum of 77,47, rows of 50 and 30 make 80,
// so the stamp duty is required.
bool TDataModuleLert::CheckBolloEsenzioneIVA(const QString& id)
{
    qint64 codice = 0;
    if (!codiceEsenzione(*this, codice)) return true;
    double minimo = 0;
    // A setting that is empty or not a number is brought to 0, and 0 switches the check off on the
    // next line.
    if (!plat::strToFloat(ValoreTabX(QStringLiteral("MinimoPerBollo"), false).trimmed(), minimo)) minimo = 0;
    if (minimo == 0) return true;
    bool ok = false;
    const qint64 chiaveDoc = id.trimmed().toLongLong(&ok);
    if (!ok) return true;
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT F.BOLLO, (SELECT SUM(R.IMPORTO) FROM RIGHE R WHERE R.CODICEFATTURA = F.ID "
                                     "AND R.CODIVA = :CODIVA) AS ESENTE FROM FATTURE F WHERE F.ID = :ID"),
                      {{QStringLiteral("CODIVA"), codice}, {QStringLiteral("ID"), chiaveDoc}});
    q.open();
    if (q.eof()) return true;
    // An invoice without exempt rows has a NULL sum, read as 0.
    const long double esente = numero(q, QStringLiteral("ESENTE"));
    const QString bollo = q.fieldByName(QStringLiteral("BOLLO")).asString();
    q.close();
    // Compared to the cent: a whole-number comparison would let 77,48 pass
    // a minimum of 77,47.
    if (Arrotonda(2, esente) > minimo) return bollo == QLatin1String("Bollo");
    return true;
}

// Composes the text even for a customer that is not found: the reference and the end date stay
// blank and the plafond shows as 0, while the amount used is still the one computed by
// TotalePlafondCumulato.
void TDataModuleLert::ComponiRiepilogoDatiEs(const QString& cliente, const QDate& dataRif, QString& riepilogo)
{
    const long double usato = TotalePlafondCumulato(cliente, dataRif);
    Contesto()->IBTransaction1.startIfNeeded();
    ImpostaIstruzione(QueryAux2,
                      QStringLiteral("SELECT PROTOCOLLOESAGENZIAENTRATE, DATAPROTESAGENZIAENTRATE, NUMPROTLETTESIVA, "
                                     "DATALETTESIVA, DATAFINEESENZIONE, PLAFOND FROM CLIENTI WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), cliente}});
    QueryAux2.open();
    QString riferimento, fine;
    long double plafond = 0;
    if (!QueryAux2.eof()) {
        const QString protocollo = QueryAux2.fieldByName(QStringLiteral("PROTOCOLLOESAGENZIAENTRATE")).asString();
        const QDate dataProt = data(QueryAux2, QStringLiteral("DATAPROTESAGENZIAENTRATE"));
        const QString numLett = QueryAux2.fieldByName(QStringLiteral("NUMPROTLETTESIVA")).asString();
        const QDate dataLett = data(QueryAux2, QStringLiteral("DATALETTESIVA"));
        // The Agenzia Entrate protocol comes first and may appear without its date. The customer's
        // own letter number is the fallback and needs its date as well; with neither, the
        // reference stays empty.
        if (!protocollo.isEmpty()) {
            riferimento = QStringLiteral("Protocollo Agenzia Entrate \"") + protocollo + QLatin1Char('"');
            if (dataProt.isValid()) riferimento += QStringLiteral(" del ") + plat::dateToStr(dataProt);
        } else if (!numLett.isEmpty() && dataLett.isValid()) {
            riferimento = QStringLiteral("N° \"") + numLett + QStringLiteral("\" del ") + plat::dateToStr(dataLett);
        }
        fine = testoData(data(QueryAux2, QStringLiteral("DATAFINEESENZIONE")));
        plafond = numero(QueryAux2, QStringLiteral("PLAFOND"));
    }
    QueryAux2.close();
    // Lines are divided by a carriage return alone, and the last one ends with it too.
    const QChar cr(QLatin1Char('\r'));
    riepilogo = QStringLiteral("Rif. lettera cli.: ") + riferimento + cr + QStringLiteral("Fine esenzione: ") + fine + cr +
                QStringLiteral("Plafond: ") + importo(plafond) + cr +
                QStringLiteral("Plafond utilizzato con fatture finora emesse nell'anno ") + QStringLiteral("corrente: ") +
                importo(usato) + cr;
}

// `totale` is set in every case, to 0 when the result is false; false means that no exempt amount
// was found under this letter, or that the customer, the protocol or the exemption code is
// missing.
bool TDataModuleLert::TotalePlafondLettEsFT(const QString& cliente, const QString& protocollo,
                                            const QDate& dataProtocollo, long double& totale)
{
    return totalePlafondLettera(true, cliente, protocollo, dataProtocollo, totale);
}

bool TDataModuleLert::TotalePlafondLettEsDDT(const QString& cliente, const QString& protocollo,
                                             const QDate& dataProtocollo, long double& totale)
{
    return totalePlafondLettera(false, cliente, protocollo, dataProtocollo, totale);
}

namespace {

// The exempt totals under a letter: of the invoices (credit notes taken
// off) and of the notes not invoiced yet; each `Con...` false, its total
// 0, when no row of its documents is exempt.
struct TTotaliPlafond {
    long double Fatture = 0, Ddt = 0;
    // The flags tell "no amounts" from "amounts that cancel out": an invoice of 100 and a credit
    // note of 100 under the same letter give a total of 0 with ConFatture true.
    bool ConFatture = false, ConDdt = false;
};

// The totals asked for (`fatture`, `ddt`), by one statement kept prepared
// by `dm`, on `lettura` (a read-only transaction of its caller) or else on
// a read-only transaction of its own on `db`; none without the exemption
// code, a customer or a protocol.
TTotaliPlafond totaliPlafondLettera(TDataModuleLert& dm, plat::Database& db, bool fatture, bool ddt,
                                    const QString& cliente, const QString& protocollo, const QDate& dataProtocollo,
                                    plat::Transaction* lettura = nullptr)
{
    TTotaliPlafond t;
    qint64 codice = 0;
    // Leaving here also keeps the SELECT below from being composed with an empty column list, when
    // neither total is asked for.
    if (cliente.isEmpty() || protocollo.isEmpty() || !codiceEsenzione(dm, codice) || !(fatture || ddt)) return t;
    const bool conData = DataImpostata(dataProtocollo);
    // In SQL a comparison with NULL is never true, so a letter without a protocol date needs its
    // own IS NULL wording; only the other wording carries the DATAPROT mark.
    const QString condData = conData ? QStringLiteral("D.DATAPROTESAGENZIAENTRATE = :DATAPROT")
                                     : QStringLiteral("D.DATAPROTESAGENZIAENTRATE IS NULL");
    // The order of these columns is the order in which they are read back: invoices first when
    // asked for, then notes.
    QStringList somme;
    if (fatture)
        somme << QStringLiteral("(SELECT SUM(R.IMPORTO * CASE WHEN T.FATTURANOTACREDITO = 'N' THEN -1 ELSE 1 END) "
                                "FROM FATTURE D JOIN RIGHE R ON R.CODICEFATTURA = D.ID "
                                "LEFT JOIN TIPIDOC T ON T.TIPODOCUMENTO = D.TIPODOCUMENTO "
                                "WHERE D.CODICECLIENTE = :CLIENTE AND R.CODIVA = :CODIVA "
                                "AND D.PROTOCOLLOESAGENZIAENTRATE = :PROTOCOLLO AND ") +
                     condData + QLatin1Char(')');
    if (ddt)
        somme << QStringLiteral("(SELECT SUM(R.IMPORTO) FROM DDT D JOIN RIGHEDDT R ON R.CODICEDOCUMENTO = D.ID "
                                "WHERE D.CODICECLIENTE = :CLIENTE AND R.CODIVA = :CODIVA "
                                "AND (D.FATTURATO = 0 OR D.FATTURATO IS NULL) "
                                "AND D.PROTOCOLLOESAGENZIAENTRATE = :PROTOCOLLO AND ") +
                     condData + QLatin1Char(')');
    ParametriSql par{{QStringLiteral("CLIENTE"), cliente},
                     {QStringLiteral("CODIVA"), codice},
                     {QStringLiteral("PROTOCOLLO"), protocollo}};
    // Bound only when the text contains its mark, hence the same condition that chose the wording.
    if (conData) par.emplace_back(QStringLiteral("DATAPROT"), dataProtocollo);
    // Declared at function level so that a transaction opened here lives until after the statement
    // has been read and closed; it stays empty when the caller passes its own.
    std::optional<TransazioneLettura> propria;
    if (!lettura) lettura = propria.emplace(&db, true).get();
    // RDB$DATABASE is a Firebird system table with one row, so the independent sums come back
    // together as the columns of a single record.
    const QString sql = QStringLiteral("SELECT ") + somme.join(QStringLiteral(", ")) + QStringLiteral(" FROM RDB$DATABASE");
    plat::Statement& q = IstruzioneTenuta(dm, db, *lettura, sql);
    ImpostaIstruzione(q, sql, par);
    q.execQuery();
    auto leggi = [&q](int i, long double& totale, bool& con) {
        con = !q.eof() && !q.field(i).isNull();
        if (con) totale = static_cast<long double>(q.field(i).asFloat());
    };
    if (fatture) leggi(0, t.Fatture, t.ConFatture);
    // The notes' total is column 1 when the invoices' one precedes it and column 0 when it is
    // alone.
    if (ddt) leggi(fatture ? 1 : 0, t.Ddt, t.ConDdt);
    // The statement outlives this call, kept by `dm`, so its cursor is closed before the
    // transaction it ran on can end.
    q.close();
    return t;
}

} // namespace

// Asks for just one of the two totals, so the other sum is not even put in the statement.
bool TDataModuleLert::totalePlafondLettera(bool fatture, const QString& cliente, const QString& protocollo,
                                           const QDate& dataProtocollo, long double& totale)
{
    const TTotaliPlafond t = totaliPlafondLettera(*this, Contesto()->IBDatabase1, fatture, !fatture, cliente, protocollo, dataProtocollo);
    totale = fatture ? t.Fatture : t.Ddt;
    return fatture ? t.ConFatture : t.ConDdt;
}

int TDataModuleLert::CheckSuperoPlafondFT(const QString& id, bool mostra) { return checkSuperoPlafond(true, id, mostra); }

int TDataModuleLert::CheckSuperoPlafondDDT(const QString& id, bool mostra) { return checkSuperoPlafond(false, id, mostra); }

// Returns 1 when invoices and open notes under the document's letter stay within the plafond, -1
// when they exceed it, and 0 when the check does not apply: bad key, missing document, no
// protocol, plafond 0 or NULL, or no exempt amount under the letter.
int TDataModuleLert::checkSuperoPlafond(bool fattura, const QString& id, bool mostra)
{
    bool ok = false;
    const qint64 chiaveDoc = id.trimmed().toLongLong(&ok);
    if (!ok) return 0;
    plat::Database& db = Contesto()->IBDatabase1;
    // The header as committed and the totals under its letter, read in one
    // read-only read-committed transaction (its start writes nothing to the
    // archive, and the window's main transaction stays as it was: asked at
    // every closing of a document's rows, the check starts no snapshot).
    std::optional<TransazioneLettura> lettura(std::in_place, &db, true);
    // Asked at every closing of a document's rows: kept prepared.
    const QString sql = QStringLiteral("SELECT D.CODICECLIENTE, D.PROTOCOLLOESAGENZIAENTRATE, D.DATAPROTESAGENZIAENTRATE, "
                                       "C.PLAFOND FROM %1 D LEFT JOIN CLIENTI C ON C.CODICE = D.CODICECLIENTE "
                                       "WHERE D.ID = :ID")
                            .arg(fattura ? QStringLiteral("FATTURE") : QStringLiteral("DDT"));
    plat::Statement& q = IstruzioneTenuta(*this, db, *lettura->get(), sql);
    ImpostaIstruzione(q, sql, {{QStringLiteral("ID"), chiaveDoc}});
    q.execQuery();
    if (q.eof()) {
        q.close();
        return 0;
    }
    const QString cliente = q.fieldByName(QStringLiteral("CODICECLIENTE")).asString();
    const QString protocollo = q.fieldByName(QStringLiteral("PROTOCOLLOESAGENZIAENTRATE")).asString();
    const QDate dataProt = data(q, QStringLiteral("DATAPROTESAGENZIAENTRATE"));
    const long double plafond = numero(q, QStringLiteral("PLAFOND"));
    q.close();
    if (protocollo.isEmpty() || plafond == 0) return 0;
    // Invoices alone (or open notes alone) can exceed the plafond: the check
    // runs when either total exists, a missing one counting 0.
    const TTotaliPlafond totali = totaliPlafondLettera(*this, db, true, true, cliente, protocollo, dataProt, lettura->get());
    // Nothing stays open while the warning waits.
    lettura.reset();
    const long double fatture = totali.Fatture, ddt = totali.Ddt;
    if (!totali.ConFatture && !totali.ConDdt) return 0;
    // Reaching the plafond exactly is still within it: 600 of invoices and 400 of notes against
    // 1000 give 1, while 600 and 450 give -1. Both sides are rounded alike, so tiny binary
    // remainders do not decide the result.
    if (Arrotonda(6, fatture + ddt) <= Arrotonda(6, plafond)) return 1;
    // `mostra` decides only whether the user sees the warning; -1 is returned either way.
    if (mostra) {
        QString rif = QStringLiteral("Rif. lettera cli.: Protocollo Agenzia Entrate: \"") + protocollo + QLatin1Char('"');
        if (DataImpostata(dataProt)) rif += QStringLiteral(" del ") + plat::dateToStr(dataProt);
        const QString testo = QStringLiteral("Attenzione: PLAFOND SUPERATO\n\n") + rif + QLatin1Char('\n') +
                              QStringLiteral("Plafond: ") + importo(plafond) + QLatin1Char('\n') +
                              QStringLiteral("Plafond utilizzato con fatture: ") + importo(fatture) + QLatin1Char('\n') +
                              QStringLiteral("Plafond utilizzato con DDT (non fatturati): ") + importo(ddt) +
                              QLatin1Char('\n');
        TSegnalazSirelo2Form avviso;
        avviso.LabelAvviso->setText(testo);
        avviso.LabelAvviso->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QFont normale = avviso.LabelAvviso->font();
        normale.setBold(false);
        avviso.LabelAvviso->setFont(normale);
        avviso.showModal();
    }
    return -1;
}

// Reads number and date of the linked invoice from the first row, by NRIGA, whose description
// holds the tag. "Rif. ft.nr. 123/a del 05/03/2024" gives "123/A" and 5 March 2024. On false
// `messaggio` says what is missing and `dataFt` stays at DataZero(), but `numero` may already be
// filled if only the date failed.
bool TDataModuleLert::RiconosciDatiFTEsteraColl(int id, QDate& dataFt, QString& numero, QString& messaggio)
{
    numero.clear();
    messaggio.clear();
    dataFt = DataZero();
    QString descrizione;
    {
        TransazioneLettura tr(&Contesto()->IBDatabase1);
        plat::Query q(&Contesto()->IBDatabase1, tr.get());
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT FIRST 1 DESCRIZIONE FROM RIGHE WHERE CODICEFATTURA = :ID "
                                         "AND DESCRIZIONE CONTAINING 'FT.NR.' ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), id}});
        q.open();
        const bool trovata = !q.eof();
        if (trovata) descrizione = q.field(0)->asString();
        q.close();
        if (!trovata) {
            messaggio = QStringLiteral("Riga testo con tag non trovata");
            return false;
        }
    }
    // CONTAINING ignores case, so the row found may hold the tag in small letters; with the text
    // in capitals the case-sensitive searches below find it. The number is returned in capitals as
    // a consequence.
    const QString testo = descrizione.toUpper();
    const QString tag = QStringLiteral("FT.NR.");
    const int n = int(testo.length());
    int i = int(testo.indexOf(tag)) + int(tag.length());
    // -1 when there is no "DEL": the number then ends at the first space or at the end of the
    // text, and the date is reported as not found.
    const int j = int(testo.indexOf(QStringLiteral("DEL")));
    while (i < n && testo.at(i) == QLatin1Char(' ')) ++i;
    while (i < n && testo.at(i) != QLatin1Char(' ') && i != j) numero += testo.at(i++);
    if (numero.isEmpty()) {
        messaggio = QStringLiteral("Numero non trovato");
        return false;
    }
    QString testoData;
    if (j >= 0) {
        // Skips the 3 letters of "DEL", drops spaces and stops at 10 characters, the length of
        // dd/MM/yyyy: "DEL 05 / 03 / 2024 saldo" gives "05/03/2024" and the words after it are
        // ignored.
        for (int k = j + 3; k < n && testoData.length() < 10; ++k)
            if (testo.at(k) != QLatin1Char(' ')) testoData += testo.at(k);
    }
    if (testoData.isEmpty()) {
        messaggio = QStringLiteral("Data non trovata");
        return false;
    }
    const QDate d = QDate::fromString(testoData, QStringLiteral("dd/MM/yyyy"));
    // Also catches days that do not exist, such as 31/02/2024; the message repeats the text as it
    // was collected, without spaces.
    if (!d.isValid()) {
        messaggio = QStringLiteral("Data \"") + testoData +
                    QStringLiteral("\" non valida (deve essere espressa nel formato GG/MM/AAAA)");
        return false;
    }
    dataFt = d;
    return true;
}

} // namespace warf
