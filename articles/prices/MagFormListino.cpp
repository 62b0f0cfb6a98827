// "&Listino" of the article window: new articles from the supplier price
// list, one chosen row at a time or a whole range of row ids. The range is
// checked whole (rows without code, articles already present) before
// anything is written.
#include "articles/insert/DialoghiInserimento.h"
#include "articles/prices/InsCodMulForm.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Query.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
} // namespace

// Request and answer travel in the same object r: the method fills in the context, owner and mode,
// and the price-list window leaves Scelto and Valori in it. The insert calls sit inside the try,
// so an exception from either of them also ends as one error message here.
void TMagForm::FrameMagEdit1_1ButtonListinoClick()
{
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    // With an empty list there is no current row to read, so Codice keeps its default and the
    // price list opens without a starting code.
    if (!ListaVuota()) r.Codice = QueryLista.fieldByName(QStringLiteral("CODICE")).asString();
    try {
        if (!ApriFinestra(Finestre::Listino, r) || !r.Scelto) return;
        // A key absent from Valori yields an invalid QVariant, which converts to an empty string
        // or to 0 and does not throw.
        auto valore = [&](const char* n) {
            auto it = r.Valori.find(QString::fromLatin1(n));
            return it == r.Valori.end() ? QVariant() : it->second;
        };
        // Only the exact text "mul" selects the range dialog. Any other value, an empty or absent
        // one included, is taken as a single chosen row.
        if (valore("Ritorno").toString() == QStringLiteral("mul")) InserisciDaListinoMultiplo();
        else InserisciDaRigaListino(valore("ID").toLongLong(), valore("CODICE").toString(), valore("CODICEFORN").toString());
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
    }
}

// Copies an article's sale price to the price history named by the IDListStoPrVen setting. An
// empty setting or an empty price means there is nothing to do. A failure is shown but not
// returned, so the article already inserted stays and a caller looping over a range goes on to the
// next one.
void TMagForm::SincronizzaPrezzoVendita(const QString& codice, const QString& estensione, const QString& prezzo)
{
    const QString lista = Contesto()->ValoreTabX(QStringLiteral("IDListStoPrVen"), false).trimmed();
    if (lista.isEmpty() || prezzo.isEmpty()) return;
    if (!DM()->SincStoricoVendita(codice, estensione, prezzo, lista, true))
        errore(QStringLiteral("Errore interno durante la sincronizzazione prezzi tra anagrafica magazzino e listino per l'articolo ") +
               codice + QLatin1Char(' ') + estensione);
}

