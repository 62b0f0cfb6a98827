#pragma once
// What the customer and supplier pages share: the description look-ups of
// typed codes (one value of one row, read in a transaction of its own and
// counted, so that a test can see when the archive is asked), the delay
// timers in front of them, and the choice lists kept as a visible list with
// a hidden list of values.
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace plat {
class Database;
class DataSource;
class DBEdit;
}

namespace warf {

class TDataModuleAzinel;
class TFormaXFScript;
class TTabXForm;
class TZynRicerca;

// The first column of the first row of `sql` (one :CODICE parameter bound
// to `codice`), read in a read transaction of its own; empty when there is
// no row or the code is empty.
QString LeggiDescrizione(plat::Database& db, const QString& sql, const QString& codice);
// The same for a table keyed by a whole number (payment terms, banks): the
// code bound as that number; empty, without asking the archive, when the
// text is no such number (CodiceIntero of framework/util).
QString LeggiDescrizioneCodiceIntero(plat::Database& db, const QString& sql, const QString& codice);
// How many look-ups LeggiDescrizione has run in this process.
int ContatoreDecodifiche();

// A one-shot delay timer in front of a description: every change of the
// input empties the description and restarts the timer; when it fires it
// stops itself and runs `mostra`.
void CollegaDecodifica(QTimer& timer, int ms, QObject* contesto, const std::function<void()>& mostra);
// Restarts the timer (a change of the code).
void RiavviaDecodifica(QTimer& timer);

// The pages' universal search: PreparaRicerca and EseguiRicerca of
// framework/search/RicercaDialoghi.h (a missing library does nothing, a
// failure of the call shows "Errore nell'accesso alla DLL Azinel"); the
// accounting hooks: UsaHookContabile of framework/hooks.

// A choice list: the visible texts in the combo, the values kept beside it.
// Riempi adds an empty first entry when `conVuota`; without a combo only
// the two lists are filled.
struct TListaScelta {
    QStringList Valori;
    QStringList Testi;   // the visible texts, index for index
    // The text shown for a value; empty when it is not listed.
    QString TestoDi(const QString& valore) const;
    // The same for a view that shows the value: a value the list lacks is
    // shown as its entry of its own would be (Seleziona), marked.
    QString TestoVisto(const QString& valore) const;
    void Riempi(QComboBox* combo, plat::Database& db, const QString& sql, bool conVuota,
                const std::function<QString(const QString& a, const QString& b)>& testo = {});
    // A fixed list: the values, shown as `testi` (empty: as themselves).
    void RiempiElenco(QComboBox* combo, const QStringList& valori, const QStringList& testi = {});
    // Selects the entry of the value. A value the list lacks gets an entry
    // of its own at the end, marked as outside its table (VoceFuoriLista of
    // framework/ui/register), so that the value stays the selection's; the
    // entry goes with the next selection.
    void Seleziona(QComboBox* combo, const QString& valore);
    // The value of the selection; empty for none or the empty entry.
    QString Valore(const QComboBox* combo) const;

private:
    std::function<QString(const QString&, const QString&)> testo_;
    int fuoriLista_ = -1;
};

// The text filled with blanks or cut to 10, " - " and the second text: the
// entries of the zone and classification lists (shown in Courier New).
QString VoceAllineata(const QString& descrizione, const QString& descrizione1);

// Two columns of every row of `sql`, read in a read transaction of its own.
void LeggiCoppie(plat::Database& db, const QString& sql, QStringList& primi, QStringList& secondi);

// The page-layout script of a page ("Script/<nome>" of the program folder,
// found without regard to case), applied; a failure is reported as the
// pages report it and the page goes on as far as the script got.
std::unique_ptr<TFormaXFScript> ApplicaScriptPagina(QWidget* pagina, const QString& cartellaProgramma,
                                                    const QString& nome);

// The first step of a page's command that writes: false, after the
// refusal, when the user of the window holding the page reads only (a page
// outside a module window writes).
bool ModificaConsentitaPagina(QWidget* pagina);

// A display-only control in the colour the pages give to such fields.
void ColoreSolaLettura(QWidget* w);
// A read-only edit of a detail page bound to a column of the source.
plat::DBEdit* CampoSolaLettura(QWidget* parent, plat::DataSource* sorgente, const QString& colonna);
// A caption button of a detail page: flat, no action, never focused.
QPushButton* DidascaliaPiatta(const QString& testo, QWidget* parent);

// Which register a page serves: the customer and supplier pages are one
// frame each, the supplier's differences chosen by this.
enum class TTipoAnagrafica { Clienti, Fornitori };

// Hides a control of a grid page together with the caption in the cell on
// its left (the supplier pages leave out inputs of the customer pages).
void NascondiConDidascalia(QWidget* controllo);

// The fiscal regimes of a supplier: entry 0 is empty (NULL), 1 to 18 the
// codes RF01, RF02, RF04 ... RF19 (there is no RF03) with their captions.
const QStringList& VociRegimeFiscale();
QString CodiceRegimeFiscale(int voce);
// The entry of a stored code; 0 (the empty entry) for any other value.
int VoceRegimeFiscale(const QString& codice);
// The description of a stored code (the caption without trailing blanks);
// empty for any other value.
QString DescrizioneRegimeFiscale(const QString& codice);

// Puts a text into an input of a page as if typed: an edit or memo takes
// it, a list selects the entry with that text (none when it is not listed).
void ImpostaInput(QWidget* input, const QString& testo);

} // namespace warf
