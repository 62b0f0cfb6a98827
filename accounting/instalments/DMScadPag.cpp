/*
 * Reads payment terms, customers, suppliers, banks and stored instalments from the company
 * archive, and holds row locks on the instalment and saved query tables. The constructor comes
 * first: it completes the call parameters, makes sure the archive is connected and binds the lock
 * transactions to it. The readers work by column position, so a SELECT list and the indexes that
 * read it must be changed together. Due dates are not worked out here: the decoded term is handed
 * to DecorrenzaPagamento and CalcolaRate. The locks all pass through `blocca` and last until their
 * transaction is ended, whereas a read gives up its own transaction on return.
 */
#include "accounting/instalments/DMScadPag.h"

#include <QFileInfo>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/InsDataForm.h"
#include "framework/util/Avviso.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Whether the call parameters hold a row of that name.
bool haParametro(TTabXForm* ctx, const QString& nome)
{
    // The parameter table may not be open yet; nothing is recorded then and the caller adds the
    // value.
    if (!ctx->MemTabX.active()) return false;
    const int col = ctx->MemTabX.fieldIndex(QStringLiteral("Nome"));
    if (col < 0) return false;
    for (int r = 0; r < ctx->MemTabX.recordCount(); ++r)
        if (ctx->MemTabX.rowValue(r, col).toString() == nome) return true;
    return false;
}

// NULL and an empty text come out the same, so callers cannot tell them apart.
QString testo(const plat::Statement& s, int i) { return s.field(i).isNull() ? QString() : s.field(i).asString(); }

// A whole number, from a numeric column or from a text one holding a code
// (blanks around it allowed); 0 for NULL or anything else.
qint32 intero(const plat::Statement& s, int i)
{
    const plat::Value v = s.field(i);
    if (v.isNull()) return 0;
    bool ok = false;
    // The value is tried as a whole number first, so a text code such as " 12 " gives 12.
    const qint64 n = v.v.toString().trimmed().toLongLong(&ok);
    if (ok) return qint32(n);
    // Second try, for values written with decimals: "12.0" gives 12, while "12.5" has a fraction
    // and gives 0.
    const double d = v.v.toString().trimmed().toDouble(&ok);
    return ok && d == std::floor(d) ? qint32(d) : 0;
}

double decimale(const plat::Statement& s, int i) { return s.field(i).isNull() ? 0 : s.field(i).asFloat(); }

// On only for exactly 1; NULL, 0, 2 or a text that is no number all read as off.
bool acceso(const plat::Statement& s, int i) { return intero(s, i) == 1; }

