/*
 * Locks rows with an UPDATE that changes no data, and builds named semaphores on such locks.
 * TSemaforiSituazioni keeps one transaction whose only job is to hold the semaphore's row, so its
 * state is the lock: Occupa restarts it through tentaBlocco and lets the locker update the row,
 * and Libera rolls it back. Missing rows and log lines are written on other transactions, because
 * they must outlive that rollback. CreaTabelle has to succeed on an archive before Occupa can find
 * its tables there.
 */
#include "framework/db/Semafori.h"

#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {
const QString kTabellaSemafori = QStringLiteral("SEMAFORI_SITUAZIONI");
const QString kTabellaLog = QStringLiteral("SEMAFORI_LOG");
const QString kGeneratoreLog = QStringLiteral("ID_SEMAFORI_LOG_COUNTER");
const QString kChiave = QStringLiteral("NOMESITUAZIONE");
} // namespace

// ---------------------------------------------------------------- TDBRecordLocker

TDBRecordLocker::TDBRecordLocker(QObject* AOwner) : QObject(AOwner) {}

TDBRecordLocker::~TDBRecordLocker() = default;

void TDBRecordLocker::ImpostaTransazione(plat::Transaction* Transazione)
{
    transazione_ = Transazione;
    // A Database set earlier stays and wins over the transaction's own in Blocca.
    if (!Database && Transazione) Database = Transazione->database();
}

// Names are trimmed and upper-cased here as in Blocca, so " nomesituazione " and "NOMESITUAZIONE"
// reach the same value. Asking for a new name creates an empty entry.
QVariant& TDBRecordLocker::Parametro(const QString& Nome) { return valori_[Nome.trimmed().toUpper()]; }

QString TDBRecordLocker::Condizione(const QStringList& chiavi, const QStringList& vuotoComeNull,
                                    const QString& congiunzione)
{
    QStringList parti;
    for (const QString& k : chiavi) {
        // The names become part of the SQL text, so one unusable name empties the whole result.
        // Skipping just that column would leave a wider condition that matches more rows.
        if (!warf::isPlainIdentifier(k.trimmed())) return QString();
        const QString c = k.trimmed().toUpper();
        bool vuoto = false;
        for (const QString& v : vuotoComeNull) vuoto = vuoto || v.trimmed().toUpper() == c;
        // With chiavi A, B and vuotoComeNull b the parts are A=:A and COALESCE(B,'')=:B; the
        // parameter keeps the bare column name, which Blocca relies on when it binds.
        parti << (vuoto ? QStringLiteral("COALESCE(") + c + QStringLiteral(",'')") : c) + QStringLiteral("=:") + c;
    }
    return parti.join(congiunzione);
}

QString TDBRecordLocker::TestoIstruzione() const
{
    // Without key columns there would be no WHERE condition and the update would reach every row
    // of the table, so an empty list gives no statement at all.
    if (!warf::isPlainIdentifier(Tabella.trimmed()) || Chiavi.isEmpty()) return QString();
    const QString condizione = Condizione(Chiavi, VuotoComeNull, QStringLiteral("\nAND\n"));
    if (condizione.isEmpty()) return QString();
    QStringList lines;
    lines << QStringLiteral("UPDATE ") + Tabella.trimmed().toUpper() + QStringLiteral(" SET");
    for (int i = 0; i < Chiavi.size(); ++i) {
        if (i > 0) lines << QStringLiteral(",");
        const QString k = Chiavi[i].trimmed().toUpper();
        // Setting a key to itself leaves the data as it was, yet the engine writes a new row
        // version owned by this transaction, and that is the lock.
        lines << k + QLatin1Char('=') + k;
    }
    lines << QStringLiteral("WHERE") << condizione;
    return lines.join(QLatin1Char('\n'));
}

