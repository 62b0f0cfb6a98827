/*
 * Logs a contact by having the database copy its CONTATT row straight into CONTATT_LOG, so the
 * contact's fields never pass through the program. ScriviLog obtains the statement from
 * ComandoLog, which builds it once from the two tables' definitions, then sets the parameters and
 * runs it. Database and Transazione must be set before the first write. The contact must exist in
 * CONTATT when the write runs, so a deletion has to be logged before the row is removed.
 */
#include "parties/veicoli/ContattLog.h"

#include <QSet>
#include <QStringList>

#include "framework/db/StrutturaDB.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

TContattLogComponent::TContattLogComponent(QObject* owner) : QObject(owner) {}

TContattLogComponent::~TContattLogComponent() = default;

// A number outside 1 to 3 gives an empty text; it does not stop ScriviLog from writing the row.
QString TContattLogComponent::TestoAzione(int Azione)
{
    switch (Azione) {
    case 1: return QStringLiteral("INSERIMENTO");
    case 2: return QStringLiteral("MODIFICA");
    case 3: return QStringLiteral("ELIMINA");
    default: return QString();
    }
}

plat::Statement& TContattLogComponent::ComandoLog()
{
    // Once built, the statement is reused as it is: a later change of Database or of the tables'
    // columns has no effect on this component.
    if (comando_) return *comando_;
    if (!Database || !Transazione)
        throw EAvviso(QStringLiteral("Errore durante l'aggiornamento del log\r\nArchivio o transazione non impostati"));
    QStringList contatti, log;
    try {
        auto defContatti = CaricaDefinizioneTabella(*Database, QStringLiteral("CONTATT"), Transazione);
        auto defLog = CaricaDefinizioneTabella(*Database, QStringLiteral("CONTATT_LOG"), Transazione);
        // When both tables are missing the message names CONTATT.
        if (!defContatti || !defLog)
            throw EAvviso(QStringLiteral("Errore durante l'aggiornamento del log\r\nTabella ") +
                          (defContatti ? QStringLiteral("CONTATT_LOG") : QStringLiteral("CONTATT")) +
                          QStringLiteral(" non trovata"));
        defContatti->ElencoNomiCampi(contatti);
        defLog->ElencoNomiCampi(log);
    } catch (const EAvviso&) {
        // These messages already carry the heading, so they pass unchanged; other exceptions get
        // it added below.
        throw;
    } catch (const std::exception& e) {
        throw EAvviso(QStringLiteral("Errore durante l'aggiornamento del log\r\n") + QString::fromUtf8(e.what()));
    }
    QSet<QString> nomiLog;
    for (const QString& n : log) nomiLog.insert(n.trimmed().toUpper());
    // The fixed head of the INSERT fills these four, so a CONTATT column of the same name is left
    // out; otherwise it would be listed twice.
    static const QStringList propri = {QStringLiteral("ID_CONTATT_LOG"), QStringLiteral("AZIONE_LOG"),
                                       QStringLiteral("DATAORA_LOG"), QStringLiteral("OPERATORE_LOG")};
    QStringList tenute;
    for (const QString& n : contatti) {
        const QString nome = n.trimmed().toUpper();
        if (nomiLog.contains(nome) && !propri.contains(nome)) tenute << nome;
    }
    // The names come from the engine's own catalogue: plain identifiers.
    QString t = QStringLiteral("INSERT INTO CONTATT_LOG (ID_CONTATT_LOG, AZIONE_LOG, DATAORA_LOG, OPERATORE_LOG");
    for (const QString& n : tenute) t += QStringLiteral("\n, ") + n;
    // The casts give the parameters a type, which the engine cannot infer in a select list. GEN_ID
    // is not undone by a rollback, so the ids may have gaps.
    t += QStringLiteral(")\nSELECT GEN_ID(ID_CONTATT_LOG_COUNTER, 1), CAST(:AZIONE_LOG AS VARCHAR(20)), "
                        "CAST(:DATAORA_LOG AS TIMESTAMP), CAST(:OPERATORE_LOG AS INTEGER)");
    // The same list in the same order as above keeps each value under its own column.
    for (const QString& n : tenute) t += QStringLiteral("\n, ") + n;
    t += QStringLiteral("\nFROM CONTATT WHERE CODICE = :CODICE");
    auto st = std::make_unique<plat::Statement>(Database, Transazione);
    st->setSql(t);
    testo_ = t;
    // Stored only after setSql has succeeded, so a failed build is tried again at the next write.
    comando_ = std::move(st);
    ++preparazioni_;
    return *comando_;
}

void TContattLogComponent::ScriviLog(const QString& CodiceContatto, int Azione)
{
    plat::Statement& st = ComandoLog();
    try {
        // The statement outlives a single write, so it is given the current Transazione each time.
        st.setTransaction(Transazione);
        st.setParam(QStringLiteral("AZIONE_LOG"), TestoAzione(Azione));
        st.setParam(QStringLiteral("DATAORA_LOG"), UsaOraCorrente ? QDateTime::currentDateTime() : DataOra);
        st.setParam(QStringLiteral("OPERATORE_LOG"), Operatore);
        st.setParam(QStringLiteral("CODICE"), CodiceContatto);
        st.execQuery();
        st.close();
    } catch (const std::exception& e) {
        // A second failure while closing is ignored so that the first one is reported. Nothing is
        // rolled back here; that is left to the caller.
        try { st.close(); } catch (const std::exception&) {}
        throw EAvviso(QStringLiteral("Errore durante l'aggiornamento del log\r\n") + QString::fromUtf8(e.what()));
    }
}

} // namespace warf
