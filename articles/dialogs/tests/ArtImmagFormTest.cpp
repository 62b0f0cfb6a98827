// The article image window on a real archive and real picture files: the
// choice of a picture, its copy under the name of the company's naming
// field, the free-name tag in the notes, and the refusals that keep
// pictures and notes as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "articles/commands/ComandiArticolo.h"
#include "articles/commands/tests/PaginaArticolo.h"
#include "articles/data/Pixaro.h"
#include "platform/siblings/SiblingLibrary.h"
#include "articles/dialogs/ArtImmagForm.h"
#include "articles/dialogs/DialoghiImmagini.h"
#include "framework/ui/dialogs/FinestraDialogo.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/context/TabXForm.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

// GoogleTest finds PrintTo by the namespace of its argument, so it stands where QString does, also
// in a Qt built inside a namespace. Failed comparisons then show the text itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Two folders side by side under one temporary directory: `cartella` is the image folder the
// program is told about, `fuori` holds pictures that lie outside it. Both go away with `dir`.
struct CartelleImmagini {
    CartelleImmagini()
    {
        cartella = dir.path() + "/img/";
        QDir().mkpath(cartella);
        fuori = dir.path() + "/scelte/";
        QDir().mkpath(fuori);
    }
    // A picture of one colour; its bytes tell the pictures apart.
    QString salva(const QString& percorso, QColor colore, int w = 400, int h = 300)
    {
        // The parent folders are made on the way, so a path like "Sub/Barra.jpg" needs no
        // preparation.
        QDir().mkpath(QFileInfo(percorso).path());
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colore);
        // The format is given by name, so the spelling of the extension (".jpg" or ".JPG") plays
        // no part in what is written.
        EXPECT_TRUE(img.save(percorso, "JPG"));
        return percorso;
    }
    // A file that cannot be opened gives an empty array, the same as an empty file.
    static QByteArray contenuto(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList file() const { return QDir(cartella).entryList(QDir::Files, QDir::Name); }
    QTemporaryDir dir;
    QString cartella, fuori;
};

// An open article register standing on a small archive, with article AB/1 and an image folder of
// its own. Every naming field a test uses has a different value, except CLASSIFICAZIONE2, which is
// left unset for the test of an empty name.
struct Finestra {
    // `tabx`: company settings written before the window opens.
    explicit Finestra(const std::vector<std::pair<QString, QString>>& tabx = {})
    {
        for (const auto& [nome, valore] : tabx) p.a.tabx(nome, valore);
        id = p.a.aggiungiArticolo("AB/1", "", "C", "Barra");
        // Slash, colon and asterisk are put in on purpose: they show how a field value is turned
        // into a file name.
        p.a.exec(QStringLiteral("UPDATE ANAMAG SET CODICE2='AB.1', CODICE3='X:Y', CLASSIFICAZIONE1='C*1', "
                                "CLASSIFICAZIONE6='Z', NOTE='nota' WHERE ID=%1")
                     .arg(id));
        p.apri();
        TTabXForm* ctx = p.f->Contesto();
        // The image folder is stored for the current user's number, which is known only through
        // the context of the opened register; hence after p.apri().
        ctx->Inserisci("QRV", "PercorsoImmagini", "", img.cartella, "", "", "", "", QString::number(ctx->GetNumUser()));
    }
    // In these tests 0 names the picture by the article code, 1 by CODICE2, 2 by CODICE3, 3 and up
    // by a classification (4 is CLASSIFICAZIONE2, 8 is CLASSIFICAZIONE6), and 9 by a free name
    // kept as a tag in the notes.
    void modo(int m) { p.a.dm(p.slot)->ImmaginiCollegateA = m; }
    // The window as the register opens it, on the article's picture name.
    std::unique_ptr<TArtImmagForm> apri(const QString& nome)
    {
        auto w = std::make_unique<TArtImmagForm>(p.fr().SlotModulo, nome, p.f.get());
        // The article is passed apart from the picture name; tests that work on another article
        // overwrite it after this call.
        w->IDArticolo = QString::number(id);
        return w;
    }
    // Looks at the centre pixel only and compares it with the background of the label. It works
    // because the test pictures have one colour; a picture in the Base colour would count as not
    // drawn.
    bool disegnata(QLabel* area)
    {
        const QImage i = area->pixmap().toImage();
        return !i.isNull() && i.pixelColor(i.width() / 2, i.height() / 2) != area->palette().color(QPalette::Base);
    }
    // Read from the archive, not from the page, so it shows what was really stored.
    QString note() { return p.a.sql(QStringLiteral("SELECT NOTE FROM ANAMAG WHERE ID=%1").arg(id)); }
    // Declared before `p`, so the folders are made first and removed only after the register is
    // gone.
    CartelleImmagini img;
    test::PaginaArticolo p;
    int id = 0;
};

} // namespace

