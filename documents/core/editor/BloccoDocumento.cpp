#include "documents/core/editor/BloccoDocumento.h"

#include "documents/core/editor/DescrittoreDocumento.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"

#include <utility>

namespace warf {

namespace {

// The engine's number of the transaction; 0 when it cannot be read.
qint64 numeroTransazione(plat::Statement& st, plat::Transaction& tr)
{
    try {
        st.setDatabase(tr.database());
        st.setTransaction(&tr);
        if (st.sql().isEmpty()) st.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
        st.execQuery();
        const qint64 n = st.eof() ? 0 : st.field(0).asInt64();
        st.close();
        return n;
    } catch (const std::exception&) {
        return 0;
    }
}

// The header and rows tables of the kinds whose editors take the lock, and
// the rows' column holding the header's ID.
struct TTabelleDocumento {
    const char* Testata;
    const char* Righe;
    const char* Colonna;
};
constexpr TTabelleDocumento kDocumentiBloccati[] = {
    {"DDT", "RIGHEDDT", "CODICEDOCUMENTO"},        {"DDTCAR", "RIGHEDDTCAR", "CODICEDOCUMENTO"},
    {"ORDC", "RIGHEORDC", "CODICEDOCUMENTO"},      {"ORDF", "RIGHEORDF", "CODICEDOCUMENTO"},
    {"FATTURE", "RIGHE", "CODICEFATTURA"},         {"FATTURECAR", "RIGHEFATTURECAR", "CODICEFATTURA"},
    {"CORRISP", "RCORRISP", "CODICEDOCUMENTO"},
};

// The check every write of a document's header or rows runs: the
// document's lock row, when there is one, names a transaction that is not
// alive (its attachment gone, or ended by its owner), else the write is
// refused. A read-committed writer reads the row in its own transaction; a
// snapshot one, whose picture may be older than the lock, reads it in an
// autonomous transaction, as the holder is looked up: the monitoring
// snapshot a transaction takes first stays with it for its whole life. A
// document found free is remembered for the transaction (a context
// variable, and beside it the transaction's number), so that the next rows
// of the same document skip the look-up: a lock taken later meets the rows
// this transaction has written. A commit or rollback retaining goes on in a
// new transaction that keeps the context variables but not that guard (its
// earlier writes are no longer in a locker's way): the number tells the two
// apart, and the new one looks the document up again. A user
// who is neither the administrator nor the owner sees only its own
// attachments: another user's row is then taken as alive.
const char* const kVerificaBlocco = R"(CREATE PROCEDURE BLOCCO_DOCUMENTO_LIBERO (TABELLA VARCHAR(31), ID BIGINT)
AS
DECLARE T BIGINT;
DECLARE A BIGINT;
DECLARE U VARCHAR(63);
DECLARE VIVA SMALLINT = 0;
DECLARE CHIAVE VARCHAR(60);
DECLARE X INTEGER;
BEGIN
  IF (ID IS NULL) THEN EXIT;
  CHIAVE = TABELLA || '.' || ID;
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'WARF$BLOCCO_LIBERO') IS NOT DISTINCT FROM CHIAVE AND
      RDB$GET_CONTEXT('USER_TRANSACTION', 'WARF$BLOCCO_TRANSAZIONE') IS NOT DISTINCT FROM
      CAST(CURRENT_TRANSACTION AS VARCHAR(20))) THEN EXIT;
  IF (RDB$GET_CONTEXT('SYSTEM', 'ISOLATION_LEVEL') = 'READ COMMITTED') THEN
    SELECT TRANSAZIONE, ATTACCO, UTENTEDB FROM BLOCCHIDOCUMENTI WHERE TABELLA = :TABELLA AND IDDOCUMENTO = :ID
      INTO :T, :A, :U;
  ELSE
    IN AUTONOMOUS TRANSACTION DO
      SELECT TRANSAZIONE, ATTACCO, UTENTEDB FROM BLOCCHIDOCUMENTI WHERE TABELLA = :TABELLA AND IDDOCUMENTO = :ID
        INTO :T, :A, :U;
  IF (T IS NOT NULL) THEN
  BEGIN
    IN AUTONOMOUS TRANSACTION DO
    BEGIN
      IF (EXISTS (SELECT 1 FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = :T AND MON$ATTACHMENT_ID = :A)) THEN
        VIVA = 1;
      ELSE IF (U IS DISTINCT FROM CURRENT_USER AND CURRENT_USER <> 'SYSDBA' AND CURRENT_ROLE <> 'RDB$ADMIN' AND
               CURRENT_USER IS DISTINCT FROM (SELECT MON$OWNER FROM MON$DATABASE)) THEN
        VIVA = 1;
    END
    IF (VIVA = 1) THEN EXCEPTION BLOCCO_OCCUPATO 'concurrent transaction number is ' || T;
  END
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'WARF$BLOCCO_LIBERO', CHIAVE);
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'WARF$BLOCCO_TRANSAZIONE', CAST(CURRENT_TRANSACTION AS VARCHAR(20)));
END)";

} // namespace

