/*
 * Describes the article tables to the Schema object it is given: columns, primary keys, indexes
 * and generators. For each table the columns are added first, then the key is set through the
 * reference that table() returns, and indexes and generators follow where there are any. The
 * smaller tables come first, then the article table with its extension, the sizes, the processing
 * steps and the bill of materials. Other code finds these tables and columns by name, so a rename
 * here has to be matched in the SQL and field lookups that use them.
 */
#include "articles/data/SchemaArticoli.h"

namespace warf {

namespace {
// Fills the first four members of a ColumnDecl, with an empty text as the fourth. A column that
// also needs the fifth is written out in full, as QUANTITACOMPONENTE of DISTINT is. Columns may be
// NULL unless the last argument says otherwise.
ColumnDecl col(const QString& nome, const char* tipo, bool notNull = false)
{
    return ColumnDecl{nome, QString::fromLatin1(tipo), notNull, QString()};
}
// Lets the long lists use plain literals, while the names built in loops are QString and go to the
// overload above. The explicit conversion picks that overload; passing the literal on unchanged
// would make this function call itself without end.
ColumnDecl col(const char* nome, const char* tipo, bool notNull = false)
{
    return col(QString::fromLatin1(nome), tipo, notNull);
}
// Four decimals, shared by the prices, discounts and percentages of ANAMAG. INFO4 to INFO6 and
// PESO spell out the same type themselves, so a change here does not reach them.
const char* const kPrezzo = "DECIMAL(15,4)";
} // namespace

// Works only on the Schema passed in and returns nothing. The braces limit each column list and
// table reference to its own block, which is why short names such as c, a and t can return with
// another meaning further down.
void DichiaraSchemaArticoli(Schema& s)
{
    // Carton types, read by the carton-article code dialog.
    s.addColumns(QStringLiteral("TIPICARTONI"), {col("CODICE", "INTEGER", true), col("BARCODE", "VARCHAR(30)"),
                                                 col("TAGLIAOPERATIVA", "VARCHAR(10)")});
    // The net price lists highlighted for a classification pair (either
    // empty: any).
    s.addColumns(QStringLiteral("NETTIINEVIDENZA"), {col("LISTINO", "INTEGER"), col("CLASSIFICAZIONE1", "VARCHAR(10)"),
                                                     col("CLASSIFICAZIONE2", "VARCHAR(10)")});
    // The users' scanner and picture-history folders.
    s.addColumns(QStringLiteral("PERCORSIBASE"), {col("ID", "INTEGER", true), col("PERCORSO", "VARCHAR(500)"),
                                                  col("SCANNER", "SMALLINT"), col("STORICOIMMDOC", "SMALLINT")});
    // A row needs both numbers, the path's and the user's, but its PERCORSO may be NULL. The text
    // has the same 500 characters as in PERCORSIBASE, so the two widths are best changed together.
    s.addColumns(QStringLiteral("PERCORSIUTENTI"), {col("IDPERCORSO", "INTEGER", true), col("IDUTENTE", "INTEGER", true),
                                                    col("PERCORSO", "VARCHAR(500)")});
    // The description a customer's documents print for an article.
    s.addColumns(QStringLiteral("ANAMAGCLIENTI"), {col("CODICE", "VARCHAR(30)"), col("ESTENSIONE", "VARCHAR(3)"),
                                                   col("CLIENTE", "VARCHAR(10)"), col("DESCRIZIONE1", "VARCHAR(255)")});
    // Looked up by the article code for every row a document prints.
    s.addIndex(QStringLiteral("ANAMAGCLIENTI"), {QStringLiteral("ANAMAGCLIENTI_CODICE"), {QStringLiteral("CODICE")}});
    // Read by the customer for the invoice's print.
    s.addIndex(QStringLiteral("ANAMAGCLIENTI"), {QStringLiteral("ANAMAGCLIENTI_CLIENTE"), {QStringLiteral("CLIENTE")}});
    {
        // The list is put together in three parts, so that the numbered classification columns,
        // made by a loop, stand between the descriptions and the INFO columns. Only ID is
        // required; even CODICE may be NULL as far as this declaration goes.
        std::vector<ColumnDecl> c = {
            col("ID", "INTEGER", true),
            col("CODICE", "VARCHAR(30)"),
            col("ESTENSIONE", "VARCHAR(3)"),
            col("CODICE2", "VARCHAR(30)"),
            col("CODICE3", "VARCHAR(30)"),
            col("TIPOARTICOLO", "VARCHAR(1)"),
            col("FORNITORE", "VARCHAR(10)"),
            col("CLIENTE", "VARCHAR(10)"),
            col("DESCRIZIONE1", "VARCHAR(50)"),
            col("DESCRIZIONE2", "VARCHAR(50)"),
        };
        // Gives CLASSIFICAZIONE1 to CLASSIFICAZIONE6. They hold the DESCRIZIONE of a list row,
        // which the drop-down text also shows in 10 characters, so a wider column here would need
        // a wider text there.
        for (int n = 1; n <= 6; ++n) c.push_back(col(QStringLiteral("CLASSIFICAZIONE%1").arg(n), "VARCHAR(10)"));
        // NETTOPIUONERI among these is the field LeggiInformazioniAcquisto looks up by name when
        // there is no purchase price. If the article row no longer had a field of that name, the
        // lookup would quietly give 0 instead of an error.
        const std::vector<ColumnDecl> resto = {
            col("INFO1", "VARCHAR(15)"),
            col("INFO2", "VARCHAR(20)"),
            col("INFO3", "VARCHAR(15)"),
            col("INFO4", "DECIMAL(15,4)"),
            col("INFO5", "DECIMAL(15,4)"),
            col("INFO6", "DECIMAL(15,4)"),
            col("PESO", "DECIMAL(15,4)"),
            col("UDM", "VARCHAR(2)"),
            col("UDM2", "VARCHAR(3)"),
            col("COEFFUDM2", "DECIMAL(15,6)"),
            col("UNITADIVENDITA", "INTEGER"),
            col("QUANTITADIVENDITA", "DECIMAL(15,3)"),
            col("CODIVA", "INTEGER"),
            col("NOTE", "BLOB SUB_TYPE TEXT"),
            col("NOMEFOTO", "VARCHAR(128)"),
            col("CODICEPRECEDENTE", "VARCHAR(30)"),
            col("ESTCODICEPRECEDENTE", "VARCHAR(3)"),
            col("CODICESOSTITUENTE", "VARCHAR(30)"),
            col("ESTCODICESOSTITUENTE", "VARCHAR(3)"),
            col("CODICEARTCOLL", "VARCHAR(30)"),
            col("ESTCODICEARTCOLL", "VARCHAR(3)"),
            col("PREZZOLISTINOFORNITORE", kPrezzo),
            col("SCONTO1", kPrezzo),
            col("SCONTO2", kPrezzo),
            col("SCONTO3", kPrezzo),
            col("PREZZOACQUISTONETTO", kPrezzo),
            col("PERCONERI", kPrezzo),
            col("NETTOPIUONERI", kPrezzo),
            col("PERCRICARICOVENDITA", kPrezzo),
            col("PREZZOVENDITA", kPrezzo),
            col("DATACREAZIONE", "DATE"),
            col("DATAULTIMAMODIFICA", "DATE"),
            col("STATUS", "SMALLINT"),
            col("OPMASSIVA", "INTEGER"),
        };
        c.insert(c.end(), resto.begin(), resto.end());
        s.addColumns(QStringLiteral("ANAMAG"), c);
        // Has to stay a reference: the key set through a copy of the TableDecl would never reach
        // the schema.
        TableDecl& a = s.table(QStringLiteral("ANAMAG"));
        // A row is identified by ID alone. Nothing in this block declares the pair of code and
        // extension unique, so code that looks an article up by that pair should not take a single
        // row as guaranteed by the key.
        a.primaryKey = {QStringLiteral("ID")};
        a.primaryKeyName = QStringLiteral("ANAMAG_CHIAVEPRIMARIA");
        // The order of the columns matters: the index serves a search by CODICE, alone or together
        // with ESTENSIONE, but not one by ESTENSIONE alone, which has its own index below.
        s.addIndex(QStringLiteral("ANAMAG"), {QStringLiteral("ANAMAG_CODEST"), {QStringLiteral("CODICE"), QStringLiteral("ESTENSIONE")}});
        s.addIndex(QStringLiteral("ANAMAG"), {QStringLiteral("ANAMAG_CODICE2"), {QStringLiteral("CODICE2")}});
        s.addIndex(QStringLiteral("ANAMAG"), {QStringLiteral("ANAMAG_CODICE3"), {QStringLiteral("CODICE3")}});
        // Read by the article window's check for empty extensions at every opening.
        s.addIndex(QStringLiteral("ANAMAG"), {QStringLiteral("ANAMAG_ESTENSIONE"), {QStringLiteral("ESTENSIONE")}});
        s.generator(QStringLiteral("IDANAMAGCOUNTER"));
    }

    // Operative sizes of the size-grid articles: the size list of an
    // article (its CLASSIFICAZIONE5) with one row per size, the extension
    // in DESCRIZIONE2 and the printed size names.
    {
        // CODICE is as wide as CLASSIFICAZIONE5 of ANAMAG, which names the size list, and
        // DESCRIZIONE2 as wide as the article's ESTENSIONE. Each pair has to keep the same width,
        // or a value that fits on one side would not fit on the other.
        s.addColumns(QStringLiteral("TAGLIEOPERATIVE"), {
                                                            col("ID", "INTEGER", true),
                                                            col("CODICE", "VARCHAR(10)"),
                                                            col("NRIGA", "INTEGER"),
                                                            col("DESCRIZIONE1", "VARCHAR(10)"),
                                                            col("DESCRIZIONE2", "VARCHAR(3)"),
                                                            col("DESCRIZIONE3", "VARCHAR(5)"),
                                                            col("DESCRIZIONE4", "VARCHAR(5)"),
                                                        });
        TableDecl& t = s.table(QStringLiteral("TAGLIEOPERATIVE"));
        // Sets the key only when the table has none yet, so a key that is already in the schema
        // for this table is kept together with its name. ANAMAG above is different: its key is set
        // in any case.
        if (t.primaryKey.isEmpty()) {
            t.primaryKey = {QStringLiteral("ID")};
            t.primaryKeyName = QStringLiteral("TAGLIEOPERATIVE_CHIAVEPRIMARIA");
        }
        // One list has many rows with the same CODICE, and the key on ID is no help in finding
        // them; this index is.
        s.addIndex(QStringLiteral("TAGLIEOPERATIVE"), {QStringLiteral("TAGLIEOPERATIVE_CODICE"), {QStringLiteral("CODICE")}});
        s.generator(QStringLiteral("IDTAGLIEOPERATIVECOUNTER"));
    }

    {
        // The further columns of an article are kept apart from ANAMAG. CODICE and ESTENSIONE
        // repeat the types they have there, so that the two tables can be matched on them.
        std::vector<ColumnDecl> c = {
            col("ID", "INTEGER", true),
            col("CODICE", "VARCHAR(30)"),
            col("ESTENSIONE", "VARCHAR(3)"),
        };
        // Carries on from ANAMAG, which stops at 6: together the two tables cover 1 to 16, the
        // same range that LeggiVociClassificazione accepts. One more classification would mean
        // changing this limit and that check.
        for (int n = 7; n <= 16; ++n) c.push_back(col(QStringLiteral("CLASSIFICAZIONE%1").arg(n), "VARCHAR(10)"));
        // A second loop rather than a second line in the first, so that all the classification
        // columns come before the INFO columns. These are all texts of 50 characters, unlike INFO1
        // to INFO6, which have types of their own.
        for (int n = 7; n <= 16; ++n) c.push_back(col(QStringLiteral("INFO%1").arg(n), "VARCHAR(50)"));
        s.addColumns(QStringLiteral("ANAMAG2"), c);
        TableDecl& t = s.table(QStringLiteral("ANAMAG2"));
        // ID is required here too, but this block declares no generator for it, unlike those of
        // ANAMAG, TAGLIEOPERATIVE and DISTLAV.
        t.primaryKey = {QStringLiteral("ID")};
        t.primaryKeyName = QStringLiteral("ANAMAG2_CHIAVEPRIMARIA");
    }

    {
        s.addColumns(QStringLiteral("DISTLAV"), {
                                                    col("ID", "INTEGER", true),
                                                    col("CODICEARTICOLO", "VARCHAR(30)"),
                                                    col("ESTENSIONECODICE", "VARCHAR(3)"),
                                                    col("SEQUENZA", "INTEGER"),
                                                    col("CODICELAVORAZIONE", "VARCHAR(10)"),
                                                    col("NOTE", "BLOB SUB_TYPE TEXT"),
                                                    col("UTENSILI", "BLOB SUB_TYPE TEXT"),
                                                    col("CHECKFINE", "VARCHAR(1)"),
                                                });
        TableDecl& t = s.table(QStringLiteral("DISTLAV"));
        t.primaryKey = {QStringLiteral("ID")};
        // Covers the article code only, so a search that also names the extension still has to
        // pick among the rows of that code.
        s.addIndex(QStringLiteral("DISTLAV"), {QStringLiteral("DISTLAV_ARTICOLO"), {QStringLiteral("CODICEARTICOLO")}});
        s.generator(QStringLiteral("IDDISTLAVCOUNTER"));

        s.addColumns(QStringLiteral("DISTART"), {
                                                    col("IDDISTLAV", "INTEGER", true),
                                                    col("SEQUENZA", "INTEGER", true),
                                                    col("CODICECOMPONENTE", "VARCHAR(30)"),
                                                    col("ESTENSIONECODICECOMP", "VARCHAR(3)"),
                                                    col("QUANTITA", "DECIMAL(15,4)"),
                                                    col("PERCSCARTO", "DECIMAL(15,4)"),
                                                });
        TableDecl& a = s.table(QStringLiteral("DISTART"));
        // SEQUENZA counts within one IDDISTLAV: the pairs 7/1, 7/2 and 8/1 can stand together,
        // while a second 7/1 is refused. Both columns are declared NOT NULL because a primary key
        // cannot hold NULL.
        a.primaryKey = {QStringLiteral("IDDISTLAV"), QStringLiteral("SEQUENZA")};

        // The processing codes that the steps name.
        s.addColumns(QStringLiteral("LAVORAZ"), {
                                                    col("CODICE", "VARCHAR(10)", true),
                                                    col("DESCRIZIONE", "VARCHAR(50)"),
                                                    col("CENTRODICOSTO", "INTEGER"),
                                                    col("CLASSIFICAZIONE1", "VARCHAR(10)"),
                                                });
        TableDecl& l = s.table(QStringLiteral("LAVORAZ"));
        // As with TAGLIEOPERATIVE, a key already present is left alone. Here the key is the code
        // itself, so each processing code can occur only once.
        if (l.primaryKey.isEmpty()) l.primaryKey = {QStringLiteral("CODICE")};
    }

    {
        // Bill-of-materials rows: ESTENSIONECODICE is "0" for an article
        // without extension, the component's extension NULL when it has none.
        s.addColumns(QStringLiteral("DISTINT"), {
                                                    col("CODICEARTICOLO", "VARCHAR(30)", true),
                                                    col("ESTENSIONECODICE", "VARCHAR(3)", true),
                                                    col("NRIGA", "SMALLINT", true),
                                                    col("CODICECOMPONENTE", "VARCHAR(20)"),
                                                    col("ESTENSIONECODICECOMP", "VARCHAR(3)"),
                                                    ColumnDecl{QStringLiteral("QUANTITACOMPONENTE"), QStringLiteral("DECIMAL(18,5)"), false, QString(), true},
                                                    col("UDM", "VARCHAR(2)"),
                                                    col("DESCRIZIONECOMPONENTE", "VARCHAR(50)"),
                                                    col("SECONDADESCRIZIONE", "VARCHAR(50)"),
                                                    col("PREZZO", "NUMERIC(15,2)"),
                                                    col("NOSTAMPAFT", "SMALLINT"),
                                                    col("ARTCOLLEGATO", "VARCHAR(30)"),
                                                    col("ESTENSIONEARTCOLLEGATO", "VARCHAR(3)"),
                                                    col("MACROFAMIGLIA", "VARCHAR(10)"),
                                                    col("POSIZIONECOMPONENTE", "VARCHAR(25)"),
                                                });
        TableDecl& d = s.table(QStringLiteral("DISTINT"));
        // The extension is part of the key and so cannot be NULL, which is why "0" has to stand
        // for an article without one; a component's extension is outside the key and can stay
        // NULL. Rows are numbered for each article and extension, so NRIGA 1 may occur under "0"
        // and again under another extension of the same code. With the article first, the key also
        // serves to find all the rows of one article.
        d.primaryKey = {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE"), QStringLiteral("NRIGA")};
        d.primaryKeyName = QStringLiteral("DISTINT_CHIAVEPRIMARIA");
    }
}

} // namespace warf
