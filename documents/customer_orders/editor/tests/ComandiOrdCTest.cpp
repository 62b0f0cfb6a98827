// The order commands of the list page on a temporary archive: the stock
// commitment through the processing library (a stand-in that records each
// call, and the real library), the quick simulation and the log of its
// openings, the production launches through recorded openers, and the
// pro-forma invoice with its stamp duty and its failures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <memory>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/LancioOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/editor/ProformaOrdC.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "documents/invoices/editor/FattureForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/TransazioniAttive.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

// QString is a global type and GoogleTest looks for PrintTo in the namespace of the type printed,
// which is why this stands before the anonymous namespace.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// ---------------------------------------------------------------- without an archive

TEST(ProformaRules, TheConversionMarkOnANewLineOfTheNotes)
{
    // With null notes the mark stands alone, without a line break in front; existing text is kept
    // and the mark follows after CR LF.
    EXPECT_EQ(NoteConRiversamento(QVariant(), "12"), "RIVERSATO SU PROFATT ID 12");
    EXPECT_EQ(NoteConRiversamento(QString("Urgente"), "12"), "Urgente\r\nRIVERSATO SU PROFATT ID 12");
}

TEST(LaunchRules, TheTerminalStepWarningListsEachKitWithItsExtension)
{
    // A kit without extension is listed by its code alone; with one, a tab and the extension in
    // brackets follow.
    EXPECT_EQ(TestoLavorazioniSenzaTerminale({{"KIT1", "", true}, {"KIT2", "A", false}}),
              QString::fromUtf8("Nel testo dell'ordine sono presenti uno o più articoli nelle cui lavorazioni manca quella "
                                "terminale:\r\r- \"KIT1\"\r- \"KIT2\"\t(\"A\")\r\rNon sarà pertanto possibile procedere"));
}

// ---------------------------------------------------------------- on the window

// A kit head row of mode `modo` ("***", "---", "###").
QString testaKit(const QString& codice, const QString& estensione, const QString& modo, const QString& quantita)
{
    // The row is a text of fixed columns: three asterisks, the code padded to 15 characters, an
    // asterisk, the extension right-aligned in 3, the mode in 3, then the quantity. KIT1 with
    // extension 0, mode "***" and quantity 1 gives "***KIT1", 11 blanks, "*", 2 blanks, "0***1".
    // The padding does not cut, so a code over 15 characters would push the later columns out of
    // place.
    return QStringLiteral("***") + codice.leftJustified(15, QLatin1Char(' ')) + QLatin1Char('*') +
           estensione.rightJustified(3, QLatin1Char(' ')) + modo + quantita;
}

// Openings are recorded in aperture, library calls in the library itself and messages in messaggi,
// so a test can press a button and compare all three. The openers registered here replace the real
// windows; a test that needs the real invoice editor registers it over the recorder.
class ComandiOrdCTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        // Both users get ORD2 as their last line, so a new window of either starts on the line
        // where most tests create their orders.
        for (int u : {utente, secondoUtente})
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD2"));
        plat::setProgramFolder(inst.programFolder());
        for (const QString& nome : {FinestreOrdC::SimulaOrdineRapido(), FinestreOrdC::LancioTuvo(), FinestreOrdC::LancioQ9(),
                                    FinestreOrdC::Produz(), FinestreOrdC::Fatture(), FinestreOrdC::StOrdC()})
            RegistraApertura(nome, [this, nome](TRichiestaApertura& r) {
                // The opening is recorded before risposta runs, so a test's reply can add to the
                // last entry, change the request or throw, and the record is there in each case.
                // risposta is looked up at the moment of the opening, so it can be changed between
                // two presses.
                aperture << nome + QLatin1Char('|') + r.Modo + QLatin1Char('|') + r.Codice;
                if (risposta) risposta(nome, r);
            });
    }
    void TearDown() override
    {
        // The windows are destroyed before anything they use: they may still hold the library, and
        // they work on the archive that ArchivioNote::TearDown() takes away.
        finestre.clear();
        for (const QString& nome : {FinestreOrdC::SimulaOrdineRapido(), FinestreOrdC::LancioTuvo(), FinestreOrdC::LancioQ9(),
                                    FinestreOrdC::Produz(), FinestreOrdC::Fatture(), FinestreOrdC::StOrdC()})
            RegistraApertura(nome, {});
        if (libreria.isLoaded()) libreria.unload();
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    // The recording stand-in as the program folder's library, held loaded
    // so that its record survives the window's unloading.
    void prova(const char* variante = "VelmoElabProva.so")
    {
        // The library is asked for as VelmoElab.dll and found as VelmoElab.so. QFile::copy does
        // not overwrite, so a copy left by an earlier call has to be removed first.
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        QFile::remove(dest);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/") + variante, dest));
        ASSERT_TRUE(libreria.load(QStringLiteral("VelmoElab.dll"))) << libreria.errorText().toStdString();
        // The record is kept in the library and may hold earlier calls, so each preparation starts
        // by emptying it.
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    }
    void vera()
    {
        // The real library is linked into the program folder instead of copied, and the test takes
        // no hold of its own: the window alone loads it, which the counts of attachments and
        // transactions rely on.
        QFile::remove(inst.programFolder() + "VelmoElab.so");
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), inst.programFolder() + "VelmoElab.so"));
    }
    QStringList chiamate()
    {
        // The library returns its record as one text with a line per call. Skipping empty parts
        // turns an empty record into an empty list rather than a list with one empty entry.
        return QString::fromUtf8(libreria.function<const char* (*)()>("VelmoElabProvaChiamate")())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    TOrdCForm& finestra(int chi = 0)
    {
        // A user of 0 means the fixture's first user.
        finestre.push_back(std::make_unique<TOrdCForm>(nullptr, contesto(chi ? chi : utente)));
        return *finestre.back();
    }
    TOrdCForm& su(qint64 id)
    {
        TOrdCForm& f = finestra();
        EXPECT_TRUE(f.Posiziona(id));
        return f;
    }
    QString u() const { return QString::number(utente); }
    QString chiamata(const char* funzione, qint64 id, int terzo)
    {
        // The form in which the library records a call: function, user, order ID and a third
        // argument, 0 for the button and 1 for an automatic commitment.
        return QStringLiteral("%1|%2|%3|%4").arg(QString::fromLatin1(funzione), u()).arg(id).arg(terzo);
    }

    plat::ScriptedMessages messaggi;
    plat::SiblingLibrary libreria;
    QStringList aperture;
    // Optional reply of the recorded openers; when it is empty the opening is just noted.
    std::function<void(const QString&, TRichiestaApertura&)> risposta;
    std::vector<std::unique_ptr<TOrdCForm>> finestre;
};

