/*
 * Builds the whole text in memory first, so an empty list still replaces the file with an empty
 * one.
 */
#include "framework/util/FileTesto.h"

#include "framework/util/FileIntero.h"

void ScriviRigheFile(const QString& percorso, const QStringList& righe, const QByteArray& fineRiga)
{
    QByteArray contenuto;
    for (const QString& r : righe) contenuto += r.toUtf8() + fineRiga;
    ScriviFileIntero(percorso, contenuto, TSostituzione::Sostituisci);
}
