// The order list's own commands (web re-reception, attachments,
// instalments, fulfilability, tracing, aggregation, the cancellation of a
// stock promotion), the rows page's box removal, and the services the rows
// page calls: the serial links with supplier orders, the row-deletion
// padlock and the photo tags of the rows' notes.
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>

#include "documents/core/correlazioni/CorrelazRemover.h"
#include "documents/core/dialogs/Allegati.h"
#include "documents/core/editor/LucchettoRighe.h"
#include "documents/core/foto/FotoRighe.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/editor/OrdiniWeb.h"
#include "documents/customer_orders/header/FrameOrdCEdit2.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Reads what() as UTF-8, so accented letters in a message survive.
QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Both markers are searched for literally in the order's NOTE. Cancelling a promotion swaps the
// first for the second, so a cancelled order no longer contains kImpegnato and a second run stops
// at that test.
const QString kImpegnato = QStringLiteral("<IMPEGNATO STOCK>");
const QString kAnnullato = QStringLiteral("<ANNULLATO STOCK>");

// The sentence every refusal of the preset-lines aggregation starts with.
QString frasePredefinite()
{
    // The closing \r\r leaves a blank line before the specific reason that each caller appends.
    return QStringLiteral("È stata configurata l'aggregazione con l'opzione \"Solo fra linee predefinite\".\r\r");
}

QString virgolette(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

} // namespace

// ---------------------------------------------------------------- web, attachments

void TOrdCForm::FrameOrdCEdit1_1ButtonRicaricaWebClick()
{
    // A refusal ends the command here, without even the plain refresh at the bottom.
    if (!ScritturaConsentita()) return;
    const QString numero = campoLista("RIFNUMWEB");
    // With an empty list, a missing column or a NULL value the date stays invalid, and the command
    // falls through to the plain refresh.
    plat::Field* f = ListaVuota() ? nullptr : QueryLista.findField(QStringLiteral("RIFDATAWEB"));
    const QDate data = f && !f->isNull() ? f->asDate() : QDate();
    if (!ListaVuota() && !numero.isEmpty() && data.isValid() && OrdiniWeb) {
        IdOrdC = IdListaCorrente();
        // The reception and the refresh may move the IdOrdC member, so the id is held in a local
        // copy and put back before returning.
        const QString id = IdOrdC;
        FrameOrdCEdit1_1->SettaLinea(OrdiniWeb->LineaDestinazione);
        FrameOrdCEdit1_1->SettaTipoDocumento(OrdiniWeb->TipoDocDestinazione);
        FrameOrdCEdit1_1->AbilitaControlli(false);
        GridLista->setEnabled(false);
        TabSet->setEnabled(false);
        // Unlocks the page on every way out of the block, an exception from the reception
        // included; without it the controls would stay disabled. It lives until the return, so the
        // list is refreshed while the controls are still locked.
        struct Riabilita {
            TOrdCForm* f;
            ~Riabilita()
            {
                f->FrameOrdCEdit1_1->AbilitaControlli(true);
                f->GridLista->setEnabled(true);
                f->TabSet->setEnabled(true);
            }
        } riabilita{this};
        Posiziona(id.toLongLong());
        OrdiniWeb->RicezioneWebSingolo(id, numero, data);
        AggiornaLista(id);
        IdOrdC = id;
        return;
    }
    AggiornaLista();
}

void TOrdCForm::FrameOrdCEdit1_1ButtonAllegatiClick()
{
    // Read before the dialog opens, so the refresh gets the order the user started from; an empty
    // list gives an empty id.
    const QString id = ListaVuota() ? QString() : IdListaCorrente();
    // The timer's handler is called directly, ahead of the test on FormAllegati. When that pointer
    // is null no dialog is shown and the refresh still follows.
    FrameOrdCEdit1_1->TimerAllegatiTimer();
    if (FormAllegati) FormAllegati->showModal();
    AggiornaLista(id);
}

// ---------------------------------------------------------------- instalments

void TOrdCForm::FrameOrdCEdit1_1ButtonScadenzeClick()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un record"));
        return;
    }
    // MostraScadPag takes no argument: the order reaches it through IdOrdC, which has to be set
    // first.
    IdOrdC = IdListaCorrente();
    const QString id = IdOrdC;
    if (MostraScadPag()) AggiornaLista(id);
}

