/*
 * Drives a register window: a grid on one table, a consultation page, an edit page and an optional
 * search page, together with the checks, locks and store helpers they share. Modo is the hinge of
 * the control flow: 0 consults, 1 inserts, 2 edits, and SettaggioInterfaccia moves between them.
 * The list reads through TransazioneLista, writes go through the context's transaction, and
 * Transazione2 holds the row lock and runs separate checks. An edit refreshes the list and takes
 * the lock first; storing, cancelling or deleting releases it, reopens the list and returns to
 * mode 0. InizializzaRegistro has to run before any of this, once the derived window has set its
 * table, key and first page.
 */
#include "framework/ui/register/Registro.h"
#include "platform/data/FreeLater.h"
#include "platform/db/IdleEnd.h"
#include "platform/ui/HandlerGuard.h"
#include "framework/context/DirittiUtente.h"
#include "framework/ui/dialogs/Avvisi.h"

#include <QDialog>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

#include <QApplication>

#include <QAbstractButton>

#include <cmath>


#include <QGridLayout>
#include <QHash>
#include <QTabBar>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>
#include <limits>
#include <memory>

#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/format/Format.h"
#include "framework/db/Semafori.h"
#include "framework/util/Testo.h"
#include "framework/db/StrutturaDB.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
const QString kACapo2 = QStringLiteral("\r\n\r\n");

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
void informazione(const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK); }

QString testoEccezione(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

// ------------------------------------------------------------------ input box

namespace {

// A box's width for its caption: the window manager writes the caption in
// bold beside its icon and buttons, so the box widens to show it whole (an
// article code, a carton number), never past the screen; at least `minima`.
int larghezzaPerTitolo(const QWidget& box, const QString& titolo, int minima)
{
    QFont grassetto = box.font();
    grassetto.setBold(true);
    int larghezza = std::max(minima, QFontMetrics(grassetto).horizontalAdvance(titolo) + 160);
    // The screen limit is applied last and so wins over the minimum. A bold caption 100 pixels
    // wide gives 260, raised to a minimum of 320; one of 500 gives 660, cut to 600 on a screen
    // with 600 available.
    if (const QScreen* schermo = box.screen()) larghezza = std::min(larghezza, schermo->availableGeometry().width());
    return larghezza;
}

} // namespace

TInputQueryForm::TInputQueryForm(const QString& titolo, const QString& prompt, const QString& valore, QWidget* parent)
    : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("TInputQueryForm"));
    setCaption(titolo);
    auto* l = new QVBoxLayout(this);
    LabelPrompt = new QLabel(prompt, this);
    EditValore = new QLineEdit(valore, this);
    EditValore->setObjectName(QStringLiteral("EditValore"));
    // The proposed value starts selected, so the first key typed replaces it whole.
    EditValore->selectAll();
    l->addWidget(LabelPrompt);
    l->addWidget(EditValore);
    auto* b = new QHBoxLayout;
    b->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Annulla"), this);
    // Enter in the field presses the default button, which closes the box with mrOk just as a
    // click does.
    ButtonOk->setDefault(true);
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);
    resize(larghezzaPerTitolo(*this, titolo, 320), 110);
}

// Leaves valore untouched unless the box is closed with OK. An empty text confirmed with OK also
// returns true, so a caller that needs a value must test for it. With nascosto the characters are
// masked, which is set before the box is shown.
bool InputQuery(const QString& titolo, const QString& prompt, QString& valore, QWidget* parent, bool nascosto)
{
    TInputQueryForm f(titolo, prompt, valore, parent);
    if (nascosto) f.EditValore->setEchoMode(QLineEdit::Password);
    if (f.showModal() != plat::mrOk) return false;
    valore = f.EditValore->text();
    return true;
}

// ------------------------------------------------------------------ helpers

bool UscitaVersoComandoRegistro(const QEvent* e)
{
    if (!e || e->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason motivo = static_cast<const QFocusEvent*>(e)->reason();
    // Switching to another window or opening a popup counts as such an exit too, whatever widget
    // has the focus afterwards.
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) return true;
    // Qt records the new focus widget before it sends FocusOut to the old one, so this is the
    // widget being entered. It is recognised by its exact caption, ampersand included: a change to
    // the captions in TFrameRegistroEdit2 must be repeated here. "&Annulla Selez." does not match.
    const auto* b = qobject_cast<const QAbstractButton*>(QApplication::focusWidget());
    return b && (b->text() == QLatin1String("&Memorizza") || b->text() == QLatin1String("&Annulla"));
}

// Builds the strip that shows the active filter and hands its field and button back through the
// references. Both are children of the panel and end with it. The panel starts hidden, so the
// caller decides when it appears.
QWidget* CreaPannelloSelezione(QWidget* parent, QLineEdit*& edit, QPushButton*& annulla)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QStringLiteral("PanelSelezione"));
    auto* l = new QHBoxLayout(p);
    l->addWidget(new QLabel(QStringLiteral("SELEZIONE ATTIVA:"), p));
    edit = new QLineEdit(p);
    edit->setObjectName(QStringLiteral("EditSelezione"));
    edit->setReadOnly(true);
    l->addWidget(edit, 1);
    annulla = new QPushButton(QStringLiteral("Annulla Selez."), p);
    l->addWidget(annulla);
    p->hide();
    return p;
}

QVBoxLayout* CreaPulsantiRicerche(QWidget* parent, QPushButton*& attiva, QPushButton*& annulla, QPushButton*& ritorna,
                                  QPushButton*& chiudi)
{
    // The layout is created without a parent, so the caller has to add it to one. The buttons
    // belong to `parent`, not to the layout.
    auto* b = new QVBoxLayout;
    auto crea = [&](const QString& testo, const char* nome) {
        auto* p = new QPushButton(testo, parent);
        p->setObjectName(QString::fromLatin1(nome));
        b->addWidget(p);
        return p;
    };
    attiva = crea(QStringLiteral("Attiva &Selez."), "ButtonAttivaSel");
    annulla = crea(QStringLiteral("&Annulla Selez."), "ButtonAnnullaSel");
    ritorna = crea(QStringLiteral("&Ritorna"), "ButtonRitorna");
    chiudi = crea(QStringLiteral("Ch&iudi"), "ButtonChiudi");
    b->addStretch(1);
    return b;
}

namespace {

// Owned by the button: it ends with it.
class FiltroInvio : public QObject {
public:
    explicit FiltroInvio(QPushButton* pulsante) : QObject(pulsante), pulsante_(pulsante) {}
    // Works for both the main and the keypad Enter. Returning true stops the key here, so a
    // dialog's default button does not react to it as well; this holds even when the button is
    // disabled and click() does nothing.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
        pulsante_->click();
        return true;
    }

private:
    QPushButton* pulsante_;
};

} // namespace

void InvioAttivaPulsante(QPushButton* pulsante, const QList<QWidget*>& campi)
{
    // One filter serves the whole list of fields, which must contain no null pointer. If the
    // button is destroyed before the fields, Qt drops the filter from them.
    auto* filtro = new FiltroInvio(pulsante);
    for (QWidget* w : campi) w->installEventFilter(filtro);
}

namespace {

// The caption button beside a field: flat, its text on the left with two
// pixels each side, as wide as its text. Painted here rather than through a
// style sheet: a page carries dozens of them, and a style sheet on each
// makes the page several milliseconds slower to build and to show.
class PulsanteEtichetta : public QPushButton {
public:
    PulsanteEtichetta(const QString& testo, QWidget* parent) : QPushButton(testo, parent) {}
    // The layouts ask for the hint several times per layout pass, and a
    // register's page holds dozens of these labels: the text is measured
    // again only when it or the font changed (the height is the button's
    // own, which Qt keeps).
    QSize sizeHint() const override
    {
        const QString t = text();
        // The width starts at -1, which forces the first measure. Afterwards a change of text or
        // font is what makes the label measure again.
        if (larghezza_ < 0 || t != testoMisurato_ || font() != fontMisurato_) {
            // Polishing may still change the font, so it comes before the font is used in the key
            // and in the measure.
            ensurePolished();
            // The same caption in the same font and style measures the same
            // for every label of the program: each window's opening measures
            // only the captions no window measured before.
            QString chiave;
            // An icon or a menu changes the height, so such a button gets no key: it is measured
            // by itself and never enters the shared table.
            if (icon().isNull() && !menu()) {
                // The key joins all that the measure depends on here, with a separator character
                // so that neighbouring parts cannot run together. The resolution is shifted by
                // three bits to leave room for the flat, auto-default and default flags: 96 dpi on
                // a flat button that is neither default gives 768 + 4 = 772.
                chiave = font().key() + QLatin1Char('\x1f') + QString::number(quintptr(style())) + QLatin1Char('\x1f') +
                         QString::number((logicalDpiY() << 3) | (isFlat() ? 4 : 0) | (autoDefault() ? 2 : 0) |
                                         (isDefault() ? 1 : 0)) +
                         QLatin1Char('\x1f') + t;
                if (auto it = misurate().constFind(chiave); it != misurate().constEnd()) {
                    larghezza_ = it->first;
                    altezza_ = it->second;
                    testoMisurato_ = t;
                    fontMisurato_ = font();
                    return QSize(larghezza_ + 2 * kMargine + 2, altezza_);
                }
            }
            // Measured with the mnemonic flag, so that the ampersand of a shortcut takes no width.
            const QSize misura = fontMetrics().size(Qt::TextShowMnemonic, t);
            larghezza_ = misura.width();
            // The height as the push button computes it, from the same
            // measure of the text (the button measures it again otherwise);
            // a label has neither icon nor menu.
            if (icon().isNull() && !menu()) {
                // An empty caption borrows the height of a sample text, so the label keeps the
                // height of its neighbours instead of collapsing.
                const QSize contenuto(misura.width(), t.isEmpty() ? fontMetrics().size(Qt::TextShowMnemonic, QStringLiteral("XXXX")).height()
                                                                 : misura.height());
                QStyleOptionButton o;
                initStyleOption(&o);
                o.rect.setSize(contenuto);
                altezza_ = style()->sizeFromContents(QStyle::CT_PushButton, &o, contenuto, this).height();
            } else {
                altezza_ = QPushButton::sizeHint().height();
            }
            testoMisurato_ = t;
            fontMisurato_ = font();
            if (!chiave.isEmpty()) {
                // Captions are few; a program that keeps making new ones starts again.
                if (misurate().size() > 20000) misurate().clear();
                misurate().insert(chiave, {larghezza_, altezza_});
            }
        }
        // The extra width must match the margins in paintEvent. A text of 50 pixels asks for 50 +
        // 2 * 2 + 2 = 56, and painting takes 3 from each side, which leaves the 50 the text needs.
        return QSize(larghezza_ + 2 * kMargine + 2, altezza_);
    }
    // With the minimum equal to the hint, a layout cannot shrink the label below its text.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        // The style draws only the bevel, because its own label drawing would not follow the left
        // alignment used here.
        p.drawControl(QStyle::CE_PushButtonBevel, o);
        int stile = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        // When the style does not underline shortcuts at the moment, the ampersand is still
        // removed from the text but no underline is drawn.
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &o, this)) stile |= Qt::TextHideMnemonic;
        const QRect r = rect().adjusted(kMargine + 1, 0, -kMargine - 1, 0);
        p.drawItemText(r, stile, palette(), isEnabled(), text(), QPalette::ButtonText);
    }

