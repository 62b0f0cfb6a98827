#include "siblings/velmoelab/ContestoVelmo.h"

#include <QApplication>
#include <QPointer>
#include <map>
#include <memory>

#include "documents/core/lert/CostruzioneDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/ElaborazioneBatch.h"
#include "warehouse/recalc/RicalcoloProgMag.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace velmoelab {

namespace {

void mostraErrore(const QString& cosa, const QString& testo)
{
    QString m = QStringLiteral("Errore interno");
    if (!cosa.isEmpty()) m += QLatin1Char(' ') + cosa;
    if (!testo.isEmpty()) m += QStringLiteral("\r\n") + testo;
    plat::messageDlg(m, plat::MsgType::Error, plat::mbOK);
}

// Whether a run is open, and how many holders keep the library's contexts
// between calls (TieniContestiVelmoElab): within a run, or while one
// holder keeps them, a call leaves its context, statements and engine for
// the next; only a run keeps the warehouse holds and one progress window
// from one call to the next.
bool lottoAperto = false;
int tenute = 0;
bool contestiDaTenere() { return lottoAperto || tenute > 0; }

// The run's kept contexts, by user number; none outside a run or a
// holder's keep. Children of the application like every context: one the
// application freed first is simply gone.
std::map<int, QPointer<warf::TTabXForm>>& contestiTenuti()
{
    static std::map<int, QPointer<warf::TTabXForm>> contesti;
    return contesti;
}
// Beside each kept context, the progressive recalculation engine its last
// call's module held: its statements stay prepared on the context's
// attachment for the next call, as within one module's jobs.
std::map<int, std::shared_ptr<warf::TRicalcoloProgMag>>& motoriTenuti()
{
    static std::map<int, std::shared_ptr<warf::TRicalcoloProgMag>> motori;
    return motori;
}
// And the statements its last call's module held (its jobs' and settings
// reads, by their text), prepared on that attachment likewise.
std::map<int, std::shared_ptr<warf::TIstruzioniPerTesto>>& istruzioniTenute()
{
    static std::map<int, std::shared_ptr<warf::TIstruzioniPerTesto>> istruzioni;
    return istruzioni;
}
// And the warehouses the run's commitments hold on that attachment: each
// from its first commitment to the end of the run.
std::map<int, std::shared_ptr<warf::TPreseMagazzino>>& preseTenute()
{
    static std::map<int, std::shared_ptr<warf::TPreseMagazzino>> prese;
    return prese;
}

// The user's context connected to the company archive; nullptr when the
// archive cannot be opened (the context has said so).
std::unique_ptr<warf::TTabXForm> apriContesto(int utente)
{
    auto contesto = std::make_unique<warf::TTabXForm>(qApp, 0);
    contesto->SetUserPerNum(utente);
    contesto->Inserisci(QStringLiteral("QRV"), QStringLiteral("Archivio"), QString(),
                        contesto->CaricaParametro(QStringLiteral("Archivio")), QString(), QString(), QString(), QString(),
                        QString::number(utente));
    contesto->Inserisci(QStringLiteral("QRV"), QStringLiteral("BinDir"), QString(),
                        contesto->CaricaParametro(QStringLiteral("Directory bin")), QString(), QString(), QString(),
                        QString(), QString::number(utente));
    contesto->IBDatabase1.disconnect();
    if (!contesto->ConnettiDatabase1(QStringLiteral("Archivio")) || !contesto->IBDatabase1.connected()) return nullptr;
    return contesto;
}

// Whether a context kept by a holder (beyond a run: from one press of a
// window to the next, however long) is still the one a call would open
// now: the user's name, the company that name reads, the archive and the
// program folder of the user's parameters as the context was opened with.
// Read by one statement kept on the user database's read transaction, as
// committed now: the check starts no transaction and prepares nothing
// after its first time.
bool ancoraDellUtente(warf::TTabXForm& c, int utente)
{
    if (!c.IBDatabaseUser.connected()) return false;
    plat::Statement& st = c.IBDatabaseUser.readStatement(
        QStringLiteral("SELECT U.NOMEUTENTE, (SELECT FIRST 1 D.DITTA FROM UTENTI D WHERE D.NOMEUTENTE = U.NOMEUTENTE), "
                       "(SELECT FIRST 1 P.VALORE FROM TABQORVINE P WHERE P.UTENTE = :CODICE AND P.INTESTAZIONE = :DITTA AND "
                       "P.PARAMETRO = 'Archivio'), (SELECT FIRST 1 P.VALORE FROM TABQORVINE P WHERE P.UTENTE = :CODICE AND "
                       "P.INTESTAZIONE = :DITTA AND P.PARAMETRO = 'Directory bin') FROM UTENTI U WHERE U.CODICE = :CODICE"));
    st.setParam(QStringLiteral("CODICE"), utente);
    st.setParam(QStringLiteral("DITTA"), c.Ditta);
    st.execQuery();
    const auto testo = [&](int i) { return st.eof() || st.field(i).isNull() ? QString() : st.field(i).asString(); };
    const bool uguale = testo(0) == c.NomeUtente && testo(1) == c.Ditta &&
                        testo(2) == c.GetV(QStringLiteral("Archivio")) && testo(3) == c.GetV(QStringLiteral("BinDir"));
    st.close();
    return uguale;
}

void chiudiContesti()
{
    // The engines' statements go before their attachments.
    motoriTenuti().clear();
    istruzioniTenute().clear();
    preseTenute().clear();
    std::map<int, QPointer<warf::TTabXForm>> contesti;
    contesti.swap(contestiTenuti());
    for (auto& [utente, contesto] : contesti) {
        try {
            delete contesto.data();
        } catch (...) {
            // A context that cannot end cleanly is gone all the same.
        }
    }
}

} // namespace

