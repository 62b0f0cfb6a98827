// Articles created from the master file: decoded from the serial in the
// Kelv modes (all or nothing), taken from the columns in the QY modes
// (each committed at once).
#include "Kelv.h"

#include "custom/kelv/FormImportaClassKELV.h"

namespace {

using warf::ModoMasterfile;
using warf::TFormImportaClassKELV;

// A master-file line: article code, description, size set, size, serial or EAN.
QByteArray riga(const char* articolo, const char* descrizione, const char* set, const char* taglia, const char* seriale)
{
    // All 32 columns are present, the unset ones empty, so the positions after the join are those
    // of a real line: the size set is always column 21 and the serial column 23, counted from 0.
    QList<QByteArray> c(32);
    c[16] = articolo, c[17] = descrizione, c[21] = set, c[22] = taglia, c[23] = seriale;
    return c.join(';') + "\r\n";
}

// The short codes are the pieces of the serials used below: KE1E00070003A0420000001 starts with
// KE, 1E, 0007 and 0003. Levels 2, 3 and 4 all link to code 1, and T3 gives three sizes, hence
// three articles for each new code.
class ArticoliMasterfile : public prova::Kelv {
protected:
    void SetUp() override
    {
        Kelv::SetUp();
        impostazione("CollegaClass1", "1");
        classif(1, 1, "KE", "Kelv");
        classif(2, 1, "1E", "2024", "1");
        classif(3, 1, "0007", "Giacca", "1");
        classif(4, 1, "0003", "Blu", "1");
        taglie("T3", {"S", "M", "L"});
    }
    // The mode and the box are set before the click because the run depends on them. A heading
    // line is written before the given lines. Each call opens a new window, which the fixture
    // keeps alive, so the reference stays good to the end of the test.
    TFormImportaClassKELV& crea(ModoMasterfile modo, const QByteArray& righe, bool collega = false)
    {
        auto& f = finestra<TFormImportaClassKELV>("TFormImportaClassKELV");
        f.ImpostaModo(modo);
        f.CheckCollegaClass2AClass1->setChecked(collega);
        scrivi("intestazione\r\n" + righe);
        f.ButtonCreaArticoliMasterfileClick();
        return f;
    }
    // One "code/size CODICE2 description classes class5" entry per article, in ID order. Only
    // CODICE2 may be NULL: a NULL in any other column makes the whole entry NULL, and LIST leaves
    // it out.
    QString articoli()
    {
        return sql("SELECT LIST(R, '|') FROM (SELECT CODICE || '/' || ESTENSIONE || ' ' || COALESCE(CODICE2, '-') || ' ' || "
                   "DESCRIZIONE1 || ' ' || CLASSIFICAZIONE1 || CLASSIFICAZIONE2 || CLASSIFICAZIONE3 || CLASSIFICAZIONE4 || ' ' || "
                   "CLASSIFICAZIONE5 AS R FROM ANAMAG ORDER BY ID)");
    }
};

TEST_F(ArticoliMasterfile, KelvModeCreatesTheMissingSizesOfTheSerialsArticle)
{
    // Size M is there beforehand, so of S, M and L only S and L are to be created. The code joins
    // Kel, 2024, 0007 and 0003, from the lists' descriptions for the first two and the short codes
    // for the others.
    articolo("Kel202400070003", "M");
    for (bool collega : {false, true}) {
        SCOPED_TRACE(collega);
        // Keeps M, so both settings of the box start from the same registry.
        exec("DELETE FROM ANAMAG WHERE ESTENSIONE <> 'M'");
        msg.clear();
        auto& f = crea(ModoMasterfile::KelvGroup, riga("", "", "T3", "", "KE1E00070003A0420000001"), collega);
        EXPECT_TRUE(log(f).contains("Articoli importati: 1")) << log(f).join('\n').toStdString();
        EXPECT_TRUE(msg.contains("Importazione completata")) << msg.texts().join('|').toStdString();
        EXPECT_EQ(sql("SELECT LIST(R, '|') FROM (SELECT CODICE || '/' || ESTENSIONE || ' ' || DESCRIZIONE1 || ' ' || "
                      "CLASSIFICAZIONE1 || CLASSIFICAZIONE2 || CLASSIFICAZIONE3 || CLASSIFICAZIONE4 || ' ' || CLASSIFICAZIONE5 "
                      "AS R FROM ANAMAG WHERE ESTENSIONE <> 'M' ORDER BY ID)"),
                  "Kel202400070003/S Giacca Blu KE1E00070003 T3|Kel202400070003/L Giacca Blu KE1E00070003 T3");
        // "1 5" means one third code shared by S and L, five characters long.
        EXPECT_EQ(sql("SELECT COUNT(DISTINCT CODICE3) || ' ' || MIN(CHAR_LENGTH(CODICE3)) FROM ANAMAG WHERE ESTENSIONE <> 'M'"), "1 5");
    }
}

TEST_F(ArticoliMasterfile, KelvModeCreatesAnArticleOnceForSeveralOfItsSerials)
{
    // Three pieces of one article: the second and third lines find the
    // sizes the first created, not yet committed, and draw no code.
    for (bool collega : {false, true}) {
        SCOPED_TRACE(collega);
        exec("DELETE FROM ANAMAG");
        // The last check counts every row of this table, so codes from the previous round must go
        // too.
        exec("DELETE FROM RANDOMCODE");
        msg.clear();
        auto& f = crea(ModoMasterfile::KelvGroup,
                       riga("", "", "T3", "", "KE1E00070003A0420000001") + riga("", "", "T3", "", "KE1E00070003A0420000002") +
                           riga("", "", "T3", "", "KE1E00070003A0420000003"),
                       collega);
        // The count is of lines, not articles: three serials are imported although only S, M and L
        // are created.
        EXPECT_TRUE(log(f).contains("Articoli importati: 3")) << log(f).join('\n').toStdString();
        EXPECT_EQ(sql("SELECT LIST(ESTENSIONE, '') FROM (SELECT ESTENSIONE FROM ANAMAG ORDER BY ID)"), "SML");
        // In order: one third code among the articles, that code found once in RANDOMCODE, and no
        // other row there.
        EXPECT_EQ(sql("SELECT COUNT(DISTINCT A.CODICE3) || ' ' || (SELECT COUNT(*) FROM RANDOMCODE R WHERE R.CODICE = MIN(A.CODICE3)) "
                      "|| ' ' || (SELECT COUNT(*) FROM RANDOMCODE) FROM ANAMAG A"),
                  "1 1 1");
    }
}

TEST_F(ArticoliMasterfile, KelvModeLineWithAnUnknownSeasonRemovesEveryArticleOfTheRun)
{
    for (bool collega : {false, true}) {
        SCOPED_TRACE(collega);
        // No table is emptied between the rounds, because a failed run must leave none of its
        // articles or codes behind.
        msg.clear();
        auto& f = crea(ModoMasterfile::KelvGroup,
                       riga("", "", "T3", "", "KE1E00070003A0420000001") + riga("", "", "T3", "", "KE9E00070003A0420000002"),
                       collega);
        EXPECT_TRUE(log(f).contains("Errore interno durante l'importazione del seriale KE9E00070003A0420000002"));
        EXPECT_TRUE(log(f).contains("Articoli falliti: 1"));
        EXPECT_TRUE(msg.contains("Importazione fallita"));
        EXPECT_EQ(sql("SELECT COUNT(*) FROM ANAMAG"), "0");
        // Read inside the window's own transaction: zero here shows the first line's articles were
        // undone, not just left uncommitted.
        EXPECT_EQ(nellaFinestra(f, "SELECT COUNT(*) FROM ANAMAG"), "0");
        EXPECT_EQ(sql("SELECT COUNT(*) FROM RANDOMCODE"), "0") << "the run's third codes given back";
    }
}

TEST_F(ArticoliMasterfile, LinesWithoutASizeSet)
{
    auto& f = crea(ModoMasterfile::KelvGroup, riga("", "", "", "", "KE1E00070003A0420000001") +
                                                  riga("", "", "T9", "", "KE1E00070003A0420000002"));
    // An empty size set and one without rows (T9) get different messages, yet both count as failed
    // lines.
    EXPECT_TRUE(log(f).contains("Taglia operativa mancate: KE1E00070003A0420000001"));
    EXPECT_TRUE(log(f).contains("Taglia operativa non trovata: T9"));
    EXPECT_TRUE(log(f).contains("Articoli falliti: 2"));
}

TEST_F(ArticoliMasterfile, KelvGroup2244WithTheBoxTakesTheSerialsFirstTwelve)
{
    crea(ModoMasterfile::KelvGroup2244, riga("", "", "T3", "", "KE1E00070003A0420000001"), true);
    // The article code is the start of the serial, KE1E00070003, instead of Kel202400070003; the 3
    // is one row per size of T3.
    EXPECT_EQ(sql("SELECT LIST(DISTINCT CODICE) || ' ' || COUNT(*) FROM ANAMAG"), "KE1E00070003 3");
}

TEST_F(ArticoliMasterfile, QyModesCommitEachArticleAtOnce)
{
    crea(ModoMasterfile::QySoloTaglie, riga("KE1E00070003", "Giacca d'oro", "T3", "XL", "8001234567890"));
    // XL is not a size of T3 and is created all the same: this mode takes the size from its column
    // and writes it as class 5 too. The apostrophe is stored as ´.
    EXPECT_EQ(articoli(), "KE1E00070003/XL 8001234567890 Giacca d´oro KE1E00070003 XL");
    // The first article is already committed, so it has to be deleted before the next mode is
    // tried.
    exec("DELETE FROM ANAMAG");
    // Mode 2: the size set from its own column; an empty description fails its line only.
    auto& f = crea(ModoMasterfile::QyTagliaOperativa,
                   riga("KE1E00070003", "Giacca", "T3", "42", "8001") + riga("KE1E00070003", "", "T3", "44", "8002"));
    EXPECT_TRUE(log(f).contains("Errore interno durante l'importazione del seriale KE1E00070003"));
    EXPECT_TRUE(log(f).contains("Articoli importati: 1"));
    EXPECT_TRUE(msg.contains("Importazione fallita"));
    // The first line's article survives the failure of the second; class 5 now holds the set T3,
    // while the size 42 is still the column's.
    EXPECT_EQ(articoli(), "KE1E00070003/42 8001 Giacca KE1E00070003 T3");
}

} // namespace