int TDBRecordLocker::Blocca()
{
    // Both results are reset first, so that what UltimoConflitto and UltimoErrore tell belongs to
    // this attempt alone.
    conflitto_ = false;
    errore_.clear();
    try {
        const QString sql = TestoIstruzione();
        if (sql.isEmpty()) {
            errore_ = QStringLiteral("Nome di tabella o di colonna non valido");
            return Rifiutato;
        }
        // A lock lives only as long as its transaction, so without one the attempt is refused even
        // when Database is set.
        plat::Database* db = transazione_ ? (Database ? Database : transazione_->database()) : nullptr;
        if (!db) {
            errore_ = QStringLiteral("Archivio non collegato");
            return Rifiutato;
        }
        if (!istruzione_) {
            istruzione_ = std::make_unique<plat::Statement>(db, transazione_);
        } else {
            // The statement is reused between attempts, while the database or the transaction may
            // have been replaced since the last one.
            istruzione_->setDatabase(db);
            istruzione_->setTransaction(transazione_);
        }
        istruzione_->setSql(sql);  // kept prepared while the text stays the same
        istruzione_->prepare();
        istruzione_->clearParams();
        for (const QString& k : Chiavi) {
            const QString key = k.trimmed().toUpper();
            // A key column whose value was never given through Parametro is bound as an invalid
            // QVariant.
            istruzione_->setParam(key, valori_[key]);
        }
        istruzione_->execQuery();
        // A row held elsewhere raises an error, so zero rows can only mean that the key doesn't
        // exist. Occupa depends on this difference to decide whether to add the row.
        return istruzione_->rowsAffected() > 0 ? Bloccato : NessunaRiga;
    } catch (const plat::DbError& e) {
        conflitto_ = e.isLockConflict();
        // On a conflict the error text stays empty, which lets a caller tell an ordinary refusal
        // from a real failure.
        if (!conflitto_) errore_ = e.text();
        return Rifiutato;
    } catch (const std::exception& e) {
        errore_ = QString::fromUtf8(e.what());
        return Rifiutato;
    } catch (...) {
        errore_ = QStringLiteral("Errore sconosciuto");
        return Rifiutato;
    }
}

// ---------------------------------------------------------------- TSemaforiSituazioni

void DichiaraTabelleSemafori(warf::Schema& schema)
{
    warf::TableDecl& s = schema.table(kTabellaSemafori);
    // A table that already has columns in the schema is left alone, so declaring twice does no
    // harm.
    if (s.columns.empty()) {
        s.columns = {{kChiave, QStringLiteral("VARCHAR(30)"), true, {}}};
        // The primary key keeps one row per name: when two clients add the same name together,
        // just one insert succeeds.
        s.primaryKey = QStringList{kChiave};
        s.primaryKeyName = QStringLiteral("SEMAFORI_SITUAZIONI_PK");
    }
    warf::TableDecl& l = schema.table(kTabellaLog);
    if (l.columns.empty()) {
        l.columns = {
            {QStringLiteral("ID"), QStringLiteral("INTEGER"), true, {}},
            {QStringLiteral("DATAORA"), QStringLiteral("TIMESTAMP"), false, {}},
            {QStringLiteral("OPERATORE"), QStringLiteral("SMALLINT"), false, {}},
            {QStringLiteral("SITUAZIONE"), QStringLiteral("VARCHAR(30)"), false, {}},
            {QStringLiteral("DETTAGLIOSITUAZIONE"), QStringLiteral("VARCHAR(30)"), false, {}},
            {QStringLiteral("SITUAZIONEOCCUPATA"), QStringLiteral("SMALLINT"), false, {}},
            {QStringLiteral("DATAORALIBERAZIONE"), QStringLiteral("TIMESTAMP"), false, {}},
        };
        l.primaryKey = QStringList{QStringLiteral("ID")};
        l.primaryKeyName = QStringLiteral("SEMAFORI_LOG_PK");
    }
    schema.generator(kGeneratoreLog);
}

TSemaforiSituazioni::TSemaforiSituazioni(QObject* AOwner, plat::Database* Database, qint16 Operatore)
    : QObject(AOwner), db_(Database), operatore_(Operatore),
      transazione_(std::make_unique<plat::Transaction>(Database)), locker_(std::make_unique<TDBRecordLocker>())
{
    ImpostaParametriTransazione(*transazione_, {tpConcurrency, tpNowait});
    locker_->Tabella = kTabellaSemafori;
    locker_->Chiavi = QStringList{kChiave};
    // The locker keeps a plain pointer to the transaction. The header declares transazione_ before
    // locker_, so the locker and its statement are destroyed first; keep that order.
    locker_->ImpostaTransazione(transazione_.get());
}

