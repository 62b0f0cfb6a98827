#pragma once
// A dataset closed inside a step the user waits on (a list read again as a
// window turns to another page) lets its rows go without freeing them in
// that step: they are freed once the events already waiting have been
// delivered, the window's paint among them.
#include <deque>

#include "platform/data/Dataset.h"

class QObject;

namespace plat {

// The rows `owner` (a dataset closed or emptied) let go, freed once the
// events waiting in its thread have been delivered (a posted paint among
// them); at once where no application runs an event loop or the call is not
// made in the owner's thread. A set an earlier call left waiting for the
// same owner is freed now: at most one waits for each.
void freeRowsLater(QObject* owner, std::deque<Dataset::Row>&& rows);

// Closes `ds` as Dataset::close does; the rows it held are freed once the
// events waiting in its thread have been delivered (a posted paint among
// them), at once where no application runs an event loop or the call is
// not made in the dataset's thread. Nothing reads them meanwhile: the
// dataset is closed and empty as after any close. A set an earlier call
// left waiting for the same dataset is freed now, so that a run of closes
// that never returns to the event loop holds at most one.
void closeFreeingLater(Dataset& ds);

} // namespace plat
