// The usual products and the quick size entry on a temporary archive,
// through the registry entries the order editors open, and the packing
// tags of an article's notes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <memory>

#include "documents/core/RegistraDocumenti.h"
#include "documents/core/abituali/ImballoArticolo.h"
#include "documents/core/abituali/InsRapidoArtTaglieForm.h"
#include "documents/core/abituali/ProdAbitualiForm.h"
#include "documents/core/editor/FinestreDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ModelloGriglia.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Turns the test's UTF-8 literals into QString, so texts such as "L´ABITO" and "è" reach the code
// as single characters.
QString q(const char* s) { return QString::fromUtf8(s); }

// Runs the event loop for `ms` milliseconds instead of sleeping, because a QTimer fires only while
// events are processed.
void attendi(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Each test gets a new archive, a user context and a documents data module of its own; the base
// class supplies sql(), articolo(), impostazione() and contesto().
class Abituali : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        // The base goes first: the insert and the context below use the archive it prepares.
        ArchivioNote::SetUp();
        // The carriage return in the name is deliberate: the window title test expects it to come
        // out as a space, "Tessuti del nord".
        sql(q("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('FS1', 'Tessuti\rdel nord')"));
        slot = contesto(utente);
        dm = std::make_unique<TDataModuleLert>(slot);
        modulo = dm.get();
        // Registers the openers, without which the tests that go through ApriFinestra would have
        // nothing to open.
        RegistraModuloDocumenti();
    }
    void TearDown() override
    {
        // The data module was built on the context's slot, so it goes before the base takes down
        // what it stands on.
        dm.reset();
        ArchivioNote::TearDown();
    }
    // What the test wrote, seen by the context's main transaction.
    void vedi()
    {
        // A transaction left open by an earlier read may not show rows written since; ending it
        // makes the next read start afresh. With none open there is nothing to end.
        if ((*slot)->IBTransaction1.inTransaction()) (*slot)->IBTransaction1.commit();
    }
    // A request for supplier FS1, which a test may redirect by overwriting Persona and
    // TipoPersona. It calls vedi() itself, so a test inserts its rows before asking for the
    // request.
    TRichiestaApertura richiesta()
    {
        vedi();
        TRichiestaApertura r;
        r.SlotContesto = slot;
        r.SlotModulo = &modulo;
        r.Persona = q("FS1");
        r.TipoPersona = q("F");
        return r;
    }
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
    // The same object as `dm`, seen as its base class: the request takes the address of a base
    // pointer, which the unique_ptr cannot give, and a member outlives every request that points
    // to it.
    TDataModuleBase* modulo = nullptr;
};

} // namespace

TEST(ImballoArticolo, PackingTagsOfTheNotes)
{
    // The two tags are read independently: "abc" gives 0 pieces but leaves the 25 cartons. A
    // missing, non-numeric or negative figure counts as 0.
    struct Caso {
        const char* note;
        qint64 pezzi, cartoni;
    } casi[] = {
        {"<PzPerImballo=6><CtPerPallet=25>", 6, 25},
        {"<PzPerImballo=12> x <CtPerPallet=40>", 12, 40},
        {"<PzPerImballo=abc><CtPerPallet=25>", 0, 25},
        {"<CtPerPallet=25>", 0, 25},
        {"", 0, 0},
        {"<PzPerImballo=-3>", 0, 0},
    };
    for (const Caso& c : casi) {
        // Starting from -1 proves that both results are written in each case, even for empty
        // notes.
        qint64 p = -1, ct = -1;
        LeggiTagImballo(q(c.note), p, ct);
        EXPECT_EQ(p, c.pezzi) << c.note;
        EXPECT_EQ(ct, c.cartoni) << c.note;
    }
    EXPECT_EQ(LeggiTagImmagine(q("x<Immagine=L´ABITO.JPG>y")), q("L'ABITO.JPG"));
    EXPECT_TRUE(LeggiTagImmagine(q("senza tag")).isEmpty());
}

