/*
 * Receives web orders through VelmoWeb.dll, on a timer or one order at a time, and prints them and
 * reserves their stock as the settings ask. A timed run takes a lock row in SEMAFORI, calls the
 * library, reads the orders of the answered id range from ORDC, handles them one by one and gives
 * the row back. The single-order path releases the row right after the call and then puts the
 * received order in the place of an existing one. The statements here run on Transazione2, which
 * each step restarts for itself, so steps must not be nested.
 */
#include "channels/web/ordiniweb/RicezioneOrdiniWeb.h"

#include <QWidget>
#include <cstdint>
#include <exception>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

namespace {

// This name both loads the library and forms half of the key of the lock row. Stations that used
// different texts here or in kOperazione would lock different rows and no longer exclude each
// other.
const QString kLibreriaWeb = QStringLiteral("VelmoWeb.dll");
const QString kOperazione = QStringLiteral("Scarica ordini");
const QString kFileErrori = QStringLiteral("errore.sql");
// The answer buffer the library writes into, and how much of it is read.
constexpr int kBufferRisposta = 20;
// Six seconds between two ticks, used instead of the minutes when the stress setting is on.
constexpr int kStressMs = 6000;

// Taking, creating and releasing the row share this one key, so they can't drift apart; the error
// log receives the same values.
const ParametriSql& chiaveSemaforo()
{
    static const ParametriSql c{{QStringLiteral("DLL"), kLibreriaWeb}, {QStringLiteral("OP"), kOperazione}};
    return c;
}

// A database error carries its own text, which is preferred to what(); other exceptions are read
// as UTF-8.
QString testoErrore(const std::exception& e)
{
    const auto* db = dynamic_cast<const plat::DbError*>(&e);
    return db ? db->text() : QString::fromUtf8(e.what());
}

} // namespace

// Text that isn't a whole number, the empty one included, gives 60 minutes, while zero and
// negative numbers give 1. So " 15 " gives 15, "abc" 60 and "-5" 1. The lower bound matters
// because a QTimer with interval 0 fires whenever the event loop is idle.
int IntervalloOrdiniWeb(const QString& impostazione)
{
    bool ok = false;
    const int minuti = impostazione.trimmed().toInt(&ok);
    if (!ok) return 60;
    return minuti <= 0 ? 1 : minuti;
}

// Accepts the word True in any case or any number other than zero: "TRUE", "1" and "-1" count as
// true; "0", an empty text and other words as false.
bool ImpostazioneVera(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok && n != 0;
}

// The constructor prepares the timer without starting it; reception begins with
// InizioRicezioneWeb. slotModulo_ keeps its own copy of the module pointer because the print
// request needs the address of such a pointer.
TRicezioneOrdiniWeb::TRicezioneOrdiniWeb(QWidget* owner, TDataModuleLert* modulo)
    : owner_(owner), modulo_(modulo), slotModulo_(modulo)
{
    setObjectName(QStringLiteral("OrdiniWebForm"));
    connect(&TimerWebIntervallo, &QTimer::timeout, this, [this] { TimerWebIntervalloTimer(); });
    Inizializzazione();
}

// The timer stops first so that no tick can start new work, then a transaction still open is ended
// while the object is whole.
TRicezioneOrdiniWeb::~TRicezioneOrdiniWeb()
{
    TimerWebIntervallo.stop();
    Transazione2.forceEnd();
}

// Null without a module. Callers test the result before touching the database, so an object
// without a module does nothing instead of failing.
TTabXForm* TRicezioneOrdiniWeb::ctx() const { return modulo_ ? modulo_->Contesto() : nullptr; }

