// The receipt rows' buttons that bring rows in from elsewhere, on a real
// archive with the rows frame offscreen: the guards of the look-ups, the
// article search with its kit explosion, the phrase buttons, the gift row
// and the explosion modes with the kit price spread over the components.
#include <gtest/gtest.h>

#include <QApplication>
#include <tuple>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "documents/receipts/rows/RicercheRigheCorrisp.h"
#include "articles/register/MagForm.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DBControls.h"
#include "testing/core/Schermate.h"
#include "testing/documents/DistintaProva.h"
#include "testing/documents/RisposteInput.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/storico/FrameMagStorico.h"

using namespace warf;
using testing_support::RisposteInput;

namespace {

// Literals here carry accented letters, such as "quantità", so they are decoded as UTF-8 and
// compare equal to the text the program shows.
QString q(const char* s) { return QString::fromUtf8(s); }

// Shared ground of the tests: a test fills the tables with sql(), articolo() and riga(), calls
// apri() to build the frame on them, then drives buttons or the look-up object r and reads the
// rows back through t(). Rows inserted after apri() need another apri() before the frame has them.
class RicercheRigheCorrisp : public testing_support::ArchivioCorrisp {
protected:
    void SetUp() override
    {
        ArchivioCorrisp::SetUp();
        // Key of receipt CO1/0014. riga() hangs its rows on it and apri() loads the text of this
        // receipt.
        id = idCorrisp(q("CO1"), q("0014"));
    }
    void TearDown() override
    {
        // The handlers registered by the tests outlive the test body and some capture its local
        // variables by reference, so they are replaced with empty ones before the next test can
        // open a window.
        RegistraApertura(Finestre::RicercaArticolo, {});
        RegistraApertura(Finestre::Listino, {});
        RicercaAzinelSostituibile() = {};
        // The frame goes before the data module because it holds a plain pointer to it in
        // ModuloDocumenti.
        frame.reset();
        dm.reset();
        ArchivioCorrisp::TearDown();
    }
    // The code doubles as the register description, so a row hooked to the register reads "P1"
    // while one filled from a bill made by SqlDistinta reads "Descr P1". Several tests tell the
    // two sources apart this way.
    void articolo(const char* codice, double prezzo, const char* tipo = "")
    {
        sql(testing_support::SqlArticoloKit(codice, codice, "PZ", 22, prezzo, tipo));
    }
    // Writes a stored row straight into the table. The amount is quantity times price and leaves
    // the discount out: 5 pieces at 8 with discount 25 are stored as 40. An empty code becomes
    // NULL, and sconto is pasted in as SQL text, which is why its default is the word NULL.
    void riga(int nriga, const QString& codice, double quantita, double prezzo, const QString& sconto = q("NULL"))
    {
        sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                           "PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA) VALUES (%1, %2, %3, 'Riga %2', %4, %5, %6, %7, 22)")
                .arg(id)
                .arg(nriga)
                .arg(codice.isEmpty() ? q("NULL") : QLatin1Char('\'') + codice + QLatin1Char('\''))
                .arg(quantita)
                .arg(prezzo)
                .arg(sconto)
                .arg(quantita * prezzo));
    }
    // Builds a new data module and frame on the receipt as it now stands in the archive. It can be
    // called repeatedly within a test; pointers and references into the previous frame or its
    // table are dead afterwards.
    TFrameCorrispTestoEdit& apri()
    {
        // Same order as in TearDown: the old frame still points at the old module, so it must be
        // destroyed first.
        frame.reset();
        dm.reset();
        slot = contesto(utente);
        if ((*slot)->IBTransaction1.inTransaction()) (*slot)->IBTransaction1.commit();
        dm = std::make_unique<TDataModuleLert>(slot);
        // Warehouse 1 and opening 0 are the keys that the tests' PROGMAG rows use. Stock stored
        // under another warehouse, like the 50 pieces of A2 in warehouse 2, must not show up.
        dm->ModuloMagazzino->MagazzinoCorrente = q("1");
        dm->ModuloMagazzino->IDAperturaCorrente = q("0");
        frame = std::make_unique<TFrameCorrispTestoEdit>();
        frame->ModuloDocumenti = dm.get();
        frame->Inizializza((*slot)->IBDatabase1, (*slot)->IBTransaction1, stato);
        // The flag is up only while the stored rows are being loaded, and it must be lowered again
        // before a test starts editing.
        stato.CaricamentoRighe = true;
        frame->CaricaTesto(QString::number(id));
        stato.CaricamentoRighe = false;
        frame->AbilitaControlli(true);
        frame->show();
        // The look-up object is obtained from the frame, so r has to be renewed at each rebuild.
        r = frame->Ricerche();
        return *frame;
    }
    // The frame's own row table: moving its cursor changes the current row that the buttons and
    // look-ups work on.
    plat::MemTable& t() { return frame->Testo()->Righe().TableTesto; }
    // The receipt emptied of its rows and opened, a new row on `codice`:
    // whether the row took the article.
    bool nuovaRigaSu(const QString& codice)
    {
        // The rows must be deleted before apri(), which loads whatever is stored. The new row is
        // then the only one, and the expected lists of the explosion tests can start from row 1.
        sql(QStringLiteral("DELETE FROM RCORRISP WHERE CODICEDOCUMENTO = %1").arg(id));
        apri();
        frame->NuovaRiga();
        // The code goes into both the record and the box before the hook is called, as it would
        // stand after typing.
        t().fieldByName(q("CODICEARTICOLO")).setValue(codice);
        frame->EditCodiceArticolo->setText(codice);
        return frame->AgganciaArticolo();
    }
    // Gives the field as text: a null reads as an empty string and decimals use the comma, so 13.5
    // is compared as "13,5".
    QString campo(const char* c) { return t().fieldByName(QString::fromLatin1(c)).asString(); }
    // Returns one string per row with the requested columns joined by "|"; the column names are
    // separated by commas without blanks. It moves the cursor and leaves it on the last row, so a
    // test that needs a given row must position itself again.
    QStringList righe(const char* colonne)
    {
        // A row still being edited is posted first, so that its values are settled before the
        // cursor leaves it.
        if (t().isEditing()) t().post();
        QStringList out;
        for (int i = 0; i < t().recordCount(); ++i) {
            t().moveTo(i);
            QStringList v;
            for (const QString& c : QString::fromLatin1(colonne).split(QLatin1Char(',')))
                v << campo(c.toLatin1().constData());
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }
    // Joins the rows with line feeds into one std::string, for which GoogleTest prints a line by
    // line difference when a long list does not match.
    static std::string elenco(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

    TTabXForm** slot = nullptr;
    // Declared before the frame on purpose: members are destroyed in reverse order, so the frame
    // would still go first without the explicit resets.
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TFrameCorrispTestoEdit> frame;
    // Not owned. It is null until the first apri() and refers to the current frame only.
    TRicercheRigheCorrisp* r = nullptr;
    TStatoEditor stato;
    qint64 id = 0;
};

} // namespace

