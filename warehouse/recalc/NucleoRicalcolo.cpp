#include "warehouse/recalc/NucleoRicalcolo.h"

#include <cmath>

#include "framework/context/TabXForm.h"

namespace warf::ricalcolo {

Politica Politica::Motore()
{
    return Politica{};
}

Politica Politica::Testo()
{
    Politica p;
    p.estensioneVuotaComeNulla = false;
    p.ordiniDal1990 = true;
    p.difettosiInizialiSoloConApertura = true;
    p.sogliaPrezzoPeriodo = 0.01;
    p.arrotonda = true;
    p.metodiComeInterruttori = true;
    return p;
}

namespace {

int intero(const QString& testo)
{
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

Impostazioni Impostazioni::Leggi(TTabXForm& contesto, const Politica& politica)
{
    auto metodo = [&](const QString& nome) {
        const QString testo = contesto.ValoreTabX(nome, false);
        if (politica.metodiComeInterruttori) return testo == QStringLiteral("1") ? 1 : 0;
        return intero(testo);
    };
    Impostazioni i;
    i.causaleApertura = contesto.ValoreTabX(QStringLiteral("CausaleApertura"), false);
    i.causaleChiusura = contesto.ValoreTabX(QStringLiteral("CausaleChiusura"), false);
    i.metodoPrezzoMedio = metodo(QStringLiteral("MetodoCalcoloPrezzoMedio"));
    i.criteriPrMedPonderato = metodo(QStringLiteral("CriteriCalcoloPrMedPonderato"));
    i.recuperoUbicazioni = contesto.ValoreTabX(QStringLiteral("RecuperoUbicazioni"), false) == QStringLiteral("1");
    return i;
}

QDateTime InizioNonImpostato() { return QDateTime(QDate(1, 1, 1), QTime(0, 0)); }
QDateTime FineNonImpostata() { return QDateTime(QDate(9999, 12, 31), QTime(0, 0)); }

RisultatoMedia MediaPonderataMobile(double p0, std::int64_t q0, const std::vector<MovimentoMedia>& movimenti,
                                    bool soloAbilitate)
{
    RisultatoMedia r{p0, q0 < 0};
    std::int64_t giacenza = q0;
    for (const MovimentoMedia& m : movimenti) {
        if (soloAbilitate && !m.abilitataPrezzoMedio) continue;
        const std::int64_t q = m.millesimi;
        if (giacenza + q < 0) {
            r.negativo = true;
        } else if (giacenza < 0) {
            // Stock back to zero or above after going negative: the price
            // restarts from this movement.
            r.prezzo = m.prezzo;
            r.negativo = true;
        } else if (q > 10) {   // loads above 0.01
            r.prezzo = (double(q) * m.prezzo + r.prezzo * double(giacenza)) / double(q + giacenza);
        }
        giacenza += q;
    }
    return r;
}

Istruzioni::Istruzioni(const Politica& politica, const Impostazioni& impostazioni)
    : politica_(politica), impostazioni_(impostazioni)
{
}

QString Istruzioni::condizioneEstensione(const QString& colonna, bool estensioneVuota) const
{
    if (politica_.estensioneVuotaComeNulla) return QStringLiteral("COALESCE(%1, '') = :EST").arg(colonna);
    if (estensioneVuota) return colonna + QStringLiteral(" IS NULL");
    return colonna + QStringLiteral(" = :EST");
}

QString Istruzioni::condizioneArticolo(const QString& a, bool estensioneVuota) const
{
    // "+ 0" keeps the optimizer on the article index: the warehouse and
    // date index would read every movement of the warehouse.
    return QStringLiteral("%1.MAGAZZINO + 0 = :MAG AND %1.CODICEARTICOLO = :COD AND ").arg(a) +
           condizioneEstensione(a + QStringLiteral(".ESTENSIONECODICEART"), estensioneVuota);
}

QString Istruzioni::escluseAperturaChiusura(const QString& a) const
{
    QString s;
    if (!impostazioni_.causaleApertura.isEmpty()) s += QStringLiteral(" AND %1.CAUSALE <> :CAUAP").arg(a);
    if (!impostazioni_.causaleChiusura.isEmpty()) s += QStringLiteral(" AND %1.CAUSALE <> :CAUCH").arg(a);
    return s;
}

namespace {

const QString kNelPeriodo = QStringLiteral("M.DATA >= CAST(:INIZIO AS TIMESTAMP) AND M.DATA <= CAST(:FINE AS TIMESTAMP)");
const QString kOperativa = QStringLiteral("COALESCE(C.NESSUNAOPERAZIONE, '') IN ('', '0')");

} // namespace

QString Istruzioni::Aggregato(bool estensioneVuota) const
{
    // Totals: causal present, dated in the period, not ignored, not the
    // closing causal.
    QString totale = QStringLiteral("C.CODICE IS NOT NULL AND ") + kNelPeriodo + QStringLiteral(" AND ") + kOperativa;
    if (!impostazioni_.causaleChiusura.isEmpty()) totale += QStringLiteral(" AND M.CAUSALE <> :CAUCH");
    auto somma = [&](const char* moltiplicatore, const char* nome) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN M.QUANTITA * COALESCE(C.%2, 0) ELSE 0 END) AS %3")
            .arg(totale, QLatin1String(moltiplicatore), QLatin1String(nome));
    };
    // Opening movements: the opening causal on the start date, no causal
    // join; INIZIOAP is null when the period has no opening values.
    const QString apertura = impostazioni_.causaleApertura.isEmpty()
                                 ? QStringLiteral("1 = 0")
                                 : QStringLiteral("M.CAUSALE = :CAUAP AND M.DATA = CAST(:INIZIOAP AS TIMESTAMP)");
    const QString peso = QStringLiteral("(CASE WHEN COALESCE(M.QUANTITA, 0) = 0 THEN 1 ELSE M.QUANTITA END)");
    // Loads of the period average.
    const QString carico = QStringLiteral("C.CODICE IS NOT NULL AND ") + kNelPeriodo + QStringLiteral(" AND ") + kOperativa +
                           QStringLiteral(" AND C.AGGIORNAPREZZOMEDIO = '1' AND COALESCE(C.MOVIMENTAQPRESENTE, 0) > 0") +
                           escluseAperturaChiusura(QStringLiteral("M"));
    QString ordini = QStringLiteral("O.DATA <= CAST(:FINE AS TIMESTAMP)");
    if (politica_.ordiniDal1990) ordini += QStringLiteral(" AND O.DATA >= :DAL");
    const QString aperta = QStringLiteral(
        "(COALESCE(O.QUANTITAORDINATA, 0) - COALESCE(O.QUANTITAEVASA, 0) - COALESCE(O.QUANTITAANNULLATA, 0))");
    const QString noEcommerce = QStringLiteral("(CASE WHEN O.NOECOMMERCE = '1' THEN 1 ELSE 0 END)");

