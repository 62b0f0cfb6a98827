#pragma once
// Serial figures: the loaded and unloaded quantity of a serial number, the
// closing of its loads and unloads and the last anomaly found, recomputed
// from the stock movements that carry the serial. One computation serves the
// serial engine (TRicalcoloSer, in the caller's transaction) and the data
// module's single-serial recalculation (a transaction per serial).
//
// Quantities are compared as exact thousandths (the columns have three
// decimals), never as floating-point numbers.
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/db/Statement.h"

namespace warf {

class TTabXForm;

namespace ricalcolo {

// What the recomputation reads: the stored flags and quantities of the
// serial and the figures of its movements (ids 0 when missing, sums empty
// when there is no such movement).
struct LetturaSeriale {
    bool carChiuso = false, scarChiuso = false;
    std::int64_t qCar = 0, qScar = 0;          // stored, thousandths
    std::optional<std::int64_t> caricato, scaricato;
    qint64 ultimoCarico = 0, ultimoScarico = 0;
    qint64 caricoChiusura = 0, scaricoChiusura = 0;
};

// What is written back.
struct FigureSeriale {
    std::int64_t qCarTmp = 0, qScarTmp = 0, qCar = 0, qScar = 0;
    bool carChiuso = false, scarChiuso = false;
    QString anomalia;   // empty: none (NULL)
};

FigureSeriale CalcolaFigureSeriale(const LetturaSeriale& l);

// Statements: the reading of one serial (:SER; no row when SERIALI has
// none), the write of every row of the serial, the serials of an article
// (:COD, :EST) in SERIALE order.
QString SqlLetturaSeriale();
QString SqlScritturaSeriale();
QString SqlSerialiArticolo();

// Runs the reading on `s` (set to SqlLetturaSeriale); false when the serial
// has no row.
bool LeggiSeriale(plat::Statement& s, const QString& seriale, LetturaSeriale& l);
// Binds and runs the write on `s` (set to SqlScritturaSeriale).
void ScriviSeriale(plat::Statement& s, const QString& seriale, const FigureSeriale& f);
// The serials of an article, read with `s` (set to SqlSerialiArticolo).
QStringList SerialiArticolo(plat::Statement& s, const QString& codice, const QString& estensione);

} // namespace ricalcolo

class TRicalcoloSer : public QObject {
    Q_OBJECT
public:
    TRicalcoloSer(QObject* owner, TTabXForm* contesto, plat::Transaction* transazione);
    ~TRicalcoloSer() override;

    // Recomputes and writes one serial; with `commit` the transaction is
    // committed retaining after the write. A failed write raises
    // "Aggiornamento seriale \"<serial>\"\r<database message>".
    void RicalcolaSeriale(const QString& seriale, bool commit);
    // Every serial of the article (extension compared with
    // COALESCE(ESTENSIONE, '')), in SERIALE order.
    void RicalcolaSerialiArticolo(const QString& codice, const QString& estensione, bool commit);

    // The figures of the last serial computed.
    const ricalcolo::FigureSeriale& Figure() const { return figure_; }

private:
    plat::Statement& istruzione(std::unique_ptr<plat::Statement>& s, const QString& sql);

    TTabXForm* contesto_;
    plat::Transaction* tr_;
    std::unique_ptr<plat::Statement> stLettura_, stScrittura_, stSeriali_;
    ricalcolo::FigureSeriale figure_;
};

} // namespace warf
