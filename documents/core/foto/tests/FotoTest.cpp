// The photos of rows: the chooser driven through the stand-in viewer
// program (which writes the choice through an attachment of its own while
// the test's context holds the archive open), and the assignment of photo
// tags to the rows of each kind of document.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "articles/data/SchemaArticoli.h"
#include "documents/core/RegistraDocumenti.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/foto/FotoRighe.h"
#include "documents/core/foto/SelVykPhoto.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestProcess.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/SchemaMagazzino.h"

using namespace warf;

namespace {

// Before any attachment of this executable: the viewer opens the archive
// the test holds.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

QString q(const char* s) { return QString::fromUtf8(s); }

class Foto : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test at once when the shared engine could not be selected, since the viewer
        // has to open the archive while the test holds it.
        ASSERT_TRUE(motoreCondiviso);
        Schema s;
        DichiaraSchemaParametri(s);
        DichiaraSchemaMagazzino(s);
        DichiaraSchemaArticoli(s);
        DichiaraSchemaDocumenti(s);
        inst.applyCompanySchema(s);
        utente = inst.addUser(QStringLiteral("mario"));
        // Environment variables outlive a test in the same process, so the choice and exit code
        // left by an earlier one are removed here.
        for (const char* v : {"VYKVIEWERPROVA_FOTO", "VYKVIEWERPROVA_USCITA"}) qunsetenv(v);
        registro = dir.file(QStringLiteral("argomenti.txt"));
        qputenv("VYKVIEWERPROVA_REGISTRO", QFile::encodeName(registro));
        qputenv("VYKVIEWERPROVA_ARCHIVIO", QFile::encodeName(inst.companyArchive()));
    }

    // The stand-in viewer in the program folder.
    void installaVisore()
    {
        const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
        ASSERT_FALSE(bin.isEmpty()) << "WARF_BIN_DIR not set";
        ASSERT_TRUE(QFile::copy(bin + QStringLiteral("/vykviewerprova/VykScanViewer"), visore()));
    }
    QString visore() const { return inst.programFolder() + QStringLiteral("VykScanViewer"); }
    TTabXForm* contesto() { return *inst.openContext(utente); }
    // One list entry per line of the viewer's log, or an empty list when the log cannot be opened.
    // The first test compares the whole list, so a further argument or a different order would
    // show.
    QStringList argomenti()
    {
        QFile f(registro);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }
    void sql(const QString& s) { inst.companyExec(s); }
    QString val(const QString& s) { return inst.companyScalar(s); }
    // An empty extension is written as an unquoted NULL, other values between quotes. The texts go
    // in through a single arg call, so a percent sign inside one of them is not taken for a
    // placeholder.
    void foto(int id, const QString& item, const QString& estensione, const QString& cartella, const QString& nome,
              const QString& stato = QStringLiteral("ATTIVO"), const QString& data = QStringLiteral("2024-01-01 10:00"))
    {
        sql(QStringLiteral("INSERT INTO VYKITEMPHOTO (ID, CODICEITEM, ESTENSIONECODICE, PERCORSOFOTO, NOMEFILE, STATUS, "
                           "DATAORA) VALUES (%1, '%2', %3, '%4', '%5', '%6', '%7')")
                .arg(id)
                .arg(item, estensione.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + estensione + QLatin1Char('\''),
                     cartella, nome, stato, data));
    }
    // An empty file.
    void file(const QString& percorso)
    {
        // The folders are made first, because opening a file for writing does not create them.
        QDir().mkpath(QFileInfo(percorso).path());
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    testing_support::TempFolder dir;
    testing_support::TestInstallation inst;
    int utente = 0;
    QString registro;
};

using SceltaFoto = Foto;

