#include "platform/ui/FieldWatch.h"

namespace plat {

FieldWatch::FieldWatch(QObject* parent) : QObject(parent)
{
    connect(&link_, &FieldLink::refresh, this, [this] { refresh(); });
}

void FieldWatch::refresh()
{
    // As DBEdit::refresh reads it.
    QString t;
    if (Field* f = field()) {
        const Dataset* ds = link_.dataSource()->dataSet();
        t = f->displayText && !ds->isEditing() ? f->displayText(f->typed()) : f->asString();
    }
    if (t == text_) return;
    text_ = t;
    emit textChanged(text_);
}

} // namespace plat
