// A fresh archive takes a launch as a conversion from a document writes it:
// codes and groups from their generators, detail ids taken inside the
// insert, every column of the header, products, materials and processings.
#include <gtest/gtest.h>

#include "production/data/SchemaProduzione.h"
#include "testing/core/TempArchive.h"

using namespace warf;
using testing_support::TempArchive;

TEST(SchemaProduzione, AFreshArchiveTakesALaunchFromADocument)
{
    TempArchive a;
    Schema s;
    DichiaraSchemaProduzione(s);
    applySchema(a.db(), s);

    const QString titolo(50, QLatin1Char('T')); // the longest title a document gives
    a.execAll({
        QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, TITOLO, LINEADOC, IDDOC, DATADOC, NUMERODOC, CODICE_FOR, "
                       "CODICE_CLI, OPERATORE, TIPO, MAGAZZINO, STATUS, SINCROSERIALICONCOMANDA) VALUES "
                       "(GEN_ID(CODICESTOPRODUZCOUNTER, 1), '2024-07-01', '%1', 'DDT1', 12, '2024-07-01', '7', "
                       "'F001', 'C001', 3, NULL, 1, NULL, 1)")
            .arg(titolo),
        QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, ARTICOLO, ESTENSIONE, QUANTITARICHIESTA, "
                       "QUANTITAPRODOTTA, UDM, IDLANCIOMATER, NRIGADOC, VALORE_UNITARIO_DA_COMANDA, LOTTO, SERIALE) "
                       "VALUES ('1', 1, 'P', NULL, 2, 0, 'PZ', GEN_ID(IDLANCIOPRODUZ, 1), 1, 21.125, NULL, NULL)"),
        QStringLiteral("INSERT INTO STOPRODUZMATER (ID, IDLANCIO, DATAORA, OPERATORE, CLASSIFICAZIONE, CODICEPRODUZ, "
                       "CODICEMATER, QUANTITA, UDM, LOTTO, SERIALE, PRODUZ_MULTI, VALORE) VALUES "
                       "(GEN_ID(IDSTOPRODUZMATERCOUNTER, 1), 1, CURRENT_TIMESTAMP, 3, NULL, '1', 'A1', 3, 'KG', "
                       "'00001', '00001X', 1, 12.5)"),
        QStringLiteral("INSERT INTO STOPRODUZLAV (ID, IDLANCIO, DATAORA, OPERATORE, CODICEPRODUZ, CODICELAV, QUANTITA, "
                       "UDM, VALORE) VALUES (GEN_ID(IDSTOPRODUZLAVCOUNTER, 1), 1, CURRENT_TIMESTAMP, 3, '1', 'L1', 2, "
                       "'H', 5)"),
    });
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT P.CODICE || '|' || R.IDLANCIOMATER || '|' || M.ID || '|' || L.ID || '|' || "
                                      "CAST(R.VALORE_UNITARIO_DA_COMANDA AS VARCHAR(20)) || '|' || CHAR_LENGTH(P.TITOLO) "
                                      "FROM STOPRODUZ P JOIN RSTOPRODUZ R ON R.CODICEPRODUZ = P.CODICE "
                                      "JOIN STOPRODUZMATER M ON M.IDLANCIO = R.IDLANCIOMATER "
                                      "JOIN STOPRODUZLAV L ON L.IDLANCIO = R.IDLANCIOMATER")),
              QStringLiteral("1|1|1|1|21.1250|50"));

    // A second run finds everything in place.
    EXPECT_TRUE(applySchema(a.db(), s).empty());
}
