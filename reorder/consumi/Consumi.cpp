/*
 * Works out reorder quantities for the articles of the current warehouse from their past
 * consumption, and declares the tables that hold the parameters and the results. The small rule
 * functions turn dates, the list of causes and the planning months into plain values without
 * touching the database, and CalcolaTrend feeds them with query results and stores one RIORDMAG
 * row per article. MarcaMovimentiRecenti is a separate step that rewrites CLASSIFICAZIONE3 in
 * ANAMAG, a field CalcolaTrend can filter on, so running it first changes which articles such an
 * analysis selects. Both operations work on the database and transaction of the data module's
 * context, and report problems to the user as well as through their return value.
 */
#include "reorder/consumi/Consumi.h"

#include <QStringBuilder>
#include <cmath>
#include <map>
#include <vector>

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const char* const kQta = "DECIMAL(15,3)";

} // namespace

// Kept apart from the base tables but also run at the end of DichiaraSchemaConsumi. The INSERT in
// CalcolaTrend names ORDINIFOR, so RIORDMAG must have this column before a calculation runs.
void DichiaraColonneAggiunteConsumi(Schema& s)
{
    s.addColumns(QStringLiteral("INTRIO2"), {Colonna("CLASSIF3", "VARCHAR(10)")});
    s.addColumns(QStringLiteral("RIORDMAG"), {Colonna("ORDINIFOR", "DECIMAL(15,2)")});
}

void DichiaraSchemaConsumi(Schema& s)
{
    s.addColumns(QStringLiteral("INTRIO2"),
                 {Colonna("ID", "INTEGER", true), Colonna("TITOLOELABORAZIONE", "VARCHAR(64)"), Colonna("DATA", "DATE"),
                  Colonna("FORNITORE", "VARCHAR(10)"), Colonna("ESTENSIONECODICE", "VARCHAR(20)"),
                  Colonna("DATAMOVRECINIZIO", "DATE"), Colonna("DATAMOVRECFINE", "DATE"),
                  Colonna("TIPOMOVIMENTIANALIZZATI", "VARCHAR(1)"), Colonna("DATAANALISIINIZIO", "DATE"),
                  Colonna("DATAANALISIFINE", "DATE")});
    ChiavePrimaria(s, QStringLiteral("INTRIO2"), {QStringLiteral("ID")});
    s.generator(QStringLiteral("IDINTRIO2COUNTER"));
    // Quantities read from stock or summed from movements use kQta, while the values derived from
    // the monthly average are DOUBLE PRECISION: 10 consumed in 3 months has no exact three-decimal
    // form.
    s.addColumns(QStringLiteral("RIORDMAG"),
                 {Colonna("ID", "INTEGER", true), Colonna("IDINTRIO2", "INTEGER"), Colonna("CODICEARTICOLO", "VARCHAR(30)"),
                  Colonna("ESTENSIONECODICE", "VARCHAR(20)"), Colonna("QUANTITAPRESENTE", kQta),
                  Colonna("QUANTITAUTILE", kQta), Colonna("CONSUMOPERIODOANALISI", kQta),
                  Colonna("CONSUMOMENSILE", "DOUBLE PRECISION"), Colonna("QUANTITADIRIORDINO", "DOUBLE PRECISION"),
                  Colonna("QUANTITADARIORDINARE", "DOUBLE PRECISION"), Colonna("NUMEROCLIENTI", "INTEGER")});
    ChiavePrimaria(s, QStringLiteral("RIORDMAG"), {QStringLiteral("ID")});
    // CalcolaTrend writes the Id of its analysis into IDINTRIO2 on each row, so this index serves
    // lookups of the rows of one analysis.
    s.addIndex(QStringLiteral("RIORDMAG"), {QStringLiteral("RIORDMAG_ANALISI"), {QStringLiteral("IDINTRIO2")}});
    // CalcolaTrend draws the row IDs from this generator by name inside its SQL text, so the two
    // names must change together.
    s.generator(QStringLiteral("IDRIORDMAGCOUNTER"));
    s.addColumns(QStringLiteral("FORNITOMESIORD"),
                 {Colonna("CODICEFORNITORE", "VARCHAR(10)"), Colonna("MESICONSEGNA", "INTEGER"),
                  Colonna("MESIRIPETIZIONEORDINE", "INTEGER"), Colonna("MESIAUTONOMIAMINIMA", "INTEGER"),
                  Colonna("MESIAUTONOMIADOPORIORDINO", "INTEGER")});
    DichiaraColonneAggiunteConsumi(s);
}

