// The locations proposal of the order rows and the vehicle work rows of the
// customer-order window on a temporary archive: which location each row
// takes and where the proposal stops, the order of the locations read, the
// current row's location list, the vehicle search, the work rows with their
// prices, descriptions and notes, and the machine check on closing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

#include "articles/commands/UbicazioniArticolo.h"
#include "documents/core/lookup/Lavorazioni.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/customer_orders/rows/LavorazioniRigheOrdC.h"
#include "documents/customer_orders/rows/UbicazioniRigheOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/FinestraOrdiniProva.h"

using namespace warf;

// Found through the namespace of QString, hence its place outside the unnamed namespace; failed
// checks then print the text itself.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The complete text of the warning: the checks look it up in the list of messages, where an entry
// has to be equal as a whole.
const QString kMacchina = QStringLiteral(
    "Attenzione: sono state rilevate delle lavorazioni senza codice macchina specificato (MACC:n nelle note riga)");

// Sets up warehouse 1 with weighted location classes and helpers to place stock. Stock and
// hand-made placements are written to the archive before righe() opens the window on the order,
// because the window shows the rows as it loaded them.
class UbicazioniOrdCTest : public testing_support::FinestraOrdiniProva {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        FinestraOrdiniProva::SetUp();
        // The locations and their classes, as the inventory declares them.
        Schema s;
        s.addColumns(QStringLiteral("UBICAZIONI"), {{QStringLiteral("MAGAZZINO"), QStringLiteral("INTEGER")},
                                                    {QStringLiteral("CODICEUBICAZIONE"), QStringLiteral("VARCHAR(10)")},
                                                    {QStringLiteral("CLASSIFICAZIONE1"), QStringLiteral("VARCHAR(10)")}});
        s.addColumns(QStringLiteral("UBICAZIONICLASS1"), {{QStringLiteral("CODICE"), QStringLiteral("VARCHAR(10)")},
                                                          {QStringLiteral("DESCRIZIONE"), QStringLiteral("VARCHAR(50)")},
                                                          {QStringLiteral("PESOPICKING"), QStringLiteral("INTEGER")}});
        // The tables and columns have to exist before the inserts below and those of the tests.
        inst.applyCompanySchema(s);
        // Warehouse 1 is the one of line "ORD2".
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD2"));
        // The weights decide the order of the proposal: PICK with 5 comes before BASSO with 1,
        // while NOPESO keeps a NULL weight and is treated like a location without class.
        sql(QStringLiteral("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('PICK', 'Picking', 5)"));
        sql(QStringLiteral("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('BASSO', 'Basso', 1)"));
        sql(QStringLiteral("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE) VALUES ('NOPESO', 'Senza peso')"));
    }
    void TearDown() override
    {
        // Puts back the search function found at the start. A test may have replaced it with a
        // lambda that refers to its own local variables, which are gone by now.
        RicercaAzinelSostituibile() = prima_;
        FinestraOrdiniProva::TearDown();
    }
    // A location of the warehouse, of the class (empty: none), holding the
    // quantity of the article (empty extension).
    void ubicazione(int magazzino, const QString& codice, const QString& classe, const QString& articolo, double q,
                    const QString& estensione = QString())
    {
        // An empty class is written as NULL without quotes, so the location has no class at all
        // instead of one with an empty code.
        sql(QStringLiteral("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (%1, '%2', %3)")
                .arg(magazzino)
                .arg(codice, classe.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + classe + QLatin1Char('\'')));
        giacenza(magazzino, codice, articolo, q, estensione);
    }
    // Adds stock only, without declaring the location. It serves for another article at a location
    // already there, or for stock at a code that is no location of the warehouse.
    void giacenza(int magazzino, const QString& codice, const QString& articolo, double q,
                  const QString& estensione = QString())
    {
        sql(QStringLiteral("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, "
                           "ESTENSIONECODICE, QUANTITAPRESENTE) VALUES (%1, '%2', '%3', '%4', %5)")
                .arg(magazzino)
                .arg(codice, articolo, estensione)
                .arg(q));
    }
    // Number and location of every row.
    static QStringList ubicazioni(TOrdCForm& f)
    {
        // Walks the window's own table and leaves its cursor past the last row, so a test that
        // needs a current row afterwards has to position it again.
        plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
        QStringList r;
        for (t.first(); !t.eof(); t.next())
            r << t.fieldByName("NRIGA").asString() + QLatin1Char(':') + t.fieldByName("UBICAZIONE").asString().trimmed();
        return r;
    }
    // Writes the location into the stored row, as if placed by hand in an earlier session.
    void posizione(qint64 id, int nriga, const QString& u)
    {
        sql(QStringLiteral("UPDATE RIGHEORDC SET UBICAZIONE = '%1' WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                .arg(u)
                .arg(id)
                .arg(nriga));
    }

    plat::ScriptedMessages messaggi;
    // Taken when the fixture is built, before a test can put its own function in place.
    FunzioneRicercaAzinel prima_ = RicercaAzinelSostituibile();
};

