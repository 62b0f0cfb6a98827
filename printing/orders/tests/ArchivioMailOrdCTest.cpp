// The customer order's PDF archive with its attachment records, the mail
// data of both mails (also through the report library to a loopback SMTP
// server) and the PDF export with its fax file.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/report/ReportLayout.h"
#include "printing/core/MailDocumento.h"
#include "printing/orders/StOrdCForm.h"
#include "printing/orders/tests/StampaOrdCProva.h"
#include "testing/core/TempDir.h"
#include "testing/servers/ServerSmtp.h"

using namespace warf;
using testing_support::TempFolder;

namespace {

// The tests share one pattern: rows and settings are written with SQL, rinfresca follows, then a
// new dialog is opened and a button clicked. The outcome is read from three places: the requests
// collected in richieste, the texts in messaggi, and the database or the two temporary folders. A
// setting changed without the refresh before the next dialog would break that pattern.
class ArchivioMailOrdC : public testing_support::StampaOrdCProva {
protected:
    void SetUp() override
    {
        StampaOrdCProva::SetUp();
        // Base path 1 is the temporary archive folder. The setting IDPercorsoPDFOrdC and the
        // PERCORSOBASE of the attachments below refer to it by this number.
        sql(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO) VALUES (1, '%1')").arg(archivio.path()));
        // MAILORDINI is left unset, so the mail tests first see the general address and only later
        // the order address.
        sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CODIVAABITUALE, EMAIL, FAX) "
                           "VALUES ('C0042', 'Verdi Srl', '22', 'verdi@prova.it', '02 778')"));
        parametro(QStringLiteral("TempDir"), temp.path());
        scriviFileRichiesti();
    }
    // The order 7/B of 12/03/2024 (or the date given) of C0042, one row.
    qint64 ordineC0042(const QDate& data = QDate(2024, 3, 12), const QString& numero = QStringLiteral("7/B"))
    {
        // The default number holds a slash, which cannot stand in a file name; the archive test
        // expects it as "7_B".
        const qint64 id = ordine(QStringLiteral("ORD"), numero, data, QStringLiteral("C0042"));
        rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Riga"), 1, 10);
        return id;
    }
    // The archive on: base 1, "Ordini" (made), the offset.
    void archivioPDF(const char* offset = "0")
    {
        impostazione(QStringLiteral("AbilitaGenPDFOrdC"), QStringLiteral("1"));
        impostazione(QStringLiteral("IDPercorsoPDFOrdC"), QStringLiteral("1"));
        impostazione(QStringLiteral("PercorsoParPDFOrdC"), QStringLiteral("Ordini"));
        // Only "Ordini" is made. The customer's folder C0042 is left out, so the first test also
        // shows that it comes into being during the print.
        QDir().mkpath(archivio.file(QStringLiteral("Ordini")));
        impostaOffset(offset);
    }
    void impostaOffset(const char* offset)
    {
        // The old row goes first, so that one value is left under this name when a test changes
        // the offset several times.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'OffsetPDFOrdC'"));
        impostazione(QStringLiteral("OffsetPDFOrdC"), QString::fromLatin1(offset));
    }
    QString fileArchivio()
    {
        // Gives one "base|folder|file|type" group per row in ID order, joined by ";". The COALESCE
        // matters: in Firebird a null folder would make the whole text null, and LIST would leave
        // that row out unnoticed.
        return val(QStringLiteral("SELECT LIST(X, ';') FROM (SELECT PERCORSOBASE || '|' || COALESCE(PERCORSOPARZIALE, '') || '|' || "
                                  "NOMEFILE || '|' || TIPO AS X FROM DOCESTERNI ORDER BY ID)"));
    }
    int collegamenti(qint64 id)
    {
        // The link type is part of the condition because RIFCOLLEGAMENTO alone does not tell which
        // kind of document the number belongs to.
        return val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = %1 AND TIPOCOLLEGAMENTO = 'OrdC'").arg(id))
            .toInt();
    }
    // A file of the archive linked to the order at line `nriga`.
    void allegato(qint64 id, int nriga, const QString& nome)
    {
        sql(QStringLiteral("INSERT INTO DOCESTERNI (ID, PERCORSOBASE, PERCORSOPARZIALE, NOMEFILE, TIPO) "
                           "VALUES (GEN_ID(IDDOCESTERNICOUNTER, 1), 1, 'Altri', '%1', 2)").arg(nome));
        // GEN_ID with step 0 reads the counter without moving it, so it returns the ID the
        // statement above has just used. The two inserts must stay together and in this order.
        // Only the records are made, no file is written to the disk.
        sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, IDDOCESTERNO, NRIGA, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) "
                           "VALUES (GEN_ID(IDDOCESTERNICOLLCOUNTER, 1), GEN_ID(IDDOCESTERNICOUNTER, 0), %1, 'OrdC', %2)")
                .arg(nriga)
                .arg(id));
    }

    TempFolder archivio, temp;
};