void DichiaraBloccoDocumenti(Schema& s)
{
    TableDecl& t = s.table(QStringLiteral("BLOCCHIDOCUMENTI"));
    t.columns = {{QStringLiteral("TABELLA"), QStringLiteral("VARCHAR(31)"), true},
                 {QStringLiteral("IDDOCUMENTO"), QStringLiteral("BIGINT"), true},
                 {QStringLiteral("TRANSAZIONE"), QStringLiteral("BIGINT")},
                 {QStringLiteral("ATTACCO"), QStringLiteral("BIGINT")},
                 {QStringLiteral("UTENTEDB"), QStringLiteral("VARCHAR(63)")},
                 {QStringLiteral("DATAORA"), QStringLiteral("TIMESTAMP")}};
    t.primaryKey = {QStringLiteral("TABELLA"), QStringLiteral("IDDOCUMENTO")};
    s.exception(QString::fromLatin1(plat::kLockRowException),
                QStringLiteral("CREATE EXCEPTION %1 'Documento in uso da un altro utente'")
                    .arg(QString::fromLatin1(plat::kLockRowException)));
    s.procedure(QStringLiteral("BLOCCO_DOCUMENTO_LIBERO"), QString::fromLatin1(kVerificaBlocco));
    for (const TTabelleDocumento& d : kDocumentiBloccati) {
        const QString testata = QString::fromLatin1(d.Testata);
        for (const auto& [tabella, colonna] :
             {std::pair{testata, QStringLiteral("ID")}, std::pair{QString::fromLatin1(d.Righe), QString::fromLatin1(d.Colonna)}}) {
            const QString nome = QStringLiteral("BLOCCO_") + tabella;
            s.trigger(nome, tabella, {colonna},
                      QStringLiteral("CREATE TRIGGER %1 FOR %2 ACTIVE BEFORE UPDATE OR DELETE POSITION 0 AS\n"
                                     "BEGIN\n  EXECUTE PROCEDURE BLOCCO_DOCUMENTO_LIBERO('%3', OLD.%4);\nEND")
                          .arg(nome, tabella, testata, colonna));
        }
    }
}

void AggiornaVerificaBlocco(plat::Database& db)
{
    plat::Transaction tr(&db);
    tr.params = plat::readOnlyCommittedParams();
    tr.start();
    QString testo;
    bool presente = false;
    {
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                                 "'BLOCCO_DOCUMENTO_LIBERO' AND RDB$PACKAGE_NAME IS NULL"));
        st.execQuery();
        presente = !st.eof();
        if (presente) testo = st.field(0).asString();
        st.close();
    }
    tr.commit();
    if (!presente || testo.contains(QLatin1String("WARF$BLOCCO_TRANSAZIONE"))) return;
    plat::Transaction ddl(&db);
    ddl.start();
    try {
        plat::Statement st(&db, &ddl);
        st.paramCheck = false;
        st.setSql(QStringLiteral("CREATE OR ALTER") + QString::fromLatin1(kVerificaBlocco).mid(int(qstrlen("CREATE"))));
        st.execQuery();
        st.close();
        ddl.commit();
    } catch (...) {
        ddl.forceEnd();
        throw;
    }
}

