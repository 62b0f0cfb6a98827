// Which stock movements still wait for their serials: none of a movement
// that has a serial movement, even one of several units.
#include <gtest/gtest.h>

#include "production/data/RegistroSeriali.h"
#include "production/data/SchemaProduzione.h"
#include "testing/core/TempArchive.h"

using namespace warf;
using testing_support::TempArchive;

TEST(RegistroSeriali, AMovementWithASerialMovementIsSerialised)
{
    TempArchive a;
    Schema s;
    DichiaraMovimentiSeriali(s);
    applySchema(a.db(), s);
    a.execAll({
        QStringLiteral("CREATE TABLE MOVMAG (ID INTEGER, QUANTITA INTEGER)"),
        QStringLiteral("INSERT INTO MOVMAG VALUES (1, 3)"),
        QStringLiteral("INSERT INTO MOVMAG VALUES (4, 3)"),
        // Movement 4 was serialised in part: one unit of its three.
        QStringLiteral("INSERT INTO MOVSERMAG (CODICEMOVIMENTO, CODMOVAGGREGATO) VALUES (GEN_ID(CODICEMOVSERMAGCOUNTER, 1), 4)"),
    });
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LIST(ID) FROM MOVMAG M WHERE ") + CondizioneNonSerializzato(QStringLiteral("M.ID"))),
              QStringLiteral("1"));
    EXPECT_TRUE(MovimentoGiaSerializzato(a.db(), a.tr(), 4));
    EXPECT_FALSE(MovimentoGiaSerializzato(a.db(), a.tr(), 1));
}
