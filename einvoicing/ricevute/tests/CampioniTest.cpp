// Invoices written by another program, read, given the company's VAT codes
// and instalments as the import wizard does, and imported: what is written
// adds up to the file, or nothing is written and the log says what is
// missing.
#include "ArchivioRicevute.h"

#include "einvoicing/ricevute/ImportFTE.h"
#include "einvoicing/ricevute/RiconoscimentoFTE.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/DatiProva.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ricevute_prova::ArchivioRicevute;

class CampioniRicevuti : public ArchivioRicevute {};

// The archive's numbers as the tests read them (decimal comma).
double decimale(QString t) { return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

double somma(const QStringList& righe)
{
    double s = 0;
    for (const QString& r : righe) s += decimale(r);
    return s;
}

TEST_F(CampioniRicevuti, OgniFileImportatoQuadraConIlFileORifiutatoSenzaScrivere)
{
    WARF_RICHIEDE_FATTURAPA();
    const struct Caso {
        const char* file;
        const char* tipo;
        // What the log names when the file is refused; empty when imported.
        const char* mancante;
    } casi[] = {
        {"invoice-b2g.xml", "FTA", ""},
        {"invoice-credit-note.xml", "NCA", ""},
        {"invoice-despatch.xml", "FTA", ""},
        {"invoice-hotel-complex.xml", "FTA", ""},
        {"invoice-hotel-private.xml", "FTA", ""},
        {"invoice-hotel.xml", "FTA", ""},
        {"invoice-irpef-no-flag.xml", "FTA", ""},
        {"invoice-irpef.xml", "FTA", ""},
        {"invoice-reverse-charge.xml", "FTA", "(NATURA RICONOSCIUTA: N2.1)"},
        {"invoice-services-period.xml", "FTA", ""},
        {"invoice-simple-iban.xml", "FTA", ""},
        {"invoice-simple-rounding.xml", "FTA", ""},
        {"invoice-simple-with-pec.xml", "FTA", ""},
        {"invoice-simple.xml", "FTA", ""},
        {"invoice-zero-price.xml", "FTA", ""},
    };
    const QList<int> candidati{22, 10, 4, 15, 16};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        TFTE_Documento d;
        d.CaricaXML(testing_support::CartellaCampioniFatturaPA() + QLatin1String(c.file));
        QStringList log;
        const bool riconosciute = warf::RiconoscimentoCodiciIVA((*contesto(utente))->IBDatabase1, d, 22, candidati,
                                                                false, log);
        warf::RiconoscimentoCodiceIVACassa(d, log);
        d.Scadenze = warf::ScadenzeFattura(d);
        const QString joined = log.join(QLatin1Char('\n'));
        if (*c.mancante) {
            EXPECT_FALSE(riconosciute);
            EXPECT_TRUE(joined.contains(QLatin1String(c.mancante))) << joined.toStdString();
            EXPECT_TRUE(joined.contains(QStringLiteral("Tipo iva NON riconosciuta")));
            continue;
        }
        ASSERT_TRUE(riconosciute) << joined.toStdString();
        if (d.ImportoContributoCassa > 0) ASSERT_GT(d.CodiceIVACassa, 0) << joined.toStdString();

        // Several files share number and date: each is imported on its own.
        sql(QStringLiteral("DELETE FROM SCADFOR"));
        plat::ScriptedMessages msg;
        QStringList avvisi;
        plat::ModalDriver drv([&](plat::Form& f) {
            avvisi << f.caption();
            f.setModalResult(plat::mrOk);
        });
        const int id = warf::ImportFTE(dm(), d, QStringLiteral("2000"), QLatin1String(c.tipo));
        ASSERT_GT(id, 0) << msg.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(QLatin1Char('\n')).toStdString();

        // Rows and VAT summary against the file.
        double imponibileFile = 0, impostaFile = 0;
        for (int i = 0; i < d.NumeroRiepiloghiIVA(); ++i) {
            imponibileFile += d.RiepilogoIVA(i).ImponibileImporto;
            impostaFile += d.RiepilogoIVA(i).Imposta;
        }
        const QStringList testata = tabella(
            QStringLiteral("SELECT TOTALEIMPONIBILE, TOTALEIVA, TOTALEDOCUMENTO FROM FATTURECAR WHERE ID = %1").arg(id));
        ASSERT_EQ(testata.size(), 1);
        const QStringList t = testata.first().split(QLatin1Char('|'));
        const double righe = somma(
            tabella(QStringLiteral("SELECT COALESCE(IMPORTO, 0) FROM RIGHEFATTURECAR WHERE CODICEFATTURA = %1").arg(id)));
        EXPECT_NEAR(righe, imponibileFile, 0.005);
        EXPECT_NEAR(decimale(t[0]), imponibileFile, 0.005);
        EXPECT_NEAR(decimale(t[1]), impostaFile, 0.005);
        EXPECT_NEAR(decimale(t[2]), imponibileFile + impostaFile, 0.005);

        // Instalments: the file's payment lines, amounts and dates.
        const QStringList rate = tabella(
            QStringLiteral("SELECT IMPORTORATA FROM SCADFOR WHERE IDDOCUMENTO = %1 ORDER BY NUMERORATA").arg(id));
        ASSERT_EQ(rate.size(), d.NumeroPagamenti());
        double pagamenti = 0;
        for (int i = 0; i < d.NumeroPagamenti(); ++i) pagamenti += d.Pagamento(i).ImportoPagamento;
        EXPECT_NEAR(somma(rate), pagamenti, 0.005);
        nuovoModulo();
    }
    // The refused file left nothing: one invoice per imported file.
    EXPECT_EQ(tabella(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")), QStringList{QStringLiteral("14")});
}

} // namespace
