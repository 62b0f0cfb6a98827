#pragma once
// The production launch of the document the editor's list stands on
// ("Produzione"): refused on an empty list, on a line not enabled for
// production, on a document launched already (STOPRODUZ by document and
// line) and, with "AbilitaSerialiKit" "2", on a document none of whose rows
// carries a production tag in its notes (a document no longer there is
// told as an empty list); otherwise the production window
// (FinestreDocumenti::Produz, Valori["Tabella"] the header table) turns
// the document into a new launch and shows it, and the list is refreshed.
// A false answer of the window is the error "Errore durante il
// ribaltamento comanda". Every value is bound.
#include <QString>
#include <QVariant>
#include <map>
#include <utility>
#include <vector>

namespace warf {

class TEditorDocumento;

struct TLancioProduzione {
    // The message of an empty list.
    QString ListaVuota = QStringLiteral("Nessun record selezionato");
    // The line kinds (LINEE.TIPO) the launch refuses, each with its
    // warning, asked after the document's own checks.
    std::vector<std::pair<QString, QString>> TipiNonGestiti;
    // Further values of the request to the production window (an incoming
    // note's "Carico").
    std::map<QString, QVariant> Valori;
};

// True when a launch was made.
bool LanciaProduzioneDocumento(TEditorDocumento& editor, const TLancioProduzione& l = {});

} // namespace warf
