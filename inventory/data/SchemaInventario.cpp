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

    // Computed inventories at a date: a header per warehouse and date with
    // the stock's value, and one row per article with the engine's figures.
    s.addColumns(QStringLiteral("LISTAINVENTARI"), {
                                                       Colonna("ID", "INTEGER", true),
                                                       Colonna("DATAINVENTARIO", "DATE"),
                                                       Colonna("MAGAZZINO", "INTEGER"),
                                                       Colonna("VALORE", "DECIMAL(18,2)"),
                                                       Colonna("VALOREDAPREZZOMEDPOND", "DECIMAL(18,2)"),
                                                   });
    ChiavePrimaria(s, QStringLiteral("LISTAINVENTARI"), {QStringLiteral("ID")});
    s.addIndex(QStringLiteral("LISTAINVENTARI"), {QStringLiteral("LISTAINVENTARI_DATAMAG"),
                                                  {QStringLiteral("DATAINVENTARIO"), QStringLiteral("MAGAZZINO")}});
    s.generator(QStringLiteral("IDLISTAINVENTARICOUNTER"));
    s.addColumns(QStringLiteral("INVENTARI"), {
                                                  Colonna("DATAINVENTARIO", "DATE", true),
                                                  Colonna("MAGAZZINO", "INTEGER", true),
                                                  Colonna("ID", "INTEGER", true),
                                                  Colonna("IDAPERTURA", "INTEGER"),
                                                  Colonna("CODICE", "VARCHAR(30)"),
                                                  Colonna("ESTENSIONE", "VARCHAR(3)"),
                                                  Colonna("QUANTITAPRESENTE", "DECIMAL(15,2)"),
                                                  Colonna("GIACENZAINIZIALE", "DECIMAL(15,2)"),
                                                  Colonna("PREZZOMEDIOINIZIALE", "DECIMAL(15,3)"),
                                                  Colonna("DATAAPERTURA", "DATE"),
                                                  Colonna("PREZZOMEDIO", "DECIMAL(15,3)"),
                                                  Colonna("STATUSNEGATIVITA", "SMALLINT"),
                                                  Colonna("ORDINICLI", "DECIMAL(15,2)"),
                                                  Colonna("ORDINIFOR", "DECIMAL(15,2)"),
                                                  Colonna("QACQUISTATA", "DECIMAL(15,2)"),
                                                  Colonna("QVENDUTA", "DECIMAL(15,2)"),
                                                  Colonna("QALTRICARICHI", "DECIMAL(15,2)"),
                                                  Colonna("QALTRISCARICHI", "DECIMAL(15,2)"),
                                                  Colonna("SCORTAMINIMA", "DECIMAL(15,2)"),
                                                  Colonna("QUANTITADIRIPRISTINO", "DECIMAL(15,2)"),
                                                  Colonna("UBICAZIONE", "VARCHAR(12)"),
                                                  Colonna("QUANTITADIFETT", "DECIMAL(15,2)"),
                                                  Colonna("ULTIMOPREZZOACQUISTO", "DECIMAL(15,3)"),
                                                  Colonna("ULTIMADATAACQUISTO", "DATE"),
                                                  Colonna("ULTIMADATAVENDITA", "DATE"),
                                                  Colonna("QPRECARICATA", "DECIMAL(15,2)"),
                                                  Colonna("QPRESCARICATA", "DECIMAL(15,2)"),
                                                  Colonna("PREZZOMEDIOPONDERATO", "DECIMAL(15,3)"),
                                                  Colonna("QNOECOMMERCECLI", "DECIMAL(15,2)"),
                                                  Colonna("QNOECOMMERCEFOR", "DECIMAL(15,2)"),
                                              });
    // ID repeats across inventories: a row is told apart by date,
    // warehouse and ordinal.
    ChiavePrimaria(s, QStringLiteral("INVENTARI"),
                   {QStringLiteral("DATAINVENTARIO"), QStringLiteral("MAGAZZINO"), QStringLiteral("ID")});
}

} // namespace warf
