#include <gtest/gtest.h>

#include "platform/data/Dataset.h"
#include "warehouse/data/quantita/tests/ArchivioMovimenti.h"

using namespace quantita_test;

namespace {

class Quantita : public ArchivioMovimenti {
protected:
    void movimentiDelPeriodo();
};

// The period fixture: warehouse 1 opened on 1 January 2024 (opening 1),
// with one movement of each kind of causal and the movements the filters
// must leave out.
void Quantita::movimentiDelPeriodo()
{
    auto cau = [this](const QString& c, const QString& a) { causale(c, a); };
    auto mov = [this](const Mov& m) { movimento(m); };
    cau(QStringLiteral("APE"), QStringLiteral("MOVIMENTAQPRESENTE=1;MOVIMENTAQALTRICARICHI=1"));
    cau(QStringLiteral("CAR"), QStringLiteral("MOVIMENTAQPRESENTE=1;MOVIMENTAQACQUISTATA=1"));
    cau(QStringLiteral("VEN"), QStringLiteral("MOVIMENTAQPRESENTE=-1;MOVIMENTAQVENDUTA=1"));
    cau(QStringLiteral("RES"), QStringLiteral("MOVIMENTAQPRESENTE=1;MOVIMENTAQALTRISCARICHI=-1;NESSUNAOPERAZIONE='0'"));
    cau(QStringLiteral("PRC"), QStringLiteral("MOVIMENTAQPRECARICATA=1"));
    cau(QStringLiteral("PSC"), QStringLiteral("MOVIMENTAQPRESCARICATA=1"));
    cau(QStringLiteral("DIF"), QStringLiteral("MOVIMENTAQDIFETTOSA=1"));
    cau(QStringLiteral("CHI"), QStringLiteral("MOVIMENTAQPRESENTE=-1;MOVIMENTAQALTRISCARICHI=1"));
    cau(QStringLiteral("NUL"), QStringLiteral("MOVIMENTAQPRESENTE=1;MOVIMENTAQACQUISTATA=1;NESSUNAOPERAZIONE='1'"));
    mov({.causale = "CAR", .data = "2023-12-01", .quantita = "50"});   // before the opening
    mov({.causale = "APE", .data = "2024-01-01", .quantita = "10"});
    mov({.causale = "CAR", .data = "2024-02-01", .quantita = "5.5"});
    mov({.causale = "VEN", .data = "2024-03-01", .quantita = "3"});
    mov({.causale = "RES", .data = "2024-03-02", .quantita = "1"});
    mov({.causale = "PRC", .data = "2024-03-03", .quantita = "2"});
    mov({.causale = "PSC", .data = "2024-03-04", .quantita = "1"});
    mov({.causale = "DIF", .data = "2024-03-05", .quantita = "1"});
    mov({.causale = "ZZZ", .data = "2024-03-06", .quantita = "7"});    // causal without a row
    mov({.causale = "CHI", .data = "2024-03-15", .quantita = "12"});   // closing causal
    mov({.causale = "NUL", .data = "2024-03-16", .quantita = "100"});  // moves nothing
    mov({.causale = "CAR", .data = "2024-04-01", .quantita = "9"});    // after the end date
    mov({.causale = "CAR", .data = "2024-02-01", .quantita = "4", .estensione = QStringLiteral("X")});
    mov({.causale = "CAR", .data = "2024-02-01", .quantita = "8", .magazzino = 2});
}

} // namespace

