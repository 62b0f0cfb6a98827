#pragma once
// A fresh folder for one test, removed at the end (kept when WARF_KEEP_TEMP
// is set, to look at what a failing test left).
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    QString path() const;                         // without trailing "/"
    QString file(const QString& name) const;      // path() + "/" + name
private:
    QTemporaryDir dir_;
};

} // namespace testing_support
