/*
 * Recomputes the stock figures of articles (quantities, last purchase and sale, open orders, two
 * average prices) from stock and order movements. For one article, Istruzioni writes an aggregate
 * and a movement query and Calcola feeds both to CalcoloArticolo. For a whole warehouse or a list
 * of codes, plain rows are read instead: AccumuloArticolo adds them up with the causals held in
 * memory, and its Riga and ConsegnaMedie supply the same calculation. CalcoloArticolo needs
 * Inizia, then the movements in date order, then Concludi. A rule changed in the SQL aggregate has
 * to be changed in AccumuloArticolo too, or the two ways give different figures.
 */
#include "warehouse/recalc/NucleoRicalcolo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/TabXDati.h"
#include "platform/data/Decimal.h"
#include "warehouse/data/SchemaMagazzino.h"

namespace warf::ricalcolo {

// Takes the struct's own defaults, so changing a default in the declaration changes this policy
// directly. Testo starts from the same defaults and overrides six of them.
Politica Politica::Motore()
{
    return Politica{};
}

Politica Politica::Testo()
{
    Politica p;
    // A missing extension is then looked for with IS NULL and grouped apart from an empty one,
    // instead of the two counting as the same.
    p.estensioneVuotaComeNulla = false;
    // Adds a lower date limit to the order movements; Lega binds it to 1 January 1990.
    p.ordiniDal1990 = true;
    p.difettosiInizialiSoloConApertura = true;
    // Becomes 10 thousandths in CalcoloArticolo::Inizia: the period average is worked out when the
    // loads add up to more than 0.01, and is 0 otherwise.
    p.sogliaPrezzoPeriodo = 0.01;
    p.arrotonda = true;
    // The two method settings are then read as on or off: "1" gives 1 and any other text, "2"
    // included, gives 0.
    p.metodiComeInterruttori = true;
    return p;
}

namespace {

// Reads a whole number from a setting, ignoring blanks around it. Text that is no number gives 0,
// as does an empty setting: " 2 " is 2, "2a" is 0.
int intero(const QString& testo)
{
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

Impostazioni Impostazioni::Leggi(TTabXForm& contesto, const Politica& politica, TIstruzioniPerTesto* preparate)
{
    return Leggi(contesto.IBDatabase1, contesto.IBTransaction1, politica, preparate);
}

// Reads the five settings in the caller's transaction, starting it if needed and leaving it open.
// No value is checked: a causal code comes through as stored, and an empty one later drops its
// condition from the queries.
Impostazioni Impostazioni::Leggi(plat::Database& db, plat::Transaction& tr, const Politica& politica,
                                 TIstruzioniPerTesto* preparate)
{
    // One read for the five settings (the company's row of each first, as
    // ValoreTabX without user takes it).
    const QString apertura = QStringLiteral("CausaleApertura"), chiusura = QStringLiteral("CausaleChiusura"),
                  metodoMedio = QStringLiteral("MetodoCalcoloPrezzoMedio"),
                  criteri = QStringLiteral("CriteriCalcoloPrMedPonderato"), ubicazioni = QStringLiteral("RecuperoUbicazioni");
    tr.startIfNeeded();
    const std::map<QString, QString> valori =
        LeggiTabXGenerali(db, tr, QStringLiteral("TESTO"), {apertura, chiusura, metodoMedio, criteri, ubicazioni}, preparate);
    // A setting absent from the map reads as an empty text, so the rest need not tell a missing
    // one from an empty one.
    auto valore = [&](const QString& nome) {
        const auto it = valori.find(nome);
        return it == valori.end() ? QString() : it->second;
    };
    // Under the switch policy the stored text must be exactly "1"; otherwise the number itself is
    // kept, so that a value such as 2 stays distinct from 0 and 1.
    auto metodo = [&](const QString& nome) {
        const QString testo = valore(nome);
        if (politica.metodiComeInterruttori) return testo == QStringLiteral("1") ? 1 : 0;
        return intero(testo);
    };
    Impostazioni i;
    i.causaleApertura = valore(apertura);
    i.causaleChiusura = valore(chiusura);
    i.metodoPrezzoMedio = metodo(metodoMedio);
    i.criteriPrMedPonderato = metodo(criteri);
    i.recuperoUbicazioni = valore(ubicazioni) == QStringLiteral("1");
    return i;
}

// These two instants stand in for a limit that is not set, so that the queries can keep their date
// conditions instead of having a variant without them. AperturaAllaData uses the later one to mean
// "the newest opening".
QDateTime InizioNonImpostato() { return QDateTime(QDate(1, 1, 1), QTime(0, 0)); }
QDateTime FineNonImpostata() { return QDateTime(QDate(9999, 12, 31), QTime(0, 0)); }

// Starts from the opening price and stock, the stock in thousandths. The negative flag is raised
// at once if the opening stock is below zero, and no later step lowers it.
MediaMobile::MediaMobile(double p0, std::int64_t q0, bool soloAbilitate)
    : prezzo_(p0), giacenza_(q0), negativo_(q0 < 0), soloAbilitate_(soloAbilitate)
{
}

// Moves the running average by one movement. With 10000 thousandths in stock at price 2, a load of
// 5000 at price 5 gives (5000 * 5 + 2 * 10000) / 15000 = 3. With -3000 in stock the same load
// brings the stock to 2000 and the price to 5, without weighing the old price. Movements have to
// come in date order, since each result depends on the stock reached so far.
void MediaMobile::Passo(const MovimentoMedia& m)
{
    // A movement left out here changes neither the price nor the stock, so the stock held in this
    // object can differ from the article's real one.
    if (soloAbilitate_ && !m.abilitataPrezzoMedio) return;
    const std::int64_t q = m.millesimi;
    // Stock that goes, or stays, below zero keeps the last price and only raises the flag.
    if (giacenza_ + q < 0) {
        negativo_ = true;
    } else if (giacenza_ < 0) {
        // Stock back to zero or above after going negative: the price
        // restarts from this movement.
        prezzo_ = m.prezzo;
        negativo_ = true;
    } else if (q > 10) {   // loads above 0.01
        // Reached with stock of zero or more and a load above 10, so the divisor is positive.
        // Unloads and loads of 0.010 or less pass by and leave the price as it is.
        prezzo_ = (double(q) * m.prezzo + prezzo_ * double(giacenza_)) / double(q + giacenza_);
    }
    giacenza_ += q;
}

Istruzioni::Istruzioni(const Politica& politica, const Impostazioni& impostazioni)
    : politica_(politica), impostazioni_(impostazioni)
{
}

// Writes the condition that matches an extension, where valore is SQL text (a parameter or a
// column) and not the extension itself. When empty counts as missing, estensioneVuota plays no
// part, because one text serves both cases. Otherwise it chooses between IS NULL and a plain
// comparison, so the caller needs two texts.
QString Istruzioni::condizioneEstensione(const QString& colonna, const QString& valore, bool estensioneVuota,
                                         bool valoreDiColonna) const
{
    if (politica_.estensioneVuotaComeNulla) {
        // Against a key column of the outer row the match is written as two
        // conditions on the column itself, so that the optimizer reads the
        // article index on code and extension (COALESCE hides the extension
        // from it: every extension of the code would be read). A parameter
        // keeps COALESCE: compared with '' it would take the type of the
        // empty literal.
        if (valoreDiColonna) return QStringLiteral("(%1 = %2 OR (%1 IS NULL AND %2 = ''))").arg(colonna, valore);
        return QStringLiteral("COALESCE(%1, '') = %2").arg(colonna, valore);
    }
    // NULL equals nothing in SQL, so a missing extension needs a condition of its own. The text
    // then has no :EST in it.
    if (estensioneVuota) return colonna + QStringLiteral(" IS NULL");
    return colonna + QStringLiteral(" = ") + valore;
}

// The extension as a column of a grouped read. With COALESCE the rows with a missing and those
// with an empty extension fall into one group; without it they stay apart, in step with
// condizioneEstensione.
QString Istruzioni::chiaveEstensione(const QString& colonna) const
{
    return politica_.estensioneVuotaComeNulla ? QStringLiteral("COALESCE(%1, '')").arg(colonna) : colonna;
}

QString Istruzioni::condizioneArticolo(const QString& a, const QString& codice, const QString& estensione,
                                       bool estensioneVuota, bool valoreDiColonna) const
{
    // "+ 0" keeps the optimizer on the article index: the warehouse and
    // date index would read every movement of the warehouse.
    return QStringLiteral("%1.MAGAZZINO + 0 = :MAG AND %1.CODICEARTICOLO = %2 AND ").arg(a, codice) +
           condizioneEstensione(a + QStringLiteral(".ESTENSIONECODICEART"), estensione, estensioneVuota, valoreDiColonna);
}

// Chooses the movements for each of the three scopes, on the table alias passed in. The extension
// matters for a single article alone: a list is matched by code, so all the extensions of its
// codes come back and the reader has to separate them. For a whole warehouse the column stands
// bare, which lets the engine use the warehouse index.
QString Istruzioni::selezione(const QString& a, Ambito ambito, bool estensioneVuota) const
{
    if (ambito == Ambito::Articolo) return condizioneArticolo(a, QStringLiteral(":COD"), QStringLiteral(":EST"), estensioneVuota);
    if (ambito == Ambito::Elenco) {
        // "+ 0" as for one article: the article index, not the warehouse's.
        QStringList p;
        // The number of placeholders is fixed, so one prepared statement serves lists of different
        // lengths; LegaElenco fills the places left over.
        for (int i = 0; i < kCodiciElenco; ++i) p << QStringLiteral(":A%1").arg(i);
        return QStringLiteral("%1.MAGAZZINO + 0 = :MAG AND %1.CODICEARTICOLO IN (").arg(a) + p.join(QStringLiteral(", ")) +
               QStringLiteral(")");
    }
    return QStringLiteral("%1.MAGAZZINO = :MAG").arg(a);
}

// Binds the codes of a list to :A0, :A1 and so on. Places beyond the end of the list repeat the
// first code, which adds no rows to an IN condition: with the codes A and B, :A0 is A, :A1 is B
// and the others are A. Codes past kCodiciElenco are not bound, so a longer list has to be split
// by the caller.
void Istruzioni::LegaElenco(plat::Statement& s, const QStringList& codici)
{
    for (int i = 0; i < kCodiciElenco; ++i)
        s.setParam(QStringLiteral("A%1").arg(i), codici.isEmpty() ? QString() : codici.value(i, codici.front()));
}

// Leaves out the opening and closing causals, each only if it is configured. The text begins with
// AND, so it must follow another condition, and it may be empty.
QString Istruzioni::escluseAperturaChiusura(const QString& colonna) const
{
    QString s;
    if (!impostazioni_.causaleApertura.isEmpty()) s += QStringLiteral(" AND %1 <> :CAUAP").arg(colonna);
    if (!impostazioni_.causaleChiusura.isEmpty()) s += QStringLiteral(" AND %1 <> :CAUCH").arg(colonna);
    return s;
}

namespace {

// Both ends of the period are included. The casts keep the time of day of the two parameters in
// the comparison.
const QString kNelPeriodo = QStringLiteral("M.DATA >= CAST(:INIZIO AS TIMESTAMP) AND M.DATA <= CAST(:FINE AS TIMESTAMP)");
// A causal counts unless it is marked to do nothing: NULL, an empty text and '0' all mean that it
// operates.
const QString kOperativa = QStringLiteral("COALESCE(C.NESSUNAOPERAZIONE, '') IN ('', '0')");

// A column of the aggregate: its value on a row of stock movements of one
// causal (G, causal C) and on an order row (O, causal K), NULL where empty;
// the outer select adds them up per article.
struct ColonnaRiga {
    // The two sides are SQL expressions; the one left empty becomes NULL in its half of the union.
    QString nome, movimento, ordine;
};

} // namespace

// The pieces shared by the order queries, so that they agree on what is open. They expect the
// alias O for the order row and, for fornitori and clienti, K for its causal. An order of 10 with
// 4 fulfilled and 1 cancelled is open for 5, which the causal's multipliers then add to the
// supplier or the customer side.
Istruzioni::EspressioniOrdini Istruzioni::espressioniOrdini() const
{
    EspressioniOrdini e;
    // Only the end of the period limits the orders: one placed before its start and still open
    // counts.
    e.condizione = QStringLiteral("O.DATA <= CAST(:FINE AS TIMESTAMP)");
    if (politica_.ordiniDal1990) e.condizione += QStringLiteral(" AND O.DATA >= :DAL");
    const QString aperta = QStringLiteral(
        "(COALESCE(O.QUANTITAORDINATA, 0) - COALESCE(O.QUANTITAEVASA, 0) - COALESCE(O.QUANTITAANNULLATA, 0))");
    e.noEcommerce = QStringLiteral("(CASE WHEN O.NOECOMMERCE = '1' THEN 1 ELSE 0 END)");
    e.aperta = aperta;
    e.fornitori = aperta + QStringLiteral(" * COALESCE(K.INCORDFORCONQORD, 0)");
    e.clienti = aperta + QStringLiteral(" * COALESCE(K.INCORDCLICONQORD, 0)");
    return e;
}

// Builds the aggregate read: movements summed per causal, joined to the causals, united with the
// order rows and summed again per article. For one article the outer sums have no GROUP BY, so
// exactly one row comes back even if the article has no movements, and Calcola relies on that. For
// the other scopes an article without movements or orders has no row.
QString Istruzioni::aggregato(Ambito ambito, bool estensioneVuota) const
{
    const bool perArticolo = ambito == Ambito::Articolo;
    // First the movements are added up per causal (G): the period's
    // quantity, the newest dates, the opening movements (the opening causal
    // on the start date, no causal join; INIZIOAP is null when the period
    // has no opening values). Every rule of a causal then applies once per
    // causal instead of once per movement.
    const QString apertura = impostazioni_.causaleApertura.isEmpty()
                                 ? QStringLiteral("1 = 0")
                                 : QStringLiteral("M.CAUSALE = :CAUAP AND M.DATA = CAST(:INIZIOAP AS TIMESTAMP)");
    // The weight of an opening movement in the opening price. One without quantity weighs 1, so
    // that its price still counts.
    const QString peso = QStringLiteral("(CASE WHEN COALESCE(M.QUANTITA, 0) = 0 THEN 1 ELSE M.QUANTITA END)");
    const QString chiaveM = perArticolo ? QString()
                                        : QStringLiteral("M.CODICEARTICOLO AS COD, ") +
                                              chiaveEstensione(QStringLiteral("M.ESTENSIONECODICEART")) +
                                              QStringLiteral(" AS EST, ");
    // The period limits the quantity alone. DMAX and RMAX run over all the selected movements, so
    // a last sale or purchase outside the period is still found. The set scopes group by position,
    // which needs the two key columns and the causal to stay the first three.
    const QString perCausale =
        QStringLiteral("SELECT ") + chiaveM +
        QStringLiteral("M.CAUSALE, SUM(CASE WHEN %1 THEN M.QUANTITA END) AS QT, MAX(M.DATA) AS DMAX, "
                       "MAX(M.RIFDATADOC) AS RMAX, SUM(CASE WHEN %2 THEN M.QUANTITA END) AS Q0, "
                       "SUM(CASE WHEN %2 THEN CAST(M.PREZZO AS DOUBLE PRECISION) * %3 END) AS P0N, "
                       "SUM(CASE WHEN %2 THEN %3 END) AS P0D FROM MOVMAG M WHERE ")
            .arg(kNelPeriodo, apertura, peso) +
        selezione(QStringLiteral("M"), ambito, estensioneVuota) +
        (perArticolo ? QStringLiteral(" GROUP BY M.CAUSALE") : QStringLiteral(" GROUP BY 1, 2, 3"));

    // Totals: causal present, not ignored, not the closing causal.
    QString totale = QStringLiteral("C.CODICE IS NOT NULL AND ") + kOperativa;
    // The join to the causals is a left one: a movement whose causal is unknown adds nothing to
    // the totals but can still carry the opening values.
    if (!impostazioni_.causaleChiusura.isEmpty()) totale += QStringLiteral(" AND G.CAUSALE <> :CAUCH");
    auto somma = [&](const char* moltiplicatore) {
        return QStringLiteral("CASE WHEN %1 THEN G.QT * COALESCE(C.%2, 0) ELSE 0 END")
            .arg(totale, QLatin1String(moltiplicatore));
    };
    const EspressioniOrdini eo = espressioniOrdini();
    const QString& ordini = eo.condizione;
    const QString& noEcommerce = eo.noEcommerce;
    const QString& fornitori = eo.fornitori;
    const QString& clienti = eo.clienti;

    // This list generates both halves of the union, so their columns match by position. A new
    // column also needs its sum in esterne and, to reach the calculation, an entry in
    // CalcoloArticolo::Inizia, which reads the result by name.
    const std::vector<ColonnaRiga> righe{
        {QStringLiteral("QP"), somma("MOVIMENTAQPRESENTE"), {}},
        {QStringLiteral("QA"), somma("MOVIMENTAQACQUISTATA"), {}},
        {QStringLiteral("QV"), somma("MOVIMENTAQVENDUTA"), {}},
        {QStringLiteral("QAC"), somma("MOVIMENTAQALTRICARICHI"), {}},
        {QStringLiteral("QAS"), somma("MOVIMENTAQALTRISCARICHI"), {}},
        {QStringLiteral("QPC"), somma("MOVIMENTAQPRECARICATA"), {}},
        {QStringLiteral("QPS"), somma("MOVIMENTAQPRESCARICATA"), {}},
        {QStringLiteral("QD"), somma("MOVIMENTAQDIFETTOSA"), {}},
        {QStringLiteral("ULTVEND"), QStringLiteral("CASE WHEN C.AGGIORNADATAULTIMAVEND = '1' THEN G.DMAX END"), {}},
        {QStringLiteral("ULTACQ"), QStringLiteral("CASE WHEN C.AGGIORNADATAULTIMOACQ = '1' THEN G.RMAX END"), {}},
        {QStringLiteral("Q0"), QStringLiteral("G.Q0"), {}},
        {QStringLiteral("P0N"), QStringLiteral("G.P0N"), {}},
        {QStringLiteral("P0D"), QStringLiteral("G.P0D"), {}},
        {QStringLiteral("OFOR"), {}, fornitori},
        {QStringLiteral("OCLI"), {}, clienti},
        {QStringLiteral("NEFOR"), {}, fornitori + QStringLiteral(" * ") + noEcommerce},
        {QStringLiteral("NECLI"), {}, clienti + QStringLiteral(" * ") + noEcommerce},
    };
    // Q0 leaves as a whole number of thousandths, 12.5 becoming 12500. The opening price is the
    // weighted sum over the weights, cut to the three decimals of its cast; NULLIF turns a total
    // weight of zero into a NULL price instead of a division error.
    const QStringList esterne{
        QStringLiteral("SUM(U.QP) AS QP"), QStringLiteral("SUM(U.QA) AS QA"), QStringLiteral("SUM(U.QV) AS QV"),
        QStringLiteral("SUM(U.QAC) AS QAC"), QStringLiteral("SUM(U.QAS) AS QAS"), QStringLiteral("SUM(U.QPC) AS QPC"),
        QStringLiteral("SUM(U.QPS) AS QPS"), QStringLiteral("SUM(U.QD) AS QD"),
        QStringLiteral("MAX(U.ULTVEND) AS ULTVEND"), QStringLiteral("MAX(U.ULTACQ) AS ULTACQ"),
        QStringLiteral("CAST(SUM(U.Q0) * 1000 AS BIGINT) AS Q0"),
        QStringLiteral("CAST(SUM(U.P0N) / NULLIF(SUM(U.P0D), 0) AS DECIMAL(15,3)) AS P0"),
        QStringLiteral("SUM(U.OFOR) AS OFOR"), QStringLiteral("SUM(U.OCLI) AS OCLI"),
        QStringLiteral("SUM(U.NEFOR) AS NEFOR"), QStringLiteral("SUM(U.NECLI) AS NECLI"),
    };
    // One article's order movements: the open ones alone, through their
    // index (one with nothing open adds nothing to the four sums); the
    // warehouse's all, in one read.
    const QString selezioneOrdini =
        perArticolo ? ChiaveOrdineAperto(QStringLiteral("O")) + QStringLiteral(" = :COD AND O.MAGAZZINO + 0 = :MAG AND ") +
                          condizioneEstensione(QStringLiteral("O.ESTENSIONECODICEART"), QStringLiteral(":EST"), estensioneVuota)
                    : selezione(QStringLiteral("O"), ambito, estensioneVuota);
    QStringList movimento, ordine;
    if (!perArticolo) {
        movimento << QStringLiteral("G.COD") << QStringLiteral("G.EST");
        ordine << QStringLiteral("O.CODICEARTICOLO") << chiaveEstensione(QStringLiteral("O.ESTENSIONECODICEART"));
    }
    // A union takes its column names from the first select, so the aliases are written on the
    // movement half alone.
    for (const ColonnaRiga& c : righe) {
        movimento << (c.movimento.isEmpty() ? QStringLiteral("NULL") : c.movimento) + QStringLiteral(" AS ") + c.nome;
        ordine << (c.ordine.isEmpty() ? QStringLiteral("NULL") : c.ordine);
    }
    // The last purchase price: the newest row number of the last purchase
    // date, of the article of the outer row.
    const QString prezzo =
        QStringLiteral("(SELECT FIRST 1 M.PREZZO FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE ") +
        (perArticolo ? selezione(QStringLiteral("M"), ambito, estensioneVuota)
                     : condizioneArticolo(QStringLiteral("M"), QStringLiteral("X.COD"), QStringLiteral("X.EST"), false, true)) +
        QStringLiteral(" AND C.AGGIORNAULTIMOPACQ = '1' AND M.RIFDATADOC = X.ULTACQ ORDER BY M.RIFNRIGADOC DESC, M.ID DESC)");
    // The sums are wrapped once more as X because the price sub-query needs the finished ULTACQ,
    // which cannot be referred to at the level that computes it.
    return QStringLiteral("SELECT X.*, ") + prezzo + QStringLiteral(" AS ULTPREZZO FROM (SELECT ") +
           (perArticolo ? QString() : QStringLiteral("U.COD, U.EST, ")) + esterne.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM (SELECT ") + movimento.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
           perCausale + QStringLiteral(") G LEFT JOIN CAUMAG1 C ON C.CODICE = G.CAUSALE UNION ALL SELECT ") +
           ordine.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM MOVORD O JOIN CAUORD K ON K.CODICE = O.CAUSALE WHERE ") + selezioneOrdini +
           QStringLiteral(" AND ") + ordini +
           QStringLiteral(") U") + (perArticolo ? QString() : QStringLiteral(" GROUP BY U.COD, U.EST")) +
           QStringLiteral(") X");
}

QString Istruzioni::Aggregato(bool estensioneVuota) const { return aggregato(Ambito::Articolo, estensioneVuota); }

namespace {

// The columns of CausaleMedie on the causal C.
const QString kColonneCausaleMedie = QStringLiteral(
    "COALESCE(C.MOVIMENTAQPRESENTE, 0) AS MP, CASE WHEN C.AGGIORNAPREZZOMEDIO = '1' THEN 1 ELSE 0 END AS ABIL, "
    "CASE WHEN C.AGGIORNAPREZZOMEDIO = '1' AND C.MOVIMENTAQPRESENTE > 0 THEN 1 ELSE 0 END AS CAR");

} // namespace

// Takes the causal's column as text because it is tested on the movement in one query and on the
// causal itself in another. The causal table must have the alias C in both.
QString Istruzioni::condizioneCausaleMedie(const QString& colonnaCausale) const
{
    // The causal moves the stock on hand, is not ignored, and is neither
    // the opening nor the closing causal.
    return QStringLiteral("COALESCE(C.MOVIMENTAQPRESENTE, 0) <> 0 AND ") + kOperativa +
           escluseAperturaChiusura(colonnaCausale);
}

QString Istruzioni::movimenti(Ambito ambito, bool estensioneVuota) const
{
    // Every movement of the article in the period whose causal enters the
    // averages, in date order, with its quantity in thousandths (exact: the
    // column has three decimals), its price and its causal's columns. The
    // set path reads every movement once instead (scansione).
    return QStringLiteral("SELECT CAST(M.QUANTITA * 1000 AS BIGINT) AS Q, M.PREZZO, ") + kColonneCausaleMedie +
           QStringLiteral(" FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE ") +
           selezione(QStringLiteral("M"), ambito, estensioneVuota) + QStringLiteral(" AND ") + kNelPeriodo +
           QStringLiteral(" AND ") + condizioneCausaleMedie(QStringLiteral("M.CAUSALE")) +
           QStringLiteral(" ORDER BY M.DATA, M.ID");
}

// Reads every causal with its rules already worked out, so that the set path can apply them in
// memory without a join. The reader goes by position: the code at 0, eight multipliers at 1 to 8,
// five yes or no columns at 9 to 13, the averages' columns from 14. CausaleInsieme::DallaRiga has
// to change together with this list.
QString Istruzioni::CausaliInsieme() const
{
    // The same rule as for the totals of the aggregate. A movement whose causal does not exist is
    // covered differently here: its look-up finds nothing.
    QString totale = kOperativa;
    if (!impostazioni_.causaleChiusura.isEmpty()) totale += QStringLiteral(" AND C.CODICE <> :CAUCH");
    QStringList colonne{QStringLiteral("C.CODICE")};
    for (const char* m : {"MOVIMENTAQPRESENTE", "MOVIMENTAQACQUISTATA", "MOVIMENTAQVENDUTA", "MOVIMENTAQALTRICARICHI",
                          "MOVIMENTAQALTRISCARICHI", "MOVIMENTAQPRECARICATA", "MOVIMENTAQPRESCARICATA",
                          "MOVIMENTAQDIFETTOSA"})
        colonne << QStringLiteral("COALESCE(C.%1, 0)").arg(QLatin1String(m));
    colonne << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(totale)
            << QStringLiteral("CASE WHEN C.AGGIORNADATAULTIMAVEND = '1' THEN 1 ELSE 0 END")
            << QStringLiteral("CASE WHEN C.AGGIORNADATAULTIMOACQ = '1' THEN 1 ELSE 0 END")
            << QStringLiteral("CASE WHEN C.AGGIORNAULTIMOPACQ = '1' THEN 1 ELSE 0 END")
            << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(condizioneCausaleMedie(QStringLiteral("C.CODICE")))
            << kColonneCausaleMedie;
    return QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM CAUMAG1 C");
}

// Applies no date limit: AccumuloArticolo tests the period for each movement, because the last
// sale and purchase dates also count movements outside it.
QString Istruzioni::scansione(Ambito ambito) const
{
    return colonneScansione() + QStringLiteral(" WHERE ") + selezione(QStringLiteral("M"), ambito, false);
}

QString Istruzioni::colonneScansione() const
{
    // The extension and the dates as stored (ChiaveArticolo matches a
    // missing extension as an empty one, GiornoDi counts the days): an
    // expression per movement costs the engine more than the reader's work.
    return QStringLiteral("SELECT M.CODICEARTICOLO AS COD, M.ESTENSIONECODICEART AS EST, M.CAUSALE, M.DATA AS GIORNO, M.ID, "
                          "CAST(M.QUANTITA * 1000 AS BIGINT) AS Q, M.PREZZO, M.RIFDATADOC AS GIORNORIF, M.RIFNRIGADOC "
                          "FROM MOVMAG M");
}

QString Istruzioni::ScansioneMagazzino() const { return scansione(Ambito::Magazzino); }
QString Istruzioni::ScansioneElenco() const { return scansione(Ambito::Elenco); }

// Sums the open quantity in thousandths for each article, causal and e-commerce mark. The
// multipliers depend on the last two, so these cannot be merged before AccumuloArticolo::Ordini
// has applied them. A missing and an empty extension give separate rows, which share one key in
// ChiaveArticolo.
QString Istruzioni::ordiniPerArticolo(Ambito ambito) const
{
    // Without the causal join: the few causals, read once (CausaliOrdini),
    // give each group its multipliers.
    const EspressioniOrdini e = espressioniOrdini();
    return QStringLiteral("SELECT O.CODICEARTICOLO AS COD, O.ESTENSIONECODICEART AS EST, O.CAUSALE, O.NOECOMMERCE, "
                          "CAST(SUM(%1) * 1000 AS BIGINT) AS Q FROM MOVORD O WHERE ")
               .arg(e.aperta) +
           selezione(QStringLiteral("O"), ambito, false) + QStringLiteral(" AND ") + e.condizione +
           QStringLiteral(" GROUP BY 1, 2, 3, 4");
}

// The code, the supplier multiplier and the customer multiplier, in the order in which
// CausaliOrdini::Leggi takes them.
QString Istruzioni::CausaliOrdiniInsieme()
{
    return QStringLiteral("SELECT CODICE, COALESCE(INCORDFORCONQORD, 0), COALESCE(INCORDCLICONQORD, 0) FROM CAUORD");
}

QString Istruzioni::OrdiniMagazzino() const { return ordiniPerArticolo(Ambito::Magazzino); }
QString Istruzioni::OrdiniElenco() const { return ordiniPerArticolo(Ambito::Elenco); }

// Unlike OrdiniMagazzino it gives finished sums per article, with the multipliers applied. An
// article whose orders all fall outside the date, or have an unknown causal, comes back with NULL
// sums; with the date in the WHERE clause its row would be missing.
QString Istruzioni::OrdiniMagazzinoTutti() const
{
    // The rows that OrdiniMagazzino adds up (a causal of its own, within
    // the date) counted inside the sums, so that every article ordered in
    // the warehouse has its row.
    const EspressioniOrdini e = espressioniOrdini();
    const QString conta = QStringLiteral("K.CODICE IS NOT NULL AND ") + e.condizione;
    auto somma = [&](const QString& valore) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN %2 END)").arg(conta, valore);
    };
    return QStringLiteral("SELECT O.CODICEARTICOLO AS COD, ") + chiaveEstensione(QStringLiteral("O.ESTENSIONECODICEART")) +
           QStringLiteral(" AS EST, ") + somma(e.fornitori) + QStringLiteral(" AS OFOR, ") + somma(e.clienti) +
           QStringLiteral(" AS OCLI, ") + somma(e.fornitori + QStringLiteral(" * ") + e.noEcommerce) +
           QStringLiteral(" AS NEFOR, ") + somma(e.clienti + QStringLiteral(" * ") + e.noEcommerce) +
           QStringLiteral(" AS NECLI FROM MOVORD O LEFT JOIN CAUORD K ON K.CODICE = O.CAUSALE WHERE ") +
           selezione(QStringLiteral("O"), Ambito::Magazzino, false) + QStringLiteral(" GROUP BY 1, 2");
}

// Reads the movements with a number above :DOPO, whatever their date, in the same columns as the
// full scan, so that one reader can serve both.
QString Istruzioni::ScansioneDopo() const
{
    // "+ 0" keeps the optimizer off the warehouse and date index, which
    // would read every movement of the warehouse.
    return colonneScansione() + QStringLiteral(" WHERE M.ID > :DOPO AND M.MAGAZZINO + 0 = :MAG");
}

QString Istruzioni::Movimenti(bool estensioneVuota) const { return movimenti(Ambito::Articolo, estensioneVuota); }

// Takes the lowest ID if an article has more than one row for the same opening. The set reads have
// no order, so their reader has to make the same choice.
QString Istruzioni::RigaProgressivo(bool estensioneVuota) const
{
    return QStringLiteral("SELECT FIRST 1 ID, UBICAZIONE, GIACENZAINIZIALEDIF, QUANTITAPRESENTE, QACQUISTATA, QVENDUTA, "
                          "QALTRICARICHI, QALTRISCARICHI, QPRECARICATA, QPRESCARICATA, QUANTITADIFETT, ORDINICLI, "
                          "ORDINIFOR, QNOECOMMERCECLI, QNOECOMMERCEFOR, ULTIMOPREZZOACQUISTO, PREZZOMEDIO, "
                          "PREZZOMEDIOPONDERATO, ULTIMADATAACQUISTO, ULTIMADATAVENDITA, STATUSNEGATIVITA FROM PROGMAG WHERE MAGAZZINO = :MAG AND "
                          "IDAPERTURA = :IDAP AND CODICE = :COD AND ") +
           condizioneEstensione(QStringLiteral("ESTENSIONE"), QStringLiteral(":EST"), estensioneVuota) +
           QStringLiteral(" ORDER BY ID");
}

QString Istruzioni::RigheProgressivoMagazzino() const
{
    // In no order, as a chunk's: sorted by ID the engine walks the primary
    // key over the whole table; the reader keeps the lowest ID.
    return QStringLiteral("SELECT ID, UBICAZIONE, GIACENZAINIZIALEDIF, CODICE AS COD, ") +
           chiaveEstensione(QStringLiteral("ESTENSIONE")) +
           QStringLiteral(" AS EST FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP");
}

// The order of this table is shared: RigheProgressivoConValori selects the columns by it,
// RigaMemorizzata::DallaRiga stores them by index and Invariata compares them by index. A new
// entry also means changing the count of 15 in those loops and the position of the columns that
// follow.
const ColonnaScritta ColonneScritte[15] = {
    {"QUANTITAPRESENTE", &TValoriProgMag::QUANTITAPRESENTE},
    {"QACQUISTATA", &TValoriProgMag::QACQUISTATA},
    {"QVENDUTA", &TValoriProgMag::QVENDUTA},
    {"QALTRICARICHI", &TValoriProgMag::QALTRICARICHI},
    {"QALTRISCARICHI", &TValoriProgMag::QALTRISCARICHI},
    {"QPRECARICATA", &TValoriProgMag::QPRECARICATA},
    {"QPRESCARICATA", &TValoriProgMag::QPRESCARICATA},
    {"QUANTITADIFETT", &TValoriProgMag::QUANTITADIFETT},
    {"ULTIMOPREZZOACQUISTO", &TValoriProgMag::ULTIMOPREZZOACQUISTO},
    {"ORDINICLI", &TValoriProgMag::ORDINICLI},
    {"ORDINIFOR", &TValoriProgMag::ORDINIFOR},
    {"PREZZOMEDIO", &TValoriProgMag::PREZZOMEDIO},
    {"PREZZOMEDIOPONDERATO", &TValoriProgMag::PREZZOMEDIOPONDERATO},
    {"QNOECOMMERCECLI", &TValoriProgMag::QNOECOMMERCECLI},
    {"QNOECOMMERCEFOR", &TValoriProgMag::QNOECOMMERCEFOR},
};

QString Istruzioni::RigheProgressivoPassaggio() const { return RigheProgressivoMagazzino(); }

// Selects code and extension twice: first as a key, where a missing extension may have become an
// empty one, then as stored, so that a NULL can still be told. The stored values start at column 5
// and the fifteen numbers at 7, then two dates as days from 1 January 1900, the negative mark and
// two thresholds. RigaMemorizzata::DallaRiga counts on this order from its first column on.
QString Istruzioni::RigheProgressivoConValori() const
{
    QStringList colonne;
    for (const ColonnaScritta& c : ColonneScritte) colonne << QLatin1String(c.colonna);
    return QStringLiteral("SELECT ID, UBICAZIONE, GIACENZAINIZIALEDIF, CODICE AS COD, ") +
           chiaveEstensione(QStringLiteral("ESTENSIONE")) + QStringLiteral(" AS EST, CODICE, ESTENSIONE, ") +
           colonne.join(QStringLiteral(", ")) +
           QStringLiteral(", CAST(ULTIMADATAACQUISTO - DATE '1900-01-01' AS INTEGER), CAST(ULTIMADATAVENDITA - DATE "
                          "'1900-01-01' AS INTEGER), STATUSNEGATIVITA, SCORTAMINIMA, QUANTITADIRIPRISTINO FROM PROGMAG "
                          "WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP");
}

// Gives the whole units that a column of this scale would hold for x: 1.234 at scale 2 is 123.4,
// then 123.9, cut to 123; 2.5 at scale 0 gives 3 and -2.5 gives -3.
std::optional<qint64> UnitaMemorizzate(double x, int scala)
{
    // The same operations in the same order as the archive's conversion (a
    // half and a hair of 1e-14 away from zero, then truncated), so that a
    // value at a half of the last unit goes where it goes there.
    double dieci = 1.0;
    for (int k = 0; k < scala; ++k) dieci *= 10.0;
    double u = x * dieci;
    u = u > 0 ? u + (0.5 + 1e-14) : u - (0.5 + 1e-14);
    // Infinite or undefined values and those near the limit of 64 bits give no result, since
    // converting them to an integer is undefined in C++.
    if (!std::isfinite(u) || std::fabs(u) >= 9.2e18) return std::nullopt;
    return qint64(u);
}

// Keeps a stored row in a form that Invariata can compare. The parameter prima is the column of
// the stored code; the extension, fifteen numbers, two dates, negative mark and two thresholds
// follow it. The location is read from a fixed place, so the statement must begin as the
// progressive reads do.
RigaMemorizzata RigaMemorizzata::DallaRiga(const plat::Statement& s, int prima)
{
    RigaMemorizzata r;
    auto testo = [&](int i, bool& nullo, QString& t) {
        nullo = s.isNullAt(i);
        if (!nullo) t = QString::fromUtf8(s.textAt(i));
    };
    r.codice_ = QString::fromUtf8(s.textAt(prima));
    testo(prima + 1, r.estensioneNulla_, r.estensione_);
    // The location is the row's second column.
    testo(1, r.ubicazioneNulla_, r.ubicazione_);
    for (int i = 0; i < 15; ++i) {
        const int colonna = prima + 2 + i;
        Numero& n = r.numeri_[i];
        n.nullo = s.isNullAt(colonna);
        if (n.nullo) continue;
        // A numeric column comes as the nearest double to its units over
        // its scale: the units are found again from it.
        const int scala = s.fieldDef(colonna).scale;
        n.decimale = scala > 0;
        n.reale = s.numberAt(colonna);
        // A column without decimals keeps its double and is compared as such, without units.
        if (!n.decimale) continue;
        double u = n.reale;
        for (int k = 0; k < scala; ++k) u *= 10.0;
        // Rounds instead of truncating, because 12.34 has no exact double and its product with 100
        // may fall just short of 1234.
        n.unita = std::llround(u);
        n.scala = qint8(scala);
    }
    const int date = prima + 17;
    r.acquistoNullo_ = s.isNullAt(date);
    r.acquisto_ = s.integerAt(date);
    r.venditaNulla_ = s.isNullAt(date + 1);
    r.vendita_ = s.integerAt(date + 1);
    r.negativitaNulla_ = s.isNullAt(date + 2);
    r.negativita_ = int(s.integerAt(date + 2));
    // The two thresholds are carried along and take no part in Invariata.
    r.scortaMinima_ = s.valueAt(date + 3);
    r.ripristino_ = s.valueAt(date + 4);
    return r;
}

// Tells whether writing these values would leave the stored row as it is. A doubtful case counts
// as changed, which costs a needless write but does not lose one.
bool RigaMemorizzata::Invariata(const TValoriProgMag& v, const QString& codice, const QString& estensione,
                                const QString& ubicazione) const
{
    // An empty text to be written matches a stored NULL and nothing else, so a stored empty text
    // counts as a change.
    auto testo = [](bool nullo, const QString& memorizzato, const QString& scritto) {
        return scritto.isEmpty() ? nullo : !nullo && memorizzato == scritto;
    };
    if (codice_ != codice || !testo(estensioneNulla_, estensione_, estensione) ||
        !testo(ubicazioneNulla_, ubicazione_, ubicazione))
        return false;
    for (int i = 0; i < 15; ++i) {
        const Numero& n = numeri_[i];
        const double x = v.*ColonneScritte[i].valore;
        // A stored NULL differs from every computed number, zero included, so such a row is
        // reported as changed.
        if (n.nullo) return false;
        if (!n.decimale) {
            if (n.reale != x) return false;
            continue;
        }
        // Compares in the column's units, so differences that would vanish in rounding do not
        // count. A value that has no units gives an empty optional, which differs from any stored
        // number.
        if (UnitaMemorizzate(x, n.scala) != n.unita) return false;
    }
    // An invalid date stands for NULL; any other is compared by its days from 1 January 1900, the
    // origin used in the query.
    auto data = [](bool nulla, qint64 giorno, const QDate& scritta) {
        return scritta.isValid() ? !nulla && QDate(1900, 1, 1).daysTo(scritta) == giorno : nulla;
    };
    return data(acquistoNullo_, acquisto_, v.ULTIMADATAACQUISTO) && data(venditaNulla_, vendita_, v.ULTIMADATAVENDITA) &&
           !negativitaNulla_ && negativita_ == (v.STATUSNEGATIVITA ? 1 : 0);
}

QString Istruzioni::RigheProgressivoElenco() const
{
    // In no order: sorted by ID the engine walks the primary key over the
    // whole table instead of the code index; the reader keeps the lowest ID.
    QStringList p;
    for (int i = 0; i < kCodiciElenco; ++i) p << QStringLiteral(":A%1").arg(i);
    return QStringLiteral("SELECT ID, UBICAZIONE, GIACENZAINIZIALEDIF, CODICE AS COD, ") +
           chiaveEstensione(QStringLiteral("ESTENSIONE")) +
           QStringLiteral(" AS EST FROM PROGMAG WHERE MAGAZZINO + 0 = :MAG AND IDAPERTURA + 0 = :IDAP AND CODICE IN (") +
           p.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Sets the parameters of all the article queries at once, although no text has all of them: :DAL
// appears only with the 1990 limit, and :CAUAP only with an opening causal. A new parameter in one
// of those texts has to be added here.
void Istruzioni::Lega(plat::Statement& s, const Periodo& periodo, const QString& codice,
                      const QString& estensione) const
{
    s.setParam(QStringLiteral("MAG"), periodo.magazzino);
    s.setParam(QStringLiteral("IDAP"), periodo.idApertura);
    s.setParam(QStringLiteral("COD"), codice);
    s.setParam(QStringLiteral("EST"), estensione);
    s.setParam(QStringLiteral("INIZIO"), periodo.inizioEffettivo());
    s.setParam(QStringLiteral("FINE"), periodo.fineEffettiva());
    // Without an opening, or without its date, :INIZIOAP is NULL. The comparison with it is then
    // never true, and no movement counts as an opening one.
    const bool conApertura = periodo.idApertura != 0 && periodo.inizio.isValid();
    s.setParam(QStringLiteral("INIZIOAP"), conApertura ? QVariant(periodo.inizio) : QVariant());
    s.setParam(QStringLiteral("CAUAP"), impostazioni_.causaleApertura);
    s.setParam(QStringLiteral("CAUCH"), impostazioni_.causaleChiusura);
    s.setParam(QStringLiteral("DAL"), QDate(1990, 1, 1));
}

namespace {

double numero(const plat::Value& v) { return v.isNull() ? 0.0 : v.asFloat(); }
std::int64_t millesimi(const plat::Value& v) { return v.isNull() ? 0 : v.asInt64(); }

} // namespace

// Copies the aggregate's current row into a RigaAggregato, reading by column name, and passes it
// on. Without a statement the row keeps its initial values, which serves an article that has no
// movements. NULL sums become 0, and Q0 stays in thousandths.
void CalcoloArticolo::Inizia(const Istruzioni& istruzioni, const Periodo& periodo, const plat::Statement* agg,
                             double giacenzaInizialeDif)
{
    RigaAggregato r;
    if (agg) {
        auto f = [&](const char* nome) { return agg->fieldByName(QLatin1String(nome)); };
        // The aggregate's columns are named as the row's members.
        static const std::pair<const char*, double RigaAggregato::*> numeri[] = {
            {"QP", &RigaAggregato::QP},     {"QA", &RigaAggregato::QA},       {"QV", &RigaAggregato::QV},
            {"QAC", &RigaAggregato::QAC},   {"QAS", &RigaAggregato::QAS},     {"QPC", &RigaAggregato::QPC},
            {"QPS", &RigaAggregato::QPS},   {"QD", &RigaAggregato::QD},       {"ULTPREZZO", &RigaAggregato::ULTPREZZO},
            {"OFOR", &RigaAggregato::OFOR}, {"OCLI", &RigaAggregato::OCLI},   {"NEFOR", &RigaAggregato::NEFOR},
            {"NECLI", &RigaAggregato::NECLI}, {"P0", &RigaAggregato::P0},
        };
        for (const auto& [nome, membro] : numeri) r.*membro = numero(f(nome));
        const plat::Value vendita = f("ULTVEND"), acquisto = f("ULTACQ");
        if (!vendita.isNull()) r.ULTVEND = vendita.asDate();
        if (!acquisto.isNull()) r.ULTACQ = acquisto.asDate();
        r.Q0 = millesimi(f("Q0"));
    }
    Inizia(istruzioni, periodo, r, giacenzaInizialeDif);
}

// Starts an article afresh: values, loads and both averages are set again, so one object can serve
// many articles in turn.
void CalcoloArticolo::Inizia(const Istruzioni& istruzioni, const Periodo& periodo, const RigaAggregato& r,
                             double giacenzaInizialeDif)
{
    const Politica& politica = istruzioni.politica();
    const Impostazioni& impostazioni = istruzioni.impostazioni();
    TValoriProgMag& v = valori_;
    v = TValoriProgMag{};
    v.QUANTITAPRESENTE = r.QP;
    v.QACQUISTATA = r.QA;
    v.QVENDUTA = r.QV;
    v.QALTRICARICHI = r.QAC;
    v.QALTRISCARICHI = r.QAS;
    v.QPRECARICATA = r.QPC;
    v.QPRESCARICATA = r.QPS;
    v.QUANTITADIFETT = r.QD;
    // The defective stock carried over from the opening is added whatever the opening, or, under
    // the stricter policy, only when the period has an opening number.
    if (!politica.difettosiInizialiSoloConApertura || periodo.idApertura != 0) v.QUANTITADIFETT += giacenzaInizialeDif;
    v.ULTIMADATAVENDITA = r.ULTVEND;
    v.ULTIMADATAACQUISTO = r.ULTACQ;
    // A price without a purchase date is dropped.
    v.ULTIMOPREZZOACQUISTO = v.ULTIMADATAACQUISTO.isValid() ? r.ULTPREZZO : 0.0;
    v.ORDINIFOR = r.OFOR;
    v.ORDINICLI = r.OCLI;
    v.QNOECOMMERCEFOR = r.NEFOR;
    v.QNOECOMMERCECLI = r.NECLI;
    q0_ = r.Q0;
    p0_ = r.P0;
    // The opening stock counts as the first load of the period average: 10000 thousandths at price
    // 2 put in a quantity of 10000 and a value of 20.
    qCarichi_ = q0_;
    vCarichi_ = p0_ * double(q0_) / 1000.0;
    soglia_ = std::int64_t(std::llround(politica.sogliaPrezzoPeriodo * 1000.0));
    perMovimento_ = impostazioni.metodoPrezzoMedio == 1;
    // The average by movement skips causals not enabled for it, while the weighted one does so
    // only if its criterion is 1. The two can therefore differ on the same movements.
    medio_ = MediaMobile(p0_, q0_, true);
    ponderato_ = MediaMobile(p0_, q0_, impostazioni.criteriPrMedPonderato == 1);
}

// Reads the three columns of kColonneCausaleMedie in their order: the multiplier of the stock on
// hand, whether the causal updates the average, and whether it is a load.
CausaleMedie CausaleMedie::DallaRiga(const plat::Statement& s, int prima)
{
    return CausaleMedie{s.field(prima).asInt64(), s.field(prima + 1).asInteger() == 1, s.field(prima + 2).asInteger() == 1};
}

void CalcoloArticolo::Movimento(const plat::Statement& mov)
{
    const plat::Value quantita = mov.field(0);
    Movimento(millesimi(quantita), quantita.isNull(), numero(mov.field(1)), CausaleMedie::DallaRiga(mov, 2));
}

// The multiplier gives the movement its sign: 3000 thousandths under a causal of -1 step the
// average by -3000. The quantity arrives unsigned by the causal, so the caller must not apply the
// multiplier beforehand.
void CalcoloArticolo::Movimento(std::int64_t q, bool quantitaNulla, double p, const CausaleMedie& causale)
{
    // A movement without quantity still steps the averages (as zero) but
    // is no load of the period average.
    const MovimentoMedia m{q * causale.movimentaQPresente, p, causale.abilitata};
    // With the method by movement the running average takes the place of the period sums, which
    // are then left alone.
    if (perMovimento_) {
        medio_.Passo(m);
    } else if (causale.carico && !quantitaNulla) {
        qCarichi_ += q;
        // The quantity as the engine turns a three-decimal number into a
        // double: the scaled integer divided by 1000.
        vCarichi_ += double(q) / 1000.0 * p;
    }
    // Steps whatever the method, because the negative mark comes from this average as well as its
    // own price.
    ponderato_.Passo(m);
}

// Completes the values without altering the state. For the period average, an opening of 10 at
// price 2 and a load of 5 at price 5 give a value of 45 over 15, so 3. Loads at or below the
// threshold give 0, which with a threshold of zero or more also avoids dividing by zero.
void CalcoloArticolo::Concludi(TValoriProgMag& v) const
{
    v = valori_;
    if (perMovimento_)
        v.PREZZOMEDIO = medio_.prezzo();
    else
        v.PREZZOMEDIO = qCarichi_ > soglia_ ? vCarichi_ / (double(qCarichi_) / 1000.0) : 0.0;
    v.PREZZOMEDIOPONDERATO = ponderato_.prezzo();
    v.STATUSNEGATIVITA = ponderato_.negativo();
}

// Makes the key under which rows of different tables meet. Trailing blanks are cut, as SQL ignores
// them when comparing, and a zero byte parts the two texts so that AB with C differs from A with
// BC. Causal codes use it with an empty second part. The result goes into the caller's string,
// whose memory is reused from row to row.
void ChiaveArticolo(QByteArrayView codice, QByteArrayView estensione, std::string& k)
{
    auto senzaSpazi = [](QByteArrayView t) {
        while (!t.isEmpty() && t.back() == ' ') t.chop(1);
        return t;
    };
    codice = senzaSpazi(codice);
    estensione = senzaSpazi(estensione);
    k.assign(codice.data(), size_t(codice.size()));
    k.push_back('\0');
    k.append(estensione.data(), size_t(estensione.size()));
}

// Compares byte by byte as if the shorter text were filled with blanks: "AB" equals "AB  " and
// comes before "AB!". A character below the blank turns this round, so "AB" comes after "AB" with
// a tab.
int ConfrontaTesti(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    // Skips memcmp when one text is empty, since its pointer may then be null.
    if (n > 0)
        if (const int c = std::memcmp(a.data(), b.data(), size_t(n))) return c;
    // The rest of the longer one against the blanks of the shorter.
    const bool primaPiuLunga = a.size() > n;
    for (char c : (primaPiuLunga ? a : b).sliced(n)) {
        if (c == ' ') continue;
        const bool sopra = static_cast<unsigned char>(c) > static_cast<unsigned char>(' ');
        return sopra == primaPiuLunga ? 1 : -1;
    }
    return 0;
}

// Reads the causals into memory by code. The statement's own parameters, the opening and closing
// causals, have to be bound before the call. Clearing the map ends the life of the pointers given
// out by Trova, so it must not be read again while an AccumuloArticolo still holds movements for
// the averages.
void CausaliPerCodice::Leggi(plat::Statement& s, const Impostazioni& impostazioni)
{
    causali_.clear();
    for (s.execQuery(); !s.eof(); s.next()) {
        ChiaveArticolo(s.textAt(0), {}, k_);
        causali_.try_emplace(k_, CausaleInsieme::DallaRiga(s));
    }
    s.close();
    // The flag keeps an opening causal that is not configured from matching a movement whose code
    // is empty.
    conApertura_ = !impostazioni.causaleApertura.isEmpty();
    if (conApertura_) ChiaveArticolo(impostazioni.causaleApertura.toUtf8(), {}, apertura_);
}

void CausaliOrdini::Leggi(plat::Statement& s)
{
    causali_.clear();
    // These rows are read with textAt and integerAt alone, while CausaleInsieme::DallaRiga goes
    // through field(), and CausaliPerCodice::Leggi does not touch this flag. It stays off on the
    // statement afterwards.
    s.decodeRows = false;
    for (s.execQuery(); !s.eof(); s.next()) {
        ChiaveArticolo(s.textAt(0), {}, k_);
        causali_.try_emplace(k_, CausaleOrdine{s.integerAt(1), s.integerAt(2)});
    }
    s.close();
}

// Returns null for a missing or unknown causal, whose orders have no multipliers to apply. The
// pointer lasts until the next Leggi.
const CausaleOrdine* CausaliOrdini::Trova(const plat::Statement& s, int colonna)
{
    if (s.isNullAt(colonna)) return nullptr;
    ChiaveArticolo(s.textAt(colonna), {}, k_);
    const auto it = causali_.find(k_);
    return it == causali_.end() ? nullptr : &it->second;
}

const CausaleInsieme* CausaliPerCodice::Trova(const plat::Statement& s, int colonna, bool& apertura)
{
    apertura = false;
    if (s.isNullAt(colonna)) return nullptr;
    return Trova(s.textAt(colonna), apertura);
}

// Sets the opening mark by comparing codes, independently of the look-up: the opening causal
// counts even if the causal table lacks it, just as the aggregate tests it without a join.
const CausaleInsieme* CausaliPerCodice::Trova(QByteArrayView codice, bool& apertura)
{
    ChiaveArticolo(codice, {}, k_);
    apertura = conApertura_ && k_ == apertura_;
    const auto it = causali_.find(k_);
    return it == causali_.end() ? nullptr : &it->second;
}

// Takes the columns by the positions of CausaliInsieme. The eight multipliers keep the order in
// which AccumuloArticolo::Riga assigns its totals.
CausaleInsieme CausaleInsieme::DallaRiga(const plat::Statement& s)
{
    CausaleInsieme c;
    for (int k = 0; k < 8; ++k) c.moltiplicatori[k] = s.field(1 + k).asInt64();
    c.totale = s.field(9).asInteger() == 1;
    c.dataVendita = s.field(10).asInteger() == 1;
    c.dataAcquisto = s.field(11).asInteger() == 1;
    c.prezzoAcquisto = s.field(12).asInteger() == 1;
    c.medie = s.field(13).asInteger() == 1;
    c.perMedie = CausaleMedie::DallaRiga(s, 14);
    return c;
}

namespace {

// Day 0 of all the day counts here, the same date that the SQL subtracts in
// RigheProgressivoConValori.
const QDate kGiornoZero(1900, 1, 1);

} // namespace

bool OrdineSenzaEcommerce(const plat::Statement& s, int colonna)
{
    QByteArrayView t = s.textAt(colonna);
    while (!t.isEmpty() && t.back() == ' ') t.chop(1);
    return t == "1";
}

// Counts days from 1 January 1900, so 2 January is 1 and earlier dates are negative. A missing
// date gives 0 like the first day itself, so the caller has to pass on separately whether the
// column was NULL.
std::int64_t GiornoDi(const plat::Statement& s, int colonna)
{
    const QDate d = s.dateAt(colonna);
    return d.isValid() ? kGiornoZero.daysTo(d) : 0;
}

AccumuloArticolo::Giorni AccumuloArticolo::Giorni::DelPeriodo(const Periodo& periodo)
{
    // A movement's date counts from midnight: it is in the period when that
    // midnight is within the period's two instants.
    Giorni g;
    const QDateTime inizio = periodo.inizioEffettivo(), fine = periodo.fineEffettiva();
    // A period starting on 5 March at 10:00 has 6 March as its first day, because the midnight of
    // the 5th comes before it. The end needs no such step: the midnight of its day is within the
    // period at any hour.
    g.primo = kGiornoZero.daysTo(inizio.date()) + (inizio.time() > QTime(0, 0) ? 1 : 0);
    g.ultimo = kGiornoZero.daysTo(fine.date());
    // An opening with a time of day matches no movement, as the aggregate compares the movement's
    // date with the exact instant.
    g.conApertura = periodo.idApertura != 0 && periodo.inizio.isValid() && periodo.inizio.time() == QTime(0, 0);
    g.apertura = g.conApertura ? kGiornoZero.daysTo(periodo.inizio.date()) : 0;
    return g;
}

// Adds one scanned movement to the article, doing in memory what the aggregate does in SQL. The
// causal may be null, and then only the opening values can take the movement. Rows may come in any
// order: dates keep the highest, prices are chosen by rank and the averages are sorted later.
void AccumuloArticolo::Movimento(const Giorni& g, const CausaleInsieme* c, bool apertura, bool giornoNullo,
                                 std::int64_t giorno, std::int64_t id, bool quantitaNulla, std::int64_t q,
                                 bool prezzoNullo, double prezzo, bool rifNullo, std::int64_t giornoRif,
                                 bool nrigaNulla, std::int64_t nriga)
{
    const bool nelPeriodo = !giornoNullo && giorno >= g.primo && giorno <= g.ultimo;
    if (c) {
        if (c->totale && nelPeriodo && !quantitaNulla)
            for (int k = 0; k < 8; ++k) totali_[k] += q * c->moltiplicatori[k];
        // The last sale is looked for outside the period as well, like DMAX in the aggregate.
        if (c->dataVendita && !giornoNullo && (!conVendita_ || giorno > ultimaVendita_)) {
            conVendita_ = true;
            ultimaVendita_ = giorno;
        }
        // The date is moved on before the price below is considered, so a movement that is both is
        // measured against its own date.
        if (c->dataAcquisto && !rifNullo && (!conAcquisto_ || giornoRif > ultimoAcquisto_)) {
            conAcquisto_ = true;
            ultimoAcquisto_ = giornoRif;
            // A price of an earlier date can no longer be the last purchase's.
            std::erase_if(prezzi_, [&](const Prezzo& p) { return p.giornoRif < ultimoAcquisto_; });
        }
        // The purchase-price movements that can still be the last
        // purchase's: of each reference date not before the last purchase
        // date so far, the one of the highest row number (a missing one
        // below any), then of the highest id.
        if (c->prezzoAcquisto && !rifNullo && (!conAcquisto_ || giornoRif >= ultimoAcquisto_)) {
            const Prezzo p{giornoRif, nriga, id, nrigaNulla, prezzoNullo, prezzo};
            // True if a ranks above b: row 3 beats row 2 whatever the ids, equal rows go to the
            // higher id, and a missing row number loses to any other.
            const auto segue = [](const Prezzo& a, const Prezzo& b) {
                if (a.nrigaNulla != b.nrigaNulla) return !a.nrigaNulla;
                return !a.nrigaNulla && a.nriga != b.nriga ? a.nriga > b.nriga : a.id > b.id;
            };
            // One price is held for each reference date. Several dates can be held, because a
            // causal may carry a price without setting the last purchase date, and that date may
            // still catch up.
            const auto tenuto = std::find_if(prezzi_.begin(), prezzi_.end(),
                                             [&](const Prezzo& t) { return t.giornoRif == giornoRif; });
            if (tenuto == prezzi_.end())
                prezzi_.push_back(p);
            else if (segue(p, *tenuto))
                *tenuto = p;
        }
        // The movement is kept with a pointer to its causal and without its multiplier applied;
        // CalcoloArticolo::Movimento does that on delivery.
        if (c->medie && nelPeriodo) medie_.push_back(Media{giorno, id, q, quantitaNulla, prezzoNullo ? 0.0 : prezzo, c});
    }
    // The opening values: movements of the opening causal on the opening's
    // day, each weighing its quantity (one when it has none).
    if (apertura && g.conApertura && !giornoNullo && giorno == g.apertura) {
        conApertura_ = true;
        if (!quantitaNulla) q0_ += q;
        const double peso = quantitaNulla || q == 0 ? 1.0 : plat::numericDouble(q, 3);
        p0d_ += peso;
        // A movement without a price still adds its weight above, which lowers the opening price,
        // as the NULL product does in the SQL sums.
        if (!prezzoNullo) {
            p0n_ += prezzo * peso;
            conP0N_ = true;
        }
    }
}

// Adds a group of open quantity in thousandths to the supplier and customer totals, and again to
// the second pair if it is marked as outside e-commerce. Once this form has been used, Riga takes
// these totals and drops those of the other overload, so an article should be fed through one of
// them.
void AccumuloArticolo::Ordini(std::int64_t aperta, bool noEcommerce, const CausaleOrdine& k)
{
    conOrdiniMillesimi_ = true;
    ordiniMillesimi_[0] += aperta * k.fornitori;
    ordiniMillesimi_[1] += aperta * k.clienti;
    if (!noEcommerce) return;
    ordiniMillesimi_[2] += aperta * k.fornitori;
    ordiniMillesimi_[3] += aperta * k.clienti;
}

// Takes sums that already have the multipliers applied.
void AccumuloArticolo::Ordini(double ofor, double ocli, double nefor, double necli)
{
    ofor_ += ofor;
    ocli_ += ocli;
    nefor_ += nefor;
    necli_ += necli;
}

// Gives the accumulated article the shape of the aggregate's row, ready for
// CalcoloArticolo::Inizia. Dates and prices that were not met keep the row's initial values.
RigaAggregato AccumuloArticolo::Riga() const
{
    RigaAggregato r;
    double* totali[8] = {&r.QP, &r.QA, &r.QV, &r.QAC, &r.QAS, &r.QPC, &r.QPS, &r.QD};
    // The sums are exact in thousandths, as the engine's; read as the
    // engine's three-decimal numbers are read.
    for (int k = 0; k < 8; ++k) *totali[k] = plat::numericDouble(totali_[k], 3);
    if (conVendita_) r.ULTVEND = kGiornoZero.addDays(ultimaVendita_);
    if (conAcquisto_) {
        r.ULTACQ = kGiornoZero.addDays(ultimoAcquisto_);
        // Of the purchase-price movements the one kept of the last purchase
        // date.
        const auto migliore = std::find_if(prezzi_.begin(), prezzi_.end(),
                                           [&](const Prezzo& p) { return p.giornoRif == ultimoAcquisto_; });
        // If the best movement has no price, the price is left unset; a lower one is not tried, in
        // line with FIRST 1 in the query.
        if (migliore != prezzi_.end() && !migliore->prezzoNullo) r.ULTPREZZO = migliore->prezzo;
    }
    r.OFOR = ofor_;
    r.OCLI = ocli_;
    r.NEFOR = nefor_;
    r.NECLI = necli_;
    if (conOrdiniMillesimi_) {
        // Exact, and read as the engine's three-decimal sums are read.
        r.OFOR = plat::numericDouble(ordiniMillesimi_[0], 3);
        r.OCLI = plat::numericDouble(ordiniMillesimi_[1], 3);
        r.NEFOR = plat::numericDouble(ordiniMillesimi_[2], 3);
        r.NECLI = plat::numericDouble(ordiniMillesimi_[3], 3);
    }
    // Opening movements of 10 at price 2 and 5 at price 3 give 35 over 15, rounded to 2.333.
    if (conApertura_) {
        r.Q0 = q0_;
        // As the engine casts the weighted price to three decimals.
        if (conP0N_ && p0d_ != 0) r.P0 = plat::numericDouble(std::llround(p0n_ / p0d_ * 1000.0), 3);
    }
    return r;
}

// Hands the stored movements to the calculation by day and then by id, the order of the single
// article query, since running averages depend on it. It belongs between Inizia and Concludi, and
// while the causals are still loaded. The list is emptied, so a second call would deliver nothing.
void AccumuloArticolo::ConsegnaMedie(CalcoloArticolo& calcolo)
{
    // An article's movements are mostly read in date order already.
    const auto prima = [](const Media& a, const Media& b) { return a.giorno != b.giorno ? a.giorno < b.giorno : a.id < b.id; };
    if (!std::is_sorted(medie_.begin(), medie_.end(), prima)) std::stable_sort(medie_.begin(), medie_.end(), prima);
    for (const Media& m : medie_) calcolo.Movimento(m.millesimi, m.quantitaNulla, m.prezzo, m.causale->perMedie);
    // Swapping with an empty vector gives the memory back, which clear() would not do; this counts
    // when many articles are held at once.
    std::vector<Media>().swap(medie_);
}

// Computes one article from two prepared statements, made by Aggregato and Movimenti. Both must
// have been built for the same kind of extension, empty or not, as the one passed in. The values
// are read from the open aggregate before it is closed, and no row check is needed because that
// query returns one row in every case.
void Istruzioni::Calcola(plat::Statement& agg, plat::Statement& mov, const Periodo& periodo, const QString& codice,
                         const QString& estensione, double giacenzaInizialeDif, TValoriProgMag& v) const
{
    CalcoloArticolo calcolo;
    Lega(agg, periodo, codice, estensione);
    agg.execQuery();
    calcolo.Inizia(*this, periodo, &agg, giacenzaInizialeDif);
    agg.close();
    Lega(mov, periodo, codice, estensione);
    for (mov.execQuery(); !mov.eof(); mov.next()) calcolo.Movimento(mov);
    mov.close();
    calcolo.Concludi(v);
}

QString SqlDataApertura()
{
    return QStringLiteral("SELECT DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP");
}

// The opening must lie strictly before the date: asked for 1 July at midnight, an opening dated 1
// July at midnight is passed over for the previous one.
QString SqlAperturaAllaData()
{
    return QStringLiteral("SELECT FIRST 1 IDAPERTURA, DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAG AND "
                          "DATAAPERTURA < CAST(:DATA AS TIMESTAMP) ORDER BY DATAAPERTURA DESC");
}

// Returns the opening's day at midnight, or an invalid date when there is no such opening or it
// has no date.
QDateTime DataApertura(plat::Statement& s, int magazzino, int idApertura)
{
    s.setParam(QStringLiteral("MAG"), magazzino);
    s.setParam(QStringLiteral("IDAP"), idApertura);
    s.execQuery();
    QDateTime r;
    if (!s.eof() && !s.field(0).isNull()) r = QDateTime(s.field(0).asDate(), QTime(0, 0));
    s.close();
    return r;
}

// Finds the opening in force at a date. An invalid date means no limit and so gives the newest
// opening. If none is found the number is 0, which Lega and CalcoloArticolo take as no opening,
// and the start is invalid.
void AperturaAllaData(plat::Statement& s, int magazzino, const QDateTime& data, int& idApertura, QDateTime& inizio)
{
    s.setParam(QStringLiteral("MAG"), magazzino);
    s.setParam(QStringLiteral("DATA"), data.isValid() ? data : FineNonImpostata());
    s.execQuery();
    idApertura = 0;
    inizio = QDateTime();
    if (!s.eof()) {
        idApertura = s.field(0).asInteger();
        if (!s.field(1).isNull()) inizio = QDateTime(s.field(1).asDate(), QTime(0, 0));
    }
    s.close();
}

// Takes the library's own text where the exception has one, and otherwise reads what() as UTF-8.
QString TestoErrore(const std::exception& e)
{
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (auto* d = dynamic_cast<const plat::DatasetError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// Throws again with the given text. The engine's two codes are kept when there are any, so that
// callers can still tell the error by them; an exception of another kind becomes a DbError without
// them.
void Rilancia(const QString& testo, const std::exception& e)
{
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) throw plat::DbError(testo, d->gdsCode(), d->sqlCode());
    throw plat::DbError(testo);
}

} // namespace warf::ricalcolo
