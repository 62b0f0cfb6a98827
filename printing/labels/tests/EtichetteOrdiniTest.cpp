// The rules of the orders' raw QR and notes labels, as tables.
#include <gtest/gtest.h>

#include "documents/core/lista/PaginaLista.h"
#include "printing/labels/EtichetteOrdini.h"

using namespace warf;

TEST(EtichetteOrdini, TheSerDocIsTheLineAndTheIdOnFiveDigits)
{
    EXPECT_EQ(SerDocAtteso(QStringLiteral("OC"), 9), QStringLiteral("OC00009"));
    EXPECT_EQ(SerDocAtteso(QStringLiteral("OC"), 104217), QStringLiteral("OC104217"));
    struct Caso {
        const char* memorizzato;
        const char* messaggio;
    };
    for (const Caso& c : {Caso{"OC00009", ""}, Caso{"", "Documento senza SERDOC"},
                          Caso{"OC9", "Il SerDoc OC9 assegnato al documento non è corretto. Dovrebbe essere OC00009"}})
        EXPECT_EQ(ControlloSerDoc(QLatin1String(c.memorizzato), QStringLiteral("OC"), 9), QString::fromUtf8(c.messaggio)) << c.memorizzato;
}

TEST(EtichetteOrdini, NotesAreCutToSixtyAndWrappedOnThreeLinesOfTwenty)
{
    struct Caso {
        const char* note;
        const char *r1, *r2, *r3;
    };
    const Caso casi[] = {
        {"Ritirare presso lo sportello 4 dalle 9 alle 13", "Ritirare presso lo", "sportello 4 dalle 9", "alle 13"},
        {"Consegnare al magazzino B entro le ore 12", "Consegnare al", "magazzino B entro", "le ore 12"},
        // A line break of the notes ends a line; one at the start gives an empty first line.
        {"\r\nPiano terra", "", "Piano terra", ""},
        // A run longer than 20 is not cut; it ends at the next break character.
        {"Abcdefghijklmnopqrstuvwxyz fine", "Abcdefghijklmnopqrstuvwxyz", "fine", ""},
        // Nothing breaks inside quotes.
        {"Scrivere 'non aprire il collo' sopra", "Scrivere", "'non aprire il collo'", "sopra"},
        // Only the first 60 characters count.
        {"uno due tre quattro cinque sei sette otto nove dieci undici dodici tredici", "uno due tre quattro", "cinque sei sette", "otto nove dieci"},
        {"", "", "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(RigheNoteEtichetta(QString::fromUtf8(c.note)),
                  (QStringList{QString::fromUtf8(c.r1), QString::fromUtf8(c.r2), QString::fromUtf8(c.r3)}));
    }
}

TEST(EtichetteOrdini, ANameOnOneLineAndTheHelpOfEachTemplate)
{
    EXPECT_EQ(SuUnaRiga(QStringLiteral("Neri\r\nSrl\rdi\nRoma")), QStringLiteral("Neri Srl di Roma"));
    EXPECT_TRUE(AiutoEtichettaOrdine(TEtichettaOrdine::QRFornitore).startsWith(QStringLiteral("La stampa fa uso del report ETICORDFOR.TXT\n\n")));
    EXPECT_TRUE(AiutoEtichettaOrdine(TEtichettaOrdine::NoteCliente).endsWith(QStringLiteral("split su 3 righe da max. 20 caratteri")));
}
