// The repairs of the opening history: each rebuilds one of the three
// things that tie two periods together (closing movements, opening
// movements, an opening's progressives) from another, or deletes one, for
// the selected opening, on one transaction of the command as a whole.
#include <vector>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "inventory/windows/ChiusureStoricoForm.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

namespace {

using finestra_elaborazione::TransazioneComando;

// The sources give a missing extension as '' (through COALESCE), while the tables are written with
// NULL for it. This turns it back on the way in, so that a rewritten row has the same form
// whichever table it came from.
QVariant estensioneONull(const QString& e) { return e.isEmpty() ? QVariant() : QVariant(e); }

// The weighted mean of the checks: a movement without quantity weighs 1.
QString prezzoPesato(const char* quantita, const char* prezzo)
{
    const QString q = QString::fromLatin1(quantita), p = QString::fromLatin1(prezzo);
    // The same replaced weight stands above and below the division. Quantity 4 at price 2 and
    // quantity 0 at price 7 give (4*2 + 1*7) / (4 + 1) = 3.000, so the movement without quantity
    // still counts in the price. When the weights cancel out (5 and -5), NULLIF makes the divisor
    // null and the outer COALESCE gives 0 instead of a division error.
    return QStringLiteral("CAST(COALESCE(SUM(IIF(COALESCE(%1, 0) = 0, 1, %1) * COALESCE(%2, 0)) / "
                          "NULLIF(SUM(IIF(COALESCE(%1, 0) = 0, 1, %1)), 0), 0) AS DECIMAL(15,3))")
        .arg(q, p);
}

// The same three conditions as the deletion of movements and as the source by article. A null
// :DATA equals no row, so an opening without the date counts 0 here and is refused by the checks
// that want movements.
const QString kContaMovimenti =
    QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE MAGAZZINO = :MAG AND CAUSALE = :CAU AND DATA = :DATA");
// Ends inside its WHERE clause on purpose: two repairs append a further " AND ..." to count just
// the rows they are going to copy.
const QString kContaProgressivi =
    QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP");

// The movements of one causal on one day, by article: one value per
// article, as the check weighs them.
QString sorgenteMovimenti()
{
    // The four columns come in the order that the writing functions index: code, extension,
    // quantity, price. Grouping on the coalesced extension puts NULL and '' in one article.
    // Quantities are added up, so movements of 3 and 2 give one row of 5, and the price is their
    // weighted mean.
    return QStringLiteral("SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, ''), SUM(COALESCE(QUANTITA, 0)), ") +
           prezzoPesato("QUANTITA", "PREZZO") +
           QStringLiteral(" FROM MOVMAG WHERE MAGAZZINO = :MAG AND CAUSALE = :CAU AND DATA = :DATA AND "
                          "CODICEARTICOLO IS NOT NULL GROUP BY 1, 2 ORDER BY 1, 2");
}

// The names must stay those of the placeholders in the movement statements: one key serves the
// count, the source and the deletion, which keeps all three on the same rows.
ParametriSql chiaveMovimenti(int magazzino, const QString& causale, const QVariant& data)
{
    return {{QStringLiteral("MAG"), magazzino}, {QStringLiteral("CAU"), causale}, {QStringLiteral("DATA"), data}};
}

ParametriSql chiaveProgressivi(int magazzino, int idApertura)
{
    return {{QStringLiteral("MAG"), magazzino}, {QStringLiteral("IDAP"), idApertura}};
}

// An invalid date goes to the database as null, which no equality matches. The clicks build their
// parameters before the checks have run, so a missing date has to be harmless here rather than
// refused.
QVariant dataONull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// One movement of the causal on `data` from a source row (code, extension,
// quantity, price), named "<nome> <data>".
void scriviMovimento(TAmbitoScrittura& w, int magazzino, const QString& causale, const QDate& data, const QString& nome,
                     const std::vector<QVariant>& riga)
{
    // `riga` needs at least four values, in the order of the sources. The ID comes from the
    // generator, which a rollback does not turn back: a failed repair may leave a gap in the
    // numbers, never a repeated one.
    w.Esegui(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, "
                            "ESTENSIONECODICEART, QUANTITA, PREZZO) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), :MAG, :CAU, "
                            ":DATA, :NOME, :COD, :EST, :Q, :P)"),
             {{QStringLiteral("MAG"), magazzino},
              {QStringLiteral("CAU"), causale},
              {QStringLiteral("DATA"), data},
              {QStringLiteral("NOME"), nome + QLatin1Char(' ') + plat::dateToStr(data)},
              {QStringLiteral("COD"), riga[0]},
              {QStringLiteral("EST"), estensioneONull(riga[1].toString())},
              {QStringLiteral("Q"), riga[2]},
              {QStringLiteral("P"), riga[3]}});
}

