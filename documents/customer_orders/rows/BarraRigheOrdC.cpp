#include "documents/customer_orders/rows/BarraRigheOrdC.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

QPushButton* pulsante(QWidget* parent, QBoxLayout* riga, const char* nome, const QString& testo)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    riga->addWidget(b);
    return b;
}

// The padlock of the delete buttons: a body with its shackle, lifted when open.
QIcon iconaLucchetto(bool aperto)
{
    QPixmap p(18, 18);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(50, 50, 50), 2));
    g.setBrush(Qt::NoBrush);
    g.drawArc(QRectF(aperto ? 8 : 5, aperto ? 1 : 3, 8, 10), 0, 180 * 16);
    g.drawLine(QPointF(aperto ? 16 : 13, aperto ? 6 : 8), QPointF(aperto ? 16 : 13, 9));
    if (!aperto) g.drawLine(QPointF(5, 8), QPointF(5, 9));
    g.setBrush(aperto ? QColor(80, 160, 80) : QColor(210, 150, 30));
    g.drawRect(QRectF(3, 9, 12, 8));
    return QIcon(p);
}

} // namespace

TFrameOrdCTestoButton::TFrameOrdCTestoButton(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameOrdCTestoButton"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(2, 2, 2, 2);
    auto* riga1 = new QHBoxLayout;
    auto* riga2 = new QHBoxLayout;
    colonna->addLayout(riga1);
    colonna->addLayout(riga2);

    ButtonMemorizza = pulsante(this, riga1, "ButtonMemorizza", QStringLiteral("&Memorizza"));
    ButtonNuovo = pulsante(this, riga1, "ButtonNuovo", QStringLiteral("&Nuova Riga"));
    ButtonInserisci = pulsante(this, riga1, "ButtonInserisci", QStringLiteral("In&serisci Riga"));
    ButtonElimina = pulsante(this, riga1, "ButtonElimina", QStringLiteral("&Elimina"));
    ButtonEliminaLock = pulsante(this, riga1, "ButtonEliminaLock", QString());
    ButtonEliminaLock->setIcon(iconaLucchetto(false));
    ButtonEliminaLock->setToolTip(QStringLiteral("Elimina con storico"));
    ButtonEliminaUnLock = pulsante(this, riga1, "ButtonEliminaUnLock", QString());
    ButtonEliminaUnLock->setIcon(iconaLucchetto(true));
    ButtonEliminaUnLock->setToolTip(QStringLiteral("Elimina normale"));
    ButtonEliminaHelp = pulsante(this, riga1, "ButtonEliminaHelp", QStringLiteral("?"));
    for (QPushButton* b : {ButtonEliminaLock, ButtonEliminaUnLock, ButtonEliminaHelp}) b->setFixedWidth(28);
    ButtonAnnulla = pulsante(this, riga1, "ButtonAnnulla", QStringLiteral("&Annulla"));
    ButtonAzzera = pulsante(this, riga1, "ButtonAzzera", QStringLiteral("Azzera &Tutto"));
    ButtonFrasi = pulsante(this, riga1, "ButtonFrasi", QStringLiteral("&Frasi"));
    ButtonChiudi = pulsante(this, riga1, "ButtonChiudi", QStringLiteral("Ch&iudi"));
    riga1->addStretch();
    ButtonWizCli = pulsante(this, riga2, "ButtonWizCli", QStringLiteral("Wiz. Cli."));
    ButtonBarcode = pulsante(this, riga2, "ButtonBarcode", QStringLiteral("BARCODE"));
    EditBarcode = new QLineEdit(this);
    EditBarcode->setObjectName(QStringLiteral("EditBarcode"));
    riga2->addWidget(EditBarcode);
    ButtonBarcodeFile = pulsante(this, riga2, "ButtonBarcodeFile", QStringLiteral("File"));
    ButtonBarcodeFileHelp = pulsante(this, riga2, "ButtonBarcodeFileHelp", QStringLiteral("?"));
    ButtonProponiUbicazioni = pulsante(this, riga2, "ButtonProponiUbicazioni", QStringLiteral("Proponi &Ubicazioni"));
    ButtonDuplica = pulsante(this, riga2, "ButtonDuplica", QStringLiteral("&Duplica"));
    ButtonBarcodeVer = pulsante(this, riga2, "ButtonBarcodeVer", QStringLiteral("BARCODE VER."));
    ButtonAssociaBarcode = pulsante(this, riga2, "ButtonAssociaBarcode", QStringLiteral("ASSOCIA BARCODE"));
    riga2->addStretch();
    ButtonBarcodeFile->hide();
    ButtonBarcodeFileHelp->hide();
    ButtonEliminaLock->hide();
    // The bar's buttons never take the focus from the row being typed.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setFocusPolicy(Qt::NoFocus);

    connect(ButtonEliminaUnLock, &QPushButton::clicked, this, plat::guarded([this] { ButtonEliminaUnLockClick(); }, this));
    connect(ButtonEliminaHelp, &QPushButton::clicked, this, plat::guarded([this] { ButtonEliminaHelpClick(); }, this));
}