// ------------------------------------------------------------------ archive

TEST_F(ArchivioMailOrdC, ThePrintArchivesThePdfInTheCustomersFolderAndLinksItOnce)
{
    const qint64 id = ordineC0042();
    archivioPDF();
    allegato(id, 1, QStringLiteral("disegno.pdf"));
    rinfresca();
    TStOrdCForm& d = dialogoOrdC(id);
    d.ButtonAnteprima->click();
    ASSERT_EQ(richieste.size(), 1);
    // The path is base folder, configured subfolder, customer code; the name is "OrdC", the year
    // of the order, then its number with the slash replaced.
    const QString pdf = archivio.file(QStringLiteral("Ordini/C0042/OrdC2024_7_B.pdf"));
    EXPECT_EQ(tag(richieste[0], "GeneraPDFStorico"), QStringLiteral("1"));
    EXPECT_EQ(tag(richieste[0], "FilePDFStorico"), pdf);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(fileArchivio(), QStringLiteral("1|Altri|disegno.pdf|2;1|Ordini/C0042|OrdC2024_7_B.pdf|2"));
    // The highest ID picks the PDF's record, which was added after the drawing.
    EXPECT_EQ(val(QStringLiteral("SELECT NRIGA || '|' || CODICECLIENTE || '|' || DESCRIZIONE FROM DOCESTERNICOLL "
                                 "WHERE RIFCOLLEGAMENTO = %1 AND IDDOCESTERNO = (SELECT MAX(ID) FROM DOCESTERNI)").arg(id)),
              QStringLiteral("2|C0042|Data doc.: 12/03/2024 Num. doc.: 7_B"));
    // A second print: the row updated, no second link.
    d.ButtonStampa->click();
    // The preview archived this old order although the offset was already 0, because it had no PDF
    // yet. The offset holds back only the renewal of one that exists, which is why the same order
    // now gets no path.
    EXPECT_EQ(tag(richieste.last(), "FilePDFStorico"), QString());   // an order of 2024 is past the offset 0
    rinfresca();
    // 10000 days are a little over 27 years, so an order of March 2024 stays within the offset
    // until 2051, whatever day the test runs.
    impostaOffset("10000");
    rinfresca();
    TStOrdCForm& e = dialogoOrdC(id);
    e.ButtonStampa->click();
    EXPECT_EQ(tag(richieste.last(), "FilePDFStorico"), pdf);
    EXPECT_FALSE(val(QStringLiteral("SELECT DATAORAULTIMOAGGIORNAMENTO FROM DOCESTERNI WHERE NOMEFILE = 'OrdC2024_7_B.pdf'")).isEmpty());
    // The two links are the drawing and the PDF: the renewal has updated the record and added no
    // third link.
    EXPECT_EQ(collegamenti(id), 2);
    // Without a file written by the library, no new row stays.
    scriveFile = false;
    // Dated today, so that its age cannot be the reason for a missing record.
    const qint64 altro = ordineC0042(QDate::currentDate(), QStringLiteral("8"));
    rinfresca();
    dialogoOrdC(altro).ButtonAnteprima->click();
    EXPECT_EQ(tag(richieste.last(), "GeneraPDFStorico"), QStringLiteral("1"));
    EXPECT_EQ(collegamenti(altro), 0);
    // The two records left are those of the first order. The request did ask for the PDF, so the
    // new record is absent because no file appeared.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("2"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ArchivioMailOrdC, AnExistingPdfIsArchivedAgainWithinASixteenBitOffset)
{
    const QDate data = QDate::currentDate().addDays(-5);
    const qint64 id = ordineC0042(data, QStringLiteral("5"));
    // The year comes from the order's date and not from today, which makes a difference in the
    // first days of January.
    const QString nome = QStringLiteral("OrdC%1_5.pdf").arg(data.year());
    archivioPDF();
    QDir().mkpath(archivio.file(QStringLiteral("Ordini/C0042")));
    // The file and its record are both prepared, but no link to the order: the state of a PDF that
    // is already archived, where the offset decides.
    ASSERT_FALSE(archivio.write(QStringLiteral("Ordini/C0042/") + nome, "vecchio").isEmpty());
    sql(QStringLiteral("INSERT INTO DOCESTERNI (ID, PERCORSOBASE, PERCORSOPARZIALE, NOMEFILE, TIPO) "
                       "VALUES (GEN_ID(IDDOCESTERNICOUNTER, 1), 1, 'Ordini/C0042', '%1', 2)").arg(nome));
    // 70000 is not a 16-bit number: 0 days.
    for (const auto& [offset, archiviato] : {std::pair{"4", false}, std::pair{"70000", false}, std::pair{"x", false},
                                             std::pair{"5", true}}) {
        // The order is 5 days old: 4 is too short, 5 just reaches it, and "x" counts as 0 like the
        // number that does not fit. The archived case must stay last, since it fills the update
        // time and adds the link, which the cases before it expect to be missing.
        SCOPED_TRACE(offset);
        impostaOffset(offset);
        rinfresca();
        dialogoOrdC(id).ButtonAnteprima->click();
        EXPECT_EQ(tag(richieste.last(), "FilePDFStorico").isEmpty(), !archiviato);
        EXPECT_EQ(val(QStringLiteral("SELECT DATAORAULTIMOAGGIORNAMENTO FROM DOCESTERNI")).isEmpty(), !archiviato);
        EXPECT_EQ(collegamenti(id), archiviato ? 1 : 0);
    }
    // The four previews have worked on the one prepared record and added none.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("1"));
}

TEST_F(ArchivioMailOrdC, AFailingArchiveStatementStopsTheArchiveNotThePrint)
{
    const qint64 id = ordineC0042(QDate::currentDate());
    archivioPDF();
    // The trigger refuses every new link, so the archive fails at the link and not at the file's
    // record.
    sql(QStringLiteral("CREATE EXCEPTION E_PROVA 'collegamento rifiutato'"));
    sql(QStringLiteral("CREATE TRIGGER T_PROVA FOR DOCESTERNICOLL BEFORE INSERT AS BEGIN EXCEPTION E_PROVA; END"));
    rinfresca();
    dialogoOrdC(id).ButtonStampa->click();
    ASSERT_EQ(richieste.size(), 1);
    // The print still goes out, but without the tags that would have the PDF written.
    EXPECT_FALSE(richieste[0].contains(QStringLiteral("GeneraPDFStorico")));
    EXPECT_FALSE(richieste[0].contains(QStringLiteral("FilePDFStorico")));
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Errore interno durante la storicizzazione del file PDF da generare. Elaborazione interrotta")});
    // The file's record must not outlive the refused link, otherwise the archive would list a PDF
    // that was not made.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("0"));
    // Clears a file of this name from the working folder; when there is none the call just returns
    // false.
    QFile::remove(QStringLiteral("Errore.sql"));
}

// ------------------------------------------------------------------ mail

TEST_F(ArchivioMailOrdC, AnIncompleteAccountWarnsAndNothingIsFilledOrMarked)
{
    const qint64 id = ordineC0042();
    // Just three of the account's settings are given here; the other mail tests call conto()
    // instead.
    impostazione(QStringLiteral("DescrAccountSegnala"), QStringLiteral("Ufficio ordini"));
    impostazione(QStringLiteral("NomeAccountSegnala"), QStringLiteral("utente"));
    impostazione(QStringLiteral("PasswordSegnala"), QString::fromLatin1(kPassword));
    rinfresca();
    // Step 0 reads the counter without moving it. The same value after the click proves that no
    // number was drawn from it.
    const QString prima = val(QStringLiteral("SELECT GEN_ID(KWELCOUNTER, 0) FROM RDB$DATABASE"));
    dialogoOrdC(id).ButtonMailConPdf->click();
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(messaggi.texts(), QStringList{TestoParametriMailIncompleti()});
    EXPECT_EQ(val(QStringLiteral("SELECT GEN_ID(KWELCOUNTER, 0) FROM RDB$DATABASE")), prima);
    // A null STAMPATO counts as 0, so the check holds whether the column was never written or was
    // set to 0.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(STAMPATO, 0) FROM ORDC WHERE ID = %1").arg(id)), QStringLiteral("0"));
}

TEST_F(ArchivioMailOrdC, RecipientsSubjectBodyExportFileAndAttachments)
{
    const qint64 id = ordineC0042();
    conto();
    impostazione(QStringLiteral("MailPerConoscenza"), QStringLiteral("capo@prova.it"));
    impostazione(QStringLiteral("OggettoMailORDC"), QStringLiteral("Ordine <NUMERODOC> del <DATADOC>"));
    // The body is stored in MEMO, not in TESTO like the settings. Its <CLIENTE> is not replaced,
    // so angle brackets remain in the text, and the loop below expects an empty body and one
    // warning for it.
    sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'CorpoMailORDC', "
                       "'Gentile cliente, <CLIENTE>')"));
    impostazione(QStringLiteral("PercorsoFilePDFORDC"), QStringLiteral("Pdf"));
    impostazione(QStringLiteral("NomeFilePDFORDC"), QStringLiteral("Ordine.Pdf"));
    parametro(QStringLiteral("TempDir"), temp.path());
    allegato(id, 2, QStringLiteral("secondo.pdf"));
    allegato(id, 1, QStringLiteral("primo.pdf"));
    // A supplier order's link with the same number, pointing at primo.pdf. If the link type were
    // ignored, that file would appear twice among the attachments.
    sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, IDDOCESTERNO, NRIGA, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) "
                       "VALUES (GEN_ID(IDDOCESTERNICOLLCOUNTER, 1), GEN_ID(IDDOCESTERNICOUNTER, 0), 1, 'OrdF', %1)").arg(id));
    for (const auto& [regola, indirizzi] :
         {std::pair{"Mail ordini", "verdi@prova.it;capo@prova.it"}, std::pair{"Mail fatture", "verdi@prova.it;capo@prova.it"},
          std::pair{"Mail del vicino", "capo@prova.it"}}) {
        // With no specific address on the customer, the first two rules fall back to the general
        // one. The third is a rule the program does not know, and only the copy address is left.
        SCOPED_TRACE(regola);
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'MailDefORDC'"));
        impostazione(QStringLiteral("MailDefORDC"), QString::fromLatin1(regola));
        rinfresca();
        messaggi.clear();
        dialogoOrdC(id).ButtonMailConPdf->click();
        const QString& r = richieste.last();
        EXPECT_EQ(tag(r, "IndirizzoMail"), QString::fromLatin1(indirizzi));
        EXPECT_EQ(tag(r, "OggettoMail"), QStringLiteral("Ordine 7/B del 12/03/2024"));
        EXPECT_TRUE(r.contains(QStringLiteral("<CorpoMail></CorpoMail>")));
        ASSERT_EQ(messaggi.texts().size(), 1);
        EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Rilevata presenza di caratteri non validi (\"<\", \">\")\n")));
        EXPECT_TRUE(messaggi.texts().first().endsWith(QStringLiteral("nelle impostazioni di invio mail")));
        EXPECT_EQ(tag(r, "FileExport"), temp.path() + QStringLiteral("/Pdf/Ordine.Pdf"));
        EXPECT_EQ(tag(r, "FileExportArray"),
                  archivio.file(QStringLiteral("Altri/primo.pdf")) + QLatin1Char(';') + archivio.file(QStringLiteral("Altri/secondo.pdf")));
        EXPECT_EQ(tag(r, "Mail_Password"), QString::fromLatin1(kPassword));
        // Together with the line above this shows that the password stands in its own tag and
        // nowhere else in the request.
        EXPECT_EQ(r.count(QString::fromLatin1(kPassword)), 1);
    }
    // A filled order address is taken.
    sql(QStringLiteral("UPDATE CLIENTI SET MAILORDINI = 'ordini@verdi.it' WHERE CODICE = 'C0042'"));
    // The loop ended on the unknown rule, so the order rule has to be put back before the
    // customer's order address can count.
    sql(QStringLiteral("UPDATE TABX SET TESTO = 'Mail ordini' WHERE NOME = 'MailDefORDC'"));
    rinfresca();
    TStOrdCForm& d = dialogoOrdC(id);
    d.ButtonMailConPdf->click();
    EXPECT_EQ(tag(richieste.last(), "IndirizzoMail"), QStringLiteral("ordini@verdi.it;capo@prova.it"));
    // The spreadsheet mail: no recipients, the name without ".Pdf".
    d.ButtonMailConXls->click();
    EXPECT_EQ(tag(richieste.last(), "FileExport"), temp.path() + QStringLiteral("/Pdf/Ordine"));
    EXPECT_FALSE(richieste.last().contains(QStringLiteral("IndirizzoMail")));
    EXPECT_FALSE(richieste.last().contains(QString::fromLatin1(kPassword)));
    // Another application sends it: no sender tags.
    impostazione(QStringLiteral("AppInvioMail"), QStringLiteral("1"));
    // The refresh and a new dialog let the changed setting take effect before the tags are
    // checked.
    rinfresca();
    dialogoOrdC(id).ButtonMailConPdf->click();
    for (const char* t : {"Mail_MittenteNome", "Mail_UserName", "Mail_Password", "Mail_Smtp"})
        EXPECT_FALSE(richieste.last().contains(QLatin1Char('<') + QLatin1String(t) + QLatin1Char('>'))) << t;
}

