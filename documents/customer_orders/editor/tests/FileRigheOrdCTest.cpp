// The order's rows in and out of files, through the window's buttons on a
// temporary archive: the ";" file with and without prices, the lines it
// skips and the one that stops it, the table import with its remembered
// choice, the customer's order file through its preview, the layout help,
// and the export formats: csv lines and names, the csv read back into
// another order, the workbooks, the logistic file and its mail.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "documents/core/righe/FileRighe.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/righe/TipoImportOrd.h"
#include "documents/customer_orders/editor/FileRigheOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/documents/FinestraOrdiniProva.h"

using namespace warf;

// GoogleTest finds this printer by argument-dependent lookup, so it must stand in QString's own
// namespace, the global one, and not in the anonymous namespace below. With it a failed comparison
// shows readable quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The tests press the window's real buttons. importa and esporta replace the file choosers with
// hooks and answer the modal dialogs from a callback; the outcome is then read from the in-memory
// rows, the files in the temporary directory, the recorded messages or the database. GoogleTest
// builds a new fixture for each test, so messages, directory and titles start empty every time.
class FileRigheOrdCTest : public testing_support::FinestraOrdiniProva {
protected:
    void SetUp() override
    {
        // Done ahead of the base set-up, so that whatever it creates already runs under these
        // formats.
        plat::setLibraryFormats();
        FinestraOrdiniProva::SetUp();
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
        // ART1 costs 7 and its extension A costs 8. The different prices show which of the two
        // articles a row was priced from. The update relies on ART1 having been inserted by the
        // base set-up.
        sql("UPDATE ANAMAG SET PREZZOVENDITA = 7 WHERE CODICE = 'ART1'");
        sql("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA) "
            "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'ART1', 'A', 'Articolo uno A', 'PZ', 22, 8)");
    }
    void TearDown() override
    {
        // The registration is made through a free function and does not belong to the fixture,
        // while a handler set by a test may refer to that test's locals. Clearing it here also
        // covers a test left early by a failed ASSERT, and lets a later test find no preview
        // window registered.
        RegistraApertura(Finestre::ImportOrdCQUDO, {});
        FinestraOrdiniProva::TearDown();
    }
    // The window on the rows page of the order, shown.
    TOrdCForm& righe(qint64 id) { return FinestraOrdiniProva::righe(id, true); }
    // Writes the bytes as given, since without the Text flag the \r\n endings are not translated,
    // and returns the full path. The file is closed when its QFile leaves scope, so the content is
    // on disk before the import opens it. Truncation lets a loop reuse one name.
    QString file(const QString& nome, const QByteArray& testo)
    {
        const QString p = dir.filePath(nome);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
        return p;
    }
    // A file that cannot be opened gives a marker text instead of an empty array, so a missing
    // file and an empty one fail differently in a comparison.
    QByteArray leggi(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // "CODE/EXTENSION QUANTITY PRICE DISCOUNT1 DISCOUNT2 DISCOUNT3" of every in-memory row.
    static QStringList elenco(TOrdCForm& f)
    {
        // Reads the rows held by the window, not those stored in the database, so unsaved imports
        // are visible. An empty field still contributes its separating blank: a row with price 6
        // and a third discount of 1 alone reads "ART1/ 2 6   1", which keeps an empty value
        // distinct from a 0.
        plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
        QStringList r;
        for (int i = 0; i < t.recordCount(); ++i) {
            QStringList v;
            for (const char* c : {"CODICEARTICOLO", "QUANTITAINCIFRE", "PREZZOUNITARIO", "SCONTO", "SCONTO2", "SCONTO3"})
                v << TestoValoreRiga(t, i, QString::fromLatin1(c));
            // The extension is joined to the code after the loop, so the slash is there even when
            // the extension is empty, as in "ART1/".
            v[0] += QLatin1Char('/') + TestoValoreRiga(t, i, QStringLiteral("ESTENSIONECODICE"));
            r << v.join(QLatin1Char(' '));
        }
        return r;
    }
    // Runs the import with the options dialog answered by `opzioni` and the
    // file `percorso` chosen.
    void importa(TOrdCForm& f, const std::function<void(TTipoImportOrdForm&)>& opzioni, const QString& percorso = {})
    {
        // The path is captured by copy because the hook stays on the window after this function
        // has returned. An empty path plays the part of a cancelled file dialog. Recording the
        // title lets a test prove whether the file was asked for at all.
        f.ScegliFileImport = [percorso, this](const QString& titolo, const QString&) {
            titoliFile << titolo;
            return percorso;
        };
        // The driver must exist before the click, which does not return until the modal dialog has
        // been closed. The ASSERT leaves just this callback, not the test.
        plat::ModalDriver d([&](plat::Form& w) {
            auto* o = dynamic_cast<TTipoImportOrdForm*>(&w);
            ASSERT_NE(o, nullptr) << w.caption().toStdString();
            opzioni(*o);
        });
        f.FrameOrdCTestoEdit1->ButtonImportDaFile->click();
    }
    // The price box is clicked, which toggles it, so it ends up ticked provided the dialog opens
    // with it unticked. The automatic price box is set outright, whatever its state was.
    static void base(TTipoImportOrdForm& o, bool prezzi, bool assegna)
    {
        if (prezzi) o.CheckBoxImportPrezziSconti->click();
        o.CheckBoxAssegnaPrezzo->setChecked(assegna);
        o.ButtonOk->click();
    }
    // Runs the export with the export dialog answered by `opzioni` and the
    // name `scelto` typed in the save dialog.
    void esporta(TOrdCForm& f, const std::function<void(plat::Form&)>& opzioni, const QString& scelto)
    {
        f.ScegliFileExport = [scelto, this](const QString& titolo, const QString&) {
            titoliFile << titolo;
            return scelto;
        };
        // The same callback receives whichever modal window the export opens, so it must recognise
        // both the options dialog and the address prompt that can follow it.
        plat::ModalDriver d(opzioni);
        f.FrameOrdCTestoEdit1->ButtonExportFile->click();
    }
    // Builds the answer for esporta. The index picks the format: 0 is the csv, 1, 2 and 5 are
    // workbooks, 4 the logistic file, 6 the Atom file, while 3 and 7 produce nothing. Everything
    // is captured by value, because the callback runs after this function has ended.
    static std::function<void(plat::Form&)> formato(int tipo, bool prezzi = false, int codice = 0, bool mail = false,
                                                    const QString& indirizzo = {})
    {
        return [=](plat::Form& w) {
            if (auto* e = dynamic_cast<TTipoExportDocForm*>(&w)) {
                e->RadioTipoExport->SetItemIndex(tipo);
                e->CheckPrezziSconti->setChecked(prezzi);
                e->RadioCodiceEsportazione->SetItemIndex(codice);
                e->CheckInviaMail->setChecked(mail);
                e->ButtonOk->click();
            } else if (auto* q = dynamic_cast<TInputQueryForm*>(&w)) {
                // The address prompt is recognised by its class, a generic input box, so the
                // caption is checked to make sure it is the mail question. An empty address is
                // accepted as a valid answer.
                EXPECT_EQ(q->caption(), QStringLiteral("Destinatario mail"));
                q->findChild<QLineEdit*>()->setText(indirizzo);
                q->setModalResult(plat::mrOk);
            } else {
                ADD_FAILURE() << "unexpected window " << w.caption().toStdString();
            }
        };
    }
    // Reads a remembered choice straight from the table for the test's user, so it proves that the
    // value was stored and not merely kept by the window.
    QString utenteTabX(const char* nome)
    {
        return val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = '%1' AND UTENTE = %2")
                       .arg(QLatin1String(nome))
                       .arg(utente));
    }

