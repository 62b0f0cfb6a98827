#include "platform/ui/Messages.h"
#include "platform/ui/RealMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QFontMetrics>
#include <QSpacerItem>
#include <QGridLayout>
#include <QTimer>
#include <QPushButton>
#include <map>

namespace plat {

namespace {
ScriptedMessages* g_scripted = nullptr;

struct ButtonInfo { int flag; const char* text; ModalResult result; QMessageBox::ButtonRole role; };
// Captions of the buttons as the module's users know them.
const ButtonInfo kButtons[] = {
    {mbYes, "&Sì", mrYes, QMessageBox::YesRole},
    {mbNo, "&No", mrNo, QMessageBox::NoRole},
    {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
    {mbCancel, "Annulla", mrCancel, QMessageBox::RejectRole},
    {mbAbort, "&Interrompi", mrAbort, QMessageBox::RejectRole},
    {mbRetry, "&Riprova", mrRetry, QMessageBox::AcceptRole},
    {mbIgnore, "I&gnora", mrIgnore, QMessageBox::AcceptRole},
    {mbAll, "&Tutti", mrAll, QMessageBox::YesRole},
    {mbNoToAll, "N&o a tutti", mrNoToAll, QMessageBox::NoRole},
    {mbYesToAll, "Sì a &tutti", mrYesToAll, QMessageBox::YesRole},
};

int resultOf(int flag)
{
    for (const auto& b : kButtons)
        if (b.flag == flag) return b.result;
    return mrOk;
}

int defaultAnswer(int buttons, int defaultButton)
{
    if (defaultButton && (buttons & defaultButton)) return resultOf(defaultButton);
    for (const auto& b : kButtons)
        if (buttons & b.flag) return b.result;
    return mrOk;
}

QString captionFor(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QStringLiteral("Attenzione");
    case MsgType::Error: return QStringLiteral("Errore");
    case MsgType::Information: return QStringLiteral("Informazione");
    case MsgType::Confirmation: return QStringLiteral("Conferma");
    case MsgType::Custom: break;
    }
    return QApplication::applicationDisplayName();
}
} // namespace

ScriptedMessages::ScriptedMessages() : previous_(g_scripted) { g_scripted = this; }
ScriptedMessages::~ScriptedMessages() { g_scripted = previous_; }
ScriptedMessages* ScriptedMessages::current() { return g_scripted; }

RealMessageBoxes::RealMessageBoxes() : saved_(g_scripted) { g_scripted = nullptr; }
RealMessageBoxes::~RealMessageBoxes() { g_scripted = saved_; }

QStringList ScriptedMessages::texts() const
{
    QStringList l;
    for (const auto& m : shown_) l << m.text;
    return l;
}

int ScriptedMessages::find(const QString& part) const
{
    for (size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i].text.contains(part)) return int(i);
    return -1;
}

int ScriptedMessages::take(const ShownMessage& m)
{
    shown_.push_back(m);
    if (whenShown) whenShown(m);
    for (const auto& [part, result] : rules_)
        if (m.text.contains(part)) return result;
    if (!answers_.empty()) {
        int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return defaultAnswer(m.buttons, m.defaultButton);
}

QWidget* messageOwner(QWidget* parent)
{
    QWidget* w = parent;
    while (w && !w->window()->isVisible()) w = w->window()->parentWidget();
    return w ? w : QApplication::activeWindow();
}

int messageDlg(const QString& text, MsgType type, int buttons, int defaultButton, QWidget* parent,
               const QString& caption)
{
    if (buttons == 0) buttons = mbOK;
    if (ScriptedMessages* s = ScriptedMessages::current())
        return s->take(ShownMessage{text, type, buttons, defaultButton, caption});

    QMessageBox box(messageOwner(parent));
    box.setText(text);
    box.setWindowTitle(caption.isEmpty() ? captionFor(type) : caption);
    switch (type) {
    case MsgType::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgType::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgType::Information: box.setIcon(QMessageBox::Information); break;
    case MsgType::Confirmation: box.setIcon(QMessageBox::Question); break;
    case MsgType::Custom: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::map<QAbstractButton*, int> results;
    QPushButton* escape = nullptr;
    QPushButton* predefinito = nullptr;
    // Enter presses the default button: the one the caller names, else the
    // first one (the answer a scripted test gets too).
    const int risposta = defaultAnswer(buttons, defaultButton);
    for (const auto& b : kButtons) {
        if (!(buttons & b.flag)) continue;
        QPushButton* pb = box.addButton(QString::fromUtf8(b.text), b.role);
        results[pb] = b.result;
        if (!predefinito && b.result == risposta) predefinito = pb;
        if (b.flag == mbCancel || (b.flag == mbNo && !(buttons & mbCancel))) escape = pb;
    }
    // Without a default, Enter reaches no button: none is the default and
    // none holds the focus (an Enter on a focused button would press it).
    const bool senzaInvio = defaultButton == mbNoDefault;
    if (senzaInvio) {
        predefinito = nullptr;
        for (const auto& r : results) {
            auto* pb = static_cast<QPushButton*>(r.first);
            pb->setAutoDefault(false);
            pb->setFocusPolicy(Qt::NoFocus);
        }
    }
    if (predefinito) box.setDefaultButton(predefinito);
    if (escape) box.setEscapeButton(escape);
    // A short text makes a narrow box whose title bar would cut its caption
    // ("Infor...zione"): the box is at least as wide as the caption in a
    // bold title font, with room for the title bar's icon and buttons.
    if (auto* griglia = qobject_cast<QGridLayout*>(box.layout())) {
        QFont titolo = box.font();
        titolo.setBold(true);
        const int larghezza = QFontMetrics(titolo).horizontalAdvance(box.windowTitle()) + 140;
        griglia->addItem(new QSpacerItem(larghezza, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), griglia->rowCount(), 0, 1,
                         griglia->columnCount());
    }
    // A box shown while its window is still hidden (a warning of the
    // opening) or while another window holds the focus must take the
    // keyboard itself: once it is on screen it asks to be the active
    // window and puts the focus on its default button.
    QTimer::singleShot(0, &box, [&box, predefinito, senzaInvio] {
        box.raise();
        box.activateWindow();
        if (predefinito) predefinito->setFocus(Qt::ActiveWindowFocusReason);
        // The box makes its first button the default as it is shown.
        if (senzaInvio)
            for (QPushButton* b : box.findChildren<QPushButton*>()) b->setDefault(false);
    });
    box.exec();
    auto it = results.find(box.clickedButton());
    if (it != results.end()) return it->second;
    return (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrOk;
}

void showMessage(const QString& text, QWidget* parent)
{
    messageDlg(text, MsgType::Custom, mbOK, mbOK, parent);
}

} // namespace plat
