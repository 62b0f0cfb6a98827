// Average cost of the warehouse data module: the period average (one
// aggregate over the loads that feed the average), the moving weighted
// average (one pass over the article's movements in date order) and the
// opening average price they both start from. They read on QueryAux2 after
// restarting Transazione2, so they see committed data only.
#include "framework/context/TabXForm.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SupportoQuantita.h"

namespace warf {

using namespace quantita;

namespace {

// The period and its opening stock and price.
struct Apertura {
    QVariant inizio;    // null: no lower bound
    QDate fine;
    double quantita = 0;
    double prezzo = 0;
};

// Start and end of the period (an empty end date is today; an empty start
// date with an opening is the opening's date), and the opening movements of
// the start date: their total quantity and their average price, each
// movement weighing its quantity, or 1 when that is 0 or empty.
Apertura leggiApertura(TDataModuleWarf& dm, const QString& magazzino, const QString& idApertura,
                       const QString& dataInizio, const QString& dataFine, const QString& codice,
                       const QString& estensione)
{
    Apertura a;
    a.fine = dataFine.trimmed().isEmpty() ? QDate::currentDate() : DataObbligatoria(dataFine);
    dm.Transazione2.restart();
    a.inizio = InizioPeriodo(dm.QueryAux2, magazzino, idApertura, dataInizio);
    if (NessunaApertura(idApertura)) return a;
    const QString causale = dm.ValoreTabX(QStringLiteral("CausaleApertura"), false);
    if (causale.isEmpty() || a.inizio.isNull()) return a;

    Parametri p{{QStringLiteral("MAG"), Codice(magazzino)},
                {QStringLiteral("CAU"), causale},
                {QStringLiteral("DATA"), a.inizio},
                {QStringLiteral("COD"), codice}};
    // Opening movements whose quantities cancel out (a total weight of 0)
    // give the price 0 instead of a division by zero.
    const QString peso = QStringLiteral("IIF(COALESCE(M.QUANTITA, 0) = 0, 1, M.QUANTITA)");
    Prepara(dm.QueryAux2,
            QStringLiteral("SELECT COALESCE(SUM(M.QUANTITA), 0), "
                           "COALESCE(CAST(SUM(M.PREZZO * %1) / NULLIF(SUM(%1), 0) AS DECIMAL(15,3)), 0) "
                           "FROM MOVMAG M WHERE M.MAGAZZINO = :MAG AND M.CAUSALE = :CAU AND M.DATA = :DATA "
                           "AND M.CODICEARTICOLO = :COD AND ")
                    .arg(peso) +
                CondizioneEstensione(QStringLiteral("M.ESTENSIONECODICEART"), estensione, ModoEstensione::SoloNulla, p),
            p);
    plat::Query& q = dm.QueryAux2;
    q.open();
    if (!q.eof()) {
        a.quantita = Numero(q.field(0)->typed());
        a.prezzo = Numero(q.field(1)->typed());
    }
    q.close();
    return a;
}

// The conditions shared by both methods on the movements after the
// opening: the article in the warehouse, the period, causals that are
// neither the opening nor the closing one (each only when set) and that do
// not ignore their movements.
QString movimentiDopoApertura(TDataModuleWarf& dm, const Apertura& a, const QString& magazzino,
                              const QString& codice, const QString& estensione, Parametri& p)
{
    const QString apertura = dm.ValoreTabX(QStringLiteral("CausaleApertura"), false);
    const QString chiusura = dm.ValoreTabX(QStringLiteral("CausaleChiusura"), false);
    p.emplace_back(QStringLiteral("MAG"), Codice(magazzino));
    p.emplace_back(QStringLiteral("COD"), codice);
    p.emplace_back(QStringLiteral("FINE"), a.fine);
    QString sql = QStringLiteral(" FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE "
                                 "WHERE M.MAGAZZINO = :MAG AND M.CODICEARTICOLO = :COD AND ") +
                  CondizioneEstensione(QStringLiteral("M.ESTENSIONECODICEART"), estensione, ModoEstensione::SoloNulla, p) +
                  QStringLiteral(" AND M.DATA <= :FINE AND COALESCE(C.NESSUNAOPERAZIONE, '') IN ('', '0')");
    if (!a.inizio.isNull()) {
        sql += QStringLiteral(" AND M.DATA >= :INIZIO");
        p.emplace_back(QStringLiteral("INIZIO"), a.inizio);
    }
    if (!apertura.isEmpty()) {
        sql += QStringLiteral(" AND M.CAUSALE <> :CAUAPERTURA");
        p.emplace_back(QStringLiteral("CAUAPERTURA"), apertura);
    }
    if (!chiusura.isEmpty()) {
        sql += QStringLiteral(" AND M.CAUSALE <> :CAUCHIUSURA");
        p.emplace_back(QStringLiteral("CAUCHIUSURA"), chiusura);
    }
    return sql;
}

// Whether a quantity is above the 0.01 units below which a load changes no
// average. Quantities come from decimals: compared as decimals, so that
// exactly 0.01 (which is not exact in binary) is not above.
bool sopraSoglia(long double quantita) { return Arrotonda(9, quantita) > 0.01; }

} // namespace

double TDataModuleWarf::CalcolaPrezzoMedioProdotto(const QString& magazzino, const QString& idApertura,
                                                   const QString& dataInizio, const QString& dataFine,
                                                   const QString& codice, const QString& estensione, bool& negativo)
{
    if (ValoreTabX(QStringLiteral("MetodoCalcoloPrezzoMedio"), false) == QLatin1String("1"))
        return PrezzoMedioPerMovimento(magazzino, idApertura, dataInizio, dataFine, codice, estensione, negativo,
                                       false);
    return PrezzoMedioPerPeriodo(magazzino, idApertura, dataInizio, dataFine, codice, estensione, negativo);
}

double TDataModuleWarf::PrezzoMedioPerPeriodo(const QString& magazzino, const QString& idApertura,
                                              const QString& dataInizio, const QString& dataFine,
                                              const QString& codice, const QString& estensione, bool& negativo)
{
    negativo = false;
    const Apertura a = leggiApertura(*this, magazzino, idApertura, dataInizio, dataFine, codice, estensione);
    long double quantita = a.quantita;
    long double valore = (long double)a.quantita * a.prezzo;
    if (a.quantita < 0) negativo = true;

    // Only the loads of the causals that feed the average enter it.
    Parametri p;
    const QString da = movimentiDopoApertura(*this, a, magazzino, codice, estensione, p);
    Prepara(QueryAux2,
            QStringLiteral("SELECT COALESCE(SUM(M.QUANTITA), 0), "
                           "COALESCE(SUM(M.QUANTITA * CAST(M.PREZZO AS DOUBLE PRECISION)), 0)") +
                da + QStringLiteral(" AND C.AGGIORNAPREZZOMEDIO = '1' AND C.MOVIMENTAQPRESENTE > 0"),
            p);
    QueryAux2.open();
    if (!QueryAux2.eof()) {
        quantita += Numero(QueryAux2.field(0)->typed());
        valore += Numero(QueryAux2.field(1)->typed());
    }
    QueryAux2.close();
    if (!sopraSoglia(quantita)) return 0;
    return double(valore / quantita);
}

double TDataModuleWarf::PrezzoMedioPerMovimento(const QString& magazzino, const QString& idApertura,
                                                const QString& dataInizio, const QString& dataFine,
                                                const QString& codice, const QString& estensione, bool& negativo,
                                                bool UsaCriteri)
{
    negativo = false;
    const Apertura a = leggiApertura(*this, magazzino, idApertura, dataInizio, dataFine, codice, estensione);
    long double giacenza = a.quantita;
    long double media = a.prezzo;
    if (giacenza < 0) negativo = true;

    // Without the criteria only the causals that feed the average count;
    // with them, the company setting decides whether that restriction holds.
    const bool soloAggiornaMedio =
        !UsaCriteri || ValoreTabX(QStringLiteral("CriteriCalcoloPrMedPonderato"), false) == QLatin1String("1");
    Parametri p;
    QString sql = QStringLiteral("SELECT M.QUANTITA * C.MOVIMENTAQPRESENTE, CAST(M.PREZZO AS DOUBLE PRECISION)") +
                  movimentiDopoApertura(*this, a, magazzino, codice, estensione, p) +
                  QStringLiteral(" AND C.MOVIMENTAQPRESENTE <> 0");
    if (soloAggiornaMedio) sql += QStringLiteral(" AND C.AGGIORNAPREZZOMEDIO = '1'");
    sql += QStringLiteral(" ORDER BY M.DATA, M.ID");

    // One forward pass over the movements.
    plat::Statement st(&Contesto()->IBDatabase1, &Transazione2);
    Prepara(st, sql, p);
    st.execQuery();
    while (!st.eof()) {
        const long double q = Numero(st.field(0));
        const long double prezzo = Numero(st.field(1));
        if (giacenza + q < 0) {
            negativo = true;
        } else if (giacenza >= 0) {
            if (sopraSoglia(q)) media = (q * prezzo + giacenza * media) / (giacenza + q);
        } else {
            // From negative stock back to zero or above: the load's price.
            media = prezzo;
            negativo = true;
        }
        giacenza += q;
        st.next();
    }
    st.close();
    return double(media);
}

double TDataModuleWarf::DecodificaPrezzoMedioIniziale(const QString& codice, const QString& estensione,
                                                      const QString& magazzino, const QString& idApertura,
                                                      const QString& dataApertura)
{
    if (NessunaApertura(idApertura)) return 0;
    // Only the opening part matters here: the end of the period is today.
    return leggiApertura(*this, magazzino, idApertura, dataApertura, QString(), codice, estensione).prezzo;
}

} // namespace warf
