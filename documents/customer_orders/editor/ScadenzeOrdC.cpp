// The instalments of a customer order: the instalment window of the
// module (when it keeps them itself) or the legacy accounting library, and
// the instalment total shown under the order.
#include <QLabel>

#include "documents/core/editor/ComandiListaDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/header/RegoleTestataOrdC.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/CodiceIntero.h"
#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

bool TOrdCForm::MostraScadPag()
{
    if (ListaVuota()) return false;
    TDataModuleLert* dm = ModuloDocumenti();
    TTabXForm* ctx = Contesto();
    const QString id = IdOrdC.isEmpty() ? IdListaCorrente() : IdOrdC;
    const QString linea = campoLista("LINEA");
    if (!ScadenzeInterne) {
        plat::SiblingLibrary libreria;
        if (!libreria.load(QStringLiteral("VelmoPX.dll"))) {
            Errore(QStringLiteral("Non trovato il file VelmoPX.dll"));
            return false;
        }
        using Fn = void (*)(int, const char*, const char*);
        Fn f = libreria.function<Fn>("ScadPagamenti");
        if (!f) {
            Errore(QStringLiteral("Non trovata funzione ScadPagamenti nel file VelmoPX.dll"));
            return false;
        }
        bool eseguita = false;
        try {
            const QByteArray ordine = id.toUtf8(), l = linea.toUtf8();
            f(ctx->NumUtente, ordine.constData(), l.constData());
            eseguita = true;
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore nell'accesso alla DLL esterna per per la scadenza pagamenti\r\r") + testo(e));
        } catch (...) {
            Errore(QStringLiteral("Errore nell'accesso alla DLL esterna per per la scadenza pagamenti\r\r"));
        }
        if (!libreria.unload()) Errore(QStringLiteral("Errore interno nella DLL esterna per la scadenza pagamenti"));
        return eseguita;
    }

    // The instalment record of the order.
    auto numero = [this](const char* c) {
        plat::Field* f = QueryLista.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asFloat() : 0.0;
    };
    const QString cliente = campoLista("CODICECLIENTE"), pagamento = campoLista("CODICEPAGAMENTO");
    int nostraBanca = 0, tipoPagamento = 0;
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                                QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Query q(&ctx->IBDatabase1, &tr);
        auto intero = [&q](const QString& sql, const QVariant& codice) {
            ImpostaIstruzione(q, sql, {{QStringLiteral("C"), codice}});
            q.open();
            const int v = q.eof() || q.field(0)->isNull() ? 0 : q.field(0)->asInteger();
            q.close();
            return v;
        };
        if (!cliente.isEmpty()) nostraBanca = intero(QStringLiteral("SELECT NSBANCA FROM CLIENTI WHERE CODICE = :C"), cliente);
        // Payment terms are keyed by whole numbers: any other code names none.
        if (const std::optional<int> codice = CodiceIntero(pagamento))
            tipoPagamento = intero(QStringLiteral("SELECT TIPOPAGAMENTO FROM PAGAMENT WHERE CODICE = :C"), *codice);
        tr.commit();
    }
    const double daPagare = double(dm->CalcolaTotaleDaPagareOrdC(id));
    plat::Field* decorrenza = QueryLista.findField(QStringLiteral("DECORRENZAPAGAMENTO"));
    plat::Field* data = QueryLista.findField(QStringLiteral("DATADOCUMENTO"));
    std::map<QString, QVariant> v{
        {QStringLiteral("Tipo"), 2},
        {QStringLiteral("DataDocumento"), data && !data->isNull() ? QVariant(data->asDate()) : QVariant()},
        {QStringLiteral("NDocumento"), campoLista("NDOCUMENTO")},
        {QStringLiteral("Linea"), linea},
        {QStringLiteral("ID"), id},
        {QStringLiteral("TipoDocumento"), QString()},
        {QStringLiteral("CodicePersona"), cliente},
        {QStringLiteral("TipoPersona"), QStringLiteral("C")},
        {QStringLiteral("CodicePagamento"), pagamento},
        {QStringLiteral("TipoPagamento"), tipoPagamento},
        {QStringLiteral("CodiceBanca"), campoLista("CODICEBANCA")},
        {QStringLiteral("DescrizioneBanca"), campoLista("BANCA")},
        {QStringLiteral("ABI"), campoLista("CODICEBANCAABI")},
        {QStringLiteral("CAB"), campoLista("CODICESPORTELLOCAB")},
        {QStringLiteral("NContoCorrente"), campoLista("NCONTOCORRENTE")},
        {QStringLiteral("TotaleIVA"),
         daPagare - (numero("TOTALEIMPONIBILE") + numero("SPESETRASPORTO") + numero("SPESEIMBALLO"))},
        {QStringLiteral("TotaleDocumento"), daPagare},
        {QStringLiteral("DecorrenzaPagamento"),
         decorrenza && !decorrenza->isNull() ? QVariant(decorrenza->asDate()) : QVariant(QDate())},
        {QStringLiteral("NostraBanca"), nostraBanca},
    };
    bool confermata = false;
    apriFinestra(FinestreOrdC::ScadPag(), QString(), id, std::move(v), &confermata);
    return confermata;
}

void TOrdCForm::TimerScadTimer()
{
    FrameOrdCEdit1_1->TimerScad.stop();
    TControlloScadenze c;
    c.ScadenzeInterne = ScadenzeInterne;
    c.Caricatore = FinestreOrdC::CaricaScadCliODocumento();
    c.Azinel = azinel_;
    c.DaPagare = [this](const QString& id) { return totaleDaPagare(id); };
    MostraControlloScadenze(*this, FrameOrdCEdit1_1->LabelImportoScad, c);
}

} // namespace warf
