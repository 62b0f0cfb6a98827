/*
 * Adds and removes units of an article on a transport note, and keeps the note's rows, the
 * fulfilled quantities of the order's movements, the note's taxable total and the article's
 * progressives in step. Each of the two public calls opens one unit of work with its own
 * transaction, changes rows and movements in pairs, and ends in a closing step that stores the
 * total, recalculates the progressives and commits. The unit of work gathers what the writes did
 * to the amounts and which extensions they touched, and the closing step relies on both. Between
 * calls the object keeps its statements, the recalculation engine and the last committed total.
 * Database failures of the row and movement statements become an ErroreFastDDT with the step's
 * text and the engine's text.
 */
#include "picking/finestre/FastDDTRighe.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <utility>

#include "articles/data/TagNoteArticolo.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

namespace {

// The literals hold characters outside ASCII, such as "n°", so they are read as UTF-8.
QString S(const char* s) { return QString::fromUtf8(s); }

// The note's article rows of the order: rows whose movement is one of the
// order's commitment movements.
const char* const kRigheOrdine =
    "FROM RIGHEDDT R JOIN MOVORD M ON M.ID = R.RIFMOVORD WHERE R.CODICEDOCUMENTO = :DDT "
    "AND M.RIFIDDOC = :ORDINE AND M.CAUSALE = :CAUSALE";

// NULL counts as 0, so a missing price, discount or quantity enters the arithmetic as nothing.
double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A row's quantity and amount, answering the change of its amount in
// ten-thousandths.
QString IstruzioneRiga()
{
    // An amount going from 12.5 to 15 answers 25000. When either amount is NULL the difference is
    // NULL too, which Lavoro::importo takes as unknown.
    return S("UPDATE RIGHEDDT SET QUANTITAINCIFRE = :QUANTITA, IMPORTO = :IMPORTO "
             "WHERE CODICEDOCUMENTO = :DDT AND NRIGA = :NRIGA RETURNING CAST((NEW.IMPORTO - OLD.IMPORTO) * 10000 AS BIGINT)");
}

} // namespace

namespace fastddt {

// The quantity comes last here but second in the function it calls; every parameter is a number,
// so a swapped pair would compile unnoticed.
double Importo(double prezzo, double sconto1, double sconto2, double sconto3, double quantita)
{
    return double(ImportoRigaOrdineNonArrotondato(prezzo, quantita, sconto1, sconto2, sconto3));
}

// Each string of the result becomes one descriptive row under the article's row, so the length of
// the list is also the number of extra row numbers needed.
QStringList RigheDescrizioneAggiuntiva(const QString& noteArticolo)
{
    return DividiTesto(tagarticolo::ParteDescrAgg(noteArticolo), 50);
}

// AggiungiQuantita reads the columns by position, 0 to 8, and ORDER BY 3 is the open quantity: a
// column added or moved must be followed in both places. With 10 ordered, 6 fulfilled and 1
// cancelled, the open quantity is 3.
QString IstruzioneRigheAperte()
{
    return S("SELECT R.NRIGA, M.ID, COALESCE(M.QUANTITAORDINATA, 0) - COALESCE(M.QUANTITAEVASA, 0) - "
             "COALESCE(M.QUANTITAANNULLATA, 0) AS APERTA, R.QUANTITAINCIFRE, R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, "
             "R.SCONTO3, M.ESTENSIONECODICEART ") +
           S(kRigheOrdine) +
           S(" AND R.CODICEARTICOLO = :ARTICOLO AND COALESCE(M.QUANTITAORDINATA, 0) > COALESCE(M.QUANTITAEVASA, 0) + "
             "COALESCE(M.QUANTITAANNULLATA, 0) ORDER BY 3, R.NRIGA");
}

// An aggregate without GROUP BY answers one row even when no movement matches: the count is then 0
// and both sums are NULL. The last column is 1 or 0 for the code's presence in ANAMAG, whatever
// the movements say.
QString IstruzioneSommeArticolo()
{
    return S("SELECT COUNT(*), SUM(COALESCE(QUANTITAORDINATA, 0) - COALESCE(QUANTITAANNULLATA, 0)), "
             "SUM(COALESCE(QUANTITAEVASA, 0)), (SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
             "(SELECT 1 FROM ANAMAG WHERE CODICE = :ARTICOLO)) FROM MOVORD WHERE RIFIDDOC = :ORDINE "
             "AND CAUSALE = :CAUSALE AND CODICEARTICOLO = :ARTICOLO");
}

// The sum comes as whole ten-thousandths. COUNT(IMPORTO) skips NULL amounts, so it tells a note
// without amounts from one whose amounts add up to 0.
QString IstruzioneTotaleNota()
{
    return S("SELECT CAST(SUM(IMPORTO) * 10000 AS BIGINT), COUNT(IMPORTO) FROM RIGHEDDT WHERE CODICEDOCUMENTO = :DDT");
}

// RDB$RECORD_VERSION is the number of the transaction that wrote the row as it stands, and the
// statement returns its own transaction's number for the next comparison. If the last call wrote
// the header in transaction 812 and another one has since written it in 815, the conditional form
// updates no row and the caller must add the rows up again.
QString IstruzioneMemorizzaTotale(bool seInvariata)
{
    // BIGINT by 0.0001: the exact sum at four decimals, as SUM(IMPORTO).
    return S("UPDATE DDT SET TOTALEIMPONIBILE = CAST(:UNITA AS BIGINT) * 0.0001 WHERE ID = :DDT") +
           (seInvariata ? S(" AND RDB$RECORD_VERSION = :VERSIONE") : QString()) + S(" RETURNING CURRENT_TRANSACTION");
}

} // namespace fastddt

