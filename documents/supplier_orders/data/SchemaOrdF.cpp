#include "documents/supplier_orders/data/SchemaOrdF.h"

#include "documents/core/correlazioni/SchemaCorrelazioni.h"
#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo) { return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo)}; }

// A column at the width (or the decimals) the editor works with, over the
// generic declaration of the document core.
ColumnDecl largo(const char* nome, const char* tipo)
{
    ColumnDecl c = col(nome, tipo);
    c.widenExisting = true;
    return c;
}

} // namespace

void DichiaraSchemaOrdF(Schema& s)
{
    // Transport causal and place of departure, the second information code,
    // the invoice holder and third-party state of the shared layout, the
    // payment's start, the agent, the taxable total of the rows (stored as
    // the rows sum it, unrounded), the
    // delivery week and the IBAN.
    s.addColumns(QStringLiteral("ORDF"), {
                                             col("CAUSALETRASPORTO", "VARCHAR(10)"),
                                             col("LUOGODIPARTENZA", "VARCHAR(10)"),
                                             col("INFO2", "VARCHAR(30)"),
                                             col("CODICEINTESTATARIOFATT", "VARCHAR(10)"),
                                             col("STATOCONTOTERZI", "SMALLINT"),
                                             col("DECORRENZAPAGAMENTO", "DATE"),
                                             col("AGENTE", "VARCHAR(10)"),
                                             largo("TOTALEIMPONIBILE", "DECIMAL(18,4)"),
                                             col("SETTIMANACONSEGNA", "SMALLINT"),
                                             col("CODICEIBAN", "VARCHAR(34)"),
                                         });

    // The rows as the rows page reads and writes them: unit, agent and
    // commission, delivery date and the number a row had before the quick
    // rows were sorted; the description and the supplier's article code at
    // the widths the editor works with (phrase rows are cut at the
    // description's width read from the archive).
    s.addColumns(QStringLiteral("RIGHEORDF"), {
                                                  largo("CODICEARTICOLOCLIFOR", "VARCHAR(30)"),
                                                  largo("DESCRIZIONE", "VARCHAR(50)"),
                                                  col("UDM", "VARCHAR(4)"),
                                                  col("PERCPROVVIGIONE", "DECIMAL(15,4)"),
                                                  col("AGENTE", "VARCHAR(10)"),
                                                  col("DATACONSEGNA", "DATE"),
                                                  col("NRIGAORIG", "INTEGER"),
                                              });

    // The deleted-rows log's row columns and the generator of its key.
    s.addColumns(QStringLiteral("LOGELIMINAZRIGORDFOR"), ColonneLogRigheOrdine());
    s.generator(QStringLiteral("IDLOGELIMINAZRIGORDFORCOUNTER"));

    // The serial links of the rows to customer-order rows.
    DichiaraSchemaCorrelazioni(s);
}

} // namespace warf
