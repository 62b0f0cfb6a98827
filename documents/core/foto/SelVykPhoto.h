#pragma once
// The photo chooser: the outside photo product's viewer program lets the
// user pick one of the photos of an item (an article code with its
// extension, "CLI"/"FOR"/"AUT" followed by a party or vehicle code, an
// order's SERDOC), and the chooser answers the photo's file path.
//
// The viewer and this module meet only through a VYKVIEWERCALL row: the
// call is inserted and committed before the viewer starts, the viewer
// writes the chosen VYKITEMPHOTO id into its IDFOTOSCELTA, and the choice
// is read in a fresh transaction after the viewer ends. The viewer is
// "VykScanViewer" in the program folder, started with the arguments
// "Utente=<user>", "Ditta=<company>" and "VykViewerCall=<call id>" in a
// process group of its own, and waited for without processing events: the calling window stays frozen
// until the viewer closes. Exit code 0 means a photo was chosen.
#include <QString>
#include <memory>

namespace plat {
class Statement;
class Transaction;
}

namespace warf {

class TTabXForm;

// The path of a photo row: the folder with one trailing separator, then
// the file name, with ".jpg" when the name has no extension. Empty when the
// folder or the name is empty, or when the name would leave the folder
// (absolute, or with a ".." part).
QString ComponiPercorsoFoto(const QString& cartella, const QString& nomeFile);

class TSelVykPhoto {
public:
    TSelVykPhoto();
    ~TSelVykPhoto();
    TSelVykPhoto(const TSelVykPhoto&) = delete;
    TSelVykPhoto& operator=(const TSelVykPhoto&) = delete;

    static QString NomeVisore() { return QStringLiteral("VykScanViewer"); }

    void SettaTabX(TTabXForm* contesto) { contesto_ = contesto; }

    QString CodiceItem;
    QString EstensioneCodice;
    // The chosen photo's path after ScegliFoto answered true.
    QString PercorsoFoto;

    // True with PercorsoFoto set when the user chose a photo. False, with
    // no message, when the viewer is missing, ends with a code other than
    // 0 or leaves no usable choice. Throws ErroreDocumento when the call
    // row cannot be written ("Fallito inserimento record VYKVIEWERCALL")
    // or the viewer cannot be started ("Errore indefinito durante
    // l'esecuzione di ..."); a failed read raises the database error.
    bool ScegliFoto();

    // The call row's id of the last ScegliFoto (0 before).
    int IdChiamata() const { return idChiamata_; }

private:
    plat::Transaction& transazione();
    int inserisciChiamata();
    // Reads by `leggi` the row of that ID in a fresh start of the
    // transaction, rolled back afterwards.
    template <class Lettura>
    auto leggiPerId(std::unique_ptr<plat::Statement>& istruzione, const QString& sql, int id, Lettura leggi);
    int fotoScelta(int idChiamata);
    QString percorsoDellaFoto(int idFoto);

    TTabXForm* contesto_ = nullptr;
    int idChiamata_ = 0;
    std::unique_ptr<plat::Transaction> transazione_;
    std::unique_ptr<plat::Statement> inserimento_, chiamata_, foto_;
};

// Puts the chooser in the registry of openers under Finestre::SceltaFoto:
// Codice and Estensione of the request are the item code and extension,
// the answer is Scelto with Valori["PercorsoFoto"]; a failure is thrown to
// the caller.
void RegistraSceltaFoto();

} // namespace warf
