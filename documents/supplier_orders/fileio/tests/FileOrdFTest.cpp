// Supplier-order rows in and out of files on a temporary archive: the
// brand layout and the fixed-width text as tables of cases; the preview of
// a supplier's file with its counts, refusals and cancel; the rows-page
// import by each option, in the brand layout and from a workbook; the row
// exports checked whole against files written by hand; the order export
// as text and as a workbook read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/fileio/DialoghiFileOrdF.h"
#include "documents/supplier_orders/fileio/FileOrdF.h"
#include "documents/supplier_orders/fileio/ImportRapidoOrdF.h"
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"
#include "documents/core/editor/BloccoDocumento.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/data/MemTable.h"
#include "platform/process/LibreOffice.h"
#include "platform/report/Spreadsheet.h"
#include "testing/core/AttaccoProva.h"
#include "testing/documents/FinestraOrdFProva.h"
#include "warehouse/data/RiversaListino.h"

using namespace warf;

// QString lives in the global namespace, and GoogleTest finds this printer by argument-dependent
// look-up, so it has to stay outside the unnamed namespace. Without it a failed comparison would
// not show the text as a readable string.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The marker tells a file that cannot be opened from one that exists and is empty, which the "BAG"
// export check depends on.
QByteArray leggi(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

// The name is joined to the macro with no separator between them, so the macro's value has to end
// with one.
QByteArray atteso(const char* nome) { return leggi(QStringLiteral(FILEORDF_DATI) + QString::fromLatin1(nome)); }

TEST(FileOrdF, BrandLayoutLines)
{
    // The extension is filled on the right: "2" gives "200", " 7" is trimmed first and gives
    // "700", "12" gives "120" and "123" stays. "tre", "2,5" and an empty field are no whole
    // numbers, so the quantity becomes 1.
    struct Caso {
        QStringList campi;
        const char* marchio;
        const char* codice;
        const char* estensione;
        int quantita;
    } casi[] = {
        {{"45", "67", "89", "2", "5"}, "XYZ", "XYZ456789", "200", 5},
        {{"45", "67", "89", "2", "tre"}, "XYZ", "XYZ456789", "200", 1},
        {{" 12", "34 ", "56", " 7", "3"}, "ABC", "ABC123456", "700", 3},
        {{"1", "2", "3", "12", "2,5"}, "ABC", "ABC123", "120", 1},
        {{"1", "2", "3", "123", ""}, "ABC", "ABC123", "123", 1},
    };
    for (const Caso& c : casi) {
        const TRigaMarchioOrdF r = RigaMarchioOrdF(c.campi, QString::fromLatin1(c.marchio));
        EXPECT_EQ(r.Codice, QString::fromLatin1(c.codice)) << c.campi.join(';').toStdString();
        EXPECT_EQ(r.Estensione, QString::fromLatin1(c.estensione)) << c.campi.join(';').toStdString();
        // The fields are added to each check because the loop would otherwise not show which case
        // failed.
        EXPECT_EQ(r.Quantita, c.quantita) << c.campi.join(';').toStdString();
    }
}

TEST(FileOrdF, FixedWidthOrderText)
{
    TOrdineExportOrdF o;
    o.NDocumento = QStringLiteral("55");
    o.Data = QDate(2025, 2, 20);
    // Both columns overflow here: the 18 letters are cut to the first 14, "A" to "N", and 1234567
    // to its first five digits, 12345.
    o.Righe.push_back({QStringLiteral("ABCDEFGHIJKLMNOPQR"), QStringLiteral("F-1"), QStringLiteral("Prima riga"), 1234567.0});
    // No supplier's code and a fraction: with `codice2` the code column is 14 blanks, and 1.5 is
    // written "1,5" and aligned to the right of its five places.
    o.Righe.push_back({QStringLiteral("N1"), QString(), QStringLiteral("Seconda"), 1.5});
    // A row of text only keeps its columns: 14 blanks, a blank, 5 blanks and a blank, 21 in all,
    // come before the description.
    o.Righe.push_back({QString(), QString(), QStringLiteral("Solo testo"), QVariant()});
    struct Caso {
        bool codice2, t, r;
        QStringList righe;
    } casi[] = {
        {false, true, true,
         {"T20/02/2025  55", "RABCDEFGHIJKLMN 12345 Prima riga", "RN1               1,5 Seconda",
          "R                     Solo testo"}},
        {true, false, false,
         {"20/02/2025  55", "F-1            12345 Prima riga", "                 1,5 Seconda",
          "                     Solo testo"}},
    };
    for (const Caso& c : casi) EXPECT_EQ(ComponiOrdineTXT(o, c.codice2, c.t, c.r), c.righe);
    // An order without rows still gives its header line.
    o.Righe.clear();
    EXPECT_EQ(ComponiOrdineTXT(o, false, true, true), QStringList{QStringLiteral("T20/02/2025  55")});
}

class FileOrdFTest : public testing_support::FinestraOrdFProva {
protected:
    // Each test starts from the articles N1, N1 with extension 2 and N2, and from order 55 of
    // supplier 2100, which has no rows yet. The helpers below work on whatever order `ordine`
    // holds, so a test can move them to another one by assigning it.
    void SetUp() override
    {
        FinestraOrdFProva::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // folder that was not created.
        ASSERT_TRUE(dir.isValid());
        // Whatever finds the home folder through HOME from here on ends up in the folder of this
        // test.
        qputenv("HOME", dir.path().toUtf8());
        // The values given as code 2 are what the import by register looks for: "EAN1" leads to N1
        // and "F-N2" to N2.
        articolo(QStringLiteral("N1"), QString(), QStringLiteral("CODICE2, FORNITORE, CLASSIFICAZIONE2"),
                 QStringLiteral("'EAN1', '2100', 'PE25'"));
        articolo(QStringLiteral("N1"), QStringLiteral("2"), QStringLiteral("CODICE2, CLASSIFICAZIONE2"),
                 QStringLiteral("'EAN12', 'PE25'"));
        articolo(QStringLiteral("N2"), QString(), QStringLiteral("CODICE2, FORNITORE"), QStringLiteral("'F-N2', '2100'"));
        ordine = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("55"), QDate(2025, 2, 20), QStringLiteral("2100"));
    }
    void TearDown() override
    {
        // The hook is static and outlives the dialog. Left set, it would cancel previews in the
        // tests that follow.
        TImportFileOrdFForm::DuranteAnteprima = {};
        FinestraOrdFProva::TearDown();
    }
    // Writes the bytes as given, so the caller supplies the CR LF and the code page. A name used
    // twice replaces the earlier file, and the content is flushed when `f` closes on return.
    QString file(const QString& nome, const QByteArray& testo)
    {
        const QString p = dir.filePath(nome);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
        return p;
    }
    // A row of the order with the columns given as SQL values.
    void riga(int nriga, const QString& codice, const QString& estensione, const QString& descrizione, const char* altro = "",
              const char* valori = "")
    {
        // Values are pasted into the statement, so a description must not contain a single quote,
        // and `altro` and `valori` must list the same number of items in the same order. An empty
        // code or extension becomes NULL rather than an empty string. All the texts go in through
        // one call of arg, so a "%" inside one of them is not taken for a placeholder.
        sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE%1) "
                           "VALUES (%2, %3, %4, %5, '%6'%7)")
                .arg(*altro ? QStringLiteral(", ") + QString::fromLatin1(altro) : QString(), QString::number(ordine),
                     QString::number(nriga), codice.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + codice + QLatin1Char('\''),
                     estensione.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + estensione + QLatin1Char('\''),
                     descrizione, *valori ? QStringLiteral(", ") + QString::fromUtf8(valori) : QString()));
    }
    TOrdFForm& righe()
    {
        TOrdFForm& f = finestra();
        EXPECT_TRUE(f.Posiziona(ordine));
        f.FrameOrdFEdit1_1ButtonTestoClick();
        // A refused page change is usually explained by a message, so the messages caught so far
        // are printed with the failure.
        EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaTesto)) << testi();
        return f;
    }
    // Callers set the file chooser through one call and click through another, so they count on
    // getting the same object back for the same window.
    TFileRigheOrdF& comandi(TOrdFForm& f) { return CollegaFileRigheOrdF(f); }
    // "CODE/EXTENSION QUANTITY PRICE DISCOUNT" of every in-memory row with
    // an article (an empty order opens on an empty row).
    static QStringList elenco(TOrdFForm& f)
    {
        // Reads the table in memory, not the archive. A missing value leaves its place empty, so a
        // row without discount ends in a blank, as in "N1/2 2 0 ".
        plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
        QStringList r;
        for (int i = 0; i < t.recordCount(); ++i)
            if (!TestoValoreRiga(t, i, QStringLiteral("CODICEARTICOLO")).isEmpty())
            r << TestoValoreRiga(t, i, QStringLiteral("CODICEARTICOLO")) + QLatin1Char('/') +
                     TestoValoreRiga(t, i, QStringLiteral("ESTENSIONECODICE")) + QLatin1Char(' ') +
                     TestoValoreRiga(t, i, QStringLiteral("QUANTITAINCIFRE")) + QLatin1Char(' ') +
                     TestoValoreRiga(t, i, QStringLiteral("PREZZOUNITARIO")) + QLatin1Char(' ') +
                     TestoValoreRiga(t, i, QStringLiteral("SCONTO"));
        return r;
    }
    // Counts stored rows only; compared before and after, it shows whether an import on the rows
    // page reached the archive.
    int righeArchivio() { return val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(ordine)).toInt(); }
    // The import of `percorso` with the preview dialog answered by `opzioni`.
    void importa(TOrdFForm& f, const QString& percorso, const std::function<void(TImportFileOrdFForm&)>& opzioni)
    {
        // The path is captured by value because the chooser stays set on the window's commands
        // after this function returns.
        comandi(f).ScegliFileImport = [percorso](const QString&, const QString&) { return percorso; };
        // The dialogs run modally inside the click below, so the driver has to exist before it.
        // `opzioni` may be empty only if the file takes the brand route, since calling an empty
        // std::function throws. Any other window fails the test with its caption.
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* o = dynamic_cast<TImportFileOrdFForm*>(&w)) return opzioni(*o);
            if (auto* m = dynamic_cast<TImportOrdFMarchioForm*>(&w)) {
                // The brand is found by its description, so a test on this route has to insert
                // "XYZ brand" into CLASSIFICAZIONE1 first; otherwise findText gives -1 and nothing
                // is selected.
                m->ComboClassificazione1->setCurrentIndex(m->ComboClassificazione1->findText(QStringLiteral("XYZ brand")));
                return m->ButtonOkClick();
            }
            ADD_FAILURE() << w.caption().toStdString();
        });
        comandi(f).ButtonImportDaFileClick();
    }
    // The choices come before the preview because the preview is computed with them, and OK comes
    // last because it is refused until a preview exists. `opzione` counts from 0, in the order of
    // TOpzioneImportOrdF.
    static void anteprimaEOk(TImportFileOrdFForm& o, int opzione, bool prezzi = false, bool assegna = false)
    {
        o.RadioOpzioni->SetItemIndex(opzione);
        o.CheckBoxImportPrezziSconti->setChecked(prezzi);
        o.CheckBoxAssegnaPrezzo->setChecked(assegna);
        o.ButtonAnteprimaClick();
        o.ButtonOkClick();
    }
    // The row export of kind `tipo` to the name `scelto`.
    void esporta(TOrdFForm& f, int tipo, bool prezzi, int codice, const QString& scelto)
    {
        comandi(f).ScegliFileExport = [scelto, this](const QString&, const QString& proposto) {
            proposti << proposto;
            return scelto;
        };
        plat::ModalDriver d([&](plat::Form& w) {
            auto* e = dynamic_cast<TTipoExportDocForm*>(&w);
            ASSERT_NE(e, nullptr) << w.caption().toStdString();
            // The choices are noted as the dialog opened, before they are changed below, so that a
            // test can check what was preset: "1 0 1" is kind 1, code 0, prices ticked.
            preimpostato << QStringLiteral("%1 %2 %3").arg(e->RadioTipoExport->ItemIndex()).arg(e->RadioCodiceEsportazione->ItemIndex())
                                .arg(e->CheckPrezziSconti->isChecked());
            e->RadioTipoExport->SetItemIndex(tipo);
            // The handler is called explicitly after the kind is set, and the code and price
            // choices follow it, so that they are the ones in force at OK.
            e->RadioTipoExportClick();
            e->RadioCodiceEsportazione->SetItemIndex(codice);
            e->CheckPrezziSconti->setChecked(prezzi);
            e->ButtonOk->click();
        });
        comandi(f).ButtonExportFileClick();
    }
    std::string testi() { return messaggi.texts().join(" | ").toStdString(); }
    // A price-list archive with the rows (ID, CODICE, ESTENSIONE,
    // CODICEART2, CODICEFORN) attached to the window's context.
    void collegaListino(TOrdFForm& f, std::initializer_list<const char*> righe = {})
    {
        const QString listino = dir.filePath(QStringLiteral("listino.fdb"));
        // The archive is created once per test: on a later call an existing file is only attached
        // again and the rows passed are ignored.
        if (!QFileInfo::exists(listino)) {
            QStringList istruzioni;
            for (const char* v : righe)
                istruzioni << QStringLiteral("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEART2, CODICEFORN) VALUES ") +
                                  QString::fromLatin1(v);
            testing_support::CreaListinoProva(listino, istruzioni);
        }
        plat::Database& lis = f.ModuloDocumenti()->Contesto()->IBDatabase2;
        lis.databaseName = listino;
        lis.params = testing_support::ParametriArchivioProva();
        lis.connect();
    }

    QTemporaryDir dir;
    qint64 ordine = 0;
    // Both lists grow by one entry with each export of a test, so the expected lists have to cover
    // all exports made so far.
    QStringList proposti, preimpostato;
};

