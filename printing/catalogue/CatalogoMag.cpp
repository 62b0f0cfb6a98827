/*
 * Fills a work table for the printed warehouse catalogue and builds the request that prints it.
 * LeggiInterrogazioneCatMag turns a dataset row into the inquiry, which then takes one of two
 * routes. CreaPopolaTabella copies articles with a single INSERT from a SELECT;
 * CreaPopolaTabellaTaglieOperative gathers models, sizes, stock and prices in memory, then writes
 * one row per kept code and a closing total. Both take their article filter from
 * CondizioniArticoloCatalogo and commit the CREATE TABLE before filling. A true result means that
 * the table exists, even when the fill has reported an error. EliminaTabella drops such a table by
 * name.
 */
#include "printing/catalogue/CatalogoMag.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/print/RichiestaStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/Dataset.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kErroreCreazione = QStringLiteral("È avvenuto un errore durante la creazione della tabella di stampa");
const QString kErrorePopolamento = QStringLiteral("È avvenuto un errore durante il popolamento della tabella di stampa");

// Nome serves both as the work table's column and, behind the prefix A. or P., as the source
// column, so it must exist under the same name in ANAMAG or PROGMAG. Tipo is used only in the
// CREATE TABLE.
struct TColonnaLavoro {
    const char* Nome;
    const char* Tipo;
};

// The plain catalogue's columns, in order. The article's texts keep the
// lengths ANAMAG gives them, so that no stored text fails the fill.
const std::vector<TColonnaLavoro>& colonneArticolo()
{
    static const std::vector<TColonnaLavoro> c = {
        {"CODICE", "VARCHAR(30)"}, {"ESTENSIONE", "VARCHAR(3)"}, {"CODICE2", "VARCHAR(30)"}, {"CODICE3", "VARCHAR(30)"},
        {"TIPOARTICOLO", "VARCHAR(1)"}, {"FORNITORE", "VARCHAR(10)"}, {"DESCRIZIONE1", "VARCHAR(50)"},
        {"DESCRIZIONE2", "VARCHAR(50)"}, {"CLASSIFICAZIONE1", "VARCHAR(10)"}, {"CLASSIFICAZIONE2", "VARCHAR(10)"},
        {"CLASSIFICAZIONE3", "VARCHAR(10)"}, {"CLASSIFICAZIONE4", "VARCHAR(10)"}, {"CLASSIFICAZIONE5", "VARCHAR(10)"},
        {"CLASSIFICAZIONE6", "VARCHAR(10)"}, {"INFO1", "VARCHAR(15)"}, {"INFO2", "VARCHAR(20)"}, {"INFO3", "VARCHAR(15)"},
        {"INFO4", "DECIMAL(15,4)"}, {"INFO5", "DECIMAL(15,4)"}, {"INFO6", "DECIMAL(15,4)"}, {"PESO", "DECIMAL(15,4)"},
        {"UDM", "VARCHAR(2)"}, {"CODIVA", "INTEGER"}, {"NOTE", "BLOB SUB_TYPE 1"}, {"NOMEFOTO", "VARCHAR(128)"},
        {"CODICEPRECEDENTE", "VARCHAR(30)"}, {"ESTCODICEPRECEDENTE", "VARCHAR(3)"}, {"CODICESOSTITUENTE", "VARCHAR(30)"},
        {"ESTCODICESOSTITUENTE", "VARCHAR(3)"}, {"PREZZOLISTINOFORNITORE", "DECIMAL(15,4)"}, {"SCONTO1", "DECIMAL(15,4)"},
        {"SCONTO2", "DECIMAL(15,4)"}, {"SCONTO3", "DECIMAL(15,4)"}, {"PREZZOACQUISTONETTO", "DECIMAL(15,4)"},
        {"PERCONERI", "DECIMAL(15,4)"}, {"NETTOPIUONERI", "DECIMAL(15,4)"}, {"PERCRICARICOVENDITA", "DECIMAL(15,4)"},
        {"PREZZOVENDITA", "DECIMAL(15,4)"}, {"CODICEARTCOLL", "VARCHAR(30)"}, {"ESTCODICEARTCOLL", "VARCHAR(3)"},
        {"DATACREAZIONE", "DATE"}, {"DATAULTIMAMODIFICA", "DATE"}, {"STATUS", "SMALLINT"}, {"CLIENTE", "VARCHAR(10)"},
    };
    return c;
}
// These columns are read through the left join on PROGMAG, so they stay null for an article
// without a stock row in the chosen warehouse and opening.
const std::vector<TColonnaLavoro>& colonneProgressivi()
{
    static const std::vector<TColonnaLavoro> c = {
        {"QUANTITAPRESENTE", "DECIMAL(15,2)"}, {"ORDINICLI", "DECIMAL(15,2)"}, {"QALTRICARICHI", "DECIMAL(15,2)"},
        {"QALTRISCARICHI", "DECIMAL(15,2)"}, {"QUANTITADIFETT", "DECIMAL(15,2)"}, {"QPRECARICATA", "DECIMAL(15,2)"},
        {"QPRESCARICATA", "DECIMAL(15,2)"}, {"QACQUISTATA", "DECIMAL(15,2)"}, {"QVENDUTA", "DECIMAL(15,2)"},
    };
    return c;
}

QString s(const char* t) { return QString::fromLatin1(t); }

// The stock of a PROGMAG row P as the basis counts it.
QString espressioneGiacenza(TBaseQta base)
{
    // With 5 pieces present and 2 on customer orders the first form gives 3. It also gives 0 for
    // an article with no stock row, whereas the second form gives null there, so callers that join
    // PROGMAG must tell a missing row from an empty stock themselves.
    return base == TBaseQta::MenoOrdiniClienti ? QStringLiteral("(COALESCE(P.QUANTITAPRESENTE,0)-COALESCE(P.ORDINICLI,0))")
                                               : QStringLiteral("P.QUANTITAPRESENTE");
}

// The warehouse and opening are tested in the ON clause, not in WHERE, where they would drop the
// articles that have no stock row. COALESCE lets a null extension match a null or empty one, since
// null never equals null in SQL. The statement must also bind what parametriMagazzino adds.
QString joinProgressivi()
{
    return QStringLiteral(" FROM ANAMAG A LEFT JOIN PROGMAG P ON P.CODICE = A.CODICE AND "
                          "COALESCE(P.ESTENSIONE,'') = COALESCE(A.ESTENSIONE,'') AND P.MAGAZZINO = :MAGAZZINO AND "
                          "P.IDAPERTURA = :IDAPERTURA");
}

