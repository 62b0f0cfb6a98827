/*
 * Holds what the terminal pages share: scaling of sizes and fonts, a page stack that remembers the
 * page shown before, the error page, and small makers of labels, buttons and scan fields. A
 * percentage of 0 or less means the designed size throughout. TPaginaErrore is built from the same
 * helpers, Etichetta, Pulsante and Evidenzia, that other pages can call.
 */
#include "framework/ui/terminale/StileTerminale.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/ui/HandlerGuard.h"

namespace warf::terminale {

// Multiplies before dividing, and the division drops the fraction: 3 at 150 gives 450 / 100 = 4.
int Scala(int valore, int percento) { return percento > 0 ? valore * percento / 100 : valore; }

QSize DimensioneClient(int percento) { return {Scala(LarghezzaClient, percento), Scala(AltezzaClient, percento)}; }

TPagineTerminale::TPagineTerminale(QWidget* parent) : QStackedWidget(parent) {}

int TPagineTerminale::AggiungiPagina(QWidget* pagina) { return addWidget(pagina); }

void TPagineTerminale::Mostra(int indice)
{
    // Noted before the switch, while currentIndex is still the old page. Showing the current page
    // again leaves the remembered one alone.
    if (indice != currentIndex()) precedente_ = currentIndex();
    setCurrentIndex(indice);
}

void TPagineTerminale::ScalaFinestra(QWidget* finestra, int percento)
{
    percento_ = percento;
    ScalaFinestraTerminale(finestra, percento);
}

void ScalaFinestraTerminale(QWidget* finestra, int percento)
{
    if (percento > 0) {
        QFont f = finestra->font();
        // A font set in pixels reports a point size of -1, so 9 is taken instead; at 150 percent
        // that becomes 13.5.
        const qreal punti = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
        f.setPointSizeF(punti * percento / 100.0);
        finestra->setFont(f);
        if (QLayout* l = finestra->layout()) {
            l->setContentsMargins(Scala(2, percento), Scala(2, percento), Scala(2, percento), Scala(2, percento));
            l->setSpacing(Scala(2, percento));
        }
    }
    // Done for any percentage, so an unscaled window is fixed to the base size too.
    finestra->setFixedSize(DimensioneClient(percento));
}

TPaginaErrore::TPaginaErrore(const QString& testoSecondo, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Errore"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    LabelMessaggio = Etichetta(QString(), this, true);
    LabelMessaggio->setObjectName(QStringLiteral("Errore_LabelMessaggio"));
    LabelMessaggio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Evidenzia(LabelMessaggio);
    // The stretch of 1 gives the message the spare height and keeps the buttons at the bottom.
    v->addWidget(LabelMessaggio, 1);
    auto* h = new QHBoxLayout;
    ButtonOk = Pulsante(QStringLiteral("Ok"), this, "Errore_ButtonOk");
    ButtonSecondo = Pulsante(testoSecondo, this, "Errore_ButtonStEtic");
    h->addWidget(ButtonOk);
    h->addWidget(ButtonSecondo);
    v->addLayout(h);
}

void TPaginaErrore::Imposta(const QString& messaggio, bool conSecondo)
{
    LabelMessaggio->setText(messaggio);
    ButtonSecondo->setVisible(conSecondo);
}

void CollegaScansione(QLineEdit* edit, std::function<void(const QString&)> azione, bool soloPieno)
{
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [edit, azione = std::move(azione), soloPieno] {
        const QString testo = edit->text();
        // Cleared before the action runs, so the next scan starts in an empty field even if the
        // action fails. With soloPieno an Enter on an empty field goes no further.
        edit->clear();
        if (soloPieno && testo.isEmpty()) return;
        // The action may destroy the page and this field with it; the QPointer then turns null and
        // the focus step is skipped.
        QPointer<QLineEdit> campo(edit);
        plat::runGuarded([&] { azione(testo); }, edit->window());
        // The scanner types into the field that has the focus: it stays here
        // while this page is the one shown.
        if (campo && campo->isVisible()) campo->setFocus();
    });
}

QLabel* Etichetta(const QString& testo, QWidget* padre, bool aCapo)
{
    auto* l = new QLabel(testo, padre);
    l->setWordWrap(aCapo);
    return l;
}

QPushButton* Pulsante(const QString& testo, QWidget* padre, const char* nome)
{
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    // Enter presses the button that has the focus, as Space does: the
    // terminal's keypad has no Space.
    b->setAutoDefault(true);
    return b;
}

void Evidenzia(QLabel* etichetta)
{
    // Works on copies of the palette and font, so only the text colour and the weight change.
    QPalette p = etichetta->palette();
    p.setColor(QPalette::WindowText, QColor(0xb0, 0, 0));
    etichetta->setPalette(p);
    QFont f = etichetta->font();
    f.setBold(true);
    etichetta->setFont(f);
}

} // namespace warf::terminale
