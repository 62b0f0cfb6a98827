#pragma once
// Plain text of a rich-text (RTF) value, for exports that write memos kept
// as rich text by the desktop editors. Reads the common subset: groups,
// control words and symbols, \par and \line as line breaks, \tab, \'hh
// characters of the Windows-1252 code page, \uN with its fallback skipped;
// destinations that hold no body text (font and colour tables, styles,
// pictures, \* groups, document information) are left out.
#include <QString>

// A text that does not begin with "{\rtf" comes back unchanged. Paragraphs
// are separated by CR LF; the text has no trailing line break.
QString TestoDaRTF(const QString& testo);
