// The columns the document core reads and writes for the money of the
// documents: header discounts, charges and the five VAT slots with the
// totals of invoices, receipt and order totals, the letter-of-intent
// reference of invoices and transport notes, and the rows of every kind
// as far as the core touches them. The editors add the columns of their
// own to the same tables.
#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

namespace {

const char* const kImporto = "DECIMAL(15,2)";
const char* const kImportoRiga = "DECIMAL(15,4)";
const char* const kQuantita = "DECIMAL(15,4)";
const char* const kPercentuale = "DECIMAL(15,4)";

ColumnDecl col(const QString& nome, const char* tipo)
{
    return ColumnDecl{nome, QString::fromLatin1(tipo), false, QString()};
}

ColumnDecl col(const char* nome, const char* tipo) { return col(QString::fromLatin1(nome), tipo); }

// A rows table with its header column and row number: the primary key on
// both (`chiave`), or a unique index on them. A table whose stored rows
// already repeat a number of one document keeps its rows as they are under
// a plain index, the fact written to the maintenance log.
void righe(Schema& s, const char* tabella, const char* testata, std::vector<ColumnDecl> c, bool chiave)
{
    const QString nome = QString::fromLatin1(tabella);
    c.insert(c.begin(), {col(testata, "INTEGER"), col("NRIGA", "INTEGER")});
    c[0].notNull = c[1].notNull = chiave;
    s.addColumns(nome, c);
    if (chiave) {
        TableDecl& t = s.table(nome);
        if (t.primaryKey.isEmpty()) {
            t.primaryKey = {QString::fromLatin1(testata), QStringLiteral("NRIGA")};
            t.primaryKeyName = nome + QStringLiteral("_CHIAVEPRIMARIA");
        }
    } else {
        // It serves the reads by document alone as well (an older archive
        // also keeps its index <table>_DOCUMENTO on the header column).
        IndexDecl riga{nome + QStringLiteral("_CHIAVERIGA"), {QString::fromLatin1(testata), QStringLiteral("NRIGA")}, true};
        riga.plainWhenDuplicated = true;
        s.addIndex(nome, riga);
    }
}

} // namespace

