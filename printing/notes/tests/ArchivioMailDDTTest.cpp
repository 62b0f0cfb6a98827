// The transport note's PDF archive with its attachment records, the mail
// data of both mails (also through the report library to a loopback SMTP
// server) and the CSV copy.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/report/ReportLayout.h"
#include "printing/core/MailDocumento.h"
#include "printing/notes/tests/StampaDDTProva.h"
#include "testing/core/TempDir.h"
#include "testing/servers/ServerSmtp.h"

using namespace warf;
using testing_support::TempFolder;

namespace {

// Each test works on its own archive folder and mail folder, both temporary. Settings and rows are
// changed through SQL, so the tests call rinfresca() before the dialog is to see them.
class ArchivioMailDDT : public testing_support::StampaDDTProva {
protected:
    void SetUp() override
    {
        StampaDDTProva::SetUp();
        // Base path 1 is the archive folder. The settings below refer to it by this id, and the
        // expected file rows start with it.
        sql(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO) VALUES (1, '%1')").arg(archivio.path()));
        scriviFileRichiesti();
    }
    // The PDF archive of outgoing notes: base 1, the partial folder (made),
    // the organisation and the offset.
    void archivioPDF(const QString& parziale, const char* organizzazione, const char* offset = "0")
    {
        // With an empty parziale the files land straight under the base path, as in
        // "1000/DDT2025_5.pdf". Organisation "1" files by year, month and day, "0" by the party's
        // code. The offset is the age in days up to which a note's existing file may be written
        // again.
        impostazione(QStringLiteral("AbilitaGenPDFDDT"), QStringLiteral("1"));
        impostazione(QStringLiteral("IDPercorsoPDFDDT"), QStringLiteral("1"));
        if (!parziale.isEmpty()) {
            impostazione(QStringLiteral("PercorsoParPDFDDT"), parziale);
            QDir().mkpath(archivio.file(parziale));
        }
        impostazione(QStringLiteral("OrganizzazionePDFDDT"), QString::fromLatin1(organizzazione));
        impostazione(QStringLiteral("OffsetPDFDDT"), QString::fromLatin1(offset));
    }
    qint64 notaConRiga(const QString& numero, const QDate& data)
    {
        const qint64 id = nota(false, numero, data);
        // Two pieces at a price of 5, enough for the note to have something to print.
        riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 2, 5);
        return id;
    }
    // The files' rows as "base|partial|name|kind", by id.
    QString fileArchivio()
    {
        QStringList l;
        const int n = val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")).toInt();
        // val gives back one value, so the rows are fetched one at a time by position. Both places
        // of the ROWS clause take the same number, and sorting by ID lists the files in the order
        // they were recorded.
        for (int i = 1; i <= n; ++i)
            l << val(QStringLiteral("SELECT PERCORSOBASE || '|' || COALESCE(PERCORSOPARZIALE, '') || '|' || NOMEFILE || '|' || TIPO "
                                    "FROM DOCESTERNI ORDER BY ID ROWS %1 TO %1").arg(i));
        return l.join(QLatin1Char(';'));
    }
    int collegamenti(qint64 id)
    {
        // The type is part of the condition because a link's number alone does not say which kind
        // of document it belongs to.
        return val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = %1 AND TIPOCOLLEGAMENTO = 'DDT'").arg(id))
            .toInt();
    }
    TempFolder archivio, temp;
};

// ------------------------------------------------------------------ archive