private:
    // The width of the text and the height of a caption, by font, style,
    // state and text.
    static QHash<QString, std::pair<int, int>>& misurate()
    {
        // Shared by all the caption labels and kept until the program ends.
        static QHash<QString, std::pair<int, int>> m;
        return m;
    }
    static constexpr int kMargine = 2;
    mutable int larghezza_ = -1, altezza_ = 0;
    mutable QString testoMisurato_;
    mutable QFont fontMisurato_;
};

} // namespace

namespace {

// Owned by the field: it ends with it.
class FiltroPunto : public QObject {
public:
    explicit FiltroPunto(QLineEdit* campo) : QObject(campo), campo_(campo) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // The test is on the text the key produces, so the period of the main keys and that of the
        // keypad behave alike. A read-only field lets the key pass on, because insert() would
        // write into it even so. Pasted text does not come through here.
        if (k->text() != QStringLiteral(".") || campo_->isReadOnly()) return false;
        // Goes through the line edit's own insert, which replaces the selection and respects the
        // validator, as typing would.
        campo_->insert(QString(plat::formatSettings().decimalSeparator));
        return true;
    }

private:
    QLineEdit* campo_;
};
} // namespace

void PuntoInVirgola(QLineEdit* campo) { campo->installEventFilter(new FiltroPunto(campo)); }

// A click on the caption moves the focus to the editor, while the caption itself never takes it,
// so Tab skips it. The editor is the context of the connection, which therefore ends with it. With
// a null editor the click does nothing until the caller connects it.
QPushButton* EtichettaPulsante(const QString& testo, QWidget* editor, QWidget* parent)
{
    auto* b = new PulsanteEtichetta(testo, parent);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    if (editor) QObject::connect(b, &QPushButton::clicked, editor, [editor] { editor->setFocus(); });
    return b;
}

// Returns the declared length of a text column, and 0 when the table or column is unknown or the
// type is not a character type. Callers must read 0 as "no limit known", not as a length.
int LunghezzaDichiarata(const Schema& schema, const QString& tabella, const QString& colonna)
{
    const TableDecl* t = schema.findTable(tabella);
    if (!t) return 0;
    for (const ColumnDecl& c : t->columns) {
        if (c.name.compare(colonna, Qt::CaseInsensitive) != 0) continue;
        // The fourth group holds the length: "VARCHAR(40)" gives 40, "CHARACTER VARYING(20)" gives
        // 20, "INTEGER" does not match. The end is left open so that a character set or a NOT NULL
        // may follow.
        static const QRegularExpression testo(QStringLiteral("^\\s*(VAR)?CHAR(ACTER)?\\s*(VARYING)?\\s*\\(\\s*(\\d+)\\s*\\)"),
                                              QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = testo.match(c.type);
        return m.hasMatch() ? m.captured(4).toInt() : 0;
    }
    return 0;
}

namespace {

// The schema `dichiara` declares, made once.
const Schema& schemaDichiarato(void (*dichiara)(Schema&))
{
    // Keyed by the address of the declaring function, so windows that pass the same function share
    // one schema. The entries are never removed, which keeps the references and the table pointers
    // taken from them valid until the program ends.
    static std::map<void (*)(Schema&), std::unique_ptr<Schema>> dichiarati;
    std::unique_ptr<Schema>& s = dichiarati[dichiara];
    if (!s) {
        s = std::make_unique<Schema>();
        dichiara(*s);
    }
    return *s;
}

} // namespace

int LunghezzaDichiarata(void (*dichiara)(Schema&), const QString& tabella, const QString& colonna)
{
    if (!dichiara) return 0;
    return LunghezzaDichiarata(schemaDichiarato(dichiara), tabella, colonna);
}

// Returns an empty list both without a declaring function and for a table the schema does not
// know, so the caller cannot tell these from a table declared without a key.
QStringList ChiaveDichiarata(void (*dichiara)(Schema&), const QString& tabella)
{
    if (!dichiara) return {};
    const TableDecl* t = schemaDichiarato(dichiara).findTable(tabella);
    return t ? t->primaryKey : QStringList();
}

void LarghezzaPerCaratteri(QWidget* campo, int caratteri, int massimo)
{
    if (!campo || caratteri <= 0) return;
    // The upper limit is itself raised to at least 1, so a zero or negative `massimo` still leaves
    // room for one character.
    const int n = std::min(caratteri, std::max(1, massimo));
    // The mean advance of capitals and digits, rounded up: codes are
    // written that way, and a mixed code of n characters fits n of them.
    static const QString campione = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QFontMetrics fm = campo->fontMetrics();
    // The sample has 36 characters. If it is 288 pixels wide the mean is 8, and 10 characters need
    // 80. Multiplying before dividing and rounding up at the end keeps the fraction of a pixel per
    // character from being lost.
    int testo = int(std::ceil(double(fm.horizontalAdvance(campione)) * n / campione.size()));
    // A short code (an extension, a unit) fits even in its widest letters.
    if (n <= 4) testo = std::max(testo, fm.horizontalAdvance(QString(n, QLatin1Char('W'))));
    // The frame, the edit's inner margins and the cursor.
    const int cornice = 2 * campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, campo) + 4 +
                        fm.horizontalAdvance(QLatin1Char('M'));
    // Can only widen the field: a larger minimum set earlier stays.
    campo->setMinimumWidth(std::max(campo->minimumWidth(), testo + cornice));
}

namespace {
// Keeps a decoded label's tool tip on its whole text.
class SuggerimentoDecodifica : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The tip is copied from the label just before the label handles the event and shows it,
        // so code that changes the text has no tip to keep up to date. Returning false lets the
        // label go on with the event.
        if (e->type() == QEvent::ToolTip)
            if (auto* l = qobject_cast<QLabel*>(o)) l->setToolTip(l->text());
        return false;
    }
};
} // namespace

void EtichettaDecodifica(QLabel* etichetta, int caratteriMinimi)
{
    if (!etichetta) return;
    QSizePolicy p = etichetta->sizePolicy();
    // With the Ignored policy the layout takes no account of the text's length, so a long
    // description is cut rather than widening the whole page. The minimum set below is what keeps
    // some of it visible.
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    etichetta->setSizePolicy(p);
    etichetta->setWordWrap(false);
    etichetta->setMinimumWidth(etichetta->fontMetrics().averageCharWidth() * std::max(1, caratteriMinimi));
    etichetta->installEventFilter(new SuggerimentoDecodifica(etichetta));
}

namespace {
// Counts the message boxes and dialogs that appear while it lives.
class ContaMessaggi : public QObject {
public:
    // Messages can show up in two ways: recorded by ScriptedMessages, or as real dialogs on the
    // screen. The first are counted as the growth of the recorded list since this point, the
    // second by watching the Show events of the application.
    ContaMessaggi()
    {
        if (auto* s = plat::ScriptedMessages::current()) iniziali_ = s->shown().size();
        if (qApp) qApp->installEventFilter(this);
    }
    ~ContaMessaggi() override
    {
        if (qApp) qApp->removeEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Any top-level QDialog counts, not just a warning: a question put to the user during a
        // store is also a sign that something was said.
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && qobject_cast<QDialog*>(w)) ++mostrati_;
        // The filter only watches; an event stopped here would never reach its dialog.
        return false;
    }
    bool nessuno() const
    {
        const auto* s = plat::ScriptedMessages::current();
        const size_t scritti = s ? s->shown().size() : 0;
        return mostrati_ == 0 && scritti <= iniziali_;
    }

private:
    size_t iniziali_ = 0;
    int mostrati_ = 0;
};
} // namespace

QString TestoMemorizzazioneRifiutata()
{
    return QStringLiteral("Memorizzazione non eseguita: un valore della pagina non è stato accettato. "
                          "Controllare i campi, uscire dal campo appena modificato e premere di nuovo Memorizza");
}

// Runs a store and adds a general warning if it fails without having shown any message. The
// counter must exist before the store starts, or the store's own message would be missed and the
// user would get two. The result is passed on unchanged.
bool MemorizzaSegnalando(const std::function<bool()>& memorizza)
{
    ContaMessaggi conta;
    const bool ok = memorizza();
    if (!ok && conta.nessuno()) plat::messageDlg(TestoMemorizzazioneRifiutata(), plat::MsgType::Warning, plat::mbOK);
    return ok;
}

// Only a truly empty text becomes NULL; a text of blanks is kept, since nothing is trimmed here.
QVariant TestoONull(const QString& testo)
{
    if (testo.isEmpty()) return QVariant();
    return ApiceAcuto(testo);
}

// The flag tells two null results apart. An empty or blank text gives null with valido true, "12a"
// or a number too large for an int gives null with valido false, and " 12 " gives 12.
QVariant InteroONull(const QString& testo, bool& valido)
{
    valido = true;
    const QString t = testo.trimmed();
    if (t.isEmpty()) return QVariant();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) {
        valido = false;
        return QVariant();
    }
    return v;
}

QString TestoErrore(const QString& testo, const QString& dettaglio)
{
    // The detail goes after a blank line; without one the message stays as it is, with no empty
    // lines at its end.
    return dettaglio.isEmpty() ? testo : testo + kACapo2 + dettaglio;
}

QString TestoValoreNonValido(const QString& etichetta)
{
    return QStringLiteral("Specificare un valore numerico valido per") + QStringLiteral(" \"") + etichetta +
           QStringLiteral("\"");
}

QString TestoRecordCancellato()
{
    return QStringLiteral("Il record selezionato è già stato cancellato da un altro utente");
}

// ------------------------------------------------------------------ column checks