TSemaforiSituazioni::~TSemaforiSituazioni()
{
    // When the archive object is already gone its transactions were ended
    // with it; the members then free themselves without touching it.
    if (!db_) return;
    if (occupato_) {
        Libera();
    } else {
        // An attempt that was refused can leave the transaction open with nothing held, and it is
        // closed here.
        transazione_->forceEnd();
    }
}

bool TSemaforiSituazioni::CreaTabelle(QString& Messaggio)
{
    Messaggio.clear();
    if (!db_) {
        Messaggio = QStringLiteral("Fallita creazione tabella SEMAFORI_SITUAZIONI");
        return false;
    }
    // Made sure of once per archive in the program: every data module that
    // numbers or holds a situation asks it again otherwise.
    const QString accertato = QStringLiteral("SEMAFORI");
    if (AccertatoSuArchivio(*db_, accertato)) return true;
    warf::Schema all;
    DichiaraTabelleSemafori(all);

    struct Passo {
        QString nome;
        QString messaggio;
    };
    const Passo passi[] = {
        {kTabellaSemafori, QStringLiteral("Fallita creazione tabella SEMAFORI_SITUAZIONI")},
        {kTabellaLog, QStringLiteral("Fallita creazione tabella SEMAFORI_LOG")},
    };
    // Two users starting at once both find them missing: the one that
    // comes second finds them created.
    for (const Passo& p : passi) {
        try {
            CreaSeManca([&] { return EsisteTabella(p.nome, *db_); },
                        [&] {
                            warf::Schema one;
                            // The lookup can't come back empty, since DichiaraTabelleSemafori has
                            // just declared both names. Each table is applied in a schema of its
                            // own so that a failure gets its own message.
                            one.table(p.nome) = *all.findTable(p.nome);
                            warf::applySchema(*db_, one);
                        });
        } catch (const plat::DbError& e) {
            Messaggio = p.messaggio + QLatin1Char('\r') + e.text();
            return false;
        }
    }
    try {
        CreaSeManca([&] { return EsisteGeneratore(kGeneratoreLog, *db_); },
                    [&] {
                        warf::Schema one;
                        one.generator(kGeneratoreLog);
                        warf::applySchema(*db_, one);
                    });
    } catch (const plat::DbError& e) {
        Messaggio = QStringLiteral("Fallita creazione generatore ID_SEMAFORI_LOG_COUNTER") + QLatin1Char('\r') +
                    e.text();
        return false;
    }
    // Noted only once both tables and the generator are there; after a failure the next call
    // checks everything again.
    AnnotaAccertatoSuArchivio(*db_, accertato);
    return true;
}

int TSemaforiSituazioni::tentaBlocco(const QString& situazione)
{
    try {
        // A snapshot transaction doesn't see rows committed after its start, so each attempt
        // begins with a new one. This also drops whatever the transaction held before.
        transazione_->restart();
    } catch (...) {
        return TDBRecordLocker::Rifiutato;
    }
    locker_->Parametro(kChiave) = situazione;
    return locker_->Blocca();
}

// Failures end here as false and are not thrown, so a log that can't be written never changes the
// outcome of Occupa or Libera.
bool TSemaforiSituazioni::inTransazioneLog(const std::function<void(plat::Transaction&)>& scrivi)
{
    if (!db_) return false;
    try {
        if (!trLog_) trLog_ = NuovaTransazioneNoWait(*db_);
        trLog_->start();
        scrivi(*trLog_);
        trLog_->commit();
        return true;
    } catch (...) {
        // Ends the half-done transaction, since the same object is started again for the next
        // line.
        if (trLog_) trLog_->forceEnd();
        return false;
    }
}

