/*
 * Drives the attachment window and the scan wizard by calling their click handlers directly,
 * against the company database of a test installation and a temporary folder tree. The fixture
 * registers the base folders in the tables and opens a context for one user. Questions are
 * answered from a queue filled beforehand, so the answers must be queued in the order in which the
 * dialogs ask. The tests then compare database rows, files on disk and the messages shown, since a
 * link is right only when these agree.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/AllegatiWizDoc.h"
#include "framework/context/TabXForm.h"
#include "platform/files/Files.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;

namespace {

// An archive with the attachment tables, base folder 1 for "DDT" (real
// folder), base folder 2 for "OrdC" only, and a scanner base with the
// user's folder.
class Allegati : public ::testing::Test {
protected:
    // The order matters: the schema comes before the inserts, and the user before the
    // PERCORSIUTENTI row that carries its id. The folders on disk mirror the PERCORSO values, so
    // that a path chosen in a test can be matched to a base folder.
    void SetUp() override
    {
        Schema s;
        DichiaraSchemaAllegati(s);
        inst.applyCompanySchema(s);
        utente = inst.addUser(QStringLiteral("mario"));
        radice = dir.path();
        QDir(radice).mkpath(QStringLiteral("ddt/2024"));
        QDir(radice).mkpath(QStringLiteral("ordc"));
        QDir(radice).mkpath(QStringLiteral("scanner/mario"));
        sql(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO, SCANNER) VALUES (1, '%1/ddt', 0)").arg(radice));
        sql(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO, SCANNER) VALUES (2, '%1/ordc', 0)").arg(radice));
        sql(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO, SCANNER) VALUES (3, '%1/scanner', 1)").arg(radice));
        sql(QStringLiteral("INSERT INTO PERCORSIUTENTI (IDPERCORSO, IDUTENTE, PERCORSO) VALUES (3, %1, 'mario')").arg(utente));
        sql(QStringLiteral("INSERT INTO PERCORSIBASESITUAZIONI (IDPERCORSO, NOMESITUAZIONE) VALUES (1, 'DDT')"));
        sql(QStringLiteral("INSERT INTO PERCORSIBASESITUAZIONI (IDPERCORSO, NOMESITUAZIONE) VALUES (2, 'OrdC')"));
        slot = inst.openContext(utente);
    }

    // Creates a one-byte file below the temporary folder and answers its full path. The parent
    // folder must exist already, because opening a QFile for writing creates no folders.
    QString file(const QString& rel)
    {
        const QString p = radice + QLatin1Char('/') + rel;
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return p;
    }
    void sql(const QString& s) { inst.companyExec(s); }
    QString val(const QString& s) { return inst.companyScalar(s); }

    // Adds a link of `percorso` to the note `id` through the window.
    void allega(TAllegatiForm& f, int id, const QString& percorso)
    {
        f.SettaDocumento(id, QStringLiteral("DDT"), QStringLiteral("C1"), QString(), QStringLiteral("DDT del x n. 1"));
        f.ButtonNuovoClick();
        // Stands in for the file dialog and must be set before ButtonFileClick. The path is
        // captured by value because the function stays in the form after this helper returns.
        f.ScegliFile = [percorso](const QString&, const QString&) { return percorso; };
        f.ButtonFileClick();
        f.ButtonMemorizzaClick();
    }

    testing_support::TestInstallation inst;
    testing_support::TempFolder dir;
    QString radice;
    int utente = 0;
    TTabXForm** slot = nullptr;
};

} // namespace

TEST_F(Allegati, SaveRefusesForeignPathsAndSharesFileRows)
{
    plat::ScriptedMessages msg;
    TAllegatiForm f(nullptr, slot);
    allega(f, 10, file(QStringLiteral("altro.pdf")));
    EXPECT_TRUE(msg.contains(QStringLiteral("Il percorso scelto non appartiene ai percorsi base, inseriscilo nei percorsi base "
                                            "oppure verifica la correttezza del percorso. ")));
    // A refused save leaves the new link pending, so it is cancelled before the next attempt.
    f.ButtonAnnullaClick();
    // A sibling folder whose name begins like a base folder is not inside it.
    QDir(radice).mkpath(QStringLiteral("ddtx"));
    allega(f, 10, file(QStringLiteral("ddtx/a.pdf")));
    // find() gives the position of the first message with the text, so 0 alone would already be
    // met by the first refusal. The count of 2 on the next line proves that "ddtx" was refused as
    // well.
    EXPECT_EQ(msg.find(QStringLiteral("non appartiene ai percorsi base")), 0);
    EXPECT_EQ(msg.texts().count(msg.texts().at(0)), 2);
    f.ButtonAnnullaClick();
    // This folder is a known base folder, but it is tied to "OrdC" while the document is a "DDT",
    // hence a different refusal from the two above.
    allega(f, 10, file(QStringLiteral("ordc/o.pdf")));
    EXPECT_TRUE(msg.contains(QStringLiteral("Il percorso scelto non appartiene alla situazione corrente DDT")));
    f.ButtonAnnullaClick();
    // Three refused and cancelled attempts must leave neither a file row nor a link row behind.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL")), QStringLiteral("0"));

    plat::Database& db = (*slot)->IBDatabase1;
    EXPECT_EQ(ContaAllegatiDocumento(db, TTipoCollegamentoAllegato::DDT, 10), 0);
    // The apostrophe checks that the name survives its way into the database: pasted unescaped
    // into an SQL literal it would end the literal early.
    const QString p = file(QStringLiteral("ddt/2024/bolla's.pdf"));
    allega(f, 10, p);
    EXPECT_EQ(f.PageControl->currentIndex(), 0);
    EXPECT_EQ(ContaAllegatiDocumento(db, TTipoCollegamentoAllegato::DDT, 10), 1);
    // The full path is split in three: the base folder ".../ddt" is known from its own table,
    // "2024" is the partial path and the rest is the file name.
    EXPECT_EQ(val(QStringLiteral("SELECT PERCORSOPARZIALE || '|' || NOMEFILE FROM DOCESTERNI")), QStringLiteral("2024|bolla's.pdf"));
    EXPECT_EQ(f.FileCorrente(), p);
    allega(f, 11, p);
    // A second document linked to the same file reuses the file row: one row in DOCESTERNI, two
    // links in DOCESTERNICOLL.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("1"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL")), QStringLiteral("2"));
    EXPECT_EQ(TAllegatiForm::TestoTotDocCollegati(f.ContaCollegamentiFile()), QStringLiteral("2 (Documento corrente + altri 1)"));
    // Seen from the other document the total is the same, so the count belongs to the file and not
    // to the order of linking.
    f.SettaDocumento(10, QStringLiteral("DDT"), QString(), QString(), QString());
    EXPECT_EQ(TAllegatiForm::TestoTotDocCollegati(f.ContaCollegamentiFile()), QStringLiteral("2 (Documento corrente + altri 1)"));
    EXPECT_EQ(TAllegatiForm::TestoTotDocCollegati(1), QStringLiteral("1 (Solo documento corrente)"));

    // "Annulla" after "Nuovo" leaves no link; -1 gives an empty list.
    f.ButtonNuovoClick();
    // "Nuovo" writes its link row at once, so the count goes from 2 to 3 before anything is saved.
    // "Annulla" has to delete that row again.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL")), QStringLiteral("3"));
    f.ButtonAnnullaClick();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL")), QStringLiteral("2"));
    f.SettaDocumento(-1, QString(), QString(), QString(), QString());
    EXPECT_TRUE(f.TableAllegati.isEmpty());
}

TEST_F(Allegati, AReadOnlyUserSeesTheLinksAndChangesNone)
{
    plat::ScriptedMessages msg;
    {
        // The link is made by the user who may write, in a window of its own that is gone before
        // the reader's window opens.
        TAllegatiForm f(nullptr, slot);
        allega(f, 10, file(QStringLiteral("ddt/a.pdf")));
    }
    ASSERT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL")), QStringLiteral("1"));
    const int lettore = inst.addUser(QStringLiteral("lettore"), QString(), 150);
    TAllegatiForm f(nullptr, inst.openContext(lettore));
    f.SettaDocumento(10, QStringLiteral("DDT"), QStringLiteral("C1"), QString(), QStringLiteral("DDT del x n. 1"));
    // With an empty list, disabled edit and delete buttons would say nothing about the user's
    // rights, so the row must be there first.
    ASSERT_EQ(f.TableAllegati.recordCount(), 1);
    f.show();
    for (QPushButton* b : {f.ButtonNuovo, f.ButtonEdita, f.ButtonElimina, f.ButtonWizDoc}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f.ButtonApri->isEnabled());
    // Reached all the same (a script, a key): refused, nothing asked or written.
    msg.clear();
    // A Yes waits in the queue, so a handler that wrongly asked for confirmation would go ahead
    // and show up in the counts below.
    msg.answer(plat::mrYes);
    f.ButtonNuovoClick();
    f.ButtonEditaClick();
    f.ButtonEliminaClick();
    f.ButtonWizDocClick();
    // Four handlers, four equal refusals: comparing the whole list also proves that no question
    // came in between.
    EXPECT_EQ(msg.texts(), QStringList(4, QStringLiteral("Utente non abilitato alla modifica")));
    EXPECT_EQ(f.PageControl->currentIndex(), 0);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL")), QStringLiteral("1"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("1"));
    f.close();
}

TEST_F(Allegati, DeleteKeepsSharedFilesAndMovesTheLastToHistory)
{
    plat::ScriptedMessages msg;
    TAllegatiForm f(nullptr, slot);
    const QString condiviso = file(QStringLiteral("ddt/c.pdf"));
    allega(f, 10, condiviso);
    // Leaves the window on document 11, so the deletion that follows removes the link of 11 and
    // the one of 10 stays.
    allega(f, 11, condiviso);
    // Linked elsewhere: only this document's link goes, nothing asked.
    msg.clear();
    msg.answer(plat::mrYes);
    f.ButtonEliminaClick();
    // The exact list shows that there was one question and none about the file, which document 10
    // still uses.
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Vuoi cancellare il record selezionato?")});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL")), QStringLiteral("1"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("1"));
    // The only link, No: both rows go, the file stays.
    f.SettaDocumento(10, QStringLiteral("DDT"), QString(), QString(), QString());
    // The first answer confirms the deletion of the record, the second decides about the file
    // itself, a question that comes up only for the last link.
    msg.answer(plat::mrYes);
    msg.answer(plat::mrNo);
    f.ButtonEliminaClick();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")), QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(condiviso));
    // The only link, Yes: the file moves to the history folder.
    const QString solo = file(QStringLiteral("ddt/2024/s.pdf"));
    allega(f, 12, solo);
    msg.answer(plat::mrYes);
    msg.answer(plat::mrYes);
    f.ButtonEliminaClick();
    EXPECT_FALSE(QFile::exists(solo));
    // The history folder is created beside the file, here inside "ddt/2024", and the file name
    // gets a numbered prefix.
    EXPECT_TRUE(QFile::exists(radice + QStringLiteral("/ddt/2024/storico_eliminazioni/DEL00000001_s.pdf")));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL")), QStringLiteral("0"));
}

TEST_F(Allegati, WizardMovesScansUnderTimedNamesAllOrNothing)
{
    plat::ScriptedMessages msg;
    const QString scanner = radice + QStringLiteral("/scanner/mario/");
    file(QStringLiteral("scanner/mario/fattura.pdf"));
    file(QStringLiteral("scanner/mario/resta.pdf"));
    file(QStringLiteral("scanner/mario/zeta.pdf"));
    // Gives document 10 the rows 1 to 3, so that the wizard has to go on from 4. They carry no
    // IDDOCESTERNO.
    for (int r = 1; r <= 3; ++r)
        sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, NRIGA, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) VALUES (%1, %2, 'DDT', 10)").arg(100 + r).arg(r));
    // The current folder belongs to the whole process, so opening the wizard on the scanner folder
    // must not change it.
    const QString prima = QDir::currentPath();
    {
        TAllegatiWizDocForm w(nullptr, slot, scanner, 1, radice + QStringLiteral("/ddt"), QString(), QStringLiteral("DDT"),
                              QStringLiteral("10"), QStringLiteral("DDT del x"), QStringLiteral("C1"), QString());
        EXPECT_EQ(QDir::currentPath(), prima);
        // All the files of the scanner folder start out selected; the user takes away what is not
        // wanted.
        ASSERT_EQ(w.ListaSelezionati->count(), 3);
        TAllegatiWizDocForm::Inverti(w.ListaSelezionati->item(1));   // "resta.pdf" back to the left
        w.ButtonTogliClick();
        EXPECT_EQ(w.ListaDisponibili->item(0)->text(), QStringLiteral("resta.pdf"));
        // A fixed clock makes the names predictable: 31 January 2024, 09:05:07 becomes the suffix
        // "_20240131090507".
        w.Adesso = [] { return QDateTime(QDate(2024, 1, 31), QTime(9, 5, 7)); };
        // A name already taken in the destination gets a free one.
        file(QStringLiteral("ddt/zeta_20240131090507.pdf"));
        msg.answer(plat::mrYes);
        w.ButtonOkClick();
        // The messages are printed on failure, since they tell why the wizard did not finish.
        EXPECT_EQ(w.modalResult(), plat::mrOk) << msg.texts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_TRUE(QFile::exists(radice + QStringLiteral("/ddt/fattura_20240131090507.pdf")));
    // The name without "_1" was taken by the file created above, which must not be overwritten.
    EXPECT_TRUE(QFile::exists(radice + QStringLiteral("/ddt/zeta_20240131090507_1.pdf")));
    // The file moved back to the left list is not touched.
    EXPECT_TRUE(QFile::exists(scanner + QStringLiteral("resta.pdf")));
    // The join drops the three rows inserted by hand, as they point to no file. What remains are
    // the two new links, numbered 4 and 5 after the existing rows.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(C.NRIGA || ':' || D.NOMEFILE || ':' || C.NOTE, ' ') FROM DOCESTERNICOLL C "
                                 "JOIN DOCESTERNI D ON D.ID = C.IDDOCESTERNO")),
              QStringLiteral("4:fattura_20240131090507.pdf:Inserito da WizDoc 5:zeta_20240131090507_1.pdf:Inserito da WizDoc"));

    // A failing move leaves no row and every file in the scanner folder.
    file(QStringLiteral("scanner/mario/a.pdf"));
    {
        // The destination "manca" is never created, so the move fails at the first file. Document
        // 20 is new, which lets its rows be counted on their own.
        TAllegatiWizDocForm w(nullptr, slot, scanner, 1, radice + QStringLiteral("/manca"), QString(), QStringLiteral("DDT"),
                              QStringLiteral("20"), QString(), QString(), QString());
        msg.answer(plat::mrYes);
        w.ButtonOkClick();
        EXPECT_NE(w.modalResult(), plat::mrOk);
    }
    EXPECT_GE(msg.find(QStringLiteral("Errore nello spostamento del file a.pdf da ")), 0);
    // The database must not keep links to files that were never moved.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = 20")), QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(scanner + QStringLiteral("a.pdf")));
    // Still there from the first run, this file was selected too, so the failure must hold for the
    // whole selection and not just for the file named in the message.
    EXPECT_TRUE(QFile::exists(scanner + QStringLiteral("resta.pdf")));

    // An empty folder commits nothing.
    QDir(radice).mkpath(QStringLiteral("vuota"));
    TAllegatiWizDocForm w(nullptr, slot, radice + QStringLiteral("/vuota/"), 1, radice + QStringLiteral("/ddt"), QString(),
                          QStringLiteral("DDT"), QStringLiteral("30"), QString(), QString(), QString());
    msg.answer(plat::mrYes);
    w.ButtonOkClick();
    // Nothing to move is not an error: the wizard closes with mrOk, and the missing rows show that
    // nothing was linked.
    EXPECT_EQ(w.modalResult(), plat::mrOk);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = 30")), QStringLiteral("0"));
}