TEST_F(ArchivioMailDDT, ArchiveByDateRecordsThePathAndLinksTheNoteOnce)
{
    // The number holds a slash on purpose: it cannot stand in a file name, so 7/C has to become
    // 7_C. The fixed date makes the folder 2025/01/14 predictable.
    const qint64 id = notaConRiga(QStringLiteral("7/C"), QDate(2025, 1, 14));
    // The offset of 100000 days keeps this fixed date inside the rewriting window whenever the
    // test runs. With a small one the second print would leave the existing file alone.
    archivioPDF(QStringLiteral("Bolle"), "1", "100000");
    rinfresca();
    TStDDTForm& d = dialogo(id);
    d.ButtonAnteprima->click();
    ASSERT_EQ(richieste.size(), 1);
    const QString pdf = archivio.file(QStringLiteral("Bolle/2025/01/14/DDT2025_7_C.pdf"));
    EXPECT_EQ(tag(richieste[0], "GeneraPDFStorico"), QStringLiteral("1"));
    EXPECT_EQ(tag(richieste[0], "FilePDFStorico"), pdf);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(fileArchivio(), QStringLiteral("1|Bolle/2025/01/14|DDT2025_7_C.pdf|2"));
    // The link is numbered within the note, starting at 1, and carries the customer's code and a
    // description in which the number appears in its file name form.
    EXPECT_EQ(val(QStringLiteral("SELECT NRIGA || '|' || CODICECLIENTE || '|' || DESCRIZIONE || '|' || IDDOCESTERNO FROM DOCESTERNICOLL "
                                 "WHERE RIFCOLLEGAMENTO = %1").arg(id)),
              QStringLiteral("1|1000|Data doc.: 14/01/2025 Num. doc.: 7_C|") + val(QStringLiteral("SELECT MAX(ID) FROM DOCESTERNI")));
    EXPECT_EQ(val(QStringLiteral("SELECT OPERATOREINSERIMENTO FROM DOCESTERNI")), QString::number(utente));
    // A new file row has no update time. That lets the next print be told apart from the first by
    // this column alone.
    EXPECT_TRUE(val(QStringLiteral("SELECT DATAORAULTIMOAGGIORNAMENTO FROM DOCESTERNI")).isEmpty());

    // Printed again: the row gets its update, the note no second link.
    d.ButtonStampa->click();
    EXPECT_EQ(tag(richieste.last(), "FilePDFStorico"), pdf);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("1"));
    EXPECT_FALSE(val(QStringLiteral("SELECT DATAORAULTIMOAGGIORNAMENTO FROM DOCESTERNI")).isEmpty());
    EXPECT_EQ(collegamenti(id), 1);
    // Actions without the archive tags record nothing.
    d.ButtonStampaMultiOpz->click();
    d.ButtonEdita->click();
    EXPECT_FALSE(richieste.last().contains(QStringLiteral("GeneraPDFStorico")));
    EXPECT_EQ(collegamenti(id), 1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();

    // Without the date organisation: the party's folder; the name rule adds the party.
    sql(QStringLiteral("UPDATE TABX SET TESTO = '0' WHERE NOME = 'OrganizzazionePDFDDT'"));
    impostazione(QStringLiteral("RegolaNomePDFDDT"), QStringLiteral("1"));
    rinfresca();
    // The dialog is asked for again so that its set-up reads the changed organisation and name
    // rule.
    TStDDTForm& e = dialogo(id);
    EXPECT_TRUE(e.GeneraPDFDDT_F2());
    EXPECT_EQ(tag(richieste.last(), "FileExport"), archivio.file(QStringLiteral("Bolle/1000/DDT2025_7_C_Rossi_Spa.pdf")));
    EXPECT_EQ(tag(richieste.last(), "GeneraSoloPDF"), QStringLiteral("1"));
    // A different folder and name make a second file row. The first one stays, and its file is not
    // moved.
    EXPECT_EQ(fileArchivio(), QStringLiteral("1|Bolle/2025/01/14|DDT2025_7_C.pdf|2;1|Bolle/1000|DDT2025_7_C_Rossi_Spa.pdf|2"));
    // The inner query sorts, and LIST joins the sorted numbers. The second link continues the
    // note's numbering with 2.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA) FROM (SELECT NRIGA FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = %1 ORDER BY NRIGA)")
                      .arg(id)),
              QStringLiteral("1,2"));
    // The PDF into a folder of the caller's, named after the note alone.
    TempFolder cartella;
    EXPECT_TRUE(e.GeneraPDFDDT_F(cartella.path()));
    EXPECT_EQ(tag(richieste.last(), "FileExport"), cartella.file(QStringLiteral("DDT2025_7_C.pdf")));
    // Still two rows: a PDF written to a folder of the caller's choice is not recorded in the
    // archive.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("2"));
    // The archive switched off: the PDF-only generator has nothing to do.
    sql(QStringLiteral("UPDATE TABX SET TESTO = '0' WHERE NOME = 'AbilitaGenPDFDDT'"));
    rinfresca();
    // The count is taken before the call, so an unchanged size proves that no request went out.
    const int prima = richieste.size();
    EXPECT_FALSE(dialogo(id).GeneraPDFDDT_F2());
    EXPECT_EQ(richieste.size(), prima);
}

