/*
 * Keeps an ini file in memory as a list of parsed lines and serves lookups and edits from it. Both
 * go through refresh first, which reloads the list when the file's stamp differs from the one
 * taken at loading, so a line index must not be kept across a refresh. An edit changes the list,
 * marks the section index as stale when lines were added or removed, and ends in save, which
 * writes the whole file and takes a new stamp. The loaded state is mutable because const reads may
 * have to reload it.
 */
#include "platform/ini/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <sys/stat.h>

namespace plat {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Size, modification time and inode of the file (-1 size when missing). The
// inode tells a file replaced by rename within one clock tick.
void fileStamp(const QByteArray& fileName, qint64& size, qint64& time, quint64& inode)
{
    // stat follows links, so behind a symbolic link the stamp is that of the file actually read.
    struct stat st;
    if (::stat(fileName.constData(), &st) != 0) {
        // Fixed values for a missing file make two such stamps equal, so refresh does not reload
        // each time while the file stays missing.
        size = -1;
        time = 0;
        inode = 0;
        return;
    }
    size = st.st_size;
    time = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    inode = quint64(st.st_ino);
}

} // namespace

IniFile::IniFile(const QString& fileName) : fileName_(fileName), encodedName_(QFile::encodeName(fileName))
{
    reload();
}

bool IniFile::exists() const
{
    return QFileInfo::exists(fileName_);
}

// Lines that are neither section nor key stay Other with their text intact. Since save writes only
// the text, whatever is not understood here still goes back to disk.
IniFile::Line IniFile::parse(const QString& text)
{
    Line l;
    l.text = text;
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return l;
    if (t.startsWith(QLatin1Char('['))) {
        const int close = t.indexOf(QLatin1Char(']'));
        // Anything behind the first "]" is ignored: "[Dati] x" gives "Dati". A line without "]"
        // stays Other, even with a "=" in it.
        if (close > 0) {
            l.kind = Kind::Section;
            l.name = t.mid(1, close - 1).trimmed();
        }
        return l;
    }
    const int eq = text.indexOf(QLatin1Char('='));
    if (eq <= 0) return l;
    const QString key = text.left(eq).trimmed();
    // A position above 0 is not enough: in "  =x" only blanks stand before the sign.
    if (key.isEmpty()) return l;
    l.kind = Kind::Key;
    l.name = key;
    QString v = text.mid(eq + 1).trimmed();
    // One matching pair comes off and blanks inside it stay. A lone quote character is too short
    // to be a pair and is kept.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
        && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    l.value = v;
    return l;
}

void IniFile::reload() const
{
    // Everything goes back to the state of a new file first, because a missing or empty file
    // returns early below.
    lines_.clear();
    indexValid_ = false;
    eol_ = QStringLiteral("\r\n");
    bom_ = false;
    latin1_ = false;
    finalEol_ = true;
    // The stamp is taken before reading. If another process writes in between, the stamp is the
    // older one and the next refresh reads again; taken afterwards, it could match content that
    // was not loaded.
    fileStamp(encodedName_, loadedSize_, loadedTime_, loadedInode_);
    QFile f(fileName_);
    if (!f.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = f.readAll();
    f.close();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bom_ = true;
        bytes.remove(0, 3);
    }
    QString text;
    {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes);
        if (utf8.hasError()) {
            // Latin-1 has a character for each byte value, so bytes that are not UTF-8 survive
            // reading and writing.
            latin1_ = true;
            text = QString::fromLatin1(bytes);
        }
    }
    if (text.isEmpty()) return;
    // The first line end decides for the whole file, as save puts the same one behind the lines it
    // writes.
    const int firstLf = text.indexOf(QLatin1Char('\n'));
    if (firstLf >= 0)
        eol_ = (firstLf > 0 && text.at(firstLf - 1) == QLatin1Char('\r')) ? QStringLiteral("\r\n")
                                                                         : QStringLiteral("\n");
    finalEol_ = text.endsWith(QLatin1Char('\n'));
    QStringList parts = text.split(QLatin1Char('\n'));
    // Splitting "a\nb\n" gives "a", "b" and an empty piece; kept, that piece would be written back
    // as an extra blank line.
    if (finalEol_) parts.removeLast();
    lines_.reserve(parts.size());
    for (QString& p : parts) {
        if (p.endsWith(QLatin1Char('\r'))) p.chop(1);
        lines_.push_back(parse(p));
    }
}