// The usable quantity is the present quantity unless the company's
// switches add or subtract the other columns of the progressive row; the
// switches accept any non-zero number or "True".
TEST_F(Quantita, UsableQuantityFollowsTheSwitches)
{
    apertura(1, 1, QStringLiteral("2024-01-01"));
    progressivo(1, 1, QStringLiteral("ART1"),
                QStringLiteral("QUANTITAPRESENTE=10.5;QPRECARICATA=2;QPRESCARICATA=3;ORDINIFOR=5;ORDINICLI=4;"
                               "QUANTITADIFETT=1.25"));
    progressivo(1, 1, QStringLiteral("ART1"), QStringLiteral("ESTENSIONE='X';QUANTITAPRESENTE=7"));
    progressivo(1, 0, QStringLiteral("ART1"), QStringLiteral("QUANTITAPRESENTE=99"));

    warf::TDataModuleWarf& spenti = modulo();
    tabx(QStringLiteral("SommaPrecarichi"), QStringLiteral("True"));
    tabx(QStringLiteral("SottraiPrescarichi"), QStringLiteral("1"));
    tabx(QStringLiteral("SommaOrdF"), QStringLiteral("2"));
    tabx(QStringLiteral("SottraiOrdC"), QStringLiteral("-1"));
    tabx(QStringLiteral("SottraiDifettosi"), QStringLiteral("true"));
    warf::TDataModuleWarf& accesi = modulo();
    ASSERT_EQ(accesi.IDAperturaCorrente, QStringLiteral("1"));

    struct Caso {
        warf::TDataModuleWarf* dm;
        QString estensione, magazzino, apertura, atteso;
    } casi[] = {
        {&spenti, "", "1", "1", "10,5"},
        {&accesi, "", "1", "1", "9,25"},   // 10.5 + 2 - 3 + 5 - 4 - 1.25
        {&accesi, "X", "1", "1", "7"},
        {&spenti, "", "1", "0", "99"},
        {&spenti, "Y", "1", "1", "0"},     // no progressive row
        {&spenti, "", "2", "1", "0"},
    };
    for (const Caso& c : casi) {
        QString t;
        c.dm->DecodificaQUtileMag(QStringLiteral("ART1"), c.estensione, c.magazzino, c.apertura, t);
        EXPECT_EQ(t, c.atteso) << c.estensione.toStdString() << " " << c.magazzino.toStdString() << "/"
                               << c.apertura.toStdString();
    }
    QString t;
    spenti.DecodificaQUtile(QStringLiteral("ART1"), QString(), t);
    EXPECT_EQ(t, QStringLiteral("10,5"));
    accesi.DecodificaQUtile(QStringLiteral("ART1"), QString(), t);
    EXPECT_EQ(t, QStringLiteral("9,25"));
}

// Present quantity and period totals: the period starts at the opening
// when no start is given, the closing causal, the causals that move
// nothing, other extensions, warehouses and dates stay out, and a causal
// without a row adds nothing.
TEST_F(Quantita, PeriodTotalsFilterTheMovements)
{
    apertura(1, 1, QStringLiteral("2024-01-01"));
    tabx(QStringLiteral("CausaleChiusura"), QStringLiteral("CHI"));
    movimentiDelPeriodo();
    progressivo(1, 1, QStringLiteral("ART1"), QStringLiteral("GIACENZAINIZIALEDIF=2"));
    warf::TDataModuleWarf& dm = modulo();

    const QString art = QStringLiteral("ART1");
    // 10 + 5.5 - 3 + 1
    EXPECT_DOUBLE_EQ(dm.CalcolaQuantitaPresente("1", "1", "", "31/03/2024", art, ""), 13.5);
    // From the first movement ever: the load of December counts too.
    EXPECT_DOUBLE_EQ(dm.CalcolaQuantitaPresente("1", "0", "", "31/03/2024", art, ""), 63.5);
    EXPECT_DOUBLE_EQ(dm.CalcolaQuantitaPresente("1", "1", "01/01/0001", "31/12/9999", art, ""), 72.5);
    EXPECT_DOUBLE_EQ(dm.CalcolaQuantitaPresente("1", "1", "01/02/2024", "01/03/2024", art, ""), 2.5);
    EXPECT_DOUBLE_EQ(dm.CalcolaQuantitaPresente("1", "1", "", "31/03/2024", art, "X"), 4);
    EXPECT_DOUBLE_EQ(dm.CalcolaQuantitaPresente("1", "1", "", "31/03/2024", QStringLiteral("ART9"), ""), 0);

    double acq = -1, ven = -1, altriC = -1, altriS = -1, prec = -1, presc = -1, dif = -1;
    dm.CalcoloQtaDaMovMag("1", "1", "", "31/03/2024", art, "", acq, ven, altriC, altriS, prec, presc, dif);
    EXPECT_DOUBLE_EQ(acq, 5.5);
    EXPECT_DOUBLE_EQ(ven, 3);
    EXPECT_DOUBLE_EQ(altriC, 10);
    EXPECT_DOUBLE_EQ(altriS, -1);
    EXPECT_DOUBLE_EQ(prec, 2);
    EXPECT_DOUBLE_EQ(presc, 1);
    EXPECT_DOUBLE_EQ(dif, 3) << "the opening's defective goods plus the defective movement";

    // Without an opening the defective goods start from 0; nothing moved
    // gives zeros.
    dm.CalcoloQtaDaMovMag("1", "0", "", "31/03/2024", QStringLiteral("ART9"), "", acq, ven, altriC, altriS, prec, presc,
                          dif);
    EXPECT_EQ(std::vector<double>({acq, ven, altriC, altriS, prec, presc, dif}), std::vector<double>(7, 0.0));

    // The opening stock: the opening movements of the opening date.
    EXPECT_DOUBLE_EQ(dm.DecodificaGiacenzaIniziale(art, "", "1", "1", ""), 0) << "no opening causal set";
    tabx(QStringLiteral("CausaleApertura"), QStringLiteral("APE"));
    warf::TDataModuleWarf& conApertura = modulo();
    EXPECT_DOUBLE_EQ(conApertura.DecodificaGiacenzaIniziale(art, "", "1", "1", ""), 10);
    EXPECT_DOUBLE_EQ(conApertura.DecodificaGiacenzaIniziale(art, "", "1", "1", "02/01/2024"), 0);
    EXPECT_DOUBLE_EQ(conApertura.DecodificaGiacenzaIniziale(art, "", "1", "0", "01/01/2024"), 0);
}

