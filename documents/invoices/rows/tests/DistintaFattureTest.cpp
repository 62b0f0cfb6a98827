// A kit entered on an invoice row, on a real archive with the rows editor
// shown and the explosion dialog answered as the user answers it: the kit
// price spread over the components to the cent, the head and closing rows
// of the modes, the placeholder component, the cancelled dialog and the
// band price with bands off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "documents/core/rows/tests/TastieraRighe.h"
#include "documents/invoices/rows/tests/RigheFattureProva.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "testing/documents/DistintaProva.h"

using namespace warf;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

using Risposta = testing_support::RispostaDistinta;

class DistintaFatture : public testing_support::RigheFattureProva {
protected:
    void SetUp() override
    {
        RigheFattureProva::SetUp();
        impostazione(q("AbilitaTagSpecialiDistinte"), q("1"));
        // K8 at 20,00 over 2 x 4,00 and 1 x 6,00; K9 at 10 over one component.
        kit("K8", "Kit otto", 20, "K");
        kit("P1", "Parte uno", 4);
        kit("P2", "Parte due", 6);
        sql(testing_support::SqlDistinta("K8", "0", 1, q("P1"), 2, 4));
        sql(testing_support::SqlDistinta("K8", "0", 2, q("P2"), 1, 6));
        kit("K9", "Kit nove", 10, "K");
        sql(testing_support::SqlDistinta("K9", "0", 1, q("P1"), 1, 10));
    }
    void TearDown() override
    {
        RegistraApertura(Finestre::RicercaArticolo, {});
        RigheFattureProva::TearDown();
    }
    void kit(const char* codice, const char* descrizione, double prezzo, const char* tipo = "")
    {
        sql(testing_support::SqlArticoloKit(codice, descrizione, "PZ", 22, prezzo, tipo));
    }
    // The kit typed on a new row of a new invoice and left with Enter, the
    // dialog answered by `r`.
    void digita(const QString& codice, Risposta& r)
    {
        apri(testataFattura(false));
        frame->NuovaRiga();
        frame->activateWindow();
        frame->EditCodiceArticolo->setFocus();
        QApplication::processEvents();
        plat::ModalDriver drv([&r](plat::Form& f) { testing_support::RispondiDistinta(f, r); });
        ASSERT_TRUE(tastiera_righe::Scrivi(codice));
        ASSERT_TRUE(tastiera_righe::Tasto(Qt::Key_Return));
        QApplication::processEvents();
    }
    QStringList righe(const char* colonne)
    {
        QStringList out;
        for (int i = 0; i < t().recordCount(); ++i) {
            QStringList v;
            for (const QString& c : QString::fromLatin1(colonne).split(QLatin1Char(',')))
                v << campo(i, c.toLatin1().constData());
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }
    static std::string elenco(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

    plat::ScriptedMessages msg;
};

} // namespace

TEST_F(DistintaFatture, TheModesWriteTheSharedRowsWithTheKitPriceSpreadToTheCent)
{
    const char* colonne = "DESCRIZIONE,CODICEARTICOLO,QUANTITA,PREZZOUNITARIO";
    struct Caso {
        const char* kit;
        int modo;
        QStringList righe;
    };
    // Mode 8: 20 over a bill worth 14: 5,71 for the two P1, the last P2
    // takes the rest, 8,58, so that 11,42 + 8,58 = 20; the head keeps what
    // the hook gave it (no band: no price). Modes 1 to 5 hook each
    // component, which takes the register's description and price.
    const Caso casi[] = {
        {"K8", 8, {q("<**K8             *   **>1|||"), q("Descr P1|P1|2|5,71"), q("Descr P2|P2|1|8,58"), q("<*>|||"),
                   q("|||")}},
        {"K9", 3, {q("K9-0|||"), q("Parte uno|P1|1|4"), q("|||")}},
        {"K9", 1, {q("***K9             *0  ---1|||"), q("Parte uno|P1|1|4"), q("***|||"), q("|||")}},
        {"K8", 4, {q("Parte uno|P1|2|4"), q("Parte due|P2|1|6"), q("|||")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modo);
        msg.clear();
        Risposta r{c.modo, q("1")};
        digita(q(c.kit), r);
        EXPECT_EQ(r.volte, 1);
        if (t().isEditing()) t().post();
        EXPECT_EQ(elenco(righe(colonne)), elenco(c.righe));
    }
}

TEST_F(DistintaFatture, ThePlaceholderComponentNeverBecomesARowInTheFirstModes)
{
    sql(q("DELETE FROM TABX WHERE NOME IN ('CodCompNulloInDistinta', 'EstCompNulloInDistinta')"));
    impostazione(q("CodCompNulloInDistinta"), q("NULLO"));
    impostazione(q("EstCompNulloInDistinta"), QString());
    sql(testing_support::SqlDistinta("K9", "0", 2, q("NULLO"), 1, 0));
    for (int modo : {1, 2, 3, 5}) {
        SCOPED_TRACE(modo);
        Risposta r{modo, q("1")};
        digita(q("K9"), r);
        EXPECT_FALSE(righe("CODICEARTICOLO").contains(q("NULLO"))) << elenco(righe("CODICEARTICOLO"));
        EXPECT_TRUE(righe("CODICEARTICOLO").contains(q("P1")));
    }
}

TEST_F(DistintaFatture, ACancelledDialogChangesNothingAndBandsOffGiveNoBandPrice)
{
    Risposta r{0};
    digita(q("K8"), r);
    EXPECT_EQ(r.volte, 1);
    ASSERT_EQ(t().recordCount() + (t().state() == plat::Dataset::Insert ? 1 : 0), 1);
    EXPECT_EQ(t().fieldByName(q("CODICEARTICOLO")).asString(), q("K8"));
    EXPECT_EQ(t().fieldByName(q("DESCRIZIONE")).asString(), q("Kit otto"));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();

    // Bands off: no price, whatever the band.
    EXPECT_EQ(double(frame->PrezzoArticoloFascie(q("1"), q("P1"), QString(), q("1"), QString())), 0.0);
}

TEST_F(DistintaFatture, TheArticleSearchOffersTheKitsExplosion)
{
    RegistraApertura(Finestre::RicercaArticolo, [](TRichiestaApertura& r) {
        r.Scelto = true;
        r.Valori = {{q("CODICE"), q("K9")}, {q("ESTENSIONE"), QString()}};
    });
    apri(testataFattura(false));
    frame->NuovaRiga();
    Risposta r{3, q("1")};
    plat::ModalDriver drv([&r](plat::Form& f) { testing_support::RispondiDistinta(f, r); });
    frame->ButtonCodiceArticolo->click();
    EXPECT_EQ(r.volte, 1);
    if (t().isEditing()) t().post();
    EXPECT_EQ(campo(0, "DESCRIZIONE"), q("K9-0"));
}
