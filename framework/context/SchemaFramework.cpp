/*
 * Declares as data the layout tables of the company archive and the host's tables in the user
 * database, with one function for each of the two. Both ask the schema for a table by name and
 * fill in the declaration they get back with its columns and its key or index. Every primary key
 * column carries the flag true, and a new one needs it too. The SQL in TTabXForm spells out the
 * user tables' column names itself, so a rename here has to be made there as well.
 */
#include "framework/context/SchemaFramework.h"

namespace warf {

void DichiaraSchemaFramework(Schema& schema)
{
    TableDecl& asp = schema.table(QStringLiteral("STOASP1"));
    asp.columns = {
        {QStringLiteral("CODICEPROGETTO"), QStringLiteral("SMALLINT"), true},
        {QStringLiteral("CODICESITUAZIONE"), QStringLiteral("SMALLINT"), true},
        {QStringLiteral("CODICEUTENTE"), QStringLiteral("SMALLINT"), true},
        {QStringLiteral("NOMECAMPO"), QStringLiteral("VARCHAR(25)"), true},
        {QStringLiteral("LARGHEZZA"), QStringLiteral("FLOAT")},
        {QStringLiteral("POSIZIONE"), QStringLiteral("SMALLINT")},
        {QStringLiteral("NOMECOLONNA"), QStringLiteral("VARCHAR(25)")},
        {QStringLiteral("ORDINAMENTO"), QStringLiteral("SMALLINT")},
        {QStringLiteral("VISIBILE"), QStringLiteral("SMALLINT")},
        {QStringLiteral("COLORECOLONNA"), QStringLiteral("INTEGER")},
        {QStringLiteral("ORIGINE"), QStringLiteral("VARCHAR(50)")},
    };
    // NOMECAMPO closes the key, so a user has one row for each grid field within a project and
    // situation, and a field cannot appear twice there.
    asp.primaryKey = {QStringLiteral("CODICEPROGETTO"), QStringLiteral("CODICESITUAZIONE"), QStringLiteral("CODICEUTENTE"),
                      QStringLiteral("NOMECAMPO")};
    asp.primaryKeyName = QStringLiteral("STOASP1_CHIAVEPRIMARIA");

    TableDecl& pos = schema.table(QStringLiteral("STOPOS1"));
    pos.columns = {
        {QStringLiteral("CODICEPROGETTO"), QStringLiteral("SMALLINT"), true},
        {QStringLiteral("CODICESITUAZIONE"), QStringLiteral("SMALLINT"), true},
        {QStringLiteral("CODICEUTENTE"), QStringLiteral("SMALLINT"), true},
        {QStringLiteral("POSX"), QStringLiteral("SMALLINT")},
        {QStringLiteral("POSY"), QStringLiteral("SMALLINT")},
        {QStringLiteral("DIMX"), QStringLiteral("SMALLINT")},
        {QStringLiteral("DIMY"), QStringLiteral("SMALLINT")},
        {QStringLiteral("INFO1"), QStringLiteral("FLOAT")},
        {QStringLiteral("INFO2"), QStringLiteral("FLOAT")},
        {QStringLiteral("INFO3"), QStringLiteral("SMALLINT")},
        {QStringLiteral("INFO4"), QStringLiteral("SMALLINT")},
        {QStringLiteral("INFO5"), QStringLiteral("VARCHAR(10)")},
        {QStringLiteral("INFO6"), QStringLiteral("VARCHAR(10)")},
    };
    // The same key without the field name: one row of position and size for a user in each project
    // and situation.
    pos.primaryKey = {QStringLiteral("CODICEPROGETTO"), QStringLiteral("CODICESITUAZIONE"), QStringLiteral("CODICEUTENTE")};
    pos.primaryKeyName = QStringLiteral("STOPOS1_CHIAVEPRIMARIA");

    TableDecl& grid = schema.table(QStringLiteral("SETGRID"));
    grid.columns = {
        {QStringLiteral("CODICEPROGETTO"), QStringLiteral("SMALLINT"), true},
        {QStringLiteral("CODICEUTENTE"), QStringLiteral("SMALLINT"), true},
        {QStringLiteral("COLORERECORDSELEZ"), QStringLiteral("INTEGER")},
        {QStringLiteral("COLORECAMPIINDIC"), QStringLiteral("INTEGER")},
        {QStringLiteral("ABILITATIMERRIC"), QStringLiteral("SMALLINT")},
        {QStringLiteral("ABILITARICF5SEMPRE"), QStringLiteral("SMALLINT")},
        {QStringLiteral("COLORECAMPOORD"), QStringLiteral("INTEGER")},
    };
    // CODICESITUAZIONE is left out, so a user's grid settings are shared by all the situations of
    // a project.
    grid.primaryKey = {QStringLiteral("CODICEPROGETTO"), QStringLiteral("CODICEUTENTE")};
    grid.primaryKeyName = QStringLiteral("SETGRID_CHIAVEPRIMARIA");
}

void DichiaraSchemaUtenti(Schema& schema)
{
    // PROFILOSICUREZZA may be null and is then read as 0. QORVINE repeats in one text what
    // TABQORVINE holds in rows; TTabXForm::ScriviQorvine rebuilds it from them.
    TableDecl& ute = schema.table(QStringLiteral("UTENTI"));
    ute.columns = {
        {QStringLiteral("CODICE"), QStringLiteral("INTEGER"), true},
        {QStringLiteral("NOMEUTENTE"), QStringLiteral("VARCHAR(60)")},
        {QStringLiteral("PWDUTENTE"), QStringLiteral("VARCHAR(60)")},
        {QStringLiteral("DITTA"), QStringLiteral("VARCHAR(60)")},
        {QStringLiteral("PROFILOSICUREZZA"), QStringLiteral("INTEGER")},
        {QStringLiteral("QORVINE"), QStringLiteral("BLOB SUB_TYPE TEXT")},
        {QStringLiteral("UTENTEINATTIVO"), QStringLiteral("SMALLINT")},
    };
    ute.primaryKey = {QStringLiteral("CODICE")};

    TableDecl& qrv = schema.table(QStringLiteral("TABQORVINE"));
    qrv.columns = {
        {QStringLiteral("UTENTE"), QStringLiteral("INTEGER"), true},
        {QStringLiteral("INTESTAZIONE"), QStringLiteral("VARCHAR(60)")},
        {QStringLiteral("PARAMETRO"), QStringLiteral("VARCHAR(80)")},
        {QStringLiteral("VALORE"), QStringLiteral("VARCHAR(1024)")},
        {QStringLiteral("PROGRESSIVO"), QStringLiteral("INTEGER")},
    };
    // The column order follows the lookups of single parameters, which give all three values. The
    // search for a user's highest PROGRESSIVO gives UTENTE alone and can still use the index, as
    // that column leads.
    qrv.indexes = {{QStringLiteral("TABQORVINE_UTENTE"), {QStringLiteral("UTENTE"), QStringLiteral("INTESTAZIONE"),
                                                          QStringLiteral("PARAMETRO")}}};

    TableDecl& log = schema.table(QStringLiteral("VELMOLOGFUNZ"));
    log.columns = {
        {QStringLiteral("IDFINESTRA"), QStringLiteral("INTEGER"), true},
        {QStringLiteral("UTENTE"), QStringLiteral("INTEGER")},
        {QStringLiteral("FUNZIONE"), QStringLiteral("VARCHAR(80)")},
        {QStringLiteral("DATAORA"), QStringLiteral("TIMESTAMP")},
        {QStringLiteral("HANDLEFINESTRA"), QStringLiteral("INTEGER")},
    };
    // ScritturaHandleDiApertura finds a window's row by this key when it stores the handle.
    log.primaryKey = {QStringLiteral("IDFINESTRA")};
    // A Firebird generator counts outside transaction control, so a number drawn from it is not
    // handed out again after a rollback.
    schema.generator(QStringLiteral("GEN_VELMOLOGFUNZ"));
}

} // namespace warf
