/*
 * Checks, on an archive built from the declared schema, that the columns of orders and their rows
 * can be read together and can hold the text typed into them. The two tests share only the
 * fixture: each creates its own order through ordine() and then runs plain SQL. A column that is
 * missing or too narrow shows up as a failing statement, not as a wrong value.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "testing/documents/ArchivioNote.h"

namespace {

using testing_support::ArchivioNote;

// The order record as the editor reads and writes it, on the archive the
// document tests build from every subsystem's declarations.
class SchemaOrdini : public ArchivioNote {};

TEST_F(SchemaOrdini, ListReadsEveryColumnOfTheRecordWithItsJoins)
{
    // A column added to the order header belongs in this list too, or the SELECT built from it
    // won't cover that column.
    const QStringList colonne = {
        "ID", "LINEA", "DATADOCUMENTO", "NDOCUMENTO", "CODICECLIENTE", "RAGSOCDEST", "INDIRIZZODEST", "CAPDEST",
        "CITTADEST", "PROVINCIADEST", "NAZIONEDEST", "CAUSALETRASPORTO", "DATAINIZIOTRASP", "ORAINIZIOTRASP",
        "TRASPORTOACURA", "VETTORE", "PORTO", "PESO", "COLLI", "ASPETTOBENI", "SPESETRASPORTO", "SPESEIMBALLO", "NOTE",
        "LUOGODIPARTENZA", "FATTURATO", "STAMPATO", "SCARICATO", "TIPODOCUMENTO", "CODICEINTESTATARIOFATT",
        "STATOCONTOTERZI", "GENERARENOTEESENZIONE", "CODICEPAGAMENTO", "DECORRENZAPAGAMENTO", "CODICEBANCA", "BANCA",
        "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE", "AGENTE", "DIVISA", "CAMBIO", "MOSTRAINVALUTA",
        "TOTALEIMPONIBILE", "DATACONSEGNA", "SETTIMANACONSEGNA", "OPERATORE", "INFO1", "INFO2", "PERSONARIFERIMENTO",
        "TIPORICHIESTA", "RIFIDWEB", "RIFNUMWEB", "RIFDATAWEB", "NOECOMMERCE", "PROTOCOLLOESAGENZIAENTRATE",
        "DATAPROTESAGENZIAENTRATE", "SERDOC", "DATAORDINECLI", "NUMEROORDINECLI", "ID_DOC_AGGREGAZIONE", "INFO3",
        "ACCETTAZIONEAVVENUTA"};
    const qint64 id = ordine();
    // The serial S1 and the code C1 given here come back below as C1/S1/0. The order session is
    // not set, and COALESCE makes it 0 because joining a NULL would turn the whole string into
    // NULL.
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Vite"), 1, 2, 22, QStringLiteral("S1"), QStringLiteral("C1"));
    QStringList lista;
    for (const QString& c : colonne) lista << QStringLiteral("ORDC.") + c;
    // The count of 1 proves two things: every listed column can be selected, and the LEFT JOINs
    // neither drop the order nor repeat it.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1, CLIENTI.RAGSOC, LINEE.DISABILITAPULSANTESCAD FROM ORDC "
                                 "LEFT JOIN CLIENTI ON (ORDC.CODICECLIENTE=CLIENTI.CODICE) LEFT JOIN LINEE ON "
                                 "(ORDC.LINEA=LINEE.NOME))")
                      .arg(lista.join(QStringLiteral(", ")))),
              QStringLiteral("1"));
    // What the rows page and the search page read of the rows; the two
    // information-code tables.
    EXPECT_EQ(val(QStringLiteral("SELECT CODICEARTICOLOCLIFOR || '/' || SERIALE || '/' || COALESCE(ID_SESS_ORD_EXP, 0) "
                                 "FROM RIGHEORDC")),
              QStringLiteral("C1/S1/0"));
    sql(QStringLiteral("INSERT INTO INFO1ORDC (CODICE, DESCRIZIONE) VALUES (1, 'Urgente')"));
    sql(QStringLiteral("INSERT INTO INFO2ORDC (CODICE, DESCRIZIONE) VALUES (1, 'Fiera')"));
    // The two tables are joined without a condition, so the single value expected here depends on
    // each holding exactly one row.
    EXPECT_EQ(val(QStringLiteral("SELECT A.DESCRIZIONE || B.DESCRIZIONE FROM INFO1ORDC A, INFO2ORDC B")),
              QStringLiteral("UrgenteFiera"));
}

// Every box of the header stores what it lets the user type.
TEST_F(SchemaOrdini, ColumnsHoldTheInputLimitsOfTheirBoxes)
{
    const struct {
        const char* colonna;
        int lunghezza;
    } limiti[] = {{"CODICECLIENTE", 10}, {"RAGSOCDEST", 64}, {"INDIRIZZODEST", 64}, {"CITTADEST", 64},
                  {"CAPDEST", 5},        {"PROVINCIADEST", 4}, {"NAZIONEDEST", 32},  {"BANCA", 55},
                  {"CODICEBANCAABI", 8}, {"CODICESPORTELLOCAB", 6}, {"NCONTOCORRENTE", 12}, {"SERDOC", 15},
                  {"INFO3", 50},         {"NDOCUMENTO", 12},  {"TIPODOCUMENTO", 10}, {"ORAINIZIOTRASP", 5},
                  {"ACCETTAZIONEAVVENUTA", 10}};
    const qint64 id = ordine();
    for (const auto& l : limiti) {
        // The text fills the box exactly, for example XXXXX for CAPDEST with its limit of 5. A
        // narrower column fails the UPDATE, while a wider one passes.
        const QString testo(l.lunghezza, QLatin1Char('X'));
        EXPECT_NO_THROW(sql(QStringLiteral("UPDATE ORDC SET %1 = '%2' WHERE ID = %3")
                                .arg(QLatin1String(l.colonna), testo, QString::number(id))))
            << l.colonna;
    }
}

} // namespace
