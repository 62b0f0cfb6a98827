#pragma once
// Attachments of the tests and of the tests' stand-in programs to the
// embedded archives the fixtures create. Every fixture creates its archives
// as SYSDBA, so every later attachment names that user: one that named none
// would log in as the operating-system user, who owns nothing in them (and
// only as root happens to be SYSDBA, which is why a run as root hid it).
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"

namespace testing_support {

// The user that owns the test archives.
inline QString UtenteArchiviProva() { return QStringLiteral("SYSDBA"); }

// The connection parameters that log in as that user.
inline QStringList ParametriArchivioProva() { return QStringList{QStringLiteral("user_name=") + UtenteArchiviProva()}; }

// Opens `db` on the test archive `archivio` as its owner.
inline void ApriArchivioProva(plat::Database& db, const QString& archivio)
{
    db.databaseName = archivio;
    db.params = ParametriArchivioProva();
    db.connect();
}

} // namespace testing_support