void IniFile::refresh() const
{
    qint64 size, time;
    quint64 inode;
    fileStamp(encodedName_, size, time, inode);
    // Any difference counts, not just a later time, since a file restored from a copy may be
    // older.
    if (size != loadedSize_ || time != loadedTime_ || inode != loadedInode_) reload();
}

QString IniFile::foldName(const QString& name)
{
    QString t = name.trimmed();
    // A name of ASCII characters (nearly every one) folds by its capitals
    // alone, as the full folding folds them; any other goes through it.
    bool capitals = false;
    // The scan only looks, so a non-ASCII character found midway can still send the whole name to
    // the full folding. as_const keeps the loop from detaching the string.
    for (const QChar c : std::as_const(t)) {
        const char16_t u = c.unicode();
        if (u >= 0x80) return t.toCaseFolded();
        capitals = capitals || (u >= u'A' && u <= u'Z');
    }
    if (!capitals) return t;
    for (QChar& c : t)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    return t;
}

void IniFile::buildIndex() const
{
    if (indexValid_) return;
    sectionIndex_.clear();
    firstHeaders_.clear();
    for (int i = 0; i < int(lines_.size()); ++i)
        if (lines_[i].kind == Kind::Section) {
            int& header = sectionIndex_[foldName(lines_[i].name)];
            if (header == 0) {
                header = i + 1;
                firstHeaders_.push_back(i);
            }
        }
    indexValid_ = true;
}

int IniFile::findSection(const QString& section) const
{
    buildIndex();
    // An unknown name yields 0, and so -1.
    return sectionIndex_.value(foldName(section)) - 1;
}

int IniFile::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < int(lines_.size()) && lines_[i].kind != Kind::Section) ++i;
    return i;
}

int IniFile::lastKey(int header) const
{
    // Starting from the header lets a section without keys return the header itself, so an
    // insertion after the result lands directly below it.
    int last = header;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Key) last = i;
    return last;
}

int IniFile::findKey(int header, const QString& key) const
{
    if (header < 0) return -1;
    const QString k = key.trimmed();
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Key && sameName(lines_[i].name, k)) return i;
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    // Must come before the search, as it may replace the lines that the found index points into.
    refresh();
    const int i = findKey(findSection(section), key);
    return i < 0 ? defaultValue : lines_[i].value;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const QString v = readString(section, key).trimmed();
    if (v.isEmpty()) return defaultValue;
    // "$1F" and "0x1F" both give 31. "12abc" fails, and so does "$FFFFFFFF", which is too large
    // for a signed int; both yield the default.
    bool ok = false;
    int n;
    if (v.startsWith(QLatin1Char('$')))
        n = v.mid(1).toInt(&ok, 16);
    else if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = v.mid(2).toInt(&ok, 16);
    else
        n = v.toInt(&ok, 10);
    return ok ? n : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    const QString v = readString(section, key).trimmed().toLower();
    if (v.isEmpty()) return defaultValue;
    bool ok = false;
    // Numbers are tried before words, and only decimal ones: "-1" is true, while "$1" ends up at
    // the default.
    const int n = v.toInt(&ok);
    if (ok) return n != 0;
    if (v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("si")
        || v == QStringLiteral("sì"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("no")) return false;
    return defaultValue;
}

bool IniFile::sectionExists(const QString& section) const
{
    refresh();
    return findSection(section) >= 0;
}

bool IniFile::keyExists(const QString& section, const QString& key) const
{
    refresh();
    return findKey(findSection(section), key) >= 0;
}

