#pragma once
// The failure raised by the electronic-invoice services (a reply of the
// intermediary that does not report success, ...): its text is the message
// the caller shows.
#include <QString>
#include <stdexcept>

class ErroreFTE : public std::runtime_error {
public:
    explicit ErroreFTE(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }
private:
    QString text_;
};
