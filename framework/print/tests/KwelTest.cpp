/*
 * Drives the launch of the Kwel library through its outcomes: a good call, a missing library, a
 * missing function and an error inside the call. TMessaggiKwel picks the wording, or silence,
 * separately for each kind of failure, so every caller can keep its own texts. The fixture
 * prepares the library's state before the call, and the tests then look at the messages shown or
 * at the record of what the library received.
 */
#include <gtest/gtest.h>

#include "framework/print/Kwel.h"
#include "testing/core/KwelProvaSupporto.h"
#include "platform/ui/Messages.h"

using warf::TMessaggiKwel;

namespace {

class Kwel : public kwelprova::KwelFixture {
protected:
    // The messages one call of ShowKwel11UniFormD shows with `m`.
    QStringList mostrati(const TMessaggiKwel& m)
    {
        // A new collector for every call, so the texts returned belong to that call alone.
        plat::ScriptedMessages messaggi;
        // The result is dropped on purpose: the tests using this helper look only at the texts.
        warf::LanciaShowKwel11UniFormD(3, QStringLiteral("<ZynForm></ZynForm>"), m);
        return messaggi.texts();
    }
    static TMessaggiKwel messaggi(TMessaggiKwel::TLibreria l, TMessaggiKwel::TFunzione f, TMessaggiKwel::TErrore e,
                                  const QString& nome = warf::NomeLibreriaKwel)
    {
        TMessaggiKwel m;
        m.Libreria = l;
        m.Funzione = f;
        m.Errore = e;
        m.NomeLibreria = nome;
        return m;
    }
};

using L = TMessaggiKwel::TLibreria;
using F = TMessaggiKwel::TFunzione;
using E = TMessaggiKwel::TErrore;

} // namespace

TEST_F(Kwel, CallReachesTheLibraryAndUnloads)
{
    // Collects whatever would be shown, so that a successful call can be proved silent.
    plat::ScriptedMessages messaggi;
    EXPECT_TRUE(warf::LanciaShowKwel11UniFormD(12, QStringLiteral("<ZynForm><TitoloStampa>\u00E8</TitoloStampa></ZynForm>"),
                                               TMessaggiKwel()));
    const kwelprova::Registro r = letto();
    // The record shows what crossed the library boundary: 12 as first argument, 0 as second, and
    // the form in UTF-8 with its accented letter intact.
    EXPECT_EQ(r.funzione, QStringLiteral("ShowKwel11UniFormD"));
    EXPECT_EQ(r.primo, QStringLiteral("12"));
    EXPECT_EQ(r.secondo, QStringLiteral("0"));
    EXPECT_EQ(QString::fromUtf8(r.contenuto), QStringLiteral("<ZynForm><TitoloStampa>\u00E8</TitoloStampa></ZynForm>"));
    EXPECT_TRUE(messaggi.shown().empty());
    // Named the way a few callers write it.
    EXPECT_TRUE(warf::ChiamaShowKwel11UniFormD(1, 0, QString(), QStringLiteral("Kwel")).Riuscito());
}

TEST_F(Kwel, MissingLibraryEachCallerItsOwnText)
{
    // Has to come before the calls, which then find no library to load.
    senzaKwel();
    struct Caso { L libreria; QString nome; QString atteso; };
    // Three of the choices have a fixed wording or none, while NonTrovatoNome quotes the name
    // exactly as passed, with or without ".dll". The function and error choices are the same in
    // every row, so only the library choice decides the text.
    const Caso casi[] = {
        {L::Nessuno, warf::NomeLibreriaKwel, QString()},
        {L::KwelNonTrovata, warf::NomeLibreriaKwel, QStringLiteral("Kwel.dll non trovata")},
        {L::NonTrovataKwel, warf::NomeLibreriaKwel, QStringLiteral("Non trovata Kwel.dll")},
        {L::NonTrovatoNome, QStringLiteral("Kwel"), QStringLiteral("Non trovato \"Kwel\"")},
        {L::NonTrovatoNome, QStringLiteral("Kwel.dll"), QStringLiteral("Non trovato \"Kwel.dll\"")},
    };
    for (const Caso& c : casi) {
        const QStringList t = mostrati(messaggi(c.libreria, F::FunzioneNonTrovataIn, E::ConTesto, c.nome));
        // Nessuno means that no message appears at all, which is different from one with an empty
        // text.
        if (c.atteso.isEmpty())
            EXPECT_TRUE(t.isEmpty()) << t.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_EQ(t, QStringList{c.atteso});
    }
    // "non caricata" adds the failed system call on a second line.
    const QStringList t = mostrati(messaggi(L::KwelNonCaricata, F::Nessuno, E::Semplice));
    ASSERT_EQ(t.size(), 1);
    // Only the beginning is compared, since what follows "dlopen: " is the system's own wording.
    EXPECT_TRUE(t[0].startsWith(QStringLiteral("Kwel.dll non caricata\ndlopen: "))) << t[0].toStdString();
    // The grid print stays silent.
    EXPECT_TRUE(mostrati(TMessaggiKwel::StampaGriglia()).isEmpty());
    // None of the attempts above got as far as the library's function.
    EXPECT_FALSE(chiamata());
}