// The photo's file is never created, so this also shows that the chooser composes the path without
// looking for the file on disk.
TEST_F(SceltaFoto, ChosenPhotoGivesItsPathAndTheCallRowStays)
{
    installaVisore();
    foto(5, "VITE", "", "/foto/articoli", "IMG001");
    qputenv("VYKVIEWERPROVA_FOTO", "5");
    TTabXForm* ctx = contesto();
    plat::ScriptedMessages messaggi;
    TSelVykPhoto s;
    s.SettaTabX(ctx);
    s.CodiceItem = QStringLiteral("VITE");
    ASSERT_TRUE(s.ScegliFoto());
    EXPECT_EQ(s.PercorsoFoto, "/foto/articoli/IMG001.jpg");
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_EQ(argomenti(), (QStringList{QStringLiteral("Utente=%1").arg(utente), "Ditta=DITTA",
                                        QStringLiteral("VykViewerCall=%1").arg(s.IdChiamata())}));
    // COALESCE makes the missing extension visible: joining a NULL with || would turn the whole
    // text into NULL. The date is tested in the condition, so a call row without one would give no
    // match.
    EXPECT_EQ(val(QStringLiteral("SELECT OPERATORE || '|' || CODICEITEM || '|' || COALESCE(ESTENSIONECODICE, 'null') || '|' "
                                 "|| IDFOTOSCELTA FROM VYKVIEWERCALL WHERE ID = %1 AND DATAORA IS NOT NULL")
                      .arg(s.IdChiamata())),
              QStringLiteral("%1|VITE|null|5").arg(utente));

    // A second choice makes a second call row; a name with an extension keeps it.
    foto(6, "MAGLIA", "S", "/foto/", "maglia.png");
    // The same object is used again, so its statements run a second time with new values and
    // IdChiamata must move to the new row.
    qputenv("VYKVIEWERPROVA_FOTO", "6");
    s.CodiceItem = QStringLiteral("MAGLIA");
    s.EstensioneCodice = QStringLiteral("S");
    ASSERT_TRUE(s.ScegliFoto());
    EXPECT_EQ(s.PercorsoFoto, "/foto/maglia.png");
    EXPECT_EQ(val("SELECT COUNT(*) FROM VYKVIEWERCALL"), "2");
    EXPECT_EQ(val(QStringLiteral("SELECT ESTENSIONECODICE FROM VYKVIEWERCALL WHERE ID = %1").arg(s.IdChiamata())), "S");
}

// Each case must answer false, clear the old path and still leave a call row, because the row is
// committed before anything else can go wrong.
TEST_F(SceltaFoto, NoUsableChoiceIsFalseWithoutMessage)
{
    installaVisore();
    // Photo 1 is usable, so its case can fail only through the exit code. Photos 2 to 5 each break
    // one condition of ComponiPercorsoFoto: no name, no folder, a name with ".." parts and an
    // absolute name.
    foto(1, "VITE", "", "/foto", "IMG001");
    foto(2, "VITE", "", "/foto", "");
    foto(3, "VITE", "", "", "IMG003");
    foto(4, "VITE", "", "/foto", "../../etc/passwd");
    foto(5, "VITE", "", "/foto", "/etc/passwd");
    struct Caso {
        const char* nome;
        const char* scelta;   // nullptr: the viewer writes nothing
        const char* uscita;
    };
    // Id 99 belongs to no photo row: the choice is read from the call row, but the photo lookup
    // then finds nothing and gives an empty path.
    const Caso casi[] = {
        {"exit code 1", "1", "1"},     {"nothing chosen", nullptr, "0"},  {"photo row missing", "99", "0"},
        {"no file name", "2", "0"},    {"no folder", "3", "0"},           {"name leaves its folder", "4", "0"},
        {"absolute name", "5", "0"},
    };
    TTabXForm* ctx = contesto();
    plat::ScriptedMessages messaggi;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.scelta) qputenv("VYKVIEWERPROVA_FOTO", c.scelta);
        else qunsetenv("VYKVIEWERPROVA_FOTO");
        qputenv("VYKVIEWERPROVA_USCITA", c.uscita);
        TSelVykPhoto s;
        s.SettaTabX(ctx);
        s.CodiceItem = QStringLiteral("VITE");
        // An old path is planted here to prove that a failed choice removes it.
        s.PercorsoFoto = QStringLiteral("vecchio");
        EXPECT_FALSE(s.ScegliFoto());
        EXPECT_TRUE(s.PercorsoFoto.isEmpty());
        EXPECT_NE(s.IdChiamata(), 0);
    }
    EXPECT_EQ(val("SELECT COUNT(*) FROM VYKVIEWERCALL"), QString::number(std::size(casi)));
    // Only "nothing chosen" leaves the column null. The viewer ending with code 1 has written its
    // choice too, so the other six of the seven rows hold an id.
    EXPECT_EQ(val("SELECT COUNT(*) FROM VYKVIEWERCALL WHERE IDFOTOSCELTA IS NULL"), "1");
    EXPECT_TRUE(messaggi.shown().empty());

    // Without the viewer: false, and still a call row.
    ASSERT_TRUE(QFile::remove(visore()));
    // The insert comes before the check for the program file, so a missing viewer adds one more
    // row: seven cases and this one make eight.
    TSelVykPhoto s;
    s.SettaTabX(ctx);
    s.CodiceItem = QStringLiteral("VITE");
    EXPECT_FALSE(s.ScegliFoto());
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_EQ(val("SELECT COUNT(*) FROM VYKVIEWERCALL"), QString::number(std::size(casi) + 1));
}