// One call: its transaction, its write scope and the note it works on.
struct TRigheFastDDT::Lavoro {
    Lavoro(plat::Database& db, const TNotaFastDDT& n) : tp(&db), ambito(db, tp.tr), nota(n) {}
    // Declared before the write scope, which is built on its transaction: members are destroyed in
    // reverse order, so the scope goes while the transaction still exists.
    TransazionePropria tp;
    TAmbitoScrittura ambito;
    // Held by reference: the caller's note must live as long as the call.
    const TNotaFastDDT& nota;
    // The (code, extension) pairs whose progressives are recalculated.
    QSet<QString> estensioni;
    // What the call's writes did to the note's sum of amounts (ten-
    // thousandths) and to the rows that have one; `incerto` when a write
    // could not tell (the total is then added up again).
    qint64 variazione = 0, importi = 0;
    bool incerto = false;
    // A row written, with the amount it returned: `segno` +1 inserted, -1
    // deleted (the row's amount, NULL when it has none); 0 updated (the
    // change of its amount, NULL when the old or the new one is missing).
    void importo(qint64 scritte, const QVariant& unita, int segno)
    {
        // A write that touched no row changed neither the sum nor the count.
        if (scritte == 0) return;
        // One returned value cannot speak for several rows, and an update that answers NULL hides
        // whether an amount appeared or vanished.
        if (scritte != 1 || (segno == 0 && unita.isNull())) {
            incerto = true;
            return;
        }
        // A row inserted or deleted without an amount was never part of the sum or of the count.
        if (unita.isNull()) return;
        // Deleting a row of 7.5 returns 75000 and gives -75000 and -1. An update passes 0 as sign:
        // its change is added as it is and the count stays.
        variazione += (segno < 0 ? -1 : 1) * unita.toLongLong();
        importi += segno;
    }
    qint64 idDDT() const { return nota.IdDDT.toLongLong(); }
    qint64 idOrdine() const { return nota.IdOrdine.toLongLong(); }
};

TRigheFastDDT::TRigheFastDDT(TTabXForm* contesto, TDataModuleVelmoElab* elaborazioni)
    : ctx_(contesto), elab_(elaborazioni)
{
    // The setting is read here once, with "1" as its only enabling value, so a later change of it
    // does not reach this object through this read.
    RiportoNoteArticolo = ctx_->ValoreTabX(S("AbilitaTagRiportoNoteArt"), false).trimmed() == QLatin1String("1");
}

TRigheFastDDT::~TRigheFastDDT() = default;

namespace {

// Runs one write of the scope; a failure becomes the user's message: the
// step's text, a carriage return and the engine's text.
qint64 esegui(TAmbitoScrittura& ambito, plat::Statement& st, const QString& sql, const ParametriSql& p,
              const QString& fallimento, QVariant* ritorno = nullptr)
{
    try {
        return ambito.Esegui(st, sql, p, ritorno);
    } catch (const ErroreScrittura& e) {
        throw ErroreFastDDT(fallimento + QLatin1Char('\r') + e.testo());
    }
}

std::vector<QVariantList> leggi(plat::Statement& st, const QString& sql, const ParametriSql& p,
                                const QString& fallimento)
{
    // The engine's error takes the same form as in esegui, so reads and writes of a call fail with
    // the same exception type.
    try {
        return LeggiRighe(st, sql, p);
    } catch (const plat::DbError& e) {
        throw ErroreFastDDT(fallimento + QLatin1Char('\r') + e.text());
    }
}

} // namespace