TEST_F(Kwel, MissingFunctionEachCallerItsOwnText)
{
    // The library loads this time but lacks the function, so the library choice passed in these
    // calls must not show up in the texts.
    kwelSenzaFunzioni();
    EXPECT_EQ(mostrati(messaggi(L::KwelNonTrovata, F::NonTrovataFunzione, E::Semplice)),
              QStringList{QStringLiteral("Non trovata funzione \"ShowKwel11UniFormD\"")});
    EXPECT_EQ(mostrati(messaggi(L::KwelNonTrovata, F::NonTrovataFunzioneIn, E::Semplice)),
              QStringList{QStringLiteral("Non trovata funzione \"ShowKwel11UniFormD\" in \"Kwel.dll\"")});
    const QStringList t = mostrati(messaggi(L::KwelNonTrovata, F::FunzioneNonTrovataIn, E::Semplice));
    ASSERT_EQ(t.size(), 1);
    // As with loading, the system's own text follows on a second line and is not compared.
    EXPECT_TRUE(t[0].startsWith(QStringLiteral("Funzione \"ShowKwel11UniFormD\" non trovata in Kwel.dll\ndlsym: ")))
        << t[0].toStdString();
    EXPECT_TRUE(mostrati(messaggi(L::KwelNonTrovata, F::Nessuno, E::Semplice)).isEmpty());
    EXPECT_TRUE(mostrati(TMessaggiKwel::StampaGriglia()).isEmpty());
}

TEST_F(Kwel, ErrorDuringTheCallIsCaughtAndShown)
{
    // Makes the library throw during the call. The library and function choices are silent, so the
    // error choice alone produces the text.
    rispondi("eccezione");
    EXPECT_EQ(mostrati(messaggi(L::Nessuno, F::Nessuno, E::Semplice)),
              QStringList{QStringLiteral("Errore nell'accesso alla DLL Kwel")});
    EXPECT_EQ(mostrati(messaggi(L::Nessuno, F::Nessuno, E::DelleStampe)),
              QStringList{QStringLiteral("Errore nell'accesso alla DLL Kwel delle stampe")});
    // The grid print, silent when library or function is missing, does speak here and adds the
    // exception's text on a second line.
    EXPECT_EQ(mostrati(TMessaggiKwel::StampaGriglia()),
              QStringList{QStringLiteral("Errore nell'accesso alla DLL Kwel:\nErrore di prova")});
    // The error is caught even when the caller wants no message.
    EXPECT_TRUE(mostrati(messaggi(L::Nessuno, F::Nessuno, E::Nessuno)).isEmpty());
    // Whatever the library throws is caught.
    rispondi("sconosciuta");
    // This exception carries no text of its own, so the colon and the line break remain with
    // nothing after them.
    EXPECT_EQ(mostrati(TMessaggiKwel::StampaGriglia()), QStringList{QStringLiteral("Errore nell'accesso alla DLL Kwel:\n")});
    const warf::TEsitoKwel esito = warf::ChiamaShowKwel11UniFormD(1, 0, QString());
    // Called this way the failure comes back as a result type, which the caller can inspect.
    EXPECT_EQ(esito.Tipo, warf::TEsitoKwel::ErroreChiamata);
    // The library was released after the failed call: it loads and answers again.
    qunsetenv("KWELPROVA_RISPOSTA");
    // With the environment variable unset the library answers normally again.
    EXPECT_TRUE(warf::ChiamaShowKwel11UniFormD(1, 0, QString()).Riuscito());
}
