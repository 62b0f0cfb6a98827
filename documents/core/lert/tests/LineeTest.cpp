// The warehouse of a document's line with its caption and opening, the
// agent of an article's classification in a customer's zone, and the lines
// barred to a user.
#include <QHash>
#include <functional>

#include "documents/core/lert/tests/ArchivioDocumenti.h"

namespace {

// The module keeps the opening it finds: only the warehouse is set.
class Linee : public DocumentiConArticoli {
protected:
    // The constructor runs before the fixture's SetUp, so the null opening is already in place
    // when the inherited preparation starts.
    Linee() { aperturaCorrente = QString(); }
};

TEST_F(Linee, WarehouseAndCaptionOfTheLineOrTheHeader)
{
    // OC1 is linked to warehouse 2 and OC2 to none. DDT 7 shares its ID with ORDC 7 but sits on
    // the other line, so a lookup in the wrong table would give a visibly different warehouse.
    sql("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO) VALUES ('OC1', 'ORDC', 2)");
    sql("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO) VALUES ('OC2', 'ORDC', NULL)");
    sql("INSERT INTO ORDC (ID, LINEA) VALUES (7, 'OC1')");
    sql("INSERT INTO ORDC (ID, LINEA) VALUES (8, 'OC2')");
    sql("INSERT INTO ORDC (ID, LINEA) VALUES (9, NULL)");
    sql("INSERT INTO ORDC (ID, LINEA) VALUES (10, 'SPARITA')");
    sql("INSERT INTO DDT (ID, LINEA) VALUES (7, 'OC2')");

    const QString collegato = "MAGAZZINO: 2 (COLLEGATO ALLA LINEA)";
    const QString corrente = "MAGAZZINO: 1 (MAGAZZINO CORRENTE)";
    struct Caso {
        const char* linea;
        const char* tabella;
        const char* id;
        const char* magazzino;
        QString etichetta;
    };
    // Two kinds of failure are kept apart. Once a line name is known, even one absent from LINEE
    // such as SPARITA, the answer falls back on the current warehouse 1. When no line name can be
    // found, both texts come back empty.
    const Caso casi[] = {
        {"OC1", "", "", "2", collegato},
        {"", "ORDC", "7", "2", collegato},
        {"OC1", "DDT", "7", "2", collegato},  // the line given wins over the header
        {"OC2", "", "", "1", corrente},
        {"", "ORDC", "8", "1", corrente},
        {"", "ddt", "7", "1", corrente},
        {"NONCE", "", "", "1", corrente},     // a line that does not exist
        {"", "ORDC", "10", "1", corrente},
        {"", "ORDC", "9", "", ""},            // header without line
        {"", "ORDC", "99", "", ""},           // no such header
        {"", "", "", "", ""},
        {"", "ANAMAG", "7", "", ""},          // only header tables are read
        {"", "ORDC WHERE 1=1 --", "7", "", ""},
        {"", "ORDC", "7 OR 1=1", "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1|%2|%3").arg(c.linea, c.tabella, c.id).toStdString());
        // Both start from a text that is never expected, so the cases that want an empty result
        // prove that the methods overwrite their output.
        QString magazzino = "x", etichetta = "x";
        dm().MagazzinoLinea(c.linea, c.tabella, c.id, magazzino);
        dm().MagazzinoLineaLabel(c.linea, c.tabella, c.id, etichetta);
        EXPECT_EQ(magazzino, c.magazzino);
        EXPECT_EQ(etichetta, c.etichetta);
    }
}

TEST_F(Linee, LatestOpeningOfAWarehouse)
{
    // The date decides, not the number: opening 4 of 2025 beats opening 9 of 2024. Opening 12 is
    // newer still but belongs to warehouse 1, so it shows that the warehouse is filtered.
    sql("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (2, 9, '2024-01-01')");
    sql("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (2, 4, '2025-01-01')");
    sql("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 12, '2026-01-01')");
    EXPECT_EQ(dm().AperturaMagazzino("2"), "4");
    // A warehouse without openings yields the text 0, not an empty string.
    EXPECT_EQ(dm().AperturaMagazzino("3"), "0");
    EXPECT_EQ(dm().AperturaMagazzino("2 OR 1=1"), "0");
    EXPECT_EQ(dm().AperturaMagazzino(""), "0");
}

