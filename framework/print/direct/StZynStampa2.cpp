/*
 * Prints, previews or exports a report straight from two tables, Testate and Righe, by driving a
 * ReportJob. The tables are tied by the IDTestata column: it is defined first, the tables are then
 * opened, and new records get their number through the handlers set in the constructor. A run
 * declares every name with its type, begins the job, then walks the headers and sends the current
 * values before each print call. In label mode (Modalita 2) a header is one label and the rows
 * stay out; otherwise each header is followed by its rows and running sums. The layout editor uses
 * the same declarations.
 */
#include "framework/print/direct/StZynStampa2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "framework/print/direct/StampaZynComunicazioneForm.h"
#include "platform/report/ReportEngine.h"

namespace warf {

namespace rp = plat::report;

namespace {

// The link between a header and its rows. It is skipped, in any letter case, when values go to the
// report, so a layout can't use it.
const QString kIDTestata = QStringLiteral("IDTestata");

// A field's text and engine type: integers and numbers numeric, dates
// "yyyymmdd", times "hh:nn:ss", date-times "dd/mm/yyyy hh:nn:ss", the rest
// text; a null field (or a table at its end) the empty text.
std::pair<QString, int> valoreCampo(plat::Dataset& ds, plat::Field& f)
{
    const std::uint8_t tipo = TipoCampoZyn(f.dataType());
    // With no records at all the field isn't asked for its value. The type is still returned, so a
    // name declared from an empty table is known to the engine as number, date or text.
    const bool vuoto = ds.eof() && ds.isEmpty() ? true : f.isNull();
    switch (tipo) {
    case 2: case 3:
        return {vuoto ? QString() : QString::number(f.asInt64()), rp::TypeNumber};
    // Up to 15 significant digits, without trailing zeros: 1234.50 gives "1234.5", and 0.1 + 0.2
    // gives "0.3". From 1e15 upwards the text turns to exponent form.
    case 6: case 8:
        return {vuoto ? QString() : QString::number(f.asFloat(), 'g', 15), rp::TypeNumber};
    case 9:
        return {vuoto ? QString() : f.asDate().toString(QStringLiteral("yyyyMMdd")), rp::TypeDate};
    case 10:
        return {vuoto ? QString() : f.value().toTime().toString(QStringLiteral("hh:mm:ss")), rp::TypeText};
    case 11:
        return {vuoto ? QString() : f.asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), rp::TypeText};
    default:
        return {vuoto ? QString() : f.asString(), rp::TypeText};
    }
}

// The same conversion for a constant, which is a TStZynDato and not a table field. Keep the two
// switches alike, or a constant and a field of one type would print differently.
std::pair<QString, int> valoreDato(const TStZynDato& d)
{
    // The top bit of the type code is dropped before the choice: 131 counts as 3, an integer.
    const std::uint8_t tipo = d.TipoDato().Tipo & 0x7f;
    const bool vuoto = d.Nullo();
    switch (tipo) {
    case 2: case 3: return {vuoto ? QString() : QString::number(d.Intero()), rp::TypeNumber};
    case 6: case 8: return {vuoto ? QString() : QString::number(d.Numero(), 'g', 15), rp::TypeNumber};
    case 9: return {vuoto ? QString() : d.Data().toString(QStringLiteral("yyyyMMdd")), rp::TypeDate};
    case 10: return {vuoto ? QString() : d.Ora().toString(QStringLiteral("hh:mm:ss")), rp::TypeText};
    case 11: return {vuoto ? QString() : d.DataOra().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), rp::TypeText};
    default: return {vuoto ? QString() : d.Testo(), rp::TypeText};
    }
}

// "/tmp/x" becomes "/tmp/x/". An empty folder stays empty, since adding the separator would turn
// it into the root.
QString conSeparatore(QString cartella)
{
    if (!cartella.isEmpty() && !cartella.endsWith(QLatin1Char('/')) && !cartella.endsWith(QLatin1Char('\\')))
        cartella += QLatin1Char('/');
    return cartella;
}

} // namespace