// ---------------------------------------------------------------- preview

TEST_F(FileOrdFTest, PreviewCountsAndListsTheLinesNotRecognised)
{
    TOrdFForm& f = righe();
    // Eight lines, of which two do not count: ";;9" has no code and "N1;2;" has no quantity. Of
    // the other six, N1 and N2 are recognised. The title line is counted among the four that are
    // not, and so is the last code, which has 21 characters and exceeds the limit of 20.
    const QString p = file(QStringLiteral("conferma.csv"),
                           "Codice;Est;Qta\r\nN1;;4\r\nQQQ;;2\r\n;;9\r\nN2;;1\r\nQQQ;X;1\r\nN1;2;\r\n"
                           "N1234567890123456789X;;1\r\n");
    QString memo;
    bool okSenzaAnteprima = true;
    importa(f, p, [&](TImportFileOrdFForm& o) {
        // OK before any preview must leave the dialog open and give the one message expected
        // below.
        o.ButtonOkClick();
        okSenzaAnteprima = o.modalResult() == plat::mrOk;
        o.ButtonAnteprimaClick();
        memo = o.MemoAnteprima->toPlainText();
        // The dialog is still open after the preview; without this click the modal call would not
        // return.
        o.ButtonCancel->click();
    });
    EXPECT_FALSE(okSenzaAnteprima);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("È necessario prima calcolare l'anteprima del file")});
    EXPECT_EQ(memo, QStringList({"Totale articoli trovati nel file: 6", "Totale articoli riconosciuti: 2",
                                 "Totale articoli non riconosciuti: 4", "", "Elenco articoli non riconosciuti:",
                                 "Articolo Codice Est non riconosciuto", "Articolo QQQ  non riconosciuto",
                                 "Articolo QQQ X non riconosciuto", "Articolo N1234567890123456789X  non riconosciuto"})
                        .join('\n'));
    // Cancelled: nothing added.
    EXPECT_EQ(elenco(f), QStringList{});
}