TEST_F(SceltaFoto, FailuresAreRaisedWithTheirTexts)
{
    // Turns the expected exception into its text for comparison. An exception of another type is
    // not caught here and fails the test.
    auto errore = [](TSelVykPhoto& s) {
        try {
            s.ScegliFoto();
        } catch (const ErroreDocumento& e) {
            return e.text();
        }
        return QStringLiteral("(nessun errore)");
    };
    TTabXForm* ctx = contesto();
    TSelVykPhoto s;
    s.SettaTabX(ctx);

    // Too long a code is refused before the statement, naming the field.
    s.CodiceItem = QString(51, QLatin1Char('X'));
    // One character over the limit of 50. The check throws before a transaction starts, so this
    // attempt adds nothing to the row count at the end.
    EXPECT_EQ(errore(s), "Fallito inserimento record VYKVIEWERCALL\rIl codice dell'elemento supera i 50 caratteri");
    s.CodiceItem = QStringLiteral("VITE");

    // A viewer that cannot be started (not executable).
    file(visore());
    // The empty file exists but has no execute permission, so the call passes the existence check
    // and fails at the start, unlike a missing viewer, which only answers false.
    EXPECT_EQ(errore(s), QStringLiteral("Errore indefinito durante l'esecuzione di ") + visore());

    // The call row cannot be written: the database's error follows the lead-in.
    sql("DROP GENERATOR ID_VYKVIEWERCALL_COUNTER");
    // A new chooser has no insert prepared yet, so its statement is built after the generator is
    // gone.
    TSelVykPhoto altro;
    altro.SettaTabX(contesto());
    const QString testo = errore(altro);
    EXPECT_TRUE(testo.startsWith("Fallito inserimento record VYKVIEWERCALL\r")) << testo.toStdString();
    // The lead-in is 41 characters long with its carriage return, so a size above 42 proves that
    // the database's own text follows it.
    EXPECT_GT(testo.size(), 42) << testo.toStdString();
    // The one row comes from the viewer that could not be started, whose call was already
    // committed. The long code and the dropped generator left none.
    EXPECT_EQ(val("SELECT COUNT(*) FROM VYKVIEWERCALL"), "1");
}

// Goes through the module's registration and the opener registry instead of calling the class, so
// it covers how the request's fields are carried in and the answer back.
TEST_F(SceltaFoto, RegisteredAsTheLowerWindowsPhotoChooser)
{
    installaVisore();
    foto(7, "CLI0007", "", "/foto/clienti", "negozio");
    qputenv("VYKVIEWERPROVA_FOTO", "7");
    RegistraModuloDocumenti();
    TRichiestaApertura r;
    // The request takes the slot itself, not the context in it; the opener refuses a null slot as
    // well as an empty one.
    r.SlotContesto = inst.openContext(utente);
    r.Codice = QStringLiteral("CLI0007");
    ASSERT_TRUE(ApriFinestra(Finestre::SceltaFoto, r));
    EXPECT_TRUE(r.Scelto);
    EXPECT_EQ(r.Valori[QStringLiteral("PercorsoFoto")].toString(), "/foto/clienti/negozio.jpg");

    // A failure reaches the caller, which shows its text.
    sql("DROP GENERATOR ID_VYKVIEWERCALL_COUNTER");
    TRichiestaApertura fallita;
    fallita.SlotContesto = inst.openContext(utente);
    fallita.Codice = QStringLiteral("CLI0007");
    // Scelto is assigned only once ScegliFoto has returned, so an exception leaves it false.
    EXPECT_THROW(ApriFinestra(Finestre::SceltaFoto, fallita), ErroreDocumento);
    EXPECT_FALSE(fallita.Scelto);
    // The registration outlives this test, so an empty opener takes its place for those that run
    // later.
    RegistraApertura(Finestre::SceltaFoto, {});
}

