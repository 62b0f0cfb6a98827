/*
 * Builds the two-row command bar of a rows grid and keeps its padlock state. The constructor
 * creates a button for each command its list names, and PulsanteComando hands them back later. The
 * visibility of the two padlock buttons is itself the stored state: ImpostaLucchetto writes it,
 * LucchettoChiuso reads it, and a click on the open padlock goes through the same setter. The
 * enabling methods take the editor's own widgets along with the common buttons, and Parametro
 * reads settings through the documents module.
 */
#include "documents/core/rows/BarraRighe.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// The padlock drawn on the delete buttons: the body and its shackle,
// lifted to one side when open.
QIcon iconaLucchetto(bool aperto)
{
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 2));
    QPainterPath arco;
    // Open, the shackle moves 5 to the right and 3 up: its legs stand at x 11 and 19 and end at y
    // 7, clear of the body that starts at y 9. Closed, they stand at 6 and 14 and end at y 10,
    // inside the body.
    const qreal dx = aperto ? 5 : 0, dy = aperto ? -3 : 0;
    arco.moveTo(6 + dx, 10 + dy);
    arco.lineTo(6 + dx, 7 + dy);
    // Starts at the left leg (180 degrees) and sweeps clockwise over the top to the right one.
    arco.arcTo(QRectF(6 + dx, 2 + dy, 8, 9), 180, -180);
    arco.lineTo(14 + dx, 10 + dy);
    g.drawPath(arco);
    g.setBrush(aperto ? QColor(90, 160, 90) : QColor(200, 150, 40));
    // Painted after the shackle, so that the body covers the ends of its legs when closed.
    g.drawRoundedRect(QRectF(4, 9, 12, 9), 2, 2);
    return QIcon(p);
}

} // namespace

// `primaRiga` must hold Elimina: its case makes the padlock buttons, which are used after the loop
// without a null test.
TBarraRighe::TBarraRighe(const QString& nome, std::initializer_list<Comando> primaRiga, const QString& aiutoLucchetto,
                         QWidget* parent)
    : plat::Frame(parent), aiutoLucchetto_(aiutoLucchetto)
{
    setObjectName(nome);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(2, 2, 2, 2);
    Riga1 = new QHBoxLayout;
    Riga2 = new QHBoxLayout;
    colonna->addLayout(Riga1);
    colonna->addLayout(Riga2);
    // The stretches go in before the buttons, because Aggiungi looks for a closing spacer and
    // inserts in front of it; this keeps the buttons packed to the left.
    Riga1->addStretch();
    Riga2->addStretch();

    for (const Comando c : primaRiga) {
        switch (c) {
        case Comando::Nuovo: ButtonNuovo = Pulsante(Riga1, "ButtonNuovo", QStringLiteral("&Nuova Riga")); break;
        case Comando::Inserisci:
            ButtonInserisci = Pulsante(Riga1, "ButtonInserisci", QStringLiteral("In&serisci Riga"));
            break;
        case Comando::Memorizza: ButtonMemorizza = Pulsante(Riga1, "ButtonMemorizza", QStringLiteral("&Memorizza")); break;
        case Comando::Annulla: ButtonAnnulla = Pulsante(Riga1, "ButtonAnnulla", QStringLiteral("&Annulla")); break;
        case Comando::Elimina:
            ButtonElimina = Pulsante(Riga1, "ButtonElimina", QStringLiteral("&Elimina"));
            ButtonEliminaLock = Pulsante(Riga1, "ButtonEliminaLock", QString());
            ButtonEliminaLock->setIcon(iconaLucchetto(false));
            ButtonEliminaLock->setToolTip(QStringLiteral("Elimina con storico"));
            ButtonEliminaUnLock = Pulsante(Riga1, "ButtonEliminaUnLock", QString());
            ButtonEliminaUnLock->setIcon(iconaLucchetto(true));
            ButtonEliminaUnLock->setToolTip(QStringLiteral("Elimina normale"));
            ButtonEliminaHelp = Pulsante(Riga1, "ButtonEliminaHelp", QStringLiteral("?"));
            for (QPushButton* b : {ButtonEliminaLock, ButtonEliminaUnLock, ButtonEliminaHelp}) b->setFixedWidth(28);
            break;
        case Comando::Azzera: ButtonAzzera = Pulsante(Riga1, "ButtonAzzera", QStringLiteral("Azzera &Tutto")); break;
        case Comando::Frasi: ButtonFrasi = Pulsante(Riga1, "ButtonFrasi", QStringLiteral("&Frasi")); break;
        case Comando::Chiudi: ButtonChiudi = Pulsante(Riga1, "ButtonChiudi", QStringLiteral("Ch&iudi")); break;
        case Comando::Trasporto: trasporto_ = Pulsante(Riga1, "ButtonTrasporto", QStringLiteral("T&rasporto")); break;
        case Comando::Barcode: barcode_ = Pulsante(Riga1, "ButtonBarcode", QStringLiteral("BARCODE")); break;
        }
    }
    // The bar starts with the padlock open. The explicit hide also keeps this button hidden when
    // the bar is first shown.
    ButtonEliminaLock->hide();

    // The closed padlock gets no click handler here, so a click on it does not open it again.
    connect(ButtonEliminaUnLock, &QPushButton::clicked, this, plat::guarded([this] { ButtonEliminaUnLockClick(); }, this));
    connect(ButtonEliminaHelp, &QPushButton::clicked, this, plat::guarded([this] { ButtonEliminaHelpClick(); }, this));
}

void TBarraRighe::Aggiungi(QBoxLayout* riga, QWidget* w)
{
    const int n = riga->count();
    // With two buttons and the stretch, n is 3 and the widget goes in at 2. A layout without a
    // stretch, such as that of the barcode panel, gets it at n.
    const bool chiusa = n > 0 && riga->itemAt(n - 1)->spacerItem();
    riga->insertWidget(chiusa ? n - 1 : n, w);
}