TEST_F(FileOrdFTest, PreviewStopsOnCancelAndOnAValueThatIsNoNumber)
{
    TOrdFForm& f = righe();
    const QString p = file(QStringLiteral("a.csv"), "N1;;4\r\nN2;;1\r\nN1;;2\r\n");
    TImportFileOrdFForm::DuranteAnteprima = [](TInfoElabForm& w, int riga) {
        if (riga == 2) w.Annullato = true;
    };
    QString memo;
    bool calcolata = true;
    importa(f, p, [&](TImportFileOrdFForm& o) {
        o.ButtonAnteprimaClick();
        memo = o.MemoAnteprima->toPlainText();
        calcolata = o.AnteprimaCalcolata;
        o.ButtonOkClick();
        o.ButtonCancel->click();
    });
    EXPECT_EQ(memo, QStringLiteral("Calcolo dell'anteprima interrotto"));
    EXPECT_FALSE(calcolata);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("È necessario prima calcolare l'anteprima del file")});

    TImportFileOrdFForm::DuranteAnteprima = {};
    messaggi.clear();
    const QString q = file(QStringLiteral("b.csv"), "N1;;4;7,5\r\nN2;;1;7.5\r\n");
    importa(f, q, [&](TImportFileOrdFForm& o) {
        o.CheckBoxImportPrezziSconti->setChecked(true);
        o.ButtonAnteprimaClick();
        calcolata = o.AnteprimaCalcolata;
        o.ButtonCancel->click();
    });
    EXPECT_FALSE(calcolata);
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Valore non numerico alla riga 2 del file"))) << testi();
}

