#include "documents/receipts/data/SchemaCorrisp.h"

#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo) { return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo)}; }

} // namespace

void DichiaraSchemaCorrisp(Schema& s)
{
    // A column another subsystem declared first keeps that declaration.
    s.addColumns(QStringLiteral("CORRISP"), ColonneDestinazioneTrasporto({}, "TIME"));
    s.addColumns(QStringLiteral("CORRISP"), {
                                                col("CODICEINTESTATARIOFATT", "VARCHAR(10)"),
                                                col("STATOCONTOTERZI", "SMALLINT"),
                                                col("CODICEPAGAMENTO", "INTEGER"),
                                                col("DECORRENZAPAGAMENTO", "DATE"),
                                                col("CODICEBANCA", "VARCHAR(10)"),
                                                col("BANCA", "VARCHAR(60)"),
                                                col("CODICEBANCAABI", "VARCHAR(8)"),
                                                col("CODICESPORTELLOCAB", "VARCHAR(8)"),
                                                col("NCONTOCORRENTE", "VARCHAR(20)"),
                                                col("AGENTE", "VARCHAR(10)"),
                                                col("DIVISA", "SMALLINT"),
                                                col("CAMBIO", "DECIMAL(15,6)"),
                                                col("MOSTRAINVALUTA", "VARCHAR(1)"),
                                                col("INFO2", "DECIMAL(15,4)"),
                                                col("DATACARICO", "DATE"),
                                                col("COSTIDELCORRIERE", "DECIMAL(15,2)"),
                                                col("DATAFATTURA", "DATE"),
                                                col("NUMEROFATTURA", "VARCHAR(12)"),
                                                col("RIFNUMWEB", "INTEGER"),
                                                col("RIFDATAWEB", "TIMESTAMP"),
                                                // Issued to the fiscal printer: when, how many times, by whom.
                                                col("DATAORA_ST_SCONTRINO", "TIMESTAMP"),
                                                col("NR_STAMPE_SCONTRINO", "INTEGER"),
                                                col("OPERATORE_ST_SCONTRINO", "INTEGER"),
                                                col("CODICEVEICOLO", "VARCHAR(10)"),
                                                col("KM", "INTEGER"),
                                                col("CODICELOTTERIASCONTRINI", "VARCHAR(16)"),
                                                // The receipt at the electronic-receipt service.
                                                col("OPENAPI_ID", "VARCHAR(64)"),
                                                col("OPENAPI_STATUS", "VARCHAR(20)"),
                                            });
    // The rows' texts the search page looks in.
    s.addColumns(QStringLiteral("RCORRISP"), {col("CODICEARTICOLOCLIFOR", "VARCHAR(30)"), col("SERIALE", "VARCHAR(30)")});
    // The rows editor's columns the document core does not declare.
    s.addColumns(QStringLiteral("RCORRISP"), {
                                                 col("ESTENSIONECODICE", "VARCHAR(3)"),
                                                 col("UDM", "VARCHAR(4)"),
                                                 col("PERCPROVVIGIONE", "DECIMAL(15,4)"),
                                                 col("AGENTE", "VARCHAR(10)"),
                                             });
    // The fiscal printer's department of a VAT code (the payments' keys for
    // the printer and the service are the payment register's own).
    s.addColumns(QStringLiteral("CODIVA"), {col("REPARTOCORRISPETTIVI", "VARCHAR(10)")});
    // The production launches "Produzione" looks up by their receipt (the
    // production subsystem declares the rest).
    s.addColumns(QStringLiteral("STOPRODUZ"), {Colonna("CODICE", "INTEGER", true), col("IDDOC", "INTEGER"),
                                               col("LINEADOC", "VARCHAR(10)")});
    ChiavePrimaria(s, QStringLiteral("STOPRODUZ"), {QStringLiteral("CODICE")});
}

} // namespace warf