// One progressive of the opening from a source row (code, extension,
// quantity, price), the quantity and price in the columns named.
void inserisciProgressivo(TAmbitoScrittura& w, int magazzino, int idApertura, const QVariant& dataApertura,
                          const QString& colonne, const std::vector<QVariant>& riga)
{
    // `colonne` is put into the statement as text, since a column name cannot be a parameter. It
    // must hold exactly two names, quantity first and price second, to line up with :Q and :P. The
    // pair not named (initial or current values) is not set by this insert.
    w.Esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, %1, "
                            "DATAAPERTURA) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), :MAG, :IDAP, :COD, :EST, :Q, :P, :DATA)")
                 .arg(colonne),
             {{QStringLiteral("MAG"), magazzino},
              {QStringLiteral("IDAP"), idApertura},
              {QStringLiteral("COD"), riga[0]},
              {QStringLiteral("EST"), estensioneONull(riga[1].toString())},
              {QStringLiteral("Q"), riga[2]},
              {QStringLiteral("P"), riga[3]},
              {QStringLiteral("DATA"), dataApertura}});
}

} // namespace

// One repair: its checks (read on the command's transaction; the warning of
// the first that fails, or empty), its question, then either the rows of
// `sorgente`, each written by `scrivi` with the bar titled `titolo`, or one
// `eliminazione`.
struct TChiusureStoricoForm::Riparazione {
    // Runs once, before the question, on a transaction that ends before the writing starts. It may
    // also complete the repair: the alignments find the previous opening here, and one of them
    // sets the parameters of its source here, so nothing may read those earlier.
    std::function<QString(plat::Transaction&, const AperturaMagazzino&)> controlli;
    QString domanda;
    QString titolo;
    // Read in full before the first `scrivi`. The first two columns are taken as text and the
    // others as numbers, so a column placed before the extension would shift them all.
    QString sorgente;
    ParametriSql parametriSorgente;
    // The source row's columns: code, extension (as ''), then the values.
    std::function<void(TAmbitoScrittura&, const std::vector<QVariant>&)> scrivi;
    // Used only when `scrivi` is empty: it is `scrivi` that chooses between the two kinds of
    // repair, and a repair that sets both would never run its deletion.
    QString eliminazione;
    ParametriSql parametriEliminazione;
};

// Goes by id and not by date: with openings 3, 7 and 9 of a warehouse, the one before 9 is 7,
// whatever their dates. It reads on the caller's transaction, so it sees the same data as the
// other checks.
std::optional<AperturaMagazzino> TChiusureStoricoForm::precedentePerId(plat::Transaction& tr,
                                                                      const AperturaMagazzino& a)
{
    plat::Statement s(&Contesto()->IBDatabase1, &tr);
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT FIRST 1 IDAPERTURA, DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAG "
                                     "AND IDAPERTURA < :IDAP ORDER BY IDAPERTURA DESC"),
                      {{QStringLiteral("MAG"), a.magazzino}, {QStringLiteral("IDAP"), a.id}});
    s.execQuery();
    std::optional<AperturaMagazzino> q;
    if (!s.eof()) {
        // The closing date is left empty and the opening date stays invalid when the column is
        // null. Callers that write the opening date must pass it through dataONull.
        q = AperturaMagazzino{a.magazzino, s.field(0).asInteger(), {}, {}};
        if (!s.field(1).isNull()) q->apertura = s.field(1).asDate();
    }
    s.close();
    return q;
}