// ---------------------------------------------------------------- commitment

TEST_F(ComandiOrdCTest, TheRealLibraryCommitsTheArticleRowsAndTheListShowsIt)
{
    vera();
    // Of the four rows one may be committed. ART1 is put out by this status, ART4 has quantity 0
    // and the last row has no article, which leaves the single movement for ART3 expected below.
    sql("UPDATE ANAMAG SET STATUS = 2 WHERE CODICE = 'ART1'");
    const qint64 id = ordine(QStringLiteral("ORD2"));
    rigaOrdine(id, 1, "ART3", "Articolo tre", 2, 10);
    rigaOrdine(id, 2, "ART4", "Articolo quattro", 0, 10);
    rigaOrdine(id, 3, "ART1", "Articolo uno", 1, 10);
    rigaOrdine(id, 4, QString(), "Solo descrizione", 0, 0, 0);
    TOrdCForm& f = su(id);
    EXPECT_FALSE(f.FrameOrdCEdit1_1->CheckScaricato->isChecked());
    f.FrameOrdCEdit1_1->ButtonImpegnaMagazzino->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_TRUE(f.FrameOrdCEdit1_1->CheckScaricato->isChecked());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = %1").arg(id)), "1");
    EXPECT_EQ(val(QStringLiteral("SELECT CODICEARTICOLO FROM MOVORD WHERE RIFIDDOC = %1").arg(id)), "ART3");
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM ORDC WHERE ID = %1").arg(id)), "1");
    f.VaiAlTesto();
    // Once the order is committed its text can still be opened, but not changed, and the window
    // gives the reason.
    EXPECT_TRUE(f.TestoSolaLettura());
    EXPECT_EQ(f.MotivoSolaLettura(), QStringLiteral("SCARICO MAGAZZINO GIA' EFFETTUATO"));
}

