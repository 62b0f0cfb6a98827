/*
 * Sends a receipt to the electronic service and refreshes the status of receipts still pending
 * there, one at a time or for a whole line. Each command builds an operation with its own
 * transaction, loads its settings and verifies the receipt before asking the user anything. The
 * service call and the commit then run under a wait overlay, and the outcome is reported once the
 * overlay is gone. The status button chains the single refresh to the bulk one, which runs only if
 * the first returned true.
 */
#include "documents/receipts/editor/OpenAPICorrisp.h"

#include <QComboBox>
#include <QList>
#include <QProgressBar>
#include <QPushButton>
#include <memory>

#include "documents/core/incorso/MarcaInCorso.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/ereceipt/OperazioniScontrini.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/FrameDialog.h"
#include "framework/util/Avviso.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString nonConsentita(const QString& testo) { return QStringLiteral("Operazione non consentita") + kCrLf + testo; }

// One operation of the window: the object on the window's context, its own
// no-wait transaction started, rolled back unless committed.
template <typename Op>
struct Operazione {
    Op op;
    std::unique_ptr<plat::Transaction> tr;

    // Throws when the form has no context or the transaction cannot start, so callers build it
    // inside their try block. The operation receives a bare pointer to the transaction, which this
    // object keeps owning.
    explicit Operazione(TCorrispForm& form)
    {
        TTabXForm* ctx = form.Contesto();
        if (!ctx) throw EAvviso(QStringLiteral("Contesto di chiamata non impostato"));
        op.SetTabX(ctx);
        tr = NuovaTransazioneNoWait(ctx->IBDatabase1);
        tr->start();
        op.Transazione = tr.get();
    }
    ~Operazione()
    {
        if (tr && tr->inTransaction()) tr->forceEnd();
    }
    // The commit after the service call; a commit that fails is told.
    bool Conferma()
    {
        try {
            tr->commit();
            return true;
        } catch (const std::exception& e) {
            tr->forceEnd();
            Errore(QStringLiteral("Operazione fallita") + kCrLf + TestoEccezioneOpenAPI(e));
            return false;
        }
    }
};

// The wait overlay over the list page while it lives.
class Attesa {
public:
    Attesa(TCorrispForm& form, const QString& testo, bool barra)
        : form_(form), frame_(CreaFrameDialog(form.PaginaNotebook(TEditorDocumento::PaginaLista), testo, barra))
    {
        // The service call blocks the event loop, so without an immediate repaint the overlay
        // would not be drawn before the wait begins. The destructor repaints for the same reason.
        form_.repaint();
    }
    ~Attesa()
    {
        delete frame_;
        form_.repaint();
    }
    QProgressBar* Barra() const { return frame_->BarraProgresso; }

private:
    TCorrispForm& form_;
    TFrameDialog* frame_;
};

// An ID that is empty or not a number becomes 0, so callers test for an empty list first.
int idCorrente(TCorrispForm& form) { return form.IdListaCorrente().trimmed().toInt(); }

// The pending receipts of the selected line, in ID order, by one statement.
QList<int> scontriniSospesi(TCorrispForm& form, plat::Transaction& tr)
{
    QString sql = QStringLiteral("SELECT ID FROM CORRISP WHERE OPENAPI_ID IS NOT NULL AND OPENAPI_STATUS IN (:S1, :S2, :S3)");
    const QString linea = form.FrameCorrispEdit1_1->ComboLinea ? form.FrameCorrispEdit1_1->ComboLinea->currentText() : QString();
    if (!linea.isEmpty()) sql += QStringLiteral(" AND LINEA = :LINEA");
    plat::Statement s(&form.Contesto()->IBDatabase1, &tr);
    s.setSql(sql + QStringLiteral(" ORDER BY ID"));
    s.setParam(QStringLiteral("S1"), ReceiptStatusText(rsNew));
    s.setParam(QStringLiteral("S2"), ReceiptStatusText(rsRetry));
    s.setParam(QStringLiteral("S3"), ReceiptStatusText(rsSubmitted));
    if (!linea.isEmpty()) s.setParam(QStringLiteral("LINEA"), linea);
    QList<int> id;
    for (s.execQuery(); !s.eof(); s.next()) id.append(s.field(0).asInteger());
    s.close();
    return id;
}

bool listaConScontrino(TCorrispForm& form)
{
    if (!form.ListaVuota()) return true;
    Avviso(QStringLiteral("Nessun record selezionato"));
    return false;
}

// The defaults describe a failure: an error outcome, not committed.
struct Esecuzione {
    int esito = eoErrore;
    bool confermato = false;
    QString messaggio;
};

