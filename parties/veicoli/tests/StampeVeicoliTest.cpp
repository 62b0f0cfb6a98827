/*
 * Checks what is printed for a vehicle: the history of its invoices and receipts, the label and
 * the vehicle card. The history is tested first on in-memory tables and then through the window,
 * with the report call replaced by a lambda that records what it receives. Label tests fill a
 * small template and compare the bytes that reach a file or a print queue, while the card test
 * reads the request that a helper program leaves in a file. The window fixtures build on one
 * another: a setup runs its base first, and a teardown undoes its own part before calling its
 * base.
 */
#include "parties/veicoli/tests/VeicoliProva.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "parties/veicoli/StCliVeicEticForm.h"
#include "parties/veicoli/StoricoVeicoli.h"
#include "parties/veicoli/VeicoliMForm.h"
#include "platform/files/Files.h"
#include "platform/print/RawPrinter.h"
#include "platform/print/tests/CupsPrivato.h"
#include "platform/siblings/SiblingLibrary.h"
#include "testing/core/KwelProvaSupporto.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"

using namespace warf;

namespace {

// ---------------------------------------------------------------- history pages

struct RigaStampata {
    int pagina, riga, tipo;
    QString testo;
};

// Reads the row table from the first record to the last and leaves its cursor at the end. Heading
// rows, Tipo 1, keep their text in DescrizioneTestata and the others in Descrizione; testo
// receives whichever applies, so the tests can compare one field.
std::vector<RigaStampata> leggi(plat::MemTable& righe)
{
    std::vector<RigaStampata> r;
    for (righe.first(); !righe.eof(); righe.next())
        r.push_back({righe.fieldByName(QStringLiteral("NumeroPagina")).asInteger(),
                     righe.fieldByName(QStringLiteral("NumeroRiga")).asInteger(),
                     righe.fieldByName(QStringLiteral("Tipo")).asInteger(),
                     righe.fieldByName(righe.fieldByName(QStringLiteral("Tipo")).asInteger() == 1
                                           ? QStringLiteral("DescrizioneTestata")
                                           : QStringLiteral("Descrizione"))
                         .asString()});
    return r;
}

// Builds a document whose rows are numbered from 0: with righe = 2 they read "Riga 0" and "Riga
// 1". Date, kilometres and customer are fixed, so documents differ by number and length alone.
TDocumentoStorico documento(int righe, const char* numero = "1")
{
    TDocumentoStorico d;
    d.Data = QStringLiteral("10/01/2024");
    d.Numero = QLatin1String(numero);
    d.Km = QStringLiteral("120000");
    d.RagSoc = QStringLiteral("Alimentari Esposito");
    for (int i = 0; i < righe; ++i) d.Righe.push_back({QStringLiteral("A%1").arg(i), {}, {}, QStringLiteral("Riga %1").arg(i), 1});
    return d;
}

TEST(StoricoVeicoli, WithoutGroupingEachInvoiceHasItsPage)
{
    plat::MemTable righe, pagine;
    CreaTabelleStorico(righe, pagine);
    // RiempiStoricoTipo advances this counter: it goes in as the last page already used and comes
    // back as the last page written, here from 0 to 3.
    int pagina = 0;
    TOpzioniStorico o;
    o.Targa = QStringLiteral("FA123BC");
    RiempiStoricoTipo(righe, pagine, pagina, QStringLiteral("Fattura"), {documento(1), documento(2, "2"), documento(1, "3")}, o);
    EXPECT_EQ(pagina, 3);
    EXPECT_EQ(pagine.recordCount(), 3);
    std::vector<QString> titoli;
    // The first row of a page is the title, so this keeps one text per page with its page number
    // in front.
    for (const RigaStampata& r : leggi(righe))
        if (r.riga == 1) titoli.push_back(QString::number(r.pagina) + QLatin1Char(':') + r.testo);
    EXPECT_EQ(titoli, (std::vector<QString>{QStringLiteral("1:Fattura corrente: 1 di 3"), QStringLiteral("2:Fattura corrente: 2 di 3"),
                                            QStringLiteral("3:Fattura corrente: 3 di 3")}));
    // The second heading row mixes two sources: the plate comes from the options, the rest from
    // the document.
    EXPECT_EQ(leggi(righe)[1].testo, QStringLiteral("Data: 10/01/2024  Nr.: 1 - Targa: FA123BC - Km.: 120000 - Cli.: Alimentari Esposito"));
}

TEST(StoricoVeicoli, GroupingFollowsOnTheSamePageOnlyWhenTheHeadingsFit)
{
    for (int n : {10, 12}) {
        plat::MemTable righe, pagine;
        CreaTabelleStorico(righe, pagine);
        int pagina = 0;
        TOpzioniStorico o;
        o.Raggruppa = true;
        o.RighePerPagina = n;
        RiempiStoricoTipo(righe, pagine, pagina, QStringLiteral("Fattura"), {documento(4), documento(1, "2")}, o);
        const std::vector<RigaStampata> r = leggi(righe);
        // Stops the test here if rows are lacking, since the loop and the checks on r[7] index the
        // vector directly.
        ASSERT_GE(r.size(), 8u) << n;
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(r[i].pagina, 1) << n;
            EXPECT_EQ(r[i].riga, i + 1) << n;
        }
        EXPECT_EQ(r[2].tipo, 2);
        EXPECT_EQ(r[6].tipo, 3);
        if (n == 10) {
            EXPECT_EQ(r[7].pagina, 2);
            EXPECT_EQ(r[7].riga, 1);
            EXPECT_EQ(r[7].testo, QStringLiteral("Fattura corrente: 2 di 2"));
        } else {
            EXPECT_EQ(r[7].pagina, 1);
            EXPECT_EQ(r[7].riga, 8);
            EXPECT_EQ(r[7].tipo, 4);
            EXPECT_EQ(r[8].testo, QStringLiteral("Fattura corrente: 2 di 2"));
        }
        // The page counter runs on into the receipts.
        RiempiStoricoTipo(righe, pagine, pagina, QStringLiteral("Ricevuta"), {documento(1)}, o);
        // The receipt starts a page of its own even with grouping on. With 10 lines per page, page
        // 2 holds just the 4 lines of the second invoice and still has room, yet the counter goes
        // from 2 to 3; with 12 it goes from 1 to 2.
        EXPECT_EQ(pagina, n == 10 ? 3 : 2);
    }
}

