// Articles created from a models file: the check pass over every line,
// then the write pass on a transaction of its own, whole or not at all.
#include "Kelv.h"

#include "custom/kelv/FormImportaClassKELV.h"

namespace {

using warf::TFormImportaClassKELV;

// The fixture's classifications form a tree: the last argument of classif names the parent's
// number in the level above. Season 1 leads to model 1 with three variants, season 2 to model 2
// with one, and both models have the code "0007", so a lookup that ignored the season would find
// the wrong variants.
class Modelli : public prova::Kelv {
protected:
    void SetUp() override
    {
        Kelv::SetUp();
        impostazione("CollegaClass1", "1");
        impostazione("CollegaClass2", "1");
        impostazione("CollegaClass3", "1");
        impostazione("UDMDefault", "PZ");
        impostazione("CodIvaDefault", "22");
        classif(1, 1, "KE", "KE");
        classif(2, 1, "1E", "2024", "1");
        // The same model code under another season.
        classif(2, 2, "2I", "2425", "1");
        classif(3, 1, "0007", "Giacca", "1");
        classif(3, 2, "0007", "Cappotto", "2");
        classif(4, 1, "0003", "Blu", "1");
        // The variants are entered as 0003, 0001, 0002, so articles that come out in code order
        // can't owe it to the order of insertion.
        classif(4, 2, "0001", "Nero", "1");
        classif(4, 3, "0002", "Rosso", "1");
        classif(4, 4, "0009", "Verde", "2");
        classif(5, 1, "T4", "");
        taglie("T4", {"S", "M", "L", "XL"});
    }
    // The file has to be written before the click, which reads it. The window is returned so that
    // a test can look at its log.
    TFormImportaClassKELV& crea(const QByteArray& righe)
    {
        auto& f = finestra<TFormImportaClassKELV>("TFormImportaClassKELV");
        scrivi(righe);
        f.ButtonCreaArtDaModelliClick();
        return f;
    }
    QString articoli() { return sql("SELECT COUNT(*) FROM ANAMAG"); }
};

TEST_F(Modelli, EveryVariantAndSizeOfTheModelUnderItsSeason)
{
    crea("KE;1E;0007;T4\r\n");
    // Three variants of the model by four sizes of T4 make 12 articles.
    EXPECT_TRUE(msg.contains("Elaborazione completata\nArticoli individuati: 12\nArticoli creati: 12")) << msg.texts().join('|').toStdString();
    EXPECT_EQ(articoli(), "12");
    // Variants in the order of their code, sizes in their set's order.
    EXPECT_EQ(sql("SELECT LIST(CODICE || '/' || ESTENSIONE, ' ') FROM (SELECT CODICE, ESTENSIONE FROM ANAMAG ORDER BY ID ROWS 5)"),
              "KE 202400070001/S KE 202400070001/M KE 202400070001/L KE 202400070001/XL KE 202400070002/S");
    // A two-character group name leaves a blank at position 3 of the 15.
    EXPECT_EQ(sql("SELECT DISTINCT CHAR_LENGTH(CODICE) FROM ANAMAG"), "15");
    // The classification columns hold the codes, so the season is "1E" there, while the article
    // code holds its name "2024".
    EXPECT_EQ(sql("SELECT DESCRIZIONE1 || '|' || TIPOARTICOLO || '|' || CLASSIFICAZIONE1 || CLASSIFICAZIONE2 || CLASSIFICAZIONE3 || "
                  "CLASSIFICAZIONE4 || CLASSIFICAZIONE5 || '|' || UDM || '|' || CODIVA || '|' || STATUS FROM ANAMAG "
                  "WHERE CODICE = 'KE 202400070003' AND ESTENSIONE = 'M'"),
              "Giacca - Blu|F|KE1E00070003T4|PZ|22|0");

    // All there: nothing to write, the count named.
    msg.clear();
    // The second run meets the same 12 articles and must not add or duplicate a row.
    crea("KE;1E;0007;T4\r\n");
    EXPECT_TRUE(msg.contains("Tutti gli articoli individuati (12) sono già presenti in anagrafica di magazzino"));
    EXPECT_EQ(articoli(), "12");
}

TEST_F(Modelli, AnUnknownGroupAnywhereWritesNothing)
{
    auto& f = crea("KE;1E;0007;T4\r\nZZ;1E;0007;T4\r\n\r\nKE;2I;0008;T4\r\n");
    const QStringList l = log(f);
    EXPECT_TRUE(l.contains("Riga 2: Marchio \"ZZ\" non riconosciuto")) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains("Riga 4: Modello \"0008\" non riconosciuto"));
    EXPECT_TRUE(msg.contains("Elaborazione non consentita\nAnomalie riscontrate: 2"));
    EXPECT_EQ(articoli(), "0");
}

TEST_F(Modelli, CompositionTypes)
{
    struct Caso {
        const char* compSeriali;
        const char* lunghezza;
        const char* errore;
    } casi[] = {
        {"Standard3", "12", nullptr},
        {"Standard6", "0", "Riga 1: Impossibile comporre un Product Code"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.compSeriali);
        // Each case starts from an empty article table and a single CompSeriali row, otherwise the
        // articles of the first case would give the second one a length of 12.
        exec("DELETE FROM ANAMAG");
        exec("DELETE FROM TABX WHERE NOME = 'CompSeriali'");
        impostazione("CompSeriali", QString::fromLatin1(c.compSeriali));
        // Under season 2I the model has only variant 0009, so the four sizes share one code: "KE"
        // + "2I" + "0007" + "0009", 12 characters.
        auto& f = crea("KE;2I;0007;T4\r\n");
        // MAX over an empty table is NULL, and COALESCE turns it into the "0" expected when no
        // code can be composed.
        EXPECT_EQ(sql("SELECT COALESCE(MAX(CHAR_LENGTH(CODICE)), 0) FROM ANAMAG"), c.lunghezza);
        if (c.errore) EXPECT_TRUE(log(f).contains(QString::fromUtf8(c.errore))) << log(f).join('\n').toStdString();
        else EXPECT_EQ(sql("SELECT LIST(DISTINCT CODICE) FROM ANAMAG"), "KE2I00070009");
    }
}

TEST_F(Modelli, AFailedInsertionRollsBackEveryArticle)
{
    exec("CREATE EXCEPTION NO_XL 'taglia XL rifiutata'");
    // The trigger refuses size XL of variant 0003, the last of the 12 articles in creation order.
    // Eleven insertions have gone through by then, so the zero count at the end proves a rollback
    // and not a failure at the first row.
    exec("CREATE TRIGGER ANAMAG_NO_XL FOR ANAMAG BEFORE INSERT AS BEGIN "
         "IF (NEW.ESTENSIONE = 'XL' AND NEW.CODICE LIKE '%0003') THEN EXCEPTION NO_XL; END");
    auto& f = crea("KE;1E;0007;T4\r\n");
    EXPECT_TRUE(msg.contains("Elaborazione fallita"));
    // The expected text ends with a line break because the database's own message follows, and
    // that part is not compared.
    EXPECT_TRUE(log(f).join('\n').contains("Riga 1: Fallito inserimento cod. \"KE 202400070003\", est. \"XL\":\n"))
        << log(f).join('\n').toStdString();
    EXPECT_EQ(articoli(), "0");
}

} // namespace
