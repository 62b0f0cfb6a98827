/*
 * Carries out one print action on the data held by StampaKwel: preview, printing, layout editing,
 * export to a file or mail. Esegui is the entry point; it settles the action, checks the layout
 * and calls the method for it. Preview, printer and PDF share one path: layout() picks or builds
 * the layout, a ReportJob is begun with it, Riempi feeds it the data and end() finishes it.
 * Spreadsheet and CSV output bypass the job and write the data directly. Riempi needs a job that
 * has already begun, because it asks the job for its layout.
 */
#include "siblings/kwel/StampaKwel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QUrl>
#include <stdexcept>

#include "platform/files/PrivateTemp.h"
#include "platform/format/Format.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/Spreadsheet.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "siblings/kwel/FinestraKwel.h"
#include "siblings/kwel/MailKwel.h"

namespace kwel {

namespace rp = plat::report;

namespace {

// A path as the module writes it ("Report\X.LST", relative to the program
// folder), found without regard to case.
QString trovaFile(QString percorso)
{
    percorso = percorso.trimmed();
    if (percorso.isEmpty()) return QString();
    percorso.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(percorso).isRelative()) percorso = plat::programFolder() + percorso;
    // The path as given is tried first; the folder walk below runs only when that fails.
    if (QFileInfo(percorso).isFile()) return percorso;
    const QStringList parti = percorso.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString corrente = percorso.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (int i = 0; i < parti.size(); ++i) {
        // Walks down one folder at a time, taking an exact name if there is one and else the first
        // entry that differs only in case. With "Report/X.LST" on disk, "report/x.lst" first
        // resolves to "Report" and then to "X.LST". A part without a match ends the search with an
        // empty path.
        QDir d(corrente.isEmpty() ? QStringLiteral(".") : corrente);
        QString trovato;
        if (d.exists(parti.at(i))) trovato = parti.at(i);
        else
            for (const QString& e : d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
                if (e.compare(parti.at(i), Qt::CaseInsensitive) == 0) { trovato = e; break; }
        if (trovato.isEmpty()) return QString();
        corrente = corrente.isEmpty() || corrente.endsWith(QLatin1Char('/')) ? corrente + trovato : corrente + QLatin1Char('/') + trovato;
    }
    // The walk also accepts folders, so the last part still has to prove to be a file.
    return QFileInfo(corrente).isFile() ? corrente : QString();
}

QString testoVisibile(const QVariant& v)
{
    // Null values become empty text here, before a conversion could turn them into a zero.
    if (v.isNull() || !v.isValid()) return QString();
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: return plat::floatToStr(v.toDouble());
    case QMetaType::QDate: return plat::dateToStr(v.toDate());
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    default: return v.toString();
    }
}

void mostraErrore(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

} // namespace

std::pair<QString, int> TestoMotore(const QVariant& v, bool numerico)
{
    // An empty value has no type of its own to go by, so the column's flag decides it. For other
    // values the flag is not used: text in a numeric column goes out as text.
    if (v.isNull() || !v.isValid()) return {QString(), numerico ? rp::TypeNumber : rp::TypeText};
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return {QString::number(v.toLongLong()), rp::TypeNumber};
    case QMetaType::Double: case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 goes out as "0.3", not
        // "0.30000000000000004". QString::number writes a point as decimal sign whatever the
        // locale.
        return {QString::number(v.toDouble(), 'g', 15), rp::TypeNumber};
    case QMetaType::QDate:
        return {v.toDate().toString(QStringLiteral("yyyyMMdd")), rp::TypeDate};
    default:
        return {testoVisibile(v), rp::TypeText};
    }
}

QString StampaKwel::fileReport() const { return trovaFile(report); }