namespace {
bool colonnaIntera(quint8 tipo, int scala)
{
    // A whole-number type with a scale is a decimal stored as an integer, so it is left to the
    // scaled check in Controlla.
    return scala == 0 && (tipo == fdSmallint || tipo == fdInteger || tipo == fdBigint);
}

void limitiInteri(quint8 tipo, qint64& minimo, qint64& massimo)
{
    switch (tipo) {
    case fdSmallint: minimo = -32768; massimo = 32767; break;
    case fdInteger: minimo = -2147483648LL; massimo = 2147483647LL; break;
    // The default branch gives the full 64-bit range not only to fdBigint but also to fdDecimal,
    // which the scaled check passes in.
    default: minimo = std::numeric_limits<qint64>::min(); massimo = std::numeric_limits<qint64>::max(); break;
    }
}

QString testoFuoriIntervallo(const QString& etichetta, qint64 minimo, qint64 massimo)
{
    return QStringLiteral("Specificare per \"%1\" un numero intero compreso tra %2 e %3")
        .arg(etichetta)
        .arg(minimo)
        .arg(massimo);
}
// A numeric column with decimals kept as a scaled whole number (NUMERIC,
// DECIMAL): its limit written with the decimal comma, all its decimals.
QString testoLimiteScalato(qint64 limite, int scala)
{
    const bool negativo = limite < 0;
    // The lowest 64-bit number has no positive counterpart, so negating it directly would
    // overflow. Adding 1 first and giving it back in unsigned arithmetic avoids that: -32768
    // becomes 32767 + 1 = 32768.
    const quint64 a = negativo ? quint64(-(limite + 1)) + 1 : quint64(limite);
    quint64 potenza = 1;
    for (int i = 0; i < scala; ++i) potenza *= 10;
    // Splits the number at the scale. 32768 with scale 2 gives 327 and 68, written "-327,68" for
    // the negative limit. The padding matters for small remainders: 5 must read "05", or 0,05
    // would turn into 0,5.
    const QString decimali = QString::number(a % potenza).rightJustified(scala, QLatin1Char('0'));
    return (negativo ? QStringLiteral("-") : QString()) + QString::number(a / potenza) + QLatin1Char(',') + decimali;
}
} // namespace

// Reads the columns at once and cancels any deferred read. If the definition is missing or reading
// it fails, the map is left empty and false is returned; the checks then accept every value, since
// an unknown column is not judged.
bool TColonneTabella::Carica(plat::Database& db, plat::Transaction& tr, const QString& tabella)
{
    daLeggere_ = nullptr;
    colonne_.clear();
    try {
        std::unique_ptr<TIBTableDef> def = CaricaDefinizioneTabella(db, tabella, &tr);
        if (!def) return false;
        for (int i = 0; i < def->Campi.Count(); ++i) {
            const TIBFieldDef* f = def->Campi[i];
            colonne_[f->Nome] = Colonna{f->Tipo, f->Dimensione, f->Scala};
        }
        return true;
    } catch (const std::exception&) {
        colonne_.clear();
        return false;
    }
}

// Notes only where to read; the database is touched when a check first needs the columns. The
// database object must therefore still exist at that moment.
void TColonneTabella::CaricaAlBisogno(plat::Database& db, const QString& tabella)
{
    colonne_.clear();
    daLeggere_ = &db;
    tabella_ = tabella;
}

const std::map<QString, TColonneTabella::Colonna>& TColonneTabella::colonne() const
{
    if (plat::Database* db = daLeggere_) {
        // Cleared before the attempt, so the read is tried once. With a closed connection or a
        // failed read the map stays empty and later checks do not try again, until a new load is
        // asked for.
        daLeggere_ = nullptr;
        try {
            if (db->connected()) const_cast<TColonneTabella*>(this)->Carica(*db, db->readTransaction(), tabella_);
        } catch (const std::exception&) {
            colonne_.clear();
        }
    }
    return colonne_;
}

QString TColonneTabella::Etichetta(const QString& colonna) const
{
    const auto e = etichette_.find(colonna);
    // A column without a label answers with its own name; InizializzaRegistro uses this to see
    // whether the window has given its key a label.
    return e == etichette_.end() ? colonna : e->second;
}

// Returns the text of the warning to show, or an empty text when the value may be stored. A null
// value and an unknown column pass: a column that must not be empty has to be enforced elsewhere.
QString TColonneTabella::Controlla(const QString& colonna, const QVariant& valore) const
{
    const auto c = colonne().find(colonna);
    if (c == colonne_.end() || valore.isNull()) return QString();
    const Colonna& d = c->second;
    if (d.tipo == fdVarchar || d.tipo == fdChar) {
        // The engine counts characters, not UTF-16 units.
        const qsizetype n = valore.toString().toUcs4().size();
        if (d.lunghezza > 0 && n > d.lunghezza)
            return QStringLiteral("Specificare per \"%1\" un testo di al massimo %2 caratteri (quello scritto ne contiene %3)")
                .arg(Etichetta(colonna))
                .arg(d.lunghezza)
                .arg(n);
        return QString();
    }
    if (colonnaIntera(d.tipo, d.scala)) {
        bool ok = false;
        // A typed text is trimmed and has to be a whole number throughout, so "12,5" is refused.
        // Other types go through QVariant's conversion.
        const qint64 v = valore.typeId() == QMetaType::QString ? valore.toString().trimmed().toLongLong(&ok)
                                                               : valore.toLongLong(&ok);
        if (!ok) return TestoValoreNonValido(Etichetta(colonna));
        qint64 minimo = 0, massimo = 0;
        limitiInteri(d.tipo, minimo, massimo);
        // For a fdSmallint column 40000 stops here, with a message giving the range from -32768 to
        // 32767.
        if (v < minimo || v > massimo) return testoFuoriIntervallo(Etichetta(colonna), minimo, massimo);
        return QString();
    }
    // A number for a column with decimals kept as a scaled whole number:
    // it must fit once scaled (the engine refuses it with an overflow
    // otherwise). Texts are left to the engine's own conversion.
    const int scala = std::abs(d.scala);
    // Uses the absolute value because the scale may be held as a negative number. The limit of 18
    // keeps the power of ten computed in testoLimiteScalato within 64 bits.
    if (scala > 0 && scala <= 18 &&
        (d.tipo == fdSmallint || d.tipo == fdInteger || d.tipo == fdBigint || d.tipo == fdDecimal) &&
        valore.typeId() != QMetaType::QString) {
        bool ok = false;
        const double v = valore.toDouble(&ok);
        if (!ok) return QString();
        qint64 minimo = 0, massimo = 0;
        limitiInteri(d.tipo, minimo, massimo);
        // Checks the number in the form it is stored in. On a fdSmallint column with scale 2,
        // 327.67 becomes 32767 and fits, while 327.68 becomes 32768 and is refused.
        const long double scalato = std::round(static_cast<long double>(v) * std::pow(10.0L, scala));
        if (std::isnan(static_cast<double>(scalato)) || scalato < static_cast<long double>(minimo) ||
            scalato > static_cast<long double>(massimo))
            return QStringLiteral("Specificare per \"%1\" un numero compreso tra %2 e %3")
                .arg(Etichetta(colonna), testoLimiteScalato(minimo, scala), testoLimiteScalato(massimo, scala));
    }
    return QString();
}

QString TColonneTabella::Controlla(const std::vector<std::pair<QString, QVariant>>& valori) const
{
    // Stops at the first value refused, so the order of the list decides which warning the user
    // sees when several values are wrong.
    for (const auto& v : valori) {
        const QString e = Controlla(v.first, v.second);
        if (!e.isEmpty()) return e;
    }
    return QString();
}

// Turns a typed text into the value to store. Success is told by an empty errore, not by the
// result. For a whole-number column " 12 " becomes the number 12 and an empty text is an error;
// for the others the text comes back as typed once it has passed Controlla.
QVariant TColonneTabella::Valore(const QString& colonna, const QString& testo, QString& errore) const
{
    errore.clear();
    const auto c = colonne().find(colonna);
    if (c != colonne_.end() && colonnaIntera(c->second.tipo, c->second.scala)) {
        bool ok = false;
        const qint64 v = testo.trimmed().toLongLong(&ok);
        if (!ok) {
            errore = TestoValoreNonValido(Etichetta(colonna));
            return QVariant();
        }
        errore = Controlla(colonna, v);
        return errore.isEmpty() ? QVariant(v) : QVariant();
    }
    errore = Controlla(colonna, testo);
    return errore.isEmpty() ? QVariant(testo) : QVariant();
}

// ------------------------------------------------------------------ fresh lists and edit locks

bool RiapriListaAggiornata(plat::Query& lista, const QString& campoChiave, const QVariant& chiave, int riga,
                           bool intorno, plat::Transaction* scritture)
{
    // A null key becomes an empty list, which the general form takes as "no row to look for" and
    // goes by the row number.
    return RiapriListaAggiornata(lista, QStringList{campoChiave}, chiave.isNull() ? QVariantList() : QVariantList{chiave},
                                 riga, intorno, scritture);
}

namespace {

// `t` reads only, read committed: each of its statements (and each fetch)
// reads what is committed at that moment, and it holds back no garbage
// collection however long it stays open.
bool soloLetturaCommessa(const plat::Transaction& t)
{
    bool lettura = false, commessa = false;
    for (QString p : t.params) {
        p = p.trimmed().toLower();
        // Drops the eight characters of the prefix, so that "isc_tpb_read" and "read" are
        // recognised alike.
        if (p.startsWith(QLatin1String("isc_tpb_"))) p = p.mid(8);
        if (p == QLatin1String("write")) return false;
        lettura = lettura || p == QLatin1String("read");
        commessa = commessa || p == QLatin1String("read_committed");
    }
    // Both words must be present. A transaction with no parameters gives false and is therefore
    // restarted by the caller, which costs more but still reads fresh data.
    return lettura && commessa;
}

} // namespace

