#pragma once
// The module's clock for the date of today. Checks that compare a date with
// today (a document date that may not lie in the future) read it here, so
// that a test can fix the day they see.
#include <QDate>

// Today: the system date, or the date fixed by ImpostaDataOdierna.
QDate DataOdierna();

// Fixes the date DataOdierna returns; a null date gives the system date back.
void ImpostaDataOdierna(const QDate& data);
