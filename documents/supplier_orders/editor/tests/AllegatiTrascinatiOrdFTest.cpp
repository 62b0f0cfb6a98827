// Files dropped on the supplier-order window, with real folders: copies
// named after the order's number and date beside the attachments, their
// file and link rows numbered after the order's links, the PDF archive's
// supplier folder, the configuration refusals, and the files left out
// (a name already there, a copy that fails, a record that cannot be
// written) while the others go on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

namespace {

// Each test drops files through AggiungiFileTrascinati and compares three things: the messages,
// the files on disk and the link rows. `sorgenti` is where dropped files come from and `base`
// plays the configured base folder. The order is OFA 0018, which starts with one link,
// offerta.pdf, as number 1.
class AllegatiTrascinatiOrdFTest : public testing_support::FinestraOrdFProva {
protected:
    void SetUp() override
    {
        FinestraOrdFProva::SetUp();
        // An invalid temporary folder has no usable path, so the test stops here before anything
        // is written or configured.
        ASSERT_TRUE(base.isValid() && sorgenti.isValid());
        ordine = idOrdineFornitore(QStringLiteral("OFA"), QStringLiteral("0018"));
    }
    // Creates a real file and returns its full path. Without `cartella` it lands in `sorgenti`;
    // otherwise the missing folders are made first. The QFile closes as it goes out of scope, so
    // the content is on disk before the window copies it.
    QString file(const QString& nome, const QString& cartella = QString())
    {
        const QString d = cartella.isEmpty() ? sorgenti.path() : cartella;
        QDir().mkpath(d);
        QFile f(d + QLatin1Char('/') + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contenuto");
        return f.fileName();
    }
    // Records a base folder under the given ID. With a null `situazione` it is tied to no kind of
    // document, so it can be reached by its ID alone, as the PDF archive does.
    void percorso(int id, const QString& cartella, const char* situazione = nullptr)
    {
        sql(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO) VALUES (%1, '%2')").arg(id).arg(cartella));
        if (situazione)
            sql(QStringLiteral("INSERT INTO PERCORSIBASESITUAZIONI (IDPERCORSO, NOMESITUAZIONE) VALUES (%1, '%2')")
                    .arg(id)
                    .arg(QString::fromLatin1(situazione)));
    }
    // A window on the order, all lines listed.
    TOrdFForm& su()
    {
        TOrdFForm& f = finestra();
        // The combo's handler is called by hand after the index is set, so the list holds the
        // orders of all lines before Posiziona looks for this one.
        f.FrameOrdFEdit1_1->ComboLinea->setCurrentIndex(0);
        f.FrameOrdFEdit1_1->ComboLineaSelect();
        EXPECT_TRUE(f.Posiziona(ordine));
        return f;
    }
    // The order's links, "NRIGA:PERCORSOPARZIALE:NOMEFILE" in link order.
    QString collegamenti()
    {
        // The ordering sits in the inner select because LIST joins the rows as they reach it. A
        // NULL partial path shows as '-', so a file directly in the base folder reads
        // "1:-:offerta.pdf".
        return val(QStringLiteral("SELECT LIST(C.NRIGA || ':' || COALESCE(D.PERCORSOPARZIALE, '-') || ':' || D.NOMEFILE, ' ') "
                                  "FROM (SELECT * FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = %1 AND TIPOCOLLEGAMENTO = 'OrdF' "
                                  "ORDER BY NRIGA) C JOIN DOCESTERNI D ON D.ID = C.IDDOCESTERNO")
                       .arg(ordine));
    }

    // QTemporaryDir deletes its folder when destroyed, and gtest builds a new fixture for each
    // test, so no copy is carried from one test to the next.
    QTemporaryDir base, sorgenti;
    qint64 ordine = 0;
};

TEST_F(AllegatiTrascinatiOrdFTest, TwoFilesAreCopiedAndLinkedAfterTheExistingLink)
{
    // The situation is spelled ORDF here and OrdF in the next test; both have to be found.
    percorso(5, base.path(), "ORDF");
    TOrdFForm& f = su();
    // One from elsewhere, one already below the base folder.
    const QString fuori = file(QStringLiteral("preventivo.pdf"));
    // A file already below the base keeps its place: the copy is put beside it and the link stores
    // the folder relative to the base, fornitori/2100. The file from outside goes into the base
    // folder itself, without a partial path.
    const QString dentro = file(QStringLiteral("bolla.txt"), base.path() + QStringLiteral("/fornitori/2100"));
    // No answer is queued for the question; the copies checked below show that it then counts as
    // accepted.
    f.AggiungiFileTrascinati({fuori, dentro});
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Aggiungere 2 allegati al documento corrente n° 0018 del 12/02/2025?")});
    EXPECT_TRUE(QFile::exists(base.path() + QStringLiteral("/0018_12_02_2025_preventivo.pdf")));
    EXPECT_TRUE(QFile::exists(base.path() + QStringLiteral("/fornitori/2100/0018_12_02_2025_bolla.txt")));
    // Link numbers go on from the highest one present: 1 was there, so the two files get 2 and 3
    // in the order they were dropped.
    EXPECT_EQ(collegamenti(), QStringLiteral("1:-:offerta.pdf 2:-:0018_12_02_2025_preventivo.pdf "
                                             "3:fornitori/2100:0018_12_02_2025_bolla.txt"));
    // The new file rows must carry the base ID, the operator and the insertion time; the count of
    // 2 covers just the two copies.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI WHERE TIPO = 1 AND PERCORSOBASE = 5 AND "
                                 "OPERATOREINSERIMENTO = %1 AND DATAORAINSERIMENTO IS NOT NULL")
                      .arg(utente)),
              QStringLiteral("2"));

    // No: nothing copied, nothing written.
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    f.AggiungiFileTrascinati({file(QStringLiteral("altro.pdf"))});
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Aggiungere l'allegato al documento corrente n° 0018 del 12/02/2025?")});
    EXPECT_FALSE(QFile::exists(base.path() + QStringLiteral("/0018_12_02_2025_altro.pdf")));
    // One link from the start plus the two added above; the refused file adds none.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = %1").arg(ordine)), QStringLiteral("3"));
}

