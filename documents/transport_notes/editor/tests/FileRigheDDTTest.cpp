// The note's rows in and out of files through the row editor's buttons and
// the generic copy and paste of rows between notes through the list page's
// popup, on a temporary archive.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "documents/core/righe/FileRighe.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/righe/TipoImportOrd.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in QString's own
// namespace, the global one. Moved into the anonymous namespace below it would not be found, and
// failures would show GoogleTest's generic dump instead of the text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Drives the row editor's import and export from the buttons to the files. The helpers script the
// file choice and the format dialog, elenco() reads the rows in memory and leggi() the bytes on
// disk, so a test can compare both ends of a round trip.
class FileRigheDDTTest : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        // Set before the base class prepares its part, so that everything created there already
        // works with these formats.
        plat::setLibraryFormats();
        FinestraNoteProva::SetUp();
        // Has to follow the base SetUp: an UPDATE on an article not yet there would change
        // nothing. With the insert below there are two articles of code ART1, at 7 without
        // extension and at 8 with extension A, so the price of an imported row tells which one was
        // found.
        sql("UPDATE ANAMAG SET PREZZOVENDITA = 7 WHERE CODICE = 'ART1'");
        sql("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA) "
            "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'ART1', 'A', 'Articolo uno A', 'PZ', 22, 8)");
    }
    void TearDown() override
    {
        // The openings registered by chi() outlive the test and capture the fixture, so they are
        // emptied before it is destroyed.
        RegistraApertura(Finestre::RicercaCliente, {});
        RegistraApertura(Finestre::RicercaFornitore, {});
        FinestraNoteProva::TearDown();
    }
    // Writes the bytes as given: without the Text flag no line ending is translated, and the
    // "\r\n" in the tests reaches the file unchanged. The file is closed, and so flushed, when f
    // goes out of scope on return.
    QString file(const QString& nome, const QByteArray& testo)
    {
        const QString p = dir.filePath(nome);
        QFile f(p);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
        return p;
    }
    // Gives "<missing>" for a file that cannot be opened, so that an absent file is told apart
    // from an empty one. The logistic export with BAG relies on this difference.
    static QByteArray leggi(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // "CODE/EXTENSION QUANTITY PRICE DISCOUNT" of every in-memory row.
    QStringList elenco()
    {
        plat::MemTable& t = righe();
        QStringList r;
        // Empty values still leave their separators: code CODICE with quantity 1 and neither
        // extension, price nor discount reads "CODICE/ 1  ", with two spaces at the end.
        for (int i = 0; i < t.recordCount(); ++i)
            r << TestoValoreRiga(t, i, QStringLiteral("CODICEARTICOLO")) + QLatin1Char('/') +
                     TestoValoreRiga(t, i, QStringLiteral("ESTENSIONECODICE")) + QLatin1Char(' ') +
                     TestoValoreRiga(t, i, QStringLiteral("QUANTITAINCIFRE")) + QLatin1Char(' ') +
                     TestoValoreRiga(t, i, QStringLiteral("PREZZOUNITARIO")) + QLatin1Char(' ') +
                     TestoValoreRiga(t, i, QStringLiteral("SCONTO"));
        return r;
    }
    // Runs one import from the click to the end. The file choice and the driver must both be in
    // place before the click, because the dialog is modal and the click returns only after it
    // closes.
    void importa(TDDTForm& f, int tipo, bool maiuscolo, const QString& percorso)
    {
        // The path is captured by value, since the form keeps this function after the helper has
        // returned.
        f.ScegliFileImportRighe = [percorso](const QString&, const QString&) { return percorso; };
        plat::ModalDriver d([&](plat::Form& w) {
            auto* o = dynamic_cast<TTipoImportDDTForm*>(&w);
            // A fatal failure here leaves only the lambda, not the test that called importa().
            ASSERT_NE(o, nullptr) << w.caption().toStdString();
            o->RadioTipoImport->SetItemIndex(tipo);
            o->CheckMaiuscolo->setChecked(maiuscolo);
            o->ButtonOk->click();
        });
        f.FrameDDTTestoEdit1->ButtonImportDaFile->click();
    }
    // Export counterpart of importa(). Forms of another type are passed over, and no dialog at all
    // is accepted too, so the helper also serves an export that is refused at once.
    void esporta(TDDTForm& f, int tipo, const QString& scelto)
    {
        f.ScegliFileExportRighe = [scelto](const QString&, const QString&) { return scelto; };
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* e = dynamic_cast<TTipoExportDocForm*>(&w)) {
                e->RadioTipoExport->SetItemIndex(tipo);
                e->ButtonOk->click();
            }
        });
        f.FrameDDTTestoEdit1->ButtonExportFile->click();
    }
    // A note with ART1 x 2 at 7 and ART1/A x 2,5 at 8.
    qint64 notaDueRighe()
    {
        const qint64 id = nota(false);
        riga(false, id, 1, "ART1", "Articolo uno", 2, 7);
        riga(false, id, 2, "ART1", "Articolo uno A", 2.5, 8);
        // riga() is given no extension, so the one of the second row is added afterwards, before a
        // window loads the note.
        sql(QStringLiteral("UPDATE RIGHEDDT SET ESTENSIONECODICE = 'A' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
        return id;
    }
    // Removed with its content when the fixture is destroyed, so files of one test never reach
    // another.
    QTemporaryDir dir;
};

TEST_F(FileRigheDDTTest, CsvExportReadsBackIntoAnotherNote)
{
    const qint64 da = notaDueRighe();
    const QString p = dir.filePath(QStringLiteral("righe.csv"));
    // The name chosen ends in .txt while the file is looked for as righe.csv: the export replaces
    // the typed extension with the one of the format.
    esporta(apri(da), 0, dir.filePath(QStringLiteral("righe.txt")));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Export su file effettuato")});
    // Code, extension and quantity, with a comma as decimal separator and a closing semicolon. No
    // price is written, so the import has to find it elsewhere.
    EXPECT_EQ(leggi(p), QByteArray("ART1;;2;\r\nART1;A;2,5;\r\n"));

    // A second note in the same archive, with a number of its own, so the imported rows start from
    // an empty list.
    const qint64 a = nota(false, QStringLiteral("2"));
    TDDTForm& f = apri(a);
    messaggi.clear();
    importa(f, 0, false, p);
    EXPECT_EQ(messaggi.texts(), QStringList{});
    // Prices 7 and 8 come from the two articles, as the file holds none; this also proves that the
    // extension took part in the search.
    EXPECT_EQ(elenco(), (QStringList{QStringLiteral("ART1/ 2 7 0"), QStringLiteral("ART1/A 2,5 8 0")}));
}

TEST_F(FileRigheDDTTest, ImportReadsEveryLineAsDataInTheChosenLayout)
{
    const qint64 id = nota(false);
    TDDTForm& f = apri(id);
    // No header is recognised; lower case turned upper; kind 1 takes "."
    // as decimal separator; a price that is no number is told per row and
    // the row keeps what came before it.
    importa(f, 1, true,
            file(QStringLiteral("a.csv"), "CODICE;;1\r\nart1;a;3;12.5;10,5;0;0\r\n;;4\r\nART1;;\r\nART1;;1;x;5\r\n"));
    // Five lines give three rows. "CODICE" goes in as an article code, with price and discount
    // left empty. "art1;a" becomes ART1/A, and its 12.5 is read as 12,5. ";;4" has no code and
    // "ART1;;" no quantity, so neither adds a row. The last line fails on price "x": it keeps the
    // article's 7, and its discount 5 is not reached, hence 0.
    EXPECT_EQ(elenco(), (QStringList{QStringLiteral("CODICE/ 1  "), QStringLiteral("ART1/A 3 12,5 10,5"),
                                     QStringLiteral("ART1/ 1 7 0")}));
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("È avvenuto un errore durante l'inserimento del prezzo dell'articolo \"ART1\"")});

    // A header line whose quantity is no number stops the import there,
    // adding nothing for it.
    messaggi.clear();
    // Kind 2 reads a serial in the fourth field. Its first line stops at quantity "QTA", so the
    // valid second line is not imported either.
    importa(f, 2, false, file(QStringLiteral("b.csv"), "CODICE;EST;QTA\r\nART1;;1;S1\r\n"));
    // The three rows of the first import are still there: an import adds to the rows and a failed
    // one removes none.
    EXPECT_EQ(righe().recordCount(), 3);
    ASSERT_EQ(messaggi.texts().size(), 1);
    // Lines are counted from 1 in the message. Only the start is compared, as the rest is the text
    // of the conversion error.
    EXPECT_TRUE(messaggi.texts().front().startsWith(QStringLiteral("Riga 1: "))) << messaggi.texts().front().toStdString();

    messaggi.clear();
    importa(f, 2, true, file(QStringLiteral("c.csv"), "ART1;;1;s1\r\n"));
    // colonna() joins the rows with "|", so section -1 is the row just added. Its serial was
    // written "s1": the upper case option applies to serials too.
    EXPECT_EQ(colonna("SERIALE").section(QLatin1Char('|'), -1), QStringLiteral("S1"));
}