TEST_F(ArchivioMailDDT, AnOlderPdfIsWrittenAgainOnlyWithinTheOffset)
{
    // The date follows the clock because the offset is measured from today: yesterday's note is
    // one day old, outside an offset of 0 and inside an offset of 1.
    const QDate ieri = QDate::currentDate().addDays(-1);
    const qint64 id = notaConRiga(QStringLiteral("5"), ieri);
    archivioPDF(QString(), "0", "0");
    const QString nome = QStringLiteral("DDT%1_5.pdf").arg(ieri.year());
    QDir().mkpath(archivio.file(QStringLiteral("1000")));
    // The file and its row are both set up by hand, so that the dialog meets an archive filled
    // earlier.
    ASSERT_FALSE(archivio.write(QStringLiteral("1000/") + nome, "vecchio").isEmpty());
    sql(QStringLiteral("INSERT INTO DOCESTERNI (ID, PERCORSOBASE, PERCORSOPARZIALE, NOMEFILE, TIPO) "
                       "VALUES (GEN_ID(IDDOCESTERNICOUNTER, 1), 1, '1000', '%1', 2)").arg(nome));
    rinfresca();
    dialogo(id).ButtonAnteprima->click();
    ASSERT_EQ(richieste.size(), 1);
    // The preview itself still went out, as the single request shows. What is missing are the
    // archive tags, so the old file stays as it is, and neither an update time nor a link is
    // written.
    EXPECT_FALSE(richieste[0].contains(QStringLiteral("GeneraPDFStorico")));
    EXPECT_FALSE(richieste[0].contains(QStringLiteral("FilePDFStorico")));
    EXPECT_TRUE(val(QStringLiteral("SELECT DATAORAULTIMOAGGIORNAMENTO FROM DOCESTERNI")).isEmpty());
    EXPECT_EQ(collegamenti(id), 0);

    // One day of offset now covers yesterday's note. The same file is written again, its existing
    // row gets the update time, and the note receives its first link.
    sql(QStringLiteral("UPDATE TABX SET TESTO = '1' WHERE NOME = 'OffsetPDFDDT'"));
    rinfresca();
    dialogo(id).ButtonAnteprima->click();
    EXPECT_EQ(tag(richieste.last(), "FilePDFStorico"), archivio.file(QStringLiteral("1000/") + nome));
    EXPECT_FALSE(val(QStringLiteral("SELECT DATAORAULTIMOAGGIORNAMENTO FROM DOCESTERNI")).isEmpty());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("1"));
    EXPECT_EQ(collegamenti(id), 1);
}