QString TestoBloccoDocumento(const TDescrittoreDocumento& d)
{
    const QString testata = d.TabellaTestata.trimmed().toUpper();
    const QString righe = d.TabellaRighe.trimmed().toUpper();
    const QString colonna = d.ColonnaDocumento.trimmed().toUpper();
    if (!isPlainIdentifier(testata) || !isPlainIdentifier(righe) || !isPlainIdentifier(colonna)) return QString();
    // Every version is visited (the engine reads a row's record even when
    // the index alone would answer). The block returns nothing: one that
    // returned a row would run as a select.
    return QStringLiteral("EXECUTE BLOCK (ID BIGINT = :ID) AS\nDECLARE X INTEGER;\nBEGIN\n"
                          "  FOR SELECT 1 FROM %1 WHERE ID = :ID INTO :X DO BEGIN END\n"
                          "  FOR SELECT 1 FROM %2 WHERE %3 = :ID INTO :X DO BEGIN END\nEND")
        .arg(testata, righe, colonna);
}

QStringList ParametriVerificaBlocco()
{
    // Read-committed without record versions: a row whose last version
    // another transaction has written and not committed is not read
    // through to the version before it but refused at once.
    return QStringList{QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("no_rec_version"),
                       QStringLiteral("nowait")};
}

namespace {

// The lock row: the check first (a live holder refuses the lock), then
// the row naming the lock transaction :N (a second locker at the same
// moment meets it uncommitted). A row that still names :FINITA, a lock
// transaction the locker itself has ended (its own earlier lock, let go
// since), has no holder to look up in the monitoring tables; any other row
// is checked.
const char* const kRigaBlocco = "EXECUTE BLOCK (TABELLA VARCHAR(31) = :TABELLA, ID BIGINT = :ID, N BIGINT = :N, "
                                "FINITA BIGINT = :FINITA) AS\nDECLARE T BIGINT;\nBEGIN\n"
                                "  IF (FINITA IS NOT NULL) THEN\n"
                                "    SELECT TRANSAZIONE FROM BLOCCHIDOCUMENTI WHERE TABELLA = :TABELLA AND IDDOCUMENTO = :ID INTO :T;\n"
                                "  IF (T IS NULL OR T IS DISTINCT FROM FINITA) THEN\n"
                                "    EXECUTE PROCEDURE BLOCCO_DOCUMENTO_LIBERO(:TABELLA, :ID);\n"
                                "  UPDATE OR INSERT INTO BLOCCHIDOCUMENTI (TABELLA, IDDOCUMENTO, TRANSAZIONE, ATTACCO, UTENTEDB, DATAORA)\n"
                                "    VALUES (:TABELLA, :ID, :N, CURRENT_CONNECTION, CURRENT_USER, CURRENT_TIMESTAMP)\n"
                                "    MATCHING (TABELLA, IDDOCUMENTO);\nEND";

} // namespace

struct TBloccoDocumento::Istruzioni {
    // The short write transaction that commits the lock row and the short
    // read that looks for a writer of the document; declared first, they
    // outlive the statements run in them.
    plat::Transaction scrittura, verifica;
    plat::Statement riga, blocco, numero;
    // The lock transaction of the last lock taken here, and on which lock
    // transaction, database and attachment: ended once that transaction has
    // been restarted, as every lock first does.
    qint64 tenuta = 0;
    const plat::Transaction* trTenuta = nullptr;
    const plat::Database* dbTenuta = nullptr;
    quint64 attaccoTenuta = 0;
};

TBloccoDocumento::TBloccoDocumento() : istruzioni_(std::make_unique<Istruzioni>())
{
    istruzioni_->scrittura.params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                                     QStringLiteral("isc_tpb_nowait")};
    istruzioni_->verifica.params = ParametriVerificaBlocco();
}

TBloccoDocumento::~TBloccoDocumento()
{
    istruzioni_->riga.close();
    istruzioni_->blocco.close();
    istruzioni_->scrittura.forceEnd();
    istruzioni_->verifica.forceEnd();
}

TRisultatoBlocco BloccaDocumento(plat::Transaction& trBlocco, const TDescrittoreDocumento& d, const QString& id)
{
    TBloccoDocumento blocco;
    return blocco.Blocca(trBlocco, d, id);
}

