// The CSV copy of an outgoing transport note, written beside its PDF
// archive and recorded among the note's attachments.
#include "printing/notes/CsvDDT.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <stdexcept>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "framework/util/TestoFTE.h"
#include "platform/db/Statement.h"
#include "printing/notes/StDDTForm.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// Builds the semicolon-separated copy of an outgoing note and files it in the archive.
// CheckGeneraCSV decides whether a copy is due and where it goes, GeneraCSV reads the rows and
// writes the file, and the free functions turn values into fields, fields into lines and lines
// into bytes. The attachment is recorded last, once the file is on disk.
QString IntestazioneCSV()
{
    return UnisciCampiCSV({QStringLiteral("DataDoc"), QStringLiteral("NumeroDoc"), QStringLiteral("CodiceArticolo"),
                           QStringLiteral("Descrizione"), QStringLiteral("Quantita"), QStringLiteral("UDM"),
                           QStringLiteral("PrezzoUnitario"), QStringLiteral("Sconto"), QStringLiteral("Importo")});
}

double CalcolaScontoRigaCSV(double prezzo, double quantita, double importo)
{
    // Guards the division below: a price or quantity under 0.009 in absolute value gives no
    // discount.
    if (std::fabs(prezzo) < 0.009 || std::fabs(quantita) < 0.009) return 0;
    const double x = importo / (prezzo * quantita);
    // Price 10, quantity 3 and amount 27 give x = 0.9 and so a discount of 10. An amount above
    // price x quantity gives a negative discount.
    return Arrotonda(4, 100.0L - 100.0L * x);
}

QString UnisciCampiCSV(const QStringList& campi)
{
    QStringList puliti;
    puliti.reserve(campi.size());
    for (QString c : campi) {
        c.replace(QLatin1Char(';'), QLatin1Char(','));
        // The pair goes first so that it becomes one blank; replacing the single characters first
        // would leave two.
        c.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        c.replace(QLatin1Char('\r'), QLatin1Char(' '));
        c.replace(QLatin1Char('\n'), QLatin1Char(' '));
        puliti << c;
    }
    return puliti.join(QLatin1Char(';'));
}

QString RigaDettaglioCSV(const TTracciatoFile& r, int decimali)
{
    const int d = decimali < 0 ? 0 : decimali;
    // With 2 decimals the quantity pattern is #####0.## and the price pattern #####0.00: optional
    // places for the one, fixed places for the other. With 0 decimals both lose the decimal point.
    const QString fQuantita = d == 0 ? QStringLiteral("#####0") : QStringLiteral("#####0.") + QString(d, QLatin1Char('#'));
    const QString fPrezzo = d == 0 ? QStringLiteral("#####0") : QStringLiteral("#####0.") + QString(d, QLatin1Char('0'));
    // A row with no quantity, such as a line of plain text, leaves quantity and price empty
    // instead of printing zeros. Discount and amount are blanked each on its own zero.
    const bool senzaQuantita = r.Quantita == 0;
    return UnisciCampiCSV(
        {r.DataDoc.isValid() ? r.DataDoc.toString(QStringLiteral("dd/MM/yyyy")) : QString(), r.NumeroDoc, r.CodiceArticolo,
         r.Descrizione, senzaQuantita ? QString() : FormattaNumeroFormato(fQuantita, r.Quantita), r.Udm,
         senzaQuantita ? QString() : FormattaNumeroFormato(fPrezzo, r.PrezzoUnitario),
         r.Sconto == 0 ? QString() : FormattaNumeroFormato(QStringLiteral("##0.0###"), r.Sconto),
         r.Importo == 0 ? QString() : FormattaNumeroFormato(QStringLiteral("#####0.00"), r.Importo)});
}

QByteArray ContenutoCSV(const QStringList& righe)
{
    QByteArray b;
    for (const QString& r : righe) b += CodificaWindows1252(r) + "\r\n";
    return b;
}

void TStDDTForm::GeneraCSV(const QString& file)
{
    TTabXForm* ctx = Contesto();
    const int decimali = int(ModuloDocumenti()->ModuloMagazzino->Decimali);
    QStringList righe{IntestazioneCSV()};
    {
        // The block ends the read transaction before the file is written. The statement is
        // declared after the transaction and is therefore destroyed before it.
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        ImpostaIstruzione(s, QStringLiteral("SELECT T.DATADOCUMENTO, T.NDOCUMENTO, R.CODICEARTICOLO, R.DESCRIZIONE, "
                                            "R.QUANTITAINCIFRE, R.UDM, R.PREZZOUNITARIO, R.IMPORTO FROM RIGHEDDT R "
                                            "JOIN DDT T ON T.ID = R.CODICEDOCUMENTO WHERE R.CODICEDOCUMENTO = :ID ORDER BY R.NRIGA"),
                          {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
        // A note without rows passes the loop untouched and yields a file with the titles alone.
        s.execQuery();
        while (!s.eof()) {
            TTracciatoFile r;
            r.DataDoc = s.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
            r.NumeroDoc = s.fieldByName(QStringLiteral("NDOCUMENTO")).asString();
            r.CodiceArticolo = s.fieldByName(QStringLiteral("CODICEARTICOLO")).asString();
            r.Descrizione = s.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
            r.Quantita = s.fieldByName(QStringLiteral("QUANTITAINCIFRE")).asFloat();
            r.Udm = s.fieldByName(QStringLiteral("UDM")).asString();
            r.PrezzoUnitario = s.fieldByName(QStringLiteral("PREZZOUNITARIO")).asFloat();
            r.Importo = s.fieldByName(QStringLiteral("IMPORTO")).asFloat();
            r.Sconto = CalcolaScontoRigaCSV(r.PrezzoUnitario, r.Quantita, r.Importo);
            righe << RigaDettaglioCSV(r, decimali);
            s.next();
        }
        s.close();
    }
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an earlier file at this path as it was. The exception is turned into a message by
    // CheckGeneraCSV.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(ContenutoCSV(righe)) < 0 || !f.commit())
        throw std::runtime_error(f.errorString().toStdString());
}

void TStDDTForm::CheckGeneraCSV()
{
    // The copy belongs to outgoing notes in the first layout, and needs both an archived PDF path
    // and its own setting at "1".
    if (Carico || ModalitaStampa2 || IDPercorsoPDF.isEmpty() || tabX("AbilitaGenCSVDDT") != QLatin1String("1")) return;
    TImpostazioniArchivio imp = ImpostazioniArchivio();
    // Changes the local copy of the settings: past the test above, the CSV is written whatever the
    // archive's own switch says.
    imp.Abilitato = true;
    const TPoliticaArchivio& p = PoliticaArchivioCSVDDT();
    const TDocumentoArchivio d = DocumentoArchivio(imp.RegolaNome);
    const TPercorsoArchivio dove = ComponiPercorsoArchivio(Contesto(), p, imp, d);
    if (!dove.Valido()) return;
    try {
        GeneraCSV(dove.Percorso);
    } catch (const std::exception&) {
        Errore(QStringLiteral("Fallita creazione file CSV \"") + dove.Percorso + QStringLiteral("\""));
        // Leaves before the registration, so no attachment points at a file that was not written.
        return;
    }
    RegistraFileArchivio(Contesto(), p, dove, d);
}

} // namespace warf
