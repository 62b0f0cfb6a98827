// The reminder contacts of a customer instalment query: the profile field
// and its search, the checks before a run, the contacts, list and details
// one run writes (all or none), and the hand-over of the list to the
// contacts library.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <memory>

#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/IntScadForm.h"
#include "accounting/instalments/IntScadFrames.h"
#include "accounting/instalments/MailScadCliForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Statement.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"
#include "testing/core/CartellaProgrammi.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// The profile of the tests: the amount and the due date filled, a tag of
// no column left, a null column (NOTE) emptied, a tag in lower case left.
const QString kTesto = QStringLiteral("Rata di <IMPORTORATA> euro scadente il <DATASCADENZA> (<XYZ>) [<NOTE>] <importorata>");

// A non-empty WARF_BIN_DIR wins. When it is unset or empty, the path is built from the test
// program's own folder, which needs a QCoreApplication already created.
QString cartellaBin()
{
    QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return bin;
}

// gtest builds a new fixture object for each test, so the module, the context slot and the
// temporary folder are not carried from one test to the next. The windows made from it keep the
// address of modulo and must be destroyed before the fixture is.
class MailScadCliFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two contact lines exist so that a run has to pick the right one: the contacts are
        // expected with SEG and its colour 255, never with VIS.
        a.sql(QStringLiteral("INSERT INTO LINCON (CODICE, DESCRIZIONE, COLORE) VALUES ('VIS', 'VISITE', 7)"));
        a.sql(QStringLiteral("INSERT INTO LINCON (CODICE, DESCRIZIONE, COLORE) VALUES ('SEG', 'SEGNALAZIONI', 255)"));
        // The operator's code is the user the context is opened for; this description is what the
        // contacts must show as operator and as recipient.
        a.sql(QStringLiteral("INSERT INTO OPERATOR (CODICE, DESCRIZIONE) VALUES (%1, 'Mario Neri')").arg(a.utente));
        // kTesto goes into the SQL literal as it is, so it must not contain an apostrophe.
        a.sql(QStringLiteral("INSERT INTO FRASISEGNALAZSCAD (ID, TITOLO, DESCRIZIONE, TESTO) VALUES "
                             "(1, 'Sollecito', 'Promemoria scadenza', '") + kTesto + QStringLiteral("')"));
        // Profile 2 exists, so it passes the checks, but its TESTO is null and its description
        // empty.
        a.sql(QStringLiteral("INSERT INTO FRASISEGNALAZSCAD (ID, TITOLO, DESCRIZIONE) VALUES (2, 'Vuoto', '')"));
        // Before any change of program folder: the context reads its
        // settings from there.
        slot = a.contesto(a.utente);
        // dm owns the module; modulo repeats its address because the windows take a pointer to a
        // module pointer.
        dm = std::make_unique<TDataModuleScadPagF>(slot);
        modulo = dm.get();
    }
    // The module is released here, while the archive and the context it was built on still exist.
    void TearDown() override { dm.reset(); }

    // Valid only after SetUp has filled slot.
    TTabXForm& Ctx() { return **slot; }

    // Customer 1000's three instalments, by due date: 1 (512,40 on
    // 14/01/2025), 2 and 3 (610,00 on 28/02 and 31/03/2025).
    std::unique_ptr<TMailScadCliForm> finestra()
    {
        // Only the customer is filtered, so all of that customer's instalments reach the preview.
        TFiltriInterrogazione filtri;
        filtri.CodiceCliFor = QStringLiteral("1000");
        return std::make_unique<TMailScadCliForm>(nullptr, ComponiSQLInterrogazione(0, false, filtri), &modulo);
    }
    // Title and profile typed, "&Genera segnalaz." answered Yes.
    void genera(TMailScadCliForm& f, plat::ScriptedMessages& m, const QString& titolo = QStringLiteral("Solleciti"))
    {
        // The answer is queued before the click because the click carries out the whole run,
        // question included, before it returns. Nothing waits for the profile's timer, so the run
        // has to work from the number typed even when the profile has not been shown yet.
        f.EditTitoloOperazione->setText(titolo);
        f.EditIDFraseSegnalazScad->setText(QStringLiteral("1"));
        m.answer(plat::mrYes);
        f.ButtonGenera->click();
    }
    // The rows of a select, each column as text (NULL as "NULL").
    QList<QStringList> righe(const QString& sql)
    {
        // The read has its own transaction, opened at each call. The statement is declared after
        // it and closed before the return, so it never outlives the transaction.
        QList<QStringList> r;
        TransazioneLettura tr(&Ctx().IBDatabase1);
        plat::Statement s(&Ctx().IBDatabase1, tr.get());
        s.setSql(sql);
        s.execQuery();
        for (; !s.eof(); s.next()) {
            // A null turns into the word NULL so that a test can tell it from an empty string; a
            // column holding that very word would look the same.
            QStringList riga;
            for (int i = 0; i < s.fieldCount(); ++i)
                riga << (s.field(i).isNull() ? QStringLiteral("NULL") : s.field(i).asString());
            r << riga;
        }
        s.close();
        return r;
    }
    // The table name is joined to the SQL unquoted, so pass only constant names.
    int conta(const char* tabella) { return a.val(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabella)).toInt(); }

    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleScadPagF> dm;
    TDataModuleScadPagF* modulo = nullptr;
    // No test copies a library here: a run with this as program folder writes its data and then
    // reports the missing file.
    testing_support::TempFolder senzaLibreria;
};

