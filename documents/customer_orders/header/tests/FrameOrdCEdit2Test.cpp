// The customer-order header page on a temporary archive: the customer's
// edit button opens the register with its return button, tells an unknown
// code, hooks the customer sent back and leaves the page's party as it was
// when none is.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "documents/core/soggetti/DefaultCliente.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/header/FrameOrdCEdit2.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class FrameOrdCEdit2Test : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
        sql("UPDATE CLIENTI SET CODICEPAGAMENTO = '2', AGENTE = '7' WHERE CODICE = '1000'");
        // The register: it knows 1000 and 1500, and sends back `scelto`.
        RegistraApertura(Finestre::RicercaCliente, [this](TRichiestaApertura& r) {
            aperture << r.Modo + QLatin1Char('|') + r.Codice + QLatin1Char('|') +
                            (r.Valori.count(QStringLiteral("AbilitaRitorno")) && r.Valori.at(QStringLiteral("AbilitaRitorno")).toBool() ? QStringLiteral("ritorno")
                                                                                        : QStringLiteral("-"));
            r.Esito = r.Codice.isEmpty() || r.Codice == QLatin1String("1000") || r.Codice == QLatin1String("1500");
            r.Scelto = !scelto.isEmpty();
            r.Valori[QStringLiteral("CODICE")] = scelto;
        });
        finestra = std::make_unique<TOrdCForm>(nullptr, contesto(utente));
        finestra->FrameOrdCEdit1_1->ButtonNuovo->click();
    }
    void TearDown() override
    {
        finestra.reset();
        RegistraApertura(Finestre::RicercaCliente, {});
        ArchivioNote::TearDown();
    }

    plat::ScriptedMessages messaggi;
    QStringList aperture;
    QString scelto;
    std::unique_ptr<TOrdCForm> finestra;
};

TEST_F(FrameOrdCEdit2Test, EditButtonOpensTheRegisterWithItsReturnAndHooksTheCustomerSentBack)
{
    TFrameOrdCEdit2& t = *finestra->FrameOrdCEdit2_1;
    t.EditCodiceCliente->setText(QStringLiteral("1000"));
    scelto = QStringLiteral("1500");
    t.ButtonEditaCliente->click();
    EXPECT_EQ(aperture, QStringList{QStringLiteral("SettaPerEditazione|1000|ritorno")});
    EXPECT_EQ(t.EditCodiceCliente->text(), QStringLiteral("1500"));
    EXPECT_EQ(t.CodiceClienteAgganciato, QStringLiteral("1500"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();

    // An unknown code is told and the register opens all the same; nothing
    // sent back leaves the box and the hooked customer as they were.
    aperture.clear();
    scelto.clear();
    t.EditCodiceCliente->setText(QStringLiteral("9999"));
    t.ButtonEditaCliente->click();
    EXPECT_EQ(aperture, QStringList{QStringLiteral("SettaPerEditazione|9999|ritorno")});
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: codice cliente inesistente")});
    EXPECT_EQ(t.EditCodiceCliente->text(), QStringLiteral("9999"));
    EXPECT_EQ(t.CodiceClienteAgganciato, QStringLiteral("1500"));

    // An empty box searches.
    aperture.clear();
    t.EditCodiceCliente->clear();
    t.ButtonEditaCliente->click();
    EXPECT_EQ(aperture, QStringList{QStringLiteral("SettaPerRicerca||ritorno")});
    finestra->FrameOrdCEdit2_1->ButtonAnnulla->click();
}

// A typed code that names no customer is told on leaving the box; the code
// stays to be mended and nothing of a customer is taken.
TEST_F(FrameOrdCEdit2Test, ATypedUnknownCustomerIsTold)
{
    TFrameOrdCEdit2& t = *finestra->FrameOrdCEdit2_1;
    t.EditCodiceCliente->setText(QStringLiteral("ZZZZ"));
    t.EditCodiceClienteExit();
    EXPECT_EQ(messaggi.texts(), QStringList{warf::kClienteImpostatoInesistente});
    EXPECT_EQ(t.EditCodiceCliente->text(), QStringLiteral("ZZZZ"));
    EXPECT_TRUE(t.Valori.CodicePagamento.isEmpty());
    messaggi.clear();
    t.EditCodiceCliente->setText(QStringLiteral("1000"));
    t.EditCodiceClienteExit();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.Valori.CodicePagamento, QStringLiteral("2"));
    t.ButtonAnnulla->click();
}

} // namespace
