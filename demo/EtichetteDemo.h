#pragma once
// The demo's parcel labels: the report library's sheet of four address
// labels and the label printers' templates (address script, the note's QR
// label) in the program's Report folder.
#include <QString>

namespace warfdemo {

// Writes bin/Report/Etichet.LBL, EticIndCli.TXT, ETICDDT.TXT and
// ETICDDTCAR.TXT when missing.
void CaricaEtichetteDemo(const QString& cartellaBin);

} // namespace warfdemo