// Returns true once the article has been inserted, even if the price synchronisation that follows
// reports an error. Cancelling the dialog and a refused transfer both return false, and only the
// latter shows a message.
bool TMagForm::InserisciDaRigaListino(qint64 idRiga, const QString& codice, const QString& fornitore)
{
    TInsCodForm dialogo(this, DM());
    dialogo.setIconFile(plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO"));
    dialogo.EditCodice->setText(codice);
    dialogo.Fornitore = fornitore;
    // The handler has to be in place before showModal, because the dialog closes inside that call.
    dialogo.OnChiusura = [this](TInsCodForm& d, plat::CloseAction& a) { InsCodFormClose2(d, a); };
    if (dialogo.showModal() != plat::mrOk) return false;
    QString estensione = dialogo.EditEstensione->text();
    qint64 id = 0;
    QString messaggio;
    // The code is read back from the edit box, so what the user typed there wins over the code of
    // the price-list row. On success id tells which article to show; on failure messaggio holds
    // the text for the user.
    if (!DM()->RiversaArtListinoInAnaMag(idRiga, dialogo.EditCodice->text(), TipoArticoloInserimento(dialogo.TipoArticolo()),
                                         estensione, id, messaggio)) {
        errore(messaggio);
        return false;
    }
    // The list is reopened on the new article before the price is synchronised, because the code,
    // extension and price below are read from the list's current row.
    RiapriListaSu(id);
    if (!ListaVuota())
        SincronizzaPrezzoVendita(QueryLista.fieldByName(QStringLiteral("CODICE")).asString(),
                                 QueryLista.fieldByName(QStringLiteral("ESTENSIONE")).asString(),
                                 QueryLista.fieldByName(QStringLiteral("PREZZOVENDITA")).asString());
    return true;
}

// Returns an empty string when the range can be inserted, otherwise the message for the first
// obstacle found. It only runs SELECTs. A range that matches no row passes both checks.
QString TMagForm::ControllaIntervalloListino(qint64 primo, qint64 ultimo)
{
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction2.startIfNeeded();
    plat::Query l(&ctx->IBDatabase2, &ctx->IBTransaction2);
    // COALESCE makes a NULL code count like an empty one. With ids 3 to 4, where row 3 has a NULL
    // code, TOT is 1 and the range is refused.
    ImpostaIstruzione(l, QStringLiteral("SELECT COALESCE(COUNT(*),0) TOT FROM LISTINO WHERE ID>=:PRIMO AND ID<=:ULTIMO "
                                        "AND COALESCE(CODICE,'')=''"),
                      {{QStringLiteral("PRIMO"), primo}, {QStringLiteral("ULTIMO"), ultimo}});
    l.open();
    if (l.fieldByName(QStringLiteral("TOT")).asInteger() > 0)
        return QStringLiteral("Ci sono uno o più articoli specificati del listino che non hanno un codice1 valorizzato");
    l.close();
    ImpostaIstruzione(l, QStringLiteral("SELECT CODICE,ESTENSIONE FROM LISTINO WHERE ID>=:PRIMO AND ID<=:ULTIMO"),
                      {{QStringLiteral("PRIMO"), primo}, {QStringLiteral("ULTIMO"), ultimo}});
    l.open();
    ctx->IBTransaction1.startIfNeeded();
    // The price list is read through IBDatabase2 and the articles through IBDatabase1, so the
    // comparison needs two queries, row by row, instead of one join.
    plat::Query a(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // A NULL extension in ANAMAG is compared as an empty one, otherwise an article without
    // extension would never match the parameter.
    a.setSql(QStringLiteral("SELECT COALESCE(COUNT(*),0) TOT FROM ANAMAG WHERE CODICE=:CODICE AND COALESCE(ESTENSIONE,'')=:ESTENSIONE"));
    for (; !l.eof(); l.next()) {
        const QString codice = l.fieldByName(QStringLiteral("CODICE")).asString();
        const QString estensione = l.fieldByName(QStringLiteral("ESTENSIONE")).asString();
        // One statement serves the whole loop: it is closed, given the next row's parameters and
        // opened again. COUNT returns one row even for no match, so TOT can be read without an eof
        // test.
        a.close();
        a.setParam(QStringLiteral("CODICE"), codice);
        a.setParam(QStringLiteral("ESTENSIONE"), estensione);
        a.open();
        if (a.fieldByName(QStringLiteral("TOT")).asInteger() > 0)
            return QStringLiteral("L'articolo ") + codice + QLatin1Char(' ') + estensione +
                   QStringLiteral(" è già presente in anagrafica magazzino");
    }
    return QString();
}

// The order matters: check, transfer, reopen the list, then synchronise prices. The last step
// needs the articles to be in ANAMAG already.
bool TMagForm::InserisciDaListinoMultiplo()
{
    TInsCodMulForm dialogo(this);
    if (dialogo.showModal() != plat::mrOk) return false;
    const qint64 primo = dialogo.IDIniziale(), ultimo = dialogo.IDFinale();
    const QString tipo = dialogo.Tipo();
    const QString rifiuto = ControllaIntervalloListino(primo, ultimo);
    if (!rifiuto.isEmpty()) {
        errore(rifiuto);
        return false;
    }
    qint64 ultimoId = 0;
    QString messaggio;
    // The whole range goes over in a single call. ultimoId comes back as the article on which the
    // list is then placed.
    if (!DM()->RiversaArtMulListinoInAnaMag(primo, ultimo, tipo, ultimoId, messaggio)) {
        errore(messaggio);
        return false;
    }
    RiapriListaSu(ultimoId);
    // SincronizzaPrezzoVendita tests the same setting, but testing it here avoids reading the
    // range again and looking up an article per row for nothing.
    if (Contesto()->ValoreTabX(QStringLiteral("IDListStoPrVen"), false).trimmed().isEmpty()) return true;
    TTabXForm* ctx = Contesto();
    plat::Query l(&ctx->IBDatabase2, &ctx->IBTransaction2);
    ImpostaIstruzione(l, QStringLiteral("SELECT CODICE,ESTENSIONE FROM LISTINO WHERE ID>=:PRIMO AND ID<=:ULTIMO"),
                      {{QStringLiteral("PRIMO"), primo}, {QStringLiteral("ULTIMO"), ultimo}});
    l.open();
    plat::Query a(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // The price comes from the article as stored after the transfer, not from the price-list row.
    a.setSql(QStringLiteral("SELECT CODICE,ESTENSIONE,PREZZOVENDITA FROM ANAMAG WHERE CODICE=:CODICE AND COALESCE(ESTENSIONE,'')=:ESTENSIONE"));
    for (; !l.eof(); l.next()) {
        a.close();
        a.setParam(QStringLiteral("CODICE"), l.fieldByName(QStringLiteral("CODICE")).asString());
        a.setParam(QStringLiteral("ESTENSIONE"), l.fieldByName(QStringLiteral("ESTENSIONE")).asString());
        a.open();
        // A price-list row for which no article is found is passed over without a message.
        if (!a.eof())
            SincronizzaPrezzoVendita(a.fieldByName(QStringLiteral("CODICE")).asString(),
                                     a.fieldByName(QStringLiteral("ESTENSIONE")).asString(),
                                     a.fieldByName(QStringLiteral("PREZZOVENDITA")).asString());
    }
    return true;
}

} // namespace warf
