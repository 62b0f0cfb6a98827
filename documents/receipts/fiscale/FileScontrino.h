#pragma once
// The fiscal printer's command file of a receipt, as pure functions: the
// receipt's rows (with the rate and the printer department of their VAT
// code), its lottery code and the printer's payment key in, the lines of
// the file out; the checks on the rows that stop an issue before anything
// is written; the file's name and bytes. No archive, no widget.
//
// The file, one record a line:
//   =K, =C1, the lottery code, then each row in NRIGA order (an article
//   code as a comment, then its sale or deduction record, or a comment for
//   a row without amount and quantity, and the second part of a long
//   description as a comment), a blank comment, =S, the receipt discount
//   when there is one, the payment.
// A kit of the line editor's explosion (a "<**"/"**>" or "***"/"***" head,
// its members, a "<*>" or "***" closing) is written at its closing: every
// member's description as comments, a blank comment, and one record per
// printer department charging what its members charge (AddebitoRigaScontrino
// summed): the kit's unit amount and quantity when they make that sum to the
// cent, else the sum once, and the kit's code.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace warf {

// One receipt row as the file reads it.
struct TRigaScontrino {
    int NRiga = 0;
    QString CodiceArticolo;
    // A null description counts as one blank.
    QString Descrizione = QStringLiteral(" ");
    double PrezzoUnitario = 0;     // stored without VAT; its sign matters
    double Sconto = 0, Sconto2 = 0, Sconto3 = 0;
    double Quantita = 0;           // QUANTITAINCIFRE
    double Importo = 0;            // IMPORTO
    bool ConCodiceIva = false;     // CODIVA is set
    bool CodiceIvaEsiste = false;  // ... and found in CODIVA
    double Aliquota = 0;
    bool ConReparto = false;       // REPARTOCORRISPETTIVI is not null
    QString Reparto;               // as stored
};

// The VAT-inclusive unit price after the three cascade discounts as the
// receipt's total takes it (PrezzoIvatoRiga rounded to the cent), in
// hundredths of the currency unit, as a positive number.
double PrezzoScontrino(const TRigaScontrino& r);
// What the row charges in the receipt's stored total, in hundredths: its
// ValoreRigaIvata at 2 decimals, negative for a row of negative price.
double AddebitoRigaScontrino(const TRigaScontrino& r);
// The amount the file writes for a price in hundredths: whole hundredths,
// rounded half away from zero, as plain digits.
QString ImportoScontrino(double prezzo);

// Whether the description is a kit head that the file groups (a "<**" head
// with "**>" at 23-25, or a "***" head with "***" there).
bool TestataKitScontrino(const QString& descrizione);

// The checks of the rows, in order: the discounts (with two or more rows
// of negative amount, each after a row of at least its amount), the priced
// rows without VAT code, the VAT codes without printer department (kit
// heads excluded), a kit head with no closing after it. The message of the
// first that fails; empty when the rows may be written.
QString ControllaRigheScontrino(const std::vector<TRigaScontrino>& righe);

// The file's lines (without line ends) for the rows in NRIGA order.
// Exactly one row of negative amount makes a row of negative unit price
// the receipt discount, written after the subtotal. A row of negative
// quantity at a price not negative is a return, written as a deduction of
// its positive quantity. The caller has run ControllaRigheScontrino.
QStringList ComponiFileScontrino(const std::vector<TRigaScontrino>& righe, const QString& codiceLotteria,
                                 const QString& siglaPagamento);

// "SCONTRINO" + yyyymmddhhnnsszzz + ".TXT".
QString NomeFileScontrino(const QDateTime& quando);
// The lines as the printer reads them: each ended by CR LF, in the
// Windows-1252 code page, nothing escaped.
QByteArray TestoFileScontrino(const QStringList& righe);

// The messages of the checks.
namespace testi_scontrino {
QString ScontoSenzaArticolo();
QString RigheSenzaCodiceIva();
QString CodiciIvaSenzaReparto();
QString DistintaSenzaChiusura();
} // namespace testi_scontrino

} // namespace warf