TEST(ArtImmagForm, EachNamingModeCopiesThePictureUnderItsFieldAndTheDetailPageDrawsIt)
{
    Finestra t;
    const QString scelta = t.img.salva(t.img.fuori + "nuova.jpg", Qt::darkGreen);
    struct Caso {
        int modo;
        const char* file;
    };
    // The characters unfit for a file name become two hyphens: AB/1 gives AB--1, X:Y gives X--Y,
    // C*1 gives C--1. The dot of AB.1 stays.
    const Caso casi[] = {{0, "AB--1.jpg"}, {1, "AB.1.jpg"}, {2, "X--Y.jpg"}, {3, "C--1.jpg"}, {8, "Z.jpg"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modo);
        t.modo(c.modo);
        t.p.vai("AB/1");
        t.p.msg.clear();
        // A start value that no call would pass: it tells "the chooser was never asked" from
        // "asked with an empty folder", which is what is expected below.
        QString cartellaIniziale = "non chiesta";
        // The driver has to exist before the command runs: Immagini stays inside the modal window,
        // and this function works the window from within.
        plat::ModalDriver d([&](plat::Form& w) {
            auto& a = static_cast<TArtImmagForm&>(w);
            // Takes the place of the file dialog; it notes the starting folder and returns the
            // prepared picture.
            a.ScegliFile = [&](const QString& c) {
                cartellaIniziale = c;
                return scelta;
            };
            a.ButtonSelezImmagine->click();
            EXPECT_EQ(a.LabelFile->text(), scelta);
            EXPECT_TRUE(t.disegnata(a.ImmagineArticolo));
            a.ButtonAssImmagine->click();
            a.ButtonChiudi->click();
        });
        warf::Immagini(*t.p.f);
        EXPECT_EQ(d.captions(), QStringList{"Anteprima immagini"});
        EXPECT_EQ(cartellaIniziale, "");
        // With no picture yet in the folder the question is the one about assigning; the one about
        // replacing belongs to the next test.
        EXPECT_EQ(t.p.msg.texts(), QStringList({"Assegnare l'immagine appena selezionata?", "Immagine associata"}));
        // Equal bytes mean that the file was copied, not decoded and saved again.
        EXPECT_EQ(CartelleImmagini::contenuto(t.img.cartella + c.file), CartelleImmagini::contenuto(scelta));
        EXPECT_TRUE(t.disegnata(t.p.fr().ImmagineArticolo));
        EXPECT_EQ(t.note(), "nota");   // the notes are only for free names
    }
    // One file per mode and nothing else: no mode touched the picture of another, and no working
    // file was left behind.
    EXPECT_EQ(t.img.file(), QStringList({"AB--1.jpg", "AB.1.jpg", "C--1.jpg", "X--Y.jpg", "Z.jpg"}));
}

TEST(ArtImmagForm, AnExistingPictureIsReplacedOnlyWhenConfirmedAndUnderItsOwnSpelling)
{
    Finestra t;
    t.modo(0);
    // The window works out "AB--1.jpg", the disk has "AB--1.JPG". Where file names are
    // case-sensitive these are two files, so the search has to ignore case.
    const QString vecchia = t.img.salva(t.img.cartella + "AB--1.JPG", Qt::red);
    const QByteArray primo = CartelleImmagini::contenuto(vecchia);
    const QString nuova = t.img.salva(t.img.fuori + "nuova.jpg", Qt::blue);
    auto w = t.apri("AB/1");
    EXPECT_EQ(w->LabelFile->text(), t.img.cartella + "AB--1.jpg");
    EXPECT_TRUE(t.disegnata(w->ImmagineArticolo));   // found without regard to case
    // The overwrite box concerns tags in the notes and has no use when the name comes from a
    // field.
    EXPECT_TRUE(w->CheckSovrascriviTagImmagine->isHidden());
    testing_support::saveScreenshot(w.get(), "ArtImmagForm_Associa");

    // The article's own picture chosen again: kept as it is.
    t.p.msg.clear();
    // Answers are queued before the click, since the question is asked and answered while the
    // click is still running.
    t.p.msg.answer(plat::mrYes);
    w->ButtonAssImmagine->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList({"Sostituire l'immagine corrente con quella appena selezionata?", "Immagine associata"}));
    // Source and target are the same file here. Emptying the target before reading the source
    // would lose the picture.
    EXPECT_EQ(CartelleImmagini::contenuto(vecchia), primo);

    w->ScegliFile = [&](const QString&) { return nuova; };
    w->ButtonSelezImmagine->click();
    t.p.msg.clear();
    t.p.msg.answer(plat::mrNo);
    w->ButtonAssImmagine->click();
    // After a No there is only the question itself: no confirmation and no error follow.
    ASSERT_EQ(t.p.msg.shown().size(), 1u);
    EXPECT_EQ(t.p.msg.shown()[0].type, plat::MsgType::Warning);
    EXPECT_EQ(CartelleImmagini::contenuto(vecchia), primo);

    t.p.msg.clear();
    t.p.msg.answer(plat::mrYes);
    w->ButtonAssImmagine->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList({"Sostituire l'immagine corrente con quella appena selezionata?", "Immagine associata"}));
    EXPECT_EQ(CartelleImmagini::contenuto(vecchia), CartelleImmagini::contenuto(nuova));
    // The new bytes went into the file already there, under its own spelling. A second file
    // "AB--1.jpg" would leave two pictures for one article.
    EXPECT_EQ(t.img.file(), QStringList{"AB--1.JPG"});

    // A chosen file that cannot be read: the picture stays.
    QFile::remove(nuova);
    t.p.msg.clear();
    t.p.msg.answer(plat::mrYes);
    w->ButtonAssImmagine->click();
    // The label still names the removed file, so the question comes first and the error second.
    // value(1) gives an empty string when there is no second message, and the test fails without
    // an out-of-range access.
    EXPECT_EQ(t.p.msg.texts().value(1), "Errore interno: operazione interrotta");
    // The old picture must not be dropped before the new one has been read.
    EXPECT_FALSE(CartelleImmagini::contenuto(vecchia).isEmpty());

    // Nothing chosen.
    w->LabelFile->clear();
    t.p.msg.clear();
    w->ButtonAssImmagine->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList{"Attenzione: selezionare prima un'immagine"});
}