TEST_F(Linee, AgentOfTheClassificationInTheCustomerZone)
{
    // Articles and customers hold descriptions, while CLASSZONAAGE holds codes, so both sides need
    // translating. For A1 and C1: SCARPE becomes 10, NORD becomes Z1, and the pair (10, Z1) gives
    // AG1.
    sql("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE) VALUES (10, 'SCARPE')");
    sql("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE) VALUES (11, 'BORSE')");
    sql("INSERT INTO CLASSIFICAZIONE3 (CODICE, DESCRIZIONE) VALUES (30, 'INVERNO')");
    // A null est is stored as SQL NULL and an empty one as an empty text. The quotes are added
    // here because the placeholder for the extension has none.
    auto articolo = [&](const char* codice, const char* est, const char* c1, const char* c3) {
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CLASSIFICAZIONE1, CLASSIFICAZIONE3) VALUES "
                           "(GEN_ID(IDANAMAGCOUNTER, 1), '%1', %2, '%3', '%4')")
                .arg(codice, est ? QStringLiteral("'%1'").arg(est) : QStringLiteral("NULL"), c1, c3));
    };
    articolo("A1", nullptr, "SCARPE", "INVERNO");
    articolo("A1", "XL", "BORSE", "INVERNO");
    articolo("A2", "", "SCARPE", "INVERNO");       // the empty text is not "no extension"
    articolo("A3", nullptr, "CAPPELLI", "ESTATE");  // classifications not in the lists
    sql("INSERT INTO ZONE (CODICE, DESCRIZIONE) VALUES ('Z1', 'NORD')");
    sql("INSERT INTO ZONE (CODICE, DESCRIZIONE) VALUES ('Z2', 'SUD')");
    // Each item is a code followed by its zone already written as an SQL literal, so that NULL can
    // stay unquoted. ISOLE has no row in ZONE.
    for (const char* c : {"C1,'NORD'", "C2,'SUD'", "C3,'ISOLE'", "C4,NULL"}) {
        const QStringList p = QString::fromLatin1(c).split(',');
        sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, ZONA) VALUES ('%1', %2)").arg(p[0], p[1]));
    }
    sql("INSERT INTO CLASSZONAAGE (CLASSIFICAZIONE, ZONA, AGENTE) VALUES (10, 'Z1', 'AG1')");
    sql("INSERT INTO CLASSZONAAGE (CLASSIFICAZIONE, ZONA, AGENTE) VALUES (10, 'Z2', 'AG2')");
    sql("INSERT INTO CLASSZONAAGE (CLASSIFICAZIONE, ZONA, AGENTE) VALUES (11, 'Z1', 'AG4')");
    sql("INSERT INTO CLASSZONAAGE (CLASSIFICAZIONE, ZONA, AGENTE) VALUES (30, 'Z1', 'AG3')");

    // Each module reads the setting on its own snapshot of the archive.
    warf::TDataModuleLert* m = &dm();
    // A document's rows remember the customer's zone: the same answers,
    // the zone read once per customer.
    QHash<QString, QString> ricordate;
    int letture = 0;
    // The test is on the key's presence, not on the value, so an empty zone is remembered too and
    // is not read again for C3, C4 or C9.
    const warf::TMemoLetture memo = [&](const QString& chiave, const std::function<QString()>& leggi) {
        if (!ricordate.contains(chiave)) {
            ++letture;
            ricordate.insert(chiave, leggi());
        }
        return ricordate.value(chiave);
    };
    bool ricorda = false;
    // The lambda captures by reference: later changes to m and ricorda take effect without
    // redefining it. With ricorda false it passes an empty function, which means no memory.
    auto agente = [&](const QString& codice, const QString& est, const QString& cliente) {
        QString a = "x";
        m->RicavaAgenteZona(codice, est, cliente, a, nullptr, ricorda ? memo : warf::TMemoLetture());
        return a;
    };
    for (const bool r : {false, true}) {
        SCOPED_TRACE(r ? "zone remembered" : "zone read each time");
        ricorda = r;
        // No setting: the first list.
        EXPECT_EQ(agente("A1", "", "C1"), "AG1");
        EXPECT_EQ(agente("A1", "", "C2"), "AG2");
        EXPECT_EQ(agente("A1", "XL", "C1"), "AG4");
        EXPECT_EQ(agente("A1", "XL", "C2"), "");    // no assignment
        // An empty extension in the call stands for NULL in the archive, hence A1 is found above
        // while A2, stored with an empty text, is not.
        EXPECT_EQ(agente("A2", "", "C1"), "");      // only the NULL extension
        EXPECT_EQ(agente("A3", "", "C1"), "");      // classification missing
        EXPECT_EQ(agente("A9", "", "C1"), "");      // article missing
        EXPECT_EQ(agente("A1", "", "C3"), "");      // zone missing
        EXPECT_EQ(agente("A1", "", "C4"), "");      // customer without zone
        EXPECT_EQ(agente("A1", "", "C9"), "");      // customer missing
        EXPECT_EQ(agente("A1' OR ''='", "", "C1"), "");
        EXPECT_EQ(agente("A1", "", "C1' --"), "");
    }
    // The first pass never uses the memory, so the count comes from the second alone: twelve calls
    // for six distinct customer codes.
    EXPECT_EQ(letture, 6) << "C1, C2, C3, C4, C9 and the quoted code, once each";
    // Zones are no longer taken from ricordate, so the modules created below read them on their
    // own.
    ricorda = false;

    // Setting 3 moves the lookup to CLASSIFICAZIONE3: INVERNO becomes 30, which is assigned only
    // in Z1. C1 therefore gets AG3 and C2 nothing.
    impostazione("ClassificazionePerZonaAgente", "3");
    m = &modulo();
    EXPECT_EQ(agente("A1", "", "C1"), "AG3");
    EXPECT_EQ(agente("A1", "", "C2"), "");
    // A setting that names no usable list gives no agent. It does not fall back on the first list,
    // as a missing setting does, and a text that merely begins with 1 does not count as 1.
    sql("UPDATE TABX SET TESTO = '17' WHERE NOME = 'ClassificazionePerZonaAgente'");
    m = &modulo();
    EXPECT_EQ(agente("A1", "", "C1"), "");
    sql("UPDATE TABX SET TESTO = '1 UNION' WHERE NOME = 'ClassificazionePerZonaAgente'");
    m = &modulo();
    EXPECT_EQ(agente("A1", "", "C1"), "");
}

