/*
 * Turns the user's decisions on a match into database statements, and works out the values shown
 * or written along with them. The Passi functions only build lists of TPassoMatch, each holding
 * SQL, parameters and an error heading; EseguiPassiMatch then runs a whole list in one
 * transaction. Marking and cancelling touch up to three places: the invoice header, its rows and
 * the rows of the linked documents. The rest is calculation without database access: the proposed
 * unit value, the rewriting of the processing tag, the chain of prices, discounts and amount, and
 * the table of price deviations.
 */
#include "einvoicing/match/ComandiMatch.h"

#include <QDateTime>
#include <cmath>

#include "einvoicing/match/LettureMatch.h"
#include "einvoicing/match/SessioneMatch.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

const QString kCR = QStringLiteral("\r");

// Each heading ends with a carriage return so that the database's own text, appended by
// EseguiPassiMatch, starts on a new line.
const QString kErrTestata = QStringLiteral("Errore interno durante l'assegnazione dello status match alla fattura corrente:\r");
const QString kErrRighe = QStringLiteral("Errore interno durante l'assegnazione dello status match alle righe fattura corrente:\r");
const QString kErrColl = QStringLiteral("Errore interno durante l'aggiornamento delle righe di match:\r");
const QString kErrAnnTestata = QStringLiteral("Errore interno durante l'annullamento dello status sulla fattura corrente:\r");
const QString kErrAnnRiga = QStringLiteral("Errore interno durante l'annullamento dello status sulla riga fattura corrente:\r");
const QString kErrAnnColl =
    QStringLiteral("Errore interno durante l'annullamento dello status sulla righe documento collegato:\r");

// The statement that writes the match of a linked row.
TPassoMatch passoColl(const TRigaColl& r, const QString& assegnazioni, ParametriSql parametri, const QString& errore)
{
    // The document kind selects the table and its key column. An unknown kind throws while the
    // list is still being built, so none of its statements has run yet.
    QString tabella, chiave, quantita;
    if (!TabellaRigheMatch(r.TipoLinea, tabella, chiave, quantita))
        throw ErroreMatch(errore + QStringLiteral("tipo documento \"") + r.TipoLinea + QStringLiteral("\" non valido"));
    // The row's key is added to the caller's parameters under the names ID and NRIGA. Callers must
    // use other names for their own values, which is why passoMatchColl binds IDFATTURA and
    // RIGAFATTURA.
    parametri.push_back({QStringLiteral("ID"), r.ID});
    parametri.push_back({QStringLiteral("NRIGA"), r.NRiga});
    return {QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :ID AND NRIGA = :NRIGA").arg(tabella, assegnazioni, chiave),
            std::move(parametri), errore};
}

// Without forzato the forced flag is left out of the statement, so a value already stored there
// stays as it is.
TPassoMatch passoMatchColl(qint64 idFattura, int rigaFattura, const TRigaColl& r, bool forzato)
{
    ParametriSql p{{QStringLiteral("IDFATTURA"), idFattura}, {QStringLiteral("RIGAFATTURA"), rigaFattura}};
    return passoColl(r,
                     forzato ? QStringLiteral("MATCHIDDOC = :IDFATTURA, MATCHRIGDOC = :RIGAFATTURA, MATCHRIGDOCFORZATO = 1")
                             : QStringLiteral("MATCHIDDOC = :IDFATTURA, MATCHRIGDOC = :RIGAFATTURA"),
                     std::move(p), kErrColl);
}

// Flags one row of the invoice itself. The forced mark is again written only on request and not
// reset otherwise.
TPassoMatch passoRigaFattura(qint64 idFattura, int nriga, bool forzato)
{
    return {forzato ? QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = 1, MATCHFORZATO = 1 WHERE CODICEFATTURA = :ID "
                                     "AND NRIGA = :NRIGA")
                    : QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = 1 WHERE CODICEFATTURA = :ID AND NRIGA = :NRIGA"),
            {{QStringLiteral("ID"), idFattura}, {QStringLiteral("NRIGA"), nriga}},
            kErrRighe};
}

} // namespace

