#include "framework/ui/dialogs/EditData.h"

#include <QKeyEvent>

namespace warf {

namespace {

// The number made of the digits among the characters (no digit: 0).
int numeroDelleCifre(const QString& parte)
{
    int n = 0;
    for (const QChar c : parte)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) n = n * 10 + (c.unicode() - '0');
    return n;
}

// A day or a month as written back: a "0" before one digit, the two typed
// characters otherwise.
QString dueCifre(int n, const QString& digitato)
{
    return n < 10 ? QStringLiteral("0") + QString::number(n) : digitato;
}

bool tastoEscluso(int tasto, Qt::KeyboardModifiers modificatori)
{
    switch (tasto) {
    case Qt::Key_Cancel:     // Ctrl+Break as some keyboards send it
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    case Qt::Key_Pause:      // Break is Ctrl with the Pause key
        return modificatori.testFlag(Qt::ControlModifier);
    default:
        return false;
    }
}

bool cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

CompletamentoData CompletaData(const QString& testo, int tasto, Qt::KeyboardModifiers modificatori)
{
    CompletamentoData r;
    r.testo = testo;
    if (tastoEscluso(tasto, modificatori)) return r;
    // A "/" typed right after the one the completion wrote is that
    // separator, not a second one ("27/" then "/12" is December).
    if ((testo.size() == 4 || testo.size() == 7) && testo.endsWith(QLatin1String("//"))) {
        r.testo = testo.chopped(1);
        return r;
    }
    switch (testo.size()) {
    case 2: {
        const int giorno = numeroDelleCifre(testo);
        if (giorno < 1 || giorno > 31) {
            r.inizioSel = 0;
            r.lunghezzaSel = int(testo.size());
            return r;
        }
        r.testo = dueCifre(giorno, testo) + QLatin1Char('/');
        return r;
    }
    case 5: {
        const QString parte = testo.mid(3, 2);
        const int mese = numeroDelleCifre(parte);
        if (mese < 1 || mese > 12) {
            r.inizioSel = 3;
            r.lunghezzaSel = 3;
            return r;
        }
        r.testo = testo.left(3) + dueCifre(mese, parte) + QLatin1Char('/');
        return r;
    }
    case 8: {
        // Only two digits make a year: a sign or a blank in front of one
        // digit would otherwise give a year nobody typed (-1 as 1999).
        const QString parte = testo.mid(6, 2);
        if (!cifra(parte[0]) || !cifra(parte[1])) {
            r.inizioSel = 6;
            r.lunghezzaSel = 3;
            return r;
        }
        const int anno = parte.toInt();
        // 19 and 20 begin a four-digit year still being typed.
        if (anno == 19 || anno == 20) return r;
        r.testo = testo.left(6) + QString::number(anno >= 50 ? 1900 + anno : 2000 + anno);
        return r;
    }
    default:
        return r;
    }
}

bool ApplicaCompletamentoData(QLineEdit& edit, const QKeyEvent& evento)
{
    if (evento.isAutoRepeat() || edit.isReadOnly()) return false;
    // Choosing text (Ctrl+A, Shift with the arrows or Home, a modifier let
    // go) neither completes nor moves the caret: the selection stays for the
    // next key to replace.
    switch (evento.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    if (evento.modifiers().testFlag(Qt::ControlModifier) || edit.hasSelectedText()) return false;
    const CompletamentoData c = CompletaData(edit.text(), evento.key(), evento.modifiers());
    if (c.inizioSel >= 0) {
        edit.setSelection(c.inizioSel, c.lunghezzaSel);
        return false;
    }
    const bool cambiato = edit.text() != c.testo;
    if (cambiato) edit.setText(c.testo);
    edit.setCursorPosition(int(edit.text().size()));
    return cambiato;
}

// ---------------------------------------------------------------- TEditData

TEditData::TEditData(QWidget* parent) : QLineEdit(parent) {}

void TEditData::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    emit keyReleased(e->key(), e->modifiers());
    ApplicaCompletamentoData(*this, *e);
}

// ---------------------------------------------------------------- TDBEditData

TDBEditData::TDBEditData(QWidget* parent) : plat::DBEdit(parent) {}

void TDBEditData::keyReleaseEvent(QKeyEvent* e)
{
    plat::DBEdit::keyReleaseEvent(e);
    emit keyReleased(e->key(), e->modifiers());
    // The completed text is input like the typed one: it goes to the field
    // the way the edit hands over every change the user makes.
    if (ApplicaCompletamentoData(*this, *e)) emit textEdited(text());
}

} // namespace warf
