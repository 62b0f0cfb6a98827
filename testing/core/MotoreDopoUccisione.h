#pragma once
// A test that kills a process sharing the embedded engine with it (SIGKILL,
// at any moment) and then uses the archive again.
#include <QString>

namespace testing_support {

// Whether a new attachment to `archivio` opens and closes within `ms`. A
// process killed while it held the engine's shared lock table (a mutex
// that no other process can take over) leaves every other process waiting
// on it for ever, at its next use of the engine; nothing of ours can
// release it.
bool MotoreRaggiungibile(const QString& archivio, int ms = 60000);

// Called right after such a kill, before this process uses the engine
// again: where the engine cannot be reached, ends this test process at
// once (its attachments' ends would wait for ever too) as a skipped case,
// saying why on its output.
void SaltaSeMotoreBloccato(const QString& archivio);

} // namespace testing_support