// Fills in two passes: first the note's rows whose movement is still open, then new rows for
// movements nothing has fulfilled. Adding 5 with two rows open for 2 each and an untouched
// movement of 4 raises both rows by 2 and inserts a row of 1. It never writes more than
// `quantita`, and writes less when the two passes find less open.
void TRigheFastDDT::AggiungiQuantita(const TNotaFastDDT& nota, const QString& articolo, int quantita)
{
    plat::Database& db = ctx_->IBDatabase1;
    Lavoro l(db, nota);
    plat::Transaction& tr = l.tp.tr;
    const QString errRighe = S("Fallito aggiornamento righe DDT:");
    const ParametriSql chiave{{S("DDT"), l.idDDT()}, {S("ORDINE"), l.idOrdine()}, {S("CAUSALE"), nota.CausaleOrdine}};
    int resta = quantita;

    // 1. The rows already in the note whose movement is still open, the
    // least open first.
    static const QString sqlAperte = fastddt::IstruzioneRigheAperte();
    ParametriSql pArt = chiave;
    pArt.push_back({S("ARTICOLO"), articolo});
    // All rows are in memory before the first update, so the writes below do not disturb the list
    // being walked.
    const auto aperte = leggi(IstruzionePerTesto(istruzioni_, db, tr, sqlAperte), sqlAperte, pArt, errRighe);

    static const QString sqlRiga = IstruzioneRiga();
    // The movement is changed by a difference, while the note's row gets its new full quantity:
    // only units taken in this step may be passed here.
    const QString sqlMov = S("UPDATE MOVORD SET QUANTITAEVASA = COALESCE(QUANTITAEVASA, 0) + :QUANTITA WHERE ID = :ID");
    // What each movement still holds, as this call fills it (two rows on
    // one movement share its open quantity).
    QMap<qint64, double> apertaMov;
    for (const QVariantList& r : aperte) {
        if (resta <= 0) break;
        const int nriga = r[0].toInt();
        const qint64 mov = r[1].toLongLong();
        // Only the first row seen of a movement sets its open quantity, since every row carries
        // the value read before the call wrote anything. With 3 open and two rows on the movement,
        // adding 5 gives 3 to the first row and nothing to the second; without the map the second
        // would take 2 more.
        if (!apertaMov.contains(mov)) apertaMov[mov] = numero(r[2]);
        // The result is cut to whole units: an open quantity of 2.5 yields 2, and one of 0.5
        // yields 0 and the row is passed over.
        const int prendi = std::min<double>(resta, std::max(0.0, apertaMov[mov]));
        if (prendi <= 0) continue;
        // The amount below is worked out anew for the row's full quantity, not added for the units
        // taken.
        const double q = numero(r[3]) + prendi;
        QVariant unita;
        const qint64 scritte =
            esegui(l.ambito, IstruzionePerTesto(istruzioni_, db, tr, sqlRiga), sqlRiga,
                   {{S("QUANTITA"), q},
                    {S("IMPORTO"), fastddt::Importo(numero(r[4]), numero(r[5]), numero(r[6]), numero(r[7]), q)},
                    {S("DDT"), l.idDDT()},
                    {S("NRIGA"), nriga}},
                   S("Fallito aggiornamento riga DDT n° ") + QString::number(nriga) + QLatin1Char(':'), &unita);
        l.importo(scritte, unita, 0);
        esegui(l.ambito, IstruzionePerTesto(istruzioni_, db, tr, sqlMov), sqlMov,
               {{S("QUANTITA"), prendi}, {S("ID"), mov}},
               S("Fallito aggiornamento mov. ord. ID ") + QString::number(mov) + QLatin1Char(':'));
        apertaMov[mov] -= prendi;
        l.estensioni.insert(r[8].toString());
        resta -= prendi;
    }

    // New rows are needed only for what the existing ones could not take. The reads below run in
    // the call's own transaction and so see the first pass's updates: a movement just filled no
    // longer counts as unfulfilled.
    if (resta > 0) {
        // 3. Where the order's rows end in the note, and where the note ends.
        const QString sqlPosizioni = S("SELECT (SELECT MAX(R.NRIGA) ") + S(kRigheOrdine) +
                                     S("), (SELECT MAX(NRIGA) FROM RIGHEDDT WHERE CODICEDOCUMENTO = :DDT) "
                                       "FROM RDB$DATABASE");
        const auto pos = leggi(IstruzionePerTesto(istruzioni_, db, tr, sqlPosizioni), sqlPosizioni, chiave, errRighe);
        // MAX over no rows is NULL and reads as 0. Here 0 means that the order has no article row
        // in the note yet; in the next line it means that the note is empty.
        int ultimaOrdine = pos.empty() ? 0 : pos[0][0].toInt();
        int ultima = pos.empty() ? 0 : pos[0][1].toInt();

        // 4. The order's movements of the article nothing has fulfilled yet,
        // the smallest first, each with its order row's price and VAT.
        const QString sqlNuovi =
            S("SELECT M.ID, COALESCE(M.QUANTITAORDINATA, 0) - COALESCE(M.QUANTITAANNULLATA, 0), O.PREZZOUNITARIO, "
              "O.SCONTO, O.SCONTO2, O.SCONTO3, M.ESTENSIONECODICEART FROM MOVORD M "
              "LEFT JOIN RIGHEORDC O ON O.CODICEDOCUMENTO = M.RIFIDDOC AND O.NRIGA = M.RIFNRIGADOC "
              "WHERE M.RIFIDDOC = :ORDINE AND M.CAUSALE = :CAUSALE AND M.CODICEARTICOLO = :ARTICOLO "
              "AND COALESCE(M.QUANTITAEVASA, 0) = 0 "
              "AND COALESCE(M.QUANTITAORDINATA, 0) - COALESCE(M.QUANTITAANNULLATA, 0) > 0 "
              "ORDER BY M.QUANTITAORDINATA, M.ID");
        ParametriSql pNuovi{{S("ORDINE"), l.idOrdine()}, {S("CAUSALE"), nota.CausaleOrdine}, {S("ARTICOLO"), articolo}};
        const auto nuovi = leggi(IstruzionePerTesto(istruzioni_, db, tr, sqlNuovi), sqlNuovi, pNuovi, errRighe);
        // The article's text is the same for every movement, so it is read once, and not at all
        // when the setting is off or no movement is left.
        const QStringList desc =
            RiportoNoteArticolo && !nuovi.empty() ? descrizioneAggiuntiva(l, articolo) : QStringList();
        for (const QVariantList& m : nuovi) {
            if (resta <= 0) break;
            const qint64 mov = m[0].toLongLong();
            const int prendi = std::min<double>(resta, numero(m[1]));
            if (prendi <= 0) continue;
            const double importo = fastddt::Importo(numero(m[2]), numero(m[3]), numero(m[4]), numero(m[5]), prendi);
            // With the order's last row at 4, the note's last at 9 and no description, rows 5 to 9
            // become 6 to 10 and the new row takes 5. The two counters then stand at 5 and 10,
            // ready for the next movement without another read.
            if (ultimaOrdine > 0 && ultimaOrdine < ultima) {
                // Right after the order's last row, before what follows it.
                spostaRighe(l, ultimaOrdine, int(desc.size()) + 1);
                const int righe = inserisciRigaArticolo(l, mov, ultimaOrdine + 1, prendi, importo, desc);
                ultimaOrdine += righe;
                ultima += righe;
            } else {
                // The order's first article row in the note is preceded by its reference rows. In
                // an empty note with two of them, they take 1 and 2 and the article takes 3. Once
                // `ultimaOrdine` is set, the next movement does not write them again.
                if (ultimaOrdine == 0) ultima += inserisciRigheRiferimento(l, ultima + 1);
                ultima += inserisciRigaArticolo(l, mov, ultima + 1, prendi, importo, desc);
                ultimaOrdine = ultima;
            }
            esegui(l.ambito, IstruzionePerTesto(istruzioni_, db, tr, sqlMov), sqlMov,
                   {{S("QUANTITA"), prendi}, {S("ID"), mov}},
                   S("Fallito aggiornamento mov. ord. ID ") + QString::number(mov) + QLatin1Char(':'));
            l.estensioni.insert(m[6].toString());
            resta -= prendi;
        }
    }
    // Reached even when nothing was taken: the commit happens in there.
    chiudi(l, articolo);
}

