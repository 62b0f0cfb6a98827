#pragma once
// The failure raised by the label printing classes: a printer that cannot be
// used, a job the spooler refuses, label service settings that are not
// usable, a label the service does not print. The text is the one shown to
// the user.
#include <QString>
#include <stdexcept>

class ErroreStampaEtichetta : public std::runtime_error {
public:
    explicit ErroreStampaEtichetta(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }
private:
    QString text_;
};
