// The customer's model through the documents data module, and the user's
// label-service settings stored and loaded back.
#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "framework/print/label/SireloVykPrint.h"

namespace {

using ModelliEtichette = Documenti;

TEST_F(ModelliEtichette, CustomerModelFromNotes)
{
    warf::TDataModuleLert& dm = modulo();
    QString modello;
    EXPECT_TRUE(dm.EstraiModelloPersDaNoteCli("<MODELLO PERSONALIZZAZIONI: A; LINEA: L1; TIPODOC: FT>"
                                              "<MODELLO PERSONALIZZAZIONI: B; LINEA: L1>",
                                              "L1", "FT", modello));
    EXPECT_EQ(modello, "B");
}

TEST_F(ModelliEtichette, LabelServiceSettingsPerUser)
{
    warf::TDataModuleLert& dm = modulo();
    auto vuote = dm.LoadSireloVykPrintConf();
    EXPECT_EQ(vuote->URL, "");
    EXPECT_EQ(vuote->Operatore(), 0);

    TSireloVykPrintConf conf;
    conf.URL = "http://etichette:8080";
    conf.Ditta = "D01";
    conf.SetOperatore(17);
    conf.SetNumeroStampante(4);
    dm.SaveSireloVykPrintConf(conf);
    auto letta = dm.LoadSireloVykPrintConf();
    EXPECT_EQ(letta->URL, "http://etichette:8080");
    EXPECT_EQ(letta->Ditta, "D01");
    EXPECT_EQ(letta->Operatore(), 17);
    EXPECT_EQ(letta->NumeroStampante(), 0);  // the caller sets the printer
    // Stored for this user only.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM TABX WHERE NOME LIKE 'Lert_SireloVykPrint%' AND UTENTE = %1")
                      .arg(utente)),
              "3");

    dm.SettaValoreTabX("Lert_SireloVykPrint_Operatore", "12a", true);
    EXPECT_EQ(dm.LoadSireloVykPrintConf()->Operatore(), 0);
    dm.SettaValoreTabX("Lert_SireloVykPrint_Operatore", "-3", true);
    EXPECT_EQ(dm.LoadSireloVykPrintConf()->Operatore(), -1);  // marked invalid by the setter
}

} // namespace
