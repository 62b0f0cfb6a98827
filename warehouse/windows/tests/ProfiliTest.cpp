// The warehouse registers under the security profiles, opened through their
// exports as the host opens them: a user who reads only browses, every
// command that changes a register disabled and refused when reached anyway;
// and the delete questions, whose Enter answers No.
#include <gtest/gtest.h>

#include "testing/fw/ProfiliProva.h"
#include "warehouse/windows/CausaliForm.h"
#include "warehouse/windows/MagazziniForm.h"
#include "warehouse/windows/tests/Supporto.h"

extern "C" {
// Declared by hand with C linkage: the linker does not compare parameter types, so these lines
// must follow the definitions.
int32_t ShowMagazziniFormX(int32_t, int32_t);
int32_t ShowCauMag1FormX(int32_t, int32_t);
int32_t ShowCauOrdFormX(int32_t, int32_t);
int32_t ShowClassList1FormX(int32_t, int32_t);
int32_t ShowUbicazioniGiacenzeFormX(int32_t, int32_t);
}

using namespace warf;

namespace {

// Deletes the current row as "&Elimina" does.
void elimina(QWidget* w) { static_cast<TFinestraRegistro*>(w)->EliminaClick(); }

// Each register holds one row, so that a command which got through would have something to change
// or delete.
TEST(ProfiliRegistri, AUserWhoReadsOnlyChangesNoRegister)
{
    prova::Installazione i;
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Centrale')"));
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('V', 'Vendita')"));
    i.exec(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE) VALUES ('OC', 'Ordine cliente')"));
    i.exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE) VALUES (1, 'Arredo')"));
    i.exec(QStringLiteral("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, "
                          "ESTENSIONECODICE, QUANTITAPRESENTE) VALUES (1, 'A1', 'ABC', '', 3)"));
    // Sums up the archive as one text, here "1|1|1|1|1|Centrale", for comparison around the
    // refused commands. The description is included because a rename would leave the counts as
    // they are.
    const auto istantanea = [&i] {
        QStringList righe;
        for (const char* t : {"MAGAZZINI", "CAUMAG1", "CAUORD", "CLASSIFICAZIONE1", "UBICAZIONIGIACENZE"})
            righe << i.sql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)));
        righe << i.sql(QStringLiteral("SELECT DESCRIZIONE FROM MAGAZZINI"));
        return righe.join(QLatin1Char('|')).toStdString();
    };
    // The causal, classification and location registers share these button names; the warehouse
    // window has its own list.
    const QStringList registro{QStringLiteral("ButtonNuovo"), QStringLiteral("ButtonEdit"), QStringLiteral("ButtonElimina")};
    testing_support::UtentiProfili utenti(i.inst);
    testing_support::VerificaProfili(
        i.inst, std::ref(utenti), istantanea,
        {
            {"ShowMagazziniFormX", ShowMagazziniFormX, "TMagazziniForm",
             {"ButtonCodice", "ButtonDescrizione", "ButtonSubMagTipo", "ButtonNuovo", "ButtonElimina"}, {},
             [](QWidget* w) {
                 // The cast relies on the class name given in this row, TMagazziniForm; the two
                 // must be changed together.
                 auto* f = static_cast<TMagazziniForm*>(w);
                 // An input box reached anyway is cancelled.
                 prova::Risposte annulla;
                 // Each command gets a message recorder of its own, so each must give the refusal
                 // exactly once. Deletion is called after the loop and its text is not compared
                 // here.
                 for (auto comando : {&TMagazziniForm::ButtonCodiceClick, &TMagazziniForm::ButtonDescrizioneClick,
                                      &TMagazziniForm::ButtonSubMagTipoClick, &TMagazziniForm::ButtonNuovoClick}) {
                     plat::ScriptedMessages m;
                     (f->*comando)();
                     EXPECT_EQ(m.texts(), QStringList{kUtenteNonAbilitato});
                 }
                 f->ButtonEliminaClick();
             }},
            {"ShowCauMag1FormX", ShowCauMag1FormX, "TCauMag1Form", registro, {}, elimina},
            {"ShowCauOrdFormX", ShowCauOrdFormX, "TCauOrdForm", registro, {}, elimina},
            {"ShowClassList1FormX", ShowClassList1FormX, "TClassListForm", registro, {}, elimina},
            {"ShowUbicazioniGiacenzeFormX", ShowUbicazioniGiacenzeFormX, "TUbicazioniGiacenzeForm", registro, {},
             elimina},
        });
}

// Both windows open on the only row of their table, and no movement uses it, so the deletion gets
// as far as the question.
TEST(ProfiliRegistri, EnterOnTheDeleteQuestionKeepsTheRow)
{
    prova::Installazione i;
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Centrale')"));
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('V', 'Vendita')"));
    // No answer scripted: each question gets its default button, as Enter.
    plat::ScriptedMessages msgs;
    auto causali = std::make_unique<TCauMag1Form>(i.modulo());
    causali->EliminaClick();
    auto magazzini = std::make_unique<TMagazziniForm>(i.modulo());
    magazzini->ButtonEliminaClick();
    // Exactly one question for each register; the loop below would pass without checking anything
    // if none had been shown.
    ASSERT_EQ(msgs.shown().size(), 2u) << msgs.texts().join(QLatin1Char('|')).toStdString();
    for (const plat::ShownMessage& m : msgs.shown()) {
        EXPECT_EQ(m.text, QStringLiteral("Eliminare il record selezionato?"));
        EXPECT_EQ(m.defaultButton, plat::mbNo);
    }
    // The message recorder tells what was asked, the counts tell what was done: both rows must
    // still be there.
    EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM CAUMAG1")), QStringLiteral("1"));
    EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM MAGAZZINI")), QStringLiteral("1"));
}

} // namespace
