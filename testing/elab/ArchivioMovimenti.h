#pragma once
// The archive of the stock-movement tests: the processing archive with
// causals that move the present quantity ("VEN" -1 and sold, "ACQ" +1 and
// bought, the pre-unload "PRV" and pre-load "PRC"), the pre-movement causals
// on the note types, a warehouse 12 "Negozio" linked to the outgoing-note
// line "DDT1", the invoice lines "FT1" / "FTA1" (types "FTV" / "FTA") and the
// receipt line "CO1" (type "COR") with their causals, and a serial register.
// The first outgoing note made here has ID 9.
#include <QDate>
#include <QString>

#include "testing/elab/ArchivioElab.h"

namespace testing_support {

class ArchivioMovimenti : public ArchivioElab {
protected:
    void SetUp() override;

    // A row of any row table (`tabella`, document key column `chiave`):
    // code (empty: NULL), quantity and price; the other columns are set by
    // `altre` ("SCONTO = 10, NOTE = '...'"), given in SQL.
    void rigaDoc(const QString& tabella, const QString& chiave, qint64 id, int nriga, const QString& codice,
                 double quantita, double prezzo, const QString& altre = QString());
    void rigaNota(qint64 id, int nriga, const QString& codice, double quantita, double prezzo,
                  const QString& altre = QString())
    {
        rigaDoc(QStringLiteral("RIGHEDDT"), QStringLiteral("CODICEDOCUMENTO"), id, nriga, codice, quantita, prezzo, altre);
    }
    // A header of the table on the line and type given, customer "1000"
    // and supplier "2000", number "7", date 01/07/2024; its ID.
    qint64 testata(const QString& tabella, const QString& generatore, const QString& linea, const QString& tipo);

    // Movements of the document (by id and line), and one column of the
    // first of them in row order.
    int movimenti(qint64 id, const QString& linea = QStringLiteral("DDT1"));
    QString movimento(qint64 id, const QString& colonna, const QString& linea = QStringLiteral("DDT1"), int nriga = 0);
    // The present quantity of the article's progressive in the warehouse (0
    // when it has none).
    double presente(int magazzino, const QString& codice);
};

} // namespace testing_support
