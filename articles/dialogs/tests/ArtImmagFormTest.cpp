// The article image window on a real archive and real picture files: the
// choice of a picture, its copy under the name of the company's naming
// field, the free-name tag in the notes, and the refusals that keep
// pictures and notes as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "articles/commands/ComandiArticolo.h"
#include "articles/commands/tests/PaginaArticolo.h"
#include "articles/dialogs/ArtImmagForm.h"
#include "framework/context/TabXForm.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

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
        QDir().mkpath(QFileInfo(percorso).path());
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colore);
        EXPECT_TRUE(img.save(percorso, "JPG"));
        return percorso;
    }
    static QByteArray contenuto(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList file() const { return QDir(cartella).entryList(QDir::Files, QDir::Name); }
    QTemporaryDir dir;
    QString cartella, fuori;
};

struct Finestra {
    // `tabx`: company settings written before the window opens.
    explicit Finestra(const std::vector<std::pair<QString, QString>>& tabx = {})
    {
        for (const auto& [nome, valore] : tabx) p.a.tabx(nome, valore);
        id = p.a.aggiungiArticolo("AB/1", "", "C", "Barra");
        p.a.exec(QStringLiteral("UPDATE ANAMAG SET CODICE2='AB.1', CODICE3='X:Y', CLASSIFICAZIONE1='C*1', "
                                "CLASSIFICAZIONE6='Z', NOTE='nota' WHERE ID=%1")
                     .arg(id));
        p.apri();
        TTabXForm* ctx = p.f->Contesto();
        ctx->Inserisci("QRV", "PercorsoImmagini", "", img.cartella, "", "", "", "", QString::number(ctx->GetNumUser()));
    }
    void modo(int m) { p.a.dm(p.slot)->ImmaginiCollegateA = m; }
    // The window as the register opens it, on the article's picture name.
    std::unique_ptr<TArtImmagForm> apri(const QString& nome)
    {
        auto w = std::make_unique<TArtImmagForm>(p.fr().SlotModulo, nome, p.f.get());
        w->IDArticolo = QString::number(id);
        return w;
    }
    bool disegnata(QLabel* area)
    {
        const QImage i = area->pixmap().toImage();
        return !i.isNull() && i.pixelColor(i.width() / 2, i.height() / 2) != area->palette().color(QPalette::Base);
    }
    QString note() { return p.a.sql(QStringLiteral("SELECT NOTE FROM ANAMAG WHERE ID=%1").arg(id)); }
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
    const Caso casi[] = {{0, "AB--1.jpg"}, {1, "AB.1.jpg"}, {2, "X--Y.jpg"}, {3, "C--1.jpg"}, {8, "Z.jpg"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modo);
        t.modo(c.modo);
        t.p.vai("AB/1");
        t.p.msg.clear();
        QString cartellaIniziale = "non chiesta";
        plat::ModalDriver d([&](plat::Form& w) {
            auto& a = static_cast<TArtImmagForm&>(w);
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
        EXPECT_EQ(t.p.msg.texts(), QStringList({"Assegnare l'immagine appena selezionata?", "Immagine associata"}));
        EXPECT_EQ(CartelleImmagini::contenuto(t.img.cartella + c.file), CartelleImmagini::contenuto(scelta));
        EXPECT_TRUE(t.disegnata(t.p.fr().ImmagineArticolo));
        EXPECT_EQ(t.note(), "nota");   // the notes are only for free names
    }
    EXPECT_EQ(t.img.file(), QStringList({"AB--1.jpg", "AB.1.jpg", "C--1.jpg", "X--Y.jpg", "Z.jpg"}));
}

TEST(ArtImmagForm, AnExistingPictureIsReplacedOnlyWhenConfirmedAndUnderItsOwnSpelling)
{
    Finestra t;
    t.modo(0);
    const QString vecchia = t.img.salva(t.img.cartella + "AB--1.JPG", Qt::red);
    const QByteArray primo = CartelleImmagini::contenuto(vecchia);
    const QString nuova = t.img.salva(t.img.fuori + "nuova.jpg", Qt::blue);
    auto w = t.apri("AB/1");
    EXPECT_EQ(w->LabelFile->text(), t.img.cartella + "AB--1.jpg");
    EXPECT_TRUE(t.disegnata(w->ImmagineArticolo));   // found without regard to case
    EXPECT_TRUE(w->CheckSovrascriviTagImmagine->isHidden());
    testing_support::saveScreenshot(w.get(), "ArtImmagForm_Associa");

    // The article's own picture chosen again: kept as it is.
    t.p.msg.clear();
    t.p.msg.answer(plat::mrYes);
    w->ButtonAssImmagine->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList({"Sostituire l'immagine corrente con quella appena selezionata?", "Immagine associata"}));
    EXPECT_EQ(CartelleImmagini::contenuto(vecchia), primo);

    w->ScegliFile = [&](const QString&) { return nuova; };
    w->ButtonSelezImmagine->click();
    t.p.msg.clear();
    t.p.msg.answer(plat::mrNo);
    w->ButtonAssImmagine->click();
    ASSERT_EQ(t.p.msg.shown().size(), 1u);
    EXPECT_EQ(t.p.msg.shown()[0].type, plat::MsgType::Warning);
    EXPECT_EQ(CartelleImmagini::contenuto(vecchia), primo);

    t.p.msg.clear();
    t.p.msg.answer(plat::mrYes);
    w->ButtonAssImmagine->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList({"Sostituire l'immagine corrente con quella appena selezionata?", "Immagine associata"}));
    EXPECT_EQ(CartelleImmagini::contenuto(vecchia), CartelleImmagini::contenuto(nuova));
    EXPECT_EQ(t.img.file(), QStringList{"AB--1.JPG"});

