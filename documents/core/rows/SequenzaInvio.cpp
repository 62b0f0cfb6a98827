#include "documents/core/rows/SequenzaInvio.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <cmath>

#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HeldKeys.h"

namespace warf {

namespace {

QString testoDi(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    return QString();
}

void SelezionaTesto(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
}

bool puoRicevere(const QWidget* w)
{
    return w && w->isEnabled() && w->isVisibleTo(w->window()) && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus);
}

// The number as plain decimal text with the decimal comma.
QString numero(double v, int decimali) { return plat::floatToStr(Arrotonda(decimali, v)); }

} // namespace

TSequenzaInvio::TSequenzaInvio(QWidget& frame, TListeInvio liste, QObject* parent)
    : QObject(parent ? parent : &frame), frame_(frame), liste_(liste)
{
}

void TSequenzaInvio::Aggiungi(const TCampoInvio& campo)
{
    campi_.push_back(campo);
    campo.Campo->installEventFilter(this);
    // An editable combo box types into its own line edit.
    if (auto* c = qobject_cast<QComboBox*>(campo.Campo); c && c->lineEdit()) c->lineEdit()->installEventFilter(this);
}

const TCampoInvio* TSequenzaInvio::Campo(const QWidget* w) const
{
    for (const TCampoInvio& c : campi_)
        if (c.Campo == w) return &c;
    return nullptr;
}

bool TSequenzaInvio::UscitaCollega(const QStringList& decodifica, const QString& colonna)
{
    if (decodifica.isEmpty()) return colonna == QLatin1String("ESTENSIONECODICE");
    return decodifica.contains(colonna);
}

void TSequenzaInvio::dopoSpostamento(const TCampoInvio& c)
{
    const bool prima = dopoSpostamento_;
    dopoSpostamento_ = true;
    struct Ripristina {
        bool& flag;
        bool valore;
        ~Ripristina() { flag = valore; }
    } ripristina{dopoSpostamento_, prima};
    if (!liste_.Decodifica.isEmpty() && liste_.Decodifica.contains(c.Colonna) && DecodificaArticolo) {
        if (!DecodificaArticolo() && c.RifocalizzaCodice && FocusCodice) FocusCodice();
    }
    if (liste_.NuovoRecord.contains(c.Colonna) && NuovaRiga) NuovaRiga();
    if (liste_.Eccezioni.contains(c.Colonna) && CercaEccezioni) CercaEccezioni();
    if (c.Distinta && CercaDistinta) CercaDistinta();
}

bool TSequenzaInvio::Invio(QWidget* campo)
{
    const TCampoInvio* c = Campo(campo);
    if (!c) return false;
    if (c->Primo && testoDi(campo).isEmpty()) return false;
    const TCampoInvio copia = *c;
    // What the user types on while a warning of the exit or of the steps
    // after the move is open goes to the field the focus moved to.
    plat::HeldKeys tieni(&frame_);
    // The focus moves before the link, so that a link that asks or fails
    // finds the focus already on the next field.
    if (!(MuoviFocus && MuoviFocus(copia.Nome))) {
        // A fixed next control that is hidden or disabled passes the focus
        // on to its own next one.
        QWidget* prossimo = copia.Prossimo;
        for (size_t passi = 0; prossimo && !puoRicevere(prossimo) && passi < campi_.size(); ++passi) {
            const TCampoInvio* p = Campo(prossimo);
            prossimo = p ? p->Prossimo : nullptr;
        }
        if (puoRicevere(prossimo)) prossimo->setFocus(Qt::OtherFocusReason);
    }
    dopoSpostamento(copia);
    return true;
}

