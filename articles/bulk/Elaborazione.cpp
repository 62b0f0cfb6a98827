/*
 * Carries out one bulk change on ANAMAG in two steps: Verifica counts what is still to be changed
 * and Esegui runs the matching update. CreaElaborazione turns a list index and the typed input
 * into the right object, refusing bad input before anything is built. The leaf classes only supply
 * values, their parents supply the SQL, and the base class runs it through conta and aggiorna.
 * Both helpers work on the object's one transaction, open from construction, and restart it before
 * each statement.
 */
#include "articles/bulk/Elaborazione.h"

#include <cmath>

#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace warf {

namespace {
// Ends without a trailing space, so each added condition has to begin with " AND". The Esegui
// statements write the same condition out again: change both together, or the count no longer
// matches the update.
const QString kSelezionati = QStringLiteral(" FROM ANAMAG WHERE OPMASSIVA = 1");
const QString kTutti = QStringLiteral("Tutti i record selezionati per l'operazione massiva hanno già ");

// The rows of ANAMAG with stock in warehouse :MAG, one per PROGMAG row.
const QString kGiacenza = QStringLiteral(
    "FROM ANAMAG A JOIN PROGMAG P ON P.CODICE = A.CODICE AND COALESCE(P.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '') "
    "WHERE P.QUANTITAPRESENTE > 0 AND P.MAGAZZINO = :MAG AND A.INFO3 IS DISTINCT FROM '3'");

// The typed value of INFO6 as a number (decimal comma, or a point).
bool numeroInfo6(const QString& testo, double& valore)
{
    QString t = testo;
    // A point is taken as the decimal mark and not as a thousands separator: "12.5" becomes
    // "12,5", and "1.500" becomes "1,500", one and a half.
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return plat::strToFloat(t, valore);
}
} // namespace

TElaborazione::TElaborazione(QObject* owner, plat::Database* database) : QObject(owner), Transazione(database), Database(database)
{
    // The parameters are set before start because they apply to the transaction being opened.
    Transazione.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    Transazione.start();
}

TElaborazione::~TElaborazione()
{
    // A successful aggiorna leaves a new, empty transaction open, which ends here. No exception
    // may leave a destructor, hence the forced end if the rollback fails.
    if (!Transazione.inTransaction()) return;
    try {
        Transazione.rollback();
    } catch (...) {
        Transazione.forceEnd();
    }
}

int TElaborazione::conta(const QString& sql, const ParametriSql& p)
{
    // With concurrency isolation a transaction sees the data as they were when it started. Without
    // the restart, changes committed by others since then would be missed by the count.
    Transazione.restart();
    plat::Statement s(Database, &Transazione);
    ImpostaIstruzione(s, sql, p);
    s.execQuery();
    const int n = s.eof() ? 0 : int(s.field(0).asInt64());
    s.close();
    return n;
}

bool TElaborazione::aggiorna(const QString& sql, const ParametriSql& p, QString& messaggio)
{
    try {
        // Starts from a current snapshot: updating a row that another user changed after the
        // snapshot was taken would be refused as a conflict.
        Transazione.restart();
        plat::Statement s(Database, &Transazione);
        ImpostaIstruzione(s, sql, p);
        s.execute();
        Transazione.commit();
        // Opens the next transaction straight away, so the object can be used again after a
        // successful run.
        Transazione.start();
        return true;
    } catch (const plat::DbError& e) {
        messaggio = e.text();
    } catch (const std::exception& e) {
        messaggio = QString::fromUtf8(e.what());
    }
    try {
        // The failed statement's transaction is closed before the error is saved, and no new one
        // is opened on this path.
        if (Transazione.inTransaction()) Transazione.rollback();
    } catch (...) {
        Transazione.forceEnd();
    }
    SalvaErroreSql(sql, p);
    return false;
}

// ---------------------------------------------------------------- INFO3

int TSettaInfo3::Verifica(QString& messaggio)
{
    // An empty Valore stands for NULL and needs its own test. For "3", IS DISTINCT FROM also
    // counts the articles whose INFO3 is NULL, which a plain <> would skip.
    const int n = Valore.isEmpty()
                      ? conta(QStringLiteral("SELECT COUNT(*)") + kSelezionati + QStringLiteral(" AND INFO3 IS NOT NULL"), {})
                      : conta(QStringLiteral("SELECT COUNT(*)") + kSelezionati + QStringLiteral(" AND INFO3 IS DISTINCT FROM :V"),
                              {{QStringLiteral("V"), Valore}});
    if (n == 0) messaggio = kTutti + QStringLiteral("INFO3 = ") + Etichetta;
    return n;
}