bool RiapriListaAggiornata(plat::Query& lista, const QStringList& campiChiave, const QVariantList& chiave, int riga,
                           bool intorno, plat::Transaction* scritture)
{
    // Opening directly at the row works with a single, non-null key column. Any other case opens
    // the list from its start and searches afterwards.
    const bool aChiave = intorno && campiChiave.size() == 1 && chiave.size() == 1 && !chiave.front().isNull();
    bool trovata = false;
    try {
        // Its rows are freed after the paint of what the window shows next.
        plat::closeFreeingLater(lista);
        // The writes' transaction gives up its snapshot. One that ends when
        // idle is ended, not started again: its next use starts it, reading
        // what is committed then, and a snapshot started here would stay
        // while the window waits until the event loop ends it.
        if (scritture && scritture != lista.transaction()) {
            if (plat::endsWhenIdle(*scritture)) scritture->rollback();
            else scritture->restart();
        }
        // A list read only and read committed, active, reads what is
        // committed now as it is: a new start would take a transaction
        // number to read the same. Any other list starts again (on a fresh
        // snapshot).
        plat::Transaction* tr = lista.transaction();
        if (tr && !(tr->inTransaction() && soloLetturaCommessa(*tr))) tr->restart();
        if (aChiave) trovata = lista.openAt(campiChiave.front(), chiave.front());
        else lista.open();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), testoEccezione(e)));
        return false;
    }
    // An empty list is a success too: true means that the list is open, not that the row was
    // found.
    if (trovata || lista.isEmpty()) return true;
    try {
        // Not repeated when openAt has already looked for the key and not found it; the row number
        // is then the fallback.
        if (!aChiave && !chiave.isEmpty() && chiave.size() == campiChiave.size() && lista.locate(campiChiave, chiave))
            return true;
        if (riga >= 0) {
            // The record count is complete only once all rows are fetched. The position is then
            // cut to the last row: row 9 of a list now holding 7 becomes row 6, counting from
            // zero. A negative `riga` leaves the list on its first row.
            lista.fetchAll();
            lista.moveTo(std::min(riga, lista.recordCount() - 1));
        }
    } catch (const std::exception&) {
        // The list stays open on its first row.
    }
    return true;
}

int BloccaRigaAggiornata(plat::Transaction& trBlocco, const QString& tabella, const QString& campoChiave,
                         const QVariant& chiave, const std::function<void()>& aggiorna)
{
    return BloccaRigaAggiornata(trBlocco, tabella, QStringList{campoChiave}, QStringList(), QVariantList{chiave}, aggiorna);
}

// When the answer is Bloccato, trBlocco stays open and keeps the row held; the caller gives it
// back by restarting that transaction. With any other answer nothing is left held.
int BloccaRigaAggiornata(plat::Transaction& trBlocco, const QString& tabella, const QStringList& campiChiave,
                         const QStringList& vuotoComeNull, const QVariantList& chiave,
                         const std::function<void()>& aggiorna)
{
    // The lock transaction starts before the list's new snapshot: a change
    // another user commits after it makes the lock fail, so a granted lock
    // means the list shows the row as stored.
    int esito = TDBRecordLocker::Rifiutato;
    try {
        trBlocco.restart();
    } catch (const std::exception&) {
        return TDBRecordLocker::Rifiutato;
    }
    // Runs before the lock is tried, and also when the lock is refused afterwards, so the caller
    // finds a fresh list whatever the outcome.
    if (aggiorna) aggiorna();
    // The fields and the key values are paired by position, so lists of different length cannot
    // name a row.
    if (chiave.size() != campiChiave.size()) return TDBRecordLocker::Rifiutato;
    TDBRecordLocker locker;
    locker.ImpostaTransazione(&trBlocco);
    locker.Tabella = tabella;
    locker.Chiavi = campiChiave;
    locker.VuotoComeNull = vuotoComeNull;
    for (int i = 0; i < campiChiave.size(); ++i) locker.Parametro(campiChiave[i]) = chiave[i];
    esito = locker.Blocca();
    if (esito != TDBRecordLocker::Bloccato) {
        // A refused attempt leaves a snapshot behind; a new start gets rid of it without hiding
        // the result already obtained.
        try { trBlocco.restart(); } catch (const std::exception&) {}
    }
    return esito;
}

// Returns how many rows of the listed tables hold the value, with the tables named in dettaglio.
// With 3 rows in ORDINI and 5 in RIGHE it returns 8 and "ORDINI: 3, RIGHE: 5". Tables without such
// rows are not mentioned.
qint64 ContaUtilizzi(plat::Database& db, plat::Transaction& tr, const std::vector<TUtilizzo>& utilizzi,
                     const QVariant& valore, QString& dettaglio)
{
    dettaglio.clear();
    qint64 totale = 0;
    for (const TUtilizzo& u : utilizzi) {
        try {
            plat::Statement st(&db, &tr);
            st.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"));
            st.setParam(QStringLiteral("T"), u.Tabella);
            st.execQuery();
            // The system catalogue is asked first, so a table this database does not have is
            // skipped without a failing statement. The name is compared as written, so it must
            // have the same case as in the catalogue.
            if (st.eof() || st.field(0).asInt64() == 0) continue;
            st.close();
            // Table and column names are the window's own identifiers.
            st.setSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :V").arg(u.Tabella, u.Colonna));
            st.setParam(QStringLiteral("V"), valore);
            st.execQuery();
            const qint64 n = st.eof() ? 0 : st.field(0).asInt64();
            if (n > 0) {
                totale += n;
                if (!dettaglio.isEmpty()) dettaglio += QStringLiteral(", ");
                dettaglio += u.Tabella + QStringLiteral(": ") + QString::number(n);
            }
        } catch (const std::exception&) {
            // A table without the column names nothing.
        }
    }
    return totale;
}

// Removes a record by its key and commits. It returns true also when no row had that key, since
// then nothing is left over. If the delete fails the user is told which record to remove by hand.
bool EliminaSegnaposto(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QVariant& codice,
                       const QString& campoChiave)
{
    try {
        tr.startIfNeeded();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :CODICE").arg(tabella, campoChiave));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.execute();
        // Commits whatever is pending in this transaction, not just the delete.
        tr.commitRetaining();
        return true;
    } catch (const std::exception&) {
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        errore(QStringLiteral("Errore interno: cancellare manualmente il record con %1 ").arg(campoChiave) +
               codice.toString());
        return false;
    }
}

// Stores one record with a statement the caller supplies, which must use the parameter :CODICE for
// the key. The commit or rollback covers all that is pending in `tr`, so work the caller did
// earlier in the same transaction shares its fate.
bool MemorizzaRiga(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QString& sql,
                   const std::vector<std::pair<QString, QVariant>>& valori, const QVariant& codice, int modo,
                   const TColonneTabella* colonne, plat::Transaction* trBlocco, const QString& campoChiave)
{
    // Comes before the lock is given up: a value refused here leaves the record held and the user
    // free to correct it.
    if (colonne) {
        const QString avvisoColonna = colonne->Controlla(valori);
        if (!avvisoColonna.isEmpty()) {
            avviso(avvisoColonna);
            return false;
        }
    }
    if (trBlocco) {
        // The write runs in another transaction and would collide with the row held by this one,
        // so the lock has to go first. A failure here is ignored, as the write itself will then
        // report what is wrong.
        try { trBlocco->restart(); } catch (const std::exception&) {}
    }
    QString motivo;
    try {
        tr.startIfNeeded();
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        for (const auto& v : valori) st.setParam(v.first, v.second);
        st.setParam(QStringLiteral("CODICE"), codice);
        st.execute();
        // An update whose key matches nothing raises no error, so the row count is what shows that
        // something was stored.
        if (st.rowsAffected() > 0) {
            tr.commitRetaining();
            return true;
        }
        // The update reached no row: the record is no longer there (a failed
        // first store removed it, or another user deleted it).
        motivo = QStringLiteral("Il record con %1 %2 non esiste più").arg(campoChiave, codice.toString());
        tr.rollbackRetaining();
    } catch (const std::exception& e) {
        motivo = testoEccezione(e);
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
    }
    {
        // The statement is kept with its values, the key included, so that the failure can be
        // studied later. It is done after the rollback and before the message, which waits for the
        // user.
        ParametriSql parametri(valori.begin(), valori.end());
        parametri.emplace_back(QStringLiteral("CODICE"), codice);
        SalvaErroreSql(sql, parametri);
    }
    errore(TestoErrore(QStringLiteral("Errore interno: impossibile memorizzare le modifiche"), motivo));
    // In insert mode the key row is already committed, so the rollback does not remove it; it is
    // deleted separately, or a record with nothing but its key would remain.
    if (modo == 1) EliminaSegnaposto(db, tr, tabella, codice, campoChiave);
    return false;
}

// ------------------------------------------------------------------ frames

namespace {
QPushButton* pulsante(const QString& testo, QWidget* parent, QBoxLayout* l)
{
    auto* b = new QPushButton(testo, parent);
    l->addWidget(b);
    return b;
}
} // namespace

TFrameRegistroEdit1::TFrameRegistroEdit1(QWidget* parent, bool conAggiorna) : plat::Frame(parent)
{
    auto* l = new QHBoxLayout(this);
    AreaCampi = new QWidget(this);
    LayoutCampi = new QGridLayout(AreaCampi);
    LayoutCampi->setContentsMargins(0, 0, 0, 0);
    l->addWidget(AreaCampi, 1);
    auto* b = new QVBoxLayout;
    ButtonNuovo = pulsante(QStringLiteral("&Nuovo"), this, b);
    ButtonEdit = pulsante(QStringLiteral("Edit &X"), this, b);
    ButtonElimina = pulsante(QStringLiteral("&Elimina"), this, b);
    ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    ButtonChiudi = pulsante(QStringLiteral("Ch&iudi"), this, b);
    if (conAggiorna) {
        // Created only on request: without conAggiorna, code that uses this button has to test it
        // first, as InizializzaRegistro does.
        ButtonAggiorna = new QToolButton(this);
        ButtonAggiorna->setText(QStringLiteral("\u21BB"));
        ButtonAggiorna->setAutoRaise(true);
        b->addWidget(ButtonAggiorna);
    }
    b->addStretch();
    // The column of buttons must stay the second item of the layout, because AggiungiPulsanti
    // finds it by that position.
    l->addLayout(b);
}

// Inserts buttons in the column before `prima`, or before Chiudi when none is given, and returns
// them in the order of the texts. The caller connects them, and also has to enable and disable
// them: AbilitaControlli knows just the four standard buttons.
QList<QPushButton*> TFrameRegistroEdit1::AggiungiPulsanti(const QStringList& testi, int larghezza, QPushButton* prima)
{
    auto* colonna = static_cast<QBoxLayout*>(static_cast<QBoxLayout*>(layout())->itemAt(1)->layout());
    int i = colonna->indexOf(prima ? prima : ButtonChiudi);
    // A button that is not in this column is treated as if none had been given.
    if (i < 0) i = colonna->indexOf(ButtonChiudi);
    QList<QPushButton*> nuovi;
    for (const QString& t : testi) {
        auto* b = new QPushButton(t, this);
        colonna->insertWidget(i++, b);
        nuovi << b;
    }
    // The width is applied to the older buttons as well, so the column stays even. The position
    // test leaves out push buttons of the frame that stand elsewhere.
    for (QPushButton* b : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (colonna->indexOf(b) >= 0) b->setFixedWidth(larghezza);
    return nuovi;
}

void TFrameRegistroEdit1::AbilitaControlli(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(ButtonNuovo), static_cast<QWidget*>(ButtonEdit),
                       static_cast<QWidget*>(ButtonElimina), static_cast<QWidget*>(ButtonChiudi)})
        w->setEnabled(on);
}