// The header is stored before the instalments are shown, and a refused store ends the command with
// the header still open. ModificaClick runs whether or not the instalments were saved, so the user
// returns to the header in both cases.
void TOrdCForm::FrameOrdCEdit2_1ButtonScadenzeClick()
{
    if (!MemorizzaTestataERiposiziona()) return;
    if (MostraScadPag()) AggiornaLista(IdOrdC);
    ModificaClick();
}

// ---------------------------------------------------------------- fulfilability, tracing, aggregation

void TOrdCForm::Evadibilit1Click()
{
    if (ListaVuota()) {
        Avviso(QString::fromUtf8("La tabella è vuota"));
        return;
    }
    IdOrdC = IdListaCorrente();
    // The result can be ignored: apriFinestra has already shown the text of an opener that threw.
    apriFinestra(FinestreOrdC::Evadibilita(), QString(), IdOrdC);
}

void TOrdCForm::FrameOrdCEdit1_1ButtonTracciaturaClick()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    apriFinestra(FinestreOrdC::TracciaturaOrd(), QString(), IdListaCorrente());
}

// Opens the aggregation in one of two ways. Unless TipoAggregazioniAmmesse reads
// SoloFraLineePredefinite, the window opens with no destination imposed. Otherwise three settings
// rule: the order must be of the origin line, the destination line must exist in LINEE, and the
// document type must be coded on that line. The first test that fails tells the user why and
// stops.
void TOrdCForm::FrameOrdCEdit1_1ButtonAggregaClick()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    TDataModuleLert* dm = ModuloDocumenti();
    const QString id = IdListaCorrente();
    if (dm->ValoreTabX(QStringLiteral("TipoAggregazioniAmmesse"), false) != QLatin1String("SoloFraLineePredefinite")) {
        apriFinestra(FinestreOrdC::AggregaOrdCli(), QString(), id);
        AggiornaLista(id);
        return;
    }
    const QString origine = dm->ValoreTabX(QStringLiteral("AggregaOrdCli_LineaOrigineForz"), false);
    const QString destinazione = dm->ValoreTabX(QStringLiteral("AggregaOrdCli_LineaDestForz"), false);
    const QString tipo = dm->ValoreTabX(QStringLiteral("AggregaOrdCli_TipoDocDestForz"), false);
    const QString linea = campoLista("LINEA");
    // The comparison is exact, with no trimming and no folding of case: the setting has to be
    // spelled as the order's LINEA is.
    if (linea != origine) {
        Avviso(frasePredefinite() + QString::fromUtf8("La linea predefinita di origine impostata è ") + virgolette(origine) +
               QStringLiteral(", mentre l'ordine corrente è della linea ") + virgolette(linea) +
               QStringLiteral(".\r\rPosizionarsi su un ordine della linea ") + virgolette(origine));
        return;
    }
    const QString fraseDestinazione = QString::fromUtf8("La linea predefinita di destinazione impostata è ") + virgolette(destinazione);
    // QueryAux1 serves every lookup of this method, so each one copies what it needs and closes
    // the query before the next statement is set.
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT NOME FROM LINEE WHERE NOME = :L"), {{QStringLiteral("L"), destinazione}});
    QueryAux1.open();
    const bool lineaEsiste = !QueryAux1.eof();
    QueryAux1.close();
    if (!lineaEsiste) {
        Avviso(frasePredefinite() + fraseDestinazione + QString::fromUtf8(" che non è codificata"));
        return;
    }
    // One row is enough to know that the type exists; the ordering makes the line it brings the
    // same at each run.
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT FIRST 1 LINEA FROM TIPIDOC WHERE TIPODOCUMENTO = :T ORDER BY LINEA"),
                      {{QStringLiteral("T"), tipo}});
    QueryAux1.open();
    const bool tipoEsiste = !QueryAux1.eof();
    QString lineaTipo = tipoEsiste ? QueryAux1.field(0)->asString() : QString();
    QueryAux1.close();
    // With type T coded on lines A and B and destination B, the first query gives A, the second
    // finds the pair and lineaTipo becomes B. With T coded on A and C, the second query is empty,
    // lineaTipo stays A and the command is refused below.
    if (tipoEsiste && lineaTipo != destinazione) {
        // A type may be coded on several lines: the destination line's one counts.
        ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT LINEA FROM TIPIDOC WHERE TIPODOCUMENTO = :T AND LINEA = :L"),
                          {{QStringLiteral("T"), tipo}, {QStringLiteral("L"), destinazione}});
        QueryAux1.open();
        if (!QueryAux1.eof()) lineaTipo = destinazione;
        QueryAux1.close();
    }
    const QString fraseTipo = QString::fromUtf8("Il tipo documento predefinito di destinazione impostato è ") + virgolette(tipo);
    // Tested before the line comparison, since an uncoded type leaves lineaTipo empty and the user
    // would be told of another line instead of the real reason.
    if (!tipoEsiste) {
        Avviso(frasePredefinite() + fraseTipo + QString::fromUtf8(" che non è codificato"));
        return;
    }
    if (lineaTipo != destinazione) {
        Avviso(frasePredefinite() + fraseDestinazione + QStringLiteral(".\r") + fraseTipo +
               QString::fromUtf8(", che fa però riferimento ad un'altra linea"));
        return;
    }
    // The line and type just checked travel in Valori, so the window receives its destination
    // already decided.
    apriFinestra(FinestreOrdC::AggregaOrdCli(), QStringLiteral("CreateDestinazioneFissa"), id,
                 {{QStringLiteral("Linea"), destinazione}, {QStringLiteral("TipoDocumento"), tipo}});
    // Runs whatever the window answered, a failed opening included.
    AggiornaLista(id);
}

