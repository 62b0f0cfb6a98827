// The order's commitment to stock through the processing library, its
// instalments, its transport data and its delivery in the planner.
#include <QCheckBox>
#include <QPushButton>
#include <cstdint>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/ordini/PlannerOrdine.h"
#include "documents/core/ordini/ScadenzeOrdine.h"
#include "documents/core/rows/RiepilogoEccezioni.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/editor/PlannerOrdF.h"
#include "documents/supplier_orders/header/FrameOrdFEdit2.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "documents/supplier_orders/trasporto/DatiTrasOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

// Only "1", with surrounding spaces ignored, switches a flag on; an empty text, "0" or any other
// value leaves it off.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

} // namespace

// ---------------------------------------------------------------- commitment

bool TOrdFForm::ImpegnaOrd(bool daPulsante)
{
    if (ListaVuota() || !ScritturaConsentita()) return false;
    // When the processing library does not offer the call, the commitment ends here, before
    // IDOrdine is changed.
    if (!VelmoElabOffre("AnteImpegnoArticoliOrdF")) return false;
    TDataModuleLert* dm = ModuloDocumenti();
    TTabXForm* ctx = Contesto();
    // The commitment works on the list's current row, and IDOrdine is moved to it so that a caller
    // can go back to the same order afterwards.
    IDOrdine = IdListaCorrente();
    const QString id = IDOrdine;
    // A warehouse code in SCARICATO is a commitment as much as "1".
    if (acceso(CampoLista(QStringLiteral("MOSTRAINVALUTA"))) && !MarcaOrdineAccesa(CampoLista(QStringLiteral("SCARICATO"))))
        Informazione(QStringLiteral("Attenzione: documento in valuta"));
    // With this setting on, one incomplete article row is enough to refuse the whole order. A row
    // with quantity 5 and a null price counts, since COALESCE turns the null into 0; a row without
    // an article code is not looked at.
    if (acceso(dm->ValoreTabX(QStringLiteral("ControlloImpOrdFQtaPrezzi"), false))) {
        qint64 senzaPrezzo = 0;
        {
            // The query is declared after its transaction and so is destroyed before it. Both are
            // gone at the end of this block, before a message box waits for the user or the
            // library starts its own work.
            TransazioneLettura lettura(&ctx->IBDatabase1);
            plat::Query q(&ctx->IBDatabase1, lettura.get());
            ImpostaIstruzione(q,
                              QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID AND CODICEARTICOLO IS NOT "
                                             "NULL AND (COALESCE(PREZZOUNITARIO, 0) = 0 OR COALESCE(QUANTITAINCIFRE, 0) = 0)"),
                              {{QStringLiteral("ID"), id.toLongLong()}});
            q.open();
            senzaPrezzo = q.eof() ? 0 : q.field(0)->asInt64();
            q.close();
        }
        if (senzaPrezzo > 0) {
            Avviso(QString::fromUtf8("Operazione non consentita: rilevate righe con articolo senza quantità e/o prezzo"));
            return false;
        }
    }
    const int32_t utente = ctx->GetNumUser();
    const int32_t ordine = int32_t(id.toLongLong());
    // The library is told who asked: 0 for the user's button, 1 for the automatic commitment that
    // the opening installs in ImpegnoAutomatico.
    const int32_t automatico = daPulsante ? 0 : 1;
    using Impegno = int32_t (*)(int32_t, int32_t, int32_t);
    // The entry point arrives as an untyped pointer, so the compiler cannot check the cast. The
    // Impegno alias must keep the three 32-bit arguments, in the order user, order, automatic
    // flag.
    return ChiamaElaborazione("AnteImpegnoArticoliOrdF", QStringLiteral("l'impegno di magazzino"),
                              [&](void* f) { reinterpret_cast<Impegno>(f)(utente, ordine, automatico); }, id);
}

void TOrdFForm::FrameOrdFEdit1_1ButtonImpegnaMagazzinoClick()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un record"));
        return;
    }
    // The result is not looked at: the list is read again after a refusal as well as after a
    // commitment.
    ImpegnaOrd(true);
    AggiornaLista(IDOrdine);
}

// ---------------------------------------------------------------- instalments

bool TOrdFForm::MostraScadPag()
{
    if (ListaVuota()) return false;
    TDataModuleLert* dm = ModuloDocumenti();
    // An order already set in IDOrdine goes before the list's row, so a caller starting from the
    // list has to set IDOrdine first.
    const QString id = IDOrdine.isEmpty() ? IdListaCorrente() : IDOrdine;
    return MostraScadenzeOrdine(
        *this, PartitaScadenzeOrdF([dm](const QString& ordine) { return double(dm->CalcolaTotaleDaPagareOrdF(ordine)); }), id,
        ScadenzeAttive);
}