    // Collects the texts shown to the user and gives the replies queued with answer. The list
    // grows through the whole test, so a test that checks a later step for an exact list clears it
    // first.
    plat::ScriptedMessages messaggi;
    QTemporaryDir dir;
    // Titles of the file dialogs, from imports and exports alike, in the order they were asked. It
    // is not cleared within a test; an empty list means no file was requested.
    QStringList titoliFile;
};

// ---------------------------------------------------------------- import

TEST_F(FileRigheOrdCTest, BaseFileAddsHookedRowsAndSkipsLinesWithoutCodeOrQuantity)
{
    TOrdCForm& f = righe(ordine());
    // Of the five lines two survive. ";;4" has no code, the blank line has nothing and "ART4;;"
    // has no quantity. The last line carries a price of 99 and three discounts, but the price
    // option is off, so those columns are ignored and the row takes 8 from article ART1/A.
    importa(f, [](TTipoImportOrdForm& o) { base(o, false, false); },
            file("righe.csv", "ART1;;3\r\n;;4\r\n\r\nART4;;\r\nART1;A;1,5;99;1;2;3\r\n"));
    EXPECT_EQ(titoliFile, QStringList{"Import ordini da file"});
    // The article's price, no discounts from the file without prices.
    EXPECT_EQ(elenco(f), (QStringList{"ART1/ 3 7 0 0 0", "ART1/A 1,5 8 0 0 0"}));
    EXPECT_TRUE(f.TestoModificato);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // The import source is remembered even when it is a file: "0" stands for the table box left
    // unticked.
    EXPECT_EQ(utenteTabX("ImportFileORDC_DaTabella"), QStringLiteral("0"));

    // The rows are stored as typed rows are.
    f.FrameOrdCTestoButton1ButtonMemorizzaClick();
    EXPECT_EQ(val("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEARTICOLO = 'ART1'"), QStringLiteral("2"));
}

