/*
 * Looks up VAT codes, suppliers and locations for the article windows, and passes on their print
 * requests. VAT and supplier look-ups first try the external hook of the data module and fall back
 * on the program's own search, window or query. The universal searches build a TZynRicerca, send
 * it as XML through RicercaUniversaleArticoli and cut the chosen code out of the answer with
 * DividiRisposta. Settings, user number and database come from the context of the data module, and
 * two replaceable function objects are the state kept here.
 */
#include "articles/data/ChiamateEsterne.h"

#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/print/Kwel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/ui/Messages.h"

namespace warf {

bool RicercaUniversaleArticoli(int utente, const QString& richiesta, QString& risposta)
{
    // The windows' replaceable search (a missing library skipped silently),
    // with the article windows' text for an error of the call.
    try {
        return RicercaAzinelSostituibile()(richiesta, utente, risposta);
    } catch (const std::exception&) {
        // Whatever the failed call had already put in the answer is dropped, so callers that
        // ignore the return value split an empty text and end up with an empty code.
        risposta.clear();
        plat::messageDlg(TRegoleRicercaAzinel::Articoli().TestoEccezione, plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

QString RicercaCodIvaArticoli(TDataModuleWarf* dm, const QString& attuale)
{
    TTabXForm* ctx = dm->Contesto();
    TDataModuleAzinel* azinel = dm->ModuloAzinel;
    // The module pointer is tested before the hook is asked for, so a data module without
    // ModuloAzinel goes on to the internal search.
    if (ctx->ValoreTabX(QStringLiteral("ModoContabScad"), false) != QStringLiteral("1") && azinel &&
        azinel->FunzioneEsternaAbilitata(azinel->NumRicercaCodiciIva))
        return azinel->RicercaCodIvaEst(attuale);
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CODIVA"), 200, 110, 111,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota")},
                    {QStringLiteral("DESCRIZIONERIDOTTA"), QStringLiteral("Descr. Ridotta")},
                    {QStringLiteral("DESCRIZIONEESTESA"), QStringLiteral("Descr. Estesa")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), attuale);
    QString risposta, codice, resto;
    // The result is not tested because the answer tells enough: it starts empty and is cleared on
    // an error, which leaves the code empty too.
    RicercaUniversaleArticoli(ctx->GetNumUser(), GeneraTestoXML(r), risposta);
    DividiRisposta(risposta, codice, resto);
    return codice;
}

QString RicercaFornitoreArticoli(TDataModuleWarf* dm, QWidget* padre, const QString& attuale)
{
    TTabXForm* ctx = dm->Contesto();
    TDataModuleAzinel* azinel = dm->ModuloAzinel;
    if (ctx->ValoreTabX(QStringLiteral("ModoContabScad"), false) != QStringLiteral("1") && azinel &&
        azinel->FunzioneEsternaAbilitata(azinel->NumRicercaFornitori))
        return azinel->RicercaFornitoEst(attuale);
    TRichiestaApertura richiesta;
    richiesta.SlotContesto = dm->SlotContesto;
    richiesta.Padre = padre;
    richiesta.Modo = QStringLiteral("SettaPerRicerca");
    // An opened window is not yet a choice: Scelto must be set and CODICE present among the
    // values, otherwise the text already in the field is returned and stays unchanged.
    if (ApriFinestra(Finestre::RicercaFornitore, richiesta) && richiesta.Scelto) {
        const auto v = richiesta.Valori.find(QStringLiteral("CODICE"));
        if (v != richiesta.Valori.end()) return v->second.toString();
    }
    return attuale;
}

QString RagSocFornitoreArticoli(TDataModuleWarf* dm, const QString& codice)
{
    if (codice.isEmpty()) return QString();
    TTabXForm* ctx = dm->Contesto();
    TDataModuleAzinel* azinel = dm->ModuloAzinel;
    if (ctx->ValoreTabX(QStringLiteral("ModoContabScad"), false) != QStringLiteral("1") && azinel &&
        azinel->FunzioneEsternaAbilitata(2))
        return azinel->DecodificaRagSocFornitoEst(codice);
    plat::Transaction tr(&ctx->IBDatabase1);
    // With nowait a lock conflict is reported at once instead of holding up the page that only
    // wants to show a name.
    tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    plat::Statement st(&ctx->IBDatabase1, &tr);
    st.setSql(QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE=:CODICE"));
    st.setParam(QStringLiteral("CODICE"), codice);
    st.execQuery();
    // The name is copied into a local text before the commit, so nothing is read from the
    // statement after its transaction has ended.
    const QString r = st.eof() ? QString() : st.field(0).asString();
    tr.commit();
    return r;
}

bool GestioneUbicazioniAttiva(TTabXForm* ctx)
{
    const QString gestione = ctx->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false).trimmed();
    // Blanks around the setting do not count, so " 0 " is off as well; other non-empty texts, even
    // "00", turn the management on.
    return !gestione.isEmpty() && gestione != QStringLiteral("0");
}

QString RicercaUbicazioneArticoli(TDataModuleWarf* dm, const QString& attuale)
{
    TTabXForm* ctx = dm->Contesto();
    if (!GestioneUbicazioniAttiva(ctx)) return QString();
    const QString magazzino = dm->MagazzinoCorrente;
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("UBICAZIONI"), 200, 45, 46,
                   {{QStringLiteral("MAGAZZINO"), QStringLiteral("Magazzino")},
                    {QStringLiteral("CODICEUBICAZIONE"), QStringLiteral("Codice Ubicazione")},
                    {QStringLiteral("CLASSIFICAZIONE1"), QStringLiteral("Classificazione 1")},
                    {QStringLiteral("CLASSIFICAZIONE2"), QStringLiteral("Classificazione 2")}},
                   QStringLiteral("CODICEUBICAZIONE"), QStringLiteral("CODICEUBICAZIONE"), attuale);
    // The current warehouse is a number of the data module; anything else
    // never reaches the filter's statement text.
    bool numero = false;
    magazzino.trimmed().toInt(&numero);
    // The number test ignores outer blanks, and the same trimmed text goes into the query: " 3 "
    // filters on 3. A warehouse that is not a number leaves the search without this filter, while
    // the positioning below still receives its text.
    if (numero) {
        auto filtro = std::make_unique<TZynFiltroIn>();
        filtro->Query = QStringLiteral("SELECT CODICE FROM MAGAZZINI WHERE CODICE=´") + magazzino.trimmed() + QStringLiteral("´");
        filtro->CampoFiltro = QStringLiteral("MAGAZZINO");
        r.Filtro = std::move(filtro);
    }
    TZynCampoPos& p2 = r.PosizionaCampo->Aggiungi();
    p2.NomeCampo = QStringLiteral("MAGAZZINO");
    p2.ValoreCampo = magazzino;
    QString risposta, codice, resto;
    RicercaUniversaleArticoli(ctx->GetNumUser(), GeneraTestoXML(r), risposta);
    DividiRisposta(risposta, codice, resto);
    return codice;
}

