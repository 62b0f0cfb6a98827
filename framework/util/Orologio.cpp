/*
 * Keeps one process-wide date that overrides the system's while it is valid; a null one lifts it.
 */
#include "framework/util/Orologio.h"

namespace {

QDate& dataFissata()
{
    static QDate data;
    return data;
}

} // namespace

QDate DataOdierna()
{
    const QDate& d = dataFissata();
    return d.isValid() ? d : QDate::currentDate();
}

void ImpostaDataOdierna(const QDate& data)
{
    dataFissata() = data.isValid() ? data : QDate();
}