TEST_F(FileRigheOrdCTest, PricesAndDiscountsFromTheFileOrTheArticleWhenThePriceIsMissing)
{
    // Each case is a file line, the automatic price option and the expected row. Columns four to
    // seven are price and three discounts. In the third case the missing price brings in the
    // article's whole pricing, so the file's discount of 10 is lost as well and becomes 0. In the
    // fourth the file has a price of 6, so the option changes nothing and the 1 stays in the third
    // discount.
    const struct {
        const char* linea;
        bool assegna;
        const char* riga;
    } casi[] = {
        {"ART1;A;2;10,5;5;;", false, "ART1/A 2 10,5 5  "},
        // Without the automatic price an empty price empties the article's.
        {"ART1;;2;;10", false, "ART1/ 2  10  "},
        {"ART1;;2;;10", true, "ART1/ 2 7 0 0 0"},
        {"ART1;;2;6;;;1", true, "ART1/ 2 6   1"},
    };
    for (const auto& c : casi) {
        // A new order for each case, so that the rows of the previous one cannot enter the
        // comparison.
        TOrdCForm& f = righe(ordine());
        importa(f, [&](TTipoImportOrdForm& o) { base(o, true, c.assegna); },
                file("prezzi.csv", QByteArray(c.linea) + "\r\n"));
        EXPECT_EQ(elenco(f), QStringList{QString::fromUtf8(c.riga)}) << c.linea << " " << c.assegna;
        f.close();
    }
}

TEST_F(FileRigheOrdCTest, ANumberWithAPointStopsTheImportAtItsLineKeepingTheRowsBefore)
{
    // The decimal separator is the comma and a point is refused both as a decimal mark, in the
    // quantity 12.5, and as a thousands mark, in the price 1.000,5. The second value is reached
    // because the price option is on.
    for (const char* linea : {"ART1;A;12.5", "ART1;A;2;1.000,5"}) {
        TOrdCForm& f = righe(ordine());
        messaggi.clear();
        importa(f, [](TTipoImportOrdForm& o) { base(o, true, false); },
                file("punto.csv", QByteArray("ART1;;1\r\n") + linea + "\r\nART1;;4\r\n"));
        EXPECT_EQ(elenco(f), QStringList{"ART1/ 1    "}) << linea;
        ASSERT_EQ(messaggi.texts().size(), 1) << linea;
        EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Riga 2: '"))) << messaggi.texts()[0].toStdString();
        EXPECT_NE(messaggi.find(QString::fromUtf8("non è un valore numerico valido")), -1);
        // The row being filled when the error came up must not be left open for editing.
        EXPECT_FALSE(f.FrameOrdCTestoEdit1->Righe().isEditing());
        f.close();
    }
}