// ---------------------------------------------------------------- proposal

TEST_F(UbicazioniOrdCTest, ALocationShortOfARowIsStillGivenThenTheProposalStopsNamingTheRow)
{
    // A1 covers row 1 with 10 of its 12 and has 2 left for the 5 of row 2. Row 2 gets A1 all the
    // same and the message names the 2. Row 3 is then left alone, although B1 would have 30 for
    // it.
    ubicazione(1, "A1", "PICK", "ART3", 12);
    ubicazione(1, "B1", "PICK", "ART4", 30);
    const qint64 id = ordine("ORD2");
    rigaOrdine(id, 1, "ART3", "Articolo tre", 10, 1);
    rigaOrdine(id, 2, "ART3", "Articolo tre", 5, 1);
    rigaOrdine(id, 3, "ART4", "Articolo quattro", 1, 1);
    TOrdCForm& f = righe(id);
    // isVisibleTo tells whether the button itself is hidden, even when the window is not on
    // screen. Without GestioneUbicazioni it is, so the handler is called directly.
    EXPECT_FALSE(f.FrameOrdCTestoButton1->ButtonProponiUbicazioni->isVisibleTo(f.FrameOrdCTestoButton1));

    f.FrameOrdCTestoButton1ButtonProponiUbicazioniClick();
    EXPECT_EQ(messaggi.texts(),
              QStringList{QString::fromUtf8("Attenzione: l'ubicazione assegnata alla riga 2 non ricopre la quantità "
                                            "richiesta. Si deve sdoppiare la riga e modificare la quantità in 2 e "
                                            "assegnare manualmente l'ubicazione alla nuova riga per risolvere il problema!")});
    EXPECT_EQ(ubicazioni(f), (QStringList{"1:A1", "2:A1", "3:"}));
    // The label reports completion even when the proposal stopped early; the message is what tells
    // the difference.
    EXPECT_EQ(f.FrameOrdCTestoEdit1->LabelElaborazione->text(), "Assegnazione Ubicazioni completata");
    // The mark shows that the rows in the window now differ from the stored ones.
    EXPECT_TRUE(f.TestoModificato);

    // The locations are stored with the rows.
    messaggi.clear();
    f.FrameOrdCTestoButton1ButtonMemorizzaClick();
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ':' || COALESCE(UBICAZIONE, '-'), ',') FROM (SELECT * FROM "
                                 "RIGHEORDC WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                      .arg(id)),
              "1:A1,2:A1,3:-");
}