// Takes from the smallest rows first, so small rows disappear before large ones are reduced.
// Removing 3 from rows of 1 and 4 deletes the first and leaves 2 in the second. Answers whether
// the note still holds any article row of the order, not only of this article.
bool TRigheFastDDT::TogliQuantita(const TNotaFastDDT& nota, const QString& articolo, int quantita)
{
    plat::Database& db = ctx_->IBDatabase1;
    Lavoro l(db, nota);
    plat::Transaction& tr = l.tp.tr;
    const QString errRighe = S("Fallito aggiornamento righe DDT:");
    const ParametriSql chiave{{S("DDT"), l.idDDT()}, {S("ORDINE"), l.idOrdine()}, {S("CAUSALE"), nota.CausaleOrdine}};
    ParametriSql pArt = chiave;
    pArt.push_back({S("ARTICOLO"), articolo});

    const QString sqlRighe = S("SELECT R.NRIGA, R.QUANTITAINCIFRE, R.RIFMOVORD, R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, "
                               "R.SCONTO3, M.ESTENSIONECODICEART ") +
                             S(kRigheOrdine) + S(" AND R.CODICEARTICOLO = :ARTICOLO ORDER BY R.QUANTITAINCIFRE, R.NRIGA");
    const auto righe = leggi(IstruzionePerTesto(istruzioni_, db, tr, sqlRighe), sqlRighe, pArt, errRighe);
    const QString sqlElimina = S("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = :DDT AND NRIGA = :NRIGA "
                                 "RETURNING CAST(IMPORTO * 10000 AS BIGINT)");
    static const QString sqlRiga = IstruzioneRiga();
    const QString sqlMov = S("UPDATE MOVORD SET QUANTITAEVASA = COALESCE(QUANTITAEVASA, 0) - :QUANTITA WHERE ID = :ID");
    int resta = quantita;
    bool eliminata = false;
    for (const QVariantList& r : righe) {
        if (resta <= 0) break;
        const int nriga = r[0].toInt();
        const double inRiga = numero(r[1]);
        const qint64 mov = r[2].toLongLong();
        const double prendi = std::min<double>(resta, inRiga);
        QVariant unita;
        // Equality counts as emptying the row. A row with quantity 0 or NULL meets the test as
        // well and is deleted if the loop reaches it with units still to take.
        if (prendi >= inRiga) {
            const qint64 scritte =
                esegui(l.ambito, IstruzionePerTesto(istruzioni_, db, tr, sqlElimina), sqlElimina,
                       {{S("DDT"), l.idDDT()}, {S("NRIGA"), nriga}},
                       S("Fallita eliminazione riga DDT n° ") + QString::number(nriga) + QLatin1Char(':'), &unita);
            l.importo(scritte, unita, -1);
            eliminata = true;
        } else {
            const double q = inRiga - prendi;
            const qint64 scritte =
                esegui(l.ambito, IstruzionePerTesto(istruzioni_, db, tr, sqlRiga), sqlRiga,
                       {{S("QUANTITA"), q},
                        {S("IMPORTO"), fastddt::Importo(numero(r[3]), numero(r[4]), numero(r[5]), numero(r[6]), q)},
                        {S("DDT"), l.idDDT()},
                        {S("NRIGA"), nriga}},
                       S("Fallito aggiornamento riga DDT n° ") + QString::number(nriga) + QLatin1Char(':'), &unita);
            l.importo(scritte, unita, 0);
        }
        // A row of no quantity gives nothing back to its movement.
        if (prendi > 0)
            esegui(l.ambito, IstruzionePerTesto(istruzioni_, db, tr, sqlMov), sqlMov,
                   {{S("QUANTITA"), prendi}, {S("ID"), mov}},
                   S("Fallito aggiornamento mov. ord. ID ") + QString::number(mov) + QLatin1Char(':'));
        l.estensioni.insert(r[7].toString());
        resta -= int(prendi);
    }
    // Deleted rows leave gaps in the numbering. They are closed before chiudi, whose commit ends
    // the transaction.
    if (eliminata) rinumera(l);
    chiudi(l, articolo);

    // chiudi has ended the call's transaction, so the count runs in a new one and sees the note as
    // committed.
    const QString sqlConta = S("SELECT COUNT(*) ") + S(kRigheOrdine);
    try {
        TransazioneLettura t(&db, true);
        const auto n = LeggiRighe(db, *t.get(), sqlConta, chiave);
        return !n.empty() && n[0][0].toLongLong() > 0;
    } catch (const plat::DbError& e) {
        throw ErroreFastDDT(errRighe + QLatin1Char('\r') + e.text());
    }
}

