#pragma once
// One instalment of a document, as computed from a payment term or as kept
// in the instalment tables (SCADCLI, SCADFOR), and a list of them.
#include <QDate>
#include <QList>
#include <QString>

struct TScadenza {
    qint16 NUMERORATA = 0;                  // instalment number, from 1
    QDate DATASCADENZA;                     // due date; null when none
    double IMPORTORATA = 0;                 // amount
    qint32 CODICEINTERNO = 0;               // key of the stored row; 0 for a computed one
    qint32 CODICENSBANCA = 0;               // our bank that collects or pays it; 0 = none
    bool EMESSARICHIESTAPAGAMENTO = false;  // a payment request (bank receipt) was issued
    qint16 PAGATO = 0;                      // 0 to pay, 1 paid, 2 unpaid bill, 3 unpaid bill paid
    bool CONTABILIZZATO = false;            // posted to the ledger
    qint32 ID_CONTABILIZZATO = 0;           // the registration that posted it
    bool CONTABILIZZATO_INS = false;        // the unpaid bill was posted
    qint32 ID_CONTABILIZZATO_INS = 0;
    bool CONTABILIZZATO_PAGINS = false;     // the later payment of the unpaid bill was posted
    qint32 ID_CONTABILIZZATO_PAGINS = 0;
    QString NOTE;
    qint32 ID_GIRO_EFFETTO_A_BANCA = 0;     // registration that handed the bill to the bank
};

using ArrayOfScadenze = QList<TScadenza>;
