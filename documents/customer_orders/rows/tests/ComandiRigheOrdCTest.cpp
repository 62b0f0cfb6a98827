// The commands that write order rows for the user, on a real archive with
// the order's row editor shown: inserting rows, the phrase buttons, free
// text, the gift row, the second unit in the notes and the row's location.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/customer_orders/rows/ComandiRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/documents/RigheOrdineProva.h"
#include "testing/documents/RisposteInput.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/UbicazioniGiacenzeForm.h"

using namespace warf;

namespace {

// Expected texts such as "Quantità" hold accented letters, so the literals are decoded as UTF-8;
// read as Latin-1, each accented letter would become two characters and the comparisons would
// fail.
QString q(const char* s) { return QString::fromUtf8(s); }

using Risposte = testing_support::RisposteInput;

// Each test first writes its order, phrases and settings to the archive, then opens the order with
// apri, and from there works through the frame's commands and looks at the in-memory rows of t().
// Row positions in moveTo, recNo and campo count from 0 while NRIGA counts from 1, so position 2
// is row number 3.
class ComandiRigheOrdine : public testing_support::RigheOrdineProva {
protected:
    TFrameOrdCTestoEdit& apri(qint64 id) { return apriOrdine(id); }
    // An order with rows described "R1".."Rn" (article rows of ART3 at 1 x 10).
    qint64 ordineConRighe(int n, const QString& linea = QStringLiteral("ORD"))
    {
        const qint64 id = ordine(linea);
        // With n = 0 the loop adds nothing and the order is left without rows, which the tests of
        // a first row rely on.
        for (int r = 1; r <= n; ++r) rigaOrdine(id, r, QStringLiteral("ART3"), QStringLiteral("R%1").arg(r), 1, 10);
        return id;
    }
    // Each row as "NRIGA:DESCRIZIONE".
    QStringList righe()
    {
        QStringList r;
        // A row without a description comes out as its number and a bare colon, as in "3:", so
        // empty rows show in the comparisons too.
        for (int i = 0; i < t().recordCount(); ++i) r << campo(i, "NRIGA") + QLatin1Char(':') + campo(i, "DESCRIZIONE");
        return r;
    }
    // The code also makes the title: code 1 gives "F1", the caption its button must show. The text
    // is put between single quotes as it stands, so it must not hold one; returns in it reach the
    // column unchanged.
    void frase(int codice, const QString& testo)
    {
        sql(QStringLiteral("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI, DESCAGG, ESCLFATT) VALUES (%1, 'F%1', '%2', '1', '1')")
                .arg(codice)
                .arg(testo));
    }
};

} // namespace

TEST_F(ComandiRigheOrdine, InsertedRowTakesTheCurrentNumberAndTheFollowingMoveUp)
{
    apri(ordineConRighe(5));
    // Position 2 is R3: the new row takes its place and number 3, and R3, R4 and R5 become 4, 5
    // and 6.
    t().moveTo(2);
    frame->InserimentoRiga();
    EXPECT_EQ(t().recNo(), 2) << "the inserted row is current";
    EXPECT_EQ(campo(2, "DESCRIZIONE"), QString());
    EXPECT_EQ(righe(), (QStringList{q("1:R1"), q("2:R2"), q("3:"), q("4:R3"), q("5:R4"), q("6:R5")}));
    EXPECT_TRUE(stato.RigheModificate);
    EXPECT_FALSE(stato.CaricamentoRighe) << "appending is allowed only while a row is added";
    EXPECT_EQ(QApplication::focusWidget(), frame->EditCodiceArticolo);

    // The empty row just inserted stays among the rows, so the appended one comes after six
    // others, at position 6 with number 7.
    frame->NuovaRiga();
    EXPECT_EQ(t().recNo(), 6);
    EXPECT_EQ(campo(6, "NRIGA"), q("7"));
    EXPECT_EQ(QApplication::focusWidget(), frame->EditCodiceArticolo);
}