bool DecodificaCodIvaArticoli(TTabXForm* ctx, const QString& codice, QString& aliquota, QString& descrizione)
{
    bool ok = false;
    // The code is compared as a number, so " 22 " finds 22, while an empty text or "22a" returns
    // false before the database is touched.
    const int n = codice.trimmed().toInt(&ok);
    if (!ok || !ctx) return false;
    // This read joins the context's shared transaction, starting it when necessary, and does not
    // commit it; other work may be using the same one.
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    st.setSql(QStringLiteral("SELECT ALIQUOTA,DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE=:CODICE"));
    st.setParam(QStringLiteral("CODICE"), n);
    st.execQuery();
    // The two output texts are left as they were when no row is found; AiutoCodIva relies on its
    // own clearing to avoid showing the previous code's data.
    if (st.eof()) return false;
    aliquota = st.field(0).asString();
    descrizione = st.field(1).asString();
    return true;
}

void AiutoCodIva(TTabXForm* ctx, const QString& codice, QString& aliquota, QString& descrizione)
{
    try {
        if (DecodificaCodIvaArticoli(ctx, codice, aliquota, descrizione)) return;
    } catch (const std::exception&) {
    }
    // Reached both when the code is not found and when the read throws, so a rate assigned just
    // before an error does not remain on screen.
    aliquota.clear();
    descrizione.clear();
}

FunzioneRicercaArticoli& RicercaArticoliSostituibile()
{
    // The local static is created at the first call and handed out by reference, so assigning to
    // the result changes what later callers run until it is assigned again.
    static FunzioneRicercaArticoli f = RicercaUniversaleArticoli;
    return f;
}

FunzioneStampaArticoli& StampaArticoliSostituibile()
{
    static FunzioneStampaArticoli f = StampaArticoli;
    return f;
}

void DividiRisposta(const QString& risposta, QString& primo, QString& secondo)
{
    const int i = risposta.indexOf(QLatin1Char(';'));
    // Only the first separator counts: "10;A;B" gives "10" and "A;B", and a text without one goes
    // whole into `primo`. `primo` is written before `risposta` is read again, so the two must not
    // be the same variable.
    primo = i < 0 ? risposta : risposta.left(i);
    secondo = i < 0 ? QString() : risposta.mid(i + 1);
}

bool StampaArticoli(int utente, const QString& richiesta)
{
    return LanciaShowKwel11UniFormD(utente, richiesta, TMessaggiKwel::StampaGriglia());
}

} // namespace warf