bool TSequenzaInvio::Tab(QWidget* campo, bool indietro)
{
    const TCampoInvio* c = Campo(campo);
    if (!c) return false;
    const TCampoInvio copia = *c;
    plat::HeldKeys tieni(&frame_);
    QWidget* w = campo;
    while (!TabSulPosto) {
        w = indietro ? w->previousInFocusChain() : w->nextInFocusChain();
        if (!w || w == campo) break;
        if (w->window() == campo->window() && puoRicevere(w) && w->focusProxy() == nullptr) {
            w->setFocus(indietro ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            break;
        }
    }
    dopoSpostamento(copia);
    return true;
}

bool TSequenzaInvio::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    // The line edit of an editable combo stands for the combo.
    if (!Campo(w) && w->parentWidget() && Campo(w->parentWidget())) w = w->parentWidget();
    const TCampoInvio* c = Campo(w);
    if (!c) return false;
    try {
        switch (e->type()) {
        case QEvent::KeyPress: {
            if (Sospesa && Sospesa()) return false;
            auto* k = static_cast<QKeyEvent*>(e);
            const bool modificatori = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !modificatori) return Invio(w);
            if (k->key() == Qt::Key_Tab && !modificatori) return Tab(w, k->modifiers() & Qt::ShiftModifier);
            if (k->key() == Qt::Key_Backtab && !modificatori) return Tab(w, true);
            return false;
        }
        case QEvent::FocusIn: {
            // A combo's own line edit taking the focus is not a new entry.
            if (o != c->Campo) return false;
            ingresso_[c->Colonna] = testoDi(c->Campo);
            // Entering a field selects its text, so that typing replaces it:
            // by Enter, Tab, code, or the window coming back with the focus
            // on another field than before (a look-up's return, a box raised
            // on the field left). The mouse places the caret; coming back to
            // the same field keeps what it had.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
            const bool stesso = motivo == Qt::ActiveWindowFocusReason && ultimo_ == c->Campo;
            if (motivo != Qt::MouseFocusReason && motivo != Qt::PopupFocusReason && !stesso) SelezionaTesto(c->Campo);
            ultimo_ = c->Campo;
            return false;
        }
        case QEvent::FocusOut: {
            if (o != c->Campo || (Sospesa && Sospesa())) return false;
            auto* f = static_cast<QFocusEvent*>(e);
            // A popup (the combo's list, a menu) is not leaving the field.
            if (f->reason() == Qt::PopupFocusReason) return false;
            // Another window taking the focus (a dialog opening) leaves a
            // field only when its text changed since it was entered: the
            // focus comes back to it as it was once the dialog closes. The
            // article's fields are left all the same: the kit dialog opened
            // from them finds the article linked.
            // A message box raised by the steps after a move (a refused link)
            // does not leave the field just entered either: its exit would
            // link the refused code again.
            if (f->reason() == Qt::ActiveWindowFocusReason &&
                ((dopoSpostamento_ && qobject_cast<QMessageBox*>(QApplication::activeWindow())) ||
                 (!c->Distinta && testoDi(c->Campo) == ingresso_.value(c->Colonna))))
                return false;
            if (Uscita) {
                // Left by a click, too: the keys typed while its warning
                // is open go where the focus went.
                plat::HeldKeys tieni(&frame_);
                Uscita(*c, ingresso_.value(c->Colonna));
            }
            return false;
        }
        default:
            return false;
        }
    } catch (...) {
        plat::showInternalError(plat::exceptionText(std::current_exception()), &frame_);
        return true;
    }
}

TRitardoDecodifica::TRitardoDecodifica(std::function<void()> passo, QObject* parent, int ms)
    : QObject(parent), passo_(std::move(passo))
{
    timer_.setSingleShot(true);
    timer_.setInterval(ms);
    connect(&timer_, &QTimer::timeout, this, [this] {
        timer_.stop();
        if (passo_) passo_();
    });
}

bool PropostaDaChiedere(double proposto, double prezzo)
{
    return proposto > 1e-7 && std::fabs(proposto - prezzo) > 1e-7;
}

QString TestoPropostaPrezzo(const QString& codice, const QString& estensione, double prezzo, double s1, double s2,
                            double s3, const QString& quantita, int decimali)
{
    double q = 0;
    const QString testoQuantita = plat::strToFloat(quantita, q) ? numero(q, decimali) : quantita;
    return QStringLiteral("Attenzione: per l'articolo ") + codice + QLatin1Char(' ') + estensione +
           QStringLiteral(" viene proposto il prezzo ") + numero(prezzo, decimali) + QStringLiteral(" (sc1.: ") +
           numero(s1, decimali) + QStringLiteral("; sc2: ") + numero(s2, decimali) + QStringLiteral("; sc3: ") +
           numero(s3, decimali) + QStringLiteral(")") + QStringLiteral(" a fronte della quantità ") + testoQuantita +
           QStringLiteral(".\r\nSostituire il prezzo?");
}

QString AvvisoUnitaVendita(const QString& quantita, double unitaVendita)
{
    bool intero = false;
    const qlonglong q = quantita.trimmed().toLongLong(&intero);
    if (!intero || !(unitaVendita > 0)) return QString();
    if (!(std::fmod(static_cast<double>(q), unitaVendita) > 1e-9)) return QString();
    return QStringLiteral("Attenzione: la quantità dovrebbe essere multipla dell'unità di vendita (") +
           plat::floatToStr(unitaVendita) + QLatin1Char(')');
}

double ValoreUscita(const QString& testo, int decimali)
{
    double v = 0;
    if (!plat::strToFloat(testo, v)) return 0;
    return Arrotonda(decimali, v);
}

} // namespace warf
