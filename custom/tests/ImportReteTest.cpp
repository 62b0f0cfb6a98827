// The ";" imports of zones, agents and zone-agent links, driven as a user
// does on a temporary archive: the files written by hand, the summary,
// the messages and the rows stored read back.
#include "Strumenti.h"

#include "custom/import/ImportRete.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "framework/context/ImpostazioniProtette.h"

namespace {

using prova::Strumenti;
using warf::TFinestraImport;

const QString kZone = QStringLiteral("SELECT LIST(CODICE || '|' || DESCRIZIONE || '|' || COALESCE(DESCRIZIONE1, '<null>') || '|' || "
                                     "COALESCE(AGENTE, '<null>'), ';') FROM (SELECT * FROM ZONE ORDER BY CODICE)");

QStringList coda(const QStringList& l, int n) { return l.mid(l.size() - n); }

// The header alone: ticked, nothing to import; not ticked, the header is a
// zone named after its first column.
TEST_F(Strumenti, AHeaderOnlyFileImportsNothingUnlessTheFirstLineIsData)
{
    auto& f = finestra("TImpZoneForm");
    EXPECT_FALSE(f.CheckSaltaPrimaRiga->isChecked());
    f.CheckSaltaPrimaRiga->setChecked(true);
    importa(f, "Codice;Descrizione;Descrizione1;Agente\r\n");
    EXPECT_EQ(riepilogo(f), (QStringList{"Calcolo totale record", "Trovati 0 record"}));
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: nessun record da importare"});
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ZONE"), "0");

    msg.clear();
    f.CheckSaltaPrimaRiga->setChecked(false);
    f.ButtonImportClick();
    EXPECT_EQ(riepilogo(f), (QStringList{"Calcolo totale record", "Trovati 0 record", "Calcolo totale record",
                                         "Trovati 1 record", "Inizio importazione", "Importazione terminata",
                                         "- Record aggiunti: 1", "- Record esclusi per errore interno: 0"}));
    EXPECT_EQ(msg.texts(), QStringList{"Importazione completata"});
    EXPECT_EQ(sql(kZone), "Codice|Codice|Descrizione1|Agente");
}

// A blank line is a line of empty values: counted, and stored where the
// table takes it, excluded where it does not; a last line without its line
// end is read like the others.
TEST_F(Strumenti, BlankLinesAreCountedAndTheLastLineNeedsNoLineEnd)
{
    auto& z = finestra("TImpZoneForm");
    z.CheckSaltaPrimaRiga->setChecked(true);
    importa(z, "Codice;Descrizione;Descrizione1;Agente\r\nN1;Nord;Zona nord;5\r\n\r\nS1;Sud;Zona sud");
    EXPECT_EQ(riepilogo(z), (QStringList{"Calcolo totale record", "Trovati 3 record", "Inizio importazione",
                                         "Importazione terminata", "- Record aggiunti: 3",
                                         "- Record esclusi per errore interno: 0"}));
    EXPECT_EQ(sql(kZone), "|||<null>;N1|N1|Zona nord|5;S1|S1|Zona sud|<null>");

    // The link's classification is a number: the blank line is refused.
    auto& l = finestra("TImpClassZonaAgeForm");
    l.CheckSaltaPrimaRiga->setChecked(true);
    importa(l, "Classificazione;Zona;Agente\r\n3;N1;7\r\n\r\n4;S1\r\n");
    EXPECT_EQ(coda(riepilogo(l), 4),
              (QStringList{"Riga 3 del file non importata: un valore non è nella forma che la sua colonna chiede (un "
                           "numero, una data) o ne supera la misura. Correggerlo nel file.",
                           "Importazione terminata", "- Record aggiunti: 2", "- Record esclusi per errore interno: 1"}));
    EXPECT_EQ(sql("SELECT LIST(CLASSIFICAZIONE || '|' || ZONA || '|' || COALESCE(AGENTE, '<null>'), ';') FROM "
                  "(SELECT * FROM CLASSZONAAGE ORDER BY CLASSIFICAZIONE)"),
              "3|N1|7;4|S1|");

    // A zone longer than its column, a link without its zone.
    l.CheckSaltaPrimaRiga->setChecked(false);
    importa(l, "5;ZONA-TROPPO-LUNGA;7\r\n6;;7\r\n");
    EXPECT_EQ(coda(riepilogo(l), 4).first(),
              QString::fromUtf8("Riga 1 del file non importata: un valore è più lungo o più grande di quanto la sua colonna "
                                "ammette. Correggerlo nel file."));
}

// Each member's columns: widths cut, quotes to "´" where the member says,
// empty values as NULL or empty text, the commission's comma; a second run
// of the same file adds nothing.
TEST_F(Strumenti, ZonesAndAgentsStoreTheirColumnsAsTheFileGivesThem)
{
    auto& z = finestra("TImpZoneForm");
    const QByteArray zone = "S2;Sud;Zona sud estesa oltre quaranta caratteri di testo;7\r\nN1;Nord;Zona dell'Alto nord\r\n";
    importa(z, zone);
    EXPECT_EQ(sql(kZone), QString::fromUtf8("N1|N1|Zona dell´Alto nord|<null>;S2|S2|Zona sud estesa oltre quaranta caratteri|7"));
    importa(z, zone);
    EXPECT_EQ(coda(riepilogo(z), 5),
              (QStringList{"Riga 1 del file non importata: in ZONE c'è già un record con lo stesso codice. Togliere la riga "
                           "dal file o svuotare la tabella con \"Azzera\" prima di importare di nuovo.",
                           "Riga 2 del file non importata: in ZONE c'è già un record con lo stesso codice. Togliere la riga "
                           "dal file o svuotare la tabella con \"Azzera\" prima di importare di nuovo.",
                           "Importazione terminata", "- Record aggiunti: 0", "- Record esclusi per errore interno: 2"}));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ZONE"), "2");

    auto& a = finestra("TImpAgentiForm");
    importa(a, "A'7;Agente sette;D'Amico Rocco;Via Roma 1;00100;Roma;RM;3,5;;;;;pw'x;mrossi;;;SuperShowroom;\r\n"
               "A8;Lungo nome di agente oltre venti;;;;;;;;;;;;;;;;\r\n");
    EXPECT_EQ(sql("SELECT LIST(CODICE || '|' || COALESCE(DESCRIZIONE, '<null>') || '|' || COALESCE(RAGSOC, '<null>') || '|' || "
                  "COALESCE(PROVVIGIONE, -1) || '|' || COALESCE(ZONA1, '<null>') || '|' || COALESCE(USERNAME, '<null>') || '|' || "
                  "COALESCE(CLASSIFICAZIONE1, '<null>'), ';') FROM (SELECT * FROM AGENTI ORDER BY CODICE)"),
              QString::fromUtf8("A'7|Agente sette|D´Amico Rocco|3.50|<null>|mrossi|SuperShowroom;"
                                "A8|Lungo nome di agente|<null>|-1.00|<null>|<null>|<null>"));
    // The password stored as the company's other secrets: never the clear
    // text, which the protected form gives back whole (quote rule and cut
    // applied first).
    const QString password = sql("SELECT PASSWORD FROM AGENTI WHERE CODICE = 'A''7'");
    EXPECT_TRUE(password.startsWith(QStringLiteral("{P1}"))) << password.toStdString();
    EXPECT_FALSE(password.contains(QStringLiteral("pw")));
    EXPECT_EQ(warf::ChiaroValore(QStringLiteral("AGENTI.PASSWORD"), password), QString::fromUtf8("pw´x"));
    EXPECT_EQ(sql("SELECT COALESCE(PASSWORD, '<null>') FROM AGENTI WHERE CODICE = 'A8'"), QStringLiteral("<null>"));
    const QString lunga = QString::fromUtf8("àèìòùàèìòùàèìòùàèìòùàèìòùàèìòùàèìòù");
    importa(a, (QStringLiteral("A9;;;;;;;;;;;;") + lunga + QStringLiteral(";;;;;\r\n")).toUtf8());
    EXPECT_EQ(warf::ChiaroValore(QStringLiteral("AGENTI.PASSWORD"), sql("SELECT PASSWORD FROM AGENTI WHERE CODICE = 'A9'")),
              lunga.left(32));
}

// A failed agent row is listed by its line and what to correct, never the
// engine's text nor a value: no password reaches the screen.
TEST_F(Strumenti, AFailedAgentRowShowsItsLineWithoutThePassword)
{
    auto& a = finestra("TImpAgentiForm");
    importa(a, "A1;;;;;;;non un numero;;;;;segreto42;u1;;;;\r\nA2;;;;;;;;;;;;;;;;;\r\n"
               "A3;;;;;;;99999999999999999999;;;;;;;;;;\r\n");
    const QString testo = a.MemoRiepilogo->toPlainText();
    for (const char* riga : {"Riga 1", "Riga 3"})
        EXPECT_TRUE(testo.contains(QLatin1String(riga) + QString::fromUtf8(" del file non importata: un valore non è nella "
                                                                           "forma che la sua colonna chiede (un numero, una "
                                                                           "data) o ne supera la misura. Correggerlo nel file.")))
            << riga << ": " << testo.toStdString();
    for (const char* grezzo : {"INSERT", "PASSWORD", "conversion", "Errore interno:\n", "segreto42"})
        EXPECT_FALSE(testo.contains(QLatin1String(grezzo))) << grezzo << ": " << testo.toStdString();
    EXPECT_EQ(sql("SELECT LIST(CODICE) FROM AGENTI"), "A2");
}

// The sample file holds the member's header line alone, in the Windows
// code page with CR LF; the clearing asks first and empties its table.
TEST_F(Strumenti, TheSampleFileAndTheClearingOfEachMember)
{
    struct Caso {
        const char* classe;
        QByteArray intestazione;
        const char* tabella;
    } casi[] = {
        {"TImpZoneForm", "Codice;Descrizione;Descrizione1;Agente", "ZONE"},
        {"TImpAgentiForm",
         "CODICE;DESCRIZIONE;RAGSOC;INDIRIZZO;CAP;CITTA;PROVINCIA;PROVVIGIONE;ZONA1;ZONA2;ZONA3;RAGGRUPPAMENTO;\"PASSWORD\";"
         "USERNAME;EMAIL;BLOCCO;CLASSIFICAZIONE1;CLASSIFICAZIONE2",
         "AGENTI"},
        {"TImpClassZonaAgeForm", "Classificazione;Zona;Agente", "CLASSZONAAGE"},
    };
    exec("INSERT INTO ZONE (CODICE, DESCRIZIONE) VALUES ('Z', 'Z')");
    exec("INSERT INTO AGENTI (CODICE) VALUES ('A')");
    exec("INSERT INTO CLASSZONAAGE (CLASSIFICAZIONE, ZONA, AGENTE) VALUES (1, 'Z', 'A')");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.classe);
        auto& f = finestra(c.classe);
        msg.clear();
        f.ButtonCreaCampioneFileClick();
        QFile file(fileEsempio);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.intestazione + "\r\n");
        EXPECT_EQ(msg.texts(), QStringList{"Creazione file campione completata"});

        const QString conta = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.tabella);
        msg.clear();
        msg.answer(plat::mrNo);
        f.SpeedButtonAzzera->click();
        EXPECT_EQ(sql(conta), "1");
        // Enter on the question (its default button) keeps the table.
        f.SpeedButtonAzzera->click();
        EXPECT_EQ(sql(conta), "1");
        msg.answer(plat::mrYes);
        f.SpeedButtonAzzera->click();
        EXPECT_EQ(sql(conta), "0");
        const QString domanda = QStringLiteral("Azzerare la tabella ") + QLatin1String(c.tabella) + QLatin1Char('?');
        EXPECT_EQ(msg.texts(), (QStringList{domanda, domanda, domanda, "Azzeramento completato"}));
    }
}