void TRicezioneOrdiniWeb::Inizializzazione()
{
    if (!modulo_) return;
    // Values are trimmed, so a setting of blanks alone counts as empty in the tests below.
    auto tabx = [&](const char* nome) { return modulo_->ValoreTabX(QString::fromLatin1(nome), true).trimmed(); };
    LineaDestinazione = tabx("WEBLINEAORDINI");
    TipoDocDestinazione = tabx("WEBTIPOORDINI");
    // Printing and reserving are switched off by "0" alone, so an empty setting leaves them on.
    // The check for unprinted orders is stricter: both of its settings must be true by
    // ImpostazioneVera, and an empty print setting turns it off.
    Stampa = tabx("WEBSTAMPAORDINI") != QLatin1String("0");
    Impegna = tabx("WEBIMPEGNAORDINI") != QLatin1String("0");
    ControlloStampati = ImpostazioneVera(tabx("WEBSTAMPAORDINI")) && ImpostazioneVera(tabx("WEBCONTROLLOORDSTAMP"));
    FileSuono = tabx("WEBSUONOORDINI");
    LineaB = tabx("WEBLINEABORDINI");
    TipoDocB = tabx("WEBTIPOBORDINI");
    // The B series counts only when all five settings are filled in. Line and document type are
    // used in the queries here; the other three only decide whether the series is active.
    SerieB = !LineaB.isEmpty() && !TipoDocB.isEmpty() && !tabx("WEBVORNALINEABRICCLI").isEmpty() &&
             !tabx("WEBVORNALINEABPREFART").isEmpty() && !tabx("WEBVORNALINEABFORNART").isEmpty();
    IntervalloMinuti = IntervalloOrdiniWeb(tabx("WEBINTERVALLOORDINI"));
    Stress = tabx("WEBSTRESSORDINI") == QLatin1String("1");
    // The interval is in milliseconds: 15 minutes become 900000.
    TimerWebIntervallo.setInterval(Stress ? kStressMs : IntervalloMinuti * 60000);
    if (TTabXForm* c = ctx()) {
        Transazione2.setDatabase(&c->IBDatabase1);
        // Concurrency gives each transaction a fixed snapshot, and nowait makes a clash with
        // another station fail at once instead of waiting. AccediDll relies on that failure to
        // learn that the row was taken in the same moment.
        Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        plat::setEndWhenIdle(Transazione2);
    }
}

bool TRicezioneOrdiniWeb::verificaDestinazione()
{
    TTabXForm* c = ctx();
    if (!c) return false;
    QString avviso;
    // A failed check is shown and turned into false like an unsuitable destination, so callers
    // have a single case to handle. An empty text from the check means that the destination is
    // fine.
    try {
        Transazione2.restart();
        avviso = VerificaDestinazioneWeb(c->IBDatabase1, Transazione2, LineaDestinazione, TipoDocDestinazione,
                                         QStringLiteral("gli ordini ricevuti"), true);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore durante la verifica della destinazione degli ordini ricevuti:\r") + testoErrore(e));
        return false;
    }
    if (!avviso.isEmpty()) {
        Avviso(avviso);
        return false;
    }
    return true;
}

// Nothing starts with an unsuitable destination. The first import runs at once instead of after a
// full interval, and its result is ignored on purpose of the flow: the timer starts even when
// another station holds the lock, and a later tick tries again.
bool TRicezioneOrdiniWeb::InizioRicezioneWeb()
{
    if (!verificaDestinazione()) return false;
    RicezioneAttiva = true;
    ImportOrdiniWeb();
    AvviaTimer();
    return true;
}

// The timer stops before the row is released, so no further tick can take it again afterwards.
void TRicezioneOrdiniWeb::FineRicezioneWeb()
{
    FermaTimer();
    RilasciaDll();
}

void TRicezioneOrdiniWeb::TimerWebIntervalloTimer()
{
    // A failure leaves the reception on: its message is shown and the
    // next tick tries again.
    try {
        ImportOrdiniWeb();
        if (ControlloStampati) ControlloOrdiniNonStampati();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore durante la ricezione degli ordini web:\r") + testoErrore(e));
    }
}

// ---------------------------------------------------------------- lock row