// ------------------------------------------------------------------ rules

int MesiPeriodoConsumo(const QDate& inizio, const QDate& fine)
{
    // Zero doubles as the "no usable period" answer, which CalcolaTrend refuses before it divides
    // by the months.
    if (!inizio.isValid() || !fine.isValid()) return 0;
    // Rounds to the nearest month rather than counting calendar months: 1 January to 31 March 2023
    // is 89 days, 89 / 30.4375 = 2.92, so 3. A span of 15 days gives 0.49 and therefore 0, while
    // 16 days gives 1. The absolute value makes the order of the two dates irrelevant to the
    // count.
    return int(std::lround(double(std::llabs(inizio.daysTo(fine))) / 30.4375));
}

// Splits a comma-separated parameter into at most five trimmed causes, in the order written and
// with duplicates kept: "A, B,,C" gives A, B, C. A text of commas and blanks gives an empty list,
// which the caller has to handle.
QStringList CausaliConsumo(const QString& valore)
{
    QStringList causali;
    for (const QString& c : valore.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = c.trimmed();
        // SkipEmptyParts drops only parts with no characters at all; a part made of blanks becomes
        // empty after trimming and has to be dropped here.
        if (!t.isEmpty()) causali << t;
        if (causali.size() == 5) break;
    }
    return causali;
}

// The monthly average is multiplied by the sum of the three planning periods, then the stock
// present is subtracted. With qv 120, mesi 6, d 1, a 2, r 1 and qp 50: CM is 20, QR is 80 and QDR
// is 30. QDR is not clamped, so a stock of 100 would give -20, meaning a surplus.
TRiordinoConsumo CalcolaRiordinoConsumo(double qv, int mesi, int d, int a, int r, double qp)
{
    TRiordinoConsumo x;
    // Guards the division below; the caller then gets the default-constructed result.
    if (mesi <= 0) return x;
    x.CM = qv / mesi;
    x.QR = x.CM * (d + a + r);
    x.QDR = x.QR - qp;
    return x;
}

// ------------------------------------------------------------------ the trend calculation

TCalcoloConsumi::TCalcoloConsumi(TDataModuleWarf& dm) : dm_(dm) {}