// The refusals are checked in three states: no rows, a stored row with an article and a row
// without one. In each state the button must give exactly one message.
TEST_F(RicercheRigheCorrisp, TheGuardsWarnAndLeaveTheRowsAsTheyAre)
{
    apri();
    const QString nessunaRiga = q("Inserire prima una riga"), senzaArticolo = q("Nessun articolo agganciato in questa riga"),
                  bloccato = q("Non è possibile modificare l'articolo di una riga già memorizzata");
    // The article search is replaced by one that chooses nothing, so no real window can open and
    // block the test should a guard let the click through.
    RegistraApertura(Finestre::RicercaArticolo, [](TRichiestaApertura& a) { a.Scelto = false; });
    // No rows at all.
    struct Caso {
        QPushButton* pulsante;
        QString messaggio;
    };
    // The first three buttons need a row to write into and complain about the missing row; the
    // other two need an article and say so even when there is no row at all.
    const Caso vuoti[] = {{frame->ButtonCodiceArticolo, nessunaRiga}, {frame->ButtonListino, nessunaRiga},
                          {frame->ButtonCodIVA, nessunaRiga},         {frame->ButtonFornAlt, senzaArticolo},
                          {frame->ButtonStoricoArt, senzaArticolo}};
    for (const Caso& c : vuoti) {
        SCOPED_TRACE(c.pulsante->objectName().toStdString());
        // The message list accumulates, so it is emptied before each click; otherwise the
        // comparison with a single text would fail from the second button on.
        messaggi.clear();
        c.pulsante->click();
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio});
        EXPECT_EQ(t().recordCount(), 0);
    }
    // A stored row: its code is frozen, the search and the register refuse.
    articolo("A1", 8);
    riga(1, q("A1"), 1, 8);
    riga(2, QString(), 0, 0);
    // The two rows were written behind the open frame, so it is rebuilt to load them.
    apri();
    t().first();
    // The handler of the row number box is called directly, so that the code box takes the state
    // belonging to the row just reached.
    frame->EditNRigaChange();
    // Precondition of the next checks: if the box were not read-only, the refusals below would
    // prove nothing about stored rows.
    ASSERT_TRUE(frame->EditCodiceArticolo->readOnlySetting());
    RegistraApertura(Finestre::RicercaArticolo, [](TRichiestaApertura& a) {
        // This time the search does return an article. The refusal must therefore come from the
        // lock on the stored row and not from an empty choice.
        a.Scelto = true;
        a.Valori = {{q("CODICE"), q("A1")}, {q("ESTENSIONE"), QString()}};
    });
    for (QPushButton* b : {frame->ButtonCodiceArticolo, frame->ButtonAnaMag}) {
        SCOPED_TRACE(b->objectName().toStdString());
        messaggi.clear();
        b->click();
        EXPECT_EQ(messaggi.texts(), QStringList{bloccato});
        // The register describes A1 as "A1", so a description still reading "Riga 1" shows that
        // the article was not hooked again.
        EXPECT_EQ(campo("DESCRIZIONE"), q("Riga 1"));
    }
    // The row without article: suppliers and history refuse.
    t().last();
    for (QPushButton* b : {frame->ButtonFornAlt, frame->ButtonStoricoArt}) {
        messaggi.clear();
        b->click();
        EXPECT_EQ(messaggi.texts(), QStringList{senzaArticolo});
    }
}

// One search button serves two cases: a plain article only fills the row, while a kit also opens
// the explosion dialog and adds its components as rows.
TEST_F(RicercheRigheCorrisp, TheArticleSearchHooksTheChosenArticleAndOffersItsKit)
{
    impostazione(q("AbilitaTagSpecialiDistinte"), q("1"));
    articolo("A1", 8);
    articolo("K9", 10, "K");
    // Bill of K9, extension "0": its row 1 is one piece of A1 at 10.
    sql(testing_support::SqlDistinta("K9", "0", 1, q("A1"), 1, 10));
    QString scelto = q("A1");
    // The chosen code is captured by reference, so changing scelto later makes the same handler
    // return the kit K9.
    RegistraApertura(Finestre::RicercaArticolo, [&scelto](TRichiestaApertura& a) {
        a.Scelto = true;
        a.Valori = {{q("CODICE"), scelto}, {q("ESTENSIONE"), QString()}};
    });
    apri();
    frame->NuovaRiga();
    frame->ButtonCodiceArticolo->click();
    EXPECT_EQ(campo("CODICEARTICOLO"), q("A1"));
    // The price 8 comes from the register, since the search handed back only the code and the
    // extension.
    EXPECT_DOUBLE_EQ(t().fieldByName(q("PREZZOUNITARIO")).asFloat(), 8);
    EXPECT_EQ(frame->UltimoCodice, q("A1"));
    t().post();
    // A kit: the explosion dialog is shown once, "CON PREZZI".
    scelto = q("K9");
    frame->NuovaRiga();
    // Answer for the explosion dialog: mode 3 and one kit. The counter volte records how often the
    // dialog was shown.
    testing_support::RispostaDistinta risposta{3, q("1")};
    // The dialog is modal and click() does not return while it is open, so the driver that answers
    // it must exist before the click.
    plat::ModalDriver drv([&risposta](plat::Form& f) { testing_support::RispondiDistinta(f, risposta); });
    frame->ButtonCodiceArticolo->click();
    EXPECT_EQ(risposta.volte, 1);
    // Row 1 is the article of the first search. The kit's row became the heading "K9-0" and lost
    // its code, its component follows, and an empty row closes the list ready for the next entry.
    EXPECT_EQ(elenco(righe("DESCRIZIONE,CODICEARTICOLO")),
              elenco({q("A1|A1"), q("K9-0|"), q("A1|A1"), q("|")}));
}

TEST_F(RicercheRigheCorrisp, ThePhraseButtonsCutThePhraseIntoRowsAfterTheCurrentOne)
{
    // 120 characters without a blank, so the cut can only fall on the width: 50 + 50 + 20, one
    // letter for each expected row.
    const QString lunga = QString(50, QLatin1Char('a')) + QString(50, QLatin1Char('b')) + QString(20, QLatin1Char('c'));
    sql(q("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI) VALUES (1, 'Lunga', '%1')").arg(lunga));
    // The control characters are built in SQL. The text is A, CR, LF, CR, B: the CR ends a row,
    // the LF adds nothing, and the second CR ends an empty row between A and B.
    sql(q("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI) VALUES (2, 'Righe', 'A' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
          "ASCII_CHAR(13) || 'B')"));
    sql(q("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI) VALUES (3, 'Tre', 'T')"));
    sql(q("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI) VALUES (4, 'Quattro', 'Q')"));
    riga(1, QString(), 0, 0);
    riga(2, QString(), 0, 0);
    apri();
    // Four phrases are on file, which leaves buttons 5 and 6 without one for the check that
    // follows.
    ASSERT_EQ(frame->CodiciFrasi.size(), 4);
    EXPECT_EQ(frame->PersButton[0]->text(), q("Lunga"));
    // Buttons 5 and 6 have no phrase.
    for (int n : {5, 6}) frame->PersButton[n - 1]->click();
    EXPECT_EQ(t().recordCount(), 2);
    // On the last row the phrase is appended.
    t().last();
    frame->PersButton[0]->click();
    // 2 stored rows plus the 3 pieces make 5, with the pieces after the row that was current.
    EXPECT_EQ(elenco(righe("DESCRIZIONE")), elenco({q("Riga 1"), q("Riga 2"), QString(50, QLatin1Char('a')),
                                                   QString(50, QLatin1Char('b')), QString(20, QLatin1Char('c'))}));
    // On the first row it follows it in order; two CR give an empty row.
    t().first();
    frame->PersButton[1]->click();
    // Only the first five rows are compared: the three new ones must lie between "Riga 1" and
    // "Riga 2" in phrase order. The count below covers the rest, 5 + 3 = 8.
    EXPECT_EQ(elenco(righe("DESCRIZIONE").mid(0, 5)),
              elenco({q("Riga 1"), q("A"), QString(), q("B"), q("Riga 2")}));
    EXPECT_EQ(t().recordCount(), 8);
}

