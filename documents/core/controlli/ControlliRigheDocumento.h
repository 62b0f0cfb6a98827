#pragma once
// The checks every document editor runs on the stored rows of one
// document, with the header and rows tables of its kind as parameters:
// articles ordered over the stock of the current warehouse (with the
// negative-stock authorisation), rows whose article needs the second unit
// and lacks it, and the validity checks the company switches on one by one
// ("ControlloTestoDoc1".."8"). Messages go through plat::messageDlg. Their
// statements, run at every closing of a document's rows, are kept prepared
// by the documents module they are given (IstruzioniTenute).
#include <QString>
#include <vector>

#include "framework/db/IstruzioneAlPrimoUso.h"

class QWidget;

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TDataModuleLert;

// The tables of one document kind.
struct TTabelleDocumento {
    QString Testata;   // e.g. ORDC, DDT
    QString Righe;     // e.g. RIGHEORDC, RIGHEDDT
    // The rows' column of the header ID, and of the quantity.
    QString ColonnaDocumento = QStringLiteral("CODICEDOCUMENTO");
    QString ColonnaQuantita = QStringLiteral("QUANTITAINCIFRE");
};

// True when `colonna` is a plain (stored, not computed) column of the
// table, read from the archive's catalogue; any other text, a name that is
// not an identifier included, is false and never reaches a statement. With
// `preparate`, the catalogue's statement is the one kept there.
bool ColonnaSemplice(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QString& colonna,
                     TIstruzioniPerTesto* preparate = nullptr);

// ---- Negative stock

// How the negative-stock check is run: only on the documents of a
// customer kind (TIPIDOC.COLLEGATOACLIOFOR), and without the articles of
// the first classifications in "Class1EsclSegnalazNeg".
struct TPoliticaNegativita {
    TTabelleDocumento Tabelle;
    bool SoloTipiCliente = false;
    bool EscludiClassi = false;
    // Only documents that move the goods themselves (header ACC "1").
    bool SoloAccompagnatori = false;
};

struct TArticoloNegativo {
    QString Codice, Estensione;
    double Totale = 0, Presente = 0;
};

// What the check found for one document: `DaVerificare` false when its
// line does not warn, it is already unloaded (or not of a customer kind).
struct TNegativitaDocumento {
    bool DaVerificare = false;
    QString Linea, Tipo, Data, Numero;   // Data as dd/MM/yyyy, empty when none
    std::vector<TArticoloNegativo> Articoli;
};

// The articles whose ordered total exceeds the stock of the current
// warehouse and opening; an article without a stock row there is never
// listed. In a transaction of its own; raises plat::DbError.
TNegativitaDocumento LeggiNegativita(plat::Database& db, TDataModuleLert& dm, const TPoliticaNegativita& p, qint64 id);

// What the check reads of one document, read ahead by the validity checks'
// read of the same rows (ProblemiTestoDocumento): the header, then each
// row's stock row, the totals summed as the engine's grouping of
// LeggiNegativita sums them (`Letta` once read, `Esito` what it found). A
// failed read of the header is the check's, told at its turn (`Errore`).
struct TNegativitaPreparata {
    TPoliticaNegativita Politica;
    bool Letta = false;
    QString Errore;   // the engine's text of a failed read
    TNegativitaDocumento Esito;
};

// The check of policy `p` still to read (nothing read).
TNegativitaPreparata PreparaNegativita(const TPoliticaNegativita& p);

enum class TModoVerificaNegativita { Autorizzazione = 0, Domanda = 1, AutorizzazioneODomanda = 2 };

// For each article over stock, the authorisation dialog decides whether it
// needs one: shown modally (Autorizzazione), or asked whether to go on
// (Domanda, No ends with false), or shown modally and, when it is not
// confirmed with OK, asked (AutorizzazioneODomanda). True unless stopped;
// a failed read is shown and counts as passed. With `preparata` (from
// PreparaNegativita for the same policy and document, maybe read since by
// ProblemiTestoDocumento), what it holds is not read again.
bool VerificaNegativitaDocumento(QWidget* owner, TDataModuleLert** cella, plat::Database& db,
                                 const TPoliticaNegativita& p, qint64 id, TModoVerificaNegativita modo,
                                 TNegativitaPreparata* preparata = nullptr);

// ---- Second unit

