// Closing a note's rows: the empty note deleted, the numbering with its
// input box, the automatic and explicit stock movement and the
// pre-movement through the processing library (a stand-in that records
// each call), with the library's failures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/DelRigheConSto.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

// The fixture joins the archive and the helpers of ArchivioNote with three things of its own: the
// scripted message boxes, the processing library held by the test, and the editor windows it owns.
// A test writes notes and rows by SQL, opens a window, drives it through its buttons or methods,
// then compares the stored values, the message texts and the library's recorded calls.
class ChiusuraDDTTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        // Both users start from the same pair of lines, one for outgoing and one for incoming
        // notes, so windows opened for either of them meet on the same notes and the same
        // numbering.
        for (int u : {utente, secondoUtente}) {
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDTCar"), QStringLiteral("DCAR1"));
        }
        // The editor must look for its library in the folder where elaborazione() puts the copy.
        // The setting outlives a single test, so TearDown puts it back.
        plat::setProgramFolder(inst.programFolder());
    }
    void TearDown() override
    {
        // The windows go first, while the library and the archive they work on still exist; the
        // base class takes the archive down last.
        finestre.clear();
        if (libreria.isLoaded()) libreria.unload();
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    // The stand-in as the program folder's "VelmoElab.so", held loaded by
    // the test so that its record survives the editor's unloading.
    void elaborazione(const char* variante = "VelmoElabProva.so")
    {
        // QFile::copy does not overwrite, so the old file is removed first: a test that installs a
        // second variant would otherwise stop here. The ASSERT_ macros return from the function
        // they stand in, which is why this helper has to return void.
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        QFile::remove(dest);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/") + variante, dest));
        // The library is asked for by its .dll name although the file copied is a .so. The same
        // .dll name appears in the messages the tests expect.
        ASSERT_TRUE(libreria.load(QStringLiteral("VelmoElab.dll"))) << libreria.errorText().toStdString();
        // Each load starts with an empty record. A variant therefore has to export this function
        // as well, the reduced one included, since the pointer is called straight away.
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    }
    QStringList chiamate()
    {
        // The record is one text with a call on each line, the function name and its arguments
        // joined by '|'. Skipping empty parts matters when nothing was called: splitting an empty
        // text would otherwise give a list of one empty string, and the isEmpty() checks would
        // fail.
        const QString s = QString::fromUtf8(libreria.function<const char* (*)()>("VelmoElabProvaChiamate")());
        return s.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void guasto(const char* funzione, const char* testo)
    {
        libreria.function<void (*)(const char*, const char*)>("VelmoElabProvaGuasto")(funzione, testo);
    }
    // With carico true the window is the one for incoming notes; chi 0 stands for the fixture's
    // first user. Each window lives behind a unique_ptr, so a reference returned earlier stays
    // valid when the vector grows with a second window.
    TDDTForm& finestra(bool carico = false, int chi = 0)
    {
        finestre.push_back(std::make_unique<TDDTForm>(nullptr, carico, contesto(chi ? chi : utente)));
        return *finestre.back();
    }
    // The note's rows opened and closed again; the closing's result.
    bool chiudi(TDDTForm& f, qint64 id)
    {
        // The checks here are EXPECT_ because the function returns a value, which the ASSERT_
        // macros do not allow. After a failed positioning the closing still runs, on whatever note
        // the list is on.
        EXPECT_TRUE(f.Posiziona(id));
        f.VaiAlTesto();
        // Checks that the rows really opened: a closing asked from the list page would prove
        // nothing about the rows.
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        return f.ChiudiRighe();
    }
    // The user's number in the form it takes as the second field of a recorded call.
    QString u() const { return QString::number(utente); }

    // Answers are queued before the step that asks for them, while the texts pile up until
    // clear(). A test that compares the whole list therefore clears it between one step and the
    // next.
    plat::ScriptedMessages messaggi;
    plat::SiblingLibrary libreria;
    std::vector<std::unique_ptr<TDDTForm>> finestre;
};

// Neither note has rows, so the number alone decides: the first is deleted after the question, the
// second is kept without being asked about.
TEST_F(ChiusuraDDTTest, AnEmptyUnnumberedNoteIsDeletedOnConfirmationANumberedOneStays)
{
    const qint64 vuota = nota(false, QString());
    const qint64 numerata = nota(false, QStringLiteral("0007"));
    TDDTForm& f = finestra();
    messaggi.answer(plat::mrYes);
    chiudi(f, vuota);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Eliminare il record selezionato?")});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT WHERE ID = %1").arg(vuota)), "0");

    // Clearing drops the question of the first closing, which would otherwise make the next check
    // fail.
    messaggi.clear();
    chiudi(f, numerata);
    EXPECT_FALSE(messaggi.contains(QStringLiteral("Eliminare il record selezionato?")));
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO FROM DDT WHERE ID = %1").arg(numerata)), "0007");
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
}

