// The intermediary's request files in the services' key order, and the
// answers read into each step's outcome and message.
#include "einvoicing/bluenext/RisposteBlueNext.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace warf::bluenext;

// Gives each test an empty temporary folder of its own, removed together with the fixture, and a
// helper that plays the client's part by leaving an answer file there.
class RisposteBlueNext : public ::testing::Test {
protected:
    QString risposta(const QByteArray& testo)
    {
        // The name is fixed, so a second call in the same test overwrites the first answer, and
        // each answer has to be read before the next is written.
        const QString nome = cartella.filePath(QStringLiteral("ValidateOutIT01_00001Zyn.json"));
        QFile f(nome);
        // EXPECT is used because the ASSERT macros cannot appear in a function that returns a
        // value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
        return nome;
    }
    QTemporaryDir cartella;
};

TEST_F(RisposteBlueNext, RichiesteNellOrdineDelServizio)
{
    // The comparison is on bytes, so key order and the absence of spaces count. The tax id stays
    // quoted text, which keeps its leading zero.
    EXPECT_EQ(RichiestaPrenotazione(QStringLiteral("IT"), QStringLiteral("01122334455")),
              QByteArray("{\"CountryCode\":\"IT\",\"TaxId\":\"01122334455\"}"));
    EXPECT_EQ(RichiestaInvio(QStringLiteral("/f/a.zip"), QStringLiteral("UEsD"), QStringLiteral("m@x.it")),
              QByteArray("{\"SendMode\":0,\"filename\":\"/f/a.zip\",\"file\":\"UEsD\","
                         "\"AdditionalInfo\":{\"EMAIL\":\"m@x.it\",\"APP\":\"\"}}"));
    // "Style" is written as a number, without quotes.
    EXPECT_EQ(RichiestaVisualizzazione(QStringLiteral("/f/a.xml")), QByteArray("{\"FullFileName\":\"/f/a.xml\",\"Style\":0}"));
}

TEST_F(RisposteBlueNext, EsitiDeiPassi)
{
    const QString file = QStringLiteral("/fte/IT01_00001Zyn.xml");
    // One accepted answer and three failures. They cover "Success" with a capital letter, text
    // that is not JSON, a refusal with no "Error" at all, and one whose error texts are empty; the
    // last two expect different fallback texts.
    const struct {
        const char* caso;
        QByteArray testo;
        Passo passo;
        bool riuscito;
        QString messaggio;
    } casi[] = {
        {"solo Success", "{\"Success\": true, \"Data\": \"IT01_abc\"}", Passo::BookFileName, true, QString()},
        {"non JSON", "Errore interno del client", Passo::Validate, false, QString()},
        {"senza Error", "{\"success\": false}", Passo::SendFile, false,
         QStringLiteral("File \"/fte/IT01_00001Zyn.xml\"\r\n> SendFile fallito (success: false)\r\nRisposta non riconosciuta")},
        {"Error vuoto", "{\"success\": false, \"Error\": {\"error\": \"\", \"error_description\": \"\"}}", Passo::Validate,
         false,
         QStringLiteral("File \"/fte/IT01_00001Zyn.xml\"\r\n> Validate fallito\r\n"
                        "Nessuna descrizione dell'errore riconosciuta nella risposta del server BlueNext")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const QString uscita = risposta(c.testo);
        QJsonObject r;
        QString messaggio;
        EXPECT_EQ(LeggiRisposta(uscita, file, c.passo, r, messaggio), c.riuscito);
        // This message contains the path in the temporary folder, known only at run time, so it is
        // put together here and the table leaves it empty.
        if (QLatin1String(c.caso) == QLatin1String("non JSON"))
            EXPECT_EQ(messaggio, QStringLiteral("File \"/fte/IT01_00001Zyn.xml\"\r\n> Output Validate non riconosciuto \"") +
                                     uscita + QLatin1Char('"'));
        else
            EXPECT_EQ(messaggio, c.messaggio);
    }
}

TEST_F(RisposteBlueNext, ValidazioneConUnErroreFallisceAncheConResultVero)
{
    // The answer spans two lines and has an accented letter in an error, so this case also covers
    // the joining of lines and the rewriting of "più" as "piu'".
    const QString uscita = risposta(QString::fromUtf8("{\"success\": true, \"Data\": {\"Result\": true,\n"
                                                      "\"Errors\": [\"Partita IVA non valida: verificarla più tardi\"]}}")
                                        .toUtf8());
    QJsonObject r;
    QString messaggio;
    // The service call itself succeeded, so this step passes; the refusal of the file lies in
    // "Errors" and is found only by the next call.
    ASSERT_TRUE(LeggiRisposta(uscita, QStringLiteral("a.xml"), Passo::Validate, r, messaggio));
    EXPECT_FALSE(ValidazioneRiuscita(r, QStringLiteral("a.xml"), messaggio));
    EXPECT_EQ(messaggio, QStringLiteral("File \"a.xml\"\r\n> Validate fallito\r\n"
                                        "> Partita IVA non valida: verificarla piu' tardi\r\n"));
    // Both functions append to the message, so without this the final check for an empty text
    // would still see the first case.
    messaggio.clear();
    ASSERT_TRUE(LeggiRisposta(risposta("{\"success\": true, \"Data\": {\"Result\": true, \"Errors\": []}}"),
                              QStringLiteral("a.xml"), Passo::Validate, r, messaggio));
    EXPECT_TRUE(ValidazioneRiuscita(r, QStringLiteral("a.xml"), messaggio));
    EXPECT_TRUE(messaggio.isEmpty());
}

} // namespace