// The service call under the wait overlay and its commit; the operation
// freed and the list refreshed after.
template <typename Op>
Esecuzione esegui(TCorrispForm& form, std::unique_ptr<Operazione<Op>> o, const QString& attesa)
{
    Esecuzione r;
    {
        Attesa a(form, attesa, false);
        r.esito = o->op.Esegui();
        r.confermato = o->Conferma();
    }
    r.messaggio = o->op.Messaggio();
    o.reset();
    form.AggiornaLista();
    return r;
}

} // namespace

bool ScontrinoOpenAPI(TCorrispForm& form)
{
    if (!listaConScontrino(form) || !form.ModificaConsentita()) return false;
    // One cashier sends a receipt, from its checks until its outcome is
    // committed; the operation's snapshot starts after the mark, so that it
    // sees what the cashier before committed.
    TTabXForm* ctx = form.Contesto();
    if (!ctx) return false;
    TMarcaInCorso marca(ctx->IBDatabase1, QStringLiteral("SCONTRINO_INVIO"), idCorrente(form), ctx->GetNumUser());
    // Declared after the mark, so on an early return it is destroyed first and its transaction
    // ends while the mark object still exists.
    std::unique_ptr<Operazione<TScElettrInvia>> o;
    try {
        const TMarcaInCorso::TEsito presa = marca.Prendi();
        if (presa == TMarcaInCorso::TEsito::Occupata) throw EAvviso(TMarcaInCorso::TestoOccupata());
        o = std::make_unique<Operazione<TScElettrInvia>>(form);
        o->op.IDCorrisp = idCorrente(form);
        o->op.CaricaImpostazioni();
        // At most one question follows. A warning asks the first; a clean check on a mark taken
        // over from an interrupted send asks the second; a clean check on a fresh mark asks
        // nothing.
        const int esito = o->op.Verifica();
        if (esito == eoErrore) throw EAvviso(o->op.Messaggio());
        // A receipt whose earlier send failed goes again only on an explicit Yes.
        if (esito == eoAvviso &&
            plat::messageDlg(o->op.Messaggio() + kCrLf + QStringLiteral("Confermi di voler effettuare l'invio?"),
                             plat::MsgType::Warning, plat::mbYesNo, plat::mbNo) != plat::mrYes)
            return false;
        // A cashier who died during the call left no record and no log of
        // the answer: only the service knows whether it took the receipt.
        // Not going on keeps the question for the next attempt.
        if (esito == eoFatto && presa == TMarcaInCorso::TEsito::Ripresa &&
            plat::messageDlg(QStringLiteral("Un invio precedente dello scontrino si è interrotto senza esito: il servizio "
                                            "potrebbe averlo già ricevuto. Verificarne lo stato prima di inviarlo di nuovo.") +
                                 kCrLf + QStringLiteral("Confermi di voler effettuare l'invio?"),
                             plat::MsgType::Warning, plat::mbYesNo, plat::mbNo) != plat::mrYes) {
            // The transaction is ended before the mark is given up, so the operation holds nothing
            // open when another attempt begins.
            o.reset();
            marca.Abbandona();
            return false;
        }
    } catch (const std::exception& e) {
        Avviso(nonConsentita(TestoEccezioneOpenAPI(e)));
        return false;
    }
    const Esecuzione r = esegui(form, std::move(o), QStringLiteral("Invio"));
    // The failed commit has already been shown to the user.
    if (!r.confermato) return false;
    const int esito = r.esito;
    const QString& messaggio = r.messaggio;
    if (esito == eoErrore) Errore(QStringLiteral("Operazione fallita") + kCrLf + messaggio);
    else if (esito == eoFatto) Informazione(QStringLiteral("Invio effettuato"));
    else Avviso(messaggio + kCrLf + QStringLiteral("(L'invio è stato comunque effettuato)"));
    return esito != eoErrore;
}

