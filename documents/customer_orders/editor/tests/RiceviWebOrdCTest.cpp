// The list's "Ricevi web" button on a temporary archive: the acquisition
// and re-acquisition through the web library's stand-in (its calls read
// back from its log, its answer scripted beside it), the export of the
// current order, the shop program and the timed reception.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/editor/OrdiniWeb.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

// Presses the order list's web button under the different settings and checks the library calls,
// messages and current order that follow. A test first puts its settings, rows and scripted answer
// in place, builds a window through `finestra` or `su`, then calls `premi` and reads the effects
// from files in the program folder, the scripted messages and the window itself. Reading the calls
// with `chiamate` empties the log, so a check sees just those made since the last read. Windows
// stay in `finestre`, and `TearDown` frees them before it undoes the registrations and the program
// folder.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The message names the library with its .dll name, while the file that `libreriaWeb` copies is
// VelmoWeb.so.
const QString kNonTrovato = QStringLiteral("Non trovato il file \"VelmoWeb.dll\"");

class RiceviWebOrdCTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        // ORD is stored as the user's last line before a window is built; the calls expected by
        // `acquisisci` and `riacquisisci` end with it.
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
        plat::setProgramFolder(inst.programFolder());
        // Answers modal forms while the click is still running, as nobody is there to close them.
        // A form with a LabelChiamata has its text recorded in `mostrati`; with or without the
        // label it is closed with mrOk.
        driver = std::make_unique<plat::ModalDriver>([this](plat::Form& w) {
            if (auto* l = w.findChild<QLabel*>(QStringLiteral("LabelChiamata"))) mostrati << l->text();
            w.setModalResult(plat::mrOk);
        });
    }
    void TearDown() override
    {
        // The windows go first, while the modal driver, the archive and the fixture's fields that
        // a receiver writes to still exist.
        finestre.clear();
        driver.reset();
        // Empty functions take the place of the registered ones. Those hold references to the
        // fixture or to a test's locals, which must not be called once the test is over.
        RegistraOrdiniWeb({});
        RegistraApertura(Finestre::EsportaWebLunaro, {});
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    // The order line acquires from the order application.
    void lineaAcquisizione() { sql(QStringLiteral("UPDATE LINEE SET ACQORDINIORDER = 1 WHERE NOME = 'ORD'")); }
    // The stand-in in the program folder, answering `risposta`.
    void libreriaWeb(const QString& risposta = QStringLiteral("0"))
    {
        const QString dest = inst.programFolder() + QStringLiteral("VelmoWeb.so");
        // QFile::copy does not overwrite and fails if the target exists, so a second call in the
        // same test skips the copy and just changes the answer.
        if (!QFile::exists(dest)) ASSERT_TRUE(QFile::copy(QStringLiteral(VELMOWEB_SO), dest));
        rispondi(risposta);
    }
    // Replaces the whole answer: truncation keeps a short one such as "0" from being followed by
    // the tail of a longer one. The file is closed on return, so the text is there for the next
    // press.
    void rispondi(const QString& risposta)
    {
        QFile f(inst.programFolder() + QStringLiteral("VelmoWeb.risposta"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(risposta.toUtf8());
    }
    // The library's calls so far, one per line; the log emptied.
    QStringList chiamate()
    {
        QFile log(inst.programFolder() + QStringLiteral("VelmoWeb.log"));
        // No log means no call was made since the last read, which gives an empty list and not a
        // failure.
        if (!log.open(QIODevice::ReadOnly)) return {};
        const QStringList righe = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        log.close();
        // Removing the log is what makes the next read start from nothing; calling this twice in a
        // row returns the lines once.
        log.remove();
        return righe;
    }
    QString acquisisci() const { return QStringLiteral("AcquisisciOrderE\t%1\tORD").arg(utente); }
    // The expected log line, fields split by tabs: for user 3 and session 41 it is
    // RiacquisisciOrderE, 3, 41, ORD. The plain acquisition has the same shape without the
    // session.
    QString riacquisisci(int sessione) const
    {
        return QStringLiteral("RiacquisisciOrderE\t%1\t%2\tORD").arg(utente).arg(sessione);
    }
    // Ties an order to the session it was acquired in. That number is what the re-acquisition must
    // pass on: `acquisito(id, 41)` leads to `riacquisisci(41)`.
    void acquisito(qint64 id, int sessione)
    {
        sql(QStringLiteral("INSERT INTO PS_ORDINI (IDSESSIONE, RIF_ID_ACQ, RIF_LINEA_ACQ) VALUES (%1, %2, 'ORD')")
                .arg(sessione)
                .arg(id));
    }
    // Zero stands for the fixture's own user. The vector holds pointers, so a returned reference
    // stays valid when more windows are added, but not after `finestre.clear()`.
    TOrdCForm& finestra(int chi = 0)
    {
        finestre.push_back(std::make_unique<TOrdCForm>(nullptr, contesto(chi ? chi : utente)));
        return *finestre.back();
    }
    TOrdCForm& su(qint64 id)
    {
        TOrdCForm& f = finestra();
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(f.Posiziona(id));
        return f;
    }
    // Qt ignores click() on a disabled button, so a press has an effect only while the button is
    // enabled.
    void premi(TOrdCForm& f) { f.FrameOrdCEdit1_1->ButtonRiceviWeb->click(); }
    QString testi() const { return messaggi.texts().join(QStringLiteral(" | ")); }

    plat::ScriptedMessages messaggi;
    std::unique_ptr<plat::ModalDriver> driver;
    QStringList mostrati;
    QStringList passiRicezione;
    bool ricezioneParte = false;
    // Owns the windows of the test; the helpers hand out references into it.
    std::vector<std::unique_ptr<TOrdCForm>> finestre;
};

TEST_F(RiceviWebOrdCTest, AnEmptyListGoesStraightToTheAcquisitionAndStandsOnTheOrderMade)
{
    lineaAcquisizione();
    impostazione(QStringLiteral("RipetiAcqRigheOrder"), QStringLiteral("1"), utente);
    libreriaWeb();
    TOrdCForm& f = finestra();
    // The window is built before the order exists, so its list is empty at the press and the order
    // can only show up through the acquisition.
    ASSERT_TRUE(f.ListaVuota());
    // The library makes the order on its own connection.
    const qint64 fatto = ordine(QStringLiteral("ORD"), QStringLiteral("0007"));
    rispondi(QString::number(fatto));
    premi(f);
    // The repeat setting is on, yet the plain acquisition is called, since there is no current
    // order to acquire again.
    EXPECT_EQ(chiamate(), QStringList{acquisisci()});
    EXPECT_EQ(mostrati, QStringList{QStringLiteral("AcquisisciOrderE(%1, ORD)").arg(utente)});
    EXPECT_EQ(f.IdListaCorrente(), QString::number(fatto));
    EXPECT_EQ(f.IdOrdC, QString::number(fatto));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
}

TEST_F(RiceviWebOrdCTest, TheRowsAreAcquiredAgainOnlyWhenTheUserMay)
{
    lineaAcquisizione();
    libreriaWeb();
    const qint64 id = ordine();
    acquisito(id, 41);
    // Only the exact value "1" turns the repetition on; a missing setting, "0" and "2" all lead to
    // the plain acquisition.
    struct Caso {
        const char* ripeti;
        bool riacquisisce;
    } casi[] = {{nullptr, false}, {"0", false}, {"2", false}, {"1", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ripeti ? c.ripeti : "(none)");
        // Clears the value left by the previous case, without which the case with no setting could
        // not be tested.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'RipetiAcqRigheOrder'"));
        if (c.ripeti) impostazione(QStringLiteral("RipetiAcqRigheOrder"), QString::fromLatin1(c.ripeti), utente);
        TOrdCForm& f = su(id);
        premi(f);
        EXPECT_EQ(chiamate(), QStringList{c.riacquisisce ? riacquisisci(41) : acquisisci()});
        EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
        // Frees this case's window, so `f` must not be used below; the next case builds its own
        // after its setting is written.
        finestre.clear();
    }
    // The setting of another user does not count.
    impostazione(QStringLiteral("RipetiAcqRigheOrder"), QStringLiteral("1"), secondoUtente);
    // The last case left "1" for this user. Deleting by user leaves only the second user's row,
    // which must not enable anything.
    sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'RipetiAcqRigheOrder' AND UTENTE = %1").arg(utente));
    premi(su(id));
    EXPECT_EQ(chiamate(), QStringList{acquisisci()});
}

TEST_F(RiceviWebOrdCTest, AnOrderCommittedOrInUseIsNotAcquiredAgainAndNoDoesNothing)
{
    lineaAcquisizione();
    impostazione(QStringLiteral("RipetiAcqRigheOrder"), QStringLiteral("1"), utente);
    libreriaWeb();
    const qint64 impegnato = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    // This flag is what makes the order count as committed, the first of the two reasons expected
    // below.
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 1 WHERE ID = %1").arg(impegnato));
    acquisito(impegnato, 5);
    const qint64 inUso = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    acquisito(inUso, 6);
    // Another user edits the second order.
    TOrdCForm& altro = finestra(secondoUtente);
    // The order to lock is set first, then locked; the lock is held by this window until its
    // transaction restarts.
    altro.IdOrdC = QString::number(inUso);
    ASSERT_TRUE(altro.LockOrdC());

    struct Caso {
        qint64 id;
        const char* motivo;
    } casi[] = {{impegnato, "ma è impegnato in Velmora: non è possibile effettuare la riacquisizione righe."},
                {inUso, "ma è in uso in un'altra sessione: non è possibile effettuare la riacquisizione righe."}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.motivo);
        TOrdCForm& f = su(c.id);
        messaggi.clear();
        // The answer is scripted before the press because the question is asked while the click
        // runs.
        messaggi.answer(plat::mrNo);
        premi(f);
        ASSERT_EQ(messaggi.shown().size(), 1u) << testi().toStdString();
        const QString domanda = messaggi.texts().front();
        EXPECT_TRUE(domanda.startsWith(QStringLiteral("È abilitata la ripetizione dell'acquisisci righe.\r")));
        EXPECT_TRUE(domanda.contains(QString::fromUtf8(c.motivo))) << domanda.toStdString();
        EXPECT_TRUE(domanda.endsWith(QStringLiteral("\r\rAprire lo stesso la finestra per altre operazioni?")));
        // After No there is neither a call nor a move of the list.
        EXPECT_TRUE(chiamate().isEmpty());
        EXPECT_EQ(f.IdListaCorrente(), QString::number(c.id));
        // Yes opens the plain acquisition window.
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        premi(f);
        EXPECT_EQ(chiamate(), QStringList{acquisisci()});
    }
    // Free again, the order in use is acquired again; the window keeps no
    // lock on it afterwards.
    altro.Transazione2.restart();
    TOrdCForm& f = su(inUso);
    messaggi.clear();
    premi(f);
    EXPECT_EQ(chiamate(), QStringList{riacquisisci(6)});
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    // The other window can take the lock again, which it could not if the re-acquisition still
    // held it.
    EXPECT_TRUE(altro.LockOrdC());
}

TEST_F(RiceviWebOrdCTest, NoOrderMadeOrAFailureLeavesTheListAsItWas)
{
    lineaAcquisizione();
    const qint64 primo = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    const qint64 secondo = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    TOrdCForm& f = su(secondo);
    // The library has not been copied yet, so this press meets the missing file; the list must
    // stay on the second order.
    premi(f);
    EXPECT_EQ(messaggi.texts(), QStringList{kNonTrovato});
    EXPECT_EQ(f.IdListaCorrente(), QString::number(secondo));

    libreriaWeb();
    // Answers that name no order: zero, a negative number and "nulla" pass in silence, and only
    // "errore" brings a message. In all four the library is called once and the list does not
    // move.
    struct Caso {
        const char* risposta;
        QString messaggio;
    } casi[] = {
        {"0", QString()},
        {"-3", QString()},
        {"nulla", QString()},
        {"errore", QStringLiteral("Errore interno durante l'esecuzione della funzione \"AcquisisciOrderE\" nel file "
                                  "\"VelmoWeb.dll\"")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        rispondi(QString::fromLatin1(c.risposta));
        messaggi.clear();
        premi(f);
        EXPECT_EQ(chiamate(), QStringList{acquisisci()});
        EXPECT_EQ(messaggi.texts(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        EXPECT_EQ(f.IdListaCorrente(), QString::number(secondo));
    }
    // An answer that is an order stands the list on it.
    rispondi(QString::number(primo));
    premi(f);
    EXPECT_EQ(f.IdListaCorrente(), QString::number(primo));
}

TEST_F(RiceviWebOrdCTest, ExportModeSendsTheCurrentOrder)
{
    impostazione(QStringLiteral("WEBMODOORDINI"), QStringLiteral("8"), utente);
    TOrdCForm& vuota = finestra();
    // With no order in the list there is nothing to export, and the user is asked to select a
    // record.
    premi(vuota);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Selezionare un record")});

    const qint64 id = ordine();
    TOrdCForm& f = su(id);
    messaggi.clear();
    premi(f);
    // An order is current now, but no opener is registered for the export window.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Finestra non disponibile")});

    QStringList esportati;
    bool esito = false;
    // The opener gets the order's id in `Codice` and reports through `Esito`. It reads `esito` by
    // reference, so the value set before each press is the one returned.
    RegistraApertura(Finestre::EsportaWebLunaro, [&](TRichiestaApertura& r) {
        esportati << r.Codice;
        r.Esito = esito;
    });
    messaggi.clear();
    premi(f);
    // The export window reported false, so no message follows; the completion message needs true.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    esito = true;
    premi(f);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Operazione completata")});
    EXPECT_EQ(esportati, (QStringList{QString::number(id), QString::number(id)}));
}

TEST_F(RiceviWebOrdCTest, ShopModeRunsTheProgramAndWaitsForIt)
{
    impostazione(QStringLiteral("WEBMODOORDINI"), QStringLiteral("10"), utente);
    const qint64 primo = ordine();
    TOrdCForm& f = su(primo);
    // The program is not in the folder yet. The failed start must leave the window enabled.
    premi(f);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Impossibile avviare VelmoShopi.exe")});
    EXPECT_TRUE(f.isEnabled());

    // The program makes an order; the list shows it once the program ended.
    const qint64 fatto = ordine(QStringLiteral("ORD"), QStringLiteral("0009"));
    const QString programma = inst.programFolder() + QStringLiteral("VelmoShopi.exe");
    {
        QFile p(programma);
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        // A shell script under the program's name. It sleeps before writing shop.fatto beside
        // itself, so the file shows that the press waited for the end.
        p.write("#!/bin/sh\nsleep 0.3\necho fatto > \"$(dirname \"$0\")/shop.fatto\"\n");
        p.close();
        // Without the execute permission the script could not be started.
        ASSERT_TRUE(p.setPermissions(p.permissions() | QFileDevice::ExeOwner));
    }
    // The order was added after the list was loaded, so it is not found yet; finding it after the
    // press proves the reload.
    EXPECT_FALSE(f.Posiziona(fatto));
    messaggi.clear();
    premi(f);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    EXPECT_TRUE(QFile::exists(inst.programFolder() + QStringLiteral("shop.fatto")));
    EXPECT_TRUE(f.Posiziona(fatto));
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(RiceviWebOrdCTest, TimedReceptionStartsAndStopsWithTheSameButton)
{
    const qint64 id = ordine();
    {
        // No receiver is registered yet, and this window must stay as it was, with the button's
        // text unchanged.
        TOrdCForm& senza = su(id);
        premi(senza);
        ASSERT_EQ(messaggi.shown().size(), 1u);
        EXPECT_TRUE(messaggi.texts().front().contains(QStringLiteral("non è disponibile")));
        EXPECT_TRUE(senza.GridLista->isEnabled());
        EXPECT_EQ(senza.FrameOrdCEdit1_1->ButtonRiceviWeb->text(), QStringLiteral("Ricevi &web"));
    }
    // The receiver outlives the test body (the window frees it in TearDown):
    // what it records lives in the fixture.
    QStringList& passi = passiRicezione;
    bool& parte = ricezioneParte;
    // A receiver that records its calls and starts or not as told. A local class cannot use the
    // test's local variables, so it reaches the fixture's fields through pointers set by the
    // factory.
    struct Ricevitore : TOrdiniWebForm {
        QStringList* passi;
        bool* parte;
        bool InizioRicezioneWeb() override
        {
            *passi << QStringLiteral("inizio");
            // Assigns and returns the same value, so the active flag and the reported result
            // cannot differ.
            return RicezioneAttiva = *parte;
        }
        void FineRicezioneWeb() override
        {
            *passi << QStringLiteral("fine");
            RicezioneAttiva = false;
        }
        bool RicezioneWebSingolo(const QString&, const QString&, const QDate&) override { return false; }
    };
    RegistraOrdiniWeb([this](QWidget*, TDataModuleLert*) {
        auto r = std::make_unique<Ricevitore>();
        r->passi = &passiRicezione;
        r->parte = &ricezioneParte;
        return r;
    });
    // Built after the registration, unlike the window above.
    TOrdCForm& f = su(id);
    TFrameOrdCEdit1* l = f.FrameOrdCEdit1_1;
    messaggi.clear();
    // A receiver that does not start changes nothing but the stored line.
    premi(f);
    EXPECT_EQ(passi, QStringList{QStringLiteral("inizio")});
    EXPECT_EQ(val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'RiceviWebLinea' AND UTENTE = %1").arg(utente)),
              QStringLiteral("ORD"));
    EXPECT_TRUE(f.GridLista->isEnabled());

    // Changes the answer of the receiver through the shared field, with no new registration.
    parte = true;
    premi(f);
    EXPECT_TRUE(f.OrdiniWeb->RicezioneAttiva);
    EXPECT_EQ(l->ButtonRiceviWeb->text(), QStringLiteral("Fine ricevi &web"));
    // The button stays enabled while the grid, tabs and line choice are locked, as it is the way
    // to stop the reception.
    EXPECT_TRUE(l->ButtonRiceviWeb->isEnabled());
    EXPECT_FALSE(l->ButtonRicaricaWeb->isEnabled());
    EXPECT_FALSE(l->ComboLinea->isEnabled());
    EXPECT_FALSE(f.GridLista->isEnabled());
    EXPECT_FALSE(f.TabSet->isEnabled());

    premi(f);
    // The first start is the refused one, the second the accepted one; the third press ends it
    // once and starts nothing.
    EXPECT_EQ(passi, (QStringList{QStringLiteral("inizio"), QStringLiteral("inizio"), QStringLiteral("fine")}));
    EXPECT_FALSE(f.OrdiniWeb->RicezioneAttiva);
    EXPECT_EQ(l->ButtonRiceviWeb->text(), QStringLiteral("Ricevi &web"));
    EXPECT_TRUE(l->ComboLinea->isEnabled());
    EXPECT_TRUE(f.GridLista->isEnabled());
    EXPECT_TRUE(f.TabSet->isEnabled());
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
}

} // namespace