rp::ReportLayout StampaKwel::layout() const
{
    rp::ReportLayout l;
    const QString f = fileReport();
    // A file that is missing or does not load leads silently to the generated list below;
    // ModelloDisponibile is the check that reports it. The orizzontale flag can turn a loaded
    // layout to landscape but never back to portrait.
    if (!f.isEmpty() && l.load(f)) {
        if (orizzontale) l.landscape = true;
        return l;
    }
    // Without row fields the header fields become the columns, as Riempi then prints each header
    // as one row.
    const auto& campi = dati.campiRighe.empty() ? dati.campiTestata : dati.campiRighe;
    QStringList nomi;
    std::vector<int> dim;
    std::vector<bool> num;
    for (const auto& c : campi) {
        nomi << c.nome;
        dim.push_back(c.dimensione);
        num.push_back(c.numerico);
    }
    l = rp::ReportLayout::plainList(nomi, dim, num, orizzontale);
    // Concerns the generated layout only, since a loaded file returned earlier with its own kind.
    // Each field gets a label line made of its name in braces, such as "{Codice}".
    if (etichette) {
        l.kind = rp::LayoutKind::Label;
        for (const QString& n : nomi) l.label.lines << QStringLiteral("{%1}").arg(n);
    }
    return l;
}

bool StampaKwel::ModelloDisponibile(QString* errore) const
{
    // An optional or unnamed layout always passes, because layout() can generate one.
    if (!modelloObbligatorio || report.trimmed().isEmpty()) return true;
    const QString f = fileReport();
    QString nome = report.trimmed();
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Builds the full path that was looked for, so that the message can tell the user where the
    // file belongs.
    if (QFileInfo(nome).isRelative()) nome = plat::programFolder() + nome;
    if (f.isEmpty()) {
        if (errore)
            *errore = QStringLiteral("Modello di stampa \"%1\" non trovato: copiarlo nella cartella dei modelli "
                                     "o indicarne un altro nella linea o nel tipo del documento")
                          .arg(nome);
        return false;
    }
    // Loaded only to learn whether it can be read and why not; the result is thrown away and
    // layout() loads the file again.
    rp::ReportLayout l;
    QString motivo;
    if (!l.load(f, &motivo)) {
        if (errore) *errore = QStringLiteral("Modello di stampa \"%1\" non leggibile: %2").arg(f, motivo);
        return false;
    }
    return true;
}

void StampaKwel::defineVariabili(rp::ReportJob& job) const
{
    job.defineVariable(QStringLiteral("TitoloStampa"), titolo);
    for (const auto& v : dati.variabili) {
        const auto t = TestoMotore(v.second, false);
        job.defineVariable(v.first, t.first, t.second);
    }
}