TEST_F(FileRigheOrdCTest, AFileThatCannotBeReadAddsNothingAndCancelAddsNothing)
{
    TOrdCForm& f = righe(ordine());
    // This name is never created in the temporary directory, so opening it fails after the dialog
    // has been confirmed.
    importa(f, [](TTipoImportOrdForm& o) { base(o, false, false); }, dir.filePath(QStringLiteral("manca.csv")));
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Impossibile leggere il file"))) << messaggi.texts()[0].toStdString();
    importa(f, [](TTipoImportOrdForm& o) { o.ButtonCancel->click(); }, file("x.csv", "ART1;;1\r\n"));
    importa(f, [](TTipoImportOrdForm& o) { base(o, false, false); }, QString());   // file dialog cancelled
    EXPECT_TRUE(elenco(f).isEmpty());
    // Still the single message of the unreadable file: both cancellations are silent.
    EXPECT_EQ(messaggi.texts().size(), 1);
}

TEST_F(FileRigheOrdCTest, TableImportReadsByPositionAndIsRememberedForTheUser)
{
    // The column names say nothing about their content, so a correct result proves the reading by
    // position: code, extension, quantity. The fourth column is surplus and must be ignored. The
    // second record lacks the code and the third the quantity, so they are skipped as in a file.
    sql("CREATE TABLE RIGHEDAIMPORTARE (A VARCHAR(20), B VARCHAR(3), C NUMERIC(15, 3), D VARCHAR(10))");
    sql("INSERT INTO RIGHEDAIMPORTARE VALUES ('ART1', 'A', 2.5, 'x')");
    sql("INSERT INTO RIGHEDAIMPORTARE VALUES (NULL, NULL, 3, 'x')");
    sql("INSERT INTO RIGHEDAIMPORTARE VALUES ('ART3', NULL, NULL, 'x')");
    sql("INSERT INTO RIGHEDAIMPORTARE VALUES ('ART1', NULL, 1, 'x')");
    TOrdCForm& f = righe(ordine());
    importa(f, [](TTipoImportOrdForm& o) {
        // The list is already filled before the box is ticked, and it offers the user's tables
        // without the Firebird system ones.
        EXPECT_GE(o.ComboTabella->findText(QStringLiteral("RIGHEDAIMPORTARE")), 0);
        EXPECT_LT(o.ComboTabella->findText(QStringLiteral("RDB$RELATIONS")), 0);
        o.CheckImportDaTabella->click();
        o.ComboTabella->setCurrentIndex(o.ComboTabella->findText(QStringLiteral("RIGHEDAIMPORTARE")));
        o.ButtonOk->click();
    });
    EXPECT_TRUE(titoliFile.isEmpty()) << "no file is asked for";
    EXPECT_EQ(elenco(f), (QStringList{"ART1/A 2,5 8 0 0 0", "ART1/ 1 7 0 0 0"}));
    EXPECT_EQ(utenteTabX("ImportFileORDC_DaTabella"), QStringLiteral("1"));
    EXPECT_EQ(utenteTabX("ImportFileORDC_Tabella"), QStringLiteral("RIGHEDAIMPORTARE"));

    // The next import opens on the same table, the price options disabled.
    importa(f, [](TTipoImportOrdForm& o) {
        // isHidden tells whether the control itself was hidden, so the check concerns the
        // remembered choice that reveals the table list. Cancelling leaves the two rows of the
        // first import as they are.
        EXPECT_TRUE(o.CheckImportDaTabella->isChecked());
        EXPECT_FALSE(o.ComboTabella->isHidden());
        EXPECT_FALSE(o.CheckBoxImportPrezziSconti->isEnabled());
        EXPECT_EQ(o.ComboTabella->currentText(), QStringLiteral("RIGHEDAIMPORTARE"));
        o.ButtonCancel->click();
    });
    EXPECT_EQ(elenco(f).size(), 2);
}

