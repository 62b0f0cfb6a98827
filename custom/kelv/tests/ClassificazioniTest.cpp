// The classification lists filled from the classification file and from
// the master file, and the registry's values converted to short codes.
#include "Kelv.h"

#include "custom/kelv/FormImportaClassKELV.h"

namespace {

using prova::Kelv;
using warf::ModoMasterfile;
using warf::TFormImportaClassKELV;

const char* const kClasse = "TFormImportaClassKELV";

TEST_F(Kelv, ClassificationFileFillsTheLevelsUnderTheLineSeason)
{
    classif(1, 1, "KE", "Kelv");
    classif(2, 1, "1E", "Estate 2024");
    // Models and variants link to the season's code, 1 here, so the same model under another
    // season is a separate row.
    classif(3, 1, "0007", "Giacca", "1");
    classif(4, 1, "0003", "Blu", "1");
    auto& f = finestra<TFormImportaClassKELV>(kClasse);
    // The file writes models and variants with or without leading zeros: "3" has to match 0003 and
    // "7" has to be stored as 0007.
    scrivi("Modello;Desc;Variante;Desc;Stagione;Gruppo\r\n"
           // Every level there: nothing inserted.
           "0007;Giacca;3;Blu;Estate 2024;Kelv\r\n"
           // The same model under a new season, a new group.
           "7;Giacca inverno;3;Nero;Inverno 2024/2025 lungo;Bexoni\r\n"
           // A model whose description does not fit its column: its variant is tried all the same.
           "8;" + QByteArray(45, 'x') + ";4;Rosso;Estate 2024;Kelv\r\n");
    f.ButtonImportClassificazioniClick();
    // The new group's short code is the first two letters of its name, Be for Bexoni.
    EXPECT_EQ(lista(1), "1 KE Kelv -|2 Be Bexoni -");
    // A new season's short code is the start of its text that fits.
    EXPECT_EQ(lista(2), "1 1E Estate 2024 -|2 Inverno 20 Inverno 2024/2025 lungo -");
    // 0007 appears twice because the second row links to the new season, code 2. Model 8 is
    // absent, its insert having failed.
    EXPECT_EQ(lista(3), "1 0007 Giacca 1|2 0007 Giacca inverno 2");
    EXPECT_EQ(lista(4), "1 0003 Blu 1|2 0003 Nero 2");
    const QStringList l = log(f);
    EXPECT_TRUE(l.contains("Errore interno durante l'importazione del modello 8")) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains("Errore interno durante l'importazione della variante 8"));
    EXPECT_TRUE(statoErrore().contains("INSERT INTO CLASSIFICAZIONE3")) << statoErrore().toStdString();
    EXPECT_TRUE(l.contains("Articoli importati: 4"));
    // One line gives two failures, since its model and its variant are tried and counted
    // separately.
    EXPECT_TRUE(l.contains("Articoli falliti: 2"));
    // Failures do not stop this import: the run completes and keeps the good rows, unlike the
    // creation of articles in the Kelv modes.
    EXPECT_TRUE(msg.contains("Importazione completata"));
    // Committed: another attachment sees it.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM CLASSIFICAZIONE3"), "2");
}

// The heading must not be taken for data: read as a line, it would add a group called Gruppo.
TEST_F(Kelv, ClassificationFileWithItsHeaderOnly)
{
    auto& f = finestra<TFormImportaClassKELV>(kClasse);
    scrivi("Modello;Desc;Variante;Desc;Stagione;Gruppo\r\n");
    f.ButtonImportClassificazioniClick();
    EXPECT_TRUE(log(f).contains("Articoli importati: 0"));
    EXPECT_TRUE(log(f).contains("Articoli falliti: 0"));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM CLASSIFICAZIONE1"), "0");
}

// Descriptions are derived from the codes, so "7" gives "Mod 7" and K3W4 gives "Stagione K3W4",
// which makes the expected rows easy to trace. The season's description sits in the last of the 32
// columns, so the list needs its full length.
QByteArray masterfile(const char* gruppo, const char* stagione, const char* nomeGruppo, const char* modello,
                      const char* variante, const char* tagliaOperativa)
{
    QList<QByteArray> c(32);
    c[12] = modello, c[13] = "Mod " + QByteArray(modello), c[14] = variante, c[15] = "Var " + QByteArray(variante);
    c[18] = gruppo, c[19] = stagione, c[20] = nomeGruppo, c[21] = tagliaOperativa, c[31] = "Stagione " + QByteArray(stagione);
    return c.join(';') + "\r\n";
}