TEST(StoricoVeicoli, RowsWithoutDescriptionAreLeftOutOrPrintedAsADot)
{
    for (bool vuote : {false, true}) {
        plat::MemTable righe, pagine;
        CreaTabelleStorico(righe, pagine);
        TDocumentoStorico d = documento(2);
        // The row without a description goes between the two normal ones, so the test also sees
        // that its neighbours keep their order.
        d.Righe.insert(d.Righe.begin() + 1, TDocumentoStorico::Riga{QStringLiteral("X"), {}, {}, QString(), 0});
        TOpzioniStorico o;
        o.RigheVuote = vuote;
        o.OperatoreInTestata = true;
        d.Operatore = QStringLiteral("Luigi");
        int pagina = 0;
        RiempiStoricoTipo(righe, pagine, pagina, QStringLiteral("Ricevuta"), {d}, o);
        const std::vector<RigaStampata> r = leggi(righe);
        EXPECT_EQ(r[0].testo, QStringLiteral("Ricevuta corrente: 1 di 1 (Operatore: Luigi)"));
        QStringList corpo;
        // Starts at 3 to skip the two headings and the type 2 row, leaving the body.
        for (size_t i = 3; i < r.size(); ++i) corpo << QString::number(r[i].tipo) + QLatin1Char(':') + r[i].testo;
        // With RigheVuote on, the blank row is printed as a dot and has type 5 instead of 3; with
        // it off, the row disappears.
        EXPECT_EQ(corpo, vuote ? QStringList({QStringLiteral("3:Riga 0"), QStringLiteral("5:."), QStringLiteral("3:Riga 1")})
                               : QStringList({QStringLiteral("3:Riga 0"), QStringLiteral("3:Riga 1")}));
    }
}

