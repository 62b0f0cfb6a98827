#pragma once
// A notice meant for the user: the raiser's Italian text, shown as a
// warning by whoever catches it.
#include <QString>
#include <stdexcept>

namespace warf {

class EAvviso : public std::runtime_error {
public:
    explicit EAvviso(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    const QString& text() const { return testo_; }

private:
    QString testo_;
};

} // namespace warf
