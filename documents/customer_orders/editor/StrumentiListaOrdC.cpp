// The order list's pop-up tools on the list's current order (the total to
// pay into the notes, the notes' phrase, the evasion mark, the copy and the
// pastes through the search library), the planner command, the acceptance
// date and the two configured external calls of the list page.
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include "documents/core/editor/ComandiListaDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/editor/PlannerOrdC.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/copypaste/CopiaIncolla.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Reads the exception being handled, so it has a meaning only inside a catch block. The acceptance
// command calls it from catch (...), where no exception object has a name.
QString testoEccezione() { return plat::exceptionText(std::current_exception()); }

// Undo step for catch blocks. It swallows its own failure so that the caller still reaches its
// error message and no second exception leaves the handler.
void annullaRetaining(plat::Transaction& tr)
{
    try {
        // The transaction may not be active when the failure came from starting it, and then there
        // is nothing to undo.
        if (tr.inTransaction()) tr.rollbackRetaining();
    } catch (...) {
    }
}

} // namespace

void TOrdCForm::collegaStrumentiLista()
{
    TFrameOrdCEdit1* l = FrameOrdCEdit1_1;
    // These two actions must be created before the table below is built: the table copies the
    // pointers, so a later assignment would not reach it.
    Riassegnanoteesenzione1 = l->PopupMenuOrdC1->addAction(QStringLiteral("Riassegna note esenzione"));
    Riassegnanoteesenzione1->setObjectName(QStringLiteral("Riassegnanoteesenzione1"));
    RiassegnaCodiceIVAneltesto1 = PopupTesto->addAction(QStringLiteral("Riassegna Codice IVA nel testo"));
    RiassegnaCodiceIVAneltesto1->setObjectName(QStringLiteral("RiassegnaCodiceIVAneltesto1"));
    const std::pair<QAction*, void (TOrdCForm::*)()> voci[] = {
        {l->MostraTotaleDaPagareNelleNote, &TOrdCForm::Mostratotaledapagarenellenote1Click},
        {l->RiportaTotaleDaPagareNelleNote, &TOrdCForm::Riporttotaledapagarenellenote1Click},
        {l->ImpostaFraseNote, &TOrdCForm::Impostafrasenote1Click},
        {l->VerificaStatoEvasione, &TOrdCForm::Verificastatoevasione1Click},
        {l->InserisciNelPlanner, &TOrdCForm::FrameOrdCEdit1_1Inseriscinelplanner1Click},
        {l->CopiaOrdineClienteInRitaglio, &TOrdCForm::Copiaordineclienteinritaglio1Click},
        {l->IncollaOrdineClienteDaRitaglio, &TOrdCForm::Incollaordineclienteinritaglio1Click},
        {l->IncollaOrdineClienteDaFatturaInRitaglio, &TOrdCForm::Incollaordineclientedafatturainritaglio1Click},
        {Riassegnanoteesenzione1, &TOrdCForm::Riassegnanoteesenzione1Click},
        {RiassegnaCodiceIVAneltesto1, &TOrdCForm::RiassegnaCodiceIVAneltesto1Click},
    };
    // An entry whose action is null is skipped, and the other commands are still connected.
    for (const auto& [a, comando] : voci)
        if (a) connect(a, &QAction::triggered, this, guardato(comando));
    if (l->ButtonAccettazione)
        connect(l->ButtonAccettazione, &QPushButton::clicked, this,
                guardato(&TOrdCForm::FrameOrdCEdit1_1ButtonAccettazioneClick));
    // The two external-call handlers return bool, unlike the void commands in the table, so a
    // lambda drops the result and plat::guarded wraps the lambda.
    if (l->ButtonChiamateEsterneOrdC1)
        connect(l->ButtonChiamateEsterneOrdC1, &QPushButton::clicked, this,
                plat::guarded([this] { FrameOrdCEdit1_1ButtonChiamateEsterneOrdC1Click(); }, this));
    if (l->ButtonChiamateEsterneOrdC2)
        connect(l->ButtonChiamateEsterneOrdC2, &QPushButton::clicked, this,
                plat::guarded([this] { FrameOrdCEdit1_1ButtonChiamateEsterneOrdC2Click(); }, this));
}

// ---------------------------------------------------------------- total to pay