void EseguiPassiMatch(plat::Database& db, const std::vector<TPassoMatch>& passi)
{
    // All the steps share this transaction, and Conferma is reached only after the last has
    // succeeded. An invoice is therefore not confirmed as matched with only some of its rows
    // written.
    TransazionePropria tr(&db);
    TAmbitoScrittura ambito(db, tr.tr);
    // Remembers the step being run so that the handler can put its heading before the error. It
    // points into the caller's vector, which outlives the loop; iterating over copies would leave
    // it dangling.
    const TPassoMatch* corrente = nullptr;
    try {
        for (const TPassoMatch& p : passi) {
            corrente = &p;
            ambito.Esegui(p.Sql, p.Parametri);
        }
        // A failure of the confirmation belongs to no single step, so its message goes out without
        // a heading.
        corrente = nullptr;
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        throw ErroreMatch((corrente ? corrente->Errore : QString()) + e.testo());
    }
}

QString PropostaStatusMatch(const std::vector<TRigaCorr>& corr)
{
    size_t conPaio = 0;
    for (const TRigaCorr& c : corr)
        if (c.IDDocMatch > 0) ++conPaio;
    // This test must come before the next one: with no rows at all both counts are 0 and the
    // comparison would answer FULL. With three rows, two of them paired, the result is PART.
    if (conPaio == 0) return QStringLiteral("NULL");
    return conPaio == corr.size() ? QStringLiteral("FULL") : QStringLiteral("PART");
}

// Settles the whole invoice: its header takes the given status, its rows are flagged and the
// linked rows are tied to it, none of them as forced.
std::vector<TPassoMatch> PassiSegnaTutto(qint64 idFattura, const QString& status, const std::vector<TRigaColl>& coll)
{
    std::vector<TPassoMatch> passi;
    // The two extra places are for the header and the invoice rows, each covered by a single
    // statement.
    passi.reserve(coll.size() + 2);
    passi.push_back({QStringLiteral("UPDATE FATTURECAR SET MATCHSTATUS = :STATUS WHERE ID = :ID"),
                     {{QStringLiteral("STATUS"), status}, {QStringLiteral("ID"), idFattura}},
                     kErrTestata});
    // COALESCE makes a null flag count as 0, since a plain comparison with null would skip those
    // rows. Rows already flagged are not rewritten.
    passi.push_back({QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = 1 WHERE CODICEFATTURA = :ID AND "
                                    "COALESCE(MATCH, 0) = 0"),
                     {{QStringLiteral("ID"), idFattura}},
                     kErrRighe});
    for (const TRigaColl& r : coll) {
        // A row stored as matched keeps the invoice row it already points at.
        if (r.MatchRigDoc == 1) continue;
        // A linked row without a proposal has RigaFattMatch 0 and is tied to row 1 of the invoice.
        passi.push_back(passoMatchColl(idFattura, r.RigaFattMatch != 0 ? r.RigaFattMatch : 1, r, false));
    }
    return passi;
}

// The row is settled by itself, as forced, and no document row is written.
std::vector<TPassoMatch> PassiSegnaRigaFattura(qint64 idFattura, int nriga)
{
    return {passoRigaFattura(idFattura, nriga, true)};
}

// Ties a document to the invoice rows given, without forcing. Each document row is stored with its
// RigaFattMatch exactly as it stands, without the fallback to row 1 used by PassiSegnaTutto.
std::vector<TPassoMatch> PassiSegnaDocumento(qint64 idFattura, const std::vector<int>& righeFattura,
                                             const std::vector<TRigaColl>& righeDoc)
{
    std::vector<TPassoMatch> passi;
    for (int n : righeFattura) passi.push_back(passoRigaFattura(idFattura, n, false));
    for (const TRigaColl& r : righeDoc) passi.push_back(passoMatchColl(idFattura, r.RigaFattMatch, r, false));
    return passi;
}