// What the second-unit check reads of one document: the setting
// "InfoUDM2" (an ANAMAG column), whether the document's line wants the
// second unit and the setting names a plain column (`Letta` once read),
// and the first row (by number) whose article has that column set and
// whose notes lack "<Q UDM2=" (`RigheLette` once read). The validity
// checks' read (ProblemiTestoDocumento) may read all of it on its own
// transaction, the rows by its own read of them.
struct TSecondaUnita {
    TTabelleDocumento Tabelle;
    QString Colonna;             // the setting, trimmed
    bool Letta = false;
    bool Chiesta = false;        // the line wants the unit
    bool ColonnaValida = false;  // the setting names a plain ANAMAG column
    QString Errore;              // the engine's text of a failed read
    bool RigheLette = false;
    bool Mancante = false;       // a row lacks the second unit
    QString Riga, Articolo;      // that row's number and article (code, blank, extension, no blanks at the end)
    // The rows are to be read for the check.
    bool DaLeggere() const { return Chiesta && ColonnaValida && Errore.isEmpty(); }
};

// The check's setting for a document of the tables `t` (nothing else read).
TSecondaUnita ImpostazioneUDM2Documento(TDataModuleLert& dm, const TTabelleDocumento& t);

// With the setting "InfoUDM2" naming an ANAMAG column and a line that
// wants the second unit, the first row (by number) whose article has that
// column set and whose notes lack "<Q UDM2=" is reported and the answer is
// false. A setting that names no column passes and is told once per
// `avvisoColonnaDato`; a failed read is shown and counts as passed. With
// `preparata` (from ImpostazioneUDM2Documento for the same document, maybe
// filled since by ProblemiTestoDocumento), what it holds is not read again.
bool VerificaUDM2Documento(plat::Database& db, TDataModuleLert& dm, const TTabelleDocumento& t, qint64 id,
                           bool& avvisoColonnaDato, TSecondaUnita* preparata = nullptr);

// ---- Validity checks of the rows

struct TPoliticaControlliTesto {
    QString TabellaRighe;
    // The rows' column of the document ID, and of the quantity.
    QString ColonnaDocumento = QStringLiteral("CODICEDOCUMENTO");
    QString ColonnaQuantita = QStringLiteral("QUANTITAINCIFRE");
    // A price or quantity is there only when it is not 0 (null and 0 alike
    // count as none); otherwise whenever it is not null.
    bool PresenteSeDiversoDaZero = false;
    // Agent and commission (checks 6 and 7) are not asked of supplier documents.
    bool Fornitore = false;
    // What ends each line of the warning.
    QString FineRiga = QStringLiteral("\n");
    // The entries of the linked-article lines are the row's code, a blank
    // and its extension as stored (an empty one leaving the blank), and a
    // linked article held by several rows names the article row once for
    // each of them at another quantity; otherwise each entry is that text
    // trimmed, quoted when it holds a blank, named once.
    bool VociCodiceEstensione = false;
};

// The lines of the failed checks the company switched on, in the checks'
// order, each followed by FineRiga; empty when all passed (or none is on,
// nothing then being read). With `udm2` (of the same rows table and
// column, its rows not read yet), the same transaction reads its line and
// column and the same read of the rows finds the row the second-unit check
// reports, filling it (nothing of it is shown). With `negativita` (of the
// same rows table, document and quantity columns, not read yet), the same
// transaction reads its header and the same read of the rows the stock of
// their articles, filling it; nothing of it is shown, and a failed read of
// the rows leaves it to be read by its check.
// Raises plat::DbError.
QString ProblemiTestoDocumento(plat::Database& db, TDataModuleLert& dm, const TPoliticaControlliTesto& p, qint64 id,
                               TSecondaUnita* udm2 = nullptr, TNegativitaPreparata* negativita = nullptr);

// The warning of failed checks and its question; true when the user goes on.
bool ConfermaProblemiTesto(const QString& problemi, const QString& fineRiga);

// No stored row of the document has an amount (neither null nor 0) without
// a VAT code (null or 0). Raises plat::DbError.
bool ControlloCodIvaDocumento(plat::Database& db, const TPoliticaControlliTesto& p, qint64 id);
// No stored row with an article code lacks its row number, nor, by the
// company switches "ControlloQuantita", "ControlloPrezzo" and
// "ControlloImporto", has that value null or 0. Raises plat::DbError.
bool ControlloQtaPrezzoImportoDocumento(plat::Database& db, TDataModuleLert& dm, const TPoliticaControlliTesto& p,
                                        qint64 id);

} // namespace warf