// ---------------------------------------------------------------- rows page import

TEST_F(FileOrdFTest, RowsPageImportAddsHookedRowsAndStoresNothing)
{
    TOrdFForm& f = righe();
    // The import fills only the table in memory: the stored count must stay at this value while
    // the editor is marked as modified.
    const int prima = righeArchivio();
    // Option 1 with prices: an empty price is assigned by the hook, a 0 is kept.
    const QString p = file(QStringLiteral("c.csv"), "N1;;4;7,25;10\r\nN1;2;2;0\r\nN2;;1;;5\r\nN2;;3\r\n");
    importa(f, p, [](TImportFileOrdFForm& o) { anteprimaEOk(o, 0, true, true); });
    const QStringList r = elenco(f);
    ASSERT_EQ(r.size(), 4) << testi();
    EXPECT_EQ(r[0], QStringLiteral("N1/ 4 7,25 10"));
    EXPECT_EQ(r[1], QStringLiteral("N1/2 2 0 "));
    // The hook's price stayed on the rows whose price field was empty.
    EXPECT_TRUE(r[2].startsWith(QStringLiteral("N2/ 1 "))) << r[2].toStdString();
    EXPECT_EQ(f.FrameOrdFTestoEdit1->Righe().fieldByName("DESCRIZIONE").asString(), QStringLiteral("Descr N2"));
    EXPECT_EQ(righeArchivio(), prima);
    EXPECT_TRUE(f.TestoModificato);

    // Option 3: the supplier's code 2 through the article register.
    const QString q = file(QStringLiteral("d.csv"), "F-N2;;6\r\nEAN1;;1\r\n");
    // This import adds to the four rows already in memory, hence the mid(4) below. The codes in
    // the file are code 2 values, and the rows must show the article's own code instead: "F-N2"
    // becomes N2.
    importa(f, q, [](TImportFileOrdFForm& o) { anteprimaEOk(o, 2); });
    const QStringList opzione3 = elenco(f).mid(4);
    ASSERT_EQ(opzione3.size(), 2) << testi();
    EXPECT_TRUE(opzione3[0].startsWith(QStringLiteral("N2/ 6 "))) << opzione3[0].toStdString();
    EXPECT_TRUE(opzione3[1].startsWith(QStringLiteral("N1/ 1 "))) << opzione3[1].toStdString();
}

TEST_F(FileOrdFTest, CodeTwoFromThePriceList)
{
    TOrdFForm& f = righe();
    // The price list of supplier 2100: code 2 "L-1" is N1, "L-9" an article
    // the register lacks.
    collegaListino(f, {"(1, 'N1', NULL, 'L-1', '2100')", "(2, 'NUOVO', NULL, 'L-9', '2100')", "(3, 'N2', NULL, 'L-1', '9999')"});
    const QString p = file(QStringLiteral("e.csv"), "L-1;;2\r\nL-9;;1\r\nL-7;;1\r\n");
    QString memo;
    // The question about NUOVO comes up while the import runs, so its answer is set beforehand.
    // "L-9" is recognised by the preview because the price list has it, but with No it adds no
    // row. "L-7" is in neither place, which gives 3 found, 2 recognised and 1 row.
    messaggi.answer(plat::mrNo);
    importa(f, p, [&](TImportFileOrdFForm& o) {
        o.RadioOpzioni->SetItemIndex(1);
        o.ButtonAnteprimaClick();
        memo = o.MemoAnteprima->toPlainText();
        o.ButtonOkClick();
    });
    EXPECT_TRUE(memo.startsWith(QStringLiteral("Totale articoli trovati nel file: 3\nTotale articoli riconosciuti: 2\n")))
        << memo.toStdString();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: articolo NUOVO  non presente in anagrafica.Caricarlo in magazzino?")});
    ASSERT_EQ(elenco(f).size(), 1) << testi();
    EXPECT_TRUE(elenco(f)[0].startsWith(QStringLiteral("N1/ 2 "))) << elenco(f)[0].toStdString();
    f.FrameOrdFTestoEdit1->Righe().cancel();
}