// ---------------------------------------------------------------- stock promotion

void TOrdCForm::FrameOrdCEdit1_1Annullaimpegnostock1Click()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    const QString id = IdListaCorrente();
    bool numero = false;
    // An empty or non-numeric SCARICATO leaves numero false and counts as not committed. A value
    // of 0 passes as well; from 1 upwards the cancellation is refused.
    const qint64 scaricato = campoLista("SCARICATO").toLongLong(&numero);
    if (numero && scaricato > 0) {
        plat::showMessage(QStringLiteral("Ordine impegnato. Impossibile continuare"), this);
        return;
    }
    QString note = campoLista("NOTE");
    if (!note.contains(kImpegnato)) {
        plat::showMessage(QStringLiteral("Nessuna promo stock"), this);
        return;
    }
    // Every occurrence of the marker is replaced in place and the rest of the note is kept,
    // because the whole text is written back.
    note.replace(kImpegnato, kAnnullato);
    TTabXForm* ctx = Contesto();
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        ambito.Esegui(QStringLiteral("UPDATE ORDC SET NOTE = :NOTE WHERE ID = :ID"),
                      {{QStringLiteral("NOTE"), note}, {QStringLiteral("ID"), id.toLongLong()}});
        // Confirmed inside the try, so a failure to confirm is handled like a failure of the
        // update.
        ambito.Conferma();
    } catch (const std::exception&) {
        // The promotion stays as it was: its log follows the note only.
        plat::showMessage(QStringLiteral("Impossibile aggiornare note documento"), this);
        AggiornaLista(id);
        return;
    }
    AggiornaLista(id);
    // A second, separate write: the note is already confirmed here. A failure leaves the order
    // marked as cancelled with its log unchanged, and the message names the table that was not
    // updated.
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        ambito.Esegui(QStringLiteral("UPDATE LOGPROMOSTOCK SET STATUS = 'ANNULLATO' WHERE CODICEORDINE = :ID"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
        ambito.Conferma();
    } catch (const std::exception&) {
        plat::showMessage(QStringLiteral("Impossibile annullare LOGPROMOSTOCK"), this);
    }
}

// ---------------------------------------------------------------- box removal

