#pragma once
// The failure raised by the file and folder helpers when the operating
// system refuses an operation (a folder that cannot be made current, a file
// that cannot be opened, read, written or deleted) or when a file to read
// is missing ("File non trovato").
#include <QString>
#include <stdexcept>

class ErroreIO : public std::runtime_error {
public:
    explicit ErroreIO(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }
private:
    QString text_;
};
