#pragma once
// The CSV copy of a transport note's rows: one header line of nine titles,
// one line per row, fields joined by ";" with every ";" of a value made
// "," and every line break a blank, each line ended by CR LF, numbers with
// the decimal comma and no thousands separator. The file is written in the
// Windows-1252 code page, as the desktop programs that read it expect.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace warf {

// One row of the file.
struct TTracciatoFile {
    QDate DataDoc;
    QString NumeroDoc, CodiceArticolo, Descrizione;
    double Quantita = 0;
    QString Udm;
    double PrezzoUnitario = 0;
    double Sconto = 0;
    double Importo = 0;
};

QString IntestazioneCSV();
// The discount that turns price x quantity into the amount, in percent
// rounded to four decimals; 0 when price or quantity is (nearly) 0.
double CalcolaScontoRigaCSV(double prezzo, double quantita, double importo);
// The line of a row (without CR LF), prices with `decimali` decimals.
QString RigaDettaglioCSV(const TTracciatoFile& r, int decimali);
// The fields cleaned and joined by ";".
QString UnisciCampiCSV(const QStringList& campi);
// The file's bytes for its lines: Windows-1252, each line ended by CR LF.
QByteArray ContenutoCSV(const QStringList& righe);

} // namespace warf