// A timer fires only while events are processed, hence the loop. It ends when the timer is no
// longer active, so it suits a timer that stops after firing. After two seconds it gives up
// without a word, and the caller's next expectation has to catch that. A timer that is not running
// returns at once.
void attendi(QTimer& t)
{
    QElapsedTimer orologio;
    orologio.start();
    while (t.isActive() && orologio.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(TestoSegnalazione, TagsTakeTheColumnsValues)
{
    const ValoriColonne colonne = {{QStringLiteral("IMPORTORATA"), QStringLiteral("610")},
                                   {QStringLiteral("DATASCADENZA"), QStringLiteral("28/02/2025")},
                                   {QStringLiteral("NOTE"), QString()}};
    // The fourth case ends in a tag with no closing bracket, which stays as typed although the
    // column exists. In the third, the null NOTE leaves nothing between the colon and the full
    // stop.
    const struct {
        const char *testo, *atteso;
    } casi[] = {
        {"Nessun segnaposto", "Nessun segnaposto"},
        {"<IMPORTORATA> e ancora <IMPORTORATA>", "610 e ancora 610"},
        {"<DATASCADENZA>:<NOTE>.", "28/02/2025:."},
        {"<XYZ> <importorata> <IMPORTORATA", "<XYZ> <importorata> <IMPORTORATA"},
        {"", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(CompilaTestoSegnalazione(QString::fromUtf8(c.testo), colonne), QString::fromUtf8(c.atteso)) << c.testo;
    // The number is padded with zeros to eight digits.
    EXPECT_EQ(PraticaSegnalazione(7), QStringLiteral("PRAUTO00000007"));
    EXPECT_EQ(TitoloListaSegnalazioni(QStringLiteral("L'ufficio dell'amministrazione")),
              QStringLiteral("L\u00B4ufficio dell\u00B4amministrazione"));
}

TEST_F(MailScadCliFormTest, TheProfileShowsAfterAPauseAndFromTheSearch)
{
    auto f = finestra();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Segnalazioni mail - Utente: mario - Ditta: ") + Ctx().Ditta);
    // The preview is already open when the constructor returns, on its first row, instalment 1.
    EXPECT_EQ(f->QueryAnteprima.recordCount(), 3);
    EXPECT_EQ(f->QueryAnteprima.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger(), 1);

    f->EditIDFraseSegnalazScad->setText(QStringLiteral("1"));
    // Still empty right after typing: the lookup waits for the timer.
    EXPECT_TRUE(f->EditTitoloFrase->text().isEmpty());
    attendi(f->TimerIDFraseSegnalazScad);
    EXPECT_EQ(f->EditTitoloFrase->text(), QStringLiteral("Sollecito"));
    EXPECT_EQ(f->EditDescrizioneFrase->text(), QStringLiteral("Promemoria scadenza"));
    EXPECT_EQ(f->MemoTestoFrase->toPlainText(), kTesto);
    // A change clears the profile at once; a text that is no number or an
    // unknown profile shows nothing.
    for (const char* testo : {"1a", "99"}) {
        // "1a" begins with the number of an existing profile, so reading only its leading digits
        // would wrongly show Sollecito.
        f->EditIDFraseSegnalazScad->setText(QLatin1String(testo));
        EXPECT_TRUE(f->EditTitoloFrase->text().isEmpty());
        EXPECT_TRUE(f->MemoTestoFrase->toPlainText().isEmpty());
        attendi(f->TimerIDFraseSegnalazScad);
        EXPECT_TRUE(f->EditTitoloFrase->text().isEmpty()) << testo;
    }

    // The search starts from the field's text and puts the chosen profile in it.
    QString richiesta;
    // The search is replaced by a function that records the request and chooses profile 1. It
    // refers to a local variable, so the former one is put back right after the click.
    const FunzioneRicercaAzinel prima = RicercaAzinelSostituibile();
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta = QStringLiteral("1");
        return true;
    };
    f->ButtonIDFraseSegnalazScad->click();
    RicercaAzinelSostituibile() = prima;
    EXPECT_TRUE(richiesta.contains(QStringLiteral("FRASISEGNALAZSCAD"))) << richiesta.toStdString();
    EXPECT_EQ(f->EditIDFraseSegnalazScad->text(), QStringLiteral("1"));
    // A profile chosen from the search shows at once: no timer is left running and the title is
    // already there.
    EXPECT_FALSE(f->TimerIDFraseSegnalazScad.isActive());
    EXPECT_EQ(f->EditTitoloFrase->text(), QStringLiteral("Sollecito"));
    f->EditTitoloOperazione->setText(QStringLiteral("Solleciti di marzo"));
    testing_support::saveScreenshot(f.get(), QStringLiteral("MailScadCliForm"));
}

TEST_F(MailScadCliFormTest, TheRequestIsCheckedInOrderAndThenConfirmed)
{
    auto f = finestra();
    f->show();
    // Each row passes the checks of the rows above it and fails the next one. The first also has a
    // bad profile, yet only the title is reported, which proves the order and that one message
    // ends the checks.
    const struct {
        const char *titolo, *profilo, *messaggio;
        bool focusTitolo;
    } casi[] = {
        {"  ", "abc", "È necessario inserire un titolo operazione", true},
        {"Solleciti", " ", "È necessario inserire un profilo segnalazione", false},
        {"Solleciti", "1,5", "È necessario inserire un profilo segnalazione valido", false},
        {"Solleciti", "99", "Attenzione: il profilo segnalazione indicato non è codificato", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.messaggio);
        f->EditTitoloOperazione->setText(QString::fromUtf8(c.titolo));
        f->EditIDFraseSegnalazScad->setText(QString::fromUtf8(c.profilo));
        // Focus is moved away first; otherwise the last three rows, which all expect the profile
        // field, could pass on focus left by the row before.
        f->ButtonChiudi->setFocus();
        // A new recorder for each row, so that texts() holds that row's messages alone.
        plat::ScriptedMessages m;
        f->ButtonGenera->click();
        EXPECT_EQ(m.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        QWidget* atteso = c.focusTitolo ? static_cast<QWidget*>(f->EditTitoloOperazione) : f->EditIDFraseSegnalazScad;
        // focusWidget() gives the window's own focus child, so the check does not depend on the
        // window being active on the desktop.
        EXPECT_EQ(f->focusWidget(), atteso);
    }
    f->EditIDFraseSegnalazScad->setText(QStringLiteral("1"));
    plat::ScriptedMessages m;
    m.answer(plat::mrNo);
    f->ButtonGenera->click();
    EXPECT_EQ(m.texts(),
              QStringList{QStringLiteral("Generare i contatti di segnalazione per le 3 scadenze visualizzate in anteprima?")});
    // Counts cannot be negative, so a sum of 0 means that all three tables are empty after a No.
    EXPECT_EQ(conta("CONTATT") + conta("CONTATT_LISTE") + conta("CONTATT_LISTE_DETT"), 0);
}

TEST_F(MailScadCliFormTest, EachInstalmentBecomesAContactOfTheRunsList)
{
    testing_support::CartellaProgrammi cartella(senzaLibreria.path());
    auto f = finestra();
    plat::ScriptedMessages m;
    // The apostrophe in the title checks that the list stores it as an acute accent.
    genera(*f, m, QStringLiteral("Solleciti dell'ufficio"));
    // The data are committed before the library is looked for.
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Generare i contatti di segnalazione per le 3 scadenze visualizzate in "
                                                      "anteprima?"),
                                      QStringLiteral("Attenzione: file \"Parvolt.dll\" mancante")}));
    const QString utente = QString::number(a.utente);

    const QList<QStringList> liste = righe(QStringLiteral("SELECT ID, OPERATORE, TITOLO, DATAORA FROM CONTATT_LISTE"));
    // ASSERT, not EXPECT, because the lines below index the first row.
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste[0][0], QString::number(f->UltimaLista));
    EXPECT_EQ(liste[0][1], utente);
    EXPECT_EQ(liste[0][2], QStringLiteral("Solleciti dell\u00B4ufficio"));
    EXPECT_NE(liste[0][3], QStringLiteral("NULL"));

    // In the preview's order; the details point at the list and its contacts.
    const QList<QStringList> contatti = righe(QStringLiteral(
        "SELECT C.LINEA, C.COLORE, C.OPERATORE, C.DESTINATARIO, C.CLIFOR, C.CODICECLIFOR, C.RAGSOC, C.TITOLO, C.NOTE, "
        "C.OP1, C.OP2, C.CODICEDESTPERRAGG, C.PRATICA, C.ORACONTATTO, C.DATACONTATTO, C.INIZIOCONTATTO, "
        "DATEDIFF(SECOND FROM C.INIZIOCONTATTO TO C.FINECONTATTO), EXTRACT(MILLISECOND FROM C.INIZIOCONTATTO), "
        "D.IDLISTA FROM CONTATT_LISTE_DETT D JOIN CONTATT C ON C.CODICE = D.CODICECONTATTO ORDER BY D.ID"));
    ASSERT_EQ(contatti.size(), 3);
    // The join hides a contact without a detail row, so the table is counted on its own too.
    EXPECT_EQ(conta("CONTATT"), 3);
    // Amounts lose their trailing zeros and keep the decimal comma: 512,40 gives "512,4" and
    // 610,00 gives "610".
    const char* importi[] = {"512,4", "610", "610"};
    const char* scadenze[] = {"14/01/2025", "28/02/2025", "31/03/2025"};
    QStringList pratiche;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QStringList& c = contatti[i];
        // The contact's title comes from the profile's description, "Promemoria scadenza", not
        // from its title, "Sollecito".
        EXPECT_EQ(c.mid(0, 8), (QStringList{QStringLiteral("SEG"), QStringLiteral("255"), QStringLiteral("Mario Neri"),
                                           QStringLiteral("Mario Neri"), QStringLiteral("C"), QStringLiteral("1000"),
                                           QStringLiteral("Rossi Spa"), QStringLiteral("Promemoria scadenza")}));
        EXPECT_EQ(c[8], QStringLiteral("Rata di %1 euro scadente il %2 (<XYZ>) [] <importorata>")
                            .arg(QLatin1String(importi[i]), QLatin1String(scadenze[i])));
        EXPECT_EQ(c.mid(9, 3), (QStringList{utente, utente, utente}));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^PRAUTO\\d{8}$")).match(c[12]).hasMatch()) << c[12].toStdString();
        pratiche << c[12];
        // The hour and minute of the start; the end one minute after it, in
        // whole seconds.
        EXPECT_EQ(c[13], c[15].mid(11, 5) + QStringLiteral(":00"));
        // The start's text has the date in its first ten characters and hour and minute from index
        // 11: a start at 09:41:27 would give the contact time 09:41:00.
        EXPECT_EQ(c[14], c[15].left(10));
        EXPECT_EQ(c[16], QStringLiteral("60"));
        EXPECT_EQ(c[17], QStringLiteral("0"));
        EXPECT_EQ(c[18], QString::number(f->UltimaLista));
    }
    // Three left after removing duplicates means that no two contacts of the run share a PRATICA.
    pratiche.removeDuplicates();
    EXPECT_EQ(pratiche.size(), 3);
    EXPECT_EQ(f->QueryAnteprima.recNo(), 0);

    // Another run from the same window makes a list of its own.
    const qint32 prima = f->UltimaLista;
    plat::ScriptedMessages m2;
    genera(*f, m2);
    EXPECT_NE(f->UltimaLista, prima);
    EXPECT_EQ(conta("CONTATT_LISTE"), 2);
    // 3 + 3: the second run covers the whole preview again.
    EXPECT_EQ(conta("CONTATT"), 6);
}

