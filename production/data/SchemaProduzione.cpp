#include "production/data/SchemaProduzione.h"

namespace warf {

void DichiaraMovimentiSeriali(Schema& s)
{
    s.addColumns(QStringLiteral("MOVSERMAG"),
                 {Colonna("CODICEMOVIMENTO", "INTEGER", true), Colonna("CODICESERIALE", "INTEGER"),
                  Colonna("CAUSALE", "VARCHAR(3)"), Colonna("DATA", "DATE"), Colonna("NOMEOPERAZIONE", "VARCHAR(60)"),
                  Colonna("CODICEPERSONA", "VARCHAR(20)"), Colonna("IMPORTO", "DECIMAL(15,4)"),
                  Colonna("CODMOVAGGREGATO", "INTEGER")});
    ChiavePrimaria(s, QStringLiteral("MOVSERMAG"), {QStringLiteral("CODICEMOVIMENTO")});
    s.addIndex(QStringLiteral("MOVSERMAG"), {QStringLiteral("MOVSERMAG_SERIALE"), {QStringLiteral("CODICESERIALE")}});
    s.addIndex(QStringLiteral("MOVSERMAG"), {QStringLiteral("MOVSERMAG_MOVIMENTO"), {QStringLiteral("CODMOVAGGREGATO")}});
    s.generator(QStringLiteral("CODICEMOVSERMAGCOUNTER"));
}

void DichiaraSchemaProduzione(Schema& s)
{
    DichiaraMovimentiSeriali(s);

    // Launch headers: the launch code, its date and title, the document it
    // was made from, its warehouse and whether it is launched.
    s.addColumns(QStringLiteral("STOPRODUZ"),
                 {Colonna("CODICE", "VARCHAR(20)", true), Colonna("DATA", "DATE"), Colonna("TITOLO", "VARCHAR(50)"),
                  Colonna("LINEADOC", "VARCHAR(10)"), Colonna("IDDOC", "INTEGER"), Colonna("DATADOC", "DATE"),
                  Colonna("NUMERODOC", "VARCHAR(12)"), Colonna("CODICE_FOR", "VARCHAR(10)"),
                  Colonna("CODICE_CLI", "VARCHAR(10)"), Colonna("OPERATORE", "INTEGER"), Colonna("TIPO", "VARCHAR(10)"),
                  Colonna("MAGAZZINO", "INTEGER"), Colonna("STATUS", "VARCHAR(1)"),
                  Colonna("SINCROSERIALICONCOMANDA", "SMALLINT")});
    ChiavePrimaria(s, QStringLiteral("STOPRODUZ"), {QStringLiteral("CODICE")});
    s.generator(QStringLiteral("CODICESTOPRODUZCOUNTER"));
    // One value per launch group: the products of a document row with the
    // materials and processings consumed for them.
    s.generator(QStringLiteral("IDLANCIOPRODUZ"));

    // Finished products of a launch, numbered within it, with the document
    // row they came from and, while launched, their lot and serial.
    s.addColumns(QStringLiteral("RSTOPRODUZ"),
                 {Colonna("CODICEPRODUZ", "VARCHAR(20)"), Colonna("NRIGA", "INTEGER"), Colonna("ARTICOLO", "VARCHAR(30)"),
                  Colonna("ESTENSIONE", "VARCHAR(3)"), Colonna("QUANTITARICHIESTA", "DECIMAL(15,4)"),
                  Colonna("QUANTITAPRODOTTA", "DECIMAL(15,4)"), Colonna("UDM", "VARCHAR(4)"),
                  Colonna("IDLANCIOMATER", "INTEGER"), Colonna("NRIGADOC", "INTEGER"),
                  Colonna("VALORE_UNITARIO_DA_COMANDA", "DECIMAL(15,4)"), Colonna("LOTTO", "VARCHAR(25)"),
                  Colonna("SERIALE", "VARCHAR(30)")});
    s.addIndex(QStringLiteral("RSTOPRODUZ"), {QStringLiteral("RSTOPRODUZ_SERIALE"), {QStringLiteral("SERIALE")}});
    s.addIndex(QStringLiteral("RSTOPRODUZ"),
               {QStringLiteral("RSTOPRODUZ_LANCIO"), {QStringLiteral("CODICEPRODUZ"), QStringLiteral("IDLANCIOMATER")}});

    // Processings paid for in a launch group.
    s.addColumns(QStringLiteral("STOPRODUZLAV"),
                 {Colonna("ID", "INTEGER"), Colonna("IDLANCIO", "INTEGER"), Colonna("DATAORA", "TIMESTAMP"),
                  Colonna("OPERATORE", "INTEGER"), Colonna("CODICEPRODUZ", "VARCHAR(20)"),
                  Colonna("CODICELAV", "VARCHAR(30)"), Colonna("QUANTITA", "DECIMAL(15,4)"), Colonna("UDM", "VARCHAR(4)"),
                  Colonna("VALORE", "DECIMAL(15,4)")});
    s.addIndex(QStringLiteral("STOPRODUZLAV"),
               {QStringLiteral("STOPRODUZLAV_LANCIO"), {QStringLiteral("IDLANCIO"), QStringLiteral("CODICEPRODUZ")}});
    s.generator(QStringLiteral("IDSTOPRODUZLAVCOUNTER"));

    // Materials consumed by a launch group, each with the serial of the unit
    // used; the group's first row carries its lot.
    s.addColumns(QStringLiteral("STOPRODUZMATER"),
                 {Colonna("ID", "INTEGER"), Colonna("IDLANCIO", "INTEGER"), Colonna("DATAORA", "TIMESTAMP"),
                  Colonna("OPERATORE", "INTEGER"), Colonna("CLASSIFICAZIONE", "VARCHAR(10)"),
                  Colonna("CODICEPRODUZ", "VARCHAR(20)"), Colonna("CODICEMATER", "VARCHAR(30)"),
                  Colonna("QUANTITA", "DECIMAL(15,4)"), Colonna("UDM", "VARCHAR(4)"), Colonna("LOTTO", "VARCHAR(25)"),
                  Colonna("SERIALE", "VARCHAR(30)"), Colonna("PRODUZ_MULTI", "INTEGER"), Colonna("VALORE", "DECIMAL(15,4)")});
    s.addIndex(QStringLiteral("STOPRODUZMATER"),
               {QStringLiteral("STOPRODUZMATER_LANCIO"), {QStringLiteral("IDLANCIO"), QStringLiteral("CODICEPRODUZ")}});
    s.addIndex(QStringLiteral("STOPRODUZMATER"), {QStringLiteral("STOPRODUZMATER_SERIALE"), {QStringLiteral("SERIALE")}});
    s.generator(QStringLiteral("IDSTOPRODUZMATERCOUNTER"));

    // Production barcodes of the work units of a customer order: what was
    // delivered of each is added as the order's rows are carried into notes.
    s.addColumns(QStringLiteral("BARCODEUNICILAV"),
                 {Colonna("BARCODE", "VARCHAR(30)"), Colonna("IDLAVORAZIONE", "INTEGER"), Colonna("ORDINE", "INTEGER"),
                  Colonna("CODICEARTICOLO", "VARCHAR(30)"), Colonna("ESTENSIONECODICEARTICOLO", "VARCHAR(3)"),
                  Colonna("CONSEGNATO", "DECIMAL(15,3)")});
    // A work step as the notes acquire it by its own barcode: the material
    // it works, the processing and how much of it is still to work.
    s.addColumns(QStringLiteral("BARCODEUNICILAV"),
                 {Colonna("BARCODELAVORAZIONE", "VARCHAR(30)"), Colonna("ARTICOLOPRECEDENTE", "VARCHAR(30)"),
                  Colonna("ESTARTPREC", "VARCHAR(3)"), Colonna("LAVORAZIONE", "VARCHAR(10)"),
                  Colonna("QUANTITA", "DECIMAL(15,3)"), Colonna("QUANTITALAVORATA", "DECIMAL(15,3)")});
    s.addIndex(QStringLiteral("BARCODEUNICILAV"),
               {QStringLiteral("BARCODEUNICILAV_ORDINE"), {QStringLiteral("ORDINE"), QStringLiteral("CODICEARTICOLO")}});
}

} // namespace warf