TEST_F(ComandiOrdCTest, ThePressStartsOnlyTheTransactionsOfTheCommitmentAndOfTheList)
{
    vera();
    const qint64 id = ordine(QStringLiteral("ORD2"));
    rigaOrdine(id, 1, "ART3", "Articolo tre", 2, 10);
    TOrdCForm& f = su(id);
    // The transactions started on the company archive as the engine counts
    // them, each reading's own left out.
    const auto prossima = [this] { return val(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE")).toLongLong(); };
    // Work put off to the event loop is run before the count is taken, so that it is not charged
    // to the press.
    const auto attese = [&] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    const auto premi = [&] {
        attese();
        const qint64 prima = prossima();
        f.FrameOrdCEdit1_1->ButtonImpegnaMagazzino->click();
        // The second reading starts a transaction too, and it is subtracted. With three
        // transactions of the press the counter moves by four, and four less one is the 3 expected
        // below.
        return prossima() - prima - 1;
    };
    // The first press (and the list's first close, which keeps the grid's
    // layout) aside: the press after a cancellation is counted.
    premi();
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM ORDC WHERE ID = %1").arg(id)), "1");
    // The same button takes the commitment back, so the press counted next starts again from an
    // uncommitted order.
    f.FrameOrdCEdit1_1->ButtonImpegnaMagazzino->click();
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM ORDC WHERE ID = %1").arg(id)), "0");
    // The commitment's own and the one its document check runs by itself,
    // and the warehouse's hold: the window holds the library since its
    // first press, and the library's attachment, kept from one press to the
    // next, reads the settings and the order's state on the read
    // transaction it kept open; neither the press nor the library starts a
    // snapshot to read, the refresh does not start the window's write
    // transaction again, and the list is read again on its own read-only
    // read-committed transaction, kept active.
    EXPECT_EQ(premi(), 3);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_TRUE(f.FrameOrdCEdit1_1->CheckScaricato->isChecked());
    // Once control is back in the event loop, nothing but read-only
    // read-committed transactions on the window's attachment.
    attese();
    // The events are run once more first, because what the press leaves open is judged after
    // control has returned to the loop.
    EXPECT_EQ(testing_support::TransazioniAttive(f.Contesto()->IBDatabase1, testing_support::TransazioniContate::NonSoloLettura), 0);
}

// The window holds the library from its first press to its end: the
// library's attachment stays between two presses (each commits or takes
// back what a press of its own would), and goes with the window.
TEST_F(ComandiOrdCTest, TheWindowKeepsTheLibrarysAttachmentFromItsFirstPressToItsEnd)
{
    vera();
    const qint64 id = ordine(QStringLiteral("ORD2"));
    rigaOrdine(id, 1, "ART3", "Articolo tre", 2, 10);
    // Counts the attachments of others: the reading's own and those of the engine are left out.
    const auto attacchi = [this] {
        return val("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                   "MON$SYSTEM_FLAG = 0")
            .toInt();
    };
    const auto movimenti = [&] { return val(QStringLiteral("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = %1").arg(id)); };
    TOrdCForm& f = su(id);
    // Read after the window has opened, so the window's own attachment is already in it and the
    // library's is the one that adds to it.
    const int prima = attacchi();
    // Three presses commit, take back and commit again. The movements go 1, 0, 1 while the count
    // of attachments stays one above the start, also after the press that cancels.
    for (const char* atteso : {"1", "0", "1"}) {
        f.FrameOrdCEdit1_1->ButtonImpegnaMagazzino->click();
        EXPECT_EQ(movimenti(), atteso);
        EXPECT_EQ(f.FrameOrdCEdit1_1->CheckScaricato->isChecked(), QLatin1String(atteso) == QLatin1String("1"));
        EXPECT_EQ(attacchi(), prima + 1);
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    finestre.clear();
    // Destroying the window gives the library's attachment back.
    EXPECT_EQ(attacchi(), prima);
}

TEST_F(ComandiOrdCTest, TheButtonPassesZeroAndTheAutomaticCommitmentsOneOnTheLineChosen)
{
    prova();
    // The two switches of the line: commitment on leaving the text and commitment before a print.
    sql("UPDATE LINEE SET MOVSUUSCITATESTO = '1', MOVSUSTAMPA = '1' WHERE NOME = 'ORD2'");
    const qint64 id = ordine(QStringLiteral("ORD2"));
    rigaOrdine(id, 1, "ART3", "Articolo tre", 2, 10);
    const qint64 altro = ordine(QStringLiteral("ORD"));
    TOrdCForm& f = su(id);
    f.FrameOrdCEdit1_1->ButtonImpegnaMagazzino->click();
    // The button calls the library with 0 even though both automatic switches of the line are on.
    EXPECT_EQ(chiamate(), QStringList{chiamata("AnteImpegnoArticoliOrdC", id, 0)});

    libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    f.VaiAlTesto();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    // The recording library commits nothing, so SCARICATO is still 0 when the print asks in its
    // turn. That is why two identical calls are expected, one for leaving the rows and one for the
    // print.
    EXPECT_TRUE(f.ChiudiRighe());
    f.ImpegnoPrimaDiStampa(false);
    EXPECT_EQ(chiamate(), (QStringList{chiamata("AnteImpegnoArticoliOrdC", id, 1), chiamata("AnteImpegnoArticoliOrdC", id, 1)}));

    // Another line without the switches: its orders are never committed
    // on leaving the rows, and the switches are read again.
    libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    f.FrameOrdCEdit1_1->SettaLinea(QStringLiteral("ORD"));
    // The switches belong to the line chosen in the list, so changing line must replace those of
    // ORD2 before the next order is opened.
    EXPECT_FALSE(f.ImpegnaSuUscitaTesto());
    ASSERT_TRUE(f.Posiziona(altro));
    f.VaiAlTesto();
    EXPECT_TRUE(f.ChiudiRighe());
    f.ImpegnoPrimaDiStampa(false);
    EXPECT_TRUE(chiamate().isEmpty()) << chiamate().join(" ").toStdString();
    // A committed order is not handed back to the library before a print.
    f.FrameOrdCEdit1_1->SettaLinea(QStringLiteral("ORD2"));
    // The order is marked as committed by hand, since the recording library does not write it.
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 1 WHERE ID = %1").arg(id));
    ASSERT_TRUE(f.Posiziona(id));
    f.ImpegnoPrimaDiStampa(false);
    EXPECT_TRUE(chiamate().isEmpty()) << chiamate().join(" ").toStdString();
}

TEST_F(ComandiOrdCTest, PrintCommitsFirstAndPrintsTheConfirmedCopiesThenRestoresTheCompanyValue)
{
    prova();
    sql("UPDATE LINEE SET MOVSUSTAMPA = '1' WHERE NOME = 'ORD2'");
    impostazione(QStringLiteral("NCopieOrdC"), QStringLiteral("2"));
    const qint64 id = ordine(QStringLiteral("ORD2"));
    rigaOrdine(id, 1, "ART3", "Articolo tre", 2, 10);
    TOrdCForm& f = su(id);
    TTabXForm* ctx = f.Contesto();
    // Adds the copies asked for to the entry the recorder has just made, so aperture.back() is the
    // opening in progress.
    risposta = [&](const QString&, TRichiestaApertura& r) { aperture.back() += QLatin1Char('|') + r.Valori["NCopie"].toString(); };
    int copieProposte = 0;
    // Cancelled: committed all the same, nothing printed.
    {
        plat::ModalDriver d([&](plat::Form& w) {
            auto& c = static_cast<TConfStForm&>(w);
            copieProposte = c.SpinNCopie->value();
            c.ButtonNo->click();
        });
        f.FrameOrdCEdit1_1->ButtonStampa->click();
    }
    // The dialog proposes the number of copies of the company setting.
    EXPECT_EQ(copieProposte, 2);
    // The commitment comes before the dialog of the copies, so answering No stops the print but
    // not the call to the library.
    EXPECT_EQ(chiamate(), QStringList{chiamata("AnteImpegnoArticoliOrdC", id, 1)});
    EXPECT_TRUE(aperture.isEmpty()) << aperture.join(" ").toStdString();

    // 3 copies typed: the print gets 3, the next print the company's 2.
    libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    // Marked as committed, the order is printed without another call to the library.
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 1 WHERE ID = %1").arg(id));
    {
        plat::ModalDriver d([&](plat::Form& w) {
            auto& c = static_cast<TConfStForm&>(w);
            c.SpinNCopie->setValue(3);
            c.ButtonSi->click();
        });
        f.FrameOrdCEdit1_1->ButtonStampa->click();
    }
    EXPECT_TRUE(chiamate().isEmpty()) << chiamate().join(" ").toStdString();
    EXPECT_EQ(aperture, QStringList{FinestreOrdC::StOrdC() + QStringLiteral("|Stampa|") + QString::number(id) + QStringLiteral("|3")});
    // The 3 typed in the dialog holds for that print alone: the setting in the context reads 2
    // again afterwards.
    EXPECT_EQ(ctx->GetV(QStringLiteral("NCopieOrdC")), QStringLiteral("2"));
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));

    // The view opens the print window interactively; an empty list only
    // says so.
    aperture.clear();
    f.FrameOrdCEdit1_1->ButtonVisualizza->click();
    // The view asks for no number of copies, so the entry ends with an empty value.
    EXPECT_EQ(aperture, QStringList{FinestreOrdC::StOrdC() + QStringLiteral("|Interattivo|") + QString::number(id) + QStringLiteral("|")});
    // Line ORD has no orders here, so the list is empty and the print must stop before any
    // opening.
    f.FrameOrdCEdit1_1->SettaLinea(QStringLiteral("ORD"));
    messaggi.clear();
    aperture.clear();
    f.FrameOrdCEdit1_1->ButtonStampa->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun record selezionato")});
    EXPECT_TRUE(aperture.isEmpty());
}

TEST_F(ComandiOrdCTest, RefusalsAndLibraryFailuresLeaveTheOrderAndTheListAsTheyWere)
{
    // The four ways in which the commitment can fail: the order's own note, the missing file, a
    // library without the function, and an error raised inside the call.
    enum Guasto { Annullato, SenzaFile, SenzaFunzione, Eccezione };
    struct Caso {
        const char* nome;
        Guasto guasto;
        const char* messaggio;
    } casi[] = {
        {"stock cancelled", Annullato, "Non è possibile impegnare l'ordine"},
        {"no library", SenzaFile, "Non trovato il file VelmoElab.dll"},
        {"no function", SenzaFunzione, "Non trovata funzione AnteImpegnoArticoliOrdC nel file VelmoElab.dll"},
        {"raises", Eccezione, "Errore nell'accesso alla DLL esterna per l'impegno di magazzino\r\rDisco pieno"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The test's hold is released before the file is removed or replaced; a library still
        // loaded would answer for the previous case.
        if (libreria.isLoaded()) libreria.unload();
        QFile::remove(inst.programFolder() + "VelmoElab.so");
        // This variant can be loaded and emptied like the other, but lacks
        // AnteImpegnoArticoliOrdC, so the lookup of the function is what fails.
        if (c.guasto == SenzaFunzione) prova("VelmoElabRidotta.so");
        if (c.guasto == Annullato || c.guasto == Eccezione) prova();
        if (c.guasto == Eccezione)
            libreria.function<void (*)(const char*, const char*)>("VelmoElabProvaGuasto")("AnteImpegnoArticoliOrdC",
                                                                                          "Disco pieno");
        const qint64 id = ordine(QStringLiteral("ORD2"));
        rigaOrdine(id, 1, "ART3", "Articolo tre", 2, 10);
        TOrdCForm& f = su(id);
        // Another user's note, committed while the window stands on the
        // order: the press reads it.
        if (c.guasto == Annullato)
            sql(QStringLiteral("UPDATE ORDC SET NOTE = 'Cliente in ritardo <ANNULLATO STOCK>' WHERE ID = %1").arg(id));
        // The orders of the earlier cases are still in the archive, so the number of rows is read
        // anew for each case.
        const int righe = f.QueryLista.recordCount();
        ordine(QStringLiteral("ORD2"));   // seen only by a reopened list
        messaggi.clear();
        f.FrameOrdCEdit1_1->ButtonImpegnaMagazzino->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        // A list that had been read again would show one row more because of the order just added.
        // The same count proves that the failed press did not reopen it.
        EXPECT_EQ(f.QueryLista.recordCount(), righe);
        EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM ORDC WHERE ID = %1").arg(id)), "0");
        // The refusal for the cancelled stock comes before the library is called at all.
        if (c.guasto == Annullato) EXPECT_TRUE(chiamate().isEmpty());
        // The window ends with its case, and the library it holds with it:
        // the next case puts another library in the program folder.
        finestre.clear();
    }
}

// ---------------------------------------------------------------- quick simulation

TEST_F(ComandiOrdCTest, TheQuickSimulationOpensOneWindowInTheWholeArchiveAndAlwaysLogsItsClosing)
{
    prova();
    // With this order type the commitment button opens the quick simulation instead of calling the
    // library.
    sql("UPDATE LINEE SET TIPOORDINE = 1 WHERE NOME = 'ORD2'");
    const qint64 id = ordine(QStringLiteral("ORD2"));
    TOrdCForm& f = su(id);
    // The argument is put into the query as an expression, so the same helper serves for counts
    // and for columns. Reading a column this way needs a single row in the log.
    auto log = [&](const char* cosa) { return val(QStringLiteral("SELECT %1 FROM LOGSIMULAIMPEGNORAPIDO").arg(cosa)); };

    // Another user's window is open: nothing is logged or opened.
    sql("INSERT INTO LOGSIMULAIMPEGNORAPIDO (ID, OPERATORE, IDORDINE, DATAORAAPERTURA) VALUES (-1, 9, 1, CURRENT_TIMESTAMP)");
    // The row just inserted has no closing time, which is what makes the window count as open for
    // another session.
    f.FrameOrdCEdit1_1->ButtonImpegnaMagazzino->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("La finestra risulta essere aperta in un'altra sessione")});
    EXPECT_EQ(log("COUNT(*)"), "1");
    EXPECT_TRUE(aperture.isEmpty());

    // Free: one row opened and closed around the window, which commits
    // nothing itself.
    sql("DELETE FROM LOGSIMULAIMPEGNORAPIDO");
    messaggi.clear();
    f.FrameOrdCEdit1_1->ButtonImpegnaMagazzino->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(aperture, QStringList{FinestreOrdC::SimulaOrdineRapido() + "||" + QString::number(id)});
    EXPECT_EQ(log("COUNT(*)"), "1");
    EXPECT_EQ(log("OPERATORE || '|' || IDORDINE"), u() + "|" + QString::number(id));
    // COUNT of a column leaves out nulls, so 1 here means that the single row has its closing
    // time.
    EXPECT_EQ(log("COUNT(DATAORACHIUSURA)"), "1");
    EXPECT_TRUE(chiamate().isEmpty());

    // The window raises: its closing is stamped all the same.
    risposta = [](const QString&, TRichiestaApertura&) { throw std::runtime_error("Simulazione interrotta"); };
    // The reply now throws from inside the opening, after the row in the log has been written.
    messaggi.clear();
    f.FrameOrdCEdit1_1->ButtonImpegnaMagazzino->click();
    EXPECT_EQ(messaggi.texts(), QStringList{TestoErrore("Errore interno", "Simulazione interrotta")});
    EXPECT_EQ(log("COUNT(*)"), "2");
    // Two rows and two closing times: the opening that failed does not stay behind as open, which
    // would block the next simulation for everyone.
    EXPECT_EQ(log("COUNT(DATAORACHIUSURA)"), "2");

    // Two users at the same moment: the other user's opening row is not
    // committed yet, so the count cannot see it; the insert is refused.
    risposta = nullptr;
    // The second user needs a context of their own, because the row must be pending in a
    // transaction on another attachment.
    TTabXForm* altro = *contesto(secondoUtente);
    plat::Transaction t(&altro->IBDatabase1);
    // A snapshot that does not wait on locks. The transaction is left uncommitted while the button
    // is pressed.
    t.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    t.start();
    plat::Statement st(&altro->IBDatabase1, &t);
    st.setSql("INSERT INTO LOGSIMULAIMPEGNORAPIDO (ID, OPERATORE, IDORDINE, DATAORAAPERTURA, APERTA) "
              "VALUES (-2, 9, 1, CURRENT_TIMESTAMP, 1)");
    st.execute();
    messaggi.clear();
    aperture.clear();
    f.FrameOrdCEdit1_1->ButtonImpegnaMagazzino->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("La finestra risulta essere aperta in un'altra sessione")});
    EXPECT_TRUE(aperture.isEmpty());
    t.rollback();
    // Still the two rows of before: the other user's insert is rolled back, and the refused press
    // has left no row of its own.
    EXPECT_EQ(log("COUNT(*)"), "2");
}