TFrameRegistroEdit2::TFrameRegistroEdit2(QWidget* parent) : plat::Frame(parent)
{
    auto* l = new QHBoxLayout(this);
    AreaCampi = new QWidget(this);
    LayoutCampi = new QGridLayout(AreaCampi);
    LayoutCampi->setContentsMargins(0, 0, 0, 0);
    l->addWidget(AreaCampi, 1);
    auto* b = new QVBoxLayout;
    // These two captions are compared letter by letter in UscitaVersoComandoRegistro, which needs
    // them to recognise a move of the focus to a command.
    ButtonMemorizza = pulsante(QStringLiteral("&Memorizza"), this, b);
    ButtonAnnulla = pulsante(QStringLiteral("&Annulla"), this, b);
    b->addStretch();
    l->addLayout(b);
}

void TFrameRegistroEdit2::AbilitaControlli(bool on)
{
    ButtonMemorizza->setEnabled(on);
    ButtonAnnulla->setEnabled(on);
}

// ------------------------------------------------------------------ search page

TFrameRicercheRegistro::TFrameRicercheRegistro(std::vector<TCriterioRicerca> criteri, QWidget* parent)
    : plat::Frame(parent), Criteri(std::move(criteri))
{
    setObjectName(QStringLiteral("FrameRicerche"));
    auto* l = new QHBoxLayout(this);
    auto* area = new QWidget(this);
    auto* g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    l->addWidget(area, 1);
    QList<QWidget*> campi;
    int r = 0;
    // Builds one row per criterion: caption, editor, and a read-only box with the value of the
    // current record. Etichette, Editori and Correnti grow together, so that index i in them
    // belongs to Criteri[i]; the other methods depend on it.
    for (const TCriterioRicerca& c : Criteri) {
        QLineEdit* e = c.Modo == TCriterioRicerca::DataUguale ? new TEditData(area) : new QLineEdit(area);
        e->setObjectName(QStringLiteral("EditRicerca") + c.Colonna);
        auto* corrente = new QLineEdit(area);
        corrente->setReadOnly(true);
        corrente->setFocusPolicy(Qt::NoFocus);
        QPushButton* b = EtichettaPulsante(c.Etichetta, e, area);
        g->addWidget(b, r, 0);
        g->addWidget(e, r, 1);
        g->addWidget(corrente, r, 2);
        ++r;
        Etichette.push_back(b);
        Editori.push_back(e);
        Correnti.push_back(corrente);
        campi << e;
    }
    g->setRowStretch(r, 1);
    auto* b = new QVBoxLayout;
    ButtonAttivaSelez = pulsante(QStringLiteral("Attiva &Selez."), this, b);
    ButtonAnnullaSelez = pulsante(QStringLiteral("&Annulla Selez."), this, b);
    ButtonRitorna = pulsante(QStringLiteral("&Ritorna"), this, b);
    ButtonChiudi = pulsante(QStringLiteral("Ch&iudi"), this, b);
    b->addStretch();
    l->addLayout(b);
    // Enter in any of the search fields starts the selection.
    InvioAttivaPulsante(ButtonAttivaSelez, campi);
}

QLineEdit* TFrameRicercheRegistro::Editore(const QString& colonna) const
{
    for (size_t i = 0; i < Criteri.size(); ++i)
        if (Criteri[i].Colonna == colonna) return Editori[i];
    return nullptr;
}

void TFrameRicercheRegistro::SettaRicerca(const QString& colonna, std::function<void(QLineEdit*)> cerca)
{
    for (size_t i = 0; i < Criteri.size(); ++i) {
        if (Criteri[i].Colonna != colonna) continue;
        QPushButton* b = Etichette[i];
        QLineEdit* e = Editori[i];
        // Removes the click that EtichettaPulsante connected, and any search set earlier, so that
        // one click does not start two actions. The new handler therefore has to return the focus
        // to the field by itself.
        disconnect(b, &QPushButton::clicked, nullptr, nullptr);
        connect(b, &QPushButton::clicked, this, [e, cerca] {
            try {
                cerca(e);
            } catch (const std::exception&) {
            }
            e->setFocus();
        });
    }
}

void TFrameRicercheRegistro::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonAttivaSelez, ButtonAnnullaSelez, ButtonRitorna, ButtonChiudi}) b->setEnabled(on);
}

void TFrameRicercheRegistro::AnnullaCriteriDiRicerca()
{
    for (QLineEdit* e : Editori) e->clear();
}

// Turns the filled fields into conditions, each starting with AND, so the statement they are added
// to must already have a WHERE. Typed values travel as parameters, while the column names are
// written into the text and must come from the window.
TFrammentoSql TFrameRicercheRegistro::AggiungiSQLCriteriDiRicerca(QString& errore) const
{
    TFrammentoSql f;
    errore.clear();
    for (size_t i = 0; i < Criteri.size(); ++i) {
        const TCriterioRicerca& c = Criteri[i];
        const QString testo = Editori[i]->text().trimmed();
        if (testo.isEmpty()) continue;
        // Numbered by criterion and not by condition: with the second field empty, the names are
        // RICERCA0 and RICERCA2. They stay distinct even when two criteria use the same column.
        const QString nome = QStringLiteral("RICERCA%1").arg(i);
        if (c.Modo == TCriterioRicerca::DataUguale) {
            QDate d;
            if (!plat::strToDate(testo, d)) {
                errore = QStringLiteral("Specificare una data valida per \"%1\"").arg(c.Etichetta);
                // Conditions gathered before the wrong date are dropped too, so a caller never
                // gets half a filter.
                return {};
            }
            f.Testo += QStringLiteral(" AND (%1 = :%2)").arg(c.Colonna, nome);
            f.Parametri.emplace_back(nome, d);
            f.Riepilogo += c.Colonna + QLatin1Char('=') + testo + QLatin1Char(';');
        } else {
            const QString maiuscolo = testo.toUpper();
            // Compares both sides in capitals and anywhere in the column: "vite" typed for DESCR
            // gives UPPER(DESCR) LIKE with the value "%VITE%". The summary is for display and is
            // not part of the statement.
            f.Testo += QStringLiteral(" AND (UPPER(%1) LIKE :%2)").arg(c.Colonna, nome);
            f.Parametri.emplace_back(nome, QLatin1Char('%') + ApiceAcuto(maiuscolo) + QLatin1Char('%'));
            f.Riepilogo += QStringLiteral("UPPER(%1) LIKE %").arg(c.Colonna) + maiuscolo + QStringLiteral("%;");
        }
    }
    return f;
}

void TFrameRicercheRegistro::MostraCorrente(plat::Dataset* ds)
{
    for (size_t i = 0; i < Criteri.size(); ++i) {
        QString t;
        // The try is inside the loop, so a column the list does not have empties its own box and
        // the others are still filled. A closed or empty list clears them all.
        try {
            if (ds && ds->active() && !ds->isEmpty()) {
                const auto campo = ds->fieldByName(Criteri[i].Colonna);
                if (!campo.isNull()) {
                    const QVariant v = campo.value();
                    t = v.metaType().id() == QMetaType::QDate ? plat::dateToStr(v.toDate()) : campo.asString();
                }
            }
        } catch (const std::exception&) {
        }
        Correnti[i]->setText(t);
    }
}

// ------------------------------------------------------------------ window

TFinestraRegistro::FunzioneRicerca& TFinestraRegistro::RicercaUniversale()
{
    return RicercaAzinelSostituibile();
}

TFinestraRegistro::TFinestraRegistro(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    // AggiungiPaginaRicerche casts the window's layout back to a vertical box, so it has to remain
    // one.
    auto* l = new QVBoxLayout(this);
    NoteBook = new QStackedWidget(this);
    l->addWidget(NoteBook);
    Griglia = new TZynGrid(this);
    Griglia->setObjectName(QStringLiteral("Griglia"));
    l->addWidget(Griglia, 1);
    SourceLista.setDataSet(&QueryLista);
    SourceLista.setAutoEdit(false);
    setKeyPreview(true);
}

TFinestraRegistro::~TFinestraRegistro()
{
    // The grid is detached first and the close handler removed, because that handler would save
    // the grid's appearance while the window is being taken apart. The query is closed before the
    // transactions it read through are ended.
    Griglia->SetSorgenteDati(nullptr);
    QueryLista.beforeClose = nullptr;
    QueryLista.close();
    Transazione2.forceEnd();
    TransazioneLista.forceEnd();
}

plat::Database& TFinestraRegistro::DatabaseRegistro() const
{
    // This choice and the one in TransazioneRegistro must agree, or statements would join a
    // transaction of the other database.
    return Archivio == 2 ? Contesto()->IBDatabase2 : Contesto()->IBDatabase1;
}

plat::Transaction& TFinestraRegistro::TransazioneRegistro() const
{
    return Archivio == 2 ? Contesto()->IBTransaction2 : Contesto()->IBTransaction1;
}

QString TFinestraRegistro::PaginaCorrente() const
{
    return NoteBook->currentIndex() == 1 ? QStringLiteral("Inserimento") : QStringLiteral("Consultazione");
}