TEST(ArtImmagForm, NamesThatWouldLeaveTheImageFolderOrBeSharedByEveryEmptyFieldAreRefused)
{
    Finestra t;
    const QString scelta = t.img.salva(t.img.fuori + "nuova.jpg", Qt::blue);
    t.modo(0);
    // A file beside the image folder, the parent folder itself and a file in a sub-folder: a name
    // made from a field must be a plain file name.
    for (const char* nome : {"../fuori", "..", "sotto/dentro"}) {
        SCOPED_TRACE(nome);
        auto w = t.apri("AB/1");
        w->NomeImmagine = QString::fromUtf8(nome);   // a caller that skipped the escaping
        // The label is filled directly, so only the check made at the assignment is tried, not the
        // file chooser.
        w->LabelFile->setText(scelta);
        t.p.msg.clear();
        w->ButtonAssImmagine->click();
        ASSERT_EQ(t.p.msg.texts().size(), 1);
        EXPECT_TRUE(t.p.msg.texts()[0].startsWith("Attenzione: il nome d'immagine")) << t.p.msg.texts()[0].toStdString();
        EXPECT_NE(t.p.msg.find("dell'articolo AB/1 "), -1);
    }
    // Classification 2 is empty: the picture would be ".jpg" for all such articles.
    t.modo(4);
    auto w = t.apri("");
    w->LabelFile->setText(scelta);
    t.p.msg.clear();
    w->ButtonAssImmagine->click();
    // The message gives the column to fill in, so the user can tell which field mode 4 takes the
    // name from.
    EXPECT_EQ(t.p.msg.texts(), QStringList{QString::fromUtf8("Attenzione: l'articolo AB/1 non ha un valore nel campo "
                                                             "CLASSIFICAZIONE2, che dà il nome alla sua immagine")});
    EXPECT_TRUE(t.img.file().isEmpty());
    // The root of the temporary directory is looked at too, because "../fuori" would have put the
    // picture there, one level above the image folder.
    EXPECT_TRUE(QDir(t.img.dir.path()).entryList({"*.jpg"}, QDir::Files).isEmpty());
}