// ---------------------------------------------------------------- production

TEST_F(ComandiOrdCTest, TheKitLaunchRefusesDuplicatesAndCyclesWithoutATerminalStep)
{
    prova();
    impostazione("AbilitaTagSpecialiDistinte", "1");
    const qint64 id = ordine(QStringLiteral("ORD2"));
    // KIT1 stands twice with mode "***" and KIT2 twice with "---" and "###". The message names
    // KIT1 alone, so the repeated KIT2 in these other modes is not reported as a duplicate.
    rigaOrdine(id, 1, QString(), testaKit("KIT1", "0", "***", "1"), 0, 0, 0);
    rigaOrdine(id, 2, QString(), testaKit("KIT2", "0", "---", "1"), 0, 0, 0);
    rigaOrdine(id, 3, QString(), testaKit("KIT2", "0", "###", "2"), 0, 0, 0);
    rigaOrdine(id, 4, QString(), testaKit("KIT1", "0", "***", "3"), 0, 0, 0);
    TOrdCForm& f = su(id);
    f.FrameOrdCEdit1_1->ButtonLancio->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Errore, l'articolo KIT1 risulta inserito più volte")});

    // One KIT1 left; KIT2 has steps but none terminal, KIT3 no steps.
    sql(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND NRIGA = 4").arg(id));
    rigaOrdine(id, 5, QString(), testaKit("KIT3", "0", "***", "1"), 0, 0, 0);
    // KIT2 gets two steps, neither marked as final, KIT1 one final step and KIT3 none. Only KIT2
    // is expected in the warning: a kit without steps is not held to the rule.
    sql("INSERT INTO DISTLAV (ID, CODICEARTICOLO, CHECKFINE) VALUES (1, 'KIT2', '0')");
    sql("INSERT INTO DISTLAV (ID, CODICEARTICOLO, CHECKFINE) VALUES (2, 'KIT2', '0')");
    sql("INSERT INTO DISTLAV (ID, CODICEARTICOLO, CHECKFINE) VALUES (3, 'KIT1', '1')");
    f.AggiornaLista();
    messaggi.clear();
    f.FrameOrdCEdit1_1->ButtonLancio->click();
    EXPECT_EQ(messaggi.texts(), QStringList{TestoLavorazioniSenzaTerminale({{"KIT2", "", true}})});

    // Passing: not committed, so the commitment is asked and made for the launch.
    sql("UPDATE DISTLAV SET CHECKFINE = '1' WHERE ID = 2");
    // One final step out of two is enough for KIT2. The list is refreshed after the change so that
    // the button works on the new state.
    f.AggiornaLista();
    messaggi.clear();
    // Two answers for two questions, first the launch and then the commitment, in the order in
    // which they are asked.
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrYes);
    f.FrameOrdCEdit1_1->ButtonLancio->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Procedo con il lancio?", "Confermare impegno di magazzino?"}));
    // The launch has a library function of its own, distinct from the one behind the commitment
    // button, and calls it with 1.
    EXPECT_EQ(chiamate(), QStringList{chiamata("AnteImpegnoArticoliOrdCLancio", id, 1)});
    EXPECT_EQ(aperture, QStringList{FinestreOrdC::LancioQ9() + "||" + QString::number(id)});

    // Committed: launched without the question.
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 1 WHERE ID = %1").arg(id));
    f.AggiornaLista();
    messaggi.clear();
    // A single answer this time: the question about the commitment must not come up for a
    // committed order.
    messaggi.answer(plat::mrYes);
    f.FrameOrdCEdit1_1->ButtonLancio->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Procedo con il lancio?"});

    // The work units take the button over whatever the kit switch says.
    impostazione("AbilitaUnitaLav", "1");
    f.AggiornaLista();
    aperture.clear();
    // No answer is queued here, because the launch of the work units opens its window without
    // asking.
    messaggi.clear();
    f.FrameOrdCEdit1_1->ButtonLancio->click();
    EXPECT_TRUE(messaggi.texts().isEmpty());
    EXPECT_EQ(aperture, QStringList{FinestreOrdC::LancioTuvo() + "||" + QString::number(id)});
}