// ---------------------------------------------------------------- window prints

class StampeVeicoli : public prova_veicoli::Veicoli {
protected:
    void SetUp() override
    {
        prova_veicoli::Veicoli::SetUp();
        Schema s;
        // Invoices and receipts get the same header columns, so one list serves both tables.
        const std::vector<ColumnDecl> testata = {
            {QStringLiteral("ID"), QStringLiteral("INTEGER"), false, QString()},
            {QStringLiteral("DATADOCUMENTO"), QStringLiteral("DATE"), false, QString()},
            {QStringLiteral("NDOCUMENTO"), QStringLiteral("VARCHAR(12)"), false, QString()},
            {QStringLiteral("CODICECLIENTE"), QStringLiteral("VARCHAR(10)"), false, QString()},
            {QStringLiteral("OPERATORE"), QStringLiteral("INTEGER"), false, QString()}};
        s.addColumns(QStringLiteral("FATTURE"), testata);
        s.addColumns(QStringLiteral("CORRISP"), testata);
        // The row tables of invoices and receipts differ in two names: the column that points to
        // the header and the one that holds the quantity.
        for (const auto& [t, chiave, quantita] :
             {std::tuple{"RIGHE", "CODICEFATTURA", "QUANTITA"}, std::tuple{"RCORRISP", "CODICEDOCUMENTO", "QUANTITAINCIFRE"}})
        {
            // Keyed as in the archives: the grids order on the key.
            s.table(QLatin1String(t)).primaryKey = {QLatin1String(chiave), QStringLiteral("NRIGA")};
            // Keep this column order: the tests insert into these tables without naming columns.
            // In (1, 1, 'A', 'AF', 1.5, 'LT', 'Olio motore') the 1.5 becomes the quantity because
            // that column is fifth.
            s.table(QLatin1String(t)).columns = {
                {QLatin1String(chiave), QStringLiteral("INTEGER"), true, QString()},
                {QStringLiteral("NRIGA"), QStringLiteral("INTEGER"), true, QString()},
                {QStringLiteral("CODICEARTICOLO"), QStringLiteral("VARCHAR(20)"), false, QString()},
                {QStringLiteral("CODICEARTICOLOCLIFOR"), QStringLiteral("VARCHAR(20)"), false, QString()},
                {QLatin1String(quantita), QStringLiteral("NUMERIC(15,3)"), false, QString()},
                {QStringLiteral("UDM"), QStringLiteral("VARCHAR(5)"), false, QString()},
                {QStringLiteral("DESCRIZIONE"), QStringLiteral("VARCHAR(80)"), false, QString()}};
        }
        inst.applyCompanySchema(s);
        inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('1000', 'Alimentari Esposito Napoletani S.n.c.')"));
        inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE, RAGSOC, MARCA, MODELLO, TARGA) VALUES "
                                        "('0001', '1000', 'Alimentari Esposito Napoletani S.n.c.', 'Mercedes-Benz', "
                                        "'Sprinter 316', 'FA123BC')"));
        // Opened last, when the schema, the customer and the vehicle are already in the archive.
        slot = inst.openContext(utente);
    }
    // Writes a setting with false as the last argument; the per-user settings that the window
    // saves are read back further on with true.
    void tabx(const char* nome, const QString& valore) { (*slot)->SettaValoreTabX(QLatin1String(nome), valore, false); }
    TTabXForm** slot = nullptr;
};

