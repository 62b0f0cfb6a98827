// The deletion log of document headers, the row-deletion logs of the
// editors as far as the log reads them, the row groups and copied columns
// of transport notes, the registration columns of purchase invoices.
#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

namespace {
// Builds a nullable column unless the caller passes true, and leaves the last field of the
// declaration an empty string. Below, only the ID and IDELIMINAZIONE columns ask for NOT NULL, so
// a log row can be stored with its other values missing.
ColumnDecl col(const char* nome, const char* tipo, bool notNull = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), notNull, QString()};
}
} // namespace

// Only returns the declarations and touches no schema: DichiaraSchemaLogDocumenti does not add
// them to the two order logs, so the caller has to. As the log is filled by matching column names,
// a column renamed here must keep the name it has in the order rows.
std::vector<ColumnDecl> ColonneLogRigheOrdine()
{
    return {col("NRIGA", "INTEGER"),         col("CODICEARTICOLO", "VARCHAR(30)"),  col("ESTENSIONECODICE", "VARCHAR(3)"),
            col("DESCRIZIONE", "VARCHAR(50)"), col("QUANTITAINCIFRE", "DECIMAL(15,4)"), col("PREZZOUNITARIO", "DECIMAL(15,4)"),
            col("IMPORTO", "DECIMAL(15,4)"),  col("SERIALE", "VARCHAR(30)")};
}

void DichiaraSchemaLogDocumenti(Schema& s)
{
    // One log serves several header tables, so an id alone does not tell which document was
    // deleted: id 120 with TABELLA DDT and id 120 with TABELLA FATTURE are two different
    // documents. Line, type, number and date are kept as values because the header can no longer
    // be read.
    s.addColumns(QStringLiteral("LOGCANCDOC"),
                 {col("ID", "INTEGER", true), col("DATAORA", "TIMESTAMP"), col("OPERATORE", "INTEGER"),
                  col("TABELLA", "VARCHAR(31)"), col("IDRECORDELIMINATO", "INTEGER"), col("LINEA", "VARCHAR(10)"),
                  col("TIPODOC", "VARCHAR(10)"), col("NUMDOC", "VARCHAR(12)"), col("DATADOC", "DATE"),
                  col("CODICECLIENTE", "VARCHAR(10)"), col("CODICEFORNITORE", "VARCHAR(10)"),
                  col("OPERATORECREAZIONE", "INTEGER"), col("CAUANN", "VARCHAR(60)")});
    // Assigned without looking at what is there, unlike the `chiave` helper of the photo tables,
    // which keeps a key already declared.
    s.table(QStringLiteral("LOGCANCDOC")).primaryKey = {QStringLiteral("ID")};
    s.table(QStringLiteral("LOGCANCDOC")).primaryKeyName = QStringLiteral("LOGCANCDOC_PK");
    s.generator(QStringLiteral("IDLOGCANCDOC"));

    // The access record of transport notes: one row per note.
    s.addColumns(QStringLiteral("ACCESSIDDT"), {col("ID", "INTEGER", true), col("IDDDT", "INTEGER"),
                                                col("ULTIMOUSERTESTO", "INTEGER"),
                                                col("NUOVEINTEGRAZIONIPRONTE", "INTEGER")});
    s.table(QStringLiteral("ACCESSIDDT")).primaryKey = {QStringLiteral("ID")};
    s.table(QStringLiteral("ACCESSIDDT")).primaryKeyName = QStringLiteral("ACCESSIDDT_PK");
    // Declared without the unique flag that `righe` passes for its row index, so one row per note
    // is a rule for whoever writes the table.
    s.addIndex(QStringLiteral("ACCESSIDDT"), {QStringLiteral("ACCESSIDDT_IDDDT"), {QStringLiteral("IDDDT")}});
    s.generator(QStringLiteral("IDACCESSIDDTCOUNTER"));

    // The four logs share these columns and differ only in the kind of row deleted; a column added
    // in this loop reaches them all.
    for (const char* t : {"LOGELIMINAZRIGDDT", "LOGELIMINAZRIGDDTCAR", "LOGELIMINAZRIGORDCLI", "LOGELIMINAZRIGORDFOR"}) {
        const QString nome = QString::fromLatin1(t);
        s.addColumns(nome, {col("IDELIMINAZIONE", "INTEGER", true), col("IDDOCUMENTO", "INTEGER"), col("DATAANN", "DATE"),
                            col("OPANN", "INTEGER"), col("CAUANN", "VARCHAR(60)"), col("RIF_ID", "INTEGER"),
                            col("RIF_NR", "INTEGER"), col("RIF_NOTE", "VARCHAR(100)")});
        // The table name goes into the index name to keep the four apart, as in
        // LOGELIMINAZRIGDDT_IDDOC.
        s.addIndex(nome, {nome + QStringLiteral("_IDDOC"), {QStringLiteral("IDDOCUMENTO")}});
    }
    s.generator(QStringLiteral("IDLOGELIMINAZRIGORDCLICOUNTER"));

    // Transport notes copied into a linked note: the source and the rows'
    // columns the copy carries.
    for (const char* t : {"DDT", "DDTCAR"})
        s.addColumns(QString::fromLatin1(t), {col("TOTALEIMPONIBILE", "DECIMAL(15,2)"), col("ID_DOC_CREANTE", "INTEGER"),
                                              col("LINEA_DOC_CREANTE", "VARCHAR(10)")});
    // SERIALE, UBICAZIONE, DATASCADENZA and PERCPROVVIGIONE are declared for these tables by
    // DichiaraSchemaMovimentiDocumenti too, with the same types: change both places together.
    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR"})
        s.addColumns(QString::fromLatin1(t),
                     {col("GRUPPO", "INTEGER"), col("CAPOGRUPPO", "INTEGER"), col("ESTENSIONECODICE", "VARCHAR(10)"),
                      col("CODICEARTICOLOCLIFOR", "VARCHAR(30)"), col("NUMERATA", "VARCHAR(1)"), col("UDM", "VARCHAR(5)"),
                      col("PERCPROVVIGIONE", "DECIMAL(15,4)"), col("PREZZOFORZATO", "VARCHAR(1)"),
                      col("AGENTE", "VARCHAR(10)"), col("CONTO", "VARCHAR(11)"), col("PREZZOLISTINO", "DECIMAL(15,4)"),
                      col("PREZZOACQUISTO", "DECIMAL(15,4)"), col("SCONTOAPPLICATO", "DECIMAL(15,4)"),
                      col("SERIALE", "VARCHAR(30)"), col("UBICAZIONE", "VARCHAR(20)"), col("DATASCADENZA", "DATE")});

    // The registration of a purchase invoice: reception time of the
    // electronic invoice, protocol and registration date.
    s.addColumns(QStringLiteral("FATTURECAR"), {col("RECEPTION_TIME", "TIMESTAMP"), col("NPROTOCOLLO", "INTEGER"),
                                                col("DATAREGISTRAZIONE", "DATE")});
}

} // namespace warf