// An owner that is a widget also becomes the parent of the dialogs; with any other owner finestra_
// is null.
TStZynStampa2::TStZynStampa2(QObject* owner) : QObject(owner), finestra_(qobject_cast<QWidget*>(owner))
{
    // A new header is numbered after the ones already there; a new row
    // belongs to the header being written, else the current one, else 1.
    Testate.onNewRecord = [](plat::Dataset& t) {
        if (plat::Field* f = t.findField(kIDTestata)) f->setValue(t.recordCount() + 1);
    };
    // The link is taken when the row is created, so a header must be started before its own rows.
    Righe.onNewRecord = [this](plat::Dataset& r) {
        plat::Field* f = r.findField(kIDTestata);
        if (!f) return;
        QVariant id;
        if (plat::Field* ft = Testate.active() ? Testate.findField(kIDTestata) : nullptr) {
            if (Testate.isEditing() || !Testate.isEmpty()) id = ft->value();
        }
        f->setValue(id.isValid() && !id.isNull() ? id : QVariant(1));
    };
}

TStZynStampa2::~TStZynStampa2() = default;

void TStZynStampa2::DefinisciIDTestata()
{
    Testate.addField(kIDTestata, plat::FieldType::Integer);
    Righe.addField(kIDTestata, plat::FieldType::Integer);
}

void TStZynStampa2::CreaDataSet()
{
    Testate.open();
    Righe.open();
    // The sums are laid out from the fields Righe has now; a numeric field added later has none
    // until Prepara runs again.
    Sommatorie.Prepara(Righe);
}

void TStZynStampa2::DefinisciCostanti(rp::ReportJob& job)
{
    for (int i = 0; i < Costanti.Conteggio(); ++i) {
        const TStZynDato& d = Costanti.Voce(i);
        const auto v = valoreDato(d);
        // A constant named Anno is known to the layout as "Costanti.Anno", so it can't clash with
        // a header field called Anno.
        job.defineVariable(QStringLiteral("Costanti.") + d.TipoDato().Nome, v.first, v.second);
    }
}

void TStZynStampa2::DefinisciCampiTestata(rp::ReportJob& job)
{
    for (int i = 0; i < Testate.fieldCount(); ++i) {
        plat::Field* f = Testate.field(i);
        if (f->fieldName().compare(kIDTestata, Qt::CaseInsensitive) == 0) continue;
        const auto v = valoreCampo(Testate, *f);
        job.defineVariable(f->fieldName(), Testate.eof() && Testate.recNo() < 0 ? QString() : v.first, v.second);
    }
}

// Rows go out as fields and headers as variables: printFields prints from the former, so they must
// be defined again before each row.
void TStZynStampa2::DefinisciCampiRiga(rp::ReportJob& job)
{
    for (int i = 0; i < Righe.fieldCount(); ++i) {
        plat::Field* f = Righe.field(i);
        if (f->fieldName().compare(kIDTestata, Qt::CaseInsensitive) == 0) continue;
        const auto v = valoreCampo(Righe, *f);
        job.defineField(f->fieldName(), Righe.recNo() < 0 ? QString() : v.first, v.second);
    }
}

// Parziali restarts at each header, Totali runs through the whole print. With rows 10 and 5 under
// one header and 7 under the next, Parziali shows 10, 15, 7 and Totali 10, 15, 22.
void TStZynStampa2::DefinisciSommatorie(rp::ReportJob& job)
{
    for (int i = 0; i < Sommatorie.Conteggio(); ++i) {
        const TStZynSommatoria& s = Sommatorie.Voce(i);
        job.defineField(QStringLiteral("Somme.Parziali.") + s.Campo, QString::number(s.Parziale, 'g', 15), rp::TypeNumber);
        job.defineField(QStringLiteral("Somme.Totali.") + s.Campo, QString::number(s.Totale, 'g', 15), rp::TypeNumber);
    }
}

void TStZynStampa2::DefinisciCampi(rp::ReportJob& job)
{
    // The print loop in EseguiStampa has no rewind of its own: it starts from the header this call
    // leaves current.
    if (Testate.active()) Testate.first();
    if (Costanti.Conteggio() > 0) DefinisciCostanti(job);
    // More than one field means something besides IDTestata to declare.
    if (Testate.fieldCount() > 1) DefinisciCampiTestata(job);
    if (Modalita != 2 && Righe.fieldCount() > 1) DefinisciCampiRiga(job);
    if (Sommatorie.Conteggio() > 0) DefinisciSommatorie(job);
}

