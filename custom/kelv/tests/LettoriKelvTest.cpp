// The readers of the KELV files and the product code of a model's article,
// without an archive.
#include <gtest/gtest.h>

#include "custom/kelv/LettoriKelv.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the namespace of
// QString, which these macros open when Qt is built inside one. A failed comparison then prints
// the quoted text instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using warf::ModoMasterfile;

// A master-file line with the given columns (from 1) set, the others empty.
QString masterfile(std::initializer_list<std::pair<int, const char*>> colonne)
{
    // Columns count from 1 and the list from 0, so column 13 goes to index 12. A number outside 1
    // to 32 would index past the list, and a column given twice keeps the last value.
    QStringList c(32);
    for (const auto& [n, v] : colonne) c[n - 1] = QString::fromUtf8(v);
    return c.join(QLatin1Char(';'));
}

TEST(LettoriKelv, MasterFileColumnsByMode)
{
    // One line serves the four modes, so a difference in the results comes from the mode alone.
    // The values differ from column to column, which shows a reader that takes the wrong one.
    const QString riga = masterfile({{13, "7"}, {14, "Giacca"}, {15, "12"}, {16, "Blu"}, {17, "ART1"}, {18, "Gilet d'oro"},
                                     {19, "K"}, {20, "K3W4"}, {21, "Kelv"}, {22, "3"}, {23, "XL"}, {24, "8001"}, {32, "Estate"}});
    struct Caso {
        ModoMasterfile modo;
        const char* stagione;
        const char* tagliaOperativa;
    } casi[] = {
        {ModoMasterfile::KelvGroup, "43", "0003"},
        {ModoMasterfile::QySoloTaglie, "K3W4", ""},
        {ModoMasterfile::QyTagliaOperativa, "K3W4", "0003"},
        {ModoMasterfile::KelvGroup2244, "43", "0003"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(c.modo));
        const warf::TRigaMasterfile r = warf::LeggiRigaMasterfile(riga, c.modo);
        EXPECT_EQ(r.Stagione, QString::fromLatin1(c.stagione));
        EXPECT_EQ(r.TagliaOperativa, QString::fromLatin1(c.tagliaOperativa));
        EXPECT_EQ(r.Gruppo, "0K");
        EXPECT_EQ(r.NomeGruppo, "Kelv");
        EXPECT_EQ(r.Modello, "0007");
        EXPECT_EQ(r.Variante, "0012");
        EXPECT_EQ(r.DescStagione, "Estate");
    }
    // An empty size-set column gives no set in any mode; a long code keeps its start.
    EXPECT_EQ(warf::LeggiRigaMasterfile(masterfile({{22, ""}, {13, "123456"}}), ModoMasterfile::KelvGroup).TagliaOperativa, "");
    // The model code is brought to four characters from both sides: "7" becomes "0007" above, and
    // "123456" is cut to "1234".
    EXPECT_EQ(warf::LeggiRigaMasterfile(masterfile({{13, "123456"}}), ModoMasterfile::KelvGroup).Modello, "1234");

    // The article creation's values by mode.
    const auto kelv = warf::LeggiLineaArticoliMasterfile(riga, ModoMasterfile::KelvGroup);
    // The same "8001" of column 24 is the article code in this mode and the Ean in the
    // QySoloTaglie mode, where the code comes from column 17. Here the size set stays "3", while
    // LeggiRigaMasterfile pads it to "0003".
    EXPECT_EQ(kelv.Codice, "8001");
    EXPECT_EQ(kelv.TagliaOperativa, "3");
    EXPECT_EQ(kelv.Ean, "");
    const auto soloTaglie = warf::LeggiLineaArticoliMasterfile(riga, ModoMasterfile::QySoloTaglie);
    EXPECT_EQ(soloTaglie.Codice, "ART1");
    EXPECT_EQ(soloTaglie.TagliaOperativa, "XL");
    EXPECT_EQ(soloTaglie.Taglia, "XL");
    EXPECT_EQ(soloTaglie.Ean, "8001");
    EXPECT_EQ(soloTaglie.Descrizione, "Gilet d´oro");
    const auto operativa = warf::LeggiLineaArticoliMasterfile(riga, ModoMasterfile::QyTagliaOperativa);
    EXPECT_EQ(operativa.TagliaOperativa, "3");
    EXPECT_EQ(operativa.Taglia, "XL");
}

