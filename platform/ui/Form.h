#pragma once
// Windows of the module: a form is a top-level
// widget shown modeless (show()) or modal (showModal(), answering a modal
// result), with a close query that can refuse closing, a close hook that
// decides whether the form hides or frees itself, key preview for the
// function keys, and Left/Top/Width/Height accessors for saving and
// restoring positions.
//
// Tests never enter a modal loop: while a plat::ModalDriver lives,
// Form::showModal() shows the form, hands it to the driver's callback and
// returns the modal result the callback left (see ModalDriver below).
#include "platform/ui/Messages.h"

#include <QPointer>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QPushButton;
class QEventLoop;
class QKeyEvent;

namespace plat {

// What a form does once it may close (the close hook may change it).
enum class CloseAction { None, Hide, Free };

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& c) { setWindowTitle(c); }

    // Shows the form modal and returns its modal result once it closes
    // (mrCancel when closed without one). Under a ModalDriver no loop runs.
    int showModal();
    bool isModal() const { return modal_; }
    int modalResult() const { return modalResult_; }
    // Sets the result; on a modal form a result other than mrNone closes it
    // (subject to canClose: a refused close puts the result back to mrNone).
    void setModalResult(int r);
    // Clicking the button sets the modal result r.
    void setButtonModalResult(QAbstractButton* button, int r);

    // Frees the form (deleteLater) once it has closed: a window opened by
    // the host frees itself. The close hook may still change the action.
    bool freeOnClose() const { return freeOnClose_; }
    void setFreeOnClose(bool f) { freeOnClose_ = f; }

    // With key preview the form's keyPressed sees every key press meant for
    // one of its controls before the control does.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on);

    // Position and size as the window positions store them: Left and Top of the
    // window's frame on the screen (as the window system reads the frame,
    // platform/ui/WindowFrame.h), Width and Height of its client area
    // (so that what is read can be written back unchanged). Set before the
    // window is first shown, the position is handed to the window manager
    // as the frame's position, so that a window reopened where it was read
    // stands exactly there.
    int left() const;
    int top() const;
    void setLeft(int x);
    void setTop(int y);
    void setWidth(int w);
    void setHeight(int h);
    void setBounds(int left, int top, int width, int height);
    // As setBounds, with the frame brought back onto a screen when the
    // position would leave its title bar off every screen.
    void setBoundsOnScreen(int left, int top, int width, int height);
    // Where a frame at `frame` (client width and height) stands on one of
    // `screens` (available areas): its own position when its title bar
    // lies on a screen, else the nearest position that shows it on the
    // screen it overlaps most (the first screen when none).
    static QPoint positionOnScreen(const QRect& frame, const QList<QRect>& screens);
    // The frame `frame` whole inside `available`: no larger than it, moved
    // in by the least where it sticks out.
    static QRect insideArea(const QRect& frame, const QRect& available);
    // Brings the window whole into its screen's available area (a
    // maximised or full-screen one is left alone). Every form does it when
    // it first shows, before and once more after the window manager framed it.
    void keepInsideScreen();

    // With this switch the form stands centred on its screen's available
    // area when it first shows.
    void setCentredOnScreen(bool on) { centred_ = on; }
    // Centres the form on its screen's available area now, with the size
    // its layout gives it (a form that grows while shown stays centred).
    void centreOnScreen();

    // Sets the window icon from an icon file when the file is there (the
    // file name is also looked up without regard to case in its folder);
    // answers whether an icon was set.
    bool setIconFile(const QString& path);

    // The hosting form of a widget (its window when that is a Form).
    static Form* of(QWidget* w);

    // The program is quitting (the host was told to stop): every form closes
    // as on a close request without asking, its pending edits given up.
    // Kept on the application object, so that the host and the module
    // library it loads agree on it.
    static void beginShutdown();
    // The process goes on after all: windows refuse to close while editing
    // again (a test of the shutdown ends with it).
    static void endShutdown();
    static bool shuttingDown();

signals:
    // The form closed (after the close hook; before a free).
    void closed(int modalResult);

