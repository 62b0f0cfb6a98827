/*
 * Adds to the Schema it is given the columns and the index that the serial links rely on.
 */
#include "documents/core/correlazioni/SchemaCorrelazioni.h"

namespace warf {

void DichiaraSchemaCorrelazioni(Schema& s)
{
    // SERIALE is not among the columns added here, though the removal looks serials up by it.
    // ULTIMA_ANOMALIA takes 60 characters, more than the 40 at which the removal mark is cut.
    s.addColumns(QStringLiteral("SERIALI"), {
                                                Colonna("ID", "INTEGER"),
                                                Colonna("DATACREAZIONE", "DATE"),
                                                Colonna("LINEACREAZIONE", "VARCHAR(10)"),
                                                Colonna("IDDOCCREAZIONE", "INTEGER"),
                                                Colonna("NRIGACREAZIONE", "INTEGER"),
                                                Colonna("DATADOC", "DATE"),
                                                Colonna("NUMERODOC", "VARCHAR(12)"),
                                                Colonna("CODICEFORN", "VARCHAR(10)"),
                                                Colonna("RAGSOC", "VARCHAR(64)"),
                                                Colonna("DESCRIZIONEARTICOLO", "VARCHAR(80)"),
                                                Colonna("QUANTITA", "DECIMAL(15,3)"),
                                                Colonna("ULTIMA_ANOMALIA", "VARCHAR(60)"),
                                            });
    // The same value is written on both order tables, so the two SERIALE columns must keep the
    // same width: a serial that fits only one of them could not be linked.
    s.addColumns(QStringLiteral("RIGHEORDC"), {Colonna("SERIALE", "VARCHAR(30)")});
    s.addColumns(QStringLiteral("RIGHEORDF"), {Colonna("SERIALE", "VARCHAR(30)")});
    // The open commitments of an article in a warehouse.
    s.addIndex(QStringLiteral("MOVORD"), {QStringLiteral("MOVORD_ARTCAUMAG"),
                                          {QStringLiteral("CODICEARTICOLO"), QStringLiteral("CAUSALE"), QStringLiteral("MAGAZZINO")}});
}

} // namespace warf
