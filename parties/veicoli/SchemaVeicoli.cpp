/*
 * Declares the tables, keys, indexes and generator behind the vehicle register, and fills an
 * archive with three demo vehicles. DichiaraSchemaVeicoli only describes the structure in the
 * Schema it is given, while CaricaDatiDemoVeicoli writes rows and so needs the VEICOLI table to
 * exist already. Tables declared here in full have their column list assigned, which replaces
 * anything set before, whereas those shared with other subsystems go through addColumns. The
 * column widths are relied on elsewhere, for instance by the ten-character limit on a new vehicle
 * code.
 */
#include "parties/veicoli/SchemaVeicoli.h"

#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Columns are nullable unless the third argument says otherwise; here that is done for the primary
// keys.
ColumnDecl col(const char* nome, const char* tipo, bool notNull = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), notNull, QString()};
}

// The columns of a contact, shared by CONTATT and by its copies in the log.
std::vector<ColumnDecl> colonneContatto()
{
    // A column added here reaches both CONTATT and CONTATT_LOG, which keeps the log able to hold a
    // full copy of a contact.
    return {col("CODICE", "VARCHAR(20)", true), col("CODICECLIENTE", "VARCHAR(10)"),
            col("CODICEFORNITORE", "VARCHAR(10)"), col("DATACONTATTO", "DATE"), col("ORACONTATTO", "TIME"),
            col("TIPOCONTATTO", "VARCHAR(10)"), col("OGGETTO", "VARCHAR(100)"), col("NOTE", "BLOB SUB_TYPE TEXT"),
            col("OPERATORE", "INTEGER"), col("STATO", "SMALLINT")};
}

} // namespace

void DichiaraSchemaVeicoli(Schema& s)
{
    auto& v = s.table(QStringLiteral("VEICOLI"));
    // The vehicle row carries its own RAGSOC beside CODICECLIENTE; the register's search and the
    // key tag read the name from here, without a join to the customers.
    v.columns = {col("CODICEVEICOLO", "VARCHAR(10)", true),
                 col("CODICECLIENTE", "VARCHAR(10)"),
                 col("RAGSOC", "VARCHAR(64)"),
                 col("CODICECONTRATTO", "VARCHAR(10)"),
                 col("VETTURANUOVA", "SMALLINT"),
                 col("VETTURAIMPORTAZIONE", "SMALLINT"),
                 col("MARCA", "VARCHAR(15)"),
                 col("MODELLO", "VARCHAR(15)"),
                 col("VERSIONE", "VARCHAR(15)"),
                 col("TARGA", "VARCHAR(15)"),
                 col("TELAIO", "VARCHAR(20)"),
                 col("PDFLIBRETTO", "VARCHAR(255)"),
                 col("DATAIMMATRICOLAZIONE", "DATE"),
                 col("TIPOMOTORE", "VARCHAR(15)"),
                 col("COLORE", "VARCHAR(15)"),
                 col("ULTIMAREVINT", "DATE"),
                 col("ULTIMAREVEST", "DATE"),
                 col("SCADREVMAN", "DATE"),
                 col("DATAINIZIOGARANZIA", "DATE"),
                 col("DURATAGARANZIA", "INTEGER"),
                 col("DATAACQUISTO", "DATE"),
                 col("INFO1", "VARCHAR(32)"),
                 col("INFO2", "VARCHAR(32)"),
                 col("INFO3", "VARCHAR(32)"),
                 col("INFO4", "VARCHAR(32)"),
                 col("INFO5", "VARCHAR(32)"),
                 col("NOTE", "BLOB SUB_TYPE TEXT"),
                 col("GARANTITA", "SMALLINT"),
                 col("ULTIMAFATT", "DATE"),
                 col("ULTIMARIC", "DATE")};
    v.primaryKey = {QStringLiteral("CODICEVEICOLO")};
    // CODICECLIENTE is not unique, since one customer may own several vehicles, as "1000" does in
    // the demo data.
    s.addIndex(QStringLiteral("VEICOLI"), {QStringLiteral("VEICOLI_CLIENTE"), {QStringLiteral("CODICECLIENTE")}});

    // Merged: the contacts' columns that other subsystems declare stay,
    // whichever is declared first.
    s.addColumns(QStringLiteral("CONTATT"), colonneContatto());
    s.table(QStringLiteral("CONTATT")).primaryKey = {QStringLiteral("CODICE")};

    // The log's own four columns come first and the contact's follow. CODICE is an ordinary column
    // here, so the same contact can be logged many times, each entry under its own ID_CONTATT_LOG.
    auto& l = s.table(QStringLiteral("CONTATT_LOG"));
    l.columns = {col("ID_CONTATT_LOG", "INTEGER", true), col("AZIONE_LOG", "VARCHAR(20)"),
                 col("DATAORA_LOG", "TIMESTAMP"), col("OPERATORE_LOG", "INTEGER")};
    // The loop takes each declaration by value because it changes notNull before storing it.
    for (ColumnDecl d : colonneContatto()) {
        d.notNull = false;   // a copy: the key of the log is its own
        l.columns.push_back(d);
    }
    l.primaryKey = {QStringLiteral("ID_CONTATT_LOG")};
    s.generator(QStringLiteral("ID_CONTATT_LOG_COUNTER"));

    // Merged with what other subsystems declare of the operators.
    s.addColumns(QStringLiteral("OPERATOR"), {col("CODICE", "INTEGER", true), col("DESCRIZIONE", "VARCHAR(40)")});
    s.table(QStringLiteral("OPERATOR")).primaryKey = {QStringLiteral("CODICE")};

    auto& w = s.table(QStringLiteral("ORDLAV"));
    w.columns = {col("CODICE", "VARCHAR(10)", true), col("DATA", "DATE"), col("CODICEVEICOLO", "VARCHAR(10)"),
                 col("CODICECLIENTE", "VARCHAR(10)")};
    w.primaryKey = {QStringLiteral("CODICE")};

    // Both document tables get the same two columns, and an index named after the table:
    // FATTURE_VEICOLO and CORRISP_VEICOLO.
    for (const char* t : {"FATTURE", "CORRISP"}) {
        s.addColumns(QString::fromLatin1(t), {col("CODICEVEICOLO", "VARCHAR(10)"), col("KM", "INTEGER")});
        s.addIndex(QString::fromLatin1(t),
                   {QString::fromLatin1(t) + QStringLiteral("_VEICOLO"), {QStringLiteral("CODICEVEICOLO")}});
    }
}