TEST_F(UbicazioniOrdCTest, RowsPlacedByHandKeepTheirLocationAndAreServedFirst)
{
    // A1 (heavier) is taken whole by row 2 placed there by hand: row 1 goes
    // to B1; ART4 has no stock anywhere and stays without location, silently.
    ubicazione(1, "A1", "PICK", "ART3", 6);
    ubicazione(1, "B1", "BASSO", "ART3", 20);
    impostazione(QStringLiteral("GestioneUbicazioni"), QStringLiteral("1"));
    const qint64 id = ordine("ORD2");
    rigaOrdine(id, 1, "ART3", "Articolo tre", 5, 1);
    rigaOrdine(id, 2, "ART3", "Articolo tre", 6, 1);
    rigaOrdine(id, 3, "ART4", "Articolo quattro", 2, 1);
    rigaOrdine(id, 4, "ART3", "Articolo tre", 15, 1);
    // Has to come before righe(), so that the window loads row 2 with its location already set.
    posizione(id, 2, "A1");
    TOrdCForm& f = righe(id);
    EXPECT_TRUE(f.FrameOrdCTestoButton1->ButtonProponiUbicazioni->isVisibleTo(f.FrameOrdCTestoButton1));

    // A new row left empty is dropped, never posted as a row.
    f.FrameOrdCTestoButton1->ButtonNuovo->click();
    f.FrameOrdCTestoButton1->ButtonProponiUbicazioni->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // Row 2 uses up the 6 at A1. B1 starts with 20, gives 5 to row 1 and exactly 15 to row 4, so
    // nothing runs short and no message is due.
    EXPECT_EQ(ubicazioni(f), (QStringList{"1:B1", "2:A1", "3:", "4:B1"}));

    // A second run changes nothing: every row is placed or has no stock.
    f.FrameOrdCTestoButton1->ButtonProponiUbicazioni->click();
    // All of B1 is now spoken for by rows 1 and 4. As placed rows they are counted first, and
    // their 20 still fit.
    EXPECT_EQ(ubicazioni(f), (QStringList{"1:B1", "2:A1", "3:", "4:B1"}));
}

TEST_F(UbicazioniOrdCTest, LocationsComeHeavierClassFirstThenLargerStockInTheOrderWarehouseOnly)
{
    ubicazione(1, "P1", "NOPESO", "ART3", 50);
    ubicazione(1, "P2", "BASSO", "ART3", 3);
    ubicazione(1, "P3", "BASSO", "ART3", 7);
    ubicazione(1, "P4", "", "ART3", 100);
    ubicazione(1, "P5", "PICK", "ART3", 0);
    ubicazione(1, "P6", "PICK", "ART3", 9, "XL");
    ubicazione(2, "X1", "PICK", "ART3", 1000);
    giacenza(1, "X1", "ART3", 500);   // stock at a code that is no location of warehouse 1
    TTabXForm** slot = contesto(utente);
    // The reader is bound to one warehouse, given as text, and is used here without any window.
    TLettoreUbicazioniMagazzino leggi((*slot)->IBDatabase1, (*slot)->IBTransaction1, QStringLiteral("1"));
    // The second argument narrows the read to one location; empty means all of them.
    auto codici = [&](const QString& est, const QString& u) {
        QStringList r;
        for (const TGiacenzaUbicazione& g : leggi(QStringLiteral("ART3"), est, u))
            r << g.Ubicazione + QLatin1Char(':') + plat::floatToStr(g.Quantita);
        return r;
    };
    // P3 and P2 share weight 1 and follow by stock, 7 before 3. P4 without class and P1 with a
    // class without weight come after them, again by stock. P5 is missing because it holds 0, P6
    // because its stock belongs to extension XL, X1 because it is a location of warehouse 2.
    EXPECT_EQ(codici(QString(), QString()), (QStringList{"P3:7", "P2:3", "P4:100", "P1:50"}));
    EXPECT_EQ(codici(QStringLiteral("XL"), QString()), QStringList{"P6:9"});
    EXPECT_EQ(codici(QString(), QStringLiteral("P1")), QStringList{"P1:50"});
    EXPECT_EQ(codici(QString(), QStringLiteral("X1")), QStringList{});
    // The text is compared as a location code, quote included, and no location has that code.
    EXPECT_EQ(codici(QString(), QStringLiteral("' OR 1=1 --")), QStringList{});
}

