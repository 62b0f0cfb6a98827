// The validity checks of an invoice's stored rows, each switched on alone
// and all together, on sales and purchase invoices, and the warning that
// asks whether to go on.
#include <gtest/gtest.h>

#include "documents/core/controlli/ControlliRigheDocumento.h"
#include "documents/invoices/rows/ControlliRigheFatture.h"
#include "documents/invoices/rows/tests/RigheFattureProva.h"

using namespace warf;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

class ControlliRigheFatture : public testing_support::RigheFattureProva {
protected:
    // An invoice of the mode whose rows fail every check: an unknown
    // article, an article without quantity (and a price), a quantity
    // without price, a price without VAT code, prices without agent and
    // commission, a linked article at another quantity and one missing.
    qint64 fatturaCheFallisce(bool acquisto)
    {
        const qint64 id = testataFattura(acquisto);
        rigaFattura(acquisto, id, 1, QStringLiteral("NOART"), QStringLiteral("Inesistente"), 1, 10);
        rigaFattura(acquisto, id, 2, QStringLiteral("ART1"), QStringLiteral("Senza quantità"), 0, 5);
        rigaFattura(acquisto, id, 3, QString(), QStringLiteral("Senza prezzo"), 2, 0);
        rigaFattura(acquisto, id, 4, QString(), QStringLiteral("Senza IVA"), 1, 7, 0);
        rigaFattura(acquisto, id, 5, QStringLiteral("KIT1"), QStringLiteral("Collegato diverso"), 3, 1);
        rigaFattura(acquisto, id, 6, QStringLiteral("KIT2"), QStringLiteral("Collegato mancante"), 1, 1);
        const QString righe = acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE");
        sql(QStringLiteral("UPDATE %1 SET ESTENSIONECODICE = 'A' WHERE CODICEFATTURA = %2 AND NRIGA = 5").arg(righe).arg(id));
        sql(QStringLiteral("UPDATE %1 SET ESTENSIONECODICE = 'B' WHERE CODICEFATTURA = %2 AND NRIGA = 6").arg(righe).arg(id));
        return id;
    }
    void SetUp() override
    {
        RigheFattureProva::SetUp();
        articolo(QStringLiteral("KIT1"), QStringLiteral("A"), QStringLiteral("CODICEARTCOLL"), QStringLiteral("'ART1'"));
        articolo(QStringLiteral("KIT2"), QStringLiteral("B"), QStringLiteral("CODICEARTCOLL"), QStringLiteral("'ART9'"));
        for (int n = 1; n <= 8; ++n) impostazione(QStringLiteral("ControlloTestoDoc%1").arg(n), QStringLiteral("0"));
    }
    // Only the checks listed are on.
    void accesi(std::initializer_list<int> controlli)
    {
        sql(QStringLiteral("UPDATE TABX SET TESTO = '0' WHERE NOME STARTING WITH 'ControlloTestoDoc'"));
        for (int n : controlli)
            sql(QStringLiteral("UPDATE TABX SET TESTO = '1' WHERE NOME = 'ControlloTestoDoc%1'").arg(n));
        modulo();
        rileggiImpostazioni();
    }
    QString problemi(bool acquisto, qint64 id)
    {
        return ProblemiTestoDocumento((*slot)->IBDatabase1, *dm, PoliticaControlliFatture(acquisto), id);
    }
};

const char* const kRighe[] = {
    "- Inseriti degli articoli inesistenti\r\n",
    "- Inseriti degli articoli senza quantità\r\n",
    "- Inseriti dei prezzi senza quantità\r\n",
    "- Inserite delle quantità senza prezzi\r\n",
    "- Inseriti dei prezzi senza codici IVA\r\n",
    "- Inseriti dei prezzi senza agente\r\n",
    "- Inseriti dei prezzi senza percentuale provvigione\r\n",
    "- Mancano gli articoli collegati a: \"KIT2 B\"\r\n"
    "- Differenza di quantità negli articoli collegati a: \"KIT1 A\"\r\n",
};

TEST_F(ControlliRigheFatture, EachCheckGivesItsLineAndPurchasesSkipAgentAndCommission)
{
    const qint64 vendita = fatturaCheFallisce(false), acquisto = fatturaCheFallisce(true);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        accesi({n});
        EXPECT_EQ(problemi(false, vendita), q(kRighe[n - 1]));
        EXPECT_EQ(problemi(true, acquisto), n == 6 || n == 7 ? QString() : q(kRighe[n - 1]));
    }
    accesi({1, 2, 3, 4, 5, 6, 7, 8});
    QString tutte, senzaAgenti;
    for (int n = 1; n <= 8; ++n) {
        tutte += q(kRighe[n - 1]);
        if (n != 6 && n != 7) senzaAgenti += q(kRighe[n - 1]);
    }
    EXPECT_EQ(problemi(false, vendita), tutte);
    EXPECT_EQ(problemi(true, acquisto), senzaAgenti);

    // A zero price is no price, and a row with all it needs fails nothing.
    const qint64 pulita = testataFattura(false);
    rigaFattura(false, pulita, 1, QString(), QStringLiteral("Testo"), 0, 0, 0);
    sql(QStringLiteral("INSERT INTO AGENTI (CODICE, DESCRIZIONE) VALUES ('A1', 'Agente uno')"));
    rigaFattura(false, pulita, 2, QStringLiteral("ART1"), QStringLiteral("Completa"), 1, 10);
    sql(QStringLiteral("UPDATE RIGHE SET AGENTE = 'A1', PERCPROVVIGIONE = 5 WHERE CODICEFATTURA = %1").arg(pulita));
    EXPECT_EQ(problemi(false, pulita), QString());
}

TEST_F(ControlliRigheFatture, TheFrameAsksWhetherToGoOnWhenChecksFail)
{
    const qint64 id = fatturaCheFallisce(false);
    accesi({2, 3});
    apri(id);
    const QString sid = QString::number(id);
    EXPECT_FALSE(frame->ControlliTestoDoc(sid, false));
    EXPECT_TRUE(messaggi.shown().empty()) << "nothing asked without asking";

    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(frame->ControlliTestoDoc(sid, true));
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_EQ(messaggi.texts().first(), q("Attenzione. Il testo non supera i controlli di validità:\r\n") + q(kRighe[1]) +
                                            q(kRighe[2]) + QStringLiteral("\r\nProcedere lo stesso?"));
    messaggi.answer(plat::mrYes);
    EXPECT_TRUE(frame->ControlliTestoDoc(sid, true));

    accesi({});
    messaggi.clear();
    EXPECT_TRUE(frame->ControlliTestoDoc(sid, true));
    EXPECT_TRUE(messaggi.shown().empty());
}

} // namespace
