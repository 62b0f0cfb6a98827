#pragma once
// The field moves of the Enter-key sequence of a frame: which data-aware
// edit is the frame's first field, and which edit of the frame takes the
// focus for a data field. The frame's components are its descendant
// widgets in creation order (depth first); an edit can take the focus when
// it has tab focus and is neither hidden nor disabled within the frame
// (the frame itself need not be shown yet).
#include <QString>

class QWidget;

namespace plat {

class DBEdit;

// Whether the edit can receive the focus from the sequence.
bool CanReceiveSequenceFocus(const DBEdit& edit, const QWidget& frame);

// The edit with the lowest tab-order number among those that can receive
// the focus; an edit replaces the choice only with a strictly lower number,
// so the first in component order wins a tie. Numbers at or above the
// frame's component count do not count. nullptr when there is none.
DBEdit* FirstSequenceField(QWidget& frame);

// The first edit of the frame whose object name is exactly `name`.
DBEdit* EditNamed(QWidget& frame, const QString& name);

// The first edit of the frame, in component order, that can receive the
// focus and edits exactly the data field `field` (case counts).
DBEdit* SequenceDestination(QWidget& frame, const QString& field);

} // namespace plat
