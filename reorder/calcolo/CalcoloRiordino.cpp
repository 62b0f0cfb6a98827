/*
 * Fills the table RIORDIN with reorder proposals worked out from twelve months of order and stock
 * movements. The public calculations differ just in the TCriterioRiordino they hand to esegui,
 * which empties the table, sums the order movements, then the stock movements, and last applies
 * CalcolaPropostaRiordino to the rows written. The first two phases share one list of rows in
 * memory, so an article met in both is inserted once and then increased. The order phase has to
 * run first, because the earliest date it finds in primoOrdine_ closes the stock period of the
 * default criterion. Emptying the table and each phase confirm their own write scope, so a later
 * cancel or error does not bring back what RIORDIN held before.
 */
#include "reorder/calcolo/CalcoloRiordino.h"

#include <QStringBuilder>
#include <algorithm>
#include <map>
#include <vector>

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Shown when CauOrdRiordino yields no code. esegui stops there before it empties RIORDIN, so the
// result of the previous run stays readable.
const QString kCausaliOrdini =
    QStringLiteral("Attenzione: vanno impostate le causali da considerare per i movimenti ordini");
const QString kAzzeramento = QStringLiteral("Errore interno durante l'azzeramento della tabella RIORDIN");
const QString kPopolamento = QStringLiteral("Errore interno durante il popolamento della tabella RIORDIN");
const QString kProposte = QStringLiteral("Errore interno durante il calcolo delle proposte di riordino");

// The extension as a proposal stores it: NULL when empty.
QVariant estensioneONull(const QString& e) { return e.isEmpty() ? QVariant() : QVariant(e); }
QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }
// Keeps a missing stock figure as NULL, so an article without a PROGMAG row does not look like one
// whose stock is zero.
QVariant numeroONull(const plat::Value& v) { return v.isNull() ? QVariant() : QVariant(v.asFloat()); }

// The proposal row of one credited article as the movements build it.
struct TRigaRiordino {
    // The credited article, also the key of the row. An empty extension is written as NULL, and
    // the later updates look it up with IS NULL.
    QString codice, estensione;
    ParametriSql valori;     // the columns of its insertion, from its first movement
    // Both sums cover one phase: they go back to 0 once the phase is confirmed, so the next one
    // adds just its own movements.
    double monitoraggio = 0; // inside the monitoring window
    double dodiciMesi = 0;
    bool scritta = false;    // already in RIORDIN (an earlier phase wrote it)
};

using Chiave = std::pair<QString, QString>;

// The IN list of a causal condition: one bound value per code.
QString condizioneCausali(const QStringList& causali, ParametriSql& p)
{
    // The codes travel as parameters CAU0, CAU1 and so on, appended to p, so the statement must be
    // given that same list. Two codes give " AND (A.CAUSALE IN (:CAU0,:CAU1))". An empty list
    // would leave "IN ()", which is not valid SQL, so the caller tests for it first.
    QStringList nomi;
    for (int i = 0; i < causali.size(); ++i) {
        const QString nome = QStringLiteral("CAU%1").arg(i);
        nomi << QLatin1Char(':') + nome;
        p.emplace_back(nome, causali.at(i));
    }
    return QStringLiteral(" AND (A.CAUSALE IN (") + nomi.join(QLatin1Char(',')) + QStringLiteral("))");
}

// Reads a whole number and falls back to 0 for text that is empty or no integer: " 12 " gives 12,
// "3.5" gives 0.
int intero(const QString& t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The two phases that read movements differ in their table, quantity,
// dates and order.
struct TFaseMovimenti {
    // The number also steers the work: phase 1 moves primoOrdine_, and phase 2 may merge the stock
    // columns into the order ones.
    int numero;
    QString titolo;
    QString tabella;     // MOVORD or MOVMAG
    QString quantita;    // its quantity column
    // Both ends are included in the period.
    QDate dal, al;
    QStringList causali; // empty: every causal
    // The order matters beyond display: the first row read for a credited article supplies the
    // description, supplier and stock of its proposal.
    QString ordine;
    QString file;        // the statement file of the phase (empty: none)
    // The RIORDIN columns that take the sums of the phase. With MagazzinoDodiciMesi the stock
    // phase names two temporary columns instead.
    QString colonnaMonitoraggio = QStringLiteral("QVENDUTAULTIMI2MESI");
    QString colonnaDodiciMesi = QStringLiteral("QORDMEDIAULTIMI12MESI");
};

const QString kCausaliPrezzo = QStringLiteral("CauMagFornRiordino non impostato");
const QString kMappatura = QStringLiteral("Errore interno durante l'abbinamento dei movimenti agli articoli di riordino");

} // namespace

// ------------------------------------------------------------------ rules

int MesiRiordino(const QString& testo)
{
    // Empty text, text that is no number and 0 all give 2 months. A negative number passes through
    // here; esegui and CalcolaPropostaRiordino replace it by 2 when they use it.
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    return ok && n != 0 ? n : 2;
}

// Splits at commas and semicolons and keeps the codes exactly as written, blanks included: "OC;BC"
// gives OC and BC, while "OC, BC" gives OC and a second code that starts with a blank. An empty
// code between two separators is kept, one after the last separator is dropped. An empty setting
// gives an empty list, which esegui tests for.
QStringList ListaCausaliRiordino(const QString& valore)
{
    QStringList lista;
    QString codice;
    for (const QChar c : valore) {
        if (c == QLatin1Char(',') || c == QLatin1Char(';')) {
            lista << codice;
            codice.clear();
        } else {
            codice += c;
        }
    }
    if (!codice.isEmpty()) lista << codice;
    return lista;
}

// The proposal rule, free of database access. Example with 120 pieces in twelve months, 26 in the
// window, 6 available and 2 months: QM = 120/12 = 10, TP = 26/20*100-100 = 30, class B, TC = 10,
// and PR = (20-6)*1.10 = 15.4, rounded to 15.
TPropostaRiordino CalcolaPropostaRiordino(double quantita12Mesi, double qv2, double qt, int mesiAutonomia)
{
    TPropostaRiordino p;
    const int nAut = mesiAutonomia > 0 ? mesiAutonomia : 2;
    p.QM = Arrotonda(2, (long double)quantita12Mesi / 12);
    // The test looks at the rounded average, so it also guards the division below: a total of 0.05
    // gives 0.004, rounded to 0. TP then stays unset, which phase 3 takes as the sign to store
    // NULL for trend, class and proposal.
    if (p.QM == 0) return p;
    // The window's quantity against what the monthly average would give over nAut months, as a
    // percentage above or below it; exactly the average gives 0.
    const double tp = Arrotonda(2, (long double)qv2 / (nAut * (long double)p.QM) * 100 - 100);
    p.TP = tp;
    // A limit belongs to the lower class: 20 is still A, 50 still B and 100 still C, while 20.01
    // is already B. Anything below zero is X.
    if (tp > 100)
        p.Classe = QStringLiteral("D");
    else if (tp > 50)
        p.Classe = QStringLiteral("C");
    else if (tp > 20)
        p.Classe = QStringLiteral("B");
    else if (tp >= 0)
        p.Classe = QStringLiteral("A");
    else
        p.Classe = QStringLiteral("X");
    // The trend that reaches the proposal is damped. D adds nothing, so an exceptional peak does
    // not swell the order, and B and C add a flat 10 percent. A and X use the trend divided by the
    // months: with 2 months, 15 adds 7.5 percent and -30 takes off 15 percent.
    if (p.Classe == QLatin1String("D"))
        p.TC = 0;
    else if (p.Classe == QLatin1String("B") || p.Classe == QLatin1String("C"))
        p.TC = 10;
    else
        p.TC = Arrotonda(2, (long double)tp / nAut);
    // The need of nAut months less the theoretical availability, corrected by TC and rounded to
    // whole pieces. With QM 10, 2 months, QT 5 and TC -15 it is 15*0.85 = 12.75, so 13.
    // Availability above the need makes it negative, and the next line turns that into 0.
    const double pr = ArrotondaMetaPari(0, ((long double)nAut * p.QM - qt) * ((long double)p.TC / 100 + 1));
    p.PR = pr < 0 ? 0 : pr + 0.0;   // + 0.0: no negative zero
    return p;
}

