#pragma once
// What the pro-forma invoice of an order computes without an archive: the
// conversion mark in the order's notes. The stamp duty rule is the
// documents' own (BolloDocumento.h).
#include <QString>
#include <QVariant>

#include "documents/core/rows/BolloDocumento.h"

namespace warf {

// The text of the mark, and the notes with the mark of invoice `id` on a
// new line (the mark alone when the notes are null).
inline QString TestoRiversamento() { return QStringLiteral("RIVERSATO SU PROFATT ID"); }
QString NoteConRiversamento(const QVariant& note, const QString& idFattura);

} // namespace warf