TEST_F(FileOrdFTest, BrandLayoutUnderKelvAndWorkbooksThroughTheSibling)
{
    impostazione(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("KELV2012"));
    sql("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE1) VALUES ('1', 'XYZ brand')");
    articolo(QStringLiteral("XYZ456789"), QStringLiteral("200"));
    TOrdFForm& f = righe();
    // The second line has a fifth field, so the file is read in the brand layout and its first
    // line is passed over as a title. Fields 45, 67 and 89 behind "XYZ" give the article
    // XYZ456789, "2" gives extension 200, and the quantity "tre" becomes 1.
    const QString p = file(QStringLiteral("m.csv"), "a;b;c;d;e\r\n45;67;89;2;5\r\n45;67;89;2;tre\r\n");
    importa(f, p, {});
    // The expression removes the last two words, price and discount, so only article, extension
    // and quantity are compared.
    EXPECT_EQ(elenco(f).mid(0, 2).replaceInStrings(QRegularExpression(" [^ ]* [^ ]*$"), QString()),
              QStringList({"XYZ456789/200 5", "XYZ456789/200 1"}))
        << testi();

    // A workbook without the sibling: its message, nothing read.
    messaggi.clear();
    const QString xlsx = dir.filePath(QStringLiteral("conferma.xlsx"));
    // The titles make up the first line and the data the second, again with five fields, so the
    // converted workbook takes the brand route too.
    ASSERT_TRUE(plat::report::writeSpreadsheet(xlsx, QStringLiteral("Foglio1"), {"a", "b", "c", "d", "e"},
                                               {{"45", "67", "89", "2", 3}}));
    importa(f, xlsx, {});
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: file \"Foglix.dll\" mancante")});
    // The checks above have already run and still count; only the conversion needs LibreOffice.
    if (!QFileInfo::exists(plat::libreOfficeProgram())) GTEST_SKIP() << "LibreOffice non installato";
    // Copied only now, because the import just above needs the library to be absent from the
    // program folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(FOGLIX_SO), QDir(inst.programFolder()).filePath(QStringLiteral("Foglix.so"))));
    messaggi.clear();
    importa(f, xlsx, {});
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("conferma.csv"))));
    // The two rows of the text file are still in memory and the workbook adds a third.
    EXPECT_EQ(elenco(f).size(), 3) << testi();
}

// ---------------------------------------------------------------- quick-rows page

class ImportRapidoOrdF : public FileOrdFTest {
protected:
    // The window on the quick-rows page of the order.
    TOrdFForm& rapido(int chi = 0)
    {
        // `chi` selects the user the window is opened for, so the read-only case goes through the
        // same steps. The box has to be ticked before the button is clicked, since it decides
        // which of the two row pages opens. The price list is attached without rows.
        TOrdFForm& f = finestra(chi);
        EXPECT_TRUE(f.Posiziona(ordine));
        f.FrameOrdFEdit1_1->CheckTestoRapido->setChecked(true);
        f.FrameOrdFEdit1_1ButtonTestoClick();
        EXPECT_EQ(f.NoteBook->currentIndex(), f.PaginaRapida()) << testi();
        collegaListino(f);
        return f;
    }
    bool importaRapido(TOrdFForm& f, const QString& percorso, const std::function<void(TImportFileOrdFForm&)>& opzioni)
    {
        bool fatto = false;
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* o = dynamic_cast<TImportFileOrdFForm*>(&w)) return opzioni(*o);
            if (auto* m = dynamic_cast<TImportOrdFMarchioForm*>(&w)) {
                m->ComboClassificazione1->setCurrentIndex(m->ComboClassificazione1->findText(QStringLiteral("XYZ brand")));
                return m->ButtonOkClick();
            }
            ADD_FAILURE() << w.caption().toStdString();
        });
        // Calls the import directly instead of through a button, with the chooser passed as an
        // argument. The driver above has to stay alive until the call returns.
        fatto = ImportaTestoRapidoOrdF(f, *f.FrameOrdFTestoRapido1, [percorso](const QString&, const QString&) { return percorso; });
        return fatto;
    }
    // "NRIGA:article extension quantity price" of the stored rows by number.
    QString archivio()
    {
        // Gives the stored rows as one string: 2 pieces of N1 at 5 as row 4 read "4:N1 2 500", the
        // price being in hundredths and 0 when null. The extension follows the code without a
        // separator. A row with a null article code makes the whole text null, which LIST leaves
        // out, and an order without rows gives an empty string.
        return val(QStringLiteral("SELECT LIST(R, ',') FROM (SELECT NRIGA || ':' || CODICEARTICOLO || "
                                  "COALESCE(ESTENSIONECODICE, '') || ' ' || CAST(QUANTITAINCIFRE AS INTEGER) || ' ' || "
                                  "COALESCE(CAST(PREZZOUNITARIO * 100 AS INTEGER), 0) AS R FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 "
                                  "ORDER BY NRIGA)")
                       .arg(ordine));
    }
    QString totale() { return val(QStringLiteral("SELECT TOTALEIMPONIBILE FROM ORDF WHERE ID = %1").arg(ordine)); }
};

