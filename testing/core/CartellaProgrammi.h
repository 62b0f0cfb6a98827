#pragma once
// The program folder of the test process set for one test and given back at
// its end, for tests that call the module's exported window functions as the
// host calls them, on an installation of their own.
#include <QString>

#include "platform/siblings/SiblingLibrary.h"

namespace testing_support {

class CartellaProgrammi {
public:
    explicit CartellaProgrammi(const QString& cartella) { plat::setProgramFolder(cartella); }
    ~CartellaProgrammi() { plat::setProgramFolder(QString()); }
    CartellaProgrammi(const CartellaProgrammi&) = delete;
    CartellaProgrammi& operator=(const CartellaProgrammi&) = delete;
};

} // namespace testing_support