TEST_F(StampeVeicoli, HistoryPrintHandsBothTablesToTheReportLibrary)
{
    inst.companyExec(QStringLiteral("INSERT INTO OPERATOR (CODICE, DESCRIZIONE) VALUES (3, 'Luigi')"));
    // Invoice 1 is of 10 January with 1000 km, invoice 2 of 10 February with 2000 km, so date and
    // kilometres tell them apart in the printed headings.
    for (int i = 1; i <= 2; ++i)
        inst.companyExec(QStringLiteral("INSERT INTO FATTURE (ID, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, OPERATORE, "
                                        "CODICEVEICOLO, KM) VALUES (%1, '2024-0%1-10', '%1', '1000', 3, '0001', %2)")
                             .arg(i)
                             .arg(i * 1000));
    // This invoice belongs to another vehicle; neither it nor its row 'Altro veicolo' may show up
    // in the history of 0001.
    inst.companyExec(QStringLiteral("INSERT INTO FATTURE (ID, CODICEVEICOLO) VALUES (9, '0002')"));
    // Row 2 is inserted before row 1, so finding them printed as 1, 2 proves that they are sorted
    // by key and not by insertion.
    inst.companyExec(QStringLiteral("INSERT INTO RIGHE VALUES (1, 2, 'B', NULL, 2, 'PZ', 'Filtro olio')"));
    inst.companyExec(QStringLiteral("INSERT INTO RIGHE VALUES (1, 1, 'A', 'AF', 1.5, 'LT', 'Olio motore')"));
    inst.companyExec(QStringLiteral("INSERT INTO RIGHE VALUES (9, 1, 'Z', NULL, 1, 'PZ', 'Altro veicolo')"));
    inst.companyExec(QStringLiteral("INSERT INTO CORRISP (ID, DATADOCUMENTO, NDOCUMENTO, CODICEVEICOLO) VALUES (5, '2024-03-01', 'R5', '0001')"));
    inst.companyExec(QStringLiteral("INSERT INTO RCORRISP VALUES (5, 1, 'C', NULL, 4, 'PZ', 'Lavaggio')"));
    tabx("OpObbligatorioCommesse", QStringLiteral("1"));
    TVeicoliMForm f(nullptr, slot);
    // Index 1 prints the newest document first, which is why invoice 2 is expected on page 1. The
    // same index is found again as the saved setting at the end.
    f.FrameVeicoliMStorico->GruppoOrdinamento->SetItemIndex(1);
    QStringList righeViste, parametri;
    int pagine = 0;
    // StampaMemoria hands out the shared function itself, so assigning to it changes the print for
    // later tests too. The old value is put back right after the click, also because the lambda
    // refers to locals of this test.
    const auto vecchia = TFrameVeicoliMStorico::StampaMemoria();
    TFrameVeicoliMStorico::StampaMemoria() = [&](plat::Dataset& righe, plat::MemTable*& p, TTabXForm*& ctx) {
        // The rows are noted as page/type/text/quantity during the call itself, while the print
        // still has both tables open.
        for (righe.first(); !righe.eof(); righe.next())
            righeViste << righe.fieldByName(QStringLiteral("NumeroPagina")).asString() + QLatin1Char('/') +
                              righe.fieldByName(QStringLiteral("Tipo")).asString() + QLatin1Char('/') +
                              righe.fieldByName(QStringLiteral("DescrizioneTestata")).asString() +
                              righe.fieldByName(QStringLiteral("Descrizione")).asString() + QLatin1Char('/') +
                              righe.fieldByName(QStringLiteral("Quantita")).asString();
        pagine = p->recordCount();
        for (const char* n : {"TitoloStampa", "NomeReport", "CampoVariazioniSaltoPagina", "NascondiForm"})
            parametri << ctx->GetV(QLatin1String(n));
        return TEsitoKwel{};
    };
    plat::ScriptedMessages msg;
    // Reopened lists start again from their own statement.
    f.StoricoClick();
    f.StoricoClick();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.FrameVeicoliMStorico->QueryFattureT.recordCount(), 2);
    f.FrameVeicoliMStorico->ButtonStampa->click();
    TFrameVeicoliMStorico::StampaMemoria() = vecchia;
    // An empty rows-per-page setting warns and uses 53.
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Non è stato impostato un valore valido per il numero per pagina. "
                                                      "Verrà utilizzato \"53\" come valore di default")});
    // Grouping is off at this point, so each document takes a page: invoice 2, invoice 1, then the
    // receipt.
    EXPECT_EQ(pagine, 3);
    EXPECT_EQ(righeViste.value(0), QStringLiteral("1/1/Fattura corrente: 1 di 2 (Operatore: Luigi)/"));
    EXPECT_EQ(righeViste.value(1), QStringLiteral("1/1/Data: 10/02/2024  Nr.: 2 - Targa: FA123BC - Km.: 2000 - Cli.: "
                                                  "Alimentari Esposito Napoletani S.n.c./"));
    // The quantity 1.5 comes out with a decimal comma, as the text form of the field follows the
    // Italian format.
    EXPECT_TRUE(righeViste.contains(QStringLiteral("2/3/Olio motore/1,5"))) << righeViste.join(QLatin1Char('|')).toStdString();
    // The receipt was inserted without an operator, so its title has no name in brackets, unlike
    // those of the invoices.
    EXPECT_TRUE(righeViste.contains(QStringLiteral("3/1/Ricevuta corrente: 1 di 1/")));
    EXPECT_TRUE(righeViste.contains(QStringLiteral("3/3/Lavaggio/4")));
    EXPECT_FALSE(righeViste.join(QLatin1Char('|')).contains(QStringLiteral("Altro veicolo")));
    const int olio = righeViste.indexOf(QStringLiteral("2/3/Olio motore/1,5"));
    // Looking at the entry right after the oil checks the order of the rows, which contains alone
    // would not.
    EXPECT_EQ(righeViste.value(olio + 1), QStringLiteral("2/3/Filtro olio/2"));
    ASSERT_EQ(parametri.size(), 4);
    EXPECT_EQ(parametri[0], QStringLiteral("Stampa storico fatture e ricevute"));
    EXPECT_TRUE(parametri[1].endsWith(QStringLiteral("Report/STOFTRIC.LST")));
    EXPECT_EQ(parametri[2], QStringLiteral("NumeroPagina"));
    EXPECT_EQ(parametri[3], QStringLiteral("0"));

    // The page's settings are kept per user when the window closes.
    f.FrameVeicoliMStorico->CheckRaggruppa->setChecked(true);
    f.close();
    // The box was ticked after printing and nothing saved it explicitly, so the value 1 can only
    // have been written by the close.
    EXPECT_EQ((*slot)->ValoreTabX(QStringLiteral("VeicoliMStorico_RaggDoc"), true), QStringLiteral("1"));
    EXPECT_EQ((*slot)->ValoreTabX(QStringLiteral("VeicoliMStorico_OrdDocStampa"), true), QStringLiteral("1"));
}