TEST_F(Kelv, MasterFileByMode)
{
    // The second line changes only the variant and has no size set; the third repeats the first
    // under another group. Together they show which rows are shared and which are made again for
    // each parent.
    const QByteArray file = "intestazione\r\n" + masterfile("KE", "K3W4", "Kelv", "7", "3", "5") +
                            masterfile("KE", "K3W4", "Kelv", "7", "4", "") + masterfile("BX", "K3W4", "Bexoni", "7", "3", "5");
    // What differs by mode: the Kelv modes shorten season K3W4 to 43 while the QY modes keep it
    // whole, and the size set 5 is stored padded as 0005.
    struct Caso {
        ModoMasterfile modo;
        const char* gruppi;
        const char* stagioni;
        const char* taglie;
    } casi[] = {
        {ModoMasterfile::KelvGroup, "1 KE Kelv -|2 BX Bexoni -", "1 43 Stagione K3W4 1|2 43 Stagione K3W4 2", "1 0005 - -"},
        {ModoMasterfile::QySoloTaglie, "1 KE Kelv -|2 BX Bexoni -", "1 K3W4 Stagione K3W4 1|2 K3W4 Stagione K3W4 2", ""},
        {ModoMasterfile::QyTagliaOperativa, "1 KE Kelv -|2 BX Bexoni -", "1 K3W4 Stagione K3W4 1|2 K3W4 Stagione K3W4 2",
         "1 0005 - -"},
        // Matched by the code: the group of "Kelv" named "KE" is the same.
        {ModoMasterfile::KelvGroup2244, "1 KE Kelv -|2 BX Bexoni -", "1 43 Stagione K3W4 1|2 43 Stagione K3W4 2", "1 0005 - -"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(c.modo));
        // Each mode must start from empty lists, or it would find the rows of the mode before. New
        // codes then start again at 1, as the expected texts assume.
        for (int n = 1; n <= 5; ++n) exec(QStringLiteral("DELETE FROM CLASSIFICAZIONE%1").arg(n));
        auto& f = finestra<TFormImportaClassKELV>(kClasse);
        scrivi(file);
        f.ImpostaModo(c.modo);
        f.ButtonImportClassMasterfileClick();
        EXPECT_EQ(lista(1), c.gruppi);
        EXPECT_EQ(lista(2), c.stagioni);
        // The first two lines share one model row. The third needs its own, because its season is
        // a different row (code 2) under group BX.
        EXPECT_EQ(lista(3), "1 0007 Mod 7 1|2 0007 Mod 7 2");
        // Variants 3 and 4 of the first season take codes 1 and 2; variant 3 comes again as code
        // 3, linked to season 2.
        EXPECT_EQ(lista(4), "1 0003 Var 3 1|2 0004 Var 4 1|3 0003 Var 3 2");
        EXPECT_EQ(lista(5), c.taglie);
    }
}

TEST_F(Kelv, MasterFileGroupByNameOrByPaddedCode)
{
    // A group already there under another name: found by its code only in mode 3.
    classif(1, 1, "KE", "Gruppo Kelv");
    const QByteArray file = "intestazione\r\n" + masterfile("KE", "K3W4", "Kelv", "7", "3", "");
    auto& f = finestra<TFormImportaClassKELV>(kClasse);
    scrivi(file);
    // This mode goes first because it finds KE and adds nothing. KelvGroup then looks for the name
    // Kelv, does not find it in "Gruppo Kelv" and adds a second row with the same short code.
    f.ImpostaModo(ModoMasterfile::KelvGroup2244);
    f.ButtonImportClassMasterfileClick();
    EXPECT_EQ(lista(1), "1 KE Gruppo Kelv -");
    f.ImpostaModo(ModoMasterfile::KelvGroup);
    f.ButtonImportClassMasterfileClick();
    EXPECT_EQ(lista(1), "1 KE Gruppo Kelv -|2 KE Kelv -");
}

// Two articles, S and M, that still hold list codes in their classes, as before a conversion. They
// differ only in class 2 (1 for S, 2 for M), so a conversion that gave every article the same
// season would show.
class Conversione : public Kelv {
protected:
    void SetUp() override
    {
        Kelv::SetUp();
        classif(1, 1, "KE", "Kelv");
        classif(2, 1, "1E", "Estate");
        classif(2, 2, "2I", "Inverno");
        classif(3, 1, "0007", "Giacca");
        classif(4, 1, "0003", "Blu");
        for (const char* e : {"S", "M"})
            exec(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CLASSIFICAZIONE1, CLASSIFICAZIONE2, "
                                "CLASSIFICAZIONE3, CLASSIFICAZIONE4, CLASSIFICAZIONE5) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                                "'A', '%1', '1', '%2', '1', '1', '0001')")
                     .arg(QString::fromLatin1(e), QString::fromLatin1(*e == 'S' ? "1" : "2")));
    }
    // One entry per article in ID order, "1 1 1 1 0001" for S before the conversion. Only class 5
    // is expected to become NULL, so it alone is replaced by "-".
    QString stato() { return sql("SELECT LIST(R, '|') FROM (SELECT CLASSIFICAZIONE1 || ' ' || CLASSIFICAZIONE2 || ' ' || "
                                 "CLASSIFICAZIONE3 || ' ' || CLASSIFICAZIONE4 || ' ' || COALESCE(CLASSIFICAZIONE5, '-') AS R "
                                 "FROM ANAMAG ORDER BY ID)"); }
};