TEST_F(ArchivioMailDDT, TwoPartiesFilesOfOneNameHaveRowsOfTheirOwn)
{
    const QDate oggi = QDate::currentDate();
    const qint64 uno = notaConRiga(QStringLiteral("7/C"), oggi);
    const qint64 due = notaConRiga(QStringLiteral("7/C"), oggi);
    // Same number and same date, so both notes produce the same file name. The party's folder is
    // all that keeps the two files apart.
    sql(QStringLiteral("UPDATE DDT SET CODICECLIENTE = '1500' WHERE ID = %1").arg(due));
    archivioPDF(QString(), "0");
    rinfresca();
    dialogo(uno).ButtonAnteprima->click();
    dialogo(due).ButtonAnteprima->click();
    const QString nome = QStringLiteral("DDT%1_7_C.pdf").arg(oggi.year());
    // Both rows show one name under different partial paths. Looking a file up by name alone would
    // have joined them in a single row.
    EXPECT_EQ(fileArchivio(), QStringLiteral("1|1000|%1|2;1|1500|%1|2").arg(nome));
    // Each note's link points at its own party's file.
    for (const auto& [id, parte] : {std::pair{uno, "1000"}, std::pair{due, "1500"}})
        EXPECT_EQ(val(QStringLiteral("SELECT D.PERCORSOPARZIALE FROM DOCESTERNICOLL C JOIN DOCESTERNI D ON D.ID = C.IDDOCESTERNO "
                                     "WHERE C.RIFCOLLEGAMENTO = %1").arg(id)),
                  QString::fromLatin1(parte));
}