// A class outside the five letters, such as the empty one of an article without a trend, gives an
// empty text.
QString SignificatoClasseTrend(const QString& classe)
{
    static const std::map<QString, QString> significati = {
        {QStringLiteral("A"), QStringLiteral("regolare")},  {QStringLiteral("B"), QStringLiteral("da controllare")},
        {QStringLiteral("C"), QStringLiteral("fuori")},     {QStringLiteral("D"), QStringLiteral("anomalo")},
        {QStringLiteral("X"), QStringLiteral("diminuzione")}};
    const auto it = significati.find(classe);
    return it == significati.end() ? QString() : it->second;
}

// The text spells the rule out for two months, the value CalcolaPropostaRiordino falls back to;
// with 3 months of autonomy the code uses QM*3 and TP/3. Class limits and percentages are repeated
// here by hand, so a change of the rule has to be made in both places.
QString TestoAiutoRiordino()
{
    const QStringList righe = {
        QStringLiteral("Calcolo dell'elenco di RIORDINO:"),
        QString(),
        QStringLiteral("Valori ottenuti dall'anagrafica di magazzino per ogni articolo:"),
        QStringLiteral("Quantità Presente (QP) = quantità presente a magazzino"),
        QStringLiteral("Ordinato A Fornitore (QF) = quantità ordinata a fornitore"),
        QStringLiteral("Ordinato Da Cliente (QC) = quantità attualmente ordinata dai clienti"),
        QStringLiteral("Quantità Difettosa (QD) = quantità difettosa a magazzino"),
        QString(),
        QStringLiteral("Disponibilità Teorica (QT) = QP+QF-QC-QD"),
        QString(),
        QStringLiteral("Qta Venduta Ultimi 2 mesi (QV2) ="),
        QStringLiteral("   quantità ordinata dai clienti + eventuali DDT precedenti agli ordini"),
        QString(),
        QStringLiteral("Qta ordinata Media Ultimi 12 mesi (QM) ="),
        QStringLiteral("   qtà ordinata dai clienti negli ultimi 12 mesi + eventuali DDT precedenti agli ordini"),
        QString(),
        QStringLiteral("Trend perc (TP) = (QV2/ (QM*2) * 100) - 100"),
        QString(),
        QStringLiteral("Classe trend"),
        QStringLiteral("   A = regolare se TP: 0-20"),
        QStringLiteral("   B = da controllare se TP: 21-50"),
        QStringLiteral("   C = fuori se TP: 51-100"),
        QStringLiteral("   D = anomalo se TP: oltre 100"),
        QStringLiteral("   X = diminuzione se TP: negativo"),
        QString(),
        QStringLiteral("Trend Calcoli (TC) = trend usato nei calcoli"),
        QStringLiteral("   TC=TP/2: se classe = A o X"),
        QStringLiteral("   TC=10: se classe = B o C"),
        QStringLiteral("   TC=0: se classe = D"),
        QString(),
        QStringLiteral("Proposta Riordino (PR) = ((QM*2)-QT) * (1+TC/100)"),
        QStringLiteral("   se PR < 0 allora = 0"),
        QStringLiteral("   PR viene arrotondato all'unità"),
    };
    return righe.join(QStringLiteral("\r\n"));
}

// Unlike ListaCausaliRiordino, this splits at commas and blanks, and double quotes hold a code
// with blanks together: A "B C",D gives the three codes A, B C and D. The quotes themselves are
// not kept.
QStringList ListaCausaliPrezzo(const QString& valore)
{
    QStringList lista;
    QString codice;
    // inCodice tells a code that has begun from no code at all. Two separators in a row therefore
    // add nothing, while a pair of quotes with nothing between them adds an empty code.
    bool virgolette = false, inCodice = false;
    for (const QChar c : valore) {
        if (c == QLatin1Char('"')) {
            virgolette = !virgolette;
            inCodice = true;
        } else if (!virgolette && (c == QLatin1Char(',') || c.isSpace())) {
            if (inCodice) lista << codice;
            codice.clear();
            inCodice = false;
        } else {
            codice += c;
            inCodice = true;
        }
    }
    // The last code has no separator after it and is added here.
    if (inCodice) lista << codice;
    return lista;
}

// ------------------------------------------------------------------ the inquiry