// One step of the progress window: false when the user asked to stop.
bool TStZynStampa2::avanza(TStampaZynComunicazioneForm* f, int& conteggio, int totale)
{
    // Without a progress window there is nothing to count and no way to stop from here. With 3
    // steps the values are 33, 67 and 100; a total of 0 gives 100 and avoids the division.
    if (!f) return true;
    if (f->Annullato()) return false;
    ++conteggio;
    const int valore = totale > 0 ? int(std::lround(conteggio * 100.0 / totale)) : 100;
    f->Avanzamento(valore);
    if (OnAvanzamento) OnAvanzamento(*f, valore);
    return true;
}

// False means the user cancelled or the engine or target folder refused; a missing report file
// throws instead. The job and the progress window are owned by local pointers, so every early
// return frees them.
bool TStZynStampa2::EseguiStampa(int azione, const QString& fileExport, bool mostraRisultato)
{
    // A record still being written is stored first, so that it is counted and printed with the
    // others.
    if (Testate.isEditing()) Testate.post();
    if (Righe.isEditing()) Righe.post();
    if (!QFileInfo::exists(Report)) throw ErroreStampaDiretta(QStringLiteral("Report \"") + Report + QStringLiteral("\" non trovato"));

    auto job = std::make_unique<rp::ReportJob>(finestra_);
    std::unique_ptr<TStampaZynComunicazioneForm> avanzamento;
    DefinisciCampi(*job);

    int destinazione = 0;
    if (azione == 2) {
        destinazione = rp::DestPrinter;
    } else if (azione == 3) {
        destinazione = rp::DestPreview;
        if (!DirectoryAnteprima.isEmpty()) {
            // This changes the member itself: it keeps the added separator after the run, or is
            // emptied when the folder doesn't exist.
            DirectoryAnteprima = conSeparatore(DirectoryAnteprima);
            if (QFileInfo(DirectoryAnteprima).isDir()) job->setPreviewFolder(DirectoryAnteprima);
            else DirectoryAnteprima.clear();
        }
    } else if (azione == 7) {
        destinazione = rp::DestExport;
        if (!fileExport.isEmpty() && !QFileInfo(fileExport).absoluteDir().exists()) return false;
    }

    if (job->begin(Report, tipoProgetto(), destinazione, Titolo) != rp::AnswerOk) return false;
    if (!Stampante.isEmpty()) job->setPrinterName(Stampante.section(QLatin1Char(','), 0, 0).trimmed());

    if ((azione == 2 || azione == 3) && MostraOpzioniStampa) {
        job->setPrintOption(rp::OptionCopies, rp::OptionHidden);
        job->setPrintOption(rp::OptionStartPage, rp::OptionHidden);
        if (job->printOptionsDialog(finestra_, Titolo) == rp::AnswerCancelled) return false;
    } else if (azione == 7) {
        const QFileInfo fi(fileExport);
        job->setPrintOptionString(rp::OptionStringExportFormat, QStringLiteral("PDF"));
        // The engine takes folder and name apart: "/tmp/a/b.pdf" is sent as "/tmp/a/" and "b.pdf".
        job->setExportParameter(1, QStringLiteral("PDF"), QStringLiteral("Export.Path"), conSeparatore(fi.absolutePath()));
        job->setExportParameter(1, QStringLiteral("PDF"), QStringLiteral("Export.File"), fi.fileName());
        job->setExportParameter(1, QStringLiteral("PDF"), QStringLiteral("Export.Quiet"), QStringLiteral("1"));
        job->setExportParameter(1, QStringLiteral("PDF"), QStringLiteral("Export.ShowResult"),
                                mostraRisultato ? QStringLiteral("1") : QStringLiteral("0"));
        job->setExportParameter(1, QStringLiteral("PDF"), QStringLiteral("PDF.JPEGQuality"), QStringLiteral("0"));
    }

    if (MostraAvanzamento) {
        avanzamento = std::make_unique<TStampaZynComunicazioneForm>(finestra_);
        avanzamento->TitoloComunicazione(Titolo);
        avanzamento->AzioneComunicazione(azione == 2   ? QStringLiteral("Stampa in corso")
                                         : azione == 3 ? QStringLiteral("Anteprima in corso")
                                                       : QStringLiteral("Export in corso"));
        avanzamento->show();
    }

    // Constants don't change between headers, so once before the loop is enough.
    if (Costanti.Conteggio() > 0) DefinisciCostanti(*job);
    const bool etichette = Modalita == 2;
    // The rows of each header, in their order (the index on IDTestata).
    std::map<qint64, std::vector<int>> righeDi;
    int totale = 0;
    if (etichette) {
        totale = Testate.recordCount();
    } else {
        // All rows are loaded before counting, since both the total and the grouping below go by
        // record number. Rows with IDTestata 1, 2, 1 give 1: {0, 2} and 2: {1}. Without the column
        // everything falls under 1, the same default the headers use.
        Righe.fetchAll();
        totale = Righe.recordCount();
        const int colId = Righe.fieldIndex(kIDTestata);
        for (int r = 0; r < Righe.recordCount(); ++r)
            righeDi[colId >= 0 ? Righe.rowValue(r, colId).toLongLong() : 1].push_back(r);
    }
    Sommatorie.Azzera();
    const bool conSomme = Sommatorie.Conteggio() > 0;
    int conteggio = 0;
    TStampaZynComunicazioneForm* f = avanzamento.get();

    const int colIdTestata = Testate.fieldIndex(kIDTestata);
    while (!(Testate.eof() || Testate.isEmpty())) {
        if (etichette && !avanza(f, conteggio, totale)) return false;
        DefinisciCampiTestata(*job);
        if (conSomme) Sommatorie.AzzeraParziali();
        if (etichette) {
            if (job->print() == rp::AnswerCancelled) return false;
            Testate.next();
            continue;
        }
        int esito;
        // Repeat asks for the same call again; the rows start only once the engine gives another
        // answer.
        do { esito = job->print(); } while (esito == rp::AnswerRepeat);
        if (esito == rp::AnswerCancelled) return false;
        const qint64 id = colIdTestata >= 0 ? Testate.field(colIdTestata)->asInt64() : 1;
        // A header without rows gets an empty list here and the loop is skipped.
        for (int r : righeDi[id]) {
            Righe.moveTo(r);
            if (!avanza(f, conteggio, totale)) return false;
            DefinisciCampiRiga(*job);
            if (conSomme) {
                // Added before the sums are defined, so they include the row about to print, and
                // outside the repeat loop, so a row sent twice is summed once.
                Sommatorie.Accumula(Righe);
                DefinisciSommatorie(*job);
            }
            esito = job->printFields();
            // Repeat here means the row must be sent again: print() runs first, then printFields
            // with the same values still defined. Any other answer from print() except Ok ends the
            // retries.
            while (esito == rp::AnswerRepeat) {
                esito = job->print();
                if (esito == rp::AnswerRepeat || esito == rp::AnswerOk) esito = job->printFields();
            }
            if (esito == rp::AnswerCancelled) return false;
        }
        Testate.next();
    }
    // Closes the list, again for as long as the engine asks; it also runs when there were no
    // headers.
    if (!etichette)
        while (job->printFieldsEnd() == rp::AnswerRepeat) {}
    // The pages go to their destination; a destination that refuses them
    // (no printer, a file that cannot be written) is a failed run.
    return job->end() == rp::AnswerOk;
}