// ---- Photos of a document's rows ------------------------------------------

class FotoRighe : public Foto {
protected:
    // The base set-up must run first, because it creates the user whose images folder is set here.
    // The photo table starts switched on; tests that need the article image alone switch it off.
    void SetUp() override
    {
        Foto::SetUp();
        immagini = dir.file(QStringLiteral("immagini"));
        ASSERT_TRUE(QDir().mkpath(immagini));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("PercorsoImmagini"), immagini);
        impostazione("AbilitaVykScanPhoto", "1");
    }
    // Deleting before inserting leaves one row per name, whether or not the setting was there.
    void impostazione(const char* nome, const char* testo)
    {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1'").arg(q(nome)));
        sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2')")
                .arg(q(nome), q(testo)));
    }
    // The extra columns and their values are two parallel lists in SQL form, so they must match in
    // number and order. The leading comma is added only when a list is given.
    void articolo(const char* codice, const char* estensione, const char* colonne = "", const char* valori = "")
    {
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE%3) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', %2%4)")
                .arg(q(codice), *estensione ? QStringLiteral("'%1'").arg(q(estensione)) : QStringLiteral("NULL"),
                     *colonne ? ", " + q(colonne) : QString(), *valori ? ", " + q(valori) : QString()));
    }
    // Reads outside the context's main transaction, so it shows committed notes only; the tests
    // rely on this to tell a written tag from a committed one.
    QString note(const char* righe, const char* chiave, int documento, int nriga)
    {
        return val(QStringLiteral("SELECT NOTE FROM %1 WHERE %2 = %3 AND NRIGA = %4")
                       .arg(q(righe), q(chiave))
                       .arg(documento)
                       .arg(nriga));
    }
    QString immagini;
};