TEST_F(ChiusuraDDTTest, AnUnnumberedNoteTakesTheNextNumberOfItsLineAndTheDateOnlyWhenItHadNone)
{
    // Numbers on this line are written with five digits, so the one after 00099 is 00100 with its
    // leading zeros kept.
    sql("UPDATE LINEE SET NCIFRENUMDOC = 5 WHERE NOME = 'DDT1'");
    const int anno = QDate::currentDate().year();
    // The dates use the current year because the undated note ends up with today's date and its
    // number still has to follow the others: 00099 is stored, then 00100 and 00101 are given.
    nota(false, QStringLiteral("00099"), QDate(anno, 1, 10));
    const qint64 datata = nota(false, QString(), QDate(anno, 1, 12));
    riga(false, datata, 1, "ART1", "Articolo", 1, 10);
    const qint64 senzaData = nota(false, QString(), QDate(anno, 1, 12));
    riga(false, senzaData, 1, "ART1", "Articolo", 1, 10);
    // The date is removed by SQL after the note is written, leaving a note whose date the closing
    // itself has to fill in.
    sql(QStringLiteral("UPDATE DDT SET DATADOCUMENTO = NULL WHERE ID = %1").arg(senzaData));

    TDDTForm& f = finestra();
    EXPECT_TRUE(chiudi(f, datata));
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO FROM DDT WHERE ID = %1").arg(datata)), "00100");
    // The cast gives the date as text in year-month-day order, the same form as Qt::ISODate. This
    // note keeps 12 January, while the one without a date takes today's.
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(DATADOCUMENTO AS VARCHAR(10)) FROM DDT WHERE ID = %1").arg(datata)),
              QDate(anno, 1, 12).toString(Qt::ISODate));
    EXPECT_TRUE(chiudi(f, senzaData));
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO FROM DDT WHERE ID = %1").arg(senzaData)), "00101");
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(DATADOCUMENTO AS VARCHAR(10)) FROM DDT WHERE ID = %1").arg(senzaData)),
              QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(ChiusuraDDTTest, ARefusedNumberAsksAgainAndCancelLeavesTheNoteUnnumbered)
{
    // The highest number in text order is "0041": the proposal 00042 is
    // already taken.
    sql("UPDATE LINEE SET NCIFRENUMDOC = 5 WHERE NOME = 'DDT1'");
    const int anno = QDate::currentDate().year();
    // Compared as text, "0041" and "00042" agree on their first two characters and differ on the
    // third, '4' against '0', so "0041" ranks higher. One more than 41, written with five digits,
    // gives 00042, which the next note already has.
    nota(false, QStringLiteral("0041"), QDate(anno, 1, 10));
    nota(false, QStringLiteral("00042"), QDate(anno, 1, 11));
    const qint64 id = nota(false, QString(), QDate(anno, 1, 12));
    riga(false, id, 1, "ART1", "Articolo", 1, 10);
    TDDTForm& f = finestra();

    struct Caso {
        const char* risposta;   // nullptr: Cancel
        const char* numero;     // stored afterwards, empty for none
    };
    // Both cases work on the same note, so Cancel has to come first: it leaves the note without a
    // number, ready to be closed again. In the other order the second closing would find 00050
    // stored and ask nothing.
    for (const Caso& c : {Caso{nullptr, ""}, Caso{"00050", "00050"}}) {
        SCOPED_TRACE(c.risposta ? c.risposta : "Cancel");
        QStringList titoli, proposti;
        int domande = 0;
        // The same warning is expected in each round, so the texts of the round before must not be
        // left to satisfy the check.
        messaggi.clear();
        {
            // The driver is called for each modal form that opens while it is in scope, which lets
            // the closing run to its end inside this block although it waits for the user twice.
            plat::ModalDriver drv([&](plat::Form& d) {
                // The cast to a reference throws if any other form opens, so an unexpected window
                // fails the test instead of being answered as a number box.
                auto& q = dynamic_cast<TInputQueryForm&>(d);
                titoli << q.caption() + QLatin1Char('|') + q.LabelPrompt->text();
                proposti << q.EditValore->text();
                // An empty answer brings the box back with the same proposal.
                if (domande++ == 0) {
                    q.EditValore->clear();
                    q.ButtonOk->click();
                } else if (c.risposta) {
                    q.EditValore->setText(QString::fromLatin1(c.risposta));
                    q.ButtonOk->click();
                } else {
                    q.ButtonCancel->click();
                }
            });
            chiudi(f, id);
        }
        EXPECT_EQ(domande, 2);
        EXPECT_EQ(titoli.value(0), QStringLiteral("Nuovo numero documento|Inserire il nuovo valore"));
        EXPECT_EQ(proposti, (QStringList{QStringLiteral("00042"), QStringLiteral("00042")}));
        // The warning gives the date of the note that holds the number, 11 January, not that of
        // the note being closed, 12 January.
        EXPECT_TRUE(messaggi.contains(QStringLiteral("Attenzione: esiste già un documento n° 00042 per la linea DDT1 in data ") +
                                      QDate(anno, 1, 11).toString(QStringLiteral("dd/MM/yyyy"))))
            << messaggi.texts().join(" | ").toStdString();
        // After Cancel the number may be null; COALESCE turns it into an empty text, so both cases
        // compare in the same way.
        EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(NDOCUMENTO, '') FROM DDT WHERE ID = %1").arg(id)),
                  QString::fromLatin1(c.numero));
    }
}

