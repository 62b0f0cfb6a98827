/*
 * Shows the payment instalments of the order on the list's current row, either through an external
 * library or in the program's own window. MostraScadenzeOrdine picks the way: the external one
 * passes on just the user, the order and its line, while the internal one gathers the row's
 * fields, two looked-up numbers and the total into a TRichiestaApertura. The policies
 * PartitaScadenzeOrdC and PartitaScadenzeOrdF supply the party's constants and the caller's
 * function for the total.
 */
#include "documents/core/ordini/ScadenzeOrdine.h"

#include <QDate>
#include <map>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/editor/FinestreDocumenti.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/CodiceIntero.h"
#include "platform/db/Query.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

namespace {

// The legacy library keeps and shows the instalments itself.
bool scadenzeEsterne(TTabXForm* ctx, const QString& id, const QString& linea)
{
    plat::SiblingLibrary libreria;
    if (!libreria.load(QStringLiteral("VelmoPX.dll"))) {
        Errore(QStringLiteral("Non trovato il file VelmoPX.dll"));
        return false;
    }
    using Fn = void (*)(int, const char*, const char*);
    // The name is looked up at run time and the signature is merely assumed by the cast, so Fn
    // must match what the library exports.
    Fn f = libreria.function<Fn>("ScadPagamenti");
    if (!f) {
        Errore(QStringLiteral("Non trovata funzione ScadPagamenti nel file VelmoPX.dll"));
        return false;
    }
    const QString errore = QStringLiteral("Errore nell'accesso alla DLL esterna per per la scadenza pagamenti");
    bool eseguita = false;
    try {
        // Named variables keep the bytes alive while the library uses the pointers from constData.
        const QByteArray ordine = id.toUtf8(), l = linea.toUtf8();
        f(ctx->GetNumUser(), ordine.constData(), l.constData());
        eseguita = true;
    } catch (const std::exception& e) {
        const QString testo = QString::fromUtf8(e.what());
        Errore(testo.isEmpty() ? errore : errore + QStringLiteral("\r\r") + testo);
    } catch (...) {
        Errore(errore);
    }
    // Runs after a failed call as well. A failed unload is told but leaves the result unchanged,
    // since that says whether the call itself completed.
    if (!libreria.unload()) Errore(QStringLiteral("Errore interno nella DLL esterna per la scadenza pagamenti"));
    return eseguita;
}

} // namespace

TPartitaScadenzeOrdine PartitaScadenzeOrdC(std::function<double(const QString&)> totale)
{
    // The values are matched to the structure's members by position, so reordering those members
    // means changing both policies.
    return {2, QStringLiteral("C"), QStringLiteral("CLIENTI"), std::move(totale)};
}

TPartitaScadenzeOrdine PartitaScadenzeOrdF(std::function<double(const QString&)> totale)
{
    return {3, QStringLiteral("F"), QStringLiteral("FORNITO"), std::move(totale)};
}

