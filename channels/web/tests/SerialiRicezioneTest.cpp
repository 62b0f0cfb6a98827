// The free serials a partner order is given, on a temporary archive: the
// article as the partner names it, in stock on a series of the warehouse,
// never a serial a live portal session of the warehouse holds.
#include "channels/web/SerialiRicezione.h"

#include <gtest/gtest.h>

#include "channels/data/SchemaPortale.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "picking/data/SchemaPicking.h"
#include "testing/documents/ArchivioNote.h"

namespace {

using namespace warf;

// Each test starts from the same stock: one bag and one shoe, spread over two warehouses by the
// lines of their entry documents. The day is fixed as well, so the age of a session never depends
// on the clock. Tests add sessions with presa and read the answer through liberi.
class SerialiRicezioneTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the company step and the inserts below work on the
        // archive it prepares.
        ArchivioNote::SetUp();
        inst.companyStep(QStringLiteral("Portale"), [&] {
            Schema s;
            DichiaraSchemaPicking(s);
            DichiaraSchemaPortale(s);
            inst.applyCompanySchema(s);
        });
        sql("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Filiale')");
        // A serial carries no warehouse of its own. Its row names the line it came in on, and that
        // line's MAGAZZINOCOLLEGATO gives the warehouse: CAR1 leads to 1, CAR2 to 2.
        sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('CAR1', 'DCAR', 4, 1)");
        sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('CAR2', 'DCAR', 4, 2)");
        // The classes GR and SE are also the first four letters of the bag's barcodes, which lets
        // a serial lead to the article; 880012 is the other way in.
        articolo(QStringLiteral("BORSA"), QStringLiteral("NER"), QStringLiteral("CODICE2, CLASSIFICAZIONE1, CLASSIFICAZIONE2"),
                 QStringLiteral("'880012', 'GR', 'SE'"));
        articolo(QStringLiteral("SCARPA"), QString(), QStringLiteral("CODICE2"), QStringLiteral("'770001'"));
        // Five units of the bag on warehouse 1, one on warehouse 2, one sold.
        seriale("GRSE12345678X901", "BORSA", "NER", "CAR1");
        seriale("GRSE12345678Y901", "BORSA", "NER", "CAR1");
        seriale("GRSE12345678Z901", "BORSA", "NER", "CAR1");
        seriale("GRSE12345678A901", "BORSA", "NER", "CAR1");
        // Same article as the others but different digits after GRSE: it is found through 880012
        // and left out when the search starts from a serial with 12345678.
        seriale("GRSE99995678A901", "BORSA", "NER", "CAR1");
        seriale("GRSE12345678B901", "BORSA", "NER", "CAR2");
        seriale("GRSE12345678C901", "BORSA", "NER", "CAR1", 0);
        seriale("SC0000000001", "SCARPA", "", "CAR1");
    }
    void seriale(const char* barcode, const char* articolo, const char* est, const char* linea, int presente = 1)
    {
        // The extension goes in unquoted at %3, so that an empty one is written as NULL and not as
        // an empty text. The first arg fills %1 to %4 in one pass and leaves %5 for the number.
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, "
                           "RIFLINEADOCINGRESSO, PRESENTE) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', '%2', %3, '%4', %5)")
                .arg(QLatin1String(barcode), QLatin1String(articolo),
                     *est ? QStringLiteral("'%1'").arg(QLatin1String(est)) : QStringLiteral("NULL"), QLatin1String(linea))
                .arg(presente));
    }
    // Session `id` of the warehouse in the state, dated `data`, holding the barcode.
    void presa(int id, const char* stato, int magazzino, const QDateTime& data, const char* barcode, int statoRiga = 1)
    {
        // Each call adds a new session with a single row, so a test gives every call its own id,
        // even when two sessions name the same barcode.
        sql(QStringLiteral("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, DATAORAORDINE) VALUES (%1, '%2', %3, '%4')")
                .arg(id)
                .arg(QLatin1String(stato))
                .arg(magazzino)
                .arg(data.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        sql(QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS, QUANTITA) "
                           "VALUES (GEN_ID(P_STOINSCAR, 1), %1, '%2', %3, 1)")
                .arg(id)
                .arg(QLatin1String(barcode))
                .arg(statoRiga));
    }
    QStringList liberi(const ArticoloRicezione& a, int quanti, qint64 magazzino = 1)
    {
        TTabXForm** ctx = contesto(utente);
        return SerialiLiberiRicezione((*ctx)->IBDatabase1, (*ctx)->IBTransaction1, magazzino, a, quanti, oggi);
    }
    const QDate oggi{2027, 1, 1};
};