TEST_F(ImportRapidoOrdF, RowsStoredAfterTheLastWithTheTotalFromTheStoredAmounts)
{
    // Both prices are set to 4, so whichever of the two the look-up takes, the row of N2 must show
    // 400.
    sql("UPDATE ANAMAG SET PREZZOACQUISTONETTO = 4, PREZZOLISTINOFORNITORE = 4 WHERE CODICE = 'N2'");
    for (const char* n : {"AggancioOrdFPriorita1", "AggancioOrdFPriorita2", "AggancioOrdFPriorita3"})
        impostazione(QString::fromLatin1(n), QStringLiteral("2"));
    sql("UPDATE ANAMAG SET STATUS = 1 WHERE CODICE = 'N1' AND ESTENSIONE = '2'");
    // The numbers leave a gap at 2. The imported rows must start at 4, after the highest number,
    // not fill the gap.
    for (int n : {1, 3}) rigaOrdineFornitore(ordine, n, QStringLiteral("N1"), QStringLiteral("Riga"), 1, 10);
    TOrdFForm& f = rapido();
    // A blocked article is told once and skipped; a price of 0 is assigned.
    const QString p = file(QStringLiteral("q.csv"), "N1;;2;5\r\nN1;2;1;5\r\nN2;;3;0\r\n");
    EXPECT_TRUE(importaRapido(f, p, [](TImportFileOrdFForm& o) { anteprimaEOk(o, 0, true, true); })) << testi();
    ASSERT_EQ(messaggi.texts().size(), 1) << testi();
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("bloccato"))) << testi();
    const QString righe = archivio();
    EXPECT_EQ(righe, QStringLiteral("1:N1 1 1000,3:N1 1 1000,4:N1 2 500,5:N2 3 400"));
    // The expected total is summed over all stored rows, so the two that were there before the
    // import must be included.
    EXPECT_EQ(totale(), val(QStringLiteral("SELECT SUM(IMPORTO) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(ordine)));
    // The lock is held again.
    EXPECT_TRUE(f.UltimoBlocco().Esito == TEsitoBlocco::Bloccato);
}

TEST_F(ImportRapidoOrdF, AFailingInsertLeavesNoImportedRow)
{
    rigaOrdineFornitore(ordine, 1, QStringLiteral("N1"), QStringLiteral("Riga"), 1, 10);
    // The exception is created first because the trigger refers to it by name.
    sql("CREATE EXCEPTION RIGA_RIFIUTATA 'riga rifiutata'");
    // Row 1 exists already, so the four lines would become rows 2 to 5 and the trigger refuses the
    // third of them. Rows 2 and 3 have been inserted by then, which is what makes the rollback
    // visible.
    sql("CREATE TRIGGER RIFIUTA_TERZA FOR RIGHEORDF BEFORE INSERT AS BEGIN "
        "IF (NEW.NRIGA = 4) THEN EXCEPTION RIGA_RIFIUTATA; END");
    TOrdFForm& f = rapido();
    // Taken after the window is open and before the import, so that only the import can make a
    // difference.
    const QString prima = archivio(), totalePrima = totale();
    const QString p = file(QStringLiteral("r.csv"), "N1;;1\r\nN2;;1\r\nN1;;3\r\nN2;;4\r\n");
    EXPECT_FALSE(importaRapido(f, p, [](TImportFileOrdFForm& o) { anteprimaEOk(o, 0); }));
    // One message only: the import stops at the refused row and does not go on to the fourth line.
    ASSERT_EQ(messaggi.texts().size(), 1) << testi();
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Errore interno durante l'import:\r"))) << testi();
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("riga rifiutata"))) << testi();
    EXPECT_EQ(archivio(), prima);
    EXPECT_EQ(totale(), totalePrima);
    EXPECT_TRUE(f.UltimoBlocco().Esito == TEsitoBlocco::Bloccato);
}

TEST_F(ImportRapidoOrdF, AReadOnlyUserImportsNothing)
{
    TOrdFForm& f = rapido(utenteRistretto);
    const QString p = file(QStringLiteral("t.csv"), "N1;;1\r\n");
    int dialoghi = 0;
    plat::ModalDriver d([&](plat::Form& w) {
        // The refusal has to come before any dialog, so the count must stay 0. Closing the window
        // keeps the test from hanging should one open after all.
        ++dialoghi;
        w.close();
    });
    EXPECT_FALSE(ImportaTestoRapidoOrdF(f, *f.FrameOrdFTestoRapido1, [p](const QString&, const QString&) { return p; }));
    EXPECT_EQ(dialoghi, 0);
    EXPECT_EQ(archivio(), QString());
}