void DichiaraSchemaImportiDocumenti(Schema& s)
{
    // Invoice headers: discounts, charges, the five VAT slots and totals.
    for (const char* t : {"FATTURE", "FATTURECAR"}) {
        const bool vendita = QLatin1String(t) == QLatin1String("FATTURE");
        std::vector<ColumnDecl> c{
            col("PERCSCONTO", kPercentuale),     col("SCONTO2", kPercentuale),   col("SPESEBANCARIE", kImporto),
            col("SPESETRASPORTO", kImporto),     col("SPESEIMBALLO", kImporto),  col("RITACC", kImporto),
            col("ENASARCO", kImporto),           col("ARROTONDAMENTO", kImporto), col("TOTALEMERCE", kImporto),
            col("NETTOMERCE", kImporto),         col("TOTALEIMPONIBILE", kImporto), col("TOTALEIVA", kImporto),
            col("TOTALEDOCUMENTO", kImporto),    col("TOTNETTODAPAGARE", kImporto),
        };
        for (int k = 1; k <= 5; ++k) {
            const QString n = QString::number(k);
            c.push_back(col(QStringLiteral("IMPONIBILE") + n, kImporto));
            c.push_back(col(QStringLiteral("CODIVA") + n, "INTEGER"));
            c.push_back(col(QStringLiteral("PERCIVA") + n, kImporto));
            c.push_back(col(QStringLiteral("IMPOSTA") + n, kImporto));
            c.push_back(col(QStringLiteral("ESENZIONE") + n, vendita ? "VARCHAR(18)" : "VARCHAR(12)"));
        }
        if (vendita) {
            for (const ColumnDecl& x : {col("ARTICOLO15A", kImporto), col("ARTICOLO15B", kImporto),
                                        col("BOLLO", "VARCHAR(10)"), col("PROTOCOLLOESAGENZIAENTRATE", "VARCHAR(30)"),
                                        col("DATAPROTESAGENZIAENTRATE", "DATE")})
                c.push_back(x);
            // The electronic invoice reads the header's surcharge
            // (positive) or discount (negative).
            c.push_back(col("SCONTOMAGGIORAZIONE", kImporto));
        }
        // The second page of both kinds stores the withholding's payment
        // causal and the invoice a credit note corrects (the electronic
        // invoice reads them).
        for (const ColumnDecl& x : {col("CAUSALEPAG_RITACC", "VARCHAR(5)"), col("IDFATTURARIF", "INTEGER")}) c.push_back(x);
        s.addColumns(QString::fromLatin1(t), c);
    }
    // Transport notes: the letter of intent they are made under, carrier and costs.
    for (const char* t : {"DDT", "DDTCAR"})
        s.addColumns(QString::fromLatin1(t), {col("PROTOCOLLOESAGENZIAENTRATE", "VARCHAR(30)"),
                                              col("DATAPROTESAGENZIAENTRATE", "DATE"), col("VETTORE", "VARCHAR(10)"),
                                              col("SPESETRASPORTO", kImporto)});
    for (const char* t : {"ORDC", "ORDF"})
        s.addColumns(QString::fromLatin1(t), {col("SPESETRASPORTO", kImporto), col("SPESEIMBALLO", kImporto)});
    s.addColumns(QStringLiteral("CORRISP"), {col("TOTALEIMPONIBILE", kImporto), col("TOTALEIVATO", kImporto)});

    // Lines whose invoices count towards the plafond of a letter of intent.
    s.addColumns(QStringLiteral("LINEE"), {col("CONCORREPLAFONDLETTESIVA", "INTEGER")});

    // Delivery terms: code and description.
    {
        s.addColumns(QStringLiteral("PORTO"), {ColumnDecl{QStringLiteral("CODICE"), QStringLiteral("VARCHAR(10)"), true, QString()},
                                               col("DESCRIZIONE", "VARCHAR(40)")});
        TableDecl& t = s.table(QStringLiteral("PORTO"));
        if (t.primaryKey.isEmpty()) t.primaryKey = {QStringLiteral("CODICE")};
    }

    // Rows.
    const std::vector<ColumnDecl> base{col("CODICEARTICOLO", "VARCHAR(30)"), col("DESCRIZIONE", "VARCHAR(255)"),
                                       col("CODIVA", "INTEGER"), col("IMPORTO", kImportoRiga),
                                       col("NOTE", "BLOB SUB_TYPE TEXT")};
    auto con = [&](std::initializer_list<ColumnDecl> altre) {
        std::vector<ColumnDecl> c = base;
        c.insert(c.end(), altre);
        return c;
    };
    // The unit price and discount of an invoice row are read by the article's invoiced-sales page.
    righe(s, "RIGHE", "CODICEFATTURA",
          con({col("QUANTITA", kQuantita), col("PREZZOUNITARIO", kImportoRiga), col("SCONTO", kPercentuale)}), true);
    righe(s, "RIGHEFATTURECAR", "CODICEFATTURA", con({col("QUANTITA", kQuantita), col("RIFMOVMAG", "INTEGER")}), true);
    const std::initializer_list<ColumnDecl> prezzi{col("PREZZOUNITARIO", kImportoRiga), col("QUANTITAINCIFRE", kQuantita),
                                                   col("SCONTO", kPercentuale), col("SCONTO2", kPercentuale),
                                                   col("SCONTO3", kPercentuale)};
    righe(s, "RIGHEDDT", "CODICEDOCUMENTO", con(prezzi), false);
    righe(s, "RIGHEDDTCAR", "CODICEDOCUMENTO", con(prezzi), false);
    righe(s, "RCORRISP", "CODICEDOCUMENTO", con(prezzi), false);
    righe(s, "RIGHEORDC", "CODICEDOCUMENTO", con(prezzi), false);
    righe(s, "RIGHEORDF", "CODICEDOCUMENTO", con(prezzi), false);
    // The supplier's own article code, carried to the incoming notes' rows.
    s.addColumns(QStringLiteral("RIGHEORDF"), {col("SERIALE", "VARCHAR(30)"), col("CODICEARTICOLOCLIFOR", "VARCHAR(20)")});

    // Invoices made from transport notes: the agent, bank and payment the
    // header copies from the note, the stamp duty of purchase invoices, and
    // the row columns copied from the note's rows with the link to the note.
    for (const char* t : {"FATTURE", "FATTURECAR"})
        s.addColumns(QString::fromLatin1(t), {col("CODICEAGENTE", "VARCHAR(10)"), col("CODICEBANCA", "VARCHAR(10)"),
                                              col("BANCA", "VARCHAR(55)"), col("CODICEBANCAABI", "VARCHAR(8)"),
                                              col("CODICESPORTELLOCAB", "VARCHAR(6)"), col("NCONTOCORRENTE", "VARCHAR(12)"),
                                              col("PAGAMENTO", "VARCHAR(10)"), col("DECORRENZAPAGAMENTO", "DATE")});
    s.addColumns(QStringLiteral("FATTURECAR"), {col("ARTICOLO15A", kImporto), col("BOLLO", "VARCHAR(10)")});
    for (const char* t : {"RIGHE", "RIGHEFATTURECAR"})
        s.addColumns(QString::fromLatin1(t), {col("CODICEARTICOLOCLIFOR", "VARCHAR(30)"), col("UDM", "VARCHAR(5)"),
                                              col("AGENTE", "VARCHAR(10)"), col("NUMERATA", "SMALLINT")});
    s.addColumns(QStringLiteral("RIGHE"), {col("RIFDDT", "INTEGER")});
    // The invoice rows a customer order is copied into (the pro-forma).
    s.addColumns(QStringLiteral("RIGHE"), {col("ESTENSIONECODICE", "VARCHAR(3)"), col("SCONTO2", kPercentuale),
                                           col("SCONTO3", kPercentuale), col("PERCPROVVIGIONE", "DECIMAL(15,4)"),
                                           col("SERIALE", "VARCHAR(30)"), col("UBICAZIONE", "VARCHAR(20)")});
    s.addColumns(QStringLiteral("RIGHEFATTURECAR"), {col("RIFDDTCAR", "INTEGER")});
}

} // namespace warf