TEST_F(AllegatiTrascinatiOrdFTest, FilesThatCannotBeAddedAreLeftOutAndTheOthersGoOn)
{
    percorso(5, base.path(), "OrdF");
    TOrdFForm& f = su();
    // A copy of that name is there already: never overwritten.
    const QString doppio = file(QStringLiteral("doppio.txt"));
    QFile gia(base.path() + QStringLiteral("/0018_12_02_2025_doppio.txt"));
    // The content differs from the "contenuto" that file() writes, so reading it back tells
    // whether the copy replaced it.
    ASSERT_TRUE(gia.open(QIODevice::WriteOnly));
    gia.write("vecchio");
    gia.close();
    // This path is never created, so its copy has to fail.
    const QString mancante = sorgenti.path() + QStringLiteral("/mancante.txt");
    const QString buono = file(QStringLiteral("buono.txt"));
    // The good file comes last on purpose: it is reached only if the loop goes on after both
    // failures.
    f.AggiungiFileTrascinati({doppio, mancante, buono});
    // The question comes first, then one message for each file left out.
    ASSERT_EQ(messaggi.texts().size(), 3) << messaggi.texts().join(" | ").toStdString();
    EXPECT_TRUE(messaggi.texts().at(1).contains(QStringLiteral("doppio.txt non viene aggiunto")));
    EXPECT_TRUE(messaggi.texts().at(2).startsWith(QStringLiteral("Impossibile copiare il file \"") + mancante));
    QFile rilettura(gia.fileName());
    ASSERT_TRUE(rilettura.open(QIODevice::ReadOnly));
    EXPECT_EQ(rilettura.readAll(), QByteArray("vecchio"));
    // The two skipped files use up no number, so buono.txt gets 2.
    EXPECT_EQ(collegamenti(), QStringLiteral("1:-:offerta.pdf 2:-:0018_12_02_2025_buono.txt"));

    // A link that cannot be written: its file row goes with it, its copy
    // too, and the following files are left out.
    sql("CREATE EXCEPTION COLLEGAMENTO_RIFIUTATO 'collegamento rifiutato'");
    // The trigger refuses inserts into the link table only. The file row in DOCESTERNI can still
    // be written, so the failure falls between the two inserts.
    sql("CREATE TRIGGER DOCESTERNICOLL_PROVA FOR DOCESTERNICOLL BEFORE INSERT AS BEGIN EXCEPTION COLLEGAMENTO_RIFIUTATO; END");
    messaggi.clear();
    const int fileRighe = val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")).toInt();
    f.AggiungiFileTrascinati({file(QStringLiteral("primo.txt")), file(QStringLiteral("secondo.txt"))});
    // One question and one failure: had secondo.txt been tried, the trigger would have caused a
    // second failure message.
    ASSERT_EQ(messaggi.texts().size(), 2) << messaggi.texts().join(" | ").toStdString();
    EXPECT_TRUE(messaggi.texts().at(1).startsWith(QStringLiteral("Fallito aggiornamento tabella degli allegati\r\n")));
    EXPECT_TRUE(messaggi.texts().at(1).contains(QStringLiteral("collegamento rifiutato")));
    // The count is the one taken just before the drop, so the file row of primo.txt has not stayed
    // behind.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")).toInt(), fileRighe);
    EXPECT_FALSE(QFile::exists(base.path() + QStringLiteral("/0018_12_02_2025_primo.txt")));
    EXPECT_FALSE(QFile::exists(base.path() + QStringLiteral("/0018_12_02_2025_secondo.txt")));
}

