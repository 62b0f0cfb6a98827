/*
 * Prints or designs a report of a query answer by feeding the dataset to a report job record by
 * record. Both entry points go to the first record, decide whether totals are present, and define
 * variables and fields once before the project opens. The print then walks the records, defining
 * the fields and printing one line for each, and adds a closing totals line when there are totals.
 * The flag dopoUltimo_ and the shared stato_ carry the mode and the running sums between these
 * calls.
 */
#include "query/print/StampaLST.h"

#include "platform/data/NumberText.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <cmath>

#include "platform/data/Dataset.h"
#include "platform/format/Format.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace rp = plat::report;
using plat::FieldType;

TStampaLSTAvanzata::TStampaLSTAvanzata(QWidget* finestra, plat::Dataset& dati,
                                       const std::vector<TColonnaStampa>& colonne, TStatoStampa& stato,
                                       bool vistaRecordSingolo, const QString& workDir)
    : finestra_(finestra), dati_(dati), colonne_(colonne), stato_(stato), vistaRecordSingolo_(vistaRecordSingolo),
      workDir_(workDir)
{
}

void TStampaLSTAvanzata::ReportDefineVariablesLSTAvanzata(rp::ReportJob& job)
{
    job.defineVariable(QStringLiteral("NumeraPagine"), stato_.NumeraPagine ? QStringLiteral("Si") : QStringLiteral("No"),
                       rp::TypeText);
    job.defineVariable(QStringLiteral("Titolo"), stato_.TitoloStampa, rp::TypeText);
    job.defineVariable(QStringLiteral("Note"), stato_.NoteStampa, rp::TypeText);
}

void TStampaLSTAvanzata::ReportDefineFieldsLSTAvanzata(rp::ReportJob& job, bool progettazione)
{
    if (stato_.TipoReportCorrente == 1) {
        job.defineField(QStringLiteral("Descrizione"), QStringLiteral("Riga di prova"), rp::TypeText);
        return;
    }
    // Past the last record, or with an empty answer, the fields are still defined but with empty
    // text, so their names and types stay the same for the whole job.
    const bool corrente = !dopoUltimo_ && !dati_.isEmpty();
    // Dataset fields and print columns are paired by position, so the shorter of the two lists
    // sets the limit.
    const int n = std::min(dati_.fieldCount(), int(colonne_.size()));
    for (int i = 0; i < n; ++i) {
        plat::Field* f = dati_.field(i);
        const FieldType t = colonne_[size_t(i)].Tipo;
        const QString testo = corrente ? f->asString() : QString();
        if (plat::isNumericType(t)) {
            job.defineField(f->fieldName(), testo, rp::TypeNumber);
        } else if (t == FieldType::Boolean) {
            job.defineField(f->fieldName(), corrente && !f->isNull() ? (f->asBoolean() ? QStringLiteral("1") : QStringLiteral("0")) : QString(),
                            rp::TypeBoolean);
        } else if (t == FieldType::Date) {
            // Dates go out as a day count from 30 December 1899: 1 January 1900 becomes 2. Text
            // that does not parse as a date gives an empty field.
            QDate d;
            const bool data = corrente && plat::strToDate(testo, d);
            job.defineField(f->fieldName(), data ? QString::number(QDate(1899, 12, 30).daysTo(d)) : QString(),
                            rp::TypeDateDay);
        } else {
            job.defineField(f->fieldName(), testo, rp::TypeText);
        }
    }
    job.defineField(QStringLiteral("TipoRiga"),
                    dopoUltimo_ && stato_.TotaliPresenti ? QStringLiteral("TOTALI") : QStringLiteral("DETTAGLI"),
                    rp::TypeText);
    if (!stato_.TotaliPresenti) return;
    // TotaliColonna has 256 entries, so later columns get no total.
    for (int i = 0; i < n && i < 256; ++i) {
        const TColonnaStampa& c = colonne_[size_t(i)];
        if (!plat::isNumericType(c.Tipo) || !c.Totali) continue;
        plat::Field* f = dati_.field(i);
        // The designer gets the record's own value, or 0 without one, and the sums stay untouched.
        if (progettazione) {
            job.defineField(QStringLiteral("Totale.") + c.Nome, corrente ? f->asString() : QStringLiteral("0"), rp::TypeNumber);
            continue;
        }
        // Each call adds the current record to the running sum, so a print must define the fields
        // once per record. Values 10 and 5 send 10, then 15; the call after the last record adds
        // nothing and sends 15 again.
        if (corrente && !f->isNull()) stato_.TotaliColonna[size_t(i)] += f->asFloat();
        job.defineField(QStringLiteral("Totale.") + c.Nome, plat::floatToStr(double(stato_.TotaliColonna[size_t(i)])),
                        rp::TypeNumber);
    }
}

