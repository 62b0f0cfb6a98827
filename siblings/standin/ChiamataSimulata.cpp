/*
 * Logs a simulated call, then blocks the caller in a modal window; when the folder or log file is
 * unavailable, the window still appears.
 */
#include "siblings/standin/ChiamataSimulata.h"

#include <dlfcn.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Form.h"

namespace siblings {

namespace {

// Asks the dynamic loader which loaded file contains the address; an empty result means it found
// none.
QString cartellaLibreria(const void* indirizzo)
{
    Dl_info info{};
    if (!dladdr(indirizzo, &info) || !info.dli_fname) return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

void ChiamataSimulata(const void* indirizzo, const QString& libreria, const QString& funzione, const QStringList& argomenti)
{
    const QString cartella = cartellaLibreria(indirizzo);
    if (!cartella.isEmpty()) {
        // The file closes with this block, so the line is written out before the window starts
        // waiting.
        QFile log(cartella + QLatin1Char('/') + libreria + QStringLiteral(".log"));
        if (log.open(QIODevice::Append | QIODevice::Text))
            log.write((QStringList{funzione} + argomenti).join(QLatin1Char('\t')).toUtf8() + '\n');
    }
    // Lives on the stack and owns the widgets below, which are destroyed with it on return.
    plat::Dialog f;
    f.setWindowTitle(libreria);
    auto* l = new QVBoxLayout(&f);
    auto* testo = new QLabel(funzione + QLatin1Char('(') + argomenti.join(QStringLiteral(", ")) + QLatin1Char(')'), &f);
    testo->setObjectName(QStringLiteral("LabelChiamata"));
    l->addWidget(testo);
    auto* ok = new QPushButton(QStringLiteral("OK"), &f);
    l->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &f, [&f] { f.setModalResult(plat::mrOk); });
    f.showModal();
}

} // namespace siblings