// The gift row repeats the price and discount of the current row with the price negated, so the
// gifted pieces cancel their own share of the taxable amount.
TEST_F(RicercheRigheCorrisp, TheGiftRowOffsetsTheGiftedPiecesAndLowersTheTaxable)
{
    // The three settings name the article code, the extension and the VAT code that the gift row
    // must carry.
    impostazione(q("CodiceArticoloOmaggio"), q("OMAG"));
    impostazione(q("EstensioneCodiceOmaggio"), q("X"));
    impostazione(q("CodiceIVAOmaggio"), q("22"));
    apri();
    messaggi.clear();
    r->AggiungiOmaggio();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Nessuna riga nel testo")});
    articolo("A1", 8);
    riga(1, QString(), 0, 0);
    // The row to be gifted from: 5 pieces of A1 at 8 with discount 25, stored with the amount 40.
    riga(2, q("A1"), 5, 8, q("25"));
    apri();
    t().first();
    messaggi.clear();
    // Row 1 has no article, so the call stops with a message before asking for any quantity.
    r->AggiungiOmaggio();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Nessun articolo specificato nella riga corrente")});
    t().last();
    {
        // A word instead of a number is refused without adding a row. The block ends the life of
        // this answer object before the next one, which answers 3, is created.
        RisposteInput input({q("tre")});
        messaggi.clear();
        r->AggiungiOmaggio();
        EXPECT_EQ(messaggi.texts(), QStringList{q("Specificare una quantità numerica valida")});
        EXPECT_EQ(t().recordCount(), 2);
    }
    // The total is read before the gift row exists, to be compared with the one after it.
    const QString prima = frame->LabelTotImp->text();
    RisposteInput input({q("3")});
    r->AggiungiOmaggio();
    ASSERT_EQ(input.titoli.size(), 1);
    // The recorded text is the title of the input window and its question joined by "|".
    EXPECT_EQ(input.titoli.first(), q("Inserimento omaggio|Quantità omaggi per l'articolo A1 "));
    ASSERT_EQ(t().recordCount(), 3);
    t().last();
    // The amount is 3 x -8 = -24, less 25 per cent, which gives -18. Quantity stays positive and
    // only the price carries the sign.
    EXPECT_EQ(elenco({campo("CODICEARTICOLO") + '|' + campo("ESTENSIONECODICE") + '|' + campo("DESCRIZIONE") + '|' +
                      campo("QUANTITAINCIFRE") + '|' + campo("PREZZOUNITARIO") + '|' + campo("SCONTO") + '|' +
                      campo("IMPORTO") + '|' + campo("CODIVA")}),
              elenco({q("OMAG|X|Omaggio su articolo A1 |3|-8|25|-18|22")}));
    EXPECT_EQ(prima, q("40"));
    // 40 - 18 = 22: the label already includes the new row.
    EXPECT_EQ(frame->LabelTotImp->text(), q("22"));
}

// Each case explodes a kit on an otherwise empty receipt and compares all its rows, markers and
// closing empty row included.
TEST_F(RicercheRigheCorrisp, TheExplosionModesWriteTheMarkersAndSpreadTheKitPriceToTheCent)
{
    impostazione(q("AbilitaTagSpecialiDistinte"), q("1"));
    articolo("P1", 70);
    articolo("P2", 30);
    articolo("P3", 5);
    articolo("K8", 80, "K");
    // The bill of K8 adds up to 70 + 30 = 100 against a kit price of 80, so spreading scales by
    // 0.8: 56 and 24.
    sql(testing_support::SqlDistinta("K8", "0", 1, q("P1"), 1, 70));
    sql(testing_support::SqlDistinta("K8", "0", 2, q("P2"), 1, 30));
    articolo("K3", 10, "K");
    // Three equal components share a kit price of 10. Two get 3,33 and the last takes what is
    // left, 3,34, so that the rows add up to exactly 10.
    for (int n = 1; n <= 3; ++n) sql(testing_support::SqlDistinta("K3", "0", n, q("P3"), 1, 5));
    articolo("K2", 27, "K");
    // Two pieces at 15 make 30 in the bill against a kit price of 27, so the unit price becomes
    // 13,5 and the row is worth 27. The register price of P3 is 5 and must not appear.
    sql(testing_support::SqlDistinta("K2", "0", 1, q("P3"), 2, 15));
    const char* colonne = "DESCRIZIONE,CODICEARTICOLO,QUANTITAINCIFRE,PREZZOUNITARIO";
    struct Caso {
        const char* kit;
        // Modes 7 and 8 write the same spread prices but place the codes differently: in mode 8
        // the components carry theirs and the head has none, in mode 7 the head keeps the kit's
        // code and the components have none. Modes 2 and 3 do not spread, so P1 stays at 70; mode
        // 2 adds the *** markers, mode 3 does not.
        int modo;
        QStringList righe;
        // Components to deselect in the dialog. Mode 2 then omits P2, while mode 4 writes it all
        // the same.
        QStringList togli = {};
    };
    // Modes 7 and 8 keep the head's price and write the bill's descriptions;
    // the first modes hook each component, which takes the register's.
    const Caso casi[] = {
        {"K8", 8,
         {q("<**K8             *0  **>1|||80"), q("Descr P1|P1|1|56"), q("Descr P2|P2|1|24"), q("<*>|||"), q("|||")}},
        {"K3", 8,
         {q("<**K3             *0  **>1|||10"), q("Descr P3|P3|1|3,33"), q("Descr P3|P3|1|3,33"),
          q("Descr P3|P3|1|3,34"), q("<*>|||"), q("|||")}},
        {"K2", 8, {q("<**K2             *0  **>1|||27"), q("Descr P3|P3|2|13,5"), q("<*>|||"), q("|||")}},
        {"K8", 7,
         {q("<**K8             *0  **>1|K8||80"), q("Descr P1||1|56"), q("Descr P2||1|24"), q("<*>|||"), q("|||")}},
        {"K8", 2, {q("***K8             *0  ***1|||"), q("P1|P1|1|70"), q("P2|P2|1|30"), q("***|||"), q("|||")}},
        {"K8", 2, {q("***K8             *0  ***1|||"), q("P1|P1|1|70"), q("***|||"), q("|||")}, {q("P2")}},
        {"K8", 3, {q("K8-0|||"), q("P1|P1|1|70"), q("P2|P2|1|30"), q("|||")}},
        // "SOLO DISTINTA": the row stays without the kit, the whole bill
        // follows at the spread prices (the deselected P2 too), no closing.
        {"K8", 4, {q("|||80"), q("Descr P1|P1|1|56"), q("Descr P2|P2|1|24"), q("|||")}, {q("P2")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.kit) + " " + std::to_string(c.modo));
        // A kit that cannot be hooked would make the rest of the case meaningless, hence the
        // assertion that stops the test.
        ASSERT_TRUE(nuovaRigaSu(q(c.kit)));
        testing_support::RispostaDistinta risposta{c.modo, q("1")};
        risposta.togli = c.togli;
        plat::ModalDriver drv([&risposta](plat::Form& f) { testing_support::RispondiDistinta(f, risposta); });
        r->CercaDistinta();
        EXPECT_EQ(risposta.volte, 1);
        EXPECT_EQ(elenco(righe(colonne)), elenco(c.righe));
    }
    // Only kits of type "K" explode when the company says so.
    articolo("B2", 50);
    // B2 has a bill like a kit but no type "K", so with the setting below it must not be offered
    // for explosion.
    sql(testing_support::SqlDistinta("B2", "0", 1, q("P1"), 1, 70));
    impostazione(q("CasiEsplDistArt"), q("1"));
    for (const char* codice : {"B2", "K8"}) {
        SCOPED_TRACE(codice);
        ASSERT_TRUE(nuovaRigaSu(q(codice)));
        testing_support::RispostaDistinta risposta{0};
        plat::ModalDriver drv([&risposta](plat::Form& f) { testing_support::RispondiDistinta(f, risposta); });
        // Both codes give false, for different reasons: B2 never shows the dialog, K8 shows it and
        // is answered with 0. Only the counter on the next line tells them apart.
        EXPECT_FALSE(r->CercaDistinta());
        EXPECT_EQ(risposta.volte, q(codice) == QLatin1String("K8") ? 1 : 0);
    }
}