// Ties one invoice row to one document row and marks both as forced. The invoice row comes from
// the parameter, so a different proposal held in coll.RigaFattMatch is ignored.
std::vector<TPassoMatch> PassiSegnaRigaColl(qint64 idFattura, int nrigaFattura, const TRigaColl& coll)
{
    return {passoRigaFattura(idFattura, nrigaFattura, true), passoMatchColl(idFattura, nrigaFattura, coll, true)};
}

// The option decides which arguments count: Tutto uses the invoice id alone, while the others need
// nrigaFattura, coll or both. Only Tutto clears the status in the invoice header.
std::vector<TPassoMatch> PassiAnnulla(TAnnullamentoMatch opzione, qint64 idFattura, int nrigaFattura,
                                      const TRigaColl& coll)
{
    std::vector<TPassoMatch> passi;
    // The forced flag is cleared together with the link, otherwise it would survive on a row that
    // is no longer matched.
    const QString azzeraColl = QStringLiteral("MATCHIDDOC = NULL, MATCHRIGDOC = NULL, MATCHRIGDOCFORZATO = NULL");
    auto rigaFattura = [&] {
        passi.push_back({QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = NULL, MATCHFORZATO = NULL WHERE "
                                        "CODICEFATTURA = :ID AND NRIGA = :NRIGA"),
                         {{QStringLiteral("ID"), idFattura}, {QStringLiteral("NRIGA"), nrigaFattura}},
                         kErrAnnRiga});
    };
    auto rigaColl = [&] { passi.push_back(passoColl(coll, azzeraColl, {}, kErrAnnColl)); };
    switch (opzione) {
    case TAnnullamentoMatch::Tutto: {
        const ParametriSql id{{QStringLiteral("ID"), idFattura}};
        passi.push_back({QStringLiteral("UPDATE FATTURECAR SET MATCHSTATUS = NULL WHERE ID = :ID"), id, kErrAnnTestata});
        passi.push_back({QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = NULL, MATCHFORZATO = NULL WHERE "
                                        "CODICEFATTURA = :ID"),
                         id, kErrAnnRiga});
        // The linked rows are found by the invoice id stored in them, so rows that are not in the
        // grid are released too. RIGHEFATTURECAR is updated a second time because rows of other
        // invoices can be linked documents as well; the statement above reached only this
        // invoice's own rows.
        const struct {
            const char *tabella, *nome;
        } tabelle[] = {{"RIGHEFATTURECAR", "fatture di carico"},
                       {"RIGHEDDT", "DDT"},
                       {"RIGHEDDTCAR", "DDT di carico"},
                       {"RIGHEORDF", "ordini fornitori"}};
        for (const auto& t : tabelle)
            passi.push_back({QStringLiteral("UPDATE %1 SET %2 WHERE MATCHIDDOC = :ID").arg(QLatin1String(t.tabella), azzeraColl),
                             id,
                             QStringLiteral("Errore interno durante l'annullamento dello status sulle righe match di ") +
                                 QLatin1String(t.nome) + QStringLiteral(":\r")});
        break;
    }
    case TAnnullamentoMatch::RigaFattERigaColl:
        rigaFattura();
        rigaColl();
        break;
    case TAnnullamentoMatch::RigaFatt:
        rigaFattura();
        break;
    case TAnnullamentoMatch::RigaColl:
        rigaColl();
        break;
    }
    return passi;
}