class EtichettaVeicolo : public StampeVeicoli {
protected:
    void SetUp() override
    {
        StampeVeicoli::SetUp();
        QDir().mkpath(bin.path() + QStringLiteral("/report"));
        QFile t(bin.path() + QStringLiteral("/report/eticveic.txt"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        // The template mixes LF and CRLF line ends on purpose: the expected label has CRLF
        // throughout.
        t.write("^XA\n^FD<MARCA> <MODELLO>^FS\r\n^FD<RAGSOC1>|<RAGSOC2>^FS\n^FD<TARGA>^FS\n^XZ\n");
        t.close();
        dm = std::make_unique<TDataModuleAutoM>(slot);
        (*slot)->SetV(QStringLiteral("BinDir"), bin.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        // Destroyed before the base teardown, because it was built on the context that the base
        // setup opened.
        dm.reset();
        StampeVeicoli::TearDown();
    }
    testing_support::TempFolder bin;
    std::unique_ptr<TDataModuleAutoM> dm;
};

// The name "Alimentari Esposito Napoletani S.n.c." is split at words into two lines of at most 15
// characters. "Alimentari Esposito" has 19, so the second word moves to RAGSOC2; "Esposito
// Napoletani" has 19 as well, so the rest is dropped.
const QByteArray kEtichetta = "^XA\r\n^FDMercedes-Benz Sprinter 316^FS\r\n^FDAlimentari|Esposito^FS\r\n^FDFA123BC^FS\r\n^XZ\r\n";

TEST_F(EtichettaVeicolo, ToAFileNamedByTheTimeWithTheTagsReplaced)
{
    testing_support::TempFolder uscita;
    plat::ScriptedMessages msg;
    tabx("StampaSuFileEticVeic", QStringLiteral("1"));
    // Printing to a file is on but no folder is set, so the call is refused; the next one is
    // refused because the folder does not exist and is not created.
    EXPECT_FALSE(dm->StampaPortaChiavi(QStringLiteral("0001")));
    tabx("PercorsoFileEticVeic", uscita.path() + QStringLiteral("/manca"));
    EXPECT_FALSE(dm->StampaPortaChiavi(QStringLiteral("0001")));
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Impostare il percorso da usare per la stampa su file delle etichette"),
                                        QStringLiteral("Il percorso \"") + uscita.path() +
                                            QStringLiteral("/manca\" impostato per la stampa su file delle etichette non esiste")}));
    tabx("PercorsoFileEticVeic", uscita.path());
    msg.clear();
    ASSERT_TRUE(dm->StampaPortaChiavi(QStringLiteral("0001"))) << msg.texts().join(QLatin1Char('|')).toStdString();
    const QFileInfo file(dm->UltimoFileEtichetta);
    EXPECT_EQ(file.absolutePath(), QFileInfo(uscita.path()).absoluteFilePath());
    // The name changes from run to run, so the test checks its shape and gets the real path from
    // UltimoFileEtichetta.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{17}\\.txt$")).match(file.fileName()).hasMatch()) << file.fileName().toStdString();
    QFile f(file.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kEtichetta);
}

