#pragma once
// The serial windows of the picking subsystem as the document editors open
// them: through the registry of openers (framework/ui/register/
// ApriFinestre.h), filled by picking when its library is initialised, each
// on the caller's documents data module (SlotModulo) and context. The
// choices the windows hand back are declared here, below both.
#include <QDate>
#include <QMetaType>
#include <QString>
#include <functional>
#include <vector>

#include "documents/core/seriali/CreazioneSeriali.h"
#include "framework/ui/register/ApriFinestre.h"

namespace plat {
class Form;
}

namespace warf {

namespace FinestreDocumenti {
// The serial search on the caller's module: Valori["Seriale"] a serial the
// list opens on, else Codice an article; Magazzino the warehouse (empty:
// the module's current one). Scelto on OK, with Valori["Articolo"] and
// Valori["Seriale"] of the chosen row.
inline QString CercaSeriali() { return QStringLiteral("TCercaSerialiForm"); }
// "Creazione seriali" of a document's rows: Valori["Conteggio"] the rows'
// TConteggioSeriali, Persona the supplier, Codice the document ID,
// Valori["Linea"] its line, Modo its kind ("DCAR", "FCAR"),
// Valori["SolaLettura"] true for read-only rows (the dialog only checks).
// Scelto on OK, with Valori["Scelta"] the TSceltaSeriali.
inline QString CreaSeriali() { return QStringLiteral("TCreaSerialiForm"); }
// "Proponi seriale" for a row of a transport note: Codice the article,
// Valori["IdDDT"] the note, Valori["Quantita"] the row's quantity. Scelto
// on OK, with Valori["Seriali"] the TPropSerSerialiSel chosen.
inline QString ProponiSeriale() { return QStringLiteral("TProponiSerialeForm"); }
// "Creazione seriali" of a supplier order: Codice the order ID,
// Valori["Righe"] the TRigheSeriali23 of its rows, Persona the supplier,
// Valori["Mostra"] (a TMostraDialogo, optional) shows the dialog instead of
// its modal loop. Scelto on OK, with Valori["Scelta"] the TSceltaSeriali23.
inline QString CreaSeriali23() { return QStringLiteral("TCreaSeriali23Form"); }
} // namespace FinestreDocumenti

// One chosen serial with the quantity it covers.
struct TPropSerSerialeSel {
    QString Seriale;
    double Quantita = 0;
    bool operator==(const TPropSerSerialeSel&) const = default;
};
using TPropSerSerialiSel = std::vector<TPropSerSerialeSel>;

enum class AzioneSeriali23 : int { Genera = 0, GeneraEStampa = 1, Stampa = 2, EditaReport = 3, ExportFile = 4 };
enum class GenerazioneSeriali23 : int { RigaCorrente = 0, TutteLeRighe = 1, SelRighe = 2 };
enum class RigheNoQtaSeriali23 : int { Elimina = 0, MettiUno = 1 };
// The item indexes of "Tipo stampa".
enum class StampaSeriali23 : int { Merce = 0, Cartoni = 1, CartoniEMerce = 2, MerceSfusa = 3 };
// The item indexes of "Tipo report" (the label printer's report kinds).
enum class ReportSeriali23 : int { Report0 = 0, Report1 = 1, Personalizzato = 2 };

// The choices of the supplier order's serial dialog after OK.
struct TSceltaSeriali23 {
    AzioneSeriali23 Azione = AzioneSeriali23::Genera;
    GenerazioneSeriali23 Generazione = GenerazioneSeriali23::RigaCorrente;
    int RigaIniziale = 0, RigaFinale = 0;   // "Sel. righe" only
    RigheNoQtaSeriali23 RigheNoQta = RigheNoQtaSeriali23::Elimina;
    QDate DataCreazione;                    // today when the field is empty
    QString Produttore;
    int Copie = 1;
    bool SuTermica = false, CopiaSuClipboard = false;
    StampaSeriali23 TipoStampa = StampaSeriali23::Merce;
    QString Stampante;
    ReportSeriali23 TipoReport = ReportSeriali23::Report0;
    QString ReportPersonalizzato;
};

// What the order's rows hold, which the dialog's choices depend on.
struct TRigheSeriali23 {
    bool ConSeriale = false;
    bool SenzaSeriale = true;
    bool CorrenteConSeriale = false;
    bool SenzaQuantita = false;
    bool ConSerialeCartone = false;
    bool CorrenteConSerialeCartone = false;
};

class TDataModuleLert;

// The request of a serial window owned by `padre` on the module `dm` and
// its context; the module it names lives as long as the request.
struct TRichiestaSeriali : TRichiestaApertura {
    TRichiestaSeriali(QWidget* padre, TDataModuleLert& dm);
    TRichiestaSeriali(const TRichiestaSeriali&) = delete;
    TRichiestaSeriali& operator=(const TRichiestaSeriali&) = delete;

private:
    TDataModuleBase* modulo_;
};
// The module of such a request, for its opener; raises ErroreDocumento
// when the request names none.
TDataModuleLert& ModuloSeriali(const TRichiestaApertura& r);

// A dialog shown by the caller instead of its modal loop (tests, the
// walk): true for OK.
using TMostraDialogo = std::function<bool(plat::Form&)>;

} // namespace warf

Q_DECLARE_METATYPE(warf::TConteggioSeriali)
Q_DECLARE_METATYPE(warf::TSceltaSeriali)
Q_DECLARE_METATYPE(warf::TPropSerSerialiSel)
Q_DECLARE_METATYPE(warf::TSceltaSeriali23)
Q_DECLARE_METATYPE(warf::TRigheSeriali23)
Q_DECLARE_METATYPE(warf::TMostraDialogo)