double TOrdCForm::totaleDaPagare(const QString& id) { return double(ModuloDocumenti()->CalcolaTotaleDaPagareOrdC(id)); }

void TOrdCForm::Mostratotaledapagarenellenote1Click()
{
    // The calculation is handed over as a function of the order's id, so the total is worked out
    // for the id the shared command passes in.
    MostraTotaleDaPagare(*this, [this](const QString& id) { return totaleDaPagare(id); });
}

void TOrdCForm::Riporttotaledapagarenellenote1Click()
{
    // Same calculation as the command above, plus the phrase key that Impostafrasenote1Click also
    // uses, so both commands refer to one phrase.
    RiportaTotaleDaPagareNelleNote(*this, QStringLiteral("FraseNoteOrdC"), [this](const QString& id) { return totaleDaPagare(id); });
}

void TOrdCForm::Impostafrasenote1Click() { ImpostaFraseNote(*this, QStringLiteral("FraseNoteOrdC"), ChiediFraseNote); }

// ---------------------------------------------------------------- evasion state

void TOrdCForm::Verificastatoevasione1Click()
{
    // Compares the order's FATTURATO mark with the state of its rows and, when the two disagree,
    // offers to turn the mark over. The rows themselves are never changed here.
    if (ListaVuota()) {
        Avviso(QString::fromUtf8("La tabella è vuota"));
        return;
    }
    TTabXForm* ctx = Contesto();
    // The id and the mark are read once, and the count, the update and the refresh all use these
    // copies, so they speak of the same order.
    const QString id = IdListaCorrente();
    const bool evaso = campoLista("FATTURATO") == QLatin1String("1");
    int aperti = 0;
    {
        // The block confines this transaction to the count, so its scope has ended before a dialog
        // waits for the user.
        TransazionePropria propria(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, &propria.tr);
        // A row is open when the ordered quantity differs from evaded plus cancelled. With 10
        // ordered, 7 evaded and 3 cancelled it is closed; with 10, 7 and 0 it is open, and so it
        // is with 10, 12 and 0. Without COALESCE a null quantity would make the comparison null
        // and the row would not be counted.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = :ID AND "
                                         "COALESCE(QUANTITAORDINATA, 0) <> COALESCE(QUANTITAEVASA, 0) + "
                                         "COALESCE(QUANTITAANNULLATA, 0)"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        // COUNT(*) returns one row in any case, so no end-of-data test is needed. An order without
        // rows gives 0 and is treated as completely evaded.
        aperti = q.field(0)->asInteger();
        q.close();
    }
    const QString movimenti = aperti > 0 ? QStringLiteral("- Movimenti ordine non completamente evasi\r\n")
                                         : QStringLiteral("- Movimenti ordine completamente evasi\r\n");
    const QString check = evaso ? QStringLiteral("- Check evaso dell'ordine settato\r\n\r\n")
                                : QStringLiteral("- Check evaso dell'ordine non settato\r\n\r\n");
    // Regular: evaded with nothing open, or not evaded with something open.
    if (evaso == (aperti == 0)) {
        Informazione(movimenti + check + QStringLiteral("Situazione regolare"));
        return;
    }
    // Two mismatches reach this point. With the mark set and 2 open rows, true == false fails and
    // the question is to remove it; with the mark unset and 0 open rows, false == true fails and
    // the question is to set it.
    const QString domanda = evaso ? QStringLiteral("Situazione non regolare: togliere il check evaso dall'ordine?")
                                  : QStringLiteral("Situazione non regolare: settare il check evaso dell'ordine?");
    // No is the default button, and an answer other than Yes leaves the order as it is.
    if (plat::messageDlg(movimenti + check + domanda, plat::MsgType::Warning, plat::mbYes | plat::mbNo, plat::mbNo) !=
        plat::mrYes)
        return;
    plat::Transaction& tr = ctx->IBTransaction1;
    try {
        // The main transaction may already be active, so it is started only if needed. The
        // retaining commit below makes the update permanent and keeps the transaction open for the
        // window's other work.
        tr.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(q, QStringLiteral("UPDATE ORDC SET FATTURATO = :F WHERE ID = :ID"),
                          {{QStringLiteral("F"), evaso ? 0 : 1}, {QStringLiteral("ID"), id.toLongLong()}});
        q.execSQL();
        tr.commitRetaining();
    } catch (...) {
        // The rollback comes before the message, so the failed update is not left pending while
        // the box waits for the user.
        annullaRetaining(tr);
        Errore(QStringLiteral("Errore interno durante la sistemazione dello stato di evasione dell'ordine"));
        return;
    }
    AggiornaLista(id);
    Informazione(QStringLiteral("Operazione effettuata"));
}

