#include "accounting/data/SchemaContabilizzazione.h"

namespace warf {

namespace {

const char* const kImporto = "DECIMAL(15,2)";

ColumnDecl col(const QString& nome, const char* tipo) { return ColumnDecl{nome, QString::fromLatin1(tipo), false, QString()}; }

ColumnDecl col(const char* nome, const char* tipo) { return col(QString::fromLatin1(nome), tipo); }

void chiave(Schema& s, const QString& tabella, const QStringList& colonne)
{
    TableDecl& t = s.table(tabella);
    if (!t.primaryKey.isEmpty()) return;
    for (ColumnDecl& c : t.columns)
        if (colonne.contains(c.name, Qt::CaseInsensitive)) c.notNull = true;
    t.primaryKey = colonne;
    t.primaryKeyName = tabella + QStringLiteral("_CHIAVEPRIMARIA");
}

} // namespace

void DichiaraSchemaContabilizzazione(Schema& s)
{
    // Invoice headers: what the posting reads, the mark of the posted
    // invoice and the registration it names.
    for (const char* t : {"FATTURE", "FATTURECAR"}) {
        const QString nome = QString::fromLatin1(t);
        const bool vendita = nome == QLatin1String("FATTURE");
        std::vector<ColumnDecl> c{
            col("ID", "INTEGER"),
            col("LINEA", "VARCHAR(10)"),
            col("TIPODOCUMENTO", "VARCHAR(10)"),
            col("DATADOCUMENTO", "DATE"),
            col("NDOCUMENTO", "VARCHAR(12)"),
            col("PAGAMENTO", "VARCHAR(10)"),
            col("TOTALEIVA", kImporto),
            col("TOTNETTODAPAGARE", kImporto),
            col("TOTALEDOCUMENTO", kImporto),
        };
        for (int k = 1; k <= 5; ++k) {
            const QString n = QString::number(k);
            c.push_back(col(QStringLiteral("IMPONIBILE") + n, kImporto));
            c.push_back(col(QStringLiteral("CODIVA") + n, "INTEGER"));
            c.push_back(col(QStringLiteral("IMPOSTA") + n, kImporto));
        }
        for (const char* n : {"SPESEBANCARIE", "SPESETRASPORTO", "SPESEIMBALLO", "ARTICOLO15A", "ARTICOLO15B", "RITACC",
                              "TOTALEIMPONIBILE", "TOTALEMERCE", "ARROTONDAMENTO"})
            c.push_back(col(n, kImporto));
        c.push_back(col("PERCSCONTO", "DECIMAL(15,4)"));
        c.push_back(col("REGISTRATO", "VARCHAR(1)"));
        c.push_back(col("IDPNOTA", "INTEGER"));
        if (vendita) {
            c.push_back(col("CODICECLIENTE", "VARCHAR(10)"));
            c.push_back(col("SCONTOMAGGIORAZIONE", kImporto));
        } else {
            c.push_back(col("CODICEFORNITORE", "VARCHAR(10)"));
            c.push_back(col("DATAREGISTRAZIONE", "DATE"));
            c.push_back(col("RECEPTION_TIME", "TIMESTAMP"));
            c.push_back(col("NPROTOCOLLO", "INTEGER"));
            c.push_back(col("NREGISTRAZIONE", "INTEGER"));
            // The social-security contribution of a professional's invoice
            // and its base.
            c.push_back(col("IMPORTOCONTRIBUTOCASSAPREV", kImporto));
            c.push_back(col("IMPONIBILECASSAPREV", kImporto));
        }
        s.addColumns(nome, c);
        chiave(s, nome, {QStringLiteral("ID")});
        s.generator(vendita ? QStringLiteral("IDFATTURECOUNTER") : QStringLiteral("IDFATTURECARCOUNTER"));
    }
    // Invoice rows: the revenue or cost account of each row and its amount.
    for (const char* t : {"RIGHE", "RIGHEFATTURECAR"}) {
        const QString nome = QString::fromLatin1(t);
        s.addColumns(nome, {col("CODICEFATTURA", "INTEGER"), col("NRIGA", "INTEGER"), col("CONTO", "VARCHAR(11)"),
                            col("IMPORTO", "DECIMAL(15,4)")});
        chiave(s, nome, {QStringLiteral("CODICEFATTURA"), QStringLiteral("NRIGA")});
    }
    // Document types: the causals of the registrations and the account and
    // side of each charge, stamp duty and withholding.
    {
        std::vector<ColumnDecl> c{col("TIPODOCUMENTO", "VARCHAR(10)"), col("LINEA", "VARCHAR(10)"),
                                  col("FATTURANOTACREDITO", "VARCHAR(4)"), col("CAUSALECONTABILE", "VARCHAR(10)"),
                                  col("CAUSALEGIROCASSAEFFETTI", "VARCHAR(10)"), col("TIPOCONTABILIZZAINCASSO", "INTEGER")};
        for (const char* p : {"SPESEBANCARIE", "SPESETRASPORTO", "SPESEIMBALLO", "ARTICOLO15A", "ARTICOLO15B", "RITENUTADACC",
                              "SCSUTOTMERCE"}) {
            c.push_back(col(QString::fromLatin1(p) + QStringLiteral("DA"), "VARCHAR(1)"));
            c.push_back(col(QString::fromLatin1(p) + QStringLiteral("CONTO"), "VARCHAR(11)"));
        }
        s.addColumns(QStringLiteral("TIPIDOC"), c);
        chiave(s, QStringLiteral("TIPIDOC"), {QStringLiteral("TIPODOCUMENTO")});
    }
    // Lines: whether their documents move the stock, and the VAT code of
    // the stamp duty of their invoices.
    s.addColumns(QStringLiteral("LINEE"),
                 {col("NOME", "VARCHAR(10)"), col("OBBLIGOMOVMAG", "VARCHAR(1)"), col("CODICEIVAART15", "INTEGER")});
    chiave(s, QStringLiteral("LINEE"), {QStringLiteral("NOME")});
    // Parties: their own account and their usual counter-entry.
    for (const char* t : {"CLIENTI", "FORNITO"}) {
        const QString nome = QString::fromLatin1(t);
        s.addColumns(nome, {col("CODICE", "VARCHAR(10)"), col("RAGSOC", "VARCHAR(64)"), col("CONTO", "VARCHAR(11)"),
                            col("CONTROPARTITAABITUALE", "VARCHAR(11)")});
        chiave(s, nome, {QStringLiteral("CODICE")});
    }
    // Payment types: the rules text tells a bank receipt
    // ("TipoPagamentoRiba=SI").
    s.addColumns(QStringLiteral("TIPIPAG"), {col("CODICE", "INTEGER"), col("REGOLE", "VARCHAR(1000)")});
    chiave(s, QStringLiteral("TIPIPAG"), {QStringLiteral("CODICE")});
    // Which causal the bills of a document type and payment type take,
    // optionally for one of our banks only.
    s.addColumns(QStringLiteral("ECCCAUEFFETTI"),
                 {col("TIPODOCUMENTO", "VARCHAR(10)"), col("TIPOPAGAMENTO", "INTEGER"), col("CODICENSBANCA", "INTEGER"),
                  col("CAUSALEGIROEFFETTI", "VARCHAR(10)")});
    s.addIndex(QStringLiteral("ECCCAUEFFETTI"),
               {QStringLiteral("ECCCAUEFFETTI_TIPI"), {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("TIPOPAGAMENTO")}});
}

} // namespace warf
