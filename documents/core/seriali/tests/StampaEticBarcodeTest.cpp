/*
 * Tests the queueing of barcode labels and their two ways out, a report request and raw text for a
 * thermal printer. The fixture stores one article with its size row and one registered serial;
 * each test adds labels to the Etichette list, then reads the list, the prepared request or the
 * bytes received by a private print server. The number of copies acts when a label is added, so it
 * has to be set first. The printer and the thermal flag are set before the request or the print
 * that uses them.
 */
#include <QDir>
#include <QFile>

#include "documents/core/colli/tests/ArchivioColli.h"
#include "documents/core/seriali/StampaEticBarcode.h"
#include "framework/print/direct/StZynStampa2.h"
#include "platform/print/RawPrinter.h"
#include "platform/print/tests/CupsPrivato.h"

namespace pp = plat::print;

namespace {

class EtichetteBarcode : public testing_support::SuiteServerStampaSu<ArchivioColli> {
protected:
    static void SetUpTestSuite() { AvviaServer({"Termica1", "Termica2"}); }

    void SetUp() override
    {
        SuiteServerStampaSu::SetUp();
        if (IsSkipped()) return;
        // The article length decides where a barcode is split: ART000001BX1 gives the article
        // ART000001 and the rest BX1.
        impostazione(QStringLiteral("CompSeriali"), QStringLiteral("Standard2"));   // article: 9 characters
        articolo(QStringLiteral("ART000001"), QStringLiteral("S"), QStringLiteral("Maglia"),
                 {QStringLiteral("U"), QStringLiteral("P24"), QStringLiteral("MODELLO"), QStringLiteral("BLU"),
                  QStringLiteral("TG1"), QStringLiteral("C6")},
                 QStringLiteral("COD2-1234567890XY"), QStringLiteral("TERZO"));
        // TG1 is the size code given to the article above; the label takes its size texts from
        // this row.
        sql(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, DESCRIZIONE1, DESCRIZIONE2, DESCRIZIONE3, DESCRIZIONE4) "
                           "VALUES (1, 'TG1', '44', 'S', 'IT44', 'EU38')"));
        // AggiungiEtichettaSeriale() is given this barcode, and the label gets the article and
        // extension registered with it.
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE) "
                           "VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), 'ART000001S  0001', 'ART000001', 'S')"));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("PercorsoImmagini"), QStringLiteral("/img/"));
    }

    // Writes the template under the exact name given. The tests vary its case against the name the
    // print uses, since the file must be found either way.
    void modello(const QString& nome, const QByteArray& testo)
    {
        QDir(inst.programFolder()).mkpath(QStringLiteral("REPORT"));
        QFile f(inst.programFolder() + QStringLiteral("REPORT/") + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
    }
};

TEST_F(EtichetteBarcode, CopiesAndTheFieldsOfSerialAndCartonLabels)
{
    warf::TDataModuleLert& m = moduloConBinDir();
    warf::TStampaEticBarcode s(nullptr, &m);
    // Zero copies add no label, even for a serial that exists.
    s.NumeroCopie = 0;
    s.AggiungiEtichettaSeriale(QStringLiteral("ART000001S  0001"));
    EXPECT_TRUE(s.Etichette.empty());
    s.NumeroCopie = 3;
    s.AggiungiEtichettaSeriale(QStringLiteral("ART000001S  0001"));
    s.AggiungiEtichettaSeriale(QStringLiteral("ASSENTE"));
    s.AggiungiEtichettaSeriale(QString());
    // Three labels from three copies of one serial: the unknown serial and the empty one add
    // nothing and raise nothing.
    ASSERT_EQ(s.Etichette.size(), 3u);
    const warf::EtichettaBarcode& e = s.Etichette[0];
    EXPECT_FALSE(e.Box);
    // The sizes 44, IT44 and EU38 are the first, third and fourth descriptions of TG1. The image
    // is the user's folder followed by the article code and ".JPG".
    EXPECT_EQ(QStringList({e.Barcode, e.Modello, e.Variante, e.Estensione, e.Codice, e.Codice2, e.Codice3,
                           e.TagliaOperativa, e.TagliaOperativa3, e.TagliaOperativa4, e.Immagine}),
              QStringList({"ART000001S  0001", "MODELLO", "BLU", "S", "ART000001", "COD2-1234567890XY", "TERZO", "44",
                           "IT44", "EU38", "/img/ART000001.JPG"}));

    s.Svuota();
    s.NumeroCopie = 1;
    // A carton label keeps the article code but takes BX1 as its size, and leaves the extension
    // and second code empty. The call after it, with an empty second argument, adds nothing, hence
    // one label.
    s.AggiungiEtichettaBarcode(QStringLiteral("ART000001BX10000001"), QStringLiteral("ART000001BX1"));
    s.AggiungiEtichettaBarcode(QStringLiteral("ART000001BX10000001"), QString());
    ASSERT_EQ(s.Etichette.size(), 1u);
    EXPECT_TRUE(s.Etichette[0].Box);
    EXPECT_EQ(s.Etichette[0].TagliaOperativa, QStringLiteral("BX1"));
    EXPECT_EQ(s.Etichette[0].Codice, QStringLiteral("ART000001"));
    EXPECT_TRUE(s.Etichette[0].Estensione.isEmpty());
    EXPECT_TRUE(s.Etichette[0].Codice2.isEmpty());
}

