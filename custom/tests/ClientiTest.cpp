// The store network's import and the portal agents' destinations, driven
// as a user does on a temporary archive, with files written by hand.
#include "Strumenti.h"

#include <map>

#include "custom/import/ImpCliZurForm.h"

namespace {

using prova::Strumenti;
using warf::TImpCliZurForm;

// A line of the customer file: every field "(vuoto)" but those given.
QByteArray riga(const std::map<int, const char*>& campi)
{
    QStringList c;
    for (int i = 1; i <= 33; ++i) {
        auto it = campi.find(i);
        c << (it != campi.end() ? QString::fromUtf8(it->second) : QStringLiteral("(vuoto)"));
    }
    return c.join(QLatin1Char(';')).toUtf8() + "\r\n";
}

QByteArray file(std::initializer_list<QByteArray> righe)
{
    QByteArray f = warf::IntestazioneClienti().toUtf8() + "\r\n";
    for (const QByteArray& r : righe) f += r;
    return f;
}

QStringList coda(const QStringList& l, int n) { return l.mid(l.size() - n); }

const QString kClienti = QStringLiteral(
    "SELECT LIST(CODICE || '|' || COALESCE(RAGSOC, '<null>') || '|' || COALESCE(INTESTATARIOFATTURA, '<null>') || '|' || "
    "COALESCE(FIDOCONCESSO, -1) || '|' || COALESCE(TIPOPREZZO, '<null>') || '|' || COALESCE(SEGNALAZIONE, '<null>') || '|' || "
    "COALESCE(INFO10, '<null>') || '|' || COALESCE(ZONA, '<null>'), ';') FROM (SELECT * FROM CLIENTI ORDER BY CODICE)");

// A suspended line records its billing code only, once.
TEST_F(Strumenti, ASuspendedLineRecordsItsBillingCodeOnlyOnce)
{
    auto& f = finestra<TImpCliZurForm>("TImpCliZurForm");
    EXPECT_TRUE(f.CheckSaltaPrimaRiga->isChecked());
    EXPECT_EQ(f.SpeedButtonAzzera, nullptr);
    const QByteArray sospeso = file({riga({{1, "S9"}, {8, "F'9"}, {24, "1"}}), "   \r\n"});
    importa(f, sospeso);
    EXPECT_EQ(riepilogo(f), (QStringList{"Calcolo totale record", "Trovati 2 record", "Inizio importazione",
                                         "Clienti Velmora aggiunti: 1", "Importazione terminata",
                                         "- Clienti e destinatari aggiunti: 0", "- Destinatari già presenti: 0",
                                         "- Clienti/destinatari esclusi per errore interno: 0"}));
    EXPECT_EQ(msg.texts(), QStringList{"Importazione completata"});
    importa(f, sospeso);
    EXPECT_TRUE(riepilogo(f).contains("Clienti Velmora aggiunti: 0"));
    EXPECT_EQ(sql("SELECT LIST(ID || '|' || CODICE) FROM PS_CLIENTICODICI"), QString::fromUtf8("1|F´9"));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM CLIENTI"), "0");
}

// Billing customers and stores: the file's texts treated column by
// column, an existing store counted and replaced, an existing billing
// customer written anew.
TEST_F(Strumenti, StoresAndTheirBillingCustomersAreWrittenOrReplaced)
{
    exec("INSERT INTO CLIENTI (CODICE, RAGSOC, TELEFONO1) VALUES ('S1', 'Vecchio', '0123')");
    exec("INSERT INTO CLIENTI (CODICE, RAGSOC, TELEFONO1) VALUES ('F11', 'Vecchia', '0456')");
    auto& f = finestra<TImpCliZurForm>("TImpCliZurForm");
    importa(f, file({
                   riga({{1, "S1"}, {2, "Negozio d'Angelo"}, {8, "F10"}, {9, "Ditta Dieci"}, {17, "1.250,50"}, {20, "Y"},
                         {22, "EXTRA UE"}, {23, "N1"}, {24, "0"}}),
                   riga({{1, "S2"}, {2, "0"}, {8, "(vuoto)"}, {22, "UE"}}),
                   riga({{1, "S3"}, {8, "F11"}, {9, "Ditta Undici"}, {17, "0"}, {20, "N"}, {22, "Italia"}}),
                   // F10 again as written, then with other values: the last wins.
                   riga({{1, "S4"}, {8, "F10"}, {9, "Ditta Dieci"}, {17, "1.250,50"}, {20, "Y"}, {22, "EXTRA UE"}, {23, "N1"}}),
                   riga({{1, "S5"}, {8, "F10"}, {9, "Ditta Dieci bis"}, {17, "1.250,50"}, {20, "Y"}, {22, "EXTRA UE"}, {23, "N1"}}),
               }));
    EXPECT_EQ(coda(riepilogo(f), 4),
              (QStringList{"Importazione terminata", "- Clienti e destinatari aggiunti: 9", "- Destinatari già presenti: 1",
                           "- Clienti/destinatari esclusi per errore interno: 0"}));
    EXPECT_EQ(sql(kClienti), QString::fromUtf8("F10|Ditta Dieci bis|<null>|1250.50|3|1|<null>|N1;"
                                               "F11|Ditta Undici|<null>|-1.00|<null>|0|<null>|<null>;"
                                               "S1|Negozio d´Angelo|F10|-1.00|<null>|<null>|<null>|<null>;"
                                               "S2|<null>|<null>|-1.00|<null>|<null>|<null>|<null>;"
                                               "S3|<null>|F11|-1.00|<null>|<null>|<null>|<null>;"
                                               "S4|<null>|F10|-1.00|<null>|<null>|<null>|<null>;"
                                               "S5|<null>|F10|-1.00|<null>|<null>|<null>|<null>"));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM CLIENTI WHERE TELEFONO1 IS NOT NULL"), "0");
}

// Each agent gets the stores of his zones (every store with a holder for
// "SuperShowroom") under his user name in capitals; an agent without
// links loses his rows; a failing insert stops the run and keeps that
// agent's old rows.
TEST_F(Strumenti, TheStoreUsersOfEachAgentAreRebuiltOneAgentAtATime)
{
    exec("INSERT INTO AGENTI (CODICE, USERNAME, CLASSIFICAZIONE1) VALUES ('A1', 'mrossi', 'Linea')");
    exec("INSERT INTO AGENTI (CODICE, USERNAME, CLASSIFICAZIONE1) VALUES ('A2', 'show', 'SuperShowroom')");
    exec("INSERT INTO AGENTI (CODICE, USERNAME) VALUES ('A3', 'vuoto')");
    // No portal user: no destinations.
    exec("INSERT INTO AGENTI (CODICE, CLASSIFICAZIONE1) VALUES ('A0', 'SuperShowroom')");
    exec("INSERT INTO CLASSZONAAGE (CLASSIFICAZIONE, ZONA, AGENTE) VALUES (1, 'N1', 'A1')");
    exec("INSERT INTO CLASSZONAAGE (CLASSIFICAZIONE, ZONA, AGENTE) VALUES (2, 'N1', 'A1')");
    exec("INSERT INTO CLIENTI (CODICE, RAGSOC, ZONA, INTESTATARIOFATTURA, EMAIL) VALUES ('S1', 'Bar dell''Orso', 'N1', 'F1', 'a''b@x.it')");
    exec("INSERT INTO CLIENTI (CODICE, RAGSOC, ZONA, INTESTATARIOFATTURA) VALUES ('S2', 'Sud', 'S1', 'F1')");
    exec("INSERT INTO CLIENTI (CODICE, RAGSOC, ZONA) VALUES ('S3', 'Senza titolare', 'N1')");
    exec("INSERT INTO P_DEST (CODICE, CODICEAGE) VALUES ('OLD', 'VUOTO')");
    // The archive refuses the store "Nuovo" as a destination of the second
    // agent (the second run below renames S2 so).
    exec("CREATE EXCEPTION E_PROVA 'destinazione rifiutata'");
    exec("CREATE TRIGGER T_PROVA FOR P_DEST BEFORE INSERT AS BEGIN IF (NEW.RAGSOC = 'Nuovo' AND NEW.CODICEAGE = 'SHOW') "
         "THEN EXCEPTION E_PROVA; END");
    auto& f = finestra<TImpCliZurForm>("TImpCliZurForm");
    const QString dest = QStringLiteral(
        "SELECT LIST(CODICEAGE || ':' || CODICE || '|' || COALESCE(RAGSOC, '') || '|' || COALESCE(MAIL, ''), ';') FROM "
        "(SELECT * FROM P_DEST ORDER BY CODICEAGE, CODICE)");
    f.ButtonSincronizzaUtentiStoreClick();
    EXPECT_EQ(msg.texts(), QStringList{"Operazione completata"});
    EXPECT_EQ(sql(dest), QString::fromUtf8("MROSSI:S1|Bar dell´Orso|a´b@x.it;SHOW:S1|Bar dell´Orso|a´b@x.it;SHOW:S2|Sud|"));

    // The second agent's insert fails (the archive refuses its row of the
    // renamed S2): the first agent's new rows stay, the second's old ones too.
    exec("INSERT INTO CLIENTI (CODICE, RAGSOC, ZONA, INTESTATARIOFATTURA) VALUES ('S4', 'Quattro', 'N1', 'F1')");
    exec("UPDATE CLIENTI SET RAGSOC = 'Nuovo' WHERE CODICE = 'S2'");
    msg.clear();
    f.ButtonSincronizzaUtentiStoreClick();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(" | ").toStdString();
    EXPECT_EQ(coda(riepilogo(f), 2),
              (QStringList{"Errrore: ", "INSERT INTO P_DEST (CODICE, CODICEAGE, RAGSOC, INDIRIZZO, CITTA, CAP, PROVINCIA, "
                                        "NAZIONE, PI, TELEFONO, FAX, MAIL) VALUES (:CODICE, :CODICEAGE, :RAGSOC, :INDIRIZZO, "
                                        ":CITTA, :CAP, :PROVINCIA, :NAZIONE, :PI, :TELEFONO, :FAX, :MAIL)"}));
    EXPECT_EQ(sql(dest),
              QString::fromUtf8("MROSSI:S1|Bar dell´Orso|a´b@x.it;MROSSI:S4|Quattro|;SHOW:S1|Bar dell´Orso|a´b@x.it;SHOW:S2|Sud|"));
}

} // namespace