TEST_F(MailScadCliFormTest, WithoutTextLineOrCustomerTheColumnsStayNull)
{
    testing_support::CartellaProgrammi cartella(senzaLibreria.path());
    // With no SEG line left, line and colour stay null; VIS, still there, is not taken in its
    // place.
    a.sql(QStringLiteral("DELETE FROM LINCON WHERE CODICE = 'SEG'"));
    a.sql(QStringLiteral("UPDATE SCADCLI SET CODICEPERSONA = NULL WHERE CODICEINTERNO = 1"));
    TFiltriInterrogazione filtri;
    // Instalment 1 no longer has a customer, so a customer filter would miss it. The due date
    // picks it out instead: 14/01/2025 falls within the limit, 28/02/2025 does not.
    filtri.DataScadenzaFinale = QDate(2025, 1, 31);
    TMailScadCliForm f(nullptr, ComponiSQLInterrogazione(0, false, filtri), &modulo);
    plat::ScriptedMessages m;
    f.EditTitoloOperazione->setText(QStringLiteral("Senza testo"));
    // Profile 2 accounts for the null TITOLO and NOTE: an empty description is stored as null,
    // like the missing text.
    f.EditIDFraseSegnalazScad->setText(QStringLiteral("2"));
    m.answer(plat::mrYes);
    f.ButtonGenera->click();
    EXPECT_EQ(m.find(QStringLiteral("per le 1 scadenze")), 0);
    // One row of six nulls also proves that a single contact was written.
    EXPECT_EQ(righe(QStringLiteral("SELECT LINEA, COLORE, CODICECLIFOR, RAGSOC, TITOLO, NOTE FROM CONTATT")),
              (QList<QStringList>{QStringList(6, QStringLiteral("NULL"))}));
}