// Builds the log entry as a step, so it can join the list of the change it records and be written
// or lost with it. When nothing was recalculated, the two recalculation fields are nulls that
// still carry their date and text types.
TPassoMatch PassoLogMatch(const TVoceLogMatch& v)
{
    // The clock is read once, so the entry's date and time and those of the recalculation cannot
    // fall on different sides of a minute or of midnight.
    const QDateTime ora = QDateTime::currentDateTime();
    const QString hhmm = ora.time().toString(QStringLiteral("HH:mm"));
    return {QStringLiteral("INSERT INTO LOG_MATCH (ID, DATA, ORA, OPERATORE, IDFATTURA, LINEADOCCOLL, IDDOCCOLL, "
                           "RIGADOCCOLL, TIPOVALDOCCOLL, VALOREINIZIALE, VALOREFINALE, DATARICALCOLO, ORARICALCOLO) "
                           "VALUES (NEXT VALUE FOR IDLOG_MATCHCOUNTER, :DATA, :ORA, :OPERATORE, :IDFATTURA, :LINEA, "
                           ":IDDOC, :NRIGA, :TIPO, :INIZIALE, :FINALE, :DATARICALCOLO, :ORARICALCOLO)"),
            {{QStringLiteral("DATA"), ora.date()},
             {QStringLiteral("ORA"), hhmm},
             {QStringLiteral("OPERATORE"), v.Operatore},
             {QStringLiteral("IDFATTURA"), v.IDFattura},
             {QStringLiteral("LINEA"), v.Riga.Linea},
             {QStringLiteral("IDDOC"), v.Riga.ID},
             {QStringLiteral("NRIGA"), v.Riga.NRiga},
             {QStringLiteral("TIPO"), v.Riga.TipoImporto},
             {QStringLiteral("INIZIALE"), v.ValoreIniziale},
             {QStringLiteral("FINALE"), v.ValoreFinale},
             {QStringLiteral("DATARICALCOLO"), v.Ricalcolato ? QVariant(ora.date()) : QVariant(QMetaType(QMetaType::QDate))},
             {QStringLiteral("ORARICALCOLO"), v.Ricalcolato ? QVariant(hhmm) : QVariant(QMetaType(QMetaType::QString))}},
            QStringLiteral("Errore interno durante il salvataggio nel log delle modifiche:\r")};
}

QString ValorePropostoMatch(qint64 importoMillesimi, qint64 quantitaCentesimi)
{
    // A zero amount proposes 0 even without a quantity, so it has to be tested first. An amount
    // without a quantity has no unit value and gives an empty text.
    if (importoMillesimi == 0) return QStringLiteral("0");
    if (quantitaCentesimi == 0) return QString();
    // Dividing thousandths by 10 brings them to hundredths, the unit of the quantity. An amount of
    // 10000 over a quantity of 300 gives 3.333.
    const long double v = (long double)importoMillesimi / 10.0L / (long double)quantitaCentesimi;
    return plat::floatToStr(ArrotondaMetaPari(3, v));
}

// Puts a new value in the first processing tag and keeps its code. Fields after the second are not
// carried over: with the value 7, "<LAV:A;5;x>" becomes "<LAV:A;7>". A note without a complete tag
// comes back unchanged.
QString RiscriviLavorazione(const QString& note, const QString& valore)
{
    const QString apertura = QStringLiteral("<LAV:");
    const int inizio = note.indexOf(apertura);
    if (inizio < 0) return note;
    const int corpo = inizio + apertura.size();
    const int fine = note.indexOf(QLatin1Char('>'), corpo);
    if (fine < 0) return note;
    const QString contenuto = note.mid(corpo, fine - corpo);
    const QString codice = contenuto.section(QLatin1Char(';'), 0, 0);
    QString out = note;
    // The first occurrence of the whole tag is the one just read.
    out.replace(inizio, fine + 1 - inizio, apertura + codice + QLatin1Char(';') + valore + QLatin1Char('>'));
    return out;
}

namespace {
// The factor of the three discounts; 0 when one of them is 100.
double fattoreSconti(const TValoriMultival& v)
{
    // The discounts apply one after the other and are not added up: 10, 5 and 0 give 0.9 times
    // 0.95, or 0.855.
    return (100 - v.Sconto1) / 100 * ((100 - v.Sconto2) / 100) * ((100 - v.Sconto3) / 100);
}
bool valido(double x) { return std::isfinite(x); }
} // namespace

// Calculates downwards from the unit price to the discounted price and the amount. The discounts
// and the quantity must already be set, as in the two methods below.
void TValoriMultival::DaPrezzoUnitario(double u)
{
    PrezzoUnitario = u;
    PrezzoScontato = u * fattoreSconti(*this);
    Importo = PrezzoScontato * Quantita;
}