// One document gathers the cases of the choice: a row already tagged, a photo file that is
// missing, a usable photo, an article with nothing to show and a row without article. A second
// document must stay as it is.
TEST_F(FotoRighe, TaggedRowsStayAndMissingPhotoFilesFallBackToTheArticleImage)
{
    const QString cartella = dir.file(QStringLiteral("vyk"));
    file(cartella + QStringLiteral("/vecchia.jpg"));
    file(cartella + QStringLiteral("/b1.jpg"));
    file(immagini + QStringLiteral("/A.jpg"));
    file(immagini + QStringLiteral("/B.jpg"));
    file(immagini + QStringLiteral("/T.jpg"));
    // A: the newest active photo's file is missing (an older one exists).
    foto(1, "A", "", cartella, "vecchia", "ATTIVO", "2024-01-01 10:00");
    // No file is created for "nuova". The class does not go back to the older "vecchia", whose
    // file exists, but passes on to the article's image A.jpg.
    foto(2, "A", "", cartella, "nuova", "ATTIVO", "2024-02-01 10:00");
    // B: a photo whose file exists, and a newer one not active.
    foto(3, "B", "", cartella, "b1", "ATTIVO", "2024-01-01 10:00");
    // This photo is newer than b1 and its file exists, so its status alone keeps it from being
    // chosen.
    foto(4, "B", "", cartella, "vecchia", "ARCHIVIATO", "2024-03-01 10:00");
    // T: photos and an image, but the row is tagged already.
    foto(5, "T", "", cartella, "b1", "ATTIVO", "2024-05-01 10:00");
    sql("INSERT INTO FATTURE (ID, LINEA) VALUES (10, 'F1')");
    sql("INSERT INTO FATTURE (ID, LINEA) VALUES (11, 'F1')");
    // The tag has capitals here, while the class writes its own in lower case, so the row stays
    // untouched only if the search for a tag ignores case.
    sql("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, NOTE) VALUES (10, 1, 'T', 'Vedi <FotoAnamag: /x/t.jpg>')");
    sql("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, NOTE) VALUES (10, 2, 'A', 'Prima riga')");
    sql("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, NOTE) VALUES (10, 3, 'B', NULL)");
    sql("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, NOTE) VALUES (10, 4, 'SENZA', 'n')");
    sql("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, NOTE) VALUES (10, 5, NULL, 'descrittiva')");
    // Same article as row 3 of document 10, so a missing filter on the document key would show up
    // as a tag here.
    sql("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, NOTE) VALUES (11, 1, 'B', 'altro documento')");

    TTabXForm* ctx = contesto();
    TFotoRigheFT f;
    f.SettaTabX(ctx);
    // Set before the run: without it the object would start its own transaction, and the commit
    // below would not include the changes.
    f.Transazione = &ctx->IBTransaction1;
    f.AggiornaFotoRighe(10);
    // Nothing is committed by the class.
    EXPECT_EQ(note("RIGHE", "CODICEFATTURA", 10, 2), "Prima riga");
    ctx->IBTransaction1.commitRetaining();

    EXPECT_EQ(note("RIGHE", "CODICEFATTURA", 10, 1), "Vedi <FotoAnamag: /x/t.jpg>");
    // An existing note is kept and the tag follows on a new line. Row 3, whose note was NULL, gets
    // the tag alone, with no line break before it.
    EXPECT_EQ(note("RIGHE", "CODICEFATTURA", 10, 2), "Prima riga\r\n<fotoanamag: " + immagini + "/A.jpg>");
    EXPECT_EQ(note("RIGHE", "CODICEFATTURA", 10, 3), "<vykitemphoto: " + cartella + "/b1.jpg>");
    EXPECT_EQ(note("RIGHE", "CODICEFATTURA", 10, 4), "n");
    EXPECT_EQ(note("RIGHE", "CODICEFATTURA", 10, 5), "descrittiva");
    EXPECT_EQ(note("RIGHE", "CODICEFATTURA", 11, 1), "altro documento");

    // With the photo table off, the article image is used.
    impostazione("AbilitaVykScanPhoto", "0");
    // The note is emptied first, because the tag written by the first run would make the second
    // one skip the row.
    sql("UPDATE RIGHE SET NOTE = NULL WHERE CODICEFATTURA = 10 AND NRIGA = 3");
    TTabXForm* altro = contesto();
    TFotoRigheFT g;
    // SettaTabX reads the setting, so the change needs a new binding; the first object would go on
    // with the value it read.
    g.SettaTabX(altro);
    g.Transazione = &altro->IBTransaction1;
    g.AggiornaFotoRighe(10);
    altro->IBTransaction1.commitRetaining();
    EXPECT_EQ(note("RIGHE", "CODICEFATTURA", 10, 3), "<fotoanamag: " + immagini + "/B.jpg>");
}

// Runs the four kinds one after another on the same document id and checks all four rows tables
// after each, so a class writing into another kind's table is caught.
TEST_F(FotoRighe, EachKindWritesItsOwnRowsTable)
{
    file(immagini + QStringLiteral("/A.jpg"));
    struct Tipo {
        std::unique_ptr<TFotoRigheFT> f;
        const char* testata, *righe, *chiave;
    };
    // The table names are spelled out again here and not taken from Tabelle(), so that a wrong
    // name in a class cannot confirm itself.
    std::vector<Tipo> tipi;
    tipi.push_back({std::make_unique<TFotoRigheFT>(), "FATTURE", "RIGHE", "CODICEFATTURA"});
    tipi.push_back({std::make_unique<TFotoRigheOrdC>(), "ORDC", "RIGHEORDC", "CODICEDOCUMENTO"});
    tipi.push_back({std::make_unique<TFotoRigheDDT>(), "DDT", "RIGHEDDT", "CODICEDOCUMENTO"});
    tipi.push_back({std::make_unique<TFotoRigheDDTCar>(), "DDTCAR", "RIGHEDDTCAR", "CODICEDOCUMENTO"});
    for (const Tipo& t : tipi) {
        // Id 3 is used in all four header tables; only the table names can keep the kinds apart.
        sql(QStringLiteral("INSERT INTO %1 (ID, LINEA) VALUES (3, 'L')").arg(q(t.testata)));
        sql(QStringLiteral("INSERT INTO %1 (%2, NRIGA, CODICEARTICOLO, NOTE) VALUES (3, 1, 'A', '')").arg(q(t.righe), q(t.chiave)));
    }
    TTabXForm* ctx = contesto();
    for (size_t i = 0; i < tipi.size(); ++i) {
        SCOPED_TRACE(tipi[i].righe);
        EXPECT_EQ(QLatin1String(tipi[i].f->Tabelle().righe), QLatin1String(tipi[i].righe));
        // Its own transaction when the caller gives none: committed here by hand.
        tipi[i].f->SettaTabX(ctx);
        // No Transazione is set, so the tags go into the object's own transaction and are lost
        // when the object is destroyed.
        tipi[i].f->AggiornaFotoRighe(3);
        tipi[i].f.reset();  // ends its own transaction uncommitted
        EXPECT_EQ(note(tipi[i].righe, tipi[i].chiave, 3, 1), "");

        // The first object is gone by now, so a second of the same kind repeats the work on the
        // context's main transaction, where the commit makes it last.
        auto g = i == 0 ? std::unique_ptr<TFotoRigheFT>(new TFotoRigheFT)
               : i == 1 ? std::unique_ptr<TFotoRigheFT>(new TFotoRigheOrdC)
               : i == 2 ? std::unique_ptr<TFotoRigheFT>(new TFotoRigheDDT)
                        : std::unique_ptr<TFotoRigheFT>(new TFotoRigheDDTCar);
        g->SettaTabX(ctx);
        g->Transazione = &ctx->IBTransaction1;
        g->AggiornaFotoRighe(3);
        ctx->IBTransaction1.commitRetaining();
        // The kinds up to i are tagged and the later ones are not yet. With i = 1, RIGHE and
        // RIGHEORDC hold the tag while RIGHEDDT and RIGHEDDTCAR do not.
        for (size_t j = 0; j < tipi.size(); ++j)
            EXPECT_EQ(note(tipi[j].righe, tipi[j].chiave, 3, 1), j <= i ? "<fotoanamag: " + immagini + "/A.jpg>" : "")
                << tipi[j].righe;
    }
}