TEST_F(ImportRapidoOrdF, APlainFileWithDiscountsOnItsSecondLineTakesTheBrandRoute)
{
    sql("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE1) VALUES ('1', 'XYZ brand')");
    articolo(QStringLiteral("XYZ456789"), QStringLiteral("200"));
    TOrdFForm& f = rapido();
    // The second line has five fields, so the layout test chooses the brand route although the
    // first line looks like an ordinary row. That line is passed over as a title and N1 is not
    // stored. The preview dialog does not open, which is why empty options are enough.
    const QString p = file(QStringLiteral("s.csv"), "N1;;1;5;10\r\n45;67;89;2;5\r\n");
    EXPECT_TRUE(importaRapido(f, p, {})) << testi();
    EXPECT_EQ(archivio(), QStringLiteral("1:XYZ456789200 5 0")) << testi();
}

// ---------------------------------------------------------------- row export

class EsportazioneRigheOrdF : public FileOrdFTest {
protected:
    // The base has to run first, since it creates the order these rows belong to. The four rows
    // cover different cases: every column filled, a description alone, a fractional quantity with
    // a price above a thousand, and an article the register lacks. The accented letters show
    // whether the files are written in the right code page.
    void SetUp() override
    {
        FileOrdFTest::SetUp();
        riga(1, "N1", "2", "Prima", "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, SCONTO2, SERIALE, CODICEARTICOLOCLIFOR",
             "3, 7.25, 10, 0, 'SER1', 'F-1'");
        riga(2, "", "", "Solo testo");
        riga(3, "N2", "", "Caffè", "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO", "1.5, 2345.6, 3518.4");
        riga(4, "MANCA", "", "Articolo però assente", "QUANTITAINCIFRE, SERIALE", "1, 'SER4'");
    }
};

TEST_F(EsportazioneRigheOrdF, PlainFileWithPricesAndThePresetChoices)
{
    // These are the user's stored choices, and the first dialog must open on them: "1 0 1". Each
    // export then stores its own, so the second opens on "0 0 1", and having run without prices it
    // leaves "0" behind.
    impostazione(QStringLiteral("ExportRigheOrdF_Tipo"), QStringLiteral("1"), utente);
    impostazione(QStringLiteral("ExportRigheOrdF_PrezzoSconti"), QStringLiteral("1"), utente);
    TOrdFForm& f = righe();
    esporta(f, 0, true, 0, dir.filePath(QStringLiteral("righe.txt")));
    // The chosen name ended in ".txt", but the file is written as ".csv".
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("righe.csv"))), atteso("righe_csv_prezzi.csv"));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Export su file effettuato")});
    esporta(f, 0, false, 1, dir.filePath(QStringLiteral("righe.csv")));
    EXPECT_EQ(preimpostato, QStringList({"1 0 1", "0 0 1"}));
    EXPECT_EQ(val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'ExportRigheOrdF_PrezzoSconti' AND UTENTE = %1").arg(utente)),
              QStringLiteral("0"));
    // Left on its first row.
    EXPECT_EQ(f.FrameOrdFTestoEdit1->Righe().recNo(), 0);
}

TEST_F(EsportazioneRigheOrdF, LogisticFiles)
{
    impostazione(QStringLiteral("SPEDIZ_NOME_DEPOSITANTE"), QStringLiteral("DEP"));
    TOrdFForm& f = righe();
    // The clock is fixed because the proposed name is made of date and time: 20 February 2025 at
    // 9:05 gives "202502200905.csv".
    comandi(f).Adesso = [] { return QDateTime(QDate(2025, 2, 20), QTime(9, 5)); };
    esporta(f, 4, false, 0, dir.filePath(QStringLiteral("202502200905.csv")));
    EXPECT_EQ(proposti, QStringList{QStringLiteral("202502200905.csv")});
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("202502200905.csv"))), atteso("logistica2.csv"));
    // Row 4 has a serial as well, but its article is not in the register, and SER4 is not expected
    // in the file.
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("202502200905SER.csv"))), QByteArray("SER1\r\n"));

    esporta(f, 3, false, 0, dir.filePath(QStringLiteral("log1")));
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("log1.csv"))), atteso("logistica1.csv"));

    // With "BAG" and no band price: Yes stops the export, no closing message.
    impostazione(QStringLiteral("TipoBarcode"), QStringLiteral("BAG"));
    TOrdFForm& g = righe();
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    esporta(g, 3, false, 0, dir.filePath(QStringLiteral("bag.csv")));
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Attenzione: prezzo fascia non definito per \"N1\" (riga 1).\rInterrompere l'export?")});
    // The file must exist and be empty: had it not been created, the helper would return its
    // marker instead.
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("bag.csv"))), QByteArray());
}

