// The storage locations by security profile: the register and the label
// queue open read-only for a profile above 100, the queue still printable;
// a command that writes reached anyway is refused with the locations and
// every user's queue as they were. Enter on the queue's emptying answers
// No.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/context/DirittiUtente.h"
#include "framework/db/Schema.h"
#include "inventory/data/SchemaInventario.h"
#include "inventory/locations/PosizioniForm.h"
#include "inventory/locations/StEtUbicazioniForm.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/fw/ProfiliProva.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"

using testing_support::ArchivioStoricoMagazzino;
using testing_support::FinestraProfili;
using warf::TPosizioniForm;
using warf::TStEtUbicazioniForm;

extern "C" int32_t ShowPosizioniFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowStEtUbicazioniFormX(int32_t utente, int32_t idFinestra);

namespace {

// Both tests share this store: two locations in different warehouses and one queued label for each
// of the users 1 to 5, so a write that gets through has rows it could change.
class ProfiliUbicazioni : public ::testing::Test {
protected:
    ProfiliUbicazioni() : a(false) {}
    void SetUp() override
    {
        plat::setLibraryFormats();
        warf::Schema s;
        warf::DichiaraSchemaInventario(s);
        // The declared schema is applied before the inserts below, which need its tables.
        a.inst.applyCompanySchema(s);
        a.esegui(QStringLiteral("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE) VALUES (1, 'A1')"));
        a.esegui(QStringLiteral("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE) VALUES (2, 'B1')"));
        // A queue for "mario" and for each user the table will make.
        for (int u = 1; u <= 5; ++u)
            a.esegui(QStringLiteral("INSERT INTO CODASTETICUBICAZIONI (UTENTE, MAGAZZINO, CODICEUBICAZIONE) VALUES (:U, 1, 'A1')"),
                     {{"U", u}});
    }
    // Flattens both tables into one string, each value as name=value; and each row on a line of
    // its own. Comparing two such strings shows an added, lost or changed row. The queue is read
    // without a filter on UTENTE, so a change to another user's rows shows as well.
    std::string istantanea()
    {
        std::string s;
        for (const QString& sql : {QStringLiteral("SELECT * FROM UBICAZIONI ORDER BY MAGAZZINO, CODICEUBICAZIONE"),
                                   QStringLiteral("SELECT * FROM CODASTETICUBICAZIONI ORDER BY UTENTE, MAGAZZINO, "
                                                  "CODICEUBICAZIONE")})
            for (const auto& r : a.Leggi(sql)) {
                for (const auto& [k, v] : r) s += k.toStdString() + '=' + v.toStdString() + ';';
                s += '\n';
            }
        return s;
    }

    ArchivioStoricoMagazzino a;
    // Declared after `a` because its initializer uses a.inst, and members are built in the order
    // of declaration. The function adds a user with profile p, sets that user's MagazzinoCorrente
    // to 1 and returns the new number.
    testing_support::UtentiProfili utenti{a.inst, [](testing_support::TestInstallation& inst, const QString& nome, int p) {
                                              const int u = inst.addUser(nome, QString(), p);
                                              inst.setUserParameter(u, QStringLiteral("DITTA"),
                                                                    QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
                                              return u;
                                          }};
};

// Each entry names a window, the function that opens it, its class, its writing buttons and the
// steps to run on it. The cast in those steps is unchecked, so class and function must belong
// together.
TEST_F(ProfiliUbicazioni, ReadOnlyProfilesChangeNoLocationAndNoQueue)
{
    testing_support::VerificaProfili(
        a.inst, std::ref(utenti), [this] { return istantanea(); },
        {FinestraProfili{"ShowPosizioniFormX", ShowPosizioniFormX, "TPosizioniForm",
                         {"ButtonNuovo", "ButtonEdit", "ButtonElimina"}, std::nullopt,
                         [](QWidget* w) {
                             auto* f = static_cast<TPosizioniForm*>(w);
                             EXPECT_TRUE(f->PosizioniEditFrame1->ButtonStampa->isEnabled());
                             // The handlers are called directly: a click on a disabled button does
                             // nothing in Qt, and the refusal inside the handler would go
                             // untested.
                             f->NuovoClick();
                             f->EditClick();
                             f->EliminaPosizioneClick();
                         }},
         FinestraProfili{"ShowStEtUbicazioniFormX", ShowStEtUbicazioniFormX, "TStEtUbicazioniForm",
                         {"ButtonRiversa", "ButtonAzzeraCoda"}, std::nullopt, [](QWidget* w) {
                             auto* f = static_cast<TStEtUbicazioniForm*>(w);
                             EXPECT_TRUE(f->ButtonStampa->isEnabled());
                             // With a row in the preview, the emptying cannot end early on the
                             // message for an empty queue.
                             EXPECT_FALSE(f->AnteprimaVuota());
                             plat::ScriptedMessages* m = plat::ScriptedMessages::current();
                             // A Yes scripted for each question: only the
                             // refusal may answer.
                             plat::Query risposta;
                             // The answer runs on the window's own connection and transaction. It
                             // holds both locations with all their columns, so neither an empty
                             // answer nor a missing field can be the reason for the refusal.
                             risposta.setDatabase(&f->Contesto()->IBDatabase1);
                             risposta.setTransaction(&f->Contesto()->IBTransaction1);
                             risposta.setSql(QStringLiteral("SELECT * FROM UBICAZIONI"));
                             risposta.open();
                             for (const std::function<void()>& comando : std::vector<std::function<void()>>{
                                      [f] { f->ButtonAzzeraCodaClick(); }, [f] { f->ButtonRiversaClick(); },
                                      [&] { EXPECT_FALSE(f->RiportaRisposta(risposta)); }}) {
                                 // Cleared for each command, so the list compared below holds just
                                 // what that command showed. A question asked before the refusal
                                 // would make it longer and fail.
                                 m->clear();
                                 m->answer(plat::mrYes);
                                 comando();
                                 EXPECT_EQ(m->texts(), QStringList(warf::kUtenteNonAbilitato));
                             }
                             risposta.close();
                         }}});
}

TEST_F(ProfiliUbicazioni, EnterOnEmptyingTheQueueAnswersNo)
{
    TStEtUbicazioniForm f(a.Modulo());
    const std::string prima = istantanea();
    // No answer is scripted here, so the question gets its default one.
    plat::ScriptedMessages messaggi;
    f.ButtonAzzeraCoda->click();
    ASSERT_EQ(messaggi.texts(), QStringList(QStringLiteral("Azzerare la coda di stampa?")));
    EXPECT_EQ(messaggi.shown().front().defaultButton, plat::mbNo);
    EXPECT_EQ(istantanea(), prima);
    EXPECT_FALSE(f.AnteprimaVuota());
}

} // namespace