int StampaKwel::Riempi(rp::ReportJob& job)
{
    // The print-wide variables come first, before any page; header and row values are defined
    // again as the loops move on.
    defineVariabili(job);
    const bool inLista = job.layout().kind == rp::LayoutKind::List;
    const bool senzaRighe = dati.campiRighe.empty();
    // Break column: a row field, else a header field.
    const int salto = campoSaltoPagina.trimmed().isEmpty() ? -1 : dati.indiceRiga(campoSaltoPagina.trimmed());
    // The header is tried only when no row field has the name, so at most one of the two indexes
    // is 0 or more. If both stay negative, each header starts a page and rows cause no break.
    const int saltoTestata = salto < 0 && !campoSaltoPagina.trimmed().isEmpty() ? dati.indiceTestata(campoSaltoPagina.trimmed()) : -1;
    int esito = rp::AnswerOk;
    auto campiRiga = [&](const std::vector<QVariant>& riga) {
        for (size_t c = 0; c < dati.campiRighe.size(); ++c) {
            // A row shorter than the field list is filled up with empty values, so no field keeps
            // what the previous row put there.
            const auto t = TestoMotore(c < riga.size() ? riga[c] : QVariant(), dati.campiRighe[c].numerico);
            job.defineField(dati.campiRighe[c].nome, t.first, t.second);
        }
    };
    auto stampaCampi = [&]() {
        int r = job.printFields();
        // AnswerRepeat means the row was not printed yet: print() moves to a new page and the same
        // fields, still defined, are sent again until the answer changes.
        while (r == rp::AnswerRepeat) {
            job.print();
            r = job.printFields();
        }
        return r;
    };
    QVariant precedenteTestata;
    bool primaTestata = true;
    for (const TestataKwel& t : dati.testate) {
        for (size_t c = 0; c < dati.campiTestata.size(); ++c) {
            const auto v = TestoMotore(c < t.valori.size() ? t.valori[c] : QVariant(), dati.campiTestata[c].numerico);
            job.defineVariable(dati.campiTestata[c].nome, v.first, v.second);
        }
        if (!inLista) {
            // Labels: one per row, or one per header without rows.
            if (t.righe.empty() || senzaRighe) {
                esito = job.print();
            } else {
                for (const auto& riga : t.righe) {
                    campiRiga(riga);
                    // The row's values are defined as variables too, next to the header's, before
                    // the label is printed.
                    for (size_t c = 0; c < dati.campiRighe.size(); ++c) {
                        const auto v = TestoMotore(c < riga.size() ? riga[c] : QVariant(), dati.campiRighe[c].numerico);
                        job.defineVariable(dati.campiRighe[c].nome, v.first, v.second);
                    }
                    if ((esito = job.print()) == rp::AnswerCancelled) return esito;
                }
            }
            if (esito == rp::AnswerCancelled) return esito;
            continue;
        }
        // Each header of a print session is a page of its own; with a
        // break on a header field only a change starts a new page.
        const QVariant chiaveTestata = saltoTestata >= 0 && size_t(saltoTestata) < t.valori.size() ? t.valori[size_t(saltoTestata)] : QVariant();
        // The page objects may show fields of the page's first row.
        if (!t.righe.empty()) campiRiga(t.righe.front());
        // With header keys A, A, B a page starts at the first and third header. Without a header
        // break it starts at each one. The first header needs its own flag because its key may
        // equal the still empty precedenteTestata.
        if (primaTestata || saltoTestata < 0 || chiaveTestata != precedenteTestata) job.print();
        precedenteTestata = chiaveTestata;
        primaTestata = false;
        if (senzaRighe) {
            // Headers alone (no rows table): the header fields as one row.
            for (size_t c = 0; c < dati.campiTestata.size(); ++c) {
                const auto v = TestoMotore(c < t.valori.size() ? t.valori[c] : QVariant(), dati.campiTestata[c].numerico);
                job.defineField(dati.campiTestata[c].nome, v.first, v.second);
            }
            if ((esito = stampaCampi()) == rp::AnswerCancelled) return esito;
            continue;
        }
        QVariant precedente;
        // Starts over for each header: with a row break the header has just begun a page, and its
        // first row must not begin another.
        bool prima = true;
        for (const auto& riga : t.righe) {
            campiRiga(riga);
            if (salto >= 0) {
                const QVariant chiave = size_t(salto) < riga.size() ? riga[size_t(salto)] : QVariant();
                // Row keys 1, 1, 2 start a new page before the third row. The row's fields are
                // already defined at this point, so the page objects show the row that opens the
                // page.
                if (!prima && chiave != precedente) job.print();
                precedente = chiave;
            }
            prima = false;
            if ((esito = stampaCampi()) == rp::AnswerCancelled) return esito;
        }
    }
    if (inLista)
        while (job.printFieldsEnd() == rp::AnswerRepeat) {}
    return rp::AnswerOk;
}

bool StampaKwel::ScriviPDF(const QString& percorso, QString* errore)
{
    rp::ReportJob job;
    const rp::ReportLayout l = layout();
    // The order matters: begin first, then the export settings, then the data, and end() last,
    // whose answer tells whether the file was written. The layout's own kind, not the etichette
    // flag, chooses between label and list.
    job.begin(l, l.kind == rp::LayoutKind::Label ? rp::ProjectLabel : rp::ProjectList, rp::DestExport, titolo);
    job.setExportParameter(1, QStringLiteral("PDF"), QStringLiteral("Export.File"), percorso);
    if (Riempi(job) == rp::AnswerCancelled) return false;
    if (job.end() != rp::AnswerOk) {
        if (errore) *errore = QStringLiteral("Impossibile scrivere il file \"%1\"").arg(percorso);
        return false;
    }
    return true;
}

