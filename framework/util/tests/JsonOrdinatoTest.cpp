// The ordered JSON writer: keys in the order given, one line, texts escaped
// so that Qt's reader gives them back.
#include "framework/util/JsonOrdinato.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

TEST(JsonOrdinato, ChiaviNellOrdineDatoSuUnaRiga)
{
    // The inner object has "z" before "a" so that sorted keys would show. The comparison is on the
    // bytes because QJsonObject sorts its keys and would hide the order.
    warf::TOggettoJSON dentro;
    dentro.Testo(QStringLiteral("z"), QStringLiteral("ultimo")).Intero(QStringLiteral("a"), 7);
    warf::TOggettoJSON o;
    o.Testo(QStringLiteral("Username"), QStringLiteral("mario"))
        .Numero(QStringLiteral("Importo"), 1234.5)
        .Logico(QStringLiteral("Conserva"), true)
        .Nullo(QStringLiteral("Nulla"))
        .Oggetto(QStringLiteral("Dati"), dentro)
        .ElencoTesti(QStringLiteral("File"), {QStringLiteral("a.xml"), QStringLiteral("b.xml")});
    EXPECT_EQ(o.Json(), QByteArray("{\"Username\":\"mario\",\"Importo\":1234.5,\"Conserva\":true,\"Nulla\":null,"
                                   "\"Dati\":{\"z\":\"ultimo\",\"a\":7},\"File\":[\"a.xml\",\"b.xml\"]}"));
}

TEST(JsonOrdinato, TestiDifficiliTornanoUguali)
{
    // Holds what a JSON text must escape (backslash, quotes, line break, tab, a control character)
    // and two characters outside ASCII.
    const QString difficile = QString::fromUtf8("C:\\cartella \"q\"\n\t\x01 \u00E8 \u20AC");
    warf::TOggettoJSON o;
    o.Testo(QStringLiteral("t"), difficile).Elenco(QStringLiteral("l"), {warf::TOggettoJSON().Testo(QStringLiteral("k"), difficile)});
    QJsonParseError e;
    const QJsonObject letto = QJsonDocument::fromJson(o.Json(), &e).object();
    ASSERT_EQ(e.error, QJsonParseError::NoError) << o.Json().toStdString();
    // The line break in the text must come out as an escape, or the output would no longer be one
    // line.
    EXPECT_FALSE(o.Json().contains('\n'));
    EXPECT_EQ(letto.value(QStringLiteral("t")).toString(), difficile);
    EXPECT_EQ(letto.value(QStringLiteral("l")).toArray().at(0).toObject().value(QStringLiteral("k")).toString(), difficile);
}

TEST(JsonOrdinato, NumeriInFormaGenerale)
{
    // The general form keeps 15 significant digits, so 0.1 + 0.2 gives 0.3 and 123456.789012345678
    // is rounded to nine decimals. Plain notation holds from 0.00001 up to 999999999999999;
    // 0.000001 and 1e15 switch to an exponent written with a capital E, with no plus sign and no
    // padding zeros.
    struct Caso {
        double valore;
        const char* testo;
    } casi[] = {
        {2.5, "2.5"}, {3, "3"}, {0, "0"}, {-14, "-14"}, {0.1 + 0.2, "0.3"}, {2.675, "2.675"},
        {1000000, "1000000"}, {12.5 * 4 * 0.28, "14"}, {0.00001, "0.00001"}, {0.0000123, "0.0000123"},
        {0.000001, "1E-6"}, {-0.0000015, "-1.5E-6"}, {999999999999999, "999999999999999"},
        {1e15, "1E15"}, {1.5e20, "1.5E20"}, {123456.789012345678, "123456.789012346"},
        {9.9999999999999999, "10"},
    };
    for (const Caso& c : casi) EXPECT_EQ(warf::TOggettoJSON::NumeroGenerale(c.valore), QByteArray(c.testo)) << c.testo;

    warf::TFormaJSON generale;
    generale.numeriGenerali = true;
    EXPECT_EQ(warf::TOggettoJSON(generale).Numero(QStringLiteral("n"), 1000000).Json(), QByteArray("{\"n\":1000000}"));
    // Without the general form the digits needed to read back the very same double are kept, so
    // this sum shows its tail.
    EXPECT_EQ(warf::TOggettoJSON().Numero(QStringLiteral("n"), 0.1 + 0.2).Json(), QByteArray("{\"n\":0.30000000000000004}"));
}

TEST(JsonOrdinato, BarraProtettaSoloSeChiesta)
{
    warf::TFormaJSON protetta;
    protetta.barraProtetta = true;
    const QString testo = QString::fromUtf8("a/b \u00E8 \U0001F600");
    EXPECT_EQ(warf::TOggettoJSON().Testo(QStringLiteral("t"), testo).Json(),
              QByteArray("{\"t\":\"a/b \xC3\xA8 \xF0\x9F\x98\x80\"}"));
    // The form given to the constructor applies to single texts and to lists of texts alike.
    const QByteArray json = warf::TOggettoJSON(protetta).Testo(QStringLiteral("t"), testo).ElencoTesti(QStringLiteral("l"), {QStringLiteral("/")}).Json();
    EXPECT_EQ(json, QByteArray("{\"t\":\"a\\/b \xC3\xA8 \xF0\x9F\x98\x80\",\"l\":[\"\\/\"]}"));
    // An escaped slash is the same character to a JSON reader, so the option changes the bytes and
    // not the value.
    EXPECT_EQ(QJsonDocument::fromJson(json).object().value(QStringLiteral("t")).toString(), testo);
}

} // namespace
