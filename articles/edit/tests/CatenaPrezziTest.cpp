// The price chain of the article edit page, as a table of cases: the
// fields before, the field left (or a plain recalculation), the fields after.
#include <gtest/gtest.h>

#include "articles/edit/CatenaPrezzi.h"
#include "platform/format/Format.h"

using warf::TCatenaPrezzi;

namespace {

using C = TCatenaPrezzi;

// One row of the table. The three arrays share the index order of Campi, and the members with
// defaults come last so that most rows can stop after the expected texts.
struct Caso {
    const char* nome;
    // L, D1, D2, D3, N, C, U, R, P
    std::array<const char*, 9> campi;
    // Entries left out are null pointers, which the loop turns into null strings; {"100"}
    // therefore loads a list price and nothing else.
    std::array<const char*, 9> caricati;   // loaded texts
    int campo;                              // the field left; -1: recalculation only
    // All nine texts must be given: they are compared with a std::string, and a null pointer there
    // is undefined behaviour.
    std::array<const char*, 9> attesi;
    // With this on, the sale price comes from the list price less scv: 100 less 20% is 80, less
    // 10% is 72, and 72 over a cost of 60 gives the markup of 20.
    bool scontiBase = false;
    std::array<const char*, 3> scv = {"", "", ""};
    // Expected result of Uscita. Rows with campo -1 must keep true, because Ricalcolo leaves the
    // loop's own flag at its initial value.
    bool cambiato = true;
};

} // namespace

// Runs each row on its own chain and compares all nine fields, so a field changed by mistake also
// fails. In the first row 100 less 10% and 5% is 85,5, plus 2% is 87,21, plus 30% is 113,373,
// shown as 113,37.
TEST(CatenaPrezzi, TableOfCases)
{
    // Comes before any chain is used, since the table's texts are written with a decimal comma.
    plat::setLibraryFormats();
    // For a sale price left with a markup, the integer part decides: 12,90 over a loaded 12,50
    // stays, while 20 over 12,50 goes back to 10 plus 25%, 12,5.
    const std::vector<Caso> casi = {
        {"cascade of two discounts, charges and markup",
         {"100", "10", "5", "", "", "2", "", "30", ""}, {}, -1,
         {"100", "10", "5", "", "85,5", "2", "87,21", "30", "113,37"}},
        {"net typed with no discount gives the first discount",
         {"100", "", "", "", "85,5", "", "", "", ""}, {}, C::Netto,
         {"100", "14,5", "", "", "85,5", "", "85,5", "", "85,5"}},
        {"base discounts build the sale price and the markup follows",
         {"100", "40", "", "", "", "", "", "", ""}, {}, -1,
         {"100", "40", "", "", "60", "", "60", "20", "72"}, true, {"20,00", "10,00", "0,00"}},
        {"decimals of the sale price alone trigger nothing",
         {"10", "", "", "", "10", "", "10", "25", "12,90"},
         {"10", "", "", "", "10", "", "10", "25", "12,50"}, C::Vendita,
         {"10", "", "", "", "10", "", "10", "25", "12,90"}, false, {"", "", ""}, false},
        {"a new integer part recomputes the sale price from the markup",
         {"10", "", "", "", "10", "", "10", "25", "20"},
         {"10", "", "", "", "10", "", "10", "25", "12,50"}, C::Vendita,
         {"10", "", "", "", "10", "", "10", "25", "12,5"}},
        {"a sale price typed without markup fills the markup only",
         {"", "", "", "", "", "", "80", "", "100"}, {}, C::Vendita,
         {"", "", "", "", "", "", "80", "25", "100"}},
        {"minus five over a loaded five is no change",
         {"100", "-5", "", "", "100", "", "100", "", "100"},
         {"100", "5", "", "", "100", "", "100", "", "100"}, C::Sconto1,
         {"100", "-5", "", "", "100", "", "100", "", "100"}, false, {"", "", ""}, false},
        {"a negative discount is no discount for the recalculation",
         {"100", "-5", "", "", "", "", "", "", ""}, {}, -1,
         {"100", "-5", "", "", "100", "", "100", "", "100"}},
        {"rounding half away from zero",
         {"", "", "", "", "1,005", "", "", "", ""}, {}, -1,
         {"", "", "", "", "1,01", "", "1,01", "", "1,01"}},
        {"without a list price the typed net stays and the rest follows",
         {"", "", "", "", "50", "10", "", "", ""}, {}, C::PercOneri,
         {"", "", "", "", "50", "10", "55", "", "55"}},
        {"leaving a changed list price with a net price sets the first discount",
         {"200", "", "", "", "150", "", "", "", ""}, {"100"}, C::Listino,
         {"200", "25", "", "", "150", "", "150", "", "150"}},
        {"leaving an unchanged list price does nothing",
         {"100", "", "", "", "1", "", "", "", ""}, {"100"}, C::Listino,
         {"100", "", "", "", "1", "", "", "", ""}, false, {"", "", ""}, false},
    };
    for (const Caso& c : casi) {
        TCatenaPrezzi k;
        k.ModoScontiBase = c.scontiBase;
        for (int i = 0; i < 9; ++i) {
            k.Campi[size_t(i)] = QString::fromUtf8(c.campi[size_t(i)]);
            k.Caricati[size_t(i)] = c.caricati[size_t(i)] ? QString::fromUtf8(c.caricati[size_t(i)]) : QString();
        }
        for (int i = 0; i < 3; ++i) k.ScontiVendita[size_t(i)] = QString::fromUtf8(c.scv[size_t(i)]);
        bool cambiato = true;
        if (c.campo < 0) k.Ricalcolo();
        else cambiato = k.Uscita(TCatenaPrezzi::Campo(c.campo));
        EXPECT_EQ(cambiato, c.cambiato) << c.nome;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(k.Campi[size_t(i)].toStdString(), c.attesi[size_t(i)]) << c.nome << " field " << i;
    }
    // Checks the formatting alone. The double nearest 1.005 lies slightly below it, so rounding
    // its exact binary value would give 1,00.
    TCatenaPrezzi k;
    EXPECT_EQ(k.Testo(-2.345), "-2,35");
    EXPECT_EQ(k.Testo(1.005), "1,01");
}