TEST_F(ComandiOrdCTest, TheProductionLaunchChecksItsLineTagsAndEarlierLaunches)
{
    prova();
    const qint64 id = ordine(QStringLiteral("ORD2"));
    rigaOrdine(id, 1, "ART3", "Articolo tre", 1, 10);
    TOrdCForm& f = su(id);
    QPushButton* b = f.FrameOrdCEdit1_1->ButtonProduzione;
    b->click();
    // The first of a chain of checks; the steps below remove one obstacle at a time and expect the
    // message of the next.
    EXPECT_EQ(messaggi.texts(), QStringList{"Linea non abilitata alla produzione, si prega di settare l'apposito check "
                                            "nella schermata linee"});

    sql("UPDATE LINEE SET ABILITAPRODUZIONI = 1 WHERE NOME = 'ORD2'");
    // With this setting the rows must carry a production tag. The row has no note yet, so the
    // document is not ready until the next step writes the tag for ART3.
    impostazione("AbilitaSerialiKit", "2");
    f.AggiornaLista();
    messaggi.clear();
    b->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Documento non pronto per la produzione"});

    sql(QStringLiteral("UPDATE RIGHEORDC SET NOTE = '<FIN:ART3;1>' WHERE CODICEDOCUMENTO = %1").arg(id));
    f.AggiornaLista();
    QString tipo, magazzino;
    risposta = [&](const QString&, TRichiestaApertura& r) {
        tipo = r.Valori["Tipo"].toString();
        magazzino = r.Valori["Magazzino"].toString();
        // The opener reports failure through Esito. The button has to turn that into a message of
        // its own, since no exception is raised.
        r.Esito = false;
    };
    messaggi.clear();
    b->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Errore durante il ribaltamento comanda"});
    EXPECT_EQ(aperture, QStringList{FinestreOrdC::Produz() + "|RibaltaComanda|" + QString::number(id)});
    EXPECT_EQ(tipo + "|" + magazzino, "ORDC|1");

    // A production already stored for the same document and line. The opener would still report
    // failure, so the different message shows that the launch stops before opening anything.
    sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, IDDOC, LINEADOC) VALUES (1, %1, 'ORD2')").arg(id));
    f.AggiornaLista();
    messaggi.clear();
    b->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Produzione già effettuata")});

    // The library's preview, once the production causals are set.
    messaggi.clear();
    // This command goes to the library and not to the production window, and it has its own
    // precondition, the two causals for unloading and loading.
    f.Produzione1Click();
    EXPECT_EQ(messaggi.texts(),
              QStringList{"Attenzione: manca la parametrizzazioni delle causali di carico e scarico produzione"});
    impostazione("CauMagScaricoProd", "SP");
    impostazione("CauMagCaricoProd", "CP");
    f.AggiornaLista();
    messaggi.clear();
    f.Produzione1Click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // This call has no third argument, so the helper chiamata() does not fit and the text is built
    // here.
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("ShowAnteprimaProduzione|%1|%2").arg(u()).arg(id)});
}

