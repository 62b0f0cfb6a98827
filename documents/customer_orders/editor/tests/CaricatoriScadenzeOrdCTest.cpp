// The order editors' instalment loader and window are the instalment module's.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVariantList>

#include "accounting/instalments/ScadPagForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

// The openers are registered by name through a free function, so they outlive the test object.
// TearDown() puts an empty opener in place of the two used here, before the archive itself is
// taken down, so that a later test in the same process does not inherit them.
class CaricatoriScadenzeOrdCTest : public testing_support::ArchivioNote {
protected:
    void TearDown() override
    {
        RegistraApertura(FinestreOrdC::CaricaScadCliODocumento(), {});
        RegistraApertura(FinestreOrdC::ScadPag(), {});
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
    // Rows 1 and 2 are the order's own; rows 3, 4 and 5 differ from them in line, number and date
    // in turn. Their amounts 99, 98 and 97 occur nowhere else, so one of them in a result tells
    // which key was ignored. Row 1 carries instalment 2 and row 2 instalment 1: insertion order
    // would give 60 before 40.
    const char* righe[] = {
        "(1, '2024-07-01', '0001', 'ORD', 2, 60)",   "(2, '2024-07-01', '0001', 'NO LINEA', 1, 40)",
        "(3, '2024-07-01', '0001', 'ORD2', 3, 99)",  "(4, '2024-07-01', '0002', 'ORD', 1, 98)",
        "(5, '2024-07-02', '0001', 'ORD', 1, 97)",
    };
    for (const char* r : righe)
        sql(QStringLiteral("INSERT INTO SCADCLIO (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, "
                           "NUMERORATA, IMPORTORATA) VALUES ") +
            QLatin1String(r));
    // The opener writes its answer into the request it is handed, so the amounts are read back
    // from r after the call.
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

// The order's instalment command opens the instalment window on the
// order: generated and saved they are the order's SCADCLIO rows and the
// command answers true; cancelled, nothing changes.
TEST_F(CaricatoriScadenzeOrdCTest, TheOrdersInstalmentCommandSavesItsRows)
{
    RegistraEditorOrdC();
    impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
    plat::ScriptedMessages messaggi;
    sql("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO, DECORRENZA, NUMERORATE, DIFFGGRATA1DADECORR, "
        "INTERVALLOMESITRARATE) VALUES (2, 'Ri.Ba. 30/60 gg', 3, 0, 2, 30, 1)");
    const qint64 id = ordine(QStringLiteral("ORD"));
    rigaOrdine(id, 1, "ART1", "Articolo uno", 1, 100, 0);
    sql(QStringLiteral("UPDATE ORDC SET TOTALEIMPONIBILE = 100, CODICEPAGAMENTO = '2' WHERE ID = %1").arg(id));
    TOrdCForm f(nullptr, contesto(utente));
    ASSERT_TRUE(f.Posiziona(id));
    ASSERT_TRUE(f.ScadenzeInterne);
    f.IdOrdC = QString::number(id);
    // LIST joins the rows as they reach it, so the inner query sorts them by instalment number
    // first; the comparison below depends on that order.
    const QString righe = QStringLiteral(
        "SELECT LIST(NUMERORATA || '|' || LINEADOCUMENTO || '|' || IDDOCUMENTO || '|' || CODICEPERSONA || '|' || "
        "DATASCADENZA || '|' || IMPORTORATA, ' ; ') FROM (SELECT * FROM SCADCLIO ORDER BY NUMERORATA)");

    // Cancelled after a generation: nothing is written.
    QString titolo;
    {
        plat::ModalDriver d([&](plat::Form& w) {
            auto* s = qobject_cast<TScadPagForm*>(&w);
            ASSERT_NE(s, nullptr);
            titolo = w.caption();
            // The generation asks for confirmation, so the answer is queued before the click that
            // raises the question.
            messaggi.answer(plat::mrYes);
            s->ButtonGeneraScadenzeClick();
            s->ButtonCancelClick();
        });
        EXPECT_FALSE(f.MostraScadPag());
    }
    EXPECT_TRUE(titolo.startsWith(QStringLiteral("Scadenze pagamenti - Utente: mario"))) << titolo.toStdString();
    // LIST over no rows is null, which reads as an empty text.
    EXPECT_EQ(val(righe), QString());

    {
        plat::ModalDriver d([&](plat::Form& w) {
            auto* s = qobject_cast<TScadPagForm*>(&w);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->Info.Tipo, tspOrdineCliente);
            EXPECT_EQ(s->EditLinea->text(), QStringLiteral("ORD"));
            messaggi.answer(plat::mrYes);
            s->ButtonGeneraScadenzeClick();
            // The second answer is for the question asked on confirming; the one queued above went
            // to the generation.
            messaggi.answer(plat::mrYes);
            s->ButtonOkClick();
        });
        EXPECT_TRUE(f.MostraScadPag());
    }
    // The expected amount comes from the document module's own total, halved for the two
    // instalments of payment term 2, so the test does not fix how the 100 taxable becomes the
    // amount due.
    const double daPagare = double(f.ModuloDocumenti()->CalcolaTotaleDaPagareOrdC(QString::number(id)));
    const QString meta = QString::number(daPagare / 2, 'f', 2);
    EXPECT_EQ(val(righe), QStringLiteral("1|ORD|%1|1000|2024-08-01|%2 ; 2|ORD|%1|1000|2024-09-01|%2").arg(id).arg(meta))
        << messaggi.texts().join(QLatin1Char('|')).toStdString();
}
