// The report library Kwel.so loaded as the module loads it: requests over a
// select or a print session, request files, PDF, page breaks and mail.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cstdint>

#include "framework/print/StZynStampa.h"
#include "platform/files/PrivateTemp.h"
#include "platform/print/RawPrinter.h"
#include "platform/print/tests/CupsPrivato.h"
#include "platform/report/ReportLayout.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "siblings/kwel/MailKwel.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestoPdf.h"
#include "testing/fw/TestInstallation.h"
#include "testing/servers/ServerSmtp.h"

namespace {

using UniFormD = void (*)(std::int32_t, std::int32_t, const char*);
using XMLFormD = void (*)(const char*);

// The text comes back as one string with the pages divided by form feeds. Tests split it there to
// look at a single page, or compare positions in it to check the order of rows.
QString pdfText(const QString& pdf, bool layout = true) { return testing_support::TestoPdf(pdf, layout); }

// One test's surroundings: an installation with its own folders and database, a user, and the
// library loaded from that installation. Members are destroyed in reverse order, so kwel goes
// before inst, whose program folder holds the library file.
struct Ambiente {
    testing_support::TestInstallation inst;
    int utente = 0;
    plat::SiblingLibrary kwel;
    Ambiente()
    {
        // The number of this user goes with each request that richiesta sends; the request file
        // entry takes no user.
        utente = inst.addUser(QStringLiteral("MARIO"));
        // QFile::copy does not overwrite and returns false when the target exists, so a Kwel.so
        // already in the folder has to go first.
        QFile::remove(inst.programFolder() + QStringLiteral("Kwel.so"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(KWEL_SO), inst.programFolder() + QStringLiteral("Kwel.so")));
        // The name asked for ends in .dll while the file copied above ends in .so: loading has to
        // map one to the other. A failure here is recorded without stopping the test; the
        // ASSERT_NE on the looked-up function then reports it again.
        EXPECT_TRUE(kwel.load(QStringLiteral("Kwel.dll"))) << kwel.errorText().toStdString();
    }
    // Sends a request text through the library's exported function. A failed assertion leaves this
    // helper alone and not the calling test, which goes on to its own checks.
    void richiesta(const QString& testo)
    {
        // The lookup goes by name and the cast to UniFormD is unchecked: the alias must match the
        // exported function's parameters exactly, or the call is undefined behaviour.
        auto fn = kwel.function<UniFormD>("ShowKwel11UniFormD");
        ASSERT_NE(fn, nullptr);
        // The UTF-8 bytes need a named variable, since constData points into it and must stay
        // valid for the whole call.
        const QByteArray b = testo.toUtf8();
        fn(utente, 0, b.constData());
    }
    // The name is appended without a separator, so this relies on companyFolder ending in a slash.
    // It gives a path whether or not the file exists, which the tests use for layouts meant to be
    // missing.
    QString file(const QString& nome) const { return inst.companyFolder() + nome; }
};

// Builds one element, for example tag("Nome", "Reparto") gives <Nome>Reparto</Nome>. The value
// goes in unescaped, so "<" and "&" reach the library raw, and nested calls build nested elements.
// The two-argument arg replaces both markers in one pass, so a "%1" inside a value stays as it is.
QString tag(const QString& t, const QString& v) { return QStringLiteral("<%1>%2</%1>").arg(t, v); }

using testing_support::ServerSmtp;

} // namespace

