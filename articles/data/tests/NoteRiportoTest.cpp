// An article's notes prepared for a document row: the additional
// description part, the second-unit quantity and the linked-article mark.
#include <gtest/gtest.h>

#include "articles/data/TagNoteArticolo.h"

using namespace warf::tagarticolo;

// Each row is one note with its row data and the expected text. 2.5 x 3 gives "7,5" with a decimal
// comma; the coefficient 0.00005 lies below the 0.0001 limit, so the marker vanishes and the
// blanks on both its sides remain.
TEST(NoteRiporto, PreparedForTheRow)
{
    const struct {
        const char* note;
        bool soloDescrAgg;
        const char* udm2;
        double coefficiente, quantita;
        const char* atteso;
    } casi[] = {
        {"Peso <QUDM2SUNOTE> kg", false, "KG", 2.5, 3, "Peso 7,5 kg"},
        {"Peso <QUDM2SUNOTE> kg", false, "KG", 0.00005, 3, "Peso  kg"},
        {"Peso <QUDM2SUNOTE>", false, "", 2.5, 3, "Peso "},
        {"<QUDM2SUNOTE>", false, "KG", 0.333, 3, "1"},
        {"a<QUDM2MADRE>b", false, "", 0, 0, "ab"},
        {"x<descragg>Tra <QUDM2SUNOTE></DESCRAGG>y", true, "KG", 2, 2, "Tra 4"},
        {"</DESCRAGG>x<DESCRAGG>", true, "", 0, 0, ""},
        {"<DESCRAGG>x", true, "", 0, 0, ""},
        {"<DESCRAGG>x</DESCRAGG>", false, "", 0, 0, "<DESCRAGG>x</DESCRAGG>"},
    };
    // The note and the coefficient are printed on failure, because two rows share the same note
    // and differ in the coefficient.
    for (const auto& c : casi)
        EXPECT_EQ(ElaboraNoteRiporto(QString::fromUtf8(c.note), c.soloDescrAgg, QString::fromUtf8(c.udm2), c.coefficiente,
                                     c.quantita),
                  QString::fromUtf8(c.atteso))
            << c.note << " x" << c.coefficiente;
}
