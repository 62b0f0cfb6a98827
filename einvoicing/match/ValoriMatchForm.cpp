// The matching window's corrections of a document row: the value of the
// processing in its notes and its unit price, each logged.
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "documents/core/lert/DMLert.h"
#include "einvoicing/match/ComandiMatch.h"
#include "einvoicing/match/DialoghiMatch.h"
#include "einvoicing/match/MatchFattureForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The progress window of a correction: one line, no bar, no cancel.
void preparaAvanzamento(TInfoElabForm& info, const QString& testo)
{
    info.BarraProgresso->hide();
    info.ButtonAnnulla->hide();
    info.Label2->setAlignment(Qt::AlignCenter);
    info.Label2->setText(testo);
    info.show();
    // show() only schedules the painting. The work that follows runs on this same thread without
    // going back to the event loop, so the text has to be drawn now.
    TInfoElabForm::ElaboraEventi();
}

// Turns the proposed text back into a number for the log's initial value. Text that does not
// parse, the empty one included, counts as 0 instead of stopping the correction.
double numeroOZero(const QString& testo)
{
    double v = 0;
    return plat::strToFloat(testo, v) ? v : 0;
}

} // namespace

// Common gate of both corrections. The status and match refusals show their own message here, so
// the callers just leave. The row's mark is checked last: a row with MatchRigDoc 1 is already
// matched and keeps its values.
bool TMatchFattureForm::modificaConsentita(const TRigaColl& r)
{
    if (!scritturaConsentita()) return false;
    if (StatusFattura != 0) {
        Avviso(QStringLiteral("La fattura corrente ha uno status assegnato: per poter effettuare delle modifiche bisogna "
                              "prima annullare lo status corrente"));
        return false;
    }
    if (r.MatchRigDoc == 1) {
        Avviso(QStringLiteral("La riga corrente ha già delle informazioni di match"));
        return false;
    }
    return true;
}

// Rewrites the value inside the "<LAV:" tag of the row's notes, then recalculates the serial
// unless the switch disables it, then logs. Each path returns true, be it a refusal, a cancel or
// an error already shown, so the result does not tell whether anything changed.
bool TMatchFattureForm::ModificaValoreLavorazione()
{
    TRigaColl r;
    if (!rigaCollCorrente(r) || !modificaConsentita(r)) return true;
    // The recalculation further down starts from the serial. The check holds even when
    // recalculations are switched off.
    if (r.Seriale.isEmpty()) {
        Avviso(QStringLiteral("La riga corrente non ha un seriale di riferimento"));
        return true;
    }
    QString tabella, chiave, quantita;
    if (!TabellaRigheMatch(r.TipoLinea, tabella, chiave, quantita)) return true;
    plat::Database& db = contesto()->IBDatabase1;
    const ParametriSql perRiga{{QStringLiteral("ID"), r.ID}, {QStringLiteral("NRIGA"), r.NRiga}};
    // Table and key column are identifiers, which SQL cannot bind, so they are joined into the
    // text; the row's own values go in as parameters. The same condition serves the read and the
    // update, so both hit the same row.
    const QString dove = QStringLiteral(" WHERE %1 = :ID AND NRIGA = :NRIGA").arg(chiave);
    QString note;
    // The notes are read from the table, not taken from the grid. A null note, or a row that is no
    // longer there, leaves the text empty and ends in the refusal below.
    LeggiRiga(db, QStringLiteral("SELECT NOTE FROM ") + tabella + dove, perRiga,
              [&](const plat::Statement& s) { note = s.field(0).isNull() ? QString() : s.field(0).asString(); });
    if (!note.contains(QLatin1String("<LAV:"))) {
        Avviso(QStringLiteral("La riga corrente non ha una lavorazione modificabile"));
        return true;
    }

    // Kept apart from the answer because the log needs it later as the initial value.
    const QString proposto = ValorePropostoMatch(r.Importo, r.Quantita);
    QString risposta = proposto;
    double valore = 0;
    // Only a valid number or a cancel ends the loop. The answer is not reset between rounds, so a
    // refused text comes back for correction.
    for (;;) {
        if (!InputQuery(QStringLiteral("Assegnazione valore"),
                        QStringLiteral("Inserire il valore da abbinare alla lavorazione nelle note della riga corrente"),
                        risposta, this))
            return true;
        risposta = risposta.trimmed();
        if (risposta.isEmpty()) {
            Avviso(QStringLiteral("Specificare un valore"));
            continue;
        }
        const int punto = risposta.indexOf(QLatin1Char('.'));
        // Only the first point becomes a comma, so it is read as the decimal separator: "1.5"
        // gives 1,5, and "1.234" is a little over one, not a thousand.
        if (punto >= 0) risposta[punto] = QLatin1Char(',');
        // The finite check keeps an infinity or a NaN from being written into the notes, should
        // the parser accept one.
        if (!plat::strToFloat(risposta, valore) || !std::isfinite(valore)) {
            Avviso(QStringLiteral("Specificare un valore valido"));
            continue;
        }
        break;
    }

    // The value enters the notes in the module's own number form.
    const QString nuove = RiscriviLavorazione(note, plat::floatToStr(valore));
    ParametriSql p = perRiga;
    p.push_back({QStringLiteral("NOTE"), nuove});
    try {
        // A call of its own ahead of the recalculation: if it fails, neither the recalculation nor
        // the log runs.
        EseguiPassiMatch(db, {{QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET NOTE = :NOTE") + dove, p,
                               QStringLiteral("Errore interno durante il salvataggio delle modifiche:\r")}});
    } catch (const std::exception& e) {
        Errore(TestoErroreMatch(e));
        return true;
    }

    TInfoElabForm info(this);
    const bool ricalcolo = !CheckDisabilitaRicalcoli->isChecked();
    if (ricalcolo) {
        preparaAvanzamento(info, QStringLiteral("Ricalcolo in corso"));
        // Runs one recalculation step. On failure it hides the progress window first, so that it
        // does not stay up beside the error box, then puts the step's own text before the error's.
        auto passo = [&](const QString& errore, const std::function<void()>& f) {
            try {
                f();
                return true;
            } catch (const std::exception& e) {
                info.hide();
                Errore(errore + TestoErroreMatch(e));
                return false;
            }
        };
        // The || makes the order binding: the serial is recalculated only after the raw-material
        // values have been synchronised. If either step fails the grids are reloaded and the
        // method leaves before the log entry.
        if (!passo(QStringLiteral("Sincro valori seriali materie prime fallito:\r"), [&] {
                ModuloDocumenti->SincroValoriSerMatPrima(r.Linea, QString::number(r.ID), QString::number(r.NRiga));
            }) ||
            !passo(QStringLiteral("Ricalcolo seriale fallito:\r"),
                   [&] { ModuloDocumenti->StepCambioValoriSuComandaProduzione(r.Seriale); })) {
            AggiornaGriglie();
            return true;
        }
    }

    TVoceLogMatch voce;
    voce.Operatore = contesto()->GetNumUser();
    voce.IDFattura = fattura_.ID;
    // The row as it was before the correction; the new value travels only in ValoreFinale.
    voce.Riga = r;
    voce.ValoreIniziale = numeroOZero(proposto);
    voce.ValoreFinale = valore;
    voce.Ricalcolato = ricalcolo;
    try {
        // A failed log entry is reported but undoes nothing, and the grids are still reloaded.
        EseguiPassiMatch(db, {PassoLogMatch(voce)});
    } catch (const std::exception& e) {
        info.hide();
        Errore(TestoErroreMatch(e));
    }
    info.hide();
    AggiornaGriglie();
    return true;
}