TEST_F(UbicazioniOrdCTest, AnArticleIsReadOnceItsRowsShareItsStockAndAnotherArticleAtTheSameLocationKeepsItsOwn)
{
    // A1 holds 12 of ART3 and 3 of ART4, B1 ART3 and ART3 XL; row 6 is
    // placed at A1 by hand.
    ubicazione(1, "A1", "PICK", "ART3", 12);
    ubicazione(1, "B1", "BASSO", "ART3", 30);
    giacenza(1, "A1", "ART4", 3);
    giacenza(1, "B1", "ART3", 9, QStringLiteral("XL"));
    // A table of its own with the fields the proposal works on, so the rows can be mixed freely
    // without an order or a window.
    plat::MemTable t;
    t.addField(QStringLiteral("NRIGA"), plat::FieldType::Integer);
    t.addField(QStringLiteral("CODICEARTICOLO"), plat::FieldType::Text, 30);
    t.addField(QStringLiteral("ESTENSIONECODICE"), plat::FieldType::Text, 3);
    t.addField(QStringLiteral("QUANTITAINCIFRE"), plat::FieldType::Double);
    t.addField(QStringLiteral("UBICAZIONE"), plat::FieldType::Text, 20);
    t.open();
    const struct { const char* articolo; const char* estensione; double quantita; const char* ubicazione; } righe[] = {
        {"ART3", "", 5, ""}, {"ART4", "", 3, ""}, {"ART3", "XL", 1, ""}, {"ART3", "", 4, ""},
        {"ART4", "", 1, ""}, {"ART3", "", 2, "A1"}, {"ART3", "", 10, ""}};
    int nriga = 0;
    for (const auto& r : righe) {
        t.append();
        t.fieldByName(QStringLiteral("NRIGA")).setValue(++nriga);
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QString::fromLatin1(r.articolo));
        t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(QString::fromLatin1(r.estensione));
        t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(r.quantita);
        // Without a location the field is not set at all, so it stays as append() left it.
        if (*r.ubicazione) t.fieldByName(QStringLiteral("UBICAZIONE")).setValue(QString::fromLatin1(r.ubicazione));
        t.post();
    }
    TTabXForm** slot = contesto(utente);
    TLettoreUbicazioniMagazzino lettore((*slot)->IBDatabase1, (*slot)->IBTransaction1, QStringLiteral("1"));
    QStringList letture;
    // Wraps the real reader and notes the arguments of each read, so the test can count the reads
    // as well as check the result.
    const TLetturaUbicazioni leggi = [&](const QString& a, const QString& e, const QString& u) {
        letture << a + QLatin1Char('|') + e + QLatin1Char('|') + u;
        return lettore(a, e, u);
    };

    const TEsitoUbicazioni e = ProponiUbicazioniRighe(t, leggi);
    // ART3's rows take A1 down to 1 after the hand-placed row's 2, the last
    // is short; ART4's first row takes its own 3 at A1, its second finds
    // none; ART3 XL, another key, goes where it lies.
    QStringList r;
    for (t.first(); !t.eof(); t.next())
        r << t.fieldByName("NRIGA").asString() + QLatin1Char(':') + t.fieldByName("UBICAZIONE").asString().trimmed();
    // Row 6 first takes 2 of the 12 at A1, then rows 1 and 4 take 5 and 4, which leaves 1. Row 7
    // wants 10 and still gets A1: the first location with something left is given, even though B1
    // holds 30. Row 5 finds ART4 used up and stays empty without stopping the proposal.
    EXPECT_EQ(r, (QStringList{"1:A1", "2:A1", "3:B1", "4:A1", "5:", "6:A1", "7:A1"}));
    // Rows 1, 2, 3, 4 and 7 count as assigned. Row 6 had its location already and row 5 got none.
    EXPECT_EQ(e.Assegnate, 5);
    EXPECT_EQ(e.Errore, TestoUbicazioneInsufficiente(QStringLiteral("7"), 1));
    // Seven rows need four reads: one for each article and extension, plus one limited to A1 for
    // the row placed there by hand.
    EXPECT_EQ(letture, (QStringList{"ART3||", "ART4||", "ART3|XL|", "ART3||A1"}));
}