bool LeggiInchiestaRiordino(plat::Database& db, plat::Transaction& tr, const QString& codice,
                            TInchiestaRiordino& inchiesta)
{
    // Returns false when no row of INTRIO has the code, and inchiesta is then left as the caller
    // passed it. The code is searched as a number, so text that is no integer looks for 0.
    plat::Statement s(&db, &tr);
    // SELECT * is needed because some columns exist only on some archives: naming a missing one
    // would make the whole statement fail, while the lookup by fieldIndex further down can skip
    // it.
    ImpostaIstruzione(s, QStringLiteral("SELECT * FROM INTRIO WHERE CODICE = :CODICE"), {{"CODICE", intero(codice)}});
    s.execQuery();
    if (s.eof()) return false;
    inchiesta.Codice = codice;
    inchiesta.MesiMonitoraggio = MesiRiordino(s.fieldByName(QStringLiteral("MESIMONITORAGGIOQVENDUTA")).asString());
    inchiesta.MesiAutonomia = MesiRiordino(s.fieldByName(QStringLiteral("MESIAUTONOMIACONRIORDINO")).asString());
    inchiesta.Classificazione1 = s.fieldByName(QStringLiteral("CLASSIFICAZIONE1")).asString();
    inchiesta.Classificazione2 = s.fieldByName(QStringLiteral("CLASSIFICAZIONE2")).asString();
    inchiesta.Fornitore = s.fieldByName(QStringLiteral("FORNITOREPRINCIPALE")).asString();
    // Three alternative supplier columns exist, INFO1 to INFO3, so the level is held between 0
    // (main supplier alone) and 3.
    inchiesta.Livello = std::clamp(intero(s.fieldByName(QStringLiteral("LIVELLO")).asString()), 0, 3);
    // Index 0 is the main supplier, whose column has no number, and 1 to 3 are the alternatives.
    // The same indexes are used when the proposal rows ask for prices. Any content other than 1
    // means no price.
    for (int i = 0; i < 4; ++i)
        inchiesta.MostraPrezzo[i] =
            intero(s.fieldByName(i == 0 ? QStringLiteral("MOSTRAPRFORN") : QStringLiteral("MOSTRAPRFORN%1").arg(i))
                       .asString()) == 1;
    // The kinds of the extended inquiry, on archives that have their columns.
    auto valore = [&s](const char* nome) {
        // A column the archive lacks has a negative index and yields a default value, so the kinds
        // below fall back to 0 and an older archive can still be read.
        const int i = s.fieldIndex(QString::fromLatin1(nome));
        return i < 0 ? plat::Value{} : s.field(i);
    };
    // Out-of-range kinds are pulled to the nearest valid one, so 5 becomes 2; the two kinds
    // further down treat whatever is not 1 as 0. A null date becomes an invalid QDate.
    inchiesta.TipoAnalisi = std::clamp(intero(valore("TIPOANALISI").asString()), 0, 2);
    inchiesta.InizioAnalisi = valore("TIPOANALISIDATAINIZIALE").isNull() ? QDate() : valore("TIPOANALISIDATAINIZIALE").asDate();
    inchiesta.FineAnalisi = valore("TIPOANALISIDATAFINALE").isNull() ? QDate() : valore("TIPOANALISIDATAFINALE").asDate();
    inchiesta.TipoEsposizione = intero(valore("TIPOESPOSIZIONE").asString()) == 1 ? 1 : 0;
    inchiesta.TipoVisualizzazione = intero(valore("TIPOVISUALIZZAZIONE").asString()) == 1 ? 1 : 0;
    s.close();
    return true;
}

// ------------------------------------------------------------------ the calculation

TCalcoloRiordino::TCalcoloRiordino(TDataModuleWarf& dm, QWidget* finestra) : dm_(dm), finestra_(finestra) {}

// Empties the table in a write scope of its own, confirmed before any movement is read. On failure
// the message has already been shown here, so the caller just stops.
bool TCalcoloRiordino::LiberaTabRiordin()
{
    TTabXForm* ctx = dm_.Contesto();
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        ambito.Esegui(QStringLiteral("DELETE FROM RIORDIN"));
        ambito.Conferma();
        return true;
    } catch (const ErroreScrittura& e) {
        Errore(TestoErrore(kAzzeramento, e.testo()));
    } catch (const std::exception& e) {
        Errore(TestoErrore(kAzzeramento, QString::fromUtf8(e.what())));
    }
    return false;
}

// The sales criterion is the structure with its default values, so changing a default there
// changes Calcola, and also the other two criteria where they do not set that field.
TCriterioRiordino TCriterioRiordino::Vendite() { return {}; }

// Movements are credited through the stored code mapping, not through the substitute of the
// register. Stock movements are read for the whole twelve months, and the larger of order and
// stock figures is kept. The supplier filter reaches the alternative suppliers, and the stock
// causals are read through the data module instead of the form.
TCriterioRiordino TCriterioRiordino::Vorna()
{
    TCriterioRiordino c;
    c.AccreditaSostituto = false;
    c.Mappatura = true;
    c.BloccaSostituiti = false;
    c.FornitoriAlternativi = true;
    c.MagazzinoDodiciMesi = true;
    c.CausaliMagazzinoTesto = true;
    return c;
}

// MesiFissi overrides both month values of the inquiry with 2. Each movement stays with its own
// article, replaced or not, and the inquiry's analysis kind decides which articles get a row. The
// two file names make each movement phase save its statement.
TCriterioRiordino TCriterioRiordino::Esteso()
{
    TCriterioRiordino c;
    c.MesiFissi = 2;
    c.AccreditaSostituto = false;
    c.BloccaSostituiti = false;
    c.TipiEstesi = true;
    c.FileFase1 = QStringLiteral("Query1.sql");
    c.FileFase2 = QStringLiteral("Query2.sql");
    return c;
}

bool TCalcoloRiordino::Calcola(const TInchiestaRiordino& inchiesta, const QDate& oggi)
{
    return esegui(TCriterioRiordino::Vendite(), inchiesta, oggi);
}

bool TCalcoloRiordino::CalcolaVORNA(const TInchiestaRiordino& inchiesta, const QDate& oggi)
{
    return esegui(TCriterioRiordino::Vorna(), inchiesta, oggi);
}

bool TCalcoloRiordino::CalcolaEsteso(const TInchiestaRiordino& inchiesta, const QDate& oggi)
{
    return esegui(TCriterioRiordino::Esteso(), inchiesta, oggi);
}

// For a caller that sets its own mix of switches. They are not independent: Mappatura wins over
// AccreditaSostituto wherever both are set.
bool TCalcoloRiordino::Calcola(const TCriterioRiordino& criterio, const TInchiestaRiordino& inchiesta, const QDate& oggi)
{
    return esegui(criterio, inchiesta, oggi);
}

// The price of the latest movement from this supplier with one of the price causals, else the list
// price, else 0. Throws TCausaliPrezzoMancanti when CauMagFornRiordino holds no code, which ends
// the running movement phase with a message of its own.
double TCalcoloRiordino::PrezzoFornitore(const QString& fornitore, const QString& codice, const QString& estensione)
{
    // Tested before the setting is read, so an article without a supplier gets 0 even where the
    // price causals are missing.
    if (fornitore.isEmpty()) return 0;
    TTabXForm* ctx = dm_.Contesto();
    const QStringList causali = ListaCausaliPrezzo(dm_.ValoreTabX(QStringLiteral("CauMagFornRiordino"), false));
    if (causali.isEmpty()) throw TCausaliPrezzoMancanti{};
    // The extension is bound as plain text, empty when there is none. Both queries turn a NULL
    // extension into '' to match it, since a comparison with NULL is never true.
    ParametriSql p{{"MAG", dm_.MagazzinoCorrente}, {"FORN", fornitore}, {"CODICE", codice}, {"EST", estensione}};
    QStringList nomi;
    for (int i = 0; i < causali.size(); ++i) {
        nomi << QStringLiteral(":CAU%1").arg(i);
        p.emplace_back(QStringLiteral("CAU%1").arg(i), causali.at(i));
    }
    double prezzo = 0;
    {
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT FIRST 1 PREZZO FROM MOVMAG WHERE CAST(MAGAZZINO AS VARCHAR(20)) = :MAG "
                                         "AND CODICEFORNITORE = :FORN AND CAUSALE IN (") +
                              nomi.join(QLatin1Char(',')) +
                              QStringLiteral(") AND CODICEARTICOLO = :CODICE AND COALESCE(ESTENSIONECODICEART, '') = :EST "
                                             "ORDER BY DATA DESC"),
                          p);
        s.execQuery();
        // Just the most recent movement is looked at. If its price is null or 0 no older one is
        // tried, and the price list is asked next.
        if (!s.eof() && !s.field(0).isNull()) prezzo = s.field(0).asFloat();
        s.close();
    }
    // 0 stands for no price found. The price list is in the second database, which may not be
    // connected; the result then stays 0.
    if (prezzo == 0 && ctx->IBDatabase2.connected()) {
        plat::Statement l(&ctx->IBDatabase2, &ctx->IBTransaction2);
        ImpostaIstruzione(l,
                          QStringLiteral("SELECT FIRST 1 PRLISTINO FROM LISTINO WHERE CODICEFORN = :FORN AND CODICE = :CODICE "
                                         "AND COALESCE(ESTENSIONE, '') = :EST"),
                          {{"FORN", fornitore}, {"CODICE", codice}, {"EST", estensione}});
        l.execQuery();
        if (!l.eof() && !l.field(0).isNull()) prezzo = l.field(0).asFloat();
        l.close();
    }
    return prezzo;
}