TEST_F(ArchivioMailDDT, RowsOfAFileTheLibraryDidNotWriteAreTakenBack)
{
    const qint64 id = notaConRiga(QStringLiteral("8"), QDate::currentDate());
    archivioPDF(QString(), "0");
    rinfresca();
    // From here on the print request is accepted but leaves no file behind, as when the library
    // fails to export.
    scriveFile = false;
    TStDDTForm& d = dialogo(id);
    d.ButtonAnteprima->click();
    ASSERT_EQ(richieste.size(), 1);
    // The request did ask for the archive PDF, so the empty tables below come from the check after
    // the print and not from a skipped archive step.
    EXPECT_EQ(tag(richieste[0], "GeneraPDFStorico"), QStringLiteral("1"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("0"));
    EXPECT_EQ(collegamenti(id), 0);
    // Fails only if the call reports success while a file row remains. A false result, or a true
    // one with an empty table, both pass.
    EXPECT_FALSE(d.GeneraPDFDDT_F2() && val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")) != QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("0"));

    // A file that was there already: its row and its update stay, the new link goes.
    const QString nome = QStringLiteral("DDT%1_8.pdf").arg(QDate::currentDate().year());
    // Now a file exists before the print. Its presence is what keeps the row, even though the
    // library writes nothing this time either.
    ASSERT_FALSE(archivio.write(QStringLiteral("1000/") + nome, "vecchio").isEmpty());
    sql(QStringLiteral("INSERT INTO DOCESTERNI (ID, PERCORSOBASE, PERCORSOPARZIALE, NOMEFILE, TIPO) "
                       "VALUES (GEN_ID(IDDOCESTERNICOUNTER, 1), 1, '1000', '%1', 2)").arg(nome));
    rinfresca();
    d.ButtonStampa->click();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("1"));
    EXPECT_FALSE(val(QStringLiteral("SELECT DATAORAULTIMOAGGIORNAMENTO FROM DOCESTERNI")).isEmpty());
    EXPECT_EQ(collegamenti(id), 0);
}

// ------------------------------------------------------------------ mail

TEST_F(ArchivioMailDDT, AnIncompleteAccountWarnsAndSendsNothing)
{
    const qint64 id = notaConRiga(QStringLiteral("3"), QDate::currentDate());
    // Just the description and the password are set, and conto() is not called, so the account
    // remains incomplete.
    impostazione(QStringLiteral("DescrAccountSegnala"), QStringLiteral("Magazzino"));
    impostazione(QStringLiteral("PasswordSegnala"), QString::fromLatin1(kPassword));
    rinfresca();
    dialogo(id).ButtonMailConPdf->click();
    EXPECT_TRUE(richieste.isEmpty());
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_EQ(messaggi.texts().first(), TestoParametriMailIncompleti());
    EXPECT_TRUE(messaggi.texts().first().startsWith(
        QStringLiteral("Come opzione \"Applicazione da usare per l'invio mail\" è stata scelta \"Usa Combit\".\n")));
    // The warning is about the account's settings, so it must not quote the password among them.
    EXPECT_FALSE(messaggi.texts().first().contains(QString::fromLatin1(kPassword)));
}

TEST_F(ArchivioMailDDT, RecipientsSubjectBodyAndTheAttachedFile)
{
    const qint64 id = notaConRiga(QStringLiteral("3/D"), QDate(2025, 2, 20));
    // With the invoice address empty, the mail is expected to go to the customer's general
    // address, although MailDefDDT names the invoice one.
    sql(QStringLiteral("UPDATE CLIENTI SET EMAIL = 'rossi@example.com', MAILFATTURAZIONE = NULL WHERE CODICE = '1000'"));
    rinfresca();
    // The agents' table gets its address column when the mail first needs it.
    sql(QStringLiteral("INSERT INTO AGENTI (CODICE, RAGSOC) VALUES ('A01', 'Luca Bianchi')"));
    sql(QStringLiteral("UPDATE DDT SET AGENTE = 'A01' WHERE ID = %1").arg(id));
    conto();
    impostazione(QStringLiteral("MailDefDDT"), QStringLiteral("Mail fatture"));
    impostazione(QStringLiteral("MailAggDDT"), QStringLiteral("Mail agente documento"));
    impostazione(QStringLiteral("MailPerConoscenza"), QStringLiteral("ufficio@example.com"));
    // <NUMERO> is not among the mail's tags, unlike <NUMERODOC> in the body. This is what empties
    // the subject and brings up the warning further down.
    impostazione(QStringLiteral("OggettoMailDDT"), QStringLiteral("DDT <NUMERO>"));
    // The body is stored in the MEMO column, so it is inserted directly.
    sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'CorpoMailDDT', "
                       "'Documento <NUMERODOC> del <DATADOC>')"));
    // The number and date go in before the extension: Bolla.pdf becomes Bolla_3_D_20_02_2025.pdf.
    impostazione(QStringLiteral("NomeFilePDFDDT"), QStringLiteral("Bolla.pdf"));
    impostazione(QStringLiteral("AggNumDataNomeFilePDFDDT"), QStringLiteral("1"));
    impostazione(QStringLiteral("PercorsoFilePDFDDT"), QStringLiteral("Pdf"));
    // The relative folder "Pdf" is resolved against this directory, which keeps the attachments
    // inside the test's own folder.
    parametro(QStringLiteral("TempDir"), temp.path());
    rinfresca();
    TStDDTForm& d = dialogo(id);
    // The first mail finds the agents without an address column.
    d.ButtonMailConPdf->click();
    ASSERT_EQ(richieste.size(), 1);
    // The agent is left out without stopping the mail, since no address is known for him yet.
    EXPECT_EQ(tag(richieste[0], "IndirizzoMail"), QStringLiteral("rossi@example.com;ufficio@example.com"));
    rinfresca();
    // This statement works only after the first mail, which added the EMAIL column to the table.
    sql(QStringLiteral("UPDATE AGENTI SET EMAIL = 'luca@example.com' WHERE CODICE = 'A01'"));
    rinfresca();
    messaggi.clear();
    d.ButtonMailConPdf->click();
    ASSERT_EQ(richieste.size(), 2);
    // The reference points into the list and may dangle once another request is appended, so it
    // must not be used after the next click.
    const QString& r = richieste[1];
    // The order is part of the expectation: the customer, then the agent, then the copy address,
    // parted by semicolons.
    EXPECT_EQ(tag(r, "IndirizzoMail"), QStringLiteral("rossi@example.com;luca@example.com;ufficio@example.com"));
    // A subject with a tag the mail does not know: warned, sent empty.
    EXPECT_TRUE(r.contains(QStringLiteral("<OggettoMail></OggettoMail>")));
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().first().endsWith(QStringLiteral("nelle impostazioni di invio mail")));
    EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Rilevata presenza di caratteri non validi (\"<\", \">\")\n")));
    EXPECT_EQ(tag(r, "CorpoMail"), QStringLiteral("Documento 3/D del 20/02/2025"));
    const QString allegato = temp.path() + QStringLiteral("/Pdf/Bolla_3_D_20_02_2025.pdf");
    EXPECT_EQ(tag(r, "FileExport"), allegato);
    // The test did not create this folder, so the dialog must have made it before asking for the
    // export.
    EXPECT_TRUE(QFileInfo(temp.file(QStringLiteral("Pdf"))).isDir());
    EXPECT_EQ(tag(r, "UsaApplicativoMailDiDefault"), QStringLiteral("0"));
    EXPECT_EQ(tag(r, "Mail_MittenteNome"), QStringLiteral("Magazzino"));
    EXPECT_EQ(tag(r, "Mail_UserName"), QStringLiteral("utente"));
    EXPECT_EQ(tag(r, "Mail_Password"), QString::fromLatin1(kPassword));
    EXPECT_EQ(tag(r, "Mail_SmtpPorta"), QStringLiteral("2525"));
    EXPECT_EQ(tag(r, "TabXInizializzato"), QStringLiteral("1"));

    // The spreadsheet mail attaches the same name without ".pdf".
    d.ButtonMailConXls->click();
    EXPECT_EQ(tag(richieste.last(), "FileExport"), temp.path() + QStringLiteral("/Pdf/Bolla_3_D_20_02_2025"));
    // Another application sends it: no account in the request.
    sql(QStringLiteral("UPDATE TABX SET TESTO = '1' WHERE NOME = 'AppInvioMail'"));
    impostazione(QStringLiteral("AppInvioMail"), QStringLiteral("1"));
    // Clearing the server leaves the account incomplete again. The mail must go out all the same,
    // because the account is not needed when another application sends it.
    sql(QStringLiteral("UPDATE TABX SET TESTO = NULL WHERE NOME = 'SmtpSegnala'"));
    rinfresca();
    d.ButtonMailConPdf->click();
    const QString& senza = richieste.last();
    EXPECT_EQ(tag(senza, "UsaApplicativoMailDiDefault"), QStringLiteral("1"));
    for (const char* t : {"Mail_MittenteNome", "Mail_MittenteIndirizzo", "Mail_UserName", "Mail_Password", "Mail_Smtp", "Mail_SmtpPorta"})
        EXPECT_FALSE(senza.contains(QLatin1Char('<') + QLatin1String(t) + QLatin1Char('>'))) << t;
}

