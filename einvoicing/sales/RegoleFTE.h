#pragma once
// The rules of the electronic invoice of a sales invoice that need no
// archive: the document type of an invoice type, the country, VAT
// identifier and postal code of a party, the added discount, charge and
// agents' fund lines, the taxes and the total, and the check of the
// instalments against the document total. The composer reads the archive
// and calls these; each is a function of its values.
#include "einvoicing/model/DocumentoFTE.h"

#include <QList>
#include <QString>

namespace warf::fte {

// "N" is the credit note TD04; "TD02", "TD03", "TD05" to "TD09" and "TD16"
// to "TD27" the type of that name; anything else TD01.
TFTE_TipoDocumento TipoDocumentoFattura(const QString& fatturaNotaCredito);

// The party as the archive holds it.
struct SoggettoArchivio {
    QString CodicePaese, PI, PIEstera, Nazione;
};

// The country of a party (also that of its VAT identifier): its country
// code, except for "ES", which the archive also uses for Italians with a
// Spanish identifier: "IT" with an Italian VAT number; without one "ES"
// when the foreign identifier does not begin with "IT" or the country's
// name holds "SPAGNA", else "IT".
QString NazioneSoggetto(const SoggettoArchivio& s);

// A foreign postal code that is not five digits: in front of the address
// (when not empty) and "00000" in its place. Only outside Italy.
void CapEstero(const QString& nazione, QString& cap, QString& indirizzo);

// The summary row the charges go to: the highest rate (the first among
// equals) with `aliquotaPiuAlta`, else the first; -1 for no row.
int RigaSpese(const QList<TFTE_RiepilogoIVA>& riepiloghi, bool aliquotaPiuAlta);

// An added line of quantity 1 and that amount, with the rate and nature of
// the summary row; the row's base grows by the amount.
TFTE_Riga RigaImporto(const QString& descrizione, double importo, TFTE_RiepilogoIVA& riepilogo);

// One discount line per summary row, in summary order: minus the row's base
// times the percentage, rounded to the cent; the bases become net. The
// wording replaces every "<PERCSCONTO>" with the percentage ("##0.00");
// an empty wording gives "SCONTO INCONDIZIONATO <perc> PERCENTO".
QList<TFTE_Riga> RigheScontoInFattura(double percentuale, const QString& dicitura,
                                      QList<TFTE_RiepilogoIVA>& riepiloghi);

// "TC07 - ENASARCO (7,25 %) pari ad un importo di euro 812,40".
QString DescrizioneEnasarco(double percentuale, double importo);

// Each row's tax: base times rate, rounded to the cent half away from zero.
void CalcolaImposte(QList<TFTE_RiepilogoIVA>& riepiloghi);
// The sum of bases and taxes plus the rounding.
double TotaleRiepiloghi(const QList<TFTE_RiepilogoIVA>& riepiloghi, double arrotondamento);

// Whether the instalments add up to the total to the cent (a difference
// below 0.005).
bool TotaleScadenzeCoincide(const QList<double>& rate, double totale);

} // namespace warf::fte
