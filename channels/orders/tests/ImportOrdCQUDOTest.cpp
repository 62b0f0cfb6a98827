// The preview of a customer's order file: the reader's checks on a file
// built by hand, the states and summary against a temporary archive, the
// acceptance and the finished-product wizard on a yellow row.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <memory>

#include "channels/orders/ImportOrdCQUDO.h"
#include "documents/core/lert/DMLert.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/DatiProva.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString fileProva() { return testing_support::CartellaTest() + QStringLiteral("dati/OrdineQUDO.csv"); }

// A function that returns a value cannot use ASSERT_TRUE, which returns void. A failed open is
// therefore recorded, and the empty content makes the caller's comparisons fail as well.
QByteArray contenuto(const QString& percorso)
{
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
    return f.readAll();
}

TEST(FileOrdineQUDO, EachLineIsCheckedInOrderUpToItsFirstFault)
{
    // With true the header is skipped but still counted, so the first line of data is numbered 2,
    // as in the file the user sees.
    const auto linee = LeggiFileOrdineQUDO(contenuto(fileProva()), true);
    QStringList esiti;
    // Each line is reduced to its number and either component/product/quantity or the fault that
    // stopped it, so one list comparison covers order, numbering and checks together.
    for (const auto& l : linee)
        esiti << QStringLiteral("%1 %2").arg(l.Riga).arg(l.Errore.isEmpty() ? l.Componente + "/" + l.Prodotto + "/" +
                                                                                 QString::number(l.Qta)
                                                                           : l.Errore);
    EXPECT_EQ(esiti, (QStringList{"2 vuota", "3 sprovvista di codice componente", "4 K9/P9/2",
                                  QString::fromUtf8("5 la quantità articolo non era valida (\"3,5\")"), "6 K1/P1/4",
                                  "7 K2/P1/1", "8 K2/P2/5", "9 K1/P3/-2", "10 sprovvista di UDM articolo"}));
    EXPECT_EQ(linee[4].Descrizione, QString::fromUtf8("Vite testa è piana")) << "a line that is not UTF-8 is Windows-1252";
    EXPECT_EQ(linee[2].Note, "Nota del prodotto nuovo");

    // Without the header skipped it is line 1 and fails like any other.
    const auto tutte = LeggiFileOrdineQUDO(contenuto(fileProva()), false);
    ASSERT_EQ(tutte.size(), 10u);
    EXPECT_EQ(tutte[0].Errore, QString::fromUtf8("la quantità articolo non era valida (\"Qta\")"));

    struct Caso {
        const char* riga;
        const char* errore;
    };
    // Counting from zero, field 4 is the component, 5 the description, 6 the unit, 7 the quantity
    // and 8 the product. The quantity must be a plain integer: a leading blank is refused, and so
    // is 99999999999, which exceeds 32 bits, while "+0" passes. The line ending at "0" has a good
    // quantity and so gets as far as the product check.
    for (const Caso& c : std::vector<Caso>{{";;;;K;D;PZ;;P", "sprovvista di quantità articolo"},
                                           {";;;;K;D;PZ; 3;P", "la quantità articolo non era valida (\" 3\")"},
                                           {";;;;K;D;PZ;99999999999;P", "la quantità articolo non era valida (\"99999999999\")"},
                                           {";;;;K;;PZ;1;P", "sprovvista di descrizione articolo"},
                                           {";;;;K;D;PZ;0", "sprovvista di codice prodotto"},
                                           {";;;;K;D;PZ;+0;P", ""}}) {
        const auto l = LeggiFileOrdineQUDO(QByteArray(c.riga), false);
        ASSERT_EQ(l.size(), 1u) << c.riga;
        EXPECT_EQ(l[0].Errore, QString::fromUtf8(c.errore)) << c.riga;
    }
}

class ImportOrdCQUDOTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        // K1, K2, P1 and P2 exist, but just one bill is made, P1 with K1. That gives the test file
        // its three states: P1 is complete, K2 under P2 exists without a bill line, and K9, P9 and
        // P3 are unknown.
        for (const char* c : {"K1", "K2", "P1", "P2"}) articolo(QString::fromLatin1(c), QString());
        distinta("P1", "K1");
        dm = std::make_unique<TDataModuleLert>(contesto(utente));
        f = std::make_unique<TImportOrdCQUDOForm>(nullptr, dm.get());
    }
    void TearDown() override
    {
        // The wizard openers registered by the tests capture locals by reference and are dropped
        // here. The form goes before the data module it was given a pointer to, and both go before
        // the archive they work on.
        RegistraApertura(Finestre::WizardDistELav, {});
        f.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }
    void distinta(const char* prodotto, const char* componente)
    {
        // The row number is the count of the product's existing bill lines plus one, so repeated
        // calls for a product append.
        sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                           "QUANTITACOMPONENTE) VALUES ('%1', '0', (SELECT COUNT(*) + 1 FROM DISTINT WHERE "
                           "CODICEARTICOLO = '%1'), '%2', 1)")
                .arg(QString::fromLatin1(prodotto), QString::fromLatin1(componente)));
    }
    void carica(const QString& percorso)
    {
        f->EditFile->setText(percorso);
        f->CaricaAnteprima();
    }
    // A file of the lines after a header, in the test's folder.
    QString file(const QByteArray& righe)
    {
        const QString p = inst.programFolder() + QStringLiteral("ordine.csv");
        QFile o(p);
        EXPECT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        o.write("intestazione\r\n" + righe);
        return p;
    }
    QStringList anteprima()
    {
        QStringList out;
        // The last number is the state: 0 for green, 1 for yellow and 2 for red, as the colours
        // checked below show. A product that does not exist has an empty name, hence the two
        // blanks in "4 K9 2 P9  1".
        for (const auto& r : f->Anteprima())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r.Riga).arg(r.Componente).arg(r.Qta).arg(r.Prodotto, r.Nome).arg(int(r.S));
        return out;
    }
    plat::ScriptedMessages messaggi;
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TImportOrdCQUDOForm> f;
};

TEST_F(ImportOrdCQUDOTest, TheStatesAndSummaryOfEveryLine)
{
    carica(fileProva());
    EXPECT_EQ(anteprima(), (QStringList{"4 K9 2 P9  1", "6 K1 5 P1 Descr P1 0", "8 K2 5 P2 Descr P2 2", "9 K1 -2 P3  1"}))
        << "the second line of P1 adds its quantity to the first";
    EXPECT_EQ(f->MemoRiepilogo->toPlainText().split('\n'),
              (QStringList{QString::fromUtf8("Riga 2 saltata perché vuota"),
                           QString::fromUtf8("Riga 3 saltata perché sprovvista di codice componente"),
                           "Riga 4: componente \"K9\" e prodotto \"P9\" da creare",
                           QString::fromUtf8("Riga 5 saltata perché la quantità articolo non era valida (\"3,5\")"),
                           "Riga 8: il componente \"K2\" non compare nella distinta del prodotto \"P2\"",
                           "Riga 9: prodotto \"P3\" da creare",
                           QString::fromUtf8("Riga 10 saltata perché sprovvista di UDM articolo")}));
    ASSERT_EQ(f->GridAnteprima->rowCount(), 4);
    // Cells of different columns are sampled, since the colour belongs to the whole row.
    EXPECT_EQ(f->GridAnteprima->item(0, 0)->background().color(), QColor(Qt::yellow));
    EXPECT_EQ(f->GridAnteprima->item(1, 6)->background().color(), QColor(Qt::green));
    EXPECT_EQ(f->GridAnteprima->item(2, 3)->background().color(), QColor(Qt::red));
    EXPECT_EQ(f->GridAnteprima->item(1, 2)->text(), QString::fromUtf8("Vite testa è piana"));

    // A component missing while the product exists.
    carica(file(";;;;K5;Rondella;PZ;1;P1\r\n"));
    EXPECT_EQ(f->MemoRiepilogo->toPlainText(), "Riga 2: componente \"K5\" da creare");
}

