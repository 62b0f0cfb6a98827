#pragma once
// What every test process sets before its first attachment.
namespace testing_support {

// One lock folder of the embedded engine for every test process of this
// user (unless FIREBIRD_LOCK is set), so that two processes opening the
// same file always agree on its locks.
void setTestLockFolder();

} // namespace testing_support

namespace testing_support {

// For test executables where a second process (a helper program) opens the
// archive while the test holds it: points FIREBIRD at a private root folder
// of this user whose firebird.conf says ServerMode = SuperClassic (links to
// every other file of the installed root), so that the embedded engine does
// not lock an archive to one process. Must run before the first attachment
// (a static initializer of the test executable); the helper inherits the
// environment. The installed configuration is never touched. False when the
// installed root cannot be found.
bool useSharedEmbeddedEngine();

} // namespace testing_support