TEST(ArtImmagForm, FreeNameTagWrittenInTheNotesFromAPictureUnderTheImageFolder)
{
    Finestra t;
    t.modo(9);
    const QString dentro = t.img.salva(t.img.cartella + "Sub/Barra.jpg", Qt::darkCyan);
    const QString altra = t.img.salva(t.img.cartella + "Sub/Altra.jpg", Qt::magenta);
    const QString estranea = t.img.salva(t.img.fuori + "estranea.jpg", Qt::blue);
    t.p.vai("AB/1");
    // Used up in order by the two clicks below: the first is refused, the second accepted. A third
    // request would find the list empty.
    QStringList scelte = {estranea, dentro};
    auto sceltaSeguente = [&](const QString& cartella) {
        // For free names the chooser starts in the image folder, while for field names it got an
        // empty one. Both paths are cleaned so that a final slash does not matter.
        EXPECT_EQ(QDir::cleanPath(cartella), QDir::cleanPath(t.img.cartella));
        return scelte.takeFirst();
    };
    {
        plat::ModalDriver d([&](plat::Form& w) {
            auto& a = static_cast<TArtImmagForm&>(w);
            EXPECT_FALSE(a.CheckSovrascriviTagImmagine->isHidden());
            a.ScegliFile = sceltaSeguente;
            const QString prima = a.LabelFile->text();
            a.ButtonSelezImmagine->click();   // outside the image folder: refused
            // A refused choice leaves the label, and with it the picture that would be assigned,
            // as it was.
            EXPECT_EQ(a.LabelFile->text(), prima);
            a.ButtonSelezImmagine->click();
            EXPECT_EQ(a.LabelFile->text(), dentro);
            a.ButtonAssImmagine->click();
            a.ButtonChiudi->click();
        });
        t.p.msg.clear();
        warf::Immagini(*t.p.f);
    }
    // The first text comes from the refused choice. The tag is then written with no question in
    // between, since these notes had none yet.
    EXPECT_EQ(t.p.msg.texts(),
              QStringList({"Attenzione: si prega di selezionare un'immagine in una sotto-directory del percorso immagini \"" +
                               t.img.cartella + "\"",
                           "Immagine associata"}));
    // The tag holds the path below the image folder in capitals, added after the existing text:
    // Sub/Barra.jpg becomes SUB/BARRA.JPG.
    EXPECT_EQ(t.note(), "nota<Immagine=SUB/BARRA.JPG>");
    // The page stands on the article again with the new notes and draws the picture.
    EXPECT_EQ(t.p.codiceCorrente(), "AB/1");
    EXPECT_EQ(t.p.fr().MemoNote->toPlainText(), "nota<Immagine=SUB/BARRA.JPG>");
    // The file on disk is still Sub/Barra.jpg, so the page finds it only if folder and file name
    // are both matched without regard to case.
    EXPECT_TRUE(t.disegnata(t.p.fr().ImmagineArticolo));

    // A second picture: refused while overwriting is off, in place of the
    // tag once it is on; the choice is the user's next time.
    auto w = t.apri("SUB/BARRA.JPG");
    EXPECT_FALSE(w->CheckSovrascriviTagImmagine->isChecked());
    w->ScegliFile = [&](const QString&) { return altra; };
    w->ButtonSelezImmagine->click();
    t.p.msg.clear();
    w->ButtonAssImmagine->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList{QString::fromUtf8("All'articolo risulta già associata un´immagine e non risulta "
                                                             "abilitato il flag di sovrascrittura")});
    EXPECT_EQ(t.note(), "nota<Immagine=SUB/BARRA.JPG>");
    w->CheckSovrascriviTagImmagine->setChecked(true);
    t.p.msg.clear();
    w->ButtonAssImmagine->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList{"Immagine associata"});
    // The old tag is replaced where it stood: the text before it stays and there is no second tag.
    EXPECT_EQ(t.note(), "nota<Immagine=SUB/ALTRA.JPG>");
    // The box is remembered across windows: this one is closed and destroyed, and a new one must
    // open with the box ticked.
    w->show();
    w->close();
    w.reset();
    EXPECT_TRUE(t.apri("")->CheckSovrascriviTagImmagine->isChecked());

    // The picture a tag would name must be there.
    w = t.apri("SUB/NESSUNA.JPG");
    t.p.msg.clear();
    w->ButtonAssImmagine->click();
    // The box is ticked by now, so overwriting is allowed and the missing file alone stops the
    // assignment.
    EXPECT_EQ(t.p.msg.texts(), QStringList{"Attenzione: l'immagine \"" + t.img.cartella +
                                           "SUB/NESSUNA.JPG\" non esiste: selezionare prima un'immagine"});
    EXPECT_EQ(t.note(), "nota<Immagine=SUB/ALTRA.JPG>");

    // A picture file is never copied for free names.
    EXPECT_EQ(QDir(t.img.cartella).entryList(QDir::Files), QStringList());
}

TEST(ArtImmagForm, AnArticleInSizesGetsTheTagInTheNotesOfEverySize)
{
    Finestra t;
    t.modo(9);
    // Two rows of ANAMAG with the same code and different sizes, each with its own ID and its own
    // notes.
    const int s = t.p.a.aggiungiArticolo("GIL", "S", "C", "Gilet");
    const int m = t.p.a.aggiungiArticolo("GIL", "M", "C", "Gilet");
    t.p.a.exec(QStringLiteral("UPDATE ANAMAG SET NOTE='comune' WHERE CODICE='GIL'"));
    // The sizes came in after the register opened: a new transaction sees them.
    t.p.f->Contesto()->IBTransaction1.commit();
    t.img.salva(t.img.cartella + "Sub/Gilet.jpg", Qt::darkCyan);
    auto w = t.apri("SUB/GILET.JPG");
    // Only the ID of size S is given; it is CodiceTaglie on the next line that extends the write
    // to all rows of the code.
    w->IDArticolo = QString::number(s);
    w->CodiceTaglie = "GIL";
    t.p.msg.clear();
    w->ButtonAssImmagine->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList{"Immagine associata"});
    for (int id : {s, m})
        EXPECT_EQ(t.p.a.sql(QStringLiteral("SELECT NOTE FROM ANAMAG WHERE ID=%1").arg(id)), "comune<Immagine=SUB/GILET.JPG>");
    // AB/1, the article the window was first opened for, must not get the tag.
    EXPECT_EQ(t.note(), "nota");
}