void parametriMagazzino(ParametriSql& p, const TAmbienteCatalogo& a, const TInterrogazioneCatMag& q)
{
    p.emplace_back(QStringLiteral("MAGAZZINO"), q.Magazzino);
    p.emplace_back(QStringLiteral("IDAPERTURA"), a.IdApertura);
}

// Creates the work table from its columns, committed retaining; false after
// the creation message.
bool creaTabella(const TAmbienteCatalogo& a, const QString& nome, const QStringList& colonne)
{
    QString sql;
    try {
        // The name is checked inside the try, so an exception from checkedIdentifier also ends in
        // the creation message and a false result.
        sql = QStringLiteral("CREATE TABLE ") + checkedIdentifier(nome) + QStringLiteral("(") +
              colonne.join(QStringLiteral(", ")) + QStringLiteral(")");
        TAmbitoScrittura ambito(*a.Db, *a.Tr);
        ambito.Esegui(sql);
        // Firebird lets a statement use a new table only once its creation is committed, so this
        // must come before the callers build their INSERT on it.
        ambito.Conferma();
        return true;
    } catch (const std::exception& e) {
        Errore(TestoErrore(kErroreCreazione, QString::fromUtf8(e.what())));
        return false;
    }
}

// Accepts digits only: an empty text, a sign or a letter size such as XL gives false. The size
// arithmetic relies on this before it converts an extension to a number.
bool numeroIntero(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(t).hasMatch();
}

// Pieces as the five characters of a size column hold them.
QString pezzi(qint64 n)
{
    // Both limits take five characters, sign included: 120000 becomes 99999 and -12000 becomes
    // -9999. Without the clamp a longer number would not fit the VARCHAR(5) columns and its row
    // would fail.
    return QString::number(std::clamp<qint64>(n, -9999, 99999));
}

// No value stays null in the table, which keeps a size without a stock figure distinct from one
// whose stock is 0.
QVariant testoPezzi(const std::optional<qint64>& n) { return n ? QVariant(pezzi(*n)) : QVariant(); }

} // namespace

// The STOINTCATMAG columns carry the names that LeggiInterrogazioneCatMag looks up. That method
// takes a default for a field it can't find, so a column renamed only here would raise no error
// and its setting would just be lost.
void DichiaraSchemaCatalogoMag(Schema& sc)
{
    std::vector<ColumnDecl> c = {Colonna("CODICE", "INTEGER", true), Colonna("TITOLO", "VARCHAR(64)"),
                                 Colonna("CODICEINIZIO", "VARCHAR(30)"), Colonna("ESTENSIONEINIZIO", "VARCHAR(3)"),
                                 Colonna("CODICEFINE", "VARCHAR(30)"), Colonna("ESTENSIONEFINE", "VARCHAR(3)"),
                                 Colonna("DESCRIZIONE", "VARCHAR(50)")};
    for (int n = 1; n <= 6; ++n) c.push_back(ColumnDecl{QStringLiteral("CLASSIFICAZIONE%1").arg(n), QStringLiteral("VARCHAR(10)")});
    for (const ColumnDecl& d : {Colonna("QUANTITA", "SMALLINT"), Colonna("MAGAZZINO", "INTEGER"), Colonna("TIPOREPORT", "INTEGER"),
                                Colonna("ORDINAMENTO", "SMALLINT"), Colonna("QUANTITAESPOSTA", "SMALLINT"),
                                Colonna("CODCLIENTE", "VARCHAR(10)"), Colonna("NASCONDIQUANTITA", "SMALLINT"),
                                Colonna("QUANTITAINDICATA", "INTEGER")})
        c.push_back(d);
    sc.addColumns(QStringLiteral("STOINTCATMAG"), c);
    ChiavePrimaria(sc, QStringLiteral("STOINTCATMAG"), {QStringLiteral("CODICE")});
    sc.generator(QStringLiteral("CODICESTOINTCATMAGCOUNTER"));
    sc.addColumns(QStringLiteral("TIPIRPTCATMAG"), {Colonna("CODICE", "INTEGER", true), Colonna("DESCRIZIONE", "VARCHAR(50)"),
                                                     Colonna("NOMEFILE", "VARCHAR(100)")});
    ChiavePrimaria(sc, QStringLiteral("TIPIRPTCATMAG"), {QStringLiteral("CODICE")});
}

// A field that is absent and a field that is null are treated alike: texts become empty, which
// later means no condition, and numbers take the default given in the call. Texts are trimmed, so
// a field holding only blanks sets no condition either.
TInterrogazioneCatMag LeggiInterrogazioneCatMag(plat::Dataset& r)
{
    auto testo = [&r](const QString& c) {
        plat::Field* f = r.findField(c);
        return f && !f->isNull() ? f->asString().trimmed() : QString();
    };
    auto intero = [&r](const char* c, int predefinito) {
        plat::Field* f = r.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asInteger() : predefinito;
    };
    TInterrogazioneCatMag q;
    q.CodiceInizio = testo(QStringLiteral("CODICEINIZIO"));
    q.EstensioneInizio = testo(QStringLiteral("ESTENSIONEINIZIO"));
    q.CodiceFine = testo(QStringLiteral("CODICEFINE"));
    q.EstensioneFine = testo(QStringLiteral("ESTENSIONEFINE"));
    q.Descrizione = testo(QStringLiteral("DESCRIZIONE"));
    for (int n = 0; n < 6; ++n) q.Classificazione[size_t(n)] = testo(QStringLiteral("CLASSIFICAZIONE%1").arg(n + 1));
    // The clamp comes before the cast so that the enum never holds a value outside the stored
    // range 0 to 3: a stored 7 is read as 3 and a stored -1 as 0. The basis and the sort order
    // below are handled the same way.
    q.Quantita = TCondizioneQta(std::clamp(intero("QUANTITA", 0), 0, 3));
    q.QuantitaIndicata = intero("QUANTITAINDICATA", 0);
    q.Base = TBaseQta(std::clamp(intero("QUANTITAESPOSTA", 0), 0, 2));
    q.Magazzino = intero("MAGAZZINO", 1);
    q.Ordinamento = TOrdinamentoCat(std::clamp(intero("ORDINAMENTO", 0), 0, 3));
    q.CodiceCliente = testo(QStringLiteral("CODCLIENTE"));
    // Only the value 1 hides the quantities; null, 0 and other numbers leave them shown.
    q.NascondiQuantita = intero("NASCONDIQUANTITA", 0) == 1;
    // Without a stored value the inquiry keeps the initial TipoReport of its own type, since no
    // default is set here.
    if (plat::Field* f = r.findField(QStringLiteral("TIPOREPORT")); f && !f->isNull()) q.TipoReport = f->asInteger();
    return q;
}