TEST_F(Abituali, UsualProductsListThePartysArticlesWithTheirPacking)
{
    // The third argument names additional ANAMAG columns and the fourth gives their SQL values in
    // the same order, quotes included.
    articolo(q("A1"), q("01"), q("FORNITORE, NOTE"), q("'FS1', '<PzPerImballo=6><CtPerPallet=25>'"));
    articolo(q("A2"), QString(), q("FORNITORE, NOTE"), q("'FS1', '<PzPerImballo=sei><CtPerPallet=25>'"));
    // Belongs to another supplier, so it must not appear among the three rows.
    articolo(q("A3"), q("02"), q("FORNITORE"), q("'FS2'"));
    // Inserted last yet expected first, which shows that the list is ordered by code and not by
    // insertion.
    articolo(q("A0"), q("02"), q("FORNITORE"), q("'FS1'"));
    vedi();
    TProdAbitualiForm f(nullptr, q("F"), q("FS1"), *dm);
    EXPECT_EQ(f.windowTitle(), q("Prodotti abituali fornitore FS1 Tessuti del nord"));
    plat::MemTable& t = f.TabAnteprima;
    ASSERT_EQ(t.recordCount(), 3) << "only this supplier's articles";
    // Joins the six visible fields of a row with "|", so that one comparison checks a whole row.
    auto riga = [&t](int i) {
        QStringList v;
        for (const char* c : {"CODICE", "EST", "DESCRIZIONE", "QUANTITA", "PZPERIMBALLO", "PZPERPALLET"})
            v << t.rowValue(i, t.fieldIndex(q(c))).toString();
        return v.join(QLatin1Char('|'));
    };
    EXPECT_EQ(riga(0), q("A0|02|Descr A0|0|0|0"));
    // Pieces per pallet are derived: 6 pieces per carton times 25 cartons gives 150.
    EXPECT_EQ(riga(1), q("A1|01|Descr A1|0|6|150"));
    EXPECT_EQ(riga(2), q("A2||Descr A2|0|0|0")) << "letters in the pieces tag: both 0";
    // After loading, the table stands on its first row and the edit boxes already show that
    // article.
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_EQ(f.EditCodice->text(), q("A0"));

    EXPECT_EQ(f.ModelloAnteprima->columnCount(), 6) << "the other fields are hidden";
    // Only the quantity is typed into.
    const auto flags = [&f](int col) { return f.ModelloAnteprima->flags(f.ModelloAnteprima->index(0, col)); };
    EXPECT_FALSE(flags(0) & Qt::ItemIsEditable);
    EXPECT_TRUE(flags(f.ModelloAnteprima->columnOfField(q("QUANTITA"))) & Qt::ItemIsEditable);

    // "Ok" without a quantity warns and stays open.
    {
        // Collects the warning's text in place of a box that would wait for a click.
        plat::ScriptedMessages msg;
        f.ButtonOk->click();
        EXPECT_EQ(msg.texts(), QStringList{q("Attenzione: è necessario impostare una quantità superiore a 0 per almeno un "
                                             "prodotto")});
        EXPECT_EQ(f.modalResult(), plat::mrNone);
    }
    // Enter in the grid confirms through the same check.
    t.moveTo(1);
    // The row is left in edit, with no post in the test: confirming must still count a quantity
    // whose row was not closed.
    t.edit();
    t.fieldByName(q("QUANTITA")).setValue(4.5);
    f.show();
    // Sent straight to the grid, so the check does not depend on which widget has the focus.
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.GridAnteprima, &invio);
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    // A0 and A2 keep quantity 0 and are left out; row 1 is A1, the only one returned.
    ASSERT_EQ(f.RigheScelte().size(), 1u);
    EXPECT_EQ(f.RigheScelte()[0].Codice, q("A1"));
    EXPECT_DOUBLE_EQ(f.RigheScelte()[0].Quantita, 4.5);
}