// Modes 7 and 8 give each component row the unit and VAT code of its
// register record: the first of its code with its extension, where a bill
// row without extension or with the extension "0" means the record without
// one (not the record of extension "0"), and a component not on file none.
TEST_F(RicercheRigheCorrisp, NoUnloadModesTakeEachComponentsUnitAndVatCodeFromItsRegisterRecord)
{
    impostazione(q("AbilitaTagSpecialiDistinte"), q("1"));
    // Each string holds code, extension, unit and VAT code. The records are laid as traps: U2 with
    // extension "0" is inserted before the plain one, so a search by code alone would give LT and
    // 4 instead of MT and 21. U3 is absent, and U4 exists only with extension B.
    const char* const anagrafica[] = {"'U1', NULL, 'KG', 10", "'U1', 'B', 'CF', 22", "'U2', '0', 'LT', 4",
                                      "'U2', NULL, 'MT', 21", "'U4', 'B', 'GR', 5"};
    for (const char* a : anagrafica)
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, UDM, CODIVA, DESCRIZIONE1, PREZZOVENDITA) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), %1, 'Articolo', 1)")
                .arg(QString::fromLatin1(a)));
    // KU: a component without extension, one not on file, one with its
    // own; KZ: one without extension and one with "0".
    articolo("KU", 40, "K");
    articolo("KZ", 40, "K");
    // Kit, bill row, component and component extension. The insert below splits the string at its
    // first comma, because the fixed '0' of the kit's extension must stand between the kit and the
    // rest.
    const char* const distinta[] = {"'KU', 1, 'U1', NULL", "'KU', 2, 'U3', NULL", "'KU', 3, 'U4', 'B'",
                                    "'KZ', 1, 'U1', NULL", "'KZ', 2, 'U2', '0'"};
    for (const char* d : distinta)
        sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                           "ESTENSIONECODICECOMP, QUANTITACOMPONENTE, DESCRIZIONECOMPONENTE, PREZZO, NOSTAMPAFT) "
                           "VALUES (%1, '0', %2, 1, 'Componente', 10, 0)")
                .arg(QString::fromLatin1(d).section(QLatin1Char(','), 0, 0),
                     QString::fromLatin1(d).section(QLatin1Char(','), 1)));
    const struct {
        const char* kit;
        int modo;
        // Expected code, extension, unit and VAT code. In mode 7 code and extension are blank but
        // unit and VAT code are still filled, so the register is read in that mode too.
        QStringList componenti;
    } casi[] = {
        {"KU", 8, {q("U1||KG|10"), q("U3|||"), q("U4|B|GR|5")}},
        {"KU", 7, {q("||KG|10"), q("|||"), q("||GR|5")}},
        {"KZ", 8, {q("U1||KG|10"), q("U2||MT|21")}},
        {"KZ", 7, {q("||KG|10"), q("||MT|21")}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.kit) + " " + std::to_string(c.modo));
        ASSERT_TRUE(nuovaRigaSu(q(c.kit)));
        testing_support::RispostaDistinta risposta{c.modo, q("1")};
        plat::ModalDriver drv([&risposta](plat::Form& f) { testing_support::RispondiDistinta(f, risposta); });
        ASSERT_TRUE(r->CercaDistinta());
        const QStringList scritte = righe("CODICEARTICOLO,ESTENSIONECODICE,UDM,CODIVA");
        // Skips the head row and stops after the components, leaving the closing marker and the
        // empty row out of the comparison.
        EXPECT_EQ(elenco(scritte.mid(1, c.componenti.size())), elenco(c.componenti));
    }
}