TEST_F(FileRigheOrdCTest, CustomerFileRowsComeFromThePreviewWhenTheCompanyOffersIt)
{
    impostazione(QStringLiteral("OpzImportOrdCQUDO"), QStringLiteral("1"));
    TOrdCForm& f = righe(ordine());
    // No preview window yet: the user is told, nothing is added.
    importa(f, [](TTipoImportOrdForm& o) {
        // With the company setting on, the dialog offers the choice of mode in place of the csv
        // options, and the first mode, the customer's file, is already selected.
        EXPECT_FALSE(o.PanelModalita->isHidden());
        EXPECT_EQ(o.RadioModalita->ItemIndex(), 0);
        EXPECT_TRUE(o.PanelOpzioni->isHidden());
        o.ButtonOk->click();
    });
    EXPECT_EQ(messaggi.texts(), QStringList{TestoFinestraNonDisponibile()});
    EXPECT_TRUE(elenco(f).isEmpty());

    QVariantList righePreview;
    righePreview << QVariantMap{{"Prodotto", "ART1"}, {"Qta", 4}} << QVariantMap{{"Prodotto", "ART3"}, {"Qta", 2}};
    // Stands in for the preview window: Scelto reports that the user accepted, and the rows travel
    // back in Valori under "Righe", each a map with Prodotto and Qta. The list is captured by
    // reference, which is why TearDown must remove the handler.
    RegistraApertura(Finestre::ImportOrdCQUDO, [&](TRichiestaApertura& r) {
        EXPECT_NE(r.SlotModulo, nullptr);
        r.Scelto = true;
        r.Valori[QStringLiteral("Righe")] = righePreview;
    });
    importa(f, [](TTipoImportOrdForm& o) { o.ButtonOk->click(); });
    // An ASSERT, because the next lines index the list and would run past its end if rows were
    // missing.
    ASSERT_EQ(f.FrameOrdCTestoEdit1->Righe().recordCount(), 2);
    EXPECT_EQ(elenco(f)[0], QStringLiteral("ART1/ 4 7 0 0 0"));
    // SetUp fixes a price for ART1 but not for ART3, so here the comparison stops at code and
    // quantity.
    EXPECT_TRUE(elenco(f)[1].startsWith(QStringLiteral("ART3/ 2"))) << elenco(f)[1].toStdString();
}

TEST_F(FileRigheOrdCTest, HelpTellsTheFileLayout)
{
    TOrdCForm& f = righe(ordine());
    f.FrameOrdCTestoEdit1->ButtonImportDaFileHelp->click();
    ASSERT_EQ(messaggi.texts().size(), 1);
    // The message separates its lines with a lone carriage return, and blank lines come out of the
    // split as empty strings. The whole text is compared, so a change of layout has to be
    // reflected here too.
    EXPECT_EQ(messaggi.texts()[0].split(QLatin1Char('\r')),
              (QStringList{QStringLiteral("Il file da importare deve essere un csv con il seguente tracciato (senza riga "
                                          "di intestazione):"),
                           QString(), QStringLiteral("1. Codice Articolo;"), QStringLiteral("2. Estensione Codice Articolo;"),
                           QString::fromUtf8("3. Quantità;"), QString(),
                           QStringLiteral("(In caso di import da tabella, il riconoscimento dei campi avviene per posizione)"),
                           QString(), QStringLiteral("Il file prodotto dall'export ha lo stesso tracciato."),
                           QString::fromUtf8("L'esportazione può produrre sia un file Excel che csv mentre l'import "
                                             "riconosce solo file csv."),
                           QStringLiteral("Check Metti colonne prezzo+sconti in fase di import, campi: "
                                          "PREZZOUNITARIO,SCONTO,SCONTODUE,SCONTOTRE.")}));
}

// ---------------------------------------------------------------- export

class FileRigheOrdCExport : public FileRigheOrdCTest {
protected:
    // An order with ART1/A 2,5 at 10 less 5% and a descriptive row.
    qint64 ordineDaEsportare()
    {
        // The order of these steps matters. The update touches every row of the document, so it
        // must run while the article row is the only one; after the second insert the descriptive
        // row would also receive the extension and the discount.
        const qint64 id = ordine();
        rigaOrdine(id, 1, "ART1", "Articolo uno A", 2.5, 10);
        sql(QStringLiteral("UPDATE RIGHEORDC SET ESTENSIONECODICE = 'A', SCONTO = 5 WHERE CODICEDOCUMENTO = %1").arg(id));
        rigaOrdine(id, 2, QString(), "Consegna al piano", 0, 0, 0);
        return id;
    }
};

