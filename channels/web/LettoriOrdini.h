#pragma once
// What the e-commerce partners send, read without an archive: the order
// file left on the FTP server (one order per file), the XML answer of the
// partner's web service with its request, the rule that turns a web
// article code into the article's search, and the stock-export program's
// outcome file with the minimum interval between two synchronisations.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "channels/web/ClienteTrasferimento.h"

namespace warf {

// ---- The order file of the FTP reception
struct RigaOrdineFTP {
    QString email, nome, codiceArticolo, indirizzo, citta, cap, telefono, nazione;
    int quantita = 0;
    QString Marca() const { return codiceArticolo.left(2); }
};
struct OrdineFTP {
    QString id;          // without "#"
    QString etichetta;
    QList<RigaOrdineFTP> righe;
    QString errore;      // why the file cannot be read; empty when it can
    // With `errore`: the file may still be written (empty, only its
    // header, or its last line cut), so it may read whole later.
    bool incompleto = false;
};
// Field `n` (from 1) of a line of fields in double quotes separated by
// commas; empty when the line has fewer.
QString CampoOrdineFTP(const QString& riga, int n);
// The header line skipped, one row per following line; the text fields
// cut to their columns' lengths, quotes as "´". Not read: a file of NUL
// bytes (UTF-16), a line short of its fields, rows of two order ids, a
// quantity that is no plain number up to QuantitaMassimaRiga.
OrdineFTP LeggiOrdineFTP(const QByteArray& contenuto);

// The largest quantity of one order row (a serial each), and the largest
// answer of the web service read (the received e-invoices' default).
inline constexpr int QuantitaMassimaRiga = 99999;
inline constexpr qint64 DimensioneMassimaRispostaWeb = qint64(20) * 1024 * 1024;

// ---- The partner's web service
struct RigaOrdineWeb {
    QString codiceArticolo;
    int quantita = 0;
};
struct OrdineWeb {
    QString id, codiceWeb;
    // The shipping name, empty when the first or the last name is missing.
    QString nomeSpedizione;
    bool nomeMancante = false;
    QList<RigaOrdineWeb> righe;
};
struct ElencoOrdiniWeb {
    bool ok = false;
    QString errore;
    QList<OrdineWeb> ordini;   // in the answer's order
};
// The answer is read only as a whole list: its root "documenti", each
// element an order with its `ord_ID`, every quantity a plain number up to
// QuantitaMassimaRiga, no deeper nesting than an order has, no larger
// than DimensioneMassimaRispostaWeb; else `errore` and no order. An
// order without rows is read (the reception refuses it).
ElencoOrdiniWeb LeggiXmlOrdiniServizioWeb(const QByteArray& xml);

struct ImpostazioniServizioWeb {
    QString indirizzo, utente, password;
    bool ordiniVecchi = false;    // the orders of state 30 instead of 17
    bool recuperaOrdini = false;  // every order changed since the last reception
    // The password may go over a plain "http://" address.
    bool inChiaroConsentito = false;
};
// The GET of the orders changed since `ultimaRicezione` (none: the zero
// date 30/12/1899) up to `oggi`.
RichiestaGet RichiestaOrdiniServizioWeb(const ImpostazioniServizioWeb& imp, const QDate& ultimaRicezione,
                                        const QDate& oggi);

// How a web article code finds its article: by second code, or by the
// classifications and the positions of the serial barcode.
struct RicercaArticoloWeb {
    bool perCodice2 = false;
    QString codice2;
    QString classificazione1, classificazione2;
    QString barcode5_8, barcode9_12, barcode14_16;
};
RicercaArticoloWeb RegolaCodiceArticoloWeb(const QString& codice, bool soloPosizioni);

// ---- The stock-export program's outcome
struct EsitoSincro {
    bool presente = false;
    QStringList righe;
    bool anomalie = false;     // a line "<ack>KO</ack>"
    QDateTime scritto;         // the file's last write, local time
};
// "ultimoEsito.txt" in `cartella` (a prefix, a separator added when missing).
EsitoSincro LeggiEsitoSincro(const QString& cartella);
QString PercorsoEsitoSincro(const QString& cartella);
// Whether a synchronisation written at `scritto` is less than ten minutes
// before `adesso`.
bool SincroTroppoRecente(const QDateTime& scritto, const QDateTime& adesso);

} // namespace warf