bool MostraScadenzeOrdine(TEditorDocumento& f, const TPartitaScadenzeOrdine& p, const QString& id, bool interne)
{
    // Apart from the total, the order's data come from the list's current row and not from `id`,
    // so the caller must pass that row's id.
    if (f.ListaVuota() || id.isEmpty()) return false;
    TTabXForm* ctx = f.Contesto();
    const QString linea = f.CampoLista(QStringLiteral("LINEA"));
    if (!interne) return scadenzeEsterne(ctx, id, linea);

    // The instalment record of the order, from its list row.
    plat::Query& lista = f.QueryLista;
    // A column that is absent or null counts as 0, so a missing charge does not affect the sums.
    auto numero = [&lista](const char* c) {
        plat::Field* campo = lista.findField(QString::fromLatin1(c));
        return campo && !campo->isNull() ? campo->asFloat() : 0.0;
    };
    auto data = [&lista](const char* c) {
        plat::Field* campo = lista.findField(QString::fromLatin1(c));
        return campo && !campo->isNull() ? campo->asDate() : QDate();
    };
    const QString persona = f.CampoLista(QStringLiteral("CODICECLIENTE"));
    const QString pagamento = f.CampoLista(QStringLiteral("CODICEPAGAMENTO"));
    int nostraBanca = 0, tipoPagamento = 0;
    {
        // Our bank of the party and the kind of the payment term, on a
        // private read.
        plat::Transaction tr(&ctx->IBDatabase1);
        // Read committed with record versions reads the last committed values past other users'
        // pending changes, and nowait reports a conflict at once instead of waiting.
        tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                                QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Query q(&ctx->IBDatabase1, &tr);
        // Gives the first column of the first row, or 0 when there is no row or the value is null.
        // Closing the query lets the second lookup reuse it.
        auto intero = [&q](const QString& sql, const QVariant& codice) {
            ImpostaIstruzione(q, sql, {{QStringLiteral("C"), codice}});
            q.open();
            const int v = q.eof() || q.field(0)->isNull() ? 0 : q.field(0)->asInteger();
            q.close();
            return v;
        };
        // The party table is one of the policy's two fixed names.
        if (!persona.isEmpty())
            nostraBanca = intero(QStringLiteral("SELECT NSBANCA FROM ") + p.TabellaPersona + QStringLiteral(" WHERE CODICE = :C"),
                                 persona);
        // Payment terms are keyed by whole numbers: any other code names none.
        if (const std::optional<int> codice = CodiceIntero(pagamento))
            tipoPagamento = intero(QStringLiteral("SELECT TIPOPAGAMENTO FROM PAGAMENT WHERE CODICE = :C"), *codice);
        tr.commit();
    }
    // The function may be left empty in the policy; the total is then 0.
    const double daPagare = p.TotaleDaPagare ? p.TotaleDaPagare(id) : 0.0;
    TRichiestaApertura r;
    r.Codice = id;
    // The VAT is not read but derived as the total less packing, taxable amount and transport: 122
    // - (5 + 85 + 10) gives 22.
    r.Valori = {
        {QStringLiteral("Tipo"), p.Tipo},
        {QStringLiteral("DataDocumento"), data("DATADOCUMENTO")},
        {QStringLiteral("NDocumento"), f.CampoLista(QStringLiteral("NDOCUMENTO"))},
        {QStringLiteral("Linea"), linea},
        {QStringLiteral("ID"), id},
        {QStringLiteral("TipoDocumento"), QString()},
        {QStringLiteral("CodicePersona"), persona},
        {QStringLiteral("TipoPersona"), p.TipoPersona},
        {QStringLiteral("CodicePagamento"), pagamento},
        {QStringLiteral("TipoPagamento"), tipoPagamento},
        {QStringLiteral("CodiceBanca"), f.CampoLista(QStringLiteral("CODICEBANCA"))},
        {QStringLiteral("DescrizioneBanca"), f.CampoLista(QStringLiteral("BANCA"))},
        {QStringLiteral("ABI"), f.CampoLista(QStringLiteral("CODICEBANCAABI"))},
        {QStringLiteral("CAB"), f.CampoLista(QStringLiteral("CODICESPORTELLOCAB"))},
        {QStringLiteral("NContoCorrente"), f.CampoLista(QStringLiteral("NCONTOCORRENTE"))},
        {QStringLiteral("TotaleIVA"),
         daPagare - (numero("SPESEIMBALLO") + numero("TOTALEIMPONIBILE") + numero("SPESETRASPORTO"))},
        {QStringLiteral("TotaleDocumento"), daPagare},
        // An invalid date: the window computes the start from the term.
        {QStringLiteral("DecorrenzaPagamento"), data("DECORRENZAPAGAMENTO")},
        {QStringLiteral("NostraBanca"), nostraBanca},
    };
    if (!f.ApriFinestraEditor(FinestreDocumenti::ScadPag(), r)) return false;
    // Scelto is read back from the same request after the window call, so here true depends on the
    // choice and not merely on the window having opened.
    return r.Scelto;
}

} // namespace warf