// The numbering tells a note of a supplier's type by the kind's types,
// read as the closing first needs them: such a note is checked on its own
// date only, so a number taken on another day of the year is given
// without a word (a customer's note is asked again, above).
TEST_F(ChiusuraDDTTest, ANoteOfASuppliersTypeIsNumberedAgainstItsOwnDateOnly)
{
    sql("UPDATE LINEE SET NCIFRENUMDOC = 5 WHERE NOME = 'DDT1'");
    sql("UPDATE TIPIDOC SET COLLEGATOACLIOFOR = 'F' WHERE TIPODOCUMENTO = 'DDTV'");
    const int anno = QDate::currentDate().year();
    // The numbers and dates are those of the test above, so the type is the only difference. 00042
    // is taken on 11 January but not on the 12th, the date of this note, and is stored a second
    // time on the line.
    nota(false, QStringLiteral("0041"), QDate(anno, 1, 10));
    nota(false, QStringLiteral("00042"), QDate(anno, 1, 11));
    const qint64 id = nota(false, QString(), QDate(anno, 1, 12));
    riga(false, id, 1, "ART1", "Articolo", 1, 10);
    TDDTForm& f = finestra();
    int domande = 0;
    {
        // No box is expected. The driver is there so that one opening by mistake is cancelled and
        // counted, rather than leaving the test waiting in a modal window.
        plat::ModalDriver drv([&](plat::Form& d) {
            ++domande;
            dynamic_cast<TInputQueryForm&>(d).ButtonCancel->click();
        });
        EXPECT_TRUE(chiudi(f, id));
    }
    EXPECT_EQ(domande, 0);
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO FROM DDT WHERE ID = %1").arg(id)), "00042");
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// The line is held only while a closing numbers its note: given up with
// Cancel or stored, another user (another attachment, no wait allowed)
// numbers a note of the line at once. A line held by someone else is
// shown with the numbering's message, not thrown out of the closing.
TEST_F(ChiusuraDDTTest, TheClosingsNumberingLeavesTheLineFreeForAnotherUserAtOnce)
{
    // "0041" is the highest number in text order: the proposal 00042 is
    // taken and asked again.
    sql("UPDATE LINEE SET NCIFRENUMDOC = 5 WHERE NOME = 'DDT1'");
    const int anno = QDate::currentDate().year();
    nota(false, QStringLiteral("0041"), QDate(anno, 1, 10));
    nota(false, QStringLiteral("00042"), QDate(anno, 1, 11));
    auto senzaNumero = [&] {
        const qint64 id = nota(false, QString(), QDate(anno, 1, 12));
        riga(false, id, 1, "ART1", "Articolo", 1, 10);
        return id;
    };
    auto numero = [&](qint64 id) {
        return val(QStringLiteral("SELECT COALESCE(NDOCUMENTO, '') FROM DDT WHERE ID = %1").arg(id));
    };
    // Four notes share the line: a is given up and closed again later, b and c are numbered by
    // turns, and d meets the line while it is held.
    const qint64 a = senzaNumero(), b = senzaNumero(), c = senzaNumero(), d = senzaNumero();
    TDDTForm& primo = finestra();
    TDDTForm& secondo = finestra(false, secondoUtente);
    TDataModuleLert& dm1 = *primo.ModuloDocumenti();
    TDataModuleLert& dm2 = *secondo.ModuloDocumenti();
    // The test has a meaning only if each window works through its own data module; with a shared
    // one the two users could not block each other.
    ASSERT_NE(&dm1, &dm2);
    // With no wait allowed, a line still held by the first user shows up as an error at once and
    // not as a delay that would hide it.
    dm2.AttesaNumerazioneMs = 0;
    auto occupata = [&] {
        return messaggi.texts().join(QLatin1Char('|')).contains(QStringLiteral("un altro utente sta numerando"));
    };

    QString risposta;  // empty: Cancel
    int domande = 0;
    QStringList altri;
    plat::ModalDriver drv([&](plat::Form& f) {
        auto* q = dynamic_cast<TInputQueryForm*>(&f);
        // A form other than the number box is noted and closed, so the test goes on and its name
        // appears in the failure at the end.
        if (!q) {
            altri << f.objectName();
            f.close();
            return;
        }
        // A box that keeps coming back is given up.
        if (++domande > 5 || risposta.isEmpty()) {
            q->ButtonCancel->click();
        } else {
            q->EditValore->setText(risposta);
            q->ButtonOk->click();
        }
    });

    // The number box given up.
    chiudi(primo, a);
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(numero(a), QString());
    EXPECT_FALSE(dm1.NumerazioneTenuta());
    // Note a was given up, so the proposal is still the taken 00042 and the box opens for the
    // second user too. The answer 00050 is free and is stored at the first try.
    risposta = QStringLiteral("00050");
    chiudi(secondo, b);
    EXPECT_EQ(domande, 2) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(numero(b), QStringLiteral("00050"));
    EXPECT_FALSE(dm2.NumerazioneTenuta());

    // The proposal stored without a box, once "00050" is the highest.
    sql("DELETE FROM DDT WHERE NDOCUMENTO = '0041'");
    risposta.clear();
    chiudi(primo, a);
    EXPECT_EQ(numero(a), QStringLiteral("00051"));
    chiudi(secondo, c);
    EXPECT_EQ(numero(c), QStringLiteral("00052"));
    EXPECT_EQ(domande, 2);
    EXPECT_FALSE(occupata()) << messaggi.texts().join(" | ").toStdString();

    // Held by the first user: the second sees why, the note stays as it was
    // and its rows open; once the line is free the closing numbers it.
    dm1.NumeroDocumentoDDT(QStringLiteral("DDT1"), QDate(anno, 1, 12));
    messaggi.clear();
    // Starts as true so that the check below can pass only if the closing really returned false;
    // if it threw, the value would stay true.
    bool chiusa = true;
    EXPECT_NO_THROW(chiusa = chiudi(secondo, d));
    EXPECT_FALSE(chiusa);
    EXPECT_TRUE(messaggi.texts().join(QLatin1Char('|')).contains(
        QStringLiteral("Attenzione: un altro utente sta numerando un documento della linea DDT1.")))
        << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(numero(d), QString());
    EXPECT_FALSE(dm2.NumerazioneTenuta());
    EXPECT_EQ(secondo.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_EQ(secondo.IdListaCorrente(), QString::number(d));
    dm1.LiberaNumerazione();
    // The rows are still open from the refused closing, so it is asked again directly. Going
    // through chiudi() would position the list and open the rows a second time.
    EXPECT_TRUE(secondo.ChiudiRighe());
    EXPECT_EQ(numero(d), QStringLiteral("00053"));
    EXPECT_EQ(secondo.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    EXPECT_TRUE(altri.isEmpty()) << altri.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ChiusuraDDTTest, ClosingAnUnmovedIncomingNoteLoadsItOnceAndTheButtonPassesTheFlag)
{
    elaborazione();
    // This is the setting that makes the closing of the rows move the stock for notes of the line.
    sql("UPDATE LINEE SET MOVSUUSCITATESTO = '1' WHERE NOME = 'DCAR1'");
    const qint64 id = nota(true, QStringLiteral("0001"));
    riga(true, id, 1, "ART1", "Articolo", 1, 10);
    const qint64 mossa = nota(true, QStringLiteral("0002"));
    riga(true, mossa, 1, "ART1", "Articolo", 1, 10);
    sql(QStringLiteral("UPDATE DDTCAR SET SCARICATO = 1 WHERE ID = %1").arg(mossa));
    // Moved into warehouse 3: moved all the same.
    const qint64 mossaAltrove = nota(true, QStringLiteral("0003"));
    riga(true, mossaAltrove, 1, "ART1", "Articolo", 1, 10);
    sql(QStringLiteral("UPDATE DDTCAR SET SCARICATO = 3 WHERE ID = %1").arg(mossaAltrove));

    TDDTForm& f = finestra(true);
    chiudi(f, id);
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    chiudi(f, mossa);
    chiudi(f, mossaAltrove);
    // Three closings leave one call: SCARICATO holds a warehouse number, and any value other than
    // 0, here 1 and 3, counts as moved. The last field of the record is 0 for the automatic load
    // at closing.
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AnteCaricaArticoliDDTF|%1|%2|0").arg(u()).arg(id)});

    libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    ASSERT_TRUE(f.Posiziona(mossa));
    // The note is already moved, yet the button still reaches the library. It passes 1 in the last
    // field, where the closing passes 0.
    f.FrameDDTEdit1_1->ButtonScaricaMagazzino->click();
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AnteCaricaArticoliDDTF|%1|%2|1").arg(u()).arg(mossa)});
    EXPECT_EQ(f.IdListaCorrente(), QString::number(mossa));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(ChiusuraDDTTest, TheLibrarysFailuresAreShownWithTheirPurpose)
{
    const qint64 id = nota(true, QStringLiteral("0001"));
    riga(true, id, 1, "ART1", "Articolo", 1, 10);
    TDDTForm& f = finestra(true);
    ASSERT_TRUE(f.Posiziona(id));

    // elaborazione() has not been called yet, so the program folder holds no library to find. The
    // three failures follow the order of the steps: the file, the function in it, then the call
    // itself.
    f.ScaricaMag(true);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non trovato il file VelmoElab.dll")});

    elaborazione("VelmoElabRidotta.so");
    messaggi.clear();
    f.ScaricaMag(true);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non trovata funzione AnteCaricaArticoliDDTF nel file VelmoElab.dll")});
    // The reduced library is given up before the full one is copied and loaded under the same
    // name; otherwise the test would still hold the first.
    libreria.unload();

    elaborazione();
    guasto("AnteCaricaArticoliDDTF", "magazzino chiuso");
    messaggi.clear();
    f.ScaricaMag(true);
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Errore nell'accesso alla DLL esterna per il carico di magazzino\r\rmagazzino chiuso")});
    // The call that failed is recorded once, so the error is shown without trying again.
    EXPECT_EQ(chiamate().size(), 1);
}

TEST_F(ChiusuraDDTTest, PreMovementOnlyWithDateNumberAndCausal)
{
    elaborazione();
    // The causal is given to the type of the outgoing notes only. The incoming note below has a
    // number but no causal, which is its only reason to be passed over.
    sql("UPDATE TIPIDOC SET CAUPREMAG = 'PRV' WHERE TIPODOCUMENTO = 'DDTV'");
    const qint64 id = nota(false, QStringLiteral("0001"));
    const qint64 senzaNumero = nota(false, QString());
    const qint64 senzaCausale = nota(true, QStringLiteral("0001"));
    TDDTForm& f = finestra();
    f.Precarichi(QString::number(id));
    f.Precarichi(QString::number(senzaNumero));
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("PreMovElabDoc|%1|DDT|%2").arg(u()).arg(id)});
    TDDTForm& g = finestra(true);
    g.Precarichi(QString::number(senzaCausale));
    // The record was not cleared, so the count still at 1 means that the second window added no
    // call.
    EXPECT_EQ(chiamate().size(), 1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(ChiusuraDDTTest, SerialsOfAMovedNoteOfTheLineStopTheLoadUnlessAllowed)
{
    elaborazione();
    auto conSeriale = [&](const char* numero, bool mossa) {
        const qint64 id = nota(true, QString::fromLatin1(numero));
        riga(true, id, 1, "ART1", "Articolo", 1, 10);
        sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = 'S1' WHERE CODICEDOCUMENTO = %1").arg(id));
        if (mossa) sql(QStringLiteral("UPDATE DDTCAR SET SCARICATO = 1 WHERE ID = %1").arg(id));
        return id;
    };
    // Both notes are on the same line and carry serial S1. The first is already moved, so loading
    // the second would bring the same serial in twice.
    conSeriale("0001", true);
    const qint64 id = conSeriale("0002", false);
    const QString elenco = QStringLiteral(" i seguenti seriali sono già stati caricati in precedenza:\r\nS1\r\n");
    struct Caso {
        const char* nome;
        std::function<void()> imposta;
        QString avviso;
        int chiamate;
    };
    // The cases run in this order on one archive and their settings add up. The third still has
    // multiple loads enabled from the second, and so shows that KELV2012 makes the warning
    // blocking again. The last empties the settings first, leaving the line's exclusion alone to
    // explain the result.
    const Caso casi[] = {
        {"blocking", [] {}, QStringLiteral("Segnalazione bloccante:") + elenco, 0},
        {"multiple loads", [&] { impostazione("AbilitaCaricamentiMultipliSeriale", "1", utente); },
         QStringLiteral("Segnalazione non bloccante:") + elenco, 1},
        {"KELV2012", [&] { impostazione("ModelloPersonalizzazioni", "KELV2012"); },
         QStringLiteral("Segnalazione bloccante:") + elenco, 0},
        {"excluded line",
         [&] {
             sql("DELETE FROM TABX");
             sql("UPDATE LINEE SET ESCLUDIAGGANASERMAG = 1 WHERE NOME = 'DCAR1'");
         },
         QString(), 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.imposta();
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
        messaggi.clear();
        // The window is opened after the case's settings are written, so a value read by the
        // window of the case before cannot decide the outcome.
        TDDTForm& f = finestra(true);
        ASSERT_TRUE(f.Posiziona(id));
        f.ScaricaMag(true);
        // An empty avviso means that no message at all is expected, not a message with an empty
        // text. The blocking warning goes with 0 calls; the other one is shown and the load goes
        // on with 1.
        EXPECT_EQ(messaggi.texts(), c.avviso.isEmpty() ? QStringList() : QStringList{c.avviso});
        EXPECT_EQ(chiamate().size(), c.chiamate);
    }
}

TEST_F(ChiusuraDDTTest, NoArrivalDateAsksFirstAndUnsplitRowsStopTheOutgoingButton)
{
    elaborazione();
    impostazione("CriteriDataArrivo", "1");
    const qint64 id = nota(true, QStringLiteral("0001"));
    TDDTForm& f = finestra(true);
    ASSERT_TRUE(f.Posiziona(id));
    messaggi.answer(plat::mrNo);
    f.ScaricaMag(true);
    // An ASSERT, because the next line reads the first text and there must be one.
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Attenzione: data arrivo merce non valorizzata.")));
    EXPECT_TRUE(chiamate().isEmpty());

    // The setting for the arrival date is removed before the one for locations is written, so the
    // two stops are tested apart.
    sql("DELETE FROM TABX");
    impostazione("GestioneUbicazioni", "1");
    const qint64 uscita = nota(false, QStringLiteral("0001"));
    riga(false, uscita, 1, "ART1", "Articolo", 1, 10);
    TDDTForm& g = finestra();
    ASSERT_TRUE(g.Posiziona(uscita));
    messaggi.clear();
    g.FrameDDTEdit1_1->ButtonScaricaMagazzino->click();
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Si deve eseguire il duplica/splitta delle righe prima di poter scaricare il documento")});
    EXPECT_TRUE(chiamate().isEmpty());
}

TEST_F(ChiusuraDDTTest, WithThePadlockClosedADeletionAsksTheCauseAndLogsTheRow)
{
    sql("INSERT INTO CAUSALIELIMINAZIONE (CODICE, DESCRIZIONE) VALUES ('ERR', 'Errore di inserimento')");
    sql("INSERT INTO CAUSALIELIMINAZIONE (CODICE, DESCRIZIONE) VALUES ('ABC', 'Annullata dal cliente')");
    // The user's setting names the cause that the deletion box has to propose, ABC, out of the two
    // in the table.
    impostazione("DDT_CauDelRighe", "ABC", utente);
    const qint64 id = nota(false, QStringLiteral("0001"));
    riga(false, id, 1, "ART1", "Primo", 1, 10);
    riga(false, id, 2, "ART2", "Secondo", 2, 10);
    TDDTForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    f.VaiAlTesto();
    // False closes the padlock and true opens it; with it closed, a deletion goes through the box
    // that asks the cause.
    f.FrameDDTTestoButton1->ImpostaLucchetto(false);
    EXPECT_TRUE(f.FrameDDTTestoEdit1->LabelRigheEliminate->isHidden());
    QStringList proposte;
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TDelRigheConStoForm&>(w);
            proposte << d.LeggiCausale();
            d.ButtonSi->click();
        });
        // The table is put on the first row only once. After that row is deleted the other becomes
        // the current one, so the second click removes ART2.
        f.FrameDDTTestoEdit1->TableTesto().first();
        f.FrameDDTTestoButton1->ButtonElimina->click();
        EXPECT_FALSE(f.FrameDDTTestoEdit1->LabelRigheEliminateTitolo->isHidden());
        EXPECT_EQ(f.FrameDDTTestoEdit1->LabelRigheEliminateTitolo->text(), QStringLiteral("Tot righe eliminate:"));
        EXPECT_EQ(f.FrameDDTTestoEdit1->LabelRigheEliminate->text(), QStringLiteral("1"));
        f.FrameDDTTestoButton1->ButtonElimina->click();
    }
    EXPECT_EQ(proposte, (QStringList{QStringLiteral("ABC"), QStringLiteral("ABC")}));
    EXPECT_EQ(f.FrameDDTTestoEdit1->LabelRigheEliminate->text(), QStringLiteral("2"));
    // LIST by itself promises no order, so the rows are sorted in the inner query. The log already
    // holds both deletions while the changes to the rows are still waiting to be saved, as the
    // flag checked next shows.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEARTICOLO || ':' || CAUANN, '|') FROM (SELECT * FROM LOGELIMINAZRIGDDT "
                                 "WHERE IDDOCUMENTO = %1 ORDER BY IDELIMINAZIONE)")
                      .arg(id)),
              QStringLiteral("ART1:ABC|ART2:ABC"));
    EXPECT_TRUE(f.Stato.RigheModificate);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(ChiusuraDDTTest, ClearAllCallsTheLibraryForOrderRowsAndEmptiesOthersInMemory)
{
    elaborazione();
    const qint64 daOrdini = nota(false, QStringLiteral("0001"));
    riga(false, daOrdini, 1, "ART1", "Rif.to a Ordine", 1, 10);
    // A value in RIFMOVORD marks the row as coming from an order, and that is what sends the
    // clearing to the library.
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 5 WHERE CODICEDOCUMENTO = %1").arg(daOrdini));
    const qint64 libera = nota(false, QStringLiteral("0002"));
    riga(false, libera, 1, "ART1", "Primo", 1, 10);
    riga(false, libera, 2, "ART2", "Secondo", 1, 10);
    TDDTForm& f = finestra();
    plat::MemTable& righe = f.FrameDDTTestoEdit1->TableTesto();

    ASSERT_TRUE(f.Posiziona(daOrdini));
    f.VaiAlTesto();
    // Rows from orders close the padlock as they open: the plain clearing
    // is the one asked for here.
    f.FrameDDTTestoButton1->ImpostaLucchetto(true);
    const QString totale = f.FrameDDTTestoEdit1->LabelTotImp->text();
    messaggi.answer(plat::mrYes);
    f.FrameDDTTestoButton1->ButtonAzzera->click();
    // The rows the archive still holds come back with their total.
    EXPECT_EQ(f.FrameDDTTestoEdit1->LabelTotImp->text(), totale);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Eliminare tutte le righe con riferimento ordine?")});
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AzzeraRigDdtRifOrd|%1|%2|DDT").arg(u()).arg(daOrdini)});
    EXPECT_EQ(f.IdListaCorrente(), QString::number(daOrdini));
    // The flag is taken down by hand, so the closing has no changed rows to save and the test can
    // move on to the second note.
    f.Stato.RigheModificate = false;
    f.ChiudiRighe();

    messaggi.clear();
    ASSERT_TRUE(f.Posiziona(libera));
    f.VaiAlTesto();
    messaggi.answer(plat::mrYes);
    f.FrameDDTTestoButton1->ButtonAzzera->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Eliminare tutte le righe?")});
    EXPECT_EQ(righe.recordCount(), 0);
    EXPECT_TRUE(f.Stato.RigheModificate);
    // The clearing of free rows empties only the table in memory: it shows 0 rows while the
    // archive keeps its 2 until a save. The library is not called for them, so the record stays at
    // the one call made for the first note.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(libera)), "2");
    EXPECT_EQ(chiamate().size(), 1);
}

