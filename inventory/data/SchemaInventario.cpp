#include "inventory/data/SchemaInventario.h"

namespace warf {

void DichiaraSchemaInventario(Schema& s)
{
    s.addColumns(QStringLiteral("UBICAZIONI"), {
                                                   {QStringLiteral("MAGAZZINO"), QStringLiteral("INTEGER")},
                                                   {QStringLiteral("CODICEUBICAZIONE"), QStringLiteral("VARCHAR(10)")},
                                                   {QStringLiteral("CLASSIFICAZIONE1"), QStringLiteral("VARCHAR(10)")},
                                                   {QStringLiteral("CLASSIFICAZIONE2"), QStringLiteral("VARCHAR(10)")},
                                               });
    // Uniqueness rests on the check before insertion; the look-ups by
    // warehouse and code use this index.
    s.addIndex(QStringLiteral("UBICAZIONI"),
               {QStringLiteral("UBICAZIONI_MAGCOD"), {QStringLiteral("MAGAZZINO"), QStringLiteral("CODICEUBICAZIONE")}});

    // The location classes (UBICAZIONI.CLASSIFICAZIONE1): a description and
    // the picking weight that orders the locations of an article.
    s.addColumns(QStringLiteral("UBICAZIONICLASS1"), {
                                                         Colonna("CODICE", "VARCHAR(10)", true),
                                                         Colonna("DESCRIZIONE", "VARCHAR(50)"),
                                                         Colonna("PESOPICKING", "INTEGER"),
                                                     });
    ChiavePrimaria(s, QStringLiteral("UBICAZIONICLASS1"), {QStringLiteral("CODICE")});

    // The inventory count log: one row per confirmed count or recorded
    // scan, grouped into inventories by NOMEINVENTARIO.
    s.addColumns(QStringLiteral("LOGINVENTARIO"), {
                                                      Colonna("ID", "INTEGER", true),
                                                      Colonna("NOMEINVENTARIO", "VARCHAR(50)"),
                                                      Colonna("DATA", "DATE"),
                                                      Colonna("ORA", "TIME"),
                                                      Colonna("OPERATORE", "INTEGER"),
                                                      Colonna("CODICEARTICOLO", "VARCHAR(30)"),
                                                      Colonna("ESTENSIONECODICE", "VARCHAR(3)"),
                                                      Colonna("NR_MAGAZZINO", "INTEGER"),
                                                      Colonna("QUANTITAPRESENTE", "DOUBLE PRECISION"),
                                                      Colonna("QUANTITARILEVATA", "DOUBLE PRECISION"),
                                                      Colonna("QUANTITARILEVATATOTALE", "DOUBLE PRECISION"),
                                                      Colonna("BARCODE", "VARCHAR(50)"),
                                                      Colonna("CODICECARTONE", "VARCHAR(50)"),
                                                  });
    ChiavePrimaria(s, QStringLiteral("LOGINVENTARIO"), {QStringLiteral("ID")});
    // The last inventory of an article is searched by code and extension.
    s.addIndex(QStringLiteral("LOGINVENTARIO"),
               {QStringLiteral("LOGINVENTARIO_ART"), {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE")}});
    s.generator(QStringLiteral("IDLOGINVENTARIOCOUNTER"));
}

} // namespace warf