bool TRicezioneOrdiniWeb::AccediDll()
{
    TTabXForm* c = ctx();
    if (!c) return false;
    // A free row (released, or taken more than 15 minutes ago) is taken by
    // one update; a missing row by one insert. Both in one no-wait
    // transaction: a station that took or changed the row meanwhile makes
    // the statement fail, and this one does not hold the lock.
    const QString aggiorna = QStringLiteral(
        "UPDATE SEMAFORI SET DATAORA = CURRENT_TIMESTAMP, STATO = '1' WHERE DLL = :DLL AND OPERAZIONE = :OP AND "
        "(STATO = '0' OR DATAORA IS NULL OR DATAORA < DATEADD(-15 MINUTE TO CURRENT_TIMESTAMP))");
    // RDB$DATABASE has exactly one row, so this inserts one row or none. NOT EXISTS keeps it from
    // adding a second row beside one that is held.
    const QString inserisci = QStringLiteral(
        "INSERT INTO SEMAFORI (DLL, OPERAZIONE, DATAORA, STATO) SELECT CAST(:DLL AS VARCHAR(30)), "
        "CAST(:OP AS VARCHAR(30)), CURRENT_TIMESTAMP, '1' FROM RDB$DATABASE WHERE NOT EXISTS "
        "(SELECT 1 FROM SEMAFORI WHERE DLL = :DLL AND OPERAZIONE = :OP)");
    // Remembers which of the two statements is running, so that the log in the catch block records
    // the one that failed.
    QString corrente = aggiorna;
    try {
        Transazione2.restart();
        plat::Statement st(&c->IBDatabase1, &Transazione2);
        ImpostaIstruzione(st, aggiorna, chiaveSemaforo());
        st.execute();
        qint64 prese = st.rowsAffected();
        st.close();
        // No updated row means that the row is either missing or held, and the insert tells the
        // two apart. A row taken 5 minutes ago gives 0 and then 0, so it is held; one taken 20
        // minutes ago is updated at once; a missing one gives 0 and then 1.
        if (prese == 0) {
            corrente = inserisci;
            ImpostaIstruzione(st, inserisci, chiaveSemaforo());
            st.execute();
            prese = st.rowsAffected();
            st.close();
        }
        if (prese == 0) {
            // Held by another station.
            Transazione2.rollback();
            return false;
        }
        // The commit makes the taken state visible to other stations before the library is called.
        // The lock is the row's content, not an open transaction, so Transazione2 is free for
        // other steps while it is held.
        Transazione2.commit();
        return true;
    } catch (const plat::DbError& e) {
        // Another station's take in the same moment is no fault of this
        // one; anything else is kept for support.
        if (!e.isLockConflict()) SalvaErroreSql(corrente, chiaveSemaforo(), QString(), kFileErrori);
        Transazione2.forceEnd();
        return false;
    }
}

// A database error is logged and not passed on, so this can be called while another exception is
// being handled without replacing it.
void TRicezioneOrdiniWeb::RilasciaDll()
{
    TTabXForm* c = ctx();
    if (!c) return;
    const QString sql = QStringLiteral("UPDATE SEMAFORI SET STATO = '0' WHERE DLL = :DLL AND OPERAZIONE = :OP");
    try {
        Transazione2.restart();
        plat::Statement st(&c->IBDatabase1, &Transazione2);
        ImpostaIstruzione(st, sql, chiaveSemaforo());
        st.execute();
        st.close();
        Transazione2.commit();
    } catch (const plat::DbError&) {
        // The row expires after 15 minutes.
        SalvaErroreSql(sql, chiaveSemaforo(), QString(), kFileErrori);
        Transazione2.forceEnd();
    }
}

// ---------------------------------------------------------------- reception

QString TRicezioneOrdiniWeb::chiamaLibreria(const char* funzione, const QString& nelMessaggio,
                                            const std::function<int(void*, char*)>& chiamata)
{
    // The library is loaded for this one call and unloaded on each way out, so nothing obtained
    // from it may be used after the return.
    plat::SiblingLibrary lib;
    if (!lib.load(kLibreriaWeb)) {
        Errore(QStringLiteral("Non trovato file VelmoWeb.dll"));
        return QString();
    }
    void* f = lib.resolve(funzione);
    if (!f) {
        // A library without the function receives nothing.
        lib.unload();
        return QString();
    }
    // One character past the library's 20, never read.
    char buffer[kBufferRisposta + 1] = {};
    int scritti = 0;
    QString fallita;
    bool riuscita = true;
    // Exceptions are held back here so that the unload below runs in every case. Their text is
    // copied into fallita first, because it may belong to the library being unloaded.
    try {
        scritti = chiamata(f, buffer);
    } catch (const std::exception& e) {
        riuscita = false;
        fallita = QString::fromUtf8(e.what());
    } catch (...) {
        riuscita = false;
    }
    lib.unload();
    if (!riuscita) {
        Errore(QStringLiteral("Errore nell'accesso a VelmoWeb.dll\r\rFunzione: OrdiniWeb.") + nelMessaggio +
               QStringLiteral("\rEccezione: ") + fallita);
        return QString();
    }
    // The returned count says how many characters were written; zero or less means that nothing
    // was received. It is capped at the buffer, so a count of 25 still reads 20. Callers get an
    // empty text both for no orders and for a failure already shown.
    if (scritti <= 0) return QString();
    return QString::fromLatin1(buffer, qMin(scritti, kBufferRisposta)).trimmed();
}

