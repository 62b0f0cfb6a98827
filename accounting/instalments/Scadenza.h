#pragma once
// One instalment of a document, as computed from a payment term or as kept
// in the instalment tables (SCADCLI, SCADFOR, SCADCLIO, SCADFORO), a list of
// them, and one payment term (PAGAMENT) as the computation reads it.
#include <QDate>
#include <QList>
#include <QString>

namespace warf {

struct TScadenza {
    qint16 NUMERORATA = 0;                  // instalment number, from 1
    QDate DATASCADENZA;                     // due date; null when the stored row has none
    double IMPORTORATA = 0;                 // amount (positive also for credit notes)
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
    qint32 ID_GIRO_EFFETTO_A_BANCA = 0;     // registration that handed the bill to the bank (SCADCLI only)
    // Further columns of the stored row, as loaded (0 for a computed one).
    qint32 TIPOPAGAMENTO = 0;               // payment type (TIPIPAG.CODICE)
    bool RAGGRUPPATO = false;               // merged into a grouped instalment
    qint32 CODICEINTRAGGRUPP = 0;           // merged: the grouped one's key; grouped: minus its carrier's key
    qint16 TIPODOC = 0;                     // 1 = credit note, 0 = invoice or order
};

using ArrayOfScadenze = QList<TScadenza>;

// A payment term (one PAGAMENT row); a NULL column reads as 0 or empty.
struct TPagamento {
    qint32 CODICE = 0;
    QString DESCRIZIONE;
    qint16 TIPOPAGAMENTO = 0;
    qint16 DECORRENZA = -1;                 // 0 document date, 1 end of its month, 2 a fixed day of its month
    qint16 GIORNODECORRENZA = 0;            // the day of start rule 2
    bool RICHIEDENCONTOCORRENTE = false;
    double VALOREMINIMORATA = 0;            // below 0.01: no minimum
    qint32 NUMERORATE = 0;
    qint32 MESEESCLUSO1 = 0, MESEESCLUSO2 = 0, MESEESCLUSO3 = 0;           // 1-12; 0 = none
    qint32 TIPOESCLUSIONE1 = 0, TIPOESCLUSIONE2 = 0, TIPOESCLUSIONE3 = 0;  // 0, 1 or 2
    qint32 GIORNOPOSTICIPO1 = 0, GIORNOPOSTICIPO2 = 0, GIORNOPOSTICIPO3 = 0;
    qint32 DIFFGGRATA1DADECORR = 0;         // days to the first instalment; a multiple of 30 counts months
    qint32 INTERVALLOMESITRARATE = 0;       // months between instalments
    bool IVASUPRIMARATA = false;            // the whole VAT on the first instalment
    bool PRIMARATASOLOIVA = false;          // the first instalment is the VAT alone
    QString CONDIZIONIPAGAMENTO;
    QString MODALITAPAGAMENTO;
};

// The start date of a term's instalments from the document date: the date
// itself (rule 0), the end of its month (rule 1), the term's day of its
// month or its end when that day is 0 or less (rule 2); null for any other
// rule. Raises EAvviso naming term and date when the day does not exist.
QDate DecorrenzaPagamento(const TPagamento& p, const QDate& dataDocumento);

// The instalments of a document of `totale` with `iva` of VAT, from the
// start date, each with `banca` as our bank. A count below 1 counts 1; with
// PRIMARATASOLOIVA and one instalment that one is the whole total. The
// amounts add up to the total. Raises EAvviso naming term and date when a
// due date does not exist (a postponement day beyond its month).
ArrayOfScadenze CalcolaRate(const TPagamento& p, qint32 banca, double totale, double iva, const QDate& decorrenza);

} // namespace warf

// Also by their plain names, for the readers outside the namespace (the
// electronic invoice model).
using warf::ArrayOfScadenze;
using warf::TPagamento;
using warf::TScadenza;