// Make, model and plate are cut at 15 characters even inside a word: "Sprinter 316 CDI" has 16 and
// loses its last letter, "AB123CD-ESTERO-01" has 17 and loses two. "Rossi" fits on the first line,
// so the second tag becomes empty and does not stay in the text. The result ends with CRLF
// although the template has no final line end.
TEST(EtichettaVeicoloTesto, ValuesAreCutToFifteenAndAShortNameLeavesTheSecondLineEmpty)
{
    const QString modello = QStringLiteral("<MARCA>|<MODELLO>|<TARGA>\n<RAGSOC1>|<RAGSOC2>");
    EXPECT_EQ(TDataModuleAutoM::TestoEtichettaVeicolo(modello, QStringLiteral("Mercedes-Benz Italia"),
                                                      QStringLiteral("Sprinter 316 CDI"), QStringLiteral("Rossi"),
                                                      QStringLiteral("AB123CD-ESTERO-01")),
              QStringLiteral("Mercedes-Benz I|Sprinter 316 CD|AB123CD-ESTERO-\r\nRossi|\r\n"));
}

class EtichettaVeicoloCups : public testing_support::SuiteServerStampaSu<EtichettaVeicolo> {
protected:
    // GoogleTest calls this once before the first test of the suite, so the print server with its
    // two queues is shared and not started per test.
    static void SetUpTestSuite() { AvviaServer({"EticVeic1", "Ufficio"}); }
};