// Asks for a new unit price and carries it through the row's amount and, for a DCAR row, the
// document's total, the stock movement and the article's progressives, then logs it. Like the
// other correction it returns true on each path.
bool TMatchFattureForm::ModificaImportoRiga()
{
    TRigaColl r;
    if (!rigaCollCorrente(r) || !modificaConsentita(r)) return true;
    if (r.CodiceArticolo.isEmpty()) {
        Avviso(QStringLiteral("La riga corrente non ha un articolo di riferimento"));
        return true;
    }
    QString tabella, chiave, colonnaQuantita;
    if (!TabellaRigheMatch(r.TipoLinea, tabella, chiave, colonnaQuantita)) return true;
    const QString proposto = ValorePropostoMatch(r.Importo, r.Quantita);
    double prezzo = 0;
    {
        // The row holds whole numbers: discounts and quantity in hundredths, the amount in
        // thousandths. Quantita 250 reaches the dialog as 2.5 and Importo 40500 as 40.5. The
        // enclosing block destroys the dialog before the progress window appears.
        TMultivalDocForm d(this, double(r.Sconto1) / 100, double(r.Sconto2) / 100, double(r.Sconto3) / 100,
                           double(r.Quantita) / 100, double(r.Importo) / 1000, quint8(decimali_));
        if (d.showModal() != plat::mrOk) return true;
        if (!d.PrezzoUnitario(prezzo)) return true;
    }

    TInfoElabForm info(this);
    preparaAvanzamento(info, QStringLiteral("Aggiornamento in corso"));
    plat::Database& db = contesto()->IBDatabase1;
    const ParametriSql perRiga{{QStringLiteral("ID"), r.ID}, {QStringLiteral("NRIGA"), r.NRiga}};
    const QString dove = QStringLiteral(" WHERE %1 = :ID AND NRIGA = :NRIGA").arg(chiave);
    try {
        // Declared inside the try, so the scope and the transaction are already gone when the
        // handler below opens its error box.
        TransazionePropria tr(&db);
        // Gives a failed statement the text of its own step and rethrows it as ErroreMatch, so a
        // single handler shows the errors of all the steps.
        auto esegui = [&](TAmbitoScrittura& ambito, const QString& sql, const ParametriSql& p, const QString& errore) {
            try {
                ambito.Esegui(sql, p);
            } catch (const ErroreScrittura& e) {
                throw ErroreMatch(errore + e.testo());
            }
        };
        // One scope to the end: committed once, or twice when the movement
        // is committed for the recalculation, which reads committed rows.
        TAmbitoScrittura ambito(db, tr.tr);
        {
            // The price goes first because the next statement computes IMPORTO from the stored
            // PREZZOUNITARIO. Price 20, quantity 2 and discounts 10, 5 and 0 give 20 * 2 * 0.9 *
            // 0.95 = 34.2. A null price, quantity or discount counts as 0.
            ParametriSql p = perRiga;
            p.push_back({QStringLiteral("PREZZO"), prezzo});
            esegui(ambito, QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET PREZZOUNITARIO = :PREZZO") + dove, p,
                   QStringLiteral("Errore interno durante l'aggiornamento del prezzo nella riga:\r"));
            // The database computes the amount from the stored row.
            esegui(ambito,
                   QStringLiteral("UPDATE %1 SET IMPORTO = CAST(COALESCE(PREZZOUNITARIO, 0) AS DOUBLE PRECISION) * "
                                  "COALESCE(%2, 0) * ((100 - COALESCE(SCONTO, 0)) / 100e0 * (100 - COALESCE(SCONTO2, 0)) "
                                  "/ 100e0 * (100 - COALESCE(SCONTO3, 0)) / 100e0)")
                           .arg(tabella, colonnaQuantita) +
                       dove,
                   perRiga, QStringLiteral("Errore interno durante l'aggiornamento dell'importo nella riga:\r"));
            // Only these rows have a document total and a stock movement to bring up to date here;
            // other types go straight to the log. The total is summed again from the rows, so it
            // must follow the new IMPORTO.
            if (r.TipoLinea == QLatin1String("DCAR")) {
                esegui(ambito,
                       QStringLiteral("UPDATE DDTCAR SET TOTALEIMPONIBILE = (SELECT SUM(IMPORTO) FROM RIGHEDDTCAR "
                                      "WHERE CODICEDOCUMENTO = :ID) WHERE ID = :ID"),
                       {{QStringLiteral("ID"), r.ID}},
                       QStringLiteral("Errore interno durante il ricalcolo dell'importo totale del documento:\r"));
                // The row's stock movement, seen by this transaction.
                QString movimento, magazzino;
                {
                    plat::Statement s(&db, &tr.tr);
                    ImpostaIstruzione(s, QStringLiteral("SELECT M.ID, M.MAGAZZINO FROM RIGHEDDTCAR R JOIN MOVMAG M ON "
                                                        "M.ID = R.RIFMOVMAG WHERE R.CODICEDOCUMENTO = :ID AND "
                                                        "R.NRIGA = :NRIGA"),
                                      perRiga);
                    s.execQuery();
                    // A row without a linked movement gives no record: movimento stays empty and
                    // the whole stock part is skipped.
                    if (!s.eof()) {
                        movimento = s.field(0).asString();
                        magazzino = s.field(1).isNull() ? QString() : s.field(1).asString().trimmed();
                    }
                    s.close();
                }
                if (!movimento.isEmpty()) {
                    const QString apertura = ModuloDocumenti->AperturaMagazzino(magazzino);
                    esegui(ambito, QStringLiteral("UPDATE MOVMAG SET PREZZO = :PREZZO WHERE ID = :ID"),
                           {{QStringLiteral("PREZZO"), prezzo}, {QStringLiteral("ID"), movimento.toLongLong()}},
                           QStringLiteral("Errore interno durante l'aggiornamento del prezzo del movimento di carico "
                                          "magazzino:\r"));
                    // The recalculation reads committed movements.
                    ambito.Conferma();
                    QString messaggio;
                    TDataModuleWarf* warf = ModuloDocumenti->ModuloMagazzino;
                    // An absent warehouse module counts as a failed recalculation, with an empty
                    // messaggio. The throw does not undo what was confirmed just above: price,
                    // amount, total and movement stay stored.
                    if (!warf ||
                        !warf->RicalcoloProgMagTr(magazzino, apertura, QString(), plat::dateToStr(QDate::currentDate()),
                                                  r.CodiceArticolo, QString(), messaggio, tr.tr))
                        throw ErroreMatch(QStringLiteral("Impossibile ricalcolare i progressivi dell'articolo \"") +
                                          r.CodiceArticolo + QStringLiteral("\"\r") + messaggio);
                }
            }
        }
        TVoceLogMatch voce;
        voce.Operatore = contesto()->GetNumUser();
        voce.IDFattura = fattura_.ID;
        voce.Riga = r;
        voce.ValoreIniziale = numeroOZero(proposto);
        voce.ValoreFinale = prezzo;
        // This correction does not look at the switch that disables recalculations.
        voce.Ricalcolato = true;
        const TPassoMatch log = PassoLogMatch(voce);
        // Written in the same scope as the data. Without a stock movement, price and log entry are
        // confirmed together; with one, this second confirmation covers the progressives and the
        // entry.
        esegui(ambito, log.Sql, log.Parametri, log.Errore);
        ambito.Conferma();
    } catch (const std::exception& e) {
        info.hide();
        Errore(TestoErroreMatch(e));
    }
    info.hide();
    // Reached after a failure too, since part of the work may already be confirmed and the grids
    // must show what is stored.
    AggiornaGriglie();
    return true;
}

} // namespace warf