// The price list window is replaced by a handler that records the code it was opened with and
// returns the contents of scelta, which the test changes between the two clicks.
TEST_F(RicercheRigheCorrisp, ThePriceListSearchesTheLastCodeAndTheListWinsWithItsPriority)
{
    articolo("A9", 12);
    apri();
    QStringList cercati;
    std::map<QString, QVariant> scelta;
    RegistraApertura(Finestre::Listino, [&](TRichiestaApertura& a) {
        cercati << a.Codice;
        a.Scelto = true;
        a.Valori = scelta;
        a.Valori[q("Ritorno")] = QString();
    });
    // Missing from the register: asked, No leaves the row as it was.
    frame->UltimoCodice = q("ULTIMO");
    frame->NuovaRiga();
    scelta = {{q("ID"), 7}, {q("CODICE"), q("NUOVO1")}};
    messaggi.clear();
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    messaggi.answer(plat::mrNo);
    frame->ButtonListino->click();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Attenzione: articolo non presente in anagrafica. Caricarlo in magazzino?")});
    EXPECT_EQ(cercati, QStringList{q("ULTIMO")}) << "a row without code searches the code last hooked";
    // With the answer No, neither the code from the list nor any other is written into the row.
    EXPECT_TRUE(campo("CODICEARTICOLO").isEmpty());
    t().cancel();
    // With the list's priority its price stands over the register's 12.
    impostazione(q("PrioritaListino"), q("1"));
    apri();
    frame->NuovaRiga();
    // Description, unit and price all differ from the register's A9, PZ and 12, so the result
    // shows which source won for each of them.
    scelta = {{q("ID"), 8},       {q("CODICE"), q("A9")},  {q("DESCRIZIONE"), q("Dal listino")},
              {q("UDM"), q("MT")}, {q("CODIVA"), 22},      {q("PREZZOVEN"), 7.25}};
    // The quantity is entered before the search so that the amount can be checked too: 2 x 7,25 =
    // 14,5.
    t().fieldByName(q("QUANTITAINCIFRE")).setValue(2);
    messaggi.clear();
    frame->ButtonListino->click();
    // A9 is on file, so the question about loading the article must not come up again.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(campo("CODICEARTICOLO") + '|' + campo("DESCRIZIONE") + '|' + campo("UDM") + '|' + campo("PREZZOUNITARIO") +
                  '|' + campo("IMPORTO"),
              q("A9|Dal listino|MT|7,25|14,5"));
}

TEST_F(RicercheRigheCorrisp, TheHistoryPriceClearsTheDiscountsAndACancelledVatSearchEmptiesTheCode)
{
    articolo("A1", 8);
    sql(q("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA, MOVIMENTAQPRESENTE) VALUES ('VZ', 'Vendita', 'C', -1)"));
    // One sale of A1 to customer 1000 at 6,40, the price that the history window must hand back.
    sql(q("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEARTICOLO, QUANTITA, PREZZO, PERCONERI) "
          "VALUES (90, 1, 'VZ', '2024-05-02', '1000', 'A1', 3, 6.40, 0)"));
    riga(1, q("A1"), 2, 8, q("10"));
    apri();
    t().first();
    {
        // Runs while the history window is open inside the click below: it checks the window's
        // type and contents, then presses the button that returns the price.
        plat::ModalDriver d([&](plat::Form& w) {
            auto* m = qobject_cast<TMagForm*>(&w);
            // Inside the lambda a failed ASSERT leaves only the lambda, not the test.
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->QueryStorico.recordCount(), 1) << "the customer's sales of the article";
            m->FrameMagStorico1->ButtonRitornaPrezzo->click();
        });
        frame->ButtonStoricoArt->click();
    }
    // The stored discount 10 is cleared along with the other two, so the amount is the full 2 x
    // 6,4 = 12,8; with the discount kept it would have been 11,52.
    EXPECT_EQ(campo("PREZZOUNITARIO") + '|' + campo("SCONTO") + '|' + campo("SCONTO2") + '|' + campo("SCONTO3") + '|' +
                  campo("IMPORTO"),
              q("6,4|0|0|0|12,8"));
    if (t().isEditing()) t().post();
    // The universal search closed without a choice.
    RicercaAzinelSostituibile() = [](const QString&, int, QString& risposta) {
        // Returning true with an emptied answer stands for a search that was closed without
        // choosing.
        risposta.clear();
        return true;
    };
    // The row must have a code to begin with, otherwise the emptiness checked below would say
    // nothing.
    ASSERT_EQ(campo("CODIVA"), q("22"));
    frame->ButtonCodIVA->click();
    EXPECT_TRUE(campo("CODIVA").isEmpty());
}

TEST_F(RicercheRigheCorrisp, TheInformationPanelShowsTheLinesStockTheCustomersOrdersAndLastSale)
{
    articolo("A1", 8);
    articolo("A2", 8);
    // Stock row of A1 in warehouse 1. Its figures are chosen to be recognised in the panel, apart
    // from the 5 of the customers' orders, which equals the open quantity of the next order.
    sql(q("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE, QUANTITADIFETT, ORDINICLI, ORDINIFOR) "
          "VALUES (901, 1, 0, 'A1', 10, 1, 5, 7)"));
    sql(q("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES (902, 2, 0, 'A2', 50)"));
    // 10 ordered less 3 delivered and 2 cancelled leaves 5 open for customer 1000.
    sql(q("INSERT INTO MOVORD (ID, MAGAZZINO, CODICECLIENTE, CODICEARTICOLO, QUANTITAORDINATA, QUANTITAEVASA, "
          "QUANTITAANNULLATA) VALUES (901, 1, '1000', 'A1', 10, 3, 2)"));
    // An order of another customer for the same article: its 100 pieces must not reach the panel.
    sql(q("INSERT INTO MOVORD (ID, MAGAZZINO, CODICECLIENTE, CODICEARTICOLO, QUANTITAORDINATA) "
          "VALUES (902, 1, '1001', 'A1', 100)"));
    sql(q("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA, AGGIORNADATAULTIMAVEND) VALUES ('VZ', 'Vendita', 'C', '1')"));
    int n = 901;
    // Two sales in date order; the panel must show the later one, 01/06/2024, with 6.404 displayed
    // as 6,4.
    for (const auto& [data, doc, prezzo] : {std::tuple{"2024-05-02", 7, 12.5}, std::tuple{"2024-06-01", 9, 6.404}})
        sql(q("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEARTICOLO, QUANTITA, PREZZO, "
              "RIFDATADOC, RIFIDDOC) VALUES (%1, 1, 'VZ', '%2', '1000', 'A1', 1, %3, '%2', %4)")
                .arg(n++)
                .arg(q(data))
                .arg(prezzo)
                .arg(doc));
    riga(1, q("A1"), 1, 8);
    riga(2, q("A2"), 1, 8);
    apri();
    // Reads the seven labels in a fixed order as one string, so a single comparison covers the
    // whole panel.
    auto pannello = [this] {
        QStringList v;
        for (QLabel* l : {frame->ValInfoOrdinato, frame->ValInfoOrdinatoCorrente, frame->ValInfoOrdinatoFor,
                          frame->ValInfoDisponibili, frame->ValInfoDifettosi, frame->ValInfoUltimoPrezzo,
                          frame->ValInfoUltimaData})
            v << l->text();
        return v.join(QLatin1Char('|')).toStdString();
    };
    t().first();
    // Called directly, which fills the labels at once without waiting for the delay tested further
    // down.
    r->DecodificaInfo();
    EXPECT_EQ(pannello(), "5|5|7|10|1|6,4|01/06/2024");
    // No stock row in the receipt's warehouse.
    t().last();
    r->DecodificaInfo();
    // The stock of A2 lies in warehouse 2 and it has no sales, so quantities read 0 and price and
    // date read N/A. Nothing of A1 may remain from the previous reading.
    EXPECT_EQ(pannello(), "0|0|0|0|0|N/A|N/A");
    EXPECT_EQ(frame->ValInfoUtile->text(), q("0"));
    // A typed code: the panel follows 400 ms later, once.
    const int letture = r->LettureInfo;
    frame->EditCodiceArticolo->setText(q("A1"));
    // Changing the text must only start the delay, so the count of readings has not moved yet.
    EXPECT_EQ(r->LettureInfo, letture);
    ASSERT_TRUE(testing_support::AttendiChe([&] { return r->LettureInfo != letture; }));
    EXPECT_EQ(r->LettureInfo, letture + 1);
    // The current row is still the one of A2. The 10 pieces belong to A1, so the panel followed
    // the code in the box and not the record.
    EXPECT_EQ(frame->ValInfoDisponibili->text(), q("10"));
}