// Runs a request over a select from text to finished PDF. The characters "<", ">" and "&" occur in
// the SQL, in the title and in the values, so a reader that took them for markup would lose a part
// that is checked below.
TEST(Kwel, SelectToPdfHoldsTheTitleAndEveryRowTakenLiterally)
{
    Ambiente a;
    a.inst.companyExec(QStringLiteral("CREATE TABLE ARTPROVA (CODICE VARCHAR(10), DESCRIZIONE VARCHAR(40), PREZZO DECIMAL(10,2))"));
    const QStringList righe = {QStringLiteral("('A1', 'Vite M4', 1.5)"), QStringLiteral("('A2', 'Dado & rondella', 0.25)"),
                               QStringLiteral("('A3', 'Bullone <8>', 12)")};
    for (const QString& r : righe) a.inst.companyExec(QStringLiteral("INSERT INTO ARTPROVA VALUES ") + r);
    const QString pdf = a.file(QStringLiteral("articoli.pdf"));
    // No layout file: a plain list of every column under the title; "<"
    // and "&" inside values are plain text.
    a.richiesta(QStringLiteral("<ZynForm>") + tag(QStringLiteral("SQLStampa"), QStringLiteral("SELECT * FROM ARTPROVA WHERE CODICE <> 'X' ORDER BY CODICE")) +
                tag(QStringLiteral("NomeReport"), a.file(QStringLiteral("manca.lst"))) +
                tag(QStringLiteral("TitoloStampa"), QStringLiteral("Listino R&D <2024>")) + tag(QStringLiteral("EditaReport"), QString()) +
                tag(QStringLiteral("GeneraSoloPDF"), QStringLiteral("1")) + tag(QStringLiteral("FileExport"), pdf) + QStringLiteral("</ZynForm>"));
    // Without the file there is no text to check, so the test stops here.
    ASSERT_TRUE(QFile::exists(pdf));
    const QString t = pdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Listino R&D <2024>"))) << t.toStdString();
    // The plain list must show the column names as headings and the numbers with a decimal comma.
    // The match is by substring, so "1,5" accepts 1,50 as well.
    for (const char* s : {"CODICE", "DESCRIZIONE", "PREZZO", "Vite M4", "Dado & rondella", "Bullone <8>", "1,5", "0,25", "12"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

// Five rows with the break values 1, 1, 2, 3, 3 change value twice and so must fill three pages:
// P1 and P2, then P3, then P4 and P5.
TEST(Kwel, AChangeOfTheBreakColumnStartsANewPage)
{
    Ambiente a;
    a.inst.companyExec(QStringLiteral("CREATE TABLE MOVPROVA (MAGAZZINO INTEGER, ARTICOLO VARCHAR(10))"));
    for (const char* r : {"(1,'P1')", "(1,'P2')", "(2,'P3')", "(3,'P4')", "(3,'P5')"})
        a.inst.companyExec(QStringLiteral("INSERT INTO MOVPROVA VALUES ") + QString::fromLatin1(r));
    plat::report::ReportLayout l;
    // The placeholders draw on three sources: TitoloStampa is the title of the request, Reparto a
    // variable it passes, and MAGAZZINO in the heading below a column of the select.
    l.title = QStringLiteral("{TitoloStampa} {Reparto}");
    l.headings = {QStringLiteral("Magazzino {MAGAZZINO}")};
    // The break column is not among the printed ones; it shows through the heading alone. A break
    // therefore has to work on the data of the select and not on the columns of the layout.
    l.columns = {{QStringLiteral("ARTICOLO"), QStringLiteral("Articolo"), 40, 0}};
    ASSERT_TRUE(l.save(a.file(QStringLiteral("mov.lst"))));
    const QString pdf = a.file(QStringLiteral("mov.pdf"));
    // The select orders by MAGAZZINO because a break follows a change from one row to the next:
    // equal values that were not adjacent would start further pages.
    a.richiesta(QStringLiteral("<ZynForm>") + tag(QStringLiteral("SQLStampa"), QStringLiteral("SELECT * FROM MOVPROVA ORDER BY MAGAZZINO, ARTICOLO")) +
                tag(QStringLiteral("NomeReport"), a.file(QStringLiteral("mov.lst"))) + tag(QStringLiteral("TitoloStampa"), QStringLiteral("Movimenti")) +
                tag(QStringLiteral("CampoVariazioniSaltoPagina"), QStringLiteral("MAGAZZINO")) +
                tag(QStringLiteral("Variabili"), tag(QStringLiteral("Variabile"), tag(QStringLiteral("Nome"), QStringLiteral("Reparto")) +
                                                                                      tag(QStringLiteral("Testo"), QStringLiteral("Nord")))) +
                tag(QStringLiteral("GeneraSoloPDF"), QStringLiteral("1")) + tag(QStringLiteral("FileExport"), pdf) + QStringLiteral("</ZynForm>"));
    // Skipping empty parts drops the piece left after a closing form feed, which would otherwise
    // count as a fourth page.
    const QStringList pagine = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pagine.size(), 3);
    // The heading must be filled again for each page from that page's own rows: Magazzino 1 here,
    // Magazzino 3 on the last page.
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("P2")) && pagine[0].contains(QStringLiteral("Magazzino 1")));
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("P3")) && !pagine[1].contains(QStringLiteral("P4")));
    EXPECT_TRUE(pagine[2].contains(QStringLiteral("Magazzino 3")) && pagine[2].contains(QStringLiteral("P5")));
    // Title of the request and variable joined by the layout: "{TitoloStampa} {Reparto}" becomes
    // "Movimenti Nord".
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("Movimenti Nord")));
}