// Stores the total, recalculates the progressives and commits, in this order. The recalculation
// works on the call's transaction, so it sees the rows and movements just written, and a failure
// in any of these steps throws before the commit.
void TRigheFastDDT::chiudi(Lavoro& l, const QString& articolo)
{
    plat::Database& db = ctx_->IBDatabase1;
    plat::Transaction& tr = l.tp.tr;
    // The total known from this object's last call is taken out: only a
    // call that commits puts one back.
    const std::optional<TotaleNota> noto = std::exchange(totale_, std::nullopt);
    static const QString sqlSomma = fastddt::IstruzioneTotaleNota();
    static const QString sqlSeInvariata = fastddt::IstruzioneMemorizzaTotale(true);
    static const QString sqlTotale = fastddt::IstruzioneMemorizzaTotale(false);
    const QString errTotale = S("Fallito aggiornamento totale imponibile DDT:");
    // With no amount left the total is stored as NULL, as SUM would give, and not as 0.
    const auto parametri = [&](const TotaleNota& t) {
        return ParametriSql{{S("UNITA"), t.importi > 0 ? QVariant(t.unita) : QVariant()}, {S("DDT"), l.idDDT()}};
    };
    TotaleNota totale{l.idDDT(), 0, 0, 0};
    QVariant scrittura;
    qint64 scritte = 0;
    // The remembered total serves only for the same note and only when every write could tell its
    // effect. A known 1250000 over 5 amounts, plus an inserted row of 7.5, becomes 1325000 over 6
    // and is stored as 132.5, without reading the rows.
    if (noto && noto->idDDT == l.idDDT() && !l.incerto) {
        totale.unita = noto->unita + l.variazione;
        totale.importi = noto->importi + l.importi;
        ParametriSql p = parametri(totale);
        p.push_back({S("VERSIONE"), noto->versione});
        scritte = esegui(l.ambito, IstruzionePerTesto(istruzioni_, db, tr, sqlSeInvariata), sqlSeInvariata, p,
                         errTotale, &scrittura);
    }
    // Reached with no usable remembered total, or when the conditional update found the header
    // rewritten by another transaction.
    if (scritte == 0) {
        // The note's rows added up, the call's own writes included.
        const auto somma = leggi(IstruzionePerTesto(istruzioni_, db, tr, sqlSomma), sqlSomma, {{S("DDT"), l.idDDT()}},
                                 errTotale);
        totale.unita = somma.empty() || somma[0][0].isNull() ? 0 : somma[0][0].toLongLong();
        totale.importi = somma.empty() ? 0 : somma[0][1].toLongLong();
        // No version condition this time: 0 rows written can only mean that the note has no
        // header.
        scritte = esegui(l.ambito, IstruzionePerTesto(istruzioni_, db, tr, sqlTotale), sqlTotale, parametri(totale),
                         errTotale, &scrittura);
    }
    // The number of this call's transaction, which the header's record version must still show for
    // the next call to trust the total.
    totale.versione = scrittura.toLongLong();
    try {
        // The engine outlives the call, but the transaction does not. It must therefore be given
        // the current transaction each time before use, or it would work on one that no longer
        // exists.
        if (!motore_) motore_ = std::make_unique<TRicalcoloProgMag>(nullptr, ctx_, &tr);
        TRicalcoloProgMag& ricalcolo = *motore_;
        ricalcolo.ImpostaTransazione(&tr);
        // Set on every call, because the note's warehouse and the current day may differ from
        // those of the call before.
        ricalcolo.ImpostaAperturaAllaData(l.nota.MagazzinoDDT.toInt(), QDateTime(QDate::currentDate(), QTime(0, 0)));
        // Every extension the call touched: a size's progressive is its own row.
        QStringList estensioni(l.estensioni.begin(), l.estensioni.end());
        // When no row was touched, the article is still recalculated once, under the empty
        // extension.
        if (estensioni.isEmpty()) estensioni << QString();
        // A QSet has no fixed order; sorted, the same extensions are recalculated in the same
        // sequence on every call.
        std::sort(estensioni.begin(), estensioni.end());
        for (const QString& e : estensioni) {
            ricalcolo.CaricaArticolo(articolo, e);
            ricalcolo.CalcolaEMemorizza(false);
        }
    } catch (const std::exception& e) {
        // A database error carries its message in text(); other exceptions offer only what().
        const auto* d = dynamic_cast<const plat::DbError*>(&e);
        throw ErroreFastDDT(S("Fallito ricalcolo progressivi articolo:") + QLatin1Char('\r') +
                            (d ? d->text() : QString::fromUtf8(e.what())));
    }
    try {
        // The call's transaction ends with its commit: committed retaining,
        // its context would be one more transaction to end, with its own
        // writes to the archive. Ended, the scope has nothing to undo.
        l.tp.tr.commit();
    } catch (const plat::DbError& e) {
        throw ErroreFastDDT(S("Fallito aggiornamento righe DDT:") + QLatin1Char('\r') + e.text());
    }
    // A note without its header leaves nothing to move.
    if (scritte == 1 && totale.versione != 0) totale_ = totale;
}

