// The sales-price file and the product feed on a temporary archive, each
// compared byte for byte with a file built by hand; the price unit and the
// discount as tables.
#include <gtest/gtest.h>

#include <QPushButton>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <memory>

#include "channels/web/export/ExportVenditaWeb.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/DatiProva.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

using namespace warf;

// googletest finds PrintTo by argument-dependent lookup, so it has to be in the global namespace
// with QString and not in the anonymous one below. With it a failed comparison shows the text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A file that cannot be opened gives a marker with its path instead of an empty array, so it
// cannot pass for an empty file and the failure names the path.
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("(missing) ") + percorso.toUtf8();
    return f.readAll();
}
QByteArray atteso(const char* nome) { return leggi(testing_support::CartellaTest() + "dati/" + QString::fromLatin1(nome)); }

TEST(VenditaWebRules, ThePriceUnitAndTheDiscount)
{
    // The codes probe the edges of the rule: after "BG", a 9 gives "2" at each length tried, three
    // digits give "2" as well, while two or four digits give "1". "XBG12" and the empty code fall
    // to "1".
    for (const auto& [codice, unita] : std::vector<std::pair<const char*, const char*>>{
             {"BG9AB", "2"}, {"BG9", "2"}, {"BG9123456", "2"}, {"BG123", "2"}, {"BG12", "1"}, {"BG1234", "1"}, {"XBG12", "1"}, {"", "1"}})
        EXPECT_EQ(UnitaPrezzoWeb(QString::fromLatin1(codice)), QString::fromLatin1(unita)) << codice;
    // List 20 and net 17 give 3 / 20 = 15%; 3 and 2 give a third, rounded to 33.33. A list price
    // of 0 must give 0 and not a division by zero, and a net above the list a negative discount:
    // 10 and 12 give -20.
    for (const auto& [listino, netto, sconto] : std::vector<std::tuple<double, double, double>>{
             {20, 17, 15}, {3, 2, 33.33}, {3, 1, 66.67}, {10, 10, 0}, {0, 9.5, 0}, {10, 12, -20}})
        EXPECT_DOUBLE_EQ(ScontoWeb(listino, netto), sconto) << listino << " " << netto;
}

class ExportVenditaWebTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        Schema s;
        DichiaraProcedurePrezziDimostrative(s);
        DichiaraSchemaPicking(s);
        inst.applyCompanySchema(s);
        // Both tables are emptied, so the articles and stock an export finds are those the test
        // inserts.
        sql("DELETE FROM ANAMAG");
        sql("DELETE FROM PROGMAG");
        file = inst.programFolder() + QStringLiteral("uscita.csv");
    }
    void TearDown() override
    {
        // The window goes before the data module it was built on, and both before the archive is
        // taken down. Deleting dm is harmless when a test has set it to nullptr.
        finestra.reset();
        delete dm;
        ArchivioNote::TearDown();
    }
    void articolo(const char* codice, const char* estensione, const char* codice2, const char* classe, const char* descrizione,
                  double listino, double vendita, const char* codice3 = nullptr)
    {
        // Quotes a text or writes a bare NULL, so nullptr and "" store different things. Quotes
        // inside the text are not doubled, so a test value must not contain one.
        auto t = [](const char* v) { return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("NULL"); };
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CODICE2, CLASSIFICAZIONE1, DESCRIZIONE1, UDM, "
                           "PREZZOLISTINOFORNITORE, PREZZOVENDITA, CODICE3) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', %2, %3, "
                           "%4, %5, 'PZ', %6, %7, %8)")
                .arg(QString::fromLatin1(codice), t(estensione), t(codice2), t(classe), t(descrizione))
                .arg(listino)
                .arg(vendita)
                .arg(t(codice3)));
    }
    void giacenza(const char* codice, const char* estensione, double presente, double noEcommerce)
    {
        // The rows belong to warehouse 1, the one the tests select with SettaMagazzinoCorrente.
        sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, "
                           "QNOECOMMERCECLI) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', '%2', %3, %4)")
                .arg(QString::fromLatin1(codice), QString::fromLatin1(estensione))
                .arg(presente)
                .arg(noEcommerce));
    }
    template <class F, class M>
    F& apri(M* modulo)
    {
        // dm keeps the module for the delete, while slot is the pointer whose address the window
        // receives, so it has to be a member that outlives the window. To open a second window in
        // one test, reset finestra and delete dm first: this function does not delete the earlier
        // module.
        dm = modulo;
        slot = dm;
        finestra = std::make_unique<F>(&slot);
        return static_cast<F&>(*finestra);
    }
    QString file;
    plat::ScriptedMessages messaggi;
    TDataModuleBase* dm = nullptr;
    TDataModuleBase* slot = nullptr;
    std::unique_ptr<TFinestraModulo> finestra;
};