// Follows a print session from its two tables to a received mail: a row of ST_PROVA_T gives a
// page, the rows of ST_PROVA_R with the same session and page number fill it, and the PDF made
// from them is taken back out of the message and read.
TEST(Kwel, PrintSessionMailedWithThePdfOverSmtp)
{
    Ambiente a;
    a.inst.companyExec(QStringLiteral("CREATE TABLE ST_PROVA_T (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, CLIENTE VARCHAR(40))"));
    a.inst.companyExec(QStringLiteral("CREATE TABLE ST_PROVA_R (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, NRIGA INTEGER NOT NULL, "
                                      "ARTICOLO VARCHAR(30), QUANTITA DECIMAL(10,2))"));
    // Page 2 is inserted before page 1, so the right page order has to come from NPAGINA and not
    // from the order of insertion. Session 8 shares the tables and must stay out of the print.
    a.inst.companyExec(QStringLiteral("INSERT INTO ST_PROVA_T VALUES (7, 2, 'Verdi spa')"));
    a.inst.companyExec(QStringLiteral("INSERT INTO ST_PROVA_T VALUES (7, 1, 'Rossi srl')"));
    a.inst.companyExec(QStringLiteral("INSERT INTO ST_PROVA_T VALUES (8, 1, 'Altra sessione')"));
    // Row 2 of the first page is inserted before row 1 for the same reason: the order has to come
    // from NRIGA.
    for (const char* r : {"(7,1,2,'ART-B',2)", "(7,1,1,'ART-A',1)", "(7,1,3,'ART-C',3)", "(7,2,1,'ART-D',4)", "(7,2,2,'ART-E',5.5)", "(8,1,1,'ART-Z',9)"})
        a.inst.companyExec(QStringLiteral("INSERT INTO ST_PROVA_R VALUES ") + QString::fromLatin1(r));
    plat::report::ReportLayout l;
    l.title = QStringLiteral("{TitoloStampa}");
    l.headings = {QStringLiteral("Cliente: {CLIENTE}")};
    l.columns = {{QStringLiteral("ARTICOLO"), QStringLiteral("Articolo"), 40, 0}, {QStringLiteral("QUANTITA"), QStringLiteral("Q.tà"), 20, 2, 2}};
    // Saved as DDT.LST while the request asks for ddt.lst, so the print depends on the layout
    // being found without regard to case.
    ASSERT_TRUE(l.save(a.file(QStringLiteral("DDT.LST"))));

    ServerSmtp smtp;
    const QString pdf = a.file(QStringLiteral("DDT_12.pdf"));
    // Has to exist before the request, so that the messages shown while it runs are collected here
    // for the checks.
    plat::ScriptedMessages messaggi;
    a.richiesta(QStringLiteral("<ZynForm>") + tag(QStringLiteral("TabellaTestate"), QStringLiteral("ST_PROVA_T")) +
                tag(QStringLiteral("TabellaRighe"), QStringLiteral("ST_PROVA_R")) + tag(QStringLiteral("CodiceSessione"), QStringLiteral("7")) +
                tag(QStringLiteral("SQLStampa"), QString()) + tag(QStringLiteral("NomeReport"), a.file(QStringLiteral("ddt.lst"))) +
                tag(QStringLiteral("TitoloStampa"), QStringLiteral("Stampa DDT")) + tag(QStringLiteral("MailConPDFDiretta"), QStringLiteral("1")) +
                tag(QStringLiteral("TabXInizializzato"), QStringLiteral("1")) + tag(QStringLiteral("FileExport"), pdf) +
                tag(QStringLiteral("IndirizzoMail"), QStringLiteral("cliente@example.com;ufficio@example.com")) +
                tag(QStringLiteral("OggettoMail"), QStringLiteral("DDT n. 12 del 05/03/2024")) +
                tag(QStringLiteral("CorpoMail"), QStringLiteral("In allegato il documento. Saluti")) +
                tag(QStringLiteral("UsaApplicativoMailDiDefault"), QStringLiteral("0")) +
                tag(QStringLiteral("Mail_MittenteNome"), QStringLiteral("Magazzino")) +
                tag(QStringLiteral("Mail_MittenteIndirizzo"), QStringLiteral("magazzino@example.com")) +
                tag(QStringLiteral("Mail_UserName"), QStringLiteral("utente")) + tag(QStringLiteral("Mail_Password"), QStringLiteral("Segreta!9")) +
                tag(QStringLiteral("Mail_Smtp"), QStringLiteral("127.0.0.1")) +
                tag(QStringLiteral("Mail_SmtpPorta"), QString::number(smtp.porta())) + QStringLiteral("</ZynForm>"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // Two recipients still make one message; the second one shows as a RCPT command of its own
    // below. On failure the commands received are printed.
    ASSERT_EQ(smtp.messaggi.size(), 1) << smtp.comandi.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(smtp.comandi.contains(QStringLiteral("MAIL FROM:<magazzino@example.com>")));
    EXPECT_TRUE(smtp.comandi.contains(QStringLiteral("RCPT TO:<ufficio@example.com>")));
    const QByteArray m = smtp.messaggi.first();
    EXPECT_TRUE(m.contains("Subject: DDT n. 12 del 05/03/2024\r\n"));
    EXPECT_TRUE(m.contains("application/pdf"));
    EXPECT_TRUE(m.contains("filename=\"DDT_12.pdf\""));
    // Body and attachment are the base64 parts, in order.
    QList<QByteArray> parti;
    // Matches the encoding header, skips the remaining header lines of the part up to the blank
    // line, and captures the base64 lines that follow. Each captured line must end in CR LF, as
    // lines do in a mail.
    const QRegularExpression re(QStringLiteral("Content-Transfer-Encoding: base64\r\n(?:[^\r\n]+\r\n)*\r\n((?:[A-Za-z0-9+/=]+\r\n)+)"));
    // Latin-1 maps each byte to one character, so the message passes through QString unchanged.
    // The line breaks inside a captured part do no harm, as fromBase64 skips characters outside
    // its alphabet.
    auto it = re.globalMatch(QString::fromLatin1(m));
    while (it.hasNext()) parti << QByteArray::fromBase64(it.next().captured(1).toLatin1());
    ASSERT_EQ(parti.size(), 2);
    EXPECT_EQ(QString::fromUtf8(parti[0]), QStringLiteral("In allegato il documento. Saluti"));
    // The attachment as received is written out and read as a PDF, so the checks below are on what
    // the recipient gets and not on the file the library exported.
    const QString allegato = a.file(QStringLiteral("ricevuto.pdf"));
    QFile f(allegato);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(parti[1]);
    // Closing flushes the data before the file is read by its name.
    f.close();
    const QStringList pagine = pdfText(allegato).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pagine.size(), 2);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("Cliente: Rossi srl")));
    EXPECT_LT(pagine[0].indexOf(QStringLiteral("ART-A")), pagine[0].indexOf(QStringLiteral("ART-B")));
    // The quantity stored as 5.5 is expected as 5,50, with a decimal comma and two decimals.
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("Cliente: Verdi spa")) && pagine[1].contains(QStringLiteral("5,50")));
    EXPECT_FALSE(pagine.join(QString()).contains(QStringLiteral("ART-Z")));
    // The password went to the server only, never into a file.
    for (const QString& n : QDir(a.inst.companyFolder()).entryList(QDir::Files)) {
        // entryList gives bare names, so the folder goes in front again. It lists the folder's
        // direct files, among them the exported and the received PDF.
        QFile g(a.inst.companyFolder() + n);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_FALSE(g.readAll().contains("Segreta!9")) << n.toStdString();
    }
}