TEST_F(EsportazioneRigheOrdF, WorkbooksAndAnEmptyTable)
{
    if (!QFileInfo::exists(plat::libreOfficeProgram())) GTEST_SKIP() << "LibreOffice non installato";
    TOrdFForm& f = righe();
    esporta(f, 2, false, 2, dir.filePath(QStringLiteral("esteso")));
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("esteso.xls")))) << testi();
    // Read back through the sibling, as the import would.
    ASSERT_TRUE(QFile::copy(QStringLiteral(FOGLIX_SO), QDir(inst.programFolder()).filePath(QStringLiteral("Foglix.so"))));
    // The conversion changes this variable to the path of the text file it wrote, which is the one
    // read afterwards.
    QString csv = dir.filePath(QStringLiteral("esteso.xls"));
    ASSERT_TRUE(ConvertiFoglioImportOrdF(csv)) << testi();
    EXPECT_EQ(leggi(csv), atteso("esteso.csv"));

    // Pointing `ordine` at a new order without rows makes the next opening show that one.
    ordine = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("56"), QDate(2025, 2, 20), QStringLiteral("2100"));
    TOrdFForm& vuoto = righe();
    messaggi.clear();
    // No driver is set up, since the message must come before any dialog.
    comandi(vuoto).ButtonExportFileClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessuna riga da esportare")});
}

// ---------------------------------------------------------------- order export

TEST_F(EsportazioneRigheOrdF, OrderExportAsTextAndWorkbook)
{
    sql(QStringLiteral("UPDATE ORDF SET NOTE = 'Consegna al mattino' WHERE ID = %1").arg(ordine));
    // Stored out of order: the files list the rows by NRIGA.
    sql(QStringLiteral("UPDATE RIGHEORDF SET NRIGA = 9 WHERE NRIGA = 1 AND CODICEDOCUMENTO = %1").arg(ordine));
    // The last row gets a code longer than 14 characters and a quantity of seven digits, so the
    // text file has to cut both.
    sql(QStringLiteral("UPDATE RIGHEORDF SET CODICEARTICOLO = 'ABCDEFGHIJKLMNOPQR', QUANTITAINCIFRE = 1234567 "
                       "WHERE NRIGA = 4 AND CODICEDOCUMENTO = %1").arg(ordine));
    TOrdFForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(ordine));
    // A folder nobody can write into (a file in its place: the tests may
    // run as root, who ignores permissions).
    const QString protetta = file(QStringLiteral("protetta"), "x");
    QStringList filtri;
    plat::ModalDriver guida([&](plat::Form& w) {
        // A cast to a reference throws if another window opens, so the choices below cannot be
        // applied to the wrong dialog.
        auto& d = dynamic_cast<TExportOrdFForm&>(w);
        // The workbook takes today's date from here, so it is fixed for the comparison with the
        // expected file.
        d.Oggi = [] { return QDate(2025, 2, 21); };
        d.RadioCodiceEsportazione->SetItemIndex(1);
        d.RadioTipoEsportazione->SetItemIndex(1);
        d.CheckT->click();
        d.CheckR->click();
        // The counter sends the first save to a good path and the second to one below a plain
        // file, which cannot be created. The dialog must survive that failure, because the
        // workbook is saved from it next.
        int n = 0;
        d.DialogSalva = [&](const QString& filtro, const QString& nome, const QString&) {
            filtri << filtro + QLatin1Char(' ') + nome;
            return ++n == 1 ? dir.filePath(QStringLiteral("drevak")) : QDir(protetta).filePath(QStringLiteral("x.txt"));
        };
        d.ButtonEsportaClick();
        d.ButtonEsportaClick();
        d.RadioTipoEsportazione->SetItemIndex(0);
        d.RadioCodiceEsportazione->SetItemIndex(0);
        d.DialogSalva = [&](const QString& filtro, const QString& nome, const QString&) {
            filtri << filtro + QLatin1Char(' ') + nome;
            return dir.filePath(QStringLiteral("ordine"));
        };
        d.ButtonEsportaClick();
        // The titles shown to the supplier have blanks where the column names have "_".
        EXPECT_EQ(d.Foglio().Titoli.mid(0, 2), QStringList({"Nostro nr. Ordine", "Vostro cod. articolo"}));
        d.close();
    });
    messaggi.clear();
    f.FrameOrdFEdit1_1->ButtonExport->click();
    // The filter and proposed name follow the kind chosen at that moment: twice the text file,
    // then the workbook.
    EXPECT_EQ(filtri, QStringList({"File TXT (*.txt) OrdF.txt", "File TXT (*.txt) OrdF.txt", "File Excel (*.xls) OrdF.xls"}));
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("drevak.txt"))), atteso("drevak.txt"))
        << leggi(dir.filePath(QStringLiteral("drevak.txt"))).toStdString();
    // One message per save, in order: the failed one in the middle neither ends the dialog nor
    // prevents the third.
    EXPECT_EQ(messaggi.texts(), QStringList({"Salvataggio eseguito", "Attenzione: Errore durante il salvataggio",
                                             "Salvataggio eseguito"}));
    // The text file and the messages have been checked by now; only reading the workbook back
    // depends on LibreOffice.
    if (!QFileInfo::exists(plat::libreOfficeProgram())) GTEST_SKIP() << "LibreOffice non installato";
    ASSERT_TRUE(QFile::copy(QStringLiteral(FOGLIX_SO), QDir(inst.programFolder()).filePath(QStringLiteral("Foglix.so"))));
    QString csv = dir.filePath(QStringLiteral("ordine.xls"));
    ASSERT_TRUE(ConvertiFoglioImportOrdF(csv)) << testi();
    EXPECT_EQ(leggi(csv), atteso("ordine.csv"));
}

} // namespace
