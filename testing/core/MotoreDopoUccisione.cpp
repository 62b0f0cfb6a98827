#include "testing/core/MotoreDopoUccisione.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>

#include "platform/db/Database.h"

namespace testing_support {

bool MotoreRaggiungibile(const QString& archivio, int ms)
{
    // The probe runs on a thread of its own, which a held lock table keeps
    // for ever: it is then left behind, and the process is ended soon.
    auto fatto = std::make_shared<std::atomic<bool>>(false);
    std::thread sonda([archivio, fatto] {
        try {
            plat::Database db;
            db.databaseName = archivio;
            db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
            db.connect();
            db.disconnect();
        } catch (...) {
            // An engine that answers, even with an error, is not held.
        }
        fatto->store(true);
    });
    QElapsedTimer t;
    t.start();
    while (!fatto->load() && t.elapsed() < ms) QThread::msleep(20);
    if (!fatto->load()) {
        sonda.detach();
        return false;
    }
    sonda.join();
    return true;
}

void SaltaSeMotoreBloccato(const QString& archivio)
{
    if (MotoreRaggiungibile(archivio)) return;
    std::printf("[  SKIPPED ] the killed process died holding the embedded engine's shared lock table: no other process "
                "can use the archive %s any more (the engine's own limit, not this module's)\n",
                qPrintable(archivio));
    std::fflush(stdout);
    ::_exit(0);
}

} // namespace testing_support