// The reorder code of every order and stock movement: the article that names
// the movement's article as its previous code (one step, the first such
// article by code), else the movement's own article. Columns and indexes are
// created when missing; the mapping stays stored, so a later run only maps
// new movements and those whose article has been replaced since.
void TCalcoloRiordino::preparaCodiciRiordino()
{
    TTabXForm* ctx = dm_.Contesto();
    try {
        Schema schema;
        for (const char* t : {"MOVORD", "MOVMAG"}) {
            // Both movement tables get the same two columns and an index over them. The index on
            // ANAMAG below serves the search by previous code, which the first update repeats for
            // the movements.
            const QString tabella = QString::fromLatin1(t);
            // As wide as an article code and its extension, so no code is cut.
            schema.addColumns(tabella, {Colonna("RIORDINOCODICEARTICOLO", "VARCHAR(30)"),
                                        Colonna("RIORDINOESTENSIONECODICEART", "VARCHAR(20)")});
            schema.addIndex(tabella, {tabella + QStringLiteral("_RIORDINO"),
                                      {QStringLiteral("RIORDINOCODICEARTICOLO"),
                                       QStringLiteral("RIORDINOESTENSIONECODICEART")}});
        }
        schema.addIndex(QStringLiteral("ANAMAG"),
                        {QStringLiteral("ANAMAG_CODICEPRECED"),
                         {QStringLiteral("CODICEPRECEDENTE"), QStringLiteral("ESTCODICEPRECEDENTE")}});
        applySchema(ctx->IBDatabase1, schema);
    } catch (const std::exception&) {
        // Already there, or not allowed: the mapping below tells.
    }
    // Failures from here on are not caught in this method. If the columns could not be created,
    // the first update fails and esegui reports it with kMappatura.
    TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
    for (const char* t : {"MOVORD", "MOVMAG"}) {
        const QString tabella = QString::fromLatin1(t);
        // %1 is the column wanted from the successor, so code and extension come from the same
        // choice of article. A missing extension and '0' count as equal. If B names A as its
        // previous code and C names B, a movement of A goes to B, not to C.
        const QString nuovo = QStringLiteral(
            "(SELECT FIRST 1 %1 FROM ANAMAG N WHERE N.CODICEPRECEDENTE = M.CODICEARTICOLO AND "
            "COALESCE(N.ESTCODICEPRECEDENTE, '0') = COALESCE(M.ESTENSIONECODICEART, '0') ORDER BY N.CODICE, N.ESTENSIONE)");
        // Runs over movements already mapped too, which is how a replacement entered after the
        // last run is picked up. An extension of '' or '0' is stored as NULL, so one successor
        // does not appear under several spellings. The EXISTS condition keeps the update from
        // writing NULL where no successor exists.
        ambito.Esegui(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" M SET RIORDINOCODICEARTICOLO = ") +
                      nuovo.arg(QStringLiteral("N.CODICE")) + QStringLiteral(", RIORDINOESTENSIONECODICEART = ") +
                      nuovo.arg(QStringLiteral("NULLIF(NULLIF(N.ESTENSIONE, ''), '0')")) +
                      QStringLiteral(" WHERE EXISTS (SELECT 1 FROM ANAMAG N WHERE N.CODICEPRECEDENTE = M.CODICEARTICOLO "
                                     "AND COALESCE(N.ESTCODICEPRECEDENTE, '0') = COALESCE(M.ESTENSIONECODICEART, '0'))"));
        // Movements still without a code have no successor and are credited to their own article.
        // Those mapped earlier are not touched here, which keeps later runs short.
        ambito.Esegui(QStringLiteral("UPDATE ") + tabella +
                      QStringLiteral(" SET RIORDINOCODICEARTICOLO = CODICEARTICOLO, RIORDINOESTENSIONECODICEART = "
                                     "ESTENSIONECODICEART WHERE RIORDINOCODICEARTICOLO IS NULL"));
    }
    ambito.Conferma();
}

