#pragma once
// Tags written inside the notes of rows, headers and customers: texts
// enclosed in "<" and ">". Two shapes exist. A named tag "<name: value>"
// holds one value and is found by its name without regard to case (the
// photo tags of rows). An item tag "<KEY: value; KEY: value>" holds items
// separated by ";", each a key and a value split at the item's first ":"
// (the personalisation-model tags of customers). Every reader and writer of
// tags in notes goes through these functions, so that the scanning and the
// case rules are written once.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace warf::tagnote {

// The tags of a text in text order, each with its "<" and ">": from a "<"
// on, characters are collected up to the next ">"; a "<" inside a tag does
// not start another; a tag never closed is dropped.
QStringList TagsDelTesto(const QString& testo);

// The items of one tag text: one leading "<" and one trailing ">" removed,
// split at ";" (empty pieces skipped), each item split at its first ":"
// with key and value trimmed of blanks; items without ":" are skipped. Keys
// are given as written: callers compare them in upper case.
std::vector<std::pair<QString, QString>> VociTag(const QString& tag);

// The key of an item compared as the item tags want it: trimmed, in upper
// case, against a key given in upper case.
bool ChiaveUguale(const QString& chiave, const QString& chiaveMaiuscola);

// A named tag found in a text: the whole tag text as written and its
// trimmed value. Absent when the name is missing, the tag is not closed or
// its value is empty.
struct TagNominato {
    QString testo;
    QString valore;
    bool presente() const { return !valore.isEmpty(); }
};

// The first "<" + name + ":" of the text (without regard to case) up to the
// first ">" after it whose value is not empty.
TagNominato CercaTagNominato(const QString& note, const QString& nome);

// Writes the named tag as "<" + name + ": " + value + ">". A present tag is
// replaced wherever its exact text occurs (an empty value removes it); an
// absent one is appended, after CR LF when the notes are not empty.
void SettaTagNominato(QString& note, const QString& nome, const QString& valore);

// A value tag "<name=value>" (the charges percentage of rows and headers):
// found from the first "<" + name up to the next ">", or to the end of the
// notes when none follows; its value is what stands after "<" + name + "="
// up to that ">".
struct TagValore {
    QString testo;
    QString valore;
    bool trovato = false;
};
TagValore CercaTagValore(const QString& note, const QString& nome, Qt::CaseSensitivity cs);

// Where the value of a tag that has no ">" after its opening ends.
enum class FineSenzaChiusura {
    FineTesto,  // the value runs to the end of the notes
    Penultimo,  // the value runs to the last character but one of the notes
    Nessuno,    // the tag does not count
};

// A value tag found by its whole opening "<" + name + "=" (the first one,
// with the case rule given) up to the first ">" after the opening; without
// one, the tag's text runs to the end of the notes and its value ends as
// `fine` says.
TagValore CercaTagValore(const QString& note, const QString& nome, Qt::CaseSensitivity cs, FineSenzaChiusura fine);

// Rows: the tag "<" + name + "=" + value + ">" replaces every occurrence of
// the tag found (with regard to case), or is the whole notes when they are
// empty, or is appended after a CR.
void SettaTagValore(QString& note, const QString& nome, const QString& valore);

// Headers: the tag found without regard to case is removed and the new one
// appended at the end of the notes.
void SettaTagValoreInCoda(QString& note, const QString& nome, const QString& valore);

// Headers, with the tag found by its whole opening (as the four-argument
// CercaTagValore, without regard to case, `fine` deciding whether one
// without ">" counts): the old tag is removed from its "<" through its ">"
// (to the end of the notes when it has none) and
// "<" + name + "=" + value + ">" is appended at the end, the name as given.
void SettaTagValoreInCoda(QString& note, const QString& nome, const QString& valore, FineSenzaChiusura fine);

// The text without its bracketed tags: while the text holds a "<" and, not
// before it, a ">", everything from its first "<" to its first ">" is
// removed. A ">" before the first "<" stops the removal, so such a text,
// and one with an unclosed "<", comes back as it is from there on.
QString EliminaTag(const QString& testo);

} // namespace warf::tagnote