TEST_F(FotoRighe, ImageFileNamedAsTheSettingSays)
{
    // The values hold characters the file name must not keep: "A/1" becomes "A--1.jpg" and "C2*x"
    // becomes "C2--x.jpg". An extension already there is replaced, so "CL1.png" gives "CL1.jpg".
    articolo("A/1", "", "CODICE2, CODICE3, CLASSIFICAZIONE1, CLASSIFICAZIONE6, NOTE",
             "'C2*x', 'C3', 'CL1.png', 'CL6', 'Testo <Immagine=foto.png> coda'");
    // Same code with extension S, so the lookup has to match both parts: S gives "taglia S.jpg",
    // while M matches no record and gives no path.
    articolo("A/1", "S", "CODICE2", "'taglia S'");
    articolo("B", "", "NOTE", "'senza tag'");
    articolo("C", "", "NOTE", "'<Immagine=aperto'");
    struct Caso {
        const char* modo;
        const char* codice, *estensione;
        const char* atteso;   // the name in the images folder; "" for none
    };
    // An empty, non-numeric or 0 setting names the file after the code, which needs no article
    // record, as ZETA.tif shows. 1 and 2 take CODICE2 and CODICE3, 3 and 8 the first and sixth
    // classification, and 9 the name inside the "<Immagine=...>" tag of the notes. 4 finds its
    // column unfilled; 10 and -1 are outside the range.
    const Caso casi[] = {
        {"", "A/1", "", "A--1.jpg"},          {"x", "A/1", "", "A--1.jpg"},   {"0", "ZETA.tif", "", "ZETA.jpg"},
        {"1", "A/1", "", "C2--x.jpg"},        {"1", "A/1", "S", "taglia S.jpg"}, {"2", "A/1", "", "C3.jpg"},
        {"3", "A/1", "", "CL1.jpg"},          {"8", "A/1", "", "CL6.jpg"},    {"4", "A/1", "", ""},
        {"9", "A/1", "", "foto.jpg"},         {"9", "B", "", ""},             {"9", "C", "", ""},
        {"1", "MANCA", "", ""},               {"1", "A/1", "M", ""},          {"10", "A/1", "", ""},
        {"-1", "A/1", "", ""},
    };
    TTabXForm* ctx = contesto();
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.codice + " " + c.estensione);
        ASSERT_TRUE(ctx->SettaValoreTabX(QStringLiteral("ImmaginiCollegateA"), q(c.modo), false));
        // A new object for each case, since the setting is read in SettaTabX and the paths found
        // are kept per article.
        TFotoRigheFT f;
        f.SettaTabX(ctx);
        // None of these files is created, so the method answers with the composed path without
        // checking that the file exists.
        EXPECT_EQ(f.PercorsoImmagineArticolo(q(c.codice), q(c.estensione)),
                  *c.atteso ? immagini + QLatin1Char('/') + q(c.atteso) : QString());
    }
}