TEST_F(FileRigheDDTTest, ExportRefusesUnsavedRows)
{
    TDDTForm& f = apri(notaDueRighe());
    // Set by hand, with no row really changed: the refusal depends on this flag alone.
    f.Stato.RigheModificate = true;
    const QString p = dir.filePath(QStringLiteral("x.csv"));
    esporta(f, 0, p);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("È necessario memorizzare prima di effettuare l'esportazione")});
    // The refusal must come before the file is created, not just before it is filled.
    EXPECT_FALSE(QFile::exists(p));
}

TEST_F(FileRigheDDTTest, ExtendedSheetWritesPlainTwoDecimalsAndWholeQuantities)
{
    // The form itself is not used further on, but it has to be open for righe() to have the note's
    // rows.
    TDDTForm& f = apri(notaDueRighe());
    plat::MemTable& t = righe();
    t.first();
    t.edit();
    // Large enough to show a thousands separator if one were written, and with two decimals to
    // keep: "1234567,89" is expected.
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(1234567.89);
    t.post();
    TNotaFoglioEsteso nota{QStringLiteral("0001"), QStringLiteral("Consegna al piano"), QDate(2024, 7, 1),
                           QDate(2024, 7, 5)};
    // "Codice 2": the counterparty's code, the article code when it has none.
    const TFoglioRighe s = FoglioEstesoNotaRighe(t, nota, 0, [](int r) { return r == 0 ? QStringLiteral("C2") : QString(); });
    ASSERT_EQ(s.Record.size(), 2u);
    EXPECT_EQ(s.Titoli.size(), 13);
    EXPECT_EQ(s.Record[0][1].toString(), QStringLiteral("C2"));
    EXPECT_EQ(s.Record[1][1].toString(), QStringLiteral("ART1"));
    EXPECT_EQ(s.Record[0][4].toString(), QStringLiteral("1234567,89"));
    EXPECT_EQ(s.Record[0][3].toLongLong(), 2);
    // 2,5 pieces become 3; rounding half to the even number would give 2.
    EXPECT_EQ(s.Record[1][3].toLongLong(), 3);
    // A fraction is rounded half away from zero: 2,4 pieces are 2.
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(2.4);
    t.post();
    // Built anew from the changed row, this time with an empty function for the second code. The
    // sheet s was built earlier and does not follow the change, so the checks below still read the
    // first one.
    EXPECT_EQ(FoglioEstesoNotaRighe(t, nota, 1, {}).Record[0][3].toLongLong(), 2);
    // The first of the two dates given in nota, repeated on the second row as well: the note's
    // data go on each record.
    EXPECT_EQ(s.Record[1][9].toDate(), QDate(2024, 7, 1));
    EXPECT_EQ(s.Record[1][12].toString(), QStringLiteral("Consegna al piano"));
    (void)f;
}

