// The Bexoni article import: the lists completed and checked first, then
// one article per size of each line, all of them or none; the line file.
#include "Kelv.h"

#include "custom/kelv/FormImportAnamagZur.h"

namespace {

using warf::TFormImportAnamagZur;

// The file names group and season by DESCRIZIONE1 (KEL, 24E1), while the articles' classes get the
// short codes KE and 1E. Models and variants are left out, as the import has to add them. T4 is
// set up both as a row of list 5 and as a size set of four sizes, so a good line stands for four
// articles.
class ImportAnamag : public prova::Kelv {
protected:
    void SetUp() override
    {
        Kelv::SetUp();
        classif(1, 1, "KE", "KEL");
        classif(2, 1, "1E", "24E1", "1");
        classif(5, 1, "T4", "");
        classif(6, 1, "S1", "Saldi");
        taglie("T4", {"S", "M", "L", "XL"});
    }
    // The heading is taken from the window class itself, so the test files always begin with the
    // one the import knows.
    TFormImportAnamagZur& importa(const QByteArray& righe)
    {
        auto& f = finestra<TFormImportAnamagZur>("TFormImportAnamagZur");
        scrivi(TFormImportAnamagZur::IntestazioneArticoli().toLatin1() + "\r\n" + righe);
        f.ButtonImportAnamagClick();
        return f;
    }
    QString articoli() { return sql("SELECT COUNT(*) FROM ANAMAG"); }
};

TEST_F(ImportAnamag, EachSizeOfTheLineIsAnArticleAndThosePresentAreCounted)
{
    // One of the four sizes exists, hence 3 imported and 1 already present. It has no CODICE3,
    // which is how the queries below leave it out.
    articolo("KEL24E100070003", "M");
    auto& f = importa("0007;Giacca d'uomo;0003;Blu;24E1;KEL;T4;S1\r\n");
    const QStringList l = log(f);
    EXPECT_TRUE(l.contains("Articoli importati: 3")) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains("Articoli già presenti: 1"));
    EXPECT_TRUE(msg.contains("Importazione completata"));
    EXPECT_EQ(lista(3), "1 0007 Giacca d´uomo 1");
    EXPECT_EQ(lista(4), "1 0003 Blu 1");
    EXPECT_EQ(sql("SELECT LIST(R, '|') FROM (SELECT ESTENSIONE || ' ' || DESCRIZIONE1 || ' ' || CLASSIFICAZIONE1 || CLASSIFICAZIONE2 "
                  "|| CLASSIFICAZIONE3 || CLASSIFICAZIONE4 || CLASSIFICAZIONE5 || CLASSIFICAZIONE6 || ' ' || CHAR_LENGTH(CODICE3) "
                  "AS R FROM ANAMAG WHERE CODICE3 IS NOT NULL ORDER BY ID)"),
              "S Giacca d´uomo Blu KE1E00070003T4S1 5|L Giacca d´uomo Blu KE1E00070003T4S1 5|XL Giacca d´uomo Blu KE1E00070003T4S1 5");
    // The same third code for every size of the article.
    EXPECT_EQ(sql("SELECT COUNT(DISTINCT CODICE3) FROM ANAMAG WHERE CODICE3 IS NOT NULL"), "1");
}

TEST_F(ImportAnamag, AFirstPassErrorCreatesNoArticleOfTheFile)
{
    auto& f = importa("7;Giacca;3;Blu;24E1;KEL;T4;\r\n8;Gonna;1;Nero;24E1;ZZZ;T4;\r\n9;Abito;1;Nero;24E1;KEL;T4;S9\r\n");
    const QStringList l = log(f);
    EXPECT_TRUE(l.contains("Errore gruppo insesistente: ZZZ")) << l.join('\n').toStdString();
    // 24E1 exists under KEL, but a season is looked up within its group: the unknown ZZZ of the
    // second line makes its season unknown as well.
    EXPECT_TRUE(l.contains("Errore stagione insesistente: 24E1"));
    EXPECT_TRUE(l.contains("Errore sottostagione insesistente: S9"));
    EXPECT_TRUE(l.contains("Sono presenti alcuni errori nelle classificazioni. Impossibile procedere con l'acquisizione dell'anamag"));
    EXPECT_FALSE(msg.contains("Importazione completata"));
    EXPECT_EQ(articoli(), "0");
    // The models of the good lines are kept.
    EXPECT_EQ(lista(3), "1 0007 Giacca 1|2 0009 Abito 1");
}

