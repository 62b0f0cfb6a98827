// The note commands of the transport-note editor's list and header pages:
// a new note, the header's edit, save and cancel through the skeleton, the
// deletion with its checks, the rows opened from either page, the
// transport data and the invoice holder, and the search page's buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/dialogs/Scelte.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/trasporto/DatiTras.h"
#include "documents/core/trasporto/IntestFattDDT.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/header/Autenticazione.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/list/FrameDDTRicerche.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The exception text is read as UTF-8, so accented letters in a message survive on the way to the
// dialogs.
QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }
// A setting counts as on only when its text is exactly "1": an empty value, "0" or " 1" with a
// blank all read as off.
bool acceso(const QString& s) { return s == QLatin1String("1"); }

} // namespace


// Wires the list page's buttons to their handlers. The form is the context object of each
// connection, so Qt drops them when the form is destroyed. Call it once: a second call would
// connect the lambdas again and run each handler twice per click.
void TDDTForm::collegaComandi()
{
    TFrameDDTEdit1* l = FrameDDTEdit1_1;
    connect(l->ButtonNuovo, &QPushButton::clicked, this, [this] { FrameDDTEdit1_1ButtonNuovoClick(); });
    connect(l->ButtonEdit, &QPushButton::clicked, this, [this] { FrameDDTEdit1_1ButtonEditClick(); });
    connect(l->ButtonElimina, &QPushButton::clicked, this, [this] { FrameDDTEdit1_1ButtonEliminaClick(); });
    connect(l->ButtonTrasporto, &QPushButton::clicked, this, [this] { FrameDDTEdit1_1ButtonDatiTrasportoClick(); });
    connect(l->ButtonIntestFatt, &QPushButton::clicked, this,
            [this] { FrameDDTEdit1_1ButtonCodiceIntestatarioFatturaClick(); });
}

// The header page's counterpart of collegaComandi. It takes the page as a parameter and works on
// that reference alone, so the page must be fully built when it is passed in. Here too one call
// per page is the rule, or one click would store or cancel twice.
void TDDTForm::collegaComandiTestata(TFrameDDTEdit2& t)
{
    connect(t.ButtonMemorizza, &QPushButton::clicked, this, [this] { FrameDDTEdit2_1ButtonMemorizzaClick(); });
    connect(t.ButtonAnnulla, &QPushButton::clicked, this, [this] { FrameDDTEdit2_1ButtonAnnullaClick(); });
    connect(t.ButtonTesto, &QPushButton::clicked, this, [this] { FrameDDTEdit2_1ButtonTestoClick(); });
    connect(t.ButtonDatiTrasporto, &QPushButton::clicked, this, [this] { FrameDDTEdit2_1ButtonDatiTrasportoClick(); });
    connect(t.ButtonCodiceIntestatarioFattura, &QPushButton::clicked, this,
            [this] { FrameDDTEdit2_1ButtonCodiceIntestatarioFatturaClick(); });
    // The pending orders of the note's party.
    connect(t.ButtonClientiConOrdini, &QPushButton::clicked, this,
            plat::guarded([this] { FrameDDTEdit2_1ButtonClientiConOrdiniClick(); }, this));
}

// ---------------------------------------------------------------- new note