bool TSettaInfo3::Esegui(QString& messaggio)
{
    if (Valore.isEmpty())
        return aggiorna(QStringLiteral("UPDATE ANAMAG SET INFO3 = NULL WHERE OPMASSIVA = 1 AND INFO3 IS NOT NULL"), {},
                        messaggio);
    // Articles that already hold the value are left out, so they are neither rewritten nor locked.
    return aggiorna(QStringLiteral("UPDATE ANAMAG SET INFO3 = :V WHERE OPMASSIVA = 1 AND INFO3 IS DISTINCT FROM :V"),
                    {{QStringLiteral("V"), Valore}}, messaggio);
}

// Called from the constructor of this same class, where the virtual call already reaches this
// version; TSettaInfo3 could not make the call from its own constructor.
void TSettaInfo3_3::ImpostaParametri()
{
    Valore = QStringLiteral("3");
    Etichetta = QStringLiteral("3");
}

void TSettaInfo3_Null::ImpostaParametri()
{
    // Leaving the value empty is what selects the NULL branch in both Verifica and Esegui.
    Valore.clear();
    Etichetta = QStringLiteral("NULL");
}

// ---------------------------------------------------------------- STATUS

int TSettaStatus::Verifica(QString& messaggio)
{
    // A NULL status counts as 0. Setting 0 therefore passes over articles with NULL and leaves
    // them NULL, while setting 1 or 3 includes them.
    const int n = conta(QStringLiteral("SELECT COUNT(*)") + kSelezionati + QStringLiteral(" AND COALESCE(STATUS, 0) <> :S"),
                        {{QStringLiteral("S"), Status}});
    if (n == 0) messaggio = kTutti + QStringLiteral("lo status ") + Etichetta;
    return n;
}

bool TSettaStatus::Esegui(QString& messaggio)
{
    return aggiorna(QStringLiteral("UPDATE ANAMAG SET STATUS = :S WHERE OPMASSIVA = 1 AND COALESCE(STATUS, 0) <> :S"),
                    {{QStringLiteral("S"), Status}}, messaggio);
}

void TSettaAttivo::ImpostaParametri()
{
    Status = 0;
    Etichetta = QStringLiteral("Attivo");
}

void TSettaNonAttivo::ImpostaParametri()
{
    Status = 1;
    Etichetta = QStringLiteral("Non attivo");
}

void TSettaAttivoNonRiordinabile::ImpostaParametri()
{
    Status = 3;
    Etichetta = QStringLiteral("Attivo non riordinabile");
}

// ---------------------------------------------------------------- INFO3 by stock

TSettaInfo3Magazzino::TSettaInfo3Magazzino(QObject* owner, plat::Database* db, const QString& magazzino)
    : TElaborazione(owner, db), Magazzino(magazzino)
{
}

int TSettaInfo3Magazzino::Verifica(QString& messaggio)
{
    const int n = conta(QStringLiteral("SELECT COUNT(*) ") + kGiacenza, {{QStringLiteral("MAG"), Magazzino.trimmed().toInt()}});
    if (n == 0) messaggio = kTutti + QStringLiteral("INFO3 = 3");
    return n;
}

bool TSettaInfo3Magazzino::Esegui(QString& messaggio)
{
    // EXISTS updates an article once however many PROGMAG rows match it. OPMASSIVA plays no part
    // here, and a NULL ESTENSIONE matches an empty one.
    return aggiorna(QStringLiteral("UPDATE ANAMAG A SET A.INFO3 = '3' WHERE A.INFO3 IS DISTINCT FROM '3' AND EXISTS "
                                   "(SELECT 1 FROM PROGMAG P WHERE P.CODICE = A.CODICE AND COALESCE(P.ESTENSIONE, '') = "
                                   "COALESCE(A.ESTENSIONE, '') AND P.QUANTITAPRESENTE > 0 AND P.MAGAZZINO = :MAG)"),
                    {{QStringLiteral("MAG"), Magazzino.trimmed().toInt()}}, messaggio);
}