// A session code that goes on after its number must be refused as a whole, not cut down to the 7
// it begins with. ST_PROVA_T is not created in this test, so the expected message concerns the
// code itself and not a failed query.
TEST(Kwel, BadSessionCodeIsRefusedWithAMessage)
{
    Ambiente a;
    plat::ScriptedMessages messaggi;
    a.richiesta(QStringLiteral("<ZynForm>") + tag(QStringLiteral("TabellaTestate"), QStringLiteral("ST_PROVA_T")) +
                tag(QStringLiteral("CodiceSessione"), QStringLiteral("7 OR 1=1")) + tag(QStringLiteral("GeneraSoloPDF"), QStringLiteral("1")) +
                tag(QStringLiteral("FileExport"), a.file(QStringLiteral("no.pdf"))) + QStringLiteral("</ZynForm>"));
    EXPECT_EQ(messaggi.find(QStringLiteral("Codice sessione di stampa non valido")), 0);
    EXPECT_FALSE(QFile::exists(a.file(QStringLiteral("no.pdf"))));
}

// Tables made for a single run have no CODICESESSIONE column, and the request gives no session
// code: their rows all belong to the print and no filter may be applied. Page and row numbers keep
// their role, so ART-A, inserted last, still comes first.
TEST(Kwel, TablesOfTheirOwnRunArePrintedWholeWithoutASessionCode)
{
    Ambiente a;
    a.inst.companyExec(QStringLiteral("CREATE TABLE TMP_ST_USER1_5_T (NPAGINA INTEGER NOT NULL, CLIENTE VARCHAR(40))"));
    a.inst.companyExec(QStringLiteral("CREATE TABLE TMP_ST_USER1_5_R (NPAGINA INTEGER NOT NULL, NRIGA INTEGER NOT NULL, "
                                      "ARTICOLO VARCHAR(30))"));
    a.inst.companyExec(QStringLiteral("INSERT INTO TMP_ST_USER1_5_T VALUES (1, 'Rossi srl')"));
    a.inst.companyExec(QStringLiteral("INSERT INTO TMP_ST_USER1_5_R VALUES (1, 2, 'ART-B')"));
    a.inst.companyExec(QStringLiteral("INSERT INTO TMP_ST_USER1_5_R VALUES (1, 1, 'ART-A')"));
    plat::report::ReportLayout l;
    l.headings = {QStringLiteral("Cliente: {CLIENTE}")};
    l.columns = {{QStringLiteral("ARTICOLO"), QStringLiteral("Articolo"), 40, 0}};
    ASSERT_TRUE(l.save(a.file(QStringLiteral("UNITA.LST"))));
    const QString pdf = a.file(QStringLiteral("unita.pdf"));
    plat::ScriptedMessages messaggi;
    a.richiesta(QStringLiteral("<ZynForm>") + tag(QStringLiteral("NomeReport"), a.file(QStringLiteral("UNITA.LST"))) +
                tag(QStringLiteral("TabellaTestate"), QStringLiteral("TMP_ST_USER1_5_T")) +
                tag(QStringLiteral("TabellaRighe"), QStringLiteral("TMP_ST_USER1_5_R")) +
                tag(QStringLiteral("GeneraSoloPDF"), QStringLiteral("1")) + tag(QStringLiteral("FileExport"), pdf) +
                QStringLiteral("</ZynForm>"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    const QString testo = pdfText(pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("Cliente: Rossi srl"))) << testo.toStdString();
    EXPECT_LT(testo.indexOf(QStringLiteral("ART-A")), testo.indexOf(QStringLiteral("ART-B")));
}

// A document's print session names its layout: missing or unreadable, the
// print stops with a message naming the file, and nothing is written in its
// place (a data print without a layout still lists every column).
TEST(Kwel, ASessionWithoutItsLayoutIsRefusedNamingTheFile)
{
    Ambiente a;
    // The session has a valid row, so a refusal below can come from the layout alone and not from
    // missing data.
    a.inst.companyExec(QStringLiteral("CREATE TABLE ST_PROVA_T (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, CLIENTE VARCHAR(40))"));
    a.inst.companyExec(QStringLiteral("INSERT INTO ST_PROVA_T VALUES (7, 1, 'Rossi srl')"));
    QFile rotto(a.file(QStringLiteral("ROTTO.LST")));
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    // This file is there and can be opened, but its content is no layout. That separates the "non
    // leggibile" case from the "non trovato" one.
    rotto.write("non un modello\n");
    rotto.close();
    struct Caso {
        const char* modello;
        QString messaggio;
    };
    // DOC.LST is never created and ROTTO.LST is the file written above. Each expected text holds
    // the full path as the request gives it.
    const Caso casi[] = {
        {"DOC.LST", QStringLiteral("Modello di stampa \"%1\" non trovato").arg(a.file(QStringLiteral("DOC.LST")))},
        {"ROTTO.LST", QStringLiteral("Modello di stampa \"%1\" non leggibile").arg(a.file(QStringLiteral("ROTTO.LST")))},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello);
        // A new collector for each layout, so the count below covers just the two actions of this
        // round.
        plat::ScriptedMessages messaggi;
        // Both the PDF and the direct print must be refused, each with its own message: the layout
        // is needed whatever the action.
        for (const char* azione : {"GeneraSoloPDF", "StampaDiretta"}) {
            a.richiesta(QStringLiteral("<ZynForm>") + tag(QStringLiteral("TabellaTestate"), QStringLiteral("ST_PROVA_T")) +
                        tag(QStringLiteral("CodiceSessione"), QStringLiteral("7")) +
                        tag(QStringLiteral("NomeReport"), a.file(QString::fromLatin1(c.modello))) +
                        tag(QString::fromLatin1(azione), QStringLiteral("1")) + tag(QStringLiteral("FileExport"), a.file(QStringLiteral("doc.pdf"))) +
                        QStringLiteral("</ZynForm>"));
        }
        ASSERT_EQ(messaggi.texts().size(), 2) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        // Compared by its beginning, so the message may say more after naming the file.
        for (const QString& t : messaggi.texts()) EXPECT_TRUE(t.startsWith(c.messaggio)) << t.toStdString();
        EXPECT_EQ(messaggi.shown().front().type, plat::MsgType::Error);
        EXPECT_FALSE(QFile::exists(a.file(QStringLiteral("doc.pdf"))));
    }
}