bool TStZynStampa2::EditaReport()
{
    Sommatorie.Prepara(Righe);
    auto job = std::make_unique<rp::ReportJob>(finestra_);
    // A path that doesn't exist opens the file choice, where a new layout may be named. Leaving it
    // without a choice counts as success; a chosen path stays in Report.
    if (!QFileInfo::exists(Report)) {
        QString percorso = Report;
        if (rp::ReportJob::selectProjectFile(finestra_, Titolo, tipoProgetto() | rp::ProjectAllowNew, percorso) != rp::AnswerOk)
            return true;
        Report = percorso;
    }
    DefinisciCampi(*job);
    job->designer(finestra_, Titolo, tipoProgetto(), Report);
    bool esito = true;
    // Files left beside the layout are removed after editing: for "elenco.lst" in list mode these
    // are "elenco.lsp", "elenco.lsv" and "elenco.~lst". The result is false only when one exists
    // and can't be deleted.
    const QStringList estensioni = Modalita == 2 ? QStringList{QStringLiteral(".lbp"), QStringLiteral(".lbv"), QStringLiteral(".~lbl")}
                                                 : QStringList{QStringLiteral(".lsp"), QStringLiteral(".lsv"), QStringLiteral(".~lst")};
    const QFileInfo fi(Report);
    for (const QString& e : estensioni) {
        const QString laterale = fi.dir().filePath(fi.completeBaseName() + e);
        if (QFileInfo::exists(laterale) && !QFile::remove(laterale)) esito = false;
    }
    return esito;
}

} // namespace warf