protected:
    // The close query: false keeps the form open.
    virtual bool canClose() { return true; }
    // The close hook, after the query agreed; `action` starts as Free with
    // freeOnClose, else Hide; None keeps the form open.
    virtual void onClose(CloseAction& action) {}
    // Key preview: answer true to consume the key (the control never sees it).
    virtual bool keyPressed(QKeyEvent* e) { return false; }

    // Runs once, just before the form is first shown (before its native
    // window exists): the place to restore a stored position.
    virtual void beforeFirstShow() {}

    void setVisible(bool visible) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // The button last bound to mrCancel.
    QPointer<QAbstractButton> cancelButton_;

private:
    friend class ModalDriver;
    int modalResult_ = mrNone;
    bool modal_ = false;
    bool freeOnClose_ = false;
    bool keyPreview_ = false;
    bool shownOnce_ = false;
    // The frame's margins (windowFrameMargins), estimated from another
    // framed window of the application before the window manager framed it.
    QMargins frameMargins() const;
    bool centred_ = false;
    QEventLoop* loop_ = nullptr;
    QEvent* lastKey_ = nullptr;
    QPointer<QObject> lastKeyTarget_;
};

// A frame: a panel of controls placed on a form.
class Frame : public QWidget {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr) : QWidget(parent) {}
    Form* form() { return Form::of(this); }
};

// A small modal dialog: accept() closes it with mrOk, reject() (and Escape)
// with mrCancel; esito() tells whether it was confirmed. Enter presses the
// default button (the push button marked default, else the one with the
// focus when it is a push button); Escape presses the button bound to
// mrCancel when there is one, else cancels.
class Dialog : public Form {
    Q_OBJECT
public:
    explicit Dialog(QWidget* parent = nullptr);
    void accept() { setModalResult(mrOk); }
    void reject() { setModalResult(mrCancel); }
    bool esito() const { return modalResult() == mrOk; }
    // Runs the dialog modal; true when confirmed.
    bool exec() { return showModal() == mrOk; }
    // The push button that Enter presses, none when there is none.
    QPushButton* defaultButton() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// The confirm and cancel buttons of a dialog, on the right of a row: the
// first is the default (Enter presses it), the second closes the dialog
// with Cancel (Escape presses it). The caller adds the row to its layout.
QHBoxLayout* RigaConfermaAnnulla(Dialog* dialogo, QPushButton*& conferma, QPushButton*& annulla,
                                 const QString& testoConferma = QStringLiteral("Ok"),
                                 const QString& testoAnnulla = QStringLiteral("Cancel"));

// A flat tool button with an integer tag and a picture loaded from a file
// (a missing file leaves no picture): the status buttons of list windows
// show green or red pictures and carry 0 or 1 in their tag.
class SpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
public:
    explicit SpeedButton(QWidget* parent = nullptr);
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    void setGlyphFile(const QString& path);
    const QString& glyphFile() const { return glyph_; }
    void setFlat(bool f) { setAutoRaise(f); }

private:
    int tag_ = 0;
    QString glyph_;
};

// Test support: while a driver lives, Form::showModal() does not enter a
// modal loop. It shows the form, calls the callback with it, and returns
// the form's modal result once the callback returns: the callback sets it
// with setModalResult (or by clicking a button bound to a result), reads
// the form, fills its controls, and so on. A form the callback left open is
// hidden (no close query, no close hook) and showModal answers mrNone.
// Drivers nest; the innermost one drives. Forms opened modally from inside
// the callback reach the same callback.
class ModalDriver {
public:
    using Callback = std::function<void(Form&)>;
    explicit ModalDriver(Callback cb);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // How many modal forms were driven, and their captions in order.
    int driven() const { return int(captions_.size()); }
    const QStringList& captions() const { return captions_; }

    static ModalDriver* current();

private:
    friend class Form;
    int drive(Form& f);
    Callback cb_;
    QStringList captions_;
    ModalDriver* previous_;
};

} // namespace plat
