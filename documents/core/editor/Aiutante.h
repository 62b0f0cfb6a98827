#pragma once
// The ownership rule of the editors' helpers. A helper that holds a window
// or a frame by reference (its commands, look-ups, tools, key filters) is
// a TAiutante of that owner: a child the owner deletes first in its
// destructor (EliminaAiutanti), while every member of the owner is still
// alive, so that no destructor, slot or event filter of the helper reaches
// a half-destroyed owner. The event filters a helper installs (Filtra) are
// removed from the objects still alive when the helper goes.
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace warf {

class TAiutante : public QObject {
    Q_OBJECT
public:
    explicit TAiutante(QObject& proprietario);
    ~TAiutante() override;

protected:
    // This helper's eventFilter sees the events of `osservato` from now on.
    void Filtra(QObject* osservato);

private:
    QList<QPointer<QObject>> osservati_;
};

// A filter of the events of `osservato` for a function of `proprietario`
// (true consumes the event).
class TFiltroAiutante : public TAiutante {
    Q_OBJECT
public:
    TFiltroAiutante(QObject& proprietario, QObject* osservato, std::function<bool(QObject*, QEvent*)> filtro);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<bool(QObject*, QEvent*)> filtro_;
};

// Deletes the helpers of `proprietario` (its children that are helpers),
// the newest first: the first step of the owner's destructor.
void EliminaAiutanti(QObject& proprietario);

} // namespace warf