// Builds a request with the framework's print class, saves it as a file and hands the library its
// path. The data travel in the file, so no table is involved. The layout named does not exist and
// the print is still expected, unlike that of a session.
TEST(Kwel, RequestFileOfThePrintEngineIsPrinted)
{
    Ambiente a;
    warf::TStZynStampa s;
    s.Parametri.Report = a.file(QStringLiteral("non_ce.lst"));
    s.Parametri.Modalita = 1;
    s.Parametri.TitoloStampa = QStringLiteral("Scadenze è già");
    s.Parametri.File.Tipo = 1;
    s.Parametri.File.Nome = a.file(QStringLiteral("scadenze.pdf"));
    s.Azione = 7;
    // Columns are declared before the rows: the cells are then fetched by column name and used
    // through the returned pointer without a check, so a name must match its declaration exactly.
    s.DatiTestata.Aggiungi(QStringLiteral("BANCA"), 1, 30);
    s.DatiRighe.Aggiungi(QStringLiteral("CLIENTE"), 1, 30);
    s.DatiRighe.Aggiungi(QStringLiteral("IMPORTO"), 6, 0);
    s.DatiRighe.Aggiungi(QStringLiteral("SCADENZA"), 9, 0);
    s.Costanti.AggiungiTesto(QStringLiteral("Ditta"), 20, QStringLiteral("Rossi"));
    // The markup characters in this value have to be escaped when the file is written, or it could
    // not be read back as XML.
    s.NuovaTestata().Dato(QStringLiteral("BANCA"))->ImpostaTesto(QStringLiteral("Banca <Uno> & C."));
    s.NuovaRiga()->Dato(QStringLiteral("CLIENTE"))->ImpostaTesto(QStringLiteral("Bianchi"));
    // NuovaRiga opens a row and RigaCorrente returns to it until the next NuovaRiga. The second
    // row sets just its customer, so the print also has to cope with cells left without a value.
    s.RigaCorrente()->Dato(QStringLiteral("IMPORTO"))->ImpostaNumero(1234.5);
    s.RigaCorrente()->Dato(QStringLiteral("SCADENZA"))->ImpostaData(QDate(2024, 3, 5));
    s.NuovaRiga()->Dato(QStringLiteral("CLIENTE"))->ImpostaTesto(QStringLiteral("Neri"));
    const QString req = a.file(QStringLiteral("richiesta.xml"));
    ASSERT_TRUE(s.SalvaRichiesta(req));
    // This entry takes a file path and nothing else, where the other one takes the user number and
    // the request text.
    auto fn = a.kwel.function<XMLFormD>("ShowKwel11XMLFormD");
    ASSERT_NE(fn, nullptr);
    fn(req.toUtf8().constData());
    ASSERT_TRUE(QFile::exists(a.file(QStringLiteral("scadenze.pdf"))));
    const QString t = pdfText(a.file(QStringLiteral("scadenze.pdf")));
    // Values are checked in their printed form: 1234.5 as 1234,5 without a thousands separator, 5
    // March 2024 as 05/03/2024, and the accented title after its passage through the file.
    for (const char* x : {"Scadenze è già", "Bianchi", "1234,5", "05/03/2024", "Neri"}) EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x;
}

