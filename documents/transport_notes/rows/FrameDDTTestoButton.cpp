#include "documents/transport_notes/rows/FrameDDTTestoButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "documents/core/lert/DMLert.h"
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

// A padlock drawn for the delete lock buttons: the body and its shackle,
// lifted to one side when open.
QIcon lucchetto(bool aperto)
{
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 2));
    QPainterPath arco;
    const qreal dx = aperto ? 5 : 0, dy = aperto ? -3 : 0;
    arco.moveTo(6 + dx, 10 + dy);
    arco.lineTo(6 + dx, 7 + dy);
    arco.arcTo(QRectF(6 + dx, 2 + dy, 8, 9), 180, -180);
    arco.lineTo(14 + dx, 10 + dy);
    g.drawPath(arco);
    g.setBrush(aperto ? QColor(90, 160, 90) : QColor(200, 150, 40));
    g.drawRoundedRect(QRectF(4, 9, 12, 9), 2, 2);
    return QIcon(p);
}

} // namespace

TFrameDDTTestoButton::TFrameDDTTestoButton(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameDDTTestoButton"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(2, 2, 2, 2);
    auto* riga1 = new QHBoxLayout;
    auto* riga2 = new QHBoxLayout;
    riga2_ = riga2;
    colonna->addLayout(riga1);
    colonna->addLayout(riga2);

    ButtonNuovo = pulsante(this, riga1, "ButtonNuovo", QStringLiteral("&Nuova Riga"));
    ButtonInserisci = pulsante(this, riga1, "ButtonInserisci", QStringLiteral("In&serisci Riga"));
    ButtonMemorizza = pulsante(this, riga1, "ButtonMemorizza", QStringLiteral("&Memorizza"));
    ButtonAnnulla = pulsante(this, riga1, "ButtonAnnulla", QStringLiteral("&Annulla"));
    ButtonElimina = pulsante(this, riga1, "ButtonElimina", QStringLiteral("&Elimina"));
    ButtonEliminaLock = pulsante(this, riga1, "ButtonEliminaLock", QString());
    ButtonEliminaLock->setIcon(lucchetto(false));
    ButtonEliminaLock->setToolTip(QStringLiteral("Elimina con storico"));
    ButtonEliminaUnLock = pulsante(this, riga1, "ButtonEliminaUnLock", QString());
    ButtonEliminaUnLock->setIcon(lucchetto(true));
    ButtonEliminaUnLock->setToolTip(QStringLiteral("Elimina normale"));
    ButtonEliminaHelp = pulsante(this, riga1, "ButtonEliminaHelp", QStringLiteral("?"));
    ButtonAzzera = pulsante(this, riga1, "ButtonAzzera", QStringLiteral("Azzera &Tutto"));
    ButtonFrasi = pulsante(this, riga1, "ButtonFrasi", QStringLiteral("&Frasi"));
    ButtonChiudi = pulsante(this, riga1, "ButtonChiudi", QStringLiteral("Ch&iudi"));
    ButtonTrasporto = pulsante(this, riga1, "ButtonTrasporto", QStringLiteral("T&rasporto"));
    riga1->addStretch();
    ButtonBarcode = pulsante(this, riga2, "ButtonBarcode", QStringLiteral("BARCODE"));
    ButtonBarcodeVer = pulsante(this, riga2, "ButtonBarcodeVer", QStringLiteral("BARCODE VER."));
    ButtonDuplica = pulsante(this, riga2, "ButtonDuplica", QStringLiteral("&Duplica"));
    ButtonSerialiVirt = pulsante(this, riga2, "ButtonSerialiVirt", QStringLiteral("SERIALI VIRT."));
    ButtonCod2Seriale = pulsante(this, riga2, "ButtonCod2Seriale", QStringLiteral("COD2 e SERIALE"));
    ButtonUbicazione = pulsante(this, riga2, "ButtonUbicazione", QStringLiteral("Ubicazione"));
    ButtonProponiUbicazioni = pulsante(this, riga2, "ButtonProponiUbicazioni", QStringLiteral("Proponi &Ubicazioni"));
    ButtonAcqLavorazioni = pulsante(this, riga2, "ButtonAcqLavorazioni", QStringLiteral("Ac&q. Lavorazioni"));

    PanelBarcode = new QFrame(this);
    PanelBarcode->setObjectName(QStringLiteral("PanelBarcode"));
    auto* barcode = new QHBoxLayout(PanelBarcode);
    barcode->setContentsMargins(0, 0, 0, 0);
    ButtonBarcodeCodiceFornArt = pulsante(PanelBarcode, barcode, "ButtonBarcodeCodiceFornArt", QStringLiteral("Codice Forn. Art."));
    EditBarcodeCodiceFornArt = new QLineEdit(PanelBarcode);
    EditBarcodeCodiceFornArt->setObjectName(QStringLiteral("EditBarcodeCodiceFornArt"));
    barcode->addWidget(EditBarcodeCodiceFornArt);
    ButtonImpostaQta = pulsante(PanelBarcode, barcode, "ButtonImpostaQta", QStringLiteral("Imposta Q. F9"));
    ButtonBarcodeFile = pulsante(PanelBarcode, barcode, "ButtonBarcodeFile", QStringLiteral("File"));
    ButtonBarcodeFileHelp = pulsante(PanelBarcode, barcode, "ButtonBarcodeFileHelp", QStringLiteral("?"));
    riga2->addWidget(PanelBarcode);
    riga2->addStretch();

    ButtonAcqLavorazioni->hide();
    ButtonEliminaLock->hide();
    PanelBarcode->hide();

    connect(ButtonEliminaUnLock, &QPushButton::clicked, this, [this] { ButtonEliminaUnLockClick(); });
    connect(ButtonEliminaHelp, &QPushButton::clicked, this, [this] { ButtonEliminaHelpClick(); });
    connect(ButtonBarcodeFileHelp, &QPushButton::clicked, this, [this] { ButtonBarcodeFileHelpClick(); });
    connect(ButtonBarcodeCodiceFornArt, &QPushButton::clicked, this, [this] { EditBarcodeCodiceFornArt->setFocus(); });
}

