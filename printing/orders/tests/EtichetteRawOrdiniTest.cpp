// The raw QR and notes labels of both order dialogs on a private print
// server: the stops that send nothing, one job per label on the user's
// article label printer, the template found whatever its case and filled,
// the notes wrapped, a long text sent whole, the clipboard and the help.
#include <QClipboard>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "framework/print/label/StampaTermica.h"
#include "platform/print/RawPrinter.h"
#include "platform/print/tests/CupsPrivato.h"
#include "printing/labels/EtichetteOrdini.h"
#include "printing/orders/StOrdFForm.h"
#include "printing/orders/tests/StampaOrdCProva.h"

using namespace warf;
namespace pp = plat::print;

namespace {

// Sends raw labels from the order dialogs to the queue "Etic1" of a test print server and compares
// the bytes that come out. SetUp writes the templates below `bin`, names the user's label printer
// and creates the order `id`; the tests change the database or the templates, click a button and
// check messages, jobs and output. The job counts need a queue that is empty when a test begins.
// Changes made by SQL are followed by rinfresca() before the click that must see them.
class EtichetteRawOrdini : public testing_support::SuiteServerStampaSu<testing_support::StampaOrdCProva> {
protected:
    // googletest calls this once for the whole suite, so the tests share one server and its queue.
    static void SetUpTestSuite() { AvviaServer({"Etic1"}); }
    void SetUp() override
    {
        SuiteServerStampaSu::SetUp();
        // A skip in the base SetUp returns from that function alone, so the rest of this one has
        // to be left explicitly.
        if (IsSkipped()) return;
        ordiniFornitori();
        // The final slash matters: the paths below are made by simply joining names to `bin`.
        bin = inst.programFolder() + QStringLiteral("bin/");
        // The templates go in this folder. Where file names are case-sensitive, the lowercase one
        // stays empty, so a search that stopped at the first folder of that name in any case would
        // not find them.
        QDir().mkpath(bin + QStringLiteral("Report"));
        // Installations hold a lowercase "report" folder of other files too.
        QDir().mkpath(bin + QStringLiteral("report"));
        parametro(QStringLiteral("BinDir"), bin);
        // The queue is the first of the parts separated by commas; the tests look for their jobs
        // on "Etic1".
        impostazione(QStringLiteral("StampanteEtichetteArt"), QStringLiteral("Etic1,Local Raw Printer,nastro:/x"), utente);
        // The templates as the users keep them, in any case.
        modello(QStringLiteral("eticordcli.txt"), "^XA^FD<SERDOC>^FS\n<NUMDOC> <DATADOC>\r\n<CODCLI> <RAGSOCCLI> <SERDOC>\n^XZ");
        modello(QStringLiteral("ETICNOTEORDCLI.TXT"), "[<NOTE1>][<NOTE2>][<NOTE3>]");
        modello(QStringLiteral("EticOrdFor.TXT"), "<SERDOC>|<CODFOR>|<RAGSOCFOR>");
        id = ordine(QStringLiteral("ORD"), QStringLiteral("0042"), QDate(2025, 3, 4));
        // The name holds a line break on purpose: on the label it must come out as "Rossi Spa", or
        // it would split a template line in two.
        sql(QStringLiteral("UPDATE CLIENTI SET RAGSOC = 'Rossi' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Spa' WHERE CODICE = '1000'"));
        rinfresca();
    }
    // Writes the bytes unchanged, with no text mode, so mixed line ends reach the dialog as given.
    // An existing template of the same name is replaced.
    void modello(const QString& nome, const QByteArray& testo)
    {
        QFile f(bin + QStringLiteral("Report/") + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
    }
    // Pass the full size expected: the server works on its own after the click, so the output may
    // not be complete at once.
    QByteArray stampato(qint64 quanti) { return cups_->waitOutput(QStringLiteral("Etic1"), quanti); }
    // The id is padded to five digits, so 42 gives "ORD00042"; a longer id is not cut.
    QString serDoc() const { return QStringLiteral("ORD") + QString::number(id).rightJustified(5, QLatin1Char('0')); }

    QString bin;
    qint64 id = 0;
};

TEST_F(EtichetteRawOrdini, TheQrLabelIsSentOncePerRepetitionOnTheArticleLabelPrinter)
{
    TStOrdCForm& d = dialogoOrdC(id);
    EXPECT_TRUE(d.ButtonStampaQrCode->isEnabled());
    d.SpinEditCopieQRCode->setValue(3);
    d.CheckCopiaSuClipboard->setChecked(true);
    // Read before the click and compared at the end: printing on the label printer must leave the
    // default printer unchanged.
    const QString predefinita = LeggiStampantePredefinita();
    d.ButtonStampaQrCode->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Stampa effettuata")});
    // The template's lines each ended by CR LF; the name on one line.
    const QByteArray una = QStringLiteral("^XA^FD%1^FS\r\n0042 04/03/2025\r\n1000 Rossi Spa %1\r\n^XZ\r\n").arg(serDoc()).toUtf8();
    EXPECT_EQ(stampato(3 * una.size()), una + una + una);
    // The bytes alone would be the same for one job of three labels, so the jobs are counted too.
    EXPECT_EQ(pp::jobs(QStringLiteral("Etic1")).size(), 3u);
    // The clipboard receives one label, although three were printed.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), una);
    EXPECT_EQ(LeggiStampantePredefinita(), predefinita);

    // The help of the template.
    messaggi.clear();
    d.ButtonStampaQrCodeHelp->click();
    EXPECT_EQ(messaggi.texts(), QStringList{AiutoEtichettaOrdine(TEtichettaOrdine::QRCliente)});
}

TEST_F(EtichetteRawOrdini, AMissingPrinterTemplateOrRightSerDocSendsNothing)
{
    // The steps are not undone, so the faults pile up: the template is reported missing while
    // SERDOC is still NULL, and the printer while both are wrong. The messages therefore also fix
    // the order of the checks: printer, template, SERDOC. The first step writes the id without
    // padding, "ORD7" against "ORD00007", so it needs an id below 10000.
    struct Caso {
        const char* passo;
        std::function<void()> prepara;
        QString messaggio;
    } casi[] = {
        {"SERDOC", [&] { sql(QStringLiteral("UPDATE ORDC SET SERDOC = 'ORD%1' WHERE ID = %1").arg(id)); },
         QStringLiteral("Il SerDoc ORD%1 assegnato al documento non è corretto. Dovrebbe essere %2").arg(id).arg(serDoc())},
        {"senza SERDOC", [&] { sql(QStringLiteral("UPDATE ORDC SET SERDOC = NULL WHERE ID = %1").arg(id)); },
         QStringLiteral("Documento senza SERDOC")},
        {"modello", [&] { QFile::remove(bin + QStringLiteral("Report/eticordcli.txt")); },
         QStringLiteral("Report %1report/ETICORDCLI.TXT non trovato").arg(bin)},
        {"stampante", [&] { sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'StampanteEtichetteArt'")); },
         QStringLiteral("Stampante non configurata (stampante etichette articoli)")},
    };
    // One dialog serves the four steps, so the click itself has to notice what changed since it
    // was opened.
    TStOrdCForm& d = dialogoOrdC(id);
    for (Caso& c : casi) {
        SCOPED_TRACE(c.passo);
        c.prepara();
        rinfresca();
        messaggi.clear();
        d.ButtonStampaQrCode->click();
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio});
    }
    EXPECT_TRUE(pp::jobs(QStringLiteral("Etic1")).empty());
}

TEST_F(EtichetteRawOrdini, TheNotesLabelWrapsTheNotesAndTheSupplierHasItsOwnLabel)
{
    sql(QStringLiteral("UPDATE ORDC SET NOTE = 'Ritirare presso lo sportello 4 dalle 9 alle 13' WHERE ID = %1").arg(id));
    rinfresca();
    TStOrdCForm& d = dialogoOrdC(id);
    d.ButtonStampaEticNote->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Stampa effettuata")});
    // The breaks fall at spaces, which are dropped. The lines have 18, 19 and 7 characters; one
    // more word would bring the first to 28 and the second to 24. The template has no line end,
    // yet the label gets one.
    const QByteArray note = "[Ritirare presso lo][sportello 4 dalle 9][alle 13]\r\n";
    EXPECT_EQ(stampato(note.size()), note);
    messaggi.clear();
    d.ButtonStampaEticNoteHelp->click();
    EXPECT_EQ(messaggi.texts(), QStringList{AiutoEtichettaOrdine(TEtichettaOrdine::NoteCliente)});

    sql(QStringLiteral("UPDATE ORDC SET NOTE = NULL WHERE ID = %1").arg(id));
    rinfresca();
    messaggi.clear();
    d.ButtonStampaEticNote->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Documento senza NOTE")});
    // The one job is the label printed before the notes were removed.
    EXPECT_EQ(pp::jobs(QStringLiteral("Etic1")).size(), 1u);

    // The supplier's QR label; a template longer than 8,191 characters goes whole.
    cups_->purge();
    const QByteArray lungo(9000, 'x');
    // Replaces the short template from SetUp. Its last line has no line end, and CR LF is expected
    // after it.
    modello(QStringLiteral("EticOrdFor.TXT"), "<SERDOC>|<CODFOR>|<RAGSOCFOR>\n" + lungo);
    const qint64 f = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0017"));
    auto dialogo = std::make_unique<TStOrdFForm>(nullptr, QString::number(f), modulo());
    messaggi.clear();
    dialogo->ButtonStampaQrCode->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Stampa effettuata")});
    // The size waited for is taken from the UTF-8 bytes, since the accent in the supplier's name
    // takes two of them.
    const QByteArray atteso = QStringLiteral("OFB%1|2100|D´Amico Spa\r\n").arg(f, 5, 10, QLatin1Char('0')).toUtf8() + lungo + "\r\n";
    EXPECT_EQ(stampato(atteso.size()), atteso);
}

} // namespace