// Builds the article filter as a text in which each condition starts with " AND ", so the caller's
// statement must already have a WHERE; the callers here write WHERE 1=1 or conditions of their own
// first. Text and Parametri go together: a parameter is added only with its condition. With
// soloCodici just the code range is returned, and alias applies to that range alone, because the
// other conditions name A directly.
TCondizioneSql CondizioniArticoloCatalogo(const TInterrogazioneCatMag& q, bool soloCodici, const QString& alias)
{
    TCondizioneSql c;
    auto aggiungi = [&c](const QString& testo, const QString& nome, const QString& valore) {
        // An empty value adds neither text nor parameter, so an inquiry with no fields filled
        // selects all the articles.
        if (valore.isEmpty()) return;
        c.Testo += QStringLiteral(" AND ") + testo;
        c.Parametri.emplace_back(nome, valore);
    };
    // The code and extension bounds are compared each on its own: the
    // start extension limits every code.
    aggiungi(alias + QStringLiteral(".CODICE >= :CODICEINIZIO"), QStringLiteral("CODICEINIZIO"), q.CodiceInizio);
    // Codes are compared as text, character by character, so "10" comes before "9" and a range
    // from "1" to "2" includes "10" but not "20".
    aggiungi(alias + QStringLiteral(".CODICE <= :CODICEFINE"), QStringLiteral("CODICEFINE"), q.CodiceFine);
    if (soloCodici) return c;
    aggiungi(QStringLiteral("A.ESTENSIONE >= :ESTENSIONEINIZIO"), QStringLiteral("ESTENSIONEINIZIO"), q.EstensioneInizio);
    aggiungi(QStringLiteral("A.ESTENSIONE <= :ESTENSIONEFINE"), QStringLiteral("ESTENSIONEFINE"), q.EstensioneFine);
    // Finds the text anywhere in DESCRIZIONE1, whatever its case. The CAST gives the parameter a
    // type and length, which the server could not derive from a bare parameter inside UPPER.
    aggiungi(QStringLiteral("POSITION(UPPER(CAST(:DESCRIZIONE AS VARCHAR(50))) IN UPPER(A.DESCRIZIONE1)) > 0"),
             QStringLiteral("DESCRIZIONE"), q.Descrizione);
    for (int n = 1; n <= 6; ++n)
        aggiungi(QStringLiteral("A.CLASSIFICAZIONE%1 = :CLASSIFICAZIONE%1").arg(n), QStringLiteral("CLASSIFICAZIONE%1").arg(n),
                 q.Classificazione[size_t(n - 1)]);
    return c;
}

// ------------------------------------------------------------------ plain catalogue

bool CreaPopolaTabella(const TAmbienteCatalogo& a, const QString& nome, const TInterrogazioneCatMag& q)
{
    // The three lists grow in step, one entry per column: its declaration, its name and the
    // expression that feeds it. The INSERT pairs names and expressions by position, so a column
    // added to one list must be added at the same place in the others.
    QStringList ddl{QStringLiteral("ID INTEGER NOT NULL PRIMARY KEY")}, colonne{QStringLiteral("ID")},
        origine{QStringLiteral("A.ID")};
    for (const TColonnaLavoro& c : colonneArticolo()) {
        ddl << s(c.Nome) + QLatin1Char(' ') + s(c.Tipo);
        colonne << s(c.Nome);
        origine << QStringLiteral("A.") + s(c.Nome);
    }
    ddl << QStringLiteral("NOMEIMMAGINE VARCHAR(200)");
    colonne << QStringLiteral("NOMEIMMAGINE");
    // The cast bounds the result to the column: 166 characters of path, 30 of code and 4 of ".JPG"
    // make exactly the 200 of NOMEIMMAGINE. A longer CODICE column would need a shorter path or a
    // wider column.
    origine << QStringLiteral("CAST(:IMMAGINI AS VARCHAR(166)) || A.CODICE || '.JPG'");
    for (const TColonnaLavoro& c : colonneProgressivi()) {
        ddl << s(c.Nome) + QLatin1Char(' ') + s(c.Tipo);
        colonne << s(c.Nome);
        origine << QStringLiteral("P.") + s(c.Nome);
    }
    ddl << QStringLiteral("NASCONDIQUANTITA SMALLINT");
    colonne << QStringLiteral("NASCONDIQUANTITA");
    // A bare parameter in a select list has no column to take its type from, hence the cast.
    origine << QStringLiteral("CAST(:NASCONDIQUANTITA AS SMALLINT)");
    // Nothing has been written to the table at this point, and creaTabella has already shown its
    // message, so the caller gets false with no second one.
    if (!creaTabella(a, nome, ddl)) return false;

    const TCondizioneSql cond = CondizioniArticoloCatalogo(q);
    ParametriSql p{{QStringLiteral("IMMAGINI"), a.PercorsoImmagini},
                   {QStringLiteral("NASCONDIQUANTITA"), q.NascondiQuantita ? 1 : 0}};
    parametriMagazzino(p, a, q);
    p.insert(p.end(), cond.Parametri.begin(), cond.Parametri.end());
    // The size basis counts as the present stock here.
    const QString giacenza = espressioneGiacenza(q.Base);
    QString stock;
    switch (q.Quantita) {
    // An article without a stock row meets no stock condition.
    case TCondizioneQta::Positiva: stock = QStringLiteral(" AND P.ID IS NOT NULL AND ") + giacenza + QStringLiteral(" > 0"); break;
    case TCondizioneQta::Negativa: stock = QStringLiteral(" AND P.ID IS NOT NULL AND ") + giacenza + QStringLiteral(" < 0"); break;
    case TCondizioneQta::OltreIndicata:
        // The test on P.ID matters most here. With a threshold of -1 and the basis that subtracts
        // orders, an article without a stock row would count as 0, and 0 > -1 would let it in.
        stock = QStringLiteral(" AND P.ID IS NOT NULL AND ") + giacenza + QStringLiteral(" > :QUANTITAINDICATA");
        p.emplace_back(QStringLiteral("QUANTITAINDICATA"), q.QuantitaIndicata);
        break;
    case TCondizioneQta::Tutto: break;
    }
    // The order decides the sequence in which rows are inserted. ID remains the article's own ID
    // from ANAMAG and doesn't number that sequence.
    QString ordine;
    switch (q.Ordinamento) {
    case TOrdinamentoCat::Codice: ordine = QStringLiteral(" ORDER BY A.CODICE"); break;
    case TOrdinamentoCat::Inserimento: ordine = QStringLiteral(" ORDER BY A.ID"); break;
    default: ordine = QStringLiteral(" ORDER BY A.CLASSIFICAZIONE3, A.CLASSIFICAZIONE4, A.ESTENSIONE"); break;
    }
    QString sql;
    try {
        sql = QStringLiteral("INSERT INTO ") + checkedIdentifier(nome) + QStringLiteral(" (") +
              colonne.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") + origine.join(QStringLiteral(", ")) +
              joinProgressivi() + QStringLiteral(" WHERE 1=1") + cond.Testo + stock + ordine;
        TAmbitoScrittura ambito(*a.Db, *a.Tr);
        ambito.Esegui(sql, p);
        ambito.Conferma();
    } catch (const std::exception& e) {
        // A failed fill is reported but the result is still true, because the table was created
        // and committed before. False is kept for a table that could not be created.
        Errore(TestoErrore(kErrorePopolamento, QString::fromUtf8(e.what())));
    }
    return true;
}

