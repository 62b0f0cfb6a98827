#pragma once
// What every test process sets before its first attachment.
namespace testing_support {

// One lock folder of the embedded engine for every test process of this
// user (unless FIREBIRD_LOCK is set), so that two processes opening the
// same file always agree on its locks.
void setTestLockFolder();

} // namespace testing_support