void TStampaLSTAvanzata::ProgettaReport(const QString& progetto)
{
    dati_.fetchAll();
    const int posizione = dati_.recNo();
    dati_.first();
    dopoUltimo_ = false;
    stato_.TotaliPresenti = CalcolaTotaliPresenti(colonne_, vistaRecordSingolo_);
    rp::ReportJob job(finestra_);
    ReportDefineVariablesLSTAvanzata(job);
    ReportDefineFieldsLSTAvanzata(job, true);
    job.designer(finestra_, QStringLiteral("Design Lists"), rp::ProjectList, progetto);
    // With an empty dataset or a changed row count the old position may not exist, so it is
    // checked before moving back.
    if (posizione >= 0 && posizione < dati_.recordCount()) dati_.moveTo(posizione);
    stato_.ProgettoPronto = true;
}

bool AvviaStampaLista(rp::ReportJob& job, QWidget* finestra, const QString& progetto, int modo)
{
    const int inizio = job.begin(progetto, rp::ProjectList, modo, QStringLiteral("Stampa in corso..."));
    if (inizio != 0) {
        if (inizio == rp::AnswerFileNotFound)
            plat::messageDlg(QStringLiteral("Attenzione: file ") + progetto + QStringLiteral(" non trovato, impossibile continuare"),
                             plat::MsgType::Warning, plat::mbOK);
        else
            plat::messageDlg(QStringLiteral("Attenzione: il file ") + progetto +
                                 QStringLiteral(" non è un report valido per questa query\r\nSugg.: controllare i campi con totali alla fine."),
                             plat::MsgType::Warning, plat::mbOK);
        return false;
    }
    job.setPrintOption(rp::OptionCopies, rp::OptionHidden);
    return job.printOptionsDialog(finestra, QStringLiteral("Configurazione parametri di stampa")) == 0;
}

bool TStampaLSTAvanzata::StampaReportLstAvanzato(int modo, const QString& progetto)
{
    dati_.disableControls();
    const int posizione = dati_.recNo();
    bool stampato = false;
    try {
        dati_.fetchAll();
        dati_.first();
        dopoUltimo_ = false;
        stato_.TotaliPresenti = CalcolaTotaliPresenti(colonne_, vistaRecordSingolo_);
        if (stato_.TotaliPresenti) stato_.TotaliColonna.fill(0);
        rp::ReportJob job(finestra_);
        ReportDefineVariablesLSTAvanzata(job);
        ReportDefineFieldsLSTAvanzata(job);
        if (AvviaStampaLista(job, finestra_, progetto, modo)) {
            // The definition made before the project opened has already added the first record.
            // Without this second reset a first value of 10 would count as 20.
            if (stato_.TotaliPresenti) stato_.TotaliColonna.fill(0);
            job.print();
            auto stampaCampi = [&] {
                // On a repeat answer a new page is started and the same line is sent again. The
                // fields are not redefined here, because that would add the record to the totals
                // twice.
                int r = job.printFields();
                while (r == rp::AnswerRepeat) {
                    ReportDefineVariablesLSTAvanzata(job);
                    job.print();
                    r = job.printFields();
                }
            };
            while (!dati_.eof() && !dati_.isEmpty()) {
                ReportDefineFieldsLSTAvanzata(job);
                stampaCampi();
                dati_.next();
            }
            if (stato_.TotaliPresenti) {
                dopoUltimo_ = true;
                ReportDefineFieldsLSTAvanzata(job);
                stampaCampi();
            }
            while (job.printFieldsEnd() == rp::AnswerRepeat) {}
            stampato = job.end() == 0;
        }
    } catch (...) {
        // The same restoring as on the normal way out, done before the exception goes on;
        // otherwise the dataset's controls would stay disabled.
        dopoUltimo_ = false;
        if (posizione >= 0 && posizione < dati_.recordCount()) dati_.moveTo(posizione);
        dati_.enableControls();
        stato_.ProgettoPronto = false;
        throw;
    }
    dopoUltimo_ = false;
    if (posizione >= 0 && posizione < dati_.recordCount()) dati_.moveTo(posizione);
    dati_.enableControls();
    // The temporary project is removed even when the options dialog was cancelled, and
    // ProgettoPronto is cleared with it so that the next print does not count on the file.
    QFile::remove(QDir(workDir_).filePath(QStringLiteral("Stampe/ZynTemp.lst")));
    stato_.ProgettoPronto = false;
    return stampato;
}

} // namespace warf
