#pragma once
// Article images on disk: their file names, the search of the articles
// without image into the shared work table ARTNOIMG (shown in the query
// window), and the conversion of upper-case ".JPG" extensions.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "framework/db/Schema.h"

class QWidget;

namespace plat {
class Database;
}

namespace warf {

class TTabXForm;
class TTabellaLavoro;

// The work table of the searches, its columns in their order.
TableDecl DichiarazioneArtNoImg();

// The two image folders of the user, each joined to the file name as it is
// (so with its trailing separator).
struct CartelleImmagini {
    QString principale;
    QString provvisoria;   // empty: the provisional image is the main one
};

// The main and the provisional image file of an article code: the folder,
// the code made safe for a file name, ".jpg".
QString FileImmaginePrincipale(const CartelleImmagini& c, const QString& codice);
QString FileImmagineProvvisoria(const CartelleImmagini& c, const QString& codice);

// Which codes a search lists, by the images they have.
enum class CondizioneImmagine {
    NessunaImmagine,        // neither the main nor the provisional image
    SenzaPrincipale,        // no main image
    SoloProvvisoria,        // no main image, a provisional one
};
bool DaElencare(CondizioneImmagine condizione, bool principale, bool provvisoria);

// Which articles a search looks at.
struct FiltroRicercaImmagini {
    // The STATUS values taken besides NULL: '1' for the regularisation
    // window's search, '0' for the search window's.
    QString stato = QStringLiteral("0");
    // Only the rows with stock in the current warehouse and opening.
    bool soloConGiacenza = false;
    int magazzino = 0;
    int idApertura = 0;
};

// One run of a search: holds ARTNOIMG against other users from its start
// to its end, so that nobody empties the table under a query window.
class TRicercaArticoliSenzaImmagine {
public:
    TRicercaArticoliSenzaImmagine(TTabXForm& contesto, QWidget* finestra);
    ~TRicercaArticoliSenzaImmagine();

    // Takes the table (false, with the message shown, when another user
    // holds it), empties or creates it (a failure is shown and the run goes
    // on), then checks the main folder (false, message shown, when empty).
    bool Prepara(const CartelleImmagini& cartelle);
    // Lists the codes without image into the table, the first row by
    // extension of each; the number listed.
    int Elenca(const CartelleImmagini& cartelle, CondizioneImmagine condizione, const FiltroRicercaImmagini& filtro);
    // The query window on the table, run at once, modal.
    void Mostra();

    // Replaces the query window (a seam for tests); gets the table's name.
    std::function<void(const QString&)> OnMostra;

private:
    TTabXForm& ctx_;
    QWidget* finestra_;
    std::unique_ptr<TTabellaLavoro> tabella_;
};

// A whole search on the user's image folders ("PercorsoImmagini" and
// "PercorsoImmagini2"): prepared, listed and shown; nothing more when the
// preparation refuses. `onMostra`, when set, replaces the query window.
void CercaArticoliSenzaImmagine(TTabXForm& contesto, QWidget* finestra, const std::function<void(const QString&)>& onMostra,
                                CondizioneImmagine condizione, const FiltroRicercaImmagini& filtro);

// The summary of an extension conversion.
struct EsitoConversioneJpg {
    int articoli = 0, trovati = 0, convertiti = 0;
    QStringList righe;   // the lines of the files failed or not converted
};

// For each code, the entries of `cartella` named code + ".*": ".JPG" is
// renamed to ".jpg" (through ".jpg_"), ".jpg" left alone, anything else
// reported. `avanza` gets the codes begun and their number.
EsitoConversioneJpg ConvertiEstensioniJpg(const QString& cartella, const QStringList& codici,
                                          const std::function<void(int, int)>& avanza = {});

} // namespace warf