TEST_F(RicercheRigheCorrisp, AgentsGiveTheirBaseCommissionToRowsWithoutOneAndTheVatCodeIsDecodedLater)
{
    sql(q("INSERT INTO AGENTI (CODICE, DESCRIZIONE, PROVVIGIONE) VALUES ('AG5', 'Agente cinque', 5)"));
    articolo("A1", 8);
    riga(1, q("A1"), 5, 8);
    riga(2, q("A1"), 5, 8);
    // Row 1 has commission 0 and row 2 has 3. Choosing an agent with a base of 5 must give 5 to
    // the first and leave the 3 of the second alone.
    sql(q("UPDATE RCORRISP SET PERCPROVVIGIONE = %1 WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3").arg(0).arg(id).arg(1));
    sql(q("UPDATE RCORRISP SET PERCPROVVIGIONE = %1 WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3").arg(3).arg(id).arg(2));
    apri();
    const int ag5 = frame->ComboCodiceAgente->findText(q("AG5"));
    // Index 0 is excluded as well as -1, the value Qt returns when the text is not found.
    ASSERT_GT(ag5, 0);
    // Here nriga is the position in the table, counted from 0, not the NRIGA stored in the row.
    for (const auto& [nriga, attesa] : {std::pair{0, "5"}, std::pair{1, "3"}}) {
        SCOPED_TRACE(nriga);
        t().moveTo(nriga);
        t().edit();
        frame->ComboAgente->setCurrentIndex(ag5);
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the
        // signal is sent by hand to run the frame's handler.
        emit frame->ComboAgente->activated(ag5);
        EXPECT_EQ(campo("AGENTE"), q("AG5"));
        EXPECT_EQ(campo("PERCPROVVIGIONE"), q(attesa));
        t().post();
    }
    // The commission amount of a row of 40,00 at 12,5 %.
    t().first();
    t().edit();
    // 5 pieces at 8 make 40, and 12,5 per cent of it is 5,00; the label must be right while the
    // row is still being edited.
    t().fieldByName(q("PERCPROVVIGIONE")).setValue(12.5);
    EXPECT_EQ(frame->StaticProvvigione->text(), q("5,00"));
    t().post();
    // The VAT code's rate and description 400 ms after the code; an
    // unknown code leaves them empty.
    for (const auto& [codice, aliquota] : {std::pair{"99", ""}, std::pair{"22", "22"}}) {
        SCOPED_TRACE(codice);
        t().edit();
        t().fieldByName(q("CODIVA")).setAsString(q(codice));
        // The old rate disappears as soon as the code changes, so a rate never stands beside a
        // code it does not belong to during the wait.
        EXPECT_TRUE(frame->StaticAliquota->text().isEmpty()) << "emptied at once";
        ASSERT_TRUE(frame->TimerCodIVA->Attivo());
        ASSERT_TRUE(testing_support::AttendiChe([&] { return !frame->TimerCodIVA->Attivo(); }));
        EXPECT_EQ(frame->StaticAliquota->text(), q(aliquota));
        // An expected rate of "" marks an unknown code, for which the description must be empty
        // too; for a known code it must not be.
        EXPECT_EQ(frame->StaticDescrCodIVA->text().isEmpty(), !*aliquota);
    }
    // The same typed into the box and not left yet: the labels follow the
    // code shown, not the one the record still holds.
    for (const auto& [codice, aliquota] : {std::pair{"999", ""}, std::pair{"4", "4"}}) {
        SCOPED_TRACE(codice);
        frame->EditCodIVA->setFocus();
        frame->EditCodIVA->selectAll();
        // Real key strokes change the box without writing the record, which still holds 22 from
        // the previous loop. Labels read from the record would show 22 instead of nothing for 999
        // and 4 for code 4.
        QTest::keyClicks(frame->EditCodIVA, q(codice));
        ASSERT_TRUE(frame->TimerCodIVA->Attivo());
        ASSERT_TRUE(testing_support::AttendiChe([&] { return !frame->TimerCodIVA->Attivo(); }));
        EXPECT_EQ(frame->StaticAliquota->text(), q(aliquota));
        EXPECT_EQ(frame->StaticDescrCodIVA->text().isEmpty(), !*aliquota);
    }
}

// Checks the order of precedence for the missing VAT code: the customer's habitual one, then the
// article's, then that of the receipt's first row.
TEST_F(RicercheRigheCorrisp, APricedRowWithoutVatCodeTakesTheHabitualTheArticlesOrTheFirstRowsCode)
{
    articolo("A1", 8);
    // The first row has VAT code 4, different from both the article's 22 and the habitual 10, so
    // the value found names its source.
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, "
                       "IMPORTO, CODIVA) VALUES (%1, 1, 'Prima', 1, 5, 5, 4)")
            .arg(id));
    struct Caso {
        const char* abituale;
        const char* codice;
        const char* atteso;
    };
    // The sources are removed one at a time: with all present 10 wins, without the habitual code
    // the article's 22, without an article too the first row's 4.
    const Caso casi[] = {{"10", "A1", "10"}, {"NULL", "A1", "22"}, {"NULL", "", "4"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.abituale) + "/" + c.codice);
        // The customer is changed before apri(), so the frame and its data module are built after
        // the new value is stored.
        sql(q("UPDATE CLIENTI SET CODIVAABITUALE = %1 WHERE CODICE = '1000'").arg(q(c.abituale)));
        apri();
        frame->NuovaRiga();
        // The field is set without calling the hook, which could fill in the VAT code by itself
        // and hide the step under test.
        if (*c.codice) t().fieldByName(q("CODICEARTICOLO")).setValue(q(c.codice));
        t().fieldByName(q("PREZZOUNITARIO")).setValue(3.0);
        frame->VerificaAssegnaCodIva();
        EXPECT_EQ(campo("CODIVA"), q(c.atteso));
        // Drops the unfinished row, so nothing of this case is left when the next one reloads the
        // receipt.
        t().cancel();
    }
}