// Adds the values to parametri together with the text that names them, so the two always match;
// the caller's own parameters need other names. The outer brackets let further AND conditions
// follow the OR. An empty alias gives LINEA, an alias of "O." gives O.LINEA.
QString TRicezioneOrdiniWeb::condizioneSerie(const QString& alias, ParametriSql& parametri) const
{
    parametri.push_back({QStringLiteral("LINEA"), LineaDestinazione});
    parametri.push_back({QStringLiteral("TIPO"), TipoDocDestinazione});
    QString c = QStringLiteral("(%1LINEA = :LINEA AND %1TIPODOCUMENTO = :TIPO").arg(alias);
    if (SerieB) {
        parametri.push_back({QStringLiteral("LINEAB"), LineaB});
        parametri.push_back({QStringLiteral("TIPOB"), TipoDocB});
        c += QStringLiteral(" OR %1LINEA = :LINEAB AND %1TIPODOCUMENTO = :TIPOB").arg(alias);
    }
    return c + QLatin1Char(')');
}

// Returns true when the answer was valid and the orders found were all handled, or when neither
// printing nor reserving is wanted. UltimiOrdini lists the orders handled in this run and is
// emptied even if the lock isn't obtained.
bool TRicezioneOrdiniWeb::ImportOrdiniWeb()
{
    UltimiOrdini.clear();
    TTabXForm* c = ctx();
    if (!c || !AccediDll()) return false;
    const int32_t utente = int32_t(c->GetNumUser());
    bool esito = false;
    try {
        const QString risposta =
            chiamaLibreria("ImportOrdiniWebE", QStringLiteral("ImportOrdiniWeb"), [utente](void* f, char* buffer) {
                // The cast must agree exactly with the exported function: user number, then answer
                // buffer, returning the length. The compiler can't check it.
                return int(reinterpret_cast<int32_t (*)(int32_t, char*)>(f)(utente, buffer));
            });
        if (!risposta.isEmpty()) {
            bool okDa = false, okA = false;
            // The answer holds the first and last id parted by a semicolon: "100;105" asks for
            // orders 100 to 105. Both must be numbers, otherwise nothing is read.
            const qlonglong da = EstraiToken(risposta, 1, QLatin1Char(';')).trimmed().toLongLong(&okDa);
            const qlonglong a = EstraiToken(risposta, 2, QLatin1Char(';')).trimmed().toLongLong(&okA);
            if (!okDa || !okA) {
                Errore(QStringLiteral("Risposta non valida di VelmoWeb.dll: ") + risposta);
            } else if (!Stampa && !Impegna) {
                // With nothing to print or reserve the orders aren't read back, so UltimiOrdini
                // stays empty although the result is true.
                esito = true;
            } else {
                // A snapshot begun before the orders were committed would not show them, so new
                // transactions start after the library call.
                Transazione2.restart();
                c->IBTransaction1.restart();
                ParametriSql p{{QStringLiteral("DA"), da}, {QStringLiteral("A"), a}};
                // Must run before the statement is prepared, as it adds the values of the series
                // to p. The id range alone isn't enough: it can also cover orders of other series
                // or orders without a web number.
                const QString serie = condizioneSerie(QString(), p);
                QStringList ordini;
                {
                    plat::Statement st(&c->IBDatabase1, &Transazione2);
                    ImpostaIstruzione(st,
                                      QStringLiteral("SELECT ID FROM ORDC WHERE ") + serie +
                                          QStringLiteral(" AND RIFNUMWEB IS NOT NULL AND ID BETWEEN :DA AND :A ORDER BY ID"),
                                      p);
                    // The ids are collected first and the transaction is closed before the loop,
                    // so it doesn't stay open while orders are printed and reserved.
                    for (st.execQuery(); !st.eof(); st.next()) ordini << st.field(0).asString();
                    st.close();
                }
                Transazione2.commit();
                esito = !ordini.isEmpty();
                // Stops at the first failure. If 102 fails among 101, 102 and 103, UltimiOrdini
                // holds only 101, 103 isn't tried and the result is false.
                for (const QString& id : ordini) {
                    if (!stampaEImpegna(id)) {
                        esito = false;
                        break;
                    }
                    UltimiOrdini << id;
                }
            }
        }
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore durante la lettura degli ordini ricevuti:\r") + testoErrore(e));
        esito = false;
    }
    // Also reached after a caught error. The row stays taken while the orders are printed and
    // reserved, so another station can't start a run in between unless the 15 minutes pass.
    RilasciaDll();
    return esito;
}

