#pragma once
// The article labels of one document's rows: the four document kinds as
// data (tables, wordings, where the first label count comes from), the read
// of the document's header and article rows, the check of the document
// fields typed by the user and the rows handed to the label queue.
#include <QDate>
#include <QString>
#include <vector>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

enum class DocEtic { DDT, DDTCarico, OrdC, OrdF };

struct TipoDocEtic {
    DocEtic tipo;
    const char* testata;      // header table
    const char* righe;        // rows table
    const char* didascalia;   // the caption's start, the user name follows
    const char* tipoDoc;      // the text of "Tipo Doc."
    const char* gruppo;       // the caption of the document fields' box
    bool daOrdine;            // first count: what the row's order movement delivered
    bool dataConsegna;        // the header has a delivery date ("Data Consegna" shown)
    const char* fornitore;    // the header column of the supplier code (null: none)
};

const TipoDocEtic& TipoEticDoc(DocEtic tipo);

struct RigaEticDoc {
    int id = 0;  // ANAMAG.ID, 0 when the article is missing
    QString codiceRiga, estensioneRiga;  // the row's own article reference
    QString codice, estensione, descrizione1, descrizione2;
    double qtaDoc = 0, qtaStampa = 0;
    QString ubicazione, codiceCartone, seriale;
};

struct DocumentoEtic {
    QString dataDoc, nDoc, dataConsegna, codFor;
    std::vector<RigaEticDoc> righe;
};

// Reads the header and the article rows (row number order) of the document
// `id`. Notes are read on `principale`; orders on a transaction of their
// own, rolled back. With `diciture` the rows' order reference, carton
// quantity and batch are read too. Throws on a failed read or a malformed id.
DocumentoEtic LeggiDocumentoEtic(plat::Database* db, plat::Transaction* principale, DocEtic tipo, const QString& id,
                                 bool diciture);

// True when an article (the row's code and extension) appears on rows with
// different order references, carton quantities or batches.
bool RipetizioniVariate(const std::vector<RigaEticDoc>& righe);

// The document fields checked in the order the user fills them: the field
// that is wrong and the warning, or Nessuno and an empty text with the
// delivery date as read (null when none was typed): the date that is queued.
enum class CampoEtic { Nessuno, TipoDoc, DataDoc, NumeroDoc, DataConsegna };
struct ControlloEtic {
    CampoEtic campo = CampoEtic::Nessuno;
    QString messaggio;
    QDate dataConsegna;   // as read, when the checks pass; null when none was typed
};
ControlloEtic ControllaDocumentoEtic(const QString& tipoDoc, const QString& dataDoc, const QString& nDoc,
                                     const QString& dataConsegna);

// A row reaches the label queue when its count is above 0.01.
inline bool EtichettaDaAccodare(double quantita) { return quantita > 0.01; }

} // namespace warf