QString TFrameDDTTestoButton::parametro(const QString& nome, bool perUtente) const
{
    if (!ModuloDocumenti) return QString();
    try {
        return ModuloDocumenti->ValoreTabX(nome, perUtente);
    } catch (const std::exception&) {
        return QString();
    }
}

void TFrameDDTTestoButton::Inizializza()
{
    if (parametro(QStringLiteral("AbilitaAcqLavDDT")) == QLatin1String("1")) {
        // It takes the place of the location proposal in the bar.
        riga2_->removeWidget(ButtonAcqLavorazioni);
        const int i = riga2_->indexOf(ButtonProponiUbicazioni);
        riga2_->insertWidget(i >= 0 ? i : riga2_->count(), ButtonAcqLavorazioni);
        ButtonAcqLavorazioni->show();
    }
    ButtonCod2Seriale->setVisible(ModoCarico);
    ButtonUbicazione->setVisible(ModoCarico);
    ButtonDuplica->setText(parametro(QStringLiteral("GestioneUbicazioni")) == QLatin1String("1")
                               ? QStringLiteral("&Duplica / Splitta")
                               : QStringLiteral("&Duplica"));
}

QList<QWidget*> TFrameDDTTestoButton::comandi() const
{
    return {ButtonNuovo,   ButtonInserisci, ButtonMemorizza, ButtonAnnulla,          ButtonElimina,
            ButtonAzzera,  ButtonFrasi,     ButtonTrasporto, ButtonBarcode,          ButtonProponiUbicazioni,
            ButtonDuplica, PanelBarcode};
}

void TFrameDDTTestoButton::AbilitaControlli(bool abilita)
{
    for (QWidget* w : comandi()) w->setEnabled(abilita);
    ButtonChiudi->setEnabled(abilita);
    ButtonBarcodeVer->setEnabled(abilita);
    ButtonSerialiVirt->setVisible(parametro(QStringLiteral("AbilitaSerialiVirtuali")) == QLatin1String("1"));
    if (!ButtonUbicazione->isHidden()) ButtonUbicazione->setEnabled(abilita);
}

void TFrameDDTTestoButton::ControlliSolaLettura(bool abilita, bool inclusaVerificaBarcode)
{
    for (QWidget* w : comandi()) w->setEnabled(abilita);
    ButtonChiudi->setEnabled(true);
    const bool vorna = ModuloDocumenti && ModuloDocumenti->ModelloPers().E(QStringLiteral("VORNA"));
    if (inclusaVerificaBarcode || !vorna) ButtonBarcodeVer->setEnabled(abilita);
}

void TFrameDDTTestoButton::ImpostaLucchetto(bool aperto)
{
    ButtonEliminaLock->setVisible(!aperto);
    ButtonEliminaUnLock->setVisible(aperto);
}

bool TFrameDDTTestoButton::LucchettoChiuso() const { return !ButtonEliminaLock->isHidden(); }

void TFrameDDTTestoButton::ButtonEliminaUnLockClick() { ImpostaLucchetto(false); }

QString TFrameDDTTestoButton::TestoAiutoLucchetto()
{
    return QStringList{
        QStringLiteral("Quando il lucchetto è aperto avviene ELIMINA NORMALE"),
        QStringLiteral("Quando il lucchetto è chiuso avviene ELIMINA CON STORICO."),
        QString(),
        QStringLiteral("Di default il lucchetto viene proposto aperto tranne nelle seguenti situazioni:"),
        QStringLiteral("- Il documento è stato stampato (flag stampato)"),
        QStringLiteral("- Il documento è stato generato da un ordine"),
        QStringLiteral("- Il documento ha delle etichette cartone associate"),
        QStringLiteral("- Il documento ha dei seriali usciti associati."),
        QStringLiteral("- L'utente ha fatto click sul lucchetto aperto ottenendo la commutazione in lucchetto chiuso."),
        QString(),
        QStringLiteral("Una volta che il lucchetto è stato forzato da aperto a chiuso l'unico modo per tornare ad "
                       "aprirlo (se ammesso) è chiudere e riaprire il testo."),
    }
        .join(QLatin1Char('\r'));
}

QString TFrameDDTTestoButton::TestoAiutoFileBarcode()
{
    return QStringList{
        QStringLiteral("Il file da importare deve essere un csv con il tracciato che dipende dal parametro "
                       "\"Tipo acquisizione file massivo barcode seriali\" (Inizializzazioni)"),
        QString(),
        QStringLiteral("> Opzione 1 solo seriale art."),
        QStringLiteral("   Tracciato:"),
        QStringLiteral("   1 - Seriale articolo"),
        QString(),
        QStringLiteral("> Opzione 2 seriale art. + seriale box"),
        QStringLiteral("   Tracciato:"),
        QStringLiteral("   1 - Seriale articolo"),
        QStringLiteral("   2 - Seriale cartone"),
    }
        .join(QLatin1Char('\r'));
}

void TFrameDDTTestoButton::ButtonEliminaHelpClick()
{
    plat::messageDlg(TestoAiutoLucchetto(), plat::MsgType::Information, plat::mbOK, 0, this);
}

void TFrameDDTTestoButton::ButtonBarcodeFileHelpClick()
{
    plat::messageDlg(TestoAiutoFileBarcode(), plat::MsgType::Information, plat::mbOK, 0, this);
}

} // namespace warf
