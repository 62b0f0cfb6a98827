#pragma once
// A write of the inventory tools that was not stored, by the stage that
// failed: the stage and the engine's text. Each kind of write names its
// stages and gives its own user's message.
#include <QString>
#include <stdexcept>

namespace warf {

template <class FaseT>
class ErroreFase : public std::runtime_error {
public:
    using Fase = FaseT;
    ErroreFase(Fase fase, const QString& testo) : std::runtime_error(testo.toStdString()), fase_(fase), testo_(testo) {}
    Fase fase() const { return fase_; }
    const QString& testo() const { return testo_; }

private:
    Fase fase_;
    QString testo_;
};

} // namespace warf
