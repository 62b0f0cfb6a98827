#pragma once
// The archive of the whole-order copy tests: the order-row transfer archive
// with helpers that write a committed customer order of two rows (ART1 2 at
// 10, ART2 1 at 5), read one column of a header and list a document's rows.
#include <QString>
#include <QStringList>

#include "testing/elab/ArchivioRiporto.h"

namespace testing_support
{

class ArchivioRiportoTutto : public ArchivioRiporto
{
protected:
    // A customer order of line "OCE" with the destination of ordineCliente
    // (cleared when `destinazionePropria` is false), the notes given, the
    // two rows, committed through the processing module; the main
    // transaction is then started again. Its ID.
    qint64 ordineImpegnato(const QString& note = QString(), bool destinazionePropria = true);
    // One column of a row of `tabella` by ID as text, "<NULL>" for NULL.
    QString colonna(const QString& tabella, qint64 id, const QString& colonna);
    // The rows of a document as "NRIGA|CODICEARTICOLO|DESCRIZIONE|RIFMOVORD"
    // in row order (NULL as empty).
    QStringList righeDoc(const QString& tabella, const QString& chiave, qint64 id);
    // The order movements of the order, by row number.
    QList<qint64> movimentiOrdine(qint64 ordine);
};

} // namespace testing_support