void TValoriMultival::DaPrezzoScontato(double p)
{
    PrezzoScontato = p;
    Importo = p * Quantita;
    const double f = fattoreSconti(*this);
    // With a discount of 100 every unit price gives this discounted price:
    // the one standing is kept.
    if (f != 0) {
        // Takes the discounts off again, last to first: 85.5 with discounts of 10, 5 and 0 goes
        // back to 100. The check on f above keeps a discount of 100 from causing a division by
        // zero.
        const double u = p * 100 / (100 - Sconto3) * 100 / (100 - Sconto2) * 100 / (100 - Sconto1);
        if (valido(u)) PrezzoUnitario = u;
    }
}

// Works upwards from the amount. The amount is stored in any case, while the prices change only
// when the divisions give finite numbers.
void TValoriMultival::DaImporto(double a)
{
    Importo = a;
    // Without a quantity the amount says nothing of the prices.
    if (Quantita == 0) return;
    const double p = a / Quantita;
    if (!valido(p)) return;
    PrezzoScontato = p;
    const double f = fattoreSconti(*this);
    if (f != 0) {
        const double u = p * 100 / (100 - Sconto3) * 100 / (100 - Sconto2) * 100 / (100 - Sconto1);
        if (valido(u)) PrezzoUnitario = u;
    }
}

// The titles must stay in the order in which RigaScostamento returns its seven values, because
// only the position links them.
QStringList TitoliScostamenti()
{
    return {QStringLiteral("CODICEARTICOLO"), QStringLiteral("DESCRIZIONE1"),  QStringLiteral("PREZZO_VENDITA"),
            QStringLiteral("PREZZO_ACQUISTO"), QStringLiteral("PREZZO_MEDIO"), QStringLiteral("PERC_MARGINE"),
            QStringLiteral("PERC_RICARICO")};
}

std::vector<QVariant> RigaScostamento(const QString& codice, const QString& descrizione, const QVariant& prezzoVendita,
                                      qint64 importoMillesimi, qint64 quantitaCentesimi, const QVariant& prezzoMedio)
{
    // A null leaves ok false and so gives an empty cell, not a 0. Text that is not a number and
    // infinite values end the same way.
    auto numero = [](const QVariant& v, int decimali) {
        bool ok = false;
        const double x = v.isNull() || !v.isValid() ? 0 : v.toDouble(&ok);
        return ok && std::isfinite(x) ? QVariant(Arrotonda(decimali, x)) : QVariant();
    };
    const QVariant vendita = numero(prezzoVendita, 4);
    QVariant acquisto;
    // Without a quantity there is no purchase price, and margin and markup stay empty as well.
    if (quantitaCentesimi != 0)
        acquisto = ArrotondaMetaPari(2, (long double)importoMillesimi / 10.0L / (long double)quantitaCentesimi);
    QVariant margine, ricarico;
    // Both percentages start from the rounded prices. With a sale price of 12.5 and a purchase
    // price of 10 the margin is 2.5 over 12.5, or 20, and the markup 2.5 over 10, or 25. A price
    // of 0 empties only the percentage it would divide.
    if (vendita.isValid() && acquisto.isValid()) {
        const double pv = vendita.toDouble(), pa = acquisto.toDouble();
        if (pv != 0) margine = Arrotonda(4, (long double)(pv - pa) / pv * 100);
        if (pa != 0) ricarico = Arrotonda(4, (long double)(pv - pa) / pa * 100);
    }
    return {codice, descrizione, vendita, acquisto, numero(prezzoMedio, 3), margine, ricarico};
}

QString FormattaValore(double valore, int decimali)
{
    // With 2 decimals the mask is "#####0.00"; with 0 or fewer it has no decimal point.
    const QString maschera =
        decimali > 0 ? QStringLiteral("#####0.") + QString(decimali, QLatin1Char('0')) : QStringLiteral("#####0");
    return FormattaNumeroFormato(maschera, valore);
}

} // namespace warf