// Takes the hold, runs the checks, asks, then does all the writing on a second transaction with
// one commit. The callers only describe the repair. It returns after the work has ended, which is
// what lets their lambdas refer to local variables of the click.
void TChiusureStoricoForm::eseguiRiparazione(const Riparazione& r)
{
    const AperturaMagazzino a = Selezionata();
    // With no row selected the callers have already built their keys with magazzino 0. Leaving
    // here keeps those keys from reaching a statement.
    if (a.magazzino == 0) {
        plat::messageDlg(QStringLiteral("Selezionare un'apertura"), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    // Held from before the checks to the end of the command.
    std::unique_ptr<TPresaChiusura> presa = finestra_elaborazione::PresaChiusura(db, a.magazzino, this);
    // Without the hold nothing else starts: no transaction is open yet, so there is nothing to
    // undo.
    if (!presa) return;
    // The checks see what others have committed.
    TransazioneComando comando(db);
    // One reference serves both the checks and the work: Termina and Riprendi end and restart the
    // transaction behind it, so between the two it must not be used.
    plat::Transaction& tr = comando.tr;
    // As the closing's: the transaction and the hold end before a message
    // that ends the command (a refusal, a failure, the completion), so that
    // neither waits with it.
    auto termina = [&] {
        // The transaction ends first and the hold after it, so that whoever takes the warehouse
        // next does not find this command's transaction still open.
        comando.Termina();
        presa.reset();
    };
    // Kept apart from the try of the work: up to here nothing has been written and no progress
    // window is up, so a failure only has to end the transaction and the hold.
    try {
        const QString avviso = r.controlli(tr, a);
        if (!avviso.isEmpty()) {
            termina();
            plat::messageDlg(avviso, plat::MsgType::Warning, plat::mbOK, 0, this);
            return;
        }
    } catch (const std::exception& e) {
        termina();
        fallimento(QStringLiteral("Errore interno durante l'elaborazione"), e);
        return;
    }
    // The question waits with the hold alone: the snapshot of the checks
    // ends and a new one starts on "Sì". Nobody wrote a movement of the
    // warehouse in between, so the new one reads what the checks read.
    comando.Termina();
    // Every repair rewrites or deletes what ties two periods: Enter answers No.
    if (plat::messageDlg(r.domanda, plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(TPredefinito::No),
                         this) != plat::mrYes)
        return;
    // A "No" has returned just above with no transaction open, and the hold goes with `presa` as
    // the function ends.
    comando.Riprendi();

    TElaborazioneFasi f(this, nullptr, 0);
    f.OnAvanza = OnAvanza;
    f.BloccaComandi(comandi());
    try {
        // Declared inside: a failure rolls the command back before its
        // message shows.
        TAmbitoScrittura ambito(db, tr);
        if (r.scrivi) {
            f.Mostra();
            f.Info().Label1->setText(r.titolo);
            f.MostraAvanzamento();
            // The rewrite has no stopping point: it is committed whole or rolled back whole, so no
            // cancel is offered.
            f.Info().ButtonAnnulla->hide();
            // All the rows are gathered before the first write: their number gives the bar its
            // total, and the cursor is closed by the time the inserts and updates begin.
            std::vector<std::vector<QVariant>> righe;
            {
                plat::Statement s(&db, &tr);
                ImpostaIstruzione(s, r.sorgente, r.parametriSorgente);
                for (s.execQuery(); !s.eof(); s.next()) {
                    std::vector<QVariant> riga;
                    // Code and extension stay text, so a code such as "007" keeps its zeros. A
                    // null in a value column becomes 0.0, so `scrivi` is not handed a null
                    // quantity or price.
                    for (int i = 0; i < s.fieldCount(); ++i)
                        riga.push_back(i < 2 ? QVariant(s.field(i).asString())
                                             : s.field(i).isNull() ? QVariant(0.0) : QVariant(s.field(i).asFloat()));
                    righe.push_back(std::move(riga));
                }
                s.close();
            }
            const qint64 n = qint64(righe.size());
            for (qint64 i = 0; i < n; ++i) {
                const auto& riga = righe[size_t(i)];
                // Advances before the row is written, so the text names the article in hand.
                // Positions run from 1 to n: with 3 rows the steps are 1, 2 and 3 of 3.
                f.Avanza(i + 1, n, QStringLiteral("Articolo ") + riga[0].toString() + QLatin1Char(' ') + riga[1].toString());
                r.scrivi(ambito, riga);
            }
        } else {
            // The number of deleted rows is not looked at: the checks have already refused the
            // repair when there was nothing to delete.
            ambito.Esegui(r.eliminazione, r.parametriEliminazione);
        }
        // One commit, as the closing's: once its transaction has ended the
        // scope undoes nothing (a commit that fails leaves the transaction to
        // it, rolled back).
        tr.commit();
    } catch (const std::exception& e) {
        // The scope has rolled its writes back; the transaction and the hold
        // end too before the message.
        f.Nascondi();
        termina();
        fallimento(QStringLiteral("Errore interno durante l'elaborazione"), e);
        return;
    }
    // Committed: the hold is let go before the completion's message.
    termina();
    f.Nascondi();
    f.SbloccaComandi();
    plat::messageDlg(QStringLiteral("Elaborazione completata"), plat::MsgType::Information, plat::mbOK, 0, this);
}

// Copies the initial stock and price of the opening's progressives into opening movements dated on
// the opening day, one for each row. It refuses when such movements exist, so a second run cannot
// double the stock.
void TChiusureStoricoForm::ButtonRiversaProgmagAPEClick()
{
    if (!ModificaConsentita()) return;
    const QString causale = causaleImpostata(QStringLiteral("CausaleApertura"));
    const bool negativi = CheckNegativi->isChecked();
    // The same condition goes into the count of the checks and into the source, so the count
    // speaks of the very rows that would be copied. With the box ticked a stock of -2 is taken
    // too. Zero and null are left out either way.
    const QString quali = negativi ? QStringLiteral(" AND (GIACENZAINIZIALE > 0 OR GIACENZAINIZIALE < 0)")
                                   : QStringLiteral(" AND GIACENZAINIZIALE > 0");
    const AperturaMagazzino a = Selezionata();
    Riparazione r;
    // The parameter `a` hides the outer one, and both come from the same selected row. The
    // captures by reference are valid because the repair runs and ends inside this click.
    r.controlli = [&](plat::Transaction& tr, const AperturaMagazzino& a) -> QString {
        if (causale.isEmpty()) return QStringLiteral("Attenzione: nessuna causale di apertura impostata");
        if (!a.apertura.isValid()) return QStringLiteral("Il record selezionato non ha una data apertura");
        if (conta(tr, kContaMovimenti, chiaveMovimenti(a.magazzino, causale, a.apertura)) > 0)
            return QString::fromUtf8("Attenzione: ci sono già delle aperture MOVMAG relative all'apertura corrente");
        if (conta(tr, kContaProgressivi + quali, chiaveProgressivi(a.magazzino, a.id)) == 0)
            return QStringLiteral("Attenzione: nessun record in PROGMAG individuato");
        return QString();
    };
    r.domanda = QStringLiteral("Effettuare il riversamento di PROGMAG sui movimenti di apertura?");
    r.titolo = QStringLiteral("Riversamento di PROGMAG sui movimenti di apertura");
    r.sorgente = QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONE, ''), GIACENZAINIZIALE, COALESCE(PREZZOMEDIOINIZIALE, 0) "
                                "FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP") +
                 quali + QStringLiteral(" ORDER BY CODICE, ESTENSIONE");
    r.parametriSorgente = chiaveProgressivi(a.magazzino, a.id);
    r.scrivi = [&](TAmbitoScrittura& w, const std::vector<QVariant>& riga) {
        scriviMovimento(w, a.magazzino, causale, a.apertura, QStringLiteral("APERTURA"), riga);
    };
    eseguiRiparazione(r);
}