TEST_F(FileRigheDDTTest, LocationSheetOfAnIncomingNoteFallsBackOnTheArticleAndSortsBySecondCode)
{
    const qint64 id = nota(true);
    // Row 1 gets a second code and a location of its own, row 2 neither. This separates values
    // read from the row from those taken from the article.
    riga(true, id, 1, "ART1", "Articolo uno", 2, 7);
    riga(true, id, 2, "ART1", "Articolo uno A", 1.5, 8);
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET CODICEARTICOLOCLIFOR = 'zeta', UBICAZIONE = 'U1' "
                       "WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET ESTENSIONECODICE = 'A' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    sql("UPDATE ANAMAG SET CODICE2 = 'Alfa' WHERE CODICE = 'ART1' AND ESTENSIONE = 'A'");
    // The location of the current warehouse and opening; another warehouse's is not read.
    sql("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, UBICAZIONE) VALUES (901, 2, 0, 'ART1', 'A', 'ALTRO')");
    // Warehouse 1 and opening 0 are the pair passed to ArticoloUbicazione further down, so this
    // location is found and the one of warehouse 2 is not.
    sql("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, UBICAZIONE) VALUES (902, 1, 0, 'ART1', 'A', 'SC-2')");
    TDDTForm& f = apri(id, true);
    // The incoming note's dialog offers the workbook after its own formats.
    QStringList voci;
    bool ordinaOfferto = false;
    const QString scelto = dir.filePath(QStringLiteral("ubicazioni.txt"));
    f.ScegliFileExportRighe = [scelto](const QString&, const QString&) { return scelto; };
    {
        // The driver is confined to this block, so it is gone before the checks that follow.
        plat::ModalDriver d([&](plat::Form& w) {
            auto* e = dynamic_cast<TTipoExportDocForm*>(&w);
            if (!e) return;
            for (int i = 0; i < e->RadioTipoExport->Count(); ++i) voci << e->RadioTipoExport->Voce(i)->text();
            // Positions count from 0: the dialog's own formats take 0 to 7, and the added workbook
            // is 8.
            e->RadioTipoExport->SetItemIndex(8);
            // Read after the format is selected and before the box is ticked, to record that the
            // sort option is offered for this format.
            ordinaOfferto = !e->CheckOrdinamentoCodice2->isHidden();
            e->CheckOrdinamentoCodice2->setChecked(true);
            e->ButtonOk->click();
        });
        f.FrameDDTTestoEdit1->ButtonExportFile->click();
    }
    ASSERT_EQ(voci.size(), 9);
    EXPECT_EQ(voci.last(), QStringLiteral("Formato excel ubicaz. cod1 cod2"));
    EXPECT_TRUE(ordinaOfferto);
    // As with the CSV export, the typed .txt gives way to the extension of the format.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("ubicazioni.xls"))));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Export su file effettuato")});

    TTabXForm& c = *f.Contesto();
    // The workbook is only checked to exist. Its content is verified on the sheet built here from
    // the same rows, with true asking for the order by second code.
    const TFoglioRighe s = FoglioUbicazioniRighe(righe(), true, [&](const QString& codice, const QString& est) {
        return ArticoloUbicazione(c.IBDatabase1, c.IBTransaction1, codice, est, QStringLiteral("1"), QStringLiteral("0"));
    });
    ASSERT_EQ(s.Record.size(), 2u);
    EXPECT_EQ(s.Titoli, (QStringList{"Ubicazione", "Codice1", "Codice2", "Descrizione", "UDM", "Quantita"}));
    // "Alfa" before "zeta" regardless of case; the second row's codes came from the article.
    EXPECT_EQ(s.Record[0][0].toString(), QStringLiteral("SC-2"));
    EXPECT_EQ(s.Record[0][2].toString(), QStringLiteral("Alfa"));
    // Quantity 1.5 identifies the record as row 2 of the note, now moved to first place.
    EXPECT_DOUBLE_EQ(s.Record[0][5].toDouble(), 1.5);
    EXPECT_EQ(s.Record[1][0].toString(), QStringLiteral("U1"));
    EXPECT_EQ(s.Record[1][2].toString(), QStringLiteral("zeta"));
}

