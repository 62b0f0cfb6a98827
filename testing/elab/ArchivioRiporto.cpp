/*
 * Prepares the processing archive for tests that carry rows from one document to another,
 * including kit articles with their components. SetUp adds the price procedures and the production
 * schema, then a kit with three components. For the input side, rigaT() gives the columns of a
 * source row, imposta() changes them, and sorgente() turns them into an open in-memory table
 * placed on that row. For the output side, righe() lists the rows written to the target document
 * as text.
 */
#include "testing/elab/ArchivioRiporto.h"

#include <QDate>

#include "framework/db/Schema.h"
#include "production/data/SchemaProduzione.h"
#include "warehouse/data/Prezzi.h"

namespace testing_support
{

void ArchivioRiporto::SetUp()
{
    ArchivioElab::SetUp();
    inst.companyStep(QStringLiteral("ArchivioRiporto"), [&] {
        // Both declarations are collected in one schema and applied before the inserts, so that
        // the rows below can use the tables and columns it declares.
        warf::Schema s;
        warf::DichiaraProcedurePrezziDimostrative(s);
        warf::DichiaraSchemaProduzione(s);
        inst.applyCompanySchema(s);
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, TIPOARTICOLO, PREZZOVENDITA) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'KIT1', 'Kit uno', 'PZ', 22, 'K', 100)"));
        // Each pass makes a component article and its row in the kit; only the third has
        // NOSTAMPAFT 1. The components differ from the kit in unit (NR, not PZ) and VAT code (4,
        // not 22), and their prices add up to 30 against the kit's 100, so a value taken from the
        // wrong article shows.
        for (int i = 1; i <= 3; ++i) {
            sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) "
                               "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'COMP%1', 'Componente %1', 'NR', 4)")
                    .arg(i));
            sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                               "QUANTITACOMPONENTE, DESCRIZIONECOMPONENTE, PREZZO, NOSTAMPAFT) "
                               "VALUES ('KIT1', '0', %1, 'COMP%1', 1, 'Componente %1', 10, %2)")
                    .arg(i)
                    .arg(i == 3 ? 1 : 0));
        }
    });
}

// SetUp does not call this, so a test that needs the two settings has to ask for them.
void ArchivioRiporto::abilitaKit()
{
    impostazione(QStringLiteral("AbilitaTagSpecialiDistinte"), QStringLiteral("1"));
    impostazione(QStringLiteral("DisabilitaDistinteOrdini"), QStringLiteral("1"));
}

// The four quantities are stored as given, and nothing checks that they agree with each other. The
// movement refers to row 1 of the order, so two movements of the same order point to the same row.
// The default number format keeps six significant digits: 1234.567 is written as 1234.57.
qint64 ArchivioRiporto::movimentoCliente(qint64 idOrdine, const QString& codice, double ordinata, double evasa,
                                         double annullata, double backord)
{
    const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDMOVORDCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
    sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEARTICOLO, "
                       "QUANTITAORDINATA, QUANTITAEVASA, QUANTITAANNULLATA, BACKORD, RIFLINEADOC, RIFIDDOC, "
                       "RIFNRIGADOC, RIFDATADOC) VALUES (%1, 1, 'OCL', '2024-07-01', '1000', '%2', %3, %4, %5, %6, "
                       "'OCE', %7, 1, '2024-07-01')")
            .arg(QString::number(id), codice, QString::number(ordinata), QString::number(evasa),
                 QString::number(annullata), QString::number(backord), QString::number(idOrdine)));
    return id;
}

