#pragma once
// Access to the fbclient object API shared by the database classes: the
// master interface, the utility interface, and the conversion of the
// client's exceptions into DbError, and the client's date and time forms.
#include <firebird/Interface.h>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <utility>

#include "platform/db/Database.h"

namespace plat::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// A status object disposed at the end of the scope; its wrapper throws
// Firebird::FbException on every failed call.
class Status {
public:
    Status() : st_(master()->getStatus()), w_(st_) {}
    ~Status() { w_.dispose(); }
    Firebird::ThrowStatusWrapper* operator&() { return &w_; }
    Firebird::ThrowStatusWrapper& wrapper() { return w_; }
private:
    Firebird::IStatus* st_;
    Firebird::ThrowStatusWrapper w_;
};

// Converts a client exception into our error (code and text).
DbError toDbError(const Firebird::FbException& e);

// Runs f, turning client exceptions into DbError.
template <class F>
auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        throw toDbError(e);
    }
}

// The date, time and timestamp forms of a message, converted in place
// rather than by the utility interface. A date travels as the count of days
// since 17 November 1858 (the modified Julian day, 2,400,001 days after the
// Julian day count's start), a time as ten-thousandths of a second since
// midnight. For every date from 0001-01-01 to 9999-12-31 (the engine's
// range) and every time of a day they give what IUtil's encode and decode
// give; any other value goes to the utility interface, as it always did.
constexpr qint64 kJulianDayOfDayZero = 2400001;
constexpr ISC_DATE kFirstDay = -678575;   // 0001-01-01
constexpr ISC_DATE kLastDay = 2973483;    // 9999-12-31
constexpr ISC_TIME kTimeUnitsPerDay = 24u * 3600u * ISC_TIME_SECONDS_PRECISION;

// The utility interface's own conversions.
inline QDate libraryDecodeDate(ISC_DATE d)
{
    unsigned y = 0, m = 0, day = 0;
    util()->decodeDate(d, &y, &m, &day);
    return QDate(int(y), int(m), int(day));
}
inline QTime libraryDecodeTime(ISC_TIME t)
{
    unsigned h = 0, mi = 0, s = 0, frac = 0;
    util()->decodeTime(t, &h, &mi, &s, &frac);
    return QTime(int(h), int(mi), int(s), int(frac / 10));
}
inline ISC_DATE libraryEncodeDate(const QDate& d)
{
    return util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}
inline ISC_TIME libraryEncodeTime(const QTime& t)
{
    return util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), unsigned(t.msec() * 10));
}

inline QDate decodeDate(ISC_DATE d)
{
    if (d >= kFirstDay && d <= kLastDay) return QDate::fromJulianDay(qint64(d) + kJulianDayOfDayZero);
    return libraryDecodeDate(d);
}
// Milliseconds, as QTime keeps them: the ten-thousandths below one are dropped.
inline QTime decodeTime(ISC_TIME t)
{
    if (t < kTimeUnitsPerDay) return QTime::fromMSecsSinceStartOfDay(int(t / 10));
    return libraryDecodeTime(t);
}
inline ISC_DATE encodeDate(const QDate& d)
{
    if (d.isValid()) {
        const qint64 n = d.toJulianDay() - kJulianDayOfDayZero;
        if (n >= kFirstDay && n <= kLastDay) return ISC_DATE(n);
    }
    return libraryEncodeDate(d);
}
inline ISC_TIME encodeTime(const QTime& t)
{
    if (t.isValid()) return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
    return libraryEncodeTime(t);
}

} // namespace plat::fb
