/*
 * Declares the tables of the invoice print and brings them into the database. Short text lists are
 * expanded into table declarations, each built once and shared by reference. These feed both the
 * general schema, through DichiaraSchemaStampaFatture, and the preparation at dialog opening,
 * which asks the catalogue first and applies a schema only where something is lacking. The
 * generator of the electronic invoice's progressive is handled the same way. Catalogue reads use
 * short transactions of their own.
 */
#include "printing/invoices/TabelleStampaFatture.h"

#include <QSet>

#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// "NAME TYPE; NAME TYPE; ..." in column order; "N#" in a name repeats the
// column for # from 1 to 5 (or the count given after the type with "*").
void colonne(TableDecl& t, const char* elenco)
{
    // Commas inside a type are harmless because only the semicolon separates. Empty parts are
    // skipped, but a part of blanks is not: a list ending in "; " would add a column without a
    // name.
    for (const QString& c : QString::fromLatin1(elenco).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString s = c.trimmed();
        int volte = 0;
        // "IMPONIBILE NUMERIC(18,4) *5" gives volte = 5 and leaves "IMPONIBILE NUMERIC(18,4)",
        // which becomes IMPONIBILE1 to IMPONIBILE5.
        const qsizetype stella = s.indexOf(QLatin1Char('*'));
        if (stella > 0) {
            volte = s.mid(stella + 1).toInt();
            s = s.left(stella).trimmed();
        }
        // Only the first blank divides name from type, so "NOTE1 BLOB SUB_TYPE TEXT" keeps its
        // whole three-word type.
        const qsizetype spazio = s.indexOf(QLatin1Char(' '));
        const QString nome = s.left(spazio), tipo = s.mid(spazio + 1).trimmed();
        // No star, or a star not followed by a number, leaves 0: the column is added once under
        // its plain name.
        if (volte == 0) {
            t.columns.push_back(ColumnDecl{nome, tipo});
            continue;
        }
        for (int n = 1; n <= volte; ++n) t.columns.push_back(ColumnDecl{nome + QString::number(n), tipo});
    }
}