TEST_F(ChiusuraDDTTest, PagingPastTheEndsOfTheListReopensTheSameNote)
{
    const qint64 a = nota(false, QStringLiteral("0001"));
    riga(false, a, 1, "ART1", "Primo", 1, 10);
    const qint64 b = nota(false, QStringLiteral("0002"));
    riga(false, b, 1, "ART1", "Primo", 1, 10);
    TDDTForm& f = finestra();
    // All the notes are fetched before the ends are read, and the two ends are taken from the list
    // itself, so the test does not depend on how the list is sorted.
    f.QueryLista.fetchAll();
    f.QueryLista.first();
    const QString primo = f.IdListaCorrente();
    f.QueryLista.last();
    const QString ultimo = f.IdListaCorrente();
    ASSERT_NE(primo, ultimo);

    f.VaiAlTesto();
    // The list was left on its last note, so there is no next one: the message is shown and the
    // rows stay open on the same note. The button for the first note, used below, moves without a
    // message.
    f.FrameDDTTestoEdit1->ButtonSuccessivo->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Questo è l'ultimo record")});
    EXPECT_EQ(f.IdDDTCorrente, ultimo);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    messaggi.clear();
    f.FrameDDTTestoEdit1->ButtonPrimo->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(f.IdDDTCorrente, primo);
    f.FrameDDTTestoEdit1->ButtonPrecedente->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Questo è il primo record")});
    EXPECT_EQ(f.IdDDTCorrente, primo);
}

