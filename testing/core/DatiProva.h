#pragma once
// Where the tests find the files they read: the data beside their own
// sources, as the build names that folder, and the official e-invoice
// schemas with the public sample invoices, which stay outside the
// repository because they are not ours.
#include <gtest/gtest.h>

#include <QString>

namespace testing_support {

// The tests/ folder of the test program's sources, with a final "/", as the
// build gives it to every test program: it holds whatever paths the
// compiler was handed.
QString CartellaTest();

// The folder of the official schemas and the public samples: the variable
// WARF_FATTURAPA_DIR when set, else the shared folder beside the checkout;
// always with a final "/". Empty when the folder holds no schema.
QString CartellaFatturaPA();
// The folder of the sample invoices ("samples/" of the schema folder).
QString CartellaCampioniFatturaPA();
// The line a skipped check prints: which folder was looked for and how to
// name another one.
QString MotivoSenzaFatturaPA();

} // namespace testing_support

// Skips the rest of the current function (the whole test when used in its
// body, only the schema check when used in a helper) when the official
// schemas are not on this machine; the test's other assertions still count.
#define WARF_RICHIEDE_FATTURAPA()                                                                     \
    if (testing_support::CartellaFatturaPA().isEmpty())                                             \
    GTEST_SKIP() << testing_support::MotivoSenzaFatturaPA().toStdString()
