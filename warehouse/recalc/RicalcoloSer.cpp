/*
 * Recomputes, for one serial number or for those of an article, the loaded and unloaded quantities
 * from the stock movements in MOVMAG and stores them with closing flags and an anomaly text in
 * SERIALI. One query gathers all the inputs, a function that does not touch the database turns
 * them into figures, and one update writes them back. Quantities travel as whole thousandths, so
 * comparisons are exact. The class keeps its statements prepared between serials and the figures
 * of the latest one in figure_.
 */
#include "warehouse/recalc/RicalcoloSer.h"

#include "framework/context/TabXForm.h"
#include "warehouse/recalc/NucleoRicalcolo.h"

namespace warf {

namespace ricalcolo {

// The anomaly tests form a chain in which the first match wins, so a serial with several faults
// reports the lowest number; the text stays empty when none applies.
FigureSeriale CalcolaFigureSeriale(const LetturaSeriale& l)
{
    FigureSeriale f;
    const std::int64_t car = l.caricato.value_or(0);
    const std::int64_t scar = l.scaricato.value_or(0);
    f.qCarTmp = car;
    f.qScarTmp = scar;
    // The stored flag decides, not the one computed below: a side that closes in this run still
    // takes its fresh total, and is frozen from the next run. With 5000 loaded and a closing load
    // newest, qCar becomes 5000; if loads later total 6000, qCar stays 5000 and anomaly 02
    // appears.
    f.qCar = l.carChiuso ? l.qCar : car;
    f.qScar = l.scarChiuso ? l.qScar : scar;
    // The newest load (unload) being a closing one closes the loads
    // (unloads); a closed side stays closed.
    f.carChiuso = l.carChiuso || (l.ultimoCarico > 0 && l.ultimoCarico == l.caricoChiusura);
    // Zero stands for no movement; without the > 0 test a serial with no unloads would match 0
    // with 0 and close.
    f.scarChiuso = l.scarChiuso || (l.ultimoScarico > 0 && l.ultimoScarico == l.scaricoChiusura);
    // Anomalies are tested on the flags and quantities as they were stored.
    if (!l.carChiuso && !l.scarChiuso && scar > car)
        f.anomalia = QStringLiteral("01 SCAR SUPERO CAR");
    else if (l.carChiuso && car != l.qCar)
        f.anomalia = QStringLiteral("02 VARIAZ QCAR BLOCCATO");
    else if (l.scarChiuso && scar != l.qScar)
        f.anomalia = QStringLiteral("03 VARIAZ QSCAR BLOCCATO");
    else if (l.carChiuso && l.caricoChiusura == 0)
        f.anomalia = QStringLiteral("04 CAR CHIUSO non giustificato");
    else if (l.scarChiuso && l.scaricoChiusura == 0)
        f.anomalia = QStringLiteral("05 SCAR CHIUSO non giustificato");
    else if (l.caricoChiusura > 0 && l.ultimoCarico != l.caricoChiusura)
        f.anomalia = QStringLiteral("06 carichi dopo chiusura carichi");
    else if (l.scaricoChiusura > 0 && l.ultimoScarico != l.scaricoChiusura)
        f.anomalia = QStringLiteral("07 scarichi dopo chiusura scarichi");
    return f;
}

// The column order is a contract with LeggiSeriale, which reads the fields by position.
QString SqlLetturaSeriale()
{
    // The sign of MOVIMENTAQPRESENTE picks the side, so a causal with zero there counts on
    // neither. The sum is null when no movement matches.
    auto somma = [](const char* segno) {
        return QStringLiteral("(SELECT CAST(SUM(M.QUANTITA) * 1000 AS BIGINT) FROM MOVMAG M JOIN CAUMAG1 C ON "
                              "C.CODICE = M.CAUSALE WHERE M.NUMEROSERIALE = :SER AND C.MOVIMENTAQPRESENTE %1 0)")
            .arg(QLatin1String(segno));
    };
    // Newest means latest DATA, then highest ID: of movements 7 and 9 on the same date, 9 is
    // taken.
    auto ultimo = [](const char* segno, bool chiusura) {
        return QStringLiteral("(SELECT FIRST 1 M.ID FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE "
                              "M.NUMEROSERIALE = :SER AND C.MOVIMENTAQPRESENTE %1 0%2 ORDER BY M.DATA DESC, M.ID DESC)")
            .arg(QLatin1String(segno), chiusura ? QStringLiteral(" AND M.CHIUSURA_SER = 1") : QString());
    };
    return QStringLiteral("SELECT FIRST 1 S.CAR_CHIUSO, S.SCAR_CHIUSO, CAST(S.QCAR * 1000 AS BIGINT), "
                          "CAST(S.QSCAR * 1000 AS BIGINT), ") +
           somma(">") + QStringLiteral(", ") + somma("<") + QStringLiteral(", ") + ultimo(">", false) +
           QStringLiteral(", ") + ultimo("<", false) + QStringLiteral(", ") + ultimo(">", true) + QStringLiteral(", ") +
           ultimo("<", true) + QStringLiteral(" FROM SERIALI S WHERE S.SERIALE = :SER");
}

QString SqlScritturaSeriale()
{
    return QStringLiteral("UPDATE SERIALI SET QCAR_TMP = :QCT, QSCAR_TMP = :QST, QCAR = :QC, QSCAR = :QS, "
                          "CAR_CHIUSO = :CC, SCAR_CHIUSO = :SC, ULTIMA_ANOMALIA = :ANOM WHERE SERIALE = :SER");
}

// COALESCE lets an empty EST find the rows whose ESTENSIONE is null.
QString SqlSerialiArticolo()
{
    return QStringLiteral("SELECT SERIALE FROM SERIALI WHERE CODICEARTICOLO = :COD AND COALESCE(ESTENSIONE, '') = :EST "
                          "ORDER BY SERIALE");
}

namespace {

// Thousandths as an exact decimal text, bound as such so that the column
// receives exactly that value.
QString decimale(std::int64_t millesimi)
{
    const bool negativo = millesimi < 0;
    // Adding one before negating keeps the lowest 64-bit value from overflowing. The sign is
    // written apart because the division would lose it: -500 gives "-0.500", and 5 gives "0.005".
    const std::uint64_t a = negativo ? std::uint64_t(-(millesimi + 1)) + 1 : std::uint64_t(millesimi);
    return QStringLiteral("%1%2.%3")
        .arg(negativo ? QStringLiteral("-") : QString())
        .arg(a / 1000)
        .arg(int(a % 1000), 3, 10, QLatin1Char('0'));
}

} // namespace

bool LeggiSeriale(plat::Statement& s, const QString& seriale, LetturaSeriale& l)
{
    // Cleared first, so a serial that is not found leaves default values and not those of an
    // earlier read.
    l = LetturaSeriale{};
    s.setParam(QStringLiteral("SER"), seriale);
    s.execQuery();
    if (s.eof()) {
        s.close();
        return false;
    }
    // Null becomes 0, which the closing tests take as no such movement.
    auto intero = [&s](int i) { return s.field(i).isNull() ? qint64(0) : s.field(i).asInt64(); };
    l.carChiuso = intero(0) == 1;
    l.scarChiuso = intero(1) == 1;
    l.qCar = intero(2);
    l.qScar = intero(3);
    if (!s.field(4).isNull()) l.caricato = s.field(4).asInt64();
    if (!s.field(5).isNull()) l.scaricato = s.field(5).asInt64();
    l.ultimoCarico = intero(6);
    l.ultimoScarico = intero(7);
    l.caricoChiusura = intero(8);
    l.scaricoChiusura = intero(9);
    s.close();
    return true;
}

void ScriviSeriale(plat::Statement& s, const QString& seriale, const FigureSeriale& f)
{
    s.setParam(QStringLiteral("QCT"), decimale(f.qCarTmp));
    s.setParam(QStringLiteral("QST"), decimale(f.qScarTmp));
    s.setParam(QStringLiteral("QC"), decimale(f.qCar));
    s.setParam(QStringLiteral("QS"), decimale(f.qScar));
    s.setParam(QStringLiteral("CC"), f.carChiuso ? 1 : 0);
    s.setParam(QStringLiteral("SC"), f.scarChiuso ? 1 : 0);
    // Null when there is no anomaly, which clears the text left by an earlier run.
    s.setParam(QStringLiteral("ANOM"), f.anomalia.isEmpty() ? QVariant() : QVariant(f.anomalia));
    s.setParam(QStringLiteral("SER"), seriale);
    s.execute();
}

// The list is read whole and the cursor closed before any serial is recomputed, so commits in
// between do not meet an open read.
QStringList SerialiArticolo(plat::Statement& s, const QString& codice, const QString& estensione)
{
    QStringList r;
    s.setParam(QStringLiteral("COD"), codice);
    s.setParam(QStringLiteral("EST"), estensione);
    for (s.execQuery(); !s.eof(); s.next()) r << s.field(0).asString();
    s.close();
    return r;
}

} // namespace ricalcolo

using namespace ricalcolo;

// The transaction is borrowed and must outlive the use of this object.
TRicalcoloSer::TRicalcoloSer(QObject* owner, TTabXForm* contesto, plat::Transaction* transazione)
    : QObject(owner), contesto_(contesto), tr_(transazione)
{
}

TRicalcoloSer::~TRicalcoloSer() = default;

// The text counts only on the first call for a given slot; later calls return the statement
// already prepared.
plat::Statement& TRicalcoloSer::istruzione(std::unique_ptr<plat::Statement>& s, const QString& sql)
{
    if (!s) {
        s = std::make_unique<plat::Statement>(tr_->database(), tr_);
        s->setSql(sql);
        s->prepare();
    }
    return *s;
}

// A serial without a row writes nothing and leaves figure_ at its defaults, yet the commit below
// still runs.
void TRicalcoloSer::RicalcolaSeriale(const QString& seriale, bool commit)
{
    figure_ = FigureSeriale{};
    LetturaSeriale l;
    if (LeggiSeriale(istruzione(stLettura_, SqlLetturaSeriale()), seriale, l)) {
        figure_ = CalcolaFigureSeriale(l);
        try {
            ScriviSeriale(istruzione(stScrittura_, SqlScritturaSeriale()), seriale, figure_);
        } catch (const std::exception& e) {
            // Puts the serial in front of the error text, so a failure during an article's run
            // tells which one it was.
            Rilancia(QStringLiteral("Aggiornamento seriale \"%1\"\r").arg(seriale) + TestoErrore(e), e);
        }
    }
    // This commits everything pending in the transaction, including the caller's own writes.
    if (commit && tr_->inTransaction()) tr_->commitRetaining();
}

// With commit set, each serial is committed by itself: a failure on the third leaves the first two
// stored.
void TRicalcoloSer::RicalcolaSerialiArticolo(const QString& codice, const QString& estensione, bool commit)
{
    const QStringList seriali = SerialiArticolo(istruzione(stSeriali_, SqlSerialiArticolo()), codice, estensione);
    for (const QString& s : seriali) RicalcolaSeriale(s, commit);
}

} // namespace warf