TEST_F(Conversione, EveryArticleGetsTheShortCodesAndNoSizeSet)
{
    auto& f = finestra<TFormImportaClassKELV>(kClasse);
    f.Button1Click();
    // Code 1 of list 1 becomes KE, codes 1 and 2 of list 2 become 1E and 2I, and class 5 is
    // emptied.
    EXPECT_EQ(stato(), "KE 1E 0007 0003 -|KE 2I 0007 0003 -");
    EXPECT_TRUE(msg.contains("Elaborazione completata!"));
    // Run again, the short codes are no list code: refused, nothing changes.
    msg.clear();
    f.Button1Click();
    EXPECT_TRUE(msg.contains("Riscontrate 2 anomalie in classificazione1"));
}

TEST_F(Conversione, AnAnomalyStopsBeforeAnythingChanges)
{
    // List 2 has only codes 1 and 2, so 9 points to no row.
    exec("UPDATE ANAMAG SET CLASSIFICAZIONE2 = '9' WHERE ESTENSIONE = 'M'");
    const QString prima = stato();
    auto& f = finestra<TFormImportaClassKELV>(kClasse);
    f.Button1Click();
    EXPECT_TRUE(msg.contains("Riscontrate 1 anomalie in classificazione2")) << msg.texts().join('|').toStdString();
    // The ID comes from a generator, so it is read back and not assumed.
    const QString id = sql("SELECT ID FROM ANAMAG WHERE ESTENSIONE = 'M'");
    EXPECT_TRUE(msg.contains("Verifica il prodotto " + id + " con codice A ed estensione M e classificazione2 9"));
    EXPECT_FALSE(msg.contains("Elaborazione completata!"));
    // Class 1 is valid in both articles and is still unconverted: the check covers the lists
    // before the first update.
    EXPECT_EQ(stato(), prima);
}

TEST_F(Conversione, AFailureOnOneListLeavesEveryListAsItWas)
{
    exec("CREATE EXCEPTION NO_CLASS3 'classificazione 3 bloccata'");
    // The trigger refuses only an update that changes CLASSIFICAZIONE3. Changes to the other
    // classes pass, so the test can tell whether they are undone with it.
    exec("CREATE TRIGGER ANAMAG_NO_CLASS3 FOR ANAMAG BEFORE UPDATE AS BEGIN "
         "IF (NEW.CLASSIFICAZIONE3 IS DISTINCT FROM OLD.CLASSIFICAZIONE3) THEN EXCEPTION NO_CLASS3; END");
    const QString prima = stato();
    auto& f = finestra<TFormImportaClassKELV>(kClasse);
    f.Button1Click();
    EXPECT_TRUE(msg.contains("Errore nell'aggiornamento della classificazione3")) << msg.texts().join('|').toStdString();
    // Equal to the state before, classes 1 and 2 included: the conversion of the lists is one
    // unit.
    EXPECT_EQ(stato(), prima);
    // The trigger gone, the same articles convert: the check accepts them.
    exec("DROP TRIGGER ANAMAG_NO_CLASS3");
    f.Button1Click();
    EXPECT_EQ(stato(), "KE 1E 0007 0003 -|KE 2I 0007 0003 -");
}

TEST_F(Kelv, ReadOnlyUserConvertsAndImportsNothing)
{
    const int lettore = inst.addUser(QStringLiteral("lettore"), QString(), 101);
    classif(1, 1, "KE", "Kelv");
    exec("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4) "
         "VALUES (1, 'A', 'S', '1', '1', '1', '1')");
    // Opened under the reader's own user, not the fixture's default one, since the rights come
    // from the context.
    auto& f = finestra<TFormImportaClassKELV>(kClasse, lettore);
    f.ApplicaDirittiUtente();
    EXPECT_FALSE(f.Button1->isEnabled());
    EXPECT_FALSE(f.ButtonImportClassificazioni->isEnabled());
    // One complete data line, so an import that did run would leave a model in list 3.
    scrivi("h\r\n7;M;3;V;S;G\r\n");
    // The click methods are called directly, which a disabled button does not prevent: they have
    // to refuse by themselves.
    f.Button1Click();
    f.ButtonImportClassificazioniClick();
    EXPECT_EQ(sql("SELECT CLASSIFICAZIONE1 FROM ANAMAG"), "1");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM CLASSIFICAZIONE3"), "0");
}

} // namespace
