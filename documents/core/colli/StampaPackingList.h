#pragma once
// The two packing-list prints of a document, filled from its live cartons
// and their contents into the print tables of a print session and handed
// to the report library:
// - detailed (ST_PKLIST_DETT_T, ST_PKLIST_DETT_R): per carton a head with
//   dimensions and weight (TIPORIGA 1), its articles (2) and a carton total
//   (3); the header has the pieces, parcels and gross weight;
// - summary (ST_PKLIST_SINT_T, ST_PKLIST_SINT_R): one row per carton and
//   content row, an empty carton listed alone.
// - by carton and serial (ST_DDT_PKLIST_T, ST_DDT_PKLIST_R), the picking
//   check's list of a note: per carton a heading "Collo N. k di n" (1) and
//   the line after it (4), its articles by the serial's article and colour
//   and the size, with the count of serials (2), the carton's end (3), and
//   a grand total (5).
// The layout is "STPACKINGLIST.LST", or "STPACKINGLISTINGLESE.LST" for a
// customer whose code begins with "2" (not for the list by serial), in the
// folder "Report" of "BinDir".
// Every text is cut to its column and has its quotes made "´"; every value
// is bound; the session's rows are deleted after the request, whatever
// happened.
#include <QString>
#include <functional>
#include <vector>

#include "framework/db/Schema.h"

namespace warf {

class TTabXForm;
class TSessioneStampa;
struct TClientePkList;

// The four print tables, declared once (the note's packing list writes the
// same ones).
std::vector<TableDecl> TabellePackingListDettagliata();
std::vector<TableDecl> TabellePackingListSintetica();
std::vector<TableDecl> TabellePackingListSeriali();

// The report library's action of the list by serial: the preview, the
// layout opened for editing, the print with its options.
enum class TModoStampaPkList { Anteprima = 0, EditaReport = 1, MultiOpzione = 2 };

struct TDocumentoPkList {
    QString IdDoc, LineaDoc;
    // The document's header table, with DATADOCUMENTO and CODICECLIENTE.
    QString TabellaTestata = QStringLiteral("FATTURE");
    // "Edita report": the layout opened for editing instead of the preview.
    bool EditaReport = false;
};

class TStampaPackingList {
public:
    explicit TStampaPackingList(TTabXForm* ctx);

    // "TipoStPkList" "D": the detailed print, anything else the summary.
    bool Stampa(const TDocumentoPkList& doc);
    bool StampaDettagliata(const TDocumentoPkList& doc);
    bool StampaSintetica(const TDocumentoPkList& doc);
    // The list by carton and serial of a note (TabellaTestata "DDT" or
    // "DDTCAR"; INFO3 of the header for an outgoing one). Every carton of
    // the note holding contents counts in n; the cancelled ones print no
    // lines. A mode outside the three asks for no action.
    bool StampaSeriali(const TDocumentoPkList& doc, int modo);

    // The layout file under `binDir`.
    static QString PercorsoLayout(const QString& binDir, bool inglese);

    // Hands the request to the report library (ShowKwel11UniFormD); a
    // missing library or function says so and answers false. A caller may
    // put its own step here (it runs while the session's rows are there).
    std::function<bool(const QString& richiesta)> Lancia;
    // The session code of the last print (0 before any).
    int UltimaSessione = 0;

private:
    // Both prints: the document checked, the tables made, a session drawn,
    // the customer read, `riempi` fills the session (raising on a failure),
    // the request handed over and the session's rows deleted.
    using TRiempimento = std::function<void(TSessioneStampa&, qint64 id, const TClientePkList&)>;
    bool esegui(const TDocumentoPkList& doc, const std::vector<TableDecl>& tabelle, const TRiempimento& riempi,
                int azione = -1, bool inglesePerCliente = true);
    QString richiesta(const QString& layout, const QString& testate, const QString& righe, int sessione, int azione) const;
    TTabXForm* ctx_;
};

} // namespace warf