// The key of a lock as a whole number; false for anything else.
bool chiaveIntera(const QString& chiave, qint64& valore)
{
    // Stricter than `intero`: there is no second try as a decimal, so "12.0" is refused. On
    // failure `valore` is left at 0.
    bool ok = false;
    valore = chiave.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

// The slot is kept, not the context it points to: Contesto() follows it at each call, so it must
// be filled before construction and stay valid as long as the module does. An early return below
// leaves connesso_ false, CodiceProgetto 0 and the lock transactions not bound to a database.
TDataModuleScadPagF::TDataModuleScadPagF(TTabXForm** slotContesto, QObject* owner, bool avviaBlocchi)
    : QObject(owner), TabX(slotContesto)
{
    TTabXForm* ctx = Contesto();
    const QString utente = QString::number(ctx->GetNumUser());
    const std::pair<const char*, const char*> parametri[] = {
        {"Archivio", "Archivio"}, {"BinDir", "Directory bin"}, {"TabTempDir", "Directory tabelle temporanee"}};
    for (const auto& [nome, parametro] : parametri) {
        // A value already among the call parameters wins over the stored one, so a caller can set
        // its own archive or folders.
        if (haParametro(ctx, QLatin1String(nome))) continue;
        ctx->Inserisci(QStringLiteral("QRV"), QLatin1String(nome), QString(), ctx->CaricaParametro(QLatin1String(parametro)),
                       QString(), QString(), QString(), QString(), utente);
    }
    // The connection belongs to the context: one that is already open is used as it is, without
    // looking at the Archivio parameter.
    if (!ctx->IBDatabase1.connected()) {
        // Relies on the loop above, which has recorded Archivio if the caller did not.
        const QString archivio = ctx->GetV(QStringLiteral("Archivio"));
        if (archivio.isEmpty() || !QFileInfo::exists(archivio)) {
            plat::messageDlg(QStringLiteral("Attenzione: l'archivio non è stato trovato.\nImpossibile procedere"),
                             plat::MsgType::Warning, plat::mbOK);
            return;
        }
        if (!ctx->ConnettiDatabase1(QStringLiteral("Archivio"))) return;
    }
    for (plat::Transaction* t : transazioni()) {
        // Ended first, so that the database and parameters are not changed under a running
        // transaction.
        t->forceEnd();
        t->setDatabase(&ctx->IBDatabase1);
        // Concurrency gives the transaction a fixed snapshot. With nowait an update of a row held
        // by another transaction fails at once instead of waiting, and `blocca` turns that failure
        // into false.
        t->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        if (avviaBlocchi) t->start();
    }
    CodiceProgetto = 520;
    // Element 0 is left out and keeps its 0; 63 is the last index of the array.
    for (int i = 1; i <= 63; ++i) Situazione[size_t(i)] = i;
    // Set last, so Connesso() tells that all the steps above were completed.
    connesso_ = true;
}

TDataModuleScadPagF::~TDataModuleScadPagF()
{
    // Releases the locks still held. The database is the context's and is left connected.
    for (plat::Transaction* t : transazioni()) t->forceEnd();
}

// The constructor and the destructor reach the lock transactions only through this list. One added
// to the class must be added here too, and the array size raised, or it would not be bound to the
// archive.
std::array<plat::Transaction*, 9> TDataModuleScadPagF::transazioni()
{
    return {&TransactionLockScadCli,    &TransactionLockScadFor,     &TransactionLockScadCliO,
            &TransactionLockScadForO,   &TransactionLockIntScaC,     &TransactionLockIntScaF,
            &TransactionLockEditaScaCli, &TransactionLockEditaScaFor, &TransactionLockFrasiSegnalazScad};
}

// ---------------------------------------------------------------- payment terms

bool TDataModuleScadPagF::DecodificaPagamento(qint32 codice, TPagamento& p)
{
    // Reset before any test, so that a false return does not leave the values of a previously
    // decoded term in the caller's record.
    ResetPagamento(p);
    if (codice == 0) return false;
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    // The indexes from 0 to 22 below follow this column order. A new column belongs at the end, as
    // one put in the middle would shift the fields after it.
    s.setSql(QStringLiteral(
        "SELECT CODICE, DESCRIZIONE, TIPOPAGAMENTO, DECORRENZA, GIORNODECORRENZA, RICHIEDENCONTOCORRENTE, "
        "VALOREMINIMORATA, NUMERORATE, MESEESCLUSO1, MESEESCLUSO2, MESEESCLUSO3, TIPOESCLUSIONE1, TIPOESCLUSIONE2, "
        "TIPOESCLUSIONE3, GIORNOPOSTICIPO1, GIORNOPOSTICIPO2, GIORNOPOSTICIPO3, DIFFGGRATA1DADECORR, "
        "INTERVALLOMESITRARATE, IVASUPRIMARATA, PRIMARATASOLOIVA, CONDIZIONIPAGAMENTO, MODALITAPAGAMENTO "
        "FROM PAGAMENT WHERE CODICE = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), codice);
    s.execQuery();
    if (s.eof()) return false;
    p.CODICE = intero(s, 0);
    p.DESCRIZIONE = testo(s, 1);
    p.TIPOPAGAMENTO = qint16(intero(s, 2));
    p.DECORRENZA = qint16(intero(s, 3));
    p.GIORNODECORRENZA = qint16(intero(s, 4));
    p.RICHIEDENCONTOCORRENTE = acceso(s, 5);
    p.VALOREMINIMORATA = decimale(s, 6);
    p.NUMERORATE = intero(s, 7);
    p.MESEESCLUSO1 = intero(s, 8);
    p.MESEESCLUSO2 = intero(s, 9);
    p.MESEESCLUSO3 = intero(s, 10);
    p.TIPOESCLUSIONE1 = intero(s, 11);
    p.TIPOESCLUSIONE2 = intero(s, 12);
    p.TIPOESCLUSIONE3 = intero(s, 13);
    p.GIORNOPOSTICIPO1 = intero(s, 14);
    p.GIORNOPOSTICIPO2 = intero(s, 15);
    p.GIORNOPOSTICIPO3 = intero(s, 16);
    p.DIFFGGRATA1DADECORR = intero(s, 17);
    p.INTERVALLOMESITRARATE = intero(s, 18);
    p.IVASUPRIMARATA = acceso(s, 19);
    p.PRIMARATASOLOIVA = acceso(s, 20);
    p.CONDIZIONIPAGAMENTO = testo(s, 21);
    p.MODALITAPAGAMENTO = testo(s, 22);
    s.close();
    return true;
}

QDate TDataModuleScadPagF::CalcolaDecorrenzaPagamento(qint32 codice, const QDate& dataDocumento)
{
    TPagamento p;
    // A null date stands for an unknown term here, while CalcolaScadenze raises an exception for
    // the same case.
    if (!DecodificaPagamento(codice, p)) return QDate();
    return DecorrenzaPagamento(p, dataDocumento);
}

void TDataModuleScadPagF::CalcolaScadenze(qint32 codice, qint32 banca, double totale, double iva,
                                          const QDate& decorrenza, ArrayOfScadenze& scadenze)
{
    scadenze.clear();
    TPagamento p;
    if (!DecodificaPagamento(codice, p))
        throw EAvviso(QStringLiteral("Pagamento ") + QString::number(codice) + QStringLiteral(" non riconosciuto"));
    // If CalcolaRate raises, the assignment does not take place and the list stays empty as
    // cleared above.
    scadenze = CalcolaRate(p, banca, totale, iva, decorrenza);
}

void TDataModuleScadPagF::CalcolaScadenzeLight(qint32 codice, ArrayOfScadenze& scadenze, const QDate& dataDocumento,
                                               double totale, double iva)
{
    scadenze.clear();
    // The term is read here for its start date and once more inside CalcolaScadenze, each time on
    // a transaction of its own.
    const QDate decorrenza = CalcolaDecorrenzaPagamento(codice, dataDocumento);
    // A date not later than DataZero() counts as no start date. An unknown term has already given
    // a null date, so it stops here with an empty list instead of reaching the exception in
    // CalcolaScadenze.
    if (decorrenza.isValid() && decorrenza > DataZero()) CalcolaScadenze(codice, 0, totale, iva, decorrenza, scadenze);
}

// ---------------------------------------------------------------- customers, suppliers, banks

namespace {

// The payment columns common to customers and suppliers, in the order of
// their records.
const char* const kColonnePersona =
    "CODICE, RAGSOC, PI, CF, INDIRIZZO, CITTA, CODICEBANCA, DESCRIZIONEBANCA, CODICEBANCAABI, CODICESPORTELLOCAB, "
    "CODICEIBAN, CODICEPAGAMENTO, CIN, NCONTOCORRENTE, NSBANCA";

// One reader serves both TCliente and TFornitore, which name these fields alike. The indexes
// follow kColonnePersona, from 0 for CODICE to 14 for NSBANCA.
template <typename T>
void leggiPersona(const plat::Statement& s, T& r)
{
    r.CODICE = testo(s, 0);
    r.RAGSOC = testo(s, 1);
    r.PI = testo(s, 2);
    r.CF = testo(s, 3);
    r.INDIRIZZO = testo(s, 4);
    r.CITTA = testo(s, 5);
    r.CODICEBANCA = intero(s, 6);
    r.DESCRIZIONEBANCA = testo(s, 7);
    r.CODICEBANCAABI = testo(s, 8);
    r.CODICESPORTELLOCAB = testo(s, 9);
    r.CODICEIBAN = testo(s, 10);
    r.CODICEPAGAMENTO = intero(s, 11);
    r.CIN = testo(s, 12);
    r.NCONTOCORRENTE = testo(s, 13);
    r.NSBANCA = intero(s, 14);
}

} // namespace

bool TDataModuleScadPagF::DecodificaCliente(const QString& codice, TCliente& c)
{
    ResetCliente(c);
    if (codice.isEmpty()) return false;
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    // INFO10 exists only in the customer record and is put after the fifteen common columns, hence
    // its index 15 below. A column added to kColonnePersona would move it.
    s.setSql(QStringLiteral("SELECT %1, INFO10 FROM CLIENTI WHERE CODICE = :CODICE").arg(QLatin1String(kColonnePersona)));
    s.setParam(QStringLiteral("CODICE"), codice);
    s.execQuery();
    if (s.eof()) return false;
    leggiPersona(s, c);
    c.INFO10 = testo(s, 15);
    s.close();
    return true;
}

bool TDataModuleScadPagF::DecodificaFornitore(const QString& codice, TFornitore& f)
{
    ResetFornitore(f);
    if (codice.isEmpty()) return false;
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    // Only the constant column list is pasted into the text; the supplier code goes in as a
    // parameter.
    s.setSql(QStringLiteral("SELECT %1 FROM FORNITO WHERE CODICE = :CODICE").arg(QLatin1String(kColonnePersona)));
    s.setParam(QStringLiteral("CODICE"), codice);
    s.execQuery();
    if (s.eof()) return false;
    leggiPersona(s, f);
    s.close();
    return true;
}

bool TDataModuleScadPagF::DecodificaBanca(qint32 codice, TBanca& b)
{
    ResetBanca(b);
    // Code 0 stands for no bank and is answered without a query.
    if (codice == 0) return false;
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE, CODICEBANCAABI, CODICESPORTELLOCAB, AGENZIA, CODICECIN, "
                            "NSNUMCONTOCORRENTE FROM BANCHE WHERE CODICE = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), codice);
    s.execQuery();
    if (s.eof()) return false;
    b.CODICE = intero(s, 0);
    b.DESCRIZIONE = testo(s, 1);
    b.CODICEBANCAABI = testo(s, 2);
    b.CODICESPORTELLOCAB = testo(s, 3);
    b.AGENZIA = testo(s, 4);
    b.CODICECIN = testo(s, 5);
    b.NSNUMCONTOCORRENTE = testo(s, 6);
    s.close();
    return true;
}

// ---------------------------------------------------------------- a document's instalments

void TDataModuleScadPagF::carica(const char* tabella, bool giro, const QString& data, const QString& numero,
                                 const QString& linea, const QString* persona, ArrayOfScadenze& scadenze)
{
    // Emptied before the date is parsed, so a text that is no date gives an empty list and not the
    // previous document's instalments.
    scadenze.clear();
    QDate d = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // The first format wants two digits for day and month. This one takes a date typed without
    // leading zeros, such as 5/3/2024.
    if (!d.isValid()) d = QDate::fromString(data.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!d.isValid()) return;
    ParametriSql par{{QStringLiteral("DATA"), d}, {QStringLiteral("NUMERO"), numero}};
    // Column 14 is ID_GIRO_EFFETTO_A_BANCA where the caller asks for it and the constant 0
    // otherwise. The placeholder keeps the later columns at the same positions for the four
    // tables, so one reading loop serves them all.
    QString sql = QStringLiteral(
                      "SELECT NUMERORATA, DATASCADENZA, IMPORTORATA, CODICEINTERNO, CODICENSBANCA, "
                      "EMESSARICHIESTAPAGAMENTO, PAGATO, CONTABILIZZATO, ID_CONTABILIZZATO, CONTABILIZZATO_INS, "
                      "ID_CONTABILIZZATO_INS, CONTABILIZZATO_PAGINS, ID_CONTABILIZZATO_PAGINS, NOTE, %1, "
                      "TIPOPAGAMENTO, RAGGRUPPATO, CODICEINTRAGGRUPP, TIPODOC FROM %2 "
                      "WHERE DATADOCUMENTO = :DATA AND NUMERODOCUMENTO = :NUMERO")
                      .arg(giro ? QStringLiteral("ID_GIRO_EFFETTO_A_BANCA") : QStringLiteral("0"), QLatin1String(tabella));
    if (linea.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND LINEADOCUMENTO = 'NO LINEA'");
    } else {
        // The parentheses are needed because AND binds tighter than OR: without them the 'NO
        // LINEA' rows of other documents would be selected too.
        sql += QStringLiteral(" AND (LINEADOCUMENTO = :LINEA OR LINEADOCUMENTO = 'NO LINEA')");
        // Added together with its clause, so that the parameters match the placeholders present in
        // the text.
        par.emplace_back(QStringLiteral("LINEA"), linea);
    }
    // A null pointer means no filter on the person. A pointer to an empty code still filters, on
    // that empty code.
    if (persona) {
        sql += QStringLiteral(" AND CODICEPERSONA = :PERSONA");
        par.emplace_back(QStringLiteral("PERSONA"), *persona);
    }
    // CODICEINTERNO settles the order of rows that share the same instalment number, so repeated
    // loads list them alike.
    sql += QStringLiteral(" ORDER BY NUMERORATA, CODICEINTERNO");
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    ImpostaIstruzione(s, sql, par);
    for (s.execQuery(); !s.eof(); s.next()) {
        // A new record for each row, so nothing carries over from the one before.
        TScadenza r;
        r.NUMERORATA = qint16(intero(s, 0));
        r.DATASCADENZA = s.field(1).isNull() ? QDate() : s.field(1).asDate();
        r.IMPORTORATA = decimale(s, 2);
        r.CODICEINTERNO = intero(s, 3);
        r.CODICENSBANCA = intero(s, 4);
        r.EMESSARICHIESTAPAGAMENTO = acceso(s, 5);
        r.PAGATO = qint16(intero(s, 6));
        r.CONTABILIZZATO = acceso(s, 7);
        r.ID_CONTABILIZZATO = intero(s, 8);
        r.CONTABILIZZATO_INS = acceso(s, 9);
        r.ID_CONTABILIZZATO_INS = intero(s, 10);
        r.CONTABILIZZATO_PAGINS = acceso(s, 11);
        r.ID_CONTABILIZZATO_PAGINS = intero(s, 12);
        r.NOTE = testo(s, 13);
        r.ID_GIRO_EFFETTO_A_BANCA = intero(s, 14);
        r.TIPOPAGAMENTO = intero(s, 15);
        r.RAGGRUPPATO = acceso(s, 16);
        r.CODICEINTRAGGRUPP = intero(s, 17);
        r.TIPODOC = qint16(intero(s, 18));
        scadenze.append(r);
    }
    s.close();
}

void TDataModuleScadPagF::CaricaScadCliDocumento(const QString& data, const QString& numero, const QString& linea,
                                                 ArrayOfScadenze& scadenze)
{
    carica("SCADCLI", true, data, numero, linea, nullptr, scadenze);
}

void TDataModuleScadPagF::CaricaScadForDocumento(const QString& data, const QString& numero, const QString& linea,
                                                 const QString& fornitore, ArrayOfScadenze& scadenze)
{
    // The supplier is part of the search because two suppliers may give their documents the same
    // date and number; the customer loads have no such filter.
    carica("SCADFOR", false, data, numero, linea, &fornitore, scadenze);
}

void TDataModuleScadPagF::CaricaScadCliODocumento(const QString& data, const QString& numero, const QString& linea,
                                                  ArrayOfScadenze& scadenze)
{
    carica("SCADCLIO", false, data, numero, linea, nullptr, scadenze);
}

void TDataModuleScadPagF::CaricaScadForODocumento(const QString& data, const QString& numero, const QString& linea,
                                                  const QString& fornitore, ArrayOfScadenze& scadenze)
{
    carica("SCADFORO", false, data, numero, linea, &fornitore, scadenze);
}

// ---------------------------------------------------------------- row locks

bool TDataModuleScadPagF::blocca(plat::Transaction& tr, const QString& sql, const QString& chiave, bool lock)
{
    // Ending the transaction releases whatever it held.
    tr.forceEnd();
    // Started again even when only releasing, so the transaction is left running. A new start also
    // brings a new snapshot: with the old one, updating a row that others changed and committed in
    // the meantime would fail as a conflict.
    tr.start();
    if (!lock) return true;
    qint64 valore = 0;
    // The previous lock is already gone at this point: a key that is no whole number returns false
    // and leaves nothing locked.
    if (!chiaveIntera(chiave, valore)) return false;
    try {
        plat::Statement s(tr.database(), &tr);
        s.setSql(sql);
        s.setParam(QStringLiteral("CHIAVE"), valore);
        // The update changes no value, but the pending row version it writes keeps other
        // transactions from updating the row. It must not be committed here, since that would
        // release the lock.
        s.execQuery();
        // Closes only the statement; the transaction, and the lock with it, stays open until the
        // next call on it or the destructor.
        s.close();
        return true;
    } catch (const plat::DbError&) {
        // Any database error ends up here, not only a row held by others. The transaction is not
        // ended now: the next call on it does that first.
        return false;
    }
}

bool TDataModuleScadPagF::bloccaChiave(plat::Transaction& tr, const char* tabella, const char* colonna,
                                       const QString& chiave, bool lock)
{
    const QString c = QLatin1String(colonna);
    // For SCADCLI and CODICEINTERNO the text becomes UPDATE SCADCLI SET CODICEINTERNO =
    // CODICEINTERNO WHERE CODICEINTERNO = :CHIAVE. The table and column names come from constants
    // in this class; the key is a parameter.
    return blocca(tr,
                  QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = :CHIAVE").arg(QLatin1String(tabella), c), chiave,
                  lock);
}

bool TDataModuleScadPagF::bloccaSessione(plat::Transaction& tr, const char* tabella, const QString& sessione, bool lock)
{
    // One statement takes all the rows of the session, so it is all or nothing: if one row is held
    // elsewhere the statement fails and its updates to the others are undone.
    return blocca(tr,
                  QStringLiteral("UPDATE %1 SET CODICEINTERNO = CODICEINTERNO WHERE CODICEINTERNO IN "
                                 "(SELECT E.CODICEINTERNO FROM EDITASCA E WHERE E.CODICESESSIONE = :CHIAVE)")
                      .arg(QLatin1String(tabella)),
                  sessione, lock);
}

// A second call with another key lets go of the first row, as the transaction is ended each time.
// Locks that use other transactions are not touched.
bool TDataModuleScadPagF::CheckLockScadCli(const QString& k, bool b)
{
    return bloccaChiave(TransactionLockScadCli, "SCADCLI", "CODICEINTERNO", k, b);
}
bool TDataModuleScadPagF::CheckLockScadFor(const QString& k, bool b)
{
    return bloccaChiave(TransactionLockScadFor, "SCADFOR", "CODICEINTERNO", k, b);
}
bool TDataModuleScadPagF::CheckLockScadCliO(const QString& k, bool b)
{
    return bloccaChiave(TransactionLockScadCliO, "SCADCLIO", "CODICEINTERNO", k, b);
}
bool TDataModuleScadPagF::CheckLockScadForO(const QString& k, bool b)
{
    return bloccaChiave(TransactionLockScadForO, "SCADFORO", "CODICEINTERNO", k, b);
}
bool TDataModuleScadPagF::CheckLockIntScaC(const QString& k, bool b)
{
    return bloccaChiave(TransactionLockIntScaC, "INTSCAC", "ID", k, b);
}
bool TDataModuleScadPagF::CheckLockIntScaF(const QString& k, bool b)
{
    return bloccaChiave(TransactionLockIntScaF, "INTSCAF", "ID", k, b);
}
// Runs on the transaction of CheckLockIntScaC, so taking or releasing this lock drops the one held
// on INTSCAC, and the other way round. The two cannot be held together in the same module.
bool TDataModuleScadPagF::CheckLockStoScaC(const QString& k, bool b)
{
    return bloccaChiave(TransactionLockIntScaC, "STOSCACLIT", "ID", k, b);
}
bool TDataModuleScadPagF::CheckLockStoScaF(const QString& k, bool b)
{
    return bloccaChiave(TransactionLockIntScaF, "STOSCAFORT", "ID", k, b);
}
// Locks rows of SCADCLI like CheckLockScadCli, but on a transaction of its own. The two do not
// release each other, and they do conflict: if CheckLockScadCli holds an instalment of the
// session, this returns false.
bool TDataModuleScadPagF::CheckLockEditaScaCli(const QString& k, bool b)
{
    return bloccaSessione(TransactionLockEditaScaCli, "SCADCLI", k, b);
}
bool TDataModuleScadPagF::CheckLockEditaScaFor(const QString& k, bool b)
{
    return bloccaSessione(TransactionLockEditaScaFor, "SCADFOR", k, b);
}
bool TDataModuleScadPagF::CheckLockFrasiSegnalazScad(const QString& k, bool b)
{
    return bloccaChiave(TransactionLockFrasiSegnalazScad, "FRASISEGNALAZSCAD", "ID", k, b);
}

// ---------------------------------------------------------------- query headers by title

int TDataModuleScadPagF::idPerTitolo(const char* tabella, const QString& titolo)
{
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    // The title must match exactly. No order is asked for, so among rows with the same title the
    // engine decides which one comes first.
    s.setSql(QStringLiteral("SELECT ID FROM %1 WHERE TITOLO = :TITOLO").arg(QLatin1String(tabella)));
    s.setParam(QStringLiteral("TITOLO"), titolo);
    s.execQuery();
    const int id = s.eof() ? 0 : intero(s, 0);
    s.close();
    return id;
}

int TDataModuleScadPagF::IDIntScaC(const QString& titolo) { return idPerTitolo("INTSCAC", titolo); }
int TDataModuleScadPagF::IDIntScaF(const QString& titolo) { return idPerTitolo("INTSCAF", titolo); }
int TDataModuleScadPagF::IDStoScaCliT(const QString& titolo) { return idPerTitolo("STOSCACLIT", titolo); }
int TDataModuleScadPagF::IDStoScaForT(const QString& titolo) { return idPerTitolo("STOSCAFORT", titolo); }

// ---------------------------------------------------------------- date prompt

bool TDataModuleScadPagF::InserisciData(const QString& titolo, const QString& etichetta, QDate& data, QWidget* owner)
{
    TInsDataForm f(owner, titolo, etichetta, data);
    // Any result other than OK, closing the window included, leaves the caller's date as it was.
    if (f.showModal() != plat::mrOk) return false;
    data = f.Data();
    return true;
}

} // namespace warf
