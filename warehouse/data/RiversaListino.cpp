// Articles created from rows of the supplier price list: one row picked by
// the user, or a range of rows copied at once.
#include "warehouse/data/RiversaListino.h"

#include <QDate>
#include <QSet>
#include <map>

#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SupportoPrezzi.h"

namespace warf {

using namespace prezzi;

namespace {

// Reads rows of LISTINO into memory, turns each into a parameterised INSERT INTO ANAMAG and runs
// it, and declares the LISTINO table itself. Both copy methods take the same path: leggiRiga makes
// a map of the row, nuovoIdArticolo draws the id, componiInsert converts the values through valore
// and builds statement and parameters together. The price list is read after starting
// IBTransaction2, while articles are written under IBTransaction1, whose commit or rollback
// decides what remains. Failures are caught and reported as a false result. The schema functions
// at the end serve new archives and older ones alike.
const QString kMsgRibaltamento = QStringLiteral("Errore interno SQL. Ribaltamento articolo fallito.");

// Chooses the conversion in valore: Testo keeps the stored text, Numero aims at a double, Intero
// at a 64-bit integer.
enum class Tipo { Testo, Numero, Intero };

// One pairing of columns. componiInsert walks these in order, so a further copied column needs
// only another entry in kColonne, provided its article column is not already added by hand there.
struct Corrispondenza {
    const char* anamag;
    // Must be upper case, because leggiRiga stores its keys that way and the look-up is exact.
    const char* listino;
    Tipo tipo;
};

// The article columns filled from the price-list row, in insert order.
const Corrispondenza kColonne[] = {
    {"CODICE2", "CODICEART2", Tipo::Testo},
    {"CODICE3", "CODICEART3", Tipo::Testo},
    {"FORNITORE", "CODICEFORN", Tipo::Testo},
    {"DESCRIZIONE1", "DESCRIZIONE", Tipo::Testo},
    {"CLASSIFICAZIONE1", "CLASSIFICAZIONE1", Tipo::Testo},
    {"CLASSIFICAZIONE2", "CLASSIFICAZIONE2", Tipo::Testo},
    {"CLASSIFICAZIONE3", "CLASSIFICAZIONE3", Tipo::Testo},
    {"CLASSIFICAZIONE4", "CLASSIFICAZIONE4", Tipo::Testo},
    {"CLASSIFICAZIONE5", "CLASSIFICAZIONE5", Tipo::Testo},
    {"CLASSIFICAZIONE6", "CLASSIFICAZIONE6", Tipo::Testo},
    {"INFO1", "INFO1", Tipo::Testo},
    {"INFO2", "INFO2", Tipo::Testo},
    {"INFO3", "INFO3", Tipo::Testo},
    {"INFO4", "INFO4", Tipo::Numero},
    {"INFO5", "INFO5", Tipo::Numero},
    {"INFO6", "INFO6", Tipo::Numero},
    {"UDM", "UDM", Tipo::Testo},
    {"CODIVA", "CODIVA", Tipo::Intero},
    {"NOTE", "NOTE", Tipo::Testo},
    {"PREZZOLISTINOFORNITORE", "PRLISTINO", Tipo::Numero},
    {"SCONTO1", "SCONTO1", Tipo::Numero},
    {"SCONTO2", "SCONTO2", Tipo::Numero},
    {"SCONTO3", "SCONTO3", Tipo::Numero},
    {"PREZZOACQUISTONETTO", "PRACQNETTO", Tipo::Numero},
    {"PERCONERI", "PERCONERI", Tipo::Numero},
    {"NETTOPIUONERI", "NETPIUONER", Tipo::Numero},
    {"PERCRICARICOVENDITA", "PERCRICVEN", Tipo::Numero},
    {"PREZZOVENDITA", "PREZZOVEN", Tipo::Numero},
};

// A price-list row as read: column name (upper case) to value.
using RigaListino = std::map<QString, plat::Value>;

// Copies the current record only and does not move the query; the caller opens, advances and
// closes it. The values outlive the closed query, which lets the writing start after the reading
// has ended.
RigaListino leggiRiga(plat::Query& q)
{
    RigaListino r;
    for (int i = 0; i < q.fieldCount(); ++i) r[q.field(i)->fieldName().toUpper()] = q.field(i)->typed();
    return r;
}

// Tells valore which stored types can be read directly as numbers; whatever falls to the default
// is parsed as text.
bool numerico(plat::FieldType t)
{
    switch (t) {
    case plat::FieldType::SmallInt: case plat::FieldType::Integer: case plat::FieldType::BigInt:
    case plat::FieldType::Float: case plat::FieldType::Double: case plat::FieldType::Numeric:
    case plat::FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

// The value bound for the article column: texts exactly as stored in the
// price list, numbers as numbers (a decimal comma in a text read as the
// decimal point), every empty value NULL.
QVariant valore(const RigaListino& riga, const char* colonna, Tipo tipo)
{
    const auto it = riga.find(QString::fromLatin1(colonna));
    // A column absent from the row counts as NULL and raises no error, so a misspelt name in
    // kColonne would show only as an empty article field.
    if (it == riga.end() || it->second.isNull()) return QVariant();
    const plat::Value& v = it->second;
    if (tipo == Tipo::Testo) {
        const QString t = v.asString();
        // Tested without trimming: a text of blanks only is kept as it is, whereas the numeric
        // path below trims first and makes it NULL.
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    if (numerico(v.type)) return tipo == Tipo::Intero ? QVariant(v.asInt64()) : QVariant(v.asFloat());
    const QString t = v.asString().trimmed();
    if (t.isEmpty()) return QVariant();
    QString normale = t;
    // With a comma present, points are taken as thousands separators: "1.234,50" becomes "1234,50"
    // and then "1234.50". The points must go first, or the new decimal point would be removed as
    // well.
    normale.replace(QLatin1Char('.'), QString()).replace(QLatin1Char(','), QLatin1Char('.'));
    if (!t.contains(QLatin1Char(','))) normale = t;   // a plain "12.5" is already a decimal point
    bool ok = false;
    if (tipo == Tipo::Intero) {
        // Accepts whole numbers only: "22" gives 22, while "22,00" has become "22.00", fails here
        // and is passed on as the original text.
        const qint64 n = normale.toLongLong(&ok);
        if (ok) return QVariant(n);
    } else {
        const double d = normale.toDouble(&ok);
        if (ok) return QVariant(d);
    }
    return QVariant(t);   // not a number: the archive decides
}

// The price in the text form that the price history methods take. It goes through valore, so the
// history gets the same reading of the number as the article; NULL gives an empty string, and a
// text that is no number comes back trimmed but otherwise unchanged.
QString testoNumero(const RigaListino& riga, const char* colonna)
{
    const QVariant v = valore(riga, colonna, Tipo::Numero);
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double) return plat::floatToStr(v.toDouble());
    return v.toString();
}

// Draws the next value of the generator; RDB$DATABASE serves because it holds exactly one row.
// Generators stand outside transactions, so an id drawn for an insert that is later rolled back is
// not given back and leaves a gap. If this throws, q may still be open: both callers close it in
// their catch.
qint64 nuovoIdArticolo(plat::Query& q)
{
    prepara(q, QStringLiteral("SELECT GEN_ID(IDANAMAGCOUNTER, 1) FROM RDB$DATABASE"), {});
    q.open();
    const qint64 id = q.field(0)->asInt64();
    q.close();
    return id;
}

// The insert of one article from a price-list row; `stato` NULL leaves
// STATUS unset.
void componiInsert(const RigaListino& riga, qint64 id, const QString& codice, const QString& estensione,
                   const QString& tipo, const QVariant& stato, QString& sql, Parametri& par)
{
    // These three come from the arguments and not from kColonne, since the single copy takes code
    // and extension from its caller and the range copy from the row.
    QStringList colonne{QStringLiteral("ID"), QStringLiteral("CODICE"), QStringLiteral("ESTENSIONE")};
    par = {{QStringLiteral("ID"), id},
           {QStringLiteral("CODICE"), codice.isEmpty() ? QVariant() : QVariant(codice)},
           {QStringLiteral("ESTENSIONE"), estensione.isEmpty() ? QVariant() : QVariant(estensione)}};
    // Column and parameter are added together, because the placeholders are built from the column
    // names: every name in the list needs a parameter of the same name, and no name may occur
    // twice.
    auto aggiungi = [&](const QString& colonna, const QVariant& v) {
        colonne << colonna;
        par.push_back({colonna, v});
    };
    bool tipoAggiunto = false;
    for (const Corrispondenza& c : kColonne) {
        aggiungi(QString::fromLatin1(c.anamag), valore(riga, c.listino, c.tipo));
        // Puts TIPOARTICOLO right after CODICE3, giving ID, CODICE, ESTENSIONE, CODICE2, CODICE3,
        // TIPOARTICOLO, FORNITORE and so on. Without a CODICE3 entry in kColonne the article type
        // would never be written.
        if (!tipoAggiunto && QLatin1String(c.anamag) == QLatin1String("CODICE3")) {
            aggiungi(QStringLiteral("TIPOARTICOLO"), tipo.isEmpty() ? QVariant() : QVariant(tipo));
            tipoAggiunto = true;
        }
    }
    const QDate oggi = QDate::currentDate();
    aggiungi(QStringLiteral("DATACREAZIONE"), oggi);
    aggiungi(QStringLiteral("DATAULTIMAMODIFICA"), oggi);
    // An invalid variant leaves the column out of the statement altogether, which is not the same
    // as binding NULL: the table's own default, if it has one, can then apply.
    if (stato.isValid()) aggiungi(QStringLiteral("STATUS"), stato);
    QStringList segnaposti;
    for (const QString& c : colonne) segnaposti << QLatin1Char(':') + c;
    // Assigned last, so a failure earlier in the work leaves sql empty; the callers test that to
    // know whether there is a statement to save.
    sql = QStringLiteral("INSERT INTO ANAMAG (") + colonne.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
          segnaposti.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The raw text of a column, with a missing column and a NULL both given as empty.
QString testo(const RigaListino& riga, const char* colonna)
{
    const auto it = riga.find(QString::fromLatin1(colonna));
    return it == riga.end() || it->second.isNull() ? QString() : it->second.asString();
}

} // namespace

// Copies one row under the code given by the caller, then records its prices in the history lists.
// estensione and nuovoId are outputs too and may already be changed when the method fails. With
// conferma false nothing is committed or rolled back here: the insert stays pending in
// IBTransaction1 for the caller to end.
bool TDataModuleWarf::RiversaArtListinoInAnaMag(qint64 idRiga, const QString& nuovoCodice, const QString& tipoArticolo,
                                                QString& estensione, qint64& nuovoId, QString& messaggio,
                                                bool conferma)
{
    messaggio.clear();
    TTabXForm* ctx = Contesto();

    RigaListino riga;
    try {
        ctx->IBTransaction2.startIfNeeded();
        prepara(QueryListino, QStringLiteral("SELECT * FROM LISTINO WHERE ID = :ID"), {{QStringLiteral("ID"), idRiga}});
        QueryListino.open();
        if (!QueryListino.eof()) riga = leggiRiga(QueryListino);
        QueryListino.close();
    } catch (const std::exception&) {
        QueryListino.close();
        // Drops a row already read when the failure came later, as on closing, so that the test
        // below covers both a failed read and an id that was not found.
        riga.clear();
    }
    if (riga.empty()) {
        messaggio = kMsgRibaltamento;
        return false;
    }

    QString sql;
    Parametri par;
    try {
        ctx->IBTransaction1.startIfNeeded();
        // The supplier's house is the extension when the caller gave none.
        const QString fornitore = testo(riga, "CODICEFORN");
        if (estensione.isEmpty() && !fornitore.isEmpty()) {
            prepara(QueryAux1, QStringLiteral("SELECT FIRST 1 CASA FROM CASEFORN WHERE CODICEFORNITORE = :FORNITORE"),
                    {{QStringLiteral("FORNITORE"), fornitore}});
            estensione = PrimoValore(QueryAux1);
        }
        nuovoId = nuovoIdArticolo(QueryAux1);
        // Always a valid variant, so a single copy always writes STATUS, unlike the range copy.
        const QVariant stato = tipoArticolo == QLatin1String("L") ? 2 : 0;
        componiInsert(riga, nuovoId, nuovoCodice, estensione, tipoArticolo, stato, sql, par);
        prepara(QueryAux1, sql, par);
        QueryAux1.execSQL();
        // Retaining keeps the transaction open after the commit, so later work can go on in it.
        if (conferma) ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        QueryAux1.close();
        if (!sql.isEmpty()) SalvaErroreSql(sql, par);
        try {
            // Takes back everything pending in IBTransaction1, not just this insert. An error of
            // the rollback itself is swallowed so that the caller still gets the message and
            // false.
            if (conferma) ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        messaggio = kMsgRibaltamento;
        return false;
    }

    // From here on the article is already inserted, and committed if conferma was set. A false
    // from the history steps does not undo it and leaves messaggio empty, which distinguishes this
    // case from a failed copy.
    bool esito = true;
    const QString listaVendita = ValoreTabX(QStringLiteral("IDListStoPrVen"), false);
    if (!listaVendita.isEmpty())
        esito = AggiornaStoricoPrezziVendita(nuovoCodice, estensione, listaVendita, testoNumero(riga, "PREZZOVEN"), false);
    const QString listaPubblico = ValoreTabX(QStringLiteral("IDListStoPrPubl"), false);
    // Needs three things: the sale history did not fail, a public list is configured and the
    // setting is exactly "1". This list receives PRLISTINO, the sale list PREZZOVEN.
    if (esito && !listaPubblico.isEmpty() && ValoreTabX(QStringLiteral("AbilitaScoBasePrVendita"), false) == QLatin1String("1"))
        esito = AggiornaStoricoPrezziPubblico(nuovoCodice, estensione, listaPubblico, testoNumero(riga, "PRLISTINO"), false);
    return esito;
}

// Copies the rows with ids from idPrimo to idUltimo, both included, each under its own CODICE and
// ESTENSIONE, without setting STATUS or touching the price history. A range that finds no row
// succeeds, leaves ultimoId unchanged and still commits.
bool TDataModuleWarf::RiversaArtMulListinoInAnaMag(qint64 idPrimo, qint64 idUltimo, const QString& tipoArticolo,
                                                   qint64& ultimoId, QString& messaggio)
{
    messaggio.clear();
    TTabXForm* ctx = Contesto();

    // Every row first, so that a failing read copies nothing.
    std::vector<RigaListino> righe;
    try {
        ctx->IBTransaction2.startIfNeeded();
        prepara(QueryListino, QStringLiteral("SELECT * FROM LISTINO WHERE ID BETWEEN :PRIMO AND :ULTIMO ORDER BY ID"),
                {{QStringLiteral("PRIMO"), idPrimo}, {QStringLiteral("ULTIMO"), idUltimo}});
        QueryListino.open();
        while (!QueryListino.eof()) {
            righe.push_back(leggiRiga(QueryListino));
            QueryListino.next();
        }
        QueryListino.close();
    } catch (const std::exception&) {
        QueryListino.close();
        messaggio = kMsgRibaltamento;
        return false;
    }

    // The range is one unit: a savepoint marks where it starts, so that a
    // failure takes back the range's articles and nothing else of the
    // caller's pending work.
    const QString savepoint = QStringLiteral("RIVERSAMENTOLISTINO");
    // Remembers whether the savepoint exists, since that decides how a failure is undone. Failing
    // to set it does not stop the copy; only a transaction that is not active does.
    bool conSavepoint = false;
    try {
        ctx->IBTransaction1.startIfNeeded();
        prepara(QueryAux1, QStringLiteral("SAVEPOINT ") + savepoint, {});
        QueryAux1.execSQL();
        conSavepoint = true;
    } catch (const std::exception&) {
        QueryAux1.close();
    }
    if (!ctx->IBTransaction1.inTransaction()) {
        messaggio = kMsgRibaltamento;
        return false;
    }

    bool esito = true;
    for (const RigaListino& riga : righe) {
        QString sql;
        Parametri par;
        try {
            // Overwritten for each row tried, so after a failure it may name an article that was
            // rolled back.
            ultimoId = nuovoIdArticolo(QueryAux1);
            componiInsert(riga, ultimoId, testo(riga, "CODICE"), testo(riga, "ESTENSIONE"), tipoArticolo, QVariant(), sql,
                          par);
            prepara(QueryAux1, sql, par);
            QueryAux1.execSQL();
        } catch (const std::exception&) {
            QueryAux1.close();
            if (!sql.isEmpty()) SalvaErroreSql(sql, par);
            messaggio = kMsgRibaltamento;
            // The loop goes on after a failed row, so the statements of further failing rows are
            // saved too; esito never returns to true, and the whole range is undone below.
            esito = false;
        }
    }

    try {
        if (esito) {
            // Commits the caller's earlier pending work together with the new articles.
            ctx->IBTransaction1.commitRetaining();
        } else if (conSavepoint) {
            prepara(QueryAux1, QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint, {});
            QueryAux1.execSQL();
            // Rolling back to a savepoint leaves the savepoint itself in place, so it is released
            // separately. The transaction stays open, with the caller's earlier work still
            // uncommitted.
            prepara(QueryAux1, QStringLiteral("RELEASE SAVEPOINT ") + savepoint, {});
            QueryAux1.execSQL();
        } else {
            ctx->IBTransaction1.rollbackRetaining();
        }
    } catch (const std::exception&) {
        QueryAux1.close();
        try {
            // Last resort when the commit or the return to the savepoint fails: the whole
            // transaction is rolled back, including the caller's earlier work.
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        messaggio = kMsgRibaltamento;
        esito = false;
    }
    return esito;
}

// ---------------------------------------------------------------- schema

void DichiaraAggiunteListino(Schema& s)
{
    // Despite its name this column does not feed the article's DESCRIZIONE1, which kColonne fills
    // from DESCRIZIONE.
    s.addColumns(QStringLiteral("LISTINO"), {Colonna("DESCRIZIONE1", "VARCHAR(50)")});
    // The look-ups of a row by the supplier's own codes (file imports, the
    // rows of supplier orders, the price-list import).
    s.addIndex(QStringLiteral("LISTINO"), {QStringLiteral("LISTINO_CODICE2"),
                                           {QStringLiteral("CODICEART2"), QStringLiteral("ESTENSIONE"), QStringLiteral("CODICEFORN")}});
    s.addIndex(QStringLiteral("LISTINO"), {QStringLiteral("LISTINO_CODICE3"), {QStringLiteral("CODICEART3")}});
    // The look-ups of an order row by its article and supplier, and of a
    // file line by the supplier's code and the supplier: each finds its few
    // rows by the codes first. A list holding one supplier's rows makes the
    // supplier alone a poor key, which the engine's figures, counting its
    // values as evenly spread, would take for a good one.
    s.addIndex(QStringLiteral("LISTINO"), {QStringLiteral("LISTINO_CODICE_FORNITORE"),
                                           {QStringLiteral("CODICE"), QStringLiteral("CODICEFORN"), QStringLiteral("ESTENSIONE")}});
    // Both codes stand side by side here. In LISTINO_CODICE2 the extension lies between them, so a
    // search that gives no extension can use only the first column of that index.
    s.addIndex(QStringLiteral("LISTINO"),
               {QStringLiteral("LISTINO_CODICE2_FORNITORE"), {QStringLiteral("CODICEART2"), QStringLiteral("CODICEFORN")}});
}

void AggiornaArchivioListino(plat::Database& db)
{
    // Shared by all calls in the process and keyed by database name, so several connections to one
    // archive count as one.
    static QSet<QString> aggiornati;
    if (!db.connected() || aggiornati.contains(db.databaseName)) return;
    try {
        // Returns without marking the archive, so a LISTINO created later in the same run still
        // gets its additions.
        if (!EsisteTabella(QStringLiteral("LISTINO"), db)) return;
        Schema s;
        DichiaraAggiunteListino(s);
        applySchema(db, s);
        // Marked only after applySchema has returned; marking earlier would make a refused change
        // count as done.
        aggiornati.insert(db.databaseName);
    } catch (const std::exception&) {
        // Tried again by the next window: the archive may be in use or its
        // user without the right to change it; the look-ups work without.
    }
}

void DichiaraSchemaListinoFornitori(Schema& s)
{
    // Columns are nullable unless the third argument says otherwise; only ID, the primary key,
    // asks for NOT NULL.
    auto col = [](const QString& n, const char* t, bool nn = false) {
        return ColumnDecl{n, QString::fromLatin1(t), nn, QString()};
    };
    // Every price-list column named in kColonne has to be declared here or in the loop below; one
    // left out would reach the articles as NULL without an error.
    std::vector<ColumnDecl> c = {
        col(QStringLiteral("ID"), "INTEGER", true),
        col(QStringLiteral("CODICE"), "VARCHAR(20)"),
        col(QStringLiteral("ESTENSIONE"), "VARCHAR(20)"),
        col(QStringLiteral("CODICEART2"), "VARCHAR(20)"),
        col(QStringLiteral("CODICEART3"), "VARCHAR(20)"),
        col(QStringLiteral("CODICEFORN"), "VARCHAR(10)"),
        col(QStringLiteral("DESCRIZIONE"), "VARCHAR(50)"),
        col(QStringLiteral("UDM"), "VARCHAR(3)"),
        col(QStringLiteral("PRLISTINO"), "DECIMAL(15,4)"),
        col(QStringLiteral("SCONTO1"), "DECIMAL(15,2)"),
        col(QStringLiteral("SCONTO2"), "DECIMAL(15,2)"),
        col(QStringLiteral("SCONTO3"), "DECIMAL(15,2)"),
        col(QStringLiteral("PRACQNETTO"), "DECIMAL(15,4)"),
        col(QStringLiteral("PERCONERI"), "DECIMAL(15,2)"),
        col(QStringLiteral("NETPIUONER"), "DECIMAL(15,4)"),
        col(QStringLiteral("PERCRICVEN"), "DECIMAL(15,2)"),
        col(QStringLiteral("PREZZOVEN"), "DECIMAL(15,4)"),
        col(QStringLiteral("CODIVA"), "INTEGER"),
        col(QStringLiteral("NOTE"), "BLOB SUB_TYPE TEXT"),
        col(QStringLiteral("INFO1"), "VARCHAR(15)"),
        col(QStringLiteral("INFO2"), "VARCHAR(15)"),
        col(QStringLiteral("INFO3"), "VARCHAR(15)"),
        col(QStringLiteral("INFO4"), "DECIMAL(15,4)"),
        col(QStringLiteral("INFO5"), "DECIMAL(15,4)"),
        col(QStringLiteral("INFO6"), "DECIMAL(15,4)"),
        col(QStringLiteral("PESO"), "DECIMAL(15,2)"),
    };
    for (int n = 1; n <= 6; ++n) c.push_back(col(QStringLiteral("CLASSIFICAZIONE%1").arg(n), "VARCHAR(40)"));
    c.push_back(col(QStringLiteral("DATAINIZIOVALIDITA"), "DATE"));
    c.push_back(col(QStringLiteral("DATAFINEVALIDITA"), "DATE"));
    c.push_back(col(QStringLiteral("PREZZOINVALUTA"), "DECIMAL(15,2)"));
    c.push_back(col(QStringLiteral("CODICEVALUTA"), "VARCHAR(10)"));
    c.push_back(col(QStringLiteral("CAMBIO"), "DECIMAL(15,3)"));
    s.addColumns(QStringLiteral("LISTINO"), c);
    // Brings in DESCRIZIONE1 and the supplier-code indexes from the same function that updates
    // older archives, so the two kinds of archive cannot drift apart in them.
    DichiaraAggiunteListino(s);
    TableDecl& t = s.table(QStringLiteral("LISTINO"));
    t.primaryKey = {QStringLiteral("ID")};
    s.addIndex(QStringLiteral("LISTINO"), {QStringLiteral("LISTINO_CODICE"), {QStringLiteral("CODICE")}});
    s.addIndex(QStringLiteral("LISTINO"), {QStringLiteral("LISTINO_FORNITORE"), {QStringLiteral("CODICEFORN")}});
    s.generator(QStringLiteral("CONTATOREIDLISTINO"));
}

} // namespace warf