TEST_F(UbicazioniOrdCTest, AFailedReadLeavesEveryRowAsItWas)
{
    ubicazione(1, "A1", "PICK", "ART3", 50);
    const qint64 id = ordine("ORD2");
    rigaOrdine(id, 1, "ART3", "Articolo tre", 5, 1);
    rigaOrdine(id, 2, "ART4", "Articolo quattro", 5, 1);
    TOrdCForm& f = righe(id);
    int letture = 0;
    const TLetturaUbicazioni guasta = [&](const QString&, const QString&, const QString&) {
        // The two rows have different articles, so the second read fails when the location for the
        // first is already known. Finding row 1 still empty proves that nothing is written until
        // the reads are through.
        if (++letture == 2) throw std::runtime_error("lettura fallita");
        return std::vector<TGiacenzaUbicazione>{{QStringLiteral("A1"), 50}};
    };
    EXPECT_THROW(ProponiUbicazioniRighe(f.FrameOrdCTestoEdit1->Righe(), guasta), std::runtime_error);
    EXPECT_EQ(ubicazioni(f), (QStringList{"1:", "2:"}));
    // With no row changed, the window must not consider its text modified either.
    EXPECT_FALSE(f.TestoModificato);
}

// ---------------------------------------------------------------- location list

TEST_F(UbicazioniOrdCTest, TheRowLocationListNeedsARowWithArticleAndShowsItsLocations)
{
    ubicazione(1, "A1", "PICK", "ART3", 4);
    ubicazione(1, "B1", "BASSO", "ART3", 8);
    TOrdCForm& vuoto = righe(ordine("ORD2"));
    // This order has no rows at all; the first of the two messages checked below comes from here.
    vuoto.Mostraubicazioniarticolorigacorrente1->trigger();

    const qint64 id = ordine("ORD2", "0002");
    rigaOrdine(id, 1, "", "Solo testo", 0, 0, 0);
    rigaOrdine(id, 2, "ART3", "Articolo tre", 1, 1);
    // Turns the empty code into NULL, a row of text without article. The condition needs no
    // document, as this is the only row 1 in the archive.
    sql(QStringLiteral("UPDATE RIGHEORDC SET CODICEARTICOLO = NULL WHERE NRIGA = 1"));
    TOrdCForm& f = righe(id);
    plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
    t.first();
    // Row 1 is current but has no article, which is told with a message different from the one for
    // an order without rows.
    f.Mostraubicazioniarticolorigacorrente1->trigger();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Nessun articolo selezionato", "Selezionare una riga con articolo"}));

    t.next();
    QStringList righeLista;
    // Starts as true so that the final check also proves that the callback ran.
    bool ritorno = true;
    plat::ModalDriver driver([&](plat::Form& w) {
        auto* l = dynamic_cast<TListaUbicazioniForm*>(&w);
        ASSERT_NE(l, nullptr);
        // Opened from the menu the list is just for looking: its button to return a choice is
        // hidden, and the locations of the rows are unchanged at the end.
        ritorno = l->ButtonRitorna->isVisibleTo(l);
        for (int i = 0; i < l->TabUbicazioni.recordCount(); ++i) righeLista << l->TabUbicazioni.rowValue(i, 0).toString();
        l->ButtonChiudi->click();
    });
    f.Mostraubicazioniarticolorigacorrente1->trigger();
    EXPECT_EQ(driver.captions(), QStringList{"Lista ubicazioni"});
    EXPECT_EQ(righeLista, (QStringList{"A1", "B1"}));
    EXPECT_FALSE(ritorno);
    EXPECT_EQ(ubicazioni(f), (QStringList{"1:", "2:"}));
}

// ---------------------------------------------------------------- vehicle work rows