// The columns of the layout (when they name fields of the data), else every
// row field; each header's fields come first when the data has no rows.
bool StampaKwel::ScriviXLS(const QString& percorso, QString* errore)
{
    const rp::ReportLayout l = layout();
    QStringList titoli;
    std::vector<int> indici;
    const bool righe = !dati.campiRighe.empty();
    const auto& campi = righe ? dati.campiRighe : dati.campiTestata;
    for (const auto& c : l.columns) {
        const int i = righe ? dati.indiceRiga(c.field) : dati.indiceTestata(c.field);
        // titoli and indici grow together, so entry k of both describes output column k. Layout
        // columns whose field is not in the data are left out.
        if (i >= 0) { titoli << c.title; indici.push_back(i); }
    }
    if (indici.empty())
        for (size_t i = 0; i < campi.size(); ++i) { titoli << campi[i].nome; indici.push_back(int(i)); }
    std::vector<std::vector<QVariant>> tabella;
    for (const auto& t : dati.testate) {
        if (!righe) {
            std::vector<QVariant> r;
            for (int i : indici) r.push_back(size_t(i) < t.valori.size() ? t.valori[size_t(i)] : QVariant());
            tabella.push_back(r);
            continue;
        }
        for (const auto& riga : t.righe) {
            std::vector<QVariant> r;
            // The values stay typed instead of becoming text, which leaves their formatting to
            // writeSpreadsheet. A short row is filled up with empty cells.
            for (int i : indici) r.push_back(size_t(i) < riga.size() ? riga[size_t(i)] : QVariant());
            tabella.push_back(r);
        }
    }
    return rp::writeSpreadsheet(percorso, titolo, titoli, tabella, errore);
}