// The figures read what other connections committed, whatever the
// module's own transaction saw before.
TEST_F(Quantita, PeriodTotalsSeeWhatWasCommittedMeanwhile)
{
    causale(QStringLiteral("CAR"), QStringLiteral("MOVIMENTAQPRESENTE=1"));
    warf::TDataModuleWarf& dm = modulo();
    EXPECT_DOUBLE_EQ(dm.CalcolaQuantitaPresente("1", "0", "", "31/12/9999", "ART1", ""), 0);
    movimento({.causale = "CAR", .data = "2024-05-01", .quantita = "3"});
    EXPECT_DOUBLE_EQ(dm.CalcolaQuantitaPresente("1", "0", "", "31/12/9999", "ART1", ""), 3);
}

// An end date that is not a date is the caller's error: it is raised, not
// read as "no movements".
TEST_F(Quantita, BadEndDateRaisesTheConversionError)
{
    warf::TDataModuleWarf& dm = modulo();
    double a, b, c, d, e, f, g;
    for (const QString& fine : {QStringLiteral("31/02/2024"), QStringLiteral("domani"), QString()}) {
        EXPECT_THROW(dm.CalcolaQuantitaPresente("1", "0", "", fine, "ART1", ""), plat::DatasetError);
        EXPECT_THROW(dm.CalcoloQtaDaMovMag("1", "0", "", fine, "ART1", "", a, b, c, d, e, f, g), plat::DatasetError);
        EXPECT_THROW(dm.CalcoloQtaDaMovOrd("1", "0", "", fine, "ART1", "", a, b, c, d), plat::DatasetError);
    }
    EXPECT_THROW(dm.CalcolaQuantitaPresente("1", "0", "1/13/2024", "31/12/2024", "ART1", ""), plat::DatasetError);
    EXPECT_THROW(dm.TrovaUltimoPrezzoAcquisto("1", "ART1", "", "2024-02-28"), plat::DatasetError);
    bool neg = false;
    EXPECT_THROW(dm.PrezzoMedioPerPeriodo("1", "0", "", "99/99/2024", "ART1", "", neg), plat::DatasetError);
}

// Open orders count from 1990 whatever the period, with their open
// quantity (ordered less fulfilled less cancelled) times the causal's
// multipliers; causals without a row count nothing.
TEST_F(Quantita, OpenOrdersCountOrdersPlacedBeforeThePeriod)
{
    causaleOrdini(QStringLiteral("OC"), QStringLiteral("1"), QStringLiteral("0"));
    causaleOrdini(QStringLiteral("OF"), QStringLiteral("0"), QStringLiteral("1"));
    causaleOrdini(QStringLiteral("OX"), QStringLiteral("NULL"), QStringLiteral("NULL"));
    ordine({.causale = "OC", .data = "2015-06-01", .ordinata = "10", .evasa = "4", .annullata = "2"});
    ordine({.causale = "OC", .data = "2024-02-01", .ordinata = "3", .noEcommerce = "1"});
    ordine({.causale = "OF", .data = "2024-02-01", .ordinata = "5", .evasa = "", .noEcommerce = "1"});
    ordine({.causale = "OF", .data = "2024-02-02", .ordinata = "6", .noEcommerce = "0"});
    ordine({.causale = "OX", .data = "2024-02-02", .ordinata = "50"});
    ordine({.causale = "ZZ", .data = "2024-02-02", .ordinata = "70"});   // causal without a row
    ordine({.causale = "OC", .data = "1985-01-01", .ordinata = "20"});
    ordine({.causale = "OC", .data = "2024-12-01", .ordinata = "30"});   // after the end date
    ordine({.causale = "OC", .data = "2024-02-01", .ordinata = "40", .estensione = QStringLiteral("X")});
    ordine({.causale = "OC", .data = "2024-02-01", .ordinata = "60", .magazzino = 2});
    warf::TDataModuleWarf& dm = modulo();

    double forn = -1, cli = -1, noEFor = -1, noECli = -1;
    dm.CalcoloQtaDaMovOrd("1", "1", "01/01/2024", "30/06/2024", "ART1", "", forn, cli, noEFor, noECli);
    EXPECT_DOUBLE_EQ(cli, 7);   // 4 + 3
    EXPECT_DOUBLE_EQ(forn, 11);
    EXPECT_DOUBLE_EQ(noECli, 3);
    EXPECT_DOUBLE_EQ(noEFor, 5);
    dm.CalcoloQtaDaMovOrd("1", "0", "", "30/06/2024", "ART1", "X", forn, cli, noEFor, noECli);
    EXPECT_DOUBLE_EQ(cli, 40);
    EXPECT_DOUBLE_EQ(forn, 0);
}

