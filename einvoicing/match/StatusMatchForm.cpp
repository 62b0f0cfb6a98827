// The matching window's marks and cancellations of the match status, and
// the keys of its grids.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTableView>

#include "einvoicing/match/ComandiMatch.h"
#include "einvoicing/match/DialoghiMatch.h"
#include "einvoicing/match/MatchFattureForm.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/ui/HandlerGuard.h"
#include "documents/core/lert/DMLert.h"

namespace warf {

namespace {

const QString kGiaStatus = QStringLiteral("La fattura corrente ha già uno status assegnato: per poter assegnare un nuovo "
                                          "status bisogna prima annullare quello corrente");
const QString kSoloTutto = QStringLiteral("La fattura corrente ha uno status assegnato: è possibile annullare lo status "
                                          "match solo con l'opzione \"Tutto\"");
const QString kRigaFattSenzaMatch = QStringLiteral("La riga della fattura corrente non ha il match assegnato");
const QString kRigaCollSenzaMatch = QStringLiteral("La riga del documento collegato non ha il match assegnato");

// NULL becomes an empty string and padding is dropped, so that lines and codes can be compared
// with ==.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
// NULL becomes 0, which the commands below read as no document, no invoice or not settled.
qint64 intero(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

} // namespace

// ---------------------------------------------------------------- rows

TRigaColl TMatchFattureForm::rigaColl(int riga) const
{
    // Reads by row index and does not move the table's cursor, so the loops over all rows leave
    // the user's current row in place. Fields are looked up by name: a column renamed in
    // TabDatiColl must be renamed here too.
    const plat::MemTable& t = TabDatiColl;
    auto v = [&](const char* nome) { return t.rowValue(riga, t.fieldIndex(QLatin1String(nome))); };
    TRigaColl r;
    r.Linea = testo(v("Linea"));
    r.DataDocumento = v("DataDocumento").toDate();
    r.NumeroDocumento = testo(v("NumeroDocumento"));
    r.NRiga = int(intero(v("NRiga")));
    r.CodiceArticolo = testo(v("CodiceArticolo"));
    r.CodiceArticoloCliFor = testo(v("CodiceArticoloCliFor"));
    r.Descrizione = testo(v("Descrizione"));
    // Quantity and discounts go through InCentesimi but the amount through InMillesimi, so code
    // that combines these fields has to allow for two scales.
    r.Quantita = InCentesimi(v("Quantita"));
    r.Importo = InMillesimi(v("Importo"));
    r.Seriale = testo(v("Seriale"));
    r.ID = intero(v("ID"));
    r.LineaFattMatch = testo(v("LineaFattMatch"));
    r.IDFattMatch = intero(v("IDFattMatch"));
    r.RigaFattMatch = int(intero(v("RigaFattMatch")));
    // Not trimmed, unlike the other texts of the row.
    r.Note = v("Note").toString();
    r.TipoLinea = testo(v("TipoLinea"));
    r.MatchRigDoc = int(intero(v("MatchRigDoc")));
    r.TipoImporto = testo(v("TipoImporto"));
    r.Sconto1 = InCentesimi(v("Sconto1"));
    r.Sconto2 = InCentesimi(v("Sconto2"));
    r.Sconto3 = InCentesimi(v("Sconto3"));
    return r;
}

bool TMatchFattureForm::rigaCollCorrente(TRigaColl& r) const
{
    // On false the caller's row is left untouched, so it may be used only after a true result.
    if (!TabDatiColl.active() || TabDatiColl.isEmpty() || TabDatiColl.recNo() < 0) return false;
    r = rigaColl(TabDatiColl.recNo());
    return true;
}

bool TMatchFattureForm::rigaCorrCorrente(TRigaCorr& r) const
{
    if (!TabDatiCorr.active() || TabDatiCorr.isEmpty() || TabDatiCorr.recNo() < 0) return false;
    const plat::MemTable& t = TabDatiCorr;
    const int riga = t.recNo();
    auto v = [&](const char* nome) { return t.rowValue(riga, t.fieldIndex(QLatin1String(nome))); };
    // Starts from a fresh row because only six fields are read from the grid's table; the others
    // keep their defaults. Code that needs the complete invoice row must take it from corr_.
    r = TRigaCorr{};
    r.NRiga = int(intero(v("NRiga")));
    r.CodiceArticolo = testo(v("CodiceArticolo"));
    r.LineaDocMatch = testo(v("LineaDocMatch"));
    r.IDDocMatch = intero(v("IDDocMatch"));
    r.RigaDocMatch = int(intero(v("RigaDocMatch")));
    r.MatchRigDoc = int(intero(v("MatchRigDoc")));
    return true;
}

QString TMatchFattureForm::icona() const { return contesto()->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"); }

bool TMatchFattureForm::eseguiComando(const std::vector<TPassoMatch>& passi)
{
    // Every standard exception ends here as a message, so callers must not report the failure
    // again. The result only tells them whether to go on.
    try {
        EseguiPassiMatch(contesto()->IBDatabase1, passi);
        return true;
    } catch (const ErroreMatch& e) {
        Errore(e.text());
    } catch (const std::exception& e) {
        Errore(TestoErroreMatch(e));
    }
    return false;
}

// ---------------------------------------------------------------- marks

bool TMatchFattureForm::scritturaConsentita()
{
    // Shared gate of the marking and cancelling commands: it shows the refusal itself, and the
    // caller just returns.
    if (!solaLettura_) return true;
    Avviso(kUtenteNonAbilitato);
    return false;
}

void TMatchFattureForm::ButtonSegnaStatusMatchClick()
{
    if (!scritturaConsentita()) return;
    // Any status blocks all four kinds of marking, the single rows included: the status has to be
    // cancelled first.
    if (StatusFattura != 0) {
        Avviso(kGiaStatus);
        return;
    }
    if (RadioTipoAssStatus[0]->isChecked()) segnaTutto();
    else if (RadioTipoAssStatus[1]->isChecked()) segnaRigaFattura();
    else if (RadioTipoAssStatus[2]->isChecked()) segnaDocumento();
    else if (RadioTipoAssStatus[3]->isChecked()) segnaRigaColl();
}

void TMatchFattureForm::segnaTutto()
{
    // The proposal comes from the invoice rows and only preselects the combo box; what is stored
    // is the text the user confirms.
    const QString proposta = PropostaStatusMatch(corr_);
    TabDatiCorr.first();
    QString status;
    {
        // The inner block destroys the dialog before the rows are collected and the command runs.
        // Cancelling returns from here with nothing written.
        TMatchFattureStatusForm d(this, icona());
        d.ComboStatus->setCurrentText(proposta);
        if (d.showModal() != plat::mrOk) return;
        status = d.ComboStatus->currentText();
    }
    std::vector<TRigaColl> coll;
    coll.reserve(size_t(TabDatiColl.recordCount()));
    // Takes every listed document row, settled or not, and leaves the choice among them to
    // PassiSegnaTutto.
    for (int r = 0; r < TabDatiColl.recordCount(); ++r) coll.push_back(rigaColl(r));
    // The result is not tested: the grids are refreshed after a failure too, whereas
    // segnaRigaFattura stops.
    eseguiComando(PassiSegnaTutto(fattura_.ID, status, coll));
    TabDatiColl.first();
    AggiornaGriglie();
    TabDatiColl.first();
}

void TMatchFattureForm::segnaRigaFattura()
{
    // Settles the invoice row on its own: the steps receive the invoice and the row number, and no
    // document row.
    TRigaCorr c;
    if (!rigaCorrCorrente(c)) {
        Avviso(QStringLiteral("Nessuna riga fattura selezionata"));
        return;
    }
    // Only a settled row is refused. One that merely has a proposed document (MatchRigDoc 0) can
    // still be forced.
    if (c.MatchRigDoc == 1) {
        Avviso(QStringLiteral("La riga corrente della fattura risulta essere già in match"));
        return;
    }
    if (!Conferma(QStringLiteral("Forzare il match della riga fattura corrente senza collegarla ad un documento?"))) return;
    // A failure leaves the grids as they are.
    if (!eseguiComando(PassiSegnaRigaFattura(fattura_.ID, c.NRiga))) return;
    AggiornaGriglie();
    GridCorr->viewport()->update();
    GridColl->viewport()->update();
}

void TMatchFattureForm::segnaDocumento()
{
    // Works in two passes: first every row of the selected document must qualify, then the invoice
    // rows that point to it are gathered. One row that does not qualify ends the command before
    // the question is asked or anything is written.
    TRigaColl corrente;
    if (!rigaCollCorrente(corrente)) {
        Avviso(QStringLiteral("Nessun documento selezionato"));
        return;
    }
    std::vector<TRigaColl> documento;
    bool tutteSalvate = true;
    for (int i = 0; i < TabDatiColl.recordCount(); ++i) {
        TRigaColl r = rigaColl(i);
        // A document is identified by line and id together; the id alone could belong to a
        // document of another line.
        if (r.Linea != corrente.Linea || r.ID != corrente.ID) continue;
        // With invoice 812 open, a row with MatchRigDoc 0 and any invoice id passes as proposed,
        // and one with MatchRigDoc 1 and id 812 passes as already settled here. A row with id 0,
        // or settled with invoice 900, makes the whole document fail.
        const bool proposta = r.IDFattMatch != 0 && r.MatchRigDoc == 0;
        const bool questa = r.MatchRigDoc == 1 && r.IDFattMatch == fattura_.ID;
        if (!proposta && !questa) {
            Avviso(QStringLiteral("Attenzione: per l'assegnazione status match con l'opzione solo doc. coll., è necessario "
                                  "che tutte le righe del documento collegato siano in match"));
            return;
        }
        // Settled rows are kept in the list as well: a document with two settled rows and one
        // proposed goes on, and all three reach the steps.
        if (r.MatchRigDoc != 1) tutteSalvate = false;
        documento.push_back(std::move(r));
    }
    // The current row belongs to its own document, so the list holds at least one row here and the
    // flag cannot be true merely because nothing was found.
    if (tutteSalvate) {
        Avviso(QStringLiteral("Tutte le righe del documento collegato hanno il match già assegnato"));
        return;
    }
    if (!Conferma(QStringLiteral("Assegnare il match tra tutte le righe del doc. collegato selezionato e la fattura "
                                 "corrente?")))
        return;
    // Invoice rows already settled are left out, as are those proposed for another document. The
    // list can therefore be shorter than the document's rows.
    std::vector<int> righeFattura;
    for (const TRigaCorr& c : corr_)
        if (c.MatchRigDoc != 1 && c.LineaDocMatch == corrente.Linea && c.IDDocMatch == corrente.ID)
            righeFattura.push_back(c.NRiga);
    eseguiComando(PassiSegnaDocumento(fattura_.ID, righeFattura, documento));
    // corrente is a copy made before the refresh, so it still names the document once the table's
    // contents have changed.
    AggiornaGriglie();
    // The first row of the document, when it is still listed.
    if (!TabDatiColl.locate({QStringLiteral("Linea"), QStringLiteral("ID")}, {corrente.Linea, corrente.ID}))
        TabDatiColl.first();
}

void TMatchFattureForm::segnaRigaColl()
{
    // Ties the current rows of the two grids by the user's choice alone, with no comparison of
    // code, quantity or amount. A current row is needed in both grids, and a missing one in either
    // gives the same message.
    TRigaColl r;
    TRigaCorr c;
    if (!rigaCollCorrente(r) || !rigaCorrCorrente(c)) {
        Avviso(QStringLiteral("Nessun documento selezionato"));
        return;
    }
    if (r.MatchRigDoc == 1) {
        Avviso(QStringLiteral("La riga corrente del documento collegato risulta essere già in match"));
        return;
    }
    if (!Conferma(QStringLiteral("Associo riga documento corrente a riga fattura corrente anche se non accoppiate da "
                                 "alcun valore di riferimento?")))
        return;
    eseguiComando(PassiSegnaRigaColl(fattura_.ID, c.NRiga, r));
    AggiornaGriglie();
    GridCorr->viewport()->update();
    GridColl->viewport()->update();
}

// ---------------------------------------------------------------- cancellation

void TMatchFattureForm::ButtonAnnullaStatusMatchClick()
{
    if (!scritturaConsentita()) return;
    TAnnullamentoMatch opzione;
    TRigaCorr c;
    TRigaColl r;
    // Read once, before the loop: the dialog is modal, so the selection does not change between
    // attempts. When a grid has no current row, c or r keeps its defaults and the flag makes the
    // switch refuse the options that need it.
    const bool conCorr = rigaCorrCorrente(c);
    const bool conColl = rigaCollCorrente(r);
    // Each turn builds a new dialog. The loop ends with an accepted option; cancelling, or a
    // refusal that does not ask again, leaves the method.
    for (;;) {
        {
            TMatchFattureAnnStatusForm d(this, icona());
            if (d.showModal() != plat::mrOk) return;
            opzione = d.Opzione();
        }
        // A refusal either asks again or ends the command.
        bool ancora = false;
        switch (opzione) {
        // The opposite condition of the other three options: this one needs a status, they need
        // none. With a status assigned, choosing RigaFatt warns and asks again, while Tutto goes
        // through; without one it is the reverse. No current row is required here.
        case TAnnullamentoMatch::Tutto:
            if (StatusFattura == 0) {
                Avviso(QStringLiteral("La fattura corrente non ha uno status assegnato: non è possibile annullare lo "
                                      "status match con l'opzione \"Tutto\""));
                ancora = true;
            }
            break;
        case TAnnullamentoMatch::RigaFattERigaColl:
            if (StatusFattura != 0) {
                Avviso(kSoloTutto);
                ancora = true;
            } else if (!conCorr || c.MatchRigDoc == 0) {
                // The invoice row is tested first, so when neither row has a match only this
                // message appears. It ends the command instead of asking again.
                Avviso(kRigaFattSenzaMatch);
                return;
            } else if (!conColl || r.MatchRigDoc == 0) {
                Avviso(kRigaCollSenzaMatch);
                return;
            }
            break;
        case TAnnullamentoMatch::RigaFatt:
            if (StatusFattura != 0) {
                Avviso(kSoloTutto);
                ancora = true;
            } else if (!conCorr || c.MatchRigDoc == 0) {
                Avviso(kRigaFattSenzaMatch);
                return;
            }
            break;
        case TAnnullamentoMatch::RigaColl:
            if (StatusFattura != 0) {
                Avviso(kSoloTutto);
                ancora = true;
            } else if (!conColl || r.MatchRigDoc == 0) {
                Avviso(kRigaCollSenzaMatch);
                // Asks again, whereas the same missing match under RigaFattERigaColl ends the
                // command.
                ancora = true;
            }
            break;
        }
        if (!ancora) break;
    }
    // One call serves all options. Under Tutto, c and r may hold only defaults, so PassiAnnulla
    // must not rely on them for that option. The grids are refreshed even if the command failed.
    eseguiComando(PassiAnnulla(opzione, fattura_.ID, c.NRiga, r));
    AggiornaGriglie();
}

// ---------------------------------------------------------------- keys

bool TMatchFattureForm::eventFilter(QObject* watched, QEvent* ev)
{
    // Whatever is not a plain F4 on the amount column of the documents grid goes to the base
    // class, so the grid's other keys keep working.
    if (watched != GridColl || ev->type() != QEvent::KeyPress) return plat::Form::eventFilter(watched, ev);
    auto* e = static_cast<QKeyEvent*>(ev);
    // F4 with a modifier is passed on, which leaves combinations such as Alt+F4 to the platform.
    if (e->key() != Qt::Key_F4 || e->modifiers() != Qt::NoModifier) return plat::Form::eventFilter(watched, ev);
    const QModelIndex i = GridColl->currentIndex();
    // The column is found by its field, so the test still holds if the columns are rearranged in
    // the model.
    if (!i.isValid() || i.column() != ModelloColl->columnOfField(QStringLiteral("Importo")))
        return plat::Form::eventFilter(watched, ev);
    TRigaColl r;
    // Returning true consumes the key even with no current row, so the grid does not act on it.
    if (!rigaCollCorrente(r)) return true;
    // Qt does not support exceptions leaving an event handler, so the editing commands run inside
    // the guard.
    plat::runGuarded(
        [this, &r] {
            if (r.TipoImporto == ImportoDaLavSuNote) ModificaValoreLavorazione();
            else ModificaImportoRiga();
        },
        this);
    return true;
}

} // namespace warf