// ---------------------------------------------------------------- INFO6

int TSettaInfo6::Verifica(QString& messaggio)
{
    double v = 0;
    // The result of the conversion is not tested: Valore must be text that CreaElaborazione has
    // already accepted.
    numeroInfo6(Valore, v);
    const int n = conta(QStringLiteral("SELECT COUNT(*)") + kSelezionati + QStringLiteral(" AND INFO6 IS DISTINCT FROM :V"),
                        {{QStringLiteral("V"), v}});
    if (n == 0) messaggio = kTutti + QStringLiteral("INFO6 = ") + Valore;
    return n;
}

bool TSettaInfo6::Esegui(QString& messaggio)
{
    double v = 0;
    numeroInfo6(Valore, v);
    return aggiorna(QStringLiteral("UPDATE ANAMAG SET INFO6 = :V WHERE OPMASSIVA = 1 AND INFO6 IS DISTINCT FROM :V"),
                    {{QStringLiteral("V"), v}}, messaggio);
}

// ---------------------------------------------------------------- factory

QStringList VociOperazioniMassive()
{
    // The order must follow OperazioneMassiva, since the position of a caption is the index given
    // to CreaElaborazione: position 5 is the INFO6 entry.
    return {QStringLiteral("Setta info3 = 3"),
            QStringLiteral("Setta Non Attivo - in aggiunta"),
            QStringLiteral("Setta Attivo - in aggiunta"),
            QStringLiteral("Setta Attivo non riordinabile - in aggiunta"),
            QStringLiteral("Setta info3 = null"),
            QStringLiteral("Setta info6 a valore specificato"),
            QStringLiteral("Setta info3 = 3 in base a giac. mag")};
}

std::unique_ptr<TElaborazione> CreaElaborazione(int indice, const TInputElaborazione& input, plat::Database* db)
{
    // An index outside the list, such as 7, matches no case and reaches the final return of null.
    // The objects get no QObject owner, because the unique_ptr alone deletes them.
    switch (OperazioneMassiva(indice)) {
    case OperazioneMassiva::Info3_3: return std::make_unique<TSettaInfo3_3>(nullptr, db);
    case OperazioneMassiva::NonAttivo: return std::make_unique<TSettaNonAttivo>(nullptr, db);
    case OperazioneMassiva::Attivo: return std::make_unique<TSettaAttivo>(nullptr, db);
    case OperazioneMassiva::AttivoNonRiordinabile: return std::make_unique<TSettaAttivoNonRiordinabile>(nullptr, db);
    case OperazioneMassiva::Info3_Null: return std::make_unique<TSettaInfo3_Null>(nullptr, db);
    case OperazioneMassiva::Info6: {
        QString t = input.ValoreInfo6.trimmed();
        if (t.isEmpty()) throw ErroreInputElaborazione(QStringLiteral("Specificare un valore da assegnare a Info6"));
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        // Fifteen digits less four decimals leave eleven before the comma: 99999999999 passes and
        // 100000000000 is refused. The negated "less than" also refuses NaN.
        double v = 0;
        // INFO6 holds 15 digits, 4 of them decimals: a larger number would
        // fail in the statement.
        if (!plat::strToFloat(t, v) || !(std::fabs(v) < 1e11))
            throw ErroreInputElaborazione(QStringLiteral("Specificare un valore numerico valido da assegnare a Info6"));
        auto e = std::make_unique<TSettaInfo6>(nullptr, db);
        // Keeps the text with the comma, so the message of Verifica shows "12,5" even if "12.5"
        // was typed.
        e->Valore = t;
        return e;
    }
    case OperazioneMassiva::Info3Magazzino: {
        const QString m = input.Magazzino.trimmed();
        bool ok = false;
        m.toInt(&ok);
        // toInt also fails on empty text, so this test comes first to give a missing warehouse its
        // own message.
        if (m.isEmpty()) throw ErroreInputElaborazione(QStringLiteral("Specificare un magazzino"));
        if (!ok) throw ErroreInputElaborazione(QStringLiteral("Specificare un magazzino valido (codice numerico)"));
        return std::make_unique<TSettaInfo3Magazzino>(nullptr, db, m);
    }
    }
    return nullptr;
}

} // namespace warf