// Connects databases, transactions, buttons and grid, then opens the list. Archivio, Tabella,
// CampoChiave and Frame1 must be set before, since they are used here directly. SqlLista may be
// left empty, in which case the whole table is listed.
void TFinestraRegistro::InizializzaRegistro()
{
    TTabXForm* ctx = Contesto();
    TransazioneLista.setDatabase(&DatabaseRegistro());
    TransazioneLista.params = plat::readOnlyCommittedParams();
    QueryLista.setDatabase(&DatabaseRegistro());
    QueryLista.setTransaction(&TransazioneLista);
    QueryAux1.setDatabase(&DatabaseRegistro());
    QueryAux1.setTransaction(&TransazioneLista);
    Transazione2.setDatabase(&DatabaseRegistro());
    // The concurrency mode gives a stable snapshot, so that a change committed by others after it
    // started is seen as a conflict. With nowait a row held by another user fails at once instead
    // of freezing the window.
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);
    QueryAux2.setDatabase(&DatabaseRegistro());
    QueryAux2.setTransaction(&Transazione2);
    // An archive the opening could not connect has been reported there: the
    // register then opens empty, without engine texts of its own.
    // The lock transaction, which ends when idle, starts at its first use
    // (a lock, a check, a read of its own): a snapshot started here would
    // end unused once the window is shown, and starting one costs the
    // engine its copy of the transactions' states.
    const bool connesso = DatabaseRegistro().connected();
    bool avviata = false;
    try {
        if (connesso) {
            TransazioneRegistro().startIfNeeded();
            avviata = true;
        }
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testoEccezione(e)));
    }
    // Supplies a default label for the warnings, without replacing one the window has already
    // chosen.
    if (Colonne.Etichetta(CampoChiave) == CampoChiave) Colonne.SettaEtichetta(CampoChiave, QStringLiteral("Codice"));
    if (avviata) Colonne.CaricaAlBisogno(DatabaseRegistro(), Tabella);
    // Must be the first page added: index 0 stands for consultation and index 1 for the edit page
    // wherever NoteBook is used.
    NoteBook->addWidget(Frame1);
    connect(NoteBook, &QStackedWidget::currentChanged, this, [this] { paginaCambiata(); });
    connect(Frame1->ButtonNuovo, &QPushButton::clicked, this, [this] { NuovoClick(); });
    connect(Frame1->ButtonEdit, &QPushButton::clicked, this, [this] { EditClick(); });
    connect(Frame1->ButtonElimina, &QPushButton::clicked, this, [this] { EliminaClick(); });
    connect(Frame1->ButtonChiudi, &QPushButton::clicked, this, [this] { ChiudiClick(); });
    if (Frame1->ButtonAggiorna) connect(Frame1->ButtonAggiorna, &QToolButton::clicked, this, [this] { AggiornaClick(); });
    // The edit page: now, or when the window's frame is first built.
    Frame2.addPrepare([this](TFrameRegistroEdit2& f) {
        // The page gets the column checks and the lock transaction from the window, so that its
        // store can verify the values and then release the row.
        f.Colonne = &Colonne;
        f.TransazioneBlocco = &Transazione2;
        NoteBook->addWidget(&f);
        connect(f.ButtonMemorizza, &QPushButton::clicked, this, [this] { MemorizzaClick(); });
        connect(f.ButtonAnnulla, &QPushButton::clicked, this, [this] { AnnullaClick(); });
    });

    if (SqlLista.isEmpty()) SqlLista = QStringLiteral("SELECT * FROM ") + Tabella;
    QueryLista.beforeOpen = [this](plat::Dataset&) {
        // During a search in the grid the query is reopened with the statement the search needs;
        // rebuilding it here would overwrite that.
        if (ricercaGriglia_) return;
        PreparaIstruzioneLista();
    };
    QueryLista.beforeClose = [this](plat::Dataset&) {
        // The appearance is saved when the list closes, except for the closings a grid search
        // causes.
        if (!ricercaGriglia_ && QueryLista.active()) Griglia->SalvaAspettoGriglia();
    };
    Griglia->CodiceProgetto = CodiceProgetto;
    Griglia->SetSituazione(SituazioneGriglia);
    Griglia->Utente = ctx->NumUtente;
    Griglia->NomeTabella = Tabella;
    Griglia->TabellaPiccola = true;
    Griglia->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    Griglia->Ditta = ctx->Ditta;
    Griglia->OnInizioRicerca = [this](TZynGrid&) { ricercaGriglia_ = true; };
    Griglia->OnFineRicerca = [this](TZynGrid&) { ricercaGriglia_ = false; };
    // The source is given after the grid's properties are set and before the list is opened, so
    // the first opening already finds the user, table and directory in place.
    Griglia->SetSorgenteDati(&QueryLista);
    if (connesso) ApriLista();
    SettaggioInterfaccia(0);
    // Called directly because the page may not have changed, and then no signal would set the
    // buttons.
    paginaCambiata();
}

void TFinestraRegistro::PreparaIstruzioneLista()
{
    QueryLista.setSql(SqlLista);
    Griglia->SQLIniziale = SqlLista.split(QLatin1Char('\n'));
    Griglia->CaricaAspettoGriglia();
}

void TFinestraRegistro::RitornaClick()
{
    // A result of mrOk tells the caller that there is a current record to read, so an empty list
    // may not return it.
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun record trovato"));
        return;
    }
    setModalResult(plat::mrOk);
}

void TFinestraRegistro::keyPressEvent(QKeyEvent* e)
{
    // Escape leaves the window only while consulting. During an insert or an edit it goes to the
    // base class, so this handler does not throw away work in progress.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && Modo == 0) {
        e->accept();
        plat::runGuarded([this] { ChiudiRitornoClick(); }, this);
        return;
    }
    TFinestraModulo::keyPressEvent(e);
}

void TFinestraRegistro::ChiudiRitornoClick()
{
    if (ModoRitorno) setModalResult(plat::mrCancel);
    else close();
}

bool TFinestraRegistro::PosizionaSuChiave(const QVariant& chiave)
{
    if (ListaVuota() || chiave.isNull()) return false;
    try {
        return QueryLista.locate(CampoChiave, chiave);
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testoEccezione(e)));
        return false;
    }
}

bool TFinestraRegistro::SpostaScheda(QTabBar* schede, int verso, int ultima)
{
    if (!schede || Modo != 0) return false;
    const int da = schede->currentIndex();
    const int a = da + verso;
    if (a < 0 || a > ultima) return false;
    // With no records one may go back but not forward. For two pages (`ultima` 1), a step of +1
    // from page 0 leads to page 1, while from page 1 it would give 2 and is refused.
    if (verso > 0 && ListaVuota()) return false;
    schede->setCurrentIndex(a);
    // Reads the index back, so the answer tells where the bar really stands and not merely that a
    // move was asked for.
    return schede->currentIndex() == a;
}

void TFinestraRegistro::AggiungiPannelloSelezione(QBoxLayout* layout, bool senzaMargini)
{
    PanelSelezione = CreaPannelloSelezione(this, EditSelezione, ButtonAnnullaSelez);
    if (senzaMargini) PanelSelezione->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PanelSelezione);
    // The selection may have been switched on before the panel existed; the stored flag brings the
    // panel into line.
    PanelSelezione->setVisible(selezioneAttiva_);
}

void TFinestraRegistro::SettaSelezioneAttiva(bool on)
{
    selezioneAttiva_ = on;
    if (PanelSelezione) PanelSelezione->setVisible(on);
}

void TFinestraRegistro::AttivaSelezione()
{
    SettaSelezioneAttiva(true);
    ApriLista();
}

void TFinestraRegistro::AnnullaSelezione(const std::function<void()>& svuota)
{
    // The key is read first, since clearing the criteria and reopening lose the current row. The
    // flag goes down before the list opens, because AggiungiSelezione looks at it when a statement
    // is being built.
    const QVariant chiave = ChiaveCorrente();
    if (svuota) svuota();
    SettaSelezioneAttiva(false);
    ApriLista();
    if (!chiave.isNull()) PosizionaSuChiave(chiave);
}

void TFinestraRegistro::SpostaGriglia(QWidget* area)
{
    if (!area || Griglia->parentWidget() == area) return;
    Griglia->setParent(area);
    area->layout()->addWidget(Griglia);
    // Changing the parent hides a widget in Qt, so it must be shown again. The target area needs a
    // layout of its own.
    Griglia->show();
}

void TFinestraRegistro::ApriLista()
{
    try {
        // Closes and opens again without restarting a transaction; RiapriLista is the one that
        // also renews the snapshots.
        QueryLista.close();
        QueryLista.open();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), testoEccezione(e)));
    }
}

void TFinestraRegistro::RiapriLista(const QVariant& chiave, int riga)
{
    RiapriListaAggiornata(QueryLista, CampoChiave, chiave, riga, false, &TransazioneRegistro());
}

void TFinestraRegistro::RiapriLista(const QVariantList& chiave, int riga)
{
    RiapriListaAggiornata(QueryLista, Chiavi(), chiave, riga, false, &TransazioneRegistro());
}

QStringList TFinestraRegistro::Chiavi() const { return CampiChiave.isEmpty() ? QStringList{CampoChiave} : CampiChiave; }

QVariantList TFinestraRegistro::ChiaveRiga()
{
    QVariantList k;
    if (ListaVuota()) return k;
    // The values follow the order of Chiavi(), which the lock, the delete and the repositioning
    // use to pair them with the columns. An empty result means that there is no current row.
    for (const QString& c : Chiavi()) k << QueryLista.fieldByName(c).value();
    return k;
}

void TFinestraRegistro::DisabilitaEditazione()
{
    SolaLettura = true;
    // If the edit page is in front, nothing changes now: the buttons are blocked when the window
    // comes back to the first page.
    if (Frame1 && NoteBook->currentIndex() == 0) paginaCambiata();
}

bool TFinestraRegistro::ListaVuota() { return !QueryLista.active() || QueryLista.isEmpty(); }

QVariant TFinestraRegistro::ChiaveCorrente()
{
    if (ListaVuota()) return QVariant();
    return QueryLista.fieldByName(CampoChiave).value();
}

QVariant TFinestraRegistro::ValoreChiave(const QString& codice) const
{
    if (!ChiaveNumerica) return codice;
    bool ok = false;
    // A numeric key is converted so that it compares equal to the one read from the list: "0012"
    // becomes 12. A text that is no number comes back as it is, and the column check is left to
    // refuse it.
    const qint64 v = codice.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(codice);
}

void TFinestraRegistro::SettaggioInterfaccia(int modo)
{
    // Set before the calls below, because code they reach may ask for the mode.
    Modo = modo;
    // The edit page is built on demand and adds itself to NoteBook then; without this, page 1
    // would not exist when it is selected below.
    if (modo != 0) Frame2.get();
    if (modo == 1) SettaPerInserimento(Codice);
    else if (modo == 2) SettaPerEditazione();
    // The grid and the tabs are locked during an edit, so the user cannot move to another row
    // while the page shows the first.
    Griglia->setEnabled(modo == 0);
    if (TabSet) TabSet->setEnabled(modo == 0);
    NoteBook->setCurrentIndex(modo == 0 ? 0 : 1);
    Griglia->viewport()->update();
}

