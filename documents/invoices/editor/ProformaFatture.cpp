// The invoice editor as the customer-order editor's pro-forma invoice: on
// the order window's documents data module, the invoice stood on, put in
// edit, given the order's customer and stored as a user would; or shown.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

QString testo(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// The line of the sales invoice `id`; empty when there is none.
QString lineaFattura(TDataModuleLert& dm, const QString& id)
{
    TTabXForm* ctx = dm.Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(st, QStringLiteral("SELECT LINEA FROM FATTURE WHERE ID = :ID"), {{QStringLiteral("ID"), id.toLongLong()}});
    st.execQuery();
    const QString linea = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
    st.close();
    return linea;
}

void proforma(TRichiestaApertura& r)
{
    r.Esito = false;
    auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
    if (!dm) {
        Errore(QStringLiteral("Errore interno: modulo dati dei documenti non disponibile"));
        return;
    }
    QString linea = r.Valori[QStringLiteral("Linea")].toString();
    std::unique_ptr<TFattureForm> f;
    try {
        if (linea.isEmpty()) linea = lineaFattura(*dm, r.Codice);
        f = std::make_unique<TFattureForm>(r.Padre, dm, false);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    // The order's invoice line is not the user's own last line.
    f->SalvaUltimaLinea = false;
    QComboBox* combo = f->FrameFattureEdit1_1->ComboLinea;
    const int indice = combo->findText(linea);
    if (indice >= 0) combo->setCurrentIndex(indice);
    f->FrameFattureEdit1_1->ComboLineaSelect();
    // On a fresh snapshot: the caller has just written the invoice.
    f->AggiornaLista(r.Codice);
    if (f->IdListaCorrente() != r.Codice) return;
    if (r.Modo != QLatin1String("AgganciaCliente")) {
        r.Esito = true;
        f->setWindowModality(Qt::ApplicationModal);
        f->showModal();
        return;
    }
    TFrameFattureEdit2* t = f->FrameFattureEdit2_1;
    f->FrameFattureEdit1_1->ButtonEdit->click();
    if (!t || f->Stato.ModoTestata != TModoTestata::Modifica) return;
    t->EditCodiceCliente->setText(r.Persona);
    t->AgganciaCliente();
    t->ButtonMemorizza->click();
    r.Esito = f->Stato.ModoTestata == TModoTestata::Consultazione;
    // A refused store leaves the header as it was stored before.
    if (!r.Esito) f->AnnullaTestataClick();
}

} // namespace

void RegistraProformaFatture() { RegistraApertura(FinestreOrdC::Fatture(), proforma); }

} // namespace warf