TEST_F(AllegatiTrascinatiOrdFTest, PdfArchiveGetsTheSupplierFolder)
{
    impostazione("AbilitaGenPDFOrdF", "1");
    impostazione("IDPercorsoPDFOrdF", "7");
    // Base 7 has no situation: it is found through IDPercorsoPDFOrdF.
    percorso(7, base.path());
    TOrdFForm& f = su();
    f.AggiungiFileTrascinati({file(QStringLiteral("conferma.pdf"))});
    EXPECT_TRUE(QFile::exists(base.path() + QStringLiteral("/2100/0018_12_02_2025_conferma.pdf")))
        << messaggi.texts().join(" | ").toStdString();
    // The supplier's folder 2100 is created below the base and becomes the partial path of the
    // link.
    EXPECT_EQ(collegamenti(), QStringLiteral("1:-:offerta.pdf 2:2100:0018_12_02_2025_conferma.pdf"));
}

TEST_F(AllegatiTrascinatiOrdFTest, ConfigurationRefusalsWriteNothing)
{
    const QString assente = base.path() + QStringLiteral("/assente");
    // One configuration and the single message it must give. The settings and base 3 are written
    // anew for each case.
    struct Caso {
        const char* nome;
        const char* pdf;        // AbilitaGenPDFOrdF
        const char* idPdf;      // IDPercorsoPDFOrdF
        const char* situazione; // of base 3
        bool cartella;          // base 3 exists on disk
        QString messaggio;
    };
    // The cases with the PDF archive off check the base found by situation; those with it on check
    // the base found by ID. ID 9 is not found because base 3 is the only one recorded.
    const Caso casi[] = {
        {"no base folder", "0", "", nullptr, true,
         QStringLiteral("Nessun percorso base configurato per la gestione degli allegati ordini fornitori")},
        {"base folder missing", "0", "", "ORDF", false,
         QStringLiteral("Il percorso base \"%1\" (ID 3) configurato per la gestione degli allegati ordini fornitori non esiste")
             .arg(assente)},
        {"PDF without a base", "1", "", nullptr, true,
         QString::fromUtf8("È abilitata la storicizzazione dei PDF ma non è stato impostato un percorso base di riferimento")},
        {"PDF base not found", "1", "9", nullptr, true,
         QString::fromUtf8("Il percorso base ID 9 configurato per la storicizzazione dei PDF non è stato trovato")},
        {"PDF base missing", "1", "3", nullptr, false,
         QString::fromUtf8("Il percorso base \"%1\" (ID 3) configurato per la storicizzazione dei PDF non esiste").arg(assente)},
    };
    const QString origine = file(QStringLiteral("x.pdf"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        impostazione("AbilitaGenPDFOrdF", QString::fromLatin1(c.pdf));
        impostazione("IDPercorsoPDFOrdF", QString::fromLatin1(c.idPdf));
        percorso(3, c.cartella ? base.path() : assente, c.situazione);
        TOrdFForm& f = su();
        messaggi.clear();
        f.AggiungiFileTrascinati({origine});
        // Comparing the whole list also proves that the question about adding the file was not
        // asked.
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio});
        // The 1 is offerta.pdf, linked before the test.
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = %1").arg(ordine)),
                  QStringLiteral("1"));
        // The window goes first, then its configuration. Base 3 is inserted again in the next
        // pass, so its row must not remain.
        finestre.clear();
        sql("DELETE FROM TABX WHERE NOME IN ('AbilitaGenPDFOrdF', 'IDPercorsoPDFOrdF')");
        sql("DELETE FROM PERCORSIBASESITUAZIONI");
        sql("DELETE FROM PERCORSIBASE");
    }
    // Checked once for all cases; it counts files, not subfolders.
    EXPECT_EQ(QDir(base.path()).entryList(QDir::Files).size(), 0);
}

} // namespace
