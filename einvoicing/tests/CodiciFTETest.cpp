// The code tables of the electronic invoice: every value to its code and
// back, the fixed values the callers store, and the country and currency
// lists.
#include "einvoicing/model/CodiciFTE.h"

#include <gtest/gtest.h>

#include <QSet>
#include <functional>

namespace {

// One code table: its codes in value order (value 1 first), as the standard
// and the stored values have them.
struct Tabella {
    const char* nome;
    const char* codici;
    std::function<QString(int)> testo;
    std::function<int(const QString&)> valore;
};

template <class E>
Tabella tabella(const char* nome, const char* codici, QString (*testo)(E), E (*valore)(const QString&))
{
    return {nome, codici, [testo](int v) { return testo(E(v)); },
            [valore](const QString& t) { return int(valore(t)); }};
}

} // namespace

TEST(CodiciFTE, EveryCodeToTextAndBack)
{
    const Tabella tabelle[] = {
        tabella("TipoDocumento",
                "TD01 TD02 TD03 TD04 TD05 TD06 TD07 TD08 TD09 TD20 TD16 TD17 TD18 TD19 TD21 TD22 TD23 TD24 "
                "TD25 TD26 TD27",
                TestoTipoDocumento, TipoDocumentoDaTesto),
        tabella("RegimeFiscale",
                "RF01 RF02 RF04 RF05 RF06 RF07 RF08 RF09 RF10 RF11 RF12 RF13 RF14 RF15 RF16 RF17 RF18 RF19",
                TestoRegimeFiscale, RegimeFiscaleDaTesto),
        tabella("Natura",
                "N1 N2 N3 N4 N5 N6 N7 N2.1 N2.2 N3.1 N3.2 N3.3 N3.4 N3.5 N3.6 N6.1 N6.2 N6.3 N6.4 N6.5 N6.6 "
                "N6.7 N6.8 N6.9",
                TestoNatura, NaturaDaTesto),
        tabella("TipoSconto", "SC MG", TestoTipoSconto, TipoScontoDaTesto),
        tabella("EsigibilitaIVA", "I D S", TestoEsigibilitaIVA, EsigibilitaIVADaTesto),
        tabella("CondizioniPagamento", "TP01 TP02 TP03", TestoCondizioniPagamento, CondizioniPagamentoDaTesto),
        tabella("ModalitaPagamento",
                "MP01 MP02 MP03 MP04 MP05 MP06 MP07 MP08 MP09 MP10 MP11 MP12 MP13 MP14 MP15 MP16 MP17 MP18 "
                "MP19 MP20 MP21 MP22",
                TestoModalitaPagamento, ModalitaPagamentoDaTesto),
        tabella("TipoRitenuta", "RT01 RT02", TestoTipoRitenuta, TipoRitenutaDaTesto),
        tabella("CausalePagamento", "A B C D E G H I L M N O P Q R S T U V W X Y L1 M1 O1 V1",
                TestoCausalePagamento, CausalePagamentoDaTesto),
        tabella("TipoCassa",
                "TC01 TC02 TC03 TC04 TC05 TC06 TC07 TC08 TC09 TC10 TC11 TC12 TC13 TC14 TC15 TC16 TC17 TC18 "
                "TC19 TC20 TC21 TC22",
                TestoTipoCassa, TipoCassaDaTesto),
    };
    // The simplified types are not read back.
    const QSet<QString> nonLetti = {"TD07", "TD08", "TD09"};
    for (const Tabella& t : tabelle) {
        SCOPED_TRACE(t.nome);
        const QStringList codici = QString::fromLatin1(t.codici).split(' ');
        for (int v = 1; v <= codici.size(); ++v) {
            const QString& codice = codici.at(v - 1);
            EXPECT_EQ(t.testo(v), codice) << v;
            EXPECT_EQ(t.valore(codice), nonLetti.contains(codice) ? 0 : v) << codice.toStdString();
            EXPECT_EQ(t.valore(codice.toLower()), 0) << codice.toStdString();
            EXPECT_EQ(t.valore(QLatin1Char(' ') + codice), 0) << codice.toStdString();
        }
        EXPECT_EQ(t.testo(0), QString());
        EXPECT_EQ(t.testo(int(codici.size()) + 1), QString());
        EXPECT_EQ(t.valore(QString()), 0);
    }
}