// The opposite direction: the opening movements become the opening's initial stock and price.
// Movements of 3 at 10 and 1 at 14 for one article make one progressive of 4 at (30 + 14) / 4 =
// 11.
void TChiusureStoricoForm::ButtonRiversaAPEProgmagClick()
{
    if (!ModificaConsentita()) return;
    const QString causale = causaleImpostata(QStringLiteral("CausaleApertura"));
    const AperturaMagazzino a = Selezionata();
    Riparazione r;
    r.controlli = [&](plat::Transaction& tr, const AperturaMagazzino& a) -> QString {
        if (causale.isEmpty()) return QStringLiteral("Attenzione: nessuna causale di apertura impostata");
        if (!a.apertura.isValid()) return QStringLiteral("Il record selezionato non ha una data apertura");
        // Every progressive of the opening counts here, even one with zero stock, because the rows
        // are inserted without looking for an existing one. The progressives have to be deleted
        // before this repair is accepted.
        if (conta(tr, kContaProgressivi, chiaveProgressivi(a.magazzino, a.id)) > 0)
            return QString::fromUtf8("Attenzione: ci sono già dei record PROGMAG relativi all'apertura corrente");
        if (conta(tr, kContaMovimenti, chiaveMovimenti(a.magazzino, causale, a.apertura)) == 0)
            return QStringLiteral("Attenzione: nessun movimento di apertura individuato");
        return QString();
    };
    r.domanda = QStringLiteral("Effettuare il riversamento dei movimenti di apertura su PROGMAG?");
    r.titolo = QStringLiteral("Riversamento dei movimenti di apertura su PROGMAG");
    // One progressive per article: two opening movements of an article
    // would otherwise become two rows of one opening.
    r.sorgente = sorgenteMovimenti();
    r.parametriSorgente = chiaveMovimenti(a.magazzino, causale, a.apertura);
    r.scrivi = [&](TAmbitoScrittura& w, const std::vector<QVariant>& riga) {
        inserisciProgressivo(w, a.magazzino, a.id, a.apertura, QStringLiteral("GIACENZAINIZIALE, PREZZOMEDIOINIZIALE"),
                             riga);
    };
    eseguiRiparazione(r);
}

