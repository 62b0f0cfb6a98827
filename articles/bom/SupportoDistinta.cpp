/*
 * Shared helpers for the bill and processing pages: message boxes, guarded database calls and
 * checks before saving. Two kinds of transaction are in use. Scrivi commits through the context's
 * own transaction, while Blocca, Esiste and ProssimoNumero restart one supplied by the caller and
 * leave it open on success. Most helpers report their own errors and return false, so the caller
 * just stops; Trova and ProssimoNumero let exceptions through.
 */
#include "articles/bom/SupportoDistinta.h"

#include "articles/data/Articolo.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf::distinta {

void Avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void Errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
void Informa(const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK); }
bool Conferma(const QString& t, TPredefinito predefinito)
{
    // Any answer other than Yes, including closing the box, counts as a refusal.
    return plat::messageDlg(t, plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(predefinito)) == plat::mrYes;
}

QString TestoEccezione(const std::exception& e)
{
    // A DatasetError carries its text as a QString; for other exceptions what() is read as UTF-8.
    if (auto* d = dynamic_cast<const plat::DatasetError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

void ErroreInterno(const std::exception& e) { Errore(TestoErrore(QStringLiteral("Errore interno"), TestoEccezione(e))); }

bool Scrivi(TTabXForm* ctx, const QString& sql, const ParametriSql& parametri, const QString& messaggio, bool conTesto)
{
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, sql, parametri);
        st.execute();
        // Commits everything pending in the context's transaction, not just this statement, and
        // keeps the transaction usable afterwards.
        ctx->IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
        Errore(conTesto ? messaggio + QStringLiteral("\r\n") + TestoEccezione(e) : messaggio);
        return false;
    }
}

bool Blocca(TTabXForm* ctx, plat::Transaction& blocco, const QString& sql, const ParametriSql& parametri, const QString& messaggio)
{
    try {
        // Restarting drops whatever the transaction held before. On success it stays open, so a
        // row lock taken by the statement lasts until the caller ends or restarts it.
        blocco.restart();
        plat::Statement st(&ctx->IBDatabase1, &blocco);
        ImpostaIstruzione(st, sql, parametri);
        st.execute();
        return true;
    } catch (const std::exception&) {
        // Gives up anything half acquired. Whatever the cause, the user sees only the caller's
        // message.
        try { blocco.restart(); } catch (const std::exception&) {}
        Avviso(messaggio);
        return false;
    }
}

bool Esiste(TTabXForm* ctx, plat::Transaction& blocco, const QString& sql, const ParametriSql& parametri)
{
    try {
        blocco.restart();
        plat::Statement st(&ctx->IBDatabase1, &blocco);
        ImpostaIstruzione(st, sql, parametri);
        st.execQuery();
        if (!st.eof()) return true;
        Avviso(TestoRecordCancellato());
    } catch (const std::exception& e) {
        ErroreInterno(e);
    }
    return false;
}

bool Trova(TTabXForm* ctx, const QString& sql, const ParametriSql& parametri)
{
    TransazioneLettura tl(&ctx->IBDatabase1);
    plat::Statement st(&ctx->IBDatabase1, tl.get());
    ImpostaIstruzione(st, sql, parametri);
    st.execQuery();
    return !st.eof();
}

bool MemorizzaRiga(TTabXForm* ctx, const QString& aggiornamento, const ParametriSql& parametri, bool conTesto, bool nuova,
                   const QString& cancellazione, const ParametriSql& chiave, const QString& manuale)
{
    // For a new row that cannot be saved, the row already inserted is deleted again with chiave;
    // manuale is shown if that fails as well. The result is false even when the deletion succeeds.
    if (Scrivi(ctx, aggiornamento, parametri, QStringLiteral("Errore interno: impossibile memorizzare le modifiche"), conTesto))
        return true;
    if (nuova) Scrivi(ctx, cancellazione, chiave, manuale);
    return false;
}

bool ControllaComponente(TTabXForm* ctx, const QString& componente, const QString& estensione)
{
    if (componente.isEmpty()) {
        Informa(QStringLiteral("Specificare un componente"));
        return false;
    }
    try {
        // Trova receives p by reference, so a parameter added while the condition is built reaches
        // the query.
        ParametriSql p = {{QStringLiteral("C"), componente}};
        if (Trova(ctx, QStringLiteral("SELECT FIRST 1 ID FROM ANAMAG WHERE (CODICE=:C) AND ") +
                           articolo::CondizioneEstensione(articolo::TabellaEstensione::Anamag, QStringLiteral("ESTENSIONE"), estensione, p),
                  p))
            return true;
        Avviso(QStringLiteral("Attenzione: il componente specificato non è presente in anagrafica"));
    } catch (const std::exception& e) {
        ErroreInterno(e);
    }
    return false;
}

int ProssimoNumero(TTabXForm* ctx, plat::Transaction& blocco, const QString& sql, const ParametriSql& parametri)
{
    blocco.restart();
    plat::Statement st(&ctx->IBDatabase1, &blocco);
    ImpostaIstruzione(st, sql, parametri);
    st.execQuery();
    const plat::Value m = st.fieldByName(QStringLiteral("M"));
    // The SQL must name its result M. A maximum of 7 gives 8; NULL, as MAX returns over no rows,
    // gives 1.
    return m.isNull() ? 1 : m.asInteger() + 1;
}

} // namespace warf::distinta
