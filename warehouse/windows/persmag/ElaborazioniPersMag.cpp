// The maintenance runs of the warehouse settings window: the two price
// histories brought in line with the article register, and the sales price
// recalculated from the base discounts of a price tier on a filtered set of
// articles.
#include <cmath>

#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/persmag/PersMagForm.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
// The runs rewrite stored prices: Enter answers No.
bool conferma(const QString& t) { return Conferma(t, TPredefinito::No); }

// verificaListino compares these names exactly, case included, so a list called "Storico prezzi
// vendita" is turned down with the message that quotes the expected name.
const QString kStoricoVendita = QStringLiteral("STORICO PREZZI VENDITA");
const QString kStoricoPubblico = QStringLiteral("STORICO PREZZI AL PUBBLICO");

// The window takes no input while a run holds it.
class Occupata {
public:
    // Disabling lasts as long as the object, so early returns and exceptions also give the window
    // back. The destructor enables the widget without looking at its earlier state, so this is
    // meant for a window that was enabled.
    explicit Occupata(QWidget* w) : w_(w) { w_->setEnabled(false); }
    ~Occupata() { w_->setEnabled(true); }

private:
    // Not owned; the widget must outlive this object, which holds here because both uses are
    // locals of the form's own methods.
    QWidget* w_;
};

// Reads a database value as a price or percentage that arithmetic can use: null, a value that will
// not convert, and infinity or NaN all become 0. The callers test for "> 0", so an unusable value
// takes the same path as a missing one.
double numero(const plat::Value& f)
{
    if (f.isNull()) return 0;
    try {
        const double v = f.asFloat();
        return std::isfinite(v) ? v : 0;
    } catch (...) {
        return 0;
    }
}

// The filter lines joined by "AND", each line as written.
QString condizioni(const QString& filtro)
{
    QStringList righe;
    // Splitting on the line feed and dropping carriage returns handles both line-end styles.
    // "A=1", a blank line and "B=2" give "A=1", "AND", "B=2" on three lines.
    for (const QString& r : filtro.split(QLatin1Char('\n'))) {
        const QString t = QString(r).remove(QLatin1Char('\r'));
        // Blank lines are skipped because each would leave an AND with no condition beside it.
        // Trimming serves the test only; the line is kept with its own spaces.
        if (!t.trimmed().isEmpty()) righe << t;
    }
    return righe.join(QStringLiteral("\nAND\n"));
}

// Which check of a history list id failed; empty when it is acceptable.
enum class EsitoListino { Ok, Vuoto, Mancante, Nome, Tipo };