TEST_F(FileRigheDDTTest, OutgoingNoteExportOffersOnlyTheDialogsFormats)
{
    TDDTForm& f = apri(notaDueRighe());
    int voci = 0;
    // The dialog is cancelled after counting, so no file choice needs to be scripted.
    plat::ModalDriver d([&](plat::Form& w) {
        if (auto* e = dynamic_cast<TTipoExportDocForm*>(&w)) {
            voci = e->RadioTipoExport->Count();
            e->ButtonCancel->click();
        }
    });
    f.FrameDDTTestoEdit1->ButtonExportFile->click();
    // One less than on the incoming note, where the location workbook is added.
    EXPECT_EQ(voci, 8);
}

TEST_F(FileRigheDDTTest, LogisticFileWithBagAsksForTheMissingBandPrice)
{
    // Stored before the window opens, so that it is in force whenever the window reads it.
    impostazione(QStringLiteral("TipoBarcode"), QStringLiteral("BAG"));
    TDDTForm& f = apri(notaDueRighe());
    // The answer is queued before the export starts, because the question is modal. Yes here means
    // interrupt.
    messaggi.answer(plat::mrYes);
    esporta(f, 3, dir.filePath(QStringLiteral("log.csv")));
    ASSERT_FALSE(messaggi.texts().isEmpty());
    EXPECT_EQ(messaggi.texts().front(),
              QStringLiteral("Attenzione: prezzo fascia non definito per \"ART1\" (riga 1).\rInterrompere l'export?"));
    // The question comes once, for row 1. The second row is not reached and no success message
    // follows.
    EXPECT_EQ(messaggi.texts().size(), 1);
    // An empty result, not "<missing>": the file was created before the rows were examined and
    // stays without content.
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("log.csv"))), QByteArray());
}

TEST_F(FileRigheDDTTest, LogisticFileWithoutBagListsDescriptionAndSerial)
{
    TDDTForm& f = apri(notaDueRighe());
    esporta(f, 3, dir.filePath(QStringLiteral("log.csv")));
    // The description is the second field. Neither row has a serial, so the fields after it stay
    // empty.
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("log.csv"))), QByteArray(";Articolo uno;;\r\n;Articolo uno A;;\r\n"));
}