void TChiusureStoricoForm::ButtonEliminaProgmagClick()
{
    if (!ModificaConsentita()) return;
    const AperturaMagazzino a = Selezionata();
    // One key for the count and the deletion, so what is deleted is what was counted. It is a
    // copy, independent of the grid while the question waits.
    const ParametriSql chiave = chiaveProgressivi(a.magazzino, a.id);
    Riparazione r;
    r.controlli = [&](plat::Transaction& tr, const AperturaMagazzino&) -> QString {
        if (conta(tr, kContaProgressivi, chiave) == 0)
            return QStringLiteral("Nessun record in PROGMAG per questa apertura");
        return QString();
    };
    r.domanda = QStringLiteral("Eliminare i record di PROGMAG relativi all'apertura selezionata?");
    r.eliminazione = QStringLiteral("DELETE FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP");
    r.parametriEliminazione = chiave;
    eseguiRiparazione(r);
}

void TChiusureStoricoForm::ButtonEliminaAPEClick() { eliminaMovimenti(false); }

namespace {
// The checks that the commands on the closing movements share.
QString controlliChiusura(const AperturaMagazzino& a, const QString& causale)
{
    if (!a.chiusura.isValid()) return QStringLiteral("Nessuna data di chiusura collegata all'apertura selezionata");
    if (causale.isEmpty()) return QStringLiteral("Attenzione: nessuna causale di chiusura impostata");
    return QString();
}
} // namespace