// ---------------------------------------------------------------- pro-forma

class ProformaOrdCTest : public ComandiOrdCTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the rows below go into the archive it prepares.
        // Destination line PF and type PFV are then tied to ORD2 as its target of conversion.
        ComandiOrdCTest::SetUp();
        sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('PF', 'FT', 'PFV', 4)");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
            "VALUES ('PFV', 'PF', 'Pro-forma', 'C', '1')");
        sql("UPDATE LINEE SET LINEA_FT_CONV = 'PF', TIPODOC_FT_CONV = 'PFV', CONV_ORDC_TO_FT = 1 WHERE NOME = 'ORD2'");
        // The minimum is written with a decimal comma, as text; the tests place one amount exactly
        // on it and one a cent above.
        impostazione("MinimoPerBollo", "77,47");
        impostazione("ValBolli", "2");
    }
    // Converts the order, answering Yes; the new invoice's ID (empty: none).
    QString converti(qint64 id)
    {
        // The highest ID is taken as the new invoice. It is empty when there are no invoices, but
        // after a refused conversion it would be that of an earlier one, so a test converting
        // several orders compares the IDs.
        TOrdCForm& f = su(id);
        messaggi.answer(plat::mrYes);
        f.FrameOrdCEdit1_1->ButtonProFatt->click();
        return val("SELECT MAX(ID) FROM FATTURE");
    }
    QString fattura(const QString& id, const char* colonna)
    {
        return val(QStringLiteral("SELECT %1 FROM FATTURE WHERE ID = %2").arg(QString::fromLatin1(colonna), id));
    }
};