// Writes up to two rows, the one composed for the order and the customer's reference, and answers
// how many, by which the caller advances its last row number.
int TRigheFastDDT::inserisciRigheRiferimento(Lavoro& l, int posizione)
{
    QString riga, rif;
    try {
        elab_->ComponiRigaRifOrd(l.nota.IdOrdine, riga);
    } catch (const plat::DbError& e) {
        throw ErroreFastDDT(S("Fallito aggiornamento righe DDT:") + QLatin1Char('\r') + e.text());
    }
    elab_->RiportaRifVsOrdine(l.nota.IdOrdine, rif);
    int n = 0;
    for (const QString& t : {riga, rif}) {
        // An empty text takes no number: if only the second text is filled, it goes to `posizione`
        // itself and the answer is 1.
        if (t.isEmpty()) continue;
        inserisciRigaDescrittiva(l, t, posizione + n, false);
        ++n;
    }
    return n;
}

QStringList TRigheFastDDT::descrizioneAggiuntiva(Lavoro& l, const QString& articolo)
{
    const QString sql = S("SELECT NOTE FROM ANAMAG WHERE CODICE = :CODICE");
    const auto r = leggi(IstruzionePerTesto(istruzioni_, ctx_->IBDatabase1, l.tp.tr, sql), sql,
                         {{S("CODICE"), articolo}}, S("Fallito aggiornamento righe DDT:"));
    // An article that ANAMAG does not hold simply has no additional description.
    return r.empty() ? QStringList() : fastddt::RigheDescrizioneAggiuntiva(r[0][0].toString());
}

