// The bank checks on the instalments of an editing session: what must be
// set before a bank-receipt file, the findings per instalment, and the
// bank data that differ from the customers'.
#include <QDate>

#include "accounting/instalments/tests/SessioneScadenze.h"
#include "framework/util/Avviso.h"

using namespace warf;
using prova_scadenze::SessioneScadenze;

namespace {

// The findings, one line each: person, instalment, B(locking) or
// W(arning), message.
std::string testi(const ArrayOfSegnalazioniScad& s)
{
    // The findings keep the order in which the check added them, so a comparison covers the
    // sequence as well as the content. Plain strings also let a failed comparison print readable
    // text.
    QStringList r;
    for (const TSegnalazioniScad& x : s)
        r << QStringLiteral("%1|%2|%3|%4")
                 .arg(x.CodicePersona)
                 .arg(x.NumeroRata)
                 .arg(QLatin1Char(x.Bloccante ? 'B' : 'W'))
                 .arg(x.Messaggio);
    return r.join(QLatin1Char('\n')).toStdString();
}
std::string righe(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

// Builds the columns of one instalment; an empty QVariant leaves a column without a value. The
// alternative payer is empty unless a test gives one.
ParametriSql rata(int numero, const QVariant& persona, const QVariant& abi, const QVariant& cab,
                  const QVariant& alternativo = QVariant())
{
    // Date and number are the same in each row, so the findings can be told apart by person and
    // instalment; one test checks that both values reach the finding.
    return {{QStringLiteral("DATADOCUMENTO"), QDate(2025, 5, 2)},
            {QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("301")},
            {QStringLiteral("NUMERORATA"), numero},
            {QStringLiteral("CODICEPERSONA"), persona},
            {QStringLiteral("CODICEPERSONAALTERNATIVO"), alternativo},
            {QStringLiteral("CODICEBANCAABI"), abi},
            {QStringLiteral("CODICESPORTELLOCAB"), cab}};
}

} // namespace

// Adds to the session fixture the customers and settings the bank-receipt check reads. The bank
// codes and company data are left unset in SetUp, because one test needs to see them missing; a
// test that wants to reach the findings calls dittaCompleta first.
class ControlliRiBa : public SessioneScadenze {
protected:
    void SetUp() override
    {
        // The base must run first: the statements below need the archive it prepares.
        SessioneScadenze::SetUp();
        // Customers identified by one code each, and one by none.
        a.sql(QStringLiteral("UPDATE CLIENTI SET PI = '01234567890' WHERE CODICE = '1000'"));
        // The three tax columns are covered one each: PI for 1000, PIESTERA for 1002 and CF for
        // 1003. Customer 1001 gets none and is the one reported for it.
        a.sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, PIESTERA) VALUES ('1002', 'Müller GmbH', 'DE123456789')"));
        a.sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CF) VALUES ('1003', 'Mario Verdi', 'VRDMRA70A01H501X')"));
    }
    // The bank and company data the file needs, all set.
    void dittaCompleta()
    {
        a.sql(QStringLiteral("UPDATE BANCHE SET CODICEBANCAABI = '05034', CODICESPORTELLOCAB = '11101' WHERE CODICE = 1"));
        // Sets the tax code but not the VAT number. The test of the missing data sets the VAT
        // number alone, so together they show that either one is enough.
        for (const char* p : {"FTE_RagSocCedente", "FTE_IndirizzoCedente", "FTE_CapCedente", "FTE_CittaCedente",
                              "FTE_ProvinciaCedente", "FTE_CFCedente"})
            Ctx().SettaValoreTabX(QLatin1String(p), QStringLiteral("x"), false);
    }
};