void TFinestraRegistro::paginaCambiata()
{
    Frame1->AbilitaControlli(false);
    if (TFrameRegistroEdit2* f = Frame2.ifBuilt()) f->AbilitaControlli(false);
    if (FrameRicerche) FrameRicerche->AbilitaControlli(false);
    if (PaginaRicerche()) FrameRicerche->AbilitaControlli(true);
    else if (NoteBook->currentIndex() == 0) Frame1->AbilitaControlli(true);
    else Frame2->AbilitaControlli(true);
    // Comes last, so that it overrides the enabling just done.
    if (SolaLettura)
        for (QPushButton* b : {Frame1->ButtonNuovo, Frame1->ButtonEdit, Frame1->ButtonElimina}) b->setEnabled(false);
}

bool TFinestraRegistro::EsisteCodice(const QString& codice, bool* err)
{
    // A failed check also returns false; `err` is what separates "not there" from "not known".
    // NuovoClick does without it and leaves a failure to show itself in the insert that follows.
    if (err) *err = false;
    try {
        // The restart gives a new snapshot, which includes codes just committed by others. It also
        // drops any row lock held by this transaction, so the method must not be called while an
        // edit holds one.
        Transazione2.restart();
        plat::Statement st(&DatabaseRegistro(), &Transazione2);
        st.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :CODICE").arg(CampoChiave, Tabella));
        st.setParam(QStringLiteral("CODICE"), ValoreChiave(codice));
        st.execQuery();
        return !st.eof();
    } catch (const std::exception&) {
        if (err) *err = true;
        return false;
    }
}

bool TFinestraRegistro::InserisciSegnaposto(const QString& codice)
{
    plat::Transaction& tr = TransazioneRegistro();
    try {
        tr.startIfNeeded();
        plat::Statement st(&DatabaseRegistro(), &tr);
        QString colonne = CampoChiave, segni = QStringLiteral(":CODICE");
        const std::vector<std::pair<QString, QVariant>> altri = ValoriSegnaposto();
        for (size_t i = 0; i < altri.size(); ++i) {
            // Builds both lists in step. Two further values on columns A and B give "CODICE,A,B"
            // and ":CODICE,:V0,:V1" for a key named CODICE. The key's parameter keeps this name
            // whatever the column is called.
            colonne += QLatin1Char(',') + altri[i].first;
            segni += QStringLiteral(",:V%1").arg(i);
        }
        st.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Tabella, colonne, segni));
        st.setParam(QStringLiteral("CODICE"), ValoreChiave(codice));
        for (size_t i = 0; i < altri.size(); ++i) st.setParam(QStringLiteral("V%1").arg(i), altri[i].second);
        st.execute();
        // Committed at once, so the code is taken for the other users while this one fills in the
        // rest. AnnullaClick and a failed first store have to delete the row again for that
        // reason.
        tr.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        errore(TestoErrore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"), testoEccezione(e)));
        return false;
    }
}

void TFinestraRegistro::NuovoClick()
{
    if (Modo != 0) return;
    if (SolaLettura) {
        avviso(kUtenteNonAbilitato);
        return;
    }
    // In this variant nothing is written beforehand: the page opens with no key, and there is no
    // row to remove on cancelling.
    if (!InserisciChiavePrima) {
        Codice.clear();
        ChiaveModifica.clear();
        SettaggioInterfaccia(1);
        return;
    }
    QString codice;
    // Reset before asking, because ChiediNuovoCodice may create the row itself and report it with
    // this flag. The check of the code and the insert are then skipped.
    SegnapostoInserito = false;
    if (!ChiediNuovoCodice(codice)) return;
    if (!SegnapostoInserito) {
        QString avvisoCodice;
        // The converted value is not needed here; the call is made for the warning it may give.
        Colonne.Valore(CampoChiave, codice, avvisoCodice);
        if (!avvisoCodice.isEmpty()) {
            avviso(avvisoCodice);
            return;
        }
        if (EsisteCodice(codice)) {
            avviso(TestoCodiceInUso);
            return;
        }
        if (!InserisciSegnaposto(codice)) return;
    }
    Codice = codice;
    ChiaveModifica = QVariantList{ValoreChiave(codice)};
    if (!RiapriListaDopoNuovo) {
        SettaggioInterfaccia(1);
        return;
    }
    RiapriLista(ValoreChiave(codice));
    // The list may have conditions the new record does not meet, so the current row is compared
    // with the new key. If they differ and the window has a text for it, the user is told and no
    // page opens, but the record stays stored.
    if (!TestoNonInLista.isEmpty() && ChiaveCorrente() != ValoreChiave(codice)) {
        avviso(TestoNonInLista.arg(codice));
        return;
    }
    SettaggioInterfaccia(1);
}

bool TFinestraRegistro::bloccaCorrente(const QVariantList& chiave, int riga)
{
    // The list is reopened between the start of the lock transaction and the lock itself, which is
    // why it is passed as a function.
    const int esito = BloccaRigaAggiornata(Transazione2, Tabella, Chiavi(), ChiaveVuotoComeNull, chiave,
                                           [&] { RiapriLista(chiave, riga); });
    // The list now holds what is committed; the row must still be there.
    bool presente = false;
    try {
        // If the record is gone, the list may have settled on a neighbouring row by number.
        // Comparing the whole key reveals this and keeps the wrong record from being edited or
        // deleted.
        presente = ChiaveRiga() == chiave;
    } catch (const std::exception&) {
    }
    if (esito == TDBRecordLocker::Bloccato && presente) return true;
    if (esito == TDBRecordLocker::Bloccato) {
        // The lock was granted but the list no longer shows the row, for instance because of its
        // conditions, so the row is let go.
        try { Transazione2.restart(); } catch (const std::exception&) {}
    }
    // A list that could not be reopened has shown its own message.
    if (!QueryLista.active()) return false;
    if (esito == TDBRecordLocker::NessunaRiga || !presente) avviso(TestoCancellato);
    else avviso(TestoInUso);
    return false;
}

void TFinestraRegistro::EditClick()
{
    if (Modo != 0) return;
    if (SolaLettura) {
        avviso(kUtenteNonAbilitato);
        return;
    }
    if (ListaVuota()) {
        informazione(QStringLiteral("Premere Nuovo per inserire un nuovo record"));
        return;
    }
    // Read before the lock, which reopens the list and may move it to another row. On success
    // Transazione2 keeps the row held until the edit is stored or cancelled.
    const QVariantList chiave = ChiaveRiga();
    if (!bloccaCorrente(chiave, QueryLista.recNo())) return;
    ChiaveModifica = chiave;
    // With a key of several columns Codice carries the first one alone; ChiaveModifica is what
    // identifies the record.
    Codice = chiave.value(0).toString();
    SettaggioInterfaccia(2);
}