// Answers the row numbers used, the article's row plus one for each description line. Numbers from
// `posizione` on must be free for all of them. The digits test in the statement guards the cast: a
// usual VAT code that is not purely numeric leaves CODIVA NULL instead of failing the insert.
int TRigheFastDDT::inserisciRigaArticolo(Lavoro& l, qint64 movimento, int posizione, int quantita, double importo,
                                         const QStringList& descrizione)
{
    plat::Database& db = ctx_->IBDatabase1;
    // The order row's texts, prices, agent, serial, location and size; the
    // VAT code of the row, else the customer's usual one.
    const QString sql = S(
        "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, UDM, "
        "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3, IMPORTO, CODIVA, PERCPROVVIGIONE, AGENTE, "
        "RIFMOVORD, SERIALE, UBICAZIONE, DATASCADENZA) "
        "SELECT :DDT, :NRIGA, M.CODICEARTICOLO, R.ESTENSIONECODICE, R.DESCRIZIONE, R.UDM, :QUANTITA, "
        "R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, :IMPORTO, "
        "CASE WHEN COALESCE(R.CODIVA, 0) <> 0 THEN R.CODIVA "
        "WHEN TRIM(C.CODIVAABITUALE) SIMILAR TO '[0-9]+' THEN CAST(TRIM(C.CODIVAABITUALE) AS INTEGER) END, "
        "R.PERCPROVVIGIONE, R.AGENTE, M.ID, R.SERIALE, R.UBICAZIONE, R.DATASCADENZA "
        "FROM MOVORD M JOIN RIGHEORDC R ON R.CODICEDOCUMENTO = M.RIFIDDOC AND R.NRIGA = M.RIFNRIGADOC "
        "JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO LEFT JOIN CLIENTI C ON C.CODICE = O.CODICECLIENTE "
        "WHERE M.ID = :MOVIMENTO RETURNING CAST(IMPORTO * 10000 AS BIGINT)");
    const QString fallimento = S("Fallito aggiornamento righe DDT:");
    QVariant unita;
    const qint64 fatte = esegui(l.ambito, IstruzionePerTesto(istruzioni_, db, l.tp.tr, sql), sql,
                                {{S("DDT"), l.idDDT()},
                                 {S("NRIGA"), posizione},
                                 {S("QUANTITA"), quantita},
                                 {S("IMPORTO"), importo},
                                 {S("MOVIMENTO"), movimento}},
                                fallimento, &unita);
    l.importo(fatte, unita, 1);
    // The inner joins yield no row when the movement has lost its order row. The exception then
    // abandons the whole call before its commit, so no movement is marked fulfilled without a row
    // in the note.
    if (fatte != 1)
        throw ErroreFastDDT(fallimento + QLatin1Char('\r') +
                            S("La riga dell'ordine del movimento ") + QString::number(movimento) + S(" non esiste"));
    for (int i = 0; i < descrizione.size(); ++i) inserisciRigaDescrittiva(l, descrizione[i], posizione + 1 + i, true);
    return int(descrizione.size()) + 1;
}