TEST_F(ArchivioMailDDT, TheReportLibraryMailsThePdfToTheLoopbackServer)
{
    // The server listens on a port of its own, which conto() receives below as the account's port.
    testing_support::ServerSmtp smtp;
    ASSERT_TRUE(QFile::copy(cartellaBin() + QStringLiteral("/Kwel.so"), inst.programFolder() + QStringLiteral("Kwel.so")));
    // Requests now reach the real report library copied above, so the result is judged by what the
    // server received and by the files on disk.
    InvioStampaSostituibile() = [](int utente, const QString& testo) { return ChiamaShowKwel11UniFormD(utente, 0, testo); };
    const qint64 id = notaConRiga(QStringLiteral("3/D"), QDate::currentDate());
    sql(QStringLiteral("UPDATE CLIENTI SET EMAIL = 'rossi@example.com' WHERE CODICE = '1000'"));
    conto(QString::number(smtp.porta()));
    impostazione(QStringLiteral("OggettoMailDDT"), QStringLiteral("DDT <NUMERODOC>"));
    impostazione(QStringLiteral("NomeFilePDFDDT"), QStringLiteral("Bolla.pdf"));
    impostazione(QStringLiteral("AggNumDataNomeFilePDFDDT"), QStringLiteral("1"));
    impostazione(QStringLiteral("PercorsoFilePDFDDT"), QStringLiteral("Pdf"));
    archivioPDF(QString(), "0");
    parametro(QStringLiteral("TempDir"), temp.path());
    rinfresca();
    TStDDTForm& d = dialogo(id);
    // The note's layout, as an installation has it (a relative path is the
    // program folder's).
    plat::report::ReportLayout modello;
    // A single column is enough for the library to export a PDF.
    modello.columns = {{QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), 80, 0}};
    const QString layout = QFileInfo(d.PercorsoReport).isRelative() ? inst.programFolder() + d.PercorsoReport : d.PercorsoReport;
    QDir().mkpath(QFileInfo(layout).path());
    ASSERT_TRUE(modello.save(layout)) << layout.toStdString();
    d.ButtonMailConPdf->click();
    // This has to be an assertion that stops the test, because first() below needs a message. On
    // failure it shows the SMTP dialogue and the dialog's own messages.
    ASSERT_EQ(smtp.messaggi.size(), 1) << smtp.comandi.join(QLatin1Char('|')).toStdString()
                                       << messaggi.texts().join(QLatin1Char('|')).toStdString();
    const QByteArray m = smtp.messaggi.first();
    EXPECT_TRUE(smtp.comandi.contains(QStringLiteral("RCPT TO:<rossi@example.com>")));
    // The known tag is replaced here, and the slash of the number survives in the subject. Only
    // the file name needs it turned into an underscore.
    EXPECT_TRUE(m.contains("Subject: DDT 3/D\r\n"));
    EXPECT_TRUE(m.contains("application/pdf"));
    const QString nome = QStringLiteral("Bolla_3_D_%1.pdf").arg(QDate::currentDate().toString(QStringLiteral("dd_MM_yyyy")));
    EXPECT_TRUE(m.contains(("filename=\"" + nome + "\"").toUtf8()));
    EXPECT_TRUE(QFile::exists(temp.path() + QStringLiteral("/Pdf/") + nome));
    // The archive's PDF written by the library: its row stays.
    EXPECT_TRUE(d.GeneraPDFDDT_F2());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(archivio.file(QStringLiteral("1000/DDT%1_3_D.pdf").arg(QDate::currentDate().year()))));
    // The password went to the server only: no file (but the settings'
    // archive it is read from), no message holds it.
    EXPECT_FALSE(messaggi.texts().join(QLatin1Char('|')).contains(QString::fromLatin1(kPassword)));
    // Hidden files and subfolders are searched as well, so that a request or log file left
    // anywhere in these four trees would be found.
    for (const QString& cartella : {inst.companyFolder(), inst.programFolder(), temp.path(), archivio.path()}) {
        QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // Libraries and database files are passed over, the latter because the settings
            // legitimately hold the password there. Files that cannot be opened are skipped too.
            if (f.fileName().endsWith(QStringLiteral(".so")) || f.fileName().endsWith(QStringLiteral(".fdb")) ||
                !f.open(QIODevice::ReadOnly))
                continue;
            EXPECT_FALSE(f.readAll().contains(kPassword)) << f.fileName().toStdString();
        }
    }
}