TEST_F(ExportVenditaWebTest, TheSalesFileOfTheStockedArticles)
{
    sql("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'FERR', 'Ferramenta')");
    // Band 1: W1 listed at 17, every other article at its sale price.
    sql("INSERT INTO FASCESC (ID, NOME) VALUES (1, 'Web')");
    sql("INSERT INTO LISTSC (ID, NOME) VALUES (900, 'Listino web')");
    sql("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (1, 900, 1)");
    // An article without extension is written in three ways in this test: NULL in ANAMAG, '0' in
    // this price list and '' in PROGMAG.
    sql("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (900, 'W1', '0', 17)");
    sql("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1) VALUES (900, 0)");
    // Each article brings one case: W1 a ";" in its description and a net price from the list, W2
    // a list price of 0 and no classification, W3 a fractional stock, W4 no stock row, W5 a
    // discount that needs rounding (3 to 2).
    articolo("W1", nullptr, "BG9AB", "FERR", "Vite; inox", 20, 30, "800123");
    articolo("W2", nullptr, "BG123", nullptr, "Dado", 0, 9.5);
    articolo("W3", "42", "BG12", "FERR", "Rondella", 10, 8);
    articolo("W4", nullptr, nullptr, "FERR", "Senza giacenza", 1, 1);
    articolo("W5", nullptr, nullptr, "FERR", "Chiodo", 3, 2);
    giacenza("W1", "", 4, 2);
    giacenza("W2", "", 0, 3);
    giacenza("W3", "42", 2.5, 0);
    giacenza("W5", "", 1, 0);
    auto* w = new TDataModuleWarf(contesto(utente));
    w->SettaMagazzinoCorrente(QStringLiteral("1"));
    auto& f = apri<TExportVenditaWebForm>(w);

    // With both fields empty only the missing file is reported; once it is given, the same click
    // reports the missing band. The two messages pin the order of the checks, and neither attempt
    // may create the file.
    f.ButtonEsportaClick();
    f.EditFileExport->setText(file);
    f.ButtonEsportaClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Specificare un file", "Specificare una fascia"}));
    EXPECT_FALSE(QFile::exists(file));

    // A band that does not exist would price every article at -1.
    f.EditFasciaNetto->setText("99");
    messaggi.clear();
    // click() goes through the button and its connection, where the direct calls above test only
    // the method.
    f.ButtonEsporta->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"La fascia 99 non esiste: indicare una fascia di prezzi presente"});
    EXPECT_FALSE(QFile::exists(file));

    f.EditFasciaNetto->setText("1");
    messaggi.clear();
    f.ButtonEsporta->click();
    // W3's 2.5 pieces are no whole number: its row is left out and told.
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QString::fromUtf8("Esportazione completata con 1 articolo non esportato")))
        << messaggi.texts()[0].toStdString();
    EXPECT_EQ(leggi(file), atteso("VenditaWeb.csv"));
    EXPECT_EQ(f.MemoLog->toPlainText(),
              QString::fromUtf8("Articolo W3 42 non esportato: la quantità disponibile (2,5) non è un numero intero di pezzi"));
    EXPECT_EQ(f.ProgressBar1->value(), 100);

    // Only articles with usable stock; classification 1 chosen.
    f.RadioGroupQta->button(1)->setChecked(true);
    f.ComboClassificazione1->setCurrentIndex(1);
    f.ButtonEsportaClick();
    // The text after the last line break counts as an element, so a header and two articles split
    // into four. The count also shows that the second run replaced the file instead of adding to
    // it.
    QList<QByteArray> righe = leggi(file).split('\n');
    EXPECT_EQ(righe.size(), 4) << "header, W1, W5 and the end of the last line";
    EXPECT_TRUE(righe[1].startsWith("W1;") && righe[2].startsWith("W5;")) << leggi(file).toStdString();
}

