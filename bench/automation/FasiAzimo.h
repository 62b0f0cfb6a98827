#pragma once
// The robot's phases as its progress window paints them: when each began
// and when the window first showed one of them.
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <utility>
#include <vector>

#include "automation/robot/AzimoShow.h"
#include "bench/Banco.h"

namespace banco {

// The time the progress window first shows the phase `fase`, and each
// phase's start.
class FasiAzimo : public QObject {
public:
    FasiAzimo(warf::TAzimoShowForm* f, const QString& fase) : f_(f), fase_(fase) { f->LabelFase->installEventFilter(this); }
    QElapsedTimer t;
    double Inizio = -1;
    std::vector<std::pair<QString, double>> Fasi;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            const QString fase = f_->LabelDescrizione->text() + QStringLiteral(": ") + f_->LabelFase->text();
            if (Fasi.empty() || Fasi.back().first != fase) Fasi.push_back({fase, banco::Millisecondi(t)});
            if (Inizio < 0 && f_->LabelFase->text() == fase_) Inizio = banco::Millisecondi(t);
        }
        return QObject::eventFilter(o, e);
    }

private:
    warf::TAzimoShowForm* f_;
    QString fase_;
};

} // namespace banco
