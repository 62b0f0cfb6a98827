#pragma once
// Temporary files that only their user can read: print requests, print
// projects, exported files waiting to be mailed or shown, preview copies.
//
// They live in a private folder of the user, "warf-<uid>" inside a base
// folder (the system temporary folder unless the caller names its own),
// made with mode 0700. A folder of that name is used only when it is a real
// folder (not a link) of this user; one opened to others is closed to them
// first. When another user holds the name, a folder with a unique name is
// made beside it instead, once per process and base folder.
//
// Files get unique names (random characters after the caller's prefix) and
// are created with O_EXCL and O_NOFOLLOW, mode 0600: never an existing name,
// never through a link, never readable by anybody else.
#include <QString>

namespace plat {

// The private folder for the base (empty: the system temporary folder).
// Empty, with the reason in `error`, when the base is not a folder or no
// private folder can be made in it.
QString privateTempFolder(const QString& base = QString(), QString* error = nullptr);

// Creates a new empty file named prefix + random characters + suffix in the
// private folder of the base; its full path. Empty, with the reason in
// `error`, when it cannot be made. The caller deletes it when done.
QString createPrivateTempFile(const QString& prefix, const QString& suffix, const QString& base = QString(),
                              QString* error = nullptr);

// Creates exactly this file, new and empty, mode 0600 (a file or link of
// that name already there is an error, never followed). For a name chosen
// beforehand inside a private folder.
bool createPrivateFile(const QString& path, QString* error = nullptr);

// Eight random letters and digits, for names nobody can guess.
QString randomNameTag();

} // namespace plat