// Returns the number of rows inserted, or -1 after a refused input or an error. Zero is a valid
// outcome: no article matched the filters. The input checks all come before the first write, so a
// refused analysis leaves the existing rows alone even when Reset is set.
int TCalcoloConsumi::CalcolaTrend(const TAnalisiConsumi& analisi)
{
    TTabXForm* ctx = dm_.Contesto();
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction& tr = ctx->IBTransaction1;
    const int mesi = MesiPeriodoConsumo(analisi.Inizio, analisi.Fine);
    const QString testoCausali = ctx->ValoreTabX(QStringLiteral("IntRio2CausaliDec"), true);
    if (testoCausali.trimmed().isEmpty()) {
        Avviso(QStringLiteral("Impostare prima causali Dec"));
        return -1;
    }
    // Reached by an invalid date, but also by a valid period too short to round up to one month.
    if (mesi == 0) {
        Avviso(QStringLiteral("Controllare data inizio e data fine analisi"));
        return -1;
    }
    const QStringList causali = CausaliConsumo(testoCausali);
    // Differs from the blank test above: a text such as ", ," is not blank yet yields no cause,
    // and the IN list built later needs at least one.
    if (causali.isEmpty()) {
        Avviso(QStringLiteral("Impostare prima causali dec"));
        return -1;
    }
    // One filter is enough. Each one that is set adds its own AND condition to the article query;
    // with none, the query would take every article of the warehouse and opening.
    if (analisi.Fornitore.isEmpty() && analisi.Estensione.isEmpty() && analisi.Classif3.isEmpty()) {
        Avviso(QStringLiteral("Impostare valori fornitore o estensione codice"));
        return -1;
    }
    // The planning months: the user's, or the supplier's when it has them.
    int mesiPiano[3] = {0, 0, 0};
    // Slot order is delivery, autonomy after reorder, order repetition; the supplier query lists
    // its columns in the same order and the slots are passed on as d, a and r.
    const char* nomi[3] = {"IntRio2MesiConsegna", "IntRio2MesiAutonomiaDopoRio", "IntRio2MesiRipOrdine"};
    for (int i = 0; i < 3; ++i) {
        const QString t = ctx->ValoreTabX(QString::fromLatin1(nomi[i]), true).trimmed();
        // An empty parameter counts as 0 months, whereas text that is not an integer, such as
        // "2.5", stops the calculation.
        bool ok = t.isEmpty();
        if (!t.isEmpty()) mesiPiano[i] = t.toInt(&ok);
        if (!ok) {
            Avviso(QStringLiteral("Attenzione: il parametro %1 deve essere un numero intero di mesi").arg(QLatin1String(nomi[i])));
            return -1;
        }
    }
    try {
        // The deletion has no WHERE, so it removes the rows of all analyses, not just this one. It
        // has its own scope and its own Conferma, separate from the inserts that follow.
        if (analisi.Reset) {
            TAmbitoScrittura reset(db, tr);
            reset.Esegui(QStringLiteral("DELETE FROM RIORDMAG"));
            reset.Conferma();
        }
        TAmbitoScrittura ambito(db, tr);
        if (!analisi.Fornitore.isEmpty()) {
            plat::Statement s(&db, &tr);
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT COALESCE(MESICONSEGNA, 0), COALESCE(MESIAUTONOMIADOPORIORDINO, 0), "
                                             "COALESCE(MESIRIPETIZIONEORDINE, 0) FROM FORNITOMESIORD WHERE CODICEFORNITORE = :F"),
                              {{QStringLiteral("F"), analisi.Fornitore}});
            // A supplier row replaces all three values, with a NULL column counting as 0. Without
            // a row the parameters read above stay in force.
            for (s.execQuery(); !s.eof(); s.next())
                for (int i = 0; i < 3; ++i) mesiPiano[i] = s.field(i).asInteger();
            s.close();
        }
        // The consumption of the period per article, one statement.
        const QString magazzino = dm_.MagazzinoCorrente;
        // Keyed by article code and extension, holding the summed quantity and the number of
        // distinct customers. The query groups on the extension with NULL turned to empty, so each
        // key arrives once and the assignment overwrites nothing.
        std::map<std::pair<QString, QString>, std::pair<double, int>> consumi;
        {
            ParametriSql p{{QStringLiteral("MAG"), magazzino.toInt()},
                           {QStringLiteral("DAL"), analisi.Inizio},
                           {QStringLiteral("AL"), analisi.Fine}};
            QStringList segni;
            // Each cause becomes a bound parameter: two causes give ":C0,:C1" in the IN list, with
            // the values added under the names C0 and C1.
            for (int i = 0; i < causali.size(); ++i) {
                segni << QStringLiteral(":C%1").arg(i);
                p.emplace_back(QStringLiteral("C%1").arg(i), causali.at(i));
            }
            plat::Statement s(&db, &tr);
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, ''), SUM(QUANTITA), "
                                             "COUNT(DISTINCT CODICECLIENTE) FROM MOVMAG WHERE MAGAZZINO = :MAG AND CAUSALE IN (") %
                                  segni.join(QLatin1Char(',')) %
                                  QStringLiteral(") AND DATA >= :DAL AND DATA <= :AL GROUP BY 1, 2"),
                              p);
            for (s.execQuery(); !s.eof(); s.next())
                consumi[{s.field(0).asString(), s.field(1).asString()}] = {s.field(2).asFloat(), s.field(3).asInteger()};
            s.close();
        }
        // The articles of the warehouse and opening, extensions compared
        // with NULL as empty.
        struct TArticolo {
            QString codice, estensione;
            double qp;
            // Held as a database value rather than a number so that NULL stays distinct from 0 up
            // to the INSERT.
            plat::Value ordiniFor;
            double utile;
        };
        std::vector<TArticolo> articoli;
        {
            // The inner join leaves out stock rows with no matching ANAMAG record, which also
            // supplies the supplier and classification filters.
            ParametriSql p{{QStringLiteral("MAG"), magazzino.toInt()}, {QStringLiteral("IDAP"), dm_.IDAperturaCorrente.toInt()}};
            // The usable quantity by the data module's own expression, on the row read.
            QString sql = QStringLiteral("SELECT P.CODICE, COALESCE(P.ESTENSIONE, ''), COALESCE(P.QUANTITAPRESENTE, 0), P.ORDINIFOR, ") +
                          dm_.EspressioneQUtileMag(QStringLiteral("P")) +
                          QStringLiteral(" FROM PROGMAG P JOIN ANAMAG A ON A.CODICE = P.CODICE AND COALESCE(A.ESTENSIONE, '') = "
                                         "COALESCE(P.ESTENSIONE, '') WHERE P.MAGAZZINO = :MAG AND P.IDAPERTURA = :IDAP");
            if (!analisi.Estensione.isEmpty()) {
                sql += QStringLiteral(" AND COALESCE(P.ESTENSIONE, '') = :EST");
                p.emplace_back(QStringLiteral("EST"), analisi.Estensione);
            }
            if (!analisi.Fornitore.isEmpty()) {
                sql += QStringLiteral(" AND A.FORNITORE = :F");
                p.emplace_back(QStringLiteral("F"), analisi.Fornitore);
            }
            if (!analisi.Classif3.isEmpty()) {
                sql += QStringLiteral(" AND A.CLASSIFICAZIONE3 = :CL3");
                p.emplace_back(QStringLiteral("CL3"), analisi.Classif3);
            }
            plat::Statement s(&db, &tr);
            ImpostaIstruzione(s, sql + QStringLiteral(" ORDER BY P.CODICE, P.ESTENSIONE"), p);
            // The list is read completely and the statement closed before the first INSERT. The
            // braces follow the field order of TArticolo, which must match the column order of the
            // SELECT.
            for (s.execQuery(); !s.eof(); s.next())
                articoli.push_back(
                    {s.field(0).asString(), s.field(1).asString(), s.field(2).asFloat(), s.field(3), s.field(4).asFloat()});
            s.close();
        }
        int scritte = 0;
        for (const TArticolo& a : articoli) {
            // Articles without movements in the period still get a row, with zero consumption and
            // no customers. With 12 pieces in stock, QR is then 0 and QDR is -12.
            const auto it = consumi.find({a.codice, a.estensione});
            const double qv = it == consumi.end() ? 0 : it->second.first;
            const int clienti = it == consumi.end() ? 0 : it->second.second;
            const TRiordinoConsumo r = CalcolaRiordinoConsumo(qv, mesi, mesiPiano[0], mesiPiano[1], mesiPiano[2], a.qp);
            // An empty extension is written as NULL, so readers of RIORDMAG have to treat NULL as
            // empty, as the queries above do.
            ambito.Esegui(QStringLiteral("INSERT INTO RIORDMAG (ID, IDINTRIO2, CODICEARTICOLO, ESTENSIONECODICE, "
                                         "QUANTITAPRESENTE, QUANTITAUTILE, ORDINIFOR, CONSUMOPERIODOANALISI, CONSUMOMENSILE, "
                                         "QUANTITADIRIORDINO, QUANTITADARIORDINARE, NUMEROCLIENTI) VALUES "
                                         "(GEN_ID(IDRIORDMAGCOUNTER, 1), :IDI, :C, :E, :QP, :QU, :OF, :QV, :CM, :QR, :QDR, :NC)"),
                          {{QStringLiteral("IDI"), analisi.Id},
                           {QStringLiteral("C"), a.codice},
                           {QStringLiteral("E"), a.estensione.isEmpty() ? QVariant() : QVariant(a.estensione)},
                           {QStringLiteral("QP"), a.qp},
                           {QStringLiteral("QU"), a.utile},
                           {QStringLiteral("OF"), a.ordiniFor.isNull() ? QVariant() : QVariant(a.ordiniFor.asFloat())},
                           {QStringLiteral("QV"), qv},
                           {QStringLiteral("CM"), r.CM},
                           {QStringLiteral("QR"), r.QR},
                           {QStringLiteral("QDR"), r.QDR},
                           {QStringLiteral("NC"), clienti}});
            ++scritte;
        }
        // One confirmation covers all the rows, after the last INSERT has gone through.
        ambito.Conferma();
        Informazione(QStringLiteral("Completato"));
        return scritte;
    } catch (const ErroreScrittura& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante il calcolo del trend"), e.testo()));
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante il calcolo del trend"), QString::fromUtf8(e.what())));
    }
    // Reached only from the two handlers; the successful path has already returned its count.
    return -1;
}

