/*
 * Searches a frame's DBEdit descendants by tab order, object name or data field, giving null when
 * none fits.
 */
#include "platform/ui/FocusSequence.h"

#include <QWidget>

#include "platform/ui/DBControls.h"

namespace plat {

bool CanReceiveSequenceFocus(const DBEdit& edit, const QWidget& frame)
{
    // Both tests are relative to the frame, so a frame not yet shown can still have candidates.
    return (edit.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && edit.isVisibleTo(&frame) &&
           edit.isEnabledTo(&frame);
}

DBEdit* FirstSequenceField(QWidget& frame)
{
    const int componenti = int(frame.findChildren<QWidget*>().size());
    DBEdit* scelto = nullptr;
    for (DBEdit* e : frame.findChildren<DBEdit*>()) {
        if (!CanReceiveSequenceFocus(*e, frame)) continue;
        const int n = e->tabOrderNumber();
        // With 5 widgets inside the frame, numbers from 5 up are passed over.
        if (n >= componenti) continue;
        // Strictly less, so the first found wins a tie: of 3, 1, 1 the second edit.
        if (!scelto || n < scelto->tabOrderNumber()) scelto = e;
    }
    return scelto;
}

DBEdit* EditNamed(QWidget& frame, const QString& name)
{
    for (DBEdit* e : frame.findChildren<DBEdit*>())
        if (e->objectName() == name) return e;
    return nullptr;
}

DBEdit* SequenceDestination(QWidget& frame, const QString& field)
{
    for (DBEdit* e : frame.findChildren<DBEdit*>())
        if (e->dataField() == field && CanReceiveSequenceFocus(*e, frame)) return e;
    return nullptr;
}

} // namespace plat
