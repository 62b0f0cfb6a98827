// The invoices written by another program: each is read, and written back
// into a file the official schemas accept that reads as the original (or
// refused by our own checks where they ask more than the schema).
#include "ArchivioFTE.h"

#include "einvoicing/tests/ConformitaFTE.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

namespace {

class CampioniFTE : public ::testing::Test {};

TEST_F(CampioniFTE, OgniCampioneSiRileggeESiRiscriveValido)
{
    WARF_RICHIEDE_FATTURAPA();
    const QDir campioni(testing_support::CartellaCampioniFatturaPA());
    const QStringList file = campioni.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    ASSERT_EQ(file.size(), 15);
    QTemporaryDir cartella;
    const QMap<QString, QString> rifiutati = {
        {QStringLiteral("invoice-hotel-complex.xml"), QStringLiteral("Provincia mancante")},
        {QStringLiteral("invoice-irpef-no-flag.xml"), QString::fromUtf8("quantità mancante")},
        {QStringLiteral("invoice-zero-price.xml"), QStringLiteral("Prezzo unitaro mancante")},
    };
    for (const QString& nome : file) {
        SCOPED_TRACE(nome.toStdString());
        TFTE_Documento letto;
        letto.CaricaXML(campioni.filePath(nome));
        ASSERT_GT(letto.NumeroRighe(), 0);
        EXPECT_FALSE(letto.ProgressivoInvioTesto.isEmpty());
        // Their progressives are not numbers; ours always is.
        letto.ProgressivoInvio = 1;
        const QString riscritto = cartella.filePath(nome);
        QStringList errori;
        // Three samples are refused by our blocking checks, which ask more
        // than the schema does; the rest must be written and valid.
        const bool scritto = letto.SalvaXMLOrdinaria(riscritto);
        letto.VerificaErrori(errori);
        if (rifiutati.contains(nome)) {
            EXPECT_FALSE(scritto);
            EXPECT_TRUE(errori.join('\n').contains(rifiutati.value(nome))) << errori.join('\n').toStdString();
            continue;
        }
        ASSERT_TRUE(scritto) << errori.join('\n').toStdString();
        conformita_fte::VerificaSchemiUfficiali(riscritto, false);

        TFTE_Documento riletto;
        riletto.CaricaXML(riscritto);
        EXPECT_EQ(riletto.Numero, letto.Numero);
        EXPECT_EQ(riletto.Data, letto.Data);
        EXPECT_EQ(riletto.TipoDocumento, letto.TipoDocumento);
        EXPECT_DOUBLE_EQ(riletto.ImportoTotaleDocumento, letto.ImportoTotaleDocumento);
        EXPECT_EQ(riletto.Cedente.IdCodice, letto.Cedente.IdCodice);
        EXPECT_EQ(riletto.Cessionario.Denominazione, letto.Cessionario.Denominazione);
        ASSERT_EQ(riletto.NumeroRighe(), letto.NumeroRighe());
        for (int i = 0; i < letto.NumeroRighe(); ++i) {
            EXPECT_EQ(riletto.Righe()[i].Descrizione, letto.Righe()[i].Descrizione) << i;
            EXPECT_DOUBLE_EQ(riletto.Righe()[i].PrezzoTotale, letto.Righe()[i].PrezzoTotale) << i;
        }
        ASSERT_EQ(riletto.NumeroRiepiloghiIVA(), letto.NumeroRiepiloghiIVA());
        for (int i = 0; i < letto.NumeroRiepiloghiIVA(); ++i)
            EXPECT_DOUBLE_EQ(riletto.RiepilogoIVA(i).Imposta, letto.RiepilogoIVA(i).Imposta) << i;
        EXPECT_EQ(riletto.NumeroPagamenti(), letto.NumeroPagamenti());
    }
}

} // namespace