// Last purchase: the date of the purchase document, not of the movement;
// its price is that of the highest document row of that date. Last sale:
// the causal's sale switch alone decides, even for a causal that the
// quantity computations ignore.
TEST_F(Quantita, LastPurchaseAndSale)
{
    causale(QStringLiteral("CAR"), QStringLiteral("MOVIMENTAQPRESENTE=1;AGGIORNADATAULTIMOACQ='1';AGGIORNAULTIMOPACQ='1'"));
    causale(QStringLiteral("RES"), QStringLiteral("MOVIMENTAQPRESENTE=1"));
    causale(QStringLiteral("VEN"), QStringLiteral("MOVIMENTAQPRESENTE=-1;AGGIORNADATAULTIMAVEND='1'"));
    causale(QStringLiteral("VNO"), QStringLiteral("MOVIMENTAQPRESENTE=-1;AGGIORNADATAULTIMAVEND='1';NESSUNAOPERAZIONE='1'"));
    esegui(QStringLiteral("INSERT INTO DIVISE (CODICE, DESCRIZIONE) VALUES (1, 'Dollaro')"));
    // An invoice of 28 February registered on 5 March, three rows.
    movimento({.causale = "CAR", .data = "2024-03-05", .quantita = "1", .prezzo = "4", .rifDataDoc = "2024-02-28", .rifNRigaDoc = "1"});
    movimento({.causale = "CAR", .data = "2024-03-05", .quantita = "1", .prezzo = "6.5", .rifDataDoc = "2024-02-28", .rifNRigaDoc = "3"});
    movimento({.causale = "CAR", .data = "2024-03-05", .quantita = "1", .prezzo = "5", .rifDataDoc = "2024-02-28", .rifNRigaDoc = "2"});
    // An older document registered later: the newest movement, not the
    // latest document.
    movimento({.causale = "CAR", .data = "2024-03-10", .quantita = "1", .prezzo = "20", .rifDataDoc = "2024-01-10",
               .rifNRigaDoc = "9", .perOneri = "10", .movInValuta = "1", .codiceValuta = "1"});
    movimento({.causale = "RES", .data = "2024-06-01", .quantita = "1", .prezzo = "99", .rifDataDoc = "2024-06-01"});
    movimento({.causale = "VEN", .data = "2024-03-01", .quantita = "1"});
    movimento({.causale = "VNO", .data = "2024-04-01", .quantita = "1"});
    movimento({.causale = "VEN", .data = "2024-05-01", .quantita = "1", .magazzino = 2});
    warf::TDataModuleWarf& dm = modulo();

    QString data;
    dm.TrovaUltimaDataAcquisto("1", "ART1", "", data);
    EXPECT_EQ(data, QStringLiteral("28/02/2024"));
    EXPECT_DOUBLE_EQ(dm.TrovaUltimoPrezzoAcquisto("1", "ART1", "", data), 6.5);
    EXPECT_DOUBLE_EQ(dm.TrovaUltimoPrezzoAcquisto("1", "ART1", "", "10/01/2024"), 20);
    EXPECT_DOUBLE_EQ(dm.TrovaUltimoPrezzoAcquisto("1", "ART1", "", "01/06/2024"), 0) << "not a purchase-price causal";
    EXPECT_DOUBLE_EQ(dm.TrovaUltimoPrezzoAcquisto("1", "ART1", "", ""), 0);
    dm.TrovaUltimaDataVendita("1", "ART1", "", data);
    EXPECT_EQ(data, QStringLiteral("01/04/2024"));
    dm.TrovaUltimaDataVendita("1", "ART2", "", data);
    EXPECT_EQ(data, QString());
    dm.TrovaUltimaDataAcquisto("3", "ART1", "", data);
    EXPECT_EQ(data, QString());

    double oneri = -1, conOneri = -1;
    QString valuta = QStringLiteral("x");
    dm.CalcolaInformazioniAggiuntive("ART1", "", oneri, conOneri, valuta);
    EXPECT_DOUBLE_EQ(oneri, 10);
    EXPECT_DOUBLE_EQ(conOneri, 22);
    EXPECT_EQ(valuta, QStringLiteral("Dollaro"));
    dm.CalcolaInformazioniAggiuntive("ART2", "", oneri, conOneri, valuta);
    EXPECT_DOUBLE_EQ(oneri, 0);
    EXPECT_DOUBLE_EQ(conOneri, 0);
    EXPECT_EQ(valuta, QString());
}