TEST_F(ExportVenditaWebTest, AReadOnlyUserLeavesTheSettingsAsTheyWere)
{
    impostazione("ExportVenditaWebFascia", "4");
    impostazione("EXPTESSAROFILE", "prodotti.csv");
    // Folds all the settings into one text, so that a changed, added or removed one shows in a
    // single comparison. COALESCE matters because joining a NULL gives NULL, which LIST leaves
    // out: such a setting would otherwise escape the comparison.
    const QString impostazioni =
        "SELECT LIST(TRIM(NOME) || '=' || COALESCE(TESTO, ''), ' ') FROM (SELECT NOME, TESTO FROM TABX ORDER BY NOME)";
    const QString prima = val(impostazioni);
    {
        auto& f = apri<TExportVenditaWebForm>(new TDataModuleWarf(contesto(utenteRistretto)));
        // The stored band is shown to the read-only user too; the check also proves that the 77
        // typed next differs from what was loaded.
        EXPECT_EQ(f.EditFasciaNetto->text(), "4");
        f.EditFasciaNetto->setText("77");
        f.EditFileExport->setText(file);
        // Closing is the moment when the options are kept, as the last part of this test shows
        // with a user who may write.
        f.close();
    }
    finestra.reset();
    delete dm;
    // Cleared so that a failure before the next apri does not make TearDown delete the module a
    // second time.
    dm = nullptr;
    {
        auto& f = apri<TExpRamotelForm>(new TDataModuleLert(contesto(utenteRistretto)));
        f.EditFile->setText(file);
        f.close();
    }
    EXPECT_EQ(val(impostazioni), prima);

    // Whoever may write keeps the last options.
    finestra.reset();
    delete dm;
    dm = nullptr;
    // The same edit by a user with write access must be stored. Without this half the comparison
    // above would also pass if the window never saved anything.
    auto& f = apri<TExportVenditaWebForm>(new TDataModuleWarf(contesto(utente)));
    f.EditFasciaNetto->setText("77");
    f.close();
    EXPECT_EQ(val("SELECT TESTO FROM TABX WHERE NOME = 'ExportVenditaWebFascia'"), "77");
}

TEST_F(ExportVenditaWebTest, ARefusedRunClearsTheLastRunsLogAndBarAndSaysItDidNotExport)
{
    sql("INSERT INTO FASCESC (ID, NOME) VALUES (1, 'Web')");
    articolo("W3", "42", "BG12", nullptr, "Rondella", 10, 8);
    giacenza("W3", "42", 2.5, 0);
    auto* w = new TDataModuleWarf(contesto(utente));
    w->SettaMagazzinoCorrente(QStringLiteral("1"));
    auto& f = apri<TExportVenditaWebForm>(w);
    f.EditFileExport->setText(file);
    f.EditFasciaNetto->setText("1");
    f.ButtonEsporta->click();
    // The first run has to leave a full bar and a log naming W3, or the checks in the loop would
    // have nothing to find cleared.
    ASSERT_EQ(f.ProgressBar1->value(), 100);
    ASSERT_FALSE(f.MemoLog->toPlainText().isEmpty());

    const QString rifiutato = QStringLiteral("Esportazione non eseguita: ");
    const struct {
        QString file, fascia, motivo;
    } casi[] = {
        {file, QString(), QStringLiteral("Specificare una fascia")},
        {QString(), QStringLiteral("1"), QStringLiteral("Specificare un file")},
        {file, QStringLiteral("uno"), QStringLiteral("La fascia per prezzo netto deve essere un numero intero")},
        // A file that cannot be written: the bar went through the articles.
        {inst.programFolder() + QStringLiteral("manca/uscita.csv"), QStringLiteral("1"), QString()},
    };
    // Each case starts from the state the one before left. An empty motivo marks the write
    // failure: its message is not compared with a fixed text, and W3 may be in the log because the
    // articles were processed before the file failed.
    for (const auto& c : casi) {
        f.EditFileExport->setText(c.file);
        f.EditFasciaNetto->setText(c.fascia);
        messaggi.clear();
        f.ButtonEsporta->click();
        const QString log = f.MemoLog->toPlainText();
        EXPECT_EQ(f.ProgressBar1->value(), 0) << c.file.toStdString();
        // A refusal before the run: nothing of the last run is left.
        if (!c.motivo.isEmpty()) EXPECT_FALSE(log.contains(QStringLiteral("W3"))) << log.toStdString();
        ASSERT_EQ(messaggi.texts().size(), 1) << log.toStdString();
        // The last line of the log must repeat the message the user saw, after the prefix, so the
        // two cannot drift apart.
        EXPECT_TRUE(log.endsWith(rifiutato + messaggi.texts()[0])) << log.toStdString();
        if (!c.motivo.isEmpty()) EXPECT_EQ(messaggi.texts()[0], c.motivo);
    }
}