TEST_F(ComandiRigheOrdine, PhraseButtonsCutAtEachReturnAndAtTheDescriptionWidth)
{
    // The description holds 50 characters here, so these 120 must give rows of 50, 50 and 20.
    frase(1, QString(120, QLatin1Char('a')));
    frase(2, q("uno\r\rdue"));
    // A return followed by a line feed counts as one break and gives two rows, while the two bare
    // returns of phrase 2 are two breaks with an empty row between them.
    frase(3, q("Per <CLIENTI.RAGSOC>\r\ncon a capo"));
    apri(ordineConRighe(2));
    ASSERT_EQ(frame->CodiciFrasi.size(), 3);
    EXPECT_EQ(frame->PersButton[0]->text(), q("F1"));

    // On the first of two rows the lines follow it.
    t().first();
    frame->PersButton[0]->click();
    EXPECT_EQ(righe(), (QStringList{q("1:R1"), q("2:") + QString(50, QLatin1Char('a')),
                                    q("3:") + QString(50, QLatin1Char('a')), q("4:") + QString(20, QLatin1Char('a')),
                                    q("5:R2")}));
    EXPECT_TRUE(stato.RigheModificate);

    // On the last row they are appended; two returns give an empty row; the
    // customer's placeholders are filled and the rows carry no tags.
    t().last();
    // The second click must find the last row current again: phrase 2 ends on row 8 and phrase 3
    // follows as rows 9 and 10. Five rows plus three plus two make the ten counted below.
    frame->PersButton[1]->click();
    frame->PersButton[2]->click();
    ASSERT_EQ(t().recordCount(), 10);
    EXPECT_EQ(righe().mid(5), (QStringList{q("6:uno"), q("7:"), q("8:due"), q("9:Per ") + val(QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = '1000'")), q("10:con a capo")}));
    for (int r = 5; r < 10; ++r) EXPECT_EQ(campo(r, "NOTE"), QString()) << r;
}

TEST_F(ComandiRigheOrdine, PhraseRowsFollowTheWidthTheArchiveDeclares)
{
    // The column is widened before the order is opened. At 60 the 120 characters fill exactly two
    // rows, and no empty third row may follow; with the default width there would be three.
    sql(QStringLiteral("ALTER TABLE RIGHEORDC ALTER DESCRIZIONE TYPE VARCHAR(60)"));
    frase(1, QString(120, QLatin1Char('b')));
    apri(ordineConRighe(0));
    frame->RiportaFrase(QStringLiteral("1"), true);
    EXPECT_EQ(righe(), (QStringList{q("1:") + QString(60, QLatin1Char('b')), q("2:") + QString(60, QLatin1Char('b'))}));
}

TEST_F(ComandiRigheOrdine, FreeTextAboveTheLastRowLandsBeforeIt)
{
    apri(ordineConRighe(3));
    t().last();
    {
        // The window is modal and TestoLiberoClick returns only once it is closed, so the driver
        // that fills and confirms it has to exist before the call.
        plat::ModalDriver drv([](plat::Form& f) {
            auto& d = dynamic_cast<TTestoLiberoForm&>(f);
            d.MemoTesto->setPlainText(QString(70, QLatin1Char('x')));
            d.RadioRiportaTesto->SetItemIndex(0);
            d.RadioTipoRiporto->SetItemIndex(0);
            d.ButtonOk->click();
        });
        frame->Comandi()->TestoLiberoClick();
    }
    // The 70 characters are cut at 50 and take numbers 3 and 4, pushing R3, the row that was
    // current, to 5.
    EXPECT_EQ(righe(), (QStringList{q("1:R1"), q("2:R2"), q("3:") + QString(50, QLatin1Char('x')),
                                    q("4:") + QString(20, QLatin1Char('x')), q("5:R3")}));

    // On read-only rows nothing is written.
    frame->ImpostaSolaLettura(true, QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"));
    // The user is told a fixed text, not the reason passed to ImpostaSolaLettura.
    plat::ScriptedMessages msg;
    frame->Comandi()->TestoLiberoClick();
    EXPECT_EQ(msg.texts(), QStringList{q("Testo in sola lettura")});
    frame->PersButton[0]->click();
    EXPECT_EQ(t().recordCount(), 5);
}

TEST_F(ComandiRigheOrdine, GiftRowGivesBackTheValueOfTheCurrentArticle)
{
    // The gift row's article, extension and VAT code come from these three settings, and are
    // checked on the new row below.
    impostazione(QStringLiteral("CodiceArticoloOmaggio"), QStringLiteral("OMG"));
    impostazione(QStringLiteral("EstensioneCodiceOmaggio"), QStringLiteral("G"));
    impostazione(QStringLiteral("CodiceIVAOmaggio"), QStringLiteral("4"));
    const qint64 id = ordine();
    // The amount agrees with the other columns: 5 x 12.5 is 62.5, less 10% is 56.25.
    sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE, PREZZOUNITARIO, "
                       "SCONTO, IMPORTO) VALUES (%1, 1, 'ART3', 5, 12.5, 10, 56.25)")
            .arg(id));
    sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE) VALUES (%1, 2, 'ART4', 1)")
            .arg(id));
    apri(id);
    t().first();
    plat::ScriptedMessages msg;
    {
        Risposte r({q("due")});
        frame->AggiungiOmaggio();
        // What was shown is kept as title, prompt and proposed value parted by bars; nothing after
        // the last bar means that no quantity is proposed.
        EXPECT_EQ(r.viste, QStringList{q("Inserimento omaggio|Quantità omaggi per l'articolo ART3 |")});
    }
    EXPECT_EQ(msg.texts(), QStringList{q("Specificare una quantità numerica valida")});
    ASSERT_EQ(t().recordCount(), 2) << "nothing added on a wrong quantity";
    {
        Risposte r({q("2")});
        frame->AggiungiOmaggio();
    }
    ASSERT_EQ(t().recordCount(), 3);
    // The gift goes to the end of the order with the next number, although the article it refers
    // to is on the first row.
    EXPECT_EQ(campo(2, "NRIGA"), q("3"));
    EXPECT_EQ(campo(2, "CODICEARTICOLO"), q("OMG"));
    EXPECT_EQ(campo(2, "ESTENSIONECODICE"), q("G"));
    EXPECT_EQ(campo(2, "DESCRIZIONE"), q("Omaggio su articolo ART3 "));
    EXPECT_DOUBLE_EQ(numeroCampo(2, "QUANTITAINCIFRE"), 2);
    EXPECT_DOUBLE_EQ(numeroCampo(2, "PREZZOUNITARIO"), -12.5);
    EXPECT_DOUBLE_EQ(numeroCampo(2, "SCONTO"), 10);
    // The price changes sign and the discount is kept: 2 x -12.5 is -25, less 10% is -22.5.
    EXPECT_DOUBLE_EQ(numeroCampo(2, "IMPORTO"), -22.5);
    EXPECT_EQ(campo(2, "CODIVA"), q("4"));
    EXPECT_TRUE(stato.RigheModificate);

    // A row without a price gives a gift at 0, never at minus zero.
    t().moveTo(1);
    {
        Risposte r({q("1")});
        frame->AggiungiOmaggio();
    }
    ASSERT_EQ(t().recordCount(), 4);
    EXPECT_EQ(campo(3, "DESCRIZIONE"), q("Omaggio su articolo ART4 "));
    EXPECT_EQ(numeroCampo(3, "PREZZOUNITARIO"), 0.0);
    // The comparison with 0.0 also holds for -0.0, so the sign has to be checked on its own; the
    // same goes for the amount.
    EXPECT_FALSE(std::signbit(numeroCampo(3, "PREZZOUNITARIO")));
    EXPECT_EQ(numeroCampo(3, "IMPORTO"), 0.0);
    EXPECT_FALSE(std::signbit(numeroCampo(3, "IMPORTO")));
}

TEST(SecondaUnitaOrdC, TypedValueAndNotes)
{
    const struct {
        const char* digitato;
        const char* valore;
    } valori[] = {{"1.5", "1,5"}, {"1.234.5", "1,234.5"}, {"3", "3"}, {"", ""}};
    // Only the first point becomes a comma: "1.234.5" gives "1,234.5", with the second point left
    // in place.
    for (const auto& v : valori) EXPECT_EQ(ValoreUdm2Digitato(q(v.digitato)), q(v.valore)) << v.digitato;

    const struct {
        const char* note;
        const char* valore;
        const char* risultato;
    } note[] = {
        {"", "3", "<Q UDM2=3>"},
        {"Una riga", "3", "Una riga\r\n<Q UDM2=3>"},
        {"<Q UDM2=2> e <Q UDM2=2>", "4", "<Q UDM2=4> e <Q UDM2=2>"},
        {"x<Q UDM2=>", "5", "x<Q UDM2=5>"},
    };
    // Without a tag the value is appended on a new line, or alone when the notes are empty. With
    // tags only the first is rewritten, even if it was empty, and the text around it is kept.
    for (const auto& n : note) EXPECT_EQ(NoteConValoreUdm2(q(n.note), q(n.valore)), q(n.risultato)) << n.note;
    // Reading follows the same rule as writing, the first tag counts; a tag that merely begins
    // with UDM2 gives an empty value.
    EXPECT_EQ(ValoreUdm2Note(q("a\r\n<Q UDM2=2,5> <Q UDM2=7>")), q("2,5"));
    EXPECT_EQ(ValoreUdm2Note(q("<UDM2:PZ>")), QString());
}

TEST_F(ComandiRigheOrdine, SecondUnitButtonWritesTheTagIntoTheRowNotes)
{
    const qint64 id = ordineConRighe(0);
    plat::ScriptedMessages msg;
    apri(id);
    frame->ButtonUDM2->click();
    EXPECT_EQ(msg.texts(), QStringList{q("Inserire prima una riga")});

    frame->NuovaRiga();
    t().fieldByName(QStringLiteral("NOTE")).setValue(q("Una riga"));
    {
        Risposte r({q("3")});
        frame->ButtonUDM2->click();
        EXPECT_EQ(r.viste, QStringList{q("UDM 2|Inserire un valore|")});
    }
    EXPECT_EQ(campo(0, "NOTE"), q("Una riga\r\n<Q UDM2=3>"));
    EXPECT_FALSE(t().isEditing()) << "the row is posted";
    {
        Risposte r({q("1.5")});
        frame->ButtonUDM2->click();
        EXPECT_EQ(r.viste, QStringList{q("UDM 2|Inserire un valore|3")}) << "the current value is proposed";
    }
    // The typed point is stored as a comma, and the new value replaces the 3 inside the existing
    // tag instead of adding a second tag.
    EXPECT_EQ(campo(0, "NOTE"), q("Una riga\r\n<Q UDM2=1,5>"));
    {
        // With no answers prepared the input counts as cancelled, unlike an empty value, which is
        // refused with a message.
        Risposte r({});
        frame->ButtonUDM2->click();
    }
    EXPECT_EQ(campo(0, "NOTE"), q("Una riga\r\n<Q UDM2=1,5>")) << "cancel changes nothing";

    // An empty value or a bracket would spoil the tag: refused, nothing written.
    msg.clear();
    {
        // A lone blank counts as empty. With "2>3" the tag would read <Q UDM2=2>3> and end after
        // the 2.
        Risposte r({q(" "), q("2>3")});
        frame->ButtonUDM2->click();
        frame->ButtonUDM2->click();
    }
    EXPECT_EQ(msg.texts(), (QStringList{q("Specificare un valore per la UDM 2"),
                                        q("Il valore della UDM 2 non può contenere i caratteri < e >")}));
    EXPECT_EQ(campo(0, "NOTE"), q("Una riga\r\n<Q UDM2=1,5>"));
}

TEST_F(ComandiRigheOrdine, LocationIsTakenFromTheStockOfTheOrdersWarehouse)
{
    // The same article has stock at B2 in warehouse 1 and at C9 in warehouse 2; the order of line
    // ORD2 must be offered B2 alone.
    sql(QStringLiteral("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
                       "QUANTITAPRESENTE) VALUES (1, 'B2', 'ART3', '', 4)"));
    sql(QStringLiteral("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
                       "QUANTITAPRESENTE) VALUES (2, 'C9', 'ART3', '', 4)"));
    const qint64 id = ordineConRighe(1, QStringLiteral("ORD2"));
    sql(QStringLiteral("UPDATE RIGHEORDC SET UBICAZIONE = 'A1' WHERE CODICEDOCUMENTO = %1").arg(id));
    apri(id);
    // Starting from -1, the count check fails also when the window never opens.
    int righeViste = -1;
    auto scegli = [&](bool ok) {
        plat::ModalDriver drv([&](plat::Form& f) {
            auto& w = dynamic_cast<TUbicazioniGiacenzeForm&>(f);
            // All rows are fetched before counting, so that a location of the other warehouse
            // could not go unnoticed.
            w.QueryCauMag().fetchAll();
            righeViste = w.QueryCauMag().recordCount();
            if (ok)
                w.FrameUbicazioniGiacenzeEdit1->ButtonRitorna->click();
            else
                w.setModalResult(plat::mrCancel);
        });
        frame->ButtonUbicazioni->click();
    };
    // Cleared after opening, so that the checks below see only what the location button does.
    stato.RigheModificate = false;
    scegli(false);
    EXPECT_EQ(righeViste, 1) << "only the order's warehouse";
    EXPECT_EQ(campo(0, "UBICAZIONE"), q("A1")) << "a cancelled window changes nothing";
    EXPECT_FALSE(stato.RigheModificate);
    scegli(true);
    EXPECT_EQ(campo(0, "UBICAZIONE"), q("B2"));
    EXPECT_FALSE(t().isEditing());
    EXPECT_TRUE(stato.RigheModificate) << "the rows are stored on closing";
}

TEST_F(ComandiRigheOrdine, PhotoNeedsARowWithAnArticle)
{
    const qint64 id = ordine();
    // The row has a description but no article code, which is enough to have the photo refused and
    // the notes left empty.
    sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%1, 1, 'Solo testo')").arg(id));
    apri(id);
    plat::ScriptedMessages msg;
    frame->Comandi()->ButtonVykPhotoClick();
    EXPECT_EQ(msg.texts(), QStringList{q("Si prega di impostare un articolo prima della selezione foto")});
    EXPECT_EQ(campo(0, "NOTE"), QString());
}
