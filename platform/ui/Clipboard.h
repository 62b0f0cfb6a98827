#pragma once
// The system clipboard as plain text, for the commands that carry records
// between windows and company archives through it.
#include <QImage>
#include <QString>

namespace plat {

// The clipboard's text; empty when it holds none (or no application runs).
QString clipboardText();
// Puts the text on the clipboard as plain text, replacing what it held.
void setClipboardText(const QString& text);
// Puts the picture on the clipboard; false when no application runs or the
// picture is null.
bool setClipboardImage(const QImage& image);

} // namespace plat