qint64 TSemaforiSituazioni::scriviLog(const QString& situazione, const QString& dettaglio, bool occupata)
{
    // The line's number on its own transaction: one transaction a line.
    qint64 id = 0;
    const bool scritta = inTransazioneLog([&](plat::Transaction& tr) {
        if (!inserimentoLog_) {
            inserimentoLog_ = std::make_unique<plat::Statement>(db_, &tr);
            inserimentoLog_->setSql(
                QStringLiteral("INSERT INTO SEMAFORI_LOG (ID, DATAORA, OPERATORE, SITUAZIONE, DETTAGLIOSITUAZIONE, "
                               "SITUAZIONEOCCUPATA) VALUES (GEN_ID(%1, 1), CURRENT_TIMESTAMP, :OPERATORE, :SITUAZIONE, "
                               ":DETTAGLIOSITUAZIONE, :SITUAZIONEOCCUPATA) RETURNING ID")
                    .arg(kGeneratoreLog));
        }
        plat::Statement& ins = *inserimentoLog_;
        ins.setParam(QStringLiteral("OPERATORE"), int(operatore_));
        ins.setParam(QStringLiteral("SITUAZIONE"), situazione);
        ins.setParam(QStringLiteral("DETTAGLIOSITUAZIONE"), dettaglio);
        // The flag tells that the semaphore was found taken: 1 for a refused attempt, 0 for a
        // granted one.
        ins.setParam(QStringLiteral("SITUAZIONEOCCUPATA"), occupata ? 1 : 0);
        ins.execQuery();
        id = ins.eof() ? 0 : ins.field(0).asInt64();
        ins.close();
    });
    // The id is read before the commit, so a line whose commit failed must still give 0; otherwise
    // Libera would look for a row that was never stored.
    return scritta ? id : 0;
}

bool TSemaforiSituazioni::Occupa(const QString& Situazione, const QString& Dettaglio)
{
    // Held semaphores are not counted: asking again for the same name also releases it first, and
    // another client may take it in between.
    if (occupato_) Libera();
    if (!db_) return false;

    int esito = tentaBlocco(Situazione);
    if (esito == TDBRecordLocker::NessunaRiga) {
        // First use of this name: its row is added and committed, then the
        // lock is tried again on a fresh snapshot that sees it.
        bool inserita = false;
        try {
            // The row goes in on a separate transaction because the lock's own is always rolled
            // back. Once committed it stays for later uses of the name.
            std::unique_ptr<plat::Transaction> tr = NuovaTransazioneNoWait(*db_);
            tr->start();
            plat::Statement ins(db_, tr.get());
            ins.setSql(QStringLiteral("INSERT INTO SEMAFORI_SITUAZIONI (NOMESITUAZIONE) VALUES (:NOMESITUAZIONE)"));
            ins.setParam(kChiave, Situazione);
            ins.execQuery();
            ins.close();
            tr->commit();
            inserita = true;
        } catch (...) {
        }
        // For a new name the path is 0 rows, insert, second attempt, usually 2. Another client may
        // lock the new row first, which gives 1, and a failed insert, such as a duplicate key,
        // counts as refused too.
        esito = inserita ? tentaBlocco(Situazione) : TDBRecordLocker::Rifiutato;
    }

    if (esito != TDBRecordLocker::Bloccato) {
        scriviLog(Situazione, Dettaglio, true);
        return false;
    }
    occupato_ = true;
    idLog_ = scriviLog(Situazione, Dettaglio, false);
    return true;
}

void TSemaforiSituazioni::Libera()
{
    occupato_ = false;
    try {
        // Rolling back is enough to free the row, as the update changed nothing worth keeping.
        if (transazione_->inTransaction()) transazione_->rollback();
    } catch (...) {
        transazione_->forceEnd();
    }
    // An id of 0 means that the granted attempt left no log line, so there is nothing to stamp.
    // The row itself is free by now.
    if (idLog_ == 0 || !db_) return;
    inTransazioneLog([&](plat::Transaction& tr) {
        if (!liberazioneLog_) {
            liberazioneLog_ = std::make_unique<plat::Statement>(db_, &tr);
            liberazioneLog_->setSql(
                QStringLiteral("UPDATE SEMAFORI_LOG SET DATAORALIBERAZIONE = CURRENT_TIMESTAMP WHERE ID = :ID"));
        }
        liberazioneLog_->setParam(QStringLiteral("ID"), idLog_);
        liberazioneLog_->execQuery();
        liberazioneLog_->close();
    });
}