TEST_F(FileRigheOrdCExport, CsvWritesArticleRowsOnlyUnderTheCsvName)
{
    TOrdCForm& f = righe(ordineDaEsportare());
    esporta(f, formato(0), dir.filePath(QStringLiteral("ordine.txt")));
    EXPECT_EQ(titoliFile, QStringList{"Export ordine su file"});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ordine.txt"))));
    // Every field ends with a semicolon, the last included. The descriptive row has no article
    // code and leaves no line.
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("ordine.csv"))), QByteArray("ART1;A;2,5;\r\n"));
    esporta(f, formato(0, true), dir.filePath(QStringLiteral("prezzi")));
    // With prices, four more fields follow: price 10, discount 5 and two empty discounts, each
    // with its semicolon. The name was given without an extension and receives .csv.
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("prezzi.csv"))), QByteArray("ART1;A;2,5;10;5;;;\r\n"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(FileRigheOrdCExport, ReadOnlyRowsAreExportedButNotImportedInto)
{
    const qint64 id = ordineDaEsportare();
    // The flag is set before the window opens, and the order then shows its rows as read-only.
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 1 WHERE ID = %1").arg(id));
    TOrdCForm& f = righe(id);
    ASSERT_TRUE(f.TestoSolaLettura());
    EXPECT_TRUE(f.FrameOrdCTestoEdit1->ButtonExportFile->isEnabled());
    EXPECT_FALSE(f.FrameOrdCTestoEdit1->ButtonImportDaFile->isEnabled());
    esporta(f, formato(0), dir.filePath(QStringLiteral("sola")));
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("sola.csv"))), QByteArray("ART1;A;2,5;\r\n"));
    // Called all the same, the import refuses read-only rows before any dialog.
    plat::ModalDriver d([](plat::Form& w) { ADD_FAILURE() << w.caption().toStdString(); });
    // A disabled button ignores click(), so the handler is called directly to reach its own check.
    f.FrameOrdCTestoEdit1ButtonImportDaFileClick();
    EXPECT_EQ(messaggi.texts(), QStringList{"Testo in sola lettura"});
    EXPECT_EQ(f.FrameOrdCTestoEdit1->Righe().recordCount(), 2);
}

TEST_F(FileRigheOrdCExport, ACsvExportImportsBackToTheSameCodesAndQuantities)
{
    const qint64 id = ordineDaEsportare();
    rigaOrdine(id, 3, "ART3", "Articolo tre", 4, 3);
    TOrdCForm& f = righe(id);
    esporta(f, formato(0, true), dir.filePath(QStringLiteral("giro.csv")));
    f.close();
    // A second order with its own number receives the rows, so nothing in the result can come from
    // the exported one.
    TOrdCForm& g = righe(ordine(QStringLiteral("ORD"), QStringLiteral("0002")));
    importa(g, [](TTipoImportOrdForm& o) { base(o, true, false); }, dir.filePath(QStringLiteral("giro.csv")));
    // The descriptive row is not in the csv and so does not come back. Prices are those of the
    // file, 10 and 3, and discounts that were empty return empty, not 0.
    EXPECT_EQ(elenco(g), (QStringList{"ART1/A 2,5 10 5  ", "ART3/ 4 3   "}));
}