TEST_F(ArchivioMailOrdC, TheReportLibraryMailsTheOrderToTheLoopbackServer)
{
    testing_support::ServerSmtp smtp;
    // This test runs the real report library, which therefore has to lie in the program folder
    // before the click.
    ASSERT_TRUE(QFile::copy(cartellaBin() + QStringLiteral("/Kwel.so"), inst.programFolder() + QStringLiteral("Kwel.so")));
    // Replaces the sender that only collects requests, so richieste is not used here and the
    // outcome is read from the SMTP server.
    InvioStampaSostituibile() = [](int utente, const QString& testo) { return ChiamaShowKwel11UniFormD(utente, 0, testo); };
    const qint64 id = ordineC0042();
    conto(QString::number(smtp.porta()));
    impostazione(QStringLiteral("OggettoMailORDC"), QStringLiteral("Ordine <NUMERODOC>"));
    impostazione(QStringLiteral("PercorsoFilePDFORDC"), QStringLiteral("Pdf"));
    impostazione(QStringLiteral("NomeFilePDFORDC"), QStringLiteral("Ordine.pdf"));
    parametro(QStringLiteral("TempDir"), temp.path());
    rinfresca();
    TStOrdCForm& d = dialogoOrdC(id);
    plat::report::ReportLayout modello;
    modello.columns = {{QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), 80, 0}};
    // A relative report path counts from the program folder. The layout has to be saved at that
    // very place before the click, and one column is enough for it.
    const QString layout = QFileInfo(d.PercorsoReport).isRelative() ? inst.programFolder() + d.PercorsoReport : d.PercorsoReport;
    QDir().mkpath(QFileInfo(layout).path());
    ASSERT_TRUE(modello.save(layout)) << layout.toStdString();
    d.ButtonMailConPdf->click();
    // On failure the server's commands and the shown messages are printed, which tells a refused
    // mail from a report that never started.
    ASSERT_EQ(smtp.messaggi.size(), 1) << smtp.comandi.join(QLatin1Char('|')).toStdString()
                                       << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(smtp.comandi.contains(QStringLiteral("RCPT TO:<verdi@prova.it>")));
    EXPECT_TRUE(smtp.messaggi.first().contains("Subject: Ordine 7/B\r\n"));
    EXPECT_TRUE(smtp.messaggi.first().contains("filename=\"Ordine.pdf\""));
    EXPECT_FALSE(messaggi.texts().join(QLatin1Char('|')).contains(QString::fromLatin1(kPassword)));
    // Looks through every folder the print may write to, hidden files and subfolders included, for
    // a password left behind in a file.
    for (const QString& cartella : {inst.programFolder(), temp.path(), archivio.path()}) {
        QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // The database is skipped because the account settings are stored in it, the library
            // because it is program code. A file that cannot be opened is passed over too.
            if (f.fileName().endsWith(QStringLiteral(".so")) || f.fileName().endsWith(QStringLiteral(".fdb")) ||
                !f.open(QIODevice::ReadOnly))
                continue;
            EXPECT_FALSE(f.readAll().contains(kPassword)) << f.fileName().toStdString();
        }
    }
}

