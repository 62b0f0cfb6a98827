// The production of the kits launched in a customer order: the quantity
// produced so far, a production (components unloaded, product loaded,
// commitments fulfilled, terminal work steps advanced), its cancellation
// and the resize of a launch.
//
// Each operation checks everything it can before it writes, then writes on
// one batch run of its own (TElaborazioneBatch: the order's header taken
// first, a no-wait transaction, the progressives of every article touched
// recalculated in it, one commit), so that a failure anywhere leaves the
// archive as it was.
#include <QDate>
#include <QLocale>
#include <QHash>
#include <QSet>
#include <QVariant>
#include <vector>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/DMVelmoMovimentiTipi.h"
#include "documents/elab/ElaborazioneBatch.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

namespace warf {

namespace {

using movimenti::Testo;

// Built on the first call and shared afterwards. leggiBlocco gives this text for three cases: a
// block with no closing row, a row whose article is not in the bill of materials, and, in
// production, a row quantity that does not match launch times bill.
const QString& kDiscrepanzaDistinta()
{
    static const QString t = QStringLiteral(
        "Discrepanza tra la distinta in anagrafica e la distinta rilevata nel testo dell'ordine. Impossibile continuare");
    return t;
}

// Used when an order row of the block has no commitment in MOVORD, and, for a resize, when the
// head row itself has none.
const QString& kDiscrepanzaImpegni()
{
    static const QString t =
        QStringLiteral("Discrepanza tra il testo dell'ordine ed i movimenti ordini. Impossibile continuare");
    return t;
}

// The three known exception types carry their text as a QString and are tried first; anything else
// falls back to what(), read as UTF-8. Callers catch std::exception by reference, which keeps the
// dynamic type these casts depend on.
QString testoErrore(const std::exception& e)
{
    if (const auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e)) return db->text();
    if (const auto* p = dynamic_cast<const TPresaRifiutata*>(&e)) return p->testo();
    return QString::fromUtf8(e.what());
}

// A date given as text in the short format; invalid when it is not one.
QDate dataDaTesto(const QString& testo)
{
    const QString t = testo.trimmed();
    // The padded form is tried first, then the one that takes a single-digit day or month. If
    // neither parses, the invalid QDate is returned as it is and dataValida turns it into a
    // message.
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

// Shows the message itself, with the text the user gave, so that callers only have to return on
// false.
bool dataValida(const QDate& d, const QString& testo)
{
    if (d.isValid()) return true;
    plat::messageDlg(QStringLiteral("Attenzione: data non valida\r") + testo, plat::MsgType::Warning, plat::mbOK);
    return false;
}

// The launched quantity of a head text (from its 26th character, "," or "."
// as the decimal separator); 0 when it is not a number.
double quantitaLanciata(const distinta::TTestataKit& testa)
{
    if (!testa.Testata) return 0;
    // "2,5" becomes "2.5" and gives 2.5. A text with both separators, such as "1.234,5", becomes
    // "1.234.5", does not parse and gives 0. With a launch of 0 the production check passes only
    // rows whose quantity is within 0.01 of zero.
    QString t = testa.TestoQuantita.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double q = QLocale::c().toDouble(t, &ok);
    return ok ? q : 0;
}

// One row of the product's bill of materials.
struct Componente {
    QString codice, estensione;
    double quantita = 0;     // per product (NULL: 0)
    double presente = 0;     // stock of the current warehouse and opening (no row: 0)
    double prezzo = 0;       // NULL: 0
};

// One order row of the launch block, between its head and its closing.
struct RigaBlocco {
    int nriga = 0;
    QString codice, estensione;
    double quantita = 0;
    // Points into Blocco::distinta, so that vector must not grow, be reordered or be replaced once
    // the rows are linked. For the same reason a Blocco is filled in place and handed on by
    // reference: a copy's rows would still point into the source's bill.
    const Componente* componente = nullptr;
    qint64 impegno = 0;      // the row's commitment (MOVORD.ID)
    double aperto = 0;       // ordered - fulfilled on it
};

// The launch block of a product in an order, read and checked.
struct Blocco {
    double lanciata = 0;     // M, from the head text
    // Filled before the rows are read and left alone afterwards, because the rows keep pointers to
    // its elements.
    std::vector<Componente> distinta;
    std::vector<RigaBlocco> righe;
    qint64 impegnoTesta = 0;  // the head's own commitment (resize only)
    double apertoTesta = 0;
};

// Its statements are the runner's kept ones (IstruzioneTenuta): through
// the library's kept context they stay prepared from one call to the next.
class Lettore {
public:
    // Keeps only a reference to the runner, so a reader must not outlive it. Corsa::LeggiBlocco
    // creates one for the length of a single read.
    explicit Lettore(TElaborazioneBatch& batch) : batch_(batch) {}

    // The bill of materials by the product's extension, or "0" when it has
    // none; with the stock of the warehouse and opening given.
    std::vector<Componente> distinta(const QString& codice, const QString& estensione, int magazzino, int apertura)
    {
        // Warehouse and opening are tested in the join and not in WHERE, so a component without a
        // stock row still comes out, with a NULL stock. IS NOT DISTINCT FROM lets a component
        // without extension meet the stock row whose extension is NULL as well; a plain "=" would
        // never match the two.
        plat::Statement& st = istruzione(
                          QStringLiteral("SELECT D.CODICECOMPONENTE, D.ESTENSIONECODICECOMP, COALESCE(D.QUANTITACOMPONENTE, 0), "
                                         "P.QUANTITAPRESENTE, COALESCE(D.PREZZO, 0) FROM DISTINT D LEFT JOIN PROGMAG P ON "
                                         "P.CODICE = D.CODICECOMPONENTE AND P.ESTENSIONE IS NOT DISTINCT FROM "
                                         "D.ESTENSIONECODICECOMP AND P.MAGAZZINO = :MAG AND P.IDAPERTURA = :APE WHERE "
                                         "D.CODICEARTICOLO = :COD AND D.ESTENSIONECODICE = :EST ORDER BY D.NRIGA"),
                          {{QStringLiteral("MAG"), magazzino},
                           {QStringLiteral("APE"), apertura},
                           {QStringLiteral("COD"), codice},
                           {QStringLiteral("EST"), estensione.isEmpty() ? QStringLiteral("0") : estensione}});
        std::vector<Componente> d;
        st.execQuery();
        while (!st.eof()) {
            Componente c;
            c.codice = Testo(st.field(0).v);
            c.estensione = Testo(st.field(1).v);
            c.quantita = st.field(2).asFloat();
            // NULL here also covers the component that has no PROGMAG row for this warehouse and
            // opening: it counts as nothing in stock, and any positive need then puts it in the
            // shortage warning.
            c.presente = st.field(3).isNull() ? 0.0 : st.field(3).asFloat();
            c.prezzo = st.field(4).asFloat();
            d.push_back(std::move(c));
            st.next();
        }
        st.close();
        return d;
    }

    // The head's description; false when the order has no such row.
    bool testata(qint64 ordine, int riga, QString& descrizione)
    {
        // The description is emptied when the row is missing, so the caller's variable never keeps
        // an earlier text.
        plat::Statement& st = istruzione(QStringLiteral("SELECT DESCRIZIONE FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NR"),
                          {{QStringLiteral("ID"), ordine}, {QStringLiteral("NR"), riga}});
        st.execQuery();
        const bool c = !st.eof();
        descrizione = c ? Testo(st.field(0).v) : QString();
        st.close();
        return c;
    }

    // The rows after the head up to its closing row ("***"); false when no
    // closing row follows.
    bool righe(qint64 ordine, int testa, std::vector<RigaBlocco>& righe)
    {
        // The closing text comes from the same distinta helpers that RidimensionaLancio uses, with
        // the same kind of head, to compose the head. Reader and writer must stay on the same
        // kind.
        const QString chiusura = distinta::ChiusuraKit(distinta::TipoTestataKit::SenzaPrezzi);
        plat::Statement& st = istruzione(
                          QStringLiteral("SELECT NRIGA, DESCRIZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
                                         "COALESCE(QUANTITAINCIFRE, 0) FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND "
                                         "NRIGA > :NR ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), ordine}, {QStringLiteral("NR"), testa}});
        st.execQuery();
        bool chiusa = false;
        while (!st.eof()) {
            // The description must equal the closing text exactly, and a NULL description counts
            // as an ordinary row. Reading stops here, so the rows of a later block in the same
            // order are not taken.
            if (!st.field(1).isNull() && st.field(1).asString() == chiusura) {
                chiusa = true;
                break;
            }
            RigaBlocco r;
            r.nriga = int(st.field(0).asInt64());
            r.codice = Testo(st.field(2).v);
            r.estensione = Testo(st.field(3).v);
            r.quantita = st.field(4).asFloat();
            // Rows are added as they are read. If the order ends without a closing row, the vector
            // already holds everything after the head, which is why a false result means its
            // contents must not be used.
            righe.push_back(std::move(r));
            st.next();
        }
        st.close();
        return chiusa;
    }

    // The commitments of the order's rows `da` to `a` (the launch block),
    // by one read: each row's first (its lowest ID), which impegno gives.
    void impegni(int magazzino, const QString& causale, qint64 ordine, int da, int a)
    {
        // The order by row and then by ID is what makes the first record met for a row its lowest
        // commitment. The third column is the open quantity: 10 ordered and 4 fulfilled give 6,
        // and a commitment fulfilled beyond its order gives a negative number.
        plat::Statement& st = istruzione(
            QStringLiteral("SELECT RIFNRIGADOC, ID, COALESCE(QUANTITAORDINATA, 0) - COALESCE(QUANTITAEVASA, 0) FROM MOVORD "
                           "WHERE MAGAZZINO = :MAG AND CAUSALE = :CAU AND RIFIDDOC = :ID AND RIFNRIGADOC BETWEEN :DA AND :A "
                           "ORDER BY RIFNRIGADOC, ID"),
            {{QStringLiteral("MAG"), magazzino},
             {QStringLiteral("CAU"), causale},
             {QStringLiteral("ID"), ordine},
             {QStringLiteral("DA"), da},
             {QStringLiteral("A"), a}});
        // The map holds one block at a time, so the rows of an earlier read cannot answer for this
        // one.
        impegni_.clear();
        st.execQuery();
        while (!st.eof()) {
            const int riga = int(st.field(0).asInt64());
            // Later commitments of the same row are passed over: with IDs 10 and 14 on row 7, row
            // 7 keeps ID 10 and its open quantity.
            if (!impegni_.contains(riga)) impegni_.insert(riga, {st.field(1).asInt64(), st.field(2).asFloat()});
            st.next();
        }
        st.close();
    }

    // The first commitment of the order row read by impegni; false when it
    // has none.
    bool impegno(int riga, qint64& id, double& aperto) const
    {
        // Answers from the map alone, without touching the database, so impegni must have run
        // first over a range that includes this row. When the row is absent both outputs are set
        // to 0.
        const auto i = impegni_.constFind(riga);
        const bool c = i != impegni_.constEnd();
        id = c ? i->first : 0;
        aperto = c ? i->second : 0;
        return c;
    }

private:
    // The kept statement of `sql` with exactly these values.
    plat::Statement& istruzione(const QString& sql, const ParametriSql& parametri)
    {
        // The statement belongs to the runner and may be used again for the same text. The readers
        // above therefore copy their values out and close it before they return.
        plat::Statement& st = batch_.IstruzioneTenuta(sql);
        ImpostaIstruzione(st, sql, parametri);
        return st;
    }

    TElaborazioneBatch& batch_;
    // Order row to commitment ID and open quantity.
    QHash<int, std::pair<qint64, double>> impegni_;
};

// The bill-of-materials row of an order row: same code, same extension
// (empty matching empty).
const Componente* componenteDi(const std::vector<Componente>& distinta, const RigaBlocco& r)
{
    // The first bill row that matches wins. The result is the address of an element of the vector
    // passed in and is valid only as long as that vector is unchanged.
    for (const Componente& c : distinta)
        if (c.codice == r.codice && c.estensione == r.estensione) return &c;
    return nullptr;
}

// Reads the launch block and checks it against the bill of materials and
// the commitments: the message of the first discrepancy, empty when the
// block holds. `controllaQuantita`: each row's quantity must be the launch
// times the bill's within 0.01 (production; a resize rewrites them).
QString leggiBlocco(Lettore& l, qint64 ordine, int testa, const QString& codice, const QString& estensione,
                    int magazzino, int apertura, const QString& causale, bool controllaQuantita, Blocco& b)
{
    // The bill is loaded first because each order row is then linked to one of its elements.
    b.distinta = l.distinta(codice, estensione, magazzino, apertura);
    QString descrizione;
    l.testata(ordine, testa, descrizione);
    b.lanciata = quantitaLanciata(distinta::LeggiTestataKit(descrizione));
    // A head without its closing row has no rows of its own: nothing may
    // be taken for them.
    if (!l.righe(ordine, testa, b.righe)) return kDiscrepanzaDistinta();
    // The range starts at the head, not at the first component, so that a resize can ask for the
    // head's own commitment from the same read. With no component rows it shrinks to the head
    // alone, since back() on an empty vector is undefined.
    l.impegni(magazzino, causale, ordine, testa, b.righe.empty() ? testa : b.righe.back().nriga);
    for (RigaBlocco& r : b.righe) {
        r.componente = componenteDi(b.distinta, r);
        if (!r.componente) return kDiscrepanzaDistinta();
        // The tolerance absorbs quantities stored with few decimals. A launch of 10 with 0.333 per
        // product expects 3.33: a row of 3.33 passes, while one of 3.35 is 0.02 away and stops the
        // production.
        if (controllaQuantita && std::abs(b.lanciata * r.componente->quantita - r.quantita) > 0.01)
            return kDiscrepanzaDistinta();
        // Fills the row's commitment ID and open quantity, which production and resize later use
        // to update MOVORD by ID.
        if (!l.impegno(r.nriga, r.impegno, r.aperto)) return kDiscrepanzaImpegni();
    }
    return QString();
}

// The articles whose progressives a run recalculates, each once.
class Articoli {
public:
    // The zero character between code and extension keeps different pairs apart: "AB" with "C" and
    // "A" with "BC" would otherwise give the same key, and one of the two articles would miss its
    // recalculation. Repeats are dropped, and the others keep the order of their first addition.
    void Aggiungi(const QString& codice, const QString& estensione)
    {
        if (visti_.contains(codice + QChar(0) + estensione)) return;
        visti_.insert(codice + QChar(0) + estensione);
        elenco_.push_back({codice, estensione});
    }
    // Onto the run's recalculator of the warehouse, at the given opening.
    void Ricalcola(TElaborazioneBatch& batch, int magazzino, int apertura) const
    {
        // Recalculates through the runner, and so inside the run's transaction: the figures take
        // in the movements just written and are committed or lost together with them.
        TRicalcolatoreProgressivi& r = batch.Ricalcolatore(magazzino);
        r.ImpostaApertura(magazzino, apertura, QDateTime(TElaborazioneBatch::Oggi(), QTime(0, 0)));
        for (const auto& [c, e] : elenco_) r.AggiungiArticolo(c, e);
        batch.Ricalcola();
    }

private:
    // Serves only to recognise repeats; elenco_ is the list that is worked through.
    QSet<QString> visti_;
    std::vector<std::pair<QString, QString>> elenco_;
};

// Articles without an extension are stored with NULL, which is what CalcolaQuantitaProdotta looks
// for with IS NULL. Writing an empty text instead would leave those movements out of its sum.
QVariant nullSeVuoto(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// One run on an order: the batch runner with the order's header taken and
// the current warehouse held for its movements.
struct Corsa {
    explicit Corsa(TDataModuleVelmoElab& modulo) : batch(modulo) {}

    // False when another user's run holds the order (after the message).
    bool Prendi(TDataModuleWarf& magazzino, qint64 ordine, const QString& idOrdC)
    {
        // The header comes before any read of the block, so that what is checked afterwards is
        // read under it. Only the Occupata outcome stops the run here; every other one goes on.
        const TElaborazioneBatch::TTestata t =
            batch.PrendiTestata(QStringLiteral("ORDC"), ordine, QStringLiteral("ID Ord.C. ") + idOrdC);
        if (t.esito == TElaborazioneBatch::TTestata::Occupata) return false;
        // Warehouse and opening are copied once, so that the reads, the movements and the
        // recalculation of one run all work on the same pair even if the module's current values
        // change meanwhile.
        mag = magazzino.MagazzinoCorrente.toInt();
        presa = magazzino.PresaMovimenti(mag);
        apertura = magazzino.IDAperturaCorrente.toInt();
        return true;
    }
    // The launch block read and checked; false after the discrepancy's message.
    bool LeggiBlocco(qint64 ordine, int testa, const QString& codice, const QString& estensione,
                     const QString& causale, bool controllaQuantita, Blocco& b)
    {
        // The reader ends with this call, but everything the caller needs has been copied into b
        // by then.
        Lettore l(batch);
        const QString discrepanza =
            leggiBlocco(l, ordine, testa, codice, estensione, mag, apertura, causale, controllaQuantita, b);
        // The head's commitment is asked for only in a resize, which rewrites its ordered
        // quantity. Production leaves impegnoTesta at 0 and must not use it. The lookup relies on
        // leggiBlocco having read the commitments, hence the test on the discrepancy first.
        if (discrepanza.isEmpty() && !controllaQuantita &&
            !l.impegno(testa, b.impegnoTesta, b.apertoTesta))
            return Rifiuta(kDiscrepanzaImpegni());
        return discrepanza.isEmpty() || Rifiuta(discrepanza);
    }
    bool Rifiuta(const QString& testo)
    {
        // The result is false by design, so a caller can report and leave with a single return.
        // Nothing has been committed at that point, because the only commit is in Chiudi.
        batch.Errore(testo);
        return false;
    }
    // The articles recalculated and everything committed; false after the
    // message `cosa` names when the recalculation fails.
    bool Chiudi(const Articoli& articoli, const QString& cosa)
    {
        // Only the recalculation is inside this try. An exception from the commit below goes on to
        // the caller, whose own catch reports it.
        try {
            articoli.Ricalcola(batch, mag, apertura);
        } catch (const std::exception& e) {
            return Rifiuta(QStringLiteral("Fallito il ricalcolo progressivi durante ") + cosa + QStringLiteral(":\r") +
                           testoErrore(e));
        }
        // The single commit of the run, reached only after the recalculation has succeeded, so
        // movements are not stored without their progressives.
        batch.Conferma();
        return true;
    }

    // Members are destroyed in reverse order, so the hold on the warehouse ends before the runner
    // does. Both last as long as the Corsa, which has to stay alive until Chiudi has returned.
    TElaborazioneBatch batch;
    std::unique_ptr<TPresaMagazzino> presa;
    int mag = 0, apertura = 0;
};

} // namespace

// Sums the movements of one causale and operation name for the article in the current warehouse.
// To get the quantity produced, the caller passes the causale of the product's load and the same
// operation name given to ProduciArticolo. Without a warehouse module it returns 0, the same value
// as for no production.
double TDataModuleVelmoElab::CalcolaQuantitaProdotta(const QString& codice, const QString& estensione,
                                                     const QString& causale, const QString& nomeOperazione)
{
    TDataModuleWarf* magazzino = Magazzino();
    if (!magazzino) return 0;
    ParametriSql par{{QStringLiteral("MAG"), magazzino->MagazzinoCorrente.toInt()},
                     {QStringLiteral("CAU"), causale},
                     {QStringLiteral("OPE"), nomeOperazione},
                     {QStringLiteral("COD"), codice}};
    // Added only when the text below contains :EST. The two tests on the extension must stay in
    // step, so that the values match the parameters of the statement.
    if (!estensione.isEmpty()) par.push_back({QStringLiteral("EST"), estensione});
    // A new snapshot: the sum counts what every user committed so far.
    Transazione2.restart();
    QueryAux3.close();
    ImpostaIstruzione(QueryAux3,
                      QStringLiteral("SELECT SUM(QUANTITA) FROM MOVMAG WHERE MAGAZZINO = :MAG AND CAUSALE = :CAU AND "
                                     "NOMEOPERAZIONE = :OPE AND CODICEARTICOLO = :COD AND ") +
                          (estensione.isEmpty() ? QStringLiteral("ESTENSIONECODICEART IS NULL")
                                                : QStringLiteral("ESTENSIONECODICEART = :EST")),
                      par);
    QueryAux3.open();
    // SUM without GROUP BY returns one row even when no movement matches, and its value is then
    // NULL. That case has to be told apart by isNull and becomes 0.
    const double q = QueryAux3.eof() || QueryAux3.field(0)->isNull() ? 0.0 : QueryAux3.field(0)->asFloat();
    QueryAux3.close();
    return q;
}

// Unloads each component of the block and loads the finished product, all in one run. The order
// row numbers tie the movements to the order: unloads carry their component's row, the load
// carries the head's. A false result means the production did not go through, after a message in
// the cases handled here.
bool TDataModuleVelmoElab::ProduciArticolo(const QString& idOrdC, int rigaTestata, const QString& codice,
                                           const QString& estensione, const QString& causaleOrdine,
                                           const QString& numeroDoc, const QString& dataDoc, const QString& lineaDoc,
                                           const QString& nomeOperazione, const QString& codiceCliente,
                                           double quantita, const QDate& dataMovimento)
{
    TDataModuleWarf* magazzino = Magazzino();
    if (!magazzino) return false;
    const QDate dataRif = dataDaTesto(dataDoc);
    // Both dates are checked before the run starts, so a bad one neither takes the order's header
    // nor holds the warehouse. The tests short-circuit, and the user sees one message at most.
    if (!dataValida(dataRif, dataDoc) || !dataValida(dataMovimento, dataMovimento.toString(QStringLiteral("dd/MM/yyyy"))))
        return false;
    const qint64 ordine = movimenti::IdDocumento(idOrdC);
    const QString causaleScarico = ValoreTabX(QStringLiteral("CauMagScaricoProd"), false);
    const QString causaleCarico = ValoreTabX(QStringLiteral("CauMagCaricoProd"), false);
    // Both causali are required up front: unloads and load are written by the same run, and one
    // without the other would leave the stock one-sided.
    if (causaleScarico.isEmpty() || causaleCarico.isEmpty()) {
        plat::messageDlg(QStringLiteral("Attenzione: manca la parametrizzazioni delle causali di carico e scarico produzione"),
                         plat::MsgType::Warning, plat::mbOK);
        return false;
    }
    TTabXForm& ctx = *Contesto();
    try {
        Corsa corsa(*this);
        // Prendi has already told the user who holds the order, so nothing more is shown.
        if (!corsa.Prendi(*magazzino, ordine, idOrdC)) return false;
        TElaborazioneBatch& batch = corsa.batch;
        plat::Transaction& tr = batch.Transazione();
        const int mag = corsa.mag;
        Blocco b;
        // Row quantities are checked against the bill here because the unloads below are computed
        // from the bill and not from the order rows.
        if (!corsa.LeggiBlocco(ordine, rigaTestata, codice, estensione, causaleOrdine, true, b))
            return false;

        // Negative stock is a warning and not a refusal: the production goes on after the message.
        // With 5 in stock, 3 products and 2 per product, 5 - 6 is -1 and the component is listed;
        // exactly 6 in stock would not be.
        QStringList negativi;
        for (const Componente& c : b.distinta)
            if (c.presente - quantita * c.quantita < 0) negativi << c.codice;
        if (!negativi.isEmpty()) {
            batch.Nascondi();
            plat::messageDlg(QStringLiteral("Attenzione\r\rI seguenti componenti andranno in negativo:\r") +
                                 negativi.join(QLatin1Char('\r')),
                             plat::MsgType::Warning, plat::mbOK);
        }

        // The scope is only a part of the runner's transaction: confirming it does not store
        // anything for good, which is left to Chiudi.
        TAmbitoScrittura ambito(ctx.IBDatabase1, tr, QString(), QString(), TAmbitoScrittura::Chiusura::Parte);
        // The runner's kept statements: through the library's kept context
        // each is prepared once for the calls of the context.
        const QString sqlImpegno = QStringLiteral(
            "UPDATE MOVORD SET QUANTITAEVASA = COALESCE(QUANTITAEVASA, 0) + :Q WHERE ID = :ID AND "
            "COALESCE(QUANTITAORDINATA, 0) - COALESCE(QUANTITAEVASA, 0) > 0");
        // DATA is the movement date chosen by the caller, while DATAREGISTRAZIONE is the server's
        // current date. The ID is drawn from a generator, which does not follow the transaction,
        // so a run rolled back leaves gaps in the numbering.
        const QString sqlMovimento = QStringLiteral(
            "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, RIFIDDOC, RIFLINEADOC, RIFDATADOC, "
            "RIFNUMDOC, RIFNRIGADOC, CODICECLIENTE, CODICEARTICOLO, ESTENSIONECODICEART, QUANTITA, PREZZO, "
            "DATAREGISTRAZIONE) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), :MAG, :CAU, :DATA, :OPE, :RIFID, :RIFLINEA, "
            ":RIFDATA, :RIFNUM, :RIFNR, :CLI, :COD, :EST, :Q, :PREZZO, CURRENT_DATE)");
        plat::Statement& stImpegno = batch.IstruzioneTenuta(sqlImpegno);
        plat::Statement& stMovimento = batch.IstruzioneTenuta(sqlMovimento);
        // Serves both unloads and load: the quantity has the same sign in either case, and only
        // the causale tells the direction. Quantities are rounded to 2 decimals here but to 5 on
        // the commitment: 3 products at 0.3333 give a movement of 1.00 and a fulfilment of 0.9999.
        auto movimento = [&](const QString& causale, int nriga, const QString& c, const QString& e, double q,
                             double prezzo) {
            ambito.Esegui(stMovimento, sqlMovimento,
                          {{QStringLiteral("MAG"), mag},
                           {QStringLiteral("CAU"), causale},
                           {QStringLiteral("DATA"), dataMovimento},
                           {QStringLiteral("OPE"), nomeOperazione},
                           {QStringLiteral("RIFID"), ordine},
                           {QStringLiteral("RIFLINEA"), lineaDoc},
                           {QStringLiteral("RIFDATA"), dataRif},
                           {QStringLiteral("RIFNUM"), numeroDoc},
                           {QStringLiteral("RIFNR"), nriga},
                           {QStringLiteral("CLI"), nullSeVuoto(codiceCliente.trimmed())},
                           {QStringLiteral("COD"), c},
                           {QStringLiteral("EST"), nullSeVuoto(e)},
                           {QStringLiteral("Q"), Arrotonda(2, q)},
                           {QStringLiteral("PREZZO"), prezzo}});
        };

        Articoli articoli;
        // One step for each component row plus one for the product's load, so the progress reaches
        // the total only after the last write.
        const qint64 totale = qint64(b.righe.size()) + 1;
        qint64 fatti = 0;
        for (const RigaBlocco& r : b.righe) {
            batch.Avanza(fatti++, totale);
            // Needs the link set by leggiBlocco, which refuses the block if any row lacks it, so
            // the pointer is not null here. 4 products at 2.5 each give 10.
            const double q = quantita * r.componente->quantita;
            // A commitment already fulfilled is left as it is, yet its component is still unloaded
            // below. The addition has no cap: 10 ordered and 8 fulfilled, with 5 more, become 13,
            // and the next production then finds -3 open and skips the update. The statement
            // repeats the same condition on the stored values.
            if (r.aperto > 0) {
                try {
                    ambito.Esegui(stImpegno, sqlImpegno, {{QStringLiteral("Q"), Arrotonda(5, q)}, {QStringLiteral("ID"), r.impegno}});
                } catch (const ErroreScrittura&) {
                    return corsa.Rifiuta(QStringLiteral("Errore interno durante il disimpegno dei componenti"));
                }
            }
            try {
                // The unload takes the price written in the bill of materials, not one from the
                // article's record.
                movimento(causaleScarico, r.nriga, r.codice, r.estensione, q, r.componente->prezzo);
            } catch (const ErroreScrittura&) {
                return corsa.Rifiuta(QStringLiteral("Errore interno durante lo scarico dei componenti"));
            }
            articoli.Aggiungi(r.codice, r.estensione);
        }

        // Stays 0 when the article is not found, and the load is then written without a value
        // instead of being refused.
        double prezzo = 0;
        {
            ParametriSql par{{QStringLiteral("COD"), codice}};
            // As in CalcolaQuantitaProdotta, the parameter exists only in the form of the query
            // that names it.
            if (!estensione.isEmpty()) par.push_back({QStringLiteral("EST"), estensione});
            const QString sql =
                QStringLiteral("SELECT FIRST 1 COALESCE(PREZZOVENDITA, 0) FROM ANAMAG WHERE CODICE = :COD AND ") +
                (estensione.isEmpty() ? QStringLiteral("ESTENSIONE IS NULL") : QStringLiteral("ESTENSIONE = :EST"));
            plat::Statement& st = batch.IstruzioneTenuta(sql);
            ImpostaIstruzione(st, sql, par);
            st.execQuery();
            if (!st.eof()) prezzo = st.field(0).asFloat();
            st.close();
        }
        try {
            // The load comes after the unloads and refers to the head's row. Its quantity is the
            // number of products itself, with the sale price rounded to 2 decimals.
            movimento(causaleCarico, rigaTestata, codice, estensione, quantita, Arrotonda(2, prezzo));
        } catch (const ErroreScrittura&) {
            return corsa.Rifiuta(QStringLiteral("Errore interno durante il carico del prodotto"));
        }
        articoli.Aggiungi(codice, estensione);

        // Only steps marked TERMINALE = 1 advance, by the produced quantity rounded to a whole
        // number: 2.6 adds 3. COALESCE on the extension lets rows that have none match a product
        // passed with an empty one.
        try {
            const QString sql = QStringLiteral(
                "UPDATE BARCODEUNICILAV SET AGGMAGPROD = COALESCE(AGGMAGPROD, 0) + :Q WHERE ORDINE = :ID AND "
                "CODICEARTICOLO = :COD AND COALESCE(ESTENSIONECODICEARTICOLO, '') = :EST AND TERMINALE = 1");
            ambito.Esegui(batch.IstruzioneTenuta(sql), sql,
                          {{QStringLiteral("Q"), Arrotonda(0, quantita)},
                           {QStringLiteral("ID"), ordine},
                           {QStringLiteral("COD"), codice},
                           {QStringLiteral("EST"), estensione}});
        } catch (const ErroreScrittura& e) {
            return corsa.Rifiuta(QStringLiteral("Errore interno l'aggiornamento delle lavorazioni\r") + e.testo());
        }
        batch.Avanza(totale, totale);
        // Confirms the writes before the recalculation, which has to count them. Leaving this out
        // would end the scope unconfirmed.
        ambito.Conferma();

        return corsa.Chiudi(articoli, QStringLiteral("la produzione ID Ord.C. ") + idOrdC);
    } catch (const std::exception& e) {
        // A failed read, a warehouse held by a closing: nothing written.
        plat::messageDlg(QStringLiteral("Errore interno durante la produzione dell'ID Ord.C. ") + idOrdC +
                             QStringLiteral("\r") + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Undoes the production as a whole and not by single quantities: its movements are deleted, the
// fulfilled quantities go back to 0 and so do the terminal steps. The order's number and date must
// be those stored on the commitments, since they are part of the search.
bool TDataModuleVelmoElab::AnnullaProduzioneOrdine(const QString& idOrdC, const QString& causaleOrdine,
                                                   const QString& numeroOrdine, const QString& dataOrdine,
                                                   const QString& nomeOperazione)
{
    TDataModuleWarf* magazzino = Magazzino();
    if (!magazzino) return false;
    const QDate data = dataDaTesto(dataOrdine);
    if (!dataValida(data, dataOrdine)) return false;
    const qint64 ordine = movimenti::IdDocumento(idOrdC);
    TTabXForm& ctx = *Contesto();
    try {
        Corsa corsa(*this);
        if (!corsa.Prendi(*magazzino, ordine, idOrdC)) return false;
        TElaborazioneBatch& batch = corsa.batch;
        plat::Transaction& tr = batch.Transazione();
        const int mag = corsa.mag;

        // The articles whose figures change: those of the production's
        // movements and those of the commitments set back.
        const ParametriSql movimenti{{QStringLiteral("MAG"), mag}, {QStringLiteral("OPE"), nomeOperazione}};
        // The common part of the query for the commitments. The UPDATE further down repeats the
        // same conditions, and the two have to change together: a commitment set back but not
        // listed here would keep old progressives.
        const QString impegni = QStringLiteral(" FROM MOVORD WHERE RIFIDDOC = :ID AND CAUSALE = :CAU AND DATA = :DATA AND "
                                               "NOMEOPERAZIONE IN (:OPE1, :OPE2)");
        // The operation name is looked for in both forms, with and without the leading asterisk,
        // so that commitments stored under either one are set back.
        const ParametriSql parImpegni{{QStringLiteral("ID"), ordine},
                                      {QStringLiteral("CAU"), causaleOrdine},
                                      {QStringLiteral("DATA"), data},
                                      {QStringLiteral("OPE1"), QStringLiteral("ORD.C. ") + numeroOrdine},
                                      {QStringLiteral("OPE2"), QStringLiteral("*ORD.C. ") + numeroOrdine}};
        Articoli articoli;
        // This reading must come before the writes: once the movements are deleted, nothing in
        // MOVMAG tells which articles they concerned. An article found by both queries is added
        // once.
        for (const auto& [sql, par] :
             {std::pair{QStringLiteral("SELECT DISTINCT CODICEARTICOLO, ESTENSIONECODICEART FROM MOVMAG WHERE MAGAZZINO = "
                                       ":MAG AND NOMEOPERAZIONE = :OPE ORDER BY 1, 2"),
                        movimenti},
              std::pair{QStringLiteral("SELECT DISTINCT CODICEARTICOLO, ESTENSIONECODICEART") + impegni +
                            QStringLiteral(" ORDER BY 1, 2"),
                        parImpegni}}) {
            plat::Statement st(&ctx.IBDatabase1, &tr);
            ImpostaIstruzione(st, sql, par);
            st.execQuery();
            while (!st.eof()) {
                // A movement without an article code has no progressives to recalculate and is
                // passed over; a NULL extension is kept as an empty one.
                if (!st.field(0).isNull()) articoli.Aggiungi(Testo(st.field(0).v), Testo(st.field(1).v));
                st.next();
            }
            st.close();
        }

        TAmbitoScrittura ambito(ctx.IBDatabase1, tr, QString(), QString(), TAmbitoScrittura::Chiusura::Parte);
        try {
            // Movements are picked by warehouse and operation name alone, without the order's ID.
            // The caller must therefore pass exactly the name used when producing, and one that
            // belongs to this production only.
            ambito.Esegui(QStringLiteral("DELETE FROM MOVMAG WHERE MAGAZZINO = :MAG AND NOMEOPERAZIONE = :OPE"), movimenti);
            ambito.Esegui(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = 0 WHERE RIFIDDOC = :ID AND CAUSALE = :CAU AND "
                                         "DATA = :DATA AND NOMEOPERAZIONE IN (:OPE1, :OPE2)"),
                          parImpegni);
        } catch (const ErroreScrittura&) {
            return corsa.Rifiuta(QStringLiteral("Errore interno durante l'annullamento della produzione"));
        }
        try {
            // Has no condition on the article: the terminal steps of the entire order go back to
            // 0, in line with the commitments, which are also set back for the whole order.
            ambito.Esegui(QStringLiteral("UPDATE BARCODEUNICILAV SET AGGMAGPROD = 0 WHERE ORDINE = :ID AND TERMINALE = 1"),
                          {{QStringLiteral("ID"), ordine}});
        } catch (const ErroreScrittura& e) {
            return corsa.Rifiuta(QStringLiteral("Errore interno l'aggiornamento delle lavorazioni\r") + e.testo());
        }
        ambito.Conferma();
        return corsa.Chiudi(articoli, QStringLiteral("l'annullamento della produzione ID Ord.C. ") + idOrdC);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante l'annullamento della produzione\r") + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Lowers a launch by daTogliere and carries the new quantity to every place that stores it: head
// text, component rows, commitments, launch and work steps. The stock movements are not touched.
// All the writes share one run, so the copies of the quantity change together or not at all.
bool TDataModuleVelmoElab::RidimensionaLancio(const QString& idOrdC, int rigaTestata, const QString& codice,
                                              const QString& estensione, const QString& causaleOrdine,
                                              double daTogliere)
{
    TDataModuleWarf* magazzino = Magazzino();
    if (!magazzino) return false;
    const qint64 ordine = movimenti::IdDocumento(idOrdC);
    TTabXForm& ctx = *Contesto();
    try {
        Corsa corsa(*this);
        if (!corsa.Prendi(*magazzino, ordine, idOrdC)) return false;
        TElaborazioneBatch& batch = corsa.batch;
        plat::Transaction& tr = batch.Transazione();
        Blocco b;
        // The row quantities are not compared with the bill, since they are about to be rewritten
        // from it. Passing false also makes the read fetch the head's commitment, used further
        // down.
        if (!corsa.LeggiBlocco(ordine, rigaTestata, codice, estensione, causaleOrdine, false, b))
            return false;
        // The margin is for rounding noise in floating point: taking 0.1 + 0.2 from a launch of
        // 0.3 exceeds it by a tiny fraction and is still accepted. Taking away the whole launch is
        // allowed and leaves 0.
        if (daTogliere - b.lanciata > 1e-9) {
            batch.Nascondi();
            plat::messageDlg(QStringLiteral("Attenzione: la quantità da togliere supera la quantità lanciata"),
                             plat::MsgType::Warning, plat::mbOK);
            return false;
        }
        // The base is the quantity read from the head text, not the one in LANCI: 10 launched less
        // 4 gives 6 everywhere below.
        const double nuova = b.lanciata - daTogliere;

        TAmbitoScrittura ambito(ctx.IBDatabase1, tr, QString(), QString(), TAmbitoScrittura::Chiusura::Parte);
        plat::Statement stRiga(&ctx.IBDatabase1, &tr), stImpegno(&ctx.IBDatabase1, &tr);
        const QString sqlRiga = QStringLiteral(
            "UPDATE RIGHEORDC SET QUANTITAINCIFRE = :Q WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NR");
        // Changes only the ordered quantity. What has been fulfilled stays, so the open part moves
        // with it: 15 ordered and 5 fulfilled, brought to 12, leave 7 open.
        const QString sqlImpegno = QStringLiteral("UPDATE MOVORD SET QUANTITAORDINATA = :Q WHERE ID = :ID");
        Articoli articoli;
        try {
            // The head text is the source of the launched quantity for every later read, so it has
            // to be composed again in the form LeggiTestataKit understands. A missing extension is
            // written as "0", the same convention used to search the bill.
            ambito.Esegui(stRiga,
                          QStringLiteral("UPDATE RIGHEORDC SET DESCRIZIONE = :DESCR WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NR"),
                          {{QStringLiteral("DESCR"),
                            distinta::ComponiTestataKit(distinta::TipoTestataKit::SenzaPrezzi, codice,
                                                        estensione.isEmpty() ? QStringLiteral("0") : estensione, nuova)},
                           {QStringLiteral("ID"), ordine},
                           {QStringLiteral("NR"), rigaTestata}});
        } catch (const ErroreScrittura&) {
            return corsa.Rifiuta(QStringLiteral("Errore interno durante l'aggiornamento del testo ordine"));
        }
        // Separate from stRiga because its text is different; the same statement then serves every
        // row of the loop with new values.
        plat::Statement stQuantita(&ctx.IBDatabase1, &tr);
        for (const RigaBlocco& r : b.righe) {
            // Computed from the bill and not scaled from the old row: 6 products at 2.5 give 15,
            // whatever the row held before. This also brings a row that had drifted back to the
            // figure production checks.
            const double q = nuova * r.componente->quantita;
            try {
                ambito.Esegui(stQuantita, sqlRiga,
                              {{QStringLiteral("Q"), q}, {QStringLiteral("ID"), ordine}, {QStringLiteral("NR"), r.nriga}});
            } catch (const ErroreScrittura&) {
                return corsa.Rifiuta(QStringLiteral("Errore interno durante l'aggiornamento del testo ordine"));
            }
            try {
                // Goes by the commitment's ID, so when a row has several commitments only the
                // first one, chosen by impegni, is rewritten.
                ambito.Esegui(stImpegno, sqlImpegno, {{QStringLiteral("Q"), q}, {QStringLiteral("ID"), r.impegno}});
            } catch (const ErroreScrittura&) {
                return corsa.Rifiuta(QStringLiteral("Errore interno durante l'aggiornamento dei movimenti ordini"));
            }
            articoli.Aggiungi(r.codice, r.estensione);
        }
        try {
            // The head's commitment is for the product itself, so it takes the new launch as it
            // is, with no bill quantity.
            ambito.Esegui(stImpegno, sqlImpegno, {{QStringLiteral("Q"), nuova}, {QStringLiteral("ID"), b.impegnoTesta}});
        } catch (const ErroreScrittura&) {
            return corsa.Rifiuta(QStringLiteral("Errore interno durante l'aggiornamento dei movimenti ordini"));
        }
        // The product is recalculated too, because its own commitment has just changed.
        articoli.Aggiungi(codice, estensione);
        // Shared by the next two statements, which name exactly these four parameters; a change to
        // either text must keep to them or stop sharing the list.
        const ParametriSql lancio{{QStringLiteral("Q"), nuova},
                                  {QStringLiteral("ID"), ordine},
                                  {QStringLiteral("COD"), codice},
                                  {QStringLiteral("EST"), estensione}};
        try {
            ambito.Esegui(QStringLiteral("UPDATE LANCI SET QUANTITA = :Q WHERE ORDINE = :ID AND CODICEARTICOLO = :COD AND "
                                         "COALESCE(ESTENSIONECODICE, '') = :EST"),
                          lancio);
        } catch (const ErroreScrittura&) {
            return corsa.Rifiuta(QStringLiteral("Errore interno durante l'aggiornamento del lancio"));
        }
        try {
            // The work steps are reached through the launch they belong to, and each gets the full
            // new quantity. The selection must match that of the LANCI update above, or launch and
            // steps would disagree.
            ambito.Esegui(QStringLiteral("UPDATE BARCODEUNICILAV SET QUANTITA = :Q WHERE IDLAVORAZIONE IN (SELECT ID FROM "
                                         "LANCI WHERE ORDINE = :ID AND CODICEARTICOLO = :COD AND "
                                         "COALESCE(ESTENSIONECODICE, '') = :EST)"),
                          lancio);
        } catch (const ErroreScrittura&) {
            return corsa.Rifiuta(QStringLiteral("Errore interno durante l'aggiornamento della lavorazione"));
        }
        ambito.Conferma();
        // Recalculates the components and the product, then commits. If the recalculation fails,
        // the new quantities are not stored either.
        return corsa.Chiudi(articoli, QStringLiteral("il ridimensionamento del lancio ID Ord.C. ") + idOrdC);
    } catch (const std::exception& e) {
        // Reached by failures outside the inner handlers, such as a read that throws or the final
        // commit. The Corsa has already been destroyed by stack unwinding when the message
        // appears, so the order and the warehouse are not held while the user reads it.
        plat::messageDlg(QStringLiteral("Errore interno durante il ridimensionamento del lancio\r") + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

} // namespace warf