TEST_F(ControlliRiBa, MissingCompanyDataStopsTheCheckBeforeAnyFinding)
{
    // An instalment without a person gives one finding, which shows at the end that the check got
    // past the company data.
    riga(1, rata(1, QVariant(), QVariant(), QVariant()));
    const auto messaggio = [&](qint32 banca) {
        // The list starts with one element, so finding it empty in the catch proves that the check
        // clears it before it throws.
        ArrayOfSegnalazioniScad s{TSegnalazioniScad{}};
        try {
            dm->CheckRiBa(banca, sessione, {1}, s);
        } catch (const EAvviso& e) {
            EXPECT_TRUE(s.isEmpty()) << e.text().toStdString();
            return e.text().toStdString();
        }
        // Reached when nothing is thrown; the number of findings becomes part of the compared
        // text.
        return QStringLiteral("nessun errore, %1 segnalazioni").arg(s.size()).toStdString();
    };
    EXPECT_EQ(messaggio(9), "Attenzione: Codice ns. banca \"9\" non trovato");
    EXPECT_EQ(messaggio(1), "Attenzione: ABI e/o CAB ns. banca (\"1\") mancanti");
    // With the ABI alone the message stays the same: both codes are required.
    a.sql(QStringLiteral("UPDATE BANCHE SET CODICEBANCAABI = '05034' WHERE CODICE = 1"));
    EXPECT_EQ(messaggio(1), "Attenzione: ABI e/o CAB ns. banca (\"1\") mancanti");
    a.sql(QStringLiteral("UPDATE BANCHE SET CODICESPORTELLOCAB = '11101' WHERE CODICE = 1"));
    // The order of these pairs is the order in which the check looks at the parameters. Each round
    // expects the message for the first one still missing and then sets it, so moving a pair would
    // make the test fail.
    const char* passi[][2] = {
        {"FTE_RagSocCedente", "Attenzione: Ragione Sociale ditta non impostata"},
        {"FTE_IndirizzoCedente", "Attenzione: Indirizzo ditta non impostato"},
        {"FTE_CapCedente", "Attenzione: Cap ditta non impostato"},
        {"FTE_CittaCedente", "Attenzione: Città ditta non impostata"},
        {"FTE_ProvinciaCedente", "Attenzione: Provincia ditta non impostata"},
        {"FTE_PICedente", "Attenzione: Partita IVA e Codice Fiscale non impostati"},
    };
    for (const auto& [parametro, testo] : passi) {
        EXPECT_EQ(messaggio(1), testo);
        Ctx().SettaValoreTabX(QLatin1String(parametro), QStringLiteral("x"), false);
    }
    // The VAT number alone is enough.
    EXPECT_EQ(messaggio(1), "nessun errore, 1 segnalazioni");
}

TEST_F(ControlliRiBa, FindingsOfThePayersAndOfTheBankCodes)
{
    dittaCompleta();
    const QVariant nullo;
    // A complete row: it gives no finding, so the first one reported is for instalment 2.
    riga(1, rata(1, QStringLiteral("1000"), QStringLiteral("05034"), QStringLiteral("11101")));
    // A four-character ABI is a warning, whereas the three-character ABI and four-character CAB of
    // the next row block.
    riga(2, rata(2, QStringLiteral("1000"), QStringLiteral("0306"), QStringLiteral("11101")));
    riga(3, rata(3, QStringLiteral("1000"), QStringLiteral("306"), QStringLiteral("1234")));
    riga(4, rata(4, QStringLiteral("1002"), QStringLiteral("030600"), nullo));
    riga(5, rata(5, QStringLiteral("1003"), nullo, QStringLiteral("11101")));
    // Valid bank codes here and in the next row leave the missing tax data as the single finding.
    // The unknown 9999 gets that same message, not the "not found" one.
    riga(6, rata(6, QStringLiteral("1001"), QStringLiteral("05034"), QStringLiteral("11101")));
    riga(7, rata(7, QStringLiteral("9999"), QStringLiteral("05034"), QStringLiteral("11101")));
    // Rows 8 and 10 carry the same two customers in swapped roles, so the switch for the
    // alternative payer moves the finding from one to the other.
    riga(8, rata(8, QStringLiteral("1001"), QStringLiteral("05034"), QStringLiteral("11101"), QStringLiteral("1000")));
    // Without a person a single finding is expected, although both bank codes are missing too.
    riga(9, rata(9, nullo, nullo, nullo));
    riga(10, rata(10, QStringLiteral("1000"), QStringLiteral("05034"), QStringLiteral("11101"), QStringLiteral("1001")));
    // Key 99 has no row. It is still reported, with instalment 0 and no document data, and its
    // place at the end follows the order of the keys.
    const ArrayOfInteger chiavi{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99};
    const QStringList comuni = {
        QStringLiteral("1000|2|W|Codice ABI \"0306\" incompleto"),
        QStringLiteral("1000|3|B|Codice ABI \"306\" errato"),
        QStringLiteral("1000|3|B|Codice CAB \"1234\" errato"),
        QStringLiteral("1002|4|B|Codice ABI \"030600\" errato"),
        QStringLiteral("1002|4|B|Codice CAB mancante"),
        QStringLiteral("1003|5|B|Codice ABI mancante"),
        QStringLiteral("1001|6|B|Codice cliente \"1001\" privo di identificativi fiscali"),
        QStringLiteral("9999|7|B|Codice cliente \"9999\" privo di identificativi fiscali"),
    };
    const QString senzaPersona = QStringLiteral("|9|B|Codice cliente \"\" non trovato in anagrafica");
    const QString senzaRiga = QStringLiteral("|0|B|Codice cliente \"\" non trovato in anagrafica");

    ArrayOfSegnalazioniScad s;
    dm->CheckRiBa(1, sessione, chiavi, s);
    EXPECT_EQ(testi(s), righe(comuni + QStringList{QStringLiteral("1001|8|B|Codice cliente \"1001\" privo di "
                                                                  "identificativi fiscali"),
                                                   senzaPersona, senzaRiga}));
    ASSERT_FALSE(s.isEmpty());
    EXPECT_EQ(s.front().DataDocumento, QDate(2025, 5, 2));
    EXPECT_EQ(s.front().NumeroDocumento, QStringLiteral("301"));
    EXPECT_FALSE(s.back().DataDocumento.isValid());
    EXPECT_TRUE(s.back().NumeroDocumento.isEmpty());

    // With the alternative payer switched on, 1000 pays instalment 8 and
    // 1001 instalment 10.
    Ctx().SettaValoreTabX(QStringLiteral("AbilitaCodPersAlternativo"), QStringLiteral("1"), false);
    // The list still holds the findings of the first run; comparing it whole shows that the check
    // starts it afresh. Instalment 10 now reports 1001, the payer, instead of the customer on the
    // row.
    dm->CheckRiBa(1, sessione, chiavi, s);
    EXPECT_EQ(testi(s), righe(comuni + QStringList{senzaPersona,
                                                   QStringLiteral("1001|10|B|Codice cliente \"1001\" privo di "
                                                                  "identificativi fiscali"),
                                                   senzaRiga}));
}

