// The article label dialog under the security profiles: it only prints
// (nothing it does is stored but the user's own choices), so every profile
// keeps its print command.
#include <gtest/gtest.h>

#include "testing/fw/ProfiliProva.h"
#include "warehouse/windows/tests/Supporto.h"

extern "C" int32_t ShowStEtAnamFormX(int32_t utente, int32_t idFinestra);

namespace {

TEST(ProfiliEtichette, EveryProfilePrintsTheArticleLabels)
{
    prova::Installazione i;
    testing_support::UtentiProfili utenti(i.inst);
    testing_support::VerificaProfili(i.inst, std::ref(utenti), {},
                                     {{"ShowStEtAnamFormX", ShowStEtAnamFormX, "TStEtAnamForm", {"ButtonStampa"}, {}, {},
                                       [](int) { return true; }}});
}

} // namespace