TEST_F(ImportOrdCQUDOTest, OnlyGreenRowsAreImportedAndOnlyAfterTheQuestion)
{
    // K2 and P2 both exist but P2 has no bill line for K2, so the single row is red and Ok finds
    // nothing to import.
    carica(file(";;;;K2;Dado;PZ;5;P2\r\n"));
    f->ButtonOkClick();
    EXPECT_EQ(messaggi.texts(), QStringList{"Nessuna riga importabile"});
    EXPECT_NE(f->result(), QDialog::Accepted);

    carica(fileProva());
    messaggi.clear();
    // The answer is queued before the click, because the question is asked and answered inside
    // ButtonOkClick.
    messaggi.answer(plat::mrNo);
    f->ButtonOkClick();
    EXPECT_EQ(messaggi.texts(), QStringList{"Attenzione: verranno importate solo le righe evidenziate in verde, continuare?"});
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->Anteprima().size(), 4u) << "No keeps the preview";
    messaggi.answer(plat::mrYes);
    f->ButtonOkClick();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // Of the four rows one is green, the merged row of P1, and it is handed on with the added
    // quantity 5.
    ASSERT_EQ(f->RigheImportabili().size(), 1u);
    EXPECT_EQ(f->RigheImportabili()[0].Prodotto, "P1");
    EXPECT_EQ(f->RigheImportabili()[0].Qta, 5);

    // Only green rows: no question.
    auto g = std::make_unique<TImportOrdCQUDOForm>(nullptr, dm.get());
    g->EditFile->setText(file(";;;;K1;Vite;PZ;2;P1\r\n"));
    g->CaricaAnteprima();
    messaggi.clear();
    g->ButtonOkClick();
    EXPECT_TRUE(messaggi.texts().isEmpty());
    EXPECT_EQ(g->result(), QDialog::Accepted);
}

TEST_F(ImportOrdCQUDOTest, TheWizardServesYellowRowsAndThePreviewReloadsOnTheSameRow)
{
    // Three refusals in turn: no file loaded, a file with a header and no lines, and a current row
    // that is not yellow, since row 2 is the red one of P2.
    f->ButtonWizardClick();
    carica(file(QByteArray()));
    f->ButtonWizardClick();
    carica(fileProva());
    f->GridAnteprima->setCurrentCell(2, 0);
    f->ButtonWizardClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Caricare l'anteprima di un file", "Nessuna riga mostrata in anteprima",
                                             QString::fromUtf8("Questa funzione è disponibile solo per le righe "
                                                               "evidenziate in giallo")}));

    std::vector<TRichiestaApertura> richieste;
    bool moduloMagazzino = false;
    RegistraApertura(Finestre::WizardDistELav, [&](TRichiestaApertura& r) {
        // The request is copied before the fake wizard changes it, so the checks below see what
        // the form sent.
        richieste.push_back(r);
        moduloMagazzino = r.SlotModulo && *r.SlotModulo == static_cast<TDataModuleBase*>(dm->ModuloMagazzino);
        // The wizard makes the component, the product and its bill.
        articolo(r.Codice, QString());
        articolo(r.Valori["Prodotto"].toString(), QString());
        distinta("P9", "K9");
        r.Scelto = true;
    });
    f->GridAnteprima->setCurrentCell(0, 0);
    f->ButtonWizardClick();
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].Modo, "Importazione");
    EXPECT_EQ(richieste[0].Codice, "K9");
    EXPECT_EQ(richieste[0].Valori["Descrizione"].toString(), "Vite nuova");
    EXPECT_EQ(richieste[0].Valori["Prodotto"].toString(), "P9");
    EXPECT_EQ(richieste[0].Valori["Note"].toString(), "Nota del prodotto nuovo");
    EXPECT_TRUE(moduloMagazzino) << "the wizard works on the warehouse data module";
    // The state went from 1 to 0 and the product now has a name, which takes a new comparison with
    // the archive after the wizard; the quantity 2 still comes from the file.
    EXPECT_EQ(anteprima().first(), "4 K9 2 P9 Descr P9 0") << "reloaded from the file";
    EXPECT_EQ(f->GridAnteprima->currentRow(), 0);

    // On the last row, which the reload keeps.
    RegistraApertura(Finestre::WizardDistELav, [&](TRichiestaApertura& r) {
        articolo(r.Valori["Prodotto"].toString(), QString());
        distinta("P3", "K1");
        r.Scelto = true;
    });
    f->GridAnteprima->setCurrentCell(3, 0);
    f->ButtonWizardClick();
    EXPECT_EQ(anteprima().last(), "9 K1 -2 P3 Descr P3 0");
    EXPECT_EQ(f->GridAnteprima->currentRow(), 3);
}

} // namespace
