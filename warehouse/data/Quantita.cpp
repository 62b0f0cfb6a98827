// Stock quantities of the warehouse data module: the usable quantity, the
// present quantity and the movement totals of a period, the open order
// quantities, the opening stock, the last sale and purchase dates, the last
// purchase price and the charges of the last purchase. Each figure is one
// aggregate statement over the article's movements joined to their causals.
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SupportoQuantita.h"

namespace warf {

// ---------------------------------------------------------------- shared helpers

namespace quantita {

// Takes the date or throws a DatasetError that quotes the text, so code after the call can rely on
// a valid date. It is meant for input where a missing date must not silently become "no bound".
QDate DataObbligatoria(const QString& testo)
{
    QDate d;
    if (!plat::strToDate(testo, d)) throw plat::DatasetError(QStringLiteral("'%1' non è una data valida").arg(testo));
    return d;
}

// Only a blank text gives the null value, which InizioPeriodo and the statement builders read as
// "no date". A text that is present but malformed still throws, so a typing error cannot widen a
// period.
QVariant DataFacoltativa(const QString& testo)
{
    if (testo.trimmed().isEmpty()) return QVariant();
    return QVariant(DataObbligatoria(testo));
}

// Turns a numeric code held as text into a 64-bit integer for binding. " 12 " gives 12, while an
// empty text or "12a" gives null; compared with = in SQL, a null matches no row, so such a code
// leads to empty results rather than an error.
QVariant Codice(const QString& testo)
{
    bool ok = false;
    const qint64 v = testo.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

// An empty text, a text that is not a whole number and any spelling of zero ("0", "00") all count
// as no opening. Every other number counts as an opening, even when APERTUREMAG has no row for it.
bool NessunaApertura(const QString& idApertura)
{
    bool ok = false;
    const qint64 v = idApertura.trimmed().toLongLong(&ok);
    return !ok || v == 0;
}

// Builds the extension test as text and, only when an extension is given, adds its value to the
// parameter list. The fragment and the list must therefore reach the same statement, and the
// parameter name must not already be used there. The mode matters only for an empty extension. The
// text carries no leading AND; callers write it.
QString CondizioneEstensione(const QString& colonna, const QString& estensione, ModoEstensione modo,
                             Parametri& parametri, const QString& param)
{
    if (!estensione.isEmpty()) {
        parametri.emplace_back(param, estensione);
        return colonna + QStringLiteral(" = :") + param;
    }
    switch (modo) {
    case ModoEstensione::SoloNulla: return colonna + QStringLiteral(" IS NULL");
    case ModoEstensione::NullaOVuota:
        // The brackets keep the OR inside the chain of ANDs the fragment is joined to; without
        // them a null or blank extension would bypass the other conditions.
        return QStringLiteral("(") + colonna + QStringLiteral(" IS NULL OR ") + colonna + QStringLiteral(" = '')");
    case ModoEstensione::Zero: return colonna + QStringLiteral(" = '0'");
    case ModoEstensione::Vuota: return colonna + QStringLiteral(" = ''");
    }
    // Reached only when the mode holds none of the listed values; it then behaves as SoloNulla.
    return colonna + QStringLiteral(" IS NULL");
}

// Value counterpart of CondizioneEstensione, for binding an extension instead of testing it. An
// empty extension becomes "0" or a blank text in the two modes that ask for it, and null in the
// others, including NullaOVuota, where null is one of the two forms that condition accepts.
QVariant ValoreEstensione(const QString& estensione, ModoEstensione modo)
{
    if (!estensione.isEmpty()) return estensione;
    switch (modo) {
    case ModoEstensione::Zero: return QStringLiteral("0");
    case ModoEstensione::Vuota: return QString(QStringLiteral(""));
    default: return QVariant();
    }
}




// Start of a period in order of precedence: the date passed in, then the date stored for the
// opening, then null. It is null too when the opening has no row or no date. Callers decide what
// null means: the period totals drop the lower bound, the opening stock answers 0. The query is
// closed on return and can be prepared again at once.
QVariant InizioPeriodo(plat::Query& q, const QString& magazzino, const QString& idApertura, const QString& inizio)
{
    const QVariant data = DataFacoltativa(inizio);
    if (!data.isNull() || NessunaApertura(idApertura)) return data;
    Prepara(q,
            QStringLiteral("SELECT DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP"),
            {{QStringLiteral("MAG"), Codice(magazzino)}, {QStringLiteral("IDAP"), Codice(idApertura)}});
    q.open();
    QVariant r;
    if (!q.eof() && !q.field(0)->isNull()) r = QVariant(q.field(0)->asDate());
    q.close();
    return r;
}

} // namespace quantita

using namespace quantita;

namespace {

// A transaction of its own for one call, rolled back (it only reads) when
// the call ends, however it ends.
class TransazionePropria {
public:
    explicit TransazionePropria(plat::Database* db) : tr_(db)
    {
        // With concurrency, all reads of the call see one snapshot of the data; with nowait, a
        // lock conflict is reported at once instead of making the caller wait.
        tr_.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr_.start();
    }
    ~TransazionePropria() { tr_.forceEnd(); }
    // The reference points into this object, so a query built on it must be declared after it:
    // locals are destroyed in reverse order, and the query then goes before its transaction ends.
    plat::Transaction& get() { return tr_; }

private:
    plat::Transaction tr_;
};

// The first row of a select, read on the query and closed; the values of
// its columns (empty when there is no row).
std::vector<plat::Value> primaRiga(plat::Query& q)
{
    // The values are gathered before the close, so a caller can prepare the next statement on the
    // same query while still holding this row. An empty vector means no row; a row of nulls still
    // has one entry per column, hence the separate null test in ultimaData.
    q.open();
    std::vector<plat::Value> r;
    if (!q.eof())
        for (int i = 0; i < q.fieldCount(); ++i) r.push_back(q.field(i)->typed());
    q.close();
    return r;
}

} // namespace

// ---------------------------------------------------------------- usable quantity

void TDataModuleWarf::DecodificaQUtile(const QString& codice, const QString& estensione, QString& testo)
{
    // Same figure for the warehouse and the opening currently set on the module.
    DecodificaQUtileMag(codice, estensione, MagazzinoCorrente, IDAperturaCorrente, testo);
}

// Returns a bare sum without outer brackets, so a caller that multiplies or subtracts it must add
// them. With an alias such as P, the columns are written as P.QUANTITAPRESENTE and so on; without
// one they stay unqualified.
QString TDataModuleWarf::EspressioneQUtileMag(const QString& alias) const
{
    // The switches only choose which columns enter the sum: the figure is
    // computed by the database on the exact decimals of the row.
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // Each column is coalesced on its own because a single null would make the whole sum null. For
    // example, with 10 present, 3 in QPRECARICATA and 4 in ORDINICLI, and only SommaPrecarichi and
    // SottraiOrdC on, the result is 10 + 3 - 4 = 9.
    QString espressione = QStringLiteral("COALESCE(%1QUANTITAPRESENTE, 0)").arg(a);
    if (SommaPrecarichi) espressione += QStringLiteral(" + COALESCE(%1QPRECARICATA, 0)").arg(a);
    if (SottraiPrescarichi) espressione += QStringLiteral(" - COALESCE(%1QPRESCARICATA, 0)").arg(a);
    if (SommaOrdF) espressione += QStringLiteral(" + COALESCE(%1ORDINIFOR, 0)").arg(a);
    if (SottraiOrdC) espressione += QStringLiteral(" - COALESCE(%1ORDINICLI, 0)").arg(a);
    if (SottraiDifettosi) espressione += QStringLiteral(" - COALESCE(%1QUANTITADIFETT, 0)").arg(a);
    return espressione;
}

// Reads the stored progressive row, not the movements, in a transaction of its own, so neither
// Transazione2 nor QueryAux2 is disturbed. An empty extension matches null and blank rows alike,
// whereas the period totals take null only.
void TDataModuleWarf::DecodificaQUtileMag(const QString& codice, const QString& estensione,
                                          const QString& magazzino, const QString& idApertura, QString& testo)
{
    const QString espressione = EspressioneQUtileMag();

    TransazionePropria tr(&Contesto()->IBDatabase1);
    plat::Query q(&Contesto()->IBDatabase1, &tr.get());
    Prepara(q,
            QStringLiteral("SELECT FIRST 1 ") + espressione +
                QStringLiteral(" FROM PROGMAG WHERE CODICE = :COD AND MAGAZZINO = :MAG AND IDAPERTURA = :IDAP "
                               "AND COALESCE(ESTENSIONE, '') = :EST"),
            {{QStringLiteral("COD"), codice},
             {QStringLiteral("MAG"), Codice(magazzino)},
             {QStringLiteral("IDAP"), Codice(idApertura)},
             {QStringLiteral("EST"), estensione}});
    const std::vector<plat::Value> riga = primaRiga(q);
    // An article without a progressive row gives the text of 0, not an empty text.
    const double valore = riga.empty() ? 0.0 : Numero(riga[0]);
    testo = plat::floatToStr(valore);
}

// ---------------------------------------------------------------- period totals

namespace {

// The movements of a period total: the article's movements of the
// warehouse from the start (when there is one) to the end date inclusive,
// joined to their causal when it exists, leaving out the causals that move
// nothing and the closing causal (when set).
QString movimentiDelPeriodo(TDataModuleWarf& dm, const QString& magazzino, const QVariant& inizio, const QDate& fine,
                            const QString& codice, const QString& estensione, Parametri& p)
{
    // Returns the statement from FROM onwards, so the caller puts its own select list in front and
    // passes the same parameter list to Prepara. Opening movements are not excluded here, unlike
    // in the average price: they count through their causal's multipliers like the others.
    const QString chiusura = dm.ValoreTabX(QStringLiteral("CausaleChiusura"), false);
    p.emplace_back(QStringLiteral("MAG"), Codice(magazzino));
    p.emplace_back(QStringLiteral("COD"), codice);
    p.emplace_back(QStringLiteral("FINE"), fine);
    // The LEFT JOIN keeps movements whose causal does not exist, and the COALESCE lets them pass
    // the NESSUNAOPERAZIONE test. They still add nothing to the totals, since somma takes their
    // missing multiplier as 0.
    QString sql = QStringLiteral(
                      " FROM MOVMAG M LEFT JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE"
                      " WHERE M.MAGAZZINO = :MAG AND M.CODICEARTICOLO = :COD AND ") +
                  CondizioneEstensione(QStringLiteral("M.ESTENSIONECODICEART"), estensione, ModoEstensione::SoloNulla, p) +
                  QStringLiteral(" AND M.DATA <= :FINE AND COALESCE(C.NESSUNAOPERAZIONE, '') IN ('', '0')");
    // Condition and parameter are added together, so the list never holds a name the text does not
    // use.
    if (!inizio.isNull()) {
        sql += QStringLiteral(" AND M.DATA >= :INIZIO");
        p.emplace_back(QStringLiteral("INIZIO"), inizio);
    }
    if (!chiusura.isEmpty()) {
        // IS DISTINCT FROM also keeps movements with a null causal; with <> the comparison would
        // be unknown and drop them.
        sql += QStringLiteral(" AND M.CAUSALE IS DISTINCT FROM :CHIUSURA");
        p.emplace_back(QStringLiteral("CHIUSURA"), chiusura);
    }
    return sql;
}

// Sum of the quantities, each multiplied by the causal's factor in the given column: a movement of
// 5 with factor 1 and one of 3 with factor -1 give 2. The outer COALESCE turns the null sum of an
// empty set into 0. The column name is pasted into the text, so it must be a CAUMAG1 column.
QString somma(const char* moltiplicatore)
{
    return QStringLiteral("COALESCE(SUM(M.QUANTITA * COALESCE(C.%1, 0)), 0)").arg(QLatin1String(moltiplicatore));
}

} // namespace

double TDataModuleWarf::CalcolaQuantitaPresente(const QString& magazzino, const QString& idApertura,
                                                const QString& dataInizio, const QString& dataFine,
                                                const QString& codice, const QString& estensione)
{
    // The end date is checked before the transaction is restarted, so a bad one throws with no
    // database work done. It has no default of today, unlike in the average price.
    const QDate fine = DataObbligatoria(dataFine);
    Transazione2.restart();
    // Comes after the restart because it may already read on QueryAux2.
    const QVariant inizio = InizioPeriodo(QueryAux2, magazzino, idApertura, dataInizio);
    Parametri p;
    const QString da = movimentiDelPeriodo(*this, magazzino, inizio, fine, codice, estensione, p);
    Prepara(QueryAux2, QStringLiteral("SELECT ") + somma("MOVIMENTAQPRESENTE") + da, p);
    const std::vector<plat::Value> r = primaRiga(QueryAux2);
    return r.empty() ? 0.0 : Numero(r[0]);
}

void TDataModuleWarf::CalcoloQtaDaMovMag(const QString& magazzino, const QString& idApertura,
                                         const QString& dataInizio, const QString& dataFine, const QString& codice,
                                         const QString& estensione, double& acquistata, double& venduta,
                                         double& altriCarichi, double& altriScarichi, double& precaricata,
                                         double& prescaricata, double& difettosa)
{
    // All outputs are cleared first, so a date that throws or an early return leaves zeros and not
    // the caller's old values.
    acquistata = venduta = altriCarichi = altriScarichi = precaricata = prescaricata = difettosa = 0;
    const QDate fine = DataObbligatoria(dataFine);
    Transazione2.restart();
    const QVariant inizio = InizioPeriodo(QueryAux2, magazzino, idApertura, dataInizio);

    // The defective goods start from those found at the opening, on the
    // progressive row the recalculation writes (no extension: NULL).
    if (!NessunaApertura(idApertura)) {
        Parametri p{{QStringLiteral("MAG"), Codice(magazzino)},
                    {QStringLiteral("IDAP"), Codice(idApertura)},
                    {QStringLiteral("COD"), codice}};
        Prepara(QueryAux2,
                QStringLiteral("SELECT FIRST 1 GIACENZAINIZIALEDIF FROM PROGMAG WHERE MAGAZZINO = :MAG "
                               "AND IDAPERTURA = :IDAP AND CODICE = :COD AND ") +
                    CondizioneEstensione(QStringLiteral("ESTENSIONE"), estensione, ModoEstensione::SoloNulla, p),
                p);
        const std::vector<plat::Value> r = primaRiga(QueryAux2);
        // Without a progressive row the defective quantity starts from 0.
        if (!r.empty()) difettosa = Numero(r[0]);
    }

    Parametri p;
    const QString da = movimentiDelPeriodo(*this, magazzino, inizio, fine, codice, estensione, p);
    // The order of the seven sums must match the indexes read below.
    Prepara(QueryAux2,
            QStringLiteral("SELECT ") + somma("MOVIMENTAQACQUISTATA") + QStringLiteral(", ") + somma("MOVIMENTAQVENDUTA") +
                QStringLiteral(", ") + somma("MOVIMENTAQALTRICARICHI") + QStringLiteral(", ") +
                somma("MOVIMENTAQALTRISCARICHI") + QStringLiteral(", ") + somma("MOVIMENTAQPRECARICATA") +
                QStringLiteral(", ") + somma("MOVIMENTAQPRESCARICATA") + QStringLiteral(", ") +
                somma("MOVIMENTAQDIFETTOSA") + da,
            p);
    const std::vector<plat::Value> r = primaRiga(QueryAux2);
    if (r.size() < 7) return;
    acquistata = Numero(r[0]);
    venduta = Numero(r[1]);
    altriCarichi = Numero(r[2]);
    altriScarichi = Numero(r[3]);
    precaricata = Numero(r[4]);
    prescaricata = Numero(r[5]);
    // Added, not assigned, to keep the opening figure: 2 at the opening and 3 from the movements
    // give 5.
    difettosa += Numero(r[6]);
}

// The opening and the start date are accepted but not used; only the end date bounds the figures.
void TDataModuleWarf::CalcoloQtaDaMovOrd(const QString& magazzino, const QString& /*idApertura*/,
                                         const QString& /*dataInizio*/, const QString& dataFine,
                                         const QString& codice, const QString& estensione, double& ordiniFor,
                                         double& ordiniCli, double& noEcommerceFor, double& noEcommerceCli)
{
    ordiniFor = ordiniCli = noEcommerceFor = noEcommerceCli = 0;
    const QDate fine = DataObbligatoria(dataFine);
    Transazione2.restart();
    // Orders placed before the period are still open in it: they are
    // counted from a fixed early date, whatever the opening.
    Parametri p{{QStringLiteral("MAG"), Codice(magazzino)},
                {QStringLiteral("COD"), codice},
                {QStringLiteral("DAL"), QDate(1990, 1, 1)},
                {QStringLiteral("FINE"), fine}};
    // What is still open on an order row: 10 ordered, 4 fulfilled and 1 cancelled leave 5. It is
    // not cut at zero, so 12 fulfilled out of 10 count as -2 and lower the total.
    const QString aperta = QStringLiteral(
        "(COALESCE(O.QUANTITAORDINATA, 0) - COALESCE(O.QUANTITAEVASA, 0) - COALESCE(O.QUANTITAANNULLATA, 0))");
    // A factor of 1 or 0 that limits the last two sums to the marked rows. Those sums are
    // therefore parts of the first two and must not be added to them; a null mark counts as 0.
    const QString noEcommerce = QStringLiteral("IIF(O.NOECOMMERCE = '1', 1, 0)");
    const QString sql =
        QStringLiteral("SELECT COALESCE(SUM(%1 * COALESCE(C.INCORDFORCONQORD, 0)), 0), "
                       "COALESCE(SUM(%1 * COALESCE(C.INCORDCLICONQORD, 0)), 0), "
                       "COALESCE(SUM(%1 * %2 * COALESCE(C.INCORDFORCONQORD, 0)), 0), "
                       "COALESCE(SUM(%1 * %2 * COALESCE(C.INCORDCLICONQORD, 0)), 0) "
                       "FROM MOVORD O JOIN CAUORD C ON C.CODICE = O.CAUSALE "
                       "WHERE O.MAGAZZINO = :MAG AND O.CODICEARTICOLO = :COD AND ")
            .arg(aperta, noEcommerce) +
        CondizioneEstensione(QStringLiteral("O.ESTENSIONECODICEART"), estensione, ModoEstensione::SoloNulla, p) +
        QStringLiteral(" AND O.DATA >= :DAL AND O.DATA <= :FINE");
    Prepara(QueryAux2, sql, p);
    const std::vector<plat::Value> r = primaRiga(QueryAux2);
    if (r.size() < 4) return;
    ordiniFor = Numero(r[0]);
    ordiniCli = Numero(r[1]);
    noEcommerceFor = Numero(r[2]);
    noEcommerceCli = Numero(r[3]);
}

double TDataModuleWarf::DecodificaGiacenzaIniziale(const QString& codice, const QString& estensione,
                                                   const QString& magazzino, const QString& idApertura,
                                                   const QString& dataApertura)
{
    if (NessunaApertura(idApertura)) return 0;
    Transazione2.restart();
    const QVariant data = InizioPeriodo(QueryAux2, magazzino, idApertura, dataApertura);
    const QString apertura = ValoreTabX(QStringLiteral("CausaleApertura"), false);
    // Opening movements are recognised by causal and exact date, so without either there is
    // nothing to look for.
    if (data.isNull() || apertura.isEmpty()) return 0;
    Parametri p{{QStringLiteral("MAG"), Codice(magazzino)},
                {QStringLiteral("COD"), codice},
                {QStringLiteral("CAU"), apertura},
                {QStringLiteral("DATA"), data}};
    // Sums the plain quantities without the causal's multiplier, as the average price does for its
    // opening.
    Prepara(QueryAux2,
            QStringLiteral("SELECT COALESCE(SUM(M.QUANTITA), 0) FROM MOVMAG M WHERE M.MAGAZZINO = :MAG "
                           "AND M.CAUSALE = :CAU AND M.DATA = :DATA AND M.CODICEARTICOLO = :COD AND ") +
                CondizioneEstensione(QStringLiteral("M.ESTENSIONECODICEART"), estensione, ModoEstensione::SoloNulla, p),
            p);
    const std::vector<plat::Value> r = primaRiga(QueryAux2);
    return r.empty() ? 0.0 : Numero(r[0]);
}

// ---------------------------------------------------------------- last dates and price

namespace {

// The latest value of a date column among the article's movements of the
// warehouse whose causal has the switch on; empty when none.
// An empty extension means movements without extension, as in the
// period totals: the figure goes into the same progressive row.
QString ultimaData(plat::Query& q, const QString& colonna, const QString& interruttore, const QString& magazzino,
                   const QString& codice, const QString& estensione)
{
    Parametri p{{QStringLiteral("MAG"), Codice(magazzino)}, {QStringLiteral("COD"), codice}};
    // Column and switch names are put into the text because parameters can carry only values; both
    // must be literal column names of MOVMAG and CAUMAG1.
    Prepara(q,
            QStringLiteral("SELECT MAX(M.%1) FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE "
                           "WHERE M.MAGAZZINO = :MAG AND M.CODICEARTICOLO = :COD AND C.%2 = '1' AND ")
                    .arg(colonna, interruttore) +
                CondizioneEstensione(QStringLiteral("M.ESTENSIONECODICEART"), estensione, ModoEstensione::SoloNulla, p),
            p);
    const std::vector<plat::Value> r = primaRiga(q);
    // MAX over no movements still returns one row holding null, so the null test is the one that
    // detects "none".
    if (r.empty() || r[0].isNull()) return QString();
    return plat::dateToStr(r[0].asDate());
}

} // namespace

void TDataModuleWarf::TrovaUltimaDataVendita(const QString& magazzino, const QString& codice,
                                             const QString& estensione, QString& data)
{
    data.clear();
    Transazione2.restart();
    // A sale counts by its causal's sale switch alone, whatever else the
    // causal says.
    data = ultimaData(QueryAux2, QStringLiteral("DATA"), QStringLiteral("AGGIORNADATAULTIMAVEND"), magazzino, codice,
                      estensione);
}

void TDataModuleWarf::TrovaUltimaDataAcquisto(const QString& magazzino, const QString& codice,
                                              const QString& estensione, QString& data)
{
    data.clear();
    Transazione2.restart();
    // The date of the purchase document, not of its registration.
    data = ultimaData(QueryAux2, QStringLiteral("RIFDATADOC"), QStringLiteral("AGGIORNADATAULTIMOACQ"), magazzino,
                      codice, estensione);
}

double TDataModuleWarf::TrovaUltimoPrezzoAcquisto(const QString& magazzino, const QString& codice,
                                                  const QString& estensione, const QString& dataDocumento)
{
    // A blank date gives 0 without touching the database, so the empty answer of
    // TrovaUltimaDataAcquisto can be passed straight in. That method goes by another causal
    // switch, AGGIORNADATAULTIMOACQ, so a date it finds may have no movement that qualifies here;
    // the price is then 0 too.
    if (dataDocumento.trimmed().isEmpty()) return 0;
    const QDate data = DataObbligatoria(dataDocumento);
    Transazione2.restart();
    Parametri p{{QStringLiteral("MAG"), Codice(magazzino)},
                {QStringLiteral("COD"), codice},
                {QStringLiteral("DATA"), data}};
    // The price on the highest row of the documents of that date.
    Prepara(QueryAux2,
            QStringLiteral("SELECT FIRST 1 M.PREZZO FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE "
                           "WHERE M.MAGAZZINO = :MAG AND M.CODICEARTICOLO = :COD AND C.AGGIORNAULTIMOPACQ = '1' "
                           "AND M.RIFDATADOC = :DATA AND ") +
                CondizioneEstensione(QStringLiteral("M.ESTENSIONECODICEART"), estensione, ModoEstensione::SoloNulla, p) +
                QStringLiteral(" ORDER BY M.RIFNRIGADOC DESC NULLS LAST, M.ID DESC"),
            p);
    const std::vector<plat::Value> r = primaRiga(QueryAux2);
    return r.empty() ? 0.0 : Numero(r[0]);
}

void TDataModuleWarf::CalcolaInformazioniAggiuntive(const QString& codice, const QString& estensione,
                                                    double& percOneri, double& prezzoConOneri, QString& nomeValuta)
{
    // These values remain when no purchase movement matches.
    percOneri = 0;
    prezzoConOneri = 0;
    nomeValuta.clear();
    TransazionePropria tr(&Contesto()->IBDatabase1);
    plat::Query q(&Contesto()->IBDatabase1, &tr.get());
    // The newest purchase movement; among several of the same date the one
    // registered last.
    Prepara(q,
            QStringLiteral("SELECT FIRST 1 M.PERCONERI, M.PREZZO, M.MOVINVALUTA, D.DESCRIZIONE FROM MOVMAG M "
                           "JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE LEFT JOIN DIVISE D ON D.CODICE = M.CODICEVALUTA "
                           "WHERE M.MAGAZZINO = :MAG AND M.CODICEARTICOLO = :COD "
                           "AND COALESCE(M.ESTENSIONECODICEART, '') = :EST AND C.AGGIORNAULTIMOPACQ = '1' "
                           "ORDER BY M.DATA DESC NULLS LAST, M.ID DESC"),
            {{QStringLiteral("MAG"), Codice(MagazzinoCorrente)},
             {QStringLiteral("COD"), codice},
             {QStringLiteral("EST"), estensione}});
    // The newest movement is chosen by its own date, not by the document date used for the last
    // purchase price, and in the current warehouse only. The LEFT JOIN to DIVISE keeps movements
    // without a currency.
    const std::vector<plat::Value> r = primaRiga(q);
    if (r.size() < 4) return;
    percOneri = Numero(r[0]);
    const double prezzo = Numero(r[1]);
    // The charges are a percentage on top of the price: 8 percent on 50 gives 8 * 50 / 100 + 50 =
    // 54.
    prezzoConOneri = percOneri * prezzo / 100 + prezzo;
    // The name is filled only when the movement is marked as being in currency; otherwise it stays
    // empty even if a currency code is present.
    if (r[2].asString() == QLatin1String("1")) nomeValuta = r[3].asString();
}

} // namespace warf