void TChiusureStoricoForm::ButtonEliminaCHIUClick() { eliminaMovimenti(true); }

// The flag changes the causal, the date and the wording together. For the closing it is the date
// of the closing that led into the selected opening, so the movements deleted belong to the end of
// the period before.
void TChiusureStoricoForm::eliminaMovimenti(bool chiusura)
{
    if (!ModificaConsentita()) return;
    const QString causale =
        causaleImpostata(chiusura ? QStringLiteral("CausaleChiusura") : QStringLiteral("CausaleApertura"));
    const AperturaMagazzino a = Selezionata();
    const QString quale = chiusura ? QStringLiteral("chiusura") : QStringLiteral("apertura");
    const QString quali = chiusura ? QStringLiteral("chiusure") : QStringLiteral("aperture");
    const ParametriSql movimenti = chiaveMovimenti(a.magazzino, causale, dataONull(chiusura ? a.chiusura : a.apertura));
    Riparazione r;
    r.controlli = [&](plat::Transaction& tr, const AperturaMagazzino& a) -> QString {
        if (chiusura && !a.chiusura.isValid())
            return QStringLiteral("Nessuna data di chiusura collegata all'apertura selezionata");
        if (causale.isEmpty()) return QStringLiteral("Attenzione: nessuna causale di %1 impostata").arg(quale);
        // An opening without its own date has no check by name: its date is bound as null, the
        // count gives 0 and the repair is refused here.
        if (conta(tr, kContaMovimenti, movimenti) == 0)
            return QStringLiteral("Nessuna %1 MOVMAG per questa apertura").arg(quale);
        return QString();
    };
    r.domanda = QStringLiteral("Eliminare le %1 MOVMAG relative all'apertura selezionata?").arg(quali);
    r.eliminazione = QStringLiteral("DELETE FROM MOVMAG WHERE MAGAZZINO = :MAG AND CAUSALE = :CAU AND DATA = :DATA");
    r.parametriEliminazione = movimenti;
    eseguiRiparazione(r);
}

// `precedente` is assigned only when every check has passed, so the caller may use it only after
// an empty answer. Date and causal are tested first since they need no query.
QString TChiusureStoricoForm::controlliPrecedente(plat::Transaction& tr, const AperturaMagazzino& a,
                                                  const QString& causale, AperturaMagazzino& precedente)
{
    if (QString c = controlliChiusura(a, causale); !c.isEmpty()) return c;
    const auto p = precedentePerId(tr, a);
    if (!p) return QStringLiteral("Nessuna apertura precedente individuata");
    precedente = *p;
    return QString();
}