// The rows page hides the list: F12 reopens it for the note's row alone.
// A closing that keeps the lock (and so leaves the list as it is) still
// shows the note among the notes before it once the list shows again.
TEST_F(ChiusuraDDTTest, AClosingThatKeepsTheLockShowsTheNoteAmongTheNotesBeforeIt)
{
    std::vector<qint64> note;
    for (int i = 1; i <= 60; ++i) {
        // The number is padded to four digits, from 0001 to 0060, so text order and numeric order
        // agree.
        note.push_back(nota(false, QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))));
        riga(false, note.back(), 1, "ART1", "Primo", 1, 10);
    }
    TDDTForm& f = finestra();
    f.resize(1000, 700);
    f.show();
    // Index 40 is the note numbered 0041, well inside the list, with notes on both sides of it.
    const qint64 id = note[40];
    ASSERT_TRUE(f.AggiornaLista(QString::number(id)));
    f.VaiAlTesto();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    // Record 0 here means that the list was reopened with this note as its only row, not that the
    // note comes first among the sixty.
    EXPECT_EQ(f.QueryLista.recNo(), 0);
    ASSERT_TRUE(f.BloccoTenuto());
    // The argument true asks for a closing that keeps the note's lock.
    ASSERT_TRUE(f.ChiudiRighe(true)) << messaggi.texts().join(" | ").toStdString();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    // A position above 0 proves that the notes before it are back in the list; the grid's current
    // row must then agree with the query's.
    EXPECT_GT(f.QueryLista.recNo(), 0);
    EXPECT_EQ(f.GridLista->currentIndex().row(), f.QueryLista.recNo());
}