// Printing comes first, and an order whose print fails isn't reserved. With both settings off the
// method would simply return true.
bool TRicezioneOrdiniWeb::stampaEImpegna(const QString& id)
{
    TTabXForm* c = ctx();
    if (Stampa) {
        TRichiestaApertura r;
        r.SlotContesto = modulo_->SlotContesto;
        r.SlotModulo = &slotModulo_;
        r.Padre = owner_;
        r.Modo = QStringLiteral("Stampa");
        r.Codice = id;
        const QString copie = c->GetV(QStringLiteral("NCopieOrdC"));
        // The number of copies is passed on only when it is set, leaving the print window its own
        // choice otherwise.
        if (!copie.isEmpty()) r.Valori[QStringLiteral("NCopie")] = copie;
        try {
            if (!ApriFinestra(FinestreOrdC::StOrdC(), r)) return false;
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore durante la stampa dell'ordine ") + id + QStringLiteral(":\r") + testoErrore(e));
            return false;
        }
    }
    if (Impegna) {
        const int32_t utente = int32_t(c->GetNumUser());
        const int32_t ordine = int32_t(id.toLongLong());
        if (!ChiamaVelmoElab("AnteImpegnoArticoliOrdCAuto", QStringLiteral("l'impegno di magazzino"), [&](void* f) {
                reinterpret_cast<int32_t (*)(int32_t, int32_t)>(f)(utente, ordine);
            }))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- single order

bool TRicezioneOrdiniWeb::RicezioneWebSingolo(const QString& id, const QString& numeroWeb, const QDate& dataWeb)
{
    if (!verificaDestinazione()) return false;
    // The earlier state is put back at the end: a single order may be fetched while the timed
    // reception is on, and must not switch it off. The catch below lets the restore run after an
    // error too.
    const bool prima = RicezioneAttiva;
    RicezioneAttiva = true;
    bool esito = false;
    try {
        esito = ImportOrdiniWebSingolo(id, numeroWeb, dataWeb);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore durante la ricezione dell'ordine web:\r") + testoErrore(e));
    }
    RicezioneAttiva = prima;
    return esito;
}

// Fetches the order again under a new id and gives it the id of the old one, passed as id. Returns
// true only when the exchange has been confirmed.
bool TRicezioneOrdiniWeb::ImportOrdiniWebSingolo(const QString& id, const QString& numeroWeb, const QDate& dataWeb)
{
    TTabXForm* c = ctx();
    bool okId = false;
    const qlonglong vecchio = id.trimmed().toLongLong(&okId);
    if (!c || !okId) return false;
    // Taken after the checks above, so their early returns have no row to give back.
    if (!AccediDll()) return false;
    const int32_t utente = int32_t(c->GetNumUser());
    // Named variables keep the bytes alive for the whole call, since the library receives bare
    // pointers into them. An invalid date becomes an empty text.
    const QByteArray web = numeroWeb.trimmed().toLatin1();
    const QByteArray data = dataWeb.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    QString risposta;
    try {
        risposta = chiamaLibreria("ImportOrdiniWebESingolo", QStringLiteral("ImportOrdiniWebSingolo"),
                                  [&](void* f, char* buffer) {
                                      return int(reinterpret_cast<int32_t (*)(int32_t, char*, int32_t, const char*,
                                                                              const char*)>(f)(
                                          utente, buffer, int32_t(vecchio), web.constData(), data.constData()));
                                  });
    } catch (...) {
        RilasciaDll();
        throw;
    }
    // The row guards only the library call here; the exchange below relies on its own transaction.
    RilasciaDll();
    if (risposta.isEmpty()) return false;
    bool okNuovo = false;
    const qlonglong nuovo = EstraiToken(risposta, 1, QLatin1Char(';')).trimmed().toLongLong(&okNuovo);
    // With equal ids there is nothing to exchange, and going on would delete the very order just
    // received.
    if (!okNuovo || nuovo == vecchio) return false;

    // Starts a snapshot taken after the library call, so that the new order can be seen. The old
    // one is touched only once the new one is confirmed to exist in the expected series.
    Transazione2.restart();
    {
        plat::Statement st(&c->IBDatabase1, &Transazione2);
        // The destination alone: the B series is for the timed reception.
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT ID FROM ORDC WHERE ID = :ID AND LINEA = :LINEA AND TIPODOCUMENTO = :TIPO "
                                         "AND RIFNUMWEB IS NOT NULL"),
                          {{QStringLiteral("ID"), nuovo},
                           {QStringLiteral("LINEA"), LineaDestinazione},
                           {QStringLiteral("TIPO"), TipoDocDestinazione}});
        st.execQuery();
        const bool trovato = !st.eof();
        st.close();
        if (!trovato) {
            Transazione2.commit();
            return false;
        }
    }
    struct Passo {
        QString sql;
        ParametriSql parametri;
        QString messaggio;
    };
    const QString v = QString::number(vecchio), n = QString::number(nuovo);
    // The order matters: the old header and rows go first, which frees their id, and only then
    // does the new order take it. With old 50 and new 120, everything under 50 is deleted and 120
    // becomes 50. Were the rows renumbered before the delete, the delete would remove the new rows
    // as well.
    const Passo passi[] = {
        {QStringLiteral("DELETE FROM ORDC WHERE ID = :VECCHIO"),
         {{QStringLiteral("VECCHIO"), vecchio}},
         QStringLiteral("Errore interno: Impossibile cancellate la testata del documento : ") + v},
        {QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO = :VECCHIO"),
         {{QStringLiteral("VECCHIO"), vecchio}},
         QStringLiteral("Errore interno: Impossibile cancellate le righe del documento : ") + v},
        {QStringLiteral("UPDATE ORDC SET ID = :VECCHIO WHERE ID = :NUOVO"),
         {{QStringLiteral("VECCHIO"), vecchio}, {QStringLiteral("NUOVO"), nuovo}},
         QStringLiteral("Errore interno: Impossibile aggiornare la testata del documento : ") + n},
        {QStringLiteral("UPDATE RIGHEORDC SET CODICEDOCUMENTO = :VECCHIO WHERE CODICEDOCUMENTO = :NUOVO"),
         {{QStringLiteral("VECCHIO"), vecchio}, {QStringLiteral("NUOVO"), nuovo}},
         QStringLiteral("Errore interno: Impossibile aggiornare le righe del documento : ") + n},
    };
    // The four statements together or none of them.
    TAmbitoScrittura ambito(c->IBDatabase1, Transazione2, kFileErrori);
    for (const Passo& passo : passi) {
        try {
            ambito.Esegui(passo.sql, passo.parametri);
        } catch (const ErroreScrittura&) {
            // The message names the step that failed, and the return skips Conferma, so the steps
            // already run aren't confirmed.
            Errore(passo.messaggio);
            return false;
        }
    }
    ambito.Conferma();
    return true;
}

