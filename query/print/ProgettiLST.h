#pragma once
// The list projects of the query print: the advanced project (one table
// column per answer column, a totals row and the column titles, with the
// title, the notes and the page number) and the standard project (the one
// column Descrizione of the text print lines). Both are text files in the
// report engine's project form, Windows-1252 with CR LF, expressions
// between the text quote (byte 168, "¨").
#include <QColor>
#include <QString>
#include <vector>

#include "platform/data/Dataset.h"

namespace warf {

// The print font.
struct TFontStampa {
    QString Nome = QStringLiteral("Arial");
    int Dimensione = 10;   // points
    bool Grassetto = false, Corsivo = false, Sottolineato = false, Barrato = false;
    QColor Colore = Qt::black;
    int Altezza = 0;
};

// What the print needs of one answer column, in column order.
struct TColonnaStampa {
    QString Nome;                       // field name
    QString Etichetta;                  // display label
    plat::FieldType Tipo = plat::FieldType::Text;
    int Decimali = 0;                   // NUMERIC/DECIMAL scale
    int Larghezza = 10;                 // display width, characters
    bool Visibile = true;
    int Raggruppamento = 0;             // number display 0, 1 or 2
    bool Totali = false;                // marked for totals
};

// The options a project is written with.
struct TOpzioniProgetto {
    TFontStampa Font;
    bool Orizzontale = false;           // "Stampa Orizzontale"
    bool NumeraPagine = true;
    bool MemoEstesi = false;            // "Stampa campi memo estesi"
    bool VistaRecordSingolo = false;
};

bool ETipoMemo(plat::FieldType t);      // memo or BLOB
// True when a visible column is marked for totals (never in the one-record view).
bool CalcolaTotaliPresenti(const std::vector<TColonnaStampa>& colonne, bool vistaRecordSingolo);

// The expression a column shows: tipoRiga "DETTAGLI" or "TOTALI".
void FormattazioneCampoReportLSTAvanzato(const TColonnaStampa& colonna, const QString& tipoRiga,
                                         QString& espressione);
// The column width in thousandths of a millimetre, as text.
QString LarghezzaColonnaLST(int larghezzaVisualizzata);

// The project texts (lines joined by CR LF, the last one included).
QString TestoLSTAvanzato(const std::vector<TColonnaStampa>& colonne, const TOpzioniProgetto& opzioni);
QString TestoLSTStandard(const TOpzioniProgetto& opzioni);

// Writes the project file (its folder made when missing); throws
// std::runtime_error with an Italian text when the file cannot be written.
void CreaFileLSTAvanzato(const QString& percorso, const std::vector<TColonnaStampa>& colonne,
                         const TOpzioniProgetto& opzioni);
void CreaFileLSTStandard(const QString& percorso, const TOpzioniProgetto& opzioni);

} // namespace warf