TEST_F(ChiusuraDDTTest, DuplicateAddsTheRowAtTheEndWithoutNumberQuantityAndOrderReference)
{
    const qint64 id = nota(false, QStringLiteral("0001"));
    riga(false, id, 1, "ART1", "Primo", 3, 10);
    riga(false, id, 2, "ART2", "Secondo", 4, 10);
    // Both rows get an order reference, so the null found in the copy shows that it was cleared
    // and not simply missing from the source.
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 5 WHERE CODICEDOCUMENTO = %1").arg(id));
    TDDTForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    f.VaiAlTesto();
    plat::MemTable& righe = f.FrameDDTTestoEdit1->TableTesto();
    // Opening the rows can leave the table on a new row not yet stored. It is cancelled so that it
    // is not counted among the three rows expected below.
    if (righe.state() == plat::Dataset::Insert) righe.cancel();
    righe.first();
    f.FrameDDTTestoButton1->ButtonDuplica->click();
    ASSERT_EQ(righe.recordCount(), 3);
    righe.last();
    EXPECT_EQ(righe.fieldByName(QStringLiteral("CODICEARTICOLO")).asString(), QStringLiteral("ART1"));
    EXPECT_EQ(righe.fieldByName(QStringLiteral("DESCRIZIONE")).asString(), QStringLiteral("Primo"));
    // The copy goes to the end and takes the next row number, 3 after 1 and 2, while article and
    // description come from the row the table was on.
    EXPECT_EQ(righe.fieldByName(QStringLiteral("NRIGA")).asInteger(), 3);
    EXPECT_TRUE(righe.fieldByName(QStringLiteral("RIFMOVORD")).isNull());
    EXPECT_TRUE(f.Stato.RigheModificate);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(ChiusuraDDTTest, AFailedRelockTurnsTheRowsReadOnlyNamingTheHolder)
{
    const qint64 id = nota(false, QStringLiteral("0001"));
    riga(false, id, 1, "ART1", "Primo", 1, 10);
    TDDTForm& primo = finestra();
    ASSERT_TRUE(primo.Posiziona(id));
    primo.VaiAlTesto();
    ASSERT_FALSE(primo.TestoSolaLettura());
    // The lock dropped for a save, and taken meanwhile by another user.
    primo.Transazione2.restart();
    TDDTForm& secondo = finestra(false, secondoUtente);
    ASSERT_TRUE(secondo.Posiziona(id));
    secondo.VaiAlTesto();
    ASSERT_FALSE(secondo.TestoSolaLettura());
    // The lost lock is reported by the result and not by an exception. The window turns read-only
    // and shows the reason in its label, without a message box.
    EXPECT_FALSE(primo.Riblocca());
    EXPECT_TRUE(primo.TestoSolaLettura());
    // Only the start is compared, because what follows depends on who holds the note.
    EXPECT_TRUE(primo.MotivoSolaLettura().startsWith(QStringLiteral("TESTO OCCUPATO DALL'UTENTE ")))
        << primo.MotivoSolaLettura().toStdString();
    EXPECT_EQ(primo.FrameDDTTestoEdit1->LabelSolaLettura->text(), primo.MotivoSolaLettura());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// The host told to stop closes the window without asking: on the rows page
// of an unnumbered note whose line moves stock on leaving the rows, a
// quantity typed in the grid is given up, and the closing of the rows does
// not run (no save, no number asked, no stock moved); the note is free for
// another user.
TEST_F(ChiusuraDDTTest, AProgramToldToQuitLeavesTheNoteAsStored)
{
    elaborazione();
    sql("UPDATE LINEE SET MOVSUUSCITATESTO = '1' WHERE NOME = 'DDT1'");
    const qint64 id = nota(false, QString());
    riga(false, id, 1, "ART1", "Articolo", 2, 34);
    // Number, moved flag, quantity and amount are joined in one text, so a single comparison
    // covers all that a closing could change. A missing number reads as '-', and 2 at 34 each
    // gives 68.0000.
    const QString stored = QStringLiteral("SELECT COALESCE(T.NDOCUMENTO, '-') || '|' || T.SCARICATO || '|' || R.QUANTITAINCIFRE || "
                                          "'|' || R.IMPORTO FROM DDT T JOIN RIGHEDDT R ON R.CODICEDOCUMENTO = T.ID WHERE T.ID = %1")
                               .arg(id);
    const QString prima = val(stored);
    ASSERT_EQ(prima, QStringLiteral("-|0|2.0000|68.0000"));
    int finestreAperte = 0;
    plat::ModalDriver drv([&](plat::Form& w) {
        ++finestreAperte;
        w.close();
    });
    TDDTForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    f.show();
    f.activateWindow();
    f.GridLista->setFocus();
    QApplication::processEvents();
    QTest::keyClick(f.GridLista, Qt::Key_F12);
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join(" | ").toStdString();
    ASSERT_FALSE(f.TestoSolaLettura());
    TModelloRighe* m = f.FrameDDTTestoEdit1->ModelloGriglia();
    f.GridTesto->setFocus();
    f.GridTesto->setCurrentIndex(m->index(0, m->columnOfField(QStringLiteral("QUANTITAINCIFRE"))));
    QTest::keyClicks(f.GridTesto, QStringLiteral("3"));
    // Typing in the grid opens an editor in the cell and the focus goes there, so Return is sent
    // to the focused widget and not to the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    // The change must be pending before the shutdown starts, otherwise a window that closes
    // without asking would prove nothing.
    ASSERT_TRUE(f.Stato.RigheModificate);
    messaggi.clear();

    plat::Form::beginShutdown();
    // The shutdown state belongs to the program and not to the window. Its end is tied to this
    // object's destructor, so it is reached on any way out of the test and does not pass on to the
    // tests that follow.
    struct FineArresto {
        ~FineArresto() { plat::Form::endShutdown(); }
    } fine;
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(finestreAperte, 0);
    EXPECT_TRUE(chiamate().isEmpty()) << chiamate().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(val(stored), prima);
    // Another user who can open the rows for writing shows that the closed window gave up its lock
    // on the note.
    TDDTForm& altro = finestra(false, secondoUtente);
    ASSERT_TRUE(altro.Posiziona(id));
    altro.VaiAlTesto();
    EXPECT_FALSE(altro.TestoSolaLettura()) << altro.MotivoSolaLettura().toStdString();
}

} // namespace