TEST_F(FileRigheOrdCExport, WorkbooksAreWrittenUnderTheXlsName)
{
    const qint64 id = ordineDaEsportare();
    // A whole quantity is needed because the loop includes format 2, which refuses the fixture's
    // 2,5.
    sql(QStringLiteral("UPDATE RIGHEORDC SET QUANTITAINCIFRE = 2 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    TOrdCForm& f = righe(id);
    for (int tipo : {1, 2, 5}) {
        messaggi.clear();
        esporta(f, formato(tipo, true), dir.filePath(QStringLiteral("foglio%1.csv").arg(tipo)));
        // The content is a ZIP-based workbook, recognised by its leading "PK", even though the
        // name ends in .xls. The .csv typed in the save dialog is replaced.
        EXPECT_TRUE(leggi(dir.filePath(QStringLiteral("foglio%1.xls").arg(tipo))).startsWith("PK")) << tipo;
        // Format 2 announces its completion; 1 and 5 finish without a message.
        EXPECT_EQ(messaggi.texts(), tipo == 2 ? QStringList{"Export effettuato"} : QStringList{}) << tipo;
    }
    f.close();
    // A fractional quantity cannot go into the extended workbook.
    TOrdCForm& g = righe(ordineDaEsportare());
    messaggi.clear();
    esporta(g, formato(2), dir.filePath(QStringLiteral("frazione")));
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_NE(messaggi.find(QString::fromUtf8("'2,5' non è un valore intero valido")), -1);
    // The refused quantity must leave no partial workbook behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("frazione.xls"))));
}

TEST_F(FileRigheOrdCExport, FormatsThreeAndSevenWriteNothing)
{
    TOrdCForm& f = righe(ordineDaEsportare());
    for (int tipo : {3, 7}) {
        esporta(f, formato(tipo), dir.filePath(QStringLiteral("niente%1").arg(tipo)));
        // The whole directory is listed, so a file written under any other name would be noticed
        // too.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << tipo;
    }
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

TEST_F(FileRigheOrdCExport, LogisticFileNeedsBothSwitchesAndMailsTheFile)
{
    sql("UPDATE CLIENTI SET INDIRIZZO = 'Via Roma', NUMEROCIVICO = '5', CAP = '20100', CITTA = 'Milano', "
        "PROVINCIA = 'MI', NAZIONE = 'IT', EMAIL = 'r@x.it' WHERE CODICE = '1000'");
    const qint64 id = ordineDaEsportare();
    TOrdCForm& f = righe(id);
    // Neither setting is on yet, so the format is refused with a message and no file appears.
    esporta(f, formato(4), dir.filePath(QStringLiteral("log")));
    EXPECT_EQ(messaggi.texts(), QStringList{"Opzione non valida"});
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    f.close();

    impostazione(QStringLiteral("TipoBarcode"), QStringLiteral("BAG"));
    impostazione(QStringLiteral("AbilitaSerialiVirtuali"), QStringLiteral("1"));
    TOrdCForm& g = righe(id);
    QString programma;
    QStringList argomenti;
    // Supplies a mail command line as it would be registered: a quoted program path, its switches
    // and a %1 placeholder.
    g.ComandoMail = [](QString& c) {
        c = QStringLiteral("\"/opt/posta/posta\" -osint -compose \"%1\"");
        return true;
    };
    // Catches the program and its arguments instead of starting anything, and reports a successful
    // start.
    g.AvviaMail = [&](const QString& p, const QStringList& a) {
        programma = p;
        argomenti = a;
        return true;
    };
    messaggi.clear();
    esporta(g, formato(4, false, 0, true, QString()), dir.filePath(QStringLiteral("log")));
    const QString percorso = dir.filePath(QStringLiteral("log.csv"));
    // A header and one line for each article row, with the customer's data repeated from the
    // order. Street and house number are joined as "Via Roma, 5", the two telephones are empty,
    // and the descriptive row is left out.
    EXPECT_EQ(leggi(percorso),
              QByteArray("DATADOCUMENTO;NDOCUMENTO;CODICECLIENTE;RAGSOC;INDIRIZZO;CAP;CITTA;PROVINCIA;NAZIONE;"
                         "TELEFONO1;TELEFONO2;EMAIL;CODICEARTICOLO;QUANTITAINCIFRE;\r\n"
                         "01/07/2024;0001;1000;Rossi Spa;Via Roma, 5;20100;Milano;MI;IT;;;r@x.it;ART1;2,5;\r\n"));
    // The quotes around the program path are removed. Of the switches -compose remains, -osint is
    // dropped, and the placeholder gives way to the message fields, which makes two arguments.
    EXPECT_EQ(programma, QStringLiteral("/opt/posta/posta"));
    // No address: straight from the opening quote to the subject.
    ASSERT_EQ(argomenti.size(), 2);
    EXPECT_EQ(argomenti[0], QStringLiteral("-compose"));
    EXPECT_EQ(argomenti[1], QString::fromUtf8("subject='Comunicazione ordine n° 0001 del 01/07/2024',attachment='") +
                                QDir::toNativeSeparators(percorso) + QLatin1Char('\''));
    // When the mail starts, no message is shown; the confirmation of the written file belongs to
    // the export without mail.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

    // A typed address is used and remembered for the user; a program that
    // cannot start is told.
    g.AvviaMail = [&](const QString&, const QStringList& a) {
        argomenti = a;
        return false;
    };
    esporta(g, formato(4, false, 0, true, QStringLiteral("ufficio@x.it")), dir.filePath(QStringLiteral("log")));
    EXPECT_TRUE(argomenti.value(1).startsWith(QStringLiteral("to='ufficio@x.it',subject=")));
    EXPECT_EQ(utenteTabX("UltimoIndMailExpOrdC"), QStringLiteral("ufficio@x.it"));
    EXPECT_EQ(messaggi.texts(), QStringList{"Errore nella composizione della mail"});

    // Without a mail program the file is written all the same.
    g.ComandoMail = [](QString&) { return false; };
    // The previous export left a file with this name. It is removed so that its presence
    // afterwards proves a new write.
    QFile::remove(percorso);
    messaggi.clear();
    esporta(g, formato(4, false, 0, true, QStringLiteral("ufficio@x.it")), dir.filePath(QStringLiteral("log")));
    EXPECT_TRUE(QFile::exists(percorso));
    EXPECT_EQ(messaggi.texts(), QStringList{"Impossibile trovare l'installazione thunderbird"});

    // Without mail: the file and its message.
    messaggi.clear();
    esporta(g, formato(4), dir.filePath(QStringLiteral("log")));
    EXPECT_EQ(messaggi.texts(), QStringList{"Export su file effettuato"});
}

// The Atom file is written from the stored order: rows changed and not yet
// saved stop it before the file is asked.
TEST_F(FileRigheOrdCExport, TheAtomFileIsWrittenOnlyFromASavedOrder)
{
    const qint64 id = ordineDaEsportare();
    QList<TRichiestaApertura> chiamate;
    // Keeps a copy of each request, so the test can count the calls and inspect what was passed,
    // and reports success through Esito.
    RegistraApertura(Finestre::ExportAtomOrdine, [&](TRichiestaApertura& r) {
        chiamate << r;
        r.Esito = true;
    });
    TOrdCForm& f = righe(id);
    // A row deleted and the order not saved yet.
    messaggi.answer(plat::mrYes);
    f.FrameOrdCTestoButton1->ButtonElimina->click();
    ASSERT_TRUE(f.TestoModificato);
    messaggi.clear();
    esporta(f, formato(6), dir.filePath(QStringLiteral("atom")));
    EXPECT_EQ(messaggi.texts(), QStringList{"Memorizzare l'ordine prima dell'export xml Atom: il file si scrive con le "
                                            "righe memorizzate"});
    // The refusal comes before both the file dialog and the Atom window.
    EXPECT_TRUE(titoliFile.isEmpty());
    EXPECT_TRUE(chiamate.isEmpty());
    f.close();

    messaggi.clear();
    TOrdCForm& g = righe(id);
    esporta(g, formato(6), dir.filePath(QStringLiteral("atom")));
    // The handler writes into a local list, so it is removed before the test ends. This stands
    // ahead of the ASSERT, which could leave the function, and TearDown clears just the import
    // preview.
    RegistraApertura(Finestre::ExportAtomOrdine, {});
    ASSERT_EQ(chiamate.size(), 1);
    // The Atom window receives the order's id as text and the chosen path with .xml added; it is
    // the registered window, not the caller, that would write the file.
    EXPECT_EQ(chiamate[0].Codice, QString::number(id));
    EXPECT_EQ(chiamate[0].Valori.at("File").toString(), dir.filePath(QStringLiteral("atom.xml")));
    EXPECT_EQ(messaggi.texts(), QStringList{"Export su file effettuato"});
}

TEST_F(FileRigheOrdCExport, AnOrderWithoutRowsHasNothingToExport)
{
    TOrdCForm& f = righe(ordine());
    bool chiesto = false;
    // Records whether the save dialog was reached. Together with the driver below, which fails on
    // any modal window, it shows that an empty order is stopped before the user is asked anything.
    f.ScegliFileExport = [&](const QString&, const QString&) {
        chiesto = true;
        return QString();
    };
    plat::ModalDriver d([](plat::Form& w) { ADD_FAILURE() << w.caption().toStdString(); });
    f.FrameOrdCTestoEdit1->ButtonExportFile->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Nessuna riga da esportare"});
    EXPECT_FALSE(chiesto);
}

} // namespace