TEST(ArtImmagForm, AFailedNotesWriteIsSavedForSupportAndLeavesTheNotes)
{
    // Stands before the register is opened, so that the error file ends up in a folder of this
    // test, where it is read back below.
    testing_support::TempStateHome stato;
    Finestra t;
    t.modo(9);
    const QString dentro = t.img.salva(t.img.cartella + "Barra.jpg", Qt::darkCyan);
    t.p.a.exec("CREATE EXCEPTION E_NOTE 'note bloccate'");
    // From here on every UPDATE of ANAMAG fails. It has to come after Finestra, whose constructor
    // updates the table itself.
    t.p.a.exec("CREATE TRIGGER T_NOTE FOR ANAMAG BEFORE UPDATE AS BEGIN EXCEPTION E_NOTE; END");
    auto w = t.apri("");
    w->LabelFile->setText(dentro);
    t.p.msg.clear();
    w->ButtonAssImmagine->click();
    ASSERT_EQ(t.p.msg.texts().size(), 1);
    EXPECT_TRUE(t.p.msg.texts()[0].startsWith("Associazione fallita\n"));
    // The text of the database exception reaches the user below the general heading.
    EXPECT_NE(t.p.msg.find("note bloccate"), -1);
    EXPECT_EQ(t.p.msg.shown()[0].type, plat::MsgType::Warning);
    EXPECT_EQ(t.note(), "nota");
    // The file must hold both the statement with its parameter names and the notes that were to be
    // written. The picture lies directly in the image folder, so the tag has no sub-folder.
    const QString errore = QString::fromUtf8(CartelleImmagini::contenuto(stato.file("Errore.sql")));
    EXPECT_TRUE(errore.contains("UPDATE ANAMAG SET NOTE=:NOTE WHERE ID=:ID")) << errore.toStdString();
    EXPECT_TRUE(errore.contains("nota<Immagine=BARRA.JPG>")) << errore.toStdString();

    // An article that is gone.
    w->IDArticolo = "999999";
    t.p.msg.clear();
    w->ButtonAssImmagine->click();
    // The trigger is still there, yet its text does not appear: the notes are read first, and a
    // missing article ends the work before any UPDATE.
    EXPECT_EQ(t.p.msg.texts(), QStringList{"Impossibile leggere le note dell'articolo ID 999999"});
}

// ---------------------------------------------------------------- the helper program

namespace {

// A program folder of its own for one test.
struct CartellaHelper {
    // The program folder is shared by the whole process. The old one is kept in the initializer,
    // before the body changes it, and the destructor puts it back even when an ASSERT leaves the
    // test early.
    CartellaHelper() : prima(plat::programFolder()) { plat::setProgramFolder(dir.path() + "/"); }
    ~CartellaHelper() { plat::setProgramFolder(prima); }
    // A stand-in of the helper that ends with the code written in "codice".
    void finto()
    {
        // The script reads its exit code from the file beside it at each run, so a test changes
        // the outcome through codice() without writing the script again.
        QFile f(dir.path() + "/Pixaro");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit $(cat \"$(dirname \"$0\")/codice\")\n");
        // Closed before it is used: Linux refuses to run a file that is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A Unix process hands back only the low 8 bits of its exit code: 401 arrives as 401 - 256 =
    // 145 and 301 as 45. The tests below still expect the messages of the full codes, so the
    // calling side has to allow for this.
    void codice(int c)
    {
        QFile f(dir.path() + "/codice");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(c));
    }
    // The real helper of the build.
    void vero() { plat::setProgramFolder(qEnvironmentVariable("WARF_BIN_DIR") + "/"); }
    QTemporaryDir dir;
    QString prima;
};

// Turns the outcome of a call into one text to compare: the message of EPixaro, or "ok". Any other
// exception passes through and fails the test.
template <typename F>
QString messaggio(F f)
{
    try {
        f();
    } catch (const EPixaro& e) {
        return e.Messaggio;
    }
    return "ok";
}

} // namespace