// Works on two openings: the selected one gives the closing date of the movements to read, the
// previous one owns the progressives to write. These receive the closing quantity and price as
// current stock and mean price. Progressives of articles without a closing movement are left as
// they are.
void TChiusureStoricoForm::ButtonAllineaProgmagChiuSuccClick()
{
    if (!ModificaConsentita()) return;
    const QString causale = causaleImpostata(QStringLiteral("CausaleChiusura"));
    const AperturaMagazzino a = Selezionata();
    // Filled by the checks and read by `scrivi` through the reference. It holds no opening until
    // the checks have passed.
    AperturaMagazzino q;
    Riparazione r;
    r.controlli = [&](plat::Transaction& tr, const AperturaMagazzino& a) -> QString {
        if (QString c = controlliPrecedente(tr, a, causale, q); !c.isEmpty()) return c;
        if (conta(tr, kContaMovimenti, chiaveMovimenti(a.magazzino, causale, a.chiusura)) == 0)
            return QStringLiteral("Attenzione: nessun movimento di chiusura individuato");
        return QString();
    };
    r.domanda = QStringLiteral("Effettuare l'allineamento di PROGMAG con le chiusure esercizio successivo?");
    r.titolo = QStringLiteral("Allineamento PROGMAG con chiusure esercizio successivo");
    r.sorgente = sorgenteMovimenti();
    r.parametriSorgente = chiaveMovimenti(a.magazzino, causale, dataONull(a.chiusura));
    r.scrivi = [&](TAmbitoScrittura& w, const std::vector<QVariant>& riga) {
        // The extension is bound as '' and not as null, because the update compares it with a
        // coalesced column: a null would match no row and send each article without extension to
        // the insert.
        const ParametriSql p{{QStringLiteral("MAG"), a.magazzino}, {QStringLiteral("IDAP"), q.id},
                             {QStringLiteral("COD"), riga[0]},     {QStringLiteral("EST"), riga[1].toString()},
                             {QStringLiteral("Q"), riga[2]},       {QStringLiteral("P"), riga[3]}};
        // Updates first and inserts only when no row was touched. A closing of 8 at 2.5 overwrites
        // the current values of the article's progressive and leaves its initial ones alone. An
        // article unknown to the previous opening gets a new row instead.
        if (w.Esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = :Q, PREZZOMEDIO = :P WHERE MAGAZZINO = :MAG "
                                    "AND IDAPERTURA = :IDAP AND CODICE = :COD AND COALESCE(ESTENSIONE, '') = :EST"),
                     p) > 0)
            return;
        inserisciProgressivo(w, a.magazzino, q.id, dataONull(q.apertura), QStringLiteral("QUANTITAPRESENTE, PREZZOMEDIO"),
                             riga);
    };
    eseguiRiparazione(r);
}

// The opposite alignment: the current stock of the previous opening's progressives becomes closing
// movements on the selected opening's closing date. It only adds movements, so it refuses when
// some already exist for that day and causal.
void TChiusureStoricoForm::ButtonAllineaChiuProgmagPrecClick()
{
    if (!ModificaConsentita()) return;
    const QString causale = causaleImpostata(QStringLiteral("CausaleChiusura"));
    const AperturaMagazzino a = Selezionata();
    AperturaMagazzino q;
    Riparazione r;
    r.controlli = [&](plat::Transaction& tr, const AperturaMagazzino& a) -> QString {
        if (QString c = controlliPrecedente(tr, a, causale, q); !c.isEmpty()) return c;
        if (conta(tr, kContaMovimenti, chiaveMovimenti(a.magazzino, causale, a.chiusura)) > 0)
            return QString::fromUtf8("Attenzione: ci sono già delle chiusure MOVMAG relative all'apertura precedente");
        // The condition on the quantity must stay equal to the one in the source below, or the
        // check could pass with no row to write. Zero, negative and null stocks produce no closing
        // movement.
        if (conta(tr, kContaProgressivi + QStringLiteral(" AND QUANTITAPRESENTE > 0"),
                  chiaveProgressivi(a.magazzino, q.id)) == 0)
            return QStringLiteral("Attenzione: nessun record in PROGMAG individuato");
        // Set here because the id of the previous opening is known only now. `r` is captured by
        // reference and is the object being run, so the source, read after the question, finds
        // these parameters.
        r.parametriSorgente = chiaveProgressivi(a.magazzino, q.id);
        return QString();
    };
    r.domanda = QStringLiteral("Effettuare l'allineamento delle chiusure con PROGMAGdell'esercizio precedente?");
    r.titolo = QStringLiteral("Allineamento delle chiusure con PROGMAG dell'esercizio precedente");
    r.sorgente = QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONE, ''), QUANTITAPRESENTE, COALESCE(PREZZOMEDIO, 0) FROM "
                                "PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP AND QUANTITAPRESENTE > 0 ORDER BY "
                                "CODICE, ESTENSIONE");
    // The closing date can be used as it is: the checks have refused an opening without one before
    // any row gets here.
    r.scrivi = [&](TAmbitoScrittura& w, const std::vector<QVariant>& riga) {
        scriviMovimento(w, a.magazzino, causale, a.chiusura, QStringLiteral("CHIUSURA"), riga);
    };
    eseguiRiparazione(r);
}

} // namespace warf
