// The order editors' instalment loader is the instalment module's.
#include <gtest/gtest.h>

#include <QVariantList>

#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

class CaricatoriScadenzeOrdCTest : public testing_support::ArchivioNote {
protected:
    void TearDown() override
    {
        RegistraApertura(FinestreOrdC::CaricaScadCliODocumento(), {});
        ArchivioNote::TearDown();
    }
};

} // namespace

// Registered with the editor: the amounts of the order's line and of "NO
// LINEA", by instalment number; the line rule of the module holds (without
// a line only "NO LINEA").
TEST_F(CaricatoriScadenzeOrdCTest, TheOrderLoaderReadsTheStoredInstalments)
{
    RegistraEditorOrdC();
    const char* righe[] = {
        "(1, '2024-07-01', '0001', 'ORD', 2, 60)",   "(2, '2024-07-01', '0001', 'NO LINEA', 1, 40)",
        "(3, '2024-07-01', '0001', 'ORD2', 3, 99)",  "(4, '2024-07-01', '0002', 'ORD', 1, 98)",
        "(5, '2024-07-02', '0001', 'ORD', 1, 97)",
    };
    for (const char* r : righe)
        sql(QStringLiteral("INSERT INTO SCADCLIO (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, "
                           "NUMERORATA, IMPORTORATA) VALUES ") +
            QLatin1String(r));
    auto importi = [&](const QString& linea, const QVariant& data) {
        TRichiestaApertura r;
        r.SlotContesto = contesto(utente);
        r.Valori[QStringLiteral("DataDocumento")] = data;
        r.Valori[QStringLiteral("NDocumento")] = QStringLiteral("0001");
        r.Valori[QStringLiteral("Linea")] = linea;
        EXPECT_TRUE(ApriFinestra(FinestreOrdC::CaricaScadCliODocumento(), r));
        return r.Valori[QStringLiteral("Importi")].toList();
    };
    EXPECT_EQ(importi(QStringLiteral("ORD"), QDate(2024, 7, 1)), (QVariantList{40.0, 60.0}));
    EXPECT_EQ(importi(QString(), QDate(2024, 7, 1)), QVariantList{40.0});
    EXPECT_EQ(importi(QStringLiteral("ORD"), QVariant()), QVariantList()) << "an order without date has none";
}
