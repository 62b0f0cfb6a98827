#pragma once
// Keys typed at speed while code run on leaving a field opens a modal box.
//
// The user who tabs out of a field and goes on typing has the next keys
// land in the box the field's exit opened (a warning, a question), where
// they do nothing and are lost. While a HeldKeys lives, the keys that reach
// a modal box other than `window` whose controls are all buttons (a dialog
// with fields keeps what is typed into it), and that such a box has no use for
// (any text, Backspace, Delete, Tab, Shift+Tab) are held back; Enter, Esc,
// Space, the arrows, a letter that presses one of the box's buttons and any
// key with Ctrl, Alt or Meta still work the box. When the HeldKeys ends, the
// held keys are posted, in the order typed and once `window` is active
// again, to the control that had the focus of `window` when the first of
// them arrived, provided that control still has it; when the code moved the
// focus elsewhere meanwhile (back to a field it refused) they are dropped,
// so that they never overwrite what that field holds.
//
// Holders nest: an inner one leaves the keys to the outermost.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QKeyEvent;

namespace plat {

class HeldKeys : public QObject {
public:
    explicit HeldKeys(QWidget* window);
    ~HeldKeys() override;
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

    // Whether a box would act on the key itself (it is not held).
    static bool keyForTheBox(const QKeyEvent& k, const QWidget* box);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> target_;
    std::vector<std::unique_ptr<QKeyEvent>> held_;
    std::vector<int> pressed_;   // keys whose press was held: their release is held too
    bool active_ = false;
};

} // namespace plat