// ------------------------------------------------------------------ CSV

TEST_F(ArchivioMailDDT, TheCsvCopyIsWrittenWholeAndLinkedBeforeThePdf)
{
    const QDate oggi = QDate::currentDate();
    const qint64 id = nota(false, QStringLiteral("7/C"), oggi);
    // The semicolon and the line break would split the CSV record. They are expected back as a
    // comma and a blank: "Riga, uno seconda".
    riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Riga; uno\nseconda"), 2.25, 4);
    // The accented letter checks the encoding: the file must hold it as the single byte E8, as
    // Latin-1 does, and not as the two bytes of UTF-8.
    riga(false, id, 2, QStringLiteral("ART1"), QString::fromUtf8("Caffè"), 3, 8);
    // A text row without an article or amounts must leave its number fields empty instead of
    // showing zeros.
    riga(false, id, 3, QString(), QStringLiteral("Nota"), 0, 0);
    // Three pieces at 8 make 24, and 21.6 is 10 percent less, the figure expected in the discount
    // column as 10,0.
    sql(QStringLiteral("UPDATE RIGHEDDT SET IMPORTO = 21.6, UDM = 'PA' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    // Three decimals apply to the unit price, as in 4,000. The row amount keeps two: 2,25 at 4,000
    // gives 9,00.
    impostazione(QStringLiteral("Decimali"), QStringLiteral("3"));
    impostazione(QStringLiteral("AbilitaGenCSVDDT"), QStringLiteral("1"));
    archivioPDF(QString(), "0");
    rinfresca();
    dialogo(id).ButtonAnteprima->click();
    const QString nome = QStringLiteral("DDT%1_7_C").arg(oggi.year());
    QFile f(archivio.file(QStringLiteral("1000/") + nome + QStringLiteral(".csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = oggi.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    // The whole file is compared byte by byte, so the header, the decimal commas and the CR LF
    // line ends are all fixed by this text.
    EXPECT_EQ(f.readAll(), QByteArray("DataDoc;NumeroDoc;CodiceArticolo;Descrizione;Quantita;UDM;PrezzoUnitario;Sconto;Importo\r\n") +
                               data + ";7/C;ART1;Riga, uno seconda;2,25;;4,000;;9,00\r\n" +
                               data + ";7/C;ART1;Caff\xe8;3;PA;8,000;10,0;21,60\r\n" +
                               data + ";7/C;;Nota;;;;;\r\n");
    // The CSV is linked first, the PDF after it.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(X) FROM (SELECT C.NRIGA || ':' || D.NOMEFILE AS X FROM DOCESTERNICOLL C "
                                 "JOIN DOCESTERNI D ON D.ID = C.IDDOCESTERNO WHERE C.RIFCOLLEGAMENTO = %1 AND "
                                 "C.TIPOCOLLEGAMENTO = 'DDT' ORDER BY C.NRIGA)").arg(id)),
              QStringLiteral("1:%1.csv,2:%1.pdf").arg(nome));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ArchivioMailDDT, AnOldCsvIsLeftAloneAndAFailedWriteIsReported)
{
    // Ten days old against an offset of 3, so the existing file is outside the rewriting window.
    const QDate vecchia = QDate::currentDate().addDays(-10);
    const qint64 id = notaConRiga(QStringLiteral("4"), vecchia);
    impostazione(QStringLiteral("AbilitaGenCSVDDT"), QStringLiteral("1"));
    // The CSV uses the base path and offset of the PDF settings, although the PDF archive itself
    // is not switched on here.
    impostazione(QStringLiteral("IDPercorsoPDFDDT"), QStringLiteral("1"));
    impostazione(QStringLiteral("OffsetPDFDDT"), QStringLiteral("3"));
    QDir().mkpath(archivio.file(QStringLiteral("1000")));
    const QString csv = archivio.write(QStringLiteral("1000/DDT%1_4.csv").arg(vecchia.year()), "vecchio");
    ASSERT_FALSE(csv.isEmpty());
    rinfresca();
    dialogo(id).ButtonStampa->click();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old content proves that the file was not replaced. No row is recorded for it either.
    EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("0"));
    EXPECT_EQ(richieste.size(), 1);   // the print goes on

    // Today's note whose file cannot be written (a folder holds its name).
    const qint64 oggi = notaConRiga(QStringLiteral("6"), QDate::currentDate());
    const QString bloccato = archivio.file(QStringLiteral("1000/DDT%1_6.csv").arg(QDate::currentDate().year()));
    // A folder under the file's name makes opening it for writing fail whatever rights the user
    // has, which removing write permission would not ensure.
    ASSERT_TRUE(QDir().mkpath(bloccato));
    rinfresca();
    dialogo(oggi).ButtonAnteprima->click();
    // Comparing the whole list also shows that the failure is reported just once, with the full
    // path.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Fallita creazione file CSV \"") + bloccato + QStringLiteral("\"")});
    // A CSV that could not be written must leave no file row behind.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("0"));
    // One request from each note: a failed CSV does not hold back the preview.
    EXPECT_EQ(richieste.size(), 2);
}

} // namespace
