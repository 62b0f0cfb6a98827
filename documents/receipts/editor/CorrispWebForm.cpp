/*
 * Receives web receipts by calling a library loaded for each import, once when reception starts
 * and then at each timer tick, and counts how many reached the user's destination line and type.
 * Initialisation reads that destination and binds the query to a private transaction, so it has to
 * come before a start. A start checks the destination and then imports; the import turns the
 * library's answer into an ID range and counts the receipts inside it. Both steps restart the
 * shared transaction so that they read current data.
 */
#include "documents/receipts/editor/CorrispWebForm.h"

#include <cstdint>
#include <exception>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

namespace {

const QString kLibreriaWeb = QStringLiteral("VelmoWeb.dll");
constexpr int kBufferImport = 32;

// The import function: user number, the caller's buffer of 32 characters;
// the characters written.
using FunzioneImport = int32_t (*)(int32_t, char*);

} // namespace

TCorrispWebForm::TCorrispWebForm(QObject* owner, TDataModuleLert** cella) : QObject(owner), cella_(cella)
{
    setObjectName(QStringLiteral("CorrispWebForm"));
    connect(&TimerWebIntervallo, &QTimer::timeout, this, [this] { TimerWebIntervalloTimer(); });
    Inizializzazione();
}

TCorrispWebForm::~TCorrispWebForm()
{
    // The timer goes first so that no tick can start an import during teardown; the query is
    // closed before the transaction it runs on is ended.
    TimerWebIntervallo.stop();
    QueryAux1.close();
    Transazione2.forceEnd();
}

// Looks through the cell on every call instead of keeping the context, so an empty cell gives null
// and callers must test for it.
TTabXForm* TCorrispWebForm::ctx() const { return cella_ && *cella_ ? (*cella_)->Contesto() : nullptr; }

void TCorrispWebForm::Inizializzazione()
{
    TDataModuleLert* dm = cella_ ? *cella_ : nullptr;
    if (!dm) return;
    // The user's own values of the reception's three settings, in one read.
    std::map<QString, QString> dellUtente;
    if (TTabXForm* c = ctx())
        c->ValoriTabX({QStringLiteral("WEBLINEACORRISP"), QStringLiteral("WEBTIPOCORRISP"), QStringLiteral("WEBINTERVALLOCORRISP")},
                      &dellUtente);
    // Indexing the map yields an empty string for a setting that has no value, so a missing
    // destination is stored as empty and judged only when a reception starts.
    LineaDestinazione = dellUtente[QStringLiteral("WEBLINEACORRISP")].trimmed();
    TipoDocDestinazione = dellUtente[QStringLiteral("WEBTIPOCORRISP")].trimmed();
    ImpostaIntervallo(dellUtente[QStringLiteral("WEBINTERVALLOCORRISP")]);
    if (TTabXForm* c = ctx()) {
        Transazione2.setDatabase(&c->IBDatabase1);
        Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        // Started by its first statement, when a reception first runs.
        plat::setEndWhenIdle(Transazione2);
        QueryAux1.setDatabase(&c->IBDatabase1);
        QueryAux1.setTransaction(&Transazione2);
    }
}

bool TCorrispWebForm::InizioRicezioneWeb()
{
    TTabXForm* c = ctx();
    if (!c) return false;
    QString avviso;
    try {
        // The transaction is a snapshot: without the restart the check could read the line and
        // type as they stood at an earlier import.
        Transazione2.restart();
        avviso = VerificaDestinazioneWeb(c->IBDatabase1, Transazione2, LineaDestinazione, TipoDocDestinazione,
                                         QStringLiteral("i corrispettivi ricevuti"));
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore durante la verifica della destinazione dei corrispettivi ricevuti:\r") +
               QString::fromUtf8(e.what()));
        return false;
    }
    if (!avviso.isEmpty()) {
        Avviso(avviso);
        return false;
    }
    RicezioneAttiva = true;
    // The result is ignored on purpose of the flow: an import that brings nothing, or reports an
    // error, still leaves the timer running for the next attempt.
    ImportCorrispWeb();
    AvviaTimer();
    return true;
}

void TCorrispWebForm::FineRicezioneWeb() { FermaTimer(); }

bool TCorrispWebForm::ImportCorrispWeb()
{
    UltimiRicevuti = 0;
    TTabXForm* c = ctx();
    if (!c) return false;
    plat::SiblingLibrary lib;
    if (!lib.load(kLibreriaWeb)) {
        Errore(QStringLiteral("Non trovato file VelmoWeb.dll"));
        return false;
    }
    // One byte more than the declared 32, all zeroed, so the text stays terminated even when the
    // library fills its whole buffer.
    char buffer[kBufferImport + 1] = {};
    int scritti = 0;
    if (auto f = lib.function<FunzioneImport>("ImportCorrispettiviWebE")) {
        bool fallita = false;
        try {
            scritti = f(int32_t(c->GetNumUser()), buffer);
        } catch (...) {
            fallita = true;
        }
        // The answer lies in the local buffer, so the library can be released before it is parsed.
        // This also runs when the call threw.
        lib.unload();
        if (fallita) {
            Errore(QStringLiteral("Errore nell'accesso a VelmoWeb.dll"));
            return false;
        }
    } else {
        // A library without the function imports nothing, silently.
        lib.unload();
    }
    if (scritti <= 0) return false;
    // The length is the library's own count, capped at 32 so that a larger number cannot read past
    // the buffer.
    const QString risposta = QString::fromLatin1(buffer, qMin(scritti, kBufferImport));
    bool okDa = false, okA = false;
    // The answer is a first and a last ID: "120;135" gives da = 120 and a = 135. If either part is
    // not a whole number, the import counts nothing.
    const qlonglong da = EstraiToken(risposta, 1, QLatin1Char(';')).trimmed().toLongLong(&okDa);
    const qlonglong a = EstraiToken(risposta, 2, QLatin1Char(';')).trimmed().toLongLong(&okA);
    if (!okDa || !okA) return false;
    try {
        Transazione2.restart();
        // Both ends of the range are included, so "120;120" can count one receipt. Only unprinted
        // receipts with a web reference on the destination count; others in the range are left
        // out.
        ImpostaIstruzione(QueryAux1,
                          QStringLiteral("SELECT COUNT(*) FROM CORRISP WHERE ID >= :DA AND ID <= :A AND LINEA = :LINEA "
                                         "AND TIPODOCUMENTO = :TIPO AND RIFNUMWEB IS NOT NULL "
                                         "AND (STAMPATO = '0' OR STAMPATO IS NULL)"),
                          {{QStringLiteral("DA"), da},
                           {QStringLiteral("A"), a},
                           {QStringLiteral("LINEA"), LineaDestinazione},
                           {QStringLiteral("TIPO"), TipoDocDestinazione}});
        QueryAux1.open();
        UltimiRicevuti = QueryAux1.eof() ? 0 : QueryAux1.field(0)->asInteger();
        QueryAux1.close();
    } catch (const std::exception& e) {
        QueryAux1.close();
        Errore(QStringLiteral("Errore durante la lettura dei corrispettivi ricevuti:\r") + QString::fromUtf8(e.what()));
        return false;
    }
    return UltimiRicevuti > 0;
}

void TCorrispWebForm::TimerWebIntervalloTimer()
{
    // An import that fails leaves the reception on: its message is shown
    // and the next tick tries again.
    try {
        ImportCorrispWeb();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore nell'accesso a VelmoWeb.dll\r") + QString::fromUtf8(e.what()));
    }
}

} // namespace warf