TEST(Pixaro, ChecksAndExitCodesBecomeTheUsersMessages)
{
    CartellaHelper h;
    CartelleImmagini img;
    const QString foto = img.salva(img.fuori + "a.jpg", Qt::blue), segno = img.salva(img.fuori + "w.jpg", Qt::white);
    TWatermarkTool w;
    w.Immagine = foto;
    w.Watermark = segno;
    EXPECT_EQ(messaggio([&] { w.Esegui(); }), "Utility \"Pixaro.exe\" non trovata");
    h.finto();
    struct Caso {
        int codice;
        QString destinazione, atteso;
    };
    const QString d = img.fuori + "d.jpg";
    // Code 403 comes twice because its message depends on Destinazione: with none given the
    // picture itself is overwritten, and the text says so. Code 7 has no message of its own and
    // gets the general one.
    for (const Caso& c : {Caso{0, "", "ok"},
                          Caso{401, "", "Fallito il ridimensionamento del watermark \"" + segno + "\" per adattarlo all'immagine \"" + foto + "\""},
                          Caso{402, "", "Fallita l'aggiunta del watermark \"" + segno + "\" all'immagine \"" + foto + "\""},
                          Caso{403, d, "Fallita la creazione del file \"" + d + "\""},
                          Caso{403, "", "Fallita la sovrascrittura del file \"" + foto + "\""},
                          Caso{404, "", "Fallito il ridimensionamento dell'immagine \"" + foto + "\""},
                          Caso{7, "", "Operazione fallita"}}) {
        h.codice(c.codice);
        w.Destinazione = c.destinazione;
        EXPECT_EQ(messaggio([&] { w.Esegui(); }), c.atteso) << c.codice;
    }
    struct Controllo {
        std::function<void(TWatermarkTool&)> cambia;
        QString atteso;
    };
    for (const Controllo& c : {Controllo{[](TWatermarkTool& t) { t.Immagine.clear(); }, "Immagine non specificata"},
                               Controllo{[](TWatermarkTool& t) { t.Immagine = "/no/x.jpg"; }, "Immagine \"/no/x.jpg\" non trovata"},
                               Controllo{[](TWatermarkTool& t) { t.Watermark.clear(); }, "Watermark non specificato"},
                               Controllo{[](TWatermarkTool& t) { t.Watermark = "/no/w.png"; }, "Watermark \"/no/w.png\" non trovato"},
                               Controllo{[](TWatermarkTool& t) { t.Destinazione = "/no/d.jpg"; }, "Percorso di destinazione \"/no\" non trovato"},
                               Controllo{[](TWatermarkTool& t) { t.Qualita = 0; }, "Qualità può assumere un valore da 1 a 100"}}) {
        TWatermarkTool t = w;
        t.Destinazione.clear();
        c.cambia(t);
        EXPECT_EQ(messaggio([&] { t.Esegui(); }), c.atteso);
    }
    TWatermarkTool alto = w;
    alto.Destinazione.clear();
    alto.PixelAltezza = 150;
    // The arguments are compared without starting anything: no destination is passed when it is
    // empty, the quality is 100 unless set, and the height appears once it has been given.
    EXPECT_EQ(alto.Argomenti(), QStringList({"WATERMARK", "O=" + foto, "W=" + segno, "Q=100", "H=150"}));
    TPngToJpgTool p;
    p.Immagine = foto;
    // Unlike the watermark, a conversion cannot fall back on overwriting its source, so the
    // destination is required.
    EXPECT_EQ(messaggio([&] { p.Esegui(); }), "Destinazione non specificata");
    p.Destinazione = d;
    h.codice(301);
    EXPECT_EQ(messaggio([&] { p.Esegui(); }), "Fallita la conversione del file \"" + foto + "\"");
    // A helper that cannot be started.
    QFile(h.dir.path() + "/Pixaro").setPermissions(QFile::ReadOwner);
    // The file exists, so the "non trovata" check passes, but it may no longer be executed. This
    // error is about starting the helper, not about an exit code.
    EXPECT_EQ(messaggio([&] { p.Esegui(); }), "Errore generico durante l'esecuzione di \"" + h.dir.path() + "/Pixaro\"");
}

TEST(Pixaro, TheProgramStampsTheWatermarkAtTheHeightAskedAndConvertsPng)
{
    CartellaHelper h;
    // WARF_BIN_DIR has to name the folder of the built helper. The destructor of `h` restores the
    // program folder here as well.
    h.vero();
    CartelleImmagini img;
    const QString foto = img.salva(img.fuori + "a.jpg", Qt::blue, 400, 300);
    QImage bianco(50, 50, QImage::Format_RGB32);
    bianco.fill(Qt::white);
    ASSERT_TRUE(bianco.save(img.fuori + "w.png"));
    TWatermarkTool w;
    w.Immagine = foto;
    w.Watermark = img.fuori + "w.png";
    w.Destinazione = img.fuori + "d.jpg";
    w.PixelAltezza = 150;
    w.Qualita = 90;
    EXPECT_EQ(messaggio([&] { w.Esegui(); }), "ok");
    const QImage d(w.Destinazione);
    // Only the height is asked for; the width follows the proportions: 150 / 300 is a half, so 400
    // becomes 200.
    EXPECT_EQ(d.size(), QSize(200, 150));
    // The centre of the 200 x 150 result. Plain blue has no red at all, so red above 60 shows the
    // white mark, and the wide limits leave room for JPEG losses.
    const QColor c = d.pixelColor(100, 75);
    EXPECT_GT(c.red(), 60);   // the white blended over the blue
    EXPECT_GT(c.blue(), 200);
    EXPECT_EQ(QImage(foto).size(), QSize(400, 300));   // the source stays as it was

    QImage png(40, 30, QImage::Format_ARGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(img.fuori + "s.png"));
    TPngToJpgTool p;
    p.Immagine = img.fuori + "s.png";
    p.Destinazione = img.fuori + "s.jpg";
    EXPECT_EQ(messaggio([&] { p.Esegui(); }), "ok");
    // The format is recognised from the data, so a PNG merely renamed to .jpg would fail here.
    EXPECT_EQ(QImageReader(p.Destinazione).format(), "jpeg");
    // The conversion leaves its source; removing the original is a separate choice, made in the
    // scanner window.
    EXPECT_TRUE(QFile::exists(p.Immagine));
}

// ---------------------------------------------------------------- watermark, folders, scanner, photo

namespace {

// The user's base folders: `campo` 1 on a base folder under `radice`, with
// the user's sub-folder `sotto` when it is not empty.
void cartellaUtente(Finestra& t, int id, const QString& campo, const QString& base, const QString& sotto)
{
    t.p.a.exec(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO, %1) VALUES (%2, '%3', 1)").arg(campo).arg(id).arg(base));
    // Tested for null, not for empty: QString() writes no row for the user, which is the case of a
    // base folder without a sub-folder assigned.
    if (!sotto.isNull())
        t.p.a.exec(QStringLiteral("INSERT INTO PERCORSIUTENTI (IDPERCORSO, IDUTENTE, PERCORSO) VALUES (%1, %2, '%3')")
                       .arg(id)
                       .arg(t.p.f->Contesto()->GetNumUser())
                       .arg(sotto));
}

} // namespace

