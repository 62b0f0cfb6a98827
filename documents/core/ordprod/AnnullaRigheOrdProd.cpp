/*
 * Cancels chosen serials of a production order and undoes their traces in the portal order, the
 * virtual order, the bulk simulation and, for a committed order, the order movements. Controlla
 * reads and compares the records and keeps the keys it finds in members; Esegui writes from those
 * keys and refuses to run unless Controlla has passed. The statements of both share one
 * transaction, through a cache keyed by SQL text. Each write phase runs only if the one before
 * succeeded, and a single commit or rollback closes them together.
 */
#include "documents/core/ordprod/AnnullaRigheOrdProd.h"

#include <QDateTime>
#include <QHash>

#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Statement.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

namespace warf {

namespace {

const QString kCR = QStringLiteral("\r");

// The two lists put together: a discrepancy is any value that does not
// occur exactly twice (once in each list).
bool discrepanza(const QStringList& a, const QStringList& b)
{
    // Both lists feed one counter, so {A, B} against {B, A} gives 2 for each value and no
    // discrepancy, while {A} against {A, B} leaves B at 1 and is refused. Order does not matter,
    // and two empty lists agree.
    QHash<QString, int> conta;
    for (const QString& x : a) ++conta[x];
    for (const QString& x : b) ++conta[x];
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        if (it.value() != 2) return true;
    return false;
}

// Runs the query and reads the whole number of its first row: 0 rows, 1
// row or 2 (two or more).
int righe(plat::Statement& s, qint64& primo)
{
    // The caller binds the parameters first. The cursor is closed on both ways out, so the cached
    // statement can be used again at once; `primo` is left untouched when there is no row.
    s.execQuery();
    if (s.eof()) {
        s.close();
        return 0;
    }
    primo = s.field(0).asInt64();
    // One step past the first row is enough to tell one from many; the rest is never fetched, so 2
    // stands for any higher count.
    s.next();
    const int n = s.eof() ? 1 : 2;
    s.close();
    return n;
}

QString tra(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// A text as the archive compares it with "=": trailing blanks do not count.
QString chiave(const QString& t)
{
    // Only blanks at the end go: "AB12  " becomes "AB12", while " AB12" keeps its leading blank.
    // Both the keys stored in an index and the keys looked up must pass through here, or equal
    // serials would miss each other.
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
    return t.left(n);
}

// The values of the second column of every row whose first is not NULL,
// by the first (as chiave gives it), in the order read: what a query per
// key with the same filter and order would give, read once.
using Indice = QHash<QString, std::vector<qint64>>;
Indice indice(plat::Statement& s)
{
    // The statement must select the key first and the number second, with its parameters already
    // bound. Its ORDER BY decides which number righe() later gives as the first.
    Indice r;
    for (s.execQuery(); !s.eof(); s.next())
        if (!s.field(0).isNull()) r[chiave(s.field(0).asString())].push_back(s.field(1).asInt64());
    s.close();
    return r;
}

// The rows of `k` in the index: 0, 1 or 2 (two or more), the first in
// `primo`, as righe() counts them.
int righe(const Indice& i, const QString& k, qint64& primo)
{
    // `k` may be passed raw, since it is brought to the stored form here. When nothing is found
    // `primo` keeps the caller's value, so the count has to be tested before it is used.
    const auto it = i.constFind(chiave(k));
    if (it == i.constEnd() || it->empty()) return 0;
    primo = it->front();
    return it->size() > 1 ? 2 : 1;
}

// The whole numbers as one bound text, each followed by a comma (a NULL
// as nothing), for a server block to walk; empty when the text would be
// too long for the block's parameter (the caller then goes row by row).
constexpr int kMaxElenco = 8000;
QString elenco(const std::vector<QVariant>& valori)
{
    // Values 3, NULL and 7 give "3,,7,": the comma after each value, the last included, is what
    // lets the block tell a NULL from the end of the list. An empty vector also gives an empty
    // text, and the row by row path then has nothing to do.
    QString t;
    for (const QVariant& v : valori) {
        if (!v.isNull()) t += QString::number(v.toLongLong());
        t += QLatin1Char(',');
        // Tested after the comma is added, so a text of exactly 8000 characters still passes and
        // fits the VARCHAR(8001) declared by bloccoElenchi.
        if (t.size() > kMaxElenco) return QString();
    }
    return t;
}

// The head of a server block that walks the lists named (each a bound
// text of elenco()), one value of each into the variable of the same name
// with a V_ in front, then runs `corpo` for it.
QString bloccoElenchi(const QStringList& elenchi, const QString& parametri, const QString& corpo)
{
    // `elenchi` must hold at least one name, because the loop of the block is driven by the first.
    // The other lists must carry as many values as the first, which is why a NULL still takes its
    // place as a bare comma.
    QStringList ingressi;
    QString dichiarazioni, passo;
    for (const QString& e : elenchi) {
        // The block's input has the same name as the parameter that fills it, so the caller binds
        // the list under its plain name, such as NR, and `corpo` reads the current value as :V_NR.
        ingressi << e + QStringLiteral(" VARCHAR(%1) = :").arg(kMaxElenco + 1) + e;
        dichiarazioni += QStringLiteral("DECLARE VARIABLE V_") + e + QStringLiteral(" BIGINT;\n");
        // With NR = "3,7," P is 2, V_NR becomes 3 and NR shrinks to "7,"; the next turn takes 7
        // and leaves an empty text, which ends the loop. With ",7," P is 1, the piece before it is
        // empty and NULLIF turns it into NULL before the cast.
        passo += QStringLiteral("    P = POSITION(',' IN ") + e + QStringLiteral(");\n    V_") + e +
                 QStringLiteral(" = CAST(NULLIF(SUBSTRING(") + e + QStringLiteral(" FROM 1 FOR P - 1), '') AS BIGINT);\n    ") +
                 e + QStringLiteral(" = SUBSTRING(") + e + QStringLiteral(" FROM P + 1);\n");
    }
    // The scalar parameters come after the lists, already written as declarations with their own
    // placeholders; an empty text adds nothing, so no stray comma is left in the header.
    if (!parametri.isEmpty()) ingressi << parametri;
    return QStringLiteral("EXECUTE BLOCK (") + ingressi.join(QStringLiteral(", ")) +
           QStringLiteral(") AS\nDECLARE VARIABLE P INTEGER;\n") + dichiarazioni +
           QStringLiteral("BEGIN\n  WHILE (") + elenchi.front() + QStringLiteral(" <> '') DO\n  BEGIN\n") + passo + corpo +
           QStringLiteral("\n  END\nEND");
}

// Runs a server block under a savepoint: true when it ran whole; false,
// with nothing of it left, when it failed (the caller then takes the
// same steps one statement each, whose messages name the failing row).
bool inBlocco(plat::Transaction& tr, plat::Statement& s, const ParametriSql& parametri)
{
    // The savepoint needs a running transaction. It has one because callers obtain `s` from
    // istruzione(), which starts the transaction if needed, before this body is entered.
    plat::Savepoint sp(tr, QStringLiteral("ANNULLA_BLOCCO"));
    try {
        // Binding is inside the try as well, so a value the statement rejects also leads to the
        // row by row path and not to an exception in the caller.
        for (const auto& [n, v] : parametri) s.setParam(n, v);
        s.execute();
        sp.release();
        return true;
    } catch (const std::exception&) {
        try {
            // Takes back only the work of the block. What earlier phases wrote in the same
            // transaction stays, so the fallback starts from the same state the block had found.
            sp.rollback();
        } catch (const std::exception&) {
            // The step-by-step path meets the same broken transaction and says so.
        }
        return false;
    }
}

QString testoErrore(const std::exception& e)
{
    // A database error has its own translation into text; any other exception gives its what(),
    // read as UTF-8.
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return TestoErroreDb(*d);
    return QString::fromUtf8(e.what());
}

// The log's own columns, never copied from the row.
const QStringList kColonneLog{QStringLiteral("IDELIMINAZIONE"), QStringLiteral("IDDOCUMENTO"), QStringLiteral("DATAANN"),
                              QStringLiteral("OPANN"),          QStringLiteral("CAUANN"),      QStringLiteral("RIF_ID"),
                              QStringLiteral("RIF_NR"),         QStringLiteral("RIF_NOTE")};

} // namespace

TAnnullaRigheOrdProd::TAnnullaRigheOrdProd(QObject* owner, TTabXForm* contesto) : QObject(owner), contesto_(contesto)
{
    // The object owns this transaction, and the statements made by istruzione() run on it. That is
    // why Esegui can undo the whole cancellation with one rollback.
    tr_ = AvviaTransazioneNoWait(contesto_->IBDatabase1);
}

TAnnullaRigheOrdProd::~TAnnullaRigheOrdProd()
{
    // The cached statements hold a plain pointer to the transaction, so they must go before it
    // does. Whatever is still uncommitted is then dropped.
    istruzioni_.clear();
    if (tr_ && tr_->inTransaction()) tr_->forceEnd();
}

void TAnnullaRigheOrdProd::FineTransazione()
{
    // Ends the transaction for good, unlike the retaining commit and rollback of Esegui, which
    // leave it open. The cached statements stay, and istruzione() starts the transaction again on
    // the next use.
    if (tr_ && tr_->inTransaction()) tr_->rollback();
}

// Gives the statement for this exact SQL text, made on first use and reused afterwards. Asking
// again for the same text returns the same object, so a cursor on it must be read and closed
// first; different texts can be in use side by side, as in Controlla.
plat::Statement& TAnnullaRigheOrdProd::istruzione(const QString& sql)
{
    auto& s = istruzioni_[sql];
    if (!s) {
        s = std::make_unique<plat::Statement>(&contesto_->IBDatabase1, tr_.get());
        s->setSql(sql);
    }
    if (!tr_->inTransaction()) tr_->start();
    // Values of the previous use are dropped, so each caller has to bind every parameter again.
    s->clearParams();
    return *s;
}

void TAnnullaRigheOrdProd::pulisci()
{
    // Forgets the findings of the last check, so that keys of one order can never be mixed with
    // those of another. The references for the log (RifID, RifNRighe, RifNote) and the column
    // lists are not touched here.
    controllato_ = superato_ = false;
    idOrdine_.reset();
    lineaOrdine_.clear();
    impegnato_ = ordineIntero_ = false;
    magazzino_ = 0;
    righe_.clear();
    evasioni_.clear();
    sessione_.reset();
    inserimenti_.clear();
    idVirtuale_.reset();
    clienteVirtuale_.clear();
    info1Virtuale_.clear();
    numeroOrdineCliVirtuale_.clear();
    dataVirtuale_ = QDate();
    righeVirtuali_.clear();
    simulazione_.reset();
    ordineSimulazione_.reset();
    righeSimulazione_.clear();
}

// Returns -1 when the cancellation is refused, 0 when it may go on, and 1 when it may go on but
// `messaggio` holds a warning. The vectors are filled in the order of `seriali`, so position i of
// righe_, inserimenti_ and righeVirtuali_ belongs to seriali[i]. After a refusal they may be half
// filled, but superato_ stays false and Esegui will not use them.
int TAnnullaRigheOrdProd::Controlla(qint64 idOrdine, const QStringList& seriali, QString& messaggio)
{
    pulisci();
    messaggio.clear();
    controllato_ = true;
    // indexOf gives the first position of a value: in {A, B, A} the last A has index 2 but is
    // found at 0, and the list is refused.
    for (int i = 0; i < seriali.size(); ++i)
        if (seriali.indexOf(seriali[i]) != i) {
            // The same row would be cancelled twice and the order counted as
            // whole with rows still in it.
            messaggio = QStringLiteral("Seriale ") + tra(seriali[i]) + QStringLiteral(" indicato più volte");
            return -1;
        }

    // A. The production order.
    QStringList serialiOrdine;
    {
        // The left join keeps an order whose line has no row in LINEE, and its type then counts as
        // 0, that is production. COUNT(DISTINCT) skips NULL, so rows without a serial do not enter
        // the total.
        plat::Statement& s = istruzione(QStringLiteral(
            "SELECT A.LINEA, COALESCE(A.FATTURATO, 0) AS EVASO, COALESCE(A.SCARICATO, 0) AS IMPEGNO, "
            "COALESCE(B.TIPOORDINE, 0) AS TIPOORDINE, (SELECT COUNT(DISTINCT R.SERIALE) FROM RIGHEORDC R WHERE "
            "R.CODICEDOCUMENTO = A.ID) AS TOT_SERIALI, B.MAGAZZINOCOLLEGATO FROM ORDC A LEFT JOIN LINEE B ON "
            "B.NOME = A.LINEA WHERE A.ID = :ID"));
        s.setParam(QStringLiteral("ID"), idOrdine);
        s.execQuery();
        if (s.eof()) {
            s.close();
            messaggio = QStringLiteral("Ordine non trovato");
            return -1;
        }
        // The fields are copied out before the cursor is closed, since the tests below still need
        // them.
        const QString linea = s.field(0).asString();
        const qint64 evaso = s.field(1).asInt64(), impegno = s.field(2).asInt64(), tipo = s.field(3).asInt64();
        const qint64 totale = s.field(4).asInt64();
        const int magazzino = s.field(5).asInteger();
        s.close();
        if (tipo != 0) {
            messaggio = QStringLiteral("Ordine appartenente a linea ") + tra(linea) + QStringLiteral(" che non è di tipo ") +
                        QStringLiteral("produzione");
            return -1;
        }
        if (evaso != 0) {
            messaggio = QStringLiteral("Ordine evaso");
            return -1;
        }
        // Set only once the order is known to exist, to be of production type and not fulfilled.
        // Before this point Esegui would answer that the check was not made, after it that the
        // check was not passed.
        idOrdine_ = idOrdine;
        lineaOrdine_ = linea;
        // From here on this flag decides whether movements are required for the serials, and in
        // Esegui whether the warehouse is held and the progressives are recomputed.
        impegnato_ = impegno > 0;
        magazzino_ = magazzino;
        // The order's serial rows and, when committed, its movements are
        // read once; each serial is then looked up among them.
        plat::Statement& rr = istruzione(QStringLiteral(
            "SELECT SERIALE, NRIGA FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND SERIALE IS NOT NULL ORDER BY NRIGA"));
        rr.setParam(QStringLiteral("ID"), idOrdine);
        // The same read gives the order's serials the later checks compare.
        Indice righeOrdine;
        // serialiOrdine keeps the text as read, for the comparisons of whole lists, while the
        // index uses the trimmed key for single lookups. Rows come by NRIGA, so the first number
        // under a key is the lowest row.
        for (rr.execQuery(); !rr.eof(); rr.next()) {
            const QString seriale = rr.field(0).asString();
            serialiOrdine << seriale;
            righeOrdine[chiave(seriale)].push_back(rr.field(1).asInt64());
        }
        rr.close();
        QHash<qint64, TInfoAnnEvasione> movimenti;
        if (impegnato_) {
            plat::Statement& m = istruzione(QStringLiteral(
                "SELECT RIFNRIGADOC, ID, CODICEARTICOLO, ESTENSIONECODICEART, NUMEROSERIALE FROM MOVORD WHERE RIFIDDOC = "
                ":ID AND RIFLINEADOC = :LINEA AND RIFNRIGADOC IS NOT NULL ORDER BY ID"));
            m.setParam(QStringLiteral("ID"), idOrdine);
            m.setParam(QStringLiteral("LINEA"), linea);
            // Rows come by ID and a row number already present is skipped, so the movement with
            // the lowest ID stands for the order row.
            for (m.execQuery(); !m.eof(); m.next())
                if (!movimenti.contains(m.field(0).asInt64()))
                    movimenti.insert(m.field(0).asInt64(), TInfoAnnEvasione{m.field(2).asString(), m.field(3).asString(),
                                                                           m.field(1).asInt64(), m.field(4).asString()});
            m.close();
        }
        for (const QString& ser : seriali) {
            qint64 primo = 0;
            // Exactly one row per serial is accepted: with none there is nothing to cancel, and
            // with two it would be unclear which one to log and delete.
            const int n = righe(righeOrdine, ser, primo);
            if (n == 0) {
                messaggio = QStringLiteral("Riga seriale ") + tra(ser) + QStringLiteral(" non trovata nell'ordine produzione");
                return -1;
            }
            const int nRiga = int(primo);
            righe_.push_back(nRiga);
            if (n > 1) {
                messaggio = QStringLiteral("Seriale ") + tra(ser) + QStringLiteral(" presente in più righe dell'ordine produzione");
                return -1;
            }
            // An uncommitted order needs no movement; evasioni_ stays empty and the movement phase
            // of Esegui is skipped.
            if (!impegnato_) continue;
            const auto mov = movimenti.constFind(nRiga);
            if (mov == movimenti.constEnd()) {
                messaggio = QStringLiteral("Riga ordine produzione %1 senza mov.ord. collegato (l'ordine è impegnato)").arg(nRiga);
                return -1;
            }
            TInfoAnnEvasione ev = *mov;
            // The movement is tied to the order by row number only, so its serial is compared too.
            // Without this test Esegui could delete the movement of another piece and free the
            // wrong serial.
            if (ev.Seriale != ser) {
                messaggio = QStringLiteral("Riga ordine produzione %1 riporta il seriale ").arg(nRiga) + tra(ser) +
                            QStringLiteral(" ma il mov.ord. collegato ") + QStringLiteral("riporta ") + tra(ev.Seriale);
                return -1;
            }
            ev.Seriale = ser;
            evasioni_.push_back(ev);
        }
        // The serials asked for are distinct and each was found in the order, so equal counts mean
        // that none is left out. With 5 serials in the order, 5 asked make it whole and its header
        // goes too; 3 asked leave the header, and their rows are blanked.
        ordineIntero_ = totale == seriali.size();
    }

    // B. The portal order.
    {
        // The portal order is reached through the production order it was confirmed into. Its
        // session number is the key for the scans and for the rows of the virtual order.
        plat::Statement& s = istruzione(QStringLiteral("SELECT IDSESSIONE FROM P_ORDINI WHERE RIFIDORDCONFERMA = :ID"));
        s.setParam(QStringLiteral("ID"), idOrdine);
        qint64 sessione = 0;
        const int n = righe(s, sessione);
        if (n == 0) {
            messaggio = QStringLiteral("Ordine web non trovato");
            return -1;
        }
        if (n > 1) {
            messaggio = QStringLiteral("Trovati più ordini web");
            return -1;
        }
        // Only scans with STATUS 1 take part; the others neither count as a discrepancy nor can be
        // matched to a serial.
        plat::Statement& a = istruzione(QStringLiteral(
            "SELECT CODICEBARCODE, IDINSERIMENTO FROM P_STOINSCAR WHERE IDSESSIONE = :S AND STATUS = 1"));
        a.setParam(QStringLiteral("S"), sessione);
        QStringList attive;
        Indice scansioni;
        for (a.execQuery(); !a.eof(); a.next()) {
            attive << a.field(0).asString();
            if (!a.field(0).isNull()) scansioni[chiave(a.field(0).asString())].push_back(a.field(1).asInt64());
        }
        a.close();
        // The whole production order is compared, not just the serials to cancel: a difference in
        // a serial that would stay is enough to refuse.
        if (discrepanza(attive, serialiOrdine)) {
            messaggio = QStringLiteral("Rilevata discrepanza tra i seriali coinvolti nell'ordine produzione e quelli "
                                       "coinvolti nell'ordine web");
            return -1;
        }
        for (const QString& ser : seriali) {
            qint64 ins = 0;
            const int n = righe(scansioni, ser, ins);
            if (n == 0) {
                messaggio = QStringLiteral("Riga seriale ") + tra(ser) + QStringLiteral(" non trovata nell'ordine web");
                return -1;
            }
            if (n > 1) {
                messaggio = QStringLiteral("Seriale ") + tra(ser) + QStringLiteral(" presente in più righe dell'ordine web");
                return -1;
            }
            // The ID of the scan is what Esegui deletes by, so the serial is not searched again
            // there.
            inserimenti_.push_back(ins);
        }
        sessione_ = sessione;
    }

    // C. The virtual order.
    {
        // The virtual order is not linked by a field of its header: it is the one with at least
        // one row carrying the session. EXISTS yields each order once, however many of its rows
        // match.
        plat::Statement& s = istruzione(QStringLiteral(
            "SELECT O.ID, O.LINEA, O.CODICECLIENTE, O.INFO1, O.NUMEROORDINECLI, O.DATADOCUMENTO, "
            "COALESCE(L.TIPOORDINE, 0) FROM ORDC O LEFT JOIN LINEE L ON L.NOME = O.LINEA WHERE EXISTS (SELECT 1 FROM "
            "RIGHEORDC R WHERE R.CODICEDOCUMENTO = O.ID AND R.ID_SESS_ORD_EXP = :S) ORDER BY O.ID"));
        s.setParam(QStringLiteral("S"), *sessione_);
        s.execQuery();
        if (s.eof()) {
            s.close();
            messaggio = QStringLiteral("Ordine virtuale non trovato");
            return -1;
        }
        const qint64 id = s.field(0).asInt64();
        const QString linea = s.field(1).asString();
        // The type is judged on the first order found, before looking for a second one. Here a
        // line missing from LINEE counts as type 0 and is refused, because only 1 is accepted.
        if (s.field(6).asInt64() != 1) {
            s.close();
            messaggio = QStringLiteral("Ordine virtuale ID %1 appartenente a linea ").arg(id) + tra(linea) +
                        QStringLiteral(" che non è di tipo ") + QStringLiteral("simulazione");
            return -1;
        }
        // Taken before the cursor moves on. Customer, INFO1, customer order number and date are
        // the facts by which controllaSimulazione later recognises the simulation's order.
        idVirtuale_ = id;
        clienteVirtuale_ = s.field(2).asString();
        info1Virtuale_ = s.field(3).asString();
        numeroOrdineCliVirtuale_ = s.field(4).asString();
        dataVirtuale_ = s.field(5).isNull() ? QDate() : s.field(5).asDate();
        s.next();
        const bool altro = !s.eof();
        s.close();
        if (altro) {
            messaggio = QStringLiteral("Trovati più ordini virtuali");
            return -1;
        }
        // Only the rows of this session are compared with the production order, since the virtual
        // order may have rows that carry another session or none.
        plat::Statement& v = istruzione(QStringLiteral(
            "SELECT SERIALE FROM RIGHEORDC WHERE CODICEDOCUMENTO = :V AND ID_SESS_ORD_EXP = :S"));
        v.setParam(QStringLiteral("V"), id);
        v.setParam(QStringLiteral("S"), *sessione_);
        QStringList virtuali;
        for (v.execQuery(); !v.eof(); v.next()) virtuali << v.field(0).asString();
        v.close();
        if (discrepanza(virtuali, serialiOrdine)) {
            messaggio = QStringLiteral("Rilevata discrepanza tra i seriali coinvolti nell'ordine produzione e quelli "
                                       "coinvolti nell'ordine virtuale");
            return -1;
        }
        // This read covers all rows of the virtual order with a serial, whatever their session, so
        // a serial that also sits in a row of another session is refused as ambiguous.
        plat::Statement& rv = istruzione(QStringLiteral(
            "SELECT SERIALE, NRIGA FROM RIGHEORDC WHERE CODICEDOCUMENTO = :V AND SERIALE IS NOT NULL ORDER BY NRIGA"));
        rv.setParam(QStringLiteral("V"), id);
        const Indice righeVirtuali = indice(rv);
        for (const QString& ser : seriali) {
            qint64 nRiga = 0;
            const int n = righe(righeVirtuali, ser, nRiga);
            if (n == 0) {
                messaggio = QStringLiteral("Riga seriale ") + tra(ser) + QStringLiteral(" non trovata nell'ordine virtuale");
                return -1;
            }
            if (n > 1) {
                messaggio = QStringLiteral("Seriale ") + tra(ser) + QStringLiteral(" presente in più righe dell'ordine virtuale");
                return -1;
            }
            righeVirtuali_.push_back(int(nRiga));
        }
    }

    // D. The simulation.
    const int esito = controllaSimulazione(seriali, serialiOrdine, messaggio);
    // A result of 1 counts as passed too: the warning is for the caller to show, and Esegui will
    // then run.
    superato_ = esito >= 0;
    return esito;
}

int TAnnullaRigheOrdProd::controllaSimulazione(const QStringList& seriali, const QStringList& serialiOrdine,
                                               QString& messaggio)
{
    // Needs idVirtuale_, sessione_, idOrdine_ and righeVirtuali_, so it can only come after the
    // steps above have filled them.
    const qint64 virt = *idVirtuale_;
    // The virtual order's rows in a definitive, processed simulation, read
    // once: the first (by ID) of each row and serial.
    QHash<QString, std::pair<qint64, qint64>> assegnate;
    // Row number and serial are joined into one key, such as "12|AB12". Both must match, so a
    // serial assigned under another row of the virtual order does not count.
    auto riga = [](qint64 nRiga, const QString& barcode) { return QString::number(nRiga) + QLatin1Char('|') + chiave(barcode); };
    {
        plat::Statement& s = istruzione(QStringLiteral(
            "SELECT A.ORDCNRIGA, A.BARCODECONSERIALE, A.IDSIMULAZIONE, A.ID FROM SIMULAEVASIONIAR A JOIN "
            "SIMULAEVASIONIAT B ON B.ID = A.IDSIMULAZIONE AND B.STATUS = 'DEFINITIVO' AND B.STATUS2 = 'ELABORATO' "
            "WHERE A.ORDCID = :V AND A.ORDCNRIGA IS NOT NULL AND A.BARCODECONSERIALE IS NOT NULL ORDER BY A.ID"));
        s.setParam(QStringLiteral("V"), virt);
        for (s.execQuery(); !s.eof(); s.next()) {
            const QString k = riga(s.field(0).asInt64(), s.field(1).asString());
            // Keeps the first assignment by ID when the same row and serial occur more than once.
            if (!assegnate.contains(k)) assegnate.insert(k, {s.field(2).asInt64(), s.field(3).asInt64()});
        }
        s.close();
    }
    for (int i = 0; i < seriali.size(); ++i) {
        const auto trovata = assegnate.constFind(riga(righeVirtuali_[size_t(i)], seriali[i]));
        // Either all the serials belong to one simulation or none does. The first serial decides:
        // if it is in simulation 40, the second must be in 40 as well, and finding it in 41 is
        // refused with both numbers in the message.
        if (trovata != assegnate.constEnd()) {
            const qint64 sim = trovata->first;
            const qint64 idRiga = trovata->second;
            if (i == 0) {
                simulazione_ = sim;
            } else if (!simulazione_ || *simulazione_ != sim) {
                messaggio = QStringLiteral("L'ordine virt. %1 contiene dei ").arg(virt) +
                            QStringLiteral("riferimenti multipli di simulazioni massive (almeno ") +
                            (simulazione_ ? QString::number(*simulazione_) : QString()) + QStringLiteral(" e ") +
                            QString::number(sim) + QLatin1Char(')');
                return -1;
            }
            righeSimulazione_.push_back(idRiga);
        } else {
            // Without an assignment the loop goes on only while no simulation is known, as when
            // the first two serials both have none. If the first was in simulation 40 and this one
            // is in none, the match is partial and refused.
            if (i == 0 || !simulazione_) continue;
            messaggio = QStringLiteral("L'ordine virt. %1 contiene solo ").arg(virt) +
                        QStringLiteral("parzialmente dei riferimenti di simulazione massiva (non ") +
                        QStringLiteral("trovato riscontro per il seriale ") + tra(seriali[i]) +
                        QStringLiteral(", n° riga %1)").arg(righeVirtuali_[size_t(i)]);
            return -1;
        }
    }
    // No serial is in a processed simulation, so there is nothing more to compare, and Esegui
    // skips the simulation phase.
    if (!simulazione_) return 0;

    {
        // IS NOT DISTINCT FROM makes two NULLs equal, where "=" would drop the order. DISTINCT is
        // needed because the join gives one line per assigned row, and righe() would otherwise
        // take a single order for several.
        plat::Statement& s = istruzione(QStringLiteral(
            "SELECT DISTINCT C.ID FROM RIGHEORDC R JOIN SIMULAEVASIONIAR A ON A.ORDCID = R.CODICEDOCUMENTO AND "
            "A.ORDCNRIGA = R.NRIGA AND A.IDSIMULAZIONE = :SIM JOIN SIMULAEVASIONIORD C ON C.IDSIMULA = A.IDSIMULAZIONE "
            "WHERE R.CODICEDOCUMENTO = :V AND R.ID_SESS_ORD_EXP = :S AND C.CODICECLIENTE IS NOT DISTINCT FROM :CLI AND "
            "C.DOCUMENTO IS NOT DISTINCT FROM :DOC AND C.NUMERORDINE IS NOT DISTINCT FROM :NUM AND C.DATADOC IS NOT "
            "DISTINCT FROM :DATA AND C.EXPORTAVVENUTO = 1 ORDER BY C.ID"));
        // The header's facts were kept as plain text, where an empty one stands for no value; it
        // is bound as NULL so that it matches a NULL column.
        auto oNull = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        s.setParam(QStringLiteral("SIM"), *simulazione_);
        s.setParam(QStringLiteral("V"), virt);
        s.setParam(QStringLiteral("S"), *sessione_);
        s.setParam(QStringLiteral("CLI"), oNull(clienteVirtuale_));
        s.setParam(QStringLiteral("DOC"), oNull(info1Virtuale_));
        s.setParam(QStringLiteral("NUM"), oNull(numeroOrdineCliVirtuale_));
        s.setParam(QStringLiteral("DATA"), dataVirtuale_.isValid() ? QVariant(dataVirtuale_) : QVariant());
        qint64 id = 0;
        const int n = righe(s, id);
        if (n == 0) {
            messaggio = QStringLiteral("Ordine simulazione non trovato");
            return -1;
        }
        if (n > 1) {
            messaggio = QStringLiteral("Trovati più ordini simulazione (massiva)");
            return -1;
        }
        ordineSimulazione_ = id;
    }

    // Shared by the list of serials and by the totals below, so both look at the same rows of the
    // simulation.
    const QString filtroSim = QStringLiteral(
        " FROM SIMULAEVASIONIAR WHERE IDSIMULAZIONE = :SIM AND ORDCID = :V AND BARCODECONSERIALE IS NOT NULL");
    QStringList serialiSim;
    {
        plat::Statement& s = istruzione(QStringLiteral("SELECT BARCODECONSERIALE") + filtroSim);
        s.setParam(QStringLiteral("SIM"), *simulazione_);
        s.setParam(QStringLiteral("V"), virt);
        for (s.execQuery(); !s.eof(); s.next()) serialiSim << s.field(0).asString();
        s.close();
    }
    // Same serials on both sides: passed without a message. Only when they differ are the
    // quantities compared, to tell a swap of pieces of the same article from a real mismatch.
    if (!discrepanza(serialiSim, serialiOrdine)) return 0;

    // Turns each group into one text, such as "ART|M|2.0000". The fixed four decimals make equal
    // sums equal as text, and as the query groups by the first two columns each combination comes
    // once per list, which is what discrepanza counts on.
    auto terne = [](plat::Statement& s) {
        QStringList r;
        for (s.execQuery(); !s.eof(); s.next())
            r << s.field(0).asString() + QLatin1Char('|') + s.field(1).asString() + QLatin1Char('|') +
                     QString::number(s.field(2).asFloat(), 'f', 4);
        s.close();
        return r;
    };
    plat::Statement& a = istruzione(QStringLiteral("SELECT CODICEPRODOTTO, TAGLIA, SUM(QTA)") + filtroSim +
                                    QStringLiteral(" GROUP BY CODICEPRODOTTO, TAGLIA"));
    a.setParam(QStringLiteral("SIM"), *simulazione_);
    a.setParam(QStringLiteral("V"), virt);
    const QStringList daSimulazione = terne(a);
    plat::Statement& b = istruzione(QStringLiteral(
        "SELECT CODICEARTICOLO, ESTENSIONECODICE, SUM(QUANTITAINCIFRE) FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND "
        "SERIALE IS NOT NULL GROUP BY CODICEARTICOLO, ESTENSIONECODICE"));
    b.setParam(QStringLiteral("ID"), *idOrdine_);
    const QStringList daOrdine = terne(b);
    const QString primo = QStringLiteral("Rilevata discrepanza tra i seriali coinvolti nell'ordine produzione e quelli "
                                         "coinvolti nella simulazione massiva.");
    if (!discrepanza(daSimulazione, daOrdine)) {
        // The serials differ but article, size and quantity agree: the cancellation is allowed,
        // with the message kept as a warning.
        messaggio = primo + kCR + QStringLiteral("Il dettaglio articoli/taglia/q.tà è però congruo");
        return 1;
    }
    messaggio = primo + kCR + QStringLiteral("Nemmeno il dettaglio articoli/taglia/q.tà è congruo");
    return -1;
}

// Runs one write and turns an exception into `messaggio`, headed by `errore`. It rolls nothing
// back: on false the caller must stop and let the end of Esegui undo the transaction. On success
// `messaggio` is left as it was.
bool TAnnullaRigheOrdProd::passo(const QString& sql, const ParametriSql& par, const QString& errore, QString& messaggio)
{
    try {
        plat::Statement& s = istruzione(sql);
        for (const auto& [n, v] : par) s.setParam(n, v);
        s.execute();
        return true;
    } catch (const std::exception& e) {
        messaggio = errore + kCR + testoErrore(e);
        return false;
    }
}

// Answers false with a message when a precondition or a step fails, after undoing what was
// written. An exception that no step has turned into a message is rethrown to the caller, also
// after the undo.
bool TAnnullaRigheOrdProd::Esegui(QString& messaggio)
{
    messaggio.clear();
    if (!controllato_ || !idOrdine_) {
        messaggio = QStringLiteral("Check non effettuato");
        return false;
    }
    if (!superato_ || !sessione_ || !idVirtuale_) {
        messaggio = QStringLiteral("Check non superato");
        return false;
    }
    // The references are checked before anything is written.
    auto intero = [](const QString& t, QVariant& v) {
        // A blank reference is valid and becomes NULL. " 12 " gives 12, while "12a" is refused,
        // because toLongLong accepts only a text that is a number as a whole.
        if (t.trimmed().isEmpty()) {
            v = QVariant();
            return true;
        }
        bool ok = false;
        v = t.trimmed().toLongLong(&ok);
        return ok;
    };
    QVariant rifId;
    if (!intero(RifID, rifId)) {
        messaggio = QStringLiteral("Il riferimento ID \"%1\" non è un numero intero").arg(RifID);
        return false;
    }
    // Starts as all NULL. The row references are used only when there is one for each row, paired
    // by position; with any other count they are left out altogether and the log gets NULL.
    std::vector<QVariant> rifNr(righe_.size());
    if (RifNRighe.size() == int(righe_.size()))
        for (int i = 0; i < RifNRighe.size(); ++i)
            if (!intero(RifNRighe[i], rifNr[size_t(i)])) {
                messaggio = QStringLiteral("Il riferimento di riga \"%1\" non è un numero intero").arg(RifNRighe[i]);
                return false;
            }
    // The same limit as the VARCHAR(100) declared for RIFNOTE in the server block below.
    if (RifNote.size() > 100) {
        messaggio = QStringLiteral("Le note di riferimento superano i 100 caratteri");
        return false;
    }
    // A committed order's movements are deleted: its warehouse is held
    // until the commit or the rollback.
    std::unique_ptr<TPresaMagazzino> presa;
    // `presa` is declared outside the try so that it outlives the commit, and also the rollback in
    // the final catch. If the warehouse is refused, the method leaves before anything has been
    // written.
    if (impegnato_) {
        try {
            presa = std::make_unique<TPresaMagazzino>(contesto_->IBDatabase1, magazzino_);
        } catch (const TPresaRifiutata& e) {
            messaggio = e.testo();
            return false;
        }
    }

    try {
        if (!tr_->inTransaction()) tr_->start();
        // Read once per object and kept for later cancellations. The lists follow the columns the
        // tables really have, so a column added to both tables is logged without a change here.
        if (!colonneLette_) {
            // Read in the cancellation's own transaction: no transaction
            // and commit of their own for two catalogue reads.
            TCampoSQLList righe, log;
            CaricaCampiTabella(QStringLiteral("RIGHEORDC"), contesto_->IBDatabase1, righe, tr_.get());
            CaricaCampiTabella(QStringLiteral("LOGELIMINAZRIGORDCLI"), contesto_->IBDatabase1, log, tr_.get());
            QStringList nomiLog;
            for (int i = 0; i < log.Count(); ++i) nomiLog << log.Campo(i).Nome.trimmed().toUpper();
            // The position of a column matters: the first of RIGHEORDC is never copied by name,
            // and the first two are never blanked. The log's own columns are left out because the
            // INSERT already names them, and a column named twice would make it fail.
            for (int i = 0; i < righe.Count(); ++i) {
                const QString n = righe.Campo(i).Nome.trimmed().toUpper();
                if (i >= 1 && nomiLog.contains(n) && !kColonneLog.contains(n)) colonneComuni_ << delimitedIdentifier(n);
                if (i >= 2) colonneDaAzzerare_ << delimitedIdentifier(n);
            }
            colonneLette_ = true;
        }
        const int utente = contesto_->GetNumUser();
        const qint64 id = *idOrdine_;
        bool ok = true;

        // E1. The production rows: logged, then deleted or blanked.
        const QString comuni = colonneComuni_.isEmpty() ? QString() : colonneComuni_.join(QStringLiteral(", ")) + QStringLiteral(", ");
        const QString log = QStringLiteral(
            "INSERT INTO LOGELIMINAZRIGORDCLI (IDELIMINAZIONE, IDDOCUMENTO, DATAANN, OPANN, CAUANN, %1RIF_ID, RIF_NR, "
            "RIF_NOTE) SELECT GEN_ID(IDLOGELIMINAZRIGORDCLICOUNTER, 1), CODICEDOCUMENTO, CURRENT_DATE, :OP, 'WRF', "
            "%1:RIFID, :RIFNR, :RIFNOTE FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA").arg(comuni);
        QStringList azzera;
        for (const QString& c : colonneDaAzzerare_) azzera << c + QStringLiteral(" = NULL");
        // A whole order loses its rows. A partial one keeps them as empty rows, with each
        // blankable column set to NULL; should there be no such column, the rows are deleted
        // instead.
        const QString cancella = ordineIntero_ || azzera.isEmpty()
                                     ? QStringLiteral("DELETE FROM RIGHEORDC")
                                     : QStringLiteral("UPDATE RIGHEORDC SET ") + azzera.join(QStringLiteral(", "));
        const QVariant rifNote = RifNote.isEmpty() ? QVariant() : QVariant(RifNote);
        // The rows in one server block; row by row when it fails.
        std::vector<QVariant> numeri(righe_.begin(), righe_.end());
        // Both lists have one entry per row, so the block reads row number and reference in step.
        // References that are all NULL still give a text of commas, not an empty one.
        const QString elencoRighe = elenco(numeri), elencoRif = elenco(rifNr);
        bool inUnaVolta = false;
        // An empty text means there is nothing to do or that it was too long; in both cases the
        // loop below takes over.
        if (!elencoRighe.isEmpty() && !elencoRif.isEmpty()) {
            plat::Statement& b = istruzione(bloccoElenchi(
                {QStringLiteral("NR"), QStringLiteral("RIFNR")},
                QStringLiteral("ID BIGINT = :ID, OP INTEGER = :OP, RIFID BIGINT = :RIFID, RIFNOTE VARCHAR(100) = :RIFNOTE"),
                QStringLiteral("    INSERT INTO LOGELIMINAZRIGORDCLI (IDELIMINAZIONE, IDDOCUMENTO, DATAANN, OPANN, CAUANN, "
                               "%1RIF_ID, RIF_NR, RIF_NOTE) SELECT GEN_ID(IDLOGELIMINAZRIGORDCLICOUNTER, 1), "
                               "CODICEDOCUMENTO, CURRENT_DATE, :OP, 'WRF', %1:RIFID, :V_RIFNR, :RIFNOTE FROM RIGHEORDC "
                               "WHERE CODICEDOCUMENTO = :ID AND NRIGA = :V_NR;\n    ")
                        .arg(comuni) +
                    cancella + QStringLiteral(" WHERE CODICEDOCUMENTO = :ID AND NRIGA = :V_NR;")));
            inUnaVolta = inBlocco(*tr_, b,
                                  {{QStringLiteral("NR"), elencoRighe}, {QStringLiteral("RIFNR"), elencoRif},
                                   {QStringLiteral("ID"), id}, {QStringLiteral("OP"), utente},
                                   {QStringLiteral("RIFID"), rifId}, {QStringLiteral("RIFNOTE"), rifNote}});
        }
        // Runs only when the block did not, with the same effect: the log entry comes first
        // because it is selected from the very row that the next statement deletes or blanks.
        for (size_t i = 0; !inUnaVolta && ok && i < righe_.size(); ++i) {
            const int nr = righe_[i];
            ok = passo(log, {{QStringLiteral("OP"), utente}, {QStringLiteral("RIFID"), rifId}, {QStringLiteral("RIFNR"), rifNr[i]},
                             {QStringLiteral("RIFNOTE"), rifNote},
                             {QStringLiteral("ID"), id}, {QStringLiteral("NRIGA"), nr}},
                       QStringLiteral("Errore durante la storicizzazione log riga %1 ordine produzione").arg(nr), messaggio);
            if (!ok) break;
            if (ordineIntero_ || azzera.isEmpty())
                ok = passo(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                           {{QStringLiteral("ID"), id}, {QStringLiteral("NRIGA"), nr}},
                           QStringLiteral("Errore durante la cancellazione riga %1 ordine produzione").arg(nr), messaggio);
            else
                ok = passo(QStringLiteral("UPDATE RIGHEORDC SET ") + azzera.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                           {{QStringLiteral("ID"), id}, {QStringLiteral("NRIGA"), nr}},
                           QStringLiteral("Errore durante l'annullamento riga %1 ordine produzione").arg(nr), messaggio);
        }

        // E2. The order movements of a committed order, and the stock
        // progressives they weighed on.
        if (ok && impegnato_) {
            // Works on this same transaction, so it sees the movements as already deleted, and its
            // results are undone together with them if a later phase fails.
            TRicalcolatoreProgressivi ricalcolo(nullptr, contesto_, tr_.get());
            ricalcolo.ImpostaAperturaAllaData(magazzino_, QDateTime::currentDateTime());
            for (const TInfoAnnEvasione& ev : evasioni_) {
                ok = passo(QStringLiteral("DELETE FROM MOVORD WHERE ID = :ID"), {{QStringLiteral("ID"), ev.IDMovOrd}},
                           QStringLiteral("Errore durante la cancellazione mov.ord. ID %1").arg(ev.IDMovOrd), messaggio);
                if (!ok) break;
                // Articles are only collected in the loop; the recalculation runs once after it,
                // when all the movements are gone.
                ricalcolo.AggiungiArticolo(ev.CodiceArticolo, ev.Estensione);
                // Frees the serial in the registry: its links to the web order and to the
                // committed order row are cleared, or it would go on pointing to an order row that
                // is gone or blank.
                ok = passo(QStringLiteral("UPDATE ANASERMAG SET RIFIDORDWEB = NULL, RIFIDORDIMPEGNO = NULL, "
                                          "RIFNRIGAORDIMPEGNO = NULL WHERE CODICEBARCODE = :S"),
                           {{QStringLiteral("S"), ev.Seriale}},
                           QStringLiteral("Errore durante l'aggiornamento rif. impegno seriale ") + tra(ev.Seriale), messaggio);
                if (!ok) break;
            }
            if (ok) {
                // The recalculation does not pass through passo(), so its errors are turned into a
                // message here and lead to the same rollback.
                try {
                    ricalcolo.EseguiRicalcolo(false);
                } catch (const std::exception& e) {
                    ok = false;
                    messaggio = QStringLiteral("Errore durante il ricalcolo progressivi magazzino") + kCR + testoErrore(e);
                }
            }
        }

        // E3. The header: logged and deleted, or its total recomputed.
        if (ok) {
            if (ordineIntero_) {
                QString primo;
                // The header is copied to the log before it is deleted, since the INSERT selects
                // from it. The log's error goes into its own text because the next call may write
                // `messaggio`.
                const bool logOk = passo(QStringLiteral(
                    "INSERT INTO LOGCANCDOC (ID, DATAORA, OPERATORE, TABELLA, IDRECORDELIMINATO, LINEA, TIPODOC, NUMDOC, "
                    "DATADOC, CODICECLIENTE, OPERATORECREAZIONE, CAUANN) SELECT GEN_ID(IDLOGCANCDOC, 1), "
                    "CURRENT_TIMESTAMP, :OP, 'ORDC', ID, LINEA, TIPODOCUMENTO, NDOCUMENTO, DATADOCUMENTO, CODICECLIENTE, "
                    "OPERATORE, 'WRF' FROM ORDC WHERE ID = :ID"),
                    {{QStringLiteral("OP"), utente}, {QStringLiteral("ID"), id}},
                    QStringLiteral("Errore durante la storicizzazione nel log testata ordine produzione"), primo);
                ok = passo(QStringLiteral("DELETE FROM ORDC WHERE ID = :ID"), {{QStringLiteral("ID"), id}},
                           QStringLiteral("Errore durante la cancellazione testata ordine produzione"), messaggio);
                // A failed log entry makes the whole cancellation fail even if the header was
                // deleted, and its message wins over that of the deletion.
                if (!logOk) {
                    ok = false;
                    messaggio = primo;
                }
            } else {
                // The total is summed again from the rows left, after they were blanked. With
                // amounts of 100, 50 and 30 and the second blanked, SUM skips the NULL and gives
                // 130; COALESCE gives 0 when no amount is left.
                ok = passo(QStringLiteral("UPDATE ORDC SET TOTALEIMPONIBILE = (SELECT COALESCE(SUM(IMPORTO), 0) FROM "
                                          "RIGHEORDC WHERE CODICEDOCUMENTO = :ID) WHERE ID = :ID"),
                           {{QStringLiteral("ID"), id}}, QStringLiteral("Fallito ricalcolo totali ordine produzione"),
                           messaggio);
            }
        }

        // E4. The portal order: its scans in one server block, one by one
        // when it fails.
        bool scansioniFatte = false;
        if (ok) {
            // The scans are deleted by the IDs found in Controlla, not by serial, so other scans
            // of the same serial are not touched.
            const QString elencoScansioni = elenco(std::vector<QVariant>(inserimenti_.begin(), inserimenti_.end()));
            if (!elencoScansioni.isEmpty())
                scansioniFatte = inBlocco(*tr_,
                                          istruzione(bloccoElenchi({QStringLiteral("INS")}, QString(),
                                                                   QStringLiteral("    DELETE FROM P_STOINSCAR WHERE "
                                                                                  "IDINSERIMENTO = :V_INS;"))),
                                          {{QStringLiteral("INS"), elencoScansioni}});
        }
        for (size_t i = 0; !scansioniFatte && ok && i < inserimenti_.size(); ++i)
            ok = passo(QStringLiteral("DELETE FROM P_STOINSCAR WHERE IDINSERIMENTO = :ID"),
                       {{QStringLiteral("ID"), inserimenti_[i]}},
                       QStringLiteral("Errore durante la cancellazione riga %1(ID ins.) ordine web ").arg(inserimenti_[i]),
                       messaggio);
        // The portal order and its session go only with the whole order; after a partial
        // cancellation they stay for the remaining scans.
        if (ok && ordineIntero_) {
            ok = passo(QStringLiteral("DELETE FROM P_ORDINI WHERE IDSESSIONE = :S"), {{QStringLiteral("S"), *sessione_}},
                       QStringLiteral("Errore durante la cancellazione testata ordine web ID sess. %1").arg(*sessione_),
                       messaggio);
            if (ok)
                ok = passo(QStringLiteral("DELETE FROM P_STOSESSION WHERE ID = :S"), {{QStringLiteral("S"), *sessione_}},
                           QStringLiteral("Errore durante la cancellazione sessione ordine web %1").arg(*sessione_),
                           messaggio);
        }

        // E5. The virtual order's rows.
        bool virtualiFatte = false;
        if (ok) {
            // Within the block the registry is updated before the row, because it finds the serial
            // through the row, which the second statement then empties.
            const QString elencoVirtuali = elenco(std::vector<QVariant>(righeVirtuali_.begin(), righeVirtuali_.end()));
            if (!elencoVirtuali.isEmpty())
                virtualiFatte = inBlocco(
                    *tr_,
                    istruzione(bloccoElenchi(
                        {QStringLiteral("NRV")}, QStringLiteral("V BIGINT = :V"),
                        QStringLiteral("    UPDATE ANASERMAG SET IMPEGNATOSIMULA = 0, ID_ORD_ASSEGNAZIONEBOX = NULL WHERE "
                                       "CODICEBARCODE = (SELECT SERIALE FROM RIGHEORDC WHERE CODICEDOCUMENTO = :V AND "
                                       "NRIGA = :V_NRV);\n    UPDATE RIGHEORDC SET SERIALE = NULL, ID_SESS_ORD_EXP = NULL "
                                       "WHERE CODICEDOCUMENTO = :V AND NRIGA = :V_NRV;"))),
                    {{QStringLiteral("NRV"), elencoVirtuali}, {QStringLiteral("V"), *idVirtuale_}});
        }
        // The same two steps, one row at a time and in the same order. The rows of the virtual
        // order are never deleted: they only lose serial and session.
        if (ok && !virtualiFatte) {
            bool pulizia = true;
            for (const int nr : righeVirtuali_) {
                if (!passo(QStringLiteral("UPDATE ANASERMAG SET IMPEGNATOSIMULA = 0, ID_ORD_ASSEGNAZIONEBOX = NULL WHERE "
                                          "CODICEBARCODE = (SELECT SERIALE FROM RIGHEORDC WHERE CODICEDOCUMENTO = :V AND "
                                          "NRIGA = :NRIGA)"),
                           {{QStringLiteral("V"), *idVirtuale_}, {QStringLiteral("NRIGA"), nr}},
                           QStringLiteral("Errore durante l'aggiornamento di Impegnato Simula in Ana.Ser.Mag. per il "
                                          "seriale coinvolto nella riga %1 ordine virtuale ID %2").arg(nr).arg(*idVirtuale_),
                           messaggio)) {
                    pulizia = false;
                    break;
                }
                if (!passo(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = NULL, ID_SESS_ORD_EXP = NULL WHERE "
                                          "CODICEDOCUMENTO = :V AND NRIGA = :NRIGA"),
                           {{QStringLiteral("V"), *idVirtuale_}, {QStringLiteral("NRIGA"), nr}},
                           QStringLiteral("Errore durante la pulizia riga %1ordine virtuale ID %2").arg(nr).arg(*idVirtuale_),
                           messaggio))
                    pulizia = false;
            }
            ok = pulizia;
        }

        // E6. The simulation.
        if (ok && simulazione_ && ordineSimulazione_) {
            for (size_t i = 0; ok && i < righeSimulazione_.size(); ++i)
                ok = passo(QStringLiteral("DELETE FROM SIMULAEVASIONIAR WHERE ID = :ID"),
                           {{QStringLiteral("ID"), righeSimulazione_[i]}},
                           QStringLiteral("Errore durante la cancellazione riga simulazione ID %1").arg(righeSimulazione_[i]),
                           messaggio);
            // With the whole order gone its entry in the simulation is deleted as well; otherwise
            // the entry stays and its counters are updated.
            if (ok && ordineIntero_)
                ok = passo(QStringLiteral("DELETE FROM SIMULAEVASIONIORD WHERE ID = :ID"),
                           {{QStringLiteral("ID"), *ordineSimulazione_}},
                           QStringLiteral("Errore durante la cancellazione ordine simulazione ID %1").arg(*ordineSimulazione_),
                           messaggio);
            else if (ok)
                ok = passo(QStringLiteral("UPDATE SIMULAEVASIONIORD SET NUMERCOLLIORDINE = NUMERCOLLIORDINE - 1, "
                                          "NUMEROCOLLISIMULA = NUMEROCOLLISIMULA - 1, NUMEROCOLLIORIGINALE = "
                                          "NUMEROCOLLIORIGINALE - 1, NCOLLIPASSATIINPROD = NCOLLIPASSATIINPROD - 1 "
                                          "WHERE ID = :ID"),
                           {{QStringLiteral("ID"), *ordineSimulazione_}},
                           QStringLiteral("Errore durante l'aggiornamento ordine simulazione ID %1").arg(*ordineSimulazione_),
                           messaggio);
        }

        // The only point where the writes become permanent. Both calls are the retaining kind, so
        // the transaction stays open afterwards, until FineTransazione or the destructor ends it.
        if (ok)
            tr_->commitRetaining();
        else
            tr_->rollbackRetaining();
        return ok;
    } catch (...) {
        // Undoes the writes before the exception goes on. If the rollback itself fails, as with a
        // lost connection, the transaction is forced to an end so that it is not left open.
        try {
            if (tr_->inTransaction()) tr_->rollbackRetaining();
        } catch (const std::exception&) {
            tr_->forceEnd();
        }
        // Rethrows the exception that led here, not the one a failed rollback may have raised,
        // since that one has already been handled inside.
        throw;
    }
}

} // namespace warf