TEST_F(MailScadCliFormTest, AFailureRollsTheWholeRunBack)
{
    testing_support::CartellaProgrammi cartella(senzaLibreria.path());
    a.sql(QStringLiteral("CREATE EXCEPTION PROVA_GUASTO 'guasto di prova'"));
    // The trigger runs before the insert, so its count sees only rows already written: ">= 2" lets
    // two through and stops the third, instalment 3. By then the list and two contacts exist, and
    // in the last case the third contact as well, so there is something to roll back.
    const struct {
        const char *tabella, *condizione, *messaggio;
    } casi[] = {
        {"CONTATT_LISTE", "1 = 1", "Errore interno durante la creazione della lista contatti segnalazioni:\r"},
        {"CONTATT", "(SELECT COUNT(*) FROM CONTATT) >= 2",
         "Errore interno durante la creazione della segnalazione per la scadenza cod. int. 3:\r"},
        {"CONTATT_LISTE_DETT", "(SELECT COUNT(*) FROM CONTATT_LISTE_DETT) >= 2",
         "Errore interno durante la compilazione della lista contatti per la scadenza cod. int. 3:\r"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tabella);
        a.sql(QStringLiteral("CREATE OR ALTER TRIGGER PROVA_GUASTO FOR %1 BEFORE INSERT AS BEGIN IF (%2) THEN "
                             "EXCEPTION PROVA_GUASTO; END")
                  .arg(QLatin1String(c.tabella), QLatin1String(c.condizione)));
        auto f = finestra();
        plat::ScriptedMessages m;
        genera(*f, m);
        // The question and the error only: after a failure the run does not go on to look for the
        // library, whose absence would add a third message.
        ASSERT_EQ(m.texts().size(), 2) << m.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(m.texts()[1].startsWith(QString::fromUtf8(c.messaggio))) << m.texts()[1].toStdString();
        EXPECT_TRUE(m.texts()[1].contains(QStringLiteral("guasto di prova")));
        // Empty tables are also what the next case needs, since its condition counts rows from
        // zero.
        EXPECT_EQ(conta("CONTATT_LISTE"), 0);
        EXPECT_EQ(conta("CONTATT"), 0);
        EXPECT_EQ(conta("CONTATT_LISTE_DETT"), 0);
        // A trigger belongs to one table, so it is dropped before the next case creates it on
        // another.
        a.sql(QStringLiteral("DROP TRIGGER PROVA_GUASTO"));
    }
}