TEST_F(EtichetteBarcode, ImageFollowsTheSettingAndModelIsCutInTheReport)
{
    // The fixture has already inserted this setting, so it is updated in place. The article is now
    // sixteen characters, ART0000020000000, and BX2 is what follows it.
    sql(QStringLiteral("UPDATE TABX SET TESTO = 'Standard5' WHERE NOME = 'CompSeriali'"));   // mode 4
    impostazione(QStringLiteral("ImmaginiCollegateA"), QStringLiteral("CODICE3"));
    articolo(QStringLiteral("ART0000020000000"), QString(), QStringLiteral("Senza terzo codice"),
             {QString(), QString(), QStringLiteral("MODELLO")});
    warf::TDataModuleLert& m = moduloConBinDir();
    warf::TStampaEticBarcode s(nullptr, &m);
    s.AggiungiEtichettaBarcode(QStringLiteral("ART0000020000000BX20000001"), QStringLiteral("ART0000020000000BX2"));
    ASSERT_EQ(s.Etichette.size(), 1u);
    // The image name comes from the third code, which this article lacks: the folder and the
    // extension are joined with nothing between them.
    EXPECT_EQ(s.Etichette[0].Immagine, QStringLiteral("/img/.JPG"));
    EXPECT_EQ(s.Etichette[0].Modello, QStringLiteral("MODELLO"));

    warf::TStZynStampa2 r;
    s.SettaStampante(QStringLiteral("Termica1,Local Raw Printer,x"));
    s.PreparaRichiesta(r, QStringLiteral("Stampa"));
    EXPECT_EQ(r.Testate.recordCount(), 1);
    // The label keeps MODELLO whole; the cut to five characters happens when the request is
    // prepared.
    EXPECT_EQ(r.Testate.fieldByName(QStringLiteral("Modello")).asString(), QStringLiteral("MODEL"));
    EXPECT_EQ(r.Report, inst.programFolder() + QStringLiteral("Report/ETICHETTA.LBL"));
    EXPECT_EQ(r.Modalita, 2);
    EXPECT_EQ(r.Stampante, QStringLiteral("Termica1,Local Raw Printer,x"));
}

TEST_F(EtichetteBarcode, ThermalRunStopsAtTheMissingBoxTemplate)
{
    // The limited tag keeps twelve characters, so COD2-1234567890XY prints as COD2-1234567.
    modello(QStringLiteral("STAMPABARCODE23.TXT"), "S:<Barcode>|<Codice3>|<Codice2Lim12>|<TagliaOperativa3>\n");
    ASSERT_TRUE(pp::setDefaultPrinter(QStringLiteral("Termica2")));
    warf::TDataModuleLert& m = moduloConBinDir();
    warf::TStampaEticBarcode s(nullptr, &m);
    s.SuTermica = true;
    s.SettaStampante(QStringLiteral("Termica1"));
    s.AggiungiEtichettaSeriale(QStringLiteral("ART000001S  0001"));
    // The carton sits between two serials, so that the run fails after one label has gone out and
    // before another.
    s.AggiungiEtichettaBarcode(QStringLiteral("ART000001BX10000001"), QStringLiteral("ART000001BX1"));
    s.AggiungiEtichettaSeriale(QStringLiteral("ART000001S  0001"));
    QString errore;
    EXPECT_FALSE(s.Stampa(errore));
    EXPECT_EQ(errore, QStringLiteral("File report \"") + inst.programFolder()
                          + QStringLiteral("REPORT/StampaBarcode23Box.txt\" non trovato"));
    const QByteArray primo = "S:ART000001S  0001|TERZO|COD2-1234567|IT44\n";
    // The label before the failure is already printed and is not taken back.
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Termica1"), primo.size()), primo);

    // With the box template: the carton prints no third code.
    modello(QStringLiteral("StampaBarcode23Box.txt"), "B:<Barcode>|<Codice3>|<Codice3Lim12>|<TagliaOperativa>\n");
    ASSERT_TRUE(s.Stampa(errore)) << errore.toStdString();
    // A failed run keeps the labels in the list, so the second one prints the three from the
    // start. The first "primo" is left from the failed run; a second serial label sent by that run
    // would show up here.
    const QByteArray tutto = primo + primo + "B:ART000001BX10000001|||BX1\n" + primo;
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Termica1"), tutto.size()), tutto);
    EXPECT_EQ(pp::defaultPrinter(), QStringLiteral("Termica2"));
    EXPECT_TRUE(pp::jobs(QStringLiteral("Termica2")).empty());

    // Preview and report editing are refused in thermal mode, both with the same text.
    EXPECT_FALSE(s.Anteprima(errore));
    EXPECT_EQ(errore, QStringLiteral("Operazione non disponibile per la stampa termica"));
    EXPECT_FALSE(s.EditaReport(errore));
    EXPECT_EQ(errore, QStringLiteral("Operazione non disponibile per la stampa termica"));
}

} // namespace
