// The processing library loaded by name from the program folder, as the
// editors call it: each function opens the user's own context.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioMovimenti.h"

namespace {

// Checks the processing library through its exported functions, called by name with the user's
// number and a 32-bit document id. SetUp prepares the test archive, links the built library into
// the program folder and loads it, and TearDown undoes this in reverse order. The tests write
// notes and orders with the archive's helpers, call a function either directly or through
// ChiamaVelmoElab, then read the archive back to see what was moved. ScriptedMessages collects
// what would have been shown to the user, so a silent success can be told from a reported failure.
class ProcessingLibrary : public testing_support::ArchivioMovimenti {
protected:
    void SetUp() override
    {
        ArchivioMovimenti::SetUp();
        // The program folder of the installation holds the library.
        QFile::remove(plat::programFolder() + "VelmoElab.so");
        // QFile::link does not replace an existing file, so a library left under this name has to
        // be removed first or the link fails.
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), plat::programFolder() + "VelmoElab.so"));
        // The name asked for ends in .dll, as the editors write it, while the linked file ends in
        // .so: the loader has to match the two.
        ASSERT_TRUE(libreria.load("VelmoElab.dll")) << libreria.errorText().toStdString();
    }
    void TearDown() override
    {
        // The library goes before the archive it has worked on is taken down.
        libreria.unload();
        ArchivioMovimenti::TearDown();
    }
    plat::SiblingLibrary libreria;
};

using FnMovimento = int32_t (*)(int32_t, int32_t, int32_t);
using FnPreMov = int32_t (*)(int32_t, const char*, int32_t);

// One function does both jobs, and the state of the note chooses: at SCARICATO 0 the call unloads
// it, at 12 the same call takes the movement back. Both answer 1, so the result alone does not
// tell which was done and the movements are counted after each.
TEST_F(ProcessingLibrary, UnloadsANoteDatedTodayThenCancelsItOnTheSecondCall)
{
    impostazione("CriteriDataPartenza", "1");
    const qint64 nota = this->nota(false);
    rigaNota(nota, 1, "ART1", 2, 10);
    auto ante = libreria.function<FnMovimento>("AnteScaricaArticoliDDTC");
    ASSERT_NE(ante, nullptr);
    plat::ScriptedMessages messaggi;
    int32_t esito = 0;
    // ChiamaVelmoElab hands over an untyped address; the caller must cast it to the exact
    // signature of the function named.
    EXPECT_TRUE(warf::ChiamaVelmoElab("AnteScaricaArticoliDDTC", "lo scarico di magazzino", [&](void* f) {
        esito = reinterpret_cast<FnMovimento>(f)(utente, int32_t(nota), 0);
    }));
    EXPECT_EQ(esito, 1);
    EXPECT_EQ(movimenti(nota), 1);
    const QString oggi = QDate::currentDate().toString(Qt::ISODate);
    // The note has no departure date of its own: with the setting at 1 today's date is written on
    // it, and the movement carries the same date.
    EXPECT_EQ(movimento(nota, "DATA"), oggi);
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(DATAPARTENZAMERCE AS VARCHAR(10)) FROM DDT WHERE ID = %1").arg(nota)), oggi);
    // SCARICATO keeps the number of the warehouse moved, here 12, and returns to 0 on
    // cancellation.
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDT WHERE ID = %1").arg(nota)), "12");

    EXPECT_EQ(ante(utente, int32_t(nota), 0), 1);
    EXPECT_EQ(movimenti(nota), 0);
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDT WHERE ID = %1").arg(nota)), "0");
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
}