// Starts a print table with its key columns, before the others are appended. Session and page
// identify a header row; rows add NRIGA, so line numbers may start again on each page. The key's
// name follows the table's, as in ST_FT_T_PK.
TableDecl chiave(const char* nome, bool righe)
{
    TableDecl t;
    t.name = QString::fromLatin1(nome);
    t.columns.push_back(Colonna("CODICESESSIONE", "INTEGER", true));
    t.columns.push_back(Colonna("NPAGINA", "INTEGER", true));
    if (righe) t.columns.push_back(Colonna("NRIGA", "INTEGER", true));
    t.primaryKey = righe ? QStringList{QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA"), QStringLiteral("NRIGA")}
                         : QStringList{QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA")};
    t.primaryKeyName = t.name + QStringLiteral("_PK");
    return t;
}

// One row for each page of a session, so the header data is repeated on every page.
TableDecl testate()
{
    TableDecl t = chiave("ST_FT_T", false);
    // A starred entry lays out its whole series before the next one: IMPONIBILE1 to 5, then
    // CODIVA1 to 5. The due dates and their amounts are written out singly because they alternate,
    // DATASCADENZA1, IMPORTOSCAD1, DATASCADENZA2 and so on.
    colonne(t,
            "DATADOCUMENTO DATE; NDOCUMENTO VARCHAR(20); TIPODOCUMENTO VARCHAR(10); CODICECLIENTE VARCHAR(10); "
            "CODICEFORNITORE VARCHAR(10); CODICEAGENTE SMALLINT; DESCRIZIONEAGENTE VARCHAR(20); CODICEBANCA SMALLINT; "
            "BANCA VARCHAR(55); CODICEBANCAABI VARCHAR(8); CODICESPORTELLOCAB VARCHAR(6); NCONTOCORRENTE VARCHAR(12); "
            "TOTALEMERCE NUMERIC(18,4); PERCSCONTO NUMERIC(18,4); NETTOMERCE NUMERIC(18,4); SPESEBANCARIE NUMERIC(18,4); "
            "SPESETRASPORTO NUMERIC(18,4); SPESEIMBALLO NUMERIC(18,4); IMPONIBILE NUMERIC(18,4) *5; CODIVA SMALLINT *5; "
            "PERCIVA NUMERIC(18,4) *5; IMPOSTA NUMERIC(18,4) *5; ESENZIONE VARCHAR(18) *5; TOTALEIMPONIBILE NUMERIC(18,4); "
            "TOTALEIVA NUMERIC(18,4); ARTICOLO15A NUMERIC(18,4); ARTICOLO15B NUMERIC(18,4); TOTALEDOCUMENTO NUMERIC(18,4); "
            "PAGAMENTO SMALLINT; DESCRIZIONEPAGAMENTO VARCHAR(50); DECORRENZAPAGAMENTO DATE; NOTE1 BLOB SUB_TYPE TEXT; "
            "PAGATO SMALLINT; STAMPATO SMALLINT; REGISTRATO SMALLINT; CODICEINTREGISTRDOC NUMERIC(18,4); "
            "PERCRITACC NUMERIC(18,4); RITACC NUMERIC(18,4); PERCENASARCO NUMERIC(18,4); ENASARCO NUMERIC(18,4); "
            "TOTNETTODAPAGARE NUMERIC(18,4); INFO1 NUMERIC(18,4); INFO2 NUMERIC(18,4); DIVISA VARCHAR(15); "
            "CAMBIO NUMERIC(18,4); SCARICATO SMALLINT; MOSTRAINVALUTA SMALLINT; ACC SMALLINT; RAGSOCDEST VARCHAR(64); "
            "INDIRIZZODEST VARCHAR(64); CAPDEST VARCHAR(10); CITTADEST VARCHAR(64); PROVINCIADEST VARCHAR(4); "
            "NAZIONEDEST VARCHAR(32); DATAINIZIOTRASP DATE; ORAINIZIOTRASP VARCHAR(5); TRASPORTOACURA VARCHAR(15); "
            "VETTORE VARCHAR(60); PORTO VARCHAR(10); PESO NUMERIC(18,4); COLLI SMALLINT; ASPETTOBENI VARCHAR(40); "
            "OPERATORE VARCHAR(10); SCONTO_FT NUMERIC(18,4); CIN VARCHAR(1); PI VARCHAR(30); CF VARCHAR(16); "
            "PIESTERA VARCHAR(30); RAGSOC VARCHAR(64); INDIRIZZO VARCHAR(64); CAP VARCHAR(10); CITTA VARCHAR(64); "
            "PROVINCIA VARCHAR(2); NAZIONE VARCHAR(32); FAX VARCHAR(20); TELEFONO1 VARCHAR(20); "
            "DATASCADENZA1 VARCHAR(10); IMPORTOSCAD1 NUMERIC(18,4); DATASCADENZA2 VARCHAR(10); IMPORTOSCAD2 NUMERIC(18,4); "
            "DATASCADENZA3 VARCHAR(10); IMPORTOSCAD3 NUMERIC(18,4); DATASCADENZA4 VARCHAR(10); IMPORTOSCAD4 NUMERIC(18,4); "
            "DATASCADENZA5 VARCHAR(10); IMPORTOSCAD5 NUMERIC(18,4); DESCRIZIONEVETTORE VARCHAR(60) *4; "
            "COPIADEL VARCHAR(30); QUANTITAINTERA SMALLINT; NASCONDISCONTI SMALLINT; NASCONDIINTESTAZIONE SMALLINT; "
            "METTIPREZZIT SMALLINT; TOTPAGINE INTEGER; NPAG INTEGER; DATANASCITA DATE; LUOGONASCITA VARCHAR(64); "
            "SCONTOMAGGIORAZIONE DECIMAL(15,2); XMLCAUSALE VARCHAR(200); QUANTITATOTALEDOC DECIMAL(15,4); "
            "ARROTONDAMENTO DECIMAL(15,2)");
    return t;
}

// A column added to this list also reaches databases that already have the table, through the
// update step of PreparaTabelleStampaFatture.
TableDecl righe()
{
    TableDecl t = chiave("ST_FT_R", true);
    // Unit prices keep six decimals while amounts keep four. CLASSIFICAZIONE expands to sixteen
    // columns, CLASSIFICAZIONE1 to CLASSIFICAZIONE16.
    colonne(t,
            "ID INTEGER; TIPORIGA INTEGER; CODICEARTICOLO VARCHAR(30); ESTENSIONECODICE VARCHAR(3); "
            "CODICEARTICOLOCLIFOR VARCHAR(30); DESCRIZIONE VARCHAR(100); UDM VARCHAR(4); QUANTITA NUMERIC(18,4); "
            "PREZZOUNITARIO NUMERIC(18,6); SCONTO NUMERIC(18,4); SCONTO2 NUMERIC(18,4); SCONTO3 NUMERIC(18,4); "
            "IMPORTO NUMERIC(18,4); CODIVA SMALLINT; ALIQUOTA NUMERIC(18,4); NOTE2 BLOB SUB_TYPE TEXT; RIFMOVORD INTEGER; "
            "PERCPROVVIGIONE NUMERIC(18,4); AGENTE INTEGER; DADDT SMALLINT; RIFMOVMAG INTEGER; SERIALE VARCHAR(40); "
            "UBICAZIONE VARCHAR(20); DATASCADENZA DATE; RIEMPIMENTO SMALLINT; QUDM2VALORE DECIMAL(18,6); "
            "QUDM2DICITURA VARCHAR(15); METTIPREZZI SMALLINT; DELIVERYTIME VARCHAR(42); INFO7 VARCHAR(30); "
            "CLASSIFICAZIONE VARCHAR(10) *16; FILEIMMAGINE VARCHAR(256); RIFDDT INTEGER");
    return t;
}

// Keyed by user and line, not by session and page, so it does not start from chiave() and a user
// has one set of rows at a time. PreparaTabelleStampaFatture does not handle it; it is declared
// through DichiaraSchemaStampaFatture.
TableDecl zeppolina()
{
    TableDecl t;
    t.name = QStringLiteral("ST_FT_R_ZEPPOLINAKS");
    t.columns.push_back(Colonna("UTENTE", "INTEGER", true));
    t.columns.push_back(Colonna("NRIGA", "INTEGER", true));
    colonne(t,
            "CODICEARTICOLO VARCHAR(20); ESTENSIONECODICE VARCHAR(3); DESCRIZIONE VARCHAR(50); UDM VARCHAR(4); "
            "QUANTITA DECIMAL(15,2); PREZZOUNITARIO DECIMAL(15,3); SCONTO DECIMAL(15,2); SCONTO2 DECIMAL(15,2); "
            "SCONTO3 DECIMAL(15,2); IMPORTO DECIMAL(15,3); CODIVA SMALLINT");
    t.primaryKey = {QStringLiteral("UTENTE"), QStringLiteral("NRIGA")};
    t.primaryKeyName = QStringLiteral("ST_FT_R_ZEPPOLINAKS_PK");
    return t;
}

} // namespace

// Built at the first call and kept until the program ends, so callers may hold the reference or
// its address, as the step table below does. The two accessors that follow work alike.
const TableDecl& TabellaStFTTestate()
{
    static const TableDecl t = testate();
    return t;
}
const TableDecl& TabellaStFTRighe()
{
    static const TableDecl t = righe();
    return t;
}
const TableDecl& TabellaStFTRigheZeppolinaKS()
{
    static const TableDecl t = zeppolina();
    return t;
}

namespace {
// One constant for the declaration, the existence test and the creation: a different spelling in
// one of them would mean a different generator with its own count.
const QString kGeneratoreFTElettronica = QStringLiteral("PROGRESSIVOFTELETTRONICACOUNTER");
} // namespace

void DichiaraSchemaStampaFatture(Schema& s)
{
    // The assignment replaces the whole declaration under that name, while addColumns below only
    // extends tables whose main declaration is elsewhere.
    for (const TableDecl* t : {&TabellaStFTTestate(), &TabellaStFTRighe(), &TabellaStFTRigheZeppolinaKS()})
        s.table(t->name) = *t;
    // Read by the invoice print; the series and invoice declarations lack them.
    s.addColumns(QStringLiteral("LINEE"), {Colonna("ABILITADELIVERYTIME", "VARCHAR(1)")});
    s.addColumns(QStringLiteral("FATTURE"), {Colonna("SCONTOMAGGIORAZIONE", "DECIMAL(15,2)"),
                                             Colonna("ARROTONDAMENTO", "DECIMAL(15,2)")});
    s.addColumns(QStringLiteral("FATTURECAR"), {Colonna("ARROTONDAMENTO", "DECIMAL(15,2)")});
    // The progressive the electronic invoices draw.
    s.generator(kGeneratoreFTElettronica);
}

// The name is compared as the catalogue stores it. Unquoted names are kept in capitals there, so
// "st_ft_t" would not be found.
bool EsisteTabellaStampa(TTabXForm* ctx, const QString& nome)
{
    // A transaction of its own leaves the context's shared one, and what it may have pending,
    // untouched.
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement q(&ctx->IBDatabase1, &tr);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"));
    q.setParam(QStringLiteral("N"), nome);
    q.execQuery();
    // COUNT returns one row even when nothing matches, so the field can be read without testing
    // for the end.
    const bool esiste = q.fieldByName(QStringLiteral("N")).asInteger() > 0;
    q.close();
    tr.commit();
    return esiste;
}

namespace {

// The table has every declared column, and its key: the upgrade has
// nothing to do (one read of its own columns instead of the whole
// catalogue). A declaration that widens existing columns is left to the
// upgrade.
bool TabellaCompleta(TTabXForm* ctx, const TableDecl& t)
{
    for (const ColumnDecl& c : t.columns)
        if (c.widenExisting) return false;
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement q(&ctx->IBDatabase1, &tr);
    // Catalogue names are padded with blanks, hence the TRIM before they are compared. K does not
    // depend on the column: every row carries the same count of primary keys, which spares a
    // second query.
    q.setSql(QStringLiteral("SELECT TRIM(F.RDB$FIELD_NAME) AS N, (SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C "
                            "WHERE C.RDB$RELATION_NAME = :T AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY') AS K "
                            "FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = :T"));
    q.setParam(QStringLiteral("T"), t.name);
    QSet<QString> nomi;
    bool chiave = false;
    // A table that does not exist gives no rows: the set stays empty, the key flag stays false and
    // the function answers false, so the caller creates it.
    for (q.execQuery(); !q.eof(); q.next()) {
        nomi.insert(q.fieldByName(QStringLiteral("N")).asString().toUpper());
        chiave = q.fieldByName(QStringLiteral("K")).asInteger() > 0;
    }
    q.close();
    tr.commit();
    if (!t.primaryKey.isEmpty() && !chiave) return false;
    // Only the presence of each name counts, without regard to case. Extra columns in the database
    // do no harm, and a different type is not noticed.
    for (const ColumnDecl& c : t.columns)
        if (!nomi.contains(c.name.toUpper())) return false;
    return true;
}

} // namespace

// Runs three steps in order and stops at the first failure, whose message is shown and whose
// outcome is returned. The rows table appears twice: created if absent, then completed if columns
// or key are lacking. When the second step has just created it in full, the third finds it
// complete and does nothing. `modifiche` may be null; otherwise it gathers the changes of the
// steps that succeeded, even if a later one fails.
TEsitoTabelleFatture PreparaTabelleStampaFatture(TTabXForm* ctx, SchemaChanges* modifiche)
{
    struct Passo {
        const TableDecl* tabella;
        bool soloCreazione;
        const char* messaggio;
        TEsitoTabelleFatture esito;
    };
    // A table that exists is not touched by its creation step: only the
    // catalogue is asked.
    const Passo passi[] = {
        {&TabellaStFTTestate(), true, "Errore interno durante la creazione della tabella di appoggio testate per la stampa:",
         TEsitoTabelleFatture::TestateFallita},
        {&TabellaStFTRighe(), true, "Errore interno durante la creazione della tabella di appoggio righe per la stampa:",
         TEsitoTabelleFatture::RigheFallita},
        {&TabellaStFTRighe(), false,
         "Errore interno durante l'aggiornamento della tabella di appoggio righe per la stampa:",
         TEsitoTabelleFatture::AggiornamentoFallito},
    };
    for (const Passo& p : passi) {
        try {
            // In the usual case, with the tables in place, each step ends here after catalogue
            // reads alone and no schema is applied.
            if (p.soloCreazione ? EsisteTabellaStampa(ctx, p.tabella->name) : TabellaCompleta(ctx, *p.tabella)) continue;
            // The schema holds this one table, so the work, and an error with its message, concern
            // that table only.
            Schema s;
            s.table(p.tabella->name) = *p.tabella;
            const SchemaChanges c = applySchema(ctx->IBDatabase1, s);
            if (modifiche) {
                modifiche->createdTables << c.createdTables;
                modifiche->addedColumns << c.addedColumns;
                modifiche->addedKeys << c.addedKeys;
            }
        } catch (const std::exception&) {
            // Steps already applied are not undone; the next opening finds them done and resumes
            // from the one that failed.
            Errore(QString::fromUtf8(p.messaggio) + QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
            return p.esito;
        }
    }
    return TEsitoTabelleFatture::Pronte;
}

// Unlike the table preparation it shows no message: a real failure is raised to the caller.
void PreparaGeneratoreFTElettronica(TTabXForm* ctx)
{
    if (EsisteGeneratore(kGeneratoreFTElettronica, ctx->IBDatabase1)) return;
    Schema s;
    s.generator(kGeneratoreFTElettronica);
    try {
        applySchema(ctx->IBDatabase1, s);
    } catch (const std::exception&) {
        // Another connection may have created the generator between the first test and this
        // attempt. If it exists now the aim is reached and the error is dropped; otherwise the
        // original exception goes on.
        if (!EsisteGeneratore(kGeneratoreFTElettronica, ctx->IBDatabase1)) throw;
    }
}

} // namespace warf