TEST_F(SerialiRicezioneTest, ArticoloCercatoComeIlPartnerLoNomina)
{
    // Q901 is not in stock: it only points to the bag and its digits, so the four 12345678 serials
    // of warehouse 1 come back, without the one on CAR2 and the sold one. Results are in barcode
    // order and cut to the quantity, as A901 and X901 for two. With the flag true, 770001 finds
    // nothing; a quantity of zero gives an empty list.
    struct Caso {
        ArticoloRicezione articolo;
        int quanti;
        QStringList attesi;
    } casi[] = {
        {ArticoloOrdineWeb(QStringLiteral("880012"), false), 2,
         {QStringLiteral("GRSE12345678A901"), QStringLiteral("GRSE12345678X901")}},
        {ArticoloOrdineWeb(QStringLiteral("GRSE12345678Q901"), false), 9,
         {QStringLiteral("GRSE12345678A901"), QStringLiteral("GRSE12345678X901"), QStringLiteral("GRSE12345678Y901"),
          QStringLiteral("GRSE12345678Z901")}},
        {ArticoloOrdineWeb(QStringLiteral("770001"), false), 3, {QStringLiteral("SC0000000001")}},
        {ArticoloOrdineWeb(QStringLiteral("770001"), true), 3, {}},
        {ArticoloOrdineFTP(QStringLiteral("BORSANER"), QStringLiteral("2")), 1, {QStringLiteral("GRSE12345678A901")}},
        {ArticoloOrdineFTP(QStringLiteral("770001"), QStringLiteral("1")), 1, {QStringLiteral("SC0000000001")}},
        {ArticoloOrdineFTP(QStringLiteral("770001"), QStringLiteral("1")), 0, {}},
    };
    for (const Caso& c : casi) EXPECT_EQ(liberi(c.articolo, c.quanti), c.attesi) << c.articolo.codice.toStdString();
}

TEST_F(SerialiRicezioneTest, UnSerialeTenutoDaUnaSessioneVivaDelMagazzinoNonEDato)
{
    // Five past midnight still counts as today, while six in the evening before does not: the two
    // times sit on either side of the change of day.
    const QDateTime ieri(oggi.addDays(-1), QTime(18, 0)), stamattina(oggi, QTime(0, 5));
    presa(1, "AUTORIZZATO", 1, ieri, "GRSE12345678A901");
    presa(2, "CONFERMA AGE", 1, ieri, "GRSE12345678X901");     // sent, not yet confirmed into an order
    presa(3, "PARCHEGGIATO", 1, stamattina, "GRSE12345678Y901");
    presa(4, "PARCHEGGIATO", 1, ieri, "GRSE12345678Z901");     // parked yesterday: free again
    presa(5, "AUTORIZZATO", 2, ieri, "GRSE99995678A901");      // another warehouse's session
    presa(6, "ANNULLATO", 1, ieri, "GRSE99995678A901");
    presa(7, "AUTORIZZATO", 1, ieri, "GRSE12345678Z901", 0);   // a row taken off the session

    // Of the five bags on warehouse 1, sessions 1, 2 and 3 hold A, X and Y. Z is named by a
    // session parked yesterday and by a row with status 0, the 9999 one by another warehouse and
    // by a cancelled session, so both remain free. Asking for nine shows that nothing else slips
    // in.
    EXPECT_EQ(liberi(ArticoloOrdineWeb(QStringLiteral("880012"), false), 9),
              QStringList({QStringLiteral("GRSE12345678Z901"), QStringLiteral("GRSE99995678A901")}));
}

// A classification of many articles is read in groups: the first free
// serials of all of them are given, wherever their article falls.
TEST_F(SerialiRicezioneTest, UnaClassificazioneDiMoltiArticoliDaIPrimiSerialiDiTutti)
{
    // The barcodes run against the article codes: MOD001 gets the ending 199 and MOD150 the ending
    // 050. The lowest serials therefore sit on the last articles, and a search that stopped at the
    // first group would return the wrong ones.
    sql("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 150) DO BEGIN "
        "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, CLASSIFICAZIONE1, CLASSIFICAZIONE2) VALUES "
        "(GEN_ID(IDANAMAGCOUNTER, 1), 'MOD' || LPAD(:I, 3, '0'), 'Modello', 'PZ', 22, 'GR', 'SE'); "
        "INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, RIFLINEADOCINGRESSO, PRESENTE) VALUES "
        "(GEN_ID(CODICEANASERMAGCOUNTER, 1), 'GRSE12345678A901' || LPAD(200 - :I, 3, '0'), 'MOD' || LPAD(:I, 3, '0'), "
        "'CAR1', 1); I = I + 1; END END");
    // The bag's own A901 comes first because it is the beginning of all the longer barcodes; 050
    // and 051 belong to MOD150 and MOD149.
    EXPECT_EQ(liberi(ArticoloOrdineWeb(QStringLiteral("GRSE12345678Q901"), false), 3),
              QStringList({QStringLiteral("GRSE12345678A901"), QStringLiteral("GRSE12345678A901050"),
                           QStringLiteral("GRSE12345678A901051")}));
}

} // namespace
