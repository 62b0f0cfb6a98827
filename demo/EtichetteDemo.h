#pragma once
// The demo's parcel labels: the report library's sheet of four address
// labels and the label printers' templates (address script, the note's QR
// label, the orders' QR and notes labels), the article labels' raw templates and the report library's
// article and shelf layouts in the program's Report folder.
#include <QString>

namespace warfdemo {

// Writes bin/Report/Etichet.LBL, EticIndCli.TXT, ETICDDT.TXT, CARTONIVYK.TXT,
// ETICDDTCAR.TXT, StEticArt13.TXT, StEticArt20.TXT, StEtic2DArt13.TXT,
// StEtArt.LBL, EticScaEAN.LBL and the orders' ETICORDCLI.TXT, ETICORDFOR.TXT
// and ETICNOTEORDCLI.TXT, and the reprint's RistampaBarcode23.txt when missing.
void CaricaEtichetteDemo(const QString& cartellaBin);

} // namespace warfdemo