// ------------------------------------------------------------------ size grid

TGrigliaModello ColonneTaglieModello(const QString& codice, const QString& minima, const QString& massima,
                                     const QStringList& classificazioni5, const std::vector<TTagliaOperativa>& taglie)
{
    // Labels the size columns in one of two ways. If the code's first CLASSIFICAZIONE5 names a set
    // that has rows, the set's own labels and extensions are used in their order. Otherwise the
    // columns run in steps of 5 from the smallest size. Warnings are only collected in Avvisi, and
    // the grid is returned in both cases.
    TGrigliaModello g;
    const QString articolo = QStringLiteral("Attenzione: l'articolo ") + codice;
    const QString troppa = articolo + QStringLiteral(" ha troppa differenza tra la taglia minima e massima quindi non "
                                                     "comparirà interamente nel report!");
    // The first entry decides for the whole code, so the caller passes the list in ID order. An
    // empty first entry means no set, and then the rows aren't compared with each other.
    const QString prima = classificazioni5.value(0).trimmed();
    if (!prima.isEmpty()) {
        // Rows are compared after trimming, and an empty entry also counts as different. One
        // warning per code is enough, hence the break.
        for (const QString& c : classificazioni5)
            if (c.trimmed() != prima) {
                g.Avvisi << articolo + QStringLiteral(" ha una taglia operativa non omogenea per tutte le taglie");
                break;
            }
    }
    if (!prima.isEmpty() && !taglie.empty()) {
        g.EstensionePrezzo = taglie.front().Estensione;
        // Extensions are compared as numbers only if both are digits; letter sizes skip the check.
        // For example, a set starting at 380 for a code whose smallest extension is 360 gives the
        // warning, since 360 has no column in front of 380.
        if (numeroIntero(g.EstensionePrezzo) && numeroIntero(minima) && minima.toLongLong() < g.EstensionePrezzo.toLongLong())
            g.Avvisi << articolo + QStringLiteral(" ha una taglia operativa minima impostata più grande della taglia minima "
                                                  "da stampare");
        // A set of more sizes than columns prints its first 24.
        if (taglie.size() > size_t(kColonneTaglia)) g.Avvisi << troppa;
        for (size_t k = 0; k < taglie.size() && k < size_t(kColonneTaglia); ++k)
            g.Colonne[k] = {taglie[k].Etichetta, taglie[k].Estensione};
        return g;
    }
    // This start is kept when the extensions aren't numeric. The columns then read 36, 1/2, 37 and
    // so on, while EstensionePrezzo stays as the grid was created, because it is set only under a
    // numeric maximum.
    int inizio = 360;
    if (numeroIntero(massima)) {
        if (numeroIntero(minima)) inizio = minima.toInt();
        // Moves a half size back to the whole size before it, so that the first column has a
        // number: 365 starts the grid at 360, labelled 36, and 365 follows as 1/2.
        if (inizio % 10 != 0) inizio -= 5;
        g.EstensionePrezzo = QString::number(inizio);
        // 24 columns in steps of 5 span 120. From 360 the last column is 475, so a maximum of 475
        // (difference 115) passes and 480 (difference 120) gives the warning.
        if (massima.toLongLong() - inizio >= 5LL * kColonneTaglia) g.Avvisi << troppa;
    }
    for (int k = 0; k < kColonneTaglia; ++k) {
        const int taglia = inizio + 5 * k;
        // The label is the size divided by ten and the extension is the full number: 380 is shown
        // as 38, and 385 as 1/2 with the extension 385 kept for the stock lookup.
        g.Colonne[size_t(k)] = {taglia % 10 == 0 ? QString::number(taglia / 10) : QStringLiteral("1/2"),
                                QString::number(taglia)};
    }
    return g;
}

namespace {

// What is read about one article code before anything is written. Minima and Massima come from the
// grouped query; the rest is filled from the rows of ANAMAG, PROGMAG or ANASERMAG, found again by
// code through the index.
struct TModello {
    QString Codice, Minima, Massima;
    // The first article row's texts.
    QString Descrizione1, Descrizione2;
    std::array<QString, 6> Classificazioni;
    // The fifth classification of each row, with the row's ID.
    std::vector<std::pair<qint64, QString>> Classificazioni5;
    // Until this is set IdPrimo means nothing; afterwards a row replaces the texts only if its ID
    // is lower than IdPrimo.
    bool Letto = false;
    qint64 IdPrimo = 0;
    // The extensions of the code's article rows.
    QSet<QString> Estensioni;
    // The stock of each extension of the code (none: no stock row or unit).
    std::map<QString, std::optional<double>> Giacenze;
};

// Rounds to whole pieces, halves away from zero, so 2.5 becomes 3; a missing value stays missing
// instead of becoming 0.
std::optional<qint64> somma(const std::optional<double>& v)
{
    if (!v) return std::nullopt;
    return std::llround(*v);
}

} // namespace