void TFinestraRegistro::EliminaClick()
{
    if (Modo != 0) return;
    if (SolaLettura) {
        avviso(kUtenteNonAbilitato);
        return;
    }
    if (ListaVuota()) {
        avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    const QVariantList chiave = ChiaveRiga();
    const int riga = QueryLista.recNo();
    // Held while the user confirms: nobody changes the row meanwhile.
    if (!bloccaCorrente(chiave, riga)) return;
    auto rilascia = [this] {
        try { Transazione2.restart(); } catch (const std::exception&) {}
    };
    if (!VerificaEliminazione(chiave)) {
        rilascia();
        return;
    }
    if (!Conferma(TestoConfermaEliminazione, TPredefinito::No)) {
        rilascia();
        return;
    }
    // The delete runs in the register's own transaction and would collide with the row held by the
    // lock, so the lock is released just before it.
    rilascia();
    plat::Transaction& tr = TransazioneRegistro();
    bool eliminato = false;
    try {
        tr.startIfNeeded();
        // Runs in the same transaction as the delete below, so linked rows and record disappear
        // together or, after a rollback, stay together.
        EliminaCollegati(DatabaseRegistro(), tr, chiave);
        plat::Statement st(&DatabaseRegistro(), &tr);
        const QStringList campi = Chiavi();
        st.setSql(QStringLiteral("DELETE FROM %1 WHERE %2")
                      .arg(Tabella, TDBRecordLocker::Condizione(campi, ChiaveVuotoComeNull)));
        for (int i = 0; i < campi.size(); ++i) st.setParam(campi[i], chiave[i]);
        st.execute();
        // Between the release of the lock and this statement another user may have deleted the
        // record; no row is then affected and the user is told.
        eliminato = st.rowsAffected() > 0;
        tr.commitRetaining();
    } catch (const std::exception& e) {
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        errore(TestoErrore(QStringLiteral("Errore interno: impossibile eliminare il record selezionato"),
                           testoEccezione(e)));
        RiapriLista(chiave, riga);
        return;
    }
    if (!eliminato) avviso(TestoRecordCancellato());
    // The key no longer exists, so the row number is used: the cursor lands on the record that
    // took its place, or on the last one if the list became shorter.
    RiapriLista(QVariant(), riga);
    if (eliminato) DopoEliminazione(chiave);
}

bool TFinestraRegistro::VerificaEliminazione(const QVariantList& chiave)
{
    if (Utilizzi.empty()) return true;
    QString dettaglio;
    // Counts through the transaction that holds the lock and does not restart it, so the record
    // stays held until the user has confirmed. The first key column is the value looked for.
    const qint64 n = ContaUtilizzi(DatabaseRegistro(), Transazione2, Utilizzi, chiave.value(0), dettaglio);
    if (n <= 0) return true;
    avviso(QStringLiteral("Attenzione: impossibile eliminare il record selezionato: è usato da %1 righe (%2)")
               .arg(n)
               .arg(dettaglio));
    return false;
}

void TFinestraRegistro::MemorizzaClick()
{
    if (Modo == 0) return;
    // The frame releases the edit lock once its values passed their checks
    // (MemorizzaRiga): a value refused keeps the row held.
    // A store refused without a word is named (MemorizzaSegnalando).
    if (!MemorizzaSegnalando([this] { return Memorizza(Codice, Modo); })) {
        // The store may have given up the lock before its statement failed, and the user is still
        // on the page, so the row is taken again.
        if (Modo == 2) riprendiBlocco();
        // A first store whose statement failed has deleted the new record
        // (MemorizzaRiga): with RitornaDopoPrimoFallito nothing is left to
        // complete and the list is shown.
        if (Modo == 1 && InserisciChiavePrima && RitornaDopoPrimoFallito) {
            bool err = false;
            // The list comes back only when the record is known to be missing. If the check itself
            // fails, the page stays open and what was typed is kept.
            if (!EsisteCodice(Codice, &err) && !err) {
                RiapriLista(QVariant(), QueryLista.recNo());
                SettaggioInterfaccia(0);
            }
        }
        return;
    }
    // Ends whatever the lock transaction still holds, so that the row is free before the list is
    // read again.
    try { Transazione2.restart(); } catch (const std::exception&) {}
    RiapriLista(ChiaveModifica);
    SettaggioInterfaccia(0);
}

void TFinestraRegistro::riprendiBlocco()
{
    try {
        Transazione2.restart();
        TDBRecordLocker locker;
        locker.ImpostaTransazione(&Transazione2);
        locker.Tabella = Tabella;
        locker.Chiavi = Chiavi();
        locker.VuotoComeNull = ChiaveVuotoComeNull;
        if (ChiaveModifica.size() != locker.Chiavi.size()) return;
        for (int i = 0; i < locker.Chiavi.size(); ++i) locker.Parametro(locker.Chiavi[i]) = ChiaveModifica[i];
        // Works without a message, since the failed store has already shown one. If the row cannot
        // be taken again the user goes on without the lock, and the next store tells whether the
        // record can be written.
        if (locker.Blocca() != TDBRecordLocker::Bloccato) Transazione2.restart();
    } catch (const std::exception&) {
    }
}

void TFinestraRegistro::AnnullaClick()
{
    if (Modo == 0) return;
    const int riga = QueryLista.recNo();
    try { Transazione2.restart(); } catch (const std::exception&) {}
    // The key row was committed when the code was chosen, so cancelling has to delete it; a
    // rollback would not reach it.
    if (Modo == 1 && InserisciChiavePrima)
        EliminaSegnaposto(DatabaseRegistro(), TransazioneRegistro(), Tabella, ValoreChiave(Codice),
                          CampoChiave);
    // After an edit the list returns to the same record. After an insert there is no key to look
    // for, so it goes by the row number noted before anything was reopened.
    RiapriLista(Modo == 2 ? ChiaveModifica : QVariantList(), riga);
    SettaggioInterfaccia(0);
}

void TFinestraRegistro::AggiornaClick()
{
    if (Modo != 0) return;
    RiapriLista(ChiaveRiga(), QueryLista.recNo());
}

bool ConsentiChiusura(bool inModifica, const std::function<void()>& annulla)
{
    if (!inModifica) return true;
    if (plat::Form::shuttingDown()) {
        // Quitting: the edit is given up as by Annulla (lock released, a new
        // record's key row deleted), nothing half-stored.
        if (annulla) annulla();
        return true;
    }
    avviso(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"));
    return false;
}

bool TFinestraRegistro::canClose()
{
    return ConsentiChiusura(Modo == 1 || Modo == 2, [this] { AnnullaClick(); });
}

void TFinestraRegistro::onClose(plat::CloseAction& action)
{
    // The destructor removes the query's close handler, so the appearance of an open list is saved
    // here instead.
    if (!ricercaGriglia_ && QueryLista.active()) Griglia->SalvaAspettoGriglia();
    TFinestraModulo::onClose(action);
}

void TFinestraRegistro::AggiungiPaginaRicerche(TFrameRicercheRegistro* frame)
{
    FrameRicerche = frame;
    auto* l = static_cast<QVBoxLayout*>(layout());
    TabSet = new QTabBar(this);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    TabSet->addTab(QStringLiteral("Pagina 1"));
    TabSet->addTab(QStringLiteral("Ricerche"));
    TabSet->setShape(QTabBar::RoundedSouth);
    l->insertWidget(0, frame);
    frame->hide();
    // Creates ButtonAnnullaSelez, which is connected a few lines below, so it cannot be moved
    // after that.
    AggiungiPannelloSelezione(l, false);
    l->addWidget(TabSet);
    connect(TabSet, &QTabBar::currentChanged, this, [this](int i) {
        // The tabs exchange the notebook and the search page, while the grid belongs to neither
        // and stays visible under both.
        NoteBook->setVisible(i == 0);
        FrameRicerche->setVisible(i == 1);
        paginaCambiata();
    });
    connect(frame->ButtonAttivaSelez, &QPushButton::clicked, this, [this] { AttivaSelezioneClick(); });
    connect(frame->ButtonAnnullaSelez, &QPushButton::clicked, this, [this] { AnnullaSelezioneClick(); });
    connect(ButtonAnnullaSelez, &QPushButton::clicked, this, [this] { AnnullaSelezioneClick(); });
    connect(frame->ButtonRitorna, &QPushButton::clicked, this, [this] { RitornaDaRicercheClick(); });
    connect(frame->ButtonChiudi, &QPushButton::clicked, this, [this] { ChiudiRicercheClick(); });
    // Refreshes the boxes with the current record's values when the list scrolls or is reset, so
    // they follow the grid.
    auto mostra = [this] { FrameRicerche->MostraCorrente(&QueryLista); };
    connect(&QueryLista, &plat::Dataset::afterScroll, this, mostra);
    connect(&QueryLista, &plat::Dataset::dataReset, this, mostra);
}

bool TFinestraRegistro::PaginaRicerche() const { return TabSet && TabSet->currentIndex() == 1; }

void TFinestraRegistro::MostraPaginaRicerche(bool ricerche)
{
    if (!TabSet) return;
    TabSet->setCurrentIndex(ricerche ? 1 : 0);
    if (!ricerche) Griglia->setFocus();
    else if (!FrameRicerche->Editori.empty()) FrameRicerche->Editori.front()->setFocus();
}

// Adds the active filter to a statement being built; `sql` must already contain a WHERE. It
// returns true also when there is nothing to add. False means a criterion was wrong: the filter
// has been switched off, the user warned, and sql and parametri are left unchanged.
bool TFinestraRegistro::AggiungiSelezione(QString& sql, std::vector<std::pair<QString, QVariant>>& parametri)
{
    if (!EditSelezione || !FrameRicerche) return true;
    if (!SelezioneAttiva()) {
        EditSelezione->clear();
        return true;
    }
    QString errore;
    const TFrammentoSql f = FrameRicerche->AggiungiSQLCriteriDiRicerca(errore);
    if (!errore.isEmpty()) {
        SettaSelezioneAttiva(false);
        EditSelezione->clear();
        avviso(errore);
        return false;
    }
    sql += f.Testo;
    parametri.insert(parametri.end(), f.Parametri.begin(), f.Parametri.end());
    EditSelezione->setText(f.Riepilogo);
    return true;
}

void TFinestraRegistro::AttivaSelezioneClick()
{
    if (!FrameRicerche || Modo != 0) return;
    QString errore;
    // The conditions are thrown away: the call serves to find a wrong date while the present list
    // is still open. They are built again when the statement is prepared.
    FrameRicerche->AggiungiSQLCriteriDiRicerca(errore);
    if (!errore.isEmpty()) {
        avviso(errore);
        return;
    }
    SettaSelezioneAttiva(true);
    RiapriLista(QVariant(), 0);
}

void TFinestraRegistro::AnnullaSelezioneClick()
{
    if (!FrameRicerche || Modo != 0) return;
    // The key is kept so that the same record is still the current one in the wider list.
    const QVariantList chiave = ChiaveRiga();
    FrameRicerche->AnnullaCriteriDiRicerca();
    SettaSelezioneAttiva(false);
    RiapriLista(chiave, 0);
}

void TFinestraRegistro::RitornaDaRicercheClick()
{
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun record trovato"));
        return;
    }
    MostraPaginaRicerche(false);
}

void TFinestraRegistro::ChiudiRicercheClick()
{
    AnnullaSelezioneClick();
    MostraPaginaRicerche(false);
}

// F11 goes back from the searches and F12 goes to them. F12 counts as handled even when
// SpostaScheda refuses because the list is empty, so the key does not travel further.
bool TFinestraRegistro::keyPressed(QKeyEvent* e)
{
    if (!TabSet || Modo != 0) return false;
    if (e->key() == Qt::Key_F11 && PaginaRicerche()) {
        SpostaScheda(TabSet, -1, 1);
        if (!PaginaRicerche()) Griglia->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_F12 && !PaginaRicerche()) {
        if (SpostaScheda(TabSet, 1, 1)) MostraPaginaRicerche(true);
        return true;
    }
    return false;
}

} // namespace warf

namespace warf {

// ------------------------------------------------------------------ radio group

TGruppoScelte::TGruppoScelte(const QString& titolo, const QStringList& voci, const QStringList& codici, QWidget* parent)
    : QGroupBox(titolo, parent), codici_(codici)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 2, 6, 2);
    l->setSpacing(0);
    for (const QString& v : voci) {
        auto* r = new QRadioButton(v, this);
        r->setAutoExclusive(false);
        connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
            // Switching a button off also raises this signal. Leaving here keeps the clearing of
            // the others from setting off further rounds.
            if (!on) return;
            for (QRadioButton* a : voci_)
                if (a != r) a->setChecked(false);
        });
        // The buttons are not exclusive by themselves, so that the group can
        // stand with no choice; a click on the chosen one keeps it chosen.
        connect(r, &QRadioButton::clicked, this, [r](bool on) {
            if (!on) r->setChecked(true);
        });
        voci_.push_back(r);
        l->addWidget(r);
    }
}

int TGruppoScelte::ItemIndex() const
{
    for (int i = 0; i < voci_.size(); ++i)
        if (voci_[i]->isChecked()) return i;
    return -1;
}

// Any index outside the group, -1 included, leaves no button chosen.
void TGruppoScelte::SetItemIndex(int i)
{
    for (int k = 0; k < voci_.size(); ++k) voci_[k]->setChecked(k == i);
}

QString TGruppoScelte::Codice() const
{
    const int i = ItemIndex();
    // The codes are paired with the captions by position. A group with fewer codes than captions
    // answers with an empty text for the ones beyond, the same as for no choice.
    return i >= 0 && i < codici_.size() ? codici_[i] : QString();
}

// An empty code clears the choice without searching the list, and an unknown one does the same
// because indexOf gives -1.
void TGruppoScelte::SetCodice(const QString& codice) { SetItemIndex(codice.isEmpty() ? -1 : int(codici_.indexOf(codice))); }

void TGruppoScelte::SetSolaLettura(bool on)
{
    // Blocks the mouse and the keyboard focus instead of disabling the buttons, so they do not
    // turn grey. The program can still change the choice through SetItemIndex or SetCodice.
    for (QRadioButton* r : voci_) r->setAttribute(Qt::WA_TransparentForMouseEvents, on), r->setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
}

} // namespace warf
