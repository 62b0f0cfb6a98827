#pragma once
// The one message function every message of the module goes through.
// In normal use it shows a modal message box; tests install a scripted
// answerer that records every text shown and answers without any modal loop.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QWidget;

namespace plat {

enum class MsgType { Warning, Error, Information, Confirmation, Custom };

// Buttons, combinable.
enum MsgButton : int {
    mbYes = 1 << 0, mbNo = 1 << 1, mbOK = 1 << 2, mbCancel = 1 << 3, mbAbort = 1 << 4,
    mbRetry = 1 << 5, mbIgnore = 1 << 6, mbAll = 1 << 7, mbNoToAll = 1 << 8, mbYesToAll = 1 << 9,
};
constexpr int mbYesNo = mbYes | mbNo;
constexpr int mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr int mbOKCancel = mbOK | mbCancel;

// Answers, numbered as the modal results of the original platform.
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10,
};

// As `defaultButton`: no button is the default and none takes the focus, so
// that Enter neither dismisses nor answers the box (one shown over a field a
// scanner types into, whose Enter ends every scan); a click or Esc does.
constexpr int mbNoDefault = 1 << 16;

// Shows `text` with the icon of `type` and the given buttons; `defaultButton`
// (one MsgButton, 0 for the first, or mbNoDefault) has the focus. Returns the ModalResult of
// the button pressed (mrCancel or mrNo when the box is closed otherwise).
int messageDlg(const QString& text, MsgType type, int buttons, int defaultButton = 0,
               QWidget* parent = nullptr, const QString& caption = QString());

// A plain information box with OK.
void showMessage(const QString& text, QWidget* parent = nullptr);
// The window a message of `parent` stands over: the nearest shown window
// that owns it (a hidden data module's or engine's form passes it on to its
// owner), else the active window.
QWidget* messageOwner(QWidget* parent);

// One message as it reached the message function.
struct ShownMessage {
    QString text;
    MsgType type;
    int buttons;
    int defaultButton;
    QString caption;
};

// While one of these lives, no message box is shown: each message is recorded
// and answered with the next scripted answer, or, when none is left, with the
// default answer (the default button's result, else OK/Yes).
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void answer(int modalResult) { answers_.push_back(modalResult); }
    // Every later message whose text contains `part` is answered with
    // `modalResult`, before the queued answers (the first rule that matches).
    void answerWhen(const QString& part, int modalResult) { rules_.emplace_back(part, modalResult); }
    const std::vector<ShownMessage>& shown() const { return shown_; }
    QStringList texts() const;
    bool contains(const QString& text) const { return texts().contains(text); }
    // Index of the first message that contains `part`, -1 when none.
    int find(const QString& part) const;
    void clear() { shown_.clear(); }
    // Called as each message arrives, before it is answered: a test looks at
    // the program's state while the message stands.
    std::function<void(const ShownMessage&)> whenShown;

    // Used by messageDlg.
    static ScriptedMessages* current();
    int take(const ShownMessage& m);

private:
    std::deque<int> answers_;
    std::vector<std::pair<QString, int>> rules_;
    std::vector<ShownMessage> shown_;
    ScriptedMessages* previous_;
};

} // namespace plat
