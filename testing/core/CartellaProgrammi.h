#pragma once
// The program folder of the test process set for one test and given back at
// its end, for tests that call the module's exported window functions as the
// host calls them, on an installation of their own.
#include <QString>

#include "platform/siblings/SiblingLibrary.h"

namespace testing_support {

// The folder in force before is given back (a test that had set its own
// keeps it after a nested use).
class CartellaProgrammi {
public:
    explicit CartellaProgrammi(const QString& cartella) : prima_(plat::programFolder()) { plat::setProgramFolder(cartella); }
    ~CartellaProgrammi() { plat::setProgramFolder(prima_); }
    CartellaProgrammi(const CartellaProgrammi&) = delete;
    CartellaProgrammi& operator=(const CartellaProgrammi&) = delete;

private:
    QString prima_;
};

} // namespace testing_support