TEST(ArtImmagForm, UserFoldersAreMarkedWhenMissingOrUnusable)
{
    Finestra t;
    t.modo(0);
    auto w = t.apri("AB/1");
    // With no base folder at all the mark is "MANCA"; a base folder without a usable folder of the
    // user gives "ERRORE", as seen below.
    EXPECT_EQ(w->PercorsoScanner, "MANCA IMPOSTAZIONE");
    EXPECT_EQ(w->PercorsoStorico, "MANCA IMPOSTAZIONE");
    const QString base = t.img.dir.path() + "/base/";
    QDir().mkpath(base + "mario");
    cartellaUtente(t, 1, "SCANNER", base, QString());       // no row of the user
    cartellaUtente(t, 2, "STORICOIMMDOC", base, "/mario");  // a leading delimiter is dropped
    w = t.apri("AB/1");
    EXPECT_EQ(w->PercorsoScanner, "ERRORE IMPOSTAZIONE");
    EXPECT_EQ(w->PercorsoStorico, base + "mario");
    EXPECT_EQ(w->LabelPercorsoStorico->text(), base + "mario");
    t.p.a.exec("UPDATE PERCORSIUTENTI SET PERCORSO='manca' WHERE IDPERCORSO=2");
    // The sub-folder "manca" is not on the disk. The direct call reads the setting again, with no
    // need for a new window.
    EXPECT_EQ(w->CaricaPercorsoStorico(), "ERRORE IMPOSTAZIONE");
}

TEST(ArtImmagForm, WatermarkPreviewChecksThenTheAssignmentStampsAndKeepsTheUnmarkedOriginal)
{
    Finestra t;
    t.modo(0);
    TTabXForm* ctx = t.p.f->Contesto();
    const QString filigrane = t.img.dir.path() + "/filigrane/";
    QDir().mkpath(filigrane);
    // Quality and height are stored as text that is not a number, to see what the window makes of
    // each.
    ctx->SettaValoreTabX("WatermarkQualita", "abc", true);
    ctx->SettaValoreTabX("WatermarkPercorso", filigrane, true);
    ctx->SettaValoreTabX("WatermarkImmagine", "w.png", true);
    ctx->SettaValoreTabX("WatermarkPixelAltezza", "x", true);
    const QString base = t.img.dir.path() + "/storico/";
    QDir().mkpath(base + "mario");
    cartellaUtente(t, 1, "STORICOIMMDOC", base, "mario");
    auto w = t.apri("AB/1");
    // An unreadable quality falls back to 100 when the window opens, while the unreadable height
    // is reported only when it is used.
    EXPECT_EQ(w->SpinQualita->value(), 100);
    const QString scelta = t.img.salva(t.img.fuori + "nuova.jpg", Qt::darkBlue);
    w->LabelFile->setText(scelta);
    t.p.msg.clear();
    // The first preview stops at the missing watermark file. Once the file has been written, the
    // second gets as far as the height: one message per click, in this order.
    w->ButtonAnteprimaWatermark->click();
    QImage segno(20, 20, QImage::Format_RGB32);
    segno.fill(Qt::white);
    ASSERT_TRUE(segno.save(filigrane + "w.png"));
    w->ButtonAnteprimaWatermark->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList({"File watermark \"w.png\" non trovato in \"" + filigrane + "\"", "Pixel altezza non valida"}));

    // Needed only from here on: both previews ended in their checks, before any helper was run.
    CartellaHelper h;
    h.vero();
    w->EditPixelAltezza->setText("120");
    w->CheckApplicaWatermark->setChecked(true);
    w->CheckStoricizzaOriginale->setChecked(true);
    t.p.msg.clear();
    t.p.msg.answer(plat::mrYes);
    w->ButtonAssImmagine->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList({"Assegnare l'immagine appena selezionata?", "Immagine associata"}));
    // The assigned picture is the stamped one, brought from 300 to 120 pixels in height.
    EXPECT_EQ(QImage(t.img.cartella + "AB--1.jpg").height(), 120);
    // The archive gets the chosen file byte for byte and under its own name, nuova.jpg, not under
    // the name of the article.
    EXPECT_EQ(CartelleImmagini::contenuto(base + "mario/nuova.jpg"), CartelleImmagini::contenuto(scelta));
    EXPECT_EQ(QImage(scelta).height(), 300);
    testing_support::saveScreenshot(w.get(), "ArtImmagForm_Watermark");
    w->close();
    // Closing the window stores what it shows, so the unreadable "abc" is now a proper 100.
    EXPECT_EQ(ctx->ValoreTabX("WatermarkQualita", true), "100");
    EXPECT_EQ(ctx->ValoreTabX("WatermarkApplica", true), "1");
}