TEST_F(Abituali, UsualProductsFilterReloadsOnceAfterTheLastKeystrokeAndIsKept)
{
    articolo(q("A1"), q("01"), q("FORNITORE"), q("'FS1'"));
    articolo(q("A2"), q("02"), q("FORNITORE"), q("'FS1'"));
    // The filter is saved per user and must be in the archive before the form is built, since the
    // constructor reads it.
    impostazione(q("ProdAbitualiForm_EstensioneDefault"), q("02"), utente);
    vedi();
    {
        TProdAbitualiForm f(nullptr, q("F"), q("FS1"), *dm);
        EXPECT_EQ(f.EditEstensioneDefault->text(), q("02"));
        EXPECT_EQ(f.Caricamenti, 1) << "the saved filter loads once";
        ASSERT_EQ(f.TabAnteprima.recordCount(), 1);
        // Waits to show that filling in the saved filter did not start the timer, which would read
        // the list a second time.
        attendi(700);
        EXPECT_EQ(f.Caricamenti, 1);
        f.show();
        f.EditEstensioneDefault->setFocus();
        f.EditEstensioneDefault->selectAll();
        // The first key replaces the selected "02" and the second is appended, so the text goes
        // "0", then "01".
        for (const char* k : {"0", "1"}) {
            f.EditEstensioneDefault->insert(q(k));
            emit f.EditEstensioneDefault->textEdited(f.EditEstensioneDefault->text());
            EXPECT_TRUE(f.TimerEstensioneDefault->isActive()) << "each key starts the pause again";
            testing_support::ProcessaEventi();
        }
        EXPECT_EQ(f.Caricamenti, 1) << "not while typing";
        ASSERT_TRUE(testing_support::AttendiTimer(*f.TimerEstensioneDefault));
        // One read at opening plus one for both keys together; a read per key would give 3.
        EXPECT_EQ(f.Caricamenti, 2);
        EXPECT_EQ(f.TabAnteprima.rowValue(0, 0).toString(), q("A1"));
        // A quote typed is the archive's "´", bound: no statement error.
        f.EditEstensioneDefault->setText(q("'"));
        f.GridUpdate();
        EXPECT_EQ(f.TabAnteprima.recordCount(), 0);
        f.EditEstensioneDefault->setText(q("01"));
        // Closing is what saves the filter. The list was not read again after "01" was set, so the
        // value checked below comes from the edit box itself.
        f.close();
    }
    EXPECT_EQ(dm->ValoreTabX(q("ProdAbitualiForm_EstensioneDefault"), true), q("01"));

    // An empty list: its own warning.
    sql(q("DELETE FROM ANAMAG"));
    vedi();
    TProdAbitualiForm f(nullptr, q("F"), q("FS1"), *dm);
    plat::ScriptedMessages msg;
    f.ButtonOk->click();
    EXPECT_EQ(msg.texts(), QStringList{q("Nessun prodotto da riportare")});
}

TEST_F(Abituali, UsualProductsPictureByTheCompanysNamingField)
{
    // The process number in the folder's name keeps test runs going on at the same time from
    // sharing pictures.
    const QString cartella = QDir::tempPath() + q("/abituali_img_") + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(cartella);
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(cartella + q("/A1.JPG"), "JPG"));
    (*slot)->Inserisci("QRV", "PercorsoImmagini", "", cartella + q("/"), "", "", "", "", QString::number((*slot)->GetNumUser()));
    articolo(q("A1"), q("01"), q("FORNITORE, NOTE"), q("'FS1', 'nessun tag'"));
    // In mode 0 the picture is found by the article's code, here A1.JPG; the notes hold no tag
    // that could name it.
    dm->ModuloMagazzino->ImmaginiCollegateA = 0;
    vedi();
    QString file;
    {
        TProdAbitualiForm f(nullptr, q("F"), q("FS1"), *dm);
        // The file is known at once; only loading it into the label waits for TimerID.
        ASSERT_TRUE(f.GetImmagineArticolo(file));
        EXPECT_TRUE(file.endsWith(q("A1.JPG"))) << file.toStdString();
        f.show();
        EXPECT_TRUE(f.ImmagineArticolo->pixmap().isNull()) << "not before the pause";
        ASSERT_TRUE(testing_support::AttendiTimer(*f.TimerID));
        EXPECT_FALSE(f.ImmagineArticolo->pixmap().isNull()) << "loaded half a second after the row became current";
    }
    // Mode 9 without an "<Immagine=" tag: no picture.
    dm->ModuloMagazzino->ImmaginiCollegateA = 9;
    // A new form on the same article, now with the tag as the only source of the name.
    TProdAbitualiForm f(nullptr, q("F"), q("FS1"), *dm);
    EXPECT_FALSE(f.GetImmagineArticolo(file));
    QDir(cartella).removeRecursively();
}