TEST_F(EtichettaVeicoloCups, ToThePrinterAsOneRawJobLeavingTheDefaultPrinter)
{
    // Makes the other queue the default, so the last check can tell whether printing on EticVeic1
    // changed it.
    ASSERT_TRUE(cups_->lpadmin({QStringLiteral("-d"), QStringLiteral("Ufficio")})) << cups_->reason().toStdString();
    plat::ScriptedMessages msg;
    // Refused although a default printer exists: the label does not fall back on it.
    EXPECT_FALSE(dm->StampaPortaChiavi(QStringLiteral("0001")));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Impostare la stampante da usare per le etichette")});
    tabx("StampanteEticVeic", QStringLiteral("EticVeic1"));
    msg.clear();
    ASSERT_TRUE(dm->StampaPortaChiavi(QStringLiteral("0001"))) << msg.texts().join(QLatin1Char('|')).toStdString();
    // The queue works on its own time, so the test waits until as many bytes as the label has have
    // come out before comparing them.
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("EticVeic1"), kEtichetta.size()), kEtichetta);
    EXPECT_EQ(plat::print::jobs(QStringLiteral("EticVeic1")).size(), 1u);
    EXPECT_EQ(plat::print::defaultPrinter(), QStringLiteral("Ufficio"));
}

class SchedaVeicolo : public EtichettaVeicolo {
protected:
    void SetUp() override
    {
        EtichettaVeicolo::SetUp();
        // Tells the helper program, through the environment, where to write the request it
        // receives.
        qputenv("KWELPROVA_REGISTRO", registro.file(QStringLiteral("registro.txt")).toUtf8());
        plat::setProgramFolder(kwelprova::cartellaBin() + QStringLiteral("/kwelprova"));
    }
    void TearDown() override
    {
        // Program folder and environment variable belong to the whole process; left in place, they
        // would carry over into the tests that follow.
        plat::setProgramFolder(QString());
        qunsetenv("KWELPROVA_REGISTRO");
        EtichettaVeicolo::TearDown();
    }
    // Gives back an empty array when the file does not exist, so a card that was never requested
    // fails the check on the first words instead of stopping on a read error.
    QByteArray richiesta()
    {
        QFile f(registro.file(QStringLiteral("registro.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    testing_support::TempFolder registro;
};

TEST_F(SchedaVeicolo, ChoiceThreePreviewsTheCardEvenWithEditTickedThenPrintsTheTag)
{
    testing_support::TempFolder uscita;
    tabx("StampaSuFileEticVeic", QStringLiteral("1"));
    tabx("PercorsoFileEticVeic", uscita.path());
    // Choice 1 clicks the card alone and choice 3 the card with the label. The edit box is ticked
    // both times, but it leads to EditaReport for choice 1 only; choice 3 still asks for
    // Anteprima.
    for (int scelta : {1, 3}) {
        // Removes the request of the previous turn, which could otherwise pass for the answer of
        // this one.
        QFile::remove(registro.file(QStringLiteral("registro.txt")));
        // The driver must exist before SceltaStampaVeicolo is called, since that call opens the
        // modal window and returns after it has closed.
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TStCliVeicEticForm&>(w);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Stampa"));
            d.CheckEditaReport->setChecked(true);
            if (scelta == 1) testing_support::saveScreenshot(&d, QStringLiteral("StCliVeicEticForm"));
            (scelta == 1 ? d.ButtonScheda : d.ButtonSchedaEtichetta)->click();
        });
        plat::ScriptedMessages msg;
        dm->SceltaStampaVeicolo(QStringLiteral("0001"));
        const QByteArray r = richiesta();
        ASSERT_TRUE(r.startsWith("ShowKwel11XMLFormD")) << scelta << " " << msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(r.contains(scelta == 1 ? "<Azione>EditaReport</Azione>" : "<Azione>Anteprima</Azione>")) << r.toStdString();
        EXPECT_TRUE(r.contains("VEICOLI.TARGA")) << scelta;
        EXPECT_TRUE(r.contains("CLIENTI.RAGSOC"));
        EXPECT_TRUE(r.contains("ORDLAV.DATA"));
        EXPECT_TRUE(r.contains("Report/VEICOLI.lst"));
        // The folder is shared by both turns, so the counts depend on their order: none after the
        // card alone, one after the card with the label.
        EXPECT_EQ(QDir(uscita.path()).entryList(QDir::Files).size(), scelta == 1 ? 0 : 1);
    }
}

} // namespace