    // A chosen file that cannot be read: the picture stays.
    QFile::remove(nuova);
    t.p.msg.clear();
    t.p.msg.answer(plat::mrYes);
    w->ButtonAssImmagine->click();
    EXPECT_EQ(t.p.msg.texts().value(1), "Errore interno: operazione interrotta");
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
    for (const char* nome : {"../fuori", "..", "sotto/dentro"}) {
        SCOPED_TRACE(nome);
        auto w = t.apri("AB/1");
        w->NomeImmagine = QString::fromUtf8(nome);   // a caller that skipped the escaping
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
    EXPECT_EQ(t.p.msg.texts(), QStringList{QString::fromUtf8("Attenzione: l'articolo AB/1 non ha un valore nel campo "
                                                             "CLASSIFICAZIONE2, che dà il nome alla sua immagine")});
    EXPECT_TRUE(t.img.file().isEmpty());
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
    QStringList scelte = {estranea, dentro};
    auto sceltaSeguente = [&](const QString& cartella) {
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
            EXPECT_EQ(a.LabelFile->text(), prima);
            a.ButtonSelezImmagine->click();
            EXPECT_EQ(a.LabelFile->text(), dentro);
            a.ButtonAssImmagine->click();
            a.ButtonChiudi->click();
        });
        t.p.msg.clear();
        warf::Immagini(*t.p.f);
    }
    EXPECT_EQ(t.p.msg.texts(),
              QStringList({"Attenzione: si prega di selezionare un'immagine in una sotto-directory del percorso immagini \"" +
                               t.img.cartella + "\"",
                           "Immagine associata"}));
    EXPECT_EQ(t.note(), "nota<Immagine=SUB/BARRA.JPG>");
    // The page stands on the article again with the new notes and draws the picture.
    EXPECT_EQ(t.p.codiceCorrente(), "AB/1");
    EXPECT_EQ(t.p.fr().MemoNote->toPlainText(), "nota<Immagine=SUB/BARRA.JPG>");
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
    EXPECT_EQ(t.note(), "nota<Immagine=SUB/ALTRA.JPG>");
    w->show();
    w->close();
    w.reset();
    EXPECT_TRUE(t.apri("")->CheckSovrascriviTagImmagine->isChecked());

    // The picture a tag would name must be there.
    w = t.apri("SUB/NESSUNA.JPG");
    t.p.msg.clear();
    w->ButtonAssImmagine->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList{"Attenzione: l'immagine \"" + t.img.cartella +
                                           "SUB/NESSUNA.JPG\" non esiste: selezionare prima un'immagine"});
    EXPECT_EQ(t.note(), "nota<Immagine=SUB/ALTRA.JPG>");

    // A picture file is never copied for free names.
    EXPECT_EQ(QDir(t.img.cartella).entryList(QDir::Files), QStringList());
}

TEST(ArtImmagForm, AFailedNotesWriteIsSavedForSupportAndLeavesTheNotes)
{
    testing_support::TempStateHome stato;
    Finestra t;
    t.modo(9);
    const QString dentro = t.img.salva(t.img.cartella + "Barra.jpg", Qt::darkCyan);
    t.p.a.exec("CREATE EXCEPTION E_NOTE 'note bloccate'");
    t.p.a.exec("CREATE TRIGGER T_NOTE FOR ANAMAG BEFORE UPDATE AS BEGIN EXCEPTION E_NOTE; END");
    auto w = t.apri("");
    w->LabelFile->setText(dentro);
    t.p.msg.clear();
    w->ButtonAssImmagine->click();
    ASSERT_EQ(t.p.msg.texts().size(), 1);
    EXPECT_TRUE(t.p.msg.texts()[0].startsWith("Associazione fallita\n"));
    EXPECT_NE(t.p.msg.find("note bloccate"), -1);
    EXPECT_EQ(t.p.msg.shown()[0].type, plat::MsgType::Warning);
    EXPECT_EQ(t.note(), "nota");
    const QString errore = QString::fromUtf8(CartelleImmagini::contenuto(stato.file("Errore.sql")));
    EXPECT_TRUE(errore.contains("UPDATE ANAMAG SET NOTE=:NOTE WHERE ID=:ID")) << errore.toStdString();
    EXPECT_TRUE(errore.contains("nota<Immagine=BARRA.JPG>")) << errore.toStdString();

    // An article that is gone.
    w->IDArticolo = "999999";
    t.p.msg.clear();
    w->ButtonAssImmagine->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList{"Impossibile leggere le note dell'articolo ID 999999"});
}

TEST(ArtImmagForm, ScannerWatermarkAndPhotoSayTheyAreNotAvailable)
{
    EXPECT_TRUE(Finestra().apri("AB/1")->ButtonVykPhoto->isHidden());
    Finestra t(std::vector<std::pair<QString, QString>>{{"AbilitaVykScanPhoto", "1"}});
    t.modo(0);
    auto w = t.apri("AB/1");
    EXPECT_FALSE(w->ButtonVykPhoto->isHidden());
    t.p.msg.clear();
    for (QPushButton* b : {w->ButtonWizDoc, w->ButtonAnteprimaWatermark, w->ButtonVykPhoto}) b->click();
    EXPECT_EQ(t.p.msg.texts(), QStringList({"Funzione non disponibile", "Funzione non disponibile", "Funzione non disponibile"}));
    EXPECT_TRUE(t.img.file().isEmpty());
}