// The component rows of an explosion are hooked one by one, each as the
// row's own hook fills it from its article: the article of the row's code
// and extension (a bill's "0" or missing extension taken as none, a blank
// extension kept apart), its stock for the block, its notes carried as
// rows, its linked article (a blank twin's too), the messages of an
// article not on file or blocked without stock; whatever the articles are
// read by, every row comes out column by column as below.
TEST_F(RicercheRigheCorrisp, TheComponentRowsAreHookedEachFromItsOwnArticle)
{
    // Switches on what the expected rows depend on, among them the notes carried over as rows and
    // the markers around the exploded kit.
    for (const char* s : {"AbilitaTagSpecialiDistinte", "ControlloTestoDoc1", "AbilitaRiportoNoteArtCorr"})
        impostazione(q(s), q("1"));
    // code, extension (null: none), description, price, status, stock in
    // warehouse 1 (negative: no stock row), notes, linked article.
    struct Articolo {
        const char *codice, *estensione, *descrizione;
        double prezzo;
        const char *stato;
        double giacenza;
        const char *note, *collegato;
    };
    // Each article stands for one case: CC is blocked with stock 0, CD blocked with stock 1, CF
    // has notes longer than a row, CG links to CA. CH exists twice, and only the twin with the
    // blank extension has a linked article.
    const Articolo articoli[] = {
        {"CA", nullptr, "Semplice", 10, "0", 3, nullptr, nullptr},
        {"CB", nullptr, "Senza est", 11, "0", -1, nullptr, nullptr},
        {"CB", "X", "Con est X", 12, "0", 2, nullptr, nullptr},
        {"CC", nullptr, "Bloccato senza", 13, "1", 0, nullptr, nullptr},
        {"CD", nullptr, "Bloccato con", 14, "1", 1, nullptr, nullptr},
        {"CF", nullptr, "Con note", 15, "0", -1, "Prima riga delle note che va oltre i cinquanta caratteri del testo", nullptr},
        {"CG", nullptr, "Collegato", 16, "0", -1, nullptr, "CA"},
        {"CH", "", "Gemella vuota", 18, "0", -1, nullptr, "CD"},
        {"CH", nullptr, "Gemella nulla", 17, "0", -1, nullptr, nullptr},
        {"KZ", nullptr, "Il kit", 100, "0", -1, nullptr, nullptr},
    };
    for (const Articolo& a : articoli) {
        // Keeps a null and an empty string apart: the first becomes NULL, the second ''. The two
        // CH records differ by exactly this.
        auto testo = [](const char* v) { return v ? QStringLiteral("'%1'").arg(q(v)) : q("NULL"); };
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA, STATUS, "
                           "TIPOARTICOLO, NOTE, CODICEARTCOLL) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', %2, '%3', 'PZ', "
                           "%4, %5, '%6', '%7', %8, %9)")
                .arg(q(a.codice), testo(a.estensione), q(a.descrizione))
                .arg(q(a.codice) == QLatin1String("CD") ? 10 : 22)
                .arg(a.prezzo)
                .arg(q(a.stato), q(a.codice) == QLatin1String("KZ") ? q("K") : QString(), testo(a.note),
                     testo(a.collegato)));
        // Stock 0 still writes a row; only a negative value leaves the article without one.
        if (a.giacenza >= 0)
            sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) "
                               "VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', %2, %3)")
                    .arg(q(a.codice), testo(a.estensione), QString::number(a.giacenza, 'f', 3)));
    }
    // The bill: component, its extension as stored (null: none), quantity, price.
    struct Componente {
        const char *codice, *estensione;
        double quantita, prezzo;
    };
    // Quantities times prices add up to 154 against a kit price of 100. Spreading gives 10 x 100 /
    // 154 = 6,49 for CA, and the last row takes the cent rest, 6,51. CE and extension Y of CA are
    // not on file, and CB appears with X, "0" and no extension.
    const Componente distinta[] = {
        {"CA", nullptr, 2, 10}, {"CB", "X", 1, 12}, {"CB", "0", 1, 11}, {"CB", nullptr, 1, 11}, {"CC", nullptr, 1, 13},
        {"CD", nullptr, 1, 14}, {"CE", nullptr, 1, 5},  {"CA", "Y", 1, 10}, {"CF", nullptr, 1, 15}, {"CG", nullptr, 1, 16},
        {"CH", nullptr, 1, 17}, {"CA", nullptr, 1, 10},
    };
    int n = 0;
    for (const Componente& c : distinta)
        sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                           "ESTENSIONECODICECOMP, QUANTITACOMPONENTE, DESCRIZIONECOMPONENTE, PREZZO, NOSTAMPAFT) VALUES "
                           "('KZ', '0', %1, '%2', %3, %4, 'Distinta %2', %5, 0)")
                .arg(++n)
                .arg(q(c.codice), c.estensione ? QStringLiteral("'%1'").arg(q(c.estensione)) : q("NULL"))
                .arg(c.quantita)
                .arg(c.prezzo));
    const char* colonne = "NRIGA,CODICEARTICOLO,ESTENSIONECODICE,DESCRIZIONE,UDM,QUANTITAINCIFRE,PREZZOUNITARIO,SCONTO,"
                          "SCONTO2,SCONTO3,IMPORTO,CODIVA,PERCPROVVIGIONE,AGENTE,NOTE";
    struct Caso {
        // In mode 3 the components are hooked like typed codes and take the register's description
        // and price. There the CB row with extension "0" is not found, which makes three messages
        // of an article not on file instead of two.
        int modo;
        QStringList righe, messaggi, domande;
        // For two kits the spread rows make 200, and the linked rows add 3 x 10 and 4 x 14: 286,
        // as in mode 4. Mode 8 shows 266,52, which is lower by the 6,5 and 12,98 of the two rows
        // not on file. In mode 3 the register prices give 366.
        QString totali;
    };
    // The rows, messages and linked-quantity questions as each component's
    // own decoding gives them, and the shown totals after the explosion.
    const Caso casi[] = {
        {8,
         {q("1|||<**KZ             *0  **>2|PZ||100||||0|22|0||"),
          q("2|CA||Distinta CA|PZ|4|6,49|0|0|0|25,96|22|0||"),
          q("3|CB|X|Distinta CB|PZ|2|7,79|0|0|0|15,58|22|0||"),
          q("4|CB||Distinta CB|PZ|2|7,14|0|0|0|14,28|22|0||"),
          q("5|CB||Distinta CB|PZ|2|7,14|0|0|0|14,28|22|0||"),
          q("6|CC||Distinta CC|PZ|2|8,44|0|0|0|16,88|22|0||"),
          q("7|CD||Distinta CD|PZ|2|9,09|0|0|0|18,18|10|0||"),
          q("8|||Distinta CE||2|3,25|0|0|0|6,5||0||"),
          q("9|||Distinta CA||2|6,49|0|0|0|12,98||0||"),
          q("10|CF||Distinta CF|PZ|2|9,74|0|0|0|19,48|22|0||"),
          q("11|||Prima riga delle note che va oltre i cinquanta|||||||||||<DESC. AGG.>"),
          q("12|||caratteri del testo|||||||||||<DESC. AGG.>"),
          q("13|CG||Distinta CG|PZ|2|10,39|0|0|0|20,78|22|0||"),
          q("14|CA||Semplice|PZ|3|10||||30|22|||"),
          q("15|CH||Distinta CH|PZ|2|11,04|0|0|0|22,08|22|0||"),
          q("16|CD||Bloccato con|PZ|4|14||||56|22|||"),
          q("17|CA||Distinta CA|PZ|2|6,51|0|0|0|13,02|22|0||"),
          q("18|||<*>|||||||||||"),
          q("19||||||||||||||")},
         {q("Articolo bloccato"),
          q("Articolo inesistente"),
          q("Articolo inesistente")},
         {q("ATTENZIONE: ARTICOLO COLLEGATO|1"),
          q("ATTENZIONE: ARTICOLO COLLEGATO|1")},
         q("266,52|(Memorizza)")},
        {4,
         {q("1||||PZ||100||||0|22|||"),
          q("2|CA||Distinta CA|PZ|4|6,49|0|0|0|25,96|22|0||"),
          q("3|CB|X|Distinta CB|PZ|2|7,79|0|0|0|15,58|22|0||"),
          q("4|CB||Distinta CB|PZ|2|7,14|0|0|0|14,28|22|0||"),
          q("5|CB||Distinta CB|PZ|2|7,14|0|0|0|14,28|22|0||"),
          q("6|CC||Distinta CC|PZ|2|8,44|0|0|0|16,88|22|0||"),
          q("7|CD||Distinta CD|PZ|2|9,09|0|0|0|18,18|10|0||"),
          q("8|||Distinta CE||2|3,25|0|0|0|6,5||0||"),
          q("9|||Distinta CA||2|6,49|0|0|0|12,98||0||"),
          q("10|CF||Distinta CF|PZ|2|9,74|0|0|0|19,48|22|0||"),
          q("11|||Prima riga delle note che va oltre i cinquanta|||||||||||<DESC. AGG.>"),
          q("12|||caratteri del testo|||||||||||<DESC. AGG.>"),
          q("13|CG||Distinta CG|PZ|2|10,39|0|0|0|20,78|22|0||"),
          q("14|CA||Semplice|PZ|3|10||||30|22|||"),
          q("15|CH||Distinta CH|PZ|2|11,04|0|0|0|22,08|22|0||"),
          q("16|CD||Bloccato con|PZ|4|14||||56|22|||"),
          q("17|CA||Distinta CA|PZ|2|6,51|0|0|0|13,02|22|0||"),
          q("18||||||||||||||")},
         {q("Attenzione su Velmora FB la stampa e lo scarico magazzino di questa situazione non sono ancora correttamente reimplementati."),
          q("Articolo bloccato"),
          q("Articolo inesistente"),
          q("Articolo inesistente")},
         {q("ATTENZIONE: ARTICOLO COLLEGATO|1"),
          q("ATTENZIONE: ARTICOLO COLLEGATO|1")},
         q("286|(Memorizza)")},
        {3,
         {q("1|||KZ-0|||||||0|22|||"),
          q("2|CA||Semplice|PZ|4|10||||40|22|||"),
          q("3|CB|X|Con est X|PZ|2|12||||24|22|||"),
          q("4|||Distinta CB||2|||||0||||"),
          q("5|CB||Senza est|PZ|2|11||||22|22|||"),
          q("6|CC||Distinta CC||2|||||0||||"),
          q("7|CD||Bloccato con|PZ|2|14||||28|22|||"),
          q("8|||Distinta CE||2|||||0||||"),
          q("9|||Distinta CA||2|||||0||||"),
          q("10|CF||Con note|PZ|2|15||||30|22|||"),
          q("11|||Prima riga delle note che va oltre i cinquanta|||||||||||<DESC. AGG.>"),
          q("12|||caratteri del testo|||||||||||<DESC. AGG.>"),
          q("13|CG||Collegato|PZ|3|16||||48|22|||"),
          q("14|CA||Semplice|PZ|3|10||||30|22|||"),
          q("15|CH||Gemella nulla|PZ|4|17||||68|22|||"),
          q("16|CD||Bloccato con|PZ|4|14||||56|22|||"),
          q("17|CA||Semplice|PZ|2|10||||20|22|||"),
          q("18||||||||||||||")},
         {q("Attenzione su Velmora FB la stampa e lo scarico magazzino di questa situazione non sono ancora correttamente reimplementati."),
          q("Articolo inesistente"),
          q("Articolo bloccato"),
          q("Articolo inesistente"),
          q("Articolo inesistente")},
         {q("ATTENZIONE: ARTICOLO COLLEGATO|1"),
          q("ATTENZIONE: ARTICOLO COLLEGATO|1")},
         q("366|(Memorizza)")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modo);
        ASSERT_TRUE(nuovaRigaSu(q("KZ")));
        messaggi.clear();
        // Two kits, so bill quantities are doubled: the 2 pieces of CA become 4.
        testing_support::RispostaDistinta risposta{c.modo, q("2")};
        // The linked articles' quantities, asked in turn.
        QStringList quantita{q("3"), q("4"), q("5"), q("6")}, domande;
        // The explosion dialog and the quantity questions both arrive here, in the order they
        // open, and are told apart by the type of the form.
        plat::ModalDriver drv([&](plat::Form& f) {
            if (auto* box = dynamic_cast<TInputQueryForm*>(&f)) {
                // The proposed value is recorded before it is overwritten; the expected questions
                // show it as 1.
                domande << box->windowTitle() + QLatin1Char('|') + box->EditValore->text();
                // More questions than answers would make takeFirst() fail on an empty list, so a
                // surplus one is cancelled and then shows up in the comparison of the questions.
                if (quantita.isEmpty()) {
                    box->ButtonCancel->click();
                    return;
                }
                // The first question, raised by CG, takes 3 and the second, raised by CH, takes 4.
                // In mode 3 these become the quantities of the CG and CH rows as well as of the
                // linked ones.
                box->EditValore->setText(quantita.takeFirst());
                box->ButtonOk->click();
                return;
            }
            testing_support::RispondiDistinta(f, risposta);
        });
        EXPECT_TRUE(r->CercaDistinta());
        EXPECT_EQ(risposta.volte, 1);
        EXPECT_EQ(elenco(righe(colonne)), elenco(c.righe));
        EXPECT_EQ(elenco(messaggi.texts()), elenco(c.messaggi));
        EXPECT_EQ(elenco(domande), elenco(c.domande));
        EXPECT_EQ(frame->LabelTotImp->text() + QLatin1Char('|') + frame->LabelTotIvato->text(), c.totali);
    }
    // Once the rows are written a component typed again is decoded afresh:
    // the blocked one that had stock has none now and is refused.
    sql(q("UPDATE PROGMAG SET QUANTITAPRESENTE = 0 WHERE CODICE = 'CD'"));
    messaggi.clear();
    // The last row is the empty one left by the explosion, so the code can be entered there
    // without touching a component.
    t().last();
    t().edit();
    t().fieldByName(q("CODICEARTICOLO")).setValue(q("CD"));
    frame->EditCodiceArticolo->setText(q("CD"));
    // CD was hooked during the explosion while it had 1 piece. The refusal shows that its stock is
    // read again for a code typed afterwards and not taken from what the explosion had read.
    EXPECT_FALSE(frame->AgganciaArticolo());
    EXPECT_EQ(messaggi.texts(), QStringList{q("Articolo bloccato")});
}