// ---------------------------------------------------------------- generic copy

class CopiaGenericaDDTTest : public FileRigheDDTTest {
protected:
    // Replaces a search window by one that picks codice at once and records its name in cercato. A
    // test can then check both the customer or supplier obtained and which search was opened.
    void chi(const QString& nome, const QString& codice)
    {
        RegistraApertura(nome, [codice, nome, this](TRichiestaApertura& r) {
            cercato << nome;
            r.Scelto = true;
            r.Valori[QStringLiteral("CODICE")] = codice;
        });
    }
    QStringList cercato;
};

TEST_F(CopiaGenericaDDTTest, CopyWritesArticleRowsAndPasteMakesANewNoteThenDropsTheFile)
{
    const qint64 id = notaDueRighe();
    // A row with text and no article, which the copy must leave out.
    sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%1, 3, 'Solo testo')").arg(id));
    TDDTForm& f = su(id);
    // The path is taken now because it is needed again once the paste has removed the file.
    const QString p = f.FileCopiaGenerica();
    f.Copiagenerico1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Copia eseguita")});
    // Same layout as the CSV export, with two lines for three rows: the text row is missing.
    EXPECT_EQ(leggi(p), QByteArray("ART1;;2;\r\nART1;A;2,5;\r\n"));

    chi(Finestre::RicercaCliente, QStringLiteral("1000"));
    messaggi.clear();
    f.Incollagenerico1->trigger();
    EXPECT_EQ(cercato, QStringList{Finestre::RicercaCliente});
    // A paste that succeeds consumes the file, so the same rows are not pasted twice by mistake;
    // the last step of the test checks what a second attempt says.
    EXPECT_FALSE(QFile::exists(p));
    const QString nuova = val(QStringLiteral("SELECT MAX(ID) FROM DDT"));
    // If the paste created nothing, MAX(ID) would still be the source note, and the checks below
    // would read the wrong document.
    EXPECT_NE(nuova, QString::number(id)) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT CODICECLIENTE FROM DDT WHERE ID = %1").arg(nuova)), QStringLiteral("1000"));
    // The rows are sorted in the inner query because LIST has no ordering of its own.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEARTICOLO || '/' || COALESCE(ESTENSIONECODICE, '') || ' ' || "
                                 "QUANTITAINCIFRE, '|') FROM (SELECT * FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 "
                                 "ORDER BY NRIGA)")
                      .arg(nuova)),
              QStringLiteral("ART1/ 2.0000|ART1/A 2.5000"));
    // The new note numbers its rows from 1.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA, '|') FROM (SELECT NRIGA FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 "
                                 "ORDER BY NRIGA)")
                      .arg(nuova)),
              QStringLiteral("1|2"));

    messaggi.clear();
    f.Incollagenerico1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: non è stato trovato il file di appoggio \"") + p +
                                            QStringLiteral("\". Premere prima il tasto Copia generico")});
}

TEST_F(CopiaGenericaDDTTest, SupplierTypePastesIntoASupplierNote)
{
    // Inserted before the window is opened, so that the type can appear in its combo.
    // COLLEGATOACLIOFOR 'F' is what ties it to suppliers.
    sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
        "VALUES ('DDTF', 'DDT1', 'DDT a fornitore', 'F', '1')");
    const qint64 id = notaDueRighe();
    TDDTForm& f = su(id);
    f.Copiagenerico1->trigger();
    QComboBox* tipi = f.FrameDDTEdit1_1->ComboTipoDoc;
    tipi->setCurrentIndex(tipi->findText(QStringLiteral("DDTF")));
    // findText gives -1 for a missing entry. Without this check the paste would run with no type
    // selected.
    ASSERT_GE(tipi->currentIndex(), 0);
    // Both searches are answered, so opening the wrong one would be recorded in cercato and fail
    // the comparison below.
    chi(Finestre::RicercaFornitore, QStringLiteral("2000"));
    chi(Finestre::RicercaCliente, QStringLiteral("1000"));
    cercato.clear();
    f.Incollagenerico1->trigger();
    EXPECT_EQ(cercato, QStringList{Finestre::RicercaFornitore});
    const QString nuova = val(QStringLiteral("SELECT MAX(ID) FROM DDT"));
    // The supplier's code is stored in CODICECLIENTE, the same column that holds the customer's.
    EXPECT_EQ(val(QStringLiteral("SELECT CODICECLIENTE FROM DDT WHERE ID = %1").arg(nuova)), QStringLiteral("2000"))
        << messaggi.texts().join(" | ").toStdString();
}

} // namespace