// The ID is the highest present plus one, so 1 in an empty table and 8 after 7; the invoice
// generator is not advanced.
qint64 ArchivioRiporto::fattura()
{
    const qint64 id = val(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM FATTURE")).toLongLong();
    sql(QStringLiteral("INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, SCARICATO) "
                       "VALUES (%1, 'DDT1', '2024-07-01', '1', '1000', 0)")
            .arg(id));
    return id;
}

// Each call replaces the table of the call before, so a reference obtained earlier is no longer
// valid.
plat::MemTable& ArchivioRiporto::sorgente(const Campi& campi)
{
    sorgente_ = std::make_unique<plat::MemTable>();
    for (const auto& [nome, v] : campi) {
        // The column type follows the type of the value, not the column name: an int 3 makes a
        // Double column, while a null QString still makes a Text column because the variant keeps
        // its type.
        if (v.typeId() == QMetaType::QDate)
            sorgente_->addField(nome, plat::FieldType::Date);
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sorgente_->addField(nome, plat::FieldType::Double);
        else
            sorgente_->addField(nome, plat::FieldType::Text, 200);
    }
    // The fields have to be defined before the table is opened. The values go into the appended
    // row and are posted, and first() then leaves the cursor on it for the code that reads the
    // source.
    sorgente_->open();
    sorgente_->append();
    for (const auto& [nome, v] : campi) sorgente_->fieldByName(nome).setValue(v);
    sorgente_->post();
    sorgente_->first();
    return *sorgente_;
}

// The amount is worked out here with no discount, so 3 at 10 gives 30; changing SCONTO or the
// quantity afterwards through imposta() leaves IMPORTO as it was.
ArchivioRiporto::Campi ArchivioRiporto::rigaT(const QString& codice, double quantita, double prezzo, qint64 movimento)
{
    // The movement ID is passed as text, and as a null text for 0, so that sorgente() makes the
    // same kind of column with or without a movement.
    return {{QStringLiteral("CODICEARTICOLO"), codice},
            {QStringLiteral("ESTENSIONECODICEART"), QString()},
            {QStringLiteral("DESCRIZIONE"), QStringLiteral("Articolo")},
            {QStringLiteral("UDM"), QStringLiteral("PZ")},
            {QStringLiteral("QUANTITAINCIFRE"), quantita},
            {QStringLiteral("PREZZOUNITARIO"), prezzo},
            {QStringLiteral("SCONTO"), 0.0},
            {QStringLiteral("IMPORTO"), quantita * prezzo},
            {QStringLiteral("CODIVA"), QStringLiteral("22")},
            {QStringLiteral("AGENTE"), QString()},
            {QStringLiteral("ID"), movimento ? QVariant(QString::number(movimento)) : QVariant(QString())},
            {QStringLiteral("RIFDATADOC"), QDate(2024, 7, 1)}};
}

// Replaces the value in place if the name is found, which keeps the column order and avoids a
// second field of the same name; otherwise the column goes to the end. It must be called before
// sorgente(), which copies the values into the table.
void ArchivioRiporto::imposta(Campi& campi, const QString& nome, const QVariant& valore)
{
    for (auto& c : campi)
        if (c.first == nome) {
            c.second = valore;
            return;
        }
    campi.push_back({nome, valore});
}

// `quantita` is the name of the quantity column, which varies between row tables.
QStringList ArchivioRiporto::righe(const QString& tabella, const QString& chiave, qint64 id, const QString& quantita)
{
    QStringList r;
    const int n = val(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(tabella, chiave).arg(id)).toInt();
    for (int i = 0; i < n; ++i) {
        // Joining NULL to text gives NULL, so without the COALESCE around each column one missing
        // value would blank the whole line. NULL and empty text therefore look alike: row 2 with
        // only the description "Nota" reads "2||Nota|||||". The casts give quantities, prices and
        // amounts two decimals whatever the scale of the column.
        const QString sel =
            QStringLiteral(
                "SELECT NRIGA || '|' || COALESCE(CODICEARTICOLO, '') || '|' || COALESCE(DESCRIZIONE, '') || '|' "
                "|| COALESCE(CAST(CAST(%4 AS DECIMAL(15,2)) AS VARCHAR(20)), '') || '|' "
                "|| COALESCE(CAST(CAST(PREZZOUNITARIO AS DECIMAL(15,2)) AS VARCHAR(20)), '') || '|' "
                "|| COALESCE(CAST(CAST(IMPORTO AS DECIMAL(15,2)) AS VARCHAR(20)), '') || '|' "
                "|| COALESCE(CAST(CODIVA AS VARCHAR(10)), '') || '|' || COALESCE(CAST(NOTE AS VARCHAR(200)), '') "
                "FROM %1 WHERE %2 = %3 ORDER BY NRIGA ROWS %5 TO %5")
                .arg(tabella, chiave, QString::number(id), quantita, QString::number(i + 1));
        r << val(sel);
    }
    return r;
}

} // namespace testing_support