// Returns true when the run came to its end, and false when the order causals are missing, the
// user cancels or an error occurs; errors have been shown by then. The order of the steps is
// binding: check, emptying, mapping, orders, stock, proposals.
bool TCalcoloRiordino::esegui(const TCriterioRiordino& criterio, const TInchiestaRiordino& inchiesta, const QDate& oggi)
{
    TTabXForm* ctx = dm_.Contesto();
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction& tr = ctx->IBTransaction1;
    // nMon is the length of the window that gives QV2, nAut the months the proposal has to cover.
    // A fixed value of the criterion beats the inquiry for both, and a value of 0 or less becomes
    // 2.
    const int nMon = criterio.MesiFissi > 0 ? criterio.MesiFissi
                     : inchiesta.MesiMonitoraggio > 0 ? inchiesta.MesiMonitoraggio : 2;
    const int nAut = criterio.MesiFissi > 0 ? criterio.MesiFissi : inchiesta.MesiAutonomia > 0 ? inchiesta.MesiAutonomia : 2;

    const QStringList causaliOrdini = ListaCausaliRiordino(ctx->ValoreMTabX(QStringLiteral("CauOrdRiordino"), false));
    if (causaliOrdini.isEmpty()) {
        Avviso(kCausaliOrdini);
        return false;
    }
    if (!LiberaTabRiordin()) return false;

    // Without a parent window no progress is shown and avanzamento stays null, hence the tests
    // before each use. DopoRiga is still called in that case.
    std::unique_ptr<TElaborazioneFasi> avanzamento;
    if (finestra_) {
        avanzamento = std::make_unique<TElaborazioneFasi>(finestra_, nullptr, 3);
        avanzamento->Mostra(QStringLiteral("Inizializzazione elaborazione"));
    }
    // Unlike the order causals, an empty list does not stop the run: the stock phase then reads
    // the movements of every causal.
    const QStringList causaliMagazzino = ListaCausaliRiordino(
        criterio.CausaliMagazzinoTesto ? dm_.ValoreTabX(QStringLiteral("CauMagRiordino"), false)
              : ctx->ValoreMTabX(QStringLiteral("CauMagRiordino"), false));
    const QDate inizio = oggi.addMonths(-12);
    // addMonths stays within the month it reaches: 30 April less two months is the last day of
    // February. This day itself lies outside the window, because the sums compare with "greater
    // than".
    const QDate inizioMonitoraggio = oggi.addMonths(-nMon);
    // Starts at today, and phase 1 moves it back. If no order movement is found it stays there,
    // and the stock phase covers the whole twelve months.
    primoOrdine_ = oggi;

    // Rows done of rows counted, the bar moved; false once cancelled.
    auto avanza = [&](int fase, qint64 fatti, qint64 totale) {
        // Either the progress window or DopoRiga can end the run. DopoRiga is called even after
        // the window has reported a cancel, so it sees each row counted.
        bool continua = true;
        if (avanzamento) continua = avanzamento->Avanza(fatti, totale);
        if (DopoRiga && !DopoRiga(fase, fatti)) continua = false;
        return continua;
    };
    auto fallimento = [&](const QString& testo, const QString& dettaglio) {
        if (avanzamento) avanzamento->Nascondi();
        Errore(TestoErrore(testo, dettaglio));
    };

    // Has to come before phase 1, whose statement already reads the mapped columns.
    if (criterio.Mappatura) {
        try {
            preparaCodiciRiordino();
        } catch (const ErroreScrittura& e) {
            fallimento(kMappatura, e.testo());
            return false;
        } catch (const std::exception& e) {
            fallimento(kMappatura, QString::fromUtf8(e.what()));
            return false;
        }
    }

    // The proposal rows, by credited article, in the order first met.
    std::map<Chiave, size_t> indice;
    // The map holds positions in this vector, not pointers, because growing the vector moves its
    // elements. Both movement phases use the two together, which is how stock movements find the
    // row their article got from the orders.
    std::vector<TRigaRiordino> righe;

    // Runs one movement phase from statement to confirmation: read the summed rows, add them to
    // righe, write righe to RIORDIN. Returns false on cancel or after an error it has already
    // reported, and the caller must then stop.
    auto leggiMovimenti = [&](const TFaseMovimenti& f) -> bool {
        if (avanzamento) {
            avanzamento->Fase(f.numero, f.titolo);
            avanzamento->MostraAvanzamento();
        }
        // One row per article moved (and per credited article with the code
        // mapping): its movements summed, the twelve months and the
        // monitoring window, with the earliest date; then the article's
        // register and stock values, in the order the rows are credited.
        ParametriSql p{{"MAG", intero(dm_.MagazzinoCorrente)}, {"IDAP", intero(dm_.IDAperturaCorrente)},
                       {"DAL", f.dal}, {"AL", f.al}, {"MON", inizioMonitoraggio},
                       {"MAGP", intero(dm_.MagazzinoCorrente)}};
        // Conditions on the movements go inside the summing subquery, so they limit what is added
        // up. Those on the article, collected in condizioni, apply after the join with ANAMAG,
        // alias B.
        QString movimenti = QStringLiteral(" WHERE (A.MAGAZZINO = :MAG)");
        if (!f.causali.isEmpty()) movimenti += condizioneCausali(f.causali, p);
        movimenti += QStringLiteral(" AND (A.DATA >= :DAL) AND (A.DATA <= :AL)");
        QString condizioni = QStringLiteral(" WHERE (1 = 1)");
        if (!inchiesta.Classificazione1.isEmpty()) {
            condizioni += QStringLiteral(" AND (B.CLASSIFICAZIONE1 = :CL1)");
            p.emplace_back(QStringLiteral("CL1"), inchiesta.Classificazione1);
        }
        if (!inchiesta.Classificazione2.isEmpty()) {
            condizioni += QStringLiteral(" AND (B.CLASSIFICAZIONE2 = :CL2)");
            p.emplace_back(QStringLiteral("CL2"), inchiesta.Classificazione2);
        }
        if (criterio.FornitoriAlternativi) {
            // Active articles, or replaced ones; the supplier as main or
            // alternative supplier up to the inquiry's level.
            condizioni += QStringLiteral(" AND (B.STATUS IS NULL OR B.STATUS = 0 OR B.CODICESOSTITUENTE IS NOT NULL)");
            if (!inchiesta.Fornitore.isEmpty()) {
                condizioni += QStringLiteral(" AND ((B.FORNITORE = :FORN)");
                // With level 2 the supplier may stand in FORNITORE, INFO1 or INFO2; with level 0
                // the loop adds nothing. One :FORN parameter serves all the comparisons.
                for (int i = 1; i <= inchiesta.Livello && i <= 3; ++i)
                    condizioni += QStringLiteral(" OR (B.INFO%1 = :FORN)").arg(i);
                condizioni += QLatin1Char(')');
                p.emplace_back(QStringLiteral("FORN"), inchiesta.Fornitore);
            }
        } else if (!inchiesta.Fornitore.isEmpty()) {
            condizioni += QStringLiteral(" AND (B.FORNITORE = :FORN)");
            p.emplace_back(QStringLiteral("FORN"), inchiesta.Fornitore);
        }
        // With the mapping the sums are grouped by credited article and by the article moved. Each
        // article moved keeps a row of its own for the join with the register, and those of one
        // credited article are added together in righe.
        const QString mappate = criterio.Mappatura ? QStringLiteral("A.RIORDINOCODICEARTICOLO, A.RIORDINOESTENSIONECODICEART, ") : QString();
        const QString quantita = QStringLiteral("COALESCE(A.") % f.quantita % QStringLiteral(", 0)");
        // One pass gives both quantities. With a window starting on 15 March, a movement of that
        // day counts in QTA alone, one of the 16th in QTA and in QMON.
        const QString somme =
            QStringLiteral("(SELECT ") % mappate %
            QStringLiteral("A.CODICEARTICOLO, A.ESTENSIONECODICEART, MIN(A.DATA) DATA, SUM(") % quantita %
            QStringLiteral(") QTA, SUM(IIF(A.DATA > :MON, ") % quantita % QStringLiteral(", 0)) QMON FROM ") % f.tabella %
            QStringLiteral(" A") % movimenti % QStringLiteral(" GROUP BY ") % mappate %
            QStringLiteral("A.CODICEARTICOLO, A.ESTENSIONECODICEART) A");
        // The analysis kind of the extended inquiry: whether the movement's
        // article moved between the inquiry's dates (1 for every row otherwise).
        QString analisi = QStringLiteral("1");
        // Kind 1 asks whether the article had stock movements between the two dates, with the
        // stock causals if there are any; kind 2 whether it had order movements with causal OC.
        if (criterio.TipiEstesi && (inchiesta.TipoAnalisi == 1 || inchiesta.TipoAnalisi == 2)) {
            p.emplace_back(QStringLiteral("MAGA"), intero(dm_.MagazzinoCorrente));
            p.emplace_back(QStringLiteral("ADAL"), inchiesta.InizioAnalisi);
            p.emplace_back(QStringLiteral("AAL"), inchiesta.FineAnalisi);
            QString causali;
            if (inchiesta.TipoAnalisi == 2) {
                causali = QStringLiteral(" AND X.CAUSALE = 'OC'");
            } else if (!causaliMagazzino.isEmpty()) {
                QStringList nomi;
                for (int i = 0; i < causaliMagazzino.size(); ++i) {
                    // Named CAUA so as not to clash with the CAU parameters condizioneCausali may
                    // have put in the same list.
                    nomi << QStringLiteral(":CAUA%1").arg(i);
                    p.emplace_back(QStringLiteral("CAUA%1").arg(i), causaliMagazzino.at(i));
                }
                causali = QStringLiteral(" AND X.CAUSALE IN (") + nomi.join(QLatin1Char(',')) + QLatin1Char(')');
            }
            // A column of 1 or 0 instead of a condition, because rows left out must still be read
            // for the first order date. IS NOT DISTINCT FROM also matches two NULL extensions,
            // which a plain equals would not.
            analisi = QStringLiteral("IIF(EXISTS (SELECT 1 FROM ") %
                      (inchiesta.TipoAnalisi == 2 ? QStringLiteral("MOVORD") : QStringLiteral("MOVMAG")) %
                      QStringLiteral(" X WHERE X.MAGAZZINO = :MAGA AND X.CODICEARTICOLO = A.CODICEARTICOLO AND "
                                     "X.ESTENSIONECODICEART IS NOT DISTINCT FROM A.ESTENSIONECODICEART") %
                      causali % QStringLiteral(" AND X.DATA >= :ADAL AND X.DATA <= :AAL), 1, 0)");
        }
        // Covers the whole phase. The ways out on cancel or error leave it without reaching
        // Conferma, so the rows of the phase are not confirmed.
        TAmbitoScrittura ambito(db, tr);
        // Declared outside the try so that the handler for database errors can still save the
        // statement.
        QString sqlLettura;
        try {
            // Who gets the movement: the mapped code, the register's substitute, or the article
            // itself. A NULL substitute makes the comparison with '' unknown, so IIF falls to the
            // article's own code just as for an empty one.
            const QString accredito =
                criterio.Mappatura ? QStringLiteral("SELECT A.DATA, A.RIORDINOCODICEARTICOLO CODICEARTICOLO, "
                                                    "A.RIORDINOESTENSIONECODICEART ESTENSIONECODICEART, ")
                : criterio.AccreditaSostituto
                    ? QStringLiteral(
                          "SELECT A.DATA, IIF(B.CODICESOSTITUENTE <> '', B.CODICESOSTITUENTE, A.CODICEARTICOLO) "
                          "CODICEARTICOLO, IIF(B.ESTCODICESOSTITUENTE <> '', B.ESTCODICESOSTITUENTE, "
                          "A.ESTENSIONECODICEART) ESTENSIONECODICEART, ")
                    : QStringLiteral("SELECT A.DATA, A.CODICEARTICOLO, A.ESTENSIONECODICEART, ");
            // The fields are read by position below, 0 for the date up to 16 for ANALIZZA, so a
            // column added or moved here shifts those numbers. The inner join drops movements of
            // articles not in ANAMAG, while the left join keeps articles without a stock row.
            sqlLettura = accredito %
                         QStringLiteral("A.QTA, B.DESCRIZIONE1, B.CODICE2, B.FORNITORE, B.STATUS, "
                                        "C.QUANTITAPRESENTE, C.ORDINICLI, C.ORDINIFOR, C.QUANTITADIFETT, "
                                        "B.INFO1, B.INFO2, B.INFO3, A.QMON, ") %
                         analisi % QStringLiteral(" ANALIZZA FROM ") %
                         somme %
                         QStringLiteral(" JOIN ANAMAG B ON (A.CODICEARTICOLO = B.CODICE) AND (COALESCE(A.ESTENSIONECODICEART, "
                                        "'0') = COALESCE(B.ESTENSIONE, '0')) LEFT JOIN PROGMAG C ON (B.CODICE = C.CODICE) "
                                        "AND (COALESCE(B.ESTENSIONE, '0') = COALESCE(C.ESTENSIONE, '0')) AND "
                                        "(C.MAGAZZINO = :MAGP) AND (C.IDAPERTURA = :IDAP)") %
                         condizioni % QStringLiteral(" ORDER BY ") % f.ordine;
            // Done before the statement runs, and so also when nothing fails.
            if (!f.file.isEmpty()) SalvaErroreSql(sqlLettura, p, QString(), f.file);
            // Read whole first: the count of the progress bar.
            std::vector<std::vector<plat::Value>> lette;
            {
                plat::Statement s(&db, &tr);
                ImpostaIstruzione(s, sqlLettura, p);
                for (s.execQuery(); !s.eof(); s.next()) {
                    std::vector<plat::Value> v;
                    v.reserve(17);
                    // 17 is the number of columns selected above and must change with them.
                    for (int c = 0; c < 17; ++c) v.push_back(s.field(c));
                    lette.push_back(std::move(v));
                }
                s.close();
            }
            const qint64 totale = qint64(lette.size());
            qint64 fatti = 0;
            std::vector<size_t> toccate;
            for (const std::vector<plat::Value>& campi : lette) {
                auto field = [&campi](int c) -> const plat::Value& { return campi[size_t(c)]; };
                const QDate data = field(0).asDate();
                const Chiave chiave{field(1).asString(), field(2).asString()};
                const double q = field(3).asFloat();
                // The date is the earliest of its group, so the minimum over the rows is the first
                // order date among the articles the inquiry selects. An invalid date is passed
                // over.
                if (f.numero == 1 && data.isValid() && data < primoOrdine_) primoOrdine_ = data;
                // An article outside the analysis kind still moves the first
                // order date, and is left out.
                if (field(16).asInteger() == 0) {
                    // Counted as done although it is skipped, otherwise the progress would never
                    // reach the total.
                    ++fatti;
                    if (!avanza(f.numero, fatti, totale)) {
                        if (avanzamento) avanzamento->Nascondi();
                        return false;
                    }
                    continue;
                }
                // Looked up by credited article, so the movements of a replaced article end up in
                // the row of its successor whenever the criterion credits them there.
                auto it = indice.find(chiave);
                if (it == indice.end()) {
                    TRigaRiordino r;
                    r.codice = chiave.first;
                    r.estensione = chiave.second;
                    const plat::Value qp = field(8), qc = field(9), qf = field(10), qd = field(11);
                    // Theoretical availability: 10 present, 5 on order from suppliers, 8 ordered
                    // by customers and 1 defective give 10+5-8-1 = 6. Field 9 is the customers'
                    // figure and field 10 the suppliers'.
                    const double qt = qp.asFloat() + qf.asFloat() - qc.asFloat() - qd.asFloat();
                    // A NULL status counts as 0, not blocked. Status 1 always blocks the proposal
                    // row, status 3 just under a criterion with BloccaSostituiti.
                    const int stato = field(7).isNull() ? 0 : field(7).asInteger();
                    // These values are settled by the first row met for the article. Later rows,
                    // those of the stock phase included, add quantities and nothing else.
                    r.valori = {{"CODICE", r.codice},
                                {"ESTENSIONECODICE", estensioneONull(r.estensione)},
                                {"CODICEARTICOLO2", testoONull(field(5).asString())},
                                {"DESCRIZIONE", testoONull(field(4).asString())},
                                {"QUANTITAPRESENTE", numeroONull(qp)},
                                {"ORDINATOAFORNITORE", numeroONull(qf)},
                                {"ORDINATODACLIENTE", numeroONull(qc)},
                                {"DISPONIBILITATEORICA", qt},
                                {"CODICEFORNITORE", testoONull(field(6).asString())},
                                {"BLOCCATO", stato == 1 || (criterio.BloccaSostituiti && stato == 3)
                                                 ? QStringLiteral("1")
                                                 : QStringLiteral("0")},
                                {"QUANTITADIFETTOSA", qd.isNull() ? 0.0 : qd.asFloat()}};
                    if (criterio.FornitoriAlternativi) {
                        // The main and alternative suppliers with their prices
                        // when the inquiry asks for them.
                        const QString principale = field(6).asString();
                        // The price is 0 when the inquiry does not ask for it, which avoids a
                        // search for each article and the need for the price causals.
                        r.valori.emplace_back(QStringLiteral("PRFORN"),
                                              inchiesta.MostraPrezzo[0]
                                                  ? PrezzoFornitore(principale, r.codice, r.estensione)
                                                  : 0.0);
                        for (int i = 1; i <= 3; ++i) {
                            // 11 + i reaches fields 12 to 14, INFO1 to INFO3.
                            const QString alternativo = field(11 + i).asString();
                            r.valori.emplace_back(QStringLiteral("FORN%1").arg(i), testoONull(alternativo));
                            r.valori.emplace_back(QStringLiteral("PRFORN%1").arg(i),
                                                  inchiesta.MostraPrezzo[i]
                                                      ? PrezzoFornitore(alternativo, r.codice, r.estensione)
                                                      : 0.0);
                        }
                    }
                    // The size before the insertion is the position the new row takes on the next
                    // line, so the two lines must keep this order.
                    it = indice.emplace(chiave, righe.size()).first;
                    righe.push_back(std::move(r));
                }
                TRigaRiordino& r = righe[it->second];
                if (toccate.empty() || toccate.back() != it->second) toccate.push_back(it->second);
                r.monitoraggio += field(15).asFloat();
                r.dodiciMesi += q;
                ++fatti;
                // A cancel here comes before the first write of the phase, since RIORDIN is
                // written after this loop has ended.
                if (!avanza(f.numero, fatti, totale)) {
                    if (avanzamento) avanzamento->Nascondi();
                    return false;
                }
            }
            // What the phase read, written: new rows inserted with their
            // quantities, rows of an earlier phase increased by them.
            for (TRigaRiordino& r : righe) {
                // A row written by the order phase that got no stock movement needs no update. A
                // row not yet in RIORDIN is inserted even if its sums are 0.
                if (r.monitoraggio == 0 && r.dodiciMesi == 0 && r.scritta) continue;
                if (!r.scritta) {
                    ParametriSql v = r.valori;
                    v.emplace_back(f.colonnaMonitoraggio, r.monitoraggio);
                    v.emplace_back(f.colonnaDodiciMesi, r.dodiciMesi);
                    QStringList colonne;
                    for (const auto& [c, _] : v) colonne << c;
                    // The insertion names just the columns of the current phase. An article met
                    // first in the stock phase of the Vorna criterion thus gets its main
                    // quantities from the merge further down.
                    ambito.Esegui(TestoInserimento(QStringLiteral("RIORDIN"), colonne), v);
                } else {
                    const QString& m = f.colonnaMonitoraggio;
                    const QString& d = f.colonnaDodiciMesi;
                    // Adds to what is stored. COALESCE is needed because the columns may still be
                    // NULL, as the temporary ones of a row inserted by the order phase, and NULL
                    // plus a number stays NULL. An empty extension needs the IS NULL form, since
                    // "= NULL" matches no row.
                    ambito.Esegui(QStringLiteral("UPDATE RIORDIN SET ") % m % QStringLiteral(" = COALESCE(") % m %
                                      QStringLiteral(", 0) + :QV2, ") % d % QStringLiteral(" = COALESCE(") % d %
                                      QStringLiteral(", 0) + :Q12 WHERE (CODICE = :CODICE) AND ") +
                                      (r.estensione.isEmpty() ? QStringLiteral("(ESTENSIONECODICE IS NULL)")
                                                              : QStringLiteral("(ESTENSIONECODICE = :EST)")),
                                  r.estensione.isEmpty()
                                      ? ParametriSql{{"QV2", r.monitoraggio}, {"Q12", r.dodiciMesi}, {"CODICE", r.codice}}
                                      : ParametriSql{{"QV2", r.monitoraggio},
                                                     {"Q12", r.dodiciMesi},
                                                     {"CODICE", r.codice},
                                                     {"EST", r.estensione}});
                }
            }
            // Comes after the loop because it compares the columns just filled: 40 from orders and
            // 55 from stock leave 55, not 95. The COALESCE calls matter because MAXVALUE gives
            // NULL as soon as one argument is NULL.
            if (criterio.MagazzinoDodiciMesi && f.numero == 2)
                // Each quantity the larger of its order and stock figures.
                ambito.Esegui(QStringLiteral(
                    "UPDATE RIORDIN SET QVENDUTAULTIMI2MESI = MAXVALUE(COALESCE(QVENDUTAULTIMI2MESI, 0), "
                    "COALESCE(QVENDUTAULTIMI2MESITMP, 0)), QORDMEDIAULTIMI12MESI = "
                    "MAXVALUE(COALESCE(QORDMEDIAULTIMI12MESI, 0), COALESCE(QORDMEDIAULTIMI12MESITMP, 0))"));
            ambito.Conferma();
            // Marked after the confirmation, so scritta means stored. Without the reset the stock
            // phase would add the order quantities a second time.
            for (TRigaRiordino& r : righe) {
                r.scritta = true;
                r.monitoraggio = r.dodiciMesi = 0;
            }
            return true;
        } catch (const ErroreScrittura& e) {
            fallimento(kPopolamento, e.testo());
        } catch (const TCausaliPrezzoMancanti&) {
            if (avanzamento) avanzamento->Nascondi();
            Errore(kCausaliPrezzo);
        } catch (const plat::DbError& e) {
            // Saves the reading statement with its parameters before the message appears. Write
            // errors have their own handler above and do not come here.
            SalvaErroreSql(sqlLettura, p);
            fallimento(kPopolamento, e.text());
        } catch (const std::exception& e) {
            fallimento(kPopolamento, QString::fromUtf8(e.what()));
        }
        return false;
    };

    // Phase 1: the order movements of twelve months, articles without a
    // replacement first, so that a current article takes its proposal row
    // from its own values before the movements of those it replaced.
    // With the code mapping the movements are read by credited article.
    if (!leggiMovimenti({1, QStringLiteral("Lettura mov. ord."), QStringLiteral("MOVORD"),
                         QStringLiteral("QUANTITAORDINATA"), inizio, oggi, causaliOrdini,
                         // the credited article's own movements first: its row takes
                         // its own description, supplier and stock
                         criterio.Mappatura
                             ? QStringLiteral("A.RIORDINOCODICEARTICOLO, A.RIORDINOESTENSIONECODICEART, "
                                              "IIF(A.CODICEARTICOLO = A.RIORDINOCODICEARTICOLO, 0, 1)")
                         : criterio.AccreditaSostituto
                             ? QStringLiteral("B.CODICESOSTITUENTE NULLS FIRST, A.CODICEARTICOLO, A.ESTENSIONECODICEART")
                             : QStringLiteral("A.CODICEARTICOLO, A.ESTENSIONECODICEART"),
                         criterio.FileFase1}))
        return false;
    // Phase 2: the stock movements up to the first order date; with the code
    // mapping those of the whole twelve months, into the accumulators.
    TFaseMovimenti magazzino{2, QStringLiteral("Lettura mov. mag."), QStringLiteral("MOVMAG"), QStringLiteral("QUANTITA"),
                             inizio, criterio.MagazzinoDodiciMesi ? oggi : primoOrdine_, causaliMagazzino,
                             criterio.Mappatura ? QStringLiteral("A.RIORDINOCODICEARTICOLO, A.RIORDINOESTENSIONECODICEART")
                                                : QStringLiteral("A.CODICEARTICOLO, A.ESTENSIONECODICEART"),
                             criterio.FileFase2};
    // The stock figures cover the same twelve months as the orders, so adding them to the order
    // columns would mix the two. They go to the temporary columns, which phase 2 merges at its
    // end.
    if (criterio.MagazzinoDodiciMesi) {
        magazzino.colonnaMonitoraggio = QStringLiteral("QVENDUTAULTIMI2MESITMP");
        magazzino.colonnaDodiciMesi = QStringLiteral("QORDMEDIAULTIMI12MESITMP");
    }
    // The description of this phase copies primoOrdine_ as its last day, so it can be built only
    // once phase 1 has finished.
    if (!leggiMovimenti(magazzino)) return false;

    // Phase 3: the proposal rule; the extended inquiry's supplier list of
    // every article asks for none.
    if (criterio.TipiEstesi && inchiesta.TipoVisualizzazione == 1 && inchiesta.TipoEsposizione != 1) {
        // The run counts as successful, but QORDMEDIAULTIMI12MESI still holds the twelve-month
        // total here, since phase 3 is what turns it into the monthly average.
        if (avanzamento) avanzamento->Nascondi();
        return true;
    }
    if (avanzamento) {
        avanzamento->Fase(3, QStringLiteral("Calcolo proposte di riordino"));
        avanzamento->MostraAvanzamento();
    }
    try {
        TAmbitoScrittura ambito(db, tr);
        struct TLetta {
            QString codice, estensione;
            double q12, qv2, qt;
        };
        std::vector<TLetta> lette;
        {
            plat::Statement s(&db, &tr);
            // Rows without any quantity in twelve months are passed over, and this run gives them
            // no trend, class or proposal. The result is read whole before the updates start,
            // because they overwrite the very column this condition tests.
            s.setSql(QStringLiteral("SELECT CODICE, ESTENSIONECODICE, QORDMEDIAULTIMI12MESI, QVENDUTAULTIMI2MESI, "
                                    "DISPONIBILITATEORICA FROM RIORDIN WHERE COALESCE(QORDMEDIAULTIMI12MESI, 0) > 0 "
                                    "ORDER BY CODICE, ESTENSIONECODICE"));
            for (s.execQuery(); !s.eof(); s.next())
                lette.push_back({s.field(0).asString(), s.field(1).asString(), s.field(2).asFloat(),
                                 s.field(3).asFloat(), s.field(4).asFloat()});
            s.close();
        }
        qint64 fatti = 0;
        for (const TLetta& l : lette) {
            const TPropostaRiordino pr = CalcolaPropostaRiordino(l.q12, l.qv2, l.qt, nAut);
            // The total is replaced by its monthly average, so this phase may run just once per
            // filling: 120 becomes 10, and a second pass would make it 0.83. With TP unset the
            // average is stored as 0 and the other four columns as NULL.
            ParametriSql v{{"QM", pr.QM},
                           {"TP", pr.TP ? QVariant(*pr.TP) : QVariant()},
                           {"CLASSE", pr.TP ? QVariant(pr.Classe) : QVariant()},
                           {"TC", pr.TP ? QVariant(pr.TC) : QVariant()},
                           {"PR", pr.TP ? QVariant(pr.PR) : QVariant()},
                           {"CODICE", l.codice}};
            QString sql = QStringLiteral("UPDATE RIORDIN SET QORDMEDIAULTIMI12MESI = :QM, TRENDPERC = :TP, CLASSETREND = "
                                         ":CLASSE, TRENDCALCOLI = :TC, PROPOSTARIORDINO = :PR WHERE (CODICE = :CODICE) AND ");
            // Rows without an extension were stored with NULL, so they have to be found with IS
            // NULL.
            if (l.estensione.isEmpty()) {
                sql += QStringLiteral("(ESTENSIONECODICE IS NULL)");
            } else {
                sql += QStringLiteral("(ESTENSIONECODICE = :EST)");
                v.emplace_back(QStringLiteral("EST"), l.estensione);
            }
            ambito.Esegui(sql, v);
            ++fatti;
            // A cancel here leaves the proposals unconfirmed, while the quantities of the first
            // two phases are already stored in RIORDIN.
            if (!avanza(3, fatti, qint64(lette.size()))) {
                if (avanzamento) avanzamento->Nascondi();
                return false;
            }
        }
        // One confirmation for all the proposals, so they are not stored for a part of the
        // articles.
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        fallimento(kProposte, e.testo());
        return false;
    } catch (const std::exception& e) {
        fallimento(kProposte, QString::fromUtf8(e.what()));
        return false;
    }
    if (avanzamento) avanzamento->Nascondi();
    return true;
}

} // namespace warf
