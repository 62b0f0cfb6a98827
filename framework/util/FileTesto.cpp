#include "framework/util/FileTesto.h"

#include "framework/util/ErroreIO.h"

#include <QFile>

void ScriviRigheFile(const QString& percorso, const QStringList& righe, const QByteArray& fineRiga)
{
    QByteArray contenuto;
    for (const QString& r : righe) contenuto += r.toUtf8() + fineRiga;
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroreIO(QStringLiteral("Impossibile creare il file %1: %2").arg(percorso, file.errorString()));
    if (file.write(contenuto) != contenuto.size() || !file.flush()) {
        const QString errore = file.errorString();
        file.close();
        QFile::remove(percorso);
        throw ErroreIO(QStringLiteral("Impossibile scrivere il file %1: %2").arg(percorso, errore));
    }
    file.close();
}
