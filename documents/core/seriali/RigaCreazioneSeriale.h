#pragma once
// Row serials: the rule that finds the document row that created a serial
// (one table by the kind of its line), the stock of a serial, the lot of a
// (code, supplier, year) triple and the 23-character serial barcode.
#include <QDate>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Statement.h"

namespace warf {

// The rows table of a line kind (LINEE.TIPO), the column of the header id,
// the column of the row quantity and the header table.
struct TTabellaRigaCreazione {
    const char* Tipo;
    const char* Tabella;
    const char* ColonnaDocumento;
    const char* ColonnaQuantita;
    const char* TabellaTestata;
};

// The seven kinds: "FT", "FCAR", "DDT", "DCAR", "ORDC", "ORDF", "CORR".
const std::vector<TTabellaRigaCreazione>& TabelleRigheCreazione();
// The entry of the kind (trimmed, any case); null for any other kind.
const TTabellaRigaCreazione* TabellaRigaCreazione(const QString& tipo);

// What the creating row of a serial says. Trovata is false when the line
// no longer exists, its kind has no rows table or the row is gone.
struct TRigaCreazione {
    bool Trovata = false;
    QString Tipo;                 // LINEE.TIPO of the line, when the line exists
    QString MagazzinoLinea;       // MAGAZZINOCOLLEGATO of the line, empty when none
    QString Descrizione;
    QString Articolo;
    double Quantita = 0;
    // IMPORTO / quantity; empty with a quantity of 0.
    std::optional<double> Valore;
};

// Reads the creating row on the statement's transaction.
TRigaCreazione LeggiRigaCreazione(plat::Statement& s, const QString& linea, qint64 idDoc, int nRiga);

// The stock of a serial over all warehouses: loads less unloads, nulls as
// 0, rounded to 2 decimals with halves to the even neighbour.
double GiacenzaTotaleSeriale(const QVariant& qcarTmp, const QVariant& qscarTmp);
// The stock of a serial in one warehouse: the movements of the warehouse
// carrying the serial, each with the sign of its causal; 0 when none.
double GiacenzaMagazzinoSeriale(plat::Statement& s, const QString& seriale, const QString& magazzino);

// A serial's stock in one warehouse and the row that created it.
struct TInformazioniSeriale {
    double GiacenzaMagazzino = 0;
    TRigaCreazione Riga;
};

// The reads of one serial's information kept prepared across the rows of a
// list: the creating row (the kind of each line is read once) and the stock
// in a warehouse, as the free functions above answer them.
class TLettureSeriale {
public:
    TLettureSeriale(plat::Database* db, plat::Transaction* tr);
    TRigaCreazione RigaCreazione(const QString& linea, qint64 idDoc, int nRiga);
    double GiacenzaMagazzino(const QString& seriale, const QString& magazzino);
    // Both answers for one serial, by one statement when the line names a
    // rows table; an empty line asks for the stock alone.
    TInformazioniSeriale Informazioni(const QString& seriale, const QString& magazzino, const QString& linea,
                                      qint64 idDoc, int nRiga);

private:
    // The rows table of the line, with its kind and warehouse written into
    // `r`; null when the line is gone or its kind has no rows table.
    const TTabellaRigaCreazione* linea(const QString& linea, TRigaCreazione& r);
    // The statement of the rows table `t` in `m`, made on first use.
    plat::Statement& istruzione(std::map<QString, std::unique_ptr<plat::Statement>>& m, const TTabellaRigaCreazione& t);

    plat::Database* db_;
    plat::Transaction* tr_;
    plat::Statement linea_, giacenza_;
    std::map<QString, std::pair<QString, QString>> linee_;   // line -> kind, linked warehouse
    std::map<QString, std::unique_ptr<plat::Statement>> righe_, informazioni_;   // by rows-table kind
};

// ------------------------------------------------------------------ lots

// A lot is known by its code, supplier and year; an empty supplier or
// year matches only a lot without one.
struct TChiaveLotto {
    QString Codice;
    QString Fornitore;
    std::optional<int> Anno;
};

enum class EsitoLotto { Nuovo, Esistente, AltroArticolo };

struct TLotto {
    EsitoLotto Esito = EsitoLotto::Nuovo;
    qint64 ID = 0;                // the lot's ID; 0 for AltroArticolo
};

// The lot of the triple for the article: an existing lot of the same
// article and extension (an empty extension matches only none) is used, a
// lot of another article is refused with nothing written, and a missing
// one is inserted with the next IDLOTTICOUNTER value, empty texts and dates
// stored as null. Runs on the statement's transaction, which the caller
// commits.
TLotto TrovaOAggiungiLotto(plat::Statement& s, const TChiaveLotto& chiave, const QString& articolo,
                           const QString& estensione, const QDate& scadenza);

// ------------------------------------------------------- serial barcode

// The composition type of a "CompSeriali" value: "Standard2" to
// "Standard6" give 1 to 5, anything else 0.
int TipoComposizioneSeriali(const QString& valore);

// The article as the composition reads it from ANAMAG.
struct TArticoloSeriale23 {
    bool Trovato = false;
    QString Codice, Estensione;
    QString Classificazione1, Classificazione2, Classificazione3, Classificazione4;
};

struct TSeriale23 {
    QString Testo;
    bool Valido = false;          // the length rule of the type holds
    bool DaRegistrare = false;    // valid and the type registers it in ANASERMAG
};

// The barcode of the type for the article, the producer code ("0" when
// empty) and the progressive number (left-padded to 7 digits, never cut).
TSeriale23 Seriale23(int tipo, const TArticoloSeriale23& articolo, const QString& produttore, qint64 numero);

} // namespace warf
