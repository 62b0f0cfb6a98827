#pragma once
// The photos of one document's rows: every row with an article and no
// photo tag in its notes gets the best photo available, the newest active
// photo of the photo table (when "AbilitaVykScanPhoto" is on) or else the
// article's image file in the user's images folder, each only when its file
// exists. The invoice, customer-order and transport-note editors run it on
// their main transaction and commit it; the class never commits or rolls
// back.
//
// One class serves every kind of document: the kinds differ only in their
// header table, rows table and the rows' document key.
#include <QString>
#include <map>
#include <memory>

namespace plat {
class Statement;
class Transaction;
}

namespace warf {

class TTabXForm;

// The tables of one kind of document.
struct TabelleFotoRighe {
    const char* testata;   // FATTURE
    const char* righe;     // RIGHE
    const char* chiave;    // CODICEFATTURA: the rows' column holding the header ID
};

class TFotoRigheFT {
public:
    TFotoRigheFT();
    virtual ~TFotoRigheFT();
    TFotoRigheFT(const TFotoRigheFT&) = delete;
    TFotoRigheFT& operator=(const TFotoRigheFT&) = delete;

    // Binds the context and reads "PercorsoImmagini" (user parameter),
    // "ImmaginiCollegateA" and "AbilitaVykScanPhoto" (company settings).
    void SettaTabX(TTabXForm* contesto);

    // Writes photo tags into the rows of the document with that header ID.
    // Throws ErroreDocumento with "Percorso immagini utente non impostato",
    // "Percorso immagini utente <folder> non trovato" or "Fallito
    // aggiornamento note righe" and the database error (the rows updated
    // before stay in the transaction).
    void AggiornaFotoRighe(int idDocumento);

    // The caller's transaction (its main one); when not set, one of the
    // object's own (concurrency, no wait) is started on first use.
    plat::Transaction* Transazione = nullptr;

    // The steps, each on its own.
    // The newest active photo of the article in the photo table; empty when none.
    QString PercorsoFotoVyk(const QString& codice, const QString& estensione);
    // The article's image file in the images folder, named as
    // "ImmaginiCollegateA" says; empty when none.
    QString PercorsoImmagineArticolo(const QString& codice, const QString& estensione);
    // True with the new notes when the row gets a photo tag; false when it
    // has one already or no photo file exists.
    bool NoteConFoto(const QString& codice, const QString& estensione, const QString& note, QString& nuove);

    const TabelleFotoRighe& Tabelle() const { return tabelle_; }

protected:
    explicit TFotoRigheFT(const TabelleFotoRighe& tabelle);

private:
    plat::Transaction& transazione();
    plat::Statement& istruzione(std::unique_ptr<plat::Statement>& s, const QString& sql);

    TabelleFotoRighe tabelle_;
    TTabXForm* contesto_ = nullptr;
    QString percorsoImmagini_;
    int immaginiCollegateA_ = 0;
    bool abilitaVykScanPhoto_ = false;
    std::unique_ptr<plat::Transaction> propria_;
    std::unique_ptr<plat::Statement> righe_, aggiorna_, ultimaFoto_, articolo_;
    // Per article (code and extension): the paths found, so that rows of
    // the same article ask the archive once.
    std::map<QString, QString> fotoVyk_, immagini_;
};

// Customer orders: ORDC / RIGHEORDC by CODICEDOCUMENTO.
class TFotoRigheOrdC : public TFotoRigheFT {
public:
    TFotoRigheOrdC();
};

// Outgoing transport notes: DDT / RIGHEDDT by CODICEDOCUMENTO.
class TFotoRigheDDT : public TFotoRigheFT {
public:
    TFotoRigheDDT();
};

// Incoming transport notes: DDTCAR / RIGHEDDTCAR by CODICEDOCUMENTO.
class TFotoRigheDDTCar : public TFotoRigheFT {
public:
    TFotoRigheDDTCar();
};

// The photo check of a document before it is viewed: when the document
// type of the header `id` (TIPIDOC by TIPODOCUMENTO, with `perLinea` also
// by LINEA) has ABILITAFOTO set and not 0, `foto` writes the photo tags
// into the document's rows on the context's main transaction, committed
// together. Any failure is rolled back and shown as "Errore interno durante
// l'assegnazione delle foto alle note righe", a line break and the error;
// the caller's command goes on either way. The ID is bound.
void CheckFotoNoteRighe(TTabXForm& contesto, TFotoRigheFT& foto, const QString& id, bool perLinea = false);

} // namespace warf