TEST_F(SessioneScadenze, BankDataThatDifferFromTheCustomersAreWarnedAbout)
{
    // The customer's description is stored with an acute accent, the instalment's with an
    // apostrophe. Row 1 gets no warning about the description, so the two signs count as equal.
    // This check also runs without the bank and company data that CheckRiBa demands.
    a.sql(QStringLiteral("UPDATE CLIENTI SET DESCRIZIONEBANCA = 'Banca d´Alba', CODICEBANCAABI = '05035', "
                         "CODICESPORTELLOCAB = '11101' WHERE CODICE = '1000'"));
    // Descriptions are read as UTF-8 because they may hold characters outside ASCII. The
    // instalment number is 1 in each row, so the expected lines differ by person and message.
    const auto conBanca = [](const char* persona, const char* descrizione, const char* abi, const char* cab) {
        return ParametriSql{{QStringLiteral("DATADOCUMENTO"), QDate(2025, 5, 2)},
                            {QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("301")},
                            {QStringLiteral("NUMERORATA"), 1},
                            {QStringLiteral("CODICEPERSONA"), QLatin1String(persona)},
                            {QStringLiteral("DESCRIZIONEBANCA"), QString::fromUtf8(descrizione)},
                            {QStringLiteral("CODICEBANCAABI"), QLatin1String(abi)},
                            {QStringLiteral("CODICESPORTELLOCAB"), QLatin1String(cab)}};
    };
    riga(1, conBanca("1000", "Banca d'Alba", "05034", "11101"));
    riga(2, conBanca("1000", "Banca di Asti", "05035", "22202"));
    riga(3, conBanca("1001", "Qualunque", "1", "2"));  // no bank data of the customer: nothing to compare
    riga(4, conBanca("7777", "Banca d'Alba", "05035", "11101"));
    ArrayOfSegnalazioniScad s;
    // Findings follow the keys as passed, so 7777 comes first. An unknown customer gives one
    // warning and no comparisons; row 2 gives two, since just its ABI matches. Key 99 adds nothing
    // here, unlike in CheckRiBa.
    dm->CheckDiscrepanzeDatiBancari(sessione, {4, 1, 2, 3, 99}, s);
    EXPECT_EQ(testi(s), righe(QStringList{
                            QStringLiteral("7777|1|W|Cliente \"7777\" non codificato"),
                            QStringLiteral("1000|1|W|Codice ABI diverso tra la scadenza (\"05034\") e l'anagrafica "
                                           "cliente (\"05035\")"),
                            QStringLiteral("1000|1|W|Descrizione banca diversa tra la scadenza (\"Banca di Asti\") e "
                                           "l'anagrafica cliente (\"Banca d´Alba\")"),
                            QStringLiteral("1000|1|W|Codice CAB diverso tra la scadenza (\"22202\") e l'anagrafica "
                                           "cliente (\"11101\")"),
                        }));
}