// ---------------------------------------------------------------- copy and paste

void TOrdCForm::Copiaordineclienteinritaglio1Click() { CopiaDocumentoLista(*this, TRecordCopia::OrdC); }

void TOrdCForm::Incollaordineclienteinritaglio1Click()
{
    TDataModuleLert* dm = ModuloDocumenti();
    // A missing combo box counts as an empty choice, here and for the document type below.
    const QString linea = FrameOrdCEdit1_1->ComboLinea ? FrameOrdCEdit1_1->ComboLinea->currentText().trimmed() : QString();
    const QString tipo =
        FrameOrdCEdit1_1->ComboTipoDoc ? FrameOrdCEdit1_1->ComboTipoDoc->currentText().trimmed() : QString();
    // The number is passed as a function, so it is asked for only if the shared paste calls it.
    // The lambda holds its own copy of the line and uses the date of the day on which it runs.
    IncollaDocumentoLista(*this, TRecordCopia::OrdC, linea, tipo,
                          [dm, linea] { return dm->NumeroDocumentoOrdC(linea, QDate::currentDate()); });
}

void TOrdCForm::Incollaordineclientedafatturainritaglio1Click()
{
    TDataModuleLert* dm = ModuloDocumenti();
    // Two pairs of values are kept apart: line and type of the current list record, and line and
    // type chosen in the combo boxes. The number below comes from the record's line, not from the
    // combo's.
    const QString lineaRecord = ListaVuota() ? QString() : campoLista("LINEA");
    const QString tipoRecord = ListaVuota() ? QString() : campoLista("TIPODOCUMENTO");
    const QString linea = FrameOrdCEdit1_1->ComboLinea ? FrameOrdCEdit1_1->ComboLinea->currentText().trimmed() : QString();
    const QString tipo =
        FrameOrdCEdit1_1->ComboTipoDoc ? FrameOrdCEdit1_1->ComboTipoDoc->currentText().trimmed() : QString();
    // Declared before the number is requested and alive until the method returns, so it spans both
    // the number and the paste that uses it. Moving it into a smaller block would shorten that
    // span.
    TTenutaNumerazione tenuta(*dm);
    // With an empty list there is no line to number on, so the paste receives an empty number.
    const QString numero = lineaRecord.isEmpty() ? QString() : dm->NumeroDocumentoOrdC(lineaRecord, QDate::currentDate());
    IncollaOrdineDaFattura(Contesto()->GetNumUser(), numero, linea, tipo, tipoRecord, [this] {
        plat::Transaction* tr = QueryLista.transaction();
        if (tr) {
            // The list's transaction is ended and started again before the refresh, because one
            // that reads from a fixed snapshot would not show an order committed after it began.
            if (tr->inTransaction()) tr->commit();
            tr->start();
        }
        AggiornaLista();
    });
}

// ---------------------------------------------------------------- planner

void TOrdCForm::FrameOrdCEdit1_1Inseriscinelplanner1Click()
{
    // The planner step is passed as a callback, so the guard decides whether it runs and receives
    // its result.
    GuardiaPlannerOrdine(*this, PartitaPlannerOrdC(), [this](const QString& id) { return Inseriscinelplanner1Click(id); });
}

// Returns false when the dialog is cancelled, and otherwise whatever the marking step returns.
bool TOrdCForm::Inseriscinelplanner1Click(const QString& id)
{
    {
        // The block destroys the dialog before the order is marked.
        TInsOrdCPlannerForm d(this, id, ModuloDocumenti());
        if (!d.exec()) return false;
    }
    return SegnaOrdineNelPlanner(*this, PartitaPlannerOrdC(), id);
}

// ---------------------------------------------------------------- acceptance