// One run of a tool at a time in the archive: while another user holds the
// tool's mark the import reads nothing and stores nothing; once it is let go
// the same click imports.
TEST_F(Strumenti, ARunWaitsForTheSameToolOfAnotherUserToEnd)
{
    auto& f = finestra("TImpZoneForm");
    TTabXFormSlot altro = inst.openContext(inst.addUser(QStringLiteral("luigi")));
    {
        warf::TMarcaInCorso marca((*altro)->IBDatabase1, warf::kMarcaStrumento,
                                  warf::IdMarcaStrumento(warf::StrumentoCliente(QStringLiteral("TImpZoneForm"))), 2);
        ASSERT_EQ(marca.Prendi(), warf::TMarcaInCorso::TEsito::Presa);
        importa(f, "Z1;Zona uno;;\r\n");
        EXPECT_EQ(msg.texts(), QStringList{warf::TestoStrumentoOccupato()});
        EXPECT_EQ(f.MemoRiepilogo->toPlainText(), QString());
        EXPECT_EQ(sql("SELECT COUNT(*) FROM ZONE"), "0");
        EXPECT_FALSE(f.InCorso());

        // Another tool is not held by it.
        auto& a = finestra("TImpAgentiForm");
        msg.clear();
        importa(a, "");
        EXPECT_EQ(msg.texts(), QStringList{"Attenzione: nessun record da importare"});
        marca.Rilascia();
    }
    msg.clear();
    importa(f, "Z1;Zona uno;;\r\n");
    EXPECT_EQ(msg.texts(), QStringList{"Importazione completata"});
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ZONE"), "1");
    // The run let its own mark go: a second run goes too.
    msg.clear();
    importa(f, "Z2;Zona due;;\r\n");
    EXPECT_EQ(msg.texts(), QStringList{"Importazione completata"});
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ZONE"), "2");
}

} // namespace