// Within a run the user's context serves calls of every kind: a
// commitment, which only reads on the context's main transaction, leaves it
// as the next call needs it, and the unload after it writes the note's
// departure date there.
TEST_F(ProcessingLibrary, InARunTheUnloadAfterACommitmentWritesOnTheMainTransaction)
{
    impostazione("CriteriDataPartenza", "1");
    const qint64 ordine = ordineCliente("0340", QDate(2024, 7, 10));
    rigaOrdine(ordine, 1, "ART1", "Articolo uno", 3, 10);
    const qint64 nota = this->nota(false);
    rigaNota(nota, 1, "ART1", 2, 10);
    plat::ScriptedMessages messaggi;
    auto chiama = [&](const char* funzione, qint64 id) {
        // Starting from -1 shows a call that never ran, which neither 0 nor 1 would.
        int32_t esito = -1;
        EXPECT_TRUE(warf::ChiamaVelmoElab(funzione, "lo scarico di magazzino", [&](void* f) {
            esito = reinterpret_cast<FnMovimento>(f)(utente, int32_t(id), 0);
        }));
        return esito;
    };
    {
        // The run lasts as long as this object; the braces end it before the note's movements and
        // date are read.
        warf::TLottoVelmoElab lotto(QStringLiteral("lo scarico di magazzino"));
        ASSERT_TRUE(lotto.Attivo());
        EXPECT_EQ(chiama("AnteImpegnoArticoliOrdC", ordine), 1);
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = %1").arg(ordine)), "1");
        EXPECT_EQ(chiama("AnteScaricaArticoliDDTC", nota), 1);
    }
    EXPECT_EQ(movimenti(nota), 1);
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(DATAPARTENZAMERCE AS VARCHAR(10)) FROM DDT WHERE ID = %1").arg(nota)),
              QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
}

// The exported function leaves two movements for two rows even when repeated, whereas
// CreaPreMovElab called twice on the module doubles them.
TEST_F(ProcessingLibrary, PreMovementsCalledTwiceLeaveOneSet)
{
    const qint64 nota = this->nota(false);
    rigaNota(nota, 1, "ART1", 2, 10);
    rigaNota(nota, 2, "ART2", 1, 10);
    auto pre = libreria.function<FnPreMov>("PreMovElabDoc");
    ASSERT_NE(pre, nullptr);
    plat::ScriptedMessages messaggi;
    EXPECT_EQ(pre(utente, "DDT", int32_t(nota)), 1);
    EXPECT_EQ(pre(utente, "DDT", int32_t(nota)), 1);
    EXPECT_EQ(movimenti(nota), 2);
    EXPECT_TRUE(messaggi.shown().empty());
}

// The callback must not run when the name is not found, since it would be given no address to
// call. The names in the loop must resolve in the same library.
TEST_F(ProcessingLibrary, AMissingFunctionIsReportedByName)
{
    plat::ScriptedMessages messaggi;
    bool chiamata = false;
    EXPECT_FALSE(warf::ChiamaVelmoElab("NonEsiste", "lo scarico di magazzino", [&](void*) { chiamata = true; }));
    EXPECT_FALSE(chiamata);
    EXPECT_EQ(messaggi.texts(), QStringList{"Non trovata funzione NonEsiste nel file VelmoElab.dll"});
    for (const char* f : {"AnteScaricaArticoliDDTC", "AnteCaricaArticoliDDTF", "AnteScaricaArticoliCorrisp", "PreMovElabDoc",
                          "CheckCaricoAnaSerMagDDTCar", "AzzeraRigDdtRifOrd", "ShowModQEvasaDDTForm"})
        EXPECT_NE(libreria.resolve(f), nullptr) << f;
}

// The pending-orders preview takes the two-byte buffer of the note editor
// and answers "0": the editor, which calls again while it reads "1", stops.
TEST_F(ProcessingLibrary, PendingOrdersAnswerNothingMoreToShow)
{
    using FnOrdiniSospesi = int32_t (*)(int32_t, int32_t, char*);
    plat::ScriptedMessages messaggi;
    // The window naming the recorded call is closed at once.
    plat::ModalDriver chiudi([](plat::Form& f) { f.setModalResult(plat::mrOk); });
    for (const char* nome : {"AnteOrdiniSospesoDDTC", "AnteOrdiniSospesoDDTF"}) {
        auto f = libreria.function<FnOrdiniSospesi>(nome);
        ASSERT_NE(f, nullptr) << nome;
        // The buffer starts at '1', the value that makes the editor call again, so a function that
        // left it untouched would be noticed.
        char buffer[2] = {'1', '\0'};
        EXPECT_EQ(f(utente, 7, buffer), 0) << nome;
        EXPECT_EQ(buffer[0], '0') << nome;
    }
}

} // namespace