void TFrameOrdCTestoButton::Inizializza()
{
    QString modello;
    if (ModuloDocumenti) {
        try {
            modello = ModuloDocumenti->ValoreTabX(QStringLiteral("ModelloPersonalizzazioni"), false).trimmed();
        } catch (const std::exception&) {
        }
    }
    const bool file = modello == QLatin1String("KELV2012");
    ButtonBarcodeFile->setVisible(file);
    ButtonBarcodeFileHelp->setVisible(file);
    RigheConSeriali = false;
}

void TFrameOrdCTestoButton::AbilitaControlli(bool abilita)
{
    for (QPushButton* b : {ButtonNuovo, ButtonInserisci, ButtonMemorizza, ButtonAnnulla, ButtonElimina, ButtonAzzera,
                           ButtonFrasi, ButtonChiudi, ButtonProponiUbicazioni, ButtonDuplica})
        b->setEnabled(abilita);
}

void TFrameOrdCTestoButton::ControlliSolaLettura(bool abilita)
{
    for (QPushButton* b : {ButtonNuovo, ButtonInserisci, ButtonMemorizza, ButtonAnnulla, ButtonElimina, ButtonAzzera,
                           ButtonFrasi, ButtonWizCli, ButtonProponiUbicazioni, ButtonEliminaLock, ButtonEliminaUnLock})
        b->setEnabled(abilita);
    ButtonChiudi->setEnabled(true);
    // Serial rows can still be emptied one by one.
    if (RigheConSeriali && !abilita) ButtonElimina->setEnabled(true);
}

void TFrameOrdCTestoButton::ImpostaLucchetto(bool aperto)
{
    ButtonEliminaLock->setVisible(!aperto);
    ButtonEliminaUnLock->setVisible(aperto);
}

bool TFrameOrdCTestoButton::EliminaConStorico() const { return !ButtonEliminaLock->isHidden(); }

void TFrameOrdCTestoButton::ButtonEliminaUnLockClick() { ImpostaLucchetto(false); }

QString TFrameOrdCTestoButton::TestoAiutoLucchetto()
{
    return QStringLiteral(
        "Quando il lucchetto è aperto avviene ELIMINA NORMALE\rQuando il lucchetto è chiuso avviene ELIMINA CON "
        "STORICO.\r\rDi default il lucchetto viene proposto aperto tranne nelle seguenti situazioni:\r- Il documento è "
        "stato stampato (flag stampato)\r- Il documento è stato ottenuto dal web (ha dei riferimenti ordine web)\r- Il "
        "documento è stato sottoposto a elaborazioni di aggregazione quali composizione ordini fornitori o composizione "
        "altri ordini aggregati.\r- L'utente ha fatto click sul lucchetto aperto ottenendo la commutazione in lucchetto "
        "chiuso.\r\rUna volta che il lucchetto è stato forzato da aperto a chiuso l'unico modo per tornare ad aprirlo (se "
        "ammesso) è chiudere e riaprire il testo.");
}

void TFrameOrdCTestoButton::ButtonEliminaHelpClick()
{
    plat::messageDlg(TestoAiutoLucchetto(), plat::MsgType::Information, plat::mbOK, 0, this);
}

} // namespace warf
