#pragma once
// A fresh folder for one test, removed at the end (kept when WARF_KEEP_TEMP
// is set, to look at what a failing test left).
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    QString path() const;                         // without trailing "/"
    QString file(const QString& name) const;      // path() + "/" + name
    // Writes the bytes as the file `name` (replacing it; its folder must
    // exist); answers its path, empty when it cannot be written.
    QString write(const QString& name, const QByteArray& bytes) const;
private:
    QTemporaryDir dir_;
};

// A private state folder for one test: XDG_STATE_HOME points to a fresh
// folder while this lives (the folder of "Errore.sql" is "warf" in it).
class TempStateHome {
public:
    TempStateHome();
    ~TempStateHome();
    QString file(const QString& name) const;      // the state folder + "/warf/" + name
private:
    TempFolder dir_;
    QByteArray previous_;
    bool wasSet_;
};

} // namespace testing_support