void TOrdCForm::Rimozionedatibox1Click()
{
    // The removal takes two calls to the same opener: "Mostra" lets the user choose,
    // "EseguiRimozione" does the work. The initial false matters, because apriFinestra leaves
    // scelto untouched when the opening fails.
    bool scelto = false;
    apriFinestra(FinestreOrdC::RimozioneDatiBox(), QStringLiteral("Mostra"), IdOrdC, {{QStringLiteral("TipoDocumento"), 2}},
                 &scelto);
    if (!scelto) return;
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    // Built by hand instead of through apriFinestra, which keeps its request to itself: the text
    // under Errore has to be read after the call.
    TRichiestaApertura r;
    r.SlotContesto = ModuloDocumenti()->SlotContesto;
    r.SlotModulo = &cellaBase_;
    r.Padre = this;
    r.Modo = QStringLiteral("EseguiRimozione");
    r.Codice = IdOrdC;
    r.Valori[QStringLiteral("TipoDocumento")] = 2;
    QString errore;
    try {
        // When Esito is false the opener's own text is taken from Valori, and an exception is
        // turned into the same string, so one message below serves both.
        if (ApriFinestra(FinestreOrdC::RimozioneDatiBox(), r) && !r.Esito) errore = r.Valori[QStringLiteral("Errore")].toString();
    } catch (const std::exception& e) {
        errore = testo(e);
    }
    if (!errore.isEmpty()) Errore(QStringLiteral("Elaborazione fallita:\r") + errore);
    // Reached after a failed removal as well as after a good one; a choice that was not confirmed
    // has already returned.
    VaiAlTesto();
}

// ---------------------------------------------------------------- serial links

void TOrdCForm::RimuoviCorrelazioneRiga()
{
    // With CorrelazioniOrdFor off the remover is not called at all. The flag is raised here and
    // not lowered, so a later call that removes nothing does not hide an earlier one that did.
    if (CorrelazioniOrdFor &&
        RimuoviCorrelazioniRigheEliminate(*Contesto(), QStringLiteral("ORDC"), IdOrdC, FrameOrdCTestoEdit1->Righe(), false))
        CorrelazioniRimosse = true;
}

// Differs from RimuoviCorrelazioneRiga in the last argument alone, true here.
void TOrdCForm::RimuoviCorrelazioniTesto()
{
    if (CorrelazioniOrdFor &&
        RimuoviCorrelazioniRigheEliminate(*Contesto(), QStringLiteral("ORDC"), IdOrdC, FrameOrdCTestoEdit1->Righe(), true))
        CorrelazioniRimosse = true;
}

// ---------------------------------------------------------------- padlock and photos

namespace {

// The order printed, received from the web or aggregated, or rows of it
// linked to supplier orders: its rows are deleted with their history.
const std::vector<TControlloLucchetto>& ControlliLucchettoOrdC()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid. In the first query a NULL RIFIDWEB does not count as a web order: TRIM of NULL
    // is NULL, and its comparison with '' is not true.
    static const std::vector<TControlloLucchetto> c{
        {QStringLiteral("stampato, web, aggregazione"),
         QStringLiteral("SELECT COUNT(*) FROM ORDC WHERE ID = :ID AND (STAMPATO = '1' OR RIFNUMWEB IS NOT NULL OR "
                        "RIFDATAWEB IS NOT NULL OR TRIM(RIFIDWEB) <> '' OR ID_DOC_AGGREGAZIONE IS NOT NULL)")},
        {QStringLiteral("righe collegate"),
         QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND "
                        "(IDORDINEFORNITORE IS NOT NULL OR NRIGAORDINEFORNITORE IS NOT NULL)")},
    };
    return c;
}

} // namespace

void TOrdCForm::PreimpostaLucchettoEliminaRighe()
{
    // The two receivers use opposite senses: the member stores true for a closed padlock, while
    // ImpostaLucchetto is given true for an open one. The callback may be unset, and the member is
    // stored all the same.
    const bool chiuso = LucchettoProposto(Contesto()->IBDatabase1, ControlliLucchettoOrdC(), IdOrdC.toLongLong(), this);
    LucchettoEliminaRigheChiuso = chiuso;
    if (ImpostaLucchetto) ImpostaLucchetto(!chiuso);
}

void TOrdCForm::CheckFotoNoteRighe(const QString& id)
{
    // The type is the order's on its line.
    TFotoRigheOrdC f;
    // The namespace must be spelled out: inside the class the plain name finds this method, which
    // hides the free function.
    warf::CheckFotoNoteRighe(*Contesto(), f, id, true);
}

} // namespace warf
