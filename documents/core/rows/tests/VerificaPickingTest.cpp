// The barcode picking check without an archive: the scan match, the colour
// of a row and the check rows by location class (the tags written into a
// row's notes are the tag library's, TagPickingTest).
#include <gtest/gtest.h>

#include "documents/core/rows/VerificaPicking.h"

using namespace warf;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

TEST(VerificaPicking, AScanMatchesTheCodeBeforeTheThirdCodeAndOnlyVisibleRows)
{
    // Row 0 carries "A1" as its third code and row 1 as its code. The expected index 1 shows that
    // a match on the code anywhere in the list wins over an earlier row's third code.
    std::vector<TRigaPicking> righe(3);
    righe[0].Codice = q("0B");
    righe[0].Codice3 = q("A1");
    righe[1].Codice = q("A1");
    righe[2].Codice = q("C");
    righe[2].Codice3 = q("X3");
    EXPECT_EQ(TrovaRigaScansione(righe, q("A1")), 1);
    EXPECT_EQ(TrovaRigaScansione(righe, q("X3")), 2);
    // Matching is case-sensitive: "a1" finds neither the code nor the third code "A1".
    EXPECT_EQ(TrovaRigaScansione(righe, q("a1")), -1);
    EXPECT_EQ(TrovaRigaScansione(righe, q("")), -1);
    // The A1 row filtered out: the third code of the visible one answers.
    EXPECT_EQ(TrovaRigaScansione(righe, q("A1"), {true, false, true}), 0);
    // Row 2 holds the one "X3" of the list, so hiding it leaves no match.
    EXPECT_EQ(TrovaRigaScansione(righe, q("X3"), {true, true, false}), -1);

    using C = TColoreVerifica;
    // Each entry is picked quantity, reference quantity, expected colour. Zero and negative picks
    // both give no colour, 3 of 4 is partial, 4 of 4 complete, 5 of 4 excess.
    const std::tuple<qint64, qint64, C> colori[] = {
        {0, 4, C::Nessuno}, {-1, 4, C::Nessuno}, {3, 4, C::Parziale}, {4, 4, C::Completo}, {5, 4, C::Eccesso}};
    for (const auto& [evasa, rif, atteso] : colori) EXPECT_EQ(ColoreVerifica(evasa, rif), atteso) << evasa;
}

TEST(VerificaPicking, ByClassAMixedArticleGivesTwoRowsAndItsPicksCountOnce)
{
    std::vector<TGruppoPicking> gruppi(3);
    // Five pieces split by the tag into QR=2 at RA and QS=3 at BK1, with picks of 2 + 2 = 4
    // already written in the same notes.
    gruppi[0] = {q("P1"), QString(), QString(), q("RA"), 5,
                 {q(" <TIPOUBICAZIONE=RIASS-STOCK;QR=2;QS=3;UR=RA;US=BK1><PICK=RA:2><PICK=BK1:2>"
                    "<InfoPicking>Operatore=1;Quantita=4;Numero seq=3;</InfoPicking>")}};
    gruppi[1] = {q("P2"), q("XL"), QString(), q("BK1"), 1, {q(" <TIPOUBICAZIONE=STOCK>")}};
    gruppi[2] = {q("P3"), q("S"), QString(), q("RA"), 1, {q("<TIPOUBICAZIONE=PK>")}};
    qint64 totale = 0, prelevati = 0, sequenza = 1;
    QStringList senza;
    const std::vector<TRigaPicking> r = RighePerClasse(gruppi, totale, prelevati, sequenza, senza);
    // ASSERT rather than EXPECT, because r[0] is indexed further down.
    ASSERT_EQ(r.size(), 3u);
    QStringList visti;
    for (const TRigaPicking& v : r)
        visti << q("%1:%2:%3:%4:%5:%6:%7")
                     .arg(v.Codice, v.ClassUbicazione, v.Ubicazione)
                     .arg(v.Quantita)
                     .arg(v.QTot)
                     .arg(v.QuantitaEvasa)
                     .arg(v.StoUbicaz);
    EXPECT_EQ(visti, (QStringList{q("P1:R:RA:2:5:4:<PICK=RA:2><PICK=BK1:2>"), q("P1:S:BK1:3:5:4:<PICK=RA:2><PICK=BK1:2>"),
                                  q("P2:S:BK1:1:1:0:")}));
    // P1 counts 5 and P2 counts 1; P3, which gives no row, adds nothing.
    EXPECT_EQ(totale, 6);
    // Both P1 rows show 4 picked, yet the total is 4 and not 8.
    EXPECT_EQ(prelevati, 4);
    // The sequence goes in as 1 and comes out as 4, one past the 3 found in P1's notes.
    EXPECT_EQ(sequenza, 4);
    EXPECT_EQ(r[0].Ordine, 3);
    EXPECT_EQ(senza, QStringList{q("P3   S")});
}

} // namespace
