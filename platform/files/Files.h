#pragma once
// File and folder helpers. Names keep the spelling the module uses; where
// callers spell one file or folder in different cases ("Report", "REPORT")
// the find functions look it up without regard to case, as on Windows.
#include <QString>
#include <QStringList>
#include <functional>

namespace plat {

bool fileExists(const QString& path);       // a file (not a folder)
bool folderExists(const QString& path);
// Copies a file; an existing destination is replaced only when `overwrite`,
// and then only once the whole copy is written (a failed copy leaves it).
bool copyFile(const QString& from, const QString& to, bool overwrite = true);
// Moves (renames) a file, across file systems too; an existing destination
// is replaced only when `overwrite`.
bool moveFile(const QString& from, const QString& to, bool overwrite = false);
// Deletes a file; true when it is gone (also when it never existed).
bool deleteFile(const QString& path);
// Makes a folder with its missing parents; true when it exists afterwards.
bool makeFolder(const QString& path);
// Removes a folder with everything in it.
bool removeFolder(const QString& path);
// The files of a folder matching a wildcard pattern ("*.txt", any case),
// names only, sorted.
QStringList filesIn(const QString& folder, const QString& pattern = QStringLiteral("*"));

// The entry of `folder` whose name equals `name` without regard to case:
// the exact spelling when it exists, otherwise the first match in name
// order; empty when none. Returns the full path.
QString findInFolder(const QString& folder, const QString& name);
// A whole path looked up one part at a time without regard to case
// ("/x/report/Etichette.lst" finds "/x/Report/ETICHETTE.LST"). The path as
// given when nothing matches, so that callers report the name they meant.
QString findPathNoCase(const QString& path);

// Joins folder and name with one "/" between them.
QString joinPath(const QString& folder, const QString& name);
// Turns a path the module composes with backslashes into a Linux path.
QString toLocalPath(const QString& path);

// Whether a name read from outside (an archive, a file) stays inside the
// folder it is joined to: not empty, not absolute (no leading "/" or "\\",
// no drive "X:"), and no ".." part between either separator.
bool staysInsideFolder(const QString& name);
// The folder with one trailing separator: kept when it already ends with
// "/" or "\\", "/" added otherwise; empty stays empty.
QString withTrailingSeparator(const QString& folder);

// Opens a file with the desktop's program for its kind. Tests put an opener
// of their own in place with setDesktopOpener (nullptr: the desktop again).
bool openWithDesktop(const QString& path);
void setDesktopOpener(std::function<bool(const QString&)> opener);

} // namespace plat