// These rows carry no movement reference, so the queries built on the order's movements do not
// find them. The mark in NOTE sets the article's description lines apart from the order's
// reference rows.
void TRigheFastDDT::inserisciRigaDescrittiva(Lavoro& l, const QString& testo, int posizione, bool descrizioneAggiuntiva)
{
    const QString sql = S("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, NOTE) "
                          "VALUES (:DDT, :NRIGA, :DESCRIZIONE, :NOTE) RETURNING CAST(IMPORTO * 10000 AS BIGINT)");
    QVariant unita;
    const qint64 scritte =
        esegui(l.ambito, IstruzionePerTesto(istruzioni_, ctx_->IBDatabase1, l.tp.tr, sql), sql,
               {{S("DDT"), l.idDDT()},
                {S("NRIGA"), posizione},
                {S("DESCRIZIONE"), QString(testo).replace(QLatin1Char('\''), QStringLiteral("´"))},
                {S("NOTE"), descrizioneAggiuntiva ? QVariant(S("<DESC. AGG.>")) : QVariant()}},
               S("Fallito aggiornamento righe DDT:"), &unita);
    // The insert gives no amount, so a NULL comes back unless the table supplies one, and the
    // note's sum and count stay as they are.
    l.importo(scritte, unita, 1);
}

void TRigheFastDDT::spostaRighe(Lavoro& l, int dopo, int righe)
{
    // Through negative numbers, so that no two rows share a number on the way.
    plat::Database& db = ctx_->IBDatabase1;
    // With `dopo` 4 and `righe` 2, rows 5 and 6 go to -7 and -8, then to 7 and 8, which leaves 5
    // and 6 free.
    const QString via = S("UPDATE RIGHEDDT SET NRIGA = -(NRIGA + :RIGHE) WHERE CODICEDOCUMENTO = :DDT AND NRIGA > :DOPO");
    // Turns every negative number of the note positive, so it relies on the note having none
    // before the shift.
    const QString torna = S("UPDATE RIGHEDDT SET NRIGA = -NRIGA WHERE CODICEDOCUMENTO = :DDT AND NRIGA < 0");
    const QString fallimento = S("Fallito aggiornamento righe DDT:");
    esegui(l.ambito, IstruzionePerTesto(istruzioni_, db, l.tp.tr, via), via,
           {{S("RIGHE"), righe}, {S("DDT"), l.idDDT()}, {S("DOPO"), dopo}}, fallimento);
    esegui(l.ambito, IstruzionePerTesto(istruzioni_, db, l.tp.tr, torna), torna, {{S("DDT"), l.idDDT()}}, fallimento);
}

// Closes the gaps left by deletions: rows 1, 3 and 4 become 1, 2 and 3. Amounts do not change, so
// nothing is reported to the running total.
void TRigheFastDDT::rinumera(Lavoro& l)
{
    plat::Database& db = ctx_->IBDatabase1;
    const QString fallimento = S("Fallito shift righe DDT:");
    const QString sqlNumeri = S("SELECT NRIGA FROM RIGHEDDT WHERE CODICEDOCUMENTO = :DDT ORDER BY NRIGA");
    const auto numeri = leggi(IstruzionePerTesto(istruzioni_, db, l.tp.tr, sqlNumeri), sqlNumeri,
                              {{S("DDT"), l.idDDT()}}, fallimento);
    // Rows only move down, lowest first: the number each takes is free.
    const QString sql = S("UPDATE RIGHEDDT SET NRIGA = :NUOVA WHERE CODICEDOCUMENTO = :DDT AND NRIGA = :NRIGA");
    int nuova = 0;
    for (const QVariantList& r : numeri) {
        ++nuova;
        const int vecchia = r[0].toInt();
        // Rows before the first gap already have their number and cost no write.
        if (vecchia == nuova) continue;
        esegui(l.ambito, IstruzionePerTesto(istruzioni_, db, l.tp.tr, sql), sql,
               {{S("NUOVA"), nuova}, {S("DDT"), l.idDDT()}, {S("NRIGA"), vecchia}}, fallimento);
    }
}

} // namespace warf