TEST_F(ExportVenditaWebTest, TheFeedHasALinePerUnitOfTheBrand)
{
    sql("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (5, 'BRD', 'Marca Uno')");
    sql("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (6, 'ALT', 'Altra marca')");
    sql("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES (7, 'SS24', 'Primavera 2024', '5')");
    // Same DESCRIZIONE as the row before but linked to 99 instead of brand 5: a lookup by name
    // alone could pick "Sbagliata". The other links form a chain from class 4 to class 3 (8), to
    // class 2 (7), to the brand (5).
    sql("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES (17, 'SS24', 'Sbagliata', '99')");
    sql("INSERT INTO CLASSIFICAZIONE3 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES (8, 'T3', ' Giacca lunga ', '7')");
    sql("INSERT INTO CLASSIFICAZIONE4 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES (9, 'T4', 'Long blue jacket', '8')");
    for (const auto& [n, d, d1] : std::vector<std::tuple<int, const char*, const char*>>{
             {7, "ROSSO", "Rosso"}, {8, "D8", "Dettaglio otto"}, {9, "SC", "Scarpe"}, {13, "COT", "Cotone"}, {16, "REG", "Regolare"}})
        sql(QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, '%2', '%3')")
                .arg(n)
                .arg(QString::fromLatin1(d), QString::fromLatin1(d1)));
    sql("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3, "
        "CLASSIFICAZIONE4) VALUES (1, 'F1', '42', 'Giacca; blu', 'BRD', 'SS24', 'T3', 'T4')");
    sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, CLASSIFICAZIONE1) VALUES (2, 'F2', 'Borsa', 'BRD')");
    sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, CLASSIFICAZIONE1) VALUES (3, 'F3', 'Senza seriali', 'BRD')");
    sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, CLASSIFICAZIONE1) VALUES (4, 'F4', 'Altra', 'ALT')");
    sql("INSERT INTO ANAMAG2 (ID, CODICE, ESTENSIONE, CLASSIFICAZIONE7, CLASSIFICAZIONE8, CLASSIFICAZIONE9, CLASSIFICAZIONE13, "
        "CLASSIFICAZIONE16, INFO7, INFO8, INFO9, INFO10, INFO11) VALUES (1, 'F1', '42', 'ROSSO', 'D8', 'SC', 'COT', 'REG', "
        "'5cm', 'no', 'CO', '100% cotone', 'nessuna')");
    int codice = 1;
    // F1 has three serial rows, F2 one, F3 none, and the row of F4 belongs to the other brand, so
    // a line per unit can be told from a line per article. The first barcode has 19 digits, more
    // than a double holds exactly, so a pass through a floating number would change it. The
    // extension comes with its quotes, as NULL must go in without them.
    for (const auto& [articolo, est, barcode] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"F1", "'42'", "1234567890123456789"}, {"F1", "'42'", "B2"}, {"F1", "'42'", "B3"}, {"F2", "NULL", "B4"}, {"F4", "NULL", "B5"}})
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE) "
                           "VALUES (%1, '%2', '%3', %4)")
                .arg(codice++)
                .arg(QString::fromLatin1(barcode), QString::fromLatin1(articolo), QString::fromLatin1(est)));
    auto& f = apri<TExpRamotelForm>(new TDataModuleLert(contesto(utente)));
    ASSERT_EQ(f.ComboBoxMarchio->count(), 2);
    // The brands were inserted in the opposite order and with the opposite order of codes, so
    // neither of those would put this one first.
    EXPECT_EQ(f.ComboBoxMarchio->itemText(0), "Altra marca") << "by the brand's name";

    f.EditFile->setText(file);
    f.ButtonGeneraClick();
    EXPECT_EQ(messaggi.texts(), QStringList{"Selezionare un marchio"});
    EXPECT_FALSE(QFile::exists(file)) << "nothing written without a brand";

    // Index 1 is therefore "Marca Uno", the brand of F1, F2 and F3.
    f.ComboBoxMarchio->setCurrentIndex(1);
    messaggi.clear();
    f.ButtonGeneraClick();
    EXPECT_EQ(messaggi.texts(), QStringList{"Operazione completata"});
    EXPECT_EQ(leggi(file), atteso("ProdottiRamotel.csv"));
    EXPECT_TRUE(leggi(file).startsWith("Brand;Barcode;"));
    // Byte 80 hexadecimal is the euro sign in Windows-1252, where UTF-8 would take three bytes.
    // The underscore after it is not a hexadecimal digit, so it ends the escape.
    EXPECT_TRUE(leggi(file).contains("ListinoRetail_1_\x80_WorldWide")) << "the euro sign in Windows-1252";
}

} // namespace
