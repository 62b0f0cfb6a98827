#pragma once
// Storage locations of document rows, for every editor whose warehouse
// keeps stock by location.
//
// The proposal gives each row the location its goods are taken from. An
// outgoing document shares each article's quantity over the locations that
// hold it, picking faces before bulk stock when they cover it (heavier
// picking weight first), lighter locations first otherwise, and writes the
// first location used into the rows with a location tag saying how the
// quantity divides between the two kinds. An incoming document takes the
// location of the article's last loading movement, else its default one.
// Articles the stored rows already locate are left alone.
//
// The split by picks rewrites the rows so that each row's quantity lies at
// one picked location, as the pick tags of each article's first row say:
// the rows are computed whole before anything changes, and a refusal
// leaves them as they were.
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "documents/core/rows/RigheDocumento.h"

class QWidget;

namespace plat {
class Database;
class Transaction;
class MemTable;
}

namespace warf {

class TDataModuleLert;

// The location settings of the company (TABX, not per user).
struct TImpostazioniUbicazioni {
    bool NonUbicatoVirtuale = false;   // "AbilitaNonUbicatoVirtuale": stock outside every location is a virtual one
    bool NegativiUbicazioni = false;   // "AbilitaNegativiUbicazioni": rows left over take the default location
    QString ClassNonUbicato;           // class of the virtual location
    QString ClassUbicazioniPesanti;    // class of the bulk-stock locations
    QString TagNonUbicato;             // put before a virtual location's code in rows
};
// The settings read through `tabx` (name -> text).
TImpostazioniUbicazioni LeggiImpostazioniUbicazioni(const std::function<QString(const QString&)>& tabx);

// One location an article may be taken from, in the order of preference.
struct TCandidatoUbicazione {
    QString Ubicazione;
    double Libera = 0;      // stock still free for the proposal
    bool Virtuale = false;
    QString Tipo;           // "STOCK", "RIASS", or empty for a code of no known class
};
// What the proposal gives an article.
struct TAllocazioneUbicazione {
    QString PrimaUbicazione;   // shown form of the first location used; empty: nothing found
    double QuantitaStock = 0, QuantitaRiass = 0;
    QString UR, US;            // first picking-face and bulk-stock location used
    QString Tag;               // the location tag for the rows
};
// Shares `quantita` over the candidates in order (their free stock drops by
// what is taken); the part no candidate covers counts as picking face.
TAllocazioneUbicazione AllocaUbicazioni(double quantita, std::vector<TCandidatoUbicazione>& candidati,
                                        const QString& tagNonUbicato);

// The document the proposal works on.
struct TDocumentoProposta {
    QString TabellaRighe;                                   // "RIGHEDDT"
    QString ColonnaLegame = QStringLiteral("CODICEDOCUMENTO");
    QString ColonnaQuantita = QStringLiteral("QUANTITAINCIFRE");   // the rows' quantity
    QString Id;
    QString Magazzino, Apertura;                            // the document's warehouse and opening
    bool Carico = false;                                    // incoming document
    TImpostazioniUbicazioni Impostazioni;
};

// Proposes the locations into the in-memory rows `righe` (CODICEARTICOLO,
// ESTENSIONECODICE, UBICAZIONE, NOTE), which must match the stored rows
// (save them first): the stored rows say which articles are located and
// what each article's total quantity is. Answers the number of rows with an
// article left without location. Reads on `db`/`tr` (started when needed);
// raises plat::DbError.
int ProponiUbicazioni(plat::Database& db, plat::Transaction& tr, const TDocumentoProposta& doc, plat::MemTable& righe);

// The split of rows by their pick tags. `righe` are the rows in row order,
// by column name (NRIGA, CODICEARTICOLO, ESTENSIONECODICE, QUANTITAINCIFRE,
// PREZZOUNITARIO, SCONTO..SCONTO3, IMPORTO, UBICAZIONE, NOTE, NUMERATA and
// any others, copied as they are).
struct TEsitoSplit {
    QString Avviso;                   // the refusal; empty when split
    bool Cambiato = false;            // a row was cut or moved to another location
    std::vector<QVariantMap> Righe;   // the new rows, NRIGA 1, 2, ... and NUMERATA 1
    explicit operator bool() const { return Avviso.isEmpty(); }
};
// What differs between the kinds that split their rows.
struct TOpzioniSplit {
    QString ColonnaQuantita = QStringLiteral("QUANTITAINCIFRE");
    // A row or pick quantity that is not whole is refused with one short
    // message naming the row (otherwise the message says which quantity).
    bool AvvisoBreveNonIntere = false;
};
// Refuses a document already split (a row with NUMERATA 1), a row with an
// article and no pick tag, picks that do not cover the document's total or
// an article's rows, and quantities of picks or rows that are not whole
// (a pick must be above 0). Each piece's amount is `importo` of its
// quantity, rounded to `decimali`. Any number of rows and picks.
TEsitoSplit SplitRighePerPick(const std::vector<QVariantMap>& righe, const TFunzioneImportoRiga& importo, int decimali,
                              const TOpzioniSplit& opzioni = {});

// The rows of an in-memory table by column name, in table order.
std::vector<QVariantMap> RigheDellaTabella(plat::Dataset& t);
// Whether closing the rows offers the split by picks: the rows are more
// than one row without article, every article row has its location, its
// location tag and its picks, and none is split yet (NUMERATA 1).
bool SplitDaProporre(const std::vector<QVariantMap>& righe);
// The in-memory rows replaced by the split's rows (values by upper-case
// column name; a column they lack stays empty), the table's controls off
// meanwhile. The caller lets the editor take the new rows.
void SostituisciRighe(plat::MemTable& t, const std::vector<QVariantMap>& nuove);

// The stock-by-location list of the current row's article ("INFORMATIVA")
// for the document `tabellaTestata`.ID = id; a row without location gets
// the return button. On a location returned: `salva` stores the rows
// (false stops), then an article on more than one stored row, or a
// location holding less than the row's quantity (whole numbers), is
// refused with its message; otherwise the row takes the location's code
// and its class as location tag (in place of any earlier one, the rest of
// the notes kept). No rows, or a row without article, is told.
// `colonnaLegame` and `colonnaQuantita` name the rows' document link and
// quantity columns.
void MostraUbicazioniRigaCorrente(QWidget* owner, TDataModuleLert& modulo, plat::MemTable& righe,
                                  const QString& tabellaTestata, const QString& tabellaRighe, const QString& id,
                                  const std::function<bool()>& salva,
                                  const QString& colonnaLegame = QStringLiteral("CODICEDOCUMENTO"),
                                  const QString& colonnaQuantita = QStringLiteral("QUANTITAINCIFRE"));
// The same list for consultation only (no return button, nothing written),
// as the order editor shows it. No rows (the new row an empty document
// opens on is none until it has an article), or a row without article, is
// told; a row being edited is read as typed.
void MostraUbicazioniArticoloRiga(QWidget* owner, TDataModuleLert& modulo, plat::MemTable& righe,
                                  const QString& tabellaTestata, const QString& id);

} // namespace warf