void TOrdFForm::FrameOrdFEdit1_1ButtonScadenzeClick()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un record"));
        return;
    }
    // Without this line MostraScadPag would take an order left in IDOrdine by an earlier command
    // instead of the selected row.
    IDOrdine = IdListaCorrente();
    const QString id = IDOrdine;
    if (MostraScadPag()) AggiornaLista(id);
}

void TOrdFForm::FrameOrdFEdit2_1ButtonScadenzeClick()
{
    // The header is stored before its instalments are shown; if that does not succeed, the window
    // is not opened.
    if (!memorizzaTestataERiposiziona()) return;
    const QString id = IDOrdine;
    if (MostraScadPag()) AggiornaLista(id);
    // Back to the same header, with its checks and its lock.
    if (IdListaCorrente() == id || Posiziona(id.toLongLong())) ModificaClick();
}

bool TOrdFForm::memorizzaTestataERiposiziona()
{
    if (FrameOrdFEdit2_1->TipoSelezionato().isEmpty()) {
        Avviso(QStringLiteral("È necessario specificare un tipo documento"));
        return false;
    }
    const QString id = IDOrdine;
    MemorizzaTestataClick();
    // MemorizzaTestataClick returns nothing, so the outcome is read from the header's mode:
    // anything but consultation means that it is still being edited.
    if (Stato.ModoTestata != TModoTestata::Consultazione) return false;   // the store refused: the header stays open
    // Storing may leave the list on another row. The order is looked up again only in that case,
    // and IDOrdine is set back once the list stands on it.
    if (IdListaCorrente() != id && !Posiziona(id.toLongLong())) return false;
    IDOrdine = id;
    return true;
}

// ---------------------------------------------------------------- transport data

void TOrdFForm::FrameOrdFEdit1_1ButtonPagina2Click()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un record"));
        return;
    }
    if (!ScritturaConsentita()) return;
    IDOrdine = IdListaCorrente();
    const QString id = IDOrdine;
    // The answer is kept outside the block, so that the dialog is destroyed before the list is
    // read again.
    bool confermato = false;
    {
        TDatiTrasOrdFForm d(this, id, ModuloDocumenti());
        d.setWindowIcon(windowIcon());
        confermato = d.exec();
    }
    if (confermato) AggiornaLista(id);
}

// ---------------------------------------------------------------- planner

void TOrdFForm::FrameOrdFEdit1_1Inseriscinelplanner1Click()
{
    GuardiaPlannerOrdine(*this, PartitaPlannerOrdF(), [this](const QString& id) { return Inseriscinelplanner1Click(id); });
}

bool TOrdFForm::Inseriscinelplanner1Click(const QString& id)
{
    {
        TInsOrdFPlannerForm d(this, id, ModuloDocumenti());
        d.setWindowIcon(windowIcon());
        // A cancelled dialog returns false before the order is marked as being in the planner.
        if (!d.exec()) return false;
    }
    return SegnaOrdineNelPlanner(*this, PartitaPlannerOrdF(), id);
}

// ---------------------------------------------------------------- exceptions

void TOrdFForm::RiepilogoEccezioni()
{
    if (ListaVuota()) return;
    TTabXForm* ctx = Contesto();
    const QString id = IDOrdine.isEmpty() ? IdListaCorrente() : IDOrdine;
    // The articles of the stored rows, in row order.
    plat::MemTable righe;
    righe.addField(QStringLiteral("CODICEARTICOLO"), plat::FieldType::Text, 40);
    righe.addField(QStringLiteral("ESTENSIONECODICE"), plat::FieldType::Text, 10);
    righe.open();
    {
        // This reading joins the context's shared transaction, starting it only if none is
        // running, and does not close it.
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID "
                                         "ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        for (q.open(); !q.eof(); q.next()) {
            righe.append();
            righe.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(q.field(0)->value());
            righe.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(q.field(1)->value());
            righe.post();
        }
        q.close();
    }
    // findField allows for a list without this column; a missing column and a null date both give
    // an empty text.
    plat::Field* data = QueryLista.findField(QStringLiteral("DATADOCUMENTO"));
    const QString testoData = data && !data->isNull() ? plat::dateToStr(data->asDate()) : QString();
    RiepilogoEccezioniRighe(this, *ModuloDocumenti(), righe, CampoLista(QStringLiteral("CODICECLIENTE")), testoData,
                            QStringLiteral("F"), EccezioniDisabilitate);
    // The call above may have switched the exceptions off. Setting the tick from code does not
    // emit triggered, so the menu's own handler does not run and the flag keeps the value it has.
    if (EccezioniDisabilitate) DisabilitaEccezioni->setChecked(true);
}

} // namespace warf