// Runs the checks from cheapest to most specific and stops at the first that fails: text present,
// whole number, row in LISTSC, name, type. nome and tipo are filled only once a row is found, so
// they carry meaning for the results Nome, Tipo and Ok alone.
EsitoListino verificaListino(TTabXForm* ctx, const QString& testo, const QString& nomeAtteso, QString& nome, QString& tipo)
{
    if (testo.trimmed().isEmpty()) return EsitoListino::Vuoto;
    bool ok = false;
    const qint64 id = testo.trimmed().toLongLong(&ok);
    // Text that is not a number, such as "12a", cannot be an ID and is reported like an ID with no
    // row.
    if (!ok) return EsitoListino::Mancante;
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    q.setSql(QStringLiteral("SELECT NOME,TIPO FROM LISTSC WHERE ID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.execQuery();
    if (q.eof()) return EsitoListino::Mancante;
    nome = q.field(0).asString();
    tipo = q.field(1).asString();
    if (nome != nomeAtteso) return EsitoListino::Nome;
    if (tipo != QLatin1String("N")) return EsitoListino::Tipo;
    return EsitoListino::Ok;
}

// Turns the result of verificaListino into at most one warning and returns true only for Ok, so
// the caller can return at once on false. nome and tipo must stay references: the call that fills
// them sits in the same argument list, and copies could be taken before it has run.
bool messaggioListino(EsitoListino e, const QString& nomeAtteso, const QString& nome, const QString& tipo,
                      const QString& vuoto, const QString& mancante)
{
    switch (e) {
    case EsitoListino::Ok: return true;
    case EsitoListino::Vuoto: avviso(vuoto); return false;
    case EsitoListino::Mancante: avviso(mancante); return false;
    case EsitoListino::Nome:
        avviso(QStringLiteral("Il listino indicato si chiama \"") + nome + QStringLiteral("\".\r\nSceglierne uno che si chiama \"") +
               nomeAtteso + QStringLiteral("\""));
        return false;
    case EsitoListino::Tipo:
        avviso(QString::fromUtf8("Il listino indicato è di tipo \"") + tipo +
               QStringLiteral("\".\r\nSceglierne uno di tipo \"N\""));
        return false;
    }
    // Reached by no named value of the enum; it gives the function a result on every path and
    // counts anything unexpected as a refusal.
    return false;
}

} // namespace

void TPersMagForm::ButtonSincListStoPrVenClick()
{
    if (CheckBoxSoloAggStorico->isChecked())
        ElaboraSoloStoricoPrezziVendita();
    else
        ElaboraStoricoPrezziVendita();
}

void TPersMagForm::ButtonElaboraStPrezziPubblClick() { ElaboraStoricoPrezziPubblico(); }
// The argument selects the run in elaboraStorico: 0 synchronises the sales price history, 1 forces
// it, 2 handles the public price history.
void TPersMagForm::ElaboraStoricoPrezziVendita() { elaboraStorico(0); }
void TPersMagForm::ElaboraSoloStoricoPrezziVendita() { elaboraStorico(1); }
void TPersMagForm::ElaboraStoricoPrezziPubblico() { elaboraStorico(2); }

// Walks the whole article register and hands each article's price to a history operation of the
// data module, chosen by tipo and, for the public list, by two check boxes. It stops at the first
// failure or when the user cancels, then rolls back or commits whatever is still pending.
void TPersMagForm::elaboraStorico(int tipo)
{
    if (!ModificaConsentita()) return;
    const bool pubblico = tipo == 2;
    const QString idListino = (pubblico ? EditIDListStoPrPubl : EditIDListStoPrVen)->text().trimmed();
    if (idListino.isEmpty()) {
        avviso(QStringLiteral("Specificare prima un ID listino"));
        return;
    }
    if (!conferma(QStringLiteral("Avviare l'elaborazione?"))) return;

    const bool soloPubblico = CheckBoxSoloAggStoricoPubblico->isChecked();
    // The forcing box counts only together with the history-only box; ticked alone it leaves the
    // run on SincStoricoPubbl. Both are read once before the loop, so every article is treated
    // alike.
    const bool forzaPubblico = soloPubblico && CheckAggStoPubblicoPrezzoPres->isChecked();
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    // Declared before the progress frame, so it is destroyed after it: the window takes input
    // again only when the frame is gone and the closing message has been answered.
    Occupata occupata(this);
    bool fallito = false, annullato = false;
    // The batch-run frame: the progress window, its bar and its cancel.
    TElaborazioneFasi fasi(this, nullptr, 1);
    TInfoElabForm& info = fasi.Info();
    try {
        ctx->IBTransaction1.startIfNeeded();
        qint64 totale = 0;
        {
            plat::Statement c(&ctx->IBDatabase1, &ctx->IBTransaction1);
            c.setSql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG"));
            c.execQuery();
            totale = c.field(0).asInt64();
        }
        info.Label1->setText(QStringLiteral("Analisi articolo in corso . . ."));
        info.Label2->setAlignment(Qt::AlignLeft);
        fasi.MostraAvanzamento();
        fasi.Mostra();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // Both queries put the price in third place, which lets the loop read it by position as
        // field 2 whichever list is being processed. A change to the column order must keep that.
        q.setSql(pubblico ? QStringLiteral("SELECT CODICE,ESTENSIONE,PREZZOLISTINOFORNITORE FROM ANAMAG")
                          : QStringLiteral("SELECT CODICE,ESTENSIONE,PREZZOVENDITA FROM ANAMAG"));
        q.open();
        // Every row is read before the first write, so that the history
        // operations' commits never disturb the cursor.
        q.fetchAll();
        qint64 n = 0;
        while (!q.eof() && !fallito && !annullato) {
            const QString codice = q.fieldByName(QStringLiteral("CODICE")).asString();
            const QString estensione = q.fieldByName(QStringLiteral("ESTENSIONE")).asString();
            const QString prezzo = plat::floatToStr(numero(q.field(2)->typed()));
            bool ok = false;
            switch (tipo) {
            case 0: ok = dm->SincStoricoVendita(codice, estensione, prezzo, idListino, false); break;
            case 1: ok = dm->AggiornaStoricoPrezziVenditaForza(codice, estensione, idListino, prezzo); break;
            default:
                if (forzaPubblico)
                    ok = dm->AggiornaStoricoPrezziVenditaForza(codice, estensione, idListino, prezzo);
                else if (soloPubblico)
                    ok = dm->SincStoricoPubblico(codice, estensione, prezzo, idListino, false);
                else
                    ok = dm->SincStoricoPubbl(codice, estensione, prezzo, idListino, false);
            }
            if (!ok) {
                errore(QStringLiteral("Errore interno durante la sincronizzazione prezzi tra anagrafica magazzino e listino "
                                      "per l'articolo ") +
                       codice + QStringLiteral(" ") + estensione);
                // The loop ends through its condition rather than here, so the failing row is
                // still counted and its number stays on the progress label.
                fallito = true;
            }
            q.next();
            ++n;
            // n has already been raised, so the first article reads "Articolo 1 di 500" when the
            // register holds 500.
            const QString riga = QStringLiteral("Articolo %1 di %2").arg(n).arg(totale);
            // After a failure only the label is refreshed; Avanza is not called, so a cancel
            // cannot be recorded on top of the error. Otherwise a false result from Avanza means
            // the user cancelled.
            if (fallito)
                info.Label2->setText(riga);
            else if (!fasi.Avanza(n, totale > 0 ? totale : n, riga))
                annullato = true;
        }
        q.close();
    } catch (const std::exception& e) {
        errore(QString::fromUtf8(e.what()));
        fallito = true;
    }
    if (fallito || annullato) {
        // Undoes what is pending since the last commit; work that the history operations have
        // already committed stays. A failing rollback is swallowed, as the run has already ended
        // and any error has been shown.
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (...) {
        }
    }
    fasi.Nascondi();
    if (!fallito && !annullato) {
        try {
            // The history operations may have closed the transaction themselves, so the commit is
            // attempted only while one is active.
            if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commitRetaining();
        } catch (const std::exception& e) {
            errore(QString::fromUtf8(e.what()));
            // Leaves before the completion message, which must appear only after a successful
            // commit.
            return;
        }
        plat::messageDlg(QStringLiteral("Elaborazione completata"), plat::MsgType::Information, plat::mbOK);
    }
}

// Works in two stages. First the filter, both history lists, the base discount switch, the price
// tier and the number of matching articles are checked, each failure ending the method with its
// own warning. After confirmation each article gets its public price history, its discounts, its
// new sales price and its sales price history, in that order.
void TPersMagForm::ButtonRicalcoloClick()
{
    if (!ModificaConsentita()) return;
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    // The filter is kept whatever the checks below decide.
    const QString filtro = MemoFiltro->toPlainText();
    ctx->SettaValoreMTabX(QString::fromLatin1(ChiaviPersMag::FiltroRicalcoli), filtro, false);

    const QString dove = condizioni(filtro);
    // Without this stop the statements below would end in a bare WHERE and fail as SQL.
    if (dove.trimmed().isEmpty()) {
        avviso(QStringLiteral("Attenzione: impostare dei criteri di filtro"));
        return;
    }
    const QString idVendita = EditIDListStoPrVen->text().trimmed();
    const QString idPubblico = EditIDListStoPrPubl->text().trimmed();
    const QString idFascia = EditIDFasciaScoBase->text().trimmed();
    try {
        QString nome, tipo;
        if (!messaggioListino(verificaListino(ctx, idVendita, kStoricoVendita, nome, tipo), kStoricoVendita, nome, tipo,
                              QStringLiteral("Attenzione: specificare un listino storico prezzi vendita"),
                              QStringLiteral("Attenzione: specificare un listino storico prezzi vendita esistente")))
            return;
        if (!messaggioListino(verificaListino(ctx, idPubblico, kStoricoPubblico, nome, tipo), kStoricoPubblico, nome, tipo,
                              QStringLiteral("Attenzione: Specificare un listino storico prezzi listino"),
                              QStringLiteral("Attenzione: specificare un listino storico prezzi listino esistente")))
            return;
        if (!CheckAbilitaScoBasePrVendita->isChecked()) {
            avviso(QStringLiteral("Attenzione: abilitare sconti base per calcolo prezzo vendita"));
            return;
        }
        if (idFascia.isEmpty()) {
            avviso(QStringLiteral("Attenzione: specificare una fascia con listino sconti base"));
            return;
        }
        bool ok = false;
        const qint64 fascia = idFascia.toLongLong(&ok);
        // Stays false both for text that is not a number and for an ID without a row, so the two
        // cases share one warning. The query can rely on an active transaction because
        // verificaListino has started it if needed.
        bool esiste = false;
        if (ok) {
            plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            q.setSql(QStringLiteral("SELECT NOME FROM FASCESC WHERE ID = :ID"));
            q.setParam(QStringLiteral("ID"), fascia);
            q.execQuery();
            esiste = !q.eof();
        }
        if (!esiste) {
            avviso(QStringLiteral("Attenzione: specificare una fascia con listino sconti base esistente"));
            return;
        }

        qint64 totale = 0;
        {
            // Uses the same condition text as the later SELECT, so the number the user confirms
            // matches the set to be processed. It is also the first statement to run the filter,
            // so a malformed one fails here, before the progress window opens or a price changes.
            plat::Statement c(&ctx->IBDatabase1, &ctx->IBTransaction1);
            c.setSql(QStringLiteral("SELECT COUNT(*) AS TOT\nFROM ANAMAG\nWHERE\n") + dove);
            c.execQuery();
            totale = c.field(0).asInt64();
        }
        if (totale == 0) {
            avviso(QStringLiteral("Attenzione: nessun articolo di magazzino rilevato con i criteri impostati"));
            return;
        }
        if (!conferma(QStringLiteral("Individuati ") + QString::number(totale) + QStringLiteral(" articoli con il filtro ") +
                      QStringLiteral("impostato.") + QStringLiteral("\r\n") + QStringLiteral("Avviare il ricalcolo?")))
            return;

        Occupata occupata(this);
        TElaborazioneFasi fasi(this, nullptr, 1);
        TInfoElabForm& info = fasi.Info();
        // This run cannot be cancelled.
        fasi.MostraAvanzamento();
        info.ButtonAnnulla->hide();
        info.Label2->setAlignment(Qt::AlignLeft);
        fasi.Mostra();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(QStringLiteral("SELECT ID,CODICE,ESTENSIONE,PREZZOLISTINOFORNITORE,\nNETTOPIUONERI,PERCRICARICOVENDITA\n"
                                "FROM ANAMAG\nWHERE\n") +
                 dove);
        q.open();
        // The rows are taken in full before the loop because the loop updates ANAMAG itself, and a
        // filter on the sales price could otherwise be affected by the run's own changes.
        q.fetchAll();
        const int decimali = dm->Decimali;
        bool fallito = false;
        qint64 n = 0;
        while (!q.eof() && !fallito) {
            ++n;
            const QVariant id = q.fieldByName(QStringLiteral("ID")).value();
            const QString codice = q.fieldByName(QStringLiteral("CODICE")).asString();
            const QString estensione = q.fieldByName(QStringLiteral("ESTENSIONE")).asString();
            const double listino = numero(q.fieldByName(QStringLiteral("PREZZOLISTINOFORNITORE")).typed());
            const double costo = numero(q.fieldByName(QStringLiteral("NETTOPIUONERI")).typed());
            const double ricarico = numero(q.fieldByName(QStringLiteral("PERCRICARICOVENDITA")).typed());
            info.Label1->setText(QStringLiteral("Articolo: ") + codice + QStringLiteral(" ") + estensione);
            fasi.Avanza(n, totale, QStringLiteral("%1 di %2").arg(n).arg(totale));

            // Prices reach the history operations as plain numbers in the
            // library's format, never with thousands separators.
            if (!dm->AggiornaStoricoPrezziPubblico(codice, estensione, idPubblico, plat::floatToStr(listino), false)) {
                fallito = true;
                break;
            }

            // Reset for every article: when no usable discount row comes back they stay 0 and the
            // price is computed from cost and markup instead.
            double d1 = 0, d2 = 0, d3 = 0;
            {
                plat::Statement p(&ctx->IBDatabase1, &ctx->IBTransaction1);
                p.setSql(QStringLiteral("SELECT PREZZOSCONTATO, SCONTOUNO, SCONTODUE, SCONTOTRE FROM "
                                        "TROVAPREZZICONSCONTI(:FASCIA, :ARTICOLO, :ESTENSIONE, 1, 'NOW')"));
                p.setParam(QStringLiteral("FASCIA"), fascia);
                p.setParam(QStringLiteral("ARTICOLO"), codice);
                // The procedure receives "0" for an article without an extension, while the
                // history operations get the empty text unchanged.
                p.setParam(QStringLiteral("ESTENSIONE"), estensione.isEmpty() ? QStringLiteral("0") : estensione);
                p.execQuery();
                // A price of -1 is treated as no price found, like a missing row or a null. The
                // comparison allows a tiny difference because the value is a floating-point
                // number.
                if (!p.eof() && !p.field(0).isNull() && std::fabs(p.field(0).asFloat() + 1) > 1e-9) {
                    d1 = p.field(1).isNull() ? 0 : p.field(1).asFloat();
                    d2 = p.field(2).isNull() ? 0 : p.field(2).asFloat();
                    d3 = p.field(3).isNull() ? 0 : p.field(3).asFloat();
                }
            }

            QString sql;
            // Statement and values are kept side by side so that the same pair serves both the
            // execution and the error record if it fails.
            std::vector<std::pair<QString, QVariant>> par;
            double nuovo = 0;
            // The first discount decides the method: with d1 at 0 the second and third are
            // ignored, even when filled.
            if (d1 > 0) {
                const double p1 = listino > 0 ? (100 - d1) * (listino / 100) : 0;
                // Discounts apply in cascade, each on the price left by the one before, and a zero
                // discount passes the price through. A list price of 200 with discounts 10, 5 and
                // 0 gives 180, then 171, then 171.
                const double p2 = p1 > 0 ? (d2 > 0 ? (100 - d2) * (p1 / 100) : p1) : 0;
                const double p3 = p2 > 0 ? (d3 > 0 ? (100 - d3) * (p2 / 100) : p2) : 0;
                nuovo = Arrotonda(decimali, p3);
                // The markup is worked back from the price before rounding, so rounding error does
                // not enter twice: 171 on a cost of 100 gives 71. Without a positive cost there is
                // nothing to divide by and it is stored as 0.
                const double ricaricoNuovo = costo > 0 ? Arrotonda(decimali, p3 * 100 / costo - 100) : 0;
                sql = QStringLiteral("UPDATE ANAMAG SET PREZZOVENDITA = :PREZZO, PERCRICARICOVENDITA = :RICARICO WHERE ID = :ID");
                par = {{QStringLiteral("PREZZO"), nuovo}, {QStringLiteral("RICARICO"), ricaricoNuovo}, {QStringLiteral("ID"), id}};
            } else {
                // Without a first discount the price is cost plus the article's stored markup:
                // cost 80 and markup 25 give 100. A markup of 0 or less leaves the cost itself,
                // and no positive cost gives 0.
                const double p = costo > 0 ? (ricarico > 0 ? (100 + ricarico) * (costo / 100) : costo) : 0;
                nuovo = Arrotonda(decimali, p);
                // The markup is an input in this branch, so only the price is written and the
                // stored percentage stays as it was.
                sql = QStringLiteral("UPDATE ANAMAG SET PREZZOVENDITA = :PREZZO WHERE ID = :ID");
                par = {{QStringLiteral("PREZZO"), nuovo}, {QStringLiteral("ID"), id}};
            }
            try {
                plat::Statement u(&ctx->IBDatabase1, &ctx->IBTransaction1);
                u.setSql(sql);
                for (const auto& x : par) u.setParam(x.first, x.second);
                u.execQuery();
                u.close();
            } catch (const std::exception&) {
                SalvaErroreSql(sql, par);
                try {
                    ctx->IBTransaction1.rollbackRetaining();
                } catch (...) {
                }
                errore(QStringLiteral("Errore interno durante il ricalcolo"));
                fallito = true;
                break;
            }
            // Runs after the update and passes the same rounded figure, so the history and the
            // register hold one price. A failure ends the run at this article.
            if (!dm->AggiornaStoricoPrezziVendita(codice, estensione, idVendita, plat::floatToStr(nuovo), false)) {
                fallito = true;
                break;
            }
            q.next();
        }
        q.close();
        fasi.Nascondi();
        if (!fallito) plat::messageDlg(QStringLiteral("Elaborazione completata"), plat::MsgType::Information, plat::mbOK);
    } catch (const std::exception& e) {
        // A filter that is not a valid condition ends here.
        errore(QString::fromUtf8(e.what()));
    }
}

} // namespace warf