TEST_F(ImportAnamag, ASecondPassFailureCancelsEveryArticle)
{
    // A group of two characters: a code of 14.
    classif(1, 2, "KA", "KA");
    // The link is to group 2, KA. The second line's code is then KA24E200070003, 2+4+4+4 = 14
    // characters, where KEL24E100070003 has 15.
    classif(2, 2, "2E", "24E2", "2");
    auto& f = importa("0007;Giacca;0003;Blu;24E1;KEL;T4;\r\n0007;Giacca;0003;Blu;24E2;KA;T4;\r\n");
    const QStringList l = log(f);
    // Row numbers count the heading as 1, so the second data line is row 3.
    EXPECT_TRUE(l.contains("Errore alla riga 3 Codice articolo di lunghezza diversa da 15 caratteri")) << l.join('\n').toStdString();
    // The four are the sizes of the first, good line, created and then cancelled; the failure
    // counted next is the second line.
    EXPECT_TRUE(l.contains("Articoli NON importati: 4"));
    EXPECT_TRUE(l.contains("Articoli falliti: 1"));
    EXPECT_TRUE(msg.contains("Sono avvenuti uno o più errori. IMPORT ANNULLATO. Risolvere gli errori e riprovare."));
    EXPECT_EQ(articoli(), "0");
    // Undone, not merely left uncommitted.
    EXPECT_EQ(nellaFinestra(f, "SELECT COUNT(*) FROM ANAMAG"), "0");
    // The first pass is kept although the articles are cancelled: model 0007 is there once for
    // each season.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM CLASSIFICAZIONE3"), "2");
}

TEST_F(ImportAnamag, AFailedArticleIsRecordedAndCancelsTheRun)
{
    exec("CREATE EXCEPTION NO_L 'taglia L rifiutata'");
    // Only L is refused. S and M come before it in T4, so there is work to undo when it fails.
    exec("CREATE TRIGGER ANAMAG_NO_L FOR ANAMAG BEFORE INSERT AS BEGIN IF (NEW.ESTENSIONE = 'L') THEN EXCEPTION NO_L; END");
    auto& f = importa("0007;Giacca;0003;Blu;24E1;KEL;T4;\r\n");
    EXPECT_TRUE(log(f).contains("Articoli falliti: 1"));
    EXPECT_TRUE(log(f).join('\n').contains("Errore nella codifica dell'articolo nell'anagrafica di magazzino INSERT INTO ANAMAG"));
    // This tool's file begins with a capital, so the helper's default name would not find it on a
    // case-sensitive file system.
    EXPECT_TRUE(statoErrore("Errore.sql").contains("INSERT INTO ANAMAG"));
    EXPECT_EQ(articoli(), "0");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM RANDOMCODE"), "0") << "the third code drawn is given back";
}

TEST_F(ImportAnamag, TheLineFileWritesInfo1OfTheModelsArticles)
{
    // Two sizes of model 0007 and one article of another model: the line must reach both of the
    // first and leave the third NULL.
    exec("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CLASSIFICAZIONE3) VALUES (1, 'A', 'S', '0007')");
    exec("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CLASSIFICAZIONE3) VALUES (2, 'A', 'M', '0007')");
    exec("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CLASSIFICAZIONE3) VALUES (3, 'B', 'S', '0008')");
    auto& f = finestra<TFormImportAnamagZur>("TFormImportAnamagZur");
    scrivi("Classificazione1;Linea\r\n0007;Linea donna d'estate\r\n0099;Nessuno\r\n");
    f.ButtonImportAnamagInfo1Click();
    // The text is cut to 15 characters after the apostrophe is replaced: "Linea donna d´e" is
    // 5+1+5+1+3. Model 0099 has no article and does not stop the import.
    EXPECT_EQ(sql("SELECT LIST(COALESCE(INFO1, '-'), '|') FROM (SELECT INFO1 FROM ANAMAG ORDER BY ID)"),
              "Linea donna d´e|Linea donna d´e|-");
    EXPECT_TRUE(log(f).contains("Importazione completata"));
}

TEST_F(ImportAnamag, SampleFilesHoldTheirHeader)
{
    auto& f = finestra<TFormImportAnamagZur>("TFormImportAnamagZur");
    const QString campione = dir.file("campione.csv");
    f.ScegliFileEsempio = [&] { return campione; };
    f.ButtonCreaCampioneFileClick();
    QFile c(campione);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), "Modello;Desc Modello;Variante;Desc Variante;Stagione;Gruppo;TagliaOperativa;SottoStagione\r\n");
    // Needed before the second open: a QFile that is still open cannot be opened again.
    c.close();
    f.ButtonCreaCampioneFileInfo1Click();
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    // The second sample goes to the same path, so an exact match also shows that the first one was
    // overwritten.
    EXPECT_EQ(c.readAll(), "Classificazione1;Linea\r\n");
}

} // namespace
