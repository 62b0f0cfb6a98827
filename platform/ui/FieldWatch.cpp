/*
 * Recomputes the text at each refresh of the link, storing it before emitting so that handlers
 * read the new value.
 */
#include "platform/ui/FieldWatch.h"

#include "platform/ui/TestoCampo.h"

namespace plat {

FieldWatch::FieldWatch(QObject* parent) : QObject(parent)
{
    connect(&link_, &FieldLink::refresh, this, [this] { refresh(); });
}

void FieldWatch::refresh()
{
    const QString t = TestoCampoLegato(link_);
    if (t == text_) return;
    text_ = t;
    emit textChanged(text_);
}

} // namespace plat
