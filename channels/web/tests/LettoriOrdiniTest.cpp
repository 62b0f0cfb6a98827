// The partners' order file, web-service answer and request, article-code
// rule and synchronisation outcome, read from files built by hand.
#include "channels/web/LettoriOrdini.h"

#include <gtest/gtest.h>

#include <QFile>

#include "testing/core/DatiProva.h"
#include "testing/core/TempDir.h"

namespace {

using namespace warf;

// Checks the readers of what the partners send, without network or database: order files,
// web-service answers, article codes and the outcome file of a synchronisation. Tests take their
// input from sample files through dati or build it as byte arrays, and tables of cases pair each
// input with the exact error text or value. A refused input must give an error and no rows or
// orders at all, never the part that could be read. If a sample cannot be opened, dati records a
// failure and returns empty bytes, so the test goes on and fails again further down.
QByteArray dati(const QString& nome)
{
    QFile f(testing_support::CartellaTest() + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

TEST(OrdineFTP, DueRigheDiArticoliConIDatiDiSpedizioneTagliatiAlleColonne)
{
    const OrdineFTP o = LeggiOrdineFTP(dati(QStringLiteral("ordine-A-77.csv")));
    ASSERT_TRUE(o.errore.isEmpty()) << o.errore.toStdString();
    EXPECT_EQ(o.id, QStringLiteral("A-77"));
    EXPECT_EQ(o.etichetta, QStringLiteral("Web 77"));
    ASSERT_EQ(o.righe.size(), 2);
    EXPECT_EQ(o.righe[0].codiceArticolo, QStringLiteral("BO1234567"));
    EXPECT_EQ(o.righe[0].quantita, 1);
    EXPECT_EQ(o.righe[0].nome, QStringLiteral("Bottega dell´Orso"));
    // Marca gives the first two characters of the article code: BO from BO1234567.
    EXPECT_EQ(o.righe[0].Marca(), QStringLiteral("BO"));
    const RigaOrdineFTP& r = o.righe[1];
    EXPECT_EQ(r.quantita, 2);
    // The code keeps its lower case as written in the file.
    EXPECT_EQ(r.codiceArticolo, QStringLiteral("sc998877001"));
    EXPECT_EQ(r.email, QStringLiteral("anna.rossi@esempio.it"));
    // The name is cut at 64 characters and not trimmed afterwards, which is why it ends in a
    // space.
    EXPECT_EQ(r.nome, QStringLiteral("Anna Rossi Spedizioni Internazionali di Prodotti di Pelletteria "));
    EXPECT_EQ(r.indirizzo, QStringLiteral("Corso Alpi 22, interno 4"));   // a comma inside a field stays
    EXPECT_EQ(r.citta, QStringLiteral("Rovereto"));
    EXPECT_EQ(r.cap, QStringLiteral("38068"));
    EXPECT_EQ(r.telefono, QStringLiteral("0464 654321"));
    EXPECT_EQ(r.nazione, QStringLiteral("Italia"));
}

TEST(OrdineFTP, CampiELunghezzeAiMargini)
{
    // Fields count from 1. A field that is missing and one that is empty both compare equal to
    // QString(), so the caller cannot tell them apart by this comparison.
    struct Caso {
        const char* riga;
        int campo;
        QString atteso;
    } casi[] = {
        {"\"#A-1\",\"x\"", 1, QStringLiteral("#A-1")},
        {"\"#A-1\",\"x\"", 2, QStringLiteral("x")},
        {"\"#A-1\",\"x\"", 3, QString()},
        {"\"a\",\"\",\"c\"", 2, QString()},
        {"\"a\",\"b\",\"c\",", 3, QStringLiteral("c")},   // a trailing comma
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CampoOrdineFTP(QString::fromLatin1(c.riga), c.campo), c.atteso) << c.riga << " " << c.campo;

    const QString lunga(300, QLatin1Char('e'));
    // A row has 15 fields: here the 4th is the email, the 8th the article code, the 12th the
    // postal code and the 15th the quantity. The blank line at the end must not count as a row.
    const QByteArray file = "intestazione\n\"#B-2\",\"L\",\"\",\"" + lunga.toLatin1() +
                            "\",\"n\",\"\",\"\",\"X1\",\"\",\"\",\"\",\"123456789012\",\"\",\"\",\"0.5\"\n\n";
    const OrdineFTP o = LeggiOrdineFTP(file);
    ASSERT_EQ(o.righe.size(), 1);
    // Values too long for their column are cut and raise no error: 300 characters become 200 here,
    // and the 12 digits of the postal code become 10 below.
    EXPECT_EQ(o.righe[0].email.size(), 200);
    EXPECT_EQ(o.righe[0].cap, QStringLiteral("1234567890"));
    // Quantities are rounded to whole pieces, and a half goes up: 0.5 gives 1.
    EXPECT_EQ(o.righe[0].quantita, 1);
}

TEST(OrdineFTP, FileSenzaRigheOConUnaQuantitaNonNumericaNonDaOrdine)
{
    EXPECT_FALSE(LeggiOrdineFTP("solo intestazione\r\n").errore.isEmpty());
    // The decimal sign is a point: with the comma in 1,5 the quantity is not a number, and the
    // order is refused as a whole.
    const OrdineFTP o = LeggiOrdineFTP("h\n\"#C\",\"L\",\"\",\"\",\"\",\"\",\"\",\"X\",\"\",\"\",\"\",\"\",\"\",\"\",\"1,5\"\n");
    EXPECT_FALSE(o.errore.isEmpty());
    EXPECT_TRUE(o.righe.isEmpty());
}

// A file that is no single whole order is not read; one the partner may
// still be writing (empty, only its header, its last line cut) says so.
TEST(OrdineFTP, UnFileCheNonEUnOrdineInteroNonSiLegge)
{
    const QByteArray testa = "\"ID\",\"Etichetta\"\r\n";
    // Builds a whole row of 15 fields in which only the id and the quantity vary, so a case fails
    // for that value alone.
    auto riga = [](const char* id, const char* quantita) {
        return QByteArray("\"#") + id + "\",\"L\",\"\",\"\",\"n\",\"\",\"\",\"X\",\"\",\"\",\"\",\"\",\"\",\"\",\"" +
               quantita + "\"\r\n";
    };
    const QByteArray intera = riga("C-1", "1");
    // The same file in UTF-16: every other byte a NUL.
    QByteArray utf16("\xFF\xFE");
    const QString testo = QString::fromLatin1(testa + intera);
    // testo.utf16() gives units of two bytes in the machine's byte order, hence size() * 2. The FF
    // FE mark put before them is the one of little-endian text.
    utf16.append(reinterpret_cast<const char*>(testo.utf16()), testo.size() * 2);
    // Row numbers in the errors count the header as row 1. incompleto is true only where more
    // bytes at the end could still make the file whole: a cut third row at the end qualifies, a
    // cut second row with another row after it does not. The quantities 1e9, -1 and 100000 are
    // refused although they read as numbers.
    struct Caso {
        QByteArray file;
        bool incompleto;
        const char* errore;
    } casi[] = {
        {QByteArray(), true, "il file è vuoto"},
        {testa, true, "Il file non contiene righe d'ordine"},
        {testa + intera + intera.left(40), true, "riga 3 incompleta"},
        {testa + intera.left(40) + "\r\n" + intera, false, "riga 2 incompleta"},
        {testa + intera + riga("C-2", "1"), false, "il file contiene più ordini (C-1, C-2)"},
        {testa + riga("", "1"), false, "riga 2 senza id dell'ordine"},
        {testa + riga("C-1", "1e9"), false, "Quantità \"1e9\" non valida alla riga 2"},
        {testa + riga("C-1", "-1"), false, "Quantità \"-1\" non valida alla riga 2"},
        {testa + riga("C-1", "100000"), false, "Quantità \"100000\" non valida alla riga 2"},
        {utf16, false, "il file contiene caratteri nulli (un testo UTF-16?) e non è un file d'ordine"},
    };
    for (const Caso& c : casi) {
        const OrdineFTP o = LeggiOrdineFTP(c.file);
        EXPECT_EQ(o.errore, QString::fromUtf8(c.errore)) << c.file.toStdString();
        EXPECT_EQ(o.incompleto, c.incompleto) << c.file.toStdString();
        // Holds for the third case as well, where a good row comes before the cut one: the good
        // row is not handed out.
        EXPECT_TRUE(o.righe.isEmpty());
    }
    // The largest quantity, and a whole last line without its line break.
    const OrdineFTP o = LeggiOrdineFTP(testa + intera + riga("C-1", "99999").chopped(2));
    ASSERT_TRUE(o.errore.isEmpty()) << o.errore.toStdString();
    ASSERT_EQ(o.righe.size(), 2);
    EXPECT_EQ(o.righe[1].quantita, 99999);
}

TEST(ServizioWeb, OrdiniDellaRispostaConNomeDiSpedizioneERighe)
{
    const ElencoOrdiniWeb e = LeggiXmlOrdiniServizioWeb(dati(QStringLiteral("ordini-zqf.xml")));
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    ASSERT_EQ(e.ordini.size(), 3);
    const OrdineWeb& a = e.ordini[0];
    EXPECT_EQ(a.id, QStringLiteral("5101"));
    EXPECT_EQ(a.codiceWeb, QStringLiteral("W-5101"));
    EXPECT_EQ(a.nomeSpedizione, QStringLiteral("Anna Rossi"));
    ASSERT_EQ(a.righe.size(), 2);
    EXPECT_EQ(a.righe[0].codiceArticolo, QStringLiteral("880012"));
    EXPECT_EQ(a.righe[0].quantita, 1);
    EXPECT_EQ(a.righe[1].quantita, 3);
    // The name is expected with an acute accent where an apostrophe would stand.
    EXPECT_EQ(e.ordini[1].nomeSpedizione, QStringLiteral("Gianni D´Angelo"));
    // An order without articles is still listed with its id; the reader does not refuse it, so the
    // caller has to deal with the empty list of rows.
    EXPECT_TRUE(e.ordini[1].righe.isEmpty());
    // A missing shipping name is reported by a flag on that order, and the answer as a whole stays
    // ok.
    EXPECT_TRUE(e.ordini[2].nomeMancante);
    EXPECT_TRUE(e.ordini[2].nomeSpedizione.isEmpty());
}

TEST(ServizioWeb, RispostaNonXmlNonDaOrdini)
{
    // The first answer is cut-off HTML, the second has no bytes at all; an empty answer is an
    // error and not an empty list.
    for (const QByteArray& r : {QByteArray("<html><body>401 Unauthorized"), QByteArray()}) {
        const ElencoOrdiniWeb e = LeggiXmlOrdiniServizioWeb(r);
        EXPECT_FALSE(e.ok);
        EXPECT_FALSE(e.errore.isEmpty());
        EXPECT_TRUE(e.ordini.isEmpty());
    }
}

// Only the partner's list of orders is read: another answer (a page, an
// error document, elements that are no orders) gives the error and no
// order; an empty list is one.
TEST(ServizioWeb, UnaRispostaCheNonEUnElencoDiOrdiniNonSiLegge)
{
    // One order with one article. The id is not checked here, so cases can repeat it or leave out
    // what they need.
    auto ordine = [](const char* id, const char* quantita) {
        return QByteArray("<documento><ord_ID>") + id + "</ord_ID><articoli><articolo><art_qta>" + quantita +
               "</art_qta><CodArticolo>1</CodArticolo></articolo></articoli></documento>";
    };
    // 65 nested elements inside the root go past the limit of 64 levels.
    const QByteArray profonda = QByteArray("<documenti>") + QByteArray("<a>").repeated(65) + QByteArray("</a>").repeated(65) +
                                "</documenti>";
    // An id of one blank counts as missing, and elements are numbered from 1. One bad element or a
    // repeated id refuses the whole answer, good orders included. In the last case the filler
    // alone has the maximum size and the root tags add 23 bytes, so both sizes in the message show
    // as 20,0 MB.
    struct Caso {
        QByteArray risposta;
        const char* errore;
    } casi[] = {
        {"<html><body><p>Accesso</p><p>negato</p></body></html>",
         "La risposta non è un elenco di ordini: elemento principale <html> invece di <documenti>"},
        {"<errore><codice>17</codice><messaggio>sessione scaduta</messaggio></errore>",
         "La risposta non è un elenco di ordini: elemento principale <errore> invece di <documenti>"},
        {"<documenti>" + ordine("5101", "1") + "<documento><ord_ID> </ord_ID></documento></documenti>",
         "La risposta non è un elenco di ordini: l'elemento <documento> numero 2 non ha l'id dell'ordine (ord_ID)"},
        {"<documenti><avviso>nessun ordine</avviso></documenti>",
         "La risposta non è un elenco di ordini: l'elemento <avviso> numero 1 non ha l'id dell'ordine (ord_ID)"},
        {"<documenti>" + ordine("5101", "1") + ordine("5101", "2") + "</documenti>",
         "La risposta non è un elenco di ordini: l'ordine 5101 vi compare due volte"},
        {"<documenti>" + ordine("5101", "1e9") + "</documenti>", "Quantità \"1e9\" non valida nell'ordine 5101"},
        {"<documenti>" + ordine("5101", "100000") + "</documenti>", "Quantità \"100000\" non valida nell'ordine 5101"},
        {profonda, "La risposta non è un elenco di ordini: elementi annidati oltre 64 livelli"},
        {"<documenti>" + QByteArray(DimensioneMassimaRispostaWeb, ' ') + "</documenti>",
         "La risposta misura 20,0 MB e supera la dimensione massima di 20,0 MB di un elenco di ordini"},
    };
    for (const Caso& c : casi) {
        const ElencoOrdiniWeb e = LeggiXmlOrdiniServizioWeb(c.risposta);
        EXPECT_FALSE(e.ok) << c.errore;
        // Only the start of the message is fixed, so the reader may add details after it.
        EXPECT_TRUE(e.errore.startsWith(QString::fromUtf8(c.errore))) << e.errore.toStdString();
        EXPECT_TRUE(e.ordini.isEmpty());
    }
    // A root without children is a valid answer with no orders, whether it is self-closed or holds
    // just a line break.
    for (const QByteArray& vuota : {QByteArray("<documenti/>"), QByteArray("<?xml version=\"1.0\"?>\n<documenti>\n</documenti>")}) {
        const ElencoOrdiniWeb e = LeggiXmlOrdiniServizioWeb(vuota);
        EXPECT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_TRUE(e.ordini.isEmpty());
    }
}

TEST(ServizioWeb, IndirizzoEIntestazioniDellaRichiesta)
{
    ImpostazioniServizioWeb imp;
    imp.indirizzo = QStringLiteral("http://127.0.0.1:8080/api/ordini");
    imp.utente = QStringLiteral("zqf");
    imp.password = QStringLiteral("segreta");
    const QDate oggi(2027, 1, 1);
    const QString base = imp.indirizzo + QStringLiteral("?details=medium&documenti_tipo_ID=13");

    // ordiniVecchi changes the state from 17 to 30. recuperaOrdini replaces the range of dates by
    // last_upd, the last date followed by 000001. Without it the range runs from the start of the
    // last date, 28/12/2026, to the end of today, 01/01/2027, with each space written as %20. A
    // null last date becomes 18991230.
    struct Caso {
        bool vecchi, recupera;
        QDate ultima;
        QString coda;
    } casi[] = {
        {false, false, QDate(2026, 12, 28),
         QStringLiteral("&documenti_stati_ID=17&data_dal=28/12/2026%2000:00:00&data_al=01/01/2027%2023:59:59")},
        {true, true, QDate(2026, 12, 28), QStringLiteral("&documenti_stati_ID=30&last_upd=20261228000001")},
        {false, true, QDate(), QStringLiteral("&documenti_stati_ID=17&last_upd=18991230000001")},
    };
    for (const Caso& c : casi) {
        imp.ordiniVecchi = c.vecchi;
        imp.recuperaOrdini = c.recupera;
        const RichiestaGet r = RichiestaOrdiniServizioWeb(imp, c.ultima, oggi);
        EXPECT_EQ(r.indirizzo, base + c.coda);
        // User and password travel in fields of their own; the exact address compared above has
        // neither in it.
        EXPECT_EQ(r.utente, QStringLiteral("zqf"));
        EXPECT_EQ(r.password, QStringLiteral("segreta"));
        ASSERT_EQ(r.intestazioni.size(), 2);
        // The headers are read by position, so their order is part of what is checked.
        EXPECT_EQ(r.intestazioni[0].second, QByteArray("text/html, */*"));
        EXPECT_EQ(r.intestazioni[1].second,
                  QByteArray("Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
                             "Chrome/52.0.2743.116 Safari/537.36"));
    }
}

TEST(ServizioWeb, CodiceArticoloPerSecondoCodiceOPerPosizioni)
{
    // A code made of digits alone is looked up as the second code, unless the flag is true. The
    // flag, or a single letter as in 88001A, leads to the rule by positions.
    const RicercaArticoloWeb cifre = RegolaCodiceArticoloWeb(QStringLiteral("880012"), false);
    EXPECT_TRUE(cifre.perCodice2);
    EXPECT_EQ(cifre.codice2, QStringLiteral("880012"));
    EXPECT_FALSE(RegolaCodiceArticoloWeb(QStringLiteral("880012"), true).perCodice2);
    EXPECT_FALSE(RegolaCodiceArticoloWeb(QStringLiteral("88001A"), false).perCodice2);

    // Traced by position: 1-2 GR, 3-4 SE, 5-8 1234, 9-12 5678, 13 X, 14-16 901.
    const RicercaArticoloWeb p = RegolaCodiceArticoloWeb(QStringLiteral("GRSE12345678X901"), false);
    EXPECT_FALSE(p.perCodice2);
    EXPECT_EQ(p.classificazione1, QStringLiteral("GR"));
    EXPECT_EQ(p.classificazione2, QStringLiteral("SE"));
    EXPECT_EQ(p.barcode5_8, QStringLiteral("1234"));
    EXPECT_EQ(p.barcode9_12, QStringLiteral("5678"));
    EXPECT_EQ(p.barcode14_16, QStringLiteral("901"));   // the 13th character is not read
}

TEST(EsitoSincro, RigheAnomalieEIntervalloMinimo)
{
    testing_support::TempFolder d;
    // A folder without the outcome file gives presente false and no failure. The folder is
    // accepted with or without a final slash, as the calls below show.
    EXPECT_FALSE(LeggiEsitoSincro(d.path()).presente);
    // One KO among ordinary lines is enough to set anomalie, and the CR of each line end must not
    // stay in righe.
    d.write(QStringLiteral("ultimoEsito.txt"), "Inizio\r\n<ack>KO</ack> articolo 12\r\nFine\r\n");
    const EsitoSincro e = LeggiEsitoSincro(d.path() + QLatin1Char('/'));
    EXPECT_TRUE(e.presente);
    EXPECT_TRUE(e.anomalie);
    EXPECT_EQ(e.righe, QStringList({QStringLiteral("Inizio"), QStringLiteral("<ack>KO</ack> articolo 12"),
                                    QStringLiteral("Fine")}));
    d.write(QStringLiteral("ultimoEsito.txt"), "<ack>OK</ack>\n");
    EXPECT_FALSE(LeggiEsitoSincro(d.path()).anomalie);

    const QDateTime adesso(QDate(2027, 1, 1), QTime(0, 3));   // just past midnight: the last run was last year
    struct Caso {
        // The limit is ten minutes and it is exclusive: 599 seconds ago is too recent, 600 is not.
        // Five minutes before 00:03 is 23:58 of the day before, so a comparison of the times alone
        // would go wrong.
        int secondiPrima;
        bool recente;
    } casi[] = {{5 * 60, true}, {599, true}, {600, false}, {11 * 60, false}};
    for (const Caso& c : casi)
        EXPECT_EQ(SincroTroppoRecente(adesso.addSecs(-c.secondiPrima), adesso), c.recente) << c.secondiPrima;
}

} // namespace