// A reader that called itself for each open element would go a million levels deep and exhaust the
// stack. The request has to end with a single message naming the file, and the process has to
// survive.
TEST(Kwel, RequestFileNestedWithoutEndIsRefusedWithAMessage)
{
    Ambiente a;
    plat::ScriptedMessages messaggi;
    // A million lines each opening an element that is never closed.
    const QString req = a.file(QStringLiteral("annidata.xml"));
    {
        // The inner block closes the file before the library reads it. At 8 bytes a line the
        // repeated part comes to about 8 MB.
        QFile f(req);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<StampaZyn>\r\n");
        f.write(QByteArray("<Dati>\r\n").repeated(1000000));
    }
    auto fn = a.kwel.function<XMLFormD>("ShowKwel11XMLFormD");
    ASSERT_NE(fn, nullptr);
    fn(req.toUtf8().constData());
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().front().startsWith(QStringLiteral("Il file \"%1\" non è una richiesta di stampa valida").arg(req)))
        << messaggi.texts().front().toStdString();
}

// The request text is read more leniently than a request file: unclosed elements do not make it
// invalid. It also names no data source, and the PDF is still made with its title.
TEST(Kwel, RequestTextWithTagsLeftOpenStillReadsTheClosedOnes)
{
    Ambiente a;
    plat::ScriptedMessages messaggi;
    const QString pdf = a.file(QStringLiteral("aperti.pdf"));
    // Tags that never close, a stray "<" before a name, and a value that
    // holds "<" and another tag's name: each closed tag keeps its value.
    a.richiesta(QStringLiteral("<ZynForm>") + QStringLiteral("<Aperto>").repeated(20000) + QStringLiteral("<x<TitoloStampa>Prova <b> </Aperto") +
                QStringLiteral("</TitoloStampa>") + tag(QStringLiteral("GeneraSoloPDF"), QStringLiteral("1")) +
                tag(QStringLiteral("FileExport"), pdf) + QStringLiteral("</ZynForm>"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // The value runs up to the closing tag of its own name, so both "<b>" and the incomplete
    // "</Aperto" belong to the title and are printed.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Prova <b> </Aperto")));
}

TEST(KwelMail, LoginIsSentOnlyEncryptedOrToThisMachine)
{
    struct Caso {
        bool cifrata;
        const char* server;
        bool ammessa;
    };
    const Caso casi[] = {
        {false, "192.0.2.10", false},         // a server elsewhere without STARTTLS
        {false, "2001:db8::5", false},
        {false, "10.0.0.1", false},
        {true, "192.0.2.10", true},           // STARTTLS done, or the encrypted port
        {false, "127.0.0.1", true},           // this machine
        {false, "127.1.2.3", true},
        {false, "::1", true},
        {true, "::1", true},
        {false, "", false},                   // no address known
    };
    // An empty string gives a null QHostAddress, which must count as a server elsewhere.
    for (const Caso& c : casi)
        EXPECT_EQ(kwel::CredenzialiInviabili(c.cifrata, QHostAddress(QString::fromLatin1(c.server))), c.ammessa)
            << c.server << " cifrata " << c.cifrata;
}

// A line break in a field would end its SMTP command or header line and let the rest pass for
// another one. CR alone, LF alone and both together must each be refused.
TEST(KwelMail, LineBreaksInAddressesAndHeadersAreRefused)
{
    struct Caso {
        QString campo;
        QString valore;
        bool ammesso;
    };
    const Caso casi[] = {
        {QStringLiteral("indirizzo"), QStringLiteral("a@b.it\r\nRCPT TO:<x@y>"), false},
        {QStringLiteral("indirizzo"), QStringLiteral("a@b.it\nx"), false},
        {QStringLiteral("mittente"), QStringLiteral("m@b.it\rDATA"), false},
        {QStringLiteral("nome"), QStringLiteral("Magazzino\r\nBcc: x@y"), false},
        {QStringLiteral("oggetto"), QStringLiteral("DDT\nBcc: x@y"), false},
        {QStringLiteral("oggetto"), QStringLiteral("DDT n. 12 è pronto"), true},
        {QStringLiteral("indirizzo"), QStringLiteral("a@b.it; c@d.it"), true},
    };
    for (const Caso& c : casi) {
        // Starts from a message that is valid and changes one field, so a refusal is due to that
        // field. A recipient is added after a good one, which means the check has to go through
        // the whole list.
        kwel::MessaggioMail m;
        m.indirizzi << QStringLiteral("ok@example.com");
        m.mittenteIndirizzo = QStringLiteral("m@example.com");
        // The names must be those used in the table: one that matched no branch would leave the
        // message valid and make a case that expects refusal fail.
        if (c.campo == QLatin1String("indirizzo")) m.indirizzi << c.valore;
        if (c.campo == QLatin1String("mittente")) m.mittenteIndirizzo = c.valore;
        if (c.campo == QLatin1String("nome")) m.mittenteNome = c.valore;
        if (c.campo == QLatin1String("oggetto")) m.oggetto = c.valore;
        QString errore;
        EXPECT_EQ(kwel::VerificaMessaggio(m, &errore), c.ammesso) << c.valore.toStdString();
        EXPECT_EQ(errore.contains(QStringLiteral("contiene un a capo")), !c.ammesso) << errore.toStdString();
        // The error may quote the value refused, so the line breaks have to be replaced there too.
        EXPECT_FALSE(errore.contains(QLatin1Char('\n')) || errore.contains(QLatin1Char('\r')));
    }
}

// A recipient is one plain address: a crafted one that would add a key to
// the mail program's compose argument (an attachment of any local file) is
// refused, naming it, and no program starts; plain addresses reach the
// program inside the argument's quotes.
TEST(KwelMail, RecipientsAreCheckedBeforeTheMailProgramStarts)
{
    testing_support::TempFolder t;
    // The script below plays the mail program and writes its arguments here, one a line. While
    // this file is missing, no program has run to its end.
    const QString registro = t.file(QStringLiteral("argomenti.txt"));
    const QString programma = t.file(QStringLiteral("thunderbird-prova.sh"));
    {
        QFile f(programma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The arguments go to a temporary name first and mv then renames it, so the wait below
        // cannot find a file written halfway.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(registro).toUtf8());
    }
    // The script needs the execute permission to be started. The block above has closed it by now,
    // which also matters because Linux refuses to run a file still open for writing.
    QFile::setPermissions(programma, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // After the added key come a display name, a quoted local part, an equals sign in the domain,
    // a missing at sign, a doubled one and a space. The equals sign is refused after the at sign
    // only: the accepted address further down has one before it.
    const char* rifiutati[] = {"a@b.it',attachment='/etc/passwd", "Mario Rossi <m@b.it>", "\"m\"@b.it", "m@b.it=x",
                               "senza-chiocciola", "m@@b.it", "m @b.it"};
    for (const char* r : rifiutati) {
        kwel::MessaggioMail m;
        // The good address comes first, so checking just the first recipient would not be enough.
        m.indirizzi << QStringLiteral("ok@example.com") << QString::fromUtf8(r);
        m.oggetto = QStringLiteral("DDT");
        QString errore;
        EXPECT_FALSE(kwel::ApriProgrammaMail(programma, m, &errore)) << r;
        EXPECT_TRUE(errore.startsWith(QStringLiteral("Indirizzo \"")) && errore.contains(QStringLiteral("non valido")))
            << r << " -> " << errore.toStdString();
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(registro));

    kwel::MessaggioMail m;
    // One entry with two addresses: they must be split at the semicolon, trimmed, and joined again
    // with a comma in the argument.
    m.indirizzi << QStringLiteral("o.neill+ddt@example.com; ufficio=acquisti@example.it");
    // The subject stands between single quotes in the argument, so a straight apostrophe would end
    // it early. The expected argument has a typographic one in its place.
    m.oggetto = QStringLiteral("DDT dell'ufficio");
    QString errore;
    ASSERT_TRUE(kwel::ApriProgrammaMail(programma, m, &errore)) << errore.toStdString();
    // The program runs on its own after the call returns, so its record is awaited for at most 100
    // times 50 ms, five seconds.
    for (int i = 0; i < 100 && !QFile::exists(registro); ++i) QThread::msleep(50);
    QFile f(registro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList argomenti = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(argomenti.size(), 2) << argomenti.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(argomenti[0], QStringLiteral("-compose"));
    EXPECT_TRUE(argomenti[1].startsWith(QStringLiteral("to='o.neill+ddt@example.com,ufficio=acquisti@example.it',subject='DDT dell’ufficio'")))
        << argomenti[1].toStdString();
}

// The address must be refused before anything is said to the server: one command received would
// already be too much.
TEST(KwelMail, RecipientWithALineBreakSendsNothing)
{
    ServerSmtp smtp;
    kwel::MessaggioMail m;
    m.indirizzi << QStringLiteral("a@b.it\r\nRCPT TO:<x@y>");
    m.mittenteIndirizzo = QStringLiteral("m@example.com");
    m.oggetto = QStringLiteral("Prova");
    QString errore;
    EXPECT_FALSE(kwel::InviaSmtp({QStringLiteral("127.0.0.1"), smtp.porta(), QString(), QString()}, m, &errore, 2000));
    // CR and LF are each replaced by a question mark in the quoted address, hence the two in a
    // row.
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Indirizzo \"a@b.it??RCPT TO:<x@y>\" non valido"))) << errore.toStdString();
    // Gives pending events their turn, so a connection that had been opened could still show up in
    // the list of commands.
    QCoreApplication::processEvents();
    EXPECT_TRUE(smtp.comandi.isEmpty()) << smtp.comandi.join(QLatin1Char('|')).toStdString();
}

// Without FileExport the library chooses the file itself. Two identical requests must give two
// files, so the title alone cannot be the name, and a file made for a mail must not outlive the
// sending.
TEST(Kwel, TemporaryExportsAreTheUsersOwnAndEachHasItsName)
{
    Ambiente a;
    plat::ScriptedMessages messaggi;
    testing_support::TempFolder temp;
    // No export file named: the PDF goes to a new file of the private folder.
    const QString richiesta = QStringLiteral("<ZynForm>") + tag(QStringLiteral("TitoloStampa"), QStringLiteral("Stampa")) +
                              tag(QStringLiteral("PercorsoTemporaneo"), temp.path()) +
                              tag(QStringLiteral("GeneraSoloPDF"), QStringLiteral("1")) + QStringLiteral("</ZynForm>");
    a.richiesta(richiesta);
    a.richiesta(richiesta);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // Derives the private folder from the same base path that the request passes as
    // PercorsoTemporaneo, so the test looks where the library writes.
    const QString cartella = plat::privateTempFolder(temp.path());
    // Equal to mode 0700. Qt reports the rights of the owner and those of the current user
    // separately, and here they are the same person, so both sets of flags appear. The files below
    // are checked for 0600 in the same way.
    EXPECT_EQ(QFile::permissions(cartella), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                                QFile::WriteUser | QFile::ExeUser);
    const QStringList file = QDir(cartella).entryList(QDir::Files);
    ASSERT_EQ(file.size(), 2) << file.join(QLatin1Char('|')).toStdString();
    for (const QString& f : file) {
        EXPECT_TRUE(f.startsWith(QStringLiteral("Stampa_")) && f.endsWith(QStringLiteral(".pdf"))) << f.toStdString();
        EXPECT_EQ(QFile::permissions(QDir(cartella).filePath(f)),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        EXPECT_TRUE(pdfText(QDir(cartella).filePath(f)).contains(QStringLiteral("Stampa")));
    }
    // Nothing may lie directly in the shared folder, where the private permissions would not cover
    // it.
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());

    // Mailed by the library itself: the attachment made for the mail goes
    // once the mail is sent.
    ServerSmtp smtp;
    // The PDFs of the first part are removed, so the empty folder expected at the end speaks of
    // the mail's attachment alone.
    for (const QString& f : file) QFile::remove(QDir(cartella).filePath(f));
    // No FileExport again: the attachment is a temporary file of the library's own, unlike the
    // named PDF of the print session mailed above, which stays.
    a.richiesta(QStringLiteral("<ZynForm>") + tag(QStringLiteral("TitoloStampa"), QStringLiteral("Stampa")) +
                tag(QStringLiteral("PercorsoTemporaneo"), temp.path()) + tag(QStringLiteral("MailConPDFDiretta"), QStringLiteral("1")) +
                tag(QStringLiteral("IndirizzoMail"), QStringLiteral("cliente@example.com")) +
                tag(QStringLiteral("UsaApplicativoMailDiDefault"), QStringLiteral("0")) +
                tag(QStringLiteral("Mail_MittenteIndirizzo"), QStringLiteral("magazzino@example.com")) +
                tag(QStringLiteral("Mail_Smtp"), QStringLiteral("127.0.0.1")) +
                tag(QStringLiteral("Mail_SmtpPorta"), QString::number(smtp.porta())) + QStringLiteral("</ZynForm>"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(smtp.messaggi.size(), 1);
    EXPECT_TRUE(QDir(cartella).entryList(QDir::Files).isEmpty());
}

// A direct print goes to the queue the request names, not to the user's
// default one, and the program's environment stays as it was.
class KwelStampante : public testing_support::SuiteServerStampa {
protected:
    // Runs once before the tests of this suite and starts a print server with two queues, so that
    // a job can be told to have gone to one and not to the other.
    static void SetUpTestSuite() { AvviaServer({"predefinita", "documenti"}); }
};

TEST_F(KwelStampante, ADirectPrintGoesToTheQueueOfTheRequest)
{
    // The default is deliberately not the queue requested below: a job that lost its queue name
    // would end up here and be noticed.
    ASSERT_TRUE(plat::print::setDefaultPrinter(QStringLiteral("predefinita")));
    // LPDEST takes precedence over the configured default printer, so one inherited from the shell
    // would disturb the test. It must also be unset for the last check to mean anything.
    qunsetenv("LPDEST");
    Ambiente a;
    a.inst.companyExec(QStringLiteral("CREATE TABLE ARTPROVA (CODICE VARCHAR(10), DESCRIZIONE VARCHAR(40))"));
    a.inst.companyExec(QStringLiteral("INSERT INTO ARTPROVA VALUES ('A1', 'Vite M4')"));
    // NascondiOpzioniPrint keeps the options out of the way, as nobody is there to answer them.
    // Stampante names the queue for this one request.
    a.richiesta(QStringLiteral("<ZynForm>") + tag(QStringLiteral("SQLStampa"), QStringLiteral("SELECT * FROM ARTPROVA")) +
                tag(QStringLiteral("NomeReport"), a.file(QStringLiteral("manca.lst"))) +
                tag(QStringLiteral("TitoloStampa"), QStringLiteral("Articoli")) +
                tag(QStringLiteral("NascondiOpzioniPrint"), QStringLiteral("1")) +
                tag(QStringLiteral("Stampante"), QStringLiteral("documenti")) +
                tag(QStringLiteral("StampaDiretta"), QStringLiteral("1")) + QStringLiteral("</ZynForm>"));
    EXPECT_GT(cups_->waitOutput(QStringLiteral("documenti"), 100).size(), 100);
    EXPECT_TRUE(cups_->waitOutput(QStringLiteral("predefinita"), 1, 500).isEmpty());
    // The queue must reach the job without going through the environment, which the whole process
    // shares: a value left there would steer later prints too.
    EXPECT_FALSE(qEnvironmentVariableIsSet("LPDEST"));
}
