/*
 * Checks two lookups of the documents data module: the customer to whom a vehicle belongs, and the
 * splitting of a text into lines of limited length.
 */
#include <gtest/gtest.h>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "parties/veicoli/SchemaVeicoli.h"

using namespace warf;

TEST_F(Documenti, VehicleOwnerIsTheRegisteredCustomer)
{
    // The vehicle tables come from a schema of their own, which must be applied before the inserts
    // below.
    Schema s;
    DichiaraSchemaVeicoli(s);
    inst.applyCompanySchema(s);
    sql(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE) VALUES ('V1', 'C1')"));
    sql(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO) VALUES ('V2')"));
    TDataModuleLert& dm = modulo();
    EXPECT_EQ(dm.DecodificaClienteVeicolo(QStringLiteral("V1")), QStringLiteral("C1"));
    EXPECT_EQ(dm.DecodificaClienteVeicolo(QStringLiteral("V9")), QString()) << "unknown vehicle";
    EXPECT_EQ(dm.DecodificaClienteVeicolo(QStringLiteral("V2")), QString()) << "vehicle without owner";
    EXPECT_EQ(dm.DecodificaClienteVeicolo(QString()), QString());
    // A quote in the code is a value, not statement text.
    EXPECT_EQ(dm.DecodificaClienteVeicolo(QStringLiteral("V1' OR '1'='1")), QString());
}

TEST_F(Documenti, TextSplitterFillsTheCallersList)
{
    QStringList righe{QStringLiteral("old")};
    // The text has 61 characters against a limit of 50, so it breaks at the space, which is
    // dropped; "old" must disappear too.
    modulo().DividiTesto(QString(30, QLatin1Char('a')) + QLatin1Char(' ') + QString(30, QLatin1Char('b')), 50, righe);
    EXPECT_EQ(righe, QStringList({QString(30, QLatin1Char('a')), QString(30, QLatin1Char('b'))}));
    modulo().DividiTesto(QString(), 50, righe);
    EXPECT_TRUE(righe.isEmpty());
}
