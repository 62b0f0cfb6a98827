#pragma once
// An ini file reader and writer in the manner of the Windows profile
// functions: sections in brackets, "key=value" lines, ';' or '#' comments.
//
// The file is kept as its lines; every write changes only the lines it
// concerns and is written to disk at once (like WritePrivateProfileString),
// so every other section, key, comment, blank line and their order stay as
// they were. Before each read or write the file is read again when its size
// or modification time changed, so two objects (or processes) on one file see
// each other's writes as the profile functions do.
//
// Lookups of sections and keys ignore case; keys and sections may contain
// blanks ("Nome Server"). Blanks around the key and around the value are not
// part of them, and a value in matching quotes reads without them. Lines
// starting with ';' or '#' are comments. When a section or key appears twice
// the first one counts. A missing file, section or key reads as the default;
// a key present with an empty value reads as "".
// The file is UTF-8 (a byte order mark is kept; a file that is not valid
// UTF-8 is read and written back as Latin-1); its line ends (CRLF or LF) are
// kept as found, a new file gets CRLF.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace plat {

class IniFile {
public:
    explicit IniFile(const QString& fileName);

    QString fileName() const { return fileName_; }
    bool exists() const;
    void reload() const;

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    // The value as an integer (decimal, or hexadecimal with "0x"/"$"),
    // the default when missing or not a number.
    int readInteger(const QString& section, const QString& key, int defaultValue = 0) const;
    // A number (not 0 is true), "true"/"false", "yes"/"no", "si"/"sì"/"no"
    // (any case); the default otherwise.
    bool readBool(const QString& section, const QString& key, bool defaultValue = false) const;

    bool sectionExists(const QString& section) const;
    bool keyExists(const QString& section, const QString& key) const;
    QStringList sections() const;               // in file order, as spelt there
    QStringList keys(const QString& section) const;

    // Each write saves the file at once; false when the file cannot be
    // written (errorText() says why). A key in a missing section appends
    // the section at the end of the file.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);   // "1"/"0"
    bool eraseKey(const QString& section, const QString& key);
    bool eraseSection(const QString& section);

    QString errorText() const { return error_; }

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        QString text;        // the line as found (without line end)
        Kind kind = Kind::Other;
        QString name;        // section name or key, trimmed
        QString value;       // key value, trimmed
    };

    static Line parse(const QString& text);
    void refresh() const;                                   // reload when changed on disk
    void buildIndex() const;                                // the section index, when not valid
    int findSection(const QString& section) const;          // line index of the header, -1
    int sectionEnd(int header) const;                       // index of the next header or end
    int lastKey(int header) const;                          // last key line, or the header
    int findKey(int header, const QString& key) const;      // line index, -1
    bool save();
    // The lines changed: the section index is built again when next used.
    void changed() { indexValid_ = false; }
    static QString foldName(const QString& name);

    QString fileName_;
    QByteArray encodedName_;               // the name as the system takes it
    mutable std::vector<Line> lines_;
    mutable QString eol_ = QStringLiteral("\r\n");
    mutable bool bom_ = false;
    mutable bool latin1_ = false;
    mutable bool finalEol_ = true;
    mutable qint64 loadedSize_ = -1;       // -1: no file when last read
    mutable qint64 loadedTime_ = 0;        // modification time in ns
    mutable quint64 loadedInode_ = 0;
    QString error_;
    // Section name (case-folded) -> line of its first header plus one, built
    // from the lines in one pass, so that a lookup does not walk the whole
    // file; and the lines of those first headers in file order.
    mutable QHash<QString, int> sectionIndex_;
    mutable std::vector<int> firstHeaders_;
    mutable bool indexValid_ = false;
};

} // namespace plat
