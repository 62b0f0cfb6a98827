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
    // The file's own figures, as written in it: total, taxable and tax of
    // the summary, the withholdings summed, the document adjustments as the
    // two header discounts (SC 50 % and MG 10 % of 1720,00 leave 60 %), in
    // the archive's decimal comma.
    const struct Caso {
        const char* file;
        const char* tipo;
        // What the log names when the file is refused; empty when imported.
        const char* mancante;
        const char* testata;   // TOTALEDOCUMENTO|TOTALEIMPONIBILE|TOTALEIVA|RITACC|PERCSCONTO|SCONTO2
    } casi[] = {
        {"invoice-b2g.xml", "FTA", "", "265|241|24|-|-|-"},
        {"invoice-credit-note.xml", "NCA", "", "1388,4|1720|356,4|-|50|-20"},
        {"invoice-despatch.xml", "FTA", "", "976|800|176|-|-|-"},
        {"invoice-hotel-complex.xml", "FTA", "", "248,58|228,27|20,31|-|-|-"},
        {"invoice-hotel-private.xml", "FTA", "", "876|796,45|79,55|-|-|-"},
        {"invoice-hotel.xml", "FTA", "", "241|219,18|21,82|-|-|-"},
        {"invoice-irpef-no-flag.xml", "FTA", "", "1395,68|1144|251,68|220|-|-"},
        {"invoice-irpef.xml", "FTA", "", "1026,74|1720|356,4|374|50|-20"},
        {"invoice-reverse-charge.xml", "FTA", "(NATURA RICONOSCIUTA: N2.1)", ""},
        {"invoice-services-period.xml", "FTA", "", "2806|2300|506|-|-|-"},
        {"invoice-simple-iban.xml", "FTA", "", "1388,4|1720|356,4|-|50|-20"},
        {"invoice-simple-rounding.xml", "FTA", "", "1388,41|1720|356,4|-|50|-20"},
        {"invoice-simple-with-pec.xml", "FTA", "", "1388,4|1720|356,4|-|50|-20"},
        {"invoice-simple.xml", "FTA", "", "1388,4|1720|356,4|-|50|-20"},
        {"invoice-zero-price.xml", "FTA", "", "122|100|22|-|-|-"},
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

        // The header holds the file's money; the rows add up to its summary.
        EXPECT_EQ(tabella(QStringLiteral("SELECT TOTALEDOCUMENTO, TOTALEIMPONIBILE, TOTALEIVA, RITACC, PERCSCONTO, "
                                         "SCONTO2 FROM FATTURECAR WHERE ID = %1")
                              .arg(id)),
                  QStringList{QLatin1String(c.testata)});
        const double righe = somma(
            tabella(QStringLiteral("SELECT COALESCE(IMPORTO, 0) FROM RIGHEFATTURECAR WHERE CODICEFATTURA = %1").arg(id)));
        EXPECT_NEAR(righe, decimale(QString::fromLatin1(c.testata).section(QLatin1Char('|'), 1, 1)), 0.005);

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
