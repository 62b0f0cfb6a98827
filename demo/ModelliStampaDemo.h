#pragma once
// The report library's layouts of the demo in the program's Report folder:
// the writer they share, and the invoices' layouts (sales, accompanying and
// purchase) with the customer or supplier, the rows, the VAT summary, the
// totals and the instalments.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace warfdemo {

// Writes each file of bin/Report that is missing; a file there is left as
// it is (it may have been edited).
void ScriviModelliMancanti(const QString& cartellaBin, const std::vector<std::pair<QString, QByteArray>>& modelli);

// Column n of a list layout: its field, title and width; a number is
// aligned right with two decimals; a condition ("NAME='1'") prints it only
// where it holds.
QByteArray ColonnaModello(int n, const char* campo, const char* titolo, int larghezza, bool numero = false,
                          const char* condizione = nullptr);

// DOC.LST, DOCACC.LST and DOCCAR.LST when missing.
// Writes bin/Report/CORRISP.LST, the retail receipt's layout, when missing.
void CaricaStampaCorrDemo(const QString& cartellaBin);
void CaricaStampaFattureDemo(const QString& cartellaBin);

} // namespace warfdemo