TEST(LavorazioniOrdCTest, PriceNoteAndDescriptionOfAWorkRow)
{
    struct Prezzo {
        double listino, sconto, scontato;
        bool conPrezzo, conSconto;
        double prezzo, importo;
    };
    // A percentage keeps the list price and lowers the amount: 100 less 10 gives 90. A discounted
    // price without percentage replaces the price itself, so 80 stands in both. Without a list
    // price there is no price, and a discount of 15 is then ignored.
    for (const Prezzo& c : {Prezzo{100, 10, 90, true, true, 100, 90}, Prezzo{100, 0, 0, true, false, 100, 100},
                            Prezzo{100, 0, 80, true, false, 80, 80}, Prezzo{0, 0, 0, false, false, 0, 0},
                            Prezzo{0, 15, 0, false, false, 0, 0}}) {
        const TPrezzoLavorazione p = PrezzoLavorazione(c.listino, c.sconto, c.scontato);
        EXPECT_EQ(p.ConPrezzo, c.conPrezzo) << c.listino << " " << c.sconto << " " << c.scontato;
        EXPECT_EQ(p.ConSconto, c.conSconto) << c.listino << " " << c.sconto << " " << c.scontato;
        EXPECT_DOUBLE_EQ(p.Prezzo, c.prezzo);
        EXPECT_DOUBLE_EQ(p.Importo, c.importo);
        EXPECT_DOUBLE_EQ(p.Sconto, c.conSconto ? c.sconto : 0);
    }

    struct Nota {
        QVariant m1, m2, alt;
        const char* atteso;
    };
    // The second machine follows a plus sign and the alternative one a minus sign; either is left
    // out when it is 0. Three NULL machines give MACC:0, so the note keeps its form.
    for (const Nota& c : {Nota{4, 0, 7, "MACC:4-7;VEIC:12;LAVO:TAGL01"}, Nota{4, 5, 0, "MACC:4+5;VEIC:12;LAVO:TAGL01"},
                          Nota{4, 5, 7, "MACC:4+5-7;VEIC:12;LAVO:TAGL01"},
                          Nota{QVariant(), QVariant(), QVariant(), "MACC:0;VEIC:12;LAVO:TAGL01"}})
        EXPECT_EQ(NotaLavorazione(c.m1, c.m2, c.alt, QStringLiteral("12"), QStringLiteral("TAGL01")), c.atteso);

    // The grouping stands at the right of the 50 characters.
    const QString d = DescrizioneLavorazione(QStringLiteral("Sostituzione freni"), QStringLiteral("MECCANICA"));
    // The grouping of 9 characters and its separating blank take 10 places, which leaves 40 for
    // the description.
    EXPECT_EQ(d.size(), 50);
    EXPECT_EQ(d, QStringLiteral("Sostituzione freni").leftJustified(40) + QStringLiteral(" MECCANICA"));
    const QString lunga = QString(60, QLatin1Char('x'));
    // A long description gives way to the grouping: 47 characters, a blank and AB make 50.
    EXPECT_EQ(DescrizioneLavorazione(lunga, QStringLiteral("AB")), QString(47, QLatin1Char('x')) + QStringLiteral(" AB"));
    EXPECT_EQ(DescrizioneLavorazione(QStringLiteral("Lavaggio"), QString()), "Lavaggio");
    // Even a grouping longer than the whole field does not push the text beyond 50.
    EXPECT_EQ(DescrizioneLavorazione(QStringLiteral("Lavaggio"), QString(60, QLatin1Char('G'))).size(), 50);
}

