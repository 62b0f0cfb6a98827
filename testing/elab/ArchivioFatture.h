#pragma once
// The archive of the tests of documents made from transport notes: the
// processing archive with an invoice line "FT1" (types "FTV", and "NCV"
// marked as credit notes) and a purchase-invoice line "FCAR1" (type "FTA"),
// into which the note lines "DDT1" and "DCAR1" flow (LINEADESTINAZIONE);
// the payment 3 with a payment discount of 3; the customer "1000" with
// a customer discount of 10. Helpers read and change single columns, list a
// document's rows and make statements fail through triggers.
#include <QString>
#include <QStringList>

#include "testing/elab/ArchivioElab.h"

namespace testing_support {

class ArchivioFatture : public ArchivioElab {
protected:
    void SetUp() override;

    // A header of the table (FATTURE or FATTURECAR) on its line, dated
    // 01/08/2024 and numbered "0001", as the header step leaves it; its ID.
    qint64 documento(const QString& tabella = QStringLiteral("FATTURE"));
    // "UPDATE tabella SET assegnazioni WHERE ID = id", committed.
    void aggiorna(const QString& tabella, qint64 id, const QString& assegnazioni);
    // A column of the row as text, "<NULL>" for NULL (numbers with a comma).
    QString campo(const QString& tabella, qint64 id, const QString& colonna);
    // The rows of a document (RIGHE or RIGHEFATTURECAR), in order, each as
    // "NRIGA|DESCRIZIONE" with "<NULL>" for a NULL description.
    QStringList righe(const QString& tabella, qint64 id);
    // A value of the rows of a document, by row number.
    QString campoRiga(const QString& tabella, qint64 id, int nriga, const QString& colonna);
    // Makes `evento` ("INSERT", "UPDATE", "DELETE") on the table fail where
    // `condizione` (on NEW or OLD) holds.
    void guasto(const QString& tabella, const QString& evento, const QString& condizione = QStringLiteral("1 = 1"));
};

} // namespace testing_support