TEST_F(Abituali, UsualProductsThroughTheRegistryGiveTheRowsWithAQuantity)
{
    // CLIENTE takes the place of FORNITORE here: with kind "C" the list matches the usual
    // customer.
    articolo(q("A1"), q("01"), q("CLIENTE"), q("'1000'"));
    articolo(q("A2"), q("01"), q("CLIENTE"), q("'1000'"));
    TRichiestaApertura r = richiesta();
    r.Persona = q("1000");
    r.TipoPersona = q("C");
    QString titolo;
    // The driver must exist before ApriFinestra, which returns only once the dialog is closed; the
    // lambda acts as the user in the meantime. The title is copied out because the form is not
    // available afterwards.
    plat::ModalDriver drv([&](plat::Form& form) {
        auto* f = dynamic_cast<TProdAbitualiForm*>(&form);
        ASSERT_NE(f, nullptr);
        titolo = f->windowTitle();
        f->TabAnteprima.moveTo(1);
        f->TabAnteprima.edit();
        f->TabAnteprima.fieldByName(q("QUANTITA")).setValue(3);
        f->ButtonOk->click();
    });
    ASSERT_TRUE(ApriFinestra(FinestreDocumenti::ProdAbituali(), r));
    EXPECT_TRUE(r.Scelto);
    EXPECT_TRUE(titolo.startsWith(q("Prodotti abituali cliente 1000 "))) << titolo.toStdString();
    // The chosen rows come back as a list of maps, one per article, so the caller need not know
    // the form's own row type.
    const QVariantList righe = r.Valori[q("Righe")].toList();
    ASSERT_EQ(righe.size(), 1);
    const QVariantMap m = righe[0].toMap();
    EXPECT_EQ(m[q("CODICE")].toString(), q("A2"));
    EXPECT_EQ(m[q("EST")].toString(), q("01"));
    EXPECT_DOUBLE_EQ(m[q("QUANTITA")].toDouble(), 3);
}