TEST_F(MailScadCliFormTest, TheListIsHandedToTheContactsLibrary)
{
    testing_support::TempFolder senzaFunzione, conLibreria;
    // A different library under the expected name: the file is found, but the function is not in
    // it. QFile::copy fails if the source is missing or the target exists, so a wrong setup stops
    // the test here.
    ASSERT_TRUE(QFile::copy(cartellaBin() + QStringLiteral("/testsiblings/SiblingProva.so"),
                            senzaFunzione.file(QStringLiteral("Parvolt.so"))));
    ASSERT_TRUE(QFile::copy(cartellaBin() + QStringLiteral("/Parvolt.so"), conLibreria.file(QStringLiteral("Parvolt.so"))));
    auto f = finestra();
    {
        // The inner block ends this folder's use before the next one is set.
        testing_support::CartellaProgrammi cartella(senzaFunzione.path());
        plat::ScriptedMessages m;
        genera(*f, m);
        EXPECT_EQ(m.texts().value(1),
                  QStringLiteral("Attenzione: funzione \"AnteprimaListaSel\" non trovata nel file \"Parvolt.dll\""));
        // The contacts stay although the hand-over failed, because they were committed before it.
        EXPECT_EQ(conta("CONTATT"), 3);
    }
    testing_support::CartellaProgrammi cartella(conLibreria.path());
    QString mostrato;
    // Set up before the run, because the library's window is modal and the click would not return
    // until something closes it.
    plat::ModalDriver driver([&](plat::Form& w) {
        if (auto* l = w.findChild<QLabel*>(QStringLiteral("LabelChiamata"))) mostrato = l->text();
        w.setModalResult(plat::mrOk);
    });
    plat::ScriptedMessages m;
    genera(*f, m);
    // Only the question: the library was found and called without a warning.
    EXPECT_EQ(m.texts().size(), 1) << m.texts().join(QLatin1Char('|')).toStdString();
    const QString attesa = QStringLiteral("%1\t%2").arg(a.utente).arg(f->UltimaLista);
    EXPECT_EQ(mostrato, QStringLiteral("AnteprimaListaSel(%1, %2)").arg(a.utente).arg(f->UltimaLista));
    QFile log(conLibreria.file(QStringLiteral("Parvolt.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The library's log has one line, the function name, operator and list separated by tabs, so
    // it was called exactly once with this run's list.
    EXPECT_EQ(QString::fromUtf8(log.readAll()), QStringLiteral("AnteprimaListaSel\t") + attesa + QLatin1Char('\n'));
}

TEST_F(MailScadCliFormTest, TheInstalmentWindowOpensItOnTheCurrentHeader)
{
    // The header carries customer 1000, whose three instalments the mail window must then show.
    a.sql(QStringLiteral("INSERT INTO INTSCAC (ID, TITOLO, CODICECLIFOR, SELEZIONE, SELEZIONE1) VALUES "
                         "(1, 'Rossi', '1000', 4, 2)"));
    TIntScadForm w(nullptr, slot, 0, false);
    w.IntScad_RiapriSu(QStringLiteral("1"));
    // -1 cannot be a record count, so a driver that never ran is not mistaken for an empty
    // preview.
    int righeAnteprima = -1;
    plat::ModalDriver driver([&](plat::Form& form) {
        auto* f = qobject_cast<TMailScadCliForm*>(&form);
        ASSERT_NE(f, nullptr) << form.windowTitle().toStdString();
        righeAnteprima = f->QueryAnteprima.recordCount();
        // Closing the window from inside the driver is what lets the click below return.
        f->ButtonChiudi->click();
    });
    w.FrameIntScadEdit1_1->ButtonSegnalazioniMail->click();
    EXPECT_EQ(driver.driven(), 1);
    EXPECT_EQ(righeAnteprima, 3);
}