namespace {

// The main transaction's parameters for one call, given back when it ends
// (a run keeps the context for calls of every kind). Set only while the
// transaction has not started: the modules' first reads start it.
class ParametriPrincipale {
public:
    ParametriPrincipale(plat::Transaction& t, UsoPrincipale uso) : t_(t), prima_(t.params)
    {
        if (uso == UsoPrincipale::SoloLetture && !t_.inTransaction()) {
            t_.params = plat::readOnlyCommittedParams();
            cambiati_ = true;
        }
    }
    ~ParametriPrincipale()
    {
        if (!cambiati_) return;
        // Ended first, as the call's end would: its parameters are then free
        // to change.
        t_.forceEnd();
        t_.params = prima_;
    }
    ParametriPrincipale(const ParametriPrincipale&) = delete;
    ParametriPrincipale& operator=(const ParametriPrincipale&) = delete;

private:
    plat::Transaction& t_;
    QStringList prima_;
    bool cambiati_ = false;
};

} // namespace

int ConContestoVelmo(int utente, const QString& cosa, int seFallisce,
                     const std::function<int(warf::TDataModuleVelmoElab&)>& lavoro, UsoPrincipale uso)
{
    try {
        plat::setLibraryFormats();
        // The cells the modules read their context and each other through
        // live on this frame; the modules are freed before the context.
        std::unique_ptr<warf::TTabXForm> contestoProprio;
        std::shared_ptr<warf::TRicalcoloProgMag> motore;
        std::shared_ptr<warf::TIstruzioniPerTesto> istruzioni;
        std::shared_ptr<warf::TPreseMagazzino> prese;
        const bool tieni = contestiDaTenere();
        if (tieni) {
            // Taken out while in use: a call made from within this one
            // opens a context of its own.
            auto tenuto = contestiTenuti().find(utente);
            if (tenuto != contestiTenuti().end()) {
                contestoProprio.reset(tenuto->second.data());
                contestiTenuti().erase(tenuto);
            }
            auto m = motoriTenuti().find(utente);
            if (m != motoriTenuti().end()) {
                motore = std::move(m->second);
                motoriTenuti().erase(m);
            }
            auto i = istruzioniTenute().find(utente);
            if (i != istruzioniTenute().end()) {
                istruzioni = std::move(i->second);
                istruzioniTenute().erase(i);
            }
            auto p = preseTenute().find(utente);
            if (p != preseTenute().end()) {
                prese = std::move(p->second);
                preseTenute().erase(p);
            }
        }
        // Beyond a run, a kept context serves while the user's parameters
        // still lead to it.
        if (contestoProprio && !lottoAperto && contestoProprio->IBDatabase1.connected() &&
            !ancoraDellUtente(*contestoProprio, utente)) {
            // Its statements go before its attachment.
            motore.reset();
            istruzioni.reset();
            prese.reset();
            contestoProprio.reset();
        }
        if (!contestoProprio || !contestoProprio->IBDatabase1.connected()) {
            // A new attachment: the engine's statements were prepared on
            // the one before.
            motore.reset();
            istruzioni.reset();
            prese.reset();
            contestoProprio = apriContesto(utente);
        }
        if (!contestoProprio) return seFallisce;
        warf::TTabXForm* contesto = contestoProprio.get();
        // Before the modules, whose first reads start the transaction; given
        // back after them.
        ParametriPrincipale parametri(contesto->IBTransaction1, uso);

        warf::TDataModuleLert* documenti = nullptr;
        std::unique_ptr<warf::TDataModuleLert> documentiPropri;
        {
            // The library opens no document window: its module reads none
            // of their last lines.
            warf::TDocumentiSenzaUltimeLinee senzaLinee;
            documentiPropri = std::make_unique<warf::TDataModuleLert>(&contesto);
        }
        documenti = documentiPropri.get();
        auto modulo = std::make_unique<warf::TDataModuleVelmoElab>(&contesto);
        modulo->ModuloDocumenti = &documenti;
        modulo->ModuloMagazzino = &documenti->ModuloMagazzino;
        if (motore) modulo->AdottaMotoreRicalcolo(std::move(motore));
        // The call's statements: its own, or those of the run's calls before.
        modulo->AdottaIstruzioni(istruzioni ? std::move(istruzioni) : std::make_shared<warf::TIstruzioniPerTesto>());
        if (lottoAperto)
            modulo->AdottaPrese(prese ? std::move(prese) : std::make_shared<warf::TPreseMagazzino>(contesto->IBDatabase1));
        const int risposta = lavoro(*modulo);
        if (tieni) {
            motore = modulo->MotoreRicalcoloTenuto();
            istruzioni = modulo->IstruzioniTenute();
            prese = modulo->PreseTenuteCondivise();
        }
        modulo.reset();
        documentiPropri.reset();
        // Beyond a run, a call that failed leaves nothing kept: the next one
        // attaches again (a lost attachment is not met twice).
        if (tieni && (lottoAperto || risposta != seFallisce)) {
            // What the call left open ends as at a disconnection.
            contesto->IBTransaction1.forceEnd();
            QPointer<warf::TTabXForm>& posto = contestiTenuti()[utente];
            delete posto.data();
            posto = contestoProprio.release();
            if (motore) motoriTenuti()[utente] = std::move(motore);
            if (istruzioni) istruzioniTenute()[utente] = std::move(istruzioni);
            if (prese) preseTenute()[utente] = std::move(prese);
        }
        return risposta;
    } catch (const std::exception& e) {
        mostraErrore(cosa, QString::fromUtf8(e.what()));
    } catch (...) {
        mostraErrore(cosa, QString());
    }
    return seFallisce;
}

} // namespace velmoelab

VELMO_ESPORTA void ApriLottoVelmoElab()
{
    velmoelab::chiudiContesti();
    velmoelab::lottoAperto = true;
    warf::TElaborazioneBatch::ApriLotto();
}

VELMO_ESPORTA void ChiudiLottoVelmoElab()
{
    velmoelab::lottoAperto = false;
    warf::TElaborazioneBatch::ChiudiLotto();
    velmoelab::chiudiContesti();
}

VELMO_ESPORTA void TieniContestiVelmoElab() { ++velmoelab::tenute; }

VELMO_ESPORTA void LasciaContestiVelmoElab()
{
    if (velmoelab::tenute == 0 || --velmoelab::tenute > 0 || velmoelab::lottoAperto) return;
    velmoelab::chiudiContesti();
}
