#include "documents/supplier_orders/data/SchemaOrdF.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo) { return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo)}; }

} // namespace

void DichiaraSchemaOrdF(Schema& s)
{
    // Transport causal and place of departure, the second information code,
    // the invoice holder and third-party state of the shared layout, the
    // payment's start, the agent, the taxable total of the rows, the
    // delivery week and the IBAN.
    s.addColumns(QStringLiteral("ORDF"), {
                                             col("CAUSALETRASPORTO", "VARCHAR(10)"),
                                             col("LUOGODIPARTENZA", "VARCHAR(10)"),
                                             col("INFO2", "VARCHAR(30)"),
                                             col("CODICEINTESTATARIOFATT", "VARCHAR(10)"),
                                             col("STATOCONTOTERZI", "SMALLINT"),
                                             col("DECORRENZAPAGAMENTO", "DATE"),
                                             col("AGENTE", "VARCHAR(10)"),
                                             col("TOTALEIMPONIBILE", "DECIMAL(15,2)"),
                                             col("SETTIMANACONSEGNA", "SMALLINT"),
                                             col("CODICEIBAN", "VARCHAR(34)"),
                                         });
}

} // namespace warf