// The codes are fixed, so running this on an archive that already holds "0001" breaks the primary
// key. Afterwards the register proposes "0004" as the next code.
void CaricaDatiDemoVeicoli(plat::Database& db)
{
    EseguiInTransazione(db, [&](plat::Statement& st) {
        const struct {
            // The rows exercise different due-date cases. The first has its inspection only in the
            // notes, which rule 0 reads as due in 04/2025; the third has no inspection at all and
            // is due four years after registration, in 10/2025, under every rule.
            const char *codice, *cliente, *ragsoc, *marca, *modello, *targa, *telaio, *immatricolazione, *note;
        } veicoli[] = {
            {"0001", "1000", "Alimentari Esposito S.n.c.", "FIAT", "DOBLO", "FA123BC", "ZFA22300005556777",
             "2019-03-15", "*ULTIMA REVISIONE 20/04/2023"},
            {"0002", "1000", "Alimentari Esposito S.n.c.", "IVECO", "DAILY", "EZ456KL", "ZCFC35A0005123456",
             "2015-06-01", nullptr},
            {"0003", "1001", "Ferramenta Colombo", "RENAULT", "KANGOO", "GB789MN", "VF1KW0B0612345678",
             "2021-10-20", nullptr},
        };
        // One statement serves all three rows: the SQL is set once and only the parameters change,
        // with a close after each execution. The three flags are written as 0 rather than left
        // NULL.
        st.setSql(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE, RAGSOC, MARCA, MODELLO, TARGA, "
                                 "TELAIO, DATAIMMATRICOLAZIONE, NOTE, VETTURANUOVA, VETTURAIMPORTAZIONE, GARANTITA) "
                                 "VALUES (:C, :CLI, :RS, :MA, :MO, :TA, :TE, :DI, :NOTE, 0, 0, 0)"));
        for (const auto& r : veicoli) {
            st.setParam(QStringLiteral("C"), QString::fromLatin1(r.codice));
            st.setParam(QStringLiteral("CLI"), QString::fromLatin1(r.cliente));
            st.setParam(QStringLiteral("RS"), QString::fromUtf8(r.ragsoc));
            st.setParam(QStringLiteral("MA"), QString::fromLatin1(r.marca));
            st.setParam(QStringLiteral("MO"), QString::fromLatin1(r.modello));
            st.setParam(QStringLiteral("TA"), QString::fromLatin1(r.targa));
            st.setParam(QStringLiteral("TE"), QString::fromLatin1(r.telaio));
            st.setParam(QStringLiteral("DI"), QDate::fromString(QString::fromLatin1(r.immatricolazione), Qt::ISODate));
            // A missing note is bound as an empty QVariant, so it is stored as NULL and not as an
            // empty text.
            st.setParam(QStringLiteral("NOTE"), r.note ? QVariant(QString::fromLatin1(r.note)) : QVariant());
            st.execQuery();
            st.close();
        }
        // The inspections of the van: one outside, one in house.
        st.setSql(QStringLiteral("UPDATE VEICOLI SET ULTIMAREVEST = :E, ULTIMAREVINT = :I WHERE CODICEVEICOLO = '0002'"));
        // These dates are six whole months apart, just enough for rule 2 to prefer the in-house
        // one: the due date is 20/07/2026 instead of 10/01/2026.
        st.setParam(QStringLiteral("E"), QDate(2024, 1, 10));
        st.setParam(QStringLiteral("I"), QDate(2024, 7, 20));
        st.execQuery();
        st.close();
    });
}

} // namespace warf
