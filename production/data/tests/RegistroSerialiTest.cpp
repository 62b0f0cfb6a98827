// How stock movements meet the serial register: the units of a quantity,
// the causals of a company's list and the movements that have their serials
// already.
#include <gtest/gtest.h>

#include "platform/db/Statement.h"
#include "production/data/RegistroSeriali.h"
#include "production/data/SchemaProduzione.h"
#include "testing/core/TempArchive.h"

using namespace warf;
using testing_support::TempArchive;

TEST(RegistroSeriali, UnitsOfAQuantityRoundHalvesToEven)
{
    const struct {
        double quantita;
        int unita;
    } casi[] = {
        {2.4, 2}, {2.5, 2}, {3.5, 4}, {0.4, 0}, {0.5, 0}, {1.5, 2}, {3, 3}, {2.6, 3}, {0, 0}, {-2, 0},
    };
    for (const auto& c : casi) EXPECT_EQ(UnitaSeriali(c.quantita), c.unita) << c.quantita;
}

TEST(RegistroSeriali, ACausalListKeepsItsFirst23FieldsWithoutBlanks)
{
    const struct {
        const char* lista;
        QStringList causali;
    } casi[] = {
        {"", {}},
        {" ; ;", {}},
        {"CS1", {"CS1"}},
        {" C S1 ;;CS2; ", {"CS1", "CS2"}},
        // The 24th field is past the list's end.
        {"A1;A2;A3;A4;A5;A6;A7;A8;A9;B1;B2;B3;B4;B5;B6;B7;B8;B9;C1;C2;C3;C4;C5;C6",
         {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9",
          "C1", "C2", "C3", "C4", "C5"}},
    };
    for (const auto& c : casi) EXPECT_EQ(LeggiListaCausali(QString::fromLatin1(c.lista)), c.causali) << c.lista;
}

// The conditions select what the rules say on real movements: the list's
// causals bound (a quote in a causal is a value, not statement text), an
// empty list the movements without causal, and no movement that has a
// serial movement, even one of several units.
TEST(RegistroSeriali, TheConditionsSelectTheMovementsStillToSerialise)
{
    TempArchive a;
    Schema s;
    DichiaraMovimentiSeriali(s);
    applySchema(a.db(), s);
    a.execAll({
        QStringLiteral("CREATE TABLE MOVMAG (ID INTEGER, CAUSALE VARCHAR(3))"),
        QStringLiteral("INSERT INTO MOVMAG VALUES (1, 'CS1')"),
        QStringLiteral("INSERT INTO MOVMAG VALUES (2, 'CS2')"),
        QStringLiteral("INSERT INTO MOVMAG VALUES (3, NULL)"),
        QStringLiteral("INSERT INTO MOVMAG VALUES (4, 'CS1')"),
        QStringLiteral("INSERT INTO MOVMAG VALUES (5, 'X''Y')"),
        // Movement 4 was serialised in part: one unit of its quantity.
        QStringLiteral("INSERT INTO MOVSERMAG (CODICEMOVIMENTO, CODMOVAGGREGATO) VALUES (GEN_ID(CODICEMOVSERMAGCOUNTER, 1), 4)"),
    });
    const auto selezionati = [&](const QString& lista) {
        const CondizioneCausali c = CondizioneListaCausali(lista, QStringLiteral("M.CAUSALE"), QStringLiteral("C"));
        plat::Statement st(&a.db(), &a.tr());
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT M.ID FROM MOVMAG M WHERE ") + c.sql +
                              QStringLiteral(" AND ") + CondizioneNonSerializzato(QStringLiteral("M.ID")) +
                              QStringLiteral(" ORDER BY M.ID)"),
                          c.parametri);
        st.execQuery();
        const QString r = st.field(0).asString();
        st.close();
        return r;
    };
    EXPECT_EQ(selezionati(QStringLiteral(" CS1 ;CS2")), QStringLiteral("1,2"));
    EXPECT_EQ(selezionati(QString()), QStringLiteral("3"));
    EXPECT_EQ(selezionati(QStringLiteral("X'Y")), QStringLiteral("5"));

    EXPECT_TRUE(MovimentoGiaSerializzato(a.db(), a.tr(), 4));
    EXPECT_FALSE(MovimentoGiaSerializzato(a.db(), a.tr(), 1));
}
