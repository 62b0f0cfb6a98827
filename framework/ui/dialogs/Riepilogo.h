#pragma once
// The summary box of a batch tool window: the read-only text where a run
// writes what it did, named "MemoRiepilogo".
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace warf {

// The box on `padre`; `barraSempre` keeps its vertical scroll bar shown.
inline QPlainTextEdit* NuovoMemoRiepilogo(QWidget* padre, bool barraSempre = false)
{
    auto* m = new QPlainTextEdit(padre);
    m->setObjectName(QStringLiteral("MemoRiepilogo"));
    m->setReadOnly(true);
    if (barraSempre) m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

// The caption "Riepilogo:" and the box below it in `v`, the box taking the
// spare height.
inline QPlainTextEdit* AggiungiRiepilogo(QVBoxLayout* v, QWidget* padre, bool barraSempre = false)
{
    v->addWidget(new QLabel(QStringLiteral("Riepilogo:"), padre));
    QPlainTextEdit* m = NuovoMemoRiepilogo(padre, barraSempre);
    v->addWidget(m, 1);
    return m;
}

} // namespace warf