TEST_F(Abituali, QuickSizesGiveASizeForEveryQuantityAndRefuseWrongOnes)
{
    // NRIGA runs against the ID: S gets ID 1 and row 3, M 2 and 2, L 3 and 1. The expected order
    // L, M, S therefore proves sorting by NRIGA.
    for (int i = 1; i <= 3; ++i)
        sql(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) "
                           "VALUES (%1, 'TG1', %2, '%3', 'E%1')")
                .arg(i)
                .arg(4 - i)
                .arg(QStringList{q("S"), q("M"), q("L")}[i - 1]));
    // Typed quantities by size order (L, M, S); each case its messages.
    struct Caso {
        // An empty QVariant is a cell left blank. Beside other quantities it comes back as 0
        // ("E2/0"); if all three are blank the entry is refused.
        std::vector<QVariant> qta;
        QString avviso;
        QStringList righe;
    } casi[] = {
        {{2, QVariant(), 3}, QString(), {q("E3/2"), q("E2/0"), q("E1/3")}},
        {{2, -1, 3}, q("Non sono ammesse quantità negative"), {}},
        {{QVariant(), QVariant(), QVariant()}, q("Nessuna quantità inserita"), {}},
    };
    for (const Caso& c : casi) {
        TRichiestaApertura r = richiesta();
        r.Codice = q("GONNA");
        r.Estensione = q("TG1");
        QStringList avvisi, taglie;
        QString etichetta;
        plat::ModalDriver drv([&](plat::Form& form) {
            auto* f = dynamic_cast<TInsRapidoArtTaglieForm*>(&form);
            ASSERT_NE(f, nullptr);
            etichetta = f->LabelArticolo->text();
            // Typed as the grid writes a cell.
            plat::MemTable& t = f->TabDistinta;
            const int qta = f->ModelloDistinta->columnOfField(q("Qta"));
            for (int i = 0; i < t.recordCount(); ++i) {
                taglie << t.rowValue(i, t.fieldIndex(q("NRiga"))).toString() + t.rowValue(i, t.fieldIndex(q("Taglia"))).toString();
                // Takes one quantity per listed size, so each case must hold three, in the order
                // shown.
                f->ModelloDistinta->setData(f->ModelloDistinta->index(i, qta), c.qta[size_t(i)], Qt::EditRole);
            }
            plat::ScriptedMessages msg;
            f->ButtonOk->click();
            avvisi = msg.texts();
            // A refused entry leaves the dialog open, and ApriFinestra would never return without
            // this Cancel.
            if (f->modalResult() == plat::mrNone) f->ButtonCancel->click();
        });
        ASSERT_TRUE(ApriFinestra(Finestre::InsRapidoArtTaglie, r));
        EXPECT_EQ(etichetta, q("GONNA"));
        EXPECT_EQ(taglie, (QStringList{q("1L"), q("2M"), q("3S")}));
        EXPECT_EQ(avvisi, c.avviso.isEmpty() ? QStringList{} : QStringList{c.avviso});
        // The opener succeeds even after a Cancel; only Scelto tells whether there are results to
        // read.
        EXPECT_EQ(r.Scelto, c.avviso.isEmpty());
        if (!r.Scelto) continue;
        const QStringList e = r.Valori[q("Estensione")].toStringList();
        const QVariantList v = r.Valori[q("Qta")].toList();
        QStringList righe;
        // Sizes and quantities are parallel lists, paired by position.
        for (qsizetype i = 0; i < e.size(); ++i) righe << e[i] + QLatin1Char('/') + v[i].toString();
        EXPECT_EQ(righe, c.righe);
    }
}

TEST_F(Abituali, QuickSizesTypedInTheGridMoveOnWithEnter)
{
    for (int i = 1; i <= 2; ++i)
        sql(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) "
                           "VALUES (%1, 'TG2', %1, 'T%1', 'E%1')")
                .arg(i));
    // The form is built directly, without richiesta(), so the new sizes must be made visible here.
    vedi();
    TInsRapidoArtTaglieForm f(nullptr, q("TG2"), q("GONNA"), (*slot)->IBDatabase1, (*slot)->IBTransaction1);
    f.show();
    QApplication::setActiveWindow(&f);
    f.GridDistinta->setFocus();
    QApplication::processEvents();
    // Looks up the focused widget at each key because it changes: the first digit goes to the
    // grid, the following Enter to the cell's editor.
    auto tasto = [&f](int k, const QString& t = QString()) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, t);
        QApplication::sendEvent(w, &e);
        QApplication::processEvents();
    };
    EXPECT_EQ(f.GridDistinta->currentIndex().row(), 0);
    tasto(Qt::Key_4, q("4"));
    EXPECT_NE(QApplication::focusWidget(), f.GridDistinta) << "typing opens the cell's editor";
    tasto(Qt::Key_Return);
    EXPECT_EQ(f.GridDistinta->currentIndex().row(), 1) << "Enter ends the typing and moves on";
    tasto(Qt::Key_7, q("7"));
    tasto(Qt::Key_Return);
    plat::MemTable& t = f.TabDistinta;
    EXPECT_EQ(t.rowValue(0, t.fieldIndex(q("Qta"))).toInt(), 4);
    EXPECT_EQ(t.rowValue(1, t.fieldIndex(q("Qta"))).toInt(), 7);
    // Down on the last row goes to "Ok".
    f.GridDistinta->setFocus();
    tasto(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.ButtonOk);
}