// ------------------------------------------------------------------ export

TEST_F(ArchivioMailOrdC, TheExportWritesThePdfAndTheFaxFileAndMarksNothing)
{
    const qint64 id = ordineC0042();
    TempFolder uscita;
    // The folder "manca" is never made, so the first click has to stop at the path check.
    impostazione(QStringLiteral("ExportPDFPercorsoPDF"), uscita.path() + QStringLiteral("/manca"));
    impostazione(QStringLiteral("ExportPDFNomePDF"), QStringLiteral("ordine.pdf"));
    impostazione(QStringLiteral("ExportPDFPercorsoTXT"), uscita.path());
    impostazione(QStringLiteral("ExportPDFNomeTXT"), QStringLiteral("fax.txt"));
    sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'TestoNumeroFaxEParam', "
                       "'FAX:<NUMEROFAX>')"));
    rinfresca();
    // A missing folder: its warning, nothing sent.
    dialogoOrdC(id).ButtonExportPDF->click();
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Percorso \"") + uscita.path() + QStringLiteral("/manca\" non trovato")});
    messaggi.clear();
    // Only the path is changed. The names and the fax text stay, so the second export differs from
    // the first in the folder alone.
    sql(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'ExportPDFPercorsoPDF'").arg(uscita.path()));
    rinfresca();
    TStOrdCForm& d = dialogoOrdC(id);
    d.ButtonExportPDF->click();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_EQ(tag(richieste[0], "FileExport"), uscita.file(QStringLiteral("ordine.pdf")));
    EXPECT_EQ(tag(richieste[0], "GeneraSoloPDF"), QStringLiteral("1"));
    QFile fax(uscita.file(QStringLiteral("fax.txt")));
    ASSERT_TRUE(fax.open(QIODevice::ReadOnly));
    // The placeholder takes the customer's FAX from the set-up, and the line ends in CR LF.
    EXPECT_EQ(fax.readAll(), QByteArray("FAX:02 778\r\n"));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Export file completato")});
    // Unlike a print, the export must leave the order unmarked.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(STAMPATO, 0) FROM ORDC WHERE ID = %1").arg(id)), QStringLiteral("0"));
    // The library wrote nothing: no success reported.
    scriveFile = false;
    // The PDF of the export before has to go first, or it would be taken for the result of this
    // one and success would be reported.
    QFile::remove(uscita.file(QStringLiteral("ordine.pdf")));
    messaggi.clear();
    d.ButtonExportPDF->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: il file PDF non è stato generato")});
}

} // namespace
