#pragma once
// The system clipboard as plain text, for the commands that carry records
// between windows and company archives through it.
#include <QString>

namespace plat {

// The clipboard's text; empty when it holds none (or no application runs).
QString clipboardText();
// Puts the text on the clipboard as plain text, replacing what it held.
void setClipboardText(const QString& text);

} // namespace plat