// Adds a vehicle with work items to the locations fixture. The setting AbilitaVeicoli is stored
// before a test opens its window, and the first check of the search test shows the vehicle panel
// it brings.
class VeicoliOrdCTest : public UbicazioniOrdCTest {
protected:
    void SetUp() override
    {
        UbicazioniOrdCTest::SetUp();
        impostazione(QStringLiteral("AbilitaVeicoli"), QStringLiteral("1"));
        // The customer's usual VAT code is what the stored work rows are expected to carry.
        sql(QStringLiteral("UPDATE CLIENTI SET CODIVAABITUALE = '10' WHERE CODICE = '1000'"));
        sql(QStringLiteral("INSERT INTO RET_VEICOLI (CODICE, DESCRIZIONE) VALUES (12, 'Furgone bianco')"));
        sql(QStringLiteral("INSERT INTO RET_RAGGLAV (CODICE, DESCRIZIONE) VALUES (3, 'CARROZZERIA')"));
        // L1 has a discount and a grouping, L2 two machines and no discount, L3 neither price nor
        // machine. L4 belongs to vehicle 13 and must not be offered for vehicle 12.
        const char* voci[] = {
            "'L1', 'Verniciatura portiera', 12, 3, 100, 10, 90, 4, 0, 7",
            "'L2', 'Tagliando', 12, NULL, 50, NULL, NULL, 4, 5, 0",
            "'L3', 'Controllo gratuito', 12, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
            "'L4', 'Altro veicolo', 13, NULL, 80, NULL, NULL, 1, 0, 0",
        };
        for (const char* v : voci)
            sql(QStringLiteral("INSERT INTO RET_LAVORAZ (CODICE, DESCRIZIONE, CODICEVEICOLO, RAGGRUPPAMENTO, PREZZOLISTINO, "
                               "PERCSCONTO, PREZZOSCONTATO, CODICEMACCHINARIO, CODICEMACCHINARIO2, "
                               "CODICEMACCHINARIO_ALT) VALUES (%1)")
                    .arg(QLatin1String(v)));
    }
    // The stored rows: number, quantity, price, discount, amount, VAT code, note.
    QString memorizzate(qint64 id)
    {
        // A NULL shows as a hyphen, so the text tells a missing price from a price of 0; the
        // sorted inner query fixes the order of the rows.
        return val(QStringLiteral("SELECT LIST(NRIGA || '|' || COALESCE(CAST(QUANTITAINCIFRE AS INTEGER), '-') || '|' || "
                                  "COALESCE(CAST(PREZZOUNITARIO AS INTEGER), '-') || '|' || "
                                  "COALESCE(CAST(SCONTO AS INTEGER), '-') || '|' || COALESCE(CAST(IMPORTO AS INTEGER), '-') "
                                  "|| '|' || COALESCE(CODIVA, '-') || '|' || COALESCE(NOTE, '-'), ',') FROM (SELECT * FROM "
                                  "RIGHEORDC WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
};

TEST_F(VeicoliOrdCTest, TheVehicleSearchAnswerReplacesTheVehicleAndACancelledSearchEmptiesIt)
{
    TOrdCForm& f = righe(ordine("ORD2"));
    EXPECT_TRUE(f.PanelVeicoli->isVisibleTo(&f));
    QStringList richieste;
    // The answer carries code and description parted by a semicolon; they end up in the two boxes.
    QString risposta = QStringLiteral("12;Furgone bianco");
    bool presente = true;
    // Replaces the search of the library. It returns presente to say whether the library is there
    // and hands the answer back through its last parameter.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& a) {
        richieste << r;
        a = risposta;
        return presente;
    };
    f.ButtonAutoveicoli->click();
    EXPECT_EQ(f.EditVeicolo->text(), "12");
    EXPECT_EQ(f.MemoDescrVeicolo->toPlainText(), "Furgone bianco");
    ASSERT_EQ(richieste.size(), 1);
    for (const char* parte : {"<NomeTabella>RET_VEICOLI</NomeTabella>", "<CodiceProgetto>202</CodiceProgetto>",
                              "<SituazioneZynGrid>141</SituazioneZynGrid>", "<CodiceProgettoForm>202</CodiceProgettoForm>",
                              "<SituazioneForm>142</SituazioneForm>", "<IBDatabase>1</IBDatabase>"})
        EXPECT_TRUE(richieste[0].contains(QLatin1String(parte))) << parte << "\n" << richieste[0].toStdString();

    // Positioned on the current vehicle; no library: both stay.
    presente = false;
    f.ButtonAutoveicoli->click();
    // The code in the box goes along in the request, so the search can open on the vehicle already
    // chosen.
    EXPECT_TRUE(richieste[1].contains(QLatin1String("<ValoreCampo>12</ValoreCampo>"))) << richieste[1].toStdString();
    EXPECT_EQ(f.EditVeicolo->text(), "12");
    // Cancelled: both emptied.
    presente = true;
    // An empty answer from a library that is there means a cancelled search. It empties the boxes,
    // while a missing library leaves them as they are.
    risposta.clear();
    f.ButtonAutoveicoli->click();
    EXPECT_EQ(f.EditVeicolo->text(), "");
    EXPECT_EQ(f.MemoDescrVeicolo->toPlainText(), "");
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

    // The vehicle box is empty after the cancelled search, so there is nothing to list work items
    // for.
    f.ButtonLavorazioni->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Selezionare prima un veicolo"});
}

TEST_F(VeicoliOrdCTest, PickedWorkItemsBecomePricedRowsWithTheirNoteAndTypedRowsWarnOnClosing)
{
    const qint64 id = ordine("ORD2");
    TOrdCForm& f = righe(id);
    f.EditVeicolo->setText(QStringLiteral("12"));

    // Cancelled: no row.
    plat::ModalDriver annulla([](plat::Form& w) { dynamic_cast<TRLavorazioniForm&>(w).ButtonCancel->click(); });
    f.ButtonLavorazioni->click();
    EXPECT_EQ(f.FrameOrdCTestoEdit1->Righe().recordCount(), 0);

    QStringList elenco;
    {
        // This driver lives only for the second click; it selects whatever the dialog lists and
        // confirms, while the earlier one cancelled.
        plat::ModalDriver scegli([&](plat::Form& w) {
            auto& d = dynamic_cast<TRLavorazioniForm&>(w);
            for (int i = 0; i < d.ListLavorazioni->count(); ++i) {
                // The first 10 characters of a list line hold the code of the work item.
                elenco << d.ListLavorazioni->item(i)->text().left(10).trimmed();
                d.ListLavorazioni->item(i)->setSelected(true);
            }
            d.ButtonOk->click();
        });
        f.ButtonLavorazioni->click();
    }
    EXPECT_EQ(elenco, (QStringList{"L1", "L2", "L3"}));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
    t.first();
    // The grouping CARROZZERIA and its blank take 12 of the 50 places, so the description is
    // filled up to 38.
    EXPECT_EQ(t.fieldByName("DESCRIZIONE").asString(),
              QStringLiteral("Verniciatura portiera").leftJustified(38) + QStringLiteral(" CARROZZERIA"));
    // The last row comes from L3, which has no grouping, so its description is not filled up.
    t.last();
    EXPECT_EQ(t.fieldByName("DESCRIZIONE").asString(), "Controllo gratuito");
    // The running total counts the new rows.
    EXPECT_EQ(f.FrameOrdCTestoEdit1->LabelTotImp->text(), plat::floatToStr(140));

    // Stored and closed: every priced row has its machine, no warning.
    f.FrameOrdCTestoButton1ButtonMemorizzaClick();
    // Quantity 1 is set for the priced items L1 and L2, whose amounts 90 and 50 make the total of
    // 140. L3 is stored without quantity, price, VAT code and note, with an amount of 0.
    EXPECT_EQ(memorizzate(id), "1|1|100|10|90|10|MACC:4-7;VEIC:12;LAVO:L1,"
                               "2|1|50|-|50|10|MACC:4+5;VEIC:12;LAVO:L2,"
                               "3|-|-|-|0|-|-");
    messaggi.clear();
    EXPECT_TRUE(f.FrameOrdCTestoButton1ButtonChiudiClick());
    // L3 has no machine note either but raises no warning, because it has no price.
    EXPECT_FALSE(messaggi.texts().contains(kMacchina)) << messaggi.texts().join(" | ").toStdString();

    // A priced row typed by hand without machine: the warning, and the
    // closing goes on.
    rigaOrdine(id, 4, "ART3", "Articolo tre", 2, 10);
    // The row is added to the archive and a second window loads it. It has a price but no note
    // naming a machine, which is what the check on closing looks for.
    TOrdCForm& g = righe(id);
    messaggi.clear();
    // The check only warns: the handler still returns true and the closing goes on.
    EXPECT_TRUE(g.FrameOrdCTestoButton1ButtonChiudiClick());
    EXPECT_TRUE(messaggi.texts().contains(kMacchina)) << messaggi.texts().join(" | ").toStdString();
}

} // namespace