    QStringList colonne{
        somma("MOVIMENTAQPRESENTE", "QP"),      somma("MOVIMENTAQACQUISTATA", "QA"),
        somma("MOVIMENTAQVENDUTA", "QV"),       somma("MOVIMENTAQALTRICARICHI", "QAC"),
        somma("MOVIMENTAQALTRISCARICHI", "QAS"), somma("MOVIMENTAQPRECARICATA", "QPC"),
        somma("MOVIMENTAQPRESCARICATA", "QPS"), somma("MOVIMENTAQDIFETTOSA", "QD"),
        QStringLiteral("MAX(CASE WHEN C.AGGIORNADATAULTIMAVEND = '1' THEN M.DATA END) AS ULTVEND"),
        QStringLiteral("MAX(CASE WHEN C.AGGIORNADATAULTIMOACQ = '1' THEN M.RIFDATADOC END) AS ULTACQ"),
        QStringLiteral("CAST(SUM(CASE WHEN %1 THEN M.QUANTITA END) * 1000 AS BIGINT) AS Q0").arg(apertura),
        QStringLiteral("CAST(SUM(CASE WHEN %1 THEN CAST(M.PREZZO AS DOUBLE PRECISION) * %2 END) / "
                       "NULLIF(SUM(CASE WHEN %1 THEN %2 END), 0) AS DECIMAL(15,3)) AS P0")
            .arg(apertura, peso),
        QStringLiteral("CAST(SUM(CASE WHEN %1 THEN M.QUANTITA END) * 1000 AS BIGINT) AS QCAR").arg(carico),
        QStringLiteral("SUM(CASE WHEN %1 THEN CAST(M.QUANTITA AS DOUBLE PRECISION) * M.PREZZO END) AS VCAR").arg(carico),
    };
    return QStringLiteral("WITH A AS (SELECT ") + colonne.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM MOVMAG M LEFT JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE ") +
           condizioneArticolo(QStringLiteral("M"), estensioneVuota) +
           QStringLiteral("), O AS (SELECT SUM(%1 * COALESCE(K.INCORDFORCONQORD, 0)) AS OFOR, "
                          "SUM(%1 * COALESCE(K.INCORDCLICONQORD, 0)) AS OCLI, "
                          "SUM(%1 * COALESCE(K.INCORDFORCONQORD, 0) * %2) AS NEFOR, "
                          "SUM(%1 * COALESCE(K.INCORDCLICONQORD, 0) * %2) AS NECLI "
                          "FROM MOVORD O JOIN CAUORD K ON K.CODICE = O.CAUSALE WHERE ")
               .arg(aperta, noEcommerce) +
           condizioneArticolo(QStringLiteral("O"), estensioneVuota) + QStringLiteral(" AND ") + ordini +
           QStringLiteral(") SELECT A.*, O.*, (SELECT FIRST 1 M.PREZZO FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = "
                          "M.CAUSALE WHERE ") +
           condizioneArticolo(QStringLiteral("M"), estensioneVuota) +
           QStringLiteral(" AND C.AGGIORNAULTIMOPACQ = '1' AND M.RIFDATADOC = A.ULTACQ "
                          "ORDER BY M.RIFNRIGADOC DESC, M.ID DESC) AS ULTPREZZO FROM A CROSS JOIN O");
}

QString Istruzioni::Movimenti(bool estensioneVuota) const
{
    return QStringLiteral("SELECT CAST(M.QUANTITA * COALESCE(C.MOVIMENTAQPRESENTE, 0) * 1000 AS BIGINT) AS QM, "
                          "M.PREZZO, C.AGGIORNAPREZZOMEDIO FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE ") +
           condizioneArticolo(QStringLiteral("M"), estensioneVuota) + QStringLiteral(" AND ") + kNelPeriodo +
           QStringLiteral(" AND COALESCE(C.MOVIMENTAQPRESENTE, 0) <> 0 AND ") + kOperativa +
           escluseAperturaChiusura(QStringLiteral("M")) + QStringLiteral(" ORDER BY M.DATA, M.ID");
}

QString Istruzioni::RigaProgressivo(bool estensioneVuota) const
{
    return QStringLiteral("SELECT FIRST 1 ID, UBICAZIONE, GIACENZAINIZIALEDIF, QUANTITAPRESENTE, QACQUISTATA, QVENDUTA, "
                          "QALTRICARICHI, QALTRISCARICHI, QPRECARICATA, QPRESCARICATA, QUANTITADIFETT, ORDINICLI, "
                          "ORDINIFOR, QNOECOMMERCECLI, QNOECOMMERCEFOR, ULTIMOPREZZOACQUISTO, PREZZOMEDIO, "
                          "PREZZOMEDIOPONDERATO, ULTIMADATAACQUISTO, ULTIMADATAVENDITA, STATUSNEGATIVITA FROM PROGMAG WHERE MAGAZZINO = :MAG AND "
                          "IDAPERTURA = :IDAP AND CODICE = :COD AND ") +
           condizioneEstensione(QStringLiteral("ESTENSIONE"), estensioneVuota) + QStringLiteral(" ORDER BY ID");
}

void Istruzioni::Lega(plat::Statement& s, const Periodo& periodo, const QString& codice,
                      const QString& estensione) const
{
    s.setParam(QStringLiteral("MAG"), periodo.magazzino);
    s.setParam(QStringLiteral("IDAP"), periodo.idApertura);
    s.setParam(QStringLiteral("COD"), codice);
    s.setParam(QStringLiteral("EST"), estensione);
    s.setParam(QStringLiteral("INIZIO"), periodo.inizioEffettivo());
    s.setParam(QStringLiteral("FINE"), periodo.fineEffettiva());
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

void Istruzioni::Calcola(plat::Statement& agg, plat::Statement& mov, const Periodo& periodo, const QString& codice,
                         const QString& estensione, double giacenzaInizialeDif, TValoriProgMag& v) const
{
    v = TValoriProgMag{};
    Lega(agg, periodo, codice, estensione);
    agg.execQuery();
    auto f = [&](const char* nome) { return agg.fieldByName(QLatin1String(nome)); };
    v.QUANTITAPRESENTE = numero(f("QP"));
    v.QACQUISTATA = numero(f("QA"));
    v.QVENDUTA = numero(f("QV"));
    v.QALTRICARICHI = numero(f("QAC"));
    v.QALTRISCARICHI = numero(f("QAS"));
    v.QPRECARICATA = numero(f("QPC"));
    v.QPRESCARICATA = numero(f("QPS"));
    v.QUANTITADIFETT = numero(f("QD"));
    if (!politica_.difettosiInizialiSoloConApertura || periodo.idApertura != 0) v.QUANTITADIFETT += giacenzaInizialeDif;
    if (!f("ULTVEND").isNull()) v.ULTIMADATAVENDITA = f("ULTVEND").asDate();
    if (!f("ULTACQ").isNull()) v.ULTIMADATAACQUISTO = f("ULTACQ").asDate();
    v.ULTIMOPREZZOACQUISTO = v.ULTIMADATAACQUISTO.isValid() ? numero(f("ULTPREZZO")) : 0.0;
    v.ORDINIFOR = numero(f("OFOR"));
    v.ORDINICLI = numero(f("OCLI"));
    v.QNOECOMMERCEFOR = numero(f("NEFOR"));
    v.QNOECOMMERCECLI = numero(f("NECLI"));
    const std::int64_t q0 = millesimi(f("Q0"));
    const double p0 = numero(f("P0"));
    const std::int64_t qCarichi = q0 + millesimi(f("QCAR"));
    const double vCarichi = p0 * double(q0) / 1000.0 + numero(f("VCAR"));
    agg.close();

    std::vector<MovimentoMedia> movimenti;
    Lega(mov, periodo, codice, estensione);
    for (mov.execQuery(); !mov.eof(); mov.next())
        movimenti.push_back(MovimentoMedia{millesimi(mov.field(0)), numero(mov.field(1)),
                                           mov.field(2).asString() == QStringLiteral("1")});
    mov.close();

    if (impostazioni_.metodoPrezzoMedio == 1) {
        v.PREZZOMEDIO = MediaPonderataMobile(p0, q0, movimenti, true).prezzo;
    } else {
        const auto soglia = std::int64_t(std::llround(politica_.sogliaPrezzoPeriodo * 1000.0));
        v.PREZZOMEDIO = qCarichi > soglia ? vCarichi / (double(qCarichi) / 1000.0) : 0.0;
    }
    const RisultatoMedia pond = MediaPonderataMobile(p0, q0, movimenti, impostazioni_.criteriPrMedPonderato == 1);
    v.PREZZOMEDIOPONDERATO = pond.prezzo;
    v.STATUSNEGATIVITA = pond.negativo;
}

QString SqlDataApertura()
{
    return QStringLiteral("SELECT DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP");
}

QString SqlAperturaAllaData()
{
    return QStringLiteral("SELECT FIRST 1 IDAPERTURA, DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAG AND "
                          "DATAAPERTURA < CAST(:DATA AS TIMESTAMP) ORDER BY DATAAPERTURA DESC");
}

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

QString TestoErrore(const std::exception& e)
{
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (auto* d = dynamic_cast<const plat::DatasetError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

void Rilancia(const QString& testo, const std::exception& e)
{
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) throw plat::DbError(testo, d->gdsCode(), d->sqlCode());
    throw plat::DbError(testo);
}

} // namespace warf::ricalcolo