// Marks with MOVREC the articles that moved between two dates, both included, according to either
// the orders or the warehouse movements. Returns false, after telling the user why, when a date or
// cause is unusable or one of the updates raises a write error.
bool TCalcoloConsumi::MarcaMovimentiRecenti(const QString& inizio, const QString& fine, bool daOrdini)
{
    QDate date[2];
    const QString testi[2] = {inizio.trimmed(), fine.trimmed()};
    const char* nomi[2] = {"inizio", "fine"};
    for (int i = 0; i < 2; ++i) {
        if (testi[i].isEmpty()) {
            Avviso(QStringLiteral("È necessario impostare una data %1").arg(QLatin1String(nomi[i])));
            return false;
        }
        // Checks the calendar as well as the format: 31/02/2024 is refused.
        date[i] = QDate::fromString(testi[i], QStringLiteral("dd/MM/yyyy"));
        if (!date[i].isValid()) {
            Avviso(QStringLiteral("È necessario impostare una data %1 valida").arg(QLatin1String(nomi[i])));
            return false;
        }
    }
    // Equal dates pass and select a single day.
    if (date[1] < date[0]) {
        Avviso(QStringLiteral("Il periodo impostato non è valido"));
        return false;
    }
    TTabXForm* ctx = dm_.Contesto();
    ParametriSql p{{QStringLiteral("MAG"), dm_.MagazzinoCorrente.toInt()},
                   {QStringLiteral("DAL"), date[0]},
                   {QStringLiteral("AL"), date[1]}};
    // With daOrdini the cause is fixed and MOVORD is searched; otherwise the causes come from the
    // parameter and the table is MOVMAG.
    QString causali = QStringLiteral("M.CAUSALE = 'OC'");
    if (!daOrdini) {
        QString testo = ctx->ValoreTabX(QStringLiteral("IntRio2CauMovRec"), true);
        // A blank parameter falls back to SV, so the empty-list check further down fires only for
        // a text made of separators and blanks.
        if (testo.trimmed().isEmpty()) testo = QStringLiteral("SV");
        QStringList segni;
        for (const QString& c : testo.split(QLatin1Char(','))) {
            if (c.trimmed().isEmpty()) continue;
            // Numbered by the placeholders made so far, not by position in the text, so skipped
            // parts leave no gaps: "A, ,B" gives :C0 and :C1. Unlike CausaliConsumo there is no
            // limit of five.
            segni << QStringLiteral(":C%1").arg(segni.size());
            // Drops the leading colon, since parameters are bound by bare name.
            p.emplace_back(segni.last().mid(1), c.trimmed());
        }
        if (segni.isEmpty()) {
            Avviso(QStringLiteral("Impostare prima causali movimenti recenti"));
            return false;
        }
        causali = QStringLiteral("M.CAUSALE IN (") + segni.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // EXISTS marks an article once however many movements it has. The same condition text serves
    // both tables, so MOVORD and MOVMAG must share the column names used here.
    const QString sql = QStringLiteral("UPDATE ANAMAG A SET CLASSIFICAZIONE3 = 'MOVREC' WHERE EXISTS (SELECT 1 FROM ") %
                        (daOrdini ? QStringLiteral("MOVORD") : QStringLiteral("MOVMAG")) %
                        QStringLiteral(" M WHERE M.MAGAZZINO = :MAG AND ") % causali %
                        QStringLiteral(" AND M.DATA >= :DAL AND M.DATA <= :AL AND M.CODICEARTICOLO = A.CODICE AND "
                                       "COALESCE(M.ESTENSIONECODICEART, '') = COALESCE(A.ESTENSIONE, ''))");
    // Declared outside the two try blocks so that the clearing and the marking belong to one
    // scope, confirmed once at the end.
    TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
    try {
        // Clears the field on all articles, whatever value it held. Without this, articles marked
        // by an earlier run would stay marked after dropping out of the period.
        ambito.Esegui(QStringLiteral("UPDATE ANAMAG SET CLASSIFICAZIONE3 = NULL"));
    } catch (const ErroreScrittura& e) {
        Errore(QStringLiteral("Errore interno durante il reset di CLASSIFICAZIONE3 in anagrafica magazzino:\r") + e.testo());
        return false;
    }
    // A separate try lets the message say which of the two updates failed.
    try {
        ambito.Esegui(sql, p);
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        Errore(QStringLiteral("Errore interno durante l'aggiornamento degli articoli movimentati:\r") + e.testo());
        return false;
    }
    Informazione(QStringLiteral("Completato"));
    return true;
}

} // namespace warf
