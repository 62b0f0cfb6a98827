// The explosion of a bill and the bill grid's statement, on bills of
// several shapes in a real archive.
#include <gtest/gtest.h>

#include "articles/bom/EsplosioneDistinta.h"
#include "platform/db/Query.h"
#include "platform/db/Database.h"
#include "framework/context/TabXForm.h"
#include "framework/entry/Apertura.h"
#include "testing/articles/ArticoliProva.h"

using namespace warf;
using namespace warf::distinta;

namespace {

struct Distinte {
    Distinte() : a(false), db((*a.modulo())->Contesto()->IBDatabase1), tr(&db) { tr.start(); }
    void riga(const QString& art, const QString& est, int n, const QString& comp, const QString& estComp = QString())
    {
        a.exec(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                              "ESTENSIONECODICECOMP, QUANTITACOMPONENTE) VALUES ('%1', '%2', %3, '%4', %5, %3)")
                   .arg(art, est).arg(n).arg(comp, estComp.isEmpty() ? QStringLiteral("NULL") : "'" + estComp + "'"));
    }
    void riapri() { tr.commit(); tr.start(); }
    // The grid as "L1/L2/...:COMPONENT:LIVELLO" lines.
    QStringList griglia(const TTestoDistinta& t)
    {
        plat::Query q(&db, &tr);
        ImpostaIstruzione(q, t.Sql, t.Parametri);
        q.open();
        QStringList r;
        for (q.first(); !q.eof(); q.next()) {
            QStringList l;
            for (int i = 1; i <= 5; ++i)
                if (q.findField(QStringLiteral("L%1").arg(i)) && !q.fieldByName(QStringLiteral("L%1").arg(i)).asString().isEmpty())
                    l << q.fieldByName(QStringLiteral("L%1").arg(i)).asString();
            if (q.findField("NRIGA")) l << q.fieldByName("NRIGA").asString();
            r << l.join("/") + ":" + q.fieldByName("CODICECOMPONENTE").asString() +
                     (q.findField("LIVELLO") ? ":" + q.fieldByName("LIVELLO").asString() : QString());
        }
        return r;
    }
    testing_support::ArticoliProva a;
    plat::Database& db;
    plat::Transaction tr;
};

} // namespace

TEST(EsplosioneDistinta, SingleLevelTextIgnoresTheLimitAndCountsNothing)
{
    Distinte d;
    d.riga("A", "0", 1, "B");
    d.riga("B", "0", 1, "C");
    d.riapri();
    const TTestoDistinta t0 = ComponiDistinta(d.db, d.tr, "A", "", 0, false);
    const TTestoDistinta t3 = ComponiDistinta(d.db, d.tr, "A", "", 3, false);
    EXPECT_EQ(t0.Sql, t3.Sql);
    EXPECT_EQ(t0.Righe, 0);
    EXPECT_EQ(t0.Livelli, 1);
    EXPECT_EQ(d.griglia(t0), QStringList{"1:B"});
}

TEST(EsplosioneDistinta, ShapesOfMultiLevelBills)
{
    Distinte d;
    // NOBILL: no rows. FLAT: components without bills. DEEP: 3 levels,
    // rows 10 and 2 under one parent. X and Y hold each other.
    d.riga("FLAT", "0", 1, "P1");
    d.riga("FLAT", "0", 2, "P2");
    d.riga("DEEP", "0", 1, "SUB");
    d.riga("DEEP", "0", 2, "P1");
    d.riga("SUB", "0", 2, "P2");
    d.riga("SUB", "0", 10, "SUB2");
    d.riga("SUB2", "0", 1, "P3");
    d.riga("X", "S", 1, "Y");
    d.riga("Y", "0", 1, "X", "S");
    d.riapri();
    plat::Database& db = d.db;

    const TTestoDistinta nessuna = ComponiDistinta(db, d.tr, "NOBILL", "", 0, true);
    EXPECT_EQ(nessuna.Livelli, 0);
    EXPECT_EQ(nessuna.Righe, 0);
    EXPECT_TRUE(d.griglia(nessuna).isEmpty());

    const TTestoDistinta piatta = ComponiDistinta(db, d.tr, "FLAT", "", 0, true);
    EXPECT_EQ(piatta.Livelli, 1);
    EXPECT_EQ(piatta.Righe, 2);
    EXPECT_EQ(d.griglia(piatta), (QStringList{"1:P1:L1", "2:P2:L1"}));

    const TTestoDistinta profonda = ComponiDistinta(db, d.tr, "DEEP", "", 0, true);
    EXPECT_EQ(profonda.Livelli, 3);
    EXPECT_EQ(profonda.Righe, 5);
    // Within SUB row 10 comes before row 2 (text order), each row before
    // its descendants.
    EXPECT_EQ(d.griglia(profonda),
              (QStringList{"1:SUB:L1", "1/10:SUB2:L2", "1/10/1:P3:L3", "1/2:P2:L2", "2:P1:L1"}))
        << d.griglia(profonda).join(" ").toStdString();

    // Limit 1: the own rows only, in the plain form.
    const TTestoDistinta uno = ComponiDistinta(db, d.tr, "DEEP", "", 1, true);
    EXPECT_EQ(uno.Livelli, 1);
    EXPECT_EQ(d.griglia(uno), (QStringList{"1:SUB:L1", "2:P1:L1"}));

    // The cycle repeats down to level 5 and stops, in the grid too, each
    // bill found by its component's extension.
    const TTestoDistinta anello = ComponiDistinta(db, d.tr, "X", "S", 0, true);
    EXPECT_EQ(anello.Livelli, 5);
    EXPECT_EQ(d.griglia(anello),
              (QStringList{"1:Y:L1", "1/1:X:L2", "1/1/1:Y:L3", "1/1/1/1:X:L4", "1/1/1/1/1:Y:L5"}));
    int livelli = 0;
    const std::vector<TNodoDist> ciclo = ComponiRiepilogoDist(db, d.tr, "X", "S", 0, livelli);
    ASSERT_EQ(ciclo.size(), 5u);
    EXPECT_EQ(livelli, 5);
    EXPECT_EQ(ciclo[4].L[4], "1");
    EXPECT_EQ(ciclo[4].Articolo, "X");
    EXPECT_EQ(ciclo[1].Articolo, "Y");
    EXPECT_EQ(ciclo[2].EstensioneArticolo, "S");
    EXPECT_EQ(ciclo[0].Componente, "Y");
}

TEST(EsplosioneDistinta, LargeBillOpensWhole)
{
    // 300 rows at level 2 under each of three level-1 rows: no row is cut
    // and the grid's statement stays one short text.
    Distinte d;
    for (int i = 1; i <= 3; ++i) d.riga("GRANDE", "0", i, "MEZZO");
    d.a.exec("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
             "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES ('MEZZO', '0', :I, 'FOGLIA'); "
             "I = I + 1; END END");
    d.riapri();
    const TTestoDistinta t = ComponiDistinta(d.db, d.tr, "GRANDE", "", 0, true);
    EXPECT_EQ(t.Righe, 903);
    EXPECT_EQ(t.Livelli, 2);
    EXPECT_LT(t.Sql.size(), 4000);
    EXPECT_EQ(d.griglia(t).size(), 903);
    int livelli = 0;
    EXPECT_EQ(ComponiRiepilogoDist(d.db, d.tr, "GRANDE", "", 0, livelli).size(), 903u);
}