bool StampaKwel::ScriviCSV(const QString& percorso, QString* errore)
{
    const bool righe = !dati.campiRighe.empty();
    const auto& campi = righe ? dati.campiRighe : dati.campiTestata;
    QStringList linee;
    QStringList t;
    auto campo = [](QString s) {
        // Text holding a separator, quote or line break is quoted and its quotes doubled: a;b"c
        // becomes "a;b""c".
        if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n')))
            s = QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        return s;
    };
    for (const auto& c : campi) t << campo(c.nome);
    linee << t.join(QLatin1Char(';'));
    for (const auto& te : dati.testate) {
        const auto aggiungi = [&](const std::vector<QVariant>& r) {
            QStringList l;
            // Every field is written in data order, without asking the layout as ScriviXLS does.
            // The loop runs over campi, not over the row, so each line has as many columns as the
            // heading.
            for (size_t i = 0; i < campi.size(); ++i) l << campo(testoVisibile(i < r.size() ? r[i] : QVariant()));
            linee << l.join(QLatin1Char(';'));
        };
        if (!righe) aggiungi(te.valori);
        else for (const auto& r : te.righe) aggiungi(r);
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // export leaves an existing file as it was. A failed write also makes commit() fail, which is
    // why only that is tested.
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) {
        if (errore) *errore = QStringLiteral("Impossibile creare il file \"%1\"").arg(percorso);
        return false;
    }
    f.write((linee.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    if (!f.commit()) {
        if (errore) *errore = QStringLiteral("Impossibile scrivere il file \"%1\"").arg(percorso);
        return false;
    }
    return true;
}

QString StampaKwel::fileTemporaneo(const QString& estensione) const
{
    // A new file, named after the print, that only the user can read, in the
    // private folder inside PercorsoTemporaneo (or the system's temporary
    // folder): never a fixed name another print or user could take.
    const QString cartella = cartellaTemp.trimmed();
    const QString base = !cartella.isEmpty() && QFileInfo(cartella).isDir() ? cartella : QString();
    QString nome = titolo.trimmed().isEmpty() ? QStringLiteral("Stampa") : titolo.trimmed();
    // The title may hold characters that a file name cannot, so all but letters, digits, '-' and
    // '_' are replaced: "Lista 12/A" becomes "Lista_12_A".
    for (QChar& c : nome)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_')) c = QLatin1Char('_');
    QString errore;
    const QString percorso = plat::createPrivateTempFile(nome + QLatin1Char('_'), QLatin1Char('.') + estensione, base, &errore);
    // Failure leaves by exception, not by an empty path, so it passes through inviaMail and Esegui
    // to their caller.
    if (percorso.isEmpty()) throw std::runtime_error(errore.toStdString());
    return percorso;
}

bool StampaKwel::anteprima()
{
    rp::ReportJob job;
    const rp::ReportLayout l = layout();
    job.begin(l, l.kind == rp::LayoutKind::Label ? rp::ProjectLabel : rp::ProjectList, rp::DestPreview, titolo);
    if (Riempi(job) == rp::AnswerCancelled) return false;
    return job.end() == rp::AnswerOk;
}

bool StampaKwel::stampa(bool conOpzioni)
{
    rp::ReportJob job;
    const rp::ReportLayout l = layout();
    job.begin(l, l.kind == rp::LayoutKind::Label ? rp::ProjectLabel : rp::ProjectList, rp::DestPrinter, titolo);
    if (!stampante.isEmpty()) job.setPrinterName(stampante);
    // Asked after the printer is set and before any data goes in, so refusing the dialog ends the
    // call with nothing filled.
    if (conOpzioni && job.printOptionsDialog(nullptr, titolo) != rp::AnswerOk) return false;
    if (Riempi(job) == rp::AnswerCancelled) return false;
    const int r = job.end();
    if (r == rp::AnswerNoPrinter) {
        mostraErrore(QStringLiteral("Nessuna stampante disponibile"));
        return false;
    }
    return r == rp::AnswerOk;
}

bool StampaKwel::editaReport()
{
    QString percorso = fileReport();
    if (percorso.isEmpty()) {
        percorso = report.trimmed();
        percorso.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!percorso.isEmpty() && QFileInfo(percorso).isRelative()) percorso = plat::programFolder() + percorso;
        // A missing file in an existing folder goes straight to the designer under that path. The
        // user is asked for a file only when there is no name or its folder does not exist.
        if (percorso.isEmpty() || !QFileInfo(percorso).absoluteDir().exists())
            if (rp::ReportJob::selectProjectFile(nullptr, titolo, (etichette ? rp::ProjectLabel : rp::ProjectList) | rp::ProjectAllowNew,
                                                 percorso) != rp::AnswerOk)
                return false;
    }
    rp::ReportJob job;
    defineVariabili(job);
    // The designer needs the names, not the data, so fields and header variables are defined with
    // empty text.
    for (const auto& c : dati.campiTestata) job.defineVariable(c.nome, QString());
    for (const auto& c : dati.campiRighe) job.defineField(c.nome, QString());
    return job.designer(nullptr, titolo, etichette ? rp::ProjectLabel : rp::ProjectList, percorso) == rp::AnswerOk;
}

bool StampaKwel::inviaMail(bool xls)
{
    const QString allegato = fileExport.trimmed().isEmpty() ? fileTemporaneo(xls ? QStringLiteral("xlsx") : QStringLiteral("pdf"))
                                                            : fileExport.trimmed();
    QString errore;
    if (!(xls ? ScriviXLS(allegato, &errore) : ScriviPDF(allegato, &errore))) {
        // Only a file made here is removed; one named by fileExport belongs to the user and stays.
        if (fileExport.trimmed().isEmpty()) QFile::remove(allegato);
        mostraErrore(errore);
        return false;
    }
    MessaggioMail m;
    m.indirizzi = mail.indirizzi;
    m.oggetto = mail.oggetto;
    m.corpo = mail.corpo;
    m.allegati << allegato;
    for (const QString& a : mail.allegatiExtra)
        if (!a.trimmed().isEmpty()) m.allegati << a.trimmed();
    m.mittenteNome = mail.mittenteNome;
    m.mittenteIndirizzo = mail.mittenteIndirizzo;
    // This branch returns before the removal further down, since the mail program may read the
    // attachment after this call has ended.
    if (mail.usaProgramma) {
        if (!ApriProgrammaMail(mail.programma, m, &errore)) {
            mostraErrore(QStringLiteral("Impossibile avviare il programma di posta:\n\n") + errore);
            return false;
        }
        return true;
    }
    ContoSmtp conto{mail.smtp, mail.porta, mail.utente, mail.password};
    const bool inviata = InviaSmtp(conto, m, &errore);
    // Sent (or refused) by us: an attachment made for the mail only goes.
    if (fileExport.trimmed().isEmpty()) QFile::remove(allegato);
    if (!inviata) {
        mostraErrore(QStringLiteral("Errore durante l'invio della mail:\n\n") + errore);
        return false;
    }
    return true;
}

bool StampaKwel::Esegui(AzioneKwel azione)
{
    if (azione == AzioneKwel::Finestra) {
        if (nascondiFinestra) {
            azione = AzioneKwel::Anteprima;
        } else {
            FinestraKwel f(titolo);
            // Closing the window without a choice counts as success, not as an error.
            if (!f.exec()) return true;
            azione = f.Scelta;
            if (azione == AzioneKwel::SoloPDF || azione == AzioneKwel::SoloXLS) {
                // A file name set beforehand wins over the one chosen in the window. The choice is
                // stored in the member, so it also holds for later calls on this object.
                if (fileExport.trimmed().isEmpty()) fileExport = f.FileScelto;
                if (fileExport.trimmed().isEmpty()) return false;
                mostraSubito = true;
            }
        }
    }
    bool ok = true;
    QString errore;
    // Only the layout's editor opens without it (to make it).
    if (azione != AzioneKwel::EditaReport && !ModelloDisponibile(&errore)) {
        mostraErrore(errore);
        return false;
    }
    switch (azione) {
    case AzioneKwel::Anteprima: ok = anteprima(); break;
    // The options dialog can be switched off here, whereas StampaMultiOpz shows it regardless of
    // nascondiOpzioni.
    case AzioneKwel::Stampa: ok = stampa(!nascondiOpzioni); break;
    case AzioneKwel::StampaMultiOpz: ok = stampa(true); break;
    case AzioneKwel::EditaReport: ok = editaReport(); break;
    case AzioneKwel::MailPDF: ok = inviaMail(false); break;
    case AzioneKwel::MailXLS: ok = inviaMail(true); break;
    case AzioneKwel::SoloPDF: case AzioneKwel::SoloXLS: case AzioneKwel::SoloCSV: {
        const QString f = fileExport.trimmed().isEmpty()
                              ? fileTemporaneo(azione == AzioneKwel::SoloPDF ? QStringLiteral("pdf")
                                               : azione == AzioneKwel::SoloXLS ? QStringLiteral("xlsx") : QStringLiteral("csv"))
                              : fileExport.trimmed();
        ok = azione == AzioneKwel::SoloPDF ? ScriviPDF(f, &errore) : azione == AzioneKwel::SoloXLS ? ScriviXLS(f, &errore) : ScriviCSV(f, &errore);
        if (!ok) mostraErrore(errore);
        else if (mostraSubito && QGuiApplication::platformName() != QLatin1String("offscreen"))
            QDesktopServices::openUrl(QUrl::fromLocalFile(f));
        break;
    }
    case AzioneKwel::Finestra: break;
    }
    // The extra PDF is written after any action but the editor, whatever that action returned, and
    // its failure turns the result to false. The early returns above skip it.
    if (!filePDFStorico.trimmed().isEmpty() && azione != AzioneKwel::EditaReport) {
        if (!ScriviPDF(filePDFStorico.trimmed(), &errore)) {
            mostraErrore(errore);
            ok = false;
        }
    }
    return ok;
}

} // namespace kwel
