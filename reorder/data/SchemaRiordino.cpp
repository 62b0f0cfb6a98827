/*
 * Builds the declarations of INTRIO and RIORDIN and brings existing archives up to them. The
 * declaring functions only add to the Schema they are given; a database is touched in
 * AggiornaSchemaRiordino alone, through applySchema. The full declaration calls the two functions
 * for the added and the extended columns, while the update of an existing archive applies just the
 * added ones. A column put into DichiaraColonneAggiunteRiordino therefore reaches both.
 */
#include "reorder/data/SchemaRiordino.h"

#include "framework/db/StrutturaDB.h"
#include "platform/db/Database.h"

namespace warf {

namespace {

// One type for the stock and order quantities declared in DichiaraSchemaRiordino, so that they all
// keep three decimals.
const char* const kQta = "DECIMAL(15,3)";

} // namespace

void DichiaraColonneAggiunteRiordino(Schema& s)
{
    s.addColumns(QStringLiteral("INTRIO"),
                 {Colonna("MESIMONITORAGGIOQVENDUTA", "SMALLINT"), Colonna("MESIAUTONOMIACONRIORDINO", "INTEGER"),
                  Colonna("LIVELLO", "SMALLINT"), Colonna("MOSTRAPRFORN", "SMALLINT"), Colonna("MOSTRAPRFORN1", "SMALLINT"),
                  Colonna("MOSTRAPRFORN2", "SMALLINT"), Colonna("MOSTRAPRFORN3", "SMALLINT")});
    s.addColumns(QStringLiteral("RIORDIN"),
                 {Colonna("QVENDUTAULTIMI2MESITMP", "INTEGER"), Colonna("QORDMEDIAULTIMI12MESITMP", "INTEGER"),
                  Colonna("PRFORN", "DECIMAL(15,3)"), Colonna("PRFORN1", "DECIMAL(15,3)"),
                  Colonna("PRFORN2", "DECIMAL(15,3)"), Colonna("PRFORN3", "DECIMAL(15,3)"), Colonna("FORN1", "VARCHAR(10)"),
                  Colonna("FORN2", "VARCHAR(10)"), Colonna("FORN3", "VARCHAR(10)")});
}

// The list is kept apart from the Schema so that it can also be walked column by column; its order
// is part of what it promises.
std::vector<ColumnDecl> ColonneRiordinoEsteso()
{
    return {Colonna("TIPOANALISI", "SMALLINT"), Colonna("TIPOANALISIDATAINIZIALE", "DATE"),
            Colonna("TIPOANALISIDATAFINALE", "DATE"), Colonna("TIPOESPOSIZIONE", "SMALLINT"),
            Colonna("TIPOVISUALIZZAZIONE", "SMALLINT")};
}

// AggiornaSchemaRiordino does not call this, so a column added to the extended list does not reach
// an existing archive by that route.
void DichiaraColonneRiordinoEsteso(Schema& s) { s.addColumns(QStringLiteral("INTRIO"), ColonneRiordinoEsteso()); }

void DichiaraSchemaRiordino(Schema& s)
{
    // The saved inquiries: a named set of filters and periods.
    s.addColumns(QStringLiteral("INTRIO"),
                 {Colonna("CODICE", "INTEGER", true), Colonna("TITOLO", "VARCHAR(40)"),
                  Colonna("CLASSIFICAZIONE1", "VARCHAR(10)"), Colonna("CLASSIFICAZIONE2", "VARCHAR(10)"),
                  Colonna("FORNITOREPRINCIPALE", "VARCHAR(10)")});
    ChiavePrimaria(s, QStringLiteral("INTRIO"), {QStringLiteral("CODICE")});
    s.generator(QStringLiteral("CODICEINTRIOCOUNTER"));

    // The proposals: one row per article of the last calculation.
    s.addColumns(QStringLiteral("RIORDIN"),
                 {Colonna("CODICE", "VARCHAR(30)"), Colonna("ESTENSIONECODICE", "VARCHAR(3)"),
                  Colonna("CODICEARTICOLO2", "VARCHAR(30)"), Colonna("DESCRIZIONE", "VARCHAR(50)"),
                  Colonna("QUANTITAPRESENTE", kQta), Colonna("ORDINATOAFORNITORE", kQta),
                  Colonna("ORDINATODACLIENTE", kQta), Colonna("QUANTITADIFETTOSA", kQta),
                  Colonna("DISPONIBILITATEORICA", kQta), Colonna("QVENDUTAULTIMI2MESI", kQta),
                  Colonna("QORDMEDIAULTIMI12MESI", kQta), Colonna("TRENDPERC", "DECIMAL(15,2)"),
                  Colonna("CLASSETREND", "VARCHAR(1)"), Colonna("TRENDCALCOLI", "DECIMAL(15,2)"),
                  Colonna("PROPOSTARIORDINO", kQta), Colonna("CODICEFORNITORE", "VARCHAR(10)"),
                  Colonna("BLOCCATO", "VARCHAR(1)")});
    // RIORDIN has no primary key; the index covers the pair that identifies an article, code and
    // extension together.
    s.addIndex(QStringLiteral("RIORDIN"),
               {QStringLiteral("RIORDIN_ARTICOLO"), {QStringLiteral("CODICE"), QStringLiteral("ESTENSIONECODICE")}});

    DichiaraColonneAggiunteRiordino(s);
    DichiaraColonneRiordinoEsteso(s);
}

// One missing table is enough to leave both alone, and that counts as success: true means nothing
// went wrong, not that the columns are there.
bool AggiornaSchemaRiordino(plat::Database& db)
{
    // The table checks are inside the try as well, so an archive that cannot be read gives false
    // like a column that cannot be added, and the caller needs no handler of its own for these
    // errors.
    try {
        if (!EsisteTabella(QStringLiteral("INTRIO"), db) || !EsisteTabella(QStringLiteral("RIORDIN"), db)) return true;
        Schema s;
        DichiaraColonneAggiunteRiordino(s);
        applySchema(db, s);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace warf