TEST(LettoriKelv, ModelsFileFieldsEndAtSemicolonsAndBlanks)
{
    EXPECT_EQ(warf::CampiModelli("KE;1E;0007;0003"), QStringList({"KE", "1E", "0007", "0003"}));
    EXPECT_EQ(warf::CampiModelli("  KE ; 1E;0007;0003"), QStringList({"KE", "1E", "0007", "0003"}));
    // A value holding a blank is two fields and shifts the others.
    EXPECT_EQ(warf::CampiModelli("K E;1E;0007"), QStringList({"K", "E", "1E", "0007"}));
    // Two semicolons in a row keep an empty field, so the fields after it hold their positions.
    // Blanks around a semicolon add none.
    EXPECT_EQ(warf::CampiModelli("KE;;0007"), QStringList({"KE", "", "0007"}));
    EXPECT_TRUE(warf::CampiModelli("   ").isEmpty());
}

TEST(LettoriKelv, ProductCodeByCompositionType)
{
    // The names carry an outer blank and the season name has five characters on purpose: the cases
    // below show where a part is cut, padded or trimmed.
    warf::TClassifModello g, s, m, v, t;
    g.Imposta(1, "KE", "KE", "Kelv");
    s.Imposta(2, "1E", "2024E", "Estate");
    m.Imposta(3, "0007", "Giacca ", "");
    v.Imposta(4, "0003", " Blu", "");
    struct Caso {
        int tipo;
        const char* codice;
    } casi[] = {
        // A group name of two characters leaves a blank at position 3.
        {0, "KE 202400070003"},
        {1, "KE 20Gia "},
        {2, "KE1E00070003"},
        {3, "KE1E0000003 "},
        {4, "KE1E0007 0003   "},
        {5, ""},
    };
    // Type 0 is "KE " + "2024" + "0007" + "0003", 3 + 4 + 4 + 4 = 15 characters, with "2024E" cut
    // to four. Type 1 is "KE " + "20" + "Gia" + " ", where the last blank is the first character
    // of " Blu". Type 5 composes nothing and gives an empty code.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(warf::ComponiProductCode(c.tipo, g, s, m, v), QString::fromLatin1(c.codice));
    }
    EXPECT_EQ(warf::ComponiProductCode(0, g, s, m, v).size(), 15);
    EXPECT_EQ(warf::ComponiProductCode(2, g, s, m, v).size(), 12);
    // The descriptions trim the names, so "Giacca " and " Blu" give single blanks around the dash,
    // unlike the type 1 code, which keeps the leading blank.
    for (int tipo : {0, 2, 3, 4}) EXPECT_EQ(warf::ComponiDescrizione(tipo, g, s, m, v, t), "Giacca - Blu") << tipo;
    t.Imposta(5, "0001", "", "Taglie");
    EXPECT_EQ(warf::ComponiDescrizione(1, g, s, m, v, t), "Kelv Estate Taglie");
    EXPECT_EQ(warf::ComponiDescrizione(5, g, s, m, v, t), "");
}

TEST(LettoriKelv, ArticleLineCodeAndDescription)
{
    const warf::TRigaArticolo r = warf::LeggiRigaArticolo("0007;Giacca d'uomo;0003;Blu;24E1;KEL;T1; S1 ");
    // The code is put together in another order than the line's: fields 6, 5, 1 and 3, so "KEL" +
    // "24E1" + "0007" + "0003".
    EXPECT_EQ(r.CodiceArticolo(), "KEL24E100070003");
    EXPECT_EQ(r.Descrizione(), "Giacca d´uomo Blu");
    EXPECT_EQ(r.SottoStagione, "S1");
    // The eighth field may be absent, and the short model code "7" is still padded.
    EXPECT_EQ(warf::LeggiRigaArticolo("7;A;3;B;24E1;KEL;T1").ModelloLista(), "0007");
    // The line's name is cut to 15 characters, counted with the apostrophe already turned into an
    // acute accent.
    EXPECT_EQ(warf::LeggiRigaLinea("0007;Linea donna d'estate").Linea, "Linea donna d´e");
}

} // namespace