QPushButton* TBarraRighe::Pulsante(QBoxLayout* riga, const char* nome, const QString& testo, QWidget* genitore)
{
    // The parent is given apart from the row: the barcode buttons must belong to their panel, so
    // that hiding the panel hides them too.
    auto* b = new QPushButton(testo, genitore ? genitore : this);
    b->setObjectName(QString::fromLatin1(nome));
    Aggiungi(riga, b);
    return b;
}

QPushButton* TBarraRighe::PulsanteComando(Comando c) const
{
    // The button fields start null and are set as the list is read, so a command not listed gives
    // null without a test of its own. Callers have to check.
    switch (c) {
    case Comando::Nuovo: return ButtonNuovo;
    case Comando::Inserisci: return ButtonInserisci;
    case Comando::Memorizza: return ButtonMemorizza;
    case Comando::Annulla: return ButtonAnnulla;
    case Comando::Elimina: return ButtonElimina;
    case Comando::Azzera: return ButtonAzzera;
    case Comando::Frasi: return ButtonFrasi;
    case Comando::Chiudi: return ButtonChiudi;
    case Comando::Trasporto: return trasporto_;
    case Comando::Barcode: return barcode_;
    }
    return nullptr;
}

TBarraRighe::TPannelloBarcode TBarraRighe::PannelloBarcodeImporti(QBoxLayout* riga)
{
    TPannelloBarcode p;
    p.Pannello = new QFrame(this);
    p.Pannello->setObjectName(QStringLiteral("PanelBarcode"));
    auto* l = new QHBoxLayout(p.Pannello);
    l->setContentsMargins(0, 0, 0, 0);
    p.Quantita = Pulsante(l, "ButtonBarcodeQuantita", QStringLiteral("Q.ty"), p.Pannello);
    p.Sconto = Pulsante(l, "ButtonBarcodeSconto", QStringLiteral("Sconto"), p.Pannello);
    p.Importo = Pulsante(l, "ButtonBarcodeImporto", QStringLiteral("Tot importo"), p.Pannello);
    p.Edit = new QLineEdit(p.Pannello);
    p.Edit->setObjectName(QStringLiteral("EditBarcode"));
    l->addWidget(p.Edit);
    Aggiungi(riga, p.Pannello);
    // Hidden explicitly, the panel does not appear with the bar; the caller has to show it. The
    // returned struct only points to the widgets, which the bar owns through their Qt parents.
    p.Pannello->hide();
    return p;
}

void TBarraRighe::AbilitaComandiRighe(const QList<QWidget*>& propri, bool abilita)
{
    // The seven buttons are used without a null test, so the editor must have listed them all.
    // Trasporto, Barcode and the padlock buttons are not among them: they follow `abilita` only if
    // passed in `propri`.
    for (QWidget* w : {ButtonNuovo, ButtonInserisci, ButtonMemorizza, ButtonAnnulla, ButtonElimina, ButtonAzzera,
                       ButtonFrasi})
        w->setEnabled(abilita);
    for (QWidget* w : propri) w->setEnabled(abilita);
}

void TBarraRighe::ComandiRigheSolaLettura(const QList<QWidget*>& propri, bool abilita)
{
    AbilitaComandiRighe(propri, abilita);
    // Comes last, so that Chiudi ends enabled even if `propri` holds it.
    ButtonChiudi->setEnabled(true);
}

QString TBarraRighe::Parametro(const QString& nome, bool perUtente) const
{
    // A missing module and a failed read both give an empty text, which the caller cannot tell
    // from an empty setting.
    if (!ModuloDocumenti) return QString();
    try {
        return ModuloDocumenti->ValoreTabX(nome, perUtente);
    } catch (const std::exception&) {
        return QString();
    }
}

void TBarraRighe::ImpostaLucchetto(bool aperto)
{
    // Both buttons are set on each call, so that exactly one of the two is left unhidden.
    ButtonEliminaLock->setVisible(!aperto);
    ButtonEliminaUnLock->setVisible(aperto);
}

// isHidden tells the button's own state, where isVisible would be false for both buttons while the
// bar is not on screen.
bool TBarraRighe::LucchettoChiuso() const { return !ButtonEliminaLock->isHidden(); }

void TBarraRighe::ButtonEliminaUnLockClick() { ImpostaLucchetto(false); }

QString TBarraRighe::ComponiAiutoLucchetto(const QStringList& situazioni)
{
    QStringList righe{
        QStringLiteral("Quando il lucchetto è aperto avviene ELIMINA NORMALE"),
        QStringLiteral("Quando il lucchetto è chiuso avviene ELIMINA CON STORICO."),
        QString(),
        QStringLiteral("Di default il lucchetto viene proposto aperto tranne nelle seguenti situazioni:"),
        QStringLiteral("- Il documento è stato stampato (flag stampato)"),
    };
    // The lines of `situazioni` go in as they are, so each has to bring its own leading "- ".
    righe += situazioni;
    righe += QStringList{
        QStringLiteral("- L'utente ha fatto click sul lucchetto aperto ottenendo la commutazione in lucchetto chiuso."),
        QString(),
        QStringLiteral("Una volta che il lucchetto è stato forzato da aperto a chiuso l'unico modo per tornare ad "
                       "aprirlo (se ammesso) è chiudere e riaprire il testo."),
    };
    return righe.join(QLatin1Char('\r'));
}

void TBarraRighe::ButtonEliminaHelpClick()
{
    plat::messageDlg(aiutoLucchetto_, plat::MsgType::Information, plat::mbOK, 0, this);
}

} // namespace warf