void TDDTForm::FrameDDTEdit1_1ButtonNuovoClick()
{
    if (!ScritturaConsentita()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    GridLista->AnnullaRicerca();
    // Loading notes and ordinary notes each remember their own last line, so the mode decides
    // which one the new note takes.
    const QString linea = ModoCarico ? dm->UltimaLineaDDTCar : dm->UltimaLineaDDT;
    if (linea.isEmpty()) {
        Avviso(QStringLiteral("Selezionare una linea"));
        return;
    }
    int operatore = 0;
    // The operator is asked for before anything is inserted, so a cancelled dialog or a zero code
    // leaves no record to remove. Loading notes skip this step and keep operatore at 0.
    if (!ModoCarico && acceso(dm->ValoreTabX(QStringLiteral("AutenticaUtenteDDT"), true))) {
        TAutenticazioneForm a(this, dm);
        if (a.showModal() != plat::mrOk || a.CodiceUtenteAutenticato == 0) return;
        operatore = a.CodiceUtenteAutenticato;
    }
    QString id;
    bool creato = false;
    const QDate oggi = QDate::currentDate();
    try {
        if (ModoCarico) {
            // Three ways in, tried in this order: a loading note, a note inserted with an empty
            // number when "NumDocDDT" is on, and otherwise a note that may become a picking list.
            // Each call receives id to fill and reports through creato.
            creato = dm->InserisciDDTCarDatiTrasporto(id, linea, oggi, QString());
        } else if (acceso(dm->ValoreTabX(QStringLiteral("NumDocDDT"), true))) {
            // The number comes when the rows are closed.
            creato = dm->InserisciDDTNum(id, QString(), oggi, linea, QString());
        } else {
            bool listaPrelievo = false;
            if (acceso(dm->ValoreTabX(QStringLiteral("AbilitaListPrel"), false))) {
                TTipoNDDTForm scelta(this);
                // The choice is read only after Ok. Ok with index 1 gives a picking list; Ok with
                // index 0, or a closed dialog, gives an ordinary note, so closing this dialog does
                // not cancel the command.
                listaPrelievo = scelta.showModal() == plat::mrOk && scelta.ItemIndex() == 1;
            }
            // A picking list is inserted with the fixed date 1 January 1900 instead of today's, so
            // code that filters or sorts by date has to reckon with it.
            creato = listaPrelievo ? dm->InserisciDDTListaPrel(id, linea, QDate(1900, 1, 1), QString())
                                   : dm->InserisciDDTDatiTrasporto(id, linea, oggi, QString());
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"), testo(e)));
        return;
    }
    if (!creato) return;
    // Zero means that no operator was requested, and the update is then skipped altogether.
    if (operatore != 0 && !dm->ModificaOperatoreDDT(id, operatore)) {
        // The note without its operator is not kept.
        IdDDTCorrente = id;
        // The current id and the Nuovo state are set by hand because the normal path below, which
        // sets them, has not run yet; the cancel that follows works on this form state.
        Stato.ModoTestata = TModoTestata::Nuovo;
        AnnullaTestataClick();
        return;
    }
    IdDDTCorrente = id;
    // The list is refreshed on the new id before the interface changes state, so that the note is
    // already in the list when the header page opens on it.
    AggiornaLista(id);
    SettaggioInterfaccia(TModoTestata::Nuovo);
    if (!ModoCarico && acceso(dm->ValoreTabX(QStringLiteral("NumDocDDT"), true))) {
        // Saved through "Testo" instead.
        FrameDDTEdit2_1->ButtonMemorizza->setEnabled(false);
        // 28 pixels narrower than its own width, once: a narrowing repeated
        // at every new note would shrink the button away.
        QPushButton* b = FrameDDTEdit2_1->ButtonMemorizza;
        // The original width is kept in a property at the first pass and every later pass starts
        // from it. With a width of 100 the button becomes 72, and 72 again at the next note, not
        // 44. A width under 28 stops at 0.
        if (!b->property("larghezzaPropria").isValid()) b->setProperty("larghezzaPropria", b->width());
        b->setFixedWidth(std::max(0, b->property("larghezzaPropria").toInt() - 28));
    }
}

// ---------------------------------------------------------------- edit and delete

bool TDDTForm::ControlliModifica()
{
    if (ListaVuota()) return true;
    bool ammessa = true;
    // A column that is missing from the query or null counts as 0, which means "not blocked" in
    // both checks below.
    auto intero = [&](const char* c) -> qint64 {
        plat::Field* f = QueryLista.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asInt64() : 0;
    };
    // Any non-zero SCARICATO blocks the edit, and no setting lifts it.
    if (intero("SCARICATO") != 0) {
        Avviso(ModoCarico ? QStringLiteral("Il documento corrente è già stato caricato. Impossibile modificarlo!")
                          : QStringLiteral("Il documento corrente è già stato scaricato. Impossibile modificarlo!"));
        ammessa = false;
    }
    // Only the value 1 blocks here, and "ConsentiManAvanzDDTFatt" set to "1" lifts the block.
    if (intero("FATTURATO") == 1 && !acceso(ModuloDocumenti()->ValoreTabX(QStringLiteral("ConsentiManAvanzDDTFatt"), true))) {
        Avviso(QStringLiteral("Il documento corrente è già stato fatturato. Impossibile modificarlo!"));
        ammessa = false;
    }
    return ammessa;
}

// First step of a deletion: refuses a note with attachments and remembers the key that
// DopoEliminazione needs. The key is read from the list's current row, so that row must be the
// note named by id, and it must be read now, while the row still exists.
bool TDDTForm::PrimaDiEliminare(const QString& id)
{
    TTabXForm* ctx = Contesto();
    const int allegati = ContaAllegatiDocumento(ctx->IBDatabase1,
                                                ModoCarico ? TTipoCollegamentoAllegato::DDTCar : TTipoCollegamentoAllegato::DDT,
                                                id.toInt());
    if (allegati > 0) {
        if (!EliminazioneSilenziosa()) Avviso(QStringLiteral("Il documento seleziona contiene degli allegati"));
        return false;
    }
    // The pre-bill key, for the notices deleted with the note.
    prebolla_ = {};
    prebolla_.Linea = QueryLista.fieldByName(QStringLiteral("LINEA")).asString();
    prebolla_.Numero = QueryLista.fieldByName(QStringLiteral("NDOCUMENTO")).asString();
    prebolla_.Data = QueryLista.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
    return true;
}

// Second step, before the note itself goes: the deletion log is written, then the shipping data of
// an ordinary note are removed. False from either one tells the caller to stop. In silent mode the
// refusal is the same, only without a message.
bool TDDTForm::PreparaEliminazione(const QString& id)
{
    if (!ModuloDocumenti()->AggiornaLogCancDoc(id, TabellaTestataDDT)) {
        if (!EliminazioneSilenziosa())
            Avviso(QStringLiteral("Errore durante l'aggiornamento del log eliminazioni:\rimpossibile proseguire"));
        return false;
    }
    // Loading notes end here: the DATI_SPEDIZ clean-up is for ordinary notes only.
    if (ModoCarico) return true;
    TTabXForm* ctx = Contesto();
    try {
        // The delete runs in the form's shared transaction and is not committed here, so it is
        // kept or undone together with the rest of that transaction.
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("DELETE FROM DATI_SPEDIZ WHERE ID_DOC = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        st.execute();
    } catch (const std::exception& e) {
        if (!EliminazioneSilenziosa())
            Errore(TestoErrore(QStringLiteral("Errore interno: impossibile eliminare il record selezionato"), testo(e)));
        return false;
    }
    return true;
}

void TDDTForm::DopoEliminazione(const QString& id)
{
    // The notices of the pre-bill go only once the note is gone: a note
    // kept by a failed deletion keeps its notices.
    if (!acceso(ModuloDocumenti()->ValoreTabX(QStringLiteral("AbilitaSegnalazPrebol"), false))) return;
    TTabXForm* ctx = Contesto();
    // A transaction of its own, apart from the form's, so that a failure here cannot undo the
    // deletion of the note. With nowait a locked notice raises an error at once instead of holding
    // up the user.
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    try {
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        // The three values come from prebolla_, filled by PrimaDiEliminare. An invalid date is
        // passed as null, and since SQL equality with null is never true, no notice is deleted in
        // that case.
        ImpostaIstruzione(st,
                          QStringLiteral("DELETE FROM SEGNALAZPREBOL WHERE LINEAPREBOLLA = :LINEA AND DATAPREBOLLA = :DATA "
                                         "AND NUMEROPREBOLLA = :NUMERO"),
                          {{QStringLiteral("LINEA"), prebolla_.Linea},
                           {QStringLiteral("DATA"), prebolla_.Data.isValid() ? QVariant(prebolla_.Data) : QVariant()},
                           {QStringLiteral("NUMERO"), prebolla_.Numero}});
        st.execute();
        tr.commit();
    } catch (const std::exception&) {
        // The transaction is closed before the message box opens, so no lock is held while the
        // user reads it.
        tr.forceEnd();
        if (!EliminazioneSilenziosa())
            Errore(QStringLiteral("Errore interno durante l'eliminazione delle segnalazioni prebolle collegate al documento corrente"));
    }
    Q_UNUSED(id);
}

// ---------------------------------------------------------------- header save

void TDDTForm::DopoMemorizzazioneTestata(const QString& id)
{
    // A stored header may complete date, number and type: the note's
    // pre-movement follows it.
    Precarichi(id);
    TDataModuleLert* dm = ModuloDocumenti();
    QComboBox* tipi = FrameDDTEdit1_1->ComboTipoDoc;
    // The list page's type combo returns to the default type of the last used line, but only if it
    // was showing something. A default not found gives -1, which max turns into 0, the first
    // entry.
    if (!tipi->currentText().isEmpty()) {
        const QString linea = ModoCarico ? dm->UltimaLineaDDTCar : dm->UltimaLineaDDT;
        const int i = tipi->findText(dm->TipoDocDefaultLinea(linea));
        tipi->setCurrentIndex(std::max(i, 0));
    }
    FrameDDTEdit1_1->DecodificaTipoDocumento();
}

void TDDTForm::RendiVisibile(const QString& id)
{
    // Without an active selection there is no search result to fit the note into, and the call
    // does nothing.
    if (SelezioneAttiva()) FrameDDTRicerche1->PresenzaInGriglia(id);
}

QString TDDTForm::CriteriRicerca(QStringList& sql, ParametriSql& parametri)
{
    return FrameDDTRicerche1->AggiungiSQLCriteriDiRicerca(sql, parametri);
}

void TDDTForm::AnnullaCriteriRicerca()
{
    // Costruito() may give no page; with none there are no criteria to clear.
    if (TFrameDDTRicerche* r = FrameDDTRicerche1.Costruito()) r->AnnullaCriteriDiRicerca();
}

// ---------------------------------------------------------------- rows from either page

bool TDDTForm::clienteMancante()
{
    if (ModoCarico || ListaVuota()) return false;
    if (!acceso(ModuloDocumenti()->ValoreTabX(QStringLiteral("FTE_CodCliVuotoDDT"), false))) return false;
    if (FrameDDTEdit1_1->TipoCliForCorrente() == QLatin1String("F")) return false;
    if (!QueryLista.fieldByName(QStringLiteral("CODICECLIENTE")).asString().trimmed().isEmpty()) return false;
    TSegnalazImmagineForm avviso(this, ModuloDocumenti()->SlotContesto, 1);
    avviso.showModal();
    return true;
}

void TDDTForm::FrameDDTEdit1_1ButtonTestoClick()
{
    if (clienteMancante()) return;
    VaiAlTesto(FrameDDTEdit1_1->CheckTestoRapido->isChecked());
}

bool TDDTForm::testataConTipo()
{
    if (FrameDDTEdit2_1->ComboTipoDoc->currentText().isEmpty()) {
        Avviso(QStringLiteral("È necessario specificare un tipo documento"));
        return false;
    }
    return true;
}

// Reaches the rows from the header page in a fixed order: type, duplicate number, save, customer,
// rows. The customer check reads the list's row, so it comes after the save.
void TDDTForm::FrameDDTEdit2_1ButtonTestoClick()
{
    if (!testataConTipo()) return;
    TFrameDDTEdit2* t = FrameDDTEdit2_1;
    // A blank number skips the duplicate check, which lets through notes still waiting for their
    // number under "NumDocDDT".
    const QString numero = t->EditNDocumento->text().trimmed();
    if (!numero.isEmpty() &&
        t->VerificaDuplicazioneDoc(t->EditDataDocumento->text(), numero, t->EditLinea->text(), IdDDTCorrente))
        return;
    // With "NumDocDDT" the header is stored here, its button being off.
    const bool memorizzaSpento = !t->ButtonMemorizza->isEnabled();
    t->ButtonMemorizza->setEnabled(true);
    MemorizzaTestataClick();
    // The outcome of the save is read from the state: Consultazione means stored. If the header is
    // still being edited, the button goes back to off as it was found, and the next line keeps the
    // user on this page.
    if (memorizzaSpento && Stato.ModoTestata != TModoTestata::Consultazione) t->ButtonMemorizza->setEnabled(false);
    if (Stato.ModoTestata != TModoTestata::Consultazione) return;
    if (clienteMancante()) return;
    VaiAlTesto(t->CheckTestoRapido->isChecked());
}

// ---------------------------------------------------------------- transport data and invoice holder

bool TDDTForm::notaPerDialogo(bool daTestata)
{
    // From the header page the header is stored first; from the list page
    // a note must be there.
    if (daTestata) {
        if (!testataConTipo()) return false;
        MemorizzaTestataClick();
        return Stato.ModoTestata == TModoTestata::Consultazione;
    }
    if (ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un record"));
        return false;
    }
    return true;
}

void TDDTForm::apriTrasporto(bool daTestata)
{
    if (!notaPerDialogo(daTestata)) return;
    // Read only after notaPerDialogo, which may have just stored the header. The local copy keeps
    // the dialog, the query and the refresh on the same note even if the member changes meanwhile.
    IdDDTCorrente = IdListaCorrente();
    const QString id = IdDDTCorrente;
    // The customer's block or notice first, where the company wants it
    // before the transport data too.
    if (!ModoCarico) {
        TDataModuleLert* dm = ModuloDocumenti();
        const QString cliente = campoNota(QStringLiteral("CODICECLIENTE"));
        // The first setting silences the notice, the second asks for it here: it appears only when
        // the first is not "1" and the second is. These values are trimmed, so " 1" counts as on,
        // unlike in acceso.
        if (!cliente.isEmpty() && dm->ValoreTabX(QStringLiteral("AttenuaSegnalazCliDDT"), false).trimmed() != QLatin1String("1") &&
            dm->ValoreTabX(QStringLiteral("AmplificaSegnalazCliDDTTrasp"), false).trimmed() == QLatin1String("1"))
            SegnalazioneCliente(cliente);
    }
    bool ok = false;
    bool stampa = false;
    {
        // The inner block destroys the dialog before the queries below run; its two answers are
        // copied out first.
        TDatiTrasForm d(this, &cellaModulo_, id, TabellaTestataDDT, TabellaRigheDDT);
        // Print is off from the header page, because that path goes back to editing and returns
        // before the print step.
        if (daTestata) d.ButtonOkStampa->setEnabled(false);
        ok = d.showModal() == plat::mrOk;
        stampa = d.StampaRichiesta;
    }
    if (!ok) {
        // The save in notaPerDialogo took the header out of editing, so even a cancelled dialog
        // must put it back.
        if (daTestata) ModificaClick();
        return;
    }
    if (!daTestata && !ModoCarico) {
        // The transport cost the customer's rule asks for, on a note not
        // invoiced yet.
        TTabXForm* ctx = Contesto();
        try {
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ctx->IBTransaction1.startIfNeeded();
            ImpostaIstruzione(st, QStringLiteral("SELECT FATTURATO, SPESETRASPORTO, PORTO, TRASPORTOACURA, VETTORE, CODICECLIENTE FROM ") +
                                      TabellaTestataDDT + QStringLiteral(" WHERE ID = :ID"),
                              {{QStringLiteral("ID"), id.toLongLong()}});
            st.execQuery();
            if (!st.eof() && st.fieldByName(QStringLiteral("FATTURATO")).asInt64() == 0) {
                long double spese = st.fieldByName(QStringLiteral("SPESETRASPORTO")).asFloat();
                const QString cliente = st.fieldByName(QStringLiteral("CODICECLIENTE")).asString();
                const QString vettore = st.fieldByName(QStringLiteral("VETTORE")).asString();
                const QString porto = st.fieldByName(QStringLiteral("PORTO")).asString();
                const QString aCura = st.fieldByName(QStringLiteral("TRASPORTOACURA")).asString();
                // The fields are copied out before the close, because the same statement is then
                // reused for the UPDATE.
                st.close();
                if (ModuloDocumenti()->CheckSpeseTrasporto(cliente, vettore, porto, aCura, spese)) {
                    try {
                        // A cost of zero is stored as null, while 12.5 is stored as 12.5.
                        ImpostaIstruzione(st, QStringLiteral("UPDATE ") + TabellaTestataDDT +
                                                  QStringLiteral(" SET SPESETRASPORTO = :SPESE WHERE ID = :ID"),
                                          {{QStringLiteral("SPESE"), spese == 0 ? QVariant() : QVariant(double(spese))},
                                           {QStringLiteral("ID"), id.toLongLong()}});
                        st.execute();
                        // Commit and rollback both use the retaining form, which leaves the shared
                        // transaction active for the rest of the form.
                        ctx->IBTransaction1.commitRetaining();
                    } catch (const std::exception& e) {
                        ctx->IBTransaction1.rollbackRetaining();
                        Errore(QStringLiteral("Errore durante il salvataggio delle modifiche\r") + testo(e));
                    }
                }
            }
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        }
    }
    AggiornaLista(id);
    if (daTestata) {
        ModificaClick();
        return;
    }
    // "Ok Stampa": the note printed at once.
    if (stampa) FrameDDTEdit1_1ButtonStampaClick();
}

void TDDTForm::FrameDDTEdit1_1ButtonDatiTrasportoClick() { apriTrasporto(false); }
void TDDTForm::FrameDDTEdit2_1ButtonDatiTrasportoClick() { apriTrasporto(true); }

// Same path as apriTrasporto, with its own dialog: the note is made ready, the dialog runs, the
// list is refreshed on Ok, and the header returns to editing whether the dialog was confirmed or
// not.
void TDDTForm::apriIntestatario(bool daTestata)
{
    if (!notaPerDialogo(daTestata)) return;
    IdDDTCorrente = IdListaCorrente();
    if (!daTestata) AggiornaLista(IdDDTCorrente);
    bool ok = false;
    {
        TIntestFattDDTForm d(this, &cellaModulo_, IdDDTCorrente, ModoCarico);
        ok = d.showModal() == plat::mrOk;
    }
    if (ok) AggiornaLista(IdDDTCorrente);
    if (daTestata) ModificaClick();
}

void TDDTForm::FrameDDTEdit1_1ButtonCodiceIntestatarioFatturaClick() { apriIntestatario(false); }
void TDDTForm::FrameDDTEdit2_1ButtonCodiceIntestatarioFatturaClick() { apriIntestatario(true); }

} // namespace warf
