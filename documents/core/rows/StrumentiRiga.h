#pragma once
// The commands that write rows for the user, shared by the row editors:
// gift rows (from a price band and by hand), the code-change chain of an
// article, machine start-up rows, discounts on all rows or from a target
// amount, the second unit of measure in the notes, phrases and free text
// as description rows, the invoice reference row and the linked article.
// Each works on the editor's in-memory rows (TRigheDocumento, whose append
// and insert raise the editor's row flags) through TScritturaRighe, and
// keeps the change handler of the article code detached while it writes,
// so that the deferred decoding of a typed code does not fire. Messages go
// through plat::messageDlg.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QWidget;

namespace plat {
class DBEdit;
}

namespace warf {

class TSequenzaInvio;

class TDataModuleLert;
class TRigheDocumento;
struct TArticolo;

// ---------------------------------------------------------------- values in, values out

// The free quantity a band grants for a quantity text (0 when not a whole
// number): `quantitaPerSoglia` per whole threshold, at most `multipli`
// thresholds (at least one); 0 when the threshold is not above 0.
double QuantitaOmaggio(const QString& quantita, double soglia, double quantitaPerSoglia, int multipli);

// One discount applied to a row's three discounts: it takes the first empty
// (or zero) discount, else it is compounded into the third one.
struct TScontiRiga {
    double S1 = 0, S2 = 0, S3 = 0;
    bool operator==(const TScontiRiga&) const = default;
};
TScontiRiga ApplicaSconto(TScontiRiga sconti, double sconto);

// The first discount that brings price x quantity to the typed amount (its
// first "." read as the decimal comma); false when the text is not a number.
bool ScontoDaImporto(const QString& importo, double prezzo, double quantita, double& sconto);

// A free text cut without word wrap: line breaks as CR (line feeds
// dropped), cut at the first CR or after `larghezza` characters when none
// comes sooner; CRs removed from each piece.
QStringList LineeTestoLibero(const QString& testo, int larghezza = 50);

// The description of the invoice reference row.
QString TestoRiferimentoFattura(const QString& numero, const QString& data);

// The three modes of the second-unit dialog.
enum class TModoUdm2 { ComandaProduzione = 0, StampaDocumento = 1, Entrambi = 2 };
// The notes with the second-unit tags of the mode: for orders and
// production the quantity and (when typed) the unit appended; for the
// printed document the quantity replacing the one already there, or on a
// new line.
QString NoteConUdm2(QString note, TModoUdm2 modo, const QString& quantita, const QString& udm);

// ---------------------------------------------------------------- commands on the rows

// What an editor gives the row-writing commands.
struct TScritturaRighe {
    TRigheDocumento* Righe = nullptr;
    TDataModuleLert* Modulo = nullptr;
    QWidget* Genitore = nullptr;
    // The code field whose change handler is detached while rows are written.
    QLineEdit* Codice = nullptr;
    // The editor's own steps: the row amount, appending and inserting a row
    // (with the editor's checks and focus).
    std::function<void()> CalcolaImporto, NuovaRiga, InserimentoRiga;
    // The focus moves on from the quantity field (after a band gift).
    std::function<void()> FocusDopoQuantita;
    // Fills the current row from its article (code, extension).
    std::function<bool(const QString&, const QString&)> DecodificaRigaArticolo;
    // A company setting.
    std::function<QString(const QString&)> TabX;
};

// The band gift after the row of its article (the article's row current):
// updates the gift row that follows it, or warns that the band no longer
// applies, or adds the gift row at 0,01 right after the article's row. The
// article's row is current again afterwards.
void AgganciaOmaggio(const TScritturaRighe& s, const TArticolo& listino, const QString& quantita);

// The hand-made gift for the current row's article: its quantity asked,
// a row at the end with the negated price (0 when the row has none) and
// the same discounts.
void AggiungiOmaggio(const TScritturaRighe& s);
// The gift command needs the gift article and VAT code set.
bool OmaggioDisponibile(const std::function<QString(const QString&)>& tabX);

// Applies one discount to every row with an article code (ApplicaSconto),
// recomputing each amount; the current row stays current.
void ApplicaScontoARighe(TRigheDocumento& righe, double sconto, const std::function<void()>& calcolaImporto);
// "Applica sconto": the discount asked in an input box and applied to
// every row with an article (ApplicaScontoARighe); a text that is not a
// number is warned about and nothing changes. True when applied.
bool ChiediScontoARighe(TRigheDocumento& righe, QWidget* genitore, const std::function<void()>& calcolaImporto);

// The code-change chain of the article of the current row. `catenaInCorso`
// is the editor's flag; `codiceInIngresso` / `estensioneInIngresso` the
// values the fields had when entered. True when chain articles were
// written into the rows.
struct TCatenaRiga {
    bool* CatenaInCorso = nullptr;
    bool Carico = false;
    bool CodiceModificabile = true;
    QString Codice, Estensione, Quantita;
    QString CodiceInIngresso, EstensioneInIngresso;
    // The quantity-exit handling of the editor on a written row.
    std::function<void()> UscitaQuantita;
    // The editor's memory of the codes that belong to no chain (they open
    // no dialog); none: asked every time.
    QSet<QString>* SenzaCatena = nullptr;
    // The chain dialog's mode: 0 spreads the quantity over the levels in
    // stock, 1 (supplier orders) proposes the newest code.
    int Modo = 0;
};
bool AgganciaCatena(const TScritturaRighe& s, const TCatenaRiga& c);
// The chain check of what the row editor's fields show: code (frozen when
// read-only), extension and quantity, and the values they had when entered
// (from the Enter walk, when there is one).
TCatenaRiga CatenaDaCampi(const plat::DBEdit& codice, const QLineEdit& estensione, const QLineEdit& quantita,
                          const TSequenzaInvio* sequenza);

// The start-up cost articles the rows need: the INFO2 article of every row
// whose whole quantity is below its article's INFO4, each once, without
// those already standing as a row's article. Raises plat::DbError.
QStringList CodiciAvviamentoMancanti(TRigheDocumento& righe);
// Asks and adds the missing start-up rows (an empty separator row first
// when the last row holds an article or a description).
void VerificaAggiuntaAvviamento(const TScritturaRighe& s, const std::function<void(bool)>& abilitaArticolo);

// How a phrase becomes description rows; both fill its "<CLIENTI."
// placeholders.
enum class TModoFrase {
    // Wrapped at whole words in lines of 50 characters, the rows marked
    // with the phrase's tags.
    ParoleCliente,
    // Line feeds dropped, a line ended by each CR (two give an empty line)
    // or by the width of the rows' DESCRIZIONE column as the archive
    // declares it; no tags.
    TaglioCampo,
};
// Phrases and free text as description rows (lines of at most 50
// characters). RiportaFrase reads the phrase, fills its "<CLIENTI."
// placeholders from the customer of the document (header table and ID),
// wraps it at whole words and marks the rows with the phrase's tags (or
// cuts it as `modo` says); rows are appended (`inCoda`) or follow the
// current row in order. `larghezza`: the cut of TaglioCampo when the
// editor shows fewer characters than the column holds (0: the column's).
void RiportaFrase(const TScritturaRighe& s, const QString& codice, bool inCoda, const QString& tabellaTestata,
                  const QString& idDocumento, TModoFrase modo = TModoFrase::ParoleCliente, int larghezza = 0);
// The phrase text with every "<CLIENTI.column>" replaced by the customer's
// value (empty without customer or column).
QString TestoFraseConCliente(const TScritturaRighe& s, const QString& frase, const QString& tabellaTestata,
                             const QString& idDocumento);
// A free text below (or above) the current row, wrapped at whole words or
// cut at the field's length.
void RiportaTesto(const TScritturaRighe& s, const QString& testo, bool sotto, bool aCapo);

// The linked article of an article: a row after the parent's with
// the parent's quantity (or, with "<QUDM2MADRE>" in the linked article's
// notes, that quantity in the parent's second unit). A quantity below
// 0,001 is asked (`chiediQuantita`, -1 when cancelled: nothing changes).
// `compila` links the new row (code, extension, prepared notes). True when
// the row was added; the parent's row is current again. Inside a row's
// hook the link comes with the article the hook decoded
// (TRigheDocumento::ArticoloDelLegame) when that is the row the link's read
// would find; otherwise it is read.
struct TArticoloCollegato {
    std::function<double()> ChiediQuantita;
    std::function<void()> UscitaQuantita;
    std::function<bool(const QString&, const QString&, const QString&)> Compila;
    bool SoloDescrAgg = false;
    // The linked article's notes are read (their second-unit tag, and the
    // notes `Compila` is given); off, the quantity is the parent's and
    // `Compila` gets no notes (its own fill carries them).
    bool NoteCollegato = true;
    // The linked row goes right after the parent's (else at the end).
    bool SubitoDopo = false;
    // How many links are followed when the linked article's own hook-up
    // meets a linked article again (1: the parent's only).
    int Livelli = 1;
};
bool AgganciaArticoloColl(const TScritturaRighe& s, const QString& codice, const QString& estensione, double quantita,
                          const TArticoloCollegato& a);

// The article's history for the counterparty (a supplier's when
// `fornitore`), shown modally: true when closed with OK; `trovato` tells
// whether it showed a row, whose price is then in `prezzo`.
bool SceltaPrezzoStorico(QWidget* genitore, TDataModuleLert& modulo, const QString& codice, const QString& estensione,
                         const QString& controparte, bool fornitore, double& prezzo, bool& trovato);

// The quantity of a linked article asked with its prompt: -1 when
// cancelled. `intera`: only a whole number is taken, the box coming back
// with "1" after a wrong one.
double ChiediQuantitaCollegato(QWidget* genitore, bool intera = false);

} // namespace warf
