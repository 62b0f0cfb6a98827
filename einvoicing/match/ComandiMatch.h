#pragma once
// What the commands of the matching window write, without windows: the
// statements of a mark or a cancellation of the match status, run as one
// command on a transaction of its own; and the values of the corrections
// of a document row (the processing tag in its notes, the unit price from
// its amount, the change log).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "einvoicing/match/AbbinamentoMatch.h"
#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
}

namespace warf {

// One statement of a command with the text that precedes the engine's
// when it fails.
struct TPassoMatch {
    QString Sql;
    ParametriSql Parametri;
    QString Errore;
};

// Runs the steps in order on one no-wait transaction of its own and commits
// them together. The first failing step rolls every step back and raises
// ErroreMatch with its text followed by the engine's.
void EseguiPassiMatch(plat::Database& db, const std::vector<TPassoMatch>& passi);

// The status a mark "Tutto" proposes: "FULL" when every invoice row has a
// pair (stored or proposed), "NULL" when none has, else "PART".
QString PropostaStatusMatch(const std::vector<TRigaCorr>& corr);

// The steps of the marks. `coll` in the order shown.
std::vector<TPassoMatch> PassiSegnaTutto(qint64 idFattura, const QString& status, const std::vector<TRigaColl>& coll);
std::vector<TPassoMatch> PassiSegnaRigaFattura(qint64 idFattura, int nriga);
// The invoice rows not settled that point at the document, then every row
// of the document listed in `righeDoc`.
std::vector<TPassoMatch> PassiSegnaDocumento(qint64 idFattura, const std::vector<int>& righeFattura,
                                             const std::vector<TRigaColl>& righeDoc);
std::vector<TPassoMatch> PassiSegnaRigaColl(qint64 idFattura, int nrigaFattura, const TRigaColl& coll);

// The cancellation options of the dialog, in its order.
enum class TAnnullamentoMatch { Tutto = 0, RigaFattERigaColl = 1, RigaFatt = 2, RigaColl = 3 };
// The steps of a cancellation; `coll` is used by the options on the
// linked row.
std::vector<TPassoMatch> PassiAnnulla(TAnnullamentoMatch opzione, qint64 idFattura, int nrigaFattura,
                                      const TRigaColl& coll);

// One row of the change log of the corrections.
struct TVoceLogMatch {
    qint32 Operatore = 0;
    qint64 IDFattura = 0;
    TRigaColl Riga;                 // Linea, ID, NRiga and TipoImporto
    double ValoreIniziale = 0, ValoreFinale = 0;
    bool Ricalcolato = false;       // the recalculations ran
};
// Its insert, stamped with the current date and time ("hh:mm").
TPassoMatch PassoLogMatch(const TVoceLogMatch& voce);

// The per-unit value a correction proposes: amount / quantity rounded to
// three decimals with halves to the even neighbour, as text with the
// decimal comma; "0" for an amount of 0, empty for a quantity of 0.
QString ValorePropostoMatch(qint64 importoMillesimi, qint64 quantitaCentesimi);

// The notes with the first processing tag rewritten: its content is the
// text after the first "<LAV:" up to the first ">" after it, its code that
// content up to its first ";"; the first "<LAV:" content ">" becomes
// "<LAV:" code ";" valore ">", fields after the second dropped. The notes
// unchanged without "<LAV:" or its closing ">".
QString RiscriviLavorazione(const QString& note, const QString& valore);

// The values of the unit-price dialog. A recomputation that would divide
// by a zero quantity or by a discount of 100 leaves the unit price (or the
// discounted price) as it stood.
struct TValoriMultival {
    double Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;
    double Quantita = 0;
    double PrezzoUnitario = 0, PrezzoScontato = 0, Importo = 0;

    void DaPrezzoUnitario(double u);
    void DaPrezzoScontato(double p);
    void DaImporto(double a);
};

// One line of the deviation sheet, in the order of its columns:
// CODICEARTICOLO, DESCRIZIONE1, PREZZO_VENDITA (4 decimals), PREZZO_ACQUISTO
// (amount / quantity, 2 decimals with halves to even), PREZZO_MEDIO (3
// decimals), PERC_MARGINE and PERC_RICARICO (4 decimals, from the prices as
// rounded). A missing value (an invalid QVariant in, no purchase price for a
// quantity of 0, a percentage over a price of 0) is a null cell.
QStringList TitoliScostamenti();
std::vector<QVariant> RigaScostamento(const QString& codice, const QString& descrizione, const QVariant& prezzoVendita,
                                      qint64 importoMillesimi, qint64 quantitaCentesimi, const QVariant& prezzoMedio);

// The number mask of the dialog: "#####0." followed by `decimali` zeros,
// "#####0" with none; the value in the module's number format.
QString FormattaValore(double valore, int decimali);

} // namespace warf
