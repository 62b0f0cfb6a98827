// The row copies of the row core: the command copy of the current row
// (placed right after it or at the end, without the excluded columns, the
// partner's locked code only when it may be written) and the plain record
// copy with every field.
#include <gtest/gtest.h>

#include "documents/core/rows/CopiaRiga.h"
#include "documents/core/rows/RigheDocumento.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

class CopiaRigaTest : public testing_support::ArchivioNote {
protected:
    // Loads the rows of document `id` into a row core, with Prepara called before Carica. The
    // state passed in belongs to the fixture, so it outlives the core, which is local to the test.
    std::unique_ptr<TRigheDocumento> core(qint64 id)
    {
        TTabXForm* ctx = *contesto(utente);
        TImpostazioniRighe imp;
        imp.TabellaTestata = QStringLiteral("DDT");
        imp.TabellaRighe = QStringLiteral("RIGHEDDT");
        for (const char* c : {"NRIGA", "CODICEARTICOLO", "CODICEARTICOLOCLIFOR", "DESCRIZIONE", "QUANTITAINCIFRE",
                              "RIFMOVORD", "SERIALE"})
            imp.Colonne.push_back({QString::fromLatin1(c), QString::fromLatin1(c)});
        auto r = std::make_unique<TRigheDocumento>(ctx->IBDatabase1, ctx->IBTransaction1, stato, imp);
        r->Prepara();
        r->Carica(QString::number(id));
        return r;
    }
    // Writes the table as text, columns joined by ":" and rows by a space, a null showing as
    // nothing. It reads by row index and does not move the current row, which the recNo check
    // after it relies on.
    static QString righe(plat::Dataset& t, const char* colonne)
    {
        QStringList r;
        for (int i = 0; i < t.recordCount(); ++i) {
            QStringList v;
            for (const QString& c : QString::fromLatin1(colonne).split(QLatin1Char(',')))
                v << t.rowValue(i, t.fieldIndex(c)).toString();
            r << v.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(' '));
    }
    TStatoEditor stato;
};

TEST_F(CopiaRigaTest, CurrentRowCopyGoesRightAfterOrAtTheEndWithoutTheExcludedColumns)
{
    const qint64 id = nota(false);
    riga(false, id, 1, "A", "Prima", 5, 1);
    riga(false, id, 2, "B", "Seconda", 2, 1);
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 9, SERIALE = 'S1', CODICEARTICOLOCLIFOR = 'CF' WHERE NRIGA = 1"));
    auto r = core(id);
    plat::MemTable& t = r->TableTesto;
    // The copy has to carry these values although the fields are locked for typing.
    t.fieldByName(QStringLiteral("CODICEARTICOLO")).readOnly = true;
    t.fieldByName(QStringLiteral("CODICEARTICOLOCLIFOR")).readOnly = true;

    t.first();
    TCopiaRiga c;
    c.Escluse = {QStringLiteral("QUANTITAINCIFRE"), QStringLiteral("SERIALE")};
    c.SubitoDopo = true;
    DuplicaRigaCorrente(*r, c);
    EXPECT_TRUE(t.isEditing()) << "left for the caller to complete";
    t.post();
    // The copy takes number 2 and the old row 2 becomes 3. Quantity and serial are empty because
    // they were excluded, while the order reference 9 is still copied.
    EXPECT_EQ(righe(t, "NRIGA,CODICEARTICOLO,CODICEARTICOLOCLIFOR,QUANTITAINCIFRE,RIFMOVORD,SERIALE"),
              QStringLiteral("1:A:CF:5:9:S1 2:A:CF::9: 3:B::2::"));
    EXPECT_EQ(t.recNo(), 1);

    // At the end, without the order reference; a locked partner's code
    // that may not be written stays empty.
    t.first();
    // Added to the two exclusions already set, so the second copy leaves out three columns.
    c.Escluse << QStringLiteral("RIFMOVORD");
    c.SubitoDopo = false;
    c.CodiceCliForScrivibile = false;
    int nuove = 0;
    // The copy gets its row from this callback when one is set, so the callback must really add
    // the row and not just count.
    c.NuovaRiga = [&] {
        ++nuove;
        r->NuovaRiga();
    };
    DuplicaRigaCorrente(*r, c);
    t.post();
    EXPECT_EQ(nuove, 1) << "the editor's own new-row step";
    // Row 4 comes from row 1, which had CF and 9: the first is withheld by CodiceCliForScrivibile,
    // the second by the exclusion.
    EXPECT_EQ(righe(t, "NRIGA,CODICEARTICOLO,CODICEARTICOLOCLIFOR,RIFMOVORD"),
              QStringLiteral("1:A:CF:9 2:A:CF:9 3:B:: 4:A::"));
}

TEST(CopiaRecord, RecordCopyTakesEveryFieldAppendedOrBeforeTheCurrent)
{
    plat::MemTable t;
    t.addField(QStringLiteral("N"), plat::FieldType::Integer);
    t.addField(QStringLiteral("T"), plat::FieldType::Text, 10);
    t.open();
    for (int i = 1; i <= 2; ++i) {
        t.append();
        t.fieldByName(QStringLiteral("N")).setValue(i);
        t.fieldByName(QStringLiteral("T")).setValue(QStringLiteral("r%1").arg(i));
        t.post();
    }
    t.fieldByName(QStringLiteral("T")).readOnly = true;
    t.first();
    DuplicaRecordCorrente(t);
    EXPECT_EQ(t.recNo(), 2);
    // Unlike the command copy, this one posts its own record.
    EXPECT_FALSE(t.isEditing());
    t.moveTo(1);
    // The table is r1 r2 r1 here. Copying the r2 at position 1 before itself puts the new record
    // at 1 and pushes the source to 2, giving r1 r2 r2 r1.
    DuplicaRecordCorrente(t, TPosizioneCopia::PrimaDellaCorrente);
    EXPECT_EQ(t.recNo(), 1);
    QStringList v;
    for (int i = 0; i < t.recordCount(); ++i) v << t.rowValue(i, 1).toString();
    EXPECT_EQ(v.join(QLatin1Char(' ')), QStringLiteral("r1 r2 r2 r1"));
}

} // namespace
