#pragma once
// Free serial-numbered units for the article rows of a customer order: the
// key a registry barcode must match for a row (classification 1 of the
// unit's article and fixed positions of the barcode against parts of the
// row's code and its extension), the search of the first free unit of a
// warehouse (in stock, come in on one of the warehouse's lines, not held by
// a portal session), the walk that gives each row without a serial its
// own unit, and the reservation of the chosen units in the order's portal
// session. No widget.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace plat {
class Database;
class MemTable;
class Statement;
class Transaction;
}

namespace warf {

class TAmbitoScrittura;

// What a registry barcode must match for a row (positions from 1): the
// classification 1 of the unit's article equals characters 1-2 of the row's
// code, barcode characters 5-8 equal code characters 8-11, barcode
// characters 9-12 equal code characters 12-15 and barcode characters 14-16
// equal the row's extension. Trailing blanks never count, as in the
// engine's comparison of texts. A short code gives short parts, which no
// barcode of the usual length matches.
struct TChiaveSerialeRiga {
    QString Classificazione1, Parte1, Parte2, Estensione;
    bool operator<(const TChiaveSerialeRiga& o) const
    {
        return std::tie(Classificazione1, Parte1, Parte2, Estensione) <
               std::tie(o.Classificazione1, o.Parte1, o.Parte2, o.Estensione);
    }
};
TChiaveSerialeRiga ChiaveSerialeRiga(const QString& codiceArticolo, const QString& estensione);

// The free units of one warehouse for a set of keys, on the transaction
// given (a read-committed one sees the reservations others committed a
// moment ago): one statement for up to ChiaviPerIstruzione keys, so that the
// rows of an order are served by a statement or a few, not one per row.
class TRicercaSerialeLibero {
public:
    static constexpr int ChiaviPerIstruzione = 100;

    TRicercaSerialeLibero(plat::Database& db, plat::Transaction& tr, qint64 magazzino, const QDate& oggi);
    ~TRicercaSerialeLibero();
    TRicercaSerialeLibero(const TRicercaSerialeLibero&) = delete;
    TRicercaSerialeLibero& operator=(const TRicercaSerialeLibero&) = delete;

    // The first `perChiave` free barcodes of each key in ascending order
    // (fewer when there are fewer; a key without any is absent). Raises
    // plat::DbError.
    std::map<TChiaveSerialeRiga, QStringList> Cerca(const std::vector<TChiaveSerialeRiga>& chiavi, int perChiave);
    // The statements run so far.
    int Istruzioni() const { return istruzioni_; }

private:
    std::unique_ptr<plat::Statement> st_;
    qint64 magazzino_;
    QDate oggi_;
    int istruzioni_ = 0;
};

// A serial given to a row by the walk: the row's index in the table.
struct TSerialeAssegnato {
    int Riga = 0;
    QString Seriale;
};

struct TEsitoAssegnazione {
    std::vector<TSerialeAssegnato> Assegnati;
    // One line per row left without a serial; empty when every row got one.
    QString Resoconto;
};

// Gives every row with an article code and no serial, in row order, the
// first free unit of its key that no row of the table carries and no
// earlier row took, writing it into the row's SERIALE (edited and posted);
// rows with a serial and rows without an article are left alone. The
// units of all the rows' keys are read first (TRicercaSerialeLibero). The
// table's controls are left as the caller set them; the current row is
// moved. Raises plat::DbError, the rows then as they were.
TEsitoAssegnazione AssegnaSerialiLiberi(plat::MemTable& righe, TRicercaSerialeLibero& ricerca);

// Empties the SERIALE of the rows the walk served (the rows as they were
// before it).
void TogliSerialiAssegnati(plat::MemTable& righe, const std::vector<TSerialeAssegnato>& assegnati);

// The order whose serials are reserved.
struct TOrdineSessione {
    qint64 IdOrdine = 0;
    QString CodiceCliente;
    qint64 Magazzino = 0;
};

// The order's portal session: the number in its RIFIDWEB, or a new one
// from P_STOSESSIONGEN when it has none (written into RIFIDWEB through the
// scope). A RIFIDWEB that is not a session number raises plat::DbError
// before anything is written.
qint64 SessioneOrdine(TAmbitoScrittura& ambito, plat::Database& db, plat::Transaction& tr, qint64 idOrdine);

// Through the scope: the session's P_ORDINI row when the session has none
// (an authorised order of the user -1 for the order's customer and
// warehouse, confirmed by the order), then one P_STOINSCAR row per barcode.
// A failed P_ORDINI insert raises ErroreScrittura; a failed barcode insert
// is recorded in the scope's statement file and the next is still tried.
// Answers the barcodes whose reservation failed.
QStringList PrenotaSerialiSessione(TAmbitoScrittura& ambito, qint64 sessione, const TOrdineSessione& ordine,
                                   const QStringList& barcode, const QDateTime& adesso);

} // namespace warf