bool CreaPopolaTabellaTaglieOperative(const TAmbienteCatalogo& a, const QString& nome, const TInterrogazioneCatMag& q)
{
    plat::Database& db = *a.Db;
    plat::Transaction& tr = *a.Tr;
    const bool seriali = q.Base == TBaseQta::Seriali;

    // 1. The customer's price band.
    int fascia = 0;
    // The band is read apart from the main work. A customer that is empty, unknown or unreadable
    // gives band 0 without a message, and the catalogue is still produced.
    try {
        tr.startIfNeeded();
        if (!q.CodiceCliente.isEmpty()) {
            plat::Statement st(&db, &tr);
            ImpostaIstruzione(st, QStringLiteral("SELECT COALESCE(TIPOPREZZO, 0) FROM CLIENTI WHERE CODICE = :CODICE"),
                              {{QStringLiteral("CODICE"), q.CodiceCliente}});
            st.execQuery();
            if (!st.eof()) fascia = st.field(0).asInteger();
        }
    } catch (const std::exception&) {
        fascia = 0;
    }

    // 3. The table.
    QStringList ddl{QStringLiteral("ID INTEGER NOT NULL PRIMARY KEY"), QStringLiteral("TIPORIGA VARCHAR(1)"),
                    QStringLiteral("CODICE VARCHAR(30)"), QStringLiteral("DESCRIZIONE1 VARCHAR(50)"),
                    QStringLiteral("DESCRIZIONE2 VARCHAR(50)")};
    QStringList colonne{QStringLiteral("ID"), QStringLiteral("TIPORIGA"), QStringLiteral("CODICE"),
                        QStringLiteral("DESCRIZIONE1"), QStringLiteral("DESCRIZIONE2")};
    for (int n = 1; n <= 6; ++n) {
        ddl << QStringLiteral("CLASSIFICAZIONE%1 VARCHAR(10)").arg(n);
        colonne << QStringLiteral("CLASSIFICAZIONE%1").arg(n);
    }
    ddl << QStringLiteral("NOMEIMMAGINE VARCHAR(200)");
    colonne << QStringLiteral("NOMEIMMAGINE");
    for (int k = 1; k <= kColonneTaglia; ++k) {
        // Numbers are padded to two digits, so the third pair of columns is TAGLIA03 and T03.
        const QString n = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        ddl << QStringLiteral("TAGLIA") + n + QStringLiteral(" VARCHAR(10)") << QStringLiteral("T") + n + QStringLiteral(" VARCHAR(5)");
        colonne << QStringLiteral("TAGLIA") + n << QStringLiteral("T") + n;
    }
    ddl << QStringLiteral("PREZZO DECIMAL(14,2)") << QStringLiteral("CODICECLIENTE VARCHAR(10)")
        << QStringLiteral("TOTALEPEZZI VARCHAR(5)") << QStringLiteral("TOTALEPEZZIDOC VARCHAR(5)")
        << QStringLiteral("NASCONDIQUANTITA SMALLINT");
    colonne << QStringLiteral("PREZZO") << QStringLiteral("CODICECLIENTE") << QStringLiteral("TOTALEPEZZI")
            << QStringLiteral("TOTALEPEZZIDOC") << QStringLiteral("NASCONDIQUANTITA");
    if (!creaTabella(a, nome, ddl)) return false;

    std::vector<TModello> modelli;
    std::unordered_map<QString, size_t> indice;
    // Both are declared outside the try so that the catch can save the statement that was being
    // run. Each new query must therefore assign sql and p again before it executes.
    QString sql;
    ParametriSql p;
    try {
        // 4. The models.
        const TCondizioneSql cond = CondizioniArticoloCatalogo(q);
        const QString giacenza = espressioneGiacenza(q.Base);
        const QString sommaGiacenza = q.Base == TBaseQta::MenoOrdiniClienti
                                          ? giacenza
                                          : QStringLiteral("COALESCE(P.QUANTITAPRESENTE,0)");
        // The stock rows are joined only for a stock condition on them.
        const bool conGiacenza = !seriali && q.Quantita != TCondizioneQta::Tutto;
        // The conditions act on single articles before the grouping, so MIN and MAX cover only the
        // extensions that met them. If only 380 to 420 are in stock, a condition on positive stock
        // gives 380 as the minimum, even if the code also has 360.
        sql = QStringLiteral("SELECT MIN(A.ESTENSIONE), MAX(A.ESTENSIONE), A.CODICE") +
              (conGiacenza ? joinProgressivi() : QStringLiteral(" FROM ANAMAG A")) + QStringLiteral(" WHERE 1=1") + cond.Testo;
        p = cond.Parametri;
        if (conGiacenza) parametriMagazzino(p, a, q);
        if (!seriali) {
            if (q.Quantita == TCondizioneQta::Positiva) sql += QStringLiteral(" AND ") + giacenza + QStringLiteral(" > 0");
            if (q.Quantita == TCondizioneQta::Negativa) sql += QStringLiteral(" AND ") + giacenza + QStringLiteral(" < 0");
        }
        sql += QStringLiteral(" GROUP BY A.CODICE");
        // This condition is on the sum over the code's selected rows, so it belongs in HAVING:
        // extensions with 3 and 4 pieces pass a threshold of 6 together, though neither would
        // alone.
        if (!seriali && q.Quantita == TCondizioneQta::OltreIndicata) {
            sql += QStringLiteral(" HAVING COALESCE(SUM(") + sommaGiacenza + QStringLiteral("), 0) > :QUANTITAINDICATA");
            p.emplace_back(QStringLiteral("QUANTITAINDICATA"), q.QuantitaIndicata);
        }
        // Sorts by characters 7 to 10 of the code, then by 11 to 14, and by the whole code to
        // settle ties. The models keep this order in memory, and the printed rows are numbered
        // from it.
        sql += QStringLiteral(" ORDER BY SUBSTRING(A.CODICE FROM 7 FOR 4), SUBSTRING(A.CODICE FROM 11 FOR 4), A.CODICE");
        tr.startIfNeeded();
        plat::Statement st(&db, &tr);
        ImpostaIstruzione(st, sql, p);
        for (st.execQuery(); !st.eof(); st.next()) {
            TModello m;
            m.Minima = st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
            m.Massima = st.field(1).isNull() ? QString() : st.field(1).asString().trimmed();
            m.Codice = st.field(2).asString();
            // The index holds positions, not pointers, because modelli still grows in this loop
            // and may move its elements. GROUP BY makes each code come once, so emplace never
            // meets an existing key.
            indice.emplace(m.Codice, modelli.size());
            modelli.push_back(std::move(m));
        }
        st.close();

        // The article rows of the models, the first of each code giving its
        // texts, with the stock of each row's extension: every row of a code
        // whose code is in the inquiry's range (the other fields choose the
        // models, not the sizes shown).
        const TCondizioneSql codici = CondizioniArticoloCatalogo(q, true);
        if (!modelli.empty()) {
            sql = QStringLiteral("SELECT A.CODICE, A.ESTENSIONE, A.CLASSIFICAZIONE5, A.DESCRIZIONE1, A.DESCRIZIONE2, "
                                 "A.CLASSIFICAZIONE1, A.CLASSIFICAZIONE2, A.CLASSIFICAZIONE3, A.CLASSIFICAZIONE4, "
                                 "A.CLASSIFICAZIONE5, A.CLASSIFICAZIONE6, A.ID FROM ANAMAG A WHERE 1=1") +
                  codici.Testo;
            p = codici.Parametri;
            ImpostaIstruzione(st, sql, p);
            for (st.execQuery(); !st.eof(); st.next()) {
                const auto it = indice.find(st.field(0).asString());
                // The query filters on the code range only, so it also returns codes whose other
                // fields kept them out of the models. They are skipped here, as they are in the
                // stock loops below.
                if (it == indice.end()) continue;
                TModello& m = modelli[it->second];
                m.Estensioni.insert(st.field(1).isNull() ? QString() : st.field(1).asString().trimmed());
                // The first row of a code is its first stored (lowest ID).
                const qint64 id = st.field(11).asInt64();
                m.Classificazioni5.emplace_back(id, st.field(2).isNull() ? QString() : st.field(2).asString());
                // The query has no ORDER BY, so the lowest ID is tracked here and the texts are
                // replaced when a lower one turns up: rows read as 12, 5, 9 leave the texts of 5.
                if (!m.Letto || id < m.IdPrimo) {
                    m.Letto = true;
                    m.IdPrimo = id;
                    m.Descrizione1 = st.field(3).isNull() ? QString() : st.field(3).asString();
                    m.Descrizione2 = st.field(4).isNull() ? QString() : st.field(4).asString();
                    // CLASSIFICAZIONE5 is selected twice so that fields 5 to 10 hold the six
                    // classifications in a row; field 2 supplies the list used to choose the size
                    // set. A change to the SELECT must keep these positions.
                    for (int n = 0; n < 6; ++n)
                        m.Classificazioni[size_t(n)] = st.field(5 + n).isNull() ? QString() : st.field(5 + n).asString();
                }
            }
            st.close();
            if (!seriali) {
                // 6, 8. The stock of each extension in the warehouse and
                // opening; only the extensions the code has as articles count.
                sql = QStringLiteral("SELECT P.CODICE, P.ESTENSIONE, SUM(") + giacenza +
                      QStringLiteral(") FROM PROGMAG P WHERE P.MAGAZZINO = :MAGAZZINO AND P.IDAPERTURA = :IDAPERTURA "
                                     "AND P.ESTENSIONE IS NOT NULL") +
                      CondizioniArticoloCatalogo(q, true, QStringLiteral("P")).Testo +
                      QStringLiteral(" GROUP BY P.CODICE, P.ESTENSIONE");
                // The code range is written again with the alias P, but its parameter names and
                // values don't depend on the alias, so those of codici serve here too.
                p = codici.Parametri;
                parametriMagazzino(p, a, q);
                ImpostaIstruzione(st, sql, p);
                for (st.execQuery(); !st.eof(); st.next()) {
                    const auto it = indice.find(st.field(0).asString());
                    if (it == indice.end()) continue;
                    TModello& m = modelli[it->second];
                    const QString estensione = st.field(1).asString().trimmed();
                    if (!m.Estensioni.contains(estensione)) continue;
                    // A stock row whose sum is null is stored as 0, so its size prints 0, while a
                    // size without any row stays empty.
                    m.Giacenze[estensione] = st.field(2).isNull() ? 0.0 : st.field(2).asFloat();
                }
                st.close();
            }
            if (seriali) {
                // 7. The units in stock, entered on a line of the warehouse,
                // that no live portal session holds.
                const TCondizioneSql portale =
                    SerialeInSessionePortale(QStringLiteral("S.CODICEBARCODE"), QStringLiteral(":MAGAZZINO"), a.Oggi);
                sql = QStringLiteral("SELECT S.CODICEARTICOLO, S.ESTENSIONECODICE, COUNT(*) FROM ANASERMAG S "
                                     "JOIN LINEE L ON L.NOME = S.RIFLINEADOCINGRESSO "
                                     "WHERE S.PRESENTE = 1 AND L.MAGAZZINOCOLLEGATO = :MAGAZZINO AND NOT ") +
                      portale.Testo + QStringLiteral(" GROUP BY S.CODICEARTICOLO, S.ESTENSIONECODICE");
                // The warehouse is used twice under one name, in the text passed to
                // SerialeInSessionePortale and in this query's own condition, so it is added once
                // to the portal's parameters.
                p = portale.Parametri;
                p.emplace_back(QStringLiteral("MAGAZZINO"), q.Magazzino);
                ImpostaIstruzione(st, sql, p);
                for (st.execQuery(); !st.eof(); st.next()) {
                    const auto it = indice.find(st.field(0).asString());
                    if (it == indice.end()) continue;
                    const QString estensione = st.field(1).isNull() ? QString() : st.field(1).asString().trimmed();
                    // COUNT is never null, so no null test is needed. An extension without free
                    // units has no row here and becomes 0 when the columns are filled.
                    modelli[it->second].Giacenze[estensione] = st.field(2).asFloat();
                }
                st.close();
            }
        }
    } catch (const std::exception& e) {
        SalvaErroreSql(sql, p);
        Errore(TestoErrore(kErrorePopolamento, QString::fromUtf8(e.what())));
        // The message has been shown and the table exists but is empty, so the result is true as
        // in CreaPopolaTabella. Stopping here avoids printing models with only part of their stock
        // read.
        return true;
    }

    // 5-10. The columns, stock, totals and prices of each model.
    struct TRigaModello {
        // Points into modelli, which must not grow or be reordered until the rows have been
        // written.
        const TModello* Modello;
        TGrigliaModello Griglia;
        std::array<std::optional<qint64>, kColonneTaglia> Pezzi;
        std::optional<qint64> Totale;
        double Prezzo = 0;
    };
    std::vector<TRigaModello> righe;
    righe.reserve(modelli.size());
    QStringList avvisi;
    {
        plat::Statement taglie(&db, &tr), prezzo(&db, &tr);
        try {
            taglie.setSql(QStringLiteral("SELECT DESCRIZIONE1, DESCRIZIONE2 FROM TAGLIEOPERATIVE WHERE CODICE = :CODICE "
                                         "ORDER BY NRIGA"));
            taglie.prepare();
            prezzo.setSql(QStringLiteral("SELECT PREZZOSCONTATO FROM TROVAPREZZICONSCONTI(:FASCIA, :ARTICOLO, :ESTENSIONE, 1, "
                                         ":DATA)"));
        } catch (const std::exception&) {
        }
        // Keeps each size set after its first reading, since many codes can share one. The map's
        // elements don't move when others are added, so the pointer taken from it below stays
        // valid.
        std::map<QString, std::vector<TTagliaOperativa>> insiemi;
        for (const TModello& m : modelli) {
            TRigaModello r{&m, {}, {}, {}, 0};
            QStringList cl5;
            {
                auto righe = m.Classificazioni5;
                // Pairs sort by ID first, so the first entry of cl5 comes from the same lowest-ID
                // row that gave the model its texts.
                std::sort(righe.begin(), righe.end());
                for (const auto& [id, c] : righe) cl5 << c;
            }
            const QString set = cl5.value(0).trimmed();
            std::vector<TTagliaOperativa>* elenco = nullptr;
            if (!set.isEmpty()) {
                auto it = insiemi.find(set);
                if (it == insiemi.end()) {
                    std::vector<TTagliaOperativa> v;
                    try {
                        taglie.setParam(QStringLiteral("CODICE"), set);
                        for (taglie.execQuery(); !taglie.eof(); taglie.next())
                            v.push_back({taglie.field(0).isNull() ? QString() : taglie.field(0).asString(),
                                         taglie.field(1).isNull() ? QString() : taglie.field(1).asString().trimmed()});
                        taglie.close();
                    } catch (const std::exception&) {
                        // A set that fails to load is remembered as empty. Its models then get the
                        // columns in steps of 5, and the failed query isn't repeated for each of
                        // them.
                        v.clear();
                    }
                    it = insiemi.emplace(set, std::move(v)).first;
                }
                elenco = &it->second;
            }
            static const std::vector<TTagliaOperativa> nessuna;
            r.Griglia = ColonneTaglieModello(m.Codice, m.Minima, m.Massima, cl5, elenco ? *elenco : nessuna);
            avvisi << r.Griglia.Avvisi;
            for (size_t k = 0; k < size_t(kColonneTaglia); ++k) {
                const std::optional<QString>& e = r.Griglia.Colonne[k].Estensione;
                // A column past the end of a short set has no extension and is left without a
                // figure. This differs from an extension that is present but empty, which is
                // looked up like any other.
                if (!e) continue;
                const auto g = m.Giacenze.find(*e);
                if (g != m.Giacenze.end()) r.Pezzi[k] = somma(g->second);
                else if (seriali) r.Pezzi[k] = 0;
            }
            // The total counts every extension of the code.
            std::optional<double> totale;
            for (const auto& [est, g] : m.Giacenze)
                if (g) totale = totale.value_or(0) + *g;
            // The sum is rounded once at the end, so it can differ from the figures in the
            // columns: two sizes of 0.4 each print 0, but their total of 0.8 prints 1.
            r.Totale = somma(totale);
            if (seriali && !r.Totale) r.Totale = 0;
            try {
                prezzo.setParam(QStringLiteral("FASCIA"), fascia);
                prezzo.setParam(QStringLiteral("ARTICOLO"), m.Codice);
                prezzo.setParam(QStringLiteral("ESTENSIONE"), r.Griglia.EstensionePrezzo);
                prezzo.setParam(QStringLiteral("DATA"), a.Oggi);
                prezzo.execQuery();
                // A missing, null or negative price all end as 0.
                if (!prezzo.eof() && !prezzo.field(0).isNull()) r.Prezzo = std::max(0.0, prezzo.field(0).asFloat());
                prezzo.close();
            } catch (const std::exception&) {
                // The statement is shared by all models, so it is closed even after a failure to
                // let the next one run it. A second error from the close itself is dropped, and
                // this model gets price 0.
                try { prezzo.close(); } catch (const std::exception&) {}
                r.Prezzo = 0;
            }
            righe.push_back(std::move(r));
        }
    }
    // Shown only after the loop, when both statements are gone, so no query stays open while a
    // message waits. The list covers all the models read, before the stock conditions below leave
    // some out.
    for (const QString& t : avvisi) Errore(t);

    // 13. The stock conditions that rows of the grid must meet: a piece in
    // every labelled size above the threshold, or free units.
    auto tenuta = [&](const TRigaModello& r) {
        if (!seriali) {
            if (q.Quantita != TCondizioneQta::OltreIndicata) return true;
            // A column without a label asks for nothing; in a labelled one a missing figure counts
            // as 0 and drops the model. The threshold on the total was already applied by the
            // HAVING.
            for (size_t k = 0; k < size_t(kColonneTaglia); ++k)
                if (!r.Griglia.Colonne[k].Etichetta.isEmpty() && r.Pezzi[k].value_or(0) < 1) return false;
            return true;
        }
        // For single units the models were read without any stock condition, so the whole choice
        // is made here on the number of free units.
        const qint64 t = r.Totale.value_or(0);
        switch (q.Quantita) {
        case TCondizioneQta::Positiva: return t > 0;
        case TCondizioneQta::Negativa: return t < 0;
        case TCondizioneQta::OltreIndicata: return t > q.QuantitaIndicata;
        case TCondizioneQta::Tutto: return true;
        }
        return true;
    };

    // 11-12. The model rows and the closing row.
    const QString immagini = a.PercorsoImmagini;
    const QVariant nascondi = q.NascondiQuantita ? 1 : 0;
    // Rises only after a successful insert, so the IDs have no gaps: with 12 rows written as 0 to
    // 11, the closing row gets 12.
    int id = 0;
    qint64 totaleDocumento = 0;
    // Limits the run to one error message: later failures, in other rows or in the closing part,
    // stay silent once this is set.
    bool segnalato = false;
    try {
        TAmbitoScrittura ambito(db, tr);
        plat::Statement st(&db, &tr);
        const QString inserimento = TestoInserimento(nome, colonne);
        for (const TRigaModello& r : righe) {
            if (!tenuta(r)) continue;
            const TModello& m = *r.Modello;
            ParametriSql v{{QStringLiteral("ID"), id},
                           {QStringLiteral("TIPORIGA"), QStringLiteral("0")},
                           {QStringLiteral("CODICE"), m.Codice},
                           {QStringLiteral("DESCRIZIONE1"), m.Descrizione1},
                           {QStringLiteral("DESCRIZIONE2"), m.Descrizione2}};
            for (int n = 0; n < 6; ++n)
                v.emplace_back(QStringLiteral("CLASSIFICAZIONE%1").arg(n + 1), m.Classificazioni[size_t(n)]);
            v.emplace_back(QStringLiteral("NOMEIMMAGINE"),
                           immagini + TDataModuleWarf::EscapeNomeFile(m.Codice) + QStringLiteral(".JPG"));
            for (int k = 0; k < kColonneTaglia; ++k) {
                // The names before the sizes take positions 0 to 11 (five fixed, six
                // classifications, the image), so TAGLIA01 is at 12 and T01 at 13, and for k = 2
                // the pair is at 16 and 17. A column added before the sizes shifts both numbers.
                v.emplace_back(colonne[12 + 2 * k], r.Griglia.Colonne[size_t(k)].Etichetta);
                v.emplace_back(colonne[13 + 2 * k], testoPezzi(r.Pezzi[size_t(k)]));
            }
            // Written as text with a point and two decimals whatever the locale, to match
            // DECIMAL(14,2): 12.5 becomes 12.50.
            v.emplace_back(QStringLiteral("PREZZO"), QString::number(r.Prezzo, 'f', 2));
            v.emplace_back(QStringLiteral("CODICECLIENTE"), q.CodiceCliente.isEmpty() ? QStringLiteral("") : q.CodiceCliente);
            v.emplace_back(QStringLiteral("TOTALEPEZZI"), testoPezzi(r.Totale));
            v.emplace_back(QStringLiteral("TOTALEPEZZIDOC"), QStringLiteral("0"));
            v.emplace_back(QStringLiteral("NASCONDIQUANTITA"), nascondi);
            try {
                // One row: its count of rows is not asked for.
                ImpostaIstruzione(st, inserimento, v);
                st.execute();
                ++id;
                // Adds the total as limited for printing, so the closing figure is the sum of the
                // totals shown: a model with 120000 pieces prints 99999 and adds 99999.
                totaleDocumento += std::clamp<qint64>(r.Totale.value_or(0), -9999, 99999);
            } catch (const plat::DbError& e) {
                // The model is left out (its statement saved); the next ones go on.
                ambito.Registra(inserimento, v);
                if (!segnalato) Errore(TestoErrore(kErrorePopolamento, e.text()));
                segnalato = true;
            }
        }
        // The closing row names just four columns and leaves the others null. TIPORIGA is "1" here
        // and "0" on the model rows, which is how the two kinds can be told apart. It is written
        // even when no model was kept, with a total of 0.
        ambito.Esegui(TestoInserimento(nome, {QStringLiteral("ID"), QStringLiteral("TIPORIGA"), QStringLiteral("TOTALEPEZZIDOC"),
                                              QStringLiteral("NASCONDIQUANTITA")}),
                      {{QStringLiteral("ID"), id},
                       {QStringLiteral("TIPORIGA"), QStringLiteral("1")},
                       {QStringLiteral("TOTALEPEZZIDOC"), pezzi(totaleDocumento)},
                       {QStringLiteral("NASCONDIQUANTITA"), nascondi}});
        ambito.Conferma();
    } catch (const std::exception& e) {
        if (!segnalato) Errore(TestoErrore(kErrorePopolamento, QString::fromUtf8(e.what())));
    }
    return true;
}