TRisultatoBlocco TBloccoDocumento::Blocca(plat::Transaction& trBlocco, const TDescrittoreDocumento& d, const QString& id)
{
    TRisultatoBlocco r;
    // Whatever the ID, the lock held before is let go: the lock
    // transaction starts again read-only and read-committed, and its own
    // parameters come back for whoever restarts it next.
    // The transaction of this holder's last lock on the same lock
    // transaction and attachment ends with the restart below.
    Istruzioni& i = *istruzioni_;
    const plat::Database* db = trBlocco.database();
    const qint64 finita = i.tenuta != 0 && i.trTenuta == &trBlocco && db && i.dbTenuta == db &&
                                  i.attaccoTenuta == db->attachmentNumber()
                              ? i.tenuta
                              : 0;
    i.tenuta = 0;
    {
        const QStringList propri = trBlocco.params;
        trBlocco.params = plat::readOnlyCommittedParams();
        try {
            trBlocco.restart();
        } catch (const plat::DbError& e) {
            trBlocco.params = propri;
            r.Errore = e.text();
            return r;
        }
        trBlocco.params = propri;
    }
    bool ok = false;
    const qint64 numero = id.trimmed().toLongLong(&ok);
    if (!ok) {
        r.Errore = QStringLiteral("Identificativo del documento non valido: ") + id;
        return r;
    }
    const QString sql = TestoBloccoDocumento(d);
    if (sql.isEmpty()) {
        r.Errore = QStringLiteral("Nome di tabella o di colonna non valido");
        return r;
    }
    const qint64 detentore = numeroTransazione(istruzioni_->numero, trBlocco);
    plat::Statement& riga = istruzioni_->riga;
    plat::Statement& st = istruzioni_->blocco;
    plat::Transaction& scrittura = istruzioni_->scrittura;
    plat::Transaction& verifica = istruzioni_->verifica;
    const auto esegui = [&](plat::Statement& s, const QString& testo) {
        // Prepared at the first lock and again only on another attachment or
        // another kind of document: the text is the same from one to the next.
        s.setDatabase(trBlocco.database());
        s.setTransaction(&s == &riga ? &scrittura : &verifica);
        s.setSql(testo);
        s.setParam(QStringLiteral("ID"), numero);
        if (&s == &riga) {
            s.setParam(QStringLiteral("TABELLA"), d.TabellaTestata.trimmed().toUpper());
            s.setParam(QStringLiteral("N"), detentore);
            s.setParam(QStringLiteral("FINITA"), finita != 0 ? QVariant(finita) : QVariant());
        }
        s.execQuery();
        s.close();
    };
    try {
        if (detentore == 0) throw plat::DbError(QStringLiteral("Numero della transazione di blocco non leggibile"));
        if (scrittura.database() != trBlocco.database()) scrittura.setDatabase(trBlocco.database());
        if (verifica.database() != trBlocco.database()) verifica.setDatabase(trBlocco.database());
        // The row committed first: from now on every other writer is refused.
        scrittura.start();
        esegui(riga, QString::fromLatin1(kRigaBlocco));
        scrittura.commit();
        // Then the header and the rows read by a transaction that reads no
        // version but the last: a transaction that has written any of them
        // (updated, deleted or added) and not committed yet refuses the
        // lock. A read writes nothing, so nothing is left to undo or to meet
        // an older snapshot.
        verifica.start();
        esegui(st, sql);
        verifica.commit();
        // Kept across the event loop: the row names it.
        plat::keepUntilEnded(trBlocco);
        r.Esito = TEsitoBlocco::Bloccato;
        r.Transazione = detentore;
        i.tenuta = detentore;
        i.trTenuta = &trBlocco;
        i.dbTenuta = db;
        i.attaccoTenuta = db->attachmentNumber();
        return r;
    } catch (const plat::DbError& e) {
        r.Esito = e.isLockConflict() ? TEsitoBlocco::Conflitto : TEsitoBlocco::Errore;
        if (r.Esito == TEsitoBlocco::Errore) r.Errore = e.text();
    } catch (const std::exception& e) {
        r.Errore = QString::fromUtf8(e.what());
    }
    try {
        riga.close();
        st.close();
    } catch (const std::exception&) {
    }
    scrittura.forceEnd();
    verifica.forceEnd();
    // Restarting the lock transaction below lets go a lock row already
    // committed.
    r.Transazione = 0;
    try {
        trBlocco.restart();
    } catch (const plat::DbError&) {
    }
    return r;
}

bool TBloccoDocumento::Tenuto(plat::Transaction& trBlocco, const TRisultatoBlocco& blocco)
{
    if (!blocco.Riuscito() || blocco.Transazione == 0 || !trBlocco.inTransaction()) return false;
    return numeroTransazione(istruzioni_->numero, trBlocco) == blocco.Transazione;
}

} // namespace warf