TEST_F(ProformaOrdCTest, RefusalsBeforeAnythingIsWritten)
{
    // Each statement takes the order's ID as %1. Those on LINEE have no use for it, and "OR %1 =
    // 0" is there to take the argument; for an ID other than 0 it changes nothing.
    struct Caso {
        const char* nome;
        const char* prima;
        const char* messaggio;
    } casi[] = {
        {"committed", "UPDATE ORDC SET SCARICATO = 1 WHERE ID = %1", "Il documento corrente è già stato impegnato"},
        {"evaded", "UPDATE ORDC SET FATTURATO = 1 WHERE ID = %1", "Il documento corrente è già stato evaso"},
        {"converted", "UPDATE ORDC SET NOTE = 'vedi RIVERSATO SU PROFATT ID 0' WHERE ID = %1",
         "Il documento corrente riporta nelle note dei riferimenti di conversione già effettuata"},
        {"no line", "UPDATE LINEE SET LINEA_FT_CONV = NULL WHERE NOME = 'ORD2' OR %1 = 0",
         "Non è stata configurata la linea pro-fatt. di destinazione per la conversione (in Gestione Linee)"},
        {"unknown type", "UPDATE LINEE SET TIPODOC_FT_CONV = 'XX' WHERE NOME = 'ORD2' OR %1 = 0",
         "Il tipo doc. pro-fatt. di destinazione configurato per la conversione (in Gestione Linee) non è codificato"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The destination is restored in each round, since the case without a line sets it to null
        // and would otherwise decide the next case too.
        sql("UPDATE LINEE SET LINEA_FT_CONV = 'PF', TIPODOC_FT_CONV = 'PFV' WHERE NOME = 'ORD2'");
        const qint64 id = ordine(QStringLiteral("ORD2"));
        sql(QString::fromLatin1(c.prima).arg(id));
        messaggi.clear();
        TOrdCForm& f = su(id);
        // No answer is queued: the refusals must come before the question whether to create the
        // invoice.
        f.FrameOrdCEdit1_1->ButtonProFatt->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(val("SELECT COUNT(*) FROM FATTURE"), "0");
    }
}

TEST_F(ProformaOrdCTest, TheOrderBecomesAnInvoiceWithItsRowsStampDutyAndTheMark)
{
    // VAT code 4 counts as exempt here, so of the two rows below the 77.47 alone is measured
    // against the minimum, not the 100.00 at code 22.
    impostazione("CodiceIVAEsenzione", "4");
    // Exempt rows summing exactly the minimum: no stamp duty.
    const qint64 esatto = ordine(QStringLiteral("ORD2"));
    rigaOrdine(esatto, 1, "ART3", "Articolo tre", 1, 77.47, 4);
    rigaOrdine(esatto, 2, "ART4", "Articolo quattro", 2, 50, 22);
    const QString f1 = converti(esatto);
    ASSERT_FALSE(f1.isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(messaggi.texts(), QStringList{"Creo fattura Pro-Forma a partire dal documento corrente?"});
    // The invoice is first opened to attach the customer and shown at the end, once it is
    // complete.
    EXPECT_EQ(aperture, (QStringList{FinestreOrdC::Fatture() + "|AgganciaCliente|" + f1, FinestreOrdC::Fatture() + "|Mostra|" + f1}));
    // Two rows, quantity 1 + 2 = 3, amount 77.47 + 2 x 50 = 177.47.
    EXPECT_EQ(val("SELECT COUNT(*) || '|' || SUM(QUANTITA) || '|' || SUM(IMPORTO) FROM RIGHE WHERE CODICEFATTURA = " + f1),
              "2|3.0000|177.4700");
    EXPECT_EQ(fattura(f1, "COALESCE(ARTICOLO15A, 0) || '|' || COALESCE(BOLLO, '-')"), "0.00|-");
    EXPECT_EQ(fattura(f1, "LINEA || '|' || TIPODOCUMENTO"), "PF|PFV");
    EXPECT_EQ(val(QStringLiteral("SELECT NOTE FROM ORDC WHERE ID = %1").arg(esatto)), "RIVERSATO SU PROFATT ID " + f1);
    EXPECT_NE(fattura(f1, "TOTALEDOCUMENTO"), "");

    // A cent above: the stamp; the order's own notes keep their text.
    const qint64 sopra = ordine(QStringLiteral("ORD2"));
    sql(QStringLiteral("UPDATE ORDC SET NOTE = 'Consegna urgente' WHERE ID = %1").arg(sopra));
    // 77.48 is over the minimum of 77.47, so the invoice gets the stamp amount of 2 from ValBolli
    // and its description.
    rigaOrdine(sopra, 1, "ART3", "Articolo tre", 1, 77.48, 4);
    messaggi.clear();
    const QString f2 = converti(sopra);
    EXPECT_EQ(fattura(f2, "ARTICOLO15A || '|' || BOLLO"), "2.00|Bollo");
    EXPECT_EQ(val(QStringLiteral("SELECT NOTE FROM ORDC WHERE ID = %1").arg(sopra)),
              "Consegna urgente\r\nRIVERSATO SU PROFATT ID " + f2);

    // Without the exempt code nothing is stamped; without rows the
    // invoice has none. The invoice editor itself takes the customer (its
    // window shown at the end is closed at once).
    RegistraProformaFatture();
    // The invoice editor registered just above takes the recorder's place and opens a real modal
    // window; without this driver the conversion would wait for someone to close it.
    plat::ModalDriver chiudi([](plat::Form& w) { w.setModalResult(plat::mrCancel); });
    sql("UPDATE TABX SET TESTO = '' WHERE NOME = 'CodiceIVAEsenzione'");
    const qint64 vuoto = ordine(QStringLiteral("ORD2"));
    // 500 is far above the minimum, so the missing stamp can come only from the blank exemption
    // code.
    rigaOrdine(vuoto, 1, "ART3", "Articolo tre", 1, 500, 4);
    const QString f3 = converti(vuoto);
    EXPECT_EQ(fattura(f3, "COALESCE(BOLLO, '-') || '|' || CODICECLIENTE"), "-|1000");
    const qint64 senzaRighe = ordine(QStringLiteral("ORD2"));
    const QString f4 = converti(senzaRighe);
    // Guards the helper's choice of the highest ID: if the order without rows had produced
    // nothing, f4 would repeat f3 and the checks below would look at the wrong invoice.
    ASSERT_NE(f4, f3);
    EXPECT_EQ(val("SELECT COUNT(*) FROM RIGHE WHERE CODICEFATTURA = " + f4), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT NOTE FROM ORDC WHERE ID = %1").arg(senzaRighe)), "RIVERSATO SU PROFATT ID " + f4);
}

TEST_F(ProformaOrdCTest, AFailedRowCopyRollsBackAndWarnsOfTheLeftOverInvoice)
{
    sql("CREATE EXCEPTION RIGHE_RIFIUTATE 'Riga non ammessa'");
    // Row 1 gets through and row 2 is refused, so the copy fails halfway. An empty RIGHE table
    // below then proves that the first row was rolled back as well.
    sql("CREATE TRIGGER RIGHE_NO FOR RIGHE BEFORE INSERT AS BEGIN IF (NEW.NRIGA = 2) THEN EXCEPTION RIGHE_RIFIUTATE; END");
    const qint64 id = ordine(QStringLiteral("ORD2"));
    rigaOrdine(id, 1, "ART3", "Articolo tre", 1, 10);
    rigaOrdine(id, 2, "ART4", "Articolo quattro", 1, 10);
    const QString f = converti(id);
    ASSERT_FALSE(f.isEmpty());
    const QStringList t = messaggi.texts();
    // The question, the error of the copy and the warning, in this order; the count is asserted
    // because the next lines index the list.
    ASSERT_EQ(t.size(), 3) << t.join(" | ").toStdString();
    EXPECT_TRUE(t[1].startsWith("Fallito riversamento righe:\r")) << t[1].toStdString();
    EXPECT_TRUE(t[1].contains("Riga non ammessa")) << t[1].toStdString();
    EXPECT_EQ(t[2], QString::fromUtf8("Attenzione: il documento Pro-Fatt. è presente e va gestito dall'operatore "
                                      "(eliminandolo o integrando manualmente i dati mancanti)"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM RIGHE"), "0");
    // The order does not get the conversion mark. With it, a new attempt would be refused as
    // already converted.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(NOTE, '-') FROM ORDC WHERE ID = %1").arg(id)), "-");
    // The invoice had its customer attached and stays in the archive, but it is not shown at the
    // end.
    EXPECT_EQ(aperture, QStringList{FinestreOrdC::Fatture() + "|AgganciaCliente|" + f});
}

} // namespace
