// A read-only profile (above 100) writes nothing in the season windows:
// no window added, edited or deleted, no order cancelled, no order moved.
#include "Stagioni.h"

#include "custom/seasons/AnnullaOrdineForm.h"
#include "custom/seasons/CambioFinestraBexoniForm.h"
#include "custom/seasons/GestioneFinestreZurForm.h"
#include "framework/ui/register/Registro.h"
#include "testing/fw/ProfiliProva.h"

extern "C" {
// C linkage gives these names no type information, so the linker cannot notice a changed parameter
// list; both arguments must be kept in step with the definitions by hand.
int32_t ShowGestioneFinestreZurFormX(int32_t, int32_t);
int32_t ShowAnnullaOrdineBexoniFormX(int32_t, int32_t);
int32_t ShowAnnullaOrdineZurStoreFormX(int32_t, int32_t);
int32_t ShowCambioFinestraZurFormX(int32_t, int32_t);
}

namespace {

using ProfiliStagioni = prova::Stagioni;

// One order goes into each order table, then VerificaProfili receives the snapshot function and,
// for each of the four windows, a function that drives its writing handlers.
TEST_F(ProfiliStagioni, AReadOnlyProfileChangesNoWindowAndNoOrder)
{
    // Season 7, tier 1, window 2 is the "Marzo" window that SetUp inserts. This row adds "301
    // PARCHEGGIATO 1/2" to the snapshot, so a changed status or a move to another window alters
    // the text.
    exec("INSERT INTO PS_ORDINI (IDSESSIONE, CODCLI, NUMEROORDINE, STATUS, DATAORAORDINE, STAGIONE, NRSCAGLIONE, NRFINESTRA) "
         "VALUES (301, 'C0001', 5521, 'PARCHEGGIATO', '2026-12-30 10:00', 7, 1, 2)");
    exec("INSERT INTO P_ORDINI (IDSESSIONE, IDUTENTE, NUMEROORDINE, STATUS, DATAORAORDINE, TESTOMAIL) VALUES (401, 7, '9001', "
         "'PARCHEGGIATO', '2026-12-30 10:00', 'Testo')");
    testing_support::UtentiProfili utenti(inst);
    // Everything the windows could write is folded into one string, so a single comparison covers
    // windows, orders and both tables of cancelled orders. A table that a new handler writes to
    // has to be added here.
    auto istantanea = [this] {
        return (sql("SELECT LIST(IDSTAGIONE || '/' || NRSCAGLIONE || '/' || NRFINESTRA || ' ' || DESCRIZIONE, ', ') FROM "
                    "PS_FINESTRESTAGIONI") +
                " | " + sql("SELECT LIST(IDSESSIONE || ' ' || STATUS || ' ' || NRSCAGLIONE || '/' || NRFINESTRA) FROM PS_ORDINI") +
                " | " + sql("SELECT LIST(IDSESSIONE || ' ' || STATUS) FROM P_ORDINI") + " | " +
                sql("SELECT COUNT(*) FROM PS_ORDANNULLATI") + " " + sql("SELECT COUNT(*) FROM P_ORDANNULLATISTORE"))
            .toStdString();
    };
    const QStringList finestre{QStringLiteral("ButtonNuovo"), QStringLiteral("ButtonEdit"), QStringLiteral("ButtonElimina"),
                               QStringLiteral("ButtonMemorizza")};
    // Shared by both cancelling windows. static_cast checks nothing at run time, so the store
    // window must also be a TAnnullaOdineBexoniForm.
    auto annulla = [](QWidget* w) {
        auto* f = static_cast<warf::TAnnullaOdineBexoniForm*>(w);
        f->RadioGroupStatus->SetItemIndex(1);
        f->Riapri();
        f->EditMotivo->setText("Cliente chiuso");
        // The yes is scripted before the call, because a question raised inside the handler has to
        // find its answer ready.
        plat::ScriptedMessages::current()->answer(plat::mrYes);
        // Calling the handler directly gets past a disabled button, on which Qt's click() would do
        // nothing.
        f->ButtonAnnullaClick();
    };
    testing_support::VerificaProfili(
        inst, std::ref(utenti), istantanea,
        {{"ShowGestioneFinestreZurFormX", ShowGestioneFinestreZurFormX, "TGestioneFinestreZurForm", finestre,
          QStringList{QStringLiteral("ButtonNuovo"), QStringLiteral("ButtonEdit"), QStringLiteral("ButtonElimina")},
          [](QWidget* w) {
              auto* f = static_cast<warf::TGestioneFinestreZurForm*>(w);
              plat::ScriptedMessages::current()->answer(plat::mrYes);
              // Memorizza follows both Edit and Nuovo, so the save is tried from either state,
              // after the deletion.
              f->ButtonEliminaClick();
              f->ButtonEditClick();
              f->ButtonMemorizzaClick();
              f->ButtonNuovoClick();
              f->ButtonMemorizzaClick();
          }},
         {"ShowAnnullaOrdineBexoniFormX", ShowAnnullaOrdineBexoniFormX, "TAnnullaOdineBexoniForm",
          {QStringLiteral("ButtonAnnulla")}, {}, annulla},
         {"ShowAnnullaOrdineZurStoreFormX", ShowAnnullaOrdineZurStoreFormX, "TAnnullaOdineBexoniStoreForm",
          {QStringLiteral("ButtonAnnulla")}, {}, annulla},
         {"ShowCambioFinestraZurFormX", ShowCambioFinestraZurFormX, "TCambioFinestraBexoniForm",
          {QStringLiteral("ButtonCambia")}, {}, [](QWidget* w) {
              auto* f = static_cast<warf::TCambioFinestraBexoniForm*>(w);
              // The number of the PS_ORDINI order inserted at the start of the test.
              f->EditNumero->setText("5521");
              f->ComboBoxFinestra->setCurrentIndex(0);
              plat::ScriptedMessages::current()->answer(plat::mrYes);
              f->ButtonCambiaFinestraClick();
          }}});
}

} // namespace