TEST(CodiciFTE, FixedValuesAndDescriptions)
{
    EXPECT_EQ(int(TFTE_TipoDocumento::TD20), 10);
    EXPECT_EQ(int(TFTE_RegimeFiscale::RF04), 3);
    EXPECT_EQ(int(TFTE_Natura::N2_1), 8);
    EXPECT_EQ(TestoNatura(TFTE_Natura::N6_9), "N6.9");
    EXPECT_EQ(TestoModalitaPagamento(TFTE_ModalitaPagamento::MP05), "MP05");
    EXPECT_EQ(TestoTipoCassa(TFTE_TipoCassa::TC07), "TC07");
    EXPECT_EQ(TestoCausalePagamento(TFTE_CausalePagamento::V1), "V1");
    EXPECT_EQ(TipoDocumentoDaTesto("TD08"), TFTE_TipoDocumento::Nessuno);
    EXPECT_EQ(TipoDocumentoDaTesto("td01"), TFTE_TipoDocumento::Nessuno);

    EXPECT_EQ(DescrizioneTipoDocumento(TFTE_TipoDocumento::TD20),
              "Autofatt. per regolarizz. e integr. delle fatt. (TD20)");
    EXPECT_EQ(DescrizioneTipoDocumento(TFTE_TipoDocumento::TD17),
              "Integr./autofatt. per acq. servizi dall'estero (TD17)");
    EXPECT_EQ(DescrizioneTipoDocumento(TFTE_TipoDocumento::Nessuno), QString());
    EXPECT_EQ(DescrizioneRegimeFiscale(TFTE_RegimeFiscale::RF04),
              QString::fromUtf8("RF04 Agricoltura e attività connesse e pesca"));
    EXPECT_EQ(DescrizioneRegimeFiscale(TFTE_RegimeFiscale::RF11), "RF11 Agenzie di viaggi e turismo ");
    EXPECT_EQ(DescrizioneRegimeFiscale(TFTE_RegimeFiscale::RF19), "RF19 Forfettario");
}

TEST(CodiciFTE, CountryAndCurrencyLists)
{
    struct Lista { const char* nome; const QStringList& codici; int conta; };
    const Lista liste[] = {
        {"paesi", ElencoPaesiISO(), 252}, {"UE", ElencoPaesiUE(), 28}, {"divise", ElencoDiviseISO(), 179}};
    for (const Lista& l : liste) {
        EXPECT_EQ(l.codici.size(), l.conta) << l.nome;
        EXPECT_EQ(QSet<QString>(l.codici.begin(), l.codici.end()).size(), l.conta) << l.nome << ": a code twice";
    }
    for (const QString& c : ElencoPaesiUE()) EXPECT_TRUE(PaeseISOValido(c)) << c.toStdString();

    struct Caso { const char* codice; bool paese, ue, divisa; };
    const Caso casi[] = {
        {"UK", true, false, false}, {"EL", true, true, false}, {"GR", true, true, false},
        {"GB", true, false, false}, {"XK", true, false, false}, {"IT", true, true, false},
        {"HR", true, true, false},  {"it", false, false, false}, {"", false, false, false},
        {"EUR", false, false, true}, {"eur", false, false, false}, {"GBP", false, false, true},
        {"ZWL", false, false, true}, {"XXX", false, false, true}, {"ITL", false, false, false},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(PaeseISOValido(c.codice), c.paese) << c.codice;
        EXPECT_EQ(PaeseUE(c.codice), c.ue) << c.codice;
        EXPECT_EQ(DivisaISOValida(c.codice), c.divisa) << c.codice;
    }
}