// Returns true only when the refresh was carried out and committed without an error outcome. A
// receipt with nothing to refresh, a refusal by the user and a failure all give false, which also
// keeps the caller from going on to the bulk refresh.
bool AggStatusScOpenAPISingolo(TCorrispForm& form)
{
    if (!listaConScontrino(form)) return false;
    std::unique_ptr<Operazione<TScElettrAggiorna>> o;
    try {
        o = std::make_unique<Operazione<TScElettrAggiorna>>(form);
        o->op.IDCorrisp = idCorrente(form);
        o->op.CaricaImpostazioni();
        const int esito = o->op.Verifica();
        if (esito == eoErrore) throw EAvviso(o->op.Messaggio());
        // Here a warning from the check means there is nothing to do, so it is shown as
        // information and the service is not called.
        if (esito == eoAvviso) {
            Informazione(o->op.Messaggio());
            return false;
        }
    } catch (const std::exception& e) {
        Avviso(nonConsentita(TestoEccezioneOpenAPI(e)));
        return false;
    }
    if (!Conferma(QStringLiteral("Status scontrino elettronico in sospeso: aggiornarlo?"))) return false;
    const Esecuzione r = esegui(form, std::move(o), QStringLiteral("Aggiornamento"));
    if (!r.confermato) return false;
    const int esito = r.esito;
    const QString& messaggio = r.messaggio;
    if (esito == eoErrore) {
        Errore(QStringLiteral("Operazione fallita") + kCrLf + messaggio);
        return false;
    }
    if (esito == eoFatto) Informazione(QStringLiteral("Aggiornamento effettuato"));
    else Avviso(messaggio);
    return true;
}

// Returns false when the list is empty, nothing is pending or the preparation fails. Once the
// settings are loaded it returns true, even if the user declines or the commit fails.
bool AggStatusScOpenAPIMassivo(TCorrispForm& form)
{
    if (!listaConScontrino(form)) return false;
    std::unique_ptr<Operazione<TScElettrAggiorna>> o;
    QList<int> sospesi;
    try {
        // A new operation, hence a new transaction, so the query sees what the single refresh has
        // just committed.
        o = std::make_unique<Operazione<TScElettrAggiorna>>(form);
        sospesi = scontriniSospesi(form, *o->tr);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Operazione fallita") + kCrLf + TestoEccezioneOpenAPI(e));
        return false;
    }
    // Tested before the settings are loaded, so a user with nothing pending gets no message about
    // them.
    if (sospesi.isEmpty()) return false;
    try {
        o->op.CaricaImpostazioni();
    } catch (const std::exception& e) {
        Avviso(nonConsentita(TestoEccezioneOpenAPI(e)));
        return false;
    }
    const int n = int(sospesi.size());
    if (!Conferma(QStringLiteral("Ci sono altri %1 scontrini in sospeso: effettuare la verifica per tutti?").arg(n)))
        return true;
    int aggiornati = 0;
    bool confermato = false;
    {
        Attesa attesa(form, QStringLiteral("Operazione in corso"), true);
        QProgressBar* barra = attesa.Barra();
        barra->setRange(0, n);
        barra->setValue(0);
        for (int id : sospesi) {
            barra->setValue(barra->value() + 1);
            barra->repaint();
            o->op.IDCorrisp = id;
            // One operation serves the whole list, with only the ID changed. A receipt that fails
            // its check or its refresh is not counted and its message is not shown, and the loop
            // goes on with the next.
            if (o->op.Verifica() == eoFatto && o->op.Esegui() == eoFatto) ++aggiornati;
        }
        // One commit covers the whole batch: if it fails, what was written on this transaction for
        // all the receipts is rolled back, and no totals are shown.
        confermato = o->Conferma();
    }
    o.reset();
    form.AggiornaLista();
    if (!confermato) return true;
    // With 5 pending and 5 updated the text is "Aggiornati 5 scontrini"; with 3 updated it is
    // "Verificati 5 scontrini" and "- Aggiornati: 3". With none updated the same second form
    // appears as a warning.
    const QString righe = aggiornati == n ? QStringLiteral("Aggiornati %1 scontrini").arg(n)
                                          : QStringLiteral("Verificati %1 scontrini").arg(n) + kCrLf +
                                                QStringLiteral("- Aggiornati: %1").arg(aggiornati);
    if (aggiornati > 0) Informazione(righe);
    else Avviso(righe);
    return true;
}

void FrameCorrispEdit1_1ButtonAggStatusScontrClick(TCorrispForm& form)
{
    // The refresh functions do not test the write permission themselves, so it is tested here
    // before either runs.
    if (!form.ModificaConsentita()) return;
    if (AggStatusScOpenAPISingolo(form)) AggStatusScOpenAPIMassivo(form);
}

void CollegaAggStatusScontr(TCorrispForm& form)
{
    QPushButton* b = form.FrameCorrispEdit1_1->ButtonAggStatusScontr;
    if (!b) return;
    form.ComandiScrittura({b});
    // The form is also the connection's context object, so Qt drops the connection when the form
    // is destroyed and the captured reference is not used afterwards.
    QObject::connect(b, &QPushButton::clicked, &form,
                     plat::guarded([&form] { FrameCorrispEdit1_1ButtonAggStatusScontrClick(form); }, &form));
}

} // namespace warf
