/*
 * Ties helpers to their owner as Qt children and tracks both watched objects and helpers through
 * weak pointers, so teardown tolerates either dying early.
 */
#include "documents/core/editor/Aiutante.h"

namespace warf {

TAiutante::TAiutante(QObject& proprietario) : QObject(&proprietario) {}

TAiutante::~TAiutante()
{
    for (const QPointer<QObject>& o : osservati_)
        if (o) o->removeEventFilter(this);
}

void TAiutante::Filtra(QObject* osservato)
{
    if (!osservato) return;
    osservato->installEventFilter(this);
    osservati_.append(osservato);
}

TFiltroAiutante::TFiltroAiutante(QObject& proprietario, QObject* osservato, std::function<bool(QObject*, QEvent*)> filtro)
    : TAiutante(proprietario), filtro_(std::move(filtro))
{
    Filtra(osservato);
}

// With an empty function the event passes on; calling it would throw std::bad_function_call.
bool TFiltroAiutante::eventFilter(QObject* o, QEvent* e) { return filtro_ && filtro_(o, e); }

void EliminaAiutanti(QObject& proprietario)
{
    // A helper destroyed by another's destructor leaves a null QPointer here, and deleting null
    // does nothing.
    QList<QPointer<TAiutante>> aiutanti;
    for (TAiutante* a : proprietario.findChildren<TAiutante*>(QString(), Qt::FindDirectChildrenOnly)) aiutanti.append(a);
    // A helper's destructor may take another with it.
    for (auto i = aiutanti.crbegin(); i != aiutanti.crend(); ++i) delete i->data();
}

} // namespace warf