QStringList IniFile::sections() const
{
    refresh();
    buildIndex();
    QStringList out;
    out.reserve(qsizetype(firstHeaders_.size()));
    // A repeated section is listed once, because lookups reach only its first header.
    for (const int i : firstHeaders_) out << lines_[size_t(i)].name;
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    refresh();
    QStringList out;
    const int h = findSection(section);
    if (h < 0) return out;
    const int end = sectionEnd(h);
    QSet<QString> seen;
    for (int i = h + 1; i < end; ++i) {
        if (lines_[i].kind != Kind::Key) continue;
        const QString name = foldName(lines_[i].name);
        // With "Nome" and later "NOME", only "Nome" is listed, the line that readString would
        // find.
        if (!seen.contains(name)) {
            seen.insert(name);
            out << lines_[i].name;
        }
    }
    return out;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    if (s.isEmpty() || k.isEmpty() || s.contains(QLatin1Char(']')) || k.contains(QLatin1Char('='))
        || s.contains(QLatin1Char('\n')) || k.contains(QLatin1Char('\n'))
        || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
        // A name or value that would break the line structure of the file.
        error_ = QStringLiteral("Nome di sezione o chiave non valido");
        return false;
    }
    // Picks up writes made elsewhere since the last load, which save would otherwise overwrite
    // with old lines.
    refresh();
    // A value with blanks or quotes at its ends is quoted so that it reads
    // back as written.
    QString stored = value;
    if (!value.isEmpty()
        && (value.front().isSpace() || value.back().isSpace()
            || ((value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
                && value.size() >= 2 && value.back() == value.front())))
        stored = QLatin1Char('"') + value + QLatin1Char('"');
    const int h = findSection(s);
    if (h < 0) {
        // A blank line sets the new section apart, unless the file is empty or already ends with
        // one.
        if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty())
            lines_.push_back(parse(QString()));
        lines_.push_back(parse(QLatin1Char('[') + s + QLatin1Char(']')));
        // New lines go through parse as well, so they hold the same name and value that a reload
        // would give.
        lines_.push_back(parse(k + QLatin1Char('=') + stored));
        changed();
        return save();
    }
    const int i = findKey(h, k);
    if (i >= 0) {
        // Keep the key's spelling and the blanks around "=" as found.
        const QString& old = lines_[i].text;
        // For "Porta = 80" and the new value 90, pos stops at the "8" and the line becomes "Porta
        // = 90". Old quotes count as part of the value and are replaced with it.
        int pos = old.indexOf(QLatin1Char('=')) + 1;
        while (pos < old.size() && old.at(pos).isSpace()) ++pos;
        lines_[i] = parse(old.left(pos) + stored);
        // No line moved, so the section index is still valid.
        return save();
    }
    // Inserting behind the last key, not at the section's end, keeps closing comments and the
    // blank line before the next header below the new key.
    lines_.insert(lines_.begin() + lastKey(h) + 1, parse(k + QLatin1Char('=') + stored));
    changed();
    return save();
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::eraseKey(const QString& section, const QString& key)
{
    refresh();
    const int i = findKey(findSection(section), key);
    // A key that is not there counts as erased, and the file is not written.
    if (i < 0) return true;
    // Only the first match goes; a repeated key further down the section is then the one that
    // reads.
    lines_.erase(lines_.begin() + i);
    changed();
    return save();
}

bool IniFile::eraseSection(const QString& section)
{
    refresh();
    const int h = findSection(section);
    if (h < 0) return true;
    // The header and everything up to its last key go; comments after the
    // last key usually describe what follows and stay. One blank line that
    // separated it from the next section goes with it.
    int end = lastKey(h) + 1;
    if (end < int(lines_.size()) && lines_[end].text.trimmed().isEmpty()) ++end;
    lines_.erase(lines_.begin() + h, lines_.begin() + end);
    changed();
    return save();
}

bool IniFile::save()
{
    QString text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        text += lines_[i].text;
        // The last line gets an end only if the loaded file had one.
        if (i + 1 < lines_.size() || finalEol_) text += eol_;
    }
    QByteArray bytes;
    if (latin1_) {
        QStringEncoder enc(QStringEncoder::Latin1);
        bytes = enc(text);
    } else {
        bytes = text.toUtf8();
    }
    if (bom_) bytes.prepend("\xEF\xBB\xBF");
    // Written to a temporary file and renamed over the old one, so that a
    // failure half way never leaves a truncated file; in place only where
    // the folder does not allow a temporary file.
    QSaveFile f(fileName_);
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        error_ = f.errorString();
        // Drops the failed edit from memory too, so that later reads show what is on disk and not
        // a value that was never saved.
        reload();
        return false;
    }
    error_.clear();
    // The write changed the file's stamp; without taking it anew, the next refresh would reload
    // what was just written.
    fileStamp(encodedName_, loadedSize_, loadedTime_, loadedInode_);
    return true;
}

} // namespace plat