// ---------------------------------------------------------------- unprinted check

void TRicezioneOrdiniWeb::ControlloOrdiniNonStampati()
{
    TTabXForm* c = ctx();
    if (!c) return;
    ParametriSql p;
    // Selects by line alone, whatever the document type, so it doesn't use condizioneSerie. The
    // brackets keep the OR apart from the conditions that follow.
    QString serie = QStringLiteral("(LINEA = :LINEA");
    p.push_back({QStringLiteral("LINEA"), LineaDestinazione});
    if (SerieB) {
        serie += QStringLiteral(" OR LINEA = :LINEAB");
        p.push_back({QStringLiteral("LINEAB"), LineaB});
    }
    serie += QLatin1Char(')');
    Transazione2.restart();
    plat::Statement st(&c->IBDatabase1, &Transazione2);
    // A NULL print mark counts as not printed, and only documents dated today are counted, so
    // older unprinted orders don't sound the alert.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT COUNT(*) FROM ORDC WHERE ") + serie +
                          QStringLiteral(" AND COALESCE(STAMPATO, '0') = '0' AND DATADOCUMENTO = CURRENT_DATE"),
                      p);
    st.execQuery();
    const qint64 nonStampati = st.eof() ? 0 : st.field(0).asInt64();
    st.close();
    Transazione2.commit();
    // One sound for any number of orders, repeated at each tick while one is still unprinted;
    // without a sound file the check stays silent.
    if (nonStampati > 0 && !FileSuono.isEmpty()) StockAudioPlayer.play(FileSuono);
}

// Hands over a factory, so that code which knows only TOrdiniWebForm can create this reception.
// The caller receives ownership through the unique_ptr.
void RegistraRicezioneOrdiniWeb()
{
    RegistraOrdiniWeb([](QWidget* owner, TDataModuleLert* modulo) -> std::unique_ptr<TOrdiniWebForm> {
        return std::make_unique<TRicezioneOrdiniWeb>(owner, modulo);
    });
}

} // namespace warf