TEST(ArtImmagForm, AScannedPngConvertedOnF3IsTakenAsThePictureAndThePhotoChooserFillsTheLabel)
{
    Finestra t(std::vector<std::pair<QString, QString>>{{"AbilitaVykScanPhoto", "1"}});
    t.modo(0);
    const QString base = t.img.dir.path() + "/scanner/";
    QDir().mkpath(base + "mario");
    cartellaUtente(t, 1, "SCANNER", base, "mario");
    QImage png(60, 40, QImage::Format_ARGB32);
    png.fill(Qt::green);
    ASSERT_TRUE(png.save(base + "mario/a.png"));
    t.img.salva(base + "mario/B.JPG", Qt::red);
    // A file that is no picture: it must stay out of the list and still be in the folder at the
    // end.
    QFile c(base + "mario/c.txt");
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.close();
    CartellaHelper h;
    h.vero();
    auto w = t.apri("AB/1");
    EXPECT_EQ(w->PercorsoScanner, base + "mario");
    QStringList elenco, dopo;
    // Starts as true so that the check below fails if the modal function never got to run.
    bool anteprimaPng = true;
    t.p.msg.answerWhen("Procedo a conversione", plat::mrYes);
    {
        plat::ModalDriver d([&](plat::Form& f) {
            auto* s = dynamic_cast<TImmaginiWizDocForm*>(&f);
            ASSERT_TRUE(s);
            for (int i = 0; i < s->ListBoxFile->count(); ++i) elenco << s->ListBoxFile->item(i)->text();
            anteprimaPng = s->ImmagineAnteprima->isVisible();
            s->ListBoxFile->setCurrentRow(0);
            QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
            // sendEvent returns only when the key has been handled, so the list read next already
            // shows the result of the conversion.
            QApplication::sendEvent(s->ListBoxFile, &f3);
            for (int i = 0; i < s->ListBoxFile->count(); ++i) dopo << s->ListBoxFile->item(i)->text();
            s->CheckRimuoviOriginale->setChecked(true);
            testing_support::saveScreenshot(s, "ImmaginiWizDocForm");
            s->ButtonOk->click();
        });
        w->ButtonWizDoc->click();
    }
    // Sorted without regard to case: by character code "B.JPG" would come before "a.png".
    EXPECT_EQ(elenco, QStringList({"a.png", "B.JPG"}));
    EXPECT_FALSE(anteprimaPng);
    EXPECT_EQ(dopo, QStringList({"a.jpg", "B.JPG"}));
    // Both files named "a" are gone: the PNG after its conversion, the JPG because the box asks
    // for the original to be removed once assigned.
    EXPECT_EQ(QDir(base + "mario").entryList(QDir::Files, QDir::Name), QStringList({"B.JPG", "c.txt"}));
    // 60 x 40 is the size of the scanned PNG, which proves that the converted file was taken and
    // not B.JPG.
    EXPECT_EQ(QImage(t.img.cartella + "AB--1.jpg").size(), QSize(60, 40));
    EXPECT_EQ(t.p.f->Contesto()->ValoreTabX("WizDocImmagini_RimuoviOriginale", true), "1");

    // The photo chooser of the document core.
    RegistraApertura(Finestre::SceltaFoto, [&](TRichiestaApertura& r) {
        EXPECT_EQ(r.Codice, "AB/1");
        r.Scelto = true;
        r.Valori["PercorsoFoto"] = base + "mario/B.JPG";
    });
    auto v = t.apri("AB/1");
    v->ButtonVykPhoto->click();
    EXPECT_EQ(v->LabelFile->text(), base + "mario/B.JPG");
    // The registration outlives the test, while the function refers to local variables. It is
    // replaced by an empty one before they go.
    RegistraApertura(Finestre::SceltaFoto, {});
}

TEST(DialoghiImmagini, TheFolderChooserOfAGoneFolderStartsInTheProgramFolderAndTheWatermarkListNeedsAChoice)
{
    Finestra t;
    TSelDirForm d(nullptr, t.img.dir.path() + "/sparita");
    // Compared as QDir, so that two spellings of the same folder count as equal.
    EXPECT_EQ(QDir(d.Percorso), QDir(plat::programFolder()));
    d.ButtonOk->click();
    EXPECT_EQ(QDir(d.Percorso), QDir(plat::programFolder()));
    TSelWatermarkForm v(nullptr, t.p.a.dm(t.p.slot), t.img.dir.path() + "/vuota");
    t.p.msg.clear();
    v.ButtonOk->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList({"Nessuna file selezionato"}));
    // OK without a selection must not close the window as accepted, or the caller would go on with
    // no watermark file.
    EXPECT_NE(v.modalResult(), plat::mrOk);
}

TEST(ArtImmagForm, AReadOnlyProfileLooksAtThePicturesButAssignsNone)
{
    test::PaginaArticolo p(150);
    p.apri();
    TArtImmagForm w(p.fr().SlotModulo, "VITE M6", p.f.get());
    EXPECT_FALSE(w.ButtonAssImmagine->isEnabled());
    EXPECT_FALSE(w.ButtonWizDoc->isEnabled());
    // Choosing a file changes only what the window shows, so it stays enabled; the two buttons
    // above lead to an assignment.
    EXPECT_TRUE(w.ButtonSelezImmagine->isEnabled());
}