void TOrdCForm::FrameOrdCEdit1_1ButtonAccettazioneClick()
{
    if (!QueryLista.active() || ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un ordine"));
        return;
    }
    // The window's current order becomes the list's one. The local copy keeps the update and the
    // refresh on that order even if the member changes while the dialog is running its own event
    // loop.
    IdOrdC = IdListaCorrente();
    const QString id = IdOrdC;
    QDate data;
    {
        TOrdCAccettazForm d(this);
        d.setWindowIcon(windowIcon());
        if (!d.exec()) return;
        // The date has to be read here, since the dialog is gone after the block.
        data = d.DataAccettazione();
    }
    // A row held by another user fails at once instead of waiting.
    TTabXForm* ctx = Contesto();
    try {
        // The update runs outside the main transaction, so its commit or failure does not touch
        // what is pending there.
        TransazionePropria propria(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, &propria.tr);
        // The date is bound as the text built by TestoAccettazione, not as a date value.
        ImpostaIstruzione(q, QStringLiteral("UPDATE ORDC SET ACCETTAZIONEAVVENUTA = :DATA WHERE ID = :ID"),
                          {{QStringLiteral("DATA"), TestoAccettazione(data)}, {QStringLiteral("ID"), id.toLongLong()}});
        q.execSQL();
        propria.tr.commit();
    } catch (...) {
        Errore(QStringLiteral("Operazione fallita:\r\n") + testoEccezione());
        return;
    }
    AggiornaLista(id);
}

// ---------------------------------------------------------------- external calls

namespace {

// Loads the library and looks up the function; false after the message
// when either is missing.
bool preparaChiamata(plat::SiblingLibrary& lib, const QString& file, const QString& funzione, void*& indirizzo)
{
    // An empty name is caught before load() is tried and gives the same message as a file that
    // fails to load.
    if (file.isEmpty() || !lib.load(file)) {
        Errore(QStringLiteral("Non trovato il file ") + file);
        return false;
    }
    indirizzo = funzione.isEmpty() ? nullptr : lib.resolve(funzione);
    if (!indirizzo) {
        Errore(QStringLiteral("Non trovata funzione ") + funzione + QStringLiteral(" nel file ") + file);
        // The library did load, so it is released here: on false the callers return at once and do
        // not unload it themselves.
        lib.unload();
        return false;
    }
    // From here the library stays loaded and the caller has to unload it, after its last use of
    // the address.
    return true;
}

} // namespace

// The result tells whether the function was called, not whether it succeeded: it is false only
// when the library or the function could not be found.
bool TOrdCForm::FrameOrdCEdit1_1ButtonChiamateEsterneOrdC1Click()
{
    plat::SiblingLibrary lib;
    void* f = nullptr;
    if (!preparaChiamata(lib, DllEsterna1, FunzioneEsterna1, f)) return false;
    using Fn = int32_t (*)(int32_t);
    // The cast has to match the exported function exactly, one 32-bit integer in and one out,
    // because the compiler cannot check it.
    const int32_t esito = reinterpret_cast<Fn>(f)(int32_t(Contesto()->GetNumUser()));
    // A result of 0 is what triggers the refresh; other values leave the list as it is, without a
    // message.
    if (esito == 0) AggiornaLista(IdOrdC);
    // Unloading comes last because f points into the library's code.
    if (!lib.unload()) Errore(QStringLiteral("Errore interno nella DLL esterna 1"));
    return true;
}

bool TOrdCForm::FrameOrdCEdit1_1ButtonChiamateEsterneOrdC2Click()
{
    // An empty list hands the function order 0.
    IdOrdC = ListaVuota() ? QString() : IdListaCorrente();
    plat::SiblingLibrary lib;
    void* f = nullptr;
    if (!preparaChiamata(lib, DllEsterna2, FunzioneEsterna2, f)) return false;
    using Fn = int32_t (*)(int32_t, int32_t);
    // The arguments are the user number and then the order id. An empty id converts to 0 in
    // toLongLong(), which is how an empty list becomes order 0.
    const int32_t esito = reinterpret_cast<Fn>(f)(int32_t(Contesto()->GetNumUser()), int32_t(IdOrdC.toLongLong()));
    if (esito == 0) AggiornaLista(IdOrdC);
    if (!lib.unload()) Errore(QStringLiteral("Errore interno nella DLL esterna 2"));
    return true;
}

} // namespace warf