TEST_F(Linee, ExcludedLinesOfTheUserByKind)
{
    sql("INSERT INTO LINEE (NOME, TIPO) VALUES ('OC1', 'ORDC')");
    sql("INSERT INTO LINEE (NOME, TIPO) VALUES ('DT1', 'DDT')");
    EXPECT_FALSE(modulo().EsclusioneLinee("ORDC"));
    // Only the first of these rows should count for ORDC. The second belongs to another user code,
    // and the third names a line that is not in LINEE and so has no kind.
    sql(QStringLiteral("INSERT INTO LINEEUTENTIESCLUSI (CODICEUTENTE, LINEA) VALUES ('%1', 'OC1')").arg(utente));
    sql(QStringLiteral("INSERT INTO LINEEUTENTIESCLUSI (CODICEUTENTE, LINEA) VALUES ('%1', 'DT1')").arg(utente + 1));
    sql(QStringLiteral("INSERT INTO LINEEUTENTIESCLUSI (CODICEUTENTE, LINEA) VALUES ('%1', 'SPARITA')").arg(utente));
    EXPECT_TRUE(dm().EsclusioneLinee("ORDC"));
    EXPECT_FALSE(dm().EsclusioneLinee("DDT"));   // another user's exclusion
    EXPECT_FALSE(dm().EsclusioneLinee("FT"));
    // The kind is compared with its case, unlike the table name in the warehouse test, where ddt
    // is accepted.
    EXPECT_FALSE(dm().EsclusioneLinee("ordc"));
}

} // namespace
