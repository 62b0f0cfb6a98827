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

    // The label print queue of the locations: one row per user and location
    // (the key the queue's update-or-insert matches on).
    s.addColumns(QStringLiteral("CODASTETICUBICAZIONI"), {
                                                             Colonna("UTENTE", "INTEGER", true),
                                                             Colonna("MAGAZZINO", "INTEGER", true),
                                                             Colonna("CODICEUBICAZIONE", "VARCHAR(10)", true),
                                                             Colonna("CLASSIFICAZIONE1", "VARCHAR(10)"),
                                                             Colonna("CLASSIFICAZIONE2", "VARCHAR(10)"),
                                                         });
    ChiavePrimaria(s, QStringLiteral("CODASTETICUBICAZIONI"),
                   {QStringLiteral("UTENTE"), QStringLiteral("MAGAZZINO"), QStringLiteral("CODICEUBICAZIONE")},
                   QStringLiteral("CODASTETICUBIC_CHIAVEPRIMARIA"));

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

    // The repositioning log: one row per move of stock between two
    // locations (codes without the non-located tag).
    s.addColumns(QStringLiteral("LOGRIPOSUBIC"), {
                                                     Colonna("ID", "INTEGER", true),
                                                     Colonna("DATAORA", "TIMESTAMP"),
                                                     Colonna("OPERATORE", "INTEGER"),
                                                     Colonna("NOMERIPOSIZIONAMENTO", "VARCHAR(50)"),
                                                     Colonna("ARTICOLO", "VARCHAR(30)"),
                                                     Colonna("QUANTITA", "INTEGER"),
                                                     Colonna("UBICAZIONEORIGINE", "VARCHAR(20)"),
                                                     Colonna("UBICAZIONEDESTINAZIONE", "VARCHAR(20)"),
                                                 });
    ChiavePrimaria(s, QStringLiteral("LOGRIPOSUBIC"), {QStringLiteral("ID")});
    s.generator(QStringLiteral("IDLOGRIPOSUBICCOUNTER"));

    // The scanner inventory: the serial packed in a carton row, and the
    // look-ups of each scan (a serial already counted in an inventory, the
    // serials placed on a location, a location code in any warehouse, a
    // carton by its code). The serial register and the cartons belong to
    // picking and documents: their lines are added only where those
    // subsystems declared the tables (an archive without them keeps none).
    s.addIndex(QStringLiteral("LOGINVENTARIO"),
               {QStringLiteral("LOGINVENTARIO_NOMEBARCODE"), {QStringLiteral("NOMEINVENTARIO"), QStringLiteral("BARCODE")}});
    s.addIndex(QStringLiteral("UBICAZIONI"), {QStringLiteral("UBICAZIONI_CODICE"), {QStringLiteral("CODICEUBICAZIONE")}});
    if (s.findTable(QStringLiteral("PKLISTARTICOLI")))
        s.addColumns(QStringLiteral("PKLISTARTICOLI"), {Colonna("SERIALEUSCITO", "VARCHAR(40)")});
    if (s.findTable(QStringLiteral("ANASERMAG")))
        s.addIndex(QStringLiteral("ANASERMAG"),
                   {QStringLiteral("ANASERMAG_MAGUBIC"), {QStringLiteral("MAGUBIC"), QStringLiteral("UBICAZIONE")}});
    if (s.findTable(QStringLiteral("ANASERMAG")))
        s.addIndex(QStringLiteral("ANASERMAG"),
                   {QStringLiteral("ANASERMAG_ARTICOLO"), {QStringLiteral("CODICEARTICOLO")}});
    if (s.findTable(QStringLiteral("PKLISTCOLLI")))
        s.addIndex(QStringLiteral("PKLISTCOLLI"), {QStringLiteral("PKLISTCOLLI_CODICE"), {QStringLiteral("CODICE")}});
}

} // namespace warf