// ------------------------------------------------------------------ print run

bool EliminaTabella(plat::Database& db, plat::Transaction& tr, const QString& nome)
{
    tr.startIfNeeded();
    bool esiste = false;
    {
        plat::Statement st(&db, &tr);
        // Firebird stores unquoted names in capitals, so the name is looked up in capitals or a
        // lower-case one would seem not to exist.
        ImpostaIstruzione(st, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"),
                          {{QStringLiteral("NOME"), nome.toUpper()}});
        st.execQuery();
        esiste = !st.eof() && st.field(0).asInt64() > 0;
        st.close();
    }
    if (!esiste) return false;
    TAmbitoScrittura ambito(db, tr);
    ambito.Esegui(QStringLiteral("DROP TABLE ") + checkedIdentifier(nome));
    ambito.Conferma();
    return true;
}

// The query has no filter, so for a size grid it returns the model rows and the closing row
// together, and the layout has to separate them by TIPORIGA.
QString RichiestaStampaCatalogo(const QString& tabella, const QString& layout)
{
    TRichiestaStampa r;
    r.Imposta(QStringLiteral("SQLStampa"), QStringLiteral("SELECT * FROM ") + tabella);
    r.Imposta(QStringLiteral("TitoloStampa"), QStringLiteral("Stampa Catalogo Magazzino"));
    r.Imposta(QStringLiteral("NomeReport"), layout);
    for (const char* t : {"OggettoMail", "CorpoMail", "CampoVariazioniSaltoPagina", "UsaApplicativoMailDiDefault",
                          "PercorsoTemporaneo", "EditaReport", "NascondiOpzioniPrint", "NascondiForm"})
        r.Imposta(QString::fromLatin1(t), QString());
    return r.Testo();
}

} // namespace warf
