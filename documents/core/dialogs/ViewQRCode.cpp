/*
 * Shows a QR picture in a dialog of fixed size and lets the user copy it or save it as a bitmap. A
 * text is first turned into an image; the image is kept for the clipboard and the file, while the
 * label gets a pixmap made from it. The export path comes from a setting read through the context,
 * with a default in the program folder, and "Ini. Exp." stores a new one under the same key. The
 * copy and export handlers turn standard exceptions into a message box, so that these do not
 * escape into the Qt event loop.
 */
#include "documents/core/dialogs/ViewQRCode.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "platform/qr/QrCode.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

TViewQRCodeForm::TViewQRCodeForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("ViewQRCodeForm"));
    setCaption(QStringLiteral("QR Code"));
    setFixedSize(600, 620);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    auto* pannello = new QWidget(this);
    pannello->setFixedSize(584, 529);
    QPalette p = pannello->palette();
    p.setColor(QPalette::Window, Qt::white);
    pannello->setPalette(p);
    // Without this a plain child widget does not paint its own Window colour, and the white ground
    // behind the symbol would be missing.
    pannello->setAutoFillBackground(true);
    auto* vp = new QVBoxLayout(pannello);
    vp->setContentsMargins(0, 0, 0, 0);
    Image1 = new TImmagine(pannello);
    Image1->setObjectName(QStringLiteral("Image1"));
    vp->addWidget(Image1);
    v->addWidget(pannello);
    auto* b = new QHBoxLayout;
    ButtonCopia = new QPushButton(QStringLiteral("Copia nella ClipBoard"), this);
    ButtonExp = new QPushButton(QStringLiteral("Exp."), this);
    ButtonIniExp = new QPushButton(QStringLiteral("Ini. Exp."), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonCopia->setObjectName(QStringLiteral("ButtonCopia"));
    ButtonExp->setObjectName(QStringLiteral("ButtonExp"));
    ButtonIniExp->setObjectName(QStringLiteral("ButtonIniExp"));
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    for (QPushButton* x : {ButtonCopia, ButtonExp, ButtonIniExp}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them.
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    b->addStretch(1);
    ButtonChiudi->setAutoDefault(false);
    b->addWidget(ButtonChiudi);
    v->addLayout(b);
    connect(ButtonCopia, &QPushButton::clicked, this, [this] { ButtonCopiaClick(); });
    connect(ButtonExp, &QPushButton::clicked, this, [this] { ButtonExpClick(); });
    connect(ButtonIniExp, &QPushButton::clicked, this, [this] { ButtonIniExpClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    // A replaceable member, so that the path can be chosen without opening a real dialog.
    // getSaveFileName returns an empty string when the user cancels.
    ScegliFile = [this](const QString& inizio) {
        return QFileDialog::getSaveFileName(this, QString(), inizio, QStringLiteral("Bitmap (*.bmp)"));
    };
}

// The smallest QR symbol is 21 modules wide: with 4 quiet modules on both sides that is 29, so 290
// pixels at 10 a module.
void TViewQRCodeForm::SettaTesto(const QString& testo) { SettaImmagine(plat::qrImage(testo, 10, 4)); }

// Keeps the image and the label in step. A null image empties the label, and copy and export then
// end in an error message.
void TViewQRCodeForm::SettaImmagine(const QImage& img)
{
    immagine_ = img;
    Image1->setPixmap(QPixmap::fromImage(img));
}

// Reading and storing the path both go through here, so they cannot drift to different settings.
QString TViewQRCodeForm::chiave() const
{
    return ChiaveIniExp.isEmpty() ? QStringLiteral("ViewQRCodeIniExp") : ChiaveIniExp;
}

QString TViewQRCodeForm::PercorsoExp()
{
    // A stored path is returned as it stands, with no check that its folder exists; the export
    // does that. Without a context the default below applies.
    QString percorso = Contesto ? Contesto->ValoreTabX(chiave(), true) : QString();
    if (!percorso.isEmpty()) return percorso;
    const QString nome = NomeFileExp.isEmpty() ? QStringLiteral("QRCode") : NomeFileExp;
    const QFileInfo fi(nome);
    // Drops just the last extension together with its dot: "DDT_12.pdf" has 10 characters, 10 - 3
    // - 1 leaves "DDT_12", and the result ends in "DDT_12.bmp". A name such as "a.b.pdf" becomes
    // "a.b.bmp".
    const QString base = fi.completeSuffix().isEmpty() ? nome : nome.left(nome.size() - fi.suffix().size() - 1);
    return plat::programFolder() + base + QStringLiteral(".bmp");
}

void TViewQRCodeForm::ButtonCopiaClick()
{
    try {
        QClipboard* c = QApplication::clipboard();
        // Thrown to reach the catch below, so that a missing image and a failing copy share one
        // message.
        if (!c || immagine_.isNull()) throw std::runtime_error("nessuna immagine da copiare");
        c->setImage(immagine_);
        plat::messageDlg(QStringLiteral("Copia effettuata"), plat::MsgType::Information, plat::mbOK, 0, this);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Copia fallita\r\n") + QString::fromUtf8(e.what()), plat::MsgType::Error,
                         plat::mbOK, 0, this);
    }
}

void TViewQRCodeForm::ButtonExpClick()
{
    try {
        const QString percorso = PercorsoExp();
        const QString cartella = QFileInfo(percorso).absolutePath();
        // Saving an image creates no folders, so a stored path whose folder has gone gets its own
        // message, naming the folder rather than the file.
        if (!QFileInfo(cartella).isDir()) {
            plat::messageDlg(QStringLiteral("Percorso file Ini. Exp. \"%1\" non trovato").arg(cartella),
                             plat::MsgType::Warning, plat::mbOK, 0, this);
            return;
        }
        // A file that cannot be written is named, never reported as saved.
        if (immagine_.isNull() || !immagine_.save(percorso, "BMP")) {
            plat::messageDlg(QStringLiteral("Impossibile salvare il file \"%1\": verificare i permessi della cartella e "
                                            "che il file non sia in uso").arg(percorso),
                             plat::MsgType::Error, plat::mbOK, 0, this);
            return;
        }
        // Reached only when save() returned true. The format is passed explicitly, so the file
        // holds a bitmap even if the stored path ends in another extension.
        plat::messageDlg(QStringLiteral("File \"%1\" salvato").arg(percorso), plat::MsgType::Information, plat::mbOK, 0,
                         this);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno\r\n\r\n") + QString::fromUtf8(e.what()), plat::MsgType::Error,
                         plat::mbOK, 0, this);
    }
}

void TViewQRCodeForm::ButtonIniExpClick()
{
    try {
        // The dialog starts from the path in use now. This button stores a path and writes no
        // picture; giving up leaves the setting untouched.
        const QString scelto = ScegliFile ? ScegliFile(PercorsoExp()) : QString();
        if (scelto.isEmpty() || !Contesto) return;
        if (!Contesto->SettaValoreTabX(chiave(), scelto, true))
            plat::messageDlg(QStringLiteral("Impossibile memorizzare il percorso \"%1\"").arg(scelto),
                             plat::MsgType::Error, plat::mbOK, 0, this);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno\r\n\r\n") + QString::fromUtf8(e.what()), plat::MsgType::Error,
                         plat::mbOK, 0, this);
    }
}

} // namespace warf
