#pragma once
// Attachments of the tests and of the tests' stand-in programs to the
// embedded archives the fixtures create. Every fixture creates its archives
// as SYSDBA, so every later attachment names that user: one that named none
// would log in as the operating-system user, who owns nothing in them (and
// only as root happens to be SYSDBA, which is why a run as root hid it).
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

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

// Runs one statement on the test archive `archivio` in a transaction of its
// own and commits it (the rows a case sets up on an archive its window has
// not opened yet, e.g. the price list).
inline void EseguiSuArchivioProva(const QString& archivio, const QString& sql)
{
    plat::Database db;
    ApriArchivioProva(db, archivio);
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    tr.commit();
}

} // namespace testing_support