// Checks the choice of the photo row alone: no files are made, and the paths come back all the
// same.
TEST_F(FotoRighe, NewestActivePhotoOfTheArticleAndExtension)
{
    foto(1, "A", "", "/f", "senza", "ATTIVO", "2024-01-01 10:00");
    foto(2, "A", "", "/f", "nuova", "ATTIVO", "2024-02-01 10:00");
    // The latest of the three photos without extension, but not active, so photo 2 is expected.
    foto(3, "A", "", "/f", "sospesa", "SOSPESO", "2024-03-01 10:00");
    foto(4, "A", "S", "/f/", "taglia.png", "ATTIVO", "2024-04-01 10:00");
    // The only photo of D has a name that leaves its folder, so the composed path is empty, as for
    // an article without photos.
    foto(5, "D", "", "/f", "../fuori", "ATTIVO", "2024-04-01 10:00");
    // Photo 6 has no DATAORA and must not displace photo 2 as the newest.
    sql("INSERT INTO VYKITEMPHOTO (ID, CODICEITEM, ESTENSIONECODICE, PERCORSOFOTO, NOMEFILE, STATUS) "
        "VALUES (6, 'A', '', '/f', 'vuota', 'ATTIVO')");
    TTabXForm* ctx = contesto();
    TFotoRigheFT f;
    f.SettaTabX(ctx);
    EXPECT_EQ(f.PercorsoFotoVyk("A", ""), "/f/nuova.jpg");
    // Photo 4 is the newest of article A but belongs to extension S, so it answers only for S. M
    // has no photo and does not fall back to those of the plain code.
    EXPECT_EQ(f.PercorsoFotoVyk("A", "S"), "/f/taglia.png");
    EXPECT_EQ(f.PercorsoFotoVyk("A", "M"), "");
    EXPECT_EQ(f.PercorsoFotoVyk("B", ""), "");
    EXPECT_EQ(f.PercorsoFotoVyk("D", ""), "");
}

TEST_F(FotoRighe, FailuresAreRaisedWithTheirTexts)
{
    // Runs document 10 and gives back the error's text, or a fixed text when nothing was thrown,
    // so a missing failure shows in the comparison.
    auto errore = [&](TFotoRigheFT& f) {
        try {
            f.AggiornaFotoRighe(10);
        } catch (const ErroreDocumento& e) {
            return e.text();
        }
        return QStringLiteral("(nessun errore)");
    };
    file(immagini + QStringLiteral("/A.jpg"));
    sql("INSERT INTO FATTURE (ID, LINEA) VALUES (10, 'F1')");
    sql("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO) VALUES (10, 1, 'A')");
    sql("CREATE EXCEPTION E_NOTE_BLOCCATE 'note bloccate'");
    // The trigger fires on updates only and is made after the row was inserted. The image file
    // exists, so the run gets as far as writing the note and fails there.
    sql("CREATE TRIGGER T_NOTE_BLOCCATE FOR RIGHE BEFORE UPDATE AS BEGIN EXCEPTION E_NOTE_BLOCCATE; END");
    TTabXForm* ctx = contesto();
    TFotoRigheFT f;
    f.SettaTabX(ctx);
    const QString testo = errore(f);
    EXPECT_TRUE(testo.startsWith("Fallito aggiornamento note righe\r")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("note bloccate")) << testo.toStdString();

    // The folder named here does not exist. A new object and context are used because the path is
    // read when the context is bound.
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("PercorsoImmagini"), immagini + "/manca");
    TFotoRigheFT g;
    g.SettaTabX(contesto());
    EXPECT_EQ(errore(g), "Percorso immagini utente " + immagini + "/manca non trovato");
    // A path that is not set has its own message, distinct from the one for a folder that cannot
    // be found.
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("PercorsoImmagini"), QString());
    TFotoRigheFT h;
    h.SettaTabX(contesto());
    EXPECT_EQ(errore(h), "Percorso immagini utente non impostato");
}

} // namespace
